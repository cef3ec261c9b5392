#pragma once
// The conditions of a list window's query, with their values bound: each condition names a column
// (checked as an identifier, so outside text never reaches the SQL) and carries its values; the
// SQL text holds only "?" marks. Periods are whole calendar days through DayRange, both ends
// included, whatever time of day the two dates carry and whatever the station's date form.
//
//   BoundConditions where;
//   where.addDays("DataCarico", DayRange{from, to});    // a Date/Time column (ISO text)
//   where.addIn("Data", DayRange{from, to}.dayValues(saleDateText));  // a column holding day texts
//   where.addEqual("CodBarre", barcode);
//   DbPuntoCassa.query("SELECT * FROM MovimentiScarico WHERE " + where.sql(), where.values());
//
// Used by the takings summary (reports/takings/) and meant for the other list windows that
// filter a table by a period and search fields (stock, goods receipt, movement analysis).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A period of whole calendar days, both ends included.
struct DayRange {
    QDate first, last;

    bool isValid() const { return first.isValid() && last.isValid() && first <= last; }
    // Number of days, both ends counted; 0 for a range that is not valid.
    int days() const { return isValid() ? int(first.daysTo(last)) + 1 : 0; }
    bool contains(const QDate& d) const { return isValid() && d >= first && d <= last; }
    // Bounds of a Date/Time column kept as ISO text: the first day's midnight, included, and the
    // midnight after the last day, excluded.
    QVariantList isoBounds() const;
    // Each day of the range as a column that holds its day as text keeps it (form writes one day).
    QVariantList dayValues(const std::function<QString(const QDate&)>& form) const;
};

class BoundConditions {
public:
    struct Condition {
        QString column;
        QString op;  // "=", "IN", "DAYS", "CMP", "COLS", "PREFIX", "TRIMEQ", "SUFFIXOR"
        QVariantList values;
        QString detail;  // the operator of CMP, the operator and other column of COLS
    };

    void clear() { conditions_.clear(); }
    bool isEmpty() const { return conditions_.isEmpty(); }
    const QList<Condition>& conditions() const { return conditions_; }

    // column = value. Throws AppError 3146 for a column name that is no (Table.)identifier.
    void addEqual(const QString& column, const QVariant& value);
    // column within the days (Date/Time column): column >= ? AND column < ?. A range that is not
    // valid matches nothing.
    void addDays(const QString& column, const DayRange& days);
    // column IN (?, ...); an empty list matches nothing.
    void addIn(const QString& column, const QVariantList& values);
    // column op value, op one of = <> < <= > >=; column may be qualified (Table.Column).
    void addCompare(const QString& column, const QString& op, const QVariant& value);
    // column op other column, both checked as (qualified) identifiers.
    void addColumns(const QString& column, const QString& op, const QString& other);
    // The column begins with the text, case ignored.
    void addPrefix(const QString& column, const QString& text);
    // The column, trimmed, equals the text, case ignored.
    void addTrimmedEqualNoCase(const QString& column, const QString& text);
    // One condition of two alternatives: the first column ends with the text (case ignored), or the
    // other column equals the value.
    void addEndsWithOrEqual(const QString& column, const QString& suffix, const QString& other, const QVariant& value);

    // The conditions joined by AND ("1 = 1" when there are none), for after WHERE.
    QString sql() const;
    // Their values in the order of the marks in sql().
    QVariantList values() const;

private:
    QList<Condition> conditions_;
};
