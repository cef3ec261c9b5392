#include "orderterminal/queueserver.h"

#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/textfile.h"
#include "restaurantsite.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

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
