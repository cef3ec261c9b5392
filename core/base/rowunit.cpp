#include "core/base/rowunit.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"

#include <cmath>

using platform::Currency;
using i128 = __int128;

namespace {

i128 tenTo(int k) {
    i128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

i128 absOf(i128 v) { return v < 0 ? -v : v; }

// a / b rounded down, b nonzero.
i128 floorDiv(i128 a, i128 b) {
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// a / b to the nearest whole, halves away from zero; b nonzero.
i128 nearest(i128 a, i128 b) {
    if (b < 0) a = -a, b = -b;
    return a < 0 ? -((-a + b / 2) / b) : (a + b / 2) / b;
}

// The row's quantity less its discount as whole ten-thousandths each: q (1 - s / 100) = Q K / 10^10.
struct Factor {
    i128 q, k;
    i128 product() const { return q * k; }
};
Factor factorOf(double quantity, double discount) { return {std::llround(quantity * 10000), std::llround((100 - discount) * 10000)}; }

// Unit u / 10^k at the factor f, within half a cent (50 raw) of target raw units.
bool within(i128 u, int k, const Factor& f, i128 target) {
    const i128 scale = tenTo(k + 6);
    return absOf(u * f.product() - target * scale) < 50 * scale;
}

i128 targetOf(Currency amount) { return amount.rounded(2).raw(); }

// u / 10^k as text with the station's decimal mark, trailing zeros dropped down to two decimals.
QString unitText(i128 u, int k) {
    const bool negative = u < 0;
    const i128 m = absOf(u), p = tenTo(k);
    QString digits = QString::number(static_cast<qint64>(m % p)).rightJustified(k, u'0');
    while (digits.size() > 2 && digits.endsWith(u'0')) digits.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(static_cast<qint64>(m / p)) + regionalMarks().decimal + digits;
}

}  // namespace

RowUnit RowUnit::ofAmount(Currency amount, double quantity, double discount) {
    const Factor f = factorOf(quantity, discount);
    if (f.product() == 0) return of(amount);
    return {static_cast<i128>(amount.raw()) * tenTo(10), f.product()};
}

RowUnit RowUnit::withoutVat(double rate) const { return {num * 10000, den * (10000 + std::llround(rate * 100))}; }

bool rowUnitMultiplies(Currency unit, Currency amount, double quantity, double discount) {
    return within(unit.raw(), 4, factorOf(quantity, discount), targetOf(amount));
}

std::optional<QString> shownUnit(Currency held, RowUnit exact, Currency amount, double quantity, double discount) {
    const Factor f = factorOf(quantity, discount);
    const i128 target = targetOf(amount);
    if (f.product() == 0 || exact.den == 0 || within(held.raw(), 4, f, target)) return std::nullopt;
    for (int k = 4; k <= 6; ++k) {
        // The exact unit at k decimals; where it misses, the nearest of the units that reach the
        // amount: u f / 10^(k+6) in (target - 50, target + 50).
        const i128 best = nearest(exact.num * tenTo(k), exact.den * 10000);
        if (within(best, k, f, target)) return k == 4 && best % 100 == 0 ? amountText(Currency::fromRaw(static_cast<std::int64_t>(best)), true) : unitText(best, k);
        const i128 scale = tenTo(k + 6), F = f.product();
        const i128 a = (target - 50) * scale, b = (target + 50) * scale;
        const i128 lo = F > 0 ? floorDiv(a, F) + 1 : floorDiv(b, F) + 1;   // the least u above the interval's bottom
        const i128 hi = F > 0 ? -floorDiv(-b, F) - 1 : -floorDiv(-a, F) - 1;  // the greatest below its top
        const i128 u = best < lo ? lo : hi;
        if (lo <= hi && within(u, k, f, target)) return unitText(u, k);
    }
    return std::nullopt;
}
