#pragma once
// The discount engine of the till: the department and product discounts a customer holds, and
// the buy-N-get-M offers of the whole receipt. Works on the receipt list's columns "Qta",
// "Descrizione", "Prezzo Un.", "Importo", "Sconto" and "IdOfferta"; "Prezzo Un." is never changed.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>

// The holder that stands for every customer, and the name the till passes for it.
constexpr qint32 kHolderEveryone = 99999;
inline const QString kScontoTutti = QStringLiteral("Sconto Tutti");

// Prices the 1-based line of the receipt for the active customer (CodiceClienteAttivo of the
// till): writes "Importo" and "Sconto" when a discount applies, or marks the line with its
// buy-N-get-M offer and recomputes the gifts of the receipt. Returns the unit price after
// discount, the base price when nothing applies. A line with a product takes the discounts of
// the product's own department; a line without one those of the current department key.
platform::Currency CheckScontoCliente(ListModel& scontrino, const QString& NomeCliente, const QString& CodiceBarre, int Riga);

// Recomputes the free pieces of every buy-N-get-M offer on the receipt: each offer's lines are
// first put back to quantity x price and their own description, then the free pieces go to the
// first lines of the offer.
void CheckScontooffertaregalo(ListModel& scontrino);
// Whether a line of the receipt carries a buy-N-get-M offer.
bool receiptHasOffers(const ListModel& scontrino);
