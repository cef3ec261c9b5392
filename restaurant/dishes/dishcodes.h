#pragma once
// Codes of the dishes (TabellaPiatti.CodPiatto): six digits, some with a letter after them ("P":
// sold by the kilo). Two numberings: the dish archive and the menu import go on from the largest
// number any code carries; the dishes the program makes for itself (course calls, the start-up's
// keyword dishes, the order window's new dish) from the last numbering code in text order.
#include "platform/unitofwork.h"

#include <QString>

// The code after the last numbering code in text order (`none` when there is none), read in the
// unit that adds the dish. AppError 13 when that last code is not a number.
QString nextDishCode(platform::UnitOfWork& uow, const QString& none = QStringLiteral("000001"));

// The largest leading-digit value of every code plus one, at least six digits ("000001" for an
// empty table; 999999 gives "1000000"). Computed inside the unit that inserts the dish, so two
// stations never get the same code.
qint64 leadingCodeValue(const QString& code);
QString archiveDishCode(qint64 value);
QString nextArchiveDishCode(platform::UnitOfWork& uow);

// The code after code, in six digits.
QString followingDishCode(const QString& code);
