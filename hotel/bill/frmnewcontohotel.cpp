/*
 * Shows a hotel room's bill and settles it as a receipt, an invoice or a closing after the
 * pre-bill. showModal copies the form's fields to the controls; TotaleConto then recomputes and
 * shows the totals after changes. The settling keys pack that state into one RoomDocument for the
 * roombill functions. A receipt is saved before it is printed, whereas a pre-bill is printed
 * before its bill is closed. The flag settling_ keeps a second settling key out while one runs,
 * and syncing_ keeps copied texts from counting as typed.
 */
#include "hotel/bill/frmnewcontohotel.h"

#include "core/base/typedamounts.h"
#include "core/forms/overpanel.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/hotelprintout.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/prebill/prebill.h"
#include "restaurant/prebill/prebillcounter.h"
#include "warehouse/documentnumbers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using roombill::SettleOutcome;

namespace {

const QString kName = QStringLiteral("frmNewContoHotel");

const bool registered = [] {
    registerFormFactory(kName, [] { return new frmNewContoHotel(); });
    return setDefaultRoomBillWindow([]() -> RoomBillWindow* { return &form<frmNewContoHotel>(); });
}();

QLineEdit* readOnlyBox(QWidget* parent, const char* name, int l, int t, int w) {
    auto* e = placed(new QLineEdit(parent), name, l, t, w, 450);
    e->setReadOnly(true);
    return e;
}

// The sections of the three lists' column widths and the columns kept.
struct ListSection {
    const char* section;
    qint16 columns;
};
// These counts apply when the widths are read at loading and when Esci saves them. The receipt and
// invoice keys save six columns of the open list instead, through saveWidths.
constexpr ListSection kOpen{"ListNewContoHotel", 12}, kSettled{"ListSaldatiNewContoHotel", 11}, kAgency{"ListFatAgNewContoHotel", 11};

// "." typed into an amount box becomes the station's decimal mark ("," in Italian).
class DecimalCommaFilter : public QObject {
public:
    using QObject::QObject;
    // Returns true for a key that typeDecimalMark has handled, so the box does not also insert it.
    // A mouse press opens the on-screen keyboard and is then passed on. The form is found through
    // parent(), so the filter must be created with the form as its parent.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* box = qobject_cast<QLineEdit*>(o);
            if (box && typeDecimalMark(box, static_cast<QKeyEvent*>(e))) return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            if (auto* w = qobject_cast<frmNewContoHotel*>(parent())) w->txtImportoSconto_MouseDown();
            return false;
        }
        return false;
    }
};

// Rebuilds the entries only when the list differs. A text outside the list gives index -1, which
// leaves no entry selected; setEditText then matters for an editable box only.
void fillCombo(QComboBox* c, const ComboField& f) {
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    if (now != f.list) {
        c->clear();
        c->addItems(f.list);
    }
    c->setCurrentIndex(static_cast<int>(f.list.indexOf(f.text)));
    c->setEditText(f.text);
}

// Lets a second press of a settling key do nothing while the first runs (its waits let events in).
struct Busy {
    // The destructor clears the flag on every way out, early returns and exceptions included. The
    // guard does not test the flag itself: a handler must test settling_ before making one, or a
    // nested guard would clear the flag while the outer handler still runs.
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
};

}  // namespace

// Builds the controls in code at fixed positions in twips, names them and connects them. Document
// numbers, column widths and key states are left to Form_Load.
frmNewContoHotel::frmNewContoHotel() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Gestione Conto"));
    setClientTwips(this, 11880, 8460);
    TxtCodCliente = QStringLiteral("0");

    lblConto = placed(new QLabel(QStringLiteral("Gestione Conto"), this), "lblConto", 120, 60, 4000, 420);
    ImgHelp = placed(new QPushButton(QStringLiteral("?"), this), "ImgHelp", 11100, 0, 660, 540);

    // Booking header.
    const auto caption = [&](const char* name, const char* text, int l, int t) {
        placed(new QLabel(QString::fromUtf8(text), this), name, l, t, 1200, 420);
    };
    caption("Label1", "Prenotazione", 120, 540);
    txtDataPrenotazione_ = readOnlyBox(this, "txtDataPrenotazione", 1360, 540, 1280);
    caption("Label2", "N°Prenotaz.", 2740, 540);
    TxtNumPrenotazioneCliente_ = readOnlyBox(this, "TxtNumPrenotazioneCliente", 3940, 540, 1300);
    caption("Label4", "Check In", 120, 1020);
    txtCheckIn_ = readOnlyBox(this, "txtCheckIn", 1360, 1020, 1280);
    caption("Label5", "Check Out", 2740, 1020);
    txtCheckOut_ = readOnlyBox(this, "txtCheckOut", 3940, 1020, 1300);
    caption("Label3", "Stanza", 120, 1500);
    TxtStanza_ = readOnlyBox(this, "TxtStanza", 1360, 1500, 1280);
    caption("Label6", "Servizi", 2740, 1500);
    txtNumServizi = readOnlyBox(this, "txtNumServizi", 3940, 1500, 1300);
    caption("Label7", "Pagamento", 120, 1980);
    TxtFormaPagamento_ = readOnlyBox(this, "TxtFormaPagamento", 1360, 1980, 3880);
    caption("Label8", "Cliente", 120, 2460);
    cbRagione_Sociale_ = placed(new QComboBox(this), "cbRagione_Sociale", 1360, 2460, 3880, 450);
    LstOccupanti_ = placed(new ListView(&LstOccupanti, this), "LstOccupanti", 5400, 540, 6360, 2370);
    setOccupantColumns(LstOccupanti);
    // The guest row's key: loading the guests heads the other columns.
    LstOccupanti.column(1).Text = QStringLiteral("Id Alloggiato");

    // The charges on three tabs.
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 3000, 8040, 4200);
    roombill::setChargeColumns(lstConto, LstSaldati, LstFattAg);
    auto* conto = new QWidget;
    lstConto_ = placed(new ListView(&lstConto, conto), "lstConto", 60, 60, 7860, 3540);
    lstConto_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Asks for a customer when an invoice is wanted and none is set. It lies over the open charges
    // on the first tab and stays hidden until cmdFattura_Click shows it.
    FrScegliCliente = placed(new QGroupBox(QStringLiteral("Seleziona Cliente"), conto), "FrScegliCliente", 1200, 600, 5400, 2280);
    CmbClienteFattura_ = placed(new QComboBox(FrScegliCliente), "CmbClienteFattura", 240, 420, 4920, 480);
    CmbClienteFattura_->setEditable(true);
    CmdConfCli = placed(new QPushButton(QStringLiteral("Conferma"), FrScegliCliente), "CmdConfCli", 240, 1140, 2340, 900);
    CmdChiudiSelCli = placed(new QPushButton(QStringLiteral("Annulla"), FrScegliCliente), "CmdChiudiSelCli", 2820, 1140, 2340, 900);
    FrScegliCliente->hide();
    SSTab1->addTab(conto, QStringLiteral("Conto"));
    auto* saldato = new QWidget;
    LstSaldati_ = placed(new ListView(&LstSaldati, saldato), "LstSaldati", 60, 60, 7860, 3540);
    SSTab1->addTab(saldato, QStringLiteral("Saldato"));
    auto* agenzia = new QWidget;
    LstFattAg_ = placed(new ListView(&LstFattAg, agenzia), "LstFattAg", 60, 60, 7860, 3540);
    SSTab1->addTab(agenzia, QStringLiteral("Fattura Agenzia"));
    placed(new ListView(this), "LstContoDettaglio", 0, 0, 100, 100)->hide();

    // Totals.
    auto* frTotali = placed(new QGroupBox(QStringLiteral("Totali"), this), "FrTotali", 8280, 3000, 3480, 1800);
    LblTotalEuro = placed(new QLabel(frTotali), "LblTotalEuro", 120, 240, 3240, 360);
    LblTotalDollar = placed(new QLabel(frTotali), "LblTotalDollar", 120, 600, 3240, 360);
    Label18 = placed(new QLabel(QStringLiteral("TOTALE PAGAMENTO"), frTotali), "Label18", 120, 960, 3240, 360);
    txtTotaleVideo_ = placed(new QLineEdit(frTotali), "txtTotaleVideo", 120, 1320, 3240, 420);
    txtTotaleVideo_->setReadOnly(true);
    txtTotaleVideo_->setAlignment(Qt::AlignRight);
    FrParziali = placed(new QGroupBox(QStringLiteral("Saldato"), this), "FrParziali", 8280, 4860, 3480, 1290);
    LblTotValutaDiversa = placed(new QLabel(FrParziali), "LblTotValutaDiversa", 120, 200, 3240, 270);
    LblTotSaldato = placed(new QLabel(FrParziali), "LblTotSaldato", 120, 470, 3240, 270);
    LblTotAcconto = placed(new QLabel(FrParziali), "LblTotAcconto", 120, 740, 3240, 270);
    // What the guest still pays: the bill less the deposit taken.
    LblDaPagare = placed(new QLabel(FrParziali), "LblDaPagare", 120, 1010, 3240, 270);
    LblTotValutaDiversa->hide();
    lblSconto = placed(new QLabel(QStringLiteral("Sconto"), this), "lblSconto", 8280, 6180, 960, 420);
    txtImportoSconto_ = placed(new QLineEdit(this), "txtImportoSconto", 9240, 6180, 1260, 420);
    txtImportoSconto_->installEventFilter(new DecimalCommaFilter(this));
    placed(new QLabel(QStringLiteral("Totale"), this), "LblTotale", 8280, 6720, 960, 420);
    TxtTotale = placed(new QLineEdit(this), "TxtTotale", 9240, 6720, 1260, 420);
    TxtTotale->setReadOnly(true);
    CmdValuta = placed(new QPushButton(QStringLiteral("Valute"), this), "CmdValuta", 10620, 6180, 1140, 960);

    // The keys: all on one row, the hidden ones behind the shown ones.
    const auto key = [&](const char* name, const char* text, int slot) {
        // Six places fit: slot 5 starts at 120 + 5 * 1960 = 9920 and ends at 11780, inside the
        // client width of 11880.
        return placed(new QPushButton(QString::fromUtf8(text), this), name, 120 + slot * 1960, 7320, 1860, 1020);
    };
    CmdEsciConto = key("CmdEsciConto", "Esci", 0);
    ChiudiCamera = key("ChiudiCamera", "Chiudi Camera", 1);
    cmdFattura = key("cmdFattura", "Fattura", 2);
    cmdRicevuta = key("cmdRicevuta", "Ricevuta", 3);
    CmdPreconto = key("CmdPreconto", "Stampa Preconto", 4);
    cmdChiudiPreconto = key("cmdChiudiPreconto", "chiudi comanda", 5);
    cmdLeggiCard = key("cmdLeggiCard", "Chip Card", 1);
    CmdUnioneConti = key("CmdUnioneConti", "Unione Conti", 2);
    cmdScontrino = key("cmdScontrino", "Scontrino", 3);
    CmdCassetto2 = key("CmdCassetto2", "Cassetto", 4);
    CmdRipartizione = key("CmdRipartizione", "Ripartizione", 5);
    CmdCheckOut = key("CmdCheckOut", "Check Out", 5);
    for (QPushButton* hidden : {cmdLeggiCard, CmdUnioneConti, cmdScontrino, CmdCassetto2, CmdRipartizione, CmdCheckOut}) hidden->hide();

    connect(CmdEsciConto, &QPushButton::clicked, this, [this] { CmdEsciConto_Click(); });
    connect(ChiudiCamera, &QPushButton::clicked, this, [this] { ChiudiCamera_Click(); });
    connect(cmdFattura, &QPushButton::clicked, this, [this] { cmdFattura_Click(); });
    connect(cmdRicevuta, &QPushButton::clicked, this, [this] { cmdRicevuta_Click(); });
    connect(CmdPreconto, &QPushButton::clicked, this, [this] { CmdPreconto_Click(); });
    connect(cmdChiudiPreconto, &QPushButton::clicked, this, [this] { cmdChiudiPreconto_Click(); });
    connect(CmdCheckOut, &QPushButton::clicked, this, [this] { CmdCheckOut_Click(); });
    connect(CmdConfCli, &QPushButton::clicked, this, [this] { CmdConfCli_Click(); });
    connect(CmdChiudiSelCli, &QPushButton::clicked, this, [this] { CmdChiudiSelCli_Click(); });
    connect(CmdValuta, &QPushButton::clicked, this, [this] { CmdValuta_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ImgHelp_Click(); });
    connect(lstConto_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { lstConto_DblClick(); });
    // activated fires for a user's choice and not for setCurrentIndex, so filling the box in
    // toControls does not reload the charge lists.
    connect(cbRagione_Sociale_, &QComboBox::activated, this, [this](int) { cbRagione_Sociale_Click(); });
    // textChanged also fires for setText, hence the syncing_ test: a text copied in by toControls
    // must not come back as typed. A typed one is stored in the field, and the totals follow at
    // each keystroke.
    connect(txtImportoSconto_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (syncing_) return;
        txtImportoSconto = text;
        TotaleConto();
    });
    createSkinArrays();
    // Made for the 800x600 screen, which it fills; on the larger screen it fills that one too, as
    // every full-screen window does: nothing of the windows behind shows around it.
    if (station().layout1024) fillScreenWithForm(*this, QSize(15360, 11520));
    centerWindow(this);
}

// The lists' models are members of the role, gone before the widgets: the views go first.
frmNewContoHotel::~frmNewContoHotel() {
    // Deleting a child widget takes it out of its parent, so the QWidget destructor does not
    // delete it a second time.
    for (ListView* view : {LstOccupanti_, lstConto_, LstSaldati_, LstFattAg_}) delete view;
}

// Copies the string fields into the controls, with syncing_ set meanwhile so that the discount
// box's signal is ignored. A text that is already the same is not set again.
void frmNewContoHotel::toControls() {
    syncing_ = true;
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {TxtNumPrenotazioneCliente_, &TxtNumPrenotazioneCliente}, {TxtStanza_, &TxtStanza}, {txtDataPrenotazione_, &txtDataPrenotazione},
        {txtCheckIn_, &txtCheckIn}, {txtCheckOut_, &txtCheckOut}, {TxtFormaPagamento_, &TxtFormaPagamento},
        {txtTotaleVideo_, &txtTotaleVideo}, {txtImportoSconto_, &txtImportoSconto}};
    for (const auto& [widget, field] : texts)
        if (widget->text() != *field) widget->setText(*field);
    fillCombo(cbRagione_Sociale_, cbRagione_Sociale);
    fillCombo(CmbClienteFattura_, CmbClienteFattura);
    syncing_ = false;
}

void frmNewContoHotel::showModal() {
    toControls();
    Show(vbModal);
}

// Prepares an opening: drops the cached deposit, draws the keys, sets the colours, reads the
// document numbers and the column widths. The work is split over many guard calls under one
// procedure name, so that a step that fails does not take the later ones with it.
void frmNewContoHotel::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    depositBooking_.clear();  // read again: a document of the last opening may have deducted it
    wholeStay = false;
    guard(proc, [&] { LeggiFileSaldi(14, *this); });
    guard(proc, [&] {
        DisegnaTasto(cmdLeggiCard, 2, QStringLiteral("Viola"), 3, this, 0);
        DisegnaTasto(CmdEsciConto, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdUnioneConti, 5, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(cmdScontrino, 6, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(cmdFattura, 7, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdRicevuta, 8, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdChiudiPreconto, 14, QStringLiteral("Blu"), 1, this, 0);
    });
    // Starts as true, and the default handed to LeggiIni is "Vero", so a failed read keeps the
    // pre-bill key. The comparison is exact: "vero" in lower case counts as off.
    bool preBill = true;
    guard(proc, [&] {
        preBill = LeggiIni(station().databaseRoot + QStringLiteral("\\StFisc.ini"), QStringLiteral("Schermo"), QStringLiteral("TastoPreconto"),
                           QStringLiteral("Vero")) == QLatin1String("Vero");
    });
    guard(proc, [&] { DisegnaTasto(ChiudiCamera, 4, QStringLiteral("Blu"), 1, this, 0); });
    guard(proc, [&] {
        // Mode 1 goes to the keys the window offers and 3 to those the constructor hides. Without
        // the pre-bill key, the key that closes the order gets mode 3 as well, over the 1 it was
        // given above.
        DisegnaTasto(CmdPreconto, 9, QStringLiteral("Verde"), preBill ? 1 : 3, this, 0);
        if (!preBill) DisegnaTasto(cmdChiudiPreconto, 14, QStringLiteral("Blu"), 3, this, 0);
    });
    guard(proc, [&] {
        DisegnaTasto(CmdCassetto2, 10, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdRipartizione, 11, QStringLiteral("Verde"), 3, this, 0);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        const QColor colour = toQColor(static_cast<WinColor>(interfaceSettings().ListTitleColor1));
        for (QLabel* l : {lblConto, lblSconto, Label18}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, colour);
            l->setPalette(p);
        }
    });
    guard(proc, [&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        SSTab1->setCurrentIndex(0);
    });
    guard(proc, [&] { TxtProgPreconto = QString::number(CalcolaProgressivoPreconto(txtNomeCentro, false)); });
    // The invoice and receipt numbers read here are provisional: the settling keys overwrite them
    // with the number the save returns.
    guard(proc, [&] { TxtNumFattura = CalcolaNumeroFattura(); });
    guard(proc, [&] { TxtNumRicevuta = CalcolaNumeroRicevuta(); });
    guard(proc, [&] {
        for (const auto& [list, s] : {std::pair{&lstConto, kOpen}, std::pair{&LstSaldati, kSettled}, std::pair{&LstFattAg, kAgency}}) {
            QString section = QString::fromLatin1(s.section);
            LeggiLarghezzaCampiLista(*list, s.columns, section, *list);
        }
    });
}

void frmNewContoHotel::Form_Activate() { TotaleConto(); }

void frmNewContoHotel::Form_Unload(int&) {
    // The card discount flags live in the shared session, not in the form, so they would otherwise
    // carry over to the next bill.
    BillSession& s = billSession();
    s.CardScontoFisso = s.CardScontoEuro = s.CardScontoPercentuale = false;
}

// The index counts from 0 while the key numbers given to DisegnaTasto count from 1: index 6
// becomes 7, the invoice key.
void frmNewContoHotel::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
        case 3: CmdEsciConto_Click(); break;
        case 4: ChiudiCamera_Click(); break;
        case 7: cmdFattura_Click(); break;
        case 8: cmdRicevuta_Click(); break;
        case 9: CmdPreconto_Click(); break;
        case 14: cmdChiudiPreconto_Click(); break;
        case 15: CmdCheckOut_Click(); break;
        default: break;  // the keys the window never shows
    }
}

// Fills the three lists for one customer of the booking and leaves the totals alone, so a caller
// must run TotaleConto afterwards, as cbRagione_Sociale_Click does.
void frmNewContoHotel::CaricaListeConto(const QString& booking, qint32 customer, const QString& option) {
    roombill::loadChargeLists(lstConto, LstSaldati, LstFattAg, booking, customer, option, customerTillWindow().saleLines());
}

// Recomputes the totals from the lists as they stand; loading them is CaricaListeConto's part.
void frmNewContoHotel::CaricaListe() { guard(QStringLiteral("CaricaListe"), [&] { TotaleConto(); }); }

// Computes the totals from the open and settled lists, the discount and the deposits, and shows
// them. It keeps the bill's amount in toPay for document() and records the discount for the
// booking. It runs on activation, at each discount keystroke and after a change to the lists.
void frmNewContoHotel::TotaleConto() {
    guard(QStringLiteral("TotaleConto"), [&] {
        // The deposit left is read again only when the booking or the whole-stay mode changes, not
        // at every keystroke. Booking 125 gives the key "125+" for the whole stay and "125-"
        // otherwise; in the second case the deposit left is zero. Form_Load empties the key to
        // force a new read.
        if (const QString key = txtNumPrenotazione + (wholeStay ? QStringLiteral("+") : QStringLiteral("-")); depositBooking_ != key) {
            depositBooking_ = key;
            depositLeft_ = wholeStay ? roombill::depositLeft(txtNumPrenotazione) : platform::Currency();
        }
        totals = roombill::computeTotals(lstConto, LstSaldati, roombill::typedDiscount(txtImportoSconto), deposit, TxtValutaAcconto, depositLeft_);
        txtTotaleVideo = totals.txtTotaleVideo;
        toPay = totals.bill;
        TxtTotale->setText(totals.TxtTotale);
        txtTotaleVideo_->setText(totals.txtTotaleVideo);
        LblTotalEuro->setText(totals.LblTotalEuro);
        LblTotalDollar->setText(totals.LblTotalDollar);
        LblTotSaldato->setText(totals.LblTotSaldato);
        LblTotValutaDiversa->setVisible(totals.otherCurrency);
        if (totals.otherCurrency) LblTotValutaDiversa->setText(totals.LblTotValutaDiversa);
        LblTotAcconto->setText(totals.LblTotAcconto);
        LblDaPagare->setText(totals.LblDaPagare);
        roombill::recordDiscount(txtNumPrenotazione, txtImportoSconto, txtExtra);
    });
}

void frmNewContoHotel::saveWidths(qint16 openColumns) {
    QString section = QString::fromLatin1(kOpen.section);
    ScriviLarghezzaCampiLista(lstConto, openColumns, section);
}

// Leaving is refused while a settling key runs, and also while the customer box shows the walk-in
// customer's name. The widths of all three lists are saved before unloading.
void frmNewContoHotel::CmdEsciConto_Click() {
    if (settling_) return;
    if (isWalkInCustomerName(cbRagione_Sociale_->currentText())) {
        showFlashNotice(QStringLiteral("Operazione impossibile"));
        return;
    }
    guard(QStringLiteral("SSCommand3_Click"), [&] {
        saveWidths(kOpen.columns);
        for (const auto& [list, s] : {std::pair{&LstSaldati, kSettled}, std::pair{&LstFattAg, kAgency}}) {
            QString section = QString::fromLatin1(s.section);
            ScriviLarghezzaCampiLista(*list, s.columns, section);
        }
    });
    Unload();
}

bool frmNewContoHotel::emptyBill() {
    if (lstConto.count() > 0) return false;
    NewMsgBox(QStringLiteral("Lista vuota"), 0);
    return true;
}

// Takes the state of the window as one value for the save functions. The total comes from the last
// TotaleConto, so that must have run after the latest change to the lists. The discount goes along
// as text, as an amount and with a mark telling whether the text was a number; a customer code
// that is no number becomes 0.
roombill::RoomDocument frmNewContoHotel::document() const {
    roombill::RoomDocument d;
    roombill::setBooking(d, txtNumPrenotazione);
    roombill::setCustomer(d, static_cast<qint32>(TxtCodCliente.trimmed().toLongLong()));
    roombill::setPayment(d, TxtFormaPagamento);
    d.customerName = cbRagione_Sociale_->currentText();
    d.roomLabel = TxtStanza;
    d.discountText = txtImportoSconto;
    d.total = toPay;
    d.discount = roombill::typedDiscount(txtImportoSconto);
    d.discountTyped = numericCell(txtImportoSconto);
    d.lines = roombill::billLines(lstConto);
    d.deductDeposit = wholeStay;
    return d;
}

// Entries count from 1, as in the list model. The answer is 0, the code for no customer, for an
// entry out of range or a code cell that holds no number.
qint32 frmNewContoHotel::occupantCode(int entry) const {
    if (entry < 1 || entry > LstOccupanti.count()) return 0;
    return static_cast<qint32>(LstOccupanti.item(entry).cell(occupant::Customer).trimmed().toLongLong());
}

// Reloads the guests of the booking and takes the first one's code; with no guest the code is "0"
// again.
void frmNewContoHotel::firstOccupantAsCustomer() {
    CaricaOccupantiStanza(static_cast<qint32>(txtNumPrenotazione.trimmed().toLongLong()), LstOccupanti, false);
    TxtCodCliente = QString::number(occupantCode(1));
}

// A document refused or not saved leaves the bill open as it was.
static void tellNotSettled(SettleOutcome outcome) {
    if (outcome == SettleOutcome::Refused)
        NewMsgBox(QStringLiteral("Addebiti già saldati o eliminati da un'altra postazione: riaprire il conto"), 0);
    else NewMsgBox(QStringLiteral("Operazione non conclusa"), 0);
}

// Saves the receipt first and prints it afterwards, since the number printed is the one the save
// returns. A refused or failed save leaves the window open; after a successful one the window
// unloads even when printing fails.
void frmNewContoHotel::cmdRicevuta_Click() {
    if (settling_) return;
    // Taken before the first message box, whose event loop could otherwise let a second press in.
    Busy busy(settling_);
    const QString proc = QStringLiteral("cmdRicevuta_Click");
    if (emptyBill()) return;
    // No leaves the bill as it is: nothing printed, nothing saved, no number taken.
    if (NewMsgBox(QStringLiteral("Vuoi stampare la Ricevuta?"), 4) == QLatin1String("7")) return;
    if (TxtCodStanza.isEmpty()) TxtCodStanza = QStringLiteral("0");
    if (!numericCell(txtImportoSconto)) txtImportoSconto = QStringLiteral("0");
    // Unlike the invoice, a receipt asks the user for no choice: with no customer set, the first
    // guest becomes the customer.
    if (TxtCodCliente.trimmed() == QLatin1String("0")) guard(proc, [&] { firstOccupantAsCustomer(); });
    // A booking box that holds no number is booking 0.
    bool numericBooking = false;
    txtNumPrenotazione.trimmed().toLongLong(&numericBooking);
    if (!numericBooking) txtNumPrenotazione = QStringLiteral("0");
    const roombill::SettleResult r = roombill::saveRoomReceipt(document(), platform::now());
    if (r.outcome != SettleOutcome::Saved) {
        tellNotSettled(r.outcome);
        return;
    }
    TxtNumRicevuta = r.number;
    const QString kind = parolaChiave(QStringLiteral("Ricevuta"));
    // Stays false if the guarded block throws, so a failure there ends in the message about the
    // missing print.
    bool sent = false;
    guard(proc, [&] {
        // A centre of 0 counts as none found, so the > 0 test must come before the array access.
        // The centre's PonteZero flag then chooses between StampaRicFath and a plain print of the
        // list.
        const qint32 centre = CercaCentroStampa(kind, 0);
        if (centre > 0 && CentriStampaRam[static_cast<size_t>(centre)].PonteZero) {
            sent = StampaRicFath(*this, kind);
        } else {
            // The bill's list as it stands, its twelve columns, "Totale" the one column totalled,
            // under the receipt's number (the one saved) and the day.
            QString title = kind + QStringLiteral(" N.: ") + r.number;
            QString subtitle = Traduci(QStringLiteral("Del")) + QStringLiteral(": ") + regionalShortDate(platform::now().date());
            qint32 customer = static_cast<qint32>(TxtCodCliente.toLongLong());
            sent = StampaLista(roombill::billPrintList(lstConto, roombill::typedDiscount(txtImportoSconto)), title, subtitle, 12, 6,
                               0, 0, kind, customer);
        }
    });
    Pausa(500);
    // The receipt is saved and its charges paid either way: a print that failed is told, not
    // only logged.
    if (sent) showFlashNotice(QStringLiteral("Stampa terminata"));
    else NewMsgBox(QStringLiteral("Ricevuta salvata ma non stampata. Verificare la stampante."), 16);
    guard(proc, [&] {
        if (controlTag(CmdCheckOut) == QLatin1String("Check Out") && ControllaCheckOut(txtNumPrenotazione))
            CheckOutRoom(txtNumPrenotazione);
    });
    guard(proc, [&] { saveWidths(6); });
    billSession().ContoChiuso = true;
    Unload();
}

void frmNewContoHotel::cmdFattura_Click() {
    if (settling_) return;
    Busy busy(settling_);
    const QString proc = QStringLiteral("cmdFattura_Click");
    if (emptyBill()) return;
    // With no customer the panel is shown and the handler ends, which also clears settling_.
    // CmdConfCli_Click later sets the code and calls this method again from the start.
    if (TxtCodCliente.trimmed() == QLatin1String("0")) {
        showOver(FrScegliCliente);
        return;
    }
    const roombill::SettleResult r = roombill::saveRoomInvoice(document(), platform::now());
    if (r.outcome != SettleOutcome::Saved) {
        tellNotSettled(r.outcome);
        return;
    }
    TxtNumFattura = r.number;
    Pausa(500);
    showFlashNotice(QStringLiteral("Salvataggio effettuato"));
    guard(proc, [&] { saveWidths(6); });
    guard(proc, [&] {
        CommercialDocumentWindow& documents = commercialDocumentWindow();
        documents.load();
        documents.VisualizzaFattura(r.number);
        documents.showModal();
    });
    billSession().ContoChiuso = true;
    Unload();
}

// Has two ways to print. On a centre with PonteZero the pre-bill is printed, the order closed if
// the user agrees, and the window unloaded. Otherwise the list is printed as a plain document and
// the bill is not settled.
void frmNewContoHotel::CmdPreconto_Click() {
    if (settling_) return;
    const QString proc = QStringLiteral("cmdStampaPreconto_Click");
    if (emptyBill()) return;
    const QString word = parolaChiave(QStringLiteral("Preconto"));
    qint32 centre = 0;
    guard(proc, [&] { centre = CercaCentroStampa(word, 0); });
    if (centre > 0 && CentriStampaRam[static_cast<size_t>(centre)].PonteZero) {
        {
            // The inner block ends this guard before cmdChiudiPreconto_Click is called, which
            // would return at once if settling_ were still set.
            Busy busy(settling_);
            bool printed = false;
            guard(proc, [&] {
                PreparaVettorePerStampaHotel(lstConto);
                // Headed by the bill's customer as the box shows it (the room entry included).
                QString name = cbRagione_Sociale_->currentText();
                printed = StampaPreconto(2000, name, static_cast<qint32>(TxtIdMagazzino.toLongLong()), TxtStanza,
                                         TxtNumPrenotazioneCliente,
                                         roombill::typedDiscount(txtImportoSconto), 0);
            });
            // A pre-bill that did not reach the printer has told why; the bill stays as it was.
            if (!printed) return;
            Pausa(1000);
            showFlashNotice(QStringLiteral("Stampa terminata"));
        }
        cmdChiudiPreconto_Click();
        // The closing returns without unloading when the user answers No or the save is refused,
        // so the window is unloaded here; the test avoids unloading it twice after the other
        // outcomes.
        if (!isUnloaded()) Unload();
        return;
    }
    guard(proc, [&] {
        // The bill's list as it stands, its twelve columns, totalled on the amount; the bill stays open.
        QString title, subtitle = word;
        qint32 customer = static_cast<qint32>(TxtCodCliente.toLongLong());
        StampaLista(lstConto, title, subtitle, 12, 6, 0, 0, word, customer);
    });
}

// Closes the bill without a receipt or an invoice. A refusal keeps the window open; a failure
// takes both flags back and still unloads, as a saved closing does.
void frmNewContoHotel::cmdChiudiPreconto_Click() {
    if (settling_) return;
    Busy busy(settling_);
    if (emptyBill()) return;
    if (NewMsgBox(QStringLiteral("Vuoi chiudere l'ordine?"), 292, station().programTitle) == QLatin1String("7")) return;
    // The bill state the table bill keeps, in its words: "ContoChiuso" once the closing is asked
    // (the table bill that charged this room tests it when it unloads), "DocumentoEmesso" once the
    // bill is settled and "Elimina" as the last action. A closing that kept nothing takes the
    // first back, as the table bill's own closing counts no card meal for a bill left open.
    BillSession& session = billSession();
    session.ContoChiuso = true;
    const roombill::SettleResult r = roombill::closeRoomBill(document(), platform::now());
    if (r.outcome == SettleOutcome::Refused) {
        session.ContoChiuso = false;
        tellNotSettled(r.outcome);
        return;
    }
    if (r.outcome == SettleOutcome::Failed) {
        NewMsgBox(QStringLiteral("Operazione non conclusa. Controllare il supporto di registrazione!"), 0);
        session.ContoChiuso = false;
        session.DocumentoEmesso = false;
    } else {
        session.DocumentoEmesso = true;
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        // The bill counts as settled here: only the order's history is waiting, so the flags set
        // above stay.
        if (r.historyWaits)
            NewMsgBox(Traduci(QString::fromUtf8("Operazione conclusa, ma lo storico della comanda non è stato scritto: il supporto di "
                                                "backup non è raggiungibile o è pieno. Verrà scritto alla prossima chiusura o all'avvio.")),
                      48);
    }
    Unload();
}

void frmNewContoHotel::ChiudiCamera_Click() {
    if (settling_) return;
    Busy busy(settling_);
    // Closed whatever is still unpaid: the stay's charges go with it, what it owed stays on its card.
    if (NewMsgBox(QStringLiteral("Vuoi Chiudere il soggiorno?"), 4) == QLatin1String("7")) return;
    if (!closeStay(txtNumPrenotazione)) {
        NewMsgBox(QStringLiteral("Operazione non conclusa"), 0);
        return;
    }
    // The bill stays open with its lists as they are until the user leaves it.
    showFlashNotice(QStringLiteral("Operazione Conclusa"));
}

void frmNewContoHotel::CmdCheckOut_Click() {
    // The window never shows this key: the check-out mode stays off.
}

void frmNewContoHotel::lstConto_DblClick() {
    const int index = lstConto.selectedIndex();
    if (index == 0) return;
    guard(QStringLiteral("lstConto_DblClick"), [&] {
        const QString text = Traduci(QStringLiteral("Sei Sicuro di eliminare")) + u' ' + lstConto.item(index).cell(roombill::Descrizione) + u'?';
        if (NewMsgBox(text, 4) == QLatin1String("7")) return;
        // Takes the row out of the list in memory; this handler deletes nothing from storage. As
        // document() builds its lines from lstConto, a removed charge is left out of the next
        // document, and the total follows in the next line.
        lstConto.remove(index);
        TotaleConto();
        showFlashNotice(QStringLiteral("Operazione terminata"));
    });
}

void frmNewContoHotel::cbRagione_Sociale_Click() {
    cbRagione_Sociale.text = cbRagione_Sociale_->currentText();
    // An occupant's entry stands for that occupant, also when two share a name.
    const int entry = cbRagione_Sociale_->currentIndex();
    // Guests start at entry 1 of this box, so entry 2 gives occupantCode(2). For entry 0, or when
    // no entry is selected, the shown name is looked up instead.
    const qint32 code = entry >= 1 && cbRagione_Sociale_->itemText(entry) == cbRagione_Sociale.text ? occupantCode(entry)
                                                                                                       : CercaNomeCliente(cbRagione_Sociale.text);
    TxtCodCliente = QString::number(code);
    CaricaListeConto(txtNumPrenotazione, code, QStringLiteral("Pag"));
    TotaleConto();
}

void frmNewContoHotel::CmdConfCli_Click() {
    FrScegliCliente->hide();
    const QString text = CmbClienteFattura_->currentText();
    CmbClienteFattura.text = text;
    const int entry = CmbClienteFattura_->currentIndex();
    // This box has no leading entry, so index 0 is guest 1 and index 2 gives occupantCode(3). A
    // typed name that differs from the current entry is looked up by CercaNomeCliente.
    const qint32 code = entry >= 0 && CmbClienteFattura_->itemText(entry) == text ? occupantCode(entry + 1) : CercaNomeCliente(text);
    TxtCodCliente = QString::number(code);
    // Starts the invoice again with the new code; if that is still 0, the panel comes back.
    cmdFattura_Click();
}

void frmNewContoHotel::CmdChiudiSelCli_Click() { FrScegliCliente->hide(); }

void frmNewContoHotel::CmdValuta_Click() { showWindowOrFeatureToCome(QStringLiteral("FrmValuta"), QStringLiteral("Valute"), vbModal); }

void frmNewContoHotel::ImgHelp_Click() {
    openDocument(platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\GESTIONE_CONTI.pdf")));
}

// The keyboard is told the form and the name of the field before the modal Show, as nothing after
// that call could still set them in time.
void frmNewContoHotel::txtImportoSconto_MouseDown() {
    auto& kb = form<frmTastiera>();
    int mode = 1;
    kb.AbilitaDisabilita(mode, this, QStringLiteral("txtImportoSconto"), false);
    kb.Show(vbModal);
}
