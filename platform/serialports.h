#pragma once
// Serial ports named as on Windows (COM1, COM2, ...) mapped to device files. The station's
// Platform.ini [Ports] COM<n>=/dev/... names the device of a port; without it COM<n> is
// /dev/ttyS<n-1>.
#include <QString>

namespace platform {

QString serialDevicePath(int port);

}  // namespace platform
