/*
 * Holds the backup routines in use and the installers that fill them, so that a reset can build
 * the set again from an empty one.
 */
#include "core/data/backuproutines.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"

namespace {
ServiceInstallers<BackupRoutines>& installers() {
    // Local to the function, so the list exists even when an installer in another file runs first
    // at load.
    static ServiceInstallers<BackupRoutines> list;
    return list;
}
void resetBackupRoutines() {
    BackupRoutines s;
    installers().apply(s);
    backupRoutines() = s;
}
const bool registered = registerStateReset(&resetBackupRoutines);
}  // namespace

BackupRoutines& backupRoutines() {
    static BackupRoutines s;
    return s;
}

bool setDefaultBackupRoutines(std::function<void(BackupRoutines&)> install) {
    return installers().add(backupRoutines(), std::move(install));
}
