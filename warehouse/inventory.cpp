/*
 * Stores a displayed stock list as a dated inventory, and lists, reads back and deletes the stored
 * ones. An inventory is one ListaInventari row plus InventarioProdotti lines tied to it by
 * IdInventario; both are written and deleted in one unit of work. Storing and the closing check
 * catch their errors and log them, while the functions that list, find, read or delete let them
 * reach the caller.
 */
#include "warehouse/inventory.h"

#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/base/errorlog.h"
#include "core/forms/mainservices.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "platform/unitofwork.h"

namespace {

const QString kGlobal = QStringLiteral("Global");
const QString kRegistra = QStringLiteral("RegistraInventario");

// A displayed number, or Null after a logged failure.
QVariant displayedNumber(const QString& text) {
    try {
        // Tested before the conversion, so text that is not a number in the regional form is
        // logged and ends as Null instead of being converted.
        if (!isRegionalNumber(text)) throw AppError(13, QStringLiteral("Type mismatch"));
        return FormattaNumero(text, false);
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, kRegistra);
        // A Null typed as double, so the line can still be inserted with only this field empty.
        return QVariant(QMetaType::fromType<double>());
    }
}

}  // namespace

InventoryResult registerInventory(const QDateTime& date, const QString& description, const QString& warehouseId,
                                  const std::vector<StockListLine>& lines) {
    try {
        platform::UnitOfWork uow(DbStoricoCassa);
        // Compares the full date and time, so two inventories of one day are distinct when their
        // times differ. The test comes before the first write, and returning here leaves nothing
        // to undo.
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaInventari WHERE DataInventario = ?"), {date}).toLongLong() > 0)
            return InventoryResult::AlreadyStored;
        // The id returned by this insert ties the lines below to their inventory, so the head row
        // must be written first.
        const qint64 id = uow.insert(QStringLiteral("INSERT INTO ListaInventari (DataInventario, Descrizione) VALUES (?, ?)"),
                                     {date, description});
        // Starts as a Null integer and stays so when the id shown cannot be used; the inventory is
        // then stored without a warehouse.
        QVariant warehouse(QMetaType::fromType<int>());
        bool ok = false;
        const int w = warehouseId.trimmed().toInt(&ok);
        // Only ids of the 16-bit range are taken: "12" is stored as 12, while "40000" or an empty
        // text is logged and leaves Null.
        if (ok && w >= -32768 && w <= 32767)
            warehouse = w;
        else
            TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), kGlobal, kRegistra);
        for (const StockListLine& line : lines) {
            runStep(kGlobal, kRegistra, [&] {
                uow.exec(QStringLiteral("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, "
                                        "PrezzoVendita) VALUES (?, ?, ?, ?, ?, ?)"),
                         {id, warehouse, line.barcode, displayedNumber(line.quantity), displayedNumber(line.cost),
                          displayedNumber(line.price)});
            });
        }
        uow.commit();
        return InventoryResult::Stored;
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, kRegistra);
        return InventoryResult::Failed;
    }
}

void RegistraInventario(const QDateTime& date, const QString& description, const ListModel& stockList,
                        const QString& warehouseId) {
    std::vector<StockListLine> lines;
    // List rows count from 1, so the loop includes count() itself.
    for (int i = 1; i <= stockList.count(); ++i) {
        const ListItem& it = stockList.item(i);
        lines.push_back({it.SubItems(1), it.SubItems(4), it.SubItems(6), it.SubItems(10)});
    }
    switch (registerInventory(date, description, warehouseId, lines)) {
    case InventoryResult::AlreadyStored:
        runStep(kGlobal, kRegistra, [] { showFlashNotice(QString::fromUtf8("Inventario già memorizzato")); });
        break;
    case InventoryResult::Stored:
        // The wait applies only to a stored inventory; the other two outcomes are told at once.
        Pausa(2000);
        runStep(kGlobal, kRegistra, [] { showFlashNotice(QStringLiteral("operazione terminata")); });
        break;
    case InventoryResult::Failed:
        runStep(kGlobal, kRegistra, [] { showFlashNotice(QStringLiteral("Inventario non memorizzato")); });
        break;
    }
}

bool CheckChiusuraContabile(const QDateTime& date) {
    try {
        // Strictly later: an inventory stored at exactly this date does not close it, one stored a
        // second later does.
        return DbStoricoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaInventari WHERE DataInventario > ?"), {date})
                   .toLongLong() > 0;
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("CheckChiusuraContabile"));
        // A failed read counts as closed, so a caller never takes the period for open on missing
        // information.
        return true;
    }
}

std::vector<StoredInventory> storedInventories() {
    std::vector<StoredInventory> out;
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT IdInventario, DataInventario, Descrizione FROM ListaInventari ORDER BY DataInventario DESC"));
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toString()});
    return out;
}

std::optional<qint32> inventoryIdByName(const QString& description) {
    // Names are not checked for uniqueness when stored; among equal ones the lowest rowid is
    // taken.
    const QVariant id = DbStoricoCassa.scalar(
        QStringLiteral("SELECT IdInventario FROM ListaInventari WHERE Descrizione = ? ORDER BY rowid LIMIT 1"), {description});
    // No row and a Null id are both treated as not found.
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toInt();
}

bool deleteInventory(const QString& description) {
    platform::UnitOfWork uow(DbStoricoCassa);
    // Picks by the same rule as inventoryIdByName, so both mean the same inventory when names
    // repeat. Reading inside the unit keeps the look-up and the deletes together.
    const QVariant id = uow.scalar(
        QStringLiteral("SELECT IdInventario FROM ListaInventari WHERE Descrizione = ? ORDER BY rowid LIMIT 1"), {description});
    if (!id.isValid() || id.isNull()) return false;
    // Both deletes go by id, so another inventory of the same name keeps its head and lines.
    uow.exec(QStringLiteral("DELETE FROM InventarioProdotti WHERE IdInventario = ?"), {id});
    uow.exec(QStringLiteral("DELETE FROM ListaInventari WHERE IdInventario = ?"), {id});
    uow.commit();
    return true;
}

std::vector<StoredInventoryLine> inventoryLines(qint32 id) {
    std::vector<StoredInventoryLine> out;
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT BarCode, Quantità, Costo, PrezzoVendita FROM InventarioProdotti WHERE IdInventario = ? ORDER BY rowid"),
        {id});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toDouble(), platform::Currency::fromVariant(q.value(2)),
                       platform::Currency::fromVariant(q.value(3))});
    return out;
}
