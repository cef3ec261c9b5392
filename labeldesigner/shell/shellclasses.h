#pragma once
// The classes of the shell objects in the program's class table. MarloxShell, MarloxShellMenu,
// MarloxSidebar, MarloxStatusBar and MarloxToolbar are internal: the host makes them for its
// plug-in and no other program can create them (they are neither in the class registry nor served).
// MarloxToolBtn and MarloxRuler are creatable: registered with the program as their LocalServer32
// (apartment-threaded) and served on the program's class server; an object made that way stands
// for no button or ruler.
#include "platform/com/com.h"

namespace platform::com {
class LocalClassServer;
}

namespace labeldesigner {

struct ShellClass {
    QUuid clsid;
    const char* name;
    bool creatable;
};
// The seven classes, in the order the unit registers them.
const std::vector<ShellClass>& shellClasses();

platform::com::HRESULT registerShellClasses(const QString& programPath);
platform::com::HRESULT unregisterShellClasses();
// Puts the creatable classes on the program's class server.
bool serveShellClasses(platform::com::LocalClassServer& server);

}  // namespace labeldesigner
