// The stock movement analysis by touch on the demo station of a shop: the main menu's "Analisi
// Movimenti", a search, the reconciliation tab and its covers panel, then "Esci".
#include "core/base/featuretocome.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "mainwindow/menulayout.h"
#include "masterdata/products.h"
#include "reports/stockanalysis/analisidicarico.h"
#include "reports/stockanalysis/analisidicarico800x600.h"
#include "fingerkeys.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

// One incoming movement is put in the database before the window is opened, so that each search
// has a known row and cost to show. The station's layout decides which of two window classes is
// tested, and the smaller one has its own branch that ends with a return. Neither window needs a
// modal script: the tap on the menu returns with the window open, and it is then fetched from the
// form registry.
TEST(TouchStockAnalysis, FromTheMenuASearchAndTheCovers) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QDate today = station.clock.now().date();
    // The quantity 2 at a price of 3.5 gives the total cost of 7,00 expected in both layouts. The
    // date comes from the station's clock, so the row falls on the day the station takes as today.
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, OraCarico, TipoDocumento, NumDocumento, Quantità, um, "
                      "PrezzoAcquisto, IdMagazzino, Giacenza) VALUES ('X1', ?, '09:00', 'DDT', '5', 2, 'PZ', 3.5, 0, 1)",
                      {today.startOfDay().toString("yyyy-MM-dd HH:mm:ss")});
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible()) << station.first->name().toStdString();
    // The list is emptied first, so what it holds at the end was touched by this test alone.
    clearFeaturesTouched();
    if (!screen.isLayout1024()) {  // the 800x600 layout's own window
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdAnalisiCarico")));
        auto* w = qobject_cast<AnalisiDiCarico800x600*>(formregistry::find("AnalisiDiCarico800x600"));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        // It covers the screen as the layout's other windows do: no strip of the main window shows.
        EXPECT_EQ(QRect(w->frameGeometry().topLeft(), w->size()), screen.screenRect());
        // Opening the window runs a search by itself, so the key tapped below makes it the second.
        EXPECT_EQ(w->searches(), 1);
        EXPECT_EQ(w->ListCarico->model().count(), 1);
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdCercaMovimentiCarico, 6)));
        EXPECT_EQ(w->searches(), 2);
        EXPECT_EQ(w->lblTotCosto.at(0)->text(), "7,00");
        screen.saveScreenshot("stock-analysis-800x600");
        QTabBar* tabs = w->SSTab1->tabBar();
        // A tab is not a widget of its own, so the finger is aimed at the centre of its rectangle
        // in the tab bar.
        screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
        EXPECT_EQ(w->SSTab1->currentIndex(), 2);
        // The list holds one row fewer than the product array's upper bound: a bound of 10 gives 9
        // rows.
        EXPECT_EQ(w->ListaProdotti->model().count(), int(ProdottiRam().ubound()) - 1);
        typeByFinger(screen, w->TextCerca.at(1), "ZZQ", 3);  // the quick search on the screen's keyboard
        EXPECT_EQ(w->ListaProdotti->model().count(), int(ProdottiRam().ubound()) - 1) << "no product has ZZQ: all rows back";
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdUscita, 5)));
        // The registry is asked instead of w, since the window has been left by now.
        EXPECT_EQ(formregistry::find("AnalisiDiCarico800x600"), nullptr);
        EXPECT_EQ(featuresTouched(), QStringList());
        return;
    }
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdAnalisiCarico")));
    auto* w = qobject_cast<AnalisiDiCarico*>(formregistry::find("AnalisiDiCarico"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->searches(), 1);
    EXPECT_EQ(w->ListCarico->model().count(), 1);
    // The number matches the movement inserted above, so the search must still find its cost.
    typeByFinger(screen, w->TxtNumDocumento, "5", 3);  // a touch station has no keyboard
    ASSERT_TRUE(screen.tap(w->CmdCercaMovimentiCarico));
    EXPECT_EQ(w->searches(), 2);
    EXPECT_EQ(w->lblTotCosto.at(0)->text(), "7,00");
    // The incoming list's quick search typed on the screen's keyboard, by its document kind.
    w->CmbCampiRicerca.at(3)->setCurrentIndex(2);
    // Ties index 2 to its caption, so a change in the order of the fields stops the test before it
    // searches by another column.
    ASSERT_EQ(w->CmbCampiRicerca.at(3)->currentText(), "Tipo Doc.");
    typeByFinger(screen, w->TextCerca.at(3), "DDT", 3);
    EXPECT_EQ(w->TextCerca.at(3)->text(), "DDT");
    EXPECT_EQ(w->ListCarico->model().count(), 1);
    screen.saveScreenshot("stock-analysis");
    QTabBar* tabs = w->SSTab1->tabBar();
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(w->LstReconciliation->isVisible());
    ASSERT_TRUE(screen.tap(w->CmdPersone));
    EXPECT_TRUE(w->FrPersone->isVisible());
    ASSERT_TRUE(screen.tap(w->CmdClosePersone));
    EXPECT_FALSE(w->FrPersone->isVisible());
    ASSERT_TRUE(w->isVisible());
    // The exit key is either visible itself or drawn as a skin label; with neither, the tap below
    // would have nothing to hit.
    ASSERT_TRUE(w->CmdUscita->isVisibleTo(w) || !w->findChildren<QWidget*>("LblPulsante").isEmpty());
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdUscita, 5)));
    EXPECT_EQ(formregistry::find("AnalisiDiCarico"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
