/*
 * Checks the hotel charge, settling, deletion and currency functions against real tables, reading
 * back with SQL what each call wrote. Most tests set up a HotelSite with its articles and
 * bookings, build a line list, post it through RegistroMovimentiHotel or writeHotelCharge, and
 * then look at the summary in StoricoMovimentiHotel, its charges in MovimentiClienteHotel and the
 * twin rows in the till's MovimentiCliente. Settling and deletion start from such a posting and
 * rely on its keys counting from 1 in a new site. The message boxes a call should raise are
 * scripted before the call, and database failures are staged by renaming a table for its duration.
 * The conversion tests stand apart and need only rows in TabValute.
 */
#include "core/base/keywords.h"
#include "core/base/saleline.h"
#include "hotel/charges.h"
#include "hotel/currencywindow.h"
#include "hotelsite.h"
#include "modalscript.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A caller's list: text, 1 quantity, 2 unit, 3 amount, and the line each row holds of them.
ListModel lines(const std::vector<QStringList>& rows) {
    // The figures are stored on the row apart from its cell texts, so a row needs both. {"Birra",
    // "2", "30", "60"} becomes a row named Birra with quantity 2, unit 30 and amount 60.
    ListModel l;
    for (const QStringList& cells : rows) {
        ListItem& it = l.add(cells.value(0));
        for (int c = 1; c < cells.size(); ++c) it.setSubItems(c, cells[c]);
        // A cell that is empty or beyond the end of a short row counts as a zero amount.
        // QStringList::value returns an empty string past the end, so cells[c] is reached only for
        // an index that exists.
        const auto money = [&](int c) { return cells.value(c).isEmpty() ? platform::Currency() : platform::Currency::fromText(cells[c]); };
        setLineFigures(it, cells.value(1).toDouble(), money(2), money(3));
    }
    return l;
}

// Counts rows in the hotel database only; the till's twin rows are counted through DbStoricoCassa
// where a test needs them.
int rows(const char* table) { return dbPrenotazioni.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

}  // namespace

// Posts the same two lines for every case, 2 + 1 units and 60 + 40 in amount, so the total is 100
// throughout and only the split changes: 100 over 3 gives 33.33, while a kind charged as one piece
// gives 1 x 100.
TEST(HotelCharge, SummaryQuantityAndUnitByKindDescriptionAndNights) {
    struct Case {
        const char* kind;
        const char* description;
        int nights;
        int quantity;
        // An invalid QVariant stands for a unit price that must be NULL in the summary.
        QVariant unit;
    } cases[] = {
        {"Pernottamento", "Pernottamento", 3, 3, 33.33}, {"Fattura", "Conto", 3, 3, 33.33},  {"Fattura", "acconto", 3, 1, 100.0},
        {"Consumi", "Consumi", 3, 1, 100.0},             {"Fattura", "Conto", 0, 0, QVariant()},
        {"Consumi", "Consumi", 0, 1, 100.0},
        // Room nights count the nights posted, the lines' quantities, whatever the stay's (a
        // daily charge of one night of a stay of two read "2 x 47,50").
        {"Pernottamento", "Pernottamento", 5, 3, 33.33}, {"Fattura agenzia", "Pernottamento", 8, 3, 33.33},
    };
    for (const Case& c : cases) {
        // A new site for each case, so that the row count and the error log below belong to this
        // case alone.
        HotelSite site;
        HotelSite::product(7, "Birra");
        // The departure is the arrival plus the case's nights, so 0 nights gives a stay that ends
        // the day it starts. That is how the Conto case reaches a quantity of 0, while
        // Pernottamento with 5 nights still expects the 3 posted.
        HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 10).addDays(c.nights), true, 900);
        qint32 booking = 40;
        const ListModel list = lines({{"Birra", "2", "30", "60"}, {"Birra", "1", "40", "40"}});
        // Agency invoice kinds are passed as they stand; the other kinds go through parolaChiave
        // first.
        const QString kind = isAgencyInvoiceKind(c.kind) ? QString(c.kind) : parolaChiave(c.kind);
        // Room 0 is enough here because the booking is given. The stay's card, 900, is then found
        // from booking 40, as the IdScheda check shows.
        const qint32 key = RegistroMovimentiHotel(list, 0, c.description, kind, "", "n", false, booking, 5);
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.kind, c.description).arg(c.nights).toStdString());
        ASSERT_GT(key, 0);
        QSqlQuery q = dbPrenotazioni.query("SELECT Quantità, ImpotoUnitario, Totale, IdScheda, IdPrenotazione FROM StoricoMovimentiHotel "
                                           "WHERE IdTabRiassunto = ?", {key});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.quantity);
        EXPECT_EQ(q.value(1).isNull(), c.unit.isNull());
        if (!c.unit.isNull()) EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.unit.toDouble());
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 100);
        EXPECT_EQ(q.value(3).toInt(), 900);
        EXPECT_EQ(q.value(4).toInt(), 40);
        EXPECT_EQ(rows("MovimentiClienteHotel"), 2);
        // A kind that divides by the nights of a stay of none leaves the unit unset and logs it once.
        const QString log = site.siteErrorLog();
        EXPECT_EQ(log.count("RegistroMovimentiHotel"), c.unit.isNull() ? 1 : 0) << log.toStdString();
        if (c.unit.isNull()) EXPECT_TRUE(log.contains("Global hotel")) << log.toStdString();
    }
}

// Posts by room alone and follows each charge into the till's database. A charge must carry the
// summary's key, the stay's card and booking, and the article's department and rate, and its twin
// must repeat the card, customer, article, amount and quantity.
TEST(HotelCharge, ChargeRowsAndTheirTwinCardMovementsAreLinked) {
    HotelSite site;
    HotelSite::product(7, "Birra", 4, 22);
    HotelSite::booking(41, 12, QDate(2026, 1, 14), QDate(2026, 1, 16), true, 901);
    qint32 booking = 0;  // only the room: the checked-in booking comes back
    // The argument before booking is true, which posts the charges as already paid (Pagato is 1
    // below); the tests that settle or delete pass false. booking is taken by reference and is
    // filled with the stay found for room 12.
    const qint32 key = RegistroMovimentiHotel(lines({{"Birra", "2", "3", "6"}, {"Birra", "1", "4", "4"}}), 12,
                                              parolaChiave("Consumi"), parolaChiave("Consumi"), "", "", true, booking, 5);
    EXPECT_EQ(booking, 41);
    QSqlQuery q = dbPrenotazioni.query("SELECT IdMovimentoSkCliente, Valore, Qta, ImportoUnitario, CodArticolo, CodReparto, AliquotaIVA, "
                                       "CodScheda, CodPrenotazione, CodCliente, Pagato, IdStoricoMov, TipoDoc FROM MovimentiClienteHotel "
                                       "ORDER BY IdMovimentoHotel");
    int n = 0;
    while (q.next()) {
        ++n;
        EXPECT_EQ(q.value(11).toInt(), key);
        EXPECT_EQ(q.value(4).toInt(), 7);
        EXPECT_EQ(q.value(5).toInt(), 4);
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 22);
        EXPECT_EQ(q.value(7).toInt(), 901);
        EXPECT_EQ(q.value(8).toInt(), 41);
        EXPECT_EQ(q.value(9).toInt(), 5);
        EXPECT_EQ(q.value(10).toInt(), 1);
        EXPECT_EQ(q.value(12).toString(), parolaChiave("Consumi"));
        // IdMovimentoSkCliente on the charge holds the twin's IdMovimento. The two rows live in
        // different databases, so the link is followed with a second query rather than a join.
        QSqlQuery twin = DbStoricoCassa.query("SELECT CodScheda, CodCliente, CodArticolo, CodReparto, Valore, Qta, NroScontrino "
                                              "FROM MovimentiCliente WHERE IdMovimento = ?", {q.value(0)});
        ASSERT_TRUE(twin.next());
        EXPECT_EQ(twin.value(0).toInt(), 901);
        EXPECT_EQ(twin.value(1).toInt(), 5);
        EXPECT_EQ(twin.value(2).toInt(), 7);
        EXPECT_EQ(twin.value(3).toInt(), 4);
        EXPECT_DOUBLE_EQ(twin.value(4).toDouble(), q.value(1).toDouble());
        EXPECT_DOUBLE_EQ(twin.value(5).toDouble(), q.value(2).toDouble());
        EXPECT_EQ(twin.value(6).toInt(), 0);
    }
    // The checks inside the loop would pass on an empty result, so the count proves that both
    // charges were read. The next check proves that no twin was written beyond those two.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 2);
}

// A stay not found (the guest not checked in) or whose booking cannot be read: "Stanza non
// trovata!", nothing written.
TEST(HotelCharge, NoStayFoundWritesNothing) {
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable);
        HotelSite site;
        // The flag serves both cases: false makes a booking that is not checked in, true a
        // checked-in one whose services table is then renamed so that reading it fails.
        HotelSite::booking(42, 12, QDate(2026, 1, 14), QDate(2026, 1, 16), unreadable);
        if (unreadable) dbPrenotazioni.exec("ALTER TABLE SituazioneServizi RENAME TO SituazioneServiziAltrove");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        // The first pass looks the stay up by room 12, the second names booking 42 directly. Both
        // must return key 0.
        qint32 booking = unreadable ? 42 : 0;
        EXPECT_EQ(RegistroMovimentiHotel(lines({{"Birra", "1", "3", "3"}}), 12, "Consumi", "Consumi", "", "", false, booking, 0), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Stanza non trovata!");
        // A guest who is not checked in is an ordinary answer and logs nothing; a failed read must
        // leave an entry in the log.
        EXPECT_EQ(site.siteErrorLog().isEmpty(), !unreadable);
        // The table gets its name back in the same pass, so it does not stay renamed for whatever
        // uses it next.
        if (unreadable) dbPrenotazioni.exec("ALTER TABLE SituazioneServiziAltrove RENAME TO SituazioneServizi");
        EXPECT_EQ(rows("StoricoMovimentiHotel") + rows("MovimentiClienteHotel"), 0);
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 0);
    }
}

// With neither booking nor room there is no stay to look for, so the posting goes ahead with card
// and booking 0. An article that is not found gives one message and a charge without article,
// department or rate.
TEST(HotelCharge, WithoutBookingOrRoomAndUnknownArticles) {
    HotelSite site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    qint32 booking = 0;
    const qint32 key = RegistroMovimentiHotel(lines({{"Mistero", "1", "5", "5"}}), 0, "Fattura", parolaChiave("Fattura"), "", "",
                                              false, booking, 0);
    ASSERT_GT(key, 0);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Mistero non trovato");
    EXPECT_EQ(HotelSite::value("SELECT Quantità FROM StoricoMovimentiHotel").toInt(), 1);
    // Adding the columns checks them all in one query, here and in the next check.
    EXPECT_EQ(HotelSite::value("SELECT IdScheda + IdPrenotazione FROM StoricoMovimentiHotel").toInt(), 0);
    EXPECT_EQ(HotelSite::value("SELECT CodArticolo + CodReparto + AliquotaIVA + CodScheda FROM MovimentiClienteHotel").toInt(), 0);

    // An empty list still writes its summary, of total 0 and no charges, and gives its key.
    const qint32 empty = RegistroMovimentiHotel(ListModel(), 0, "Consumi", parolaChiave("Consumi"), "", "", false, booking, 0);
    ASSERT_GT(empty, key);
    EXPECT_EQ(HotelSite::value("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = ?", {empty}).toDouble(), 0.0);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE IdStoricoMov = ?", {empty}).toInt(), 0);
    // Still the single message from the unknown article: the empty posting has no line to look up
    // and raises none.
    EXPECT_EQ(script.shown().size(), 1u);
}

// The printed text is LASAGNE, and the line leads to article 9 through dish code P12, whose short
// name is the article's name.
TEST(HotelCharge, RestaurantLinesFindTheirDish) {
    HotelSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb) VALUES ('P12', 'Lasagne al forno', 'Lasagne')");
    HotelSite::product(9, "Lasagne");  // found by the short name
    qint32 booking = 0;
    // Restaurant layout: text, 1 quantity, 2 amount, 3 unit, 5 dish code; the figures the row's line
    // holds (the cells are the bill's drawing of it).
    ListModel bill = lines({{"LASAGNE", "2", "24", "12", "", "P12"}});
    // In this layout cell 2 is the amount and cell 3 the unit, so lines() has stored them the
    // other way round, unit 24 and amount 12. This call sets them right: 2 x 12 = 24. Rows are
    // counted from 1.
    setLineFigures(bill.item(1), 2.0, platform::Currency::fromText("12"), platform::Currency::fromText("24"));
    const qint32 key = RegistroMovimentiHotel(bill, 0, "Servizio Ristorante", parolaChiave("Ristorante"), "", "", false, booking, 0);
    ASSERT_GT(key, 0);
    QSqlQuery q = dbPrenotazioni.query("SELECT CodArticolo, Qta, ImportoUnitario, Valore FROM MovimentiClienteHotel");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 9);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 24);
}

// A table bill line whose dish and article are both unknown is told once and still charged, of no
// article, department or rate.
TEST(HotelCharge, AnUnknownDishIsToldOnceAndChargedOfNoArticle) {
    HotelSite site;
    HotelSite::product(9, "Lasagne");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    qint32 booking = 0;
    // With quantity 1 the unit equals the amount, so lines() stores the right figures despite the
    // restaurant layout. This test adds no dish, and the second line still finds article 9 by its
    // own text.
    ListModel bill = lines({{"TIRAMISU", "1", "5", "5", "", "P77"}, {"Lasagne", "1", "12", "12", "", "P12"}});
    const qint32 key = RegistroMovimentiHotel(bill, 0, "Servizio Ristorante", parolaChiave("Ristorante"), "", "", false, booking, 0);
    ASSERT_GT(key, 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "TIRAMISU non trovato");
    QSqlQuery q = dbPrenotazioni.query("SELECT CodArticolo, CodReparto, AliquotaIVA, Valore FROM MovimentiClienteHotel ORDER BY IdMovimentoHotel");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 9);
}

// Calls writeHotelCharge directly, inside a unit of work opened by the caller, and lets that unit
// end without a commit. Everything written must vanish with it.
TEST(HotelCharge, TheCashDeskWritesInsideItsOwnUnit) {
    HotelSite site;
    HotelSite::booking(43, 12, QDate(2026, 1, 14), QDate(2026, 1, 16), true, 903);
    HotelCharge c;
    c.room = 12;
    c.kind = c.description = parolaChiave("Consumi");
    // The last three values of a line are quantity, unit and amount.
    c.lines = {{"Birra", "", "", 1, 3, 3}};
    {
        // The hotel and history databases join the accounts database in one unit under the names
        // ho and sc, and writeHotelCharge must be given those same names to reach their tables.
        platform::UnitOfWork uow(DbContabilitaCassa, {{&dbPrenotazioni, "ho"}, {&DbStoricoCassa, "sc"}});
        const HotelChargeResult r = writeHotelCharge(uow, "ho", "sc", c);
        EXPECT_TRUE(r.stayFound);
        EXPECT_EQ(r.booking, 43);
        // Unknown articles come back in the result, leaving it to the caller to tell the user; no
        // message is scripted here.
        EXPECT_EQ(r.notFound, QStringList{"Birra"});
        // not committed: the sale's failure takes the charge with it
    }
    EXPECT_EQ(rows("StoricoMovimentiHotel") + rows("MovimentiClienteHotel"), 0);
}

// A document row names what it settles by the posting's key in cell 10 and the charge's key in
// cell 11. A charge key narrows the settling to that charge; without one, the whole posting is
// settled.
TEST(HotelSettling, ByChargeKeyOrByPosting) {
    struct Case {
        const char* name;
        QString column10, column11;
        QStringList paidCharges;  // of the posting's charges 1 and 2
        bool summaryPaid;
        // The call writes back into the document: a cell 10 that is empty or not a number reads
        // "0" afterwards.
        QString column10After;
    };
    const Case cases[] = {
        {"charge key only: its posting names the document", "", "1", {"1"}, true, "0"},
        {"both keys settle the charge alone", "1", "2", {"2"}, true, "1"},
        {"posting only", "1", "0", {"1", "2"}, true, "1"},
        {"unknown charge", "0", "57", {}, false, "0"},
        {"letters", "x", "y", {}, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HotelSite site;
        HotelSite::product(7, "Birra");
        qint32 booking = 0;
        // The posting must get key 1, and its charges 1 and 2, because the cases name them by
        // those numbers.
        ASSERT_EQ(RegistroMovimentiHotel(lines({{"Birra", "1", "3", "3"}, {"Birra", "1", "4", "4"}}), 0, "Consumi", "Consumi", "", "",
                                         false, booking, 0),
                  1);
        // Ten empty cells, 0 to 9, put the two keys at cells 10 and 11.
        ListModel doc = lines({{"", "", "", "", "", "", "", "", "", "", c.column10, c.column11}});
        RegistroMovPagamento(doc, 12, parolaChiave("Ricevuta"), "15-26", "");
        EXPECT_EQ(doc.item(1).cell(10), c.column10After);
        QStringList paid;
        QSqlQuery q = dbPrenotazioni.query("SELECT IdMovimentoHotel, TipoDoc, NumDoc FROM MovimentiClienteHotel WHERE Pagato = 1");
        while (q.next()) {
            paid << q.value(0).toString();
            EXPECT_EQ(q.value(1).toString(), parolaChiave("Ricevuta"));
            EXPECT_EQ(q.value(2).toString(), "15-26");
        }
        EXPECT_EQ(paid, c.paidCharges);
        // toBool accepts any nonzero Pagato, so a posting with one of its two charges settled
        // passes as paid here. The next test asks for exactly 1 once both are settled.
        EXPECT_EQ(HotelSite::value("SELECT Pagato FROM StoricoMovimentiHotel").toBool(), c.summaryPaid);
    }
}

TEST(HotelSettling, APostingIsPaidWhenAllItsChargesAre) {
    HotelSite site;
    HotelSite::product(1, "A");
    HotelSite::product(2, "B");
    qint32 booking = 0;
    RegistroMovimentiHotel(lines({{"A", "1", "3", "3"}, {"B", "1", "4", "4"}}), 0, "Consumi", "Consumi", "", "", false, booking, 0);
    // Two rows of one document settle charges 1 and 2 of posting 1, and the posting then records
    // the document's type and number.
    ListModel doc = lines({{"", "", "", "", "", "", "", "", "", "", "1", "1"}, {"", "", "", "", "", "", "", "", "", "", "1", "2"}});
    ModalScript none;
    RegistroMovPagamento(doc, 0, parolaChiave("Fattura"), "7/2026", "");
    QSqlQuery q = dbPrenotazioni.query("SELECT Pagato, TipoDocumento, NumDocumento FROM StoricoMovimentiHotel");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), parolaChiave("Fattura"));
    EXPECT_EQ(q.value(2).toString(), "7/2026");
}

// A settling that fails part way is logged and leaves every row as it was: no charge paid by a
// document whose posting could not be marked, no message.
TEST(HotelSettling, AFailureLeavesNothingHalfSettled) {
    HotelSite site;
    HotelSite::product(1, "A");
    qint32 booking = 0;
    RegistroMovimentiHotel(lines({{"A", "1", "3", "3"}}), 0, "Consumi", "Consumi", "", "", false, booking, 0);
    // Renaming the summary table makes marking the posting fail while the charges can still be
    // updated, so the check for paid charges shows whether that update was undone.
    dbPrenotazioni.exec("ALTER TABLE StoricoMovimentiHotel RENAME TO StoricoMovimentiHotelAltrove");
    ListModel doc = lines({{"", "", "", "", "", "", "", "", "", "", "1", "1"}});
    ModalScript none;
    RegistroMovPagamento(doc, 0, parolaChiave("Fattura"), "7/2026", "");
    dbPrenotazioni.exec("ALTER TABLE StoricoMovimentiHotelAltrove RENAME TO StoricoMovimentiHotel");
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato <> 0").toInt(), 0);
    EXPECT_TRUE(site.siteErrorLog().contains("RegistroMovPagamento")) << site.siteErrorLog().toStdString();
}

// Deletes the charges of one posting one at a time. The summary must shrink with each deletion,
// and a key that does not exist or a charge already settled must be refused.
TEST(HotelCharge, DeletingAnUnsettledCharge) {
    HotelSite site;
    qint32 booking = 0;
    ModalScript script;
    // Neither A nor B is set up as an article, so the posting raises one message for each and two
    // are scripted.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    RegistroMovimentiHotel(lines({{"A", "1", "3", "3"}, {"B", "1", "4", "4"}}), 0, "Consumi", "Consumi", "", "", false, booking, 0);
    EXPECT_FALSE(EliminaMovimentoHotel(99));
    EXPECT_TRUE(EliminaMovimentoHotel(2));
    // The lines were 3 and 4; without charge 2 the total falls from 7 to 3. Consumi counts as one
    // piece, so the unit price becomes 3 as well.
    EXPECT_DOUBLE_EQ(HotelSite::value("SELECT Totale FROM StoricoMovimentiHotel").toDouble(), 3);
    EXPECT_DOUBLE_EQ(HotelSite::value("SELECT ImpotoUnitario FROM StoricoMovimentiHotel").toDouble(), 3);
    // The flag is set by SQL to test the refusal alone, and cleared the same way so that the same
    // charge can then be deleted.
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Pagato = 1 WHERE IdMovimentoHotel = 1");
    EXPECT_FALSE(EliminaMovimentoHotel(1));  // settled: kept
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Pagato = 0 WHERE IdMovimentoHotel = 1");
    EXPECT_TRUE(EliminaMovimentoHotel(1));   // the last charge takes its summary with it
    EXPECT_EQ(rows("StoricoMovimentiHotel") + rows("MovimentiClienteHotel"), 0);
}

// The keys of the charges and of their summaries are the database's counters: a key deleted is
// never given again (a new charge took the key of the newest one deleted, and a list or document
// still holding that key named the new charge).
TEST(HotelCharge, ADeletedKeyIsNotGivenAgain) {
    HotelSite site;
    HotelSite::product(7, "Birra");
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 12), true, 900);
    // booking is a local in the lambda because the call takes it by reference; each posting so
    // starts from booking 40 again.
    const auto charge = [] {
        qint32 booking = 40;
        return RegistroMovimentiHotel(lines({{"Birra", "1", "3", "3"}, {"Birra", "1", "4", "4"}}), 0, parolaChiave("Consumi"),
                                      parolaChiave("Consumi"), "", "", false, booking, 5);
    };
    const auto keys = [] {
        QStringList out;
        // Each charge is read as posting:charge, so "2:3" is charge 3 of posting 2.
        QSqlQuery q = dbPrenotazioni.query("SELECT IdStoricoMov || ':' || IdMovimentoHotel FROM MovimentiClienteHotel ORDER BY ID");
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    ASSERT_EQ(charge(), 1);
    EXPECT_TRUE(EliminaMovimentoHotel(2));
    EXPECT_EQ(charge(), 2);
    // Charge 2 was deleted before the second posting, which therefore takes 3 and 4 and leaves the
    // gap.
    EXPECT_EQ(keys(), (QStringList{"1:1", "2:3", "2:4"}));
    for (qint32 k : {1, 3, 4}) EXPECT_TRUE(EliminaMovimentoHotel(k));
    // With both tables empty, a key computed as the highest present plus one would restart at 1.
    // The next posting must get 3, with charges 5 and 6.
    EXPECT_EQ(rows("StoricoMovimentiHotel") + rows("MovimentiClienteHotel"), 0);
    EXPECT_EQ(charge(), 3);
    EXPECT_EQ(keys(), (QStringList{"3:5", "3:6"}));
}

// A rate is stored one way and used both ways: Euro to Dollar multiplies, 10 x 1.2 = 12, and
// Dollar to Euro divides, 12 / 1.2 = 10. Names match whatever their case. A pair without a row
// gives 0: Dollar to Ksch is not worked out through Euro, and Lira to Lira is 0 although the names
// are equal.
TEST(CurrencyConversion, ByTheRatesTable) {
    HotelSite site;
    dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 110), ('Euro', 'Dollar', 1.2)");
    struct Case {
        const char* amount;
        const char *from, *to;
        const char* expected;
    } cases[] = {
        {"100", "Euro", "EURO", "100"}, {"100", "Ksch", "Euro", "0.91"}, {"10", "Euro", "Dollar", "12"}, {"12", "Dollar", "Euro", "10"},
        {"100", "", "Euro", "0"},       {"5", "Lira", "Lira", "0"},      {"100", "Dollar", "Ksch", "0"}, {"100", "Ksch", "Dollar", "0"},
        {"0.125", "Euro", "Euro", "0.12"},  // a half goes to the even cent
        {"0.135", "Euro", "Euro", "0.14"},
        {"1234.50", "Euro", "Dollar", "1481.4"},  {"1234.50", "Dollar", "Euro", "1028.75"},
        {"2.10", "Euro", "Dollar", "2.52"},
    };
    for (const Case& c : cases) {
        const platform::Currency got = CalcolaValuta(platform::Currency::fromText(c.amount), c.from, c.to);
        EXPECT_EQ(got, platform::Currency::fromText(c.expected)) << c.amount << " " << c.from << "->" << c.to << ": " << got.toText().toStdString();
    }
}

// The product of amount and rate is rounded to the cent once: a figure a hair off the half cent
// goes the side it lies on, not the side its four-decimal rounding would send it.
TEST(CurrencyConversion, RoundedToTheCentOnce) {
    HotelSite site;
    // The three pairs start at rate 0, so the conversions below can succeed only if
    // saveExchangeRates has replaced them.
    dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 0), ('Dollar', 'Ksch', 0), "
                        "('Euro', 'Dollar', 0)");
    // The rates are typed with a decimal comma and go, in order, to Euro-Ksch, Dollar-Ksch and
    // Euro-Dollar. For example, 1.0003 / 8 = 0.1250375.
    ASSERT_TRUE(saveExchangeRates("8", "0,0125", "1,3496"));
    struct Case {
        const char *amount, *from, *to, *expected;
    } cases[] = {
        {"0.10", "Euro", "Dollar", "0.13"},     // 0.13496
        {"1.0003", "Ksch", "Euro", "0.13"},     // 0.1250375
        {"0.9997", "Ksch", "Euro", "0.12"},     // 0.1249625
        {"1", "Ksch", "Euro", "0.12"},          // 0.125: the even cent
        {"10.0004", "Dollar", "Ksch", "0.13"},  // 0.125005
        {"1.3496", "Dollar", "Euro", "1"},
    };
    for (const Case& c : cases) {
        const platform::Currency got = CalcolaValuta(platform::Currency::fromText(c.amount), c.from, c.to);
        EXPECT_EQ(got, platform::Currency::fromText(c.expected)) << c.amount << " " << c.from << "->" << c.to << ": " << got.toText().toStdString();
    }
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();
}

// The charge total is a sum of amounts, to the cent: 0,10 + 0,20 is 0,30, not 0,30000000000000004;
// shared over the nights posted, a half goes to the even cent as the amount reads (0,05 over 2 is 0,02).
TEST(HotelCharge, TheTotalOfTheLinesIsAnAmount) {
    HotelSite site;
    HotelSite::booking(43, 12, QDate(2026, 1, 14), QDate(2026, 1, 16), true, 903);
    // Amounts are built from text so that they start out exact; 0.1 has no exact binary value.
    const auto cents = [](const char* text) { return platform::Currency::fromText(text); };
    HotelCharge c;
    c.room = 12;
    c.kind = c.description = parolaChiave("Consumi");
    c.lines = {{"Acqua", "", "", 1, cents("0.1"), cents("0.1")}, {"Caffe", "", "", 1, cents("0.2"), cents("0.2")}};
    HotelCharge night = c;
    night.kind = night.description = parolaChiave("Pernottamento");
    // The quantity of 2 is the nights posted, so the summary's unit is 0.05 / 2 = 0.025, which
    // rounds to 0.02.
    night.lines = {{"Tassa", "", "", 2, cents("0.025"), cents("0.05")}};
    platform::UnitOfWork uow(DbContabilitaCassa, {{&dbPrenotazioni, "ho"}, {&DbStoricoCassa, "sc"}});
    const qint32 first = writeHotelCharge(uow, "ho", "sc", c).summaryKey;
    const qint32 second = writeHotelCharge(uow, "ho", "sc", night).summaryKey;
    // Both postings share one unit and must be committed before the summaries are read, since a
    // unit that ends without a commit leaves no rows.
    uow.commit();
    const auto summary = [](qint32 key, const char* column) {
        // The column name is put into the text because SQL parameters can stand only for values.
        return HotelSite::value(QString("SELECT %1 FROM StoricoMovimentiHotel WHERE IdTabRiassunto = %2").arg(column).arg(key)).toDouble();
    };
    // EXPECT_EQ on doubles is exact on purpose: a total summed in binary as 0.1 + 0.2 would differ
    // from 0.3 and fail, where EXPECT_DOUBLE_EQ would let it pass.
    EXPECT_EQ(summary(first, "Totale"), 0.3);
    EXPECT_EQ(summary(second, "Totale"), 0.05);
    EXPECT_EQ(summary(second, "ImpotoUnitario"), 0.02);
}
