// The stock window's panels on an English station: the parameter change and the inventory speak
// English (the parameter change's caption stayed Italian).
#include "layoutcheck.h"
#include "touchstation.h"
#include "warehouse/stock/magazzino.h"

#include <QGroupBox>
#include <gtest/gtest.h>

TEST(TouchStockPanels, ThePanelsSpeakTheStationsLanguage) {
    TouchStation station("MAGAZZINO", {}, "English");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = dynamic_cast<Magazzino*>(openFromMainMenu(station.screen, "CmdMagazzino", "Magazzino", "stock-english"));
    ASSERT_NE(w, nullptr);
    for (QGroupBox* panel : {w->FrCambioFornitore, w->FrInventario}) {
        panel->show();
        panel->raise();
        EXPECT_EQ(untranslatedCaptions(w, {"CmbMagCambio", "CbMagInv", "TxtNomeInventario"}).join('|').toStdString(), "")
            << panel->objectName().toStdString();
        panel->hide();
    }
}
