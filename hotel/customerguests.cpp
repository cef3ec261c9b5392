// What the customer register takes from the hotel: the booked guests and the identity-document
// types.
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "hotel/hotellookups.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"

#include <QSqlQuery>
#include <limits>

namespace {

// The customer code of every occupant of every booked unit, in booking-table order (each
// booking's occupants as the occupant list orders them): a booking listed twice lists its
// occupants twice. One query for all the bookings.
std::vector<qint32> bookedGuestCodes() {
    std::vector<qint32> codes;
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral(
        "SELECT a.IdCliente FROM SituazioneServizi s JOIN Alloggiati a ON a.IdPrenotazione = s.CodPrenotazione "
        "WHERE s.CodPrenotazione <> 0 ORDER BY s.rowid, a.ID"));
    while (q.next()) {
        const qint64 code = q.value(0).toLongLong();
        codes.push_back(code >= std::numeric_limits<qint32>::min() && code <= std::numeric_limits<qint32>::max() ? qint32(code) : 0);
    }
    return codes;
}

// The guests' document types named for the customer table as the hotel names them.
bool installDocumentTypeName() {
    const auto install = [] { customerServices().CercaNomeTipoDocumento = [](qint32 id) { return CercaNomeTipoDocumento(id); }; };
    install();
    return registerStateReset(install);
}
const bool documentTypeNamed = installDocumentTypeName();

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
