#include "core/data/databaseset.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/takings.h"
#include "platform/unitofwork.h"
#include "cashdesk/base/tillneighbours.h"
#include "masterdata/departments.h"
#include "uifixture.h"

#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

struct TakingsSite : UiFixture {
    TakingsSite() : UiFixture({.openDatabases = true}) {
        resetTillNeighbours();
        writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n2=Bancomat\r\n3=Carta credito\r\n");
    }
    ~TakingsSite() { resetTillNeighbours(); }

    // The till's receipt and sale-line rows through its own record writers (the sale's booking
    // writes them so): the day in the till's form, the amounts to the cent, the closure counted.
    void receipt(const char* data, const char* ora, int number, double total) {
        platform::UnitOfWork till(DbContabilitaCassa);
        writeTillReceipt(till, QString(), {QDate::fromString(data, "dd/MM/yyyy"), ora, number, platform::Currency::fromDouble(total)});
        till.commit();
    }
    void line(const char* data, int shift, int number, double value, qint16 payment) {
        TillSaleLine l;
        l.day = QDate::fromString(data, "dd/MM/yyyy");
        l.shift = shift;
        l.receipt = number;
        l.value = platform::Currency::fromDouble(value);
        l.paymentForm = payment;
        platform::UnitOfWork till(DbContabilitaCassa);
        writeTillSaleLine(till, QString(), l);
        till.commit();
    }
};

}  // namespace

TEST(Takings, BusinessDayRunsFromFiveToFive) {
    const QDate s(2024, 3, 10), e(2024, 3, 11);
    struct Case {
        QDate start, end, date;
        QTime time;
        bool in;
    } cases[] = {
        {s, e, s, QTime(4, 59), false}, {s, e, s, QTime(5, 0), true},     {s, e, e, QTime(5, 0), true},
        {s, e, e, QTime(5, 1), false},  {s, e, QDate(2024, 3, 12), QTime(23, 0), true},
        {s, s, s, QTime(23, 30), true}, {s, s, s, QTime(4, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerificaOrarioTurno(c.start, c.end, c.date, c.time), c.in)
            << c.date.toString().toStdString() << " " << c.time.toString().toStdString();
}

// A shift's receipts from the last closure: the business day cuts at 05:00, a receipt paid with
// two forms gives each its share of the (discounted) total, other shifts and codes stay apart.
TEST(Takings, ShiftTotalsByPaymentFormAcrossTheDayBoundary) {
    TakingsSite site;
    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Vero");
    site.setIni("SetUp.ini", "RegCassa", "DataUltimaChiusura", "10/03/2024");
    site.receipt("10/03/2024", "04:30:00", 1, 10);  // the night before the period
    site.line("10/03/2024", 7, 1, 10, 1);
    site.receipt("10/03/2024", "12:00:00", 2, 30);  // 20 cash + 12 card, 2 off
    site.line("10/03/2024", 7, 2, 20, 1);
    site.line("10/03/2024", 7, 2, 12, 3);
    site.receipt("10/03/2024", "13:00:00", 3, 40);  // another shift
    site.line("10/03/2024", 8, 3, 40, 1);
    site.receipt("10/03/2024", "14:00:00", 4, 5);   // code 0
    site.line("10/03/2024", 7, 4, 5, 0);
    site.receipt("10/03/2024", "15:00:00", 5, 7);   // code 11: grand total only
    site.line("10/03/2024", 7, 5, 7, 11);
    site.receipt("11/03/2024", "04:59:00", 6, 15);  // still the business day of the 10th
    site.line("11/03/2024", 7, 6, 15, 2);
    site.receipt("11/03/2024", "06:00:00", 7, 100); // the next business day
    site.line("11/03/2024", 7, 7, 100, 1);
    TotaliTipiPagamento.fill(platform::Currency(99));
    TotaliTipiPagamento[0] = platform::Currency();

    const ShiftTakings t = CalcolaTotaliTipiPagamento(QDate(2024, 3, 10), QDate(2024, 3, 11), 7);
    EXPECT_EQ(t.total, platform::Currency(30 + 5 + 7 + 15));
    EXPECT_EQ(TotaliTipiPagamento[1], platform::Currency::fromText("18.75"));
    EXPECT_EQ(TotaliTipiPagamento[3], platform::Currency::fromText("11.25"));
    EXPECT_EQ(TotaliTipiPagamento[2], platform::Currency(15));
    EXPECT_EQ(TotaliTipiPagamento[0], platform::Currency(5));
    EXPECT_EQ(TotaliTipiPagamento[4], platform::Currency(0));
    EXPECT_EQ(TotaliTipiPagamento[11], platform::Currency(99));  // entries past 10 are not touched
    ASSERT_EQ(t.paymentTypes.size(), 3);
    EXPECT_EQ(t.paymentTypes[2].description, "Carta credito");

    // Counted by calendar day when not from the last closure: the night receipt counts, and a
    // closure date after the end still processes the start day alone.
    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Falso");
    EXPECT_EQ(CalcolaTotaliTipiPagamento(QDate(2024, 3, 10), QDate(2024, 3, 10), 7).total, platform::Currency(10 + 30 + 5 + 7));
    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Vero");
    site.setIni("SetUp.ini", "RegCassa", "DataUltimaChiusura", "11/03/2024");
    EXPECT_EQ(CalcolaTotaliTipiPagamento(QDate(2024, 3, 10), QDate(2024, 3, 10), 7).total, platform::Currency(15 + 100));
    EXPECT_TRUE(site.logLines().isEmpty());
}

TEST(Takings, ReceiptListFollowsRealDateAndTime) {
    TakingsSite site;
    site.receipt("01/04/2024", "10:15:00", 3, 12.5);
    site.receipt("31/03/2024", "20:00:00", 1, 8);
    site.receipt("01/04/2024", "9:30:00", 2, 4);
    site.receipt("02/04/2024", "08:00:00", 4, 1);  // after the period
    site.receipt("31/03/2024", "20:00:00", 0, 2);  // the same time: by number
    site.receipt("31/03/2024", "--", 9, 3);        // no time: first of its day
    ListModel list;
    list.add("old row");
    QProgressBar bar;
    loadLISTA(QDate(2024, 3, 31), QDate(2024, 4, 1), list, &bar);
    ASSERT_EQ(list.count(), 5);
    QStringList numbers;
    for (int i = 1; i <= list.count(); ++i) numbers << list.item(i).SubItems(3);
    EXPECT_EQ(numbers, QStringList({"9", "0", "1", "2", "3"}));
    EXPECT_EQ(list.item(5).Text, "12,50");
    EXPECT_EQ(list.item(5).SubItems(1), "01/04/2024");
    EXPECT_EQ(list.item(5).SubItems(2), "10:15:00");
    EXPECT_EQ(bar.maximum(), 5);
    EXPECT_EQ(bar.value(), 5);
}

TEST(Takings, OperatorTakingsPlainAndByBusinessDay) {
    TakingsSite site;
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna'), (8, 'Bruno')");
    site.receipt("10/03/2024", "04:00:00", 1, 10);
    site.line("10/03/2024", 7, 1, 10, 1);
    site.receipt("10/03/2024", "21:00:00", 2, 20.1);
    site.line("10/03/2024", 7, 2, 20.1, 1);
    site.line("10/03/2024", 7, 9, 1.5, 1);  // no receipt: counted
    site.line("09/03/2024", 7, 3, 50, 1);   // before the period

    ListModel list;
    QProgressBar bar;
    CalcolaTurniScontrini(list, QDate(2024, 3, 10), QDate(2024, 3, 10), &bar);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).Text, "7");
    EXPECT_EQ(list.item(1).SubItems(1), "Anna");
    EXPECT_EQ(list.item(1).SubItems(2), "31,6");
    EXPECT_EQ(list.item(2).SubItems(2), "0");

    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Vero");  // root = program folder here
    CalcolaTurniScontrini(list, QDate(2024, 3, 10), QDate(2024, 3, 10), &bar);
    EXPECT_EQ(list.item(1).SubItems(2), "21,6");

    // A code that is no longer a shift of the list keeps its takings in a row of its own.
    DbBar.exec("DELETE FROM Turni");
    CalcolaTurniScontrini(list, QDate(2024, 3, 10), QDate(2024, 3, 10), &bar);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).Text, "7");
    EXPECT_EQ(list.item(1).SubItems(1), "Non trovato");
    EXPECT_EQ(list.item(1).SubItems(2), "21,6");
    EXPECT_EQ(bar.maximum(), 1);
}

// A first day that is not a date is refused at once (the day loops would never end); the end may
// still be anything.
TEST(Takings, InvalidFirstDayIsRefused) {
    TakingsSite site;
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    site.receipt("10/03/2024", "12:00:00", 1, 10);
    site.line("10/03/2024", 7, 1, 10, 1);
    for (const char* fromClosure : {"Falso", "Vero"}) {
        site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", fromClosure);
        TotaliTipiPagamento.fill(platform::Currency(99));
        EXPECT_EQ(CalcolaTotaliTipiPagamento(QDate(), QDate(2024, 3, 10), 7).total, platform::Currency(0));
        EXPECT_EQ(TotaliTipiPagamento[1], platform::Currency(0));  // no stale totals left behind
        ListModel list;
        list.add("old row");
        loadLISTA(QDate(), QDate(2024, 3, 10), list, nullptr);
        EXPECT_EQ(list.count(), 0);
        CalcolaTurniScontrini(list, QDate(), QDate(2024, 3, 10), nullptr);
        EXPECT_EQ(list.count(), 0);
    }
    EXPECT_EQ(site.logLines().filter("Type mismatch").size(), 6);
}

TEST(Takings, PaymentAndDepartmentCodes) {
    TakingsSite site;
    EXPECT_EQ(CodificaModalitaPagamento("bancomat"), 2);
    EXPECT_EQ(TipoPagamentoCorrente, 2);
    EXPECT_EQ(CodificaModalitaPagamento("Buoni"), 0);
    EXPECT_EQ(TipoPagamentoCorrente, 0);
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\nsenza uguale\r\n2=Bancomat\r\n");
    EXPECT_EQ(CodificaModalitaPagamento("Bancomat"), 0);
    EXPECT_TRUE(site.logLines().last().endsWith("*-ModuloFunzioni-CodificaModalitaPagamento-]"));

    DbBar.exec("INSERT INTO Reparti (Cod, Iva) VALUES (3, 22)");
    tillNeighbours().fiscalDepartmentOfVat = [](qint32 iva) { return iva == 22 ? std::optional<qint32>(4) : std::nullopt; };
    EXPECT_EQ(CodificaRepartoMisuratore("3"), "4");
    EXPECT_EQ(CodificaRepartoMisuratore("5"), "1");
    DbBar.exec("UPDATE Reparti SET Iva = 10");
    EXPECT_EQ(CodificaRepartoMisuratore("3"), "1");
}

// The fiscal department of a department comes from the VAT table the station loaded: the first
// rate equal to the department's.
TEST(Takings, FiscalDepartmentFromTheLoadedVatTable) {
    TakingsSite site;
    DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore, Descrizione) VALUES "
                        "(22, 1, 'Ordinaria'), (10, 2, 'Ridotta'), (4, 3, 'Minima')");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (3, 'Bar', 10), (4, 'Libri', 4), (5, 'Estero', 7)");
    CaricaRepartRAM();
    EXPECT_EQ(CodificaRepartoMisuratore("3"), "2");
    EXPECT_EQ(CodificaRepartoMisuratore("4"), "3");
    EXPECT_EQ(CodificaRepartoMisuratore("5"), "1");  // a rate the table lacks
    EXPECT_EQ(CodificaRepartoMisuratore("8"), "1");  // no such department
}
