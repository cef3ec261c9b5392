// MorvikST: serves the order-terminal print queue of a station until it is stopped.
//   MorvikST [--home DIR] [--once] [--interval MS]
#include "core/base/stationstate.h"
#include "orderterminal/queueserver.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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

    QueueServer server(QueueServer::readConfig(home));
    if (cli.isSet(onceOpt)) return server.serveOnce() < 0 ? 1 : 0;
    const int interval = std::max(50, cli.value(intervalOpt).toInt());
    for (;;) {
        server.serveOnce();
        platform::sleepBlocking(interval);
    }
}
