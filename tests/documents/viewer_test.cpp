// The document viewer on a small site: where the rows of each kind come from, the receipt lines'
// descriptions, the VAT breakdown of the rows, and the window's captions and commands.
#include "cashdesk/sale/saleclosing.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/receipthistory.h"
#include "core/lists/listcolumns.h"
#include "documents/viewer/documentrows.h"
#include "documents/viewer/visualizzatoredocumenti.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "restaurant/base/restaurantstate.h"
#include "tests/cashdesk/tillfixture.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include "statementplans.h"
#include <gtest/gtest.h>

namespace {

// Each test starts at 12/03/2024 10:00 with the same small master data: products 5 and 6,
// department 3 at 22%, the rates 22, 10, 5 and 4, and supplier 9. These tables are global and
// outlive a test, so the constructor empties or reassigns them before filling them. Expected
// descriptions, rates and amounts further down rest on these values, so changing a price or a rate
// here moves results in several tests.
struct ViewerSite : ::testing::Test, UiFixture {
    ViewerSite() : UiFixture(options()) {
        clock().set(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
        parolechiavetradotte();
        resetProductTables();
        // Product 5 costs 1,50 at 10%, which makes the amounts of most tests easy to follow: two
        // of them are 3,00. Product 6 has a barcode but an empty description, and a load of
        // barcode 801 is expected to show "*** Prod. Eliminato" for it.
        for (auto [cod, barcode, name, vat, price] : {std::tuple{5, "800", "Caffè", 10.0, 1.5}, std::tuple{6, "801", "", 22.0, 2.0}}) {
            RecordProdottoRam p;
            p.Cod = cod;
            p.BarCode = barcode;
            p.Descrizione = QString::fromUtf8(name);
            p.AliquotaIva = vat;
            p.Prezzo1 = platform::Currency::fromDouble(price);
            p.UnitaMisura = "Pz";
            ProdottiRam().append(p);
        }
        resetDepartmentTables();
        RecordRepartoRam r;
        r.Cod = 3;
        r.Iva = 22;
        // The department table ends with a blank record, and so do the rates and the suppliers.
        // The supplier table also starts with one, so supplier 9 sits at index 1.
        RepartiRam() = {r, RecordRepartoRam{}};
        AliquoteRam().clear();
        for (int rate : {22, 10, 5, 4}) {
            RecordAliquotaRam a;
            a.AliquotaIVA = qint16(rate);
            AliquoteRam().push_back(a);
        }
        AliquoteRam().emplace_back();
        // Article 99 counts as the return article. It is not in the product table, so a line with
        // this code can take neither its rate nor its name from a product.
        restaurantState().CodArticoloReso = 99;
        VettoreFornitori().clear();
        VettoreFornitori().resize(1);
        RecordFornitoreRam f;
        f.Codice = 9;
        f.Descrizione = "Bianchi Spa";
        VettoreFornitori().push_back(f);
        VettoreFornitori().emplace_back();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    // A till receipt of 12/03/2024 with plain item rows, booked by the till's own writer.
    static void tillReceipt(int number, QTime time, const char* total, std::vector<RigaScontrino> rows) {
        // Every call adds another DatiProgramma row, with a cash fund of zero, before it books the
        // sale.
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        SaleRecord sale;
        sale.number = number;
        sale.date = QDate(2024, 3, 12);
        sale.time = time;
        sale.total = platform::Currency::fromText(total);
        sale.rows = std::move(rows);
        sale.parts = {true, false, false, false, false};
        // The lines are built from sale.rows, so this has to come after the rows are moved in; the
        // parameter itself has been moved from by then. Booking comes last because it takes the
        // finished record.
        sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
        bookSale(sale);
    }
    static void movement(const char* table, const char* kind, const char* number, const char* barcode, double qty,
                         const char* causale = "", const QVariant& day = QVariant(), const QVariant& supplier = QVariant()) {
        // The table name is put into the text because SQL cannot bind a table name; the values are
        // bound. A day or supplier left out is a null QVariant and is stored as NULL, while a
        // causale left out is an empty text.
        DbPuntoCassa.exec(QString("INSERT INTO %1 (TipoDocumento, NumDocumento, CodBarre, Quantità, Causale, DataCarico, CodFornitore) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)")
                              .arg(table),
                          {kind, number, barcode, qty, causale, day, supplier});
    }
};

// Picks one cell out of every row, so that a whole column can be compared at once. The tests read
// description at 1, VAT rate at 3, unit price at 7 and amount at 9. Each row must have more than c
// cells, since the index is not checked here.
QStringList column(const ViewerRows& r, int c) {
    QStringList out;
    for (const QStringList& row : r.rows) out << row[c];
    return out;
}

// A till receipt as the till books it: its items, a return, a line keyed by department without
// quantity, and the receipt's discount, which the till stores as a line of no article.
TEST_F(ViewerSite, ReceiptLinesDiscountReturnAndKeyedLines) {
    // This sale is built by hand instead of through tillReceipt because it also needs parolaSconto
    // set before saleLines runs: that word names the row which is the discount.
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    SaleRecord sale;
    sale.number = 4;
    sale.date = QDate(2024, 3, 12);
    sale.time = QTime(10, 15);
    // The total agrees with the rows: 3,00 - 1,00 + 2,00 + 1,50 - 0,50 = 5,00.
    sale.total = platform::Currency::fromText("5.00");
    sale.parolaSconto = "Sconto";
    // Articles 99 and 77 are not products, so their 22% can only come from department 3, given as
    // the last argument; "Caffè" takes 10% from the product. The "Varie" row has quantity 0 and is
    // expected as "Tastiera Cassa" with unit price 0 and its amount kept. A blank row stands
    // before the discount, and the discount, written as 0,50, comes back as -0,50.
    sale.rows = {tillRow("2", "Caffè", "1,50", "5", "3,00"), tillRow("1", "Reso", "-1,00", "99", "-1,00", "3"),
                 tillRow("0", "Varie", "2,00", "77", "2,00", "3"), tillRow("1", "Caffè", "1,50", "5", "1,50"), RigaScontrino(),
                 tillRow("", "Sconto", "", "0", "0,50")};
    sale.parts = {true, false, false, false, false};
    sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
    bookSale(sale);
    // The same receipt is asked for by its bare number and by the longer form date*time*-number.
    // Both must give the same rows and a caption with the plain number 4.
    for (const char* number : {"4", "12/03/2024*10:15:00*-4"}) {
        const ViewerRows r = documentRows({"Scontrino", number, "12/03/2024", ""});
        EXPECT_EQ(r.source, RowSource::Receipt);
        EXPECT_EQ(r.caption, "Scontrino N°: 4   Data: 12/03/2024  10:15:00") << number;
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(column(r, 1), QStringList({"Caffè", "Reso", "Tastiera Cassa", "Caffè", parolaChiave("Sconto")}));
        EXPECT_EQ(column(r, 3), QStringList({"10", "22", "22", "10", "0"}));
        EXPECT_EQ(column(r, 7), QStringList({"1,50", "-1,00", "0", "1,50", "0"}));
        EXPECT_EQ(column(r, 9), QStringList({"3,00", "-1,00", "2,00", "1,50", "-0,50"}));
    }
    // An older site's discount line, stored without an article.
    DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, CodArticolo, Qta, Valore, CodReparto) VALUES "
                            "('12/03/2024', 5, 5, 1, 1.5, 1), ('12/03/2024', 5, NULL, 1, -0.5, 0)");
    // A NULL article with a negative value must be named as the discount too, not as a deleted
    // product or a keyed line.
    EXPECT_EQ(column(documentRows({"Scontrino", "5", "12/03/2024", ""}), 1), QStringList({"Caffè", parolaChiave("Sconto")}));
}

// A receipt line whose value is no whole cents of its quantity (3 for 4,00) shows its unit price at
// two decimals, as every other unit of the viewer; the value beside it is the one stored.
TEST_F(ViewerSite, ReceiptLineUnitAtTwoDecimals) {
    // The second line is the control case with a whole-cent price. For the first, 4,00 / 3 =
    // 1,3333, shown as 1,33. Multiplying back gives 3 x 1,33 = 3,99, so the amount has to come
    // from the stored value and not from the unit shown.
    tillReceipt(6, QTime(11, 0), "5.50", {tillRow("3", "Caffè", "1,3333", "5", "4,00"), tillRow("1", "Caffè", "1,50", "5", "1,50")});
    const ViewerRows r = documentRows({"Scontrino", "6", "12/03/2024", ""});
    EXPECT_EQ(column(r, 7), QStringList({"1,33", "1,50"}));
    EXPECT_EQ(column(r, 9), QStringList({"4,00", "1,50"}));
}

TEST_F(ViewerSite, EachKindReadsItsRowSource) {
    // The unloads and loads below share number 8, so a document is found only by the right table
    // together with the right kind. Barcode 800 is product 5. Barcode 555 is no product, and its
    // row with the causale "Battuta Diretta" is expected as "Tastiera Cassa". The row with an
    // empty barcode is expected as the discount.
    movement("MovimentiScarico", "DDT", "8", "800", 2);
    movement("MovimentiScarico", "DDT", "8", "555", 1, "Battuta Diretta");
    movement("MovimentiCarico", "Fattura", "8", "", 1);
    // A load without a document has no number, so day and supplier identify it. The two loads
    // differ only in the day, and just the one of the 12th may appear: if the day were ignored,
    // the case below would get two descriptions instead of one.
    movement("MovimentiCarico", "Carico senza Documento", "", "801", 3, "", "2024-03-12 00:00:00", 9);
    movement("MovimentiCarico", "Carico senza Documento", "", "801", 3, "", "2024-03-13 00:00:00", 9);
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (CodScheda, CodArticolo, Qta, Matricola, IdMovimento) VALUES (3, 5, 2, 'M1', 41)");
    // The prefixes "Carico=" and "Scheda=" choose where to read and do not show in the caption.
    // Document kinds that find no rows are expected with complete false. Kinds with no row source
    // are expected with the list hidden, no caption and complete true.
    struct Case {
        const char *kind, *number, *date, *supplier;
        RowSource source;
        const char* caption;  // nullptr: left as it was
        bool hidden, complete;
        QStringList descriptions;
    } cases[] = {
        {"Carico=Fattura", "8", "", "", RowSource::Document, "Fattura N°: 8", false, true, {"Sconto"}},
        {"Scheda=DDT", "8", "", "", RowSource::Document, "DDT N°: 8", false, true, {"Caffè", "Tastiera Cassa"}},
        {"DDT", "8", "", "", RowSource::Document, "DDT N°: 8", false, true, {"Caffè", "Tastiera Cassa"}},
        {"Scheda=x", "8", "", "", RowSource::Document, "Scheda Cliente N°: 8", false, false, {}},
        {"x", "8", "", "", RowSource::Document, nullptr, false, false, {}},
        {"Ordine", "8", "", "", RowSource::Document, "Ordine N°: 8", false, false, {}},
        {"Carico=Carico senza Documento", "", "12/03/2024", "9", RowSource::Document,
         "Carico senza Documento del 12/03/2024 di Bianchi Spa", false, true, {"*** Prod. Eliminato"}},
        {"Scheda Cliente", "3", "", "", RowSource::Card, "Scheda Cliente N°: 3", false, true, {"Caffè"}},
        {"-", "4", "12/03/2024", "", RowSource::None, nullptr, true, true, {}},
        {"Zzz", "4", "", "", RowSource::None, nullptr, true, true, {}},
    };
    for (const Case& c : cases) {
        // The recorder is created anew for each case and before the read, so that it sees that
        // read's statements. The result is joined into one text and compared with an empty one, so
        // a failure prints the entries that scan a grown table.
        StatementPlans plans;  // a document of years of movements is read by its number
        const ViewerRows r = documentRows({c.kind, c.number, c.date, c.supplier});
        SCOPED_TRACE(c.kind);
        QStringList grown = StatementPlans::salesTables();
        grown << "MovimentiCarico";
        EXPECT_EQ(plans.scanningAny(grown).join("\n").toStdString(), "");
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.captionSet, c.caption != nullptr);
        // The caption is compared only when the case expects one; for the others captionSet being
        // false is the whole check.
        if (c.caption) EXPECT_EQ(r.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(r.hideList, c.hidden);
        EXPECT_EQ(r.complete, c.complete);
        EXPECT_EQ(column(r, 1), c.descriptions);
    }
    // The product's current price makes the amount; the card row keeps its serial and movement.
    const ViewerRows ddt = documentRows({"DDT", "8", "", ""});
    // The first row is 2 x 1,50 = 3,00. The second, barcode 555, has no product and therefore no
    // price, so its amount is 0 even though its quantity is 1.
    EXPECT_EQ(column(ddt, 9), QStringList({"3,00", "0"}));
    const ViewerRows card = documentRows({"Scheda Cliente", "3", "", ""});
    EXPECT_EQ(card.rows[0][8], "M1");
    EXPECT_EQ(card.rows[0][14], "41");
}

// The rates are handed over as {22, 10, 5, 4} and the slots follow that order, so slot 1 belongs
// to 10%. In the first case the discount of 10 reduces a gross of 100 to 90; 90 / 1,10 = 81,82
// taxable, which leaves 8,18 VAT. Amounts in the list include VAT: 11,00 at 10% splits into 10,00
// and 1,00.
TEST_F(ViewerSite, TotalsShareTheDiscountAndFillTheVatSlots) {
    struct Line {
        const char *description, *rate, *amount;
    };
    // The later cases are the edges. A discount with nothing to share it over stays in the total
    // but gives no taxable amount and no VAT. A 7% line of 10,70 counts as 10,00 plus 0,70 in the
    // overall figures, yet slot 1 stays at 0. A rate or an amount that is no number counts as 0
    // instead of raising an error.
    struct Case {
        std::vector<Line> lines;
        const char *total, *taxable, *vat;
        int slot;  // where the 10% line goes; -1 none
        const char *slotTaxable, *slotVat;
    } cases[] = {
        {{{"A", "10", "60"}, {"B", "10", "40"}, {"Sconto", "0", "-10"}}, "90,00", "81,82", "8,18", 1, "81,82", "8,18"},
        {{{"A", "10", "11"}}, "11,00", "10,00", "1,00", 1, "10,00", "1,00"},
        {{{"Sconto", "0", "-5"}}, "-5,00", "0", "0", 1, "0", "0"},
        {{{"A", "7", "10,70"}}, "10,70", "10,00", "0,70", 1, "0", "0"},  // a rate the table lacks
        {{{"A", "abc", "x"}}, "0", "0", "0", 1, "0", "0"},
    };
    for (const Case& c : cases) {
        ListModel list;
        // Fifteen columns give the cells 0 to 14, the highest index read from a viewer row in
        // these tests. The totals need only the description, rate and amount cells, so the rest
        // stay empty.
        for (int k = 0; k < 15; ++k) list.addColumn(QString::number(k));
        for (const Line& l : c.lines) {
            ListItem& row = list.add("1");
            row.setSubItems(1, l.description);
            row.setSubItems(3, l.rate);
            row.setSubItems(9, l.amount);
        }
        const ViewerTotals t = documentTotals(list, {22, 10, 5, 4});
        SCOPED_TRACE(c.total);
        EXPECT_EQ(amountDisplay(t.total), c.total);
        EXPECT_EQ(amountDisplay(t.taxable), c.taxable);
        EXPECT_EQ(amountDisplay(t.vat), c.vat);
        EXPECT_EQ(amountDisplay(t.slotTaxable[size_t(c.slot)]), c.slotTaxable);
        EXPECT_EQ(amountDisplay(t.slotVat[size_t(c.slot)]), c.slotVat);
        // A second run over the rewritten cells gives the same totals.
        EXPECT_EQ(documentTotals(list, {22, 10, 5, 4}).taxable, t.taxable);
    }
}

// Stands in for the receipt history and only notes what it was asked to open. It is registered by
// address, so each test must register nullptr before its local object goes out of scope.
class RecordingHistory : public ReceiptHistory {
public:
    void open(const ReceiptHistoryRequest& r) override { asked.push_back(r); }
    std::vector<ReceiptHistoryRequest> asked;
};

TEST_F(ViewerSite, TheWindowShowsTheRowsUnderCaptionsOfTheTablesRates) {
    // Two pieces at 1,50 make the total of 3,00; 3,00 / 1,10 = 2,727, which gives the 2,73
    // expected as the 10% taxable amount.
    movement("MovimentiScarico", "DDT", "8", "800", 2);
    RecordingHistory history;
    setReceiptHistory(&history);
    {
        // The script has to be in place before open is called, as its steps act on the window
        // while open is still running. The inner scope ends this script before the second one is
        // set up.
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([](Form& f) {
            // The cast is unchecked and rests on the form name given to expect.
            auto& w = static_cast<VisualizzatoreDocumenti&>(f);
            EXPECT_TRUE(w.FrDatiFatScontrino->isVisible());
            EXPECT_EQ(w.FrDatiFatScontrino->title(), "DDT N°: 8");
            EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
            EXPECT_EQ(w.LblTotaleFattura->text(), "3,00");
            EXPECT_EQ(w.LblImp10->text(), "2,73");
            // The four captions follow the order of the rates table, 22, 10, 5, 4, while the label
            // names do not follow any such order.
            EXPECT_EQ(w.Label1->text(), "22%");
            EXPECT_EQ(w.Label10->text(), "10%");
            EXPECT_EQ(w.Label3->text(), "5%");
            EXPECT_EQ(w.Label9->text(), "4%");
        }).click("Uscita");
        documentViewer().open({"Scheda=DDT", "8", "", ""});
    }
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([](Form& f) {
            auto& w = static_cast<VisualizzatoreDocumenti&>(f);
            // A kind of "-" has no rows to list, but the receipt can still be opened: its number
            // and day come from the request, with 11/03/2024 read as day, month, year.
            EXPECT_FALSE(w.LstProdBollaFat->isVisible());
            w.CmdApri_Click();
        }).click("Uscita");
        documentViewer().open({"-", "12", "11/03/2024", ""});
    }
    // ASSERT is needed here because the next checks index the first entry, which would be out of
    // range if nothing had been asked.
    ASSERT_EQ(history.asked.size(), 1u);
    EXPECT_EQ(history.asked[0].number, "12");
    EXPECT_EQ(history.asked[0].day, QDate(2024, 3, 11));
    setReceiptHistory(nullptr);
}


// A document whose rows cannot be read (its table out of reach) is not shown with the rows and
// the caption of the one shown before: its own caption over an empty list, and no totals.
TEST_F(ViewerSite, ADocumentWhoseRowsCannotBeReadShowsNoneOfTheOneBefore) {
    movement("MovimentiScarico", "DDT", "8", "800", 2);
    ModalScript script;
    script.expect("VisualizzatoreDocumenti").then([](Form& f) {
        auto& w = static_cast<VisualizzatoreDocumenti&>(f);
        // This ASSERT leaves the callback if the first document was not loaded, and it does so
        // before the table is renamed. From the rename on there are only EXPECTs, which carry on
        // after a failure, so the table gets its name back in every case.
        ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
        DbPuntoCassa.exec("ALTER TABLE MovimentiScarico RENAME TO MovimentiAltrove");
        // A different number makes the caption tell the two documents apart: "N°: 9" can come only
        // from the second load.
        w.TxtNumDocumento->setText("9");
        w.CaricaCorpo(w.TxtTipoDocumento->text());  // as each activation does
        EXPECT_EQ(w.FrDatiFatScontrino->title(), "DDT N°: 9");
        EXPECT_EQ(w.LstProdBollaFat->model().count(), 0);
        // 3,00 is the total of document 8, 2 x 1,50, still standing in the label. A computed total
        // of the empty list would have replaced it.
        EXPECT_EQ(w.LblTotaleFattura->text(), "3,00") << "no totals computed";
        EXPECT_TRUE(w.FrDatiFatScontrino->isVisible());
        DbPuntoCassa.exec("ALTER TABLE MovimentiAltrove RENAME TO MovimentiScarico");
    }).click("Uscita");
    documentViewer().open({"DDT", "8", "", ""});
    // The checks above run inside the callback, so a window that never appeared would let them
    // pass unseen. No pending step means that the callback did run.
    EXPECT_EQ(script.pending(), 0);
}

// "Apri" and "Stampa" of a receipt listed by its stored kind (the stock exits pass the keyword)
// on either language, and a print that sums the quantities and the amounts of the rows.
TEST_F(ViewerSite, OpenAndPrintAReceiptInTheStationsLanguage) {
    // The printed sums come from these two rows: quantity 2 + 1 = 3 and amount 3,00 + 1,50 = 4,50.
    tillReceipt(4, QTime(10, 15), "4.50", {tillRow("2", "Caffè", "1,50", "5", "3,00"), tillRow("1", "Caffè", "1,50", "5", "1,50")});
    std::vector<PrintJob> printed;
    // The presenter takes the place of the preview and copies the job, so it can be examined after
    // the preview model is gone.
    setPreviewPresenter([&](PreviewModel& m) { printed.push_back(m.job); });
    RecordingHistory history;
    setReceiptHistory(&history);
    // Italian has to come first: the English pass changes the language and the keyword table, and
    // nothing in the loop turns them back.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        if (english) {
            useEnglish({{"Scontrino", "Fiscal receipt"}});
            parolechiavetradotte(&Traduci);  // the keyword table as an English station builds it
        }
        // On the English pass the two kinds are "Scontrino" and "Fiscal receipt"; both must lead
        // to the same two rows, the same history request and the same print.
        for (const QString kind : {QStringLiteral("Scontrino"), Traduci("Scontrino")}) {
            // Both records are emptied for each kind, so that the sizes of 1 checked below count
            // this run alone.
            printed.clear();
            history.asked.clear();
            ModalScript script;
            script.expect("VisualizzatoreDocumenti").then([](Form& f) {
                auto& w = static_cast<VisualizzatoreDocumenti&>(f);
                EXPECT_EQ(w.LstProdBollaFat->model().count(), 2);
                w.CmdApri_Click();
                w.CmdStampa_Click();
            }).click("Uscita");
            documentViewer().open({kind, "4", "12/03/2024", ""});
            ASSERT_EQ(history.asked.size(), 1u) << kind.toStdString();
            EXPECT_EQ(history.asked[0].number, "4");
            ASSERT_EQ(printed.size(), 1u) << kind.toStdString();
            EXPECT_EQ(printed[0].array[0].Testo[6], Traduci("Stampa Scontrino"));
            EXPECT_EQ(printed[0].array[3].Testo[1], Traduci(QString::fromUtf8("Q.tà")) + ": " + (english ? "3.00" : "3,00"));
            EXPECT_EQ(printed[0].array[3].Testo[2], Traduci("Totale") + ": " + (english ? "4.50" : "4,50"));
        }
    }
    setReceiptHistory(nullptr);
    // The presenter holds a reference to the local vector, so it must be removed before the test
    // returns.
    setPreviewPresenter({});
}

// What "Apri" and "Stampa" do for a kind, tested in their order: a load ("Carico=") opens and
// prints nothing; a customer's delivery note ("Scheda=DDT") opens in the document editor but
// prints nothing; the bare kinds open and print. The editor's return reads the rows again.
TEST_F(ViewerSite, OpenAndPrintByKindAndTheRowsReadAgainOnReturn) {
    movement("MovimentiScarico", "DDT", "8", "800", 2);
    movement("MovimentiScarico", "Fattura", "8", "800", 1);
    std::vector<PrintJob> printed;
    setPreviewPresenter([&](PreviewModel& m) { printed.push_back(m.job); });
    struct Case {
        const char* kind;
        bool opens;
        const char* heading;  // nullptr: nothing printed
    } cases[] = {{"Carico=Fattura", false, nullptr}, {"Scheda=DDT", true, nullptr}, {"DDT", true, "Stampa DDT"},
                 {"Fattura", true, "Stampa Fattura"}, {"Ordine", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        printed.clear();
        // -1 marks a callback that never ran, which a row count difference of 0 could not show.
        int rowsAfterReturn = -1;
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([&](Form& f) {
            auto& w = static_cast<VisualizzatoreDocumenti&>(f);
            // The editor step adds a row that stays in the database for the later cases: DDT 8
            // goes from 1 to 2 rows under "Scheda=DDT" and from 2 to 3 under "DDT". That is why
            // the growth is checked and not the count.
            const int before = w.LstProdBollaFat->model().count();
            w.CmdApri_Click();
            rowsAfterReturn = w.LstProdBollaFat->model().count() - before;
            w.CmdStampa_Click();
        }).click("Uscita");
        // The editor is scripted only for kinds that open it. Its step runs inside CmdApri_Click
        // of the callback above, so the new row is stored before the viewer reads again and the
        // rows are counted.
        if (c.opens)
            script.expect("FrmBollaMag").then([&](Form&) {
                // The document changed meanwhile in the editor: one more row.
                movement("MovimentiScarico", QString(c.kind).endsWith("DDT") ? "DDT" : "Fattura", "8", "801", 1);
            }).closeBox();
        documentViewer().open({c.kind, "8", "", ""});
        EXPECT_EQ(script.pending(), 0) << seen(script);
        if (c.opens) EXPECT_EQ(rowsAfterReturn, 1);
        ASSERT_EQ(printed.size(), c.heading ? 1u : 0u);
        if (c.heading) EXPECT_EQ(printed[0].array[0].Testo[6], c.heading);
    }
    setPreviewPresenter({});
}

// The list widths of "IncassoListaFatBol" win over those of "IncassoArticoli"; a width the second
// section lacks is the first one's; "Esci" writes both sections, another close neither.
TEST_F(ViewerSite, TheSecondWidthsSectionWinsAndEsciWritesBoth) {
    // Column 2 has a width in both sections and column 3 only in the first, so 2222 shows which
    // section wins and 1333 shows the fallback.
    ScriviIni(listeIniPath(), "IncassoArticoli", "Campo2", "1111");
    ScriviIni(listeIniPath(), "IncassoArticoli", "Campo3", "1333");
    ScriviIni(listeIniPath(), "IncassoListaFatBol", "Campo2", "2222");
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([](Form& f) {
            auto& w = static_cast<VisualizzatoreDocumenti&>(f);
            EXPECT_EQ(w.LstProdBollaFat->model().column(2).Width, 2222);
            EXPECT_EQ(w.LstProdBollaFat->model().column(3).Width, 1333);
            // The new width is set on the list's model while the window is open; leaving by
            // "Uscita" must then store 2500 in both sections, over the 1111 and the 2222.
            w.LstProdBollaFat->model().column(2).Width = 2500;
        }).click("Uscita");
        documentViewer().open({"x", "8", "", ""});
    }
    EXPECT_EQ(LeggiIni(listeIniPath(), "IncassoArticoli", "Campo2", ""), "2500");
    EXPECT_EQ(LeggiIni(listeIniPath(), "IncassoListaFatBol", "Campo2", ""), "2500");
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([](Form& f) {
            static_cast<VisualizzatoreDocumenti&>(f).LstProdBollaFat->model().column(2).Width = 900;
        }).closeBox();
        // Kind "x" finds no rows, which is enough here since only the columns matter. The 900 set
        // in this run must be lost, so the section still holds the 2500 of the first run.
        documentViewer().open({"x", "8", "", ""});
    }
    EXPECT_EQ(LeggiIni(listeIniPath(), "IncassoListaFatBol", "Campo2", ""), "2500");
}

}  // namespace
