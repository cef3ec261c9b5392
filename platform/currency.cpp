#include "platform/currency.h"

#include "platform/apperror.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using i128 = __int128;

constexpr i128 kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr i128 kMinRaw = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void overflow() { throw AppError(6, QStringLiteral("Overflow")); }
[[noreturn]] void mismatch(const QString& text) {
    throw AppError(13, QStringLiteral("Type mismatch: '%1' is not an amount").arg(text));
}
[[noreturn]] void divisionByZero() { throw AppError(11, QStringLiteral("Division by zero")); }

std::int64_t checked(i128 v) {
    if (v > kMaxRaw || v < kMinRaw) overflow();
    return static_cast<std::int64_t>(v);
}

i128 pow10(int n) {
    i128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// num / den rounded to the nearest integer, halves away from zero. den != 0.
i128 divRound(i128 num, i128 den) {
    if (den < 0) num = -num, den = -den;
    i128 q = num / den;
    const i128 r = num % den;
    const i128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= den) q += (num < 0 ? -1 : 1);
    return q;
}

// An exact decimal: mantissa x 10^exponent.
struct Decimal {
    i128 mantissa = 0;
    int exponent = 0;
};

// Parses [sign] digits [. digits] [e [sign] digits]; false when the text is not such a number.
bool parseDecimal(std::string_view s, Decimal& out) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    i128 m = 0;
    int exp = 0, digits = 0, significant = 0;
    bool dot = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !dot) { dot = true; continue; }
        if (c < '0' || c > '9') break;
        ++digits;
        if (m == 0 && c == '0') {  // leading zeros carry no precision
            if (dot) --exp;
            continue;
        }
        if (significant < 36) {
            m = m * 10 + (c - '0');
            ++significant;
            if (dot) --exp;
        } else if (!dot) {
            ++exp;  // digits beyond what we keep: scale only
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
        int e = 0, ed = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++ed) e = std::min(e * 10 + (s[i] - '0'), 100000);
        if (ed == 0) return false;
        exp += eneg ? -e : e;
    }
    if (i != s.size()) return false;
    out.mantissa = negative ? -m : m;
    out.exponent = exp;
    return true;
}

// The decimal scaled to ten-thousandths, rounded half away from zero.
std::int64_t toRaw(const Decimal& d) {
    if (d.mantissa == 0) return 0;
    const int shift = d.exponent + 4;  // raw = mantissa x 10^shift
    if (shift >= 0) {
        if (shift > 19) overflow();
        const i128 p = pow10(shift);
        const i128 m = d.mantissa < 0 ? -d.mantissa : d.mantissa;
        if (m > kMaxRaw * 2 / p + 1) overflow();
        return checked(d.mantissa * p);
    }
    if (shift < -38) return 0;
    return checked(divRound(d.mantissa, pow10(-shift)));
}

// The shortest decimal that reads back as the same double: what the user typed or meant.
Decimal decimalOf(double v) {
    if (!std::isfinite(v)) overflow();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    Decimal d;
    parseDecimal(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), d);
    return d;
}

}  // namespace

Currency Currency::fromDouble(double v) {
    // Below a billion two amounts of four decimals are never as near as one step of a double: a
    // double that is the nearest one to such an amount has it as its shortest decimal, so the
    // amount is read off without writing the decimal out.
    if (std::fabs(v) < 1e9) {
        const double scaled = std::nearbyint(v * Scale);
        if (scaled / Scale == v) return fromRaw(static_cast<std::int64_t>(scaled));
    }
    return fromRaw(toRaw(decimalOf(v)));
}

Currency Currency::fromText(const QString& text) {
    const QByteArray s = text.trimmed().toLatin1();
    Decimal d;
    if (!parseDecimal(std::string_view(s.constData(), static_cast<size_t>(s.size())), d)) mismatch(text);
    return fromRaw(toRaw(d));
}

Currency Currency::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return fromRaw(checked(i128(v.toLongLong()) * Scale));
    case QMetaType::QString: {
        const QString s = v.toString();
        return s.trimmed().isEmpty() ? Currency() : fromText(s);
    }
    default:
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) mismatch(v.toString());
        return fromDouble(d);
    }
}

QString Currency::toText() const {
    QString s = toText(4);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

QString Currency::toText(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const i128 scaled = divRound(raw_, pow10(4 - decimals));
    const bool negative = scaled < 0;
    i128 a = negative ? -scaled : scaled;
    const i128 unit = pow10(decimals);
    const auto whole = static_cast<quint64>(a / unit);
    const auto frac = static_cast<quint64>(a % unit);
    QString s = (negative ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (decimals > 0) s += '.' + QString::number(frac).rightJustified(decimals, '0');
    return s;
}

Currency Currency::rounded(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const i128 p = pow10(4 - decimals);
    return fromRaw(checked(divRound(raw_, p) * p));
}

// The sums and multiples by a count checked in 64 bits (a year's takings add millions of lines).
Currency& Currency::operator+=(Currency o) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &sum)) overflow();
    raw_ = sum;
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(raw_, o.raw_, &difference)) overflow();
    raw_ = difference;
    return *this;
}

Currency operator*(Currency a, std::int64_t n) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a.raw_, n, &product)) overflow();
    return Currency::fromRaw(product);
}

Currency operator*(Currency a, double f) {
    const Decimal d = decimalOf(f);
    if (d.mantissa == 0 || a.raw_ == 0) return {};
    if (d.exponent >= 0) {
        if (d.exponent > 19) overflow();
        const i128 m = d.mantissa * pow10(d.exponent);
        const i128 limit = kMaxRaw / (a.raw_ < 0 ? -i128(a.raw_) : i128(a.raw_)) + 1;
        if ((m < 0 ? -m : m) > limit) overflow();
        return Currency::fromRaw(checked(i128(a.raw_) * m));
    }
    if (d.exponent < -38) return {};
    // Mantissas of doubles have at most 17 digits and raw values at most 19: fits in 128 bits.
    return Currency::fromRaw(checked(divRound(i128(a.raw_) * d.mantissa, pow10(-d.exponent))));
}

Currency operator/(Currency a, std::int64_t n) {
    if (n == 0) divisionByZero();
    return Currency::fromRaw(checked(divRound(a.raw_, n)));
}

Currency operator/(Currency a, double f) {
    const Decimal d = decimalOf(f);
    if (d.mantissa == 0) divisionByZero();
    // a / (m x 10^e) = a x 10^-e / m
    if (d.exponent <= 0) {
        if (-d.exponent > 18) return Currency::fromRaw(checked(i128(std::llround(double(a.raw_) / f))));
        return Currency::fromRaw(checked(divRound(i128(a.raw_) * pow10(-d.exponent), d.mantissa)));
    }
    if (d.exponent > 38) return {};
    return Currency::fromRaw(checked(divRound(a.raw_, d.mantissa * pow10(d.exponent))));
}

}  // namespace platform
