/*
 * Checks how table orders, terminal commands and bill messages pass through shared database tables
 * and a text file. ContoTarvo turns order rows into queued commands, CaricaMenuTarvo replaces the
 * queue with resets, and CheckMessage takes table notices from a message file into
 * restaurantState. The helpers of TerminalSite read tables back as text joined by "|", so whole
 * rows are compared at once. They are static and use the global databases, so a TerminalSite must
 * be alive before they are called.
 */
#include "core/data/databaseset.h"
#include "cashdesk/takings/terminalexchange.h"
#include "cashdesk/base/tillneighbours.h"
#include "restaurant/base/restaurantstate.h"
#include "uifixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct TerminalSite : UiFixture {
    // The neighbour hooks are global and one test replaces one of them, so they are reset on both
    // sides of a test.
    TerminalSite() : UiFixture({.openDatabases = true}) { resetTillNeighbours(); }
    ~TerminalSite() { resetTillNeighbours(); }
    static void order(const char* tavolo, const char* sala, const char* cliente, int tarvo) {
        DbTarvo.exec("INSERT INTO OrdineDallaTarvo (Tavolo, Sala, Cliente, Tarvo) VALUES (?, ?, ?, ?)", {tavolo, sala, cliente, tarvo});
    }
    static QStringList commands() {
        QStringList c;
        QSqlQuery q = DbTarvo.query("SELECT ConfermaConto, Azzera, NumTavolo, codicetarvo240, CodCliente, NomeFile FROM CodaComandiTR");
        while (q.next()) {
            QStringList f;
            // A null column gives an empty text, so a reset for terminal 3 reads "0|1||3|| ", with
            // no table or customer and a single space as NomeFile.
            for (int i = 0; i < 6; ++i) f << q.value(i).toString();
            c << f.join("|");
        }
        return c;
    }
    static QStringList orders() {
        QStringList o;
        QSqlQuery q = DbTarvo.query("SELECT Tavolo, Sala, Cliente, Tarvo FROM OrdineDallaTarvo");
        while (q.next()) o << QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}).join("|");
        return o;
    }
    static int flag() { return DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(); }
};

}  // namespace

TEST(TerminalExchange, BillConfirmationPerTerminalAndCustomer) {
    TerminalSite site;
    TerminalSite::order("4", "Sala 1", "00000", 2);
    TerminalSite::order("4", "Sala 1", "00000", 2);  // one command per terminal
    TerminalSite::order("4", "Sala 1", "00007", 5);
    TerminalSite::order("4", "Sala 1", "00042", 6);
    TerminalSite::order("4", "Sala 2", "00000", 9);  // another room

    // "42" has to match the stored "00042": only terminal 6's order is taken, leaving four of the
    // five.
    ContoTarvo("4", "Sala 1", "42");
    EXPECT_EQ(TerminalSite::commands(), QStringList({"1|0|4|6|00042| "}));
    EXPECT_EQ(TerminalSite::orders().size(), 4);

    // No customer: every order of the table is gathered, and exactly those are removed.
    ContoTarvo("4", "Sala 1", "00000");
    // The earlier command stays queued. Terminal 2 has two orders but gets one command, and
    // terminal 5's order, stored for 00007, is queued under the 00000 asked for.
    EXPECT_EQ(TerminalSite::commands(), QStringList({"1|0|4|6|00042| ", "1|0|4|2|00000| ", "1|0|4|5|00000| "}));
    EXPECT_EQ(TerminalSite::orders(), QStringList({"4|Sala 2|00000|9"}));

    ContoTarvo("7", "Sala 1", "00000");  // no orders: nothing queued
    EXPECT_EQ(TerminalSite::commands().size(), 3);
    EXPECT_EQ(TerminalSite::flag(), 1);
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(TerminalExchange, MenuResetQueuesOneResetPerTerminal) {
    TerminalSite site;
    DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240, Aggiornata, Attiva, Errore) VALUES (3, 1, 1, 1), (8, 1, 1, 0)");
    // A command left from before; it must be gone once the resets are queued.
    DbTarvo.exec("INSERT INTO CodaComandiTR (ConfermaConto, NumTavolo, codicetarvo240) VALUES (1, '4', 3)");
    DbTarvo.exec("INSERT INTO TavoliAttivi (ID) VALUES (1)");
    DbTarvo.exec("UPDATE DatiMorvik240 SET MenuNuovo = 1, PortateNuove = 1, Errore = 2, erroreTR = 5");
    CaricaMenuTarvo();
    EXPECT_EQ(TerminalSite::commands(), QStringList({"0|1||3|| ", "0|1||8|| "}));
    // The flags start as 0 or 1, so a zero sum means that each one was cleared on both terminals,
    // including terminal 3, which was in error.
    EXPECT_EQ(DbTarvo.scalar("SELECT SUM(Aggiornata + Attiva + Errore) FROM Tarvo240Attive").toInt(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT MenuNuovo + PortateNuove + Errore FROM DatiMorvik240").toInt(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT erroreTR FROM DatiMorvik240").toInt(), 5);  // checks not run here
    tillNeighbours().usaCodaComandiTR = [] { return true; };
    // With no terminals listed the second call still empties the queue, removing the two resets of
    // the first, and adds none.
    DbTarvo.exec("DELETE FROM Tarvo240Attive");
    CaricaMenuTarvo();
    EXPECT_TRUE(TerminalSite::commands().isEmpty());
    EXPECT_EQ(DbTarvo.scalar("SELECT erroreTR FROM DatiMorvik240").toInt(), 0);
    EXPECT_EQ(TerminalSite::flag(), 1);
}

TEST(TerminalExchange, BillRequestsAndTableToPayNotices) {
    TerminalSite site;
    dbZorid.exec("INSERT INTO Messaggi (Comanda) VALUES (12), (NULL), (70000)");
    // Three rows give 2, so a row is not always counted; the test fixes the number, not which row
    // is left out.
    EXPECT_EQ(RichiesteDiContodaslave(), 2);

    struct Case {
        QByteArray content;
        bool consumed;
    } cases[] = {
        {"TavDaPag,4,Sala 1\r\n", false},          // the last value decides
        {"\"Messaggio\", \"TavDaPag 4\"\r\n", true},
        {"Ciao\r\nTavDaPagare\r\n", true},
        {"tavdapag 4", false},
        {"Ciao,TavDaPag;7;Veranda\r\n", true},  // listed: table 7 of Veranda, requested
    };
    for (const Case& c : cases) {
        site.writeFile("InterScambio/Messaggio1.Txt", c.content);
        // The result is true whether or not the message was taken, and even with no file, so only
        // the file's disappearance tells.
        EXPECT_TRUE(CheckMessage());
        EXPECT_EQ(!QFile::exists(site.path("InterScambio/Messaggio1.Txt")), c.consumed) << c.content.toStdString();
    }
    // Of the three consumed messages only the last, with table and room after semicolons, adds an
    // entry. "TavDaPag 4" and "TavDaPagare" are consumed without one.
    ASSERT_EQ(restaurantState().TavoliDaPagare.size(), 1u);
    EXPECT_EQ(restaurantState().TavoliDaPagare[0].tavolo, 7);
    EXPECT_EQ(restaurantState().TavoliDaPagare[0].sala, "Veranda");
    EXPECT_EQ(restaurantState().TavoliDaPagare[0].stato, 1);
    // The last case should already have removed the file; this makes sure the next call finds
    // none.
    QFile::remove(site.path("InterScambio/Messaggio1.Txt"));
    EXPECT_TRUE(CheckMessage());  // no file
    // Codes are padded with zeros to five digits, the form the order rows hold.
    EXPECT_EQ(customerCode("42"), "00042");
}
