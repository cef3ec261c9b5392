#pragma once
// The kitchen pantry (Dispensa, with its movements in DocumentiDiDispensa) and the restaurant
// warehouse it draws from, all in dbristorante: booking an exit out of the pantry.
#include "platform/currency.h"

#include <QString>
#include <optional>

// What a deduction from (or return to) the restaurant warehouse found: the item's code and unit
// cost, its stock before and after.
struct WarehouseDeduction {
    QString code;
    platform::Currency unitCost;
    double stockBefore = 0;
    double stockAfter = 0;
};

namespace platform {
class UnitOfWork;
}

// MemorizzaUscita: books an exit of quantity (a number text in the interface language's form,
// rounded to two decimals) of the pantry product of that description, with the causal. The
// pantry row is lowered and a "U" document written; what the pantry lacks (or all of it when the
// product is not in the pantry) is deducted from the warehouse with a movement (IdTipoMov 5).
// fromWindow: booked from the shown pantry window, where "Restituzione M." also returns the
// quantity to the warehouse. One unit of work; a failure is logged ("Dispensa") and nothing is
// written. An empty description books nothing. True once the exit is booked.
bool MemorizzaUscita(const QString& description, const QString& quantity, const QString& causal, bool fromWindow = false);

// DetrazioneInMagazzino: deducts qty from the stock of the warehouse item of that description
// (its per-warehouse row, else Magazzino.Quantità). Nothing when no item has the description.
std::optional<WarehouseDeduction> DetrazioneInMagazzino(platform::UnitOfWork& unit, const QString& description, double qty);
// ReintegraInMagazzino: adds qty back the same way; no movement is written.
std::optional<WarehouseDeduction> ReintegraInMagazzino(platform::UnitOfWork& unit, const QString& description, double qty);

// The exit quantity as booked: the text read in the interface language's form, rounded to two
// decimals; AppError 13 when it is no number.
double pantryQuantity(const QString& quantity);
