#pragma once
// The entry rules of the customer order window of the 800x600 layout, without the window: the
// packaging lines of the quantity frame and the one pack size that both the frame's preview and
// the order rows use, where the frame and its lines stand, the sold-in-a-period and below-minimum
// reorder lists, and the order totals with the packaging totals per supplier.
//
//   const auto lines = packagingLines("LATTICINI", "Kg", "Acme", 1);   // Conf.1..3, then Acme's
//   lines[2].packSize == 3;                                           // 4 packs of it make 12
#include "core/base/businessday.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace supplierorders {

// --- Packaging -----------------------------------------------------------------------------

// One packaging line of the quantity frame. The pack size is the one rule: the numbered dairy
// confections count 1, 2 and 3; a supplier's type its QtaBase; 1 when the table gives none.
struct PackagingLine {
    QString type;        // "Conf.1" or TipologieImballo.TipoImballo
    double packSize = 1;
    QString unit;        // of the pack size, for the line's description
};
bool isDairy(const QString& category);
// The lines of a product: the three dairy confections first (in the product's unit), then the
// packaging types of its supplier (by code) when it has a supplier name, else every type, in the
// table's order.
std::vector<PackagingLine> packagingLines(const QString& category, const QString& productUnit, const QString& supplierName,
                                          qint32 supplierCode);
// The line's description: pack size, a blank and unit ("2 Kg").
QString packagingDescription(const PackagingLine& line);

// --- Where the quantity frame stands (twips) -------------------------------------------------

struct TwipsBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsBox&) const = default;
};
// The frame for that many packaging lines, six to a grid row.
TwipsBox quantityFrameBox(int lines, bool layout1024);
// Line i's type label (its top-left); the packs box stands 400 below, the description 1000 and
// the total 1400.
struct TwipsPoint {
    int left = 0, top = 0;
    bool operator==(const TwipsPoint&) const = default;
};
TwipsPoint packagingLinePlace(int i);
constexpr int kLinesPerGridRow = 6;

// --- Reorder lists -------------------------------------------------------------------------

struct SoldItem {
    QString barcode;                 // the product's own barcode (a linked one resolved)
    double quantity = 0;
    platform::Currency firstPrice;   // the unit price of the first movement read (its amount over its quantity)
    double average = 0;              // per day of the period, both end days counted
};
// The sale movements of MovimentiScarico from..to, both days included, summed per product.
// productOf turns a movement's barcode into the product's (empty when the code is unknown: the
// movement then stands under its own code). Largest quantity first.
std::vector<SoldItem> soldItems(const QDate& from, const QDate& to, const std::function<QString(const QString&)>& productOf);
// quantity per day, to two decimals, a half to the even digit.
double dailyAverage(double quantity, int days);
// A product is below its minimum when minimum + margin exceeds its stock.
bool belowMinimum(double stock, double minimum, double margin);

// --- Totals --------------------------------------------------------------------------------

// What the totals read of one order row.
struct TotalsRow {
    double packs = 0;
    double quantity = 0;
    QString unit, packagingType, state, supplier;
    platform::Currency amount;
};
struct SupplierPackaging {
    QString supplier;
    std::vector<std::pair<QString, double>> types;  // at most kPackagingPairs
};
constexpr int kPackagingPairs = 20;
struct CustomerOrderTotals {
    double packs = 0, pieces = 0, kilograms = 0, litres = 0;
    platform::Currency amount;
    std::vector<SupplierPackaging> perSupplier;
    int overflowRows = 0;  // rows whose supplier already had every pair taken
};
// Sums the rows; a cancelled row ("Stornato", "Inviato Storno") counts nowhere. Grams count a
// thousandth of a kilogram; any unit other than Kg, Gr and Lt counts as pieces.
CustomerOrderTotals customerOrderTotals(const std::vector<TotalsRow>& rows);

}  // namespace supplierorders
