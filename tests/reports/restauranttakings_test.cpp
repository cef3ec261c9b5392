#include "tablebill.h"
#include "orderhistorydocument.h"
#include "reports/restauranttakings/restauranttakings.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/dialogs/passworddialog.h"
#include "core/settings/interfacesettings.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "core/settings/stationsettings.h"
#include "masterdata/departments.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "modalscript.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billhistory.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/orders/orderrows.h"
#include "printing/printfile.h"
#include "setup/window/setuppuntocassa.h"
#include "core/base/translation.h"
#include "core/base/stationstate.h"
#include "platform/unitofwork.h"
#include "restaurantdocument.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QDate D(2024, 5, 10);

// An older site's rows, typed: times stored as "1:00 PM", words of another language, amounts
// kept to the tenth of a cent. Documents of this program are stored by its writer (document()).
void invoice(const QString& number, const QString& day, const QString& time, double total, const QString& payment = "Contante",
             const QString& shift = "Pranzo", const QString& waiter = "Mario", int covers = 2, const QString& room = "Sala 1",
             double discount = 0) {
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, OrarioEmissione, Totale, ModPagamento, Turno, Cameriere, Coperti, "
                       "Sala, TotaleR, Saldata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
                       {number, day + " 00:00:00", time, total, payment, shift, waiter, covers, room, discount});
}

void receipt(const QString& table, const QString& code, const QString& day, const QString& time, double total,
             const QString& payment = "Contante", const QString& waiter = "Mario", QVariant discount = 0.0) {
    dbContabilita.exec("INSERT INTO " + table + " (CodRicevuta, Data, OraEmissione, Totale, Modalita, Turno, Cameriere, Coperti, Sala, "
                       "TotaleR, Saldata) VALUES (?, ?, ?, ?, ?, 'Cena', ?, 1, 'Sala 1', ?, -1)",
                       {code, day + " 00:00:00", time, total, payment, waiter, discount});
}

QString document(DocumentKind kind, const char* day, const char* time, const char* total, const QString& payment = "Contante",
                 const QString& waiter = "Mario", int covers = 2, const QString& room = "Sala 1", const QString& discount = {}) {
    RestaurantDocument d = restaurantDocument(kind, day, time, total);
    d.payment = payment;
    d.waiter = waiter;
    d.covers = covers;
    d.room = room;
    d.discount = discount;
    return writeRestaurantDocument(d);
}

using platform::Currency;
Currency money(const char* text) { return Currency::fromText(text); }

}  // namespace

// A document counts in the period D..D+1 by its time of issue only with the business-day test on.
TEST(RestaurantTakings, BusinessDayTestPlacesDocumentsByTheirTime) {
    RestaurantSite site;
    struct Case {
        const char* day;
        const char* time;
        bool in;
    } cases[] = {
        {"2024-05-10", "04:59", false}, {"2024-05-10", "05:00", true},    {"2024-05-10", "1:00 PM", true},
        {"2024-05-11", "04:59", true},  {"2024-05-11", "05:00", false},   {"2024-05-11", "10:00 AM", true},
    };
    for (const Case& c : cases) {
        dbContabilita.exec("DELETE FROM Fatture");
        if (QString(c.time).contains('M'))
            invoice("1/24", c.day, c.time, 10);
        else
            document(DocumentKind::Invoice, c.day, c.time, "10");
        EXPECT_EQ(documentTakings(D, D.addDays(1), true).amount[5], c.in ? Currency(10) : Currency()) << c.day << " " << c.time;
        EXPECT_EQ(documentTakings(D, D.addDays(1), false).amount[5], Currency(10)) << c.day << " " << c.time;
    }
}

TEST(RestaurantTakings, EmptyPeriodLeavesEverythingAtZero) {
    RestaurantSite site;
    const DocumentTakings t = documentTakings(D, D, false);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(t.amount[size_t(r)], Currency());
        EXPECT_EQ(t.covers[size_t(r)], 0);
    }
    EXPECT_EQ(t.firstInvoice, "0");
    EXPECT_EQ(t.lastInvoice, "0");
    EXPECT_EQ(t.firstReceipt, "0");
    EXPECT_EQ(t.lastReceipt, "0");
    EXPECT_TRUE(t.waiters.empty());
}

// Payment words and meal bands by exact keyword; a word of another language is "other" and band 3.
// The waiter list gets "Generico" for a document without waiter and "Ticket" for other payments.
TEST(RestaurantTakings, PaymentFormsBandsWaitersAndRanges) {
    RestaurantSite site;
    EXPECT_EQ(document(DocumentKind::Invoice, "2024-05-10", "13:00", "30", "Contante", "Mario", 3), "00001/24");
    EXPECT_EQ(document(DocumentKind::Invoice, "2024-05-10", "08:00", "12", "Bancomat", "", 1), "00002/24");
    invoice("11/24", "2024-05-10", "20:00", 50, "Cash", "Dinner", "Mario", 4, "Asporto", 5);
    EXPECT_EQ(document(DocumentKind::Receipt, "2024-05-10", "21:00", "40", "Carta credito", "Luca", 1, "Sala 1", "2,50"), "1/24");
    const DocumentTakings t = documentTakings(D, D, false);
    EXPECT_EQ(t.amount[1], Currency(30));
    EXPECT_EQ(t.amount[2], Currency(12));
    EXPECT_EQ(t.amount[4], Currency(50));
    EXPECT_EQ(t.amount[5], Currency(92));
    EXPECT_EQ(t.covers[5], 8);
    EXPECT_EQ(t.amount[8], Currency(40));
    EXPECT_EQ(t.amount[10], Currency(40));
    EXPECT_EQ(t.band[1][2], Currency(12));
    EXPECT_EQ(t.band[2][1], Currency(30));
    EXPECT_EQ(t.band[3][4], Currency(50));
    EXPECT_EQ(t.band[3][3], Currency(40));
    EXPECT_EQ(t.band[3][5], Currency(90));
    EXPECT_EQ(t.bandCovers[3], 5);
    EXPECT_EQ(t.takeAway, Currency(50));
    EXPECT_EQ(t.invoiceDiscount, Currency(5));
    EXPECT_EQ(t.receiptDiscount, money("2.5"));
    EXPECT_EQ(t.firstInvoice, "00001/24");  // compared as texts
    EXPECT_EQ(t.lastInvoice, "11/24");
    EXPECT_EQ(t.firstReceipt, "1/24");
    ASSERT_EQ(t.waiters.size(), 3u);
    EXPECT_EQ(t.waiters[0].name, "Mario");
    EXPECT_EQ(t.waiters[0].covers, 7);
    EXPECT_EQ(t.waiters[0].paid[1], Currency(30));
    EXPECT_EQ(t.waiters[0].paid[4], Currency(50));  // "Ticket"
    EXPECT_EQ(t.waiters[1].name, "Generico");
    EXPECT_EQ(t.waiters[2].paid[3], Currency(40));
}

// Receipts are rounded to the cent after each one, invoices only for display; a fiscal station
// ("fiscale" in any case) reads RicevuteStFiscale; a missing discount counts 0.
TEST(RestaurantTakings, RoundingAndTheFiscalReceiptTable) {
    RestaurantSite site;
    receipt("Ricevute", "1/24", "2024-05-10", "12:00", 10.004);
    receipt("Ricevute", "2/24", "2024-05-10", "12:30", 10.004);
    invoice("1/24", "2024-05-10", "12:00", 10.004);
    invoice("2/24", "2024-05-10", "12:30", 10.004);
    receipt("RicevuteStFiscale", "5/24", "2024-05-10", "12:30", 7, "Contante", "Mario", QVariant());
    DocumentTakings t = documentTakings(D, D, false);
    EXPECT_EQ(t.amount[10], money("20.00"));
    EXPECT_EQ(t.amount[5], money("20.008"));
    EXPECT_EQ(centsHalfEven(t.amount[5]), money("20.01"));
    fiscalDevice().NameHD = "fiscale";
    t = documentTakings(D, D, false);
    EXPECT_TRUE(t.fromFiscalReceipts);
    EXPECT_EQ(t.amount[10], Currency(7));
    EXPECT_EQ(t.receiptDiscount, Currency());
    fiscalDevice().NameHD = "SLIP";
}

// A take-away's takings read the same in either language whichever station wrote it: the bill's
// writers store the room's keyword (an invoice, a receipt and the fiscal receipt's record, the
// room as the order window shows it), and a row an older build wrote with the station's word
// still counts.
TEST(RestaurantTakings, TakeAwayCountsInEitherLanguageWhicheverStationWroteIt) {
    RestaurantSite site;
    const auto speak = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        if (english) addTranslation("Asporto", "Take-away");
        parolechiavetradotte(english ? TranslateFunction(Traduci) : TranslateFunction());
    };
    for (const bool writerEnglish : {false, true}) {
        dbContabilita.exec("DELETE FROM Fatture");
        dbContabilita.exec("DELETE FROM Ricevute");
        dbContabilita.exec("DELETE FROM RicevuteStFiscale");
        speak(writerEnglish);
        ASSERT_EQ(takeAwayRoom(), writerEnglish ? "Take-away" : "Asporto");
        document(DocumentKind::Invoice, "2024-05-10", "13:00", "30", "Contante", "Mario", 1, takeAwayRoom());
        document(DocumentKind::Receipt, "2024-05-10", "13:10", "12", "Contante", "Mario", 1, takeAwayRoom());
        document(DocumentKind::Receipt, "2024-05-10", "13:20", "5", "Contante", "Mario", 1, "Sala 1");
        {
            platform::UnitOfWork uow(dbContabilita);
            RestaurantReceiptRecord r;
            r.when = QDateTime(D, QTime(13, 30));
            r.number = 7;
            r.totale = r.unrounded = Currency(8);
            r.sala = takeAwayRoom();
            writeReceiptRecord(uow, r);
            uow.commit();
        }
        for (const char* table : {"Fatture", "Ricevute", "RicevuteStFiscale"})
            EXPECT_EQ(dbContabilita.scalar(QString("SELECT COUNT(*) FROM %1 WHERE Sala = 'Asporto'").arg(table)).toInt(), 1) << table;
        for (const bool readerEnglish : {false, true}) {
            SCOPED_TRACE(std::string(writerEnglish ? "written in English" : "written in Italian") +
                         (readerEnglish ? ", read in English" : ", read in Italian"));
            speak(readerEnglish);
            EXPECT_EQ(documentTakings(D, D, false).takeAway, Currency(42));
            fiscalDevice().NameHD = "fiscale";
            EXPECT_EQ(documentTakings(D, D, false).takeAway, Currency(38));
            fiscalDevice().NameHD = "SLIP";
        }
    }
    // An older English station's row.
    speak(true);
    invoice("9/24", "2024-05-10", "20:00", 4, "Contante", "Cena", "Mario", 1, "Take-away");
    EXPECT_EQ(documentTakings(D, D, false).takeAway, Currency(46));
    speak(false);
}

// Saldi.ini by waiter: the business days of the period, "N.C." for no waiter, the discount only
// from a line of more than ten fields, a single line shown as read and a sum as plain number text.
TEST(RestaurantTakings, PrebillTakingsByWaiterFromSaldi) {
    RestaurantSite site;
    const QByteArray lines =
        "- 10/05/2024;Euro 25,50; Coperti 2; Sala A; Tavolo 1; Cameriere:Mario; Ore:14.30.00; Comanda:1; CartaC:0; TipoCartaC:; "
        "Tot.Sconto:1,00\r\n"
        "- 10/05/2024;Euro 10,00; Coperti 1; Sala A; Tavolo 2; Cameriere:Mario; Ore:21.00.00; Comanda:2; CartaC:0; TipoCartaC:\r\n"
        "- 10/05/2024;Euro 99,00; Coperti 1; Sala A; Tavolo 3; Cameriere:Mario; Ore:04.10.00; Comanda:3; CartaC:0; TipoCartaC:; "
        "Tot.Sconto:0\r\n"
        "- 11/05/2024;Euro 1.200,00; Coperti 4; Sala A; Tavolo 4; Cameriere:; Ore:03.00.00; Comanda:4; CartaC:0; TipoCartaC:; "
        "Tot.Sconto:0\r\n"
        "- 11/05/2024;Euro 7,00; Coperti 1; Sala A; Tavolo 5; Cameriere:Luca; Ore:12.00.00; Comanda:5; CartaC:0; TipoCartaC:; "
        "Tot.Sconto:0\r\n"
        "- 11/05/2024;Euro abc; Coperti 3; Sala A; Tavolo 6; Cameriere:Anna; Ore:02.00.00; Comanda:6; CartaC:0; TipoCartaC:; "
        "Tot.Sconto:0\r\n"
        "\r\n";
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini", lines);
    const std::vector<PrebillWaiter> w = prebillWaiters(D, D.addDays(1), "RiepilogoSpese", "CalcolaTotaliFat_Ric");
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].name, "Mario");
    EXPECT_EQ(w[0].shownAmount(), "35,5");
    EXPECT_EQ(w[0].shownCovers(), "3");
    EXPECT_EQ(w[0].shownDiscount(), "1");
    EXPECT_EQ(w[1].name, "N.C.");
    EXPECT_EQ(w[1].shownAmount(), "1200,00");
    EXPECT_EQ(w[2].name, "Anna");
    EXPECT_EQ(w[2].shownAmount(), "0");
    EXPECT_EQ(w[2].shownCovers(), "3");
    // Three days: the day between the first and the last counts whole, as it does in the
    // period's invoices and receipts; the last day still only up to 06:00.
    const std::vector<PrebillWaiter> three = prebillWaiters(D.addDays(-1), D.addDays(1), "RiepilogoSpese", "CalcolaTotali");
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].name, "Mario");
    EXPECT_EQ(three[0].shownAmount(), "134,5");
    EXPECT_EQ(three[1].name, "N.C.");
    EXPECT_EQ(three[2].name, "Anna");
    // One day: all of it; a missing file: nothing, logged.
    EXPECT_EQ(prebillWaiters(D, D, "RiepilogoSpese", "CalcolaTotali")[0].shownAmount(), "134,5");
    QFile::remove(site.path("Drives/C/Vexano/BckP/Saldi.ini"));
    EXPECT_TRUE(prebillWaiters(D, D, "RiepilogoSpese", "CalcolaTotali").empty());
    EXPECT_TRUE(site.errorLog().contains("RiepilogoSpese-CalcolaTotali")) << site.errorLog().toStdString();
}

// Dish lines by category: a dish with variants counts under the dish, categories of one
// department share its row, unknown dishes and discount lines stay out; a discount is spread.
TEST(RestaurantTakings, SalesByCategoryAndDepartment) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Bistecca', 'Secondi'), "
                 "('2', 'Vino', 'Bevande'), ('3', 'Birra', 'Birre'), ('4', 'Lasagne', 'Primi'), ('5', 'Gnocchi', 'PRIMI')");
    site.setIni("SetUp.ini", "CategorieReparti", "Bevande", "3");
    site.setIni("SetUp.ini", "CategorieReparti", "Birre", "3");
    site.setIni("SetUp.ini", "CategorieReparti", "Secondi", "x");
    RepartiRam() = {{1, "Cucina"}, {2, "Bar"}, {3, "Cantina"}, {}};
    const HistoryRows lines = {
        {"1", "Bistecca + Funghi", "1", "R1", "10/05/2024", "20,00", ""}, {"2", "Vino", "2", "R1", "10/05/2024", "30,00", ""},
        {"3", "Birra", "1", "R2", "10/05/2024", "5,00", ""},              {"4", "Lasagne", "1", "R2", "10/05/2024", "9,00", ""},
        {"5", "Gnocchi", "2", "R2", "10/05/2024", "16,00", ""},           {"6", "Pane", "1", "R2", "10/05/2024", "1,00", ""},
        {"7", "SCONTO", "1", "R2", "10/05/2024", "-5,00", ""},
    };
    std::vector<CategoryGroup> g = groupByCategory(lines, true);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].name, "Secondi");
    EXPECT_EQ(g[0].department, "0");
    EXPECT_EQ(g[0].total, Currency(20));
    EXPECT_EQ(g[1].name, "Cantina");
    EXPECT_EQ(g[1].department, "3");
    EXPECT_EQ(g[1].quantity, 3);
    EXPECT_EQ(g[1].total, Currency(35));
    EXPECT_EQ(g[2].name, "Primi");
    EXPECT_EQ(g[2].total, Currency(25));

    std::vector<CategoryGroup> spread = {{"Secondi", "0", 1, Currency(110)}};
    spreadDiscount(spread, Currency(1000), Currency(100));
    EXPECT_EQ(spread[0].total, Currency(100));
    EXPECT_EQ(spread[0].beforeDiscount, Currency(110));
    std::vector<CategoryGroup> none = {{"Secondi", "0", 1, Currency(110)}};
    spreadDiscount(none, Currency(1000), Currency());
    EXPECT_FALSE(none[0].discounted);
    EXPECT_EQ(groupByCategory(lines, false).size(), 3u);  // no dish "SCONTO": left out anyway
}

// The dishes of a period's lines are looked up in one statement, however many: a short name that
// matches wins over an earlier dish's full name, a full name alone finds its dish, case aside;
// names with quotes and backslashes are found as written.
TEST(RestaurantTakings, DishesOfTheLinesLookedUpInOneStatement) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, TipoPiatto) VALUES "
                 "('1', 'Minerale', 'Acqua', 'Bibite'), ('2', ' Acqua ', 'Acqua frizzante', 'Bevande'), "
                 "('3', 'Tagliata', 'Tagliata di manzo', 'Secondi'), ('4', 'Vino \"Rosso\" \\ casa', NULL, 'Vini')");
    HistoryRows lines = {{"1", "acqua", "2", "R1", "10/05/2024", "3,00", ""},
                         {"2", "TAGLIATA DI MANZO + Rucola", "1", "R1", "10/05/2024", "18,00", ""},
                         {"3", "Vino \"Rosso\" \\ casa", "1", "R1", "10/05/2024", "12,00", ""},
                         {"4", "Acqua", "1", "R1", "10/05/2024", "1,50", ""}};
    for (int i = 0; i < 200; ++i) lines.push_back({"x", "Piatto " + QString::number(i), "1", "R1", "10/05/2024", "1,00", ""});
    const quint64 before = platform::statementCount();
    const std::vector<CategoryGroup> g = groupByCategory(lines, true);
    EXPECT_EQ(platform::statementCount() - before, 1u);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].name, "Bevande");
    EXPECT_EQ(g[0].quantity, 3);
    EXPECT_EQ(g[0].total, Currency::fromText("4.50"));
    EXPECT_EQ(g[1].name, "Secondi");
    EXPECT_EQ(g[2].name, "Vini");
    EXPECT_EQ(g[2].total, Currency(12));
}

// A search fills the frames, the totals, the number ranges and the category lists with the
// discount spread; a first day after the last is refused with "Data non Valida".
TEST(RestaurantTakingsWindow, SearchFillsFramesTotalsAndCategories) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    parolechiavetradotte();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Bistecca', 'Secondi')");
    ASSERT_EQ(document(DocumentKind::Invoice, "2024-05-10", "13:00", "900", "Contante", "Mario", 4, "Sala 1", "100"), "00001/24");
    ASSERT_EQ(document(DocumentKind::Receipt, "2024-05-10", "20:00", "100", "Bancomat", "Luca", 1, "Sala 1", "abc"), "1/24");
    site.clock().set(QDateTime(D, QTime(13, 0)));
    writeOrderHistory({2, "00001/24", {{"Bistecca + Funghi", "2", "110,00", ""}}, "100,00", "", true, "1"});
    auto& w = form<RiepilogoSpese>();
    w.Load();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    w.CmdCerca_Click();
    EXPECT_EQ(w.MaskDal->text(), "10/05/2024");
    EXPECT_EQ(w.fatture[1]->text(), "900,00");
    EXPECT_EQ(w.copertiFatture[5]->text(), "4");
    EXPECT_EQ(w.ricevute[2]->text(), "100,00");
    EXPECT_EQ(w.TxtScontoFattura->text(), "100,00");
    EXPECT_EQ(w.Pranzo[0]->text(), "900,00");
    EXPECT_EQ(w.Cena[5]->text(), "1");
    EXPECT_EQ(w.LblTotaleIncasso->text(), "Totale Incasso: 1.000,00 €");
    EXPECT_EQ(w.LblTotCoperti->text(), "Totale Coperti: 5");
    EXPECT_EQ(w.FrFatture->title(), "Fatture Dal 00001/24 Al 00001/24");
    EXPECT_EQ(w.FrRicevute->title(), "Ricevute Dal 1/24 Al 1/24");
    EXPECT_EQ(w.ListView1->model().count(), 2);
    ASSERT_EQ(w.LstGeneri->model().count(), 1);
    EXPECT_EQ(w.LstGeneri->model().item(1).Text, "Secondi");
    EXPECT_EQ(w.LstGeneri->model().item(1).SubItems(2), "100");
    EXPECT_EQ(w.LstGeneri->model().item(1).SubItems(4), "110,00");

    // A period of no document: every figure 0, the ranges from 0 to 0, both category lists empty.
    w.MaskDalRicerca->setDate(D.addDays(3));
    w.MaskAlRicerca->setDate(D.addDays(3));
    w.CmdCerca_Click();
    for (const auto* band : {&w.ColaZ, &w.Pranzo, &w.Cena})
        for (QLabel* l : *band) EXPECT_EQ(l->text(), "0") << l->objectName().toStdString();
    EXPECT_EQ(w.LblTotaleIncasso->text(), "Totale Incasso: 0 €");
    EXPECT_EQ(w.LblTotCoperti->text(), "Totale Coperti: 0");
    EXPECT_EQ(w.FrFatture->title(), "Fatture Dal 0 Al 0");
    EXPECT_EQ(w.FrRicevute->title(), "Ricevute Dal 0 Al 0");
    EXPECT_EQ(w.LstGeneri->model().count(), 0);
    EXPECT_EQ(w.LstGeneriP->model().count(), 0);
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    w.CmdCerca_Click();

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Data non Valida
    w.MaskDalRicerca->setDate(D.addDays(1));
    w.MaskAlRicerca->setDate(D);
    w.CmdCerca_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.fatture[1]->text(), "900,00");  // the refused search changed nothing
    w.Unload();
}

// A receipt issued after midnight: with the night's box unticked the totals take the calendar
// day, and so do the category lists; ticked, both leave it to the business day before.
TEST(RestaurantTakingsWindow, TheCategoryListsReadThePeriodOfTheTotals) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    parolechiavetradotte();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Bistecca', 'Secondi')");
    ASSERT_EQ(document(DocumentKind::Receipt, "2024-05-10", "01:30", "40", "Contante", "Luca", 2), "1/24");
    site.clock().set(QDateTime(D, QTime(1, 30)));
    writeOrderHistory({1, "1/24", {{"Bistecca", "2", "40,00", ""}}, "", "", false, "1"});
    auto& w = form<RiepilogoSpese>();
    w.Load();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    for (bool night : {false, true}) {
        w.CkQueryTurno->setChecked(night);
        w.CmdCerca_Click();
        const bool counted = w.LblTotaleIncasso->text().contains("40,00");
        EXPECT_EQ(counted, !night) << w.LblTotaleIncasso->text().toStdString();
        ASSERT_EQ(w.LstGeneri->model().count(), counted ? 1 : 0) << "night box " << night << ", totals " << w.LblTotaleIncasso->text().toStdString();
        if (counted) EXPECT_EQ(w.LstGeneri->model().item(1).Text, "Secondi");
    }
    w.Unload();
}

// The waiter list shows every payment cell a document added into, a complimentary receipt's 0
// included; a column no document of the waiter reached stays empty.
TEST(RestaurantTakingsWindow, AWaitersCellOfAComplimentaryReceiptReadsZero) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    parolechiavetradotte();
    RestaurantDocument gift = restaurantDocument(DocumentKind::Receipt, "2024-05-10", "20:00", "0");
    gift.exception = "OMAGGIO";
    gift.waiter = "Luca";
    writeRestaurantDocument(gift);
    auto& w = form<RiepilogoSpese>();
    w.Load();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    w.CmdCerca_Click();
    ASSERT_EQ(w.ListView1->model().count(), 1);
    const ListItem& luca = w.ListView1->model().item(1);
    EXPECT_EQ(luca.Text, "Luca");
    EXPECT_EQ(QStringList({luca.SubItems(1), luca.SubItems(2), luca.SubItems(3)}), QStringList({"1", "0", ""}));
    w.Unload();
}

// The grouped sums of one frame: the card words add into the card labels, any other word into
// the other labels, cash and Bancomat only when the period has them; receipts count settled only,
// so a period of unsettled receipts clears the card and other labels and leaves the rest.
TEST(RestaurantTakingsWindow, TheGroupedSumsFillOneFramesPaymentLabels) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    parolechiavetradotte();
    dbContabilita.exec("INSERT INTO ModalitaPagamento (Modalita, CartaCredito) VALUES ('Visa', -1), ('Amex', -1), ('Assegno', 0)");
    document(DocumentKind::Invoice, "2024-05-10", "13:00", "100", "Visa", "Mario", 2);
    document(DocumentKind::Invoice, "2024-05-10", "13:10", "50", "Amex", "Mario", 1);
    document(DocumentKind::Invoice, "2024-05-10", "13:20", "30", "Contante", "Mario", 3);
    document(DocumentKind::Invoice, "2024-05-10", "13:30", "20", "Assegno", "Mario", 1);
    RestaurantDocument gift = restaurantDocument(DocumentKind::Receipt, "2024-05-10", "20:00", "15");
    gift.exception = "OMAGGIO";
    writeRestaurantDocument(gift);
    auto& w = form<RiepilogoSpese>();
    w.Load();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    for (auto* group : {&w.fatture, &w.copertiFatture, &w.ricevute, &w.copertiRicevute})
        for (size_t k = 1; k <= 5; ++k) (*group)[k]->setText("kept");
    w.RecuperaDatiFat_Ric("Fat");
    const auto captions = [](const std::array<QLabel*, 6>& labels) {
        QStringList c;
        for (size_t k = 1; k <= 5; ++k) c << labels[k]->text();
        return c;
    };
    EXPECT_EQ(captions(w.fatture), QStringList({"30,00", "kept", "150,00", "20,00", "200,00"}));
    EXPECT_EQ(captions(w.copertiFatture), QStringList({"3", "kept", "3", "1", "7"}));
    w.RecuperaDatiFat_Ric("Ric");
    EXPECT_EQ(captions(w.ricevute), QStringList({"kept", "kept", "", "", "kept"}));
    EXPECT_EQ(captions(w.copertiRicevute), QStringList({"kept", "kept", "", "", "kept"}));
    w.Unload();
}

// The double click on the fiscal printer's frame reads the quantities sold by category and by
// dish out of the year's non-fiscal history, as the bill's close writes it, into the window's
// tables of every category and dish (names matched exactly, a name not sold left at 0).
TEST(RestaurantTakingsWindow, TheFrameReadsTheNonFiscalHistoryQuantities) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    site.clock().set(QDateTime(D, QTime(13, 0)));
    QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
    station().PathBackup = "c:\\Vexano\\BckP";
    dbZorid.exec("INSERT INTO TipoPiatto (Genere) VALUES ('Primi'), ('Secondi')");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, TipoPiatto) VALUES ('1', 'Lasagne', 'Lasagne', 'Primi'), "
                 "('2', 'Bistecca', 'Bistecca', 'Secondi')");
    ASSERT_TRUE(CreaStoricoNF(D.year()));
    {
        platform::Database yearly("yearly");
        yearly.open(yearlyHistoryFile(D.year()));
        platform::UnitOfWork uow(dbZorid, {{&yearly, "sto"}});
        storeYearlyHistoryLine(uow, "sto.StoricoComande", {40, "Lasagne", money("9"), 2, "Primi", "1", "13:00:00"}, D);
        storeYearlyHistoryLine(uow, "sto.StoricoComande", {41, "Lasagne", money("9"), 1, "Primi", "1", "20:00:00"}, D);
        uow.commit();
    }
    auto& w = form<RiepilogoSpese>();
    w.Load();
    ASSERT_EQ(w.VettoreGeneri.size(), 2u);
    ASSERT_EQ(w.VettorePiatti.size(), 2u);
    EXPECT_EQ(w.VettorePiatti[1].name, "Lasagne");
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    {
        ModalScript script;  // no register, no table open: the takings print, then the backup's question
        script.expect("frmCodice").click("CmdOk");  // function password 2 not set: an empty code passes
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.lblNF_DblClick();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(script.shown().size(), 2) << seen(script);
    }
    EXPECT_EQ(w.VettoreGeneri[0].quantity, 3);  // Primi
    EXPECT_EQ(w.VettoreGeneri[1].quantity, 0);
    EXPECT_EQ(w.VettorePiatti[1].quantity, 3);  // Lasagne
    EXPECT_EQ(w.VettorePiatti[0].quantity, 0);  // Bistecca
    w.Unload();
}

// A search reads the order history in one pass, whatever its length: each line's document and
// each dish's category are not looked up one statement at a time. The lines are written by the
// bill's own history writer.
TEST(RestaurantTakingsWindow, TheSearchsStatementsDoNotGrowWithTheLines) {
    UiFixture site(RestaurantSite::options());
    site.clock().set(QDateTime(D, QTime(13, 0)));
    PathProgramma();
    parolechiavetradotte();
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Bistecca', 'Secondi'), ('2', 'Vino', 'Bevande')");
    auto& w = form<RiepilogoSpese>();
    w.Load();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    qint32 receipt = 0;
    const auto bill = [&](int lines) {
        ListModel conto;
        addBillColumns(conto);
        for (int i = 0; i < lines; ++i) {
            ListItem& r = conto.add(i % 2 ? "Bistecca" : "Vino");
            setBillRowFigures(r, "1", "10", QString());
        }
        std::vector<RigaVettoreStorico> none(1);
        StoricoComandaScontrino("FrmNewConto", "1", conto, false, ++receipt, none);
    };
    const auto statements = [&] {
        const quint64 before = platform::statementCount();
        w.CmdCerca_Click();
        return platform::statementCount() - before;
    };
    bill(2);
    const quint64 few = statements();
    for (int i = 0; i < 4; ++i) bill(10);
    EXPECT_EQ(statements(), few);
    ASSERT_EQ(w.LstGeneri->model().count(), 2);
    EXPECT_EQ(w.LstGeneri->model().item(1).Text, "Bevande");  // in the order its first line is met
    EXPECT_EQ(w.LstGeneri->model().item(1).SubItems(1), "21");
    EXPECT_EQ(w.LstGeneri->model().item(2).SubItems(1), "21");
    w.Unload();
}

namespace {

// A restaurant site whose function password 2 is "due".
struct GuardedTakings : UiFixture {
    GuardedTakings() : UiFixture(RestaurantSite::options()) {
        clock().set(QDateTime(D, QTime(13, 0)));
        PathProgramma();
        parolechiavetradotte();
        interfaceSettings().LevelZ = functionPasswordHash("due");
        interfaceSettings().TastieraVirtualeAttiva = false;
    }
    // The dialog's answers: the right code, or a wrong one refused and the dialog left.
    static void answer(ModalScript& script, bool right) {
        if (right) {
            script.expect("frmCodice").type("TxtCodice", "DUE").click("CmdOk");
            return;
        }
        script.expect("frmCodice").type("TxtCodice", "uno").click("CmdOk").click("CmdEsci");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "PASSWORD ERRATA RIPROVARE"
    }
};

}  // namespace

// "Fattura Scontrini" opens the invoice-from-receipts window modally once function password 2
// is given, and nothing when it is not.
TEST(RestaurantTakingsWindow, TheInvoiceOfReceiptsKeyAsksFunctionPassword2) {
    GuardedTakings site;
    auto& w = form<RiepilogoSpese>();
    ASSERT_EQ(w.CmdFatturaScontrini->text(), "Fattura Scontrini");
    {
        ModalScript script;
        GuardedTakings::answer(script, false);
        w.CmdFatturaScontrini->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_FALSE(isFormLoaded("frmFatture"));
    }
    {
        ModalScript script;
        GuardedTakings::answer(script, true);
        script.expect("frmFatture").click("CmdClose");  // shown modally: handed to the script
        w.CmdFatturaScontrini->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    w.Unload();
}

// The double click on the fiscal printer's frame always asks function password 2 before its
// print; "Stampa Corrispettivi" asks it only when the station's settings say so. Refused, nothing
// is printed.
TEST(RestaurantTakingsWindow, TheFiscalSummaryAndTheAskedTakingsPrintNeedFunctionPassword2) {
    GuardedTakings site;
    ASSERT_EQ(document(DocumentKind::Receipt, "2024-05-10", "13:00", "40"), "1/24");
    const QString printed = site.rootPath("Stampe/Corrispettivi_10_05_2024.txt");
    auto& w = form<RiepilogoSpese>();
    w.MaskDalRicerca->setDate(D);
    w.MaskAlRicerca->setDate(D);
    fiscalDevice().RegCassaPresente = false;
    const auto frame = [&] { w.lblNF_DblClick(); };
    const auto key = [&] { w.Command1.at(2)->click(); };
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* setting;  // StampaConPassword written first; nullptr: as it is (missing at first)
        bool asks, right;
        bool backupAsked;  // the fiscal summary's backup question after its print
    };
    const Case cases[] = {
        {"frame, refused", frame, nullptr, true, false, false},
        {"frame, given", frame, nullptr, true, true, true},
        {"key, not asked", key, nullptr, false, false, false},
        {"key, asked and refused", key, "Vero", true, false, false},
        {"key, asked and given", key, "vero", true, true, false},
        {"key, setting off", key, "FALSO", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(printed);
        if (c.setting) ScriviIni(settings::filePath(settings::File::StationStFisc), "Riepilogo", "StampaConPassword", c.setting);
        ModalScript script;
        if (c.asks) GuardedTakings::answer(script, c.right);
        if (c.backupAsked) script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no backup
        c.press();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(QFile::exists(printed), !c.asks || c.right);
    }
    w.Unload();
}

// The set-up's takings-print switches choose the print's sections: each one ticked in the set-up
// window brings its section, with the figures of the search, and cleared takes it away again.
TEST(RestaurantTakingsWindow, TheSetUpsTakingsPrintSwitchesChooseItsSections) {
    GuardedTakings site;
    RestaurantDocument r = restaurantDocument(DocumentKind::Receipt, "2024-05-10", "13:00", "40");
    r.table = "7";
    r.waiter = "Lucia";
    r.covers = 3;
    ASSERT_EQ(writeRestaurantDocument(r), "1/24");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Bistecca', 'Secondi')");
    writeOrderHistory({1, "1/24", {{"Bistecca", "2", "40,00", ""}}, "", "", false, "31"});
    // in the deletion writer's forms: the day at midnight, the time of deletion with its seconds
    dbZorid.exec("INSERT INTO PortateEliminate (Data, DataAnnul, OraAnnul, portata, Qta, Tavolo, Coperti, Sala) "
                 "VALUES ('2024-05-10 00:00:00', '2024-05-10 00:00:00', '12:40:00', 'Tiramisu', 1, '7', 3, 'Sala 1')");
    fiscalDevice().RegCassaPresente = false;
    const QString file = site.rootPath("Stampe/Corrispettivi_10_05_2024.txt");
    const auto print = [&] {
        auto& w = form<RiepilogoSpese>();
        w.MaskDalRicerca->setDate(D);
        w.MaskAlRicerca->setDate(D);
        w.Command1.at(2)->click();
        w.Unload();
        QStringList texts;
        for (const printfile::PrintLine& l : printfile::readPrintFile(file).lines) texts << l.text.trimmed();
        return texts;
    };
    const auto setUp = [&](const QStringList& controls) {
        auto* s = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(s, nullptr);
        for (const QString& c : controls) s->switches.value(c)->click();
        s->Unload();
    };
    struct Section {
        const char* control;
        const char* title;
        const char* line;  // a line of the section, its start
    };
    const Section sections[] = {
        {"CkFormePagamento", "Forme Pagamento", "Contante           40,00"},
        {"CkTavoli", "Elenco Tavoli", "Tavolo 7           40,00     3"},
        {"CkCameriere", "Statistiche Cameriere", "Lucia              40,00     3"},
        {"CkAnnullamenti", "Elenco Annullamenti", "10/05/2024 12:40 Tiramisu                 1 Tavolo 7"},
        {"CkPortateVendute", "Elenco Portate Vendute", "Secondi            2       40,00"},
        {"CkReparti", "Totali per Reparto", "Reparto 0          40,00"},
    };
    QStringList controls{"CkReport"};
    for (const Section& s : sections) controls << s.control;

    const QStringList plain = print();
    for (const Section& s : sections) EXPECT_FALSE(plain.contains(s.title)) << s.title;
    setUp(controls);
    const QStringList all = print();
    for (const Section& s : sections) {
        EXPECT_TRUE(all.contains(s.title)) << s.title;
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const QString& t) { return t.startsWith(s.line); }))
            << s.line << "\n" << all.join("\n").toStdString();
    }
    EXPECT_EQ(all.count("Corrispettivi"), 2) << "the day's earlier report ahead of this one";
    setUp(controls);
    const QStringList again = print();
    for (const Section& s : sections) EXPECT_FALSE(again.contains(s.title)) << s.title;
    EXPECT_EQ(again.count("Corrispettivi"), 1);
}

// After the fiscal summary's print the print files are handed over and the data backed up on the
// data-saving drive: asked first while the set-up's "Domanda azzeramento preconti" is ticked (as
// it opens on a new station), done without a word once it is cleared; a "no" backs up nothing.
TEST(RestaurantTakingsWindow, TheBackupAfterTheFiscalSummaryAsksAsTheSetUpSays) {
    GuardedTakings site;
    ASSERT_EQ(document(DocumentKind::Receipt, "2024-05-10", "13:00", "40"), "1/24");
    fiscalDevice().RegCassaPresente = false;
    QDir().mkpath(site.rootPath("Drives/f"));
    interfaceSettings().DrvSalvaDati = "f:";
    const auto backedUp = [] { return QFile::exists(platform::localPath("f:\\VexanoBck\\Dati\\DbBar.sqlite")); };
    const auto setUp = [&](bool clickAsk) {
        auto* s = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(s, nullptr);
        if (clickAsk) s->switches.value("CkDomandaAzz")->click();
        s->Unload();
    };
    const auto summary = [&](const char* answer) {
        auto& w = form<RiepilogoSpese>();
        w.MaskDalRicerca->setDate(D);
        w.MaskAlRicerca->setDate(D);
        ModalScript script;
        GuardedTakings::answer(script, true);
        if (answer) script.expect("FrmNewMsgBox").click(answer);
        w.lblNF_DblClick();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        QStringList texts;
        for (const auto& shown : script.shown()) texts << shown.texts.value("LblTitolo");
        w.Unload();
        return texts;
    };
    setUp(false);
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationStFisc), "ST", "DomadaAzzeramento", "?"), "Vero");
    const QStringList no = summary("cmdAnnulla");
    EXPECT_TRUE(no.contains("Vuoi azzerare i files di stampa e creare Backup dei dati?")) << no.join("|").toStdString();
    EXPECT_FALSE(backedUp());
    summary("CmdOk");
    EXPECT_TRUE(backedUp());
    QFile::remove(platform::localPath("f:\\VexanoBck\\Dati\\DbBar.sqlite"));
    setUp(true);
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationStFisc), "ST", "DomadaAzzeramento", "?"), "Falso");
    summary(nullptr);
    EXPECT_TRUE(backedUp());
}
