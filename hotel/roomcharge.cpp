/*
 * Charges the lines of a restaurant bill to the checked-in booking of a hotel room, through a
 * modal frame. Opening copies the room list from the bill; picking a room loads its guests and
 * stores its code in the hidden TxtNumStanza, and picking a guest stores the row in the hidden
 * TxtIndexLst. Ok works from those two fields and the guest list, not from the text in the combo.
 * Once a posting exists, each later operation on the bill, table, stock and terminals has its own
 * guard, and the bill window is unloaded last because they read from it.
 */
#include "hotel/roomcharge.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/framedrag.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "hotel/charges.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/stockunloading.h"
#include "platform/clock.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/orders/orderrows.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The constant exists for its initialiser, which registers the form and gives the bill window its
// showRoomCharge service during static initialisation. The service does nothing when no bill
// window is loaded for the station's layout.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmAddebitoCamera"), [] { return &form<frmAddebitoCamera>(); });
    return setDefaultBillWindowServices([](BillWindowServices& s) {
        s.showRoomCharge = [] {
            if (BillForm* bill = loadedBillForm(station().layout1024)) form<frmAddebitoCamera>().open(*bill);
        };
    });
}();

// The guest list's own headers (the hotel's windows show theirs): loading the guests writes the
// shared ones, these follow.
void setGuestHeaders(ListModel& list) {
    static const char* const captions[] = {"Id Alloggiato", "Nome", "Trattamento", "Modalità Pagamento", "Prezzo a notte",
                                           "Valuta", "Acconto", "Check In", "Check Out", "Cod Cliente"};
    for (int c = 1; c <= 10; ++c) {
        // Columns count from 1 and the array from 0, so column 10 takes captions[9], "Cod
        // Cliente". A missing column is added before its header is written; a list with 8 columns
        // gains two.
        if (c > list.columnCount()) list.addColumn(QString());
        list.column(c).Text = Traduci(QString::fromUtf8(captions[c - 1]));
    }
}

}  // namespace

frmAddebitoCamera::frmAddebitoCamera() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QString::fromUtf8("Inserire N° Stanza"));
    setClientTwips(this, 12000, 6600);
    CmbStanze = namedControl<QComboBox>(this, "CmbStanze");
    CmbStanze->setEditable(true);
    CmbStanze->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(CmbStanze, 240, 240, 4800, 600);
    // A single space means that no room was picked; Ok trims the text and finds it empty. In the
    // same way "0" in TxtIndexLst means no guest, as list rows count from 1.
    TxtNumStanza = namedControl<QLineEdit>(this, "TxtNumStanza", " ");
    TxtNumStanza->hide();
    TxtIndexLst = namedControl<QLineEdit>(this, "TxtIndexLst", "0");
    TxtIndexLst->hide();
    LblTipoAddebito = namedControl<QLabel>(this, "LblTipoAddebito");
    LblTipoAddebito->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    setTwipsGeometry(LblTipoAddebito, 5280, 300, 6480, 480);
    LstOccupanti = namedControl<ListView>(this, "LstOccupanti");
    setOccupantColumns(LstOccupanti->model());
    setGuestHeaders(LstOccupanti->model());
    LstOccupanti->refresh();
    setTwipsGeometry(LstOccupanti, 240, 1080, 11520, 3480);
    CmdOkStanza = namedControl<TouchKey>(this, "CmdOkStanza", "Ok");
    CmdAnnullaStanza = namedControl<TouchKey>(this, "CmdAnnullaStanza", "Annulla");
    setTwipsGeometry(CmdAnnullaStanza, 240, 4920, 3240, 1320);
    setTwipsGeometry(CmdOkStanza, 8520, 4920, 3240, 1320);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so the reset in
    // open() does not start a guest lookup.
    connect(CmbStanze, &QComboBox::activated, this, [this] { CmbStanze_Click(); });
    // In an editable combo the typing goes to its line edit, so the filter watches both.
    CmbStanze->installEventFilter(this);
    CmbStanze->lineEdit()->installEventFilter(this);
    connect(LstOccupanti, &ListView::ItemClick, this, [this] { LstOccupanti_Click(); });
    connect(CmdOkStanza, &QPushButton::clicked, this, [this] { CmdOkStanza_Click(); });
    connect(CmdAnnullaStanza, &QPushButton::clicked, this, [this] { CmdAnnullaStanza_Click(); });
    createSkinArrays();
    // The frame follows the point that holds it, whichever button holds it.
    makeDraggable(this);
    centerWindow(this);
}

void frmAddebitoCamera::ClickPulsante(int index) {
    if (index == 0) CmdOkStanza_Click();
    else if (index == 1) CmdAnnullaStanza_Click();
}

bool frmAddebitoCamera::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == CmbStanze || watched == CmbStanze->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Return key and the keypad's Enter as different keys. Returning true
        // below ends the event here, so neither the combo nor the dialog handles it again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdOkStanza_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAddebitoCamera::open(BillForm& bill) {
    // Reopening for the same bill keeps the room and the guest list. bill_ becomes null when the
    // bill window is destroyed or a charge is completed, so the next opening fills everything
    // again.
    if (bill_.data() != &bill) {
        // Another bill: its own room list, nothing picked yet.
        bill_ = &bill;
        CmbStanze->clear();
        for (int i = 0; i < bill.CmbStanze->count(); ++i) CmbStanze->addItem(bill.CmbStanze->itemText(i));
        CmbStanze->setCurrentIndex(-1);
        TxtNumStanza->setText(QStringLiteral(" "));
        LstOccupanti->model().clear();
        LstOccupanti->refresh();
        LblTipoAddebito->clear();
    }
    // Reset on every opening, even for the same bill: Ok then charges the room without a guest
    // until a guest is picked again.
    TxtIndexLst->setText(QStringLiteral("0"));
    CmbStanze->setFocus();
    Show(vbModal);
}

void frmAddebitoCamera::CmbStanze_Click() {
    guard(QStringLiteral("CmbStanze_Click"), [&] {
        const qint32 room = CercaIdStanza(CmbStanze->currentText());
        // Holds the room's id, as CercaIdStanza returns it, not the number shown in the combo; the
        // booking query in Ok needs the id.
        TxtNumStanza->setText(QString::number(room));
        CaricaOccupantiStanza(room, LstOccupanti->model(), true);
        setGuestHeaders(LstOccupanti->model());
        LstOccupanti->refresh();
        LblTipoAddebito->setText(Traduci(QStringLiteral("Addebito in stanza")) + QLatin1Char(' ') + CmbStanze->currentText());
        // The first guest is preselected and the click handler called directly, which sets
        // TxtIndexLst to 1 and puts the guest's name in the label. An empty room keeps the older
        // index, which Ok rejects against the row count.
        if (LstOccupanti->model().count() > 0) {
            LstOccupanti->model().select(1);
            LstOccupanti->refresh();
            LstOccupanti->scrollToTop();
            LstOccupanti_Click();
        }
    });
}

void frmAddebitoCamera::LstOccupanti_Click() {
    const int index = LstOccupanti->model().selectedIndex();
    if (index < 1) return;
    guard(QStringLiteral("LstOccupanti_Click"), [&] {
        LblTipoAddebito->setText(Traduci(QStringLiteral("Addebito a")) + QLatin1Char(' ') + LstOccupanti->model().item(index).SubItems(1));
        TxtIndexLst->setText(QString::number(index));
    });
}

void frmAddebitoCamera::CmdAnnullaStanza_Click() { Hide(); }

void frmAddebitoCamera::CmdOkStanza_Click() {
    // The frame is hidden before any check, so after a "not found" message it has to be opened
    // again.
    Hide();
    if (TxtNumStanza->text().trimmed().isEmpty() || !bill_) {
        NewMsgBox(QStringLiteral("Stanza non trovata!"), 0);
        return;
    }
    const QString procedure = QStringLiteral("CmdOkRoom");
    BillForm& bill = *bill_;
    const qint32 room = TxtNumStanza->text().trimmed().toInt();
    qint32 booking = 0;
    bool checkedIn = false;
    // The booking is read at this moment, not when the room was picked, so a check-out in between
    // is noticed. checkedIn changes only when a row is found.
    guard(procedure, [&] {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT CodPrenotazione FROM SituazioneServizi WHERE IdStato = ? AND FlagCheckIn ") +
                                               roomStayOrder(platform::now().date()) + QStringLiteral(" LIMIT 1"),
                                           {room});
        if (q.next()) {
            checkedIn = true;
            booking = q.value(0).toInt();
        }
    });
    if (!checkedIn) {
        NewMsgBox(QStringLiteral("Stanza non trovata!"), 0);
        return;
    }
    qint32 customer = 0;
    const int guest = TxtIndexLst->text().toInt();
    // An index of 2 left from an earlier room fails against an empty list, so customer stays 0. It
    // also stays 0 when the code in subitem 9, the tenth column, is no number.
    if (guest >= 1 && guest <= LstOccupanti->model().count()) {
        bool ok = false;
        const qint32 code = LstOccupanti->model().item(guest).SubItems(9).trimmed().toInt(&ok);
        if (ok) customer = code;
    }
    qint32 posting = 0;
    guard(procedure, [&] {
        qint32 found = 0;
        posting = RegistroMovimentiHotel(bill.lstConto(), room, Traduci(QStringLiteral("Servizio Ristorante")),
                                         parolaChiave(QStringLiteral("Ristorante")), QString(), QString(), false, found, customer);
    });
    // Nothing written (the guests left meanwhile, which the posting routine tells as "Stanza non
    // trovata!", or the database failed, which it logs): the table stays as it is.
    if (posting == 0) return;
    Pausa(2000);
    showFlashNotice(QStringLiteral("Conclusa registrazione movimenti"));
    // The posting is already written, so an error in the room bill is kept to this guard, and the
    // table is still freed and the stock reduced.
    guard(procedure, [&] { LanciaContoAutomatico(QString::number(booking), posting); });
    guard(procedure, [&] {
        QString sala = bill.txtsala->text(), tavolo = bill.txtTavolo->text(), comanda = bill.txtComanda->text();
        LiberaITavoli(sala, tavolo, comanda);
    });
    guard(procedure, [&] { DecurtazioneMagazzinoDaZorid(bill.lstConto(), parolaChiave(QStringLiteral("Ricevuta"))); });
    orderTaking().EsitoComanda = QStringLiteral("Elimina");
    billSession().DocumentoEmesso = true;
    billSession().StampaFiscaleFallita = false;
    guard(procedure, [&] {
        if (documentServices().usesOrderTerminals()) documentServices().closeOnTerminals(bill.txtTavolo->text());
    });
    showFlashNotice(QStringLiteral("Concluso stampa ricevuta"));
    // Clearing the pointer makes the next open() refill the frame; the bill reference taken above
    // still serves for the unloading.
    bill_ = nullptr;
    bill.Unload();
    Unload();
}
