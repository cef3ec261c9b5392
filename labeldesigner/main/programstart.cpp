/*
 * Starts the program: reads the command line, hands over to a running copy if there is one, and
 * otherwise sets up the shared services, builds the main window and runs the event loop.
 * `parseCommandLine` fills the `ProgramStart` from which the two folder functions derive where
 * settings and documents live.
 */
#include "labeldesigner/main/programstart.h"

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/importwindows.h"
#include "labeldesigner/common/aboutbox.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/singleinstance.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/main/barcodebars.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/registrystore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace labeldesigner {

// The home folder comes from the environment unless `--home` names another; the last `--home`
// wins. A `--home` with nothing after it is kept as an ordinary parameter.
ProgramStart parseCommandLine(const QStringList& arguments) {
    ProgramStart s;
    s.home = qEnvironmentVariable("MARLOXLBL_HOME");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--home" && i + 1 < arguments.size()) {
            s.home = arguments[++i];
            continue;
        }
        // Matches `-Embedding` and `/embedding` in any case, but not `--embedding`. The argument
        // also stays in the parameters.
        if ((a.startsWith(u'-') || a.startsWith(u'/')) && a.mid(1).toUpper() == u"EMBEDDING") s.automationStart = true;
        s.parameters << a;
    }
    return s;
}

QString registryFolderFor(const ProgramStart& start) {
    const QString base = start.home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                              : QDir(start.home).absolutePath();
    return base + QStringLiteral("/Registry");
}

QString documentsFolderFor(const ProgramStart& start) {
    const QString base = start.home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                              : QDir(start.home).absolutePath();
    return base + QStringLiteral("/Marlox Label");
}

int runMarloxLbl(int argc, char** argv) {
    QApplication app(argc, argv);
    // The names must be set before `registryFolderFor`, because Qt builds the application data
    // path from them.
    QApplication::setOrganizationName(QStringLiteral("Marlox"));
    QApplication::setApplicationName(QStringLiteral("MarloxLbl"));
    QApplication::setApplicationVersion(QStringLiteral(MARLOXLBL_VERSION));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const ProgramStart start = parseCommandLine(arguments);

    // a copy already running takes over
    if (ActivateRunningInstance(QString())) return 0;

    // Declared before `frm`, which gets a pointer to it through the options, so the store outlives
    // the window.
    platform::RegistryStore registry(registryFolderFor(start));
    pexaGlobals() = readPexaGlobals(registry, TVersionInfo().FileVersion);
    bindLogLibrary();
    probeUpdateLibrary(QFileInfo(QApplication::applicationFilePath()).absolutePath());
    installBarcodeBars();
    auto box = [](const QString& text) { QMessageBox::information(nullptr, QStringLiteral("Marlox"), text); };
    importMessageBox() = box;
    TAddressBook::errorBox() = box;

    MainFrmOptions options;
    options.registry = &registry;
    options.documentsFolder = documentsFolderFor(start);
    options.parameters = start.parameters;
    options.automationStart = start.automationStart;
    TMainFrm frm(options);
    // Declared after `frm` so that it is destroyed first, as its first callback refers to the
    // window.
    RunningInstance instance(
        [&frm] {
            frm.showNormal();
            frm.raise();
            frm.activateWindow();
        },
        [](const QString&) { tellFeatureToCome(QStringLiteral("Label add-ins")); });
    // An automation start leaves the window hidden; the callback above can still show it.
    if (!start.automationStart) frm.show();
    return app.exec();
}

}  // namespace labeldesigner
