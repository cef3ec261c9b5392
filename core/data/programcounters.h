#pragma once
// The counters of the cash-desk program data (DatiProgramma, its first row), taken inside the unit
// of work that uses the number, so two stations never get the same one.
//
//   platform::UnitOfWork uow(DbPuntoCassa);
//   const qint64 n = takeProgramCounter(uow, "ProgOrdiniProduzione");
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QString>

// Raises the counter column of DatiProgramma's first row to max(counter, atLeast) + 1 and returns
// it; a null counter counts as 0 and a missing row is added. The unit's first file must hold
// DatiProgramma. The column name comes from the code (AppError 5 for an unknown one).
qint64 takeProgramCounter(platform::UnitOfWork& uow, const QString& column, qint64 atLeast = 0);

// Moves DatiProgramma.TotaleFondoCassa (the cash float) of the first row by amount inside the
// caller's unit: the float's one writer for the money that goes into or out of the drawer. The
// till's file DbPuntoCassa is the unit's main file, or attached to it under fileAlias. AppError
// 3021 when there is no such row.
void moveCashFloatTotal(platform::UnitOfWork& uow, platform::Currency amount, const QString& fileAlias = {});
