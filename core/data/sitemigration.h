#pragma once
// Schema versions of the site's database files. createSiteDatabases stamps a new file with
// siteSchemaVersion() and brings an existing one to it; at the start migrateSiteDatabases does the
// same for the files of a site made by an earlier build.
#include "platform/apperror.h"
#include "platform/schema.h"

#include <QList>
#include <QString>

// The ordered migrations of the site's database files, and the version they lead to (the one a
// new file carries). Tables and columns added to schema/ need no migration (they are added when
// missing); a change that adding cannot make (rows to move, a table to split) adds a migration
// here with the next version.
const QList<platform::Migration>& siteMigrations();
int siteSchemaVersion();

// At the start: the master brings every database file of the site that exists to the program's
// version (a copy of each changed file first, in root\Bak\Schema; each migration in one
// transaction); another station brings its own local files and checks the shared ones. Returns
// the first file newer than the program (error 3343, version set) or whose migration failed;
// file empty when all went well. A file that is not a database is left for the opening to tell.
struct SiteMigrationFailure {
    QString file;  // local path
    AppError error;
    int version = 0;  // the file's version when it is newer than the program
};
SiteMigrationFailure migrateSiteDatabases();
// The files migrateSiteDatabases looked at stay open until this is called (or the data set is
// closed), so that the opening right after shares their connections instead of opening each file
// again.
void releaseMigratedFiles();
