// The invoice from receipts by touch on the demo station: the main menu's "Fattura Scontrino",
// the window laid out, an output chosen, then "Esci".
#include "core/base/featuretocome.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "documents/invoices/frmfatture.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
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
    // Emptied first, so that the comparison at the end covers only what this test touches.
    clearFeaturesTouched();
    // Set inside the handler and checked after it. A failed ASSERT in a handler leaves only the
    // handler, and the body of the test goes on.
    bool seen = false;
    {
        ModalScript script;
        script.expect("frmFatture").then([&](Form& f) {
            auto& w = static_cast<frmFatture&>(f);
            seen = true;
            // Events still waiting are handled first, so that the layout is measured as it finally
            // stands.
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            screen.saveScreenshot("invoice-from-receipts");
            // The customer's header typed on the station's keyboard: a touch station has no other.
            for (QLineEdit* box : {w.txtIntesta->lineEdit(), w.txtIndirizzo, w.txtCitta}) {
                // Each box gets its own flag and its own script, nested in the one that is running
                // the invoice window. The tap on the box returns after the keyboard has closed, so
                // flag and text can be checked straight away.
                bool keyed = false;
                ModalScript keyboard;
                keyboard.expect("frmTastiera").then([&](Form& k) {
                    keyed = true;
                    auto& kb = static_cast<frmTastiera&>(k);
                    // Cleared so that text already in the box does not mix with the typed word,
                    // and given the focus so that the keys land there.
                    kb.lblDigitazione->clear();
                    kb.lblDigitazione->setFocus();
                    screen.type("ROMA");
                    EXPECT_TRUE(screen.tap(kb.cmdConferma));
                });
                ASSERT_TRUE(screen.tap(box));
                EXPECT_TRUE(keyed) << box->objectName().toStdString() << ": no keyboard";
                EXPECT_EQ(box->text(), "ROMA") << box->objectName().toStdString();
            }
            // Touched by its place in the control array, index 2, and then checked to be the
            // chosen one.
            ASSERT_TRUE(screen.tap(w.OpStampa.at(2)));
            EXPECT_TRUE(w.OpStampa.at(2)->isChecked());
            ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdClose, 3)));
        });
        // This one tap covers the whole life of the window: the handler above runs within it, down
        // to the exit key.
        ASSERT_TRUE(screen.tap(menuKey(*main, "CmdFattureScontrino")));
        EXPECT_EQ(script.pending(), 0) << script.shown().size();
    }
    EXPECT_TRUE(seen);
    // Leaving must also take the window out of the registry, not merely hide it.
    EXPECT_EQ(formregistry::find("frmFatture"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
