#pragma once
// Window handles: the number a widget is known by where a pointer cannot pass, as between a
// program and the in-process servers it loads (a shell plug-in creates its view inside the pane
// whose handle the host gives it). One table per process, in the platform library.
#include <cstdint>

class QString;
class QWidget;

namespace platform {

// The widget's handle (the same number while it lives; numbers are never reused); 0 for none.
std::int32_t windowHandle(QWidget* widget);
// The widget of a handle, or nullptr once it is gone or for a number never handed out.
QWidget* windowFromHandle(std::int32_t handle);

// Module handles: the number of the loaded module (program or shared library) that holds the
// address, as an instance handle is passed where a module's resources are asked for; 0 for an
// address in no module. The module's full path answers a handle (empty for an unknown one).
std::int32_t moduleHandle(const void* addressInModule);
QString modulePathOfHandle(std::int32_t handle);

}  // namespace platform
