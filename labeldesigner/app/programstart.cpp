/*
 * Runs the program from its command line to its exit code. Help and the two registration switches
 * end the run early; otherwise the classes are registered, and a copy already running is asked to
 * take over. If there is none, this copy announces itself, chooses the print device, shows the
 * splash, builds the main window with its commands and serves automation clients until the event
 * loop ends. Much of this hangs on locals of one long function that callbacks and global pointers
 * refer to, so the order of declaration is also the order of safe teardown.
 */
#include "labeldesigner/app/programstart.h"

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/addresscorrection.h"
#include "labeldesigner/app/splash.h"
#include "labeldesigner/automation/automationobjects.h"
#include "labeldesigner/automation/tapeviewwindow.h"
#include "labeldesigner/commands/addincommands.h"
#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/commands/addressservices.h"
#include "labeldesigner/commands/editcommands.h"
#include "labeldesigner/commands/filecommands.h"
#include "labeldesigner/commands/fontcommands.h"
#include "labeldesigner/commands/helpcommands.h"
#include "labeldesigner/commands/newlabelcommand.h"
#include "labeldesigner/commands/pastetargets.h"
#include "labeldesigner/commands/preferencescommand.h"
#include "labeldesigner/commands/sidebar.h"
#include "labeldesigner/commands/traycommands.h"
#include "labeldesigner/commands/viewcommands.h"
#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/dde/ddesystem.h"
#include "labeldesigner/addressbook/importwindows.h"
#include "labeldesigner/common/aboutbox.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/singleinstance.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/main/barcodebars.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellclasses.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/main/printdevices.h"
#include "platform/inifile.h"
#include "labeldesigner/shell/addins/addinmanager.h"
#include "platform/apperror.h"
#include "platform/com/activation.h"
#include "platform/com/localserver.h"
#include "platform/com/registration.h"
#include "platform/fileprinters.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace labeldesigner {

void installRegionMode(platform::RegistryStore& store, const QString& stationHome) {
    const QString key = QStringLiteral("SOFTWARE\\Marlox\\Nivaro");
    // The value is written once and then left alone, so a later change of the station's language
    // or the system's country has no effect on it.
    if (store.value(platform::RegistryRoot::LocalMachine, key, QStringLiteral("USMode"))) return;
    bool us;
    // The station decides only when its SetUp.ini exists; a station folder without that file falls
    // through to the system's country.
    if (!stationHome.isEmpty() && QFileInfo::exists(QDir(stationHome).filePath(QStringLiteral("SetUp.ini")))) {
        const QString language = platform::ini::read(QDir(stationHome).filePath(QStringLiteral("SetUp.ini")),
                                                     QStringLiteral("UsoProgramma"), QStringLiteral("Lingua"), QString());
        // Blanks and case don't count: " italiano " gives 0, as a missing entry does, and any
        // other language gives 1.
        us = !language.trimmed().isEmpty() && language.trimmed().compare(QLatin1String("Italiano"), Qt::CaseInsensitive) != 0;
    } else {
        const QLocale::Territory t = QLocale::system().territory();
        us = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::AnyTerritory;
    }
    store.createKey(platform::RegistryRoot::LocalMachine, key);
    store.setValue(platform::RegistryRoot::LocalMachine, key, QStringLiteral("USMode"), platform::RegistryValue::dword(us ? 1 : 0));
}

ProgramStart parseCommandLine(const QStringList& arguments) {
    ProgramStart s;
    // The environment gives the starting value; a --home on the command line replaces it, and the
    // last one given wins.
    s.home = qEnvironmentVariable("MARLOXLBL_HOME");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A --home at the very end, with no folder after it, isn't consumed here and goes on to
        // the main window as a parameter.
        if (a == u"--home" && i + 1 < arguments.size()) {
            s.home = arguments[++i];
            continue;
        }
        // There is no continue here: the switch sets both flags and is still passed on in the
        // parameters. Only one leading sign is removed, so "--Embedding" doesn't count.
        if ((a.startsWith(u'-') || a.startsWith(u'/')) && a.mid(1).toUpper() == u"EMBEDDING")
            s.automationStart = s.quietStart = true;
        s.parameters << a;
    }
    return s;
}

QString registryFolderFor(const ProgramStart& start) {
    // Qt builds this location from the organization and application names, so they must be set
    // before the call. A relative home is resolved against the current folder.
    const QString base = start.home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                              : QDir(start.home).absolutePath();
    return base + QStringLiteral("/Registry");
}

QString documentsFolderFor(const ProgramStart& start) {
    const QString base = start.home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                              : QDir(start.home).absolutePath();
    return base + QStringLiteral("/Marlox Label");
}

namespace {
const QString kShellAddIns = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Shell Add-Ins");
}  // namespace

QStringList shellPluginModules(const QString& programFolder) {
    QStringList modules;
    for (const char* name : kShellPluginModules) {
        const QString path = QDir(programFolder).filePath(QString::fromLatin1(name));
        // A module that isn't there is left out, so a program folder without plug-ins registers
        // with success instead of an error.
        if (QFileInfo::exists(path)) modules << path;
    }
    return modules;
}

platform::com::HRESULT registerShellPlugins(const QString& programFolder, platform::RegistryStore& own) {
    // A module that fails doesn't stop the loop; its code is kept, and with several failures the
    // last one is answered.
    platform::com::HRESULT result = platform::com::S_OK;
    for (const QString& module : shellPluginModules(programFolder))
        if (const auto h = platform::com::registerServerModule(module); platform::com::failed(h)) result = h;
    // the plug-ins' entries where the window looks for them, when that is another store
    try {
        const platform::RegistryStore classes = platform::com::classRegistry();
        // With one and the same store there is nothing to copy, and the loop below would delete
        // the very entries it is about to read. Canonical paths see through links and different
        // spellings of the folder.
        if (QDir(classes.folder()).canonicalPath() == QDir(own.folder()).canonicalPath()) return result;
        using platform::RegistryRoot;
        for (const QString& sub : classes.subkeys(RegistryRoot::LocalMachine, kShellAddIns)) {
            const QString key = kShellAddIns + u'\\' + sub;
            // The key is emptied first, so a value that the plug-in no longer writes doesn't
            // linger in the program's own store. Entries found only in that store are left as they
            // are.
            own.deleteKey(RegistryRoot::LocalMachine, key);
            own.createKey(RegistryRoot::LocalMachine, key);
            for (const QString& name : classes.valueNames(RegistryRoot::LocalMachine, key))
                own.setValue(RegistryRoot::LocalMachine, key, name, *classes.value(RegistryRoot::LocalMachine, key, name));
        }
    } catch (const AppError&) {
        // A store that can't be read or written is reported as a failure, in place of what the
        // modules answered.
        return platform::com::SELFREG_E_CLASS;
    }
    return result;
}

platform::com::HRESULT unregisterShellPlugins(const QString& programFolder, platform::RegistryStore& own) {
    platform::com::HRESULT result = platform::com::S_OK;
    QStringList gone;
    try {
        const platform::RegistryStore classes = platform::com::classRegistry();
        // The names must be read before the modules are unregistered, since that step takes their
        // entries away. If the read fails, the list stays empty and the program's own store loses
        // nothing.
        gone = classes.subkeys(platform::RegistryRoot::LocalMachine, kShellAddIns);
    } catch (const AppError&) {
    }
    for (const QString& module : shellPluginModules(programFolder))
        if (const auto h = platform::com::unregisterServerModule(module); platform::com::failed(h)) result = h;
    try {
        const platform::RegistryStore classes = platform::com::classRegistry();
        if (QDir(classes.folder()).canonicalPath() == QDir(own.folder()).canonicalPath()) return result;
        // Only entries that vanished in between are deleted from the own store: with A and B
        // before and B left, A goes and B stays. An error in this part doesn't change the result.
        const QStringList left = classes.subkeys(platform::RegistryRoot::LocalMachine, kShellAddIns);
        for (const QString& sub : gone)
            if (!left.contains(sub)) own.deleteKey(platform::RegistryRoot::LocalMachine, kShellAddIns + u'\\' + sub);
    } catch (const AppError&) {
    }
    return result;
}

TAddInMgr& installMainFrmCommands(TMainFrm& frm, platform::RegistryStore& registry) {
    installLabelFileCommands(frm);
    installViewCommands(frm);
    TAddInMgr& addIns = installLabelAddIns(frm, registry);
    // Kept in a variable because the address book commands, installed further down, are connected
    // to these services; the services must therefore come first.
    AddressServices& addressServices = installAddressServices(frm, registry);
    installNewLabelCommand(frm);
    installPreferencesCommand(frm);
    installPasteAndPrintCommands(frm);
    connectAddressServices(*installAddressBookCommands(frm), addressServices);
    installTrayCommands(frm);
    installFontCommands(frm);
    installEditCommands(frm);
    installHelpCommands(frm);
    installSidebar(frm);
    return addIns;
}

void installAutomationExitRule(platform::com::LocalClassServer& server, QWidget& window, std::function<void()> quit,
                               int noClientMs) {
    auto endWhenUnused = [&server, &window, quit] {
        // The three conditions are read when the timer fires, not when it is set, so a client that
        // connects again within the half second keeps the copy alive.
        if (server.liveObjects() == 0 && server.clients() == 0 && !window.isVisible()) quit();
    };
    // The handler is assigned, so this rule and the exit-request rule replace each other; a run
    // installs one of them. The window is the timer's context, so a pending check is dropped once
    // the window is destroyed. The server is held by reference and must exist as long as events
    // are handled.
    server.onIdle = [&window, endWhenUnused] { QTimer::singleShot(500, &window, endWhenUnused); };
    // A single check for the case that no client ever came: without a release or a disconnection
    // nothing else would trigger the test.
    QTimer::singleShot(noClientMs, &window, endWhenUnused);
}

void installExitRequestRule(platform::com::LocalClassServer& server, TMainFrm& window, std::function<void()> quit) {
    auto endWhenAsked = [&server, &window, quit] {
        // A hidden window alone doesn't end a copy the user started; the exit must have been asked
        // for. There is no check by time at the start either, since such a copy needs no client.
        if (window.ExitRequested && !window.isVisible() && server.liveObjects() == 0 && server.clients() == 0) quit();
    };
    server.onIdle = [&window, endWhenAsked] { QTimer::singleShot(500, &window, endWhenAsked); };
}

// Asked for its options only, the program answers before any window, folder or registry exists.
bool answeredHelp(int argc, char** argv) {
    // Starts at 1 to pass over the program's name. The comparison is exact, case included, so "-H"
    // isn't taken as help.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a != "--help" && a != "-h" && a != "-?" && a != "/?") continue;
        std::fputs("Usage: MarloxLbl [--home DIR] [/EMBEDDING] [-RegServer | -UnregServer] [/KEY] [LABEL FILE]\n"
                   "The Marlox label designer.\n\n"
                   "Options:\n"
                   "  --home DIR      Folder of the program's settings (Registry) and labels (Marlox Label);\n"
                   "                  default $MARLOXLBL_HOME, else the user's data and documents folders.\n"
                   "  /EMBEDDING      Starts for automation, the window not shown.\n"
                   "  -RegServer      Registers the program's automation classes and shell plug-ins, and exits.\n"
                   "  -UnregServer    Takes those registrations away, and exits.\n"
                   "  /KEY            Starts the label add-in registered with that key.\n"
                   "  LABEL FILE      Opens that label.\n"
                   "  -h, --help      Displays these options and exits.\n",
                   stdout);
        return true;
    }
    return false;
}

int runMarloxLbl(int argc, char** argv) {
    // Must come before QApplication, which needs a display to start; this way the options can be
    // read without one.
    if (answeredHelp(argc, argv)) return 0;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marlox"));
    QApplication::setApplicationName(QStringLiteral("MarloxLbl"));
    QApplication::setApplicationVersion(QStringLiteral(MARLOXLBL_VERSION));
    // Taken from Qt rather than argv, so options that QApplication handles itself are already
    // gone. The program's name is then removed, as parseCommandLine expects.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    ReadyEvent().reset();
    const ProgramStart start = parseCommandLine(arguments);
    setEmbeddingStart(start.automationStart);

    // the class registry: the station's (ORDALIS_HOME) when a station starts the program, else
    // beside the program's own registry store
    const QString station = qEnvironmentVariable("ORDALIS_HOME");
    // Without a station this is the folder around the registry store: a home of /x gives the store
    // /x/Registry, and its path is /x.
    platform::setStationHome(station.isEmpty() ? QFileInfo(registryFolderFor(start)).path() : station);
    const QString self = QApplication::applicationFilePath();
    // Searches the whole command line and ignores case, so -RegServer and /regserver both count.
    auto isSwitch = [&](const char* name) {
        return std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) {
            return (a.startsWith(u'-') || a.startsWith(u'/')) && a.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    };
    // The main window gets a pointer to this store, so it must be declared before the window and
    // outlive it.
    platform::RegistryStore registry(registryFolderFor(start));
    const QString programFolder = QFileInfo(self).absolutePath();
    const auto registerDde = [&self] {
        platform::com::ClassRegistration dde;
        dde.clsid = CLSID_MarloxDdeSystem;
        dde.progId = QStringLiteral("Marlox.DdeSystem");
        dde.description = QStringLiteral("MarloxLbl DDE topic System");
        dde.localServer = self;
        return platform::com::registerClass(dde);
    };
    // our stand-in of the postage service, when it lies beside the program
    const QString postage = QFileInfo(self).absoluteDir().filePath(QStringLiteral("postageservice.so"));
    // Registers and leaves before any window is made. The && chain stops at the first failure and
    // gives exit code 1; the result for the postage module isn't counted.
    if (isSwitch("RegServer")) {
        if (QFileInfo::exists(postage)) platform::com::registerServerModule(postage);
        platform::installFilePrinterDrivers(registry);
        return platform::com::succeeded(registerAutomationClasses(self)) &&
                       platform::com::succeeded(registerShellClasses(self)) && platform::com::succeeded(registerDde()) &&
                       platform::com::succeeded(registerShellPlugins(programFolder, registry))
                   ? 0
                   : 1;
    }
    // The DDE class and the postage module go first, and their results don't affect the exit code;
    // the chain after them does.
    if (isSwitch("UnregServer")) {
        if (QFileInfo::exists(postage)) platform::com::unregisterServerModule(postage);
        platform::com::unregisterClass(CLSID_MarloxDdeSystem, QStringLiteral("Marlox.DdeSystem"));
        return platform::com::succeeded(unregisterShellPlugins(programFolder, registry)) &&
                       platform::com::succeeded(unregisterShellClasses()) &&
                       platform::com::succeeded(unregisterAutomationClasses())
                   ? 0
                   : 1;
    }
    // An ordinary start registers again but ignores the results, so the window still opens when
    // the registry can't be written.
    registerAutomationClasses(self);
    registerShellClasses(self);
    registerDde();
    registerShellPlugins(programFolder, registry);
    // the station's file printers are printers of the line on every machine
    platform::installFilePrinterDrivers(registry);
    // and our stand-in of the address-correction library is the address fixer
    installAddressFixer(programFolder);
    installRegionMode(registry, station);

    // a copy already running takes over, with the label add-in named on the command line
    const QString addInKey = addInKeyOnCommandLine(registry, start.parameters);
    if (ActivateRunningInstance(addInKey)) {
        std::fprintf(stderr, "MarloxLbl is already running for %s: that copy was brought to the front.\n",
                     qPrintable(QDir::toNativeSeparators(platform::stationHome())));
        return 0;
    }
    // From here on this copy is the running one: a copy started while the main window is still
    // being made hands over to this one, and is served once the window exists.
    TMainFrm* served = nullptr;
    // Both pointers are null until the window is ready and again after the event loop. The
    // callbacks hold them by reference, so they are declared before the instance and outlive it.
    TAddInMgr* servedAddIns = nullptr;
    // One flag is enough for several early copies, since the window comes to the front once. Keys
    // are collected in a list, because each names an add-in to start.
    bool cameBack = false;
    QStringList keysHandedOver;
    RunningInstance instance(
        [&served, &cameBack] {
            if (served) SecondCopyStarted(*served);
            else cameBack = true;
        },
        [&servedAddIns, &keysHandedOver](const QString& key) {
            // A second copy started without an add-in hands over an empty key.
            if (key.trimmed().isEmpty()) return;
            if (servedAddIns) servedAddIns->ActivateByKey(key, false, true);
            else keysHandedOver << key;
        });

    // printing: the system's printers, or the folder printer standing in for them
    const QString printFolder = qEnvironmentVariable("MARLOXLBL_PRINT_FOLDER");
    // Both printers are locals and the print device is a plain pointer to one of them; it is reset
    // at the end of the run, before they are destroyed.
    std::unique_ptr<FolderLabelPrinter> folderPrinter;
    SystemLabelPrinter systemPrinter;
    if (!printFolder.isEmpty()) folderPrinter = std::make_unique<FolderLabelPrinter>(printFolder);
    // The two addresses have unrelated types, so one must be cast to the common base for the
    // conditional to compile.
    labelengine::setPrintDevice(folderPrinter ? static_cast<labelengine::LabelPrintDevice*>(folderPrinter.get())
                                              : &systemPrinter);

    pexaGlobals() = readPexaGlobals(registry, TVersionInfo().FileVersion);
    bindLogLibrary();
    // Locals are destroyed in reverse order, so this guard must stay above the main window's
    // declaration to run after it.
    const auto logLibraryBound = qScopeGuard(&unbindLogLibrary);  // unloaded after the main window's last note
    probeUpdateLibrary(QFileInfo(QApplication::applicationFilePath()).absolutePath());
    installBarcodeBars();
    // the splash while the main window is made (not for automation); a message of the start goes
    // above it: the splash leaves first
    std::unique_ptr<TSplashForm> splash;
    // Only hides the splash and keeps the object, so the code after the window is made can see
    // that it left early. It holds the pointer by reference because the splash is created further
    // down.
    const auto splashGone = [&splash] {
        if (splash) splash->hide();
    };
    auto box = [splashGone](const QString& text) {
        splashGone();
        QMessageBox::information(nullptr, QStringLiteral("Marlox"), text);
    };
    importMessageBox() = box;
    TAddressBook::errorBox() = box;
    // The wrapper below calls this saved handler, and the guard puts it back on leaving, because
    // the wrapper refers to the splash, a local of this run.
    const auto message = mainFrmDialogs().message;
    mainFrmDialogs().message = [message, splashGone](QMessageBox::Icon icon, const QString& text,
                                                     QMessageBox::StandardButtons buttons) {
        splashGone();
        return message(icon, text, buttons);
    };
    const auto dialogsBack = qScopeGuard([message] { mainFrmDialogs().message = message; });
    if (!start.quietStart && addInKey.isEmpty()) {  // a label add-in named: a quiet start too
        splash = std::make_unique<TSplashForm>();
        splash->show();
        // Counts from now, so the splash stays for the full first period while its events are
        // handled.
        TSplashForm::waitUntil(QDateTime::currentMSecsSinceEpoch(), kSplashFirstMs);
        splash->repaint();
    }
    // The second period starts here, after the first: if making the window takes 500 ms, 700 of
    // the 1200 remain to wait; if it takes 1500, none do.
    const qint64 splashFrom = QDateTime::currentMSecsSinceEpoch();

    MainFrmOptions options;
    options.registry = &registry;
    options.documentsFolder = documentsFolderFor(start);
    options.parameters = start.parameters;
    options.automationStart = start.automationStart;
    // Set only for the folder printer; without it the option keeps its default.
    if (folderPrinter) options.listPrinters = [&folderPrinter] { return folderPrinter->printers(); };
    options.createShellAddInMgr = installShellHost;
    options.shellPlugInCount = [](TMainFrm& w) {
        ShellHost* host = shellHostOf(w);
        // A window without a shell host counts as having no plug-ins.
        return host ? host->manager().count() : 0;
    };
    TMainFrm frm(options);
    TAddInMgr& addIns = installMainFrmCommands(frm, registry);
    // This pointer and the tape view's refer to locals; both are cleared after the event loop,
    // before those objects go.
    automationWindow() = &frm;
    MainFrmTapeView tapeView(frm);
    tapeViewWindow() = &tapeView;
    // automation: one running copy serves every client; a copy started for automation ends
    // once its last object is gone and no client is connected, unless the user has its window
    platform::com::LocalClassServer automation;
    serveAutomationClasses(automation);
    serveShellClasses(automation);
    serveDdeSystem(automation, frm);
    if (start.automationStart) installAutomationExitRule(automation, frm, [] { QApplication::quit(); });
    else installExitRequestRule(automation, frm, [] { QApplication::quit(); });
    if (splash) {
        // The remaining time is waited out only if no message has hidden the splash already.
        if (splash->isVisible()) TSplashForm::waitUntil(splashFrom, kSplashTotalMs);
        splash->hide();
        splash.reset();
    }
    // A copy started for automation keeps its window hidden, which is also what allows its exit
    // rule to end it.
    if (!start.automationStart) frm.show();
    if (!addInKey.isEmpty()) addIns.ActivateByKey(addInKey, false, true);
    // From here on the callbacks reach the window directly. What they stored before is made up for
    // just below: the window comes forward once, then the keys run in the order they arrived.
    served = &frm;
    servedAddIns = &addIns;
    if (cameBack) SecondCopyStarted(frm);
    for (const QString& key : keysHandedOver) addIns.ActivateByKey(key, false, true);
    const int code = app.exec();
    // Cleared first, so that a hand-over arriving during teardown finds null and can't touch a
    // window being destroyed.
    served = nullptr;
    servedAddIns = nullptr;
    // the software-update values end with the run
    pexaGlobals().UpdateUrl.clear();
    pexaGlobals().SoftwareVersion.clear();
    automationWindow() = nullptr;
    tapeViewWindow() = nullptr;
    labelengine::setPrintDevice(nullptr);
    return code;
}

}  // namespace labeldesigner
