#include "core/forms/datepickers.h"

#include "core/base/regionalforms.h"

#include <QCalendarWidget>
#include <QDateEdit>

void showStationDates(QWidget* picker) {
    if (auto* calendar = qobject_cast<QCalendarWidget*>(picker)) {
        if (calendar->locale() != regionalLocale()) calendar->setLocale(regionalLocale());
        return;
    }
    auto* date = qobject_cast<QDateEdit*>(picker);
    if (!date) return;
    if (date->locale() != regionalLocale()) date->setLocale(regionalLocale());
    constexpr auto dayMonthYear = QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
    if (date->displayedSections() == dayMonthYear) date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (QCalendarWidget* calendar = date->calendarPopup() ? date->calendarWidget() : nullptr) showStationDates(calendar);
}
