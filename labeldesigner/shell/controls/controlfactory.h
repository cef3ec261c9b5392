#pragma once
// Makes the controls a plug-in asks a host toolbar for (`toolbarControlFactory` of the shell
// objects): the object of the kind, attached to the toolbar panel, with its identifier.
#include "labeldesigner/shell/shellobjects.h"

namespace labeldesigner {

ToolbarControlMade makeToolbarControl(ToolbarControlKind kind, TMarloxShellToolbarPanel& panel, std::int32_t id);
// Sets toolbarControlFactory() to makeToolbarControl; called at the designer's start.
void installToolbarControls();

}  // namespace labeldesigner
