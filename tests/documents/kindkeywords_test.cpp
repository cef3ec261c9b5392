// Kind words kept in rows (an invoice's kind, its cash-book rows and stock exits, a till receipt's
// exits, a goods receipt's loads): an English station writes them through the program's own
// writers, and the readers of an Italian station and of the English one read the same rows; rows
// an older build stored under the English word are still found; a person sees the station's word.
#include "demostation.h"
#include "invoiceparty.h"
#include "receivedgoods.h"
#include "typeddocumentrow.h"
#include "modalscript.h"
#include "../cashdesk/tillfixture.h"
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/takings.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "documents/cashbook/cashbook.h"
#include "documents/cashbook/frmprimanota.h"
#include "core/forms/listview.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/storeddocuments.h"
#include "documents/viewer/documentrows.h"
#include "core/base/regionalforms.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "reports/stockanalysis/movementanalysis.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "trade/goodsreceipt/loadlist.h"
#include "trade/goodsreceipt/loadstore.h"
#include "core/base/inifiles.h"
#include "warehouse/stock/stockmaintenance.h"
#include "warehouse/warehouseneighbours.h"
#include "warehouse/serialregister.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "trade/ordersending/sendingdata.h"
#include "trade/supplierorders/gestioneordini800.h"
#include "trade/supplierorders/orderwindowparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <functional>

#include <gtest/gtest.h>

using platform::Currency;

namespace kindkeywords {

const char* const kBirra = "8001234000035";       // 22 %, 72 in stock at 0,85
const char* const kCappuccino = "2000000000022";  // on a key of the demo till
const QDate kDay(2026, 3, 10);

// The station speaks another language from here on, as a station started in it would.
void speak(const char* language) {
    station().Lingua = language;
    parolechiavetradotte(Traduci);
}

QStringList column(platform::Database& db, const char* sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = db.query(sql, values);
    while (q.next()) out << q.value(0).toString();
    out.removeDuplicates();
    return out;
}
QStringList column(const char* sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = DbPuntoCassa.query(sql, values);
    while (q.next()) out << q.value(0).toString();
    out.removeDuplicates();
    return out;
}

struct EnglishDay {
    DemoStation site{DemoOptions{"MAGAZZINO", "English"}};
    EnglishDay() { site.clock.set(QDateTime(kDay, QTime(9, 30))); }
    ~EnglishDay() {
        for (const char* f : {"FrmBollaMag", "RiepilogoIncassi", "RiepilogoIncassi800x600"})
            if (Form* w = formregistry::find(f)) w->Unload();
    }
};

// An invoice-tab document of beers at their price, entered through the row frame and saved
// through the editor's own save; its number.
QString saveInvoiceTab(commercial::DocumentKind kind, int quantity, bool dueDate) {
    FrmBollaMag& w = form<FrmBollaMag>();
    if (!w.isLoaded()) w.Load();
    w.newDocument(kind);
    enterInvoiceParty(w);
    const RecordProdottoRam& beer = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)];
    w.loadRows({typedDocumentRow(kBirra, QString::number(quantity).toLatin1().constData(), amountRegionalText(beer.Prezzo1).toLatin1().constData())});
    if (dueDate) {
        w.DataDalRecRep->setDate(QDate(2026, 4, 10));
        w.TxtImportoScadenze->setText(w.document().rows.front().grossAmount.toText(2).replace('.', ','));
        w.CmdAggiungiData_Click();
    }
    const QString number = w.TxtProgFattura->text();
    const QStringList boxes = answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?", {number}).toInt(), 1) << boxes.join('|').toStdString();
    return number;
}

// The 800x600 takings of the day searched by a causal, as the operator picks it from the combo.
RiepilogoIncassi800x600& smallTakings(const QString& causal) {
    auto& t = form<RiepilogoIncassi800x600>();
    t.Show();
    t.MaskDal->setDate(kDay);
    t.MaskAl->setDate(kDay);
    t.CmbCausale->setEditText(causal);
    t.CmdCerca_Click();
    return t;
}

// Cappuccinos received with a serial number through the goods receipt's own save, on a
// supplier's invoice of that number (against the order row given, if any).
goodsreceipt::SaveOutcome receiveWithSerial(const QString& number, double quantity, const QString& serial,
                                            const QString& supplier = QString(), qint64 orderRowId = 0) {
    goodsreceipt::LoadHeader h;
    h.number = number;
    h.date = kDay;
    h.supplierText = supplier;
    goodsreceipt::LoadRow row;
    row.barcode = kCappuccino;
    row.quantity = quantity;
    row.netPrice = Currency::fromText("0.40");
    row.serial = serial;
    row.orderRowId = orderRowId;
    goodsreceipt::computeAmounts(row);
    return goodsreceipt::saveLoad(h, {row});
}

TakingsTotals dayTakings() {
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(kDay);
    w.MaskAl->setDate(kDay);
    w.CmdCerca_Click();
    const TakingsTotals totals = w.totals;
    w.Unload();
    return totals;
}

}  // namespace kindkeywords

using namespace kindkeywords;

// An invoice and a credit note of an English station keep their kinds as keywords in the header,
// the cash book and the stock exits' causal; numbering, reopening, the invoice list, the cash book
// and the takings read them alike in Italian and in English, each showing its own words. Rows an
// older build stored under the English words are still read by the English station.
TEST(KindKeywords, InvoiceKindsKeptAsKeywordsAndReadInEitherLanguage) {
    for (const bool olderRows : {false, true}) {
        SCOPED_TRACE(olderRows ? "rows stored under the English words" : "rows as written now");
        EnglishDay d;
        ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
        const QString invoice = saveInvoiceTab(commercial::DocumentKind::Invoice, 3, true);
        const QString credit = saveInvoiceTab(commercial::DocumentKind::CreditNote, 1, false);
        ASSERT_NE(invoice, credit);
        const auto kindOf = [](const QString& n) { return DbPuntoCassa.scalar("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = ?", {n}).toString(); };
        EXPECT_EQ(kindOf(invoice), "Fattura");
        EXPECT_EQ(kindOf(credit), "Nota di credito");
        EXPECT_EQ(column("SELECT TipoOperazione || '|' || Causale FROM PrimaNota WHERE DocRiferimento = ?", {invoice}),
                  QStringList{"Fattura|Vendita"});
        EXPECT_EQ(column("SELECT Causale FROM ListaFatture WHERE Num_Fattura = ?", {invoice}), QStringList{"Vendita"}) << "the proposed sale causal";
        EXPECT_EQ(column("SELECT Causale FROM MovimentiScarico WHERE NumDocumento = ?", {invoice}), QStringList{"Fattura"});

        QStringList languages{"Italiano", "English"};
        if (olderRows) {
            DbPuntoCassa.exec("UPDATE ListaFatture SET TipoFat = 'Invoice' WHERE Num_Fattura = ?", {invoice});
            DbPuntoCassa.exec("UPDATE ListaFatture SET TipoFat = 'Credit Note' WHERE Num_Fattura = ?", {credit});
            DbPuntoCassa.exec("UPDATE PrimaNota SET TipoOperazione = 'Invoice', Causale = 'Sale' WHERE DocRiferimento = ?", {invoice});
            DbPuntoCassa.exec("UPDATE ListaFatture SET Causale = 'Sale' WHERE Num_Fattura = ?", {invoice});
            DbPuntoCassa.exec("UPDATE MovimentiScarico SET Causale = 'Invoice' WHERE NumDocumento = ?", {invoice});
            languages = {"English"};
        }
        for (const QString& language : languages) {
            SCOPED_TRACE(language.toStdString());
            speak(language.toLatin1().constData());
            const QString invoiceWord = parolaChiave("Fattura"), creditWord = parolaChiave("Nota di credito");
            // Numbering: each number is held by its own kind.
            EXPECT_FALSE(commercial::numberHeldByOtherKind(invoice, commercial::DocumentKind::Invoice));
            EXPECT_FALSE(commercial::numberHeldByOtherKind(credit, commercial::DocumentKind::CreditNote));
            EXPECT_TRUE(commercial::numberHeldByOtherKind(invoice, commercial::DocumentKind::CreditNote));
            // Reopening puts the kind combo on the stored kind.
            EXPECT_EQ(commercial::readStoredInvoice(credit).kindEntry, creditWord);
            EXPECT_EQ(commercial::readStoredInvoice(invoice).saleCausal, Traduci("Vendita"));
            // The editor's invoice list shows the kinds in the station's words.
            FrmBollaMag& w = form<FrmBollaMag>();
            w.CaricaFatt(kDay.year());
            QStringList shown;
            for (const ListItem& it : w.ListaFatture->model().items())
                if (it.Text == invoice || it.Text == credit) shown << it.Text + "=" + it.SubItems(3);
            shown.sort();
            QStringList expected{invoice + "=" + invoiceWord, credit + "=" + creditWord};
            expected.sort();
            EXPECT_EQ(shown, expected);
            // The cash book finds the invoice's due date by the operation's word and shows it.
            CashBookFilter f;
            f.from = QDate(2026, 1, 1);
            f.to = QDate(2026, 12, 31);
            f.search = true;
            f.tipoOperazione = invoiceWord;
            const std::vector<QStringList> book = cashBookRows(f);
            ASSERT_EQ(book.size(), 1u);
            EXPECT_EQ(book[0][2], invoiceWord);
            EXPECT_EQ(book[0][4], invoice);
            EXPECT_EQ(book[0][7], Traduci("Vendita"));
            // The takings take the credit note off, and find the invoice by its causal.
            const Currency beer = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Prezzo1;
            EXPECT_EQ(dayTakings().invoiceTotal, beer * 2) << "three beers less one returned";
            RiepilogoIncassi800x600& t = smallTakings(invoiceWord);
            QStringList listed;
            for (const ListItem& it : t.ListaFatture->model().items()) listed << it.Text;
            EXPECT_TRUE(listed.contains(invoice)) << listed.join(' ').toStdString();
            t.Unload();
        }
    }
}

// The invoice saved again without its due date drops its unpaid cash-book row, also one an older
// build stored under the English word.
TEST(KindKeywords, InvoiceSavedAgainDropsItsOlderCashBookRow) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const QString invoice = saveInvoiceTab(commercial::DocumentKind::Invoice, 2, true);
    DbPuntoCassa.exec("UPDATE PrimaNota SET TipoOperazione = 'Invoice' WHERE DocRiferimento = ?", {invoice});
    FrmBollaMag& w = form<FrmBollaMag>();
    w.openSavedDocument(commercial::DocumentKind::Invoice, invoice);
    w.document().invoice.dueDates.clear();
    w.LstScadenze->model().clear();
    answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota WHERE DocRiferimento = ?", {invoice}).toInt(), 0);
}

// A receipt of the document editor on an English station keeps "Ricevuta" as its exits' kind and
// causal; saved again on an Italian station, its earlier exits are given back once.
TEST(KindKeywords, ReceiptExitsKeptAsKeywordAndGivenBackOnceInEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const auto stock = [] { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {QString(kBirra)}).toDouble(); };
    const double before = stock();
    const QString price = amountRegionalText(ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Prezzo1);
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::Receipt);
    w.loadRows({typedDocumentRow(kBirra, "2", price.toLatin1().constData())});
    const QString number = w.TxtProgRicevuta->text();
    answeringBoxes([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    EXPECT_EQ(column("SELECT TipoDocumento || '|' || Causale FROM MovimentiScarico WHERE NumDocumento = ?", {number}),
              QStringList{"Ricevuta|Ricevuta"});
    ASSERT_EQ(stock(), before - 2);

    speak("Italiano");
    w.newDocument(commercial::DocumentKind::Receipt);
    w.TxtProgRicevuta->setText(number);
    w.loadRows({typedDocumentRow(kBirra, "3", price.toLatin1().constData())});
    w.document().loadedNumber = number;
    answeringBoxes([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    EXPECT_EQ(stock(), before - 3) << "the earlier exits given back once, the new ones taken";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT SUM(Quantità) FROM MovimentiScarico WHERE NumDocumento = ?", {number}).toDouble(), 3);
}

// A receipt of the document editor is no operator's sale: its lines carry no shift, and both
// layouts' shift tabs list its takings under a row that says so, in the station's words.
TEST(KindKeywords, ADocumentReceiptsShiftRowIsNamedInBothLayouts) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const QString price = amountRegionalText(ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Prezzo1);
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::Receipt);
    w.loadRows({typedDocumentRow(kBirra, "2", price.toLatin1().constData())});
    answeringBoxes([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    ASSERT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti WHERE Turno = 0").toInt(), 1);
    const auto nameOfShiftZero = [](const ListModel& list) {
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Text == "0") return list.item(i).SubItems(1);
        return QStringLiteral("<no row>");
    };

    auto& takings = form<RiepilogoIncassi>();
    takings.Load();
    takings.MaskDal->setDate(kDay);
    takings.MaskAl->setDate(kDay);
    takings.CaricaListaOperatori();
    EXPECT_EQ(nameOfShiftZero(takings.ListaTurni->model()), "Not found");
    ListModel small;
    QProgressBar bar;
    CalcolaTurniScontrini(small, kDay, kDay, &bar, false);
    EXPECT_EQ(nameOfShiftZero(small), "Not found") << "the 800x600 shift tab";
}

// A till sale of an English station keeps "Scontrino" as its exits' kind and causal; the takings
// of an Italian and of the English station count it as the till's and list the receipt; an older
// row stored under "Fiscal receipt" is still the till's for the English station.
TEST(KindKeywords, TillReceiptExitsKeptAsKeywordAndReadInEitherLanguage) {
    for (const bool olderRows : {false, true}) {
        SCOPED_TRACE(olderRows ? "rows stored under the English word" : "rows as written now");
        EnglishDay d;
        ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
        const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)];
        SaleRecord s;
        s.number = 1;
        s.date = kDay;
        s.time = QTime(10, 0);
        s.operatorCode = "999";
        s.paymentForm = 1;
        s.paymentName = paymentKeyword(1);
        s.total = Currency::fromText("8.00");
        const QString unit = amountRegionalText(Currency::fromText("4.00")), amount = amountRegionalText(s.total);  // as the till fills its rows
        s.parolaSconto = parolaChiave("Sconto");
        s.docNumber = "10/03/2026*10.00.00*-1";
        s.rows = {tillRow("2", p.Descrizione, unit, QString::number(p.Cod), amount, QString::number(p.CodReparto), kBirra)};
        s.parts = {true, true, false, false, false};
        s.lines = saleLines(s.rows, s.parolaSconto, s.carriedRows);
        bookSale(s);
        EXPECT_EQ(column("SELECT TipoDocumento FROM MovimentiScarico WHERE NumDocumento = ?", {s.docNumber}), QStringList{"Scontrino"});
        EXPECT_EQ(column("SELECT Causale FROM MovimentiScarico WHERE NumDocumento = ?", {s.docNumber}), QStringList{"Scontrino"});

        QStringList languages{"Italiano", "English"};
        if (olderRows) {
            DbPuntoCassa.exec("UPDATE MovimentiScarico SET TipoDocumento = 'Fiscal receipt', Causale = 'Fiscal receipt'");
            languages = {"English"};
        }
        for (const QString& language : languages) {
            SCOPED_TRACE(language.toStdString());
            speak(language.toLatin1().constData());
            EXPECT_EQ(dayTakings().tillTotal, Currency::fromText("8.00"));
            RiepilogoIncassi800x600& t = smallTakings(Traduci("Scontrino"));
            ASSERT_EQ(t.LstScontrini->model().count(), 1);
            EXPECT_EQ(t.LstScontrini->model().item(1).SubItems(3), "1") << "the receipt by its number";
            t.Unload();
        }
    }
}

// Goods received on an English station's supplier invoice, then partly sent back on a credit
// note, keep their kinds as keywords; the load documents, their rows, the movement analysis and
// the deletion read them alike in Italian and in English, showing the station's words. Older
// rows stored under the English words are still read by the English station.
TEST(KindKeywords, GoodsReceiptLoadsKeptAsKeywordsAndReadInEitherLanguage) {
    for (const bool olderRows : {false, true}) {
        SCOPED_TRACE(olderRows ? "rows stored under the English words" : "rows as written now");
        EnglishDay d;
        ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
        const auto stock = [] { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {QString(kCappuccino)}).toDouble(); };
        const double before = stock();
        const goodsreceipt::SaveOutcome load = receiveGoods(goodsreceipt::KindInvoice, "F-77", kDay, kCappuccino, 5, "0.40");
        ASSERT_TRUE(load.saved) << load.message.toStdString();
        const goodsreceipt::SaveOutcome credit =
            goodsreceipt::saveCreditNote({load.number, parolaChiave("Fattura"), kDay, 0}, {{kCappuccino, "Cappuccino", 2, Currency::fromText("0.40"), "22"}});
        ASSERT_TRUE(credit.saved) << credit.message.toStdString();
        EXPECT_EQ(column("SELECT TipoDocumento FROM MovimentiCarico WHERE NumDocumento = ?", {load.number}), QStringList{"Fattura"});
        EXPECT_EQ(column("SELECT TipoDocumento || '|' || Causale FROM MovimentiCarico WHERE NumDocumento = ?", {credit.number}),
                  QStringList{"Nota di credito|Nota di credito"});
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT TipoDocumento FROM ListaCarichiRequisizioni WHERE NumDocumento = ?", {load.number}).toString(),
                  "Fattura");

        QStringList languages{"Italiano", "English"};
        if (olderRows) {
            DbPuntoCassa.exec("UPDATE MovimentiCarico SET TipoDocumento = 'Invoice' WHERE NumDocumento = ?", {load.number});
            DbPuntoCassa.exec("UPDATE MovimentiCarico SET TipoDocumento = 'Credit Note', Causale = 'Credit Note' WHERE NumDocumento = ?",
                              {credit.number});
            DbStoricoCassa.exec("UPDATE ListaCarichiRequisizioni SET TipoDocumento = 'Invoice' WHERE NumDocumento = ?", {load.number});
            languages = {"English"};
        }
        for (const QString& language : languages) {
            SCOPED_TRACE(language.toStdString());
            speak(language.toLatin1().constData());
            // The movement analysis takes the credit note off the purchases: 5 in, 2 back.
            const IncomingLoad analysed = loadIncoming(DayRange{kDay, kDay}, BoundConditions(), ProductFilter(), MovementWords::current(), "AnalisiDiCarico");
            EXPECT_EQ(analysed.totals.purchases.value, Currency::fromText("1.20"));
            EXPECT_EQ(analysed.totals.purchases.pieces, 3);
            // The load documents and their rows, in the station's words.
            QStringList kinds;
            for (const goodsreceipt::LoadDocument& doc : goodsreceipt::loadDocuments(kDay))
                if (doc.number == load.number) kinds << doc.kind;
            EXPECT_EQ(kinds, QStringList{parolaChiave("Fattura")});
            std::optional<goodsreceipt::DocumentKey> key;
            for (const goodsreceipt::DocumentKey& k : goodsreceipt::movementDocuments())
                if (k.number == load.number) key = k;
            ASSERT_TRUE(key);
            EXPECT_EQ(key->kind, parolaChiave("Fattura"));
            const std::vector<goodsreceipt::LoadRow> rows = goodsreceipt::documentRows(*key);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].docKind, parolaChiave("Fattura"));
            // The document viewer, opened on the load by the kind the list shows.
            const ViewerRows viewed = documentRows(ViewerInput{"Carico=" + key->kind, load.number, regionalShortDate(kDay), "0"});
            EXPECT_EQ(viewed.rows.size(), 1u);
        }
        // Deleting the credit note (on the Italian station for the rows written now) takes back
        // the goods it sent back, once, and its header.
        if (!olderRows) speak("Italiano");
        EXPECT_EQ(stock(), before + 3);
        std::optional<goodsreceipt::DocumentKey> key;
        for (const goodsreceipt::DocumentKey& k : goodsreceipt::movementDocuments())
            if (k.number == credit.number) key = k;
        ASSERT_TRUE(key);
        EXPECT_EQ(key->kind, parolaChiave("Nota di credito"));
        const goodsreceipt::DeleteOutcome gone = goodsreceipt::deleteLoadDocument(*key, goodsreceipt::documentRows(*key));
        ASSERT_TRUE(gone.deleted) << gone.message.toStdString();
        EXPECT_EQ(stock(), before + 5);
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = ?", {credit.number}).toInt(), 0);
    }
}

namespace kindkeywords {

// An invoice's due-date row opens in the cash book on either station: its causal, the sale
// keyword, is shown in the station's word although the causal table does not list it, and saving
// the row again keeps the keyword.
TEST(KindKeywords, CashBookOpensAnInvoiceDueDateRow) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const QString invoice = saveInvoiceTab(commercial::DocumentKind::Invoice, 2, true);
    for (const char* language : {"English", "Italiano"}) {
        SCOPED_TRACE(language);
        speak(language);
        frmPrimaNota& w = form<frmPrimaNota>();
        if (!w.isLoaded()) w.Load();
        w.MaskDal->setDate(QDate(2026, 1, 1));
        w.MaskAl->setDate(QDate(2026, 12, 31));
        w.CmdCerca_Click();
        ListModel& list = w.ListaPrimaNota->model();
        int row = 0;
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).cell(4) == invoice) row = i;
        ASSERT_GT(row, 0);
        list.select(row);
        EXPECT_EQ(answeringBoxes([&] { w.ListaPrimaNota_Click(); }, {}), QStringList()) << "no message on opening";
        EXPECT_EQ(w.CmbCausale->currentText(), Traduci("Vendita"));
        w.TxtNote->setPlainText(language);
        {
            ModalScript saved;
            saved.expect("frmInfo");
            w.cmdConferma_Click();
        }
        EXPECT_EQ(column("SELECT Causale || '|' || Note FROM PrimaNota WHERE DocRiferimento = ?", {invoice}),
                  QStringList{QString("Vendita|") + language});
        w.Unload();
    }
}

}  // namespace kindkeywords

namespace kindkeywords {

// Supplier credit notes of an English station, then of an Italian one, on one site: each note
// its own number, counted on under one counter, and its own header. A counter an older build
// kept under the English word goes on from there.
TEST(KindKeywords, SupplierCreditNotesNumberedOnceInEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const goodsreceipt::SaveOutcome load = receiveGoods(goodsreceipt::KindInvoice, "F-78", kDay, kCappuccino, 6, "0.40");
    ASSERT_TRUE(load.saved) << load.message.toStdString();
    const auto sendBack = [&] {
        const goodsreceipt::SaveOutcome c = goodsreceipt::saveCreditNote({load.number, "Fattura", kDay, 0},
                                                                        {{kCappuccino, "Cappuccino", 1, Currency::fromText("0.40"), "22"}});
        EXPECT_TRUE(c.saved) << c.message.toStdString();
        return c.number;
    };
    const QString english = sendBack();
    speak("Italiano");
    const QString italian = sendBack();
    EXPECT_NE(english, italian);
    EXPECT_TRUE(english.startsWith("Nota di credito_")) << english.toStdString();
    EXPECT_EQ(column(DbStoricoCassa, "SELECT NumDocumento || '|' || TipoDocumento || '|' || Descrizione FROM ListaCarichiRequisizioni WHERE TipoDocumento = ? "
                     "ORDER BY ID",
                     {"Nota di credito"}),
              (QStringList{english + "|Nota di credito|Nota di credito", italian + "|Nota di credito|Nota di credito"}));
    EXPECT_EQ(column("SELECT DISTINCT Stato FROM MovimentiCarico WHERE TipoDocumento = 'Nota di credito'"), QStringList{"-->Nota di credito"});
    // The load list shows the note in the station's words.
    speak("English");
    QStringList shown;
    for (const goodsreceipt::LoadDocument& doc : goodsreceipt::loadDocuments(kDay))
        if (doc.number == english) shown << doc.kind + "|" + doc.description;
    EXPECT_EQ(shown, QStringList{"Credit Note|Credit Note"});

    // An older English counter above the keyword's: the next note counts on from the higher.
    ScriviIni(goodsreceipt::setUpIni(), "Credit Note", "Contatore", "40");
    EXPECT_TRUE(goodsreceipt::nextCreditNoteNumber(0).startsWith("Nota di credito_41_"));
    const QString next = sendBack();
    EXPECT_TRUE(next.startsWith("Nota di credito_41_")) << next.toStdString();
    EXPECT_EQ(LeggiIni(goodsreceipt::setUpIni(), "Nota di credito", "Contatore", ""), "41");
}

// The inventory count of one day on an English and an Italian station of one site: the same
// document number, one header found again, its kind and description the keyword, shown in the
// station's words; the count's states the keywords.
TEST(KindKeywords, InventoryCountOfTheDaySharedByEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const auto counted = [](const char* barcode, double count) {
        const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(QString(barcode), 0)];
        StockProductView v;
        v.BarCode = p.BarCode;
        v.Quantita = DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {QString(barcode)}).toDouble();
        v.Costo = p.Costo;
        v.UnitaMisura = p.UnitaMisura;
        v.Prezzo1 = p.Prezzo1;
        v.AliquotaIva = p.AliquotaIva;
        EXPECT_TRUE(saveCountedItem(v, v.Quantita + count, kDay, QTime(9, 0)));
        writeCountHeader(kDay, QTime(9, 0));
    };
    counted(kBirra, -1);
    const QString englishNumber = countDocumentNumber(kDay);
    speak("Italiano");
    counted(kCappuccino, 2);
    EXPECT_EQ(countDocumentNumber(kDay), englishNumber);
    EXPECT_EQ(column(DbStoricoCassa, "SELECT NumDocumento || '|' || TipoDocumento || '|' || Descrizione FROM ListaCarichiRequisizioni WHERE TipoDocumento = ?",
                     {"Allineamento Inventario"}),
              QStringList{englishNumber + "|Allineamento Inventario|Allineamento Inventario"});
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(), 1);
    EXPECT_EQ(column("SELECT DISTINCT NumDocumento FROM MovimentiCarico"), QStringList{englishNumber});
    EXPECT_EQ(column("SELECT CodBarre || '|' || Stato FROM MovimentiCarico ORDER BY CodBarre"),
              (QStringList{QString(kCappuccino) + "|Carico", QString(kBirra) + "|-->MISCELLANEA"}));
    speak("English");
    QStringList shown;
    for (const goodsreceipt::LoadDocument& doc : goodsreceipt::loadDocuments(kDay)) shown << doc.kind + "|" + doc.description;
    EXPECT_EQ(shown, QStringList{"Inventory Alignment|Inventory Alignment"});
}

}  // namespace kindkeywords

namespace kindkeywords {

// The consumptions an English station's invoice posts for its customer keep the kind keyword; the
// invoice saved again on an Italian station replaces them, never posting them twice.
TEST(KindKeywords, InvoicePostingsForTheCustomerKeptAsKeywordAndReplacedInEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    ASSERT_TRUE(PrenotazioniPresenti);
    const QString invoice = saveInvoiceTab(commercial::DocumentKind::Invoice, 2, false);
    const auto postings = [&] {
        QStringList out;
        QSqlQuery q = dbPrenotazioni.query("SELECT TipoDocumento || '|' || Note FROM StoricoMovimentiHotel WHERE NumDocumento = ?", {invoice});
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(postings(), QStringList{"Fattura|Consumi"}) << "the kind and the note keywords";
    speak("Italiano");
    FrmBollaMag& w = form<FrmBollaMag>();
    w.openSavedDocument(commercial::DocumentKind::Invoice, invoice);
    answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(postings(), QStringList{"Fattura|Consumi"});
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE IdStoricoMov IN "
                                    "(SELECT IdTabRiassunto FROM StoricoMovimentiHotel WHERE NumDocumento = ?)", {invoice}).toInt(), 1)
        << "its one row, posted once";
}

}  // namespace kindkeywords

namespace kindkeywords {

// A job card an English station books for its customer keeps the note keyword "Consumi" on its
// summary row, also when the card is booked again on an Italian station.
TEST(KindKeywords, JobCardSummaryNoteKeptAsKeyword) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    ASSERT_TRUE(PrenotazioniPresenti);
    const ListModel noLines;
    const qint32 summary = registromovcliente(noLines, 9, 1, false);
    ASSERT_GT(summary, 0);
    const auto note = [&] { return dbPrenotazioni.scalar("SELECT Note FROM StoricoMovimentiHotel WHERE IdTabRiassunto = ?", {summary}).toString(); };
    EXPECT_EQ(note(), "Consumi");
    speak("Italiano");
    EXPECT_EQ(registromovcliente(noLines, 9, 1, false), summary) << "the card's one summary row";
    EXPECT_EQ(note(), "Consumi");
}

}  // namespace kindkeywords

namespace kindkeywords {

// Goods received on an English station against a supplier's order row, with a serial number:
// the order row, the serial and the movement keep the state keyword "Carico"; neither station
// offers the loaded row again, and the serial register finds the serial by the state the
// station shows.
TEST(KindKeywords, LoadedStateKeptAsKeywordOnOrderRowsAndSerials) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    const qint32 supplier = DbPuntoCassa.scalar("SELECT COALESCE(MAX(Codice), 0) + 1 FROM Fornitori").toInt();  // beside the demo's
    const QString supplierName = "L'Orto";
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (?, ?)", {supplier, supplierName});
    CaricaFornitoriRAM();
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli, numordine, NumOrdineFornitore, CodFornitore, Costo, Prezzo, Stato) "
                      "VALUES (?, 4, 1, 1, 1, ?, 0.4, 1, 'Inviato')",
                      {QString(kCappuccino), supplier});
    const qint64 orderRow = DbPuntoCassa.scalar("SELECT MAX(ID) FROM OrdiniInviati").toLongLong();
    const auto offered = [&] {
        for (const goodsreceipt::LoadRow& r : goodsreceipt::supplierOrderRows(supplier, goodsreceipt::RowContext{}))
            if (r.orderRowId == orderRow) return true;
        return false;
    };
    ASSERT_TRUE(offered());
    const goodsreceipt::SaveOutcome load = receiveWithSerial("F-79", 4, "SN-79", supplierName, orderRow);
    ASSERT_TRUE(load.saved) << load.message.toStdString();
    // The four ordered came in: the order row is done, under its keyword.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM OrdiniInviati WHERE ID = ?", {orderRow}).toString(), "Evaso");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM TabMatricole WHERE Matricola = 'SN-79'").toString(), "Carico");
    EXPECT_EQ(column("SELECT Stato FROM MovimentiCarico WHERE NumDocumento = ?", {load.number}), QStringList{"Carico"});
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        speak(language);
        EXPECT_FALSE(offered()) << "loaded once";
        SerialSearch search;
        search.stato = parolaChiave("Carico");  // as the register's state combo offers it
        const std::vector<QStringList> serials = loadSerials(search);
        ASSERT_EQ(serials.size(), 1u);
        EXPECT_EQ(serials[0][10], parolaChiave("Carico")) << "shown in the station's words";
    }
}

}  // namespace kindkeywords

namespace kindkeywords {

// A till receipt of an English station paying a room charge marks it with the keyword
// "Scontrino"; the room bill shows the station's word.
TEST(KindKeywords, RoomChargePaidAtTheTillKeepsTheReceiptKeyword) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, Qta, Valore, TipoDoc) "
                        "VALUES (34, 7, 0, 0, 1, 4, 'Consumi')");
    settleSaleCharges({34}, 13);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT TipoDoc || '|' || NumDoc FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 34 AND Pagato = 1")
                  .toString(),
              "Scontrino|13");
    EXPECT_EQ(shownKind("Scontrino"), Traduci("Scontrino"));
}

}  // namespace kindkeywords

namespace kindkeywords {

// An order row of cappuccinos at 0,40 net and 22 %, on order, as the order window sets a new row.
supplierorders::OrderRow cappuccinoOrderRow(double quantity) {
    supplierorders::OrderRow row;
    row.description = "Cappuccino";
    row.barcode = kCappuccino;
    row.quantity = quantity;
    row.netUnitCost = Currency::fromText("0.40");
    row.netTotal = row.grossTotal = row.netUnitCost * quantity;
    row.vatRate = "22";
    row.state = parolaChiave("In Ordine");
    return row;
}

// An order of an English station for a supplier: its rows and header keep the state keywords
// through the save and the sending; the Italian station finds the supplier waiting and the order
// to receive; each station's sending list shows its own words; a row an older build stored under
// the English word still waits to be sent.
TEST(KindKeywords, OrderStatesKeptAsKeywordsAndReadInEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    // A supplier of its own, beside the demo's.
    const qint32 alfa = DbPuntoCassa.scalar("SELECT COALESCE(MAX(Codice), 0) + 1 FROM Fornitori").toInt();
    const QString alfaCode = QString::number(alfa);
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (?, 'Alfa')", {alfa});
    CaricaFornitoriRAM();
    supplierorders::OrderRow row = cappuccinoOrderRow(6);
    row.supplier = "Alfa";
    row.orderSupplierCode = alfa;
    std::vector<supplierorders::OrderRow> rows{row};
    const supplierorders::SaveOutcome saved = supplierorders::saveOrder(supplierorders::OrderHeader{}, rows);
    EXPECT_EQ(column("SELECT Stato FROM OrdiniInviati WHERE numordine = ?", {saved.number}), QStringList{"In Ordine"});
    EXPECT_EQ(column("SELECT Stato FROM ListaOrdini WHERE NumOrdine = ?", {saved.number}), QStringList{"In Ordine"});

    speak("Italiano");
    ListModel waiting;
    ordersending::defineWaitingSupplierColumns(waiting);
    ordersending::loadWaitingSuppliers(waiting);
    ASSERT_EQ(waiting.count(), 1);
    EXPECT_EQ(waiting.item(1).Text, alfaCode);
    const ordersending::SupplierOrder order = ordersending::buildOrder(alfaCode, {QString::number(saved.number)});
    ASSERT_EQ(order.lines.size(), 1u);
    EXPECT_EQ(ordersending::lineCells(order.lines[0])[8], "In Ordine");
    ordersending::registerSentOrder(order, ordersending::Registration{ordersending::takeSupplierOrderNumber(), alfaCode, kDay, 2});
    EXPECT_EQ(column("SELECT Stato FROM OrdiniInviati WHERE numordine = ?", {saved.number}), QStringList{"Inviato"});

    speak("English");
    bool receivable = false;
    for (const goodsreceipt::LoadRow& r : goodsreceipt::supplierOrderRows(alfa, goodsreceipt::RowContext{}))
        receivable = receivable || r.barcode == kCappuccino;
    EXPECT_TRUE(receivable);
    std::vector<supplierorders::OrderRow> stored = supplierorders::orderRows(saved.number);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(supplierorders::rowCells(stored[0])[7], Traduci("Inviato")) << "shown in the station's words";

    // A row an older build stored under the English word waits to be sent on the English station.
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET Stato = 'On Order', NumOrdineFornitore = 0");
    ordersending::loadWaitingSuppliers(waiting);
    EXPECT_EQ(waiting.count(), 1);
}

// A customer's order listed in the document window among those to take into a document shows
// its state in the station's word, as the supplier orders beside it do.
TEST(KindKeywords, CustomerOrderListShowsItsStateInTheStationsWord) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    ASSERT_GT(ClientiRam().size(), 1u);
    supplierorders::OrderHeader h;
    h.customerCode = ClientiRam()[1].Codice;
    std::vector<supplierorders::OrderRow> rows{cappuccinoOrderRow(2)};
    const supplierorders::SaveOutcome saved = supplierorders::saveOrder(h, rows);
    ASSERT_EQ(column("SELECT Stato FROM ListaOrdini WHERE NumOrdine = ?", {saved.number}), QStringList{"In Ordine"});
    ASSERT_NE(stationKindWord("In Ordine"), "In Ordine");
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    const ListModel& orders = w.ListaOrdini->model();
    int at = 0;
    for (int i = 1; i <= orders.count(); ++i)
        if (orders.item(i).Text == QString::number(saved.number)) at = i;
    ASSERT_GT(at, 0);
    EXPECT_EQ(orders.item(at).SubItems(6), stationKindWord("In Ordine"));
    w.Unload();
}

}  // namespace kindkeywords

namespace kindkeywords {

// An English station's 800x600 order window saving an order of note rows only: header and rows
// keep the state keyword "Appunti"; each station's saved-order list and order rows show its own
// word. A header and rows an older build stored under the English word read as the keyword.
TEST(KindKeywords, NotesOrderStateKeptAsKeywordAndReadInEitherLanguage) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    station().layout1024 = false;
    auto& w = form<GestioneOrdini800x600>();
    w.CmbClienti->setCurrentText("Studio Associato Ferri");
    w.CheckCliente();
    ListModel& products = w.ListProdotti->model();
    for (int i = 1; i <= products.count(); ++i)
        if (products.item(i).cell(5) == kCappuccino) products.select(i);
    w.ListProdotti_Click();
    w.CkAppunti->setChecked(true);
    w.TxtColliManuale->setText("1");
    w.TxtContenutoManuale->setText("2");
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    w.CmdSalvaOrdine_Click();
    const QStringList boxes = answeringBoxes([&] { w.CmdConfOrdine_Click(); }, {"ok"});
    w.Unload();
    const qint32 number = DbPuntoCassa.scalar("SELECT MAX(NumOrdine) FROM ListaOrdini").toInt();
    ASSERT_GT(number, 0) << boxes.join('|').toStdString();
    EXPECT_EQ(column("SELECT Stato FROM ListaOrdini WHERE NumOrdine = ?", {number}), QStringList{"Appunti"});
    EXPECT_EQ(column("SELECT Stato FROM OrdiniInviati WHERE NumOrdine = ?", {number}), QStringList{"Appunti"});

    const auto shown = [&] {
        ListModel saved;
        supplierorders::listSavedOrders(saved, [](const QDateTime& t) { return t.toString(); });
        QStringList states;
        for (const ListItem& it : saved.items())
            if (it.Text == QString::number(number)) states << it.SubItems(6);
        for (const supplierorders::OrderRow& r : supplierorders::orderRows(number)) states << supplierorders::rowCells(r)[7];
        return states;
    };
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        speak(language);
        EXPECT_EQ(shown(), QStringList({stationKindWord("Appunti"), stationKindWord("Appunti")}));
    }
    EXPECT_EQ(shown().first(), "Notes");

    DbPuntoCassa.exec("UPDATE ListaOrdini SET Stato = 'Notes' WHERE NumOrdine = ?", {number});
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET Stato = 'Notes' WHERE NumOrdine = ?", {number});
    EXPECT_EQ(supplierorders::savedOrder(number)->state, "Appunti");
    ASSERT_EQ(supplierorders::orderRows(number).size(), 1u);
    EXPECT_EQ(supplierorders::orderRows(number)[0].state, "Appunti");
}

// A serial sent to the walk-in customer on an English station is kept under the customer's
// keyword, as the note's own header keeps it, not under the word the station showed.
TEST(KindKeywords, ASerialDeliveredToTheWalkInCustomerKeepsItsKeyword) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    ASSERT_TRUE(receiveWithSerial("F-81", 1, "SN-81").saved);
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::DeliveryNote);
    enterDeliveryNoteParty(w);
    ASSERT_NE(walkInCustomerName(), walkInCustomerKeyword()) << "the station shows the walk-in in its own word";
    w.CmbClientiBolla->setEditText(walkInCustomerName());
    w.TxtRagioneSocialeBolla->setText(walkInCustomerName());
    commercial::DocumentRow row = typedDocumentRow(kCappuccino, "1", "1,20");
    row.serial = "SN-81";
    w.loadRows({row});
    const QString number = w.txtProgBolla->text();
    answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM ListaBolle WHERE Num_Bolla = ?", {number}).toString(), walkInCustomerKeyword());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Cliente FROM TabMatricole WHERE Matricola = 'SN-81'").toString(), walkInCustomerKeyword());
}

// A serial sent out on an English station's delivery note to a customer takes the state keyword
// "DDT Cliente" (the causal stays on the note). The register's state filter offers its rows in
// the station's words and, on either station, finds the serial by the row chosen, showing the
// station's word; a row an older build stored under the English word is found too, and an older
// site's row holding the note's causal is shown as it is and found by the causal typed.
TEST(KindKeywords, DeliveryNoteSerialStateKeptAsKeywordAndFoundByTheChosenRow) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    ASSERT_TRUE(receiveWithSerial("F-80", 1, "SN-80").saved);

    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::DeliveryNote);
    enterDeliveryNoteParty(w);
    commercial::DocumentRow row = typedDocumentRow(kCappuccino, "1", "1,20");
    row.serial = "SN-80";
    w.loadRows({row});
    const QString number = w.txtProgBolla->text();
    answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato || '|' || Num_Bolla || '|' || Cliente FROM TabMatricole WHERE Matricola = 'SN-80'").toString(),
              "DDT Cliente|" + number + "|Studio Associato Ferri");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Causale FROM ListaBolle WHERE Num_Bolla = ?", {number}).toString(), "Vendita");

    // The serials the register lists for the state filter's row of that keyword, or for a state
    // typed in it; and the rows the filter offers.
    const auto found = [](const char* keyword, const QString& typed = QString()) {
        FrmMatricole& r = form<FrmMatricole>();
        r.Load();
        if (typed.isEmpty()) r.CmbStato->setCurrentIndex(r.CmbStato->findData(QString(keyword)));
        else r.CmbStato->setEditText(typed);
        r.CmdCercaMagazzino_Click();
        QStringList out;
        for (const ListItem& it : r.ListaMatricole->model().items()) out << it.SubItems(2) + "|" + it.SubItems(10);
        QStringList offered;
        for (int i = 0; i < r.CmbStato->count(); ++i) offered << r.CmbStato->itemText(i);
        r.Unload();
        return std::pair{out, offered};
    };
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        speak(language);
        EXPECT_EQ(found("DDT Cliente").first, QStringList{"SN-80|" + stationKindWord("DDT Cliente")});
        EXPECT_EQ(found("DDT Fornitore").first, QStringList());
    }
    EXPECT_EQ(found("DDT Cliente").second,
              QStringList({" ", "Goods In", "Customer Card", "Customer Invoice", "Sent to Supplier", "Sent to Customer"}));

    DbPuntoCassa.exec("UPDATE TabMatricole SET Stato = 'Sent to Customer' WHERE Matricola = 'SN-80'");
    EXPECT_EQ(found("DDT Cliente").first, QStringList{"SN-80|Sent to Customer"});
    // An older site's row holds the note's causal: shown as stored, found as typed.
    DbPuntoCassa.exec("UPDATE TabMatricole SET Stato = 'Vendita' WHERE Matricola = 'SN-80'");
    EXPECT_EQ(found("", "Vendita").first, QStringList{"SN-80|Vendita"});
    EXPECT_EQ(found("DDT Cliente").first, QStringList());
}

// The delivery-note tab of an English station offers its kind in the station's word; the note it
// saves keeps the keyword.
TEST(KindKeywords, DeliveryNoteTabShowsItsKindInTheStationsWord) {
    EnglishDay d;
    ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    ASSERT_EQ(w.SSTab1->currentIndex(), 0);
    w.SSTab1->setCurrentIndex(1);  // nothing to lose: no question
    ASSERT_NE(stationKindWord("DDT"), "DDT");
    EXPECT_EQ(w.cmbTipo->count(), 1);
    EXPECT_EQ(w.cmbTipo->currentText(), stationKindWord("DDT"));
    enterDeliveryNoteParty(w);
    w.loadRows({typedDocumentRow(kCappuccino, "1", "1,20")});
    const QString number = w.txtProgBolla->text();
    answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoBolla FROM ListaBolle WHERE Num_Bolla = ?", {number}).toString(), "DDT");
}

// An English station's order for the service account loads its goods under the kind keyword
// "Ordine"; on either station the load list names the document in the station's word and the
// document viewer opens its rows by that word, and a customer order's rows in the goods receipt
// show it. Rows an older build stored under the English word are still found by the English
// station.
TEST(KindKeywords, OrderKindKeptAsKeywordAndReadInEitherLanguage) {
    for (const bool olderRows : {false, true}) {
        SCOPED_TRACE(olderRows ? "rows stored under the English word" : "rows as written now");
        EnglishDay d;
        ASSERT_NE(d.site.first, nullptr) << d.site.error.toStdString();
        std::vector<supplierorders::OrderRow> rows{cappuccinoOrderRow(3)};
        supplierorders::SaveOptions o;
        o.serviceAccount = true;
        const QString number = QString::number(supplierorders::saveOrder(supplierorders::OrderHeader{}, rows, o).number);
        EXPECT_EQ(column("SELECT TipoDocumento FROM MovimentiCarico WHERE NumDocumento = ?", {number}), QStringList{"Ordine"});
        // Its causal too is the keyword, shown in the station's word.
        EXPECT_EQ(column("SELECT Causale FROM MovimentiCarico WHERE NumDocumento = ?", {number}), QStringList{"Assistenza"});
        EXPECT_EQ(shownKind("Assistenza"), Traduci("Assistenza"));
        EXPECT_NE(Traduci("Assistenza"), "Assistenza");

        QStringList languages{"Italiano", "English"};
        if (olderRows) {
            DbPuntoCassa.exec("UPDATE MovimentiCarico SET TipoDocumento = 'Order' WHERE NumDocumento = ?", {number});
            languages = {"English"};
        }
        for (const QString& language : languages) {
            SCOPED_TRACE(language.toStdString());
            speak(language.toLatin1().constData());
            std::optional<goodsreceipt::DocumentKey> key;
            for (const goodsreceipt::DocumentKey& k : goodsreceipt::movementDocuments())
                if (k.number == number) key = k;
            ASSERT_TRUE(key);
            EXPECT_EQ(key->kind, language == "English" ? "Order" : "Ordine");
            const ViewerRows viewed = documentRows(ViewerInput{"Carico=" + key->kind, number, regionalShortDate(kDay), "0"});
            EXPECT_EQ(viewed.rows.size(), 1u);
            EXPECT_EQ(viewed.caption, Traduci("Ordine N°:") + " " + number);
            const std::vector<goodsreceipt::LoadRow> received = goodsreceipt::customerOrderRows(number.toInt(), 0, goodsreceipt::RowContext{});
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].docKind, key->kind);
        }
    }
}

}  // namespace kindkeywords
