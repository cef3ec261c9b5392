#pragma once
// The supplier orders of the cash-desk file: one header in ListaOrdini per order, one row in
// OrdiniInviati per order row, the counter DatiProgramma.ProgressivoOrdini. Every order window
// (both layouts), the purchase-order sending and the customer order desk read and write orders
// through here.
//
//   OrderHeader h{...};                       // number 0: a new order
//   SaveOutcome r = saveOrder(h, rows);       // one unit: header, rows, counter; throws AppError
//                                             // with nothing written and the rows untouched
//
// Amounts are money from the row to the column; quantities and VAT rates are numbers.
#include "core/base/numberformat.h"
#include "platform/currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace supplierorders {

// One order row. The list shows it as seventeen texts (rowCells); the values stay typed.
struct OrderRow {
    QString description;
    platform::Currency netUnitCost;
    double quantity = 0;
    bool quantityToGive = false;     // added without a quantity (a tobacco item below its minimum): shown empty
    platform::Currency netTotal;
    QString vatRate;                 // as chosen ("22"); kept in OrdiniInviati.TipologiaImballo
    platform::Currency grossTotal;
    QString supplier;
    QString state;                   // keyword "In Ordine" or "Da Magazzino"
    QString note;
    QString barcode;
    QString usualSupplierCode;       // CodProdFor
    qint32 orderSupplierCode = 0;    // CodFornitore
    QString unit;
    qint64 savedRowId = 0;           // key of the stored row; 0 before the first save
    qint32 customerCode = 0;
    QString customerName;
    QString serial;
    // The customer order rows of the 800x600 layout also carry:
    double packs = 1;                // NumColli
    QString packagingType;           // stored in TipologiaImballo in place of the rate when set
    qint32 supplierOrderNumber = 0;  // NumOrdineFornitore: the purchase order it was sent in
    bool changed = false;            // added, changed or cancelled while the order was reopened
    // A stored row read back: the fields that held no value (their cells shown empty) and
    // CodFornitore as stored.
    struct Missing {
        bool packs = false, quantity = false, price = false, cost = false, supplierOrder = false, customer = false;
    } missing;
    std::optional<QString> storedSupplierCode;
};

// The header of an order as the window holds it.
struct OrderHeader {
    qint32 number = 0;               // 0: a new order, numbered by the save
    QString name;
    QDate sendDate, deliveryDate;
    QString note;
    qint32 customerCode = 0;
    qint32 supplierCode = 0;         // the order's supplier; 0: each row's own
    std::optional<qint32> agent;     // agent of a reopened order
};

// A saved header as the saved-orders lists show it.
struct SavedOrder {
    qint32 number = 0;
    QString name;
    QDateTime orderDate, deliveryDate, sendDate;
    QString state, note;
    qint32 customerCode = 0;
};

// --- Amounts -------------------------------------------------------------------------------

// A rate text read as a number; 0 when it is no number.
double vatRateValue(const QString& rate);
// Net and gross unit cost from the one typed: the other derived at rate percent (none when the
// rate is not above 0) and cut to the cent.
struct UnitCosts {
    platform::Currency net, gross;
};
UnitCosts unitCosts(platform::Currency typed, double rate, bool typedIsNet);
// quantity x cost, cut to the cent.
platform::Currency lineAmount(double quantity, platform::Currency unitCost);
// A row's gross total: its net total with the VAT at rate percent, to the cent (halves to even),
// never from a unit cost already cut.
platform::Currency lineGross(platform::Currency netTotal, double rate);
// The row's two totals from its quantity, net unit cost and rate.
void recomputeRow(OrderRow& row);

// --- What a stored row costs the shop --------------------------------------------------------

// Both order windows store their rows here, with one difference the readers of the supplier side
// (the sending, the goods receipt) must keep apart. The supplier order window keeps a row's VAT
// rate in TipologiaImballo and its purchase amount, VAT included, in Prezzo. The customer order
// window of the 800x600 layout keeps the row's packaging type in TipologiaImballo and the
// customer's sale amount in Prezzo; its purchase side is the row's cost (Costo) alone.
// A TipologiaImballo naming a packaging type (text, not a plain number): a customer order's row.
bool customerOrderRow(const QString& packagingOrRate);
// The purchase amount of a stored row, VAT included: Prezzo as stored for the supplier order
// window's rows (and any row whose TipologiaImballo is empty); for a customer order's row its
// quantity at its cost, with the product's rate, to the cent.
platform::Currency purchaseGross(const QString& packagingOrRate, platform::Currency storedPrice, platform::Currency unitCost,
                                 double quantity, double productRate);

// --- Totals --------------------------------------------------------------------------------

struct OrderTotals {
    platform::Currency net, gross;
    double pieces = 0, kilograms = 0, litres = 0;
};
// Sums the rows; quantities by the unit keywords ("GR" counts a thousandth of a kilogram, any
// other unit as pieces).
OrderTotals orderTotals(const std::vector<OrderRow>& rows);
// The captions of the pieces, kilograms and litres labels; empty when that total is not above 0.
QString piecesCaption(double pieces);
QString kilogramsCaption(double kilograms);
QString litresCaption(double litres);

// The seventeen cells of the row, in the list's column order.
QStringList rowCells(const OrderRow& row);

// --- Orders in the file --------------------------------------------------------------------

// The number offered for a new order: the counter plus one (1 without a counter row). Shown
// only: the save takes the number.
qint32 proposedOrderNumber();
// The proposed order name: customer_number_Del:_d_m_yyyy.
QString proposedOrderName(const QString& customer, qint32 number, const QDate& day);

// How the 800x600 customer order window saves; the defaults are the 1024x768 window's save.
struct SaveOptions {
    bool redate = false;               // DataOrdine the save's day also when a header is rewritten
    bool revisionsByChanges = false;   // NumModifiche 2 only when a row is marked changed
    QString state;                     // header and rows in this state (the notes order); empty:
                                       // header "In Ordine", rows their own
    std::optional<double> packs;       // the header's NumColli (1 without)
    std::function<QString(qint32)> nameOf;  // a new order's name from the number it gets
    // The rows of a supplier with a changed row go back to their state before sending, and each
    // purchase order they were sent in becomes "Stornato".
    bool revertChangedSuppliers = false;
    // The service account: every row is loaded into stock (Magazzino of DbBar, one movement in
    // MovimentiCarico per row, found again by the row's id); a second save books only the change.
    bool serviceAccount = false;
};

struct SaveOutcome {
    bool created = false;            // a new header was written
    qint32 number = 0;
    QString name;                    // the stored order name
    std::vector<std::pair<QString, double>> stockAdded;  // barcode, quantity loaded (service account)
};
// Writes the order in one unit. A new order (number 0) takes the next number inside the unit
// (above the counter and every stored order number) and advances the counter to it; an order
// with a number rewrites its header (NumModifiche 2, DataOrdine kept) or writes it anew. Each row
// is updated by its stored id (its NumOrdineFornitore kept) or added with NumOrdineFornitore 0; the
// rows get their ids only when the unit commits.
// Throws AppError on failure, with nothing written.
SaveOutcome saveOrder(const OrderHeader& header, std::vector<OrderRow>& rows, const SaveOptions& options = {});
// The state a sent row goes back to: "Inviato" -> "In Ordine", "Inviato da Magazzino" -> "Da
// Magazzino", "Inviato Storno" -> "Stornato"; any other stays.
QString stateBeforeSending(const QString& state);

// The saved headers whose state is not "Evaso", newest number first.
std::vector<SavedOrder> savedOrders();
std::optional<SavedOrder> savedOrder(qint32 number);
// The stored rows of an order, in stored order; the descriptions, supplier and customer names
// are left for the caller (products, suppliers and customers are in memory above this area).
// TipologiaImballo comes back as the rate; a customer order's window takes it as the packaging type.
std::vector<OrderRow> orderRows(qint32 number);
// Deletes the header and every row of an order in one unit; throws on failure (nothing deleted).
void deleteOrder(qint32 number);
// Deletes one stored row; throws on failure.
void deleteOrderRow(qint64 rowId);
// The customer code stored in Clienti for that company name (a parameter); nothing when none.
std::optional<qint32> customerByCompanyName(const QString& name);
// The agent of that customer (0 when none or no agent).
qint32 customerAgent(const QString& companyName);

// --- Department pages ----------------------------------------------------------------------

// The department buttons of a page: six positions per page over every department in table order;
// a name holding "Reparto" keeps its position and gets no button. Also shared by the goods
// receipt windows.
struct DepartmentPage {
    std::vector<int> shown;          // indexes into the names, at most six, in button order
    int count = 0;                   // departments scanned (all of them)
};
DepartmentPage departmentPage(const QStringList& names, int page);
constexpr int kDepartmentsPerPage = 6;
// Paging forward: the next page when every button of this one is shown and departments remain.
int nextDepartmentPage(int page, int buttonsShown, int count);
int previousDepartmentPage(int page);

// --- Tobacco and suggested orders ----------------------------------------------------------

// The kilograms proposed for a quantity sold: 0.2 kg for each started ten sold.
double tobaccoProposal(double sold);
// Sold quantity of each barcode in MovimentiScarico over the days from..to (both included), read in
// one query; a barcode without movements (or whose quantities are all empty) is not in it.
QHash<QString, double> soldQuantities(const QDate& from, const QDate& to);

struct SuggestedRow {
    QString supplier, code, description;
    std::optional<double> suggested;
    double quantity = 0;
    QString unit;
    platform::Currency cost;
};
// The suggested order's rows, by supplier: each stock item below its minimum stock (Minimo), the
// quantity that brings it back to its minimum, at its cost. The query gives the report's fields
// Fornitore, CodProdotto, Descrizione, QuantitàSuggerita, Quantità, UnitaMisura and Costo.
QSqlQuery suggestedOrderQuery();
std::vector<SuggestedRow> suggestedOrderRows();
// cost x suggested quantity over the rows that have one, to the cent.
platform::Currency suggestedOrderValue(const std::vector<SuggestedRow>& rows);

}  // namespace supplierorders
