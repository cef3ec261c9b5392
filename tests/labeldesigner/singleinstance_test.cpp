// The hand-over from a second copy to the running one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <future>

#include "labeldesigner/common/singleinstance.h"
#include "platform/com/localserver.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QUuid>

using namespace labeldesigner;

namespace {
bool askRunning(const QString& text) {
    auto answer = std::async(std::launch::async, [text] { return ActivateRunningInstance(text, 3000); });
    QElapsedTimer t;
    t.start();
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    return answer.get();
}
}  // namespace

TEST(SingleInstanceTest, SecondCopyHandsOverToTheRunningOne) {
    QTemporaryDir dir;
    setInstanceSocketName(dir.filePath("instance"));
    EXPECT_FALSE(askRunning("AddressAddIn"));  // nobody runs yet
    int activations = 0;
    QStringList handed;
    {
        RunningInstance running([&] { ++activations; }, [&](const QString& t) { handed << t; });
        ASSERT_TRUE(running.listening());
        EXPECT_TRUE(askRunning("AddressAddIn"));
        EXPECT_TRUE(askRunning(""));
        EXPECT_EQ(activations, 2);
        EXPECT_EQ(handed, QStringList{"AddressAddIn"});
    }
    EXPECT_FALSE(askRunning("x"));
    RunningInstance again([] {}, [](const QString&) {});  // a new copy listens after the first one ended
    EXPECT_TRUE(again.listening());
    setInstanceSocketName({});
}

// One copy a home: the copy of another home neither hands over to the running one nor serves its
// automation classes; the copy of the same home hands over.
TEST(SingleInstanceTest, CopiesOfTwoHomesRunSideBySide) {
    QTemporaryDir a, b;
    setInstanceSocketName({});
    platform::setStationHome(a.path());
    const QString socketA = instanceSocketName(), classA = platform::com::classSocketPath(QUuid::createUuid());
    int activations = 0;
    RunningInstance running([&] { ++activations; }, [](const QString&) {});
    ASSERT_TRUE(running.listening());
    platform::setStationHome(b.path());
    EXPECT_NE(instanceSocketName(), socketA);
    EXPECT_NE(QFileInfo(platform::com::classSocketPath(QUuid::createUuid())).path(), QFileInfo(classA).path());
    EXPECT_FALSE(askRunning("")) << "a copy of another home handed over";
    platform::setStationHome(a.path());
    EXPECT_TRUE(askRunning(""));
    EXPECT_EQ(activations, 1);
    platform::setStationHome({});
}
