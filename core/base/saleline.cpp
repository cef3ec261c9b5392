/*
 * Turns quantities, sale lines and list rows into one another without losing a decimal. A Quantity
 * is built from a double or from kept text, and both routes end in the same normalising step, so
 * equal values hold equal fields. The JSON pair writes and reads a whole line, with money and
 * quantities as text. The row functions work on a copy of the line held in the row's Value: a
 * setter reads the line, changes its figures and stores it back. The last group reads figures from
 * displayed text, where anything that is no number becomes none or 0.
 */
#include "core/base/saleline.h"

#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "platform/apperror.h"

#include <QRegularExpression>

#include <QJsonValue>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

// Gives each value a single form, which the defaulted equality relies on: 1500 with exponent -3
// becomes 15 with exponent -1. Zero must return first, as the loop below would never end on it; it
// always has exponent 0.
Quantity Quantity::of(std::int64_t digits, int exponent) {
    Quantity q;
    if (digits == 0) return q;
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    q.digits_ = digits;
    q.exponent_ = exponent;
    return q;
}

Quantity Quantity::fromDouble(double v) {
    if (!std::isfinite(v)) throw AppError(6, QStringLiteral("Overflow"));
    if (v == 0) return Quantity();
    // "d.ddde-x": at most 17 significant digits, which a 64-bit integer holds.
    char text[40];
    // With no precision given, to_chars writes the shortest digits that read back as v. 0.125
    // gives "1.25e-01": digits 125, two of them after the point, exponent -1, hence 125 x 10^-3.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
    const std::string_view t(text, static_cast<size_t>(r.ptr - text));
    const size_t e = t.find('e');
    std::int64_t digits = 0;
    int fraction = 0;
    bool afterPoint = false;
    for (const char c : t.substr(0, e)) {
        if (c == '.') afterPoint = true;
        else if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            if (afterPoint) ++fraction;
        }
    }
    int exponent = 0;
    const char* from = t.data() + e + 1;
    // from_chars accepts a minus sign but no plus, so the "+" of "e+01" has to be stepped over.
    if (*from == '+') ++from;
    std::from_chars(from, t.data() + t.size(), exponent);
    return of(v < 0 ? -digits : digits, exponent - fraction);
}

double Quantity::toDouble() const {
    if (exponent_ == 0) return static_cast<double>(digits_);
    // Parsing the decimal text rounds once, to the nearest double. Scaling by a power of ten in
    // floating point could round more than once and miss the value fromDouble was given.
    const std::string t = std::to_string(digits_) + 'e' + std::to_string(exponent_);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

QString Quantity::keptText() const { return QString::number(digits_) + QLatin1Char('e') + QString::number(exponent_); }

QString Quantity::decimalText(QChar mark) const {
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing; for -15 it is 14 +
    // 1.
    QString digits = QString::number(digits_ < 0 ? -(digits_ + 1) + std::uint64_t(1) : std::uint64_t(digits_));
    if (exponent_ >= 0) digits += QString(exponent_, QLatin1Char('0'));
    else {
        const int fraction = -exponent_;
        // Zeros in front guarantee a digit before the mark: 5 x 10^-2 is padded to "005", and the
        // mark goes in after the first digit, "0,05".
        if (digits.size() <= fraction) digits = QString(fraction - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - fraction, mark);
    }
    return digits_ < 0 ? QLatin1Char('-') + digits : digits;
}

Quantity Quantity::fromKeptText(const QString& text) {
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    bool okDigits = false, okExponent = false;
    const std::int64_t digits = e < 0 ? 0 : text.left(e).toLongLong(&okDigits);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt(&okExponent);
    // A text without "e" leaves both flags false, so it throws here as well.
    if (!okDigits || !okExponent) throw AppError(13, QStringLiteral("Type mismatch"));
    return of(digits, exponent);
}

namespace {

// No amount is written as a JSON null, which moneyOf reads back as none, so an amount of zero
// stays distinct from a missing one.
QJsonValue optionalMoney(const std::optional<platform::Currency>& v) { return v ? QJsonValue(v->toText()) : QJsonValue(); }
std::optional<platform::Currency> moneyOf(const QJsonValue& v) {
    if (!v.isString()) return std::nullopt;
    return platform::Currency::fromText(v.toString());
}

}  // namespace

QJsonObject saleLineToJson(const SaleLine& l) {
    // The kind is kept as its number, so reordering the enumerators would change the meaning of
    // records already kept.
    QJsonObject o{{"kind", static_cast<int>(l.kind)},
                  {"description", l.description},
                  {"productCode", l.productCode},
                  {"barcode", l.barcode},
                  {"unitPrice", optionalMoney(l.unitPrice)},
                  {"unitPriceBlank", l.unitPriceBlank},
                  {"amount", optionalMoney(l.amount)},
                  {"discountPercent", l.discountPercent},
                  {"offer", l.offer},
                  {"carried", l.carried},
                  {"chargeKey", l.chargeKey}};
    // These keys are left out when there is no value; the reader tests for the key, so an empty
    // product description differs from none.
    if (l.article) o.insert("article", *l.article);
    if (l.department) o.insert("department", *l.department);
    if (l.quantity) o.insert("quantity", l.quantity->keptText());
    if (l.grams) o.insert("grams", l.grams->keptText());
    if (l.productDescription) o.insert("productDescription", *l.productDescription);
    return o;
}

SaleLine saleLineFromJson(const QJsonObject& o) {
    SaleLine l;
    l.kind = static_cast<SaleLine::Kind>(o["kind"].toInt());
    l.description = o["description"].toString();
    l.productCode = o["productCode"].toString();
    if (o.contains("article")) l.article = static_cast<qint32>(o["article"].toInteger());
    l.barcode = o["barcode"].toString();
    if (o.contains("productDescription")) l.productDescription = o["productDescription"].toString();
    if (o.contains("department")) l.department = static_cast<qint16>(o["department"].toInt());
    if (o["quantity"].isString()) l.quantity = Quantity::fromKeptText(o["quantity"].toString());
    if (o["grams"].isString()) l.grams = Quantity::fromKeptText(o["grams"].toString());
    l.unitPrice = moneyOf(o["unitPrice"]);
    // A record without this key reads as blank, matching the default of SaleLine.
    l.unitPriceBlank = o["unitPriceBlank"].toBool(true);
    l.amount = moneyOf(o["amount"]);
    l.discountPercent = o["discountPercent"].toDouble();
    l.offer = o["offer"].toDouble();
    l.carried = o["carried"].toBool();
    l.chargeKey = o["chargeKey"].toInt();
    return l;
}

SaleLine saleLineOf(const ListItem& row) { return row.Value.canConvert<SaleLine>() ? row.Value.value<SaleLine>() : SaleLine{}; }

void setSaleLineOf(ListItem& row, const SaleLine& line) { row.Value = QVariant::fromValue(line); }

void setLineFigures(ListItem& row, std::optional<double> quantity, std::optional<platform::Currency> unitPrice,
                    std::optional<platform::Currency> amount) {
    SaleLine line = saleLineOf(row);
    // A quantity that is not finite throws here, before the row is written, so the row keeps its
    // old line.
    line.quantity = quantity ? std::optional(Quantity::fromDouble(*quantity)) : std::nullopt;
    line.unitPrice = unitPrice;
    line.unitPriceBlank = !unitPrice;
    line.amount = amount;
    setSaleLineOf(row, line);
}

platform::Currency lineAmountOf(const ListItem& row) { return saleLineOf(row).amount.value_or(platform::Currency()); }

// Zero stands both for a quantity of 0 and for none; heldQuantityOf tells them apart.
double lineQuantityOf(const ListItem& row) {
    const std::optional<Quantity> q = saleLineOf(row).quantity;
    return q ? q->toDouble() : 0;
}

std::optional<double> heldQuantityOf(const ListItem& row) {
    const std::optional<Quantity> q = saleLineOf(row).quantity;
    return q ? std::optional(q->toDouble()) : std::nullopt;
}

void setLineGrams(ListItem& row, std::optional<double> grams) {
    SaleLine line = saleLineOf(row);
    line.grams = grams ? std::optional(Quantity::fromDouble(*grams)) : std::nullopt;
    setSaleLineOf(row, line);
}

std::optional<double> lineGramsOf(const ListItem& row) {
    const std::optional<Quantity> g = saleLineOf(row).grams;
    return g ? std::optional(g->toDouble()) : std::nullopt;
}

namespace {

// A figure of a shown text, none when it holds no number.
std::optional<double> shownNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !isRegionalNumber(t)) return std::nullopt;
    return FormattaNumero(t, false);
}
std::optional<platform::Currency> shownMoney(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !isRegionalNumber(t)) return std::nullopt;
    return amountFromText(t);
}

}  // namespace

double discountPercentOfMark(const QString& mark) {
    static const QRegularExpression percent(QStringLiteral("^(.+)%(x\\d+)?$"));
    const QString t = mark.trimmed();
    // A plain number is taken first, so "10" gives 10. Otherwise the part before "%" counts:
    // "20%x3" gives 20, while "3x1" has no "%" and gives 0.
    if (const std::optional<double> n = shownNumber(t)) return *n;
    const QRegularExpressionMatch m = percent.match(t);
    return m.hasMatch() ? shownNumber(m.captured(1)).value_or(0.0) : 0.0;
}

SaleLine figuresOfShownLine(const QString& quantity, const QString& unitPrice, const QString& amount, const QString& discountMark,
                            const QString& offer) {
    SaleLine l;
    if (const std::optional<double> q = shownNumber(quantity)) l.quantity = Quantity::fromDouble(*q);
    l.unitPrice = shownMoney(unitPrice);
    // Judged on the text, not on the parsed price: a price cell holding words gives no unit price,
    // yet is not blank.
    l.unitPriceBlank = unitPrice.trimmed().isEmpty();
    l.amount = shownMoney(amount);
    l.discountPercent = discountPercentOfMark(discountMark);
    l.offer = shownNumber(offer).value_or(0.0);
    return l;
}
