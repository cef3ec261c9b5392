#pragma once
// The real order-terminal program (MorvikST) beside a demo station: the station's command pointed
// at it, the one process it started found by name and folder, ended with the test.
#include "core/base/inifiles.h"
#include "programprocesses.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <csignal>

inline QList<qint64> orderTerminalsOf(const QString& home) { return programsServing("MorvikST", home); }

// The station's command for the order-terminal program: the real one, polling its queue often.
// Given to the station as the step before its start.
inline void useRealOrderTerminal(const QString& home) {
    ScriviIni(home + "/StFisc.ini", "Postazione", "ComandoComunicazione",
              QString("\"%1\" --interval 50").arg(MORVIKST_PROGRAM));
}

// The order-terminal program the station started: exactly one; the station's process outlives
// the test's station, so the test ends it.
struct OrderTerminal {
    explicit OrderTerminal(const QString& home) : home(home) {
        waitFor([&] { return !orderTerminalsOf(home).isEmpty(); }, 10000);
        QThread::msleep(200);
        pids = orderTerminalsOf(home);
    }
    ~OrderTerminal() {
        for (qint64 pid : pids) ::kill(static_cast<pid_t>(pid), SIGTERM);
        waitFor([&] { return orderTerminalsOf(home).isEmpty(); }, 10000);
    }
    OrderTerminal(const OrderTerminal&) = delete;
    OrderTerminal& operator=(const OrderTerminal&) = delete;
    QString home;
    QList<qint64> pids;
};

// The files of a folder whose names match the pattern, by name.
inline QStringList filesIn(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList(QDir::Files, QDir::Name).filter(QRegularExpression(pattern));
}
