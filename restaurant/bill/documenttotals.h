#pragma once
// The amounts of the table's document windows, computed from their rows and amount boxes:
// the receipt's totals (CalcolaTotale) and the invoice's (Totale), the proposed invoice number,
// and the meal-ticket amount of a closed table's payment row.
#include "platform/currency.h"
#include "restaurant/bill/documentservices.h"

#include <QDate>
#include <QString>
#include <vector>

class ListModel;

// The receipt: column 3 of each row (a row amount that is not a number is rewritten "0"), less a
// discount strictly below the running total (otherwise the discount box is emptied), plus an
// extra strictly below it. Outside the Italian interface the total is broken down over the two
// highest VAT rates; up to three tax lines are shown.
struct ReceiptTotals {
    QString imponibile;        // TxtImponibile: the rows' total, or the taxable base outside Italian
    QString totale;            // txtTotaleConIVA and txtCorrPagato
    platform::Currency importo;  // ImportoConto
    bool scontoSvuotato = false;  // the discount box is to be emptied
    struct Tax {
        QString etichetta, importo;
    };
    std::vector<Tax> tasse;    // lblTaxN / TxtTaxN, N = index + 1; empty in the Italian interface
};
ReceiptTotals receiptTotals(ListModel& rows, const QString& discount, const QString& extra, bool italian,
                            const std::vector<VatRate>& rates);

// The invoice: column 3 of each row, subtracted for a row whose description holds the keyword
// "Sconto" (any case), plus the extra, less the discount when it is a number. Italian interface:
// a fixed 10 % (taxable rounded half away from zero); otherwise the highest rate on a base
// computed over the two highest rates (half to even), the second tax being the remainder.
struct InvoiceTotals {
    QString extra;        // Text3 ("0" when it was no number)
    QString imponibile;   // TxtImponibileFattura
    QString iva;          // TxtIvaFattura
    QString totale;       // Text7
    platform::Currency importoImponibile, importoIva, importo;  // the same as money
    bool secondaTassa = false;  // outside the Italian interface: the labels and the second tax
    QString etichettaIva, etichettaTassa2, tassa2;
};
InvoiceTotals invoiceTotals(const ListModel& rows, const QString& extra, const QString& discount, const QString& discountWord,
                            bool italian, const std::vector<VatRate>& rates);

// CodiceFattura: the invoice counter as stored, "/" and the two-digit year (7 in 2031: "7/31").
QString invoiceNumberText(const QString& counter, const QDate& today);

// The amount of a closed table's payment row: for a payment form holding "TICKET" (any case) the
// typed meal-ticket amount when it is a number, else the document total; 0 for other forms.
platform::Currency mealTicketAmount(const QString& paymentForm, const QString& ticket, platform::Currency total);

