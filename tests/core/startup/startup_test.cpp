#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/startup/mainroutine.h"
#include "core/base/passwords.h"
#include "restaurant/restaurantstate.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/startup/splash.h"
#include "core/startup/startup.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QFileInfo>
#include <QLockFile>
#include <QTimer>
#include <gtest/gtest.h>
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
        resetMainRoutine();
        unloadAllForms();
        flushDeletes();
        closeDatabaseSet();
        releaseStationLock(programFolder());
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
        Form* first = site.start();
        if (c.first.isEmpty()) {
            EXPECT_EQ(first, nullptr);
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

TEST(Startup, PlaceholderShowsTheStationState) {
    StartSite site;
    site.setIni("StFisc.ini", "Postazione", "NomePostazione", "BANCO2");
    site.setIni("SetUp.ini", "UsoProgramma", "ModalitaLavoro", "ZORID");
    Form* first = site.start();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->control("lblPlaceholder"), nullptr);
    const QString text = controlText(first->control("lblPlaceholder"));
    EXPECT_TRUE(text.contains("frmnewstanza"));
    EXPECT_TRUE(text.contains("ZORID"));
    EXPECT_TRUE(text.contains("BANCO2"));
    EXPECT_TRUE(text.contains("999"));
    EXPECT_TRUE(text.contains(site.programFolder()));
    EXPECT_TRUE(formregistry::find("frmPrincipale")->windowTitle().startsWith("Server  "));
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

TEST(Startup, SecondCopyEndsSilently) {
    StartSite site;
    QLockFile other(site.programFolder() + "/Ordalis.lock");
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(site.start(), nullptr);  // the strict modal driver fails the test on any message
    EXPECT_EQ(site.endedWith, 0);
    EXPECT_FALSE(dbZorid.isOpen());
    EXPECT_FALSE(isFormLoaded("frmSplash"));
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
        ASSERT_NE(site.start(), nullptr);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti").toInt(), count > 40 ? 1 : 2);
    }
}

TEST(Startup, RemoteBackupFolder) {
    EXPECT_EQ(remoteBackupFolder("\\\\PC1\\C\\PROGRAMMA"), "\\\\PC1\\C\\Vexano\\BckP");
    EXPECT_EQ(remoteBackupFolder("Z"), "Z\\Vexano\\BckP");
}
