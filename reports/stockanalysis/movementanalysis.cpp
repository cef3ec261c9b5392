/*
 * Reads stock movements from the database and turns them into list rows, totals, summaries and
 * print jobs. A loader binds the day range and the search conditions into one query, drops rows by
 * product through the in-memory product table, and fills a ListItem whose cells hold display text
 * while its Tag holds the money as invariant text. Re-adding totals, joining loads with sales per
 * product and printing then work from those rows, so the cell positions and the order of the Tag
 * values are a contract between the functions. Separate calculations reconcile departments against
 * an inventory and spread transfers over warehouses and departments.
 */
#include "reports/stockanalysis/movementanalysis.h"

#include "core/base/uppercase.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "platform/unitofwork.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

using platform::Currency;

namespace {

// These readers give a null field a plain default: an empty text, 0.0 or an invalid date. A stored
// null and a stored zero quantity therefore look alike to the code after them, and a place that
// must tell them apart tests isNull itself.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QDate day(const QVariant& v) { return v.isNull() ? QDate() : platform::dateTimeValue(v).date(); }
// Codes are read through their text, so a column holding a number or a text works the same, outer
// blanks included: " 12 " gives 12. A null or a text that is no whole number gives no code, which
// callers show as "0" or treat as 0.
std::optional<qint32> code(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint32>(qint32(n)) : std::nullopt;
}
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// A movement's stored kind against a kind word: the word itself, or the kind keyword both name
// (the writers store the keyword, older rows the station's word).
bool sameKind(const QString& kind, const QString& word) {
    // The plain comparison comes first because it also settles words that have no keyword. The
    // second test needs the keyword to be non-empty; without that check an unknown word would go
    // on to be compared as an empty keyword.
    if (same(kind, word)) return true;
    const QString keyword = kindKeywordOf(word);
    return !keyword.isEmpty() && isKind(kind, keyword);
}
bool blank(const QString& s) { return s.trimmed().isEmpty(); }
// The part of a state after the "-->".
QString destination(const QString& state) { return state.mid(3); }
QString dayText(const QDate& d) { return d.isValid() ? regionalShortDate(d) : QString(); }
// The money a row keeps beside its cells (invariant text, never a display text).
QString moneyTag(std::initializer_list<Currency> values) {
    // The values are joined by tabs and read back by position in tagMoney, so the order given here
    // must match the index used there: value then gross on incoming rows, cost then sale on
    // outgoing and product rows.
    QStringList parts;
    for (Currency c : values) parts << c.toText();
    return parts.join(QLatin1Char('\t'));
}
// An index beyond the stored values gives a default Currency, so a row whose Tag holds one value
// can still be asked for its second.
Currency tagMoney(const ListItem& row, int k) {
    const QStringList parts = row.Tag.split(QLatin1Char('\t'));
    return k < parts.size() ? Currency::fromText(parts[k]) : Currency();
}
// Reads a shown quantity back as a number. A cell that is no regional number, or that fails while
// being read, counts as 0, so one odd cell can't stop a whole sum.
double quantityOf(const QString& cell) {
    try {
        return isRegionalNumber(cell) ? readRegionalNumber(cell) : 0.0;
    } catch (...) {
        return 0.0;
    }
}
// Money cut to the cent, as an amount text shows it.
Currency cutToCent(Currency c) { return Currency::fromRaw(c.raw() / 100 * 100); }

// Index 0 or below from the lookup means the barcode is unknown, and the result is then null.
// Otherwise the pointer leads into the shared product table itself, so the caller doesn't own it
// and must test it before use.
const RecordProdottoRam* productOf(const QString& barcode) {
    if (barcode.isEmpty()) return nullptr;
    const int i = cercacampoprodotti(barcode, 0);
    return i > 0 ? &ProdottiRam()[i] : nullptr;
}

// A movement with no known product is tested with empty texts, so it passes only while the filters
// that apply are blank. The description matches on any part, genre and department on the whole
// text, all without regard to case. The department filter counts only when the caller asks for it,
// as loadIncoming does and the other loaders don't.
bool passes(const ProductFilter& f, const RecordProdottoRam* p, bool department) {
    const QString description = p ? p->Descrizione : QString(), genre = p ? p->Genere : QString(),
                  name = p ? p->NomeReparto : QString();
    if (!blank(f.description) && !description.toUpper().contains(f.description.toUpper())) return false;
    if (!blank(f.genre) && genre.toUpper() != f.genre.toUpper()) return false;
    if (department && !blank(f.department) && name.toUpper() != f.department.toUpper()) return false;
    return true;
}

// Each part that is present gets its own " - " in front, so the result starts with the separator:
// with "X" as supplier, no barcode and "Y" as genre it is " - X - Y". With nothing chosen it is
// empty.
QString selections(const QString& supplier, const QString& barcode, const QString& genre) {
    QString out;
    for (const QString& part : {supplier, barcode, genre})
        if (!part.isEmpty()) out += QStringLiteral(" - ") + part;
    return out;
}

// The titles go to fixed places of the head, the totals to the foot from Testo[1] on, and a "*"
// follows the last text of both. Six totals fill places 1 to 6 and put the "*" in 7, so a longer
// list of totals needs room for one place more than its count.
PrintJob listJob(const QString& title1, const QString& title2, const QStringList& totals) {
    PrintJob job;
    RigaStampa& head = job.array[0];
    head.Testo[5] = title1;
    head.Testo[6] = title2;
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& foot = job.array[3];
    int k = 1;
    for (const QString& t : totals) foot.Testo[k++] = t;
    foot.Testo[k] = QStringLiteral("*");
    return job;
}

// Used to decide whether a total is worth a printed line: the figure arrives as display text, and
// one that is zero, negative or no number leaves its line out.
bool positive(const QString& shown) {
    try {
        return isRegionalNumber(shown) && readRegionalNumber(shown) > 0;
    } catch (...) {
        return false;
    }
}

// The movements of a table for the days and the search, newest first; the values all bound.
QSqlQuery movementsOfDays(const QString& columns, const QString& table, const DayRange& days, const BoundConditions& search) {
    // The day condition is built on its own and placed before the search, and its values are put
    // first in the same order. The two orders must stay equal, because the values are bound to the
    // placeholders by position.
    BoundConditions where;
    where.addDays(QStringLiteral("DataCarico"), days);
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE (") + where.sql() +
                  QLatin1Char(')');
    QVariantList values = where.values();
    // An empty search must add nothing at all, since an "AND" with no condition after it would be
    // a broken statement.
    if (!search.isEmpty()) {
        sql += QStringLiteral(" AND ") + search.sql();
        values << search.values();
    }
    // The ID settles the order of movements with the same day and time, so repeated searches list
    // them alike. Note that it runs upward while day and time run downward.
    sql += QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID");
    return DbPuntoCassa.query(sql, values);
}

}  // namespace

MovementWords MovementWords::current() {
    // The words are filled by position, so their order must follow the fields: requisition, credit
    // note, debit note, central warehouse. They are taken in the station's language, and sameKind
    // lets them match rows stored under the keyword as well.
    return {parolaChiave(QStringLiteral("Requisizione")), parolaChiave(QStringLiteral("Nota di credito")),
            parolaChiave(QStringLiteral("Nota di debito")), parolaChiave(QStringLiteral("Magazzino centrale"))};
}

// Builds the search part of the query; a field left empty adds no condition, and with nothing
// chosen the result is empty, which movementsOfDays checks for.
BoundConditions movementConditions(const MovementSearch& s) {
    BoundConditions where;
    // Only the exact text "0" stands for no choice of warehouse. For another id a row is wanted
    // when its state ends in "-->" and the warehouse's name, or when its IdMagazzino is that id,
    // so goods sent to the warehouse and goods leaving it are both found. An id that is no number
    // is bound as the text it is.
    if (s.warehouseId != QLatin1String("0")) {
        bool ok = false;
        const qint64 id = s.warehouseId.trimmed().toLongLong(&ok);
        where.addEndsWithOrEqual(QStringLiteral("Stato"), QStringLiteral("-->") + s.warehouseName, QStringLiteral("IdMagazzino"),
                                 ok ? QVariant(id) : QVariant(s.warehouseId));
    }
    // Barcode and document number are tested with isEmpty, so a box holding only blanks still
    // filters, whereas kind, causal and batch treat blanks as no choice.
    if (!s.barcode.isEmpty()) where.addEqual(QStringLiteral("CodBarre"), s.barcode);
    if (!s.documentNumber.isEmpty()) {
        if (s.documentNumberPrefix) where.addPrefix(QStringLiteral("NumDocumento"), s.documentNumber);
        else where.addEqual(QStringLiteral("NumDocumento"), s.documentNumber);
    }
    // A kind or causal chosen by the station's word finds too the rows stored under its keyword.
    if (!blank(s.documentKind)) where.addIn(QStringLiteral("TipoDocumento"), kindSearchValues(s.documentKind));
    if (!blank(s.causal)) where.addIn(QStringLiteral("Causale"), causalSearchValues(s.causal));
    // The codes are optionals, so the test is whether one was given and not its value: a code of 0
    // still filters.
    if (s.supplierCode) where.addEqual(QStringLiteral("CodFornitore"), *s.supplierCode);
    if (s.customerCode) where.addEqual(QStringLiteral("CodCliente"), *s.customerCode);
    if (!blank(s.batch)) where.addEqual(QStringLiteral("NumLotto"), s.batch);
    return where;
}

// The sign the product summaries give a load: a credit note turns its quantity and value negative,
// and other kinds, requisitions among them, stay positive.
int purchaseSign(const QString& kind, const MovementWords& w) { return sameKind(kind, w.creditNote) ? -1 : 1; }

// Gives the totals group, the sign and whether the row counts as an article. Requisitions are
// settled first, by where the goods come from and then where they go: from the central warehouse,
// back to it, or between two others. For example, a requisition of warehouse 3 whose state is
// "-->" plus the central name is a return.
MovementClass classifyMovement(const QString& kind, bool fromCentral, const QString& state, const MovementWords& w) {
    if (sameKind(kind, w.requisition)) {
        if (fromCentral) return {MovementGroup::Requisitions, 1, true};
        if (same(destination(state), w.central)) return {MovementGroup::Returns, 1, true};
        return {MovementGroup::Transfers, 1, true};
    }
    // Credit and debit notes both belong to the purchases and neither raises the row count; only
    // the credit note takes its amount off.
    if (sameKind(kind, w.creditNote)) return {MovementGroup::Purchases, -1, false};
    return {MovementGroup::Purchases, 1, !sameKind(kind, w.debitNote)};
}

// Gives the total a unit belongs to and the factor that brings it to that total's measure: 500 GR
// become 500 * 0.001 = 0.5 kilograms. An unknown unit gives nothing, so the caller chooses what to
// do with it.
std::optional<std::pair<QuantityUnit, double>> knownUnit(const QString& unit) {
    const QString u = unitKeywordOf(unit);
    if (u == QLatin1String("KG")) return std::pair{QuantityUnit::Kilograms, 1.0};
    if (u == QLatin1String("GR")) return std::pair{QuantityUnit::Kilograms, 0.001};
    if (u == QLatin1String("LT")) return std::pair{QuantityUnit::Litres, 1.0};
    if (u == QLatin1String("PZ")) return std::pair{QuantityUnit::Pieces, 1.0};
    return std::nullopt;
}

// In the grouped totals an unknown unit counts as pieces. MovementTotals::addQuantity uses
// knownUnit directly and leaves such a quantity out, so the two kinds of totals may differ over
// the same rows.
std::pair<QuantityUnit, double> quantityUnit(const QString& unit) {
    return knownUnit(unit).value_or(std::pair{QuantityUnit::Pieces, 1.0});
}

void GroupTotals::addQuantity(const QString& unit, double quantity) {
    const auto [kind, factor] = quantityUnit(unit);
    switch (kind) {
    // Only kilograms apply the factor, because litres and pieces have just one unit each, with
    // factor 1. A new unit with another factor in those groups would need it applied here too.
    case QuantityUnit::Kilograms: kilograms += quantity * factor; break;
    case QuantityUnit::Litres: litres += quantity; break;
    case QuantityUnit::Pieces: pieces += quantity; break;
    }
}

// Returns a reference, so add changes the member itself. Purchases leave the switch and share the
// final return, which also gives the function a result on every path.
GroupTotals& IncomingTotals::group(MovementGroup g) {
    switch (g) {
    case MovementGroup::Requisitions: return requisitions;
    case MovementGroup::Returns: return returns;
    case MovementGroup::Transfers: return transfers;
    case MovementGroup::Purchases: break;
    }
    return purchases;
}

// The sign is applied to quantity, value and gross alike. A credit note of 2 KG worth 10.00 takes
// 2 from the kilograms and 10.00 from the value of the purchases, takes its gross off too, and
// leaves the row count as it was.
void IncomingTotals::add(const MovementClass& c, const QString& unit, double quantity, Currency value, Currency grossValue) {
    GroupTotals& g = group(c.group);
    g.addQuantity(unit, c.sign * quantity);
    if (c.sign < 0) g.value -= value;
    else g.value += value;
    if (c.counted) ++g.rows;
    // Gross is kept for purchases only; requisitions, returns and transfers just move goods
    // between warehouses and add to their own group's value.
    if (c.group == MovementGroup::Purchases) {
        if (c.sign < 0) gross -= grossValue;
        else gross += grossValue;
    }
}

// Must run after the last add, since it works on the finished sums. Zero or negative units, as
// when credit notes outweigh the loads, give an average of zero and avoid a division by zero.
void IncomingTotals::setAverage() {
    const double units = purchases.units();
    averagePurchase = units > 0 ? purchases.value / units : Currency();
}

// Outgoing costs are rounded to the cent, a half going to the even cent: 1.335 becomes 1.34 and
// 1.345 also becomes 1.34. Incoming values go through loadValue instead, and the two must not be
// swapped or totals would move by cents.
Currency movementValue(double quantity, Currency unitCost) { return centsHalfEven(unitCost * quantity); }

// The value of a load is cut, not rounded: 1 at 1.335 is worth 1.33. The lists, the reconciliation
// and grossValue's fallback share this function so that they agree on a row's value.
Currency loadValue(double quantity, Currency unitCost) { return cutToCents(unitCost * quantity); }

// The VAT rate a load row stores, as the goods receipt wrote it in its station's number form
// ("5,5" on an Italian station); none when the text is no number.
namespace {
std::optional<double> storedRate(const QString& stored) {
    const QString t = stored.trimmed();
    if (!isRegionalNumber(t)) return std::nullopt;
    return readRegionalNumber(t);
}
}  // namespace

// The tax is put on the uncut product and the result is cut once. One piece at 1.119 with rate
// "22" gives 1.119 * 1.22 = 1.36518, so 1.36; cutting the net value to 1.11 first would give 1.35.
// A rate that is no number leaves the gross equal to the net value.
Currency grossValue(double quantity, Currency unitCost, const QString& vatRate) {
    const std::optional<double> rate = storedRate(vatRate);
    return rate ? cutToCents(unitCost * quantity * (*rate / 100 + 1)) : loadValue(quantity, unitCost);
}

// Builds the row of the grouped incoming list. With an unknown product its description,
// department, genre and material cells stay empty and the present stock reads 0, while the
// movement's own data is still shown.
ListItem incomingRow(const IncomingMovement& m, const QString& centreName) {
    const RecordProdottoRam* p = productOf(m.barcode);
    const Currency value = loadValue(m.quantity, m.unitCost);
    ListItem it;
    it.Text = dayText(m.day);
    // Cell k of this list becomes SubItems(k + 1), and other functions read by that number: kind
    // 2, description 4, quantity 5, unit 6, value 8 and state 21. A cell inserted in the middle
    // would shift them, and incomingTotalsOfRows and productSums would have to follow.
    const QStringList cells{m.time, m.kind, m.number, p ? p->Descrizione : QString(), regionalNumberText(m.quantity), m.unit,
                            regionalNumberText(m.unitCost.toDouble()), amountDisplay(value), m.causal,
                            p ? p->NomeReparto : QString(), p ? p->Genere : QString(), p ? p->TipoMateriale : QString(),
                            m.supplier ? CercaCodFornitore(*m.supplier) : QStringLiteral("0"),
                            m.customer ? CercaCodCliente(*m.customer) : QStringLiteral("0"), m.note, dayText(m.documentDay),
                            m.batch, regionalNumberText(m.stockThen), regionalNumberText(p ? p->Quantita : 0.0),
                            dayText(m.expiry), m.state, centreName};
    for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
    // The Key holds the warehouse the goods come from; incomingTotalsOfRows takes "0" as the
    // central one when it classifies the row again.
    it.Key = QString::number(m.warehouse);
    // Net value first, gross second. Keeping them here saves the totals from reading the money
    // back out of a formatted cell.
    it.Tag = moneyTag({value, grossValue(m.quantity, m.unitCost, m.vatRate)});
    return it;
}

Currency incomingRowValue(const ListItem& row) { return tagMoney(row, 0); }

// Adds up the totals from the rows alone, without a query. Kind, unit, state and quantity come
// from the cells, the money from the Tag and the warehouse from the Key, so the classification
// matches the one made in loadIncoming.
IncomingTotals incomingTotalsOfRows(const ListModel& rows, const MovementWords& w) {
    IncomingTotals t;
    for (const ListItem& row : rows.items()) {
        const MovementClass c = classifyMovement(row.SubItems(2), row.Key == QLatin1String("0"), row.SubItems(21), w);
        t.add(c, row.SubItems(6), quantityOf(row.SubItems(5)), tagMoney(row, 0), tagMoney(row, 1));
    }
    t.setAverage();
    return t;
}

// Works in three passes: read the movements, read the warehouse names, then filter and build the
// rows. The totals are added in the same step as the row, so they cover the listed rows and not
// the ones the product filter drops.
IncomingLoad loadIncoming(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                          const MovementWords& w, const QString& object, const std::function<void(int, int)>& progress) {
    IncomingLoad out;
    // The movements are collected before any row is built, because the total count is needed for
    // the first progress call.
    std::vector<IncomingMovement> found;
    {
        QSqlQuery q = movementsOfDays(QStringLiteral("CodBarre, DataCarico, OraCarico, TipoDocumento, NumDocumento, Quantità, um, "
                                                     "PrezzoAcquisto, TipoImballaggio, Causale, CodFornitore, CodCliente, Note, "
                                                     "DataDocumento, NumLotto, Giacenza, DataScadenza, Stato, IdMagazzino"),
                                      QStringLiteral("MovimentiCarico"), days, search);
        // The fields are read by position, so the numbers below must follow the order of the
        // column list above; adding a column is easiest at its end. Column 8, TipoImballaggio,
        // supplies the VAT rate of a load.
        while (q.next()) {
            IncomingMovement m;
            m.barcode = text(q.value(0));
            m.day = day(q.value(1));
            m.time = text(q.value(2));
            m.kind = shownKind(text(q.value(3)));  // kinds and causals in the station's words
            m.number = text(q.value(4));
            m.quantity = number(q.value(5));
            m.unit = text(q.value(6));
            m.unitCost = Currency::fromVariant(q.value(7));
            m.vatRate = text(q.value(8));
            m.causal = shownKind(text(q.value(9)));
            m.supplier = code(q.value(10));
            m.customer = code(q.value(11));
            m.note = text(q.value(12));
            m.documentDay = day(q.value(13));
            m.batch = text(q.value(14));
            m.stockThen = number(q.value(15));
            m.expiry = day(q.value(16));
            m.state = text(q.value(17));
            // A missing or unreadable warehouse becomes 0, which is also the central warehouse, so
            // such a requisition is classified as coming from there.
            m.warehouse = code(q.value(18)).value_or(0);
            found.push_back(m);
        }
    }
    out.read = int(found.size());
    // The bar runs to the movements read, whether or not the product filters list them.
    if (progress && out.read > 0) progress(0, out.read);
    // The names are read once into a map, which spares a query for each movement. A warehouse that
    // isn't in it gives an empty name.
    QHash<qint32, QString> centres;
    {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini"));
        while (q.next()) centres.insert(q.value(0).toInt(), text(q.value(1)));
    }
    for (const IncomingMovement& m : found) {
        runStep(object, QStringLiteral("CaricaMovimentiCarico"), [&] {
            // The return leaves only this row's step, and the loop goes on with the next movement.
            if (!passes(filter, productOf(m.barcode), true)) return;
            ListItem row = incomingRow(m, centres.value(m.warehouse));
            const MovementClass c = classifyMovement(m.kind, m.warehouse == 0, m.state, w);
            // The amounts come from the row's Tag, so total and row can't differ, and this has to
            // happen before the row is moved into the list on the next line.
            out.totals.add(c, m.unit, m.quantity, tagMoney(row, 0), tagMoney(row, 1));
            out.rows.push_back(std::move(row));
            // The first number counts listed rows and the second the movements read. With 10 read
            // and 4 listed the last call is (4, 10), so a caller mustn't wait for the two to
            // become equal.
            if (progress) progress(int(out.rows.size()), out.read);
        });
    }
    out.totals.setAverage();
    return out;
}

// Grams are brought to kilograms by the factor, so 250 GR add 0.25. The row still counts as an
// article and its money still counts even when its unit adds no quantity.
void MovementTotals::addQuantity(const QString& unit, double quantity) {
    const auto known = knownUnit(unit);
    if (!known) return;  // another unit counts in no quantity
    switch (known->first) {
    case QuantityUnit::Kilograms: kilograms += quantity * known->second; break;
    case QuantityUnit::Litres: litres += quantity; break;
    case QuantityUnit::Pieces: pieces += quantity; break;
    }
}

// The average is taken over pieces, kilograms and litres added together: 3 pieces and 1 kilogram
// with a cost of 10.00 give 10.00 / 4 = 2.50. It must be called again whenever the sums change,
// and zero or negative units give zero.
void MovementTotals::setAverages() {
    const double units = pieces + kilograms + litres;
    averagePurchase = units > 0 ? purchase / units : Currency();
    averageSale = units > 0 ? sale / units : Currency();
}

// The first value is the row's cost, the second its sale, in the order the outgoing loaders write
// the Tag.
std::pair<Currency, Currency> outgoingRowMoney(const ListItem& row) { return {tagMoney(row, 0), tagMoney(row, 1)}; }

// Loads the movements of MovimentiScarico alone; loadOutgoing adds the dishes to its result. An
// inner step handles one movement, so a filtered row returns from that step only, while the outer
// step covers the query and the loop.
MovementListLoad loadOutgoingMovements(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                                       const QString& object, bool timeToTheMinute,
                                       const std::function<void(int, int)>& progress) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    MovementListLoad out;
    MovementTotals& t = out.totals;
    const QString discount = parolaChiave(QStringLiteral("Sconto"));
    runStep(object, proc, [&] {
        QSqlQuery q = movementsOfDays(
            QStringLiteral("ID, DataCarico, OraCarico, CodBarre, Causale, NumOrdineCliente, NumColli, Quantità, um, TipoImballaggio, "
                           "Giacenza, PrezzoAcquisto, PrezzoVendita, CodCliente, CodFornitore, DataScadenza, NumLotto, Note, "
                           "IdOrdine, Stato, IdMagazzino, TipoDocumento, NumDocumento, DataDocumento"),
            QStringLiteral("MovimentiScarico"), days, search);
        // The rows read first, their 24 values by position (a record per row would copy every
        // field with its name), so the loading bar knows its end.
        std::vector<QVariantList> found;
        while (q.next()) {
            QVariantList values;
            values.reserve(24);
            // The count 24 is that of the selected columns. A new column needs both numbers raised
            // as well, or it never reaches the rows.
            for (int k = 0; k < 24; ++k) values << q.value(k);
            found.push_back(std::move(values));
        }
        const int read = int(found.size());
        for (const QVariantList& values : found) {
            // A thin view that lets the code below ask for value(k). It holds a reference to the
            // list of the current pass and must not be kept beyond it.
            const struct {
                const QVariantList& v;
                QVariant value(int k) const { return v.at(k); }
            } r{values};
            runStep(object, proc, [&] {
                const QString barcode = text(r.value(3));
                const RecordProdottoRam* p = productOf(barcode);
                // The filter runs before the substitute descriptions below are set, so a search
                // for one of those words doesn't find a row that has no product.
                if (!passes(filter, p, false)) return;
                QString description = p ? p->Descrizione : QString();
                // With no description to show, the row is named by its kind. The direct till entry
                // is tested first, on the stored causal and not the translated one, since without
                // a barcode it would otherwise take the discount word. A barcode that names no
                // described product is shown as a deleted one.
                if (blank(description)) {
                    if (text(r.value(4)) == QLatin1String("Battuta Diretta")) description = Traduci(QStringLiteral("Tastiera Cassa"));
                    else if (barcode.isEmpty()) description = discount;
                    else description = QStringLiteral("*** Prod. Eliminato");
                }
                const double quantity = number(r.value(7));
                // The stored purchase price is per unit and is multiplied by the quantity, while
                // the sale column below is taken as the amount of the whole row. A missing price
                // counts as a zero cost.
                const Currency purchase = r.value(11).isNull() ? Currency() : movementValue(quantity, Currency::fromVariant(r.value(11)));
                const Currency sale = centsHalfEven(Currency::fromVariant(r.value(12)));  // as the row's cost
                auto codeText = [&](int k) {
                    const auto c = code(r.value(k));
                    return c ? QString::number(*c) : QStringLiteral("0");
                };
                const auto customer = code(r.value(13));
                ListItem it;
                it.Text = text(r.value(0));
                QString time = text(r.value(2));
                // Several stored forms are tried in turn, and "14:05:33" is shown as "14:05". A
                // text that fits none stays as it was stored. Inside this block t is the time and
                // hides the totals of the same name.
                if (timeToTheMinute) {
                    // The till stores "hh:mm:ss", other writers "hh:mm" or a whole date and time.
                    QTime t = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
                    if (!t.isValid()) t = QTime::fromString(time, QStringLiteral("HH:mm"));
                    if (!t.isValid()) t = r.value(2).toDateTime().time();
                    if (t.isValid()) time = t.toString(QStringLiteral("HH:mm"));
                }
                // Fills 28 cells whose numbers are relied on elsewhere: description 3, quantity 7,
                // cost 11, sale 12 and barcode 25. A missing quantity is left empty here, though
                // it counts as 0 in the totals.
                const QStringList cells{dayText(day(r.value(1))), time, description, shownKind(text(r.value(4))),
                                        text(r.value(5)), text(r.value(6)), r.value(7).isNull() ? QString() : regionalNumberText(quantity),
                                        text(r.value(8)), text(r.value(9)), text(r.value(10)), amountText(purchase, false),
                                        amountText(sale, false), p ? p->Taglia : QString(), p ? p->Colore : QString(),
                                        p ? p->TipoMateriale : QString(), customer ? CercaCodCliente(*customer) : QStringLiteral("0"),
                                        codeText(14), codeText(13), dayText(day(r.value(15))), text(r.value(16)),
                                        text(r.value(17)), text(r.value(18)), text(r.value(19)), text(r.value(20)), barcode,
                                        shownKind(text(r.value(21))), text(r.value(22)), dayText(day(r.value(23)))};
                for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
                it.Tag = moneyTag({purchase, sale});
                out.rows.push_back(std::move(it));
                if (progress) progress(int(out.rows.size()), read);
                // The totals follow once the row is in the list, so a movement that was filtered
                // out adds nothing to them. Packages are summed as numbers even though the cell
                // shows the stored text.
                ++t.articles;
                t.addQuantity(text(r.value(8)), quantity);
                t.packages += number(r.value(6));
                t.purchase += purchase;
                t.sale += sale;
            });
        }
    });
    t.setAverages();
    return out;
}

// Joins three sources in one list: the stock movements, the dishes of the order history for the
// same days, and the archive dishes handed in by the caller. All three add to the same totals
// object.
MovementListLoad loadOutgoing(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                              const std::vector<ArchiveDish>& archive, const QString& object,
                              const std::function<void(int, int)>& progress) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    MovementListLoad out = loadOutgoingMovements(days, search, filter, object, false, progress);
    MovementTotals& t = out.totals;
    runStep(object, proc, [&] {
        // The history is limited by the days alone; the search conditions name columns of the
        // movements table and aren't used here.
        BoundConditions where;
        where.addDays(QStringLiteral("Data"), days);
        QSqlQuery q = dbContabilita.query(
            QStringLiteral("SELECT cod_fattura_ricevuta, Data, descrizionepiatto, Quantita, CostoValore FROM StoricoComande WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data DESC"),
            where.values());
        const HistoryAmounts amounts;
        while (q.next()) {
            const QString dish = text(q.value(2));
            // Of the product filter only the description applies to a dish, compared on any part
            // of the name; genre and department are not looked at.
            if (!blank(filter.description) && !dish.toUpper().contains(filter.description.toUpper())) continue;
            const double quantity = number(q.value(3));
            const Currency sale = amounts(dish, q.value(4));
            ListItem it;
            it.Text = text(q.value(0));
            // A dish row is laid out like a movement row, with name, quantity and sale in cells 3,
            // 7 and 12 as there. The time is a fixed "01:00", and the cost is zero. If a dish is
            // named like a product, productSums counts it under that product.
            const QStringList cells{dayText(day(q.value(1))), QStringLiteral("01:00"), dish, QString(), QStringLiteral("0"),
                                    QStringLiteral("0"), regionalNumberText(quantity), QString(), QString(), QString(),
                                    amountText(Currency(), false), amountText(sale, false), QString(), QString(), QString(),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
            // The 18 cells above are followed by empty ones up to 28, so the row has as many as a
            // movement's and a reader of a late cell, such as the barcode in 25, finds an empty
            // text.
            for (int k = cells.size() + 1; k <= 28; ++k) it.setSubItems(k, QString());
            it.Tag = moneyTag({Currency(), sale});
            out.rows.push_back(it);
            ++t.articles;
            // Dishes have no unit and are counted as pieces, so they also weigh in the averages,
            // with a sale but no cost.
            t.pieces += quantity;
            t.sale += sale;
        }
    });
    // A dashed row parts the archive dishes from the rest and appears only when there are some.
    // Its number cells hold "0" so that code which checks or adds up cells 7 and 12 reads it as a
    // zero row; it isn't counted as an article.
    if (!archive.empty()) {
        ListItem sep;
        sep.setSubItems(3, QStringLiteral("-------------"));
        for (int k : {5, 6, 7, 10, 11, 12}) sep.setSubItems(k, QStringLiteral("0"));
        sep.Tag = moneyTag({Currency(), Currency()});
        out.rows.push_back(sep);
    }
    for (const ArchiveDish& a : archive) {
        // Archive dishes arrive as display texts, so quantity and price are parsed first. A
        // quantity that is no number counts as 0. No day or product filter is applied here, so the
        // caller hands in just the dishes to be listed.
        const double quantity = quantityOf(a.quantity);
        const Currency sale = centsHalfEven(amountFromText(a.price));
        ListItem it;
        it.Text = a.order;
        const QStringList cells{a.day, QStringLiteral("01:00"), a.dish, QString(), QStringLiteral("0"), QStringLiteral("0"),
                                regionalNumberText(quantity), QString(), QString(), QString(), amountText(Currency(), false),
                                amountText(sale, false)};
        for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
        it.Tag = moneyTag({Currency(), sale});
        out.rows.push_back(it);
        ++t.articles;
        t.pieces += quantity;
        t.sale += sale;
    }
    // The averages set by loadOutgoingMovements no longer fit once dishes have raised pieces and
    // sales, so they are worked out again over the whole list.
    t.setAverages();
    return out;
}

// Sums loads and sales per product by matching the description cell of each row, then lists the
// products of one warehouse, if wished of one genre. It edits number cells of the two lists given
// to it, so a caller must expect them to change.
std::vector<ListItem> productSums(ListModel& incoming, ListModel& outgoing, qint32 warehouse, const QString& genre) {
    const ProductTable& products = ProdottiRam();
    // The product each row's description names: the first of that description.
    QHash<QString, int> byDescription;
    // Runs from the last product to the first because a later insert replaces an earlier one: when
    // products 3 and 8 share a description, 8 is put in first and 3 takes its place. Index 0 stays
    // free to mean that no product was found.
    for (int i = products.ubound(); i >= 1; --i) byDescription.insert(products[i].Descrizione.trimmed().toUpper(), i);
    struct Sums {
        double inQty = 0, outQty = 0;
        Currency inValue, outValue;
    };
    QHash<int, Sums> sums;
    const MovementWords words = MovementWords::current();
    // The lists as they stand: every row that names a product counts, a requisition too; a
    // supplier's credit note takes its goods and their value off, as the incoming totals do. A
    // cell that is no number reads "0" in its list.
    const auto zeroUnlessNumber = [](ListItem& row, int cell) {
        // Changes the shown row itself, not a copy, so that the cell and the sum agree.
        if (!isRegionalNumber(row.SubItems(cell).trimmed())) row.setSubItems(cell, QStringLiteral("0"));
    };
    const QChar thousands = station().Lingua == QLatin1String("Italiano") ? QLatin1Char('.') : QLatin1Char(',');
    for (int k = 1; k <= incoming.count(); ++k) {
        ListItem& row = incoming.item(k);
        const int i = byDescription.value(row.SubItems(4).trimmed().toUpper(), 0);
        if (i == 0) continue;
        zeroUnlessNumber(row, 5);
        zeroUnlessNumber(row, 8);
        // Column 2 holds the kind. A credit note of 4 pieces thus lowers the loaded quantity by 4
        // and the loaded value by the row's amount.
        const int sign = purchaseSign(row.SubItems(2), words);
        sums[i].inQty += sign * quantityOf(row.SubItems(5));
        sums[i].inValue += incomingRowValue(row) * sign;
    }
    for (int k = 1; k <= outgoing.count(); ++k) {
        ListItem& row = outgoing.item(k);
        const int i = byDescription.value(row.SubItems(3).trimmed().toUpper(), 0);
        if (i == 0) continue;
        zeroUnlessNumber(row, 7);
        zeroUnlessNumber(row, 12);
        // Takes the grouping marks out of the shown sale, so "1.234,50" on an Italian station
        // becomes "1234,50". The sum isn't affected, as it uses the amount in the Tag.
        row.setSubItems(12, row.SubItems(12).remove(thousands));
        sums[i].outQty += quantityOf(row.SubItems(7));
        sums[i].outValue += outgoingRowMoney(row).second;
    }
    // The rows were edited in place, behind the models' back, so both are told once after the
    // loops and not at each cell.
    incoming.changed();
    outgoing.changed();
    // Rounds to three decimals, which clears the tiny remainders of adding doubles: 0.1 + 0.2 is
    // shown as 0.3, and 1.23456 as 1.235.
    auto qty = [](double v) { return regionalNumberText(std::nearbyint(v * 1000) / 1000); };
    std::vector<ListItem> out;
    for (int i = 1; i <= products.ubound(); ++i) {
        const RecordProdottoRam& p = products[i];
        // Products of other warehouses and those without a department are left out. A product with
        // no movements stays in and shows zeros. The genre must match exactly here, case included,
        // unlike in the loaders' filter.
        if (p.IdMagazzino != warehouse || p.CodReparto == 0) continue;
        if (!blank(genre) && p.Genere != genre) continue;
        const Sums s = sums.value(i);
        ListItem it;
        it.Text = p.Descrizione;
        // Description as the row's text, then loaded quantity and value, sold quantity and value,
        // stock, supplier and barcode. productTotalsOfRows reads quantities from cells 1, 3 and 5
        // of this layout.
        const QStringList cells{qty(s.inQty), amountText(s.inValue, false), qty(s.outQty), amountText(s.outValue, false),
                                qty(p.Quantita), p.Fornitore, p.BarCode};
        for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
        it.Tag = moneyTag({s.inValue, s.outValue});
        out.push_back(it);
    }
    return out;
}

// Gives one entry for each day of the month that holds the given day, in order, whether or not the
// day is stored; a day without a row has "0" covers.
std::vector<CoverDay> coversOfMonth(const QDate& anyDay) {
    std::vector<CoverDay> out;
    const QDate first(anyDay.year(), anyDay.month(), 1);
    QMap<QDate, QString> stored;
    // The end of the range is the day before the first of the next month, so the month's length
    // needs no table: for February 2024 it runs from the 1st to 1 March less one day, the 29th.
    BoundConditions where;
    where.addDays(QStringLiteral("DataP"), DayRange{first, first.addMonths(1).addDays(-1)});
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT DataP, TotCoperti FROM totRiepilogo WHERE ") + where.sql() +
                                    QStringLiteral(" ORDER BY rowid"),
                                where.values());
    while (q.next()) {
        const QDate d = day(q.value(0));
        // When a day has more than one row, the one with the lowest rowid is kept. saveCovers
        // writes to that same row, so what is read back is what was saved.
        if (!stored.contains(d)) stored.insert(d, text(q.value(1)));
    }
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
        out.push_back({d, stored.contains(d) ? stored.value(d) : QStringLiteral("0")});
    return out;
}

// The day's text is rounded to whole covers before it is added, so "12,6" on an Italian station
// counts as 13. A text that is no number is passed over.
qint64 coversTotal(const std::vector<CoverDay>& days) {
    qint64 total = 0;
    for (const CoverDay& d : days)
        if (isRegionalNumber(d.covers)) total += qRound64(quantityOf(d.covers));
    return total;
}

// Writes the days inside one unit of work. The commit comes after the last day, and an exception
// on any day skips it, is logged and makes the result false.
bool saveCovers(const std::vector<CoverDay>& days, const QString& object) {
    try {
        platform::UnitOfWork uow(dbZorid);
        for (const CoverDay& d : days) {
            // A text that is no number becomes a null. A day without a row is then inserted with
            // 0, while a day that has one keeps its stored covers and only gets its date and
            // Giorno written.
            const QVariant covers = isRegionalNumber(d.covers) ? QVariant(qRound64(quantityOf(d.covers))) : QVariant();
            const QString when = d.day.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // The range runs from the day up to, but not including, the next one, so a row stored
            // with a time of day is found as well. A null result means the day has no row yet.
            const QVariant first = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM totRiepilogo WHERE DataP >= ? AND DataP < ?"),
                                              DayRange{d.day, d.day}.isoBounds());
            if (first.isNull())
                uow.exec(QStringLiteral("INSERT INTO totRiepilogo (DataP, Giorno, TotCoperti) VALUES (?, '-', ?)"),
                         {when, covers.isNull() ? QVariant(0) : covers});
            else if (!covers.isNull())
                uow.exec(QStringLiteral("UPDATE totRiepilogo SET DataP = ?, Giorno = '-', TotCoperti = ? WHERE rowid = ?"),
                         {when, covers, first});
            else
                uow.exec(QStringLiteral("UPDATE totRiepilogo SET DataP = ?, Giorno = '-' WHERE rowid = ?"), {when, first});
        }
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), object, QStringLiteral("CmdSalvaPersone_Click"));
        return false;
    }
}

// Among inventories of the same description the one with the lowest id is taken, by the same order
// as in reconcile, so date and figures belong to one inventory. No match gives no value; an
// inventory stored without a date gives an invalid one.
std::optional<QDate> inventoryDate(const QString& description) {
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT DataInventario FROM ListaInventari WHERE Descrizione = ? ORDER BY IdInventario"), {description});
    if (!q.next()) return std::nullopt;
    return day(q.value(0));
}

// Works out one line per department: the stock of the named inventory, then what the movements
// from one day to the other added and took away. It returns early when the inventory isn't found,
// with covers worked out but no lines filled.
Reconciliation reconcile(const QString& inventory, const QDate& from, const QDate& to, const MovementWords& w,
                         const QString& object) {
    const QString proc = QStringLiteral("CalcolaRiconciliazione");
    Reconciliation out;
    const std::vector<RecordRepartoRam>& departments = RepartiRam();
    // The test for an empty table keeps the count from becoming -1, which would be a huge size for
    // the vector below.
    const int count = departments.empty() ? 0 : int(departments.size()) - 1;  // the spare last element left out
    std::vector<ReconciliationLine> lines(count);
    for (int i = 0; i < count; ++i) lines[i].name = departments[i].Descrizione;
    // The department line of a barcode; -1 when the product or its department is unknown.
    auto lineOf = [&](const QString& barcode) {
        const RecordProdottoRam* p = productOf(barcode);
        if (!p || p->CodReparto <= 0) return -1;
        for (int i = 0; i < count; ++i)
            if (departments[i].Cod == p->CodReparto) return i;
        return -1;
    };
    runStep(object, proc, [&] {
        // Covers are those of the whole month of the first day, even when the period is shorter or
        // runs into another month. A total of zero becomes 1, because it divides the consumption
        // further down.
        const QDate first(from.year(), from.month(), 1);
        out.covers = coversTotal(coversOfMonth(first));
        if (out.covers <= 0) out.covers = 1;
    });
    qint64 id = 0;
    runStep(object, proc, [&] {
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT IdInventario FROM ListaInventari WHERE Descrizione = ? ORDER BY IdInventario"), {inventory});
        if (q.next()) id = q.value(0).toLongLong();
    });
    // Id 0 stands for no match. Leaving here, before found is set, spares the remaining queries.
    if (id == 0) return out;
    out.found = true;
    runStep(object, proc, [&] {
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT BarCode, IdMagazzino, Quantità, Costo FROM InventarioProdotti WHERE IdInventario = ?"), {id});
        while (q.next()) {
            const int i = lineOf(text(q.value(0)));
            // The opening stock takes in warehouse 0 only; items whose department isn't known or
            // whose quantity is missing are passed over. A missing warehouse reads as 0 and
            // counts.
            if (i < 0 || q.value(2).isNull() || q.value(1).toInt() != 0) continue;
            lines[i].opening += Currency::fromVariant(q.value(3)) * q.value(2).toDouble();
        }
    });
    runStep(object, proc, [&] {
        BoundConditions where;
        where.addDays(QStringLiteral("DataCarico"), DayRange{from, to});
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT CodBarre, TipoDocumento, IdMagazzino, Stato, Quantità, PrezzoAcquisto, TipoImballaggio "
                           "FROM MovimentiCarico WHERE ") +
                where.sql(),
            where.values());
        while (q.next()) {
            const int i = lineOf(text(q.value(0)));
            if (i < 0 || q.value(4).isNull() || q.value(5).isNull()) continue;
            ReconciliationLine& l = lines[i];
            const double quantity = q.value(4).toDouble();
            const Currency cost = Currency::fromVariant(q.value(5));
            const Currency amount = cost * quantity;
            const QString kind = text(q.value(1));
            // Consumption is what the central warehouse hands out less what comes back to it: 30
            // sent and 5 returned give 25. A requisition between two other warehouses changes
            // nothing, as the goods had already been counted when they left the central one. These
            // amounts stay uncut, unlike purchases and credits.
            if (sameKind(kind, w.requisition)) {
                if (q.value(2).toInt() == 0) l.consumption += amount;
                else if (same(destination(text(q.value(3))), w.central)) l.consumption -= amount;
            } else if (sameKind(kind, w.creditNote)) {
                l.credits += loadValue(quantity, cost);
            } else {
                // A load's row at the value and gross its receipt and the movements list show.
                l.purchases += loadValue(quantity, cost);
                l.gross += grossValue(quantity, cost, text(q.value(6)));
            }
        }
    });
    ReconciliationLine& t = out.total;
    t.name = parolaChiave(QStringLiteral("Totali"));
    for (ReconciliationLine& l : lines) {
        // Closing stock is worked out, not counted: opening 100, purchases 50, consumption 30 and
        // credits 5 give 115. It uses the net purchases; the gross is carried only to be shown.
        l.closing = l.opening + l.purchases - l.consumption - l.credits;
        l.perCover = l.consumption / std::int64_t(out.covers);
        t.opening += l.opening;
        t.gross += l.gross;
        t.purchases += l.purchases;
        t.closing += l.closing;
        t.consumption += l.consumption;
        t.credits += l.credits;
    }
    t.perCover = t.consumption / std::int64_t(out.covers);  // the shown row rounds the quotient, once
    // The lines are handed over last, since the loop above still needed them and moving empties
    // the local vector.
    out.departments = std::move(lines);
    return out;
}

// The total row is rounded to the cent before it is formatted, while a department's amounts go to
// the formatter as they are. The order of the cells is that of the columns, with closing stock
// ahead of consumption.
ListItem reconciliationRow(const ReconciliationLine& l, bool total) {
    auto shown = [&](Currency c) { return total ? amountText(centsHalfEven(c), true) : amountText(c, true); };
    ListItem it;
    it.Text = l.name;
    const QStringList cells{shown(l.opening), shown(l.gross),       shown(l.purchases), shown(l.closing),
                            shown(l.consumption), shown(l.perCover), shown(l.credits)};
    for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
    return it;
}

// Builds a table with a row per warehouse and a column per department from the movements whose
// state starts with "-->". Title, blank and total rows are put in as placeholders while the
// warehouses are walked, and their sums are filled in at the end, once the final cells are known.
CentreMatrix centreMatrix(const DayRange& days, const MovementWords& w, const QString& object) {
    const QString proc = QStringLiteral("RiassuntoCentriReparti");
    CentreMatrix out;
    const std::vector<RecordRepartoRam>& departments = RepartiRam();
    const int count = departments.empty() ? 0 : int(departments.size()) - 1;
    // One heading for the name, one per department and one for the total, so a finished row has
    // count + 1 amounts after its name.
    out.headers << Traduci(QStringLiteral("Descrizione"));
    for (int d = 0; d < count; ++d) out.headers << departments[d].Descrizione;
    out.headers << parolaChiave(QStringLiteral("Totale"));
    struct Warehouse {
        QString name, type;
    };
    std::vector<Warehouse> warehouses;
    struct Transfer {
        QString barcode, state;
        qint32 from = 0;
        Currency value;
    };
    std::vector<Transfer> transfers;
    // Both reads share one step, and its result decides whether the warehouse names are read
    // further down. The order by type matters: it keeps the warehouses of a type together, so the
    // F&B block below starts just once.
    const bool read = runStep(object, proc, [&] {
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT NomeMagazzino, TipoMagazzino FROM UbicazioneMagazzini WHERE UPPER(NomeMagazzino) <> UPPER(?) "
                           "AND UPPER(NomeMagazzino) <> UPPER(?) AND IdMagazzino < 100 ORDER BY TipoMagazzino, NomeMagazzino"),
            {w.central, w.creditNote});
        while (q.next()) warehouses.push_back({text(q.value(0)), text(q.value(1))});
        BoundConditions where;
        where.addDays(QStringLiteral("DataCarico"), days);
        where.addPrefix(QStringLiteral("Stato"), QStringLiteral("-->"));
        QSqlQuery m = DbPuntoCassa.query(
            QStringLiteral("SELECT CodBarre, Stato, IdMagazzino, Quantità, PrezzoAcquisto FROM MovimentiCarico WHERE ") + where.sql(),
            where.values());
        while (m.next()) {
            if (m.value(3).isNull() || m.value(4).isNull()) continue;
            transfers.push_back({text(m.value(0)), text(m.value(1)), code(m.value(2)).value_or(0),
                                 Currency::fromVariant(m.value(4)) * m.value(3).toDouble()});
        }
    });
    // The cells of each warehouse row, cut to the cent as shown; the totals add the shown cells.
    struct Row {
        // A special row is a blank, a heading or a total. It starts without cells and is skipped
        // when amounts are cut, added or matched by name, so a total never enters another sum.
        QString name;
        bool special = false;
        std::vector<Currency> cells;
    };
    std::vector<Row> rows;
    int centresRow = -1;
    auto column = [&](const QString& barcode) {
        const RecordProdottoRam* p = productOf(barcode);
        if (!p) return -1;
        for (int d = 0; d < count; ++d)
            if (departments[d].Cod == p->CodReparto) return d;
        return -1;
    };
    // Holds the names of all warehouses, also those left out of the rows, because goods going back
    // to the central one are traced by the sender's id.
    QHash<qint32, QString> names;
    if (read) {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini"));
        while (q.next()) names.insert(q.value(0).toInt(), text(q.value(1)));
    }
    for (const Warehouse& wh : warehouses) {
        // The first warehouse of type F&B closes the block above it with a blank row, a total row
        // and a heading. The index is taken between the pushes so that it points to the total:
        // with three warehouses in rows 0 to 2 the blank is row 3, centresRow is 4 and the heading
        // is 5.
        if (centresRow < 0 && wh.type.toUpper() == QLatin1String("F&B")) {
            rows.push_back({QString(), true, {}});
            centresRow = int(rows.size());
            rows.push_back({parolaChiave(QStringLiteral("Totali")), true, {}});
            rows.push_back({QStringLiteral("          - F&B -"), true, {}});
        }
        Row r{wh.name, false, std::vector<Currency>(count)};
        for (const Transfer& t : transfers) {
            // The whole state is compared, arrow included and without regard to case, so a
            // warehouse whose name merely begins like another's isn't matched.
            if (!same(t.state, QStringLiteral("-->") + wh.name)) continue;
            const int d = column(t.barcode);
            if (d < 0) continue;
            if (t.from == 0) r.cells[d] += t.value;
            else r.cells[d] -= t.value;
        }
        rows.push_back(r);
    }
    // Goods sent back to the central warehouse, from the upper row of the sender's name.
    for (const Transfer& t : transfers) {
        if (!same(destination(t.state), w.central)) continue;
        const QString sender = names.value(t.from);
        const int d = column(t.barcode);
        if (sender.isEmpty() || d < 0) continue;
        // Runs after the loop that creates the warehouse rows, as the sender's row must exist
        // already. The break keeps the amount from being taken off twice when two rows have the
        // same name.
        for (Row& r : rows)
            if (!r.special && r.name == sender) {
                r.cells[d] -= t.value;
                break;
            }
    }
    rows.push_back({QString(), true, {}});
    // Taken before the push, so it is the index of the F&B total; the grand total follows it
    // directly and is addressed as fbRow + 1.
    const int fbRow = int(rows.size());
    rows.push_back({parolaChiave(QStringLiteral("Totali")) + QStringLiteral(" F&B"), true, {}});
    rows.push_back({parolaChiave(QStringLiteral("Totali")), true, {}});
    std::vector<Currency> centres(count + 1), fb(count + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        Row& r = rows[i];
        if (r.special) continue;
        Currency total;
        // The cells are cut in place before they are added, so the total matches what is read on
        // screen: 1.239 and 2.349 show as 1.23 and 2.34 with a total of 3.57, where the uncut sum
        // would show 3.58.
        for (Currency& c : r.cells) {
            c = cutToCent(c);
            total += c;
        }
        r.cells.push_back(total);
        // Rows above the centres' total go to the centres, the later ones to F&B. Without any F&B
        // warehouse centresRow stays -1 and the rows are added to the second sum.
        std::vector<Currency>& sum = (centresRow >= 0 && i < centresRow) ? centres : fb;
        for (int k = 0; k <= count; ++k) sum[k] += r.cells[k];
    }
    if (centresRow >= 0) rows[centresRow].cells = centres;
    rows[fbRow].cells = fb;
    std::vector<Currency> all(count + 1);
    for (int k = 0; k <= count; ++k) all[k] = centres[k] + fb[k];
    rows[fbRow + 1].cells = all;
    // Blank and heading rows have no cells, so only their name is set and their columns stay
    // empty.
    for (const Row& r : rows) {
        ListItem it;
        it.Text = r.name;
        for (int k = 0; k < int(r.cells.size()); ++k) it.setSubItems(k + 1, amountText(r.cells[k], true));
        out.rows.push_back(it);
    }
    return out;
}

// The empty first entry lets the user choose no genre, which the filters read as no condition. A
// null in eliminato counts as not deleted.
void readGenreEntries(QStringList& out) {
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 OR eliminato IS NULL "
                                             "ORDER BY TRIM(Descrizione)"));
    out << QString();
    while (q.next()) out << text(q.value(0));
}

void readSupplierEntries(QStringList& out) {
    out << QString();
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"));
    while (q.next())
        if (!q.value(0).isNull()) out << text(q.value(0));
}

void readCustomerEntries(QStringList& out) {
    const QString notes = Traduci(QStringLiteral("Appunti"));
    // The word for notes follows the empty entry, and a customer of that same name is left out
    // below so that it doesn't appear twice. Its upper-case form is made once, outside the loop.
    out << QString() << notes;
    const std::vector<RecordClienteRam>& customers = ClientiRam();
    out.reserve(out.size() + qsizetype(customers.size()));
    const QString notesUpper = notes.toUpper();
    // The first and last elements of the customer table are not listed. Writing the test as i + 1
    // < size keeps it right for an empty table, where size - 2 would go below zero.
    for (int i = 1; i + 1 < int(customers.size()); ++i)
        if (!upperCaseIs(customers[i].Ragione_Sociale, notesUpper)) out << customers[i].Ragione_Sociale;
}

void readCausalEntries(QStringList& out, bool translateFixedWords) {
    // The first entry is a single blank, not an empty text; movementConditions tests the causal
    // with blank, so it still means no choice.
    out << QStringLiteral(" ") << stationKindWord(QStringLiteral("Fattura"));
    for (const QString& word : fixedCausals()) out << (translateFixedWords ? Traduci(word) : word);
    for (const char* table : {"TabCausaliCarico", "TabCausaliBolle"}) {
        // A table's name can't be bound as a value, so it is put into the text; it comes only from
        // the two fixed names above.
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Descrizione FROM %1 ORDER BY Descrizione").arg(QLatin1String(table)));
        while (q.next()) out << text(q.value(0));
    }
}

void readDepartmentEntries(QStringList& out) {
    const std::vector<RecordRepartoRam>& departments = RepartiRam();
    // The last element of the department table is a spare and is left out. The blank entry for no
    // choice stands at the end here, not at the start, so an index in this list equals the index
    // in the table.
    for (int i = 0; i + 1 < int(departments.size()); ++i) out << departments[i].Descrizione;
    out << QStringLiteral(" ");
}

void readMaterialEntries(QStringList& out) {
    out << QString();
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT NomeElemento FROM TipoMateriale ORDER BY Pos"));
    while (q.next()) out << text(q.value(0));
}

void readInventoryEntries(QStringList& out) {
    // Newest inventory first and without an empty entry. The description is what inventoryDate and
    // reconcile look an inventory up by.
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Descrizione FROM ListaInventari ORDER BY DataInventario DESC"));
    while (q.next()) out << text(q.value(0));
}

namespace {
// Turns a reader that appends to a list into one that returns it. Readers with a further argument,
// such as the causals, don't fit the pointer and have their own few lines.
QStringList entriesOf(void (*read)(QStringList&)) {
    QStringList out;
    read(out);
    return out;
}
}  // namespace

QStringList genreEntries() { return entriesOf(readGenreEntries); }
QStringList supplierEntries() { return entriesOf(readSupplierEntries); }
QStringList customerEntries() { return entriesOf(readCustomerEntries); }
QStringList causalEntries(bool translateFixedWords) {
    QStringList out;
    readCausalEntries(out, translateFixedWords);
    return out;
}
QStringList departmentEntries() { return entriesOf(readDepartmentEntries); }
QStringList materialEntries() { return entriesOf(readMaterialEntries); }
QStringList inventoryEntries() { return entriesOf(readInventoryEntries); }

QDate firstOfMonth(const QDate& d) {
    const QString t = station().italian() ? QStringLiteral("1/%1/%2").arg(d.month()).arg(d.year())
                                        : QStringLiteral("%1/1/%2").arg(d.month()).arg(d.year());
    return station().italian() ? readRegionalDate(t) : QDate(d.year(), d.month(), 1);
}

namespace {

// A totals line: the word in the station's language, ": " and the figure.
QString totalLine(const char* word, const QString& figure) { return Traduci(QString::fromUtf8(word)) + QStringLiteral(": ") + figure; }

// "Stampa del", the day and the print's heading (its leading blanks kept), in the station's language.
QString printedTitle(const QDate& today, const QString& heading) {
    // Counts the outer blanks so that they can be set back before the translated words; the
    // translation is looked up without them. A heading of two blanks and six letters gives 8 - 6 =
    // 2. Trailing blanks would be counted too, so they are expected only in front.
    const qsizetype words = heading.size() - heading.trimmed().size();
    return Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(today) + heading.left(words) +
           Traduci(heading.trimmed());
}

}  // namespace

// The figures arrive as finished texts and are only labelled here. Kilograms and litres get a line
// just when they are above zero, so the foot holds four to six lines.
PrintJob incomingPrintJob(const QDate& today, const QString& heading, const QString& supplier, const QString& barcode,
                          const QString& genre, const IncomingTotalTexts& t) {
    QStringList totals{totalLine("Totale Articoli", t.articles), totalLine("Totale Pezzi", t.pieces)};
    if (positive(t.kilograms)) totals << totalLine("Totale Kg", t.kilograms);
    if (positive(t.litres)) totals << totalLine("Atteso Lt", t.litres);
    totals << totalLine("Totale Costo", t.cost) << totalLine("Media Acquisto", t.average);
    return listJob(printedTitle(today, heading),
                   Traduci(QStringLiteral("Selezioni:")) + QLatin1Char(' ') + selections(supplier, barcode, genre), totals);
}

PrintJob outgoingPrintJob(const QDate& today, const QString& heading, const QDate& from, const QDate& to,
                          const QString& supplier, const QString& barcode, const QString& genre, const ListModel& outgoing,
                          const QString& kilograms) {
    double pieces = 0;
    Currency sales;
    for (const ListItem& row : outgoing.items()) {
        // Adds the quantity cell of each row whatever its unit; the kilograms come separately as a
        // text and get their own line only when positive.
        pieces += quantityOf(row.SubItems(7));
        // The sum of what the list shows: a sale cell that is no number adds nothing.
        if (isRegionalNumber(row.SubItems(12))) sales += outgoingRowMoney(row).second;
    }
    QStringList totals{totalLine("Totale Pezzi", FormattaEuro(regionalNumberText(pieces), false)),
                       totalLine("Totale Vendite", amountText(sales, false))};
    if (positive(kilograms)) totals << totalLine("Totale Kg", kilograms);
    return listJob(printedTitle(today, heading),
                   Traduci(QStringLiteral("Selezioni:")) + QLatin1Char(' ') + regionalShortDate(from) + QStringLiteral(" - ") +
                       regionalShortDate(to) + selections(supplier, barcode, genre),
                   totals);
}

// Checks that the quantity and sale cells of the rows are numbers before they are added up. For a
// cell that isn't, the caller's function is given an action that fails with error 13 and decides:
// true goes on with the next cell, false stops the check and makes the result false.
bool outgoingCellsAddUp(const ListModel& outgoing, const std::function<bool(const std::function<void()>& addition)>& failed) {
    for (const ListItem& row : outgoing.items())
        for (int column : {7, 12}) {
            const QString cell = row.SubItems(column);
            if (isRegionalNumber(cell)) continue;
            // The action refers to the cell of this pass, so it may be run only while failed is
            // running and must not be stored for later.
            const auto addition = [&cell] {
                if (!isRegionalNumber(cell)) throw AppError(13, QStringLiteral("Type mismatch"));
            };
            if (!failed(addition)) return false;
        }
    return true;
}

// Meant for the rows of productSums, with loaded, sold and stock in cells 1, 3 and 5. The rows of
// productSummary are laid out one place further on and have their own function,
// productSummaryTotals.
ProductTotals productTotalsOfRows(const ListModel& products) {
    ProductTotals t;
    for (const ListItem& row : products.items()) {
        t.loaded += quantityOf(row.SubItems(1));
        t.sold += quantityOf(row.SubItems(3));
        t.stock += quantityOf(row.SubItems(5));
        t.cost += tagMoney(row, 0);
        t.sales += tagMoney(row, 1);
    }
    return t;
}

PrintJob productsPrintJob(const QDate& from, const QDate& to, const QString& supplier, const QString& barcode,
                          const QString& genre, const ProductTotals& t) {
    // The five lines land in places 1 to 5 of the foot, and the alignment loop below relies on
    // that count and order.
    const QStringList totals{totalLine("Totale Qtà Car.", regionalNumberText(t.loaded)),
                             totalLine("Totale Costo Car.", amountText(t.cost, false)),
                             totalLine("Totale Qtà Ven.", regionalNumberText(t.sold)),
                             totalLine("Totale Vendita", amountText(t.sales, false)),
                             totalLine("Totale Giacenza", regionalNumberText(t.stock))};
    PrintJob job = listJob(Traduci(QStringLiteral("STAMPA PRODOTTI CARICATI E VENDUTI dal:")) + QLatin1Char(' ') + regionalShortDate(from) +
                               QLatin1Char(' ') + Traduci(QStringLiteral("Al")) + QLatin1Char(' ') + regionalShortDate(to),
                           Traduci(QStringLiteral("Selezioni:")) + QLatin1Char(' ') + selections(supplier, barcode, genre), totals);
    // The load totals centred, the sale and stock totals to the right.
    for (int k = 1; k <= 5; ++k) job.array[3].Allineamento[static_cast<size_t>(k)] = k <= 2 ? 1 : 2;
    return job;
}

// Loads the incoming movements in the flat layout, with one set of totals in place of the groups
// of loadIncoming. The department filter isn't applied, and size, colour and material are shown
// only on request.
MovementListLoad loadIncomingMovements(const DayRange& days, const BoundConditions& search, const ProductFilter& filter,
                                       bool sizesAndColours, const QString& object,
                                       const std::function<void(int, int)>& progress) {
    const QString proc = QStringLiteral("CaricaMovimentiCarico");
    MovementListLoad out;
    MovementTotals& t = out.totals;
    // Kept outside the first step because the second loop needs both the records and their number,
    // which is the end of the loading bar.
    std::vector<QSqlRecord> found;
    runStep(object, proc, [&] {
        QSqlQuery q = movementsOfDays(QStringLiteral("DataCarico, OraCarico, CodBarre, Causale, Quantità, um, PrezzoAcquisto, "
                                                     "PrezzoVendita, CodFornitore, CodCliente, NumLotto, Note, TipoDocumento, "
                                                     "NumDocumento, DataDocumento, Giacenza, NumColli"),
                                      QStringLiteral("MovimentiCarico"), days, search);
        while (q.next()) found.push_back(q.record());
    });
    for (const QSqlRecord& r : found) {
        runStep(object, proc, [&] {
            const RecordProdottoRam* p = productOf(text(r.value(2)));
            if (!passes(filter, p, false)) return;
            const double quantity = number(r.value(4));
            const Currency cost = loadValue(quantity, Currency::fromVariant(r.value(6)));
            const Currency sale = centsFromStored(r.value(7));
            const auto supplier = code(r.value(8)), customer = code(r.value(9));
            const QDate documentDay = day(r.value(14));
            ListItem it;
            // This list shows the day in a fixed form with a two-digit year, whatever the
            // station's region; an invalid day gives an empty text.
            it.Text = day(r.value(0)).toString(QStringLiteral("dd/MM/yy"));
            // Size, colour and material stay as empty cells when they aren't wanted, so the
            // numbers after them don't shift. productSummary reads quantity 3, cost 5, barcode 13
            // and kind 14. The barcode is the product's own, hence empty when the product is
            // unknown.
            const QStringList cells{p ? p->Descrizione : QString(), shownKind(text(r.value(3))), regionalNumberText(quantity), text(r.value(5)),
                                    amountDisplay(cost), sizesAndColours && p ? p->Taglia : QString(),
                                    sizesAndColours && p ? p->Colore : QString(), sizesAndColours && p ? p->TipoMateriale : QString(),
                                    supplier ? CercaCodFornitore(*supplier) : QStringLiteral("0"),
                                    customer ? CercaCodCliente(*customer) : QStringLiteral("0"), text(r.value(10)), text(r.value(11)),
                                    p ? p->BarCode : QString(), shownKind(text(r.value(12))), text(r.value(13)),
                                    documentDay.isValid() ? regionalShortDate(documentDay) : QString(), text(r.value(1)),
                                    regionalNumberText(number(r.value(15))), regionalNumberText(p ? p->Quantita : 0.0)};
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
            // Here the Key is the supplier's code, with 0 for none, and not the warehouse as in
            // incomingRow; incomingTotalsOfRows therefore doesn't fit these rows.
            it.Key = QString::number(supplier.value_or(0));
            it.Tag = moneyTag({cost, sale});
            out.rows.push_back(std::move(it));
            ++t.articles;
            t.addQuantity(text(r.value(5)), quantity);
            t.packages += number(r.value(16));
            t.purchase += cost;
            t.sale += sale;
            if (progress) progress(int(out.rows.size()), int(found.size()));
        });
    }
    t.setAverages();
    return out;
}

// Sums loads and sales per product like productSums, but joins by barcode and expects the incoming
// rows of loadIncomingMovements. A supplier, if given, must match exactly and limits the products
// listed. Cells that are no number are changed to "0" in the lists handed in.
std::vector<ListItem> productSummary(ListModel& incoming, ListModel& outgoing, const QString& supplierBox) {
    struct Sums {
        double loaded = 0, sold = 0;
        Currency cost, sales;
    };
    const ProductTable& products = ProdottiRam();
    QHash<QString, Sums> byBarcode;  // the barcode as the rows hold it, case kept: the listed products'
    for (int i = 1; i < products.ubound(); ++i)
        if (blank(supplierBox) || supplierBox == products[i].Fornitore) byBarcode.insert(products[i].BarCode, Sums{});
    // The lists as they stand: every row of a listed product counts, a requisition too; a
    // supplier's credit note takes its goods and their value off, as the incoming totals do. A
    // cell that is no number reads "0" in its list and adds nothing.
    const auto numberOrZero = [](ListItem& row, int cell) {
        // Returns whether the cell may be added, so that a cell just set to "0" is skipped
        // together with the amount in its Tag.
        if (isRegionalNumber(row.SubItems(cell).trimmed())) return true;
        row.setSubItems(cell, QStringLiteral("0"));
        return false;
    };
    const MovementWords words = MovementWords::current();
    for (int k = 1; k <= incoming.count(); ++k) {
        ListItem& row = incoming.item(k);
        // A row whose barcode isn't among the listed products is passed over, which is also how
        // the supplier choice reaches the movements. The iterator lets the sums be changed in
        // place.
        const auto s = byBarcode.find(row.SubItems(13));
        if (s == byBarcode.end()) continue;
        const int sign = purchaseSign(row.SubItems(14), words);
        // Quantity and cost are judged apart: a row with an unreadable quantity still adds its
        // cost, and the other way round.
        if (numberOrZero(row, 3)) s->loaded += sign * quantityOf(row.SubItems(3));
        if (numberOrZero(row, 5)) s->cost += tagMoney(row, 0) * sign;
    }
    for (int k = 1; k <= outgoing.count(); ++k) {
        ListItem& row = outgoing.item(k);
        const auto s = byBarcode.find(row.SubItems(25));
        if (s == byBarcode.end()) continue;
        if (numberOrZero(row, 7)) s->sold += quantityOf(row.SubItems(7));
        if (numberOrZero(row, 12)) s->sales += outgoingRowMoney(row).second;
    }
    incoming.changed();
    outgoing.changed();
    std::vector<ListItem> out;
    for (int i = 1; i < products.ubound(); ++i) {
        const RecordProdottoRam& p = products[i];
        if (!blank(supplierBox) && supplierBox != p.Fornitore) continue;
        const Sums s = byBarcode.value(p.BarCode);
        ListItem it;
        // The row's own text is a plain "0" and the description starts at cell 1, which puts
        // loaded and sold quantity in 2 and 4 and the barcode in 8.
        it.Text = QStringLiteral("0");
        const QStringList cells{p.Descrizione, regionalNumberText(s.loaded), amountRegionalText(s.cost), regionalNumberText(s.sold),
                                amountRegionalText(s.sales), p.Fornitore, QString::number(p.CodFornitore), p.BarCode};
        for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
        it.Tag = moneyTag({s.cost, s.sales});
        out.push_back(std::move(it));
    }
    return out;
}

// The summary has no stock column, so the stock is looked up through the barcode in cell 8 and is
// the one the product table holds at the time of the call. A barcode no longer found adds no
// stock, while its quantities and amounts still count.
ProductTotals productSummaryTotals(const ListModel& summary) {
    ProductTotals t;
    for (const ListItem& row : summary.items()) {
        t.loaded += quantityOf(row.SubItems(2));
        t.sold += quantityOf(row.SubItems(4));
        t.cost += tagMoney(row, 0);
        t.sales += tagMoney(row, 1);
        if (const RecordProdottoRam* p = productOf(row.SubItems(8))) t.stock += p->Quantita;
    }
    return t;
}
