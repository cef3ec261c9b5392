#include "mainwindow/backup.h"

#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurantsite.h"
#include "sitefiles.h"
#include "uifixture.h"

#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct BackupSite : UiFixture {
    explicit BackupSite(bool bookings = false) : UiFixture(RestaurantSite::options(bookings)) {
        clock().set(QDateTime(QDate(2026, 12, 16), QTime(23, 0)));
        QDir().mkpath(path("Drives/f"));  // the unit is plugged in
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (1, '8001', 'ACQUA')");
        writeFile("ImmaginiProdotti/acqua.jpg", "JPG");
        writeFile("Morvik/VariabiliDiStato.txt", "stato");
    }
    static QString local(const QString& windowsPath) { return platform::localPath(windowsPath); }
    static bool exists(const QString& windowsPath) { return QFile::exists(local(windowsPath)); }
    static void put(const QString& windowsPath, const QStringList& lines) {
        QDir().mkpath(QFileInfo(local(windowsPath)).absolutePath());
        platform::writeLines(windowsPath, lines);
    }
    // Rows of a table in a database file that no handle of the program has open.
    static int rowsIn(const QString& windowsPath, const QString& table) {
        platform::Database db("backupTest");
        db.open(windowsPath);
        return db.scalar("SELECT COUNT(*) FROM " + table).toInt();
    }
};

}  // namespace

TEST(Backup, ToAUnitWhileTheDatabasesAreOpenAndThePreBillFolderHandedOver) {
    BackupSite site;
    BackupSite::put("c:\\Vexano\\BckP\\Saldi.ini", {"A", "B", "C"});
    BackupSite::put("f:\\Vexano\\BckP\\Saldi.ini", {"B"});
    for (const char* f : {"Storico2026.ldb", "Storico2025.ldb", "Preconto1.txt", "Preconto2.txt"})
        BackupSite::put(QString("c:\\Vexano\\BckP\\") + f, {"x"});
    QString unit = "f:";
    {
        ModalScript none;
        CopiaDiBackUp(false, unit);
    }
    EXPECT_EQ(unit, "f:");
    // The open files copied whole: each copy opens and holds what the live file holds.
    EXPECT_EQ(BackupSite::rowsIn("f:\\VexanoBck\\Dati\\DbBar.mdb", "Prodotti"), 1);
    EXPECT_TRUE(platform::databaseFileIntact(BackupSite::local("f:\\VexanoBck\\Dati\\DbPuntoCassa.sqlite")));
    // The year's journal the site has not yet: DbStorico under its name.
    ASSERT_TRUE(BackupSite::exists("f:\\VexanoBck\\Dati\\DbStorico2026.sqlite"));
    EXPECT_EQ(bytesOf(BackupSite::local("f:\\VexanoBck\\Dati\\DbStorico2026.sqlite")),
              bytesOf(BackupSite::local("f:\\VexanoBck\\Dati\\DbStorico.sqlite")));
    for (const char* f : {"StFisc.ini", "SetUp.ini", "Morvik\\VariabiliDiStato.txt", "ImmaginiProdotti\\acqua.jpg"})
        EXPECT_TRUE(BackupSite::exists(QString("f:\\VexanoBck\\") + f)) << f;
    EXPECT_TRUE(QDir(BackupSite::local("f:\\VexanoBck")).entryList({"*.part"}, QDir::Files).isEmpty());
    // Saldi.ini merged, then the local one gone; the other files moved, the open journal's lock kept.
    EXPECT_EQ(platform::readLines("f:\\Vexano\\BckP\\Saldi.ini"), QStringList({"B", "A", "C"}));
    EXPECT_FALSE(BackupSite::exists("c:\\Vexano\\BckP\\Saldi.ini"));
    EXPECT_EQ(QDir(BackupSite::local("c:\\Vexano\\BckP")).entryList(QDir::Files), QStringList({"Storico2026.ldb"}));
    for (const char* f : {"Storico2025.ldb", "Preconto1.txt", "Preconto2.txt"})
        EXPECT_TRUE(BackupSite::exists(QString("f:\\Vexano\\BckP\\") + f)) << f;
}

TEST(Backup, AUnitNotPluggedInGoesToTheLocalDisk) {
    BackupSite site;
    BackupSite::put("c:\\Vexano\\BckP\\Saldi.ini", {"A"});
    QString unit = "g:";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        CopiaDiBackUp(false, unit);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Unità non trovata.  copia effettuata su Hd locale.");
    }
    EXPECT_EQ(unit, "c:");
    EXPECT_EQ(BackupSite::rowsIn("c:\\VexanoBck\\Dati\\DbBar.mdb", "Prodotti"), 1);
    EXPECT_TRUE(BackupSite::exists("c:\\Vexano\\BckP\\Saldi.ini"));  // nothing handed over on drive C
    // The folder check on a unit that is missing falls back to drive C, in the station's setting too.
    station().UnitaBackup = "g:";
    VerificaPathUnitaRemovibile();
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Postazione", "UnitaRemovibile", "?"), "c:");
    EXPECT_TRUE(BackupSite::exists("c:\\Vexano\\BckP"));
    EXPECT_TRUE(site.errorLog().contains("Pathunità :g:  errtrace:0"));
}

TEST(Backup, ARestoreIsAllOrNothing) {
    BackupSite site;
    QString unit = "f:";
    {
        ModalScript none;
        CopiaDiBackUp(false, unit);
    }
    station().UnitaBackup = "f:";
    DbBar.exec("DELETE FROM Prodotti");
    closeDatabaseSet();
    // A backup that lacks a file replaces nothing.
    QFile::rename(BackupSite::local("f:\\VexanoBck\\Database\\Storico.sqlite"), BackupSite::local("f:\\Storico.sqlite"));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_FALSE(RecoveryDb());
        // The message names what is missing.
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"].toStdString(),
                  "Ripristino non eseguito: nel backup mancano Database\\Storico.mdb. Nessun archivio è stato modificato.");
    }
    EXPECT_EQ(BackupSite::rowsIn(site.path("Dati/DbBar.sqlite"), "Prodotti"), 0);
    EXPECT_TRUE(QDir(site.path("Dati")).entryList({"*.ripristino"}, QDir::Files).isEmpty());
    // The complete backup comes back over every file.
    QFile::rename(BackupSite::local("f:\\Storico.sqlite"), BackupSite::local("f:\\VexanoBck\\Database\\Storico.sqlite"));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(RecoveryDb());
        EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].startsWith("Aggiornamento eseguito!   Il Programma Viene chiuso"));
    }
    EXPECT_EQ(BackupSite::rowsIn(site.path("Dati/DbBar.sqlite"), "Prodotti"), 1);
}

// A restore from a unit that holds no backup at all (the copy went to the local disk, the unit
// still chosen) says where it looked: it is not an incomplete backup.
TEST(Backup, ARestoreFromAUnitWithoutABackupSaysWhereItLooked) {
    BackupSite site;
    station().UnitaBackup = "g:";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(RecoveryDb());
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"].toStdString(),
              ("Ripristino non eseguito: nessun backup in " + QDir::toNativeSeparators(platform::localPath("g:\\VexanoBck")) +
               ". Nessun archivio è stato modificato.")
                  .toStdString());
    EXPECT_EQ(BackupSite::rowsIn(site.path("Dati/DbBar.sqlite"), "Prodotti"), 1);
}

// A backup restored into an empty folder gives back every file of the site under its own name,
// the booking file among them: every settings file byte for byte, every table row for row.
TEST(Backup, RestoredIntoAnEmptyFolderEveryFileAndTableComesBack) {
    BackupSite site(true);
    const QString live = platform::localPath(station().databaseRoot);
    site.writeFile("DataBase/ListaTraduzioni.csv", "Fattura;Invoice\n");
    site.writeFile("Morvik/MorvikST.ini", "[Stampanti]\n");
    QString unit = "f:";
    {
        ModalScript none;
        CopiaDiBackUp(false, unit);
    }
    const QStringList before = siteFiles(live);
    ASSERT_TRUE(before.contains("DataBase/dbPrenotazioni.sqlite", Qt::CaseInsensitive)) << before.join(' ').toStdString();
    std::map<QString, QStringList> tables;
    for (const QString& f : before)
        if (f.endsWith(".sqlite")) tables[f] = tablesOf(live + '/' + f);
    closeDatabaseSet();

    QTemporaryDir empty;
    const QString root = empty.path() + "/site";
    QDir().mkpath(root);
    station().databaseRoot = root;
    station().UnitaBackup = "f:";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(RecoveryDb());
    }
    // Every file back, and no file the site did not have.
    QStringList extra = siteFiles(root);
    for (const QString& f : before) extra.removeOne(f);
    EXPECT_EQ(extra.join(' ').toStdString(), "");
    for (const QString& f : before) {
        SCOPED_TRACE(f.toStdString());
        if (f.endsWith(".sqlite")) EXPECT_EQ(tablesOf(root + '/' + f), tables[f]);
        else EXPECT_EQ(bytesOf(root + '/' + f), bytesOf(live + '/' + f));
    }
}

// Spare copies in the program folder: the restaurant databases whole, the settings and order
// terminal files byte for byte; what is missing (the Windows programs) is logged and the rest done.
TEST(Backup, SpareCopiesInTheProgramFolder) {
    BackupSite site;
    const auto put = [](const char* file, const QByteArray& bytes) {
        QFile f(platform::localPath(station().programFolder + "\\" + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("DataBase\\Card.ini", "[Card]\r\nA=1\r\n");
    site.writeFile("Morvik/TipoStampa.txt", "T");
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome) VALUES ('C1', 'Bianchi')");
    CreaBackupDBAutomatico();
    EXPECT_EQ(BackupSite::rowsIn(site.path("Database/CopiaBCK/DbRistorante.sqlite"), "Collaboratori WHERE CodColl = 'C1'"), 1);
    EXPECT_EQ(bytesOf(BackupSite::local(station().programFolder + "\\Database\\CopiaBCK\\Card.ini")), QByteArray("[Card]\r\nA=1\r\n"));
    EXPECT_EQ(bytesOf(site.path("Morvik/CopiaBCK/TipoStampa.txt")), QByteArray("T"));
    EXPECT_EQ(bytesOf(site.path("StFiscBCK.ini")), bytesOf(site.path("StFisc.ini")));
    EXPECT_TRUE(site.errorLog().contains("CreaBackupDBAutomatico")) << "Ordalis.exe is no file of this station";
    // Again: each copy replaces the older one.
    put("DataBase\\Card.ini", "B");
    CreaBackupDBAutomatico();
    EXPECT_EQ(bytesOf(BackupSite::local(station().programFolder + "\\Database\\CopiaBCK\\Card.ini")), QByteArray("B"));
}

TEST(Backup, CopiaFileCopiesByteForByteAndKeepsTheTargetWhenTheSourceIsMissing) {
    BackupSite site;
    site.writeFile("a.bin", QByteArray("ab\0c", 4));
    site.writeFile("b.bin", "a much longer old content");
    const QString home = station().programFolder;
    CopiaFile(home + "\\b.bin", home + "\\a.bin");
    EXPECT_EQ(bytesOf(site.path("b.bin")), QByteArray("ab\0c", 4));
    CopiaFile(home + "\\b.bin", home + "\\none.bin");
    EXPECT_EQ(bytesOf(site.path("b.bin")), QByteArray("ab\0c", 4));
    EXPECT_TRUE(site.errorLog().contains("CopiaFile"));
}
