// The receipt history: opened by its callers, the document lists and items of each kind on small
// fixtures, one search at a time, the reprint, the reversal and the return to stock.
#include "cashdesk/history/storicoscontrino.h"
#include "tillfixture.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/archiveclearing.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/receipthistory.h"
#include "core/settings/stationsettings.h"
#include "fiscal/fiscaldriver.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "orderhistorydocument.h"
#include "printing/previewloader.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurantdocument.h"
#include "shopdocument.h"
#include "typeddocumentrow.h"
#include "core/startup/translationfile.h"
#include "uifixture.h"

#include <QChartView>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QSqlQuery>
#include <QPushButton>
#include <QTimer>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include "masterdata/departments.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 3, 12);

struct HistorySite : UiFixture {
    explicit HistorySite(bool withBookings = true) : UiFixture(options(withBookings)) {
        clock().set(QDateTime(kDay, QTime(18, 0)));
        parolechiavetradotte();
        resetProductTables();
    }
    ~HistorySite() {
        setPreviewPresenter(nullptr);
        installFiscalDriver(FiscalFamily::Rch, nullptr);
    }
    static Options options(bool withBookings) {
        Options o;
        o.withDatabases = true;
        o.withBookings = withBookings;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    // A till receipt booked as the till books a sale: one line and stock movement per barcode at
    // 2,50, then the discount row when there is one.
    void tillReceipt(int number, const QDate& d, double total, const QStringList& barcodes = {}, const QString& discount = QString(),
                     const QTime& at = QTime(10, 15)) {
        if (DbPuntoCassa.scalar("SELECT COUNT(*) FROM DatiProgramma").toInt() == 0)
            DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        SaleRecord sale;
        sale.number = number;
        sale.date = d;
        sale.time = at;
        sale.operatorCode = operatorCode;
        sale.docNumber = d.toString("dd/MM/yyyy") + "*" + at.toString("HH:mm:ss") + "*-" + QString::number(number);
        sale.total = platform::Currency::fromDouble(total);
        sale.parolaSconto = "Sconto";
        sale.parts = {true, true, false, false, false};
        for (const QString& b : barcodes) sale.rows.push_back(tillRow("1", b, "2,50", QString::number(codes.value(b)), "2,50", "1", b));
        if (!discount.isEmpty()) {
            sale.rows.push_back(RigaScontrino());
            sale.rows.push_back(tillRow("", "Sconto", "", "0", discount));
        }
        sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
        bookSale(sale);
    }
    void product(const QString& barcode, const QString& description) {
        RecordProdottoRam p;
        p.Cod = qint32(codes.size() + 1);
        p.BarCode = barcode;
        p.Descrizione = description;
        p.NomeReparto = "Bar";
        ProdottiRam().append(p);
        codes.insert(barcode, p.Cod);
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (?, ?, ?, 1)", {p.Cod, barcode, description});
    }
    // A restaurant fiscal receipt of the day at 20:30, as the bill writes it; its number.
    static QString fiscalReceipt(int number, const char* total, const QString& table = QString(), const QString& covers = QString()) {
        RestaurantReceiptRecord fiscal;
        fiscal.when = QDateTime(kDay, QTime(20, 30));
        fiscal.number = number;
        fiscal.totale = platform::Currency::fromText(total);
        fiscal.tavolo = table;
        fiscal.coperti = covers;
        platform::UnitOfWork uow(dbContabilita);
        const QString written = writeReceiptRecord(uow, fiscal);
        uow.commit();
        return written;
    }
    QMap<QString, qint32> codes;
    QString operatorCode = "7";
    StoricoScontrino& open(HistoryKind kind = HistoryKind::CashDesk, const QString& number = QString(),
                           std::optional<QDate> day = kDay) {
        receiptHistory().open({kind, number, day, vbModeless});
        return form<StoricoScontrino>();
    }
    static QStringList texts(const ListModel& l, int column = 0) {
        QStringList out;
        for (const ListItem& it : l.items()) out << it.cell(column);
        return out;
    }
};

}  // namespace

// Opened with no kind: the day's till receipts, the last one selected with its own items only,
// the chart of receipts, the shifts, a totals line of the receipts; a click on receipt 1 lists
// receipt 1's items, never those of 12.
TEST(ReceiptHistory, OpensOnTheDaysTillReceipts) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.product("B12", "Caffè");
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    site.tillReceipt(1, kDay, 2.5, {"B1"});
    site.tillReceipt(12, kDay, 5, {"B12", "B12"});
    site.tillReceipt(3, kDay.addDays(-1), 9, {"B1"});
    StoricoScontrino& w = site.open();
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1", "12"}));
    EXPECT_EQ(w.LstScontrini->model().selectedIndex(), 2);
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 1), QStringList({"Caffè", "Caffè"}));
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Scontrino: 5,00");
    EXPECT_EQ(w.Labeltot->text(), "Totale Scontrini: 7,50");
    EXPECT_EQ(w.Frame1->title(), "Grafico Scontrini");
    EXPECT_EQ(w.LblTot->text(), "Totale del 12/03/2024: 7,50   Sconto: 0");
    EXPECT_EQ(w.ListaTurni->model().count(), 1);
    EXPECT_TRUE(w.MSChart1->isVisible());
    w.LstScontrini->model().select(1);
    w.LstScontrini_Click();
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 1), QStringList({"Acqua"}));
    EXPECT_TRUE(w.LblArticoliScontrino->text().startsWith("Articoli nello scontrino N° 1  - 12/03/2024"));
}

// A receipt with a total discount: its items list the discount taken off, so the items add up to
// the receipt as printed and stored.
TEST(ReceiptHistory, ADiscountIsTakenOffTheItems) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.tillReceipt(5, kDay, 4.5, {"B1", "B1"}, "0,50");
    StoricoScontrino& w = site.open();
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 1), QStringList({"Acqua", "Acqua", "Sconto"}));
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 3), QStringList({"2,50", "2,50", "-0,50"}));
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Scontrino: 4,50");
    EXPECT_EQ(w.Labeltot->text(), "Totale Scontrini: 4,50");
    EXPECT_EQ(w.LblTot->text(), "Totale del 12/03/2024: 4,50   Sconto: 0,50") << "the day's discount beside its line";
}

// The items' total of a receipt always shows its two decimals, a receipt whose discount takes
// off the whole of it included.
TEST(ReceiptHistory, TheItemsTotalShowsTwoDecimals) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.tillReceipt(5, kDay, 0, {"B1", "B1"}, "5,00");
    StoricoScontrino& w = site.open();
    ASSERT_EQ(HistorySite::texts(w.LstArticoli->model(), 3), QStringList({"2,50", "2,50", "-5,00"}));
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Scontrino: 0,00");
}

// An amount typed on the keypad is a sale of no article, not a discount: the day's discount is
// the discount row alone.
TEST(ReceiptHistory, ATypedAmountIsNoDiscount) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.tillReceipt(5, kDay, 4.0, {"B1", "B1"}, "1,00");
    SaleRecord typed;
    typed.number = 6;
    typed.date = kDay;
    typed.time = QTime(10, 20);
    typed.operatorCode = site.operatorCode;
    typed.docNumber = kDay.toString("dd/MM/yyyy") + "*10:20:00*-6";
    typed.total = platform::Currency::fromDouble(20.0);
    typed.parolaSconto = "Sconto";
    typed.parts = {true, true, false, false, false};
    typed.rows.push_back(tillRow("1", "Ristorante", "20,00", "0", "20,00", "1"));
    typed.lines = saleLines(typed.rows, typed.parolaSconto, typed.carriedRows);
    bookSale(typed);
    StoricoScontrino& w = site.open();
    EXPECT_EQ(w.LblTot->text().toStdString(), "Totale del 12/03/2024: 24,00   Sconto: 1,00");
}

// The chart of a day: a sale of 09:15 stands under 09:00, between the labels 00:00 and 12:00 that
// stand at the start and the middle of the day.
TEST(ReceiptHistory, TheChartPutsASaleUnderItsHour) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.tillReceipt(5, kDay, 2.5, {"B1"}, QString(), QTime(9, 15));
    StoricoScontrino& w = site.open();
    QChart* chart = w.MSChart1->chart();
    auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({"00:00", "12:00", "24:00"}));
    EXPECT_EQ(x->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    const double noon = x->endValue("12:00"), midnight = x->endValue("00:00"), end = x->endValue("24:00");
    auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
    ASSERT_NE(bars, nullptr);
    const QBarSet* set = bars->barSets().value(0);
    int sale = -1;
    for (int i = 0; i < set->count(); ++i)
        if (set->at(i) > 0) sale = i;
    const double nine = midnight + (end - midnight) * 9 / 24;
    EXPECT_NEAR(sale, nine, 1) << "00:00 at " << midnight << ", 12:00 at " << noon;
    EXPECT_NEAR(noon, midnight + (end - midnight) / 2, 0.01);
}

// Each caller's kind, number and day; the number loses what stands before its first hyphen at
// every search; the restaurant's takings open the till's receipts without the return key and
// without items.
TEST(ReceiptHistory, CallersHandOverKindNumberAndDay) {
    HistorySite site;
    struct Case {
        HistoryKind kind;
        QString text;
    } kinds[] = {{HistoryKind::CashDesk, ""},
                 {HistoryKind::Restaurant, "Ristorante"},
                 {HistoryKind::RestaurantFiscalReceipts, "RicevutaRistoranteStFiscale"},
                 {HistoryKind::RestaurantInvoices, "FatturaRistorante"},
                 {HistoryKind::RestaurantReceipts, "RicevutaRistorante"},
                 {HistoryKind::ShopInvoices, "FattureQuorvin"},
                 {HistoryKind::ShopReceipts, "RicevuteQuorvin"},
                 {HistoryKind::RestaurantOrders, "OrdiniRistorante"}};
    for (const Case& c : kinds) EXPECT_EQ(historyKindText(c.kind), c.text);
    fiscalDevice().NameHD = "fiscale";
    EXPECT_EQ(restaurantReceiptKind(), HistoryKind::RestaurantFiscalReceipts);
    fiscalDevice().NameHD = "SLIP";
    EXPECT_EQ(restaurantReceiptKind(), HistoryKind::RestaurantReceipts);

    site.tillReceipt(7, kDay.addDays(-2), 4, {"B1"});
    site.tillReceipt(9, kDay.addDays(-2), 4, {"B1"});
    StoricoScontrino& w = site.open(HistoryKind::CashDesk, "A-B-7", kDay.addDays(-2));
    EXPECT_EQ(w.txtProgramma->text(), "");
    EXPECT_EQ(w.day(), kDay.addDays(-2));
    EXPECT_EQ(w.TxtNumDoc->text(), "B-7");  // first search: after the first hyphen
    w.CmdCerca_Click();
    EXPECT_EQ(w.TxtNumDoc->text(), "7");    // the next: after the second
    EXPECT_EQ(w.LstScontrini->model().item(w.LstScontrini->model().selectedIndex()).Text, "7");
    w.Unload();

    StoricoScontrino& r = site.open(HistoryKind::Restaurant, QString(), kDay.addDays(-2));
    EXPECT_EQ(r.txtProgramma->text(), "Ristorante");
    EXPECT_EQ(HistorySite::texts(r.LstScontrini->model()), QStringList({"7", "9"}));
    EXPECT_FALSE(r.ImgSfondo().at(1)->isVisible());  // "Reso"
    EXPECT_TRUE(r.ImgSfondo().at(0)->isVisible());   // "Storno "
    r.LstArticoli->model().clear();
    r.LstScontrini->model().select(1);
    r.LstScontrini_Click();
    EXPECT_EQ(r.LstArticoli->model().count(), 0);
}

// Before a document's items are listed (a day without documents, a kind whose rows load none)
// the item total reads the kind's caption at zero, not a bare "0"; a day left behind takes its
// document's items, total and customer with it, and the chart has its place back.
TEST(ReceiptHistory, ItemTotalBeforeADocumentIsListed) {
    HistorySite site;
    struct Case {
        HistoryKind kind;
        const char* total;
    } cases[] = {{HistoryKind::CashDesk, "Totale Scontrino: 0"},          {HistoryKind::Restaurant, "Totale Scontrino: 0"},
                 {HistoryKind::RestaurantFiscalReceipts, "Totale Ricevuta: 0"}, {HistoryKind::RestaurantInvoices, "Totale Fattura: 0"},
                 {HistoryKind::RestaurantReceipts, "Totale Ricevuta: 0"},  {HistoryKind::ShopInvoices, "Totale Fattura: 0"},
                 {HistoryKind::ShopReceipts, "Totale Ricevuta: 0"},        {HistoryKind::RestaurantOrders, ""}};
    for (const Case& c : cases) {
        StoricoScontrino& w = site.open(c.kind);
        EXPECT_EQ(w.LabelTotArticoli->text(), QString(c.total)) << historyKindText(c.kind).toStdString();
        EXPECT_EQ(w.LblArticoliScontrino->text(), "Articoli venduti nello scontrino");
        w.Unload();
    }

    site.product("B1", "Acqua");
    site.tillReceipt(1, kDay, 5, {"B1", "B1"});
    StoricoScontrino& w = site.open();
    ASSERT_EQ(w.LabelTotArticoli->text(), "Totale Scontrino: 5,00");
    w.ImgDataAvanti_Click();
    EXPECT_EQ(w.LstArticoli->model().count(), 0);
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Scontrino: 0");
    EXPECT_EQ(w.LblArticoliScontrino->text(), "Articoli venduti nello scontrino");
    w.Unload();

    RecordClienteRam c;
    c.Ragione_Sociale = "Osteria Zeta";
    appendCustomer(c);
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, OrarioEmissione, Totale, TotaleR, Nome, Note) "
                       "VALUES ('4', ?, '20:30:00', 20, 0, '', 'osteria zeta')",
                       {kDay});
    writeOrderHistory({2, "4", {{"Tagliata", "1", "20,00", ""}}, "", "", true, "3"});
    StoricoScontrino& inv = site.open(HistoryKind::RestaurantInvoices, "4");
    ASSERT_TRUE(inv.FrCliente->isVisible());
    ASSERT_EQ(inv.LabelTotArticoli->text(), "Totale Fattura: 20,00");
    inv.ImgDataAvanti_Click();
    EXPECT_EQ(inv.LabelTotArticoli->text(), "Totale Fattura: 0");
    EXPECT_FALSE(inv.FrCliente->isVisible());
    EXPECT_TRUE(inv.Frame1->isVisible());
    EXPECT_FALSE(inv.LblImponibile->isVisible());
    EXPECT_FALSE(inv.LblIva->isVisible());
}

// A search asked for while one runs (the next-day arrow touched while the list loads) runs after
// it, not inside it: the list ends on the next day's receipts alone.
TEST(ReceiptHistory, ASecondSearchRunsAfterTheFirst) {
    HistorySite site;
    site.tillReceipt(1, kDay, 2);
    site.tillReceipt(5, kDay.addDays(1), 3);
    StoricoScontrino& w = site.open();
    ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1"}));
    bool nested = false;
    QTimer::singleShot(0, &w, [&] { w.ImgDataAvanti_Click(); nested = true; });
    w.CmdCerca_Click();
    EXPECT_TRUE(nested);
    EXPECT_EQ(w.day(), kDay.addDays(1));
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"5"}));
    EXPECT_EQ(w.LabelLista->text(), "Scontrini del: 13/03/2024");
}

// The day's line and the shifts add up the receipts shown, in both languages: one sold by a shift
// of the list, one by the administrator (no shift of the list) who sells when no one logs in.
TEST(ReceiptHistory, DayAndShiftTotalsAddTheReceiptsShown) {
    QHash<QString, QString> demo;
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) demo.insert(row.at(0), row.at(1));
    for (bool italian : {true, false}) {
        SCOPED_TRACE(italian ? "Italiano" : "English");
        HistorySite site;
        if (!italian) {
            QList<QPair<QString, QString>> rows;
            for (const char* key : {"Totale del", "Sconto", "Amministratore", "Del", "Totale"}) rows.append({key, demo.value(key)});
            site.useEnglish(rows);
        }
        site.product("B1", "Acqua");
        DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
        site.tillReceipt(1, kDay, 2.5, {"B1"});
        site.operatorCode = "999";
        site.tillReceipt(2, kDay, 5, {"B1", "B1"});
        StoricoScontrino& w = site.open();
        EXPECT_EQ(w.LblTot->text(), italian ? "Totale del 12/03/2024: 7,50   Sconto: 0" : "Total of 12/03/2024: 7.50   Discount: 0");
        QStringList shifts;
        for (const ListItem& it : w.ListaTurni->model().items())
            shifts << it.Text + " " + it.SubItems(1) + (italian ? " " + it.SubItems(2) : QString());  // amounts: Italian marks
        EXPECT_EQ(shifts.join(" | ").toStdString(), italian ? "7 Anna 2,5 | 999 Amministratore 5" : "7 Anna | 999 Administrator");
    }
}

// Restaurant orders: one row per order, number 0 never; without the bookings file the shop
// receipts are an empty list with a zero total and a logged failure.
TEST(ReceiptHistory, OrderAndShopReceiptLists) {
    {
        HistorySite site;
        for (auto [order, code] : {std::pair{8, "R2"}, {7, "R1"}, {7, "R1"}, {7, "R1"}, {0, "X"}})
            dbContabilita.exec("INSERT INTO StoricoComande (numordine, cod_fattura_ricevuta, Data) VALUES (?, ?, ?)", {order, code, kDay});
        StoricoScontrino& w = site.open(HistoryKind::RestaurantOrders);
        EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"7", "8"}));
        EXPECT_EQ(HistorySite::texts(w.LstScontrini->model(), 1), QStringList({"R1", "R2"}));
        EXPECT_EQ(w.Frame1->title(), "");
        EXPECT_EQ(w.LblTot->text(), "Totale del 12/03/2024: 0   Sconto: 0");
    }
    HistorySite site(false);
    StoricoScontrino& w = site.open(HistoryKind::ShopReceipts);
    EXPECT_EQ(w.LstScontrini->model().count(), 0);
    EXPECT_EQ(w.Labeltot->text(), "Totale Ricevute: 0");
    EXPECT_TRUE(site.logLines().join("\n").contains("CaricaRicevuteQuorvin"));
}

// The shop receipts' title and list caption put "Ricevute" and "del" together from their own
// translations.
TEST(ReceiptHistory, ShopReceiptsCaptionJoinsItsWords) {
    HistorySite site;
    site.useEnglish({{"Ricevute", "Receipts"}, {"del", "of"}, {"Ricevute del", "Receipts dated"}});
    StoricoScontrino& w = site.open(HistoryKind::ShopReceipts);
    EXPECT_EQ(w.windowTitle(), "Receipts of 12/03/2024");
    EXPECT_EQ(w.LabelLista->text(), "Receipts of: 12/03/2024");
}

// A restaurant invoice of 110: 100 + 10 in Italian, 94,83 + 15,17 in English; its customer shows
// in place of the chart; the day's totals line adds the listed invoices. The rate is the one the
// restaurant's documents charge: its department's (an English station's site whose restaurant
// department is at 10 % reads 10 %), the site's food rate while it has no departments.
TEST(ReceiptHistory, RestaurantInvoiceItemsAndTotals) {
    const struct {
        bool italian;
        int departmentRate;  // 0: no departments
        const char *taxable, *vat;
    } cases[] = {{true, 0, "100,00", "10,00"}, {false, 0, "94.83", "15.17"}, {false, 10, "100.00", "10.00"}};
    for (const auto& k : cases) {
        const bool italian = k.italian;
        HistorySite site;
        if (!italian) site.useEnglish({});
        if (k.departmentRate) {
            DbBar.exec("DELETE FROM Reparti");
            DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (1, 'Ristorante', ?), (2, 'Bar', 22)", {k.departmentRate});
        }
        CaricaRepartRAM();
        RecordClienteRam c;
        c.Ragione_Sociale = "Osteria Zeta";
        c.Citta = "Verona";
        appendCustomer(c);
        dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, OrarioEmissione, Tavolo, Coperti, Totale, TotaleR, Nome, Note) "
                           "VALUES ('00000004', ?, '20:30:00', '5', 2, 110, 0, 'F4.txt', 'osteria zeta')",
                           {kDay});
        writeOrderHistory({2, "4", {{"Tagliata", "1", italian ? "60,00" : "60.00", ""}, {"Tagliata", "1", italian ? "50,00" : "50.00", ""}},
                           "", "", true, "3"});
        StoricoScontrino& w = site.open(HistoryKind::RestaurantInvoices, "00000004");
        ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"00000004"}));
        EXPECT_EQ(w.LstArticoli->model().count(), 2);  // lines stored as "4" found from "00000004"
        EXPECT_EQ(w.LblImponibile->text(), QString("Totale Imponibile: ") + k.taxable);
        EXPECT_EQ(w.LblIva->text(), QString("Totale Iva: ") + k.vat);
        EXPECT_EQ(w.TxtNomeFileFatt->text(), "F4.txt");
        EXPECT_EQ(w.LblCliente3->text(), "Verona");
        EXPECT_TRUE(w.FrCliente->isVisible());
        EXPECT_FALSE(w.Frame1->isVisible());
        EXPECT_TRUE(w.LblTot->text().contains(italian ? "110,00" : "110.00")) << w.LblTot->text().toStdString();
    }
    EXPECT_EQ(restaurantInvoiceSplit(11, 10).taxable, 10);
    EXPECT_EQ(restaurantInvoiceSplit(11, 16).taxable, platform::Currency::fromText("9.48"));
    EXPECT_EQ(restaurantInvoiceSplit(11, 16).vat, platform::Currency::fromText("1.52"));
}

// A shop invoice and a shop receipt as the documents window saves them, opened by their numbers as
// the takings summary hands them over: their items, and the taxable amount, VAT and total the
// document itself holds, on an Italian and an English station. The receipt's number carries its
// own hyphen ("1-24") and is found whole.
TEST(ReceiptHistory, ShopDocumentItemsShowTheSavedDocumentsTotals) {
    for (bool italian : {true, false}) {
        SCOPED_TRACE(italian ? "Italiano" : "English");
        HistorySite site;
        if (!italian) site.useEnglish({});
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        for (const char* barcode : {"B1", "B2"}) {
            site.product(barcode, QString("Articolo ") + barcode);
            DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES (?, 10, 'PZ')", {barcode});
        }
        const QString day = kDay.toString("dd/MM/yyyy");
        commercial::CommercialDocument invoice = shopInvoice("5/24", day, "Rossi");
        invoice.rows = {typedDocumentRow("B1", "3", italian ? "3,33" : "3.33"), typedDocumentRow("B2", "1", italian ? "10,05" : "10.05", "10")};
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, invoice));
        commercial::CommercialDocument receipt = shopReceipt("1-24", day, "09:00", "Rossi");
        receipt.rows = {typedDocumentRow("B2", "2", italian ? "4,50" : "4.50")};
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Receipt, receipt));

        QSqlQuery stored = DbPuntoCassa.query("SELECT TotaleImponibile, TotaleIva, TotaleFattura FROM ListaFatture WHERE Num_Fattura = '5/24'");
        ASSERT_TRUE(stored.next());
        const auto shown = [](const QVariant& v) { return amountDisplay(centsFromStored(v)); };
        StoricoScontrino& w = site.open(HistoryKind::ShopInvoices, "5/24");
        ASSERT_EQ(w.LstArticoli->model().count(), 2);
        EXPECT_EQ(w.LblImponibile->text(), "Totale Imponibile: " + shown(stored.value(0)));
        EXPECT_EQ(w.LblIva->text(), "Totale Iva: " + shown(stored.value(1)));
        EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Fattura: " + shown(stored.value(2)));
        w.Unload();

        const QVariant receiptTotal = dbPrenotazioni.scalar("SELECT TotaleRicevuta FROM ListaRicevute WHERE Num_Ricevuta = '1-24'");
        StoricoScontrino& r = site.open(HistoryKind::ShopReceipts, "1-24");
        ASSERT_EQ(r.LstArticoli->model().count(), 1);
        EXPECT_EQ(r.LstArticoli->model().item(1).SubItems(1), "Articolo B2");
        EXPECT_EQ(r.LabelTotArticoli->text(), "Totale Ricevuta: " + shown(receiptTotal));
        EXPECT_FALSE(r.LblImponibile->isVisible());
        r.Unload();
    }
}

// A restaurant receipt's or invoice's items are captioned with its number, three blanks, " - "
// and the day; a receipt shows the chart and its total alone, an invoice its customer.
TEST(ReceiptHistory, RestaurantDocumentItemsCaption) {
    for (bool invoice : {false, true}) {
        HistorySite site;
        const QString number = writeRestaurantDocument(
            restaurantDocument(invoice ? DocumentKind::Invoice : DocumentKind::Receipt, kDay.toString(Qt::ISODate), "20:30", "20", 7));
        ASSERT_EQ(number, invoice ? "00007/24" : "7/24");
        writeOrderHistory({invoice ? 2 : 1, number, {{"Tagliata", "1", "20,00", ""}}, "", "", true, "3"});
        StoricoScontrino& w = site.open(invoice ? HistoryKind::RestaurantInvoices : HistoryKind::RestaurantReceipts, number);
        ASSERT_EQ(w.LstArticoli->model().count(), 1);
        EXPECT_EQ(w.LblArticoliScontrino->text(), QString::fromUtf8(invoice ? "Articoli nella Fattura N° 00007/24    - 12/03/2024"
                                                                            : "Articoli nella Ricevuta N° 7/24    - 12/03/2024"));
        EXPECT_EQ(w.LabelTotArticoli->text(), invoice ? "Totale Fattura: 20,00" : "Totale Ricevuta: 20,00");
        EXPECT_EQ(w.LblImponibile->isVisible(), invoice);
        EXPECT_EQ(w.FrCliente->isVisible(), invoice);
        EXPECT_EQ(w.Frame1->isVisible(), !invoice);
    }
}

// The reprint: nothing to print says so; a restaurant invoice of 2 x 11 prints its total, taxable
// and rate at the foot in either language; a customer with a blank VAT number prints the tax code.
TEST(ReceiptHistory, ReprintThroughThePreview) {
    for (bool italian : {true, false}) {
        HistorySite site;
        if (!italian) site.useEnglish({});
        std::optional<PrintJob> printed;
        setPreviewPresenter([&](PreviewModel& m) { printed = m.job; });
        RecordClienteRam c;
        c.Ragione_Sociale = "Rossi";
        c.P_IVA = "   ";
        c.Cod_Fisc = "RSSMRA80A01L781X";
        appendCustomer(c);
        dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, OrarioEmissione, Totale, TotaleR, Nome, Note) "
                           "VALUES ('9', ?, '20:00', 22, 0, '', 'Rossi')",
                           {kDay});
        StoricoScontrino& w = site.open(HistoryKind::RestaurantInvoices, "9");
        {
            ModalScript script;
            script.expect("frmInfo");  // "Operazione impossibile"
            w.CmdRiStampaScontrino_Click();
        }
        EXPECT_FALSE(printed);
        writeOrderHistory({2, "9", {{"Menu", "1", "11", ""}, {"Menu", "1", "11", ""}}, "", "", true});
        w.LstScontrini_Click();
        w.CmdRiStampaScontrino_Click();
        ASSERT_TRUE(printed);
        const RigaStampa& foot = printed->array[3];
        EXPECT_EQ(foot.Testo[1], italian ? "22,00" : "22.00");
        EXPECT_EQ(foot.Testo[2], italian ? "20,00" : "18.96");
        EXPECT_EQ(foot.Testo[3], italian ? "10,00" : "16.00");
        EXPECT_EQ(foot.Testo[9], "*");
        EXPECT_EQ(printed->array[0].Testo[4], "RSSMRA80A01L781X");
        EXPECT_EQ(printed->array[0].Testo[1], "Rossi");
        ASSERT_EQ(printed->vatLines.size(), 1u);
        EXPECT_DOUBLE_EQ(printed->vatLines[0].rate, italian ? 10 : 16);
    }
}

// The reprint of a receipt carries its total at the foot: the items less the discount, as booked
// by the till (a restaurant table's receipt is one of the till's).
TEST(ReceiptHistory, ReprintOfAReceiptCarriesItsTotal) {
    HistorySite site;
    std::optional<PrintJob> printed;
    setPreviewPresenter([&](PreviewModel& m) { printed = m.job; });
    site.product("B1", "Acqua");
    site.tillReceipt(5, kDay, 4.5, {"B1", "B1"}, "0,50");
    StoricoScontrino& w = site.open();
    w.CmdRiStampaScontrino_Click();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->array[3].Testo[1], "4,50");
    EXPECT_EQ(printed->array[3].Testo[2], "*");
}

// The fiscal reprint: each line 28 characters of quantity and description, then the amount.
TEST(ReceiptHistory, FiscalReprintLinesOfTwentyEightCharacters) {
    const QString thirty(30, 'D');
    EXPECT_EQ(fiscalReprintLine("2", thirty, "4,00"), "2 " + QString(26, 'D') + "4,00");
    EXPECT_EQ(fiscalReprintLine("10", thirty, "4,00"), "10 " + QString(23, 'D') + "  4,00");
    EXPECT_EQ(fiscalReprintLine("1", "Pane", "1,50"), "1 Pane" + QString(22, ' ') + "1,50");

    HistorySite site;
    struct Device : FiscalDriver {
        QList<FiscalCall> calls;
        FiscalResult perform(const FiscalCall& c) override {
            calls << c;
            return FiscalResult::Ok;
        }
    } device;
    fiscalDevice().Modello = "RCH";
    installFiscalDriver(FiscalFamily::Rch, &device);
    writeOrderHistory({1, "31", {{thirty, "2", "8,00", ""}, {"Acqua", "1", "1,50", ""}}, "", "", true});
    StoricoScontrino& w = site.open(HistoryKind::RestaurantFiscalReceipts);
    w.RistampaRicevutaFiscZorid("31", QDate(2018, 3, 5));
    QStringList lines;
    for (const FiscalCall& c : device.calls)
        if (c.op == FiscalOp::StampaRigaNF) lines << c.arg(0);
    ASSERT_EQ(lines.size(), 5) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], "Ristampa scontrino");
    EXPECT_EQ(lines[1], "N.31  Del 05-03-2018");
    EXPECT_EQ(lines[2], "2 " + QString(26, 'D') + "8,00");
    EXPECT_EQ(lines[3].left(28), "1 Acqua" + QString(21, ' '));
    EXPECT_EQ(lines[4], "Tot. scontrino " + QString(13, ' ') + "9,50");
    EXPECT_EQ(device.calls.front().op, FiscalOp::ApriScontrinoNF);
    EXPECT_EQ(device.calls.back().op, FiscalOp::ChiudiScontrinoNF);
}

// On a station whose receipts the fiscal printer prints, a receipt only recorded ("Chiudi Tavolo")
// stands beside a printed one in that station's receipt list, each once with its own lines and
// totals; printing either again through the preview or the fiscal device books nothing.
TEST(ReceiptHistory, RecordedAndPrintedReceiptsOfAFiscalStationListedOnce) {
    HistorySite site;
    fiscalDevice().NameHD = "FISCALE";
    std::optional<PrintJob> printed;
    setPreviewPresenter([&](PreviewModel& m) { printed = m.job; });
    QString fiscal;
    {
        platform::UnitOfWork uow(dbContabilita);
        const RestaurantReceiptRecord r{QDateTime(kDay, QTime(12, 30)), 3, platform::Currency(10), {}, "900", "Sala 1", "4",
                                        "2", "Mario", "Contante", "-", "", platform::Currency(10)};
        fiscal = writeReceiptRecord(uow, r);
        uow.commit();
    }
    DocumentDraft d = tableReceiptDraft();
    d.soloRegistrazione = true;
    d.totale = platform::Currency::fromText("16.5");  // the table's total, as the window hands it
    const RecordedDocument recorded =
        RegistraDocumento(d, {platform::Currency::fromText("16.5"), platform::Currency::fromText("1.5"), "Contante", false}, QDateTime(kDay, QTime(13, 5)), {});
    ASSERT_TRUE(recorded.saved);
    ASSERT_NE(recorded.number, fiscal);
    writeOrderHistory({1, fiscal, {{"Tagliata", "1", "10,00", ""}}, "", "", false, "900"});
    writeOrderHistory({1, recorded.number, {{"Pizza", "2", "13,00", ""}, {"Acqua", "1", "2,00", ""}, {"SERVIZIO", "1", "1,50", ""}},
                       "", "", false, "31"});

    StoricoScontrino& w = site.open(HistoryKind::RestaurantFiscalReceipts);
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({fiscal, recorded.number}));
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model(), 5), QStringList({"10,00", "16,50"}));
    EXPECT_EQ(w.Labeltot->text(), "Totale Ricevute: 26,50");
    EXPECT_TRUE(w.LblTot->text().contains("26,50")) << w.LblTot->text().toStdString();

    const auto counts = [] {
        QStringList n;
        for (const char* t : {"RicevuteStFiscale", "Ricevute", "Scontrini", "StoricoComande", "VociFatture"})
            n << dbContabilita.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toString();
        n << DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toString()
          << DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toString();
        return n.join(' ');
    };
    const QString before = counts();
    for (int row : {1, 2}) {
        w.LstScontrini->model().select(row);
        w.LstScontrini_Click();
        EXPECT_EQ(w.LstArticoli->model().count(), row == 1 ? 1 : 3);
        EXPECT_EQ(w.LabelTotArticoli->text(), row == 1 ? "Totale Ricevuta: 10,00" : "Totale Ricevuta: 16,50");
        printed.reset();
        w.CmdRiStampaScontrino_Click();
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->array[3].Testo[1], row == 1 ? "10,00" : "16,50");
        EXPECT_TRUE(printed->array[0].Testo[6].contains(row == 1 ? "4 C.2" : "12 C.2")) << printed->array[0].Testo[6].toStdString();
    }
    w.RistampaRicevutaFiscZorid(recorded.number, kDay);
    EXPECT_EQ(counts(), before);
}

// A fiscal receipt's items: its dish lines under "1", the caption with number and day, the last
// line selected, the receipt's total without taxable and VAT; a receipt without lines lists none.
TEST(ReceiptHistory, FiscalReceiptItemsCaptionAndTotal) {
    HistorySite site;
    fiscalDevice().NameHD = "FISCALE";
    QString numbers[2];
    for (int i = 0; i < 2; ++i) {
        platform::UnitOfWork uow(dbContabilita);
        const RestaurantReceiptRecord r{QDateTime(kDay, QTime(12, 30 + i)), 3 + i, platform::Currency(10), {}, "900", "Sala 1", "4",
                                        "2", "Mario", "Contante", "-", "", platform::Currency(10)};
        numbers[i] = writeReceiptRecord(uow, r);
        uow.commit();
    }
    writeOrderHistory({1, numbers[0], {{"Pane", "1", "2,50", ""}, {"Tagliata", "2", "7,50", ""}}, "", "", false, "900"});
    // An invoice counted apart bears the same number: its lines are not the receipt's, on the
    // screen or in the reprint.
    writeOrderHistory({2, numbers[0], {{"Vino", "1", "5,00", ""}}, "", "", true});
    std::optional<PrintJob> printed;
    setPreviewPresenter([&](PreviewModel& m) { printed = m.job; });
    StoricoScontrino& w = site.open(HistoryKind::RestaurantFiscalReceipts);
    ASSERT_EQ(w.LstScontrini->model().count(), 2);
    w.LstScontrini->model().select(1);
    w.LstScontrini_Click();
    const ListModel& items = w.LstArticoli->model();
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(HistorySite::texts(items), QStringList({"1", "1"}));
    EXPECT_EQ(HistorySite::texts(items, 1), QStringList({"Pane", "Tagliata"}));
    EXPECT_EQ(HistorySite::texts(items, 2), QStringList({"1", "2"}));
    EXPECT_EQ(items.selectedIndex(), 2);
    EXPECT_EQ(items.column(2).Width, 6000);
    EXPECT_EQ(items.column(3).Alignment, 2);
    EXPECT_EQ(w.LblArticoliScontrino->text(), QString::fromUtf8("Articoli nella Ricevuta N° ") + numbers[0] + " - 12/03/2024");
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Ricevuta: 10,00");
    EXPECT_FALSE(w.LblImponibile->isVisible());
    EXPECT_FALSE(w.LblIva->isVisible());
    w.CmdRiStampaScontrino_Click();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->array[3].Testo[1], "10,00");
    w.LstScontrini->model().select(2);
    w.LstScontrini_Click();
    EXPECT_EQ(w.LstArticoli->model().count(), 0);
    EXPECT_TRUE(w.LabelTotArticoli->text().startsWith("Totale Ricevuta: ")) << w.LabelTotArticoli->text().toStdString();
    EXPECT_EQ(amountFromText(w.LabelTotArticoli->text().mid(17)), platform::Currency());
}

// The reversal: "no" keeps everything; "yes" deletes the receipt of the day shown with its lines,
// leaves the same number of another day alone and keeps no copy of it anywhere; a failure between
// the two deletes deletes nothing and says so.
TEST(ReceiptHistory, ReversalDeletesOneDaysReceiptWhole) {
    HistorySite site;
    auto lines = [](const QDate& d) {
        return DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti WHERE NroScontrino = 4 AND Data = ?", {d.toString("dd/MM/yyyy")}).toInt();
    };
    for (QDate d : {kDay, kDay.addDays(-7)}) {
        site.tillReceipt(4, d, 6);
        DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, Valore, CodArticolo, Qta) VALUES (?, 4, 6, 1, 1)",
                                {d.toString("dd/MM/yyyy")});
    }
    StoricoScontrino& w = site.open();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Vuoi eliminare: 4" -> no
        w.CmdStorno_Click();
    }
    EXPECT_TRUE(findTillReceipt("4", kDay));
    DbContabilitaCassa.exec("CREATE TRIGGER refuse BEFORE DELETE ON Movimenti BEGIN SELECT RAISE(ABORT, 'locked'); END");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");       // "Sicuro di voler eliminare lo scontrino numero : 4 ..."
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Operazione non effettuata..."
        w.CmdStorno_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(findTillReceipt("4", kDay));
    EXPECT_EQ(lines(kDay), 1);
    DbContabilitaCassa.exec("DROP TRIGGER refuse");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");  // "Operazione Eseguita..."
        w.CmdStorno_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(findTillReceipt("4", kDay));
    EXPECT_EQ(lines(kDay), 0);
    EXPECT_TRUE(findTillReceipt("4", kDay.addDays(-7)));
    EXPECT_EQ(lines(kDay.addDays(-7)), 1);
    EXPECT_EQ(w.LstScontrini->model().count(), 0);
    EXPECT_FALSE(QFile::exists(site.path("DataBase/Storni.txt")));
}

// The return to stock: an item takes back its line's quantity in its own unit (the kilograms of a
// weighed line, the pieces of another); two lines of one item add up; lines of another day or without product or
// stock item are left alone.
TEST(ReceiptHistory, ReturnToStockInOneUnit) {
    HistorySite site;
    for (auto [cod, barcode, unit] : {std::tuple{1, "KG1", "kg"}, {2, "KG2", "Kg"}, {3, "PZ3", "Pz"}, {4, "NOSTOCK", ""}}) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField) VALUES (?, ?)", {cod, barcode});
        if (QString(unit).isEmpty()) continue;
        DbBar.exec("INSERT INTO Magazzino (BarCode, UnitaMisura, Quantità) VALUES (?, ?, 10)", {barcode, unit});
    }
    const QString data = kDay.toString("dd/MM/yyyy");
    for (auto [cod, qty, d] : {std::tuple{1, 0.25, data}, {2, 0.5, data}, {3, 2.0, data}, {3, 1.0, data}, {4, 1.0, data}, {9, 1.0, data},
                               {3, 5.0, kDay.addDays(-1).toString("dd/MM/yyyy")}})
        DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, CodArticolo, Qta) VALUES (?, 6, ?, ?)", {d, cod, qty});
    site.tillReceipt(6, kDay, 8);
    StoricoScontrino& w = site.open();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdRiScarico_Click();
    }
    auto stock = [](const char* b) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {b}).toDouble(); };
    EXPECT_DOUBLE_EQ(stock("PZ3"), 10);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdRiScarico_Click();
    }
    EXPECT_DOUBLE_EQ(stock("KG1"), 10.25);
    EXPECT_DOUBLE_EQ(stock("KG2"), 10.5);
    EXPECT_DOUBLE_EQ(stock("PZ3"), 13);
    EXPECT_EQ(returnTillReceiptToStock("6", kDay.addDays(-3)), 0);
}

// A weighed line the till itself booked (0,25 of an item kept in kg) goes back as the 0,25 kg it
// took, not a thousandth of it.
TEST(ReceiptHistory, AWeighedSaleGoesBackAsTheWeightSold) {
    HistorySite site;
    site.product("KG1", "Mele");
    DbBar.exec("INSERT INTO Magazzino (BarCode, UnitaMisura, Quantità) VALUES ('KG1', 'Kg', 10)");
    SaleRecord sale;
    sale.number = 9;
    sale.date = kDay;
    sale.time = QTime(11, 0);
    sale.operatorCode = "7";
    sale.docNumber = kDay.toString("dd/MM/yyyy") + "*11:00:00*-9";
    sale.total = platform::Currency::fromText("0.50");
    sale.parolaSconto = "Sconto";
    sale.parts = {true, true, false, false, false};
    sale.rows.push_back(tillRow("0,25", "Mele", "2,00", QString::number(site.codes.value("KG1")), "0,50", "1", "KG1"));
    sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
    bookSale(sale);
    auto stock = [] { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'KG1'").toDouble(); };
    const double afterSale = stock();
    StoricoScontrino& w = site.open();
    int row = 0;
    for (int i = 1; i <= w.LstScontrini->model().count() && row == 0; ++i)
        if (w.LstScontrini->model().item(i).Text.trimmed() == "9") row = i;
    ASSERT_GT(row, 0);
    w.LstScontrini->model().select(row);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdRiScarico_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_NEAR(stock() - afterSale, 0.25, 1e-9);
}

// A skinned key acts on a touch pressed and lifted on it: the lift alone of a touch whose press
// fell on a window that closed under the finger (the preview's "Esci") does nothing.
TEST(ReceiptHistory, AKeyActsOnlyOnAPressAndReleaseBothOnIt) {
    HistorySite site;
    site.tillReceipt(6, kDay, 8);
    StoricoScontrino& w = site.open();
    w.Show();
    for (const char* element : {"ImgSfondo(1)", "LblPulsante(1)"}) {
        QWidget* skin = ModalScript::find(w, element);
        ASSERT_NE(skin, nullptr) << element;
        const QPointF at(skin->width() / 2, skin->height() / 2);
        const auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, at, skin->mapToGlobal(at), Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(skin, &e);
        };
        {
            ModalScript script;  // no question comes
            send(QEvent::MouseButtonRelease);
            EXPECT_TRUE(script.shown().isEmpty()) << element;
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Sicuro di voler ricaricare in magazzino ...?"
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        EXPECT_EQ(script.pending(), 0) << element;
    }
    w.Hide();
}

// The daily closure starts the numbers at 1 again on the same date: each receipt 1 keeps its own
// lines, the history lists both, and the reversal of the first leaves the second whole.
TEST(ReceiptHistory, ReceiptsOfOneNumberBeforeAndAfterTheDailyClosure) {
    HistorySite site;
    site.product("B1", "Acqua");
    site.product("B2", "Caffè");
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (1)");
    site.tillReceipt(1, kDay, 2.5, {"B1"});
    AzzeraProgScontrino();  // the closure's reset of the receipt counter
    site.tillReceipt(1, kDay, 5, {"B2", "B2"}, QString(), QTime(16, 40));
    const auto sum = [](std::optional<qint32> closure) {
        platform::Currency s;
        for (const TillSaleLine& l : tillSaleLinesOfReceipt(kDay, 1, closure)) s += l.value;
        return s.toDouble();
    };
    EXPECT_EQ(sum(0), 2.5);
    EXPECT_EQ(sum(1), 5);
    EXPECT_EQ(sum(std::nullopt), 5) << "without a fiscal day: the day's last receipt of the number";
    ASSERT_TRUE(tillReceipt(kDay, 1, 0));
    EXPECT_EQ(tillReceipt(kDay, 1, 0)->total.toDouble(), 2.5);

    StoricoScontrino& w = site.open();
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1", "1"}));
    EXPECT_EQ(w.Labeltot->text(), "Totale Scontrini: 7,50");
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 1), QStringList({"Caffè", "Caffè"})) << "the last receipt 1's own items";
    w.LstScontrini->model().select(1);
    w.LstScontrini_Click();
    EXPECT_EQ(HistorySite::texts(w.LstArticoli->model(), 1), QStringList({"Acqua"})) << "the first receipt 1's own items";
    const auto shiftTakings = [&] {
        QStringList t;
        for (const ListItem& it : w.ListaTurni->model().items()) t << it.SubItems(2);
        return t;
    };
    EXPECT_EQ(shiftTakings(), QStringList({"7,5"}));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi eliminare: 1"
    script.expect("FrmNewMsgBox").click("CmdOk");  // "... per un totale di: 2,50"
    script.expect("frmInfo");
    w.CmdStorno_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(tillReceipt(kDay, 1, 0)) << "the first receipt 1 is gone";
    EXPECT_EQ(sum(0), 0);
    EXPECT_EQ(sum(1), 5) << "the receipt 1 after the closure keeps its lines";
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1"}));
    EXPECT_EQ(shiftTakings(), QStringList({"5"})) << "the shift takings without the reversed receipt";
}

// The restaurant's three lists, on rows their own writers stored: the fiscal-printer receipts date
// with a two-digit year, invoices and receipts in the station's short date form; the discount
// column always has two decimals, the total column none when it is 0; the captions name the kind
// and the day, and a day without documents totals "0".
TEST(ReceiptHistory, RestaurantDocumentLists) {
    HistorySite site;
    const QString fiscalNumber = site.fiscalReceipt(3, "25", "5", "2");
    RestaurantDocument receipt = restaurantDocument(DocumentKind::Receipt, kDay.toString(Qt::ISODate), "21:05", "0");
    receipt.covers = 3;
    const QString receiptNumber = writeRestaurantDocument(receipt);
    RestaurantDocument invoice = restaurantDocument(DocumentKind::Invoice, kDay.toString(Qt::ISODate), "19:40", "12.50");
    invoice.discount = "2,50";
    const QString invoiceNumber = writeRestaurantDocument(invoice);
    ASSERT_FALSE(receiptNumber.isEmpty());
    ASSERT_FALSE(invoiceNumber.isEmpty());

    const struct {
        HistoryKind kind;
        QStringList row;  // number, date, time, table, covers, total, discount
        const char *caption, *list, *total;
    } cases[] = {
        {HistoryKind::RestaurantFiscalReceipts, {fiscalNumber, "12/03/24", "20:30", "5", "2", "25,00", "0,00"},
         "Ricevute del 12/03/2024", "Ricevute del: 12/03/2024", "Totale Ricevute: 25,00"},
        {HistoryKind::RestaurantReceipts, {receiptNumber, "12/03/2024", "21:05", "12", "3", "0", "0,00"},
         "Lista Ricevute del 12/03/2024", "Ricevute del: 12/03/2024", "Totale Ricevute: 0"},
        {HistoryKind::RestaurantInvoices, {invoiceNumber, "12/03/2024", "19:40", "12", "1", "12,50", "2,50"},
         "Lista Fatture del 12/03/2024", "Fatture del: 12/03/2024", "Totale Fatture: 12,50"},
    };
    for (const auto& c : cases) {
        const std::string kind = historyKindText(c.kind).toStdString();
        StoricoScontrino& w = site.open(c.kind);
        ASSERT_EQ(w.LstScontrini->model().count(), 1) << kind;
        const ListItem& row = w.LstScontrini->model().item(1);
        for (int k = 1; k < 7; ++k) EXPECT_EQ(row.cell(k), c.row[k]) << kind << " column " << k + 1;
        EXPECT_EQ(row.Text, c.row[0]) << kind;
        EXPECT_EQ(w.LstScontrini->model().column(6).Text, "Totale") << kind;
        EXPECT_EQ(w.LstScontrini->model().column(7).Text, "Sconto") << kind;
        EXPECT_EQ(w.windowTitle(), c.caption) << kind;
        EXPECT_EQ(w.LabelLista->text(), c.list) << kind;
        EXPECT_EQ(w.Labeltot->text(), c.total) << kind;
        EXPECT_EQ(w.MaskAl->date(), kDay) << kind;
        EXPECT_EQ(w.ProgressBar1->value(), 1) << kind;

        // the next day has none: the list, the items and the total start again from nothing
        w.ImgDataAvanti_Click();
        EXPECT_EQ(w.LstScontrini->model().count(), 0) << kind;
        EXPECT_EQ(w.LstArticoli->model().count(), 0) << kind;
        EXPECT_EQ(w.MaskAl->date(), kDay.addDays(1)) << kind;
        EXPECT_TRUE(w.LabelLista->text().endsWith(": 13/03/2024")) << kind;
        EXPECT_EQ(w.Labeltot->text(), QString(c.total).section(':', 0, 0) + ": 0") << kind;
        w.Unload();
    }
}

// The shop's invoices and receipts of one day, as the documents window saved them: each list's
// columns, title, captions and total; the day's end follows its start; a receipt list leaves a
// seventh column as the invoices left it. A document's items are found by its trimmed number,
// captioned with the number as received; one with no lines shows zero totals.
TEST(ReceiptHistory, ShopListsOfOneDayAndTheirItems) {
    HistorySite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    site.product("B1", "Articolo B1");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
    const QString day = kDay.toString("dd/MM/yyyy");
    for (const auto& [number, d] : {std::pair{"5/24", kDay}, {"6/24", kDay.addDays(1)}}) {
        commercial::CommercialDocument invoice = shopInvoice(number, d.toString("dd/MM/yyyy"), "Rossi");
        invoice.rows = {typedDocumentRow("B1", "2", "3,00")};
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, invoice));
    }
    commercial::CommercialDocument receipt = shopReceipt("1-24", day, "09:00", "Rossi");
    receipt.rows = {typedDocumentRow("B1", "1", "4,50")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Receipt, receipt));

    StoricoScontrino& w = site.open(HistoryKind::ShopInvoices);
    const auto headers = [&](int n) {
        QStringList out;
        for (int c = 1; c <= n; ++c)
            out << w.LstScontrini->model().column(c).Text + "/" + QString::number(w.LstScontrini->model().column(c).Width);
        return out;
    };
    EXPECT_EQ(headers(7), QStringList({"Num./600", "Data/1180", "Ora/750", "Ragione sociale/650", "Totale/650",
                                       QString::fromUtf8("Modalità Pagamento/950"), "Note/950"}));
    ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"5/24"}));
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model(), 1), QStringList({day}));
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model(), 3), QStringList({"Rossi"}));
    const QString total = w.LstScontrini->model().item(1).SubItems(4);
    EXPECT_EQ(total, "6,00");
    EXPECT_EQ(w.windowTitle(), "Lista Fatture del " + day);
    EXPECT_EQ(w.LabelLista->text(), "Fatture del: " + day);
    EXPECT_EQ(w.Labeltot->text(), "Totale Fatture: 6,00");
    EXPECT_EQ(w.MaskAl->date(), kDay);

    w.CaricaArticoliRicFatQuorvin(" 5/24 ", true);
    EXPECT_EQ(w.LblArticoliScontrino->text(), QString::fromUtf8("Articoli nella Fattura N°  5/24     - ") + day);
    ASSERT_EQ(w.LstArticoli->model().count(), 1);
    EXPECT_EQ(w.LstArticoli->model().column(3).Alignment, 2) << "the total column centred";
    EXPECT_EQ(w.LstArticoli->model().column(2).Width, 6000);
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Fattura: 6,00");
    w.CaricaArticoliRicFatQuorvin("05/24", true);
    EXPECT_EQ(w.LstArticoli->model().count(), 0) << "a number is compared as text";
    EXPECT_EQ(w.LstArticoli->model().selectedIndex(), 0);
    EXPECT_EQ(w.LblImponibile->text(), "Totale Imponibile: 0");
    EXPECT_EQ(w.LblIva->text(), "Totale Iva: 0");
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Fattura: 0");

    w.MaskAl->setDate(kDay.addDays(5));
    w.txtProgramma->setText("RicevuteQuorvin");
    w.CmdCerca_Click();
    EXPECT_EQ(headers(7), QStringList({"Num./600", "Data/1180", "Ora/750", "Totale/1500", "Tipo Doc./1200", "Id/0", "Note/950"}));
    ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1-24"}));
    EXPECT_EQ(w.LstScontrini->model().item(1).SubItems(3), "4,50");
    EXPECT_EQ(w.windowTitle(), "Ricevute del " + day);
    EXPECT_EQ(w.Labeltot->text(), "Totale Ricevute: 4,50");
    EXPECT_EQ(w.MaskAl->date(), kDay);
    EXPECT_EQ(w.LstArticoli->model().count(), 0);

    w.MaskDal->setDate(kDay.addDays(2));
    w.txtProgramma->setText("FattureQuorvin");
    w.CmdCerca_Click();
    EXPECT_EQ(w.LstScontrini->model().count(), 0);
    EXPECT_EQ(w.Labeltot->text(), "Totale Fatture: 0");
}

// A listed shop document whose amount is Null shows that cell empty, adds nothing to the list's
// total and leaves an error line in the log; a Null text (the writers store an empty one so) is
// an empty cell and no error.
TEST(ReceiptHistory, AShopDocumentWithANullFieldIsListedAndLogged) {
    HistorySite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    site.product("B1", "Articolo B1");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
    const QString day = kDay.toString("dd/MM/yyyy");
    commercial::CommercialDocument invoice = shopInvoice("5/24", day, "Rossi");
    invoice.rows = {typedDocumentRow("B1", "2", "3,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, invoice));
    for (const char* number : {"1-24", "2-24"}) {
        commercial::CommercialDocument receipt = shopReceipt(number, day, "09:00", "Rossi");
        receipt.rows = {typedDocumentRow("B1", "1", "4,50")};
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Receipt, receipt));
    }
    DbPuntoCassa.exec("UPDATE ListaFatture SET Note_Fattura = NULL, Ragione_Sociale = NULL, ModPagamento = NULL");
    dbPrenotazioni.exec("UPDATE ListaRicevute SET TotaleRicevuta = NULL WHERE Num_Ricevuta = '2-24'");
    const int before = site.logLines().size();
    StoricoScontrino& w = site.open(HistoryKind::ShopInvoices);
    ASSERT_EQ(w.LstScontrini->model().count(), 1);
    const ListItem& listed = w.LstScontrini->model().item(1);
    EXPECT_EQ(QStringList({listed.SubItems(3), listed.SubItems(4), listed.SubItems(6)}), QStringList({"", "6,00", ""}));
    EXPECT_EQ(w.Labeltot->text(), "Totale Fatture: 6,00");
    EXPECT_EQ(site.logLines().mid(before).filter("CaricaFattureQuorvin").size(), 0) << site.logLines().mid(before).join("\n").toStdString();

    w.txtProgramma->setText("RicevuteQuorvin");
    w.CmdCerca_Click();
    ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"1-24", "2-24"}));
    EXPECT_EQ(HistorySite::texts(w.LstScontrini->model(), 3), QStringList({"4,50", ""}));
    EXPECT_EQ(w.Labeltot->text(), "Totale Ricevute: 4,50");
    EXPECT_EQ(site.logLines().mid(before).filter("CaricaRicevuteQuorvin").size(), 1) << site.logLines().mid(before).join("\n").toStdString();
}

// A stored line without its quantity or amount shows those cells empty and leaves an error line
// in the log; the other figures and the totals of the other lines stand.
TEST(ReceiptHistory, AShopLineWithoutItsFiguresIsLogged) {
    HistorySite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    DbPuntoCassa.exec("INSERT INTO MovimentiFattura (IdFattura, Quantità, DesProdotto, Totale, Sconto, TotaleNetto) VALUES "
                      "('7/24', NULL, 'Senza cifre', NULL, 1, NULL), ('7/24', 2, 'Con cifre', 12.2, 0, 10)");
    StoricoScontrino& w = site.open(HistoryKind::ShopInvoices);
    const int before = site.logLines().size();
    w.CaricaArticoliRicFatQuorvin("7/24", true);
    ASSERT_EQ(w.LstArticoli->model().count(), 2);
    const ListItem& bare = w.LstArticoli->model().item(1);
    EXPECT_EQ(bare.Text, "");
    EXPECT_EQ(bare.SubItems(1), "Senza cifre");
    EXPECT_EQ(bare.SubItems(2), "");
    const auto shown = [](double v) { return amountDisplay(centsFromStored(QVariant(v))); };
    EXPECT_EQ(bare.SubItems(3), shown(1));
    EXPECT_EQ(w.LabelTotArticoli->text(), "Totale Fattura: " + shown(12.2));
    EXPECT_EQ(w.LblImponibile->text(), "Totale Imponibile: " + shown(10));
    const QStringList logged = site.logLines().mid(before);
    EXPECT_EQ(logged.filter("CaricaArticoliRicFatQuorvin").size(), 2) << logged.join("\n").toStdString();
    EXPECT_EQ(logged.filter("Storico SCONTRINO").size(), 2) << logged.join("\n").toStdString();
}

// The reversal of a restaurant fiscal receipt deletes it with its history lines and says so; with
// no till receipt of that number on the day it then finds none. From the shop's invoices only the
// till receipt of the same number and day goes; the invoice stays.
TEST(ReceiptHistory, ReversalOfARestaurantReceiptAndFromTheShopsInvoices) {
    HistorySite site;
    const QString number = site.fiscalReceipt(3, "25");
    writeOrderHistory({0, number, {{"Menu", "1", "25,00", ""}}, "", "", true});
    const auto restaurantRows = [&] {
        return dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale WHERE CodRicevuta = ?", {number}).toInt() +
               dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE cod_fattura_ricevuta = ?", {number}).toInt();
    };
    ASSERT_EQ(restaurantRows(), 2);
    {
        StoricoScontrino& w = site.open(HistoryKind::RestaurantFiscalReceipts);
        w.LstScontrini->model().select(1);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi eliminare: 3"
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione terminata."
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Nessuno scontrino trovato"
        w.CmdStorno_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 3);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Operazione terminata.");
        EXPECT_EQ(script.shown()[2].texts["LblTitolo"], "Nessuno scontrino trovato");
        w.Unload();
    }
    EXPECT_EQ(restaurantRows(), 0);

    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    site.product("B1", "Articolo B1");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES ('B1', 10, 'PZ')");
    commercial::CommercialDocument invoice = shopInvoice("4", kDay.toString("dd/MM/yyyy"), "Rossi");
    invoice.rows = {typedDocumentRow("B1", "1", "6,00")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, invoice));
    site.tillReceipt(4, kDay, 6);
    StoricoScontrino& w = site.open(HistoryKind::ShopInvoices);
    ASSERT_EQ(HistorySite::texts(w.LstScontrini->model()), QStringList({"4"}));
    w.LstScontrini->model().select(1);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Sicuro di voler eliminare lo scontrino numero : 4 ..."
    script.expect("frmInfo");                      // "Operazione Eseguita..."
    w.CmdStorno_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown()[1].texts["LblTitolo"].startsWith("Sicuro di voler eliminare lo scontrino numero : 4 del "));
    EXPECT_FALSE(findTillReceipt("4", kDay));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = '4'").toInt(), 1);
}
