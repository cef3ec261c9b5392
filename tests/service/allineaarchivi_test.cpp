#include "service/backup/allineaarchivi.h"
#include "service/backup/archivemerge.h"

#include "core/data/backuproutines.h"
#include "core/data/databaseset.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "platform/database.h"
#include "restaurantsite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include "platform/paths.h"
#include <gtest/gtest.h>

namespace {

struct Restore {
    RestaurantSite site;
    int restored = 0, closed = 0;
    bool refuse = false, backupFails = false;
    QString unitSeen;  // the backup unit the restore reads
    QStringList backups;
    Restore() {
        backupRoutines().recoveryDb = [this] {
            ++restored;
            unitSeen = station().UnitaBackup;
            EXPECT_FALSE(DbBar.isOpen());  // the databases are closed before the copy
            return !refuse;
        };
        backupRoutines().closeProgram = [this] { ++closed; };
        backupRoutines().copiaDiBackUp = [this](bool soloFiscale, QString& unit) {
            if (backupFails) throw AppError(75, "Path/File access error");
            backups << QString("%1 %2").arg(soloFiscale).arg(unit);
            return true;
        };
    }
};

}  // namespace

// The restore asks twice; a no to either changes nothing; two yeses close the databases, run the
// restore from the station's removable unit (whatever drive the list shows) and end the program;
// a refused restore goes on with the databases open.
TEST(AllineaArchivi, RestoreAsksTwiceThenEndsTheProgram) {
    Restore r;
    struct Case {
        const char* first;
        const char* second;  // nullptr: not asked
        int restored, closed;
        bool refuse;
    } cases[] = {{"cmdAnnulla", nullptr, 0, 0, false},
                 {"CmdOk", "cmdAnnulla", 0, 0, false},
                 {"CmdOk", "CmdOk", 1, 0, true},
                 {"CmdOk", "CmdOk", 1, 1, false}};
    for (const Case& c : cases) {
        r.restored = r.closed = 0;
        r.refuse = c.refuse;
        auto& w = form<AllineaArchivi>();
        interfaceSettings().DrvSalvaDati = "g:";  // the drive list's, not the station's unit
        station().UnitaBackup = "e:";
        r.unitSeen.clear();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.first);
        if (c.second) script.expect("FrmNewMsgBox").click(c.second);
        w.CmdRecupara_Click();
        EXPECT_EQ(r.restored, c.restored);
        if (c.restored) EXPECT_EQ(r.unitSeen, "e:") << "restored from the station's removable unit";
        EXPECT_EQ(station().UnitaBackup, "e:");
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_TRUE(DbBar.isOpen() || c.closed == 1);
        EXPECT_EQ(isFormLoaded("AllineaArchivi"), c.closed == 0);
        if (isFormLoaded("AllineaArchivi")) w.Unload();
        if (!DbBar.isOpen()) {
            apridb();
            ApriDbPuntoCassa();
        }
    }
}

// Only the station's drives are offered; the chosen drive is kept for the next opening; "Salva"
// backs up everything to it and says "Aggiornamento eseguito!"; the frames and the boxes of the
// inactive "Aggiorna" take the secondary background and the list titles' colour.
TEST(AllineaArchivi, DriveKeptAndBackupToIt) {
    Restore r;
    QDir().mkpath(r.site.path("Drives/g"));
    auto& w = form<AllineaArchivi>();
    EXPECT_EQ(w.DrvListBox->findText("z:"), -1) << "no drive the station lacks";
    w.DrvListBox->setCurrentIndex(w.DrvListBox->findText("g:"));
    w.DrvListBox_Change();
    w.Unload();
    auto& again = form<AllineaArchivi>();
    EXPECT_EQ(again.DrvListBox->currentText(), "g:");
    EXPECT_TRUE(QString::fromLatin1(r.site.readFile("SetUp.ini")).contains("DrvSalvaDati=g:"));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        again.CmdInviaAggiornamento_Click();
    }
    EXPECT_TRUE(r.backups.isEmpty());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        again.CmdInviaAggiornamento_Click();
        EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Aggiornamento eseguito!");
    }
    EXPECT_EQ(r.backups, QStringList{"0 g:"});
    // A backup that fails inside is not told as done; the window is usable again.
    r.backupFails = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        again.CmdInviaAggiornamento_Click();
        EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Salvataggio non eseguito.");
    }
    EXPECT_FALSE(again.CaricamentoInCorso->isVisible());
    EXPECT_TRUE(r.site.errorLog().contains("CmdInviaAggiornamento_Click"));
    std::vector<QWidget*> coloured{again.FrUnita, again.Frame1, again.Frame2, again.Frame3};
    for (int i = 0; i <= 3; ++i) coloured.push_back(again.CkTabella.at(i));
    for (QWidget* w : coloured) {
        EXPECT_EQ(backColor(w), interfaceSettings().Sfondo2) << w->objectName().toStdString();
        EXPECT_EQ(foreColor(w), interfaceSettings().ListTitleColor2) << w->objectName().toStdString();
    }
    EXPECT_FALSE(again.CmdLeggiAggiornamento->isEnabled());
    again.Unload();
}

// "Ripristina" through the program's own restore: the backup on the station's removable unit comes
// back over the live archives (a product deleted since is there again) and the program ends; a unit
// without a backup replaces nothing and the station goes on with its databases open.
TEST(AllineaArchivi, RestoreRunsTheProgramsRestoreFromTheRemovableUnit) {
    RestaurantSite site;
    int closed = 0;
    backupRoutines().closeProgram = [&] { ++closed; };
    QDir().mkpath(site.path("Drives/e"));
    QDir().mkpath(site.path("Drives/g"));
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (77, '8077', 'ACQUA')");
    const auto products = [] { return DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Cod = 77").toInt(); };
    QString unit = "e:";
    {
        ModalScript none;
        ASSERT_TRUE(backupRoutines().copiaDiBackUp(false, unit));
    }
    DbBar.exec("DELETE FROM Prodotti WHERE Cod = 77");
    const auto restore = [&](const QString& removable) {
        station().UnitaBackup = removable;
        auto& w = form<AllineaArchivi>();
        interfaceSettings().DrvSalvaDati = "g:";  // the list's drive is not where the restore reads
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // the restore's own word
        w.CmdRecupara_Click();
        return script.shown().value(2).texts.value("LblTitolo");
    };
    EXPECT_TRUE(restore("g:").startsWith("Ripristino non eseguito: nessun backup in"));
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(DbBar.isOpen());
    EXPECT_EQ(products(), 0);
    if (isFormLoaded("AllineaArchivi")) form<AllineaArchivi>().Unload();
    EXPECT_TRUE(restore("e:").startsWith("Aggiornamento eseguito!   Il Programma Viene chiuso"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isFormLoaded("AllineaArchivi"));
    apridb();
    ApriDbPuntoCassa();
    EXPECT_EQ(products(), 1);
}

// "Salva" through the program's own backup: the archives reach the chosen drive and the end is told
// as done; when the drive refuses the copies (its archive folder cannot be made), the copies that
// failed are logged and the end is not told as done.
TEST(AllineaArchivi, SaveRunsTheProgramsBackupAndTellsAFailedOne) {
    RestaurantSite site;
    QDir().mkpath(site.path("Drives/g"));
    auto& w = form<AllineaArchivi>();
    w.DrvListBox->setCurrentIndex(w.DrvListBox->findText("g:"));
    w.DrvListBox_Change();
    const auto saved = [&] {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdInviaAggiornamento_Click();
        return script.shown().value(1).texts.value("LblTitolo");
    };
    EXPECT_EQ(saved(), "Aggiornamento eseguito!");
    EXPECT_TRUE(QFileInfo(platform::localPath(platform::databaseFilePath("g:\\VexanoBck\\Dati\\DbBar.mdb"))).isFile());
    ASSERT_TRUE(QDir(platform::localPath("g:\\VexanoBck")).removeRecursively());
    QDir().mkpath(platform::localPath("g:\\VexanoBck"));
    QFile blocker(platform::localPath("g:\\VexanoBck\\Dati"));  // a file where the folder goes
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(saved(), "Salvataggio non eseguito.");
    EXPECT_TRUE(site.errorLog().contains("CopiaDiBackup"));
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    w.Unload();
}

// The merge copies only the receipts and invoices whose key the outside copy lacks.
TEST(ArchiveMerge, CopiesMissingKeysOnly) {
    RestaurantSite site;
    QFile::copy(site.path("DataBase/dbcontabilita.sqlite"), site.path("Esterno.sqlite"));
    const QString outside = site.programFolder().replace('/', '\\') + "\\Esterno.mdb";
    {
        platform::Database ext("ext");
        ext.open(outside);
        ext.exec("INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R1', 'there')");
        ext.close();
    }
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R1', 'here'), ('R''2', 'here')");
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, Sala) VALUES ('F1', 'here')");

    EXPECT_EQ(mergeIntoExternalArchive(outside, {}), 0);
    EXPECT_EQ(mergeIntoExternalArchive(outside, {true, false}), 1);
    EXPECT_EQ(mergeIntoExternalArchive(outside, {true, true}), 1);  // R1 and R'2 there: only F1
    platform::Database ext("ext");
    ext.open(outside);
    EXPECT_EQ(ext.scalar("SELECT Sala FROM Ricevute WHERE CodRicevuta = 'R1'").toString(), "there");
    EXPECT_EQ(ext.scalar("SELECT COUNT(*) FROM Ricevute").toInt(), 2);
    EXPECT_EQ(ext.scalar("SELECT COUNT(*) FROM Fatture").toInt(), 1);
    ext.close();
    EXPECT_THROW(mergeIntoExternalArchive("c:\\nowhere\\x.mdb", {true, false}), AppError);
}

namespace {

// The outside copy made afresh from the station's file, then changed by the statements.
void freshOutsideCopy(RestaurantSite& site, const QString& outside, std::initializer_list<const char*> statements) {
    QFile::remove(site.path("Esterno.sqlite"));
    QFile::copy(site.path("DataBase/dbcontabilita.sqlite"), site.path("Esterno.sqlite"));
    platform::Database ext("ext");
    ext.open(outside);
    for (const char* sql : statements) ext.exec(sql);
    ext.close();
}

// "Aggiorna" with the boxes ticked, each error message answered in turn, and the end told as done
// or not.
void runMerge(std::initializer_list<int> boxes, const std::vector<const char*>& answers, bool done) {
    auto& w = form<AllineaArchivi>();
    for (int box : boxes) w.CkTabella.at(box)->setChecked(true);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    for (const char* a : answers) script.expect("FrmNewMsgBox").click(a);
    if (done) script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdLeggiAggiornamento_Click();
    EXPECT_EQ(script.pending(), 0) << answers.front();
    ASSERT_EQ(script.shown().size(), answers.size() + (done ? 2 : 1)) << answers.front();
    for (size_t i = 1; i <= answers.size(); ++i)
        EXPECT_EQ(script.shown()[i].texts.value("LblTitolo").left(26), QString::fromUtf8("Si è verificato un errore."));
    if (done) EXPECT_EQ(script.shown().back().texts.value("LblTitolo"), "Aggiornamento eseguito!");
    w.Unload();
}

}  // namespace

// "Aggiorna" behind its inactive key: a table the outside copy lacks is told with abort, retry and
// ignore; retry runs that table's merge again, ignore goes on with the invoices, abort ends it.
TEST(ArchiveMerge, AFailingTableIsRetriedIgnoredOrEndsTheCommand) {
    RestaurantSite site;
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R1', 'here')");
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, Sala) VALUES ('F1', 'here')");
    const QString outside = site.programFolder().replace('/', '\\') + "\\Esterno.mdb";
    ScriviIni(settings::filePath(settings::File::StationSetUp), "Config", "ArchivioEsterno", outside);
    struct Case {
        std::vector<const char*> answers;  // to each error message
        int invoices;
        bool done;
    } cases[] = {{{"CmdOk"}, 1, true}, {{"cmdAnnulla"}, 0, false}, {{"CmdRiprova", "CmdOk"}, 1, true}};
    for (const Case& c : cases) {
        freshOutsideCopy(site, outside, {"DROP TABLE Ricevute", "DELETE FROM Fatture"});
        runMerge({0, 1}, c.answers, c.done);
        platform::Database ext("ext");
        ext.open(outside);
        EXPECT_EQ(ext.scalar("SELECT COUNT(*) FROM Fatture").toInt(), c.invoices) << c.answers.front();
        ext.close();
    }
}

// A receipt the outside copy refuses is told on its own: ignore goes on with the next receipt, retry
// tries it again, abort ends the command; the receipts added before it stay added.
TEST(ArchiveMerge, ARefusedRowIsToldAndTheRowsAroundItGoOn) {
    RestaurantSite site;
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R1', 'a'), ('R2', 'x'), ('R3', 'b')");
    const QString outside = site.programFolder().replace('/', '\\') + "\\Esterno.mdb";
    ScriviIni(settings::filePath(settings::File::StationSetUp), "Config", "ArchivioEsterno", outside);
    struct Case {
        std::vector<const char*> answers;  // to each error message
        const char* keys;                  // the copy's receipts afterwards
        bool done;
    } cases[] = {{{"CmdOk"}, "R0,R1,R3", true}, {{"cmdAnnulla"}, "R0,R1", false}, {{"CmdRiprova", "CmdOk"}, "R0,R1,R3", true}};
    for (const Case& c : cases) {
        // R2's room is taken in the copy: it cannot go in.
        freshOutsideCopy(site, outside,
                         {"DELETE FROM Ricevute", "INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R0', 'x')",
                          "CREATE UNIQUE INDEX OneReceiptARoom ON Ricevute (Sala)"});
        runMerge({0}, c.answers, c.done);
        platform::Database ext("ext");
        ext.open(outside);
        EXPECT_EQ(ext.scalar("SELECT group_concat(CodRicevuta) FROM (SELECT CodRicevuta FROM Ricevute ORDER BY CodRicevuta)").toString(),
                  c.keys)
            << c.answers.front();
        ext.close();
    }
}

// The key itself runs the command behind it (once something makes it active): it asks first, a no
// copies nothing and says nothing more; a yes with no box ticked copies nothing either and still
// tells the update done; with "Ricevute " ticked the missing receipt goes in.
TEST(ArchiveMerge, TheKeyAsksAndCopiesOnlyWhatIsTicked) {
    RestaurantSite site;
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Sala) VALUES ('R''1', 'here')");
    const QString outside = site.programFolder().replace('/', '\\') + "\\Esterno.mdb";
    ScriviIni(settings::filePath(settings::File::StationSetUp), "Config", "ArchivioEsterno", outside);
    freshOutsideCopy(site, outside, {"DELETE FROM Ricevute"});
    const auto receipts = [&] {
        platform::Database ext("ext");
        ext.open(outside);
        const QString keys = ext.scalar("SELECT group_concat(CodRicevuta) FROM Ricevute").toString();
        ext.close();
        return keys;
    };
    struct Case {
        const char* answer;  // to the question
        bool ticked;
        int messages;
        QString keys;
    } cases[] = {{"cmdAnnulla", true, 1, ""}, {"CmdOk", false, 2, ""}, {"CmdOk", true, 2, "R'1"}};
    for (const Case& c : cases) {
        auto& w = form<AllineaArchivi>();
        w.CkTabella.at(0)->setChecked(c.ticked);
        w.CmdLeggiAggiornamento->setEnabled(true);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.answer);
        if (c.messages > 1) script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdLeggiAggiornamento->click();
        EXPECT_EQ(script.pending(), 0) << c.answer;
        ASSERT_EQ(script.shown().size(), size_t(c.messages));
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Sei sicuro che vuoi procedere con l'aggiornamento?");
        EXPECT_EQ(script.shown()[0].caption, "Allineamento Archivi");
        if (c.messages > 1) EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Aggiornamento eseguito!");
        EXPECT_EQ(receipts(), c.keys) << c.answer << c.ticked;
        w.Unload();
    }
}
