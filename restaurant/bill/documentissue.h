#pragma once
// Steps of issuing a table's invoice or receipt that both document windows share: the fidelity
// points of the card read at the table, and the hand-over of an invoice to the
// invoice-from-receipts window.
#include "platform/currency.h"
#include "restaurant/bill/documentservices.h"

#include <QString>
#include <optional>

namespace platform {
class UnitOfWork;
}

// The card read at the table whose points are to be counted (station StFisc.ini [ClienteCard]
// Codice, ContaPunti "Vero" in any case); empty when none.
QString cardToCount();
// CalcolaPunti: PuntiPerEuroSpesa points for every whole EuroSpesaPerPunti of the amount added to
// the card customer's InfoFidelity row, in the caller's unit (restaurant database as its main
// file). Returns the points credited.
qint32 creditPoints(platform::UnitOfWork& uow, const QString& card, platform::Currency amount);

// The invoice-from-receipts hand-over: one row per bill row whose dish TabellaPiatti knows by
// nomeabb (exactly), its code and type, VAT 10 and the net amount of the row.
std::vector<InvoiceHandOver::Row> handOverRows(const ListModel& rows);
// The one row of an invoice issued with a free description: that description, 1, the invoice's
// total (what was recorded and printed, not the bill's dishes).
std::vector<InvoiceHandOver::Row> freeDescriptionHandOverRows(const QString& description, const QString& total);
// The invoice's discount (taken off) and extra (added) as rows of their own after the dishes, as
// the order history keeps them: the rows handed over then add up to the invoice recorded.
std::vector<InvoiceHandOver::Row> adjustmentHandOverRows(std::optional<platform::Currency> discount,
                                                         std::optional<platform::Currency> extra);
