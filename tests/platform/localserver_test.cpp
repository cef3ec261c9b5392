/*
 * Checks that objects served by one process can be created, called, found and released from
 * another over a local socket. Most tests put the server in the test process and start a child
 * that acts as the client; one turns this around and lets the client start the server. Echo
 * records its creation and destruction in a shared log, so a test can compare object lifetimes
 * after the clients have gone. Server and test share one thread, so a test that waits has to keep
 * the event loop turning, or the server could not answer the child. Results come back through exit
 * codes, the children's standard output and the log.
 */
#include "childprocess.h"
#include "platform/clock.h"
#include "platform/com/activation.h"
#include "platform/com/localserver.h"
#include "platform/com/registration.h"
#include "platform/paths.h"
#include "runtimefolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::com;

namespace {

const QUuid kClass{"{5B0E3F7A-61C2-4D7E-9A43-0C8D2E6F1B95}"};
// Echo answers this id with its IDispatch, so a client can ask for an interface id other than the
// standard ones.
const QUuid kOtherIid{"{5B0E3F7A-61C2-4D7E-9A43-0C8D2E6F1B96}"};

// What the server's objects did, in order ("created 1", "released 2", ...).
QStringList& serverLog() {
    static QStringList log;
    return log;
}

// A test object: Echo (1) returns its first argument and writes "back" into its second; Fail (2)
// throws; Fire (3) sends its argument to the advised sink as event 7; Count (4) answers how many
// calls the object served.
class Echo : public ComObject<IDispatch, IEventSource> {
public:
    // Plain pointers that hold no reference: the constructor adds and the destructor erases, so a
    // test can reach objects that were created for remote clients without prolonging their lives.
    static inline std::vector<Echo*> live;
    Echo() : n_(++made) {
        live.push_back(this);
        serverLog() << QStringLiteral("created %1").arg(n_);
    }
    ~Echo() override {
        std::erase(live, this);
        serverLog() << QStringLiteral("released %1").arg(n_);
    }
    // Runs on across the tests of one process. SetUp clears the log but not this counter, so a
    // test that expects "created 1" needs it to be 0 beforehand.
    static inline int made = 0;

    // IUnknown is answered through the IDispatch base, because the class has two interface bases
    // and one object should give one identity pointer. An unknown id sets the output to null and
    // adds no reference.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid == IEventSource::iid) *out = static_cast<IEventSource*>(this);
        else if (iid == IUnknown::iid || iid == IDispatch::iid || iid == kOtherIid) *out = static_cast<IDispatch*>(this);
        else return *out = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        // The ids must match the cases in Invoke, and the 4 passed below must match the length of
        // this table.
        static const DispatchName names[] = {{"Echo", 1}, {"Fail", 2}, {"Fire", 3}, {"Count", 4}};
        return findDispId(names, 4, name, id);
    }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) override {
        // Counted before the switch, so failed calls count too and Count includes itself: as the
        // first call on an object it answers 1.
        ++calls_;
        switch (id) {
        case 1:
            if (!args.empty()) *result = args[0];
            // Arguments are in/out: the change is made in the caller's vector, and for a remote
            // caller it has to travel back with the reply.
            if (args.size() > 1) args[1] = Variant("back");
            return S_OK;
        // Leaves the object as a C++ exception; the client is expected to see DISP_E_EXCEPTION and
        // to get this text from takeErrorInfo.
        case 2: throw std::runtime_error("The label file is damaged.");
        case 3: fire(args.empty() ? Variant() : args[0]); return S_OK;
        case 4: *result = Variant(std::int32_t(calls_)); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
    HRESULT Advise(IDispatch* sink) override {
        // adopt takes over a reference without adding one, so one is added first and the caller
        // keeps its own. A null sink ends the events.
        if (sink) sink->AddRef();
        sink_ = ComPtr<IDispatch>::adopt(sink);
        return S_OK;
    }
    void fire(const Variant& v) {
        // Invoke takes a modifiable vector, so the sink gets a copy and cannot change the caller's
        // value.
        std::vector<Variant> a{v};
        if (sink_) sink_->Invoke(7, InvokeKind::Method, a, nullptr);
    }

private:
    int n_;
    int calls_ = 0;
    ComPtr<IDispatch> sink_;
};

class EchoFactory : public ComObject<IClassFactory> {
public:
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown*, const QUuid& iid, void** out) override {
        // The new object starts with one reference, held here. QueryInterface adds the caller's,
        // and Release then gives up the first; if the interface is refused, that Release destroys
        // the object.
        auto* e = new Echo;
        const HRESULT h = e->QueryInterface(iid, out);
        e->Release();
        return h;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

// Gives false when the class cannot be served, for instance because another server already listens
// for it.
bool serveEcho(LocalClassServer& server) {
    auto f = ComPtr<IClassFactory>::adopt(new EchoFactory);
    return server.registerClassObject(kClass, f.get());
}

// A sink that keeps the events it receives.
class Sink : public ComObject<IDispatch> {
public:
    QStringList got;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        // Event 7 with the argument "Label.nvl" is kept as "7 Label.nvl", the text the event test
        // compares.
        got << QStringLiteral("%1 %2").arg(id).arg(args.empty() ? QString() : args[0].toString());
        return S_OK;
    }
};

// Returns silently when the time is up, so callers must check the outcome themselves. The limit is
// real time, not the platform clock, and nothing is processed if the condition already holds.
void runEventsUntil(const std::function<bool()>& done, int ms = 8000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

ClassRegistration localClass(const QString& progId, const QString& program) {
    ClassRegistration r;
    r.clsid = kClass;
    r.progId = progId;
    r.description = QStringLiteral("echo");
    r.localServer = program;
    return r;
}

}  // namespace

// Each test: its own runtime folder (the sockets) and station (the class registry).
class LocalServer : public ::testing::Test {
protected:
    OwnRuntimeFolder runtime;
    QTemporaryDir home;
    void SetUp() override {
        platform::setStationHome(home.path());
        serverLog().clear();
    }
    void TearDown() override {
        // Repeated here because a failed ASSERT can leave a test before it clears the variable
        // itself.
        qunsetenv("ORDALIS_TEST_CHILD");
        platform::setStationHome({});
    }
    std::unique_ptr<QProcess> child(const QString& name, const QStringList& args = {}) {
        // The station folder goes first, and the children read it as args.value(0), so both
        // processes use the same class registry.
        return std::unique_ptr<QProcess>(startTestChild(name, QStringList{home.path()} + args));
    }
};

// The client side of the calls test: one line per check on stdout, exit code 0 when all held.
ORDALIS_TEST_CHILD(echoClient) {
    platform::setStationHome(args.value(0));
    // The program does not exist, so creation can succeed only through the server already
    // listening in the parent.
    registerClass(localClass("Ordalis.EchoTest", "/nonexistent/server"));
    ComPtr<IDispatch> echo;
    if (failed(createInstance(QStringLiteral("Ordalis.EchoTest"), kOtherIid, echo.out()))) return 1;
    // Becomes the exit code, so one run reports every failed check instead of stopping at the
    // first.
    int bad = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            ++bad;
            std::fprintf(stderr, "failed: %s\n", what);
        }
    };
    // by dispid, with an in/out argument
    std::vector<Variant> a{Variant(std::int32_t(42)), Variant("in")};
    Variant r;
    check(echo->Invoke(1, InvokeKind::Method, a, &r) == S_OK && r == Variant(std::int32_t(42)), "dispid");
    check(a[1] == Variant("back"), "in/out written back");
    // by name, every kind of value
    const QByteArray bytes("\0\1\2\xff label", 11);
    // Null and the empty Variant are separate cases, and one list item holds a line break, which
    // must not split it.
    for (const Variant& v : {Variant(true), Variant(2.5), Variant("Etichetta àè"), Variant::null(), Variant(bytes),
                             Variant(QStringList{"A\r\nB", "C"}), Variant()}) {
        std::vector<Variant> one{v};
        Variant back;
        // The name is spelled unlike the table's "Echo", so the lookup has to ignore case.
        check(invokeByName(echo.get(), "ECHO", InvokeKind::Method, one, &back) == S_OK && back == v, "by name");
    }
    // unknown member, then an exception inside the object
    std::vector<Variant> none;
    check(invokeByName(echo.get(), "Nothing", InvokeKind::Method, none) == DISP_E_UNKNOWNNAME, "unknown name");
    check(echo->Invoke(2, InvokeKind::Method, none, &r) == DISP_E_EXCEPTION, "exception hr");
    check(takeErrorInfo() == "The label file is damaged.", "exception text");
    return bad;
}

TEST_F(LocalServer, CallsByDispidAndNameWithEveryValueAndErrorsServedInsideAModalBox) {
    LocalClassServer server;
    ASSERT_TRUE(serveEcho(server));
    auto p = child("echoClient");
    // the server answers while a modal box runs its own loop
    QMessageBox box(QMessageBox::Information, "Marlox", "Printing...");
    QTimer poll;
    // The box closes with 0 as soon as the client has ended, while the timer below closes it with
    // 1 after 9 seconds, so a hanging client fails the test instead of blocking it.
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (p->state() == QProcess::NotRunning) box.done(0);
    });
    poll.start(20);
    QTimer::singleShot(9000, &box, [&] { box.done(1); });
    EXPECT_EQ(box.exec(), 0) << "the client did not finish";
    p->waitForFinished(1000);
    EXPECT_EQ(p->exitCode(), 0);
    // The client's exit can be noticed before the server has handled the end of its connection, so
    // the loop runs on until the object is gone; then the log is complete.
    runEventsUntil([&] { return server.liveObjects() == 0; }, 2000);
    EXPECT_EQ(serverLog(), (QStringList{"created 1", "released 1"}));
}

// Creates three objects, then ends without releasing them.
ORDALIS_TEST_CHILD(createAndDie) {
    platform::setStationHome(args.value(0));
    for (int i = 0; i < 3; ++i) {
        // A raw pointer on purpose: a ComPtr would release the object at the end of each pass.
        IDispatch* leak = nullptr;
        if (failed(createLocalInstance(kClass, IDispatch::iid, reinterpret_cast<void**>(&leak)))) return 1;
    }
    // _exit does not flush the standard streams.
    std::fflush(stdout);
    // Skips destructors and exit handlers, so the server learns of the end only from the closed
    // connection.
    _exit(0);
}

TEST_F(LocalServer, ADisconnectedClientsObjectsAreReleasedInReverseOrder) {
    LocalClassServer server;
    int idle = 0;
    server.onIdle = [&] { ++idle; };
    ASSERT_TRUE(serveEcho(server));
    // Objects of earlier tests have raised the counter; from 0 the three objects are numbered 1 to
    // 3.
    Echo::made = 0;
    auto p = child("createAndDie");
    // Both conditions are needed: the process may be gone before the server has dropped its
    // connection and released the objects.
    runEventsUntil([&] { return p->state() == QProcess::NotRunning && server.clients() == 0; });
    EXPECT_EQ(serverLog(),
              (QStringList{"created 1", "created 2", "created 3", "released 3", "released 2", "released 1"}));
    EXPECT_EQ(server.liveObjects(), 0);
    // Three objects are released, but idle is reported once, after the last.
    EXPECT_EQ(idle, 1);
}

// Advises a sink, says "ready", waits for one event and prints it.
ORDALIS_TEST_CHILD(listenForEvent) {
    platform::setStationHome(args.value(0));
    ComPtr<IDispatch> echo;
    if (failed(createLocalInstance(kClass, IDispatch::iid, echo.out()))) return 1;
    auto sink = ComPtr<Sink>::adopt(new Sink);
    if (failed(echo.as<IEventSource>()->Advise(sink.get()))) return 2;
    std::printf("ready\n");
    // Output to a pipe is buffered; without the flush the parent would not see "ready" before the
    // wait below ends.
    std::fflush(stdout);
    // The event arrives through this process's loop, so the client must process events while it
    // waits.
    runEventsUntil([&] { return !sink->got.isEmpty(); }, 5000);
    std::printf("%s\n", qPrintable(sink->got.join(',')));
    return sink->got.isEmpty() ? 3 : 0;
}

TEST_F(LocalServer, EventsReachEachAdvisedClient) {
    LocalClassServer server;
    ASSERT_TRUE(serveEcho(server));
    auto a = child("listenForEvent");
    auto b = child("listenForEvent");
    // "ready" is printed after Advise has succeeded. Firing earlier could find an object without a
    // sink, and the event would be lost.
    runEventsUntil([&] { return a->canReadLine() && b->canReadLine(); });
    ASSERT_EQ(a->readLine().trimmed(), "ready");
    ASSERT_EQ(b->readLine().trimmed(), "ready");
    // Each client created its own object, so two must be alive before they fire.
    ASSERT_EQ(Echo::live.size(), 2u);
    for (Echo* e : Echo::live) e->fire(Variant("Label.nvl"));
    runEventsUntil([&] { return a->state() == QProcess::NotRunning && b->state() == QProcess::NotRunning; });
    for (QProcess* p : {a.get(), b.get()}) {
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_EQ(p->readAll().trimmed(), "7 Label.nvl");
    }
}

TEST_F(LocalServer, TheSocketIsTheOwnersOnlyAndAMalformedFrameClosesOnlyItsConnection) {
    LocalClassServer server;
    ASSERT_TRUE(serveEcho(server));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(classSocketPath(kClass)).constData(), &st), 0);
    // The mask drops the file type and leaves the permission bits: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(classSocketPath(kClass)).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // a second server of the same class is refused while the first listens
    LocalClassServer second;
    EXPECT_FALSE(serveEcho(second));

    // Puts a 4-byte big-endian length before the body and does not count those 4 bytes: the 5-byte
    // body of the unknown kind gives 00 00 00 05 and then the body.
    auto frame = [](const QByteArray& body) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(body.size()), out.data());
        return out + body;
    };
    auto bodyOf = [](auto fill) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        // A fixed stream version keeps the bytes the same whichever Qt version builds the test.
        s.setVersion(QDataStream::Qt_6_4);
        fill(s);
        return b;
    };
    // A well-formed creation request. Its body is 1 + 4 + 16 + 16 = 37 bytes, as a QUuid is
    // streamed in 16.
    const QByteArray create = frame(bodyOf([](QDataStream& s) { s << quint8(1) << quint32(1) << kClass << IDispatch::iid; }));
    // Each entry breaks one rule of the format. The first announces 2147483647 bytes but sends 4,
    // so it must be refused on the length alone, without waiting for the rest. The one with too
    // many arguments claims 100000 and sends none. The last is the valid creation request with 4
    // bytes added.
    const struct {
        const char* what;
        QByteArray bytes;
    } bad[] = {
        {"length above the bound", QByteArray::fromHex("7fffffff") + "xxxx"},
        {"empty frame", QByteArray::fromHex("00000000")},
        {"unknown kind", frame(bodyOf([](QDataStream& s) { s << quint8(99) << quint32(1); }))},
        {"truncated invoke", frame(bodyOf([](QDataStream& s) { s << quint8(3) << quint32(1) << quint32(1); }))},
        {"too many arguments",
         frame(bodyOf([](QDataStream& s) { s << quint8(3) << quint32(1) << quint32(1) << qint32(1) << quint8(0) << quint32(100000); }))},
        {"unknown value type",
         frame(bodyOf([](QDataStream& s) { s << quint8(3) << quint32(1) << quint32(1) << qint32(1) << quint8(0) << quint32(1) << quint8(77); }))},
        {"trailing bytes", frame(bodyOf([](QDataStream& s) { s << quint8(1) << quint32(1) << kClass << IDispatch::iid << quint32(5); }))},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        // Both connect for each case, so the good connection is already open when the bad frame
        // arrives.
        QLocalSocket good, evil;
        good.connectToServer(classSocketPath(kClass));
        evil.connectToServer(classSocketPath(kClass));
        ASSERT_TRUE(good.waitForConnected(1000) && evil.waitForConnected(1000));
        // A local connect can succeed before the server has accepted it, so the test waits until
        // the server counts both.
        runEventsUntil([&] { return server.clients() == 2; }, 2000);
        evil.write(c.bytes);
        evil.flush();
        runEventsUntil([&] { return evil.state() == QLocalSocket::UnconnectedState; }, 2000);
        EXPECT_EQ(evil.state(), QLocalSocket::UnconnectedState);
        // The answer to this request shows that the server still serves the other connection.
        good.write(create);
        good.flush();
        runEventsUntil([&] { return good.bytesAvailable() > 0; }, 2000);
        EXPECT_GT(good.bytesAvailable(), 0) << "the server stopped answering";
        good.disconnectFromServer();
        // The next case waits for exactly two clients, so this case's connections must be gone
        // first. Closing the good one also releases the object it created.
        runEventsUntil([&] { return server.clients() == 0; }, 2000);
    }
    EXPECT_EQ(server.liveObjects(), 0);
}

// The registered program started by a client: keeps its arguments, serves until the last
// object is released.
ORDALIS_TEST_CHILD(echoServer) {
    // The path comes through the environment because the command line is what this child has to
    // report.
    QFile out(qEnvironmentVariable("ECHO_SERVER_ARGS"));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(QCoreApplication::arguments().mid(1).join('\n').toUtf8());
    out.close();
    platform::setStationHome(qEnvironmentVariable("ORDALIS_HOME"));  // the client's home, as MarloxLbl takes it
    LocalClassServer server;
    // Ends the process when the last object has been released, which the test then sees from the
    // socket.
    server.onIdle = [] { QCoreApplication::quit(); };
    if (!serveEcho(server)) return 2;
    // Bounds the life of the process if no client comes or an object is never released.
    QTimer::singleShot(8000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

TEST_F(LocalServer, AClientStartsTheRegisteredProgramWithEmbeddingAndItEndsWithItsLastObject) {
    // a program path with blanks and shell characters: started as an argument list
    const QString program = home.filePath("Marlox Label; $(touch x) 'server'");
    // The link leads to this test binary, which plays the server when ORDALIS_TEST_CHILD names
    // echoServer.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), program));
    ASSERT_EQ(registerClass(localClass("Ordalis.EchoTest", program)), S_OK);
    // Both variables must be set before createInstance, as the program it starts inherits them
    // from this process.
    qputenv("ORDALIS_TEST_CHILD", "echoServer");
    qputenv("ECHO_SERVER_ARGS", QFile::encodeName(home.filePath("args.txt")));
    {
        ComPtr<IDispatch> echo;
        ASSERT_EQ(createInstance(QStringLiteral("Ordalis.EchoTest"), IDispatch::iid, echo.out()), S_OK);
        // The started server has its own copy of the environment by now; left set, the variable
        // would also reach programs started later.
        qunsetenv("ORDALIS_TEST_CHILD");
        std::vector<Variant> a{Variant("hello")};
        Variant r;
        EXPECT_EQ(invokeByName(echo.get(), "Echo", InvokeKind::Method, a, &r), S_OK);
        EXPECT_EQ(r, Variant("hello"));
    }
    QFile args(home.filePath("args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Exactly one argument is expected: blanks in the path must not have split it into more.
    EXPECT_EQ(args.readAll(), "-Embedding");
    // A shell would have run the "touch x" inside the path and left this file in the current
    // folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));
    // the server ends once its last object is gone: its socket stops answering
    QElapsedTimer t;
    t.start();
    bool gone = false;
    // Sleeping is fine here, since the server is another process and does not need this thread's
    // loop.
    while (!gone && t.elapsed() < 5000) {
        QLocalSocket s;
        s.connectToServer(classSocketPath(kClass));
        gone = !s.waitForConnected(200);
        if (!gone) QThread::msleep(50);
    }
    EXPECT_TRUE(gone);
}

// Asks for the live object of the class: prints "none" when there is none, else the object's
// answer to Echo.
ORDALIS_TEST_CHILD(findActive) {
    platform::setStationHome(args.value(0));
    ComPtr<IDispatch> found;
    const HRESULT h = getActiveObject(kClass, IDispatch::iid, found.out());
    // Having no object is a valid answer with exit code 0, so the parent can tell it from a failed
    // lookup or call.
    if (h == MK_E_UNAVAILABLE) {
        std::printf("none\n");
        return 0;
    }
    if (failed(h)) return 1;
    std::vector<Variant> a{Variant("found")};
    Variant r;
    if (found->Invoke(1, InvokeKind::Method, a, &r) != S_OK) return 2;
    std::printf("%s\n", qPrintable(r.toString()));
    return 0;
}

// The running-object table: a weak entry of this process, found here and by another process
// through the program serving the class; revoked, or with no server, there is none (and no
// program is started for it).
TEST_F(LocalServer, ALiveObjectEnteredInTheRunningObjectTableIsFoundByItsClass) {
    // Waits with the event loop running, because the child's question is answered by the server in
    // this process.
    const auto ask = [this] {
        auto p = child("findActive");
        runEventsUntil([&] { return p->state() == QProcess::NotRunning; });
        EXPECT_EQ(p->exitCode(), 0);
        return QString::fromLatin1(p->readAll().trimmed());
    };
    // The registered program is missing, so a lookup that tried to start it could not succeed
    // either; the expected answer is still "none".
    ASSERT_EQ(registerClass(localClass("Ordalis.EchoTest", home.filePath("missing"))), S_OK);
    EXPECT_EQ(ask(), "none");  // nobody serves the class: nothing is started
    LocalClassServer server;
    ASSERT_TRUE(serveEcho(server));
    // Serving the class is not enough: its factory could create an object, but a lookup must not.
    EXPECT_EQ(ask(), "none");
    auto echo = ComPtr<Echo>::adopt(new Echo);
    const std::uint32_t cookie = registerActiveObject(kClass, static_cast<IDispatch*>(echo.get()));
    EXPECT_NE(cookie, 0u);
    ComPtr<IDispatch> here;
    ASSERT_EQ(getActiveObject(kClass, IDispatch::iid, here.out()), S_OK);
    EXPECT_EQ(here.get(), static_cast<IDispatch*>(echo.get()));
    here.reset();
    EXPECT_EQ(ask(), "found");
    // The child's reference ends with its connection. The count returns to 0 although this test
    // still holds the object, so it covers what clients hold.
    runEventsUntil([&] { return server.liveObjects() == 0; }, 2000);
    EXPECT_EQ(server.liveObjects(), 0);
    revokeActiveObject(cookie);
    // The object is still alive here, so it is the revoked entry that makes it unavailable.
    EXPECT_EQ(getActiveObject(kClass, IDispatch::iid, here.out()), MK_E_UNAVAILABLE);
    EXPECT_EQ(ask(), "none");
}

TEST_F(LocalServer, AServerThatNeverListensIsWaitedForABoundedTimeOnTheClock) {
    // Waits made through the platform clock are added up instead of slept, so a 30-second limit
    // can be tested quickly.
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    // /bin/true starts but does not listen, so the full 30000 ms are used up; a missing program
    // fails at the start and costs no waiting.
    const struct {
        const char* what;
        QString program;
        HRESULT expected;
        qint64 waited;
    } cases[] = {
        {"not registered", {}, REGDB_E_CLASSNOTREG, 0},
        {"program that does not serve", "/bin/true", CO_E_SERVER_EXEC_FAILURE, 30000},
        {"missing program", home.filePath("missing"), CO_E_SERVER_EXEC_FAILURE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's registration; the case with an empty program needs the class
        // to stay unregistered.
        unregisterClass(kClass, {});
        if (!c.program.isEmpty()) {
            ASSERT_EQ(registerClass(localClass({}, c.program)), S_OK);
        }
        // The clock keeps its total across the cases, so each one is measured as a difference.
        const qint64 before = clock.waitedMs();
        QElapsedTimer real;
        real.start();
        ComPtr<IDispatch> d;
        EXPECT_EQ(createInstance(kClass, IDispatch::iid, d.out()), c.expected);
        EXPECT_GE(clock.waitedMs() - before, c.waited);
        // Allows 100 ms for the last waiting step: 30000 to 30100 passes for the program that does
        // not serve.
        EXPECT_LE(clock.waitedMs() - before, c.waited + 100);
        // Measured in real time, so a wait that bypassed the manual clock would fail here.
        EXPECT_LT(real.elapsed(), 5000);
    }
}
