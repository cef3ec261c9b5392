// The table plan of the screen's layout left for the main menu and reached again from its
// restaurant key, by touch.
#include "touchstation.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchPlanMenu, MenuAndBackToThePlanOfTheScreensLayout) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = tablePlanForm();
    EXPECT_EQ(p.objectName(), station.screen.isLayout1024() ? "frmnewstanza" : "frmNewStanza800x600");
    EXPECT_EQ(::station().layout1024, station.screen.isLayout1024());
    ASSERT_TRUE(p.isVisible());
    ASSERT_TRUE(station.screen.tap(drawnKey(p, p.SSUscita, 5)));  // "Menù"
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    EXPECT_FALSE(p.isVisible());
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdLavoraZorid")));
    EXPECT_TRUE(p.isVisible());
    // The tables of the room shown answer a finger again.
    for (int t : p.Command1.indices())
        if (t > 0 && p.Command1[t]->isVisible()) EXPECT_EQ(station.screen.untouchable(p.Command1[t]), "") << "table " << t;
}
