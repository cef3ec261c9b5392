// The order window by touch on the demo station: the main menu's "Ordini Cliente" opens it; a
// product row touched opens the quantity frame, "Conferma" adds the row; "Nuovo ordine" opens the
// header frame; each is laid out for the screen; "Esci" leaves after the question.
#include "core/base/featuretocome.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "trade/supplierorders/gestioneordini.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchSupplierOrders, FromTheMenuARowAndTheHeaderByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout1024()) GTEST_SKIP() << "the 800x600 stations open their own order window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();
    ModalScript script;
    auto* w = qobject_cast<GestioneOrdini*>(openFromMainMenu(screen, "CmdGestioneOrdini", "GestioneOrdini", "supplier-orders"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(script.pending(), 0);

    // A product row touched: the quantity frame, then its row in the order.
    {
        ASSERT_TRUE(tapFirstProduct(screen, w->cmdGenere, w->ListProdotti));
        ASSERT_TRUE(w->FrQtaColli->isVisible());
        EXPECT_EQ(layoutFaults(w->FrQtaColli, screen.screenRect()).join("\n").toStdString(), "");
        screen.saveScreenshot("supplier-orders-quantity");
        ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
        EXPECT_EQ(w->ListOrdine->model().count(), 1);
    }

    ASSERT_TRUE(screen.tap(skinKey(*w, 8)));  // Nuovo ordine
    ASSERT_TRUE(w->FrSalvaOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdine, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-orders-header");
    ASSERT_TRUE(screen.tap(w->CmdannullaOrdine));
    EXPECT_FALSE(w->FrSalvaOrdine->isVisible());

    if (w->OrdineModificato) script.expect("FrmNewMsgBox").click("CmdOk");  // leave the order
    ASSERT_TRUE(screen.tap(skinKey(*w, 7)));  // Esci
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(formregistry::find("GestioneOrdini"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
