#pragma once
#include <QString>
#include <functional>

// The two cooperative locks between the stations of a site.
//
// The database semaphore: "Semaforo.Ok" (free) renamed to "Semaforo.NOk" (taken) in the database
// folder. The take is a rename that never replaces an existing file, so of two stations only one
// wins; the loser waits on. The order-terminal flag: DatiMorvik240.dbaccessibile of the first row
// in DbTarvo (1 free, 0 taken), taken by one compare-and-set statement that also records the
// holder (Detentore).
//
// Both waits are bounded and go through platform::pause, so window events keep running (and a
// test clock makes them instant).

// Takes the semaphore; true when taken. Sets limite to the number of waits (1400 x 10 ms). The
// holder (machine, process, station) is written into Semaforo.NOk, stamped with the time taken.
// A hold whose process on this machine has ended is taken over at once; one that names nobody
// (a station stopped between its take and writing its name) once it has stayed so for 2 s; a
// hold of another machine that stays the same through the whole wait and is older than five
// minutes, at its end. Found beside Semaforo.Ok, a hold of a holder that is gone is dropped.
bool BloccaSemaforo(int& limite);
// Told when a take has waited a second (the holding station's name, empty when the semaphore
// names none) and again when the holder changes; then once with waiting false when the wait ends.
using SemaphoreWaitNotice = std::function<void(bool waiting, const QString& holderStation)>;
void setSemaphoreWaitNotice(SemaphoreWaitNotice notice);
// Gives back the semaphore this process holds (after a 50 ms blocking sleep); a hold that is not
// this process's stays. Repairs a semaphore left with no file or with both.
void SbloccaSemaforo();
// Gives the semaphore back once its writes are done, when this process holds it (before a notice
// or a question, which must not hold the other stations up); nothing otherwise.
void releaseSemaphoreHold();

// Takes the order-terminal flag, waiters in the order they came (a ticket each). After 400 waits
// on one and the same hold it is taken anyway (logged): a hold that changed hands meanwhile is
// waited for again.
void BloccaDb();
// Sets the flag back to free when this process holds it; a hold taken over by another station
// stays.
void SbloccaDb();

// The steps of a take and a release where a stopped station leaves the semaphore half written
// (the kill tests stop a station there): taken but no holder written yet; freed to an empty file
// not yet renamed back.
enum class SemaphoreStage { TakenBeforeHolder, ReleasedBeforeRename };
extern std::function<void(SemaphoreStage)> semaphoreStageHook;

// The lock a program holds on its station folder while it runs (Ordalis.lock, MorvikST.lock).
// It is taken when free, when the process it names is gone, and when it names nobody (a program
// stopped while writing it leaves it empty or cut short) and no live program holds it: the
// holder keeps a file lock on it, so a live copy is never taken over, whatever the file says.
enum class ProgramLock { Taken, HeldByAnother, CannotWrite };
class QLockFile;
ProgramLock takeProgramLock(QLockFile& lock, int waitMs);
