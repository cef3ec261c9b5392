#include "core/data/boundconditions.h"

#include "platform/database.h"

QVariantList DayRange::isoBounds() const {
    if (!isValid()) return {QStringLiteral("9999-12-31"), QStringLiteral("0000-01-01")};  // matches nothing
    return {first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)};
}

QVariantList DayRange::dayValues(const std::function<QString(const QDate&)>& form) const {
    QVariantList out;
    if (!isValid()) return out;
    for (QDate d = first; d <= last; d = d.addDays(1)) out << form(d);
    return out;
}

void BoundConditions::addEqual(const QString& column, const QVariant& value) {
    platform::checkIdentifier(column);
    conditions_.append({column, QStringLiteral("="), {value}});
}

void BoundConditions::addDays(const QString& column, const DayRange& days) {
    platform::checkIdentifier(column);
    conditions_.append({column, QStringLiteral("DAYS"), days.isoBounds()});
}

void BoundConditions::addIn(const QString& column, const QVariantList& values) {
    platform::checkIdentifier(column);
    conditions_.append({column, QStringLiteral("IN"), values});
}

QString BoundConditions::sql() const {
    QStringList parts;
    for (const Condition& c : conditions_) {
        if (c.op == QLatin1String("DAYS")) {
            parts << c.column + QStringLiteral(" >= ? AND ") + c.column + QStringLiteral(" < ?");
        } else if (c.op == QLatin1String("IN")) {
            if (c.values.isEmpty()) {
                parts << QStringLiteral("1 = 0");
                continue;
            }
            QStringList marks;
            for (qsizetype i = 0; i < c.values.size(); ++i) marks << QStringLiteral("?");
            parts << c.column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            parts << c.column + QStringLiteral(" = ?");
        }
    }
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

QVariantList BoundConditions::values() const {
    QVariantList out;
    for (const Condition& c : conditions_) out << c.values;
    return out;
}
