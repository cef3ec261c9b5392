/*
 * Carries requests from one client process to the device server through a shared memory block and
 * named events. ConnectLink maps the block and opens the common objects, Attach then obtains the
 * two events that carry this client's pid, and from there SendRequest can work. A request is
 * written into the block under the block mutex, signalled, and its answer read before the mutex is
 * let go, since all clients use the same fields. Claims live in the block too, but are edited
 * directly under that mutex, with no request. Close down in the order ReleaseClientState, Detach,
 * DisconnectLink, because each step needs what the next gives up.
 */
#include "cashregistercontrol/serverlink.h"

#include "platform/clock.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelmo {

using platform::ipc::Event;
using platform::ipc::Mutex;
using platform::ipc::MutexLocker;
using platform::ipc::SharedMemory;

// One changeable set for the whole process. A ServerLink copies the values it is given, so a later
// change reaches only links built afterwards.
Timeouts& defaultTimeouts() {
    static Timeouts t;
    return t;
}

namespace {

struct RequestKind {
    bool job = false;       // takes a job id
    bool returnsJob = false;
    bool ecr = false;       // writes EcrId
    bool claim = false;     // refused with 10 while another client claims the register
};

// Codes not listed, such as SetPluRequest and SetReportFolder, fall to the default: no job id,
// EcrId in the block left as it was, no claim check. RegisterCommand advances the job counter but
// does not hand the number back through idJob.
RequestKind kindOf(int code) {
    switch (code) {
    case Request::GetStatus:
    case Request::GetEcrConfig:
    case Request::HistoryRequest: return {false, false, true, false};
    case Request::PrintLine:
    case Request::TicketVoid:
    case Request::OpenTicket:
    case Request::CloseTicket:
    case Request::Refund:
    case Request::ApplyDiscount:
    case Request::PastVoid:
    case Request::SellArticle:
    case Request::Void:
    case Request::OpenTable:
    case Request::TicketCopy:
    case Request::ChangeTable:
    case Request::OpenCashDrawer: return {true, true, true, false};
    case Request::RegisterCommand: return {true, false, true, true};
    case Request::ClearOutput: return {false, false, true, true};
    default: return {};
    }
}

// Called with -1 it finds a free entry, since freeClaim marks them so. The pointer leads into the
// shared block: hold the block mutex for as long as it is used.
ClaimEntry* findClaim(SharedBlock& b, int ecrId) {
    for (ClaimEntry& e : b.ClaimTable)
        if (e.EcrId == ecrId) return &e;
    return nullptr;
}

void freeClaim(ClaimEntry& e) {
    e.Claimed = 0;
    e.EcrId = -1;
    e.OwnerPid = -1;
}

}  // namespace

ServerLink::ServerLink(const Timeouts& t) : t_(t), pid_(static_cast<std::int32_t>(getpid())) {}

ServerLink::~ServerLink() { DisconnectLink(); }

bool ServerLink::startServer(const QString& program) {
    const QByteArray path = QFileInfo(program).absoluteFilePath().toLocal8Bit();
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    // The server inherits none of the host's open files, only the standard streams.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // Closing starts at descriptor 3, which leaves 0, 1 and 2 open. A failure here skips the spawn
    // but still reaches the destroy call below.
    const bool ready = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    pid_t child = -1;
    const bool spawned = ready && posix_spawn(&child, path.constData(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return false;
    started_ = child;
    return true;
}

// The server we started has ended (it is reaped here, so it leaves no zombie).
bool ServerLink::serverGone() {
    if (started_ <= 0) return false;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the server still runs. ECHILD means there is no such
    // child left to wait for, which also counts as gone; started_ then goes to -1 so that the pid
    // is not waited for again.
    const pid_t r = waitpid(started_, &status, WNOHANG);
    if (r == started_ || (r < 0 && errno == ECHILD)) {
        started_ = -1;
        return true;
    }
    return false;
}

int ServerLink::ConnectLink(const QString& serverProgram) {
    mapping_ = SharedMemory::open(kMappingName, kBlockSize);
    if (!mapping_) {
        // A server that did not start, or that ended, will never publish the block: stop waiting then.
        if (!startServer(serverProgram)) return Result::Failed;
        // With the defaults this is at most 1000 pauses of 200 ms, about 200 seconds. The block is
        // tried before serverGone, so a block that appeared during the pause wins over a server
        // that has ended.
        for (int i = 0; i < t_.startTries && !mapping_; ++i) {
            platform::sleepBlocking(t_.startPauseMs);
            mapping_ = SharedMemory::open(kMappingName, kBlockSize);
            if (!mapping_ && serverGone()) break;
        }
    }
    if (!mapping_) return Result::Failed;
    block_ = static_cast<SharedBlock*>(mapping_->data());
    blockMutex_ = Mutex::open(kBlockMutexName);
    requestEvent_ = Event::open(kRequestEventName);
    serviceDone_ = Event::open(kServiceDoneEventName);
    attachDone_ = Event::open(kAttachDoneEventName);
    historyMutex_ = Mutex::open(kHistoryMutexName);
    historyIdxMutex_ = Mutex::open(kHistoryIdxMutexName);
    if (!blockMutex_ || !requestEvent_ || !serviceDone_ || !attachDone_ || !historyMutex_ || !historyIdxMutex_) {
        // Gives back what did open, so that connected() does not report a half-open link.
        DisconnectLink();
        return Result::Failed;
    }
    return Result::Done;
}

int ServerLink::Attach() {
    if (!block_) return Result::Failed;
    // A busy server that takes the attach late still gets its client: when the block or the
    // answer does not come in time the attach counts as done, and this client's own events,
    // which the server creates as it takes the attach, tell whether it was taken at all.
    int result = Result::Done;
    {
        MutexLocker lock(blockMutex_.get(), t_.mutexMs);
        if (lock.locked()) {
            block_->ClientId = pid_;
            block_->ServiceCode = Request::Attach;
            attachDone_->reset();  // a late answer to an attach that gave up is not this one's
            requestEvent_->set();
            if (attachDone_->wait(t_.attachMs)) result = block_->Result;
            serverFolder_ = getText(block_->ServerFolder);
        }
    }
    // This drops the event handle itself, unlike the reset of its signal above, so another Attach
    // needs a new ConnectLink first.
    attachDone_.reset();
    if (result != Result::Done) return result;
    requestDone_ = Event::open(perClientName(kRequestDoneEventName, pid_));
    serviceEvent_ = Event::open(perClientName(kServiceEventName, pid_));
    if (!requestDone_ || !serviceEvent_) return Result::Failed;
    attached_ = true;
    return Result::Done;
}

// attached_ is cleared only on a 0 from the server. The reply event stays open until
// DisconnectLink, so Detach can be called again after a refusal or a timeout.
int ServerLink::Detach() {
    if (!block_ || !requestDone_) return Result::Failed;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::Failed;
    block_->ClientId = pid_;
    block_->ServiceCode = Request::Detach;
    requestDone_->reset();
    requestEvent_->set();
    if (!requestDone_->wait(t_.attachMs)) return Result::Failed;
    const int r = block_->Result;
    if (r == Result::Done) attached_ = false;
    return r;
}

// Tells the server nothing and does not end its process; it only lets go of this side. block_
// points into the mapping, so it is cleared before the mapping goes. A second call finds the
// pointers empty and changes nothing more in the link.
void ServerLink::DisconnectLink() {
    requestDone_.reset();
    serviceEvent_.reset();
    attachDone_.reset();
    requestEvent_.reset();
    serviceDone_.reset();
    historyMutex_.reset();
    historyIdxMutex_.reset();
    blockMutex_.reset();
    block_ = nullptr;
    mapping_.reset();
    attached_ = false;
    serverGone();
}

// Apart from a claim refusal, returns 3 when nothing could be sent or no answer came, otherwise
// the server's own result. fill and take run before the return and with the block mutex held, so
// fill may refer to the caller's locals and take has to copy out what it needs. take also runs
// when the result is not 0, but not after a timeout.
int ServerLink::SendRequest(int code, int ecrId, const Fill& fill, const Take& take, std::int32_t* idJob) {
    const RequestKind kind = kindOf(code);
    if (kind.claim) {
        const int c = CheckClaim(ecrId);
        // NotClaimed from CheckClaim means nobody holds the register, so the request goes on.
        // Another client's claim, a link that is not attached and a mutex timeout all turn into
        // 10.
        if (c != Result::Done && c != Result::NotClaimed) return Result::NotClaimed;
    }
    if (!block_ || !requestDone_) return Result::Failed;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::Failed;
    SharedBlock& b = *block_;
    b.ClientId = pid_;
    b.ServiceCode = code;
    if (kind.ecr) b.EcrId = ecrId;
    // Cleared so that the record holds nothing of an earlier request if the server does not fill
    // it.
    if (code == Request::GetStatus) b.Status = StatusRecord{};
    if (code == Request::GetEcrConfig) b.EcrConfig = EcrConfigRecord{};
    if (fill) fill(b);
    if (kind.job) {
        // The counter lives in the server's block: it wraps rather than overflow.
        b.JobCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(b.JobCounter) + 1u);
        if (kind.returnsJob && idJob) *idJob = b.JobCounter;
    }
    // Only this client waits on its reply event, and only under the block mutex: a signal left
    // in it is the late reply to a request that timed out, and must not end this wait.
    requestDone_->reset();
    requestEvent_->set();
    // The block mutex stays locked during this wait, so other clients' requests queue behind it
    // for up to replyMs, 29 seconds by default.
    if (!requestDone_->wait(code == Request::Detach ? t_.attachMs : t_.replyMs)) return Result::Failed;
    const int r = b.Result;
    if (take) take(b);
    return r;
}

// A register already claimed gives 3 even when this client is the holder, so claims do not nest. A
// full table gives 3 as well.
int ServerLink::ClaimEcr(int ecrId) {
    if (!attached_) return Result::NotOpen;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::MutexTimeout;
    if (ClaimEntry* e = findClaim(*block_, ecrId)) {
        if (e->Claimed) return Result::Failed;
        e->Claimed = 1;
        e->OwnerPid = pid_;
        return Result::Done;
    }
    ClaimEntry* free = findClaim(*block_, -1);
    if (!free) return Result::Failed;
    *free = ClaimEntry{ecrId, 1, pid_};
    return Result::Done;
}

// An id without an entry gives 7; an entry that belongs to another client gives 3 and stays
// untouched.
int ServerLink::ReleaseEcr(int ecrId) {
    if (!attached_) return Result::NotOpen;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::MutexTimeout;
    ClaimEntry* e = findClaim(*block_, ecrId);
    if (!e) return Result::UnknownRegister;
    if (!e->Claimed || e->OwnerPid != pid_) return Result::Failed;
    freeClaim(*e);
    return Result::Done;
}

// 0 means this client holds the register, 3 that another one does, 10 that nobody does.
int ServerLink::CheckClaim(int ecrId) {
    if (!attached_) return Result::NotOpen;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::MutexTimeout;
    const ClaimEntry* e = findClaim(*block_, ecrId);
    if (!e || !e->Claimed) return Result::NotClaimed;
    return e->OwnerPid == pid_ ? Result::Done : Result::Failed;
}

void ServerLink::ReleaseClientState() {
    if (!block_) return;
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return;
    for (ClaimEntry& e : block_->ClaimTable)
        if (e.Claimed == 1 && e.OwnerPid == pid_) freeClaim(e);
    // Only a client whose own value matches the shared one takes the setting back; a value of 0
    // means there is nothing to give back.
    if (pluRequest_ == block_->PluRequestShared && pluRequest_ != 0) {
        pluRequest_ = 0;
        block_->PluRequestShared = 0;
        // SendRequest locks the block mutex again while this method holds it, so the mutex has to
        // allow its owner a second lock.
        SendRequest(Request::SetPluRequest, 0, [](SharedBlock& b) { b.PluRequestValue = 0; });
    }
}

// A change goes through only while this client's value equals the shared one. With both at 0, a
// client sets 5 and both become 5; a second client, still at 0, then compares 0 with 5, changes
// nothing and gets 0 back just the same.
int ServerLink::SetPluRequestShared(std::int32_t value) {
    if (!block_) return Result::Failed;  // no block mutex to take: nothing changes
    MutexLocker lock(blockMutex_.get(), t_.mutexMs);
    if (!lock.locked()) return Result::Failed;
    if (pluRequest_ == block_->PluRequestShared && value != block_->PluRequestShared) {
        pluRequest_ = value;
        block_->PluRequestShared = value;
        return SendRequest(Request::SetPluRequest, 0, [value](SharedBlock& b) { b.PluRequestValue = value; });
    }
    return Result::Done;
}

// Falls back on the last folder read or set when there is no block or its mutex does not come in
// time.
QByteArray ServerLink::ReadServerFolder() {
    if (block_) {
        MutexLocker lock(blockMutex_.get(), t_.mutexMs);
        if (lock.locked()) serverFolder_ = getText(block_->ServerFolder);
    }
    return serverFolder_;
}

int ServerLink::SetServerFolder(const QByteArray& path) {
    // A folder that does not exist on this machine is passed over with 0 and no request.
    if (!QFileInfo::exists(platform::decode1252(path))) return Result::Done;
    serverFolder_ = path;
    return SendRequest(Request::SetReportFolder, 0, [&path](SharedBlock& b) { putText(b.Text, path); });
}

}  // namespace zelmo
