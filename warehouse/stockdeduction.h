#pragma once
// Restaurant stock deduction: lowers the stock item of a sold dish (Magazzino of DbBar, found by
// its material code, the dish's code) by the quantity of the bill line, and inside a close's unit
// records the outgoing movement that the stock at a date reads.
#include <QString>
#include <QVariant>

namespace platform {
class UnitOfWork;
}

// Only the first row with that code changes; the stock may go negative, a negative quantity
// raises it, an empty stock stays empty. No row: nothing happens. Failures are logged
// ("Modulo_FUNZIONI", "DetraiMagZorid"); the caller goes on.
void DetraiMagZorid(const QString& codMateriale, double quantita);

// The same deduction inside the caller's unit of work, where DbBar is attached under an alias
// (magazzino: "bar.Magazzino"). Failures go to the caller.
// The lowered row's outgoing movement follows it (recordDishExit).
void deductStock(platform::UnitOfWork& uow, const QString& magazzino, const QString& codMateriale,
                 const QVariant& quantita);

// The outgoing movement of a dish's stock row lowered by quantity, in the unit where DbBar's
// tables carry the prefix bar ("" or "alias."): MagazzinoMovimenti kind 5 "U" of today with the
// stock left, and the row's barcode and cost, by which the stock at a date counts it.
void recordDishExit(platform::UnitOfWork& uow, const QString& bar, const QVariant& stockRow, double quantity);
