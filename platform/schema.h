#pragma once
// Tables of a database file from a schema text (the files under schema/).
//
// The text holds CREATE TABLE, CREATE VIEW, CREATE [UNIQUE] INDEX and INSERT statements separated
// by ";", with "--" and "/* */" comments. Column types are the original engine's:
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
// views created again, missing indexes created; the INSERT rows of a table (its shipped rows) are
// written only when the table is created. Everything is applied in one transaction.
#include "platform/database.h"

namespace platform {

void applySchema(Database& db, const QString& sqlText);

// Creates a new database file with the schema. AppError 58 when the file exists, 3044 when the
// folder is missing. The file appears complete or not at all.
void createDatabaseFile(const QString& path, const QString& sqlText);

// The statements of a schema text, comments removed (for tests and tools).
QStringList splitStatements(const QString& sqlText);

}  // namespace platform
