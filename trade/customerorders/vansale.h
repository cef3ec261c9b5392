#pragma once
// The van sale of a customer order: its rows in the van-sale list, the transport document printed
// on A4 for the driver, and the registration of what came back: the customer's statement line and
// balance, the stock of each row and the order archived as delivered, all in one unit.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace customerorders {

void defineVanSaleColumns(ListModel& list);  // ListOrdineAgenti, 20

// Runs one step of a loader; false ends the loader. Without one, a failing step throws.
using LoaderStep = std::function<bool(const std::function<void()>& step)>;

// ListOrdineAgenti: the order's rows with the stock description of each article and "0" in the
// five figure columns. A row without packages shows an empty quantity per package. Each read is a
// step of its own: a step that fails and is passed over leaves what it would have set empty; an
// ended loader shows the rows read so far.
void loadVanSaleRows(ListModel& list, const QString& customerCode, qint32 order, const LoaderStep& step = {});

// Sorts the van-sale rows by customer name (ordinal, as the document groups them).
void sortVanSaleRows(ListModel& list);

// The document's totals of the counted rows (states holding "Storn" and "Non Disponibile" not
// counted). Throws AppError 13 when a counted row's total or packages is no number.
struct VanSaleTotals {
    double pieces = 0, kilograms = 0, litres = 0;
    double piecePackages = 0, kilogramPackages = 0, litrePackages = 0, packages = 0;
    platform::Currency euro;
};
VanSaleTotals vanSaleTotals(const ListModel& rows);
// The same, each figure read as a step of the document: a figure whose step goes on without it
// adds nothing; nothing when a step ends the document.
std::optional<VanSaleTotals> vanSaleTotals(const ListModel& rows, const LoaderStep& step);
// The footer cells of the document: 2, 4, 6 or 8 texts.
QStringList vanSaleFooter(const VanSaleTotals& t);

// Prints the transport document of the (sorted) van-sale rows for the customer and order: the
// refusal text when the customer or the order is not found, nothing printed then. A page set-up
// failure ends it without body rows. A row that cannot be counted is a step (without one it
// throws), read before printing: a step that ends the document ends it with nothing printed.
std::optional<QString> printVanSaleDocument(const ListModel& rows, qint32 customer, qint32 order, const LoaderStep& step = {});

// What the registration takes from the order line, the confirmation and the van-sale rows.
struct VanSaleRegistration {
    QString customerName;
    qint32 customerCode = 0;
    qint32 order = 0;
    QString documentNumber;
    platform::Currency amount;   // previous plus current balance, to the cent
    platform::Currency balance;  // the confirmed current balance
    struct Row {
        QString barcode;
        double quantity = 0;
    };
    std::vector<Row> rows;
};
// The refusal of a document number: empty, or longer than the statement's key holds.
bool documentNumberAccepted(const QString& number);
// Records the van sale in one unit: the fixed-expense type of the customer, the statement line of
// the document (found again by its number), the customer's balance, each row's quantity added to
// its stock item, and the order archived as delivered. Returns the refusal text (nothing written)
// when the order is no longer open; throws with nothing written on a failure.
std::optional<QString> registerVanSale(const VanSaleRegistration& r);

}  // namespace customerorders
