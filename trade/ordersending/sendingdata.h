#pragma once
// The purchase-order sending's data: the suppliers with rows waiting ("In Ordine" or "Stornato"
// rows of OrdiniInviati), the supplier orders sent (OrdiniProduzione), a supplier's customer orders
// by delivery date, the supplier order built from chosen customer orders (equal rows merged, the
// unmerged rows kept beside), its totals by unit and by packaging, and its registration as sent:
// number, production order, sent row states and the archiving of fully sent customer orders, all
// in one unit.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ordersending {

// One row of the order, typed; the lists show it as seventeen texts (lineCells).
struct OrderLine {
    QString description;
    double colli = 1;                      // packages
    double perPackage = 0;                 // quantity per package
    double total = 0;                      // the row's quantity
    QString unit;
    std::optional<platform::Currency> unitPrice;  // the row's agreed cost (Costo); none when it has none
    QString barcode;
    std::optional<QString> packaging;      // TipologiaImballo; none when null
    QString state;
    QString supplierName;
    QString supplierProductCode;
    platform::Currency amount;
    qint32 supplierCode = 0;
    qint32 customerOrder = 0;
    QString note;
    qint64 rowId = 0;
    qint32 supplierOrder = 0;              // NumOrdineFornitore; 0 while not sent
};
QStringList lineCells(const OrderLine& line);

struct SupplierOrder {
    std::vector<OrderLine> lines;      // ListOrdine: merged
    std::vector<OrderLine> original;   // ListOrdineOriginale: one per stored row
    bool alreadySent = false;          // a row already carries a supplier order number
};

// ---- lists --------------------------------------------------------------------------------------

void defineOrderColumns(ListModel& list, bool original);
void showLines(ListModel& list, const std::vector<OrderLine>& lines);
void defineWaitingSupplierColumns(ListModel& list);
void defineSentOrderColumns(ListModel& list);
void defineCustomerOrderColumns(ListModel& list);
void definePackagingTotalColumns(ListModel& list);

// "-7-9-": a hyphen, then each distinct number followed by a hyphen, in the order first met.
QString orderReference(const QStringList& numbers);

// ListFornitori: each in-memory supplier (from entry 1 to the last) with rows waiting.
void loadWaitingSuppliers(ListModel& list);
// ListOrdiniInviati: the production orders, newest order date first.
void loadSentOrders(ListModel& list);
// ListClientiDataConsegna: the supplier's customer orders with rows waiting, sorted by delivery
// date (earliest first), those sent today or later ticked (the orders chosen).
void loadCustomerOrders(ListModel& list, const QString& supplierCode, const QDate& today);

// The rows of the chosen customer orders merged into the order shown (lines), the unmerged rows
// anew (original).
SupplierOrder buildOrder(const QString& supplierCode, const QStringList& customerOrders, std::vector<OrderLine> shown = {});
// The rows of a sent supplier order, as both lists.
SupplierOrder sentOrder(qint32 number);

// ---- totals -------------------------------------------------------------------------------------

struct PackagingTotal {
    QString supplier;
    std::vector<std::pair<QString, double>> pairs;  // at most kPackagingPairs
};
constexpr int kPackagingPairs = 20;
struct OrderTotals {
    double packages = 0, pieces = 0, kilograms = 0, litres = 0;
    platform::Currency amount;
    std::vector<PackagingTotal> bySupplier;
    int overflows = 0;  // rows whose packaging found no free pair
};
OrderTotals orderTotals(const std::vector<OrderLine>& lines);
void showPackagingTotals(ListModel& list, const OrderTotals& totals);
// The captions of the five total labels (empty when that total is not above 0): amount, packages,
// pieces, kilograms, litres.
QStringList totalCaptions(const OrderTotals& totals);

// ---- numbers and registration -------------------------------------------------------------------

// The next supplier order number as the counter stands (shown only).
qint32 nextSupplierOrderNumber();
// Takes the next number from ProgOrdiniProduzione in a unit of its own (a null counter gives 1).
qint32 takeSupplierOrderNumber();

// The station's order closing mode (SetUp.ini [UsoProgramma] InterfacciaUtente, 2 by default):
// 0 archives a customer order once all its rows are sent.
int orderClosingMode();

struct Registration {
    qint32 number = 0;
    QString supplierCode;
    QDate orderDate;
    int closingMode = 2;
};
// Records the order as sent in one unit: a production order (none added when one with that number
// stands, as for a sent order forwarded again), each stored row of the order in its sent state with
// the number, then, in closing mode 0, each customer order with no row left unsent archived.
// Returns the customer orders archived. Throws AppError with nothing written.
std::vector<qint32> registerSentOrder(const SupplierOrder& order, const Registration& r);
// Deletes the production order (its rows stay sent). Throws on failure.
void deleteSentOrder(qint32 number);

}  // namespace ordersending
