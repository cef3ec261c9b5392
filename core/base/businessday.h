#pragma once
// The business day of the whole program: it starts at 05:00 and runs to 05:00 of the next calendar
// day. Takings, shift totals and working-day periods all place a record in its day through this one
// boundary. (The system reset's clearing of tonight's table members has a night of its own, to 06:00.)
#include <QDate>
#include <QTime>

constexpr int kBusinessDayStartHour = 5;

inline QTime businessDayStart() { return QTime(kBusinessDayStartHour, 0); }

// The business day a record stamped at date and time belongs to.
inline QDate businessDayOf(const QDate& date, const QTime& time) {
    return time < businessDayStart() ? date.addDays(-1) : date;
}
