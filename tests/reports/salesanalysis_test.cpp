#include "reports/salesanalysis/salesanalysis.h"

#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "demostation.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/rowentry.h"
#include "invoiceparty.h"
#include "helpkeys.h"
#include "modalscript.h"
#include "reports/salesanalysis/analisivendite.h"
#include "reports/salesanalysis/saleschart.h"
#include "printing/bandedreport.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "restaurantdocument.h"
#include "restaurantsite.h"
#include "typeddocumentrow.h"
#include "uifixture.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// An older site's row, typed: the fiscal station's receipts, a total stored as text.
void document(const QString& table, const QString& code, const QString& day, const QString& time, const QVariant& total,
              const QString& waiter, const QString& room = "Sala 1", const QVariant& discount = 0.0, int covers = 2) {
    const bool invoice = table == "Fatture";
    dbContabilita.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, Totale, Cameriere, Sala, TotaleR, Coperti, Tavolo, Comanda, Saldata) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '4', '12', -1)")
                           .arg(table, invoice ? "NumFattura" : "CodRicevuta", invoice ? "DataFattura" : "Data",
                                invoice ? "OrarioEmissione" : "OraEmissione"),
                       {code, day + " 00:00:00", time, total, waiter, room, discount, covers});
}

// A receipt or invoice of a table's bill stored by the bill's writer under the counter given.
QString written(DocumentKind kind, qint64 counter, const char* day, const char* time, const char* total, const QString& waiter,
                const QString& room = "Sala 1", const QString& discount = {}, int covers = 2) {
    RestaurantDocument d = restaurantDocument(kind, day, time, total, counter);
    d.waiter = waiter;
    d.room = room;
    d.discount = discount;
    d.covers = covers;
    d.table = "4";
    d.order = "12";
    return writeRestaurantDocument(d);
}
constexpr DocumentKind kReceipt = DocumentKind::Receipt, kInvoice = DocumentKind::Invoice;

using platform::Currency;

}  // namespace

// Waiter names for the combo (administrator and staff without surname left out) and the staff
// look-up both ways.
TEST(SalesAnalysis, WaitersOfTheStaffTable) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('3', 'Rossi', 'Mario'), ('1', 'ADMIN', 'Capo'), "
                 "('2', NULL, 'Senza'), ('4', 'Bianchi', NULL), ('5', '', 'Vuoto'), ('6', 'Rossi', 'Marco')");
    EXPECT_EQ(CaricaCamerieri(), QStringList({"Vuoto .", " B.", "Mario R.", "Marco R."}));
    QString code = "3";
    EXPECT_EQ(ConvertiCameriere(code, true), "Rossi Mario");
    code = "99";
    EXPECT_EQ(ConvertiCameriere(code, true), "99");
    code = "4";  // no first name (Null): no name
    EXPECT_EQ(ConvertiCameriere(code, true), "");
    code = "5";  // an empty surname is a name still
    EXPECT_EQ(ConvertiCameriere(code, true), " Vuoto");
    QString name = " Rossi Ma. ";
    EXPECT_EQ(ConvertiCameriere(name, false), "3");
    EXPECT_EQ(name, "Rossi Ma");
    name = "Verdi.";
    EXPECT_EQ(ConvertiCameriere(name, false), "Verdi");

    // A staff table that cannot be read: logged, an empty result, nothing passed on.
    dbZorid.exec("DROP TABLE Collaboratori");
    for (const bool byCode : {true, false}) {
        QString text = byCode ? "3" : "Rossi";
        QString result = "unset";
        EXPECT_NO_THROW(result = ConvertiCameriere(text, byCode));
        EXPECT_EQ(result, "") << byCode;
    }
    EXPECT_EQ(site.errorLog().count("converti cameriere"), 2);
}

// Both days of the period are listed in date and time order; take-away rows and other waiters are
// left out on request; a missing discount counts 0; an invoice without a number amount is listed
// and not summed; codes compare as text.
TEST(SalesAnalysis, ReceiptAndInvoiceLists) {
    RestaurantSite site;
    EXPECT_EQ(written(kReceipt, 9, "2024-05-10", "20:00", "30", "Mario R."), "9/24");
    EXPECT_EQ(written(kReceipt, 10, "2024-05-11", "13:00", "12.5", "Luca B.", "Asporto"), "10/24");
    EXPECT_EQ(written(kReceipt, 11, "2024-05-12", "13:00", "99", "Mario R."), "11/24");
    document("RicevuteStFiscale", "1/24", "2024-05-10", "13:00", 7.0, "Mario R.");
    EXPECT_EQ(written(kInvoice, 3, "2024-05-10", "12:00", "100", "Mario R.", "Sala 1", "10"), "00003/24");
    document("Fatture", "4/24", "2024-05-11", "12:00", "abc", "Mario R.");
    const DayRange days{QDate(2024, 5, 10), QDate(2024, 5, 11)};

    AnalysisList r = analysisList(false, days, false, "  ");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.table, "Ricevute");
    EXPECT_EQ(r.rows[0].code, "9/24");
    EXPECT_EQ(r.amount, Currency::fromText("42.5"));
    EXPECT_EQ(r.covers, 4);
    EXPECT_EQ(r.lowest, "10/24");
    EXPECT_EQ(r.highest, "9/24");
    EXPECT_EQ(analysisList(false, days, true, QString()).rows.size(), 1u);
    EXPECT_EQ(analysisList(false, days, false, "Mario R.").rows.size(), 1u);
    EXPECT_TRUE(analysisList(false, days, false, "mario r.").rows.empty());

    AnalysisList f = analysisList(true, days, false, QString());
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_FALSE(f.rows[1].amountIsNumber);
    EXPECT_EQ(f.amount, Currency(100));
    EXPECT_EQ(f.discount, Currency(10));

    fiscalDevice().NameHD = "Fiscale";
    r = analysisList(false, days, false, QString());
    EXPECT_EQ(r.table, "RicevuteStFiscale");
    EXPECT_EQ(r.amount, Currency(7));
    fiscalDevice().NameHD = "SLIP";

    const AnalysisList none = analysisList(false, DayRange{QDate(2020, 1, 1), QDate(2020, 1, 1)}, false, QString());
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.lowest, "");
    EXPECT_EQ(none.highest, "0");
}

// The invoice of a receipt's sale (issued later from the receipt) is listed with its number, but
// its total, covers and discount stay the receipt's: the period's takings count the sale once.
TEST(SalesAnalysis, InvoiceOfAReceiptCountsOnce) {
    RestaurantSite site;
    written(kReceipt, 5, "2024-05-10", "20:00", "30", "Mario R.", "Sala 1", "2,00", 3);
    RestaurantDocument ofReceipt = restaurantDocument(kInvoice, "2024-05-10", "21:00", "30", 7);
    ofReceipt.covers = 3;
    ofReceipt.discount = "2,00";
    ofReceipt.ofReceipt = true;
    ASSERT_EQ(writeRestaurantDocument(ofReceipt), "00007/24");
    written(kInvoice, 8, "2024-05-10", "22:00", "50", "Mario R.", "Sala 1", "5", 2);
    const DayRange day{QDate(2024, 5, 10), QDate(2024, 5, 10)};

    const AnalysisList r = analysisList(false, day, false, QString());
    const AnalysisList f = analysisList(true, day, false, QString());
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_TRUE(f.rows[0].ofReceipt);
    EXPECT_EQ(f.rows[0].amount, Currency(30));  // the row still shows its total
    EXPECT_EQ(f.amount, Currency(50));
    EXPECT_EQ(f.covers, 2);
    EXPECT_EQ(f.discount, Currency(5));
    EXPECT_EQ(f.lowest, "00007/24");
    EXPECT_EQ(f.highest, "00008/24");
    EXPECT_EQ(r.amount + f.amount, Currency(80));
    EXPECT_EQ(r.covers + f.covers, 5);
}

// Opening days count both ends of the period; "?" or no day number closes no day.
TEST(SalesAnalysis, OpeningDaysAndPeriodTotals) {
    RestaurantSite site;
    const QDate monday(2024, 5, 6);
    struct Case {
        const char* closing;
        QDate first, last;
        int open;
    } cases[] = {
        {nullptr, monday, monday.addDays(7), 6}, {"1", monday, monday, 1},    {"3", monday, monday.addDays(6), 6},
        {"?", monday, monday.addDays(7), 8},     {"8", monday, monday.addDays(1), 2}, {"x", monday, monday.addDays(1), 2},
    };
    for (const Case& c : cases) {
        if (c.closing) site.setIni("Config.ini", "AperturaEsercizio", "GiornoChiusura", c.closing);
        EXPECT_EQ(CalcolaGiorniDiApertura(c.first, c.last), c.open) << (c.closing ? c.closing : "default");
    }
    EXPECT_EQ(periodDays(monday, monday), 1);
    EXPECT_EQ(periodDays(monday, monday.addDays(30)), 31);
    PeriodTotals t{Currency(100), 0, 3};
    EXPECT_EQ(t.perCover(), Currency());
    EXPECT_EQ(t.perDay(), Currency::fromText("33.3333"));
}

// The five years by month: column y counts back from the current year; the restaurant reads the
// station's receipt table; a row without a date is left out and logged.
TEST(SalesAnalysis, SalesHistoryByYearAndMonth) {
    RestaurantSite site;
    SalesMatrix m{};
    Calcolamatgrafico(m, 2026, QDate(2025, 12, 31), Currency(5));
    Calcolamatgrafico(m, 2026, QDate(2022, 1, 1), Currency(7));
    Calcolamatgrafico(m, 2026, QDate(2021, 12, 31), Currency(9));
    Calcolamatgrafico(m, 2026, QDate(2027, 1, 1), Currency(9));
    EXPECT_EQ(m[2][12], Currency(5));
    EXPECT_EQ(m[5][1], Currency(7));
    Currency all;
    for (const auto& row : m)
        for (Currency c : row) all += c;
    EXPECT_EQ(all, Currency(12));

    written(kReceipt, 1, "2024-03-10", "12:00", "10", "");
    written(kReceipt, 2, "2019-03-10", "12:00", "10", "");
    document("RicevuteStFiscale", "3/24", "2024-03-11", "12:00", 4.0, "");
    written(kInvoice, 1, "2024-03-12", "12:00", "20", "");
    RestaurantDocument ofReceipt = restaurantDocument(kInvoice, "2024-03-10", "13:00", "10", 3);
    ofReceipt.ofReceipt = true;  // the invoice of the first receipt: its sale counts once
    writeRestaurantDocument(ofReceipt);
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, Totale) VALUES ('2/24', 5)");
    // Till receipts as the till books them, one of them older than the five years.
    if (DbPuntoCassa.scalar("SELECT COUNT(*) FROM DatiProgramma").toInt() == 0) DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    for (const auto& [number, day] : {std::pair{1, QDate(2023, 2, 5)}, std::pair{3, QDate(2018, 2, 5)}}) {
        SaleRecord sale;
        sale.number = number;
        sale.date = day;
        sale.time = QTime(10, 0);
        sale.total = Currency(3);
        sale.parts = {true, false, false, false, false};
        bookSale(sale);
    }
    SalesMatrix r = salesHistory("Ristorante", 2024, "frmGraficoVendite");
    EXPECT_EQ(r[1][3], Currency(30));
    fiscalDevice().NameHD = "FISCALE";
    r = salesHistory("Ristorante", 2024, "frmGraficoVendite");
    EXPECT_EQ(r[1][3], Currency(24));
    fiscalDevice().NameHD = "SLIP";
    SalesMatrix cash = salesHistory("", 2024, "frmGraficoVendite");
    EXPECT_EQ(cash[2][2], Currency(3));
    SalesMatrix other = salesHistory("Altro", 2024, "frmGraficoVendite");
    EXPECT_EQ(other[1][3], Currency());
}

// The chart window: the caller's name chooses the data; "Cambia" cycles 1..8; a drawing sets the
// bars back without touching the counter.
TEST(SalesAnalysis, ChartWindowTypesCycle) {
    UiFixture site(RestaurantSite::options());
    auto& w = form<frmGraficoVendite>();
    w.Load();
    EXPECT_EQ(w.TxtNomeModuloChiamante->text(), "");
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        w.CmdTypeChar_Click();
        seen.push_back(w.chartType);
    }
    EXPECT_EQ(seen, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 1}));
    w.CmdStorico_Click();
    EXPECT_EQ(w.chartType, 0);
    w.CmdTypeChar_Click();
    EXPECT_EQ(w.chartType, 2);
    // The amounts' axis writes its numbers in the station's form.
    ASSERT_NE(w.MSChart1->chart(), nullptr);
    EXPECT_TRUE(w.MSChart1->chart()->localizeNumbers());
    EXPECT_EQ(w.MSChart1->chart()->locale().toString(0.78, 'f', 2).toStdString(), "0,78");
    w.Unload();
}

// The window's stock print opens the restaurant warehouse's stock list, its footer valuing the stock
// listed (quantity times cost); a list that cannot be read is logged under the command.
TEST(SalesAnalysis, StockPrintShowsTheWarehouseStockList) {
    UiFixture site(RestaurantSite::options());
    dbZorid.exec(QString::fromUtf8("INSERT INTO Magazzino (CodProdotto, Descrizione, Costo, Quantità, UnitaMisura) VALUES "
                                   "('F1', 'Farina', 1.25, 4, 'kg'), ('S1', 'Sale', 0.333, 3, 'kg')"));
    site.setIni("StFisc.ini", "Magazzino", "Nome", "cucina");
    auto& w = form<AnalisiVendite>();
    w.Load();
    QStringList shown, value;
    setReportPreview([&](const ReportDefinition& r, const QString&) {
        shown << r.name + " " + r.caption;
        for (const ReportControl& c : r.reportFooter.controls) value << c.text;
    });
    w.CmdStampaMagazzino->click();
    EXPECT_EQ(shown, QStringList{"ReportMagazzino Report Magazzino"});
    EXPECT_TRUE(value.contains("5,99")) << value.join('|').toStdString();  // 5 + 0.999, to the cent
    dbZorid.exec("DROP VIEW rptMagazzino");
    w.CmdStampaMagazzino->click();
    setReportPreview({});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(site.errorLog().contains("CmdStampaMagazzino_Click")) << site.errorLog().toStdString();
}

// The window's search fills both lists and the totals; a first day after the last is refused.
TEST(SalesAnalysis, WindowSearchAndTotals) {
    UiFixture site(RestaurantSite::options());
    written(kReceipt, 1, "2024-05-10", "20:00", "30", "Mario R.", "Sala 1", {}, 3);
    written(kInvoice, 2, "2024-05-11", "12:00", "70", "Mario R.", "Sala 1", "5", 2);
    EXPECT_EQ(written(kReceipt, 5, "2024-05-10", "21:00", "0", "Luca B.", "Sala 1", {}, 0), "5/24");
    document("Fatture", "9/24", "2024-05-11", "13:00", "n.d.", "Mario R.", "Sala 1", 0.0, 0);  // listed as it reads, not summed
    auto& w = form<AnalisiVendite>();
    w.Load();
    // Each list's quick search stands in its frame, captioned by the load; nothing is logged.
    const QList<QGroupBox*> frames = w.findChildren<QGroupBox*>("FrRicercaVeloce");
    ASSERT_EQ(frames.size(), 2);
    for (QGroupBox* f : frames) {
        EXPECT_EQ(f->title(), quickSearchCaption());
        EXPECT_EQ(f->findChildren<QLineEdit*>("TextCerca").size(), 1);
    }
    EXPECT_FALSE(site.errorLog().contains("CaricaComboListe")) << site.errorLog().toStdString();
    w.MaskDalRicerca->setDate(QDate(2024, 5, 10));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 11));
    w.cmdTrova_Click();
    EXPECT_EQ(w.MaskDal->text(), "10/05/2024");
    EXPECT_EQ(w.LstRicevute->model().count(), 2);
    ASSERT_EQ(w.LstFatture->model().count(), 2);
    EXPECT_EQ(w.LstFatture->model().item(2).SubItems(5), "n.d.");
    EXPECT_EQ(w.lblTotIRicevute->text(), "30,00");
    EXPECT_EQ(w.LblScontoFatture->text(), "5,00");
    EXPECT_EQ(w.lblTotGIncasso->text(), "100,00");
    EXPECT_EQ(w.lblTotGCoperti->text(), "5");
    EXPECT_EQ(w.lblIncassoMedioGiorno->text(), "50,00");
    EXPECT_EQ(w.lblIncassoMedioPersona->text(), "20,00");
    EXPECT_EQ(w.lblGiorni->text(), "2");
    // The quick search narrows the receipts to the rows whose waiter holds the text.
    w.CmbCampiRicerca[0]->setCurrentIndex(6);
    w.TextCerca[0]->setText("luca");
    w.CmdCercaLista[0]->click();
    ASSERT_EQ(w.LstRicevute->model().count(), 1);
    EXPECT_EQ(w.LstRicevute->model().item(1).Text, "5/24");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.MaskDalRicerca->setDate(QDate(2024, 5, 12));
    w.cmdTrova_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.LstRicevute->model().count(), 1);  // the refused period changed nothing
    // The day counts of the refused period stay: a negative span, and at least one opening day.
    EXPECT_EQ(w.lblGiorni->text(), "-1");
    EXPECT_EQ(w.lblGiorniApertura->text(), "1");
    // Tuesday to Tuesday, Mondays closed: eight days, seven of them open (the last day is one of
    // them); the search's totals leave the opening days in their label.
    w.MaskDalRicerca->setDate(QDate(2024, 5, 7));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 14));
    w.cmdTrova_Click();
    EXPECT_EQ(w.lblGiorni->text(), "8");
    EXPECT_EQ(w.lblGiorniApertura->text(), "7");
    w.Unload();
}

// A period without documents: both lists empty, the sums "0", no lowest number and "0" as the
// highest.
TEST(SalesAnalysis, AnEmptyPeriodShowsZerosAndNoLowestNumber) {
    UiFixture site(RestaurantSite::options());
    auto& w = form<AnalisiVendite>();
    w.Load();
    EXPECT_EQ(w.LstRicevute->model().count(), 0);
    EXPECT_EQ(w.LstFatture->model().count(), 0);
    for (QLabel* l : {w.lblTotCRicevute, w.lblTotIRicevute, w.LblScontoRicevute, w.lblRicevuteAlla, w.lblTotCFatture, w.lblTotIFatture,
                      w.LblScontoFatture, w.lblFattureAlla})
        EXPECT_EQ(l->text(), "0") << l->objectName().toStdString();
    EXPECT_EQ(w.lblRicevuteDalla->text(), "");
    EXPECT_EQ(w.lblFattureDalla->text(), "");
    w.Unload();
}

// A list whose table cannot be read is logged under its own procedure and keeps its figures;
// the other list is still filled.
TEST(SalesAnalysis, AnUnreadableListIsLoggedUnderItsOwnName) {
    UiFixture site(RestaurantSite::options());
    written(kInvoice, 2, "2024-05-11", "12:00", "70", "Mario R.");
    auto& w = form<AnalisiVendite>();
    w.Load();
    w.lblTotIRicevute->setText("kept");
    dbContabilita.exec("DROP TABLE Ricevute");
    dbContabilita.exec("DROP TABLE RicevuteStFiscale");
    w.MaskDalRicerca->setDate(QDate(2024, 5, 10));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 11));
    w.cmdTrova_Click();
    EXPECT_TRUE(site.errorLog().contains("AnalisiVendite-VisualizzaRicevute")) << site.errorLog().toStdString();
    EXPECT_FALSE(site.errorLog().contains("cmd_trova")) << site.errorLog().toStdString();
    EXPECT_EQ(w.lblTotIRicevute->text(), "kept");
    EXPECT_EQ(w.LstFatture->model().count(), 1);
    w.Unload();
}

// A click on a row opens the receipt history on that document's kind, number and day; with no
// row chosen it still opens, without a number.
TEST(SalesAnalysis, ARowClickOpensItsDocumentInTheHistory) {
    UiFixture site(RestaurantSite::options());
    written(kReceipt, 1, "2024-05-10", "20:00", "30", "Mario R.");
    written(kInvoice, 2, "2024-05-11", "12:00", "70", "Mario R.");
    auto& w = form<AnalisiVendite>();
    w.Load();
    w.MaskDalRicerca->setDate(QDate(2024, 5, 9));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 11));
    w.cmdTrova_Click();
    struct Case {
        const char* name;
        bool invoices;
        bool fiscal;
        bool chosen;
        const char* kind;
        const char* number;
        const char* day;
    } cases[] = {
        {"receipt", false, false, true, "RicevutaRistorante", "1/24", "10/05/2024"},
        {"invoice", true, false, true, "FatturaRistorante", "00002/24", "11/05/2024"},
        {"fiscal receipt", false, true, true, "RicevutaRistoranteStFiscale", "1/24", "10/05/2024"},
        {"none chosen", false, false, false, "RicevutaRistorante", "", nullptr},
    };
    for (const Case& c : cases) {
        ListView* list = c.invoices ? w.LstFatture : w.LstRicevute;
        ASSERT_EQ(list->model().count(), 1) << c.name;
        if (c.chosen) list->model().select(1);
        else list->model().select(0);
        fiscalDevice().NameHD = c.fiscal ? "Fiscale" : "SLIP";
        StoricoScontrino* seen = nullptr;
        QString kind, number;
        QDate day;
        ModalScript script;
        script.expect("StoricoScontrino").then([&](Form& f) {
            seen = static_cast<StoricoScontrino*>(&f);
            kind = seen->txtProgramma->text();
            number = seen->TxtNumDoc->text();
            day = seen->day();
            f.Hide();
        });
        if (c.invoices) w.LstFatture_Click();
        else w.LstRicevute_Click();
        ASSERT_NE(seen, nullptr) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        if (c.day) EXPECT_EQ(day, QDate::fromString(c.day, "dd/MM/yyyy")) << c.name;
        seen->Unload();
    }
    fiscalDevice().NameHD = "SLIP";
    w.Unload();
}

// "Stampa Ricevute" and "Stampa Fatture" hand their list to the preview with its first eight
// columns, under the print settings of their own names (not the lists' column-width sections).
TEST(SalesAnalysis, ListPrintsKeepTheirOwnSettings) {
    UiFixture site(RestaurantSite::options());
    written(kReceipt, 1, "2024-05-10", "20:00", "30", "Mario R.");
    written(kInvoice, 2, "2024-05-10", "21:00", "70", "Mario R.");
    auto& w = form<AnalisiVendite>();
    w.Load();
    w.MaskDalRicerca->setDate(QDate(2024, 5, 10));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 10));
    w.cmdTrova_Click();
    QStringList shown;
    setPreviewPresenter([&](PreviewModel& p) {
        int printed = 0;
        for (const PreviewColumn& c : p.campi) printed += c.visible;
        shown << p.TxtNomePerSalvataggio + " " + p.TxtNumeroCampi + " " + QString::number(printed) + " " +
                     QString::number(p.ListaAnteprimaStampa.count());
    });
    w.CmdStampaRicevute->click();
    w.CmdStampaFatture->click();
    setPreviewPresenter(nullptr);
    w.Unload();
    EXPECT_EQ(shown, QStringList({"File_ListaRicevuteZorid 8 8 1", "File_ListaFattureZorid 8 8 1"}));
}

// A closing day that is no number closes no day, and each day the count looks at is logged as a
// failure under the window; "?" is no failure.
TEST(SalesAnalysis, WindowLogsEachDayOfAClosingDayThatIsNoNumber) {
    UiFixture site(RestaurantSite::options());
    auto& w = form<AnalisiVendite>();
    w.Load();
    w.MaskDalRicerca->setDate(QDate(2024, 5, 6));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 8));
    const auto logged = [&] { return site.errorLog().count("AnalisiVendite-Calcola giorni di apertura"); };
    for (const auto& [closing, failures] : {std::pair{"x", 3}, std::pair{"", 3}, std::pair{"?", 0}}) {
        site.setIni("Config.ini", "AperturaEsercizio", "GiornoChiusura", closing);
        const int before = logged();
        w.cmdTrova_Click();
        EXPECT_EQ(w.lblGiorniApertura->text(), "3") << closing;
        EXPECT_EQ(logged() - before, failures) << closing << site.errorLog().toStdString();
    }
    w.Unload();
}

// The readers of the shop's invoice list count the invoices as the documents window saved them: a
// credit note takes its total off the till's chart month and the history's day instead of adding.
TEST(SalesAnalysis, InvoiceListReadersTakeCreditNotesOff) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day(2026, 3, 10);
    site.clock.set(QDateTime(day, QTime(9, 30)));
    const SalesMatrix before = salesHistory("", 2026, "frmGraficoVendite");
    FrmBollaMag& docs = form<FrmBollaMag>();
    docs.Load();
    const auto save = [&](commercial::DocumentKind kind, const std::vector<commercial::DocumentRow>& rows) {
        docs.newDocument(kind);
        enterInvoiceParty(docs);
        docs.loadRows(rows);
        answeringBoxes([&] { docs.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    };
    save(commercial::DocumentKind::Invoice, {typedDocumentRow("8002345000037", "2", "8,90"), typedDocumentRow("8001234000035", "3", "4,00")});
    save(commercial::DocumentKind::CreditNote, {typedDocumentRow("8002345000037", "1", "8,90")});
    docs.Unload();
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture WHERE Data_Reg >= '2026-03-10'").toInt(), 2);
    const SalesMatrix after = salesHistory("", 2026, "frmGraficoVendite");
    EXPECT_EQ(after[1][3] - before[1][3], Currency::fromText("20.90")) << "29,80 invoiced less the credit note's 8,90";
    StoricoScontrino& history = form<StoricoScontrino>();
    history.Load();
    history.txtProgramma->setText("FattureQuorvin");
    history.setDay(day);
    history.CmdCerca_Click();
    EXPECT_EQ(history.Labeltot->text(), "Totale Fatture: 20,90");
    QStringList totals;
    for (const ListItem& it : history.LstScontrini->model().items()) totals << it.cell(4);
    EXPECT_EQ(totals, QStringList({"29,80", "-8,90"}));
    history.Unload();
}

// The help pictures of the analysis and of its chart open each window's manual.
TEST(SalesAnalysis, TheHelpPicturesOpenTheWindowsManuals) {
    UiFixture site(RestaurantSite::options());
    EXPECT_EQ(manualsOpenedByHelpPictures(
                  site, {{&form<AnalisiVendite>(), "STORICO_RICEVUTE_FATTURE.pdf"}, {&form<frmGraficoVendite>(), "ANALISI_GRAFICA.pdf"}}),
              QStringList({"STORICO_RICEVUTE_FATTURE.pdf", "ANALISI_GRAFICA.pdf"}));
}

// The analysis window's load gives its lists the station's list colours and font and draws its
// skinned keys, the chart window its colours; a touch on a skin element runs the key drawn there.
TEST(SalesAnalysis, TheStationsLookAndTheSkinElementsRunTheirKeys) {
    UiFixture site(RestaurantSite::options());
    InterfaceSettings& ui = interfaceSettings();
    ui.ListBackColor1 = 0x445566;
    ui.ListForeColor1 = 0x112233;
    written(kReceipt, 1, "2024-05-10", "20:00", "30", "Mario R.", "Sala 1", {}, 3);
    auto& w = form<AnalisiVendite>();
    w.Load();
    for (ListView* v : {w.LstRicevute, w.LstFatture}) {
        EXPECT_EQ(backColor(v), WinColor(0x445566)) << v->objectName().toStdString();
        EXPECT_EQ(foreColor(v), WinColor(0x112233)) << v->objectName().toStdString();
    }
    w.MaskDalRicerca->setDate(QDate(2024, 5, 10));
    w.MaskAlRicerca->setDate(QDate(2024, 5, 10));
    w.ImgSfondo_Click(2);  // "Cerca"
    EXPECT_EQ(w.LstRicevute->model().count(), 1);
    w.LblPulsante_Click(1);  // "Esci"
    EXPECT_FALSE(isFormLoaded("AnalisiVendite"));

    // The sales history chart: the window and its frame on the station's window colour; element
    // 0 changes the type, 2 draws again, 1 closes.
    ui.Sfondo1 = 0x203040;
    auto& chart = form<frmGraficoVendite>();
    chart.Load();
    EXPECT_EQ(backColor(&chart), WinColor(0x203040));
    EXPECT_EQ(backColor(chart.FrGrafico), WinColor(0x203040));
    chart.ImgPulsante_Click(0);
    EXPECT_EQ(chart.chartType, 1);
    chart.ImgSfondo_Click(2);
    EXPECT_EQ(chart.chartType, 0);
    chart.LblPulsante_Click(1);
    EXPECT_FALSE(isFormLoaded("frmGraficoVendite"));
}
