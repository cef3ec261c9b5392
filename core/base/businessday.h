#pragma once
// The business day of the whole program: it starts at 05:00 and runs to 05:00 of the next calendar
// day. Takings, shift totals, working-day periods and the nightly clearing of table members all
// place a record in its day through this one boundary.
#include <QDate>
#include <QTime>

constexpr int kBusinessDayStartHour = 5;

inline QTime businessDayStart() { return QTime(kBusinessDayStartHour, 0); }

// The business day a record stamped at date and time belongs to.
inline QDate businessDayOf(const QDate& date, const QTime& time) {
    return time < businessDayStart() ? date.addDays(-1) : date;
}
