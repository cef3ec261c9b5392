#include "reports/solddishes/solddishes.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"

#include <algorithm>

namespace {

constexpr int kQuantity = 2;
constexpr int kAmount = 5;

double numberOf(const QString& text) { return isRegionalNumber(text) ? readRegionalNumber(text) : 0; }

}  // namespace

QString SoldDishTotals::quantityText() const {
    return Traduci(QStringLiteral("Totale Quantità")) + QStringLiteral(": ") + regionalNumberText(quantity);
}

QString SoldDishTotals::amountText() const {
    return Traduci(QStringLiteral("Totale Incasso")) + QStringLiteral(": ") + FormattaEuro(amountRegionalText(amount), false);
}

void orderByAmount(HistoryRows& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return numberOf(a.value(kAmount)) > numberOf(b.value(kAmount)); });
}

HistoryRows soldDishRows(const QDate& from, const QDate& to, bool takeAwayOnly, const QString& category) {
    HistoryRows rows = orderHistoryRows(0, from, to, false, takeAwayOnly);
    const QString chosen = category.trimmed();
    if (!chosen.isEmpty()) {
        for (QStringList& r : rows) {
            const QVariant found = dbZorid.scalar(QStringLiteral("SELECT TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ? AND TipoPiatto = ?"),
                                                  {r.value(1), chosen});
            if (!found.isValid()) r[1] = QStringLiteral("**");
        }
        CompattaVettore(rows);
    }
    orderByAmount(rows);
    return rows;
}

SoldDishTotals soldDishTotals(HistoryRows& rows) {
    SoldDishTotals t;
    for (QStringList& r : rows) {
        while (r.size() <= kAmount) r << QString();
        if (!isRegionalNumber(r[kQuantity])) r[kQuantity] = QStringLiteral("0");
        if (!isRegionalNumber(r[kAmount])) r[kAmount] = QStringLiteral("0");
        t.quantity += readRegionalNumber(r[kQuantity]);
        t.amount += amountFromText(r[kAmount]);
    }
    t.amount = centsHalfEven(t.amount);
    return t;
}
