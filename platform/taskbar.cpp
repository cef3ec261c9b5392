/*
 * Holds the one current taskbar; callers must keep an installed object alive.
 */
#include "platform/taskbar.h"

namespace platform {

namespace {
NoTaskbar builtIn;
Taskbar* current = &builtIn;
}  // namespace

Taskbar& taskbar() { return *current; }

void setTaskbar(Taskbar* t) { current = t ? t : &builtIn; }

}  // namespace platform
