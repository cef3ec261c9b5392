#pragma once
// The hotel session of this station: the booking entry mode and the per-person pricing in force;
// and the services the booking entry reaches in
// other areas and later work (each a placeholder until its owner installs it).
#include "hotel/booking/bookingdraft.h"

#include <QString>
#include <functional>

namespace bookingentry {

// "NUOVO", "MODGEN" or empty (the form is closed).
QString& entryMode();

// Per-person pricing (root SetUp.ini [Booking] PrezzoPax, read at start-up). Setting it writes
// "Vero" or "Falso" under the key and turns the station's flag at once.
bool perPersonPricing();
void setPerPersonPricing(bool on);

struct BookingEntryServices {
    // Completes, checks and stores the booking (the completions left in the draft); true when it
    // was stored.
    std::function<bool(BookingDraft&)> SalvaPrenotazione;
    // The consumption card of the booking with this code (the cash desk installs it).
    std::function<void(qint32)> SchedaPrenotazione;
    // The look-up table editor: title, database, table, four fields, order field, four kinds, four captions.
    std::function<bool(const QStringList& arguments)> InsModTab;
};
BookingEntryServices& bookingEntryServices();
void resetBookingEntryServices();
// For the areas that fill a slot at load (applied again after every reset).
bool setDefaultBookingEntryServices(std::function<void(BookingEntryServices&)> install);

// The booking import: one record stored as a new booking, without any window.
bool importBooking(const ImportedBooking& record);

}  // namespace bookingentry
