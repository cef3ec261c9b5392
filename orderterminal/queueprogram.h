#pragma once
// The run of MorvikST once its command line is read: the station folder's lock, then the queue
// served until the program is stopped or its station has ended (once, with once set).
//
//   return serveStationQueue(home, once, intervalMs);   // the exit code
#include <QString>
#include <functional>

int serveStationQueue(const QString& home, bool once, int intervalMs);

// Asks the running serveStationQueue to end after the job being printed (SIGTERM, SIGINT).
void askQueueStop();

// The steps of the start after which a stopped program leaves its traces (the kill tests stop it
// there): its lock taken, its configuration read, its first pass over the queue served.
enum class QueueProgramStage { LockTaken, ConfigRead, FirstPassServed };
extern std::function<void(QueueProgramStage)> queueProgramStageHook;
