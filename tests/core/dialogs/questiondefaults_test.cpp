#include "core/base/messages.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/interfacesettings.h"
#include "modalscript.h"
#include "sourcetexts.h"
#include "uifixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every style the program's questions and notices are asked with, by the box that shows it: the
// answer Enter gives and, on the themed box with plain buttons, the button that has the focus.
struct Asked {
    const char* box;    // "NewMsgBox" (themed) or "MsgBox" (plain)
    int style;
    int enter;          // the answer Enter gives
    const char* focus;  // themed box: the button focused when the buttons are plain
};
const Asked kAsked[] = {
    {"NewMsgBox", 0, vb::OK, "CmdRiprova"},     {"NewMsgBox", 1, vb::OK, "CmdOk"},
    {"NewMsgBox", 2, vb::Ignore, "CmdOk"},      {"NewMsgBox", 3, vb::Yes, "CmdOk"},
    {"NewMsgBox", 4, vb::Yes, "CmdOk"},         {"NewMsgBox", 6, vb::OK, "CmdRiprova"},
    {"NewMsgBox", 16, vb::OK, "CmdRiprova"},    {"NewMsgBox", 17, vb::OK, "CmdOk"},
    {"NewMsgBox", 20, vb::Yes, "CmdOk"},        {"NewMsgBox", 33, vb::OK, "CmdOk"},
    {"NewMsgBox", 35, vb::Yes, "CmdOk"},        {"NewMsgBox", 36, vb::Yes, "CmdOk"},
    {"NewMsgBox", 48, vb::OK, "CmdRiprova"},    {"NewMsgBox", 52, vb::Yes, "CmdOk"},
    {"NewMsgBox", 64, vb::OK, "CmdRiprova"},    {"NewMsgBox", 68, vb::Yes, "CmdOk"},
    // the second button named the default: Cancel, No
    {"NewMsgBox", 257, vb::Cancel, "cmdAnnulla"}, {"NewMsgBox", 260, vb::No, "cmdAnnulla"},
    {"NewMsgBox", 273, vb::Cancel, "cmdAnnulla"}, {"NewMsgBox", 291, vb::No, "CmdRiprova"},
    {"NewMsgBox", 292, vb::No, "cmdAnnulla"},
    {"MsgBox", 0, vb::OK, nullptr},             {"MsgBox", 1, vb::OK, nullptr},
    {"MsgBox", 2, vb::Abort, nullptr},          {"MsgBox", 4, vb::Yes, nullptr},
    {"MsgBox", 16, vb::OK, nullptr},            {"MsgBox", 36, vb::Yes, nullptr},
    {"MsgBox", 48, vb::OK, nullptr},            {"MsgBox", 64, vb::OK, nullptr},
    {"MsgBox", 292, vb::No, nullptr},
};

// The routines that hand their style on to a box, by the source that defines them.
struct Relay {
    const char* routine;
    const char* source;
    const char* box;
};
const Relay kRelays[] = {{"messaggio", "trade/labels/", "MsgBox"}, {"refuse", "hotel/booking/bookingstore.cpp", "NewMsgBox"}};

QString key(const QString& box, int style) { return box + QLatin1Char(' ') + QString::number(style); }

}  // namespace

// Each style a question or notice of the program is asked with, opened through the real message
// window its caller uses: Enter answers the default button the style names (the keyboard's Enter and
// the keypad's alike), and on the themed box with plain buttons that button has the focus.
TEST(Questions, EveryQuestionAsksWithTheDefaultItsStyleNames) {
    UiFixture site;
    QSet<QString> tabled;
    for (const Asked& a : kAsked) tabled.insert(key(a.box, a.style));
    QStringList routines = {"NewMsgBox", "MsgBox"};
    for (const Relay& r : kRelays) routines << r.routine;
    for (const GivenStyle& g : messageStyles(routines)) {
        QString box = g.routine;
        for (const Relay& r : kRelays)
            if (g.routine == r.routine) box = g.where.startsWith(r.source) ? r.box : QString();
        if (box.isEmpty()) continue;  // a routine of the same name elsewhere
        EXPECT_TRUE(tabled.contains(key(box, g.style))) << g.where.toStdString() << ": style " << g.style << " of " << box.toStdString();
    }

    for (const Asked& a : kAsked) {
        SCOPED_TRACE(key(a.box, a.style).toStdString());
        if (!a.focus) {
            ModalScript script;
            script.expectPlainKey(Qt::Key_Return);
            EXPECT_EQ(MsgBox("Procedere?", a.style, "Ordalis"), a.enter);
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].texts["focus"], script.shown()[0].texts["default"]);
            continue;
        }
        const QString skins = interfaceSettings().Grafica;
        for (const QString& graphics : {skins, QStringLiteral("FALSO")}) {
            interfaceSettings().Grafica = graphics;
            const bool plainButtons = graphics == QLatin1String("FALSO");
            ModalScript script;
            QString focused;
            script.expect("FrmNewMsgBox").then([&](Form& f) {
                QWidget* focus = f.focusWidget();
                ASSERT_NE(focus, nullptr);
                focused = focus->objectName();
                QKeyEvent press(QEvent::KeyPress, plainButtons ? Qt::Key_Enter : Qt::Key_Return, Qt::NoModifier, "\r");
                QCoreApplication::sendEvent(focus, &press);
                QKeyEvent release(QEvent::KeyRelease, plainButtons ? Qt::Key_Enter : Qt::Key_Return, Qt::NoModifier, "\r");
                QCoreApplication::sendEvent(focus, &release);
            });
            EXPECT_EQ(NewMsgBox("Procedere?", a.style), QString::number(a.enter)) << graphics.toStdString();
            EXPECT_EQ(focused.toStdString(), plainButtons ? a.focus : "TxtLeggiTasto");
        }
        interfaceSettings().Grafica = skins;
    }
}
