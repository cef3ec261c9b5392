/*
 * Writes stock maintenance to the databases: deleting items, changing fields and prices in bulk,
 * spreading a cost correction, renaming a barcode and recording an inventory count. A stock row in
 * Magazzino and its product row in Prodotti are tied only by the barcode, so changes that concern
 * both are made in pairs within one unit of work, committed after its last statement. Input that
 * can be refused beforehand is checked before that unit is opened. The count header and the
 * count's movements share the number made by countDocumentNumber.
 */
#include "warehouse/stock/stockmaintenance.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <cmath>

using platform::Currency;
using platform::UnitOfWork;

namespace {

QVariant money(Currency c) { return QVariant::fromValue(c); }

// Blank text means "leave this field as it is" in the bulk change; the trimming serves the test
// only, and the text is stored as given.
bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

}  // namespace

// The result is the number of barcodes passed in, not of rows deleted: an unknown or repeated
// barcode counts too.
int deleteStockItems(const QStringList& barcodes) {
    UnitOfWork uow(DbBar);
    for (const QString& b : barcodes) {
        uow.exec(QStringLiteral("DELETE FROM Magazzino WHERE BarCode = ?"), {b});
        uow.exec(QStringLiteral("DELETE FROM Prodotti WHERE BarCodeField = ?"), {b});
    }
    uow.commit();
    return int(barcodes.size());
}

// Both refusals return before the unit of work begins, so a refused change has written nothing for
// any barcode.
ParameterChangeOutcome changeStockParameters(const StockParameterChange& c, const QStringList& barcodes) {
    ParameterChangeOutcome out;
    WarehouseNeighbours& n = warehouseNeighbours();
    std::optional<qint16> department;
    if (filled(c.department)) {
        // Names are compared without regard to case, and among equal names the lowest rowid wins.
        // The loop tests whether a code was found, not its value, so a department with code 0 is
        // accepted.
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione FROM Reparti ORDER BY rowid"));
        while (!department && q.next())
            if (q.value(1).toString().compare(c.department, Qt::CaseInsensitive) == 0) department = static_cast<qint16>(q.value(0).toInt());
        if (!department) {
            out.refusal = Traduci(QStringLiteral("Reparto non trovato")) + QStringLiteral(": ") + c.department;
            return out;
        }
    }
    // Warehouse 0 is a valid target; only a negative number stands for one that was not found.
    if (c.changeWarehouse && c.target < 0) {
        out.refusal = Traduci(QStringLiteral("Magazzino non trovato"));
        return out;
    }
    UnitOfWork uow(DbBar);
    for (const QString& b : barcodes) {
        QVariant storedCost;
        QString description;
        qint32 warehouse = 0;
        {
            // Cost, description and warehouse are read before any update, and the later steps work
            // from these values. A barcode without a stock row is skipped and not counted in
            // items.
            QSqlQuery q = uow.query(QStringLiteral("SELECT Costo, Descrizione, IdMagazzino FROM Magazzino WHERE BarCode = ?"), {b});
            if (!q.next()) continue;
            storedCost = q.value(0);
            description = q.value(1).toString();
            warehouse = q.value(2).toInt();
        }
        if (filled(c.supplier)) uow.exec(QStringLiteral("UPDATE Magazzino SET Fornitore = ? WHERE BarCode = ?"), {c.supplier, b});
        if (filled(c.genre)) uow.exec(QStringLiteral("UPDATE Magazzino SET Genere = ? WHERE BarCode = ?"), {c.genre, b});
        if (filled(c.material))
            uow.exec(QStringLiteral("UPDATE Magazzino SET TipoMateriale = ? WHERE BarCode = ?"), {c.material, b});
        if (department)
            uow.exec(QStringLiteral("UPDATE Prodotti SET CodReparto = ? WHERE BarCodeField = ?"), {*department, b});
        // The mark-up is a percentage on the stored cost: cost 8.00 with 25 gives 8.00 * 1.25 =
        // 10.00. A mark-up of 0 still writes the price, equal to the cost.
        if (c.markUp1) {
            const Currency price = Currency::fromVariant(storedCost) * (1 + *c.markUp1 / 100);
            uow.exec(QStringLiteral("UPDATE Prodotti SET Prezzo1 = ? WHERE BarCodeField = ?"), {money(price), b});
        }
        // The second price builds on Prezzo1, read again here so that it includes a first mark-up
        // just applied: cost 10.00 with 50 and then 10 gives 15.00 and 16.50. This step must
        // therefore stay after the first. Without a product row there is no price to build on and
        // nothing is written.
        if (c.markUp2) {
            QVariant price1;
            {
                QSqlQuery q = uow.query(QStringLiteral("SELECT Prezzo1 FROM Prodotti WHERE BarCodeField = ?"), {b});
                if (q.next()) price1 = q.value(0);
            }
            if (price1.isValid()) {
                const Currency price = Currency::fromVariant(price1) * (1 + *c.markUp2 / 100);
                uow.exec(QStringLiteral("UPDATE Prodotti SET Prezzo2 = ? WHERE BarCodeField = ?"), {money(price), b});
            }
        }
        if (c.changeWarehouse && c.target != warehouse) {
            if (c.move) {
                // An item moved to a warehouse other than 0 carries the number before its
                // description: "Vite" moved to 3 becomes "3-Vite".
                const QString moved = c.target != 0 ? QString::number(c.target) + QLatin1Char('-') + description : description;
                uow.exec(QStringLiteral("UPDATE Magazzino SET IdMagazzino = ?, Descrizione = ? WHERE BarCode = ?"),
                         {c.target, moved, b});
            } else {
                // The copy runs inside this unit of work, so it is committed together with the
                // other changes. An item without a positive product index is not copied, yet still
                // counts in items.
                const int index = n.productIndex(b);
                if (index > 0) {
                    const std::optional<StockProductView> p = n.productAt(index);
                    n.copyStockItem(uow, index, c.target, p ? p->Costo : Currency(), p ? p->IdMagazzino : warehouse);
                    out.copied = true;
                }
            }
        }
        ++out.items;
    }
    uow.commit();
    return out;
}

// Spreads the difference between target and current value evenly over the units in stock: from 100
// to 120 over 40 units adds 0.50 to each unit cost. Returns an empty string on success, otherwise
// the message to show.
QString correctStockCosts(const std::vector<CostCorrectionItem>& items, Currency target, Currency current, double totalQuantity,
                          QStringList* missing) {
    if (totalQuantity == 0) return Traduci(QStringLiteral("Nessuna quantità in magazzino"));
    const Currency perUnit = (target - current) / totalQuantity;
    std::vector<std::pair<QString, Currency>> costs;
    for (const CostCorrectionItem& i : items) {
        if (i.quantity == 0) continue;  // no stock: the cost stays
        const Currency cost = i.cost + perUnit;
        // All new costs are worked out before the first write, so one negative result refuses the
        // whole correction.
        if (cost < Currency(0))
            return Traduci(QStringLiteral("Costo negativo non ammesso")) + QStringLiteral(": ") + i.barcode;
        costs.emplace_back(i.barcode, cost);
    }
    UnitOfWork uow(DbBar);
    for (const auto& [barcode, cost] : costs) {
        // No row updated means the barcode has no stock item; it is reported through missing, when
        // given, and its product cost is left alone too.
        if (uow.exec(QStringLiteral("UPDATE Magazzino SET Costo = ? WHERE BarCode = ?"), {money(cost), barcode}) == 0) {
            if (missing) *missing << barcode;
            continue;  // no stock item: its cost stays where it is
        }
        uow.exec(QStringLiteral("UPDATE Prodotti SET Costo = ? WHERE BarCodeField = ?"), {money(cost), barcode});
    }
    uow.commit();
    return QString();
}

// Drops control characters such as tabs and carriage returns, wherever they stand, and keeps
// spaces. Text made only of control characters comes out empty.
QString cleanBarcode(const QString& typed) {
    QString out;
    for (const QChar ch : typed)
        if (!ch.isNull() && ch.category() != QChar::Other_Control) out += ch;
    return out;
}

BarcodeChange changeStockBarcode(const QString& oldBarcode, const QString& typed) {
    const QString barcode = cleanBarcode(typed);
    if (barcode.isEmpty()) return BarcodeChange::Empty;
    // Must come before the duplicate check, which would otherwise find the item's own rows and
    // report its barcode as taken.
    if (barcode == oldBarcode) return BarcodeChange::Changed;
    UnitOfWork uow(DbBar);
    // A barcode counts as taken when either table holds it, whatever the case of its letters.
    const bool taken =
        uow.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Magazzino WHERE UPPER(BarCode) = UPPER(?)) + "
                                  "(SELECT COUNT(*) FROM Prodotti WHERE UPPER(BarCodeField) = UPPER(?))"),
                   {barcode, barcode})
            .toInt() > 0;
    if (taken) return BarcodeChange::Duplicate;
    const int stock = uow.exec(QStringLiteral("UPDATE Magazzino SET BarCode = ? WHERE BarCode = ?"), {barcode, oldBarcode});
    const int article = uow.exec(QStringLiteral("UPDATE Prodotti SET BarCodeField = ? WHERE BarCodeField = ?"), {barcode, oldBarcode});
    // A row in one of the two tables is enough for the change to count.
    if (stock + article == 0) return BarcodeChange::NotFound;
    uow.commit();
    return BarcodeChange::Changed;
}

namespace {
// Also the prefix of the document number: with another text, headers already stored under this one
// would no longer be found by number.
const QString kCountKind = QStringLiteral("Allineamento Inventario");
}  // namespace

QString countDocumentNumber(const QDate& date) { return kCountKind + QLatin1Char('_') + regionalShortDate(date); }

// Keeps one header per day: a further count on the same date updates the row found, including its
// time, instead of adding another.
void writeCountHeader(const QDate& date, const QTime& time) {
    // The number, the kind and the description are the keyword, the same in every language, so
    // that every station finds the day's header again; the lists show the station's word. A header
    // an older build numbered with the station's word is found too.
    const QString number = countDocumentNumber(date);
    const QString olderNumber = stationKindWord(kCountKind) + QLatin1Char('_') + regionalShortDate(date);
    const QString& kind = kCountKind;
    const QString& description = kCountKind;
    const QDateTime day(date, QTime(0, 0));
    const QString hour = time.toString(QStringLiteral("HH:mm:ss"));
    UnitOfWork uow(DbStoricoCassa);
    // If both numbers exist, the header with the lowest ID is taken. The update does not touch
    // NumDocumento, so a header found by the older number keeps it.
    const QVariant id = uow.scalar(
        QStringLiteral("SELECT ID FROM ListaCarichiRequisizioni WHERE NumDocumento IN (?, ?) ORDER BY ID LIMIT 1"), {number, olderNumber});
    if (id.isValid() && !id.isNull())
        uow.exec(QStringLiteral("UPDATE ListaCarichiRequisizioni SET DataDocumento = ?, Ora = ?, Descrizione = ?, TipoDocumento = ?, "
                                "Note = '', CodFornitore = 0, CodCliente = 0, CodAgente = 0 WHERE ID = ?"),
                 {day, hour, description, kind, id});
    else
        uow.exec(QStringLiteral("INSERT INTO ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, TipoDocumento, "
                                "Note, CodFornitore, CodCliente, CodAgente) VALUES (?, ?, ?, ?, ?, '', 0, 0, 0)"),
                 {day, hour, description, number, kind});
    uow.commit();
}

// Returns false, with nothing written, when the count equals the quantity held. Otherwise it
// corrects the stock and records the difference as a movement.
bool saveCountedItem(const StockProductView& item, double counted, const QDate& date, const QTime& time) {
    const double held = item.Quantita;
    if (counted == held) return false;
    const bool more = counted > held;
    const double difference = counted - held;
    const Currency cost = item.Costo < Currency() ? -item.Costo : item.Costo;  // a count moves quantity, not value
    const QDateTime day(date, QTime(0, 0));
    // The stock database is attached as "bar", so that the stock correction and the movement in
    // DbPuntoCassa belong to one unit of work.
    UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
    // Adds the difference rather than storing the count, which keeps changes made since the item
    // was read: held 10, counted 7, row now at 12 gives 9. A NULL quantity starts from 0.
    if (uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) + ?, Costo = ? WHERE BarCode = ?"),
                 {difference, money(cost), item.BarCode}) == 0)
        throw AppError(3021, QStringLiteral("Errore. barcode. non trovato ") + item.BarCode);
    uow.exec(QStringLiteral("UPDATE bar.Prodotti SET Costo = ? WHERE BarCodeField = ?"), {money(cost), item.BarCode});
    // Read back after the update, since the movement records the quantity the row really has now,
    // which may differ from the count.
    const double stock =
        uow.scalar(QStringLiteral("SELECT Quantità FROM bar.Magazzino WHERE BarCode = ?"), {item.BarCode}).toDouble();
    // Kind, state, causal and number are the keywords, the same in every language.
    const QString& alignment = kCountKind;
    const QString kind = more ? QStringLiteral("Carico senza Documento") : QStringLiteral("Requisizione");
    const QString state = more ? QStringLiteral("Carico") : QStringLiteral("-->MISCELLANEA");
    // The quantity is stored without sign; kind and state tell the direction. Counting 7 against
    // 10 records 3 as "Requisizione". The values are bound by position, so their order must follow
    // the column list, leaving out the columns with fixed values.
    uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (IdMagazzino, DataCarico, OraCarico, DataDocumento, NumDocumento, TipoDocumento, "
                            "Stato, PrezzoAcquisto, Causale, CodBarre, CodFornitore, Quantità, Giacenza, um, PrezzoVendita, CodCliente, "
                            "NumOrdineFornitore, NumOrdineCliente, IdOrdine, NumColli, TipoImballaggio, DataScadenza, Note, NumLotto) "
                            "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, 1, ?, ?, '', '')"),
             {day, time.toString(QStringLiteral("HH:mm:ss")), day, countDocumentNumber(date), kind, state, money(cost), alignment,
              item.BarCode, std::fabs(difference), stock, item.UnitaMisura, money(item.Prezzo1),
              regionalNumberText(item.AliquotaIva), day});
    uow.commit();
    return true;
}
