#pragma once
// Fixed-point money with four decimals in a 64-bit integer, like Currency on Windows.
// Every conversion from a double rounds to four decimals, halves away from zero, so that
// 3 x 2.30 is exactly 6.90 and sums of amounts never drift.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace platform {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (Currency(5) is 5.0000).
    constexpr Currency(int units) : raw_(std::int64_t(units) * Scale) {}  // NOLINT: implicit on purpose
    // A binary fraction never becomes money unnoticed: fromDouble says how it is rounded.
    Currency(double) = delete;
    Currency(float) = delete;
    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static Currency fromDouble(double v);      // rounded to 4 decimals; AppError 6 on overflow
    // Invariant form: optional sign, digits, optional "." and up to 4 decimals (more are rounded).
    // Blanks around are ignored. Throws AppError 13 (type mismatch) on anything else.
    static Currency fromText(const QString& text);
    // From a database value or any QVariant holding a Currency, number or invariant text.
    // A null or empty value gives 0.
    static Currency fromVariant(const QVariant& v);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // Invariant form with "." and without trailing zeros ("6.9", "-0.0001", "12").
    QString toText() const;
    // Invariant form with exactly the given decimals (0..4), rounded half away from zero.
    QString toText(int decimals) const;
    // Rounded to the given number of decimals (0..4), halves away from zero.
    Currency rounded(int decimals) const;

    Currency operator-() const { return fromRaw(-raw_); }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }

    // Products and quotients are rounded to 4 decimals, halves away from zero.
    friend Currency operator*(Currency a, std::int64_t n);
    friend Currency operator*(std::int64_t n, Currency a) { return a * n; }
    friend Currency operator*(Currency a, int n) { return a * std::int64_t(n); }
    friend Currency operator*(int n, Currency a) { return a * std::int64_t(n); }
    friend Currency operator*(Currency a, double f);
    friend Currency operator*(double f, Currency a) { return a * f; }
    friend Currency operator/(Currency a, std::int64_t n);  // AppError 11 on division by zero
    friend Currency operator/(Currency a, int n) { return a / std::int64_t(n); }
    friend Currency operator/(Currency a, double d);        // AppError 11 on division by zero

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

private:
    std::int64_t raw_ = 0;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::Currency)
