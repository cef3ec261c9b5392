#pragma once
// A money value times a ratio of whole numbers, to the cent, worked exactly (no binary fraction on
// the way): a taxable base over a rate, a total shared over nights.
#include "platform/currency.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

// n / d to the cent, n and d in the money type's units: a half to the even cent or away from zero.
template <class Int>
platform::Currency centsOfRatioIn(Int n, Int d, bool halfEven) {
    Int cents = n / d;
    const Int rest = n % d;
    const Int twice = 2 * (rest < 0 ? -rest : rest);
    const Int size = d < 0 ? -d : d;
    const bool negative = (n < 0) != (d < 0);
    if (twice > size || (twice == size && (!halfEven || cents % 2 != 0))) cents += negative ? -1 : 1;
    return platform::Currency::fromRaw(static_cast<std::int64_t>(cents) * (platform::Currency::Scale / 100));
}

// value x num / den to the cent: a half to the even cent (halfEven) or away from zero; 0 when den is 0.
// Worked in 64 bits where the product fits (every amount a till meets: a year's pass splits a
// million lines, and a 128-bit division is a call of a hundred instructions), else in 128.
inline platform::Currency centsOfRatio(platform::Currency value, std::int64_t num, std::int64_t den, bool halfEven) {
    using platform::Currency;
    if (den == 0) return Currency();
    constexpr std::int64_t kRoom = std::int64_t(1) << 61;  // 2 x rest stays in 64 bits below it
    std::int64_t n64 = 0, d64 = 0;
    if (!__builtin_mul_overflow(value.raw(), num, &n64) && !__builtin_mul_overflow(den, Currency::Scale / 100, &d64) && n64 > -kRoom &&
        n64 < kRoom && d64 > -kRoom && d64 < kRoom)
        return centsOfRatioIn<std::int64_t>(n64, d64, halfEven);
    return centsOfRatioIn<__int128>(static_cast<__int128>(value.raw()) * num, static_cast<__int128>(den) * (Currency::Scale / 100), halfEven);
}

// value x num / den at the money type's own precision (four decimals), a half away from zero: a unit
// price taken out of a gross one at its rate; 0 when den is 0.
inline platform::Currency unitsOfRatio(platform::Currency value, std::int64_t num, std::int64_t den) {
    using platform::Currency;
    if (den == 0) return Currency();
    const __int128 n = static_cast<__int128>(value.raw()) * num;
    __int128 units = n / den;
    const __int128 rest = n % den;
    const __int128 twice = 2 * (rest < 0 ? -rest : rest);
    const __int128 size = den < 0 ? -static_cast<__int128>(den) : den;
    if (twice >= size) units += (n < 0) != (den < 0) ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(units));
}

// An amount to the cent shared in proportion to some weights (a receipt's discount over what its
// lines of each VAT rate sum to): each share the whole cents of its part, the cents left over one
// each to the largest remainders (the first weight on a tie), so the shares add up exactly to the
// amount, with its sign. A weight that is not above 0 takes nothing; empty when none is.
inline std::vector<platform::Currency> spreadInProportion(platform::Currency amount, const std::vector<platform::Currency>& weights) {
    using platform::Currency;
    constexpr std::int64_t kCent = Currency::Scale / 100;
    __int128 total = 0;
    for (const Currency& w : weights)
        if (w > Currency()) total += w.raw();
    if (total == 0) return {};
    const std::int64_t cents = amount.rounded(2).raw() / kCent;
    const __int128 whole = cents < 0 ? -static_cast<__int128>(cents) : cents;
    std::vector<__int128> share(weights.size(), 0), rest(weights.size(), 0);
    __int128 given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= Currency()) continue;
        const __int128 n = whole * weights[i].raw();
        share[i] = n / total;
        rest[i] = n % total;
        given += share[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rest[a] > rest[b]; });
    for (size_t k = 0; given < whole && k < order.size(); ++k)
        if (weights[order[k]] > Currency()) ++share[order[k]], ++given;
    std::vector<Currency> out;
    out.reserve(weights.size());
    for (const __int128 s : share) out.push_back(Currency::fromRaw(static_cast<std::int64_t>(cents < 0 ? -s : s) * kCent));
    return out;
}
