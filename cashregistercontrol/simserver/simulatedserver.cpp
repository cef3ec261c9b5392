/*
 * Plays the server's part of the link on a single thread, which answers requests and runs queued
 * services in turn. A request is taken from the block when its event is signalled, recorded, given
 * a scripted or looked-up result and answered through the event of the client that sent it. The
 * block mutex is created here but not taken, because the requesting client holds it until its
 * answer arrives. lock_ guards the scripted settings, the records and the task queue, which
 * callers on other threads use while the server runs.
 */
#include "cashregistercontrol/simserver/simulatedserver.h"

#include <future>

namespace zelmo {

using platform::ipc::Event;
using platform::ipc::Mutex;
using platform::ipc::SharedMemory;

SimulatedServer::SimulatedServer() : SimulatedServer(std::vector<Register>{Register{}}) {}

SimulatedServer::SimulatedServer(std::vector<Register> registers) : registers_(std::move(registers)) {}

SimulatedServer::~SimulatedServer() { stop(); }

void SimulatedServer::start() {
    // Clients take the block as the sign that the server is up: create it last.
    blockMutex_ = Mutex::create(kBlockMutexName);
    historyMutex_ = Mutex::create(kHistoryMutexName);
    historyIdxMutex_ = Mutex::create(kHistoryIdxMutexName);
    request_ = Event::create(kRequestEventName);
    serviceDone_ = Event::create(kServiceDoneEventName);
    attachDone_ = Event::create(kAttachDoneEventName);
    mapping_ = SharedMemory::create(kMappingName, kBlockSize);
    block_ = static_cast<SharedBlock*>(mapping_->data());
    // An entry counts as free only with an EcrId of -1, so without this loop ClaimEcr would find
    // no room.
    for (ClaimEntry& e : block_->ClaimTable) e = ClaimEntry{-1, 0, -1};
    for (EcrConfigRecord& r : block_->EcrConfigTable) r.ComPort = -1;
    putText(block_->ServerFolder, folder_);
    // Cleared so that a stopped server can be started again. The thread comes last, because run
    // uses the block and the events at once.
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void SimulatedServer::stop() {
    // Without a running thread there is nothing to undo, so the destructor may follow an explicit
    // stop.
    if (!thread_.joinable()) return;
    {
        std::lock_guard g(lock_);
        stopping_ = true;
    }
    // Wakes run from its wait. The objects it uses are released only after the join.
    request_->set();
    thread_.join();
    clients_.clear();
    request_.reset();
    serviceDone_.reset();
    attachDone_.reset();
    blockMutex_.reset();
    historyMutex_.reset();
    historyIdxMutex_.reset();
    block_ = nullptr;
    mapping_.reset();
}

void SimulatedServer::run() {
    for (;;) {
        // Queueing a task does not signal this event, so the 20 ms limit is what gets a waiting
        // task picked up.
        const bool signalled = request_->wait(20);
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard g(lock_);
            if (stopping_) return;
            // The tasks are moved out so that they run without lock_. A service can wait long for
            // its client, and callers must still be able to queue and read meanwhile.
            tasks.swap(tasks_);
        }
        if (signalled) answer();
        for (auto& t : tasks) t();
    }
}

void SimulatedServer::answer() {
    SharedBlock& b = *block_;
    const int code = b.ServiceCode;
    const std::int32_t pid = b.ClientId;
    std::int32_t result = 0;
    int delayMs = 0;
    {
        std::lock_guard g(lock_);
        received_.push_back(Received{code, b.EcrId, pid, b.JobCounter, getText(b.CommandText), getText(b.Text), b});
        // A silent server has already recorded the request, but it writes no result and uses up
        // none of the failAfter count.
        if (silent_) return;
        delayMs = replyDelayMs_;
        if (auto it = results_.find(code); it != results_.end()) result = it->second;
        // With failAfter(code, 2, 3) the first two requests count 2 down to 0 and keep the result
        // found above, 0 unless setResult changed it; the third and later ones get 3.
        if (auto it = failAfter_.find(code); it != failAfter_.end()) {
            if (it->second.first > 0) --it->second.first;
            else result = it->second.second;
        }
    }
    // Slept without lock_, but on the server's only thread, so queued services and stop wait for
    // it too.
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (code == Request::Attach) {
        Client& c = clients_[pid];
        // Both events must exist before attachDone_ is signalled, because the client opens them as
        // soon as its wait ends. A client that attaches again keeps the events it has.
        if (!c.requestDone) c.requestDone = Event::create(perClientName(kRequestDoneEventName, pid));
        if (!c.service) c.service = Event::create(perClientName(kServiceEventName, pid));
        b.Result = result;
        std::lock_guard g(lock_);
        // Without the signal the client waits out its attachMs, counts the attach as done and then
        // finds its events already made.
        if (!lateAttach_) attachDone_->set();
        return;
    }
    switch (code) {
    case Request::GetStatus: {
        std::lock_guard g(lock_);
        b.Status = status_;
        break;
    }
    case Request::GetEcrConfig: {
        // The lookup alone decides this reply: 0 for a listed id, 7 for any other.
        result = Result::UnknownRegister;
        for (const Register& r : registers_)
            if (r.idEcr == b.EcrId) {
                b.EcrConfig = EcrConfigRecord{};
                b.EcrConfig.ComPort = r.comPort;
                b.EcrConfig.Type = r.type;
                b.EcrConfig.IdEcr = r.idEcr;
                putText(b.EcrConfig.Model, r.model);
                result = 0;
            }
        break;
    }
    case Request::GetConfigTable:
        // All 100 rows are rewritten, so nothing of an earlier table remains. Addresses count from
        // 1: the register at index 0 gets 1, the next one 2.
        for (int i = 0; i < kMaxRegisters; ++i) {
            EcrConfigRecord& rec = b.EcrConfigTable[i];
            rec = EcrConfigRecord{};
            rec.ComPort = -1;
            if (i < static_cast<int>(registers_.size())) {
                const Register& r = registers_[static_cast<std::size_t>(i)];
                rec.ComPort = r.comPort;
                rec.BaudRate = 9600;
                rec.Rs485 = 0;
                rec.Type = r.type;
                rec.IdEcr = r.idEcr;
                rec.Address = i + 1;
                putText(rec.Model, r.model);
            }
        }
        break;
    case Request::SetPluRequest: break;
    case Request::SetReportFolder: putText(b.ServerFolder, getText(b.Text)); break;
    default: break;
    }
    // Written before the reply event is set, since the client reads it as soon as it wakes.
    b.Result = result;
    auto it = clients_.find(pid);
    // A pid that has not attached, or has detached, has no reply event, so its request ends in the
    // client's timeout.
    if (it == clients_.end()) return;
    Event* done = it->second.requestDone.get();
    {
        std::lock_guard g(lock_);
        // Counted before the signal, so a caller that has seen its reply also finds it in
        // answered(). Attaches return earlier and are not counted.
        ++answered_;
    }
    done->set();
    // Erased only after the signal, because this destroys the event that done points to. A refused
    // detach keeps the client.
    if (code == Request::Detach && result == 0) clients_.erase(it);  // the client keeps its open handles
}

// Blocks the caller until the server's thread has run the task, so it must not be called from that
// thread, for instance inside fill or after. An unknown pid gives false without running either of
// them.
bool SimulatedServer::sendService(std::int32_t pid, int code, std::int32_t ecrId,
                                  const std::function<void(SharedBlock&)>& fill, int waitMs,
                                  const std::function<void(const SharedBlock&)>& after) {
    // Shared because std::function needs a copyable closure and a promise can only be moved.
    auto promise = std::make_shared<std::promise<bool>>();
    auto future = promise->get_future();
    {
        std::lock_guard g(lock_);
        tasks_.push_back([=, this] {
            auto it = clients_.find(pid);
            if (it == clients_.end()) return promise->set_value(false);
            block_->ServiceCode = code;
            block_->EcrId = ecrId;
            if (fill) fill(*block_);
            // Clears a done signal left by an earlier service whose wait ran out, which would
            // otherwise end this wait at once.
            serviceDone_->reset();
            it->second.service->set();
            // The server's thread stays here for up to waitMs, so a request sent meanwhile is
            // answered only afterwards.
            const bool done = serviceDone_->wait(waitMs);
            if (after) after(*block_);
            promise->set_value(done);
        });
    }
    return future.get();
}

std::vector<SimulatedServer::Received> SimulatedServer::received() const {
    std::lock_guard g(lock_);
    return received_;
}

std::vector<QByteArray> SimulatedServer::commandTexts() const {
    std::vector<QByteArray> out;
    // Works on the copy from received(), which takes lock_ itself; locking here as well would
    // block on the same mutex.
    for (const Received& r : received())
        if (r.code == Request::RegisterCommand) out.push_back(r.commandText);
    return out;
}

void SimulatedServer::clearReceived() {
    std::lock_guard g(lock_);
    received_.clear();
}

void SimulatedServer::setResult(int code, std::int32_t result) {
    std::lock_guard g(lock_);
    results_[code] = result;
}

void SimulatedServer::failAfter(int code, int okCount, std::int32_t result) {
    std::lock_guard g(lock_);
    failAfter_[code] = {okCount, result};
}

void SimulatedServer::setSilent(bool silent) {
    std::lock_guard g(lock_);
    silent_ = silent;
}

void SimulatedServer::setLateAttach(bool late) {
    std::lock_guard g(lock_);
    lateAttach_ = late;
}

void SimulatedServer::setReplyDelay(int ms) {
    std::lock_guard g(lock_);
    replyDelayMs_ = ms;
}

int SimulatedServer::answered() const {
    std::lock_guard g(lock_);
    return answered_;
}

// Kept in folder_ for the next start, and written into the block at once if the server is up.
void SimulatedServer::setServerFolder(const QByteArray& folder) {
    folder_ = folder;
    if (block_) putText(block_->ServerFolder, folder);
}

void SimulatedServer::setStatus(const StatusRecord& status) {
    std::lock_guard g(lock_);
    status_ = status;
}

}  // namespace zelmo
