/*
 * Reads numbers and money typed by the operator, using the station's regional marks, and helps a
 * typed "." serve as the decimal mark. Empty or unreadable input gives no value rather than 0.
 */
#include "core/base/typedamounts.h"

#include "core/base/regionalforms.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

std::optional<double> typedNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> v = readNumberWith(text, regionalMarks());
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<platform::Currency> typedAmount(const QString& text) {
    const std::optional<double> v = typedNumber(text);
    if (!v) return std::nullopt;
    try {
        // Plain decimals are converted from their digits, not from the double, which cannot hold
        // most decimal fractions exactly. Grouping marks go before the decimal mark becomes ".",
        // or an Italian "1.234,50" would lose both points; it ends as "1234.50". "5," becomes
        // "5.0" and ",5" becomes "0.5". Forms the pattern does not take fall back to the double.
        const NumberMarks marks = regionalMarks();
        QString t = text.trimmed();
        t.remove(marks.grouping);
        t.replace(marks.decimal, QLatin1Char('.'));
        if (t.endsWith(QLatin1Char('.'))) t += QLatin1Char('0');
        if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
        static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]{1,18}(\\.[0-9]{1,18})?$"));
        if (plain.match(t).hasMatch()) return platform::Currency::fromText(t);
        return platform::Currency::fromDouble(*v);
    } catch (...) {
        return std::nullopt;  // beyond the money range
    }
}

QChar typedDecimalMark() { return regionalMarks().decimal; }

// True means the mark has been inserted and the caller should not let the box handle the key
// again.
bool typeDecimalMark(QLineEdit* box, const QKeyEvent* key) {
    if (key->text() != QLatin1String(".")) return false;
    box->insert(typedDecimalMark());
    return true;
}

QString typedInStationForm(const QString& typed) {
    const NumberMarks marks = regionalMarks();
    const QString t = typed.trimmed();
    // Two grouping marks, or a decimal mark beside one, leave no doubt about the form, so the text
    // is returned untouched.
    if (t.count(marks.grouping) != 1 || t.contains(marks.decimal)) return typed;
    const qsizetype at = t.indexOf(marks.grouping);
    QStringView whole = QStringView(t).left(at);
    if (whole.startsWith(u'-') || whole.startsWith(u'+')) whole = whole.mid(1);
    // Three digits after it group a thousand, unless nothing or a lone 0 stands before ("0,125").
    const bool groups = t.size() - at - 1 == 3 && !whole.isEmpty() && whole != u"0";
    // On an Italian station "12.5" becomes "12,5" and "-0.125" becomes "-0,125", while "1.234"
    // stays a thousand.
    return groups ? typed : QString(t).replace(marks.grouping, marks.decimal);
}
