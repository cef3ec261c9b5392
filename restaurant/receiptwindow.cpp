/*
 * Runs the window that issues a receipt for the station's open bill. Opening copies the bill's
 * heading and rows into the window and fills the payment, exception and customer lists; activation
 * computes the totals, which the issuing code later reads back from the text fields. Issuing
 * prints or records the document first, and once that has succeeded it writes history, stock and
 * payment or marks the table, then moves the receipt counter on. Results reach the rest of the
 * program through the shared document, bill and order sessions. A failure to issue the document
 * leaves the window open with none of the later steps done.
 */
#include "restaurant/receiptwindow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "restaurant/billsession.h"
#include "restaurant/billwindow.h"
#include "restaurant/documentissue.h"
#include "restaurant/documentprint.h"
#include "restaurant/documentsession.h"
#include "restaurant/documenttotals.h"
#include "restaurant/orderrows.h"
#include "restaurant/restaurantreceipt.h"
#include "restaurant/tableplan.h"
#include "restaurant/tablevector.h"
#include "warehouse/documentnumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kName = QStringLiteral("frmemissionericevuta");
constexpr qint16 kReceiptIssuedOpen = 4;
// Blue sits in the high byte, the order Windows colour values use; read as RGB the same number
// would be red.
constexpr qint32 kBlue = 0xFF0000;

// Runs during static initialisation, so the form can be opened by name without its caller knowing
// the class. The lambda just registers the factory; the window is not built at this point.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmemissionericevuta>(); });
    return true;
}();

bool fiscalStation() { return fiscalDevice().NameHD.toUpper() == QLatin1String("FISCALE"); }

}  // namespace

frmemissionericevuta::frmemissionericevuta() : DocumentForm(false) {
    setObjectName(kName);
    buttonIds_ = {1, 2, 3, 4};
    Label1 = make<QLabel>(this, "Label1", QString::fromUtf8("Emissione Ricevuta n°:"));
    Label1->installEventFilter(this);
    TxtNumRicevuta = make<QLineEdit>(this, "TxtNumRicevuta");
    txtDataEmissione = make<QLineEdit>(this, "txtDataEmissione");
    TxtImponibile = make<QLineEdit>(this, "TxtImponibile");
    txtExtra = make<QLineEdit>(this, "txtExtra");
    txtTotaleConIVA = make<QLineEdit>(this, "txtTotaleConIVA");
    for (QLineEdit* e : {TxtNumRicevuta, txtDataEmissione, TxtImponibile, txtExtra, txtTotaleConIVA}) e->setEnabled(false);
    // Hidden and read-only, but not idle: CalcolaTotale copies the total into it, and issuing with
    // a free description takes its amount from here.
    txtCorrPagato = make<QLineEdit>(this, "txtCorrPagato");
    txtCorrPagato->hide();
    txtCorrPagato->setReadOnly(true);
    txtTavolo->hide();
    TxtNote = make<QComboBox>(this, "TxtNote");
    TxtNote->setEditable(true);
    CmbEccezzioni = make<QComboBox>(this, "CmbEccezzioni");
    CmbEccezzioni->hide();
    CheckChiusura = make<QCheckBox>(Frame1, "CheckChiusura", "Chiudi Tavolo");
    cmdConfermaStampa = make<QPushButton>(this, "cmdConfermaStampa", "Stampa");
    CmdOkDescr = make<QPushButton>(frDescrizioneLibera, "CmdOkDescr", "Ok");
    const char* taxLabels[] = {"Tax1", "tax2", "Tax3"};
    for (int i = 0; i < 3; ++i) {
        lblTax[i] = make<QLabel>(this, QStringLiteral("lblTax%1").arg(i + 1), QString::fromLatin1(taxLabels[i]));
        TxtTax[i] = make<QLineEdit>(this, QStringLiteral("TxtTax%1").arg(i + 1));
        TxtTax[i]->setEnabled(false);
        lblTax[i]->hide();
        TxtTax[i]->hide();
    }
    connect(cmdConfermaStampa, &QPushButton::clicked, this, [this] { cmdConfermaStampa_Click(); });
    connect(CmdOkDescr, &QPushButton::clicked, this, [this] { CmdOkDescr_Click(); });
    connect(CmbEccezzioni, qOverload<int>(&QComboBox::activated), this, [this] {
        if (CmbEccezzioni->currentText() == QString::fromUtf8("Menù Fisso")) TxtQtaMenuFisso->show();
    });
}

// ---------------------------------------------------------------------------------------------
// Opening.

void frmemissionericevuta::Form_Load() {
    // The opening is cut into separately guarded steps, so that a failure in one is kept apart
    // from the ones after it. Their order matters in places: the rows and the heading come from
    // the bill before the options are preset and the column widths are read.
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] { setCaption(parolaChiave(QStringLiteral("Ricevuta"))); });
    documentSession().MultiPagamentoConfermato = false;
    step([&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    ckSaldata->setChecked(true);
    // CaricaDatiComanda: a bill whose order number is no whole number stops the heading there.
    guard(QStringLiteral("CaricaDatiComanda"), [&] {
        BillForm* b = billOfStation();
        if (!b) return;
        NumComandaConto = static_cast<qint32>(readRegionalNumber(b->txtComanda->text()));
        copyHeading();
        txtDataEmissione->setText(regionalShortDate(platform::now().date()));
        // An empty extra on the bill becomes "0", so the total is worked out from a number and not
        // from a blank text.
        txtExtra->setText(b->txtExtra->text().isEmpty() ? QStringLiteral("0") : b->txtExtra->text());
        txtImportoSconto->setText(b->txtImportoSconto->text());
    });
    guard(QStringLiteral("RiempiLista"), [&] {
        if (BillForm* b = billOfStation()) fillRows(b->lstConto());
    });
    step([&] { TxtNumRicevuta->setText(CalcolaNumRicevuta()); });
    guard(QStringLiteral("CaricaComboModPag"), [&] {
        loadPaymentForms();
        loadExceptions(CmbEccezzioni);
        if (fiscalStation()) {
            CmbEccezzioni->setCurrentIndex(-1);
            CmbEccezzioni->hide();
        }
    });
    guard(QStringLiteral("CaricaComboNoteClienti"), [&] {
        TxtNote->clear();
        TxtNote->addItem(QString());
        for (const DocumentCustomer& c : documentServices().customers()) TxtNote->addItem(c.nome);
        TxtNote->setCurrentIndex(-1);
    });
    step([&] { createSkinElements(*this, 1, 51); });
    // Read once and used twice below, so that the look of the close-table button and the
    // visibility of the options frame agree.
    const bool shown = optionsShown();
    step([&] {
        DisegnaTasto(CmdMultiPagamento, 1, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(cmdConfermaStampa, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdEsci, 4, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdChiudiRicTav, 2, QStringLiteral("Blu"), shown ? 1 : 2, this, 0);
    });
    step([&] {
        applyBackColour();
        CaricaSfondoForm(*this);
    });
    UscitaConEsci = false;
    DescrizioneLiberaAttiva = false;
    Frame1->setVisible(shown);
    step([&] { presetOptions(kReceiptIssuedOpen); });
    step([&] {
        QString section = listSection();
        LeggiLarghezzaCampiLista(lstRicevuta(), 4, section, lstRicevuta());
    });
}

void frmemissionericevuta::Form_Activate() {
    try {
        if (isVisible()) Combo1->setFocus();
        showTableCaption();
        CalcolaTotale();
    } catch (...) {
    }
}

// Recomputes the totals from the rows, discount and extra, and spreads them over the fields, the
// bill session and the hidden paid amount. The flag turns away a nested call, should a change made
// here trigger another calculation. It is cleared after the catch, so a failed calculation does
// not block the next one.
void frmemissionericevuta::CalcolaTotale() {
    if (calculating_) return;
    calculating_ = true;
    try {
        const ReceiptTotals t =
            receiptTotals(lstRicevuta(), txtImportoSconto->text(), txtExtra->text(), station().italian(), documentServices().vatRates());
        lstRicevuta().changed();
        TxtImponibile->setText(t.imponibile);
        // receiptTotals can report that the discount was dropped; the field is then emptied so
        // that the window does not show a discount the total leaves out.
        if (t.scontoSvuotato) txtImportoSconto->clear();
        txtTotaleConIVA->setText(t.totale);
        billSession().ImportoConto = t.importo;
        txtCorrPagato->setText(t.totale);
        // Tax lines start hidden and appear as totals come in for them. The window has three label
        // and field pairs, so the tax list must not hold more than three entries.
        for (size_t i = 0; i < t.tasse.size(); ++i) {
            lblTax[i]->setText(t.tasse[i].etichetta);
            TxtTax[i]->setText(t.tasse[i].importo);
            lblTax[i]->show();
            TxtTax[i]->show();
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CalcolaTotale"));
    }
    calculating_ = false;
}

void frmemissionericevuta::CmdOkDescr_Click() {
    frDescrizioneLibera->hide();
    showFlashNotice(QStringLiteral("Operazione eseguita"));
}

void frmemissionericevuta::Label1_DblClick() {
    auto& pad = form<frmInserimentoDati>();
    pad.lblDatoPerCosa->setText(QStringLiteral("Nominativo del Cliente (Cognome e Nome)"));
    pad.txtDato->clear();
    pad.txtDato->show();
    pad.cbCentro->hide();
    pad.Tag = QStringLiteral("LET");
    pad.Show(vbModal);
    // The modal call returns when the pad is closed, and the text has to be fetched before Unload.
    // The name is kept in the order session, from where draft() puts it on the document.
    orderTaking().NominativoRicevuta = pad.txtDato->text();
    pad.Unload();
}

bool frmemissionericevuta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        return true;
    }
    return DocumentForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Issuing.

DocumentDraft frmemissionericevuta::draft(bool fixedMenuPhrase) const {
    DocumentDraft d = baseDraft();
    // With fixedMenuPhrase set, the exception "Menù Fisso" is replaced by the phrase from the
    // station settings; other exceptions stay as chosen. The comparison uses the translated text,
    // so it holds for the language in use.
    if (fixedMenuPhrase && d.eccezione == Traduci(QString::fromUtf8("Menù Fisso"))) d.eccezione = stationSettings().FraseEccezioneRicFat;
    d.extra = txtExtra->text();
    d.note = TxtNote->currentText();
    d.nominativo = orderTaking().NominativoRicevuta;
    return d;
}

bool frmemissionericevuta::fiscalReceipt() {
    BillForm* b = billOfStation();
    if (!b) return false;
    // A local copy, so whatever the call may write into it does not reach the waiter field; the
    // field's own text is passed separately in BillWindowTexts.
    QString waiter = txtCameriere->text();
    const ReceiptTill::Outcome o =
        StampaScontrinoZorid(b->lstConto(), txtImportoSconto->text(), txtCoperti->text(), waiter, lblTavolo->text(), TxtNumRicevuta->text(),
                             TxtNumComanda->text(), BillWindowTexts{txtsala->text(), txtCameriere->text(), b->txtExtra->text()});
    // A receipt that was printed but then interrupted counts as not issued, which keeps the table
    // open in the caller.
    return o.printed && !o.interrupted;
}

// Issues the receipt. The checks come first and leave without writing history or stock: a payment
// form must be chosen and must have a code. The document follows, then the bookkeeping, and the
// counter last. The flags recorded and fiscalIssued carry what really went out from the document
// part to the later steps.
void frmemissionericevuta::cmdConfermaStampa_Click() {
    const QString procedure = QStringLiteral("cmdConfermaStampa_Click");
    DocumentSession& s = documentSession();
    duplicateStop_ = false;
    if (Combo1->currentText().isEmpty()) {
        NewMsgBox(QString::fromUtf8("Selezionare la modalità di pagamento!"), 64, QStringLiteral("Attenzione!"));
        Combo1->setFocus();
        return;
    }
    guard(procedure, [&] { DisegnaTasto(cmdConfermaStampa, 3, QStringLiteral("Blu"), 2, this, 0); });
    QApplication::processEvents();
    s.VenditaNonConclusa = false;
    // Starts at 0, the value that means no code, so a lookup that assigns nothing ends at the same
    // message as an unknown payment form. The session receives the code before that test, so after
    // a refusal it holds 0.
    qint16 code = 0;
    step(procedure, [&] { code = documentServices().paymentCode(Combo1->currentText()); });
    s.CodicePagamento = code;
    if (code == 0) {
        NewMsgBox(QStringLiteral("Modalità di Pagamento non codificata - Modificare e riprovare"), 0);
        return;
    }
    step(procedure, [&] {
        if (BillForm* b = billOfStation()) b->txtTotDef->setText(txtTotaleConIVA->text());
    });

    // The document first: a receipt that is not recorded, or a fiscal sale that is not concluded,
    // ends the issue with nothing written and the window open.
    const bool fiscal = fiscalStation();
    const bool print = CheckStampa->isChecked();
    bool recorded = false, fiscalIssued = false;
    // A free description takes the place of the bill's rows on a non-fiscal station; a fiscal
    // station ignores the text and goes on to the row branches. The amount must be numeric even
    // when printing is off.
    if (!txtDesManuale->text().trimmed().isEmpty() && !fiscal) {
        if (!isRegionalNumber(txtCorrPagato->text())) {
            NewMsgBox(QStringLiteral("Definire un importo"), 0);
            return;
        }
        if (print) {
            DocumentDraft d = draft(false);
            d.descrizioneLibera = txtDesManuale->text();
            // The whole amount goes out as one row of quantity 1: with 120,00 in the hidden field,
            // both unit price and row total read 120,00.
            d.righe = {{txtDesManuale->text(), QStringLiteral("1"), txtCorrPagato->text(), txtCorrPagato->text()}};
            if (!StampaRicFat(d)) return;
            recorded = true;
        }
    } else if (lstRicevuta().count() == 0) {
        return;
    } else if (!fiscal) {
        if (print) {
            if (!StampaRicFat(draft(true))) return;
            recorded = true;
        }
    } else if (print && CheckChiusura->isChecked()) {
        if (!fiscalReceipt()) {
            s.VenditaNonConclusa = true;
            NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: il tavolo resta aperto."), 0);
            return;
        }
        fiscalIssued = true;
    }
    s.EsitoDocumento = 0;

    // Taken once, before the counter moves, so the split history and the order history carry the
    // same number.
    const QString number = historyNumber(recorded);
    if (TxtRipartizione->text() == QLatin1String("Ripartizione")) step(procedure, [&] { documentServices().splitHistory(1, number); });
    if (CheckChiusura->isChecked()) {
        step(procedure, [&] { documentServices().unloadStock(lstRicevuta(), parolaChiave(QStringLiteral("Ricevuta"))); });
        step(procedure, [&] { documentServices().orderHistory(1, number); });
        step(procedure, [&] {
            addPaymentRow(fiscal ? Traduci(QStringLiteral("Scontrino")) : parolaChiave(QStringLiteral("Ricevuta")), Combo1->currentText(),
                          mealTicketAmount(Combo1->currentText(), TxtImportoTicket->text(), txtTotaleConIVA->text()));
        });
        // Looked at after the payment row and reset at the start of each click. When set, the
        // window closes before the order is flagged as concluded and before the counter moves.
        if (duplicateStop_) {
            Unload();
            return;
        }
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        orderTaking().ContoConcluso = true;
    } else {
        markTable(txtTavolo->text(), kReceiptIssuedOpen, kBlue);
        orderTaking().ContoConcluso = false;
    }
    // The counter moves past the number a printed or fiscal receipt used.
    if (recorded || fiscalIssued) step(procedure, [] { IncrementaNumRicevuta(); });
    Unload();
}

// Closes the table by recording the document without printing it, which soloRegistrazione asks
// for. If the recording fails, the table is not closed and the window stays open, though the close
// box remains ticked.
void frmemissionericevuta::CmdChiudiRicTav_Click() {
    const QString procedure = QStringLiteral("cmdchiudirictav");
    // Style 4 is the Yes/No box and "7" is the answer No, as in the Windows message box codes; the
    // result arrives as text.
    if (NewMsgBox(QStringLiteral("Sicuro di Voler Chiudere il Tavolo? "), 4, QStringLiteral("Chiusura del Tavolo")) == QLatin1String("7")) return;
    if (!CheckChiusura->isChecked()) CheckChiusura->setChecked(true);
    qint16 code = 0;
    step(procedure, [&] { code = documentServices().paymentCode(Combo1->currentText()); });
    documentSession().CodicePagamento = code;
    DocumentDraft d = draft(false);
    d.soloRegistrazione = true;
    if (!StampaRicFat(d)) return;
    step(procedure, [&] { ChiudiTavolo(TxtCodTavolo->text()); });
    orderTaking().ContoConcluso = true;
    Unload();
}
