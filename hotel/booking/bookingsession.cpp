/*
 * Holds the station's booking entry state and the replaceable services that the booking form
 * calls. The service table is built on first use from defaults, and the installers registered by
 * other areas are then applied over them. A reset rebuilds the table the same way.
 */
#include "hotel/booking/bookingsession.h"

#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/settingrules.h"
#include "core/settings/stationsettings.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/hotelroles.h"
#include "platform/clock.h"

namespace bookingentry {

namespace {

ServiceInstallers<BookingEntryServices>& installers() {
    // A function-local static exists from its first use, so installers can be added during static
    // initialisation in whatever order the files load.
    static ServiceInstallers<BookingEntryServices> all;
    return all;
}

BookingEntryServices placeholders() {
    BookingEntryServices s;
    s.SalvaPrenotazione = [](BookingDraft& d) { return SalvaPrenotazione(d); };
    s.SchedaPrenotazione = toCome<void(qint32)>(QStringLiteral("SchedaPrenotazione"));
    s.InsModTab = toCome<bool(const QStringList&)>(QStringLiteral("InsModTab"));
    // Applied last, so that an installed service replaces the default set above.
    installers().apply(s);
    return s;
}

BookingEntryServices& instance() {
    static BookingEntryServices s = placeholders();
    return s;
}

const bool registered = registerStateReset(&resetBookingEntryServices) && registerPlaceholderLister([] {
    const BookingEntryServices& s = instance();
    return slotsToCome(s.SalvaPrenotazione, s.SchedaPrenotazione, s.InsModTab);
});

}  // namespace

QString& entryMode() { return ModoPrenotazione(); }

bool perPersonPricing() { return stationSettings().PrezzoPax; }

// The flag changes before the file is written, so prices are judged the new way at once.
void setPerPersonPricing(bool on) {
    stationSettings().PrezzoPax = on;
    ScriviIni(settings::filePath(settings::File::RootSetUp), QStringLiteral("Booking"), QStringLiteral("PrezzoPax"),
              on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
}


BookingEntryServices& bookingEntryServices() { return instance(); }
// Assigns into the existing object, so references handed out earlier stay valid.
void resetBookingEntryServices() { instance() = placeholders(); }
bool setDefaultBookingEntryServices(std::function<void(BookingEntryServices&)> install) {
    return installers().add(instance(), std::move(install));
}

// Goes through the service slot, so an installed replacement also handles imports.
bool importBooking(const ImportedBooking& record) {
    BookingDraft d = importedDraft(record, platform::now().date());
    return bookingEntryServices().SalvaPrenotazione(d);
}

}  // namespace bookingentry
