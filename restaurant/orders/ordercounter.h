#pragma once
// The restaurant order counter: Progressivi.Comande of dbcontabilita holds the last order number
// given; a number held by an open order (TabellaOrdiniCucina.NumOrdine) is skipped. Order numbers
// are 16-bit, 1 to 32767: after 32767 (logged) the numbering starts again from the first free number.
//
//   UnitOfWork uow(dbContabilita, {{&dbZorid, "rist"}});
//   const qint32 n = takeOrderNumber(uow, "Progressivi", "rist.TabellaOrdiniCucina");
//   uow.exec("INSERT INTO rist.TabellaOrdiniCucina (NumOrdine, ...) VALUES (?, ...)", {n, ...});
//   uow.commit();
#include "platform/unitofwork.h"

#include <QString>

// The last order number: they are 16-bit.
constexpr qint32 kLastOrderNumber = 32767;

// Inside the caller's unit: the next order number not held by an open order, stored in the counter
// (a missing counter row is created, a Null counter counts as 0). Both tables may carry an alias.
qint32 takeOrderNumber(platform::UnitOfWork& uow, const QString& countersTable, const QString& openOrdersTable);

// The stored counter; 0 when there is no row, the value is Null or it cannot be read (logged), as a
// counter beyond 32767 cannot.
qint32 LeggiProgressivoComande();

// Takes the next order number in a unit of its own, sets ProgressivoComanda and returns it;
// 0 when no number could be taken (logged).
qint32 ScriviProgressivoComande();

// Gives back the number ScriviProgressivoComande took for an order that was not stored, when no
// later number has been taken since; the counter stays as it is otherwise (a gap, never a
// number given twice).
void giveBackOrderNumber(qint32 number);

// ProgressivoComanda = the stored counter.
void ControlloProgressivoOrdini();

// The counter and ProgressivoComanda back to 0 when no order is open (a Null counter stays).
void AzzeraProgressivoOrdini();
