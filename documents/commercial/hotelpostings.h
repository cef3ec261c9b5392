#pragma once
// The consumptions an invoice, a note or a receipt posts for the customer it pays
// (RegistroMovimenticliente): one summary row in StoricoMovimentiHotel for the document and, per
// row, one customer movement (MovimentiCliente, card 0) and one room-account movement
// (MovimentiClienteHotel) linking the two, all marked paid. A row taken from a room's open charge
// rewrites that charge in place; the others add a new room-account row.
//
// Saving the same document again replaces what its earlier save posted: the earlier summary and
// its customer movements go, the room-account rows it added go, and a room charge it had settled
// that is no longer in the document is open (unpaid) again. A document issued at the room bill
// (its room charges settled there, settledAtRoomBill) posts nothing here.
//
//   platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, "sc"}});
//   RegistroMovimenticliente(uow, "main", "sc", customer, kindWord(kind), number, doc.rows);
//   uow.commit();
#include "documents/commercial/commercialdocument.h"
#include "platform/unitofwork.h"

#include <QString>
#include <vector>

namespace commercial {

// Returns the summary key (IdTabRiassunto) written.
qint32 RegistroMovimenticliente(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& cardAlias, qint32 customer,
                                const QString& kind, const QString& number, const std::vector<DocumentRow>& rows);

}  // namespace commercial
