// MorvikST: serves the order-terminal print queue of a station until it is stopped.
//   MorvikST [--home DIR] [--once] [--interval MS]
// One copy serves a station folder (MorvikST.lock there); a later copy waits a while for it and
// then ends; a lock left by a copy that was stopped is taken over. Started by a station
// (ORDALIS_STATION_PID), it ends when that station has ended.
// SIGTERM and SIGINT end it after the job being printed.
#include "orderterminal/queueprogram.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <csignal>
#include <cstring>
#include <memory>

namespace {

extern "C" void askStop(int) { askQueueStop(); }

}  // namespace

int main(int argc, char** argv) {
    // The print surface measures text with the GUI's fonts; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // asked for its options only, it answers without fonts or any file
    bool help = false;
    for (int i = 1; i < argc; ++i)
        for (const char* h : {"--help", "-h", "-?", "--help-all"}) help = help || std::strcmp(argv[i], h) == 0;
    std::unique_ptr<QCoreApplication> appHolder(help ? new QCoreApplication(argc, argv) : new QGuiApplication(argc, argv));
    QCoreApplication& app = *appHolder;
    QCommandLineParser cli;
    cli.setApplicationDescription("MorvikST: serves the order-terminal print queue of a station until it is stopped.");
    cli.addHelpOption();
    QCommandLineOption homeOpt("home", "Station folder (default: $ORDALIS_HOME, else the current folder).", "dir");
    QCommandLineOption onceOpt("once", "Serve the queue once and end.");
    QCommandLineOption intervalOpt("interval", "Milliseconds between passes (default 500).", "ms", "500");
    cli.addOptions({homeOpt, onceOpt, intervalOpt});
    cli.process(app);
    QString home = cli.value(homeOpt);
    if (home.isEmpty()) home = qEnvironmentVariable("ORDALIS_HOME");
    if (home.isEmpty()) home = QDir::currentPath();
    std::signal(SIGTERM, askStop);
    std::signal(SIGINT, askStop);
    return serveStationQueue(QDir(home).absolutePath(), cli.isSet(onceOpt), cli.value(intervalOpt).toInt());
}
