// The hotel's part of the list print: a receipt printed from the room bill heads its page with the
// stay's guests (the print found no neighbour, logged "Device unavailable" and printed none), and a
// room's list with the guests of its checked-in stay.
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "printing/previewloader.h"

namespace {

const bool installed = [] {
    ListPrintNeighbours n;
    n.customer = [](qint32 code) -> std::optional<CustomerLines> {
        const int i = code == 0 ? 0 : CercaCodClienteRam(code);
        if (i <= 0) return std::nullopt;
        const RecordClienteRam& c = ClientiRam()[static_cast<size_t>(i)];
        return CustomerLines{c.Ragione_Sociale, c.Indirizzo, c.Cap, c.Citta, c.P_IVA, c.Cod_Fisc};
    };
    n.occupants = [](qint32 id, bool room) {
        ListModel guests;
        CaricaOccupantiStanza(id, guests, room);
        std::vector<qint32> codes;
        for (const ListItem& g : guests.items()) codes.push_back(g.cell(occupant::Customer).trimmed().toInt());
        return codes;
    };
    n.roomBillBooking = [] { return roomBillWindow().txtNumPrenotazione; };
    setDefaultListPrintNeighbours(std::move(n));
    return true;
}();

}  // namespace
