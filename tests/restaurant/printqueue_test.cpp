#include "restaurant/kitchen/printqueue.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurantsite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct QueueRecorder : CommandQueue {
    QStringList events;
    bool failRows = false;
    void addRow(Target target, const QueueRow& row) override {
        if (failRows) throw AppError(3146, "disk full");
        events << QString("%1:%2:%3:%4:%5")
                      .arg(target == Target::Shared ? "S" : "L", row.codicetarvo240)
                      .arg(row.NumPorta)
                      .arg(row.NumPonte)
                      .arg(row.NomeFile.section('\\', -1));
    }
    void lock() override { events << "LOCK"; }
    void unlock() override { events << "UNLOCK"; }
};

struct QueueSite : RestaurantSite {
    QueueRecorder rec;
    QueueSite() {
        parolechiavetradotte();
        printRouterServices().queue = &rec;
    }
    ~QueueSite() { resetStationState(); }
    void centre(const QString& centroP, const QString& port, int ponte) {
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES (?, ?, ?, ?, 1)",
                     {centroP, centroP, port, ponte});
    }
};

TEST(PrintQueue, PortTable) {
    const std::pair<QString, std::optional<qint16>> cases[] = {
        {"COM:3", 3}, {"VIR:2", 12}, {"RAD:3", 23}, {"com:12", 12}, {"NESSUNA", std::nullopt},
        {"", std::nullopt}, {"VIR:", std::nullopt}, {"COM:x", std::nullopt}};
    for (const auto& [text, port] : cases) EXPECT_EQ(queuePort(text), port) << text.toStdString();
}

// The pre-bill centre's port, its bridge value for a radio port, and port 1 without a usable one.
TEST(PrintQueue, DocumentsGoToTheirCentresPort) {
    struct Case {
        QString port;
        int ponte;
        QString row;
    } cases[] = {{"COM:3", 1, "S:Ric_FatB:3:0"}, {"VIR:2", 1, "S:Ric_FatB:12:0"}, {"RAD:3", 1, "S:Ric_FatB:23:1"},
                 {"COM:12", 0, "S:Ric_FatB:12:0"}, {"", 0, "S:Ric_FatB:1:0"}, {"VIR:", 0, "S:Ric_FatB:1:0"},
                 {"LPT:2", 0, "S:Ric_FatB:2:0"}, {"LPT:x", 0, "S:Ric_FatB:1:0"}, {"COM:", 0, "S:Ric_FatB:1:0"}};
    for (const Case& c : cases) {
        QueueSite s;
        s.centre("Preconto", c.port, c.ponte);
        EXPECT_TRUE(RegistraInCodaComandi("preconto", "C:\\Stampe\\P.txt", "Ric_FatB", 0));
        EXPECT_EQ(s.rec.events, QStringList({"LOCK", c.row + ":P.txt", "UNLOCK"})) << c.port.toStdString();
    }
    QueueSite none;  // no centre at all: "NESSUNA"; an alternative port wins
    RegistraInCodaComandi("Ricevuta", "R.txt", "Ric_FatA", 0);
    RegistraInCodaComandi("Ricevuta", "R.txt", "Ric_FatA", 4);
    EXPECT_EQ(none.rec.events, QStringList({"LOCK", "S:Ric_FatA:1:0:R.txt", "UNLOCK", "LOCK", "S:Ric_FatA:4:0:R.txt", "UNLOCK"}));
}

// A failed insert still gives the shared flag back; the real queue and flag are used here.
TEST(PrintQueue, FlagRestoredAfterFailureAndRoomStationWritesItsCopy) {
    QueueSite s;
    resetPrintRouterServices();
    dbZorid.exec("DROP TABLE AreeProduzione");  // the port look-up fails: logged, port 1
    DbTarvo.exec("ALTER TABLE CodaComandi RENAME TO Altro");
    EXPECT_FALSE(RegistraInCodaComandi("Preconto", "P.txt", "Ric_FatB", 0));
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    DbTarvo.exec("ALTER TABLE Altro RENAME TO CodaComandi");
    EXPECT_TRUE(RegistraInCodaComandi("Preconto", "P.txt", "Ric_FatB", 0));
    EXPECT_EQ(DbTarvo.scalar("SELECT NumPorta FROM CodaComandi").toInt(), 1);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi WHERE NumTavolo IS NULL").toInt(), 1);  // a document has no table

    station().isMaster = false;
    DbTarvoLocale.open(DbTarvo.path());
    QueueRecorder rec;
    printRouterServices().queue = &rec;
    RegistraInCodaComandi("Preconto", "P.txt", "Ric_FatB", 0);
    EXPECT_EQ(rec.events, QStringList({"L:Ric_FatB:1:0:P.txt"}));  // no flag on a room station
}

QStringList preBill(int rows, const QString& name) {
    QStringList l{"|C Conto " + name, "______"};
    for (int i = 1; i <= rows; ++i) l << QString("|L riga %1    1,50").arg(i) << "";
    l << "______" << "|L Totale  76,50" << "Fine";
    return l;
}

TEST(PrintQueue, LongPreBillGoesOnTwoSheetsTheSecondAfterTheMessage) {
    QueueSite s;
    s.centre("Preconto", "COM:2", 0);
    const QString a = s.path("Stampe\\A.txt"), b = s.path("Stampe\\B.txt");
    platform::writeLines(a, preBill(51, "A"));
    platform::writeLines(b, preBill(52, "B"));
    for (const QString& f : {a, b}) {
        s.rec.events.clear();
        ModalScript script;
        // While the operator is asked for the new sheet only the first one is in the queue.
        script.expect("FrmNewMsgBox").then([&](Form&) {
            EXPECT_EQ(s.rec.events.filter("Parte"), QStringList({"S:Ric_FatB:2:0:PrimaParte.txt"}));
        }).click("CmdRiprova");
        const qint64 before = s.clock().waitedMs();
        EXPECT_TRUE(AvvisoStampaMorvik("PRECONTO", f, "Ric_FatB", 0));
        EXPECT_EQ(s.clock().waitedMs() - before, 5000);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Inserire secondo foglio per preconto");
        EXPECT_EQ(s.rec.events.filter("Parte").size(), 2);
        EXPECT_TRUE(s.rec.events.filter("Parte").last() == "S:Ric_FatB:2:0:SecondaParte.txt");
    }
    // The sheets of the last document: both named by the folder, not by the document.
    const QStringList first = platform::readLines(s.path("Stampe\\PrimaParte.txt"));
    const QStringList second = platform::readLines(s.path("Stampe\\SecondaParte.txt"));
    EXPECT_TRUE(first.contains("|C Conto B"));
    EXPECT_EQ(first.filter("riga").size(), 50);
    EXPECT_EQ(first.mid(first.size() - 2), QStringList({"Segue", "Fine"}));
    EXPECT_EQ(second.first(), "|L riga 51    1,50");  // a comma reaches the sheet whole
    EXPECT_EQ(second.filter("riga").size(), 2);
    EXPECT_EQ(second.last(), "Fine");
    EXPECT_FALSE(platform::fileExists(s.path("Stampe\\A_PrimaParte.txt")));
}

// On the real queue: a second sheet that cannot be queued is a failure, told to the caller.
TEST(PrintQueue, ASecondSheetNotQueuedIsAFailure) {
    QueueSite s;
    resetPrintRouterServices();
    const QString f = s.path("Stampe\\D.txt");
    platform::writeLines(f, preBill(51, "D"));
    DbTarvo.exec("CREATE TRIGGER full BEFORE INSERT ON CodaComandi WHEN NEW.NomeFile LIKE '%SecondaParte%' "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_FALSE(AvvisoStampaMorvik("PRECONTO", f, "Ric_FatB", 0));
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), 1);
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
}

TEST(PrintQueue, ShortOrUnmarkedDocumentIsOneJobAndMaximumIsWrittenBack) {
    QueueSite s;
    const QString f = s.path("Stampe\\C.txt");
    QStringList lines = preBill(60, "C");
    lines.removeAll("______");
    platform::writeLines(f, lines);
    EXPECT_TRUE(AvvisoStampaMorvik("PRECONTO", f, "Ric_FatB", 0));
    EXPECT_EQ(s.rec.events, QStringList({"LOCK", "S:Ric_FatB:1:0:C.txt", "UNLOCK"}));
    // The first sheet is written all the same, the whole document on it.
    EXPECT_EQ(platform::readLines(s.path("Stampe\\PrimaParte.txt")), lines);
    EXPECT_TRUE(s.readFile("StFisc.ini").contains("MaxRighePRECONTO=50"));
    EXPECT_FALSE(AvvisoStampaMorvik("PRECONTO", s.path("Stampe\\missing.txt"), "Ric_FatB", 0));
}

}  // namespace
