/*
 * Builds the mail window in code and runs its three jobs: sending one mail, keeping the greeting
 * template and showing the company's bank details. Form_Load resets the state, fills subjects and
 * accounts, then calls CaricaDatiAzienda, which fills banks_ for optBanca_Click to show. Subject
 * and text fields serve both the mail and the template; greetingMode_ tells which press of the
 * greeting button comes next. mayClose_ is the link between cmdAnnulla_Click and Form_QueryUnload,
 * which refuses the title bar's close until it is set.
 */
#include "hotel/frmmailhotel.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/twips.h"
#include "core/forms/windowowner.h"
#include "core/outside/mail.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

// Creates a child widget placed in twips relative to its parent. The parent owns it, so the
// window's members are plain pointers that nobody deletes.
template <class W>
W* make(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* x = new W(parent);
    x->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(x, l, t, w, h);
    return x;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
    auto* x = make<QLabel>(parent, name, l, t, w, 285);
    x->setText(caption);
    return x;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
    auto* x = make<QPushButton>(parent, name, l, t, w, 495);
    x->setText(caption);
    return x;
}

// Serves as the first caption and as the one resetGreetingButton puts back, there through Traduci.
const QString kGreeting = QStringLiteral("Messaggio di Auguri");

}  // namespace

frmMail_Hotel::frmMail_Hotel() {
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Invio Email"));
    setClientTwips(this, 10200, 8400);
    Frame1 = make<QGroupBox>(this, "Frame1", 120, 120, 5400, 900);
    Frame1->setTitle(QStringLiteral("Info Mittente"));
    Label5 = label(Frame1, "Label5", QStringLiteral("Account disponibili"), 120, 300, 1800);
    CboAccount = make<QComboBox>(Frame1, "CboAccount", 1980, 260, 3300, 315);
    Label3 = label(this, "Label3", QStringLiteral("Destinatario"), 120, 1200, 1500);
    txtDestinatario = make<QLineEdit>(this, "txtDestinatario", 1680, 1160, 3840, 315);
    Label2 = label(this, "Label2", QStringLiteral("Oggetto"), 120, 1620, 1500);
    txtOggetto = make<QComboBox>(this, "txtOggetto", 1680, 1580, 3840, 315);
    // Editable, so the user may type a subject of their own besides the ready ones from Form_Load.
    txtOggetto->setEditable(true);
    Label4 = label(this, "Label4", QStringLiteral("Testo del messaggio"), 120, 2040, 3000);
    txtMessaggio = make<QTextEdit>(this, "txtMessaggio", 120, 2360, 5400, 4800);
    // Pasted formatting is dropped, since both the mail and the template take the text with
    // toPlainText.
    txtMessaggio->setAcceptRichText(false);

    frDatiPagamento = make<QGroupBox>(this, "frDatiPagamento", 5700, 120, 4380, 4200);
    frDatiPagamento->setTitle(QStringLiteral("Dati per Pagamento"));
    lblRagioneSociale = label(frDatiPagamento, "lblRagioneSociale", {}, 120, 300, 4100);
    lblIndirizzo = label(frDatiPagamento, "lblIndirizzo", {}, 120, 640, 4100);
    lblCap = label(frDatiPagamento, "lblCap", {}, 120, 980, 900);
    lblCitta = label(frDatiPagamento, "lblCitta", {}, 1080, 980, 2400);
    lblProv = label(frDatiPagamento, "lblProv", {}, 3540, 980, 600);
    optBanca1 = make<QRadioButton>(frDatiPagamento, "optBanca1", 120, 1440, 1800, 285);
    optBanca1->setText(QStringLiteral("Rif.Banca1"));
    optBanca2 = make<QRadioButton>(frDatiPagamento, "optBanca2", 2100, 1440, 1800, 285);
    optBanca2->setText(QStringLiteral("Rif.Banca2"));
    lblBancaRif = label(frDatiPagamento, "lblBancaRif", {}, 120, 1860, 4100);
    lblCoordRif = label(frDatiPagamento, "lblCoordRif", {}, 120, 2200, 4100);
    ckIncludiDatiPag = make<QCheckBox>(frDatiPagamento, "ckIncludiDatiPag", 120, 2700, 4100, 285);
    ckIncludiDatiPag->setText(QStringLiteral("Includere i dati per il Pagamento"));

    Frame2 = make<QGroupBox>(this, "Frame2", 5700, 4440, 4380, 900);
    cmdMsgAuguri = button(Frame2, "cmdMsgAuguri", kGreeting, 120, 260, 4100);
    InviaMail = button(this, "InviaMail", QStringLiteral("Invia Messaggio"), 5700, 7560, 2100);
    cmdAnnulla = button(this, "cmdAnnulla", QStringLiteral("Annulla"), 7980, 7560, 2100);

    connect(InviaMail, &QPushButton::clicked, this, &frmMail_Hotel::InviaMail_Click);
    connect(cmdMsgAuguri, &QPushButton::clicked, this, &frmMail_Hotel::cmdMsgAuguri_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmMail_Hotel::cmdAnnulla_Click);
    // Choosing the other bank toggles both buttons, so optBanca_Click runs twice. It reads the
    // buttons' state instead of the signal's argument, and the last run leaves the right pair on
    // show.
    connect(optBanca1, &QRadioButton::toggled, this, &frmMail_Hotel::optBanca_Click);
    connect(optBanca2, &QRadioButton::toggled, this, &frmMail_Hotel::optBanca_Click);
}

// The state is set again here and not just in the constructor, so a window loaded a second time
// starts outside the greeting mode and refuses the title bar's close again.
void frmMail_Hotel::Form_Load() {
    greetingMode_ = 0;
    mayClose_ = false;
    // The ready subjects in the station's language.
    txtOggetto->clear();
    txtOggetto->addItems({Traduci(QStringLiteral("Conferma Prenotazione")), Traduci(QStringLiteral("Regolarizzazione Prenotazione")),
                          Traduci(QStringLiteral("In risposta !"))});
    // Filling an empty combo box selects its first entry. Without these two lines the window would
    // open with a ready subject nobody chose, and the empty-subject check in InviaMail_Click would
    // let it pass.
    txtOggetto->setCurrentIndex(-1);
    txtOggetto->setEditText(QString());
    guard(QStringLiteral("Form_Load"), [&] {
        const QList<platform::MailAccount> accounts = mailAccounts();
        for (const platform::MailAccount& a : accounts) CboAccount->addItem(a.name);
        if (!accounts.isEmpty()) {
            CboAccount->setCurrentIndex(0);
            const platform::MailAccount chosen = defaultMailAccount();
            // The default account comes as a value and not as a position, so it is searched by
            // name and sender together, as two accounts may share one of them. When none matches,
            // the first account stays selected.
            for (int i = 0; i < accounts.size(); ++i)
                if (accounts[i].name == chosen.name && accounts[i].from == chosen.from) CboAccount->setCurrentIndex(i);
        } else {
            // Told at once, over the window, rather than at the first send: the window stands in
            // front of the one that opened it, in the station's language, before the message
            // comes up.
            translateShownWindow(*this);
            // The active window is asked for before show(), because afterwards this window itself
            // could be the active one.
            keepInFrontOf(*this, QApplication::activeWindow());
            show();
            raise();
            MsgBox(QStringLiteral("Non ci sono account di posta utilizzabili associati a questa identità"));
        }
    });
    CaricaDatiAzienda();
}

// Reads the first row of DatiSocieta. Without a row the labels and banks_ keep what they held, and
// the bank labels are refreshed in either case.
void frmMail_Hotel::CaricaDatiAzienda() {
    guard(QStringLiteral("CaricaDatiAzienda"), [&] {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral(
            "SELECT NomeSocieta, Indirizzo, Cap, Citta, Provincia, BancaRif, CoordB, BancaRif1, CoordB1 FROM DatiSocieta"));
        if (q.next()) {
            // A Null shows as empty text.
            lblRagioneSociale->setText(q.value(0).toString());
            lblIndirizzo->setText(q.value(1).toString());
            lblCap->setText(q.value(2).toString());
            lblCitta->setText(q.value(3).toString());
            lblProv->setText(q.value(4).toString());
            // Columns 5 to 8 go to entries 0 to 3: name and coordinates of the first bank, then
            // those of the second.
            for (int i = 0; i < 4; ++i) banks_[i] = q.value(5 + i).toString();
        }
    });
    // toggled is not emitted when the button is already checked, as on a second load, so the
    // labels are refreshed by the direct call that follows.
    optBanca1->setChecked(true);
    optBanca_Click();
}

void frmMail_Hotel::optBanca_Click() {
    // Offset of the chosen pair in banks_: 0 shows entries 0 and 1, 2 shows entries 2 and 3. With
    // neither button checked the first bank is shown.
    const int first = optBanca2->isChecked() ? 2 : 0;
    lblBancaRif->setText(banks_[first]);
    lblCoordRif->setText(banks_[first + 1]);
}

// The checks run in order and the first that fails ends the click with one message, leaving the
// fields as typed. A missing text is no error: the user is asked and may send all the same.
void frmMail_Hotel::InviaMail_Click() {
    if (CboAccount->currentIndex() < 0) {
        MsgBox(QStringLiteral("Non è possibile inviare messaggi, non ci sono account definiti"));
        return;
    }
    if (txtDestinatario->text().isEmpty()) {
        MsgBox(QStringLiteral("Indicare l'indirizzo del destinatario"));
        return;
    }
    if (txtOggetto->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Indicare l'oggetto del messaggio"));
        return;
    }
    if (txtMessaggio->toPlainText().isEmpty() &&
        MsgBox(QStringLiteral("Il messaggio non ha un testo, inviare lo stesso?"), vb::YesNo) != vb::Yes)
        return;
    try {
        // The accounts are read afresh at each send, while the combo box holds the names from
        // Form_Load. If the list has become shorter, say two accounts with index 2 chosen, the
        // throw below prevents an access past its end.
        const QList<platform::MailAccount> accounts = mailAccounts();
        const int i = CboAccount->currentIndex();
        if (i >= accounts.size()) throw AppError(2, QStringLiteral("The mail account is no longer set"));
        const platform::MailMessage m{txtDestinatario->text(), txtOggetto->currentText(), txtMessaggio->toPlainText(), {}};
        sendMail(accounts[i], m);
        // Reached when sendMail returns without throwing; a failure goes to the handler instead,
        // which logs it and shows its description. The fields are kept either way, so the mail can
        // be sent again.
        MsgBox(QStringLiteral("Messaggio inviato"));
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, name(), QStringLiteral("InviaMail_Click"));
        MsgBox(e.description);
    }
}

QString frmMail_Hotel::greetingFile() const {
    return station().programFolder + QStringLiteral("\\DataBase\\Imposta.ini");
}

// Ends the greeting mode after a save or a deletion. Subject and text are emptied too, so the
// template does not stay behind as the next mail.
void frmMail_Hotel::resetGreetingButton() {
    // Back to the button face: the cyan of the editing mode goes with its caption.
    setBackColor(cmdMsgAuguri, syscolor::ButtonFace);
    cmdMsgAuguri->setText(Traduci(kGreeting));
    txtOggetto->setEditText(QString());
    txtMessaggio->clear();
    greetingMode_ = 0;
}

// The first press loads the template for editing and replaces whatever subject and text were
// typed. The second press saves it when both parts are filled, or offers to delete it when one is
// empty.
void frmMail_Hotel::cmdMsgAuguri_Click() {
    const QString procedure = QStringLiteral("cmdMsgAuguri_Click");
    const QString file = greetingFile();
    const QString section = QStringLiteral("Mail");
    if (greetingMode_ == 0) {
        guard(procedure, [&] {
            setBackColor(cmdMsgAuguri, RGB(0, 255, 255));
            cmdMsgAuguri->setText(Traduci(QStringLiteral("Registra Msg di Auguri")));
            greetingMode_ = 1;
            const QString subject = LeggiIni(file, section, QStringLiteral("Oggetto"), QStringLiteral("?"));
            const QString text = LeggiIni(file, section, QStringLiteral("Testo"), QStringLiteral("?"));
            // A question mark stands for no template, both as the default of a missing key and as
            // the value written on deletion, and it is shown as an empty field.
            txtOggetto->setEditText(subject == QLatin1String("?") ? QString() : subject);
            txtMessaggio->setPlainText(text == QLatin1String("?") ? QString() : text);
        });
        return;
    }
    const QString subject = txtOggetto->currentText(), text = txtMessaggio->toPlainText();
    if (!subject.isEmpty() && !text.isEmpty()) {
        guard(procedure, [&] {
            ScriviIni(file, section, QStringLiteral("Oggetto"), subject);
            ScriviIni(file, section, QStringLiteral("Testo"), text);
        });
        resetGreetingButton();
        return;
    }
    // Answering anything but Yes leaves greetingMode_ at 1 with the fields untouched, so the
    // missing part can be filled in and the button pressed again.
    if (MsgBox(QStringLiteral("Manca Oggetto e/o testo della Mail di Auguri!!! La Mail sarà eliminata - Sicuro ?"),
               vb::YesNo | vb::Question, QStringLiteral("Prenotazioni")) != vb::Yes)
        return;
    guard(procedure, [&] {
        ScriviIni(file, section, QStringLiteral("Oggetto"), QStringLiteral("?"));
        ScriviIni(file, section, QStringLiteral("Testo"), QStringLiteral("?"));
    });
    resetGreetingButton();
}

void frmMail_Hotel::cmdAnnulla_Click() {
    // Must be set before Unload, since Form_QueryUnload looks at it while the window is closing.
    mayClose_ = true;
    Unload();
}

// Refuses the title bar's close alone. Other ways of unloading pass even with mayClose_ false, so
// the window does not hold them up.
void frmMail_Hotel::Form_QueryUnload(int& cancel, int unloadMode) {
    if (!mayClose_ && unloadMode == vbFormControlMenu) cancel = 1;
}

namespace {
// The booking shell opens the window by name.
const bool registered = [] {
    // The form is asked for inside the lambda and not here, because this runs during static
    // initialisation, before a QApplication exists to build widgets on.
    registerFormFactory(QStringLiteral("frmMail_Hotel"), [] { return &form<frmMail_Hotel>(); });
    return true;
}();
}  // namespace
