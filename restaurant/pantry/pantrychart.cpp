/*
 * Works out the chart's figures in two reads: the pantry's present stock gives the residual value,
 * the documents give entries, sales, returns and losses. The opening value is not stored anywhere
 * here but worked back from those sums, and the percentages follow from it. The split by loss
 * causal is summed in the same pass over the documents but kept apart from the general sums, so it
 * survives a failed stock read.
 */
#include "restaurant/pantry/pantrychart.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using platform::Currency;

namespace {

// The causal as the documents hold it, which is what the sums compare with, and the wording for
// the chart, which may differ.
struct CausalName {
    const char* stored;
    const char* shown;
};
// Needs one entry for each of the seven places in PantryChartFigures::causals. The order here also
// decides between equal sums, as the later sort is stable.
constexpr CausalName kLossCausals[] = {{"Avariato", "Avariato"},   {"Omaggio", "Omaggio"},
                                       {"Scaduto", "Scaduto"},     {"Rifiutato", "Rifiutato"},
                                       {"Prep.Eccessiva", "Preparato in Eccesso"},
                                       {"Incidente", "Incidente"}, {"Sfridi", "Sfridi"}};

const QString kSale = QStringLiteral("Vendita");
const QString kReturn = QStringLiteral("Restituzione M.");

// In the default rounding mode halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8
// is 37.5 and gives 38. The whole must not be 0; callers test that first.
double percentOf(double part, double whole) { return std::nearbyint(part * 100.0 / whole); }

}  // namespace

int halfEvenPercent(Currency part, Currency whole) {
    return whole.raw() == 0 ? 0 : int(percentOf(double(part.raw()), double(whole.raw())));
}

void sortCausalShares(std::array<PantryCausalShare, 7>& shares) {
    std::stable_sort(shares.begin(), shares.end(), [](const PantryCausalShare& a, const PantryCausalShare& b) { return a.sum > b.sum; });
}

PantryChartFigures pantryChartFigures() {
    PantryChartFigures f;
    for (size_t i = 0; i < f.causals.size(); ++i)
        f.causals[i] = {QString::fromUtf8(kLossCausals[i].stored), QString::fromUtf8(kLossCausals[i].shown), Currency(), 0};
    // A read that fails is logged and ends the general sums where they stand; the chart still
    // shows what was read, and the loss causals keep their names.
    const auto failed = [] { TracciaErrore(currentError(), QStringLiteral("GraphDispensa"), QStringLiteral("CaricaDati")); };
    // Turned off when the stock cannot be read: entries, sales, returns and dispersions then stay
    // 0, while the loop below still fills the loss causals.
    bool general = true;
    try {
        QSqlQuery stock = dbZorid.query(QStringLiteral("SELECT Costo, Giacenze FROM Dispensa"));
        while (stock.next()) f.residual += platform::currencyValue(stock.value(0)) * stock.value(1).toDouble();
    } catch (...) {
        failed();
        general = false;
    }
    try {
        QSqlQuery docs = dbZorid.query(QStringLiteral("SELECT Movimento, Causale, Costo FROM DocumentiDiDispensa"));
        while (docs.next()) {
            const QString movement = docs.value(0).toString();
            const QString causal = docs.value(1).toString();
            const Currency value = platform::currencyValue(docs.value(2));
            if (general && movement == QLatin1String("E"))
                f.entries += value;
            else if (general && movement == QLatin1String("U"))
                (causal == kSale ? f.sales : causal == kReturn ? f.returns : f.dispersions) += value;
            // Looks at the causal alone, whatever the movement letter, so these sums need not add
            // up to the dispersions. A "U" row with a causal outside the list counts as a
            // dispersion but in no share.
            for (PantryCausalShare& c : f.causals)
                if (causal == c.causal) c.sum += value;
        }
    } catch (...) {
        failed();
    }

    // What went out plus what is left, less what came in. Sales 60, dispersions 20, residual 30,
    // returns 10 and entries 100 give an opening of 20 and an availability of 120, hence 50, 17,
    // 25 and 8 %.
    f.opening = f.sales + f.dispersions + f.residual + f.returns - f.entries;
    f.availability = f.opening + f.entries;
    f.soldPercent = halfEvenPercent(f.sales, f.availability);
    f.dispersedPercent = halfEvenPercent(f.dispersions, f.availability);
    f.returnedPercent = halfEvenPercent(f.returns, f.availability);
    f.residualPercent = halfEvenPercent(f.residual, f.availability);

    sortCausalShares(f.causals);
    Currency total;
    for (const PantryCausalShare& c : f.causals) total += c.sum;
    // Each share is rounded by itself, so three equal sums show 33 % each and 99 together. A total
    // of 0 avoids the division; with nothing booked every share is then 0.
    for (PantryCausalShare& c : f.causals)
        c.percent = total.raw() == 0 ? int(std::nearbyint(c.sum.toDouble() * 100.0)) : int(percentOf(double(c.sum.raw()), double(total.raw())));
    return f;
}
