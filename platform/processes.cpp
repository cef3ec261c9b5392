/*
 * Reads a process's start time from /proc and compares it with a remembered one, so a reused id
 * does not pass for the old process.
 */
#include "platform/processes.h"

#include <QFile>
#include <QList>
#include <csignal>

QByteArray processStartTime(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return {};
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.readAll();
    // Field 22; the name in brackets (field 2) may hold blanks.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return {};
    // The list starts at field 3, just behind the bracket and its blank, so field 22 has index 19.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

bool processAlive(qint64 pid, const QByteArray& startTime) {
    const QByteArray started = processStartTime(pid);
    return !started.isEmpty() && started == startTime;
}
