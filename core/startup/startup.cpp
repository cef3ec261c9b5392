#include "core/startup/startup.h"

#include "core/base/messages.h"
#include "core/data/stationlocks.h"
#include "core/data/writeleftovers.h"
#include "core/forms/formregistry.h"
#include "core/dialogs/uiinit.h"
#include "core/startup/guestpasswordcommand.h"
#include "core/startup/mainroutine.h"
#include "core/startup/semaphorewaitnotice.h"
#include "core/base/programexit.h"
#include "core/startup/sitecreation.h"
#include "core/startup/splash.h"
#include "core/startup/captions.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/heap.h"
#include "platform/paths.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <cstdio>
#include <map>
#include <memory>

namespace {

std::map<QString, std::unique_ptr<ProgramLockFile>>& locks() {
    static std::map<QString, std::unique_ptr<ProgramLockFile>> l;
    return l;
}

}  // namespace

std::function<void(StartupStage)> startupStageHook;

void reachStartupStage(StartupStage stage) {
    if (startupStageHook) startupStageHook(stage);
}

bool acquireStationLock(const QString& home, QString* failure) {
    const QString key = QDir(home).absolutePath();
    if (failure) failure->clear();
    if (locks().count(key)) return true;
    auto lock = std::make_unique<ProgramLockFile>(key + "/Ordalis.lock");
    const ProgramLock taken = takeProgramLock(*lock, 0);
    if (taken != ProgramLock::Taken) {
        if (failure && taken == ProgramLock::CannotWrite)
            *failure = lock->error() == QLockFile::PermissionError
                           ? "Cannot write the start lock " + key + "/Ordalis.lock: permission denied (the station folder must be writable)"
                           : "Cannot write the start lock " + key + "/Ordalis.lock (the station folder must be writable and its disk not full)";
        return false;
    }
    locks()[key] = std::move(lock);
    return true;
}

void releaseStationLock(const QString& home) { locks().erase(QDir(home).absolutePath()); }

Form* startStation(const QString& home, QString* error) {
    const QString folder = QDir(home).absolutePath();
    if (!QDir(folder).exists()) {
        if (error) *error = "Station folder not found: " + folder;
        return nullptr;
    }
    QString lockFailure;
    if (!acquireStationLock(folder, &lockFailure)) {
        if (!lockFailure.isEmpty()) {
            if (error) *error = lockFailure;
            MsgBox(lockFailure, vb::OKOnly | vb::Critical);
            return nullptr;
        }
        // Another copy works on this folder: this one ends without a word on screen, as the
        // first copy's window is there.
        const QString running = "Ordalis is already running on " + folder;
        if (error) *error = running;
        std::fprintf(stderr, "ordalis: %s\n", qPrintable(running));
        endProgram(0);
        return nullptr;
    }
    reachStartupStage(StartupStage::LockTaken);
    platform::setStationHome(folder);
    station().programFolder = folder;
    installSemaphoreWaitNotice();
    clearStaleWriteLeftovers(folder);
    resetMainRoutine();

    QPointer<frmSplash> splash = &form<frmSplash>();
    if (splash->startStopped()) {
        if (error) *error = "Start-up stopped";
        if (splash) splash->Unload();
        return nullptr;
    }
    splash->Show();
    Form* first = firstWorkingWindow();
    if (!first || !first->isVisible()) {
        const QString mode = station().workingMode;
        if (!mainStopReason().isEmpty()) {
            if (error) *error = mainStopReason();
        } else if (!isKnownWorkingMode(mode)) {
            // A station left with no window at all could not even be closed: it is told, and the start ends.
            const QString text =
                Traduci(QStringLiteral("Modalità di lavoro sconosciuta: \"%1\" (SetUp.ini [UsoProgramma] ModalitaLavoro)"))
                    .arg(mode);
            if (error) *error = text;
            MsgBox(text, vb::OKOnly | vb::Critical);
        } else if (error) {
            *error = "No working window for the working mode \"" + mode + "\"";
        }
        return nullptr;
    }
    return first;
}

int runOrdalis(int argc, char** argv) {
    platform::mapLargeBlocksApart();
    // Creating a site and setting the guest password need no screen; a new site's pictures are
    // drawn: an off-screen GUI.
    // Asked for its options only, it answers without a screen, fonts or any file.
    bool headless = false, help = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--create-site") || a == "--set-guest-password") headless = true;
        if (a == "--help" || a == "-h" || a == "-?" || a == "--help-all") help = true;
    }
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> appHolder(help       ? new QCoreApplication(argc, argv)
                                                : headless ? new QGuiApplication(argc, argv)
                                                           : new QApplication(argc, argv));
    QCoreApplication& app = *appHolder;
    QCoreApplication::setApplicationName("Ordalis");
    // Major 3, minor 0 and the revision, as the start-up window's "Ver 3.<revision>" shows it.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.") + QString::number(programRevision()));
    if (!headless && !help) installInterfaceServices();

    QCommandLineParser cli;
    cli.setApplicationDescription("Ordalis: restaurant, bar, shop and hotel front and back office");
    cli.addHelpOption();
    QCommandLineOption homeOpt("home", "Station folder (default: $ORDALIS_HOME).", "dir");
    QCommandLineOption createOpt("create-site", "Create a site folder and exit.", "dir");
    QCommandLineOption demoOpt("demo", "With --create-site: fill it with the demo restaurant.");
    QCommandLineOption guestOpt("set-guest-password",
                                "Set the guest (service) password of the --home station, read as one line from "
                                "standard input, and exit.");
    cli.addOptions({homeOpt, createOpt, demoOpt, guestOpt});
    cli.process(app);

    if (cli.isSet(createOpt) && cli.isSet(guestOpt)) {
        std::fprintf(stderr, "ordalis: --set-guest-password goes with --home, once the site is created\n");
        return 2;
    }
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
    if (cli.isSet(guestOpt)) return setGuestPasswordFromInput(home, stdin);
    QString error;
    if (!startStation(home, &error)) {
        std::fprintf(stderr, "ordalis: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
