/*
 * Tests how a closed bill becomes order history rows in dbContabilita and stock deductions in
 * DbBar, and how those rows are read back. Fake bill and document windows, registered with the
 * till neighbours by a fixture, supply the lines, discount and extra that StoricoComanda and
 * StoricoComandaRip pick up on their own; the callers pass just a document kind and number. The
 * first tests compare raw table contents after such a call. The later ones write through several
 * writers, or insert amounts directly, and require the readers to arrive at the same signed
 * totals.
 */
#include "tablebill.h"
#include "core/data/databaseset.h"
#include "cashdesk/takings/orderhistory.h"
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "documents/invoices/invoicedata.h"
#include "orderhistorydocument.h"
#include "restaurant/bill/billhistory.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "uifixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Column 4 stays unset. The attached figures take c3 when it has text and c2 otherwise, so a row
// with "x" and "30,00" carries the amount 30,00 and the "x" is just display text.
ListItem& addRow(ListModel& list, const QString& text, const QString& qty, const QString& c2, const QString& c3,
                 const QString& code) {
    ListItem& item = list.add(text);
    item.setSubItems(1, qty);
    item.setSubItems(2, c2);
    item.setSubItems(3, c3);
    item.setSubItems(5, code);
    // The line the window made the row from: the bill's amount is column 2, the document's column 3.
    setSaleLineOf(item, figuresOfShownLine(qty, QString(), c3.isEmpty() ? c2 : c3, QString(), QString()));
    return item;
}

// Stands in for the bill window. Both lists can be filled at once; the aggregato flag tells the
// writer which one counts. The cleared counter lets a test see that the history vector was emptied
// exactly once, even when writing failed.
struct FakeBill : BillWindowAccess {
    ListModel conto, dettaglio;
    QString comanda = "70001";
    // Left unset, no Extra row is expected; a set amount gives one only when positive, as 2 does
    // and -1 does not.
    std::optional<platform::Currency> extraAmount;
    bool aggregato = false;
    int cleared = 0;
    const ListModel& lstConto() const override { return conto; }
    const ListModel& LstContoDettaglio() const override { return dettaglio; }
    QString txtComanda() const override { return comanda; }
    std::optional<platform::Currency> extra() const override { return extraAmount; }
    bool aggregated() const override { return aggregato; }
    void clearHistoryVector() override { ++cleared; }
};

// Stands in for the document window: its discount is used for whole and split bills alike, while
// its lines matter to the split bill, whose dishes come from here instead of the bill window.
struct FakeDocument : DocumentWindowAccess {
    ListModel ricevuta;
    QString comanda = "70001";
    std::optional<platform::Currency> sconto;
    const ListModel& lstRicevuta() const override { return ricevuta; }
    QString TxtNumComanda() const override { return comanda; }
    std::optional<platform::Currency> discount() const override { return sconto; }
};

// Registers the two fakes for the length of one test. The lambdas answer only for layout1024 true
// and for document kind 2; any other request gets a null window.
struct HistorySite : UiFixture {
    FakeBill bill;
    FakeDocument document;
    HistorySite() : UiFixture({.openDatabases = true}) {
        resetTillNeighbours();
        tillNeighbours().billWindow = [this](bool layout1024) -> BillWindowAccess* { return layout1024 ? &bill : nullptr; };
        tillNeighbours().documentWindow = [this](int kind) -> DocumentWindowAccess* { return kind == 2 ? &document : nullptr; };
        clock().set(QDateTime(QDate(2024, 3, 10), QTime(21, 0)));
        // P1 has two stock rows on purpose: selling 2 must give 8 and 5, not 8 and 3.
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES ('P1', 10), ('P1', 5), ('V1', 4)");
    }
    // The registered lambdas hold this object's address, so they have to be dropped before the
    // fakes are destroyed.
    ~HistorySite() { resetTillNeighbours(); }

    static QStringList history() {
        QStringList rows;
        QSqlQuery q = dbContabilita.query("SELECT numordine, descrizionepiatto, CostoValore, Quantita, cod_fattura_ricevuta, "
                                          "flag_fattura, Data FROM StoricoComande");
        while (q.next()) {
            QStringList f;
            // A null is spelled out, because toString would turn it into the same empty text as a
            // stored empty string.
            for (int i = 0; i < 7; ++i) f << (q.value(i).isNull() ? "null" : q.value(i).toString());
            rows << f.join("|");
        }
        return rows;
    }
    static QStringList stock() {
        QStringList s;
        QSqlQuery q = DbBar.query("SELECT CodMateriale, Quantità FROM Magazzino");
        while (q.next()) s << q.value(0).toString() + "=" + q.value(1).toString();
        return s;
    }
};

}  // namespace

// Kind 2 shows up as flag 1. The "(P)" mark is dropped from the dish name, the discount of 3.5 is
// stored negative, and discount and extra each count as quantity 1. Wine sold as "1,5" takes 4
// down to 2.5, and the date is stored at midnight although the clock says 21:00.
TEST(OrderHistory, WholeBillRowsDiscountExtraAndStock) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta (P)", "2", "18,00", "", "P1");
    addRow(site.bill.conto, "Vino", "1,5", "9,00", "", "V1");
    site.document.sconto = platform::Currency::fromText("3.5");
    site.bill.extraAmount = platform::Currency::fromText("2");
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::history(),
              QStringList({"70001|Pasta|18|2|12/24|1|2024-03-10 00:00:00", "70001|Vino|9|1.5|12/24|1|2024-03-10 00:00:00",
                           "70001|Sconto|-3.5|1|12/24|1|2024-03-10 00:00:00",
                           "70001|Extra|2|1|12/24|1|2024-03-10 00:00:00"}));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=2.5"}));  // the first item of a code
    EXPECT_EQ(site.bill.cleared, 1);
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

// With aggregato set, the two single dishes are written and the "Pasta x2" summary is not. Stock
// shows it too: 10 - 1 - 1 = 8, where counting the summary as well would leave 6. Here the name
// keeps its "(P)", and kind 1 gives flag 0.
TEST(OrderHistory, AggregatedBillWritesTheSingleDishes) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta x2", "2", "18,00", "", "P1");
    addRow(site.bill.dettaglio, "Pasta (P)", "1", "9", "", "P1");
    addRow(site.bill.dettaglio, "Pasta", "1", "9", "", "P1");
    site.bill.aggregato = true;
    site.document.sconto = platform::Currency();
    site.bill.extraAmount = platform::Currency::fromText("-1");
    StoricoComanda(1, "5");
    EXPECT_EQ(HistorySite::history().size(), 2);
    EXPECT_TRUE(HistorySite::history()[0].startsWith("70001|Pasta (P)|9|1|5|0|"));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=4"}));
}

// A sold dish leaves stock even when its history row cannot be written.
TEST(OrderHistory, StockLeavesWhenTheHistoryIsNotWritten) {
    HistorySite site;
    addRow(site.bill.conto, "Pasta", "2", "18,00", "", "P1");
    addRow(site.bill.conto, "Vino", "uno", "9,00", "", "V1");
    // Without the table every history insert fails; the deduction, the clearing and the log entry
    // must still happen.
    dbContabilita.exec("DROP TABLE StoricoComande");
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=8", "P1=5", "V1=4"}));
    EXPECT_EQ(site.bill.cleared, 1);
    EXPECT_FALSE(site.logLines().filter("*-ModFunz.-StoricoComanda Fat-]").isEmpty());

    // A quantity that is no number: the row without it, and no deduction for that dish.
    dbContabilita.exec("CREATE TABLE StoricoComande (numordine INTEGER, descrizionepiatto TEXT, CostoValore REAL, "
                       "Quantita REAL, cod_fattura_ricevuta TEXT, flag_fattura INTEGER, Data TEXT)");
    // The same bill is booked a second time on the stock left by the first call, so P1 goes from 8
    // to 6.
    StoricoComanda(2, "12/24");
    EXPECT_EQ(HistorySite::history().size(), 2);
    EXPECT_TRUE(HistorySite::history()[1].startsWith("70001|Vino|9|null|"));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=6", "P1=5", "V1=4"}));
}

// The split writer takes the amount from column 3, leaves the dish name as shown, and puts order
// number 0 on the discount row instead of 70001. M1 has no stock row, so the quantities stay as
// the fixture set them.
TEST(OrderHistory, SplitDocumentRowsAndDiscount) {
    HistorySite site;
    site.clock().set(QDateTime(QDate(2018, 5, 2), QTime(13, 0)));
    addRow(site.document.ricevuta, "Menu fisso (P)", "3", "x", "30,00", "M1");
    site.document.sconto = platform::Currency::fromText("3.5");
    StoricoComandaRip(2, "12/18");
    EXPECT_EQ(HistorySite::history(),
              QStringList({"70001|Menu fisso (P)|30|3|12/18|1|2018-05-02 00:00:00",
                           "0|Sconto|-3.5|1|12/18|1|2018-05-02 00:00:00"}));
    EXPECT_EQ(HistorySite::stock(), QStringList({"P1=10", "P1=5", "V1=4"}));
}

// What each writer stores is what the readers add up: the takings list of the period (discounts
// left out), the document's own lines as the invoice window reloads them, and the plain sum of
// the lines (the receipt history's total).
TEST(OrderHistory, ReadersAddUpWhatTheWritersStore) {
    // The stored amount must be the 13,50 charged for the line, not the menu price of 4,50. The 57
    // passed here comes back in the document number SCNTNO/57.
    const auto tillReceipt = [] {
        // The bill window's receipt history: the dish's menu price is 4,50, the line of 3 charged 13,50.
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu) VALUES ('P1', 'Pasta', 'Pasta', 4.5)");
        ListModel conto;
        addBillColumns(conto);
        ListItem& l = conto.add("Pasta");
        setBillRowFigures(l, "3", "13,50", QString());
        StoricoComandaScontrino("FrmNewConto", "31", conto, false, 57, billSession().VettoreStoricoComanda);
    };
    const struct {
        const char* name;
        std::function<void()> write;
        QString number;
        bool invoice;
        // Stored holds the raw signed amounts in writing order; listed holds the takings list's
        // texts, without discounts. For receipt 6 the total is 13.5 - 2 + 1.5 = 13, while the list
        // shows 13,50 and 1,50.
        QStringList stored, listed;
        const char* total;
    } cases[] = {
        {"a dish at 3 x 4,50 on a receipt", [] { writeOrderHistory({1, "5", {{"Pasta", "3", "13,50", "P1"}}}); }, "5", false,
         {"13.5"}, {"13,50"}, "13.5"},
        {"a receipt with a discount and an extra charge",
         [] { writeOrderHistory({1, "6", {{"Pasta", "3", "13,50", "P1"}}, "2,00", "1,50"}); }, "6", false,
         {"13.5", "-2", "1.5"}, {"13,50", "1,50"}, "13"},
        {"a dish sold on an invoice", [] { writeOrderHistory({2, "12/24", {{"Vino", "1", "9,00", "V1"}}}); }, "12/24", true,
         {"9"}, {"9,00"}, "9"},
        {"a split part of an invoice with a discount",
         [] { writeOrderHistory({2, "7/24", {{"Menu", "2", "30,00", ""}}, "3,50", "", true}); }, "7/24", true,
         {"30", "-3.5"}, {"30,00"}, "26.5"},
        {"the bill window's receipt history", tillReceipt, "SCNTNO/57", false, {"13.5"}, {"13,50"}, "13.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sum below reads the whole table, so each case needs a site of its own; rows of an
        // earlier case would be added in.
        HistorySite site;
        parolechiavetradotte();
        c.write();
        QStringList stored;
        platform::Currency sum;
        for (QSqlQuery q = dbContabilita.query("SELECT descrizionepiatto, CostoValore FROM StoricoComande ORDER BY rowid"); q.next();) {
            stored << q.value(1).toString();
            // The description goes along because it decides the sign: a discount already stored as
            // -2 must stay -2 and not be turned round.
            sum += historyLineAmount(q.value(0).toString(), q.value(1));
        }
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(sum, platform::Currency::fromText(c.total));

        QStringList listed;
        // The period is the single day the fixture's clock is set to, which is the date the
        // writers store.
        for (const QStringList& r : orderHistoryRows(0, QDate(2024, 3, 10), QDate(2024, 3, 10), false, false)) listed << r.value(5);
        EXPECT_EQ(listed, c.listed);

        std::vector<invoices::Row> lines;
        if (c.invoice) {
            lines = invoices::savedInvoice(c.number).rows;
        } else {
            // The number alone is enough to find a receipt's lines again.
            invoices::Receipt r;
            r.codice = c.number;
            lines = invoices::receiptRows(r);
        }
        platform::Currency reloaded;
        for (const invoices::Row& r : lines) {
            EXPECT_EQ(amountFromText(r.prezzo), r.amount) << r.descrizione.toStdString();  // shown as its figure
            reloaded += r.amount;
        }
        // Unlike the takings list, the reloaded lines include the discount: 30 - 3.5 = 26.5 for
        // the split invoice.
        EXPECT_EQ(reloaded, platform::Currency::fromText(c.total));
        EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
    }
}

// The amounts as older sites hold them read the same: a number with its binary noise, the text
// of an Italian station, and the split bill's discount of old stored positive, which deducts.
TEST(OrderHistory, OlderStoredAmountsStayReadable) {
    HistorySite site;
    // The discount is recognised whatever its letter case and with words after it, and comes out
    // negative from either sign. Null and empty text count as 0.
    const struct {
        const char* description;
        QVariant stored;
        const char* amount;
    } cases[] = {
        {"Pasta", 13.499999999999998, "13.5"}, {"Pasta", "4,50", "4.5"},   {"Pasta", "4.5", "4.5"},
        {"Sconto", 3.5, "-3.5"},                {"Sconto", -3.5, "-3.5"},   {"SCONTO cliente", "2,00", "-2"},
        {"Pasta", QVariant(), "0"},             {"Pasta", "", "0"},
    };
    for (const auto& c : cases) {
        dbContabilita.exec("DELETE FROM StoricoComande");
        dbContabilita.exec("INSERT INTO StoricoComande (descrizionepiatto, CostoValore) VALUES (?, ?)", {c.description, c.stored});
        // The value is read back from the table, so that the reader gets it in the form the
        // database returns.
        const QVariant read = dbContabilita.scalar("SELECT CostoValore FROM StoricoComande");
        EXPECT_EQ(historyLineAmount(c.description, read), platform::Currency::fromText(c.amount))
            << c.description << " " << c.stored.toString().toStdString();
    }
    // Here a null stays distinguishable from zero; historyLineAmount is what makes it 0.
    EXPECT_FALSE(storedHistoryAmount(QVariant()).has_value());

    // An English station names its discount rows by its own word and still reads the Italian ones.
    parolechiavetradotte([](const QString& t) { return t == "Sconto" ? QString("Discount") : t; });
    EXPECT_EQ(historyLineAmount("Discount", 2), platform::Currency(-2));
    EXPECT_EQ(historyLineAmount("Sconto", 2), platform::Currency(-2));
    EXPECT_EQ(historyLineAmount("Pasta", 2), platform::Currency(2));
}
