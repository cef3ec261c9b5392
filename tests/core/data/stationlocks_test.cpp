#include "childprocess.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processrecord.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QStringList logLines(const QString& root) {
    QFile f(root + "/DataBase/Errori.ini");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

int countLines(const QStringList& lines, const QString& part) {
    int n = 0;
    for (const QString& l : lines) n += l.contains(part) ? 1 : 0;
    return n;
}

struct Semaphore {
    const SiteFixture& site;
    QString ok() const { return site.rootPath("DataBase/Semaforo.Ok"); }
    QString nok() const { return site.rootPath("DataBase/Semaforo.NOk"); }
    void set(bool okPresent, bool nokPresent) const {
        QFile::remove(ok());
        QFile::remove(nok());
        if (okPresent) QFile(ok()).open(QIODevice::WriteOnly);
        if (nokPresent) QFile(nok()).open(QIODevice::WriteOnly);
    }
    // Held by a live station of another machine.
    void heldByAnother() const {
        set(false, true);
        QFile f(nok());
        f.open(QIODevice::WriteOnly);
        f.write("otherhost 12 345 SALA2 1");
    }
    bool hasOk() const { return QFile::exists(ok()); }
    bool hasNok() const { return QFile::exists(nok()); }
};

int flag() { return DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(); }

// A station of the site in a child process: args are program folder, root, station name. With no
// clock it runs on the real one.
void setUpChildStation(const QStringList& args, platform::ManualClock* clock) {
    platform::setStationHome(args.value(0));
    StationState& st = station();
    st.programFolder = args.value(0);
    st.databaseRoot = args.value(1);
    st.name = st.computerName = args.value(2);
    st.isMaster = false;
    platform::setClock(clock);
}

// Waits for the starting shot so that the children race together.
void waitForGo(const QString& root, const QString& name) {
    QFile(root + "/ready-" + name).open(QIODevice::WriteOnly);
    while (!QFile::exists(root + "/go")) QThread::usleep(200);
}

// Starts the children as stations S0, S1, ... (with the extra arguments), fires them together and
// collects their exit codes.
void race(const SiteFixture& site, const char* child, int children, std::vector<int>& exitCodes,
          const QStringList& extra = {}) {
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < children; ++i)
        procs.emplace_back(startTestChild(child, QStringList{site.programFolder(), site.root(), QString("S%1").arg(i)} + extra));
    for (int i = 0; i < children; ++i)
        while (!QFile::exists(site.root() + QString("/ready-S%1").arg(i))) {
            ASSERT_NE(procs[i]->state(), QProcess::NotRunning) << "child ended early";
            QThread::msleep(2);
        }
    QFile(site.root() + "/go").open(QIODevice::WriteOnly);
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        exitCodes.push_back(p->exitCode());
    }
}

// Children that each take and release cycles times, holding for holdUs microseconds.
void raceCycles(const SiteFixture& site, const char* child, int children, int cycles, int holdUs, std::vector<int>& exitCodes) {
    race(site, child, children, exitCodes, {QString::number(cycles), QString::number(holdUs)});
}

// Several takes and releases of a station among others: each wait really lets time pass. Returns
// the refusals (at most 100), plus 128 when another station was ever found inside.
// With args[5] "real" the station runs on the real clock.
int cycleInside(const QStringList& args, const std::function<bool()>& take, const std::function<void()>& release) {
    platform::ManualClock clock;
    clock.onWait = [](int) { QThread::usleep(1000); };
    setUpChildStation(args, args.value(5) == "real" ? nullptr : &clock);
    const QString inside = args.value(1) + "/inside";
    waitForGo(args.value(1), args.value(2));
    int refusals = 0;
    bool together = false;
    for (int i = 0; i < args.value(3).toInt(); ++i) {
        if (!take()) {
            ++refusals;
            continue;
        }
        QFile mark(inside);
        if (!mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) together = true;
        QThread::usleep(args.value(4).toULong());
        QFile::remove(inside);
        release();
    }
    return std::min(refusals, 100) + (together ? 128 : 0);
}

}  // namespace

ORDALIS_TEST_CHILD(takeSemaphore) {
    platform::ManualClock clock;
    setUpChildStation(args, &clock);
    waitForGo(args.value(1), args.value(2));
    int limit = 120000;
    const bool won = BloccaSemaforo(limit);
    // The winner stays alive, holding, until every station has tried: the hold of a process that
    // is gone would be taken over.
    const QString root = args.value(1);
    QFile(root + "/tried-" + args.value(2)).open(QIODevice::WriteOnly);
    if (won)
        while (QDir(root).entryList({"tried-*"}).size() < args.value(3).toInt()) QThread::msleep(2);
    return won ? 1 : 0;
}

ORDALIS_TEST_CHILD(takeFlag) {
    platform::ManualClock clock;
    clock.onWait = [](int) { QThread::usleep(1000); };  // the holder before has the time to end
    setUpChildStation(args, &clock);
    apridb();
    if (!DbTarvo.isOpen()) return 99;
    waitForGo(args.value(1), args.value(2));
    BloccaDb();
    return 0;
}

ORDALIS_TEST_CHILD(cycleSemaphore) {
    return cycleInside(
        args,
        [] {
            int limit = 0;
            return BloccaSemaforo(limit);
        },
        [] { SbloccaSemaforo(); });
}

ORDALIS_TEST_CHILD(cycleFlag) {
    return cycleInside(
        args,
        [] {
            if (!DbTarvo.isOpen()) apridb();
            BloccaDb();
            return true;
        },
        [] { SbloccaDb(); });
}

TEST(Semaphore, FirstUseCreatesAndTakesIt) {
    SiteFixture site;
    Semaphore s{site};
    int limit = 120000;
    EXPECT_TRUE(BloccaSemaforo(limit));
    EXPECT_EQ(limit, 1400);
    EXPECT_FALSE(s.hasOk());
    EXPECT_TRUE(s.hasNok());
    EXPECT_EQ(site.clock().waits(), 0);
    SbloccaSemaforo();
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
    EXPECT_EQ(site.clock().waitedMs(), 50);
    EXPECT_TRUE(logLines(site.root()).isEmpty());
}

TEST(Semaphore, HeldByAnotherStationTimesOut) {
    SiteFixture site;
    Semaphore s{site};
    s.heldByAnother();
    int limit = 0;
    EXPECT_FALSE(BloccaSemaforo(limit));
    EXPECT_EQ(site.clock().waits(), 1400);
    EXPECT_EQ(site.clock().waitedMs(), 14000);
    // Still the other station's: not released, not reported taken.
    EXPECT_TRUE(s.hasNok());
    EXPECT_FALSE(s.hasOk());
    const QStringList log = logLines(site.root());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("*-CASSA1-Semaforo occupato!-dbRETE Blocco x circa 3 sec.-]")) << log[0].toStdString();
}

TEST(Semaphore, FreedDuringTheWaitIsTaken) {
    SiteFixture site;
    Semaphore s{site};
    s.set(false, true);
    site.clock().onWait = [&](int) {
        if (site.clock().waits() == 100) QFile::rename(s.nok(), s.ok());  // the other station releases
    };
    int limit = 0;
    EXPECT_TRUE(BloccaSemaforo(limit));
    EXPECT_EQ(site.clock().waits(), 100);
    EXPECT_TRUE(s.hasNok());
    EXPECT_FALSE(s.hasOk());
    EXPECT_TRUE(logLines(site.root()).isEmpty());
}

TEST(Semaphore, FreedOnlyAfterTheLastWaitIsNotTaken) {
    SiteFixture site;
    Semaphore s{site};
    s.heldByAnother();
    site.clock().onWait = [&](int) {
        if (site.clock().waits() == 1400) QFile::rename(s.nok(), s.ok());
    };
    int limit = 0;
    EXPECT_FALSE(BloccaSemaforo(limit));
    EXPECT_EQ(countLines(logLines(site.root()), "dbRETE Blocco"), 1);
    // Left free for the others, not jammed with both files.
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
}

// Both files present (a take or a release under way, or left by a station stopped there): a hold
// whose holder is gone is taken over at once; a live holder's, one of another machine and one that
// names nobody (a station that writes no holder) are waited for, the waiter told which station it
// waits for, and stay.
TEST(Semaphore, BothFilesPresent) {
    struct Case {
        const char* name;
        QByteArray holder;
        bool taken;
        const char* told;
    } const cases[] = {
        {"naming nobody", "", false, "wait "},
        {"holder gone", platform::thisProcessRecord().section(' ', 0, 0).toUtf8() + " 4999999 1 SALA2 4", true, ""},
        {"live holder here", platform::thisProcessRecord().toUtf8() + " SALA2 7", false, "wait SALA2"},
        {"holder of another machine", "otherhost 12 345 SALA2 1", false, "wait SALA2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiteFixture site;
        Semaphore s{site};
        s.set(true, true);
        {
            QFile nok(s.nok());
            ASSERT_TRUE(nok.open(QIODevice::WriteOnly));
            nok.write(c.holder);
            nok.flush();
            ASSERT_TRUE(nok.setFileTime(site.clock().now(), QFileDevice::FileModificationTime));  // taken just now
        }
        QStringList told;
        setSemaphoreWaitNotice([&](bool waiting, const QString& who) { told << (waiting ? "wait " + who : "end"); });
        int limit = 0;
        EXPECT_EQ(BloccaSemaforo(limit), c.taken);
        setSemaphoreWaitNotice({});
        EXPECT_TRUE(s.hasNok());
        if (c.taken) {
            EXPECT_FALSE(s.hasOk());
            EXPECT_LT(site.clock().waits(), 10);
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(countLines(logLines(site.root()), "Semaforo ripreso"), 1);
            SbloccaSemaforo();
            EXPECT_TRUE(s.hasOk());
            EXPECT_FALSE(s.hasNok());
        } else {
            EXPECT_EQ(told, QStringList({c.told, "end"}));
            EXPECT_EQ(countLines(logLines(site.root()), "Semaforo occupato"), 1);
            QFile nok(s.nok());
            ASSERT_TRUE(nok.open(QIODevice::ReadOnly));
            EXPECT_EQ(nok.readAll(), c.holder);
        }
    }
}

// Stations that lose the rename to another one wait on within their budget: nobody is refused
// while the others only hold the semaphore briefly, and nobody is ever inside with another.
TEST(Semaphore, LostRacesWaitOnAmongManyStations) {
    SiteFixture site({.master = false});
    Semaphore s{site};
    s.set(true, false);
    std::vector<int> codes;
    raceCycles(site, "cycleSemaphore", 8, 15, 300, codes);
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0) << "station S" << i;
    EXPECT_EQ(countLines(logLines(site.root()), "NON TROVATO"), 0);
    EXPECT_EQ(countLines(logLines(site.root()), "Semaforo occupato"), 0);
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
}

TEST(Semaphore, ReleaseRepairsAMissingSemaphore) {
    SiteFixture site;
    Semaphore s{site};
    s.set(false, false);
    SbloccaSemaforo();
    EXPECT_TRUE(s.hasOk());
    SbloccaSemaforo();  // already free: unchanged
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
    EXPECT_TRUE(logLines(site.root()).isEmpty());
}

TEST(Semaphore, OfSeveralStationsExactlyOneWins) {
    for (int round = 0; round < 3; ++round) {
        SiteFixture site({.master = false});
        Semaphore s{site};
        s.set(true, false);
        std::vector<int> codes;
        race(site, "takeSemaphore", 6, codes, {"6"});
        int winners = 0;
        for (int c : codes) winners += c;
        EXPECT_EQ(winners, 1) << "round " << round;
        EXPECT_TRUE(s.hasNok());
        EXPECT_FALSE(s.hasOk());
    }
}

TEST(OrderTerminalFlag, TakenAtOnceWhenFree) {
    SiteFixture site({.withDatabases = true});
    apridb();
    BloccaDb();
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(site.clock().waits(), 0);
    SbloccaDb();
    EXPECT_EQ(flag(), 1);
    const int before = DbTarvo.scalar("SELECT total_changes()").toInt();
    SbloccaDb();  // already free: nothing written
    EXPECT_EQ(DbTarvo.scalar("SELECT total_changes()").toInt(), before);
    EXPECT_TRUE(logLines(site.root()).isEmpty());
}

// A hold that names nobody (the order-terminal program's, or a station that writes no holder) is
// waited for: the wait goes on past its 400 waits, logged once and told, until it is freed or
// the longest wait is over.
TEST(OrderTerminalFlag, HeldLongIsWaitedForAndTold) {
    SiteFixture site({.withDatabases = true});
    apridb();
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0");
    site.clock().onWait = [&](int) {
        if (site.clock().waits() == 1500) DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1");
    };
    QStringList told;
    setSemaphoreWaitNotice([&](bool waiting, const QString& who) { told << (waiting ? "wait " + who : "end"); });
    BloccaDb();
    setSemaphoreWaitNotice({});
    EXPECT_EQ(site.clock().waits(), 1500);
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(told, QStringList({"wait ", "end"}));
    const QStringList log = logLines(site.root());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("*-Attenzione!-db Blocco TRASMISSIONE x 5-6 Sec-]")) << log[0].toStdString();

    // Held for good (its holder stopped on another machine): the same hold through the longest
    // wait is taken anyway, with the one log line, and the release frees it again.
    QFile::remove(site.rootPath("DataBase/Errori.ini"));
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = 'otherhost 12 345 SALA2 1'");
    site.clock().onWait = {};
    int before = site.clock().waits();
    BloccaDb();
    EXPECT_EQ(site.clock().waits() - before, 14000);
    EXPECT_EQ(countLines(logLines(site.root()), "BloccaDb ErrTest- TimeOut"), 0);
    EXPECT_EQ(logLines(site.root()).size(), 1);
    EXPECT_EQ(flag(), 0);
    EXPECT_TRUE(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString().contains(" CASSA1 "));
    SbloccaDb();
    EXPECT_EQ(flag(), 1);
    EXPECT_TRUE(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").isNull());

    // A hold that changed hands during the wait is a live line: not broken, the take ends without
    // the flag after the longest wait.
    QFile::remove(site.rootPath("DataBase/Errori.ini"));
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = 'otherhost 12 345 SALA2 1'");
    before = site.clock().waits();
    site.clock().onWait = [&](int) {
        if (site.clock().waits() - before == 10000)
            DbTarvo.exec("UPDATE DatiMorvik240 SET Detentore = 'otherhost 13 346 SALA4 1', Turno = COALESCE(Turno, 0) + 1");
    };
    BloccaDb();
    site.clock().onWait = {};
    EXPECT_EQ(site.clock().waits() - before, 14000);
    EXPECT_EQ(countLines(logLines(site.root()), "BloccaDb ErrTest- TimeOut"), 1);
    SbloccaDb();
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString(), "otherhost 13 346 SALA4 1");
}

TEST(OrderTerminalFlag, ReleasedDuringTheWaitIsTaken) {
    SiteFixture site({.withDatabases = true});
    apridb();
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0");
    site.clock().onWait = [&](int) {
        if (site.clock().waits() == 25) DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1");
    };
    BloccaDb();
    EXPECT_EQ(site.clock().waits(), 25);
    EXPECT_EQ(flag(), 0);
    EXPECT_TRUE(logLines(site.root()).isEmpty());
}

TEST(OrderTerminalFlag, UnreadableFlagAndUnreachableDatabase) {
    SiteFixture site({.master = false, .withDatabases = true});  // the master rotates its long log
    apridb();
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = NULL");
    BloccaDb();
    QStringList log = logLines(site.root());
    EXPECT_EQ(countLines(log, "BloccaDb ErrLettura- TimeOut"), 401);
    EXPECT_EQ(countLines(log, "db Blocco TRASMISSIONE"), 1);
    EXPECT_EQ(flag(), 0);

    QFile::remove(site.rootPath("DataBase/Errori.ini"));
    DbTarvo.close();
    const qint64 waited = site.clock().waitedMs();
    BloccaDb();
    log = logLines(site.root());
    EXPECT_EQ(countLines(log, "ZAA errore in apertura.-Err. apertura dbTarvo"), 3);
    EXPECT_EQ(countLines(log, "ZAA errore in apertura.-BloccaDb ErrWrite- TimeOut"), 1);
    EXPECT_EQ(countLines(log, "db Blocco TRASMISSIONE"), 0);
    EXPECT_EQ(site.clock().waitedMs() - waited, 1200);

    QFile::remove(site.rootPath("DataBase/Errori.ini"));
    SbloccaDb();
    EXPECT_EQ(countLines(logLines(site.root()), "*-Sblock-SbloccaDb-]"), 1);
}

TEST(OrderTerminalFlag, OfSeveralStationsOnlyOneFindsItFree) {
    SiteFixture site({.master = false, .withDatabases = true});
    std::vector<int> codes;
    race(site, "takeFlag", 4, codes);
    for (int c : codes) EXPECT_EQ(c, 0);
    // Nobody gives it back: every station but the one that took it first waited for the holder
    // before it until that one had ended, then took its hold over.
    EXPECT_EQ(countLines(logLines(site.root()), "Blocco ripreso"), 3);
}

// A release frees only the releaser's own hold, and only the hold of a holder that is gone is ever
// taken over.
TEST(OrderTerminalFlag, HoldsAreOwnedAndOnlyThoseOfGoneHoldersTakenOver) {
    SiteFixture site({.withDatabases = true});
    apridb();
    BloccaDb();
    const QString mine = DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString();
    EXPECT_TRUE(mine.contains(" CASSA1 ")) << mine.toStdString();
    // Another station broke the hold: the late release leaves its hold alone.
    DbTarvo.exec("UPDATE DatiMorvik240 SET Detentore = 'SALA2:1:1'");
    SbloccaDb();
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString(), "SALA2:1:1");

    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1, Detentore = NULL");

    // A hold of a program of this machine that is gone is taken over at once; a live one of another
    // machine is waited for, the wait starting again when the hold changes hands.
    const QString here = platform::thisProcessRecord().section(' ', 0, 0);
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ?", {here + " 4999999 1 SALA3 2"});
    int before = site.clock().waits();
    BloccaDb();
    EXPECT_LT(site.clock().waits() - before, 5);
    EXPECT_EQ(countLines(logLines(site.root()), "CASSA1-Blocco ripreso-Postazione non attiva: SALA3"), 1);
    EXPECT_TRUE(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString().contains(" CASSA1 "));
    SbloccaDb();
    EXPECT_EQ(flag(), 1);

    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = 'otherhost 12 345 SALA2 1'");
    before = site.clock().waits();
    site.clock().onWait = [&](int) {
        if (site.clock().waits() - before == 150) DbTarvo.exec("UPDATE DatiMorvik240 SET Detentore = 'otherhost 12 345 SALA4 1'");
        if (site.clock().waits() - before == 900) DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1, Detentore = NULL");
    };
    QStringList told;
    setSemaphoreWaitNotice([&](bool waiting, const QString& who) { told << (waiting ? "wait " + who : "end"); });
    BloccaDb();
    setSemaphoreWaitNotice({});
    EXPECT_EQ(site.clock().waits() - before, 900);
    EXPECT_EQ(told, QStringList({"wait SALA4", "end"}));
    EXPECT_EQ(countLines(logLines(site.root()), "db Blocco TRASMISSIONE"), 1);
    EXPECT_EQ(countLines(logLines(site.root()), "Blocco ripreso"), 1);
    EXPECT_TRUE(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").toString().contains(" CASSA1 "));
    SbloccaDb();
    EXPECT_EQ(flag(), 1);
    EXPECT_TRUE(DbTarvo.scalar("SELECT Detentore FROM DatiMorvik240").isNull());
}

// Stations that hold the flag longer than a waiter's whole wait (700 ms, on the real clock): the
// waiters wait for the live holder, so never two hold it, and none takes it by force.
TEST(OrderTerminalFlag, ALongLiveHoldIsWaitedFor) {
    SiteFixture site({.master = false, .withDatabases = true});
    std::vector<int> codes;
    race(site, "cycleFlag", 3, codes, {"2", "700000", "real"});
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0) << "station S" << i;
    EXPECT_EQ(countLines(logLines(site.root()), "Blocco ripreso"), 0);
    apridb();
    EXPECT_EQ(flag(), 1);
}

// A waiter whose turn came but who is gone does not hold up the line.
TEST(OrderTerminalFlag, TurnOfAGoneWaiterIsPassedOver) {
    SiteFixture site({.withDatabases = true});
    apridb();
    DbTarvo.exec("UPDATE DatiMorvik240 SET Biglietto = 7, Turno = 5");  // tickets 5 and 6 drawn, never used
    BloccaDb();
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(site.clock().waits(), 40);
    EXPECT_EQ(countLines(logLines(site.root()), "db Blocco TRASMISSIONE"), 0);
    SbloccaDb();
    BloccaDb();  // the line is empty again: taken at once
    EXPECT_EQ(site.clock().waits(), 40);
}

// Stations taking the flag over and over, each hold well inside the wait budget while the line of
// them is longer: served in turn, never two inside, and no hold is taken over.
TEST(OrderTerminalFlag, ManyStationsNeverHoldItTogether) {
    SiteFixture site({.master = false, .withDatabases = true});
    std::vector<int> codes;
    raceCycles(site, "cycleFlag", 8, 4, 100000, codes);
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0) << "station S" << i;
    EXPECT_EQ(countLines(logLines(site.root()), "db Blocco TRASMISSIONE"), 0);
    apridb();
    EXPECT_EQ(flag(), 1);
}

// A station that takes the semaphore of the site at args[1] and is killed holding it.
ORDALIS_TEST_CHILD(takeSemaphoreAndDie) {
    platform::ManualClock clock;
    setUpChildStation(args, &clock);
    int limit = 0;
    if (!BloccaSemaforo(limit)) return 1;
    std::raise(SIGKILL);
    return 0;
}

// The hold names its holder and carries the time it was taken (a rename keeps the old time, by
// which a starting station would judge a live hold stale).
TEST(Semaphore, AHoldIsStampedAndNamesItsHolder) {
    SiteFixture site;
    Semaphore s{site};
    s.set(true, false);
    QFile ok(s.ok());
    ASSERT_TRUE(ok.open(QIODevice::ReadWrite));
    ASSERT_TRUE(ok.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    ok.close();
    const QDateTime now(QDate(2026, 12, 17), QTime(21, 5, 0));
    site.clock().set(now);
    int limit = 0;
    ASSERT_TRUE(BloccaSemaforo(limit));
    EXPECT_EQ(QFileInfo(s.nok()).lastModified().toSecsSinceEpoch(), now.toSecsSinceEpoch());
    QFile nok(s.nok());
    ASSERT_TRUE(nok.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nok.readAll().contains(" CASSA1 "));
    nok.close();

    // Someone else's hold (this one taken over meanwhile) is not given back by this station.
    QFile other(s.nok());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("otherhost 12 345 SALA2 1");
    other.close();
    SbloccaSemaforo();
    EXPECT_TRUE(s.hasNok());
    EXPECT_FALSE(s.hasOk());
}

// A holder killed while holding it holds nobody up: the next station takes it over at once.
TEST(Semaphore, AKilledHolderIsTakenOverAtOnce) {
    SiteFixture site({.master = false});
    Semaphore s{site};
    s.set(true, false);
    QFile(site.root() + "/go").open(QIODevice::WriteOnly);
    std::unique_ptr<QProcess> child(startTestChild("takeSemaphoreAndDie", {site.programFolder(), site.root(), "S9"}));
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(s.hasNok());
    int limit = 0;
    EXPECT_TRUE(BloccaSemaforo(limit));
    EXPECT_LT(site.clock().waits(), 10);
    SbloccaSemaforo();
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
}

// A station that takes (args[3] "take") or takes and gives back ("release") the semaphore of the
// site at args[1] and is killed at the step where the semaphore is half written.
ORDALIS_TEST_CHILD(dieInsideTheSemaphore) {
    platform::ManualClock clock;
    setUpChildStation(args, &clock);
    const bool take = args.value(3) == "take";
    semaphoreStageHook = [take](SemaphoreStage s) {
        if ((s == SemaphoreStage::TakenBeforeHolder) == take) std::raise(SIGKILL);
    };
    int limit = 0;
    if (!BloccaSemaforo(limit)) return 1;
    SbloccaSemaforo();
    return 0;
}

// A station killed right after its take, or in the middle of its release, leaves a hold that names
// it: the next station takes it over at once, and gives it back free.
TEST(Semaphore, AHoldLeftByAKillIsTakenOverAtOnce) {
    for (const char* step : {"take", "release"}) {
        SCOPED_TRACE(step);
        SiteFixture site({.master = false});
        Semaphore s{site};
        s.set(true, false);
        std::unique_ptr<QProcess> child(startTestChild("dieInsideTheSemaphore", {site.programFolder(), site.root(), "S9", step}));
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(s.hasNok());
        {
            QFile nok(s.nok());
            ASSERT_TRUE(nok.open(QIODevice::ReadOnly));
            EXPECT_TRUE(nok.readAll().contains(" S9 "));
        }
        QStringList told;
        setSemaphoreWaitNotice([&](bool waiting, const QString& who) { told << (waiting ? "wait " + who : "end"); });
        int limit = 0;
        EXPECT_TRUE(BloccaSemaforo(limit));
        setSemaphoreWaitNotice({});
        EXPECT_LT(site.clock().waits(), 10);
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        EXPECT_EQ(countLines(logLines(site.root()), "Semaforo ripreso"), 1);
        EXPECT_FALSE(s.hasOk());
        QFile nok(s.nok());
        ASSERT_TRUE(nok.open(QIODevice::ReadOnly));
        EXPECT_TRUE(nok.readAll().contains(" CASSA1 "));
        nok.close();
        SbloccaSemaforo();
        EXPECT_TRUE(s.hasOk());
        EXPECT_FALSE(s.hasNok());
        EXPECT_EQ(QDir(site.rootPath("DataBase")).entryList({"Semaforo*"}, QDir::Files), QStringList({"Semaforo.Ok"}));
    }
}

// A hold that names nobody (a station that writes no holder) is that station's: waited for through
// the whole wait, never taken over, however old it is.
TEST(Semaphore, AHoldNamingNobodyIsNeverTakenOver) {
    SiteFixture site;
    Semaphore s{site};
    s.set(false, true);
    {
        QFile nok(s.nok());
        ASSERT_TRUE(nok.open(QIODevice::ReadWrite));
        ASSERT_TRUE(nok.setFileTime(site.clock().now().addDays(-2), QFileDevice::FileModificationTime));
    }
    int limit = 0;
    EXPECT_FALSE(BloccaSemaforo(limit));
    EXPECT_EQ(site.clock().waits(), 1400);
    EXPECT_TRUE(s.hasNok());
    EXPECT_EQ(QFileInfo(s.nok()).size(), 0);
    EXPECT_EQ(countLines(logLines(site.root()), "Semaforo ripreso"), 0);
}

namespace {

// Marks this station inside the semaphore (args[1]/inside); false when another one already is.
bool enterInside(const QString& root) { return QFile(root + "/inside").open(QIODevice::WriteOnly | QIODevice::NewOnly); }
void leaveInside(const QString& root) { QFile::remove(root + "/inside"); }

}  // namespace

// A station that takes the semaphore once and holds it args[3] ms; with args[4] "take" it stops
// (args[5] ms) at the step after its take, with "release" at the step of its release. Exit code 0,
// or 2 when it found another station inside, 1 when it was refused.
ORDALIS_TEST_CHILD(takeSemaphoreSlowly) {
    setUpChildStation(args, nullptr);  // the real clock: each wait of a take really waits
    const QString root = args.value(1);
    const QString stop = args.value(4);
    const int stopMs = args.value(5).toInt();
    bool together = false, inside = false;
    semaphoreStageHook = [&](SemaphoreStage s) {
        if (s == SemaphoreStage::TakenBeforeHolder && stop == "take") {
            // Taken: this station is inside from here on.
            together = !enterInside(root);
            inside = true;
            QFile(root + "/stopped").open(QIODevice::WriteOnly);
            QThread::msleep(stopMs);
        }
        if (s == SemaphoreStage::ReleasedBeforeRename && stop == "release") {
            QFile(root + "/stopped").open(QIODevice::WriteOnly);
            QThread::msleep(stopMs);
        }
    };
    if (stop != "take" && stop != "release") waitForGo(root, args.value(2));
    int limit = 0;
    if (!BloccaSemaforo(limit)) return 1;
    if (!inside) together = !enterInside(root);
    QThread::msleep(args.value(3).toInt());
    if (!together) leaveInside(root);
    if (stop == "release") QFile(root + "/released").open(QIODevice::WriteOnly);
    SbloccaSemaforo();
    return together ? 2 : 0;
}

namespace {

// A station H takes the semaphore and stops (3 s, longer than any wait of the others before they
// would give up on a holder) right after its take or in the middle of its release, while three
// others take it in turn: H stays the one holder until it lets go, so never two are inside.
void stopAHolder(const char* stop) {
    SiteFixture site({.master = false});
    Semaphore s{site};
    s.set(true, false);
    const QStringList base{site.programFolder(), site.root()};
    std::unique_ptr<QProcess> holder(startTestChild("takeSemaphoreSlowly", base + QStringList{"H", "0", stop, "3000"}));
    while (!QFile::exists(site.root() + "/stopped")) {
        ASSERT_NE(holder->state(), QProcess::NotRunning);
        QThread::msleep(2);
    }
    std::vector<int> codes;
    race(site, "takeSemaphoreSlowly", 3, codes, {"600", "-", "0"});
    ASSERT_TRUE(holder->waitForFinished(30000));
    codes.push_back(holder->exitCode());
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 0) << (i < 3 ? "station S" + std::to_string(i) : "H");
    EXPECT_TRUE(s.hasOk());
    EXPECT_FALSE(s.hasNok());
}

}  // namespace

TEST(Semaphore, AHolderStoppedAfterItsTakeIsNeverJoined) { stopAHolder("take"); }
TEST(Semaphore, AHolderStoppedInItsReleaseIsNeverJoined) { stopAHolder("release"); }
