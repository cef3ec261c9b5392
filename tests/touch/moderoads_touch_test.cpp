// The road of each working mode, by touch: from the mode's first window to the main menu, each key
// of the menu touched in turn, and back to the first window. Every key must show something (a
// window in front and active, or a message or notice that says something), and every window it
// opens must lead back by touch to the menu. Screenshots go to <build>/screenshots/<screen>/mode-*.png.
#include "touchstation.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/modalhost.h"
#include "core/forms/mainservices.h"
#include "mainwindow/mainwindowstate.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Stands for the person in front of the screen: each dialog is looked at (what it says is kept)
// and left by its own exit key where it has one that a finger can touch, else by its close box.
class Onlooker : public ModalDriver {
public:
    explicit Onlooker(TouchScreen& screen) : screen_(screen), previous_(modalhost::driver()) { modalhost::setDriver(this); }
    ~Onlooker() override { modalhost::setDriver(previous_); }
    Onlooker(const Onlooker&) = delete;
    Onlooker& operator=(const Onlooker&) = delete;

    void drive(Form& dialog) override {
        QStringList texts;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&dialog)) continue;
            const std::optional<QString> c = controlCaption(w);
            if (c && !c->trimmed().isEmpty() && !qobject_cast<QAbstractButton*>(w)) texts << c->simplified();
        }
        said << dialog.name() + ": " + texts.join(" | ");
        if (texts.isEmpty()) blank << dialog.name();
        if (!dialog.isVisible()) return;
        // The dialog in front and active while it is open.
        if (screen_.windows().value(0) != &dialog) behind << dialog.name();
        // The exit key may close the dialog for good (deleted once the events are run): it is
        // looked at again only while it still stands.
        QPointer<Form> still(&dialog);
        if (!leaveByTouch(screen_, dialog) && still && still->isVisible()) still->close();
        if (still && still->isVisible()) still->Hide();
    }
    int plainMessage(const QString& text, int buttons, const QString&) override {
        said << "MsgBox: " + text;
        if (text.trimmed().isEmpty()) blank << "MsgBox";
        return cautiousAnswer(buttons);
    }
    void leftOpen(Form&) override {}

    // The exit key of a window, touched; false when it has none a finger can touch.
    static bool leaveByTouch(TouchScreen& screen, QWidget& window) {
        for (const char* caption : {"Esci", "ESCI", "Exit", "EXIT", "Uscita", "Chiudi", "CHIUDI", "Annulla", "No", "OK", "Ok",
                                    "Indietro", "Close", "Cancel"}) {
            QString why;
            if (QWidget* key = shownWithCaption(screen, &window, QString::fromLatin1(caption), &why)) return screen.tap(key);
        }
        return false;
    }

    QStringList said, blank, behind;

private:
    TouchScreen& screen_;
    ModalDriver* previous_;
};

QWidget* touchable(TouchScreen& screen, std::initializer_list<QWidget*> keys) {
    for (QWidget* k : keys)
        if (k && screen.untouchable(k).isEmpty()) return k;
    return nullptr;
}

struct ModeRoad {
    TouchStation& station;
    QString mode;
    QString shots;  // the screenshots' name: "mode-ZORID", "mode-ZORID-English"
    TouchScreen& screen() { return station.screen; }
    Form* main() const { return formregistry::find("frmPrincipale"); }

    // The key of a working window that leads to the main menu.
    QWidget* menuKeyOf(Form& w) {
        if (auto* plan = qobject_cast<TablePlanForm*>(&w)) return touchable(screen(), {drawnKey(*plan, plan->SSUscita, 5)});
        if (auto* till = qobject_cast<PrincipaleCassa*>(&w))
            return touchable(screen(), {drawnKey(*till, till->Functions, 1), till->CmdEsci800});
        QString why;
        for (const char* caption : {"Menù Funzioni", "Function Menu"})
            if (QWidget* k = shownWithCaption(screen(), &w, QString::fromUtf8(caption), &why)) return k;
        return nullptr;
    }

    Form* front() {
        screen().settle();
        for (QWidget* w : screen().windows()) {
            // A tool window a window owns (the warehouse's tree of functions) stands beside its owner.
            if (w->windowType() == Qt::Tool && w->windowHandle() && w->windowHandle()->transientParent()) continue;
            return qobject_cast<Form*>(w);
        }
        return nullptr;
    }

    // Back to the main menu by touch from whatever is in front; false (with a failure) when a
    // window offers no way.
    bool backToMenu(const QString& key) {
        for (int step = 0; step < 6; ++step) {
            // A window may be deleted once its exit key is touched: held by a guarded pointer.
            QPointer<Form> top = front();
            if (!top) {
                ADD_FAILURE() << key.toStdString() << ": no window left on the screen";
                return false;
            }
            if (top == main()) return true;
            QWidget* way = menuKeyOf(*top);
            const QString name = top->name();
            if (way) screen().tap(way);
            else if (!Onlooker::leaveByTouch(screen(), *top)) {
                QStringList keys;
                for (auto* b : top->findChildren<QAbstractButton*>())
                    if (b->isVisible()) keys << b->text().simplified() + " (" + screen().untouchable(b) + ")";
                for (auto* l : top->findChildren<QLabel*>("LblPulsante"))
                    if (l->isVisible()) keys << l->text().simplified() + " (" + screen().untouchable(l) + ")";
                ADD_FAILURE() << key.toStdString() << ": " << name.toStdString() << " has no key to leave it by touch; keys: "
                              << keys.join(", ").toStdString();
                screen().saveScreenshot(shots + "-stuck-" + key);
                top->Hide();
            }
            if (top && top->isVisible() && front() == top) {
                ADD_FAILURE() << key.toStdString() << ": " << name.toStdString() << " stays in front after its exit key";
                top->Hide();
            }
        }
        ADD_FAILURE() << key.toStdString() << ": the main menu does not come back";
        return false;
    }

    void touchEveryKey(const QSet<QString>& skip) {
        Form* m = main();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(front(), m) << "the main menu in front";
        int touched = 0;
        for (const MenuEntry& e : menuEntries(mode)) {
            if (e.frame || skip.contains(e.name)) continue;
            QWidget* key = menuKey(*m, e.name);
            if (!key || !key->isVisible()) continue;
            SCOPED_TRACE(e.name.toStdString());
            Onlooker onlooker(screen());
            QStringList opened;
            mainWindowServices().openDocument = [&](const QString& file) { opened << file; };
            if (!screen().tap(key)) continue;
            ++touched;
            Form* top = front();
            const bool newWindow = top && top != m;
            const bool something = newWindow || !onlooker.said.isEmpty() || !opened.isEmpty();
            EXPECT_TRUE(something) << e.name.toStdString() << ": touched, nothing shown";
            EXPECT_EQ(onlooker.blank.join(", ").toStdString(), "") << e.name.toStdString() << ": a notice with no text";
            EXPECT_EQ(onlooker.behind.join(", ").toStdString(), "") << e.name.toStdString() << ": a dialog not in front";
            if (newWindow) {
                // Under a window manager the activation follows the raise a moment later on a
                // busy machine.
                QTest::qWaitFor([&] { return modalhost::activeForm() == top; }, 3000);
                EXPECT_EQ(modalhost::activeForm(), top) << e.name.toStdString() << ": " << top->name().toStdString()
                                                        << " in front but not active";
                screen().saveScreenshot(shots + "-" + e.name);
            }
            if (!backToMenu(e.name)) return;
            EXPECT_EQ(front(), m) << e.name.toStdString() << ": the main menu not in front again";
        }
        EXPECT_GT(touched, 5) << "keys of the main menu touched";
    }
};

// The mode's first window, the way to the menu from it, and the way back.
struct ModeCase {
    const char* mode;
    const char* back;  // the menu key that leads back to the first window
    const char* language = "Italiano";
};

class TouchModeRoad : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TouchModeRoad, EveryMenuKeyShowsSomethingAndLeadsBack) {
    const ModeCase c = GetParam();
    TouchStation station(c.mode, {}, c.language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString shots = QString("mode-%1%2").arg(c.mode, QString(c.language) == "Italiano" ? "" : "-" + QString(c.language));
    ModeRoad road{station, c.mode, shots};
    Form* first = station.first;
    const QString firstName = first->name();
    ASSERT_EQ(road.front(), first) << "the first window in front";
    station.screen.saveScreenshot(shots + "-first");
    if (first != road.main()) {
        QWidget* toMenu = road.menuKeyOf(*first);
        ASSERT_NE(toMenu, nullptr) << firstName.toStdString() << ": no key to the main menu";
        ASSERT_TRUE(station.screen.tap(toMenu));
    }
    // The keys that change the working window are the road back, touched last.
    road.touchEveryKey({"CmdEsciProgramma", "CmdLavoraZorid", "CmdLavoraCassa", "CmdMinimize", c.back});
    if (HasFatalFailure()) return;
    if (first == road.main()) {
        // The counter sale (the hotel on a master with the booking part) and the customer account
        // have keys on every screen.
        for (const char* key : {"CmdLavoraCassa", "CmdCassaCliente"})
            EXPECT_EQ(station.screen.untouchable(menuKey(*first, key)), "") << key;
        return;
    }
    Onlooker onlooker(station.screen);
    ASSERT_TRUE(station.screen.tap(menuKey(*road.main(), c.back)));
    // A master with the booking part sees the hotel (its planner over its shell) in place of the
    // till: the planner's exit leads to the shell, whose till key leads on.
    for (int step = 0; step < 3 && road.front() != first && firstName == "PrincipaleCassa"; ++step) {
        Form* top = road.front();
        ASSERT_NE(top, nullptr);
        if (top->name() == "FrmPrenotazioni") {
            ASSERT_TRUE(tapCaption(station.screen, top, Traduci("Esci")));
        } else if (top->name() == "mdiPrincipale") {
            ASSERT_TRUE(tapCaption(station.screen, top, Traduci("Diviv Uvida")));
            EXPECT_TRUE(onlooker.said.join("\n").contains("PrincipaleCassa")) << onlooker.said.join("\n").toStdString();
            return;
        } else {
            break;
        }
    }
    EXPECT_EQ(road.front(), first) << "back at " << firstName.toStdString() << ", not " << road.front()->name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, TouchModeRoad,
                         ::testing::Values(ModeCase{"ZORID", "CmdLavoraZorid"}, ModeCase{"CASSA", "CmdLavoraCassa"},
                                           ModeCase{"MAGAZZINO", ""}, ModeCase{"BOOKING", ""},
                                           ModeCase{"ZORID", "CmdLavoraZorid", "English"},
                                           ModeCase{"CASSA", "CmdLavoraCassa", "English"}, ModeCase{"MAGAZZINO", "", "English"},
                                           ModeCase{"BOOKING", "", "English"}),
                         [](const auto& info) {
                             const std::string language = info.param.language;
                             return std::string(info.param.mode) + (language == "Italiano" ? "" : "_" + language);
                         });

// The hotel shell opened from the main menu comes in front, and its "Esci" returns to the menu.
TEST(TouchModeRoadShell, TheShellOpensInFrontAndItsExitReturnsToTheMenu) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!::station().isMaster || !::station().bookingPart) GTEST_SKIP() << "the demo station has no hotel";
    ModeRoad road{station, "CASSA"};
    ASSERT_TRUE(station.screen.tap(road.menuKeyOf(*station.first)));
    Form* main = road.main();
    ASSERT_EQ(road.front(), main);
    // Full-screen windows fill the screen: nothing of the window behind shows beside them.
    const QRect screen = station.screen.screenRect();
    EXPECT_EQ(main->frameGeometry(), screen) << "the main menu";
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdLavoraCassa")));
    Form* shell = formregistry::find("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->frameGeometry(), screen) << "the hotel shell";
    // The shell opens its planner over itself: the planner's exit returns to the shell.
    waitForTheShellsPlanner(station.screen);
    Form* top = road.front();
    ASSERT_NE(top, nullptr);
    if (top != shell) {
        EXPECT_EQ(top->name(), "FrmPrenotazioni");
        EXPECT_EQ(top->frameGeometry(), screen) << "the planner";
        EXPECT_EQ(modalhost::activeForm(), top);
        ASSERT_TRUE(tapCaption(station.screen, top, Traduci("Esci")));
    }
    EXPECT_EQ(road.front(), shell);
    EXPECT_EQ(modalhost::activeForm(), shell);
    ASSERT_TRUE(tapCaption(station.screen, shell, Traduci("Esci")));
    EXPECT_FALSE(shell->isVisible());
    EXPECT_EQ(road.front(), main) << "the menu that opened the shell in front again";
    EXPECT_EQ(modalhost::activeForm(), main);
}

}  // namespace

namespace {

// The hotel shell in front and active, by touch from the main menu: the planner it opens over
// itself left by its exit.
Form* shellInFront(TouchStation& station, ModeRoad& road) {
    if (road.front() == road.main()) station.screen.tap(menuKey(*road.main(), "CmdLavoraCassa"));
    Form* shell = formregistry::find("mdiPrincipale");
    if (!shell || !shell->isVisible()) return nullptr;
    if (Form* top = road.front(); top && top != shell && top->name() == "FrmPrenotazioni")
        tapCaption(station.screen, top, Traduci("Esci"));
    return road.front() == shell ? shell : nullptr;
}

// A window opened from the hotel shell by one of its keys, and closed by touch, gives the screen
// back to the shell: in front and the window system's active window, with the main menu left
// where it was.
TEST(TouchModeRoadShell, WindowsOpenedFromTheShellCloseBackToIt) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ModeRoad road{station, "BOOKING", "mode-BOOKING-shell"};
    Form* shell = shellInFront(station, road);
    ASSERT_NE(shell, nullptr) << "the hotel shell in front, not " << (road.front() ? road.front()->name().toStdString() : "none");
    Onlooker onlooker(station.screen);
    ASSERT_TRUE(station.screen.tap("tbAddebito"));
    ASSERT_TRUE(onlooker.said.join("\n").contains("FrmAddebitoGiornaliero")) << onlooker.said.join("\n").toStdString();
    EXPECT_EQ(road.front(), shell) << "in front after the daily charge: " << road.front()->name().toStdString();
    EXPECT_EQ(modalhost::activeForm(), shell);
    // Under a window manager the activation comes back from the window system a little later (on
    // a loaded machine, seconds later).
    QTest::qWaitFor([&] { return QApplication::activeWindow() == shell; }, 10000);
    EXPECT_EQ(QApplication::activeWindow(), shell) << "the window system's active window";

    // The menu brought forward by the window system alone (a touch on it under a window
    // manager): a window opened from it closes back to the menu, not to the shell.
    Form* menu = road.main();
    menu->raise();
    menu->activateWindow();
    QTest::qWaitFor([&] { return QApplication::activeWindow() == menu; }, 10000);
    ASSERT_EQ(road.front(), menu);
    ASSERT_TRUE(station.screen.tap(menuKey(*menu, "CmdClienti")));
    Form* opened = road.front();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, menu);
    ASSERT_TRUE(Onlooker::leaveByTouch(station.screen, *opened)) << opened->name().toStdString();
    EXPECT_EQ(road.front(), menu) << "in front after " << opened->name().toStdString() << ": " << road.front()->name().toStdString();
    ASSERT_NE(shellInFront(station, road), nullptr);

    // The shell's "Menù Funzioni" brings the main menu in front.
    ASSERT_TRUE(station.screen.tap("TbMenùFunzioni"));
    EXPECT_EQ(road.front(), menu) << road.front()->name().toStdString();
    QTest::qWaitFor([&] { return QApplication::activeWindow() == menu; }, 10000);
    EXPECT_EQ(QApplication::activeWindow(), menu) << "the window system's active window";
}

}  // namespace
