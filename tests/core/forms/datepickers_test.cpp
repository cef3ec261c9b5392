// Every date picker shows the site's date form and names its months in the station's language,
// whatever the host's locale and however its window built it (an Italian station showed the sales
// analysis's dates as "19 Dec 2026").
#include "core/base/stationstate.h"
#include "layoutcheck.h"
#include "uifixture.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QTimeEdit>
#include <QProxyStyle>
#include <QToolButton>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The host set to a locale of neither language and another date form.
struct HostLocale {
    QLocale was;
    HostLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~HostLocale() { QLocale::setDefault(was); }
};

}  // namespace

TEST(DatePickers, TheSitesDateFormInTheStationsLanguage) {
    for (const auto& [language, qtLanguage, december] :
         {std::tuple{"Italiano", QLocale::Italian, "dicembre"}, std::tuple{"English", QLocale::English, "December"}}) {
        SCOPED_TRACE(language);
        UiFixture site;
        HostLocale host;
        station().Lingua = QString::fromLatin1(language);
        QWidget window;
        auto* bare = new QDateEdit(QDate(2026, 12, 19), &window);  // built without a display format
        auto* popup = new QDateEdit(QDate(2026, 12, 19), &window);
        popup->setCalendarPopup(true);
        auto* month = new QDateEdit(QDate(2026, 12, 19), &window);
        month->setDisplayFormat("MM/yyyy");  // a form of its own stays
        auto* time = new QTimeEdit(QTime(9, 5), &window);
        const QString timeForm = time->displayFormat();
        window.show();
        for (QDateEdit* d : {bare, popup}) {
            EXPECT_EQ(d->text().toStdString(), "19/12/2026");
            EXPECT_EQ(d->locale().language(), qtLanguage);
        }
        ASSERT_NE(popup->calendarWidget(), nullptr);
        EXPECT_EQ(popup->calendarWidget()->locale().monthName(12).toStdString(), december);
        EXPECT_EQ(month->text().toStdString(), "12/2026");
        EXPECT_EQ(time->displayFormat(), timeForm);
    }
}

// A date box with a calendar, and an editable combo, laid out at the size they ask for: the
// finger-wide arrow that opens the calendar or the list takes its room beside the text, so the
// date and the entry stay whole (the planner's "Dal" and "Al" boxes cut their year).
TEST(DatePickers, AtTheSizeItAsksForTheDateStandsWholeBesideTheArrow) {
    UiFixture site;
    QWidget window;
    window.setObjectName("w");
    auto* row = new QHBoxLayout(&window);
    auto* date = new QDateEdit(QDate(2026, 12, 28), &window);
    date->setObjectName("d");
    date->setCalendarPopup(true);
    auto* combo = new QComboBox(&window);
    combo->setObjectName("c");
    combo->setEditable(true);
    combo->addItems({"Pensione completa", "BB"});
    combo->setEditText("Pensione completa");
    for (QWidget* w : std::initializer_list<QWidget*>{date, combo}) {
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        w->setMinimumHeight(34);
        row->addWidget(w);
    }
    row->addStretch();
    window.resize(600, 60);
    showAtScreenOrigin(&window);
    EXPECT_EQ(layoutFaults(&window, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
}

// The style's own icons are made once a process: two calendars show the same month arrows, and
// an icon that follows the direction is the base style's for each direction.
TEST(DatePickers, TheStylesIconsAreMadeOnceAndFollowTheDirection) {
    UiFixture site;
    const auto previousMonth = [](QDateEdit& d) {
        d.setCalendarPopup(true);
        auto* key = d.calendarWidget()->findChild<QToolButton*>("qt_calendar_prevmonth");
        return key ? key->icon().cacheKey() : 0;
    };
    QDateEdit first, second;
    const qint64 arrow = previousMonth(first);
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(previousMonth(second), arrow);
    EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_ArrowLeft).cacheKey(), arrow);

    auto* touch = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(touch);
    QStyle* base = touch->baseStyle();
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
        QGuiApplication::setLayoutDirection(direction);
        EXPECT_EQ(image(QApplication::style()->standardIcon(QStyle::SP_ArrowBack)), image(base->standardIcon(QStyle::SP_ArrowBack)))
            << int(direction);
    }
}
