// The takings summary window on small fixtures: load and first activation, the search and its
// filters, the document, unload and operator lists, the operator panel, shift change, quick
// search widths, best sellers, charts, arrows, row clicks and the exit's list widths.
#include "cashdesk/sale/saleclosing.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/shiftchangescript.h"
#include "tests/reports/takingssale.h"
#include "core/base/paymentkeywords.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/passwords.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/receipthistory.h"
#include "core/lists/listchart.h"
#include "core/settings/stationsettings.h"
#include "core/startup/translationfile.h"
#include "core/settings/interfacesettings.h"
#include "cashdesk/base/tillneighbours.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "reports/takings/riepilogoincassi.h"
#include "shopdocument.h"
#include "typeddocumentrow.h"
#include "cashdesk/sale/tillrecords.h"
#include "platform/unitofwork.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 3, 12);

struct TakingsSite : UiFixture {
    explicit TakingsSite(bool withBookings = true) : UiFixture(options(withBookings)) {
        clock().set(QDateTime(kDay, QTime(18, 0)));
        parolechiavetradotte();
        resetTillNeighbours();
        std::vector<RecordRepartoRam>& reparti = RepartiRam();
        reparti.clear();
        for (auto [cod, name, hours] : {std::tuple<qint16, const char*, bool>{1, "Bar", false}, {2, "Snack Bar", false},
                                        {3, "Cucina", false}, {4, "Ore", true}}) {
            RecordRepartoRam r;
            r.Cod = cod;
            r.Descrizione = name;
            r.Iva = 22;
            r.OreLavorate = hours;
            reparti.push_back(r);
        }
        reparti.emplace_back();
        ProdottiRam().clear();
        product("B1", "Acqua", 1, "Bar");
        product("B2", "Panino", 2, "Snack Bar");
        product("B3", "Pasta", 3, "Cucina");
        resetCustomerTable();
    }
    ~TakingsSite() { resetTillNeighbours(); }
    static Options options(bool withBookings) {
        Options o;
        o.withDatabases = true;
        o.withBookings = withBookings;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    static void product(const QString& barcode, const QString& description, qint16 department, const QString& name) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Descrizione = description;
        p.CodReparto = department;
        p.NomeReparto = name;
        p.AliquotaIva = 22;
        ProdottiRam().append(p);
    }
    static void unload(const QDate& d, const QString& time, const QString& barcode, double sale, const QString& causal = "Vendita",
                       const QVariant& customer = 0) {
        DbPuntoCassa.exec("INSERT INTO MovimentiScarico (DataCarico, OraCarico, CodBarre, Quantità, um, PrezzoVendita, PrezzoAcquisto, "
                          "Causale, CodCliente, TipoDocumento, NumDocumento, Stato) VALUES (?, ?, ?, 1, 'PZ', ?, 0.0625, ?, ?, "
                          "'Scontrino', 'x-1', 'Contante')",
                          {d, time, barcode, sale, causal, customer});
    }
    static RiepilogoIncassi& open() {
        RiepilogoIncassi& w = form<RiepilogoIncassi>();
        w.Show();
        return w;
    }
    static QStringList column(const ListModel& l, int c) {
        QStringList out;
        for (const ListItem& it : l.items()) out << it.cell(c);
        return out;
    }
};

struct RecordedHistory : ReceiptHistory {
    QList<ReceiptHistoryRequest> requests;
    void open(const ReceiptHistoryRequest& r) override { requests << r; }
};

}  // namespace

TEST(TakingsSummary, LoadShowsTheFiscalFrameTheClosureAndSearchesOnce) {
    struct Case {
        const char* model;
        bool shown;
    };
    for (const Case& c : {Case{"FISCALE", true}, Case{"fiscale", true}, Case{"SLIP", false}}) {
        TakingsSite site;
        fiscalDevice().NameHD = c.model;
        RiepilogoIncassi& w = TakingsSite::open();
        EXPECT_EQ(w.FrScontrini->isVisibleTo(&w), c.shown) << c.model;
        EXPECT_EQ(w.searches(), 1);
        w.Activate();
        EXPECT_EQ(w.searches(), 1);
        EXPECT_EQ(w.CkDaUltimaChiusura->text(),
                  "Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: 01/01/2011 alle ore 00:00)");
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        EXPECT_EQ(w.SSTab2->currentIndex(), 3);
        EXPECT_EQ(w.MaskDal->date(), kDay);
        EXPECT_EQ(w.MaskAl->date(), kDay);
        EXPECT_EQ(w.SSTab2->tabText(2), "DDT da Fatturare");
        w.Unload();
    }
    // After a closure; the box shows what the takings routines count.
    TakingsSite site;
    site.setIni("SetUp.ini", "RegCassa", "DataUltimaChiusura", "15/03/2018");
    site.setIni("SetUp.ini", "RegCassa", "OraUltimaChiusura", "23:45:12");
    site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", "Vero");
    RiepilogoIncassi& w = TakingsSite::open();
    EXPECT_TRUE(w.CkDaUltimaChiusura->text().endsWith("(ultima chiusura: 15/03/2018 alle ore 23:45:12)"));
    EXPECT_TRUE(w.CkDaUltimaChiusura->isChecked());
    w.CkDaUltimaChiusura->click();
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("ReportDaUltimaChiusura=Falso"));
    w.CkDaUltimaChiusura->click();
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("ReportDaUltimaChiusura=Vero"));
}

// The three list titles over the operators', departments' and products' lists, each on its own
// tab, and the station's colours of the titles, the search labels and the totals; the closure
// caption in the station's language, the closure's day and time as stored.
TEST(TakingsSummary, ListTitlesColoursAndTheClosureCaptionInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        TakingsSite site;
        if (english)
            site.useEnglish({{"Elenco Vendita per Turno - Responsabile", "Sales by Shift - Manager"},
                             {"Elenco Vendita per Reparti", "Sales by Department"},
                             {"Elenco Prodotti Venduti", "Products Sold"},
                             {"Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: %1 alle ore %2)",
                              "See the fiscal closure after midnight. (last closure: %1 at %2)"}});
        InterfaceSettings& s = interfaceSettings();
        s.Sfondo1 = 0x010101;
        s.Sfondo2 = 0x020202;
        s.ListTitleColor1 = 0x030303;
        s.ListTitleColor2 = 0x040404;
        RiepilogoIncassi& w = TakingsSite::open();
        EXPECT_EQ(w.CkDaUltimaChiusura->text(), english ? "See the fiscal closure after midnight. (last closure: 01/01/2011 at 00:00)"
                                                        : "Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: 01/01/2011 alle ore 00:00)");
        struct Title {
            int index;
            const char* italian;
            const char* translated;
            ListView* list;
        };
        for (const Title& t : {Title{0, "Elenco Vendita per Turno - Responsabile", "Sales by Shift - Manager", w.ListaTurni},
                               Title{1, "Elenco Vendita per Reparti", "Sales by Department", w.ListaReparti},
                               Title{2, "Elenco Prodotti Venduti", "Products Sold", w.ListaScarico}}) {
            QLabel* l = w.LblLista.at(t.index);
            ASSERT_NE(l, nullptr) << t.index;
            EXPECT_EQ(l->text(), english ? t.translated : t.italian);
            EXPECT_EQ(l->parentWidget(), t.list->parentWidget()) << "on the list's own tab";
            EXPECT_EQ(backColor(l), WinColor(0x010101)) << t.italian;
            EXPECT_EQ(foreColor(l), WinColor(0x030303)) << t.italian;
            w.SSTab1->setCurrentWidget(t.list->parentWidget());
            EXPECT_TRUE(l->isVisible()) << t.italian;
            EXPECT_FALSE(l->geometry().intersects(t.list->geometry())) << t.italian;
        }
        for (QLabel* l : {w.Label4, w.Label5}) EXPECT_EQ(foreColor(l), WinColor(0x040404)) << l->text().toStdString();
        EXPECT_EQ(backColor(w.CkDaUltimaChiusura), WinColor(0x020202));
        EXPECT_EQ(foreColor(w.CkDaUltimaChiusura), WinColor(0x040404));
        for (QLabel* l : {w.LblTot, w.LblTotPeriodo}) EXPECT_EQ(backColor(l), WinColor(0x020202)) << l->objectName().toStdString();
        for (QLabel* l : {w.LblMediaGiorno, w.LblTotSconto}) EXPECT_EQ(backColor(l), WinColor(0x010101)) << l->objectName().toStdString();
        w.Unload();
    }
}

// A day of till sales read as the till booked them: a cash sale with a total discount and a card
// sale. The discount is taken off once and shows as the day's discount; each form gets its own sales.
TEST(TakingsSummary, ADayOfTillSalesReadsAsTheTillBookedIt) {
    TakingsSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    for (auto [cod, barcode] : {std::pair{1, "B1"}, std::pair{2, "B2"}}) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (?, ?, 'x', 1)", {cod, barcode});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES (?, 10, 'PZ')", {barcode});
    }
    const auto line = [](const char* qty, const char* code, const char* amount, const char* barcode) {
        return tillRow(qty, code, amount, code, amount, "1", barcode);
    };
    const RigaScontrino discount = tillRow("", "Sconto", "", "0", "0,50");
    const auto sell = [&](qint32 number, QTime at, qint16 form, const char* total, ReceiptRows rows) {
        bookTillSale(kDay, number, at, form, total, std::move(rows), "x-" + QString::number(number));
    };
    sell(1, QTime(10, 0), 1, "3.50", {line("2", "1", "4,00", "B1"), RigaScontrino(), discount});
    sell(2, QTime(11, 0), 3, "3.00", {line("1", "2", "3,00", "B2")});
    RiepilogoIncassi& w = TakingsSite::open();
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(sorted(TakingsSite::column(w.ListaScarico->model(), 12)), QStringList({"-0,50", "3,00", "4,00"}));
    EXPECT_EQ(w.LblTotScontrini->text(), "6,50");
    EXPECT_EQ(w.LblTotSconto->text(), "-0,50");
    QStringList departments;
    for (const ListItem& d : w.ListaReparti->model().items()) departments << d.cell(1) + " " + d.cell(3);
    EXPECT_EQ(sorted(departments), QStringList({"Bar 4,00", "SCONTO -0,50", "Snack Bar 3,00"}));
    EXPECT_EQ(TakingsSite::column(w.ListaformePagamento->model(), 0), QStringList({"Contante", "Carta credito"}));
    EXPECT_EQ(TakingsSite::column(w.ListaformePagamento->model(), 1), QStringList({"3,50", "3,00"}));
}

// An amount typed on the till's keypad, as the till books it, reads in the station's words on an
// English station: its causal and its product, not "Battuta Diretta".
TEST(TakingsSummary, ATypedAmountsCausalInTheStationsWords) {
    TakingsSite site;
    site.useEnglish({{"Battuta Diretta", "Direct entry"}, {"Tastiera Cassa", "Till Keyboard"}});
    parolechiavetradotte([](const QString& t) { return Traduci(t); });  // as the station builds it at start
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    bookTillSale(kDay, 1, QTime(10, 0), 1, "5.00", {tillRow("1", "Ristorante", "5,00", "0", "5,00", "1")}, "x-1");
    RiepilogoIncassi& w = TakingsSite::open();
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(TakingsSite::column(w.ListaScarico->model(), 4), QStringList({"Direct entry"}));
    EXPECT_EQ(TakingsSite::column(w.ListaScarico->model(), 3), QStringList({"Till Keyboard"}));
}

// A year's takings of a busy shop reach tens of millions: the figure is read whole beside its caption.
TEST(TakingsSummary, AYearsTakingsFitBesideTheirCaption) {
    TakingsSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    bookTillSale(kDay, 1, QTime(10, 0), 1, "23311548.00", {tillRow("1", "1", "23.311.548,00", "1", "23.311.548,00", "1", "B1")}, "x-1");
    RiepilogoIncassi& w = TakingsSite::open();
    ASSERT_EQ(w.LblTotPeriodo->text(), "23.311.548,00");
    EXPECT_LE(w.LblTotPeriodo->fontMetrics().horizontalAdvance(w.LblTotPeriodo->text()), w.LblTotPeriodo->contentsRect().width());
    EXPECT_LE(w.LblTot->fontMetrics().horizontalAdvance(w.LblTot->text()), w.LblTot->contentsRect().width());
    EXPECT_LE(w.LblTotPeriodo->geometry().right(), w.FrTotali1->contentsRect().right());
}

// The averages are amounts shown as every amount is, cut to the cent: 20,00 over three days and
// three pieces reads 6,66 for both.
TEST(TakingsSummary, AveragesAreCutToTheCent) {
    TakingsSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    bookTillSale(kDay, 1, QTime(10, 0), 1, "20.00", {tillRow("3", "1", "6,6667", "1", "20,00", "1", "B1")}, "x-1");
    RiepilogoIncassi& w = TakingsSite::open();
    w.MaskDal->setDate(kDay.addDays(-2));
    w.CmdCerca_Click();
    ASSERT_EQ(w.LblTotPeriodo->text(), "20,00");
    EXPECT_EQ(w.LblMediaGiorno->text(), "Media su 3 Giorni: 6,66");
    EXPECT_EQ(w.LblPrezzoMedio->text(), "Prezzo Medio: 6,66");
    w.Unload();
}

// A year's average per day read whole in either language, in the station's number form (the
// English words are the longer).
TEST(TakingsSummary, AYearsAveragePerDayIsReadWholeInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        TakingsSite site;
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        bookTillSale(kDay, 1, QTime(10, 0), 1, "23311548.00", {tillRow("1", "1", "23.311.548,00", "1", "23.311.548,00", "1", "B1")}, "x-1");
        if (english) site.useEnglish({{"Media su", "Average over"}, {"Giorni", "Days"}, {"Prezzo Medio", "Average Price"}});
        RiepilogoIncassi& w = TakingsSite::open();
        const QFont dayFont = w.LblMediaGiorno->font();  // a day's average fits
        w.MaskDal->setDate(kDay.addDays(-359));
        w.CmdCerca_Click();
        ASSERT_EQ(w.LblMediaGiorno->text(), english ? "Average over 360 Days: 64,754.30" : "Media su 360 Giorni: 64.754,30");
        for (QLabel* l : {w.LblMediaGiorno, w.LblPrezzoMedio, w.lblTotProdotti}) {
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
            EXPECT_LE(l->geometry().right(), w.FrTotali1->contentsRect().right()) << l->text().toStdString();
        }
        w.MaskDal->setDate(kDay);
        w.CmdCerca_Click();
        EXPECT_EQ(w.LblMediaGiorno->font(), dayFont);
        w.Unload();
    }
}

TEST(TakingsSummary, SearchRefusesAPeriodThatEndsBeforeItStarts) {
    TakingsSite site;
    TakingsSite::unload(kDay, "10:00:00", "B1", 2);
    RiepilogoIncassi& w = TakingsSite::open();
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    w.MaskDal->setDate(kDay.addDays(1));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdCerca_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"],
              "Data Inizio Ricerca PIU' RECENTE di quella di Fine Ricerca!Operazione non Valida");
    EXPECT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.searches(), 1);
}

// The unload list: both days, the filters (blank ones add nothing, a quoted causal is a value, an
// unnamed product matches nothing), the after-midnight cut at 05:00, department containment and
// half-even amounts.
TEST(TakingsSummary, UnloadListFollowsPeriodAndFilters) {
    TakingsSite site;
    const QDate next = kDay.addDays(1);
    TakingsSite::unload(kDay.addDays(-1), "12:00:00", "B1", 1);
    TakingsSite::unload(kDay, "04:59:00", "B1", 2);
    TakingsSite::unload(kDay, "10:00:00", "B2", 0.125, "l'olio");
    TakingsSite::unload(next, "05:00:00", "B3", 0.375);
    TakingsSite::unload(next, "05:01:00", "B1", 4);
    RiepilogoIncassi& w = TakingsSite::open();
    w.MaskAl->setDate(next);
    w.CmdClearRicerca_Click();  // blanks in every field, period back to today
    EXPECT_EQ(w.MaskAl->date(), kDay);
    w.MaskAl->setDate(next);
    w.CmdCerca_Click();
    EXPECT_TRUE(w.FiltroScarico.isEmpty());
    const ListModel& rows = w.ListaScarico->model();
    EXPECT_EQ(TakingsSite::column(rows, 3), QStringList({"Acqua", "Pasta", "Panino", "Acqua"}));  // newest first
    EXPECT_EQ(TakingsSite::column(rows, 12), QStringList({"4,00", "0,38", "0,12", "2,00"}));
    EXPECT_EQ(rows.item(1).SubItems(11), "0,06");  // 0.0625 x 1

    w.CkDaUltimaChiusura->setChecked(true);
    w.CmdCerca_Click();
    EXPECT_EQ(TakingsSite::column(rows, 2), QStringList({"05:00", "10:00"}));

    w.CkDaUltimaChiusura->setChecked(false);
    w.CmbReparti->setEditText("bar");
    w.CmdCerca_Click();
    EXPECT_EQ(TakingsSite::column(rows, 3), QStringList({"Acqua", "Panino", "Acqua"}));
    EXPECT_EQ(TakingsSite::column(w.ListaReparti->model(), 1), QStringList({"Bar", "Snack Bar"}));

    w.CmbReparti->setEditText(" ");
    w.CmbCausale->setEditText("l'olio");
    w.CmdCerca_Click();
    EXPECT_EQ(TakingsSite::column(rows, 3), QStringList({"Panino"}));

    w.CmbCausale->setEditText(" ");
    w.Descrizione->setEditText("Acq");  // no product has this description
    w.CmdCerca_Click();
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(w.ListaReparti->model().count(), 0);
}

// On an English station the fixed causals are offered in English, and each one chosen finds the
// unload rows stored under its Italian word, a kind ("Vendita") or not ("Storno").
TEST(TakingsSummary, AFixedCausalInTheStationsWordsFindsItsRows) {
    TakingsSite site;
    site.useEnglish({{"Vendita", "Sale"}, {"Storno", "Reversal"}});
    TakingsSite::unload(kDay, "10:00:00", "B1", 2);
    TakingsSite::unload(kDay, "11:00:00", "B2", 1, "Storno");
    TakingsSite::unload(kDay, "12:00:00", "B3", 1, "Omaggio");
    RiepilogoIncassi& w = TakingsSite::open();
    ASSERT_EQ(w.ListaScarico->model().count(), 3);
    for (const auto& [shown, product] : {std::pair{"Sale", "Acqua"}, std::pair{"Reversal", "Panino"}}) {
        ASSERT_NE(w.CmbCausale->findText(shown), -1) << shown;
        w.CmbCausale->setEditText(shown);
        w.CmdCerca_Click();
        EXPECT_EQ(TakingsSite::column(w.ListaScarico->model(), 3), QStringList({product})) << shown;
    }
}

// A department's first line shows its amount in the euro form; the sums after it are written
// back as plain numbers, as the list keeps them.
TEST(TakingsSummary, DepartmentSumsAfterTheFirstLineArePlainNumbers) {
    TakingsSite site;
    TakingsSite::unload(kDay, "10:00:00", "B1", 1234.5);
    TakingsSite::unload(kDay, "11:00:00", "B1", 6);
    TakingsSite::unload(kDay, "12:00:00", "B2", 1234.5);
    RiepilogoIncassi& w = TakingsSite::open();
    w.CmdCerca_Click();
    QStringList departments;
    for (const ListItem& d : w.ListaReparti->model().items()) departments << d.cell(1) + " " + d.cell(2) + " " + d.cell(3);
    EXPECT_EQ(departments, QStringList({"Snack Bar 1 1.234,50", "Bar 2 1240,5"}));
}

// Quantities the till worked out sum to the same department figure whichever order the lines
// come in.
TEST(TakingsSummary, DepartmentQuantitiesDoNotDependOnTheLinesOrder) {
    for (const bool threeSeventhsFirst : {true, false}) {
        SCOPED_TRACE(threeSeventhsFirst);
        TakingsSite site;
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (1, 'B1', 'x', 1)");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
        bookWorkedOutQuantities(kDay, threeSeventhsFirst);
        RiepilogoIncassi& w = TakingsSite::open();
        w.CmdCerca_Click();
        ASSERT_EQ(w.ListaReparti->model().count(), 1);
        EXPECT_EQ(w.ListaReparti->model().item(1).cell(2), "1,380952");
    }
}

// Rows of no product: a deleted product, a line keyed on the till and a discount line, all in
// department 0 under the discount word; a customer code that is no number reads 0.
TEST(TakingsSummary, UnloadRowsOfNoProduct) {
    TakingsSite site;
    TakingsSite::unload(kDay, "10:00:00", "GONE", 1);
    TakingsSite::unload(kDay, "11:00:00", "", 2, "Battuta Diretta");
    TakingsSite::unload(kDay, "12:00:00", "", 3, "Vendita", QVariant());
    RiepilogoIncassi& w = TakingsSite::open();
    w.CmdCerca_Click();
    const ListModel& rows = w.ListaScarico->model();
    EXPECT_EQ(TakingsSite::column(rows, 3), QStringList({"Sconto", "Tastiera Cassa", "*** Prod. Eliminato"}));
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.item(1).cell(16), "0");
    QStringList departments;
    for (const ListItem& d : w.ListaReparti->model().items()) departments << d.cell(0) + " " + d.cell(1) + " " + d.cell(2) + " " + d.cell(3);
    EXPECT_EQ(departments, QStringList({"0 SCONTO 3 6"}));
    // A product filter drops them all.
    w.CmbReparti->setEditText("bar");
    w.CmdCerca_Click();
    EXPECT_EQ(rows.count(), 0);
}

TEST(TakingsSummary, CustomerFilterIsBoundAsACode) {
    TakingsSite site;
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 7;
    c.Ragione_Sociale = "Rossi Srl";
    appendCustomer(c);
    TakingsSite::unload(kDay, "10:00:00", "B1", 2, "Vendita", 7);
    TakingsSite::unload(kDay, "11:00:00", "B2", 3, "Vendita", 8);
    RiepilogoIncassi& w = TakingsSite::open();
    w.CmbClienti->setEditText("Rossi Srl");
    w.CmdCerca_Click();
    ASSERT_EQ(w.FiltroScarico.conditions().size(), 1);
    EXPECT_EQ(w.FiltroScarico.conditions()[0].values[0].typeId(), QMetaType::Int);
    EXPECT_EQ(TakingsSite::column(w.ListaScarico->model(), 16), QStringList({"Rossi Srl"}));
}

TEST(TakingsSummary, DocumentListsAndTheirClicks) {
    TakingsSite site;
    const QDate before = kDay.addDays(-1);
    // The documents as the documents window saves them: an invoice made for the till's receipt 12,
    // an older one, a note to invoice, a note invoiced by 7, a receipt; an older site's invoice
    // stored without a total.
    const QString today = kDay.toString("dd/MM/yyyy");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    for (auto [cod, barcode] : {std::pair{1, "B1"}, std::pair{2, "B2"}, std::pair{3, "B3"}}) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (?, ?, 'x', ?)", {cod, barcode, cod});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES (?, 10, 'PZ')", {barcode});
    }
    commercial::CommercialDocument f1 = shopInvoice("F1", today, "Rossi");
    f1.invoice.receiptCode = "12";
    f1.rows = {typedDocumentRow("B1", "1", "100,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, f1));
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Data_Reg, TotaleFattura, NumOfferta) VALUES ('F2', ?, NULL, '')", {before});
    commercial::CommercialDocument f0 = shopInvoice("F0", before.addDays(-1).toString("dd/MM/yyyy"), "Rossi");
    f0.rows = {typedDocumentRow("B1", "1", "5,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, f0));
    commercial::CommercialDocument b1 = shopDeliveryNote("B1", today, "Rossi", true);
    b1.rows = {typedDocumentRow("B2", "1", "10,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, b1));
    commercial::CommercialDocument b2 = shopDeliveryNote("B2", today, "Rossi", true);
    b2.rows = {typedDocumentRow("B2", "2", "10,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, b2));
    DbPuntoCassa.exec("UPDATE ListaBolle SET NumFattura = '7' WHERE Num_Bolla = 'B2'");  // invoiced (the invoice itself is not listed)
    commercial::CommercialDocument r1 = shopReceipt("1-2024", today, "09:00", "Rossi");
    r1.rows = {typedDocumentRow("B3", "1", "20,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Receipt, r1));
    bookTillSale(before, 12, QTime(10, 15), 1, "7.50", {tillRow("1", "Acqua", "7,50", "", "7,50", "1", "B1")}, "x-12");
    RiepilogoIncassi& w = TakingsSite::open();
    w.MaskDal->setDate(before);
    w.CmdCerca_Click();
    EXPECT_EQ(TakingsSite::column(w.ListaFatture->model(), 0), QStringList({"F1", "F2"}));
    EXPECT_EQ(w.ListaFatture->model().item(2).SubItems(4), "0");  // Null total, rewritten by the totals
    EXPECT_EQ(TakingsSite::column(w.ListaBolle->model(), 0), QStringList({"B1"}));
    EXPECT_EQ(w.ListaBolle->model().item(1).SubItems(1), kDay.toString("dd/MM/yy"));
    EXPECT_EQ(TakingsSite::column(w.ListaRicevute->model(), 3), QStringList({"20,00"}));
    EXPECT_EQ(w.LblTotFattScontrino->text(), "Tot. da Scontrino: 100,00");
    EXPECT_EQ(w.LblNumeroFatture->text(), QString::fromUtf8("N° Fatture: 2"));
    // 100 - 100 (made for a till receipt) + 20 + 7,50; the till receipts count by their unload
    // lines, the notes not at all
    EXPECT_EQ(w.LblTotPeriodo->text(), "27,50");
    EXPECT_EQ(w.LblMediaGiorno->text(), "Media su 2 Giorni: 13,75");
    // the till's receipt and the receipt's own cash-desk header, which its save writes among them
    EXPECT_EQ(w.LblNumeroScontrini->text(), QString::fromUtf8("N° Scontrini: 2"));

    RecordedHistory history;
    setReceiptHistory(&history);
    w.LstScontrini_Click();  // nothing selected
    EXPECT_TRUE(history.requests.isEmpty());
    w.LstScontrini->model().select(1);
    w.LstScontrini_Click();
    w.ListaFatture->model().select(1);
    w.ListaFatture_Click();
    setReceiptHistory(nullptr);
    ASSERT_EQ(history.requests.size(), 2);
    EXPECT_EQ(history.requests[0].kind, HistoryKind::CashDesk);
    EXPECT_EQ(history.requests[0].number, "12");
    EXPECT_EQ(history.requests[0].day, before);
    EXPECT_EQ(history.requests[1].kind, HistoryKind::ShopInvoices);
    EXPECT_EQ(history.requests[1].number, "F1");
    EXPECT_EQ(history.requests[1].day, kDay);

    // The delivery note opens in the document viewer by its number and date.
    struct RecordingViewer : DocumentViewer {
        std::vector<DocumentViewRequest> asked;
        void open(const DocumentViewRequest& r) override { asked.push_back(r); }
    } viewer;
    setDocumentViewer(&viewer);
    w.ListaBolle->model().select(1);
    w.ListaBolle_Click();
    setDocumentViewer(nullptr);
    ASSERT_EQ(viewer.asked.size(), 1u);
    EXPECT_EQ(viewer.asked[0].kind, "DDT");
    EXPECT_EQ(viewer.asked[0].number, w.ListaBolle->model().item(1).Text);
    EXPECT_EQ(viewer.asked[0].date, w.ListaBolle->model().item(1).SubItems(1));
}

// The invoices' and delivery notes' amounts are the stored numbers as plain number text in the
// station's form (all their decimals, no thousands mark), which the totals read back.
TEST(TakingsSummary, DocumentAmountsAsPlainNumbers) {
    TakingsSite site;
    const QString today = kDay.toString("dd/MM/yyyy");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (1, 'B1', 'x', 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
    commercial::CommercialDocument f = shopInvoice("F9", today, "Rossi");
    f.rows = {typedDocumentRow("B1", "1", "1234,50")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, f));
    commercial::CommercialDocument b = shopDeliveryNote("B9", today, "Rossi", true);
    b.rows = {typedDocumentRow("B1", "1", "1234,50")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, b));
    const auto plain = [](const QString& sql) { return QString::number(DbPuntoCassa.scalar(sql).toDouble(), 'g', 15).replace('.', ','); };
    const QString invoiceTotal = plain("SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = 'F9'");
    ASSERT_EQ(invoiceTotal, "1234,5");
    RiepilogoIncassi& w = TakingsSite::open();
    w.CmdCerca_Click();
    const ListItem& invoice = w.ListaFatture->model().item(1);
    EXPECT_EQ(invoice.SubItems(4), invoiceTotal);
    EXPECT_EQ(invoice.SubItems(7), plain("SELECT TotaleImponibile FROM ListaFatture WHERE Num_Fattura = 'F9'"));
    EXPECT_EQ(invoice.SubItems(8), plain("SELECT TotaleIva FROM ListaFatture WHERE Num_Fattura = 'F9'"));
    const ListItem& note = w.ListaBolle->model().item(1);
    EXPECT_EQ(note.SubItems(3), plain("SELECT TotaleBolla FROM ListaBolle WHERE Num_Bolla = 'B9'"));
    EXPECT_EQ(note.SubItems(6), plain("SELECT TotaleImponibile FROM ListaBolle WHERE Num_Bolla = 'B9'"));
    EXPECT_EQ(note.SubItems(7), plain("SELECT TotaleIva FROM ListaBolle WHERE Num_Bolla = 'B9'"));
    EXPECT_FALSE(invoice.SubItems(4).contains('.'));
}

TEST(TakingsSummary, WithoutTheBookingsFileReceiptsStayEmptyWithOneLogLine) {
    TakingsSite site(false);
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Data_Reg, TotaleFattura) VALUES ('F1', ?, 10)", {kDay});
    RiepilogoIncassi& w = TakingsSite::open();
    EXPECT_EQ(w.ListaRicevute->model().count(), 0);
    EXPECT_EQ(w.ListaFatture->model().count(), 1);
    EXPECT_EQ(site.logLines().filter("Caricaricevute").size(), 1);
}

// The search reloads its lists in a fixed order: the unload list, the operators, the till's
// receipts, then the receipts, invoices and delivery notes; a list that cannot be read is logged in
// its turn and the next one is loaded.
TEST(TakingsSummary, SearchLoadsTheOperatorsSecond) {
    TakingsSite site(false);
    DbContabilitaCassa.exec("DROP TABLE Movimenti");
    DbPuntoCassa.exec("DROP TABLE MovimentiScarico");
    RiepilogoIncassi& w = TakingsSite::open();
    const QStringList log = site.logLines();
    const auto first = [&](const char* procedure) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].contains(procedure)) return i;
        return -1;
    };
    const int unload = first("CaricaMovimentiScarico"), operators = first("CaricaListaOperatori"), receipts = first("Caricaricevute");
    ASSERT_GE(unload, 0) << log.join("\n").toStdString();
    ASSERT_GE(operators, 0) << log.join("\n").toStdString();
    ASSERT_GE(receipts, 0) << log.join("\n").toStdString();
    EXPECT_LT(unload, operators);
    EXPECT_LT(operators, receipts);
    EXPECT_EQ(w.ListaTurni->model().count(), 0);
    EXPECT_EQ(w.ListaFatture->model().count(), 0);
}

// Over days the operators come in the order of their first line: by its day, then as written
// (a later day's line written first; on the first day, 8 before 7).
TEST(TakingsSummary, OperatorsInTheOrderOfTheirFirstLineOverDays) {
    TakingsSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    const QDate before = kDay.addDays(-1);
    int number = 0;
    for (auto [day, op, amount, shown] : {std::tuple{kDay, "7", "4.00", "4,00"}, {before, "8", "0.50", "0,50"},
                                         {before, "7", "2.00", "2,00"}, {kDay, "9", "1.00", "1,00"}}) {
        SaleRecord sale;  // booked by the till, one line on the operator's shift
        sale.number = ++number;
        sale.date = day;
        sale.time = QTime(10, number);
        sale.operatorCode = op;
        sale.paymentName = paymentKeyword(1);
        sale.total = sale.totalToPay = platform::Currency::fromText(amount);
        sale.parolaSconto = "Sconto";
        sale.rows = {tillRow("1", "Acqua", shown, "0", shown, "1", "B1")};
        sale.parts = {true, true, false, false, false};
        sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
        bookSale(sale);
    }
    RiepilogoIncassi& w = TakingsSite::open();
    w.MaskDal->setDate(before);
    w.CmdCerca_Click();
    const ListModel& ops = w.ListaTurni->model();
    EXPECT_EQ(TakingsSite::column(ops, 0), QStringList({"8", "7", "9"}));
    EXPECT_EQ(TakingsSite::column(ops, 2), QStringList({"0,50", "6,00", "1,00"}));
}

TEST(TakingsSummary, OperatorsTheirHoursAndTheirPanel) {
    TakingsSite site;
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna'), (8, 'Anna')");
    // The operators' sale lines through the till's record writer.
    platform::UnitOfWork till(DbContabilitaCassa);
    for (auto [turno, valore, qta, reparto] : {std::tuple{994, "2.5", 1.0, 1}, {998, "1", 1.0, 1}, {999, "3", 1.0, 1},
                                              {8, "4", 0.5, 1}, {8, "6", 3.0, 4}, {5, "1", 1.0, 1}})
        writeOperatorLine(till, kDay, turno, 1, valore, 0, qta, qint16(reparto));
    till.commit();
    RiepilogoIncassi& w = TakingsSite::open();
    const ListModel& ops = w.ListaTurni->model();
    EXPECT_EQ(TakingsSite::column(ops, 0), QStringList({"994", "998", "999", "8", "5"}));
    EXPECT_EQ(TakingsSite::column(ops, 1), QStringList({"Operatore 1", "Operatore 5", "Amministratore", "Anna", "Non trovato"}));
    EXPECT_EQ(TakingsSite::column(ops, 2), QStringList({"2,50", "1,00", "3,00", "10,00", "1,00"}));
    EXPECT_EQ(TakingsSite::column(ops, 3), QStringList({"0", "0", "0", "3,00", "0"}));

    // The panel of the row's own code, even when two operators share the name.
    w.ListaTurni->model().select(4);
    w.ListaTurni_Click();
    EXPECT_TRUE(w.FrMovimentiOperatore->isVisible());
    EXPECT_EQ(w.FrMovimentiOperatore->title(), "Movimenti Anna");
    EXPECT_EQ(TakingsSite::column(w.LstVendutoOp->model(), 1), QStringList({"0,5", "3"}));  // half a unit, as the station writes it
    EXPECT_EQ(w.LblTotIncassoOperatore->text(), "10,00");
    w.CmdChiudiOperatore_Click();
    EXPECT_FALSE(w.FrMovimentiOperatore->isVisible());

    // The hidden "ID" column is widened to 1500 when chosen for the quick search.
    w.CmbCampiRicerca.at(4)->setCurrentIndex(0);
    w.CmbCampiRicerca_Click(4);
    EXPECT_EQ(w.ListaTurni->model().column(1).Width, 1500);
    w.CmbCampiRicerca.at(4)->setCurrentIndex(1);
    const int before = w.ListaTurni->model().column(2).Width;
    w.CmbCampiRicerca_Click(4);
    EXPECT_EQ(w.ListaTurni->model().column(2).Width, before);
}

// The operator's panel lists each sale line of the period on its own (three lines of one product stay
// three rows), names a line of no known product "No Articolo", and reads the pickers again on each
// click: moved to a day without lines, it opens empty with a zero total. A click on no row opens nothing.
TEST(TakingsSummary, OperatorPanelOneRowPerSaleLineOfThePeriod) {
    TakingsSite site;
    ProdottiRam().clear();
    RecordProdottoRam acqua;
    acqua.Cod = 1;
    acqua.BarCode = "B1";
    acqua.Descrizione = "Acqua";
    acqua.CodReparto = 1;
    ProdottiRam().append(acqua);
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    platform::UnitOfWork till(DbContabilitaCassa);
    for (auto [day, article, valore] : {std::tuple{kDay, 1, "1.5"}, {kDay, 1, "2"}, {kDay, 1, "2.5"}, {kDay, 99, "4"},
                                        {kDay.addDays(-1), 1, "50"}})
        writeOperatorLine(till, day, 7, 1, valore, article);
    till.commit();
    RiepilogoIncassi& w = TakingsSite::open();
    const QString logBefore = site.errorLog();
    w.ListaTurni->model().select(0);
    w.ListaTurni_Click();
    EXPECT_FALSE(w.FrMovimentiOperatore->isVisible());
    EXPECT_EQ(site.errorLog(), logBefore);

    ASSERT_EQ(TakingsSite::column(w.ListaTurni->model(), 1), QStringList({"Anna"}));
    w.ListaTurni->model().select(1);
    w.ListaTurni_Click();
    EXPECT_EQ(TakingsSite::column(w.LstVendutoOp->model(), 0), QStringList({"Acqua", "Acqua", "Acqua", "No Articolo"}));
    EXPECT_EQ(TakingsSite::column(w.LstVendutoOp->model(), 2), QStringList({"1,50", "2,00", "2,50", "4,00"}));
    EXPECT_EQ(w.LblTotIncassoOperatore->text(), "10,00");
    w.CmdChiudiOperatore_Click();

    w.MaskDal->setDate(kDay.addDays(3));
    w.MaskAl->setDate(kDay.addDays(3));
    w.ListaTurni->model().select(1);
    w.ListaTurni_Click();
    EXPECT_TRUE(w.FrMovimentiOperatore->isVisible());
    EXPECT_EQ(w.LstVendutoOp->model().count(), 0);
    EXPECT_EQ(w.LblTotIncassoOperatore->text(), FormattaEuro("0", false));
    EXPECT_EQ(site.errorLog(), logBefore);
}

// "Turno": a wrong password leaves the window as it was; the right one closes it.
TEST(TakingsSummary, ShiftChangeAsksTheOperatorsPassword) {
    TakingsSite site;
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Anna', 0, ?)", {storePassword("segreta")});
    tillNeighbours().setOperator("7", "Anna");
    RiepilogoIncassi& w = TakingsSite::open();
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "sbagliata").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdStampaTurno_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(isFormLoaded("RiepilogoIncassi"));
    }
    ModalScript script;
    answerShiftChange(script, "segreta", "7", "segreta");
    w.CmdStampaTurno_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("RiepilogoIncassi"));
}

TEST(TakingsSummary, BestSellersChartsArrowsAndWidths) {
    TakingsSite site;
    RiepilogoIncassi& w = TakingsSite::open();
    ListModel& rows = w.ListaScarico->model();
    struct Row {
        const char *description, *quantity, *amount;
    };
    for (const Row& r : {Row{"Acqua", "2", "1,00"}, Row{"Caffè", "1", "5,00"}, Row{"Birra", "1", "9,00"}, Row{"ACQUA", "3", "1,50"},
                         Row{"Caffè", "1", "4,00"}, Row{"**", "1", "50,00"}}) {
        ListItem& it = rows.add("1");
        it.setSubItems(3, QString::fromUtf8(r.description));
        it.setSubItems(7, r.quantity);
        it.setSubItems(12, r.amount);
    }
    w.SSTab1->setCurrentIndex(3);
    const ListModel& best = w.ListMaxVendite->model();
    EXPECT_EQ(TakingsSite::column(best, 1), QStringList({QString::fromUtf8("Caffè"), "Birra", "Acqua"}));
    EXPECT_EQ(TakingsSite::column(best, 2), QStringList({"2", "1", "5"}));

    // The chart of each document tab reads that tab's list.
    w.LstScontrini->model().clear();
    ListItem& r = w.LstScontrini->model().add("10,00");
    r.setSubItems(1, "12/03/2024");
    r.setSubItems(2, "12:00:00");
    w.SSTab2->setCurrentIndex(0);
    EXPECT_EQ(w.FrGrafico->title(), "Grafico Vendite Fatture");
    w.SSTab2->setCurrentIndex(3);
    EXPECT_EQ(w.FrGrafico->title(), "Grafico Vendite Scontrini");
    EXPECT_EQ(MatriceGrafico()[50][1].toDouble(), 10);

    // Arrows keep the period's length and search nothing.
    w.MaskDal->setDate(QDate(2024, 3, 10));
    w.MaskAl->setDate(QDate(2024, 3, 12));
    const int searches = w.searches();
    w.ImgDataIndietro_Click();
    EXPECT_EQ(w.MaskDal->date(), QDate(2024, 3, 9));
    EXPECT_EQ(w.MaskAl->date(), QDate(2024, 3, 11));
    EXPECT_EQ(w.searches(), searches);

    // The payment forms keep their widths apart from the operators.
    w.ListaformePagamento->model().column(1).Width = 2222;
    w.ListaTurni->model().column(1).Width = 333;
    w.Uscita_Click();
    const QByteArray ini = site.readFile("Liste.ini");
    EXPECT_TRUE(ini.contains("[ListaformePagamento]\r\nCampo1=2222"));
    EXPECT_TRUE(ini.contains("[IncassoTurni]\r\nCampo1=333"));
    EXPECT_FALSE(isFormLoaded("RiepilogoIncassi"));
}

// A touch on any of a key's three skin elements plays the press effect and runs that key's
// command: element 0 "Classifica", element 7 "Cerca", element 9 "Esci"; element 1 has no command.
TEST(TakingsSummary, SkinElementsPressAndRunTheirKeys) {
    TakingsSite site;
    RiepilogoIncassi& w = TakingsSite::open();
    w.ListaClassifica.add("left over");
    qint64 waited = site.clock().waitedMs();
    const int searches = w.searches();
    w.LblPulsante_Click(1);
    EXPECT_GT(site.clock().waitedMs(), waited);  // the press effect
    EXPECT_EQ(w.searches(), searches);
    EXPECT_EQ(w.ListaClassifica.count(), 1);
    w.ImgSfondo_Click(0);
    EXPECT_EQ(w.ListaClassifica.count(), 0);  // "Classifica" ran
    waited = site.clock().waitedMs();
    w.ImgPulsante_Click(7);
    EXPECT_GT(site.clock().waitedMs(), waited);
    EXPECT_EQ(w.searches(), searches + 1);
    w.LblPulsante_Click(9);
    EXPECT_FALSE(isFormLoaded("RiepilogoIncassi"));
}

// "Classifica" works under the hourglass, and gives the normal pointer back when it is done; it
// empties the second ranking, which keeps its columns.
TEST(TakingsSummary, ClassificaShowsTheHourglassWhileItWorks) {
    TakingsSite site;
    RiepilogoIncassi& w = TakingsSite::open();
    QStringList columns;
    for (int c = 1; c <= w.ListaClassifica.columnCount(); ++c)
        columns << QString("%1 %2 %3").arg(w.ListaClassifica.column(c).Text).arg(w.ListaClassifica.column(c).Width).arg(w.ListaClassifica.column(c).Alignment);
    EXPECT_EQ(columns, QStringList({"Data 1440 0", "Ora 2500 0", "Articolo 1440 0", QString::fromUtf8("Quantità 1440 1"), "Prezzo finale 1440 0"}));
    w.ListaClassifica.add("left over");
    ListModel& rows = w.ListaScarico->model();
    for (const char* amount : {"abc", "2,00", ""}) rows.add("1").setSubItems(12, amount);
    QList<int> pointers;
    const int id = rows.subscribe([&] { pointers << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1); });
    w.ProdottiVenduti->click();
    rows.unsubscribe(id);
    EXPECT_EQ(pointers, QList<int>({int(Qt::WaitCursor)}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(rows.item(1).SubItems(12), "0");
    EXPECT_EQ(rows.item(3).SubItems(12), "");  // the last row keeps its empty cell
    EXPECT_EQ(w.ListaClassifica.count(), 0);
    EXPECT_EQ(w.ListaClassifica.columnCount(), 5);
}

// On an English station the chart of every document tab is titled in English, from the demo's list.
TEST(TakingsSummary, ChartOfEachDocumentTabTitledInEnglish) {
    QHash<QString, QString> demo;
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) demo.insert(row.at(0), row.at(1));
    TakingsSite site;
    const char* titles[] = {"Grafico Vendite Fatture", "Grafico Vendite Ricevute", "Grafico DDT da Fatturare", "Grafico Vendite Scontrini"};
    QList<QPair<QString, QString>> rows;
    for (const char* t : titles) rows.append({t, demo.value(t)});
    site.useEnglish(rows);
    RiepilogoIncassi& w = TakingsSite::open();
    QStringList shown;
    for (int tab : {0, 1, 2, 3}) {
        w.SSTab2->setCurrentIndex(tab);
        w.SSTab2_Click();
        shown << w.FrGrafico->title();
    }
    EXPECT_EQ(shown, QStringList({"Invoice Sales Chart", "Restaurant Receipt Sales Chart", "Chart of Delivery Notes to Invoice",
                                  "Receipt Sales Chart"}));
}

// The filter combos as the window loads them, a panel's quick search and its print.
TEST(TakingsSummary, FilterCombosQuickSearchAndPrint) {
    TakingsSite site;
    DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione, eliminato) VALUES (1, 'Vini', 0), (2, ' Bevande', 0), (3, 'Vecchio', 1)");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (1, 'Zeta'), (2, NULL), (3, 'Alfa')");
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Vendita')");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Reparto 1'), (2, 'REPARTO 2'), (3, 'Bar')");
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 3;
    c.Ragione_Sociale = "appunti";
    appendCustomer(c);
    RiepilogoIncassi& w = TakingsSite::open();
    auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(w.Genere), QStringList({" ", " Bevande", "Vini"}));
    EXPECT_EQ(items(w.Fornitore), QStringList({"", "Alfa", "Zeta"}));
    EXPECT_EQ(items(w.CmbCausale), QStringList({" ", "Fattura", "Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT", "Vendita",
                                                "Vendita"}));
    EXPECT_EQ(items(w.CmbReparti), QStringList({" ", "REPARTO 2", "Bar"}));
    EXPECT_EQ(items(w.CmbClienti), QStringList({"", "Appunti"}));
    EXPECT_EQ(items(w.Descrizione), QStringList({" ", "Acqua", "Panino", "Pasta"}));

    ListModel& notes = w.ListaBolle->model();
    notes.add("B7").setSubItems(2, "Rossi");
    notes.add("B8").setSubItems(2, "Bianchi");
    w.CmbCampiRicerca.at(9)->setCurrentIndex(2);
    // A text put in the box with no search under way does not stay; a typed one searches.
    w.TextCerca.at(9)->setText("rossi");
    EXPECT_EQ(w.TextCerca.at(9)->text(), "");
    QTest::keyClicks(w.TextCerca.at(9), "bi");
    EXPECT_EQ(w.TextCerca.at(9)->text(), "bi");
    w.CmdCercaLista_Click(9);
    EXPECT_EQ(TakingsSite::column(notes, 0), QStringList({"B8"}));

    int previews = 0;
    QString title;
    setPreviewPresenter([&](PreviewModel& p) {
        ++previews;
        title = p.TxtTitolo2;
    });
    w.CmdStampaLista_Click(9);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, "Stampa Lista Bolle da Fatturare");
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Lista vuota...
    w.CmdStampaLista_Click(1);
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    setPreviewPresenter(nullptr);
}

// The first opening writes the initial widths of the governed columns only; a stored 0 hides its
// column at the next opening; each quick-search combo offers its governed headers and shows its
// default column.
TEST(TakingsSummary, ListWidthsLiveInListeIniAndThePanelsOfferTheirColumns) {
    TakingsSite site;
    {
        RiepilogoIncassi& w = TakingsSite::open();
        w.Unload();
    }
    QByteArray ini = site.readFile("Liste.ini");
    const int at = ini.indexOf("[IncassiFatture]");
    ASSERT_GE(at, 0);
    const QByteArray section = ini.mid(at, ini.indexOf("\r\n[", at + 1) - at);
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(section.contains("Campo" + QByteArray::number(c) + "=")) << c;
    EXPECT_FALSE(section.contains("Campo11=")) << "the column outside the governed range is not written";
    EXPECT_TRUE(section.contains("Campo3=2200"));
    ini.replace("[IncassiScontrini]\r\nCampo1=1440", "[IncassiScontrini]\r\nCampo1=0");
    site.writeFile("Liste.ini", ini);

    RiepilogoIncassi& w = TakingsSite::open();
    EXPECT_EQ(w.LstScontrini->model().column(1).Width, 0);
    EXPECT_EQ(w.ListaFatture->model().column(11).Width, 1400);
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(w.CmbCampiRicerca.at(1)), QStringList({"Num.Fatt.", "Data", "Ragione Sociale", "Mod.Pagamento", "Totale", "Note",
                                                           "N.Bolla", "Imponibile", "Tot. Iva", "Ora"}));
    EXPECT_EQ(w.CmbCampiRicerca.at(1)->currentText(), "Ragione Sociale");
    EXPECT_EQ(w.CmbCampiRicerca.at(2)->currentText(), "cliente");
    EXPECT_FALSE(items(w.CmbCampiRicerca.at(2)).contains("IdRicevuta"));
    EXPECT_EQ(w.CmbCampiRicerca.at(0)->count(), 29);
    EXPECT_EQ(w.CmbCampiRicerca.at(0)->currentText(), "Prodotto");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(w.LstVendutoOp->model().column(c).Width, (std::array{6000, 1500, 2000})[size_t(c - 1)]);
    w.Unload();
}
