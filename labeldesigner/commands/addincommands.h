#pragma once
// The label add-ins of the main window: the add-in manager (kept by the window), the callback's
// commands on the window's label operations, one File-menu entry per add-in with a caption, the
// "Add-In Manager" dialog, and the add-in's notices (label changed, program activated).
#include <QString>
#include <QStringList>

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

class TAddInMgr;
class TMainFrm;

// Points the manager's command handlers at the window's operations.
void setAddInHandlers(TAddInMgr& manager, TMainFrm& frm);
// Gives the window its add-in manager and commands; answers the manager (owned by the window).
TAddInMgr& installLabelAddIns(TMainFrm& frm, const platform::RegistryStore& registry);
// The key of the last command-line switch ("-PDB", "/pdb") that names a registered add-in.
QString addInKeyOnCommandLine(const platform::RegistryStore& registry, const QStringList& parameters);

}  // namespace labeldesigner
