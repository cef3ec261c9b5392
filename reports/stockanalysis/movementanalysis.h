#pragma once
// The stock movement analysis without a window, for both layouts of AnalisiDiCarico: the search
// conditions (values bound), the one classifier of incoming movements and their totals, the
// incoming and outgoing list loaders, the per-product sums, the covers per day, the stock
// reconciliation by department, the value per warehouse and F&B centre, the filter combos' entries
// and the print jobs of the lists. Results are local values; the in-memory tables are only read.
#include "core/base/listmodel.h"
#include "core/data/boundconditions.h"
#include "platform/currency.h"
#include "printing/printjob.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The keyword-table words the analysis compares, as translated at start-up.
struct MovementWords {
    QString requisition, creditNote, debitNote, central;
    static MovementWords current();
};

// The search section as the user left it. Barcode and document number count when they are not the
// empty string, the other texts when they are not blank after trimming.
struct MovementSearch {
    QString warehouseId = QStringLiteral("0");  // TxtIdMagazzino: "0" all warehouses
    QString warehouseName;                      // CbMagazzino
    QString barcode, documentNumber;
    QString documentKind, causal;
    std::optional<qint32> supplierCode, customerCode;  // already looked up by name
    QString batch;                    // NumLotto, when not blank
    bool documentNumberPrefix = true;  // the document number begins with the text, or equals it
};
// The conditions of the search, one per set field, each value bound.
BoundConditions movementConditions(const MovementSearch& s);

// The product filters the loaders test row by row (blank after trimming: not set).
struct ProductFilter {
    QString description, genre, department;
};

// Classifier of an incoming movement (load, requisition, credit or debit note). Kinds, states and
// warehouse names compare ignoring case. A credit note lowers the purchases; a debit note adds to
// them without counting as a row.
enum class MovementGroup { Purchases, Requisitions, Returns, Transfers };
struct MovementClass {
    MovementGroup group = MovementGroup::Purchases;
    int sign = 1;
    bool counted = true;
};
// fromCentral: the movement leaves warehouse 0.
// How an incoming row counts in the product sums: a credit note's goods, sent back as the note
// stores them, off (-1), any other load, a requisition too, on (1).
int purchaseSign(const QString& kind, const MovementWords& w);
MovementClass classifyMovement(const QString& kind, bool fromCentral, const QString& state, const MovementWords& w);

enum class QuantityUnit { Pieces, Kilograms, Litres };
// The unit class of a unit of measure and the factor of its quantity (grams: kilograms / 1000),
// the unit written as its keyword or as the station's word for it; nothing for another unit.
std::optional<std::pair<QuantityUnit, double>> knownUnit(const QString& unit);
// The same, another unit counting as pieces.
std::pair<QuantityUnit, double> quantityUnit(const QString& unit);

struct GroupTotals {
    int rows = 0;
    double pieces = 0, kilograms = 0, litres = 0;
    platform::Currency value;
    void addQuantity(const QString& unit, double quantity);
    double units() const { return pieces + kilograms + litres; }
};

struct IncomingTotals {
    GroupTotals purchases, requisitions, returns, transfers;
    platform::Currency gross;            // the purchases with their VAT
    platform::Currency averagePurchase;  // purchase value per unit of the purchases
    GroupTotals& group(MovementGroup g);
    void add(const MovementClass& c, const QString& unit, double quantity, platform::Currency value, platform::Currency gross);
    void setAverage();
};

// One incoming movement as read (null fields empty).
struct IncomingMovement {
    QString barcode, time, kind, number, unit, causal, note, batch, state;
    QDate day, documentDay, expiry;
    double quantity = 0, stockThen = 0;
    platform::Currency unitCost;
    QString vatRate;  // TipoImballaggio
    std::optional<qint32> supplier, customer;
    qint32 warehouse = 0;
};
// The value of a sale's movement (to the cent, halves to even).
platform::Currency movementValue(double quantity, platform::Currency unitCost);
// The value of a stock movement row and its gross value, as the goods receipt shows and totals the
// load's row: quantity x unit cost, with its VAT when the rate is numeric, cut to the cent; the
// value itself when the rate is no number.
platform::Currency loadValue(double quantity, platform::Currency unitCost);
platform::Currency grossValue(double quantity, platform::Currency unitCost, const QString& vatRate);

// The 23 cells of a ListCarico row; its Tag keeps warehouse id, value and gross for the recount.
ListItem incomingRow(const IncomingMovement& m, const QString& centreName);
// The totals of the rows a list holds, counted as the loader counts them.
IncomingTotals incomingTotalsOfRows(const ListModel& rows, const MovementWords& w);

struct IncomingLoad {
    std::vector<ListItem> rows;
    IncomingTotals totals;
    int read = 0;  // movements the query returned
};
// The incoming movements of the days matching the search and the product filters, newest first.
// A failing row is logged under (object, "CaricaMovimentiCarico") and the load goes on.
IncomingLoad loadIncoming(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                          const MovementWords& w, const QString& object, const std::function<void(int, int)>& progress = {});

// The totals of a list of movements: rows, quantities by unit ("PZ", "KG", "GR" as a thousandth
// of a kilogram, "LT"; other units count in no quantity), packages, purchase and sale, and the
// averages per unit of quantity.
struct MovementTotals {
    int articles = 0;
    double pieces = 0, kilograms = 0, litres = 0, packages = 0;
    platform::Currency purchase, sale, averagePurchase, averageSale;
    void addQuantity(const QString& unit, double quantity);
    void setAverages();
};
// An archive line of the dishes sold without fiscal document: dish, quantity, price, day, order.
struct ArchiveDish {
    QString order, dish, day, quantity, price;
};
struct MovementListLoad {
    std::vector<ListItem> rows;
    MovementTotals totals;
};
// The outgoing movements (search and product filters), then the order history's dishes (the
// description filter only), then, when archive lines are given, a separator and those lines.
// progress(listed, read) follows the movements, as the incoming load's does.
MovementListLoad loadOutgoing(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                              const std::vector<ArchiveDish>& archive, const QString& object,
                              const std::function<void(int, int)>& progress = {});
// Only the outgoing movements of the days (search and product filters), newest first, with their
// totals: the 29 cells the outgoing list of either layout shows, the time as stored or, for the
// 800x600 list, to the minute (hh:mm). A failing step is logged under (object,
// "CaricaMovimentiScarico") and the load goes on.
MovementListLoad loadOutgoingMovements(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                                       const QString& object, bool timeToTheMinute = false,
                                       const std::function<void(int, int)>& progress = {});
// Money kept in an outgoing row (purchase, sale) for the sums that follow the list.
std::pair<platform::Currency, platform::Currency> outgoingRowMoney(const ListItem& row);
platform::Currency incomingRowValue(const ListItem& row);

// The per-product sums of the two lists for the products of a warehouse with a department (and of
// exactly that category when set): 8 cells per product, in product-table order. Every row of a
// list whose description names the product counts as it stands; in the rows counted a quantity or
// amount cell that is no number is set to "0", and the outgoing sale cell loses its thousands marks.
std::vector<ListItem> productSums(ListModel& incoming, ListModel& outgoing, qint32 warehouse, const QString& genre);

// Covers per day (totRiepilogo): every day of the month of the date, "0" for a day without row.
struct CoverDay {
    QDate day;
    QString covers;
};
std::vector<CoverDay> coversOfMonth(const QDate& anyDay);
// Sum of the numeric covers.
qint64 coversTotal(const std::vector<CoverDay>& days);
// Writes each day (one row per day, the first of a day updated) in one unit; false when it failed.
bool saveCovers(const std::vector<CoverDay>& days, const QString& object);

// The reconciliation by department of an inventory of the central warehouse and the period.
struct ReconciliationLine {
    QString name;
    platform::Currency opening, gross, purchases, closing, consumption, perCover, credits;
};
struct Reconciliation {
    bool found = false;
    qint64 covers = 1;
    std::vector<ReconciliationLine> departments;
    ReconciliationLine total;
};
Reconciliation reconcile(const QString& inventory, const QDate& from, const QDate& to, const MovementWords& w,
                         const QString& object);
// The 8 cells of a reconciliation line (department lines cut to the cent, the total rounded).
ListItem reconciliationRow(const ReconciliationLine& line, bool total);

// The value per warehouse and F&B centre: captions of the columns and the rows.
struct CentreMatrix {
    QStringList headers;
    std::vector<ListItem> rows;
};
CentreMatrix centreMatrix(const DayRange& days, const MovementWords& w, const QString& object);

// The date of the first inventory of that description; nothing when there is none.
std::optional<QDate> inventoryDate(const QString& description);

// Entries of the filter combos.
QStringList genreEntries();
QStringList supplierEntries();
QStringList customerEntries();
// The fixed entries first (the invoice keyword translated; the other words too when asked).
QStringList causalEntries(bool translateFixedWords = true);
// The same lists entry by entry: on an error `out` keeps what was read before it.
void readGenreEntries(QStringList& out);
void readSupplierEntries(QStringList& out);
void readCustomerEntries(QStringList& out);
void readCausalEntries(QStringList& out, bool translateFixedWords);
QStringList departmentEntries();
QStringList materialEntries();
QStringList inventoryEntries();
// The same, appended to out as they are read: after a failure out holds the entries read until
// then (the fixed ones first). The genre entries start once their query has opened.
void readGenreEntries(QStringList& out);
void readSupplierEntries(QStringList& out);
void readCustomerEntries(QStringList& out);
void readCausalEntries(QStringList& out, bool translateFixedWords = true);
void readDepartmentEntries(QStringList& out);
void readMaterialEntries(QStringList& out);
void readInventoryEntries(QStringList& out);

// The first day of the date's month as the language writes it ("1/5/2024" or "5/1/2024"), read back.
QDate firstOfMonth(const QDate& d);

// Where the preview keeps the outgoing print's settings, apart from the incoming print's
// ("ListaCaricoProdotti"): a preview keeps a total it did not show switched off, and the
// outgoing print's two or three totals would switch off the incoming print's cost and average.
inline QString outgoingPrintSettings() { return QStringLiteral("ListaScaricoProdotti"); }

// The print jobs of the lists: title lines and totals lines.
struct IncomingTotalTexts {
    QString articles, pieces, kilograms, litres, cost, average;
};
// heading follows "Stampa del <today>" ("     STAMPA ...").
PrintJob incomingPrintJob(const QDate& today, const QString& heading, const QString& supplier, const QString& barcode,
                          const QString& genre, const IncomingTotalTexts& t);
PrintJob outgoingPrintJob(const QDate& today, const QString& heading, const QDate& from, const QDate& to,
                          const QString& supplier, const QString& barcode, const QString& genre, const ListModel& outgoing,
                          const QString& kilograms);
// The outgoing print's additions, row by row, the quantity (column 7) before the sale (column 12):
// each cell that holds no number is an addition that fails (type mismatch), handed to `failed`,
// which runs it again or not and says whether the print goes on; the sums then leave that cell out.
// False when `failed` ends the print.
bool outgoingCellsAddUp(const ListModel& outgoing, const std::function<bool(const std::function<void()>& addition)>& failed);
struct ProductTotals {
    double loaded = 0, sold = 0, stock = 0;
    platform::Currency cost, sales;
};
// The totals of the 1024x768 layout's per-product sums (8 cells a row).
ProductTotals productTotalsOfRows(const ListModel& products);
PrintJob productsPrintJob(const QDate& from, const QDate& to, const QString& supplier, const QString& barcode,
                          const QString& genre, const ProductTotals& t);

// --- The lists of the 800x600 layout ---

// The incoming movements of the days matching the search and the product filters, newest first:
// 20 cells a row (sizes, colours and materials only when asked); the row's Key keeps its supplier
// code, its Tag its cost and sale. Empty numbers count 0; a failing row is logged under
// (object, "CaricaMovimentiCarico") and the load goes on, so the totals are always those of the
// rows listed.
MovementListLoad loadIncomingMovements(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                                       bool sizesAndColours, const QString& object,
                                       const std::function<void(int, int)>& progress = {});
// Per product of the table, in table order (those whose supplier name is the box text, same case,
// or all when the box is blank): "0", description, quantity and cost loaded, quantity and amount
// sold (rows matched by barcode, same case), supplier name, supplier code and barcode.
std::vector<ListItem> productSummary(ListModel& incoming, ListModel& outgoing, const QString& supplierBox);
// The column sums of that summary, and the in-memory stock of the products it lists.
ProductTotals productSummaryTotals(const ListModel& summary);
