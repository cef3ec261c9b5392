#pragma once
// A simulated device server: it creates the block and the named objects as the real server does,
// answers every request from its own thread, keeps what it received for tests to inspect, and can
// hand a client a service. It drives no register.
#include "cashregistercontrol/sharedblock.h"
#include "platform/ipc/sharedobjects.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zelmo {

class SimulatedServer {
public:
    struct Register {
        std::int32_t idEcr = 1;
        std::int32_t type = 1;
        std::int32_t comPort = 1;
        QByteArray model = "SIM";
    };
    // One request as it arrived, with the block as the client left it.
    struct Received {
        int code = 0;
        std::int32_t ecrId = 0;
        std::int32_t clientId = 0;
        std::int32_t jobCounter = 0;
        QByteArray commandText, text;
        SharedBlock block;
    };

    SimulatedServer();  // one register: id 1, type 1
    explicit SimulatedServer(std::vector<Register> registers);
    ~SimulatedServer();

    void start();
    void stop();

    std::vector<Received> received() const;
    std::vector<QByteArray> commandTexts() const;  // the RegisterCommand strings received, in order
    void clearReceived();
    void setResult(int code, std::int32_t result);   // the reply to every later request of that code
    void failAfter(int code, int okCount, std::int32_t result);  // okCount replies 0, then result
    void setSilent(bool silent);                     // receive requests without answering
    void setLateAttach(bool late);                   // take attaches but never say they are done
    void setReplyDelay(int ms);                      // answer each request only after ms
    int answered() const;                            // the requests answered so far
    void setServerFolder(const QByteArray& folder);
    void setStatus(const StatusRecord& status);

    // Hands the client a service from the server's thread (after any request it is answering) and
    // waits for the client's service-done at most waitMs. fill writes the service's fields;
    // after (optional) reads the block once the client is done. True when the client answered.
    bool sendService(std::int32_t pid, int code, std::int32_t ecrId, const std::function<void(SharedBlock&)>& fill,
                     int waitMs, const std::function<void(const SharedBlock&)>& after = {});

    SharedBlock* block() const { return block_; }

private:
    struct Client {
        std::unique_ptr<platform::ipc::Event> requestDone, service;
    };
    void run();
    void answer();

    std::vector<Register> registers_;
    std::unique_ptr<platform::ipc::SharedMemory> mapping_;
    SharedBlock* block_ = nullptr;
    std::unique_ptr<platform::ipc::Mutex> blockMutex_, historyMutex_, historyIdxMutex_;
    std::unique_ptr<platform::ipc::Event> request_, serviceDone_, attachDone_;
    std::map<std::int32_t, Client> clients_;

    mutable std::mutex lock_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    std::vector<Received> received_;
    std::map<int, std::int32_t> results_;
    std::map<int, std::pair<int, std::int32_t>> failAfter_;
    StatusRecord status_{};
    QByteArray folder_;
    bool silent_ = false;
    bool lateAttach_ = false;
    int replyDelayMs_ = 0;
    int answered_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zelmo
