/*
 * Walks the list from the start row and gives each row a unit of work of its own. A row's values
 * build up in three layers: defaults for a new item, what is stored for the item the key finds,
 * then the mapped cells on top. The result becomes two inserts for a new item or a few
 * single-field updates for an existing one. A row left early still commits its unit, while an
 * exception is logged and the loop goes on with the next row. The look-up tables come last, from a
 * list that stays empty unless the row was written.
 */
#include "service/dataimport/productimport.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "masterdata/stockledger.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "warehouse/stockitems.h"
#include "warehouse/warehouselookups.h"

#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace dataimport {

namespace {

const QString kWindow = QStringLiteral("AggiornaArchivio");
const QString kProc = QStringLiteral("CmdAggiornaDb_Click");

// The working values of one row. The initial values are what a new item gets for boxes that are
// not mapped; for an existing item the stored values replace them before the cells are read.
struct Values {
    QString material, barcode, description = QStringLiteral("-"), supplierCode = QStringLiteral("-"), supplier = QStringLiteral("-"),
                      size = QStringLiteral("-"), colour = QStringLiteral("-"), materialType = QStringLiteral("-"),
                      genre = QStringLiteral("-"), unit = QStringLiteral("Pz"), orderText = QStringLiteral("-"), icon;
    qint32 code = 0;
    double quantity = 0, minimum = 0;
    platform::Currency cost, price1, price2;
    qint16 department = 1;
};

// An empty result means "no number here", which callers must tell apart from a zero: a blank or
// non-numeric cell leaves the old value, while "0" sets it to zero.
std::optional<double> numberCell(QString cell, bool euro) {
    if (euro) cell.remove(QChar(0x20AC));
    cell = cell.trimmed();
    if (cell.isEmpty() || !isRegionalNumber(cell)) return std::nullopt;
    return FormattaNumero(cell, false);
}

std::optional<platform::Currency> amountCell(QString cell) {
    // The sign goes before the trim, because removing it can leave a blank in front: "€ 5" becomes
    // " 5" and then "5".
    cell.remove(QChar(0x20AC));
    cell = cell.trimmed();
    if (cell.isEmpty() || !isRegionalNumber(cell)) return std::nullopt;
    return amountFromText(cell);
}

// Indexed by keyBox, so the order must stay that of boxes 0, 1 and 2, and keyBox must not exceed
// 2. These names go into the SQL text itself, so they must be column names of Magazzino.
const char* const kKeyColumns[] = {"BarCode", "CodProdottoFornitore", "Descrizione"};

// A new item's product code is its material code. A material code past a product code's range (a
// site that keeps EANs as material codes), or one an article already carries, gives the next free
// product code instead: two articles never share a code.
qint32 newProductCode(platform::UnitOfWork& uow, const QString& material) {
    bool ok = false;
    const qint64 m = material.trimmed().toLongLong(&ok);
    // The range is tested before the query and the cast. "00000123" gives 123 if no article has
    // that code; 8001234567890 is above 2147483647, so it goes straight to nextKey, as does a code
    // with letters.
    if (ok && m > 0 && m <= std::numeric_limits<qint32>::max() &&
        uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Prodotti WHERE Cod = ?"), {m}).toInt() == 0)
        return static_cast<qint32>(m);
    return static_cast<qint32>(platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod")));
}

}  // namespace

// Case and outer blanks do not matter: " kg " gives "Kg". Whatever is not KG or LT, a blank cell
// included, counts as pieces.
QString unitOfMeasure(const QString& cell) {
    const QString u = cell.trimmed().toUpper();
    if (u == QLatin1String("KG")) return QStringLiteral("Kg");
    if (u == QLatin1String("LT")) return QStringLiteral("Lt");
    return QStringLiteral("Pz");
}

ProductImportOutcome importProducts(const ListModel& list, const ProductImportSettings& s,
                                    const std::function<void(const QString&)>& notice) {
    ProductImportOutcome out;
    // List columns count from 1, so 0 can stand for "not mapped", whether the box is absent or
    // stored as 0.
    const auto column = [&](int box) {
        const auto it = s.columns.find(box);
        return it == s.columns.end() ? 0 : it->second;
    };
    const int rows = list.count();
    // Rows count from 1 as well, so a start row of 0 or less is raised to 1. Declared outside the
    // loop because its final value is reported as stoppedAt.
    int r = std::max(s.startRow, 1);
    for (; r <= rows; ++r) {
        // Tested inside the loop, so a list with no rows to handle ends without this message. A
        // key box that is chosen but has no column stops the run too.
        if (s.keyBox < 0 || column(s.keyBox) <= 0) {
            out.stopMessage = QStringLiteral("Nessuna chiave scelta es. codice barre, codice articolo fornitore");
            break;
        }
        const ListItem& row = list.item(r);
        const auto cell = [&](int box) { return column(box) > 0 ? row.cell(column(box)).trimmed() : QString(); };
        QStringList lookups;  // what reaches the look-up tables once the row is written
        bool stop = false;
        try {
            platform::UnitOfWork uow(DbBar);
            Values v;
            // Codes for the case that the item is new; a stock item found below puts its own in
            // their place. The barcode is the material code padded to eight digits: "123" gives
            // "00000123".
            v.material = nextMaterialCode(uow);
            v.code = newProductCode(uow, v.material);
            v.barcode = v.material.rightJustified(8, QLatin1Char('0'));
            // Department: found by name, or made with the next code. A blank cell names no
            // department and makes none: the row keeps department 1.
            if (column(7) > 0) {
                // Cut to 16 characters before the search, so that the search and the insert use
                // the same text. "Abbigliamento Uomo" is stored as "Abbigliamento Uo"; searching
                // for the full name would miss it and make another department on the next row.
                const QString name = row.cell(column(7)).trimmed().left(16);
                const QVariant found =
                    name.isEmpty() ? QVariant()
                                   : uow.scalar(QStringLiteral("SELECT Cod FROM Reparti WHERE Descrizione = ? ORDER BY rowid LIMIT 1"), {name});
                if (!found.isNull()) {
                    v.department = static_cast<qint16>(found.toInt());
                } else if (!name.isEmpty() && s.mode != UpdateMode::UpdateOnly) {
                    // If a department in memory has the translated word for "Reparto" in its name,
                    // in upper or lower case, no department is made and the row keeps department
                    // 1. One called "Reparto 5" is enough when the word is left untranslated.
                    const QString placeholder = Traduci(QStringLiteral("Reparto")).toUpper();
                    bool placeholders = false;
                    for (const RecordRepartoRam& d : RepartiRam())
                        if (d.Descrizione.toUpper().contains(placeholder)) placeholders = true;
                    if (!placeholders) {
                        const qint64 next = platform::nextKey(uow, QStringLiteral("Reparti"), QStringLiteral("Cod"));
                        uow.exec(QStringLiteral("INSERT INTO Reparti (Cod, Descrizione, PrezzoPrefissato, Sconto, Iva, Icon, NoFiscale) "
                                                "VALUES (?, ?, 0, 0, 0, '', 0)"),
                                 {next, name});
                        v.department = static_cast<qint16>(next);
                    }
                }
            } else if (!s.department.trimmed().isEmpty()) {
                // The search result is checked against both ends of the table before it is used as
                // an index; a name that is not found leaves department 1.
                const int i = CercaNomeRepartoRam(s.department);
                if (i >= 0 && i < static_cast<int>(RepartiRam().size())) v.department = RepartiRam()[static_cast<size_t>(i)].Cod;
            }
            const QString keyValue = cell(s.keyBox);
            qint64 stockRow = 0;
            QString storedBarcode;  // an existing item's own: its sale article and its average cost go by it
            {
                // Only the column name is put into the text; the cell's value is bound. When
                // several stock items share the key, the one with the lowest rowid is taken.
                QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, CodMateriale, BarCode, Descrizione, Quantità, Minimo, CodProdottoFornitore, "
                                                       "Fornitore, Taglia, Colore, TipoMateriale, Genere, UnitaMisura FROM Magazzino WHERE %1 = ? "
                                                       "ORDER BY rowid LIMIT 1")
                                            .arg(QLatin1String(kKeyColumns[s.keyBox])),
                                        {keyValue});
                if (q.next()) {
                    stockRow = q.value(0).toLongLong();
                    v.material = q.value(1).toString();
                    v.barcode = q.value(2).toString();
                    // Kept apart because a mapped barcode cell overwrites v.barcode further down,
                    // while the sale article must still be found by the barcode it has in the
                    // database.
                    storedBarcode = v.barcode;
                    v.description = q.value(3).toString();
                    v.quantity = q.value(4).toDouble();
                    v.minimum = q.value(5).toDouble();
                    v.supplierCode = q.value(6).toString();
                    v.supplier = q.value(7).toString();
                    v.size = q.value(8).toString();
                    v.colour = q.value(9).toString();
                    v.materialType = q.value(10).toString();
                    v.genre = q.value(11).toString();
                    v.unit = q.value(12).toString();
                }
            }
            const bool existing = stockRow != 0;
            if (!existing && s.mode == UpdateMode::UpdateOnly) {
                const QString line = Traduci(QStringLiteral("Non trovato")) + QStringLiteral(": ") + keyValue;
                // The unit is closed before the notice is shown and the file written, so it does
                // not stay open while a window waits. In this mode no department was made, so the
                // row has changed nothing.
                uow.commit();
                if (notice) notice(line);
                platform::appendLine(station().programFolder + QStringLiteral("\\ProdottiMancanti.txt"), line);
                out.missing << line;
                continue;
            }
            if (existing && s.mode == UpdateMode::AddOnly) {
                uow.commit();  // the department of the row stays
                continue;
            }
            if (existing) {
                QSqlQuery p = uow.query(QStringLiteral("SELECT Cod, Costo, Prezzo1, Prezzo2, numordine, Icona FROM Prodotti "
                                                       "WHERE BarCodeField = ? ORDER BY rowid LIMIT 1"),
                                        {v.barcode});
                if (!p.next()) {
                    // A stock item without its sale article ends the whole run, not just the row.
                    // Rows already committed stay, and the break leaves r on this row, so
                    // stoppedAt points to it.
                    out.stopMessage = QStringLiteral("Errore. non trovato prodotto!");
                    TracciaErrore(AppError(3021, out.stopMessage + QLatin1Char(' ') + v.barcode), kWindow, kProc);
                    stop = true;
                } else {
                    v.code = p.value(0).toInt();
                    v.cost = centsFromStored(p.value(1));
                    v.price1 = centsFromStored(p.value(2));
                    v.price2 = centsFromStored(p.value(3));
                    v.orderText = p.value(4).toString();
                    v.icon = p.value(5).toString();
                    // Counted when the item is matched, before the cells are read: the figure
                    // covers rows taken up, including one that is abandoned further down.
                    ++out.updated;
                    if (s.counted) s.counted(out.added, out.updated);
                }
            } else {
                ++out.added;
                if (s.counted) s.counted(out.added, out.updated);
            }
            if (stop) {
                uow.commit();
                break;
            }
            // The row's cells over the values.
            std::optional<double> quantity;
            // Set only when the cell holds an amount. v.cost alone could not show whether its
            // value came from the cell or from the database.
            std::optional<platform::Currency> cost;
            bool abandoned = false;
            for (int k = 0; k <= 13 && !abandoned; ++k) {
                // An unmapped box keeps the value it has. A mapped one replaces text even when its
                // cell is blank, but numbers and amounts only when the cell can be read as one.
                if (column(k) <= 0) continue;
                const QString c = cell(k);
                switch (k) {
                case 0: v.barcode = c; break;
                case 1: v.supplierCode = c; break;
                case 2: v.description = c; break;
                case 3: quantity = numberCell(c, false); break;
                case 4:
                    if (auto a = amountCell(c)) v.cost = *a, cost = *a;
                    break;
                case 5:
                    if (auto a = amountCell(c)) {
                        v.price1 = *a;
                        // The markup is a percentage on top of the first price: 10.00 with "25"
                        // gives 10.00 + 10.00 * 0.25 = 12.50. A blank or non-numeric markup leaves
                        // price2 alone.
                        if (s.markup.trimmed().size() && isRegionalNumber(s.markup.trimmed()))
                            v.price2 = *a + *a * (readRegionalNumber(s.markup.trimmed()) / 100.0);
                    }
                    break;
                case 6: v.supplier = c.isEmpty() ? QStringLiteral("Sconosciuto") : c; break;
                case 7:
                    // A number is taken as the department code itself and replaces what the search
                    // by name chose above: "3" gives department 3. A name leaves that choice in
                    // place.
                    if (isRegionalNumber(c)) v.department = static_cast<qint16>(qRound(readRegionalNumber(c)));
                    break;
                case 8: v.genre = c.left(50); break;
                case 9: v.size = c; break;
                case 10: v.colour = c; break;
                case 11: v.materialType = c; break;
                case 12:
                    // Rounded to a whole number; in the default rounding mode halves go to the
                    // even neighbour, so 2.5 gives 2 and 3.5 gives 4.
                    if (auto m = numberCell(c, false)) v.minimum = std::nearbyint(*m);
                    break;
                case 13: v.unit = unitOfMeasure(c); break;
                }
                // Only boxes 0 to 2 can be the key. A row with a blank key cell is abandoned,
                // since nothing identifies its item.
                if (k <= 2 && k == s.keyBox && c.isEmpty()) abandoned = true;
            }
            // An unmapped description passes, as it holds "-" or the stored text; a mapped but
            // blank one drops the row.
            if (!abandoned && v.description.trimmed().isEmpty()) abandoned = true;
            if (abandoned) {
                uow.commit();  // a department made for the row stays
                continue;
            }
            // The suffixes cannot pile up over repeated runs: an existing item's description is
            // written only when its column is mapped, and then it starts from the cell. The cut to
            // 50 characters comes later, so a long description can lose its suffix.
            if (s.appendSize) v.description += QLatin1Char(' ') + v.size;
            if (s.appendMaterialType) v.description += QLatin1Char(' ') + v.materialType;
            // Comes after the cells, so the supplier from the settings wins over the supplier
            // column and over "Sconosciuto".
            if (!s.supplier.trimmed().isEmpty()) v.supplier = s.supplier;
            if (v.barcode.trimmed().isEmpty()) v.barcode = nextMaterialCode(uow).rightJustified(8, QLatin1Char('0'));
            const QString today = platform::sqlDateTimeText(QDateTime(platform::now().date(), QTime(0, 0)));
            if (!existing) {
                if (quantity) v.quantity = *quantity;
                // Stocked in the central warehouse (0), as the item card stocks a new article: the
                // stock window and the in-memory tables list an item by its warehouse.
                uow.exec(QStringLiteral("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, UnitaMisura, Minimo, Genere, "
                                        "Fornitore, CodProdottoFornitore, Eliminato, Taglia, Colore, TipoMateriale, Quantità, Costo) "
                                        "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                         {v.barcode, v.material, v.description.left(50), v.unit, v.minimum, v.genre, v.supplier, v.supplierCode, v.size,
                          v.colour, v.materialType, v.quantity, QVariant::fromValue(v.cost)});
                // Both inserts must use the same barcode: it is the link by which a later run
                // finds the sale article of this stock item.
                uow.exec(QStringLiteral("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, "
                                        "Icona, numordine, DataOrdine) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                         {v.barcode, v.code, v.description.left(50), v.department, QVariant::fromValue(v.cost), QVariant::fromValue(v.price1),
                          QVariant::fromValue(v.price2), v.icon, v.orderText, today});
            } else {
                // An existing item has these fields written, each only if its column is mapped:
                // description, quantity, cost, minimum and first price. The other values serve new
                // items and the look-up tables.
                if (column(2) > 0)
                    uow.exec(QStringLiteral("UPDATE Magazzino SET Descrizione = ? WHERE rowid = ?"), {v.description.left(50), stockRow});
                // A cell without a number leaves the stock as it is. With 10 in stock and 4 in the
                // cell, addQuantity gives 14, otherwise 4. COALESCE counts a NULL stock as 0,
                // because NULL + 4 would stay NULL.
                if (column(3) > 0 && quantity)
                    uow.exec(s.addQuantity ? QStringLiteral("UPDATE Magazzino SET Quantità = COALESCE(Quantità, 0) + ? WHERE rowid = ?")
                                           : QStringLiteral("UPDATE Magazzino SET Quantità = ? WHERE rowid = ?"),
                             {*quantity, stockRow});
                if (column(4) > 0) {
                    StockLedger ledger(uow);
                    // Without an amount or a quantity in the cells, the sale article's cost and
                    // the stored quantity stand in. The average replaces v.cost, so the update of
                    // Prodotti below writes the same figure as Magazzino.
                    v.cost = ledger.CalcolaPrezzoMedio(storedBarcode, cost.value_or(v.cost), quantity.value_or(v.quantity));
                    uow.exec(QStringLiteral("UPDATE Magazzino SET Costo = ? WHERE rowid = ?"), {QVariant::fromValue(v.cost), stockRow});
                }
                if (column(12) > 0) uow.exec(QStringLiteral("UPDATE Magazzino SET Minimo = ? WHERE rowid = ?"), {v.minimum, stockRow});
                // Picks the same article as the SELECT above, the lowest rowid with this barcode,
                // so that duplicates are not changed along with it.
                const QString where = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM Prodotti WHERE BarCodeField = ?)");
                if (column(2) > 0) uow.exec(QStringLiteral("UPDATE Prodotti SET Descrizione = ?") + where, {v.description.left(50), storedBarcode});
                if (column(4) > 0) uow.exec(QStringLiteral("UPDATE Prodotti SET Costo = ?") + where, {QVariant::fromValue(v.cost), storedBarcode});
                if (column(5) > 0) uow.exec(QStringLiteral("UPDATE Prodotti SET Prezzo1 = ?") + where, {QVariant::fromValue(v.price1), storedBarcode});
            }
            uow.commit();
            // Filled after the commit: a row that fails or is skipped adds nothing to the look-up
            // tables.
            lookups = {v.genre, v.size, v.colour, v.materialType, v.supplier};
        } catch (...) {
            TracciaErrore(currentError(), kWindow, kProc);  // the row's unit rolled back: nothing of it is written
        }
        // Paired with lookups by position, so the two lists must keep the same order and length.
        const char* const kinds[] = {"GENERIMAGAZZINO", "Taglie", "Colori", "TipoMateriale", "Fornitori"};
        for (int i = 0; i < lookups.size(); ++i)
            runStep(kWindow, kProc, [&] {
                QString value = lookups[i];
                InserisciElementoTabella(QString::fromLatin1(kinds[i]), value);
            });
    }
    // After a full pass this is one past the last row: 21 for a list of 20 rows started within it.
    out.stoppedAt = r;
    return out;
}

}  // namespace dataimport
