#pragma once
// The client side of the link between ZelmoControl and its device server: finding or starting
// the server, the named objects, one request at a time under the block mutex with bounded waits,
// the claim table, the shared PLU-request setting and the server's report folder.
#include "cashregistercontrol/sharedblock.h"
#include "platform/ipc/sharedobjects.h"

#include <atomic>
#include <functional>
#include <memory>

#include <sys/types.h>

namespace zelmo {

// Every wait of the control, in milliseconds; tests shorten them.
struct Timeouts {
    int mutexMs = 29000;
    int replyMs = 29000;
    int attachMs = 2500;
    int startTries = 1000;
    int startPauseMs = 200;
    int historyMutexMs = 29000;
    int eventMs = 1000;
    int pluEventMs = 4000;
    int threadStopMs = 10000;
};
Timeouts& defaultTimeouts();  // what a new control takes

class ServerLink {
public:
    explicit ServerLink(const Timeouts& t);
    ~ServerLink();

    // Opens the server's objects, starting serverProgram when the block does not exist yet.
    // 0, or 3 when the server cannot be reached (its program did not start or ended, or an
    // object is missing).
    int ConnectLink(const QString& serverProgram);
    // Request 0. The server's result; a block or an answer that does not come in time counts as
    // 0. Then opens this client's reply and service events: 3 when the server never made them.
    int Attach();
    int Detach();
    void DisconnectLink();
    bool connected() const { return block_ != nullptr; }

    using Fill = std::function<void(SharedBlock&)>;
    using Take = std::function<void(const SharedBlock&)>;
    // Sends one request of the table (code decides job id, EcrId and claim check). idJob
    // receives the job id of a job-bearing request.
    int SendRequest(int code, int ecrId, const Fill& fill = {}, const Take& take = {}, std::int32_t* idJob = nullptr);

    int ClaimEcr(int ecrId);
    int ReleaseEcr(int ecrId);
    int CheckClaim(int ecrId);
    // Frees this client's claims and gives back its PLU-request setting (used by Close).
    void ReleaseClientState();

    int SetPluRequestShared(std::int32_t value);
    std::int32_t pluRequestSetting() const { return pluRequest_; }
    QByteArray ReadServerFolder();
    int SetServerFolder(const QByteArray& path);

    SharedBlock* block() const { return block_; }
    std::int32_t pid() const { return pid_; }
    pid_t startedServer() const { return started_; }
    platform::ipc::Event* serviceEvent() const { return serviceEvent_.get(); }
    platform::ipc::Event* serviceDoneEvent() const { return serviceDone_.get(); }
    platform::ipc::Mutex* historyMutex() const { return historyMutex_.get(); }
    platform::ipc::Mutex* historyIdxMutex() const { return historyIdxMutex_.get(); }
    const Timeouts& timeouts() const { return t_; }

private:
    bool startServer(const QString& program);
    bool serverGone();

    Timeouts t_;
    std::int32_t pid_;
    pid_t started_ = -1;
    bool attached_ = false;
    std::atomic<std::int32_t> pluRequest_{0};  // read by the event thread too
    QByteArray serverFolder_;
    std::unique_ptr<platform::ipc::SharedMemory> mapping_;
    SharedBlock* block_ = nullptr;
    std::unique_ptr<platform::ipc::Mutex> blockMutex_, historyMutex_, historyIdxMutex_;
    std::unique_ptr<platform::ipc::Event> requestEvent_, serviceDone_, attachDone_, requestDone_, serviceEvent_;
};

}  // namespace zelmo
