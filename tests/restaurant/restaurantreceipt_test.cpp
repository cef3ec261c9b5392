#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/bill/billlines.h"

#include "core/base/paymentkeywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "restaurant/base/orderneighbours.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "tablebill.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

// A hidden till that records what it was given; its total key reports `outcome` and, as the real
// one does, puts the payment form back to cash.
class FakeTill : public ReceiptTill {
public:
    ListModel list;
    QString notes, description, covers, keypadRow;
    qint32 form = 3, formAtTotal = 0;
    Outcome outcome{true, false, 41};
    ListModel& receiptList() override { return list; }
    void setSaleTexts(const QString& n, const QString& d, const QString& c) override {
        notes = n;
        description = d;
        covers = c;
    }
    void setKeypadRow(const QString& tag) override { keypadRow = tag; }
    QString discountLabel() const override { return "SCONTO"; }
    qint32 currentDepartment() const override { return 4; }
    qint32 paymentForm() const override { return form; }
    void setPaymentForm(qint32 f) override { form = f; }
    Department firstDepartment() const override { return {2, "Ristorante"}; }
    Product product(const QString& dish) const override { return dish == "7" ? Product{"800123", 12.5, "31"} : Product{}; }
    Outcome pressTotal() override {
        formAtTotal = form;
        if (outcome.printed && !outcome.interrupted) form = 1;
        return outcome;
    }
};

struct ReceiptSite : RestaurantSite {
    FakeTill till;
    ListModel bill;
    ReceiptSite() {
        setReceiptTillSource([this] { return &till; });
        orderNeighbours().CercaNumFormaPagamento = [](qint16 n) { return n == 3 ? QString("Bancomat") : QString("Contanti"); };
        line("Carbonara", "2", "18,00", "9,00", "7");
        line("Acqua", "1", "2,50", "2,50", "");
        line("", "", "", "", "");
        line("Dopo il vuoto", "1", "5,00", "5,00", "");
    }
    ~ReceiptSite() { setReceiptTillSource({}); }
    void line(const QString& d, const QString& q, const QString& price, const QString& unit, const QString& dish) {
        ListItem& r = bill.add(d);
        setBillRowFigures(r, q, price, unit);
        r.setSubItems(4, "");
        r.setSubItems(5, dish);
    }
    ReceiptTill::Outcome issue(Currency discount = {}) {
        QString notes;
        return StampaScontrinoZorid(bill, discount, "4", notes, "12", "31", {"Sala1", "Mario", "Vino"});
    }
    int rows(const char* table) { return dbContabilita.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// The copy stops at the first empty description; each line goes to the first department with the
// product code, barcode and stock of the dish's own product; a discount adds a separator and its own row.
TEST(RestaurantReceipt, BillLinesAndDiscountReachTheTill) {
    ReceiptSite s;
    s.issue(Currency(3));
    ASSERT_EQ(s.till.list.count(), 4);
    const ListItem& first = s.till.list.item(1);
    EXPECT_EQ(first.Text, "2");
    EXPECT_EQ(first.cell(1), "Carbonara");
    EXPECT_EQ(first.cell(5), "2");
    EXPECT_EQ(first.cell(6), "800123");
    EXPECT_EQ(first.cell(3), "31");  // booked under the dish's own product
    EXPECT_EQ(first.cell(8), "Ristorante");
    EXPECT_EQ(s.till.list.item(2).cell(6), "");
    EXPECT_EQ(s.till.list.item(2).cell(3), "0");
    EXPECT_EQ(s.till.list.item(4).cell(1), "SCONTO");
    EXPECT_EQ(s.till.list.item(4).cell(4), "3,00");
    EXPECT_EQ(s.till.list.item(4).cell(5), "4");
    EXPECT_EQ(s.till.keypadRow, "4");
    EXPECT_EQ(s.till.notes, "-");
    EXPECT_EQ(s.till.description, "Tavolo: 12    Coperti: 4");
}

// The bill's figures reach the till as the bill's rows hold them, in either language: a line of
// the course vector, a weighed line whose weight was typed (its exact kilograms, its amount by the
// gram) and a price typed by hand, each set by the bill's own writers.
TEST(RestaurantReceipt, TheBillsFiguresReachTheTillAlikeInEitherLanguage) {
    std::vector<QStringList> booked;
    for (const char* language : {"Italiano", "English"}) {
        ReceiptSite s;
        station().Lingua = language;
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, IdentificativoPiatto, CodPiatto) VALUES (40, 'id2', '2'), (40, 'id3', '3')");
        std::vector<RigaVettorePortate> v(4);
        v[2] = {"Carbonara", 0, 3, Currency::fromText("27"), Currency::fromText("9"), "id1", 0, "1", "", "Primi"};
        v[1] = {"Branzino (P)", 0, 0.35, Currency::fromText("15.75"), Currency::fromText("45"), "id2", 0, "2", "350", "Secondi"};
        v[0] = {"Vino", 0, 2, Currency::fromText("8"), Currency::fromText("4"), "id3", 0, "3", "", "Bevande"};
        v[3] = {};
        ValorizzaListView(s.bill, v, false);
        ASSERT_TRUE(applyLineWeight(s.bill.item(2), "412", 40));
        ASSERT_TRUE(applyLinePrice(s.bill.item(3), station().italian() ? "4,55" : "4.55", 40, false));
        s.issue();
        QStringList lines;
        for (const ListItem& r : s.till.list.items()) {
            const SaleLine l = saleLineOf(r);
            lines << QString("%1|%2|%3").arg(l.quantity ? l.quantity->keptText() : "-", l.unitPrice ? l.unitPrice->toText() : "-",
                                             l.amount ? l.amount->toText() : "-");
        }
        booked.push_back(lines);
    }
    const QStringList expected = {"3e0|9|27", "412e-3|45|18.54", "2e0|4.55|9.1"};
    EXPECT_EQ(booked[0], expected);
    EXPECT_EQ(booked[1], expected);
}

// Recorded only when the till printed and concluded the sale; then both rows, with the payment
// form that was in force before the total key put it back to cash, under the restaurant receipt
// number taken with them: the counter's, skipping one a recorded receipt already carries.
TEST(RestaurantReceipt, RecordedOnlyWhenPrinted) {
    struct Case {
        bool printed, interrupted;
        int rows;
    } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        ReceiptSite s;
        const QString yy = QString::number(platform::now().date().year() % 100).rightJustified(2, '0');
        dbContabilita.exec("UPDATE Progressivi SET Ricevute = 9");
        dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta) VALUES (?)", {"9/" + yy});
        s.till.outcome = {c.printed, c.interrupted, 41};
        s.issue(Currency::fromText("0.5"));
        EXPECT_EQ(s.rows("Scontrini"), c.rows) << c.printed << c.interrupted;
        EXPECT_EQ(s.rows("RicevuteStFiscale"), c.rows) << c.printed << c.interrupted;
        EXPECT_EQ(dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toInt(), c.rows ? 11 : 9);
        if (!c.rows) continue;
        QSqlQuery q = dbContabilita.query("SELECT NroScontrino, Totale, Turno FROM Scontrini");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 41);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 20.0);
        EXPECT_EQ(q.value(2).toString(), "4");
        QSqlQuery r = dbContabilita.query("SELECT CodRicevuta, Comanda, Sala, Tavolo, Cameriere, Totale, TotaleR, Modalita, Note, "
                                          "Eccezioni FROM RicevuteStFiscale");
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toString(), "10/" + yy);
        EXPECT_EQ(r.value(1).toString(), "31");
        EXPECT_EQ(r.value(2).toString(), "Sala1");
        EXPECT_EQ(r.value(3).toString(), "12");
        EXPECT_EQ(r.value(4).toString(), "Mario");
        EXPECT_DOUBLE_EQ(r.value(5).toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(r.value(6).toDouble(), 0.5);
        EXPECT_EQ(r.value(7).toString(), "Carta credito");  // the stored keyword of form 3, whatever its shown name
        EXPECT_EQ(r.value(8).toString(), "-");
        EXPECT_EQ(r.value(9).toString(), "Vino");
    }
}

// The form chosen in the document window is the one the till's total key prints and books, and
// its keyword is stored; a sale not concluded leaves the till's own form in force.
TEST(RestaurantReceipt, ChosenPaymentFormReachesTheTillAndTheRecord) {
    for (bool concluded : {true, false}) {
        ReceiptSite s;
        s.till.outcome = {concluded, !concluded, 41};
        RestaurantReceiptRecord record;
        QString notes;
        printRestaurantReceipt(s.bill, Currency(), "4", notes, "12", "31", {}, record, 0, kPaymentDebitCard);
        EXPECT_EQ(s.till.formAtTotal, kPaymentDebitCard) << concluded;
        if (concluded) {
            EXPECT_EQ(record.modalita, "Bancomat");
        } else {
            EXPECT_EQ(s.till.form, 3);
        }
    }
}

// A record that cannot be written leaves neither row and tells the operator the receipt was printed
// and not booked; no till at all issues nothing.
TEST(RestaurantReceipt, FailedRecordWritesNothingAndNoTillIssuesNothing) {
    ReceiptSite s;
    dbContabilita.exec("DROP TABLE RicevuteStFiscale");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(s.issue().printed);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), receiptNotRecordedNotice());
    EXPECT_EQ(s.rows("Scontrini"), 0);

    setReceiptTillSource({});
    QString notes;
    const ReceiptTill::Outcome o = StampaScontrinoZorid(s.bill, Currency(), "4", notes, "12", "", {});
    EXPECT_FALSE(o.printed);
    EXPECT_TRUE(o.interrupted);
}

}  // namespace
