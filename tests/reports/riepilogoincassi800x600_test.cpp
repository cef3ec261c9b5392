// The takings summary of the 800x600 layout on small fixtures: load, the closure box, the filter
// combos, the search and its refusals, the sale lines and their department, invoice and receipt
// lists, the delivery notes, the totals, the shift list and change, document clicks, quick search,
// prints, the ranking and the exit's widths.
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/sale/saleclosing.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/shiftchangescript.h"
#include "tests/reports/takingssale.h"
#include "core/base/paymentkeywords.h"
#include "core/base/keywords.h"
#include "core/base/passwords.h"
#include "core/base/regionalforms.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/touchfields.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "warehouse/scanlists.h"
#include "documents/viewer/visualizzatoredocumenti.h"
#include "cashdesk/sale/tillrecords.h"
#include "platform/unitofwork.h"
#include "listheadings.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 3, 10);
using Window = RiepilogoIncassi800x600;

struct Site : UiFixture {
    Site() : UiFixture(options()) {
        clock().set(QDateTime(kDay, QTime(18, 0)));
        parolechiavetradotte();
        resetTillNeighbours();
        ProdottiRam().clear();
        product("B1", "Pane integrale", 1, "Bar caffetteria", 10);
        product("B2", "Grissini", 2, "Cucina", 22);
        product("B3", "Acqua", 3, "Bibite", 22);
        resetCustomerTable();
        TestoRicercaVeloce.clear();
    }
    ~Site() { resetTillNeighbours(); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.withBookings = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    static void product(const QString& barcode, const QString& description, qint16 department, const QString& name, double vat) {
        RecordProdottoRam p;
        p.Cod = barcode.mid(1).toInt();  // B1 is product 1, as in the till's products table
        p.BarCode = barcode;
        p.Descrizione = description;
        p.CodReparto = department;
        p.NomeReparto = name;
        p.AliquotaIva = vat;
        ProdottiRam().append(p);
    }
    struct Line {
        QDate day = kDay;
        const char* time = "10:00:00";
        QVariant barcode = "B1";
        double quantity = 1;
        double sale = 1;
        const char* unit = "PZ";
        const char* kind = "Scontrino";
        const char* number = "10/03/2024*10:00-1";
        const char* causal = "Vendita";
        const char* payment = "Contante";
    };
    static void unload(const Line& l) {
        DbPuntoCassa.exec("INSERT INTO MovimentiScarico (DataCarico, OraCarico, CodBarre, Quantità, um, PrezzoVendita, PrezzoAcquisto, "
                          "Causale, CodCliente, TipoDocumento, NumDocumento, Stato) VALUES (?, ?, ?, ?, ?, ?, 1.25, ?, 0, ?, ?, ?)",
                          {l.day, l.time, l.barcode, l.quantity, l.unit, l.sale, l.causal, l.kind, l.number, l.payment});
    }
    // The rows the till's writer needs for B1, B2 and B3: their products and stock, the cash float.
    static void forTillSales() {
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        for (auto [cod, barcode] : {std::pair{1, "B1"}, std::pair{2, "B2"}, std::pair{3, "B3"}}) {
            DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (?, ?, 'x', 1)", {cod, barcode});
            DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES (?, 10, 'PZ')", {barcode});
        }
    }
    static Window& open() {
        Window& w = form<Window>();
        w.Show();
        return w;
    }
    static QStringList column(const ListModel& l, int c) {
        QStringList out;
        for (const ListItem& it : l.items()) out << it.cell(c);
        return out;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

struct RecordingViewer : DocumentViewer {
    std::vector<DocumentViewRequest> asked;
    void open(const DocumentViewRequest& r) override { asked.push_back(r); }
};

}  // namespace

TEST(TakingsSummary800, LoadTheClosureBoxAndTheFirstSearch) {
    struct Case {
        const char* stored;  // root SetUp.ini ReportDaUltimaChiusura; nullptr: missing
        bool checked;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"Falso", false}, Case{"falso", true}, Case{"Vero", true}}) {
        Site site;
        if (c.stored) site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", c.stored);
        Window& w = Site::open();
        EXPECT_EQ(w.CkDaUltimaChiusura->isChecked(), c.checked) << c.stored;
        EXPECT_EQ(site.readFile("SetUp.ini").contains("ReportDaUltimaChiusura=Vero"), c.checked) << c.stored;
        EXPECT_EQ(w.CkDaUltimaChiusura->text(),
                  "Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: 01/01/2011 alle ore 00:00)");
        EXPECT_EQ(w.searches(), 1);
        w.Activate();
        EXPECT_EQ(w.searches(), 1);
        EXPECT_EQ(w.MaskDal->date(), kDay);
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        EXPECT_EQ(w.SSTab2->currentIndex(), 1);
        EXPECT_TRUE(w.caption().startsWith("Riepilogo Incassi"));
        w.Unload();
    }
    Site site;
    site.setIni("SetUp.ini", "RegCassa", "DataUltimaChiusura", "15/03/2018");
    site.setIni("SetUp.ini", "RegCassa", "OraUltimaChiusura", "23:45:12");
    station().workingMode = "magazzino";
    Window& w = Site::open();
    EXPECT_TRUE(w.CkDaUltimaChiusura->text().endsWith("(ultima chiusura: 15/03/2018 alle ore 23:45:12)"));
    EXPECT_EQ(w.SSTab2->currentIndex(), 0);
    w.CkDaUltimaChiusura->click();
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("ReportDaUltimaChiusura=Vero"));
    w.CkDaUltimaChiusura->click();
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("ReportDaUltimaChiusura=Falso"));
}

TEST(TakingsSummary800, FilterCombos) {
    Site site;
    DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione, eliminato) VALUES (1, 'Vini', 0), (2, 'Vecchio', 1)");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (1, 'Zeta'), (2, NULL), (3, 'Alfa')");
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Vendita')");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Reparto 1'), (2, 'REPARTO 2'), (3, 'Bar')");
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 3;
    c.Ragione_Sociale = "APPUNTI";
    appendCustomer(c);
    Site::product("B9", "Senza reparto", 0, "", 22);
    Window& w = Site::open();
    EXPECT_EQ(Site::items(w.Genere), QStringList({" ", "Vini"}));
    EXPECT_EQ(Site::items(w.Fornitore), QStringList({"", "Alfa", "Zeta"}));
    EXPECT_EQ(Site::items(w.CmbCausale), QStringList({" ", "Fattura", "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT",
                                                      "Vendita", "Vendita"}));
    EXPECT_EQ(Site::items(w.CmbReparti), QStringList({" ", "REPARTO 2", "Bar"}));
    EXPECT_EQ(Site::items(w.CmbClienti), QStringList({"", "Appunti"}));
    EXPECT_EQ(Site::items(w.Descrizione), QStringList({" ", "Pane integrale", "Grissini", "Acqua", "Senza reparto"}));
    EXPECT_EQ(w.CmbCampiRicerca.at(0)->currentText(), "Prodotto");
    EXPECT_EQ(w.CmbCampiRicerca.at(2)->currentText(), "N.ro");
}

// Tables that cannot be read: the goods-category and department combos stay empty, the causals
// keep what came before the failing table, the suppliers their blank entry; the window loads.
TEST(TakingsSummary800, FilterCombosOfTablesThatCannotBeRead) {
    Site site;
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Reso')");
    DbBar.exec("DROP TABLE GeneriMagazzino");
    DbBar.exec("DROP TABLE Reparti");
    DbStoricoCassa.exec("DROP TABLE TabCausaliBolle");
    DbPuntoCassa.exec("DROP TABLE Fornitori");
    Window& w = Site::open();
    EXPECT_EQ(Site::items(w.Genere), QStringList());
    EXPECT_EQ(Site::items(w.CmbReparti), QStringList());
    EXPECT_EQ(Site::items(w.CmbCausale), QStringList({" ", "Fattura", "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT", "Vendita", "Reso"}));
    EXPECT_EQ(Site::items(w.Fornitore), QStringList({""}));
    EXPECT_TRUE(w.isVisible());
}

// A year's average per day read whole in either language (the 1024x768 band needed a smaller type).
TEST(TakingsSummary800, AYearsAveragePerDayIsReadWholeInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        Site site;
        Site::forTillSales();
        bookTillSale(kDay, 1, QTime(10, 0), 1, "23311548.00", {tillRow("1", "Pane", "23.311.548,00", "1", "23.311.548,00", "1", "B1")},
                     "10/03/2024*10:00:00*-1");
        if (english) site.useEnglish({{"Media su %1 Giorni: %2", "Average over %1 days: %2"}});
        Window& w = Site::open();
        w.MaskDal->setDate(kDay.addDays(-359));
        w.CmdCerca_Click();
        ASSERT_EQ(w.LblMediaGiorno->text(), english ? "Average over 360 days: 64,754.30" : "Media su 360 Giorni: 64.754,30");
        QLabel* l = w.LblMediaGiorno;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
        EXPECT_LE(l->geometry().right(), w.FrTotali->contentsRect().right());
        w.Unload();
    }
}

TEST(TakingsSummary800, SearchRefusesAReversedPeriod) {
    Site site;
    Site::unload({});
    Window& w = Site::open();
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    w.MaskDal->setDate(kDay.addDays(1));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdCerca_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"],
              "Data Inizio Ricerca PIU' RECENTE di quella di Fine Ricerca!Operazione non Valida");
    EXPECT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.MaskDal->date(), kDay.addDays(1));
    EXPECT_EQ(w.searches(), 1);
}

// Newest first, contained descriptions, the 05:00 business day, halves to even, product texts.
TEST(TakingsSummary800, SaleLinesFollowPeriodFiltersAndTheClosureCount) {
    Site site;
    const QDate next = kDay.addDays(1);
    Site::unload({.day = kDay, .time = "04:59:00", .barcode = "B1", .sale = 2});
    Site::unload({.day = kDay, .time = "05:00:00", .barcode = "B2", .sale = 0.125});
    Site::unload({.day = next, .time = "05:00:00", .barcode = "B1", .sale = 0.375});
    Site::unload({.day = next, .time = "05:01:00", .barcode = "B3", .sale = 4});
    Site::unload({.day = kDay, .time = "06:00:00", .barcode = "", .sale = -1});
    Site::unload({.day = kDay, .time = "07:00:00", .barcode = "ZZ", .sale = 1, .causal = "Battuta Diretta"});
    Site::unload({.day = kDay, .time = "08:00:00", .barcode = "ZZ", .sale = 1});
    Window& w = Site::open();
    const ListModel& rows = w.ListaScarico->model();
    w.MaskAl->setDate(next);
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(rows, 2), QStringList({"05:01", "05:00", "08:00", "07:00", "06:00", "05:00", "04:59"}));
    EXPECT_EQ(Site::column(rows, 3), QStringList({"Acqua", "Pane integrale", "*** Prod. Eliminato", "Tastiera Cassa", "Sconto",
                                                  "Grissini", "Pane integrale"}));
    EXPECT_EQ(rows.item(2).SubItems(12), "0,38");
    EXPECT_EQ(rows.item(6).SubItems(12), "0,12");
    EXPECT_EQ(rows.item(1).SubItems(11), "1,25");

    // Counting from the last closure: 10/03 to 10/03 reads up to 05:00 of 11/03 and shows 10/03 again.
    w.MaskAl->setDate(kDay);
    w.CkDaUltimaChiusura->setChecked(true);
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(rows, 2), QStringList({"05:00", "08:00", "07:00", "06:00", "05:00"}));
    EXPECT_EQ(w.MaskAl->date(), kDay);
    EXPECT_EQ(w.DataAl, next);
    EXPECT_EQ(w.LblMediaGiorno->text(), "Media su 1 Giorni: 1,50");  // the days as entered

    // "pane" is contained in "Pane integrale", whatever the case; the lines without product go.
    w.CkDaUltimaChiusura->setChecked(false);
    w.MaskAl->setDate(next);
    for (const char* text : {"pane", "PANE"}) {
        w.Descrizione->setEditText(text);
        w.CmdCerca_Click();
        EXPECT_EQ(Site::column(rows, 2), QStringList({"05:00", "04:59"})) << text;
        EXPECT_TRUE(w.FiltroMovimenti.isEmpty());  // no product is named so
        EXPECT_TRUE(w.FiltroAttivo == false);
    }
}

// A scale label typed in the barcode box searches its product: the box then shows the product's
// own barcode and only that product's lines are listed.
TEST(TakingsSummary800, AScaleLabelSearchesItsProduct) {
    Site site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Genere, Descrizione) VALUES ('2000001', '5', 'bilancia frutta', 'Mele')");
    caricacodbarbilance();
    Site::unload({.time = "09:00:00", .barcode = "2000001", .sale = 3.5});
    Site::unload({.time = "10:00:00", .barcode = "B1", .sale = 2});
    Window& w = Site::open();
    w.TxtCodiceBarre->setText("2000001003502");
    w.CmdCerca_Click();
    EXPECT_EQ(w.TxtCodiceBarre->text(), "2000001");
    EXPECT_EQ(Site::column(w.ListaScarico->model(), 2), QStringList({"09:00"}));
    EXPECT_TRUE(w.FiltroAttivo);
}

// Departments, and with a filter the invoices and receipts of the lines shown; the receipts of
// loadLISTA without one.
TEST(TakingsSummary800, DepartmentInvoiceAndReceiptLists) {
    Site site;
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Data_Reg, Ragione_Sociale, TotaleFattura, TotaleImponibile, TotaleIva) "
                      "VALUES ('F1', ?, 'Rossi', 122, 100, 22)",
                      {kDay});
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale) VALUES (?, '10:15:00', 99, 7.5)",
                            {saleDateText(kDay)});
    Site::unload({.time = "12:00:00", .barcode = "B3", .quantity = 2, .sale = 5, .number = "10/03/2024*12:00-7"});
    Site::unload({.time = "11:59:00", .barcode = "B3", .quantity = 1, .sale = 2.5, .number = "10/03/2024*12:00-7"});
    Site::unload({.time = "11:00:00", .barcode = "", .sale = -1, .number = "10/03/2024*11:00-6"});
    Site::unload({.time = "10:00:00", .barcode = "ZZ", .sale = 3, .kind = "Fattura", .number = "F1"});
    Site::unload({.time = "09:00:00", .barcode = "ZZ", .sale = 3, .kind = "Fattura", .number = "F1"});
    Site::unload({.time = "08:00:00", .barcode = "B2", .sale = 4, .kind = "Altro", .number = "", .causal = "Scontrino"});
    Window& w = Site::open();
    const ListModel& deps = w.ListaReparti->model();
    // The discount (no barcode) and the lines of no product (here the invoice's) in the one row 0,
    // its first amount in the euro form, the sum after it plain.
    EXPECT_EQ(Site::column(deps, 0), QStringList({"3", "0", "2"}));
    EXPECT_EQ(Site::column(deps, 1), QStringList({"Bibite", "SCONTO", "Cucina"}));
    EXPECT_EQ(Site::column(deps, 2), QStringList({"3", "3", "1"}));
    EXPECT_EQ(Site::column(deps, 3), QStringList({"7,5", "5", "4,00"}));
    EXPECT_FALSE(w.FiltroAttivo);
    EXPECT_EQ(w.ListaFatture->model().count(), 0);
    EXPECT_EQ(Site::column(w.LstScontrini->model(), 3), QStringList({"99"}));  // every receipt of the period

    // Only a department: a filter without conditions; the receipts come from the lines shown.
    w.CmbReparti->setEditText("bibite");
    w.CmdCerca_Click();
    EXPECT_TRUE(w.FiltroAttivo);
    EXPECT_TRUE(w.FiltroMovimenti.isEmpty());
    const ListModel& receipts = w.LstScontrini->model();
    ASSERT_EQ(receipts.count(), 1);
    EXPECT_EQ(receipts.item(1).Text, "7,5");
    EXPECT_EQ(Site::column(receipts, 1), QStringList({"10/03/2024"}));
    EXPECT_EQ(Site::column(receipts, 2), QStringList({"12:00"}));
    EXPECT_EQ(Site::column(receipts, 3), QStringList({"7"}));

    // A causal: the invoice once with its stored totals, the causal-only receipt by minute.
    w.CmbReparti->setEditText(" ");
    w.CmbCausale->setEditText("Vendita");
    w.CmdCerca_Click();
    const ListModel& invoices = w.ListaFatture->model();
    ASSERT_EQ(invoices.count(), 1);
    EXPECT_EQ(invoices.item(1).SubItems(2), "Rossi");
    EXPECT_EQ(invoices.item(1).SubItems(4), "122");
    EXPECT_EQ(Site::column(receipts, 3), QStringList({"7", "6"}));
    // More invoices cost no statement each: their headers are read together.
    const quint64 before = platform::statementCount();
    w.CmdCerca_Click();
    const quint64 oneInvoice = platform::statementCount() - before;
    for (const char* n : {"F2", "F3"}) {
        DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Data_Reg, Ragione_Sociale, TotaleFattura, TotaleImponibile, TotaleIva) "
                          "VALUES (?, ?, 'Bianchi', 11, 10, 1)",
                          {n, kDay});
        Site::unload({.time = "09:30:00", .barcode = "ZZ", .sale = 1, .kind = "Fattura", .number = n});
    }
    Site::unload({.time = "09:40:00", .barcode = "ZZ", .sale = 1, .kind = "Fattura", .number = "F4"});  // no header: not listed
    const quint64 again = platform::statementCount();
    w.CmdCerca_Click();
    EXPECT_EQ(platform::statementCount() - again, oneInvoice);
    QStringList listed;
    for (int i = 1; i <= invoices.count(); ++i) listed << invoices.item(i).Text + "|" + invoices.item(i).SubItems(2) + "|" + invoices.item(i).SubItems(4);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"F1|Rossi|122", "F2|Bianchi|11", "F3|Bianchi|11"}));
    w.CmbCausale->setEditText("Scontrino");
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(receipts, 3), QStringList({"x"}));
    EXPECT_EQ(Site::column(receipts, 2), QStringList({"08:00"}));
}

// Sales booked by the till, searched without a filter, by department and by causal: the list makes
// its rows when shown, each the row the search used to make at once, the totals the same figures.
TEST(TakingsSummary800, TillSalesListedOnDemandAsWhole) {
    Site site;
    Site::forTillSales();
    ProdottiRam().setStock(1, 7.5, 7.5, platform::Currency());  // the bread's stock as the till loads it
    const auto sell = [](qint32 number, QTime at, qint16 form, const char* total, ReceiptRows rows) {
        bookTillSale(kDay, number, at, form, total, std::move(rows), "10/03/2024*" + at.toString("hh:mm:ss") + "*-" + QString::number(number));
    };
    // Weighed bread at 0,1 and 0,7 kg: sums of doubles that the text of each step rounds.
    for (int k = 0; k < 6; ++k)
        sell(k + 1, QTime(9, k), 1, "1.60",
             {tillRow(k % 2 ? "0,7" : "0,1", "Pane", "2,00", "1", k % 2 ? "1,40" : "0,20", "1", "B1"),
              tillRow("1", "Acqua", "1,40", "3", "1,40", "3", "B3")});
    sell(7, QTime(10, 0), 3, "3.50", {tillRow("2", "Grissini", "2,00", "2", "4,00", "2", "B2"), RigaScontrino(),
                                      tillRow("", "Sconto", "", "0", "0,50")});
    Window& w = Site::open();
    const auto compare = [&](const char* search) {
        SCOPED_TRACE(search);
        const ListModel& shown = w.ListaScarico->model();
        EXPECT_TRUE(shown.rowsOnDemand());
        ListModel whole;
        SaleLineFilters filters;
        filters.conditions = w.FiltroMovimenti;
        filters.department = w.CmbReparti->currentText();
        loadSaleLines(w, whole, kDay, kDay, filters, nullptr, {});
        const TakingsTotals t = computeTakingsTotalsByLine(whole, DayRange{kDay, kDay}, w.lookups);
        ASSERT_EQ(shown.count(), whole.count());
        ASSERT_GT(whole.count(), 0);
        for (int i = 1; i <= whole.count(); ++i)
            for (int c = 0; c <= 28; ++c) EXPECT_EQ(shown.item(i).cell(c), whole.item(i).cell(c)) << "row " << i << " cell " << c;
        EXPECT_EQ(w.totals.sales, t.sales);
        EXPECT_EQ(w.totals.tillNet, t.tillNet);
        EXPECT_EQ(w.totals.tillVat, t.tillVat);
        EXPECT_EQ(w.totals.discounts, t.discounts);
        EXPECT_EQ(w.totals.pieces, t.pieces);
        EXPECT_EQ(w.totals.averagePrice, t.averagePrice);
        ASSERT_EQ(w.totals.paymentRows.size(), t.paymentRows.size());
        for (qsizetype k = 0; k < t.paymentRows.size(); ++k) EXPECT_EQ(w.totals.paymentRows[k].amount, t.paymentRows[k].amount);
    };
    compare("no filter");
    // Each line shows the date of the document it was sold on.
    EXPECT_EQ(Site::column(w.ListaScarico->model(), 28).filter("10/03/2024").size(), w.ListaScarico->model().count());
    // The stock each line stored reads in the station's form, as the quantities do.
    const QStringList stock = Site::column(w.ListaScarico->model(), 10);
    EXPECT_TRUE(stock.contains("7,5")) << stock.join("|").toStdString();
    EXPECT_TRUE(stock.filter(".").isEmpty()) << stock.join("|").toStdString();
    // The ranking read from the lines' cells gives what it gives from the made rows.
    w.ProdottiVenduti_Click();
    const ListModel& best = w.ListaClassifica->model();
    std::vector<QStringList> ranked;
    for (int c = 0; c <= 4; ++c) ranked.push_back(Site::column(best, c));
    // Each product is named from the product table, not from its sale lines: the discount line,
    // of no product, ranks as "No Articolo".
    EXPECT_EQ(ranked[2], QStringList({"Acqua", "Pane integrale", "Grissini", "No Articolo"}));
    ListModel& unloads = w.ListaScarico->model();
    unloads.setItems(std::vector<ListItem>(unloads.items()));
    w.ProdottiVenduti_Click();
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(Site::column(best, c), ranked[size_t(c)]) << "column " << c;
    w.CmdCerca_Click();
    const ListModel& deps = w.ListaReparti->model();
    EXPECT_EQ(Site::column(deps, 2), QStringList({"2", "0", "2,4", "6"}));
    w.CmbReparti->setEditText("bar caffetteria");
    w.CmdCerca_Click();
    compare("a department");
    EXPECT_EQ(Site::column(deps, 2), QStringList({"2,4"}));
    EXPECT_EQ(w.LstScontrini->model().count(), 6);
    w.CmbReparti->setEditText(" ");
    w.CmbCausale->setEditText(w.ListaScarico->model().item(1).cell(4));
    w.CmdCerca_Click();
    compare("a causal");
}

// The departments' and receipts' sums, each line's sum written as text and read back: weighed
// bread whose sums of doubles the texts round, lines of one receipt, a receipt printed twice in a
// minute, a discount. Each list as the lines of the search, made one by one, add up by that rule.
TEST(TakingsSummary800, DepartmentAndReceiptSumsAsEachLineWritesThem) {
    Site site;
    Site::forTillSales();
    const auto sell = [](qint32 number, QTime at, const char* total, ReceiptRows rows) {
        bookTillSale(kDay, number, at, 1, total, std::move(rows), "10/03/2024*" + at.toString("hh:mm:ss") + "*-" + QString::number(number));
    };
    const char* const weights[] = {"0,1", "0,7", "0,35"};
    const char* const amounts[] = {"0,20", "1,40", "0,70"};
    for (int k = 0; k < 12; ++k)
        sell(k + 1, QTime(9, k), "2.00",
             {tillRow(weights[k % 3], "Pane", "2,00", "1", amounts[k % 3], "1", "B1"), tillRow("1", "Acqua", "1,40", "3", "1,40", "3", "B3"),
              tillRow(weights[(k + 1) % 3], "Pane", "2,00", "1", amounts[(k + 1) % 3], "1", "B1")});
    // Number 20 printed twice in one minute: one row of the list.
    sell(20, QTime(11, 0, 5), "3.40",
         {tillRow("2", "Grissini", "1,60", "2", "3,20", "2", "B2"), tillRow("0,1", "Pane", "2,00", "1", "0,20", "1", "B1")});
    sell(20, QTime(11, 0, 40), "1.10",
         {tillRow("0,35", "Pane", "2,00", "1", "0,70", "1", "B1"), RigaScontrino(), tillRow("", "Sconto", "", "0", "0,50")});
    // A thousand weighings on one receipt: their sum of doubles drifts from what the texts keep.
    ReceiptRows many;
    for (int k = 0; k < 1000; ++k) many.push_back(tillRow(k % 3 ? "0,1" : "0,7", "Pane", "2,00", "1", k % 3 ? "0,20" : "1,40", "1", "B1"));
    sell(30, QTime(12, 0), "600.80", std::move(many));
    Window& w = Site::open();

    // The lists the lines make, line by line, as each amount's text is written and read back and
    // the quantities counted in millionths.
    const auto expected = [&](const SaleLineFilters& filters) {
        ListModel whole;
        QStringList departments, receipts;
        QHash<qint16, int> department;
        QHash<qint16, std::int64_t> millionths;
        QHash<QString, int> receipt;
        loadSaleLines(w, whole, kDay, kDay, filters, nullptr, [&](const ShownSaleLine& l) {
            const qint16 code = departmentKey(l);
            if (!department.contains(code)) {
                department.insert(code, int(departments.size()));
                millionths.insert(code, l.quantity ? quantityMillionths(*l.quantity) : 0);
                departments << QString::number(code) << departmentLabel(l) << (l.quantity ? regionalNumberText(*l.quantity) : QString())
                            << (l.sale ? amountDisplay(*l.sale) : QString());
            } else {
                const int at = department.value(code);
                if (l.quantity) departments[at + 2] = regionalNumberText(double(millionths[code] += quantityMillionths(*l.quantity)) / 1e6);
                if (l.sale) departments[at + 3] = amountRegionalText(cellAmount(departments[at + 3]) + *l.sale);
            }
            if (!isKind(l.kind, "Scontrino")) return;
            const QString& doc = l.documentNumber;
            const QString number = doc.mid(doc.indexOf('-') + 1), day = doc.left(10), time = doc.mid(doc.indexOf('*') + 1, 5);
            const QString key = day + time + "|" + number;
            if (!receipt.contains(key)) {
                receipt.insert(key, int(receipts.size()));
                receipts << (l.sale ? amountDisplay(*l.sale) : QString()) << day << time << number << doc;
            } else if (l.sale) {
                const int at = receipt.value(key);
                receipts[at] = amountRegionalText(cellAmount(receipts[at]) + *l.sale);
            }
        });
        return std::pair{departments, receipts};
    };
    const auto cells = [](const ListModel& m, int columns) {
        QStringList out;
        for (const ListItem& it : m.items())
            for (int c = 0; c < columns; ++c) out << it.cell(c);
        return out;
    };
    for (const char* department : {" ", "bar caffetteria"}) {
        SCOPED_TRACE(department);
        w.CmbReparti->setEditText(department);
        w.CmdCerca_Click();
        SaleLineFilters filters;
        filters.department = w.CmbReparti->currentText();
        const auto [departments, receipts] = expected(filters);
        EXPECT_EQ(cells(w.ListaReparti->model(), 4), departments);
        if (w.FiltroAttivo) EXPECT_EQ(cells(w.LstScontrini->model(), 5), receipts);
    }
    EXPECT_EQ(w.ListaScarico->model().count(), 1026);
    // Bread alone: 1,026 weighings on 14 receipts, the newest first.
    const ListModel& shown = w.LstScontrini->model();
    ASSERT_EQ(shown.count(), 14);
    EXPECT_EQ(Site::column(w.ListaReparti->model(), 2), QStringList({"310,05"}));
    QStringList totals{"600,8", "0,9"};
    for (int k = 0; k < 4; ++k) totals << "0,9" << "2,1" << "1,6";
    EXPECT_EQ(Site::column(shown, 0), totals);
    EXPECT_EQ(Site::column(shown, 3).mid(0, 2), QStringList({"30", "20"}));
}

TEST(TakingsSummary800, TotalsFromTheSaleLines) {
    Site site;
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (IDP, Modalita) VALUES (5, 'Buoni pasto')");
    Site::unload({.barcode = "B1", .sale = 12.20});
    Site::unload({.time = "11:00:00", .barcode = "B2", .quantity = 500, .sale = 5, .unit = "gr", .kind = "DDT"});
    Site::unload({.time = "12:00:00", .barcode = "", .sale = -2});
    Site::unload({.time = "13:00:00", .barcode = "B3", .sale = 3, .payment = "Buoni pasto"});
    Window& w = Site::open();
    EXPECT_EQ(w.LblTotScontrini->text(), "13,20");
    EXPECT_EQ(w.LblTotDDT->text(), "5,00");
    // A delivery note not invoiced has taken nothing: neither takings nor a payment form.
    EXPECT_EQ(w.LblTotPeriodo->text(), "13,20");
    EXPECT_EQ(w.LblTotSconto->text(), "-2,00");
    // 12,20 at 10 % gives 11,09 and 1,11, 3,00 at 22 % 2,46 and 0,54; the discount line without
    // product is all net.
    EXPECT_EQ(w.LblTotImpScontrini->text(), "11,55");
    EXPECT_EQ(w.LblIvaScontrini->text(), "1,65");
    EXPECT_EQ(w.LblTotIva->text(), "Totale Iva: 1,65");
    // 1 + 1 + 1 pieces and 0,5 kg: every line sold, 18,20 / 3,5; the pieces written as the other
    // layout writes them.
    EXPECT_EQ(w.lblTotProdotti->text(), "Totale Articoli: 3,00     Prezzo Medio: 5,20");
    EXPECT_EQ(w.LblMediaGiorno->text(), "Media su 1 Giorni: 13,20");
    // The forms of the payment table are listed too (IDP 5 as number 15).
    const ListModel& pay = w.ListaformePagamento->model();
    EXPECT_EQ(Site::column(pay, 0), QStringList({"Contante", "Buoni pasto"}));
    EXPECT_EQ(Site::column(pay, 1), QStringList({"10,20", "3,00"}));
    // The narrow list beside the receipts' totals holds each form's name and amount whole, with
    // the cells' padding, and no column runs past its inside.
    const QFontMetrics metrics(w.ListaformePagamento->font());
    for (const ListItem& it : pay.items()) {
        EXPECT_LE(metrics.horizontalAdvance(it.Text) + 8, twipsToPixels(pay.column(1).Width)) << it.Text.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(it.cell(1)) + 8, twipsToPixels(pay.column(2).Width)) << it.cell(1).toStdString();
    }
    EXPECT_LE(twipsToPixels(pay.column(1).Width + pay.column(2).Width), w.ListaformePagamento->width());
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(pay, 1), QStringList({"10,20", "3,00"}));  // a second search does not add up
    EXPECT_EQ(w.LblTotPeriodo->text(), "13,20");
}

// A year's takings of a busy shop reach tens of millions: the figure is read whole beside its caption.
TEST(TakingsSummary800, AYearsTakingsFitBesideTheirCaption) {
    Site site;
    Site::unload({.barcode = "B1", .sale = 23311548});
    Window& w = Site::open();
    ASSERT_EQ(w.LblTotPeriodo->text(), "23.311.548,00");
    EXPECT_LE(w.LblTotPeriodo->fontMetrics().horizontalAdvance(w.LblTotPeriodo->text()), w.LblTotPeriodo->contentsRect().width());
    EXPECT_LE(w.LblTot->fontMetrics().horizontalAdvance(w.LblTot->text()), w.LblTot->contentsRect().width());
    EXPECT_LE(w.LblTotPeriodo->geometry().right(), w.LblTotPeriodo->parentWidget()->contentsRect().right());
}

// Weighed lines returned in full: the period has sold no kilogram, and its mean price is nothing.
TEST(TakingsSummary800, WeighedLinesReturnedLeaveNoQuantity) {
    Site site;
    Site::unload({.time = "10:00:00", .barcode = "B1", .quantity = 0.1, .sale = 1, .unit = "KG"});
    Site::unload({.time = "10:01:00", .barcode = "B1", .quantity = 0.2, .sale = 2, .unit = "KG"});
    Site::unload({.time = "10:02:00", .barcode = "B1", .quantity = -0.3, .sale = -2, .unit = "KG"});
    Window& w = Site::open();
    EXPECT_EQ(w.lblTotProdotti->text().toStdString(), "Totale Articoli: 0     Prezzo Medio: 0");
}

// Quantities the till worked out sum to the same department figure whichever order the lines
// come in.
TEST(TakingsSummary800, DepartmentQuantitiesDoNotDependOnTheLinesOrder) {
    for (const bool threeSeventhsFirst : {true, false}) {
        SCOPED_TRACE(threeSeventhsFirst);
        Site site;
        Site::forTillSales();
        bookWorkedOutQuantities(kDay, threeSeventhsFirst);
        Window& w = Site::open();
        w.CmdCerca_Click();
        EXPECT_EQ(Site::column(w.ListaReparti->model(), 2), QStringList({"1,380952"}));
    }
}

TEST(TakingsSummary800, OpenDeliveryNotesOfThePeriod) {
    Site site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, TotaleBolla, NumFattura, TotaleIva) VALUES "
                      "('B1', ?, 1234.5, '-1', NULL), ('B2', ?, 20, '7', 1), ('B3', ?, 5, '-1', 1), ('B4', ?, 6, '-1', 1)",
                      {kDay, kDay, kDay.addDays(-1), kDay.addDays(-2)});
    Window& w = Site::open();
    w.MaskDal->setDate(kDay.addDays(-1));
    w.CmdCerca_Click();
    w.CmdCerca_Click();
    const ListModel& notes = w.ListaBolle->model();
    EXPECT_EQ(Site::column(notes, 0), QStringList({"B1", "B3"}));
    EXPECT_EQ(notes.item(1).SubItems(3), "1234,5");
    EXPECT_EQ(notes.item(1).SubItems(7), "");
    EXPECT_EQ(notes.item(1).SubItems(1), "10/03/24");
}

TEST(TakingsSummary800, DocumentClicksOpenTheViewer) {
    Site site;
    Site::unload({.barcode = "B1", .sale = 2, .kind = "Scontrino", .number = "10/03/2024*10:00-4"});
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, TotaleBolla, NumFattura) VALUES ('B1', ?, 10, '-1')", {kDay});
    Window& w = Site::open();
    w.ListaFatture->model().add("F9");
    ListItem& receipt = w.LstScontrini->model().add("x");
    receipt.setSubItems(1, "10/03/24");
    receipt.setSubItems(3, "12");
    RecordingViewer viewer;
    setDocumentViewer(&viewer);
    w.ListaBolle_Click();  // nothing selected
    EXPECT_TRUE(viewer.asked.empty());
    struct Click {
        ListView* list;
        void (Window::*click)();
        const char *kind, *number, *date;
    };
    for (const Click& c : {Click{w.ListaBolle, &Window::ListaBolle_Click, "DDT", "B1", "10/03/24"},
                           Click{w.ListaFatture, &Window::ListaFatture_Click, "Fattura", "F9", nullptr},
                           Click{w.ListaScarico, &Window::ListaScarico_Click, "Scontrino", "10/03/2024*10:00-4", "10/03/24"},
                           Click{w.LstScontrini, &Window::LstScontrini_Click, "Scontrino", "12", "10/03/24"}}) {
        c.list->model().select(1);
        (w.*c.click)();
        ASSERT_FALSE(viewer.asked.empty());
        EXPECT_EQ(viewer.asked.back().kind, c.kind);
        EXPECT_EQ(viewer.asked.back().number, c.number);
        EXPECT_EQ(viewer.asked.back().date, c.date ? std::optional<QString>(c.date) : std::nullopt);
    }
    setDocumentViewer(nullptr);

    // The viewer itself: an invoice passes no date, and its date box keeps the text it had.
    form<VisualizzatoreDocumenti>().TxtDataDoc->setText("01/03/24");
    QString shown = "(not opened)";
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti").then([&](Form& f) {
            shown = static_cast<VisualizzatoreDocumenti&>(f).TxtDataDoc->text();
        }).click("Uscita");
        w.ListaFatture->model().select(1);
        w.ListaFatture_Click();
    }
    EXPECT_EQ(shown, "01/03/24");
}

// The shift list follows the box and the moved end, not the root's setting.
TEST(TakingsSummary800, ShiftListAndShiftChange) {
    Site site;
    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Falso");
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Anna', 0, ?), (8, 'Bruno', 0, NULL)",
               {storePassword("segreta")});
    const QDate next = kDay.addDays(1);
    // Anna's sales through the till's record writers: one line and the receipt each.
    for (auto [day, time, number, value] : {std::tuple{kDay, "10:00:00", 1, "3"}, {next, "04:00:00", 2, "4"}, {next, "09:00:00", 3, "5"}}) {
        platform::UnitOfWork till(DbContabilitaCassa);
        const TillSaleLine line = writeOperatorLine(till, day, 7, number, value);
        writeTillReceipt(till, QString(), {day, time, number, line.value});
        till.commit();
    }
    tillNeighbours().setOperator("7", "Anna");
    Window& w = Site::open();
    w.SSTab1->setCurrentIndex(2);
    const ListModel& shifts = w.ListaTurni->model();
    EXPECT_EQ(Site::column(shifts, 1), QStringList({"Anna", "Bruno"}));
    EXPECT_EQ(Site::column(shifts, 2), QStringList({"3", "0"}));
    w.CkDaUltimaChiusura->setChecked(true);
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(shifts, 2), QStringList({"7", "0"}));  // 10/03 05:00 to 11/03 05:00

    ModalScript wrong;
    wrong.expect("frmInserisciStringa").type("TxtInputString", "sbagliata").click("cmdConferma");
    wrong.expect("FrmNewMsgBox").click("CmdRiprova");
    w.CmdStampaTurno_Click();
    EXPECT_EQ(wrong.pending(), 0);
    EXPECT_TRUE(isFormLoaded("RiepilogoIncassi800x600"));

    ModalScript empty;  // the prompt left empty: nothing else is asked, the window stays
    empty.expect("frmInserisciStringa").type("TxtInputString", "").click("cmdConferma");
    w.CmdStampaTurno_Click();
    EXPECT_EQ(empty.pending(), 0);
    EXPECT_EQ(empty.shown().size(), 1u);
    EXPECT_TRUE(isFormLoaded("RiepilogoIncassi800x600"));

    // A search on another tab leaves the shift list; opening the tab fills it for the pickers' period.
    w.SSTab1->setCurrentIndex(0);
    w.CkDaUltimaChiusura->setChecked(false);
    w.MaskDal->setDate(next);
    w.MaskAl->setDate(next);
    w.CmdCerca_Click();
    EXPECT_EQ(Site::column(shifts, 2), QStringList({"7", "0"}));
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(Site::column(shifts, 2), QStringList({"9", "0"}));

    // The right password: the change runs its dialogs, then the window saves its widths and closes.
    w.ListaTurni->model().column(2).Width = 555;
    ModalScript right;
    answerShiftChange(right, "segreta", "7", "segreta");
    w.CmdStampaTurno_Click();
    EXPECT_EQ(right.pending(), 0);
    EXPECT_FALSE(isFormLoaded("RiepilogoIncassi800x600"));
    EXPECT_TRUE(site.readFile("Liste.ini").contains("[IncassoTurni]\r\nCampo1=")) << site.readFile("Liste.ini").toStdString();
    EXPECT_TRUE(site.readFile("Liste.ini").contains("Campo2=555"));
}

// Quick search key by key, a hidden column widened, the prints and the ranking.
// A sale line's row carries its product's size, colour and material, whichever road the search
// takes, and the quick search finds a line by them.
TEST(TakingsSummary800, SaleLinesCarryTheProductsSizeColourAndMaterial) {
    Site site;
    Site::product("B4", "Maglia", 1, "Abbigliamento", 22);
    const int at = cercacampoprodotti("B4", 0);
    RecordProdottoRam shirt = ProdottiRam()[at];
    shirt.Taglia = "M";
    shirt.Colore = "Blu";
    shirt.TipoMateriale = "Lana";
    ProdottiRam().replace(at, shirt);
    Site::unload({.time = "10:00:00", .barcode = "B4", .sale = 30});
    Site::unload({.time = "11:00:00", .barcode = "B1"});
    Window& w = Site::open();
    ListModel& rows = w.ListaScarico->model();
    const auto details = [&rows](int row) {
        return QStringList({rows.item(row).SubItems(13), rows.item(row).SubItems(14), rows.item(row).SubItems(15)});
    };
    for (const char* product : {"", "a"}) {  // the whole period, and one narrowed in memory
        w.Descrizione->setEditText(product);
        w.CmdCerca_Click();
        ASSERT_EQ(rows.count(), 2) << product;
        EXPECT_EQ(details(1), QStringList({"", "", ""})) << product;  // Pane integrale: none
        EXPECT_EQ(details(2), QStringList({"M", "Blu", "Lana"})) << product;
    }
    w.CmbCampiRicerca.at(0)->setCurrentIndex(14);  // "Col."
    w.CmbCampiRicerca_Click(0);
    for (const QChar c : QString("blu")) w.TextCerca_KeyPress(0, c.unicode());
    EXPECT_EQ(Site::column(rows, 3), QStringList({"Maglia"}));
}

TEST(TakingsSummary800, QuickSearchPrintsAndRanking) {
    Site site;
    Site::unload({.time = "10:00:00", .barcode = "B1", .quantity = 2, .sale = 3});
    Site::unload({.time = "11:00:00", .barcode = "B3", .quantity = 1, .sale = 9});
    Site::unload({.time = "12:00:00", .barcode = "B1", .quantity = 1, .sale = 8});
    Site::unload({.time = "13:00:00", .barcode = "B2", .quantity = 1, .sale = 1});
    Window& w = Site::open();
    ListModel& rows = w.ListaScarico->model();
    ASSERT_EQ(rows.count(), 4);
    TestoRicercaVeloce = "pa";  // left by another window: continued here
    w.TextCerca_KeyPress(0, 'n');
    EXPECT_EQ(Site::column(rows, 3), QStringList({"Pane integrale", "Pane integrale"}));
    w.TextCerca_KeyPress(0, 'x');  // no row holds "panx": the list stays, the text starts again
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(TestoRicercaVeloce, "");
    w.TextCerca_KeyPress(0, ' ');
    EXPECT_EQ(TestoRicercaVeloce, " ");
    w.TextCerca_KeyPress(0, 8);
    EXPECT_EQ(TestoRicercaVeloce, "");

    // Choosing a hidden column widens it; 101 twips is not hidden.
    ListModel& shifts = w.ListaTurni->model();
    for (auto [width, after] : {std::pair{100, 1500}, {101, 101}}) {
        shifts.column(1).Width = width;
        w.CmbCampiRicerca.at(4)->setCurrentIndex(0);
        w.CmbCampiRicerca_Click(4);
        EXPECT_EQ(shifts.column(1).Width, after);
    }

    struct Printed {
        QString title, date;
    };
    std::vector<Printed> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back({p.TxtTitolo2, p.TxtTitolo1}); });
    w.CmdStampaLista_Click(3);
    {
        ModalScript empty;
        empty.expect("FrmNewMsgBox").click("CmdOk");  // loadLISTA found no receipt: "Lista vuota..."
        w.CmdStampaLista_Click(1);
        EXPECT_EQ(empty.pending(), 0);
    }
    setPreviewPresenter(nullptr);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, "Stampa Lista dei Prodotti / Servizi");
    EXPECT_EQ(printed[0].date, "Stampa del: 10/03/2024");
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());

    // The ranking: by barcode, summed, the largest amount first; a "Vendita" that is no number is 0.
    // The search's rows come made on demand with their number cells read as numbers; made whole
    // (as a quick search leaves them), a cell that is none is read and rewritten as 0.
    w.CmdCerca_Click();
    rows.setItems(std::vector<ListItem>(rows.items()));
    rows.item(4).setSubItems(12, "abc");
    w.ProdottiVenduti_Click();
    EXPECT_EQ(rows.item(4).SubItems(12), "0");
    const ListModel& best = w.ListaClassifica->model();
    EXPECT_EQ(Site::column(best, 2), QStringList({"Acqua", "Pane integrale", "Grissini"}));
    EXPECT_EQ(Site::column(best, 3), QStringList({"1", "3", "1"}));
    EXPECT_EQ(Site::column(best, 4), QStringList({"9,00", "8,00", "1,00"}));

    shifts.column(2).Width = 777;
    w.Uscita_Click();
    EXPECT_TRUE(site.readFile("Liste.ini").contains("[IncassoTurni]\r\nCampo1=101\r\nCampo2=777"));
    EXPECT_FALSE(isFormLoaded("RiepilogoIncassi800x600"));
}

// "Pulisci" blanks the filters and brings the period back to today, and leaves a narrowed list and
// the quick-search text as they were; "Elimina" and a click on a column title change nothing.
TEST(TakingsSummary800, ClearingTheFiltersAndTheInertKeys) {
    Site site;
    Site::unload({.time = "10:00:00", .barcode = "B1"});
    Site::unload({.time = "11:00:00", .barcode = "B3"});
    Site::unload({.time = "12:00:00", .barcode = "B2"});
    Window& w = Site::open();
    ListModel& rows = w.ListaScarico->model();
    ASSERT_EQ(rows.count(), 3);
    w.TextCerca_KeyPress(0, 'a');  // "Pane integrale", "Acqua"
    ASSERT_EQ(rows.count(), 2);
    const QStringList narrowed = Site::column(rows, 3);
    for (QComboBox* c : {w.Descrizione, w.CmbClienti, w.Fornitore, w.CmbCausale, w.CmbReparti, w.Genere}) c->setEditText("x");
    w.TxtCodiceBarre->setText("B1");
    w.MaskDal->setDate(kDay.addDays(-5));
    w.MaskAl->setDate(kDay.addDays(-2));
    w.CmdClearRicerca_Click();
    for (QComboBox* c : {w.Descrizione, w.CmbClienti, w.Fornitore, w.CmbCausale, w.CmbReparti, w.Genere})
        EXPECT_EQ(c->currentText(), " ") << c->objectName().toStdString();
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
    EXPECT_EQ(w.MaskDal->date(), kDay);
    EXPECT_EQ(w.MaskAl->date(), kDay);
    EXPECT_EQ(Site::column(rows, 3), narrowed);
    EXPECT_EQ(TestoRicercaVeloce, "a");

    w.cmdAzzeraStorico->click();
    Q_EMIT w.ListaScarico->header()->sectionClicked(3);
    EXPECT_EQ(Site::column(rows, 3), narrowed);

    // A key typed into the box searches and still reaches the box: after a miss the box shows that
    // key alone and the search text starts again.
    w.TextCerca.at(0)->clear();
    QTest::keyClicks(w.TextCerca.at(0), "z");
    EXPECT_EQ(w.TextCerca.at(0)->text(), "z");
    EXPECT_EQ(TestoRicercaVeloce, "");
    EXPECT_EQ(Site::column(rows, 3), narrowed);

    // The chart opens beside the window, which stays usable.
    w.cmdGrafico_Click();
    Form* chart = formByName("frmGraficoVendite");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(chart->isModal());
    chart->Unload();
}

// The tabs' captions are the window's own fixed texts: in either language each reads whole in its
// row, a long one on two lines.
TEST(TakingsSummary800, TheTabsCaptionsReadWholeInBothLanguages) {
    for (const bool english : {false, true}) {
        Site site;
        if (english)
            site.useEnglish({{"Prodotti Venduti", "Products Sold"}, {"Incasso Reparti", "Takings by Department"},
                             {"Incasso per Turni", "Takings by Shift"}, {"Fatture Emesse", "Invoices Issued"},
                             {"Scontrini Emessi", "Receipts Issued"}, {"DDT da Fatturare", "Notes to Invoice"}});
        Window& w = Site::open();
        for (QTabWidget* tabs : {w.SSTab1, w.SSTab2}) {
            EXPECT_EQ(cutTabs(tabs).join("; ").toStdString(), "") << tabs->objectName().toStdString() << (english ? " in English" : "");
            if (english) EXPECT_EQ(tabs->tabText(0).replace('\n', ' '), tabs == w.SSTab1 ? "Products Sold" : "Invoices Issued")
                << "the caption is the translated one, however it is broken";
        }
        w.Unload();
    }
}

// On the 800x600 screen the departments' takings and the ranking's product, quantity and amount
// are in sight without scrolling the list sideways, each heading whole.
TEST(TakingsSummary800, TheDepartmentsTakingsAndTheRankingReadWithoutScrolling) {
    for (const bool english : {false, true}) {
    Site site;
    if (english)
        site.useEnglish({{"CodRep", "Dept"}, {"Reparto", "Department"}, {"Qta", "Qty"}, {"Incasso", "Takings"}, {"Articolo", "Item"},
                         {"Quantità", "Quantity"}, {"Prezzo finale", "Final price"}});
    Window& w = Site::open();
    for (ListView* list : {w.ListaReparti, w.ListaClassifica}) {
        const QHeaderView* header = list->header();
        const int room = list->maximumViewportSize().width() - list->verticalScrollBar()->sizeHint().width();
        QStringList beyond;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 0 && header->sectionPosition(c) + header->sectionSize(c) > room)
                beyond << list->model().column(c + 1).Text;
        EXPECT_EQ(beyond.join(", ").toStdString(), "") << list->objectName().toStdString() << " in " << room << " px";
        EXPECT_EQ(cutHeadings(list).join("; ").toStdString(), "") << list->objectName().toStdString();
    }
    w.Unload();
    }
}

// A touch station types the barcode, the names searched and the quick searches on the screen's
// keyboard: each of those fields opens it when touched.
TEST(TakingsSummary800, TheTypedFieldsOpenTheScreensKeyboard) {
    Site site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    Window& w = Site::open();
    QList<const QWidget*> fields{w.TxtCodiceBarre, w.Descrizione->lineEdit(), w.Fornitore->lineEdit(), w.CmbClienti->lineEdit()};
    for (int panel : {0, 1, 2, 4, 5, 9}) fields << w.TextCerca.at(panel);
    for (const QWidget* f : fields) EXPECT_EQ(fieldKeyboardMode(f), 3) << namedField(qobject_cast<const QLineEdit*>(f))->objectName().toStdString();
    w.Unload();
}
