// A touch the window system aimed at the window below a modal window still opening reaches the
// opening window's key under the finger (a bill's "Esci" touched as it appeared did nothing).
#include "core/forms/openinginput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The window system's time of each press a control receives.
struct PressTimes : QObject {
    QList<ulong> times;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) times << static_cast<QMouseEvent*>(e)->timestamp();
        return false;
    }
};

struct TwoWindows {
    QWidget below, front;
    QPushButton* key = new QPushButton("Esci", &front);
    int clicks = 0;
    TwoWindows() {
        below.setGeometry(0, 0, 400, 300);
        below.show();
        front.setGeometry(50, 50, 200, 150);
        key->setGeometry(10, 100, 80, 40);
        QObject::connect(key, &QPushButton::clicked, [this] { ++clicks; });
        front.setWindowModality(Qt::ApplicationModal);
        front.show();
    }
    QPoint onKey() const { return key->mapToGlobal(key->rect().center()); }
    bool touch(QWidget* aimed, const QPoint& at, ulong time = 0) {
        const bool pressed = handToTheWindowInFront(aimed, QEvent::MouseButtonPress, at, time);
        const bool released = handToTheWindowInFront(aimed, QEvent::MouseButtonRelease, at, time + 60);
        return pressed && released;
    }
};

}  // namespace

TEST(OpeningWindowInput, ATouchAimedBelowReachesTheKeyOfTheWindowOpening) {
    TwoWindows w;
    PressTimes pressed;
    w.key->installEventFilter(&pressed);
    ASSERT_EQ(QApplication::activeModalWidget(), &w.front);
    EXPECT_TRUE(w.touch(&w.below, w.onKey(), 4242));
    EXPECT_EQ(w.clicks, 1);
    // The touch keeps its time: a message box tells by it the second tap of a double tap.
    EXPECT_EQ(pressed.times, QList<ulong>({4242}));
    // Outside the opening window the touch stays refused; one aimed at it is its own already.
    EXPECT_FALSE(w.touch(&w.below, w.below.mapToGlobal(QPoint(380, 280))));
    EXPECT_FALSE(w.touch(&w.front, w.onKey()));
    EXPECT_FALSE(w.touch(nullptr, w.onKey()));
    EXPECT_EQ(w.clicks, 1);
}

// Once open, the window takes nothing aimed elsewhere: a modal window a window manager left behind
// another one must not act unseen.
TEST(OpeningWindowInput, AnOpenWindowTakesNothingAimedElsewhere) {
    TwoWindows w;
    const QPoint background = w.front.mapToGlobal(QPoint(150, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.touch(&w.below, background); }, 5000));
    EXPECT_FALSE(w.touch(&w.below, w.onKey()));
    EXPECT_EQ(w.clicks, 0);
}
