#include "core/base/regionalforms.h"

#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

AppError typeMismatch(const QString& what) { return AppError(kTypeMismatch, "Type mismatch: " + what); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Brings a regional number text to C form ("-1234.5e3"); false when the text is no number.
bool toCForm(const QString& text, const NumberMarks& marks, QByteArray* out) {
    const QString t = text.trimmed();
    const int n = t.size();
    int i = 0;
    QByteArray c;
    if (i < n && (t[i] == '+' || t[i] == '-')) c += t[i++].toLatin1();
    bool intDigits = false, fracDigits = false;
    for (; i < n; ++i) {
        if (isDigit(t[i])) {
            c += t[i].toLatin1();
            intDigits = true;
        } else if (t[i] == marks.grouping && intDigits) {
            continue;
        } else {
            break;
        }
    }
    if (i < n && t[i] == marks.decimal) {
        c += '.';
        for (++i; i < n && isDigit(t[i]); ++i) {
            c += t[i].toLatin1();
            fracDigits = true;
        }
    }
    if (!intDigits && !fracDigits) return false;
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        c += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) c += t[i++].toLatin1();
        bool expDigits = false;
        for (; i < n && isDigit(t[i]); ++i) {
            c += t[i].toLatin1();
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != n) return false;
    if (out) *out = c;
    return true;
}

// Decimal text of a value with at most `digits` significant digits; plain between 1E-04 and
// below 10^plainLimit, exponent form outside.
QString numberText(double value, int digits, int plainLimit, QChar mark) {
    if (!std::isfinite(value)) return value > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    const QString s = QString::fromLatin1(buf);
    const bool negative = s.startsWith('-');
    const int ePos = s.indexOf('e');
    QString mantissa = s.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    mantissa.remove('.');
    const int exponent = s.mid(ePos + 1).toInt();
    while (mantissa.size() > 1 && mantissa.endsWith('0')) mantissa.chop(1);

    QString out;
    if (exponent >= -4 && exponent < plainLimit) {
        if (exponent >= 0) {
            QString whole = mantissa.left(exponent + 1);
            while (whole.size() < exponent + 1) whole += '0';
            const QString frac = mantissa.mid(exponent + 1);
            out = frac.isEmpty() ? whole : whole + mark + frac;
        } else {
            out = QStringLiteral("0") + mark + QString(-exponent - 1, '0') + mantissa;
        }
    } else {
        out = mantissa.left(1);
        if (mantissa.size() > 1) out += mark + mantissa.mid(1);
        out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return negative ? "-" + out : out;
}

int yearOf(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

}  // namespace

NumberMarks regionalMarks(bool italian) {
    if (italian) return {QLatin1Char(','), QLatin1Char('.')};
    return {QLatin1Char('.'), QLatin1Char(',')};
}

NumberMarks regionalMarks() { return regionalMarks(station().italian()); }

QLocale regionalLocale() {
    return station().italian() ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

bool isRegionalNumber(const QString& text) { return toCForm(text, regionalMarks(), nullptr); }

std::optional<double> readNumberWith(const QString& text, const NumberMarks& marks) {
    QByteArray c;
    if (!toCForm(text, marks, &c)) return std::nullopt;
    return std::strtod(c.constData(), nullptr);
}

double readRegionalNumber(const QString& text) {
    const std::optional<double> v = readNumberWith(text, regionalMarks());
    if (!v) throw typeMismatch(text);
    if (!std::isfinite(*v)) throw AppError(kOverflow, "Overflow");
    return *v;
}

std::optional<double> radixNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 3 || t[0] != '&') return std::nullopt;
    const QChar r = t[1].toUpper();
    const int base = r == 'H' ? 16 : (r == 'O' ? 8 : 0);
    if (base == 0) return std::nullopt;
    const QString digits = t.mid(2);
    bool ok = false;
    const quint64 v = digits.toULongLong(&ok, base);
    if (!ok) return std::nullopt;
    const bool short16 = base == 16 ? digits.size() <= 4 : v <= 0xFFFFu;
    if (short16) return double(qint16(quint16(v)));
    if (v <= 0xFFFFFFFFu) return double(qint32(quint32(v)));
    return std::nullopt;
}

QString storedNumberText(double value) { return numberText(value, 15, 15, QLatin1Char('.')); }

QString storedFromRegional(const QString& text) {
    const std::optional<double> n = readNumberWith(text.trimmed(), regionalMarks());
    return n && std::isfinite(*n) ? storedNumberText(*n) : text.trimmed();
}

std::optional<double> readStoredNumber(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.')), comma = t.lastIndexOf(QLatin1Char(','));
    NumberMarks marks{QLatin1Char('.'), QLatin1Char(',')};
    if (comma >= 0 && dot < comma) {
        static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+$"));
        if (dot >= 0 || !grouped.match(t).hasMatch()) marks = {QLatin1Char(','), QLatin1Char('.')};
    }
    const std::optional<double> n = readNumberWith(t, marks);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

QString regionalNumberText(double value) { return numberText(value, 15, 15, regionalMarks().decimal); }

QString regionalSingleText(float value) { return numberText(value, 7, 7, regionalMarks().decimal); }

QString regionalFixedText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::nearbyint(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0"
    const NumberMarks marks = regionalMarks();
    const QString plain = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString out;
    for (qsizetype k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0) out += marks.grouping;
        out += whole.at(k);
    }
    if (point >= 0) out += marks.decimal + plain.mid(point + 1);
    return rounded < 0 ? QLatin1Char('-') + out : out;
}

double leadingNumber(const QString& text) {
    QString t = text;
    t.remove(' ').remove('\t').remove('\n').remove('\r');
    const int n = t.size();
    if (n > 2 && t[0] == '&') {
        const QChar r = t[1].toUpper();
        const int base = r == 'H' ? 16 : (r == 'O' ? 8 : 0);
        if (base == 0) return 0;
        const QString digits = QStringLiteral("0123456789ABCDEF").left(base);
        int end = 2;
        while (end < n && digits.contains(t[end].toUpper())) ++end;
        return radixNumber(t.left(end)).value_or(0);
    }
    int i = 0;
    QByteArray c;
    if (i < n && (t[i] == '+' || t[i] == '-')) c += t[i++].toLatin1();
    bool digits = false;
    for (; i < n && isDigit(t[i]); ++i, digits = true) c += t[i].toLatin1();
    if (i < n && t[i] == '.') {
        c += '.';
        for (++i; i < n && isDigit(t[i]); ++i, digits = true) c += t[i].toLatin1();
    }
    if (!digits) return 0;
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        int j = i + 1;
        QByteArray e = "e";
        if (j < n && (t[j] == '+' || t[j] == '-')) e += t[j++].toLatin1();
        if (j < n && isDigit(t[j])) {
            for (; j < n && isDigit(t[j]); ++j) e += t[j].toLatin1();
            c += e;
        }
    }
    const double v = std::strtod(c.constData(), nullptr);
    return std::isfinite(v) ? v : 0;
}

double fifteenDigits(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.15g", value);
    return std::strtod(digits, nullptr);
}

double roundToCents(double value) {
    if (!std::isfinite(value)) return value;
    // The 15-digit text drops the binary noise of the product (2.675 * 100 = 267.49999999999997).
    const double cents = fifteenDigits(value * 100);
    return std::round(cents) / 100;
}

double halfEvenCents(double value) { return std::nearbyint(value * 100) / 100; }

double typedHalfEvenCents(double value) {
    const double cents = fifteenDigits(value * 100);
    return std::nearbyint(cents) / 100;
}

QString regionalShortDate(const QDate& date) {
    if (!date.isValid()) return {};
    if (const int y = date.year(); y >= 1000 && y <= 9999) {  // written by hand: lists write one per row
        const int d = date.day(), m = date.month();
        const char16_t t[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'/', char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'/',
                                char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
        return QString(reinterpret_cast<const QChar*>(t), 10);
    }
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

QDate readRegionalDate(const QString& text) {
    QString t = text.trimmed();
    const int blank = t.indexOf(' ');
    if (blank > 0) t = t.left(blank);
    const int tee = t.indexOf('T');
    if (tee > 0) t = t.left(tee);
    QChar sep;
    for (QChar s : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')})
        if (t.count(s) == 2) { sep = s; break; }
    if (sep.isNull()) throw typeMismatch(text);
    const QStringList p = t.split(sep);
    if (p.size() != 3 || !allDigits(p[0]) || !allDigits(p[1]) || !allDigits(p[2])) throw typeMismatch(text);
    QDate d;
    if (p[0].size() == 4 && p[2].size() <= 2)  // ISO year first
        d = QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
    else if (p[0].size() <= 2 && p[1].size() <= 2 && p[2].size() <= 4)
        d = QDate(yearOf(p[2]), p[1].toInt(), p[0].toInt());
    if (!d.isValid()) throw typeMismatch(text);
    return d;
}

QTime readTimeOfDay(const QString& text) {
    QString t = text.trimmed().toUpper();
    const bool pm = t.contains(QLatin1String("PM"));
    const bool am = t.contains(QLatin1String("AM"));
    t.remove(QLatin1String("PM")).remove(QLatin1String("AM"));
    const QStringList tokens = t.split(' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        if (token.contains('/') || (token.contains('-') && token.count('-') == 2)) continue;  // a date
        const QChar sep = token.contains(':') ? QLatin1Char(':') : QLatin1Char('.');
        const QStringList p = token.split(sep);
        if (p.size() < 2 || p.size() > 3) break;
        for (const QString& part : p)
            if (!allDigits(part) || part.size() > 2) throw typeMismatch(text);
        int h = p[0].toInt();
        const int m = p[1].toInt(), s = p.size() == 3 ? p[2].toInt() : 0;
        if (am || pm) {
            if (h < 1 || h > 12) throw typeMismatch(text);
            if (pm && h != 12) h += 12;
            if (am && h == 12) h = 0;
        }
        const QTime time(h, m, s);
        if (!time.isValid()) throw typeMismatch(text);
        return time;
    }
    throw typeMismatch(text);
}
