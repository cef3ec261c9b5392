// The station and its order-terminal program stopped (kill -9) at each step of their start, then
// started as usual: the station starts without a word to the waiter, and the next order reaches
// the kitchen as a printed ticket. The campaign (make startup-kill-campaign) kills the real
// programs at random moments of their start, many times.
#include "childprocess.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "orderterminal/queueprogram.h"
#include "platform/clock.h"
#include "programprocesses.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/startup/restaurantwiring.h"
#include "tableorder.h"
#include "uifixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The demo station on args[0] started as the program starts it and stopped at the step args[1]
// (a StartupStage).
ORDALIS_TEST_CHILD(stationStoppedInItsStart) {
    const int at = args.value(1).toInt();
    startupStageHook = [at](StartupStage s) {
        if (static_cast<int>(s) == at) std::raise(SIGKILL);
    };
    setPrinterNames([] { return QStringList(); });
    resetStationState();
    installRestaurantWiring();
    QString error;
    startStation(args.value(0), &error);
    return 3;  // not stopped
}

// The order-terminal program on args[0] stopped at the step args[1] (a QueueProgramStage).
ORDALIS_TEST_CHILD(queueStoppedInItsStart) {
    const int at = args.value(1).toInt();
    queueProgramStageHook = [at](QueueProgramStage s) {
        if (static_cast<int>(s) == at) std::raise(SIGKILL);
    };
    serveStationQueue(args.value(0), false, 50);
    return 3;
}

// A demo site whose starts are stopped; each normal start takes one order on the first table of
// the room shown and the order-terminal program then prints what was queued.
struct KilledSite {
    QTemporaryDir tmp;
    QString home = tmp.path() + "/demo";
    QString tickets = home + "/Comande";
    int table = 0;

    KilledSite() {
        SiteOptions options;
        options.demo = true;
        QString error;
        created = createSite(home, options, &error);
        EXPECT_TRUE(created) << error.toStdString();
    }
    ~KilledSite() { resetStationState(); }

    // Runs the child and expects it stopped by the kill.
    void stopIn(const char* child, int stage) {
        std::unique_ptr<QProcess> p(startTestChild(child, {home, QString::number(stage)}));
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit) << p->readAllStandardError().toStdString();
    }
    // A lock file as a program stopped inside its write leaves it: empty, a few seconds old.
    void leaveEmptyLock(const QString& name) {
        QFile f(home + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    }
    int ticketCount() const { return QDir(tickets).entryList({"*.pdf"}, QDir::Files).size(); }

    // The normal start (any message on the way fails the test), an order, the station stopped,
    // the queue served by the real program: one ticket more comes out.
    void startOrderAndPrint() {
        const int before = ticketCount();
        {
            platform::ManualClock clock;  // the station's pauses and notices cost no time
            platform::ScopedClock scoped{clock};
            setPrinterNames([] { return QStringList(); });
            resetStationState();
            installRestaurantWiring();
            QString error;
            Form* first = startStation(home, &error);
            ASSERT_NE(first, nullptr) << error.toStdString();
            if (!table)
                table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
            const auto portions = [] { return dbZorid.scalar("SELECT TOTAL(numpiattiordinati) FROM TabellaOrdiniCucina").toInt(); };
            const int ordered = portions();
            takeTableOrder(table, {{"Primi", "Tagliatelle"}});
            EXPECT_EQ(portions(), ordered + 1);
            UiFixture::stopStation(home);
            setPrinterNames({});
        }
        QProcess queue;
        queue.setProcessChannelMode(QProcess::MergedChannels);
        queue.start(MORVIKST_PROGRAM, {"--home", home, "--once"});
        ASSERT_TRUE(queue.waitForFinished(60000));
        EXPECT_EQ(queue.exitCode(), 0) << queue.readAll().toStdString();
        EXPECT_EQ(ticketCount(), before + 1) << queue.readAll().toStdString();
    }
    bool created = false;
};

}  // namespace

TEST(StartupKills, TheStationStoppedAtEachStepOfItsStartStartsAgainAndTheOrderIsPrinted) {
    KilledSite site;
    ASSERT_TRUE(site.created);
    site.startOrderAndPrint();
    const struct {
        const char* name;
        StartupStage stage;
    } stages[] = {{"lock taken", StartupStage::LockTaken},
                  {"semaphore freed", StartupStage::SemaphoreFreed},
                  {"schema up to date", StartupStage::SchemaUpToDate},
                  {"databases opened", StartupStage::DatabasesOpened},
                  {"order-terminal program started", StartupStage::TerminalStarted}};
    for (const auto& s : stages) {
        SCOPED_TRACE(s.name);
        site.stopIn("stationStoppedInItsStart", static_cast<int>(s.stage));
        site.startOrderAndPrint();
        if (HasFatalFailure()) return;
    }
    SCOPED_TRACE("lock left empty");
    site.leaveEmptyLock("Ordalis.lock");
    site.startOrderAndPrint();
}

TEST(StartupKills, TheOrderTerminalProgramStoppedAtEachStepOfItsStartServesAgain) {
    KilledSite site;
    ASSERT_TRUE(site.created);
    const struct {
        const char* name;
        QueueProgramStage stage;
    } stages[] = {{"lock taken", QueueProgramStage::LockTaken},
                  {"configuration read", QueueProgramStage::ConfigRead},
                  {"first pass served", QueueProgramStage::FirstPassServed}};
    for (const auto& s : stages) {
        SCOPED_TRACE(s.name);
        site.stopIn("queueStoppedInItsStart", static_cast<int>(s.stage));
        site.startOrderAndPrint();
        if (HasFatalFailure()) return;
    }
    SCOPED_TRACE("lock left empty");
    site.leaveEmptyLock("MorvikST.lock");
    site.startOrderAndPrint();
}

// make startup-kill-campaign: STARTUP_KILLS runs, each killing the real station and the program
// it starts at random moments of their start, then a normal start, an order and its ticket.
TEST(StartupKills, Campaign) {
    const int runs = qEnvironmentVariableIntValue("STARTUP_KILLS");
    if (runs <= 0) GTEST_SKIP() << "set STARTUP_KILLS (make startup-kill-campaign)";
    KilledSite site;
    ASSERT_TRUE(site.created);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QRandomGenerator random(qEnvironmentVariableIntValue("STARTUP_KILL_SEED") + 1);
    int kills = 0;
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE(run);
        QProcess station;
        station.setProcessEnvironment(env);
        station.start(ORDALIS_PROGRAM, {"--home", site.home});
        ASSERT_TRUE(station.waitForStarted());
        QThread::msleep(random.bounded(2500));
        // The order-terminal program, once it runs, is stopped at a moment of its own.
        for (qint64 pid : programsServing("MorvikST", site.home)) {
            if (random.bounded(2)) continue;
            QThread::msleep(random.bounded(200));
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            ++kills;
        }
        station.kill();
        station.waitForFinished();
        ++kills;
        waitFor([&] { return programsServing("MorvikST", site.home).isEmpty(); }, 10000);
        site.startOrderAndPrint();
        if (HasFailure()) {
            std::fprintf(stderr, "startup kill campaign: run %d failed\n", run);
            return;
        }
    }
    std::fprintf(stderr, "startup kill campaign: %d runs, %d kills, every order printed\n", runs, kills);
}

// A damaged order-terminal database: the order cannot be stored with its tickets, so nothing of it
// is kept: no order number used up, no ticket file left for a later print, the waiter told.
TEST(DamagedSite, AnOrderThatTheOrderTerminalDatabaseCannotTakeKeepsNothing) {
    KilledSite site;
    ASSERT_TRUE(site.created);
    platform::ManualClock clock;
    platform::ScopedClock scoped{clock};
    setPrinterNames([] { return QStringList(); });
    resetStationState();
    installRestaurantWiring();
    QString error;
    ASSERT_NE(startStation(site.home, &error), nullptr) << error.toStdString();
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
    const qint64 counter = dbContabilita.scalar("SELECT Comande FROM Progressivi").toLongLong();
    const auto printFiles = [&] { return QDir(site.home + "/Stampe").entryList({"Stampa*"}, QDir::Files); };
    const QStringList printed = printFiles();
    DbTarvo.close();
    {
        QFile f(site.home + "/Morvik/Morvik240.sqlite");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Tavolo 1;Carbonara;2\r\n");
    }
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        keyWithCaption(w.cmdGenere, "Primi")->click();
        keyWithCaption(w.txtPiattoNew, "Tagliatelle")->click();
        w.SSConfermaMod->click();
        w.SSAnnulla->click();
    });
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Comanda non registrata - riprovare"
    script.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Comanda non registrata - riprovare");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT Comande FROM Progressivi").toLongLong(), counter);
    EXPECT_EQ(printFiles(), printed);
    UiFixture::stopStation(site.home);
    setPrinterNames({});
}
