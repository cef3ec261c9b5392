#include "platform/clock.h"

#include <gtest/gtest.h>
#include <memory>

// A clock installed for a scope inside another's gives the outer one back: its time, and the
// waits made after the inner scope are the outer clock's (no real sleep).
TEST(Clock, AScopedClockGivesBackTheClockThatWasThere) {
    const QDateTime outerStart(QDate(2026, 1, 15), QTime(12, 0, 0));
    const QDateTime innerStart(QDate(2031, 6, 1), QTime(8, 30, 0));
    platform::ManualClock outer(outerStart);
    {
        platform::ScopedClock a(outer);
        {
            platform::ManualClock inner(innerStart);
            platform::ScopedClock b(inner);
            EXPECT_EQ(platform::now(), innerStart);
            platform::sleepBlocking(500);
            EXPECT_EQ(inner.waits(), 1);
        }
        EXPECT_EQ(platform::now(), outerStart);
        platform::sleepBlocking(1000);
        EXPECT_EQ(outer.waits(), 1);
        EXPECT_EQ(platform::now(), outerStart.addSecs(1));
    }
    // The outermost scope gives back the real clock.
    EXPECT_NE(&platform::clock(), static_cast<platform::Clock*>(&outer));
}

// Scopes that end out of order (a list of stations let go first to last) never bring back a
// clock whose scope has ended.
TEST(Clock, ScopesEndingOutOfOrderLeaveTheLatestAlive) {
    platform::Clock* real = &platform::clock();
    platform::ManualClock first, second(QDateTime(QDate(2030, 3, 1), QTime(9, 0, 0)));
    auto a = std::make_unique<platform::ScopedClock>(first);
    auto b = std::make_unique<platform::ScopedClock>(second);
    a.reset();
    EXPECT_EQ(&platform::clock(), static_cast<platform::Clock*>(&second));
    b.reset();
    EXPECT_EQ(&platform::clock(), real);
}
