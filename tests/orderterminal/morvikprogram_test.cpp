// The order-terminal program MorvikST run as the station runs it: a separate process on the
// station's folder, with no display.
#include "childprocess.h"
#include "core/base/inifiles.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "orderterminal/queueprogram.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "programprocesses.h"
#include "restaurantsite.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>

namespace {

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The environment of a station started from a text console: no display at all.
QProcessEnvironment noDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    return env;
}

struct ProgramSite : RestaurantSite {
    QString pdfFolder = path("Comande");
    ProgramSite() {
        QDir().mkpath(pdfFolder);
        setIni("MorvikST.ini", "Coda", "Database", DbTarvo.path());
        setIni("MorvikST.ini", "Stampanti", "Porta3", "PDF:" + pdfFolder);
    }
    ~ProgramSite() { resetStationState(); }
    void job(const QString& file, int port) {
        DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, NumPonte) VALUES ('PRINTER', ?, ?, 0)",
                     {file, port});
    }
    qint64 count(const QString& where = "1") {
        return DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi WHERE " + where).toLongLong();
    }
    QProcess* start(const QStringList& extra = {}) {
        auto* p = new QProcess;
        p->setProcessEnvironment(noDisplay());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(MORVIKST_PROGRAM, QStringList{"--home", programFolder(), "--interval", "50"} + extra);
        return p;
    }
};

}  // namespace

// Without a display the program still measures and draws its text: the ticket comes out as a PDF
// on a roll's width, inside its margins.
TEST(MorvikProgram, PrintsAQueuedTicketWithoutADisplay) {
    ProgramSite s;
    platform::writeLines(s.path("Stampe/Stampa5.txt"), {"|C|HTavolo: 12", "|L|H 2 Carbonara", "|N 1 Acqua Minerale Naturale 50 cl", "Fine"});
    s.job(s.path("Stampe/Stampa5.txt"), 3);
    std::unique_ptr<QProcess> p(s.start({"--once"}));
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    const QString pdf = s.pdfFolder + "/Stampa5.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << p->readAll().toStdString();
    EXPECT_EQ(s.count(), 0);

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("2 Carbonara")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 Acqua Minerale Naturale 50 cl")) << text.toStdString();
    // 80 mm wide (226.8 points), as long as the ticket.
    const QString info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 226.8, 1);
    EXPECT_LT(size.captured(2).toDouble(), 200);
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    // Every word inside the 4 mm margins (11.3 points).
    const QString boxes = run("pdftotext", {"-bbox", pdf, "-"});
    QRegularExpressionMatchIterator words = QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re").globalMatch(boxes);
    int seen = 0;
    while (words.hasNext()) {
        const QRegularExpressionMatch w = words.next();
        EXPECT_GE(w.captured(1).toDouble(), 11);
        EXPECT_LE(w.captured(2).toDouble(), 226.8 - 11);
        ++seen;
    }
    EXPECT_GT(seen, 5);
}

// Killed while a job is on the printer, the program never prints that job again: the next copy
// finds it taken by a gone program and leaves it to the operator as a failed job; the other jobs
// are printed once. A job naming a pipe does not hold the queue.
TEST(MorvikProgram, KilledWhilePrintingItPrintsNoJobTwice) {
    ProgramSite s;
    const QString printer = s.path("drawer-fifo");
    ASSERT_EQ(::mkfifo(printer.toLocal8Bit().constData(), 0600), 0);
    s.setIni("MorvikST.ini", "Stampanti", "Porta5", "ESCPOS:" + printer);  // blocks until read: "printing"
    platform::writeLines(s.path("Stampe/Stampa1.txt"), {"|L 1 Margherita", "Fine"});
    platform::writeLines(s.path("Stampe/Stampa2.txt"), {"|L 1 Tagliatelle", "Fine"});
    const QString pipe = s.path("Stampe/Stampa3.txt");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    s.job(s.path("Stampe/Stampa1.txt"), 5);
    s.job(pipe, 3);
    s.job(s.path("Stampe/Stampa2.txt"), 3);

    std::unique_ptr<QProcess> first(s.start());
    ASSERT_TRUE(waitFor([&] { return s.count("COALESCE(InStampa, '') <> ''") == 1; })) << first->readAll().toStdString();
    first->kill();
    first->waitForFinished();

    std::unique_ptr<QProcess> second(s.start({"--once"}));
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0) << second->readAll().toStdString();
    // The ticket on the printer when the program stopped: a failed job, not printed again.
    EXPECT_EQ(DbTarvo.scalar("SELECT errore FROM CodaComandi WHERE NomeFile = ?", {s.path("Stampe/Stampa1.txt")}).toInt(), 16);
    // The pipe: not a file to print; the job after it printed.
    EXPECT_EQ(DbTarvo.scalar("SELECT errore FROM CodaComandi WHERE NomeFile = ?", {pipe}).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(s.pdfFolder + "/Stampa2.pdf"));
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.count("COALESCE(InStampa, '') <> ''"), 0);
}

// A lock left empty or cut short by a copy stopped while writing it is taken over and the queue
// is served; a live copy's lock is not, whatever its file says.
TEST(MorvikProgram, ALockLeftByAStoppedCopyIsTakenOver) {
    ProgramSite s;
    const QString lockPath = s.programFolder() + "/MorvikST.lock";
    // The file as a stopped copy leaves it: these bytes, written a few seconds ago.
    const auto leave = [&](const QByteArray& bytes) {
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(0));
        f.write(bytes);
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    };
    int n = 0;
    for (const QByteArray& left : {QByteArray(), QByteArray("3")}) {
        SCOPED_TRACE(left.toStdString());
        leave(left);
        const QString ticket = s.path(QString("Stampe/Stampa%1.txt").arg(++n));
        platform::writeLines(ticket, {"|L 1 Margherita", "Fine"});
        s.job(ticket, 3);
        std::unique_ptr<QProcess> p(s.start({"--once"}));
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        EXPECT_TRUE(QFileInfo::exists(s.pdfFolder + QString("/Stampa%1.pdf").arg(n)));
        EXPECT_EQ(s.count(), 0);
    }

    std::unique_ptr<QProcess> serving(s.start());
    ASSERT_TRUE(waitFor([&] { return QFileInfo(lockPath).size() > 0; })) << serving->readAll().toStdString();
    leave({});
    std::unique_ptr<QProcess> second(s.start({"--once"}));
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_TRUE(second->readAll().contains("another copy serves"));
    serving->terminate();
    ASSERT_TRUE(serving->waitForFinished(30000));
}

namespace {

QList<qint64> serversOf(const QString& home) { return programsServing("MorvikST", home); }

}  // namespace

// The station starts exactly one order-terminal program beside itself, also when a second copy
// of the station is tried, and the program ends with the station however the station ends.
TEST(MorvikProgram, TheStationStartsOneAndItEndsWithTheStation) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/demo";
    int code = -1;
    const QString made = run(ORDALIS_PROGRAM, {"--create-site", home, "--demo"}, &code);
    ASSERT_EQ(code, 0) << made.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("ORDALIS_HOME");
    const auto startStation = [&] {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(ORDALIS_PROGRAM, {"--home", home});
        return p;
    };
    for (const int ending : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(ending);
        std::unique_ptr<QProcess> station = startStation();
        ASSERT_TRUE(waitFor([&] { return serversOf(home).size() == 1; })) << station->readAll().toStdString();
        std::unique_ptr<QProcess> second = startStation();  // the same station folder: ends at once
        ASSERT_TRUE(second->waitForFinished(30000));
        QThread::msleep(300);
        EXPECT_EQ(serversOf(home).size(), 1);

        ::kill(static_cast<pid_t>(station->processId()), ending);
        ASSERT_TRUE(station->waitForFinished(30000));
        EXPECT_TRUE(waitFor([&] { return serversOf(home).isEmpty(); }, 10000)) << serversOf(home).size();
    }
}

namespace {

// A station on the site args[0] with the order-terminal program args[1]; once the file args[2]
// exists it leaves as the program's way out leaves ("CHIUDI" in the main window).
ORDALIS_TEST_CHILD(stationLeavingByItsWayOut) {
    const QString home = args.value(0);
    ScriviIni(home + "/StFisc.ini", "Postazione", "ComandoComunicazione", "\"" + args.value(1) + "\" --interval 50");
    setPrinterNames([] { return QStringList(); });
    QString error;
    if (!startStation(home, &error)) return 2;
    waitFor([&] { return QFileInfo::exists(args.value(2)); }, 60000);
    endProgram(0);
    return 1;
}

}  // namespace

// The station that leaves by its own way out ends its order-terminal program too.
TEST(MorvikProgram, EndsWhenTheStationLeavesByItsWayOut) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/demo";
    int code = -1;
    const QString made = run(ORDALIS_PROGRAM, {"--create-site", home, "--demo"}, &code);
    ASSERT_EQ(code, 0) << made.toStdString();
    const QString leave = tmp.path() + "/leave";
    std::unique_ptr<QProcess> station(startTestChild("stationLeavingByItsWayOut", {home, MORVIKST_PROGRAM, leave}));
    ASSERT_TRUE(waitFor([&] { return serversOf(home).size() == 1; }, 30000)) << station->readAllStandardError().toStdString();
    QFile(leave).open(QIODevice::WriteOnly);
    ASSERT_TRUE(station->waitForFinished(30000));
    EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station->exitCode(), 0) << station->readAllStandardError().toStdString();
    EXPECT_TRUE(waitFor([&] { return serversOf(home).isEmpty(); }, 10000)) << serversOf(home).size();
}

// A copy of the program on the station folder args[0], serving once: with args[1] "stop" it stops
// 2.5 s with its lock written but not yet in place (longer than any other copy waits for a lock).
// While it holds the lock it marks itself inside (args[0]/inside); exit code 2 when another copy
// was found inside.
ORDALIS_TEST_CHILD(morvikCopy) {
    const QString home = args.value(0);
    if (args.value(1) == "stop")
        programLockStageHook = [&](ProgramLockStage) {
            QFile(home + "/stopped").open(QIODevice::WriteOnly);
            QThread::msleep(2500);
        };
    bool together = false;
    queueProgramStageHook = [&](QueueProgramStage s) {
        if (s != QueueProgramStage::LockTaken) return;
        together = !QFile(home + "/inside").open(QIODevice::WriteOnly | QIODevice::NewOnly);
        QThread::msleep(1000);
        if (!together) QFile::remove(home + "/inside");
    };
    const int code = serveStationQueue(home, true, 50);
    return together ? 2 : code;
}

// A copy stopped before its lock is in place, while another copy starts and serves: the two never
// serve together, and the stopped copy leaves the serving copy's lock alone, so a third copy is
// still turned away.
TEST(MorvikProgram, ACopyStoppedBeforeItsLockNeverServesBesideAnother) {
    ProgramSite s;
    const QString home = s.programFolder();
    std::unique_ptr<QProcess> stopped(startTestChild("morvikCopy", {home, "stop"}));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(home + "/stopped"); }));
    std::unique_ptr<QProcess> serving(s.start());
    ASSERT_TRUE(waitFor([&] { return QFileInfo(home + "/MorvikST.lock").size() > 0; })) << serving->readAll().toStdString();
    ASSERT_TRUE(stopped->waitForFinished(30000));
    EXPECT_EQ(stopped->exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(home + "/MorvikST.lock"));
    EXPECT_FALSE(QFileInfo::exists(home + "/inside"));  // the stopped copy never served
    std::unique_ptr<QProcess> third(s.start({"--once"}));
    ASSERT_TRUE(third->waitForFinished(30000));
    EXPECT_TRUE(third->readAll().contains("another copy serves"));
    serving->terminate();
    ASSERT_TRUE(serving->waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(home + "/MorvikST.lock"));
}
