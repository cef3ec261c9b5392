#pragma once
// The program's database set: the handles that stay open for the life of the program, their
// openers and closers, and the attached tables.
//
// The DAO-style handles (dbZorid, ...) and the ADO-style connections (cnZorid, ...) of one file
// share one connection (platform::Database); both names are kept because the callers use both.
// A handle that did not open throws AppError 3420 on use: no statement runs on an unopened file.
//
// Files (the ".mdb" names are the system's; each is the ".sqlite" file of that base name):
//   root\DataBase\dbristorante, dbcontabilita, Storico, dbPrenotazioni (only when present)
//   root\Morvik\Morvik240, and on stations other than the master program\Morvik\Morvik240
//   cash-desk folder (root\Dati, or program\Dati after a Retry): DbBar, DbContabilita,
//   DbPuntoCassa, DbStoricoCassa
//   <removable unit>\EntrateUscite (attached tables only)
#include "platform/database.h"

#include <QString>

extern platform::Database dbZorid;
extern platform::Database dbContabilita;
extern platform::Database dbStorico;
extern platform::Database DbTarvo;
extern platform::Database DbTarvoLocale;
extern platform::Database dbPrenotazioni;
extern platform::Database DbBar;
extern platform::Database DbContabilitaCassa;
extern platform::Database DbPuntoCassa;
extern platform::Database DbStoricoCassa;
extern platform::Database cnZorid;
extern platform::Database cnContabilita;
extern platform::Database cnPrenotazioni;
extern platform::Database cnContabilitaCassa;
extern platform::Database cnBar;
extern platform::Database cnPuntoCassa;
extern platform::Database cnStoricoCassa;

// Whether the last apridb found the booking database.
extern bool PrenotazioniPresenti;

// Opens the restaurant side; the first failure is logged ("apridb errtrace:" and the step) and
// the later handles stay closed. True when everything opened. A file that opens but cannot serve
// (not a database, cut short, or without tables, as an empty file made in place of a lost one)
// fails as not a database (3049); so do the cash-desk files.
bool apridb();
// The file (local path) and error of the last apridb's failure; an empty file after a success.
struct DatabaseOpenFailure {
    QString file;
    AppError error;
};
const DatabaseOpenFailure& apridbFailure();
// Opens the cash-desk side; a failure asks Abort / Retry (from the program folder's Dati) / Ignore.
// True when everything opened (false after an Ignore or Abort).
bool ApriDbPuntoCassa();
// The cash-desk folder the last ApriDbPuntoCassa used (system form).
QString cashDeskFolder();

// The light station's set around each operation: dbZorid, dbContabilita, DbTarvo, cnZorid.
bool ApriDbTablet();
bool ChiudiDbTablet();
// The stock file (DbBar) of a light station, opened for one operation that moves stock and closed by
// it; false, logged, when it cannot be opened.
bool ApriMagazzinoTablet();

// Closes the set before it is opened again (dbStorico and DbTarvoLocale are replaced by the next
// apridb); logged as "frmPrincipale" / "Chiudi db" on failure.
void ChiudiDB();
// Closes every handle of the set (end of the program, tests).
void closeDatabaseSet();

// Sets up the attached tables again: Collaboratori in EntrateUscite, TabellaPiatti and TipoPiatto
// in dbcontabilita, all from dbristorante. Failures are logged ("Funzione").
void GestioneTabelleCollegate();
// Attaches a table of another file to db; errors go to the caller.
void CollegaTabella(platform::Database& db, const QString& nomeTabella, const QString& connessione,
                    const QString& tabellaOrigine);

// The removable unit of the station (StFisc.ini [Postazione] UnitaRemovibile, default "c:").
QString removableUnit();

// The schema text of a database file from the program's resources (":/schema/<name>.sql").
QString schemaText(const QString& name);

// Creates every database file of the site from the schema texts, or adds what is missing to the
// files that exist (rows are kept), then sets up the attached tables. The booking database only
// when withBookings. Throws AppError.
void createSiteDatabases(bool withBookings = true);
