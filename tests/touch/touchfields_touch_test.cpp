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
    {
        ModalScript script;
        script.expect("frmInfo");  // "Inserire dati cliente..."
        ASSERT_TRUE(station.screen.tap(drawnKey(*w, w->cmdReset, 6)));
        EXPECT_EQ(script.pending(), 0);
    }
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

    // Under a window manager the keyboard opens below the touched field, the same place each time
    // the field is touched, and logs nothing: on an 800x600 screen it is as wide as the screen, its
    // own place on the screen is 0, and placing it by that place divided by zero at each opening.
    const QString before = station.errors();
    QList<QRect> places;
    for (QWidget* field : std::initializer_list<QWidget*>{w->txtRagioneSociale, w->txtTelefono, w->txtRagioneSociale}) {
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) {
            places << f.frameGeometry();
            ASSERT_TRUE(station.screen.tap(static_cast<frmTastiera&>(f).ssInvio));
        });
        ASSERT_TRUE(station.screen.tap(field));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(station.errors().mid(before.size()).toStdString(), "");
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0], places[2]);
    const QRect name(w->txtRagioneSociale->mapToGlobal(QPoint(0, 0)), w->txtRagioneSociale->size());
    EXPECT_GE(places[0].top(), name.top()) << "below the field";
}

