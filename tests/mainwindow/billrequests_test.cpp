/*
 * Checks how a bill request becomes an operation word and a message for the till.
 * GestoreRichiesteConto looks the order up in TabellaTavoloCamerieri and hands room, table, waiter
 * and covers to a writer that can be replaced. The Requests fixture puts a recorder in that place,
 * so its tests see what would be written; the last test takes the replacement away and reads the
 * Messaggi table.
 */
#include "mainwindow/billrequests.h"
#include "mastersite.h"
#include "statementplans.h"

#include <gtest/gtest.h>

namespace {

// The field named centre receives the number of covers, and message the waiter's code.
struct Recorded {
    QString operation, room, message, centre;
    qint16 table;
    qint32 order;
};

struct Requests : MasterSite {
    std::vector<Recorded> seen;
    Requests() {
        // The braces follow the field order of Recorded, texts first and then table and order,
        // which is not the order of the callback's parameters.
        setRegistraRichiestaConto([this](QString& op, QString& room, qint16& table, qint32& order, QString& msg,
                                         QString& centre) { seen.push_back({op, room, msg, centre, table, order}); });
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore) "
                     "VALUES (15, '4', 'Veranda', 3, 'W7')");
    }
    // The recorder captures this, so it must be taken out before the fixture is gone.
    ~Requests() { setRegistraRichiestaConto({}); }
    void ask(const QString& order, qint16 kind, const QString& customer = QString()) {
        QString o = order, c = customer;
        GestoreRichiesteConto(o, kind, c);
    }
};

}  // namespace

TEST(BillRequests, OperationByPrintType) {
    // The units digit picks the document (1 gives 200, 2 gives 300) and the tens digit the
    // payment: 22 becomes 300 + 2 = 302. Kinds outside this pattern, such as 0, 14 or 99, fall
    // back to 3, the pre-bill.
    const std::pair<qint16, qint16> codes[] = {{11, 201}, {21, 202}, {31, 203}, {41, 204}, {12, 301}, {22, 302},
                                               {32, 303}, {42, 304}, {13, 3},   {23, 3},   {33, 3},   {43, 3},
                                               {0, 3},    {99, 3},   {14, 3}};
    for (auto [kind, op] : codes) EXPECT_EQ(TipoOperazioneConto(kind), op) << kind;
    EXPECT_EQ(operationWord(302), "Ricevuta/Carta di Credito");
    EXPECT_EQ(operationWord(204), "Fattura/Tickets");
    EXPECT_EQ(operationWord(3), "Preconto");
}

TEST(BillRequests, RequestOfAnOpenOrder) {
    Requests site;
    // The blanks around the number must not keep order 15 from being found.
    site.ask(" 15 ", 22, "C001");
    site.ask("15", 13);
    ASSERT_EQ(site.seen.size(), 2u);
    const Recorded& r = site.seen[0];
    EXPECT_EQ(r.operation, "Ricevuta/Carta di Credito");
    EXPECT_EQ(r.room, "Veranda");
    EXPECT_EQ(r.table, 4);
    EXPECT_EQ(r.order, 15);
    EXPECT_EQ(r.message, "W7");
    EXPECT_EQ(r.centre, "3");
    EXPECT_EQ(site.seen[1].operation, "Preconto");
    EXPECT_TRUE(site.logLines().isEmpty());
}

TEST(BillRequests, NoWaiterUnknownOrderAndBadTable) {
    Requests site;
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (16, '6', 'Sala', 2)");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (17, '6-7', 'Sala', 2)");
    site.ask("16", 11);
    ASSERT_EQ(site.seen.size(), 1u);
    EXPECT_EQ(site.seen[0].message, "***");

    site.ask("99", 11);  // not open
    site.ask("15' OR '1'='1", 11);
    EXPECT_EQ(site.seen.size(), 1u);
    // One line for each of the two orders that were not found.
    ASSERT_EQ(site.logLines().size(), 2);
    EXPECT_TRUE(site.logLines()[0].endsWith("-frmPrincipale-Richiesta Conto: Tavolo non trovato-]"));

    site.ask("17", 11);  // joined tables: the table code is not a number
    EXPECT_EQ(site.seen.size(), 1u);
    // Order 17 is found, so the entry names the routine where the conversion failed instead of a
    // missing table.
    EXPECT_TRUE(site.logLines().last().endsWith("-frmPrincipale-GestoreRichiesteConto-]"));

    QString o = "15", c;
    qint16 k = 22;
    // Called directly, even with an open order and a valid kind, this routine passes nothing to
    // the writer.
    RichiesteDiConto(o, k, c);
    EXPECT_EQ(site.seen.size(), 1u);
}

TEST(BillRequests, TheOrderIsFoundByItsNumberThroughTheIndex) {
    Requests site;
    StatementPlans plans;
    site.ask(" 15 ", 22);
    ASSERT_EQ(site.seen.size(), 1u);
    const QStringList byNumber = plans.plansWith("TabellaTavoloCamerieri", "WHERE NumOrdine");
    ASSERT_EQ(byNumber.size(), 1);
    // The text is SQLite's query plan. A condition that wrapped NumOrdine in a function, for
    // instance to trim it, could not use this plain index.
    EXPECT_TRUE(byNumber[0].contains("USING INDEX TabellaTavoloCamerieri_NumOrdine")) << byNumber[0].toStdString();
}

// Without a writer put in its place, the request reaches Messaggi through the program's own writer,
// once for the same order and operation.
TEST(BillRequests, RequestReachesMessaggi) {
    // The plain MasterSite is used because Requests would install its recorder.
    MasterSite site;
    setRegistraRichiestaConto({});
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore) "
                 "VALUES (15, '4', 'Veranda', 3, 'W7')");
    QString order = " 15 ", customer;
    qint16 kind = 22;
    GestoreRichiesteConto(order, kind, customer);
    GestoreRichiesteConto(order, kind, customer);
    EXPECT_EQ(site.rows("SELECT Operazione, Sala, Tavolo, Comanda, messaggio, CProduzione, Comunicato FROM Messaggi"),
              QStringList({"Ricevuta/Carta di Credito|Veranda|4|15|W7|3|0"}));
    EXPECT_TRUE(site.logLines().isEmpty());
}
