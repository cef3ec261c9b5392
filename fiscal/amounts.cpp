#include "fiscal/amounts.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "platform/apperror.h"

using platform::Currency;

namespace {

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}

}  // namespace

Currency readFiscalAmount(const QString& text) {
    const NumberMarks m = regionalMarks();
    QString t = text.trimmed();
    if (!t.contains(m.decimal) && t.count(m.grouping) == 1) {
        const int at = t.indexOf(m.grouping);
        const QString after = t.mid(at + 1);
        if (after.size() != 3 && allDigits(after)) t[at] = m.decimal;
    }
    if (!isRegionalNumber(t)) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
    QString plain = t;
    plain.remove(m.grouping).replace(m.decimal, QLatin1Char('.'));
    try {
        return Currency::fromText(plain);
    } catch (const AppError&) {
        return Currency::fromDouble(readRegionalNumber(t));  // exponent forms
    }
}

Currency fiscalAmountOrZero(const QString& text) {
    try {
        return readFiscalAmount(text);
    } catch (const AppError&) {
        return Currency();
    }
}


QString amountWithPoint(Currency value) { return cutToCents(value).toText(2); }


QString amountAsShown(Currency value) { return amountText(value, false); }

QString amountShownDigits(Currency value) {
    QString t = amountAsShown(value);
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QLatin1Char('\''));
    return t;
}

QString amountShownWithPoint(Currency value) {
    return value == Currency() ? QStringLiteral("0") : amountWithPoint(value);
}

QString amountShownPointed(Currency value) { return amountAsShown(value).replace(QLatin1Char(','), QLatin1Char('.')); }

QString amountShortest(Currency value) {
    return value.toText().replace(QLatin1Char('.'), regionalMarks().decimal);
}
