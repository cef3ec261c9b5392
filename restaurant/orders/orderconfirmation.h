#pragma once
// Confirming the order of a table (EffettuaScritturaDB), called by the order window's confirm
// button (operazione "") and bill button ("CONTO") while it holds the database semaphore.
//
// A new order is saved in one unit of work; a saved order gets its removed, added and changed
// rows and its covers in one. The kitchen tickets' rows of the order-terminal queue are written
// by that same unit, under the order-terminal flag, so the order and its queued tickets are
// stored together or not at all. A ticket that cannot be prepared (no file, unknown centre) does
// not stop the order: the waiter is told. A ticket row that cannot be queued stores nothing.
// The automatic pre-bill follows only a save that committed, and rows are marked "Nor" only
// then; a failed save leaves the window as it was and tells the waiter.
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/ordersave.h"

#include <functional>

struct OrderConfirmResult {
    bool saved = false;    // the order is stored as the window shows it
    bool printed = false;  // every kitchen ticket was queued (true when none was due)
    qint32 numOrdine = 0;  // the order number in use
};

// Services the confirmation uses: the order routines of this area by default; tests replace them.
struct OrderConfirmServices {
    // The open order of a table (TrovaComanda); 0 when none.
    std::function<qint32(const QString& room, const QString& table, const QString& customer)> findOpenOrder;
    // The next order number (ScriviProgressivoComande); 0 when none could be taken.
    std::function<qint32()> nextOrderNumber;
    // Saves a new order in one unit of work (SalvataggioComanda0), also writing the rows of also
    // in it; false when nothing was stored.
    std::function<bool(qint32 numOrdine, OrderConfirmWindow& window, const OrderSaveAlso& also)> saveNewOrder;
    // The table's entry in the in-memory table vector (CercapuntDati); nulls when absent.
    struct TableEntry {
        qint16* state = nullptr;
        qint32* colour = nullptr;
    };
    std::function<TableEntry(const QString& table)> tableEntry;
    // Rebuilds the order window's order vector (AggiornaVettoreComanda).
    std::function<void(qint32 numOrdine)> refreshOrderVector;
    // The pre-bill: fills the print array from the window named, then prints it (kind 1000).
    std::function<void(const QString& windowName)> fillPreBill;
    std::function<void(const QString& table, qint32 covers, const QString& room, const QString& customer)> printPreBill;
};
OrderConfirmServices& orderConfirmServices();
void resetOrderConfirmServices();

// Tests: called inside the order's unit once its tickets are queued, and after the commit.
enum class ConfirmStage { TicketsQueued, Committed };
void setOrderConfirmStageHook(std::function<void(ConfirmStage stage)> hook);

OrderConfirmResult EffettuaScritturaDB(const QString& operazione, OrderConfirmWindow& form, qint32 numOrdine);

// The automatic pre-bill after the tickets (StampaSemprePreconto "Vero"); with secondCopy the copy
// of PortaPreconto2 for table "BANCO", room "Cassa".
void printAutomaticPreBill(OrderConfirmWindow& form, bool secondCopy);
