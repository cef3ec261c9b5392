#pragma once
// Context help of the label designer: a dialog's Help key or F1 asks for a help context number;
// the main window's help command installs what shows it (0 is the table of contents).
#include <functional>

namespace labeldesigner {

std::function<void(int context)>& contextHelp();
// Shows the context (says help is still to come while nothing is installed).
void showContextHelp(int context);

}  // namespace labeldesigner
