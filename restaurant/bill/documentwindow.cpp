#include "restaurant/bill/documentwindow.h"
#include "restaurant/base/takeawayroom.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/touchfields.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/apperror.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/billrequests.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tablevector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DocumentForm::DocumentForm(bool invoice)
    : Label5(this, "Label5"), LblQtaMenuFisso(this, QString::fromUtf8("LblQtaMenùFisso")), invoice_(invoice) {
    txtsala = namedControl<QLineEdit>(this, "txtsala");
    txtTavolo = namedControl<QLineEdit>(this, "txtTavolo");
    lblTavolo = namedControl<QLabel>(this, "lblTavolo");
    LblTavoloCaption = Label5.place(2, new QLabel(QStringLiteral("Tavolo")));
    Label5.place(1, new QLabel(QStringLiteral("Sala")));
    Label5.place(3, new QLabel(QStringLiteral("Cameriere")));
    Label5.place(4, new QLabel(QStringLiteral("Coperti")));
    txtCoperti = namedControl<QLineEdit>(this, "txtCoperti");
    txtCameriere = namedControl<QLineEdit>(this, "txtCameriere");
    TxtNumComanda = namedControl<QLineEdit>(this, "TxtNumComanda");
    TxtCodTavolo = namedControl<QLineEdit>(this, "TxtCodTavolo");
    TxtRipartizione = namedControl<QLineEdit>(this, "TxtRipartizione");
    TxtQtaMenuFisso = namedControl<QLineEdit>(this, QString::fromUtf8("TxtQtaMenùFisso"));
    TxtQtaMenuFisso->setText(QStringLiteral("1"));
    for (QLineEdit* hidden : {TxtCodTavolo, TxtRipartizione, TxtQtaMenuFisso, txtTavolo, TxtNumComanda}) hidden->hide();  // lblTavolo shows the table
    LblQtaMenuFisso.place(4, new QLabel(QString::fromUtf8("Qtà")))->hide();

    Combo1 = namedControl<QComboBox>(this, "Combo1");
    FrTicket = namedControl<QGroupBox>(this, "FrTicket", "Inserisci importo del Ticket");
    TxtImportoTicket = namedControl<QLineEdit>(FrTicket, "TxtImportoTicket");
    TxtImportoTicket->setMaxLength(29);
    cmdOkTicket = namedControl<QPushButton>(FrTicket, "cmdOkTicket", "Ok");
    FrTicket->hide();
    txtImportoSconto = namedControl<QLineEdit>(this, "txtImportoSconto");
    cmdDescrizione = namedControl<QPushButton>(this, "cmdDescrizione", invoice ? "Ins. Descrizione" : "Descrizione generica");
    frDescrizioneLibera = namedControl<QGroupBox>(this, "frDescrizioneLibera", "Inserisci descrizione libera");
    txtDesManuale = namedControl<QLineEdit>(frDescrizioneLibera, "txtDesManuale");
    txtDesManuale->setMaxLength(29);
    cmdAnnullaDesLibera = namedControl<QPushButton>(frDescrizioneLibera, "cmdAnnullaDesLibera", invoice ? "Annulla Inserimento" : "Annulla");
    if (invoice) {
        // The invoice's panel says how long a description may be.
        auto* hint = namedControl<QLabel>(frDescrizioneLibera, "LblMaxCaratteri", "* :- Max 28 caratteri");
        setTwipsGeometry(hint, 240, 1080, 2880, 360);
    }
    frDescrizioneLibera->hide();
    // Both panels open over other controls: drawn whole, nothing of those shows through them.
    for (QGroupBox* panel : {FrTicket, frDescrizioneLibera}) panel->setAutoFillBackground(true);
    CmdMultiPagamento = namedControl<QPushButton>(this, "CmdMultiPagamento", "Multi pagamento");
    CmdChiudiRicTav = namedControl<QPushButton>(this, "CmdChiudiRicTav", "Chiudi Tavolo");
    CmdEsci = namedControl<QPushButton>(this, "CmdEsci", "Esci");
    Frame1 = namedControl<QGroupBox>(this, "Frame1", "Opzioni");
    ckSaldata = namedControl<QCheckBox>(Frame1, "ckSaldata", "Saldata");
    CheckStampa = namedControl<QCheckBox>(Frame1, "CheckStampa", "Stampa");
    ImgKeyVirtual = namedControl<QLabel>(this, "ImgKeyVirtual");
    ImgHelp = namedControl<QLabel>(this, "ImgHelp", "?");
    ImgHelp->setAlignment(Qt::AlignCenter);
    // A touch lifted from either icon opens the window's manual or switches the keyboard.
    for (QLabel* icon : {ImgHelp, ImgKeyVirtual}) icon->installEventFilter(this);

    rows_.Name = QStringLiteral("lstRicevuta");
    for (const char* h : {"Descrizione", invoice ? "Qtà" : "Qtà", invoice ? "Costo Un." : "Prezzo Un.", "Totale"})
        rows_.addColumn(QString::fromUtf8(h));
    lstRicevutaView = new ListView(&rows_, this);
    lstRicevutaView->setObjectName("lstRicevuta");

    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(cmdOkTicket, &QPushButton::clicked, this, [this] { cmdOkTicket_Click(); });
    connect(cmdDescrizione, &QPushButton::clicked, this, [this] { cmdDescrizione_Click(); });
    connect(cmdAnnullaDesLibera, &QPushButton::clicked, this, [this] { cmdAnnullaDesLibera_Click(); });
    connect(CmdMultiPagamento, &QPushButton::clicked, this, [this] { CmdMultiPagamento_Click(); });
    connect(CmdChiudiRicTav, &QPushButton::clicked, this, [this] { CmdChiudiRicTav_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(txtImportoSconto, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (!drawingDiscount_) discount_ = typedAmount(typedInStationForm(typed));
        recompute();
    });
    for (QLineEdit* box : {TxtImportoTicket, txtImportoSconto, txtDesManuale}) box->installEventFilter(this);
    createSkinArrays();
}

DocumentForm::~DocumentForm() { delete lstRicevutaView; }

BillForm* DocumentForm::billOfStation() { return loadedBillForm(station().layout1024); }

void DocumentForm::fillRows(const ListModel& lstConto) {
    std::vector<ListItem> rows;
    for (const ListItem& from : lstConto.items()) {
        ListItem to;
        to.Text = from.Text;
        to.setSubItems(1, from.SubItems(billcol::Qta));
        to.setSubItems(2, from.SubItems(billcol::PrezzoMenu));
        to.setSubItems(3, from.SubItems(billcol::Prezzo));
        // Not shown: the dish's code, by which the close unloads its stock whatever the text says.
        to.setSubItems(billcol::CodPiatto, from.SubItems(billcol::CodPiatto));
        to.Value = from.Value;  // the line's figures
        rows.push_back(std::move(to));
    }
    rows_.setItems(std::move(rows));
}

void DocumentForm::copyHeading() {
    BillForm* b = billOfStation();
    if (!b) return;
    txtsala->setText(b->txtsala->text());
    txtTavolo->setText(b->txtTavolo->text());
    lblTavolo->setText(b->lblTavolo->text());
    txtCoperti->setText(b->txtCoperti->text());
    txtCameriere->setText(b->txtCartella->text());
    billOrder_ = b->txtComanda->text();
}

void DocumentForm::showTableCaption() {
    const bool takeAway = isTakeAwayRoom(txtsala->text());
    LblTavoloCaption->setText(takeAway ? parolaChiave(QStringLiteral("Cliente")) : Traduci(QStringLiteral("Tavolo")));
}

void DocumentForm::applyBackColour() {
    setStyleSheet(name() + QStringLiteral(" { background-color: ") + toQColor(static_cast<WinColor>(interfaceSettings().Sfondo2)).name() +
                  QStringLiteral("; }"));
}

void DocumentForm::layOutHeading(int top) {
    setClientTwips(this, kWidth, kHeight);
    centerWindow(this);
    const std::pair<int, QWidget*> fields[] = {{1, txtsala}, {2, lblTavolo}, {3, txtCameriere}, {4, txtCoperti}};
    int left = 120;
    for (const auto& [title, field] : fields) {
        const int width = title == 4 ? 1000 : 1700;
        setTwipsGeometry(Label5[title], left, top, width, 260);
        setTwipsGeometry(field, left, top + 260, width, kRow);
        left += width + 60;
    }
    lblTavolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QLabel* DocumentForm::titleLeftOf(QWidget* field, const char* name, const char* caption, int left, int top, int titleWidth,
                                  int fieldWidth) {
    QLabel* title = namedControl<QLabel>(this, QString::fromLatin1(name), QString::fromUtf8(caption));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwipsGeometry(title, left, top, titleWidth, kRow);
    setTwipsGeometry(field, left + titleWidth + 60, top, fieldWidth, kRow);
    return title;
}

void DocumentForm::layOutPanels() {
    setTwipsGeometry(ImgHelp, kWidth - 480, 120, 360, 360);
    setTwipsGeometry(ImgKeyVirtual, kWidth - 1080, 60, 480, 480);
    setTwipsGeometry(FrTicket, 3000, 3000, 6000, 1500);
    setTwipsGeometry(TxtImportoTicket, 240, 480, 3600, 600);
    setTwipsGeometry(cmdOkTicket, 4080, 420, 1680, 720);
    // The free description lies over the bill's rows, which it stands for: the customer's boxes
    // and the payment beside them stay in reach while it is open.
    const TwipsRect rows = twipsGeometry(lstRicevutaView);
    const int width = rows.width - 120;
    setTwipsGeometry(frDescrizioneLibera, rows.left + 60, rows.top + 480, width, 2400);
    setTwipsGeometry(txtDesManuale, 240, 420, width - 480, 600);
    setTwipsGeometry(cmdAnnullaDesLibera, width - 240 - 2760, 1320, 2760, 840);
}

void DocumentForm::layOutKeys(const std::vector<QWidget*>& keys, int top, int height) {
    const int n = static_cast<int>(keys.size());
    const int width = (kWidth - 240 - (n - 1) * 120) / n;
    for (int k = 0; k < n; ++k) setTwipsGeometry(keys[static_cast<size_t>(k)], 120 + k * (width + 120), top, width, height);
}

void DocumentForm::markTable(const QString& table, qint16 state, qint32 colour) {
    const int entry = CercapuntDati(static_cast<qint16>(leadingNumber(table)));
    if (entry < 0 || entry >= static_cast<int>(VettoreTavoli.size())) return;
    VettoreTavoli[entry].StatoConto = state;
    VettoreTavoli[entry].ColoreStato = colour;
}

void DocumentForm::presetOptions(qint16 issuedState) {
    if (stationSettings().STAMPA_E_CHIUDI) {
        closeBox()->setChecked(true);
        CheckStampa->setChecked(true);
        return;
    }
    const int entry = CercapuntDati(static_cast<qint16>(leadingNumber(txtTavolo->text())));
    const bool issued = entry >= 0 && entry < static_cast<int>(VettoreTavoli.size()) && VettoreTavoli[entry].StatoConto == issuedState;
    closeBox()->setChecked(issued);
    CheckStampa->setChecked(!issued);
}

bool DocumentForm::optionsShown() {
    return LeggiIni(station().databaseRoot + QStringLiteral("\\StFisc.ini"), QStringLiteral("Ordine"), QStringLiteral("ChiudiTavoloRicFat"),
                    QStringLiteral("Falso"))
               .toUpper() != QLatin1String("FALSO");
}

void DocumentForm::loadPaymentForms() {
    Combo1->clear();
    Combo1->addItems(documentServices().paymentForms());
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

void DocumentForm::loadExceptions(QComboBox* combo) {
    combo->clear();
    combo->addItem(QString());
    // Shown in the station's words, stored and acted on as the keyword: a staff meal is recorded as
    // "PASTI PER PERSONALE", the word the documents' paid test and the takings know it by.
    const struct {
        const char *shown, *keyword;
    } exceptions[] = {{"Menù Fisso", "Menù Fisso"}, {"Omaggio", "Omaggio"}, {"Pasto Personale", "PASTI PER PERSONALE"},
                      {"Gruppi", "Gruppi"}, {"Rinuncia", "Rinuncia"}};
    for (const auto& e : exceptions) combo->addItem(Traduci(QString::fromUtf8(e.shown)), QString::fromUtf8(e.keyword));
    combo->setCurrentIndex(0);
}

void DocumentForm::exceptionChosen() {
    if (exceptionKeyword() != QString::fromUtf8("Menù Fisso")) return;
    TxtQtaMenuFisso->show();
    LblQtaMenuFisso[4]->show();
}

void DocumentForm::layOutExceptions() {
    // On the heading's row after the covers, titled above as the heading's boxes are: clear of the
    // amounts and tax rows, on an 800x600 screen as on a larger one.
    const int left = 6460, top = 660, width = 1700, quantityWidth = 1000;
    QLabel* exceptionsTitle = namedControl<QLabel>(this, QStringLiteral("lblEccezioni"), QStringLiteral("Eccezioni"));
    setTwipsGeometry(exceptionsTitle, left, top, width, 260);
    setTwipsGeometry(exceptions(), left, top + 260, width, kRow);
    exceptionsTitle->hide();
    setTwipsGeometry(LblQtaMenuFisso[4], left + width + 60, top, quantityWidth, 260);
    setTwipsGeometry(TxtQtaMenuFisso, left + width + 60, top + 260, quantityWidth, kRow);
    TxtQtaMenuFisso->setAlignment(Qt::AlignCenter);
    connect(exceptions(), qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { exceptionChosen(); });
}

QString DocumentForm::exceptionKeyword() const {
    const QComboBox* combo = exceptions();
    const QVariant keyword = combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
    return keyword.isValid() ? keyword.toString() : combo->currentText();
}

void DocumentForm::saveColumnWidths() {
    QString section = listSection();
    guard(QStringLiteral("ScriviLarghezzaCampiLista"), [&] { ScriviLarghezzaCampiLista(rows_, 4, section); });
}

// ---------------------------------------------------------------------------------------------
// Payment form, meal ticket, free description, multi-payment.

void DocumentForm::Combo1_Click() {
    if (!Combo1->currentText().toUpper().contains(QLatin1String("TICKET"))) return;
    FrTicket->show();
    FrTicket->raise();  // over the rows and boxes it is laid on
    if (isVisible()) TxtImportoTicket->setFocus();
}

void DocumentForm::cmdOkTicket_Click() {
    FrTicket->hide();
    if (!isRegionalNumber(TxtImportoTicket->text())) TxtImportoTicket->setText(QStringLiteral("0"));
}

// Each step by itself: one that fails is skipped.
void DocumentForm::freeDescriptionControls(const QString& procedure, bool on) {
    guard(procedure, [&] {
        if (invoice_)
            amountBox()->setEnabled(on);
        else
            amountBox()->setReadOnly(!on);
    });
    guard(procedure, [&] { exceptions()->setEnabled(!on); });
    guard(procedure, [&] { txtImportoSconto->setEnabled(!on); });
    guard(procedure, [&] {
        txtDesManuale->clear();
        frDescrizioneLibera->setVisible(on);
        if (on) frDescrizioneLibera->raise();  // over the rows and boxes it is laid on
        if (on && isVisible()) txtDesManuale->setFocus();
    });
}

void DocumentForm::cmdDescrizione_Click() {
    const QString procedure = QStringLiteral("cmdDescrizione_Click");
    if (!invoice_ && fiscalDevice().fiscalPrinter()) {
        showFlashNotice(QString::fromUtf8("NON è POSSIBILE ESEGUIRE QUESTA OPERAZIONE SU STAMPANTE FISCALE"));
        return;
    }
    guard(procedure, [&] { exceptions()->setCurrentIndex(-1); });
    guard(procedure, [&] {
        if (isRegionalNumber(amountBox()->text())) ImportoPrimaDescrizione = amountFromText(amountBox()->text());
    });
    freeDescriptionControls(procedure, true);
    DescrizioneLiberaAttiva = true;
}

void DocumentForm::cmdAnnullaDesLibera_Click() {
    const QString procedure = QStringLiteral("cmdAnnullaDesLibera_Click");
    guard(procedure, [&] { amountBox()->setText(roundedAmountText(ImportoPrimaDescrizione)); });
    freeDescriptionControls(procedure, false);
    DescrizioneLiberaAttiva = false;
}

void DocumentForm::CmdMultiPagamento_Click() {
    const QString keyword = parolaChiave(invoice_ ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"));
    // The dialog starts without the discount: the window's totals follow.
    txtImportoSconto->clear();
    const auto lines = documentServices().multiPayment(keyword, documentTotal());
    Activate();
    DocumentSession& s = documentSession();
    s.MultiPagamentoConfermato = lines.has_value();
    multiPayments_ = lines.value_or(std::vector<PaymentLine>{});
    if (s.MultiPagamentoConfermato) issue();
}

// ---------------------------------------------------------------------------------------------
// Leaving.

void DocumentForm::CmdEsci_Click() {
    if (!invoice_)
        if (BillForm* b = billOfStation()) b->setEnabled(true);
    saveColumnWidths();
    UscitaConEsci = true;
    documentSession().EsitoDocumento = 1;
    Unload();
}

void DocumentForm::Form_Unload(int&) {
    if (UscitaConEsci) return;
    if (!billAnswersRequest()) return;
    guard(QStringLiteral("Form_Unload"), [&] {
        dbZorid.exec(QStringLiteral("DELETE FROM Messaggi WHERE Comanda = ? AND Operazione = 'Ricevuta'"),
                     {static_cast<qint32>(readRegionalNumber(billOrder_))});
    });
    guard(QStringLiteral("Form_Unload"), [] { billWindowServices().refreshPendingRequests(); });
}

void DocumentForm::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    const int id = index + 1;
    if (id == buttonIds_.multiPayment) CmdMultiPagamento_Click();
    else if (id == buttonIds_.closeTable) CmdChiudiRicTav_Click();
    else if (id == buttonIds_.issue) issue();
    else if (id == buttonIds_.exit) CmdEsci_Click();
}

void DocumentForm::ImgHelp_Click() { ApriManualeForm(this, 0); }

void DocumentForm::ImgKeyVirtual_Click() {
    try {
        ::ImgKeyVirtual_Click(*this);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ImgKeyVirtual_Click"));
    }
}

// ---------------------------------------------------------------------------------------------
// Keys and the on-screen keyboard.

int DocumentForm::keyboardMode(QLineEdit* box) const {
    if (box == txtImportoSconto) return 1;
    return 3;
}

// An editable combo box's text box has no name: the keyboard is aimed at the combo box.
void DocumentForm::keyboardFor(QLineEdit* box, int mode) { keyboardOn(namedField(box)->objectName(), mode); }

// The keyboard writes into the control of that name when it is confirmed.
void DocumentForm::keyboardOn(const QString& control, int mode) {
    guard(QStringLiteral("MouseDown"), [&] {
        auto& kb = form<frmTastiera>();
        kb.AbilitaDisabilita(mode, this, control, false);
        kb.Show(vbModal);
    });
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == ImgHelp || watched == ImgKeyVirtual) && event->type() == QEvent::MouseButtonRelease) {
        if (watched == ImgHelp) ImgHelp_Click();
        else ImgKeyVirtual_Click();
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return Form::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (box == txtImportoSconto && typeDecimalMark(box, key)) return true;
        if (box == TxtImportoTicket && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            cmdOkTicket_Click();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // The receipt's free description always takes the keyboard; the rest only when it is on.
        const bool always = !invoice_ && box == txtDesManuale;
        if (always || interfaceSettings().TastieraVirtualeAttiva) {
            if (!box->isReadOnly()) keyboardFor(box, keyboardMode(box));
            if (!invoice_ && box == txtImportoSconto) recompute();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Issuing.

void DocumentForm::setDiscount(std::optional<platform::Currency> amount) {
    discount_ = amount;
    drawingDiscount_ = true;
    txtImportoSconto->setText(amount ? amountDisplay(*amount) : QString());
    drawingDiscount_ = false;
}

void DocumentForm::setExtra(std::optional<platform::Currency> amount) {
    extra_ = amount;
    extraBox()->setText(amount ? amountDisplay(*amount) : QStringLiteral("0"));
}

platform::Currency DocumentForm::documentTotal() const {
    if (!invoice_ || !DescrizioneLiberaAttiva) return total_;
    const QString typed = amountBox()->text();
    return isRegionalNumber(typed) ? amountFromText(typed) : platform::Currency();
}

DocumentDraft DocumentForm::baseDraft() const {
    DocumentDraft d;
    d.kind = invoice_ ? DocumentKind::Invoice : DocumentKind::Receipt;
    d.kindWord = parolaChiave(invoice_ ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"));
    d.tipoPagamento = documentSession().CodicePagamento;
    d.tavolo = txtTavolo->text();
    d.coperti = static_cast<qint32>(leadingNumber(txtCoperti->text()));
    d.sala = txtsala->text();
    d.cameriere = txtCameriere->text();
    d.eccezione = exceptionKeyword();
    d.sceltaEccezione = d.eccezione;
    d.qtaMenuFisso = TxtQtaMenuFisso->text();
    for (const ListItem& r : rows_.items()) d.righe.push_back({r.Text, saleLineOf(r)});
    d.sconto = discount_;
    d.extra = extra_;
    d.totale = documentTotal();
    d.importoTicket = TxtImportoTicket->text();
    d.saldata = ckSaldata->isChecked();
    d.numeroParti = documentSession().NumRipartizioni;
    d.ripartizione = TxtRipartizione->text() == QLatin1String("Ripartizione");
    d.chiudiTavolo = closeBox()->isChecked();
    d.multiPagamento = documentSession().MultiPagamentoConfermato;
    d.pagamenti = multiPayments_;
    return d;
}

QString DocumentForm::historyNumber(bool recorded) const {
    const QString stored = documentSession().NumeroDocumento;
    return recorded && !stored.isEmpty() ? stored : numberBox()->text();
}

TableClose DocumentForm::tableClose(const QString& paymentWord, const QString& table) const {
    TableClose c;
    c.kind = invoice_ ? 2 : 1;
    c.splitPart = TxtRipartizione->text() == QLatin1String("Ripartizione");
    c.closeTable = closeBox()->isChecked();
    c.rows = c.splitPart && documentSession().PiattiParte ? *documentSession().PiattiParte : lstRicevuta();
    c.documentWord = invoice_ ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta");
    c.paymentWord = paymentWord;
    c.paymentForm = Combo1->currentText();
    c.paymentAmount = mealTicketAmount(Combo1->currentText(), TxtImportoTicket->text(), documentTotal());
    c.order = static_cast<qint64>(leadingNumber(TxtNumComanda->text()));
    c.table = table;
    if (!c.splitPart) c.gathered = gatheredWithOrder(c.order);
    return c;
}

void DocumentForm::recordWithClose(DocumentDraft& draft, const TableClose& close) {
    draft.alsoRecord = [close](platform::UnitOfWork& uow, const QString& number) {
        TableClose c = close;
        c.historyNumber = number;
        writeTableClose(uow, c);
    };
}

bool DocumentForm::writeCloseAlone(TableClose close, const QString& procedure) {
    if (!close.closeTable && !close.splitPart) return true;
    close.historyNumber = historyNumber(false);
    const bool stored = step(procedure, [&] {
        platform::UnitOfWork uow = openTableCloseUnit();
        writeTableClose(uow, close);
        uow.commit();
    });
    if (duplicateStop_) return false;
    if (!stored) NewMsgBox(QStringLiteral("Operazione non conclusa. Controllare il supporto di registrazione!"), 0);
    return stored;
}

bool DocumentForm::step(const QString& procedure, const std::function<void()>& f) {
    if (duplicateStop_) return false;
    try {
        f();
        return true;
    } catch (...) {
        const AppError e = currentError();
        if (e.number == 53) return true;
        if (e.number == 3022) {
            NewMsgBox(invoice_ ? QString::fromUtf8("Fattura con questo codice già registrata!")
                               : QString::fromUtf8("Ricevuta con questo codice già registrata!"),
                      48, QStringLiteral("ATTENZIONE!"));
            if (BillForm* b = billOfStation()) b->setEnabled(true);
            duplicateStop_ = true;
            return false;
        }
        TracciaErrore(e, name(), procedure);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The opener.

DocumentForm* loadedDocumentWindow(int kind) {
    Form* f = formregistry::find(kind == 1 ? QStringLiteral("frmemissionericevuta") : QStringLiteral("frmemissionefattura"));
    auto* d = qobject_cast<DocumentForm*>(f);
    return d != nullptr && d->isLoaded() ? d : nullptr;
}

namespace {

// A bill that gathered other tables' orders settles them with its document: the table is closed
// with it, whatever the options would leave open.
void lockCloseWithGathered(DocumentForm& w, BillForm* b) {
    if (!b || gatheredWithOrder(static_cast<qint64>(leadingNumber(b->txtComanda->text()))).empty()) return;
    w.closeBox()->setChecked(true);
    w.closeBox()->setEnabled(false);
}

}  // namespace

void showDocumentWindow(int kind) {
    BillForm* b = DocumentForm::billOfStation();
    orderTaking().ContoConcluso = false;
    documentSession().VenditaNonConclusa = false;
    if (DocumentForm* old = loadedDocumentWindow(kind)) old->Unload();
    if (kind == 1) {
        // The receipt window copies the heading and the rows from the bill at its load.
        auto& w = form<frmemissionericevuta>();
        w.Load();
        lockCloseWithGathered(w, b);
        if (b) {
            w.setDiscount(b->discount());
            w.TxtCodTavolo->setText(b->txtTavolo->text());
            w.TxtNumComanda->setText(b->txtComanda->text());
        }
        w.Show(vbModal);
    } else {
        auto& w = form<frmemissionefattura>();
        w.Load();
        lockCloseWithGathered(w, b);
        if (b) {
            w.setDiscount(b->discount());
            w.setExtra(b->extra());
            w.TxtNumComanda->setText(b->txtComanda->text());
            w.TxtCodTavolo->setText(b->txtTavolo->text());
            w.txtsala->setText(b->txtsala->text());
            w.txtTavolo->setText(b->txtTavolo->text());
            w.lblTavolo->setText(b->lblTavolo->text());
            w.txtCoperti->setText(b->txtCoperti->text());
            w.txtCameriere->setText(b->txtCartella->text());
            w.Text13->setText(b->txtComanda->text());
            w.fillRows(b->lstConto());
        }
        w.Show(vbModal);
    }
    billSession().DocumentoEmesso = orderTaking().ContoConcluso;
    billSession().StampaFiscaleFallita = false;
}
