#include "platform/currency.h"

#include <QString>
#include <charconv>
#include <cmath>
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
