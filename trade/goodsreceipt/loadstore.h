#pragma once
// What the goods receipt reads and writes in the files: the look-up lists of the window, the load
// reasons, the saved load documents, and the save of a load in one unit of work over the cash-desk
// files (DbPuntoCassa, DbBar, DbStoricoCassa).
//
//   const SaveOutcome r = saveLoad(header, rows);   // every row checked first, then one unit
//   if (!r.saved) NewMsgBox(r.message, 0);          // nothing written, the rows kept
#include "trade/goodsreceipt/loadlist.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace goodsreceipt {

// --- Look-ups --------------------------------------------------------------------------------

QStringList loadReasons();    // TabCausaliCarico by Descrizione
QStringList movementKinds();  // Tipo_Operazione by Descrizione
QStringList vatRates();       // TabellaCodiciIva by RepartoMisuratore
// Adds the reason to TabCausaliCarico when no row has it (increasing stock, no invoice asked);
// returns whether it was added. Throws AppError on a failed write.
bool addLoadReason(const QString& text);

// A supplier that has order rows: code, name and the supplier-order number of its first row.
struct OrderSupplier {
    qint32 code = 0;
    QString name;
    qint32 firstOrder = 0;
};
// Every supplier with rows in OrdiniInviati, by name; with only set, the one whose trimmed name
// equals the trimmed text (none when it is blank).
std::vector<OrderSupplier> orderSuppliers(bool all, const QString& only = QString());

// A delivery note of the current year (ListaBolle), newest first.
struct DeliveryNote {
    QString number;
    QDate date;
    QString customer, causal, note, invoice;
};
std::vector<DeliveryNote> deliveryNotes(int year);

// A saved offer (ListaOfferte), newest first.
struct SavedOffer {
    QString id;
    QDateTime date;
    QString customer, customerCode;
    platform::Currency taxable, vat, total;
    QString note;
};
std::vector<SavedOffer> savedOffers();

// A saved load document (ListaCarichiRequisizioni) from a day on, newest first.
struct LoadDocument {
    QDate date;
    QString time, number, kind, description;
    qint32 supplierCode = 0;
    QString supplierName;
    qint64 id = 0;
};
std::vector<LoadDocument> loadDocuments(const QDate& from);
// The load documents as the movements group them (number, kind, load day and supplier code), newest
// day first: every document booked in MovimentiCarico, whichever window booked it.
struct DocumentKey;
std::vector<DocumentKey> movementDocuments();

// --- Saving ---------------------------------------------------------------------------------

// The header of the load as confirmed.
struct LoadHeader {
    int kind = KindInvoice;
    QString number;         // TxtNumDocumento as confirmed
    QDate date, dueDate;
    QString supplierText;   // CboFornitore
    QString reason, note, imagePath;
    QString warehouseName;  // the warehouse the goods enter; empty: the central one (0)
    // Where the 800x600 layout books otherwise; the defaults are the 1024x768 layout's.
    bool supplierInNumber = true;     // false: the number is stored as typed, without "-" and the supplier
    bool approvalSerials = false;     // a new serial's invoice text: the number; on a delivery note
                                      // "Sino al:<number>" for goods on approval ("visione"), else empty
    bool countNoDocument = true;      // a load without a document advances [MovimentiMag] ProgDoc_NoDoc
    bool itemsOwnWarehouse = false;   // each row enters its item's own warehouse (the layout lists every item)
    // The 800x600 layout's booking: the cost becomes the row's purchase price when it differs (no
    // average); a missing item says "Errore non trovato"; the supplier document is found by number,
    // kind and date alone and its due date left as it is; the production orders of supplier-order
    // number 0 are deleted.
    bool costReplaced = false;
};
// The header rules of the 800x600 layout.
void use800x600Rules(LoadHeader& header);
struct SaveOutcome {
    bool saved = false;
    QString message;        // why nothing was saved
    QString number;         // the stored document number
    qint64 headerId = 0;
};
// Books the rows: stock and average cost (or, costReplaced, the purchase price) per row (relative, read inside the unit), the purchase
// history, the supplier's price when it has none, the movement, the order row marked "Carico"
// (a supplier order's row received to the end "Evaso"), the serial number, then the load's header and the supplier document (updated when the same
// supplier's document of that number, kind and date exists). Every row is checked before
// anything is written; a row whose product or stock item is missing writes nothing ("Errore. non
// trovato"). After the commit: the in-memory products, the counter of loads without a document,
// customer orders closed when the order-closing mode is 1 (an order none of whose rows waits for a
// supplier order, and the last row's order whatever its rows). Throws AppError on a failed write,
// with nothing written.
SaveOutcome saveLoad(const LoadHeader& header, const std::vector<LoadRow>& rows);

}  // namespace goodsreceipt

namespace goodsreceipt {

// --- Rows taken from orders and delivery notes ---------------------------------------------------

// The whole VAT percentage by which an order row's gross amount exceeds quantity x cost (halves to
// even); 0 when they are equal or the net amount is not positive.
int orderRowRate(platform::Currency gross, platform::Currency cost, double quantity);
// The packages of a stored row: its number, 1 when it is missing or not above 0 (a quantity per
// package is the quantity over them).
double storedPackages(const QVariant& packages);
// The open rows of a supplier's orders by supplier-order number: every row not fulfilled
// ("Evaso"), a row received in part ("Carico") for the quantity still to come. A product not in
// memory loads with an empty description. With asOrdered (the 800x600 layout) a row comes in as
// the packages the order counted (1 when none), with the order row's packaging.
std::vector<LoadRow> supplierOrderRows(qint32 supplierCode, const RowContext& context, bool asOrdered = false);
// The rows of a customer order in any state, for the customer; products not in memory are left out.
std::vector<LoadRow> customerOrderRows(qint32 order, qint32 customerCode, const RowContext& context);
// The lines of a delivery note (MovimentiBolle by IdBolla) for the customer of that name.
std::vector<LoadRow> deliveryNoteRows(const QString& number, const QString& dateText, const QString& customerName,
                                      const RowContext& context);

}  // namespace goodsreceipt

namespace goodsreceipt {

// --- Saved documents -----------------------------------------------------------------------------

// The stored identity of a saved document: number, kind word, date and supplier. Two suppliers'
// documents of one number, kind and date stay apart.
struct DocumentKey {
    QString number, kind;
    QDate date;
    qint32 supplierCode = 0;
    bool supplierNumbered = true;  // the movements carry a supplier code (none, or one that is no number: false)
};
// The movements of a saved document as load rows, each marked "Mod" with its movement's ID (an
// inventory alignment is matched on number, date and supplier alone).
std::vector<LoadRow> documentRows(const DocumentKey& key);

struct DeleteOutcome {
    bool deleted = false;
    QString message;  // why nothing was deleted
};
// Deletes a saved document whole in one unit: every movement reversed (loadreversal.h) and
// deleted, then its header and, for the three load kinds, its supplier document. Refused before
// anything is written when a row's product holds less stock than the row (not for transfers and
// credit notes), or when a movement cannot be reversed. Throws AppError on a failed write, with
// nothing deleted.
DeleteOutcome deleteLoadDocument(const DocumentKey& key, const std::vector<LoadRow>& rows);

}  // namespace goodsreceipt

namespace goodsreceipt {

// --- Transfers between warehouses --------------------------------------------------------------

// The first line whose quantity or price is 0, as the save names it ("<description>Wrong qta: ...");
// empty when every line may move.
QString transferLineFault(const std::vector<LoadRow>& rows);
// The movement type of a transfer: the typed causal, or "-->" and the destination when it is
// blank; added to Tipo_Operazione (next code, sign "-") when missing. Returns whether it was added.
QString transferCausal(const QString& typed, const QString& destination);
bool addMovementKind(const QString& causal);

struct TransferHeader {
    QString number;                        // TxtNumDocMov
    QDate date;
    QString departure, destination;        // warehouse names
    QString causal, note;
};
// Moves every line from the departure copy to the destination copy (made when missing) at its
// price, one movement per line ("Requisizione", state "-->" and the destination), then the header
// (found by number and date, or added), all in one unit; afterwards the transfer counter advances.
// Refused with nothing written: "Magazzino non trovato!" for an unknown or equal warehouse, "Errore.
// non trovato" for a line whose departure copy is not in stock. Throws AppError on a failed write.
SaveOutcome saveTransfer(const TransferHeader& header, const std::vector<LoadRow>& rows);

}  // namespace goodsreceipt

namespace goodsreceipt {

// --- Credit notes --------------------------------------------------------------------------------

// One line of a credit note: goods of the invoice sent back.
struct CreditLine {
    QString barcode, description;
    double quantity = 0;
    platform::Currency cost;
    QString vatRate;
};
// The number the next note takes: the keyword "Nota di credito", "_", the counter ([Nota di credito]
// Contatore of SetUp.ini, or the higher one an older build kept under the station's word) plus one
// ("1" when it is no number), "_" and the supplier's name cut to 30 characters.
QString nextCreditNoteNumber(qint32 supplierCode, QString* counter = nullptr);
// Whether the stock can give every line back: each quantity above 0, and each product's lines
// together within its stock.
bool creditNoteFitsStock(const std::vector<CreditLine>& lines);
// Takes every line out of stock at its cost (the average recomputed), one movement per line and the
// note's header (found by number and date, or added), dated with the invoice, in one unit; the
// counter advances after the commit. Refused with nothing written when a line's quantity is not
// above 0 or above the product's stock. Throws AppError on a failed write, with nothing written.
SaveOutcome saveCreditNote(const DocumentKey& invoice, const std::vector<CreditLine>& lines);

}  // namespace goodsreceipt

namespace goodsreceipt {

// --- Editing the movements of a saved document -------------------------------------------------

// Changes a movement's quantity and cost in one unit, the stock corrected from the stored values:
// the old quantity at the old cost out and the new in (a transfer on both of its copies). Returns
// why nothing changed ("Errore movimento non trovato", "Prodotto non trovato"), empty when done.
QString changeMovement(qint64 id, double quantity, platform::Currency cost);
// Adds an invoice movement ("Fattura", causal and state "Carico") of the product to a saved document
// in warehouse, with its purchase history and, when the supplier has none, its supplier price, all in
// one unit. Returns why nothing was added, empty when done.
QString addMovement(const DocumentKey& document, const QString& barcode, qint16 warehouse, double quantity, platform::Currency cost);
// Reverses and deletes one movement of a saved document in one unit; the reason it stays, empty
// when deleted.
QString deleteMovement(const DocumentKey& document, qint64 id);

}  // namespace goodsreceipt
