#include "core/base/moneyratio.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using platform::Currency;

namespace {

// value x num / den to the cent, worked out on exact fractions of 128 bits: the rounding asked for.
std::int64_t expectedCents(std::int64_t raw, std::int64_t num, std::int64_t den, bool halfEven) {
    const __int128 n = __int128(raw) * num * 100, d = __int128(den) * Currency::Scale;
    const bool negative = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
    __int128 cents = an / ad;
    const __int128 twice = 2 * (an % ad);
    if (twice > ad || (twice == ad && (!halfEven || cents % 2 != 0))) ++cents;
    return std::int64_t(negative ? -cents : cents);
}

}  // namespace

// Every amount from -3.00 to 3.00 in the money type's own steps, split at VAT rates and halved, both
// roundings; then amounts too large for a product of 64 bits, which take the wider road.
TEST(MoneyRatio, CentsOfARatioRoundAsExactFractionsDo) {
    const struct {
        std::int64_t num, den;
    } ratios[] = {{10000, 12200}, {10000, 11000}, {10000, 10400}, {10000, 10000}, {1, 2}, {-3, 7}, {5, -4}};
    for (const auto& r : ratios)
        for (std::int64_t raw = -30000; raw <= 30000; ++raw)
            for (bool halfEven : {true, false})
                ASSERT_EQ(centsOfRatio(Currency::fromRaw(raw), r.num, r.den, halfEven).raw(), expectedCents(raw, r.num, r.den, halfEven) * 100)
                    << raw << " x " << r.num << " / " << r.den << (halfEven ? " half-even" : " half-up");
    for (const std::int64_t raw : {std::int64_t(1) << 50, (std::int64_t(1) << 57) + 5000, -((std::int64_t(1) << 58) + 15000)})
        for (bool halfEven : {true, false})
            EXPECT_EQ(centsOfRatio(Currency::fromRaw(raw), 10000, 12200, halfEven).raw(), expectedCents(raw, 10000, 12200, halfEven) * 100) << raw;
    EXPECT_EQ(centsOfRatio(Currency::fromRaw(12345), 10000, 0, true).raw(), 0);
    // A half cent goes to the even cent or away from zero.
    EXPECT_EQ(centsOfRatio(Currency::fromRaw(250), 1, 1, true).raw(), 200);
    EXPECT_EQ(centsOfRatio(Currency::fromRaw(250), 1, 1, false).raw(), 300);
    EXPECT_EQ(centsOfRatio(Currency::fromRaw(-350), 1, 1, true).raw(), -400);
    EXPECT_EQ(centsOfRatio(Currency::fromRaw(-250), 1, 1, false).raw(), -300);
}

// An amount shared by weights: whole cents, the leftover cents to the largest remainders (the first
// on a tie), the shares adding up to the amount with its sign; a weight not above 0 takes nothing.
TEST(MoneyRatio, SharesInProportionAddUpToTheAmount) {
    const auto c = [](const char* t) { return Currency::fromText(t); };
    const struct {
        const char* amount;
        std::vector<const char*> weights, shares;
    } cases[] = {
        {"-2.00", {"4.00", "8.90", "11.30"}, {"-0.33", "-0.74", "-0.93"}},  // 22 %, 4 %, 10 %
        {"1.00", {"4.00", "8.90"}, {"0.31", "0.69"}},
        {"0.01", {"1.00", "1.00", "1.00"}, {"0.01", "0", "0"}},             // a tie: the first
        {"0.02", {"1.00", "1.00", "1.00"}, {"0.01", "0.01", "0"}},
        {"1.00", {"3.00", "-1.00", "0", "1.00"}, {"0.75", "0", "0", "0.25"}},
        {"0.005", {"1.00"}, {"0.01"}},                                       // to the cent first
        {"5.00", {"0", "-2.00"}, {}},
    };
    for (const auto& k : cases) {
        std::vector<Currency> weights, expected;
        for (const char* w : k.weights) weights.push_back(c(w));
        for (const char* s : k.shares) expected.push_back(c(s));
        const std::vector<Currency> shares = spreadInProportion(c(k.amount), weights);
        EXPECT_EQ(shares, expected) << k.amount;
        if (!shares.empty()) EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), Currency()), c(k.amount).rounded(2)) << k.amount;
    }
}
