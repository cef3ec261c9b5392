#pragma once
// The merge behind the inactive "Aggiorna" of the backup window: the restaurant receipts and
// invoices of the station (DataBase\dbcontabilita) that an outside copy of that file lacks are
// copied into it. Nothing is deleted or overwritten in either file; the station's is only read.
#include "platform/apperror.h"

#include <QString>
#include <functional>

// The outside copy (SetUp.ini [Config] ArchivioEsterno, default "c:\vexano\DBContabilita.mdb").
QString externalArchivePath();

struct MergeTables {
    bool ricevute = false;  // CkTabella(0): Ricevute by CodRicevuta, its first 18 fields
    bool fatture = false;   // CkTabella(1): Fatture by NumFattura, its first 20 fields
};
// Copies, table by table, the rows whose key the copy lacks; the number of rows copied. AppError
// (the copy missing, a table that does not match, a row the copy refuses) to the caller.
int mergeIntoExternalArchive(const QString& externalPath, MergeTables tables);

enum class MergeTable { Ricevute, Fatture };
// What the user answers to a row the copy refuses: the row tried again, left out, or the command ended.
enum class RowAnswer { Retry, Ignore, Abort };
using RowRefused = std::function<RowAnswer(const AppError&)>;
// One table's merge: the copy opened, the missing rows copied, the copy closed. A row the copy
// refuses is put to `refused` (none given: ended there); the rows added before it stay added.
// `ended` (when given) tells whether an answer ended the command.
int mergeTableIntoExternalArchive(const QString& externalPath, MergeTable table, const RowRefused& refused = {},
                                  bool* ended = nullptr);
