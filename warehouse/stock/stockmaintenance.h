#pragma once
// Changes the stock window makes to its items, each one transaction (all or nothing): deleting
// items, the mass change of their parameters, the cost correction, the barcode change and the
// registration of a physical count. They throw AppError to the window, which logs and tells it.
#include "platform/currency.h"
#include "warehouse/warehouseneighbours.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Deletes the stock items (Magazzino) and articles (Prodotti) of the barcodes; movements and every
// other row naming a barcode stay. Returns the number of barcodes deleted.
int deleteStockItems(const QStringList& barcodes);

// The parameter frame as the user left it: a text counts when it is not blank after trimming and
// is written as typed; a mark-up when it is a number.
struct StockParameterChange {
    QString supplier, genre, material, department;
    std::optional<double> markUp1, markUp2;  // percent: cost -> price 1, price 1 -> price 2
    bool changeWarehouse = false;            // the warehouse field differs from the current one
    bool move = false;                       // "Sposta"; otherwise "Copia"
    qint32 target = 0;
};
struct ParameterChangeOutcome {
    QString refusal;  // why nothing was written; empty when the change ran
    int items = 0;    // items changed
    bool copied = false;
};
// Applies the change to the items of the barcodes. Refused before any write: a department that no
// department has, or a move to a warehouse that does not exist (id below 0).
ParameterChangeOutcome changeStockParameters(const StockParameterChange& change, const QStringList& barcodes);

// Spreads target - current value over the unit costs of the items (cost + difference / total
// quantity each); an item without stock keeps its cost. Refused (nothing written) when a cost
// would fall below zero: the refusal text, else empty. The barcodes of items whose stock row is
// gone go to missing: their cost is not written.
struct CostCorrectionItem {
    QString barcode;
    double quantity = 0;
    platform::Currency cost;
};
QString correctStockCosts(const std::vector<CostCorrectionItem>& items, platform::Currency target,
                          platform::Currency current, double totalQuantity, QStringList* missing = nullptr);

// The typed barcode without control characters (carriage returns and the like).
QString cleanBarcode(const QString& typed);
enum class BarcodeChange { Changed, Empty, Duplicate, NotFound };
// Gives the item of oldBarcode the new barcode in Magazzino and Prodotti; a barcode another item
// already has is refused.
BarcodeChange changeStockBarcode(const QString& oldBarcode, const QString& typed);

// Physical counts: the document number of a registration date ("Allineamento Inventario_" and the
// short date), its header (written or rewritten), and one item's correction with its movement.
QString countDocumentNumber(const QDate& date);
void writeCountHeader(const QDate& date, const QTime& time);
// The stock of the item moves by counted - held (held: the in-memory quantity) and keeps its cost;
// the movement is a load without document (more found) or a transfer to "MISCELLANEA" (less
// found). False when counted equals held; AppError when the item has no stock row.
bool saveCountedItem(const StockProductView& item, double counted, const QDate& date, const QTime& time);
