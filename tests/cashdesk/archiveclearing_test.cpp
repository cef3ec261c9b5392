#include "cashdesk/takings/archiveclearing.h"
#include "heldsemaphore.h"
#include "core/data/databaseset.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/settings/zoridini.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct ClearingSite : UiFixture {
    ClearingSite() : UiFixture({.openDatabases = true}) { resetTillNeighbours(); }
    ~ClearingSite() {
        resetTillNeighbours();
        resetRestaurantSettings();
    }
    static int count(platform::Database& db, const QString& table) {
        return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }
    QStringList backupFiles() const { return QDir(path("Bak")).entryList(QDir::Files, QDir::Name); }
    bool semaphoreFree() const {
        return QFile::exists(rootPath("DataBase/Semaforo.Ok")) && !QFile::exists(rootPath("DataBase/Semaforo.NOk"));
    }
};

ArchiveClearingConfirmation confirmed() {
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    return *ConfermaAzzeramentoArchivi();
}

}  // namespace

TEST(ArchiveClearing, OnlyAfterConfirmation) {
    ClearingSite site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_FALSE(ConfermaAzzeramentoArchivi().has_value());
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"].left(38), "Tutti gli archivi verranno svuotati. U");
}

// The cash-desk files: emptied with a backup first, the VAT rates with them, 40 departments,
// counters and company record reset; a second run gives the same result.
TEST(ArchiveClearing, CashDeskGroupEmptiesVatRatesAndBacksUp) {
    ClearingSite site;
    site.setIni("Liste.ini", "DatiDistributore", "DatiDistrib1", "www.distributore.it");
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Cucina'), (90, 'Bar')");
    DbBar.exec("INSERT INTO Magazzino (CodMateriale, Descrizione) VALUES ('1', 'Acqua')");
    DbBar.exec("INSERT INTO DatiProgramma (ContatoreTransazioni) VALUES (55)");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (100, 9)");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Telefono) VALUES ('Trattoria Da Gino', '0123')");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (1, 'ACME')");
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (42)");
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Data, NroScontrino, Totale) VALUES ('10/03/2024', 42, 5)");
    DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore) VALUES (22, 1), (10, 2)");

    const ArchiveClearingConfirmation ok = confirmed();
    ASSERT_TRUE(AzzeraDataBasePuntoCassa(ok));
    EXPECT_EQ(lastClearingBackups().size(), 4);
    const QStringList backups = site.backupFiles();
    ASSERT_EQ(backups.size(), 4);
    const QString puntoCassa = backups.filter("DbPuntoCassa").value(0);
    ASSERT_FALSE(puntoCassa.isEmpty());
    EXPECT_TRUE(site.readFile("Bak/" + puntoCassa).contains("Trattoria Da Gino"));

    ASSERT_TRUE(AzzeraDataBasePuntoCassa(ok));
    EXPECT_EQ(site.backupFiles().size(), 8);  // a second copy, none overwritten
    EXPECT_EQ(ClearingSite::count(DbBar, "Reparti"), 40);
    EXPECT_EQ(DbBar.scalar("SELECT MIN(Cod) || '-' || MAX(Cod) FROM Reparti").toString(), "1-40");
    EXPECT_EQ(DbBar.scalar("SELECT Descrizione FROM Reparti WHERE Cod = 12").toString(), "Reparto12");
    for (const char* t : {"Turni", "Magazzino"}) EXPECT_EQ(ClearingSite::count(DbBar, t), 0) << t;
    EXPECT_EQ(ClearingSite::count(DbPuntoCassa, "Fornitori"), 0);
    EXPECT_EQ(ClearingSite::count(DbContabilitaCassa, "Scontrini"), 0);
    EXPECT_EQ(ClearingSite::count(DbStoricoCassa, "TabellaCodiciIva"), 0);
    EXPECT_EQ(DbBar.scalar("SELECT ContatoreTransazioni FROM DatiProgramma").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toInt(), 0);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 0);
    QSqlQuery company = DbPuntoCassa.query("SELECT RagioneSociale, NomeTitolare, Telefono, IndirizzoSito FROM InformazioniUtente");
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.value(0).toString(), "Ragione Sociale Utente");
    EXPECT_EQ(company.value(1).toString(), "Nome Utente");
    EXPECT_EQ(company.value(2).toString(), "");
    EXPECT_EQ(company.value(3).toString(), "www.distributore.it");
    // The blanked fields hold empty text, not Null.
    for (const char* f : {"Indirizzo", "Città", "PartitaIVA", "CodiceFiscale", "NumeroREA", "Telefono", "FAX", "Cellulare",
                          "IndirizzoMail", "IndLegale", "CittàLegale", "IndOperativo", "CittàOperativa", "NomeLogoStampa"})
        EXPECT_EQ(DbPuntoCassa.scalar(QString("SELECT typeof(%1) || ':' || %1 FROM InformazioniUtente").arg(f)).toString(), "text:")
            << f;
    EXPECT_TRUE(site.semaphoreFree());
    // The cash accounting file holds no AppoCont: its statement is the one failure of each run.
    const QStringList log = site.logLines();
    EXPECT_EQ(log.size(), 2) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("-Funzioni-AzzeraDataBasePuntoCassa. Tabella: DELETE FROM cc.AppoCont-").size(), 2)
        << log.join("\n").toStdString();
}

TEST(ArchiveClearing, MissingFirstRowsAreLoggedAndNoRowAdded) {
    ClearingSite site;
    ASSERT_TRUE(AzzeraDataBasePuntoCassa(confirmed()));
    EXPECT_EQ(ClearingSite::count(DbContabilitaCassa, "Contatori"), 0);
    EXPECT_EQ(ClearingSite::count(DbPuntoCassa, "InformazioniUtente"), 0);
    const QStringList log = site.logLines();
    // Each missing first row: its edit, each field and its save, under the statement that opened
    // the table (3 + 4 + 19 + 3 lines), and AppoCont.
    EXPECT_EQ(log.size(), 30) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("-Funzioni-AzzeraDataBasePuntoCassa. Tabella: SELECT * FROM Contatori-").size(), 3);
    EXPECT_EQ(log.filter("-Funzioni-AzzeraDataBasePuntoCassa. Tabella: SELECT * FROM InformazioniUtente-").size(), 19);
}

// A field the first row lacks fails alone: the row's other fields are still written.
TEST(ArchiveClearing, AFieldTheRowLacksFailsAlone) {
    ClearingSite site;
    DbPuntoCassa.exec("DROP TABLE DatiProgramma");
    DbPuntoCassa.exec("CREATE TABLE DatiProgramma (TotaleFondoCassa REAL)");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (250)");
    ASSERT_TRUE(AzzeraDataBasePuntoCassa(confirmed()));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toDouble(), 0.0);
    EXPECT_EQ(ClearingSite::count(DbPuntoCassa, "DatiProgramma"), 1);
    EXPECT_EQ(site.logLines().filter("-Funzioni-AzzeraDataBasePuntoCassa. Tabella: SELECT * FROM DatiProgramma-").size(), 4);
}

TEST(ArchiveClearing, RestaurantGroupUnderTheTerminalFlag) {
    ClearingSite site;
    dbZorid.exec("INSERT INTO TabellaTavoli (Sala, Unito) VALUES ('Sala 1', 1)");
    dbZorid.exec("INSERT INTO Messaggi (Comanda) VALUES (12)");
    DbTarvo.exec("INSERT INTO OrdineDallaTarvo (Tavolo, Sala, Cliente, Tarvo) VALUES ('4', 'Sala 1', '00000', 2)");
    DbTarvo.exec("UPDATE DatiMorvik240 SET MenuNuovo = 1, PortateNuove = 1, Errore = 3, erroreTR = 4");
    tillNeighbours().usaCodaComandiTR = [] { return true; };
    ASSERT_TRUE(AzzeraDataBaseRistorante(confirmed()));
    EXPECT_EQ(ClearingSite::count(dbZorid, "TabellaTavoli"), 0);
    EXPECT_EQ(ClearingSite::count(dbZorid, "Messaggi"), 0);
    EXPECT_EQ(ClearingSite::count(DbTarvo, "OrdineDallaTarvo"), 0);
    QSqlQuery q = DbTarvo.query("SELECT MenuNuovo, PortateNuove, Errore, erroreTR, dbaccessibile FROM DatiMorvik240");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt() + q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 3);  // the terminal queue in use: only its error state
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 1);  // flag given back
    EXPECT_EQ(site.backupFiles().size(), 2);
    EXPECT_TRUE(site.semaphoreFree());
    // The restaurant file holds no RicezionePortate (the terminal file's table): its statement is
    // the one failure, logged, and the clearing goes on.
    const QStringList log = site.logLines();
    EXPECT_EQ(log.size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("-Funzioni-AzzeraDataBaseRistorante. Tabella: DELETE FROM main.RicezionePortate-").size(), 1)
        << log.join("\n").toStdString();
}

// The hotel group empties its reference lists with the rest and is cleared whole or not at all.
TEST(ArchiveClearing, HotelGroupEmptiesReferenceListsAndIsAllOrNothing) {
    ClearingSite site;
    for (const char* t : {"Comuni", "Nazioni", "TipoDoc", "Stanze", "Alloggiati"})
        dbPrenotazioni.exec(QString("INSERT INTO %1 (ID) VALUES (1)").arg(t));
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('Contanti')");
    dbPrenotazioni.exec("DROP TABLE Trattamento");
    const ArchiveClearingConfirmation ok = confirmed();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(AzzeraDataBasePrenotazioni(ok));
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("Trattamento"));
    }
    EXPECT_EQ(ClearingSite::count(dbPrenotazioni, "Alloggiati"), 1);  // rolled back
    // One line for the failure, under the hotel window's command.
    const QStringList log = site.logLines();
    EXPECT_EQ(log.size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("-Funzioni-CmdAggTabelle_Click-").size(), 1) << log.join("\n").toStdString();

    dbPrenotazioni.exec("CREATE TABLE Trattamento (ID INTEGER)");
    ASSERT_TRUE(AzzeraDataBasePrenotazioni(ok));
    for (const char* t : {"Stanze", "Alloggiati", "Comuni", "Nazioni", "TipoDoc", "ModPagamenti"})
        EXPECT_EQ(ClearingSite::count(dbPrenotazioni, t), 0) << t;
    EXPECT_TRUE(site.semaphoreFree());
}

TEST(ArchiveClearing, RefusedWhileAnotherStationHoldsTheSemaphore) {
    ClearingSite site;
    const ArchiveClearingConfirmation ok = confirmed();
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    QFile::remove(site.rootPath("DataBase/Semaforo.Ok"));
    holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_FALSE(AzzeraDataBasePuntoCassa(ok));
    EXPECT_EQ(ClearingSite::count(DbBar, "Turni"), 1);
    EXPECT_TRUE(site.backupFiles().isEmpty());
    // Still held by the other station.
    EXPECT_TRUE(QFile::exists(site.rootPath("DataBase/Semaforo.NOk")));
    EXPECT_FALSE(QFile::exists(site.rootPath("DataBase/Semaforo.Ok")));
}

TEST(SystemReset, EmptiesWorkingTablesAndEndedBusinessDayMembers) {
    ClearingSite site;
    QStringList redrawn;
    tillNeighbours().caricaSale = [&](const QString& sala) { redrawn << sala; };
    const QDate today(2024, 3, 10);
    const auto addMember = [](const char* code, const QDate& d, const QTime& t) {
        dbZorid.exec("INSERT INTO TabellaClienti (CodCli, DataIns, OraIns) VALUES (?, ?, ?)", {code, d, t});
    };
    const auto members = [] {
        QStringList codes;
        QSqlQuery q = dbZorid.query("SELECT CodCli FROM TabellaClienti ORDER BY CodCli");
        while (q.next()) codes << q.value(0).toString();
        return codes;
    };
    const auto seed = [&] {
        dbZorid.exec("DELETE FROM TabellaClienti");
        addMember("A-ieri", today.addDays(-1), QTime(23, 0));
        addMember("B-notte", today, QTime(2, 0));
        addMember("C-mezzanotte", today, QTime(0, 0, 30));
        addMember("D-mattina", today, QTime(7, 0));
        addMember("E-alba", today, QTime(5, 30));
    };
    dbZorid.exec("INSERT INTO TabellaTavoli (Sala, Unito) VALUES ('Sala 1', 1), ('Sala 1', 2)");
    dbZorid.exec("INSERT INTO Messaggi (Comanda) VALUES (12)");
    DbTarvo.exec("INSERT INTO CodaComandi (NomeFile) VALUES ('Stampe\\\\1.txt')");
    DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240, Attiva) VALUES (3, 1)");

    restaurantSettings().soloCodice = "Falso";
    seed();
    site.clock().set(QDateTime(today, QTime(7, 0)));
    AzzeraSistema(1);
    EXPECT_EQ(members().size(), 5);
    EXPECT_EQ(ClearingSite::count(dbZorid, "Messaggi"), 0);
    EXPECT_EQ(ClearingSite::count(DbTarvo, "CodaComandi"), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandiTR WHERE Azzera = 1 AND codicetarvo240 = 3").toInt(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT MAX(Unito) FROM TabellaTavoli").toInt(), 0);
    EXPECT_EQ(redrawn, QStringList({""}));
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);

    restaurantSettings().soloCodice = "Vero";
    AzzeraSistema(1);
    // Tonight's members up to 06:00 go once the clock is past 06:00; at 05:30 they stay.
    EXPECT_EQ(members(), QStringList({"C-mezzanotte", "D-mattina"}));
    seed();
    site.clock().set(QDateTime(today, QTime(5, 30)));
    AzzeraSistema(1);
    EXPECT_EQ(members(), QStringList({"B-notte", "C-mezzanotte", "D-mattina", "E-alba"}));
    // TavoliAttivi is the terminal file's table: the restaurant file's statement fails on each
    // reset, is logged, and the reset goes on.
    const QStringList log = site.logLines();
    EXPECT_EQ(log.size(), 3) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("-ModuloFUNZIONI-AzzeraSistema-").size(), 3) << log.join("\n").toStdString();
}

TEST(SystemReset, ReceiptNumberingRestarts) {
    ClearingSite site;
    cashDeskState().NumeroScontrino = 12;
    AzzeraProgScontrino();
    EXPECT_EQ(cashDeskState().NumeroScontrino, 0);  // already 0 when the stored counter fails
    EXPECT_EQ(site.logLines().filter("-Funzioni-AzzeraProgScontrino-").size(), 1);  // no counter row
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (41), (7)");
    cashDeskState().NumeroScontrino = 41;
    AzzeraProgScontrino();
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT SUM(scontrini) FROM Contatori").toInt(), 7);
    EXPECT_EQ(cashDeskState().NumeroScontrino, 0);
}
