/*
 * Prices order rows and moves orders between memory and the cash-desk database. A row is priced by
 * recomputeRow and summed by orderTotals; saveOrder then writes header, rows, counter and, for the
 * service account, stock in one unit of work, and hands ids and states back to the caller's rows
 * only after the commit. savedOrders, savedOrder and orderRows read the same tables back, passing
 * states through storedExactly so that the code compares keywords. The queries go through the
 * shared DbPuntoCassa, while the stock of DbBar is either queried directly or attached to the
 * save's unit as bar. The remaining functions work out department pages, sold quantities and
 * suggested orders.
 */
#include "warehouse/supplierorders/supplierorderstore.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using platform::Currency;

namespace supplierorders {

namespace {

QString timeText(const QDateTime& now) { return now.time().toString(QStringLiteral("HH:mm:ss")); }

// An invalid date becomes a null variant, so the column is stored empty; a valid one is stored as
// the start of its day.
QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

}  // namespace

// The text is tested before it is converted, so an empty rate or a packaging name gives 0, which
// the amount functions below take as no VAT.
double vatRateValue(const QString& rate) { return isRegionalNumber(rate.trimmed()) ? FormattaNumero(rate, false) : 0; }

// The typed side is returned exactly as entered and only the derived side is cut. With 10.00 typed
// as gross at 22 percent, 10 / 1.22 = 8.1967 gives a net of 8.19. A rate of 0 or less puts the
// typed amount on both sides, which also keeps the division away from a factor built on such a
// rate.
UnitCosts unitCosts(Currency typed, double rate, bool typedIsNet) {
    if (rate <= 0) return {typed, typed};
    const double factor = rate / 100 + 1;
    if (typedIsNet) return {typed, cutToCents(typed * factor)};
    return {cutToCents(typed / factor), typed};
}

// The result is cut, not rounded: 3 at 0.125 is 0.375 and gives 0.37.
Currency lineAmount(double quantity, Currency unitCost) { return cutToCents(unitCost * quantity); }

// Unlike the net, the gross is rounded, with halves going to the even cent: a net of 0.25 at 22
// percent is 0.305 and gives 0.30.
Currency lineGross(Currency netTotal, double rate) { return rate <= 0 ? netTotal : centsHalfEven(netTotal * (rate / 100 + 1)); }

// The net must be set first, because the gross is worked out from the net already cut. For 3 at
// 0.125 and 22 percent the net is 0.37 and the gross 0.4514, so 0.45; starting from the uncut
// 0.375 would give 0.46. Call it after a change of quantity, cost or rate, since orderTotals sums
// the stored totals and does not recompute them.
void recomputeRow(OrderRow& row) {
    row.netTotal = lineAmount(row.quantity, row.netUnitCost);
    row.grossTotal = lineGross(row.netTotal, vatRateValue(row.vatRate));
}

// The same column holds either a rate or a packaging type, and the shape of the text decides
// which. "22" and " 22,5 " are rates, with comma or point accepted; an empty text is not a
// customer order's row either; anything else, even "22%", counts as packaging.
bool customerOrderRow(const QString& packagingOrRate) {
    static const QRegularExpression rate(QStringLiteral("^\\s*\\d+([.,]\\d+)?\\s*$"));
    return !packagingOrRate.trimmed().isEmpty() && !rate.match(packagingOrRate).hasMatch();
}

// The rate comes from the product because a customer order's row has its packaging type where the
// rate would be. For the other rows the stored price already is the purchase amount, so cost,
// quantity and rate are ignored.
Currency purchaseGross(const QString& packagingOrRate, Currency storedPrice, Currency unitCost, double quantity, double productRate) {
    if (!customerOrderRow(packagingOrRate)) return storedPrice;
    return lineGross(unitCost * quantity, productRate);
}

OrderTotals orderTotals(const std::vector<OrderRow>& rows) {
    OrderTotals t;
    for (const OrderRow& r : rows) {
        t.net += r.netTotal;
        t.gross += r.grossTotal;
        // The unit is reduced to its keyword before the comparison, so the tests below do not
        // depend on how the row spells it. Rows of 2 KG and 500 GR add up to 2.5 kilograms.
        const QString unit = unitKeywordOf(r.unit);
        if (unit == QLatin1String("KG")) t.kilograms += r.quantity;
        else if (unit == QLatin1String("GR")) t.kilograms += r.quantity / 1000;
        else if (unit == QLatin1String("LT")) t.litres += r.quantity;
        else t.pieces += r.quantity;
    }
    return t;
}

QString piecesCaption(double pieces) {
    return pieces > 0 ? Traduci(QStringLiteral("Totale Pezzi:")) + QLatin1Char(' ') + regionalNumberText(pieces) : QString();
}
QString kilogramsCaption(double kilograms) {
    // The colon is added after the translation here and for litres, while the pieces text carries
    // its own inside the lookup key; the keys have to stay as the translations know them.
    return kilograms > 0 ? Traduci(QStringLiteral("Totale Kg")) + QStringLiteral(": ") + regionalNumberText(kilograms) : QString();
}
QString litresCaption(double litres) {
    return litres > 0 ? Traduci(QStringLiteral("Totale Lt")) + QStringLiteral(": ") + regionalNumberText(litres) : QString();
}

// The position of a cell is its column, so inserting one shifts those after it. A row still
// waiting for its quantity shows an empty cell, although its quantity field holds a number.
QStringList rowCells(const OrderRow& r) {
    return {r.description,
            amountText(r.netUnitCost, true),
            r.quantityToGive ? QString() : regionalNumberText(r.quantity),
            amountText(r.netTotal, true),
            r.vatRate,
            amountText(r.grossTotal, true),
            r.supplier,
            shownKind(r.state),  // the state in the station's words
            r.note,
            r.barcode,
            r.usualSupplierCode,
            QString::number(r.orderSupplierCode),
            r.unit,
            QString::number(r.savedRowId),
            QString::number(r.customerCode),
            r.customerName,
            r.serial};
}

qint32 proposedOrderNumber() {
    // A number is offered even if the read fails: the exception is swallowed and 1 is returned.
    // Only the counter is looked at, so the save may settle on another number. With a counter of
    // 41 this offers 42, but if ListaOrdini already holds order 50, saveOrder gives 51.
    try {
        const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT ProgressivoOrdini FROM DatiProgramma ORDER BY rowid LIMIT 1"));
        return v.isValid() ? v.toInt() + 1 : 1;
    } catch (...) {
        return 1;
    }
}

// Day and month have no leading zeros, so day 5 of month 3 ends the name with 5_3 and the year.
// The name contains the number, which is why saveOrder can build it again through nameOf once the
// final number is known.
QString proposedOrderName(const QString& customer, qint32 number, const QDate& day) {
    return QStringList{customer, QString::number(number), Traduci(QStringLiteral("Del:")), QString::number(day.day()),
                       QString::number(day.month()), QString::number(day.year())}
        .join(QLatin1Char('_'));
}

QString stateBeforeSending(const QString& state) {
    static const std::pair<const char*, const char*> back[] = {
        {"Inviato", "In Ordine"}, {"Inviato da Magazzino", "Da Magazzino"}, {"Inviato Storno", "Stornato"}};
    const QString stored = storedExactly(state);  // the keyword, also of an older row's station word
    for (const auto& [sent, before] : back)
        if (stored == QLatin1String(sent)) return QString::fromUtf8(before);
    // A state outside the table is returned as it was passed in, not as the keyword worked out
    // above.
    return state;
}

namespace {

// Back to their state before sending: every row of a supplier that has a changed row, and the
// purchase orders those rows were sent in (all their rows, whichever order holds them).
std::vector<QString> revertChangedSuppliers(platform::UnitOfWork& uow, const std::vector<OrderRow>& rows) {
    // The result runs parallel to rows, one state for each index. The rows are only read here, so
    // a save that fails later leaves their states as they were.
    std::vector<QString> states;
    for (const OrderRow& r : rows) states.push_back(r.state);
    std::vector<qint32> suppliers;
    for (const OrderRow& r : rows)
        if (r.changed && r.orderSupplierCode != 0 && std::find(suppliers.begin(), suppliers.end(), r.orderSupplierCode) == suppliers.end())
            suppliers.push_back(r.orderSupplierCode);
    const QString cancelled = QStringLiteral("Stornato");
    // Each purchase order once, however many of the rows it holds (its statements change nothing
    // the second time).
    std::vector<qint32> reverted;
    // One changed row brings back the whole supplier. If supplier 5 has a changed row sent in
    // purchase order 70 and an unchanged one sent in 71, both rows go back and both purchase
    // orders are reverted, while the rows of supplier 9 keep their states.
    for (const qint32 supplier : suppliers)
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].orderSupplierCode != supplier) continue;
            states[i] = stateBeforeSending(rows[i].state);
            const qint32 n = rows[i].supplierOrderNumber;
            // Numbers of 0 or less mean the row was not sent in a purchase order: its state is
            // worked out above, but there is nothing to revert in the tables.
            if (n <= 0 || std::find(reverted.begin(), reverted.end(), n) != reverted.end()) continue;
            reverted.push_back(n);
            for (const char* sent : {"Inviato", "Inviato da Magazzino", "Inviato Storno"}) {
                // Older rows may hold the station's word instead of the keyword, so both forms are
                // matched; the statement has exactly two places for them. The states written are
                // not among those the later passes look for, so no row is turned back twice.
                const QVariantList forms = keywordVariants(QString::fromUtf8(sent));
                uow.exec(QStringLiteral("UPDATE OrdiniInviati SET Stato = ? WHERE NumOrdineFornitore = ? AND Stato IN (?, ?)"),
                         {stateBeforeSending(QString::fromUtf8(sent)), n, forms[0], forms[1]});
            }
            // The purchase order itself is cancelled whatever state it is in, as its rows are open
            // for ordering again.
            uow.exec(QStringLiteral("UPDATE OrdiniProduzione SET Stato = ? WHERE NumOrdineProd = ?"), {cancelled, n});
        }
    return states;
}

// Loads a saved row into stock: the change of quantity since its movement was written, under the
// causal keyword "Assistenza" (a person reads it in the station's word).
double loadIntoStock(platform::UnitOfWork& uow, const OrderRow& r, qint64 rowId, qint32 number, qint32 customer,
                     const QString& state, const QDateTime& now) {
    // MIN gives a null when the row has no movement yet, and that null separates the first load
    // from a later save. If there are several movements, the one with the lowest rowid is used
    // throughout.
    const QVariant movement = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM MovimentiCarico WHERE IdOrdine = ?"), {rowId});
    const double booked =
        movement.isNull() ? 0 : uow.scalar(QStringLiteral("SELECT Quantità FROM MovimentiCarico WHERE rowid = ?"), {movement}).toDouble();
    // Only the difference goes to stock. A first save of 10 adds 10; saving again with 12 adds 2,
    // with 7 takes 3 away, and unchanged adds 0.
    const double added = r.quantity - booked;
    // The prefix bar exists only because saveOrder attaches DbBar for the service account, so this
    // function needs a unit opened that way. COALESCE is needed because adding to a null quantity
    // would leave it null.
    uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) + ? WHERE BarCode = ?"), {added, r.barcode});
    // Read after the update, so the movement records the stock with this load included. A barcode
    // without a stock row changes nothing above, and the movement then takes the added quantity as
    // its stock and the unit from the order row.
    const QVariant stock = uow.scalar(QStringLiteral("SELECT Quantità FROM bar.Magazzino WHERE BarCode = ? ORDER BY rowid LIMIT 1"), {r.barcode});
    const QVariant unit = uow.scalar(QStringLiteral("SELECT UnitaMisura FROM bar.Magazzino WHERE BarCode = ? ORDER BY rowid LIMIT 1"), {r.barcode});
    const QDateTime today = now.date().startOfDay();
    // The movement stores the full quantity of the row, not the change, because the next save
    // reads it back as the quantity already booked. The order of the values follows the column
    // list of the INSERT, and the positions removed for the UPDATE depend on it.
    const QVariantList values{r.supplierOrderNumber, number, today, timeText(now), QStringLiteral("Assistenza"), r.barcode,
                              r.packs, r.quantity, unit.isValid() ? unit : QVariant(r.unit), stock.isValid() ? stock : QVariant(added),
                              QVariant::fromValue(r.netUnitCost), r.packagingType, r.orderSupplierCode, customer, today, r.serial,
                              r.note, state, rowId, QString::number(number), today};
    if (movement.isNull()) {
        uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, Causale, "
                                "CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, "
                                "CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine, NumDocumento, "
                                "DataDocumento, TipoDocumento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "'Ordine')"),
                 values);
    } else {
        // The goods came in under the order on the day of its first load: a later save rewrites
        // the movement's quantity and the rest, and keeps that day, its time and its document's
        // day, as the stock by date and the lists by period read them.
        QVariantList p = values;
        // Removed from the highest position down, so that taking one out does not shift those
        // still to go. Of the 21 values 17 remain, and the rowid added after them fills the WHERE.
        for (const int dayColumn : {20, 14, 3, 2}) p.removeAt(dayColumn);  // DataDocumento, DataScadenza, OraCarico, DataCarico
        p << movement;
        uow.exec(QStringLiteral("UPDATE MovimentiCarico SET NumOrdineFornitore = ?, NumOrdineCliente = ?, Causale = ?, CodBarre = ?, "
                                "NumColli = ?, Quantità = ?, um = ?, Giacenza = ?, PrezzoAcquisto = ?, PrezzoVendita = 0, "
                                "TipoImballaggio = ?, CodFornitore = ?, CodCliente = ?, NumLotto = ?, Note = ?, Stato = ?, IdOrdine = ?, "
                                "NumDocumento = ?, TipoDocumento = 'Ordine' WHERE rowid = ?"),
                 p);
    }
    return added;
}

}  // namespace

// Works in a fixed order: settle the number, the name and the states, write the header, write the
// rows with their stock, advance the counter, commit. An exception on the way leaves the function
// before the caller's rows are touched.
SaveOutcome saveOrder(const OrderHeader& h, std::vector<OrderRow>& rows, const SaveOptions& options) {
    SaveOutcome out;
    // New ids and states are gathered beside the rows and copied in after the commit; written
    // earlier, they would point to stored rows that a failed save had not kept.
    std::vector<qint64> ids(rows.size(), 0);
    std::vector<QString> states;
    {
        // DbBar is attached only when stock will be loaded, so that order, movements and stock are
        // committed together.
        std::unique_ptr<platform::UnitOfWork> unit = options.serviceAccount
                                                         ? std::make_unique<platform::UnitOfWork>(DbPuntoCassa, std::initializer_list<platform::UnitOfWork::Attach>{{&DbBar, QStringLiteral("bar")}})
                                                         : std::make_unique<platform::UnitOfWork>(DbPuntoCassa);
        platform::UnitOfWork& uow = *unit;
        // The clock is read once, so header, rows and movements carry the same day and time even
        // if the save runs over midnight.
        const QDateTime now = platform::now();
        const QDateTime today = now.date().startOfDay();
        qint32 number = h.number;
        QVariant firstHeader, orderDate, storedName;
        if (number > 0) {
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, DataOrdine, nomeordine FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid"),
                                    {number});
            // If several headers share the number, the one with the lowest rowid is taken, as in
            // savedOrder.
            if (q.next()) {
                firstHeader = q.value(0);
                orderDate = q.value(1);
                storedName = q.value(2);
            }
        }
        const QVariant counterRow = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM DatiProgramma"));
        const qint64 counter =
            counterRow.isNull() ? 0 : uow.scalar(QStringLiteral("SELECT ProgressivoOrdini FROM DatiProgramma WHERE rowid = ?"), {counterRow}).toLongLong();
        const bool numbered = number <= 0;
        if (numbered) {
            // An empty ListaOrdini gives a null maximum that converts to 0, so the first order in
            // an empty file is 1. Taking the larger of counter and stored maximum avoids a number
            // already in use when the counter lags behind.
            const qint64 stored = uow.scalar(QStringLiteral("SELECT MAX(NumOrdine) FROM ListaOrdini")).toLongLong();
            const qint64 next = std::max(counter, stored) + 1;
            // The sum is made in 64 bits, so going past 2147483647 is noticed here instead of
            // wrapping. Up to this point the unit has only read.
            if (next > std::numeric_limits<qint32>::max()) throw AppError(6, QStringLiteral("Overflow"));
            number = static_cast<qint32>(next);
        }
        // An order that brings a number but has no stored header also counts as created: its
        // header is inserted under that number.
        const bool created = firstHeader.isNull();
        QString name = h.name;
        // With nameOf, a newly numbered order is named from the number it really got, and an
        // existing header keeps its stored name. In the other cases the name given by the caller
        // is used.
        if (numbered && options.nameOf) name = options.nameOf(number);
        else if (!created && options.nameOf) name = storedName.toString();
        // The revert runs before the rows are written, because its states go into the row
        // statements below; a state set in the options is applied afterwards and wins.
        states = options.revertChangedSuppliers ? revertChangedSuppliers(uow, rows) : std::vector<QString>{};
        // Empty means that no revert was asked for or that there are no rows. After the loop there
        // is one state for each row in both cases, which the indexing below relies on.
        if (states.empty())
            for (const OrderRow& r : rows) states.push_back(storedExactly(r.state));
        if (!options.state.isEmpty()) std::fill(states.begin(), states.end(), storedExactly(options.state));
        // The states are stored as their keywords, the same in every language.
        const QString headerState = options.state.isEmpty() ? QStringLiteral("In Ordine") : storedExactly(options.state);
        const bool anyChanged = std::any_of(rows.begin(), rows.end(), [](const OrderRow& r) { return r.changed; });
        // This is a mark of 1 or 2, not a running count: a third save of the same order still
        // stores 2.
        const int revisions = options.revisionsByChanges ? (anyChanged ? 2 : 1) : (created ? 1 : 2);
        const QVariant agent = h.agent ? QVariant(*h.agent) : QVariant();
        const double headerPacks = options.packs.value_or(1);
        if (created) {
            uow.exec(QStringLiteral("INSERT INTO ListaOrdini (numordine, nomeordine, DataOrdine, DataConsegna, DataInvio, "
                                    "DataUltimaModifica, NumModifiche, CodCliente, Stato, NumColli, Ora, Note) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {number, name, today, dateValue(h.deliveryDate), dateValue(h.sendDate), today, revisions, h.customerCode, headerState,
                      headerPacks, timeText(now), h.note});
        } else {
            // Only the header found first is rewritten, by its rowid. The order date is written
            // back as it was read unless redate is set, while the date of last change moves to
            // today.
            uow.exec(QStringLiteral("UPDATE ListaOrdini SET nomeordine = ?, DataOrdine = ?, DataConsegna = ?, DataInvio = ?, "
                                    "DataUltimaModifica = ?, NumModifiche = ?, CodCliente = ?, Stato = ?, NumColli = ?, Ora = ?, "
                                    "Note = ? WHERE rowid = ?"),
                     {name, options.redate ? QVariant(today) : orderDate, dateValue(h.deliveryDate), dateValue(h.sendDate), today, revisions,
                      h.customerCode, headerState, headerPacks, timeText(now), h.note, firstHeader});
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const OrderRow& r = rows[i];
            // A supplier set on the header overrides the one on the row; 0 on the header leaves
            // the row's own.
            const qint32 supplier = h.supplierCode != 0 ? h.supplierCode : r.orderSupplierCode;
            // Both statements below share this order of 17 values: the UPDATE adds the row id at
            // the end, the INSERT slips the purchase-order number in at position 1. A column added
            // here has to go into both column lists at the same place.
            const QVariantList values{number,
                                      r.barcode,
                                      options.serviceAccount ? QVariant(0) : QVariant::fromValue(r.grossTotal),
                                      QVariant::fromValue(r.netUnitCost),
                                      r.quantity,
                                      r.unit,
                                      r.packs,
                                      supplier,
                                      r.usualSupplierCode,
                                      states[i],
                                      r.packagingType.isEmpty() ? r.vatRate : r.packagingType,
                                      r.note,
                                      h.customerCode,
                                      agent,
                                      today,
                                      timeText(now),
                                      r.serial};
            // A stored row keeps its purchase-order number: a row already sent stays sent.
            int updated = 0;
            if (r.savedRowId > 0) {
                QVariantList p = values;
                p << r.savedRowId;
                updated = uow.exec(QStringLiteral("UPDATE OrdiniInviati SET numordine = ?, BarCode = ?, "
                                                  "Prezzo = ?, Costo = ?, Qta = ?, um = ?, NumColli = ?, CodFornitore = ?, "
                                                  "CodProdFor = ?, Stato = ?, TipologiaImballo = ?, Note = ?, CodCliente = ?, "
                                                  "IdAgente = ?, DataMovimento = ?, OraMovimento = ?, Matricola = ? WHERE ID = ?"),
                                   p);
            }
            // An UPDATE that meets no row, for instance because the stored row has been deleted
            // since, falls through to the INSERT, and the row gets a new id.
            if (updated > 0) {
                ids[i] = r.savedRowId;
            } else {
                QVariantList p = values;
                p.insert(1, r.supplierOrderNumber);
                ids[i] = uow.insert(QStringLiteral("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, BarCode, "
                                                   "Prezzo, Costo, Qta, um, NumColli, CodFornitore, CodProdFor, Stato, "
                                                   "TipologiaImballo, Note, CodCliente, IdAgente, DataMovimento, "
                                                   "OraMovimento, Matricola) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                    p);
            }
            if (options.serviceAccount) {
                // This has to follow the writing of the row, since the movement is tied to the
                // row's id, which a new row gets only from the INSERT.
                const double added = loadIntoStock(uow, r, ids[i], number, h.customerCode, states[i], now);
                if (added != 0) out.stockAdded.emplace_back(r.barcode, added);
            }
        }
        // The counter only moves up. With a counter of 41, writing order 12 anew leaves it at 41,
        // and a new order 51 sets it to 51. Without a row in DatiProgramma, one is inserted to
        // hold the number.
        if (created && number > counter) {
            if (counterRow.isNull())
                uow.exec(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, ?)"), {number});
            else
                uow.exec(QStringLiteral("UPDATE DatiProgramma SET ProgressivoOrdini = ? WHERE rowid = ?"), {number, counterRow});
        }
        uow.commit();
        // Reached only once the commit has returned, so the rows take on ids and states that are
        // really stored. From then on savedRowId makes the next save update them instead of adding
        // them again.
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].savedRowId = ids[i];
            rows[i].state = states[i];
        }
        out.created = created;
        out.number = number;
        out.name = name;
    }
    return out;
}

namespace {

// Reads by position, so it fits only queries that select kHeaderColumns; a change in that list has
// to be followed here.
SavedOrder savedOrderOf(const QSqlQuery& q) {
    SavedOrder o;
    o.number = q.value(0).toInt();
    o.name = q.value(1).toString();
    o.orderDate = q.value(2).toDateTime();
    o.deliveryDate = q.value(3).toDateTime();
    o.sendDate = q.value(4).toDateTime();
    o.state = storedExactly(q.value(5).toString());  // an older header's station word read as its keyword
    o.note = q.value(6).toString();
    o.customerCode = q.value(7).toInt();
    return o;
}

const QString kHeaderColumns = QStringLiteral("NumOrdine, nomeordine, DataOrdine, DataConsegna, DataInvio, Stato, Note, CodCliente");

}  // namespace

std::vector<SavedOrder> savedOrders() {
    std::vector<SavedOrder> out;
    // Both the keyword and the station's word for the state are excluded, which is why two values
    // are bound.
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT %1 FROM ListaOrdini WHERE Stato NOT IN (?, ?) ORDER BY NumOrdine DESC, rowid").arg(kHeaderColumns),
        keywordVariants(QStringLiteral("Evaso")));
    while (q.next()) out.push_back(savedOrderOf(q));
    return out;
}

// Finds an order in whatever state, including "Evaso", which savedOrders leaves out. With
// duplicate numbers it returns the header that saveOrder would rewrite.
std::optional<SavedOrder> savedOrder(qint32 number) {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid").arg(kHeaderColumns),
                                     {number});
    if (!q.next()) return std::nullopt;
    return savedOrderOf(q);
}

std::vector<OrderRow> orderRows(qint32 number) {
    std::vector<OrderRow> out;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ID, BarCode, Costo, Qta, TipologiaImballo, Prezzo, CodFornitore, Stato, "
                                                    "Note, CodProdFor, um, CodCliente, Matricola, NumColli, NumOrdineFornitore FROM OrdiniInviati "
                                                    "WHERE NumOrdine = ? ORDER BY rowid"),
                                     {number});
    while (q.next()) {
        OrderRow r;
        r.savedRowId = q.value(0).toLongLong();
        r.barcode = q.value(1).toString();
        r.netUnitCost = Currency::fromVariant(q.value(2));  // a cost of 0,125 a piece stays so on a second save
        r.quantity = q.value(3).toDouble();
        // No net amount is read from the table: it is worked out again from cost and quantity and
        // cut as in lineAmount. The gross is taken from Prezzo as stored.
        r.netTotal = cutToCents(r.netUnitCost * r.quantity);
        r.vatRate = q.value(4).toString();
        r.grossTotal = centsFromStored(q.value(5));
        // A supplier code that is empty or no number names no supplier: "***".
        bool numeric = false;
        // The code is read as a decimal number and rounded, so a stored "12.0" still names
        // supplier 12.
        const double supplierCode = q.value(6).toString().trimmed().toDouble(&numeric);
        r.orderSupplierCode = numeric ? qint32(std::llround(supplierCode)) : 0;
        r.supplier = numeric ? QString() : QStringLiteral("***");
        r.state = storedExactly(q.value(7).toString());  // an older row's station word read as its keyword
        r.note = q.value(8).toString();
        r.usualSupplierCode = q.value(9).toString();
        r.unit = q.value(10).toString();
        r.customerCode = q.value(11).toInt();
        r.serial = q.value(12).toString();
        r.packs = q.value(13).isNull() ? 1 : q.value(13).toDouble();
        r.supplierOrderNumber = q.value(14).toInt();
        // Filled by position in the order of the fields of Missing: packs, quantity, price, cost,
        // purchase order, customer. The flags are needed because the values above have already
        // turned a null into 0, or into 1 for the packs.
        r.missing = {q.value(13).isNull(), q.value(3).isNull(), q.value(5).isNull(), q.value(2).isNull(), q.value(14).isNull(),
                     q.value(11).isNull()};
        // The optional is set for each row read back, even when the column is null, so an empty
        // optional marks a row that did not come from the table.
        r.storedSupplierCode = q.value(6).isNull() ? QString() : q.value(6).toString();
        out.push_back(std::move(r));
    }
    return out;
}

void deleteOrder(qint32 number) {
    // Header and rows go in one unit, so a failure does not leave rows without their header. The
    // counter is not turned back, so a number it has already reached is not given out again by
    // saveOrder.
    platform::UnitOfWork uow(DbPuntoCassa);
    uow.exec(QStringLiteral("DELETE FROM ListaOrdini WHERE NumOrdine = ?"), {number});
    uow.exec(QStringLiteral("DELETE FROM OrdiniInviati WHERE NumOrdine = ?"), {number});
    uow.commit();
}

// A single statement without a unit; the order's header stays, even when this was its last row.
void deleteOrderRow(qint64 rowId) { DbPuntoCassa.exec(QStringLiteral("DELETE FROM OrdiniInviati WHERE ID = ?"), {rowId}); }

std::optional<qint32> customerByCompanyName(const QString& name) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT codice FROM Clienti WHERE Ragione_Sociale = ? ORDER BY rowid LIMIT 1"), {name});
    // Invalid means that no customer matched. A customer found with a null code gives 0 instead of
    // nothing.
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

qint32 customerAgent(const QString& companyName) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT IdAgente FROM Clienti WHERE Ragione_Sociale = ? ORDER BY rowid LIMIT 1"),
                                           {companyName});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

DepartmentPage departmentPage(const QStringList& names, int page) {
    DepartmentPage p;
    // Pages count from 1: with 8 names, page 2 starts at index 6 and can show indexes 6 and 7.
    const int first = (page - 1) * kDepartmentsPerPage;
    for (int i = 0; i < names.size(); ++i) {
        // The window runs over positions in the full list, so a name left out is not replaced by
        // one from the next page, and the page shows fewer than six.
        if (i >= first && i < first + kDepartmentsPerPage && !names[i].contains(QLatin1String("Reparto")) &&
            static_cast<int>(p.shown.size()) < kDepartmentsPerPage)
            p.shown.push_back(i);
        ++p.count;
    }
    return p;
}

int nextDepartmentPage(int page, int buttonsShown, int count) {
    if (buttonsShown < kDepartmentsPerPage) return page;
    // The division is made in doubles so that a partly filled last page counts. On page 2, 12
    // departments give 2.0 and the page stays; 13 give 2.17 and it moves to 3.
    return double(count) / kDepartmentsPerPage > page ? page + 1 : page;
}

int previousDepartmentPage(int page) { return page > 1 ? page - 1 : page; }

// Taking 1 off first keeps a full ten in its own step: 1 and 10 sold give 0.2, 11 gives 0.4. With
// 0 sold the floor is -1 and the proposal 0.
double tobaccoProposal(double sold) { return (std::floor((sold - 1) / 10) + 1) * 200 / 1000; }

QHash<QString, double> soldQuantities(const QDate& from, const QDate& to) {
    QHash<QString, double> out;
    // The upper bound is the start of the day after to and is itself excluded, so movements stored
    // with a time on the last day are counted.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodBarre, SUM(Quantità) FROM MovimentiScarico WHERE DataCarico >= ? "
                                                    "AND DataCarico < ? GROUP BY CodBarre"),
                                     {from.startOfDay(), to.addDays(1).startOfDay()});
    while (q.next())
        if (!q.value(1).isNull()) out.insert(q.value(0).toString(), q.value(1).toDouble());
    return out;
}

// A null quantity counts as 0: a minimum of 10 gives 6 with 4 in stock and 10 with none recorded.
// Items marked as removed or without a minimum above 0 are left out, and the last condition keeps
// the suggested quantity above 0. suggestedOrderRows reads the columns by position, so their order
// matters as well as their names.
QSqlQuery suggestedOrderQuery() {
    // The stock items below their minimum stock, by supplier: the quantity that brings each back to
    // its minimum, at its cost.
    return DbBar.query(QStringLiteral("SELECT COALESCE(Fornitore, '') AS Fornitore, BarCode AS CodProdotto, Descrizione, "
                                      "Minimo - COALESCE(Quantità, 0) AS QuantitàSuggerita, COALESCE(Quantità, 0) AS Quantità, "
                                      "UnitaMisura, Costo FROM Magazzino WHERE COALESCE(Eliminato, 0) = 0 AND Minimo > 0 "
                                      "AND COALESCE(Quantità, 0) < Minimo ORDER BY Fornitore, Descrizione"));
}

std::vector<SuggestedRow> suggestedOrderRows() {
    std::vector<SuggestedRow> out;
    QSqlQuery q = suggestedOrderQuery();
    while (q.next()) {
        SuggestedRow r;
        r.supplier = q.value(0).toString();
        r.code = q.value(1).toString();
        r.description = q.value(2).toString();
        // A null or a single blank leaves the suggestion empty instead of 0, and
        // suggestedOrderValue then passes over the row.
        if (!q.value(3).isNull() && q.value(3).toString() != QLatin1String(" ")) r.suggested = q.value(3).toDouble();
        r.quantity = q.value(4).toDouble();
        r.unit = q.value(5).toString();
        r.cost = centsFromStored(q.value(6));
        out.push_back(std::move(r));
    }
    return out;
}

Currency suggestedOrderValue(const std::vector<SuggestedRow>& rows) {
    Currency sum;
    for (const SuggestedRow& r : rows)
        if (r.suggested) sum += r.cost * *r.suggested;
    // Rounded once, on the sum. Two rows of 1.5 at 0.33 are 0.495 each and give 0.99; rounding
    // them one by one would give 1.00.
    return sum.rounded(2);
}

}  // namespace supplierorders
