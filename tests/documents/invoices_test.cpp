// The invoice from receipts on a small site: the number and the invoices issued, the receipts of
// the day and their rows, the totals, the refusals, issuing through the restaurant's invoice
// record, the A4 layout on a recording printer, the pre-bill route, the PDF copy, the output keys,
// the reload of an invoice and the restaurant invoice window's hand-over.
#include "orderhistorydocument.h"
#include "cashdesk/sale/tillrecords.h"
#include "masterdata/departments.h"
#include "core/base/inifiles.h"
#include "core/base/paymentkeywords.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "core/settings/companydata.h"
#include "core/settings/stationsettings.h"
#include "documents/invoices/frmfatture.h"
#include "documents/invoices/invoicedata.h"
#include "documents/invoices/invoiceoutputs.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/printsurface.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurantdocument.h"
#include "uifixture.h"

#include <cmath>
#include <map>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using platform::Currency;
using invoices::Row;

namespace {

const QDate kToday(2024, 3, 5);

struct InvoiceSite : UiFixture {
    InvoiceSite() : UiFixture(options()) {
        clock().set(QDateTime(kToday, QTime(21, 0)));
        parolechiavetradotte();
        resetCustomerTable();
        ClientiRam().resize(1);
        addCustomer(7, "Rossi Srl", "Via Roma 1", "Milano", "20100", "01234567890", "");
        addCustomer(8, "Bianchi", "Via Po 2", "Torino", "10100", "", "BNCMRA80A01L219X");
        ClientiRam().emplace_back();
        CompanyData& c = companyData();
        c.NomeTitolare = "Mario";
        c.RagioneSociale = "Trattoria Da Mario";
        c.Indirizzo = "Piazza Duomo 3";
        c.Città = "Pavia";
        c.PartitaIVA = "09876543210";
        fiscalDevice().NameHD = "SLIP";
        dbContabilita.exec("DELETE FROM Progressivi");
        dbContabilita.exec("INSERT INTO Progressivi (Fatture, Ricevute) VALUES (12, 1)");
        auto surface = std::make_unique<RecordingSurface>();
        printer = surface.get();
        setPrinter(std::move(surface));
    }
    ~InvoiceSite() { resetPrinter(); setPreviewPresenter({}); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    static void addCustomer(qint32 code, const char* name, const char* street, const char* town, const char* cap, const char* vat,
                            const char* tax) {
        RecordClienteRam c;
        c.Codice = code;
        c.CodiceCliente = code;
        c.Ragione_Sociale = name;
        c.Indirizzo = street;
        c.Citta = town;
        c.Cap = cap;
        c.P_IVA = vat;
        c.Cod_Fisc = tax;
        ClientiRam().push_back(c);
        DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Citta, Cap, P_IVA, Cod_Fisc) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {QString::number(code), name, street, town, cap, vat, tax});
    }
    // A table's receipt stored by the bill's document writer under the number's counter, or a
    // fiscal receipt recorded by the restaurant's receipt writer after the till printed it.
    static void receipt(const char* table, const char* code, const QDate& day, const char* time, const char* tavolo, const char* total) {
        const QString number = code;
        const QDateTime when(day, QTime::fromString(time, "hh:mm"));
        if (QString(table) == "RicevuteStFiscale") {
            dbContabilita.exec("UPDATE Progressivi SET Ricevute = ?", {number.section('/', 0, 0).toInt()});
            platform::UnitOfWork uow(dbContabilita);
            RestaurantReceiptRecord r;
            r.when = when;
            r.number = 7;
            r.totale = r.unrounded = platform::Currency::fromText(total);
            r.tavolo = tavolo;
            r.coperti = "2";
            r.cameriere = "Luca";
            r.comanda = "5";
            r.modalita = paymentKeyword(kPaymentCash);
            EXPECT_EQ(writeReceiptRecord(uow, r), number);
            uow.commit();
            return;
        }
        RestaurantDocument d;
        d.counter = number.section('/', 0, 0).toInt();
        d.when = when;
        d.total = total;
        d.table = tavolo;
        d.covers = 2;
        d.waiter = "Luca";
        d.order = "5";
        EXPECT_EQ(writeRestaurantDocument(d), number);
    }
    static void dishLine(const char* code, const char* dish, double qty, double amount, bool invoice = false) {
        writeOrderHistoryLine(invoice ? 2 : 1, code, dish, qty, amount);
    }
    frmFatture& window() { return form<frmFatture>(); }
    // The window filled by hand with a customer and rows of 11,00 each, nothing recorded yet.
    frmFatture& ready(int rows) {
        frmFatture& w = window();
        w.txtIntesta->setEditText("Rossi Srl");
        w.txtIndirizzo->setText("Via Roma 1");
        w.txtCitta->setText("Milano");
        w.txtPIVA->setText("01234567890");
        std::vector<Row> list;
        for (int i = 0; i < rows; ++i) list.push_back(row(QString("Piatto %1").arg(i + 1), "11,00", 10));
        w.setRows(list);
        return w;
    }
    // A row as the window is handed it: its texts and its figures (one piece).
    static Row row(const QString& description, const QString& amount, int rate, const QString& shown = QString(), double quantity = 1) {
        return {"0", description, regionalNumberText(quantity), shown.isNull() ? amount : shown, "1", QString::number(rate), "10",
                Quantity::fromDouble(quantity), platform::Currency::fromText(QString(amount).remove('.').replace(',', '.')), rate};
    }
    static int invoicesStored() { return dbContabilita.scalar("SELECT COUNT(*) FROM Fatture").toInt(); }
    int count(SurfaceOp::Kind kind) const {
        return static_cast<int>(std::count_if(printer->ops.begin(), printer->ops.end(), [&](const SurfaceOp& o) { return o.kind == kind; }));
    }
    int texts(const QString& prefix) const {
        return static_cast<int>(std::count_if(printer->ops.begin(), printer->ops.end(),
                                              [&](const SurfaceOp& o) { return o.kind == SurfaceOp::Text && o.text.startsWith(prefix); }));
    }
    RecordingSurface* printer = nullptr;
};

QString messageOf(const ModalScript& s, int i) { return s.shown()[i].texts.values().join("|"); }

}  // namespace

TEST(InvoiceNumber, NextNumberAndInvoicesIssued) {
    InvoiceSite site;
    EXPECT_EQ(invoices::progressText(42, kToday), "00042/24");
    EXPECT_EQ(invoices::progressText(123456, kToday), "123456/24");
    EXPECT_EQ(invoices::progressText(7, QDate(2031, 1, 1)), "00007/31");
    EXPECT_EQ(site.window().txtProg->text(), "00012/24");
    site.window().Unload();
    dbContabilita.exec("DELETE FROM Progressivi");
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura) VALUES ('00003/24', '2024-01-10'), ('00009/24', '2024-03-01'), "
                       "('00005/24', '2024-02-01')");
    frmFatture& w = site.window();
    EXPECT_EQ(w.txtProg->text(), "00001/24");  // no counter row
    QStringList items;
    for (int i = 0; i < w.cmbFatture->count(); ++i) items << w.cmbFatture->itemText(i);
    EXPECT_EQ(items, QStringList({"00009/24", "00005/24", "00003/24", " "}));
}

TEST(InvoiceRows, ReceiptsOfTheDayNewestFirstAndTheirRows) {
    InvoiceSite site;
    InvoiceSite::receipt("Ricevute", "3/24", kToday, "13:00", "4", "20");
    InvoiceSite::receipt("Ricevute", "4/24", kToday, "20:30", "7", "1234.5");
    InvoiceSite::receipt("Ricevute", "2/24", kToday.addDays(-1), "20:00", "1", "9");
    InvoiceSite::receipt("RicevuteStFiscale", "9/24", kToday, "12:00", "2", "5");
    InvoiceSite::dishLine(" 4/24 ", "Lasagne", 2, 18);
    InvoiceSite::dishLine("4/24", "Sconto cliente", 1, -2);
    InvoiceSite::dishLine("4/24", "Tiramisu", 1, 6, true);  // an invoice's line of the same number
    RecordProdottoRam p;
    p.Cod = 501;
    p.Descrizione = "Acqua";
    p.AliquotaIva = 22;
    ProdottiRam().append(p);
    {
        // The till's lines, through its record writer: its receipt 7 printed 9/24 (today's, and
        // yesterday's of the same number); its receipts 4 and 2 are other sales that bear the
        // numbers of the tables of 3/24 and 9/24.
        platform::UnitOfWork till(DbContabilitaCassa);
        for (const auto& [day, receipt, article, qty, value] :
             {std::tuple{kToday, 7, 501, 2.0, "3.66"}, {kToday, 7, 999, 1.0, "4"}, {kToday.addDays(-1), 7, 501, 1.0, "1.83"},
              {kToday, 4, 501, 1.0, "1.83"}, {kToday, 2, 501, 1.0, "1.83"}}) {
            TillSaleLine l;
            l.day = day;
            l.receipt = receipt;
            l.article = article;
            l.quantity = qty;
            l.value = platform::Currency::fromText(value);
            writeTillSaleLine(till, QString(), l);
        }
        till.commit();
    }
    frmFatture& w = site.window();
    const ListModel& list = w.LstRicevute->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).Text, "4/24");
    EXPECT_EQ(list.item(1).SubItems(5), "1.234,50");
    EXPECT_EQ(list.item(2).Text, "3/24");
    // A receipt of the order history: its own lines, not the till's of its table's number again.
    w.LstRicevute->model().select(1);
    w.LstRicevute_Click();
    const std::vector<Row> rows = w.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].descrizione, "Lasagne");
    EXPECT_EQ(rows[0].iva, "10");
    EXPECT_EQ(rows[1].descrizione, parolaChiave("Sconto"));
    EXPECT_EQ(rows[1].prezzo, "-2,00");
    // The totals shown are those of the receipt's rows as soon as it is chosen, and follow the
    // next receipt chosen.
    const auto shownTotal = [](const std::vector<Row>& r) { return amountRegionalText(centsHalfEven(invoices::totalsOf(r).total)); };
    EXPECT_EQ(shownTotal(rows), "16");
    EXPECT_EQ(w.TotTotaleFattura->text(), shownTotal(rows));
    // A receipt the history holds nothing of, printed on no till: no rows, whatever sale of the
    // till bears its table's number.
    w.LstRicevute->model().select(2);
    w.LstRicevute_Click();
    EXPECT_TRUE(w.rows().empty());
    EXPECT_EQ(w.TotTotaleFattura->text(), "0");
    // A fiscal-printer station lists the receipts printed on the fiscal printer; one the history
    // holds nothing of gets the lines of the till's sale that printed it, that day's.
    w.Unload();
    fiscalDevice().NameHD = "fiscale";
    frmFatture& fiscal = site.window();
    ASSERT_EQ(fiscal.LstRicevute->model().count(), 1);
    fiscal.LstRicevute->model().select(1);
    fiscal.LstRicevute_Click();
    const std::vector<Row> till = fiscal.rows();
    ASSERT_EQ(till.size(), 2u);
    EXPECT_EQ(till[0].descrizione, "Acqua");
    EXPECT_EQ(till[0].iva, "22");
    EXPECT_EQ(till[0].netto, "3");
    EXPECT_EQ(till[1].descrizione, "");  // neither a product nor a dish
    EXPECT_EQ(till[1].iva, "0");
    EXPECT_EQ(till[1].netto, "4");
    EXPECT_EQ(fiscal.TotTotaleFattura->text(), shownTotal(till));
}

TEST(InvoiceTotals, VatByTheRowsRates) {
    // The rows' figures count, whatever their shown texts read like.
    struct Case {
        std::vector<Row> rows;
        QString total, vat, taxable;
    } cases[] = {
        {{InvoiceSite::row("x", "11,00", 10)}, "11", "1", "10"},
        {{}, "0", "0", "0"},
        {{InvoiceSite::row("x", "11,00", 10), InvoiceSite::row("x", "12,20", 22)}, "23,2", "3,2", "20"},
        {{InvoiceSite::row("x", "11,00", 10, "abc"), InvoiceSite::row("x", "5,00", 0, "5.00")}, "16", "1", "15"},
    };
    for (const Case& c : cases) {
        const invoices::Totals t = invoices::totalsOf(c.rows);
        EXPECT_EQ(amountRegionalText(t.total), c.total);
        EXPECT_EQ(amountRegionalText(t.vat), c.vat);
        EXPECT_EQ(amountRegionalText(t.taxable()), c.taxable);
    }
    // A product's rate outside 0..100 is the restaurant's; a fraction goes to the nearest whole.
    EXPECT_EQ(invoices::rateFigure(22.4), 22);
    EXPECT_EQ(invoices::rateFigure(-1), restaurantVatRate());
    EXPECT_EQ(invoices::rateFigure(250), restaurantVatRate());
    // An amount shown as no number is shown as 0 and still counts by its figure.
    InvoiceSite site;
    frmFatture& w = site.ready(1);
    w.LstProdotti->model().item(1).setSubItems(3, "n/a");
    w.CalcolaTotali();
    EXPECT_EQ(w.LstProdotti->model().item(1).SubItems(3), "0");
    EXPECT_EQ(w.TotTotaleFattura->text(), "11");
    // On screen the totals are money, with their two decimals; the boxes the print reads keep the plain figures.
    w.setRows({InvoiceSite::row("x", "11,00", 10), InvoiceSite::row("x", "5,50", 0)});
    w.CalcolaTotali();
    EXPECT_EQ(QStringList({w.LblTotImponibile->text(), w.LblTotIva->text(), w.LblTotaleFattura->text()}),
              QStringList({"Imponibile: 15,50", "Iva: 1,00", "Totale Fattura: 16,50"}));
    EXPECT_EQ(QStringList({w.TxtTotaleImponibile->text(), w.TxtTotaleIva->text(), w.TotTotaleFattura->text()}),
              QStringList({"15,5", "1", "16,5"}));
}

TEST(InvoiceIssue, RefusalsPrintNothing) {
    struct Case {
        const char* what;
        std::function<void(frmFatture&)> change;
        const char* message;
        bool answerNo = false;
    } cases[] = {
        {"no rows", [](frmFatture& w) { w.LstProdotti->model().clear(); }, "Selezionare lo scontrino!"},
        {"blank name", [](frmFatture& w) { w.txtIntesta->setEditText(" "); }, "Inserire tutti i dati per la fattura"},
        {"no tax id", [](frmFatture& w) { w.txtPIVA->clear(); }, "Inserire codice fiscale o partita iva"},
        {"company", [](frmFatture&) { companyData().NomeTitolare.clear(); }, "mancano i dati societari!"},
        {"number in use", [](frmFatture& w) {
             dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura) VALUES ('12/24', '2024-02-01')");
             w.txtProg->setText("00012/24");
         }, "Progressivo di fattura", true},
        {"not recorded", [](frmFatture&) { dbContabilita.exec("DELETE FROM Progressivi"); }, "Fattura non registrata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceSite site;
        frmFatture& w = site.ready(2);
        c.change(w);
        const int stored = InvoiceSite::invoicesStored();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.answerNo ? "cmdAnnulla" : "CmdOk");
        w.CmdStampaFattura_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(messageOf(script, 0).contains(c.message)) << messageOf(script, 0).toStdString();
        EXPECT_EQ(InvoiceSite::invoicesStored(), stored);
        EXPECT_TRUE(site.printer->ops.empty());
    }
}

TEST(InvoiceIssue, ANewInvoiceIsRecordedThenPrintedOnA4) {
    InvoiceSite site;
    frmFatture& w = site.ready(14);
    w.OpStampa.at(0)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Stampa terminata", once per copy
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaFattura_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    // Number and row in one unit, the counter moved on.
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Fatture WHERE NumFattura = '00012/24' AND Totale = 154").toInt(), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT Fatture FROM Progressivi").toInt(), 13);
    EXPECT_EQ(w.txtProg->text(), "00012/24");
    // Two documents of two pages: 13 rows, then one; totals once a document.
    EXPECT_EQ(site.count(SurfaceOp::EndDoc), 2);
    EXPECT_EQ(site.count(SurfaceOp::NewPage), 2);
    EXPECT_EQ(site.texts("Totale Documento: "), 2);
    EXPECT_EQ(site.texts("Spettabile"), 4);
    EXPECT_NE(site.printer->findText("Totale Documento: 154,00"), nullptr);
    EXPECT_NE(site.printer->findText("Totale Imposta:  14"), nullptr);
    EXPECT_NE(site.printer->findText("Tipo documento - Fattura numero: 00012/24 del 05/03/2024"), nullptr);
    // Printed again: asked, and recorded once.
    site.printer->ops.clear();
    w.Unload();
    frmFatture& again = site.window();
    again.cmbFatture->setCurrentText("00012/24");
    again.CmdRicarica_Click();
    again.txtIntesta->setEditText("Rossi Srl");
    again.txtIndirizzo->setText("Via Roma 1");
    again.txtCitta->setText("Milano");
    again.txtPIVA->setText("01234567890");
    again.setRows({InvoiceSite::row("Piatto", "11,00", 10)});
    again.OpStampa.at(0)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Progressivo di fattura già assegnato! Vuoi ristampare?"
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        again.CmdStampaFattura_Click();
        EXPECT_TRUE(messageOf(script, 0).contains("Vuoi ristampare?"));
    }
    EXPECT_EQ(InvoiceSite::invoicesStored(), 1);
    EXPECT_EQ(site.count(SurfaceOp::EndDoc), 2);
}

// An invoice made from a receipt is marked, so the takings do not count its sale twice; one
// typed without a receipt is a sale of its own.
TEST(InvoiceIssue, AnInvoiceOfAReceiptIsMarkedAsCountedByTheReceipt) {
    InvoiceSite site;
    invoices::Issue fromReceipt;
    fromReceipt.cliente = "Rossi Srl";
    fromReceipt.receipt = invoices::Receipt{};
    fromReceipt.receipt->codice = "5/24";
    fromReceipt.totals.total = Currency::fromText("11");
    invoices::Issue typed = fromReceipt;
    typed.receipt.reset();
    const std::optional<QString> a = invoices::recordInvoice(fromReceipt), b = invoices::recordInvoice(typed);
    ASSERT_TRUE(a && b);
    const auto marked = [](const QString& n) { return dbContabilita.scalar("SELECT COALESCE(DaScontrino, 0) FROM Fatture WHERE NumFattura = ?", {n}).toInt(); };
    EXPECT_EQ(marked(*a), 1);
    EXPECT_EQ(marked(*b), 0);
}

TEST(InvoiceA4, ThirteenRowsOnePageAndAZeroQuantityAbortsCleanly) {
    InvoiceSite site;
    frmFatture& w = site.ready(13);
    // A row of 3 for 4,00: its unit is the amount over the quantity to the cent; one of 2 for
    // 1.234,50 prints 617,25 beside its amount.
    std::vector<Row> rows = w.rows();
    rows[1] = InvoiceSite::row("Piatto 2", "4,00", 10, QString(), 3);
    rows[3] = InvoiceSite::row("Piatto 4", "1.234,50", 10, QString(), 2);
    w.setRows(rows);
    w.OpStampa.at(0)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaFattura_Click();
    }
    EXPECT_NE(site.printer->findText("1,33"), nullptr);
    EXPECT_EQ(site.printer->findText("1,3333"), nullptr);
    EXPECT_NE(site.printer->findText("4,00"), nullptr);
    EXPECT_NE(site.printer->findText("617,25"), nullptr);
    EXPECT_NE(site.printer->findText("1.234,50"), nullptr);
    EXPECT_NE(site.printer->findText("11,00"), nullptr);
    EXPECT_EQ(site.count(SurfaceOp::NewPage), 0);
    EXPECT_EQ(site.count(SurfaceOp::EndDoc), 2);
    EXPECT_NE(site.printer->findText("P.I.: 01234567890"), nullptr);

    site.printer->ops.clear();
    rows[2] = InvoiceSite::row("Piatto 3", "11,00", 10, QString(), 0);
    w.setRows(rows);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaFattura_Click();
        EXPECT_TRUE(messageOf(script, 0).contains("Stampa interrotta")) << messageOf(script, 0).toStdString();
    }
    EXPECT_EQ(site.count(SurfaceOp::EndDoc), 0);
    EXPECT_FALSE(Printer().jobOpen());
    EXPECT_TRUE(w.CmdStampaFattura->isEnabled() || !w.CmdStampaFattura->isHidden());
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
}

// The fourteenth row starts a page of its own: letterhead, customer block, frame and footer again,
// one row, and the totals once, on the last page.
TEST(InvoiceA4, FourteenRowsGiveASecondPageWithItsFixedPartsAndTheTotalsOnce) {
    InvoiceSite site;
    frmFatture& w = site.ready(14);
    w.OpStampa.at(0)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaFattura_Click();
        EXPECT_TRUE(messageOf(script, 0).contains("Stampa terminata"));
    }
    EXPECT_EQ(site.count(SurfaceOp::NewPage), 2);  // one per copy
    EXPECT_EQ(site.count(SurfaceOp::EndDoc), 2);
    // The first copy, up to its end.
    std::map<int, int> letterheads, rowsAt, totals, footers;
    for (const SurfaceOp& op : site.printer->ops) {
        if (op.kind == SurfaceOp::EndDoc) break;
        if (op.kind != SurfaceOp::Text) continue;
        if (op.text == "Trattoria Da Mario") ++letterheads[op.page];
        if (op.text == "CONTRIBUTO CONAI ASSOLTO") ++footers[op.page];
        if (op.text.startsWith("Totale Documento: ")) ++totals[op.page];
        if (op.font.size == 7 && std::abs(op.at.x() - 42 - 1) < 1.5) ++rowsAt[op.page];  // the description column
    }
    ASSERT_EQ(letterheads.size(), 2u);
    const int first = letterheads.begin()->first, second = letterheads.rbegin()->first;
    EXPECT_EQ(letterheads[first], 1);
    EXPECT_EQ(letterheads[second], 1);
    EXPECT_EQ(footers[second], 1);
    EXPECT_EQ(rowsAt[first], 13);
    EXPECT_EQ(rowsAt[second], 1);
    EXPECT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals.count(second), 1u);
}

TEST(InvoiceOutputs, PreBillRoutedTwiceHalfASecondApart) {
    InvoiceSite site;
    std::vector<std::pair<QString, QDateTime>> calls;
    invoiceOutputs().route = [&](const QString& kind, const QString& file, const QString& printer, const QString& centre) {
        EXPECT_EQ(kind, printer);
        EXPECT_TRUE(centre.isEmpty());
        calls.push_back({kind + "|" + file, platform::clock().now()});
    };
    frmFatture& w = site.ready(1);
    w.TxtNomeFile->setText("C:\\Vexano\\Fatture-Ricevute\\Fat00012.txt");
    w.OpStampa.at(1)->setChecked(true);
    w.CmdStampaFattura_Click();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "FATTURA|C:\\Vexano\\Fatture-Ricevute\\Fat00012.txt");
    EXPECT_EQ(calls[0].second.msecsTo(calls[1].second), 500);
    EXPECT_TRUE(site.printer->ops.empty());
}

TEST(InvoiceOutputs, PdfCopyNamedSafelyAndNeverOverwritten) {
    EXPECT_EQ(invoices::pdfCopyName("00012/24", "05/03/2024"), "Fattura_00012_24_2024.pdf");
    EXPECT_EQ(invoices::pdfCopyName("..\\..\\x/1", "05/03/2024"), "Fattura_______x_1_2024.pdf");
    InvoiceSite site;
    int shown = 0;
    setPreviewPresenter([&](PreviewModel&) { ++shown; });
    frmFatture& w = site.ready(2);
    w.OpStampa.at(2)->setChecked(true);
    w.CmdStampaFattura_Click();
    EXPECT_EQ(shown, 1);
    const QString pdf = site.path("Stampe/Fattura_00012_24_2024.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo(pdf).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("first");
    f.close();
    w.CmdStampaFattura_Click();  // printed again: the window recorded it, so nothing is asked
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(InvoiceSite::invoicesStored(), 1);
    EXPECT_EQ(site.readFile("Stampe/Fattura_00012_24_2024.pdf"), "first");
}

// The printed invoice's VAT summary: one line a rate of the rows, its taxable amount and VAT as the
// window works them out, and the invoice total, with lines at one rate, at two, and exempt.
TEST(InvoiceOutputs, PrintedVatSummaryShowsEachRate) {
    struct Case {
        std::vector<std::pair<QString, int>> rows;  // amount, rate
        QStringList lines;
        QString total;
    } cases[] = {
        {{{"11,00", 10}, {"11,00", 10}}, {"20,00 2,00 10"}, "22,00"},
        {{{"11,00", 10}, {"12,20", 22}, {"11,00", 10}}, {"20,00 2,00 10", "10,00 2,20 22"}, "34,20"},
        {{{"11,00", 10}, {"5,00", 0}, {"0", 4}}, {"5,00 0 0", "10,00 1,00 10"}, "16,00"},  // no line for nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total.toStdString());
        InvoiceSite site;
        setPreviewPresenter([](PreviewModel&) {});
        frmFatture& w = site.ready(0);
        std::vector<Row> rows;
        for (const auto& [amount, rate] : c.rows) rows.push_back(InvoiceSite::row("Piatto", amount, rate));
        w.setRows(rows);
        w.OpStampa.at(2)->setChecked(true);
        w.CmdStampaFattura_Click();
        QProcess tool;
        tool.start("pdftotext", {"-raw", platform::localPath(site.path("Stampe/Fattura_00012_24_2024.pdf")), "-"});
        ASSERT_TRUE(tool.waitForFinished(20000));
        const QString page = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
        const QString summary = "Imponibile Iva % " + c.lines.join(' ') + " Totale Fattura: " + c.total;
        EXPECT_TRUE(page.contains(summary)) << summary.toStdString() << "\n" << page.toStdString();
    }
}

TEST(InvoiceOutputs, StationKeysChooseTheOutput) {
    struct Case {
        const char *a4, *preBill, *pdf;
        int selected;
        const char *writtenA4, *writtenPreBill, *writtenPdf;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0, "Vero", "Falso", "Falso"},
        {"falso", "Vero", "Vero", 1, "Falso", "Vero", "Falso"},
        {"Falso", "Falso", "boh", 2, "Falso", "Falso", "boh"},
        {"FALSO", "falso", "Falso", -1, "FALSO", "falso", "Falso"},
        // The window opens on "Anteprima": choosing it again at start-up writes nothing.
        {"falso", "FALSO", "Vero", 2, "falso", "FALSO", "Vero"},
    };
    for (const Case& c : cases) {
        InvoiceSite site;
        if (c.a4) site.setIni("StFisc.ini", "DatiStampa", "FatturaA4", c.a4);
        if (c.preBill) site.setIni("StFisc.ini", "DatiStampa", "FatturaPreconto", c.preBill);
        if (c.pdf) site.setIni("StFisc.ini", "DatiStampa", "FatturaPdf", c.pdf);
        frmFatture& w = site.window();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.OpStampa.at(i)->isChecked(), i == c.selected) << i;
        const QString ini = site.path("StFisc.ini");
        EXPECT_EQ(LeggiIni(ini, "DatiStampa", "FatturaA4", "?"), c.writtenA4);
        EXPECT_EQ(LeggiIni(ini, "DatiStampa", "FatturaPreconto", "?"), c.writtenPreBill);
        EXPECT_EQ(LeggiIni(ini, "DatiStampa", "FatturaPdf", "?"), c.writtenPdf);
    }
}

// The skinned keys: the caption, the picture and the background of one element run one command;
// "Elimina" is neither shown nor run; "Esci" keeps the widths of both lists, another close none.
TEST(InvoiceWindow, SkinElementsRunTheirKeyAndOnlyEsciKeepsTheWidths) {
    InvoiceSite site;
    frmFatture* w = &site.window();
    EXPECT_FALSE(w->CmdElimina->isVisibleTo(w));
    EXPECT_TRUE(w->CmdClose->isVisibleTo(w) || w->LblPulsante().at(2)->isVisibleTo(w));
    for (int element : {0, 3, 4, 41}) {
        SCOPED_TRACE(element);
        ModalScript script;  // nothing is asked, nothing closes
        w->LblPulsante_Click(element);
        w->ImgPulsante_Click(element);
        w->ImgSfondo_Click(element);
        EXPECT_TRUE(isFormLoaded("frmFatture"));
        EXPECT_EQ(script.shown().size(), 0u);
    }
    {
        ModalScript script;  // "Stampa" with no rows: the window's own refusal
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->ImgSfondo_Click(1);
        EXPECT_EQ(script.pending(), 0);
    }
    w->LstRicevute->model().column(3).Width = 2222;
    w->LstProdotti->model().column(2).Width = 3333;
    w->Unload();  // closed otherwise: the widths stay those of the opening
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstScontriniFattura", "Campo3", "?"), "1500");
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstProdottiperFatt", "Campo2", "?"), "2400");
    w = &site.window();
    w->LstRicevute->model().column(3).Width = 2222;
    w->LstProdotti->model().column(2).Width = 3333;
    w->ImgPulsante_Click(2);  // Esci
    EXPECT_FALSE(isFormLoaded("frmFatture"));
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstScontriniFattura", "Campo3", "?"), "2222");
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstProdottiperFatt", "Campo2", "?"), "3333");
    w = &site.window();
    EXPECT_EQ(w->LstRicevute->model().column(3).Width, 2222);
    EXPECT_EQ(w->LstProdotti->model().column(2).Width, 3333);
    w->Unload();
}

TEST(InvoiceReload, CustomerByCodeThenByName) {
    InvoiceSite site;
    InvoiceSite::dishLine("00012/24", "Lasagne", 1, 10, true);
    InvoiceSite::dishLine("00012/24", "Vino", 1, 8);  // a receipt's line of the same number
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('000042', 'Lasagne', 'Primi')");
    struct Case {
        QVariant servizio;
        const char* note;
        const char* name;
        int logged;  // a code that is no number fails its look-up, and the failure is logged
    } cases[] = {{8, "Nessuno", "Bianchi", 0}, {99, "Rossi Srl", "Rossi Srl", 0}, {"x", "Rossi Srl", "Rossi Srl", 1},
                 {QVariant(), "Sconosciuto", " ", 1}};
    const auto reloadLines = [&] { return site.logLines().filter("CmdRicarica_Click").filter("frmFatture").size(); };
    // The last case stays in Fatture for the print-file look-up below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const qsizetype before = reloadLines();
        dbContabilita.exec("DELETE FROM Fatture");
        dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura, Servizio, Note, Nome) VALUES ('12/24', '2024-03-05', ?, ?, 'f.txt')",
                           {c.servizio, c.note});
        frmFatture& w = site.window();
        w.cmbFatture->setCurrentText("00012/24");
        w.CmdRicarica_Click();
        EXPECT_EQ(w.txtIntesta->currentText(), c.name);
        const std::vector<Row> rows = w.rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].codice, "000042");
        EXPECT_EQ(rows[0].reparto, "Primi");
        EXPECT_EQ(rows[0].netto, "9,09");
        EXPECT_EQ(w.TotTotaleFattura->text(), "10");
        EXPECT_EQ(reloadLines() - before, c.logged);
        w.Unload();
    }
    // Neither code nor name: the customer written in the invoice's saved print file.
    station().PathFattureRicevute = station().databaseRoot + "\\Fatture-Ricevute";  // as start-up sets it
    QDir().mkpath(platform::localPath(station().PathFattureRicevute));
    QFile file(platform::localPath(station().PathFattureRicevute + "\\Fat00012_Tav5_05_03_2024_21_00.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Trattoria\r\nBianchi\r\nVia Po 2\r\nTorino\r\n-\r\n-\r\n-\r\nFine\r\n");
    file.close();
    frmFatture& w = site.window();
    w.cmbFatture->setCurrentText("00012/24");
    w.CmdRicarica_Click();
    EXPECT_EQ(w.txtIntesta->currentText(), "Bianchi");
    EXPECT_TRUE(w.TxtNomeFile->text().endsWith("Fat00012_Tav5_05_03_2024_21_00.txt")) << w.TxtNomeFile->text().toStdString();
    w.Unload();

    // A terminal's invoice, listed with the number it bears, brings the lines its close wrote.
    InvoiceSite::dishLine("7/24", "Lasagne", 2, 20, true);
    // As RegistraDocumento records a terminal's invoice: its unpadded number, its day bound as a day.
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura) VALUES ('7/24', ?)", {QDate(2024, 3, 6)});
    frmFatture& again = site.window();
    EXPECT_NE(again.cmbFatture->findText("7/24"), -1);
    again.cmbFatture->setCurrentText("7/24");
    again.CmdRicarica_Click();
    ASSERT_EQ(again.rows().size(), 1u);
    EXPECT_EQ(again.TotTotaleFattura->text(), "20");
}

TEST(InvoiceHandOver, TheRestaurantInvoiceIsShownFilledAndPrintedWithoutAsking) {
    InvoiceSite site;
    dbContabilita.exec("INSERT INTO Fatture (NumFattura, DataFattura) VALUES ('00011/24', '2024-03-05')");
    InvoiceHandOver h{"Rossi Srl", "Via Roma 1", "Milano", "", "01234567890", "", "00011/24",
                      {{"000042", "Lasagne", "1", "11,00", "Primi", "10", "10", Quantity::fromDouble(1), platform::Currency::fromText("11.00"), 10}}};
    int routed = 0;
    invoiceOutputs().route = [&](const QString&, const QString&, const QString&, const QString&) { ++routed; };
    ModalScript script;
    script.expect("frmFatture").then([&](Form& f) {
        auto& w = static_cast<frmFatture&>(f);
        EXPECT_EQ(w.txtProg->text(), "00011/24");
        EXPECT_EQ(w.txtIntesta->currentText(), "Rossi Srl");
        EXPECT_TRUE(w.txtCap->isHidden());  // the hand-over brings no post code: its box is hidden
        ASSERT_EQ(w.LstProdotti->model().count(), 1);
        EXPECT_EQ(w.TotTotaleFattura->text(), "11");  // shown at once, before any print
        w.OpStampa.at(1)->setChecked(true);
        w.CmdStampaFattura_Click();  // no question: the restaurant window recorded it
    }).click("CmdClose");
    documentServices().invoiceFromReceipts->showFilled(h);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(routed, 2);
    EXPECT_EQ(InvoiceSite::invoicesStored(), 1);
}

// The customer of the invoice: picked from the register's names, cleared, and looked up in the
// register itself, after which the names are read again.
TEST(InvoiceCustomerHeader, PickedClearedAndLookedUpInTheRegister) {
    InvoiceSite site;
    InvoiceSite::addCustomer(9, "Rossi Srl", "Via Altra 9", "Genova", "16100", "", "");  // a second of that name
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES ('10', 'Anonimo')");
    RecordClienteRam bare;
    bare.Codice = bare.CodiceCliente = 10;
    bare.Ragione_Sociale = "Anonimo";
    ClientiRam().push_back(bare);
    frmFatture& w = site.window();
    QStringList names;
    for (int i = 0; i < w.txtIntesta->count(); ++i) names << w.txtIntesta->itemText(i);
    EXPECT_EQ(names, QStringList({"Anonimo", "Bianchi", "Rossi Srl", "Rossi Srl", " "}));
    EXPECT_EQ(w.txtIntesta->currentText(), "");

    const auto pick = [&](const QString& name) {
        const int i = w.txtIntesta->findText(name);
        w.txtIntesta->setCurrentIndex(i);
        emit w.txtIntesta->activated(i);
    };
    const auto fields = [&] {
        return QStringList({w.txtIndirizzo->text(), w.txtCap->text(), w.txtCitta->text(), w.txtCodFisc->text(), w.txtPIVA->text()}).join('|');
    };
    w.TxtNote->setText("consegna al bar");
    pick("Rossi Srl");
    EXPECT_EQ(fields(), "Via Roma 1|20100|Milano||01234567890") << "the first of the two of that name";
    EXPECT_EQ(w.txtIntesta->currentText(), "Rossi Srl");
    pick("Anonimo");
    EXPECT_EQ(fields(), "||||") << "no address or tax data: empty, never a placeholder";
    pick("Bianchi");
    EXPECT_EQ(fields(), "Via Po 2|10100|Torino|BNCMRA80A01L219X|");
    // A name typed and not picked fills nothing.
    w.txtIntesta->setEditText("Verdi");
    EXPECT_EQ(fields(), "Via Po 2|10100|Torino|BNCMRA80A01L219X|");
    pick(" ");
    EXPECT_EQ(fields(), "||||") << "the no-customer entry";
    EXPECT_EQ(w.TxtNote->text(), "consegna al bar") << "picking leaves the note alone";
    EXPECT_EQ(w.txtIndirizzo->maxLength(), 30);
    EXPECT_EQ(w.txtCap->maxLength(), 5);
    EXPECT_EQ(w.txtCitta->maxLength(), 30);
    EXPECT_EQ(w.txtCodFisc->maxLength(), 16);
    EXPECT_EQ(w.txtPIVA->maxLength(), 11);
    EXPECT_EQ(w.TxtNote->maxLength(), 50);

    pick("Bianchi");
    w.AzzeraDatiCliente();
    EXPECT_EQ(w.txtIntesta->currentText(), " ");
    EXPECT_EQ(fields() + "|" + w.TxtNote->text(), "|||||");

    // The register (which empties the name handed to its search box as it is activated): a
    // customer added there is offered afterwards.
    pick("Bianchi");
    w.txtIntesta->setEditText("Verdi");
    {
        ModalScript script;
        script.expect("frmClienti")
            .then([&](Form&) {
                DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES ('11', 'Verdi')");
            })
            .closeBox();
        w.CmdModPagF->click();
        EXPECT_EQ(script.pending(), 0);
    }
    names.clear();
    for (int i = 0; i < w.txtIntesta->count(); ++i) names << w.txtIntesta->itemText(i);
    EXPECT_EQ(names, QStringList({"Anonimo", "Bianchi", "Rossi Srl", "Rossi Srl", "Verdi", " "}));
    EXPECT_EQ(w.txtIntesta->currentText(), "");
    EXPECT_EQ(fields(), "Via Po 2|10100|Torino|BNCMRA80A01L219X|") << "the other fields keep what they held";
    w.Unload();
}

// Lines with no header of their own: rows and date loaded, the customer shown before blanked and no
// print file named; a dish found by a short name with an apostrophe, one no longer in the dishes
// with code "0" and no department; a discount line keeps its description and goes negative.
TEST(InvoiceReload, LinesWithoutAHeaderAndDishesGone) {
    InvoiceSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('000007', 'Pasta all''uovo', 'Primi')");
    InvoiceSite::dishLine("00020/24", "Pasta all'uovo", 2, 20, true);
    InvoiceSite::dishLine("00020/24", "Piatto tolto", 1, 5, true);
    InvoiceSite::dishLine("00020/24", "Sconto", 1, -3, true);
    frmFatture& w = site.window();
    w.txtIntesta->setEditText("Rossi Srl");
    w.txtCitta->setText("Milano");
    w.TxtNomeFile->setText("vecchio.txt");
    w.cmbFatture->setCurrentText("00020/24");
    w.CmdRicarica_Click();
    EXPECT_EQ(w.txtProg->text(), "00020/24");
    EXPECT_FALSE(w.txtDataFat->text().trimmed().isEmpty());
    const std::vector<Row> rows = w.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].codice, "000007");
    EXPECT_EQ(rows[0].reparto, "Primi");
    EXPECT_EQ(rows[0].quantita, "2");
    EXPECT_EQ(rows[1].codice, "0");
    EXPECT_EQ(rows[1].reparto, "");
    EXPECT_EQ(rows[1].descrizione, "Piatto tolto");
    EXPECT_EQ(rows[2].descrizione, "Sconto");
    EXPECT_TRUE(rows[2].prezzo.startsWith('-')) << rows[2].prezzo.toStdString();
    EXPECT_TRUE(rows[2].netto.startsWith('-')) << rows[2].netto.toStdString();
    EXPECT_EQ(w.txtIntesta->currentText().trimmed(), "");
    EXPECT_EQ(w.txtCitta->text(), "");
    EXPECT_EQ(w.TxtNomeFile->text(), "");
    EXPECT_EQ(w.TotTotaleFattura->text(), "22");
    w.Unload();
}
