/*
 * Keeps one table of the shell's classes and uses its creatable flag to decide which ones are
 * entered in or taken out of the class registry. Serving works from a fixed pair of factories
 * instead, so a change to the flags has to be matched in serveShellClasses.
 */
#include "labeldesigner/shell/shellclasses.h"

#include "labeldesigner/shell/shellobjects.h"
#include "platform/com/localserver.h"
#include "platform/com/registration.h"

namespace labeldesigner {

using namespace platform::com;

namespace {

template <class T>
using ShellFactory = PlainClassFactory<T>;

}  // namespace

const std::vector<ShellClass>& shellClasses() {
    static const std::vector<ShellClass> classes{
        {shellapi::CLSID_MarloxShell, "MarloxShell", false},
        {shellapi::CLSID_MarloxShellMenu, "MarloxShellMenu", false},
        {shellapi::CLSID_MarloxSidebar, "MarloxSidebar", false},
        {shellapi::CLSID_MarloxStatusBar, "MarloxStatusBar", false},
        {shellapi::CLSID_MarloxToolbar, "MarloxToolbar", false},
        {shellapi::CLSID_MarloxToolBtn, "MarloxToolBtn", true},
        {shellapi::CLSID_MarloxRuler, "MarloxRuler", true},
    };
    return classes;
}

// Stops at the first failure and returns its code; classes registered before that stay registered.
// unregisterShellClasses stops in the same way.
HRESULT registerShellClasses(const QString& programPath) {
    for (const ShellClass& c : shellClasses()) {
        if (!c.creatable) continue;
        ClassRegistration r;
        r.clsid = c.clsid;
        r.description = QString::fromLatin1(c.name);
        r.localServer = programPath;
        r.threadingModel = QStringLiteral("Apartment");
        if (const HRESULT h = registerClass(r); failed(h)) return h;
    }
    return S_OK;
}

HRESULT unregisterShellClasses() {
    for (const ShellClass& c : shellClasses())
        if (c.creatable)
            if (const HRESULT h = unregisterClass(c.clsid, {}); failed(h)) return h;
    return S_OK;
}

bool serveShellClasses(LocalClassServer& server) {
    auto button = ComPtr<IClassFactory>::adopt(new ShellFactory<TMarloxToolBtn>);
    auto ruler = ComPtr<IClassFactory>::adopt(new ShellFactory<TMarloxRuler>);
    // The && means that the ruler is not offered when registering the button fails, and true means
    // that both are being served.
    return server.registerClassObject(shellapi::CLSID_MarloxToolBtn, button.get()) &&
           server.registerClassObject(shellapi::CLSID_MarloxRuler, ruler.get());
}

}  // namespace labeldesigner
