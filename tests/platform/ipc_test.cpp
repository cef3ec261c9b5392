/*
 * Checks shared memory, mutexes and events between threads and between real processes. A test
 * creates an object by a short name; a child function or a second thread then opens the same name,
 * and the test looks at what each side sees. Children report through their exit status, and
 * runChild accepts nothing but a normal end with 0 in time.
 */
#include "childprocess.h"
#include "platform/apperror.h"
#include "platform/ipc/sharedobjects.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform::ipc;

namespace {

// Each test gets its own name prefix; children inherit it through the environment.
class Ipc : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        // The process number keeps test runs at the same time apart, and the counter keeps the
        // tests of one run apart: the second test of process 4711 gets ordtest.4711.2.
        qputenv("ORDALIS_IPC_PREFIX", QStringLiteral("ordtest.%1.%2.").arg(getpid()).arg(++n).toUtf8());
    }
    void TearDown() override { qunsetenv("ORDALIS_IPC_PREFIX"); }
};

bool runChild(const QString& name, const QStringList& args) {
    std::unique_ptr<QProcess> p(startTestChild(name, args));
    return p->waitForFinished(10000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

}  // namespace

ORDALIS_TEST_CHILD(lockAndDie) {
    auto m = Mutex::open(args.value(0));
    if (!m || m->lock(1000) != LockResult::Acquired) return 1;
    _exit(0);  // dies holding the mutex
}

ORDALIS_TEST_CHILD(writeAndSignal) {
    auto mem = SharedMemory::open(args.value(0), 64);
    auto ev = Event::open(args.value(1));
    if (!mem || !ev) return 1;
    std::strcpy(static_cast<char*>(mem->data()), "from the child");
    ev->set();
    return 0;
}

TEST_F(Ipc, SharedMemoryIsOwnerOnlyAndSeenByAnotherProcess) {
    auto mem = SharedMemory::create("Block", 64);
    auto ev = Event::create("Written");
    struct stat st {};
    ASSERT_EQ(stat(("/dev/shm" + systemName("Block")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(SharedMemory::open("Block", 65), nullptr);  // smaller than asked for
    EXPECT_EQ(SharedMemory::open("NoSuchBlock", 8), nullptr);

    ASSERT_TRUE(runChild("writeAndSignal", {"Block", "Written"}));
    EXPECT_TRUE(ev->wait(1000));
    EXPECT_STREQ(static_cast<const char*>(mem->data()), "from the child");
    mem.reset();  // the creator removes the name
    EXPECT_EQ(SharedMemory::open("Block", 64), nullptr);
}

TEST_F(Ipc, MutexIsRecursiveAndTimesOutForOthers) {
    auto m = Mutex::create("M");
    ASSERT_EQ(m->lock(100), LockResult::Acquired);
    ASSERT_EQ(m->lock(100), LockResult::Acquired);  // the owner takes it again
    LockResult other = LockResult::Failed;
    qint64 waited = 0;
    // The mutex belongs to a thread, so a second thread is enough to play the other owner.
    std::thread([&] {
        auto same = Mutex::open("M");
        QElapsedTimer t;
        t.start();
        other = same->lock(150);
        waited = t.elapsed();
    }).join();
    EXPECT_EQ(other, LockResult::TimedOut);
    EXPECT_GE(waited, 140);
    // Two locks need two unlocks before another thread can take the mutex.
    m->unlock();
    m->unlock();
    std::thread([&] {
        auto same = Mutex::open("M");
        other = same->lock(0);
        same->unlock();
    }).join();
    EXPECT_EQ(other, LockResult::Acquired);
}

TEST_F(Ipc, PeerDyingHoldingTheMutexDoesNotBlockTheOthers) {
    auto m = Mutex::create("Guard");
    ASSERT_TRUE(runChild("lockAndDie", {"Guard"}));
    // Abandoned also hands over the mutex, so it needs its unlock; the lock after that is an
    // ordinary one.
    EXPECT_EQ(m->lock(1000), LockResult::Abandoned);
    m->unlock();
    EXPECT_EQ(m->lock(1000), LockResult::Acquired);
    m->unlock();
}

TEST_F(Ipc, EventsResetAsTheyWereCreated) {
    auto autoEv = Event::create("Auto");
    auto manual = Event::create("Manual", true);
    EXPECT_FALSE(autoEv->wait(20));
    autoEv->set();
    autoEv->set();  // no count: still one signal
    // This wait, through a second handle, uses up the signal for all handles, so the next wait
    // times out.
    EXPECT_TRUE(Event::open("Auto")->wait(0));
    EXPECT_FALSE(autoEv->wait(20));

    manual->set();
    EXPECT_TRUE(manual->wait(0));
    EXPECT_TRUE(manual->wait(0));
    manual->reset();
    EXPECT_FALSE(manual->wait(10));

    auto local = Event::createLocal(false);
    std::thread t([&] { local->set(); });
    EXPECT_TRUE(local->wait(2000));
    t.join();
    EXPECT_EQ(Event::open("NoSuchEvent"), nullptr);
}
