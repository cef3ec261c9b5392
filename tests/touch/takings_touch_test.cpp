// The takings summary by touch on the demo station of a shop: the main menu's "Analisi Vendite" (the
// reduced window on an 800x600 station), a search for the day's sales, the operators' or shifts'
// tab, a month typed by hand into the date boxes, then "Esci".
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "platform/unitofwork.h"
#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "mainwindow/menulayout.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "modalscript.h"
#include "touchstation.h"
#include "core/base/messages.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Touches the day of a date box (the left of its text) and types a date on the keyboard, as a user
// asks for a month or a year.
template <class Window>
void typePeriod(TouchScreen& screen, Window& w, const QString& from, const QString& to) {
    for (auto [box, text] : {std::pair{w.MaskDal, from}, std::pair{w.MaskAl, to}}) {
        const QRect field = TouchScreen::screenGeometry(box->template findChild<QLineEdit*>());
        screen.tapAt(QPoint(field.left() + 6, field.center().y()));
        screen.type(text);
    }
}

}  // namespace

TEST(TouchTakingsSummary, FromTheMenuASearchAndTheOperators) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QDate today = station.clock.now().date();
    // Today's sale, and one of the month before found only by a period typed by hand across the
    // month and the year, both booked as the till books its lines.
    const QDate monthBefore = QDate(today.year(), today.month(), 1).addMonths(-1);
    for (const auto& [day, value] : {std::pair{today, "4.5"}, std::pair{monthBefore, "3"}}) {
        platform::UnitOfWork till(DbContabilitaCassa);
        TillSaleLine line;
        line.day = day;
        line.shift = 999;
        line.receipt = 1;
        line.quantity = 1;
        line.department = 1;
        line.value = platform::Currency::fromText(value);
        writeTillSaleLine(till, QString(), line);
        till.commit();
    }
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible()) << station.first->name().toStdString();
    clearFeaturesTouched();
    if (!screen.isLayout1024()) {  // the reduced window of the 800x600 layout
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdVenditaCassa")));
        auto* w = qobject_cast<RiepilogoIncassi800x600*>(formregistry::find("RiepilogoIncassi800x600"));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(formregistry::find("RiepilogoIncassi"), nullptr);
        EXPECT_EQ(w->searches(), 1);
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdCerca, 8)));
        EXPECT_EQ(w->searches(), 2);
        const QDate yearBefore(today.year() - 1, 1, 1);
        typePeriod(screen, *w, "01/01/" + QString::number(yearBefore.year()), "31/12/" + QString::number(yearBefore.year()));
        EXPECT_EQ(w->MaskDal->date(), yearBefore);
        EXPECT_EQ(w->MaskAl->date(), QDate(yearBefore.year(), 12, 31));
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdCerca, 8)));
        EXPECT_EQ(w->searches(), 3);
        EXPECT_EQ(w->MaskDal->date(), yearBefore);
        EXPECT_EQ(w->MaskAl->date(), QDate(yearBefore.year(), 12, 31));
        QTabBar* tabs = w->SSTab1->tabBar();
        screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
        EXPECT_EQ(w->SSTab1->currentIndex(), 2);
        EXPECT_GE(w->ListaTurni->model().count(), 1);
        ASSERT_TRUE(screen.tap(w->TextCerca.at(4)));
        screen.saveScreenshot("takings-summary-800x600");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->Uscita, 10)));
        EXPECT_EQ(formregistry::find("RiepilogoIncassi800x600"), nullptr);
        EXPECT_EQ(featuresTouched(), QStringList());
        return;
    }
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdVenditaCassa")));
    auto* w = qobject_cast<RiepilogoIncassi*>(formregistry::find("RiepilogoIncassi"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->searches(), 1);
    ASSERT_TRUE(screen.tap(w->CmdCerca));
    EXPECT_EQ(w->searches(), 2);
    typePeriod(screen, *w, monthBefore.toString("dd/MM/yyyy"), today.toString("ddMMyyyy"));
    EXPECT_EQ(w->MaskDal->date(), monthBefore);
    EXPECT_EQ(w->MaskAl->date(), today);
    ASSERT_TRUE(screen.tap(w->CmdCerca));
    EXPECT_EQ(w->searches(), 3);
    EXPECT_EQ(w->DataDal, monthBefore);
    EXPECT_EQ(w->DataAl, today);
    QTabBar* tabs = w->SSTab1->tabBar();
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    ASSERT_EQ(w->ListaTurni->model().count(), 1);
    EXPECT_EQ(w->ListaTurni->model().item(1).SubItems(1), "Amministratore");
    EXPECT_EQ(w->ListaTurni->model().item(1).SubItems(2), "7,50");  // both months
    screen.saveScreenshot("takings-summary");
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->Uscita, 10)));
    EXPECT_EQ(formregistry::find("RiepilogoIncassi"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
