// The stock window by touch on the demo station of a shop: the main menu's "Magazzino", a search
// by the product filter, the quick search, then "Esci".
#include "core/base/featuretocome.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "mainwindow/menulayout.h"
#include "warehouse/stock/magazzino.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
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
