#include "platform/ipc/sharedobjects.h"

#include "platform/apperror.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

constexpr std::uint32_t kReady = 0x5A4C4D4Fu;
constexpr int kReadyWaitMs = 1000;

timespec deadline(int timeoutMs) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += timeoutMs / 1000;
    ts.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) ts.tv_sec += 1, ts.tv_nsec -= 1000000000L;
    return ts;
}

void initRobustMutex(pthread_mutex_t* m, bool recursive) {
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
    if (recursive) pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m, &a);
    pthread_mutexattr_destroy(&a);
}

LockResult lockRobust(pthread_mutex_t* m, int timeoutMs) {
    int rc;
    if (timeoutMs < 0) {
        rc = pthread_mutex_lock(m);
    } else {
        const timespec until = deadline(timeoutMs);
        rc = pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &until);
    }
    switch (rc) {
    case 0: return LockResult::Acquired;
    case EOWNERDEAD: pthread_mutex_consistent(m); return LockResult::Abandoned;
    case ETIMEDOUT: return LockResult::TimedOut;
    default: return LockResult::Failed;
    }
}

// Waits until the creator has finished initialising the object.
bool waitReady(const std::atomic<std::uint32_t>& ready) {
    for (int i = 0; i < kReadyWaitMs; ++i) {
        if (ready.load(std::memory_order_acquire) == kReady) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

QString namePrefix() {
    const QString env = qEnvironmentVariable("ORDALIS_IPC_PREFIX");
    return env.isEmpty() ? QStringLiteral("ordalis.%1.").arg(getuid()) : env;
}

std::string systemName(const QString& name) {
    QString n = namePrefix() + name;
    n.replace('/', '_');
    return ("/" + n).toStdString();
}

// --- shared memory -----------------------------------------------------------------------------

SharedMemory::SharedMemory(void* data, std::size_t size, std::string unlinkName)
    : data_(data), size_(size), unlinkName_(std::move(unlinkName)) {}

SharedMemory::~SharedMemory() {
    munmap(data_, size_);
    if (!unlinkName_.empty()) shm_unlink(unlinkName_.c_str());
}

std::unique_ptr<SharedMemory> SharedMemory::create(const QString& name, std::size_t size) {
    const std::string sys = systemName(name);
    int fd = shm_open(sys.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {  // left behind by a creator that died
        shm_unlink(sys.c_str());
        fd = shm_open(sys.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    }
    if (fd < 0)
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot create shared memory %1: %2").arg(name, strerror(errno)));
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        const int err = errno;
        close(fd);
        shm_unlink(sys.c_str());
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot size shared memory %1: %2").arg(name, strerror(err)));
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) {
        shm_unlink(sys.c_str());
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot map shared memory %1").arg(name));
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(p, size, sys));
}

std::unique_ptr<SharedMemory> SharedMemory::open(const QString& name, std::size_t size) {
    const std::string sys = systemName(name);
    const int fd = shm_open(sys.c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) < size) {
        close(fd);
        return nullptr;
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(p, size, {}));
}

// --- mutex -------------------------------------------------------------------------------------

struct Mutex::Shared {
    std::atomic<std::uint32_t> ready;
    pthread_mutex_t mutex;
};

Mutex::Mutex(std::unique_ptr<SharedMemory> mem) : mem_(std::move(mem)), s_(static_cast<Shared*>(mem_->data())) {}
Mutex::~Mutex() = default;

std::unique_ptr<Mutex> Mutex::create(const QString& name) {
    auto mem = SharedMemory::create(name, sizeof(Shared));
    auto* s = static_cast<Shared*>(mem->data());
    initRobustMutex(&s->mutex, true);
    s->ready.store(kReady, std::memory_order_release);
    return std::unique_ptr<Mutex>(new Mutex(std::move(mem)));
}

std::unique_ptr<Mutex> Mutex::open(const QString& name) {
    auto mem = SharedMemory::open(name, sizeof(Shared));
    if (!mem || !waitReady(static_cast<Shared*>(mem->data())->ready)) return nullptr;
    return std::unique_ptr<Mutex>(new Mutex(std::move(mem)));
}

LockResult Mutex::lock(int timeoutMs) { return lockRobust(&s_->mutex, timeoutMs); }
void Mutex::unlock() { pthread_mutex_unlock(&s_->mutex); }

// --- event -------------------------------------------------------------------------------------

struct Event::Shared {
    std::atomic<std::uint32_t> ready;
    pthread_mutex_t mutex;
    pthread_cond_t cond;
    std::int32_t signalled;
    std::int32_t manualReset;
};

namespace {
void initEvent(auto* s, bool manualReset, bool initialState) {
    initRobustMutex(&s->mutex, false);
    pthread_condattr_t ca;
    pthread_condattr_init(&ca);
    pthread_condattr_setpshared(&ca, PTHREAD_PROCESS_SHARED);
    pthread_condattr_setclock(&ca, CLOCK_MONOTONIC);
    pthread_cond_init(&s->cond, &ca);
    pthread_condattr_destroy(&ca);
    s->signalled = initialState ? 1 : 0;
    s->manualReset = manualReset ? 1 : 0;
    s->ready.store(kReady, std::memory_order_release);
}
}  // namespace

Event::Event(std::unique_ptr<SharedMemory> mem, Shared* local)
    : mem_(std::move(mem)), s_(mem_ ? static_cast<Shared*>(mem_->data()) : local), ownsLocal_(local != nullptr) {}

Event::~Event() {
    if (ownsLocal_) {
        pthread_cond_destroy(&s_->cond);
        pthread_mutex_destroy(&s_->mutex);
        delete s_;
    }
}

std::unique_ptr<Event> Event::create(const QString& name, bool manualReset, bool initialState) {
    auto mem = SharedMemory::create(name, sizeof(Shared));
    initEvent(static_cast<Shared*>(mem->data()), manualReset, initialState);
    return std::unique_ptr<Event>(new Event(std::move(mem), nullptr));
}

std::unique_ptr<Event> Event::open(const QString& name) {
    auto mem = SharedMemory::open(name, sizeof(Shared));
    if (!mem || !waitReady(static_cast<Shared*>(mem->data())->ready)) return nullptr;
    return std::unique_ptr<Event>(new Event(std::move(mem), nullptr));
}

std::unique_ptr<Event> Event::createLocal(bool manualReset, bool initialState) {
    auto* s = new Shared{};
    initEvent(s, manualReset, initialState);
    return std::unique_ptr<Event>(new Event(nullptr, s));
}

void Event::set() {
    if (!acquired(lockRobust(&s_->mutex, -1))) return;
    s_->signalled = 1;
    if (s_->manualReset) pthread_cond_broadcast(&s_->cond);
    else pthread_cond_signal(&s_->cond);
    pthread_mutex_unlock(&s_->mutex);
}

void Event::reset() {
    if (!acquired(lockRobust(&s_->mutex, -1))) return;
    s_->signalled = 0;
    pthread_mutex_unlock(&s_->mutex);
}

bool Event::wait(int timeoutMs) {
    const timespec until = deadline(timeoutMs < 0 ? 0 : timeoutMs);
    if (!acquired(lockRobust(&s_->mutex, timeoutMs))) return false;
    while (!s_->signalled) {
        const int rc = timeoutMs < 0 ? pthread_cond_wait(&s_->cond, &s_->mutex)
                                     : pthread_cond_timedwait(&s_->cond, &s_->mutex, &until);
        if (rc == EOWNERDEAD) pthread_mutex_consistent(&s_->mutex);
        else if (rc == ETIMEDOUT) break;
        else if (rc != 0) break;
    }
    const bool got = s_->signalled != 0;
    if (got && !s_->manualReset) s_->signalled = 0;
    pthread_mutex_unlock(&s_->mutex);
    return got;
}

}  // namespace platform::ipc
