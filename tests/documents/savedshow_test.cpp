// Saved invoices and delivery notes shown again in the editor (the invoice list's click, the entry
// other windows call) and saved over; deleting an invoiced delivery note and the invoice made
// from one; the lists a new document is made from and their clicks, each import saved and read
// back.
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "platform/schema.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/documentprint.h"
#include "documents/commercial/frmbollamag.h"
#include "hotel/chargekinds.h"
#include "documents/viewer/documentrows.h"
#include "documents/invoices/invoicedata.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/archiveclearing.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "onlycustomer.h"
#include "platform/clock.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "shopdocument.h"
#include "statementplans.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/documents/savedorderrow.h"
#include "tests/reports/takingssale.h"
#include "typeddocumentrow.h"
#include "uifixture.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

using platform::Currency;

namespace {

struct ShowSite : UiFixture {
    FrmBollaMag* w = nullptr;
    ShowSite() : UiFixture(options()) {
        clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        parolechiavetradotte();
        DbStoricoCassa.exec("DELETE FROM Progressivi");
        DbStoricoCassa.exec("INSERT INTO Progressivi (ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD) VALUES (30, 40, 4, 2)");
        DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (IdCausaliBolla, Descrizione, DetraiMagazzino, RichiestaFattura) VALUES "
                            "(1, 'Conto Visione', 1, 1), (2, 'Riparazione', 1, 0)");
        DbStoricoCassa.exec("INSERT INTO TabModi_Trasporto (IdTrasporto, TipoTrasporto) VALUES (1, 'Vettore'), (2, 'Mittente')");
        DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (1, 'Contanti'), (2, 'Bonifico')");
        item("B1", "Vino rosso", 10, 22, 11);
        item("B2", "Acqua", 50, 10, 12);
        CaricaMagazzinoRAM();
        RecordClienteRam c;
        c.Codice = c.CodiceCliente = 5;
        c.Ragione_Sociale = "Rossi Srl";
        c.Indirizzo = "Via Roma 1";
        onlyCustomer(c);
        VettoreFornitori().clear();
        VettoreFornitori().resize(1);
        RecordFornitoreRam f;
        f.Codice = 3;
        f.Descrizione = "Cantina Sociale";
        VettoreFornitori().push_back(f);
        VettoreFornitori().emplace_back();
        w = &form<FrmBollaMag>();
        w->Load();
    }
    ~ShowSite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    static void item(const QString& barcode, const QString& desc, double qty, int vat, int code) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo, Prezzo1) VALUES (?, ?, ?, 1, 1, ?, 2)",
                   {barcode, desc, code, vat});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, 1, 'Pz')",
                   {barcode, desc, qty});
    }
    static double stock(const char* barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    static int count(const QString& sql, const QVariantList& params = {}) { return DbPuntoCassa.scalar(sql, params).toInt(); }
    static void row(const char* invoice, const char* barcode, const QString& description, double q, const QVariant& rate, double total,
                    const QVariant& net = QVariant()) {
        DbPuntoCassa.exec("INSERT INTO MovimentiFattura (IdMovFattura, IdFattura, CodBarre, DesProdotto, Quantità, AliquotaIVA, Totale, TotaleNetto, "
                          "TipoDocumento) VALUES ((SELECT COALESCE(MAX(IdMovFattura), 0) + 1 FROM MovimentiFattura), ?, ?, ?, ?, ?, ?, ?, 'Fattura')",
                          {invoice, barcode, description, q, rate, total, net});
    }
    // A note of 3 B2 to Rossi Srl (code 5) to be invoiced, as the documents window saves it.
    static void noteToInvoice(const char* number, const char* date, const char* gross) {
        commercial::CommercialDocument note = shopDeliveryNote(number, date, "Rossi Srl", true);
        note.deliveryNote.causal = "Conto Visione";
        note.rows = {typedDocumentRow("B2", "3", gross)};
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, note, 5));
    }
    // The register's customer has no post code, town or VAT number: they are typed.
    void completeInvoiceParty() {
        w->CmbClientiFattura->setEditText("Rossi Srl");
        w->VisualizzaDatiClienteFattura();
        for (QLineEdit* box : {w->txtCapFattura, w->txtcittaFattura, w->txtPIVAFattura}) box->setText("40100");
    }
    static void exit(const char* number, const char* kind, const char* barcode, double q, const QVariant& packing = QVariant()) {
        DbPuntoCassa.exec("INSERT INTO MovimentiScarico (NumDocumento, TipoDocumento, CodBarre, Quantità, TipoImballaggio) VALUES (?, ?, ?, ?, ?)",
                          {number, kind, barcode, q, packing});
    }
};

Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text).replace(',', '.')); }

// Runs a command answering its message boxes in turn ("ok", "yes", "no"); returns their texts.
QStringList run(const std::function<void()>& command, const QStringList& answers) { return answeringBoxes(command, answers); }

}  // namespace

TEST(SavedDocumentShown, InvoiceHeaderDueDatesAndRows) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Ragione_Sociale, NumOrdineCliente, ModPagamento, Note_Fattura, TipoFat, Data_Reg, "
                      "OraFattura, NumBolla, SpeseTrasporto, Causale, DataScadenza1, ImportoScadenza1, DataScadenza3, ImportoScadenza3, CodCliente) "
                      "VALUES ('7/24', 'Rossi Srl', 0, '  ', 'consegna', ?, ?, '10:20:00', '12/24', 5, 'Reso', '30/04/2024', 50, '30/06/2024', 72.5, 99)",
                      {parolaChiave("Nota di credito"), QDate(2024, 4, 2)});
    ShowSite::row("7/24", "B1", "Vino rosso", 2, 22, 122);                     // net derived: 100
    ShowSite::row("7/24", "B2", "Acqua", 3, QVariant(), 37.5, 34.09);          // rate from its stock exit
    ShowSite::row("7/24", "GONE", "Articolo tolto", 1, 10, 11, 10);            // product no longer listed
    ShowSite::row("7/24", "SC", parolaChiave("Sconto"), 1, 22, -10);
    ShowSite::exit("7/24", "Fattura", "B2", 3, "4");
    ShowSite::exit("7/24", "DDT", "B1", 2);                                     // another kind's exit is not this row's
    w.SSTab1->setCurrentIndex(2);

    w.VisualizzaFattura("7/24");

    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.TxtProgFattura->text(), "7/24") << "the kind's number proposal does not replace it";
    EXPECT_EQ(w.cmbTipo->currentText(), parolaChiave("Nota di credito"));
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Rossi Srl");
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "5") << "the register's code, not the stored one";
    EXPECT_EQ(w.txtIndirizzoFattura->text(), "Via Roma 1");
    EXPECT_EQ(w.cmbModPag->currentText(), " ");
    EXPECT_EQ(w.TxtNote->text(), "consegna");
    EXPECT_EQ(w.TxtDataFattura->text(), "02/04/2024");
    EXPECT_EQ(w.TxtOraFattura->text(), "10:20:00");
    EXPECT_EQ(w.TxtCausaleVendita->text(), "Reso");
    EXPECT_EQ(w.TxtSpeseTrasporto->text(), "5,00");
    EXPECT_TRUE(w.LblCliente.at(40)->isVisibleTo(&w));
    EXPECT_EQ(w.LblCliente.at(40)->text(), "Da DDT n° 12/24");
    ASSERT_EQ(w.LstScadenze->model().count(), 2) << "dates 1 and 3, no gap";
    EXPECT_EQ(w.LstScadenze->model().item(2).Text, "30/06/2024");
    EXPECT_EQ(w.document().invoice.dueDates[1].amount, money("72,5"));

    const auto& rows = w.document().rows;
    ASSERT_EQ(rows.size(), 4u) << "the row of a product no longer listed is shown from what was stored";
    EXPECT_EQ(rows[0].netAmount, Currency(100));
    EXPECT_EQ(rows[0].netUnit, Currency(50));
    EXPECT_EQ(rows[0].grossUnit, Currency(61));
    EXPECT_EQ(rows[0].stockExitId, 0) << "the delivery note's exit under the same number stays the note's";
    EXPECT_EQ(rows[1].vatRate, 4);
    EXPECT_GT(rows[1].stockExitId, 0);
    EXPECT_EQ(rows[1].netAmount, money("34,09"));
    EXPECT_EQ(rows[1].unit, "Pz");
    EXPECT_EQ(rows[2].barcode, "GONE");
    EXPECT_EQ(rows[2].vatRate, 10);
    EXPECT_EQ(rows[2].grossAmount, Currency(11));
    EXPECT_GT(rows[0].storedId, 0);
    EXPECT_EQ(w.TxtScontoSulTotale->text(), "10,00");
    EXPECT_EQ(w.document().loadedNumber, "7/24");
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 4);
}

TEST(SavedDocumentShown, TheInvoiceListAsksBeforeReplacingRows) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Ragione_Sociale, Data_Reg, TipoFat, CodCliente) VALUES ('3/24', 'Rossi Srl', ?, 'Fattura', 5)",
                      {QDate(2024, 5, 2)});
    ShowSite::row("3/24", "B1", "Vino rosso", 1, 22, 12.2);
    w.CaricaFatt(2024);
    ListModel& list = w.ListaFatture->model();
    ASSERT_EQ(list.count(), 1);

    EXPECT_TRUE(run([&] { w.ListaFatture_Click(); }, {}).isEmpty()) << "nothing selected: nothing happens";
    list.select(1);
    EXPECT_TRUE(run([&] { w.ListaFatture_Click(); }, {}).isEmpty()) << "an empty row list: no question";
    EXPECT_EQ(w.document().loadedNumber, "3/24");

    w.newDocument(commercial::DocumentKind::Invoice);
    commercial::DocumentRow typed;
    typed.barcode = "B2";
    typed.quantity = 7;
    w.loadRows({typed});
    list.select(1);
    EXPECT_EQ(run([&] { w.ListaFatture_Click(); }, {"no"}), QStringList({"E' in corso già una lista. Vuoi sovrascrivere?"}));
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].quantity, 7) << "cancel keeps everything";
    EXPECT_TRUE(w.document().loadedNumber.isEmpty());
    run([&] { w.ListaFatture_Click(); }, {"yes"});
    EXPECT_EQ(w.document().rows[0].barcode, "B1");
}

TEST(SavedDocumentShown, SavedAgainAfterShowingWritesOverTheSameDocument) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    // An invoice saved by the editor, shown again from the list, one row changed, saved again.
    w.newDocument(commercial::DocumentKind::Invoice);
    s.completeInvoiceParty();
    commercial::DocumentRow r;
    r.barcode = "B1";
    r.description = "Vino rosso";
    r.quantity = 2;
    r.vatRate = 22;
    r.netUnit = Currency(5);
    r.grossUnit = money("6,1");
    r.netAmount = Currency(10);
    r.grossAmount = money("12,2");
    w.loadRows({r, r});
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = '30/24'"), 2);
    ASSERT_EQ(ShowSite::stock("B1"), 6);

    w.openSavedDocument(commercial::DocumentKind::Invoice, "30/24");
    ASSERT_EQ(w.document().rows.size(), 2u);
    EXPECT_NE(w.document().rows[0].stockExitId, w.document().rows[1].stockExitId) << "rows of one product each keep their own exit";
    EXPECT_EQ(w.document().rows[0].vatRate, 22);
    EXPECT_EQ(w.document().rows[0].barcode, "B1");
    w.TxtNote->setText("rivista");
    for (QLineEdit* box : {w.txtCapFattura, w.txtcittaFattura, w.txtPIVAFattura}) box->setText("40100");  // the register's data came back
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture"), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Note_Fattura FROM ListaFatture WHERE Num_Fattura = '30/24'").toString(), "rivista");
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura"), 2);
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), 2);
    EXPECT_EQ(ShowSite::stock("B1"), 6) << "stock moved once";
}

TEST(SavedDocumentShown, DeliveryNotePartyByCodeAndStoredHeader) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    struct Case {
        const char* number;
        int customer, supplier;
        const char* party;
        bool toCustomer;
        const char *causal = "Riparazione", *transport = "Mittente";
    };
    for (const Case& c : {Case{"4/24", 5, 0, "Rossi Srl", true}, Case{"5/24", 0, 3, "Cantina Sociale", false}, Case{"6/24", -1, 3, "Cantina Sociale", false},
                          Case{"7/24", 8, 0, "", true}, Case{"8/24", 5, 0, "Rossi Srl", true, "", " "}}) {
        if (c.customer < 0) {
            // An older site's note to a supplier kept -1 as its customer code; no writer stores it now.
            DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, CodCliente, CodFornitore, Data_Reg, OraBolla, Causale, Trasporto, Note_Bolla, NumFattura) "
                              "VALUES (?, ?, ?, ?, '08:15:00', ?, ?, 'fragile', '0')",
                              {c.number, c.customer, c.supplier, QDate(2024, 3, 4), c.causal, c.transport});
            DbPuntoCassa.exec("INSERT INTO MovimentiBolle (IdBolla, CodBarre, DesProdotto, Quantità, Totale, Sconto, Matricola, TipoDocumento) "
                              "VALUES (?, 'B2', 'Acqua', 3, 0, 0, 'S.M.', 'DDT')",
                              {c.number});
            ShowSite::exit(c.number, "DDT", "B2", 3);
        } else {
            commercial::CommercialDocument note = shopDeliveryNote(c.number, "04/03/2024", c.party, false);
            note.deliveryNote.toCustomer = c.toCustomer;
            note.deliveryNote.causal = c.causal;
            note.deliveryNote.transport = c.transport;
            note.deliveryNote.notes = "fragile";
            note.deliveryNote.time = "08:15:00";
            note.rows = {typedDocumentRow("B2", "3", "2,20")};
            note.rows[0].serial = "S.M.";
            ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, note, c.customer, c.supplier));
        }
        w.newDocument(commercial::DocumentKind::Invoice);
        w.VisualizzaDDT(c.number);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(w.SSTab1->currentIndex(), 1);
        EXPECT_EQ(w.txtProgBolla->text(), c.number);
        EXPECT_EQ(w.OptCliFor.at(1)->isChecked(), c.toCustomer);
        EXPECT_EQ((c.toCustomer ? w.CmbClientiBolla : w.CmbFornitoriBolla)->currentText(), c.party);
        EXPECT_EQ(w.txtDataBolla->text(), "04/03/2024");
        EXPECT_EQ(w.TxtOraDDT->text(), "08:15:00");
        EXPECT_EQ(w.CmbCausale->currentText(), *c.causal ? c.causal : " ") << "stored blank: shown blank";
        EXPECT_EQ(w.cmbTrasporto->currentText(), QString(c.transport).trimmed().isEmpty() ? " " : c.transport);
        EXPECT_EQ(w.txtNoteBolla->text(), "fragile");
        ASSERT_EQ(w.document().rows.size(), 1u);
        const commercial::DocumentRow& r = w.document().rows[0];
        EXPECT_EQ(r.quantity, 3);
        EXPECT_EQ(r.vatRate, 10) << "the product's rate";
        EXPECT_EQ(r.barcode, "B2");
        EXPECT_GT(r.stockExitId, 0);
        EXPECT_EQ(w.document().loadedNumber, c.number);
    }
}

TEST(SavedDocumentShown, ANoteToInvoiceCarriesItsPartyToTheInvoice) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    RecordClienteRam& card = ClientiRam()[1];
    card.Cap = "40121";
    card.Citta = "Bologna";
    card.P_IVA = "01234567890";
    card.Descrizione2 = "Magazzino Rossi";
    ShowSite::noteToInvoice("4/24", "02/05/2024", "2,20");
    w.CaricaBolle(1, 2024);
    ASSERT_EQ(w.ListaBolle.at(1)->model().count(), 1);
    w.ListaBolle.at(1)->model().select(1);
    w.ListaBolle_Click(1);
    w.SSTab1->setCurrentIndex(0);

    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Rossi Srl");
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "5");
    const std::pair<QLineEdit*, const char*> shown[] = {{w.txtIndirizzoFattura, "Via Roma 1"}, {w.txtCapFattura, "40121"},
                                                        {w.txtcittaFattura, "Bologna"},       {w.txtPIVAFattura, "01234567890"},
                                                        {w.txtDestFatt, "Magazzino Rossi"}};
    for (auto [box, text] : shown) EXPECT_EQ(box->text(), text) << box->objectName().toStdString();

    // Saved without picking the customer again; the stored header and the print carry the party.
    const QStringList said = run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE NumBolla = '4/24'"), 1) << said.join('|').toStdString();
    QSqlQuery q = DbPuntoCassa.query("SELECT IndFat, CapFat, CittaFat, PIFat, CodCliente FROM ListaFatture WHERE NumBolla = '4/24'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() + "|" + q.value(3).toString(),
              "Via Roma 1|40121|Bologna|01234567890");
    EXPECT_EQ(q.value(4).toInt(), 5);
    q.finish();
    const QString number = DbPuntoCassa.scalar("SELECT Num_Fattura FROM ListaFatture WHERE NumBolla = '4/24'").toString();
    w.openSavedDocument(commercial::DocumentKind::Invoice, number);
    const commercial::DocumentPrintJob job = commercial::invoicePrintJob(w.document(), commercial::DocumentTotals{});
    EXPECT_EQ(job.addressee.join('|'), "Rossi Srl|Via Roma 1|40121  Bologna|P.I. 01234567890    ");

    // A party the register does not hold is shown as the invoice stored it, not as the invoice
    // shown before left the boxes.
    commercial::CommercialDocument walkIn = shopInvoice("9/24", "03/05/2024", "Bianchi Luca");
    walkIn.invoice.address = "Via Po 3";
    walkIn.invoice.postCode = "10121";
    walkIn.invoice.city = "Torino";
    walkIn.invoice.taxCode = "BNCLCU80A01L219X";
    walkIn.rows = {typedDocumentRow("B2", "1", "2,20")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, walkIn));
    w.openSavedDocument(commercial::DocumentKind::Invoice, "9/24");
    EXPECT_EQ(commercial::invoicePrintJob(w.document(), commercial::DocumentTotals{}).addressee.join('|'),
              "Bianchi Luca|Via Po 3|10121  Torino|C.F. BNCLCU80A01L219X");
    EXPECT_EQ(w.txtDestFatt->text(), "");
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0") << "no code left from the invoice shown before";
}

// A note clicked in either delivery-note list: from the invoice tab without the tab's question,
// over rows already listed only after its own question; the list of notes to invoice marks it
// "Si", the list of all notes clears the mark. Its lines keep the amounts the note was saved with.
TEST(SavedDocumentShown, ANoteClickedInEitherListAsksOnlyBeforeReplacingRows) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    ShowSite::noteToInvoice("4/24", "02/05/2024", "2,20");
    w.CaricaBolle(1, 2024);
    ASSERT_EQ(w.ListaBolle.at(0)->model().count(), 1);
    ASSERT_EQ(w.ListaBolle.at(1)->model().count(), 1);
    w.CmbClientiFattura->setEditText("Bianchi");  // invoice data the tab change would ask about
    w.ListaBolle.at(0)->model().select(1);
    EXPECT_EQ(run([&] { w.ListaBolle_Click(0); }, {}), QStringList());
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.txtProgBolla->text(), "4/24");
    EXPECT_EQ(w.txtDataBolla->text(), "02/05/2024");
    EXPECT_EQ(w.TxtBollaDaFatturare->text(), "");
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].quantity, 3);
    EXPECT_EQ(w.document().rows[0].grossAmount, money("6,60")) << "the note's own amount, not today's list price";
    EXPECT_EQ(w.CmbClientiBolla->currentText(), "Rossi Srl");

    // Rows listed: the question; cancelling leaves everything as it was.
    w.ListaBolle.at(1)->model().select(1);
    w.txtProgBolla->setText("99/24");
    const QString question = "Esiste già una lista per DDT. Vuoi sovrascrivere?";
    EXPECT_EQ(run([&] { w.ListaBolle_Click(1); }, {"no"}), QStringList({question}));
    EXPECT_EQ(w.txtProgBolla->text(), "99/24");
    EXPECT_EQ(w.TxtBollaDaFatturare->text(), "");
    EXPECT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(run([&] { w.ListaBolle_Click(1); }, {"yes"}), QStringList({question}));
    EXPECT_EQ(w.txtProgBolla->text(), "4/24");
    EXPECT_EQ(w.TxtBollaDaFatturare->text(), "Si");
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.document().rows.size(), 1u) << "replaced, not added";
    // The same note from the list of all notes clears the mark.
    EXPECT_EQ(run([&] { w.ListaBolle_Click(0); }, {"yes"}), QStringList({question}));
    EXPECT_EQ(w.TxtBollaDaFatturare->text(), "");
}

TEST(SavedDocumentShown, DeletingAnInvoicedNoteAndTheInvoiceMadeFromIt) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    // A note of 2 B1 invoiced with one more row of B2: the note's exit passed to the invoice. The
    // invoice is the note as the window takes it to invoice, saved by the invoice's writer.
    commercial::CommercialDocument note = shopDeliveryNote("40/24", "09/05/2024", "Rossi Srl", true);
    note.deliveryNote.causal = "Conto Visione";
    note.rows = {typedDocumentRow("B1", "2", "6,10")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, note, 5));
    w.CaricaBolle(1, 2024);
    ASSERT_EQ(w.ListaBolle.at(1)->model().count(), 1);
    w.ListaBolle.at(1)->model().select(1);
    w.ListaBolle_Click(1);
    commercial::CommercialDocument invoice = w.document();
    ASSERT_TRUE(invoice.deliveryNote.toBeInvoiced);
    invoice.invoice.number = "30/24";
    invoice.invoice.date = "10/05/2024";
    invoice.invoice.customer = "Rossi Srl";
    invoice.rows.push_back(typedDocumentRow("B2", "1", "1,10"));
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, invoice, 5));
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '30/24' AND TipoDocumento = 'Fattura'"), 2);
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), 2) << "the note's exit passed to the invoice";
    ASSERT_EQ(ShowSite::stock("B1"), 8);
    ASSERT_EQ(ShowSite::stock("B2"), 49);
    w.newDocument(commercial::DocumentKind::Invoice);
    w.CaricaBolle(0, 2024);
    w.CaricaFatt(2024);

    // The note is refused while the invoice stands.
    w.SSTab2->setCurrentIndex(2);
    w.ListaBolle.at(0)->model().select(1);
    const QStringList refused = run([&] { w.CmdElimina_Click(); }, {"ok"});
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains("30/24")) << refused[0].toStdString();
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaBolle"), 1);

    // The invoice goes: its own row comes back to stock, the note's goods stay out with the note,
    // which is to be invoiced again.
    w.SSTab2->setCurrentIndex(0);
    w.ListaFatture->model().select(1);
    EXPECT_EQ(run([&] { w.CmdElimina_Click(); }, {"yes", "yes", "ok"}).value(2), "Eliminazione eseguita!");
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture"), 0);
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura"), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = '40/24'").toString(), "-1");
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '40/24' AND TipoDocumento = 'DDT' AND Causale = 'Conto Visione'"), 1);
    EXPECT_EQ(ShowSite::stock("B1"), 8);
    EXPECT_EQ(ShowSite::stock("B2"), 50);
    EXPECT_EQ(w.ListaBolle.at(1)->model().count(), 1) << "the note is listed among those to invoice";

    // Now the note may go, and gives its goods back.
    w.SSTab2->setCurrentIndex(1);
    ASSERT_EQ(w.ListaBolle.at(1)->model().count(), 1);
    w.ListaBolle.at(1)->model().select(1);
    run([&] { w.CmdElimina_Click(); }, {"yes", "yes", "ok"});
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaBolle"), 0);
    EXPECT_EQ(ShowSite::stock("B1"), 10);
}

namespace {

// Every source a document can be made from, each with one line of B2 (quantity 3).
void sources() {
    ShowSite::noteToInvoice("4/24", "02/05/2024", "0");
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES ('6-24', ?, '09:00', 'Rossi Srl', 5)",
                        {QDate(2024, 5, 3)});
    dbPrenotazioni.exec("INSERT INTO MovimentiRicevuta (IdRicevuta, CodBarre, Quantità, Totale, Sconto) VALUES ('6-24', 'B2', 3, 6.6, NULL)");
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) VALUES (6.6, '04/05/2024', '10:00', 21)");
    DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, CodArticolo, Qta, Valore) VALUES ('04/05/2024', 21, 12, 3, 6.6), "
                            "('05/05/2024', 21, 11, 1, 9)");
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, NumFatturaDir) VALUES (3, 5, ?, '')", {QDate(2024, 5, 1)});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodScheda, CodPrenotazione, CodArticolo, Qta, AliquotaIVA, ImportoUnitario, "
                        "Valore, Pagato, TipoDoc) VALUES (60, 3, 0, 12, 3, 10, 2.2, 6.6, 0, 'Consumi')");
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodScheda, CodPrenotazione, CodArticolo, Qta, AliquotaIVA, ImportoUnitario, "
                        "Valore, Pagato, TipoDoc, CodCliente, NumDoc) VALUES (61, 0, 9, 12, 3, 10, 2.2, NULL, 0, ?, 5, 'Voucher 1')",
                        {Traduci("Fattura agenzia")});
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, CodCliente, Stato) VALUES (12, 'Festa', 5, 'Aperto'), (13, 'Vuoto', 5, 'Aperto'), "
                      "(14, 'Ignoto', 77, 'Aperto')");
    const QString open = parolaChiave("In Ordine"), reversed = parolaChiave("Stornato");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (ID, numordine, BarCode, Qta, Stato, Prezzo, CodFornitore) VALUES "
                      "(1, 12, 'B2', 3, 'Evaso', 2.2, 0), (2, 12, 'B1', 5, ?, 1, 0), (3, 14, 'B2', 1, 'Evaso', 1, 0), (4, 15, 'B2', 3, ?, 2.2, 3), "
                      "(5, 21, 'B2', 1, ?, 1, 4), (6, 20, 'B2', 1, ?, 1, 4), (7, 21, 'B2', 1, ?, 1, 4), (8, 22, 'B2', 1, 'Evaso', 1, 4)",
                      {reversed, open, open, reversed, open});
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (3, 'Cantina Sociale'), (4, 'Zeta'), (5, 'Senza ordini')");
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, NomeCliente, CodCliente) VALUES (8, ?, 'Rossi Srl', 5)", {QDate(2024, 5, 1)});
    DbStoricoCassa.exec("INSERT INTO ListaProdottiOfferta (IdOfferta, CodBarreProdotto, Quantità, Sconto, TotaleProdotto) VALUES (8, 'B2', 3, 0, 6.6), "
                        "(8, 'b2', 1, 0, 1)");
}

struct Source {
    const char* name;
    std::function<ListView*(FrmBollaMag&)> list;
    std::function<void(FrmBollaMag&)> click;
    int tab;  // the document tab the import leaves on show (-1: the one shown)
};

const Source kSources[] = {
    {"delivery note to invoice", [](FrmBollaMag& w) { return w.ListaBolle.at(1); }, [](FrmBollaMag& w) { w.ListaBolle_Click(1); }, 1},
    {"receipt", [](FrmBollaMag& w) { return w.ListaRicevute; }, [](FrmBollaMag& w) { w.ListaRicevute_Click(); }, 2},
    {"cash receipt", [](FrmBollaMag& w) { return w.LstScontrini; }, [](FrmBollaMag& w) { w.LstScontrini_Click(); }, -1},
    {"card", [](FrmBollaMag& w) { return w.SchedeCliente; }, [](FrmBollaMag& w) { w.SchedeCliente_Click(); }, -1},
    {"customer order", [](FrmBollaMag& w) { return w.ListaOrdini; }, [](FrmBollaMag& w) { w.ListaOrdini_Click(); }, -1},
    {"supplier orders", [](FrmBollaMag& w) { return w.ListaOrdiniFornitori; }, [](FrmBollaMag& w) { w.ListaOrdiniFornitori_Click(); }, 1},
    {"offer", [](FrmBollaMag& w) { return w.ListOfferteSalvate; }, [](FrmBollaMag& w) { w.ListOfferteSalvate_Click(); }, -1},
};

void pick(ListView* list) { list->model().select(1); }

}  // namespace

// A customer order saved by the order window's writer is listed with its dates in the station's
// date form, as the cards beside it are.
TEST(DocumentSources, OrderListShowsTheSavedDatesAsDates) {
    ShowSite s;
    supplierorders::OrderHeader h;
    h.customerCode = 5;
    h.sendDate = QDate(2024, 5, 11);
    h.deliveryDate = QDate(2024, 5, 12);
    supplierorders::OrderRow row;
    row.barcode = "B2";
    row.quantity = 1;
    row.state = "In Ordine";
    std::vector<supplierorders::OrderRow> rows{row};
    const supplierorders::SaveOutcome saved = supplierorders::saveOrder(h, rows);
    s.w->CaricaOrdiniClientiAttivi();
    ASSERT_EQ(s.w->ListaOrdini->model().count(), 1);
    const ListItem& it = s.w->ListaOrdini->model().item(1);
    EXPECT_EQ(it.Text, QString::number(saved.number));
    EXPECT_EQ((QStringList{it.SubItems(3), it.SubItems(4), it.SubItems(5)}), (QStringList{"10/05/2024", "12/05/2024", "11/05/2024"}));
}

// The order window stores each row's amount, not its unit price: the document takes that amount
// for the row's quantity, whatever the product's list price.
TEST(DocumentSources, ACustomerOrderRowKeepsTheAmountItWasSavedWith) {
    ShowSite s;
    supplierorders::OrderHeader h;
    h.customerCode = 5;
    std::vector<supplierorders::OrderRow> rows{threeOfB2AtTwoPlusVat("In Ordine")};
    const supplierorders::SaveOutcome saved = supplierorders::saveOrder(h, rows);
    FrmBollaMag& w = *s.w;
    w.CaricaOrdiniClientiAttivi();
    w.newDocument(commercial::DocumentKind::Invoice);
    for (int i = 1; i <= w.ListaOrdini->model().count(); ++i)
        if (w.ListaOrdini->model().item(i).Text == QString::number(saved.number)) w.ListaOrdini->model().select(i);
    w.ListaOrdini_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].quantity, 3);
    EXPECT_EQ(w.document().rows[0].grossAmount, Currency::fromText("6.6"));
    EXPECT_EQ(w.document().rows[0].grossUnit, Currency::fromText("2.2"));
}

// An order whose dates were never set shows them empty, and the older orders still follow it.
TEST(DocumentSources, AnOrderWithoutDatesLeavesTheOlderOnesListed) {
    ShowSite s;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, CodCliente, DataOrdine) VALUES (30, 'Senza date', 5, NULL), "
                      "(29, 'Festa', 5, '2024-05-02 00:00:00')");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, BarCode, Qta, Stato) VALUES (30, 'B2', 1, 'Aperto'), (29, 'B2', 1, 'Aperto')");
    s.w->CaricaOrdiniClientiAttivi();
    const ListModel& orders = s.w->ListaOrdini->model();
    ASSERT_EQ(orders.count(), 2);
    EXPECT_EQ(QStringList({orders.item(1).Text, orders.item(1).SubItems(3), orders.item(1).SubItems(9)}), QStringList({"30", "", ""}));
    EXPECT_EQ(QStringList({orders.item(2).Text, orders.item(2).SubItems(1), orders.item(2).SubItems(3)}),
              QStringList({"29", "Rossi Srl", "02/05/2024"}));
}

TEST(DocumentSources, ListsOfOrdersSuppliersCardsAndCharges) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    w.CaricaOrdiniClientiAttivi();
    w.CaricaOrdiniFornitori();
    w.CaricaSchede("");
    // The hotel tab reads the charges when it comes to the front; "Elimina" works on tabs 0-2 only.
    const auto deletable = [&] {
        const auto* face = w.ImgSfondo().find(2);  // the drawn key, when the station draws keys
        return w.CmdElimina->isEnabled() && (!face || face->isEnabled());
    };
    StatementPlans plans;  // the stays' charges of years: the agency invoice's are found by their kind
    for (int tab = 0; tab < w.SSTab2->count(); ++tab) {
        w.SSTab2->setCurrentIndex(tab);
        EXPECT_EQ(deletable(), tab <= 2) << tab;
    }
    EXPECT_EQ(plans.scanning("MovimentiClienteHotel").join("\n").toStdString(), "");
    ASSERT_EQ(w.ListaOrdini->model().count(), 1) << "an order without rows or of an unknown customer is not listed";
    EXPECT_EQ(w.ListaOrdini->model().item(1).Text, "12");
    EXPECT_EQ(w.ListaOrdini->model().item(1).SubItems(1), "Rossi Srl");
    ASSERT_EQ(w.ListaOrdiniFornitori->model().count(), 2) << "a supplier without open rows is not listed";
    EXPECT_EQ(w.ListaOrdiniFornitori->model().item(1).SubItems(3), "-15-");
    EXPECT_EQ(w.ListaOrdiniFornitori->model().item(2).SubItems(3), "-21-20-") << "each order once, in the order its first row came";
    ASSERT_EQ(w.SchedeCliente->model().count(), 1);
    EXPECT_EQ(w.SchedeCliente->model().item(1).SubItems(1), "Rossi Srl");
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    const ListItem& charge = w.LstConsumiDaPagare->model().item(1);
    EXPECT_EQ(charge.SubItems(6), "0") << "a null amount shows 0";
    EXPECT_EQ(charge.SubItems(8), "61");
    EXPECT_EQ(charge.SubItems(9), "9");
    EXPECT_EQ(w.LstConsumiDaPagare->model().column(5).Text, "Prezzo unitario");

    // A click on the charge adds its row; a second click on it adds nothing.
    w.newDocument(commercial::DocumentKind::Invoice);
    w.LstConsumiDaPagare->model().select(1);
    w.LstConsumiDaPagare_Click();
    w.LstConsumiDaPagare_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].grossAmount, money("6,6"));
    EXPECT_EQ(w.document().rows[0].notes, "Voucher 1");
    EXPECT_EQ(w.document().rows[0].origin.chargeKey, 61);
    // Settled elsewhere after the list was read: the listed charge adds nothing.
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Pagato = 1 WHERE IdMovimentoHotel = 61");
    w.newDocument(commercial::DocumentKind::Invoice);
    w.LstConsumiDaPagare->model().select(1);
    w.LstConsumiDaPagare_Click();
    EXPECT_TRUE(w.document().rows.empty());

    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Pagato = 0 WHERE IdMovimentoHotel = 61");
    w.LstConsumiDaPagare_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    // Invoiced, and saved again once shown: the booking's charge keeps its booking and takes
    // nothing out of stock either time.
    const int exits = ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico");
    const QString invoice = w.TxtProgFattura->text();
    s.completeInvoiceParty();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    w.VisualizzaFattura(invoice);
    s.completeInvoiceParty();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), exits);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Matricola FROM MovimentiFattura WHERE IdFattura = ?", {invoice}).toString(), "9");
}

// A click on an agency charge appends its row as the list shows it: the booking's practice number,
// the product with the customer's name, the prices worked back from the gross unit price, the
// booking and the movement it was made from; the list's own booking cell not a number passes 0,
// and the row still shows the movement's booking. A charge of an article no product has adds none.
TEST(DocumentSources, AnAgencyChargeRowShowsItsBookingPracticeAndMovement) {
    ShowSite s;
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, NumFatturaDir, NumPraticaFin) VALUES (4, 5, ?, '9', 'P-77')",
                        {QDate(2024, 5, 1)});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodScheda, CodPrenotazione, CodArticolo, Qta, Sconto, AliquotaIVA, "
                        "ImportoUnitario, Valore, Pagato, TipoDoc, CodCliente, NumDoc, Data, Ora) VALUES "
                        "(71, 0, 9, 12, 3, 10, 10, 11, NULL, 0, ?, 5, 'V-3', ?, '10:00'), "
                        "(72, 0, 9, 999, 1, 0, 10, 5, 5, 0, ?, 5, 'V-4', ?, '10:00')",
                        {agencyInvoiceKind(), QDate(2024, 5, 2), agencyInvoiceKind(), QDate(2024, 5, 2)});
    FrmBollaMag& w = *s.w;
    w.CaricaConsumi();
    ListModel& charges = w.LstConsumiDaPagare->model();
    ASSERT_EQ(charges.count(), 2);
    w.newDocument(commercial::DocumentKind::Invoice);
    for (int i = 1; i <= 2; ++i) {
        charges.item(i).setSubItems(9, "x");  // not a number: booking 0 passed
        charges.select(i);
        w.LstConsumiDaPagare_Click();
    }
    const ListModel& rows = w.LstProdBollaFat->model();
    ASSERT_EQ(rows.count(), 1) << "no product has article 999";
    const ListItem& r = rows.item(1);
    EXPECT_EQ(r.Text, "P-77");
    EXPECT_EQ(r.SubItems(1), "Acqua Rossi Srl");
    EXPECT_EQ(r.SubItems(3), "3");
    EXPECT_EQ(r.SubItems(4), "10,00");
    EXPECT_EQ(r.SubItems(5), "11,00");
    EXPECT_EQ(r.SubItems(6), "10");
    EXPECT_EQ(r.SubItems(7), "27,00");
    EXPECT_EQ(r.SubItems(8), "10");
    EXPECT_EQ(r.SubItems(9), "29,70");
    EXPECT_EQ(r.SubItems(12), "V-3");
    EXPECT_EQ(r.SubItems(15), "9");
    EXPECT_EQ(r.SubItems(16), "71");
    EXPECT_EQ(r.SubItems(17), "B2");
}

// An agency charge whose description or quantity is null stays in the list with that cell empty,
// and each such cell leaves a line in the error log.
TEST(DocumentSources, AChargesNullDescriptionOrQuantityShowsEmptyAndIsLogged) {
    ShowSite s;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodArticolo, Qta, ImportoUnitario, Valore, Pagato, "
                        "TipoDoc, CodCliente, NumDoc, Data, Ora) VALUES (70, 9, 12, NULL, 2, 4, 0, ?, 5, NULL, ?, '10:00')",
                        {agencyInvoiceKind(), QDate(2024, 5, 2)});
    const int logged = s.logLines().filter("CaricaConsumi").size();
    s.w->CaricaConsumi();
    ListModel& list = s.w->LstConsumiDaPagare->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(3), "") << "NumDoc";
    EXPECT_EQ(list.item(1).SubItems(5), "") << "Qta";
    EXPECT_EQ(list.item(1).SubItems(8), "70");
    EXPECT_EQ(s.logLines().filter("CaricaConsumi").size() - logged, 2);
}

TEST(DocumentSources, EachImportAsksBeforeReplacingAndIsSavedAndReadBack) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    // The customer orders and the account cards are listed whole, every year's (each order's rows
    // are found by its number); the other side lists read their year or what is still open.
    QStringList grown = StatementPlans::salesTables();
    grown.removeAll("SchedaCliente");
    grown << "MovimentiClienteHotel" << "PrimaNota" << "OrdiniInviati";
    {
        StatementPlans plans;
        w.Load();
        w.CaricaBolle(0, 2024);
        w.CaricaOrdiniClientiAttivi();
        w.CaricaOrdiniFornitori();
        w.CaricaSchede("");
        w.CaricaOfferte();
        w.CaricaScontrini();
        w.CaricaRicevute();
        EXPECT_EQ(plans.scanningAny(grown).join("\n").toStdString(), "");
    }
    commercial::DocumentRow typed;
    typed.barcode = "B1";
    typed.quantity = 7;
    for (const Source& src : kSources) {
        SCOPED_TRACE(src.name);
        ListView* list = src.list(w);
        ASSERT_GT(list->model().count(), 0);
        pick(list);

        w.newDocument(commercial::DocumentKind::Invoice);
        {
            StatementPlans plans;  // each source of years is read by its key, not whole
            EXPECT_TRUE(run([&] { src.click(w); }, {}).isEmpty()) << "no rows: nothing asked";
            QStringList tables = StatementPlans::salesTables();
            tables << "MovimentiClienteHotel" << "PrimaNota" << "OrdiniInviati" << "ListaOrdini";
            EXPECT_EQ(plans.scanningAny(tables).join("\n").toStdString(), "");
        }
        const std::vector<commercial::DocumentRow> imported = w.document().rows;
        ASSERT_EQ(imported.size(), 1u);
        EXPECT_EQ(imported[0].quantity, 3);
        EXPECT_EQ(imported[0].barcode, "B2");
        EXPECT_EQ(imported[0].vatRate, 10);
        if (src.tab >= 0) EXPECT_EQ(w.SSTab1->currentIndex(), src.tab);

        w.newDocument(commercial::DocumentKind::Invoice);
        w.loadRows({typed});
        EXPECT_EQ(run([&] { src.click(w); }, {"no"}).size(), 1u);
        ASSERT_EQ(w.document().rows.size(), 1u);
        EXPECT_EQ(w.document().rows[0].quantity, 7) << "cancel changes nothing";
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);

        // Saved as an invoice and as a delivery note, each reads back the quantity, VAT and barcode.
        std::vector<commercial::DocumentRow> fresh = imported;
        fresh[0].storedId = fresh[0].stockExitId = 0;
        w.newDocument(commercial::DocumentKind::Invoice);
        const QString invoice = w.TxtProgFattura->text();
        s.completeInvoiceParty();
        w.loadRows(fresh);
        std::optional<StatementPlans> plans(std::in_place);  // a save and a reopening, by keys only
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        w.VisualizzaFattura(invoice);
        EXPECT_EQ(plans->scanningAny(grown).join("\n").toStdString(), "");
        ASSERT_EQ(w.document().rows.size(), 1u);
        EXPECT_EQ(w.document().rows[0].quantity, 3);
        EXPECT_EQ(w.document().rows[0].vatRate, 10);
        EXPECT_EQ(w.document().rows[0].barcode, "B2");

        w.newDocument(commercial::DocumentKind::DeliveryNote);
        const QString note = w.txtProgBolla->text();
        w.OptCliFor.at(1)->click();
        w.CmbClientiBolla->setEditText("Rossi Srl");
        w.VisualizzaDatiClienteBolla();
        for (QLineEdit* box : {w.txtCapBolla, w.txtCittaBolla, w.txtPivaBolla}) box->setText("40100");
        w.cmbTrasporto->setCurrentText("Vettore");
        w.CmbCausale->setCurrentText("Conto Visione");
        w.loadRows(fresh);
        plans.emplace();
        run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
        w.VisualizzaDDT(note);
        EXPECT_EQ(plans->scanningAny(grown).join("\n").toStdString(), "");
        ASSERT_EQ(w.document().rows.size(), 1u);
        EXPECT_EQ(w.document().rows[0].quantity, 3);
        EXPECT_EQ(w.document().rows[0].vatRate, 10);
        EXPECT_EQ(w.document().rows[0].barcode, "B2");
        w.newDocument(commercial::DocumentKind::Invoice);
    }
}

// A saved offer brought into a delivery note: the offer's customer in the note's box, its rows whose
// barcode a product carries exactly (the lower-case one left out), each with the offer's own row
// total and no serial number. The unit is the one that gives that total (6,60 for 3 is 2,20 each),
// not the product's list price of 2: a row of 3 at 2 for 6,60 would be a document whose unit and
// amount disagree, and the list shows and the invoice stores the unit held.
TEST(DocumentSources, AnOfferBringsItsRowsWithTheOffersTotalsAndTheirUnit) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    // A row with a discount: 2 less 10 % for 9,00 is 5,00 each, the unit the list shows.
    DbStoricoCassa.exec("INSERT INTO ListaProdottiOfferta (IdOfferta, CodBarreProdotto, Quantità, Sconto, TotaleProdotto) VALUES (8, 'B1', 2, 10, 9)");
    w.CaricaOfferte();
    w.newDocument(commercial::DocumentKind::DeliveryNote);
    w.TxtBollaDaFatturare->setText("Si");
    pick(w.ListOfferteSalvate);
    EXPECT_TRUE(run([&] { w.ListOfferteSalvate_Click(); }, {}).isEmpty());
    const std::vector<commercial::DocumentRow> rows = w.document().rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].barcode, "B2");
    EXPECT_EQ(rows[0].quantity, 3);
    EXPECT_EQ(rows[0].grossUnit, Currency::fromText("2.2"));
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(5), "2,20") << "the unit shown is the one held";
    EXPECT_EQ(rows[1].discount, 10);
    EXPECT_EQ(rows[1].grossAmount, Currency(9));
    EXPECT_EQ(rows[1].grossUnit, Currency(5));
    EXPECT_EQ(w.LstProdBollaFat->model().item(2).SubItems(5), "5,00");
    EXPECT_EQ(rows[0].grossAmount, Currency::fromText("6.6"));
    EXPECT_EQ(rows[0].serial, "S.M.");
    EXPECT_EQ(w.CmbClientiBolla->currentText(), "Rossi Srl");
    EXPECT_TRUE(w.TxtBollaDaFatturare->text().isEmpty());
}

// A customer order brings its customer to the tab shown (the receipt tab names it in the delivery
// note's box, the invoice's party untouched) and its rows that are not reversed, each row
// keeping the order; an order whose rows are all reversed sets the party and brings no row.
TEST(DocumentSources, ACustomerOrderGoesToTheTabShownWithoutItsReversedRows) {
    ShowSite s;
    sources();
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, CodCliente, Stato) VALUES (16, 'Annullato', 5, 'Aperto')");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (ID, numordine, BarCode, Qta, Stato, Prezzo, CodFornitore) VALUES (9, 16, 'B2', 2, ?, 1, 0)",
                      {parolaChiave("Stornato")});
    FrmBollaMag& w = *s.w;
    w.CaricaOrdiniClientiAttivi();
    const auto pickOrder = [&](const QString& number) {
        for (int i = 1; i <= w.ListaOrdini->model().count(); ++i)
            if (w.ListaOrdini->model().item(i).Text == number) w.ListaOrdini->model().select(i);
    };
    w.newDocument(commercial::DocumentKind::Receipt);
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);
    w.CmbClientiFattura->setEditText("");
    w.TxtBollaDaFatturare->setText("4/24");
    pickOrder("12");
    w.ListaOrdini_Click();
    EXPECT_EQ(w.CmbClientiBolla->currentText(), "Rossi Srl");
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "");
    EXPECT_EQ(w.TxtBollaDaFatturare->text(), "");
    ASSERT_EQ(w.document().rows.size(), 1u) << "the reversed B1 row stays out";
    EXPECT_EQ(w.document().rows[0].barcode, "B2");
    EXPECT_EQ(w.document().rows[0].quantity, 3);
    EXPECT_EQ(w.document().rows[0].origin.source, commercial::RowOrigin::Source::CustomerOrder);
    EXPECT_EQ(w.document().rows[0].origin.order, 12);

    w.newDocument(commercial::DocumentKind::Invoice);
    w.CaricaOrdiniClientiAttivi();
    pickOrder("16");
    w.ListaOrdini_Click();
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Rossi Srl");
    EXPECT_TRUE(w.document().rows.empty());
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 0);
}

TEST(DocumentSources, GoodsSoldAtTheTillAreNotTakenOutAgain) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    const int exits = ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico");  // the delivery note's
    const double b2 = ShowSite::stock("B2");
    w.CaricaScontrini();
    ASSERT_GT(w.LstScontrini->model().count(), 0);
    pick(w.LstScontrini);
    w.newDocument(commercial::DocumentKind::Invoice);
    w.LstScontrini_Click();
    EXPECT_EQ(w.TxtCodScontrino->text(), "21");
    ASSERT_EQ(w.document().rows.size(), 1u) << "only the lines of the receipt's own day";
    s.completeInvoiceParty();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura"), 1);
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), exits);
    EXPECT_EQ(ShowSite::stock("B2"), b2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumOfferta FROM ListaFatture").toString(), "21");

    // A receipt line of no product is left out and reported.
    bookTillSale(QDate(2024, 5, 6), 22, QTime(11, 0), 1, "7.6",
                 {tillRow("3", "Acqua", "2,2", "12", "6,6", "1", "B2"), tillRow("1", "Varie", "1", "999", "1")}, "x-22");
    w.CaricaScontrini();
    pick(w.LstScontrini);  // the newest
    EXPECT_EQ(run([&] { w.LstScontrini_Click(); }, {"ok"}), QStringList({"Scontrino con Battute Dirette, quindi non fatturabile"}));
    EXPECT_EQ(w.document().rows.size(), 1u);
}

// A daily closure starts the till's numbers again: receipt 31 of the morning and receipt 31 of the
// afternoon of one day each bring their own lines to a document, and the document viewer shows
// each its own.
TEST(DocumentSources, EachReceiptOfANumberADailyClosureGaveAgainIsItself) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    const QDate day(2024, 5, 6);
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (30)");
    bookTillSale(day, 31, QTime(9, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-31");
    AzzeraProgScontrino();  // the fiscal closure's reset of the receipt counter
    bookTillSale(day, 31, QTime(15, 0), 1, "6.6", {tillRow("3", "Acqua", "2,2", "12", "6,6", "1", "B2")}, "y-31");
    w.CaricaScontrini();
    QStringList brought;
    for (int i = 1; i <= w.LstScontrini->model().count(); ++i) {
        const ListItem row = w.LstScontrini->model().item(i);
        if (row.SubItems(3) != "31") continue;
        w.newDocument(commercial::DocumentKind::Invoice);
        w.LstScontrini->model().select(i);
        w.LstScontrini_Click();
        QString rows;
        for (const auto& r : w.document().rows) rows += QString(" %1x%2").arg(r.barcode).arg(r.quantity);
        brought << row.SubItems(2).left(5) + rows;
    }
    brought.sort();
    EXPECT_EQ(brought.join(" | ").toStdString(), "09:00 B1x1 | 15:00 B2x3");
    for (const auto& [time, item] : {std::pair{"09:00:00", "Vino rosso"}, std::pair{"15:00:00", "Acqua"}}) {
        const ViewerRows viewed = documentRows(ViewerInput{Traduci("Scontrino"), "06/05/2024*" + QString(time) + "*-31", "06/05/2024", "0"});
        QStringList items;
        for (const QStringList& r : viewed.rows) items << r.value(1);
        EXPECT_EQ(items, QStringList{item}) << time;
        // The restaurant's invoice from receipts: the till's sale that printed the receipt, of the
        // number printed then.
        invoices::Receipt r;
        r.tillReceipt = 31;
        r.data = "06/05/2024";
        r.ora = time;
        QStringList invoiced;
        for (const invoices::Row& row : invoices::receiptRows(r)) invoiced << row.descrizione;
        EXPECT_EQ(invoiced, QStringList{item}) << time;
    }
}

TEST(DocumentSources, ANoteOrATillReceiptIsInvoicedOnce) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    // Receipt 21 of 04/05 and the till's receipt 21 of two days later, a sale of its own.
    bookTillSale(QDate(2024, 5, 6), 21, QTime(10, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-21");
    const auto pickReceipt = [&](const char* day) {
        w.CaricaScontrini();
        for (int i = 1; i <= w.LstScontrini->model().count(); ++i)
            if (w.LstScontrini->model().item(i).SubItems(1) == day) return w.LstScontrini->model().select(i);
        FAIL() << day;
    };
    const auto invoices = [] { return ShowSite::count("SELECT COUNT(*) FROM ListaFatture"); };

    // Invoiced once: the invoice keeps the receipt's number and day, and the receipt is refused
    // from then on; the other day's receipt 21 is not.
    w.newDocument(commercial::DocumentKind::Invoice);
    pickReceipt("04/05/2024");
    w.LstScontrini_Click();
    s.completeInvoiceParty();
    {
        StatementPlans plans;  // the invoice covering a receipt is found by the receipt's keys
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        pickReceipt("04/05/2024");
        const QStringList said = run([&] { w.LstScontrini_Click(); }, {"ok"});
        EXPECT_EQ(said, QStringList({QString::fromUtf8("Lo scontrino N° 21 del 04/05/2024 è già fatturato con la fattura N° 30/24")}));
        EXPECT_EQ(plans.scanning("ListaFatture").join("\n").toStdString(), "");
    }
    EXPECT_TRUE(w.document().rows.empty());
    EXPECT_EQ(w.TxtCodScontrino->text(), "");
    QSqlQuery q = DbPuntoCassa.query("SELECT NumOfferta, DataScontrino FROM ListaFatture WHERE Num_Fattura = '30/24'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + " " + q.value(1).toString(), "21 04/05/2024");
    q.finish();
    pickReceipt("06/05/2024");
    EXPECT_TRUE(run([&] { w.LstScontrini_Click(); }, {}).isEmpty());
    EXPECT_EQ(w.document().rows.size(), 1u);

    // Shown again and saved over, the invoice is still the one that covers it, and its goods,
    // which left with the receipt, are not taken out.
    const int tillExits = ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico");
    w.VisualizzaFattura("30/24");
    EXPECT_EQ(w.TxtCodScontrino->text(), "21");
    s.completeInvoiceParty();  // the register's card holds no post code, town or VAT number
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(invoices(), 1);
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), tillExits);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT DataScontrino FROM ListaFatture").toString(), "04/05/2024");

    // Another station invoices receipt 21 of 05/05 while this window holds it: the save is refused.
    w.newDocument(commercial::DocumentKind::Invoice);
    pickReceipt("06/05/2024");
    w.LstScontrini_Click();
    s.completeInvoiceParty();
    commercial::CommercialDocument there = shopInvoice("50/24", "10/05/2024", "Rossi Srl");
    there.invoice.receiptCode = "21";
    there.invoice.receiptDay = "06/05/2024";
    there.rows = w.document().rows;
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, there, 5));
    const double b1 = ShowSite::stock("B1");
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"ok"}),
              QStringList({QString::fromUtf8("Lo scontrino N° 21 del 06/05/2024 è già fatturato con la fattura N° 50/24")}));
    EXPECT_EQ(invoices(), 2);

    // A note to invoice: this window loads it while another station invoices it.
    w.CaricaBolle(1, 2024);
    ASSERT_EQ(w.ListaBolle.at(1)->model().count(), 1);
    w.ListaBolle.at(1)->model().select(1);
    run([&] { w.ListaBolle_Click(1); }, {"yes"});
    w.SSTab1->setCurrentIndex(0);
    for (QLineEdit* box : {w.txtCapFattura, w.txtcittaFattura, w.txtPIVAFattura}) box->setText("40100");
    const int exits = ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico");
    const double b2 = ShowSite::stock("B2");
    commercial::CommercialDocument other = shopInvoice("60/24", "10/05/2024", "Rossi Srl");
    other.deliveryNote.number = "4/24";
    other.deliveryNote.toBeInvoiced = true;
    other.rows = w.document().rows;
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, other, 5));
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"ok"}),
              QStringList({QString::fromUtf8("Il DDT n° 4/24 è già fatturato con la fattura N° 60/24")}));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = '4/24'").toString(), "60/24");
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE NumBolla = '4/24'"), 1);

    // Between the window's check and its unit the same is asked again: a third invoice of the note
    // or of the receipt leaves nothing behind.
    commercial::CommercialDocument third = other;
    third.invoice.number = "61/24";
    third.rows = w.document().rows;
    QString why;
    EXPECT_FALSE(saveShopDocument(commercial::DocumentKind::Invoice, third, 5, 0, &why));
    EXPECT_EQ(why, QString::fromUtf8("Il DDT n° 4/24 è già fatturato con la fattura N° 60/24"));
    commercial::CommercialDocument again = there;
    again.invoice.number = "62/24";
    for (commercial::DocumentRow& r : again.rows) r.storedId = r.stockExitId = 0;
    EXPECT_FALSE(saveShopDocument(commercial::DocumentKind::Invoice, again, 5, 0, &why));
    EXPECT_EQ(why, QString::fromUtf8("Lo scontrino N° 21 del 06/05/2024 è già fatturato con la fattura N° 50/24"));
    EXPECT_EQ(invoices(), 3);
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiScarico"), exits);
    EXPECT_EQ(ShowSite::stock("B2"), b2);
    EXPECT_EQ(ShowSite::stock("B1"), b1);
}

// A till sale invoiced, then credited in full from the invoice shown again: the note is a document
// of its own beside the invoice, which keeps its rows and still covers the receipt; the goods come
// back once; and the takings, which count the sale once at the till, count the refund once.
TEST(DocumentSources, ACreditNoteOfAReceiptsInvoiceSubtractsOnce) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    bookTillSale(QDate(2024, 5, 6), 21, QTime(10, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-21");
    const double b1 = ShowSite::stock("B1");
    const auto pickReceipt = [&] {
        w.CaricaScontrini();
        ASSERT_EQ(w.LstScontrini->model().count(), 1);
        w.LstScontrini->model().select(1);
    };
    w.newDocument(commercial::DocumentKind::Invoice);
    pickReceipt();
    w.LstScontrini_Click();
    s.completeInvoiceParty();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = '30/24'"), 1);

    w.VisualizzaFattura("30/24");
    w.cmbTipo->setCurrentText(commercial::invoiceKindEntry(commercial::DocumentKind::CreditNote));
    w.cmbTipo_Click();
    const QString note = w.TxtProgFattura->text();
    ASSERT_NE(note, "30/24");
    s.completeInvoiceParty();
    const QStringList said = run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?", {note}), 1) << said.join('|').toStdString();
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = '30/24'"), 1) << "the invoice keeps its row";
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = ?", {note}), 1);
    EXPECT_EQ(ShowSite::stock("B1"), b1 + 1) << "the returned bottle is back once";

    // The receipt stays invoiced: the note frees it for no second invoice.
    w.newDocument(commercial::DocumentKind::Invoice);
    pickReceipt();
    EXPECT_EQ(run([&] { w.LstScontrini_Click(); }, {"ok"}),
              QStringList({QString::fromUtf8("Lo scontrino N° 21 del 06/05/2024 è già fatturato con la fattura N° 30/24")}));

    auto& takings = form<RiepilogoIncassi>();
    takings.Load();
    takings.MaskDal->setDate(QDate(2024, 5, 6));
    takings.MaskAl->setDate(QDate(2024, 5, 10));
    takings.CaricaFatture();
    takings.CaricaMovimentiScarico(QDate(2024, 5, 6), QDate(2024, 5, 10));
    takings.CalcolaTotali();
    EXPECT_EQ(takings.totals.invoiceTotal, Currency()) << "9,00 invoiced, 9,00 credited";
    EXPECT_EQ(takings.totals.invoicesForReceipts, Currency(9)) << "only the invoice stands for the receipt";
    EXPECT_EQ(takings.totals.period, Currency()) << "sold at the till and refunded";
    takings.Unload();
    auto& small = form<RiepilogoIncassi800x600>();
    small.Show();
    small.MaskDal->setDate(QDate(2024, 5, 6));
    small.MaskAl->setDate(QDate(2024, 5, 10));
    small.CmdCerca_Click();
    EXPECT_EQ(small.totals.tillTotal, Currency(9));
    EXPECT_EQ(small.totals.period, Currency()) << "the small layout's takings alike";
    small.Unload();
}

// Invoices of till receipts saved before the receipt's day was kept: the upgrade finds the day
// where a single day's receipt of that number holds the invoice's lines, and the guard then
// refuses the receipt; an invoice that two days' receipts fit alike keeps no day.
TEST(DocumentSources, TheUpgradeGivesOlderReceiptInvoicesTheirDay) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    bookTillSale(QDate(2024, 5, 4), 21, QTime(10, 0), 1, "6.60", {tillRow("1", "Acqua", "6,60", "12", "2,20", "3", "B2")}, "x-21");
    bookTillSale(QDate(2024, 5, 6), 21, QTime(10, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "y-21");
    bookTillSale(QDate(2024, 5, 4), 22, QTime(11, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-22");
    bookTillSale(QDate(2024, 5, 6), 22, QTime(11, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "y-22");
    const auto pickReceipt = [&](const char* day, const char* number) {
        w.CaricaScontrini();
        for (int i = 1; i <= w.LstScontrini->model().count(); ++i)
            if (w.LstScontrini->model().item(i).SubItems(1) == day && w.LstScontrini->model().item(i).SubItems(3) == number)
                return w.LstScontrini->model().select(i);
        FAIL() << day << " " << number;
    };
    for (const char* number : {"21", "22"}) {
        w.newDocument(commercial::DocumentKind::Invoice);
        pickReceipt("06/05/2024", number);
        w.LstScontrini_Click();
        s.completeInvoiceParty();
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    }
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE DataScontrino = '06/05/2024'"), 2);

    // As an older build left them: the number without its day, the file one version behind.
    DbPuntoCassa.exec("UPDATE ListaFatture SET DataScontrino = NULL");
    platform::setSchemaVersion(DbPuntoCassa, 3);
    platform::migrateDatabase(DbPuntoCassa, schemaText("dbpuntocassa"), siteMigrations(), s.rootPath("Bak"));
    QSqlQuery q = DbPuntoCassa.query("SELECT NumOfferta, DataScontrino FROM ListaFatture ORDER BY Num_Fattura");
    QStringList days;
    while (q.next()) days << q.value(0).toString() + " " + (q.value(1).isNull() ? QString("-") : q.value(1).toString());
    q.finish();
    EXPECT_EQ(days, QStringList({"21 06/05/2024", "22 -"}));

    w.newDocument(commercial::DocumentKind::Invoice);
    pickReceipt("06/05/2024", "21");
    EXPECT_EQ(run([&] { w.LstScontrini_Click(); }, {"ok"}),
              QStringList({QString::fromUtf8("Lo scontrino N° 21 del 06/05/2024 è già fatturato con la fattura N° 30/24")}));
    pickReceipt("04/05/2024", "21");
    EXPECT_TRUE(run([&] { w.LstScontrini_Click(); }, {}).isEmpty()) << "the other day's receipt 21 is free";
}

// Two receipts 21 of one day, a daily closure between them, each invoiced: each invoice keeps its
// receipt's fiscal day. As an older build left them (no fiscal day), the upgrade gives each the
// fiscal day its rows fit, and a third, whose number that day had one fiscal day, that one though
// its rows were changed after; each receipt is then refused with its own invoice.
TEST(DocumentSources, TheUpgradeGivesReceiptInvoicesTheirFiscalDay) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    const QDate day(2024, 5, 6);
    const auto closure = [] {
        platform::UnitOfWork uow(DbContabilitaCassa);
        countTillClosure(uow, QString());
        uow.commit();
    };
    bookTillSale(day, 21, QTime(10, 0), 1, "6.60", {tillRow("1", "Acqua", "6,60", "12", "2,20", "3", "B2")}, "x-21");
    bookTillSale(day, 22, QTime(10, 5), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-22");
    closure();
    bookTillSale(day, 21, QTime(10, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "y-21");
    const auto pick = [&](const char* number, const char* total) {
        w.CaricaScontrini();
        for (int i = 1; i <= w.LstScontrini->model().count(); ++i)
            if (w.LstScontrini->model().item(i).SubItems(3) == number && money(w.LstScontrini->model().item(i).Text.toLatin1()) == money(total))
                return w.LstScontrini->model().select(i);
        FAIL() << number << " " << total;
    };
    const auto said = [&] { return run([&] { w.LstScontrini_Click(); }, {"ok"}); };
    const QString refused = QString::fromUtf8("Lo scontrino N° %1 del 06/05/2024 è già fatturato con la fattura N° %2");
    QStringList invoices;
    for (auto [number, total, product] : {std::tuple{"21", "6,60", "B2"}, std::tuple{"21", "9,00", "B1"}, std::tuple{"22", "9,00", "B1"}}) {
        w.newDocument(commercial::DocumentKind::Invoice);
        pick(number, total);
        EXPECT_TRUE(run([&] { w.LstScontrini_Click(); }, {}).isEmpty()) << number << " " << total;
        ASSERT_EQ(w.document().rows.size(), 1u);
        EXPECT_EQ(w.document().rows[0].barcode, product) << "its own lines";
        s.completeInvoiceParty();
        invoices << w.TxtProgFattura->text();
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    }
    const auto kept = [] {
        QStringList out;
        QSqlQuery q = DbPuntoCassa.query("SELECT NumOfferta, DataScontrino, ChiusuraScontrino FROM ListaFatture ORDER BY Num_Fattura");
        while (q.next()) out << q.value(0).toString() + " " + q.value(1).toString() + " " + (q.value(2).isNull() ? QString("-") : q.value(2).toString());
        return out;
    };
    EXPECT_EQ(kept(), QStringList({"21 06/05/2024 0", "21 06/05/2024 1", "22 06/05/2024 0"}));

    // As an older build left them, the file one version behind; the third's rows changed since.
    DbPuntoCassa.exec("UPDATE ListaFatture SET ChiusuraScontrino = NULL");
    DbPuntoCassa.exec("UPDATE MovimentiFattura SET Quantità = 2 WHERE IdFattura = ?", {invoices[2]});
    platform::setSchemaVersion(DbPuntoCassa, 5);
    platform::migrateDatabase(DbPuntoCassa, schemaText("dbpuntocassa"), siteMigrations(), s.rootPath("Bak"));
    EXPECT_EQ(kept(), QStringList({"21 06/05/2024 0", "21 06/05/2024 1", "22 06/05/2024 0"}));
    int k = 0;
    for (auto [number, total] : {std::pair{"21", "6,60"}, std::pair{"21", "9,00"}, std::pair{"22", "9,00"}}) {
        w.newDocument(commercial::DocumentKind::Invoice);
        pick(number, total);
        EXPECT_EQ(said(), QStringList({refused.arg(number, invoices[k++])}));
    }

    // An invoice the upgrade cannot place covers both receipts of its number that day.
    DbPuntoCassa.exec("UPDATE ListaFatture SET ChiusuraScontrino = NULL WHERE Num_Fattura = ?", {invoices[0]});
    DbPuntoCassa.exec("DELETE FROM ListaFatture WHERE Num_Fattura = ?", {invoices[1]});
    w.newDocument(commercial::DocumentKind::Invoice);
    pick("21", "9,00");
    EXPECT_EQ(said(), QStringList({refused.arg("21", invoices[0])}));
}

// The same sale invoiced, then charged again by a debit note made from the invoice shown: the
// invoice stands for the receipt the till counted, the note adds its money once in both layouts.
TEST(DocumentSources, ADebitNoteOfAReceiptsInvoiceAddsOnce) {
    ShowSite s;
    FrmBollaMag& w = *s.w;
    bookTillSale(QDate(2024, 5, 6), 21, QTime(10, 0), 1, "9.00", {tillRow("1", "Vino rosso", "9,00", "11", "9,00", "1", "B1")}, "x-21");
    const double b1 = ShowSite::stock("B1");
    w.newDocument(commercial::DocumentKind::Invoice);
    w.CaricaScontrini();
    ASSERT_EQ(w.LstScontrini->model().count(), 1);
    w.LstScontrini->model().select(1);
    w.LstScontrini_Click();
    s.completeInvoiceParty();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = '30/24'"), 1);

    w.VisualizzaFattura("30/24");
    w.cmbTipo->setCurrentText(commercial::invoiceKindEntry(commercial::DocumentKind::DebitNote));
    w.cmbTipo_Click();
    const QString note = w.TxtProgFattura->text();
    ASSERT_NE(note, "30/24");
    s.completeInvoiceParty();
    const QStringList said = run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?", {note}), 1) << said.join('|').toStdString();
    EXPECT_EQ(ShowSite::stock("B1"), b1) << "the bottle left once, at the till";

    auto& takings = form<RiepilogoIncassi>();
    takings.Load();
    takings.MaskDal->setDate(QDate(2024, 5, 6));
    takings.MaskAl->setDate(QDate(2024, 5, 10));
    takings.CaricaFatture();
    takings.CaricaMovimentiScarico(QDate(2024, 5, 6), QDate(2024, 5, 10));
    takings.CalcolaTotali();
    EXPECT_EQ(takings.totals.invoiceTotal, Currency(18)) << "9,00 invoiced, 9,00 charged";
    EXPECT_EQ(takings.totals.invoicesForReceipts, Currency(9)) << "only the invoice stands for the receipt";
    EXPECT_EQ(takings.totals.period, Currency(18)) << "sold at the till and charged again";
    takings.Unload();
    auto& small = form<RiepilogoIncassi800x600>();
    small.Show();
    small.MaskDal->setDate(QDate(2024, 5, 6));
    small.MaskAl->setDate(QDate(2024, 5, 10));
    small.CmdCerca_Click();
    EXPECT_EQ(small.totals.tillTotal, Currency(9));
    EXPECT_EQ(small.totals.invoiceTotal, Currency(9)) << "the note, the invoice having no line of its own";
    EXPECT_EQ(small.totals.period, Currency(18)) << "the small layout's takings alike";
    small.Unload();
}

TEST(DocumentSources, ACardsChargeIsInvoicedOnce) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    w.CaricaSchede("");
    pick(w.SchedeCliente);
    w.newDocument(commercial::DocumentKind::Invoice);
    w.SchedeCliente_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    s.completeInvoiceParty();
    // Another station invoices the card's charge meanwhile: this window's save stops, and nothing
    // of it is stored.
    commercial::CommercialDocument there = shopInvoice("50/24", "10/05/2024", "Rossi Srl");
    there.rows = w.document().rows;
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, there, 5));
    ASSERT_TRUE(dbPrenotazioni.scalar("SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 60").toBool()) << "settled by the invoice";
    const QStringList said = run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "ok"});
    EXPECT_TRUE(said.value(1).endsWith(QString::fromUtf8("Addebito già saldato con il documento N° 50/24"))) << said.join('|').toStdString();
    EXPECT_EQ(ShowSite::count("SELECT COUNT(*) FROM ListaFatture"), 1);
    // Saved again, the invoice that settled it keeps it.
    QString why;
    there.loadedNumber = "50/24";
    EXPECT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, there, 5, 0, &why)) << why.toStdString();
    // The card again: its settled charge does not come into a second invoice.
    w.newDocument(commercial::DocumentKind::Invoice);
    pick(w.SchedeCliente);
    EXPECT_EQ(run([&] { w.SchedeCliente_Click(); }, {"ok"}),
              QStringList({QString::fromUtf8("Gli addebiti della scheda già saldati non sono riportati.")}));
    EXPECT_TRUE(w.document().rows.empty());
}

// A card's charge and an agency's charge show their net total as the amount without VAT, cut to the
// cent (1 at 22 %: 0,81; 3 x 1 at 22 %: 2,45), as the net unit beside them is.
TEST(DocumentSources, CardAndAgencyNetTotalsCutToTheCent) {
    ShowSite s;
    sources();
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Qta = 1, AliquotaIVA = 22, ImportoUnitario = 1, Valore = 1 WHERE IdMovimentoHotel = 60");
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET AliquotaIVA = 22, ImportoUnitario = 1 WHERE IdMovimentoHotel = 61");
    FrmBollaMag& w = *s.w;
    w.CaricaSchede("");
    w.newDocument(commercial::DocumentKind::Invoice);
    pick(w.SchedeCliente);
    w.SchedeCliente_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(7), "0,81");
    EXPECT_EQ(w.document().rows[0].netAmount, money("0,81"));
    // A card's row names no customer, stock or note, and no stored row or stock exit yet.
    for (const auto& [column, shown] : {std::pair{10, ""}, std::pair{11, ""}, std::pair{12, ""}, std::pair{13, "0"}, std::pair{14, "0"}})
        EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(column), shown) << column;

    w.newDocument(commercial::DocumentKind::Invoice);
    w.SSTab2->setCurrentIndex(w.SSTab2->count() - 1);  // the hotel tab reads the charges
    for (int tab = 0; tab < w.SSTab2->count(); ++tab) w.SSTab2->setCurrentIndex(tab);
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    w.LstConsumiDaPagare->model().select(1);
    w.LstConsumiDaPagare_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(7), "2,45");
    EXPECT_EQ(w.document().rows[0].netAmount, money("2,45"));
}

TEST(DocumentSources, ASavedDocumentsRowsStayWithIt) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    const double b2 = ShowSite::stock("B2");
    // A listed receipt's rows do not become an invoice's: its goods left with the receipt.
    w.CaricaRicevute();
    pick(w.ListaRicevute);
    w.ListaRicevute_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    w.SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(w.document().rows.empty());
    // Nor a shown invoice's a receipt's.
    commercial::CommercialDocument sold = shopInvoice("9/24", "03/05/2024", "Rossi Srl");
    sold.rows = {typedDocumentRow("B2", "2", "4,40")};
    ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, sold, 5));
    w.VisualizzaFattura("9/24");
    ASSERT_EQ(w.document().rows.size(), 1u);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(w.document().rows.empty());
    EXPECT_EQ(ShowSite::stock("B2"), b2 - 2);
    // Rows typed on the receipt tab go along as they are.
    w.loadRows({typedDocumentRow("B1", "1", "2,00")});
    w.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w.document().rows.size(), 1u);
}

TEST(DocumentSources, AListedReceiptSavedAgainKeepsOneRecord) {
    ShowSite s;
    sources();
    FrmBollaMag& w = *s.w;
    dbPrenotazioni.exec("UPDATE ListaRicevute SET Note_Ricevuta = 'ritiro', ModPagamento = 'Contanti' WHERE Num_Ricevuta = '6-24'");
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino, NumRicevuta) VALUES (6.6, '03/05/2024', '09:00', 6, '6-24')");
    StatementPlans plans;  // receipts of years: one is found by its number, its lines by theirs
    w.CaricaRicevute();
    pick(w.ListaRicevute);
    w.ListaRicevute_Click();
    EXPECT_EQ(w.TxtProgRicevuta->text(), "6-24");
    EXPECT_EQ(w.CmbClientiRicevuta->currentText(), "Rossi Srl");
    EXPECT_EQ(w.txtNoteRicevuta->text(), "ritiro") << "the stored header, not the customer's defaults";
    EXPECT_EQ(w.TxtDataRicevuta->text(), "03/05/2024");
    run([&] { w.CmdSalvaRicevuta_Click(); }, {"notice", "no"});
    EXPECT_EQ(plans.scanningAny({"ListaRicevute", "MovimentiRicevuta"}).join("\n").toStdString(), "");
    EXPECT_EQ(s.count("SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '6-24'"), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM ListaRicevute").toInt(), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiRicevuta WHERE IdRicevuta = '6-24'").toInt(), 1);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini WHERE NumRicevuta = '6-24'").toInt(), 1) << "no second cash-desk record";
}
