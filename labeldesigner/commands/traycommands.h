#pragma once
// The notification-area icon's menu ("About Marlox Label...", "Paste & Print", "Restore",
// "Close"), the requests a second copy of the program sends (come back from the notification
// area, show the label editor) and the debug-mode self test of the tape plug-in's view.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace labeldesigner {

class TMainFrm;
namespace shellapi {
struct IMarloxShellExtensible;
}

// "Paste & Print": the clipboard's text into the label's variable objects, then Print; nothing
// without text on the clipboard.
void PUPasteClick(TMainFrm& frm);
// A second copy's requests: answers 1 when the window came back from the notification area.
int ComeBackFromTray(TMainFrm& frm);
void ShowLabelEditorRequest(TMainFrm& frm);
// What the running copy does when a second one starts: a minimised window is restored; otherwise
// it comes back from the notification area and, when it was not on screen, shows the label editor.
void SecondCopyStarted(TMainFrm& frm);

// The self test: on the tape plug-in's view, repeated `repeat` times, OnNew, OnOpen of the
// current label without a prompt, then the menu items of event 1001 and 1000. An item that is
// not found is skipped.
struct SelfTestMenuItem {
    int eventId = 0, senderId = 0;
    std::function<void(int eventId, int senderId)> onEvent;
};
struct SelfTestTarget {
    QString classId;  // of the active plug-in
    shellapi::IMarloxShellExtensible* plugin = nullptr;
    std::vector<SelfTestMenuItem> menuItems;  // the host's menu items with their select events
};
// What the self test runs on; empty while no plug-in's view is shown (the shell host fills it).
std::function<std::optional<SelfTestTarget>(TMainFrm&)>& selfTestTarget();
extern const QString kTapePluginClassId;
// Answers the number of rounds run (0 when the view is not the tape plug-in's).
int RunSelfTest(TMainFrm& frm, const SelfTestTarget& target, int repeat, int pauseMs = 50);
void SelfTestMMClick(TMainFrm& frm);  // asks "Repeat Test" / "Repeat"

void installTrayCommands(TMainFrm& frm);

}  // namespace labeldesigner
