#include "childprocess.h"
#include "modalscript.h"
#include "ordersheet.h"
#include "restaurantsite.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "platform/inifile.h"
#include "restaurant/orders/tablelock.h"

#include <QFile>
#include <QThread>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QString liste() { return station().databaseRoot + "\\Liste.ini"; }
QString entry(const QString& table) { return platform::ini::read(liste(), "CodTavolo", table, "(none)"); }

}  // namespace

TEST(TableLock, SwitchOffTouchesNothing) {
    RestaurantSite site;
    stationSettings().CheckPostazioneRete = false;
    platform::ini::write(liste(), "CodTavolo", "12", "Open");
    const QByteArray before = site.readFile("Liste.ini");
    EXPECT_TRUE(AccessoAperturaTavolo("12", true));  // no warning either
    EXPECT_TRUE(AccessoAperturaTavolo("12", false));
    EXPECT_EQ(site.readFile("Liste.ini"), before);
}

TEST(TableLock, OpenCloseAndTheWarning) {
    RestaurantSite site;
    stationSettings().CheckPostazioneRete = true;
    EXPECT_TRUE(AccessoAperturaTavolo("5", false));  // never locked: closing writes "Close"
    EXPECT_EQ(entry("5"), "Close");
    for (const char* free : {"Close", "?", "", "Closed", "Chiuso"}) {
        platform::ini::write(liste(), "CodTavolo", "12", free);
        EXPECT_TRUE(AccessoAperturaTavolo("12", true)) << free;
        EXPECT_EQ(entry("12"), "Open") << free;
    }
    // Held by a station of another machine.
    platform::ini::write(liste(), "CodTavoloPostazione", "12", "otherhost 12 345");
    for (const char* held : {"Open", "OPEN", "open"}) {
        platform::ini::write(liste(), "CodTavolo", "12", held);
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");  // "Conferma": do not open
            EXPECT_FALSE(AccessoAperturaTavolo("12", true)) << held;
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione!!! Altra postazione ha aperto lo stesso tavolo. Aspettare e/o verificare");
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Annulla": open anyway, the entry stays
        EXPECT_TRUE(AccessoAperturaTavolo("12", true)) << held;
        EXPECT_EQ(entry("12"), held);
    }
    // Opened all the same, the table is this station's: its close frees it.
    EXPECT_NE(platform::ini::read(liste(), "CodTavoloPostazione", "12", ""), "otherhost 12 345");
    EXPECT_TRUE(AccessoAperturaTavolo("12", false));
    EXPECT_EQ(entry("12"), "Close");
    // An entry that names nobody (an older station writes no holder) is held too: it warns.
    platform::ini::write(liste(), "CodTavolo", "12", "Open");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(AccessoAperturaTavolo("12", true));
    EXPECT_EQ(script.pending(), 0);
}

ORDALIS_TEST_CHILD(takeTable) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    int taken = 0;
    for (int table = 1; table <= 40; ++table) taken += takeTableLock(QString::number(table)) ? 1 : 0;
    QFile out(args.value(1));
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::number(taken));
    out.close();
    // Stay until the other one is done, so that both take their tables at the same time.
    for (int i = 0; i < 600 && !QFile::exists(args.value(2)); ++i) QThread::msleep(100);
    return 0;
}

TEST(TableLock, TwoStationsNeverBothGetATable) {
    RestaurantSite site;
    std::vector<std::unique_ptr<QProcess>> procs;
    procs.emplace_back(startTestChild("takeTable", {site.root(), site.path("a"), site.path("b")}));
    procs.emplace_back(startTestChild("takeTable", {site.root(), site.path("b"), site.path("a")}));
    int total = 0;
    for (size_t i = 0; i < procs.size(); ++i) {
        ASSERT_TRUE(procs[i]->waitForFinished(60000));
        EXPECT_EQ(procs[i]->exitCode(), 0);
        total += site.readFile(i == 0 ? "a" : "b").toInt();
    }
    EXPECT_EQ(total, 40);  // each table went to exactly one station
    for (int table = 1; table <= 40; ++table) EXPECT_EQ(entry(QString::number(table)), "Open");
}

TEST(TableLock, OpenOrderOfATable) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, CodCliente) VALUES (40, '12', '00012'), "
                 "(41, '12', '00000'), (42, '7', NULL), (43, '9', NULL)");
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET NumOrdine = 'x' WHERE CodTavolo = '9'");
    const std::tuple<const char*, const char*, qint32> cases[] = {
        {"12", "0", 40}, {"12", "", 40}, {"12", "   ", 40}, {"12", "12", 40}, {"12", "00012", 40},
        {" 0", "12", 0}, {"12", " 0", 41}, {"12", "7", 0}, {"7", "0", 42}, {"8", "0", 0}, {"9", "0", 0},
    };
    for (const auto& [table, customer, expected] : cases)
        EXPECT_EQ(TrovaComanda("Sala1", table, customer), expected) << table << "/" << customer;
}

TEST(TableLock, UnsavedChangesOfTheOrderWindow) {
    RestaurantSite site;
    OrderSheet w;
    orderNeighbours().orderWindow = [&] { return &w; };
    EXPECT_FALSE(CheckVariazioni());
    w.add({{16, "Nor"}});
    EXPECT_FALSE(CheckVariazioni());
    for (const char* state : {"New", "Mod", "NOR", ""}) {
        w.rows.item(1).setSubItems(16, state);
        EXPECT_TRUE(CheckVariazioni()) << state;
    }
    w.rows.item(1).setSubItems(16, "Nor");
    w.deleted.add("1");
    EXPECT_TRUE(CheckVariazioni());
    orderNeighbours().orderWindow = [] { return nullptr; };
    EXPECT_TRUE(CheckVariazioni());  // a window that cannot be read counts as changed
}

// A station that opens table 12 on the site at args[0] and is killed with it open (args[1] "open")
// or in the middle of its close ("close").
ORDALIS_TEST_CHILD(openTableAndDie) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    stationSettings().CheckPostazioneRete = true;
    tableLockStageHook = [](TableLockStage) { std::raise(SIGKILL); };
    if (!AccessoAperturaTavolo("12", true)) return 1;
    if (args.value(1) == "open") std::raise(SIGKILL);
    AccessoAperturaTavolo("12", false);
    return 0;
}

// Either way the table is left "Open": the next station is warned like for any other station's
// table; "Conferma" leaves it alone, "Annulla" opens it all the same and its close frees it.
TEST(TableLock, AStationKilledWithATableOpenLeavesItOpenUntilItIsClosed) {
    for (const char* step : {"open", "close"}) {
        SCOPED_TRACE(step);
        RestaurantSite site;
        stationSettings().CheckPostazioneRete = true;
        std::unique_ptr<QProcess> child(startTestChild("openTableAndDie", {site.root(), step}));
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(entry("12"), "Open");
        const QString left = platform::ini::read(liste(), "CodTavoloPostazione", "12", "");
        ASSERT_NE(left, "");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            EXPECT_FALSE(AccessoAperturaTavolo("12", true));
            EXPECT_EQ(script.pending(), 0);
            EXPECT_EQ(entry("12"), "Open");
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        EXPECT_TRUE(AccessoAperturaTavolo("12", true));
        EXPECT_EQ(script.pending(), 0);
        const QString now = platform::ini::read(liste(), "CodTavoloPostazione", "12", "");
        EXPECT_NE(now, left);
        EXPECT_NE(now, "");
        EXPECT_TRUE(AccessoAperturaTavolo("12", false));
        EXPECT_EQ(entry("12"), "Close");
    }
}

// A station on the site at args[0] that opens table 3 and closes it again: "H" once, stopping 3 s
// in its close (after it has left the table); the others over and over, 300 ms each time, until H
// is done. Exit code 2 when it found another station inside the table.
ORDALIS_TEST_CHILD(useTableWhileAnotherCloses) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    const QString root = args.value(0);
    station().databaseRoot = root;
    stationSettings().CheckPostazioneRete = true;
    const bool holder = args.value(1) == "H";
    const auto enter = [&] { return QFile(root + "/inside").open(QIODevice::WriteOnly | QIODevice::NewOnly); };
    bool together = false;
    if (holder) {
        tableLockStageHook = [&](TableLockStage s) {
            if (s != TableLockStage::HolderClearedBeforeClose) return;
            QFile(root + "/stopped").open(QIODevice::WriteOnly);
            QThread::msleep(3000);
        };
        if (!takeTableLock("3")) return 1;
        together = !enter();
        if (!together) QFile::remove(root + "/inside");
        AccessoAperturaTavolo("3", false);
        QFile(root + "/done").open(QIODevice::WriteOnly);
        return together ? 2 : 0;
    }
    while (!QFile::exists(root + "/done")) {
        if (!takeTableLock("3")) {
            QThread::msleep(5);
            continue;
        }
        if (!enter()) together = true;
        QThread::msleep(300);
        if (!together) QFile::remove(root + "/inside");
        AccessoAperturaTavolo("3", false);
        QThread::msleep(5);
    }
    return together ? 2 : 0;
}

// A station stopped in the middle of its close, longer than the others wait for a table, still has
// the table until its close is done: the others never share it.
TEST(TableLock, AStationStoppedInItsCloseIsNeverJoined) {
    RestaurantSite site;
    std::unique_ptr<QProcess> holder(startTestChild("useTableWhileAnotherCloses", {site.root(), "H"}));
    while (!QFile::exists(site.path("stopped"))) {
        ASSERT_NE(holder->state(), QProcess::NotRunning);
        QThread::msleep(2);
    }
    std::vector<std::unique_ptr<QProcess>> others;
    for (int i = 0; i < 3; ++i) others.emplace_back(startTestChild("useTableWhileAnotherCloses", {site.root(), "S"}));
    ASSERT_TRUE(holder->waitForFinished(30000));
    EXPECT_EQ(holder->exitCode(), 0);
    for (auto& p : others) {
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_EQ(entry("3"), "Close");
}
