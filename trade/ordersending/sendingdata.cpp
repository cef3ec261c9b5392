/*
 * Reads supplier order rows from OrdiniInviati, shapes them into OrderLines, fills the lists that
 * show them and records an order once it is sent. lineOf turns a stored row into a line and
 * describeLines adds the descriptions afterwards; buildOrder merges waiting rows into the lines to
 * show but keeps each row unmerged in original. registerSentOrder works from original by row ID,
 * so merging never hides which stored rows to update. States are compared as keywords and put into
 * the station's words only for display, and the readers accept both stored forms.
 */
#include "trade/ordersending/sendingdata.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/programcounters.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/numberkey.h"
#include "platform/unitofwork.h"
#include "warehouse/orderarchive.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

using platform::Currency;

namespace ordersending {

namespace {

QString numberText(double v) { return regionalNumberText(v); }

// Only the decimal mark changes and no grouping is added: "12.5" becomes "12,5" where the station
// uses a comma.
QString plainMoney(Currency value) {
    QString t = value.toText();
    return t.replace(QLatin1Char('.'), regionalMarks().decimal);
}

// A missing or unreadable date gives an empty cell.
QString dateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    return d.isValid() ? regionalShortDate(d.date()) : QString();
}

QString keyword(const char* italian) { return parolaChiave(QString::fromUtf8(italian)); }

// The states of a row waiting to be sent, "In Ordine" and "Stornato", in both stored forms (the
// keyword, or the station's word of an older row): the bound values of "Stato IN (?, ?, ?, ?)".
QVariantList waitingStates() { return keywordVariants(QStringLiteral("In Ordine")) + keywordVariants(QStringLiteral("Stornato")); }


// Reads the code through a double, so "12.0" gives 12 and a fraction is cut off; empty or
// non-numeric text gives 0.
qint32 codeOf(const QVariant& v) {
    bool ok = false;
    const double d = ram::text(v).trimmed().toDouble(&ok);
    return ok ? static_cast<qint32>(d) : 0;
}

// lineOf reads these columns by position, from ID at 0 to Costo at 13, so a new column belongs at
// the end.
const QString kRowColumns = QStringLiteral(
    "ID, NumOrdine, CodFornitore, Stato, BarCode, TipologiaImballo, NumColli, Qta, um, CodProdFor, Prezzo, Note, NumOrdineFornitore, "
    "Costo");

// Leaves the description empty: whoever reads lines must pass them to describeLines before showing
// them.
OrderLine lineOf(const QSqlQuery& q) {
    OrderLine l;
    l.rowId = q.value(0).toLongLong();
    l.customerOrder = ram::int32(q.value(1));
    l.supplierCode = codeOf(q.value(2));
    l.state = storedExactly(ram::text(q.value(3)));  // an older row's station word read as its keyword
    l.barcode = ram::text(q.value(4));
    // A null packaging stays unset, which mergeKey treats as never merging; an empty text is a
    // value and can merge.
    if (!q.value(5).isNull()) l.packaging = ram::text(q.value(5));
    const double packages = ram::number(q.value(6));
    // Missing, zero or negative packages count as 1, which keeps the division below defined. Qta
    // 12 with NumColli 4 gives 3 per package; with NumColli 0 it gives 1 package of 12.
    l.colli = !q.value(6).isNull() && packages > 0 ? packages : 1;
    l.total = ram::number(q.value(7));
    l.perPackage = l.total / l.colli;
    l.unit = ram::text(q.value(8));
    l.supplierProductCode = ram::text(q.value(9));
    l.note = ram::text(q.value(11));
    l.supplierOrder = ram::int32(q.value(12));
    // An order to a supplier is priced at the cost agreed on its row, never at the shop's sale
    // price: a customer order's row keeps the customer's amount in Prezzo.
    if (!q.value(13).isNull()) l.unitPrice = centsFromStored(q.value(13));
    // Product indexes start at 1, so a result of 0 or less means not found, and the amount is then
    // worked out with a VAT rate of 0. The packaging, price and total set above go into it, so
    // this step has to follow them.
    const int product = cercacampoprodotti(l.barcode, 0);
    l.amount = supplierorders::purchaseGross(l.packaging.value_or(QString()), centsFromStored(q.value(10)), l.unitPrice.value_or(Currency()),
                                             l.total, product > 0 ? ProdottiRam()[product].AliquotaIva : 0);
    l.supplierName = CercaCodFornitore(l.supplierCode);
    return l;
}

// Each line's description, its barcode's first product, read for all the lines in one query (the
// products' barcode index for each distinct barcode).
void describeLines(std::vector<OrderLine>& lines) {
    QStringList barcodes;
    // Maps each barcode to its place in the list, which json_each hands back as key. Lines with
    // barcodes A, B, A send the list [A, B], and the first and third line both read place 0.
    QHash<QString, qsizetype> at;
    for (const OrderLine& l : lines)
        if (!at.contains(l.barcode)) {
            at.insert(l.barcode, barcodes.size());
            barcodes << l.barcode;
        }
    if (barcodes.isEmpty()) return;
    // The whole list travels as one bound JSON value, so the statement stays the same for any
    // number of barcodes and does not run into SQLite's limit on bound parameters.
    const QByteArray list = QJsonDocument(QJsonArray::fromStringList(barcodes)).toJson(QJsonDocument::Compact);
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT b.key, (SELECT Descrizione FROM Prodotti WHERE BarCodeField = b.value LIMIT 1) "
                                             "FROM json_each(?) AS b"),
                              {QString::fromUtf8(list)});
    // An entry stays unset when no product has the barcode, or its description is null; such a
    // line keeps the description it had.
    std::vector<std::optional<QString>> described(size_t(barcodes.size()));
    while (q.next()) {
        const qint64 k = q.value(0).toLongLong();
        if (k >= 0 && k < barcodes.size() && !q.value(1).isNull()) described[size_t(k)] = ram::text(q.value(1));
    }
    for (OrderLine& l : lines)
        if (const auto& d = described[size_t(at.value(l.barcode))]) l.description = *d;
}

// What a line merges by: its state, barcode, packaging and quantity per package as shown. A line
// without a packaging merges with none.
std::optional<QString> mergeKey(const OrderLine& l) {
    if (!l.packaging) return std::nullopt;
    // The quantity is compared as text, so values that read alike merge even if their doubles
    // differ in the last digits. The separator character keeps neighbouring parts apart: "AB" with
    // "C" and "A" with "BC" give different keys.
    return QStringList{l.state, l.barcode, *l.packaging, numberText(l.perPackage)}.join(QChar(0x1f));
}

void addColumns(ListModel& list, const std::vector<std::tuple<const char*, int, int>>& columns) {
    list.clearColumns();
    for (const auto& [header, width, alignment] : columns) list.addColumn(QString::fromUtf8(header), width, alignment);
}

// The packaging type a line shows. The supplier order window keeps a row's VAT rate in the same
// column, and a rate (a plain number) is no packaging type: it shows and counts as none.
QString shownPackaging(const OrderLine& l) {
    const QString text = l.packaging.value_or(QString());
    return supplierorders::customerOrderRow(text) ? text : QString();
}

}  // namespace

// The order of these 17 cells is a contract: defineOrderColumns heads them in the same order,
// showLines puts cell 0 in the item's Text and cell k in sub-item k, and supplierOrderPage picks
// cells by index. A line without a unit price shows an empty cell rather than zero.
QStringList lineCells(const OrderLine& l) {
    return {l.description,
            numberText(l.colli),
            numberText(l.perPackage),
            numberText(l.total),
            l.unit,
            l.unitPrice ? plainMoney(*l.unitPrice) : QString(),
            l.barcode,
            shownPackaging(l),
            shownKind(l.state),  // the state in the station's words
            l.supplierName,
            l.supplierProductCode,
            amountText(l.amount, false),
            QString::number(l.supplierCode),
            QString::number(l.customerOrder),
            l.note,
            QString::number(l.rowId),
            QString::number(l.supplierOrder)};
}

// The header, width and alignment arrays run in parallel, and the loop's 17 must match them and
// lineCells. The flag changes only the header wording. Columns of width 0, such as the barcode and
// the supplier code, still carry their cells.
void defineOrderColumns(ListModel& list, bool original) {
    const char* headers[] = {"Descrizione", "Colli", "Qtà", "Totale", "UM", "Prezzo Un.", "Cod.Barre", "Tipo Imballaggio", "Stato",
                             "Fornitore", "Cod. Prod.For.", "Totale Euro", "Codice Fornitore", "Id Ordine Cliente", "Note",
                             "Id Movimento", "Id Ordine Fornitore"};
    const char* originalHeaders[] = {"Descrizoine", "Colli", "Qta", "Totale", "UM", "Prezzo Un.", "Cod.Barre", "Tipo Imballaggio",
                                     "stato", "Fornitore", "CodProdottoFor", "Totale Euro", "CodFornitore", "N.Ord.Cliente", "Note",
                                     "Id Movimento", "ord. for"};
    const int widths[] = {2900, 700, 700, 900, 500, 1000, 0, 1400, 1000, 0, 0, 1000, 0, 1440, 1440, 1440, 1440};
    const int alignments[] = {0, 1, 1, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    list.clearColumns();
    for (int k = 0; k < 17; ++k) list.addColumn(QString::fromUtf8(original ? originalHeaders[k] : headers[k]), widths[k], alignments[k]);
}

void showLines(ListModel& list, const std::vector<OrderLine>& lines) {
    std::vector<ListItem> rows;
    for (const OrderLine& l : lines) {
        const QStringList cells = lineCells(l);
        ListItem item;
        item.Text = cells[0];
        for (int k = 1; k < cells.size(); ++k) item.setSubItems(k, cells[k]);
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void defineWaitingSupplierColumns(ListModel& list) {
    addColumns(list, {{"Codice Fornitore", 0, 0}, {"Nome Fornitore", 8819, 0}, {"Stato", 0, 0}, {"Rif.Ordine", 2540, 0}, {"Mail", 2540, 0}});
}

// State at column 4 and supplier code at column 5 are where replacementNotice looks, so these two
// must not move.
void defineSentOrderColumns(ListModel& list) {
    addColumns(list, {{"Ordine Fornitore", 1940, 0}, {"Fornitore", 5292, 0}, {"Data Consegna", 2293, 0}, {"Totale", 0, 1},
                      {"Stato", 1764, 0}, {"Cod.Fornitore", 1940, 0}, {"Rif.Ordine", 2540, 0}});
}

void defineCustomerOrderColumns(ListModel& list) {
    addColumns(list, {{"Ordine fornitore", 1940, 0}, {"Consegna", 2117, 0}, {"Cliente", 5292, 0}, {"Data Invio", 2540, 0}});
}

// One supplier column, then kPackagingPairs pairs of type and total, the layout
// showPackagingTotals fills.
void definePackagingTotalColumns(ListModel& list) {
    list.clearColumns();
    list.addColumn(QStringLiteral("Fornitore"), 3528);
    for (int k = 0; k < kPackagingPairs; ++k) {
        list.addColumn(QStringLiteral("Imballo"), 1499);
        list.addColumn(QStringLiteral("Tot."), 882, k < 5 ? 1 : 0);
    }
}

// Each distinct number once, in the order of first appearance: 12, 15, 12 gives "-12-15-", and no
// numbers give "-". With a dash on both sides, a search for "-5-" finds order 5 but not 15.
QString orderReference(const QStringList& numbers) {
    QSet<QString> seen;  // a supplier's year of orders: thousands of numbers
    QString text = QStringLiteral("-");
    for (const QString& n : numbers) {
        if (seen.contains(n)) continue;
        seen.insert(n);
        text += n + u'-';
    }
    return text;
}

void loadWaitingSuppliers(ListModel& list) {
    // The waiting rows by supplier code, in stored order.
    struct Waiting {
        QString firstState;
        QStringList orders;
    };
    // Keyed by the trimmed code as text, since the supplier table's Codice is turned into text for
    // the lookup below.
    QHash<QString, Waiting> bySupplier;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT TRIM(CodFornitore), Stato, NumOrdine FROM OrdiniInviati "
                                                    "WHERE Stato IN (?, ?, ?, ?) ORDER BY rowid"),
                                     waitingStates());
    while (q.next()) {
        Waiting& w = bySupplier[ram::text(q.value(0))];
        // The list of orders is empty only at a supplier's first row, so the state shown is that
        // of its earliest stored waiting row.
        if (w.orders.isEmpty()) w.firstState = shownKind(ram::text(q.value(1)));
        w.orders << ram::text(q.value(2));
    }
    std::vector<ListItem> rows;
    const auto& t = VettoreFornitori();
    // Suppliers start at index 1. Walking this table gives the list its order, and waiting rows
    // whose code belongs to no supplier in it are not listed.
    for (size_t i = 1; i < t.size(); ++i) {
        const auto it = bySupplier.constFind(QString::number(t[i].Codice));
        if (it == bySupplier.cend()) continue;
        ListItem item;
        item.Text = QString::number(t[i].Codice);
        item.setSubItems(1, t[i].Descrizione);
        item.setSubItems(2, it->firstState);
        item.setSubItems(3, orderReference(it->orders));
        item.setSubItems(4, QString());
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void loadSentOrders(ListModel& list) {
    // The customer orders of every sent order, in stored order, read in one pass.
    QHash<qint32, QStringList> ordersOf;
    {
        // Rows with no supplier order number, null or 0, have not been sent and are left out.
        // Grouping the rest beforehand makes each order below a hash lookup instead of a query.
        QSqlQuery r = DbPuntoCassa.query(QStringLiteral("SELECT NumOrdineFornitore, NumOrdine FROM OrdiniInviati "
                                                        "WHERE NumOrdineFornitore IS NOT NULL AND NumOrdineFornitore <> 0 ORDER BY rowid"));
        while (r.next()) ordersOf[ram::int32(r.value(0))] << ram::text(r.value(1));
    }
    std::vector<ListItem> rows;
    // Newest first. registerSentOrder stores DataOrdine at midnight, so orders of the same day tie
    // and the rowid puts the later one on top.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT NumOrdineProd, CodFornitore, DataOrdine, Totale, Stato FROM OrdiniProduzione "
                                                    "ORDER BY DataOrdine DESC, rowid DESC"));
    while (q.next()) {
        const qint32 number = ram::int32(q.value(0));
        ListItem item;
        item.Text = QString::number(number);
        const qint32 supplier = ram::int32(q.value(1));
        item.setSubItems(1, CercaCodFornitore(supplier));
        item.setSubItems(2, dateText(q.value(2)));
        // A null total shows as an empty cell, not as zero.
        item.setSubItems(3, q.value(3).isNull() ? QString() : numberText(ram::number(q.value(3))));
        item.setSubItems(4, shownKind(ram::text(q.value(4))));  // the state in the station's words
        // The code as stored, not the converted number used for the name; replacementNotice
        // compares this text with the supplier's code.
        item.setSubItems(5, ram::text(q.value(1)));
        item.setSubItems(6, orderReference(ordersOf.value(number)));
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void loadCustomerOrders(ListModel& list, const QString& supplierCode, const QDate& today) {
    // Keeps the delivery date as a real date beside the item, whose cells hold only regional text
    // that would not sort by date.
    struct Row {
        ListItem item;
        QDate delivery;
    };
    std::vector<Row> rows;
    // The supplier's waiting customer orders, each once in the order of its first row, with the
    // order's first header row, in one query.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT o.NumOrdine, h.DataConsegna, h.CodCliente, h.DataInvio FROM OrdiniInviati o "
                                                    "JOIN ListaOrdini h ON h.rowid = (SELECT MIN(rowid) FROM ListaOrdini WHERE NumOrdine = o.NumOrdine) "
                                                    "WHERE o.CodFornitore = ? AND o.Stato IN (?, ?, ?, ?) ORDER BY o.rowid"),
                                     QVariantList{platform::wholeNumberKey(supplierCode)} + waitingStates());
    // The query returns one result for each waiting row, so an order with three rows comes back
    // three times; only the first is kept.
    QSet<QString> listed;
    while (q.next()) {
        const QString n = ram::text(q.value(0));
        if (listed.contains(n)) continue;
        listed.insert(n);
        Row r;
        r.item.Text = n;
        r.item.setSubItems(1, dateText(q.value(1)));
        r.item.setSubItems(2, CercaCodCliente(ram::int32(q.value(2))));
        r.item.setSubItems(3, dateText(q.value(3)));
        const QDateTime sent = platform::dateTimeValue(q.value(3));
        // Ticked when the sending date is today or later. An order without a valid sending date
        // stays unticked.
        r.item.Checked = sent.isValid() && sent.date() >= today;
        // With no valid delivery date this is an invalid QDate, which compares below every real
        // date, so such orders come first.
        r.delivery = platform::dateTimeValue(q.value(1)).date();
        rows.push_back(std::move(r));
    }
    // Earlier delivery dates above later ones, as dates; a row keeps its own selection.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].delivery > rows[j].delivery) std::swap(rows[i], rows[j]);
    std::vector<ListItem> items;
    for (Row& r : rows) items.push_back(std::move(r.item));
    list.setItems(std::move(items));
}

// Starts from the lines already shown and adds the supplier's waiting rows of the chosen customer
// orders, merging where the keys agree. The result's original holds just the rows read here, and
// those are what registerSentOrder updates. Each customer order should be given once, as
// loadCustomerOrders lists them: a repeated number would add its rows again.
SupplierOrder buildOrder(const QString& supplierCode, const QStringList& customerOrders, std::vector<OrderLine> shown) {
    SupplierOrder o;
    o.lines = std::move(shown);
    // The waiting rows of every chosen customer order in one query, taken order by order.
    QByteArray numbers = "[";
    // Builds a JSON array such as [12,15]. Each number passes through toInt, so only digits and
    // signs enter it; an empty choice gives [] and matches no rows.
    for (const QString& number : customerOrders) {
        if (numbers.size() > 1) numbers += ',';
        numbers += QByteArray::number(number.trimmed().toInt());
    }
    numbers += ']';
    QHash<qint32, std::vector<OrderLine>> rowsOf;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM OrdiniInviati WHERE CodFornitore = ? AND NumOrdine IN (SELECT value FROM json_each(?)) "
                                                    "AND Stato IN (?, ?, ?, ?) ORDER BY rowid")
                                         .arg(kRowColumns),
                                     QVariantList{platform::wholeNumberKey(supplierCode), QString::fromLatin1(numbers)} + waitingStates());
    std::vector<OrderLine> read;
    while (q.next()) read.push_back(lineOf(q));
    // Done while the rows are still in one vector, so one query serves all the customer orders;
    // the next step moves them away.
    describeLines(read);
    // Grouped by customer order so that the loop below can follow the caller's order, not the
    // stored one.
    for (OrderLine& l : read) rowsOf[l.customerOrder].push_back(std::move(l));
    // A row joins the first line it merges with (a merge keeps the line's key).
    QHash<QString, size_t> firstOf;
    // Where two shown lines have the same key, the first one receives the merged rows.
    for (size_t i = 0; i < o.lines.size(); ++i)
        if (const auto key = mergeKey(o.lines[i]); key && !firstOf.contains(*key)) firstOf.insert(*key, i);
    for (const QString& number : customerOrders) {
        for (const OrderLine& incoming : rowsOf.value(number.trimmed().toInt())) {
            const auto key = mergeKey(incoming);
            const auto merged = key ? firstOf.constFind(*key) : firstOf.cend();
            if (merged != firstOf.cend()) {
                OrderLine& line = o.lines[*merged];
                // The quantity per package is part of the key, so the new total follows from the
                // packages: 2 of 6 joined by 3 of 6 gives 5 packages and a total of 30.
                line.colli += incoming.colli;
                line.total = line.perPackage * line.colli;
                // The merged line's amount is its rows' own amounts added up.
                line.amount += incoming.amount;
            } else {
                // Recorded before the push, when size() is still the index the new line will get,
                // so later rows with this key join it.
                if (key) firstOf.insert(*key, o.lines.size());
                o.lines.push_back(incoming);
            }
            // The row goes in as read, merged or not, so its ID and its own customer order
            // survive.
            o.original.push_back(incoming);
            // One row that already carries a supplier order number marks the whole order.
            if (incoming.supplierOrder > 0) o.alreadySent = true;
        }
    }
    return o;
}

// Reads an order back as stored: rows in any state, none merged, so lines and original are equal.
// It is marked as already sent even when no row is found.
SupplierOrder sentOrder(qint32 number) {
    SupplierOrder o;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM OrdiniInviati WHERE NumOrdineFornitore = ? ORDER BY rowid").arg(kRowColumns),
                                     {number});
    while (q.next()) o.lines.push_back(lineOf(q));
    describeLines(o.lines);
    o.original = o.lines;
    o.alreadySent = true;
    return o;
}

OrderTotals orderTotals(const std::vector<OrderLine>& lines) {
    OrderTotals t;
    // Both forms of a cancelled row: waiting to be sent, and "Inviato Storno", which
    // registerSentOrder writes once the cancellation has gone out.
    const QString cancelled = keyword("Stornato"), sentCancelled = keyword("Inviato Storno");
    for (const OrderLine& l : lines) {
        if (l.state != cancelled && l.state != sentCancelled) {
            t.packages += l.colli;
            // Every unit other than KG and LT counts as pieces here, whereas supplierOrderPage
            // leaves an unknown unit out of its unit totals.
            const QString unit = l.unit.toUpper();
            (unit == QLatin1String("KG") ? t.kilograms : unit == QLatin1String("LT") ? t.litres : t.pieces) += l.total;
            t.amount += l.amount;
        }
        // From here on every line counts, whatever its state. A missing packaging, or a VAT rate
        // in its place, is totalled under an empty type.
        const QString packaging = shownPackaging(l);
        auto supplier = std::find_if(t.bySupplier.begin(), t.bySupplier.end(), [&](const PackagingTotal& p) { return p.supplier == l.supplierName; });
        if (supplier == t.bySupplier.end()) {
            // The supplier's first line opens its first pair with its own quantity, so it must not
            // reach the adding step below.
            t.bySupplier.push_back({l.supplierName, {{packaging, l.total}}});
            continue;
        }
        // A supplier holds at most kPackagingPairs types, as many as the list has columns for.
        // Beyond that a line of a new type adds 1 to overflows and its quantity goes to no pair;
        // two such lines of the same type count as 2.
        auto pair = std::find_if(supplier->pairs.begin(), supplier->pairs.end(), [&](const auto& p) { return p.first == packaging; });
        if (pair != supplier->pairs.end())
            pair->second += l.total;
        else if (supplier->pairs.size() < static_cast<size_t>(kPackagingPairs))
            supplier->pairs.emplace_back(packaging, l.total);
        else
            ++t.overflows;
    }
    return t;
}

void showPackagingTotals(ListModel& list, const OrderTotals& totals) {
    std::vector<ListItem> rows;
    for (const PackagingTotal& s : totals.bySupplier) {
        ListItem item;
        item.Text = s.supplier;
        // Pair 0 fills columns 1 and 2, pair 1 columns 3 and 4, after the supplier in the item's
        // Text.
        for (size_t k = 0; k < s.pairs.size(); ++k) {
            item.setSubItems(static_cast<int>(2 * k + 1), s.pairs[k].first);
            item.setSubItems(static_cast<int>(2 * k + 2), numberText(s.pairs[k].second));
        }
        rows.push_back(std::move(item));
    }
    list.setItems(std::move(rows));
}

// The order is fixed: amount, packages, pieces, kilograms, litres. A figure that is not above zero
// gives an empty text, so its caption disappears too.
QStringList totalCaptions(const OrderTotals& t) {
    const auto figure = [](double v, const char* caption, const char* separator) {
        return v > 0 ? Traduci(QString::fromUtf8(caption)) + QString::fromUtf8(separator) + numberText(v) : QString();
    };
    return {t.amount > Currency() ? amountText(t.amount, false) : QString(), figure(t.packages, "Totale Colli:", " "),
            figure(t.pieces, "Totale Pezzi", ": "), figure(t.kilograms, "Totale Kg", ": "), figure(t.litres, "Totale Lt", ": ")};
}

// Only looks at the counter, 41 giving 42 and null giving 1, and reserves nothing. Another station
// may take the number first, so the one to register comes from takeSupplierOrderNumber.
qint32 nextSupplierOrderNumber() {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT ProgOrdiniProduzione FROM DatiProgramma ORDER BY rowid LIMIT 1"));
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Commits in a unit of work of its own, apart from registerSentOrder's, so a registration that
// fails later does not give the number back.
qint32 takeSupplierOrderNumber() {
    platform::UnitOfWork uow(DbPuntoCassa);
    const qint64 n = takeProgramCounter(uow, QStringLiteral("ProgOrdiniProduzione"));
    uow.commit();
    return static_cast<qint32>(n);
}

int orderClosingMode() {
    bool ok = false;
    const double v = LeggiIni(station().programFolder + QStringLiteral("\\SetUp.ini"), QStringLiteral("UsoProgramma"),
                              QStringLiteral("InterfacciaUtente"), QStringLiteral("2"))
                         .trimmed()
                         .toDouble(&ok);
    // The range is tested before rounding: "3.6" gives 4, but "4.2" is out of range and falls back
    // to 2, as does text that is no number. Mode 0 is the value for which registerSentOrder
    // archives.
    return ok && v >= 0 && v <= 4 ? static_cast<int>(std::lround(v)) : 2;
}

// Records the order's header, the new state of its rows and any archiving in one unit of work,
// committed at the end so they take effect together. Returns the customer orders it archived.
std::vector<qint32> registerSentOrder(const SupplierOrder& order, const Registration& r) {
    std::vector<qint32> archived;
    const QDateTime now = platform::now();
    platform::UnitOfWork uow(DbPuntoCassa);
    // The header is added only when the number has none yet, so registering more rows under the
    // same number does not make a second one.
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM OrdiniProduzione WHERE NumOrdineProd = ?"), {r.number}).toInt() == 0)
        uow.exec(QStringLiteral("INSERT INTO OrdiniProduzione (CodFornitore, DataOrdine, NumOrdineProd, Totale, Stato) VALUES (?, ?, ?, 0, ?)"),
                 {r.supplierCode.trimmed().toInt(), QDateTime(r.orderDate, QTime(0, 0)), r.number, keyword("Inviato")});
    const QString inOrder = keyword("In Ordine"), cancelled = keyword("Stornato"), fromStock = keyword("Da Magazzino");
    std::vector<qint32> customers;
    for (const OrderLine& l : order.original) {
        QString before;
        {
            // The state is read again from the database, not taken from the line, since it may
            // have changed after the line was loaded.
            QSqlQuery row = uow.query(QStringLiteral("SELECT Stato FROM OrdiniInviati WHERE ID = ?"), {l.rowId});
            if (!row.next()) continue;  // the row is gone
            before = storedExactly(ram::text(row.value(0)));
        }
        // Each waiting state has its sent counterpart, so a cancelled row stays recognisable and
        // orderTotals goes on leaving it out. Any other state, including "Inviato" on a row sent
        // again, becomes "Inviato".
        const QString after = before == inOrder      ? keyword("Inviato")
                              : before == cancelled  ? keyword("Inviato Storno")
                              : before == fromStock  ? keyword("In Carico Da Magazzino")
                                                     : keyword("Inviato");
        uow.exec(QStringLiteral("UPDATE OrdiniInviati SET Stato = ?, NumOrdineFornitore = ?, DataMovimento = ?, OraMovimento = ? WHERE ID = ?"),
                 {after, r.number, QDateTime(now.date(), QTime(0, 0)), now.time().toString(QStringLiteral("HH:mm:ss")), l.rowId});
        // Collects each customer order once, and only those with a row actually updated.
        if (std::find(customers.begin(), customers.end(), l.customerOrder) == customers.end()) customers.push_back(l.customerOrder);
    }
    if (r.closingMode == 0)
        for (qint32 c : customers) {
            // Counted after all the updates and in the same unit of work, so the rows just sent no
            // longer count. A customer order split between two suppliers stays open after the
            // first is sent, because the other's rows have no number yet, and is archived with the
            // second.
            const int unsent = uow.scalar(QStringLiteral("SELECT COUNT(*) FROM OrdiniInviati WHERE NumOrdine = ? "
                                                         "AND (NumOrdineFornitore = 0 OR NumOrdineFornitore IS NULL)"),
                                          {c})
                                   .toInt();
            if (unsent > 0) continue;
            archiveCustomerOrder(uow, c);
            archived.push_back(c);
        }
    uow.commit();
    return archived;
}

// Removes only the header. The rows in OrdiniInviati keep their state and supplier order number,
// so the order leaves the sent list while sentOrder can still read its rows.
void deleteSentOrder(qint32 number) {
    platform::UnitOfWork uow(DbPuntoCassa);
    uow.exec(QStringLiteral("DELETE FROM OrdiniProduzione WHERE NumOrdineProd = ?"), {number});
    uow.commit();
}

}  // namespace ordersending
