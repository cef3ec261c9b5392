/*
 * Runs the discount engine, the assignment of offers to customers and the fidelity panel against
 * opened databases and tables held in memory. Each test builds a DiscountSite, which resets the
 * shared cash desk state, departments, products and customers. It then writes offers first and
 * rule rows second, because a rule row stores the id its offer was given. In the engine tests the
 * active customer is set next, and each receipt line is added before the engine is called with its
 * row number. The results are read back from the receipt cells, the database rows or a recording
 * panel.
 */
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/discounts/discountcheck.h"
#include "cashdesk/discounts/fidelitypanel.h"
#include "cashdesk/discounts/offerassignment.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "tillfixture.h"
#include "uifixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace receipt;

namespace {

// Holds one receipt, while the departments, products, customers and cash desk state it fills are
// global. A table of cases therefore needs a new site for each case, or one case would see what
// the last one left.
struct DiscountSite : UiFixture {
    DiscountSite() : UiFixture(options()) {
        parolechiavetradotte();
        resetCashDeskState();
        std::vector<RecordRepartoRam>& reparti = RepartiRam();
        reparti.clear();
        // Only the first element names its type: the compiler deduces the list's type from it, and
        // the bare braces after it convert to the same pair.
        for (auto [cod, name] : {std::pair<qint16, const char*>{1, "Alimentari"}, {2, "Bevande"}, {3, "Varie"}}) {
            RecordRepartoRam r;
            r.Cod = cod;
            r.Descrizione = name;
            reparti.push_back(r);
        }
        reparti.emplace_back();  // the table's spare element
        ProductTable& t = ProdottiRam();
        t.clear();
        // Bread is in department 1, water and wine in 2, and no product is in 3. A rule for
        // "Varie" can thus reach a line only through the selected department key.
        product("PANE", "Pane", 5.0, 1);
        product("ACQUA", "Acqua naturale frizzante", 3.0, 2);
        product("VINO", "Vino", 4.0, 2);
        resetCustomerTable();
        RecordClienteRam c;
        // Customer 7 is the only one in the customer table. The tests use 8 and 9 as codes it does
        // not hold.
        c.CodiceCliente = 7;
        c.Codice = 7;
        c.Ragione_Sociale = "Rossi Srl";
        c.Cognome = "Rossi";
        c.Nome = "Mario";
        c.Telefono = "0123";
        c.IndirizzoMail = "m@r.it";
        appendCustomer(c);
        addColumns();
    }
    // Static because it is called for the base constructor's argument, before the object exists.
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    static void product(const QString& barcode, const QString& name, double price, qint16 dept) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Descrizione = name;
        p.Prezzo1 = platform::Currency::fromDouble(price);
        p.CodReparto = dept;
        ProdottiRam().append(p);
    }
    void addColumns() { addReceiptColumns(receipt); }
    // A line as the till writes it: quantity, description, unit price and amount.
    int line(const QString& qty, const QString& barcode, const QString& price) {
        // A position of zero or less means no product has the barcode. The code "00" takes that
        // road and gives a plain department line called "Reparto".
        const int at = ProdottiRam().findBarcode(barcode);
        ListItem& r = receipt.add(qty);
        r.setCell(Descrizione, at > 0 ? ProdottiRam()[at].Descrizione : QString("Reparto"));
        r.setCell(PrezzoUn, price);
        // The amount starts as the price of one piece, whatever the quantity. Three pieces at 5,00
        // read 5,00 here until the engine writes the line's amount.
        r.setCell(Importo, price);
        r.setCell(BarCode, barcode);
        withFigures(r);
        // Rows count from 1 and the line was appended, so the count is also the new line's row
        // number.
        return receipt.count();
    }
    // Returns the new offer's id for use in a rule row. Each offer made here carries an expiry
    // date in 2000, and the tests still expect it to apply. With percent false the value's meaning
    // depends on the rule: 10 on a department takes 10 % off, while 2.5 on a product is the new
    // price.
    qint32 offer(double sconto, bool percent, qint32 acquisti, qint32 gratis = 0) {
        return static_cast<qint32>(DbPuntoCassa.insert(
            "INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, NumGratis, Scadenza, DataScadenza) "
            "VALUES ('Offerta', ?, ?, ?, ?, 1, '2000-01-01 00:00:00')",
            {sconto, percent, acquisti, gratis}));
    }
    // The rule is tied to the department's name, not its code, so a department renamed later no
    // longer matches its rows.
    void department(qint32 holder, const QString& name, qint32 id) {
        DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (?, ?, ?)", {holder, name, id});
    }
    // Holder 7 is the test customer, 99999 stands for everyone, and 0 marks the template rows that
    // AssegnaOfferta copies.
    void productRow(qint32 holder, const QString& barcode, qint32 id) {
        DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (?, ?, ?)",
                          {holder, barcode, id});
    }
    QString cell(int row, Column c) const { return receipt.item(row).cell(c); }
    // Inside this struct the name means the list model and hides the namespace of the same name.
    // The column names still come in through the using directive.
    ListModel receipt;
};

// The discount engine over one line: which rule wins and what the line shows.
TEST(DiscountCheck, EngineTable) {
    struct Case {
        const char* name;
        // Runs once the site is built, since it writes its offers and rules through that site.
        std::function<void(DiscountSite&)> rules;
        qint32 customer;
        const char* caller;      // the name the till passes
        const char* barcode;
        const char* qty;
        const char* price;
        qint32 departmentKey;
        // The unit price the engine returns, not the line's amount: three pieces at 5,00 less 20 %
        // return 4.0 while the amount reads 12,00.
        double result;
        const char* importo;     // "" when untouched (stays the price text)
        // "0%" means a rule was found but takes nothing off, as below its threshold. An empty text
        // means no rule applied.
        const char* sconto;
    };
    const Case cases[] = {
        {"department 10 %", [](DiscountSite& s) { s.department(7, "Alimentari", s.offer(10, false, 0)); }, 7, "Rossi Srl",
         "PANE", "1", "5,00", 1, 4.5, "4,50", "10%"},
        {"fixed product price 2,50 on 5,00", [](DiscountSite& s) { s.productRow(7, "PANE", s.offer(2.5, false, 0)); }, 7,
         "Rossi Srl", "PANE", "1", "5,00", 1, 2.5, "2,50", "50%"},
        {"20 % from 3 pieces", [](DiscountSite& s) { s.productRow(7, "PANE", s.offer(20, true, 3)); }, 7, "Rossi Srl", "PANE",
         "3", "5,00", 1, 4.0, "12,00", "20%x3"},
        {"threshold not met", [](DiscountSite& s) { s.productRow(7, "PANE", s.offer(20, true, 3)); }, 7, "Rossi Srl", "PANE",
         "2", "5,00", 1, 5.0, "10,00", "0%"},
        {"product beats department",
         [](DiscountSite& s) {
             // Both rules fit the line. The product's 30 % gives 3,50, the department's 10 % would
             // give 4,50 and the two together 3,15, so the result shows that only the product rule
             // counts.
             s.department(7, "Alimentari", s.offer(10, true, 0));
             s.productRow(7, "PANE", s.offer(30, true, 0));
         },
         7, "Rossi Srl", "PANE", "1", "5,00", 1, 3.5, "3,50", "30%"},
        {"department amount takes the current key", [](DiscountSite& s) { s.department(7, "Varie", s.offer(10, false, 0)); }, 7,
         "Rossi Srl", "00", "1", "5,00", 3, 4.5, "4,50", "10%"},
        {"scanned line of another department takes the current key's", [](DiscountSite& s) {
             // Wine belongs to "Bevande", but the selected key is 3, "Varie". Its 50 % turns 4,00
             // into 2,00, where the wine's own department would give 3,60.
             s.department(7, "Varie", s.offer(50, false, 0));
             s.department(7, "Bevande", s.offer(10, false, 0));
         },
         7, "Rossi Srl", "VINO", "1", "4,00", 3, 2.0, "2,00", "50%"},
        {"current key of no department: only the product rule", [](DiscountSite& s) {
             // Key 99 matches no department, so even the rule of the wine's own department is
             // passed over and the product's 25 % gives 3,00.
             s.department(7, "Bevande", s.offer(10, false, 0));
             s.productRow(7, "VINO", s.offer(25, true, 0));
         },
         7, "Rossi Srl", "VINO", "1", "4,00", 99, 3.0, "3,00", "25%"},
        {"expired offer applies", [](DiscountSite& s) { s.department(7, "Alimentari", s.offer(10, false, 0)); }, 7, "Rossi Srl",
         "PANE", "1", "5,00", 1, 4.5, "4,50", "10%"},
        {"everyone's rows for Sconto Tutti", [](DiscountSite& s) { s.productRow(99999, "PANE", s.offer(20, true, 0)); }, 99999,
         "Sconto Tutti", "PANE", "1", "5,00", 1, 4.0, "4,00", "20%"},
        {"everyone's rows not for a known customer", [](DiscountSite& s) { s.productRow(99999, "PANE", s.offer(20, true, 0)); },
         7, "Rossi Srl", "PANE", "1", "5,00", 1, 5.0, "", ""},
        {"unknown customer pays the base price", [](DiscountSite& s) { s.productRow(8, "PANE", s.offer(20, true, 0)); }, 8, "",
         "PANE", "1", "5,00", 1, 5.0, "", ""},
        {"discount wins over a gift", [](DiscountSite& s) {
             // A product rule normally beats a department rule, but this one is a gift offer with
             // a value of 0, so the department's 10 % is taken.
             s.department(7, "Alimentari", s.offer(10, false, 0));
             s.productRow(7, "PANE", s.offer(0, false, 2, 1));
         },
         7, "Rossi Srl", "PANE", "1", "5,00", 1, 4.5, "4,50", "10%"},
        {"a department renamed since its rows were written gets no discount",
         [](DiscountSite& s) { s.department(7, "Alimentari e pane", s.offer(10, false, 0)); }, 7, "Rossi Srl", "PANE", "1", "5,00", 1,
         5.0, "", ""},
        {"zero base price logs and shows 0%", [](DiscountSite& s) { s.productRow(7, "PANE", s.offer(10, true, 0)); }, 7,
         "Rossi Srl", "PANE", "1", "0", 1, 0.0, "0", "0%"},
    };
    for (const Case& c : cases) {
        DiscountSite site;
        c.rules(site);
        // Set after the site is built, because its constructor resets the cash desk state.
        cashDeskState().CodiceClienteAttivo = c.customer;
        cashDeskState().RepartoSelezionato = c.departmentKey;
        const int row = site.line(c.qty, c.barcode, c.price);
        const platform::Currency result = CheckScontoCliente(site.receipt, c.caller, c.barcode, row);
        EXPECT_EQ(result, platform::Currency::fromDouble(c.result)) << c.name;
        EXPECT_EQ(site.cell(row, Importo), QString(*c.importo ? c.importo : c.price)) << c.name;
        EXPECT_EQ(site.cell(row, Sconto), QString(c.sconto)) << c.name;
        // The discount shows in the amount and the mark; the unit price cell keeps the base price.
        EXPECT_EQ(site.cell(row, PrezzoUn), QString(c.price)) << c.name;
        EXPECT_TRUE(site.cell(row, IdOfferta).isEmpty()) << c.name;
    }
}

// Buy-N-get-M: the free pieces go to the first lines of the offer, recomputed over the receipt.
TEST(DiscountCheck, GiftsOverTheReceipt) {
    struct Step {
        const char* qty;
        const char* barcode;
    };
    // The three text lists hold one entry for each receipt line, in receipt order, as they stand
    // after the last line was added.
    struct Case {
        const char* name;
        qint32 n, m;
        std::vector<Step> lines;
        QStringList importo, descrizione, sconto;
        double value = 0;  // the offer's Sconto: zero or less is a gift offer, a percentage or not
        bool percent = false;
    };
    // Free pieces are whole groups of n times m: five waters of a 2x1 offer give 5 / 2 = 2 free,
    // so three are charged, 9,00. With quantities 1 and 3 the first line uses one free piece and
    // the second the other, leaving two to pay, 6,00. The number in brackets is what was still to
    // give when the line was reached: 2, then 1.
    const Case cases[] = {
        {"N3 M1 over three lines", 3, 1, {{"1", "ACQUA"}, {"1", "ACQUA"}, {"1", "ACQUA"}},
         {"0", "3,00", "3,00"},
         {"Acqua natura (1 Offerta)", "Acqua naturale frizzante", "Acqua naturale frizzante"},
         {"3x1", "3x1", ""}},  // the third line: past the free piece, visited by no run
        {"N2 M1 with quantity 5", 2, 1, {{"5", "ACQUA"}}, {"9,00"}, {"Acqua natura (2 Offerta)"}, {"2x1"}},
        {"N2 M1 over quantities 1 and 3", 2, 1, {{"1", "ACQUA"}, {"3", "ACQUA"}}, {"0", "6,00"},
         {"Acqua natura (2 Offerta)", "Acqua natura (1 Offerta)"}, {"2x1", "2x1"}},
        {"below N", 3, 1, {{"1", "ACQUA"}, {"1", "ACQUA"}}, {"3,00", "3,00"},
         {"Acqua naturale frizzante", "Acqua naturale frizzante"}, {"3x1", "3x1"}},
        {"a percentage of zero is a gift offer", 2, 1, {{"5", "ACQUA"}}, {"9,00"}, {"Acqua natura (2 Offerta)"}, {"2x1"}, 0, true},
        {"a value below zero is a gift offer", 2, 1, {{"5", "ACQUA"}}, {"9,00"}, {"Acqua natura (2 Offerta)"}, {"2x1"}, -5, true},
    };
    for (const Case& c : cases) {
        DiscountSite site;
        site.productRow(7, "ACQUA", site.offer(c.value, c.percent, c.n, c.m));
        cashDeskState().CodiceClienteAttivo = 7;
        for (const Step& s : c.lines) {
            const int row = site.line(s.qty, s.barcode, "3,00");
            // line() wrote the price of one piece, so the amount is set to the full quantity here:
            // 5 pieces become "15,00". The figures are then taken again from the changed cell.
            site.receipt.item(row).setCell(Importo, QString::number(QString(s.qty).toInt() * 3) + ",00");
            withFigures(site.receipt.item(row));
            // Called after each line, so a later line can make an earlier one free: the third
            // water of a 3x1 offer turns the first to 0.
            CheckScontoCliente(site.receipt, "Rossi Srl", s.barcode, row);
        }
        QStringList importo, descrizione, sconto;
        for (int i = 1; i <= site.receipt.count(); ++i) {
            importo << site.cell(i, Importo);
            descrizione << site.cell(i, Descrizione);
            sconto << site.cell(i, Sconto);
        }
        EXPECT_EQ(importo, c.importo) << c.name;
        EXPECT_EQ(descrizione, c.descrizione) << c.name;
        EXPECT_EQ(sconto, c.sconto) << c.name;
    }
}

// The lines of two offers alternate to show that pieces are counted for each offer alone. Four
// gift pieces counted together would give a free one too early for the wine.
TEST(DiscountCheck, RemovedLineGivesTheFreePieceBackAndOffersCountApart) {
    DiscountSite site;
    const qint32 water = site.offer(0, false, 2, 1), wine = site.offer(0, false, 3, 1);
    site.productRow(7, "ACQUA", water);
    site.productRow(7, "VINO", wine);
    cashDeskState().CodiceClienteAttivo = 7;
    for (const char* code : {"ACQUA", "VINO", "ACQUA", "VINO"}) {
        const int row = site.line("1", code, QString(code) == "ACQUA" ? "3,00" : "4,00");
        CheckScontoCliente(site.receipt, "Rossi Srl", code, row);
    }
    EXPECT_EQ(site.cell(1, Importo), "0");     // two waters: one free
    EXPECT_EQ(site.cell(2, Importo), "4,00");  // two wines of three: none free
    // Row 3 is the second water. One water is left, 1 / 2 gives no free piece, and the first must
    // be charged again.
    site.receipt.remove(3);
    // Removing a line from the model recomputes nothing by itself, so the gift run is called here.
    CheckScontooffertaregalo(site.receipt);
    EXPECT_EQ(site.cell(1, Importo), "3,00");
    // The full name must come back, without the shortened text and the bracketed note.
    EXPECT_EQ(site.cell(1, Descrizione), "Acqua naturale frizzante");
}

// Four waters of two-for-one: the first two free. One removed leaves one free piece: the second
// water, past it, is charged again, while a line no run marked keeps what it shows.
TEST(DiscountCheck, AFreePieceNoLongerEarnedIsChargedAgain) {
    DiscountSite site;
    site.productRow(7, "ACQUA", site.offer(0, false, 2, 1));
    cashDeskState().CodiceClienteAttivo = 7;
    // line() runs first as an argument, so the receipt already holds the new line when the engine
    // gets its row.
    for (int i = 0; i < 4; ++i) CheckScontoCliente(site.receipt, "Rossi Srl", "ACQUA", site.line("1", "ACQUA", "3,00"));
    ASSERT_EQ(site.cell(1, Importo), "0");
    ASSERT_EQ(site.cell(2, Importo), "0");
    // Three waters remain, and 3 / 2 leaves one free piece for the first line.
    site.receipt.remove(4);
    CheckScontooffertaregalo(site.receipt);
    EXPECT_EQ(site.cell(1, Importo), "0");
    EXPECT_EQ(site.cell(1, Descrizione), "Acqua natura (1 Offerta)");
    EXPECT_EQ(site.cell(2, Importo), "3,00");
    EXPECT_EQ(site.cell(2, Descrizione), "Acqua naturale frizzante");
    EXPECT_EQ(site.cell(3, Importo), "3,00");
    EXPECT_EQ(site.cell(3, Sconto), "");  // past the free pieces in every run
    // A marker the engine would not write: a run that visited this line would replace it with
    // "2x1".
    site.receipt.item(3).setCell(Sconto, "x");
    CheckScontooffertaregalo(site.receipt);
    EXPECT_EQ(site.cell(3, Sconto), "x") << "a line past the free pieces is not visited";
}

// AssegnaOfferta copies the offer's own rows; a second run or another offer re-points them.
TEST(OfferAssignment, OneRowPerDepartmentAndProduct) {
    DiscountSite site;
    const qint32 first = site.offer(10, true, 0), second = site.offer(20, true, 0);
    site.department(0, "Alimentari", first);
    site.productRow(0, "PANE", first);
    // The second offer has a template only for the same department, none for bread. Assigning it
    // must move the customer's department row and leave the product row on the first offer.
    site.department(0, "Alimentari", second);
    AssegnaOfferta(first, 7);
    // The repeated call must not add a second row for the same department or product.
    AssegnaOfferta(first, 7);
    const auto rows = [](const char* table, qint32 holder) {
        QStringList out;
        // The table name goes in as text because a placeholder can bind only a value; the holder
        // is bound.
        QSqlQuery q = DbPuntoCassa.query(QString("SELECT IdOffertaSconti FROM %1 WHERE CodiceCliente = ?").arg(table), {holder});
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(rows("ScontiReparto", 7), QStringList({QString::number(first)}));
    EXPECT_EQ(rows("ScontiProdotto", 7), QStringList({QString::number(first)}));
    AssegnaOfferta(second, 7);
    EXPECT_EQ(rows("ScontiReparto", 7), QStringList({QString::number(second)}));
    EXPECT_EQ(rows("ScontiProdotto", 7), QStringList({QString::number(first)}));
    AssegnaOfferta(first, 0);  // the template rows themselves: nothing changes
    // Two rows, since each offer has its own template for "Alimentari".
    EXPECT_EQ(rows("ScontiReparto", 0).size(), 2);
    const qint32 empty = site.offer(5, true, 0);
    // This offer has no template rows, so there is nothing to copy; the customer gets no row and
    // nothing is logged.
    AssegnaOfferta(empty, 9);
    EXPECT_TRUE(rows("ScontiReparto", 9).isEmpty());
    EXPECT_TRUE(site.logLines().isEmpty());
}

// Four offers are stored but three are listed: loading stops at the one without a description,
// which still gets its row, so "Dopo" is never reached.
TEST(OfferAssignment, OfferListColumnsAndAStopAtAnEmptyDescription) {
    DiscountSite site;
    site.offer(12.5, true, 0);
    DbPuntoCassa.exec("INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale) VALUES ('Omaggio', 0, 0)");
    DbPuntoCassa.exec("INSERT INTO ScontiOfferte (Descrizione, Sconto) VALUES (NULL, 3)");
    DbPuntoCassa.exec("INSERT INTO ScontiOfferte (Descrizione, Sconto) VALUES ('Dopo', 3)");
    ListModel list;
    // A row left from before must be gone after loading, or the count would be 4.
    list.add("stale");
    CaricaScontiOfferte(list);
    ASSERT_EQ(list.count(), 3);
    const ListItem& a = list.item(1);
    EXPECT_EQ(QStringList({a.Text, a.SubItems(1), a.SubItems(2), a.SubItems(3), a.SubItems(4), a.SubItems(5)}),
              QStringList({"1", "Offerta", "12,5", parolaChiave("Si"), "0", "0"}));
    EXPECT_EQ(list.item(2).SubItems(3), parolaChiave("No"));
    // The insert for this offer gave no purchase count, which shows as empty text, unlike the "0"
    // of the first offer.
    EXPECT_EQ(list.item(2).SubItems(4), "");
    EXPECT_EQ(list.item(3).SubItems(1), "");
    EXPECT_FALSE(site.logLines().isEmpty());
}

// Takes the place of the real panel and keeps what FrameCardCliente sends it, with line indices
// from 0 to 7.
class PanelRecorder : public CustomerCardPanel {
public:
    void showCardPanel() override { shown = true; }
    void setCardLine(int index, const QString& caption) override { lines[static_cast<size_t>(index)] = caption; }
    bool shown = false;
    // Starting from "x" tells a line that was set to empty text from one that was never set.
    std::array<QString, 8> lines{"x", "x", "x", "x", "x", "x", "x", "x"};
};

TEST(FidelityPanel, CustomerAndCardLines) {
    DiscountSite site;
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato, "
                      "DataUltimoAcquisto) VALUES (7, 'Oro', 1234.5, 12, 2.5, '2026-03-04 00:00:00')");
    // Customer 8 has a card row but no customer record; 9 has neither.
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, ImportoSpeso) VALUES (8, 10)");
    PanelRecorder known;
    FrameCardCliente(known, 7);
    EXPECT_TRUE(known.shown);
    EXPECT_EQ(known.lines[0], "Rossi Srl");
    EXPECT_EQ(known.lines[1], "Rossi Mario");
    EXPECT_EQ(known.lines[2], "0123 m@r.it");
    EXPECT_EQ(known.lines[3], "Ultimo acquisto: 04/03/2026");
    EXPECT_EQ(known.lines[4], "Card: Oro  Tot: 1.234,50");
    EXPECT_EQ(known.lines[5], "Punti: 12  Sconto: 2,5");
    EXPECT_EQ(known.lines[6], "");
    PanelRecorder stranger;
    FrameCardCliente(stranger, 8);
    // With no surname or first name, only the space that joins them is left.
    EXPECT_EQ(stranger.lines[1], " ");
    EXPECT_EQ(stranger.lines[4], "Card:   Tot: 10,00");
    PanelRecorder none;
    FrameCardCliente(none, 9);
    // Empty rather than "x": the line is written even when there is no purchase to show.
    EXPECT_EQ(none.lines[3], "");
    // An English station reads the panel's words in English (and its own decimal mark).
    site.useEnglish({{"Ultimo acquisto:", "Last purchase:"}, {"Punti:", "Points:"}, {"Sconto:", "Discount:"}});
    PanelRecorder english;
    FrameCardCliente(english, 7);
    // Only the start is compared, so the English form of the date is left open.
    EXPECT_TRUE(english.lines[3].startsWith("Last purchase: ")) << english.lines[3].toStdString();
    EXPECT_EQ(english.lines[5], "Points: 12  Discount: 2.5");
}

}  // namespace
