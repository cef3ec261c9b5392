/*
 * Works out the figures behind the customer order window, with no window code of its own.
 * Packaging lines and sales are read from DbPuntoCassa, while the frame geometry, the minimum test
 * and the order totals are computed from their arguments alone. soldItems groups sale movements by
 * product in one pass, then uses dailyAverage for each product and sorts. customerOrderTotals adds
 * up rows the caller has already read, keeping a packaging breakdown per supplier.
 */
#include "warehouse/supplierorders/orderentry.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "warehouse/stock/stocklist.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

using platform::Currency;

namespace supplierorders {

// Letter case is ignored but blanks are not trimmed: "Latticini" matches, "LATTICINI " does not.
bool isDairy(const QString& category) { return category.toUpper() == QLatin1String("LATTICINI"); }

std::vector<PackagingLine> packagingLines(const QString& category, const QString& productUnit, const QString& supplierName,
                                          qint32 supplierCode) {
    std::vector<PackagingLine> lines;
    if (isDairy(category))
        for (int n = 1; n <= 3; ++n) lines.push_back({QStringLiteral("Conf.") + QString::number(n), double(n), productUnit});
    // The supplier's name decides whether to filter, its code only which rows match; without a
    // name the code is ignored and all types are listed.
    QSqlQuery q = supplierName.isEmpty()
                      ? DbPuntoCassa.query(QStringLiteral("SELECT TipoImballo, QtaBase, um FROM TipologieImballo ORDER BY rowid"))
                      : DbPuntoCassa.query(QStringLiteral("SELECT TipoImballo, QtaBase, um FROM TipologieImballo "
                                                          "WHERE CodFornitore = ? ORDER BY rowid"),
                                           {supplierCode});
    while (q.next()) {
        const double base = q.value(1).toDouble();
        // A null or zero QtaBase becomes 1, so multiplying packs by the pack size cannot wipe out
        // the quantity.
        lines.push_back({q.value(0).toString(), q.value(1).isNull() || base == 0 ? 1.0 : base, q.value(2).toString()});
    }
    return lines;
}

QString packagingDescription(const PackagingLine& line) {
    return regionalNumberText(line.packSize) + QLatin1Char(' ') + line.unit;
}

TwipsBox quantityFrameBox(int lines, bool layout1024) {
    // Exactly six lines already give 2 here, but columns is 6 either way. Four lines give 4
    // columns and a width of 3 * 1600 + 6735 = 11535.
    const int gridRows = lines / kLinesPerGridRow + 1;
    const int columns = gridRows > 1 ? kLinesPerGridRow : lines;
    const int extra = columns > 0 ? (columns - 1) * 1600 : 0;
    TwipsBox b;
    b.top = layout1024 ? 1400 : 1000;
    b.left = (layout1024 ? 6500 : 4500) - columns * 900;
    b.width = extra + 6735;
    // The base height holds two grid rows: 12 lines add nothing, 13 add 1600. The max keeps zero
    // to six lines from shrinking the frame.
    b.height = 5535 + std::max(0, (lines - 1) / kLinesPerGridRow - 1) * 1600;  // a third grid row and more: taller
    return b;
}

TwipsPoint packagingLinePlace(int i) {
    return {3480 + (i % kLinesPerGridRow) * 1600, 1700 + (i / kLinesPerGridRow) * 1600};
}

double dailyAverage(double quantity, int days) {
    // For example, 1 sold in 8 days is 0.125, scaled to 12.5 and rounded to 12, so 0.12. days must
    // not be 0.
    return std::nearbyint(quantity / days * 100) / 100;  // the default rounding mode: a half to the even neighbour
}

// Strictly greater: with minimum 8 and margin 2, a stock of 10 is not below and 9 is.
bool belowMinimum(double stock, double minimum, double margin) { return minimum + margin > stock; }

std::vector<SoldItem> soldItems(const QDate& from, const QDate& to, const std::function<QString(const QString&)>& productOf) {
    // A year of sales streams hundreds of thousands of lines through here: each sold code is
    // turned into its product once, and its line found by hash, never by walking the list.
    std::vector<SoldItem> items;
    QHash<QString, size_t> itemOfCode;  // a movement's code -> its item
    QHash<QString, size_t> itemOfProduct;
    // The upper bound is the start of the day after to, excluded, so sales at any hour of the last
    // day count.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodBarre, Quantità, PrezzoVendita FROM MovimentiScarico "
                                                    "WHERE DataCarico >= ? AND DataCarico < ? ORDER BY rowid"),
                                     {from.startOfDay(), to.addDays(1).startOfDay()});
    while (q.next()) {
        const QString code = q.value(0).toString();
        auto known = itemOfCode.constFind(code);
        if (known == itemOfCode.constEnd()) {
            // Called once per distinct code. Several codes may lead to one product, which is why a
            // second hash finds the item already opened for it.
            QString product = productOf ? productOf(code) : QString();
            if (product.isEmpty()) product = code;
            auto same = itemOfProduct.constFind(product);
            if (same == itemOfProduct.constEnd()) {
                SoldItem s;
                s.barcode = product;
                // A movement keeps the amount of its whole line: the price is that over its quantity.
                const Currency amount = Currency::fromVariant(q.value(2));
                const double sold = q.value(1).toDouble();
                // An amount of 12.00 for 4 pieces gives 3.00; a zero quantity keeps the amount as
                // it is, avoiding the division.
                s.firstPrice = (sold != 0 ? amount / sold : amount).rounded(2);
                items.push_back(std::move(s));
                // The hashes hold positions, not pointers, because items moves its elements as it
                // grows. Sorting must therefore wait until the reading is over.
                same = itemOfProduct.insert(product, items.size() - 1);
            }
            known = itemOfCode.insert(code, *same);
        }
        items[*known].quantity += q.value(1).toDouble();
    }
    const int days = periodDays(from, to);
    for (SoldItem& s : items) s.average = dailyAverage(s.quantity, days);
    // The stable sort keeps products with equal quantities in the order of their first movement.
    std::stable_sort(items.begin(), items.end(), [](const SoldItem& a, const SoldItem& b) { return a.quantity > b.quantity; });
    return items;
}

CustomerOrderTotals customerOrderTotals(const std::vector<TotalsRow>& rows) {
    CustomerOrderTotals t;
    const QString cancelled = parolaChiave(QStringLiteral("Stornato")), cancelSent = parolaChiave(QStringLiteral("Inviato Storno"));
    for (const TotalsRow& r : rows) {
        // Skipped before any sum, so a cancelled row does not open a supplier entry either.
        if (r.state == cancelled || r.state == cancelSent) continue;
        t.packs += r.packs;
        switch (stockUnit(r.unit)) {  // the program's word or the station's, alike
        case StockUnit::Kilograms: t.kilograms += r.quantity; break;
        case StockUnit::Grams: t.kilograms += r.quantity / 1000; break;
        case StockUnit::Litres: t.litres += r.quantity; break;
        case StockUnit::Pieces: t.pieces += r.quantity; break;
        }
        t.amount += r.amount;
        auto sup = std::find_if(t.perSupplier.begin(), t.perSupplier.end(), [&](const SupplierPackaging& s) { return s.supplier == r.supplier; });
        if (sup == t.perSupplier.end()) {
            // The supplier's first row opens the entry with its own type and quantity; the
            // continue keeps that quantity from being added again below.
            t.perSupplier.push_back({r.supplier, {{r.packagingType, r.quantity}}});
            continue;
        }
        auto type = std::find_if(sup->types.begin(), sup->types.end(), [&](const auto& p) { return p.first == r.packagingType; });
        // A known type keeps adding up even when the list is full. A supplier's 21st distinct type
        // is only counted in overflowRows, though its row is already in the packs, unit and amount
        // totals.
        if (type != sup->types.end()) type->second += r.quantity;
        else if (static_cast<int>(sup->types.size()) < kPackagingPairs) sup->types.emplace_back(r.packagingType, r.quantity);
        else ++t.overflowRows;
    }
    return t;
}

}  // namespace supplierorders
