#pragma once
// The amounts of the table's document windows, computed from their rows and amount boxes:
// the receipt's totals (CalcolaTotale) and the invoice's (Totale), the proposed invoice number,
// and the meal-ticket amount of a closed table's payment row.
#include "platform/currency.h"
#include "restaurant/bill/documentservices.h"

#include <QDate>
#include <optional>
#include <QString>
#include <vector>

class ListModel;

// The VAT of a restaurant document: every dish carries the rate of the department the till books
// restaurant lines under (documentServices().restaurantVatRate), on the bill, the receipt and the
// invoice alike and whatever the interface language. The taxable base is the total over
// 1 + rate / 100 to the cent, a half away from zero; the VAT is what is left.
struct RestaurantVat {
    qint16 aliquota = 0;
    platform::Currency imponibile, iva;
    QString etichetta;  // "IVA 10%", translated
};
RestaurantVat restaurantVat(platform::Currency total);

// The receipt: the amount of each row's line (a row holding none counts 0 and shows "0"), less a
// discount strictly below the running total (otherwise the discount box is emptied), plus an
// extra strictly below it. The Italian interface shows the rows' total and no VAT; any other the
// taxable base and the one tax line of its VAT.
struct ReceiptTotals {
    QString imponibile;        // TxtImponibile: the rows' total, or the taxable base
    QString totale;            // txtTotaleConIVA and txtCorrPagato
    platform::Currency importo;  // ImportoConto
    bool scontoSvuotato = false;  // the discount box is to be emptied
    struct Tax {
        QString etichetta, importo;
    };
    std::vector<Tax> tasse;    // lblTaxN / TxtTaxN, N = index + 1: the VAT
};
ReceiptTotals receiptTotals(ListModel& rows, std::optional<platform::Currency> discount, std::optional<platform::Currency> extra);

// The invoice: the amount of each row's line, subtracted for a row whose description holds the
// keyword "Sconto" (any case), plus the extra, less the discount; its VAT as above.
struct InvoiceTotals {
    QString imponibile;   // TxtImponibileFattura
    QString iva;          // TxtIvaFattura
    QString totale;       // Text7
    platform::Currency importoImponibile, importoIva, importo;  // the same as money
    QString etichettaIva;  // LblIva
};
InvoiceTotals invoiceTotals(const ListModel& rows, std::optional<platform::Currency> extra, std::optional<platform::Currency> discount,
                            const QString& discountWord);

// CodiceFattura: the invoice counter as stored, "/" and the two-digit year (7 in 2031: "7/31").
QString invoiceNumberText(const QString& counter, const QDate& today);

// The meal tickets a document is paid with: for a payment form holding "TICKET" (any case) the
// typed meal-ticket amount when it is a number, no more than the document total (no change is
// given on tickets) and no less than 0, else the document total; none for other forms.
std::optional<platform::Currency> mealTickets(const QString& paymentForm, const QString& ticket, platform::Currency total);
// The amount of a closed table's payment row: the meal tickets, 0 for other forms.
platform::Currency mealTicketAmount(const QString& paymentForm, const QString& ticket, platform::Currency total);

