// The takings summary by touch on the demo station of a shop: the main menu's "Analisi Vendite" (the
// reduced window on an 800x600 station), a search for the day's sales, the operators' or shifts'
// tab, then "Esci".
#include "cashdesk/sale/saleclosing.h"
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

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(TouchTakingsSummary, FromTheMenuASearchAndTheOperators) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QDate today = station.clock.now().date();
    DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, Turno, NroScontrino, Valore, CodArticolo, Qta, CodReparto) "
                            "VALUES (?, 999, 1, 4.5, 0, 1, 1)",
                            {saleDateText(today)});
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
    QTabBar* tabs = w->SSTab1->tabBar();
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    ASSERT_EQ(w->ListaTurni->model().count(), 1);
    EXPECT_EQ(w->ListaTurni->model().item(1).SubItems(1), "Amministratore");
    screen.saveScreenshot("takings-summary");
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->Uscita, 10)));
    EXPECT_EQ(formregistry::find("RiepilogoIncassi"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
