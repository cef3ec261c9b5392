#pragma once
// The stock items of the warehouses other than the central one (cost centres) rebuilt from the
// requisitions, and the purchase prices recomputed from the last inventory.
#include <QStringList>

struct CentresRegeneration {
    int replayed = 0;          // requisition rows booked
    QStringList unknown;       // destination names no warehouse has (their rows skipped)
};

// The regeneration without questions: in one unit on Dati\DbBar, every stock item of a warehouse
// above 0 (the restaurant menu's 100 excepted) and its product go, then every requisition is
// replayed by date and time: goods sent to warehouse n land on the item "nn" + barcode (made when
// missing) at their average cost; goods returned to the central warehouse leave the centre's item
// when it holds them. A row whose destination is unknown is skipped. The in-memory products
// follow; on failure nothing changes (AppError to the caller).
CentresRegeneration regenerateCentres();
// "Genera centri": asks first (yes/no), tells each unknown destination ("errore: " and the name),
// runs the regeneration and tells "Operazione terminata". False when not run or failed.
bool generaCentri();

// "Ricalcola Requisition": asks nothing; the purchase prices recomputed from the last inventory
// before today up to today (the recalculation tells its own outcome).
bool ricalcolaRequisition();
