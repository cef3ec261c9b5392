#pragma once
// Aligns the restaurant's menu with the cash desk: a department per dish category, and per dish
// with a category a product and a stock item found by the barcode of its dish code, refreshed
// from the dish. The first error ends the run (logged); a later run completes it.
#include <QString>

// "100" + the code padded to eight digits; a code with a capital P: "1009" + the rest padded to seven.
QString dishBarcode(const QString& codPiatto);

void ProdottiZoridInStock();
