// Saving and printing the editor's documents through its own commands: the checks and their
// messages, one unit per save (header, rows, stock, due dates, counters), re-saves of a loaded
// document, invoicing a delivery note, receipts kept apart from the till, and the print layouts.
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/documentprint.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documentwriters.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/storeddocuments.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "cashdesk/takings/takings.h"
#include "core/base/stationstate.h"
#include "printing/previewloader.h"
#include "statementplans.h"
#include "uifixture.h"

#include <QDateEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>


using platform::Currency;

namespace {

// Takes amounts written with a decimal comma, as the boxes show them, or with a point: "15,86" and
// "15.86" give the same value, because the comma is turned into a point before the text is parsed.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text).replace(',', '.')); }

// The common ground of the tests: a fixed clock, seeded counters, two stocked products, one
// customer (code 5), one supplier (code 3) and the loaded document form in w. The helpers fill the
// form through its own boxes, so a test only changes what it is about and then calls a command.
// The expected numbers and stock figures in the tests are derived from the values seeded here;
// changing one of them means recalculating those expectations.
struct SaveSite : UiFixture {
    FrmBollaMag* w = nullptr;
    // The base class is built before this object exists, so its options come from a static
    // function and cannot depend on a member.
    SaveSite() : UiFixture(options()) {
        // The fixed moment gives the "/24" ending of the proposed numbers and the 09:30:00 found
        // later in stock exits. A test that needs to tell the time of saving from the time of
        // opening moves the clock itself.
        clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        parolechiavetradotte();
        DbStoricoCassa.exec("DELETE FROM Progressivi");
        // Each counter holds the next number to hand out, not the last one used: with 12 here the
        // first delivery note is proposed as 12/24, and the counter reads 13 once that note is
        // saved. The invoice counter works the same way from 1. The old row is deleted first so
        // that a single row remains to be read.
        DbStoricoCassa.exec("INSERT INTO Progressivi (ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD) VALUES (1, 12, 4, 2)");
        dbPrenotazioni.exec("DELETE FROM Progressivi");
        // Receipts count in the booking database, apart from the other documents, which is why a
        // receipt needs that database to be present.
        dbPrenotazioni.exec("INSERT INTO Progressivi (ProgRicevute) VALUES (7)");
        // The two causals are opposites. "Conto Visione" takes goods from stock and asks for an
        // invoice, "Omaggio" does neither. A note saved with the first stores -1 as its invoice
        // number, one saved with the second stores 0.
        DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (IdCausaliBolla, Descrizione, DetraiMagazzino, RichiestaFattura) VALUES "
                            "(1, 'Conto Visione', 1, 1), (3, 'Omaggio', 0, 0)");
        DbStoricoCassa.exec("INSERT INTO TabModi_Trasporto (IdTrasporto, TipoTrasporto) VALUES (1, 'Vettore')");
        DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (1, 'Contanti')");
        // The starting stock is 10 of B1 at cost 2 and 50 of B2 at cost 0.3. Every stock
        // expectation counts from these: two bottles sold leave 8, three waters leave 47.
        item("B1", "Vino rosso", 10, 2, 11);
        item("B2", "Acqua", 50, 0.3, 12);
        // Runs after both items are in the tables, so that the copy of the stock held in memory is
        // loaded with them.
        CaricaMagazzinoRAM();
        resetCustomerTable();
        // The register in memory is laid out with a blank record at index 0, the real customer at
        // index 1 and another blank at the end. The tests reach the customer by looking up the
        // code, never by a fixed index.
        ClientiRam().resize(1);
        RecordClienteRam c;
        c.Codice = c.CodiceCliente = 5;
        c.Ragione_Sociale = "Rossi Srl";
        ClientiRam().push_back(c);
        ClientiRam().emplace_back();
        VettoreFornitori().clear();
        // The suppliers follow the same layout as the customers: a blank record first, the
        // supplier at index 1, a blank record last.
        VettoreFornitori().resize(1);
        RecordFornitoreRam f;
        f.Codice = 3;
        f.Descrizione = "Cantina Sociale";
        VettoreFornitori().push_back(f);
        VettoreFornitori().emplace_back();
        // The form is loaded last, so whatever it reads from the tables and the registers in
        // memory is already in place. Rows seeded by a test after this point reach its lists only
        // when the list is filled again.
        w = &form<FrmBollaMag>();
        w->Load();
    }
    ~SaveSite() {
        // The form is looked up in the registry and not through w, so nothing is done when it is
        // no longer registered. This body runs before the base class is torn down, so the form is
        // unloaded while the fixture's databases still exist.
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    // Writes the product twice, once in the price list and once in the stock table, with the same
    // barcode and cost. The stock quantity lives only in the second table, and that is the one
    // stock() reads.
    static void item(const QString& barcode, const QString& desc, double qty, double cost, int cod) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 1)",
                   {barcode, desc, cod, cost});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, 'Pz')",
                   {barcode, desc, qty, cost});
    }
    // Reads the quantity from the table and not from the copy in memory, so a test sees what a
    // save really stored or left untouched.
    static double stock(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    // Returns the first value of the query as an integer. Besides counting, the tests use it to
    // read a single counter, id or customer code.
    static int count(platform::Database& db, const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toInt(); }
    static QString text(platform::Database& db, const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toString(); }

    static commercial::DocumentRow row(const char* barcode, double quantity, const char* netUnit, int rate = 22) {
        // Every amount is derived from the net unit price. For 2 pieces at 5 and a rate of 22, the
        // gross unit is 5 x 1.22 = 6.10, the net amount 10 and the gross amount 12.20. The stored
        // ids are left unset, which makes the row a new one for the save: it is inserted and its
        // goods leave the stock.
        commercial::DocumentRow r;
        r.barcode = barcode;
        r.description = QString(barcode) == "B1" ? "Vino rosso" : "Acqua";
        r.unit = "Pz";
        r.quantity = quantity;
        r.netUnit = money(netUnit);
        r.grossUnit = r.netUnit * (1 + rate / 100.0);
        r.vatRate = rate;
        r.netAmount = r.netUnit * quantity;
        r.grossAmount = r.grossUnit * quantity;
        return r;
    }

    // A delivery note to Rossi Srl, every required box filled.
    void deliveryNote(const std::vector<commercial::DocumentRow>& rows) {
        // Starting a new document comes first because it resets the tab and proposes the number;
        // the boxes filled before it would not last. For the same reason a test types its own
        // number or sets loadedNumber only after this helper has returned.
        w->newDocument(commercial::DocumentKind::DeliveryNote);
        // The second option button stands for a customer, the first for a supplier; the test of a
        // supplier's note clicks the first one afterwards.
        w->OptCliFor.at(1)->click();
        w->CmbClientiBolla->setEditText("Rossi Srl");
        w->TxtRagioneSocialeBolla->setText("Rossi Srl");
        w->txtIndirizzoBolla->setText("Via Roma 1");
        w->txtCapBolla->setText("40100");
        w->txtCittaBolla->setText("Bologna");
        w->txtPivaBolla->setText("01234567890");
        w->cmbTrasporto->setCurrentText("Vettore");
        w->CmbCausale->setCurrentText("Conto Visione");
        // Left unticked on purpose although the chosen causal asks for an invoice, so that a test
        // can show that the causal decides.
        w->CkFatturaBolla->setChecked(false);
        w->loadRows(rows);
    }
    // An invoice (or a note of the invoices' tab) to Rossi Srl (code 5).
    void invoice(const std::vector<commercial::DocumentRow>& rows, commercial::DocumentKind kind = commercial::DocumentKind::Invoice) {
        w->newDocument(kind);
        w->CmbClientiFattura->setEditText("Rossi Srl");
        // The code is typed as well as the name, so the invoice is tied to the card with code 5.
        // The test of the number frame sets it to 0 to make the save search by name instead.
        w->TxtCodClienteFattura->setText("5");
        w->txtIndirizzoFattura->setText("Via Roma 1");
        w->txtCapFattura->setText("40100");
        w->txtcittaFattura->setText("Bologna");
        w->txtPIVAFattura->setText("01234567890");
        w->loadRows(rows);
    }
    // The stored rows of a saved document as a loader gives them back.
    std::vector<commercial::DocumentRow> storedNoteRows(const QString& number) {
        std::vector<commercial::DocumentRow> rows;
        // The left join keeps a note's row even when it has no exit under the note's number, which
        // is the case once the exit has passed to an invoice; the exit id is then 0. Exits are
        // matched by barcode, so the helper suits notes where each barcode appears once: two rows
        // of the same barcode would pair up into four.
        QSqlQuery q = DbPuntoCassa.query("SELECT b.IdMovimento, s.Id, b.CodBarre, b.Quantità FROM MovimentiBolle b LEFT JOIN MovimentiScarico s "
                                         "ON s.NumDocumento = b.IdBolla AND s.CodBarre = b.CodBarre WHERE b.IdBolla = ? ORDER BY b.IdMovimento",
                                         {number});
        while (q.next()) {
            // Only the barcode, the quantity and the ids come from the tables. The price is set to
            // 5 for each row, so tests that use these rows compare ids, stock and counts rather
            // than amounts.
            commercial::DocumentRow r = row(q.value(2).toString().toLatin1().constData(), q.value(3).toDouble(), "5");
            // The two ids are what marks the row as already saved: with them a new save updates
            // the row and its exit and leaves the stock alone.
            r.storedId = q.value(0).toInt();
            r.stockExitId = q.value(1).toInt();
            rows.push_back(r);
        }
        return rows;
    }
};

// Runs a save or print command answering the boxes in turn ("ok", "yes", "no"); returns their texts.
QStringList run(const std::function<void()>& command, const QStringList& answers) { return answeringBoxes(command, answers); }

}  // namespace

// Each case starts from a complete note and spoils one thing. The expected list of messages also
// fixes where the command stops: a missing box is reported with a single message, before the
// confirmation question, while a causal that cannot be found in the table is reported after the
// answer "yes".
TEST(CommercialSave, DeliveryNoteChecksStopBeforeWriting) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    // The change is kept as a function and run after the note has been filled in, because filling
    // the note sets every box again and would undo a change made earlier.
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList answers;
        QStringList messages;
    };
    // In the case of the deleted causal the box still shows its text, so the check of the box
    // passes and only the look-up in the table fails. That is why this case alone expects the
    // question followed by an error.
    const Case cases[] = {
        {"no rows", [&] { w.loadRows({}); }, {"ok"}, {"Lista vuota..."}},
        {"no party", [&] { w.CmbClientiBolla->setEditText(" "); }, {"ok"}, {"Inserire tutti i dati per il DDT"}},
        {"no town", [&] { w.txtCittaBolla->setText("  "); }, {"ok"}, {"Inserire tutti i dati per il DDT"}},
        {"no tax numbers", [&] { w.txtPivaBolla->clear(); }, {"ok"}, {"Mancano codice fiscale o partita iva"}},
        {"no transport", [&] { w.cmbTrasporto->setCurrentIndex(w.cmbTrasporto->findText(" ")); }, {"ok"}, {"Inserire tipo di trasporto"}},
        {"no causal", [&] { w.CmbCausale->setCurrentIndex(w.CmbCausale->findText(" ")); }, {"ok"}, {"Inserire causale"}},
        {"causal gone from the table", [&] { DbStoricoCassa.exec("DELETE FROM TabCausaliBolle WHERE Descrizione = 'Conto Visione'"); },
         {"yes", "ok"}, {"Sei sicuro di voler proseguire?", "Inserire causale"}},
        {"answered no", [] {}, {"no"}, {"Sei sicuro di voler proseguire?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.deliveryNote({SaveSite::row("B1", 2, "5")});
        c.change();
        // The whole list is compared, so a box too many, a box missing or a different order fails
        // the case.
        EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, c.answers), c.messages);
        EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaBolle"), 0);
        EXPECT_EQ(SaveSite::stock("B1"), 10);
        // Puts the deleted causal back for the next case. The condition makes it a no-op when the
        // row is still there, so no duplicate id appears after the other cases.
        DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (IdCausaliBolla, Descrizione, DetraiMagazzino, RichiestaFattura) "
                            "SELECT 1, 'Conto Visione', 1, 1 WHERE NOT EXISTS (SELECT 1 FROM TabCausaliBolle WHERE IdCausaliBolla = 1)");
    }
    // The discount is put right before the causal is looked up.
    for (const char* typed : {"150", "-1", "dieci"}) {
        s.deliveryNote({SaveSite::row("B1", 2, "5")});
        w.TxtScontoBolla->setText(typed);
        // Renaming the causal makes the save stop after it has corrected the discount. A save that
        // succeeded would clear the tab, and the corrected value could no longer be read from the
        // box.
        DbStoricoCassa.exec("UPDATE TabCausaliBolle SET Descrizione = 'altro' WHERE IdCausaliBolla = 1");
        run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "ok"});
        EXPECT_EQ(w.TxtScontoBolla->text(), "0") << typed;
        DbStoricoCassa.exec("UPDATE TabCausaliBolle SET Descrizione = 'Conto Visione' WHERE IdCausaliBolla = 1");
    }
}

// The number is claimed again inside the unit: a note stored under it since the checks, by another
// station, is not written over.
TEST(CommercialSave, TheNumberIsClaimedInsideTheUnit) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.deliveryNote({SaveSite::row("B1", 2, "5")});
    // This is a copy of the form's document, taken before the other station's row is inserted. The
    // saves below work on the copy and bypass the form's own checks, so what is tested is the
    // claim inside the unit.
    commercial::CommercialDocument doc = w.document();
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Ragione_Sociale) VALUES ('12/24', 'Altra stazione')");
    commercial::SaveFacts facts;
    commercial::DocumentSave save;
    save.kind = commercial::DocumentKind::DeliveryNote;
    save.number = "12/24";
    // The writer receives the unit of work and the document from the save. It captures facts by
    // reference, so facts must live as long as save is used.
    save.writer = [&](platform::UnitOfWork& uow, commercial::CommercialDocument& d) { commercial::writeDeliveryNote(uow, d, facts); };
    QString why;
    EXPECT_FALSE(commercial::saveCommercialDocument(doc, save, &why));
    EXPECT_EQ(why, "Progressivo del DDT già assegnato!");
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT Ragione_Sociale FROM ListaBolle"), "Altra stazione");
    // The refusal must leave no trace: the other station's header is intact, no rows are added
    // under its number and the stock stays at 10.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiBolle"), 0);
    EXPECT_EQ(SaveSite::stock("B1"), 10);
    doc.loadedNumber = "12/24";  // the note loaded from that number may be written over
    EXPECT_TRUE(commercial::saveCommercialDocument(doc, save, &why));
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT Ragione_Sociale FROM ListaBolle"), "Rossi Srl");
}

// Follows one number through its whole life: a first save, a repeated save of the loaded note, a
// refused new note under the same number, and then a supplier's note under a typed number.
TEST(CommercialSave, DeliveryNoteSavedReloadedAndTyped) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.deliveryNote({SaveSite::row("B1", 2, "5"), SaveSite::row("B2", 3, "1")});
    EXPECT_EQ(w.txtProgBolla->text(), "12/24");
    // A discount out of range is put to 0 before the totals are stored. The header's total shows
    // it: 2 x 6.10 + 3 x 1.22 = 15.86, with nothing taken off.
    w.TxtScontoBolla->setText("150");
    w.TxtOraDDT->clear();
    // The clock moves on after the note has been filled in, so the stored time 11:15:30 can only
    // come from the moment of saving and not from the 09:30 at which the form was opened.
    s.clock().set(QDateTime(QDate(2024, 5, 10), QTime(11, 15, 30)));
    EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}),
              QStringList({"Sei sicuro di voler proseguire?", "DDT Salvato.  Vuoi stamparne una copia?"}));
    EXPECT_EQ(w.TxtScontoBolla->text(), "") << "the tab is cleared for the next note";
    EXPECT_EQ(w.txtProgBolla->text(), "13/24");
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 13);
    QSqlQuery h = DbPuntoCassa.query("SELECT NumFattura, CodCliente, CodFornitore, ModPagamento, OraBolla, TotaleBolla, Causale FROM ListaBolle "
                                     "WHERE Num_Bolla = '12/24'");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), "-1") << "the causal asks for an invoice, whatever the box said";
    EXPECT_EQ(h.value(1).toInt(), 5);
    EXPECT_EQ(h.value(2).toInt(), 0);
    EXPECT_EQ(h.value(3).toString(), " ");
    EXPECT_EQ(h.value(4).toString(), "11:15:30");
    EXPECT_EQ(Currency::fromVariant(h.value(5)), money("15,86"));
    // Ends the read explicitly, so that the query does not stay open on ListaBolle while the saves
    // further down write to that table.
    h.finish();
    // Each row keeps its amount: the note reopens at the prices it was saved with.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiBolle WHERE IdBolla = '12/24' AND Totale > 0"), 2);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '12/24' AND TipoDocumento = 'DDT' "
                                    "AND Stato = 'Uscita con DDT' AND CodCliente = 5"),
              2);
    // The exits' fixed values: one package, no stock figure, no order, an empty packing text.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '12/24' AND NumColli = 1 AND Giacenza = 0 "
                                    "AND TipoImballaggio = '' AND NumOrdineFornitore = 0 AND NumOrdineCliente = 0 AND IdOrdine = 0 "
                                    "AND IdMagazzino = 0 AND DataCarico = DataDocumento"),
              2);
    // 10 - 2 and 50 - 3: each row takes its own quantity from its own product.
    EXPECT_EQ(SaveSite::stock("B1"), 8);
    EXPECT_EQ(SaveSite::stock("B2"), 47);

    // Loaded again and saved unchanged: no row added, no stock moved, the counter left alone.
    s.deliveryNote(s.storedNoteRows("12/24"));
    w.txtProgBolla->setText("12/24");
    // Set after the helper, which starts a new document. This field, and not the number in the
    // box, tells the save that the stored note is the one being edited and may be written over.
    w.document().loadedNumber = "12/24";
    // The same text serves two purposes. For a loaded note it is a question, answered "yes", that
    // leads to the save; for a new note under a taken number it is a plain refusal with only an
    // "ok".
    EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}).value(0), "Progressivo del DDT già assegnato!");
    // Still two rows and two exits, because the stored ids made the save update them. Had the rows
    // been inserted again there would be four, and the stock would have dropped a second time.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiBolle"), 2);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico"), 2);
    EXPECT_EQ(SaveSite::stock("B1"), 8);
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 13);

    // A new note under that number is refused: only the note loaded from it may be written over.
    s.deliveryNote({SaveSite::row("B1", 1, "5")});
    w.txtProgBolla->setText("12/24");
    EXPECT_EQ(run([&] { w.cmdSalvaBolla_Click(); }, {"ok"}), QStringList({"Progressivo del DDT già assegnato!"}));
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiBolle"), 2);

    // A typed number keeps the counter; a supplier's note stores no customer, its exits take the
    // customer of their rows.
    s.deliveryNote({SaveSite::row("B2", 1, "1")});
    // Switches the note from customer to supplier after the helper has filled it in as a
    // customer's note. The boxes that are not set again here, such as the postcode and the town,
    // keep the helper's values.
    w.OptCliFor.at(0)->click();
    w.CmbFornitoriBolla->setEditText("Cantina Sociale");
    w.TxtRagioneSocialeBolla->setText("Cantina Sociale");
    w.txtIndirizzoBolla->setText("Via Emilia 1");
    w.cmbTrasporto->setCurrentText("Vettore");
    w.CmbCausale->setCurrentText("Omaggio");
    // The note itself has no customer, so the row names one. The save resolves the name to code 5
    // for the stock exit while the header's customer stays 0.
    w.document().rows[0].customer = "Rossi Srl";
    w.txtProgBolla->setText("40/24");
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    // 40/24 was typed and is not the number proposed, so the counter stays at 13 and the next note
    // is still 13/24.
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 13);
    // Read as customer / supplier / invoice: no customer, supplier 3, and 0 because "Omaggio" asks
    // for no invoice.
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT CodCliente || '/' || CodFornitore || '/' || NumFattura FROM ListaBolle WHERE Num_Bolla = '40/24'"), "0/3/0");
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT CodCliente FROM MovimentiScarico WHERE NumDocumento = '40/24'"), 5);
}

// A note saved again with a date box that reads as no date keeps the date it was saved with (it
// stays in its year's list); the rest of the header is written.
TEST(CommercialSave, DeliveryNoteSavedAgainWithNoDateKeepsItsDate) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.deliveryNote({SaveSite::row("B1", 2, "5")});
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    // Only the first ten characters are compared, since the column may hold a time after the date.
    // The check is an assertion because the rest of the test means nothing if the first save did
    // not store this date.
    ASSERT_EQ(s.text(DbPuntoCassa, "SELECT Data_Reg FROM ListaBolle WHERE Num_Bolla = '12/24'").left(10), "2024-05-10");
    s.deliveryNote(s.storedNoteRows("12/24"));
    w.txtProgBolla->setText("12/24");
    w.document().loadedNumber = "12/24";
    // This is what a date box with its separators and no digits reads: not an empty text, yet no
    // date either.
    w.txtDataBolla->setText("  /  /    ");
    // The new note text proves that the header really was written again. Without it, an unchanged
    // date could also mean that nothing had been saved.
    w.txtNoteBolla->setText("senza data");
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT COALESCE(substr(Data_Reg, 1, 10), 'Null') || '|' || Note_Bolla FROM ListaBolle WHERE Num_Bolla = '12/24'"),
              "2024-05-10|senza data");
}

// The note's time is the time typed, the midnight of a date typed, or the time of saving.
TEST(CommercialSave, DeliveryNoteTimeFromWhatTheBoxReads) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.clock().set(QDateTime(QDate(2024, 5, 10), QTime(11, 15, 30)));
    // The pairs cover a short time that is completed with zeros, a date alone, a date with a time,
    // a word and an empty box. The last two read as nothing and fall back to the clock, set to
    // 11:15:30 above.
    for (const auto& [typed, stored] : {std::pair{"9:05", "09:05:00"}, {"10/05/2024", "00:00:00"}, {"10/05/2024 08:30:00", "08:30:00"},
                                        {"dopo", "11:15:30"}, {"", "11:15:30"}}) {
        SCOPED_TRACE(typed);
        s.deliveryNote({SaveSite::row("B1", 1, "5")});
        // Read before saving, because a successful save clears the tab and proposes the next
        // number. Each turn of the loop therefore stores a note of its own and looks up that one.
        const QString number = w.txtProgBolla->text();
        w.TxtOraDDT->setText(typed);
        run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
        EXPECT_EQ(s.text(DbPuntoCassa, "SELECT OraBolla FROM ListaBolle WHERE Num_Bolla = ?", {number}), stored);
    }
}

// A delivery note keeps its own kind, whatever kind the invoice tab showed last; a delivery note's
// and a receipt's empty boxes are stored as empty texts, not as nothing (Null).
TEST(CommercialSave, SavedHeadersKeepTheirKindAndTheirEmptyTexts) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    for (const commercial::DocumentKind last : {commercial::DocumentKind::Invoice, commercial::DocumentKind::CreditNote}) {
        SCOPED_TRACE(int(last));
        // Leaves the invoice tab on the given kind before the delivery note is started, so that a
        // kind carried over from there would show up as something other than DDT.
        w.newDocument(last);
        s.deliveryNote({SaveSite::row("B1", 1, "5")});
        const QString number = w.txtProgBolla->text();
        run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
        QSqlQuery q = DbPuntoCassa.query("SELECT TipoBolla, NumOfferta, Note_Bolla, DestBolla, CFBolla FROM ListaBolle WHERE Num_Bolla = ?", {number});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "DDT");
        for (int c = 1; c <= 4; ++c) {
            // Both checks are needed: a Null also converts to an empty text, so comparing the text
            // alone would not tell the two apart.
            EXPECT_FALSE(q.value(c).isNull()) << c;
            EXPECT_EQ(q.value(c).toString(), "") << c;
        }
    }
    // A receipt's header alike.
    w.newDocument(commercial::DocumentKind::Receipt);
    // Receipts are numbered with a hyphen between number and year, unlike the slash of the other
    // documents.
    w.TxtProgRicevuta->setText("7-24");
    w.loadRows({SaveSite::row("B1", 1, "5")});
    // A single answer is enough: saving a receipt asks no confirmation first, only whether to
    // print a copy at the end.
    run([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    QSqlQuery r = dbPrenotazioni.query("SELECT TipoRic, varie, NumOfferta, Note_Ricevuta, CFRic FROM ListaRicevute WHERE Num_Ricevuta = '7-24'");
    ASSERT_TRUE(r.next());
    for (int c = 0; c <= 4; ++c) {
        EXPECT_FALSE(r.value(c).isNull()) << c;
        EXPECT_EQ(r.value(c).toString(), "") << c;
    }
}

// An invoice is saved three times with changing due dates to show how the cash book follows it: an
// unpaid entry is updated or removed to match the list, a paid one is never touched. A last, new
// invoice under the same number is then refused.
TEST(CommercialSave, InvoiceWithDueDatesCounterAndResave) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.invoice({SaveSite::row("B1", 2, "5"), SaveSite::row("B2", 1, "1")});
    // The first due date uses the day the date box already shows, 10 May 2024; the second is moved
    // to 10 June. The re-save below picks 10 May again so that it meets the first entry.
    w.TxtImportoScadenze->setText("10,50");
    w.CmdAggiungiData_Click();
    w.DataDalRecRep->setDate(QDate(2024, 6, 10));
    w.TxtImportoScadenze->setText("3,32");
    w.CmdAggiungiData_Click();
    // A package count that is no number is stored as 1, which is the first figure of the
    // "1/5/10/06/2024" expected below; the 5 is the customer code and the rest the second due
    // date.
    w.TxtNumColli->setText("tre");
    // The card already exists with another address and a telephone number. It lets the test see
    // that the save updates the address and does not replace the whole card.
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Telefono) VALUES (5, 'Rossi Srl', 'Via Vecchia 9', '051 1')");
    EXPECT_EQ(w.TxtProgFattura->text(), "1/24");
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}),
              QStringList({"Sei Sicuro di voler salvare la Fattura?", "Dati Cliente Inseriti Correttamente", "Fattura Salvata.  Vuoi stamparne una copia?"}));
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoFatture FROM Progressivi"), 2);
    EXPECT_EQ(w.TxtProgFattura->text(), "2/24");
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT NumeroColli || '/' || CodCliente || '/' || DataScadenza2 FROM ListaFatture WHERE Num_Fattura = '1/24'"),
              "1/5/10/06/2024");
    // 2 x 6.10 + 1.22 = 13.42.
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFattura FROM ListaFatture")), money("13,42"));
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = '1/24'"), 2);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE Causale = ? AND TipoDocumento = ?",
                      {parolaChiave("Fattura"), parolaChiave("Fattura")}),
              2);
    EXPECT_EQ(SaveSite::stock("B1"), 8);
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT Indirizzo || '|' || Telefono FROM Clienti WHERE Codice = 5"), "Via Roma 1|051 1")
        << "the customer's card takes the document's address and keeps the rest";
    EXPECT_EQ(ClientiRam()[CercaCodClienteRam(5)].Indirizzo, "Via Roma 1");
    // The entries add up to 10.50 + 3.32 = 13.82 and not to the invoice's 13.42: the cash book
    // takes the amounts as typed, and the save does not ask that they match the total.
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT SUM(Entrate) FROM PrimaNota WHERE DocRiferimento = '1/24'")), money("13,82"));
    // The lowest id belongs to the first due date. It is kept to show later that the entry is
    // updated in place and not deleted and inserted again.
    const int firstId = s.count(DbPuntoCassa, "SELECT MIN(IdPrimaNota) FROM PrimaNota");

    // The second due date is paid in the cash book; the document is loaded and saved again with
    // the first due date changed and the second taken off the list.
    DbPuntoCassa.exec("UPDATE PrimaNota SET Pagato = 1 WHERE IdPrimaNota <> ?", {firstId});
    std::vector<commercial::DocumentRow> stored;
    {
        // Every row of this invoice has its exit, so an inner join is enough here. The braces
        // around the query end it before the next save writes to the same tables.
        QSqlQuery q = DbPuntoCassa.query("SELECT f.IdMovFattura, s.Id, f.CodBarre, f.Quantità FROM MovimentiFattura f JOIN MovimentiScarico s "
                                         "ON s.NumDocumento = f.IdFattura AND s.CodBarre = f.CodBarre ORDER BY f.IdMovFattura");
        while (q.next()) {
            commercial::DocumentRow r = SaveSite::row(q.value(2).toString().toLatin1().constData(), q.value(3).toDouble(), "5");
            r.storedId = q.value(0).toInt();
            r.stockExitId = q.value(1).toInt();
            stored.push_back(r);
        }
    }
    s.invoice(stored);
    w.TxtProgFattura->setText("1/24");
    w.document().loadedNumber = "1/24";
    w.DataDalRecRep->setDate(QDate(2024, 5, 10));
    w.TxtImportoScadenze->setText("20");
    w.CmdAggiungiData_Click();
    // Created just before the save, so that the statements it looks at are those of the re-save.
    StatementPlans plans;  // the cash book of years: a document's due dates found by its number
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}).value(0),
              "Progressivo Fattura già assegnato!  voui effettuare delle modifiche?");
    // The list of statements that read the whole cash book must be empty. Joining it into one text
    // makes a failure print the statements themselves.
    EXPECT_EQ(plans.scanning("PrimaNota").join("\n").toStdString(), "");
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura"), 2) << "two saves leave one set of rows";
    EXPECT_EQ(SaveSite::stock("B1"), 8) << "stored rows move no stock";
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoFatture FROM Progressivi"), 2);
    // Two entries, for different reasons: the one of 10 May is found again and goes from 10.50 to
    // 20, the one of 10 June is no longer listed but is marked as paid and so stays.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM PrimaNota"), 2) << "the same due date updated, the paid one kept";
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Entrate FROM PrimaNota WHERE IdPrimaNota = ?", {firstId})), money("20"));
    // The header follows the list on screen, not the cash book: with a single due date left, the
    // second column is emptied even though the paid entry still exists.
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT DataScadenza2 FROM ListaFatture").isNull());
    // Saved once more with no due date listed: the unpaid row goes, the paid one stays.
    s.invoice(stored);
    // Starting the invoice again has emptied the list of due dates, so this save has none to
    // write. The entry of 10 May is unpaid and goes; the paid one is what remains.
    w.TxtProgFattura->setText("1/24");
    w.document().loadedNumber = "1/24";
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM PrimaNota WHERE Pagato <> 0"), 1);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM PrimaNota"), 1);

    // A new invoice under a saved number is refused.
    s.invoice({SaveSite::row("B2", 1, "1")});
    w.TxtProgFattura->setText("1/24");
    // loadedNumber is not set this time, so the save offers no choice: one message, and the two
    // stored rows stay as they are.
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"ok"}), QStringList({"Progressivo Fattura già assegnato!"}));
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura"), 2);
}

// The number frame's box is emptied by every save whatever it held; a number chosen there raises no
// counter, the number proposed does. The boxes stored as numbers are put right and keep their
// values; a code of "0" finds the customer by name.
TEST(CommercialSave, TheNumberFrameBoxAndTheBoxesPutRight) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    // Reads the counter afresh at each call, since every turn of the loop may have moved it.
    const auto counter = [&s] { return s.count(DbStoricoCassa, "SELECT ProgressivoFatture FROM Progressivi"); };
    // The counter starts at 1. Saving 1/24 and then 2/24, both proposed, takes it to 2 and 3;
    // 40/24 is not the proposed number and leaves it at 3. The content of the frame's box differs
    // each time and makes no difference to the counter.
    struct Case {
        const char *frame, *number;
        int counterAfter;
    } cases[] = {{"x/24", "1/24", 2}, {"12", "2/24", 3}, {"40/24", "40/24", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        s.invoice({SaveSite::row("B2", 1, "1")});
        w.TxtProgFattura->setText(c.number);
        w.TxtProssimoProg->setText(c.frame);
        w.TxtNumColli->setText("tre");
        w.TxtSpeseIncasso->setText("");
        w.TxtSpeseTrasporto->setText("abc");
        w.TxtCodClienteFattura->setText("0");
        // The second case names a party that is in no register. With the code at 0 the save finds
        // nobody by that name and creates a card; in the other two cases the name leads back to
        // code 5.
        w.CmbClientiFattura->setEditText(QString(c.frame) == "12" ? "Nessuno Spa" : "Rossi Srl");
        // The third message is the confirmation of the save. It is reached only if none of the
        // spoiled boxes stopped the command.
        EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}).value(2), "Fattura Salvata.  Vuoi stamparne una copia?");
        EXPECT_EQ(w.TxtProssimoProg->text(), "");
        EXPECT_EQ(counter(), c.counterAfter);
        QSqlQuery q = DbPuntoCassa.query("SELECT NumeroColli, SpeseIncasso, SpeseTrasporto, CodCliente FROM ListaFatture WHERE Num_Fattura = ?",
                                         {c.number});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toDouble(), 0);
        EXPECT_EQ(q.value(2).toDouble(), 0);
        // A party typed by hand is first made a customer of the register: its code is the new card's.
        if (QString(c.frame) == "12")
            EXPECT_EQ(q.value(3).toInt(), s.count(DbPuntoCassa, "SELECT Codice FROM Clienti WHERE Ragione_Sociale = 'Nessuno Spa'"));
        else
            EXPECT_EQ(q.value(3).toInt(), 5);
    }
}

// The transport date and time are written only when their boxes read as a date or a time: an
// invoice opened again and saved with them emptied, or holding no date, keeps what it had.
TEST(CommercialSave, TransportDateAndTimeWrittenOnlyWhenTheyRead) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    RecordClienteRam& rossi = ClientiRam()[CercaCodClienteRam(5)];  // the card the reopened invoice shows
    // The boxes of a reopened invoice are filled from the customer's card, so the card needs a
    // full address and a tax number; with blanks the later saves would be refused. The reference
    // is used only here, because adding a customer to the register could move its records.
    rossi.Indirizzo = "Via Roma 1", rossi.Cap = "40100", rossi.Citta = "Bologna", rossi.P_IVA = "01234567890";
    s.invoice({SaveSite::row("B1", 1, "5")});
    w.TxtDataTrasporto->setText("12/05/2024");
    w.TxtOraTrasporto->setText("15:20:00");
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    // This holds the query, not its result; it is run again after each save. If either column were
    // Null the joined text would be Null too, so the comparison also proves that both are set.
    const QString stored = "SELECT DataTrasporto || '|' || OraTrasporto FROM ListaFatture WHERE Num_Fattura = '1/24'";
    ASSERT_EQ(s.text(DbPuntoCassa, stored), "2024-05-12 00:00:00|15:20:00");
    for (const auto& [date, time] : {std::pair{"", ""}, std::pair{"domani", "presto"}}) {
        w.openSavedDocument(commercial::DocumentKind::Invoice, "1/24");
        // Makes sure the stored date really came back to the box. Only then does emptying it test
        // that the save keeps the old value.
        ASSERT_EQ(w.TxtDataTrasporto->text(), "12/05/2024");
        w.TxtDataTrasporto->setText(date);
        w.TxtOraTrasporto->setText(time);
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        EXPECT_EQ(s.text(DbPuntoCassa, stored), "2024-05-12 00:00:00|15:20:00") << date;
    }
    // A new invoice without them leaves both unset.
    s.invoice({SaveSite::row("B2", 1, "1")});
    // Emptied explicitly, so the test does not depend on what a new invoice may propose in these
    // boxes.
    w.TxtDataTrasporto->clear();
    w.TxtOraTrasporto->clear();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT DataTrasporto FROM ListaFatture WHERE Num_Fattura = '2/24'").isNull());
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT OraTrasporto FROM ListaFatture WHERE Num_Fattura = '2/24'").isNull());
}

// Invoices a delivery note together with a hotel guest's charge. Both kinds of row have already
// taken their goods from stock, so the invoice must take none, yet it has to mark the note as
// invoiced and the charge as paid.
TEST(CommercialSave, InvoicingADeliveryNoteAndAHotelCharge) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.deliveryNote({SaveSite::row("B1", 2, "5")});
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    ASSERT_EQ(SaveSite::stock("B1"), 8);

    // An unpaid charge with id 50, on booking 77, for customer 5.
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, Valore, Qta, Pagato) VALUES (50, 77, 5, 30, 1, 0)");
    // These rows carry the ids of the note's own table. The invoice must still insert them as new
    // rows of its own and use the exit id only to take over the note's exit.
    std::vector<commercial::DocumentRow> rows = s.storedNoteRows("12/24");
    commercial::DocumentRow charge = SaveSite::row("B2", 1, "1");
    // The origin names the booking first and the charge second. The booking number ends up in the
    // Matricola column of the invoice's row, the charge id selects the entry to be marked as paid.
    charge.origin = commercial::RowOrigin::hotelCharge(77, 50);
    rows.push_back(charge);
    s.invoice(rows);
    w.txtProgBolla->setText("12/24");
    // Tells the save that the invoice covers the delivery note whose number stands in the other
    // tab. Both boxes are set after the invoice has been started, so that starting it cannot clear
    // them.
    w.TxtBollaDaFatturare->setText("Si");
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = '12/24'"), "1/24");
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = '1/24'"), 2) << "the note's rows added new";
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE Causale = 'Fatt. da DDT n°12/24' AND NumDocumento = '1/24'"), 1)
        << "the note's exit; the hotel charge's goods left with the charge";
    // The exit is moved and not copied: it is found under the invoice's number and no longer under
    // the note's.
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '12/24'"), 0) << "the exit passed to the invoice";
    EXPECT_EQ(SaveSite::stock("B1"), 8) << "the note already took the goods";
    EXPECT_EQ(SaveSite::stock("B2"), 50) << "a charged guest's goods are not taken out again";
    EXPECT_EQ(s.count(dbPrenotazioni, "SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50"), 1);
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT Matricola FROM MovimentiFattura WHERE CodBarre = 'B2'"), "77");

    // The note saved again keeps the invoice that covers it.
    s.deliveryNote(s.storedNoteRows("12/24"));
    w.txtProgBolla->setText("12/24");
    w.document().loadedNumber = "12/24";
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    // The causal asks for an invoice, which on a new note writes -1. Here the number of the
    // existing invoice must survive the rewriting of the header.
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = '12/24'"), "1/24");
}

// The invoice's payment form brought onto its customer's card is stored by its keyword, as the
// invoice stores its own: "Bank Transfer" picked on an English station is "Bonifico" in both.
TEST(CommercialSave, TheCustomersPaymentFormIsStoredByItsKeyword) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (2, 'Bonifico')");
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, TipoPagamento) VALUES (5, 'Rossi Srl', 'Contante')");
    s.useEnglish({{"Bonifico", "Bank Transfer"}});
    // The keywords are built again with the translation function, and the payment list is then
    // filled again. The order matters: the list was first filled with the Italian words when the
    // form was loaded.
    parolechiavetradotte(Traduci);
    w.ElencaModiPagBollaFatt();
    s.invoice({SaveSite::row("B1", 1, "5")});
    // An assertion, because a text that is not found gives -1, and selecting that would leave the
    // box without a payment form.
    ASSERT_GE(w.cmbModPag->findText("Bank Transfer"), 0);
    w.cmbModPag->setCurrentIndex(w.cmbModPag->findText("Bank Transfer"));
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT ModPagamento FROM ListaFatture"), "Bonifico");
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT TipoPagamento FROM Clienti WHERE Codice = 5"), "Bonifico");
    // The save has to bring the table and the register in memory to the same value, since other
    // windows may read either of them.
    EXPECT_EQ(ClientiRam()[CercaCodClienteRam(5)].TipoPagamento, "Bonifico");
}

// A save writes to several tables in more than one database. One table is made unavailable and
// then everything the save could have touched is checked, to show that it is all undone together.
TEST(CommercialSave, AFailureHalfWayWritesNothing) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.invoice({SaveSite::row("B1", 2, "5")});
    w.TxtImportoScadenze->setText("10");
    w.CmdAggiungiData_Click();
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo) VALUES (5, 'Rossi Srl', 'Via Vecchia 9')");
    // Renaming the stock exits' table makes the statement that writes them fail once the save is
    // under way, after the checks on the boxes have passed.
    DbPuntoCassa.exec("ALTER TABLE MovimentiScarico RENAME TO MovimentiScaricoAltrove");
    const QStringList shown = run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "ok"});
    // The second message is read by its index just below, so the size has to be right first.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith("Problemi nello svolgere correttamente la funzione! ")) << shown[1].toStdString();
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT Indirizzo FROM Clienti WHERE Codice = 5"), "Via Vecchia 9");
    for (const char* table : {"ListaFatture", "MovimentiFattura", "PrimaNota"})
        EXPECT_EQ(s.count(DbPuntoCassa, QString("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    // The counter and the stock are in other databases than the invoice. They must still read 1
    // and 10, or a failed save would use up a number or lose goods.
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoFatture FROM Progressivi"), 1);
    EXPECT_EQ(SaveSite::stock("B1"), 10);
    EXPECT_EQ(w.document().rows.size(), 1u) << "the document stays on screen to be saved again";
}

TEST(CommercialSave, ReceiptKeptApartFromTheTill) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    // A till receipt with the same number, 7, and the same day as the document receipt 7-24. Only
    // NumRicevuta, Null for the till's own, keeps the two apart, so a save or re-save that looked
    // by number and date alone would hit this one.
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale) VALUES ('10/05/2024', '08:00:00', 7, 99)");
    DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, Valore, Qta) VALUES ('10/05/2024', 7, 99, 1)");
    // An empty loaded number stands for a new receipt, "7-24" for the stored one opened again. It
    // is set after the rows, on the document that newDocument has just started.
    const auto save = [&](const std::vector<commercial::DocumentRow>& rows, const QString& loaded) {
        w.newDocument(commercial::DocumentKind::Receipt);
        w.TxtProgRicevuta->setText("7-24");
        w.loadRows(rows);
        w.document().loadedNumber = loaded;
        return run([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
    };
    EXPECT_EQ(save({SaveSite::row("B1", 2, "5")}, ""), QStringList({"Ricevuta Salvata.  Vuoi stamparne una copia?"}));
    EXPECT_EQ(s.count(dbPrenotazioni, "SELECT ProgRicevute FROM Progressivi"), 8);
    EXPECT_EQ(s.count(DbContabilitaCassa, "SELECT COUNT(*) FROM Scontrini WHERE NroScontrino = 7 AND NumRicevuta = '7-24' AND Data = '10/05/2024'"), 1);
    EXPECT_EQ(SaveSite::stock("B1"), 8);

    // Saved again from the loaded receipt with one row changed: one set of rows, stock moved once.
    save({SaveSite::row("B1", 3, "5")}, "7-24");
    EXPECT_EQ(s.count(dbPrenotazioni, "SELECT ProgRicevute FROM Progressivi"), 8) << "a re-save takes no new number";
    EXPECT_EQ(s.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiRicevuta WHERE IdRicevuta = '7-24'"), 1);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = '7-24'"), 1);
    EXPECT_EQ(s.count(DbContabilitaCassa, "SELECT COUNT(*) FROM Movimenti WHERE NumRicevuta = '7-24' AND Qta = 3"), 1);
    EXPECT_EQ(SaveSite::stock("B1"), 7);
    EXPECT_EQ(s.count(DbContabilitaCassa, "SELECT COUNT(*) FROM Scontrini WHERE Totale = 99 AND NumRicevuta IS NULL"), 1) << "the till's own receipt";
    EXPECT_EQ(s.count(DbContabilitaCassa, "SELECT COUNT(*) FROM Movimenti WHERE Valore = 99 AND NumRicevuta IS NULL"), 1);

    // A new receipt under a saved number, and any receipt without the booking file, are refused.
    EXPECT_EQ(save({SaveSite::row("B2", 1, "1")}, "").value(0), "Progressivo Ricevuta già assegnato!");
    // This flag is global, so it is put back as soon as the refused save has been checked.
    PrenotazioniPresenti = false;
    EXPECT_EQ(save({SaveSite::row("B2", 1, "1")}, "").value(0), "Archivio prenotazioni non presente: impossibile salvare la ricevuta.");
    PrenotazioniPresenti = true;
    EXPECT_EQ(SaveSite::stock("B2"), 50);
}

// A receipt with no customer name, a number without a hyphen and a row whose barcode no product
// has: saved all the same, its cash-desk lines under receipt number 0 with no article and the
// receipt's own payment form (not the form looked up last elsewhere), the postings under the
// customer code of the tab.
TEST(CommercialSave, AReceiptWithNoNameNoHyphenAndAnUnknownBarcode) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    // The codes of the payment forms come from this file. "Contanti" has code 3 and "Bancomat"
    // code 1, so the code stored with the cash-desk line shows which form was used.
    platform::writeLines(station().databaseFolder() + "\\TabellaCausali.ini", {"1=Bancomat", "3=Contanti"});
    w.newDocument(commercial::DocumentKind::Receipt);
    w.cmbModPagRicevuta->setCurrentText("Contanti");
    ASSERT_EQ(w.cmbModPagRicevuta->currentText(), "Contanti");
    // Leaves "Bancomat" behind as the last form looked up. If the save relied on that and not on
    // the receipt's own box, the line below would end in 1 instead of 3.
    CodificaModalitaPagamento("Bancomat");  // another window's last look-up
    w.TxtCodClienteRicevuta->setText("5");
    commercial::DocumentRow unknown = SaveSite::row("B2", 1, "4");
    // Takes a normal row and gives it a barcode that no product has. The price and the amounts
    // remain valid, so the unknown barcode is the only odd thing about it.
    unknown.barcode = "ZZ";
    w.loadRows({unknown});
    // A number of blanks would store a receipt no list finds again: refused, nothing written.
    w.TxtProgRicevuta->setText("  ");
    EXPECT_EQ(run([&] { w.CmdSalvaRicevuta_Click(); }, {"ok"}), QStringList({"Numero documento mancante."}));
    EXPECT_EQ(s.count(dbPrenotazioni, "SELECT COUNT(*) FROM ListaRicevute"), 0);
    w.TxtProgRicevuta->setText("R9");
    // The unknown barcode brings up a message that is only acknowledged; the save goes on and then
    // asks about printing.
    const QStringList asked = run([&] { w.CmdSalvaRicevuta_Click(); }, {"ok", "no"});  // the stock names the unknown barcode
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("Errore. barcode. non trovato ZZ")) << asked[0].toStdString();
    EXPECT_EQ(asked[1], "Ricevuta Salvata.  Vuoi stamparne una copia?");
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM Clienti"), 0) << "no customer record without a name";
    EXPECT_EQ(s.text(dbPrenotazioni, "SELECT CodBarre || '|' || TipoDocumento FROM MovimentiRicevuta WHERE IdRicevuta = 'R9'"), "ZZ|Ricevuta");
    // Read as receipt number, article and payment form: 0 because "R9" has no part before a hyphen
    // to use as a number, 0 because no product matches, and 3 for "Contanti".
    EXPECT_EQ(s.text(DbContabilitaCassa, "SELECT NroScontrino || '|' || CodArticolo || '|' || CodAffiliato FROM Movimenti WHERE NumRicevuta = 'R9'"),
              "0|0|3");
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT CodFornitore || '|' || Stato FROM MovimentiScarico WHERE NumDocumento = 'R9'"), "0|Uscita con Ricevuta");
    // This reads the customer code of the posting, not a number of rows: the code typed in the tab
    // is used although no name was given.
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT CodCliente FROM MovimentiCliente"), 5);
    EXPECT_EQ(s.text(dbPrenotazioni, "SELECT Descrizione || '|' || TipoDocumento FROM StoricoMovimentiHotel WHERE NumDocumento = 'R9'"),
              "Rossi Srl|Ricevuta");
    EXPECT_EQ(w.TxtProgRicevuta->text(), "8-24") << "the tab cleared for the next receipt";
}

// ---- Print layouts ----

TEST(CommercialPrint, DeliveryNoteLayoutLeavesTheDocumentAlone) {
    // The document is built by hand, with no form involved; the site only provides the
    // surroundings the layout code works in.
    SaveSite s;
    commercial::CommercialDocument doc;
    commercial::DeliveryNoteHeader& h = doc.deliveryNote;
    h.number = "12/24";
    h.date = "01/02/2024";
    h.name = "Rossi Srl";
    h.postCode = "40100";
    h.city = "Bologna";
    h.causal = "Vendita";
    h.transport = "Vettore";
    h.packages = "3";
    h.discount = "10";
    doc.rows = {SaveSite::row("B1", 2, "5")};
    // The moment of printing differs in both day and time from the note's date. The header line
    // below takes the day from the note and only the time, 14:35, from this moment.
    const commercial::DocumentPrintJob job = commercial::deliveryNotePrintJob(doc, QDateTime(QDate(2024, 2, 3), QTime(14, 35)));
    PrintJob out = job.printJob();
    const RigaStampa& head = out.array[0];
    EXPECT_EQ(head.Testo[3], "40100 Bologna");
    // On a delivery note both tax labels are printed even when neither number is given, unlike on
    // a receipt, where an empty number leaves its label out.
    EXPECT_EQ(head.Testo[4], "P. IVA: C.FISC.: ");
    EXPECT_EQ(head.Testo[5], "- Doc. di trasporto: 12/24 del 01/02/2024     Inizio trasporto data e ora: 01/02/2024 14:35");
    EXPECT_EQ(head.Testo[6], "Causale:Vendita");
    // The asterisk marks the end of a record's used fields. Without a destination it stands in
    // field 8; with one, the destination and its address come first and it moves to field 11.
    EXPECT_EQ(head.Testo[8], "*");
    EXPECT_EQ(head.Testo[9], "");
    EXPECT_EQ(out.array[3].Testo[1], "Trasporto a mezzo: Vettore");
    EXPECT_EQ(out.array[3].Testo[2], "Totale Colli: 3");
    EXPECT_EQ(out.array[3].Testo[3], "*");
    // The 10 % discount is applied to the job's own rows: 10 becomes 9 on paper. If the document's
    // rows were changed instead, printing twice would take the discount twice.
    EXPECT_EQ(job.rows[0].netAmount, money("9")) << "90 % of the net total printed";
    EXPECT_EQ(doc.rows[0].netAmount, money("10")) << "the document keeps its own";

    h.destination = "Magazzino Nord";
    h.destinationAddress = "Via Po 2";
    out = commercial::deliveryNotePrintJob(doc, QDateTime()).printJob();
    EXPECT_EQ(out.array[0].Testo[8], "Destinazione Merce: Magazzino Nord");
    EXPECT_EQ(out.array[0].Testo[9], "Via Po 2");
    EXPECT_EQ(out.array[0].Testo[11], "*");
}

TEST(CommercialPrint, InvoiceAndReceiptLayouts) {
    SaveSite s;
    commercial::CommercialDocument doc;
    commercial::InvoiceHeader& h = doc.invoice;
    h.number = "12/24";
    h.date = "10/05/2024";
    h.customer = "Rossi Srl";
    h.vatNumber = "0123";
    h.paymentForm = "Contanti";
    // The second due date has an amount but no text. A text is printed as it was typed, and where
    // it is missing the amount is formatted, which gives the "25,50" expected in field 13.
    h.dueDates = {{"10/06/2024", "50", money("50")}, {"10/07/2024", "", money("25,5")}};
    // Five rates in use: each gets its VAT line.
    for (int rate : {0, 4, 5, 10, 22}) doc.rows.push_back(SaveSite::row("B1", 1, "10", rate));
    const commercial::DocumentTotals totals = commercial::computeTotals(doc.rows, {0, 4, 5, 10, 22}, "Sconto", "", "");
    PrintJob out = commercial::invoicePrintJob(doc, totals).printJob();
    EXPECT_EQ(out.array[0].Testo[4], "P.I. 0123    ");
    // The date always starts at column 55, however long the document number before it is.
    EXPECT_EQ(out.array[0].Testo[5].indexOf(Traduci("Del")), 55);
    EXPECT_EQ(out.array[0].Testo[8], "*") << "no destination named";
    ASSERT_EQ(out.vatLines.size(), 5u) << "a fifth rate is not lost";
    EXPECT_DOUBLE_EQ(out.vatLines.back().rate, 22);
    // The last line belongs to the highest rate: 22 % of a net amount of 10 is 2.20.
    EXPECT_EQ(out.vatLines.back().vat, platform::Currency::fromText("2.2"));
    EXPECT_EQ(out.array[3].Testo[12], "*");
    EXPECT_EQ(out.array[4].Testo[10], "10/06/2024");
    EXPECT_EQ(out.array[4].Testo[13], "25,50");
    EXPECT_EQ(out.array[4].Testo[14], "*");
    // Twenty due dates fill fields 10 to 49 and the end marker falls in the record's last field.
    h.dueDates.clear();
    // Due dates take two fields each from field 10 on, so the one with number k starts at 10 + 2 x
    // (k - 1). The twentieth fills 48 and 49 and leaves field 50 for the end marker.
    for (int k = 1; k <= 20; ++k) h.dueDates.push_back({QString("%1/06/2024").arg(k, 2, 10, QChar('0')), QString::number(k), money(QString::number(k).toLatin1().constData())});
    out = commercial::invoicePrintJob(doc, totals).printJob();
    EXPECT_EQ(out.array[4].Testo[48], "20/06/2024");
    EXPECT_EQ(out.array[4].Testo[49], "20");
    EXPECT_EQ(out.array[4].Testo[50], "*");
    h.destination = "Cantiere";
    EXPECT_EQ(commercial::invoicePrintJob(doc, totals).printJob().array[0].Testo[8], Traduci("Destinazione Merce") + ": Cantiere");

    commercial::ReceiptHeader& r = doc.receipt;
    r.number = "12-09";
    r.taxCode = "RSSMRA";
    // A copy, so that the discount can be changed for the receipt while the invoice's totals stay
    // as computed.
    commercial::DocumentTotals t = totals;
    t.discount = Currency();
    out = commercial::receiptPrintJob(doc, t).printJob();
    EXPECT_EQ(out.array[0].Testo[4], "C.F. RSSMRA");
    EXPECT_EQ(out.array[0].Testo[8], "*");
    // With no discount the end marker takes the place of the discount line. With 1.50 the line
    // stands in field 2, bold and in size 14, and the marker moves to field 3.
    EXPECT_EQ(out.array[3].Testo[2], "*") << "no discount line at 0";
    t.discount = money("1,5");
    out = commercial::receiptPrintJob(doc, t).printJob();
    EXPECT_EQ(out.array[3].Testo[2], Traduci("Sconto") + ": 1,50");
    EXPECT_TRUE(out.array[3].Grassetto[2]);
    EXPECT_EQ(out.array[3].Dimensione[2], 14);
    EXPECT_EQ(out.array[3].Testo[3], "*");
}

TEST(CommercialPrint, PrintCommandsShowWhatIsSavedInThePreview) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    std::vector<PreviewModel> shown;
    // Collects the previews instead of showing them. The function refers to a local list, so it
    // has to be replaced by an empty one before the test ends.
    setPreviewPresenter([&](PreviewModel& m) { shown.push_back(std::move(m)); });
    w.loadRows({});
    EXPECT_EQ(run([&] { w.CmdStampaFattura_Click(); }, {"ok"}), QStringList({"Lista Prodotti/Servizi Fattura vuota."}));
    s.invoice({SaveSite::row("B1", 2, "5")});
    // The invoice has a proposed number, but nothing is stored under it yet, and the print command
    // accepts only saved documents.
    EXPECT_EQ(run([&] { w.CmdStampaFattura_Click(); }, {"ok"}), QStringList({"Fattura non ancora Salvata!"}));
    EXPECT_TRUE(shown.empty());
    // The last "yes" answers the offer to print a copy, so the preview comes from the save command
    // itself and is made before the tab is cleared.
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "yes"});  // printed from the save
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].job.array[0].Testo[1], "Rossi Srl");
    EXPECT_EQ(w.CmbClientiFattura->currentText().trimmed(), "") << "cleared after the print";

    // A delivery note: refused until saved; a saved one asks, prints its layout and clears the tab.
    s.deliveryNote({SaveSite::row("B1", 2, "5")});
    EXPECT_EQ(run([&] { w.cmdStampaBolla_Click(); }, {"ok"}), QStringList({"DDT non ancora Salvato!"}));
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    s.deliveryNote(s.storedNoteRows("12/24"));
    // Printing needs only the number of a saved note in the box; loadedNumber, which allows a note
    // to be written over, is not needed here.
    w.txtProgBolla->setText("12/24");
    w.TxtScontoBolla->setText("10");
    EXPECT_EQ(run([&] { w.cmdStampaBolla_Click(); }, {"yes"}), QStringList({"Vuoi stampare il DDT?"}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].job.array[0].Testo[6], "Causale:Conto Visione");
    EXPECT_TRUE(w.document().rows.empty()) << "the tab is cleared after the print";

    w.newDocument(commercial::DocumentKind::Receipt);
    w.loadRows({SaveSite::row("B1", 1, "5")});
    EXPECT_EQ(run([&] { w.CmdStampaRicevuta_Click(); }, {"ok"}), QStringList({"Ricevuta non ancora Salvata!"}));
    w.loadRows({});
    EXPECT_EQ(run([&] { w.CmdStampaRicevuta_Click(); }, {"ok"}), QStringList({"Lista Prodotti/Servizi Ricevuta vuota."}));
    // Removes the function that refers to the local list before that list is destroyed.
    setPreviewPresenter({});
}

// The invoice's print command refuses a number made of blanks, with the focus put on the customer
// before its message, and an invoice with neither tax number; neither reaches the preview.
TEST(CommercialPrint, ThePrintCommandRefusesMissingInvoiceData) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    int previews = 0;
    setPreviewPresenter([&](PreviewModel&) { ++previews; });
    // A null focus means that the case makes no claim about it; only the number made of blanks is
    // expected to send the user to the customer box.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* message;
        QWidget* focus;
    } cases[] = {
        {"number of blanks", [&] { w.TxtProgFattura->setText("   "); }, "Inserire tutti i dati per la fattura", w.CmbClientiFattura},
        {"no tax number", [&] { w.txtPIVAFattura->setText("  "); }, "Inserire codice fiscale o partita iva", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.invoice({SaveSite::row("B1", 2, "5")});
        c.change();
        QWidget* focused = nullptr;
        ModalScript script;
        // The focus is read while the message is still open. After the box has been closed the
        // focus could be somewhere else, and the order "focus first, then message" could not be
        // seen.
        script.expect("FrmNewMsgBox").then([&](Form&) { focused = w.focusWidget(); }).click("CmdOk");
        w.CmdStampaFattura_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), c.message);
        if (c.focus) EXPECT_EQ(focused, c.focus);
        EXPECT_FALSE(w.document().rows.empty()) << "the tab is left as it was";
    }
    EXPECT_EQ(previews, 0);
    setPreviewPresenter({});
}

// The invoice and the receipt tabs print what they show: the header block, the totals as the
// totals labels read, the transport boxes and the due dates in their order, handed to the preview
// under each layout's column count, kind, list name and task.
TEST(CommercialPrint, TheTabsFillThePrintArrayFromWhatTheyShow) {
    // Calls the printing functions directly and not the commands, so the documents need not be
    // saved first. What reaches the preview is then compared with the labels and boxes on screen.
    SaveSite s;
    FrmBollaMag& w = *s.w;
    std::vector<PreviewModel> shown;
    setPreviewPresenter([&](PreviewModel& m) { shown.push_back(std::move(m)); });
    s.invoice({SaveSite::row("B1", 2, "5"), SaveSite::row("B2", 3, "1,2", 10)});
    w.TxtProgFattura->setText("12/24");
    w.TxtDataFattura->setText("10/05/2024");
    w.txtCodFiscFattura->setText("RSSMRA");
    w.cmbModPag->setCurrentText("Contanti");
    w.TxtNote->setText("Consegna al mattino");
    // The texts are in the order of the record's fields 1 to 9, and the boxes below are listed in
    // the same order. A change to one list has to be made to the other.
    const QStringList transport{"Vettore", "11/05/2024", "08:30", "5", "Vendita", "Cartoni", "3", "Franco", "2"};
    QLineEdit* const boxes[] = {w.TxtTrasporto, w.TxtDataTrasporto, w.TxtOraTrasporto, w.TxtSpeseTrasporto, w.TxtCausaleVendita,
                                w.TxtAspettoEsteriore, w.TxtNumColli, w.TxtPorto, w.TxtSpeseIncasso};
    for (int k = 0; k < 9; ++k) boxes[k]->setText(transport[k]);
    // Dates and amounts alternate, so due date k is read at 2k and its amount at 2k + 1. The flat
    // list can then be compared as it is with the printed fields.
    const QStringList due{"10/06/2024", "10,00", "10/07/2024", "5,50", "10/08/2024", "4"};
    for (int k = 0; k < 3; ++k) {
        w.DataDalRecRep->setDate(QDate::fromString(due[2 * k], "dd/MM/yyyy"));
        w.TxtImportoScadenze->setText(due[2 * k + 1]);
        w.CmdAggiungiData_Click();
    }
    // Brings the labels up to date with the rows, as the printed totals are compared with the
    // labels' texts.
    w.CalcolaTotali();
    w.StampaFattura();
    // The preview's column count, kind, settings section and task; the header's fields 1-4 and 6-8.
    const auto header = [](const PreviewModel& m, const QStringList& call) {
        EXPECT_EQ((QStringList{m.TxtNumeroCampi, m.TxtTipoDocumento, m.TxtNomePerSalvataggio, m.TxtTaskAutomatico}), call);
        EXPECT_EQ(m.job.array.size(), 5u);
        // Fields 1 to 4 and 6 to 8 are returned for comparison. Field 5, the line with number and
        // date, is left out because its spacing is checked separately.
        const RigaStampa& head = m.job.array[0];
        return QStringList{head.Testo[1], head.Testo[2], head.Testo[3], head.Testo[4], head.Testo[6], head.Testo[7], head.Testo[8]};
    };
    ASSERT_EQ(shown.size(), 1u);
    // This refers to an element of the list and is used up before the next print: a further
    // preview may make the list grow and move its elements.
    const PreviewModel& invoice = shown[0];
    EXPECT_EQ(header(invoice, {"18", "2", "File_ListaFattura", "FatturaCompleta"}),
              QStringList({"Rossi Srl", "Via Roma 1", "40100  Bologna", "P.I. 01234567890    C.F. RSSMRA",
                           QString::fromUtf8("Modalità di Pagamento: Contanti"), "Consegna al mattino", "*"}));
    const RigaStampa& head = invoice.job.array[0];
    EXPECT_EQ(head.Testo[5], QString::fromUtf8("Fattura N°: 12/24") + QString(38, ' ') + "Del: 10/05/2024") << "17 characters, then 38 spaces";
    const RigaStampa& totals = invoice.job.array[3];
    EXPECT_EQ(totals.Testo[1], w.LblTotaleFattura->text());
    EXPECT_EQ(totals.Testo[2], w.LblTotaleImponibile->text());
    EXPECT_EQ(totals.Testo[3], w.LblTotaleIva->text());
    EXPECT_EQ(totals.Testo[11], w.LblTotSconto->text());
    EXPECT_EQ(totals.Testo[12], "*");
    const RigaStampa& four = invoice.job.array[4];
    QStringList carried;
    // Nine transport fields, three due dates of two fields each and the end marker: 9 + 6 + 1 =
    // 16.
    for (int k = 1; k <= 16; ++k) carried << four.Testo[k];
    EXPECT_EQ(carried, transport + due + QStringList{"*"});

    // A receipt: the tax numbers of blanks count as none; no discount leaves the total line alone.
    w.newDocument(commercial::DocumentKind::Receipt);
    w.loadRows({SaveSite::row("B1", 1, "5")});
    w.CmbClientiRicevuta->setEditText("Bianchi");
    w.txtIndirizzoRicevuta->setText("Via Po 2");
    w.txtCapRicevuta->setText("40121");
    w.txtcittaRicevuta->setText("Bologna");
    // Three blanks must count as no number, so the tax line of the receipt comes out empty and not
    // as a label followed by nothing.
    w.txtPIVARicevuta->setText("   ");
    w.TxtProgRicevuta->setText("12-09");
    w.TxtDataRicevuta->setText("10/05/2024");
    w.txtNoteRicevuta->setText("Saldo");
    w.cmbModPagRicevuta->setCurrentIndex(0);  // the blank first entry
    w.CalcolaTotali();
    w.StampaRicevuta();
    ASSERT_EQ(shown.size(), 2u);
    const PreviewModel& receipt = shown[1];
    EXPECT_EQ(header(receipt, {"13", "0", "File_ListaRicevutaBolleMag", ""}),
              QStringList({"Bianchi", "Via Po 2", "40121  Bologna", "",
                           QString::fromUtf8("Modalità di Pagamento: ") + w.cmbModPagRicevuta->currentText(), "Saldo", "*"}));
    const RigaStampa& r0 = receipt.job.array[0];
    EXPECT_EQ(r0.Testo[5], QString::fromUtf8("Ricevuta N°: 12-09").leftJustified(55, ' ') + "Del: 10/05/2024");
    const RigaStampa& r3 = receipt.job.array[3];
    EXPECT_EQ(r3.Testo[1], "Totale: " + w.LblTotaleFattura->text());
    EXPECT_EQ(r3.Allineamento[1], 1);
    EXPECT_EQ(r3.Dimensione[1], 12);
    EXPECT_FALSE(r3.Grassetto[1]);
    EXPECT_EQ(r3.Testo[2], "*");
    EXPECT_EQ(receipt.job.array[4].Testo[1], "") << "the receipt carries no transport record";

    // The tax line by what is typed: blanks count as none, each part as typed; a discounted row
    // adds the bold discount line under the total, ended after it.
    struct TaxCase {
        const char* vat;
        const char* code;
        const char* line;
    } taxCases[] = {{"01234567890", "", "P.I. 01234567890    "},
                    {" ", "RSSMRA80A01", "C.F. RSSMRA80A01"},
                    {"01234567890", "RSSMRA80A01", "P.I. 01234567890    C.F. RSSMRA80A01"}};
    // Only the two tax boxes change between the prints, so the latest preview is the one to look
    // at. The four blanks after the first number are part of its text and are there even when no
    // tax code follows.
    for (const TaxCase& c : taxCases) {
        w.txtPIVARicevuta->setText(c.vat);
        w.txtCodFiscRicevuta->setText(c.code);
        w.StampaRicevuta();
        EXPECT_EQ(shown.back().job.array[0].Testo[4], c.line);
    }
    commercial::DocumentRow discounted = SaveSite::row("B1", 2, "10", 10);
    discounted.discount = 10;
    w.loadRows({discounted});
    w.CalcolaTotali();
    // Makes sure the discount really is above zero. At zero the discount line would be left out
    // and the checks below would fail for the wrong reason.
    ASSERT_NE(w.LblTotSconto->text(), commercial::totalsText(Currency()));
    w.StampaRicevuta();
    const RigaStampa& d3 = shown.back().job.array[3];
    EXPECT_EQ(d3.Testo[1], "Totale: " + w.LblTotaleFattura->text());
    EXPECT_EQ(d3.Testo[2], "Sconto: " + w.LblTotSconto->text());
    EXPECT_EQ(d3.Allineamento[2], 1);
    EXPECT_EQ(d3.Dimensione[2], 14);
    EXPECT_TRUE(d3.Grassetto[2]);
    EXPECT_EQ(d3.Testo[3], "*");
    EXPECT_EQ(shown.back().job.array.size(), 5u);
    setPreviewPresenter({});
}

// Printing a saved document empties its tab for the next one: the totals and the VAT lines are
// those of the empty list, never the printed document's figures standing over no rows.
TEST(CommercialPrint, APrintedDocumentLeavesNoFiguresOnItsEmptiedTab) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    setPreviewPresenter([](PreviewModel&) {});
    // Joins the three totals into one text, so that the state before and after a print can be
    // compared in one go.
    const auto figures = [&] {
        QStringList out{w.LblTotaleFattura->text(), w.LblTotaleIva->text(), w.LblTotaleImponibile->text()};
        return out.join(' ');
    };
    // Taken from the form as it opens, with no rows. This is the reference for an emptied tab, so
    // the test does not have to know how a zero total is written.
    const QString none = figures();
    struct Case {
        const char* what;
        std::function<void()> saveThenReload, print;
    };
    // Declared outside the cases because the functions store the proposed number in it before the
    // save and type it back in after the save has cleared the tab.
    QString number;
    const std::vector<commercial::DocumentRow> rows{SaveSite::row("B1", 2, "5"), SaveSite::row("B2", 3, "1,2", 10)};
    // Each case saves a document, puts it on screen again under its number and prints it. The
    // second step is needed because the save clears the tab, and because the print commands refuse
    // what has not been saved.
    const Case cases[] = {
        {"invoice",
         [&] {
             s.invoice(rows);
             number = w.TxtProgFattura->text();
             run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
             s.invoice(rows);
             w.TxtProgFattura->setText(number);
         },
         [&] { w.CmdStampaFattura_Click(); }},
        {"delivery note",
         [&] {
             s.deliveryNote(rows);
             number = w.txtProgBolla->text();
             run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
             s.deliveryNote(s.storedNoteRows(number));
             w.txtProgBolla->setText(number);
         },
         [&] { run([&] { w.cmdStampaBolla_Click(); }, {"yes"}); }},
        {"receipt",
         [&] {
             w.newDocument(commercial::DocumentKind::Receipt);
             w.loadRows(rows);
             number = w.TxtProgRicevuta->text();
             run([&] { w.CmdSalvaRicevuta_Click(); }, {"no"});
             w.newDocument(commercial::DocumentKind::Receipt);
             w.loadRows(rows);
             w.TxtProgRicevuta->setText(number);
         },
         [&] { w.CmdStampaRicevuta_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.saveThenReload();
        // Without this the comparison after the print would pass even if the document had never
        // shown a figure.
        ASSERT_NE(figures(), none) << "the reloaded document shows its figures";
        c.print();
        EXPECT_TRUE(w.document().rows.empty());
        EXPECT_EQ(figures(), none);
        const ListModel& lines = w.LstTabIva->model();
        // The list counts its lines from 1. The lines of the rates remain after the print, and
        // both of their amounts must read as zero.
        for (int i = 1; i <= lines.count(); ++i) {
            EXPECT_EQ(lines.item(i).SubItems(1), commercial::totalsText(Currency())) << lines.item(i).Text.toStdString();
            EXPECT_EQ(lines.item(i).SubItems(2), commercial::totalsText(Currency())) << lines.item(i).Text.toStdString();
        }
    }
    setPreviewPresenter({});
}

TEST(CommercialSave, DeletingADocumentGivesItsStockBack) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    // Two rows with the same barcode take 3 pieces in all, 10 - 3 = 7. The deletion has to give
    // back both; returning one row per barcode would leave the stock short.
    s.deliveryNote({SaveSite::row("B1", 2, "5"), SaveSite::row("B1", 1, "5")});
    run([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
    ASSERT_EQ(SaveSite::stock("B1"), 7);
    ListModel& notes = w.ListaBolle.at(0)->model();
    ASSERT_EQ(notes.count(), 1) << "the save reloads the lists";
    EXPECT_EQ(notes.item(1).Text, "12/24");
    // Replaces the list's content with a line of known number and date, so that the confirmation
    // question can be compared word for word.
    ListItem item;
    item.Text = "12/24";
    item.setSubItems(1, "10/05/2024");
    notes.setItems({item});
    // The delete command works on the page that is in front: the third page holds the delivery
    // notes, and the test of the credit note uses the first for the invoices.
    w.SSTab2->setCurrentIndex(2);
    EXPECT_TRUE(run([&] { w.CmdElimina_Click(); }, {}).isEmpty()) << "nothing selected, nothing asked";
    notes.select(1);
    // A "no" to the first question ends the command: there is no second box and the note is still
    // stored.
    EXPECT_EQ(run([&] { w.CmdElimina_Click(); }, {"no"}).size(), 1);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaBolle"), 1);
    const QStringList shown = run([&] { w.CmdElimina_Click(); }, {"yes", "yes", "ok"});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith("Sei Sicuro di Cancellare il DDT N° 12/24 del 10/05/2024   Verranno cancellati")) << shown[0].toStdString();
    EXPECT_EQ(shown[2], "Eliminazione eseguita!");
    EXPECT_EQ(notes.count(), 0) << "the delete reloads the lists";
    for (const char* table : {"ListaBolle", "MovimentiBolle", "MovimentiScarico"})
        EXPECT_EQ(s.count(DbPuntoCassa, QString("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(SaveSite::stock("B1"), 10) << "both rows of the barcode come back";
    EXPECT_EQ(s.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 13) << "the counters stay";
}

// A credit note's goods come back under the invoices' kind, as every note of the invoices' tab
// stores its stock rows; its deletion finds them by that kind and takes the goods out again.
// A credit note's due date is money paid back: the cash book has it going out, an invoice's coming in.
TEST(CommercialSave, ACreditNotesDueDateIsMoneyGoingOut) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    for (const commercial::DocumentKind kind : {commercial::DocumentKind::CreditNote, commercial::DocumentKind::Invoice}) {
        SCOPED_TRACE(int(kind));
        s.invoice({SaveSite::row("B2", 1, "1")}, kind);
        const QString number = w.TxtProgFattura->text();
        // The same amount for both kinds, so only the column it is stored in tells them apart.
        w.TxtImportoScadenze->setText("1,22");
        w.CmdAggiungiData_Click();
        run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        QSqlQuery q = DbPuntoCassa.query("SELECT Entrate, Uscite, TipoOperazione FROM PrimaNota WHERE DocRiferimento = ?", {number});
        ASSERT_TRUE(q.next());
        // For a credit note the amount stands under Uscite and Entrate is zero; for an invoice it
        // is the other way round. Both columns are checked, so an amount written to both would be
        // noticed.
        const bool refund = kind == commercial::DocumentKind::CreditNote;
        EXPECT_EQ(Currency::fromVariant(q.value(0)), refund ? Currency() : money("1,22"));
        EXPECT_EQ(Currency::fromVariant(q.value(1)), refund ? money("1,22") : Currency());
        EXPECT_EQ(q.value(2).toString(), parolaChiave(refund ? "Nota di credito" : "Fattura"));
    }
}

TEST(CommercialSave, ACreditNotesGoodsComeBackAndItsDeletionTakesThemOutAgain) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    s.invoice({SaveSite::row("B1", 2, "5")}, commercial::DocumentKind::CreditNote);
    const QString number = w.TxtProgFattura->text();
    run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    ASSERT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?", {number}), 1);
    // The goods come back: 10 + 2 = 12, where an invoice with the same row would leave 8.
    EXPECT_EQ(SaveSite::stock("B1"), 12);
    EXPECT_EQ(s.text(DbPuntoCassa, "SELECT TipoDocumento || '|' || Stato FROM MovimentiScarico WHERE NumDocumento = ?", {number}),
              parolaChiave("Fattura") + "|Rientro con Nota di credito");
    w.CaricaFatt(2024);
    ListModel& notes = w.ListaFatture->model();
    // The lines count from 1, so 0 can stand for "not found"; the assertion after the loop stops
    // the test before a line that does not exist is selected.
    int row = 0;
    for (int i = 1; i <= notes.count(); ++i)
        if (notes.item(i).Text == number) row = i;
    ASSERT_GT(row, 0);
    notes.select(row);
    w.SSTab2->setCurrentIndex(0);
    const QStringList shown = run([&] { w.CmdElimina_Click(); }, {"yes", "yes", "ok"});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], "Eliminazione eseguita!");
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = ?", {number}), 0);
    EXPECT_EQ(s.count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?", {number}), 0);
    // Deleting reverses the direction of the note: 12 - 2 = 10, back to the starting stock.
    EXPECT_EQ(SaveSite::stock("B1"), 10) << "the returned goods leave the stock with the note";
}

// Every field of an invoice's rows and of their stock exits as the save writes them, and the rows
// as the saved-invoice reader gives them back.
TEST(CommercialSave, InvoiceRowsAndTheirExitsFieldByField) {
    SaveSite s;
    FrmBollaMag& w = *s.w;
    commercial::DocumentRow wine = SaveSite::row("B1", 2, "5");
    // The discount is set after the amounts were computed and changes none of them. The save has
    // to store the figures as the row holds them: 10 in the discount column beside a total of
    // 12.20.
    wine.discount = 10;
    wine.notes = "da banco";
    // The barcode has no product, so its exit has cost 0 and an empty unit, and the save reports
    // the barcode once on the way.
    commercial::DocumentRow service = SaveSite::row("X9", 1, "8");
    service.description = "Trasporto";
    service.unit = "";
    // The amounts were computed at 22 before the rate was removed. The stored row therefore shows
    // rate 0 next to a gross price of 9.76, which is 8 x 1.22.
    service.vatRate.reset();  // its rate cell was no number
    s.invoice({wine, service});
    // Two days before the clock's date, so the expected texts show which columns follow the
    // document's date, 8 May, and which hold 10 May.
    w.TxtDataFattura->setText("08/05/2024");
    // The table of rates is given 4 as its first entry. A row without a rate passes this first
    // rate to its stock exit, while the invoice's own row stores 0.
    AliquoteRam().clear();
    RecordAliquotaRam rate;
    rate.AliquotaIVA = 4;
    AliquoteRam().push_back(rate);
    AliquoteRam().push_back({});
    const QString firstRate = QStringLiteral("4");
    EXPECT_EQ(run([&] { w.CmdSalvaFattura_Click(); }, {"yes", "ok", "notice", "no"}),
              QStringList({"Sei Sicuro di voler salvare la Fattura?", "Errore. barcode. non trovato X9-", "Dati Cliente Inseriti Correttamente", "Fattura Salvata.  Vuoi stamparne una copia?"}));

    // In SQL, joining a Null to a text makes the whole result Null. Each column is therefore
    // replaced by the word Null when it is empty of a value, so one missing field shows up in its
    // own place.
    const char* rowFields =
        "SELECT ifnull(IdFattura, 'Null') || '|' || ifnull(CodBarre, 'Null') || '|' || ifnull(DesProdotto, 'Null') || '|' || ifnull(Quantità, 'Null') || '|' || ifnull(ImponibileUnitario, 'Null') || '|' || ifnull(AliquotaIVA, 'Null') || '|' || "
        "ifnull(LordoUnitario, 'Null') || '|' || ifnull(TotaleNetto, 'Null') || '|' || ifnull(Totale, 'Null') || '|' || ifnull(Sconto, 'Null') || '|' || ifnull(TipoDocumento, 'Null') || '|' || ifnull(Matricola, 'Null') || '|' || "
        "ifnull(NoteProdotto, 'Null') FROM MovimentiFattura WHERE CodBarre = ?";
    EXPECT_EQ(s.text(DbPuntoCassa, rowFields, {"B1"}).toStdString(), "1/24|B1|Vino rosso|2.0|5.0|22.0|6.1|10.0|12.2|10.0|Fattura|0|da banco");
    EXPECT_EQ(s.text(DbPuntoCassa, rowFields, {"X9"}).toStdString(), "1/24|X9|Trasporto|1.0|8.0|0.0|9.76|8.0|9.76|0.0|Fattura|0|");
    const char* exitFields =
        "SELECT ifnull(NumOrdineFornitore, 'Null') || '|' || ifnull(NumOrdineCliente, 'Null') || '|' || ifnull(DataCarico, 'Null') || '|' || ifnull(OraCarico, 'Null') || '|' || ifnull(Causale, 'Null') || '|' || ifnull(CodBarre, 'Null') || '|' || "
        "ifnull(NumColli, 'Null') || '|' || ifnull(Quantità, 'Null') || '|' || ifnull(um, 'Null') || '|' || ifnull(PrezzoAcquisto, 'Null') || '|' || ifnull(PrezzoVendita, 'Null') || '|' || ifnull(TipoImballaggio, 'Null') || '|' || "
        "ifnull(CodFornitore, 'Null') || '|' || ifnull(CodCliente, 'Null') || '|' || ifnull(DataScadenza, 'Null') || '|' || ifnull(NumLotto, 'Null') || '|' || ifnull(Note, 'Null') || '|' || ifnull(Stato, 'Null') || '|' || ifnull(IdOrdine, 'Null') || '|' || "
        "ifnull(IdMagazzino, 'Null') || '|' || ifnull(NumDocumento, 'Null') || '|' || ifnull(DataDocumento, 'Null') || '|' || ifnull(TipoDocumento, 'Null') FROM MovimentiScarico WHERE CodBarre = ?";
    // Two columns hold something other than their names suggest: PrezzoVendita has the gross
    // amount of the whole row, 12.2 for two pieces at 6.1, and TipoImballaggio has the VAT rate,
    // 22. The exits of a delivery note leave the latter empty.
    EXPECT_EQ(s.text(DbPuntoCassa, exitFields, {"B1"}).toStdString(),
              "0|0|2024-05-08 00:00:00|09:30:00|Fattura|B1|1.0|2.0|Pz|2.0|12.2|22|0|5|2024-05-10 00:00:00||da banco|Uscita con Fattura|0|0|1/24|"
              "2024-05-08 00:00:00|Fattura");
    EXPECT_EQ(s.text(DbPuntoCassa, exitFields, {"X9"}).toStdString(),
              ("0|0|2024-05-08 00:00:00|09:30:00|Fattura|X9|1.0|1.0||0.0|9.76|" + firstRate +
               "|0|5|2024-05-10 00:00:00|||Uscita con Fattura|0|0|1/24|2024-05-08 00:00:00|Fattura").toStdString());

    // Read back: the rows as they were saved, with their stored ids.
    const commercial::StoredInvoice back = commercial::readStoredInvoice("1/24");
    ASSERT_EQ(back.rows.size(), 2u);
    const int ids[] = {s.count(DbPuntoCassa, "SELECT ifnull(IdMovFattura, 'Null') FROM MovimentiFattura WHERE CodBarre = 'B1'"),
                       s.count(DbPuntoCassa, "SELECT ifnull(IdMovFattura, 'Null') FROM MovimentiFattura WHERE CodBarre = 'X9'")};
    const int exits[] = {s.count(DbPuntoCassa, "SELECT ifnull(Id, 'Null') FROM MovimentiScarico WHERE CodBarre = 'B1'"),
                         s.count(DbPuntoCassa, "SELECT ifnull(Id, 'Null') FROM MovimentiScarico WHERE CodBarre = 'X9'")};
    // The rows come back in the order in which they were saved, the wine first, and the ids above
    // are listed in that same order.
    for (int i = 0; i < 2; ++i) {
        const commercial::DocumentRow& r = back.rows[size_t(i)];
        const commercial::DocumentRow& saved = i == 0 ? wine : service;
        SCOPED_TRACE(saved.barcode.toStdString());
        EXPECT_EQ(r.barcode, saved.barcode);
        EXPECT_EQ(r.description, saved.description);
        EXPECT_EQ(r.quantity, saved.quantity);
        EXPECT_EQ(r.discount, saved.discount);
        EXPECT_EQ(r.netUnit, saved.netUnit);
        EXPECT_EQ(r.grossUnit, saved.grossUnit);
        EXPECT_EQ(r.netAmount, saved.netAmount);
        EXPECT_EQ(r.grossAmount, saved.grossAmount);
        EXPECT_EQ(r.notes, saved.notes);
        EXPECT_EQ(r.storedId, ids[i]);
        EXPECT_EQ(r.stockExitId, exits[i]);
    }
    // The rate is compared for the wine only. The service was saved without one and stored as 0,
    // so its rate is not among the fields expected to come back unchanged.
    EXPECT_EQ(back.rows[0].vatRate, std::optional<int>(22));
}
