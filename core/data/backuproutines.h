#pragma once
// The backup and restore of the site's archives as services every window reaches: the main
// window's area installs its routines (CopiaDiBackUp, RecoveryDb) at load; tests replace them and
// a reset puts the installed ones back.
#include <QString>
#include <functional>

struct BackupRoutines {
    // The backup to unit (by reference: a unit that cannot be reached becomes "c:"); false when a
    // step of it failed, so the copy is not whole.
    std::function<bool(bool soloFiscale, QString& unit)> copiaDiBackUp;
    // The backup of the station's removable unit over the live files (databases closed first);
    // false, with nothing replaced, when refused.
    std::function<bool()> recoveryDb;
    // Ends the program as the main window's unload does (databases, devices and station files
    // closed), so that the next start loads the changed archives.
    std::function<void()> closeProgram;
};
BackupRoutines& backupRoutines();
// Installs slots at load (applied now and after every reset).
bool setDefaultBackupRoutines(std::function<void(BackupRoutines&)> install);
