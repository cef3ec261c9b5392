#pragma once
// Products and their stock items in Dati\DbBar: the service articles made on demand and the next
// material code. Keys are taken inside the unit of work that adds the row.
#include "platform/unitofwork.h"

#include <QString>

// The next free material code of Magazzino (of the unit's main file): the largest numeric
// CodMateriale plus one, "1" for none.
QString nextMaterialCode(platform::UnitOfWork& uow);
QString calcolacodmateriale();

// The product whose trimmed description equals the translated description (case ignored), added
// when missing (Cod = largest + 1, barcode the code in eight digits), and its stock item paired by
// barcode, added when no stock item has that description. Returns the product's Cod; 0 after a
// failure (logged).
qint32 GeneraMovimentoStock(const QString& descrizione, qint16 codReparto);
