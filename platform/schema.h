#pragma once
// Tables of a database file from a schema text (the files under schema/).
//
// The text holds CREATE TABLE, CREATE VIEW, CREATE [UNIQUE] INDEX, CREATE TRIGGER and INSERT
// statements separated by ";" (a trigger's BEGIN ... END holds its own), with "--" and "/* */"
// comments. Column types are the original engine's:
//   TEXT(n) CHAR(n) MEMO          -> TEXT, compared through the JET collation unless the column
//                                    names another collation
//   LONG INTEGER INT SHORT BYTE   -> INTEGER
//   DOUBLE SINGLE FLOAT           -> REAL
//   CURRENCY                      -> REAL (read back through Currency)
//   YESNO BIT                     -> INTEGER 0/1, default 0
//   DATETIME DATE                 -> TEXT "YYYY-MM-DD HH:MM:SS"
//   COUNTER AUTOINCREMENT         -> INTEGER PRIMARY KEY AUTOINCREMENT (an AutoNumber)
//   BINARY LONGBINARY OLEOBJECT   -> BLOB
// Applying is idempotent and keeps every row: missing tables are created, missing columns added,
// views and triggers created again (after the tables and indexes), missing indexes created; the INSERT rows of a table (its shipped rows) are
// written only when the table is created. A missing column that cannot be added in place (an
// AutoNumber, a key or unique column, NOT NULL without a default) has its table built again with
// every row and column it had. Everything is applied in one transaction.
//
// Versions: each file carries its schema version (PRAGMA user_version; 0 for a file made before
// versions). migrateDatabase brings a file to the program's version through ordered migrations.
#include "platform/database.h"

#include <QList>
#include <functional>

namespace platform {

void applySchema(Database& db, const QString& sqlText);

// The columns a schema text declares Yes/No (YESNO, BIT, BOOLEAN, LOGICAL) in a table, whose
// name is matched without regard to case; none for a table it does not declare.
QStringList yesNoColumns(const QString& sqlText, const QString& table);

// The declarations applied inside a migration's transaction (see Migration::step).
void applySchemaInMigration(Database& db, const QString& sqlText);

// Inside a migration's transaction: builds the table again from its declaration, every row kept,
// when a declared column is stored under another type than the declaration gives it (a number
// column declared text now); the kept values take the declared column's type (101 becomes "101").
// False when the table is missing, undeclared or already as declared.
bool retypeTable(Database& db, const QString& sqlText, const QString& table);

int schemaVersion(Database& db);
void setSchemaVersion(Database& db, int version);

// The error of a file whose schema version is newer than the program.
constexpr int kNewerSchema = 3343;

// One step of a file's history, run in one transaction that also stamps its version.
struct Migration {
    int version = 0;  // the file's version after the step
    // Runs inside the transaction; sqlText is the program's declarations of the file. A step that
    // needs the declared tables calls applySchemaInMigration first.
    std::function<void(Database& db, const QString& sqlText)> step;
};
int latestVersion(const QList<Migration>& migrations);

struct MigrationResult {
    int from = 0, to = 0;
    bool changed = false;
    QString backup;  // the copy taken before the change, empty when nothing changed
};

// Brings an open file to the latest version of migrations. A file found complete is marked with
// its declarations (its application id); while file, declarations and version keep that mark, the
// check is skipped. A file newer than that is refused
// (AppError 3343, nothing touched). When a migration is pending or the declarations add something,
// a whole copy of the file is first written to backupFolder ("<base>-v<from>-<UTC time>.sqlite"),
// then each pending migration runs in its own transaction, in version order, and what the
// declarations still add is applied in one more. A failed step rolls its transaction back and
// throws; the versions before it stay committed.
MigrationResult migrateDatabase(Database& db, const QString& sqlText, const QList<Migration>& migrations,
                                const QString& backupFolder);

// Creates a new database file with the schema. AppError 58 when the file exists, 3044 when the
// folder is missing. The file appears complete or not at all.
void createDatabaseFile(const QString& path, const QString& sqlText);

// The statements of a schema text, comments removed (for tests and tools).
QStringList splitStatements(const QString& sqlText);

}  // namespace platform
