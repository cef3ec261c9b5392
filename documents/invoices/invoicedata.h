#pragma once
// What the invoice-from-receipts window reads and records, without the window: the receipts of a
// day, the invoice rows of a receipt or of an invoice issued earlier, the next invoice number and
// the invoices issued, the totals, the output chosen at the station, the PDF copy's name, and the
// issue of a new invoice through the restaurant's invoice recording (documentrecords.h), where
// the number and its Fatture row are one unit.
#include "platform/currency.h"
#include "restaurant/bill/documentservices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace invoices {

using Row = InvoiceHandOver::Row;  // the seven columns of LstProdotti and their figures


// One receipt of the day list: the nine columns of LstRicevute and what issuing reads of it.
struct Receipt {
    QString codice, data, ora, tavolo, coperti, importo, cameriere, comanda, sconto;
    QString modalita;  // the payment form, recorded with the invoice
    // The till's number of the sale that printed it: a receipt printed on the fiscal till is
    // recorded with the till's Scontrini row of the same day and time. 0: no sale of the till
    // is known to be this receipt's.
    qint32 tillReceipt = 0;
};

// Ricevute, or RicevuteStFiscale when the receipt printer kind is "FISCALE" (any case).
QString receiptTable(const QString& printerKind);
// The receipts of the day, earliest first.
std::vector<Receipt> receiptsOfDay(const QDate& day, const QString& printerKind);

// The rows of a receipt: its dish lines of the order history (flag_fattura false, code matched
// trimmed); for a receipt the history holds none of, the lines of the till's sale that printed
// it, when there is one.
std::vector<Row> receiptRows(const Receipt& receipt);

// An invoice issued earlier: its lines (flag_fattura true), its date and its Fatture row.
struct SavedInvoice {
    std::vector<Row> rows;
    QString data;  // date of the last line, dd/MM/yyyy
    bool recorded = false;  // a Fatture row was found
    QString nomeFile;       // Nome
    QString servizio;       // the customer's code as stored
    QString note;           // the customer's name
};
// number: in either stored form.
SavedInvoice savedInvoice(const QString& number);

// Progressivi.Fatture of the restaurant; 1 without a row.
qint32 nextInvoiceNumber();
// "00042/24": five digits at least, "/", the two-digit year.
QString progressText(qint32 n, const QDate& today);
// Every invoice's number as it was written on the invoice, newest first.
QStringList issuedInvoices();
// The number (either stored form) already names a restaurant invoice of that year; a failed
// look-up counts as in use.
bool invoiceNumberInUse(const QString& number, const QString& year);

// The invoice total (the rows' amounts, VAT included) and the VAT in it: per rate of the rows, the
// total of the rate less that total taken out of its rate to the cent (halves to even). Each
// rate's part is kept, lowest rate first, for the printed VAT summary. The figures are the rows'
// own, never their shown texts.
struct RatePart {
    int rate = 0;
    platform::Currency taxable, vat;
};
struct Totals {
    platform::Currency total, vat;
    std::vector<RatePart> rates;
    platform::Currency taxable() const { return total - vat; }
};
Totals totalsOf(const std::vector<Row>& rows);
// A product's VAT rate as a row's whole percentage; one outside 0..100 is the restaurant's.
int rateFigure(double rate);

// Output chosen at the station (StFisc.ini [DatiStampa]): 0 "Stampante A4", 1 "Stampante
// preconto", 2 "Anteprima", -1 none.
enum Output { None = -1, A4 = 0, PreBill = 1, Preview = 2 };
Output stationOutput();        // the first key on, in the order A4, pre-bill, preview
void chooseOutput(Output o);   // the chosen key "Vero", the other two "Falso"
bool outputKeyOn(const QString& key, const QString& fallback);

// The PDF copy of the invoice: Stampe of the program folder, "Fattura_", the number with "_" for
// "/" and every other character but letters, digits and "-" made "_", "_", the date's year, ".pdf".
QString pdfCopyName(const QString& number, const QString& dateText);
QString pdfCopyPath(const QString& number, const QString& dateText);

// A new invoice, recorded: the number it took ("00012/24"); nothing when it was not recorded.
struct Issue {
    QString cliente;  // the header's name
    std::optional<Receipt> receipt;
    Totals totals;
};
std::optional<QString> recordInvoice(const Issue& issue);

}  // namespace invoices
