#pragma once
// Named objects shared between processes, our stand-in for Windows' named file mappings, mutexes
// and events:
//
//  - SharedMemory: a POSIX shared-memory segment, owner-only (0600);
//  - Mutex: a robust, recursive, process-shared mutex living in its own segment; when its owner
//    dies holding it, the next lock gets it (LockResult::Abandoned) instead of hanging;
//  - Event: a process-shared event (auto-reset or manual-reset) on a robust mutex and a
//    condition variable; createLocal() gives an unnamed one for threads of one process.
//
// Every name gets a prefix: the environment variable ORDALIS_IPC_PREFIX when set, else
// "ordalis.<uid>.", so that test runs and users on one machine keep their objects apart.
// The creator of a named object removes its name when it is destroyed; processes that opened it
// keep using it until they let it go. create() replaces a stale object left by a dead creator.
// Timeouts are milliseconds; a negative timeout waits without limit.
#include <QString>

#include <cstddef>
#include <memory>
#include <string>

namespace platform::ipc {

QString namePrefix();
// The system name of a named object ("/" + prefix + name, with '/' replaced).
std::string systemName(const QString& name);

class SharedMemory {
public:
    // Creates the segment, zero-filled. Throws AppError when it cannot.
    static std::unique_ptr<SharedMemory> create(const QString& name, std::size_t size);
    // Opens an existing segment of at least size bytes; nullptr when there is none.
    static std::unique_ptr<SharedMemory> open(const QString& name, std::size_t size);
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    SharedMemory(void* data, std::size_t size, std::string unlinkName);
    void* data_;
    std::size_t size_;
    std::string unlinkName_;  // set for the creator
};

enum class LockResult { Acquired, Abandoned, TimedOut, Failed };

inline bool acquired(LockResult r) { return r == LockResult::Acquired || r == LockResult::Abandoned; }

class Mutex {
public:
    static std::unique_ptr<Mutex> create(const QString& name);
    static std::unique_ptr<Mutex> open(const QString& name);  // nullptr when there is none
    ~Mutex();

    // The owner may lock again (and unlocks as often). Abandoned: acquired after its previous
    // owner died holding it; the data it guards may be half-written.
    LockResult lock(int timeoutMs);
    void unlock();

private:
    struct Shared;
    Mutex(std::unique_ptr<SharedMemory> mem);
    std::unique_ptr<SharedMemory> mem_;
    Shared* s_;
};

class Event {
public:
    static std::unique_ptr<Event> create(const QString& name, bool manualReset = false, bool initialState = false);
    static std::unique_ptr<Event> open(const QString& name);  // nullptr when there is none
    static std::unique_ptr<Event> createLocal(bool manualReset, bool initialState = false);
    ~Event();

    void set();
    void reset();
    // True when signalled within the time; an auto-reset event is consumed by the wait it ends.
    bool wait(int timeoutMs);

private:
    struct Shared;
    Event(std::unique_ptr<SharedMemory> mem, Shared* local);
    std::unique_ptr<SharedMemory> mem_;
    Shared* s_;
    bool ownsLocal_ = false;
};

// Holds a Mutex for a scope when it was acquired.
class MutexLocker {
public:
    MutexLocker(Mutex* m, int timeoutMs) : m_(m), r_(m ? m->lock(timeoutMs) : LockResult::Failed) {}
    ~MutexLocker() {
        if (m_ && acquired(r_)) m_->unlock();
    }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;
    bool locked() const { return acquired(r_); }
    LockResult result() const { return r_; }

private:
    Mutex* m_;
    LockResult r_;
};

}  // namespace platform::ipc
