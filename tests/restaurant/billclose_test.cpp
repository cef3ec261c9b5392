#include "restaurantsite.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/bill/tableclose.h"
#include "modalscript.h"
#include "tablebill.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// An open order 40 on table 5 with two dishes whose stock items hold 10 each.
struct CloseSite : RestaurantSite {
    CloseSite() {
        resetRestaurantSettings();
        restaurantSettings().selezioneMultiTavolo = "Vero";
        QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
        station().PathBackup = "c:\\Vexano\\BckP";
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                     "('000001', 'Carbonara', 'Carbonara', 9, 'Primi'), ('000002', 'Vino', 'Vino dell''oste', 6, 'Bevande')");
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (40, '5', 'Sala1', 2)");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, IdentificativoPiatto) VALUES (40, '000001', 'a'), (40, '000002', 'b')");
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES ('000001', 10), ('000002', 10)");
    }
    static ListItem& line(ListModel& l, const QString& text, const QString& qty, const QString& amount, const QString& code,
                          const QString& genere = "Primi") {
        return tableBillLine(l, text, qty, amount, code, genere);
    }
    BillCloseData bill() {
        BillCloseData d = tableBill("24");
        d.waiter = "M1";
        d.discount = "3";
        d.discountFigure = platform::Currency(3);
        line(d.lines, "Carbonara", "2", "18", "000001");
        line(d.lines, "Vino dell'oste", "1", "6", "000002", "Bevande");
        line(d.lines, "Servizio 10 %", "1", "2,4", "");
        return d;
    }
    static double stock(const QString& code) {
        return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE CodMateriale = ?", {code}).toDouble();
    }
    static int openRows() { return dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(); }
    QString yearly(int year) const { return platform::databaseFilePath(yearlyHistoryFile(year)); }
    QStringList history(int year) const {
        platform::Database db("history");
        db.open(yearlyHistoryFile(year));
        QStringList out;
        for (QSqlQuery q = db.query("SELECT numordine, descrizionepiatto, CostoValore, Quantita, Genere, CodicePiatto, Ora "
                                    "FROM StoricoComande ORDER BY rowid");
             q.next();) {
            QStringList cells;
            for (int i = 0; i < 7; ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
};

}  // namespace

TEST(BillClose, CloseTimeKeepsClearOfMidnight) {
    const struct {
        QTime at;
        const char* text;
    } cases[] = {{QTime(0, 0, 30), "00.01.00"}, {QTime(0, 0, 0), "00.01.00"}, {QTime(0, 1, 30), "00.01.30"}, {QTime(23, 59, 59), "23.59.59"}};
    for (const auto& c : cases) EXPECT_EQ(closeTimeText(c.at), c.text) << c.at.toString().toStdString();
}

TEST(BillClose, OneActTakingsHistoryStockAndDeletion) {
    CloseSite site;
    const QDateTime at(QDate(2026, 12, 17), QTime(0, 0, 30));
    ASSERT_FALSE(QFile::exists(site.yearly(2026)));
    EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::Closed);
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini"),
              QByteArray("- 17/12/2026;Euro 24; Coperti 2; Sala Sala1; Tavolo 5; Cameriere:M1; Ore:00.01.00; Comanda:40; CartaC:0; "
                         "TipoCartaC:; Tot.Sconto:3\r\n"));
    // The year's first close created the yearly file.
    EXPECT_EQ(site.history(2026), QStringList({"40|Carbonara|18|2|Primi|000001|20:15:00", "40|Vino dell'oste|6|1|Bevande|000002|20:15:00",
                                               "40|Servizio 10 %|2.4|1| | |20:15:00"}));
    // Each dish unloaded once.
    EXPECT_EQ(CloseSite::stock("000001"), 8);
    EXPECT_EQ(CloseSite::stock("000002"), 9);
    EXPECT_EQ(CloseSite::openRows(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(), 0);

    // A later close of the year appends; a close on 1 January writes into a new file.
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (41, '000001')");
    BillCloseData next = site.bill();
    next.order = "41";
    EXPECT_EQ(closeOrder(withBillFigures(next, platform::Currency(24)), QDateTime(QDate(2026, 12, 31), QTime(22, 0))), BillCloseOutcome::Closed);
    EXPECT_EQ(site.history(2026).size(), 6);
    EXPECT_EQ(closeOrder(withBillFigures(next, platform::Currency(24)), QDateTime(QDate(2027, 1, 1), QTime(0, 30))), BillCloseOutcome::Closed);
    EXPECT_EQ(site.history(2027).size(), 3);
}

// A light station keeps the stock file closed between operations: its close opens it, unloads the
// dishes once and closes it again (the dishes stayed in stock, logged).
TEST(BillClose, ALightStationsCloseUnloadsTheStock) {
    CloseSite site;
    station().isLight = true;
    DbBar.close();
    EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), QDateTime(QDate(2026, 12, 17), QTime(21, 0))), BillCloseOutcome::Closed);
    EXPECT_FALSE(DbBar.isOpen());
    EXPECT_FALSE(site.errorLog().contains("stock file is not open")) << site.errorLog().toStdString();
    ASSERT_TRUE(ApriMagazzinoTablet());
    EXPECT_EQ(CloseSite::stock("000001"), 8);
    EXPECT_EQ(CloseSite::stock("000002"), 9);
    station().isLight = false;
}

TEST(BillClose, NothingIsKeptWhenAPartFails) {
    CloseSite site;
    const QDateTime at(QDate(2026, 12, 17), QTime(21, 0));
    const QByteArray saldi = "- earlier line\r\n";
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini", saldi);
    {
        // The history cannot be written: no takings line, no stock, the order stays open.
        ASSERT_TRUE(CreaStoricoNF(2026));
        platform::Database db("broken");
        db.open(yearlyHistoryFile(2026));
        db.exec("DROP TABLE StoricoComande");
    }
    EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::NotStored);
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini"), saldi);
    EXPECT_EQ(CloseSite::stock("000001"), 10);
    EXPECT_EQ(CloseSite::openRows(), 2);
    QFile::remove(site.yearly(2026));

    // The unit fails after the close's last write: no takings line for a close that is not kept.
    dbZorid.exec("CREATE TRIGGER refuse AFTER INSERT ON PendingTakingsLines BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::NotStored);
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini"), saldi);
    EXPECT_EQ(CloseSite::stock("000001"), 10);
    EXPECT_EQ(CloseSite::openRows(), 2);
    dbZorid.exec("DROP TRIGGER refuse");
}

// Neither takings file can be written: nothing is closed (the order stays open, no stock leaves,
// no history, no line). A medium lost while the close writes leaves the close kept and its line
// waiting; the next flush writes it once.
TEST(BillClose, ATakingsLineThatCannotBeWrittenStopsOrWaits) {
    CloseSite site;
    const QDateTime at(QDate(2026, 12, 17), QTime(21, 0));
    station().PathBackup = "e:\\Vexano\\BckP";
    QDir(platform::localPath("c:\\Vexano\\BckP")).removeRecursively();
    {
        ModalScript script;  // no notice: the bill tells the operator
        EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::NotStored);
    }
    EXPECT_EQ(CloseSite::openRows(), 2);
    EXPECT_EQ(CloseSite::stock("000001"), 10);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 0);
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("ChiudiComanda_Click"));

    station().PathBackup = "c:\\Vexano\\BckP";
    QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
    tableCloseStageHook = [](TableCloseStage st) {
        if (st == TableCloseStage::Committed) QDir(platform::localPath("c:\\Vexano\\BckP")).removeRecursively();
    };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the operator is told that the line waits
    EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::Closed);
    tableCloseStageHook = {};
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].contains("riga degli incassi"));
    EXPECT_EQ(CloseSite::openRows(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 1);
    EXPECT_FALSE(flushTakingsLines());

    QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
    EXPECT_TRUE(flushTakingsLines());
    EXPECT_TRUE(flushTakingsLines());
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 0);
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").count("Comanda:40;"), 1);
}

// Saldi.ini is each station's own: a flush writes only the station's waiting lines into its own
// backup folder; a line kept by an earlier build, without a station, is the master's.
TEST(BillClose, EachStationFlushesOnlyItsOwnWaitingLines) {
    CloseSite site;
    const auto keep = [](const QString& stationName, const QString& order) {
        station().name = stationName;
        TakingsEntry e;
        e.date = "17/12/2026";
        e.order = order;
        e.line = formatTakingsLine({e.date, "10", "2", "Sala1", "5", "M1", "21:00:00", order, "0", "", "0"});
        e.emergency = "emergency " + order;
        platform::UnitOfWork uow(dbZorid);
        keepTakingsEntry(uow, e);
        uow.commit();
    };
    keep("Cassa", "41");
    keep("Sala2", "42");
    dbZorid.exec("INSERT INTO PendingTakingsLines (Data, NumOrdine, Riga, RigaEmergenza) VALUES "
                 "('17/12/2026', '43', '- 17/12/2026;Euro 5; Coperti 1; Sala Sala1; Tavolo 6; Cameriere:M1; Ore:21:00:00; "
                 "Comanda:43; CartaC:0; TipoCartaC:; Tot.Sconto:0', 'emergency 43')");

    station().name = "Sala2";
    station().isMaster = false;
    station().PathBackup = "d:\\Vexano\\BckP";
    QDir().mkpath(platform::localPath("d:\\Vexano\\BckP"));
    EXPECT_TRUE(flushTakingsLines());
    const QString room = site.readFile("Drives/D/Vexano/BckP/Saldi.ini");
    EXPECT_TRUE(room.contains("Comanda:42;"));
    EXPECT_FALSE(room.contains("Comanda:41;"));
    EXPECT_FALSE(room.contains("Comanda:43;"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 2);

    station().name = "Cassa";
    station().isMaster = true;
    station().PathBackup = "c:\\Vexano\\BckP";
    EXPECT_TRUE(flushTakingsLines());
    const QString master = site.readFile("Drives/C/Vexano/BckP/Saldi.ini");
    EXPECT_EQ(master.count("Comanda:41;"), 1);
    EXPECT_EQ(master.count("Comanda:43;"), 1);
    EXPECT_FALSE(master.contains("Comanda:42;"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 0);
    EXPECT_FALSE(platform::fileExists(emergencyFilePath()));
}

TEST(BillClose, SummaryHistoryTakesTheDishLinesAndTheDiscount) {
    CloseSite site;
    BillCloseData d = site.bill();
    d.aggregated = true;
    d.detail = d.lines;
    d.lines.clear();
    CloseSite::line(d.lines, "Primi", "2,00", "18,00", "");  // the summary row names no dish
    d.discount = "5,50";
    d.discountFigure = platform::Currency::fromText("5.50");
    const std::vector<HistoryRow> rows = historyRows(billHistoryLines(d.lines, d.detail, true, d.discountFigure));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].costo, platform::Currency(18));                // what the line of 2 charged
    EXPECT_EQ(rows[2].costo, platform::Currency::fromText("2.4"));  // the service line at its amount
    EXPECT_EQ(rows[3].descrizione, "Sconto");
    EXPECT_EQ(rows[3].genere, "");  // the discount row names no genre, code 0
    EXPECT_EQ(rows[3].codice, "0");
    EXPECT_EQ(rows[3].costo, platform::Currency::fromText("5.5"));
    EXPECT_EQ(rows[3].quantita, 1);
    EXPECT_EQ(historyRows(billHistoryLines(d.detail, d.lines, false, d.discountFigure)).size(), 3u);  // no discount row in the full view
    // The stock follows the dish lines, not the summary rows.
    EXPECT_EQ(closeOrder(withBillFigures(d, platform::Currency(24)), QDateTime(QDate(2026, 12, 17), QTime(21, 0))), BillCloseOutcome::Closed);
    EXPECT_EQ(CloseSite::stock("000001"), 8);
    EXPECT_EQ(CloseSite::stock("000002"), 9);
    // The takings read the file's lines at what they charged, the discount deducted: the bill's 26,40 less 5,50.
    QStringList listed;
    platform::Currency sum;
    for (const QStringList& r : orderHistoryRows(1, QDate(2026, 12, 17), QDate(2026, 12, 17), false, false)) {
        listed << r.value(5);
        sum += amountFromText(r.value(5));
    }
    EXPECT_EQ(listed, QStringList({"18,00", "6,00", "2,40", "-5,50"}));
    EXPECT_EQ(sum, platform::Currency::fromText("20.9"));
}

// A receipt that a stopped station may have printed is settled before the order is closed any
// other way: printed, it is to be recorded by the fiscal close; not printed, the mark goes.
TEST(BillClose, APendingReceiptIsSettledBeforeAnyOtherClose) {
    CloseSite site;
    EXPECT_TRUE(pendingReceiptSettled(40));  // no mark: nothing asked
    ASSERT_TRUE(markReceiptPending(40));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // it came out
        script.expect("FrmNewMsgBox").click("CmdOk");  // close the table with its receipt
        EXPECT_FALSE(pendingReceiptSettled(40));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].contains("uscito dalla stampante"));
    }
    EXPECT_TRUE(receiptPending(40));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // it did not
        EXPECT_TRUE(pendingReceiptSettled(40));
    }
    EXPECT_FALSE(receiptPending(40));
}

// The yearly history file cannot be made (the backup unit full or gone): the close is kept with
// its history rows, the operator is told, and the rows reach the year's file once, at the next
// close or start that can write it.
TEST(BillClose, HistoryThatCannotBeWrittenWaitsAndIsWrittenLater) {
    CloseSite site;
    const QDateTime at(QDate(2026, 12, 17), QTime(21, 0));
    station().PathBackup = "e:\\Vexano\\BckP";  // the unit is gone: neither the history nor the takings line
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_EQ(closeOrder(withBillFigures(site.bill(), platform::Currency(24)), at), BillCloseOutcome::Closed);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].contains("storico della comanda")) << script.shown().value(0).texts["LblTitolo"].toStdString();
    }
    EXPECT_EQ(CloseSite::openRows(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingHistoryRows WHERE Anno = 2026").toInt(), 3);
    EXPECT_FALSE(flushHistoryRows());

    // The unit back: the next close writes its own history and the kept one, each once.
    station().PathBackup = "c:\\Vexano\\BckP";
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (41, '000001')");
    BillCloseData next = site.bill();
    next.order = "41";
    EXPECT_EQ(closeOrder(withBillFigures(next, platform::Currency(24)), at), BillCloseOutcome::Closed);  // no message: the strict modal driver fails on one
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingHistoryRows").toInt(), 0);
    const QStringList rows = site.history(2026);
    EXPECT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.filter(QRegularExpression("^40\\|")).size(), 3);
    EXPECT_TRUE(rows.contains("40|Carbonara|18|2|Primi|000001|20:15:00")) << rows.join('\n').toStdString();
    EXPECT_TRUE(flushHistoryRows());
    EXPECT_EQ(site.history(2026).size(), 6);
}
