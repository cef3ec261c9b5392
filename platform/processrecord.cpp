/*
 * Tells processes apart by id and the start time read from /proc, and builds the waiting and the
 * record check on that pair. thisProcessRecord writes the text that recordedProcessGone later
 * takes apart, both using the same host name call. No state is kept: each question reads /proc
 * again.
 */
#include "platform/processrecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QList>
#include <QSysInfo>
#include <csignal>

namespace platform {

QByteArray processStartTime(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return {};
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // A process that has ended but that its parent has not collected yet (state Z, or X while it
    // is collected) runs no more.
    if (fields.isEmpty() || fields.at(0) == "Z" || fields.at(0) == "X") return {};
    // Index 0 is field 3 (the state), so field 22 is at 19.
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

bool processAlive(qint64 pid, const QByteArray& startTime) {
    const QByteArray started = processStartTime(pid);
    return !started.isEmpty() && started == startTime;
}

bool endProcessAndWait(qint64 pid, const QByteArray& startTime, int waitMs) {
    if (!processAlive(pid, startTime)) return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QElapsedTimer waited;
    waited.start();
    // A new process under the same id has another start time and ends the wait too. With waitMs 0
    // the signal is still sent, but a process still there gives false at once.
    while (processAlive(pid, startTime)) {
        if (waited.elapsed() >= waitMs) return false;
        QThread::msleep(20);
    }
    return true;
}

QString thisProcessRecord() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QSysInfo::machineHostName() + QLatin1Char(' ') + QString::number(pid) + QLatin1Char(' ') +
           QString::fromLatin1(processStartTime(pid));
}

bool recordedProcessGone(const QString& record) {
    const QStringList parts = record.simplified().split(QLatin1Char(' '));
    if (parts.size() != 3 || parts.at(0) != QSysInfo::machineHostName()) return false;
    bool ok = false;
    const qint64 pid = parts.at(1).toLongLong(&ok);
    if (!ok || pid <= 0) return false;
    // An ended process gives an empty start time and a reused id a different one, so both count as
    // gone.
    return processStartTime(pid) != parts.at(2).toLatin1();
}

}  // namespace platform
