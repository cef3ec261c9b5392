/*
 * Opens, closes and migrates the database files of a site made by SiteFixture, and checks what is
 * left open after a success or a failure. Most failure tests remove one file, call the opening
 * routine and then look at the global handles: those before the failing step are open, those after
 * it depend on the routine and on the answer to its message box. logLines reads the error log and
 * ScriptedBox plays the user. The last tests put a file back into an older form and migrate it.
 */
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "core/base/errorlog.h"
#include "core/data/mdlsql.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "platform/schema.h"
#include "sitefixture.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Gives an empty list when the log cannot be opened, so for the tests below a missing log counts
// as "nothing logged". Skipping empty parts drops the piece after the final line end, which keeps
// the size equal to the number of entries.
QStringList logLines(const SiteFixture& site) {
    QFile f(site.rootPath("DataBase/Errori.ini"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

// Answers the plain message box from a script and records what it showed.
struct ScriptedBox {
    QList<int> answers;
    QStringList shown;
    explicit ScriptedBox(QList<int> a) : answers(std::move(a)) {
        // The handler keeps a pointer to this object, so the box must outlive any message shown;
        // the destructor takes the handler out again.
        setPlainMessageHandler([this](const QString& text, int buttons, const QString&) {
            shown << text;
            // The low four bits of the buttons value hold the button set. Icon and default-button
            // flags lie above them and are masked off.
            EXPECT_EQ(buttons & 0x0F, vb::AbortRetryIgnore);
            // A script that has run out answers Ignore, so an opening routine goes on to its end;
            // tests that check the size of shown notice the surplus box.
            return answers.isEmpty() ? vb::Ignore : answers.takeFirst();
        });
    }
    ~ScriptedBox() { setPlainMessageHandler({}); }
};

// The bookings handles and DbTarvoLocale are left out of both lists, because whether they open
// depends on the site and on the station.
const QList<platform::Database*> kRestaurantHandles{&dbZorid, &dbContabilita, &dbStorico, &DbTarvo, &cnZorid, &cnContabilita};
const QList<platform::Database*> kCashHandles{&DbBar,  &DbContabilitaCassa, &DbPuntoCassa,  &DbStoricoCassa,
                                              &cnBar,  &cnContabilitaCassa, &cnPuntoCassa,  &cnStoricoCassa};

}  // namespace

TEST(DatabaseSet, OpensTheWholeSetOnARoomStation) {
    // A station other than the master is needed here: that is where the local order-terminal copy
    // is opened, while on the master it stays closed.
    SiteFixture site({.master = false, .stationName = "SALA1", .openDatabases = true});
    for (platform::Database* db : kRestaurantHandles + kCashHandles) EXPECT_TRUE(db->isOpen()) << db->name().toStdString();
    EXPECT_TRUE(DbTarvoLocale.isOpen());
    EXPECT_TRUE(PrenotazioniPresenti);
    EXPECT_TRUE(dbPrenotazioni.isOpen() && cnPrenotazioni.isOpen());
    EXPECT_TRUE(logLines(site).isEmpty());

    // DAO and ADO names of one file reach the same rows; the local order-terminal copy is apart.
    EXPECT_EQ(dbZorid.path(), cnZorid.path());
    EXPECT_EQ(DbContabilitaCassa.path(), cnContabilitaCassa.path());
    EXPECT_TRUE(DbTarvo.path().startsWith(site.root()));
    EXPECT_TRUE(DbTarvoLocale.path().startsWith(site.programFolder()));
    // Written through one handle and read through the other, so the row itself shows that both
    // names reach the same data, not just the same path.
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES (?, ?)", {"000001", "Carbonara"});
    EXPECT_EQ(cnZorid.scalar("SELECT NomeAbb FROM TabellaPiatti WHERE CodPiatto = ?", {"000001"}).toString(), "Carbonara");
    // ... and the attached dish table of the accounting file shows it too.
    EXPECT_EQ(cnContabilita.scalar("SELECT COUNT(*) FROM TabellaPiatti WHERE NomeAbb = ?", {"CARBONARA"}).toInt(), 1);
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);

    ChiudiDB();
    for (platform::Database* db : {&dbZorid, &dbContabilita, &DbTarvo, &cnZorid, &cnContabilita, &dbPrenotazioni, &DbBar, &cnStoricoCassa})
        EXPECT_FALSE(db->isOpen()) << db->name().toStdString();
    EXPECT_TRUE(dbStorico.isOpen());  // replaced by the next apridb
    try {
        // A closed handle has to raise 3420 and not return an empty value, which a caller could
        // take for "no row".
        dbZorid.scalar("SELECT 1");
        FAIL() << "a closed handle ran a statement";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3420);
    }
    // The set must open again even though dbStorico was never closed.
    EXPECT_TRUE(apridb());
    EXPECT_TRUE(cnContabilita.isOpen());
}

TEST(DatabaseSet, WithoutBookingsOnTheMaster) {
    SiteFixture site({.withBookings = false, .openDatabases = true});
    // A site without bookings is a normal state: the flag is false, both handles stay closed and
    // nothing is logged.
    EXPECT_FALSE(PrenotazioniPresenti);
    EXPECT_FALSE(dbPrenotazioni.isOpen());
    EXPECT_FALSE(cnPrenotazioni.isOpen());
    EXPECT_FALSE(DbTarvoLocale.isOpen());
    EXPECT_TRUE(cnContabilita.isOpen());
    EXPECT_TRUE(logLines(site).isEmpty());
}

// Without the bookings file every other handle is closed; a second close finds nothing open and
// logs nothing; the history stays usable.
TEST(DatabaseSet, ClosingWithoutBookingsAndTwice) {
    SiteFixture site({.withBookings = false, .openDatabases = true});
    ChiudiDB();
    ChiudiDB();
    // The history is excepted because ChiudiDB leaves it open even after two calls; the query at
    // the end shows that it still works.
    for (platform::Database* db : kRestaurantHandles + kCashHandles)
        if (db != &dbStorico) EXPECT_FALSE(db->isOpen()) << db->name().toStdString();
    EXPECT_TRUE(logLines(site).isEmpty());
    EXPECT_EQ(dbStorico.scalar("SELECT 1").toInt(), 1);
}

TEST(DatabaseSet, AFailingStepIsLoggedAndStopsTheRest) {
    // The files are made but not opened, so that one can be removed before apridb runs.
    SiteFixture site({.withDatabases = true});
    ASSERT_TRUE(QFile::remove(site.rootPath("DataBase/Storico.sqlite")));
    EXPECT_FALSE(apridb());
    // The first two files come before the history in the opening order and stay open after the
    // failure. The rest, the cn handles included, are never reached.
    EXPECT_TRUE(dbZorid.isOpen());
    EXPECT_TRUE(dbContabilita.isOpen());
    for (platform::Database* db : {&dbStorico, &DbTarvo, &dbPrenotazioni, &cnPrenotazioni, &cnZorid, &cnContabilita})
        EXPECT_FALSE(db->isOpen()) << db->name().toStdString();
    const QStringList log = logLines(site);
    // ASSERT stops the test here, as log[0] on an empty list would be out of range.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Err.N.:3024 *-Mod.Funz.-apridb errtrace:13-]")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("Storico.sqlite")) << log[0].toStdString();
}

TEST(DatabaseSet, MissingCashDeskFileAsksAndIgnoreGoesOn) {
    SiteFixture site({.withDatabases = true});
    ASSERT_TRUE(QFile::remove(site.rootPath("Dati/DbPuntoCassa.sqlite")));
    apridb();
    ScriptedBox box({vb::Ignore});
    // Ignore lets the remaining files open but does not turn the result into a success: the caller
    // still gets false, and the handles of the missing file stay closed.
    EXPECT_FALSE(ApriDbPuntoCassa());
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].startsWith("Errore in apertura data base!  (" + site.root() + "\\Dati)  Cambiare il percorso di rete "
                                        "o contattare assistenza. Step Err: 45 Err.Desc.:Could not find file"))
        << box.shown[0].toStdString();
    EXPECT_FALSE(DbPuntoCassa.isOpen());
    EXPECT_FALSE(cnPuntoCassa.isOpen());
    EXPECT_TRUE(cnStoricoCassa.isOpen());  // opened after the ignored one
    EXPECT_EQ(NumeroErrore, 1);
    // This failure goes to the message box and the error counter, not to the log.
    EXPECT_TRUE(logLines(site).isEmpty());
}

TEST(DatabaseSet, RetryMovesTheCashDeskToTheLocalDataWithoutALogLine) {
    SiteFixture site({.master = false, .stationName = "SALA2", .withDatabases = true});
    // Retry turns to the cash desk files in the program folder, so they must exist there
    // beforehand. Their content does not matter, hence the single dummy table.
    for (const char* f : {"DbBar", "DbContabilita", "DbPuntoCassa", "DbStoricoCassa"})
        platform::createDatabaseFile(site.path(QString("Dati/%1.mdb").arg(f)), "CREATE TABLE Copia (Nota TEXT(10));");
    ASSERT_TRUE(QFile::remove(site.rootPath("Dati/DbContabilita.sqlite")));
    apridb();
    ScriptedBox box({vb::Retry});
    EXPECT_TRUE(ApriDbPuntoCassa());
    ASSERT_EQ(box.shown.size(), 1);
    // The blank after the 1 keeps steps such as 12 or 45 from matching.
    EXPECT_TRUE(box.shown[0].contains("Step Err: 1 ")) << box.shown[0].toStdString();
    EXPECT_TRUE(DbBar.path().startsWith(site.root()));  // opened before the failure
    // cnBar belongs here although DbBar does not: DbBar was opened before the failure and keeps
    // the site's file, while cnBar is opened after it and follows the cash desk to the local
    // folder.
    for (platform::Database* db : {&DbContabilitaCassa, &DbPuntoCassa, &DbStoricoCassa, &cnContabilitaCassa, &cnBar, &cnPuntoCassa, &cnStoricoCassa}) {
        ASSERT_TRUE(db->isOpen()) << db->name().toStdString();
        EXPECT_TRUE(db->path().startsWith(site.programFolder())) << db->name().toStdString();
    }
    EXPECT_EQ(cashDeskFolder(), site.programFolder() + "\\Dati");
    // The error still counts, even though the retry succeeded.
    EXPECT_EQ(NumeroErrore, 1);
    EXPECT_TRUE(logLines(site).isEmpty());
}

TEST(DatabaseSet, AbortEndsTheProgramAtOnce) {
    SiteFixture site({.withDatabases = true});
    ASSERT_TRUE(QFile::remove(site.rootPath("Dati/DbBar.sqlite")));
    // -1 marks a hook that was never called, which the expected exit code 1 cannot be confused
    // with.
    int ended = -1;
    // The hook stands in for the end of the process, so control comes back and the handles can be
    // examined.
    setEndProgramHook([&](int code) { ended = code; });
    {
        ScriptedBox box({vb::Abort});
        ApriDbPuntoCassa();
        EXPECT_EQ(box.shown.size(), 1);
    }
    setEndProgramHook({});
    EXPECT_EQ(ended, 1);
    // Nothing after the aborted first file may be opened, although the routine did return here.
    EXPECT_FALSE(DbContabilitaCassa.isOpen());
    EXPECT_FALSE(cnBar.isOpen());
}

TEST(DatabaseSet, LightStationSet) {
    SiteFixture site({.withDatabases = true});
    EXPECT_TRUE(ApriDbTablet());
    for (platform::Database* db : {&dbZorid, &dbContabilita, &DbTarvo, &cnZorid}) EXPECT_TRUE(db->isOpen());
    // The light set does without the history file.
    EXPECT_FALSE(dbStorico.isOpen());
    EXPECT_TRUE(ChiudiDbTablet());
    for (platform::Database* db : {&dbZorid, &dbContabilita, &DbTarvo, &cnZorid}) EXPECT_FALSE(db->isOpen());

    // Removed after the close, since some platforms refuse to delete an open file. The second
    // opening then stops at its second file, with dbZorid already open.
    ASSERT_TRUE(QFile::remove(site.rootPath("DataBase/dbcontabilita.sqlite")));
    EXPECT_FALSE(ApriDbTablet());
    EXPECT_TRUE(dbZorid.isOpen());
    EXPECT_FALSE(DbTarvo.isOpen());
    const QStringList log = logLines(site);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("-Mod.Funz.-ApriDbTablet errtrace:12-]")) << log[0].toStdString();
}

TEST(DatabaseSet, AttachedTablesAndSiteCreationAgain) {
    SiteFixture site({.withDatabases = true});
    apridb();
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('7', 'Rossi', 'Anna')");
    platform::Database eu("EntrateUscite");
    eu.open(removableUnit() + "\\EntrateUscite.mdb");
    // The row was written to another file, so finding it here proves that the attached table leads
    // back to dbZorid.
    EXPECT_EQ(eu.scalar("SELECT Cognome FROM Collaboratori WHERE CodColl = '7'").toString(), "Rossi");
    eu.close();

    // Made again by the service toolbox; rows and links survive a second site creation.
    GestioneTabelleCollegate();
    createSiteDatabases();
    // A count of 0 is enough: with a broken link the query would raise an error instead of finding
    // an empty table.
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM TipoPiatto").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt(), 1);
    EXPECT_TRUE(logLines(site).isEmpty());

    closeDatabaseSet();
    ASSERT_TRUE(QFile::remove(site.rootPath("DataBase/dbcontabilita.sqlite")));
    // With its target file gone the routine must log the error itself; an exception escaping from
    // it would fail the test.
    GestioneTabelleCollegate();
    const QStringList log = logLines(site);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Err.N.:3024 *-Funzione-GestioneTabelleCollegate-]")) << log[0].toStdString();
}

TEST(DatabaseSet, SqlRoutineReturnsDetachedRows) {
    SiteFixture site({.withDatabases = true});
    apridb();
    for (const char* n : {"Rossi", "Bianchi", "Verdi"})
        cnZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome) VALUES (?, ?)", {QString(n).left(1), QString(n)});
    // The parameter is in lower case and still excludes "Verdi", as the comparison ignores case.
    // Two of the three rows remain.
    mdlSql::Recordset rs = mdlSql::Execute("SELECT CodColl, Cognome FROM Collaboratori WHERE Cognome <> ? ORDER BY Cognome", cnZorid, 0, {"verdi"});
    // Closed before the first read on purpose: the recordset has to hold its rows itself and not
    // fetch them through the connection.
    cnZorid.close();
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("cognome").toString(), "Bianchi");
    rs.moveNext();
    EXPECT_EQ(rs.field(1).toString(), "Rossi");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field(0), AppError);

    // The connection is closed by now. Execute reports this through a closed recordset with an
    // error text, not by throwing, so callers must test isOpen first.
    mdlSql::Recordset bad = mdlSql::Execute("SELECT * FROM Collaboratori", cnZorid, 1);
    EXPECT_FALSE(bad.isOpen());
    EXPECT_FALSE(bad.error().isEmpty());
}

// A site made before the fiscal receipts' numbers were indexed gets the index at its next start,
// and the restaurant's check of a receipt number reads through it.
TEST(DatabaseSet, FiscalReceiptNumbersIndexedOnAnOlderSite) {
    SiteFixture site({.withDatabases = true});
    platform::Database db("older");
    db.open(site.rootPath("DataBase/dbcontabilita.sqlite"));
    // Dropping the index and setting the version back makes a current file look like an older one,
    // so that the migration has work to do.
    db.exec("DROP INDEX RicevuteStFiscale_CodRicevuta");
    platform::setSchemaVersion(db, 2);
    const platform::MigrationResult r = platform::migrateDatabase(db, schemaText("dbcontabilita"), siteMigrations(), site.rootPath("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(platform::schemaVersion(db), siteSchemaVersion());
    QSqlQuery plan = db.query("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM RicevuteStFiscale WHERE CodRicevuta = ?", {QString("7/26")});
    QString steps;
    while (plan.next()) steps += plan.value(3).toString() + ";";
    // Column 3 of the plan holds the description of a step. "COVERING" means the count is answered
    // from the index alone, without reading the table.
    EXPECT_TRUE(steps.contains("USING COVERING INDEX RicevuteStFiscale_CodRicevuta")) << steps.toStdString();
    db.close();
}

// The load reasons of a file written before their key took its name keep their numbers under
// IdCausaliCarico, whether the file had versions yet or not.
TEST(DatabaseSet, LoadReasonsKeepTheirNumbersUnderTheirKey) {
    // Version 0 stands for a file without versions yet. The site is made anew in each round, so
    // the second does not start from a table already migrated.
    for (const int version : {0, 8}) {
        SCOPED_TRACE(version);
        SiteFixture site({.withDatabases = true});
        platform::Database db("older");
        db.open(site.rootPath("Dati/DbStoricoCassa.sqlite"));
        db.exec("DROP TABLE TabCausaliCarico");
        db.exec("CREATE TABLE TabCausaliCarico (ID INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT, IncrementaMagazzino INTEGER, "
                "RichiestaFattura INTEGER)");
        // The numbers have gaps on purpose: a migration that numbered the rows afresh would give 1
        // and 2 and be caught.
        db.exec("INSERT INTO TabCausaliCarico (ID, Descrizione, IncrementaMagazzino, RichiestaFattura) VALUES (3, 'Reso', 1, 0), (7, 'Omaggio', 0, 1)");
        platform::setSchemaVersion(db, version);
        platform::migrateDatabase(db, schemaText("dbstoricocassa"), siteMigrations(), site.rootPath("Bak"));
        QSqlQuery q = db.query("SELECT IdCausaliCarico, Descrizione, IncrementaMagazzino, RichiestaFattura FROM TabCausaliCarico ORDER BY 1");
        QStringList rows;
        while (q.next()) rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(",");
        EXPECT_EQ(rows, (QStringList{"3,Reso,1,0", "7,Omaggio,0,1"}));
        // The old key must be gone and not merely copied. Lower case makes the comparison hold
        // however the column is written.
        QSqlQuery columns = db.query("SELECT lower(name) FROM pragma_table_info('TabCausaliCarico')");
        while (columns.next()) EXPECT_NE(columns.value(0).toString(), "id");
        db.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Acquisto')");
        // The next number follows the highest one kept, 7 + 1 = 8, so the renamed key still
        // numbers new rows without reusing an old value.
        EXPECT_EQ(db.scalar("SELECT IdCausaliCarico FROM TabCausaliCarico WHERE Descrizione = 'Acquisto'").toInt(), 8);
        db.close();
    }
}
