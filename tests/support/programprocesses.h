#pragma once
// The outside programs a station starts, found as a person would with ps: by program name and
// working folder; and a wait on real time for what a separate process does.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QThread>

// The processes of the program (file name) whose working folder is home.
inline QList<qint64> programsServing(const QString& program, const QString& home) {
    QList<qint64> found;
    const QString canonical = QFileInfo(home).canonicalFilePath();
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        if (QFileInfo(QFileInfo("/proc/" + entry + "/exe").symLinkTarget()).fileName() != program) continue;
        if (QFileInfo("/proc/" + entry + "/cwd").symLinkTarget() == canonical) found << pid;
    }
    return found;
}

// Polls the condition every 20 ms of real time until it holds or ms pass.
template <typename F>
bool waitFor(F condition, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}
