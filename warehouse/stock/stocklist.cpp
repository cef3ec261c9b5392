/*
 * Turns the stock window's filter into bound SQL conditions and reads the matching stock rows in
 * two passes. The first pass fetches row keys, barcodes and what the totals need; the second
 * builds the visible cells from full rows, on demand by key. The opening search can be read in
 * advance on a background thread, and its result is held in a single static slot until a search
 * takes it or finds that it no longer applies. Other functions total rows from the product data in
 * memory, test one product against the same filter, and prepare the columns, selection line and
 * totals for printing.
 */
#include "warehouse/stock/stocklist.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "core/forms/listviewrows.h"
#include "platform/apperror.h"

#include <QHash>
#include <QLocale>
#include <future>
#include <memory>
#include <cmath>

using platform::Currency;

namespace {

// A criterion made only of spaces counts as blank, so it adds no condition.
bool filled(const QString& s) { return !s.trimmed().isEmpty(); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Scales, rounds to a whole number and scales back: 0.125 at 2 decimals becomes 12.5, then 12,
// then 0.12.
double roundTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::nearbyint(v * f) / f;  // halves to the even digit (default rounding mode)
}

// The number typed in the quantity box: a point as decimal mark, nothing else.
std::optional<double> invariantNumber(const QString& s) {
    // An empty result keeps text that is no number apart from a typed 0, so the caller can refuse
    // the first and search for the second.
    bool ok = false;
    const double v = QLocale::c().toDouble(s.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

// The unit cost is brought to cents before any multiplication: a stored 2.346 becomes 2.35, and 4
// pieces cost 9.40 rather than 9.38. The listing totals and the row cells both go through here, so
// they start from the same unit cost.
Currency stockUnitCost(const QVariant& cost) { return centsHalfEven(Currency::fromVariant(cost)); }

StockLookups defaultStockLookups() {
    StockLookups l;
    l.departmentCode = [](const QString& name) { return warehouseNeighbours().departmentCode(name); };
    l.stockItemCode = [](const QString& barcode) { return warehouseNeighbours().stockItemCode(barcode); };
    // No matching row and a failed read both give an empty result, the failure being logged first.
    // stockConditions then adds no producer condition, and the search goes on with its other
    // criteria.
    l.producerCode = [](const QString& name) -> std::optional<QString> {
        try {
            const QVariant v = DbPuntoCassa.scalar(
                QStringLiteral("SELECT CodProduttore FROM Produttori WHERE UPPER(NomeProduttore) = UPPER(?)"), {name});
            if (!v.isValid()) return std::nullopt;
            return text(v);
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Magazzino"), QStringLiteral("CmdCercaMagazzino_Click"));
            return std::nullopt;
        }
    };
    return l;
}

// Criteria are added in a fixed order and their values are bound, not written into the text. The
// order matters beyond style: takeAheadListing recognises the opening search by comparing the
// statement text and the value list, so equal filters must give equal output. The two lookups of
// codes that come back as 0 or empty are turned into a condition that matches nothing, not left
// out.
BoundConditions stockConditions(const StockFilter& f, const StockLookups& lookups) {
    BoundConditions w;
    if (filled(f.Descrizione)) w.addPrefix(QStringLiteral("Magazzino.Descrizione"), f.Descrizione.trimmed());
    if (filled(f.Reparto)) {
        const qint16 code = lookups.departmentCode(f.Reparto);
        if (code == 0) w.addIn(QStringLiteral("Prodotti.CodReparto"), {});  // no such department: nothing
        else w.addEqual(QStringLiteral("Prodotti.CodReparto"), code);
    } else {
        // With no department chosen the product must still have a department code above 0. A stock
        // row without a joined product has a null code here, and a null comparison is not true in
        // SQL, so such rows drop out despite the LEFT JOIN.
        w.addCompare(QStringLiteral("Prodotti.CodReparto"), QStringLiteral(">"), 0);
    }
    if (!f.CodiceBarre.isEmpty()) {
        const QString code = lookups.stockItemCode(f.CodiceBarre);
        if (code.isEmpty()) w.addIn(QStringLiteral("Magazzino.CodMateriale"), {});  // a barcode of no item: nothing
        else w.addCompare(QStringLiteral("Magazzino.CodMateriale"), QStringLiteral("="), code);
    }
    // Only an empty box means no quantity condition. Spaces alone get past this test, fail to read
    // as a number and raise the mismatch error, just as letters do.
    if (!f.Qta.isEmpty()) {
        const std::optional<double> q = invariantNumber(f.Qta);
        if (!q) throw AppError(3464, QStringLiteral("Data type mismatch in criteria expression."));
        static const char* ops[] = {">", "=", "<"};
        // The option picks the operator by position: quantity 5 with option 2 asks for less than
        // 5. A value outside 0 to 2 falls back to at least 5 and also keeps the index inside the
        // array.
        const QString op = f.OptQta >= 0 && f.OptQta <= 2 ? QLatin1String(ops[f.OptQta]) : QStringLiteral(">=");
        w.addCompare(QStringLiteral("Magazzino.Quantità"), op, *q);
    }
    if (f.SottoScorta) w.addColumns(QStringLiteral("Magazzino.Quantità"), QStringLiteral("<"), QStringLiteral("Magazzino.Minimo"));
    if (filled(f.Genere)) w.addCompare(QStringLiteral("Magazzino.Genere"), QStringLiteral("="), f.Genere);
    if (filled(f.Fornitore)) w.addTrimmedEqualNoCase(QStringLiteral("Magazzino.Fornitore"), f.Fornitore);
    if (!f.CodProdFor.isEmpty()) w.addCompare(QStringLiteral("Magazzino.CodProdottoFornitore"), QStringLiteral("="), f.CodProdFor);
    if (filled(f.Produttore))
        if (const std::optional<QString> code = lookups.producerCode(f.Produttore))
            w.addCompare(QStringLiteral("Magazzino.CodProdottoFornitore"), QStringLiteral("="), *code);
    if (filled(f.Taglia)) w.addCompare(QStringLiteral("Magazzino.Taglia"), QStringLiteral("="), f.Taglia);
    if (filled(f.Colore)) w.addCompare(QStringLiteral("Magazzino.Colore"), QStringLiteral("="), f.Colore);
    if (filled(f.Misura)) w.addCompare(QStringLiteral("Magazzino.TipoMateriale"), QStringLiteral("="), f.Misura);
    // This condition is added whatever the filter holds, so the text after WHERE is not left empty
    // by a blank filter.
    w.addCompare(QStringLiteral("Magazzino.IdMagazzino"), QStringLiteral("="), f.IdMagazzino);
    return w;
}

namespace {

// StockColumns looks these up by field name, so their order here may change, but a renamed or
// removed column would make its cell read as null.
const QString kStockColumns = QStringLiteral(
    "Magazzino.Eliminato, Magazzino.CodMateriale, Magazzino.BarCode, Magazzino.CodProdottoFornitore, "
    "Magazzino.Descrizione, Magazzino.Genere, Magazzino.Quantità, Magazzino.Minimo, Magazzino.UnitaMisura, "
    "Magazzino.Fornitore, Magazzino.Taglia, Magazzino.Colore, Magazzino.TipoMateriale, Magazzino.CodPv, "
    "Prodotti.Costo, Prodotti.Prezzo1, Prodotti.NumOrdine, Prodotti.DataOrdine, Prodotti.CodReparto, Prodotti.Cod, "
    "Prodotti.Prezzo2, Prodotti.CentroStampa, Prodotti.PrezzoAttivo");
// Ends in WHERE, so each statement built on it must go on with a condition. The LEFT JOIN leaves
// the Prodotti columns null where no product has the barcode.
const QString kStockJoin = QStringLiteral(" FROM Magazzino LEFT JOIN Prodotti ON Magazzino.BarCode = Prodotti.BarCodeField WHERE ");
const QString kStockOrder = QStringLiteral(" ORDER BY Magazzino.Descrizione ASC");

}  // namespace

QString stockStatement(const BoundConditions& where) {
    return QStringLiteral("SELECT ") + kStockColumns + kStockJoin + where.sql() + kStockOrder;
}

namespace {

// ListingRead::add reads these seven columns by position, 0 to 6, so a change of order here needs
// the same change there. Join and sorting are shared with stockStatement.
QString listingStatement(const BoundConditions& where) {
    return QStringLiteral("SELECT Magazzino.rowid, Prodotti.rowid, Magazzino.UnitaMisura, Magazzino.Quantità, "
                          "Prodotti.Costo, Prodotti.Prezzo1, Magazzino.BarCode") +
           kStockJoin + where.sql() + kStockOrder;
}

// The listing's rows as read, before their units are classed: each unit text once, and each row's
// quantity with its cost and sale already multiplied (what a row adds to the totals but its unit).
struct ListingRead {
    std::vector<std::pair<qint64, qint64>> keys;
    QStringList barcodes;
    QStringList units;  // the distinct unit texts, in the order first read
    struct Amounts {
        int unit;
        double quantity;
        Currency cost, sale;
    };
    std::vector<Amounts> amounts;
    QHash<QString, int> unitAt;

    // row gives cells as platform::Rows gives them (isNull, value, text, number)
    template <class Row>
    void add(const Row& q) {
        // A stock row without a product still needs a pair of keys, so kNoJoinedKey stands in for
        // the absent second rowid.
        keys.push_back({q.value(0).toLongLong(), q.isNull(1) ? kNoJoinedKey : q.value(1).toLongLong()});
        barcodes << q.text(6);
        const QString unit = q.text(2);
        // Each row stores an index into the distinct units instead of the text: KG, PZ, KG gives
        // the units KG and PZ and the indexes 0, 1, 0. Classing then runs once per distinct text,
        // not once per row.
        auto known = unitAt.constFind(unit);
        if (known == unitAt.constEnd()) {
            known = unitAt.insert(unit, int(units.size()));
            units << unit;
        }
        const double quantity = q.number(3);
        amounts.push_back({*known, quantity, stockUnitCost(q.value(4)) * quantity, Currency::fromVariant(q.value(5)) * quantity});
    }

    // The listing, the totals summed in the rows' order; each unit's class found once.
    StockListing listing() && {
        // Callable only on an expiring object, because the keys and barcodes are moved out and the
        // read is spent afterwards. The classes are built in the order of the units, so a row's
        // unit index fits both lists.
        std::vector<StockUnit> classes;
        classes.reserve(size_t(units.size()));
        for (const QString& u : units) classes.push_back(stockUnit(u));
        StockListing out;
        out.keys = std::move(keys);
        out.barcodes = std::move(barcodes);
        for (const Amounts& a : amounts) out.totals.addAmounts(classes[size_t(a.unit)], a.quantity, a.cost, a.sale);
        return out;
    }
};

// A row of a read connection with the cells of platform::Rows.
struct ApartCells {
    // Only a reference is held, so this wrapper must not outlive the row handed to the reading
    // callback.
    const platform::RawRow& row;
    bool isNull(int c) const { return row.isNull(c); }
    QVariant value(int c) const { return row.isNull(c) ? QVariant() : row.value(c); }
    QString text(int c) const { return row.isNull(c) ? QString() : row.value(c).toString(); }
    double number(int c) const { return row.isNull(c) ? 0 : row.value(c).toDouble(); }
};

// The opening search's listing read on a connection of its own, begun at the start: taken by the
// first search of the same statement when nothing was written to the file since it began.
struct AheadListing {
    std::future<ListingRead> rows;
    QString sql, file, opening;
    QVariantList values;
    // Both marks start at -1, meaning not known. A read whose version is still negative is refused
    // by takeAheadListing, since nothing could show that the file stayed the same.
    qint64 written = -1, version = -1;
};
AheadListing& aheadListing() {
    static AheadListing a;
    return a;
}
// A read that no search took, kept until it ends (a future of std::async waits for its thread
// when it is destroyed, which a search must not do).
std::future<ListingRead>& unusedAhead() {
    static std::future<ListingRead> f;
    return f;
}

// SQLite changes data_version when another connection commits to the file, but not for writes made
// through this same connection. That is why the callers compare rowsWritten as well. A closed
// database or a failed query gives -1.
qint64 stockFileVersion() {
    try {
        return DbBar.isOpen() ? DbBar.scalar(QStringLiteral("PRAGMA data_version")).toLongLong() : -1;
    } catch (...) {
        return -1;
    }
}

// There is room for one unused read. If an earlier one is still held, it is waited for before
// being replaced, so this can block when two reads are discarded in quick succession.
void putAside(std::future<ListingRead> f) {
    if (!f.valid()) return;
    if (unusedAhead().valid()) unusedAhead().wait();
    unusedAhead() = std::move(f);
}

// The slot serves one attempt: it is emptied before the checks, so a search that does not match
// also uses up the read, and later searches go to the file.
std::optional<ListingRead> takeAheadListing(const QString& sql, const QVariantList& values) {
    AheadListing& a = aheadListing();
    if (!a.rows.valid()) return std::nullopt;
    AheadListing taken = std::move(a);
    a = AheadListing{};
    // The read counts only if the statement, its values, the file, the opening of that file and
    // both write marks are all unchanged. One difference is enough to discard it, since the rows
    // might then be stale or belong to another search.
    const bool holds = DbBar.isOpen() && taken.sql == sql && taken.values == values && taken.file == DbBar.path() &&
                       taken.opening == DbBar.openingId() && taken.written == DbBar.rowsWritten() && taken.version >= 0 &&
                       taken.version == stockFileVersion();
    if (!holds) {
        putAside(std::move(taken.rows));
        return std::nullopt;
    }
    try {
        // Waits here if the background read is still running, and rethrows whatever stopped it.
        return taken.rows.get();
    } catch (...) {
        return std::nullopt;  // read again on the window's connection, which reports its own error
    }
}

// Waits for both the pending and the discarded read before clearing them, so no background thread
// is still reading once this returns. It serves as the state reset and also runs before a new read
// ahead begins.
void dropAheadListing() {
    AheadListing& a = aheadListing();
    if (a.rows.valid()) a.rows.wait();
    a = AheadListing{};
    if (unusedAhead().valid()) unusedAhead().wait();
    unusedAhead() = {};
}
// These two constants exist for their initialisers, which register the reset and the startup step
// while static objects are being set up.
[[maybe_unused]] const bool aheadResetRegistered = registerStateReset(&dropAheadListing);
[[maybe_unused]] const bool aheadRegistered = registerStartupStep(&StartupHooks::ReadAheadStock, &readStockListingAhead);

}  // namespace

StockListing readStockListing(const BoundConditions& where) {
    // The same reading as the rows' (its order too), of the keys and what the totals take, cell
    // by cell as stored.
    const QString sql = listingStatement(where);
    // Either path yields the same kind of raw rows, and both are classed and totalled here on the
    // calling thread; the background thread only collects them.
    if (std::optional<ListingRead> ahead = takeAheadListing(sql, where.values())) return std::move(*ahead).listing();
    ListingRead read;
    platform::Rows q(DbBar, sql, where.values());
    while (q.next()) read.add(q);
    return std::move(read).listing();
}

void readStockListingAhead() {
    dropAheadListing();
    if (!DbBar.isOpen()) return;
    try {
        // the stock window's search as it opens: every department, the central warehouse
        const BoundConditions where = stockConditions(StockFilter{}, defaultStockLookups());
        // The marks are taken before the read is started. A write that slips in between then makes
        // them differ at the time of taking, whereas marks taken afterwards could hide it.
        AheadListing a;
        a.sql = listingStatement(where);
        a.values = where.values();
        a.file = DbBar.path();
        a.opening = DbBar.openingId();
        a.written = DbBar.rowsWritten();
        a.version = stockFileVersion();
        // The thread shares ownership of its connection, which therefore lives as long as the task
        // does. The statement and values are copied into the task because the local record is
        // moved into the slot while the task may be running.
        auto db = std::make_shared<platform::ReadConnection>(DbBar);
        a.rows = std::async(std::launch::async, [db, sql = a.sql, values = a.values] {
            ListingRead read;
            db->eachRow(sql, values, [&](const platform::RawRow& row) { read.add(ApartCells{row}); });
            return read;
        });
        aheadListing() = std::move(a);
    } catch (...) {
        // nothing read ahead: the first search reads the file itself and reports what fails there
    }
}

void listStockOnDemand(ListModel& list, std::vector<std::pair<qint64, qint64>> keys, const std::vector<StockDepartment>& departments,
                       const QString& window) {
    // Begins with the two rowids, in the order of each key pair, and stops inside the open IN
    // list, to be completed with the keys of the rows wanted.
    const QString select = QStringLiteral("SELECT Magazzino.rowid, Prodotti.rowid, ") + kStockColumns + kStockJoin +
                           QStringLiteral("Magazzino.rowid IN (");
    // Column positions are found from the first row that arrives and reused for the later ones.
    // They sit behind a shared pointer because the row builder outlives this call and its copies
    // must see the same positions.
    auto columns = std::make_shared<std::optional<StockColumns>>();
    setJoinedRowsOnDemand(list, DbBar, select, std::move(keys),
                          [departments, columns](const QSqlQuery& q, ListItem& it) {
                              if (!*columns) *columns = StockColumns(q.record());
                              // The totals were already summed with the listing, so what stockRow
                              // adds here is thrown away. Passing the real totals would count rows
                              // again as they are shown.
                              StockTotals unused;
                              it = stockRow(q, **columns, departments, unused);
                          },
                          window, QStringLiteral("CaricaMagazzino"));
}

// A keyword other than these three, including none at all, is counted as pieces.
StockUnit stockUnit(const QString& unit) {
    const QString u = unitKeywordOf(unit);
    if (u == QLatin1String("KG")) return StockUnit::Kilograms;
    if (u == QLatin1String("GR")) return StockUnit::Grams;
    if (u == QLatin1String("LT")) return StockUnit::Litres;
    return StockUnit::Pieces;
}

void StockTotals::add(const QString& unit, double quantity, Currency unitCost, Currency price) {
    add(stockUnit(unit), quantity, unitCost, price);
}

void StockTotals::add(StockUnit unit, double quantity, Currency unitCost, Currency price) {
    addAmounts(unit, quantity, unitCost * quantity, price * quantity);
}

// Grams join the kilograms, so 250 GR adds 0.25. The amounts must arrive already multiplied by the
// quantity; the overloads taking unit prices do that first.
void StockTotals::addAmounts(StockUnit unit, double quantity, Currency costOfQuantity, Currency saleOfQuantity) {
    switch (unit) {
    case StockUnit::Kilograms: kilograms += quantity; break;
    case StockUnit::Grams: kilograms += quantity / 1000; break;
    case StockUnit::Litres: litres += quantity; break;
    case StockUnit::Pieces: pieces += quantity; break;
    }
    cost += costOfQuantity;
    sale += saleOfQuantity;
    ++items;
}

// The names must stay in the order of the StockColumns constants that index the array. The lookup
// ignores case, so COLORE finds Colore, and a field that is absent gets -1, which stockRow treats
// as null.
StockColumns::StockColumns(const QSqlRecord& r) {
    static const char* const names[kCount] = {"CodMateriale",
                                                 "BarCode",
                                                 "Descrizione",
                                                 "Genere",
                                                 "Quantità",
                                                 "UnitaMisura",
                                                 "Costo",
                                                 "PrezzoAttivo",
                                                 "CodReparto",
                                                 "Prezzo1",
                                                 "Minimo",
                                                 "CentroStampa",
                                                 "Taglia",
                                                 "COLORE",
                                                 "TipoMateriale",
                                                 "CodProdottoFornitore",
                                                 "Fornitore"};
    for (int k = 0; k < kCount; ++k) at[k] = r.indexOf(QString::fromUtf8(names[k]));
}

// Fills the cells by fixed number, which stockPrintRows and stockTotalsOfRows rely on. With
// quantity 3, cost 2.50, a rate of 22 and price 4.00, cell 7 shows 7.50, cell 9 shows 9.15 and
// cell 11 shows 60. Null figures count as 0, and the row is added to the caller's totals at the
// end.
ListItem stockRow(const QSqlQuery& q, const StockColumns& c, const std::vector<StockDepartment>& departments, StockTotals& totals) {
    const auto r = [&](int column) { return column < 0 ? QVariant() : q.value(column); };
    ListItem it;
    it.Text = text(r(c.at[StockColumns::Code]));
    it.setSubItems(1, text(r(c.at[StockColumns::Barcode])));
    it.setSubItems(2, text(r(c.at[StockColumns::Description])));
    it.setSubItems(3, text(r(c.at[StockColumns::Genre])));
    const QVariant qv = r(c.at[StockColumns::Quantity]);
    const double quantity = qv.isNull() ? 0 : qv.toDouble();
    it.setSubItems(4, qv.isNull() ? QStringLiteral("0") : FormattaNumeroDouble(roundTo(quantity, 3)));
    const QString unit = text(r(c.at[StockColumns::Unit]));
    it.setSubItems(5, unit);
    const QVariant cv = r(c.at[StockColumns::Cost]);
    const Currency unitCost = stockUnitCost(cv);
    it.setSubItems(6, cv.isNull() ? QStringLiteral("0") : amountText(unitCost, true));
    const Currency value = centsHalfEven(unitCost * quantity);
    it.setSubItems(7, amountText(value, true));
    const QVariant av = r(c.at[StockColumns::ActivePrice]);
    double rate = 0;
    // A null or 1 takes the rate from the product's department; another number is itself used as
    // the rate. If no department matches, the rate stays 0 and cell 8 is not set.
    if (av.isNull() || av.toInt() == 1) {
        const QVariant dv = r(c.at[StockColumns::Department]);
        for (const StockDepartment& d : departments)
            if (!dv.isNull() && d.Cod == dv.toInt()) {
                rate = d.Iva;
                it.setSubItems(8, QString::number(d.Iva));
                break;
            }
    } else {
        rate = av.toDouble();
        it.setSubItems(8, regionalNumberText(rate));
    }
    // Works from the unrounded product, not from the value shown in cell 7, so that cents are
    // rounded once.
    it.setSubItems(9, amountText(centsHalfEven((unitCost * quantity) * (rate / 100 + 1)), true));
    const QVariant pv = r(c.at[StockColumns::Price1]);
    const Currency price = pv.isNull() ? Currency() : Currency::fromDouble(pv.toDouble());
    it.setSubItems(10, pv.isNull() ? QStringLiteral("0") : amountText(price, true));
    it.setSubItems(11, QStringLiteral("0"));
    // A zero cost keeps the 0 set above and avoids the division. Otherwise the ratio is rounded to
    // two decimals before the multiplication, which gives a whole percentage.
    if (unitCost != Currency())
        it.setSubItems(11, regionalNumberText(roundTo(price.toDouble() / unitCost.toDouble() - 1, 2) * 100));
    const QVariant mv = r(c.at[StockColumns::Minimum]);
    it.setSubItems(12, mv.isNull() ? QStringLiteral("0") : roundedAmountText(Currency::fromDouble(mv.toDouble())));
    it.setSubItems(13, text(r(c.at[StockColumns::PrintCentre])));
    it.setSubItems(14, text(r(c.at[StockColumns::Size])));
    it.setSubItems(15, text(r(c.at[StockColumns::Colour])));
    it.setSubItems(16, text(r(c.at[StockColumns::MaterialKind])));
    it.setSubItems(17, text(r(c.at[StockColumns::SupplierCode])));
    it.setSubItems(18, text(r(c.at[StockColumns::Supplier])));
    const QVariant dv = r(c.at[StockColumns::Department]);
    if (!dv.isNull())
        for (const StockDepartment& d : departments)
            if (d.Cod == dv.toInt()) {
                it.setSubItems(19, d.Descrizione);
                break;
            }
    it.setSubItems(20, QStringLiteral("0"));
    // The quantity goes in as stored, not rounded to the three decimals of its cell.
    totals.add(unit, quantity, unitCost, price);
    return it;
}

// Finds each row's product again by the barcode in cell 1 and takes the figures from memory, not
// from the cells' text. A row whose product is not found still counts as an item but adds no
// quantity or money. The inventory view swaps in the quantity, cost and price of the inventory
// total and keeps the product's unit.
StockTotals stockTotalsOfRows(const ListModel& list, bool inventoryView) {
    StockTotals t;
    WarehouseNeighbours& n = warehouseNeighbours();
    for (const ListItem& row : list.items()) {
        const int i = n.productIndex(row.SubItems(1));
        const std::optional<StockProductView> p = i > 0 ? n.productAt(i) : std::nullopt;
        if (!p) {
            ++t.items;
            continue;
        }
        double quantity = p->Quantita;
        Currency cost = p->Costo, price = p->Prezzo1;
        if (inventoryView) {
            const std::optional<StockInventoryTotal> v = n.inventoryTotal(i);
            if (!v) {  // no entry for the product in the last run: an item without figures
                ++t.items;
                continue;
            }
            quantity = v->Quantita;
            cost = v->Costo;
            price = v->PrezzoVendita;
        }
        t.add(p->UnitaMisura, quantity, cost, price);
    }
    return t;
}

// Tests a product in memory, without SQL. It starts from warehouse and department, and each later
// check can only turn the answer to false, so their order is free. Here the description may match
// anywhere and is case sensitive, while the SQL search compares it as a prefix.
bool filterStockProduct(const StockFilter& f, const StockProductView& p, double quantityTotal) {
    bool ok = p.IdMagazzino == f.IdMagazzino && p.CodReparto != 0;
    if (filled(f.Descrizione) && !p.Descrizione.contains(f.Descrizione, Qt::CaseSensitive)) ok = false;
    if (filled(f.Reparto) && p.NomeReparto != f.Reparto) ok = false;
    if (filled(f.CodiceBarre) && p.BarCode != f.CodiceBarre) ok = false;
    if (filled(f.CodProdFor) && p.CodProdottoFornitore != f.CodProdFor) ok = false;
    const auto sameUpper = [](const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); };
    if (filled(f.Fornitore) && !sameUpper(p.Fornitore, f.Fornitore)) ok = false;
    if (filled(f.Genere) && !sameUpper(p.Genere, f.Genere)) ok = false;
    if (filled(f.Misura) && !sameUpper(p.TipoMateriale, f.Misura)) ok = false;
    if (filled(f.Taglia) && !sameUpper(p.Taglia, f.Taglia)) ok = false;
    const double q = FormattaNumero(f.Qta, false);
    if (f.OptQta == 0 && !(quantityTotal > q)) ok = false;
    if (f.OptQta == 1 && !(quantityTotal == q)) ok = false;
    if (f.OptQta == 2 && !(quantityTotal < q)) ok = false;
    if (f.SottoScorta && quantityTotal > p.Minimo) ok = false;
    return ok;
}

// True for names beginning with REPARTO in either case, and for names whose text after the first
// seven characters is a number. A shorter name leaves nothing to test and gives false. The comma
// is replaced so that 1,5 reads as a number too.
bool isGenericDepartmentName(const QString& description) {
    if (description.left(7).toUpper() == QLatin1String("REPARTO")) return true;
    const QString rest = description.mid(7).trimmed();
    if (rest.isEmpty()) return false;
    bool ok = false;
    QLocale::c().toDouble(QString(rest).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok;
}

// Empty criteria are skipped. A heading of Selezione with description Vite and size M gives
// "Selezione  - Vite - Tg:M", the double space coming from the blank added here and the one
// opening the separator.
QString stockSelectionLine(const StockFilter& f, const QString& translatedSelections) {
    QString line = translatedSelections + QLatin1Char(' ');
    const std::pair<const QString*, const char*> parts[] = {
        {&f.Descrizione, " - "}, {&f.Reparto, " - "}, {&f.Fornitore, " - "},  {&f.Produttore, " - "},
        {&f.CodiceBarre, " - "}, {&f.CodProdFor, " - "}, {&f.Genere, " - "}, {&f.Taglia, " - Tg:"},
        {&f.Colore, " - "},      {&f.Misura, " - Mis.:"}, {&f.Qta, " - Qtà: "}};
    for (const auto& [value, separator] : parts)
        if (!value->isEmpty()) line += QString::fromUtf8(separator) + *value;
    return line;
}

ListModel stockPrintRows(const ListModel& list, bool sizesAndColours, const std::vector<ListPreviewRecords::Column>& columns) {
    // The stock list's cells (0 the item text) under each print column, in the print's order.
    std::vector<int> cells{1, 2, 3, 4, 5, 12, 6, 10, 18};
    // These four follow the base nine in the same order as the extra columns of stockPrintRecords.
    // The two lists must change together, because the caller's columns are used only when the
    // counts agree.
    if (sizesAndColours) cells.insert(cells.end(), {19, 14, 15, 16});
    ListModel paper;
    paper.Name = list.Name;
    // The page lays its columns out from the preview's list: each print column keeps its own
    // caption, alignment and width (millimetres of the 183 a portrait page gives 9000 twips).
    const bool own = columns.size() == cells.size();
    for (size_t k = 0; k < cells.size(); ++k) {
        // A caller's column 29 millimetres wide becomes 1426 twips. Without a matching set,
        // caption and width come from the stock list itself, whose columns are numbered one higher
        // than the cells, and a hidden column gets 1440 twips so that it still prints.
        if (own) {
            const ListPreviewRecords::Column& c = columns[k];
            const int alignment = c.alignment == 1 ? 2 : c.alignment == 2 ? 1 : 0;  // the list's codes: 1 right, 2 centre
            paper.addColumn(c.caption, static_cast<int>(std::lround(c.width * 9000.0 / 183.0)), alignment);
        } else {
            const ListColumn& from = list.column(cells[k] + 1);
            paper.addColumn(from.Text, from.Width > 0 ? from.Width : 1440, from.Alignment);
        }
    }
    // The first chosen cell becomes the new row's own text, so the subitems start from 1.
    list.eachRow([&](const ListItem& row) {
        ListItem& it = paper.add(row.cell(cells[0]));
        for (size_t k = 1; k < cells.size(); ++k) it.setSubItems(int(k), row.cell(cells[k]));
    });
    return paper;
}

ListPreviewRecords stockPrintRecords(const QString& title, const QString& selection, bool sizesAndColours,
                                     const StockTotalLabels& l, const std::function<QString(const QString&)>& tr) {
    ListPreviewRecords r;
    r.title = title;
    r.selection = selection;
    r.notes = QStringLiteral("*");
    r.columns = {{"Cod.Barre", 29, 1}, {"Descrizione", 60, 0}, {"Genere", 18, 0},  {"Qtà", 14, 2}, {"UM", 8, 1},
                 {"Min.", 10, 2},      {"Costo", 16, 2},       {" Vendita", 16, 2}, {"Fornitore", 20, 0}};
    // With these the count goes from nine to thirteen, matching the cells that stockPrintRows
    // picks.
    if (sizesAndColours) r.columns.insert(r.columns.end(), {{"Reparto", 0, 0}, {"Taglia", 12, 0}, {"Colore", 14, 0}, {"Misura", 12, 0}});
    const auto entry = [&tr](const char* label, const QString& value, int alignment) {
        return ListPreviewRecords::Total{tr(QString::fromUtf8(label)) + QStringLiteral(": ") + value, alignment};
    };
    // The labels arrive as formatted text, so they are read back as numbers to decide whether a
    // total is worth printing.
    const auto positive = [](const QString& s) { return FormattaNumero(s, false) > 0; };
    r.totals = {entry("Totale Costo", l.cost, 2), entry("Totale Articoli", l.items, 1), entry("Totale Pezzi", l.pieces, 1)};
    if (positive(l.kilograms)) r.totals.push_back(entry("Totale Kg", l.kilograms, 2));
    // This blank entry is added whether or not the kilograms were, so it sits fourth or fifth
    // depending on them.
    r.totals.push_back({});
    if (positive(l.litres)) r.totals.push_back(entry("Atteso Lt", l.litres, 2));
    r.totals.push_back(entry("Atteso Vendita", l.sale, 2));
    return r;
}
