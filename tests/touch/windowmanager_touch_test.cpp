// What a window manager changes for a finger: a notice on the screen and drawn for all its time,
// and the plan's "Minimizza" that leaves a way back where the station has no taskbar.
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/modalhost.h"
#include "modalscript.h"
#include "platform/taskbar.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"
#include "xstacking.h"

#include <QGuiApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// A clock that waits as the real one does and, at the end of each wait made while the notice is
// up, looks at what the screen shows where the notice's text lies.
struct LookingClock : platform::Clock {
    explicit LookingClock(platform::Clock& real, QWidget& label) : real(real), label(label) {}
    QDateTime now() const override { return real.now(); }
    void wait(int ms, bool pumpEvents) override {
        if (label.isVisible()) ms = std::max(ms, 850);  // the real time the notice stands
        if (!pumpEvents || !label.isVisible()) return pumpEvents ? QCoreApplication::processEvents() : void();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        look();
    }
    // The share of the label's pixels that the screen shows as the label draws them.
    void look() {
        ++looks;
        const QRect r(label.mapToGlobal(QPoint(0, 0)), label.size());
        const QImage shot = label.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
        const QImage drawn = label.grab().toImage().scaled(shot.size());
        int same = 0, all = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2, ++all)
                if (shot.pixel(x, y) == drawn.pixel(x, y)) ++same;
        if (all) worst = std::min(worst, 100 * same / all);
    }
    platform::Clock& real;
    QWidget& label;
    int looks = 0, worst = 100;
};

// The notice's own blocking wait, made real and looked at as it ends.
struct BlockingLook : LookingClock {
    using LookingClock::LookingClock;
    void wait(int ms, bool pumpEvents) override {
        if (!label.isVisible()) return;
        if (pumpEvents) return LookingClock::wait(ms, pumpEvents);
        QThread::msleep(static_cast<unsigned long>(std::max(ms, 850)));
        look();
    }
};

}  // namespace

// The "Apri Cassetto" notice under a window manager (which maps and frames the window a moment
// after it is shown): for its whole time the screen shows its text, not an empty frame.
TEST(TouchUnderWindowManager, TheDrawerNoticeShowsItsTextOnTheScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen (tools/under-window-manager.sh)";
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    frmInfo& notice = form<frmInfo>();
    BlockingLook clock(station.clock, *notice.lblMsg);
    platform::ScopedClock scoped(clock);
    ModalScript script;
    script.expect("frmInfo");
    ASSERT_TRUE(station.screen.tap(drawnKey(plan, plan.cmdCassetto, 13)));
    EXPECT_EQ(script.pending(), 0);
    ASSERT_GT(clock.looks, 0);
    EXPECT_GE(clock.worst, 95) << "per cent of the notice's text on the screen";
}

// "Minimizza" minimises the plan where a taskbar brings it back; on a station without one the
// main menu comes in front instead, and its restaurant key brings the plan back, which then stays
// up when an order window closes.
TEST(TouchUnderWindowManager, MinimiseLeavesAWayBackToThePlan) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    ASSERT_TRUE(station.screen.tap(drawnKey(plan, plan.cmdServizio, 15)));
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(plan.isMinimized());
    EXPECT_FALSE(plan.isVisible());
    ASSERT_TRUE(main->isVisible());
    // Under a window manager the menu reaches the screen a moment later.
    QElapsedTimer waited;
    waited.start();
    while (!(main->windowHandle() && main->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(station.screen.untouchable(menuKey(*main, "CmdLavoraZorid")), "");
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdLavoraZorid")));
    ASSERT_TRUE(plan.isVisible());
    EXPECT_FALSE(plan.isMinimized());

    // With a taskbar the plan is minimised, and shown again whole.
    platform::FakeTaskbar bar;
    platform::setTaskbar(&bar);
    // A finger touches the plan once it is on the screen: the window manager answers a request
    // to minimise only for a window it has mapped.
    waited.restart();
    while (!(plan.windowHandle() && plan.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(200);
    EXPECT_TRUE(station.screen.tap(drawnKey(plan, plan.cmdServizio, 15)));
    // A window manager minimises the window a moment later.
    waited.restart();
    while (!plan.isMinimized() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(plan.isMinimized());
    plan.Show();
    // ... and restored by it a moment later too.
    waited.restart();
    while (plan.isMinimized() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(plan.isMinimized());
    platform::setTaskbar(nullptr);
}

// A plan minimised by "Minimizza" and brought back from the taskbar (the window manager restores
// it, the program is not asked) stays up when an order window opened from it closes.
TEST(TouchUnderWindowManager, ThePlanRestoredFromTheTaskbarStaysUpAfterAnOrder) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen (tools/under-window-manager.sh)";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool, the taskbar's stand-in";
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    platform::FakeTaskbar bar;
    platform::setTaskbar(&bar);
    const std::unique_ptr<void, void (*)(void*)> builtInAgain(&bar, [](void*) { platform::setTaskbar(nullptr); });
    const auto waitFor = [](const std::function<bool()>& done, int maxMs = 10000) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < maxMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(200);
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return plan.windowHandle() && plan.windowHandle()->isExposed(); }));
    ASSERT_TRUE(station.screen.tap(drawnKey(plan, plan.cmdServizio, 15)));
    ASSERT_TRUE(waitFor([&] { return plan.isMinimized(); }));
    // The taskbar asks the window manager to bring the window back.
    QProcess::execute("xdotool", {"windowactivate", QString::number(plan.winId())});
    ASSERT_TRUE(waitFor([&] { return !plan.isMinimized() && plan.windowHandle()->isExposed(); }));

    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    for (int order = 1; order <= 2; ++order) {
        ModalScript script;
        script.expect(station.screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").click("SSAnnulla");
        script.expect("frmInfo");  // "Nessuna Modifica effettuata"
        ASSERT_TRUE(station.screen.tap(plan.Command1.find(table)));
        EXPECT_EQ(script.pending(), 0);
        waitFor([&] { return plan.isMinimized(); }, 1500);  // a window manager's answer comes within this
        EXPECT_FALSE(plan.isMinimized()) << "after order " << order;
        EXPECT_TRUE(plan.isVisible());
    }
}

// A window shown modally, put away and shown again modeless before its modal showing returns (the
// plan opened from the customer account, hidden and brought back by the room bill) is an ordinary
// window for the window manager afterwards: it loses the modal hint, and a window shown after it
// comes in front of it.
TEST(TouchUnderWindowManager, AWindowShownAgainModelessLosesTheModalHint) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen (tools/under-window-manager.sh)";
    if (QStandardPaths::findExecutable("xprop").isEmpty()) GTEST_SKIP() << "needs xprop to read the window's hints";
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const auto mapped = [](const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); };
    Form dialog;
    dialog.setObjectName("frmProvaModale");
    dialog.resize(400, 300);
    // The real modal loop, as on a station: the harness's stand-in for the user would close the dialog.
    ModalDriver* const script = modalhost::driver();
    modalhost::setDriver(nullptr);
    const std::unique_ptr<ModalDriver, void (*)(ModalDriver*)> restored(script, [](ModalDriver* d) { modalhost::setDriver(d); });
    bool shownAgain = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::qWaitFor([&] { return mapped(dialog); }, 10000);
        EXPECT_TRUE(xProperty(xWindow(dialog), "_NET_WM_STATE").contains("_NET_WM_STATE_MODAL")) << "shown modally";
        dialog.Hide();
        dialog.Show();
        shownAgain = dialog.isVisible();
    });
    dialog.Show(vbModal);
    ASSERT_TRUE(shownAgain);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(dialog); }, 10000));  // the hint is read as the window is mapped
    // The window manager writes the window's state a moment after it maps it again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !xProperty(xWindow(dialog), "_NET_WM_STATE").contains("_NET_WM_STATE_MODAL"); }, 5000))
        << "the modal hint stays";

    Form other;
    other.setObjectName("frmProvaAltra");
    other.resize(300, 200);
    other.Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(other) && onTopForTheWindowManager(other); }, 5000))
        << "the window shown last stays behind the one shown modally before";
    other.Unload();
    dialog.Unload();
}
