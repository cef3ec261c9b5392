#pragma once
// The unit price a document row shows beside its amount. A reader checks a row by multiplying: the
// quantity times the unit, less the row's discount (percent), must give the amount beside it to the
// cent. A row keeps its unit as it was entered or imported (a net unit cut to the cent beside a net
// amount taken out of the gross one, a gross unit cut from a till total); the unit shown is that
// unit when it multiplies, else the row's own exact unit at four decimals, more only where four
// cannot reach the amount (a quantity in the hundreds), at the one nearest the exact unit.
//
//   shownUnit(Currency::fromText("2.27"), RowUnit::of(Currency::fromText("2.50")).withoutVat(10), Currency::fromText("4.55"), 2, 0)  // "2,2727"
#include "platform/currency.h"

#include <QString>
#include <optional>

// An exact unit price, num / den raw units of the money type.
struct RowUnit {
    __int128 num = 0, den = 1;
    static RowUnit of(platform::Currency v) { return {v.raw(), 1}; }
    // amount / (quantity less discount percent): the unit a row's amount was made from.
    static RowUnit ofAmount(platform::Currency amount, double quantity, double discount);
    // This unit without VAT at the rate (percent).
    RowUnit withoutVat(double rate) const;
};

// True when quantity x unit less the discount rounds to amount at the cent, whichever way a reader
// rounds a half (the product is strictly within half a cent of the amount).
bool rowUnitMultiplies(platform::Currency unit, platform::Currency amount, double quantity, double discount);

// The text of the unit to show beside amount in place of held (station's decimal mark), the exact
// unit at four to six decimals as above; nothing when held multiplies, or when no unit can (no
// quantity, the whole row discounted away, an amount out of reach).
std::optional<QString> shownUnit(platform::Currency held, RowUnit exact, platform::Currency amount, double quantity, double discount);
