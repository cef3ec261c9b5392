#include "core/base/saleline.h"

#include "platform/apperror.h"

#include <QJsonValue>
#include <cmath>

Quantity Quantity::fromDouble(double v) {
    const double scaled = std::round(v * Scale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) throw AppError(6, QStringLiteral("Overflow"));
    return fromRaw(static_cast<std::int64_t>(scaled));
}

namespace {

// Exact decimal text of a quantity ("0.125", "-3", "1.5").
QString quantityText(Quantity q) {
    const std::int64_t raw = q.raw();
    const std::uint64_t size = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString text = QString::number(size / Quantity::Scale);
    std::uint64_t rest = size % Quantity::Scale;
    if (rest != 0) {
        QString decimals = QString::number(rest).rightJustified(6, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return raw < 0 ? QLatin1Char('-') + text : text;
}

Quantity quantityOfText(const QString& text) {
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = negative ? t.mid(1) : t;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    bool ok = true, okRest = true;
    const std::int64_t whole = (dot < 0 ? digits : digits.left(dot)).toLongLong(&ok);
    const QString decimals = dot < 0 ? QString() : digits.mid(dot + 1).leftJustified(6, QLatin1Char('0'), true);
    const std::int64_t rest = decimals.isEmpty() ? 0 : decimals.toLongLong(&okRest);
    if (!ok || !okRest) throw AppError(13, QStringLiteral("Type mismatch"));
    const std::int64_t raw = whole * Quantity::Scale + rest;
    return Quantity::fromRaw(negative ? -raw : raw);
}

QJsonValue optionalMoney(const std::optional<platform::Currency>& v) { return v ? QJsonValue(v->toText()) : QJsonValue(); }
std::optional<platform::Currency> moneyOf(const QJsonValue& v) {
    if (!v.isString()) return std::nullopt;
    return platform::Currency::fromText(v.toString());
}

}  // namespace

QJsonObject saleLineToJson(const SaleLine& l) {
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
    if (l.article) o.insert("article", *l.article);
    if (l.department) o.insert("department", *l.department);
    if (l.quantity) o.insert("quantity", quantityText(*l.quantity));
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
    if (o["quantity"].isString()) l.quantity = quantityOfText(o["quantity"].toString());
    l.unitPrice = moneyOf(o["unitPrice"]);
    l.unitPriceBlank = o["unitPriceBlank"].toBool(true);
    l.amount = moneyOf(o["amount"]);
    l.discountPercent = o["discountPercent"].toDouble();
    l.offer = o["offer"].toDouble();
    l.carried = o["carried"].toBool();
    l.chargeKey = o["chargeKey"].toInt();
    return l;
}
