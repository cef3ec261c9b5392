#include "hotel/booking/bookingsession.h"

#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/settingrules.h"
#include "core/settings/stationsettings.h"
#include "hotel/hotelroles.h"
#include "platform/clock.h"

namespace bookingentry {

namespace {

ServiceInstallers<BookingEntryServices>& installers() {
    static ServiceInstallers<BookingEntryServices> all;
    return all;
}

BookingEntryServices placeholders() {
    BookingEntryServices s;
    s.SalvaPrenotazione = toCome<bool(const BookingDraft&)>(QStringLiteral("SalvaPrenotazione"));
    s.SchedaPrenotazione = toCome<void(qint32)>(QStringLiteral("SchedaPrenotazione"));
    s.ContoPrenotazione = toCome<void(qint32)>(QStringLiteral("ContoPrenotazione"));
    s.EliminaPrenotazione = toCome<void(qint32)>(QStringLiteral("EliminaPrenotazione"));
    s.CheckInPrenotazione = toCome<void(qint32)>(QStringLiteral("CheckInPrenotazione"));
    s.OccupantiPrenotazione = toCome<void()>(QStringLiteral("OccupantiPrenotazione"));
    s.InsModTab = toCome<bool(const QStringList&)>(QStringLiteral("InsModTab"));
    installers().apply(s);
    return s;
}

BookingEntryServices& instance() {
    static BookingEntryServices s = placeholders();
    return s;
}

const bool registered = registerStateReset(&resetBookingEntryServices) && registerPlaceholderLister([] {
    const BookingEntryServices& s = instance();
    return slotsToCome(s.SalvaPrenotazione, s.SchedaPrenotazione, s.ContoPrenotazione, s.EliminaPrenotazione,
                       s.CheckInPrenotazione, s.OccupantiPrenotazione, s.InsModTab);
});

}  // namespace

QString& entryMode() { return ModoPrenotazione(); }

bool perPersonPricing() { return stationSettings().PrezzoPax; }

void setPerPersonPricing(bool on) {
    stationSettings().PrezzoPax = on;
    ScriviIni(settings::filePath(settings::File::RootSetUp), QStringLiteral("Booking"), QStringLiteral("PrezzoPax"),
              on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
}


BookingEntryServices& bookingEntryServices() { return instance(); }
void resetBookingEntryServices() { instance() = placeholders(); }
bool setDefaultBookingEntryServices(std::function<void(BookingEntryServices&)> install) {
    return installers().add(instance(), std::move(install));
}

bool importBooking(const ImportedBooking& record) {
    return bookingEntryServices().SalvaPrenotazione(importedDraft(record, platform::now().date()));
}

}  // namespace bookingentry
