#pragma once
// Whether a file can be read as a profile (INI) file at all.
#include <QString>

namespace platform::ini {

// Why the file cannot be read as a profile, or empty when it can: it is missing or empty, holds
// NUL bytes, or has no section header followed by a key (what a garbled or zero-filled file
// gives). Paths go through localPath().
QString unreadableReason(const QString& file);

}  // namespace platform::ini
