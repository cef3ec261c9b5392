// The windows the main menu opens modeless hide the whole menu: a window smaller than the screen
// (shrunk to the 800x600 screen, or made small) left the menu's keys showing around it, and a
// finger on one of them opened another window behind it.
#include "layoutcheck.h"
#include "touchstation.h"

#include <gtest/gtest.h>

namespace {

struct MenuWindow {
    const char* menuKey;
    const char* window;
    const char* screenshot;
};

void PrintTo(const MenuWindow& w, std::ostream* os) { *os << w.window; }

const MenuWindow kWindows[] = {
    {"CmdDistintaBase", "DistintaBase", "menucover-billofmaterials"},
    {"CmdElencoMatricole", "FrmMatricole", "menucover-serialregister"},
    {"CmdProdotti", "Prodotti", "menucover-pricelist"},
    {"CmdCaricaOrdCliente", "OrdiniInvioCliente", "menucover-customerorders"},
};

class TouchMenuCover : public testing::TestWithParam<MenuWindow> {};

}  // namespace

TEST_P(TouchMenuCover, NoKeyOfTheMenuShowsAroundTheWindow) {
    const MenuWindow& c = GetParam();
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    std::vector<QWidget*> keys;
    for (const MenuEntry& e : menuEntries(::station().workingMode))
        if (!e.frame)
            if (QWidget* k = menuKey(*main, e.name); k && k->isVisible()) keys.push_back(k);
    ASSERT_FALSE(keys.empty());
    Form* w = openFromMainMenu(station.screen, c.menuKey, c.window, c.screenshot);
    ASSERT_NE(w, nullptr);
    for (QWidget* k : keys)
        EXPECT_NE(station.screen.untouchable(k), "") << TouchScreen::describe(k).toStdString() << " in reach beside " << c.window;
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchMenuCover, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<MenuWindow>& c) { return std::string(c.param.window); });
