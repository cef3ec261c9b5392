#pragma once
// Codes of the dishes (TabellaPiatti.CodPiatto): six digits; a code ending in "P" (sold by the
// kilo) does not count for numbering.
#include "platform/unitofwork.h"

#include <QString>

// The code after the last numbering code in text order (`none` when there is none), read in the
// unit that adds the dish. AppError 13 when that last code is not a number.
QString nextDishCode(platform::UnitOfWork& uow, const QString& none = QStringLiteral("000001"));

// The code after code, in six digits.
QString followingDishCode(const QString& code);
