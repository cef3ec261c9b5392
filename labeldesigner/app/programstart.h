#pragma once
// The start of MarloxLbl before any window: its command line, the hand-over to a copy already
// running, and the folders of a start (`--home DIR` or MARLOXLBL_HOME keeps the registry store and
// the "Marlox Label" documents folder together, as tests and a second user profile want).
#include "platform/com/com.h"
#include "platform/registrystore.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace platform::com {
class LocalClassServer;
}

namespace labeldesigner {

struct ProgramStart {
    bool automationStart = false;  // "-Embedding" or "/Embedding", case ignored
    bool quietStart = false;       // no splash: started for automation (or for a label add-in)
    QString home;                  // --home DIR; empty: the user's own folders
    QStringList parameters;        // what the main window reads (switches and a label file)
};
ProgramStart parseCommandLine(const QStringList& arguments);  // without the program itself

// Where the registry store and the documents folder of a start live.
QString registryFolderFor(const ProgramStart& start);
QString documentsFolderFor(const ProgramStart& start);

// The shell plug-in modules that lie beside the program (the tape plug-in MarloxSolvex.so),
// registered with each start and by -RegServer, unregistered by -UnregServer, as their own
// DllRegisterServer and DllUnregisterServer write them; their Shell Add-Ins entries are kept in
// the program's own store too when the class registry is another (a station's).
inline constexpr const char* kShellPluginModules[] = {"MarloxSolvex.so"};
// The region of the label types offered (HKLM "SOFTWARE\Marlox\Nivaro" "USMode"), set once the
// way an installer sets it: the European types (0) for a station whose language is Italian (its
// SetUp.ini [UsoProgramma] "Lingua", Italian when not set), else from the system's country: the
// US types (1) for the United States, Canada and an unknown country, the European ones elsewhere.
// A value already there stays.
void installRegionMode(platform::RegistryStore& store, const QString& stationHome);

QStringList shellPluginModules(const QString& programFolder);
platform::com::HRESULT registerShellPlugins(const QString& programFolder, platform::RegistryStore& own);
platform::com::HRESULT unregisterShellPlugins(const QString& programFolder, platform::RegistryStore& own);

class TMainFrm;
class TAddInMgr;
// Every command of the main window, installed in the program's order; answers the label add-ins.
TAddInMgr& installMainFrmCommands(TMainFrm& frm, platform::RegistryStore& registry);

// The splash window: shown at least 400 ms and, from before the main window is made, 1200 ms.
constexpr int kSplashFirstMs = 400, kSplashTotalMs = 1200;

// The exit rule of a copy started for automation: it ends (`quit`) once a release or a
// disconnection leaves no object live and no client connected (checked again after half a
// second), and also when no client has come within `noClientMs` of its start (a client that gave
// up before connecting), unless the user has the window on screen.
inline constexpr int kAutomationNoClientMs = 60000;  // twice the time a client waits for the start
void installAutomationExitRule(platform::com::LocalClassServer& server, QWidget& window, std::function<void()> quit,
                               int noClientMs = kAutomationNoClientMs);

// A copy the user started: once File > Exit was chosen while clients drove it (the window only
// hid), it ends (`quit`) when a release or a disconnection leaves no object and no client
// (checked again after half a second), unless the window is on screen again.
void installExitRequestRule(platform::com::LocalClassServer& server, TMainFrm& window, std::function<void()> quit);

// Runs the program: answers the exit code.
int runMarloxLbl(int argc, char** argv);

}  // namespace labeldesigner
