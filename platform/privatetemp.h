#pragma once
// Files whose names another user of the machine must not guess or plant.
#include <QString>

namespace platform {

// This user's own folder under the system's temporary folder ("ordalis-<uid>", mode 0700): made
// on first use; when the name is taken by anything but such a folder of ours, a fresh one
// (mkdtemp) takes its place for this process. Throws AppError 76 when neither can be made.
QString privateTempFolder();

}  // namespace platform
