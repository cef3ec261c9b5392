// The booking entry's "Consumi" key: the till opened on the booking's consumption card, its room
// and its guests, with "Consumi camera" ticked, so that consumptions are charged to the stay.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

// Blanks around the number are allowed: " 12 " passes, while an empty text and "1.5" do not.
bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

// The till is loaded and cleared first, then filled from the booking, and shown last:
// Show(vbModal) returns only when the till is left, so anything after it would come too late.
void openBookingCard(qint32 booking) {
    const QString obj = QStringLiteral("frmGestioneDati"), proc = QStringLiteral("clickcmdscheda");
    const auto step = [&](const std::function<void()>& f) { runStep(obj, proc, f); };
    PrincipaleCassa& till = form<PrincipaleCassa>();
    BookingEntryWindow& entry = bookingEntryWindow();
    step([&] {
        if (!till.isLoaded()) till.Load();
        till.PulisciVarCliente();
    });
    step([&] {
        // The row with the lowest ID counts; without one the card box is left as it is.
        const QVariant card = dbPrenotazioni.scalar(
            QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"), {booking});
        if (card.isValid()) till.TxtCodiceScheda->setText(card.toString());
    });
    step([&] {
        // The 0 is written into the booking entry itself, so the lines below read a valid number.
        if (!isWholeNumber(entry.cbNumApp.text)) entry.cbNumApp.text = QStringLiteral("0");
        till.CbRoomLabel->setEditText(CercaNumeroStanza(entry.cbNumApp.text.trimmed().toInt()));
        till.TxtNumStanza->setText(entry.cbNumApp.text);
    });
    step([&] {
        const qint32 listed = CaricaOccupantiStanza(booking, till.LstOccupanti->model(), false);
        till.TxtCodPrenotazione->setText(QString::number(listed));
        till.LstOccupanti->refresh();
    });
    step([&] {
        till.CmbClienti->clear();
        ListModel& guests = entry.LstOccupanti;
        // The list counts from 1. A guest whose customer is not found still adds an empty entry,
        // so guest row i stays at combo index i - 1.
        for (int i = 1; i <= guests.count(); ++i) {
            ListItem& row = guests.item(i);
            if (!isWholeNumber(row.cell(occupant::Customer))) row.setSubItems(occupant::Customer, QStringLiteral("0"));
            const int index = CercaCodClienteRam(row.cell(occupant::Customer).trimmed().toInt());
            till.CmbClienti->addItem(index > 0 ? shownCustomerName(ClientiRam()[static_cast<size_t>(index)].Ragione_Sociale) : QString());
        }
    });
    step([&] {
        // The customer must be 0 here: CaricaFrameCliente goes by the booking only when no
        // customer is set.
        till.TxtCodCliente->setText(QStringLiteral("0"));
        till.CmbClienti->setEditText(QString());
        till.CkConsumiCamera->setChecked(true);
    });
    step([&] {
        qint32 esito = 0;
        till.CaricaFrameCliente(esito);
    });
    step([&] {
        till.SSTabMultimediale->setCurrentIndex(1);
        // The till's activation turns to its first page: the customer page is chosen again after it.
        QPointer<PrincipaleCassa> shown(&till);
        // Queued before Show, the call runs once the modal loop turns; the QPointer covers a till
        // destroyed meanwhile.
        QTimer::singleShot(0, &till, [shown] {
            if (shown) shown->SSTabMultimediale->setCurrentIndex(1);
        });
    });
    step([&] { till.Show(vbModal); });
}

// The initialiser of this constant runs at program start and registers openBookingCard; its value
// is not needed.
const bool installed = bookingentry::setDefaultBookingEntryServices(
    [](bookingentry::BookingEntryServices& s) { s.SchedaPrenotazione = openBookingCard; });

}  // namespace
