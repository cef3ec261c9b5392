#pragma once
// A rename that never replaces an existing file: of several processes renaming one file to the
// same name, exactly one succeeds. Local paths (already through localPath()).
#include <QString>

namespace platform {

enum class RenameResult { Done, TargetExists, SourceMissing };

// AppError 70/76 for other failures (permissions, missing folder).
RenameResult renameNoReplace(const QString& from, const QString& to);

// A rename that replaces an existing target atomically. AppError 53 when from is missing.
void renameReplacing(const QString& from, const QString& to);

}  // namespace platform
