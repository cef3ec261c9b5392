#pragma once
// The merge behind the inactive "Aggiorna" of the backup window: the restaurant receipts and
// invoices of the station (DataBase\dbcontabilita) that an outside copy of that file lacks are
// copied into it. Nothing is deleted or overwritten in either file; the station's is only read.
#include <QString>

// The outside copy (SetUp.ini [Config] ArchivioEsterno, default "c:\vexano\DBContabilita.mdb").
QString externalArchivePath();

struct MergeTables {
    bool ricevute = false;  // CkTabella(0): Ricevute by CodRicevuta, its first 18 fields
    bool fatture = false;   // CkTabella(1): Fatture by NumFattura, its first 20 fields
};
// Copies, table by table in one unit each, the rows whose key the copy lacks; the number of
// rows copied. AppError (the copy missing, a table that does not match) to the caller.
int mergeIntoExternalArchive(const QString& externalPath, MergeTables tables);

enum class MergeTable { Ricevute, Fatture };
// One table's merge: the copy opened, the missing rows copied in one unit, the copy closed.
int mergeTableIntoExternalArchive(const QString& externalPath, MergeTable table);
