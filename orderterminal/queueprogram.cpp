/*
 * Runs the queue service as a process: it holds one station folder by a lock, builds a QueueServer
 * from that folder's settings, then calls serveOnce in a loop, or a single time when once is set.
 * The loop ends when askQueueStop raises stopAsked or when the station process named in
 * ORDALIS_STATION_PID is gone. The lock is taken before the configuration is read, so a second
 * copy leaves without touching the queue.
 */
#include "orderterminal/queueprogram.h"

#include "core/base/stationstate.h"
#include "core/data/stationlocks.h"
#include "orderterminal/queueserver.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processrecord.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <csignal>
#include <cstdio>

std::function<void(QueueProgramStage)> queueProgramStageHook;

namespace {

volatile std::sig_atomic_t stopAsked = 0;

constexpr int kLockWaitMs = 15000;  // an ending copy finishes its job first

void reach(QueueProgramStage stage) {
    if (queueProgramStageHook) queueProgramStageHook(stage);
}

}  // namespace

void askQueueStop() { stopAsked = 1; }

int serveStationQueue(const QString& home, bool once, int intervalMs) {
    platform::setStationHome(home);
    station().programFolder = home;
    station().databaseRoot = home;

    const qint64 stationPid = qEnvironmentVariable("ORDALIS_STATION_PID").toLongLong();
    const QByteArray stationStart = platform::processStartTime(stationPid);
    // Pid and start time are compared together, so a later process given the same number is not
    // taken for the station. With the variable unset the pid is 0 and only stopAsked ends the
    // loop.
    const auto stationGone = [&] { return stationPid > 0 && !platform::processAlive(stationPid, stationStart); };
    if (stationPid > 0 && stationStart.isEmpty()) return 0;  // its station has already ended

    ProgramLockFile lock(QDir(home).filePath("MorvikST.lock"));
    switch (takeProgramLock(lock, once ? 0 : kLockWaitMs)) {
    case ProgramLock::Taken: break;
    case ProgramLock::HeldByAnother:
        std::fprintf(stderr, "MorvikST: another copy serves %s\n", qPrintable(home));
        return 0;
    case ProgramLock::CannotWrite:
        std::fprintf(stderr, "MorvikST: cannot write its lock %s (the station folder must be writable)\n", qPrintable(lock.fileName()));
        return 1;
    }
    reach(QueueProgramStage::LockTaken);

    QueueServer server(QueueServer::readConfig(home));
    server.setStopCheck([] { return stopAsked != 0; });
    reach(QueueProgramStage::ConfigRead);
    if (once) {
        const int served = server.serveOnce();
        reach(QueueProgramStage::FirstPassServed);
        return served < 0 ? 1 : 0;
    }
    const int interval = std::max(50, intervalMs);
    bool first = true;
    while (!stopAsked && !stationGone()) {
        server.serveOnce();
        if (std::exchange(first, false)) reach(QueueProgramStage::FirstPassServed);
        // Sleeps in slices so that a stop is noticed within about 50 ms: an interval of 120 is
        // slept as 50, 50 and 20.
        for (int waited = 0; waited < interval && !stopAsked; waited += 50) platform::sleepBlocking(std::min(50, interval - waited));
    }
    return 0;
}
