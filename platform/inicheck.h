#pragma once
// Whether a file can be read as a profile (INI) file at all.
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::ini {

// Why the file cannot be read as a profile, or empty when it can: it is missing or empty, holds
// NUL bytes, or has no section header followed by a key (what a garbled or zero-filled file
// gives). Paths go through localPath().
QString unreadableReason(const QString& file);

// The key names of a section (the first section of that name, names compared without regard to
// case), in file order; nullopt when the file has no such section.
std::optional<QStringList> sectionKeyNames(const QString& file, const QString& section);

}  // namespace platform::ini
