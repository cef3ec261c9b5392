#pragma once
// Giving offers to customers: an offer's own department and product rows (holder 0) copied to a
// holder, and the list of every offer from which the user ticks the ones to give.
#include "core/base/listmodel.h"

#include <QString>

// Copies the offer's own rows to the holder (a customer's code, or 99999 for every customer).
// The holder keeps one row per department and per product: a row it already has for one is
// pointed at this offer instead of adding a second.
void AssegnaOfferta(qint32 idOfferta, qint32 codiceCliente);

// Empties the list and adds one item per offer, in table order: Id, Descrizione, Sconto, the
// yes/no word of ScontoPercentuale, NumAcquisti, NumGratis. An offer that cannot be shown ends
// the list (the failure is logged).
void CaricaScontiOfferte(ListModel& LstOfferte);
