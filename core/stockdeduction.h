#pragma once
// Restaurant stock deduction: lowers the stock item of a sold dish (Magazzino of DbBar, found by
// its material code, the dish's code) by the quantity of the bill line.
#include <QString>

// Only the first row with that code changes; the stock may go negative, a negative quantity
// raises it, an empty stock stays empty. No row: nothing happens. Failures are logged
// ("Modulo_FUNZIONI", "DetraiMagZorid"); the caller goes on.
void DetraiMagZorid(const QString& codMateriale, double quantita);
