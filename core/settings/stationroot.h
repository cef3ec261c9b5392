#pragma once
// Station role, database root, program folders and station profile, settled at start-up:
//
//   const QString root = CheckRete();   // empty: the start must stop (the message was shown)
//   if (root.isEmpty()) return;
//   PathProgramma();
//   loadStationProfile();
//   ...
//   RicavaPcNome();                     // later, in the start-up main routine
#include <QString>
#include <functional>

// Reads the station type (StFisc.ini [Postazione] Tipo), settles the database root (the program
// folder on an administrator station; [PercorsoDB] Dove on a room station), frees the
// semaphore under the root and returns the root, also stored in station().databaseRoot.
// Returns empty after telling the user when there is no usable root.
QString CheckRete();

// The master's database folder when a room station does not know it: shows the database
// configuration dialog and returns station().PathDataBase as the dialog leaves it.
QString RichiamaPathRete(const QString& subfolder);

// The database configuration dialog, installed by its window: shows itself with the caption
// and, when confirmed, stores the chosen folder in station().PathDataBase. Empty: no dialog.
using DatabaseFolderPrompt = std::function<void(const QString& caption)>;
void setDatabaseFolderPrompt(DatabaseFolderPrompt prompt);

// Derives the folders from the root, settles the cash-desk station type and creates missing folders.
void PathProgramma();

// Station name, language, working mode, interface size and light-station flag from the station's
// INI files.
void loadStationProfile();

// The PC name, and a room or slave station's program folder registered in the root's StFisc.ini.
void RicavaPcNome();

// A room station's root from its Dove setting: upper-cased, without trailing separators and
// without a last "DataBase" component.
QString roomStationRoot(const QString& dove);
