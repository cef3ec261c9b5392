#pragma once
// The business day of the whole program: it starts at 05:00 and runs to 05:00 of the next calendar
// day. Takings, shift totals and working-day periods all place a record in its day through this one
// boundary. (The system reset's clearing of tonight's table members has a night of its own, to 06:00.)
#include <QDate>
#include <QTime>

#include <algorithm>

constexpr int kBusinessDayStartHour = 5;

inline QTime businessDayStart() { return QTime(kBusinessDayStartHour, 0); }

// The business day a record stamped at date and time belongs to.
inline QDate businessDayOf(const QDate& date, const QTime& time) {
    return time < businessDayStart() ? date.addDays(-1) : date;
}

// The calendar days of the period first..last, both ends counted; at least 1. The averages per
// day of the sales reports and of the supplier orders divide by it.
inline int periodDays(const QDate& first, const QDate& last) {
    return static_cast<int>(std::max<qint64>(1, first.daysTo(last) + 1));
}
