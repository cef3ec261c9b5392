/*
 * Turns typed text into exact amounts and writes amounts and quantities back as text in several
 * layouts. Reading follows the station's regional marks, while most of the writers take the marks
 * of the site's setting, so the two can differ on one machine. The grouped layouts share one
 * helper and differ in whether they cut or round to cents and in how they write zero.
 */
#include "fiscal/amounts.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/siteregion.h"
#include "platform/apperror.h"

using platform::Currency;

namespace {

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    // Empty text is refused, so a lone grouping mark at the end, as in "12.", is not taken for a
    // decimal mark.
    return !s.isEmpty();
}

NumberMarks deviceMarks() { return regionalMarks(siteItalian()); }

}  // namespace

Currency readFiscalAmount(const QString& text) {
    const NumberMarks m = regionalMarks();
    QString t = text.trimmed();
    if (!t.contains(m.decimal) && t.count(m.grouping) == 1) {
        const int at = t.indexOf(m.grouping);
        const QString after = t.mid(at + 1);
        // With a decimal comma, "12.5" becomes "12,5", while "1.234" has three digits after the
        // mark and stays a thousand.
        if (after.size() != 3 && allDigits(after)) t[at] = m.decimal;
    }
    if (!isRegionalNumber(t)) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
    QString plain = t;
    // Grouping marks go first; otherwise the new decimal point could be removed with them.
    plain.remove(m.grouping).replace(m.decimal, QLatin1Char('.'));
    try {
        // The text is parsed directly to avoid passing through binary floating point.
        return Currency::fromText(plain);
    } catch (const AppError&) {
        return Currency::fromDouble(readRegionalNumber(t));  // exponent forms
    }
}

// A missing amount raises error 13 and is never read as zero.
Currency givenAmount(const std::optional<Currency>& value) {
    if (!value) throw AppError(13, QStringLiteral("Type mismatch"));
    return *value;
}

Quantity givenQuantity(const std::optional<Quantity>& value) {
    if (!value) throw AppError(13, QStringLiteral("Type mismatch"));
    return *value;
}

double quantityValue(const Quantity& value) { return value.toDouble(); }

QString deviceQuantity(const Quantity& value) { return value.decimalText(deviceMarks().decimal); }

QString deviceQuantity(const std::optional<Quantity>& value) { return value ? deviceQuantity(*value) : QString(); }

QString deviceNumber(double value) {
    QString t = regionalNumberText(value);
    const QChar shown = regionalMarks().decimal;
    const QChar device = deviceMarks().decimal;
    if (shown != device) t.replace(shown, device);
    return t;
}

QString amountWithPoint(Currency value) { return cutToCents(value).toText(2); }

QString amountWithDecimalsOf(Currency value, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return amountWithPoint(value);
    // The decimal mark as readFiscalAmount takes it: the station's, or a single grouping mark
    // that is not followed by exactly three digits.
    const NumberMarks m = regionalMarks();
    qsizetype mark = t.lastIndexOf(m.decimal);
    // For "12.5" the count is 4 - 2 - 1 = 1, so one decimal is kept; "12.345" keeps none.
    if (mark < 0 && t.count(m.grouping) == 1 && t.size() - t.indexOf(m.grouping) - 1 != 3) mark = t.indexOf(m.grouping);
    int decimals = 0;
    if (mark >= 0)
        for (qsizetype i = mark + 1; i < t.size() && t[i].isDigit(); ++i) ++decimals;
    return value.toText(decimals);
}

namespace {
// Two decimals of a value already to the cent, grouped by thousands, the site's marks.
QString grouped(Currency cents, bool negative) {
    const NumberMarks m = deviceMarks();
    // The sign is taken off so that it is not counted as a digit when grouping.
    QString digits = (cents < Currency() ? -cents : cents).toText(2);
    QString whole = digits.left(digits.size() - 3);
    // Works from the right: "1234567" gets marks at 4 and then 1; "123" gets none.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, m.grouping);
    return (negative ? QStringLiteral("-") : QString()) + whole + m.decimal + digits.right(2);
}
}  // namespace

// Only an exact zero gives "0"; 0.004 still shows two decimals.
QString amountAsShown(Currency value) {
    if (value == Currency()) return QStringLiteral("0");
    return grouped(cutToCents(value), value < Currency());
}

// The sign is read after rounding, so -0.004 shows no minus.
QString centsAsShown(Currency value) {
    const Currency cents = value.rounded(2);
    return grouped(cents, cents < Currency());
}

QString roundedAmountAsShown(Currency value) { return amountAsShown(value.rounded(2)); }

// The minus sign stays: -1234.50 gives "-123450".
QString amountShownDigits(Currency value) {
    QString t = amountAsShown(value);
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QLatin1Char('\''));
    return t;
}

QString amountShownWithPoint(Currency value) {
    return value == Currency() ? QStringLiteral("0") : amountWithPoint(value);
}

QString amountShownPointed(Currency value) { return amountAsShown(value).replace(QLatin1Char(','), QLatin1Char('.')); }

// Adds no grouping and does not cut to cents.
QString amountShortest(Currency value) {
    return value.toText().replace(QLatin1Char('.'), deviceMarks().decimal);
}
