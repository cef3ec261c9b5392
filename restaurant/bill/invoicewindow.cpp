/*
 * Runs the invoice window opened over a table's bill: it lays out the form, loads number, terms
 * and customers, works out the totals and issues the document. Form_Load() fills the window from
 * the bill, and Form_Activate() recomputes the totals at each activation through Totale(), which
 * keeps the amounts as money for the draft. Key and mouse events on the entry boxes pass through
 * eventFilter(), which moves the focus, limits the text and opens the on-screen keyboard.
 * CmdConfermaFatt_Click() builds one draft from this state, adds the close of the table, records
 * it, then updates the table, the terminals and the order before unloading.
 * CmdChiudiRicTav_Click() is the shorter way, which only registers the draft and closes the table.
 */
#include "restaurant/bill/invoicewindow.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billroutines.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/cardbill.h"
#include "restaurant/bill/documentissue.h"
#include "restaurant/bill/documentprint.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tablevector.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QString kName = QStringLiteral("frmemissionefattura");
// The stage given to a table whose invoice is out while the table stays open.
// CmdConfermaFatt_Click() writes it and Form_Load() hands the same value to presetOptions(), so
// the two uses must stay equal.
constexpr qint16 kInvoiceIssuedOpen = 5;
// Red and blue are equal here, so the value is the same colour in RGB and in BGR byte order.
constexpr qint32 kMagenta = 0xFF00FF;

// Runs during static initialisation, so the factory is registered under the window's name before
// main() starts. kName must stay defined above it: within one source file such objects are
// initialised in the order of their definitions.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmemissionefattura>(); });
    return true;
}();

// Tab counts as Enter for the term and payment combos. customerKey() makes its own test instead,
// because among the customer boxes Tab counts only in the name.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab; }

}  // namespace

// Creates the invoice's own controls after the base class has made the shared ones. The widgets
// must all exist before layOutControls() places them, and before the connections and event filters
// at the end refer to them.
frmemissionefattura::frmemissionefattura() : DocumentForm(true) {
    setObjectName(kName);
    // In the order multi-payment, close table, issue, exit. These ids must match the ones given to
    // DisegnaTasto() in Form_Load() and redrawIssueButton(): ClickPulsante() presses the button
    // with id index + 1, so index 3 reaches id 4, the issue button.
    buttonIds_ = {1, 3, 4, 5};
    ckSaldata->setObjectName("ckFatSaldata");
    TxtNumFattura = namedControl<QLineEdit>(this, "TxtNumFattura");
    TxtNumFattura->setEnabled(false);
    TxtNumFattura->setAlignment(Qt::AlignCenter);
    Text2 = namedControl<QLineEdit>(this, "Text2");
    Text2->setEnabled(false);
    Termine = namedControl<QComboBox>(this, "Termine");
    CheckChiudiTavolo = namedControl<QCheckBox>(Frame1, "CheckChiudiTavolo", "Chiudi Tavolo");
    CmbCliente = namedControl<QComboBox>(this, "CmbCliente");
    CmbCliente->setEditable(true);
    // The name starts as three blanks, not as an empty text. Code that asks whether a customer was
    // entered therefore has to trim first, as the check for incomplete data does.
    CmbCliente->setEditText(QStringLiteral("   "));
    txtIndirizzo = namedControl<QLineEdit>(this, "txtIndirizzo");
    txtCitta = namedControl<QLineEdit>(this, "txtCitta");
    txtPIVA = namedControl<QLineEdit>(this, "txtPIVA");
    TxtCodFiscale = namedControl<QLineEdit>(this, "TxtCodFiscale");
    TxtNote = namedControl<QLineEdit>(this, "TxtNote");
    TxtNote->hide();
    CmdCliFor = namedControl<QPushButton>(this, "CmdCliFor");
    Text3 = namedControl<QLineEdit>(this, "Text3");
    Text3->setEnabled(false);
    TxtImponibileFattura = namedControl<QLineEdit>(this, "TxtImponibileFattura");
    TxtIvaFattura = namedControl<QLineEdit>(this, "TxtIvaFattura");
    LblIva = namedControl<QLabel>(this, "LblIva", "IVA");
    Text7 = namedControl<QLineEdit>(this, "Text7");
    // Read-only results of Totale(). Text7 alone becomes an entry box, in free-description mode,
    // where its text is the amount invoiced.
    for (QLineEdit* e : {TxtImponibileFattura, TxtIvaFattura, Text7}) e->setEnabled(false);
    lblTax2 = namedControl<QLabel>(this, "lblTax2");
    TxtTax2 = namedControl<QLineEdit>(this, "TxtTax2");
    lblTax2->hide();
    TxtTax2->hide();
    Text13 = namedControl<QLineEdit>(this, "Text13");
    Text4 = namedControl<QLineEdit>(this, "Text4");
    // Hidden holders of the bill's order number, filled in Form_Load() from billOrder_.
    Text13->hide();
    Text4->hide();
    Combo3 = namedControl<QComboBox>(this, "Combo3");
    Combo3->hide();
    CmdConfermaFatt = namedControl<QPushButton>(this, "CmdConfermaFatt", "Stampa");

    layOutControls();
    connect(CmdConfermaFatt, &QPushButton::clicked, this, [this] { CmdConfermaFatt_Click(); });
    // A free description's amount shows the taxable base and VAT it is invoiced with.
    connect(Text7, &QLineEdit::textChanged, this, [this] { showFreeDescriptionVat(); });
    connect(CmdCliFor, &QPushButton::clicked, this, [this] { CmdCliFor_Click(); });
    connect(CmbCliente, qOverload<int>(&QComboBox::activated), this, [this] { CmbCliente_Click(); });
    // An emptied name takes its address and tax data with it, so that one customer's data is not
    // left under another name. Code that empties the text for a moment has to block this signal,
    // as CaricaClienti() does.
    connect(CmbCliente, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty()) clearCustomerBoxes();
    });
    connect(Termine, qOverload<int>(&QComboBox::activated), this, [this] { enableIssueWhenComplete(true); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { enableIssueWhenComplete(true); });
    // The filter goes on the combo's inner line edit because that is the widget which receives the
    // typing and the clicks of an editable combo. Text7 is here for the on-screen keyboard; its
    // key presses go on to the base class.
    for (QWidget* w : std::initializer_list<QWidget*>{Termine, Combo1, CmbCliente->lineEdit(), txtIndirizzo, txtCitta, txtPIVA, TxtCodFiscale, Text7})
        w->installEventFilter(this);
}

// The number and date on top, the heading, the bill's rows with the amounts under them, the
// customer, the terms and the options on the right, the keys across the bottom.
void frmemissionefattura::layOutControls() {
    titleLeftOf(TxtNumFattura, "lblNumFattura", "Emissione Fattura n°:", 120, 120, 2700, 1500);
    titleLeftOf(Text2, "lblDataEmissione", "Data di Emissione", 4440, 120, 2100, 1500);
    layOutHeading(660);
    setTwipsGeometry(lstRicevutaView, 120, 1500, 6300, 3540);

    titleLeftOf(txtImportoSconto, "lblSconto", "Sconto", 120, 5160, 1300, 1700);
    titleLeftOf(Text3, "lblExtra", "Extra:", 120, 5700, 1300, 1700);
    setTwipsGeometry(lblTax2, 120, 6240, 1300, kRow);
    setTwipsGeometry(TxtTax2, 1480, 6240, 1700, kRow);
    lblTax2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals' titles as wide as "Taxable amount"; their boxes end under the list's edge.
    titleLeftOf(TxtImponibileFattura, "lblImponibile", "Imponibile", 3200, 5160, 1460, 1700);
    setTwipsGeometry(LblIva, 3200, 5700, 1460, kRow);
    LblIva->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box starts 60 twips after its title, 3200 + 1460 + 60 = 4720, and ends at 4720 + 1700 =
    // 6420, the right edge of the list (120 + 6300). A change to one of these widths has to be
    // carried into the others.
    setTwipsGeometry(TxtIvaFattura, 4720, 5700, 1700, kRow);
    titleLeftOf(Text7, "lblTotaleFattura", "Totale Fattura", 3200, 6240, 1460, 1700);
    layOutExceptions();

    // With kWidth 12000 the boxes get 12000 - 120 - 6540 - 2300 - 60 = 2980 twips, which leaves a
    // margin of 120 at the right edge.
    const int right = 6540, titleWidth = 2300, boxWidth = kWidth - 120 - right - titleWidth - 60;
    // The name gives up 780 twips to the key beside it: 2980 - 780 = 2200, so it ends at 8900 +
    // 2200 = 11100. The key starts at 12000 - 120 - 720 = 11160, a gap of 60.
    titleLeftOf(CmbCliente, "lblRagioneSociale", "Ragione Sociale", right, 1500, titleWidth, boxWidth - 780);
    setTwipsGeometry(CmdCliFor, kWidth - 120 - 720, 1440, 720, 540);
    CmdCliFor->setText(QStringLiteral("..."));
    titleLeftOf(txtIndirizzo, "lblIndirizzo", "Indirizzo", right, 2040, titleWidth, boxWidth);
    titleLeftOf(txtCitta, "lblCitta", "Città", right, 2580, titleWidth, boxWidth);
    titleLeftOf(txtPIVA, "lblPIVA", "Partita IVA", right, 3120, titleWidth, boxWidth);
    titleLeftOf(TxtCodFiscale, "lblCodFiscale", "Codice Fiscale", right, 3660, titleWidth, boxWidth);
    // The notes share the row at 4200 with the payment terms below. titleLeftOf() returns the
    // title, which is hidden here; the box itself was hidden in the constructor. Showing the notes
    // would need a row of their own.
    titleLeftOf(TxtNote, "lblNote", "Note", right, 4200, titleWidth, boxWidth)->hide();
    titleLeftOf(Termine, "lblTermine", "Termini pagamento", right, 4200, titleWidth, boxWidth);
    titleLeftOf(Combo1, "lblPagamento", "Modalità di Pagamento", right, 4740, titleWidth, boxWidth);
    setTwipsGeometry(Frame1, right, 5340, kWidth - 120 - right, 2100);
    setTwipsGeometry(ckSaldata, 180, 300, 4000, 540);
    setTwipsGeometry(CheckStampa, 180, 870, 4000, 540);
    setTwipsGeometry(CheckChiudiTavolo, 180, 1440, 4000, 540);

    layOutKeys({cmdDescrizione, CmdMultiPagamento, CmdChiudiRicTav, CmdConfermaFatt, CmdEsci}, 7680, 1080);
    layOutPanels();
}

// ---------------------------------------------------------------------------------------------
// Opening.

void frmemissionefattura::Form_Load() {
    // This local step hides DocumentForm::step() and runs each part in a guard of its own, so that
    // the parts of the opening are kept apart from each other's errors.
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] { createSkinElements(*this, 1, 51); });
    step([&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    // The flag lives in the shared document session, so a confirmation left from an earlier
    // document must not count for this one.
    documentSession().MultiPagamentoConfermato = false;
    step([&] {
        DisegnaTasto(CmdMultiPagamento, 1, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdConfermaFatt, 4, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdEsci, 5, QStringLiteral("Viola"), 1, this, 0);
    });
    step([&] {
        // The options frame and the key that closes the table follow the same setting, so they are
        // read once and drawn together.
        const bool shown = optionsShown();
        DisegnaTasto(CmdChiudiRicTav, 3, QStringLiteral("Blu"), shown ? 1 : 3, this, 0);
        Frame1->setVisible(shown);
    });
    step([&] {
        applyBackColour();
        setCaption(Traduci(QStringLiteral("Gestione Fattura")));
    });
    UscitaConEsci = false;
    // Must be false before the first Totale(): while it is set, the rows' total is not written
    // into Text7.
    DescrizioneLiberaAttiva = false;
    step([&] {
        // Cyan, its number in black: a disabled box would grey it out on the cyan.
        TxtNumFattura->setStyleSheet(QStringLiteral("background-color: #00ffff; color: #000000;"));
        ckSaldata->setChecked(true);
    });
    step([&] { loadPaymentForms(); });
    step([&] {
        // Cleared first so that loading the window again does not list the terms twice. The issue
        // reads currentData(), not the text shown, so a translated term still reaches the draft as
        // its keyword.
        Termine->clear();
        // Shown in the station's words, stored as its keyword.
        for (const char* t : {"DIRETTA", "30 GG", "60 GG", "90 GG"})
            Termine->addItem(Traduci(QString::fromLatin1(t)), QString::fromLatin1(t));
        Termine->setCurrentIndex(0);
    });
    step([&] { loadExceptions(Combo3); });
    step([&] { CaricaSfondoForm(*this); });
    step([&] { translateHeaders(lstRicevuta()); });
    step([&] { CodiceFattura(); });
    step([&] { CaricaClienti(); });
    step([&] {
        QString section = listSection();
        LeggiLarghezzaCampiLista(lstRicevuta(), 4, section, lstRicevuta());
    });
    step([&] {
        // billOrder_ is read only after copyHeading() has taken the heading from the bill window.
        copyHeading();
        Text13->setText(billOrder_);
        Text4->setText(billOrder_);
    });
    step([&] { presetOptions(kInvoiceIssuedOpen); });
}

// Runs again each time the window becomes active, for example after a dialog, so what it does must
// be repeatable: the date is read afresh and the totals are recomputed, while the operator's
// choices are left alone.
void frmemissionefattura::Form_Activate() {
    const QString procedure = QStringLiteral("Form_Activate");
    guard(procedure, [&] { Text2->setText(platform::now().date().toString(QStringLiteral("dd/MM/yyyy"))); });
    // The payment term is chosen once at load: a dialog or the keyboard coming back keeps it.
    guard(procedure, [&] { showTableCaption(); });
    guard(procedure, [&] { Totale(); });
    // A hidden window is not given the focus; the customer name is where typing starts.
    if (isVisible()) CmbCliente->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Totals and number.

void frmemissionefattura::Totale() {
    // The texts are for the eye, and total_, taxable_ and vat_ carry the same results as money, so
    // the draft does not have to parse them back. If invoiceTotals() throws, the error is logged
    // and both the boxes and the amounts keep their former values.
    try {
        const InvoiceTotals t = invoiceTotals(lstRicevuta(), extra(), discount(), parolaChiave(QStringLiteral("Sconto")));
        LblIva->setText(t.etichettaIva);
        TxtImponibileFattura->setText(t.imponibile);
        TxtIvaFattura->setText(t.iva);
        // A free description is invoiced at the amount typed for it: the rows' total does not
        // overwrite it when the window is active again (the keyboard that typed it closing).
        if (!DescrizioneLiberaAttiva) Text7->setText(t.totale);
        // In free-description mode this replaces the base and VAT just written from the rows with
        // those of the typed amount; otherwise it returns at once.
        showFreeDescriptionVat();
        total_ = t.importo;
        taxable_ = t.importoImponibile;
        vat_ = t.importoIva;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("Totale"));
    }
}

// Called by each change of Text7 as well as by Totale(). It goes through setDraftVat() with a
// throwaway draft, so the figures on screen are worked out by the same code as those on the
// invoice.
void frmemissionefattura::showFreeDescriptionVat() {
    if (!DescrizioneLiberaAttiva) return;
    DocumentDraft d;
    setDraftVat(d);
    TxtImponibileFattura->setText(roundedAmountText(d.imponibile));
    TxtIvaFattura->setText(roundedAmountText(d.iva));
}

// The taxable base and VAT the invoice is printed with: those of its total as worked out, or, for a
// free description, those of the amount typed for it.
void frmemissionefattura::setDraftVat(DocumentDraft& draft) const {
    if (!DescrizioneLiberaAttiva) {
        draft.imponibile = taxable_;
        draft.iva = vat_;
        return;
    }
    // documentTotal() gives the typed amount in this mode. taxable_ and vat_ still belong to the
    // bill's rows and would not match it. Base and VAT are each rounded to two decimals.
    const RestaurantVat vat = restaurantVat(documentTotal());
    draft.imponibile = vat.imponibile.rounded(2);
    draft.iva = vat.iva.rounded(2);
}

// Shows the number taken from the counter. It only reads Progressivi and does not advance it. A
// table with no row and a Null counter both raise an error that is logged here, and the box keeps
// what it had.
void frmemissionefattura::CodiceFattura() {
    try {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT Fatture FROM Progressivi"));
        if (!q.next()) throw AppError(3021, QStringLiteral("No current record."));
        if (q.value(0).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
        TxtNumFattura->setText(invoiceNumberText(q.value(0).toString(), platform::now().date()));
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CodiceFattura"));
    }
}

// ---------------------------------------------------------------------------------------------
// Customer.

void frmemissionefattura::CaricaClienti() {
    guard(QStringLiteral("CaricaClienti"), [&] {
        const QString shown = CmbCliente->currentText();
        // The name shown stays, and with it the customer's boxes: a new list is no new name.
        const QSignalBlocker quiet(CmbCliente);
        QStringList names{QStringLiteral(" ")};  // the customers' names after a blank, as one list
        for (const DocumentCustomer& c : documentServices().customers()) names << c.nome;
        setComboEntries(CmbCliente, names);
        // Dropping the selection also empties the edit text. Without the blocker above, that would
        // signal an empty name and clear the address and tax boxes before the name is put back on
        // the next line.
        CmbCliente->setCurrentIndex(-1);
        CmbCliente->setEditText(shown);
    });
}

// The company name as the invoice and the register keep it: blanks typed before or after it are
// no part of it.
void frmemissionefattura::trimCustomerName() {
    // The text is set only when trimming changes it. A name made only of blanks becomes empty,
    // which fires editTextChanged and so also clears the four customer boxes.
    const QString name = CmbCliente->currentText();
    if (name != name.trimmed()) CmbCliente->setEditText(name.trimmed());
}

void frmemissionefattura::clearCustomerBoxes() {
    for (QLineEdit* e : {txtPIVA, txtCitta, txtIndirizzo, TxtCodFiscale}) e->clear();
}

// Only ever enables the button; nothing here turns it off again. trimmedCustomer decides whether
// blanks count as a name: with the three blanks of an untouched window, true leaves the button as
// it is, false enables it.
void frmemissionefattura::enableIssueWhenComplete(bool trimmedCustomer) {
    const QString customer = trimmedCustomer ? CmbCliente->currentText().trimmed() : CmbCliente->currentText();
    if (!Combo1->currentText().isEmpty() && !Termine->currentText().isEmpty() && !customer.isEmpty()) CmdConfermaFatt->setEnabled(true);
}

void frmemissionefattura::CmbCliente_Click() {
    const QString procedure = QStringLiteral("CmbCliente_Click Rag. sociale fattura");
    guard(procedure, [&] {
        // The name is bound as a parameter, so an apostrophe in it does no harm to the statement.
        // When several customers share a name, ORDER BY rowid makes the first row the one taken.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT P_IVA, Cod_Fisc, Citta, Indirizzo FROM Clienti "
                                                        "WHERE Ragione_Sociale = ? ORDER BY rowid"),
                                         {CmbCliente->currentText()});
        // Cleared before looking at the result: a name with no row ends with empty boxes, and a
        // field that is Null or empty does not keep the previous customer's value.
        clearCustomerBoxes();
        if (!q.next()) return;
        // The boxes stand in the order of the SELECT's columns, because the loop pairs them by
        // index. A change to one order must be made in the other.
        QLineEdit* boxes[] = {txtPIVA, TxtCodFiscale, txtCitta, txtIndirizzo};
        for (int i = 0; i < 4; ++i)
            if (!q.value(i).isNull() && !q.value(i).toString().isEmpty()) boxes[i]->setText(q.value(i).toString());
    });
    guard(procedure, [&] { enableIssueWhenComplete(false); });
}

void frmemissionefattura::CmdCliFor_Click() {
    const QString procedure = QStringLiteral("CmdCliFor_Click");
    guard(procedure, [&] {
        // An empty answer keeps the name already shown, and the lookup below then runs for that
        // name.
        const QString chosen = documentServices().chooseCustomer(CmbCliente->currentText());
        if (!chosen.isEmpty()) CmbCliente->setEditText(chosen);
    });
    // The chosen customer's data from the customer table itself: a customer entered in the register
    // just now is there before the in-memory table has it.
    guard(procedure, [&] {
        std::optional<DocumentCustomer> found;
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Indirizzo, Citta, Cap, P_IVA, Cod_Fisc FROM Clienti "
                                                        "WHERE Ragione_Sociale = ? ORDER BY rowid"),
                                         {CmbCliente->currentText()});
        if (q.next()) {
            found = DocumentCustomer{CmbCliente->currentText(), q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString(), q.value(4).toString()};
        } else {
            // The fallback when the table has no row of this name: the first entry of the
            // in-memory list whose name is exactly the same.
            for (const DocumentCustomer& c : documentServices().customers())
                if (c.nome == CmbCliente->currentText()) {
                    found = c;
                    break;
                }
        }
        // With no match in either place the boxes stay as the operator left them, unlike
        // CmbCliente_Click(), which empties them.
        if (!found) return;
        txtIndirizzo->setText(found->indirizzo);
        // Cap goes in front of the city, so "00100" and "Roma" show as "00100 Roma".
        // CmbCliente_Click() shows the city alone.
        txtCitta->setText(found->cap + QLatin1Char(' ') + found->citta);
        TxtCodFiscale->setText(found->codiceFiscale);
        txtPIVA->setText(found->partitaIva);
    });
    // Reloads the list after the dialog, so a customer added there can be chosen by name. The name
    // shown and the boxes just filled survive it.
    CaricaClienti();
}

// Sets the modes of the invoice's own boxes; the others get the base class's answer.
int frmemissionefattura::keyboardMode(QLineEdit* box) const {
    if (box == txtIndirizzo) return 9;
    if (box == txtPIVA || box == Text7) return 1;
    return DocumentForm::keyboardMode(box);
}

// Gives the procedure name under which an error in customerKey() is logged. The last line serves
// the name's line edit, the only other widget eventFilter() passes in.
QString frmemissionefattura::customerKeyProcedure(QWidget* box) const {
    if (box == txtIndirizzo) return QStringLiteral("TxtIndirizzo_KeyPressed");
    if (box == txtCitta) return QStringLiteral("TxtCitta_KeyPressed");
    if (box == txtPIVA) return QStringLiteral("TxtPIva_KeyPressed");
    if (box == TxtCodFiscale) return QStringLiteral("TxtCodFiscale_KeyPressed");
    return QStringLiteral("CmbCliente_KeyPressed");
}

// A key in a customer box: true when it is dropped.
bool frmemissionefattura::customerKey(QWidget* box, QKeyEvent* key) {
    // Let through before the length test, otherwise a full box could not be shortened with it.
    if (key->key() == Qt::Key_Backspace) return false;
    QLineEdit* edit = box == CmbCliente->lineEdit() ? CmbCliente->lineEdit() : qobject_cast<QLineEdit*>(box);
    if (!edit) return false;
    // Enter walks the boxes in the order name, address, city, P.IVA, tax code. An empty address,
    // city or P.IVA shows a message and keeps the focus; in the tax code the key is dropped
    // without moving on.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || (box == CmbCliente->lineEdit() && key->key() == Qt::Key_Tab);
    if (enter) {
        if (box == CmbCliente->lineEdit()) {
            txtIndirizzo->setFocus();
        } else if (box == txtIndirizzo || box == txtCitta) {
            if (edit->text().isEmpty())
                NewMsgBox(QStringLiteral("Immetter l'Indirizzo"), 0);
            else
                (box == txtIndirizzo ? static_cast<QWidget*>(txtCitta) : txtPIVA)->setFocus();
        } else if (box == txtPIVA) {
            if (edit->text().isEmpty()) {
                NewMsgBox(QStringLiteral("Dati Partita IVA richiesti !"), 0);
                orderWindowServices().Beep(500, 500);
            } else {
                TxtCodFiscale->setFocus();
            }
        }
        return true;
    }
    // Keys that produce no text, such as the arrows or Shift, pass on to the box.
    if (key->text().isEmpty()) return false;
    if (key->text() == QLatin1String("'") && box != TxtCodFiscale) return true;
    // The test is made before the character is inserted: in the city, with 18 characters the key
    // still passes and makes 19, and with 19 it is dropped.
    const int limit = box == txtCitta ? 19 : (box == txtPIVA || box == TxtCodFiscale) ? 16 : 50;
    return edit->text().size() >= limit;
}

// Returning true consumes the event, so the widget itself does not see it. What is not handled
// here goes on to the base class, which filters events for the controls common to both windows.
bool frmemissionefattura::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (w == Termine && isEnter(key)) {
            if (!Termine->currentText().isEmpty()) {
                Combo1->setEnabled(true);
                Combo1->setFocus();
            } else {
                NewMsgBox(QStringLiteral("Immettere un termine di Pagamento della Fattura"), 0);
                Termine->setFocus();
            }
            return true;
        }
        if (w == Combo1 && isEnter(key)) {
            if (!Combo1->currentText().isEmpty()) {
                CmbCliente->setEnabled(true);
                CmbCliente->setFocus();
                enableIssueWhenComplete(false);
            } else {
                NewMsgBox(QString::fromUtf8("Inserire la Modalità di Pagamento Della Fattura!"), 0);
                Combo1->setFocus();
            }
            return true;
        }
        if (w == CmbCliente->lineEdit() || w == txtIndirizzo || w == txtCitta || w == txtPIVA || w == TxtCodFiscale) {
            try {
                if (customerKey(w, key)) return true;
            } catch (...) {
                TracciaErrore(currentError(), name(), customerKeyProcedure(w));
            }
        }
    } else if (event->type() == QEvent::FocusOut && w == Termine) {
        // Home, Shift+End on the control that takes the focus: its text is selected.
        QTimer::singleShot(0, this, [] {
            if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
        });
    } else if (event->type() == QEvent::MouseButtonPress && w == CmbCliente->lineEdit()) {
        // The combo's own box has no name of its own: the keyboard writes into the combo, and a name
        // still made of the window's blanks starts empty (the blanks are no part of the name).
        if (interfaceSettings().TastieraVirtualeAttiva && CmbCliente->isEnabled()) {
            // Emptying the blanks also fires editTextChanged, which clears the customer's other
            // boxes before a new name is typed.
            if (CmbCliente->currentText().trimmed().isEmpty()) CmbCliente->setEditText(QString());
            keyboardOn(CmbCliente->objectName(), 3);
        }
        // With the on-screen keyboard active the click is consumed, whether or not the box was
        // enabled; without it the click places the cursor as usual.
        return interfaceSettings().TastieraVirtualeAttiva;
    } else if (event->type() == QEvent::MouseButtonPress &&
               (w == txtIndirizzo || w == txtCitta || w == txtPIVA || w == TxtCodFiscale || w == Text7)) {
        if (interfaceSettings().TastieraVirtualeAttiva && w->isEnabled()) keyboardFor(static_cast<QLineEdit*>(w), keyboardMode(static_cast<QLineEdit*>(w)));
        return interfaceSettings().TastieraVirtualeAttiva;
    }
    return DocumentForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Issuing.

void frmemissionefattura::redrawIssueButton(int mode) {
    // Mode 2 is drawn when an issue starts and mode 1 when it is given up with the window still
    // open. paintNow() follows because the issue runs inside the same click handler, before the
    // event loop would repaint.
    guard(QStringLiteral("CmdConfermaFatt_Click"), [&] { DisegnaTasto(CmdConfermaFatt, 4, QStringLiteral("Grigio"), mode, this, 0); });
    paintNow();
}

// Registers the customer if asked, issues the draft, then credits the card. It returns false when
// StampaRicFat() did not issue the document; the card then gets no points. Registering the
// customer is a step of its own, ahead of the invoice's unit.
bool frmemissionefattura::recordInvoice(const DocumentDraft& draft, bool registerCustomer) {
    const QString procedure = QStringLiteral("CmdConfermaFatt_Click");
    if (registerCustomer)
        step(procedure, [&] {
            QString nome = CmbCliente->currentText(), piva = txtPIVA->text(), indirizzo = txtIndirizzo->text(), citta = txtCitta->text(),
                    cf = TxtCodFiscale->text();
            RegistraDatiClientiDaContoFattura(nome, piva, indirizzo, citta, cf);
        });
    // The card is read before the document is issued and used only after it succeeded. A draft
    // that is only registered passes an empty card, so no points are counted.
    const QString card = draft.soloRegistrazione ? QString() : cardToCount();
    if (!StampaRicFat(draft)) return false;
    creditCardPoints(card);
    return true;
}

// The card's points follow what was recorded (the invoice, or the paid close of a table without
// it): counted once, on the document's total.
void frmemissionefattura::creditCardPoints(const QString& card) {
    if (card.isEmpty()) return;
    const QString procedure = QStringLiteral("CmdConfermaFatt_Click");
    step(procedure, [&] {
        // The points have their own unit, opened after the document was recorded: an error here
        // does not take the invoice back. commit() is reached only if creditPoints() did not
        // throw.
        platform::UnitOfWork uow(dbZorid);
        creditPoints(uow, card, documentTotal());
        uow.commit();
    });
    // A separate step, so the keys are cleared even when crediting the points failed.
    step(procedure, [] { clearCardCustomerKeys(); });
}

// Checks first, then builds the draft, records it, and only then changes the table and the order.
// The returns on the way keep the window open for another try, so nothing that frees the table may
// move above the recording.
void frmemissionefattura::CmdConfermaFatt_Click() {
    const QString procedure = QStringLiteral("CmdConfermaFatt_Click");
    DocumentSession& s = documentSession();
    duplicateStop_ = false;
    // Set to 1 before the checks, so a return from one of them leaves it so; it becomes 0 only
    // further down, past the recording.
    s.EsitoDocumento = 1;
    if (Combo1->currentText().isEmpty()) {
        NewMsgBox(QString::fromUtf8("Selezionare la modalità di pagamento!"), 64, QStringLiteral("Attenzione!"));
        Combo1->setFocus();
        return;
    }
    saveColumnWidths();
    // Starts at 0 so that an unknown payment form and a lookup that threw end in the same message
    // below.
    qint16 code = 0;
    step(procedure, [&] { code = documentServices().paymentCode(Combo1->currentText()); });
    s.CodicePagamento = code;
    if (code == 0) {
        NewMsgBox(QStringLiteral("Modalità di Pagamento non codificata - Modificare e riprovare"), 0);
        return;
    }
    step(procedure, [&] {
        if (BillForm* b = billOfStation()) b->txtTotDef->setText(Text7->text());
    });
    trimCustomerName();
    const QString table = txtTavolo->text();
    // One of the two tax fields is enough, while name, city and address are each required. The
    // operator may still go on; the answer "7" returns to the window instead.
    if (CmbCliente->currentText().trimmed().isEmpty() || (txtPIVA->text().isEmpty() && TxtCodFiscale->text().isEmpty()) ||
        txtCitta->text().isEmpty() || txtIndirizzo->text().isEmpty()) {
        if (NewMsgBox(QStringLiteral("Dati del Cliente incompleti o mancanti! Stampare comunque?"), 4) == QLatin1String("7")) {
            CmbCliente->setFocus();
            return;
        }
    }
    redrawIssueButton(2);

    DocumentDraft draft = baseDraft();
    draft.termine = Termine->currentData().toString();
    setDraftVat(draft);
    draft.note = TxtNote->text();
    draft.cliente = {CmbCliente->currentText(), txtPIVA->text(), TxtCodFiscale->text(), txtIndirizzo->text(), txtCitta->text()};
    // The invoice and everything the close writes are one act: a recorded invoice carries the
    // close in its own unit.
    TableClose close;
    // The close is gathered before anything is recorded, so the issue can still end here without
    // an invoice. The draft has to be complete by then, as recordWithClose() adds the close to it.
    if (!step(procedure, [&] { close = tableClose(QStringLiteral("Fattura"), table); })) {
        redrawIssueButton(1);
        return;
    }
    recordWithClose(draft, close);
    bool recorded = false;
    if (DescrizioneLiberaAttiva) {
        // The missing description is reported before the missing amount, one message at a time.
        // Text7 must be a number in the station's regional form before documentTotal() is used for
        // the row.
        const QString stop = txtDesManuale->text().isEmpty() ? QStringLiteral("Inserire la descrizione da stampare")
                             : !isRegionalNumber(Text7->text()) ? QStringLiteral("Definire un importo")
                                                                : QString();
        if (!stop.isEmpty()) {
            NewMsgBox(stop, 0);
            redrawIssueButton(1);
            return;
        }
        draft.descrizioneLibera = txtDesManuale->text();
        // The bill's rows give way to a single one of quantity 1: an amount of 50 typed in Text7
        // becomes one row with unit price 50 and row amount 50.
        draft.righe = {documentRow(txtDesManuale->text(), 1, documentTotal(), documentTotal())};
        // A free description is recorded whether or not the print box is checked, and it does not
        // register the customer.
        if (!recordInvoice(draft, false)) {
            redrawIssueButton(1);
            return;
        }
        recorded = true;
    } else {
        // Disabled during the issue so that a second click cannot start another one; it is enabled
        // again when the recording fails.
        CmdConfermaFatt->setEnabled(false);
        // Without the print box no invoice is recorded here. recorded stays false and the close is
        // written on its own below.
        if (CheckStampa->isChecked()) {
            // A document that was not recorded ends the issue: nothing else is written and the window stays.
            if (!recordInvoice(draft, !txtPIVA->text().isEmpty() || !TxtCodFiscale->text().isEmpty())) {
                CmdConfermaFatt->setEnabled(true);
                redrawIssueButton(1);
                return;
            }
            recorded = true;
        }
    }
    if (duplicateStop_) return;
    s.EsitoDocumento = 0;
    if (!recorded) {
        // The table closed without its print is paid all the same: its card counts.
        const QString card = close.closeTable ? cardToCount() : QString();
        if (!writeCloseAlone(close, procedure)) {
            if (duplicateStop_) return;
            CmdConfermaFatt->setEnabled(true);
            redrawIssueButton(1);
            return;
        }
        creditCardPoints(card);
    }
    if (CheckChiudiTavolo->isChecked()) {
        // In a step of its own, so that trouble with the terminals does not keep the table from
        // being marked free.
        step(procedure, [&] {
            if (documentServices().usesOrderTerminals()) documentServices().closeOnTerminals(table);
        });
        markTable(table, 0, stationSettings().ColoreLibero);
        if (fiscalDevice().fiscalPrinter()) {
            step(procedure, [&] {
                // The window that follows opens by itself: the waiter is told why.
                showFlashNotice(QStringLiteral("Fattura emessa: la fattura passa ora a Emissione Fattura da Scontrino"));
                Pausa(700);
                // The next window gets plain copies of the texts and rows, since this one is
                // unloaded right after.
                InvoiceHandOver h{CmbCliente->currentText(), txtIndirizzo->text(), txtCitta->text(), TxtCodFiscale->text(),
                                  txtPIVA->text(), TxtNote->text(), TxtNumFattura->text(),
                                  DescrizioneLiberaAttiva ? freeDescriptionHandOverRows(txtDesManuale->text(), Text7->text())
                                                          : handOverRows(lstRicevuta())};
                // The list holds only the bill's rows, so discount and extra follow as rows of
                // their own. A free description needs none: the amount typed is already the whole
                // total.
                if (!DescrizioneLiberaAttiva)
                    for (InvoiceHandOver::Row& r : adjustmentHandOverRows(discount(), extra())) h.righe.push_back(std::move(r));
                documentServices().invoiceFromReceipts->showFilled(h);
            });
        }
        // Tells the order taking that the bill is finished and the order can go. The branch for a
        // table left open sets ContoConcluso to false instead.
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        orderTaking().ContoConcluso = true;
    } else {
        orderTaking().ContoConcluso = false;
        markTable(table, kInvoiceIssuedOpen, kMagenta);
    }
    Unload();
}

// Closes the table without printing an invoice: the draft is marked as registration only, so
// recordInvoice() also counts no card points. The answer "7" leaves before anything has changed.
void frmemissionefattura::CmdChiudiRicTav_Click() {
    const QString procedure = QStringLiteral("CmdChiudiRicTav_Click");
    if (NewMsgBox(QStringLiteral("Sicuro di Voler Chiudere il Tavolo? "), 4, QStringLiteral("Chiusura del Tavolo")) == QLatin1String("7")) return;
    duplicateStop_ = false;
    if (!CheckChiudiTavolo->isChecked()) CheckChiudiTavolo->setChecked(true);
    qint16 code = 0;
    // The code comes from causalCode() here, whereas the normal issue asks paymentCode(). It goes
    // into the session before the draft is recorded.
    step(procedure, [&] { code = documentServices().causalCode(Combo1->currentText()); });
    documentSession().CodicePagamento = code;
    trimCustomerName();
    DocumentDraft draft = baseDraft();
    draft.termine = Termine->currentData().toString();
    setDraftVat(draft);
    draft.cliente = {CmbCliente->currentText(), txtPIVA->text(), TxtCodFiscale->text(), txtIndirizzo->text(), txtCitta->text()};
    draft.soloRegistrazione = true;
    // If the registration fails the window stays open, and the table is neither marked free nor
    // reported as concluded.
    if (!recordInvoice(draft, !txtPIVA->text().isEmpty() || !TxtCodFiscale->text().isEmpty())) return;
    markTable(txtTavolo->text(), 0, stationSettings().ColoreLibero);
    orderTaking().ContoConcluso = true;
    Unload();
}
