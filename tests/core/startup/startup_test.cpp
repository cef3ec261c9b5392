#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include <QImage>
#include <QElapsedTimer>
#include <QThread>
#include <QPixmap>
#include "core/startup/mainroutine.h"
#include "core/base/passwords.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/startup/splash.h"
#include "core/startup/semaphorewaitnotice.h"
#include "core/data/stationlocks.h"
#include "platform/processrecord.h"
#include "heldsemaphore.h"
#include <QLabel>
#include "core/startup/startup.h"
#include "platform/clock.h"
#include <QSqlQuery>
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "childprocess.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <QDateTime>
#include <QTemporaryDir>
#include <unistd.h>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A station folder ready to start: INI files, databases, the end of the program recorded.
struct StartSite : UiFixture {
    StartSite() : StartSite(withDatabases(true)) {}
    explicit StartSite(const Options& o) : UiFixture(o) {
        setEndProgramHook([this](int code) { endedWith = code; });
        setPrinterNames([] { return QStringList(); });
        resetStartupHooks();
    }
    ~StartSite() {
        stopStation(programFolder());
        setEndProgramHook({});
        setPrinterNames({});
        resetStartupHooks();
    }
    static Options withDatabases(bool master) {
        Options o;
        o.master = master;
        o.withDatabases = true;
        o.withBookings = false;
        return o;
    }
    Form* start() {
        error.clear();
        return startStation(programFolder(), &error);
    }
    bool visible(const QString& name) const {
        Form* f = formregistry::find(name);
        return f && f->isVisible();
    }
    QStringList mainErrors() const { return logLines().filter("sub main"); }

    std::optional<int> endedWith;
    QString error;
};

}  // namespace

TEST(Startup, EachWorkingModeOpensItsFirstWindow) {
    struct Case {
        QString mode;
        QString size;
        QString first;  // empty: no window
    };
    const Case cases[] = {
        {"ZORID", "1024x768", "frmnewstanza"},
        {"ZORID", "800x600", "frmNewStanza800x600"},
        {"CASSA", "1024x768", "PrincipaleCassa"},
        {"ZORID_CASSA", "1024x768", "PrincipaleCassa"},
        {"MAGAZZINO", "1024x768", "frmPrincipale"},
        {"BOOKING", "1024x768", "frmPrincipale"},
        {"Zorid", "1024x768", ""},
    };
    const QStringList windows = {"frmPrincipale", "frmnewstanza", "frmNewStanza800x600", "PrincipaleCassa"};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + " " + c.size).toStdString());
        StartSite site;
        site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", c.mode);
        site.setIni("SetUp.ini", "SchermoProdotti", "Grafica", c.size);
        ModalScript script;
        if (c.first.isEmpty()) script.expectPlain(vb::OK);  // an unknown mode is told
        Form* first = site.start();
        if (c.first.isEmpty()) {
            EXPECT_EQ(first, nullptr);
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_TRUE(script.shown()[0].texts["text"].contains("\"" + c.mode + "\"")) << script.shown()[0].texts["text"].toStdString();
            EXPECT_EQ(site.error, script.shown()[0].texts["text"]);
        } else {
            ASSERT_NE(first, nullptr) << site.error.toStdString();
            EXPECT_EQ(first->objectName(), c.first);
        }
        for (const QString& w : windows) EXPECT_EQ(site.visible(w), w == c.first) << w.toStdString();
        // Every long-lived window is loaded, the splash is gone, the master's booking shell is there.
        EXPECT_TRUE(isFormLoaded("frmPrincipale"));
        EXPECT_TRUE(isFormLoaded("PrincipaleCassa"));
        EXPECT_TRUE(isFormLoaded("mdiPrincipale"));
        EXPECT_FALSE(isFormLoaded("frmSplash"));
        EXPECT_EQ(station().CodiceOperatore, "999");
        EXPECT_EQ(station().NomeOperatore, "Amministratore");
        EXPECT_TRUE(TimerTarvo240().isActive());
        EXPECT_EQ(TimerTarvo240().interval(), 300);
        EXPECT_TRUE(TimerImg().isActive());
        EXPECT_TRUE(site.mainErrors().isEmpty()) << site.mainErrors().join("\n").toStdString();
        EXPECT_FALSE(site.endedWith.has_value());
    }
}

// The working mode nobody knows is told in the station's language, naming the mode and its setting.
TEST(Startup, AnUnknownWorkingModeIsToldInTheStationsLanguage) {
    struct Case {
        const char* language;
        QString told;
    } cases[] = {
        {"Italiano", QString::fromUtf8("Modalità di lavoro sconosciuta: \"Cassa\" (SetUp.ini [UsoProgramma] ModalitaLavoro)")},
        {"English", "Unknown working mode: \"Cassa\" (SetUp.ini [UsoProgramma] ModalitaLavoro)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        StartSite site;
        site.setIni("SetUp.ini", "UsoProgramma", "Lingua", c.language);
        site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "Cassa");
        site.writeFile("DataBase/ListaTraduzioni.csv",
                       QString::fromUtf8("Italiano;English\r\nModalità di lavoro sconosciuta: \"%1\" (SetUp.ini [UsoProgramma] "
                                         "ModalitaLavoro);Unknown working mode: \"%1\" (SetUp.ini [UsoProgramma] ModalitaLavoro)\r\n")
                           .toUtf8()
                           .prepend("\xEF\xBB\xBF"));
        ModalScript script;
        script.expectPlain(vb::OK);
        EXPECT_EQ(site.start(), nullptr);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], c.told);
        EXPECT_EQ(site.error, c.told);
    }
}

// Qt's own texts (here a message box's "Cancel") speak the station's language once it has started.
TEST(Startup, QtsOwnTextsInTheStationsLanguage) {
    for (const auto& [language, cancel] : {std::pair{"Italiano", "Annulla"}, std::pair{"English", "Cancel"}}) {
        SCOPED_TRACE(language);
        StartSite site;
        site.setIni("SetUp.ini", "UsoProgramma", "Lingua", language);
        site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nConto;Bill\r\n");
        ASSERT_NE(site.start(), nullptr) << site.error.toStdString();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), cancel);
    }
}

TEST(Startup, MasterLoadsTheBookingShell) {
    StartSite site;
    site.setIni("StFisc.ini", "Postazione", "NomePostazione", "BANCO2");
    site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "ZORID");
    ASSERT_NE(site.start(), nullptr);
    // The master loads the booking shell, hidden, with its keys.
    Form* booking = formregistry::find("mdiPrincipale");
    ASSERT_NE(booking, nullptr);
    EXPECT_NE(booking->control("tbPrenotazioni"), nullptr);
    EXPECT_EQ(booking->control("lblPlaceholder"), nullptr);
    EXPECT_TRUE(formregistry::find("frmPrincipale")->windowTitle().startsWith("Server  "));
    // The master's main window opens the day's cash float: one carry-over row, dated today.
    QSqlQuery q = dbContabilita.query("SELECT DataMov, DescrizioneMov, Versamento, Prelievo, Giacenza, Note FROM FondoCassa");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().left(10), platform::now().date().toString(Qt::ISODate));
    EXPECT_EQ(q.value(1).toString(), "Rimanenza del giorno precedente");
    EXPECT_EQ(q.value(2).toDouble() + q.value(3).toDouble() + q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toString(), "Riversamento da fondo cassa precedente");
    EXPECT_FALSE(q.next());
}

// The start clears what writers killed in the middle of a write left behind.
TEST(Startup, StaleWriteLeftoversAreCleared) {
    StartSite site;
    site.writeFile("SetUp.ini.k9Lm2Q", "[UsoProgramma]\r\nModalita");
    ASSERT_NE(site.start(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(site.path("SetUp.ini.k9Lm2Q")));
}

TEST(Startup, LoginRunsWhenTheStationAsksForIt) {
    for (const QString value : {"vERo", "Falso", "?"}) {
        SCOPED_TRACE(value.toStdString());
        StartSite site;
        site.setIni("StFisc.ini", "Postazione", "CassaConCodice", value);
        DbBar.open(site.path("Dati/DbBar.mdb"));
        DbBar.exec("INSERT INTO Turni (codice, Nome, PasswordHash) VALUES (4, 'Anna Neri', ?)", {storePassword("rosa")});
        DbBar.close();
        const bool asked = value.toUpper() == "VERO";
        ModalScript script;
        if (asked) {
            script.expect("frmInserisciStringa").type("TxtInputString", "4").then([](Form&) {
                EXPECT_FALSE(TimerTarvo240().isActive());  // the timers start after the login
            }).click("cmdConferma");
            script.expect("frmInserisciStringa").type("TxtInputString", "rosa").click("cmdConferma");
        }
        ASSERT_NE(site.start(), nullptr);
        EXPECT_EQ(station().CodiceOperatore, asked ? "4" : "999");
        EXPECT_EQ(station().NomeOperatore, asked ? "Anna Neri" : "Amministratore");
        EXPECT_EQ(script.pending(), 0);
    }
}

TEST(Startup, StationOtherThanTheMaster) {
    StartSite site(StartSite::withDatabases(false));
    site.setIni("StFisc.ini", "Postazione", "Tipo", "Sala");
    site.setIni("StFisc.ini", "PercorsoDB", "Dove", site.root() + "/DataBase");
    site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "BOOKING");
    int masterSteps = 0;
    startupHooks().CaricaListaGiochi = [&] { ++masterSteps; };
    startupHooks().ProdottiZoridInStock = [&] { ++masterSteps; };
    site.setIni("StFisc.ini", "Postazione", "CassaConCodice", "Vero");
    ModalScript script;
    script.expect("PrincipaleCassa").closeBox();  // the login comes after the modal cash desk
    script.expect("frmInserisciStringa").type("TxtInputString", "4").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "").click("CmdEsci");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // gives up: the program ends
    Form* first = site.start();
    ASSERT_NE(first, nullptr) << site.error.toStdString();
    EXPECT_EQ(first->objectName(), "frmPrincipale");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(masterSteps, 0);
    EXPECT_FALSE(isFormLoaded("mdiPrincipale"));
    EXPECT_EQ(TimerTarvo240().interval(), 500);
    EXPECT_EQ(site.endedWith, 0);
    EXPECT_FALSE(station().isMaster);
    EXPECT_TRUE(station().PathBackup.endsWith("\\Vexano\\BckP"));
}

// Only the master empties the print folder at its start, and the master never prints from it: a
// kitchen ticket waiting on a station whose printer was down is still there after that station
// starts again, for its next pass to print.
TEST(Startup, AStationKeepsTheTicketsItHasNotPrintedYet) {
    StartSite site(StartSite::withDatabases(false));
    site.setIni("StFisc.ini", "Postazione", "Tipo", "Sala");
    site.setIni("StFisc.ini", "PercorsoDB", "Dove", site.root() + "/DataBase");
    site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "ZORID");
    site.writeFile("InterScambioStampe/Stampa5_2.txt", "Cucina\r\nFine\r\n");
    site.writeFile("InterScambio/Messaggio1.Txt", "x");
    Form* first = site.start();
    ASSERT_NE(first, nullptr) << site.error.toStdString();
    EXPECT_FALSE(station().isMaster);
    EXPECT_EQ(site.readFile("InterScambioStampe/Stampa5_2.txt"), "Cucina\r\nFine\r\n");
}

TEST(Startup, MissingIniFileEndsTheProgram) {
    for (const char* missing : {"Liste.ini", "SetUp.ini", "StFisc.ini"}) {
        SCOPED_TRACE(missing);
        StartSite site;
        QFile::remove(site.path(missing));
        QFile::remove(site.path("DataBase/Semaforo.Ok"));
        ModalScript script;
        script.expectPlain(vb::OK);
        EXPECT_EQ(site.start(), nullptr);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Error File!");
        EXPECT_EQ(site.endedWith, 1);
        EXPECT_FALSE(QFileInfo::exists(site.path("DataBase/Semaforo.Ok")));  // nothing touched under the root
        EXPECT_FALSE(dbZorid.isOpen());
    }
}

// A StFisc.ini that cannot be read, or that lacks a key its fiscal device needs, would start a
// station without its fiscal device, closing tables with plain receipts: the start says so and
// ends before anything is sold.
TEST(Startup, UnreadableFiscalSettingsEndTheProgram) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"zero bytes", QByteArray(), "empty"},
        {"NUL filled", QByteArray(4096, '\0'), "holds NUL bytes"},
        {"garbage", QByteArray("\x8f\x13=x\xff\r\nPK\x03\x04 not a profile\r\n[broken"), "no section with a key"},
        // Cut off inside [RegCassa]: the keys the fiscal device needs are missing.
        {"cut before the model", QByteArray("[Postazione]\r\nTipo=Amministratore\r\n[RegCassa]\r\nSimulatore=Vero\r\nMod"),
         "[RegCassa] senza Modello"},
        {"cut at the header", QByteArray("[Postazione]\r\nTipo=Amministratore\r\n[RegCassa]"), "[RegCassa] senza Modello"},
        {"cut inside the model", QByteArray("[Postazione]\r\nTipo=Amministratore\r\n[RegCassa]\r\nModello=EPS"),
         "[RegCassa] Modello sconosciuto: EPS"},
        {"cut before the device folder", QByteArray("[Postazione]\r\nTipo=Amministratore\r\n[RegCassa]\r\nModello=RCH\r\nPortaCOM=1\r\n"),
         "[RegCassa] senza Percorso per RCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSite site;
        site.writeFile("StFisc.ini", c.bytes);
        ModalScript script;
        script.expectPlain(vb::OK);
        EXPECT_EQ(site.start(), nullptr);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Error File!\n" + site.path("StFisc.ini") +
                                                       "\nImpostazioni fiscali illeggibili (" + c.reason + ")");
        EXPECT_EQ(site.endedWith, 1);
        EXPECT_FALSE(dbZorid.isOpen());
        EXPECT_EQ(site.readFile("StFisc.ini"), c.bytes);  // not "repaired" into an empty profile
    }
}

TEST(Startup, SecondCopyEndsSilently) {
    StartSite site;
    QLockFile other(site.programFolder() + "/Ordalis.lock");
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(site.start(), nullptr);  // the strict modal driver fails the test on any message
    EXPECT_EQ(site.endedWith, 0);
    EXPECT_FALSE(dbZorid.isOpen());
    EXPECT_FALSE(isFormLoaded("frmSplash"));
}

// A start lock whose holder is gone or names nobody (a station stopped while writing it leaves it
// empty or cut short) is taken over and the station starts; a live copy's lock is not, whatever
// its file says.
TEST(Startup, AStartLockLeftByAStoppedStationIsTakenOver) {
    const QByteArray gone = QByteArray::number(QCoreApplication::applicationPid() + 4000000) + "\nordalis\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n";
    for (const QByteArray& left : {QByteArray(), QByteArray("12"), QByteArray("\xff\xfe junk"), gone}) {
        SCOPED_TRACE(left.toStdString());
        StartSite site;
        const QString path = site.programFolder() + "/Ordalis.lock";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(left);
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
        }
        EXPECT_NE(site.start(), nullptr) << site.error.toStdString();
        EXPECT_FALSE(site.endedWith.has_value());
        EXPECT_TRUE(dbZorid.isOpen());
    }
    // Held by a live copy whose file says nothing: still a second copy.
    StartSite site;
    QLockFile other(site.programFolder() + "/Ordalis.lock");
    ASSERT_TRUE(other.tryLock(0));
    ASSERT_TRUE(QFile::resize(site.programFolder() + "/Ordalis.lock", 0));
    EXPECT_EQ(site.start(), nullptr);
    EXPECT_EQ(site.endedWith, 0);
    EXPECT_FALSE(dbZorid.isOpen());
}

namespace {

enum class Damage { Empty, CutShort, Text, Missing };

void damage(const QString& path, Damage d) {
    QFile f(path);
    switch (d) {
    case Damage::Empty: ASSERT_TRUE(f.resize(0)); break;
    case Damage::CutShort: ASSERT_TRUE(f.resize(f.size() / 2)); break;
    case Damage::Text:
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Tavolo 1;Carbonara;2\r\n");
        break;
    case Damage::Missing: ASSERT_TRUE(f.remove()); break;
    }
}

}  // namespace

// A database file that is missing, empty, cut short or not a database stops the start with a box
// naming it; Abort ends the program before any window, and nothing is made in the file's place.
TEST(Startup, BrokenDatabaseStopsWithTheFileNamed) {
    struct Case {
        const char* file;
        Damage damage;
    } const cases[] = {
        {"DataBase/dbristorante.sqlite", Damage::Empty},   {"DataBase/dbristorante.sqlite", Damage::CutShort},
        {"DataBase/dbristorante.sqlite", Damage::Text},    {"DataBase/dbristorante.sqlite", Damage::Missing},
        {"DataBase/dbcontabilita.sqlite", Damage::Empty},  {"Dati/DbBar.sqlite", Damage::Empty},
        {"Dati/DbBar.sqlite", Damage::CutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(int(c.damage)));
        StartSite site;
        const QString path = site.rootPath(c.file);
        ASSERT_TRUE(QFileInfo::exists(path));
        const qint64 size = QFileInfo(path).size();
        damage(path, c.damage);
        const qint64 damagedSize = QFileInfo(path).size();
        ModalScript script;
        script.expectPlain(vb::Abort);
        Form* first = site.start();
        ASSERT_EQ(script.shown().size(), 1);
        const QString text = script.shown()[0].texts["text"];
        EXPECT_TRUE(text.startsWith("Errore in apertura data base!")) << text.toStdString();
        EXPECT_TRUE(text.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_EQ(script.shown()[0].buttons & 0x0F, vb::AbortRetryIgnore);
        EXPECT_EQ(site.endedWith, 1);
        if (QString(c.file).startsWith("DataBase/")) {
            EXPECT_EQ(first, nullptr);
            EXPECT_FALSE(dbZorid.isOpen() && dbContabilita.isOpen());
            EXPECT_FALSE(isFormLoaded("frmPrincipale"));
        }
        EXPECT_EQ(QFileInfo::exists(path), c.damage != Damage::Missing);
        if (c.damage != Damage::Missing) EXPECT_EQ(QFileInfo(path).size(), damagedSize);
        EXPECT_LT(damagedSize, size);
    }
}

// Retry asks again; Ignore goes on with the restaurant files closed, the broken file untouched.
TEST(Startup, BrokenDatabaseRetryThenIgnore) {
    StartSite site;
    const QString path = site.rootPath("DataBase/dbristorante.sqlite");
    damage(path, Damage::Empty);
    ModalScript script;
    script.expectPlain(vb::Retry);
    script.expectPlain(vb::Ignore);
    EXPECT_NE(site.start(), nullptr);
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_FALSE(dbZorid.isOpen());
    EXPECT_TRUE(DbBar.isOpen());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_FALSE(site.endedWith.has_value());
}

// A station folder where the start lock cannot be written: told, and not taken for a second copy.
// Run by an unprivileged user in a child process (root may write anywhere).
ORDALIS_TEST_CHILD(startInReadOnlyFolder) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
    QString told;
    setPlainMessageHandler([&](const QString& text, int, const QString&) {
        told = text;
        return vb::OK;
    });
    int ended = -1;
    setEndProgramHook([&](int code) { ended = code; });
    QString error;
    Form* first = startStation(args.value(0), &error);
    if (first || ended != -1) return 91;
    if (told.isEmpty() || told != error) return 92;
    return error.contains("permission denied") && error.contains(args.value(0)) ? 0 : 93;
}

TEST(Startup, ReadOnlyStationFolderIsTold) {
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/station";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                          QFile::ReadGroup | QFile::ExeGroup);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    std::unique_ptr<QProcess> child(startTestChild("startInReadOnlyFolder", {folder}));
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Startup, PrintersOfThePcGoIntoTheDeviceList) {
    StartSite site;
    site.setIni("StFisc.ini", "Postazione", "NomePostazione", "CASSA1");
    setPrinterNames([] { return QStringList{"Cucina", "Bar", "Ufficio"}; });
    ASSERT_NE(site.start(), nullptr);
    ScriviPathPc();  // a second start updates the same rows
    QSqlQuery q = DbTarvo.query("SELECT Device, Descrizione, Versione, Status FROM DeviceList ORDER BY Device");
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join("|");
    const QString suffix = "|CASSA1|" + site.programFolder() + "|1";
    EXPECT_EQ(rows.join("\n").toStdString(), QStringList({"Bar" + suffix, "Cucina" + suffix, "Ufficio" + suffix}).join("\n").toStdString());
}

TEST(Startup, ManyDepartmentsLoseTheDefaultOnesOnTheMaster) {
    for (int count : {40, 41}) {
        StartSite site;
        DbBar.open(site.path("Dati/DbBar.mdb"));
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (1, 'REPARTO 1', 10), (2, 'Bar', 10)");
        DbBar.close();
        startupHooks().repartiRam = [count] { return count; };
        startupHooks().ProdottiZoridInStock = {};  // the dish alignment drops every "Reparto" department by itself
        ASSERT_NE(site.start(), nullptr);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti").toInt(), count > 40 ? 1 : 2);
    }
}

TEST(Startup, RemoteBackupFolder) {
    EXPECT_EQ(remoteBackupFolder("\\\\PC1\\C\\PROGRAMMA"), "\\\\PC1\\C\\Vexano\\BckP");
    EXPECT_EQ(remoteBackupFolder("Z"), "Z\\Vexano\\BckP");
}

// While a confirm waits for the semaphore another station holds, the waiter sees which station it
// waits for; the notice goes when the wait ends.
TEST(Startup, TheWaiterSeesWhatTheStationWaitsFor) {
    StartSite site;
    ASSERT_NE(site.start(), nullptr) << site.error.toStdString();
    holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));
    QString seen;
    int waits = 0;
    platform::ManualClock& clock = dynamic_cast<platform::ManualClock&>(platform::clock());
    clock.onWait = [&](int) {
        if (++waits == 150 && semaphoreWaitNoticeShown()) seen = static_cast<QLabel*>(semaphoreWaitNoticeShown())->text();
    };
    int limit = 0;
    EXPECT_FALSE(BloccaSemaforo(limit));
    clock.onWait = {};
    EXPECT_EQ(seen, "Attendere: il database è occupato dalla postazione SALA2");
    EXPECT_EQ(semaphoreWaitNoticeShown(), nullptr);
}

// A hold of the order-terminal flag left by a program of this machine that is gone is freed when
// the station starts again. A hold of another machine is waited for: one that lasts the whole
// longest wait is taken anyway (and given back) by the start, and a take waits for a hold of
// another machine, telling the waiter which station holds it.
TEST(Startup, AFlagHoldIsFreedByTheStartOnlyWhenItsProgramIsGone) {
    for (const bool here : {true, false}) {
        SCOPED_TRACE(here ? "gone program of this machine" : "station of another machine");
        StartSite site;
        apridb();
        const QString holder = here ? platform::thisProcessRecord().section(' ', 0, 0) + " 4999999 1 SALA3 2" : "otherhost 12 345 SALA2 1";
        DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ?", {holder});
        closeDatabaseSet();
        ASSERT_NE(site.start(), nullptr) << site.error.toStdString();
        const auto flag = [] { return DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(); };
        EXPECT_EQ(flag(), 1);
        if (here) continue;
        DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ?", {holder});
        QString seen;
        int waits = 0;
        platform::ManualClock& clock = dynamic_cast<platform::ManualClock&>(platform::clock());
        clock.onWait = [&](int) {
            if (++waits == 500 && semaphoreWaitNoticeShown()) seen = static_cast<QLabel*>(semaphoreWaitNoticeShown())->text();
            if (waits == 600) DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1, Detentore = NULL");
        };
        BloccaDb();
        clock.onWait = {};
        EXPECT_EQ(seen, "Attendere: il database è occupato dalla postazione SALA2");
        EXPECT_EQ(semaphoreWaitNoticeShown(), nullptr);
        EXPECT_EQ(flag(), 0);
        SbloccaDb();
        EXPECT_EQ(flag(), 1);
    }
}

// The start-up window shows the flag of the interface language: Italy only for exactly
// "Italiano", England for any other value.
TEST(Startup, FlagOfTheInterfaceLanguage) {
    for (const auto& [language, italian] : {std::pair{"Italiano", true}, std::pair{"italiano", false},
                                            std::pair{"", false}, std::pair{"English", false}}) {
        SCOPED_TRACE(language);
        StartSite site;
        QImage italy(8, 8, QImage::Format_RGB32), england(8, 8, QImage::Format_RGB32);
        italy.fill(Qt::green);
        england.fill(Qt::blue);
        QDir().mkpath(site.path("Images/Servizio"));
        ASSERT_TRUE(italy.save(site.path("Images/Servizio/Italia.jpg"), "JPG"));
        ASSERT_TRUE(england.save(site.path("Images/Servizio/Inghilterra.jpg"), "JPG"));
        site.setIni("SetUp.ini", "UsoProgramma", "Lingua", language);
        site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nConto;Bill\r\n");
        QImage shown;
        bool visible = false;
        startupStageHook = [&](StartupStage stage) {
            if (stage != StartupStage::DatabasesOpened) return;
            if (auto* splash = qobject_cast<frmSplash*>(formregistry::find("frmSplash"))) {
                shown = splash->ImgBandiera->pixmap().toImage();
                visible = splash->ImgBandiera->isVisibleTo(splash);
            }
        };
        const Form* first = site.start();
        startupStageHook = nullptr;
        ASSERT_NE(first, nullptr) << site.error.toStdString();
        EXPECT_TRUE(visible);
        const QImage expected(site.path(italian ? "Images/Servizio/Italia.jpg" : "Images/Servizio/Inghilterra.jpg"));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(site.logLines().filter("frmSplash").isEmpty()) << site.logLines().join("\n").toStdString();
    }
}

// The start-up animation: 100 steps of 8 ms along its parabola from (15000, 2020) to (601, 614);
// white and 255 twips square until the last 49 steps shrink it and turn it yellow; hidden at the end.
TEST(Startup, StartUpAnimation) {
    UiFixture site;
    frmSplash splash;  // the window alone: its load would start the station
    splash.setObjectName("frmSplash");
    struct Step {
        QRect at;
        bool visible;
        QString look;
    };
    std::vector<Step> steps;
    site.clock().onWait = [&](int ms) {
        EXPECT_EQ(ms, 8);
        steps.push_back({splash.ShapeAstraneSplash->geometry(), splash.ShapeAstraneSplash->isVisibleTo(&splash),
                         splash.ShapeAstraneSplash->styleSheet()});
    };
    for (int run = 0; run < 2; ++run) {  // a second run starts again from the full white square
        SCOPED_TRACE(run);
        steps.clear();
        splash.EffetoAstraneSplah();
        ASSERT_EQ(steps.size(), 100u);
        EXPECT_EQ(steps[0].at, (TwipsRect{15000, 2020, 255, 255}.toPixels()));
        EXPECT_EQ(steps[50].at, (TwipsRect{4200, 1310, 255, 255}.toPixels()));  // i = 50: not yet shrunk
        EXPECT_EQ(steps[99].at, (TwipsRect{601, 614, 71, 71}.toPixels()));     // 255 - 183.75
        EXPECT_TRUE(steps[50].look.contains("#FFFFFF", Qt::CaseInsensitive));
        EXPECT_TRUE(steps[51].look.contains("#FFFF64", Qt::CaseInsensitive));
        for (const Step& s : steps) EXPECT_TRUE(s.visible);
        EXPECT_FALSE(splash.ShapeAstraneSplash->isVisibleTo(&splash));
    }
    EXPECT_EQ(site.clock().waitedMs(), 2 * 800);
    site.clock().onWait = nullptr;
}

// A light station never starts the order-terminal communication program; another station does.
// Both poll every 500 ms.
TEST(Startup, LightStationStartsNoTerminalProgram) {
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light ? "light" : "other");
        StartSite site(StartSite::withDatabases(false));
        site.setIni("StFisc.ini", "Postazione", "Tipo", "Sala");
        site.setIni("StFisc.ini", "PercorsoDB", "Dove", site.root() + "/DataBase");
        site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "CASSA");
        site.setIni("SetUp.ini", "UsoProgramma", "Tablet", light ? "Vero" : "Falso");
        site.writeFile("MorvikST.exe", "#!/bin/sh\necho started >> started.txt\n");
        QFile::setPermissions(site.path("MorvikST.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_NE(site.start(), nullptr) << site.error.toStdString();
        EXPECT_EQ(station().isLight, light);
        QElapsedTimer t;
        t.start();
        // A program started shows within moments; one not started is given half a second to appear.
        while (t.elapsed() < (light ? 500 : 3000) && !QFileInfo::exists(site.path("started.txt"))) QThread::msleep(20);
        EXPECT_EQ(QFileInfo::exists(site.path("started.txt")), !light);
        EXPECT_EQ(TimerTarvo240().interval(), 500);
        EXPECT_TRUE(TimerTarvo240().isActive());
    }
}
