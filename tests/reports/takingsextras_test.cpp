#include "reports/restauranttakings/takingsextras.h"

#include "core/base/datetext.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "reports/restauranttakings/restauranttakings.h"

#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/paymentkeywords.h"
#include "tests/cashdesk/tillfixture.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "documents/invoices/invoicedata.h"
#include "platform/clock.h"
#include "modalscript.h"
#include "platform/database.h"
#include "masterdata/staff/staffstore.h"
#include "restaurantdocument.h"
#include "restaurantsite.h"
#include "statementplans.h"

#include <QFile>
#include <QSqlQuery>
#include <optional>
#include <gtest/gtest.h>

namespace {

const QDate D(2024, 5, 10);

// A waiter of the code, saved by the staff register.
void staffMember(const QString& code, const QString& surname, const QString& name) {
    StaffEntry e;
    e.codColl = code;
    e.cognome = surname;
    e.nome = name;
    ASSERT_EQ(saveStaff(e), code);
}

// A table's sale booked by the till: its document number stamped with the time of the sale, the
// waiter in the sale's notes ("-" for none), one dish of no shop product, as the bill fills the till.
void tableSale(const QDate& day, QTime at, qint32 number, qint16 form, const QString& total, const QString& waiter) {
    SaleRecord sale;
    sale.number = number;
    sale.date = day;
    sale.time = at;
    sale.paymentForm = form;
    sale.paymentName = paymentKeyword(form);
    sale.total = Currency::fromText(total);
    sale.notes = waiter;
    sale.docNumber = ConvertData(day) + "*" + at.toString("HH:mm:ss") + "*-" + QString::number(number);
    sale.rows = {tillRow("1", "Lasagne", total, "0", total)};
    sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
    bookSale(sale);
}

// The restaurant's record of a fiscal receipt, written after the print's pause.
void receiptRecord(const QDateTime& when, qint32 number, const QString& total, const QString& covers, const QString& waiter = QString()) {
    platform::UnitOfWork restaurant(dbContabilita);
    RestaurantReceiptRecord record;
    record.when = when;
    record.number = number;
    record.totale = record.unrounded = Currency::fromText(total);
    record.coperti = covers;
    record.cameriere = record.note = waiter;
    writeReceiptRecord(restaurant, record);
    restaurant.commit();
}

// An older site's row, typed: a shift word of another language.
void typedDocument(const QString& table, const QString& number, const QString& day, const QString& time, double total,
                   const QString& waiter, int covers, const QString& shift, const QString& payment = "Contante") {
    const bool invoice = table == "Fatture";
    dbContabilita.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, Totale, Cameriere, Coperti, Turno, Comanda, Saldata) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1', -1)")
                           .arg(table, invoice ? "NumFattura" : "CodRicevuta", invoice ? "DataFattura" : "Data",
                                invoice ? "OrarioEmissione" : "OraEmissione", invoice ? "ModPagamento" : "Modalita"),
                       {number, day + " 00:00:00", time, payment, total, waiter, covers, shift});
}

// An invoice or receipt stored by the bill's writer under the number's counter; the shift the
// writer gives its time is the one the case names. An unsettled document is a complimentary one.
void document(const QString& table, const QString& number, const QString& day, const QString& time, double total,
              const QString& waiter, int covers = 2, const QString& shift = "Cena", const QString& payment = "Contante",
              bool settled = true) {
    const bool invoice = table == "Fatture";
    const QByteArray amount = QByteArray::number(total);
    RestaurantDocument d = restaurantDocument(invoice ? DocumentKind::Invoice : DocumentKind::Receipt, day, time, amount.constData(),
                                              number.section('/', 0, 0).toInt());
    d.waiter = waiter;
    d.covers = covers;
    d.payment = payment;
    d.order = "1";
    if (!settled) d.exception = "OMAGGIO";
    const QString written = writeRestaurantDocument(d);
    EXPECT_EQ(written, invoice ? number.rightJustified(8, '0') : number);
    EXPECT_EQ(dbContabilita.scalar(QStringLiteral("SELECT Turno FROM %1 WHERE %2 = ?").arg(table, invoice ? "NumFattura" : "CodRicevuta"),
                                   {written})
                  .toString(),
              shift)
        << number.toStdString();
}

void prebill(const QString& day, const QString& time, double amount, const QString& waiter, int covers, const QString& shift = "Cena",
             const QVariant& card = QVariant()) {
    dbZorid.exec("INSERT INTO AppoCont (Dta, Imp, Nt, NCa, NCo, RA, Tno, CC) VALUES (?, ?, '5', ?, ?, ?, ?, ?)",
                 {day + " 00:00:00", amount, waiter, covers, "1899-12-30 " + time, shift, card});
}

using platform::Currency;

}  // namespace

// The business day runs from after 05:00 of D to 05:00 of D + 1 included, with no gap at midnight.
TEST(TakingsExtras, OneBusinessDayInterval) {
    struct Case {
        int dayOffset;
        QTime time;
        bool in;
    } cases[] = {
        {0, QTime(5, 0), false}, {0, QTime(5, 0, 1), true}, {0, QTime(23, 59, 30), true}, {1, QTime(0, 0), true},
        {1, QTime(0, 0, 30), true}, {1, QTime(3, 0), true}, {1, QTime(5, 0), true}, {1, QTime(5, 0, 1), false},
        {-1, QTime(23, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(inBusinessDay(D, D.addDays(c.dayOffset), c.time), c.in) << c.dayOffset << c.time.toString().toStdString();
}

// Per waiter key, pre-bill lines, invoices and receipts merged into one line; a second run with
// other documents shows only its own.
TEST(TakingsExtras, WaiterStatisticsMergeSourcesAndRunsDoNotMix) {
    RestaurantSite site;
    staffMember("7", "Rossi", "Mario");
    staffMember("8", "Verdi", "");
    document("Fatture", "1/24", "2024-05-10", "21:00", 100, "Rossi Mario", 2);
    document("Fatture", "2/24", "2024-05-11", "03:00", 34.5, "Rossi M.", 1);
    document("Ricevute", "1/24", "2024-05-10", "13:00", 1100, "Rossi", 3, "Pranzo");
    document("Ricevute", "2/24", "2024-05-10", "05:00", 9, "Rossi", 3, "Colazione");  // the day before
    document("Ricevute", "3/24", "2024-05-10", "20:00", 12, "Sconosciuto Lungo Nome", 1);
    document("Ricevute", "4/24", "2024-05-10", "20:30", 8, "Verdi", 1);
    for (int i = 0; i < 3; ++i) prebill("2024-05-10", "14:00:00", 0.1, "7", 1);
    const QStringList lines = STampaStatCamerieri(D);
    ASSERT_EQ(lines.size(), 5) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0], "***** Statistiche di Servizio *****");
    EXPECT_EQ(lines[1], "Dipendente        Com - Cop - Importo ");
    EXPECT_EQ(lines[2], "7=Rossi Mario    6     9      1234.8");
    EXPECT_EQ(lines[3], "Sconosciuto Lungo Nome=Sconosciuto    1     1      12");
    EXPECT_EQ(lines[4], "8=               1     1      8");
    dbContabilita.exec("DELETE FROM Fatture");
    dbContabilita.exec("DELETE FROM Ricevute");
    dbZorid.exec("DELETE FROM AppoCont");
    EXPECT_EQ(STampaStatCamerieri(D).size(), 2);
}

// The staff register is read once per waiter name, not once per document: a busy day of one
// waiter runs as many statements as a day with one receipt.
TEST(TakingsExtras, WaiterStatisticsReadTheStaffOncePerName) {
    RestaurantSite site;
    staffMember("7", "Rossi", "Mario");
    const auto statementsFor = [](int receipts) {
        dbContabilita.exec("DELETE FROM Ricevute");
        for (int i = 1; i <= receipts; ++i)
            document("Ricevute", QString::number(i) + "/24", "2024-05-10", "20:00", 10, "Rossi", 1);
        const quint64 before = platform::statementCount();
        const QStringList lines = STampaStatCamerieri(D);
        EXPECT_EQ(lines.value(2), "7=Rossi Mario    " + QString::number(receipts).leftJustified(5) + " " +
                                      QString::number(receipts).leftJustified(6) + " " + QString::number(10 * receipts));
        return platform::statementCount() - before;
    };
    const quint64 one = statementsFor(1);
    EXPECT_EQ(statementsFor(12), one);
}

// The day's documents shift by shift: pre-bill lines first, then settled invoices and receipts.
TEST(TakingsExtras, DocumentTableByShift) {
    RestaurantSite site;
    prebill("2024-01-01", "20:00:00", 15, "", 2, "Cena", "Visa");
    prebill("2024-05-10", "13:00:00", 20, "Anna", 3, "Pranzo");
    document("Fatture", "1/24", "2024-05-11", "02:00", 50, "Mario", 2, "Cena");
    document("Fatture", "2/24", "2024-05-10", "21:00", 40, "Mario", 2, "Cena", "Contante", false);
    document("Ricevute", "3/24", "2024-05-10", "13:30", 30, "", 1, "Pranzo", "CARTA");
    typedDocument("Ricevute", "4/24", "2024-05-10", "13:30", 30, "", 1, "Lunch");
    std::vector<RecordVettoreDati> t = ValorizzaVettoreDati(D);
    ASSERT_EQ(t.size(), 6u) << "five documents and the empty record that ends the table";
    EXPECT_TRUE(t.back().NumDocumento.isEmpty() && t.back().TipoDocumento.isEmpty() && t.back().Importo == Currency() &&
                !t.back().CartaCredito && !t.back().Saldata);
    EXPECT_EQ(t[0].NumDocumento, "Saldi");
    EXPECT_EQ(t[0].ModPagamento, "Contante");
    EXPECT_FALSE(t[0].CartaCredito);
    EXPECT_EQ(t[1].NumDocumento, "3/24");
    EXPECT_TRUE(t[1].CartaCredito);
    EXPECT_EQ(t[1].Cameriere, "N.R.");
    EXPECT_EQ(t[2].NumDocumento, "4/24");  // an older row stored in English: its keyword's shift
    EXPECT_EQ(t[2].Turno, "Pranzo");
    t.erase(t.begin() + 2);
    EXPECT_EQ(t[2].ModPagamento, "Visa");
    EXPECT_TRUE(t[2].CartaCredito);
    EXPECT_EQ(t[2].Cameriere, "N.R.");
    EXPECT_EQ(t[3].NumDocumento, "00001/24");
    EXPECT_EQ(t[3].TipoDocumento, "Fattura");
    EXPECT_EQ(t[3].Importo, Currency(50));

    // A day of no document (the imported pre-bill lines of any day are taken: none imported): the
    // one empty record.
    dbZorid.exec("DELETE FROM AppoCont");
    t = ValorizzaVettoreDati(D.addDays(30));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].NumDocumento.isEmpty() && t[0].Turno.isEmpty() && t[0].Importo == Currency());
}

// Stations of one site in two languages: the bill's writer stores the shift's keyword whatever the
// station shows, so an English and an Italian lunch fall in one band, and an older row stored in
// English reads as its keyword.
TEST(TakingsExtras, OneShiftWhateverTheStationsLanguage) {
    RestaurantSite site;
    struct English {
        English() {
            station().Lingua = "English";
            for (auto [it, en] : {std::pair{"Colazione", "Breakfast"}, std::pair{"Pranzo", "Lunch"}, std::pair{"Cena", "Dinner"}})
                addTranslation(it, en);
        }
        ~English() {
            ListaTraduzioni().clear();
            station().Lingua = "Italiano";
        }
    };
    {
        English english;
        EXPECT_EQ(CalcolaTurno("13:30"), "Lunch");  // as the screens show it
        RestaurantDocument d = restaurantDocument(DocumentKind::Receipt, "2024-05-10", "13:30", "30", 1);
        d.covers = 3;
        EXPECT_EQ(writeRestaurantDocument(d), "1/24");
        d = restaurantDocument(DocumentKind::Invoice, "2024-05-10", "08:15", "12");
        EXPECT_EQ(writeRestaurantDocument(d), "00001/24");
    }
    RestaurantDocument d = restaurantDocument(DocumentKind::Receipt, "2024-05-10", "12:45", "20");
    d.covers = 2;
    EXPECT_EQ(writeRestaurantDocument(d), "2/24");
    typedDocument("Ricevute", "9/24", "2024-05-10", "14:00", 5, "", 1, "Lunch");
    typedDocument("Fatture", "9/24", "2024-05-10", "21:00", 7, "", 1, "Dinner");
    EXPECT_EQ(dbContabilita.scalar("SELECT group_concat(Turno, '|') FROM (SELECT Turno FROM Ricevute WHERE CodRicevuta < '9' ORDER BY CodRicevuta)")
                  .toString(),
              "Pranzo|Pranzo");
    EXPECT_EQ(dbContabilita.scalar("SELECT Turno FROM Fatture WHERE NumFattura = '00001/24'").toString(), "Colazione");

    for (const char* language : {"Italiano", "English"}) {
        std::optional<English> english;
        if (QString(language) == "English") english.emplace();
        const DocumentTakings t = documentTakings(D, D, false);
        EXPECT_EQ(t.band[2][5], Currency(55)) << language;
        EXPECT_EQ(t.bandCovers[2], 6) << language;
        EXPECT_EQ(t.band[1][5], Currency(12)) << language;
        EXPECT_EQ(t.band[3][5], Currency(7)) << language;

        QStringList lunch;
        for (const RecordVettoreDati& r : ValorizzaVettoreDati(D))
            if (r.Turno == "Pranzo") lunch << r.NumDocumento;
        lunch.sort();
        EXPECT_EQ(lunch, QStringList({"1/24", "2/24", "9/24"})) << language;
    }
}

// Grouped sums by payment word: card words summed, unknown and empty words "other", only settled
// receipts; cash stays unset without a cash group.
TEST(TakingsExtras, GroupedPaymentTotals) {
    RestaurantSite site;
    dbContabilita.exec("INSERT INTO ModalitaPagamento (Modalita, CartaCredito) VALUES ('Visa', -1), ('Amex', -1), ('Assegno', 0)");
    document("Fatture", "1/24", "2024-05-10", "12:00", 100, "", 2, "Pranzo", "Visa");
    document("Fatture", "2/24", "2024-05-10", "12:00", 50, "", 1, "Pranzo", "Amex", false);
    document("Fatture", "3/24", "2024-05-10", "12:00", 20, "", 1, "Pranzo", "Assegno");
    document("Fatture", "4/24", "2024-05-10", "12:00", 5, "", 1, "Pranzo", "");
    document("Ricevute", "1/24", "2024-05-10", "12:00", 9, "", 1, "Pranzo", "Contante", false);
    const PaymentTotals f = RecuperaDatiFat_Ric(true, DayRange{D, D});
    EXPECT_EQ(f.card, Currency(150));
    EXPECT_EQ(f.cardCovers, 3);
    EXPECT_EQ(f.other, Currency(25));
    EXPECT_EQ(f.total, Currency(175));
    EXPECT_FALSE(f.cash.has_value());
    const PaymentTotals r = RecuperaDatiFat_Ric(false, DayRange{D, D});
    EXPECT_FALSE(r.any);
}

// A receipt invoiced later, through the invoice-from-receipts window's writer, took its money
// once: every reader of the restaurant's documents counts the receipt and not the invoice again;
// the invoice keeps its number in the period's range. An invoice of its own still counts.
TEST(TakingsExtras, AReceiptInvoicedLaterCountsOnce) {
    RestaurantSite site;
    staffMember("7", "Rossi", "Mario");
    document("Ricevute", "1/24", "2024-05-10", "13:00", 40, "Rossi", 2, "Pranzo");
    document("Fatture", "1/24", "2024-05-10", "13:30", 25, "Rossi", 1, "Pranzo");
    const std::vector<invoices::Receipt> day = invoices::receiptsOfDay(D, "SLIP");
    ASSERT_EQ(day.size(), 1u);
    platform::ManualClock clock(QDateTime(D, QTime(14, 0)));
    platform::ScopedClock scoped(clock);
    invoices::Issue issue;
    issue.cliente = "Bianchi Srl";
    issue.receipt = day[0];
    issue.totals.total = Currency(40);
    const std::optional<QString> number = invoices::recordInvoice(issue);
    ASSERT_TRUE(number);

    const DocumentTakings t = documentTakings(D, D, false);
    EXPECT_EQ(t.amount[5], Currency(25));
    EXPECT_EQ(t.covers[5], 1);
    EXPECT_EQ(t.amount[1], Currency(25));
    EXPECT_EQ(t.amount[10], Currency(40));
    EXPECT_EQ(t.band[2][5], Currency(65));
    EXPECT_EQ(t.bandCovers[2], 3);
    ASSERT_EQ(t.waiters.size(), 1u);
    EXPECT_EQ(t.waiters[0].paid[1], Currency(65));
    EXPECT_EQ(t.waiters[0].covers, 3);
    EXPECT_EQ(t.lastInvoice, *number);  // issued in the period all the same

    const PaymentTotals grouped = RecuperaDatiFat_Ric(true, DayRange{D, D});
    EXPECT_EQ(grouped.total, Currency(25));
    EXPECT_EQ(grouped.totalCovers, 1);

    Currency shifts;
    for (const RecordVettoreDati& r : ValorizzaVettoreDati(D)) shifts += r.Importo;
    EXPECT_EQ(shifts, Currency(65));

    const QStringList stats = STampaStatCamerieri(D);
    ASSERT_EQ(stats.size(), 3) << stats.join("\n").toStdString();
    EXPECT_TRUE(stats[2].endsWith(" 65")) << stats[2].toStdString();
}

// The yearly history of the first day's year: none, nothing happens; one business day or whole
// days; quantities set (not added), halves to even; names matched exactly.
TEST(TakingsExtras, NonFiscalHistoryQuantities) {
    RestaurantSite site;
    std::vector<NamedQuantity> categories = {{"Primi", 9}, {"Secondi", 0}, {"primi", 0}}, dishes = {{"Lasagne", 0}, {"Tagliata", 4}};
    RecuperoStoricoNF(D, D.addDays(1), categories, dishes);  // no file: nothing changes
    EXPECT_EQ(categories[0].quantity, 9);
    const QString path = station().PathBackup + "\\Storico2024.mdb";
    QFile::copy(platform::databaseFilePath(station().databaseFolder() + "\\Storico.mdb"), platform::databaseFilePath(path));
    {
        platform::Database file("StoricoTest");
        file.open(path);
        const auto line = [&](const char* genere, const char* dish, double q, const char* day, const char* time) {
            file.exec("INSERT INTO StoricoComande (Genere, descrizionepiatto, quantita, Data, Ora) VALUES (?, ?, ?, ?, ?)",
                      {genere, dish, q, QString(day) + " 00:00:00", QString("1899-12-30 ") + time});
        };
        line("Primi", "Lasagne", 2.5, "2024-05-10", "13:00:00");
        line("Primi", "Lasagne", 1, "2024-05-11", "00:00:30");
        line("Primi", "Lasagne", 7, "2024-05-11", "12:00:00");
        line("Secondi", "Bistecca", 3.5, "2024-05-12", "12:00:00");
    }
    RecuperoStoricoNF(D, D.addDays(1), categories, dishes);
    EXPECT_EQ(categories[0].quantity, 4);  // 3.5 -> 4
    EXPECT_EQ(categories[2].quantity, 0);
    EXPECT_EQ(dishes[0].quantity, 4);
    EXPECT_EQ(dishes[1].quantity, 4);  // no line: kept
    RecuperoStoricoNF(D, D.addDays(2), categories, dishes);
    EXPECT_EQ(categories[0].quantity, 10);  // 10.5 -> 10
    EXPECT_EQ(categories[1].quantity, 4);
}

// Restaurant fiscal receipts: payment kind from the sale lines (none: cash), waiter from the unload
// lines; receipts count in the receipt rows, vouchers and other kinds in the other column once.
// Each receipt is booked by the till (its document number stamped with the time of the sale, the
// waiter in the sale's notes, "-" for none) and then recorded by the restaurant a moment later,
// after the print's pause.
TEST(TakingsExtras, FiscalReceiptTotals) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    const auto receipt = [](qint32 number, QTime at, qint16 form, const char* total, const QString& waiter, const char* covers) {
        tableSale(D, at, number, form, total, waiter);
        receiptRecord(QDateTime(D, at).addMSecs(1500), number, total, covers, waiter);
    };
    receipt(1, QTime(13, 0), 1, "20", "-", "2");
    receipt(2, QTime(21, 0), 4, "30", "Luca", "3");
    receipt(3, QTime(21, 30), 7, "10", "-", "1");
    receipt(4, QTime(4, 0), 1, "99", "Anna", "1");  // the business day before
    // A row of no till receipt, as an older site may hold: left out.
    dbContabilita.exec("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale, Turno) VALUES ('2024-05-10 00:00:00', '21:40:00', 0, 99, '1')");
    DocumentTakings figures;
    const TicketTotals t = CalcolaTotaliScontriniZorid(D, D, figures);
    EXPECT_EQ(t.total, Currency(60));
    EXPECT_EQ(t.covers, 6);
    EXPECT_EQ(t.byKind[1], Currency(20));
    EXPECT_EQ(t.byKind[4], Currency(30));
    EXPECT_EQ(t.byKind[5], Currency(10));
    EXPECT_EQ(figures.amount[6], Currency(20));
    EXPECT_EQ(figures.amount[9], Currency(40));
    EXPECT_EQ(figures.amount[10], Currency(60));
    EXPECT_EQ(figures.amount[1], Currency());
    EXPECT_EQ(figures.band[3][4], Currency(40));
    EXPECT_EQ(figures.band[3][5], Currency(40));
    ASSERT_EQ(figures.waiters.size(), 2u);
    EXPECT_EQ(figures.waiters[0].name, "Generico");
    EXPECT_EQ(figures.waiters[0].paid[5], Currency(10));
    EXPECT_EQ(figures.waiters[1].name, "Luca");
    EXPECT_EQ(figures.waiters[1].paid[4], Currency(30));
}

// A daily closure restarts the till's numbers: the two receipts numbered 1 of one day are paid as
// each was, the till's lines found by the receipt's fiscal day.
TEST(TakingsExtras, FiscalReceiptsNumberedAgainAfterAClosureKeepTheirPaymentForms) {
    RestaurantSite site;
    const auto receipt = [](QTime at, qint16 form, int total, bool closeAfter) {
        platform::UnitOfWork till(DbContabilitaCassa);
        TillSaleLine line;
        line.day = D;
        line.receipt = 1;
        line.article = 7;
        line.quantity = 1;
        line.value = Currency(total);
        line.paymentForm = form;
        writeTillSaleLine(till, QString(), line);
        writeTillReceipt(till, QString(), {D, at.toString("HH:mm:ss"), 1, Currency(total)});
        if (closeAfter) countTillClosure(till, QString());
        till.commit();
        platform::UnitOfWork restaurant(dbContabilita);
        RestaurantReceiptRecord record;
        record.when = QDateTime(D, at);
        record.number = 1;
        record.totale = record.unrounded = Currency(total);
        record.coperti = "2";
        writeReceiptRecord(restaurant, record);
        restaurant.commit();
    };
    receipt(QTime(13, 0), 1, 20, true);
    receipt(QTime(21, 0, 30), 3, 30, false);
    DocumentTakings figures;
    const TicketTotals t = CalcolaTotaliScontriniZorid(D, D, figures);
    EXPECT_EQ(t.byKind[1], Currency(20));
    EXPECT_EQ(t.byKind[3], Currency(30));
}

// The window's fiscal frame and the full spread read a receipt alike: number 1 given again after
// the day's closure keeps the form it was paid with, and a record of no till sale counts in the
// total and, as cash, in its band and waiter, but in no payment sum.
TEST(TakingsExtras, FiscalReceiptsOfTheWindowAndOfTheSpreadArePaidAsEachWas) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    const auto sale = [](QTime at, qint32 number, qint16 form, const char* total) {
        tableSale(D, at, number, form, total, "Luca");
        receiptRecord(QDateTime(D, at).addSecs(2), number, total, "2");
    };
    sale(QTime(20, 0), 1, 1, "20");
    {
        platform::UnitOfWork till(DbContabilitaCassa);
        countTillClosure(till, QString());
        till.commit();
    }
    sale(QTime(21, 0), 1, 3, "30");
    receiptRecord(QDateTime(D, QTime(21, 30)), 5, "12", "2");  // no till sale
    for (const bool byBusinessDay : {false, true}) {
        SCOPED_TRACE(byBusinessDay);
        const FiscalReceiptTakings w = fiscalReceiptTakings(D, D, byBusinessDay);
        EXPECT_EQ(w.byKind, (std::array<Currency, 6>{{{}, Currency(20), {}, Currency(30), {}, {}}}));
        EXPECT_EQ(w.total, Currency(62));
        EXPECT_EQ(w.receipts, 3);
        EXPECT_EQ(w.covers, 6);
    }
    DocumentTakings figures;
    const TicketTotals t = CalcolaTotaliScontriniZorid(D, D, figures);
    EXPECT_EQ(t.byKind, (std::array<Currency, 6>{{{}, Currency(20), {}, Currency(30), {}, {}}}));
    EXPECT_EQ(t.total, Currency(62));
    EXPECT_EQ(figures.amount[6], Currency(20));
    EXPECT_EQ(figures.amount[8], Currency(30));
    EXPECT_EQ(figures.amount[10], Currency(62));
    EXPECT_EQ(figures.band[3][1], Currency(32));
    EXPECT_EQ(figures.band[3][5], Currency(62));
    ASSERT_EQ(figures.waiters.size(), 2u);
    EXPECT_EQ(figures.waiters[0].paid[1], Currency(20));
    EXPECT_EQ(figures.waiters[1].name, Traduci("Generico"));
    EXPECT_EQ(figures.waiters[1].paid[1], Currency(12));
}

namespace {

// A month of the restaurant's receipts as the program writes them: each day's sales booked by the
// till (its daily closure first, numbers from 1), a second closure on some afternoons numbering
// again, two sales of one number at one second on both sides of a closure on some evenings, sales
// after midnight up to 05:00 on the next date, each recorded by the restaurant a moment later; a
// record of no till sale. Forms 1..4 and 7, waiters differing in case, "-" and blank.
void monthOfReceipts(const QDate& start, int days) {
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    const QStringList waiters{"Luca", "-", "Anna", "luca", " "};
    int n = 0, sales = 0;
    const auto closure = [] {
        platform::UnitOfWork till(DbContabilitaCassa);
        countTillClosure(till, QString());
        till.commit();
    };
    const auto record = [](const QDate& day, const QString& time, qint32 number, const QString& total, int covers) {
        receiptRecord(QDateTime(day, QTime::fromString(time, "HH:mm:ss")).addMSecs(1500), number, total, QString::number(covers));
    };
    const auto sale = [&](const QDate& day, const QString& time, qint32 number) {
        const int k = sales++;
        const qint16 forms[] = {1, 2, 3, 4, 7};
        const QString total = QString::number(10 + k % 17);
        tableSale(day, QTime::fromString(time, "HH:mm:ss"), number, forms[k % 5], total, waiters[(k / 2) % waiters.size()]);
        record(day, time, number, total, 1 + k % 4);
    };
    for (int i = 0; i < days; ++i) {
        const QDate day = start.addDays(i), next = day.addDays(1);
        closure();
        n = 0;
        for (const char* time : {"07:45:10", "12:30:00", "13:05:20", "20:15:00", "21:40:00"}) sale(day, time, ++n);
        if (i % 3 == 0) {
            closure();
            n = 0;
            for (const char* time : {"16:30:00", "21:40:00"}) sale(day, time, ++n);
        }
        if (i % 5 == 0) {
            closure();
            sale(day, "22:00:00", 1);
            closure();
            sale(day, "22:00:00", 1);
            n = 1;
        }
        sale(next, "01:30:00", ++n);
        sale(next, "05:00:00", ++n);
    }
    record(start.addDays(2), "19:00:00", 90, "12", 2);
}

// The reading the takings did receipt by receipt, kept as the reference of the figures: the
// fiscal day and first sale line of each receipt and its waiter each asked on their own, then
// spread as the takings spread a receipt. Among unload lines of one time the first written gives
// the waiter.
TicketTotals receiptByReceipt(const QDate& first, const QDate& last, DocumentTakings& figures) {
    TicketTotals t;
    BoundConditions where;
    where.addDays("Data", DayRange{first, last});
    QSqlQuery q = dbContabilita.query("SELECT NroScontrino, Data, Ora, Totale, Turno FROM Scontrini WHERE " + where.sql(), where.values());
    while (q.next()) {
        const qint64 number = q.value(0).toLongLong();
        const QDate date = platform::dateTimeValue(q.value(1)).date();
        const QString time = q.value(2).toString();
        if (number <= 0 || !CheckTimeFromDate(regionalShortDate(first), regionalShortDate(last), date, time)) continue;
        const Currency amount = Currency::fromVariant(q.value(3));
        const qint64 covers = q.value(4).toLongLong();
        const QString until = time.left(5) + ":59";
        const QVariant closure = DbContabilitaCassa.scalar(
            "SELECT COALESCE(Chiusura, 0) FROM Scontrini WHERE Data = ? AND NroScontrino = ? "
            "ORDER BY substr(Ora, 1, 8) <= ? DESC, CASE WHEN substr(Ora, 1, 8) <= ? THEN rowid END DESC, rowid DESC LIMIT 1",
            {tillDateText(date), number, until, until});
        const QVariant form = DbContabilitaCassa.scalar(
            "SELECT CodAffiliato FROM Movimenti WHERE Data = ? AND NroScontrino = ? AND COALESCE(Chiusura, 0) = ? ORDER BY rowid LIMIT 1",
            {tillDateText(date), number, closure.toInt()});
        std::optional<int> kind;
        if (form.isValid()) kind = form.toInt() >= 1 && form.toInt() <= 4 ? form.toInt() : 5;
        QString waiter = Traduci("Generico");
        QSqlQuery m = DbPuntoCassa.query("SELECT Note FROM MovimentiScarico WHERE DataDocumento = ? AND NumDocumento LIKE ? "
                                         "AND (OraCarico <= ? OR OraCarico IS NULL) ORDER BY OraCarico DESC, rowid LIMIT 1",
                                         {date, ConvertData(date) + "*%*-" + QString::number(number), readTimeOfDay(time).toString("HH:mm:ss")});
        if (m.next()) {
            const QString note = m.value(0).toString().trimmed();
            waiter = note.isEmpty() || note == "-" ? "Generico" : m.value(0).toString();
        }
        addFiscalReceipt(t, figures, amount, covers, kind, time, waiter);
    }
    return t;
}

}  // namespace

// The receipts of a period read in a few statements give every figure the receipt-by-receipt
// reading gave, over a month of the writers' rows with numbers restarted and times tied.
TEST(TakingsExtras, FiscalReceiptsOfAMonthAsReadReceiptByReceipt) {
    RestaurantSite site;
    const QDate start(2024, 5, 1);
    monthOfReceipts(start, 30);
    // The fixture holds what the readings must agree on: one number twice at one second, with two waiters.
    EXPECT_GT(DbPuntoCassa.scalar("SELECT COUNT(*) FROM (SELECT 1 FROM MovimentiScarico GROUP BY DataDocumento, NumDocumento, OraCarico "
                                  "HAVING COUNT(DISTINCT Note) > 1)")
                  .toInt(),
              0);
    struct Period {
        QDate first, last;
    } periods[] = {{start, start.addDays(29)}, {start, start}, {start.addDays(15), start.addDays(15)}, {start.addDays(3), start.addDays(9)}};
    for (const Period& p : periods) {
        SCOPED_TRACE((p.first.toString("dd/MM") + "-" + p.last.toString("dd/MM")).toStdString());
        DocumentTakings expected, figures;
        const TicketTotals e = receiptByReceipt(p.first, p.last, expected);
        StatementPlans plans;
        const TicketTotals t = CalcolaTotaliScontriniZorid(p.first, p.last, figures);
        // A few statements for the whole period, each on an index.
        for (const char* table : {"Scontrini", "Movimenti", "MovimentiScarico"}) {
            EXPECT_LE(plans.naming(table).size(), 4u) << table;
            EXPECT_EQ(plans.scanning(table), QStringList()) << table;
        }
        EXPECT_GT(e.covers, 0);
        EXPECT_EQ(t.byKind, e.byKind);
        EXPECT_EQ(t.total, e.total);
        EXPECT_EQ(t.covers, e.covers);
        EXPECT_EQ(figures.amount, expected.amount);
        EXPECT_EQ(figures.covers, expected.covers);
        EXPECT_EQ(figures.band, expected.band);
        EXPECT_EQ(figures.bandCovers, expected.bandCovers);
        ASSERT_EQ(figures.waiters.size(), expected.waiters.size());
        for (size_t i = 0; i < figures.waiters.size(); ++i) {
            EXPECT_EQ(figures.waiters[i].name, expected.waiters[i].name);
            EXPECT_EQ(figures.waiters[i].covers, expected.waiters[i].covers);
            EXPECT_EQ(figures.waiters[i].paid, expected.waiters[i].paid);
        }
    }
}
