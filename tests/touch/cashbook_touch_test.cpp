// The cash book by touch on the demo station: the main menu's "Prima Nota", the window laid out
// with its entry panel open, an entry typed and confirmed, then "ESCI".
#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/cashbook/frmprimanota.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(TouchCashBook, FromTheMenuAnEntryTypedAndSaved) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!station.screen.isLayout1024()) return;  // the cash book is laid out for 1024x768
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdPrimaNota")));
    auto* w = qobject_cast<frmPrimaNota*>(formregistry::find("frmPrimaNota"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdAggiungi, 2)));
    ASSERT_TRUE(w->panelShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("cash-book");
    ASSERT_TRUE(screen.tap(w->txtImportoEntrata));
    QTest::keyClicks(w->txtImportoEntrata, "25,40");
    {
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_TRUE(screen.tap(w->cmdConferma));
    }
    EXPECT_FALSE(w->panelShown());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 1);
    EXPECT_EQ(w->txtEntrate->text(), "25,40");
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 7)));
    EXPECT_EQ(formregistry::find("frmPrimaNota"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
