// Every figure of the takings summary over several days, on rows the program's own writers left:
// till sales booked with a discount, a card payment and a return, an invoice and a credit note
// saved from the commercial documents window. The figures are pinned as the window shows them,
// so a change to how they are summed must leave each one as it was.
#include "tablebill.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/translation.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/lists/listchart.h"
#include "demostation.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/rowentry.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/unitofwork.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/salesanalysis/analisivendite.h"
#include "queryrows.h"
#include "statementplans.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/takingssale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include "invoiceparty.h"
#include "typeddocumentrow.h"

#include <gtest/gtest.h>
#include <tuple>

using platform::Currency;

namespace {

const char* const kParmigiano = "8002345000037";  // 4 %
const char* const kBirra = "8001234000035";       // 22 %
const QDate kFirst(2026, 3, 9);

commercial::DocumentRow typed(const char* barcode, const char* quantity, const char* gross) {
    return typedDocumentRow(barcode, quantity, gross);
}

// A till line of a demo product: quantity and amount as the till writes them.
RigaScontrino line(const char* barcode, const char* qty, const char* price, const char* amount) {
    const int i = cercacampoprodotti(QString(barcode), 0);
    EXPECT_GT(i, 0) << barcode;
    const RecordProdottoRam& p = ProdottiRam()[i];
    return tillRow(qty, p.Descrizione, price, QString::number(p.Cod), amount, QString::number(p.CodReparto), barcode);
}

void sell(const QDate& day, qint32 number, QTime at, qint16 form, const char* total, ReceiptRows rows) {
    bookTillSale(day, number, at, form, total, std::move(rows), "x-" + QString::number(number));
}

void document(FrmBollaMag& w, commercial::DocumentKind kind, const std::vector<commercial::DocumentRow>& rows) {
    w.newDocument(kind);
    w.CmbClientiFattura->setEditText("Studio Associato Ferri");
    w.txtIndirizzoFattura->setText("Via Saragozza 18");
    w.txtCapFattura->setText("40123");
    w.txtcittaFattura->setText("Bologna");
    w.txtPIVAFattura->setText("02211340371");
    w.loadRows(rows);
    answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
}

// A delivery note to the demo's customer saved from the documents window.
void saveDeliveryNote(FrmBollaMag& w, const std::vector<commercial::DocumentRow>& rows) {
    w.newDocument(commercial::DocumentKind::DeliveryNote);
    enterDeliveryNoteParty(w);
    w.loadRows(rows);
    answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
}

// The documents window open on the demo station, its clock at nine on the day.
FrmBollaMag& documentsOn(DemoStation& site, const QDate& day) {
    site.clock.set(QDateTime(day, QTime(9, 0)));
    FrmBollaMag& docs = form<FrmBollaMag>();
    docs.Load();
    return docs;
}

// The takings summary searched over a period.
RiepilogoIncassi& searched(const QDate& from, const QDate& to) {
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(from);
    w.MaskAl->setDate(to);
    w.CmdCerca_Click();
    return w;
}

// The 800x600 takings summary searched over a period.
RiepilogoIncassi800x600& searchedSmall(const QDate& from, const QDate& to) {
    RiepilogoIncassi800x600& w = form<RiepilogoIncassi800x600>();
    w.Load();
    w.MaskDal->setDate(from);
    w.MaskAl->setDate(to);
    w.CmdCerca_Click();
    return w;
}

// The unload list's lines found with a causal typed into the filter: causal and quantity, sorted.
QStringList linesOfCausal(RiepilogoIncassi& w, const QString& causal) {
    w.CmbCausale->setEditText(causal);
    w.CmdCerca_Click();
    QStringList out;
    const ListModel& m = w.ListaScarico->model();
    for (int i = 1; i <= m.count(); ++i) out << m.item(i).cell(4) + "|" + m.item(i).cell(7);
    out.sort();
    return out;
}

// The sum of the takings' rows by payment kind.
Currency byKind(const TakingsTotals& t) {
    Currency sum;
    for (const TakingsTotals::PaymentRow& r : t.paymentRows) sum += r.amount;
    return sum;
}

// Every figure the window shows after a search: its panel's labels, the VAT rates, the payment
// forms, the departments and the operators.
QString shown(RiepilogoIncassi& w) {
    QStringList out;
    for (QLabel* l : {w.LblNumeroFatture, w.LblTotImp, w.LblIvaFat, w.LblTotFatture, w.LblTotFattScontrino, w.LblNumeroRicevute,
                      w.LblTotRicevute, w.LblNumeroScontrini, w.LblTotImpScontrini, w.LblIvaScontrini, w.LblTotScontrini,
                      w.LblImponibileDDT, w.LblIvaDDT, w.LblTotDDT, w.LblTotPeriodo, w.LblMediaGiorno, w.lblTotProdotti,
                      w.LblPrezzoMedio, w.LblTotIva, w.LblTotImponibile, w.LblTotSconto})
        out << l->objectName() + "=" + l->text();
    const auto list = [&](const char* name, const ListModel& m, std::initializer_list<int> columns) {
        for (const ListItem& it : m.items()) {
            QStringList cells;
            for (int c : columns) cells << it.cell(c);
            out << QString(name) + ":" + cells.join('|');
        }
    };
    list("iva", w.ListaIvaImporti->model(), {1, 2, 3, 4});
    list("pagamento", w.ListaformePagamento->model(), {0, 1});
    list("reparto", w.ListaReparti->model(), {0, 1, 2, 3});
    list("operatore", w.ListaTurni->model(), {0, 1, 2, 3, 4});
    return out.join('\n');
}

// Every figure the 800x600 window shows after a search: its panel's labels, the payment forms and
// the departments.
QString shownSmall(RiepilogoIncassi800x600& small) {
    QStringList figures;
    for (QLabel* l : {small.LblTotFatture, small.LblTotImp, small.LblIvaFat, small.LblTotScontrini, small.LblTotImpScontrini,
                      small.LblIvaScontrini, small.LblTotDDT, small.LblTotPeriodo, small.LblTotSconto, small.LblMediaGiorno,
                      small.lblTotProdotti, small.LblTotImponibile, small.LblTotIva})
        figures << l->objectName() + "=" + l->text();
    for (const ListItem& it : small.ListaformePagamento->model().items()) figures << "pagamento:" + it.Text + "|" + it.cell(1);
    for (const ListItem& it : small.ListaReparti->model().items())
        figures << "reparto:" + it.Text + "|" + it.cell(1) + "|" + it.cell(2) + "|" + it.cell(3);
    return figures.join('\n');
}

// The best sellers' tab after a search, and the list's own rows merged by CompattaVettore as
// the tab merged them before (description, quantity and amount of each row).
std::pair<std::string, std::string> bestSellersAndListsMerge(RiepilogoIncassi& w) {
    const ListModel& unloads = w.ListaScarico->model();
    EXPECT_TRUE(unloads.rowsOnDemand());
    ListModel fromList;
    for (int i = 1; i <= unloads.count(); ++i) {
        ListItem& it = fromList.add();
        it.setSubItems(2, unloads.item(i).cell(7));
        it.setSubItems(1, unloads.item(i).cell(3));
        it.setSubItems(5, unloads.item(i).cell(12));
    }
    CompattaVettore(fromList);
    w.SSTab1->setCurrentIndex(0);
    w.SSTab1->setCurrentIndex(3);
    const auto bestOf = [](const ListModel& m) {
        QStringList out;
        for (int i = 1; i <= m.count(); ++i) out << m.item(i).cell(1) + "|" + m.item(i).cell(2) + "|" + m.item(i).cell(5);
        return out.join('\n').toStdString();
    };
    return {bestOf(w.ListMaxVendite->model()), bestOf(fromList)};
}

}  // namespace

TEST(TakingsSummaryFigures, SeveralDaysOfTillSalesInvoicesAndACreditNote) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    site.clock.set(QDateTime(kFirst, QTime(9, 30)));
    // Day one: a cash sale with a discount, a card sale.
    sell(kFirst, 1, QTime(10, 0), 1, "11.70",
         {line(kBirra, "2", "1,10", "2,20"), line(kParmigiano, "2", "5,00", "10,00"), RigaScontrino(),
          tillRow("", "Sconto", "", "0", "0,50")});
    sell(kFirst, 2, QTime(11, 15), 3, "3.30", {line(kBirra, "3", "1,10", "3,30")});
    // Day two: an invoice, a sale with a return of a beer.
    site.clock.set(QDateTime(kFirst.addDays(1), QTime(9, 30)));
    FrmBollaMag& docs = form<FrmBollaMag>();
    docs.Load();
    document(docs, commercial::DocumentKind::Invoice, {typed(kParmigiano, "2", "8,90"), typed(kBirra, "3", "4,00")});
    sell(kFirst.addDays(1), 3, QTime(12, 0), 1, "8.90", {line(kBirra, "-1", "1,10", "-1,10"), line(kParmigiano, "2", "5,00", "10,00")});
    // Day three: a credit note, a cash sale.
    site.clock.set(QDateTime(kFirst.addDays(2), QTime(9, 30)));
    document(docs, commercial::DocumentKind::CreditNote, {typed(kParmigiano, "1", "8,90")});
    sell(kFirst.addDays(2), 4, QTime(18, 40), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});
    docs.Unload();

    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(kFirst);
    w.MaskAl->setDate(kFirst.addDays(2));
    w.CmdCerca_Click();
    // Till 15,00 + 8,90 + 4,40; invoices 29,80 less the credit note's 8,90 (one invoice: the
    // credit note is none); the card took 3,30. The first receipt's discount of 0,50 comes off its
    // rates in proportion: 0,09 off the beers' 2,20 at 22 %, 0,41 off the cheese's 10,00 at 4 %.
    const QString search = R"(LblNumeroFatture=N° Fatture: 1
LblTotImp=18,40
LblIvaFat=2,50
LblTotFatture=20,90
LblTotFattScontrino=Tot. da Scontrino: 0
LblNumeroRicevute=N° Ricevute: 0
LblTotRicevute=0
LblNumeroScontrini=N° Scontrini: 4
LblTotImpScontrini=25,99
LblIvaScontrini=2,31
LblTotScontrini=28,30
LblImponibileDDT=0
LblIvaDDT=0
LblTotDDT=0
LblTotPeriodo=49,20
LblMediaGiorno=Media su 3 Giorni: 16,40
lblTotProdotti=Totale Articoli: 16,00
LblPrezzoMedio=Prezzo Medio: 3,07
LblTotIva=Tot. Iva: 4,81
LblTotImponibile=Tot. Imp.: 44,39
LblTotSconto=-0,50
iva:20,71|16,98|3,73|22
iva:28,49|27,41|1,08|4
pagamento:Contante|45,90
pagamento:Carta credito|3,30
reparto:3|Bevande alcoliche|11|20,8
reparto:4|Bottega alimentari|5|28,9
reparto:0|SCONTO|0|-0,50
operatore:999|Amministratore|28,30|0|28,30)";
    EXPECT_EQ(shown(w).toStdString(), search.toStdString());
    // The panel by VAT: the till's net and VAT from its lines, the average sale price.
    w.CalcolaTotaliPerIVA();
    QString byLine = search;
    byLine.replace("Media su 3 Giorni: 16,40\n", "Media su 3 Giorni: 16,40     Media vendita: 3,07\n");
    EXPECT_EQ(shown(w).toStdString(), byLine.toStdString());
    w.Unload();

    // The 800x600 layout on the same rows: the same takings, documents, forms and departments.
    RiepilogoIncassi800x600& small = searchedSmall(kFirst, kFirst.addDays(2));
    EXPECT_EQ(shownSmall(small).toStdString(), R"(LblTotFatture=20,90
LblTotImp=18,40
LblIvaFat=2,50
LblTotScontrini=28,30
LblTotImpScontrini=25,99
LblIvaScontrini=2,31
LblTotDDT=0
LblTotPeriodo=49,20
LblTotSconto=-0,50
LblMediaGiorno=Media su 3 Giorni: 16,40
lblTotProdotti=Totale Articoli: 16,00     Prezzo Medio: 3,07
LblTotImponibile=Totale Imponibile: 44,39
LblTotIva=Totale Iva: 4,81
pagamento:Contante|45,90
pagamento:Carta credito|3,30
reparto:3|Bevande alcoliche|11|20,8
reparto:4|Bottega alimentari|5|28,9
reparto:0|SCONTO|0|-0,50)");
    small.Unload();
}

// The takings by payment kind add up to the period's takings, each document under its own form:
// an invoice paid by bank transfer, a credit note issued with no form (handed back in cash), a
// delivery note not invoiced (no takings yet) and a cash sale, all saved by their own writers.
TEST(TakingsSummaryFigures, PaymentKindsAddUpToThePeriodWithACreditNoteAndANoteNotInvoiced) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(50);
    FrmBollaMag& docs = documentsOn(site, day);
    docs.newDocument(commercial::DocumentKind::Invoice);
    enterInvoiceParty(docs);
    docs.loadRows({typed(kParmigiano, "2", "8,90"), typed(kBirra, "3", "4,00")});
    docs.cmbModPag->setCurrentIndex(docs.cmbModPag->findText("Bonifico bancario"));
    ASSERT_EQ(docs.cmbModPag->currentText(), "Bonifico bancario");
    docs.DataDalRecRep->setDate(day.addMonths(1));
    docs.TxtImportoScadenze->setText("29,80");
    docs.CmdAggiungiData_Click();
    answeringBoxes([&] { docs.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    document(docs, commercial::DocumentKind::CreditNote, {typed(kParmigiano, "1", "8,90")});
    saveDeliveryNote(docs, {typed(kBirra, "6", "4,00")});
    docs.Unload();
    sell(day, 1, QTime(12, 0), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});

    RiepilogoIncassi& w = searched(day, day);
    const QString figures = shown(w);
    EXPECT_TRUE(figures.contains("LblTotDDT=24,00")) << figures.toStdString();
    // 29,80 - 8,90 + 4,40: the till's cash less the note handed back, the transfer on its own.
    EXPECT_TRUE(figures.contains("LblTotPeriodo=25,30")) << figures.toStdString();
    EXPECT_TRUE(figures.contains("pagamento:Contante|-4,50\npagamento:Bonifico|29,80")) << figures.toStdString();
    EXPECT_EQ(byKind(w.totals), w.totals.period);
    // Line by line the period is every line sold, the delivery note's too; the kinds still add up.
    // The delivery note's six beers at 22 % split line by line: 24,00 of which 19,67 net.
    w.CalcolaTotaliPerIVA();
    EXPECT_EQ(byKind(w.totals), w.totals.period) << shown(w).toStdString();
    const QString byLine = shown(w);
    for (const char* figure : {"LblTotDDT=24,00", "LblImponibileDDT=19,67", "LblIvaDDT=4,33"})
        EXPECT_TRUE(byLine.contains(figure)) << figure << "\n" << byLine.toStdString();
    w.Unload();
}

// A search looks each payment form up once, however many invoices name it: the statements of a
// day with three invoices paid by bank transfer are those of a day with one.
TEST(TakingsSummaryFigures, TheInvoicesPaymentFormsCostNoStatementEach) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const auto searchStatements = [](const QDate& day) {
        RiepilogoIncassi& w = form<RiepilogoIncassi>();
        w.Load();
        w.MaskDal->setDate(day);
        w.MaskAl->setDate(day);
        const quint64 before = platform::statementCount();
        w.CmdCerca_Click();
        const quint64 count = platform::statementCount() - before;
        EXPECT_TRUE(shown(w).contains("pagamento:Bonifico|")) << shown(w).toStdString();
        w.Unload();
        return count;
    };
    quint64 statements[2] = {};
    for (int invoices : {1, 3}) {
        const QDate day = kFirst.addDays(60 + invoices);
        FrmBollaMag& docs = documentsOn(site, day);
        for (int i = 0; i < invoices; ++i) {
            docs.newDocument(commercial::DocumentKind::Invoice);
            enterInvoiceParty(docs);
            docs.loadRows({typed(kBirra, "1", "4,00"), typed(kParmigiano, "1", "8,90")});
            docs.cmbModPag->setCurrentIndex(docs.cmbModPag->findText("Bonifico bancario"));
            answeringBoxes([&] { docs.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        }
        docs.Unload();
        statements[invoices / 3] = searchStatements(day);
    }
    EXPECT_EQ(statements[1], statements[0]);
}

// An amount as the station shows it.
QString shownAmount(const char* amount) { return amountDisplay(Currency::fromText(amount)); }

// The fiscal frame lists, counts and totals the same receipts: a receipt saved from the documents
// window is printed by the till like the till's own sale (a room receipt is booked the same way),
// so it is one of the period's receipts and its amount is in the frame's total; the period still
// counts it once, among the receipts.
TEST(TakingsSummaryFigures, FiscalFrameCountListAndTotalAgreeWithADocumentReceipt) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(40);
        sell(day, 1, QTime(10, 0), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});
        FrmBollaMag& docs = documentsOn(site, day);
        docs.newDocument(commercial::DocumentKind::Receipt);
        docs.loadRows({typed(kParmigiano, "2", "8,90")});
        answeringBoxes([&] { docs.CmdSalvaRicevuta_Click(); }, {"no"});
        docs.Unload();

        RiepilogoIncassi& w = searched(day, day);
        const ListModel& listed = w.LstScontrini->model();
        Currency sum;
        for (int i = 1; i <= listed.count(); ++i) sum += amountFromText(listed.item(i).Text);
        EXPECT_EQ(listed.count(), 2);
        EXPECT_EQ(w.LblNumeroScontrini->text(), QString::fromUtf8("N° ") + Traduci("Scontrini") + ": 2");
        EXPECT_EQ(sum, Currency::fromText("22.20"));
        EXPECT_EQ(w.LblTotScontrini->text(), shownAmount("22.20"));
        EXPECT_EQ(w.LblTotRicevute->text(), shownAmount("17.80"));
        EXPECT_EQ(w.LblTotPeriodo->text(), shownAmount("22.20"));
        // Its taxable amount and VAT are those of both receipts, as the 800x600 frame shows them:
        // 4,40 at 22 % and 17,80 at 4 %.
        EXPECT_EQ(w.LblTotImpScontrini->text(), shownAmount("20.73"));
        EXPECT_EQ(w.LblIvaScontrini->text(), shownAmount("1.47"));
        w.Unload();

        // The 800x600 layout's receipts frame beside the same list: its total, taxable amount and
        // VAT are those of both receipts, and so is the average of the day.
        RiepilogoIncassi800x600& small = searchedSmall(day, day);
        const ListModel& smallListed = small.LstScontrini->model();
        Currency smallSum;
        for (int i = 1; i <= smallListed.count(); ++i) smallSum += amountFromText(smallListed.item(i).Text);
        EXPECT_EQ(smallListed.count(), 2);
        EXPECT_EQ(smallSum, Currency::fromText("22.20"));
        EXPECT_EQ(small.LblTotScontrini->text(), shownAmount("22.20"));
        // 4,40 at 22 % and 17,80 at 4 %.
        EXPECT_EQ(small.LblTotImpScontrini->text(), shownAmount("20.73"));
        EXPECT_EQ(small.LblIvaScontrini->text(), shownAmount("1.47"));
        EXPECT_EQ(small.LblTotPeriodo->text(), shownAmount("22.20"));
        EXPECT_TRUE(small.LblMediaGiorno->text().endsWith(shownAmount("22.20"))) << small.LblMediaGiorno->text().toStdString();
        // Narrowed to the cheese's department, the frame and the list hold the document's receipt
        // alone, listed as the till printed it (the row the list shows without a filter).
        QStringList whole;
        for (int i = 1; i <= smallListed.count(); ++i) {
            const ListItem& r = smallListed.item(i);
            if (amountFromText(r.Text) == Currency::fromText("17.80")) whole << r.Text + "|" + r.cell(1) + "|" + r.cell(2) + "|" + r.cell(3);
        }
        ASSERT_EQ(whole.size(), 1);
        small.CmbReparti->setEditText(ProdottiRam()[cercacampoprodotti(QString(kParmigiano), 0)].NomeReparto);
        small.CmdCerca_Click();
        QStringList narrowed;
        for (const ListItem& r : smallListed.items()) narrowed << r.Text + "|" + r.cell(1) + "|" + r.cell(2) + "|" + r.cell(3);
        EXPECT_EQ(narrowed, whole);
        EXPECT_EQ(small.LblTotScontrini->text(), shownAmount("17.80"));
        small.Unload();
    }
}

// A delivery note not invoiced has taken no money: both layouts show it in its own frame and
// leave it out of the takings and of the cash, in either language.
TEST(TakingsSummaryFigures, BothLayoutsLeaveADeliveryNoteNotInvoicedOutOfTheTakings) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(45);
        FrmBollaMag& docs = documentsOn(site, day);
        saveDeliveryNote(docs, {typed(kBirra, "6", "4,00")});
        docs.Unload();
        sell(day, 1, QTime(12, 0), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});
        const QString cash = "pagamento:" + parolaChiave("Contante") + "|" + shownAmount("4.40");

        RiepilogoIncassi& w = searched(day, day);
        EXPECT_EQ(w.LblTotDDT->text(), shownAmount("24.00"));
        EXPECT_EQ(w.LblTotPeriodo->text(), shownAmount("4.40"));
        EXPECT_TRUE(shown(w).contains(cash)) << shown(w).toStdString();
        w.Unload();

        RiepilogoIncassi800x600& small = searchedSmall(day, day);
        EXPECT_EQ(small.LblTotDDT->text(), shownAmount("24.00"));
        EXPECT_EQ(small.LblTotPeriodo->text(), shownAmount("4.40"));
        QStringList payments;
        for (const ListItem& it : small.ListaformePagamento->model().items()) payments << "pagamento:" + it.Text + "|" + it.cell(1);
        EXPECT_EQ(payments, QStringList{cash});
        small.Unload();
    }
}

// The department list's row of code 0 is the discounts' and keeps the discount word whichever of
// its lines comes first: here a newer sale of a product left without a department, then a sale
// with the till's discount, in either language.
TEST(TakingsSummaryFigures, DepartmentZeroKeepsTheDiscountWordInEitherLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(60);
        const QString discount = parolaChiave("Sconto");
        ASSERT_FALSE(discount.isEmpty());
        bookTillSale(day, 1, QTime(10, 0), 1, "8.90",
                     {line(kParmigiano, "2", "5,00", "10,00"), RigaScontrino(), tillRow("", discount, "", "0", "1,10")}, "x-1", discount);
        const int at = cercacampoprodotti(QString(kBirra), 0);
        RecordProdottoRam beer = ProdottiRam()[at];
        beer.CodReparto = 0;
        beer.NomeReparto.clear();
        ProdottiRam().update(at, beer);
        sell(day, 2, QTime(11, 0), 1, "1.10", {line(kBirra, "1", "1,10", "1,10")});
        RiepilogoIncassi& w = searched(day, day);
        const QString figures = shown(w);
        EXPECT_TRUE(figures.contains("reparto:0|" + discount.toUpper() + "|1|" + amountDisplay(Currency()))) << figures.toStdString();
        w.Unload();
    }
}

// The takings summary in both layouts, the restaurant takings and the sales analysis read the
// tables that grow with the sales through their indexes only, never a whole table: a day of till
// sales with a discount, an invoice, a delivery note, a receipt from the documents window and a
// restaurant table closed with a receipt, each by its own writer.
TEST(TakingsSummaryFigures, EveryTakingsReaderReadsTheSalesTablesByTheirIndexes) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(70);
    FrmBollaMag& docs = documentsOn(site, day);
    document(docs, commercial::DocumentKind::Invoice, {typed(kParmigiano, "2", "8,90")});
    saveDeliveryNote(docs, {typed(kBirra, "6", "4,00")});
    docs.newDocument(commercial::DocumentKind::Receipt);
    docs.loadRows({typed(kBirra, "1", "4,00")});
    answeringBoxes([&] { docs.CmdSalvaRicevuta_Click(); }, {"no"});
    docs.Unload();
    sell(day, 1, QTime(10, 0), 1, "11.70",
         {line(kBirra, "2", "1,10", "2,20"), line(kParmigiano, "2", "5,00", "10,00"), RigaScontrino(), tillRow("", "Sconto", "", "0", "0,50")});
    site.clock.set(QDateTime(day, QTime(20, 30)));
    {
        RestaurantReceiptRecord r;
        r.when = QDateTime(day, QTime(20, 30));
        r.number = 2;
        r.totale = r.unrounded = Currency(20);
        r.sala = "Sala1";
        platform::UnitOfWork uow(dbContabilita);
        writeReceiptRecord(uow, r);
        uow.commit();
    }

    StatementPlans plans;
    RiepilogoIncassi& w = searched(day, day);
    w.CalcolaTotaliPerIVA();
    w.SSTab1->setCurrentIndex(3);  // the best sellers
    w.CkDaUltimaChiusura->setChecked(true);  // by business days: the lines read one by one
    w.CmdCerca_Click();
    w.Unload();
    searchedSmall(day, day).Unload();
    searched(day.addDays(-2), day).Unload();  // over days: the till lines of each, in the index's order
    {
        // The 800x600 search narrowed to a department: each line's receipt and invoice listed.
        RiepilogoIncassi800x600& small = form<RiepilogoIncassi800x600>();
        small.Load();
        small.MaskDal->setDate(day);
        small.MaskAl->setDate(day);
        small.CmbReparti->setEditText(ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].NomeReparto);
        small.CmdCerca_Click();
        EXPECT_GT(small.ListaScarico->model().count(), 0);
        small.Unload();
    }
    RiepilogoSpese& restaurant = form<RiepilogoSpese>();
    restaurant.Load();
    restaurant.MaskDalRicerca->setDate(day);
    restaurant.MaskAlRicerca->setDate(day);
    restaurant.CmdCerca_Click();
    restaurant.Unload();
    AnalisiVendite& analysis = form<AnalisiVendite>();
    analysis.Load();
    analysis.MaskDalRicerca->setDate(day);
    analysis.MaskAlRicerca->setDate(day);
    analysis.cmdTrova_Click();
    analysis.Unload();
    EXPECT_EQ(plans.scanningAny(StatementPlans::salesTables()).join('\n').toStdString(), "");
    // The operators' sums read from the index that holds their cells.
    const QStringList operators = plans.plansWith("Movimenti", "Turno, Valore");
    ASSERT_FALSE(operators.isEmpty());
    for (const QString& plan : operators) {
        EXPECT_TRUE(plan.contains("COVERING INDEX")) << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
    // The restaurant takings' receipts by their first line's form from the index alone.
    const QStringList firstLines = plans.plansWith("Movimenti", "CodAffiliato, MIN(rowid)");
    ASSERT_FALSE(firstLines.isEmpty());
    for (const QString& plan : firstLines) EXPECT_TRUE(plan.contains("COVERING INDEX")) << plan.toStdString();
    // The unload lines' passes of both layouts, read on a connection of their own, from the index
    // that holds their cells in the list's order.
    for (const char* pass : {"TipoDocumento, DataCarico FROM", "TipoDocumento, DataCarico, OraCarico FROM"}) {
        const QStringList plansOfPass = plans.plansWith("MovimentiScarico", pass);
        ASSERT_FALSE(plansOfPass.isEmpty()) << pass;
        for (const QString& plan : plansOfPass) {
            EXPECT_TRUE(plan.contains("COVERING INDEX")) << plan.toStdString();
            EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
        }
    }
}

// The causal filter's invoice entry finds the invoice's lines and the credit note's returns, which
// net against them; the credit note's own word, typed, finds its lines alone. The rows are the
// documents window's own, the entries and the causal column in the station's words.
TEST(TakingsSummaryFigures, InvoiceCausalFindsTheCreditNotesReturnsInEitherLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(20);
        FrmBollaMag& docs = documentsOn(site, day);
        document(docs, commercial::DocumentKind::Invoice, {typed(kParmigiano, "2", "8,90"), typed(kBirra, "3", "4,00")});
        document(docs, commercial::DocumentKind::CreditNote, {typed(kParmigiano, "1", "8,90")});
        docs.Unload();
        sell(day, 1, QTime(12, 0), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});

        RiepilogoIncassi& w = searched(day, day);
        const QString invoice = stationKindWord("Fattura"), creditNote = stationKindWord("Nota di credito");
        ASSERT_EQ(w.CmbCausale->itemText(1), invoice);
        QStringList both{creditNote + "|-1", invoice + "|2", invoice + "|3"};
        both.sort();
        EXPECT_EQ(linesOfCausal(w, invoice), both);
        EXPECT_EQ(linesOfCausal(w, creditNote), QStringList({creditNote + "|-1"}));
        w.Unload();
    }
}

// The causal entry for the invoiced delivery notes ("Fatt. da DDT", in the station's words) finds
// their lines, whose causal carries the note's number after those words; nothing else.
TEST(TakingsSummaryFigures, InvoicedDeliveryNotesCausalFindsTheirLines) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(30);
        FrmBollaMag& docs = documentsOn(site, day);
        saveDeliveryNote(docs, {typed(kBirra, "6", "4,00")});
        const QString note = DbPuntoCassa.scalar("SELECT MAX(Num_Bolla) FROM ListaBolle").toString();
        docs.openSavedDocument(commercial::DocumentKind::DeliveryNote, note);
        const std::vector<commercial::DocumentRow> rows = docs.document().rows;
        docs.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(docs);
        docs.loadRows(rows);
        docs.txtProgBolla->setText(note);
        docs.TxtBollaDaFatturare->setText("Si");
        answeringBoxes([&] { docs.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        document(docs, commercial::DocumentKind::Invoice, {typed(kParmigiano, "2", "8,90")});
        docs.Unload();

        RiepilogoIncassi& w = searched(day, day);
        ASSERT_EQ(w.CmbCausale->itemText(5), Traduci("Fatt. da DDT"));
        EXPECT_EQ(linesOfCausal(w, w.CmbCausale->itemText(5)), QStringList({"Fatt. da DDT n°" + note + "|6"}));
        w.Unload();
    }
}

// A daily closure restarts the receipt numbers: two receipts numbered 1 on one day, each with a
// line typed on a department key, keep their own department's VAT.
TEST(TakingsSummaryFigures, TypedLinesOfReceiptsNumberedAgainAfterAClosureKeepTheirDepartments) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(10);
    site.clock.set(QDateTime(day, QTime(9, 30)));
    sell(day, 1, QTime(10, 0), 1, "12.20", {tillRow("1", "Bevande", "12,20", "0", "12,20", "3")});  // 22 %
    {
        platform::UnitOfWork uow(DbContabilitaCassa);
        countTillClosure(uow, QString());
        uow.commit();
    }
    sell(day, 1, QTime(15, 0), 1, "10.40", {tillRow("1", "Alimentari", "10,40", "0", "10,40", "4")});  // 4 %
    RiepilogoIncassi& w = searched(day, day);
    const QString figures = shown(w);
    EXPECT_TRUE(figures.contains("iva:12,20|10,00|2,20|22")) << figures.toStdString();
    EXPECT_TRUE(figures.contains("iva:10,40|10,00|0,40|4")) << figures.toStdString();
    w.Unload();
    // The departments read for the period's days at once, as a year's search reads them, give
    // each receipt its own.
    const TillArticleLessDepartments departments({day});
    EXPECT_EQ(departments.of(day, 1, "10:00:00"), std::optional<qint16>(3));
    EXPECT_EQ(departments.of(day, 1, "15:00:00"), std::optional<qint16>(4));
    EXPECT_EQ(departments.of(day, 2, "10:00:00"), std::nullopt);
    // The 800x600 layout splits them alike.
    RiepilogoIncassi800x600& small = searchedSmall(day, day);
    EXPECT_EQ(small.LblTotImponibile->text(), "Totale Imponibile: " + shownAmount("20.00"));
    small.Unload();
}

// A receipt's discount is taken off each of its VAT rates in proportion to its lines there, the
// cents left over to the largest remainders: a beer (22 %) and a cheese (4 %), 12,90 less 1,00,
// lose 0,31 and 0,69. A day of seven such receipts, whose discounts are read for the day at once,
// and a day of one, read receipt by receipt, split alike, in both layouts. One receipt paid 5,00 in
// meal tickets and the rest in cash counts each form its part.
TEST(TakingsSummaryFigures, AReceiptsDiscountIsSpreadOverItsRatesAndItsPaymentFormsTakeTheirParts) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate busy = kFirst.addDays(40), quiet = busy.addDays(1);
    site.clock.set(QDateTime(quiet, QTime(20, 0)));
    const QString discount = parolaChiave("Sconto");
    const auto rows = [&] {
        return ReceiptRows{line(kBirra, "1", "4,00", "4,00"), line(kParmigiano, "1", "8,90", "8,90"), RigaScontrino(),
                           tillRow("", discount, "", "0", "1,00")};
    };
    for (qint32 n = 1; n <= 7; ++n)
        bookTillSale(busy, n, QTime(9 + n, 0), n == 7 ? 4 : 1, "11.90", rows(), "x-" + QString::number(n), discount,
                     n == 7 ? std::vector<SplitPayment>{{4, Currency(5)}, {1, Currency::fromText("6.90")}} : std::vector<SplitPayment>{});
    bookTillSale(quiet, 1, QTime(10, 0), 1, "11.90", rows(), "x-1", discount);
    const struct {
        QDate day;
        QStringList vat, payments;
    } cases[] = {
        {busy, {"iva:25,83|21,21|4,62|22", "iva:57,47|55,30|2,17|4"}, {"pagamento:" + CercaNumFormaPagamento(1) + "|78,30",
                                                                        "pagamento:" + paymentKeyword(4) + "|5,00"}},
        {quiet, {"iva:3,69|3,03|0,66|22", "iva:8,21|7,90|0,31|4"}, {"pagamento:" + CercaNumFormaPagamento(1) + "|11,90"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        RiepilogoIncassi& w = searched(c.day, c.day);
        const QString figures = shown(w);
        for (const QString& row : c.vat + c.payments) EXPECT_TRUE(figures.contains(row)) << row.toStdString() << "\n" << figures.toStdString();
        const QString taxable = w.LblTotImpScontrini->text(), vat = w.LblIvaScontrini->text();
        w.Unload();
        RiepilogoIncassi800x600& small = searchedSmall(c.day, c.day);
        EXPECT_EQ(small.LblTotImpScontrini->text(), taxable);
        EXPECT_EQ(small.LblIvaScontrini->text(), vat);
        QStringList payments;
        for (const ListItem& it : small.ListaformePagamento->model().items()) payments << "pagamento:" + it.cell(0) + "|" + it.cell(1);
        EXPECT_EQ(payments, c.payments);
        small.Unload();
    }
}

// A restaurant evening: one table closed with the till's receipt (its dishes typed on the first
// department, a discount), another with an invoice, each through the restaurant's own writers.
// The receipt counts with the till's; the restaurant's invoice is no commercial invoice and stays
// out of the shop's lists.
TEST(TakingsSummaryFigures, RestaurantTablesClosedWithAReceiptAndAnInvoice) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(3);
    site.clock.set(QDateTime(day, QTime(20, 30)));
    ListModel bill;
    for (const auto& [dish, qty, amount, unit] : {std::tuple{"Carbonara", "2", "18,00", "9,00"}, std::tuple{"Acqua", "1", "2,50", "2,50"}}) {
        ListItem& r = bill.add(dish);
        setBillRowFigures(r, qty, amount, unit);
        r.setSubItems(4, "");
        r.setSubItems(5, "");
    }
    QString notes;
    RestaurantReceiptRecord record;
    const ReceiptTill::Outcome o = printRestaurantReceipt(bill, platform::Currency::fromText("0.5"), "2", notes, "12", "31", {"Sala1", "Mario", ""}, record, 0, 1);
    ASSERT_TRUE(o.printed && !o.interrupted);
    {
        platform::UnitOfWork uow(dbContabilita);
        writeReceiptRecord(uow, record);
        uow.commit();
    }
    DocumentDraft d;
    d.kind = DocumentKind::Invoice;
    d.kindWord = "Fattura";
    d.tavolo = "14";
    d.sala = "Sala1";
    d.coperti = 2;
    d.cameriere = "Mario";
    d.numComanda = "32";
    d.righe = {documentRow("Tagliata", 1, platform::Currency::fromText("22.00"), platform::Currency::fromText("22.00"))};
    d.imponibile = Currency(20);
    d.iva = Currency(2);
    d.cliente = {"Bianchi Srl", "01234567890", "BNCXXX", "Via Po, 3", "Torino"};
    ASSERT_TRUE(RegistraDocumento(d, {Currency(22), Currency(), "Contante"}, QDateTime(day, QTime(21, 0)), {}).saved);

    RiepilogoIncassi& w = searched(day, day);
    // 20,50 of dishes less the 0,50 discount, all at the first department's 10 %.
    const QString search = R"(LblNumeroFatture=N° Fatture: 0
LblTotImp=0
LblIvaFat=0
LblTotFatture=0
LblTotFattScontrino=Tot. da Scontrino: 0
LblNumeroRicevute=N° Ricevute: 0
LblTotRicevute=0
LblNumeroScontrini=N° Scontrini: 1
LblTotImpScontrini=18,18
LblIvaScontrini=1,82
LblTotScontrini=20,00
LblImponibileDDT=0
LblIvaDDT=0
LblTotDDT=0
LblTotPeriodo=20,00
LblMediaGiorno=Media su 1 Giorno: 20,00
lblTotProdotti=Totale Articoli: 3,00
LblPrezzoMedio=Prezzo Medio: 6,66
LblTotIva=Tot. Iva: 1,82
LblTotImponibile=Tot. Imp.: 18,18
LblTotSconto=-0,50
iva:20,00|18,18|1,82|10
pagamento:Contante|20,00
reparto:0|SCONTO|3|20
operatore:999|Amministratore|20,00|0|20,00)";
    EXPECT_EQ(shown(w).toStdString(), search.toStdString());
    w.CalcolaTotaliPerIVA();
    QString byLine = search;
    byLine.replace("Media su 1 Giorno: 20,00\n", "Media su 1 Giorno: 20,00     Media vendita: 6,66\n");
    EXPECT_EQ(shown(w).toStdString(), byLine.toStdString());
    w.Unload();
}

// The receipts' list and its chart as the window reads them from a period's receipts: a sale a
// minute before midnight, a refund after it, the number 1 given again after a daily closure, a
// receipt of two like lines. The list is in order of day and time, the chart the same as read
// back from the list's own rows, the operator's takings net of the refund.
TEST(TakingsSummaryFigures, ReceiptsListAndChartAcrossMidnightWithARefund) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(20), next = day.addDays(1);
    site.clock.set(QDateTime(day, QTime(9, 0)));
    sell(day, 1, QTime(10, 5), 1, "3.30", {line(kBirra, "1", "1,10", "1,10"), line(kBirra, "1", "1,10", "1,10"), line(kBirra, "1", "1,10", "1,10")});
    sell(day, 2, QTime(23, 59, 30), 1, "10.00", {line(kParmigiano, "2", "5,00", "10,00")});
    site.clock.set(QDateTime(next, QTime(0, 1)));
    sell(next, 3, QTime(0, 0, 10), 1, "-5.00", {line(kParmigiano, "-1", "5,00", "-5,00")});
    {
        platform::UnitOfWork uow(DbContabilitaCassa);
        countTillClosure(uow, QString());
        uow.commit();
    }
    sell(next, 1, QTime(9, 45), 3, "2.20", {line(kBirra, "2", "1,10", "2,20")});

    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(day);
    w.MaskAl->setDate(next);
    w.CmdCerca_Click();
    const ListModel& receipts = w.LstScontrini->model();
    QStringList rows;
    for (int i = 1; i <= receipts.count(); ++i) {
        const ListItem& r = receipts.item(i);
        rows << r.Text + "|" + r.SubItems(1) + "|" + r.SubItems(2) + "|" + r.SubItems(3);
    }
    EXPECT_EQ(rows.join('\n').toStdString(), "3,30|" + tillDateText(day).toStdString() + "|10:05:00|1\n"
                                                "10,00|" + tillDateText(day).toStdString() + "|23:59:30|2\n"
                                                "-5,00|" + tillDateText(next).toStdString() + "|00:00:10|3\n"
                                                "2,20|" + tillDateText(next).toStdString() + "|09:45:00|1");
    const QString figures = shown(w);
    EXPECT_TRUE(figures.contains("LblNumeroScontrini=N° Scontrini: 4")) << figures.toStdString();
    EXPECT_TRUE(figures.contains("operatore:999|Amministratore|10,50|0|10,50")) << figures.toStdString();

    w.SSTab2->setCurrentIndex(3);
    w.SSTab2_Click();
    const ChartBuckets fromRows = chartBuckets(receipts, day.startOfDay(), next.startOfDay(), 2, 3, 1);
    std::map<int, double> drawn, read;
    for (int i = 0; i < kChartBuckets; ++i) {
        if (const double v = MatriceGrafico()[size_t(i)][1].toDouble(); v != 0) drawn[i] = v;
        if (fromRows.values[size_t(i)] != 0) read[i] = fromRows.values[size_t(i)];
    }
    EXPECT_EQ(drawn, read);
    EXPECT_EQ(drawn, (std::map<int, double>{{21, 3.3}, {48, 10.0}, {50, -5.0}, {69, 2.2}}));

    // The best sellers, merged without making the unload rows, are those of the list's own rows.
    const ListModel& unloads = w.ListaScarico->model();
    EXPECT_EQ(bestSellersAndListsMerge(w).first, bestSellersAndListsMerge(w).second);
    EXPECT_EQ(w.ListMaxVendite->model().count(), 2);
    EXPECT_TRUE(unloads.rowsOnDemand());  // the list's rows were not all made for it
    w.Unload();
}

// The best sellers of lines whose sums round as their texts are written and read back (weighed
// quantities added many times), typed lines and a discount sharing their stored cells, two days.
TEST(TakingsSummaryFigures, BestSellersOfWeighedTypedAndDiscountLinesAsTheListsMerge) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(30);
    site.clock.set(QDateTime(day, QTime(9, 0)));
    // A thousand weighings: the sum of their doubles strays from the sum of the texts.
    ReceiptRows weighed;
    for (int i = 0; i < 1000; ++i) weighed.push_back(line(kParmigiano, i % 3 ? "0,1" : "0,7", "5,00", i % 3 ? "0,50" : "3,50"));
    sell(day, 1, QTime(10, 0), 1, "1499.50", std::move(weighed));
    sell(day, 2, QTime(11, 0), 1, "4.00",
         {tillRow("1", "Bevande", "2,50", "0", "2,50", "3"), line(kBirra, "1", "1,10", "1,10"), RigaScontrino(),
          tillRow("", "Sconto", "", "0", "0,50"), tillRow("1", "Bevande", "0,90", "0", "0,90", "3")});
    site.clock.set(QDateTime(day.addDays(1), QTime(9, 0)));
    sell(day.addDays(1), 1, QTime(9, 30), 3, "8.10",
         {line(kParmigiano, "0,3", "5,00", "1,50"), line(kBirra, "6", "1,10", "6,60"), tillRow("1", "Bevande", "2,50", "0", "2,50", "3"),
          tillRow("", "Sconto", "", "0", "2,50")});
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(day);
    w.MaskAl->setDate(day.addDays(1));
    w.CmdCerca_Click();
    const auto [tab, merged] = bestSellersAndListsMerge(w);
    EXPECT_EQ(tab, merged);
    EXPECT_TRUE(QString::fromStdString(tab).contains("Tastiera Cassa|")) << tab;
    EXPECT_TRUE(QString::fromStdString(tab).contains("|300,7|1.503,50")) << tab;
    EXPECT_TRUE(w.ListaScarico->model().rowsOnDemand());  // the list's rows were not all made for it
    w.Unload();
}

// The search's one pass over the period's lines, which counts like lines together, gives every
// figure of the road that reads each line (the search by business days, over lines sold by day,
// the period a day longer so that both take every line): eighty sets of cells of one product weighed by the till, typed lines, a discount, a card sale
// and a return over two days; the unload list's rows and the best sellers too.
TEST(TakingsSummaryFigures, OnePassOverTheLinesGivesTheFiguresOfTheLineByLineRoad) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate day = kFirst.addDays(40);
    site.clock.set(QDateTime(day, QTime(9, 0)));
    const auto regional = [](double v, int decimals) { return QString::number(v, 'f', decimals).replace('.', ','); };
    ReceiptRows weighed;
    for (int k = 1; k <= 80; ++k) weighed.push_back(line(kParmigiano, qPrintable(regional(k / 8.0, 3)), "4,00", qPrintable(regional(k / 2.0, 2))));
    sell(day, 1, QTime(10, 0), 1, "1620.00", weighed);
    sell(day, 2, QTime(11, 30), 3, "4.60",
         {line(kBirra, "2", "1,10", "2,20"), tillRow("1", "Bevande", "2,90", "0", "2,90", "3"), RigaScontrino(),
          tillRow("", "Sconto", "", "0", "0,50")});
    site.clock.set(QDateTime(day.addDays(1), QTime(9, 0)));
    weighed.resize(20);
    sell(day.addDays(1), 1, QTime(12, 15), 1, "103.90", [&] {
        ReceiptRows rows = weighed;
        rows.push_back(line(kBirra, "-1", "1,10", "-1,10"));
        return rows;
    }());

    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(day);
    w.MaskAl->setDate(day.addDays(2));
    const auto search = [&](bool byBusinessDays) {
        w.CkDaUltimaChiusura->setChecked(byBusinessDays);
        w.CmdCerca_Click();
        QStringList rows;
        const ListModel& unloads = w.ListaScarico->model();
        for (int i = 1; i <= unloads.count(); ++i) {
            const ListItem& r = unloads.item(i);
            rows << QStringList{r.cell(1), r.cell(2), r.cell(3), r.cell(7), r.cell(12), r.cell(25)}.join('|');
        }
        return std::tuple{shown(w).toStdString(), rows.join('\n').toStdString(), bestSellersAndListsMerge(w).first};
    };
    const auto [onePass, onePassRows, onePassBest] = search(false);
    const auto [byLine, byLineRows, byLineBest] = search(true);
    EXPECT_EQ(onePass, byLine);
    EXPECT_EQ(onePassRows, byLineRows);
    EXPECT_EQ(onePassBest, byLineBest);
    EXPECT_TRUE(QString::fromStdString(onePass).contains("reparto:0|SCONTO|1|2,4")) << onePass;
    EXPECT_EQ(w.ListaScarico->model().count(), 104);
    w.Unload();
}

namespace {

// Every figure of a takings computation, as text.
std::string figures(const TakingsTotals& t) {
    QStringList out;
    const auto money = [&](const char* name, Currency c) { out << QString(name) + "=" + c.toText(); };
    out << QString("counts=%1/%2/%3 days=%4").arg(t.invoices).arg(t.receipts).arg(t.tillReceipts).arg(t.days);
    for (auto [name, c] : std::initializer_list<std::pair<const char*, Currency>>{
             {"invoiceTotal", t.invoiceTotal}, {"invoiceNet", t.invoiceNet}, {"invoiceVat", t.invoiceVat},
             {"invoicesForReceipts", t.invoicesForReceipts}, {"receiptsTotal", t.receiptsTotal}, {"tillTotal", t.tillTotal},
             {"tillNet", t.tillNet}, {"tillVat", t.tillVat}, {"ddtTotal", t.ddtTotal}, {"ddtNet", t.ddtNet}, {"ddtVat", t.ddtVat},
             {"discounts", t.discounts}, {"sales", t.sales}, {"purchases", t.purchases}, {"period", t.period}, {"perDay", t.perDay},
             {"averagePrice", t.averagePrice}})
        money(name, c);
    out << QString("units=%1/%2/%3").arg(t.pieces, 0, 'g', 17).arg(t.kilograms, 0, 'g', 17).arg(t.litres, 0, 'g', 17);
    for (size_t p = 0; p < t.departmentNet.size(); ++p)
        if (t.departmentNet[p] != Currency() || t.departmentVat[p] != Currency())
            out << QString("department %1=%2/%3").arg(p).arg(t.departmentNet[p].toText(), t.departmentVat[p].toText());
    for (const TakingsTotals::VatRow& r : t.vatRows)
        out << QString("vat %1 %2%=%3/%4/%5").arg(r.position).arg(r.rate).arg(r.total.toText(), r.net.toText(), r.vat.toText());
    for (const TakingsTotals::PaymentRow& r : t.paymentRows) out << "payment " + r.name + "=" + r.amount.toText();
    return out.join('\n').toStdString();
}

}  // namespace

// A few days of generated sales in the writers' forms (weighed and counted lines of every demo
// department, typed keys, discounts, returns, three payment forms, an invoice, a credit note and
// a delivery note): the figures the search works out from the sets of like lines carried as
// numbers are those of the list's rows read back from their texts, in both layouts and languages.
TEST(TakingsSummaryFigures, LineSetsCarriedAsNumbersGiveTheFiguresOfTheListedTexts) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_TRUE(site.first) << site.error.toStdString();
        const QDate day = kFirst.addDays(60);
        FrmBollaMag& docs = documentsOn(site, day);
        // two like rows: one set of two lines
        document(docs, commercial::DocumentKind::Invoice, {typed(kParmigiano, "1,5", "8,90"), typed(kBirra, "3", "4,00"), typed(kBirra, "3", "4,00")});
        document(docs, commercial::DocumentKind::CreditNote, {typed(kBirra, "1", "4,00")});
        saveDeliveryNote(docs, {typed(kBirra, "6", "4,00")});
        docs.Unload();
        // One product of each department the demo sells, by barcode.
        QStringList products;
        QSet<qint16> departments;
        for (int i = 1; i < ProdottiRam().ubound(); ++i) {
            const RecordProdottoRam& p = ProdottiRam()[i];
            if (!p.BarCode.trimmed().isEmpty() && !departments.contains(p.CodReparto)) {
                departments.insert(p.CodReparto);
                products << p.BarCode;
            }
        }
        ASSERT_GE(products.size(), 3);
        const auto regional = [](double v, int decimals) { return QString::number(v, 'f', decimals).replace('.', ','); };
        std::uint32_t seed = 7;
        const auto next = [&seed](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
        for (int d = 0; d < 3; ++d) {
            site.clock.set(QDateTime(day.addDays(d), QTime(9, 0)));
            for (int s = 1; s <= 12; ++s) {
                ReceiptRows rows;
                std::int64_t cents = 0;
                for (int k = next(4) + 1; k > 0; --k) {
                    const double qty = next(3) == 0 ? (next(9) + 1) / 3.0 : double(next(5) - 1 == 0 ? -1 : next(4) + 1);
                    const double price = (next(900) + 50) / 100.0;
                    const std::int64_t amount = std::llround(qty * price * 100);
                    cents += amount;
                    rows.push_back(line(qPrintable(products[next(int(products.size()))]), qPrintable(regional(qty, qty == std::trunc(qty) ? 0 : 3)),
                                        qPrintable(regional(price, 2)), qPrintable(regional(amount / 100.0, 2))));
                }
                if (next(4) == 0) {  // a typed key of a department
                    rows.push_back(tillRow("1", "Varie", "2,50", "0", "2,50", "3"));
                    cents += 250;
                }
                if (next(5) == 0) {
                    rows.push_back(RigaScontrino());
                    rows.push_back(tillRow("", "Sconto", "", "0", "0,30"));
                    cents -= 30;
                }
                const qint16 form = std::array<qint16, 3>{1, 2, 3}[size_t(next(3))];
                sell(day.addDays(d), d * 100 + s, QTime(10 + s / 2, (s * 7) % 60), form, qPrintable(QString::number(cents / 100.0, 'f', 2)), rows);
            }
        }
        const DayRange days{day, day.addDays(2)};
        RiepilogoIncassi& w = searched(day, day.addDays(2));
        ASSERT_TRUE(w.ListaScarico->model().rowsOnDemand());
        ListModel whole;
        SaleLineFilters filters;
        filters.conditions = w.FiltroScarico;
        loadSaleLines(w, whole, day, day.addDays(2), filters, nullptr, {});
        ASSERT_EQ(whole.count(), w.ListaScarico->model().count());
        TakingsTotals fromTexts = computeTakingsTotals(w.ListaFatture->model(), w.ListaRicevute->model(), w.LstScontrini->model().count(),
                                                       whole, days, w.lookups);
        fromTexts.tillReceiptsTotal = w.totals.tillReceiptsTotal;
        EXPECT_EQ(figures(w.totals), figures(fromTexts));
        EXPECT_GT(w.totals.kilograms + w.totals.pieces, 0);
        const auto [best, merged] = bestSellersAndListsMerge(w);
        EXPECT_EQ(best, merged);
        w.CalcolaTotaliPerIVA();
        EXPECT_EQ(figures(w.totals), figures(computeTakingsTotalsByLine(whole, days, w.lookups)));
        w.Unload();

        RiepilogoIncassi800x600& small = searchedSmall(day, day.addDays(2));
        ASSERT_TRUE(small.ListaScarico->model().rowsOnDemand());
        EXPECT_EQ(figures(small.totals), figures(computeTakingsTotalsByLine(whole, days, small.lookups, {}, LineTotals::Takings)));
        small.Unload();

        // The departments the pass sums as it reads are those of the road that reads each line
        // (by business days, over a day more so that it takes every line), in either layout.
        const auto departmentRows = [&](auto& window) {
            window.Load();
            window.MaskDal->setDate(day);
            window.MaskAl->setDate(day.addDays(3));
            QStringList out;
            for (bool byBusinessDays : {false, true}) {
                window.CkDaUltimaChiusura->setChecked(byBusinessDays);
                window.CmdCerca_Click();
                QStringList rows;
                for (const ListItem& it : window.ListaReparti->model().items())
                    rows << QStringList{it.cell(0), it.cell(1), it.cell(2), it.cell(3)}.join('|');
                out << rows.join('\n');
            }
            window.Unload();
            EXPECT_GE(out[0].count('\n'), 2) << out[0].toStdString();
            return std::pair{out[0].toStdString(), out[1].toStdString()};
        };
        const auto [passLarge, byLineLarge] = departmentRows(form<RiepilogoIncassi>());
        EXPECT_EQ(passLarge, byLineLarge);
        const auto [passSmall, byLineSmall] = departmentRows(form<RiepilogoIncassi800x600>());
        EXPECT_EQ(passSmall, byLineSmall);
    }
}

namespace {

// An invoice saved from the documents window, paid by the mode (added to the site's modes when
// missing); its number.
QString invoicePaidBy(FrmBollaMag& w, const QString& mode, const std::vector<commercial::DocumentRow>& rows) {
    if (w.cmbModPag->findText(mode) < 0) {
        DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES ((SELECT COALESCE(MAX(Codice), 0) + 1 FROM Modi_Pagamento), ?)",
                          {mode});
        w.ElencaModiPagBollaFatt();
    }
    w.newDocument(commercial::DocumentKind::Invoice);
    enterInvoiceParty(w);
    w.loadRows(rows);
    w.cmbModPag->setCurrentIndex(w.cmbModPag->findText(mode));
    EXPECT_EQ(w.cmbModPag->currentText(), mode);
    const QString number = w.TxtProgFattura->text();
    answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    return number;
}

// Every figure both layouts show for a period: the panels, the lists of payment forms, VAT rates
// and departments, the totals, and the invoices' payment forms in their order.
QStringList documentForms(const TakingsTotals& t) {
    QStringList out;
    for (const TakingsTotals::PaymentRow& r : t.documentPayments) out << "document " + r.name + "=" + r.amount.toText();
    return out;
}
QString largeFigures(RiepilogoIncassi& w) {
    return (QStringList{shown(w), QString::fromStdString(figures(w.totals))} + documentForms(w.totals)).join('\n');
}
std::string bothLayouts(const QDate& from, const QDate& to) {
    QStringList out;
    RiepilogoIncassi& w = searched(from, to);
    out << largeFigures(w);
    w.Unload();
    RiepilogoIncassi800x600& small = searchedSmall(from, to);
    out << shownSmall(small) << QString::fromStdString(figures(small.totals)) << documentForms(small.totals);
    small.Unload();
    return out.join('\n').toStdString();
}

int keptDays(const QDate& from, const QDate& to) {
    return DbPuntoCassa.scalar("SELECT COUNT(*) FROM IncassiGiorno WHERE Giorno >= ? AND Giorno <= ?",
                               {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
        .toInt();
}

}  // namespace

// A search of past days keeps their figures and reads them the next time; what it shows is what
// a walk of their lines shows (the same search on the first day, when none of them is past), in
// both layouts, after the program's writers change an old day: a return booked on it, an invoice
// deleted, an invoice saved again at another price, a product moved to another department, the
// file restored from a copy. The invoices are paid by two forms other than cash, so the forms'
// rows come in the order of their invoices' lines.
TEST(TakingsSummaryFigures, KeptDaysFollowWhatTheWritersChangeOnAnOldDay) {
    DemoStation site(DemoOptions{"MAGAZZINO", "Italiano"});
    ASSERT_TRUE(site.first) << site.error.toStdString();
    const QDate first = kFirst.addDays(70), last = first.addDays(2);
    FrmBollaMag& docs = documentsOn(site, first);
    const QString transfer = "Bonifico bancario", card = "Bancomat";
    const QString voided = invoicePaidBy(docs, transfer, {typed(kParmigiano, "2", "8,90")});
    sell(first, 1, QTime(10, 0), 1, "11.70",
         {line(kBirra, "2", "1,10", "2,20"), line(kParmigiano, "2", "5,00", "10,00"), RigaScontrino(), tillRow("", "Sconto", "", "0", "0,50")});
    site.clock.set(QDateTime(first.addDays(1), QTime(9, 0)));
    invoicePaidBy(docs, card, {typed(kBirra, "3", "4,00"), typed(kParmigiano, "1", "8,90")});
    sell(first.addDays(1), 2, QTime(11, 15), 3, "3.30", {line(kBirra, "3", "1,10", "3,30")});
    site.clock.set(QDateTime(last, QTime(9, 0)));
    const QString repriced = invoicePaidBy(docs, transfer, {typed(kBirra, "2", "4,00")});
    invoicePaidBy(docs, card, {typed(kParmigiano, "1", "9,50")});
    sell(last, 3, QTime(18, 40), 1, "4.40", {line(kBirra, "4", "1,10", "4,40")});

    const auto keptAndWalked = [&](const char* step) {
        SCOPED_TRACE(step);
        site.clock.set(QDateTime(last.addDays(3), QTime(9, 0)));
        const std::string kept = bothLayouts(first, last);
        EXPECT_EQ(keptDays(first, last), 3);
        EXPECT_EQ(bothLayouts(first, last), kept) << "read from the kept days";
        site.clock.set(QDateTime(first, QTime(9, 0)));
        EXPECT_EQ(bothLayouts(first, last), kept) << "walked";
        site.clock.set(QDateTime(last.addDays(3), QTime(9, 0)));
        return kept;
    };
    const std::string before = keptAndWalked("as sold");
    EXPECT_TRUE(QString::fromStdString(before).contains("document Bonifico=")) << before;
    EXPECT_TRUE(QString::fromStdString(before).contains("document Bancomat=")) << before;
    const QString saved = site.home + "/DbPuntoCassa-copy.sqlite";
    DbPuntoCassa.exec("VACUUM INTO ?", {saved});

    sell(first.addDays(1), 4, QTime(17, 0), 1, "-1.10", {line(kBirra, "-1", "1,10", "-1,10")});
    EXPECT_EQ(keptDays(first, last), 2) << "the day of the return is no longer kept";
    const std::string returned = keptAndWalked("a return on the second day");
    EXPECT_NE(returned, before);

    QString why;
    EXPECT_TRUE(commercial::deleteCommercialDocument(voided, false, &why)) << why.toStdString();
    EXPECT_NE(keptAndWalked("the first day's invoice deleted"), returned);

    docs.openSavedDocument(commercial::DocumentKind::Invoice, repriced);
    docs.loadRows({typed(kBirra, "2", "4,50")});
    const QStringList asked = answeringBoxes([&] { docs.CmdSalvaFattura_Click(); }, {"yes"});
    EXPECT_EQ(asked.size(), 1) << asked.join(" / ").toStdString();
    keptAndWalked("an invoice saved again at another price");
    docs.Unload();

    const QVariant beers = DbBar.scalar("SELECT CodReparto FROM Prodotti WHERE BarCodeField = ?", {QString(kBirra)});
    const QVariant groceries = DbBar.scalar("SELECT CodReparto FROM Prodotti WHERE BarCodeField = ?", {QString(kParmigiano)});
    DbBar.exec("UPDATE Prodotti SET CodReparto = ? WHERE BarCodeField = ?", {groceries, QString(kBirra)});
    CaricaMagazzinoRAM();
    const std::string moved = keptAndWalked("a product moved to another department");
    EXPECT_FALSE(QString::fromStdString(moved).contains("Bevande alcoliche")) << moved;

    // The file as it was copied, and the product back in its department: the copy's kept days are
    // read as they were kept, and show what they showed.
    DbBar.exec("UPDATE Prodotti SET CodReparto = ? WHERE BarCodeField = ?", {beers, QString(kBirra)});
    unloadAllForms();
    closeDatabaseSet();
    const QString file = site.home + "/Dati/DbPuntoCassa.sqlite";
    for (const QString& f : {file, file + "-wal", file + "-shm"}) QFile::remove(f);
    ASSERT_TRUE(QFile::copy(saved, file));
    apridb();
    ApriDbPuntoCassa();
    CaricaMagazzinoRAM();
    const auto keptRows = [&] {
        return queryRows(DbPuntoCassa, QStringLiteral("SELECT rowid, Giorno FROM IncassiGiorno ORDER BY Giorno")).join(' ').toStdString();
    };
    const std::string copied = keptRows();
    EXPECT_EQ(keptDays(first, last), 3);
    RiepilogoIncassi& restored = searched(first, last);
    EXPECT_EQ(keptRows(), copied) << "read as kept, not walked again";
    // The unload lines' figures are those of the copy (the till's own file was not copied back).
    const auto ofLines = [](const std::string& shownFigures) {
        QStringList out;
        for (const QString& l : QString::fromStdString(shownFigures).split('\n'))
            if (l.startsWith("reparto:") || l.startsWith("tillTotal=") || l.startsWith("sales=") || l.startsWith("purchases=") ||
                l.startsWith("units=") || l.startsWith("document "))
                out << l;
        return out.join('\n').toStdString();
    };
    EXPECT_EQ(ofLines(largeFigures(restored).toStdString()), ofLines(before.substr(0, before.rfind("LblTotFatture="))));
    restored.Unload();
    keptAndWalked("the file restored");
}
