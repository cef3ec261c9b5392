// The stock window by touch on the demo station of a shop: the main menu's "Magazzino", a search
// by the product filter, the quick search, then "Esci".
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "mainwindow/menulayout.h"
#include "warehouse/stock/magazzino.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "sourcetexts.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchStockWindow, FromTheMenuASearchAndExit) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdMagazzino")));
    auto* w = qobject_cast<Magazzino*>(formregistry::find("Magazzino"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->searches(), 1);
    const int all = w->ListMagazzino->model().count();
    ASSERT_TRUE(screen.tap(w->CmdCercaMagazzino));
    EXPECT_EQ(w->searches(), 2);
    EXPECT_EQ(w->ListMagazzino->model().count(), all);
    screen.saveScreenshot("stock-window");
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdUscita, 10)));
    EXPECT_EQ(formregistry::find("Magazzino"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

namespace {

// The stock window as the main menu's key opens it; nullptr when it does not.
Magazzino* openedFromTheMenu(TouchScreen& screen) {
    Form* main = formregistry::find("frmPrincipale");
    if (!main || !screen.tap(menuKey(*main, "CmdMagazzino"))) return nullptr;
    return qobject_cast<Magazzino*>(formregistry::find("Magazzino"));
}

}  // namespace

TEST(TouchStockWindow, WorkingFramesLaidOutForTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Magazzino* w = openedFromTheMenu(screen);
    ASSERT_NE(w, nullptr);

    // The working frames float over the window, as its other frames do: each frame's own layout.
    // The inventory frame with its count list; a row opens the quantity entry.
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdInventario, 12)));
    ASSERT_TRUE(w->FrInventario->isVisible());
    EXPECT_EQ(layoutFaults(w->FrInventario, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("stock-inventory-frame");
    if (w->LstInvFisico->model().count() > 0) {
        w->LstInvFisico->model().select(1);
        w->LstInvFisico_Click();
        ASSERT_TRUE(w->FrCambiaGiacenza->isVisible());
        EXPECT_EQ(layoutFaults(w->FrCambiaGiacenza, screen.screenRect()).join("\n").toStdString(), "");
        ASSERT_TRUE(screen.tap(w->CmdCloseFrameInv));
        EXPECT_FALSE(w->FrCambiaGiacenza->isVisible());
    }
    ASSERT_TRUE(screen.tap(w->CmdChiudiInventario));
    EXPECT_FALSE(w->FrInventario->isVisible());

    // The parameter frame: the hint first, as nothing is ticked.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CambioFornitore, 6)));
    }
    ASSERT_TRUE(w->FrCambioFornitore->isVisible());
    EXPECT_EQ(layoutFaults(w->FrCambioFornitore, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("stock-parameter-frame");
    ASSERT_TRUE(screen.tap(w->CmdAnnullaFornitore));

    // The barcode change frame over a selected row.
    if (w->ListMagazzino->model().count() > 0) {
        w->ListMagazzino->model().select(1);
        ASSERT_TRUE(screen.tap(w->CmdCambioCB));
        ASSERT_TRUE(w->FrameCambioCB->isVisible());
        EXPECT_EQ(layoutFaults(w->FrameCambioCB, screen.screenRect()).join("\n").toStdString(), "");
        ASSERT_TRUE(screen.tap(w->CmdCBAnnulla));
    }
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdUscita, 10)));
}

// On an English station the window and the working frames its keys open show English captions.
TEST(TouchStockWindow, WorkingFramesInEnglish) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Magazzino* w = openedFromTheMenu(screen);
    ASSERT_NE(w, nullptr);
    QStringList italian;
    const auto look = [&](const char* where, QWidget* shown) {
        for (const QString& t : italianSystemTexts(shown)) italian << QString::fromLatin1(where) + ": " + t;
    };
    look("window", w);
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdInventario, 12)));
    ASSERT_TRUE(w->FrInventario->isVisible());
    look("inventory", w->FrInventario);
    if (w->LstInvFisico->model().count() > 0) {
        w->LstInvFisico->model().select(1);
        w->LstInvFisico_Click();
        look("counted quantity", w->FrCambiaGiacenza);
        ASSERT_TRUE(screen.tap(w->CmdCloseFrameInv));
    }
    ASSERT_TRUE(screen.tap(w->CmdChiudiInventario));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CambioFornitore, 6)));
    }
    look("parameters", w->FrCambioFornitore);
    ASSERT_TRUE(screen.tap(w->CmdAnnullaFornitore));
    if (w->ListMagazzino->model().count() > 0) {
        w->ListMagazzino->model().select(1);
        ASSERT_TRUE(screen.tap(w->CmdCambioCB));
        look("barcode", w->FrameCambioCB);
        ASSERT_TRUE(screen.tap(w->CmdCBAnnulla));
    }
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdUscita, 10)));
    EXPECT_EQ(italian.join('\n').toStdString(), "");
}

// The stock window draws no "Richiami" on a restaurant's screen, in either layout; its list of
// functions, shown by its handler, still opens the order window of the station's layout from
// "Gestione Ordini".
TEST(TouchStockWindow, TheRestaurantsStockWindowHidesRichiamiAndItsListOpensTheSupplierOrders) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    shownMainMenu();
    Magazzino* w = openedFromTheMenu(screen);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(drawnKey(*w, w->CmdTabelle, 9)->isVisible());  // Richiami
    w->CmdTabelle_Click();
    ASSERT_TRUE(w->FrTabelle->isVisible());
    EXPECT_EQ(layoutFaults(w->FrTabelle, screen.screenRect()).join("\n").toStdString(), "");
    const ListModel& functions = w->ListaTabelle->model();
    int orders = 0;
    for (int i = 1; i <= functions.count(); ++i)
        if (functions.item(i).SubItems(1) == "GestioneOrdini") orders = i;
    ASSERT_GT(orders, 0);
    const QString window = layoutFormName("GestioneOrdini");
    EXPECT_EQ(window, screen.isLayout1024() ? "GestioneOrdini" : "GestioneOrdini800x600");
    ModalScript script;
    script.expect(window).then([&](Form& f) {
        EXPECT_TRUE(f.isVisible());
        screen.saveScreenshot("stock-richiami-orders");
        f.Unload();
    });
    const QRect at = w->ListaTabelle->visualRect(w->ListaTabelle->QTreeView::model()->index(orders - 1, 0));
    screen.tapAt(w->ListaTabelle->viewport()->mapToGlobal(at.center()));
    EXPECT_EQ(script.pending(), 0);
}
