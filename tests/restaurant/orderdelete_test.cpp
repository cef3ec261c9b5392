/*
 * Checks the removal of an order from the two databases dbZorid and DbTarvo, the freeing of its
 * table and the queue of bill requests. OpenOrders fills the tables for two orders and its left
 * function counts what remains, so a test can compare the deleted order with its untouched
 * neighbour. CancellaOrdineCucina returns whether the delete went through and may rewrite the
 * caller's number. LiberaITavoli also settles the room, blanks the pending payment, reports the
 * closed table through a callback and leaves a refresh notice on disk.
 */
#include "modalscript.h"
#include "restaurantsite.h"
#include "core/data/databaseset.h"
#include "restaurant/bill/billrequests.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/base/restaurantstate.h"
#include "platform/paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two open orders: 40 on table 12 and 41 on table 7, with a row in every table that holds them.
struct OpenOrders : RestaurantSite {
    OpenOrders() {
        for (auto [order, table] : {std::pair{40, "12"}, std::pair{41, "7"}}) {
            // Two dishes per order, which is why the first count in kAll is 2.
            dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (?, '1'), (?, '2')", {order, order});
            dbZorid.exec("INSERT INTO avvisocomanda (NumOrdine) VALUES (?)", {order});
            dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo) VALUES (?, ?)", {order, table});
            // The order number sits in Quantita in this table, so left looks for it there.
            dbZorid.exec("INSERT INTO AiutoConto (Quantita) VALUES (?)", {order});
            // Each table gets one booking with Ordine set and one without; the delete may take
            // just the first.
            dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Ordine) VALUES (?, 1), (?, 0)", {table, table});
            DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine) VALUES (?, ?)", {table, order});
            RegistraRichiestaConto("Preconto", "Sala1", QString(table).toInt(), order, "", "4");
        }
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine) VALUES ('3', 0), ('4', -1)");  // tables without an order
    }
    // Rows left of an order in each table, in the order of the deletes.
    static QList<int> left(int order, const QString& table) {
        // Six of the seven counts go by order number. The booking rows are seeded without one, so
        // they are counted by table.
        QList<int> n;
        for (const char* sql : {"SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = ?", "SELECT COUNT(*) FROM avvisocomanda WHERE NumOrdine = ?",
                                "SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = ?", "SELECT COUNT(*) FROM AiutoConto WHERE Quantita = ?",
                                "SELECT COUNT(*) FROM Messaggi WHERE Comanda = ?"})
            n << dbZorid.scalar(sql, {order}).toInt();
        n << DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi WHERE NumeroOrdine = ?", {order}).toInt();
        n << dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = ? AND Ordine = 1", {table}).toInt();
        return n;
    }
};

// The positions follow left: a change to its queries or their sequence has to be made in both
// lists too.
const QList<int> kAll{2, 1, 1, 1, 1, 1, 1};
const QList<int> kNone{0, 0, 0, 0, 0, 0, 0};

}  // namespace

TEST(OrderDelete, DeletesEveryRowOfTheOrderOnly) {
    OpenOrders site;
    // A named string is needed because the call takes the number by reference and can change it.
    QString order = "40";
    EXPECT_TRUE(CancellaOrdineCucina(order, "12"));
    EXPECT_EQ(OpenOrders::left(40, "12"), kNone);
    EXPECT_EQ(OpenOrders::left(41, "7"), kAll);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = '12'").toInt(), 1);  // the booking without Ordine
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi WHERE NumeroOrdine <= 0").toInt(), 2);
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);  // the lock is given back
    // The delete took the earlier Preconto along, so this request is not turned away as a repeat
    // of a pending one.
    RegistraRichiestaConto("Preconto", "Sala1", 12, 40, "", "4");  // the same number asks again after the delete
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Messaggi WHERE Comanda = 40").toInt(), 1);
}

TEST(OrderDelete, OrderWithoutNumberOrHeader) {
    OpenOrders site;
    // All three inputs end up as number 0, which must not reach the deletes: TavoliAttivi uses 0
    // for a table without an order, and that row would be lost.
    for (const char* given : {"abc", "0", ""}) {
        QString order = given;
        EXPECT_FALSE(CancellaOrdineCucina(order, "12")) << given;
        EXPECT_EQ(order, "0");
    }
    // Two rows with an order plus the two without one.
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt(), 4);  // order-less rows stay
    EXPECT_EQ(OpenOrders::left(40, "12"), kAll);
    // No header and no table given: reported, the rows keyed by the number still go, no booking row does.
    dbZorid.exec("DELETE FROM TabellaTavoloCamerieri WHERE NumOrdine = 41");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    QString order = "41";
    EXPECT_TRUE(CancellaOrdineCucina(order, ""));
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Problemi nello svolgere correttamente la funzione!");
    // The last count stays 1: with neither a header nor a given table there is nothing to find the
    // booking by.
    EXPECT_EQ(OpenOrders::left(41, "7"), QList<int>({0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("non trovato! Chiudo Tav: *-Sala:   Comanda: 41"));
}

TEST(OrderDelete, AFailedDeleteLeavesTheOrderWhole) {
    OpenOrders site;
    dbZorid.exec("CREATE TRIGGER refuse BEFORE DELETE ON Messaggi BEGIN SELECT RAISE(ABORT, 'locked'); END");  // the last delete fails
    QString order = "40";
    EXPECT_FALSE(CancellaOrdineCucina(order, "12"));
    // Full counts show that the deletes in both databases are undone together, not just the one
    // that was refused.
    EXPECT_EQ(OpenOrders::left(40, "12"), kAll);
    // The lock has to be released on the failure path as well.
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("Modulo_FUNZIONI-CancellaOrdineCucina"));
}

TEST(OrderDelete, FreeingATable) {
    OpenOrders site;
    QStringList closed;
    // Collects the tables reported as closed, so that the test can also see when none is.
    orderNeighbours().ChiudiTavolo = [&](const QString& t) { closed << t; };
    restaurantState().StanzaCorrente = "Veranda";
    // An old notice is removed first; otherwise the check for the file below would prove nothing.
    QFile::remove(platform::localPath(refreshNoticePath()));
    // A reference to the shared list, so the entries read below are the ones LiberaITavoli has
    // changed.
    auto& requests = restaurantState().TavoliDaPagare;
    requests = {{12, "Veranda", 1}, {12, "Sala1", 1}};
    // A blank room is replaced by StanzaCorrente, and the result is written back to the caller's
    // string.
    QString room = "  ", table = "12", order = "40";
    LiberaITavoli(room, table, order);
    EXPECT_EQ(room, "Veranda");
    // The closed table's bill request is blanked; the same number in another room stays.
    EXPECT_EQ(requests[0].tavolo, 0);
    EXPECT_TRUE(requests[0].sala.isEmpty());
    EXPECT_EQ(requests[1].sala, "Sala1");
    EXPECT_EQ(closed, QStringList({"12"}));
    EXPECT_EQ(OpenOrders::left(40, "12"), kNone);
    EXPECT_TRUE(QFile::exists(platform::localPath(refreshNoticePath())));
    QString room2 = "Sala1", table2 = "x", order2 = "41";  // table "0": the order goes, no table is closed
    LiberaITavoli(room2, table2, order2);
    EXPECT_EQ(table2, "0");
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), 0);
}

TEST(BillRequests, OnePendingRequestPerOrderAndOperation) {
    RestaurantSite site;
    RegistraRichiestaConto("Preconto", "Sala1", 12, 40, "M1", "4");
    // Another room, table, message and production code make no difference: order and operation
    // alone decide whether a request is a repeat.
    RegistraRichiestaConto("Preconto", "Sala2", 13, 40, "M2", "5");  // already pending
    RegistraRichiestaConto("Ricevuta", "Sala1", 12, 40, "M1", "4");
    // Marks the first two requests as passed on, so the 0 in the third row shows the value that a
    // new request starts with.
    dbZorid.exec("UPDATE Messaggi SET Comunicato = 1");
    RegistraRichiestaConto("Fattura", "Sala1", 12, 40, "", "");
    QStringList rows;
    for (QSqlQuery q = dbZorid.query("SELECT Operazione, Sala, Tavolo, messaggio, CProduzione, Comunicato FROM Messaggi ORDER BY rowid"); q.next();)
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString()}.join('|');
    // Four calls leave three rows, and the first row keeps the values of the first call.
    EXPECT_EQ(rows, QStringList({"Preconto|Sala1|12|M1|4|1", "Ricevuta|Sala1|12|M1|4|1", "Fattura|Sala1|12|||0"}));
}

// Table 12 of one room is not table 12 of another: freeing one leaves the other's booking row
// and its pre-bill mark.
TEST(OrderDelete, BookingRowsOfTheSameTableInAnotherRoomStay) {
    RestaurantSite site;
    for (auto [order, room] : {std::pair{40, "Sala1"}, std::pair{42, "Terrazza"}}) {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (?, '12', ?)", {order, room});
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Ordine, PrecontoStampato) VALUES ('12', ?, 1, 1)", {room});
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala) VALUES ('12', ?, ?)", {order, room});
    }
    QString order = "40";
    // The call names a table but no room. The room has to come from the order itself, since both
    // rooms have a table 12.
    ASSERT_TRUE(CancellaOrdineCucina(order, "12"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE Sala = 'Sala1'").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE Sala = 'Terrazza' AND PrecontoStampato = 1").toInt(), 1);
    // An order whose header is gone: the room of its order-terminal row.
    dbZorid.exec("DELETE FROM TabellaTavoloCamerieri WHERE NumOrdine = 42");
    order = "42";
    ASSERT_TRUE(CancellaOrdineCucina(order, "12"));
    // The Sala1 booking went with order 40, so the Terrazza row was the last one left.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 0);
}
