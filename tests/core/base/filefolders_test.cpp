/*
 * Exercises copying and moving files, choosing the backup unit, clearing out expired files with
 * their yearly archive, and powering off, all inside the folders of a SiteFixture. Drive paths
 * land in that tree: "c:\Vexano\BckP" is found under Drives/C/Vexano/BckP, and a unit without its
 * folder counts as not mounted. Ages are the distance between the fixture's clock and the
 * modification times that setWritten stamps on files, so no test waits for a file to grow old.
 * Outcomes are read from return values, station state, the files left on disk and the error log.
 */
#include "core/base/filefolders.h"
#include "platform/apperror.h"
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "localtimezone.h"
#include "sitefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Stamps a file with the modification time that EliminaFileScaduti judges it by. Call it after the
// contents are written, since a later write would renew the time. ReadWrite keeps the contents but
// would create a missing file, empty. A failed ASSERT leaves only this helper; the calling test
// goes on.
void setWritten(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

using TimeZone = LocalTimeZone;

}  // namespace

TEST(EseguiCopiaFile, CopiesAndMoves) {
    SiteFixture site;
    site.writeFile("a.txt", "one");
    bool move = false;
    EXPECT_TRUE(EseguiCopiaFile(site.path("a.txt"), site.path("Stampe/b.txt"), move));
    EXPECT_EQ(site.readFile("Stampe/b.txt"), "one");
    EXPECT_TRUE(QFile::exists(site.path("a.txt")));

    // The copy above left the source in place, so it can serve again; with move set it has to be
    // gone afterwards.
    move = true;
    EXPECT_TRUE(EseguiCopiaFile(site.path("a.txt"), site.path("Stampe/c.txt"), move));
    EXPECT_EQ(site.readFile("Stampe/c.txt"), "one");
    EXPECT_FALSE(QFile::exists(site.path("a.txt")));
    EXPECT_TRUE(site.errorLog().isEmpty());
}

TEST(EseguiCopiaFile, MoveOntoExistingDestinationKeepsTheSource) {
    SiteFixture site;
    site.writeFile("a.txt", "new");
    site.writeFile("Stampe/b.txt", "old");
    bool move = true;
    // An existing destination is neither overwritten nor treated as an error: the call returns
    // true, so the result alone does not tell that a move took place.
    EXPECT_TRUE(EseguiCopiaFile(site.path("a.txt"), site.path("Stampe/b.txt"), move));
    EXPECT_EQ(site.readFile("a.txt"), "new");  // nothing was copied, so nothing is lost
    EXPECT_EQ(site.readFile("Stampe/b.txt"), "old");
}

TEST(EseguiCopiaFile, MissingSourceIsLoggedAndFails) {
    SiteFixture site;
    bool move = true;
    EXPECT_FALSE(EseguiCopiaFile(site.path("none.txt"), site.path("Stampe/b.txt"), move));
    EXPECT_FALSE(QFile::exists(site.path("Stampe/b.txt")));
    EXPECT_TRUE(site.errorLog().contains("*-Mod. Funz.-EseguiCopiaFile-]"));
    // A destination folder that does not exist fails the same way and keeps the source.
    site.writeFile("a.txt", "x");
    // move is still true, so a source deleted in spite of the failed copy would show in the next
    // check.
    EXPECT_FALSE(EseguiCopiaFile(site.path("a.txt"), site.path("Nowhere/b.txt"), move));
    EXPECT_TRUE(QFile::exists(site.path("a.txt")));
}

TEST(VerificaUnitaRemovibile, UsesAReadyUnit) {
    SiteFixture site;
    // This folder is what makes E: count as mounted; the setting below names the unit in lower
    // case, the folder in upper case.
    QDir().mkpath(site.path("Drives/E"));
    site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", "e:");
    EXPECT_EQ(VerificaUnitaRemovibile(), "e:");
    EXPECT_TRUE(QFileInfo(site.path("Drives/E/Vexano/BckP")).isDir());
    EXPECT_EQ(station().UnitaBackup, "e:");
    EXPECT_EQ(station().PathBackup, "e:\\Vexano\\BckP");
    // 0 when the configured unit could be used; the fallback to c: in the next test leaves 1.
    EXPECT_EQ(PassoErrore, 0);
}

TEST(VerificaUnitaRemovibile, FallsBackToCWhenTheUnitIsNotReady) {
    SiteFixture site;
    site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", "f:");  // no Drives/F: not mounted
    EXPECT_EQ(VerificaUnitaRemovibile(), "c:");
    EXPECT_TRUE(QFileInfo(site.path("Drives/C/Vexano/BckP")).isDir());
    // The missing drive must not be created on the way: a new Drives/F would make an absent unit
    // look mounted from then on.
    EXPECT_FALSE(QFileInfo::exists(site.path("Drives/F")));
    EXPECT_EQ(station().UnitaBackup, "c:");
    EXPECT_EQ(station().PathBackup, "c:\\Vexano\\BckP");
    EXPECT_EQ(PassoErrore, 1);
    // A unit that is not ready is an ordinary case, so the fallback leaves no line in the log.
    EXPECT_TRUE(site.errorLog().isEmpty());
}

TEST(VerificaUnitaRemovibile, EndsOnCEvenWhenNothingCanBeCreated) {
    SiteFixture site;
    // A plain file in this place makes creating the folder fail on c: too, after f: has already
    // failed for not being mounted.
    site.writeFile("Drives/C", "a file where the drive folder should be");
    site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", "f:");
    EXPECT_EQ(VerificaUnitaRemovibile(), "c:");
    EXPECT_TRUE(site.errorLog().contains("*-Mod. Ristorante-VerificaUnitaRemovibile-]"));
}

// A room station's failed pre-bill write: it moves to c: on this station and for this run only,
// so the site's backup folder (and the master's Saldi.ini in it) stays where it is.
TEST(CambiaUnitaPreconto, MovesThisStationToCForTheRunOnly) {
    // With master off, the root and the program folder are apart, so there are two StFisc.ini
    // files to watch: the station's and the root's.
    SiteFixture site(SiteFixture::Options{.master = false});
    site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", "e:");
    const QByteArray stationBefore = site.readFile("StFisc.ini");
    QFile root(site.rootPath("StFisc.ini"));
    // A root file that cannot be opened reads as empty both here and afterwards, so the comparison
    // at the end also catches settings written to a new file.
    const QByteArray rootBefore = root.open(QIODevice::ReadOnly) ? root.readAll() : QByteArray();
    root.close();
    struct Shown {
        QString text, title;
        int style;
    };
    QList<Shown> shown;
    setThemedNoticeHandler([&](const QString& t, int style, const QString& title) { shown << Shown{t, title, style}; });
    station().UnitaBackup = "e:";
    station().PathBackup = "e:\\Vexano\\BckP";
    CambiaUnitàPreconto();
    // The handler holds references to this test's locals, so it is taken out before they go.
    setThemedNoticeHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "Attenzione! L'unità di stampa preconto è stata cambiata per problemi di letture. "
                             "Contattare assistenza.");
    EXPECT_EQ(shown[0].title, "Stampa preconto");
    EXPECT_EQ(shown[0].style, vb::Critical);
    EXPECT_EQ(station().UnitaBackup, "c:");
    EXPECT_EQ(station().PathBackup, "c:\\Vexano\\BckP");
    // Only the values in memory moved to c:; the setting on disk still reads e:.
    EXPECT_EQ(site.readFile("StFisc.ini"), stationBefore);
    QFile rootAfter(site.rootPath("StFisc.ini"));
    EXPECT_EQ(rootAfter.open(QIODevice::ReadOnly) ? rootAfter.readAll() : QByteArray(), rootBefore);
    EXPECT_TRUE(site.errorLog().isEmpty());
}

TEST(SavePath_CheckDB, WritesTheMarkerUnderTheMappedDrive) {
    SiteFixture site;
    // The old lines show that the marker is replaced: text added after them would fail the
    // comparison below.
    site.writeFile("Drives/C/DovePRG.ini", "old\r\nlines\r\n");
    SavePath_CheckDB();
    EXPECT_EQ(site.readFile("Drives/C/DovePRG.ini"), (site.programFolder() + "\r\n").toLocal8Bit());
    EXPECT_TRUE(QFileInfo(site.path("Bak")).isDir());
    EXPECT_EQ(PassoErrore, 2);
    EXPECT_TRUE(site.errorLog().isEmpty());
}

TEST(EliminaFileScaduti, DeletesByAgeInDays) {
    SiteFixture site;
    const QDateTime now = site.clock().now();  // 15/01/2026 12:00
    // A file goes once its age in days exceeds the limit: with a limit of 2, age 2 stays and age 3
    // goes. With 0, only a file of the current day stays.
    struct Case {
        int days;
        int ageDays;
        bool kept;
    } cases[] = {{0, 0, true}, {0, 1, false}, {2, 2, true}, {2, 3, false}};
    for (const Case& c : cases) {
        // Each row starts from an empty folder, so a file kept by one row cannot be taken for the
        // next row's.
        QDir(site.path("Stampe")).removeRecursively();
        QDir().mkpath(site.path("Stampe"));
        site.writeFile("Stampe/f.prn", "x");
        // The extra hour shows that dates are counted, not hours: at age 2 the file is from 13
        // January 11:00, 49 hours before the clock's noon, and still counts as two days old.
        setWritten(site.path("Stampe/f.prn"), now.addDays(-c.ageDays).addSecs(-3600));
        EliminaFileScaduti(station().programFolder + "\\Stampe", false, static_cast<qint16>(c.days), false);
        EXPECT_EQ(QFile::exists(site.path("Stampe/f.prn")), c.kept) << c.days << " days, age " << c.ageDays;
    }
}

TEST(EliminaFileScaduti, ComparesLocalDatesAcrossMidnight) {
    TimeZone rome("Europe/Rome");  // UTC+1: a file of 00:10 local is still yesterday in UTC
    SiteFixture site;
    // At this moment one file is 20 minutes old and the other 40, and only local midnight lies
    // between them. In UTC both files and the clock fall on 14 January, so comparing UTC dates
    // would keep both.
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(0, 30)));
    site.writeFile("Drives/C/Vexano/BckP/today.txt", "x");
    site.writeFile("Drives/C/Vexano/BckP/yesterday.txt", "x");
    setWritten(site.path("Drives/C/Vexano/BckP/today.txt"), QDateTime(QDate(2026, 1, 15), QTime(0, 10)));
    setWritten(site.path("Drives/C/Vexano/BckP/yesterday.txt"), QDateTime(QDate(2026, 1, 14), QTime(23, 50)));
    EliminaFileScaduti("c:\\Vexano\\BckP", false, 0, true);
    EXPECT_TRUE(QFile::exists(site.path("Drives/C/Vexano/BckP/today.txt")));
    EXPECT_FALSE(QFile::exists(site.path("Drives/C/Vexano/BckP/yesterday.txt")));
}

TEST(EliminaFileScaduti, TextOnlyKeepsTablesAndOtherFiles) {
    SiteFixture site;
    const QDateTime old = site.clock().now().addDays(-5);
    for (const char* name : {"conto.txt", "Tav12.txt", "preconto_tAv3.TXT", "saldi.ini", "UPPER.TXT"}) {
        site.writeFile(QString("Drives/C/Vexano/BckP/") + name, "x");
        setWritten(site.path(QString("Drives/C/Vexano/BckP/") + name), old);
    }
    // The last argument limits the clean-up to text files, with the extension in either case.
    // Names containing "tav", also in mixed case, are spared although they are just as old. So
    // conto.txt and UPPER.TXT go, while saldi.ini stays for its extension.
    EliminaFileScaduti("c:\\Vexano\\BckP", false, 0, true);
    const QStringList left = QDir(site.path("Drives/C/Vexano/BckP")).entryList(QDir::Files, QDir::Name);
    // QDir::Name puts capitals before small letters, which is why Tav12.txt comes first.
    EXPECT_EQ(left, QStringList({"Tav12.txt", "preconto_tAv3.TXT", "saldi.ini"}));
}

TEST(EliminaFileScaduti, ArchivesBillsIntoTheYearHistory) {
    SiteFixture site;
    const QDateTime old = site.clock().now().addDays(-3);
    site.writeFile("Fatture-Ricevute/F1.txt", "bill");
    setWritten(site.path("Fatture-Ricevute/F1.txt"), old);
    // A copy archived earlier under the same name; the bill archived now has to replace it. File
    // date and clock both fall in 2026, hence the folder's name.
    site.writeFile("Fatture-Ricevute/Storico2026/F1.txt", "stale copy");
    site.writeFile("Fatture-Ricevute/F2.txt", "recent");
    EliminaFileScaduti(station().programFolder + "\\Fatture-Ricevute", true, 2, false);
    EXPECT_FALSE(QFile::exists(site.path("Fatture-Ricevute/F1.txt")));
    EXPECT_EQ(site.readFile("Fatture-Ricevute/Storico2026/F1.txt"), "bill");
    EXPECT_TRUE(QFile::exists(site.path("Fatture-Ricevute/F2.txt")));
}

TEST(EliminaFileScaduti, SkipsReadOnlyFiles) {
    SiteFixture site;
    const QDateTime old = site.clock().now().addDays(-3);
    site.writeFile("Stampe/ro.txt", "x");
    setWritten(site.path("Stampe/ro.txt"), old);
    // The permissions come last, because setWritten has to open the file for writing.
    QFile::setPermissions(site.path("Stampe/ro.txt"), QFileDevice::ReadOwner);
    site.writeFile("Stampe/rw.txt", "x");
    setWritten(site.path("Stampe/rw.txt"), old);
    // Both files are three days old against a limit of two, so the permission alone decides which
    // one goes.
    EliminaFileScaduti(station().programFolder + "\\Stampe", false, 2, false);
    EXPECT_TRUE(QFile::exists(site.path("Stampe/ro.txt")));
    EXPECT_FALSE(QFile::exists(site.path("Stampe/rw.txt")));
}

TEST(EliminaFileScaduti, StopsWhenArchivingFails) {
    // The bill exists in the station's folder but not in the root's: the copy fails, nothing goes.
    SiteFixture room(SiteFixture::Options{.master = false});
    room.writeFile("Fatture-Ricevute/F1.txt", "bill");
    setWritten(room.path("Fatture-Ricevute/F1.txt"), room.clock().now().addDays(-3));
    EliminaFileScaduti(station().programFolder + "\\Fatture-Ricevute", true, 2, false);
    EXPECT_TRUE(QFile::exists(room.path("Fatture-Ricevute/F1.txt")));
    EXPECT_FALSE(QFile::exists(room.rootPath("DataBase/Errori.ini")));
}

TEST(EliminaFileScaduti, KeepsAStationBillWhenTheRootHoldsAnotherOfThatName) {
    // Archiving takes the root's bill; the station's own file of that name is not it and stays.
    SiteFixture room(SiteFixture::Options{.master = false});
    room.writeFile("Fatture-Ricevute/F1.txt", "station bill");
    setWritten(room.path("Fatture-Ricevute/F1.txt"), room.clock().now().addDays(-3));
    QDir().mkpath(room.rootPath("Fatture-Ricevute"));
    QFile root(room.rootPath("Fatture-Ricevute/F1.txt"));
    ASSERT_TRUE(root.open(QIODevice::WriteOnly));
    root.write("root bill");
    root.close();
    EliminaFileScaduti(station().programFolder + "\\Fatture-Ricevute", true, 2, false);
    // Comparing the contents, not mere existence, also rules out that the root's bill was written
    // over the station's.
    EXPECT_EQ(room.readFile("Fatture-Ricevute/F1.txt"), "station bill");
}

TEST(ArchiviaFileAnno, AFailedCopyKeepsTheEarlierHistoryCopy) {
    SiteFixture site;
    site.writeFile("Fatture-Ricevute/Storico2026/F9.txt", "archived");
    // Called directly, the failed copy reaches the caller as an AppError.
    EXPECT_THROW(ArchiviaFileAnno("F9.txt"), AppError);  // no F9.txt to copy
    EXPECT_EQ(site.readFile("Fatture-Ricevute/Storico2026/F9.txt"), "archived");
    // The history folder must hold this one file: a failed copy may leave no partial or temporary
    // file behind.
    EXPECT_EQ(QDir(site.path("Fatture-Ricevute/Storico2026")).entryList(QDir::Files), QStringList{"F9.txt"});
}

TEST(SpegniComputer, DoesNothingUnlessTheStationAllowsIt) {
    SiteFixture site;
    int closed = 0, unloaded = 0;
    setShutdownWindows({[&] { ++closed; }, [&] { ++unloaded; }});
    // A command is configured from the start, so the missing SpegniPC setting is what stops the
    // first call and the value "Falso" what stops the second.
    site.setIni("StFisc.ini", "Postazione", "ComandoSpegniPC", "touch " + site.path("off"));
    EXPECT_FALSE(SpegniComputer());
    site.setIni("StFisc.ini", "Postazione", "SpegniPC", "Falso");
    EXPECT_FALSE(SpegniComputer());
    EXPECT_EQ(closed + unloaded, 0);
    // A started command would run on its own, so this pause gives it time to create its file
    // before the check that there is none.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(site.path("off")));
    setShutdownWindows({});
}

TEST(SpegniComputer, StartsTheConfiguredCommandWithoutAShell) {
    SiteFixture site;
    QStringList steps;
    setShutdownWindows({[&] { steps << "close"; }, [&] { steps << "unload"; }});
    site.setIni("StFisc.ini", "Postazione", "SpegniPC", "vero");
    // The ";" would chain a second command in a shell; here it is one more argument of touch.
    site.setIni("StFisc.ini", "Postazione", "ComandoSpegniPC",
                "touch \"" + site.path("off") + "\" ;" + site.path("also"));
    EXPECT_TRUE(SpegniComputer());
    // The order counts: the windows are closed before the main one is unloaded.
    EXPECT_EQ(steps, QStringList({"close", "unload"}));
    // The command may still be running when SpegniComputer returns, so its file is awaited for up
    // to five seconds in steps of 10 ms.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(site.path("off")) && t.elapsed() < 5000) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(site.path("off")));
    // touch receives the word with the semicolon still in front, which is a different name from
    // "also".
    EXPECT_FALSE(QFile::exists(site.path("also")));

    // Emptied so that the steps of the failed start are not mixed with those of the first.
    steps.clear();
    site.setIni("StFisc.ini", "Postazione", "ComandoSpegniPC", site.path("no-such-program"));
    EXPECT_FALSE(SpegniComputer());
    // A refused power-off still unloads the main window, which leaves the program at its start-up window.
    EXPECT_EQ(steps, QStringList({"close", "unload"}));
    EXPECT_TRUE(site.errorLog().contains("*-Modulo_SpegniPC-SpegniComputer-]"));
    // The handlers refer to steps, a local of this test, so they have to be gone before it ends.
    setShutdownWindows({});
}

TEST(FilesAndFolders, Trivia) {
    // Both functions give fixed answers here: an empty text for the resolution, and the number
    // passed in, unchanged, for the callback.
    EXPECT_EQ(RisoluzioneVideo(), "");
    EXPECT_EQ(IndirizzoCallback(123456), 123456);
}
