#pragma once
// Work folders and exchange housekeeping of the master station at start-up.
#include "core/base/keywords.h"

// Creates the program folder's work folders, empties InterScambio and InterScambioStampe, lays
// down an empty Saldi.ini and the default TabellaCausali.ini when missing and removes the bill
// windows' leftover FileSconti.txt. Needs PathBackup, PathDataBase and the keyword table.
void cartelle_file(const TranslateFunction& traduci = {});

// Deletes every file of the program folder's InterScambio folder; subfolders stay.
void EliminaFileInterscambio();
