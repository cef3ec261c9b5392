#include "core/base/rowunit.h"

#include "sitefixture.h"

#include <gtest/gtest.h>

using platform::Currency;

namespace {
Currency m(const char* text) { return Currency::fromText(text); }
}  // namespace

// The unit a row shows beside its amount: the held one when it multiplies, else the row's exact
// unit at four decimals, more only where four cannot reach the amount; nothing where no unit can.
TEST(RowUnitShown, MultipliesToTheAmountBesideIt) {
    SiteFixture site;
    const RowUnit aranciata = RowUnit::of(m("2.50")).withoutVat(10);  // 2,272727...
    struct Case {
        const char* what;
        Currency held;
        RowUnit exact;
        Currency amount;
        double quantity, discount;
        std::optional<QString> shown;
    } cases[] = {
        {"held unit multiplies", m("2.2727"), aranciata, m("54.54"), 24, 0, std::nullopt},
        {"cut net unit", m("2.27"), aranciata, m("4.55"), 2, 0, "2,2727"},
        {"four decimals miss: the nearest that reaches", m("2.27"), aranciata, m("54.55"), 24, 0, "2,2728"},
        {"a quantity in the hundreds", m("2.27"), aranciata, m("340.91"), 150, 0, "2,27273"},
        {"with a discount", m("12.40"), RowUnit::of(m("12.90")).withoutVat(4), m("22.33"), 2, 10, "12,4038"},
        {"a returned quantity", m("2.27"), aranciata, m("-4.55"), -2, 0, "2,2727"},
        {"a till total over its quantity", m("1.33"), RowUnit::ofAmount(m("4"), 3, 0), m("4"), 3, 0, "1,3333"},
        {"no quantity", m("2.27"), aranciata, m("4.55"), 0, 0, std::nullopt},
        {"the whole row discounted", m("2.27"), aranciata, m("0"), 2, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownUnit(c.held, c.exact, c.amount, c.quantity, c.discount), c.shown);
    }
}
