#pragma once
// A money value times a ratio of whole numbers, to the cent, worked exactly (no binary fraction on
// the way): a taxable base over a rate, a total shared over nights.
#include "platform/currency.h"

#include <cstdint>

// value x num / den to the cent: a half to the even cent (halfEven) or away from zero; 0 when den is 0.
inline platform::Currency centsOfRatio(platform::Currency value, std::int64_t num, std::int64_t den, bool halfEven) {
    using platform::Currency;
    if (den == 0) return Currency();
    const __int128 n = static_cast<__int128>(value.raw()) * num;
    const __int128 d = static_cast<__int128>(den) * (Currency::Scale / 100);
    __int128 cents = n / d;
    const __int128 rest = n % d;
    const __int128 twice = 2 * (rest < 0 ? -rest : rest);
    const __int128 size = d < 0 ? -d : d;
    const bool negative = (n < 0) != (d < 0);
    if (twice > size || (twice == size && (!halfEven || cents % 2 != 0))) cents += negative ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(cents) * (Currency::Scale / 100));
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
