// Command bar look-up and the life of the Outlook window sinks.
#include "hostfakes.h"
#include "officeaddin/hosts/commandbars.h"
#include "officeaddin/outlook/windowsinks.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace officeaddin;

namespace {

// The bars differ only in case, or in having no name, so a look-up that ignores case or trims
// spaces would return the wrong index.
TEST(CommandBarLookUp, MatchesTheNameExactly) {
    fakes::FakeBars bars;
    for (const QString& name : {QString("standard"), QString("Formatting"), QString("Standard"), QString()}) bars.add(name);
    struct Case {
        QString wanted;
        int index;  // -1: none
    } cases[] = {{"Standard", 2}, {"standard", 0}, {"STANDARD", -1}, {"Standard ", -1}, {QString(), 3}, {"", -1}};
    // A null name finds the null-named bar at index 3 while an empty name finds none, although
    // QString's == treats the two as equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted.toStdString());
        CommandBar* found = FindCommandBar(&bars, c.wanted);
        EXPECT_EQ(found, c.index < 0 ? nullptr : bars.bars[c.index].get());
    }
}

// Writes its disconnection and its destruction to a log it holds by reference, so the log has to
// outlive the sink.
struct RecordingSink : WindowSink {
    RecordingSink(int n, QStringList& log) : n(n), log(log) {}
    ~RecordingSink() override { log << QString("discard %1").arg(n); }
    void disconnectAll() override { log << QString("disconnect %1").arg(n); }
    int n;
    QStringList& log;
};

TEST(OutlookWindowSinks, KeepTenClosedSinksAndDiscardThemAtTheEleventhClose) {
    QStringList log;
    WindowSinkLists lists;
    // Plain pointers for naming the sinks in closed(); the lists own them.
    std::vector<WindowSink*> sinks;
    for (int i = 0; i < 12; ++i) {
        auto s = std::make_unique<RecordingSink>(i, log);
        sinks.push_back(s.get());
        lists.add(std::move(s));
    }
    for (int i = 0; i < 10; ++i) lists.closed(sinks[i]);
    EXPECT_EQ(lists.pendingCount(), 10u);
    EXPECT_TRUE(log.filter("discard").isEmpty());

    log.clear();
    // The eleventh close discards the ten pending sinks, then disconnects sink 10 and leaves it as
    // the only pending one.
    lists.closed(sinks[10]);
    EXPECT_EQ(lists.pendingCount(), 1u);
    EXPECT_EQ(log.filter("discard").size(), 10);
    EXPECT_EQ(log.last(), "disconnect 10");

    // a close from a window whose sink is not active changes nothing
    log.clear();
    // Sink 10 is pending, not yet destroyed, so the pointer is still valid here.
    lists.closed(sinks[10]);
    EXPECT_EQ(lists.pendingCount(), 1u);
    EXPECT_TRUE(log.isEmpty());

    lists.releaseAll();
    // The pending sink was disconnected at its close and is only discarded; sink 11, still active,
    // must be disconnected before it goes.
    EXPECT_EQ(log, (QStringList{"discard 10", "disconnect 11", "discard 11"}));
    EXPECT_EQ(lists.activeCount() + lists.pendingCount(), 0u);
}

}  // namespace
