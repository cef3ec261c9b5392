#include "core/forms/datepickers.h"

#include "core/base/regionalforms.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// A touch on a date box's text selects the part under the finger (the day, the month or the year),
// so the digits typed next replace it and go on to the parts after it: "01/12/2026" or "01122026"
// typed after a touch on the day is the 1st of December. A touch alone leaves the cursor between
// two digits, where the box refuses every digit typed. A part filled whole moves on by itself, so
// the separator typed after it is the one already passed, not a step to the part after the next.
class TypedDates : public QObject {
public:
    using QObject::QObject;
    static TypedDates& instance() {
        static auto* one = new TypedDates(QCoreApplication::instance());
        return *one;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // After the box has moved its cursor to the touch.
            QPointer<QDateEdit> date = qobject_cast<QDateEdit*>(watched->parent());
            QTimer::singleShot(0, this, [date] {
                if (date && date->hasFocus() && !date->isReadOnly()) date->setSelectedSection(date->currentSection());
            });
            return false;
        }
        auto* date = qobject_cast<QDateEdit*>(watched);
        if (!date || event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const QVariant partOfLastDigit = date->property(kPartOfLastDigit);
        date->setProperty(kPartOfLastDigit, QVariant());
        if (typed.size() != 1) return false;
        if (typed.at(0).isDigit()) {
            date->setProperty(kPartOfLastDigit, int(date->currentSection()));
            return false;
        }
        const bool separator = typed == QLatin1String("/") || typed == QLatin1String(".") || typed == QLatin1String("-");
        return separator && partOfLastDigit.isValid() && partOfLastDigit.toInt() != int(date->currentSection());
    }

private:
    static constexpr const char* kPartOfLastDigit = "typedDatePartOfLastDigit";
};

void takeTypedDates(QDateEdit* date) {
    QLineEdit* text = date->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!text || date->property("takesTypedDates").toBool()) return;
    date->setProperty("takesTypedDates", true);
    text->installEventFilter(&TypedDates::instance());
    date->installEventFilter(&TypedDates::instance());
}

}  // namespace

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
    takeTypedDates(date);
    if (QCalendarWidget* calendar = date->calendarPopup() ? date->calendarWidget() : nullptr) showStationDates(calendar);
}
