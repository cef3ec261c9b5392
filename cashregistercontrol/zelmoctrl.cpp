#include "cashregistercontrol/zelmoctrl.h"

#include "cashregistercontrol/commandtext.h"
#include "cashregistercontrol/module.h"
#include "cashregistercontrol/xmltagdocument.h"
#include "platform/com/registration.h"
#include "platform/textfile.h"

#include <mutex>
#include <cstdio>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

namespace zelmo {

using namespace platform::com;

const QUuid kControlClsid{"{4A4F5324-FE67-4C83-96C0-FEF366F1B8EA}"};
const QUuid kPropertyPageClsid{"{17E583CA-79C3-4826-B917-0D3F9C3A75C7}"};
const QUuid kTypeLibId{"{0C982830-6420-4FCB-B940-B8C163EA1027}"};
const QUuid kDispatchIid{"{4AA91766-F2AD-4880-A726-21B8B89BA871}"};
const QUuid kEventsIid{"{6CF82BE7-06F2-4C0F-8378-4DE2739359EB}"};

namespace {

constexpr std::int32_t kVersion = 200001;
const char kDescription[] = "Zelmo 2.0.0.1";

// Command numbers of the hidden window, one per event.
namespace Command {
constexpr int Request = 32869, OutputComplete = 32870, StatusUpdate = 32871, Data = 32872, IODirect = 32873,
              NewReport = 32874, HistoryReady = 32875;
}

const char* const kStatusNames[kStatusWords] = {
    "OPERATING", "TICKETOPEN", "NFTICKETOPEN", "KEYINPUT", "RECONNECTED", "KEYLOCKED", "REMOTE", "FISCALIZED",
    "EUROFISCALIZED", "POWERDOWNRESUME", "PAYMENT", "BUSY", "OPERATORCODEINPUT", "PAPEROUT", "MEMORYRESET",
    "FMEMORYNEARFULL", "FMEMORYFULL", "GENERICERROR", "HWFAULT", "PRINTERERROR", "WRONGOPERATION", "EJDISCONNECTED"};

const DispatchName kMembers[] = {
    {"Version", 1}, {"ControlDescription", 2}, {"OutputCompleteEventEnable", 3}, {"StatusUpdateEventEnable", 4},
    {"DataEventEnable", 5}, {"PLURequestEventEnable", 6}, {"CustomerRequestEventEnable", 7},
    {"MFunctionRequestEventEnable", 8}, {"IODirectEventEnable", 9}, {"MaxHistoryRecords", 10},
    {"FreeHistoryRecords", 11}, {"PluFileName", 12}, {"MaxPLURecords", 13}, {"Open", 14}, {"Close", 15},
    {"GetCapability", 16}, {"Write", 17}, {"Read", 18}, {"IODirect", 19}, {"ClearInput", 20}, {"ClearOutput", 21},
    {"Claim", 22}, {"Release", 23}, {"CheckClaim", 24}, {"ReportFolder", 25}, {"NewReportReadyEventEnable", 26},
    {"HistoryReadyEventEnable", 27}};

// The register's own command strings of the report (51-58) and zero-set (80-85) services:
// {Type not 0 or 3 with print "1", not "1"; Type 0 or 3 not "1", "1"}.
struct ReportStrings {
    int service;
    const char* printed;
    const char* notPrinted;
    const char* shortNotPrinted;
    const char* shortPrinted;
};
const ReportStrings kReports[] = {
    {51, "0;*2;+2;#S049:048:101;*3;", "0;*2;+2;*f;#H;*3;", "*X2", "*S10Q"},
    {52, "0;*2;+2;#S051:048:101;*3;", "0;*2;+2;*B1:999999999999;#H;*3;", "*X8", "*S31Q"},
    {53, "0;*2;+2;#S050:048:101;*3;", "0;*2;+2;*A;#H;*3;", "*X5", "*S20Q"},
    {54, "0;*2;+2;#S049:048:101;*3;", "0;*2;+2;*f;#H;*3;", "*X3", "*S0D"},
    {55, "0;*2;+2;#S057:048:101;*3;", "0;*2;+2;*C;#H;*3;", "*X4", "*S52Q"},
    {56, "0;*2;+2;#S052:049:101;*3;", "0;*2;+2;*h;#H;*3;", "*X6", "*S41Q"},
    {57, "0;*2;+2;#S054:053:101;*3;", "0;*2;+2;*g;#H;*3;", "*X7", "*S54Q"},
    {58, "0;*2;+2;#S054:054:101;*3;", "0;*2;+2;*u;#H;*3;", nullptr, nullptr},
    {80, "0;*2;+3;#S050:048:101;*3;", "0;*2;+3;#I;*3;", nullptr, nullptr},
    {81, "0;*2;+3;#S050:049:101;*3;", "0;*2;+3;#G;*3;", nullptr, nullptr},
    {82, "0;*2;+3;#S053:049:101;*3;", "0;*2;+3;#J;*3;", nullptr, nullptr},
    {83, "0;*2;+3;#S054:049:101;*3;", "0;*2;+3;#E;*3;", nullptr, nullptr},
    {84, "0;*2;+3;#S052:049:101;*3;", "0;*2;+3;#K;*3;", nullptr, nullptr},
    {85, "0;*2;+3;#S057:051:101;*3;", "0;*2;+3;#X;*3;", nullptr, nullptr},
};

QByteArray ansi(const QString& s) { return platform::encode1252(s); }
QString wide(const QByteArray& s) { return platform::decode1252(s); }

void child(XmlTagDocument& w, const char* name, const QByteArray& value) {
    w.BeginElement(name);
    w.SetText(value);
    w.EndElement();
}

}  // namespace

QString registeredControlFolder() {
    const auto path = inprocServerPath(kControlClsid);
    if (!path) return {};
    const QString p = path->left(260);
    const qsizetype cut = std::max(p.lastIndexOf('/'), p.lastIndexOf('\\'));
    return cut < 0 ? QString() : p.left(cut);
}

namespace {
std::mutex debugLock;
std::function<void(const QByteArray&)>& debugSink() {
    static std::function<void(const QByteArray&)> sink;
    return sink;
}
}  // namespace

void setDebugOutput(std::function<void(const QByteArray&)> sink) {
    std::lock_guard lock(debugLock);
    debugSink() = std::move(sink);
}

void debugLine(const QByteArray& text) {
    const QByteArray line = "[CLIENTx] " + text + "\r\n";
    std::lock_guard lock(debugLock);
    if (debugSink()) debugSink()(line);
    else std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

QByteArray MakeStatusText(const StatusRecord& status) {
    XmlTagDocument w;
    w.ResetDocument();
    w.BeginElement("STATUS");
    child(w, "HELLO", getText(status.HelloText));
    for (int i = 0; i < kStatusWords; ++i) child(w, kStatusNames[i], QByteArray::number(status.words[i]));
    return w.GetXmlText();
}

QByteArray MakeConfigText(const EcrConfigRecord (&table)[kMaxRegisters]) {
    XmlTagDocument w;
    w.ResetDocument();
    w.BeginElement("SYS_CONFIGURATION");
    for (const EcrConfigRecord& r : table) {
        if (r.ComPort == -1) break;
        child(w, "ADDRESS", QByteArray::number(r.Address));
        child(w, "RS485", QByteArray::number(r.Rs485));
        child(w, "BAUDRATE", QByteArray::number(r.BaudRate));
        child(w, "COM", QByteArray::number(r.ComPort));
        child(w, "TYPE", QByteArray::number(r.Type));
        child(w, "MODEL", getText(r.Model));
        child(w, "IDECR", QByteArray::number(r.IdEcr));
    }
    return w.GetXmlText();
}

ZelmoControl::ZelmoControl() : t_(defaultTimeouts()), folder_(registeredControlFolder()), link_(t_) {
    moduleCount().add();
    plu_.setFolder(folder_);
    history_.setFolder(folder_);
}

ZelmoControl::~ZelmoControl() {
    if (open_) Close();
    stopEventThread();  // also when Close failed: the thread must not outlive the control
    freeOpenState();
    moduleCount().remove();
}

// --- COM ----------------------------------------------------------------------------------------

HRESULT ZelmoControl::QueryInterface(const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IUnknown::iid || iid == IDispatch::iid || iid == kDispatchIid) *out = static_cast<IDispatch*>(this);
    else if (iid == IEventSource::iid) *out = static_cast<IEventSource*>(this);
    else return *out = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT ZelmoControl::GetIDsOfNames(const QString& name, DISPID* id) {
    return findDispId(kMembers, std::size(kMembers), name, id);
}

HRESULT ZelmoControl::Advise(IDispatch* sink) {
    sink_ = nullptr;
    if (sink) {
        sink->AddRef();
        sink_ = ComPtr<IDispatch>::adopt(sink);
    }
    return S_OK;
}

HRESULT ZelmoControl::Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) {
    Variant ignored;
    Variant& r = result ? *result : ignored;
    const auto need = [&args](std::size_t n) { return args.size() >= n; };
    const auto arg = [&args](std::size_t i) { return args[i].toInt(); };
    const bool put = kind == InvokeKind::PropertyPut;
    if (put && args.empty()) return DISP_E_BADPARAMCOUNT;
    std::atomic<bool>* flag = nullptr;
    switch (id) {
    case 1: if (!put) r = kVersion; return S_OK;
    case 2: if (!put) r = QString::fromLatin1(kDescription); return S_OK;
    case 3: flag = &outputCompleteEnable; break;
    case 4: flag = &statusUpdateEnable; break;
    case 5: flag = &dataEnable; break;
    case 6:
        if (put) SetPluRequestEventEnable(args[0].toBool());
        else r = PluRequestEventEnable();
        return S_OK;
    case 7: flag = &customerRequestEnable; break;
    case 8: flag = &mFunctionRequestEnable; break;
    case 9: flag = &ioDirectEnable; break;
    case 10: if (!put) r = kMaxHistoryRecords; return S_OK;
    case 11: if (!put) r = FreeHistoryRecords(); return S_OK;
    case 12:
        if (put) SetPluFileName(args[0].toString());
        else r = PluFileName();
        return S_OK;
    case 13:
        if (put) SetMaxPluRecords(arg(0));
        else r = MaxPluRecords();
        return S_OK;
    case 14: r = Open(need(1) ? args[0].toString() : QString()); return S_OK;
    case 15: r = Close(); return S_OK;
    case 16: if (!need(2)) return DISP_E_BADPARAMCOUNT; r = GetCapability(arg(0), arg(1)); return S_OK;
    case 17: {
        if (!need(4)) return DISP_E_BADPARAMCOUNT;
        std::int32_t job = args[3].toInt();
        r = Write(arg(0), arg(1), args[2].toString(), &job);
        args[3] = job;
        return S_OK;
    }
    case 18: {
        if (!need(3)) return DISP_E_BADPARAMCOUNT;
        QString data = args[2].toString();
        r = Read(arg(0), arg(1), data);
        args[2] = data;
        return S_OK;
    }
    case 19:
        if (!need(3)) return DISP_E_BADPARAMCOUNT;
        r = IODirect(arg(0), args[1].toString(), static_cast<std::int16_t>(arg(2)));
        return S_OK;
    case 20: r = ClearInput(need(1) ? arg(0) : 0); return S_OK;
    case 21: if (!need(1)) return DISP_E_BADPARAMCOUNT; r = ClearOutput(arg(0)); return S_OK;
    case 22: if (!need(1)) return DISP_E_BADPARAMCOUNT; r = Claim(arg(0)); return S_OK;
    case 23: if (!need(1)) return DISP_E_BADPARAMCOUNT; r = Release(arg(0)); return S_OK;
    case 24: if (!need(1)) return DISP_E_BADPARAMCOUNT; r = CheckClaim(arg(0)); return S_OK;
    case 25:
        if (put) SetReportFolder(args[0].toString());
        else r = ReportFolder();
        return S_OK;
    case 26: flag = &newReportReadyEnable; break;
    case 27: flag = &historyReadyEnable; break;
    default: return DISP_E_MEMBERNOTFOUND;
    }
    if (put) flag->store(args[0].toBool());
    else r = flag->load();
    return S_OK;
}

// --- properties ---------------------------------------------------------------------------------

void ZelmoControl::SetMaxPluRecords(std::int32_t n) {
    if (!open_) maxPlu_ = std::min(n, kMaxPluRecords);
}

void ZelmoControl::SetPluRequestEventEnable(bool on) { link_.SetPluRequestShared(on ? 1 : 0); }

QString ZelmoControl::ReportFolder() { return wide(link_.ReadServerFolder()); }
void ZelmoControl::SetReportFolder(const QString& folder) { link_.SetServerFolder(ansi(folder)); }

std::int32_t ZelmoControl::GetCapability(std::int32_t, std::int32_t s) const {
    return (s >= 2 && s <= 14) || (s >= 80 && s <= 85) || (s >= 101 && s <= 105) ? 0 : 1;
}

// --- open and close -----------------------------------------------------------------------------

std::int32_t ZelmoControl::Open(const QString&) {
    if (open_) return Result::NotOpen;
    {
        std::lock_guard lock(pluLock_);
        const bool loaded = pluFileName_.isEmpty() ? plu_.LoadPluFile() : plu_.LoadPluList(pluFileName_);
        if (!loaded) return Result::Failed;
    }
    threadEnded_ = platform::ipc::Event::createLocal(true);
    eventHandled_ = platform::ipc::Event::createLocal(true);
    {
        std::lock_guard lock(postLock_);
        window_ = new QObject;
        window_->setObjectName("EventInterfaceWindow");
    }
    const QString server = QDir(folder_.isEmpty() ? QDir::currentPath() : folder_).filePath(kServerProgram);
    int r = link_.ConnectLink(server);
    if (r == Result::Done) r = link_.Attach();
    if (r != Result::Done) {
        freeOpenState();
        return r;
    }
    history_.setMutexes(link_.historyMutex(), link_.historyIdxMutex(), t_.historyMutexMs);
    open_ = true;
    stop_ = 0;
    thread_ = std::thread([this] { eventThreadMain(); });
    return Result::Done;
}

std::int32_t ZelmoControl::Close() {
    if (!open_) return Result::NotOpen;
    link_.ReleaseClientState();
    if (const int r = link_.Detach(); r != Result::Done) return r;
    open_ = false;
    {
        std::lock_guard lock(pluLock_);
        plu_.SavePluFile();
    }
    stopEventThread();
    freeOpenState();
    return Result::Done;
}

// Wakes the event thread and lets it end. Its own waits are all bounded, so the join is too.
void ZelmoControl::stopEventThread() {
    if (!thread_.joinable()) return;
    stop_ = 1;
    link_.serviceEvent()->set();
    threadEnded_->wait(t_.threadStopMs);
    thread_.join();
}

void ZelmoControl::freeOpenState() {
    history_.setMutexes(nullptr, nullptr, t_.historyMutexMs);
    link_.DisconnectLink();
    {
        std::lock_guard lock(pluLock_);
        plu_.ClearPluTable();
    }
    {
        std::lock_guard lock(postLock_);
        delete window_;  // drops events not fired yet
        window_ = nullptr;
    }
    threadEnded_.reset();
    eventHandled_.reset();
}

// --- Write, Read and the other methods ------------------------------------------------------------

std::int32_t ZelmoControl::Write(std::int32_t idEcr, std::int32_t idService, const QString& command, std::int32_t* idJob) {
    if (!open_) return Result::NotOpen;
    if (link_.SendRequest(Request::GetEcrConfig, idEcr) != Result::Done) return Result::UnknownRegister;
    const int claim = link_.CheckClaim(idEcr);
    if (claim != Result::Done && claim != Result::NotClaimed) return Result::NotClaimed;
    switch (idService) {
    case 2: return ExecuteCommandText(link_, idEcr, ansi(command), idJob);
    case 3: return ExecuteTicketFile(link_, idEcr, ansi(command), idJob);
    case 4:
    case 7: return claim;
    default: return Result::NotSupported;
    }
}

std::int32_t ZelmoControl::Read(std::int32_t idEcr, std::int32_t idService, QString& data) {
    if (!open_) return Result::NotOpen;
    QByteArray text = ansi(data);
    int r = Result::NotSupported;
    switch (idService) {
    case 5: {
        if (link_.SendRequest(Request::GetEcrConfig, idEcr) != Result::Done) return Result::UnknownRegister;
        StatusRecord status{};
        r = link_.SendRequest(Request::GetStatus, idEcr, {}, [&status](const SharedBlock& b) { status = b.Status; });
        if (r == Result::Done) data = wide(MakeStatusText(status));
        return r;
    }
    case 6: {
        auto table = std::make_unique<EcrConfigRecord[]>(kMaxRegisters);
        r = link_.SendRequest(Request::GetConfigTable, 0, {}, [&table](const SharedBlock& b) {
            std::copy(std::begin(b.EcrConfigTable), std::end(b.EcrConfigTable), table.get());
        });
        if (r == Result::Done) data = wide(MakeConfigText(*reinterpret_cast<EcrConfigRecord(*)[kMaxRegisters]>(table.get())));
        return r;
    }
    case 10:
        r = history_.ReadNextHistory(text);
        if (r == Result::Done) data = wide(text);
        return r;
    case 11: return history_.ClearHistory();
    case 12: return history_.RewindHistory();
    case 13: return link_.SendRequest(Request::HistoryRequest, idEcr);
    case 14: return history_.RewindHistoryForEcr(idEcr);
    case 101: {
        std::lock_guard lock(pluLock_);
        r = plu_.Get(text);
        break;
    }
    case 102: {
        std::lock_guard lock(pluLock_);
        r = plu_.Add(text);
        break;
    }
    case 103: {
        std::lock_guard lock(pluLock_);
        return plu_.Delete(text);
    }
    case 104: {
        std::lock_guard lock(pluLock_);
        r = plu_.Change(text);
        break;
    }
    case 105: return loadPluList(text);
    default:
        if ((idService >= 51 && idService <= 58) || (idService >= 80 && idService <= 85))
            return reportService(idEcr, idService, text);
        return Result::NotSupported;
    }
    if (r == Result::Done || r == Result::Failed) data = wide(text);
    return r;
}

int ZelmoControl::loadPluList(QByteArray& data) {
    static const QByteArray open = "<PLU_FILE>", close = "</PLU_FILE>";
    if (!data.startsWith(open) || !data.endsWith(close) || data.size() < open.size() + close.size())
        return Result::NotSupported;
    pluFileName_ = wide(data.mid(open.size(), data.size() - open.size() - close.size()));
    std::lock_guard lock(pluLock_);  // PLU requests of the event thread wait meanwhile
    plu_.ClearPluTable();
    if (plu_.LoadPluList(pluFileName_)) return plu_.SavePluFile() ? Result::Done : Result::Failed;
    plu_.LoadPluFile();
    return Result::Failed;
}

int ZelmoControl::reportService(std::int32_t idEcr, std::int32_t service, const QByteArray& data) {
    EcrConfigRecord found{};
    bool known = false;
    const int r = link_.SendRequest(Request::GetConfigTable, 0, {}, [&](const SharedBlock& b) {
        for (const EcrConfigRecord& rec : b.EcrConfigTable) {
            if (rec.ComPort == -1) break;
            if (rec.IdEcr == idEcr) {
                found = rec;
                known = true;
                break;
            }
        }
    });
    if (r != Result::Done) return r;
    if (!known || found.Type == -1) return Result::NotOpen;
    const bool zeroSet = service >= 80;
    const bool printed = ReportPrintFlag(data, zeroSet) == "1";
    const ReportStrings* strings = nullptr;
    for (const ReportStrings& s : kReports)
        if (s.service == service) strings = &s;
    const auto send = [&](const QByteArray& command) {
        return link_.SendRequest(Request::RegisterCommand, idEcr, [&command](SharedBlock& b) {
            putText(b.CommandText, command);
            b.CommandMode = 0;
        });
    };
    if (found.Type != 0 && found.Type != 3) {
        send("0;#S3:3;");
        return send(printed ? strings->printed : strings->notPrinted);
    }
    if (zeroSet) return Result::NotSupported;
    if (printed) {
        for (const char* c : {"*LF", "*Sj", "*SZZ", "*LI"}) send(c);
        if (strings->shortPrinted) send(strings->shortPrinted);
    } else {
        for (const char* c : {"*LF", "*SZi", "*SZZ", "*LI"}) send(c);
        send(found.Type == 3 ? "*SA" : "*SD");
        send("*P");
        if (strings->shortNotPrinted) send(strings->shortNotPrinted);
    }
    send("*SZi");
    return send("*U");
}

std::int32_t ZelmoControl::IODirect(std::int32_t idEcr, const QString& command, std::int16_t mode) {
    const QByteArray text = ansi(command);
    return link_.SendRequest(Request::RegisterCommand, idEcr, [&](SharedBlock& b) {
        putText(b.CommandText, text);
        b.CommandMode = mode;
    });
}

std::int32_t ZelmoControl::ClearOutput(std::int32_t idEcr) {
    if (!open_) return Result::NotOpen;
    const int claim = link_.CheckClaim(idEcr);
    if (claim != Result::Done && claim != Result::NotClaimed) return Result::NotClaimed;
    return link_.SendRequest(Request::ClearOutput, idEcr);
}

// --- event thread -------------------------------------------------------------------------------

void ZelmoControl::eventThreadMain() {
    platform::ipc::Event* service = link_.serviceEvent();
    platform::ipc::Event* done = link_.serviceDoneEvent();
    for (;;) {
        service->wait(-1);
        if (stop_) {
            threadEnded_->set();
            return;
        }
        handleService();
        done->set();
    }
}

void ZelmoControl::handleService() {
    SharedBlock& b = *link_.block();
    Pending p;
    p.ecr = b.EcrId;
    switch (b.ServiceCode) {
    case Service::IODirect:
        if (!ioDirectEnable) return;
        p.command = Command::IODirect;
        p.first = b.EventValue;
        postEvent(p, t_.eventMs);
        return;
    case Service::PluRequest:
        if (!PluRequestEventEnable()) {
            std::lock_guard lock(pluLock_);
            plu_.FillItem(b.ItemRecord);
            return;
        }
        p.command = Command::Request;
        p.data = MakePluText(b.ItemRecord);
        postEvent(p, t_.pluEventMs);
        if (PluRecord answer{}; !p.answer.isEmpty() && ReadPluText(p.answer, &answer)) copyArticle(answer, b.ItemRecord);
        return;
    case Service::StatusUpdate:
        if (!statusUpdateEnable) return;
        p.command = Command::StatusUpdate;
        p.data = MakeStatusText(b.Status);
        postEvent(p, t_.eventMs);
        return;
    case Service::OutputComplete:
        if (!outputCompleteEnable) return;
        p.command = Command::OutputComplete;
        p.first = b.EventValue;
        p.second = b.Result;
        postEvent(p, t_.eventMs);
        return;
    case Service::Data1:
    case Service::Data2: {
        if (!dataEnable) return;
        p.command = Command::Data;
        p.data = getText(b.Text);
        p.answer = getText(b.ReplyText);
        const auto byte = [&b](int i) { return static_cast<std::int32_t>(static_cast<signed char>(b.Text[i])); };
        p.first = byte(0) * 65536 + byte(1) * 256 + byte(2);
        postEvent(p, t_.eventMs);
        putText(b.ReplyText, p.answer);
        return;
    }
    case Service::NewReport:
        if (!newReportReadyEnable) return;
        p.command = Command::NewReport;
        p.data = getText(b.Text);
        p.second = b.ReportType;
        postEvent(p, t_.eventMs);
        return;
    case Service::HistoryReady:
        if (!historyReadyEnable) return;
        p.command = Command::HistoryReady;
        p.data = getText(b.Text);
        postEvent(p, t_.eventMs);
        return;
    case Service::Polling: debugLine("Polling"); return;
    default: return;  // unknown services need nothing
    }
}

void ZelmoControl::postEvent(Pending& pending, int timeoutMs) {
    {
        std::lock_guard lock(postLock_);
        if (!window_) return;
        pending.seq = ++waitingSeq_;
        lateAnswer_ = pending.answer;
        eventHandled_->reset();
        const Pending copy = pending;
        QMetaObject::invokeMethod(window_, [this, copy] { fire(copy); }, Qt::QueuedConnection);
    }
    eventHandled_->wait(timeoutMs);
    std::lock_guard lock(postLock_);
    pending.answer = lateAnswer_;
    ++waitingSeq_;  // an answer that comes later is dropped
}

void ZelmoControl::fire(const Pending& p) {
    std::vector<Variant> args;
    DISPID id = 0;
    switch (p.command) {
    case Command::Request: id = EventId::Request, args = {p.ecr, std::int32_t(101), wide(p.data), wide(p.answer)}; break;
    case Command::OutputComplete: id = EventId::OutputComplete, args = {p.ecr, p.first, p.second}; break;
    case Command::StatusUpdate: id = EventId::StatusUpdate, args = {p.ecr, wide(p.data)}; break;
    case Command::Data: id = EventId::Data, args = {p.ecr, p.first, wide(p.data), wide(p.answer)}; break;
    case Command::IODirect: id = EventId::IODirect, args = {p.ecr, QString::number(p.first)}; break;
    case Command::NewReport: id = EventId::NewReportReady, args = {p.ecr, p.second, wide(p.data)}; break;
    case Command::HistoryReady: id = EventId::HistoryReady, args = {p.ecr, wide(p.data)}; break;
    default: return;
    }
    if (sink_) sink_->Invoke(id, InvokeKind::Method, args, nullptr);
    std::lock_guard lock(postLock_);
    if (p.seq != waitingSeq_) return;  // the thread stopped waiting for this one
    if (args.size() == 4) lateAnswer_ = ansi(args[3].toString());
    eventHandled_->set();
}

}  // namespace zelmo
