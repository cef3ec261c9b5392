// A window kept in front of the one it was opened from, and never two windows standing for each
// other: the booking entry opened from a window that stood for it closed a ring of owners.
#include "core/forms/windowowner.h"

#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QWindow* ownerOf(QWidget& w) { return w.windowHandle() ? w.windowHandle()->transientParent() : nullptr; }

}  // namespace

TEST(WindowOwner, StandsForTheOwnersWindowUntilReleased) {
    QWidget planner, booking;
    auto* key = new QPushButton(&planner);  // the key it was opened by stands for its window
    ASSERT_TRUE(keepInFrontOf(booking, key));
    ASSERT_NE(planner.windowHandle(), nullptr);
    EXPECT_EQ(ownerOf(booking), planner.windowHandle());
    releaseFromOwner(booking);
    EXPECT_EQ(ownerOf(booking), nullptr);
}

TEST(WindowOwner, NoOwnerOrItselfLeavesTheLinkItHad) {
    QWidget main, menu;
    ASSERT_TRUE(keepInFrontOf(menu, &main));
    EXPECT_FALSE(keepInFrontOf(menu, nullptr));
    EXPECT_FALSE(keepInFrontOf(menu, &menu));
    EXPECT_EQ(ownerOf(menu), main.windowHandle());
}

// A ring of two or of three windows is never closed; the link the window had stays.
TEST(WindowOwner, ALinkClosingARingIsNotMade) {
    QWidget a, b, c, d;
    ASSERT_TRUE(keepInFrontOf(b, &a));  // b over a
    EXPECT_FALSE(keepInFrontOf(a, &b));
    EXPECT_EQ(ownerOf(a), nullptr);
    ASSERT_TRUE(keepInFrontOf(c, &b));  // c over b over a
    ASSERT_TRUE(keepInFrontOf(a, &d));
    EXPECT_FALSE(keepInFrontOf(a, &c));
    EXPECT_EQ(ownerOf(a), d.windowHandle());
    // A window may move to another owner that does not stand for it.
    EXPECT_TRUE(keepInFrontOf(c, &d));
    EXPECT_EQ(ownerOf(c), d.windowHandle());
}
