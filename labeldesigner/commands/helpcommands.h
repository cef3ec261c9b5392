#pragma once
// The Help menu and the sidebar's help keys: the help file (contents, index, a context number
// for F1 and the dialogs' Help keys), the maker's web pages (http and https addresses only),
// the PDF user guide, the software update, the About box, and the launcher of the maker's
// postage program when it is installed. Files and pages open through the desktop's opener.
#include <QString>
#include <QUrl>
#include <functional>

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

class TMainFrm;
namespace shellapi {
struct IMarloxShellExtensible;
}

// Opens a file or page on the desktop (tests record); false when nothing opened it.
std::function<bool(const QUrl&)>& desktopOpener();
// Starts a program with no arguments (tests record); false when it did not start.
std::function<bool(const QString& program)>& programStarter();

struct HelpSettings {
    QString helpFile;  // HKLM "Help File", else Help/index.html beside the program
    QString webSite, techSupport, buyLabels, postagePage;
};
HelpSettings readHelpSettings(const platform::RegistryStore& store, const QString& programFolder,
                              const TMainFrm& frm);
extern const QString kDefaultPostagePage;

void HelpContentActionExecute(TMainFrm& frm);
void HelpSearchActionExecute(TMainFrm& frm);
void ApplicationHelp(TMainFrm& frm, int context);  // F1: the plug-in's own help, except context 113
// The same with the plug-in whose view is shown (none: the label editor's).
void ApplicationHelp(int context, shellapi::IMarloxShellExtensible* plugin);
bool OpenWebPage(const QString& address);
bool HasPdfReader();
void HelpUserGuideActionExecute(TMainFrm& frm);
// The postage program: its open window restored or brought to the front (found by its title
// among the windows announced on this desktop), else the program started, else its web page.
void LaunchPostageProgram(TMainFrm& frm);
extern const QString kPostageWindowTitle;

void installHelpCommands(TMainFrm& frm);
const HelpSettings& helpSettings();

}  // namespace labeldesigner
