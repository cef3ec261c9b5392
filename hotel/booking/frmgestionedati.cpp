/*
 * Runs the booking window in which a stay is entered, changed, deleted, billed and checked in. The
 * entry fields live twice, as widgets and as plain members from which the booking draft is made:
 * fromControls copies widgets to members, toControls copies them back, and syncing_ silences the
 * signals the second copy sets off. Handlers therefore read the controls first, work on the
 * members and show them again. Confirming hands a draft to the save service and puts the completed
 * draft back into the members. CalcolaInformazioni recomputes the summary and which keys are
 * enabled. Leaving hides the window but keeps it loaded, so its state must be cleared between
 * bookings.
 */
#include "hotel/booking/frmgestionedati.h"

#include "core/dialogs/touchfields.h"
#include "hotel/planner/frmprenotazioni.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/modalhost.h"
#include "core/forms/placeholder.h"
#include "core/forms/windowowner.h"
#include "core/settings/stationsettings.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/booking/checkin.h"
#include "hotel/dailycharge.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/newcustomer.h"
#include "masterdata/paymentforms.h"
#include "platform/clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>

namespace {

// One name serves the form registry, the object name and the error log, so a form looked up by
// name and an error traced to it agree.
const QString kName = QStringLiteral("frmGestioneDati");

// Runs while the program's static objects are built, before main. It reads kName, which must stay
// above it: objects of one source file are initialised in the order they are written. The factory
// makes a new window at each call, while the booking entry hook hands out the one instance that
// form<> keeps.
const bool registered = [] {
    registerFormFactory(kName, [] { return new frmGestioneDati(); });
    return setDefaultBookingEntryWindow([]() -> BookingEntryWindow* { return &form<frmGestioneDati>(); });
}();

QDate today() { return platform::now().date(); }

// A placeholder slot tells the user that its feature is still to come; true when it did.
template <class Sig>
bool toldToCome(const std::function<Sig>& slot, const QString& shown) {
    // An empty feature name means the slot holds a working service: nothing is shown, and the
    // caller goes on to call the slot itself.
    const QString feature = slotFeature(slot);
    if (feature.isEmpty()) return false;
    tellFeatureToCome(feature, shown);
    return true;
}

// A box narrower than its text shows the text's start, as a person reads it ("Pernottamento e
// colazione" showed "e colazione").
void showTextStart(QComboBox* c) {
    if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
}

// The whole text selected, so that the next key replaces it, with the box showing its start:
// selected from its end back to its start, the cursor stays at the first character.
void selectShowingStart(QLineEdit* e) { e->setSelection(static_cast<int>(e->text().size()), -static_cast<int>(e->text().size())); }

// Brings a box in line with its field. A box without a text part cannot show free text, so its row
// is found by the field's text: with the list "Euro", "Dollar" and the text "Dollar" row 1 is
// selected. A text not in the list gives row -1, which shows nothing, and the next fromControls
// then reads an empty text into the field.
void fillCombo(QComboBox* c, const ComboField& f) {
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    // The rows are replaced only when they differ from the field's list, so a box whose list is
    // unchanged keeps its rows and is spared the refill on each toControls.
    if (now != f.list) {
        c->clear();
        c->addItems(f.list);
    }
    // Must follow the filling: adding rows to an empty box makes its first row current, which
    // would otherwise stay as the shown text.
    c->setEditText(f.text);
    if (!c->isEditable()) c->setCurrentIndex(static_cast<int>(f.list.indexOf(f.text)));
    else if (!c->hasFocus()) showTextStart(c);
}

// Layout of the booking page: two columns of captions and fields, the summary on the right.
constexpr int kRow0 = 300, kRowStep = 540, kRowH = 450;
// The first column's captions are short and give its fields the room a room type's name takes.
constexpr int kCapA = 120, kFieldA = 1900, kFieldWA = 2400, kCapB = 4420, kFieldB = 6600, kFieldWB = 2000;
// Tops of the page's rows in twips: row 3 starts at 300 + 3 * 540 = 1920. Fields are 450 high,
// which leaves 90 between two rows.
int rowTop(int r) { return kRow0 + r * kRowStep; }
// Added at once to the height of Frame1, to the height of the occupants' list and to the top of
// the key strip. The three must grow together: the list starts at row 11 (6240) and ends at 6240 +
// 1080 + 570 = 7890, inside a frame 7440 + 570 = 8010 high, and the keys follow at 8130.
constexpr int kOccupantsTaller = 570;

}  // namespace

frmGestioneDati::frmGestioneDati() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Gestione Prenotazione"));
    // Design texts of the fields.
    TxtCodPrenotazione = TxtCodCliente = QStringLiteral("0");
    TxtQtaCamere = txtNumPers = QStringLiteral("1");
    TxtNumBambini = TxtNumInfanti = QStringLiteral("0");
    // A dialog of its own size, centred, on the larger screen; on the 800x600 screen it fills it.
    const int wider = station().layout1024 ? 13290 - 11880 : 0;
    // The occupants' list is high enough for three rows to be touched whole; at 800x600 the form
    // then takes the screen's whole height.
    setClientTwips(this, 11880 + wider, station().layout1024 ? 8520 + kOccupantsTaller : 9000);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(pal);

    // On the larger layout wider is 13290 - 11880 = 1410 twips, otherwise 0. It widens the frame
    // and moves the summary box and the help key right, so one set of positions serves both
    // screens.
    Frame1 = placed(new QGroupBox(QStringLiteral("Prenotazione Individuale"), this), "Frame1", 60, 0, 11760 + wider,
                    7440 + kOccupantsTaller);
    // The second column's fields take the room the larger window has before the summary: a board
    // ("Pernottamento e colazione") or a payment method reads whole in its box.
    const int fieldWB = kFieldWB + (wider > 0 ? wider + 120 : 0);
    // The column is recognised by its left edge. On the larger layout the second column gets 2000
    // + 1410 + 120 = 3530, so it ends at 6600 + 3530 = 10130, just short of the summary at 8760 +
    // 1410 = 10170. Widening it further would run it under Frame2.
    const auto fieldWidth = [&](int left) { return left == kFieldA ? kFieldWA : fieldWB; };
    // A caption reaches to 60 twips before the field of its column: 1900 - 120 - 60 = 1720 wide in
    // the first column, 6600 - 4420 - 60 = 2120 in the second.
    const auto caption = [&](const QString& text, int l, int r) {
        auto* c = placed(new QLabel(text, Frame1), "Label1", l, rowTop(r), (l == kCapA ? kFieldA : kFieldB) - l - 60, kRowH);
        c->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        return c;
    };
    const auto combo = [&](const char* name, int l, int r, int w = 0) {
        auto* c = placed(new QComboBox(Frame1), name, l, rowTop(r), w > 0 ? w : fieldWidth(l), kRowH);
        c->setEditable(true);
        return c;
    };
    const auto text = [&](const char* name, int l, int r, int w = 0) {
        return placed(new QLineEdit(Frame1), name, l, rowTop(r), w > 0 ? w : fieldWidth(l), kRowH);
    };
    const auto date = [&](const char* name, int l, int r) {
        auto* d = placed(new QDateEdit(Frame1), name, l, rowTop(r), fieldWidth(l), kRowH);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    const auto small = [&](const char* name, int l, int r, const QString& face) {
        auto* b = placed(new QPushButton(face, Frame1), name, l, rowTop(r), 540, kRowH);
        return b;
    };
    // A field with a small key beside it gives up 600 twips: 60 for the gap and 540 for the key.
    // In the first column 1800 + 60 + 540 makes 2400 again, so the right edges stay in line.
    constexpr int kWithKeyA = kFieldWA - 600;
    const int withKeyB = fieldWB - 600;

    caption(QStringLiteral("Ditta/Agenzia"), kCapA, 0);
    CmbAgenzia_ = combo("CmbAgenzia", kFieldA, 0);
    caption(QStringLiteral("Codice Prenotazione N°"), kCapB, 0);
    TxtCodPrenotazioneAgenzia_ = text("TxtCodPrenotazioneAgenzia", kFieldB, 0);
    caption(QStringLiteral("Cognome"), kCapA, 1);
    cbCognome_ = combo("cbCognome", kFieldA, 1);
    caption(QStringLiteral("Nome"), kCapB, 1);
    cbNome_ = combo("cbNome", kFieldB, 1, withKeyB);
    CmdCliente = small("CmdCliente", kFieldB + withKeyB + 60, 1, QString());
    CmdCliente->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    caption(QStringLiteral("Telefono"), kCapA, 2);
    TextTelefono_ = text("TextTelefono", kFieldA, 2);
    caption(QStringLiteral("Note"), kCapB, 2);
    TextDescrizione_ = text("TextDescrizione", kFieldB, 2);
    caption(QStringLiteral("Check In"), kCapA, 3);
    dtPeriodoDa_ = date("dtPeriodoDa", kFieldA, 3);
    caption(QStringLiteral("Check Out"), kCapB, 3);
    dtPeriodoA_ = date("dtPeriodoA", kFieldB, 3);
    caption(QStringLiteral("Tipologia camera"), kCapA, 4);
    cbServizio_ = combo("cbServizio", kFieldA, 4, kWithKeyA);
    CmdTabTipologia = small("CmdTabTipologia", kFieldA + kWithKeyA + 60, 4, QStringLiteral("..."));
    caption(QStringLiteral("Quantità camere"), kCapB, 4);
    TxtQtaCamere_ = text("TxtQtaCamere", kFieldB, 4);
    caption(QStringLiteral("N° persone"), kCapA, 5);
    txtNumPers_ = text("txtNumPers", kFieldA, 5);
    caption(QStringLiteral("N° Bambini"), kCapB, 5);
    TxtNumBambini_ = text("TxtNumBambini", kFieldB, 5);
    caption(QStringLiteral("N° Infanti"), kCapA, 6);
    TxtNumInfanti_ = text("TxtNumInfanti", kFieldA, 6);
    caption(QStringLiteral("Trattamento"), kCapB, 6);
    CbTrattamento_ = combo("CbTrattamento", kFieldB, 6, withKeyB);
    CmdTabTrattamento = small("CmdTabTrattamento", kFieldB + withKeyB + 60, 6, QStringLiteral("..."));
    caption(QStringLiteral("N° Appartamento"), kCapA, 7);
    CbRoomLabel_ = combo("CbRoomLabel", kFieldA, 7);
    caption(QStringLiteral("Modalità Pagamento"), kCapB, 7);
    CmbModPagamento_ = combo("CmbModPagamento", kFieldB, 7, withKeyB);
    CmdTabModPag = small("CmdTabModPag", kFieldB + withKeyB + 60, 7, QStringLiteral("..."));
    LblPrezzoNotte = caption(QStringLiteral("Prezzo Notte"), kCapA, 8);
    // An amount and its currency ("Dollar" whole).
    TextImporto_ = text("TextImporto", kFieldA, 8, 1000);
    // The currency boxes are not made editable, so fillCombo selects their entry by its place in
    // the list. A currency missing from that list cannot be shown here.
    CbValutaImporto_ = placed(new QComboBox(Frame1), "CbValutaImporto", kFieldA + 1060, rowTop(8), kFieldWA - 1060, kRowH);
    caption(QStringLiteral("Acconto"), kCapB, 8);
    TextAcconto_ = text("TextAcconto", kFieldB, 8, 960);
    CbValutaAcconto_ = placed(new QComboBox(Frame1), "CbValutaAcconto", kFieldB + 1020, rowTop(8), fieldWB - 1020, kRowH);
    LblDataOpzione = caption(QStringLiteral("Data opzione"), kCapA, 9);
    dtDataOpzione_ = text("dtDataOpzione", kFieldA, 9, kWithKeyA);
    dtDataOpzione_->setMaxLength(10);
    // The picker lies exactly on the text box of the option date. A date editor cannot be empty
    // while an option date can, so the text box stands for the empty state and the picker comes up
    // for choosing. The two visibility members decide which one shows, and must not both be true.
    DTPDataOpzione_ = placed(new QDateEdit(Frame1), "DTPDataOpzione", kFieldA, rowTop(9), kWithKeyA, kRowH);
    DTPDataOpzione_->setCalendarPopup(true);
    DTPDataOpzione_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CmdDelDataOpz = small("CmdDelDataOpz", kFieldA + kWithKeyA + 60, 9, QStringLiteral("X"));
    CmdValuta = placed(new QPushButton(QStringLiteral("Valute"), Frame1), "CmdValuta", kFieldB, rowTop(9), fieldWB, kRowH);
    caption(QStringLiteral("Occupanti"), kCapA, 10);
    LstOccupanti_ = placed(new ListView(&LstOccupanti, Frame1), "LstOccupanti", kCapA, rowTop(11), 8480 + wider,
                           1080 + kOccupantsTaller);
    CmdOccupanti = placed(new QPushButton(QStringLiteral("Occupanti"), Frame1), "CmdOccupanti", kFieldA, rowTop(10), kFieldWA, kRowH);
    CheckConfermaPren_ = placed(new QCheckBox(QStringLiteral("Prenotazione confermata"), Frame1), "CheckConfermaPren", kFieldB,
                                rowTop(10), 3000, kRowH);
    // Hidden from the user, yet still the carrier of the confirmed mark: toControls sets it from
    // CheckConfermaPren and fromControls reads it back. Without the widget a mark set by code
    // would be lost at the next read.
    CheckConfermaPren_->hide();

    Frame2 = placed(new QGroupBox(QStringLiteral("Riepilogo informazioni"), Frame1), "Frame2", 8760 + wider, 240, 2880, 5580);
    CmdCheckIn = placed(new QPushButton(QStringLiteral("Check In"), Frame2), "CmdCheckIn", 120, 360, 2640, 600);
    LblFlagInCasa = placed(new QLabel(QStringLiteral("In Casa"), Frame2), "LblFlagInCasa", 120, 1080, 2640, 480);
    const auto icon = [&](const char* name, QStyle::StandardPixmap p) {
        // The three presence icons share one place. CalcolaInformazioni shows at most one of them,
        // so they need no layout of their own.
        auto* l = placed(new QLabel(Frame2), name, 1320, 1800, 480, 480);
        l->setPixmap(style()->standardIcon(p).pixmap(28, 28));
        return l;
    };
    ImgArrivo = icon("ImgArrivo", QStyle::SP_ArrowRight);
    ImgCheckIn = icon("ImgCheckIn", QStyle::SP_MessageBoxInformation);
    ImgCasa = icon("ImgCasa", QStyle::SP_DirHomeIcon);
    const auto line = [&](const char* name, int top) {
        auto* l = placed(new QLabel(Frame2), name, 120, top, 2640, 540);
        l->setWordWrap(true);
        return l;
    };
    // The summary's lines below the presence icons.
    LblNumNotti = line("LblNumNotti", 2400);
    LblGroup = line("LblGroup", 3000);
    LblGroup->setFrameShape(QFrame::Panel);
    LblTotale = line("LblTotale", 3600);
    LblTotale1 = line("LblTotale1", 4200);
    LblTotale2 = line("LblTotale2", 4800);

    const auto key = [&](const char* name, const QString& face, int left) {
        return placed(new QPushButton(face, this), name, left, 7560 + kOccupantsTaller, 1800, 735);
    };
    cmdConferma = key("cmdConferma", QStringLiteral("Conferma"), 120);
    cmdAnnulla = key("cmdAnnulla", QStringLiteral("Esci"), 2040);
    CmdScheda = key("CmdScheda", QStringLiteral("Consumi"), 3960);
    CmdConto = key("CmdConto", QStringLiteral("Conto"), 5880);
    CmdElimina = key("CmdElimina", QStringLiteral("Elimina"), 7800);
    ImgHelp = placed(new QPushButton(QStringLiteral("?"), this), "ImgHelp", 11040 + wider, 7560 + kOccupantsTaller, 720, 735);

    DTPDataOpzione_->hide();
    CmdDelDataOpz->hide();
    dtDataOpzione_->hide();
    LblDataOpzione->hide();

    // Fields that select their whole text when they take the focus.
    // A combo box takes the focus itself and hands it to its text part, so its events are watched
    // on the combo box.
    for (QWidget* w : std::initializer_list<QWidget*>{cbCognome_, cbNome_, cbServizio_, CbTrattamento_, CmbAgenzia_, CmbModPagamento_,
                                                      TextAcconto_, TextDescrizione_, TextImporto_, TextTelefono_,
                                                      TxtCodPrenotazioneAgenzia_, txtNumPers_, TxtNumBambini_, TxtNumInfanti_,
                                                      CbRoomLabel_, dtDataOpzione_, LblGroup})
        w->installEventFilter(this);
    // The deposit and the price are amounts: a touch opens the numeric keypad with its decimals.
    for (QLineEdit* e : {TextAcconto_, TextImporto_}) setFieldKeyboardMode(e, 8);
    // The head counts are whole numbers: the numeric keypad (they got the letters' keyboard).
    for (QLineEdit* e : {txtNumPers_, TxtNumBambini_, TxtNumInfanti_, TxtQtaCamere_}) setFieldKeyboardMode(e, 1);
    // The head count takes digits and the comma.
    txtNumPers_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), txtNumPers_));
    // The room quantity selects its text after each change: the next digit replaces it.
    connect(TxtQtaCamere_, &QLineEdit::textEdited, this, [this] {
        TxtQtaCamere_->selectAll();
        edited();
    });

    for (QLineEdit* e : {TextTelefono_, TxtCodPrenotazioneAgenzia_, TextDescrizione_, txtNumPers_, TxtNumBambini_, TxtNumInfanti_,
                         dtDataOpzione_})
        connect(e, &QLineEdit::textEdited, this, &frmGestioneDati::edited);
    for (QComboBox* c : {CmbAgenzia_, cbCognome_, cbNome_, cbServizio_, CbTrattamento_, CbRoomLabel_, CmbModPagamento_}) {
        // Unlike textEdited above, which fires for the user's typing alone, editTextChanged also
        // fires when code sets the text. During toControls such a call reaches edited with
        // syncing_ set and does nothing.
        connect(c, &QComboBox::editTextChanged, this, &frmGestioneDati::edited);
        // A name picked from the list shows its start, as one entered does.
        const bool selects = c != CbRoomLabel_;  // the room's box keeps its own entry
        connect(c, &QComboBox::activated, this, [c, selects] {
            // Put off until the handlers of this pick are done. For the surname box
            // cbCognome_Click is connected later and rewrites the text, which would undo a
            // selection made at once. The box is the timer's context, so nothing runs if it is
            // destroyed first.
            QTimer::singleShot(0, c, [c, selects] {
                if (!c->lineEdit()) return;
                if (selects) selectShowingStart(c->lineEdit());
                else showTextStart(c);
            });
        });
    }
    connect(cbCognome_, &QComboBox::activated, this, [this](int) {
        edited();
        cbCognome_Click();
    });
    connect(CbRoomLabel_, &QComboBox::activated, this, [this](int) {
        edited();
        CbRoomLabel_Click();
    });
    for (QComboBox* c : {CbValutaImporto_, CbValutaAcconto_})
        connect(c, &QComboBox::activated, this, [this](int) {
            edited();
            CalcolaInformazioni();
        });
    for (QLineEdit* e : {TextImporto_, TextAcconto_})
        connect(e, &QLineEdit::textEdited, this, [this] {
            edited();
            CalcolaInformazioni();
        });
    connect(TextAcconto_, &QLineEdit::editingFinished, this, &frmGestioneDati::TextAcconto_LostFocus);
    connect(dtPeriodoDa_, &QDateEdit::dateChanged, this, [this] {
        // Setting the date from toControls must not count as a change by the user:
        // dtPeriodoDa_Change moves the check-out to the day after the arrival, so a booking of
        // five nights would shrink to one merely by being shown.
        if (syncing_) return;
        edited();
        dtPeriodoDa_Change();
    });
    connect(dtPeriodoA_, &QDateEdit::dateChanged, this, [this] {
        if (syncing_) return;
        edited();
        dtPeriodoA_Change();
    });
    connect(DTPDataOpzione_, &QDateEdit::dateChanged, this, [this] {
        if (!syncing_) DTPDataOpzione_Change();
    });
    connect(CheckConfermaPren_, &QCheckBox::toggled, this, &frmGestioneDati::edited);
    connect(CmdDelDataOpz, &QPushButton::clicked, this, &frmGestioneDati::CmdDelDataOpz_Click);
    connect(CmdCliente, &QPushButton::clicked, this, &frmGestioneDati::CmdCliente_Click);
    connect(CmdTabTipologia, &QPushButton::clicked, this, &frmGestioneDati::CmdTabTipologia_Click);
    connect(CmdTabTrattamento, &QPushButton::clicked, this, &frmGestioneDati::CmdTabTrattamento_Click);
    connect(CmdTabModPag, &QPushButton::clicked, this, &frmGestioneDati::CmdTabModPag_Click);
    connect(CmdValuta, &QPushButton::clicked, this, &frmGestioneDati::CmdValuta_Click);
    connect(CmdOccupanti, &QPushButton::clicked, this, &frmGestioneDati::CmdOccupanti_Click);
    connect(LstOccupanti_, &ListView::ItemClick, this, [this](int) { LstOccupanti_Click(); });
    connect(CmdCheckIn, &QPushButton::clicked, this, &frmGestioneDati::CmdCheckIn_Click);
    // The strip's five keys are pressed through its common routine, each with the pressed-key effect.
    connect(cmdConferma, &QPushButton::clicked, this, [this] { AzionePulsante(2); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { AzionePulsante(3); });
    connect(CmdScheda, &QPushButton::clicked, this, [this] { AzionePulsante(4); });
    connect(CmdConto, &QPushButton::clicked, this, [this] { AzionePulsante(5); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { AzionePulsante(6); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });

    // The editor is built before the check-in frame, because buildCheckInFrame installs the drag
    // filter on both frames and would find FrOccupanti missing. Both need Frame1, and the check-in
    // frame also puts a box into Frame2, so they follow the page's own controls.
    buildOccupantEditor();
    buildCheckInFrame();
    createSkinArrays();
    centerWindow(this);
}

// The occupant editor lies over the booking's fields in Frame1; while it is open the controls it
// covers are put away, so that no key lies under another.
void frmGestioneDati::buildOccupantEditor() {
    FrOccupanti = new QGroupBox(QStringLiteral("Occupanti"), Frame1);
    FrOccupanti->setObjectName(QStringLiteral("FrOccupanti"));
    FrOccupanti->setAutoFillBackground(true);
    setTwipsGeometry(FrOccupanti, 120, 2760, 11535, 2175);
    // Four columns 2700 wide with 140 between them; the last ends at 8640 + 2700 = 11340, inside
    // the frame's 11535.
    constexpr int kCol[] = {120, 2960, 5800, 8640};
    constexpr int kW = 2700, kH = 420, kCap = 240;
    const auto caption = [&](const QString& text, int col, int top) {
        auto* c = placed(new QLabel(text, FrOccupanti), "Label2", kCol[col], top, kW, kCap);
        c->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    };
    const auto combo = [&](const char* name, int left, int top, int w) {
        auto* c = placed(new QComboBox(FrOccupanti), name, left, top, w, kH);
        c->setEditable(true);
        return c;
    };
    const auto date = [&](const char* name, int col, int top) {
        auto* d = placed(new QDateEdit(FrOccupanti), name, kCol[col], top, kW, kH);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    // Two rows of captioned fields and the row of keys, inside the frame's 2175 twips.
    constexpr int kRow1 = 240, kRow2 = 930;
    caption(QStringLiteral("Cognome"), 0, kRow1);
    CbCognomeOccupante_ = combo("CbCognomeOccupante", kCol[0], kRow1 + kCap, kW);
    caption(QStringLiteral("Nome"), 1, kRow1);
    CbNomeOccupante_ = combo("CbNomeOccupante", kCol[1], kRow1 + kCap, kW);
    caption(QStringLiteral("Trattamento"), 2, kRow1);
    CbTrattamentoPersonale_ = combo("CbTrattamentoPersonale", kCol[2], kRow1 + kCap, kW);
    caption(QStringLiteral("Modalità Pagamento"), 3, kRow1);
    CbModPagamentoPersonale_ = combo("CbModPagamentoPersonale", kCol[3], kRow1 + kCap, kW);
    caption(QStringLiteral("Prezzo"), 0, kRow2);
    // The price and its currency ("Dollar" whole).
    TxtPrezzoOccupante_ = placed(new QLineEdit(FrOccupanti), "TxtPrezzoOccupante", kCol[0], kRow2 + kCap, 1600, kH);
    CbPrezzoSingolo_ = placed(new QComboBox(FrOccupanti), "CbPrezzoSingolo", kCol[0] + 1660, kRow2 + kCap, kW - 1660, kH);
    caption(QStringLiteral("Acconto"), 1, kRow2);
    TxtAccontoOccupante_ = placed(new QLineEdit(FrOccupanti), "TxtAccontoOccupante", kCol[1], kRow2 + kCap, kW, kH);
    // A guest's price and deposit are amounts: the numeric keypad (they got the letters' keyboard).
    for (QLineEdit* e : {TxtPrezzoOccupante_, TxtAccontoOccupante_}) setFieldKeyboardMode(e, 8);
    // The guest's fields select their text when entered, as the booking's do: typing replaces it.
    for (QWidget* w : std::initializer_list<QWidget*>{CbCognomeOccupante_, CbNomeOccupante_, CbTrattamentoPersonale_,
                                                      CbModPagamentoPersonale_, TxtPrezzoOccupante_, TxtAccontoOccupante_})
        w->installEventFilter(this);
    caption(QStringLiteral("Check In"), 2, kRow2);
    dtPeriodoDaSing_ = date("dtPeriodoDaSing", 2, kRow2 + kCap);
    caption(QStringLiteral("Check Out"), 3, kRow2);
    dtPeriodoASing_ = date("dtPeriodoASing", 3, kRow2 + kCap);
    // The keys start at 1650, below the second row of fields, which ends at 930 + 240 + 420 =
    // 1590. They end at 2130, so little of the frame's height is left for anything further.
    const auto key = [&](const char* name, const QString& face, int col) {
        return placed(new QPushButton(face, FrOccupanti), name, kCol[col], 1650, kW, 480);
    };
    CmdInsOccupante = key("CmdInsOccupante", QStringLiteral("Inserisci"), 0);
    CmdModiOccupante = key("CmdModiOccupante", QStringLiteral("Modifica"), 1);
    CmdEliOccupante = key("CmdEliOccupante", QStringLiteral("Elimina"), 2);
    CmdCloseOccupanti = key("CmdCloseOccupanti", QStringLiteral("Chiudi"), 3);
    connect(CmdInsOccupante, &QPushButton::clicked, this, &frmGestioneDati::CmdInsOccupante_Click);
    connect(CmdModiOccupante, &QPushButton::clicked, this, &frmGestioneDati::CmdModiOccupante_Click);
    connect(CmdEliOccupante, &QPushButton::clicked, this, &frmGestioneDati::CmdEliOccupante_Click);
    connect(CmdCloseOccupanti, &QPushButton::clicked, this, &frmGestioneDati::CmdCloseOccupanti_Click);
    FrOccupanti->hide();
}

// The occupants' view shows the members' list, which goes before the window's controls do.
frmGestioneDati::~frmGestioneDati() { delete LstOccupanti_; }

// Gathers the events that have no signal of their own: dragging the floating frames, the double
// click on a label, and focus moves on combo boxes. Returning true swallows the event, which
// happens for a handled drag or double click. The other branches do their work and let the event
// go on to the widget and the base class.
bool frmGestioneDati::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == FrCheckIn || watched == FrOccupanti) && dragFrame(static_cast<QWidget*>(watched), event)) return true;
    if (watched == LblGroup && event->type() == QEvent::MouseButtonDblClick) {
        LblGroup_DblClick();
        return true;
    }
    if (watched == dtDataOpzione_ && event->type() == QEvent::MouseButtonPress) dtDataOpzione_Click();
    if (watched == dtDataOpzione_ && event->type() == QEvent::FocusOut) {
        // A date that cannot be read brings the cursor back to the field. The focus is still on
        // its way elsewhere while this event is handled, so taking it back waits until the move is
        // complete.
        if (!dtDataOpzione_LostFocus()) QTimer::singleShot(0, dtDataOpzione_, [this] { dtDataOpzione_->setFocus(); });
    }
    if (event->type() == QEvent::FocusIn) {
        // Only a move to the field lists the rooms again: the window coming back to the front (a
        // notice closed over it) or the field's own list closing would empty a new booking's room.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (watched == CbRoomLabel_ && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) CbRoomLabel_GotFocus();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (auto* c = qobject_cast<QComboBox*>(watched)) edit = c->lineEdit();
        // The selection waits for the event loop because a click gives the focus first and then
        // sets the cursor, which would drop a selection made here. Boxes without a text part give
        // no edit and are passed over. The room box is left out since CbRoomLabel_GotFocus selects
        // its text itself, and the option date since a press on it brings up the picker.
        if (edit && edit != dtDataOpzione_ && watched != CbRoomLabel_) QTimer::singleShot(0, edit, [edit] { selectShowingStart(edit); });
    }
    // Comes before the box is moved to its text's start below: the split may replace
    // "Surname-First name" by the surname alone, and it is that text whose start should show.
    if (watched == cbCognome_ && event->type() == QEvent::FocusOut) cbCognome_LostFocus();
    if (event->type() == QEvent::FocusOut)
        if (auto* c = qobject_cast<QComboBox*>(watched)) showTextStart(c);
    return Form::eventFilter(watched, event);
}

// --- members and controls -------------------------------------------------------------------

void frmGestioneDati::toControls() {
    // Without this mark the first box set would fire edited, and fromControls would copy the
    // widgets not yet filled, still holding the previous booking, over the members about to be
    // shown. The mark must stay set until the last widget is done.
    syncing_ = true;
    const std::pair<QComboBox*, ComboField*> combos[] = {
        {CmbAgenzia_, &CmbAgenzia},       {cbCognome_, &cbCognome},         {cbNome_, &cbNome},
        {cbServizio_, &cbServizio},       {CbTrattamento_, &CbTrattamento}, {CbRoomLabel_, &CbRoomLabel},
        {CmbModPagamento_, &CmbModPagamento}, {CbValutaImporto_, &CbValutaImporto}, {CbValutaAcconto_, &CbValutaAcconto}};
    for (const auto& [widget, field] : combos) fillCombo(widget, *field);
    const std::pair<QLineEdit*, QString*> texts[] = {
        {TextTelefono_, &TextTelefono},   {TxtCodPrenotazioneAgenzia_, &TxtCodPrenotazioneAgenzia},
        {TextDescrizione_, &TextDescrizione}, {TxtQtaCamere_, &TxtQtaCamere},
        {txtNumPers_, &txtNumPers},       {TxtNumBambini_, &TxtNumBambini}, {TxtNumInfanti_, &TxtNumInfanti},
        {TextImporto_, &TextImporto},     {TextAcconto_, &TextAcconto},     {dtDataOpzione_, &dtDataOpzione}};
    // A box that already shows the right text is left alone, because setText moves the cursor to
    // the end and drops the selection of a field the user may be working in.
    for (const auto& [widget, field] : texts)
        if (widget->text() != *field) widget->setText(*field);
    // An invalid date shows as today, since a date editor has no blank state. The next
    // fromControls then stores that day in the member, so an unset date does not survive being
    // shown and read back.
    dtPeriodoDa_->setDate(dtPeriodoDa.isValid() ? dtPeriodoDa : today());
    dtPeriodoA_->setDate(dtPeriodoA.isValid() ? dtPeriodoA : today());
    DTPDataOpzione_->setDate(DTPDataOpzione.isValid() ? DTPDataOpzione : today());
    CheckConfermaPren_->setChecked(CheckConfermaPren != 0);
    TxtQtaCamere_->setEnabled(TxtQtaCamereEnabled);
    TextImporto_->setVisible(TextImportoVisible);
    CbValutaImporto_->setVisible(CbValutaImportoVisible);
    LblPrezzoNotte->setVisible(prezzoNotteCaptionVisible);
    LblDataOpzione->setVisible(opzioneCaptionVisible);
    dtDataOpzione_->setVisible(dtDataOpzioneVisible);
    CmdDelDataOpz->setVisible(CmdDelDataOpzVisible);
    DTPDataOpzione_->setVisible(DTPDataOpzioneVisible);
    // An opener that puts the occupant editor away: a guest loaded in it is of the booking shown before.
    if (!FrOccupantiVisible && FrOccupanti->isVisible()) hideOccupantEditor();
    LstOccupanti_->refresh();
    syncing_ = false;
}

// Takes over what the user sees. Only texts, dates and the confirmed mark are copied: the lists of
// the boxes stay as they are, and members with no widget in these tables, such as
// TxtCodPrenotazione and TxtCodCliente, keep their values. Called while the widgets are half
// filled it would mix two bookings, which is why edited looks at syncing_ first.
void frmGestioneDati::fromControls() {
    const std::pair<QComboBox*, ComboField*> combos[] = {
        {CmbAgenzia_, &CmbAgenzia},       {cbCognome_, &cbCognome},         {cbNome_, &cbNome},
        {cbServizio_, &cbServizio},       {CbTrattamento_, &CbTrattamento}, {CbRoomLabel_, &CbRoomLabel},
        {CmbModPagamento_, &CmbModPagamento}, {CbValutaImporto_, &CbValutaImporto}, {CbValutaAcconto_, &CbValutaAcconto}};
    for (const auto& [widget, field] : combos) field->text = widget->currentText();
    const std::pair<QLineEdit*, QString*> texts[] = {
        {TextTelefono_, &TextTelefono},   {TxtCodPrenotazioneAgenzia_, &TxtCodPrenotazioneAgenzia},
        {TextDescrizione_, &TextDescrizione}, {TxtQtaCamere_, &TxtQtaCamere},
        {txtNumPers_, &txtNumPers},       {TxtNumBambini_, &TxtNumBambini}, {TxtNumInfanti_, &TxtNumInfanti},
        {TextImporto_, &TextImporto},     {TextAcconto_, &TextAcconto},     {dtDataOpzione_, &dtDataOpzione}};
    for (const auto& [widget, field] : texts) *field = widget->text();
    dtPeriodoDa = dtPeriodoDa_->date();
    dtPeriodoA = dtPeriodoA_->date();
    DTPDataOpzione = DTPDataOpzione_->date();
    CheckConfermaPren = CheckConfermaPren_->isChecked() ? 1 : 0;
}

// Keeps the members in step while the user types, so an opener or a service reading them between
// two keys finds the current entry.
void frmGestioneDati::edited() {
    if (!syncing_) fromControls();
}

void frmGestioneDati::show() {
    refreshCustomerLists();
    toControls();
    // Shown without waiting (a booking opened from the planner), smaller than the screen: kept in
    // front of the window it was opened from, which shows around it, so that a touch on that one
    // does not bury it behind.
    Form* opener = modalhost::activeForm();
    // The opener is looked for before Show, since this window becomes the active one afterwards. A
    // modal form counts first; without one the active window is taken, and the cast gives null
    // when that is not a Form.
    if (!opener) opener = qobject_cast<Form*>(QApplication::activeWindow());
    keepInFrontOf(*this, opener);
    Show(vbModeless);
    // The opener names the field the receptionist starts from; a form shown again would otherwise
    // keep the field it was left on.
    if (!focus.isEmpty())
        if (auto* field = findChild<QWidget*>(focus)) field->setFocus(Qt::OtherFocusReason);
    focus.clear();
}

// The modal opening refreshes the customer lists and the widgets as show does, but leaves the
// member focus unread, so a field named there still waits for the next show.
void frmGestioneDati::showModal() {
    refreshCustomerLists();
    toControls();
    Show(vbModal);
}

// --- load, activation, unload ---------------------------------------------------------------

void frmGestioneDati::drawButtons() {
    // The second argument is the key's number in the strip, 3 to 7, the same that AzionePulsante
    // uses in its switch. The fourth draws the key enabled (1) or disabled (2): "Consumi" starts
    // disabled because no stored booking is shown yet.
    DisegnaTasto(cmdConferma, 3, QStringLiteral("Verde"), 1, this, 0);
    DisegnaTasto(cmdAnnulla, 4, QStringLiteral("grigio"), 1, this, 0);
    DisegnaTasto(CmdScheda, 5, QStringLiteral("Verde"), 2, this, 0);
    DisegnaTasto(CmdConto, 6, QStringLiteral("Verde"), 1, this, 0);
    DisegnaTasto(CmdElimina, 7, QStringLiteral("Verde"), 1, this, 0);
}

// Loads the lists first and shows the members last, so the boxes are filled in one go. The steps
// have separate guards: a failing one, say a picture that cannot be drawn, does not keep the
// window from opening with the rest.
void frmGestioneDati::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { CaricaOccupantiStanza(0, LstOccupanti, false); });
    // The columns are completed up to occupant::Columns + 1 and no further, so a list that already
    // has the extra price column does not get a second one when the form is loaded again.
    guard(proc, [&] {
        // The first column (the guest row's key) and the last (the price when opened) as designed.
        LstOccupanti.column(1).Text = QStringLiteral("Id Alloggiato");
        while (LstOccupanti.columnCount() < occupant::Columns + 1) LstOccupanti.addColumn(QStringLiteral("Old Price"), 0);
        LstOccupanti_->refresh();
    });
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] { drawButtons(); });
    CaricaCombo();
    CaricaComboTrattamento();
    CaricaPagamenti();
    guard(proc, [&] { CaricaSfondoForm(*this); });
    toControls();
}

// Brings the title and the keys in line with the booking the opener has put into the members. A
// code that is not a number becomes "0", the mark of a booking not stored, and the title then says
// it is a new one. The summary is computed after that, so it works on the corrected code.
void frmGestioneDati::Form_Activate() {
    const QString proc = QStringLiteral("Form_Activate");
    guard(proc, [&] {
        bool ok = false;
        const qint64 code = TxtCodPrenotazione.trimmed().toLongLong(&ok);
        if (!ok) TxtCodPrenotazione = QStringLiteral("0");
        if (ok && code != 0) {
            Frame1->setTitle(parolaChiave(QStringLiteral("Codice Prenotazione N°")) + QLatin1Char(' ') + QString::number(code));
            DisegnaTasto(CmdScheda, 5, QStringLiteral("Verde"), 1, this, 0);
        } else {
            Frame1->setTitle(Traduci(QStringLiteral("NUOVA PRENOTAZIONE")));
        }
    });
    guard(proc, [&] {
        ImgArrivo->move(ImgCasa->x(), ImgArrivo->y());
        ImgCheckIn->move(ImgCasa->x(), ImgCheckIn->y());
    });
    CalcolaInformazioni();
}

// Closing the window by its frame takes the same way as "Esci": the entry mode is cleared, the
// occupant editor put away and the planner asked to redraw.
void frmGestioneDati::Form_QueryUnload(int&, int) { cmdAnnulla_Click(); }

// Fills three kinds of list in one pass. The booking's surname list holds "Surname-First name",
// which splitGuest takes apart again after a pick, so the hyphen here and the one there belong
// together. The occupant editor gets surnames and first names in two separate lists. A customer
// without a surname, such as a firm, is offered by billing name only.
void frmGestioneDati::fillCustomerLists() {
    cbCognome.clear();
    cbCognome.add(QString());
    CbCognomeOccupante.clear();
    CbNomeOccupante.clear();
    cbRagioneSociale.clear();
    // The customers are the elements 1 to the last but one; the last is the working slot.
    const std::vector<RecordClienteRam>& customers = ClientiRam();
    // With five elements the indexes 1, 2 and 3 are read. Adding one to i, where size() - 1 might
    // seem simpler, keeps the test right for an empty vector, whose unsigned size would wrap round
    // to a huge number.
    for (size_t i = 1; i + 1 < customers.size(); ++i) {
        const RecordClienteRam& c = customers[i];
        cbRagioneSociale.add(c.Ragione_Sociale);
        if (c.Cognome.trimmed().isEmpty()) continue;
        cbCognome.add(c.Cognome + QLatin1Char('-') + c.Nome);
        CbCognomeOccupante.add(c.Cognome);
        CbNomeOccupante.add(c.Nome);
    }
}

// The form stays loaded between bookings (the planner loads it once): each opening offers the
// customers as they are now, so that a guest stored in the customer register meanwhile can be picked.
void frmGestioneDati::refreshCustomerLists() {
    guard(QStringLiteral("CaricaCombo"), [&] { fillCustomerLists(); });
}

void frmGestioneDati::CaricaCombo() {
    // One try covers all the lists: an error is logged and ends the filling there, leaving the
    // lists already filled usable and the later ones as they were.
    try {
        cbServizio.clear();
        cbServizio.add(QString());
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT NomeServizio FROM TabServizi ORDER BY NomeServizio"));
        while (q.next()) cbServizio.add(q.value(0).toString());
        cbServizio.text = parolaChiave(bookingentry::words::kPrenotazione);
        cbNome.clear();
        fillCustomerLists();
        QSqlQuery a = dbPrenotazioni.query(QStringLiteral("SELECT NomeAgenzia FROM ElencoAgenzie ORDER BY NomeAgenzia"));
        CmbAgenzia.clear();
        CmbAgenzia.add(QString());
        while (a.next()) CmbAgenzia.add(a.value(0).toString());
        // The price, the deposit and the occupant's price offer the same currencies and start on
        // the house currency. Their widgets are not editable, so this starting text has to be an
        // entry of the list to be shown at all.
        const QString house = bookingentry::houseCurrency();
        for (ComboField* c : {&CbValutaImporto, &CbValutaAcconto, &CbPrezzoSingolo}) {
            c->list = bookingentry::bookingCurrencies();
            c->text = house;
        }
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaCombo"));
    }
}

// The booking and the occupant editor get the same boards from the same query, because
// CmdOccupanti_Click starts a new occupant with the booking's board.
void frmGestioneDati::CaricaComboTrattamento() {
    try {
        CbTrattamento.clear();
        CbTrattamento.add(QString());
        CbTrattamentoPersonale.clear();
        CbTrattamentoPersonale.add(QString());
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Descrizione FROM Trattamento ORDER BY Descrizione"));
        while (q.next()) {
            CbTrattamento.add(q.value(0).toString());
            CbTrattamentoPersonale.add(q.value(0).toString());
        }
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaComboTrattamento"));
    }
}

// Fills both payment lists, the booking's and the occupant's. It is also called after the payment
// table has been edited, so it must not depend on running during the load.
void frmGestioneDati::CaricaPagamenti() {
    guard(QStringLiteral("Form_Load"), [&] {
        CaricaFormePagamento(CmbModPagamento.list);
        CaricaFormePagamento(CbModPagamentoPersonale.list);
    });
}

// --- clearing -------------------------------------------------------------------------------

void frmGestioneDati::PulisciCampiPrenotazione() {
    const QString proc = QStringLiteral("PulisciCampiPrenotazione");
    // The load has to come first: Form_Load fills the lists and sets starting texts, which would
    // overwrite fields cleared before it.
    if (!isLoaded()) Load();
    const auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    // The draft's mode decides what the store does: "NUOVO" writes a new booking, with a copy per
    // further room. It belongs with the "0" codes set below; one without the other would describe
    // a new booking that already has a code.
    step([&] { bookingentry::entryMode() = QStringLiteral("NUOVO"); });
    step([&] {
        // A new entry starts as a stay of one night, from today to tomorrow.
        dtPeriodoDa = today();
        dtPeriodoA = today().addDays(1);
    });
    // A new booking is taken today; the picker never carries the date of a booking shown before.
    step([&] { dtDataPrenotazione = today(); });
    // "0" is the mark of a booking not stored yet. The deletion, the consumptions, the room price
    // and the check-in all look at this code, so the old one must not remain after clearing.
    step([&] { TxtCodPrenotazione = TxtCodCliente = TxtCodiceScheda = QStringLiteral("0"); });
    step([&] { cbNumApp.text = QStringLiteral("0"); });
    step([&] {
        for (ComboField* c : {&CbRoomLabel, &cbRagioneSociale, &cbCognome, &cbNome}) c->text.clear();
    });
    step([&] {
        TxtCodPrenotazioneAgenzia.clear();
        CmbAgenzia.text.clear();
        TxtRifAgenzia.clear();
    });
    step([&] { LstOccupanti.clear(); });
    // The occupant editor goes with the list: a stored guest left loaded in it would be deleted by
    // its "Elimina" from the new booking.
    step([&] { FrOccupantiVisible = false; });
    step([&] {
        TextDescrizione.clear();
        TxtQtaCamere.clear();
        TxtQtaCamereEnabled = true;
        cbServizio.text.clear();
        CbTrattamento.text.clear();
    });
    step([&] {
        txtNumPers = QStringLiteral("1");
        TxtNumBambini = TxtNumInfanti = QStringLiteral("0");
    });
    step([&] {
        CmbModPagamento.text.clear();
        TextTelefono.clear();
        TextImporto.clear();
        TextImportoOLD.clear();
        TextAcconto.clear();
        CkInCasa->setChecked(false);  // a cleared entry is of no arrived guest
    });
    step([&] { CbValutaAcconto.text = CbValutaImporto.text = bookingentry::houseCurrency(); });
    step([&] {
        TextImportoVisible = CbValutaImportoVisible = prezzoNotteCaptionVisible = true;
        opzioneCaptionVisible = dtDataOpzioneVisible = true;
    });
    // Back to the empty state of the option date: the text box is blank and visible, its picker
    // and the delete key hidden. The picker's date is reset too, as it cannot be blank.
    step([&] {
        dtDataOpzione.clear();
        DTPDataOpzione = today();
        DTPDataOpzioneVisible = CmdDelDataOpzVisible = false;
    });
    // "Consumi" charges a stored stay: disabled again, as the load draws it, until one is shown.
    step([&] { DisegnaTasto(CmdScheda, 5, QStringLiteral("Verde"), 2, this, 0); });
    // The steps above changed the members alone. Until this call the widgets still hold the
    // previous booking, and any fromControls before it would bring that booking back.
    toControls();
}

// --- confirmation and exit ------------------------------------------------------------------

void frmGestioneDati::cmdConferma_Click() {
    fromControls();
    // Confirming a stay checked out would put it back among the bookings in force.
    if (checkedOut_) {
        showFlashNotice(QStringLiteral("Operazione impossibile"));
        return;
    }
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    if (toldToCome(s.SalvaPrenotazione, cmdConferma->text())) {
        AggiornaPlanning() = true;
        return;
    }
    // The draft carries the entry to the service and the results back. The checks complete fields
    // with defaults, so the draft is put back even when the save is refused and the user sees what
    // was filled in. If the service throws, saved stays false and the window stays open with the
    // entry.
    bookingentry::BookingDraft d = bookingentry::draftOf(*this);
    bool saved = false;
    guard(QStringLiteral("cmdConferma_Click"), [&] { saved = s.SalvaPrenotazione(d); });
    guard(QStringLiteral("cmdConferma_Click"), [&] {
        bookingentry::putDraftBack(*this, d);
        // A new booking written counted a quantity of no number as one room: the box says so.
        if (saved && d.mode == QLatin1String("NUOVO") && !isRegionalNumber(TxtQtaCamere)) TxtQtaCamere = QStringLiteral("1");
        toControls();
    });
    // Refused or not stored, the confirmation stops here: nothing new for the planner to show.
    if (!saved) return;
    askPlannerRedraw();
    showFlashNotice(QStringLiteral("Operazione Eseguita..."));
    cmdAnnulla_Click();
}

// The common way out, also used after a save, a deletion and a check-in. The window is hidden, not
// destroyed. Pending events are handled before the planner is asked to redraw, so that the window
// is off the screen by then.
void frmGestioneDati::cmdAnnulla_Click() {
    bookingentry::entryMode().clear();
    hideOccupantEditor();
    Hide();
    QCoreApplication::processEvents();
    askPlannerRedraw();
}

// Entry of the five strip keys. The connections pass 2 to 6 and the switch works with one more:
// "Conferma" sends 2 and lands in case 3. Both numberings must be changed together. The controls
// are read before the code, and a code that is not a number reads as 0, which is treated as a
// booking not stored.
void frmGestioneDati::AzionePulsante(int index) {
    EffettoTasto(index, this, 1);
    fromControls();
    const qint32 code = TxtCodPrenotazione.toInt();
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    switch (index + 1) {
    case 3: cmdConferma_Click(); break;
    case 4: cmdAnnulla_Click(); break;
    case 5:
        // A booking not stored yet has no stay to charge: the till would take consumptions on booking 0.
        // Nor has a stay checked out: its charges would go on a bill already closed.
        if (code == 0 || checkedOut_) showFlashNotice(QStringLiteral("Operazione impossibile"));
        else if (!toldToCome(s.SchedaPrenotazione, CmdScheda->text())) s.SchedaPrenotazione(code);
        break;
    case 6: CmdConto_Click(); break;
    case 7: CmdElimina_Click(); break;
    default: break;
    }
}

// --- deleting and the bill ------------------------------------------------------------------

void frmGestioneDati::CmdElimina_Click() {
    const QString proc = QStringLiteral("CmdElimina_Click");
    fromControls();
    const qint32 code = TxtCodPrenotazione.trimmed().toInt();
    // A booking not stored yet has nothing to delete.
    if (code == 0) {
        showFlashNotice(QStringLiteral("Operazione impossibile"));
        return;
    }
    const QString question =
        Traduci(QStringLiteral("Sicuro di Eliminare la prenotazione")) + QStringLiteral(" N° ") + QString::number(code) + QLatin1Char('?');
    // Only the answer "6" goes on to the deletion; any other leaves the booking and the window as
    // they are. The arrival question of the check-in uses the same answer.
    if (NewMsgBox(question, 292, QStringLiteral("Prenotazioni")) != QLatin1String("6")) return;
    switch (bookingentry::deleteBooking(code)) {
    case bookingentry::DeleteOutcome::Deleted: break;
    // Nothing was deleted, so the window stays open and the planner is not asked to redraw.
    case bookingentry::DeleteOutcome::NoBooking:
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
        return;
    }
    guard(proc, [&] { Pausa(3500); });  // touches made meanwhile wait for it
    guard(proc, [&] { showFlashNotice(QStringLiteral("Eliminazione effettuata...")); });
    cmdAnnulla_Click();
}

void frmGestioneDati::CmdConto_Click() {
    fromControls();
    guard(QStringLiteral("CmdConto_Click"), [&] { LanciaConto(TxtCodPrenotazione, 0, true, QString()); });
}

// --- occupants ------------------------------------------------------------------------------

void frmGestioneDati::editorToControls() {
    // The earlier value is put back at the end, where a plain false would end the silence of a
    // caller that is itself in the middle of filling the widgets.
    const bool was = syncing_;
    syncing_ = true;
    const std::pair<QComboBox*, ComboField*> combos[] = {{CbCognomeOccupante_, &CbCognomeOccupante},
                                                         {CbNomeOccupante_, &CbNomeOccupante},
                                                         {CbTrattamentoPersonale_, &CbTrattamentoPersonale},
                                                         {CbModPagamentoPersonale_, &CbModPagamentoPersonale},
                                                         {CbPrezzoSingolo_, &CbPrezzoSingolo}};
    for (const auto& [widget, field] : combos) fillCombo(widget, *field);
    TxtPrezzoOccupante_->setText(TxtPrezzoOccupante);
    TxtAccontoOccupante_->setText(TxtAccontoOccupante);
    dtPeriodoDaSing_->setDate(dtPeriodoDaSing.isValid() ? dtPeriodoDaSing : today());
    dtPeriodoASing_->setDate(dtPeriodoASing.isValid() ? dtPeriodoASing : today());
    syncing_ = was;
}

// Kept apart from fromControls because the guest being edited is no part of the booking until a
// key says so. "Inserisci" and "Modifica" read the editor through here; "Chiudi" does not, so what
// was typed is dropped.
void frmGestioneDati::editorFromControls() {
    CbCognomeOccupante.text = CbCognomeOccupante_->currentText();
    CbNomeOccupante.text = CbNomeOccupante_->currentText();
    CbTrattamentoPersonale.text = CbTrattamentoPersonale_->currentText();
    CbModPagamentoPersonale.text = CbModPagamentoPersonale_->currentText();
    CbPrezzoSingolo.text = CbPrezzoSingolo_->currentText();
    TxtPrezzoOccupante = TxtPrezzoOccupante_->text();
    TxtAccontoOccupante = TxtAccontoOccupante_->text();
    dtPeriodoDaSing = dtPeriodoDaSing_->date();
    dtPeriodoASing = dtPeriodoASing_->date();
}

// selectedRow tells whether an existing line was loaded: then "Modifica" and "Elimina" work and
// "Inserisci" does not, and the other way round for a new guest. With the editor already up, a
// touch on another line merely loads that one, without covering the controls a second time.
void frmGestioneDati::showOccupantEditor(bool selectedRow) {
    editorToControls();
    FrOccupantiVisible = true;
    if (!FrOccupanti->isVisible()) coverWith(FrOccupanti);
    CmdInsOccupante->setEnabled(!selectedRow);
    CmdModiOccupante->setEnabled(selectedRow);
    CmdEliOccupante->setEnabled(selectedRow);
}

namespace {
// Columns 2 to 8 of an occupant line from the editor.
void editorColumns(ListItem& row, const frmGestioneDati& w) {
    row.setSubItems(occupant::Board, w.CbTrattamentoPersonale.text);
    row.setSubItems(occupant::Payment, w.CbModPagamentoPersonale.text);
    row.setSubItems(occupant::NightPrice, w.TxtPrezzoOccupante);
    row.setSubItems(occupant::Currency, w.CbPrezzoSingolo.text);
    row.setSubItems(occupant::Deposit, w.TxtAccontoOccupante);
    row.setSubItems(occupant::CheckIn, regionalShortDate(w.dtPeriodoDaSing));
    row.setSubItems(occupant::CheckOut, regionalShortDate(w.dtPeriodoASing));
}

// Reading a date may fail by an exception or by an invalid result, and both give the fallback. A
// line with an empty check-in cell thus takes the date the caller passes, here the booking's own.
QDate dateCell(const QString& text, const QDate& otherwise) {
    try {
        const QDate d = readRegionalDate(text.trimmed());
        if (d.isValid()) return d;
    } catch (...) {
    }
    return otherwise;
}
}  // namespace

// Prepares a guest with the booking's board, payment method and dates, then takes one of two ways:
// an empty list with a price entered gets the booking's guest as its first line at once, otherwise
// the editor opens for typing.
void frmGestioneDati::CmdOccupanti_Click() {
    const QString proc = QStringLiteral("CmdOccupanti_Click");
    fromControls();
    CbCognomeOccupante.text.clear();
    CbNomeOccupante.text.clear();
    TxtPrezzoOccupante.clear();
    TxtAccontoOccupante.clear();
    CbTrattamentoPersonale.text = CbTrattamento.text;
    CbModPagamentoPersonale.text = CmbModPagamento.text;
    dtPeriodoDaSing = dtPeriodoDa;
    dtPeriodoASing = dtPeriodoA;
    // The first occupant is proposed from the booking itself. With a price of "85,00" the line is
    // inserted without opening the editor; with an empty price the editor opens with the guest's
    // names already in it. Once the list has a line, the editor opens with blank names.
    if (LstOccupanti.count() == 0) {
        CbCognomeOccupante.text = cbCognome.text;
        CbNomeOccupante.text = cbNome.text;
        TxtPrezzoOccupante = TextImporto;
        CbPrezzoSingolo.text = CbValutaAcconto.text;
        if (isRegionalNumber(TextImporto) && TextImporto != QLatin1String("0")) {  // the text "0" is no price; "0,00" is one
            // CmdInsOccupante_Click begins by reading the editor's widgets. The members just set
            // must therefore be shown in them first, or the names of the guest edited last would
            // be inserted.
            editorToControls();
            CmdInsOccupante_Click();
            return;
        }
    }
    // The label serves as the state: CalcolaInformazioni writes it from the same keyword when the
    // guest is in house. The comparison holds as long as both places use that keyword, so a change
    // of the label's text must be made in both.
    if (LblFlagInCasa->text() == parolaChiave(QStringLiteral("In Casa"))) {
        guard(proc, [&] { showFlashNotice(QStringLiteral("Operazione impossibile")); });
        return;
    }
    showOccupantEditor(false);
    CalcolaInformazioni();
    CbCognomeOccupante_->setFocus();
}

// Adds a line from the editor. The customer is looked up, and created when the name is unknown,
// before the line exists, so a new customer is on record even if the booking is never confirmed.
// With both names blank, or when the look-up fails, the line carries customer 0.
void frmGestioneDati::CmdInsOccupante_Click() {
    const QString proc = QStringLiteral("CmdInsOccupante_Click");
    editorFromControls();
    qint32 customer = 0;
    guard(proc, [&] { customer = bookingentry::occupantCustomer(CbCognomeOccupante.text, CbNomeOccupante.text); });
    guard(proc, [&] {
        // The line's first cell is the key of its stored row. "0" marks a line not stored yet; the
        // store fills in the real key when the booking is saved.
        ListItem& row = LstOccupanti.add(QStringLiteral("0"));
        row.setSubItems(occupant::Name, bookingentry::occupantName(CbCognomeOccupante.text, CbNomeOccupante.text));
        editorColumns(row, *this);
        row.setSubItems(occupant::Customer, QString::number(customer));
        LstOccupanti.changed();
    });
    hideOccupantEditor();
    CalcolaInformazioni();
}

void frmGestioneDati::LstOccupanti_Click() {
    const QString proc = QStringLiteral("LstOccupanti_Click");
    const int index = LstOccupanti.selectedIndex();
    // The list counts its lines from 1, and 0 or less means that none is selected.
    if (index <= 0) return;
    fromControls();
    const ListItem& row = LstOccupanti.item(index);
    TxtIdCliente = row.cell(occupant::Customer);
    int found = 0;
    guard(proc, [&] { found = CercaCodClienteRam(TxtIdCliente.trimmed().toInt()); });
    // The line's position and its stored key are remembered for "Modifica" and "Elimina", which
    // act on these two members and not on the list's selection at that moment.
    TxtIndexLst = QString::number(index);
    TxtIdOccupante = row.Text;
    // The names come from the customer register, because the line holds them joined in one cell.
    // The register's customers start at index 1, so 0 means not found and leaves both names blank.
    const RecordClienteRam customer = found > 0 ? ClientiRam()[static_cast<size_t>(found)] : RecordClienteRam();
    CbCognomeOccupante.text = customer.Cognome;
    CbNomeOccupante.text = customer.Nome;
    CbTrattamentoPersonale.text = row.cell(occupant::Board);
    CbModPagamentoPersonale.text = row.cell(occupant::Payment);
    // The cells' numbers as plain text (85,50 comes back as 85,5).
    TxtPrezzoOccupante = amountRegionalText(amountFromText(row.cell(occupant::NightPrice)));
    TxtAccontoOccupante = amountRegionalText(amountFromText(row.cell(occupant::Deposit)));
    CbPrezzoSingolo.text = row.cell(occupant::Currency);
    dtPeriodoDaSing = dateCell(row.cell(occupant::CheckIn), dtPeriodoDa);
    dtPeriodoASing = dateCell(row.cell(occupant::CheckOut), dtPeriodoA);
    showOccupantEditor(true);
}

void frmGestioneDati::CmdModiOccupante_Click() {
    const QString proc = QStringLiteral("CmdModiOccupante_Click");
    editorFromControls();
    const int index = TxtIndexLst.toInt();
    // The remembered position may no longer fit the list, for instance after it was cleared.
    // Nothing is changed then, and the editor stays open.
    if (index < 1 || index > LstOccupanti.count()) return;
    ListItem& row = LstOccupanti.item(index);
    int found = 0;
    guard(proc, [&] { found = CercaCodClienteRam(row.cell(occupant::Customer).trimmed().toInt()); });
    // The line's own customer code decides first. The names typed in the editor are looked up, and
    // a customer made from them if need be, only when that code finds nobody.
    if (found <= 0)
        guard(proc, [&] { found = CercaCodClienteRam(bookingentry::occupantCustomer(CbCognomeOccupante.text, CbNomeOccupante.text)); });
    guard(proc, [&] {
        const RecordClienteRam customer = found > 0 ? ClientiRam()[static_cast<size_t>(found)] : RecordClienteRam();
        row.setSubItems(occupant::Name, bookingentry::occupantName(customer.Cognome, customer.Nome));
        editorColumns(row, *this);
        row.setSubItems(occupant::Customer, QString::number(customer.CodiceCliente));
        LstOccupanti.changed();
    });
    hideOccupantEditor();
    CalcolaInformazioni();
}

void frmGestioneDati::CmdEliOccupante_Click() {
    const QString proc = QStringLiteral("CmdEliOccupante_Click");
    const int index = TxtIndexLst.toInt();
    guard(proc, [&] {
        if (index < 1 || index > LstOccupanti.count()) return;
        LstOccupanti.remove(index);
        LstOccupanti.changed();
    });
    // A stored line leaves the table at once, whatever becomes of the booking; a new one ("0") was never stored.
    guard(proc, [&] { dbPrenotazioni.exec(QStringLiteral("DELETE FROM Alloggiati WHERE IdAlloggiato = ?"), {TxtIdOccupante.trimmed().toInt()}); });
    hideOccupantEditor();
    CalcolaInformazioni();
}

void frmGestioneDati::CmdCloseOccupanti_Click() { hideOccupantEditor(); }

// The flag is lowered with the frame, since toControls compares the two and would otherwise see an
// editor that should be up. It can be called with the editor already closed, as the way out of the
// window does.
void frmGestioneDati::hideOccupantEditor() {
    FrOccupantiVisible = false;
    FrOccupanti->hide();
    uncover();
}

// A floating frame shown over Frame1 puts away the controls it covers, so that no key lies under
// another; hiding it brings them back.
void frmGestioneDati::coverWith(QWidget* frame) {
    // Takes down the controls that lie under the frame and notes them for uncover. A control
    // already hidden is neither touched nor noted, otherwise uncover would bring up things meant
    // to stay hidden, such as the confirmed mark or the picker of the option date. Visibility is
    // asked relative to Frame1, so it is right even while the window itself is not on the screen.
    // The two floating frames never cover each other.
    for (QObject* o : Frame1->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == FrCheckIn || c == FrOccupanti || !c->isVisibleTo(Frame1) || !c->geometry().intersects(frame->geometry()))
            continue;
        c->hide();
        coveredByOccupants_.push_back(c);
    }
    frame->show();
    frame->raise();
}

void frmGestioneDati::uncover() {
    // The pointers turn null when their widget is destroyed, so those are passed over. Emptying
    // the list afterwards makes a second call harmless.
    for (const QPointer<QWidget>& c : coveredByOccupants_)
        if (c) c->show();
    coveredByOccupants_.clear();
}

// A frame dragged elsewhere gives back the controls it left and puts away those it now lies on;
// the other frame, if up, keeps its own, and the one dragged stays in front.
void frmGestioneDati::coverAgain(QWidget* moved) {
    // All controls come back first, because coverWith takes note of visible ones only. The moved
    // frame is covered last, as coverWith also raises its frame.
    uncover();
    for (QWidget* f : {FrCheckIn, FrOccupanti})
        if (f != moved && f->isVisible()) coverWith(f);
    coverWith(moved);
}

// --- account summary ------------------------------------------------------------------------

void frmGestioneDati::CalcolaInformazioni() {
    const QString proc = QStringLiteral("CalcolaInformazioni");
    // Called in the middle of filling the widgets, it works with the members as they are, for the
    // widgets still hold a mixture of old and new.
    if (!syncing_) fromControls();
    const auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    step([&] {
        bool ok = false;
        TxtCodPrenotazione.trimmed().toLongLong(&ok);
        if (!ok) TxtCodPrenotazione = QStringLiteral("0");
    });
    step([&] {
        // The state reads 2 for a guest in house, 1 for a booking whose check-in can be made and 0
        // for one still to come. Because 0 also comes back for a stay that has ended,
        // stayCheckedOut is asked in that case.
        const qint32 code = TxtCodPrenotazione.toInt();
        const qint16 state = FlagInCasa(code);
        // A stay checked out has no row in force, which would read as a booking still to come.
        const bool gone = state == 0 && stayCheckedOut(code);
        // The keys are touched only when the answer differs from the one before, so repeated calls
        // while typing do not redraw them. checkedOut_ remembers it for cmdConferma_Click and
        // AzionePulsante, which refuse to save or charge such a stay even if their key is reached.
        if (gone != checkedOut_) {
            checkedOut_ = gone;
            cmdConferma->setEnabled(!gone);
            CmdElimina->setEnabled(!gone);
            DisegnaTasto(cmdConferma, 3, QStringLiteral("Verde"), gone ? 2 : 1, this, 0);
            DisegnaTasto(CmdElimina, 7, QStringLiteral("Verde"), gone ? 2 : 1, this, 0);
            CmdOccupanti->setEnabled(!gone);
            // Nor does it take consumptions: its card and guests went with its rows.
            CmdScheda->setEnabled(!gone);
            if (gone) DisegnaTasto(CmdScheda, 5, QStringLiteral("Verde"), 2, this, 0);
        }
        ImgCasa->setVisible(state == 2);
        ImgCheckIn->setVisible(state == 1);
        ImgArrivo->setVisible(state == 0 && !gone);
        // Check-in needs both the right state and a stored code. The date handlers switch the key
        // off again after calling this method, so this line must not be moved behind them, for
        // instance by a delayed call.
        CmdCheckIn->setEnabled(state == 1 && code != 0);
        LblFlagInCasa->setText(gone         ? Traduci(QStringLiteral("Check Out"))
                               : state == 2 ? parolaChiave(QStringLiteral("In Casa"))
                               : state == 1 ? QStringLiteral("Check In")
                                            : Traduci(QStringLiteral("In Arrivo")));
    });
    const QString house = bookingentry::houseCurrency();
    const QString suffix = QLatin1Char(' ') + house;
    bookingentry::BookingSummary sum;
    // The calculation gets the draft, the pricing mode and the currency conversion handed in, and
    // touches no widget. If it fails, sum keeps its initial values and the lines below are still
    // written from those.
    step([&] {
        sum = bookingentry::summarise(bookingentry::draftOf(*this), bookingentry::perPersonPricing(), house,
                                 [](platform::Currency amount, const QString& from, const QString& to) {
                                     return CalcolaValuta(amount, from, to);
                                 });
    });
    const QString totale = parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ");
    step([&] { LblNumNotti->setText(parolaChiave(QStringLiteral("N° Notti")) + QStringLiteral(": ") + QString::number(sum.nights)); });
    step([&] { LblGroup->setText(Traduci(sum.perPerson ? QStringLiteral("Prezzo Pax") : QStringLiteral("Prezzo camera"))); });
    step([&] { LblTotale->setText(totale + amountDisplay(sum.total) + QLatin1Char(' ') + CbValutaImporto.text); });
    // The house total and the balance are optional. Without a value the line keeps its caption
    // alone, where a zero would read as a computed amount.
    step([&] { LblTotale1->setText(totale + (sum.houseTotal ? amountDisplay(*sum.houseTotal) + suffix : QString())); });
    step([&] {
        LblTotale2->setText(Traduci(QStringLiteral("Saldo")) + QStringLiteral(": ") +
                            (sum.balance ? amountDisplay(*sum.balance) + suffix : QString()));
    });
}

// Switches between a price per person and a price per room. The choice is kept outside the window,
// so it also holds for the next booking, and the totals are computed again at once with it.
void frmGestioneDati::LblGroup_DblClick() {
    const bool on = !bookingentry::perPersonPricing();
    bookingentry::setPerPersonPricing(on);
    LblGroup->setText(Traduci(on ? QStringLiteral("Prezzo Pax") : QStringLiteral("Prezzo camera")));
    CalcolaInformazioni();
}

// --- guest and room pickers -----------------------------------------------------------------

namespace {
// "Surname-First name" into its two parts at the first hyphen; false when there is none.
bool splitGuest(ComboField& surname, ComboField& first) {
    const qsizetype p = surname.text.indexOf(QLatin1Char('-'));
    if (p < 0) return false;
    // The first name is cut out before the surname is shortened, since both come from the same
    // text: "Rossi-Anna" gives "Anna" and then "Rossi". In the other order the part behind the
    // hyphen would already be gone.
    first.text = surname.text.mid(p + 1);
    surname.text = surname.text.left(p);
    return true;
}
}  // namespace

// A pick from the list arrives as "Surname-First name". It is split into the two boxes and shown,
// and the customer found by these names then fills the billing name and the telephone. An entry
// without a hyphen, such as the blank first one, ends after the split; an unknown customer leaves
// the telephone as it was.
void frmGestioneDati::cbCognome_Click() {
    const QString proc = QStringLiteral("cbCognome_Click");
    fromControls();
    bool split = false;
    guard(proc, [&] { split = splitGuest(cbCognome, cbNome); });
    toControls();
    if (!split) return;
    int index = 0;
    guard(proc, [&] {
        QString billing;
        index = CercaNomeClienteRam(billing, cbCognome.text, cbNome.text);
    });
    if (index <= 0) return;
    guard(proc, [&] {
        const RecordClienteRam& c = ClientiRam()[static_cast<size_t>(index)];
        cbRagioneSociale.text = c.Ragione_Sociale;
        TextTelefono = c.Telefono;
        toControls();
    });
    guard(proc, [&] { DisegnaTasto(CmdScheda, 5, QStringLiteral("Verde"), 1, this, 0); });
}

// Catches a "Surname-First name" text that was typed or completed in the box without a pick. After
// a pick cbCognome_Click has already split it, so no hyphen is left and the focus goes where the
// user sent it. When a split does happen here, the first name is filled in and the entry goes on
// at the number of persons.
void frmGestioneDati::cbCognome_LostFocus() {
    if (syncing_) return;
    fromControls();
    bool split = false;
    guard(QStringLiteral("cbCognome_LostFocus"), [&] { split = splitGuest(cbCognome, cbNome); });
    if (!split) return;
    toControls();
    txtNumPers_->setFocus();
}

void frmGestioneDati::CmdCliente_Click() {
    fromControls();
    QString billing;
    CercaNomeClienteRam(billing, cbCognome.text, cbNome.text);
    // The customer register is reached by its name and prepared before it is shown: the line of
    // the booking's customer is selected so that the window opens on it. If the form is not there,
    // or is a placeholder, the selection is left out.
    Form* register_ = formByName(QStringLiteral("frmClienti"));
    if (register_ && !isPlaceholderName(QStringLiteral("frmClienti")))
        if (auto* list = register_->controlAs<ListView>(QStringLiteral("LstClienti"))) {
            ListModel& m = list->model();
            for (int i = 1; i <= m.count(); ++i)
                if (m.item(i).Text == TxtCodCliente) {
                    m.select(i);
                    // The register is known here only as a Form, so its handler is called by name.
                    // The spelling must match a slot or invokable method of that class exactly; a
                    // wrong name is not noticed at compile time and runs nothing. The direct
                    // connection makes it run before the loop goes on.
                    QMetaObject::invokeMethod(register_, "lstClienti_Click", Qt::DirectConnection);
                }
        }
    showWindowOrFeatureToCome(QStringLiteral("frmClienti"), QStringLiteral("frmClienti"), vbModal);
}

// The choice of rooms depends on the dates, so it is read again each time the field is entered.
// Whether the booking is stored is passed along, because a new booking's room is emptied by this
// listing.
void frmGestioneDati::CbRoomLabel_GotFocus() {
    if (syncing_) return;
    const QString proc = QStringLiteral("CbRoomLabel_GotFocus");
    fromControls();
    guard(proc, [&] { CaricaStanze(CbRoomLabel, 1, dtPeriodoDa, dtPeriodoA, TxtCodPrenotazione != QLatin1String("0")); });
    toControls();
    QTimer::singleShot(0, CbRoomLabel_, [this] { CbRoomLabel_->lineEdit()->selectAll(); });
}

void frmGestioneDati::CbRoomLabel_Click() {
    fromControls();
    // Only a new booking takes over the price of the room picked. A stored one keeps its agreed
    // price when it is moved to another room.
    if (TxtCodPrenotazione != QLatin1String("0")) return;
    guard(QStringLiteral("CbRoomLabel_Click"), [&] {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT PrezzoUnitario FROM Servizi WHERE NomeServizio = ? ORDER BY ID"),
                                           {CbRoomLabel.text});
        if (q.next()) {
            TextImporto = amountDisplay(centsFromStored(q.value(0)));
            toControls();
        }
    });
    CalcolaInformazioni();
}

// --- dates and amounts ----------------------------------------------------------------------

void frmGestioneDati::dtPeriodoDa_Change() {
    fromControls();
    // The check-out follows each change of arrival: moving the arrival to the 10th sets the 11th,
    // whatever was there before. The arrival is therefore to be entered first. toControls shows
    // the new date with syncing_ set, so dtPeriodoA_Change does not run as well.
    dtPeriodoA = dtPeriodoDa.addDays(1);
    toControls();
    CalcolaInformazioni();
    // Has to come after the summary, which would enable the key again from the stored state. The
    // dates on the screen are not stored yet, and a check-in should not go by them.
    CmdCheckIn->setEnabled(false);
}

void frmGestioneDati::dtPeriodoA_Change() {
    // The members already hold the new date, as the signal's handler calls edited first. The
    // check-in key goes off last, as after a change of arrival.
    CalcolaInformazioni();
    CmdCheckIn->setEnabled(false);
}

// Replaces the text box by the picker when the option date is touched. A text that reads as a date
// is taken over into the picker; an empty or unreadable one starts from the day the booking was
// taken, or from today if that day is not known, and the text is set to match.
void frmGestioneDati::dtDataOpzione_Click() {
    fromControls();
    QDate picked;
    try {
        picked = readRegionalDate(dtDataOpzione.trimmed());
    } catch (...) {
    }
    if (picked.isValid()) {
        DTPDataOpzione = picked;
    } else {
        const QDate booked = dtDataPrenotazione.isValid() ? dtDataPrenotazione : today();
        DTPDataOpzione = booked;
        dtDataOpzione = regionalShortDate(booked);
    }
    dtDataOpzioneVisible = false;
    DTPDataOpzioneVisible = CmdDelDataOpzVisible = true;
    toControls();
}

bool frmGestioneDati::dtDataOpzione_LostFocus() {
    // Hiding the text box in favour of the picker also takes its focus away. That is no attempt to
    // leave a wrong date, so it passes unchecked. An empty text passes too, since the option date
    // may be left out.
    if (syncing_ || !dtDataOpzione_->isVisible()) return true;
    const QString text = dtDataOpzione_->text().trimmed();
    if (text.isEmpty()) return true;
    bool valid = false;
    try {
        valid = readRegionalDate(text).isValid();
    } catch (...) {
    }
    if (valid) return true;
    NewMsgBox(QStringLiteral("data non valida"), 48, QStringLiteral("Data Opzione"));
    return false;
}

void frmGestioneDati::DTPDataOpzione_Change() {
    // The date goes into the text member as well, and toControls writes it into the hidden text
    // box. Without that the next fromControls would read the box's old text over the date just
    // picked.
    DTPDataOpzione = DTPDataOpzione_->date();
    dtDataOpzione = regionalShortDate(DTPDataOpzione);
    toControls();
}

void frmGestioneDati::CmdDelDataOpz_Click() {
    // Only the text can stand for no date, so it is emptied and its box takes the picker's place
    // again.
    dtDataOpzione.clear();
    dtDataOpzioneVisible = true;
    DTPDataOpzioneVisible = false;
    toControls();
}

void frmGestioneDati::TextAcconto_LostFocus() {
    if (syncing_) return;
    fromControls();
    // Any deposit text, even "0,00", marks the booking as confirmed. An empty one leaves the mark
    // as it is and does not take it away.
    if (TextAcconto.isEmpty()) return;
    CheckConfermaPren = 1;
    toControls();
}

// --- look-up tables and currencies ----------------------------------------------------------

void frmGestioneDati::CmdTabModPag_Click() {
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    if (toldToCome(s.InsModTab, Traduci(QStringLiteral("Modalità Pagamento")))) return;
    s.InsModTab({QStringLiteral("Modalità Pagamento"), QStringLiteral("dbPrenotazioni"), QStringLiteral("ModPagamenti"),
                 QStringLiteral("IDP"), QStringLiteral("Modalita"), QString(), QString(), QStringLiteral("Modalita"),
                 QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QStringLiteral("Invisibile"),
                 QString(), QStringLiteral("Modalità Pagamento"), QString(), QString()});
    // The table editor may have changed the payment methods. The controls are read first so that
    // reloading the lists and showing them again does not lose what has been typed.
    fromControls();
    CaricaPagamenti();
    toControls();
}

void frmGestioneDati::CmdTabTipologia_Click() {
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    if (toldToCome(s.InsModTab, Traduci(QStringLiteral("Tipologia camera")))) return;
    // Table and column names travel as plain text, so nothing checks them at compile time.
    // CaricaCombo reads the same table for the room types, and a renamed column has to be followed
    // in both places.
    s.InsModTab({QStringLiteral("Tipologia camera"), QStringLiteral("dbPrenotazioni"), QStringLiteral("TabServizi"),
                 QStringLiteral("CodServizio"), QStringLiteral("NomeServizio"), QStringLiteral("PrezzoUnitario"),
                 QStringLiteral("CodiceMnemonico"), QStringLiteral("NomeServizio"), QStringLiteral("Invisibile"),
                 QStringLiteral("Stringa"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QString(),
                 QStringLiteral("Descrizione"), QStringLiteral("Prezzo"), QString()});
}

void frmGestioneDati::CmdTabTrattamento_Click() {
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    if (toldToCome(s.InsModTab, Traduci(QStringLiteral("Trattamento")))) return;
    s.InsModTab({QStringLiteral("Trattamento"), QStringLiteral("dbPrenotazioni"), QStringLiteral("Trattamento"),
                 QStringLiteral("IdTrattamento"), QStringLiteral("Descrizione"), QStringLiteral("PrezzoNotte"), QString(),
                 QStringLiteral("Descrizione"), QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Stringa"),
                 QStringLiteral("Invisibile"), QString(), QStringLiteral("Descrizione"), QStringLiteral("Prezzo notte"), QString()});
}

void frmGestioneDati::CmdValuta_Click() {
    showWindowOrFeatureToCome(QStringLiteral("FrmValuta"), QStringLiteral("FrmValuta"), vbModal);
}

// --- check-in -------------------------------------------------------------------------------

void frmGestioneDati::buildCheckInFrame() {
    FrCheckIn = new QGroupBox(QStringLiteral("Check In"), Frame1);
    FrCheckIn->setObjectName(QStringLiteral("FrCheckIn"));
    FrCheckIn->setAutoFillBackground(true);
    setTwipsGeometry(FrCheckIn, 3360, 2040, 6495, 3255);
    const char* names[] = {"OptAddebito0", "OptAddebito1", "OptAddebito2"};
    const char* captions[] = {"Addebito totale periodo", "Fattura agenzia", "Addebito giornaliero"};
    // The place of an option is its charge mode: CmdCheckIn_Click uses the stored mode as an index
    // and checkedMode turns the index back into a mode. The captions must therefore stay in the
    // order of dailycharge::Mode.
    for (int i = 0; i < 3; ++i) {
        OptAddebito[static_cast<size_t>(i)] =
            placed(new QRadioButton(QString::fromUtf8(captions[i]), FrCheckIn), names[i], 120, 300 + i * 480, 3000, 450);
        connect(OptAddebito[static_cast<size_t>(i)], &QRadioButton::clicked, this, &frmGestioneDati::OptAddebito_Click);
    }
    FrOrario = placed(new QGroupBox(QStringLiteral("Orario"), FrCheckIn), "FrOrario", 3240, 240, 3135, 1800);
    placed(new QLabel(QStringLiteral("Ora Addebito"), FrOrario), "Label3", 120, 300, 1500, 450);
    TxtOrarioAddebito = placed(new QLineEdit(QStringLiteral("0:00"), FrOrario), "TxtOrarioAddebito", 1680, 300, 760, 450);
    placed(new QLabel(QStringLiteral("mm:ss"), FrOrario), "Label4", 2470, 300, 660, 450);
    CkAddebitoAutomatico = placed(new QCheckBox(QStringLiteral("Addebito automatico"), FrOrario), "CkAddebitoAutomatico", 120, 900,
                                  2900, 450);
    connect(CkAddebitoAutomatico, &QCheckBox::clicked, this, &frmGestioneDati::CkAddebitoAutomatico_Click);
    CmdCloseCheckIn = placed(new QPushButton(QStringLiteral("Chiudi"), FrCheckIn), "CmdCloseCheckIn", 120, 2280, 3000, 735);
    CmdConfermaCheckIn = placed(new QPushButton(QStringLiteral("Inserisci"), FrCheckIn), "CmdConfermaCheckIn", 3240, 2280, 3135, 735);
    connect(CmdCloseCheckIn, &QPushButton::clicked, this, &frmGestioneDati::CmdCloseCheckIn_Click);
    connect(CmdConfermaCheckIn, &QPushButton::clicked, this, &frmGestioneDati::CmdConfermaCheckIn_Click);
    FrCheckIn->hide();
    // Display only, never shown: it stood ticked on the next booking after a check-in.
    CkInCasa = placed(new QCheckBox(QStringLiteral("Check In Casa"), Frame2), "CkInCasa", 120, 4800, 2640, 480);
    CkInCasa->setEnabled(false);
    CkInCasa->hide();
    for (QGroupBox* frame : {FrCheckIn, FrOccupanti}) {
        frame->setMouseTracking(true);  // a move with no button down reaches the frame too
        frame->installEventFilter(this);
    }
}

void frmGestioneDati::CmdCheckIn_Click() {
    const QString proc = QStringLiteral("CmdcheckIn_Click");
    fromControls();
    // Starts as a refusal, so an exception during the check counts as one and never opens the
    // frame.
    bookingentry::CheckInRefusal refusal = bookingentry::CheckInRefusal::NoRoom;
    guard(proc, [&] { refusal = bookingentry::checkInRefusal(CbRoomLabel.text, dtPeriodoDa, TxtCodPrenotazione, today()); });
    // The offer to move the arrival needs a stay begun earlier and still running. With today the
    // 12th, a stay from the 10th to the 15th is offered it; one from the 10th to the 12th, or one
    // arriving on the 13th, falls through to the plain message.
    switch (refusal) {
    case bookingentry::CheckInRefusal::NotArrivalDay:
        // A guest come later than booked, whose stay still runs: the same message offers to take
        // the arrival to today, stored as a change of the booking, and the check-in goes on.
        if (dtPeriodoDa < today() && dtPeriodoA > today()) {
            const QString text = Traduci(QStringLiteral("Data di arrivo diversa da data check in!")) + QLatin1Char('\n') +
                                 Traduci(QStringLiteral("Spostare l'arrivo a oggi?"));
            if (NewMsgBox(text, 4) == QLatin1String("6") && arrivalMovedToToday()) {
                // Starts the whole check again with the moved date. The arrival is now today, so
                // this branch is not taken a second time; a missing room or any other refusal is
                // still found.
                CmdCheckIn_Click();
                return;
            }
            CmdCheckIn->setEnabled(false);
            return;
        }
        [[fallthrough]];
    case bookingentry::CheckInRefusal::NoRoom:
        NewMsgBox(refusal == bookingentry::CheckInRefusal::NoRoom ? QStringLiteral("Stanza non assegnata!")
                                                                 : QStringLiteral("Data di arrivo diversa da data check in!"),
                  0);
        CmdCheckIn->setEnabled(false);
        return;
    case bookingentry::CheckInRefusal::NotStored: showFlashNotice(QStringLiteral("Conferma prenotazione e poi Check-In")); return;
    case bookingentry::CheckInRefusal::None: break;
    }
    guard(proc, [&] { setTwipsGeometry(FrCheckIn, 3360, 2040, 6495, 3255); });
    guard(proc, [&] {
        // Checking the option from code does not send clicked, so its handler is called by hand.
        // It shows the time frame for the daily charge and hides it for the others.
        OptAddebito[static_cast<size_t>(dailycharge::storedMode())]->setChecked(true);
        OptAddebito_Click();
    });
    guard(proc, [&] { CkAddebitoAutomatico->setChecked(stationSettings().AddebitoAutomatico); });
    guard(proc, [&] { TxtOrarioAddebito->setText(dailycharge::storedTime()); });
    guard(proc, [&] {
        for (QRadioButton* o : OptAddebito) o->setEnabled(true);
        if (!FrCheckIn->isVisible()) coverWith(FrCheckIn);
    });
}

// The stored booking's arrival moved to today, with the occupants who were to arrive with it,
// through the booking's own change (its checks, its charge brought in line); false, and the form
// as it was, when the change is not stored.
bool frmGestioneDati::arrivalMovedToToday() {
    const QDate booked = dtPeriodoDa;
    const QString bookedText = regionalShortDate(booked), todayText = regionalShortDate(today());
    // Remembers which lines were changed, so that a failed save restores exactly those. An
    // occupant who was to arrive on another day than the booking is not moved.
    std::vector<int> moved;
    for (int i = 1; i <= LstOccupanti.count(); ++i)
        if (LstOccupanti.item(i).cell(occupant::CheckIn).trimmed() == bookedText) {
            LstOccupanti.item(i).setSubItems(occupant::CheckIn, todayText);
            moved.push_back(i);
        }
    dtPeriodoDa = today();
    // Shown before the store: its notices let the form read its controls again.
    LstOccupanti.changed();
    toControls();
    bookingentry::BookingEntryServices& s = bookingentry::bookingEntryServices();
    bool saved = false;
    if (!toldToCome(s.SalvaPrenotazione, cmdConferma->text())) {
        bookingentry::BookingDraft d = bookingentry::draftOf(*this);
        // An exception leaves saved false and so leads to the same restoring as a refusal. The
        // draft is put back only after success: it carries the moved date, and putting it back
        // after a refusal would work against the restoring below.
        guard(QStringLiteral("CmdcheckIn_Click"), [&] { saved = s.SalvaPrenotazione(d); });
        if (saved) bookingentry::putDraftBack(*this, d);
    }
    // Members and lines go back to the booked day together. This also covers the case where the
    // save service is still a placeholder and nothing was attempted.
    if (!saved) {
        dtPeriodoDa = booked;
        for (const int i : moved) LstOccupanti.item(i).setSubItems(occupant::CheckIn, bookedText);
    }
    LstOccupanti.changed();
    toControls();
    CalcolaInformazioni();
    if (saved) askPlannerRedraw();
    return saved;
}

namespace {
// Gives the mode of the first checked option, and None when no option is checked, so the callers
// need not treat that case as an index.
dailycharge::Mode checkedMode(const std::array<QRadioButton*, 3>& options) {
    for (int i = 0; i < 3; ++i)
        if (options[static_cast<size_t>(i)]->isChecked()) return static_cast<dailycharge::Mode>(i);
    return dailycharge::Mode::None;
}
}  // namespace

void frmGestioneDati::OptAddebito_Click() {
    guard(QStringLiteral("OptAddebito_Click"), [&] {
        const dailycharge::Mode m = checkedMode(OptAddebito);
        if (m == dailycharge::Mode::None) return;
        // The choice is stored as soon as it is touched, not when the check-in is confirmed.
        // Closing the frame does not undo it, and the next check-in starts with it.
        dailycharge::storeMode(m);
        FrOrario->setVisible(m == dailycharge::Mode::Daily);
    });
}

void frmGestioneDati::CkAddebitoAutomatico_Click() { dailycharge::storeAutomatic(CkAddebitoAutomatico->isChecked()); }

void frmGestioneDati::CmdCloseCheckIn_Click() {
    FrCheckIn->hide();
    uncover();
}

void frmGestioneDati::CmdConfermaCheckIn_Click() {
    const QString proc = QStringLiteral("CmdConfcheckIn_Click");
    fromControls();
    FrCheckIn->hide();
    uncover();
    const qint32 code = TxtCodPrenotazione.trimmed().toInt();
    // The tag is built from the frame's controls before the two lines below set them back to the
    // stored values. In the other order a time typed for this stay would be lost. Hiding the frame
    // earlier does no harm, since hidden widgets keep their contents.
    const QString tag = dailycharge::colourTag(checkedMode(OptAddebito), CkAddebitoAutomatico->isChecked(), TxtOrarioAddebito->text());
    CkAddebitoAutomatico->setChecked(stationSettings().AddebitoAutomatico);
    TxtOrarioAddebito->setText(dailycharge::storedTime());
    // The flag, the tag and the deposit are written together: a booking without its row gets nothing.
    bookingentry::CheckInResult done;
    // Two things can go wrong: an exception makes written false, and a booking without its row
    // comes back normally with done.stored false. Both are tested, and either one keeps the window
    // open with a notice and a fresh summary.
    const bool written = guard(proc, [&] {
        done = bookingentry::checkIn(code, tag, amountFromText(TextAcconto), stationSettings().PrezzoPax);
    });
    if (written && done.stored) {
        CkInCasa->setChecked(true);
        showFlashNotice(QStringLiteral("Cliente -In Casa-"));
    }
    if (!written || !done.stored) {
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
        CalcolaInformazioni();
        return;
    }
    // The wait after the posting keeps the form live: a key touched meanwhile ("Consumi" on the
    // guest just in house) acts at once, where held it reached the form only once it had closed.
    guard(proc, [&] { PausaTraITocchi(5000); });
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    cmdAnnulla_Click();
}

// Any button takes the frame by its own surface; it follows the pointer until the button is let go.
bool frmGestioneDati::dragFrame(QWidget* frame, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events are turned away before the cast below, which is valid for mouse events only.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
    const auto* m = static_cast<QMouseEvent*>(event);
    // The pointer's place is relative to the frame and converted to twips, the unit in which the
    // frame's geometry is read and set.
    const QPoint at(pixelsToTwips(qRound(m->position().x())), pixelsToTwips(qRound(m->position().y())));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the frame's own surface: a press a control inside it let through is not the frame's.
        if (frame->childAt(m->position().toPoint())) return false;
        // The point where the frame was taken is kept for the whole drag. A left press while a
        // drag is already running does not replace it, whereas a press of another button does.
        if (!(m->button() == Qt::LeftButton && dragging_)) {
            dragging_ = true;
            grab_ = at;
        }
        return true;
    case QEvent::MouseMove:
        // With mouse tracking on, moves arrive without any button down. Those are not a drag and
        // are passed on.
        if (!dragging_) return false;
        {
            const TwipsRect r = twipsGeometry(frame);
            // The frame moves by the pointer's distance from the point where it was taken. Taken
            // at 200 with the pointer now at 260, a frame at left 3360 goes to 3420; the pointer
            // is then at 200 within the frame again, so grab_ needs no update.
            setTwipsGeometry(frame, at.x() - grab_.x() + r.left, at.y() - grab_.y() + r.top, r.width, r.height);
            // Done at each step of the drag, so the controls the frame leaves come back, and those
            // it reaches go away, while it is still moving.
            coverAgain(frame);
        }
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default: return false;
    }
}
