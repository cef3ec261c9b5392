/*
 * Drives the control as a host does, through direct calls, late binding and the registered module,
 * and checks the result codes along with what reaches the server. Most tests pair a Control with
 * the fixture's server object, whose switches make it silent, late or slow; one test starts the
 * real server program instead. Control and server meet in a shared block guarded by a named mutex,
 * so several tests hold that mutex or let a process die with it. Two child programs, run in
 * processes of their own, play the dying holder and a second client. The server's record of
 * received requests is cleared before the steps whose traffic is checked.
 */
#include "cashregistercontrol/module.h"
#include "childprocess.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "zelmofixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>

#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <sys/wait.h>

using namespace zelmo;
using namespace zelmo::test;

namespace {
class ZelmoControlTest : public ZelmoSite {};
const QString kSale = "<SELLITEM><PLUCODE>A1</PLUCODE><PRICE>2,50</PRICE><QUANTITY>1</QUANTITY></SELLITEM>";
}  // namespace

// Walks one control through closed, open and closed again. A closed control answers 2, and so does
// a second Open on an open one. IODirect differs: it gives 10 here, the code that an unclaimed
// register gives elsewhere.
TEST_F(ZelmoControlTest, OpenWriteReadCloseGiveTheControlsResults) {
    Control ctl;
    std::int32_t job = 0;
    QString data;
    // Closed: every method that needs the link says so.
    EXPECT_EQ(ctl->Write(1, 2, kSale, &job), 2);
    // Service 5 is a valid one to ask for here, yet the closed state is reported first.
    EXPECT_EQ(ctl->Read(1, 5, data), 2);
    EXPECT_EQ(ctl->Close(), 2);
    EXPECT_EQ(ctl->IODirect(1, "x", 0), 10);
    EXPECT_EQ(ctl->ClearOutput(1), 2);
    EXPECT_EQ(ctl->Claim(1), 2);
    EXPECT_EQ(ctl->ClearInput(1), 2);

    ASSERT_EQ(ctl->Open(""), 0);
    EXPECT_EQ(ctl->Open(""), 2);
    EXPECT_EQ(ctl->Write(9, 2, kSale, &job), 7);  // a register the server does not know
    EXPECT_EQ(ctl->Write(1, 9, kSale, &job), 1);
    // Empties the record so that the next check sees the traffic of the unclaimed Write alone.
    server->clearReceived();
    EXPECT_EQ(ctl->Write(1, 4, kSale, &job), 10);  // not claimed: nothing is sent
    EXPECT_TRUE(sentCodes().empty());
    EXPECT_EQ(ctl->Read(1, 7, data), 1);
    // Service 2 goes through without a claim, where service 4 above needed one. It reaches the
    // server as exactly one SellArticle request.
    EXPECT_EQ(ctl->Write(1, 2, kSale, &job), 0);
    EXPECT_EQ(sentCodes(), std::vector<int>{Request::SellArticle});
    EXPECT_EQ(ctl->Close(), 0);
    EXPECT_FALSE(ctl->isOpen());
    EXPECT_EQ(ctl->Open(""), 0);  // any number of times
    EXPECT_EQ(ctl->Close(), 0);
}

TEST_F(ZelmoControlTest, PropertiesAndCapabilitiesThroughLateBinding) {
    Control ctl;
    // A borrowed pointer with no reference of its own, so it must not be used after ctl is gone.
    auto* d = static_cast<platform::com::IDispatch*>(ctl.c);
    using platform::com::InvokeKind;
    // Reads a property by name as a scripting host would. The name is added to the failure text
    // because many properties share this one line.
    const auto get = [d](const char* name) {
        std::vector<Variant> none;
        Variant r;
        EXPECT_EQ(platform::com::invokeByName(d, name, InvokeKind::PropertyGet, none, &r), 0) << name;
        return r;
    };
    // Hands back the result code instead of checking it, since some callers want the code and
    // others just the effect.
    const auto put = [d](const char* name, Variant v) {
        std::vector<Variant> a{std::move(v)};
        return platform::com::invokeByName(d, name, InvokeKind::PropertyPut, a);
    };
    EXPECT_EQ(get("Version").toInt(), 200001);
    EXPECT_EQ(get("ControlDescription").toString(), "Zelmo 2.0.0.1");
    // Writing the version is accepted with 0 but changes nothing, so a host that tries it sees no
    // error.
    EXPECT_EQ(put("Version", std::int32_t(5)), 0);
    EXPECT_EQ(get("Version").toInt(), 200001);
    EXPECT_EQ(get("MaxHistoryRecords").toInt(), 50000);
    EXPECT_FALSE(get("DataEventEnable").toBool());
    put("DataEventEnable", true);
    // The name is looked up without regard to case.
    EXPECT_TRUE(get("dataeventenable").toBool());
    // A value above the limit is cut to it and not refused: 70000 becomes 60000.
    put("MaxPLURecords", std::int32_t(70000));
    EXPECT_EQ(get("MaxPLURecords").toInt(), 60000);
    put("MaxPLURecords", std::int32_t(100));
    ASSERT_EQ(ctl->Open(""), 0);
    put("MaxPLURecords", std::int32_t(200));  // ignored while open
    EXPECT_EQ(get("MaxPLURecords").toInt(), 100);

    // The numbers sit on both sides of the edges between supported and unsupported services, such
    // as 1 and 2, 14 and 15, 79 and 80, 85 and 86, or 105 and 106. Moving an edge by one breaks
    // one of the two loops.
    for (int s : {1, 15, 51, 79, 86, 100, 106}) EXPECT_EQ(ctl->GetCapability(1, s), 1) << s;
    for (int s : {2, 14, 80, 85, 101, 105}) EXPECT_EQ(ctl->GetCapability(7, s), 0) << s;

    // The fourth argument is the job id. Its starting 0 is replaced inside args by the call, so
    // args has to stay alive and be read afterwards.
    std::vector<Variant> args{std::int32_t(1), std::int32_t(2), Variant(kSale), std::int32_t(0)};
    Variant r;
    ASSERT_EQ(platform::com::invokeByName(d, "Write", InvokeKind::Method, args, &r), 0);
    EXPECT_EQ(r.toInt(), 0);
    EXPECT_EQ(args[3].toInt(), server->block()->JobCounter);  // the job id comes back in place
}

// Takes away one thing after another that Open needs. The failing cases share result 3, so the
// order matters: what an earlier step broke has to be repaired before the next cause is tested.
TEST_F(ZelmoControlTest, OpenFailsWithoutItsArticleFileOrItsServer) {
    QFile::remove(folder + "/ZelmoPlu.bin");
    Control noPlu;
    EXPECT_EQ(noPlu->Open(""), 3);
    EXPECT_FALSE(noPlu->isOpen());
    // Puts the article file back, or the failures below would come from it and not from the
    // server.
    writeEmptyPluFile(folder);

    // A server that takes no attach: the control stays closed.
    server->setSilent(true);
    Control silent;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(silent->Open(""), 3);
    EXPECT_FALSE(silent->isOpen());
    EXPECT_LT(t.elapsed(), 1500);
    server->setSilent(false);

    // A server that takes the attach but is late to say so: the control opens all the same.
    server->setLateAttach(true);
    // The folder is set before Open so that ReportFolder can show that the server's data arrived
    // despite the late answer.
    server->setServerFolder("/var/zelmo");
    Control late;
    ASSERT_EQ(late->Open(""), 0);
    EXPECT_EQ(late->ReportFolder(), "/var/zelmo");
    std::int32_t job = 0;
    EXPECT_EQ(late->Write(1, 2, kSale, &job), 0);
    EXPECT_EQ(late->Close(), 0);
    server->setLateAttach(false);

    // No server and no program to start: fails at once.
    server.reset();
    // The fixture's server is gone and the folder holds no program, so there is nothing to wait
    // for and the limit is tighter than for a silent server.
    Control none;
    t.restart();
    EXPECT_EQ(none->Open(""), 3);
    EXPECT_LT(t.elapsed(), 500);

    // A server program that ends before it publishes the block: the control stops waiting.
    QFile script(folder + "/ZelmoServer");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 1\n");
    // Closing writes the text out. It also has to come before the start, because Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    // A newly written file carries no execute permission, and without it the program could not be
    // started at all.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Control early;
    t.restart();
    EXPECT_EQ(early->Open(""), 3);
    EXPECT_LT(t.elapsed(), 100 * 20);  // well before the tries run out
    EXPECT_LT(early->link().startedServer(), 0);  // reaped
}

TEST_F(ZelmoControlTest, StartsTheServerProgramFromItsFolder) {
    // With the fixture's server gone, Open has to start the program it finds in the folder.
    server.reset();
    ASSERT_TRUE(QFile::link(ZELMO_SERVER, folder + "/ZelmoServer"));
    // A handle of the host that any child would inherit: the server gets none of the host's.
    const int hostFile = ::open("/dev/null", O_RDONLY);
    // Numbers 0 to 2 are the standard streams, which a child normally has as well, so the check
    // under /proc would mean nothing for them.
    ASSERT_GT(hostFile, 2);
    auto closeHostFile = qScopeGuard([hostFile] { ::close(hostFile); });
    Control ctl;
    // The result is kept and asserted later. An ASSERT here would return before the guard that
    // ends the server is in place.
    const int opened = ctl->Open("");
    const pid_t pid = ctl->link().startedServer();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1/fd/%2").arg(pid).arg(hostFile)));
    // A failed open must not leave the server running: it would hold the test's output open.
    auto reap = qScopeGuard([pid] {
        kill(pid, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie until the test
        // program ends.
        waitpid(pid, nullptr, 0);
    });
    ASSERT_EQ(opened, 0);
    std::int32_t job = 0;
    EXPECT_EQ(ctl->Write(1, 2, "<OPEN_DRAWER>", &job), 0);
    EXPECT_EQ(ctl->Close(), 0);
    kill(pid, SIGTERM);
    // Bounded: a server that does not end on SIGTERM fails the test instead of hanging it.
    bool ended = false;
    // At most 100 rounds of 50 ms, so about 5 seconds. With WNOHANG, waitpid gives 0 while the
    // child still runs and its pid once it has ended.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The pid was collected above and the system may give it to another process, so the guard must
    // not send SIGKILL to it any more.
    if (ended) reap.dismiss();
    EXPECT_TRUE(ended);
}

TEST_F(ZelmoControlTest, RequestsAreBoundedAndSurviveAPeerDyingWithTheMutex) {
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    server->setSilent(true);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ctl->link().SendRequest(Request::Void, 1), 3);
    // The lower bound shows that the control really waited for a reply and did not give up at
    // once.
    EXPECT_GE(t.elapsed(), 1400);
    server->setSilent(false);

    // Someone holds the block mutex: requests give 3, claim operations 4.
    auto held = std::async(std::launch::async, [] {
        auto m = platform::ipc::Mutex::open(kBlockMutexName);
        m->lock(-1);
        // Held for longer than a claim waits, so Claim runs into its time limit while the lock is
        // still taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(1700));
        m->unlock();
    });
    // Gives the other thread time to take the mutex; without it Claim could get there first and
    // succeed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ctl->Claim(1), 4);
    // Waits for the unlock, so that the child started next can get the mutex within its own limit.
    held.get();

    std::unique_ptr<QProcess> child(startTestChild("holdBlockMutexAndDie", {}));
    ASSERT_TRUE(child->waitForFinished(10000));
    // Exit code 0 means that the child had the mutex when it died; it returns 1 when it could not
    // get it.
    ASSERT_EQ(child->exitCode(), 0);
    std::int32_t job = 0;
    // Works because the next one to lock takes over the mutex of the dead process. Otherwise this
    // request would time out.
    EXPECT_EQ(ctl->Write(1, 2, kSale, &job), 0);
    EXPECT_EQ(ctl->Close(), 0);
}

// A reply that comes after its request timed out is not taken for the next request's.
TEST_F(ZelmoControlTest, ALateReplyIsNotTakenForTheNextRequest) {
    // Has to be set before the control is made and opened. With 100 ms to wait and a reply after
    // 200 ms, the first request is sure to time out.
    defaultTimeouts().replyMs = 100;
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    server->setReplyDelay(200);
    // Taken before the request, so that the late reply can be recognised by the count going up.
    const int answered = server->answered();
    EXPECT_EQ(ctl->link().SendRequest(Request::Void, 1), 3);
    server->setReplyDelay(0);
    QElapsedTimer t;
    t.start();
    while (server->answered() == answered && t.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The late reply must be out before the next request is sent, or the test would pass without
    // having met the case.
    ASSERT_GT(server->answered(), answered);
    // Two different results make a mix-up visible: if the stale Void reply were taken for this
    // request, 42 would not come back.
    server->setResult(Request::SellArticle, 42);
    server->setResult(Request::Void, 5);
    EXPECT_EQ(ctl->link().SendRequest(Request::SellArticle, 1), 42);
    EXPECT_EQ(ctl->link().SendRequest(Request::Void, 1), 5);
    EXPECT_EQ(ctl->Close(), 0);
}

ORDALIS_TEST_CHILD(holdBlockMutexAndDie) {
    auto m = platform::ipc::Mutex::open(kBlockMutexName);
    if (!m || m->lock(1000) != platform::ipc::LockResult::Acquired) return 1;
    // Ends the process without running destructors, so m is never unlocked or closed in an orderly
    // way.
    _exit(0);
}

// A second client in its own process: claims register 1, then closes when told.
ORDALIS_TEST_CHILD(claimingClient) {
    // The parent passes its own folder, so that both processes work on the same station.
    platform::setStationHome(args.value(0));
    defaultTimeouts() = shortTimeouts();
    Control ctl;
    QTextStream out(stdout), in(stdin);
    if (ctl->Open("") != 0 || ctl->Claim(1) != 0) return 1;
    // endl also flushes. Text left in the buffer would keep the parent waiting for the line.
    out << "claimed" << Qt::endl;
    // Blocks with the claim held until the parent writes a line.
    in.readLine();
    // Leaves without a Release, so giving up the claim is left to Close, whose result becomes the
    // exit code.
    return ctl->Close();
}

TEST_F(ZelmoControlTest, ClaimsBetweenTwoClients) {
    Control a;
    ASSERT_EQ(a->Open(""), 0);
    // CheckClaim gives 10 for a register nobody holds, 3 for one held by another client and 0 for
    // one's own. Release gives 7, 3 and 0 in the same cases.
    EXPECT_EQ(a->CheckClaim(1), 10);
    EXPECT_EQ(a->Release(1), 7);

    std::unique_ptr<QProcess> b(startTestChild("claimingClient", {folder}));
    // The line arrives after the child's Claim succeeded, so the calls below are sure to meet a
    // foreign claim.
    ASSERT_TRUE(b->waitForReadyRead(10000));
    ASSERT_EQ(b->readLine().trimmed(), "claimed");
    std::int32_t job = 0;
    server->clearReceived();
    EXPECT_EQ(a->Claim(1), 3);
    EXPECT_EQ(a->IODirect(1, "*U", 0), 10);
    EXPECT_EQ(a->ClearOutput(1), 10);
    // Service 2 needs no claim of its own, but it is refused while another client holds the
    // register.
    EXPECT_EQ(a->Write(1, 2, kSale, &job), 10);
    EXPECT_EQ(a->Release(1), 3);
    EXPECT_EQ(a->CheckClaim(1), 3);
    // The refusals were decided in the control; none of these calls was sent.
    EXPECT_TRUE(sentCodes().empty());

    b->write("close\n");
    ASSERT_TRUE(b->waitForFinished(10000));
    EXPECT_EQ(b->exitCode(), 0);
    // Its claims went with it.
    EXPECT_EQ(a->CheckClaim(1), 10);
    EXPECT_EQ(a->Claim(1), 0);
    EXPECT_EQ(a->Claim(1), 3);  // also for the holder
    EXPECT_EQ(a->CheckClaim(1), 0);
    EXPECT_EQ(a->Write(1, 4, kSale, &job), 0);
    EXPECT_EQ(a->IODirect(1, "*U", -2), 0);
    // The third argument of IODirect travels unchanged, negative values included.
    EXPECT_EQ(server->received().back().block.CommandMode, -2);
    EXPECT_EQ(a->Release(1), 0);

    // Register 1 was released just before, so the ids 100 to 199 find 100 free entries and fill
    // them.
    for (int id = 100; id < 200; ++id) ASSERT_EQ(a->Claim(id), 0) << id;
    EXPECT_EQ(a->Claim(500), 3);  // all 100 entries taken
}

TEST_F(ZelmoControlTest, JobIdsGrowAcrossRequestsAndCommandsUseOneUp) {
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    std::int32_t first = 0, second = 0;
    ASSERT_EQ(ctl->Write(1, 2, kSale, &first), 0);
    ASSERT_EQ(ctl->IODirect(1, "*U", 0), 0);  // takes an id without giving it
    ASSERT_EQ(ctl->Write(1, 2, kSale, &second), 0);
    // If the first sale got 5, the command used 6 and the second sale gets 7.
    EXPECT_EQ(second, first + 2);
}

TEST_F(ZelmoControlTest, ReportServicesSendTheRegistersCommandStrings) {
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    // One Read call and the exact commands, in order, that it has to produce.
    struct Case {
        int ecr, service;
        QString input;
        int result;
        std::vector<QByteArray> commands;
    };
    // The same service gives different strings on different registers: compare service 51 on
    // registers 1 and 2. The second row also shows that a space before the closing bracket of the
    // end tag is accepted. The last two rows fail, with 1 for service 82 on register 2 and 2 for
    // the unknown register 9, and send nothing.
    const Case cases[] = {
        {1, 51, "<REPORT><PRINT>1</PRINT></REPORT>", 0, {"0;#S3:3;", "0;*2;+2;#S049:048:101;*3;"}},
        {1, 82, "<ZEROSET><PRINT>1</PRINT></ZEROSET >", 0, {"0;#S3:3;", "0;*2;+3;#S053:049:101;*3;"}},
        {1, 52, "", 0, {"0;#S3:3;", "0;*2;+2;*B1:999999999999;#H;*3;"}},
        {2, 51, "<REPORT><PRINT>1</PRINT></REPORT>", 0, {"*LF", "*Sj", "*SZZ", "*LI", "*S10Q", "*SZi", "*U"}},
        {2, 53, "<REPORT><PRINT>0</PRINT></REPORT>", 0, {"*LF", "*SZi", "*SZZ", "*LI", "*SD", "*P", "*X5", "*SZi", "*U"}},
        {3, 58, "", 0, {"*LF", "*SZi", "*SZZ", "*LI", "*SA", "*P", "*SZi", "*U"}},
        {2, 82, "<ZEROSET><PRINT>1</PRINT></ZEROSET>", 1, {}},
        {9, 51, "", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ecr << "/" << c.service);
        // Without this the commands of earlier rows would be counted with this one.
        server->clearReceived();
        QString data = c.input;
        EXPECT_EQ(ctl->Read(c.ecr, c.service, data), c.result);
        EXPECT_EQ(server->commandTexts(), c.commands);
    }
}

TEST(ZelmoRegistration, RegistersCreatesAndUnregistersTheModule) {
    QTemporaryDir tmp;
    // Set before the module is registered, so that this test works on a station of its own.
    platform::setStationHome(tmp.path());
    using namespace platform::com;
    ASSERT_EQ(registerServerModule(ZELMO_MODULE), S_OK);
    auto store = classRegistry();
    const QString key = "CLSID\\" + guidText(kControlClsid);
    EXPECT_EQ(store.value(platform::RegistryRoot::ClassesRoot, key, {})->toText(), "Zelmo Control");
    EXPECT_EQ(store.value(platform::RegistryRoot::ClassesRoot, key + "\\MiscStatus\\1", {})->toText(), "132241");
    EXPECT_EQ(store.value(platform::RegistryRoot::ClassesRoot, "ZELMO.ZelmoPropPage.1\\CLSID", {})->toText(),
              guidText(kPropertyPageClsid));
    EXPECT_EQ(registeredControlFolder(), QFileInfo(ZELMO_MODULE).absolutePath());

    ComPtr<IDispatch> control;
    ASSERT_EQ(createInstance(kControlProgId, IDispatch::iid, control.out()), S_OK);
    // Calls through the created object and not through a linked class, which shows that the
    // registered entries lead to a working module.
    std::vector<Variant> args{std::int32_t(1), std::int32_t(51)};
    Variant r;
    ASSERT_EQ(invokeByName(control.get(), "GetCapability", InvokeKind::Method, args, &r), S_OK);
    EXPECT_EQ(r.toInt(), 1);
    EXPECT_EQ(control.as<IEventSource>() ? S_OK : E_NOINTERFACE, S_OK);
    ComPtr<IClassFactory> none;
    // Asking for an interface that the control does not have must fail cleanly and leave none
    // empty.
    EXPECT_EQ(control->QueryInterface(IClassFactory::iid, none.out()), E_NOINTERFACE);
    ComPtr<IUnknown> page;
    EXPECT_EQ(createInstance(kPropertyPageProgId, IUnknown::iid, page.out()), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    // Both objects have to be given up before the module may report that it can be unloaded.
    control.reset();
    page.reset();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    ASSERT_EQ(unregisterServerModule(ZELMO_MODULE), S_OK);
    EXPECT_FALSE(classRegistry().keyExists(platform::RegistryRoot::ClassesRoot, key));
    EXPECT_FALSE(classRegistry().keyExists(platform::RegistryRoot::ClassesRoot, kControlProgId));
    EXPECT_FALSE(classRegistry().keyExists(platform::RegistryRoot::ClassesRoot, "TypeLib\\" + guidText(kTypeLibId)));
    // The temporary folder is deleted when the test returns, so the station home must stop
    // pointing to it.
    platform::setStationHome({});
}
