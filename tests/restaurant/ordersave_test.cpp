/*
 * Runs SalvataggioComanda0 on a recording order window and reads back what it stored: dish lines,
 * table header, notice and booking in dbZorid, and the active-table row in DbTarvo. Each test
 * builds Orders first, because it opens the site and seeds the dishes, the variant and the earlier
 * lines that the expected codes come from. Some tests break the save on purpose, with a stage hook
 * that throws or kills the process, to check that both databases are written together or not at
 * all. The last test looks saved orders up again through VerificaComanda.
 */
#include "childprocess.h"
#include "ordersheet.h"
#include "restaurantsite.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "restaurant/orders/ordersave.h"
#include "restaurant/tableplan/tablejoin.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct Orders : RestaurantSite {
    Orders() {
        resetRestaurantSettings();  // the switches are station state that other tests change
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('000010', 'Carbonara'), ('000011', 'Pizza d''oro')");
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
        // These three rows already hold dish 000010, so the first test expects its two new lines
        // of that dish to get Uguale 4 and 5, while its line with dish code 0 gets 1.
        for (int order : {1, 2, 3}) dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (?, '000010')", {order});
    }
    // The hook is set outside the fixture and would outlive it: one left in place would fire in
    // the next save, even in another test.
    ~Orders() { setOrderSaveStageHook({}); }
};

// Gives one string per row, cells joined by '|'. NULL becomes the word "NULL", so it can be told
// from an empty text. Rows come in the query's order, so a check on several rows needs an ORDER
// BY.
QStringList rowsOf(platform::Database& db, const char* sql) {
    QStringList out;
    for (QSqlQuery q = db.query(sql); q.next();) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}
QStringList column(const char* sql) { return rowsOf(dbZorid, sql); }
QStringList tarvo(const char* sql) { return rowsOf(DbTarvo, sql); }

// Only the dish lines are filtered by order 40, because the fixture seeds lines for orders 1 to 3;
// the other four tables are counted whole. A saved order with one dish adds 5, one row in each
// table.
int openRows() {
    int n = dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt();
    for (const char* t : {"TabellaTavoloCamerieri", "avvisocomanda", "TabellaPrenotazioni"})
        n += dbZorid.scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt();
    return n + DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt();
}

}  // namespace

TEST(OrderSave, WritesHeaderBookingNoticeTerminalRowAndLines) {
    Orders site;
    OrderSheet w;
    w.add({{1, "2"}, {2, "Carbonara"}, {4, "8,50"}, {5, "+Formaggio"}, {18, "000010"}});
    // Unusable figures fall back: quantity "abc" is stored as 1 and price "x" as 0. With no code
    // in cell 18, the dish is found by its name in another letter case. The "*" variant stores
    // PRIORITA as the waiting time in place of "10 min", and the "Manual" tag sets PriceManual.
    w.add({{1, "abc"}, {2, "carbonara"}, {4, "x"}, {5, "*"}, {14, "NO STAMPA"}, {15, "10 min"}}, "Manual");
    w.add({{1, "1"}, {2, "Sconosciuto"}, {4, "3"}, {6, "3 Formaggio"}, {11, "1"}, {12, "350"}, {15, "dopo"}});
    ASSERT_TRUE(SalvataggioComanda0(40, w));
    EXPECT_EQ(w.text("txtComanda"), "40");
    EXPECT_EQ(w.rows.item(2).SubItems(1), "1");  // corrected in the list too
    EXPECT_EQ(w.rows.item(2).SubItems(4), "0");
    // IdentificativoPiatto is the dish code followed by four variant codes, 0 for none: 000010,
    // 3012, 0, 0, 0 gives 0000103012000. The seeded variant 12 is stored as 3012 for "+Formaggio"
    // and as 3412 for "3 Formaggio".
    EXPECT_EQ(column("SELECT OrdinePiatto, CodPiatto, Uguale, numpiattiordinati, numpiattiserviti, StatoPiatto, alchilo, Peso, "
                     "DaStampare, TempoAttesa, CodVariante, CodVariante2, CodVariante5, IdentificativoPiatto, PriceDinamico, PriceManual "
                     "FROM TabellaOrdiniCucina WHERE NumOrdine = 40 ORDER BY OrdinePiatto"),
              QStringList({"1|000010|4|2|2||0|0|1||3012|0|0|0000103012000|8.5|0",
                           "2|000010|5|1|1||0|0|0|PRIORITA|0|0|0|0000100000|0|1",
                           "3|0|1|1|1||1|350|1|dopo|0|3412|0|00341200|3|0"}));
    // The start time is stored on the day 1899-12-30, apart from the order's date, and customer
    // "0" is stored as NULL.
    EXPECT_EQ(column("SELECT NumOrdine, CodTavolo, Sala, CodiceCartella, codcollaboratore, OraInizio, Data, NumCoperti, CodCliente "
                     "FROM TabellaTavoloCamerieri"),
              QStringList({"40|12|Sala1| |Mario Rossi|1899-12-30 20:15:00|2026-12-17 00:00:00|4|NULL"}));
    EXPECT_EQ(column("SELECT NumOrdine, Sala, CodTavolo, OraInizio, Cameriere FROM avvisocomanda"),
              QStringList({"40|Sala1|12|1899-12-30 20:15:00|Mario Rossi"}));
    EXPECT_EQ(column("SELECT CodTavolo, Sala, Orario, DataPrenotazione, turnoc, turnop, TurnoCena, Coperti, occpren, PrecontoStampato, "
                     "Ordine, CodCliente FROM TabellaPrenotazioni"),
              QStringList({"12|Sala1|1899-12-30 20:15:00|2026-12-17 00:00:00|1|1|1|4|1|0|1|NULL"}));
    EXPECT_EQ(tarvo("SELECT NumeroTavolo, NumeroOrdine, Sala, NumeroCoperti, Fatt_Ric, CodCliente, codicetarvo240 FROM TavoliAttivi"),
              QStringList({"12|40|Sala1|4|0|NULL| "}));
}

TEST(OrderSave, TerminalCodeOfTheOrder) {
    struct Case {
        const char* existing;  // TavoliAttivi row of the table: "NumeroOrdine|codicetarvo240", or none
        const char* terminals; // Tarvo240Attive code for the room, or none
        const char* header;    // CodiceCartella
        QStringList rows;      // TavoliAttivi afterwards
    } cases[] = {
        {"7|T5", nullptr, "T5", {"7|T5"}},    // an order already there: the row is left alone
        {"0|T5", nullptr, " ", {"40|T5"}},    // no order yet: the row takes the number
        {"-1|T5", "3", " ", {"40|T5"}},
        {nullptr, "3", "3", {"40|3"}},        // a new row takes the room's first terminal
        {nullptr, nullptr, " ", {"40| "}},
    };
    for (const Case& c : cases) {
        Orders site;
        if (c.existing)
            DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, codicetarvo240) VALUES ('12', ?, ?)",
                         {QString(c.existing).section('|', 0, 0).toInt(), QString(c.existing).section('|', 1)});
        // The room is written "sala1" here and "Sala1" in the window, so the match must ignore
        // case. The Sala2 terminal below must not be picked: the last case expects a blank code.
        if (c.terminals) DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240, sala) VALUES (?, 'sala1')", {c.terminals});
        DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240, sala) VALUES (9, 'Sala2')");
        OrderSheet w;
        ASSERT_TRUE(SalvataggioComanda0(40, w));
        // The header takes a code from a row that already has an order, or from a newly made row.
        // When a waiting row (number 0 or -1) is reused, the header stays blank although the row
        // keeps T5.
        EXPECT_EQ(dbZorid.scalar("SELECT CodiceCartella FROM TabellaTavoloCamerieri").toString(), c.header);
        EXPECT_EQ(tarvo("SELECT NumeroOrdine, codicetarvo240 FROM TavoliAttivi"), c.rows);
    }
}

TEST(OrderSave, SeatingWaiterAndServedPortions) {
    {
        Orders site;  // no waiter, no seating, no booking: "0" written into the new row and the window
        // With this switch off the served portions start at 0; in the first test they equal the
        // ordered ones.
        restaurantSettings().invioAutomaticoPortate = "Falso";
        OrderSheet w;
        w.texts["cbCamerieri"] = "";
        w.texts["txtTurno"] = "";
        w.add({{1, "3"}, {18, "000011"}});
        ASSERT_TRUE(SalvataggioComanda0(40, w));
        EXPECT_EQ(w.text("txtTurno"), "0");
        EXPECT_EQ(column("SELECT turnoc, turnop, TurnoCena FROM TabellaPrenotazioni"), QStringList({"0|0|0"}));
        EXPECT_EQ(column("SELECT codcollaboratore FROM TabellaTavoloCamerieri"), QStringList({"NULL"}));
        EXPECT_EQ(column("SELECT Cameriere FROM avvisocomanda"), QStringList({"NULL"}));
        EXPECT_EQ(column("SELECT numpiattiordinati, numpiattiserviti FROM TabellaOrdiniCucina WHERE NumOrdine = 40"), QStringList({"3|0"}));
    }
    Orders site;  // an open booking row keeps its dates and pre-bill mark and takes the empty seating
    // "SALA1" must match the window's "Sala1"; otherwise the save would add a second booking and
    // the query below would return two rows.
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, occpren, PrecontoStampato, Data, turnoc) "
                 "VALUES ('12', 'SALA1', 1, 1, '2026-12-01 00:00:00', '2')");
    OrderSheet w;
    w.texts["txtTurno"] = "";
    ASSERT_TRUE(SalvataggioComanda0(40, w));
    // Unlike the case with no booking, the empty seating is not turned into "0".
    EXPECT_EQ(w.text("txtTurno"), "");
    EXPECT_EQ(column("SELECT turnoc, turnop, Coperti, occpren, PrecontoStampato, Ordine, Data FROM TabellaPrenotazioni"),
              QStringList({"||4|1|1|1|2026-12-01 00:00:00"}));
}

TEST(OrderSave, MemberTablesKeepOneOrderPerCustomer) {
    Orders site;
    // Both orders are for table 12 of Sala1, yet each keeps its own header, booking and terminal
    // row. Customer codes are padded to five digits: "12" becomes 00012.
    restaurantSettings().gestioneTavoloSoci = "Vero";
    for (auto [number, customer] : {std::pair{40, "12"}, std::pair{41, "7"}}) {
        OrderSheet w;
        w.texts["TxtCodCliente"] = customer;
        ASSERT_TRUE(SalvataggioComanda0(number, w));
    }
    EXPECT_EQ(tarvo("SELECT NumeroOrdine, CodCliente FROM TavoliAttivi ORDER BY NumeroOrdine"), QStringList({"40|00012", "41|00007"}));
    EXPECT_EQ(column("SELECT NumOrdine, CodCliente FROM TabellaTavoloCamerieri ORDER BY NumOrdine"), QStringList({"40|00012", "41|00007"}));
    EXPECT_EQ(column("SELECT CodCliente FROM TabellaPrenotazioni ORDER BY CodCliente"), QStringList({"00007", "00012"}));
}

TEST(OrderSave, AFailureAtAnyStageStoresNothing) {
    for (int failing = 1; failing <= 5; ++failing) {
        Orders site;
        const int before = openRows();
        // The exception must not leave the save: it returns false, logs the number of the stage
        // that failed and leaves the window without an order number.
        setOrderSaveStageHook([failing](int stage) {
            if (stage == failing) throw AppError(3146, "Injected failure");
        });
        OrderSheet w;
        w.add({{1, "1"}, {18, "000010"}});
        EXPECT_FALSE(SalvataggioComanda0(40, w)) << failing;
        EXPECT_EQ(openRows(), before) << failing;
        EXPECT_EQ(w.text("txtComanda"), "");
        EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains(QString("Funz.-SalvataggioComanda0 err.%1").arg(failing))) << failing;
    }
    Orders site;  // a database that cannot be written: false as well
    DbTarvo.close();
    OrderSheet w;
    EXPECT_FALSE(SalvataggioComanda0(40, w));
    // The header belongs to dbZorid, which is still open, so it must be given up when the other
    // database fails.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 0);
}

ORDALIS_TEST_CHILD(saveOrderAndDie) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    apridb();
    setOrderSaveStageHook([](int stage) {
        // SIGKILL cannot be caught, so no destructor or rollback runs in the child and recovery is
        // left to the database files.
        if (stage == 5) std::raise(SIGKILL);  // after the first four stages were written in the unit
    });
    OrderSheet w;
    w.add({{1, "1"}, {18, "000010"}});
    SalvataggioComanda0(40, w);
    // Reached only if the kill did not happen; the parent then sees a normal exit and its
    // CrashExit check fails.
    return 0;
}

TEST(OrderSave, KilledMidSaveLeavesNothing) {
    Orders site;
    const int before = openRows();
    // Closed so that this process does not hold the databases while the child writes to the same
    // site folder.
    closeDatabaseSet();
    std::unique_ptr<QProcess> child(startTestChild("saveOrderAndDie", {site.root()}));
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    site.openDatabases();
    EXPECT_EQ(openRows(), before);
    OrderSheet w;  // the files are usable at once
    w.add({{1, "1"}, {18, "000010"}});
    ASSERT_TRUE(SalvataggioComanda0(40, w));
    EXPECT_EQ(openRows(), before + 5);
}

// The plan's joined-table check reads the open orders as the order saving writes them: a table
// alone, and each table of a joined code, of that room only.
TEST(OrderSave, SavedOrdersAreFoundByTheJoinedTableCheck) {
    Orders site;
    const struct {
        qint32 order;
        const char* tables;
        const char* room;
    } saved[] = {{40, "3-4-12", "Sala1"}, {41, "7", "Sala1"}, {42, "5", "Terrazza"}};
    for (const auto& s : saved) {
        OrderSheet w;
        w.texts["txtTavolo"] = s.tables;
        w.texts["txtsala"] = s.room;
        w.add({{1, "1"}, {18, "000010"}});
        ASSERT_TRUE(SalvataggioComanda0(s.order, w)) << s.tables;
    }
    const struct {
        int table;
        const char* room;
        const char* answer;
    } cases[] = {{3, "Sala1", "0;0"}, {4, "Sala1", "0;0"},     {12, "Sala1", "0;0"},   {7, "Sala1", "0;0"},
                 {5, "Sala1", "0;OK"}, {5, "Terrazza", "0;0"}, {3, "Terrazza", "0;OK"}, {1, "Giardino", "0;OK"}};
    // "0;0" is the answer for a table with an open order and "0;OK" for one without. Table 5 has
    // its order in Terrazza, so it is free in Sala1; table 3 is taken only through the joined code
    // 3-4-12.
    for (const auto& c : cases)
        EXPECT_EQ(VerificaComanda(static_cast<qint16>(c.table), c.room, 1), c.answer) << c.table << " " << c.room;
}
