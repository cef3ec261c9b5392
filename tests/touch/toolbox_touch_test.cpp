// The service toolbox's archive keys by touch on the demo station: each question they ask before
// changing the archives, and the input box of the year reset and of the covers count, fit the
// screen, and a no leaves the toolbox open.
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "service/toolbox/frmassistenza.h"
#include "touchstation.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchToolbox, ArchiveQuestionsFitTheScreen) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    w.raise();
    EXPECT_TRUE(layoutFaults(&w, touch.screen.screenRect()).isEmpty()) << layoutFaults(&w, touch.screen.screenRect()).join("\n").toStdString();
    touch.screen.saveScreenshot("toolbox");
    const auto checked = [&](Form& box) {
        const QStringList faults = layoutFaults(&box, touch.screen.screenRect());
        EXPECT_TRUE(faults.isEmpty()) << box.name().toStdString() << ": " << faults.join("\n").toStdString();
    };
    // ("Prod.Zorid --> Prod.Cassa", "Storico" and "Ricalcola Requisition" ask nothing: they run at once.)
    for (QPushButton* key : {w.CmdPrimoAvvioDb, w.CmdProdMag, w.CmdGeneraStock}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").then(checked).click("cmdAnnulla");
        ASSERT_TRUE(touch.screen.tap(key)) << key->objectName().toStdString();
        EXPECT_EQ(script.pending(), 0) << key->objectName().toStdString();
    }
    // The year of the reset and the year of the covers, in the plain input box (cancelled).
    for (QPushButton* key : {w.CmdAzzeraAnnoContabile, w.CmdCalcolaCoperti}) {
        ModalScript script;
        script.expect("InputBoxWindow").then(checked).click("CmdCancel");
        ASSERT_TRUE(touch.screen.tap(key)) << key->objectName().toStdString();
        EXPECT_EQ(script.pending(), 0) << key->objectName().toStdString();
    }
    EXPECT_TRUE(w.isVisible());
    w.Unload();
}

// The toolbox, the online-services window and the data import keep their title bar, with the
// caption, on either screen: there is room for it beside their keys.
TEST(TouchToolbox, ServiceWindowsKeepTheirTitleBar) {
    TouchStation touch("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    for (const char* name : {"FrmAssistenza", "OnlineService", "AggiornaArchivio"}) {
        Form* w = formByName(name);
        ASSERT_NE(w, nullptr) << name;
        w->Show(vbModeless);
        EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint) << name;
        EXPECT_TRUE(layoutFaults(w, touch.screen.screenRect()).isEmpty()) << name << ": "
                                                                          << layoutFaults(w, touch.screen.screenRect()).join("\n").toStdString();
        w->Unload();
    }
}
