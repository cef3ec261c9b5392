/*
 * Splits a document's total over several payment forms in a modal window and hands the resulting
 * rows back to the caller. Other code reaches it through the multiPayment service, which calls
 * open; that resets the state, shows the window and reads the outcome once it is hidden. Rows live
 * in two parallel places, the list on screen and amounts_ with the exact money, which must change
 * together. After each change RicalcolaTotaleRestante derives the rest to pay and which buttons
 * can be used.
 */
#include "restaurant/bill/paymentsplit.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "restaurant/bill/documentservices.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Currency;

namespace {

// The constant exists for its initializer, which registers the form factory and the service
// installer during static initialization, before any window asks for them.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmRipartizioneConto"), [] { return &form<frmRipartizioneConto>(); });
    addDocumentServicesInstaller([](DocumentServices& s) {
        s.multiPayment = [](const QString& keyword, Currency total) {
            return form<frmRipartizioneConto>().open(keyword, total);
        };
    });
    return true;
}();

QLineEdit* amountBox(QWidget* f, const char* name, int x, int y) {
    auto* box = namedControl<QLineEdit>(f, name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(box, x, y, 2400, 600);
    return box;
}

QLabel* titleLabel(QWidget* f, const char* name, const QString& text, int x, int y, int w) {
    auto* label = namedControl<QLabel>(f, name, text);
    setTwipsGeometry(label, x, y, w, 480);
    return label;
}

}  // namespace

frmRipartizioneConto::frmRipartizioneConto() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QString::fromUtf8("Modalità di Pagamento"));
    setClientTwips(this, 9600, 7320);
    // Three frames: the payment form, the amount paid with it, the rows so far.
    const auto frame = [this](const char* name, const char* caption, int y, int h) {
        auto* f = namedControl<QGroupBox>(this, name, QString::fromUtf8(caption));
        setTwipsGeometry(f, 120, y, 9360, h);
        return f;
    };
    Frame2 = frame("Frame2", "Modalità di pagamento", 0, 960);
    Frame3 = frame("Frame3", "Digitare l'importo relativo alla modalità scelta", 960, 2220);
    Frame4 = frame("Frame4", "Riepilogo stampe effettuate", 3180, 1980);
    lblMsg = titleLabel(Frame2, "lblMsg", QString::fromUtf8("Selezionare Modalità di pagamento"), 120, 330, 4200);
    cbModPagamento = namedControl<QComboBox>(Frame2, "cbModPagamento");
    cbModPagamento->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(cbModPagamento, 4440, 270, 4800, 600);
    titleLabel(Frame3, "Label6", QStringLiteral("Totale"), 120, 360, 3600);
    TxtTotRicFat = amountBox(Frame3, "TxtTotRicFat", 3840, 300);
    TxtTotRicFat->setEnabled(false);
    titleLabel(Frame3, "Label2", QString::fromUtf8("Iimporto per la modalità di pagamento"), 120, 1020, 3600);
    txtImportoSingolo = amountBox(Frame3, "txtImportoSingolo", 3840, 960);
    // The limit counts characters, separator included, so "123,45" just fits.
    txtImportoSingolo->setMaxLength(6);
    txtImportoSingolo->setEnabled(false);
    titleLabel(Frame3, "Label0", QStringLiteral("Totale restante"), 120, 1680, 3600);
    txtTotRestante = amountBox(Frame3, "txtTotRestante", 3840, 1560);
    txtTotRestante->setEnabled(false);
    CmdConfTot = namedControl<TouchKey>(Frame3, "CmdConfTot", "Conferma");
    setTwipsGeometry(CmdConfTot, 6480, 300, 2760, 1860);
    lsStampe = namedControl<ListView>(Frame4, "lsStampe");
    lsStampe->model().addColumn(QStringLiteral("Tipo Doc"), 2000);
    lsStampe->model().addColumn(QStringLiteral("Descrizione"), 4400);
    lsStampe->model().addColumn(QStringLiteral("Importo"), 2400, 1);
    lsStampe->refresh();
    setTwipsGeometry(lsStampe, 120, 300, 9120, 1560);
    lblDocumento = titleLabel(this, "Label1", QStringLiteral("Ricevuta"), 6480, 5220, 2880);
    lblDocumento->setAlignment(Qt::AlignCenter);
    cmdAnnulla = namedControl<TouchKey>(this, "cmdAnnulla", "Esci");
    CmdRimuovi = namedControl<TouchKey>(this, "CmdRimuovi", "Rimuovi");
    cmdConferma = namedControl<TouchKey>(this, "cmdConferma", "Stampa");
    setTwipsGeometry(cmdAnnulla, 240, 5760, 2880, 1320);
    setTwipsGeometry(CmdRimuovi, 3360, 5760, 2880, 1320);
    setTwipsGeometry(cmdConferma, 6480, 5760, 2880, 1320);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, which is why
    // Form_Load calls cbModPagamento_Click itself after selecting the first entry.
    connect(cbModPagamento, &QComboBox::activated, this, [this] { cbModPagamento_Click(); });
    connect(txtImportoSingolo, &QLineEdit::returnPressed, this, [this] { CmdConfTot_Click(); });
    connect(txtImportoSingolo, &QLineEdit::textChanged, this, [this] {
        if (!isRegionalNumber(txtTotRestante->text())) txtTotRestante->setText(QStringLiteral("0"));
    });
    txtImportoSingolo->installEventFilter(this);
    connect(CmdConfTot, &QPushButton::clicked, this, [this] { CmdConfTot_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    createSkinArrays();
    centerWindow(this);
}

void frmRipartizioneConto::Form_Load() {
    guard(QStringLiteral("Form_Load"), [&] {
        LeggiFileSaldi(3, *this);
        DisegnaTasto(cmdAnnulla, 1, QStringLiteral("grigio"), 1, this, 0);
        DisegnaTasto(cmdConferma, 2, QStringLiteral("verde"), 2, this, 0);
        DisegnaTasto(CmdRimuovi, 3, QStringLiteral("verde"), 1, this, 0);
        CaricaSfondoForm(*this);
    });
    guard(QStringLiteral("Form_Load"), [&] {
        const InterfaceSettings& ui = interfaceSettings();
        for (QWidget* f : {Frame2, Frame3, Frame4}) {
            setBackColor(f, static_cast<WinColor>(ui.Sfondo2));
            setForeColor(f, static_cast<WinColor>(ui.ListTitleColor2));
        }
    });
    guard(QStringLiteral("Form_Load"), [&] {
        QString section = QStringLiteral("lsStampe");
        LeggiLarghezzaCampiLista(lsStampe->model(), 3, section, lsStampe->model());
        lsStampe->refresh();
    });
    guard(QStringLiteral("Form_Load"), [&] {
        cbModPagamento->clear();
        // The throw leaves this block before the selection and the click below, which would enable
        // the amount box.
        cbModPagamento->addItems(documentServices().paymentForms());
        // No payment form: there is no first entry to choose, the amount box stays disabled.
        if (cbModPagamento->count() == 0) throw AppError(380, QStringLiteral("Invalid property value"));
        cbModPagamento->setCurrentIndex(0);
        cbModPagamento_Click();
    });
}

// Returns nothing when the window was left without confirming, even if rows had been entered. A
// total of 0 is covered from the start, so confirming it at once returns an empty list, which is
// not the same as nothing.
std::optional<std::vector<PaymentLine>> frmRipartizioneConto::open(const QString& keyword, Currency total) {
    // Each opening starts afresh: the rows of an earlier split are gone.
    lsStampe->model().clear();
    lsStampe->refresh();
    amounts_.clear();
    confirmed_ = false;
    TipoDocumento = keyword;
    lblDocumento->setText(keyword);
    // The total is brought to cents once, here. The rows are in cents as well, so their sum can
    // meet it exactly, as the test for a covered total requires.
    total_ = centsHalfEven(total);
    TxtTotRicFat->setText(roundedAmountText(total_));
    txtTotRestante->setText(roundedAmountText(total_));
    RicalcolaTotaleRestante();
    Show(vbModal);
    std::optional<std::vector<PaymentLine>> lines;
    if (confirmed_) {
        lines.emplace();
        // List rows count from 1 and amounts_ from 0. The money comes from amounts_, not from the
        // formatted text in the cell. The rows are copied before Unload.
        for (int i = 1; i <= lsStampe->model().count(); ++i)
            lines->push_back({lsStampe->model().item(i).SubItems(1), amounts_[static_cast<size_t>(i - 1)]});
    }
    Unload();
    return lines;
}

// The index counts from 0, while the DisegnaTasto calls number the same keys from 1. The confirm
// key is tested for being enabled because this path does not go through the button's own click.
void frmRipartizioneConto::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (index == 0) cmdAnnulla_Click();
    else if (index == 1 && cmdConferma->isEnabled()) cmdConferma_Click();
    else if (index == 2) CmdRimuovi_Click();
}

// Pressing the enabled amount box opens the numeric keyboard modally. A failure there is dropped,
// leaving the box usable for direct typing, and the press still goes on to the base class.
bool frmRipartizioneConto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtImportoSingolo && event->type() == QEvent::MouseButtonPress && txtImportoSingolo->isEnabled()) {
        try {
            auto& kb = form<frmTastiera>();
            int numeric = 1;
            kb.AbilitaDisabilita(numeric, this, QStringLiteral("txtImportoSingolo"), false);
            kb.Show(vbModal);
        } catch (...) {
        }
    }
    return Form::eventFilter(watched, event);
}

// Choosing a payment form discards an amount already typed. Form_Load calls this too, so the focus
// is moved only if the window is visible.
void frmRipartizioneConto::cbModPagamento_Click() {
    txtImportoSingolo->clear();
    txtImportoSingolo->setEnabled(true);
    if (isVisible()) txtImportoSingolo->setFocus();
}

void frmRipartizioneConto::refuse() {
    showFlashNotice(QStringLiteral("Importo non valido"));
    txtImportoSingolo->clear();
}

// Adds one row for the chosen payment form, or refuses the amount and leaves the rows as they
// were. With a total of 50.00 and 30.00 already paid, 20.00 is accepted and covers the total,
// while 20.01 leaves -0.01 and is refused.
void frmRipartizioneConto::CmdConfTot_Click() {
    if (!isRegionalNumber(txtImportoSingolo->text())) return refuse();
    // The amount as typed, every decimal of it, must fit in what is left to pay; the row takes it
    // to the cent. A negative amount is paid back: the rest grows by it.
    const Currency typed = amountFromText(txtImportoSingolo->text());
    Currency paid;
    for (const Currency a : amounts_) paid += a;
    // The test uses the unrounded amount: with 10.00 left, 10.004 is refused although it would
    // round to 10.00. Since the rest is in whole cents, rounding an accepted amount cannot push it
    // past the rest; 9.996 becomes 10.00 at most.
    if (total_ - paid - typed < Currency()) return refuse();
    const Currency amount = centsHalfEven(typed);
    ListItem& row = lsStampe->model().add(Traduci(TipoDocumento));
    row.setSubItems(1, cbModPagamento->currentText());
    row.setSubItems(2, roundedAmountText(amount));
    // Pushed in the same order as the list row, and before the recalculation, which reads amounts_
    // alone.
    amounts_.push_back(amount);
    lsStampe->refresh();
    RicalcolaTotaleRestante();
    txtImportoSingolo->clear();
    txtImportoSingolo->setEnabled(true);
    if (isVisible()) txtImportoSingolo->setFocus();
}

// Sums amounts_ afresh instead of adjusting the previous rest, so adding, removing and opening
// share one calculation. Confirming needs exact equality with the total. The two buttons are set
// to opposite states: amounts can be added until the total is covered, and only then can the split
// be confirmed.
void frmRipartizioneConto::RicalcolaTotaleRestante() {
    Currency paid;
    for (const Currency a : amounts_) paid += a;
    txtTotRestante->setText(amountText(total_ - paid, false));
    const bool covered = paid == total_;
    DisegnaTasto(cmdConferma, 2, QStringLiteral("verde"), covered ? 1 : 2, this, 0);
    cmdConferma->setEnabled(covered);
    CmdConfTot->setEnabled(!covered);
}

void frmRipartizioneConto::CmdRimuovi_Click() {
    const int index = lsStampe->model().selectedIndex();
    // An index below 1 means no row is selected, and the call does nothing.
    if (index < 1) return;
    lsStampe->model().remove(index);
    // Removes the amount matching the list row, shifted by one: the third row is amounts_[2].
    // Skipping this would pair later rows with the wrong money.
    amounts_.erase(amounts_.begin() + (index - 1));
    lsStampe->refresh();
    RicalcolaTotaleRestante();
}

void frmRipartizioneConto::cmdConferma_Click() {
    cmdAnnulla->setEnabled(false);
    DisegnaTasto(cmdConferma, 2, QStringLiteral("verde"), 2, this, 0);
    cmdConferma->setEnabled(false);
    // Set before Hide, because open reads it as soon as the modal Show returns.
    confirmed_ = true;
    Hide();
}

void frmRipartizioneConto::cmdAnnulla_Click() {
    confirmed_ = false;
    guard(QStringLiteral("cmdAnnulla_Click"), [&] {
        // Must be the same section name that Form_Load reads, or the saved column widths would not
        // be found again.
        QString section = QStringLiteral("lsStampe");
        ScriviLarghezzaCampiLista(lsStampe->model(), 3, section);
    });
    Hide();
}
