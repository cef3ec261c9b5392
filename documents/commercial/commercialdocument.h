#pragma once
// The commercial document on the editor FrmBollaMag: three headers side by side (invoice or note,
// delivery note, receipt), one list of typed rows shared by the tab on show, and the rows removed
// from a stored document since it was loaded. The row list view LstProdBollaFat only shows the
// rows (documentRowItem); what the rows mean lives here.
//
//   CommercialDocument doc;
//   doc.rows.push_back(row);            // entry, imports
//   doc.removeRow(0);                   // a stored row goes to removedRows
//   doc.clearRows();                    // a new document: rows and removed rows both emptied
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace commercial {

// The tabs of SSTab1.
enum class DocumentTab { Invoice = 0, DeliveryNote = 1, Receipt = 2 };

// What a saved document is. Invoices and both notes share the invoice tab and its number space.
enum class DocumentKind { Invoice, CreditNote, DebitNote, DeliveryNote, Receipt };

// A row's unit price at the precision the row is worked at: two decimals, more where it has
// more ("8,50", "8,1731").
QString unitPriceText(platform::Currency value);

DocumentTab tabOf(DocumentKind kind);
// The kind keyword the document posts its customer's consumptions under, the same in every
// language: "Fattura" for invoices and notes, "DDT" for delivery notes, "Ricevuta" for receipts.
QString kindWord(DocumentKind kind);
// The keyword a document's rows keep as their kind, the same in every language: "Fattura",
// "Nota di credito", "Nota di Debito", "DDT", "Ricevuta".
QString kindKeyword(DocumentKind kind);
// The keyword of a document's stock-exit rows: "Fattura" for invoices and notes, "DDT" for
// delivery notes, "Ricevuta" for receipts. Readers take the keyword's forms (storedKeywordForms):
// older rows hold the station's word.
QString exitKeyword(DocumentKind kind);
// The entries of the kind combo cmbTipo on the invoice tab, in order: the station's words of
// "Fattura", "Nota di credito" and "Nota di Debito".
QStringList invoiceKindEntries();
// The entry of cmbTipo that shows an invoice-tab kind.
QString invoiceKindEntry(DocumentKind kind);
// The kind an entry of cmbTipo names; nothing for any other text.
std::optional<DocumentKind> invoiceKindOf(const QString& entry);
// The kind an invoice header's stored TipoFat names: the keyword the writer stores, or an older
// row's station word; an empty kind (rows written before the kind was kept) is an invoice;
// nothing for any other text.
std::optional<DocumentKind> storedInvoiceKind(const QString& stored);

// Where a row came from: typed in, or imported from an order, a room's or card's open charge, a
// delivery note, a receipt, a cash-desk receipt or an offer. Only a hotel-charge row carries a
// booking code and a charge key.
struct RowOrigin {
    enum class Source { Typed, CustomerOrder, SupplierOrder, HotelCharge, DeliveryNote, Receipt, CashReceipt, Offer };
    Source source = Source::Typed;
    qint32 order = 0;        // customer or supplier order number
    qint32 bookingCode = 0;  // hotel charge: CodPrenotazione of the charge
    qint32 chargeKey = 0;    // hotel charge: IdMovimentoHotel of the charge

    static RowOrigin customerOrder(qint32 number) { return {Source::CustomerOrder, number, 0, 0}; }
    static RowOrigin supplierOrder(qint32 number) { return {Source::SupplierOrder, number, 0, 0}; }
    static RowOrigin hotelCharge(qint32 booking, qint32 key) { return {Source::HotelCharge, 0, booking, key}; }
    static RowOrigin from(Source source) { return {source, 0, 0, 0}; }
};

// One row of a document, the same fields for every kind and every path that makes a row.
struct DocumentRow {
    QString producerCode;           // column 0
    QString description;            // 1; the keyword "Sconto" marks the discount row
    QString unit;                   // 2
    double quantity = 0;            // 3
    platform::Currency netUnit;     // 4
    platform::Currency grossUnit;   // 5
    double discount = 0;            // 6, percent
    platform::Currency netAmount;   // 7
    std::optional<int> vatRate;     // 8, whole percent; nothing when the cell was no number
    platform::Currency grossAmount; // 9
    QString customer;               // 10
    std::optional<double> stock;    // 11: the item's stock where the row's source shows it
    QString notes;                  // 12
    qint32 storedId = 0;            // 13: key of the stored document row, 0 when not stored
    qint32 stockExitId = 0;         // 14: key of its MovimentiScarico row, 0 when none
    RowOrigin origin;               // 15 and 16
    QString barcode;                // 17
    QString serial;                 // serial number leaving with the row ("S.M." when none)
    // The quantity and the discount as typed in the row frame; the list shows them while they
    // still read as the row's figures.
    QString quantityTyped, discountTyped;

    bool stored() const { return storedId > 0; }
};

// A due date of an invoice as entered: its date and the amount typed beside it.
struct DueDate {
    QString date;                 // the date as text (short date form)
    QString typed;                // the amount as typed
    platform::Currency amount;    // the amount it reads as (0 when it is no number)
};

// The three document headers. Texts as typed; each tab keeps its fields while another is shown.
struct InvoiceHeader {
    DocumentKind kind = DocumentKind::Invoice;
    QString number, date, time;
    QString customer;                        // CmbClientiFattura
    QString customerCode = QStringLiteral("0");  // TxtCodClienteFattura
    QString address, postCode, city, vatNumber, taxCode;
    QString destination, destinationAddress, destinationPostCode, destinationCity;
    QString paymentForm, notes, discount, receiptCode;
    QString receiptDay;                      // the till receipt's day (dd/mm/yyyy) with receiptCode
    std::optional<qint32> receiptClosure;    // and its fiscal day (the till's Chiusura); none: not known
    QString fromDeliveryNote;                // "Da DDT n° ..." while a delivery note is invoiced
    QString transportCharges, collectionCharges;  // TxtSpeseTrasporto, TxtSpeseIncasso
    // Additional data: the sale causal and the transport of the goods.
    QString saleCausal, carrier, transportDate, transportTime, packages, port, appearance;
    std::vector<DueDate> dueDates;           // at most five, in the order entered
};

struct DeliveryNoteHeader {
    bool toCustomer = false;                 // OptCliFor: element 1 customers, 0 suppliers
    QString number, date, time;
    QString customer, supplier, name;
    QString address, postCode, city, vatNumber, taxCode;
    QString destination, destinationAddress, destinationPostCode, destinationCity;
    QString causal, transport, packages = QStringLiteral("1"), notes, discount;
    bool invoiceFollows = false, takeFromStock = false;
    bool toBeInvoiced = false;               // TxtBollaDaFatturare "Si"
};

struct ReceiptHeader {
    QString number, date, time;
    QString customer;
    QString customerCode = QStringLiteral("0");  // TxtCodClienteRicevuta
    QString address, postCode, city, vatNumber, taxCode;
    QString paymentForm, discount, notes;
    QString booking = QStringLiteral("0");   // TxtIdPrenotazione
};

class CommercialDocument {
public:
    InvoiceHeader invoice;
    DeliveryNoteHeader deliveryNote;
    ReceiptHeader receipt;
    DocumentTab tab = DocumentTab::Invoice;

    std::vector<DocumentRow> rows;
    // Rows removed from a stored document since it was loaded: a save deletes their stored rows
    // and gives their stock back, then empties the list.
    std::vector<DocumentRow> removedRows;
    // The number the document on show was loaded from (empty for a new one): only that stored
    // document may be written over by a save. Loaders set it after the rows, with the tab of the
    // kind it was loaded as (unset: the number alone counts).
    QString loadedNumber;
    std::optional<DocumentTab> loadedTab;
    // Whether the stored document of that number and tab may be written over.
    bool mayWriteOver(const QString& number, DocumentTab tab) const { return loadedNumber == number && (!loadedTab || *loadedTab == tab); }

    // The kind of the document on the current tab.
    DocumentKind kind() const;
    // Removes row index (0-based); a stored row is kept in removedRows.
    void removeRow(int index);
    // Empties the rows, the removed rows and the loaded number: a removed row never outlives its
    // document.
    void clearRows();
};

// The row list LstProdBollaFat: 18 columns in the order of DocumentRow, with their headers and
// design widths (twips).
void addDocumentRowColumns(ListModel& list);
constexpr int kDocumentRowColumns = 18;
// A row as the list shows it (amounts with two decimals cut, quantities in the regional form).
ListItem documentRowItem(const DocumentRow& row);
// The row's description as a person reads it: a row of one of the program's service articles (the
// room night, the discount ...) in the station's words, any other as stored. The row keeps the
// article's keyword, and so does the document saved from it.
QString shownRowName(const DocumentRow& row);
// Shows the rows in the list, replacing what it held.
void showDocumentRows(ListModel& list, const std::vector<DocumentRow>& rows);
// A row from the 18 cell texts of a list row or an import: an amount or discount cell that is no
// number is repaired to "0" in cells and reads as 0; a VAT cell that is no number gives no rate.
// Columns 15 and 16 read as a hotel charge when column 16 holds a charge key and hotelCharge is
// set, as order numbers otherwise.
DocumentRow documentRowFromCells(QStringList& cells, bool hotelCharge = false);

}  // namespace commercial
