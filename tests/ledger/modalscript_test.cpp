// The modal script's optional step, which the business day uses for a dialog that only comes while a
// fault is open: passed over when another dialog comes in its place or none comes, taken when it
// comes.
#include "core/dialogs/dataentrypad.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "uifixture.h"

#include <gtest/gtest.h>

namespace {

void showPad() {
    frmInserimentoDati& pad = form<frmInserimentoDati>();
    pad.Show(vbModal);
    pad.Unload();
}

}  // namespace

TEST(ModalScriptOptionalStep, PassedOverOrTaken) {
    UiFixture ui;
    {  // another dialog in its place: the optional step is passed over, the next one drives it
        ModalScript script;
        bool driven = false;
        script.expect("FrmNewMsgBox").optional().then([](Form& f) { f.Hide(); });
        script.expect("frmInserimentoDati").then([&](Form& f) {
            driven = true;
            f.Hide();
        });
        showPad();
        EXPECT_TRUE(driven);
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1);
    }
    {  // it comes: its actions run
        ModalScript script;
        bool driven = false;
        script.expect("frmInserimentoDati").optional().then([&](Form& f) {
            driven = true;
            f.Hide();
        });
        showPad();
        EXPECT_TRUE(driven);
    }
    {  // it never comes: nothing is pending and nothing fails
        ModalScript script;
        script.expect("frmInserimentoDati").optional();
        EXPECT_EQ(script.pending(), 0);
    }
}
