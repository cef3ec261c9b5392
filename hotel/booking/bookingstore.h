#pragma once
// Storing a booking: the completions and checks of the confirmation, the writing of a new booking
// (with its further rooms), of a change, of its occupants and of its consumption card, and the
// deletion of a booking. Each save and each deletion is one unit of work over the booking, card
// and customer files: it is stored whole or not at all.
#include "hotel/booking/bookingdraft.h"

#include <QString>

namespace platform {
class UnitOfWork;
}

namespace bookingentry {

// The customer code of an occupant by surname and first name: the customer of that name, made
// one (with the names as typed) when none is; 0 when both names are blank.
qint32 occupantCustomer(const QString& surname, const QString& firstName);

// The completions of the confirmation: the guest as the only occupant when the list is empty,
// the unit by its label, the guest's code by code or by name, the billing name.
void completeDraft(BookingDraft& d);

// VerificaDati: checks the booking, completing fields with their defaults; asks once, on a new
// booking, when the unit is taken. Shows the message of the first check that fails; true when
// the booking may be saved.
bool VerificaDati(BookingDraft& d);

enum class StoreOutcome { Stored, UnitTaken, NotStored };

// Writes the booking in one unit: a new one ("NUOVO", with a copy per further room) or a change
// ("MODGEN"), its card, its occupants (lines removed from the list deleted). A unit that another
// booking holds over the period refuses the save. Fills d.code, d.customer and the occupants'
// ids and customers. Shows nothing.
StoreOutcome storeBooking(BookingDraft& d);

// The whole confirmation without a window: completions, checks, the save and its notices. True
// when the booking was stored.
bool SalvaPrenotazione(BookingDraft& d);

// AggiornaSchedaClientePrenotato inside a unit whose first file is DbPuntoCassa with
// DbStoricoCassa as "sto" and the booking database as "pren": the booking's card written, its
// deposit movement and history line when the deposit is above zero, its balance; the card's code.
qint32 AggiornaSchedaClientePrenotato(platform::UnitOfWork& uow, const BookingDraft& d, qint32 customer, qint32 booking,
                                      platform::Currency deposit, const QString& roomType);

enum class DeleteOutcome { Deleted, NoBooking };
// Deletes the booking's rows and its own card in one unit, a stay in house too; refuses code 0.
DeleteOutcome deleteBooking(qint32 booking);

}  // namespace bookingentry
