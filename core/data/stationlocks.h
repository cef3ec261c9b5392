#pragma once
#include <QLockFile>
#include <QString>
#include <functional>

// The two cooperative locks between the stations of a site.
//
// The database semaphore: "Semaforo.NOk" in the database folder while a station holds it,
// "Semaforo.Ok" while it is free (stations that look only for that file wait for it). A take puts
// Semaforo.NOk in place with its holder (machine, process, station) already written, by a rename
// that never replaces an existing file, so of two stations only one wins and the file never names
// nobody; the loser waits on. The order-terminal flag: DatiMorvik240.dbaccessibile of the first row
// in DbTarvo (1 free, 0 taken), taken by one compare-and-set statement that also records the
// holder (Detentore).
//
// A live holder keeps the semaphore however long it holds it: only the hold of a program of this
// machine that is gone is taken over. The flag is taken over the same way, and also when one and
// the same hold lasts the whole longest wait (14 s). Both waits go through platform::pause, so window events
// keep running (and a test clock makes them instant).

// Takes the semaphore; true when taken. Sets limite to the number of waits (1400 x 10 ms). A hold
// whose process on this machine has ended is taken over at once; any other hold (live, of another
// machine, or naming nobody: a station that writes no holder) is waited for, and at the end of the
// wait the take gives up (logged), the hold staying.
bool BloccaSemaforo(int& limite);
// Told when a take has waited a second (the holding station's name, empty when the hold names
// none) and again when the holder changes; then once with waiting false when the wait ends. The
// order-terminal flag tells the same once its 400 waits have run out.
using SemaphoreWaitNotice = std::function<void(bool waiting, const QString& holderStation)>;
void setSemaphoreWaitNotice(SemaphoreWaitNotice notice);
// Gives back the semaphore this process holds (after a 50 ms blocking sleep); a hold that is not
// this process's stays. Repairs a semaphore left with no file.
void SbloccaSemaforo();
// Gives the semaphore back once its writes are done, when this process holds it (before a notice
// or a question, which must not hold the other stations up); nothing otherwise.
void releaseSemaphoreHold();

// Takes the order-terminal flag, waiters in the order they came (a ticket each). The hold of a
// program of this machine that is gone is taken over at once; any other hold is waited for: after
// 400 waits on one and the same hold the wait is logged and the waiter told which station holds it
// (the station's windows keep painting meanwhile). A hold that stays the same, never freed nor
// passed on, through 14 s of waits is taken anyway (its holder stopped on another machine, or the
// terminal program left it); a line of holds that keep changing hands for 14 s ends the take
// without the flag (logged), the hold staying. A flag that cannot be read (null) is set to taken
// after the 400 waits.
void BloccaDb();
// Sets the flag back to free when this process holds it; a hold of another station stays.
void SbloccaDb();

// The steps of a take and a release where the timing tests stop a station: taken, the free file
// not yet removed; the free file made, the hold not yet given back.
enum class SemaphoreStage { TakenBeforeHolder, ReleasedBeforeRename };
extern std::function<void(SemaphoreStage)> semaphoreStageHook;

// The lock a program holds on its station folder while it runs (Ordalis.lock, MorvikST.lock): a
// file that names its holder (process id, program, machine) and that the holder keeps locked
// while it runs. The file is written and locked before it shows under the lock's name, so a file
// there that nobody locks was left by a program that is gone, and is taken over; a live copy's
// lock never is, whatever the file says.
enum class ProgramLock { Taken, HeldByAnother, CannotWrite };
class ProgramLockFile {
public:
    explicit ProgramLockFile(const QString& fileName);
    ~ProgramLockFile();
    ProgramLockFile(const ProgramLockFile&) = delete;
    ProgramLockFile& operator=(const ProgramLockFile&) = delete;
    // One try, no waiting.
    ProgramLock tryLock();
    // Removes the file, when it is this holder's, and lets go.
    void unlock();
    QString fileName() const { return fileName_; }
    // Why the last try failed.
    QLockFile::LockError error() const { return error_; }

private:
    QString fileName_;
    int fd_ = -1;
    QLockFile::LockError error_ = QLockFile::NoError;
};
// Takes the lock, waiting up to waitMs (real time) for a live holder to end.
ProgramLock takeProgramLock(ProgramLockFile& lock, int waitMs);

// The step where a program has its lock written and locked but not yet under the lock's name (the
// timing tests stop a copy there).
enum class ProgramLockStage { BeforeLinked };
extern std::function<void(ProgramLockStage)> programLockStageHook;
