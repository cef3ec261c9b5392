#pragma once
// How many units of work are open right now on this thread's connections. A routine that is about
// to show a modal dialog checks it: no transaction stays open across a dialog.

namespace platform {
int openUnitsOfWork();
}  // namespace platform
