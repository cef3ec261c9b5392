#pragma once
// Other processes of this machine, named by id and start time: the pair names one process,
// also once its id has been given to another one (after an end or a reboot).
//
//   const QByteArray started = processStartTime(pid);   // empty: no such process
//   if (processAlive(pid, started)) ...
#include <QByteArray>
#include <QtGlobal>

// The start time of a live process (clock ticks after boot); empty when there is no such process.
QByteArray processStartTime(qint64 pid);
// The process pid, started at startTime, still runs.
bool processAlive(qint64 pid, const QByteArray& startTime);
