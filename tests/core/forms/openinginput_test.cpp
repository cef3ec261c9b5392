// A touch the window system aimed at the window below a modal window still opening reaches the
// opening window's key under the finger (a bill's "Esci" touched as it appeared did nothing).
#include "core/forms/openinginput.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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
    bool touch(QWidget* aimed, const QPoint& at) {
        const bool pressed = handToTheWindowInFront(aimed, QEvent::MouseButtonPress, at);
        const bool released = handToTheWindowInFront(aimed, QEvent::MouseButtonRelease, at);
        return pressed && released;
    }
};

}  // namespace

TEST(OpeningWindowInput, ATouchAimedBelowReachesTheKeyOfTheWindowOpening) {
    TwoWindows w;
    ASSERT_EQ(QApplication::activeModalWidget(), &w.front);
    EXPECT_TRUE(w.touch(&w.below, w.onKey()));
    EXPECT_EQ(w.clicks, 1);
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
