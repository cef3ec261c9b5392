#include "platform/currency.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <random>

using platform::Currency;

namespace {

// The amount of a double through its shortest decimal, as the general road reads it.
Currency throughShortestDecimal(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return Currency::fromText(QString::fromLatin1(buf, res.ptr - buf));
}

}  // namespace

// Amounts stored as doubles (prices, costs, sums of them) give the amount of their shortest decimal
// whichever road fromDouble takes: four decimals and fewer, halves of the last place, sums that
// missed their decimal, large and tiny values, both signs.
TEST(CurrencyFromDouble, SameAsTheShortestDecimal) {
    std::mt19937_64 random(20261219);
    std::vector<double> values{0.0, -0.0, 1e-5, 0.00005, 0.00015, 0.1 + 0.2, 2.3 * 3, 999999999.9999, 1e9 - 0.00005,
                               1e9, 1e9 + 0.5, 123456789012.25, -0.0001, 1e-300};
    for (int i = 0; i < 200000; ++i) {
        const double cents = double(std::int64_t(random() % 2000000000000ULL)) - 1e12;
        const int decimals = int(random() % 6);
        double v = cents / std::pow(10.0, decimals);
        if (i % 3 == 0) v = std::nextafter(v, i % 2 ? 1e300 : -1e300);
        if (i % 7 == 0) v = v / 3;
        values.push_back(v);
    }
    for (double v : values) ASSERT_EQ(Currency::fromDouble(v).raw(), throughShortestDecimal(v).raw()) << v;
}

// A sum, a difference or a multiple past the money type's range is an overflow and leaves the
// amount as it was; up to the range's ends it is worked exactly.
TEST(CurrencyArithmetic, PastTheRangeIsAnOverflowAndKeepsTheAmount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max(), kMin = std::numeric_limits<std::int64_t>::min();
    Currency a = Currency::fromRaw(kMax - 5);
    a += Currency::fromRaw(5);
    EXPECT_EQ(a.raw(), kMax);
    EXPECT_ANY_THROW(a += Currency::fromRaw(1));
    EXPECT_EQ(a.raw(), kMax);
    Currency b = Currency::fromRaw(kMin + 5);
    b -= Currency::fromRaw(5);
    EXPECT_EQ(b.raw(), kMin);
    EXPECT_ANY_THROW(b -= Currency::fromRaw(1));
    EXPECT_EQ(b.raw(), kMin);
    EXPECT_ANY_THROW(b += Currency::fromRaw(-1));
    EXPECT_EQ((Currency::fromRaw(-123456) * std::int64_t(-3)).raw(), 370368);
    EXPECT_EQ((Currency::fromRaw(kMax / 3) * std::int64_t(3)).raw(), kMax / 3 * 3);
    EXPECT_ANY_THROW(Currency::fromRaw(kMax / 3 + 1) * std::int64_t(3));
    EXPECT_ANY_THROW(Currency::fromRaw(kMin) * std::int64_t(-1));
    EXPECT_EQ((Currency::fromRaw(kMin) * std::int64_t(1)).raw(), kMin);
}
