// The invoice from receipts by touch on the demo station: the main menu's "Fattura Scontrino",
// the window laid out, an output chosen, then "Esci".
#include "core/base/featuretocome.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "documents/invoices/frmfatture.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(TouchInvoiceFromReceipts, FromTheMenuLaidOutAnOutputChosenAndLeft) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!station.screen.isLayout1024()) return;  // the window is laid out for 1024x768
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    bool seen = false;
    {
        ModalScript script;
        script.expect("frmFatture").then([&](Form& f) {
            auto& w = static_cast<frmFatture&>(f);
            seen = true;
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            screen.saveScreenshot("invoice-from-receipts");
            ASSERT_TRUE(screen.tap(w.OpStampa.at(2)));
            EXPECT_TRUE(w.OpStampa.at(2)->isChecked());
            ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdClose, 3)));
        });
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdFattureScontrino")));
        EXPECT_EQ(script.pending(), 0) << script.shown().size();
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(formregistry::find("frmFatture"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
