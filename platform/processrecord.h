#pragma once
// Naming one running process of one machine, so that a lock a process left behind can be told
// from one a live process holds: "<host> <pid> <start time>".
#include <QByteArray>
#include <QString>

namespace platform {

// The start time of a live process (clock ticks after boot, field 22 of /proc/<pid>/stat); empty
// when there is no such process, or when it has ended and only waits to be collected by its parent. With the id it names one process, also across a reboot.
QByteArray processStartTime(qint64 pid);

// The process pid, started at startTime, still runs.
bool processAlive(qint64 pid, const QByteArray& startTime);

// Asks the process pid, started at startTime, to end (SIGTERM) and waits up to waitMs for it to
// be gone; true when it is gone (or was never running).
bool endProcessAndWait(qint64 pid, const QByteArray& startTime, int waitMs);

// This process's record.
QString thisProcessRecord();

// True only when the record names a process of this machine that is no longer running. A record
// of another machine, or one that is no record, is not known to be gone.
bool recordedProcessGone(const QString& record);

}  // namespace platform
