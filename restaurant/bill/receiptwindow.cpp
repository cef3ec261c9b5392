/*
 * Takes a table's bill from the bill window, shows it as a receipt and issues it together with the
 * writes that close the table. Form_Load copies the heading, extra, discount and rows;
 * CalcolaTotale turns them into the amounts on screen, total_ and the session's ImportoConto.
 * cmdConfermaStampa_Click checks the payment form, prepares one TableClose and sends it down one
 * path: with a recorded receipt, through fiscalClose, or alone. CmdChiudiRicTav_Click records
 * without printing and then closes the table. The outcome is left in documentSession() and
 * orderTaking().
 */
#include "restaurant/bill/receiptwindow.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboardswitch.h"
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
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentissue.h"
#include "restaurant/bill/documentprint.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/tableplan/tablevector.h"
#include "platform/unitofwork.h"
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
// Windows colour order, with blue in the high byte and red in the low one.
constexpr qint32 kBlue = 0xFF0000;

// Runs during static initialisation and only hands over a lambda; the window itself is asked for
// when that lambda is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmemissionericevuta>(); });
    return true;
}();

}  // namespace

frmemissionericevuta::frmemissionericevuta() : DocumentForm(false) {
    setObjectName(kName);
    buttonIds_ = {1, 2, 3, 4};
    Label1 = namedControl<QLabel>(this, "Label1", QString::fromUtf8("Emissione Ricevuta n°:"));
    // QLabel has no double-click signal, so eventFilter catches the event for Label1_DblClick.
    Label1->installEventFilter(this);
    TxtNumRicevuta = namedControl<QLineEdit>(this, "TxtNumRicevuta");
    txtDataEmissione = namedControl<QLineEdit>(this, "txtDataEmissione");
    TxtImponibile = namedControl<QLineEdit>(this, "TxtImponibile");
    txtExtra = namedControl<QLineEdit>(this, "txtExtra");
    txtTotaleConIVA = namedControl<QLineEdit>(this, "txtTotaleConIVA");
    for (QLineEdit* e : {TxtNumRicevuta, txtDataEmissione, TxtImponibile, txtExtra, txtTotaleConIVA}) e->setEnabled(false);
    // Never on show, yet in use: CalcolaTotale writes the total here, and the free-description
    // branch of cmdConfermaStampa_Click reads its amount from here.
    txtCorrPagato = namedControl<QLineEdit>(this, "txtCorrPagato");
    txtCorrPagato->hide();
    txtCorrPagato->setReadOnly(true);
    txtTavolo->hide();
    TxtNote = namedControl<QComboBox>(this, "TxtNote");
    TxtNote->setEditable(true);
    CmbEccezzioni = namedControl<QComboBox>(this, "CmbEccezzioni");
    CmbEccezzioni->hide();
    // The receipt's total stands out on its light yellow box; the exceptions' box is grey.
    setBackColor(txtTotaleConIVA, RGB(255, 255, 192));
    setBackColor(CmbEccezzioni, RGB(224, 224, 224));
    CheckChiusura = namedControl<QCheckBox>(Frame1, "CheckChiusura", "Chiudi Tavolo");
    cmdConfermaStampa = namedControl<QPushButton>(this, "cmdConfermaStampa", "Stampa");
    CmdOkDescr = namedControl<QPushButton>(frDescrizioneLibera, "CmdOkDescr", "Ok");
    // Placeholder texts: CalcolaTotale sets the real label and shows a row when there is a tax for
    // it.
    const char* taxLabels[] = {"Tax1", "tax2", "Tax3"};
    for (int i = 0; i < 3; ++i) {
        lblTax[i] = namedControl<QLabel>(this, QStringLiteral("lblTax%1").arg(i + 1), QString::fromLatin1(taxLabels[i]));
        TxtTax[i] = namedControl<QLineEdit>(this, QStringLiteral("TxtTax%1").arg(i + 1));
        TxtTax[i]->setEnabled(false);
        lblTax[i]->hide();
        TxtTax[i]->hide();
    }
    // Has to follow the creation of the controls, since it places them through the member pointers
    // set above.
    layOutControls();
    connect(cmdConfermaStampa, &QPushButton::clicked, this, [this] { cmdConfermaStampa_Click(); });
    connect(CmdOkDescr, &QPushButton::clicked, this, [this] { CmdOkDescr_Click(); });
}

// The number and date on top, the heading, the bill's rows with the note and the payment form
// under them, the amounts and the options on the right, the keys across the bottom.
void frmemissionericevuta::layOutControls() {
    setTwipsGeometry(Label1, 120, 120, 2700, kRow);
    setTwipsGeometry(TxtNumRicevuta, 2880, 120, 1500, kRow);
    titleLeftOf(txtDataEmissione, "lblData", "Data", 4440, 120, 900, 1500);
    for (QLineEdit* e : {TxtNumRicevuta, txtDataEmissione}) e->setAlignment(Qt::AlignCenter);
    layOutHeading(660);
    setTwipsGeometry(lstRicevutaView, 120, 1500, 7200, 4080);
    Label12 = namedControl<QLabel>(
        this, "Label12", QString::fromUtf8("N.B.:-Per rendere la ricevuta nominativa fare doppio click sulla scritta sottostante"));
    Label12->setWordWrap(true);
    setTwipsGeometry(Label12, 120, 5640, 7200, 480);
    titleLeftOf(TxtNote, "lblNote", "Note/Clienti", 120, 6180, 2400, 4740);
    titleLeftOf(Combo1, "lblPagamento", "Modalità di Pagamento", 120, 6720, 2400, 4740);

    // The boxes take what is left up to a right margin of 120: kWidth - 120 - 7500 - 2100 - 60,
    // that is kWidth - 9780.
    const int right = 7500, titleWidth = 2100, boxWidth = kWidth - 120 - right - titleWidth - 60;
    titleLeftOf(TxtImponibile, "lblTotale", "Totale", right, 1500, titleWidth, boxWidth);
    titleLeftOf(txtImportoSconto, "lblSconto", "Sconto", right, 2000, titleWidth, boxWidth);
    titleLeftOf(txtExtra, "lblExtra", "Extra", right, 2500, titleWidth, boxWidth);
    titleLeftOf(txtTotaleConIVA, "lblTotaleRicevuta", "Totale Ricevuta", right, 3000, titleWidth, boxWidth);
    layOutExceptions();
    // The tax rows start at 3500, 3980 and 4460, which keeps them above Frame1 at 5040.
    for (int i = 0; i < 3; ++i) {
        setTwipsGeometry(lblTax[i], right, 3500 + i * 480, titleWidth, kRow);
        setTwipsGeometry(TxtTax[i], right + titleWidth + 60, 3500 + i * 480, boxWidth, kRow);
        lblTax[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setTwipsGeometry(Frame1, right, 5040, kWidth - 120 - right, 2100);
    // Three boxes 540 high, one every 570; the last ends at 1980, within the frame's 2100.
    setTwipsGeometry(ckSaldata, 180, 300, 4000, 540);
    setTwipsGeometry(CheckStampa, 180, 870, 4000, 540);
    setTwipsGeometry(CheckChiusura, 180, 1440, 4000, 540);

    layOutKeys({cmdDescrizione, CmdMultiPagamento, CmdChiudiRicTav, cmdConfermaStampa, CmdEsci}, 7680, 1080);
    layOutPanels();
    setTwipsGeometry(CmdOkDescr, 240, 1320, 2760, 840);
}

// ---------------------------------------------------------------------------------------------
// Opening.

void frmemissionericevuta::Form_Load() {
    // Hides the inherited step within this method, so that each piece of the loading is guarded on
    // its own under the name Form_Load.
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] { setCaption(parolaChiave(QStringLiteral("Ricevuta"))); });
    // A split payment confirmed for an earlier document must not count for this one.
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
        // CalcolaTotale later reads these two back through extra() and discount(), so they belong
        // to the loading and not to the totals.
        setExtra(b->extra());
        setDiscount(b->discount());
    });
    guard(QStringLiteral("RiempiLista"), [&] {
        if (BillForm* b = billOfStation()) fillRows(b->lstConto());
    });
    step([&] { TxtNumRicevuta->setText(CalcolaNumRicevuta()); });
    guard(QStringLiteral("CaricaComboModPag"), [&] {
        loadPaymentForms();
        loadExceptions(CmbEccezzioni);
        // With a fiscal printer no exception is offered: index -1 drops the selection as well, so
        // the hidden box keeps no preselected entry.
        if (fiscalDevice().fiscalPrinter()) {
            CmbEccezzioni->setCurrentIndex(-1);
            CmbEccezzioni->hide();
        }
    });
    guard(QStringLiteral("CaricaComboNoteClienti"), [&] {
        // an empty entry and the customers' names, as one list (a year's 50,000 customers added one
        // by one, each measured again when the window took its colours, were most of its opening)
        QStringList names{QString()};
        for (const DocumentCustomer& c : documentServices().customers()) names << c.nome;
        setComboEntries(TxtNote, names);
        // Nothing is preselected. The box is editable, and draft() takes its text as it stands, a
        // listed customer or a typed note.
        TxtNote->setCurrentIndex(-1);
    });
    step([&] { createSkinElements(*this, 1, 51); });
    // Read once, so that the drawing of CmdChiudiRicTav and the visibility of Frame1 follow the
    // same answer.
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
    step([&] { translateHeaders(lstRicevuta()); });
    UscitaConEsci = false;
    DescrizioneLiberaAttiva = false;
    // Hiding the frame does not switch its options off: cmdConfermaStampa_Click reads CheckStampa
    // and CheckChiusura whether or not they are on show.
    Frame1->setVisible(shown);
    step([&] { presetOptions(kReceiptIssuedOpen); });
    step([&] {
        QString section = listSection();
        LeggiLarghezzaCampiLista(lstRicevuta(), 4, section, lstRicevuta());
    });
}

void frmemissionericevuta::Form_Activate() {
    try {
        // CalcolaTotale logs its own errors, so the empty catch below concerns the focus and the
        // caption; a failure there ends the activation quietly.
        if (isVisible()) Combo1->setFocus();
        showTableCaption();
        CalcolaTotale();
    } catch (...) {
    }
}

void frmemissionericevuta::CalcolaTotale() {
    // Writing the rows and boxes below can set off another recalculation through recompute(); a
    // nested call returns at once instead of looping.
    if (calculating_) return;
    calculating_ = true;
    try {
        // All figures come from this one result, worked out before any box is touched, so clearing
        // the discount box further down does not alter the totals being shown.
        const ReceiptTotals t =
            receiptTotals(lstRicevuta(), discount(), extra());
        lstRicevuta().changed();
        TxtImponibile->setText(t.imponibile);
        if (t.scontoSvuotato) txtImportoSconto->clear();
        txtTotaleConIVA->setText(t.totale);
        // The amount itself is kept next to its text, so that later steps need not read it back
        // from a formatted box.
        total_ = t.importo;
        billSession().ImportoConto = t.importo;
        txtCorrPagato->setText(t.totale);
        // lblTax and TxtTax have three elements, so t.tasse may hold at most three. With no taxes
        // the loop does nothing.
        for (size_t i = 0; i < t.tasse.size(); ++i) {
            lblTax[i]->setText(t.tasse[i].etichetta);
            TxtTax[i]->setText(t.tasse[i].importo);
            lblTax[i]->show();
            TxtTax[i]->show();
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CalcolaTotale"));
    }
    // Placed after the catch, so a failed calculation does not block the following ones.
    calculating_ = false;
}

void frmemissionericevuta::CmdOkDescr_Click() {
    // Only puts the panel away. The text stays in txtDesManuale and takes effect at "Stampa",
    // where a description that is not blank replaces the bill's rows on a station without a fiscal
    // printer.
    frDescrizioneLibera->hide();
    showFlashNotice(QStringLiteral("Operazione eseguita"));
}

void frmemissionericevuta::Label1_DblClick() {
    auto& pad = form<frmInserimentoDati>();
    pad.lblDatoPerCosa->setText(QStringLiteral("Nominativo del Cliente (Cognome e Nome)"));
    // Emptied first, so a pad closed with nothing typed stores an empty name and drops the one
    // given before.
    pad.txtDato->clear();
    pad.txtDato->show();
    pad.cbCentro->hide();
    pad.Tag = QStringLiteral("LET");
    pad.Show(vbModal);
    // Read after the modal pad has closed and before Unload, while its text is still there.
    // draft() puts the name on the document.
    orderTaking().NominativoRicevuta = pad.txtDato->text();
    pad.Unload();
}

bool frmemissionericevuta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        // The double click is used up here; other events go on to DocumentForm.
        return true;
    }
    return DocumentForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Issuing.

DocumentDraft frmemissionericevuta::draft(bool fixedMenuPhrase) const {
    DocumentDraft d = baseDraft();
    // The keyword is matched exactly, capitals and accent included. Only the issue of the bill's
    // rows asks for the phrase; the free description and "Chiudi Tavolo" pass false and keep the
    // keyword.
    if (fixedMenuPhrase && d.eccezione == QString::fromUtf8("Menù Fisso")) d.eccezione = stationSettings().FraseEccezioneRicFat;
    d.note = TxtNote->currentText();
    d.nominativo = orderTaking().NominativoRicevuta;
    return d;
}

bool frmemissionericevuta::fiscalClose(TableClose close) {
    // The order of the steps matters: mark the order as pending, print, write the record and the
    // close in one unit, commit. The mark is what lets a later attempt recognise a receipt that
    // was printed but not recorded. close is a copy, because the history number is filled in on
    // the way.
    const QString procedure = QStringLiteral("cmdConfermaStampa_Click");
    BillForm* b = billOfStation();
    if (!b) return false;
    const qint64 order = close.order;
    // Taken before printing, so the record keeps the waiter's name as the window shows it.
    const BillWindowTexts texts{txtsala->text(), txtCameriere->text(), b->txtExtra->text()};
    RestaurantReceiptRecord record;
    // A receipt started for this order by a station that stopped before recording it: only the
    // operator can tell whether it came out of the printer.
    bool print = true;
    if (receiptPending(order)) {
        // "7" is the No button of a Yes/No box. No means that nothing came out, so the old mark
        // goes and the receipt is printed afresh; Yes leads to recording without printing.
        print = NewMsgBox(pendingReceiptQuestion(), 4, QStringLiteral("Scontrino fiscale")) == QLatin1String("7");
        if (print) clearReceiptPending(order);
        // It came out: the till's books get the sale it kept for the order, once, through the
        // booking a printed sale goes through; the table's record follows.
        else if (ReceiptTill* till = receiptTill()) {
            try {
                till->bookPendingSale(order);
            } catch (...) {
                // The mark stays in place, so the next attempt asks the question again.
                TracciaErrore(currentError(), name(), procedure);
                NewMsgBox(receiptNotRecordedNotice(), 0);
                return false;
            }
        }
    }
    if (print) {
        // Marked before the printer is touched: without a mark, a stop between printing and
        // recording would leave no trace, so a failure here ends the issue with nothing printed.
        if (!markReceiptPending(order)) {
            NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: il tavolo resta aperto."), 0);
            return false;
        }
        reachTableCloseStage(TableCloseStage::Marked);
        // A separate variable because printRestaurantReceipt takes it by reference and turns a
        // blank text into "-"; texts.cameriere is not affected.
        QString waiter = txtCameriere->text();
        // A split part prints its own rows; the whole bill the bill window's.
        const std::optional<ListModel>& part = documentSession().RigheScontrinoParte;
        // The till keeps the whole bill's sale under the order until it is booked (a part's is
        // booked with the part).
        const ReceiptTill::Outcome o = printRestaurantReceipt(part ? *part : b->lstConto(), discount().value_or(platform::Currency()), txtCoperti->text(), waiter,
                                                              lblTavolo->text(), TxtNumComanda->text(), texts, record, part ? 0 : order,
                                                              documentSession().CodicePagamento,
                                                              mealTickets(Combo1->currentText(), TxtImportoTicket->text(), documentTotal()));
        // No concluded sale means no receipt to account for, so the mark is taken back and the
        // next attempt prints without asking.
        if (!o.printed || o.interrupted) {
            clearReceiptPending(order);
            documentSession().VenditaNonConclusa = true;
            NewMsgBox(part ? QStringLiteral("Scontrino fiscale non emesso: il conto resta aperto.")
                           : QStringLiteral("Scontrino fiscale non emesso: il tavolo resta aperto."),
                      0);
            return false;
        }
        reachTableCloseStage(TableCloseStage::Printed);
    } else {
        // Recorded after the fact: the till's number of that receipt is not known here.
        const platform::Currency total = documentTotal();
        // The number is 0, the time is that of the recording and not of the printing, and a
        // missing discount counts as 0. The payment form is the one chosen in this attempt.
        record = RestaurantReceiptRecord{platform::now(), 0, total, discount().value_or(platform::Currency()), TxtNumComanda->text(),
                                         texts.sala, lblTavolo->text(), txtCoperti->text(), texts.cameriere,
                                         paymentKeyword(documentSession().CodicePagamento),
                                         QStringLiteral("-"), texts.extra, total};
        TracciaErrore(name(), procedure + QStringLiteral(" - scontrino registrato dopo un'interruzione, comanda ") + QString::number(order));
    }
    try {
        // The receipt's record comes first because it yields the number that the close carries as
        // historyNumber. If either write fails, the commit is not reached.
        platform::UnitOfWork uow = openTableCloseUnit();
        close.historyNumber = writeReceiptRecord(uow, record);
        writeTableClose(uow, close);
        reachTableCloseStage(TableCloseStage::Writing);
        uow.commit();
    } catch (...) {
        // The receipt is already out, so the pending mark is left on purpose: at the next attempt
        // the operator can answer that it was printed, and it is recorded without a second one.
        TracciaErrore(currentError(), name(), procedure);
        NewMsgBox(receiptNotRecordedNotice(), 0);
        return false;
    }
    reachTableCloseStage(TableCloseStage::Committed);
    // A part's order stays open for the other parts: its receipt is recorded, so no mark is left.
    if (!close.closeTable) clearReceiptPending(order);
    // Reached only after the commit, so the caller can count the close as written.
    return true;
}

void frmemissionericevuta::cmdConfermaStampa_Click() {
    // Runs in three stages: checks that end with nothing written, one branch that may issue a
    // document, and the marking of the table. The window is unloaded at the end, or earlier when a
    // split part's receipt fails or duplicateStop_ is set.
    const QString procedure = QStringLiteral("cmdConfermaStampa_Click");
    DocumentSession& s = documentSession();
    duplicateStop_ = false;
    if (Combo1->currentText().isEmpty()) {
        NewMsgBox(QString::fromUtf8("Selezionare la modalità di pagamento!"), 64, QStringLiteral("Attenzione!"));
        Combo1->setFocus();
        return;
    }
    guard(procedure, [&] { DisegnaTasto(cmdConfermaStampa, 3, QStringLiteral("Blu"), 2, this, 0); });
    // Printing and recording run in this same call and hold up the window, so the key is redrawn
    // before they start.
    paintNow();
    s.VenditaNonConclusa = false;
    // 0 stands for no code, so a lookup that fails and a form without a code end in the same
    // message. The session gets the code before the branches because fiscalClose reads it from
    // there.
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

    // The document and everything the close writes are one act: a receipt that is not recorded,
    // or a fiscal sale that is not concluded, ends the issue with nothing written and the window
    // open. A recorded receipt carries the close in its own unit.
    const bool fiscal = fiscalDevice().fiscalPrinter();
    const bool print = CheckStampa->isChecked();
    TableClose close;
    // Prepared before anything is printed: if the close cannot be put together, the issue stops
    // here with no document.
    if (!step(procedure, [&] {
            close = tableClose(fiscal ? QStringLiteral("Scontrino") : QStringLiteral("Ricevuta"),
                               TxtCodTavolo->text());
        }))
        return;
    // A recorded receipt carries the close in its unit, under the number it takes.
    const auto record = [this, close](DocumentDraft d) {
        // The close has to be attached before StampaRicFat, which does the recording. close is
        // captured by value and the draft is a copy, so neither changes for the code below.
        recordWithClose(d, close);
        if (!StampaRicFat(d)) return false;
        // A complimentary receipt is issued with no discount: the box drops the one typed.
        if (d.eccezione.toUpper() == QLatin1String("OMAGGIO")) txtImportoSconto->clear();
        return true;
    };
    // Tells whether a document has already carried the close. It must be set in every branch that
    // records one, or writeCloseAlone below would write the close a second time.
    bool written = false;
    // A description of blanks only counts as none. When there is one, it goes before the rows,
    // which are then not looked at.
    if (!txtDesManuale->text().trimmed().isEmpty() && !fiscal) {
        // The amount typed for the free description, read once, here.
        const std::optional<platform::Currency> typed = typedAmount(txtCorrPagato->text());
        if (!typed) {
            NewMsgBox(QStringLiteral("Definire un importo"), 0);
            return;
        }
        // With printing off no receipt is made: written stays false and the close is written
        // alone. The amount above is required all the same.
        if (print) {
            DocumentDraft d = draft(false);
            d.descrizioneLibera = txtDesManuale->text();
            // The description becomes a single row of quantity 1, with the amount as both price
            // and total: 25.00 gives 1 x 25.00 = 25.00.
            d.righe = {documentRow(txtDesManuale->text(), 1, *typed, *typed)};
            if (!record(d)) return;
            written = true;
        }
    } else if (lstRicevuta().count() == 0) {
        // No rows and no free description: nothing to issue, and the window stays open.
        return;
    } else if (!fiscal) {
        if (print) {
            if (!record(draft(true))) return;
            written = true;
        }
    } else if (print && CheckChiusura->isChecked()) {
        // On a fiscal-printer station the receipt is issued here only when the table closes with
        // it. A failure leaves the window open for another attempt.
        if (!fiscalClose(close)) return;
        written = true;
    } else if (close.splitPart && s.RigheScontrinoParte) {
        // A split part: its own rows on its fiscal receipt, its history and stock with it. A part
        // whose receipt did not come out is not issued: back to the split, where it stays.
        if (!fiscalClose(close)) {
            Unload();
            return;
        }
        written = true;
    }
    s.EsitoDocumento = 0;
    // Also covers the fiscal station when neither branch above applies. If the close is not
    // written the table is left unmarked, and the window stays open unless duplicateStop_ was set
    // since the start of this call.
    if (!written && !writeCloseAlone(close, procedure)) {
        if (duplicateStop_) Unload();
        return;
    }
    if (CheckChiusura->isChecked()) {
        // Tells the order window that the bill is concluded. In the other case the table is only
        // marked as having its receipt, and the bill counts as still open.
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        orderTaking().ContoConcluso = true;
    } else {
        markTable(txtTavolo->text(), kReceiptIssuedOpen, kBlue);
        orderTaking().ContoConcluso = false;
    }
    Unload();
}

void frmemissionericevuta::CmdChiudiRicTav_Click() {
    const QString procedure = QStringLiteral("cmdchiudirictav");
    // "7" is the No button: nothing has been changed up to here.
    if (NewMsgBox(QStringLiteral("Sicuro di Voler Chiudere il Tavolo? "), 4, QStringLiteral("Chiusura del Tavolo")) == QLatin1String("7")) return;
    if (!CheckChiusura->isChecked()) CheckChiusura->setChecked(true);
    qint16 code = 0;
    step(procedure, [&] { code = documentServices().paymentCode(Combo1->currentText()); });
    documentSession().CodicePagamento = code;
    DocumentDraft d = draft(false);
    // Makes StampaRicFat record the receipt without printing it.
    d.soloRegistrazione = true;
    // Recording comes before closing: a receipt that fails leaves the table and the window open.
    if (!StampaRicFat(d)) return;
    step(procedure, [&] { ChiudiTavolo(TxtCodTavolo->text()); });
    orderTaking().ContoConcluso = true;
    Unload();
}
