#pragma once
// Confirming the order of a table (EffettuaScritturaDB), called by the order window's confirm
// button (operazione "") and bill button ("CONTO") while it holds the database semaphore.
//
// A new order is saved first; a saved order gets its removed, added and changed rows and its
// covers in one unit of work. Kitchen tickets and the automatic pre-bill follow only a save that
// committed, and rows are marked "Nor" only then; a failed save leaves the window as it was and
// tells the waiter.
#include "restaurant/kitchenbatch.h"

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
    // Saves a new order in one unit of work (SalvataggioComanda0); false when nothing was stored.
    std::function<bool(qint32 numOrdine, OrderConfirmWindow& window)> saveNewOrder;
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

OrderConfirmResult EffettuaScritturaDB(const QString& operazione, OrderConfirmWindow& form, qint32 numOrdine);

// The automatic pre-bill after the tickets (StampaSemprePreconto "Vero"); with secondCopy the copy
// of PortaPreconto2 for table "BANCO", room "Cassa".
void printAutomaticPreBill(OrderConfirmWindow& form, bool secondCopy);
