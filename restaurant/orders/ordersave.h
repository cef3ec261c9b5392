#pragma once
// Saving a new order into the open-order tables: the order-terminal row (TavoliAttivi of
// Morvik240), the header (TabellaTavoloCamerieri), the booking row (TabellaPrenotazioni), the
// notice (avvisocomanda) and one line per dish row (TabellaOrdiniCucina), from the order window
// of either layout. Everything is written in one unit of work over both files: a failure at any
// stage stores nothing and answers false.
//
// Dish-list sub-items read: 1 quantity, 2 short name, 4 unit price, 5..8 variant texts ("*" in 5
// a priority row), 11 "1" sold by weight, 12 grams, 14 "NO STAMPA", 15 waiting text, 18 dish
// code; the row's tag "Manual" a price set by hand.
#include <QString>
#include <functional>

class OrderWindowRole;
namespace platform {
class UnitOfWork;
}

// What the caller does with the save: beforeUnit once the window's rows are corrected, before
// the unit opens; inUnit writes rows of its own in the order's unit (the order-terminal file
// attached as "tarvo") after the order's rows and before the commit. A throw stores nothing.
struct OrderSaveAlso {
    std::function<void()> beforeUnit;
    std::function<void(platform::UnitOfWork& uow)> inUnit;
};

// Writes the new order numOrdine; true when every row was stored. Writes back into the window
// the corrected quantity and price of a row, "0" as the seating of a new booking row, and the
// order number in txtComanda.
bool SalvataggioComanda0(qint32 numOrdine, OrderWindowRole& window, const OrderSaveAlso& also = {});

// Tests: called with the stage number (1 order-terminal row, 2 header, 3 booking row, 4 notice,
// 5 dish lines) as each stage starts, inside the unit of work; a throw fails the save there.
void setOrderSaveStageHook(std::function<void(int stage)> hook);
