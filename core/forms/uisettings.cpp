/*
 * Hands out one process-wide settings object; a reset assigns defaults in place, so held
 * references stay valid.
 */
#include "core/forms/uisettings.h"

namespace {
InterfaceSettings& instance() {
    static InterfaceSettings s;
    return s;
}
}  // namespace

InterfaceSettings& interfaceSettings() { return instance(); }
void resetInterfaceSettings() { instance() = InterfaceSettings{}; }
