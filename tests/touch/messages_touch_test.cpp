// The plan's "Messaggi" key on the demo station: the message window offers the site's production
// centres to pick (those in use), and closes with "Esci".
#include "mainwindow/messagewindows.h"
#include "modalscript.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QCheckBox>
#include <gtest/gtest.h>

TEST(TouchMessages, TheMessageWindowOffersTheProductionCentres) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    QStringList offered;
    ModalScript script;
    script.expect("frmInviaMessaggii").then([&](Form& f) {
        auto& w = static_cast<frmInviaMessaggii&>(f);
        for (int i : w.CheckCentro.indices())
            if (w.CheckCentro[i]->isVisible()) {
                offered << w.CheckCentro[i]->text();
                EXPECT_EQ(station.screen.untouchable(w.CheckCentro[i]), "") << w.CheckCentro[i]->text().toStdString();
            }
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdEsci, 3)));
    });
    ASSERT_TRUE(station.screen.tap(drawnKey(plan, plan.CmdInvioMessaggio, 11)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(offered, QStringList({"Cucina", "Pizzeria", "Bar", "Preconto"}));
}
