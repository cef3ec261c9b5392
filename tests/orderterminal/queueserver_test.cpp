#include "orderterminal/queueserver.h"

#include "childprocess.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "mainwindow/terminalerrors.h"
#include "platform/textfile.h"
#include "restaurantsite.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace {

struct ServerSite : RestaurantSite {
    QString pdfFolder = path("Pdf");
    ServerSite() { QDir().mkpath(pdfFolder); }
    ~ServerSite() { resetStationState(); }
    QueueServer::Config config() {
        QueueServer::Config c;
        c.database = DbTarvo.path();
        c.printers[3] = "PDF:" + pdfFolder;
        c.printers[4] = "PDF:" + path("Spenta");  // printer off: nothing there to print on
        return c;
    }
    void job(const QString& file, int port) {
        DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, NumPonte) VALUES ('PRINTER', ?, ?, 0)",
                     {file, port});
    }
    QVariant value(const QString& sql) { return DbTarvo.scalar(sql); }
};

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(OrderTerminal, PrintedJobLeavesThePdfAndItsRow) {
    ServerSite s;
    const QString ticket = s.path("Stampa5.txt");
    platform::writeLines(ticket, {"|C|HTavolo: 12", "|L|H 2 Carbonara", "|N  ", "Fine"});
    s.job(ticket, 3);
    QueueServer server(s.config());
    EXPECT_EQ(server.serveOnce(), 1);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
    const QString text = pdfText(s.pdfFolder + "/Stampa5.pdf");
    EXPECT_TRUE(text.contains("2 Carbonara")) << text.toStdString();
    EXPECT_FALSE(text.contains("Fine"));
    EXPECT_EQ(s.value("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
}

// Failures keep the row with errore one higher and the program's error code.
TEST(OrderTerminal, FailedJobsStayWithTheirCount) {
    struct Case {
        bool fileThere;
        int port;
        int code;
    } cases[] = {{true, 4, QueueServer::PrinterOff}, {false, 3, QueueServer::FileError}, {true, 0, QueueServer::PortError}};
    for (const Case& c : cases) {
        ServerSite s;
        const QString ticket = s.path("Stampa6.txt");
        if (c.fileThere) platform::writeLines(ticket, {"|L x", "Fine"});
        s.job(ticket, c.port);
        QueueServer server(s.config());
        EXPECT_EQ(server.serveOnce(), 0);
        EXPECT_EQ(server.serveOnce(), 0);
        EXPECT_EQ(s.value("SELECT errore FROM CodaComandi").toInt(), 2) << c.code;
        EXPECT_EQ(s.value("SELECT Errore FROM DatiMorvik240").toInt(), c.code);
    }
}

// A fresh hold is honoured; the same hold past the stale time is taken over.
TEST(OrderTerminal, HeldFlagMeansNoWriteUntilStale) {
    ServerSite s;
    const QString ticket = s.path("Stampa7.txt");
    platform::writeLines(ticket, {"|L x", "Fine"});
    s.job(ticket, 3);
    DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = 'CASSA2:1:1'");
    QueueServer::Config c = s.config();
    c.staleMs = 5000;
    QueueServer server(c);
    EXPECT_EQ(server.serveOnce(), -1);
    s.clock().advance(1000);
    EXPECT_EQ(server.serveOnce(), -1);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 1);
    EXPECT_FALSE(QFile::exists(s.pdfFolder + "/Stampa7.pdf"));
    s.clock().advance(5000);
    EXPECT_EQ(server.serveOnce(), 1);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
}

}  // namespace

namespace {

// A printed job whose row cannot be deleted is not printed again; the row goes once it can.
TEST(OrderTerminal, AJobWhoseRowCannotBeDeletedIsNotPrintedAgain) {
    ServerSite s;
    const QString ticket = s.path("Stampa8.txt");
    platform::writeLines(ticket, {"|L 1 Bruschette", "Fine"});
    s.job(ticket, 3);
    DbTarvo.exec("CREATE TRIGGER keep BEFORE DELETE ON CodaComandi BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    QueueServer server(s.config());
    EXPECT_EQ(server.serveOnce(), 1);
    const QString pdf = s.pdfFolder + "/Stampa8.pdf";
    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_EQ(server.serveOnce(), 0);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 1);
    DbTarvo.exec("DROP TRIGGER keep");
    EXPECT_EQ(server.serveOnce(), 0);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A server on the queue of a database that is killed (kill -9) at a stage of its first job.
ORDALIS_TEST_CHILD(queueServerKilledAtAJob) {
    QueueServer::Config c;
    c.database = args.value(0);
    c.printers[3] = "PDF:" + args.value(1);
    const int stage = args.value(2).toInt();
    queueJobStageHook = [stage](QueueJobStage s) {
        if (static_cast<int>(s) == stage) std::raise(SIGKILL);
    };
    QueueServer server(c);
    server.serveOnce();
    return 0;
}

// A server killed with a job on the printer: the next server settles a job the killed one had
// noted printed as printed (it is not left to be printed again), and leaves to the operator,
// unprinted, one whose printing it cannot know; the jobs after it are printed once.
TEST(OrderTerminal, AJobKnownPrintedByAKilledServerIsNotLeftToPrintAgain) {
    struct Case {
        QueueJobStage stage;
        bool onPaper, leftToTheOperator;
    } cases[] = {{QueueJobStage::Taken, false, true}, {QueueJobStage::Printed, true, true}, {QueueJobStage::Noted, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        ServerSite s;
        for (const char* name : {"Stampa1", "Stampa2"}) {
            platform::writeLines(s.path(QString(name) + ".txt"), {"|L 1 Margherita", "Fine"});
            s.job(s.path(QString(name) + ".txt"), 3);
        }
        std::unique_ptr<QProcess> killed(
            startTestChild("queueServerKilledAtAJob", {DbTarvo.path(), s.pdfFolder, QString::number(static_cast<int>(c.stage))}));
        ASSERT_TRUE(killed->waitForFinished(60000));
        ASSERT_EQ(killed->exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(QFileInfo::exists(s.pdfFolder + "/Stampa1.pdf"), c.onPaper);
        ASSERT_TRUE(QFile::remove(s.pdfFolder + "/Stampa1.pdf") || !c.onPaper);

        QueueServer next(s.config());
        EXPECT_EQ(next.serveOnce(), 1) << "the job after it";
        EXPECT_TRUE(QFileInfo::exists(s.pdfFolder + "/Stampa2.pdf"));
        EXPECT_FALSE(QFileInfo::exists(s.pdfFolder + "/Stampa1.pdf")) << "never printed again";
        EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi WHERE errore > 15").toInt(), c.leftToTheOperator ? 1 : 0);
        EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), c.leftToTheOperator ? 1 : 0);
        // Nothing noted is left behind once settled.
        EXPECT_TRUE(QDir(QFileInfo(DbTarvo.path()).absolutePath()).entryList({"*.stampati"}).isEmpty());
    }
}

// The drawer: a "CASSETTO" job or the hand-over file Cassetto.Ok sends the drawer pulse to the
// printer of the port; a file printer has no drawer, and the job is done all the same.
TEST(OrderTerminal, DrawerRequestsPulseTheDrawerOfTheirPort) {
    const QByteArray pulse("\x1bp\x00\x19\xfa", 5);
    struct Case {
        bool handOverFile;
        int port;
        QByteArray written;
    } cases[] = {{false, 5, pulse}, {true, 5, pulse}, {false, 3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handOverFile);
        ServerSite s;
        QueueServer::Config config = s.config();
        config.printers[5] = "ESCPOS:" + s.path("cassa.bin");
        config.programFolder = s.programFolder();
        if (c.handOverFile) s.writeFile("Cassetto.Ok", QByteArray::number(c.port) + "\r\n");
        else DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NumTavolo, NomeFile, NumPorta) VALUES ('PRINTER', 1, 'CASSETTO', ?)", {c.port});
        QueueServer server(config);
        server.serveOnce();
        EXPECT_EQ(s.readFile("cassa.bin"), c.written);
        EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
        EXPECT_FALSE(QFile::exists(s.path("Cassetto.Ok")));
        EXPECT_EQ(s.value("SELECT Errore FROM DatiMorvik240").toInt(), 0);
    }
}

}  // namespace

namespace {

// The terminals in use are listed for the station; their commands reach their folders, and their
// requests set the bill and document flags of the open tables.
TEST(OrderTerminal, TerminalsGetTheirCommandsAndSendTheirRequests) {
    ServerSite s;
    QueueServer::Config config = s.config();
    config.terminals = {{"60001", "Sala 1"}};
    config.terminalFolder = s.path("Morvik/Terminali");
    const char* command =
        "INSERT INTO CodaComandiTR (codicetarvo240, NumTavolo, CodCliente, NomeFile, ConfermaConto, Azzera) VALUES (?, ?, '00000', ?, ?, 0)";
    DbTarvo.exec(command, {60001, "12", "=TaOcc;PC", 0});
    DbTarvo.exec(command, {60001, "12", " ", 1});
    DbTarvo.exec(command, {60002, "3", " ", 1});  // no such terminal in use
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, Sala, NumeroOrdine, Conto, Inviato, Fatt_Ric) VALUES ('12', 'Sala 1', 5, 0, 0, 0)");
    s.writeFile("Morvik/Terminali/60001/Richieste.txt", "CONTO;Sala 1;12\r\nDOCUMENTO;Sala 1;12;7\r\nCONTO;Sala 2;4\r\n");

    QueueServer server(config);
    server.serveOnce();
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM Tarvo240Attive WHERE codicetarvo240 = 60001 AND Attiva <> 0").toInt(), 1);
    EXPECT_EQ(s.readFile("Morvik/Terminali/60001/Comandi.txt"), "12;00000;0;0;=TaOcc;PC\r\n12;00000;1;0;\r\n");
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandiTR").toInt(), 0);
    EXPECT_TRUE(s.errorLog().contains("60002")) << s.errorLog().toStdString();
    EXPECT_EQ(s.value("SELECT Conto || '/' || Inviato || '/' || Fatt_Ric FROM TavoliAttivi WHERE Sala = 'Sala 1'").toString(), "1/0/7");
    EXPECT_EQ(s.value("SELECT Conto || '/' || codicetarvo240 FROM TavoliAttivi WHERE Sala = 'Sala 2' AND NumeroTavolo = '4'").toString(),
              "1/60001");
    EXPECT_FALSE(QFile::exists(s.path("Morvik/Terminali/60001/Richieste.txt")));
    // Taken once: the next pass adds nothing.
    server.serveOnce();
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM Tarvo240Attive").toInt(), 1);
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM TavoliAttivi").toInt(), 2);
}

// A terminal code is text: "0101", listed by this program, keeps its zero in the reset command the
// station queues for it, and the program finds the terminal again by it.
TEST(OrderTerminal, ATerminalCodeKeepsItsLeadingZero) {
    ServerSite s;
    QueueServer::Config config = s.config();
    config.terminals = {{"0101", "Sala 1"}};
    config.terminalFolder = s.path("Morvik/Terminali");
    QueueServer server(config);
    server.serveOnce();
    server.serveOnce();  // found again, not listed twice
    EXPECT_EQ(s.value("SELECT COUNT(*) || ' ' || MIN(codicetarvo240) FROM Tarvo240Attive").toString(), "1 0101");
    stationSettings().Sincronizzazioni = {};
    AggiornaTabellePalmare();
    EXPECT_EQ(s.value("SELECT codicetarvo240 FROM CodaComandiTR").toString(), "0101");
    server.serveOnce();
    EXPECT_EQ(s.readFile("Morvik/Terminali/0101/Comandi.txt"), "0;;0;0;=Reset:000000\r\n");
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM CodaComandiTR").toInt(), 0);
    EXPECT_FALSE(s.errorLog().contains("Terminale non attivo")) << s.errorLog().toStdString();
}

}  // namespace
