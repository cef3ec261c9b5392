// The editor's party (customers and suppliers on the three tabs), payment forms, delivery-note
// causals and transport modes, saved offers, the VAT rates of the row frame, the customer cards'
// search and the look-up tables panel's entries.
#include "documents/commercial/frmbollamag.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/listview.h"
#include "core/forms/placeholder.h"
#include "documents/commercial/editorcontrols.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/itemcard.h"
#include "masterdata/suppliers.h"
#include "warehouse/serialregister.h"
#include "warehouse/tableeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace ui = commercial::editor;

namespace {

// CmdCliFor_Click and ListaTabelle_Click both open the supplier window by this one name.
const QString kSuppliers = QStringLiteral("frmFornitori");

// Spaces count as blank, because the combos' blank entry is a single space rather than an empty
// text.
bool blankText(const QString& text) { return text.trimmed().isEmpty(); }

// The table editor on one of the document's look-up tables.
void editTable(const QString& title, const char* database, const char* table, std::array<const char*, 4> fields, const char* order,
               std::array<const char*, 4> kinds, std::array<const char*, 4> captions) {
    // The three arrays run in parallel: slot k holds one column's field name, kind and caption. A
    // table with fewer than four columns leaves the spare slots with an empty name and the kind
    // "Invisibile".
    TabellaSpec s;
    s.TitoloTabella = title;
    s.NomeDb = QString::fromLatin1(database);
    s.NomeTabella = QString::fromLatin1(table);
    s.sNomeCampoOrdLista = QString::fromLatin1(order);
    for (size_t k = 0; k < 4; ++k) {
        s.sNomeCampo[k] = QString::fromLatin1(fields[k]);
        s.sTipoCampo[k] = QString::fromLatin1(kinds[k]);
        // Captions are read as UTF-8, so an accented letter survives; field names and kinds are
        // plain ASCII.
        s.sDescrizio[k] = QString::fromUtf8(captions[k]);
    }
    InsModTabelle(s);
}
void editPaymentForms(const QString& title) {
    editTable(title, "DbPuntoCassa", "Modi_Pagamento", {"Codice", "Descrizione", "", ""}, "Descrizione",
              {"Invisibile", "Stringa", "Invisibile", "Invisibile"}, {"Codice", "Descrizione", "", ""});
}
// The tab's own buttons caption the causal's switches and the transport mode; the look-up list
// opens the same tables with captions of its own.
enum class EditorCaptions { TabButton, LookUpList };
void editCausals(const QString& title, EditorCaptions captions) {
    // Only the captions depend on the caller. Table, fields and kinds stay the same, so both ways
    // in edit the same data.
    const bool button = captions == EditorCaptions::TabButton;
    // The two "Booleano" fields are the ones CmbCausale_Click reads back to set the delivery
    // note's check boxes.
    editTable(title, "DbStoricoCassa", "TabCausaliBolle", {"IdCausaliBolla", "Descrizione", "DetraiMagazzino", "RichiestaFattura"},
              "Descrizione", {"Invisibile", "Stringa", "Booleano", "Booleano"},
              {"Id Causale Bolla", "Descrizione", button ? "Detrai Magazzino" : "", button ? "Richiesta Fattura" : ""});
}
void editTransportModes(const QString& title, EditorCaptions captions) {
    editTable(title, "DbStoricoCassa", "TabModi_Trasporto", {"IdTrasporto", "TipoTrasporto", "", ""}, "TipoTrasporto",
              {"Invisibile", "Stringa", "Invisibile", "Invisibile"},
              {"Id Trasporto", captions == EditorCaptions::TabButton ? "Tipo Trasporto" : "Descrizione", "", ""});
}

// After a refill: an editable combo keeps the text typed in it; a pick-only one is left on its
// last entry (the blank one: no choice).
void keepTyped(QComboBox* c, const QString& typed) {
    // Index -1 comes first because it empties the edit line; the typed text set before it would be
    // lost. It also undoes the first entry, which Qt makes current when an empty combo is filled.
    if (c->isEditable()) {
        c->setCurrentIndex(-1);
        c->setEditText(typed);
    } else {
        // With the blank entry last this means no choice. A list given without one ends on its
        // last real entry, and an empty combo gets -1.
        c->setCurrentIndex(c->count() - 1);
    }
}
// A combo refilled with the entries and, last, the blank entry of one space.
void refill(QComboBox* c, const QStringList& entries, bool blankEntry = true) {
    // Read before clear(), which empties the edit line along with the entries.
    const QString typed = c->currentText();
    c->clear();
    c->addItems(entries);
    // Must stay the last entry added: keepTyped rests a pick-only combo on the last one.
    if (blankEntry) c->addItem(QStringLiteral(" "));
    keepTyped(c, typed);
}

// The same as refill with the blank entry already among the entries, the combo given them as one
// list model instead of an item each.
void refillAtOnce(QComboBox* c, const QStringList& entries) {
    const QString typed = c->currentText();
    setComboEntries(c, entries);
    keepTyped(c, typed);
}

}  // namespace

// ---- Party ----

void FrmBollaMag::CaricaClientiBollaFattura() {
    runStep(name(), QStringLiteral("CaricaClientibollafat"), [&] {
        // Every customer: each combo given its list in one go (a site's tens of thousands of names
        // added one by one were a quarter of the window's opening).
        const QStringList names = customerNamesAsShown();  // the walk-in's in the station's word
        // The space goes at the end, where keepTyped expects the blank entry, since refillAtOnce
        // adds none itself.
        const QStringList withBlank = names + QStringList{QStringLiteral(" ")};
        for (QComboBox* c : {CmbClientiBolla, CmbClientiFattura, cmbClienteProdotto}) refillAtOnce(c, withBlank);
        // The receipts' combo gets the names alone, with no blank entry to fall back on.
        refillAtOnce(CmbClientiRicevuta, names);
    });
}

void FrmBollaMag::CaricaFornitoriBolla() {
    runStep(name(), QStringLiteral("CaricaFornitoriBolla"), [&] {
        QStringList names;
        const auto& table = VettoreFornitori();
        // The first and last slots of the table are left out: with 5 slots, i runs over 1, 2 and
        // 3. Written as i + 1 < size because size() - 1 would wrap round to a huge number on an
        // empty table.
        for (size_t i = 1; i + 1 < table.size(); ++i)
            if (table[i].Codice >= 0) names << table[i].Descrizione;  // not the several-suppliers entry
        refill(CmbFornitoriBolla, names);
    });
}

// Fills the invoice's header from the customer whose name is in the combo. A name that matches
// nobody leaves the boxes as they were, but the removed rows are still cleared and the totals
// recalculated.
void FrmBollaMag::VisualizzaDatiClienteFattura() {
    runStep(name(), QStringLiteral("Vis Dati Cli Fat"), [&] {
        // Both sides of the comparison go through shownCustomerName, so the walk-in customer
        // matches whether the combo holds the stored name or the station's word.
        const QString wanted = shownCustomerName(CmbClientiFattura->currentText());
        const auto& t = ClientiRam();
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            const RecordClienteRam& c = t[i];
            // Upper and lower case are the same here, unlike on the receipt and the delivery note,
            // which compare exactly.
            if (shownCustomerName(c.Ragione_Sociale).compare(wanted, Qt::CaseInsensitive) != 0) continue;
            TxtCodClienteFattura->setText(QString::number(c.Codice));
            txtIndirizzoFattura->setText(c.Indirizzo);
            txtCapFattura->setText(c.Cap);
            txtcittaFattura->setText(c.Citta);
            txtCodFiscFattura->setText(c.Cod_Fisc);
            txtPIVAFattura->setText(c.P_IVA);
            // The second name and address of the customer's record go to the separate destination
            // boxes.
            txtDestFatt->setText(c.Descrizione2);
            txtIndFatt->setText(c.Indirizzo2);
            txtCapFatt->setText(c.Cap2);
            txtCittaFatt->setText(c.Città2);
            TxtScontoFattura->setText(QString::number(c.ScontoPercentuale));
            // The first customer of that name wins.
            break;
        }
    });
    // Outside the step, so it happens whether or not a customer was found.
    doc_.removedRows.clear();
    // Comes last, when the discount box already holds the customer's percentage.
    CalcolaTotali();
}

// The receipt's counterpart of VisualizzaDatiClienteFattura. It has no destination boxes, but also
// takes over the customer's payment form and note.
void FrmBollaMag::VisualizzaDatiClienteRicevuta() {
    runStep(name(), QStringLiteral("Vis Dati Cli ric"), [&] {
        const QString wanted = shownCustomerName(CmbClientiRicevuta->currentText());
        const auto& t = ClientiRam();
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            const RecordClienteRam& c = t[i];
            // An exact comparison: "rossi" typed in the combo does not find "Rossi".
            if (shownCustomerName(c.Ragione_Sociale) != wanted) continue;
            txtIndirizzoRicevuta->setText(c.Indirizzo);
            txtCapRicevuta->setText(c.Cap);
            txtcittaRicevuta->setText(c.Citta);
            txtCodFiscRicevuta->setText(c.Cod_Fisc);
            txtPIVARicevuta->setText(c.P_IVA);
            TxtScontoRicevuta->setText(QString::number(c.ScontoPercentuale));
            TxtCodClienteRicevuta->setText(QString::number(c.Codice));
            ui::setComboText(cmbModPagRicevuta, c.IdPagamento);
            txtNoteRicevuta->setText(c.NoteCliente);
            break;
        }
    });
    doc_.removedRows.clear();
    CalcolaTotali();
}

// Works in two steps: the first resets the note's defaults, the second looks the customer up. A
// customer who is not found therefore still leaves a note with fresh defaults, the old party boxes
// and recalculated totals.
void FrmBollaMag::VisualizzaDatiClienteBolla() {
    const QString proc = QStringLiteral("VisDati cli Bol");
    runStep(name(), proc, [&] {
        ui::setComboText(CmbCausale, QStringLiteral("Conto Visione"));
        txtNoteBolla->clear();
        // Set by hand because a text put into the combo by code does not emit activated, so
        // CmbCausale_Click does not run for the causal chosen above.
        CkFatturaBolla->setChecked(true);
        CkDecurtaBolla->setChecked(true);
        // An empty time is the time of the save.
        TxtOraDDT->clear();
        // Index 1 is the customer side of the customer/supplier choice, 0 the supplier side;
        // CmdCliFor_Click tests the same index.
        OptCliFor_Click(1);
    });
    runStep(name(), proc, [&] {
        const QString wanted = shownCustomerName(CmbClientiBolla->currentText());
        const auto& t = ClientiRam();
        // There is no break: with two customers of the same name in slots 3 and 8, the boxes
        // filled from 3 are overwritten from 8.
        for (size_t i = 1; i + 1 < t.size(); ++i) {  // the last customer of that name counts
            const RecordClienteRam& c = t[i];
            if (shownCustomerName(c.Ragione_Sociale) != wanted) continue;
            // The name as shown at the station goes on the note, not the stored one; the two can
            // differ for the walk-in customer.
            TxtRagioneSocialeBolla->setText(wanted);
            txtIndirizzoBolla->setText(c.Indirizzo);
            txtCapBolla->setText(c.Cap);
            txtCittaBolla->setText(c.Citta);
            txtCodFiscBolla->setText(c.Cod_Fisc);
            txtPivaBolla->setText(c.P_IVA);
            txtDestBolla->setText(c.Descrizione2);
            txtIndBolla->setText(c.Indirizzo2);
            txtCapDestBolla->setText(c.Cap2);
            txtCittaDestBolla->setText(c.Città2);
            TxtScontoBolla->setText(QString::number(c.ScontoPercentuale));
            // An empty delivery type becomes one space, the blank entry CaricaModTrasporto puts in
            // this combo.
            ui::setComboText(cmbTrasporto, c.TipoConsegna.trimmed().isEmpty() ? QStringLiteral(" ") : c.TipoConsegna);
        }
    });
    doc_.removedRows.clear();
    CalcolaTotali();
}

// The supplier's counterpart of VisualizzaDatiClienteBolla, with the same two steps but its own
// default causal and transport mode.
void FrmBollaMag::VisualizzaDatiFornitoreBolla() {
    const QString proc = QStringLiteral("VisualizzaDatiFornitoreBolla");
    runStep(name(), proc, [&] {
        TxtOraDDT->clear();
        txtNoteBolla->clear();
        // Nothing below sets a discount for a supplier, so one left by an earlier customer must go
        // here.
        TxtScontoBolla->clear();
        ui::setComboText(cmbTrasporto, QStringLiteral("Vettore"));
        ui::setComboText(CmbCausale, QStringLiteral("RESO-RIPARAZIONE"));
        CkFatturaBolla->setChecked(true);
        CkDecurtaBolla->setChecked(true);
        OptCliFor_Click(0);
    });
    runStep(name(), proc, [&] {
        QString wanted = CmbFornitoriBolla->currentText();
        // The result is used as an index into VettoreFornitori(). Slot 0 is not a listed supplier,
        // so zero counts as not found, like a negative number.
        const int i = CercaNomeFornitoreRam(wanted);
        // The return leaves only this step: the defaults set above stay and CalcolaTotali still
        // runs.
        if (i <= 0) return;  // an unknown name leaves the party boxes as they are
        const RecordFornitoreRam& s = VettoreFornitori()[size_t(i)];
        TxtRagioneSocialeBolla->setText(s.Descrizione);
        txtIndirizzoBolla->setText(s.Indirizzo);
        txtCapBolla->setText(s.Cap);
        txtCittaBolla->setText(s.Citta);
        txtCodFiscBolla->setText(s.Cod_Fisc);
        txtPivaBolla->setText(s.P_IVA);
        txtDestBolla->setText(s.Descrizione2);
        txtIndBolla->setText(s.Indirizzo2);
        txtCapDestBolla->setText(s.Cap2);
        txtCittaDestBolla->setText(s.Città2);
    });
    CalcolaTotali();
}

void FrmBollaMag::CmdCliente_Click() {
    // The current name is handed to the register. The header is read again afterwards, so changes
    // made there to the customer reach the invoice.
    runStep(name(), QStringLiteral("CmdCliente_Click"), [&] { customerRegister().browse(true, CmbClientiFattura->currentText()); });
    VisualizzaDatiClienteFattura();
}

void FrmBollaMag::CmdCliente1_Click() {
    runStep(name(), QStringLiteral("CmdCliente1_Click"), [&] { customerRegister().browse(true, CmbClientiRicevuta->currentText()); });
    VisualizzaDatiClienteRicevuta();
}

// Chooses the party of the delivery note. Either side follows the same order: open the window,
// reload the combo, put the name back, fill the header. The header lookup reads the combo's text,
// so the name must be back in it first.
void FrmBollaMag::CmdCliFor_Click() {
    const QString proc = QStringLiteral("CmdCliFor_Click");
    if (OptCliFor.at(1)->isChecked()) {
        QString text = CmbClientiBolla->currentText();
        runStep(name(), proc, [&] {
            // Without a pick, or with an empty one, the name that was in the combo stays.
            if (const std::optional<QString> picked = customerRegister().pick(text); picked && !picked->isEmpty()) text = *picked;
        });
        // Before the text is set: the reload replaces the entries and restores the old text, which
        // would overwrite the picked name.
        CaricaClientiBollaFattura();
        // A blank name becomes the one-space entry. Setting the text by code does not trigger the
        // combo's handler, hence the explicit call that follows.
        runStep(name(), proc, [&] { CmbClientiBolla->setEditText(blankText(text) ? QStringLiteral(" ") : text); });
        VisualizzaDatiClienteBolla();
        return;
    }
    // Kept from before the window opens and put back after the reload; the supplier window returns
    // no choice here.
    const QString text = CmbFornitoriBolla->currentText();
    runStep(name(), proc, [&] { showWindowOrFeatureToCome(kSuppliers, Traduci(QStringLiteral("Fornitori")), vbModal); });
    CaricaFornitoriBolla();
    runStep(name(), proc, [&] { CmbFornitoriBolla->setEditText(blankText(text) ? QStringLiteral(" ") : text); });
    VisualizzaDatiFornitoreBolla();
}

// The typed keys of the header boxes and of the quantity: a post code takes digits only, the
// quantity digits and the decimal comma, and neither takes Backspace (a mistyped digit goes with
// Delete or by typing over it); a post code takes no other control key either (Tab still moves
// on); the delivery note's address is typed in capitals. Returns whether the key was taken here.
bool FrmBollaMag::keyFiltered(QObject* watched, QEvent* event) {
    // False lets the event go on to the box as usual; true swallows it.
    if (event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys that give no text pass, and so does a key event carrying several characters. Ctrl+V
    // does arrive as one control character and goes through the tests below.
    if (typed.size() != 1) return false;  // Delete, arrows: no character
    const QChar c = typed[0];
    // Printable characters and Backspace. Other control characters, such as Enter, are not
    // refusable, so the quantity box lets them through.
    const bool refusable = c.isPrint() || c == QLatin1Char('\b');
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Tests the digit alone and not refusable, so Enter and Ctrl+V are swallowed here too.
    if (watched == txtCapFattura || watched == txtCapFatt || watched == txtCapBolla || watched == txtCapDestBolla)
        return !digit && c != QLatin1Char('\t');  // control keys too: no letters pasted with the keyboard
    // For example "7" and "," pass, while ".", "-" and letters are swallowed.
    if (watched == txtQuantita) return refusable && !digit && c != QLatin1Char(',');
    // Only a character that changes in capitals is handled: "a" is inserted as "A" and the
    // original key swallowed, while "A", "5" or a space takes the normal way.
    if (watched == txtIndirizzoBolla && c.isPrint() && c != c.toUpper()) {
        txtIndirizzoBolla->insert(typed.toUpper());
        return true;
    }
    return false;
}

// ---- Payment forms and due dates ----

void FrmBollaMag::ElencaModiPagBollaFatt() {
    // Declared outside the step, so the combos are refilled afterwards with whatever was read,
    // even if the query fails.
    QStringList forms;
    runStep(name(), QStringLiteral("ElencaModPagBollaFatt"), [&] {
        // The order is that of the stored descriptions; the translated ones shown may not be
        // alphabetical.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Modi_Pagamento ORDER BY Descrizione"));
        while (q.next()) forms << Traduci(q.value(0).toString());
    });
    // The invoice and the receipt share one list of payment forms, so both combos are refilled
    // together.
    refill(cmbModPag, forms);
    refill(cmbModPagRicevuta, forms);
}

void FrmBollaMag::CmdModPag_Click() {
    runStep(name(), QStringLiteral("CmdModPag_Click"), [&] { editPaymentForms(QStringLiteral("Tabella Modalità Pagamento")); });
    ElencaModiPagBollaFatt();
}

// ---- Causals, transport modes, offers, VAT rates ----

void FrmBollaMag::CaricaCausali() {
    // Filled inside the step and used after it, as in ElencaModiPagBollaFatt.
    QStringList causals;
    runStep(name(), QStringLiteral("CaricaCausali"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Descrizione FROM TabCausaliBolle"));
        while (q.next()) causals << q.value(0).toString();
    });
    refill(CmbCausale, causals);
}

void FrmBollaMag::CaricaModTrasporto() {
    QStringList modes;
    runStep(name(), QStringLiteral("CaricaModTrasporto"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT TipoTrasporto FROM TabModi_Trasporto"));
        while (q.next()) modes << q.value(0).toString();
    });
    refill(cmbTrasporto, modes);
    // Must follow refill, which puts the previously typed text back.
    ui::setBlank(cmbTrasporto);
}

// Carries the chosen causal's two switches over to the note's check boxes.
void FrmBollaMag::CmbCausale_Click() {
    runStep(name(), QStringLiteral("cmbCausale_Click"), [&] {
        // Looked up by description, the only thing the combo holds. The text is bound as a
        // parameter, so an apostrophe in it does no harm to the query.
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT DetraiMagazzino, RichiestaFattura FROM TabCausaliBolle WHERE Descrizione = ?"), {CmbCausale->currentText()});
        // The blank entry or a text that is no causal leaves both boxes as they are.
        if (!q.next()) return;
        CkDecurtaBolla->setVisible(true);
        // Any non-zero value ticks the box and a null counts as 0. A causal stored with 1 and 0
        // ticks this one and clears the invoice one.
        CkDecurtaBolla->setChecked(q.value(0).toInt() != 0);
        CkFatturaBolla->setVisible(true);
        CkFatturaBolla->setChecked(q.value(1).toInt() != 0);
    });
}

void FrmBollaMag::CmdCausale_Click() {
    runStep(name(), QStringLiteral("CmdCausale_Click"), [&] { editCausals(QStringLiteral("Tabella Causali"), EditorCaptions::TabButton); });
    CaricaCausali();
}

void FrmBollaMag::CmdTrasporto_Click() {
    runStep(name(), QStringLiteral("CmdTrasporto_Click"), [&] { editTransportModes(QStringLiteral("Tabella causali Trasporto"), EditorCaptions::TabButton); });
    CaricaModTrasporto();
}

// Collects the saved offers, latest first, and hands them to the list in one go. An error in a
// single cell costs only that cell, as each has a step of its own inside the step of the query.
void FrmBollaMag::CaricaOfferte() {
    std::vector<ListItem> items;
    runStep(name(), QStringLiteral("CaricaOfferte"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, TotaleIva, "
                                                          "TotaleOfferta, Note FROM ListaOfferte ORDER BY DataOfferta DESC"));
        while (q.next()) {
            ListItem item;
            // The number, the date, the customer's code and the totals: a null is logged and shows empty.
            const auto value = [&](int c, const std::function<QString(const QVariant&)>& shown) {
                // The error thrown for a null ends here: the cell stays empty and the row's other
                // cells are still read.
                runStep(name(), QStringLiteral("CaricaOfferte"), [&] {
                    if (q.value(c).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
                    // The query's column number is also the list's: column 0 is the row's text, 1
                    // to 7 its sub-items. A change to the SELECT's order moves the cells with it.
                    item.setSubItems(c, shown(q.value(c)));
                });
            };
            runStep(name(), QStringLiteral("CaricaOfferte"), [&] {
                if (q.value(0).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
                item.Text = q.value(0).toString();
            });
            value(1, [](const QVariant& v) { return regionalShortDate(v.toDateTime().date()); });
            // Read without the null check: a missing customer name, like a missing note, shows
            // empty and logs nothing.
            item.setSubItems(2, shownCustomerName(q.value(2).toString()));
            value(3, [](const QVariant& v) { return v.toString(); });
            for (int c = 4; c <= 6; ++c) value(c, [](const QVariant& v) { return amountRegionalText(platform::Currency::fromVariant(v)); });
            item.setSubItems(7, q.value(7).toString());
            items.push_back(std::move(item));
        }
    });
    listReloaded(ListOfferteSalvate);
    // Replaces the whole list, so it needs no clearing first. If the query fails midway, the
    // offers read up to then are shown.
    ListOfferteSalvate->model().setItems(std::move(items));
}

void FrmBollaMag::CaricaTabIva() {
    QStringList rates;
    runStep(name(), QStringLiteral("CaricaTabIva"), [&] {
        // The order matters beyond looks: the entry chosen below is the last one, so the one with
        // the highest RepartoMisuratore.
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT AliquotaIVA FROM TabellaCodiciIva ORDER BY RepartoMisuratore"));
        while (q.next()) rates << q.value(0).toString();
    });
    // No blank entry, since a rate is wanted. With no rates read, the selection below is skipped
    // and only what keepTyped left remains.
    refill(TxtIva, rates, false);
    // The box starts on the rate of the last fiscal-printer department.
    if (!rates.isEmpty()) TxtIva->setCurrentIndex(TxtIva->count() - 1);
}

// ---- Customer cards ----

void FrmBollaMag::cercaschedacliente(const QString& search) {
    // Selects the first card whose name starts with the search, which must already be in capitals.
    // Without a match the selection stays where it was.
    runStep(name(), QStringLiteral("cercaschedacliente"), [&] {
        ListModel& m = SchedeCliente->model();
        for (int i = 1; i <= m.count(); ++i) {
            // Only as many characters as were typed are compared: "ROS" finds "Rossi" because
            // "Ros" becomes "ROS". An empty search matches the first card.
            if (m.item(i).SubItems(1).left(search.size()).toUpper() != search) continue;
            m.select(i);
            m.changed();
            // ListView has a model() of its own, so the Qt one is named explicitly. Its rows count
            // from 0 and the list's items from 1, hence i - 1.
            SchedeCliente->scrollTo(SchedeCliente->QTreeView::model()->index(i - 1, 0));
            return;
        }
    });
}

// ---- Look-up tables panel ----

void FrmBollaMag::ListaTabelle_Click() {
    const int i = ListaTabelle->model().selectedIndex();
    // Items count from 1; 0 means nothing is selected, and the panel stays open.
    if (i == 0) return;
    // A copy, so the entry stays valid whatever the editors and reloads below do to the lists.
    const ListItem entry = ListaTabelle->model().item(i);
    // The table name in the second column decides what opens; the visible text serves only as a
    // title, so it can be worded freely.
    const QString table = entry.SubItems(1);
    const QString proc = QStringLiteral("ListaTabelle_Click");
    // Only the editor runs inside the step; the reload comes after it, so the combos are refreshed
    // even if the editor fails.
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    if (table == QLatin1String("Modi_Pagamento")) {
        step([&] { editPaymentForms(entry.Text); });
        ElencaModiPagBollaFatt();
    } else if (table == QLatin1String("TabCausaliBolle")) {
        step([&] { editCausals(entry.Text, EditorCaptions::LookUpList); });
        CaricaCausali();
    } else if (table == QLatin1String("TabModi_Trasporto")) {
        step([&] { editTransportModes(entry.Text, EditorCaptions::LookUpList); });
        CaricaModTrasporto();
    } else if (table == QLatin1String("ListaClienti")) {
        step([&] { customerRegister().browse(true); });
        CaricaClientiBollaFattura();
    } else if (table == QLatin1String("ListaFornitori")) {
        step([&] { showWindowOrFeatureToCome(kSuppliers, entry.Text, vbModal); });
        CaricaFornitoriBolla();
    } else if (table == QLatin1String("ListaProdotti")) {
        step([&] { InsModProdotti(QString(), QStringLiteral("ModuloGenerico")); });
        VisualizzaMagazzino(QString());
    } else if (table == QLatin1String("ListaMatricole")) {
        // Nothing is reloaded after this one, unlike the other branches.
        step([&] { showSerialRegister(QString(), true); });
    }
    // Reached for every selected entry, even one whose table matches no branch.
    CmdChiudiTabelle_Click();
}

// ---- Wiring of the party, payment and causal controls ----

void FrmBollaMag::buildPartyWiring() {
    const auto chosen = [this](QComboBox* c, void (FrmBollaMag::*handler)()) {
        // activated comes from the user's choice, also when the same entry is picked again.
        // Refills and texts set by code do not emit it, so reloading a combo does not overwrite
        // the header boxes.
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, handler](int) { (this->*handler)(); });
    };
    chosen(CmbClientiFattura, &FrmBollaMag::VisualizzaDatiClienteFattura);
    chosen(CmbClientiRicevuta, &FrmBollaMag::VisualizzaDatiClienteRicevuta);
    chosen(CmbClientiBolla, &FrmBollaMag::VisualizzaDatiClienteBolla);
    chosen(CmbFornitoriBolla, &FrmBollaMag::VisualizzaDatiFornitoreBolla);
    chosen(CmbCausale, &FrmBollaMag::CmbCausale_Click);
    chosen(TxtIva, &FrmBollaMag::TxtIva_Click);
    connect(CmdCliente, &QPushButton::clicked, this, [this] { CmdCliente_Click(); });
    connect(CmdCliente1, &QPushButton::clicked, this, [this] { CmdCliente1_Click(); });
    connect(CmdCliFor, &QPushButton::clicked, this, [this] { CmdCliFor_Click(); });
    // Both payment buttons share one handler, which refills the invoice's and the receipt's combos
    // alike.
    connect(CmdModPagF, &QPushButton::clicked, this, [this] { CmdModPag_Click(); });
    connect(CmdModPag, &QPushButton::clicked, this, [this] { CmdModPag_Click(); });
    connect(CmdCausale, &QPushButton::clicked, this, [this] { CmdCausale_Click(); });
    connect(CmdTrasporto, &QPushButton::clicked, this, [this] { CmdTrasporto_Click(); });
    // Trimmed and put in capitals here because cercaschedacliente compares against capitals and
    // does not convert the search itself.
    connect(TxtCercaCliente, &QLineEdit::textChanged, this, [this] { cercaschedacliente(TxtCercaCliente->text().trimmed().toUpper()); });
    connect(SchedeCliente, &ListView::ItemClick, this, [this](int) { SchedeCliente_Click(); });
    // The same six boxes that keyFiltered tests; a box added there must be added here as well for
    // its keys to be watched.
    for (QLineEdit* t : {txtCapFattura, txtCapFatt, txtCapBolla, txtCapDestBolla, txtIndirizzoBolla, txtQuantita}) t->installEventFilter(this);
}
