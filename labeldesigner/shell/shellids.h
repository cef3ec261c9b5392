#pragma once
// The program-wide table of the objects created for shell plug-ins, by identifier (10001
// upwards; the host's fixed identifiers 1-99 never appear in it), and the tag that marks the
// items made for a plug-in (menu items, tool buttons, toolbars, panels, controls: tag -1).
#include "platform/com/com.h"

#include <cstdint>

class QObject;

namespace labeldesigner {

// Raises the counter (which starts at 10000) and answers it.
std::int32_t nextShellId();
// The table keeps no reference: an object removes its entry when it is destroyed.
void enterShellObject(std::int32_t id, platform::com::IUnknown* object);
void removeShellObject(std::int32_t id);
platform::com::IUnknown* findShellObject(std::int32_t id);

// The tag of a menu item, toolbar item or control (0 when none was given).
int shellTag(const QObject* item);
void setShellTag(QObject* item, int tag);
inline constexpr int kPluginTag = -1;

}  // namespace labeldesigner
