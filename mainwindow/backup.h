#pragma once
// Backup and recovery: a copy of every file of the site, under its own name, in "\VexanoBck" on
// the backup unit (a USB stick, a network drive or the local disk), the hand-over of the local
// pre-bill folder "c:\Vexano\BckP" to the unit, and the restore of every file of the backup.
//
// Databases are copied whole and consistent while they are open (one read transaction each); every
// file reaches its place under a temporary name and is renamed once checked. A local pre-bill file
// is deleted only once its copy on the unit has been checked, and the local Saldi.ini only once
// every one of its lines is in the unit's. The restore is all or nothing: it is refused, with
// nothing replaced, when a file of the backup is missing or damaged.
#include <QString>
#include <QStringList>

// The backup to unit ("f:"): every file below the site's root (locks, SQLite side files, temporaries
// and the drive folders left out); the fiscal-only flag copies the site's databases and main
// settings alone, with the current year's journal made from DbStorico when it is missing, without
// the hand-over. A unit that cannot be reached: the copy goes to "c:\VexanoBck", the user is told
// and unit becomes "c:". False when a step failed (each is logged): the copy is not whole.
bool CopiaDiBackUp(bool bSoloFiscale, QString& sUnitaSalvataggio);

// The backup on the station's backup unit copied over the live files; the caller closes the
// databases first and ends the program after it. False, with nothing replaced, when refused.
bool RecoveryDb();

// Makes sure the station's backup unit has "\Vexano" and "\Vexano\BckP"; a unit where they cannot
// be made becomes "c:" (in the station's StFisc.ini too).
void VerificaPathUnitaRemovibile();

// Spare copies inside the program folder: the restaurant databases and settings of "DataBase" in
// "Database\CopiaBCK", the order-terminal files of "Morvik" in "Morvik\CopiaBCK", and the two
// programs and StFisc.ini beside themselves under a "BCK" name. Each copy replaces the older one;
// a copy that fails is logged and the next one runs.
void CreaBackupDBAutomatico();

// The file DirFileVecchio copied byte for byte into DirFileNuovo, which ends as long as the old
// one. A source that cannot be read is logged and leaves DirFileNuovo as it was.
void CopiaFile(const QString& DirFileNuovo, const QString& DirFileVecchio);
