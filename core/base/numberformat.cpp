#include "core/base/numberformat.h"
#include "core/base/moneyratio.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/typedamounts.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <unordered_map>

bool apostropheSwitch = false;

namespace {

// Steps shared by both forms: cut to two decimals at the first decimal mark (or, failing that,
// at the first other mark, which then becomes the decimal mark), pad to two decimals, then
// write thousands marks. removeMarks drops the marks left before the thousands are placed.
QString cutToCents(QString t, QChar decimal, QChar other) {
    t = t.trimmed();
    int p = t.indexOf(decimal) + 1;
    int d = 0;
    if (p > 0) {
        t = t.left(p + 2);
        d = t.size() - p;
        if (p == 1) t.prepend('0');
    } else {
        p = t.indexOf(other) + 1;
        if (p > 0) {
            t.replace(other, decimal);
            t = t.left(p + 2);
            d = t.size() - p;
            if (p == 1) t.prepend('0');
        }
    }
    if (d == 1) t += '0';
    if (d == 0) t += p == 0 ? QString(decimal) + "00" : QStringLiteral("00");
    return t;
}

QString placeThousands(QString t, QChar mark) {
    if (leadingNumber(t) > 0 && t.size() > 6) t.insert(t.size() - 6, mark);
    if (leadingNumber(t) > 0 && t.size() > 10) t.insert(t.size() - 10, mark);
    if (leadingNumber(t) < 0 && t.size() > 7) t.insert(t.size() - 6, mark);
    return t;
}

// A text in exponent form ("1,5E-05") written out as plain decimals by moving the mark.
QString plainDecimal(const QString& text, QChar decimal) {
    QString t = text.trimmed();
    int e = -1;
    for (int i = 0; i < t.size(); ++i)
        if (QStringLiteral("eEdD").contains(t[i])) { e = i; break; }
    if (e < 0) return text;
    const int exponent = t.mid(e + 1).toInt();
    QString mantissa = t.left(e);
    QString sign;
    if (mantissa.startsWith('-') || mantissa.startsWith('+')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove(0, 1);
    }
    const NumberMarks marks = regionalMarks();
    mantissa.remove(marks.grouping);
    int point = mantissa.indexOf(marks.decimal);
    if (point < 0) point = mantissa.size();
    else mantissa.remove(point, 1);
    point += exponent;
    if (point <= 0) {
        mantissa.prepend(QString(-point + 1, '0'));
        point = 1;
    }
    while (mantissa.size() < point) mantissa += '0';
    QString out = mantissa.left(point);
    if (point < mantissa.size()) out += decimal + mantissa.mid(point);
    return sign + out;
}

}  // namespace

QString FormattaEuro(QString text, bool flag) {
    try {
        if (!isRegionalNumber(text)) return QStringLiteral("0");
        try {
            if (readRegionalNumber(text) == 0) return QStringLiteral("0");
        } catch (...) {
            TracciaErrore(currentError(), "Funzioni", "FormattaEuro ");
        }
        text = plainDecimal(text, regionalMarks().decimal);
        if (!station().italian()) return Formattasch(text, flag);
        QString t = cutToCents(text, ',', '.');
        t.remove('.');
        return placeThousands(t, '.');
    } catch (...) {
        TracciaErrore(currentError(), "Funzioni", "FormattaEuro ");
        return text;
    }
}

QString Formattasch(QString text, bool flag) {
    try {
        QString t = cutToCents(text, '.', ',');
        if (!flag && t.contains(',')) t.remove(',');
        else if (flag) t.replace(',', '.');
        t = placeThousands(t, ',');
        if (apostropheSwitch) t.replace(',', '\'');
        return t;
    } catch (...) {
        TracciaErrore(currentError(), "Funzioni", "Formattasch ");
        return text;
    }
}

double FormattaNumero(QString text, bool flag) {
    try {
        if (station().italian()) {
            if (!flag) text.remove('.');
            if (!isRegionalNumber(text)) return 0;
            return readRegionalNumber(text);
        }
        text = text.trimmed();
        if (!flag) text.remove(',');
        int mark = text.indexOf('.');
        if (mark < 0) mark = text.indexOf(',');
        const int decimals = mark < 0 ? 0 : static_cast<int>(text.size() - mark - 1);
        text.remove('.').remove(',');
        if (!isRegionalNumber(text)) return 0;
        return readRegionalNumber(text) / std::pow(10.0, decimals);
    } catch (...) {
        TracciaErrore(currentError(), "ModuloFUNZIONI", "FormattaNumero");
        return 0;
    }
}

namespace {
// FormattaEuro's text of a whole number of cents, written directly: its decimals are the cents
// and its marks placed as placeThousands places them (whose sign test the cents already answer).
QString centsText(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-cents) : std::uint64_t(cents);
    const bool italian = station().italian();
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%s%llu%c%02llu", negative ? "-" : "", (unsigned long long)(magnitude / 100),
                                italian ? ',' : '.', (unsigned long long)(magnitude % 100));
    QString t = QString::fromLatin1(buf, n);
    const QChar mark = italian ? QChar('.') : QChar(apostropheSwitch ? '\'' : ',');
    if (!negative) {
        if (t.size() > 6) t.insert(t.size() - 6, mark);
        if (t.size() > 10) t.insert(t.size() - 10, mark);
    } else if (t.size() > 7) {
        t.insert(t.size() - 6, mark);
    }
    return t;
}
}  // namespace

QString FormattaNumeroDouble(double value) {
    try {
        if (value == 0) return QStringLiteral("0");
        // Below 10^12 the value's 15-digit text holds its cents exactly: they are cut from it at once
        // instead of through the text's reading and cutting (a stock list formats thousands).
        if (std::isfinite(value) && std::abs(value) < 1e12) {
            const double cents = std::trunc(fifteenDigits(fifteenDigits(value) * 100));
            if (cents == 0) return QString::fromLatin1(value < 0 ? "-0" : "0") + (station().italian() ? ",00" : ".00");
            return centsText(static_cast<std::int64_t>(cents));
        }
        return FormattaEuro(regionalNumberText(value), true);
    } catch (...) {
        TracciaErrore(currentError(), "ModuloFUNZIONI", "FormattaNumeroDouble");
        return {};
    }
}

namespace {
// A plain decimal in the form FormattaNumero reads ("1.234,50" on an Italian station, "1,234.50"
// elsewhere), as money without passing through a double; nothing for any other text.
std::optional<platform::Currency> plainAmount(QString t) {
    t = typedInStationForm(t.trimmed());
    if (station().italian()) {
        if (regionalMarks().decimal != QLatin1Char(',')) return std::nullopt;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        t.remove(QLatin1Char(','));
    }
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]{1,18}(\\.[0-9]{1,18})?$"));
    if (!plain.match(t).hasMatch()) return std::nullopt;
    return platform::Currency::fromText(t);
}
}  // namespace

platform::Currency amountFromText(const QString& text) {
    try {
        if (const auto exact = plainAmount(text)) return *exact;
        return platform::Currency::fromDouble(FormattaNumero(text, false));
    } catch (...) {
        TracciaErrore(currentError(), "ModuloFUNZIONI", "amountFromText");
        return {};
    }
}

platform::Currency centsFromStored(const QVariant& value) { return platform::Currency::fromVariant(value).rounded(2); }

QString amountDisplay(platform::Currency value) { return amountText(value.rounded(2), false); }


namespace {

// The texts of amounts, each made once per form: lists show the same few prices on thousands of
// rows. Kept per thread (the fiscal hosts format amounts off the window thread) and forgotten when
// many accumulate.
struct AmountForm {
    std::int64_t raw;
    int form;  // 0: regional text, 1: amount text, 2: amount text with the flag
    bool italian, apostrophe;
    bool operator==(const AmountForm&) const = default;
};
struct AmountFormHash {
    size_t operator()(const AmountForm& k) const noexcept {
        return std::hash<std::int64_t>()(k.raw) ^ (size_t(k.form) << 60) ^ (size_t(k.italian) << 62) ^ (size_t(k.apostrophe) << 63);
    }
};

template <class Make>
QString madeOnce(platform::Currency value, int form, Make make) {
    thread_local std::unordered_map<AmountForm, QString, AmountFormHash> made;
    const AmountForm key{value.raw(), form, station().italian(), apostropheSwitch};
    if (const auto it = made.find(key); it != made.end()) return it->second;
    if (made.size() >= 16384) made.clear();
    QString text = make();
    made.emplace(key, text);
    return text;
}

}  // namespace

// An amount's text depends only on the amount, the form, the station's language and the
// apostrophe switch.
QString amountText(platform::Currency value, bool flag) {
    return madeOnce(value, flag ? 2 : 1, [&] { return FormattaEuro(amountRegionalText(value), flag); });
}

QString amountRegionalText(platform::Currency value) {
    return madeOnce(value, 0, [&] { return value.toText().replace(u'.', regionalMarks().decimal); });
}

QString roundedAmountText(platform::Currency value) {
    const platform::Currency cents = value.rounded(2);
    QString digits = (cents < 0 ? -cents : cents).toText(2);
    const NumberMarks marks = regionalMarks();
    QString whole = digits.left(digits.size() - 3);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, marks.grouping);
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + marks.decimal + digits.right(2);
}

platform::Currency centsHalfEven(platform::Currency value) { return centsOfRatio(value, 1, 1, true); }

platform::Currency cutToCents(platform::Currency value) { return platform::Currency::fromRaw(value.raw() / 100 * 100); }

platform::Currency weighedAmount(platform::Currency pricePerKilogram, double kilograms) {
    const double grams = kilograms * 1000;
    const double whole = std::round(grams);
    if (std::abs(grams - whole) < 1e-6 && std::abs(whole) < 1e9) {
        // Ten-thousandths of a unit times grams, to the cent (100 ten-thousandths) per kilogram.
        const __int128 units = static_cast<__int128>(pricePerKilogram.raw()) * static_cast<std::int64_t>(whole);
        const __int128 per = 1000 * 100;
        const __int128 cents = (units >= 0 ? units + per / 2 : units - per / 2) / per;
        return platform::Currency::fromRaw(static_cast<std::int64_t>(cents * 100));
    }
    return (pricePerKilogram * kilograms).rounded(2);
}

