/*
 * Exercises the start of a station: CheckRete() settles the station type, finds the database root
 * and frees the semaphore file; PathProgramma() derives and creates the folders;
 * loadStationProfile() and RicavaPcNome() fill and register the station's identity. The results
 * land in the global station(), which the cases read back together with the ini files and folders
 * on disk. Message boxes and the folder prompt are replaced by the recorders below, which must be
 * alive while the start code runs. SiteFixture comes first in each case that touches files, since
 * paths and keys are taken from it.
 */
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/settings/stationroot.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

// Records the plain message boxes instead of showing them.
struct Messages {
    // Both lists grow together, so shown[n] and buttons[n] belong to the same message.
    QStringList shown;
    QList<int> buttons;
    // The handler captures this, so the object has to stay where it was built until its destructor
    // runs. It answers OK at once and no case waits for a click.
    Messages() {
        setPlainMessageHandler([this](const QString& t, int b, const QString&) {
            shown << t;
            buttons << b;
            return vb::OK;
        });
    }
    // Installs an empty handler; otherwise the global one would go on pointing at a destroyed
    // object.
    ~Messages() { setPlainMessageHandler({}); }
};

// Plays the user at the folder prompt. A null answer means the prompt was closed without
// confirming.
struct Prompt {
    QStringList captions;
    explicit Prompt(const QString& answer) {
        // The answer is captured by copy because the constructor's argument may be gone when the
        // prompt is called; this stays valid until the destructor clears the handler.
        setDatabaseFolderPrompt([this, answer](const QString& caption) {
            captions << caption;
            // The answer travels through station().PathDataBase, not through a return value.
            // isNull() is used so that an empty but confirmed text would still count as an answer.
            if (!answer.isNull()) station().PathDataBase = answer;
        });
    }
    ~Prompt() { setDatabaseFolderPrompt({}); }
};

// Creates the file, and its folders if needed, with a chosen modification time. Opening with
// WriteOnly empties an existing file. A failed ASSERT leaves this helper but not the calling test.
void touch(const QString& path, const QDateTime& modified) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The time is set while the file is open, as setFileTime() fails on a closed one.
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Reads programFolder at the time of the call, so it follows the fixture currently in place.
QString stFisc() { return station().programFolder + "\\StFisc.ini"; }

}  // namespace

TEST(StationRoot, RoomStationRootFromDove) {
    // A final "DataBase" is cut off in any case and with or without a closing separator, and the
    // rest keeps its spelling: "\\server\zorid\database\" gives "\\server\zorid". "DataBaseOld" is
    // another name and stays, and blanks give an empty root.
    struct Case {
        const char* dove;
        const char* root;
    } cases[] = {
        {"\\\\SERVER\\ZORID\\DataBase", "\\\\SERVER\\ZORID"},
        {"\\\\server\\zorid\\database\\", "\\\\server\\zorid"},
        {"\\\\SERVER\\DATABASE\\ZORID\\DataBase", "\\\\SERVER\\DATABASE\\ZORID"},  // only the last component goes
        {"\\\\SERVER\\ZORID", "\\\\SERVER\\ZORID"},
        {"\\\\SERVER\\ZORID\\DataBaseOld", "\\\\SERVER\\ZORID\\DataBaseOld"},
        {"Z:\\Zorid\\DataBase", "Z:\\Zorid"},
        {"/srv/zorid/DataBase/", "/srv/zorid"},  // a local folder is found only in its own case
        {"  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(roomStationRoot(c.dove), c.root) << c.dove;
}

TEST(StationRoot, MasterWithoutTypeBecomesAdministrator) {
    SiteFixture site;
    Messages msgs;
    // An empty type on a master is the situation under test; CheckRete() must fill it in both
    // station() and StFisc.ini.
    station().TipoPostazione.clear();
    const QString root = CheckRete();
    EXPECT_EQ(root, site.programFolder());
    EXPECT_EQ(station().databaseRoot, site.programFolder());
    EXPECT_EQ(station().TipoPostazione, "Amministratore");
    EXPECT_EQ(LeggiIni(stFisc(), "Postazione", "Tipo", "?"), "Amministratore");
    EXPECT_EQ(station().UsoPuntoCassa, "?");
    EXPECT_FALSE(station().PostazioneSala);
    EXPECT_TRUE(station().isMaster);
    // The start leaves the semaphore free even when neither semaphore file existed before.
    EXPECT_TRUE(QFile::exists(site.path("DataBase/Semaforo.Ok")));
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_EQ(NumeroErrore, 0);
}

// Room station: the root is Dove (a local folder here) without its DataBase component.
TEST(StationRoot, RoomStationRootFromItsSetting) {
    SiteFixture site(SiteFixture::Options{.master = false});
    Messages msgs;
    // Lower case on purpose: the type must be recognised whatever its case.
    site.setIni("StFisc.ini", "Postazione", "Tipo", "sala");
    site.setIni("StFisc.ini", "PercorsoDB", "Dove", site.root() + "/DataBase/");
    EXPECT_EQ(CheckRete(), site.root());  // in its own case: files made under it are found again
    EXPECT_EQ(station().databaseRoot, site.root());
    EXPECT_TRUE(station().PostazioneSala);
    EXPECT_FALSE(station().isMaster);
    EXPECT_TRUE(QFile::exists(site.rootPath("DataBase/Semaforo.Ok")));
    // The two paths differ on a room station: the semaphore belongs to the shared root and must
    // not appear in the station's own program folder.
    EXPECT_FALSE(QFile::exists(site.path("DataBase/Semaforo.Ok")));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// A room station without Dove asks for it; the answer is kept only when it holds the database.
TEST(StationRoot, RoomStationAsksForTheMasterFolder) {
    for (bool withDatabase : {true, false}) {
        SiteFixture site(SiteFixture::Options{.master = false});
        Messages msgs;
        Prompt prompt(site.root() + "/DataBase");
        site.setIni("StFisc.ini", "Postazione", "Tipo", "Sala");
        // The database file decides whether the answer is remembered, not whether it is used: the
        // root below is the same in both rounds.
        if (withDatabase) touch(site.rootPath("DataBase/dbristorante.sqlite"), QDateTime::currentDateTime());
        SCOPED_TRACE(withDatabase);
        EXPECT_EQ(CheckRete(), site.root());  // in its own case: files made under it are found again
        ASSERT_EQ(prompt.captions.size(), 1);
        EXPECT_EQ(prompt.captions[0], "Inserire Path Programma Master con sottocartella :\\DataBase");
        // "?" is the default handed to LeggiIni, so in the second round it means that Dove was not
        // written.
        EXPECT_EQ(LeggiIni(stFisc(), "PercorsoDB", "Dove", "?"), withDatabase ? site.root() + "/DataBase" : "?");
        EXPECT_TRUE(msgs.shown.isEmpty());
    }
    {  // closed without confirming: the start stops with a message
        SiteFixture site(SiteFixture::Options{.master = false});
        Messages msgs;
        // QString{} is null, which makes the prompt return without touching PathDataBase.
        Prompt prompt(QString{});
        site.setIni("StFisc.ini", "Postazione", "Tipo", "Sala");
        site.setIni("StFisc.ini", "PercorsoDB", "Dove", "");
        // Cleared first, so that the empty root checked below cannot be confused with one set
        // before the call.
        station().databaseRoot.clear();
        EXPECT_EQ(CheckRete(), "");
        EXPECT_EQ(prompt.captions.size(), 1);
        EXPECT_EQ(msgs.shown.size(), 1);
        EXPECT_EQ(station().databaseRoot, "");
    }
}

TEST(StationRoot, UnusableRootOrTypeStopsTheStart) {
    struct Case {
        const char* tipo;
        // Left empty for "Ospite": that type is refused by itself and needs no Dove.
        QString dove;  // relative to the temporary folder
        const char* message;
    } cases[] = {
        {"Sala", "missing/DataBase", "Network Error"},
        {"Sala", "root/Dati", "Network Error"},  // a folder without DataBase
        {"Ospite", "", "Tipo postazione non valido"},
    };
    for (const Case& c : cases) {
        SiteFixture site(SiteFixture::Options{.master = false});
        Messages msgs;
        site.setIni("StFisc.ini", "Postazione", "Tipo", c.tipo);
        // root() lies directly in the temporary folder, so its parent is the base for the relative
        // paths of the table. "root/Dati" reaches an existing root, but its last component is not
        // DataBase and is therefore not cut off.
        if (!c.dove.isEmpty()) site.setIni("StFisc.ini", "PercorsoDB", "Dove", QFileInfo(site.root()).path() + "/" + c.dove);
        station().databaseRoot.clear();
        SCOPED_TRACE(c.message);
        EXPECT_EQ(CheckRete(), "");
        ASSERT_EQ(msgs.shown.size(), 1);
        // Compares just the beginning, which leaves room for further text after the station type
        // message.
        EXPECT_TRUE(msgs.shown[0].startsWith(c.message)) << msgs.shown[0].toStdString();
        // An unreachable root: the plain message box, its text alone, an OK button and no icon.
        if (QString(c.message) == "Network Error") {
            EXPECT_EQ(msgs.shown[0], "Network Error");
            EXPECT_EQ(msgs.buttons[0], vb::OKOnly);
        }
        EXPECT_EQ(station().databaseRoot, "");
    }
}

// The start frees the semaphore whoever held it, also when both files are there (a refused
// confirm's message says to restart the master).
TEST(StationRoot, SemaphoreReset) {
    struct Case {
        const char* name;
        bool ok, nok;
        // The age of the NOk file in seconds, subtracted from the fixture's clock. 3600 dates it
        // an hour back; -120 puts it two minutes ahead, as when the clocks of two computers
        // disagree.
        qint64 nokAgeSeconds;
    } cases[] = {
        {"neither", false, false, 0},   {"free", true, false, 0},       {"held now", false, true, 2},
        {"held long", false, true, 3600}, {"both, old", true, true, 3600}, {"both, new", true, true, 10},
        {"clock behind the file", false, true, -120},
    };
    for (const Case& c : cases) {
        SiteFixture site;
        Messages msgs;
        // The fixture's clock is used, not the system's, so the ages hold for the time the test
        // site works with.
        const QDateTime now = site.clock().now();
        if (c.ok) touch(site.path("DataBase/Semaforo.Ok"), now.addDays(-3));
        if (c.nok) touch(site.path("DataBase/Semaforo.NOk"), now.addSecs(-c.nokAgeSeconds));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckRete(), site.programFolder());
        // One outcome for all rows: neither the age of NOk nor the presence of both files may
        // change it.
        EXPECT_TRUE(QFile::exists(site.path("DataBase/Semaforo.Ok")));
        EXPECT_FALSE(QFile::exists(site.path("DataBase/Semaforo.NOk")));
        EXPECT_TRUE(msgs.shown.isEmpty());
    }
}

TEST(StationRoot, ProgramFoldersAndCashDeskType) {
    // A non-master has a root apart from its program folder, so the checks below can tell under
    // which of the two a folder was made.
    SiteFixture site(SiteFixture::Options{.master = false});
    site.setIni("StFisc.ini", "Postazione", "UnitaRemovibile", "d:");
    QDir().mkpath(site.path("Drives/D"));  // the unit is mounted
    PathProgramma();
    const StationState& st = station();
    const QString root = site.root();
    EXPECT_EQ(st.PathDataBase, root + "\\DataBase");
    EXPECT_EQ(st.PathDataBaseAvvio, root + "\\DataBase");
    EXPECT_EQ(st.PathStampe, root + "\\Stampe");
    EXPECT_EQ(st.PathFattureRicevute, root + "\\Fatture-Ricevute");
    EXPECT_EQ(st.PathMorvik, root + "\\Morvik");
    EXPECT_EQ(st.PathImmagini, root + "\\Images");
    EXPECT_EQ(st.PathHelp, root + "\\Images\\Help");
    EXPECT_EQ(st.UnitaBackup, "d:");
    // The backup goes to the removable unit from StFisc.ini and not under the root; the next check
    // finds the folder on the mounted drive.
    EXPECT_EQ(st.PathBackup, "d:\\Vexano\\BckP");
    EXPECT_TRUE(QFileInfo(site.path("Drives/D/Vexano/BckP")).isDir());
    // Shared folders are created under the root, while those in the next line belong to the
    // station and go under its program folder.
    for (const char* f : {"Fatture-Ricevute", "Images/Help"}) EXPECT_TRUE(QFileInfo(site.rootPath(f)).isDir()) << f;
    for (const char* f : {"ZonaScontrini", "ErrorPrint", "DbNew"}) EXPECT_TRUE(QFileInfo(site.path(f)).isDir()) << f;
    // No cash desk type was configured, so MASTER is assumed and saved to SetUp.ini. A master gets
    // no PathDB key.
    EXPECT_EQ(st.TipoPostazioneCassa, "MASTER");
    const QString setUp = site.programFolder() + "\\SetUp.ini";
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "TipoPostazione", "?"), "MASTER");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "PathDB", "?"), "?");
}

TEST(StationRoot, SlaveCashDeskDataFolder) {
    for (bool withDbBar : {false, true}) {
        SiteFixture site(SiteFixture::Options{.master = false});
        site.setIni("SetUp.ini", "UsoProgramma", "TipoPostazione", "Slave");
        // "?" is stored as a real value here. It gives way to the root's Dati folder once
        // DbBar.sqlite is found there, and stays otherwise.
        site.setIni("SetUp.ini", "UsoProgramma", "PathDB", "?");
        if (withDbBar) touch(site.rootPath("Dati/DbBar.sqlite"), QDateTime::currentDateTime());
        PathProgramma();
        const QString setUp = site.programFolder() + "\\SetUp.ini";
        EXPECT_EQ(station().TipoPostazioneCassa, "Slave");
        // The default is "-" so that a stored "?" can be told from an absent key.
        EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "PathDB", "-"), withDbBar ? site.root() + "\\Dati" : "?");
    }
}

TEST(StationRoot, ProfileAndPcName) {
    {
        SiteFixture site;
        loadStationProfile();
        // Without a NomePostazione key the station takes the computer's host name.
        EXPECT_EQ(station().name, QSysInfo::machineHostName());
        EXPECT_EQ(station().Lingua, "Italiano");
        EXPECT_EQ(station().workingMode, "ZORID");
        EXPECT_TRUE(station().layout1024);
        EXPECT_FALSE(station().isLight);
    }
    {
        SiteFixture site(SiteFixture::Options{.master = false});
        site.setIni("StFisc.ini", "Postazione", "NomePostazione", "SALA2");
        site.setIni("SetUp.ini", "UsoProgramma", "Lingua", "English");
        site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "CASSA");
        site.setIni("SetUp.ini", "UsoProgramma", "Tablet", "Vero");
        site.setIni("SetUp.ini", "SchermoProdotti", "Grafica", "800x600");
        loadStationProfile();
        EXPECT_EQ(station().name, "SALA2");
        EXPECT_FALSE(station().italian());
        EXPECT_EQ(station().workingMode, "CASSA");
        // "800x600" turns the 1024 layout off, and Tablet "Vero" makes the station a light one;
        // both differ from the defaults checked above.
        EXPECT_FALSE(station().layout1024);
        EXPECT_TRUE(station().isLight);

        RicavaPcNome();
        EXPECT_EQ(station().computerName, QSysInfo::machineHostName());
        // The program folder is registered in the root's StFisc.ini under the station name, SALA2,
        // although computerName holds the host name.
        EXPECT_EQ(LeggiIni(site.root() + "\\StFisc.ini", "SALA2", "PercInst", "?"), site.programFolder());
    }
    {  // an administrator that is a master cash desk registers nothing
        SiteFixture site;
        station().TipoPostazioneCassa = "MASTER";
        RicavaPcNome();
        EXPECT_EQ(LeggiIni(site.programFolder() + "\\StFisc.ini", "CASSA1", "PercInst", "?"), "?");
        // Just the cash desk type changes between the two calls, so the entry that now appears is
        // due to it.
        station().TipoPostazioneCassa = "SLAVE";
        RicavaPcNome();
        EXPECT_EQ(LeggiIni(site.programFolder() + "\\StFisc.ini", "CASSA1", "PercInst", "?"), site.programFolder());
    }
}
