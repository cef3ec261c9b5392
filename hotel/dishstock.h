#pragma once
// Aligns the restaurant's menu with the cash desk: a department per dish category, and per dish
// with a category a product and a stock item found by the barcode of its dish code, refreshed
// from the dish. The whole run is one unit: the first error ends it with nothing changed (logged);
// a later run does it.
#include "platform/unitofwork.h"

#include <QString>

// "100" + the code padded to eight digits; a code with a capital P: "1009" + the rest padded to seven.
QString dishBarcode(const QString& codPiatto);

void ProdottiZoridInStock();
// The same inside the caller's unit on Dati\DbBar (its main file); AppError to the caller. The
// goods categories reach their look-up list once the unit has committed.
void alignDishStock(platform::UnitOfWork& uow);
