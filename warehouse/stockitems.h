#pragma once
// The next material code of the stock items (Magazzino of Dati\DbBar), taken inside the unit of
// work that adds the row.
#include "platform/unitofwork.h"

#include <QString>

// The next free material code of Magazzino (of the unit's main file, or the table named with its
// alias): the largest CodMateriale read as a number, plus one; "1" for none.
QString nextMaterialCode(platform::UnitOfWork& uow, const QString& table = QStringLiteral("Magazzino"));
QString calcolacodmateriale();
