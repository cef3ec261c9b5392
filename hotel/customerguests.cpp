// What the customer register takes from the hotel: the booked guests and the identity-document
// types.
#include "core/data/databaseset.h"
#include "hotel/hotellookups.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "masterdata/customers/customerregister.h"

#include <QSqlQuery>

namespace {

// The customer code of every occupant of every booked unit, in booking-table order: a booking
// listed twice lists its occupants twice.
std::vector<qint32> bookedGuestCodes() {
    std::vector<qint32> bookings;
    {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT CodPrenotazione FROM SituazioneServizi"));
        while (q.next()) bookings.push_back(q.value(0).toInt());
    }
    std::vector<qint32> codes;
    ListModel occupants;
    for (qint32 booking : bookings) {
        CaricaOccupantiStanza(booking, occupants, false);
        for (int i = 1; i <= occupants.count(); ++i) codes.push_back(occupants.item(i).cell(occupant::Customer).trimmed().toInt());
    }
    return codes;
}

const bool installed = setDefaultCustomerRegisterNeighbours([](CustomerRegisterNeighbours& n) {
    n.bookedGuestCodes = &bookedGuestCodes;
    n.documentTypes = [] {
        ComboField combo;
        CaricaTipiDocumento(combo);
        return combo.list;
    };
    n.documentTypeId = [](const QString& name) { return CercaIdTipoDocumento(name); };
});

}  // namespace
