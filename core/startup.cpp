#include "core/startup.h"

#include "core/forms/uiinit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

int runOrdalis(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ordalis");
    installInterfaceServices();

    QCommandLineParser cli;
    cli.setApplicationDescription("Ordalis: restaurant, bar, shop and hotel front and back office");
    cli.addHelpOption();
    QCommandLineOption homeOpt("home", "Station folder (default: $ORDALIS_HOME).", "dir");
    cli.addOption(homeOpt);
    cli.process(app);

    QString home = cli.value(homeOpt);
    if (home.isEmpty()) home = qEnvironmentVariable("ORDALIS_HOME");
    if (home.isEmpty()) {
        std::fprintf(stderr, "ordalis: no station folder; use --home DIR or set ORDALIS_HOME\n");
        return 2;
    }
    home = QDir(home).absolutePath();

    QMainWindow w;
    w.setWindowTitle("Ordalis");
    w.setCentralWidget(new QLabel("Station folder: " + home));
    w.resize(1024, 768);
    w.show();
    return app.exec();
}
