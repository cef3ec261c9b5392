// The back office's day on a fresh demo site, through the program's own windows and writers: the
// document numbers of delivery notes, invoices and credit notes, what each kind of document does
// to stock, and the figures of a document as shown, stored, printed and reopened.
#include "cashbookentry.h"
#include "demostation.h"
#include "invoiceparty.h"
#include "receivedgoods.h"
#include "listheadings.h"
#include "modalscript.h"
#include "cashdesk/returns/returnwindow.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/cashbook/frmprimanota.h"
#include "documents/commercial/documentprint.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/rowentry.h"
#include "documents/commercial/storeddocuments.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "printing/previewpdf.h"
#include "platform/paths.h"
#include "reports/salesanalysis/saleschart.h"
#include "reports/stockanalysis/analisidicarico.h"
#include "reports/stockanalysis/analisidicarico800x600.h"
#include "reports/stockanalysis/movementanalysis.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/datetext.h"
#include "trade/goodsreceipt/loadlist.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/ordinicarico800.h"
#include "masterdata/customers.h"
#include "warehouse/inventory.h"
#include "warehouse/warehouseregister.h"
#include "warehouse/warehouses.h"
#include "warehouse/stock/stockmaintenance.h"
#include "masterdata/averagecost.h"
#include "masterdata/inventoryatdate.h"
#include "statementplans.h"
#include "warehouse/warehouseneighbours.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <functional>
#include <map>
#include "typeddocumentrow.h"
#include "layoutcheck.h"
#include "sourcetexts.h"

#include <gtest/gtest.h>

using platform::Currency;

namespace {

const char* const kParmigiano = "8002345000037";  // 4 %, 30 in stock at 5,20
const char* const kBirra = "8001234000035";       // 22 %, 72 in stock at 0,85
const char* const kCustomer = "Studio Associato Ferri";

// Runs a command answering its message boxes in turn ("ok", "yes", "no"); returns their texts.
QStringList run(const std::function<void()>& command, const QStringList& answers) { return answeringBoxes(command, answers); }

double stock(const char* barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {QString(barcode)}).toDouble(); }
QVariant counter(const char* column) { return DbStoricoCassa.scalar(QStringLiteral("SELECT %1 FROM Progressivi").arg(column)); }

struct Day {
    DemoStation site;
    FrmBollaMag* w = nullptr;
    explicit Day(const char* mode = "MAGAZZINO", const char* language = "Italiano") : site(DemoOptions{mode, language}) {
        site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        if (!site.first) return;
        w = &form<FrmBollaMag>();
        w->Load();
    }
    ~Day() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }

    // A row as the row frame confirms it: quantity and gross unit price typed.
    static commercial::DocumentRow typed(const char* barcode, const char* quantity, const char* gross, const char* discount = "0") {
        return typedDocumentRow(barcode, quantity, gross, discount);
    }
    static commercial::DocumentRow row(const char* barcode, double quantity) {
        const int i = cercacampoprodotti(QString(barcode), 0);
        const RecordProdottoRam& p = ProdottiRam()[i];
        commercial::DocumentRow r;
        r.barcode = barcode;
        r.description = p.Descrizione;
        r.unit = p.UnitaMisura;
        r.quantity = quantity;
        r.vatRate = int(p.AliquotaIva);
        r.grossUnit = p.Prezzo1;
        r.netUnit = (p.Prezzo1 / (1 + p.AliquotaIva / 100.0)).rounded(2);
        r.grossAmount = r.grossUnit * quantity;
        r.netAmount = r.netUnit * quantity;
        return r;
    }
    void deliveryNote(const std::vector<commercial::DocumentRow>& rows) {
        w->newDocument(commercial::DocumentKind::DeliveryNote);
        w->OptCliFor.at(1)->click();
        w->CmbClientiBolla->setEditText(kCustomer);
        w->TxtRagioneSocialeBolla->setText(kCustomer);
        w->txtIndirizzoBolla->setText("Via Saragozza 18");
        w->txtCapBolla->setText("40123");
        w->txtCittaBolla->setText("Bologna");
        w->txtPivaBolla->setText("02211340371");
        w->cmbTrasporto->setCurrentText("Vettore");
        w->CmbCausale->setCurrentText("Vendita");
        w->loadRows(rows);
    }
    void invoiceTab(commercial::DocumentKind kind, const std::vector<commercial::DocumentRow>& rows) {
        w->newDocument(kind);
        enterInvoiceParty(*w);
        w->loadRows(rows);
    }
};

}  // namespace

// A fresh site numbers its first delivery note 1/26 and the next 2/26, each saved without typing
// a number; credit notes and invoices share one number space and step past each other.
TEST(BackOfficeDay, DocumentNumbersOnAFreshSite) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;

    d.deliveryNote({Day::row(kBirra, 6)});
    EXPECT_EQ(w.txtProgBolla->text(), "1/26");
    EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}),
              QStringList({"Sei sicuro di voler proseguire?", "DDT Salvato.  Vuoi stamparne una copia?"}));
    d.deliveryNote({Day::row(kBirra, 12)});
    EXPECT_EQ(w.txtProgBolla->text(), "2/26");
    EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}),
              QStringList({"Sei sicuro di voler proseguire?", "DDT Salvato.  Vuoi stamparne una copia?"}));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT group_concat(Num_Bolla, ' ') FROM (SELECT Num_Bolla FROM ListaBolle ORDER BY Num_Bolla)").toString(),
              "1/26 2/26");
    EXPECT_EQ(counter("ProgressivoBolle").toInt(), 3);

    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::row(kParmigiano, 2)});
    EXPECT_EQ(w.TxtProgFattura->text(), "1/26");
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}),
              QStringList({"Sei Sicuro di voler salvare la Fattura?", "Dati Cliente Inseriti Correttamente", "Fattura Salvata.  Vuoi stamparne una copia?"}));
    EXPECT_EQ(counter("ProgressivoFatture").toInt(), 2);

    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::row(kParmigiano, 1)});
    EXPECT_EQ(w.TxtProgFattura->text(), "2/26") << "1/26 is the invoice's";
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}),
              QStringList({"Sei Sicuro di voler salvare la Fattura?", "Dati Cliente Inseriti Correttamente", "Fattura Salvata.  Vuoi stamparne una copia?"}))
        << "a credit note's questions speak of the invoice";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = '2/26'").toString(), parolaChiave("Nota di credito"));
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::row(kParmigiano, 1)});
    EXPECT_EQ(w.TxtProgFattura->text(), "3/26");
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::row(kParmigiano, 1)});
    EXPECT_EQ(w.TxtProgFattura->text(), "3/26");
}

// A counter a site never set (NULL on the row) starts its series instead of giving "/26".
TEST(BackOfficeDay, ACounterNeverSetStartsItsSeries) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoBolle = NULL, ProgressivoNoteC = NULL, ProgressivoNoteD = NULL");
    d.deliveryNote({Day::row(kBirra, 1)});
    EXPECT_EQ(d.w->txtProgBolla->text(), "1/26");
    run([&] { d.w->cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(counter("ProgressivoBolle").toInt(), 2);
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::row(kParmigiano, 1)});
    EXPECT_EQ(d.w->TxtProgFattura->text(), "1/26");
    run([&] { d.w->CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(counter("ProgressivoNoteC").toInt(), 1);
    d.invoiceTab(commercial::DocumentKind::DebitNote, {Day::row(kParmigiano, 1)});
    EXPECT_EQ(d.w->TxtProgFattura->text(), "2/26");
}

// A credit note is printed under its own name and its goods come back to stock: the stock and
// the exit movement both move the other way from an invoice's.
TEST(BackOfficeDay, CreditNoteTitledAsSuchPutsTheGoodsBack) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    const double before = stock(kParmigiano);
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::row(kParmigiano, 1)});
    const QString number = w.TxtProgFattura->text();
    EXPECT_TRUE(commercial::invoicePrintJob(w.document(), {}).title.startsWith("Nota di credito N°: " + number)) << number.toStdString();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(stock(kParmigiano), before + 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Quantità FROM MovimentiScarico WHERE NumDocumento = ?", {number}).toDouble(), -1);
    EXPECT_LT(DbPuntoCassa.scalar("SELECT PrezzoVendita FROM MovimentiScarico WHERE NumDocumento = ?", {number}).toDouble(), 0);

    // Deleted, the note takes its goods out again.
    QString why;
    ASSERT_TRUE(commercial::deleteCommercialDocument(number, false, &why)) << why.toStdString();
    EXPECT_EQ(stock(kParmigiano), before);
}

// An invoice at two VAT rates: each row is its quantity at the gross unit price to the cent; the
// VAT summary has a line per rate, its rows' taxable and the rate of it cut to the cent; the same
// figures are shown, stored, printed and read back.
TEST(BackOfficeDay, InvoiceFiguresShownStoredPrintedAndReopenedAgree) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    const commercial::DocumentRow cheese = Day::typed(kParmigiano, "6", "9,08"), beer = Day::typed(kBirra, "2", "31,00");
    EXPECT_EQ(cheese.grossAmount, Currency::fromText("54.48"));
    EXPECT_EQ(beer.grossAmount, Currency::fromText("62"));
    EXPECT_EQ(cheese.netAmount + (cheese.grossAmount - cheese.netAmount), cheese.grossAmount);
    d.invoiceTab(commercial::DocumentKind::Invoice, {cheese, beer});
    const commercial::DocumentTotals shown = commercial::CalcolaTotali(w.document());
    EXPECT_EQ(shown.total, Currency::fromText("116.48"));
    EXPECT_EQ(shown.taxable + shown.vat, shown.total);
    std::map<int, std::pair<Currency, Currency>> lines;
    for (const auto& l : shown.summary)
        if (l.taxable != Currency()) lines[l.rate] = {l.taxable, l.vat};
    ASSERT_EQ(lines.size(), 2u) << "a line for 4 % and one for 22 %";
    EXPECT_EQ(lines[4].first, Currency::fromText("52.38"));  // 54,48 / 1,04
    EXPECT_EQ(lines[4].second, Currency::fromText("2.09"));  // 4 % of 52,38 is 2,0952
    EXPECT_EQ(lines[22].first, Currency::fromText("50.82"));  // 62,00 / 1,22
    EXPECT_EQ(lines[22].second, Currency::fromText("11.18"));
    EXPECT_EQ(lines[4].first + lines[22].first, shown.taxable);

    const PrintJob printed = commercial::invoicePrintJob(w.document(), shown).printJob();
    EXPECT_EQ(printed.vatLines.size(), 2u);
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {number});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(Currency::fromVariant(h.value(0)), shown.total);
    EXPECT_EQ(Currency::fromVariant(h.value(1)), shown.taxable);
    EXPECT_EQ(Currency::fromVariant(h.value(2)), shown.vat);
    h.finish();

    w.openSavedDocument(commercial::DocumentKind::Invoice, number);
    const commercial::DocumentTotals reopened = commercial::CalcolaTotali(w.document());
    EXPECT_EQ(reopened.total, shown.total);
    EXPECT_EQ(reopened.taxable, shown.taxable);
    EXPECT_EQ(w.txtIndirizzoFattura->text(), "Via Saragozza 18");
    EXPECT_EQ(w.txtPIVAFattura->text(), "02211340371");
}

// A document keeps the time it was saved at, not the time its tab was cleared at; a delivery
// note prints as its start of transport its date at the time of the print.
TEST(BackOfficeDay, DocumentsKeepTheTimeTheyWereSavedAt) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::row(kParmigiano, 1)});
    const QString invoice = w.TxtProgFattura->text();
    d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 41, 5)));
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT OraFattura FROM ListaFatture WHERE Num_Fattura = ?", {invoice}).toString().right(8), "09:41:05");

    d.deliveryNote({Day::row(kBirra, 2)});
    const QString note = w.txtProgBolla->text();
    d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 45, 10)));
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT OraBolla FROM ListaBolle WHERE Num_Bolla = ?", {note}).toString().right(8), "09:45:10");
    const QDateTime later(QDate(2026, 3, 10), QTime(9, 52));
    d.site.clock.set(later);
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    const QString title = commercial::deliveryNotePrintJob(w.document(), later).title;
    EXPECT_TRUE(title.endsWith("10/03/2026 09:52")) << title.toStdString();

    // A receipt too: its tab cleared at 09:53, saved at 10:02:40.
    d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 53)));
    w.newDocument(commercial::DocumentKind::Receipt);
    w.loadRows({Day::row(kBirra, 1)});
    const QString receipt = w.TxtProgRicevuta->text();
    d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(10, 2, 40)));
    run([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT OraRicevuta FROM ListaRicevute WHERE Num_Ricevuta = ?", {receipt}).toString().right(8), "10:02:40");
}

// A delivery note reopens at the amounts it was saved with, whatever the products' prices now.
TEST(BackOfficeDay, DeliveryNoteReopensAtItsSavedAmounts) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.deliveryNote({Day::typed(kParmigiano, "7", "8,56"), Day::typed(kBirra, "16", "4,03")});
    const commercial::DocumentTotals saved = commercial::CalcolaTotali(w.document());
    EXPECT_EQ(saved.total, Currency::fromText("124.40"));  // 59,92 + 64,48
    const QString number = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleBolla FROM ListaBolle WHERE Num_Bolla = ?", {number})), saved.total);
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, number);
    const commercial::DocumentTotals reopened = commercial::CalcolaTotali(w.document());
    EXPECT_EQ(reopened.total, saved.total);
    EXPECT_EQ(reopened.taxable + reopened.vat, reopened.total);
}

namespace {

const char* const kCappuccino = "2000000000022";  // on a key of the demo till

double held(const char* barcode) { return ProdottiRam()[cercacampoprodotti(QString(barcode), 0)].Quantita; }

// A delivery note of quantity pieces saved; its number.
QString savedNote(Day& d, double quantity) {
    d.deliveryNote({Day::row(kCappuccino, quantity)});
    const QString number = d.w->txtProgBolla->text();
    run([&] { d.w->cmdSalvaBolla_Click(); }, {"yes", "no"});
    return number;
}

// Five pieces at 0,40 received on a supplier document of that kind and number, by the 800x600
// layout's rules or the 1024x768 one's.
void loadFiveAtForty(int kind, const char* number, bool smallLayout) {
    const goodsreceipt::SaveOutcome out = receiveGoods(kind, number, QDate(2026, 3, 10), kCappuccino, 5, "0.40", smallLayout);
    ASSERT_TRUE(out.saved) << out.message.toStdString();
}

}  // namespace

// A second warehouse, "Bar" (id 2), saved as its register saves it.
bool secondWarehouse() {
    WarehouseRecord r;
    r.IdMagazzino = 2;
    r.NomeMagazzino = "Bar";
    return saveWarehouse(r, QString()) == WarehouseSaveResult::Added;
}

// Goods moved between two warehouses by the goods receipt's transfer, at 0,40.
void transfer(const char* number, const char* from, const char* to, const QString& barcode, double quantity) {
    goodsreceipt::TransferHeader h;
    h.number = number;
    h.date = QDate(2026, 3, 10);
    h.departure = from;
    h.destination = to;
    const goodsreceipt::SaveOutcome out = goodsreceipt::saveTransfer(h, {receivedRow(barcode, quantity, "0.40")});
    ASSERT_TRUE(out.saved) << out.message.toStdString();
}

// Every kind of document moves the stock of its goods once, by the right sign, in the stock row
// and in memory alike: the sale and the delivery note take out, the return, the goods receipt and
// the credit note put back, the invoice of a delivered note moves nothing more, the inventory count
// brings the stock to what was counted; the stock and its value at a date agree with each.
TEST(BackOfficeDay, StockMovesOnceByTheRightSignForEveryKindOfDocument) {
    const QDate kDay(2026, 3, 10);
    struct Case {
        const char* kind;
        const char* mode;
        std::function<void(Day&)> before;  // what the document needs, not counted
        std::function<void(Day&)> document;
        double moved;
    };
    const Case cases[] = {
        {"sale at the till", "CASSA", nullptr,
         [](Day& d) {
             auto& till = static_cast<PrincipaleCassa&>(*d.site.first);
             till.show();
             QApplication::setActiveWindow(&till);
             till.Activate();
             QPushButton* key = nullptr;
             for (int i : till.CmdProdotto.indices())
                 if (till.CmdProdotto[i]->isVisible() && till.CmdProdotto[i]->text().simplified().startsWith("Cappuccino")) key = till.CmdProdotto[i];
             ASSERT_NE(key, nullptr);
             key->click();
             ModalScript script;
             till.CmdTot_Cassa->click();
         },
         -1},
        {"return at the till", "MAGAZZINO", nullptr,
         [](Day&) {
             GoodsReturn r;
             r.barcode = kCappuccino;
             r.quantity = 1;
             r.documentKind = "Magazzino";
             r.documentNumber = "-";
             r.customer = "0";
             ASSERT_TRUE(bookGoodsReturn(r));
         },
         +1},
        {"goods receipt", "MAGAZZINO", nullptr, [](Day&) { loadFiveAtForty(goodsreceipt::KindInvoice, "F-77", false); }, +5},
        {"delivery note", "MAGAZZINO", nullptr, [](Day& d) { savedNote(d, 3); }, -3},
        {"invoice of a delivery note", "MAGAZZINO", [](Day& d) { d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); savedNote(d, 3); },
         [](Day& d) {
             const QString note = DbPuntoCassa.scalar("SELECT MAX(Num_Bolla) FROM ListaBolle").toString();
             d.w->openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
             const std::vector<commercial::DocumentRow> rows = d.w->document().rows;
             d.invoiceTab(commercial::DocumentKind::Invoice, rows);
             d.w->txtProgBolla->setText(note);
             d.w->TxtBollaDaFatturare->setText("Si");
             run([&] { d.w->CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
             ASSERT_EQ(DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?", {note}).toString(), "1/26");
         },
         0},
        {"credit note", "MAGAZZINO", nullptr,
         [](Day& d) {
             d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::row(kCappuccino, 2)});
             run([&] { d.w->CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
         },
         +2},
        {"transfer to another warehouse", "MAGAZZINO", [](Day&) { ASSERT_TRUE(secondWarehouse()); },
         [](Day&) { transfer("T-1", "Magazzino centrale", "Bar", kCappuccino, 3); }, -3},
        {"transfer back to the central warehouse", "MAGAZZINO",
         [](Day&) {
             ASSERT_TRUE(secondWarehouse());
             transfer("T-1", "Magazzino centrale", "Bar", kCappuccino, 3);
         },
         [](Day&) { transfer("T-2", "Bar", "Magazzino centrale", warehouseBarcode(2, kCappuccino), 2); }, +2},
        {"inventory count one short", "MAGAZZINO", nullptr,
         [](Day&) {
             const std::optional<StockProductView> item = warehouseNeighbours().productAt(cercacampoprodotti(QString(kCappuccino), 0));
             ASSERT_TRUE(item.has_value());
             ASSERT_TRUE(saveCountedItem(*item, item->Quantita - 1, QDate(2026, 3, 10), QTime(18, 0)));
             CaricaMagazzinoRAM();
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Day d(c.mode);
        ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
        // The count of the evening before, stored as the stock window stores it.
        const double morning = stock(kCappuccino);
        const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(QString(kCappuccino), 0)];
        ASSERT_EQ(registerInventory(QDateTime(kDay.addDays(-1), QTime(0, 0)), "Sera prima", "0",
                                    {{kCappuccino, FormattaNumeroDouble(morning), FormattaNumeroDouble(p.Costo.toDouble()),
                                      FormattaNumeroDouble(p.Prezzo1.toDouble())}}),
                  InventoryResult::Stored);
        if (c.before) c.before(d);
        const double stored = stock(kCappuccino), memory = held(kCappuccino);
        c.document(d);
        EXPECT_EQ(stock(kCappuccino) - stored, c.moved);
        EXPECT_EQ(held(kCappuccino) - memory, c.moved);

        // The stock at a date reads the day's movements as their writers stored them, once each
        // (a year of them read by their dates' index, not item by item).
        CaricaMagazzinoRAM();
        const double evening = stock(kCappuccino);
        const int i = cercacampoprodotti(QString(kCappuccino), 0);  // a copy made in another warehouse moves the places
        {
            StatementPlans plans;
            CaricaInventarioMagazzinoDesc(kDay);
            EXPECT_EQ(plans.scanningAny({"MovimentiCarico", "MovimentiScarico"}).join("\n").toStdString(), "");
        }
        EXPECT_DOUBLE_EQ(VettoreTotaliProdotti()[i].Quantita, morning) << "backward to the morning";
        CaricaInventarioMagazzino(kDay);
        EXPECT_DOUBLE_EQ(VettoreTotaliProdotti()[i].Quantita, evening) << "forward from the evening before";
        // The value at the next day: the stock left at its average cost.
        EXPECT_NEAR(CalcolaFinalStock(kDay.addDays(1), [i](int k) { return k == i; }).toDouble(), evening * ProdottiRam()[i].Costo.toDouble(), 0.01);
    }
}

// The takings of the day read the documents as they were: a credit note gives back what it
// returns; a delivered note's goods leave at its amount and their cost, and the invoice made from it
// takes its exit over.
TEST(BackOfficeDay, TakingsNetTheCreditNoteAndValueTheDeliveredNote) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kParmigiano, "2", "8,90"), Day::typed(kBirra, "3", "4,00")});
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});  // 29,80
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::typed(kParmigiano, "1", "8,90")});
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});  // 8,90 back
    d.deliveryNote({Day::typed(kBirra, "12", "4,00")});
    const QString note = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});  // 48,00 delivered, not invoiced
    const auto noteExits = [&note](const char* column) {
        return Currency::fromVariant(
            DbPuntoCassa.scalar(QStringLiteral("SELECT SUM(%1) FROM MovimentiScarico WHERE NumDocumento = ? AND TipoDocumento = 'DDT'").arg(column), {note}));
    };
    EXPECT_EQ(noteExits("Quantità"), Currency(12));
    EXPECT_EQ(noteExits("PrezzoVendita"), Currency(48)) << "the takings' notes to invoice add it";
    EXPECT_EQ(noteExits("PrezzoAcquisto"), ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Costo) << "the goods leave at their cost";
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT SUM(Totale) FROM MovimentiBolle WHERE IdBolla = ?", {note})), Currency(48))
        << "the note's row keeps its amount for its invoice";

    auto& takings = form<RiepilogoIncassi>();
    takings.Load();
    takings.MaskDal->setDate(QDate(2026, 3, 10));
    takings.MaskAl->setDate(QDate(2026, 3, 10));
    takings.CaricaFatture();
    takings.CalcolaTotali();
    EXPECT_EQ(takings.totals.invoiceTotal, Currency::fromText("20.90"));  // 29,80 - 8,90
    // The sold-products list gives each line its reason: the returned piece is the credit note's.
    takings.CaricaMovimentiScarico(QDate(2026, 3, 10), QDate(2026, 3, 10));
    QStringList reasons;
    takings.ListaScarico->model().eachRow([&](const ListItem& it) {
        if (it.SubItems(26) == "Fattura") reasons << it.SubItems(7) + " " + it.SubItems(4);
    });
    reasons.sort();
    EXPECT_EQ(reasons.join('|'), "-1 Nota di credito|2 Fattura|3 Fattura");
    takings.Unload();

    // Invoiced, the note's goods leave at the invoice's amount and the item's cost.
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    const std::vector<commercial::DocumentRow> rows = w.document().rows;
    d.invoiceTab(commercial::DocumentKind::Invoice, rows);
    w.txtProgBolla->setText(note);
    w.TxtBollaDaFatturare->setText("Si");
    const QString invoice = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    QSqlQuery e = DbPuntoCassa.query("SELECT Quantità, PrezzoVendita, PrezzoAcquisto, NumDocumento FROM MovimentiScarico WHERE Causale = ?",
                                     {QStringLiteral("Fatt. da DDT n°") + note});
    ASSERT_TRUE(e.next());
    EXPECT_DOUBLE_EQ(e.value(0).toDouble(), 12);
    EXPECT_EQ(Currency::fromVariant(e.value(1)), Currency(48));
    EXPECT_EQ(Currency::fromVariant(e.value(2)), ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Costo);
    EXPECT_EQ(e.value(3).toString(), invoice);
    EXPECT_FALSE(e.next()) << "the note's exit taken over, not a second one";
}

// The cash book's paid column is headed "Paid" on an English station, not "Page" (the page
// abbreviation "Pag." of the prints).
TEST(BackOfficeDay, CashBookPaidColumnReadsPaidInEnglish) {
    DemoStation site(DemoOptions{"MAGAZZINO", "English"});
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto& book = form<frmPrimaNota>();
    book.Load();
    const ListModel& m = book.ListaPrimaNota->model();
    QStringList headers;
    for (int k = 1; k <= m.columnCount(); ++k) headers << m.column(k).Text;
    EXPECT_TRUE(headers.contains("Paid")) << headers.join('|').toStdString();
    EXPECT_FALSE(headers.contains("Page")) << headers.join('|').toStdString();
    book.Unload();
}

// Deleting a delivery note that an invoice took is refused in the station's language.
TEST(BackOfficeDay, InvoicedNoteRefusalReadsInEnglish) {
    DemoStation site(DemoOptions{"MAGAZZINO", "English"});
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    EXPECT_EQ(commercial::invoicedNoteRefusal("7/26"), "The delivery note is already invoiced with invoice No. 7/26: delete the invoice first.");
}

// An invoice made from a delivery note, reopened, prints the notes typed for it.
TEST(BackOfficeDay, AReopenedInvoiceOfADeliveryNotePrintsItsNotes) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.deliveryNote({Day::row(kBirra, 2)});
    const QString note = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    const std::vector<commercial::DocumentRow> rows = w.document().rows;
    d.invoiceTab(commercial::DocumentKind::Invoice, rows);
    w.txtProgBolla->setText(note);
    w.TxtBollaDaFatturare->setText("Si");
    w.TxtNote->setText("Consegna al mattino");
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    w.openSavedDocument(commercial::DocumentKind::Invoice, number);
    const QString notes = commercial::invoicePrintJob(w.document(), {}).notes;
    EXPECT_EQ(notes, "Consegna al mattino") << "the print's notes are the notes box alone";
}

namespace {

// The takings summary of one day, searched as the operator does.
struct DayTakings {
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    explicit DayTakings(const QDate& day) {
        w.Load();
        w.MaskDal->setDate(day);
        w.MaskAl->setDate(day);
        w.CmdCerca_Click();
    }
    ~DayTakings() { w.Unload(); }
    std::optional<Currency> paid(const QString& form) const {
        for (const TakingsTotals::PaymentRow& r : w.totals.paymentRows)
            if (r.name.compare(form, Qt::CaseInsensitive) == 0) return r.amount;
        return std::nullopt;
    }
};

// The 800x600 takings shown and searched for the day's invoices.
RiepilogoIncassi800x600& smallTakingsOfInvoices(const QDate& day) {
    auto& t = form<RiepilogoIncassi800x600>();
    t.Show();
    t.MaskDal->setDate(day);
    t.MaskAl->setDate(day);
    t.CmbCausale->setEditText(parolaChiave("Fattura"));
    t.CmdCerca_Click();
    return t;
}

}  // namespace

// An invoice paid by bank transfer is taken under that form, not under cash, and its due date
// stands in the cash book as money to come in.
TEST(BackOfficeDay, BankTransferInvoiceInTheTakingsAndTheCashBook) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kParmigiano, "2", "8,90"), Day::typed(kBirra, "3", "4,00")});  // 29,80
    w.cmbModPag->setCurrentIndex(w.cmbModPag->findText("Bonifico bancario"));
    ASSERT_EQ(w.cmbModPag->currentText(), "Bonifico bancario");
    w.DataDalRecRep->setDate(QDate(2026, 4, 10));
    w.TxtImportoScadenze->setText("29,80");
    w.CmdAggiungiData_Click();
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});

    {
        DayTakings t(QDate(2026, 3, 10));
        EXPECT_EQ(t.w.totals.period, Currency::fromText("29.80"));
        EXPECT_EQ(t.paid("Bonifico"), Currency::fromText("29.80")) << "under the form the mode names";
        EXPECT_EQ(t.paid(parolaChiave("Contante")), std::nullopt) << "nothing was paid in cash";
    }

    auto& book = form<frmPrimaNota>();
    book.Load();
    book.MaskDal->setDate(QDate(2026, 3, 1));
    book.MaskAl->setDate(QDate(2026, 3, 31));
    book.CmdCerca_Click();
    const ListModel& m = book.ListaPrimaNota->model();
    int found = 0;
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).SubItems(4) == number) {
            ++found;
            EXPECT_EQ(m.item(i).SubItems(5), "29,80");  // money with its two decimals, as the totals show it
            EXPECT_EQ(m.item(i).SubItems(8), "10/04/2026");
        }
    EXPECT_EQ(found, 1) << "the invoice's due date in the cash book";
    EXPECT_EQ(book.txtEntrate->text(), "29,80");
    book.Unload();
}

// An invoice's payment mode is the site's own text: the takings take it under the payment form it
// names, by the form's stored keyword. A mode naming no form is cash, as the takings count every
// payment name they cannot place; the demo's "Contanti" is no row of its own.
TEST(BackOfficeDay, InvoicePaymentModeTakenUnderTheFormItNames) {
    struct Case {
        const char* mode;
        const char* form;  // the takings' row, "" cash
    } const cases[] = {{"Contanti", ""}, {"Bonifico bancario", "Bonifico"}, {"Ricevuta bancaria", ""}, {"Bancomat", "Bancomat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Day d;
        ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
        FrmBollaMag& w = *d.w;
        if (w.cmbModPag->findText(c.mode) < 0) DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (9, ?)", {QString(c.mode)});
        w.ElencaModiPagBollaFatt();
        d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kBirra, "3", "4,00")});  // 12,00
        w.cmbModPag->setCurrentIndex(w.cmbModPag->findText(c.mode));
        ASSERT_EQ(w.cmbModPag->currentText(), c.mode);
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        DayTakings t(QDate(2026, 3, 10));
        QStringList rows;
        for (const TakingsTotals::PaymentRow& r : t.w.totals.paymentRows) rows << r.name + "=" + r.amount.toText(2);
        const QString form = *c.form ? QString(c.form) : parolaChiave("Contante");
        EXPECT_EQ(rows.join(' ').toStdString(), (form + "=12.00").toStdString());
        // The save's keyword of the form needs no look-up of the site's forms inside its unit.
        EXPECT_FALSE(d.site.errors().contains("CercaNomeFormaPagamento")) << d.site.errors().toStdString();
    }
}

// Choosing the customer of a delivery note empties the time (the save then stores its own time)
// and shows the customer's transport, a single blank when it has none: the save asks for one.
TEST(BackOfficeDay, DeliveryNoteCustomerEmptiesTimeAndTakesItsTransport) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    w.newDocument(commercial::DocumentKind::DeliveryNote);
    w.TxtOraDDT->setText("10:15");
    w.cmbTrasporto->setCurrentText("Vettore");
    w.OptCliFor.at(1)->click();
    w.CmbClientiBolla->setEditText(kCustomer);
    w.VisualizzaDatiClienteBolla();
    EXPECT_EQ(w.TxtRagioneSocialeBolla->text(), kCustomer);
    EXPECT_EQ(w.TxtOraDDT->text(), "");
    EXPECT_EQ(w.cmbTrasporto->currentText(), " ");
}

// The takings' invoice figures are the invoices' own: the taxable and VAT the window shows are
// those the invoices were issued with, the same the printed invoice list adds up.
TEST(BackOfficeDay, TakingsInvoiceTaxableIsTheInvoicesOwn) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    // Two rows of 0,07 at 22 %: 0,06 net each by the row, 0,11 on the invoice's VAT summary.
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kBirra, "1", "0,07"), Day::typed(kBirra, "1", "0,07")});
    const commercial::DocumentTotals issued = commercial::CalcolaTotali(w.document());
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::typed(kBirra, "1", "4,00")});
    const commercial::DocumentTotals returned = commercial::CalcolaTotali(w.document());
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});

    DayTakings t(QDate(2026, 3, 10));
    const ListModel& list = t.w.ListaFatture->model();
    Currency listed;
    for (int i = 1; i <= list.count(); ++i) listed += amountFromText(list.item(i).SubItems(7));
    EXPECT_EQ(t.w.totals.invoiceNet, issued.taxable - returned.taxable);
    EXPECT_EQ(t.w.totals.invoiceVat, issued.vat - returned.vat);
    EXPECT_EQ(t.w.totals.invoiceNet, listed) << "the window and the printed list";
}

// The sales chart's month axis reads months in every language ("Mar" is March, not Tuesday).
TEST(BackOfficeDay, SalesChartMonthsInEnglish) {
    DemoStation site(DemoOptions{"MAGAZZINO", "English"});
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    auto& chart = form<frmGraficoVendite>();
    chart.Load();
    chart.CmdStorico_Click();
    const auto axes = chart.MSChart1->chart()->axes(Qt::Horizontal);
    ASSERT_FALSE(axes.isEmpty());
    auto* months = qobject_cast<QBarCategoryAxis*>(axes.first());
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->categories(),
              QStringList({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}));
    chart.Unload();
}

// The 800x600 takings list the invoices of the lines shown with a credit note's amounts negative,
// as the 1024x768 window does: the list adds up to what the invoices took.
TEST(BackOfficeDay, SmallTakingsListTheCreditNoteNegative) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kBirra, "3", "4,00")});
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    d.invoiceTab(commercial::DocumentKind::CreditNote, {Day::typed(kBirra, "1", "4,00")});
    const QString note = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});

    RiepilogoIncassi800x600& t = smallTakingsOfInvoices(QDate(2026, 3, 10));
    const ListModel& list = t.ListaFatture->model();
    ASSERT_EQ(list.count(), 2);
    Currency total;
    for (int i = 1; i <= list.count(); ++i) {
        total += amountFromText(list.item(i).SubItems(4));
        if (list.item(i).Text == note) EXPECT_EQ(amountFromText(list.item(i).SubItems(4)), Currency(-4));
    }
    EXPECT_EQ(total, Currency(8));
    t.Unload();
}

// The movement analysis is titled as such in both layouts and languages, never by a line of code.
TEST(BackOfficeDay, MovementAnalysisTitledInBothLayouts) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        const QString expected = QString(language) == "English" ? "Stock Movements Analysis" : "Analisi Movimenti di Magazzino";
        for (Form* w : std::initializer_list<Form*>{&form<AnalisiDiCarico>(), &form<AnalisiDiCarico800x600>()}) {
            w->Load();
            const QString title = w->windowTitle();  // the caption, then the program's name far on the right
            EXPECT_EQ(title.left(title.indexOf("   ")).trimmed(), expected) << title.toStdString();
            w->Unload();
        }
    }
}

namespace {

// The PDF of the invoice on the window, as its print writes it; its path.
QString invoicePdf(FrmBollaMag& w) {
    PreviewModel shown;
    setPreviewPresenter([&](PreviewModel& m) { shown = std::move(m); });
    w.StampaFattura();
    setPreviewPresenter({});
    EXPECT_TRUE(CreaFilePdf(shown));
    return platform::localPath(shown.pdfPath());
}

}  // namespace

// The invoice's PDF keeps every column inside its frame, whatever the columns' designed widths,
// and prints its footer sentence whole, words apart, in both languages.
TEST(BackOfficeDay, InvoicePdfColumnsInsideTheFrameAndTheFooterWhole) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        const bool english = QString(language) == "English";
        Day d("MAGAZZINO", language);
        ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
        d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kParmigiano, "6", english ? "9.08" : "9,08"),
                                                         Day::typed(kBirra, "2", english ? "31.00" : "31,00")});
        d.w->CalcolaTotali();
        const QString pdf = invoicePdf(*d.w);
        QProcess tool;
        tool.start("pdftotext", {"-bbox", pdf, "-"});
        ASSERT_TRUE(tool.waitForFinished(20000));
        const QString page = QString::fromUtf8(tool.readAllStandardOutput());
        const QRegularExpressionMatch size = QRegularExpression(R"re(<page width="([\d.]+)")re").match(page);
        ASSERT_TRUE(size.hasMatch());
        const double frameRight = size.captured(1).toDouble() * 20.0 / 21.0;  // the frame ends 1 cm from the edge
        QStringList words;
        for (const QRegularExpressionMatch& m : QRegularExpression(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re")
                                                    .globalMatch(page)) {
            words << m.captured(2);
            EXPECT_LE(m.captured(1).toDouble(), frameRight + 1) << m.captured(2).toStdString();
        }
        const QString text = words.join(' ').replace("&apos;", "'");
        EXPECT_TRUE(text.contains(english ? "52.38" : "52,38")) << text.toStdString();
        if (english) {
            EXPECT_TRUE(text.contains("consider ourselves jointly liable as provided for by Art. 41")) << text.toStdString();
            for (const char* heading : {"Product", "Qty", "VAT"}) EXPECT_TRUE(words.contains(heading)) << heading;
            for (const char* heading : {"Prodotto", "Q.tà", "Iva"}) EXPECT_FALSE(words.contains(heading)) << heading;
            // The transport box's captions too.
            for (const char* italian : {"Trasporto", "Causale vendita", "Aspetto esteriore", "Spese incasso", "Num. colli"})
                EXPECT_FALSE(text.contains(italian)) << italian;
            EXPECT_TRUE(text.contains("Transport Costs")) << text.toStdString();
            EXPECT_TRUE(text.contains("Dated: 10/03/2026")) << "the title's date, not \"Of:\": " << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains("non ci riterremo obbligati in solido come previsto dall'Art. 41")) << text.toStdString();
        }
    }
}

// A date in words reads in the station's language: weekday and month alike.
// On an English station the invoice tab's keys, number caption and totals read in English for
// every kind of invoice (a credit note's "SALVA N.C." and "Num N.C.:", the totals' "Varie."
// stayed Italian).
TEST(BackOfficeDay, InvoiceTabCaptionsInEnglishForEveryKind) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    struct Case {
        commercial::DocumentKind kind;
        const char *save, *print, *number;
    } cases[] = {{commercial::DocumentKind::Invoice, "SAVE INVOICE", "PRINT INVOICE", "Invoice No.:"},
                 {commercial::DocumentKind::CreditNote, "SAVE C.N.", "PRINT C.N.", "C.N. No.:"},
                 {commercial::DocumentKind::DebitNote, "SAVE D.N.", "PRINT D.N.", "D.N. No.:"}};
    for (const Case& c : cases) {
        w.newDocument(c.kind);
        EXPECT_EQ(w.CmdSalvaFattura->text().toStdString(), c.save);
        EXPECT_EQ(w.CmdStampaFattura->text().toStdString(), c.print);
        EXPECT_EQ(w.LblCliente.at(11)->text().toStdString(), c.number);
    }
    EXPECT_EQ(Traduci(w.LblVarie->text()).toStdString(), "Sundries");
}

// On an English station the delivery-note tab reads in English: its frame, transport, discount,
// the two ticks and the print key (they stayed Italian).
TEST(BackOfficeDay, DeliveryNoteTabCaptionsInEnglish) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    d.deliveryNote({Day::row(kBirra, 2)});
    d.w->SSTab1->setCurrentIndex(1);
    d.w->Show();
    EXPECT_EQ(untranslatedCaptions(d.w->FraBolla, {"CmbClientiBolla", "TxtRagioneSocialeBolla", "CmbCausale", "cmbTrasporto"})
                  .join('|')
                  .toStdString(),
              "");
}

TEST(BackOfficeDay, DateInWordsInEnglish) {
    DemoStation site(DemoOptions{"MAGAZZINO", "English"});
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    EXPECT_EQ(DataInLettere(QDate(2026, 12, 19)), "Saturday 19 December 2026");
    EXPECT_EQ(DataInLettere(QDate(2026, 3, 9)), "Monday 9 March 2026");
}

// A delivery note loaded on the 800x600 layout books its cost on the movement, the same cost the
// stock's average takes: the movement analysis values it instead of leaving it out.
TEST(BackOfficeDay, SmallLayoutDeliveryNoteLoadKeepsItsCost) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    loadFiveAtForty(goodsreceipt::KindDeliveryNote, "B-12", true);
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico WHERE NumDocumento = 'B-12'")),
              Currency::fromText("0.40"));
    const MovementListLoad analysed =
        loadIncomingMovements(DayRange{QDate(2026, 3, 10), QDate(2026, 3, 10)}, BoundConditions(), ProductFilter(), false, "AnalisiDiCarico");
    EXPECT_EQ(analysed.totals.purchase, Currency(2));
}

// A delivery note saved on the documents window is offered, with its customer and causal, as the
// source of a load on the small layout's goods receipt, and its lines come in as they were
// delivered: one row per line, the quantity and the customer of the note.
TEST(BackOfficeDay, SavedDeliveryNoteIsTheSourceOfASmallLayoutLoad) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    d.deliveryNote({Day::row(kParmigiano, 3), Day::row(kBirra, 6)});
    run([&] { d.w->cmdSalvaBolla_Click(); }, {"yes", "no"});
    const QString number = DbPuntoCassa.scalar("SELECT Num_Bolla FROM ListaBolle").toString();
    ASSERT_FALSE(number.isEmpty());

    auto& load = form<OrdiniCarico800x600>();
    load.Load();
    ASSERT_EQ(load.ListaBolle->model().count(), 1);
    const ListItem& note = load.ListaBolle->model().item(1);
    EXPECT_EQ(note.Text, number);
    EXPECT_EQ(note.SubItems(2), kCustomer);
    EXPECT_EQ(note.SubItems(3), "Vendita");
    load.ListaBolle->model().select(1);
    load.ListaBolle_Click();
    ASSERT_EQ(load.rows.size(), 2u);
    QString name = kCustomer;
    const int customer = CercaNomeClienteRam(name);
    ASSERT_GT(customer, 0);
    const std::pair<const char*, double> lines[] = {{kParmigiano, 3}, {kBirra, 6}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i].first);
        EXPECT_EQ(load.rows[i].barcode, lines[i].first);
        EXPECT_DOUBLE_EQ(load.rows[i].quantity, lines[i].second);
        EXPECT_EQ(load.rows[i].customerCode, ClientiRam()[size_t(customer)].Codice);
        EXPECT_EQ(load.rows[i].docNumber, number);
        EXPECT_EQ(load.rows[i].orderRowId, 0);
    }
    load.Unload();
}

// The cash book's income and expense of the day beside an invoice's due date: each stored once as
// typed, listed with the invoice's row, and the totals under the list are what came in less what
// went out.
TEST(BackOfficeDay, CashBookIncomeAndExpenseBesideTheInvoice) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::typed(kBirra, "3", "4,00")});  // 12,00
    w.DataDalRecRep->setDate(QDate(2026, 3, 31));
    w.TxtImportoScadenze->setText("12,00");
    w.CmdAggiungiData_Click();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});

    auto& book = form<frmPrimaNota>();
    book.Load();
    enterCashBookLine(book, QDate(2026, 3, 10), "150,00", "0", "Versamento soci");
    enterCashBookLine(book, QDate(2026, 3, 10), "0", "42,35", "Bolletta luce");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 3);
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Uscite FROM PrimaNota WHERE Note = 'Bolletta luce'")),
              Currency::fromText("42.35"));

    book.MaskDal->setDate(QDate(2026, 3, 1));
    book.VisualizzaLista(false);
    EXPECT_EQ(book.ListaPrimaNota->model().count(), 3);
    EXPECT_EQ(book.txtEntrate->text(), "162,00");
    EXPECT_EQ(book.txtUscite->text(), "42,35");
    EXPECT_EQ(book.TxtTotale->text(), "119,65");
    book.Unload();
}

// An invoice's stock exits keep the kind keyword "Fattura" on an English station, as a delivery
// note's keep "DDT": the rows read the same whatever language wrote them. Rows an older build
// stored under the station's word ("Invoice") are still found by every reader: the reopened
// invoice, the takings and the deletion that gives the goods back.
TEST(BackOfficeDay, InvoiceExitsKeepTheKeywordInEveryLanguage) {
    for (const bool olderRows : {false, true}) {
        SCOPED_TRACE(olderRows ? "rows stored as \"Invoice\"" : "rows as written now");
        Day d("MAGAZZINO", "English");
        ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
        FrmBollaMag& w = *d.w;
        const double before = stock(kBirra);
        d.invoiceTab(commercial::DocumentKind::Invoice, {Day::row(kParmigiano, 2), Day::row(kBirra, 3)});
        const QString number = w.TxtProgFattura->text();
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        const Currency total = Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = ?", {number}));
        ASSERT_GT(total, Currency());
        QSqlQuery q = DbPuntoCassa.query("SELECT DISTINCT TipoDocumento FROM MovimentiScarico WHERE NumDocumento = ?", {number});
        QStringList kinds;
        while (q.next()) kinds << q.value(0).toString();
        EXPECT_EQ(kinds, QStringList{"Fattura"});
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = ? AND TipoDocumento = 'Fattura'", {number}).toInt(), 2);
        if (olderRows) DbPuntoCassa.exec("UPDATE MovimentiScarico SET TipoDocumento = 'Invoice' WHERE NumDocumento = ?", {number});

        w.openSavedDocument(commercial::DocumentKind::Invoice, number);
        for (const commercial::DocumentRow& r : w.document().rows) EXPECT_GT(r.stockExitId, 0) << r.barcode.toStdString();
        MovementSearch search;
        search.documentKind = parolaChiave("Fattura");  // as the movement analysis' kind combo offers it
        const BoundConditions where = movementConditions(search);
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico WHERE " + where.sql(), where.values()).toInt(), 2);
        {
            DayTakings t(QDate(2026, 3, 10));
            EXPECT_EQ(t.w.totals.invoiceTotal, total);
        }
        {
            RiepilogoIncassi800x600& t = smallTakingsOfInvoices(QDate(2026, 3, 10));
            EXPECT_EQ(t.ListaFatture->model().count(), 1) << "the small takings list the invoice";
            t.Unload();
        }
        EXPECT_EQ(stock(kBirra), before - 3);
        QString why;
        ASSERT_TRUE(commercial::deleteCommercialDocument(number, false, &why)) << why.toStdString();
        EXPECT_EQ(stock(kBirra), before) << "the goods back once";
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = ?", {number}).toInt(), 0);
    }
}

// On an English station a bank-transfer invoice stands in the takings under the form's English
// name, as the till shows its forms; the invoice keeps the stored keyword.
TEST(BackOfficeDay, BankTransferInvoiceShownInTheStationsLanguage) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.invoiceTab(commercial::DocumentKind::Invoice, {Day::row(kBirra, 3)});
    w.cmbModPag->setCurrentIndex(w.cmbModPag->findText("Bonifico bancario"));
    ASSERT_EQ(w.cmbModPag->currentText(), "Bonifico bancario");
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    const Currency total = Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = ?", {number}));
    DayTakings t(QDate(2026, 3, 10));
    QStringList rows;
    for (const TakingsTotals::PaymentRow& r : t.w.totals.paymentRows) rows << r.name + "=" + r.amount.toText(2);
    EXPECT_EQ(t.paid("Bank Transfer"), total) << rows.join(' ').toStdString();
    EXPECT_EQ(t.paid("Bonifico"), std::nullopt) << "the keyword is stored, not shown";
}

namespace {
const char* const kAceto = "8002345000051";  // 4 %, sold at 8,50

// The stock list's row of the barcode picked as a touch picks it.
void pickFromStockList(FrmBollaMag& w, const char* barcode) {
    w.SSTab2->setCurrentIndex(6);
    if (w.LstProdotti->model().count() == 0) w.VisualizzaMagazzino(QString());
    ListModel& list = w.LstProdotti->model();
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).Text == barcode) list.select(i);
    ASSERT_EQ(list.item(list.selectedIndex()).Text, barcode);
    w.LstProdotti_Click();
}
}  // namespace

// A product picked from the stock list puts its two prices into the row frame in the station's
// form, from the product's price (the English frame showed the gross "8,50" beside the net
// "8.17"); the confirmed row keeps those amounts.
TEST(BackOfficeDay, RowFramePricesInTheStationsForm) {
    struct Case {
        const char *language, *gross, *net, *total;
    } cases[] = {{"Italiano", "8,50", "8,1731", "Totale: 8,50"}, {"English", "8.50", "8.1731", "Total: 8.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Day d("MAGAZZINO", c.language);
        ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
        FrmBollaMag& w = *d.w;
        w.newDocument(commercial::DocumentKind::Invoice);
        pickFromStockList(w, kAceto);
        EXPECT_EQ(w.TxtPrezzoVenditaLordo->text().toStdString(), c.gross);
        EXPECT_EQ(w.TxtPrezzoVenditaNetto->text().toStdString(), c.net);
        EXPECT_EQ(w.LblTotale->text().toStdString(), c.total);
        w.txtQuantita->setText("2");
        w.cmdConferma_Click();
        ASSERT_EQ(w.document().rows.size(), 1u);
        const commercial::DocumentRow& r = w.document().rows[0];
        // Each unit at the quantity: 2 x 8,50 = 17,00 and 2 x 8,1731 = 16,35.
        EXPECT_EQ(r.grossUnit, Currency::fromText("8.50"));
        EXPECT_EQ(r.netUnit, Currency::fromText("8.1731"));
        EXPECT_EQ(r.grossAmount, Currency(17));
        EXPECT_EQ(r.netAmount, Currency::fromText("16.35"));
    }
}

// The row list shows the quantity and the discount as they were typed in the row frame
// ("1,50", not "1,5"), while the row keeps the figures they read as.
TEST(BackOfficeDay, QuantityAndDiscountShowAsTyped) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    w.newDocument(commercial::DocumentKind::Invoice);
    pickFromStockList(w, kAceto);
    w.txtQuantita->setText("1,50");
    w.TxtSconto->setText("5,0");
    w.cmdConferma_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.document().rows[0].quantity, 1.5);
    EXPECT_DOUBLE_EQ(w.document().rows[0].discount, 5);
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(3), "1,50");
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(6), "5,0");
    // A discount too large for the whole-number check is logged, then a typing error.
    pickFromStockList(w, kAceto);
    w.TxtSconto->setText("40000");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("lblMsg"), "Errore Digitazione");
    }
    EXPECT_EQ(w.document().rows.size(), 1u);
    EXPECT_TRUE(d.site.errors().contains("CmdConferma_Click")) << d.site.errors().toStdString();
}

// Every row picked from the stock list and confirmed in the row frame multiplies: its quantity
// times each unit it shows, less its discount, is the amount beside it to the cent, and the
// document's figures are the rows' sums. A product picked leaves the discount box as it was.
TEST(BackOfficeDay, TypedRowsMultiplyToTheirAmounts) {
    struct Case {
        const char *barcode, *quantity, *discount;
        const char *netUnit, *net, *gross;
    } cases[] = {
        {"8002345000013", "3", "0", "4.6154", "13.85", "14.40"},     // tagliatelle 4,80 at 4 %: 3 x 4,6154
        {"8001234000028", "24", "0", "2.2727", "54.55", "60.00"},    // aranciata 2,50 at 10 %: 60,00 / 1,10
        {"8002345000044", "2", "10", "12.4038", "22.33", "23.22"},   // olio 12,90 at 4 %, 10 % off
        {"8002345000037", "1", "10", "8.5577", "7.70", "8.01"},      // one parmigiano 8,90, 10 % off
    };
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    w.newDocument(commercial::DocumentKind::Invoice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barcode);
        const QString held = w.TxtSconto->text();
        pickFromStockList(w, c.barcode);
        EXPECT_EQ(w.TxtSconto->text(), held) << "the pick leaves the discount box alone";
        w.txtQuantita->setText(c.quantity);
        w.TxtSconto->setText(c.discount);
        w.cmdConferma_Click();
        ASSERT_FALSE(w.document().rows.empty());
        const commercial::DocumentRow& r = w.document().rows.back();
        EXPECT_EQ(r.netUnit, Currency::fromText(c.netUnit));
        EXPECT_EQ(r.netAmount, Currency::fromText(c.net));
        EXPECT_EQ(r.grossAmount, Currency::fromText(c.gross));
        // What the list shows, read back as a customer reads the printed row.
        const ListItem shown = commercial::documentRowItem(r);
        const double q = readRegionalNumber(shown.SubItems(3)), kept = 1 - readRegionalNumber(shown.SubItems(6)) / 100;
        EXPECT_EQ(centsHalfEven(amountFromText(shown.SubItems(4)) * (q * kept)), amountFromText(shown.SubItems(7))) << "net row";
        EXPECT_EQ(centsHalfEven(amountFromText(shown.SubItems(5)) * (q * kept)), amountFromText(shown.SubItems(9))) << "gross row";
    }
    w.CalcolaTotali();
    const commercial::DocumentTotals t = commercial::CalcolaTotali(w.document());
    // A customer adding up the rows' columns finds the totals: the taxable is the rows' net
    // amounts (13,85 + 54,55 + 22,33 + 7,70), the VAT the rest of the total, and each rate's line
    // its own rows' net and the rate of it.
    EXPECT_EQ(t.taxable, Currency::fromText("98.43"));
    EXPECT_EQ(t.total, Currency::fromText("105.63"));
    EXPECT_EQ(t.vat, Currency::fromText("7.20"));
    std::map<int, Currency> netOfRate;
    for (const commercial::DocumentRow& r : w.document().rows) netOfRate[r.vatRate.value_or(-1)] += r.netAmount;
    Currency lines;
    for (const commercial::VatSummaryLine& l : t.summary) {
        EXPECT_EQ(l.taxable, netOfRate[l.rate]) << l.rate;
        lines += l.taxable + l.vat;
    }
    EXPECT_EQ(lines, t.total) << "the VAT summary adds up to the total";
    EXPECT_EQ(w.LblTotaleImponibile->text(), "98,43");
    EXPECT_EQ(w.LblTotaleIva->text(), "7,20");
    // The same after "Pulisci" and a change of kind: the credit note's first row has no discount.
    w.newDocument(commercial::DocumentKind::CreditNote);
    const QString cleared = w.TxtSconto->text();
    pickFromStockList(w, "8002345000013");
    EXPECT_EQ(w.TxtSconto->text(), cleared);
}

// On an English station every side list reads in English: its heading over the lists ("Storico
// Fatture" stayed Italian), its tab and its columns, each column's heading whole ("Num.Fattura" was
// cut).
TEST(BackOfficeDay, SideListHeadingsInEnglishAndWhole) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    w.Show();
    for (int tab = 0; tab < w.SSTab2->count(); ++tab) {
        if (!w.SSTab2->isTabVisible(tab)) continue;
        SCOPED_TRACE(tab);
        w.SSTab2->setCurrentIndex(tab);
        QApplication::processEvents();
        QWidget* page = w.SSTab2->widget(tab);
        // The quick search's title is made of its two translated captions; a stored document
        // word ("Bolla") keeps no translation.
        QStringList untranslated = untranslatedCaptions(page, {"FrRicercaVeloce"});
        untranslated.removeIf([](const QString& c) { return storedWords().contains(c.section(": ", 1).toUpper()); });
        EXPECT_EQ(untranslated.join('|').toStdString(), "");
        QWidget heading;
        new QLabel(w.LblProdotti->text(), &heading);
        EXPECT_EQ(untranslatedCaptions(&heading).join('|').toStdString(), "");
        for (ListView* list : page->findChildren<ListView*>())
            if (list->isVisibleTo(page)) EXPECT_EQ(cutHeadings(list).join('|').toStdString(), "") << list->objectName().toStdString();
    }
    EXPECT_EQ(untranslatedCaptions(w.SSTab2, {"FrRicercaVeloce"}).join('|').toStdString(), "");
}

// The first tab the user touches after the window opens is handled as every other: moving from an
// invoice with rows to the delivery note asks first, clears the invoice and shows the delivery
// note's headings (the first move was ignored: no question, the invoice's rows and headings on
// the delivery-note tab).
TEST(BackOfficeDay, FirstTabMoveAsksAndSetsTheTabsHeadings) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    w.loadRows({Day::row(kBirra, 2)});
    const QStringList asked = run([&] { w.SSTab1->setCurrentIndex(1); }, {"yes"});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Si sta passando da scheda Fattura")) << asked[0].toStdString();
    EXPECT_TRUE(w.document().rows.empty());
    EXPECT_EQ(w.FrTotali.at(0)->title(), "Totali DDT");
    EXPECT_EQ(w.LblListaComposizione->text(), "Lista Composizione DDT");
}


// On an English station the delivery note still prints its fixed Italian words: the title with
// the transport's start, the causal, the tax numbers, the destination and the footer.
TEST(BackOfficeDay, DeliveryNotePrintOnAnEnglishStation) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    d.deliveryNote({Day::row(kBirra, 12), Day::row(kParmigiano, 3)});
    d.w->txtDestBolla->setText("Magazzino Ferri");
    const PrintJob job = commercial::deliveryNotePrintJob(d.w->document(), QDateTime(QDate(2026, 3, 10), QTime(9, 30))).printJob();
    QStringList printed;
    for (int k = 1; k <= 11; ++k) printed << job.array[0].Testo[k];
    for (int k = 1; k <= 2; ++k) printed << job.array[3].Testo[k];
    const QString text = printed.join('|');
    for (const char* italian : {"Doc. di trasporto", " del ", "Inizio trasporto", "Causale", "P. IVA", "C.FISC.", "Destinazione Merce", "Trasporto a mezzo",
                                "Totale Colli"})
        EXPECT_TRUE(text.contains(italian)) << italian << " in " << text.toStdString();
    EXPECT_TRUE(job.array[0].Testo[5].contains("10/03/2026 09:30")) << job.array[0].Testo[5].toStdString();
    EXPECT_TRUE(job.array[3].Testo[2].startsWith("Totale Colli: ")) << job.array[3].Testo[2].toStdString();
}

// The print commands' layouts as the preview gets them from the window, on an English station:
// the delivery note's start of transport is its date at the time of the print, whatever time the
// note holds, with its words in Italian; the receipt's tax numbers keep "P.I. " and "C.F. ".
TEST(BackOfficeDay, PrintedLayoutsTakeThePrintTimeAndTheirFixedWords) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    std::vector<PreviewModel> shown;
    setPreviewPresenter([&](PreviewModel& m) { shown.push_back(std::move(m)); });
    d.deliveryNote({Day::row(kBirra, 12)});
    w.txtProgBolla->setText("12/26");
    w.txtDataBolla->setText("01/02/2024");
    w.TxtOraDDT->setText("08:15");
    w.TxtTotaleColli->setText("3");
    w.TxtScontoBolla->setText("10");
    const Currency net = w.document().rows.at(0).netAmount;
    d.site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(14, 35)));
    w.StampaBolla();
    ASSERT_EQ(shown.size(), 1u);
    // The note's discount lands in each printed row's net total, under the note's own settings.
    EXPECT_EQ(shown[0].TxtNomePerSalvataggio, "File_ListaBolla");
    EXPECT_EQ(shown[0].TxtNumeroCampi, "13");
    EXPECT_EQ(shown[0].TxtTipoDocumento, "1");
    ASSERT_EQ(shown[0].ListaAnteprimaStampa.count(), 1);
    EXPECT_EQ(amountFromText(shown[0].ListaAnteprimaStampa.item(1).SubItems(7)), (net * 0.9).rounded(2));
    EXPECT_EQ(w.document().rows.at(0).netAmount, net) << "the note keeps its own figures";
    const RigaStampa& note = shown[0].job.array[0];
    EXPECT_EQ(note.Testo[4], "P. IVA: 02211340371C.FISC.: ");
    EXPECT_EQ(note.Testo[5], "- Doc. di trasporto: 12/26 del 01/02/2024     Inizio trasporto data e ora: 01/02/2024 14:35");
    EXPECT_EQ(note.Testo[6], "Causale:Vendita");
    EXPECT_EQ(shown[0].job.array[3].Testo[1], "Trasporto a mezzo: Vettore");
    EXPECT_EQ(shown[0].job.array[3].Testo[2], "Totale Colli: 3");

    w.newDocument(commercial::DocumentKind::Receipt);
    w.txtPIVARicevuta->setText("0123");
    w.txtCodFiscRicevuta->setText("RSSMRA");
    w.loadRows({Day::row(kBirra, 1)});
    w.StampaRicevuta();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].job.array[0].Testo[4], "P.I. 0123    C.F. RSSMRA");
    w.txtPIVARicevuta->setText("  ");
    w.StampaRicevuta();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].job.array[0].Testo[4], "C.F. RSSMRA") << "a VAT number of blanks counts as none";
    setPreviewPresenter({});
}

namespace {

// Each row of the list as a customer checks it: its quantity times each unit shown, less its
// discount, is the amount beside it to the cent, read off the shown texts.
void expectRowsMultiply(const ListModel& list) {
    ASSERT_GT(list.count(), 0);
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& shown = list.item(i);
        SCOPED_TRACE(shown.SubItems(1).toStdString() + " " + shown.SubItems(3).toStdString() + " x " + shown.SubItems(4).toStdString() +
                     " / " + shown.SubItems(5).toStdString());
        const double q = readRegionalNumber(shown.SubItems(3)), kept = 1 - readRegionalNumber(shown.SubItems(6)) / 100;
        const auto times = [&](int unit) { return std::llround(readRegionalNumber(shown.SubItems(unit)) * q * kept * 100); };
        EXPECT_EQ(times(4), amountFromText(shown.SubItems(7)).raw() / 100) << "net row";
        EXPECT_EQ(times(5), amountFromText(shown.SubItems(9)).raw() / 100) << "gross row";
    }
}

}  // namespace

// The total discount of a delivery note with a discounted row reads the same as typed, reopened,
// invoiced and the invoice reopened: 2 x 3,50 at 22 % less 10 % is 0,70 off (the reopened note and
// its invoice counted it from the net unit cut to the cent, 2,86, and showed 0,69).
TEST(BackOfficeDay, ADiscountedRowsTotalDiscountKeepsThroughTheNoteAndItsInvoice) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.deliveryNote({Day::typed("8001234000059", "2", "3,50", "10"), Day::typed("8001234000028", "24", "2,50")});
    ASSERT_EQ(w.LblTotSconto->text(), "0,70") << "as typed";
    const QString typedTotal = w.LblTotaleFattura->text();
    const QString note = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    EXPECT_EQ(w.LblTotSconto->text(), "0,70") << "the note reopened";
    const std::vector<commercial::DocumentRow> rows = w.document().rows;
    d.invoiceTab(commercial::DocumentKind::Invoice, rows);
    w.txtProgBolla->setText(note);
    w.TxtBollaDaFatturare->setText("Si");
    EXPECT_EQ(w.LblTotSconto->text(), "0,70") << "the note's invoice";
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    w.openSavedDocument(commercial::DocumentKind::Invoice, number);
    EXPECT_EQ(w.LblTotSconto->text(), "0,70") << "the invoice reopened";
    EXPECT_EQ(w.LblTotaleFattura->text(), typedTotal);
}

// A delivery note keeps only its rows' amounts: reopened, and made into an invoice that is saved and
// reopened in turn, its rows show units that multiply to the amounts beside them (a net unit cut
// to the cent, "2,27 x 2" beside 4,55, did not).
TEST(BackOfficeDay, ReopenedAndInvoicedRowsMultiply) {
    Day d;
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    d.deliveryNote({Day::typed("8001234000028", "2", "2,50"), Day::typed("8001234000028", "24", "2,50"),
                    Day::typed("8002345000013", "3", "4,80"), Day::typed("8001234000028", "150", "2,50")});
    const QString note = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    ASSERT_EQ(w.document().rows.size(), 4u);
    EXPECT_EQ(w.document().rows[0].netAmount, Currency::fromText("4.55")) << "the amounts stay as they are";
    {
        SCOPED_TRACE("reopened delivery note");
        expectRowsMultiply(w.LstProdBollaFat->model());
    }
    const std::vector<commercial::DocumentRow> rows = w.document().rows;
    d.invoiceTab(commercial::DocumentKind::Invoice, rows);
    w.txtProgBolla->setText(note);
    w.TxtBollaDaFatturare->setText("Si");
    {
        SCOPED_TRACE("invoice of the note");
        expectRowsMultiply(w.LstProdBollaFat->model());
    }
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    w.openSavedDocument(commercial::DocumentKind::Invoice, number);
    SCOPED_TRACE("reopened invoice");
    expectRowsMultiply(w.LstProdBollaFat->model());
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(4), "2,2727") << "the net unit at the precision of the amount";
}

// On an English station the editor's customer lists offer the walk-in customer in the station's
// word, never its stored keyword; an invoice and a delivery note made out to it by the editor store
// the keyword, and reopen showing the word.
TEST(BackOfficeDay, WalkInCustomerShownInTheStationsWordAndStoredAsItsKeyword) {
    Day d("MAGAZZINO", "English");
    ASSERT_NE(d.w, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = *d.w;
    const QString word = "Walk-in customer", keyword = walkInCustomerKeyword();
    ASSERT_NE(walkInCustomerCode(), 0);
    for (QComboBox* c : {w.CmbClientiFattura, w.CmbClientiBolla, w.CmbClientiRicevuta, w.cmbClienteProdotto}) {
        EXPECT_GE(c->findText(word), 0) << c->objectName().toStdString();
        EXPECT_LT(c->findText(keyword), 0) << c->objectName().toStdString();
    }
    const auto choose = [](QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    const auto fillBlank = [](QLineEdit* box, const char* value) {
        if (box->text().trimmed().isEmpty()) box->setText(value);
    };

    w.newDocument(commercial::DocumentKind::Invoice);
    choose(w.CmbClientiFattura, word);
    EXPECT_EQ(w.TxtCodClienteFattura->text().toInt(), walkInCustomerCode()) << "the word finds the card";
    fillBlank(w.txtIndirizzoFattura, "Via Roma 1");
    fillBlank(w.txtCapFattura, "40100");
    fillBlank(w.txtcittaFattura, "Bologna");
    fillBlank(w.txtPIVAFattura, "02211340371");
    w.loadRows({Day::row(kBirra, 1)});
    const QString invoice = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM ListaFatture WHERE Num_Fattura = ?", {invoice}).toString(), keyword);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = ?", {word}).toInt(), 0) << "no second card";
    w.openSavedDocument(commercial::DocumentKind::Invoice, invoice);
    EXPECT_EQ(w.CmbClientiFattura->currentText(), word);

    w.newDocument(commercial::DocumentKind::DeliveryNote);
    w.OptCliFor.at(1)->click();
    choose(w.CmbClientiBolla, word);
    EXPECT_EQ(w.TxtRagioneSocialeBolla->text(), word);
    fillBlank(w.txtIndirizzoBolla, "Via Roma 1");
    fillBlank(w.txtCapBolla, "40100");
    fillBlank(w.txtCittaBolla, "Bologna");
    fillBlank(w.txtPivaBolla, "02211340371");
    w.cmbTrasporto->setCurrentText("Vettore");
    w.CmbCausale->setCurrentText("Vendita");
    commercial::DocumentRow row = Day::row(kBirra, 2);
    row.customer = word;  // as the row frame's customer list offers it
    w.loadRows({row});
    const QString note = w.txtProgBolla->text();
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    QSqlQuery h = DbPuntoCassa.query("SELECT Ragione_Sociale, CodCliente FROM ListaBolle WHERE Num_Bolla = ?", {note});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), keyword);
    EXPECT_EQ(h.value(1).toInt(), walkInCustomerCode());
    h.finish();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ClienteProdotto FROM MovimentiBolle WHERE IdBolla = ?", {note}).toString(), keyword);
    w.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
    EXPECT_EQ(w.CmbClientiBolla->currentText(), word);
    EXPECT_EQ(w.TxtRagioneSocialeBolla->text(), word);
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].customer, keyword) << "held as stored";
}
