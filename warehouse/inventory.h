#pragma once
// Stored stock inventories of Dati\DbStoricoCassa: ListaInventari (one per date) and its lines
// InventarioProdotti.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// A line of the stock list as displayed: barcode, quantity, cost and sale price in the interface's
// number form.
struct StockListLine {
    QString barcode;
    QString quantity;
    QString cost;
    QString price;
};

enum class InventoryResult { Stored, AlreadyStored, Failed };

// Stores the lines as the inventory of date named description for the warehouse whose id is shown
// in warehouseId, all in one transaction. Nothing is written when the date already has an
// inventory, or when the inventory cannot be stored (logged). A line whose number cannot be read
// is stored with that field empty (logged).
InventoryResult registerInventory(const QDateTime& date, const QString& description, const QString& warehouseId,
                       const std::vector<StockListLine>& lines);

// The stock window's command: stores its stock list (sub-items 1 barcode, 4 quantity, 6 cost, 10
// sale price) as the inventory of date for the warehouse shown, and tells the outcome in the flash
// notice ("Inventario già memorizzato", or "operazione terminata" after a 2 s wait).
void RegistraInventario(const QDateTime& date, const QString& description, const ListModel& stockList,
                        const QString& warehouseId);

// True when an inventory later than date is stored (the stock bookkeeping is closed up to it);
// also true when the inventories cannot be read (logged).
bool CheckChiusuraContabile(const QDateTime& date);

// The stored inventories, newest date first (an empty name for one without).
struct StoredInventory {
    qint32 id = 0;
    QDateTime date;
    QString description;
};
std::vector<StoredInventory> storedInventories();
// The first inventory of that name, as the database returns it; nothing when none.
std::optional<qint32> inventoryIdByName(const QString& description);
// Deletes the first inventory of that name with its lines, in one transaction; false when there is
// none. Throws AppError when it cannot (nothing deleted).
bool deleteInventory(const QString& description);

// The lines of a stored inventory in the database's order; a field left empty reads as 0.
struct StoredInventoryLine {
    QString barcode;
    double quantity = 0;
    platform::Currency cost, price;
};
std::vector<StoredInventoryLine> inventoryLines(qint32 id);
