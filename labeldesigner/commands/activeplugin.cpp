/*
 * Finds the plug-in whose view is active by asking the window's shell host, through a lookup
 * function that can be replaced. activePlugIn goes through that function, while
 * activePlugInHasFocus asks the host directly, so a replaced lookup does not change the focus
 * answer.
 */
#include "labeldesigner/commands/activeplugin.h"

#include "labeldesigner/shell/shellhost.h"

namespace labeldesigner {

std::function<shellapi::IMarloxShellExtensible*(TMainFrm&)>& activePlugInLookup() {
    static std::function<shellapi::IMarloxShellExtensible*(TMainFrm&)> f = [](TMainFrm& frm) -> shellapi::IMarloxShellExtensible* {
        ShellHost* host = shellHostOf(frm);
        TShellAddIn* a = host ? host->activeAddIn() : nullptr;
        return a && a->plugin ? a->plugin.get() : nullptr;
    };
    return f;
}

shellapi::IMarloxShellExtensible* activePlugIn(TMainFrm& frm) { return activePlugInLookup()(frm); }

bool activePlugInHasFocus(TMainFrm& frm) {
    ShellHost* host = shellHostOf(frm);
    TShellAddIn* a = host ? host->activeAddIn() : nullptr;
    return a && a->plugin && a->hasFocus;
}

}  // namespace labeldesigner
