// The hand-over from a second copy to the running one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <future>

#include "labeldesigner/common/singleinstance.h"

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
