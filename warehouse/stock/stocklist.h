#pragma once
#include <array>
#include <QSqlQuery>
#include <QSqlRecord>
// The stock window's list without the window: the search filters as a plain value, the stock
// statement they make (values bound), the 21 cells of a stock row and the totals of the listed
// rows, the item filter of the inventory runs, the department names the filter combos leave out
// and the print records of the stock print.
#include "core/base/listmodel.h"
#include "core/data/boundconditions.h"
#include "platform/currency.h"
#include "warehouse/warehouseneighbours.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// The search section as the user left it; a text counts when it is not blank after trimming,
// the barcode, quantity and supplier's product code when they are not the empty string.
struct StockFilter {
    QString Descrizione, Reparto, CodiceBarre, Qta;
    int OptQta = -1;  // 0 ">", 1 "=", 2 "<", -1 none
    bool SottoScorta = false;
    QString Genere, Fornitore, CodProdFor, Produttore, Taglia, Colore, Misura;
    qint32 IdMagazzino = 0;
};

// What the conditions look up: the department code of a name (0 none), the stock item code of a
// barcode (0 none), the producer code of a producer name (nothing when not found or failed).
struct StockLookups {
    std::function<qint16(const QString&)> departmentCode;
    std::function<QString(const QString&)> stockItemCode;
    std::function<std::optional<QString>(const QString&)> producerCode;
};
StockLookups defaultStockLookups();

// The conditions of the stock search. AppError 3464 when the quantity is no number (a point as
// decimal mark); a department name without a department matches nothing.
BoundConditions stockConditions(const StockFilter& f, const StockLookups& lookups);
// The stock statement with its ordering by description.
QString stockStatement(const BoundConditions& where);

// The unit classes of the totals.
enum class StockUnit { Pieces, Kilograms, Grams, Litres };
StockUnit stockUnit(const QString& unit);

struct StockTotals {
    int items = 0;
    double pieces = 0, kilograms = 0, litres = 0;
    platform::Currency cost, sale;
    void add(const QString& unit, double quantity, platform::Currency unitCost, platform::Currency price);
    void add(StockUnit unit, double quantity, platform::Currency unitCost, platform::Currency price);
    // As add, the cost and the sale of the quantity given already multiplied.
    void addAmounts(StockUnit unit, double quantity, platform::Currency costOfQuantity, platform::Currency saleOfQuantity);
};

// The places of the columns a list row reads in the stock statement, found once per statement
// (a record's look-up by name costs a search of its fields at each row).
struct StockColumns {
    enum Column { Code, Barcode, Description, Genre, Quantity, Unit, Cost, ActivePrice, Department, Price1, Minimum, PrintCentre, Size, Colour, MaterialKind, SupplierCode, Supplier, kCount };
    explicit StockColumns(const QSqlRecord& record);
    std::array<int, kCount> at{};  // -1: not in the statement
};

// A product's stored cost as the list and its totals take it: to the cent, halves to even.
platform::Currency stockUnitCost(const QVariant& cost);

// The stock statement's rows without their cells: their keys (the stock row's and its product's
// rowid, kNoJoinedKey without one) in the statement's order and the totals of the rows.
struct StockListing {
    std::vector<std::pair<qint64, qint64>> keys;
    QStringList barcodes;  // the rows' barcodes ("Cod.Barre"), in the same order
    StockTotals totals;
};
StockListing readStockListing(const BoundConditions& where);
// Begins reading, on a connection of its own, the listing of the stock window's opening search
// (no filter, the central warehouse); the first readStockListing of that statement takes it when
// nothing was written to the stock file since it began, and reads the file itself otherwise.
void readStockListingAhead();
// Gives the list the rows of the keys, each block read by key and made as stockRow makes it when
// a view first asks for it; a block that cannot be read is logged under window.
void listStockOnDemand(ListModel& list, std::vector<std::pair<qint64, qint64>> keys, const std::vector<StockDepartment>& departments,
                       const QString& window);

// The query's current record of the stock statement as a list row (21 cells); adds it to the totals.
ListItem stockRow(const QSqlQuery& query, const StockColumns& columns, const std::vector<StockDepartment>& departments,
                  StockTotals& totals);

// The totals of the rows now listed, from the in-memory tables (inventory: from the stock-at-date
// totals); a barcode no longer in the product table counts as an item only.
StockTotals stockTotalsOfRows(const ListModel& list, bool inventoryView);

// The item filter of the inventory runs over one in-memory product and its quantity total. The
// quantity text that is no number is read as 0 (the window writes "0" into its box).
bool filterStockProduct(const StockFilter& f, const StockProductView& p, double quantityTotal);

// A department name the filter combos leave out: "Reparto" in its first seven letters, or a number
// from the eighth character on.
bool isGenericDepartmentName(const QString& description);

// The label texts of the totals panel.
struct StockTotalLabels {
    QString items, pieces, kilograms, litres, cost, sale;
};
// Selection line of the print.
QString stockSelectionLine(const StockFilter& f, const QString& translatedSelections);
// The records of the stock print: title, selection, nine or thirteen columns, the totals.
ListPreviewRecords stockPrintRecords(const QString& title, const QString& selection, bool sizesAndColours,
                                     const StockTotalLabels& labels, const std::function<QString(const QString&)>& tr);
// The stock list as it stands in the window (after a quick search, the rows it found), one print
// row per list row under the print's columns: barcode, description, genre, quantity, unit,
// minimum, cost, sale price and supplier, and with sizes and colours department, size, colour and
// measure; the columns take the print's captions, widths and alignments when it names them all.
ListModel stockPrintRows(const ListModel& list, bool sizesAndColours, const std::vector<ListPreviewRecords::Column>& columns);
