// MorvikST: serves the order-terminal print queue of a station until it is stopped.
//   MorvikST [--home DIR] [--once] [--interval MS]
// One copy serves a station folder (MorvikST.lock there); a later copy waits a while for it and
// then ends. Started by a station (ORDALIS_STATION_PID), it ends when that station has ended.
// SIGTERM and SIGINT end it after the job being printed.
#include "core/base/stationstate.h"
#include "orderterminal/queueserver.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processrecord.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopAsked = 0;
extern "C" void askStop(int) { stopAsked = 1; }

constexpr int kLockWaitMs = 15000;  // an ending copy finishes its job first

}  // namespace

int main(int argc, char** argv) {
    // The print surface measures text with the GUI's fonts; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption homeOpt("home", "Station folder (default: $ORDALIS_HOME, else the current folder).", "dir");
    QCommandLineOption onceOpt("once", "Serve the queue once and end.");
    QCommandLineOption intervalOpt("interval", "Milliseconds between passes (default 500).", "ms", "500");
    cli.addOptions({homeOpt, onceOpt, intervalOpt});
    cli.process(app);
    QString home = cli.value(homeOpt);
    if (home.isEmpty()) home = qEnvironmentVariable("ORDALIS_HOME");
    if (home.isEmpty()) home = QDir::currentPath();
    home = QDir(home).absolutePath();
    platform::setStationHome(home);
    station().programFolder = home;
    station().databaseRoot = home;

    std::signal(SIGTERM, askStop);
    std::signal(SIGINT, askStop);
    const qint64 stationPid = qEnvironmentVariable("ORDALIS_STATION_PID").toLongLong();
    const QByteArray stationStart = platform::processStartTime(stationPid);
    const auto stationGone = [&] { return stationPid > 0 && !platform::processAlive(stationPid, stationStart); };
    if (stationPid > 0 && stationStart.isEmpty()) return 0;  // its station has already ended

    QLockFile lock(QDir(home).filePath("MorvikST.lock"));
    lock.setStaleLockTime(0);  // stale only when its process is gone
    if (!lock.tryLock(cli.isSet(onceOpt) ? 0 : kLockWaitMs)) {
        std::fprintf(stderr, "MorvikST: another copy serves %s\n", qPrintable(home));
        return 0;
    }

    QueueServer server(QueueServer::readConfig(home));
    server.setStopCheck([&] { return stopAsked != 0; });
    if (cli.isSet(onceOpt)) return server.serveOnce() < 0 ? 1 : 0;
    const int interval = std::max(50, cli.value(intervalOpt).toInt());
    while (!stopAsked && !stationGone()) {
        server.serveOnce();
        for (int waited = 0; waited < interval && !stopAsked; waited += 50) platform::sleepBlocking(std::min(50, interval - waited));
    }
    return 0;
}
