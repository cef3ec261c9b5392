#pragma once
// The shell plug-in whose view the main window shows, for the commands that go to it instead of
// the label engine.
#include <functional>

namespace labeldesigner {

class TMainFrm;
namespace shellapi {
struct IMarloxShellExtensible;
}

// None while the label editor is shown. The lookup is the window's shell host (tests may set
// their own).
shellapi::IMarloxShellExtensible* activePlugIn(TMainFrm& frm);
std::function<shellapi::IMarloxShellExtensible*(TMainFrm&)>& activePlugInLookup();
// Whether the active plug-in's view holds the keyboard, as it last told the host
// (OnAddInGetFocus / OnAddInLoseFocus); false without one.
bool activePlugInHasFocus(TMainFrm& frm);

}  // namespace labeldesigner
