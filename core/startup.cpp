/*
 * Turns the command line into one of two runs: creating a site folder and exiting, or opening a
 * station's window and entering the event loop. runOrdalis builds the application object first,
 * because the parser and the windows depend on it, then hands the resolved folder to createSite or
 * startStation. It returns 2 when no station folder was given, 1 when creating or starting failed,
 * and otherwise 0 or the event loop's result.
 */
#include "core/startup.h"

#include "core/forms/uiinit.h"
#include "core/sitecreation.h"
#include "core/stationstate.h"
#include "platform/paths.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

std::unique_ptr<QWidget> startStation(const QString& home, QString* error) {
    if (!QDir(home).exists()) {
        if (error) *error = "Station folder not found: " + home;
        return nullptr;
    }
    // The home and the shared station state are set before the window is built, so what runs from
    // here on finds the folder in place; a missing folder returns earlier and changes neither.
    platform::setStationHome(home);
    StationState& st = station();
    st.programFolder = home;
    st.databaseRoot = home;

    auto w = std::make_unique<QMainWindow>();
    w->setWindowTitle("Ordalis");
    w->setCentralWidget(new QLabel("Station folder: " + home));
    w->resize(1024, 768);
    return w;
}

int runOrdalis(int argc, char** argv) {
    // Creating a site needs no screen.
    bool headless = false;
    // The raw arguments are scanned because the application object must exist before the parser
    // runs. The prefix test also catches the form --create-site=DIR.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--create-site") || QByteArray(argv[i]) == "--help") headless = true;
    std::unique_ptr<QCoreApplication> appHolder(headless ? new QCoreApplication(argc, argv)
                                                         : new QApplication(argc, argv));
    QCoreApplication& app = *appHolder;
    QCoreApplication::setApplicationName("Ordalis");
    if (!headless) installInterfaceServices();

    QCommandLineParser cli;
    cli.setApplicationDescription("Ordalis: restaurant, bar, shop and hotel front and back office");
    cli.addHelpOption();
    QCommandLineOption homeOpt("home", "Station folder (default: $ORDALIS_HOME).", "dir");
    QCommandLineOption createOpt("create-site", "Create a site folder and exit.", "dir");
    QCommandLineOption demoOpt("demo", "With --create-site: fill it with the demo restaurant.");
    cli.addOptions({homeOpt, createOpt, demoOpt});
    cli.process(app);

    if (cli.isSet(createOpt)) {
        QString error;
        SiteOptions options;
        options.demo = cli.isSet(demoOpt);
        if (!createSite(cli.value(createOpt), options, &error)) {
            std::fprintf(stderr, "ordalis: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("site created in %s\n", qPrintable(QDir(cli.value(createOpt)).absolutePath()));
        return 0;
    }

    QString home = cli.value(homeOpt);
    if (home.isEmpty()) home = qEnvironmentVariable("ORDALIS_HOME");
    if (home.isEmpty()) {
        std::fprintf(stderr, "ordalis: no station folder; use --home DIR or set ORDALIS_HOME\n");
        return 2;
    }
    QString error;
    // Declared after appHolder, so the window is destroyed before the application object, as Qt
    // widgets need.
    auto first = startStation(QDir(home).absolutePath(), &error);
    if (!first) {
        std::fprintf(stderr, "ordalis: %s\n", qPrintable(error));
        return 1;
    }
    first->show();
    return app.exec();
}
