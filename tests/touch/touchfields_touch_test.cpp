// The fields of the windows filled by hand open the on-screen keyboard when a finger touches them:
// aimed at the touched field, in its mode, writing what is typed there; none for a read-only
// field or while the keyboard is switched off.
#include "modalscript.h"
#include "touchstation.h"
#include "core/dialogs/keyboard.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers/customerwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QIntValidator>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

frmClienti* customerCard(TouchStation& station) {
    TablePlanForm& plan = tablePlanForm();
    EXPECT_TRUE(station.screen.tap(drawnKey(plan, plan.SSUscita, 5)));
    Form* main = formregistry::find("frmPrincipale");
    if (!main) return nullptr;
    EXPECT_TRUE(station.screen.tap(menuKey(*main, "CmdClienti")));
    auto* w = qobject_cast<frmClienti*>(formregistry::find("frmClienti"));
    if (w) w->SSTabClienti->setCurrentIndex(0);
    return w;
}

}  // namespace

TEST(TouchFields, ATouchedFieldOpensTheKeyboardThatWritesIntoIt) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    frmClienti* w = customerCard(station);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(station.screen.tap(drawnKey(*w, w->cmdReset, 6)));
    {
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            EXPECT_EQ(kb.FormDestinazione(), w);
            EXPECT_EQ(kb.NomeDestinazione(), "txtRagioneSociale");
            EXPECT_EQ(kb.ModoTastiera(), 3);
            for (const char* letter : {"B", "A", "R"}) ASSERT_TRUE(tapCaption(station.screen, &kb, letter));
            ASSERT_TRUE(station.screen.tap(kb.ssInvio));
        });
        ASSERT_TRUE(station.screen.tap(w->txtRagioneSociale));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w->txtRagioneSociale->currentText().toUpper(), "BAR");

    // A field that takes whole numbers gets the number pad.
    w->txtTelefono->setValidator(new QIntValidator(w->txtTelefono));
    {
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) {
            EXPECT_EQ(static_cast<frmTastiera&>(f).ModoTastiera(), 1);
            f.Hide();
        });
        ASSERT_TRUE(station.screen.tap(w->txtTelefono));
        EXPECT_EQ(script.pending(), 0);
    }

    // None for a read-only field, nor while the keyboard is off: the script expects no dialog.
    {
        ModalScript none;
        w->txtTelefono->setReadOnly(true);
        ASSERT_TRUE(station.screen.tap(w->txtTelefono));
        w->txtTelefono->setReadOnly(false);
        interfaceSettings().TastieraVirtualeAttiva = false;
        ASSERT_TRUE(station.screen.tap(w->txtTelefono));
        interfaceSettings().TastieraVirtualeAttiva = true;
        EXPECT_TRUE(none.shown().isEmpty());
    }
}
