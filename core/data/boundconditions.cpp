/*
 * Builds the text of a WHERE clause and the list of values bound to it. Each add method checks its
 * names first, so a bad one throws before anything is stored, then appends a Condition whose op
 * tells sql() what to write. values() walks the same list in the same order, so each condition
 * must store its values in the order of the marks that sql() writes for it. A new kind of
 * condition therefore needs an add method and a branch in sql() that agree.
 */
#include "core/data/boundconditions.h"

#include "platform/apperror.h"
#include "platform/database.h"

QVariantList DayRange::isoBounds() const {
    // The bounds are crossed, so the SQL keeps its two marks and two values whether the range is
    // valid or not.
    if (!isValid()) return {QStringLiteral("9999-12-31"), QStringLiteral("0000-01-01")};  // matches nothing
    return {first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)};
}

QVariantList DayRange::dayValues(const std::function<QString(const QDate&)>& form) const {
    QVariantList out;
    // The empty list, passed on to addIn, becomes a condition that matches nothing, so a bad
    // period does not widen the query.
    if (!isValid()) return out;
    for (QDate d = first; d <= last; d = d.addDays(1)) out << form(d);
    return out;
}

void BoundConditions::addEqual(const QString& column, const QVariant& value) {
    platform::checkIdentifier(column, true);
    conditions_.append(Condition{column, QStringLiteral("="), QVariantList{value}, QString()});
}

void BoundConditions::addDays(const QString& column, const DayRange& days) {
    platform::checkIdentifier(column);
    conditions_.append(Condition{column, QStringLiteral("DAYS"), days.isoBounds(), QString()});
}

void BoundConditions::addIn(const QString& column, const QVariantList& values) {
    platform::checkIdentifier(column, true);
    conditions_.append(Condition{column, QStringLiteral("IN"), values, QString()});
}

namespace {
// An operator cannot be bound as a value and goes into the SQL as text, so just these six exact
// spellings pass; even " =" with a space throws.
void checkOperator(const QString& op) {
    static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral("<="),
                                 QStringLiteral(">"), QStringLiteral(">=")};
    if (!ops.contains(op)) throw AppError(3146, QStringLiteral("Invalid comparison '%1'").arg(op));
}
}  // namespace

void BoundConditions::addCompare(const QString& column, const QString& op, const QVariant& value) {
    platform::checkIdentifier(column, true);
    checkOperator(op);
    conditions_.append(Condition{column, QStringLiteral("CMP"), QVariantList{value}, op});
}

void BoundConditions::addColumns(const QString& column, const QString& op, const QString& other) {
    platform::checkIdentifier(column, true);
    platform::checkIdentifier(other, true);
    checkOperator(op);
    // Both sides are columns, so there is nothing to bind: detail holds, for example, "<= Other",
    // and sql() writes no mark for it.
    conditions_.append(Condition{column, QStringLiteral("COLS"), QVariantList{}, op + QLatin1Char(' ') + other});
}

void BoundConditions::addPrefix(const QString& column, const QString& text) {
    platform::checkIdentifier(column, true);
    // The length comes first because the first mark is SUBSTR's: "ab" binds 2 and then "ab". An
    // empty text matches every row whose column is not NULL.
    conditions_.append(Condition{column, QStringLiteral("PREFIX"), QVariantList{qint64(text.size()), text}, QString()});
}

void BoundConditions::addTrimmedEqualNoCase(const QString& column, const QString& text) {
    platform::checkIdentifier(column, true);
    conditions_.append(Condition{column, QStringLiteral("TRIMEQ"), QVariantList{text}, QString()});
}

void BoundConditions::addEndsWithOrEqual(const QString& column, const QString& suffix, const QString& other,
                                         const QVariant& value) {
    platform::checkIdentifier(column, true);
    platform::checkIdentifier(other, true);
    // The order is that of the three marks: length, suffix, value. For the suffix "123" on
    // "AB0123" the SQL starts at 6 - 3 + 1 = 4 and compares "123".
    conditions_.append(Condition{column, QStringLiteral("SUFFIXOR"), QVariantList{qint64(suffix.size()), suffix, value}, other});
}

QString BoundConditions::sql() const {
    QStringList parts;
    for (const Condition& c : conditions_) {
        if (c.op == QLatin1String("DAYS")) {
            parts << c.column + QStringLiteral(" >= ? AND ") + c.column + QStringLiteral(" < ?");
        } else if (c.op == QLatin1String("IN")) {
            if (c.values.isEmpty()) {
                // This text has no marks, which fits the empty value list, so later conditions
                // keep their own values.
                parts << QStringLiteral("1 = 0");
                continue;
            }
            QStringList marks;
            for (qsizetype i = 0; i < c.values.size(); ++i) marks << QStringLiteral("?");
            parts << c.column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (c.op == QLatin1String("CMP")) {
            parts << c.column + QLatin1Char(' ') + c.detail + QStringLiteral(" ?");
        } else if (c.op == QLatin1String("COLS")) {
            parts << c.column + QLatin1Char(' ') + c.detail;
        } else if (c.op == QLatin1String("PREFIX")) {
            parts << QStringLiteral("UPPER(SUBSTR(") + c.column + QStringLiteral(", 1, ?)) = UPPER(?)");
        } else if (c.op == QLatin1String("SUFFIXOR")) {
            // The outer brackets hold the OR together; without them the AND of the neighbouring
            // conditions would bind tighter and let through rows that fail those.
            parts << QStringLiteral("(UPPER(SUBSTR(") + c.column + QStringLiteral(", LENGTH(") + c.column +
                         QStringLiteral(") - ? + 1)) = UPPER(?) OR ") + c.detail + QStringLiteral(" = ?)");
        } else if (c.op == QLatin1String("TRIMEQ")) {
            // Only the column is trimmed, so the text must be passed without outer spaces.
            parts << QStringLiteral("UPPER(TRIM(") + c.column + QStringLiteral(")) = UPPER(?)");
        } else {
            // Equality is the fallback: an op without a branch above ends up here and is written
            // as "=".
            parts << c.column + QStringLiteral(" = ?");
        }
    }
    // With no conditions the text is still valid after a caller's WHERE and keeps every row.
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

QVariantList BoundConditions::values() const {
    QVariantList out;
    // Appends the single values and not the list as one item: a days condition followed by an
    // equality gives three values for three marks.
    for (const Condition& c : conditions_) out << c.values;
    return out;
}
