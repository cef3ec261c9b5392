/*
 * Checks how services sent by the server become events at the host's sink, and how a host's answer
 * travels back. The server fills the shared block and waits; the control's event thread posts an
 * event, which fires when the host's thread processes its Qt events. For this reason the tests run
 * the host while a service is pending, or hold it still to bring about the late case. A service is
 * completed towards the server even when its event is disabled, late or dropped.
 */
#include "zelmofixture.h"

using namespace zelmo;
using namespace zelmo::test;

namespace {

struct Fired {
    DISPID id;
    std::vector<Variant> args;
};

// Records the events; answers data events with `answer` when set.
class Sink : public platform::com::ComObject<platform::com::IDispatch> {
public:
    std::vector<Fired> fired;
    // Null means that the host leaves the answer alone. An empty but non-null string is an answer
    // too, and clears the server's text.
    QString answer;
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return platform::com::queryInterface<platform::com::IDispatch>(this, iid, out);
    }
    // Not needed, because events are delivered by number and not by name.
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return platform::com::E_NOTIMPL; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        // Copied before the answer is filled in, so a test sees the arguments as they were
        // delivered.
        fired.push_back({id, args});
        // args is passed by reference, and the fourth argument is where the control looks for the
        // answer after the call.
        if (id == EventId::Data && !answer.isNull()) args[3] = answer;
        return 0;
    }
};

class Events : public ZelmoSite {
protected:
    // Held by pointer so that TearDown can destroy the control at a chosen moment.
    std::unique_ptr<Control> owner;
    ZelmoControl* ctl = nullptr;
    Sink* sink = new Sink;
    std::int32_t pid = getpid();
    void SetUp() override {
        ZelmoSite::SetUp();
        owner = std::make_unique<Control>();
        ctl = owner->c;
        ctl->Advise(sink);
        ASSERT_EQ(ctl->Open(""), 0);
    }
    void TearDown() override {
        // The control goes first, since it may still use both the sink and the server while it
        // closes. The test's own reference to the sink follows, and the fixture comes last.
        owner.reset();
        sink->Release();
        ZelmoSite::TearDown();
    }
    bool service(int code, const std::function<void(SharedBlock&)>& fill,
                 const std::function<void(const SharedBlock&)>& after = {}) {
        // sendService blocks until the control reports the service done or 3000 ms pass. It
        // therefore runs beside the host's event loop; otherwise the event could not fire during
        // the wait.
        return whileHostRuns([&] { return server->sendService(pid, code, 1, fill, 3000, after); });
    }
};

}  // namespace

TEST_F(Events, ServicesBecomeEventsWhenEnabled) {
    StatusRecord status{};
    std::strcpy(status.HelloText, "pronto");
    struct Case {
        int code;
        // Points at the control's own switch, so that one loop can test a service with its event
        // off and then on.
        std::atomic<bool>* enable;
        std::function<void(SharedBlock&)> fill;
        DISPID event;
        std::vector<Variant> args;
    };
    // The expected arguments start with the register number. Some values change form on the way:
    // the -5 of the direct command arrives as the text "-5", and the status record as the text
    // made by MakeStatusText.
    const Case cases[] = {
        {Service::IODirect, &ctl->ioDirectEnable, [](SharedBlock& b) { b.EventValue = -5; }, EventId::IODirect,
         {std::int32_t(1), Variant("-5")}},
        {Service::OutputComplete, &ctl->outputCompleteEnable,
         [](SharedBlock& b) { b.EventValue = 17; b.Result = 4; }, EventId::OutputComplete,
         {std::int32_t(1), std::int32_t(17), std::int32_t(4)}},
        {Service::StatusUpdate, &ctl->statusUpdateEnable, [status](SharedBlock& b) { b.Status = status; },
         EventId::StatusUpdate, {std::int32_t(1), Variant(QString::fromLatin1(MakeStatusText(status)))}},
        {Service::NewReport, &ctl->newReportReadyEnable,
         [](SharedBlock& b) { putText(b.Text, "/r/z1.txt"); b.ReportType = 3; }, EventId::NewReportReady,
         {std::int32_t(1), std::int32_t(3), Variant("/r/z1.txt")}},
        {Service::HistoryReady, &ctl->historyReadyEnable, [](SharedBlock& b) { putText(b.Text, "/r/h.txt"); },
         EventId::HistoryReady, {std::int32_t(1), Variant("/r/h.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sink->fired.clear();
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(service(c.code, c.fill));  // disabled: no event, done at once
        // An unanswered data event takes at least 290 ms further down, so a disabled event that
        // still waited for the host would exceed this limit.
        EXPECT_LT(t.elapsed(), 250);
        EXPECT_TRUE(sink->fired.empty());
        c.enable->store(true);
        ASSERT_TRUE(service(c.code, c.fill));
        ASSERT_EQ(sink->fired.size(), 1u);
        EXPECT_EQ(sink->fired[0].id, c.event);
        EXPECT_EQ(sink->fired[0].args, c.args);
    }
    sink->fired.clear();
    ASSERT_TRUE(service(Service::Polling, {}));
    // Every event of the table is enabled by now, so the silence is due to the codes: neither
    // polling nor the unknown 99 has one. Both are still reported as done.
    ASSERT_TRUE(service(99, {}));
    EXPECT_TRUE(sink->fired.empty());
}

// The server's polling service writes one line to the control's debug output, and nothing else.
TEST_F(Events, PollingWritesOneDebugLine) {
    // The line may be written on a thread other than the test's, so the list is guarded.
    std::mutex lock;
    QList<QByteArray> lines;
    setDebugOutput([&](const QByteArray& line) {
        std::lock_guard guard(lock);
        lines << line;
    });
    ASSERT_TRUE(service(Service::Polling, {}));
    // The callback refers to local variables and must be taken out before they go.
    setDebugOutput(nullptr);
    std::lock_guard guard(lock);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("[CLIENTx] ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("\r\n"));
    EXPECT_TRUE(sink->fired.empty());
}

TEST_F(Events, DataEventsCarryTheHostsAnswerBack) {
    ctl->dataEnable = true;
    sink->answer = "OK-42";
    QByteArray reply;
    const auto fill = [](SharedBlock& b) {
        putText(b.Text, "ABCdata");
        putText(b.ReplyText, "server");
    };
    // Reads the reply out of the block as the service finishes, before later services can
    // overwrite it.
    const auto take = [&reply](const SharedBlock& b) { reply = getText(b.ReplyText); };
    ASSERT_TRUE(service(Service::Data1, fill, take));
    ASSERT_EQ(sink->fired.size(), 1u);
    EXPECT_EQ(sink->fired[0].args[1].toInt(), 4276803);  // 'A' * 65536 + 'B' * 256 + 'C'
    EXPECT_EQ(sink->fired[0].args[3].toString(), "server");  // the answer starts as the server left it
    EXPECT_EQ(reply, "OK-42");
    // Empty but not null, so the sink does answer and the text "server" is replaced by nothing.
    sink->answer = "";
    ASSERT_TRUE(service(Service::Data2, fill, take));
    EXPECT_EQ(reply, "");

    // A host that does not handle the event in time: the server's text stays, and the late
    // answer is dropped.
    sink->answer = "late";
    QElapsedTimer t;
    t.start();
    // Called on the host's own thread, which is blocked until the control gives up waiting for the
    // event.
    ASSERT_TRUE(server->sendService(pid, Service::Data1, 1, fill, 3000, take));  // the host runs no events meanwhile
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_EQ(reply, "server");
    QCoreApplication::processEvents();  // now it fires, with its own arguments
    // Two events were answered before, so the late one is the third. Its answer goes into
    // arguments that no longer lead to the block.
    ASSERT_EQ(sink->fired.size(), 3u);
    EXPECT_EQ(getText(server->block()->ReplyText), "server");
}

TEST_F(Events, CloseWithAnEventPendingDoesNotDeadlock) {
    ctl->statusUpdateEnable = true;
    // Runs on another thread because the service stays open until Close, called below on the
    // host's thread, lets it finish.
    auto pending = std::async(std::launch::async, [this] {
        return server->sendService(pid, Service::StatusUpdate, 1, {}, 5000);
    });
    // Give the event thread time to post the event; the host does not run it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer t;
    t.start();
    // Close is called on the very thread that the event is waiting for. If it waited for the event
    // to be handled, neither side could go on.
    EXPECT_EQ(ctl->Close(), 0);
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_TRUE(pending.get());  // the server still got its service-done
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink->fired.empty());  // dropped with the hidden window
}
