// The till reached from the hotel shell (a master with the booking part): the shell opens it as a
// modal window, and the till's own way out leaves it at the first touch, back to the shell. Named
// with the mode roads, so it runs under the window manager too.
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/translation.h"
#include "core/forms/modalhost.h"
#include "hotel/shell/mdiprincipale.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"
#include "xstacking.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

Form* front(TouchScreen& screen) {
    screen.settle();
    return qobject_cast<Form*>(screen.windows().value(0));
}

// The window in front once the one awaited has come there and stays there once the screen has
// settled, or after two seconds: under a window manager on a busy machine a window shown or closed
// moves the stacking a moment later, and may move it more than once.
Form* frontOnceSettled(TouchScreen& screen, const Form* awaited) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        (void)QTest::qWaitFor([&] { return front(screen) == awaited; }, 2000);
    return front(screen);
}

// The modal windows shown as they are, in their own event loop, not handed to a test's driver.
struct RealModalLoops {
    ModalDriver* was = modalhost::driver();
    RealModalLoops() { modalhost::setDriver(nullptr); }
    ~RealModalLoops() { modalhost::setDriver(was); }
};

// The way out of the till: "Esci" at 800x600, the functions key at 1024x768.
QWidget* tillExit(PrincipaleCassa& till) {
    return till.CmdEsci800->isVisible() ? static_cast<QWidget*>(till.CmdEsci800) : drawnKey(till, till.Functions, 1);
}

// From the mode's first window to the main menu's counter-sale key and the hotel shell it opens,
// the shell in front once its planner is left.
void toTheShell(TouchStation& station, mdiPrincipale*& shell) {
    TouchScreen& screen = station.screen;
    if (auto* first = qobject_cast<PrincipaleCassa*>(station.first)) ASSERT_TRUE(screen.tap(tillExit(*first)));
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    if (!main->isVisible()) main = shownMainMenu();
    ASSERT_EQ(front(screen), main);
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdLavoraCassa")));
    shell = qobject_cast<mdiPrincipale*>(formregistry::find("mdiPrincipale"));
    ASSERT_NE(shell, nullptr);
    // The shell opens its planner over itself: the planner's exit returns to the shell.
    waitForTheShellsPlanner(screen);
    if (Form* top = front(screen); top && top != shell) ASSERT_TRUE(tapCaption(screen, top, Traduci("Esci")));
    ASSERT_EQ(front(screen), shell);
}

}  // namespace

class TouchModeRoadTillFromTheShell : public ::testing::TestWithParam<const char*> {};

// From the mode's first window to the main menu, the shell, the till and out of it; on the way,
// the receipt history opened over the till and closed gives the till back in front, not the shell.
TEST_P(TouchModeRoadTillFromTheShell, TheTillsExitLeavesAtTheFirstTouch) {
    TouchStation station(GetParam());
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!::station().isMaster || !::station().bookingPart) GTEST_SKIP() << "the demo station has no hotel";
    TouchScreen& screen = station.screen;
    mdiPrincipale* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(toTheShell(station, shell));

    auto* till = qobject_cast<PrincipaleCassa*>(formByName("PrincipaleCassa"));
    ASSERT_NE(till, nullptr);
    RealModalLoops real;
    // Inside the till's modal loop, as soon as the till stands in front: its way out touched until
    // it goes, at most three times.
    int touches = 0;
    QString seen, historyShown, afterHistory, tillOnTop = "the till";
    QTimer watch, inHistory;
    watch.setInterval(20);
    inHistory.setInterval(20);
    // Inside the history's loop: it is left with its "Esci".
    QObject::connect(&inHistory, &QTimer::timeout, [&] {
        Form* history = formregistry::find("StoricoScontrino");
        if (!history || !history->isVisible() || QApplication::activeModalWidget() != history) return;
        inHistory.stop();
        historyShown = front(screen) ? front(screen)->name() : QString("nothing");
        static_cast<StoricoScontrino*>(history)->CmdEsci_Click();
    });
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!till->isVisible() || QApplication::activeModalWidget() != till) return;
        watch.stop();
        seen = front(screen) ? front(screen)->name() : QString("nothing");
        inHistory.start();
        till->cmdMinimizza->click();
        inHistory.stop();
        Form* back = frontOnceSettled(screen, till);
        afterHistory = back ? back->name() : QString("nothing");
        // Under a window manager, its own stacking too.
        if (QGuiApplication::platformName() == QLatin1String("xcb") && !QStandardPaths::findExecutable("xprop").isEmpty()) {
            QTest::qWaitFor([&] { return onTopForTheWindowManager(*till); }, 2000);
            tillOnTop = onTopForTheWindowManager(*till) ? "the till" : xProperty("root", "_NET_CLIENT_LIST_STACKING");
        }
        QPointer<PrincipaleCassa> t(till);
        while (t && t->isVisible() && touches < 3) {
            QWidget* exit = tillExit(*till);
            ASSERT_EQ(screen.untouchable(exit).toStdString(), "");
            screen.tap(exit);
            ++touches;
            // The whole answer time of the window system before a second touch is counted (a
            // touch the till lost stays lost: a busy machine's slow answer is not counted as one).
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QTest::qWaitFor([&] { return !t || !t->isVisible(); }, 1000);
            QCoreApplication::processEvents();
        }
        if (t && t->isVisible()) t->Hide();  // never left open: the test goes on
    });
    watch.start();
    ASSERT_TRUE(screen.tap(shell->Toolbar1.at("tbPuntoCassa")));
    watch.stop();
    EXPECT_EQ(seen.toStdString(), "PrincipaleCassa") << "the till in front";
    EXPECT_EQ(historyShown.toStdString(), "StoricoScontrino") << "the history in front";
    EXPECT_EQ(afterHistory.toStdString(), "PrincipaleCassa") << "in front once the history closed";
    EXPECT_EQ(tillOnTop.toStdString(), "the till") << "on top for the window manager once the history closed";
    EXPECT_EQ(touches, 1) << "the till's exit touched " << touches << " times";
    EXPECT_FALSE(till->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, TouchModeRoadTillFromTheShell, ::testing::Values("BOOKING", "CASSA"));

// The shell's restaurant key brings back the plan the station already shows, in front: at 800x600
// it opened the larger layout's plan as a second, empty window over the first.
TEST(TouchModeRoadShellRestaurant, TheRestaurantKeyShowsTheStationsOwnPlan) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!::station().isMaster || !::station().bookingPart) GTEST_SKIP() << "the demo station has no hotel";
    // The shell reached as a waiter does, by the plan's "Booking" key: a window shown with no touch
    // behind it is put under the window in front by the window manager, which keeps a window that
    // nobody asked for from taking the screen.
    auto* plan = qobject_cast<TablePlanForm*>(station.first);
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(station.screen.tap(plan->CmdBooking->isVisible() ? static_cast<QWidget*>(plan->CmdBooking) : skinKey(*plan, 17)));
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_NE(shell, nullptr);
    // The shell opens its planner over itself: the planner's exit returns to the shell.
    waitForTheShellsPlanner(station.screen);
    if (Form* top = front(station.screen); top && top != shell) ASSERT_TRUE(tapCaption(station.screen, top, Traduci("Esci")));
    Form* back = frontOnceSettled(station.screen, shell);
    ASSERT_EQ(back, shell) << (back ? back->objectName().toStdString() : std::string("none")) << " stands in front of the shell";
    ASSERT_TRUE(station.screen.tap(shell->Toolbar1.at("tbRistorante")));
    EXPECT_EQ(frontOnceSettled(station.screen, station.first), station.first);
    QStringList plans;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("TablePlanForm")) plans << w->objectName();
    EXPECT_EQ(plans, QStringList{station.first->objectName()});
}
