#include "restaurant/bill/dailytotals.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/stationsettings.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "platform/unitofwork.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurantdocument.h"
#include "sitefixture.h"

#include <QSqlQuery>
#include <tuple>
#include <gtest/gtest.h>

namespace {

struct Queue : CommandQueue {
    std::vector<QueueRow> rows;
    void addRow(Target, const QueueRow& r) override { rows.push_back(r); }
    void lock() override {}
    void unlock() override {}
};

struct TotalsSite {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    Queue queue;
    TotalsSite() {
        site.clock().set(QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
        parolechiavetradotte();
        printRouterServices().queue = &queue;
        fiscalDevice().NameHD = "SLIP";
        companyData().RagioneSociale = "Trattoria Da Gino";
        companyData().PartitaIVA = "0123";
        companyData().Città = " Roma ";
        companyData().Indirizzo = "Via Appia, 5";
        dailyTotalsServices().cashFloat = [](const QDate& d) { return d == QDate(2026, 12, 17) ? platform::Currency::fromText("125.5") : platform::Currency(); };
    }
    ~TotalsSite() {
        resetPrintRouterServices();
        resetStationState();
    }
    // A receipt stored by the bill's writer; its number and shift as the writer gives them.
    static void receipt(const QString& number, const QString& day, const QString& time, const QString& form, double total,
                        int covers, bool paid, const QString& shift, double service) {
        const QByteArray amount = QByteArray::number(total);
        RestaurantDocument d = restaurantDocument(DocumentKind::Receipt, day, time, amount.constData(), number.section('/', 0, 0).toInt());
        d.payment = form;
        d.covers = covers;
        d.exception = paid ? QString() : QStringLiteral("OMAGGIO");
        d.service = QString::number(service);
        EXPECT_EQ(writeRestaurantDocument(d), number);
        EXPECT_EQ(dbContabilita.scalar("SELECT Turno FROM Ricevute WHERE CodRicevuta = ?", {number}).toString(), shift);
    }
    static void invoice(const QString& number, const QDateTime& when, const QString& form, const char* total, int covers,
                        const QString& discount, bool ofReceipt = false) {
        RestaurantDocument d;
        d.kind = DocumentKind::Invoice;
        d.when = when;
        d.total = total;
        d.payment = form;
        d.covers = covers;
        d.discount = discount;
        d.ofReceipt = ofReceipt;
        d.customer = "Rossi Srl";
        d.counter = number.section('/', 0, 0).toInt();
        EXPECT_EQ(writeRestaurantDocument(d), number);
    }
};

QString formLine(const QString& form, const QString& amount, const QString& covers) {
    return "|L " + form.leftJustified(16) + " Euro " + amount.leftJustified(8) + "     " + covers.leftJustified(3);
}

QStringList shift(const QString& name, const QString& service) {
    return {"***** Turno: " + name + " *****", " ", "|L Totale Incasso Servizio: Euro " + service, " ", QString(40, '*'), " "};
}

}  // namespace

// One service day across midnight: 21:00, 01:30 and 05:00 of the next day count, 04:59 of the day
// does not; unpaid receipts only in the number range; the invoice's customer code is no service.
// The company's address keeps its commas; the pre-bill printer missing, the queue takes port 1.
TEST(DailyTotals, ServiceDayAcrossFiveInTheMorning) {
    TotalsSite s;
    TotalsSite::receipt("4/26", "2026-12-17", "04:59", "Contante", 50, 1, true, "Cena", 0);
    TotalsSite::receipt("5/26", "2026-12-17", "21:00", "Contante", 30, 2, true, "Cena", 3);
    TotalsSite::receipt("6/26", "2026-12-18", "01:30", "Contante", 20, 1, true, "Cena", 0);
    TotalsSite::receipt("7/26", "2026-12-18", "05:00", "Contante", 99, 1, true, "Colazione", 0);
    TotalsSite::receipt("8/26", "2026-12-17", "13:00", "Bancomat", 15, 1, false, "Pranzo", 0);
    orderNeighbours().CercaNomeClienteRam = [](const QString& name) { return name == "Rossi Srl" ? 1 : 0; };
    orderNeighbours().customerAt = [](int) { return InvoiceCustomer{.codice = 44, .nome = "Rossi Srl"}; };
    TotalsSite::invoice("00003/26", QDateTime(QDate(2026, 12, 17), QTime(20, 0)), "Bancomat", "40", 3, "2");
    ASSERT_EQ(dbContabilita.scalar("SELECT Servizio FROM Fatture WHERE NumFattura = '00003/26'").toInt(), 44);
    // The invoice of a receipt's sale: the receipt already counts its figures; its number is in the range.
    TotalsSite::invoice("00004/26", QDateTime(QDate(2026, 12, 17), QTime(21, 30)), "Contante", "30", 2, "", true);

    const QString file = StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    ASSERT_FALSE(file.isEmpty());
    const QStringList expected =
        QStringList{" ", " ", " ", " ", "|C|B  Trattoria Da Gino - PI:0123", "Roma Via Appia  5", " ",
                    "Incasso relativo al Servizio del giorno: 17/12/2026", "|C__________________", " ", " ",
                    "|CFatture Dalla N. 3 Alla N. 4", " ", formLine("Bancomat", "40", "3"), " ",
                    "|CRicevute Dalla N. 5 Alla N. 8", " ", formLine("Contante", "149", "4"), " ", "|C__________________", " ",
                    "|L Totale Generale: Euro 189", "|L Totale Coperti : 7 ", "|L Totale Sconto: Euro 2", " ",
                    "***** Suddivisione per Turni *****", " "} +
        shift("Colazione", "0") + shift("Pranzo", "0") + shift("Cena", "3") +
        QStringList{"/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/ ", QString::fromUtf8("Disponibilità (Giacenza) Fondo Cassa"),
                    "       Euro:125.5", "*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/ ", "|N ", " ", " ", "Fine"};
    EXPECT_EQ(platform::readLines(s.site.path("Stampe/18_12_2026.txt")), expected);
    EXPECT_EQ(companyData().Indirizzo, "Via Appia, 5");
    EXPECT_EQ(platform::ini::read(s.site.path("StFisc.ini"), "Corrispettivi", "RiepilogoTotRic", "?"), "149");
    EXPECT_EQ(platform::ini::read(s.site.path("StFisc.ini"), "Corrispettivi", "RiepilogoCopertiF", "?"), "7");
    ASSERT_EQ(s.queue.rows.size(), 1u);
    EXPECT_EQ(s.queue.rows[0].codicetarvo240, "Ric_FatB");
    EXPECT_EQ(s.queue.rows[0].NumPorta, 1);
}

// The edges of the service day: 05:00 of the day closes the night before and 05:00 of the next day
// still belongs to it; the receipt numbers are ranged over whole minutes, so a receipt stamped in
// the last minute of the day or the first of the night counts unnumbered, and midnight itself is
// in no day.
TEST(DailyTotals, TheServiceDayRunsFromJustAfterFiveToFive) {
    TotalsSite s;
    s.site.setIni("StFisc.ini", "DatiServizio", "Stampare", "Falso");
    TotalsSite::receipt("1/26", "2026-12-17", "05:00", "Contante", 1, 1, true, "Colazione", 0);
    TotalsSite::receipt("2/26", "2026-12-17", "05:01", "Contante", 2, 1, true, "Colazione", 0);
    TotalsSite::receipt("3/26", "2026-12-18", "05:00", "Contante", 4, 1, true, "Colazione", 0);
    TotalsSite::receipt("4/26", "2026-12-18", "05:01", "Contante", 8, 1, true, "Colazione", 0);
    // Rows of an older site, stamped to the second.
    for (const auto& [number, day, time, total] : {std::tuple{"5/26", "2026-12-17", "23:59:30", 16}, std::tuple{"6/26", "2026-12-18", "00:00:30", 32},
                                                   std::tuple{"7/26", "2026-12-18", "00:00:00", 64}})
        dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data, OraEmissione, Modalita, Totale, Coperti, Saldata, Turno, Servizio, "
                           "TotaleR) VALUES (?, ?, ?, 'Contante', ?, 1, 1, 'Cena', 0, 0)",
                           {number, day, time, total});
    StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    const qsizetype at = out.indexOf("|CRicevute Dalla N. 2 Alla N. 3");
    ASSERT_GE(at, 0) << out.join('\n').toStdString();
    EXPECT_EQ(out.value(at + 2), formLine("Contante", "54", "4"));
    EXPECT_TRUE(out.contains("|L Totale Generale: Euro 54"));
}

// Invoices that cannot be read: their range prints no numbers and no invoice line, the failure is
// logged, and the receipts, the totals and the rest of the file are still written and sent.
TEST(DailyTotals, DocumentsThatCannotBeReadLeaveTheirRangeEmpty) {
    TotalsSite s;
    TotalsSite::receipt("4/26", "2026-12-17", "21:00", "Contante", 30, 2, true, "Cena", 0);
    dbContabilita.exec("DROP TABLE Fatture");
    StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    const qsizetype at = out.indexOf("|CFatture Dalla N.  Alla N. ");
    ASSERT_GE(at, 0) << out.join('\n').toStdString();
    EXPECT_EQ(out.mid(at + 1, 3), QStringList({" ", " ", "|CRicevute Dalla N. 4 Alla N. 4"}));
    EXPECT_TRUE(out.contains("|L Totale Generale: Euro 30"));
    EXPECT_EQ(out.value(out.size() - 1), "Fine");
    EXPECT_TRUE(s.site.siteErrorLog().contains("StampaTotGiorno"));
    EXPECT_EQ(s.queue.rows.size(), 1u);
}

// The title by the form and the span: one day, a day and the next (still that day's service), a
// span given backwards; the report number as it was read, not advanced; the column header only in
// the summary forms.
TEST(DailyTotals, TitlesAndTheSpanTheyCover) {
    TotalsSite s;
    s.site.setIni("StFisc.ini", "DatiServizio", "Stampare", "Falso");
    stationSettings().RiepilogoProgressivo = 12;
    TotalsSite::receipt("4/26", "2026-12-17", "21:00", "Contante", 30, 2, true, "Cena", 0);
    TotalsSite::receipt("5/26", "2026-12-18", "21:00", "Contante", 70, 2, true, "Cena", 0);
    const QString header = "|L MODALITA'          INCASSO      COPERTI";
    const struct {
        QDate to;
        qint16 form;
        const char *title, *total;
        bool columns;
    } cases[] = {
        {QDate(2026, 12, 17), 0, "Riepilogo: 17/12/2026  Prog.12", "30", true},
        {QDate(2026, 12, 18), 0, "Riep. del periodo: 17/12/2026-18/12/2026  Prog.12", "30", true},
        {QDate(2026, 12, 16), 0, "Riep. del periodo: 17/12/2026-16/12/2026  Prog.12", "30", true},
        {QDate(2026, 12, 18), 1, "Incasso relativo al Servizio del giorno: 17/12/2026", "30", false},
        {QDate(2026, 12, 19), 0, "Riep. del periodo: 17/12/2026-19/12/2026  Prog.12", "100", true},
    };
    for (const auto& c : cases) {
        StampaTotGiorno(QDate(2026, 12, 17), c.to, c.form);
        const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
        EXPECT_EQ(out.value(7), c.title) << c.to.toString().toStdString();
        EXPECT_EQ(out.contains(header), c.columns) << c.title;
        EXPECT_TRUE(out.contains(QString("|L Totale Generale: Euro ") + c.total)) << c.title;
    }
    EXPECT_EQ(stationSettings().RiepilogoProgressivo, 12);
}

// The split by shift reads the keyword the writer stores: a lunch receipt of an English station, one
// of an Italian station and an older row stored as "Lunch" are one lunch.
TEST(DailyTotals, ShiftSplitOfStationsInTwoLanguages) {
    TotalsSite s;
    station().Lingua = "English";
    addTranslation("Pranzo", "Lunch");
    TotalsSite::receipt("4/26", "2026-12-17", "13:00", "Contante", 20, 1, true, "Pranzo", 2);
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    TotalsSite::receipt("5/26", "2026-12-17", "12:30", "Contante", 30, 2, true, "Pranzo", 3);
    // An older station's row, kept as it is: it stored the shift's English word.
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data, OraEmissione, Modalita, Totale, Coperti, Saldata, Turno, Servizio, "
                       "TotaleR) VALUES ('6/26', '2026-12-17', '14:00', 'Contante', 10, 1, 1, 'Lunch', 1, 0)");
    StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    const qsizetype at = out.indexOf("***** Turno: Pranzo *****");
    ASSERT_GE(at, 0);
    EXPECT_EQ(out.mid(at, 6), shift("Pranzo", "6"));
}

// The payment form is printed in the station's words, one line per form: an English station's
// receipts stored under the keyword and an older row stored under its English word are one line.
TEST(DailyTotals, PaymentFormInTheStationsWords) {
    TotalsSite s;
    station().Lingua = "English";
    addTranslation("Contante", "Cash");
    parolechiavetradotte(Traduci);
    TotalsSite::receipt("4/26", "2026-12-17", "13:00", "Cash", 20, 1, true, "Pranzo", 0);
    ASSERT_EQ(dbContabilita.scalar("SELECT Modalita FROM Ricevute WHERE CodRicevuta = '4/26'").toString(), "Contante");
    // An older station's row, kept as it is: it stored the payment form's English word.
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data, OraEmissione, Modalita, Totale, Coperti, Saldata, Turno, Servizio, "
                       "TotaleR) VALUES ('5/26', '2026-12-17', '14:00', 'Cash', 10, 2, 1, 'Pranzo', 0, 0)");
    StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    const qsizetype at = out.indexOf("|CRicevute Dalla N. 4 Alla N. 5");
    ASSERT_GE(at, 0);
    EXPECT_EQ(out.value(at + 2), formLine("Cash", "30", "3"));
    EXPECT_EQ(out.value(at + 3), " ");
    ListaTraduzioni().clear();
    parolechiavetradotte();
}

// A period of whole days, with owner lines; the shift split can be turned off.
TEST(DailyTotals, PeriodAndShiftSwitch) {
    TotalsSite s;
    s.site.setIni("StFisc.ini", "DatiServizio", "Stampare", "Falso");
    TotalsSite::receipt("4/26", "2026-12-15", "04:59", "Contante", 50, 1, true, "Cena", 0);
    TotalsSite::receipt("5/26", "2026-12-17", "23:00", "Contante", 30, 2, true, "Cena", 3);
    TotalsSite::receipt("6/26", "2026-12-18", "01:30", "Contante", 20, 1, true, "Cena", 0);
    StampaTotGiorno(QDate(2026, 12, 15), QDate(2026, 12, 17), 0);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    EXPECT_TRUE(out.contains("Riep. del periodo: 15/12/2026-17/12/2026  Prog.0"));
    EXPECT_TRUE(out.contains(formLine("Contante", "80", "3")));
    EXPECT_FALSE(out.contains("***** Suddivisione per Turni *****"));
}

// The documents as the program writes them (the day in its own column, the time apart), beside an
// older site's rows whose day was stored as "yyyy-MM-ddTHH:mm:ss" or as the bare day: each counts on
// its service day, for one day and for a period of whole days.
TEST(DailyTotals, DocumentsOfTheWriterAndOfAnOlderSite) {
    TotalsSite s;
    const auto write = [](DocumentKind kind, const QString& payment, int total, int covers, const QDateTime& when) {
        DocumentDraft d;
        d.kind = kind;
        d.kindWord = kind == DocumentKind::Invoice ? "Fattura" : "Ricevuta";
        d.tavolo = "12";
        d.sala = "Sala 1";
        d.coperti = covers;
        d.cameriere = "Gino";
        d.numComanda = "31";
        d.righe = {documentRow("Pizza", 1, platform::Currency::fromText("1.00"), platform::Currency::fromText("1.00"))};
        ASSERT_TRUE(RegistraDocumento(d, {platform::Currency(total), platform::Currency(), payment}, when, {}).saved);
    };
    write(DocumentKind::Receipt, "Contante", 5, 1, QDateTime(QDate(2026, 12, 16), QTime(23, 0)));   // 1/26, the 16th
    write(DocumentKind::Receipt, "Contante", 30, 2, QDateTime(QDate(2026, 12, 17), QTime(21, 0)));  // 2/26
    write(DocumentKind::Receipt, "Bancomat", 20, 1, QDateTime(QDate(2026, 12, 18), QTime(1, 30)));  // 3/26, still the 17th
    write(DocumentKind::Receipt, "Contante", 99, 1, QDateTime(QDate(2026, 12, 18), QTime(5, 0)));   // 4/26, the 17th's last
    write(DocumentKind::Invoice, "Bancomat", 40, 3, QDateTime(QDate(2026, 12, 17), QTime(20, 0)));  // 00001/26
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data, OraEmissione, Modalita, Totale, Coperti, Saldata, Turno, Servizio, "
                       "TotaleR) VALUES ('5/26', '2026-12-17T13:00:00', '13:00', 'Contante', 10, 1, 1, 'Pranzo', 0, 0)");
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, OrarioEmissione, ModPagamento, Totale, Coperti, Saldata, Turno, "
                       "TotaleR) VALUES ('00002/26', '2026-12-17', '22:00', 'Contante', 12, 1, 1, 'Cena', 0)");
    write(DocumentKind::Receipt, "Contante", 7, 1, QDateTime(QDate(2026, 12, 18), QTime(5, 1)));    // 6/26, the 18th
    const auto totals = [&](const QDate& from, const QDate& to, qint16 service) {
        StampaTotGiorno(from, to, service);
        QStringList wanted;
        for (const QString& line : platform::readLines(s.site.path("Stampe/18_12_2026.txt")))
            if (line.contains(" Dalla N. ") || (line.startsWith("|L ") && line.contains(" Euro ") && !line.contains("Incasso")))
                wanted << line;
        return wanted;
    };
    EXPECT_EQ(totals(QDate(2026, 12, 17), QDate(2026, 12, 17), 1),
              (QStringList{"|CFatture Dalla N. 1 Alla N. 2", formLine("Bancomat", "40", "3"), formLine("Contante", "12", "1"),
                           "|CRicevute Dalla N. 2 Alla N. 5", formLine("Bancomat", "20", "1"), formLine("Contante", "139", "4"), "|L Totale Generale: Euro 211",
                           "|L Totale Sconto: Euro 0"}));
    EXPECT_EQ(totals(QDate(2026, 12, 16), QDate(2026, 12, 18), 0),
              (QStringList{"|CFatture Dalla N. 1 Alla N. 2", formLine("Bancomat", "40", "3"), formLine("Contante", "12", "1"),
                           "|CRicevute Dalla N. 1 Alla N. 6", formLine("Bancomat", "20", "1"), formLine("Contante", "151", "6"), "|L Totale Generale: Euro 223",
                           "|L Totale Sconto: Euro 0"}));
}

// The day's readings of the totals go through the documents' day indexes (a year of a busy
// restaurant is 40,000 receipts and invoices).
TEST(DailyTotals, ADaysDocumentsReadThroughTheDayIndexes) {
    TotalsSite s;
    const QVariantList day{QString("2026-12-17"), QString("2026-12-18")};
    const struct {
        const char* sql;
        const char* index;
    } cases[] = {
        {"SELECT Modalita FROM Ricevute WHERE Data >= ? AND Data < ?", "Ricevute_Data_OraEmissione"},
        {"SELECT ModPagamento FROM Fatture WHERE DataFattura >= ? AND DataFattura < ? AND NOT COALESCE(DaScontrino, 0)", "Fatture_DataFattura"},
    };
    for (const auto& c : cases) {
        QSqlQuery plan = dbContabilita.query(QString("EXPLAIN QUERY PLAN ") + c.sql, day);
        QString steps;
        while (plan.next()) steps += plan.value(3).toString() + ";";
        EXPECT_TRUE(steps.contains(QString("USING INDEX ") + c.index)) << steps.toStdString();
    }
}

// On a station whose receipts the fiscal printer prints, the table bills' fiscal receipts and the
// receipts recorded there are kept in RicevuteStFiscale: the day's totals count them (a stray row
// in Ricevute, which that station's writers never write, does not).
TEST(DailyTotals, AFiscalStationsReceiptsAreTheOnesItsWritersKeep) {
    TotalsSite s;
    fiscalDevice().NameHD = "FISCALE";
    {
        platform::UnitOfWork uow(dbContabilita);
        RestaurantReceiptRecord r{QDateTime(QDate(2026, 12, 17), QTime(20, 30)), 12, platform::Currency::fromText("42.5"), {}, "31",
                                  "Sala1", "5", "3", "Mario", "Contanti", "-", "", platform::Currency::fromText("42.5")};
        EXPECT_EQ(writeReceiptRecord(uow, r), "1/26");
        uow.commit();
    }
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data, OraEmissione, Modalita, Totale, Coperti, Saldata, Turno, Servizio, "
                       "TotaleR) VALUES ('9/26', '2026-12-17', '21:00', 'Contanti', 99, 1, 1, 'Cena', 0, 0)");
    StampaTotGiorno(QDate(2026, 12, 17), QDate(2026, 12, 17), 1);
    const QStringList out = platform::readLines(s.site.path("Stampe/18_12_2026.txt"));
    EXPECT_TRUE(out.contains("|CRicevute Dalla N. 1 Alla N. 1")) << out.join('\n').toStdString();
    EXPECT_TRUE(out.contains(formLine("Contanti", "42.5", "3"))) << out.join('\n').toStdString();
    EXPECT_TRUE(out.contains("|L Totale Generale: Euro 42.5"));
    EXPECT_EQ(platform::ini::read(s.site.path("StFisc.ini"), "Corrispettivi", "RiepilogoTotRic", "?"), "42,5");
}
