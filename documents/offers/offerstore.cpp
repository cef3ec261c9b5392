/*
 * Loads quotations, their lines and the products to choose from into list models, computes line
 * amounts and totals, and saves a quotation with its lines. The lists are the working copy: the
 * loaders fill sub-items by position, and offerTotals and saveOffer read the same positions back
 * as text. Column order is therefore shared by the define, load, total and save functions. Saving
 * recomputes the totals first and then writes header and lines in one unit of work.
 */
#include "documents/offers/offerstore.h"

#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/typedamounts.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"
#include "core/settings/siteregion.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using platform::Currency;

namespace {

QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

QString amount(const QVariant& v) { return amountText(Currency::fromVariant(v), true); }

void columns(ListModel& list, std::initializer_list<std::pair<const char*, int>> cols) {
    // Old columns go first, so defining a list a second time does not double them.
    list.clearColumns();
    for (const auto& [header, width] : cols) list.addColumn(QString::fromUtf8(header), width);
}

// The counter the database gives a new row, above any number the column already holds.
qint64 numberRow(platform::UnitOfWork& uow, const QString& table, const QString& column, qint64 row) {
    const qint64 above = platform::nextKey(uow, table, column);
    // The larger of the two wins: row 12 with a next key of 9 is numbered 12, row 5 with a next
    // key of 9 is numbered 9. The number can thus differ from the row's ID, so the two must not be
    // used for one another.
    const qint64 n = std::max(row, above);
    uow.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE ID = ?"), {n, row});
    return n;
}

// A typed quantity in the site's form, either mark of the keypad read as the decimal mark where it
// cannot group thousands ("1.5" on an Italian station is one and a half).
double quantity(const QString& text) { return typedNumber(typedInStationForm(text)).value_or(0); }

}  // namespace

// ---- lists -----------------------------------------------------------------------------------

void defineOfferLineColumns(ListModel& list) {
    // The position is what counts: column k here is sub-item k - 1, with "Id Offerta" as the
    // item's own text. offerTotals reads 2, 4 to 7 and 9, and saveOffer also reads 1, 8, 10 and
    // 11. The columns of width 0 still carry data, such as the unit that the totals sort
    // quantities by.
    columns(list, {{"Id Offerta", 0}, {"Barcode", 2117}, {"Qta", 1323}, {"Descrizione", 2999}, {"Sconto", 1411},
                   {"Imponibile", 1764}, {"Iva", 1587}, {"Totale", 1940}, {"Note", 5292}, {"U.M.", 0},
                   {"Id Movimento", 1411}, {"Matricola", 2540}});
    // One entry for each of the twelve columns above, in their order; a new column needs its entry
    // here and a higher loop limit.
    const int align[] = {0, 2, 1, 0, 1, 2, 1, 1, 0, 0, 0, 0};
    for (int k = 1; k <= 12; ++k) list.column(k).Alignment = align[k - 1];
}

void defineSavedOfferColumns(ListModel& list) {
    columns(list, {{"Id Offerta", 1411}, {"Data", 1940}, {"Cliente", 3528}, {"Cod.Cliente", 0}, {"Imponibile", 1940},
                   {"Iva", 1587}, {"Totale", 2469}, {"Oggetto", 2117}, {"Agente", 2540}, {"Cod.Agente", 2540}});
}

void defineOfferProductColumns(ListModel& list) {
    columns(list, {{"Prezzo", 1764}, {"Descrizione", 6174}, {"Giac.", 1411}, {"UM", 1058}, {"Id Prod.", 0}, {"BarCode", 0},
                   {"Fornitore", 2646}, {"CodFornitore", 0}, {"Costo", 2117}, {"Genere", 2540}, {"CodReparto", 0}});
}

void loadSavedOffers(ListModel& list) {
    std::vector<ListItem> items;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, "
                                                      "TotaleIva, TotaleOfferta, Note FROM ListaOfferte "
                                                      "ORDER BY DataOfferta DESC, rowid"));
    // The query's columns fit the sub-items one to one up to the subject. The two agent columns
    // are filled with empty text, since the query reads no agent.
    while (q.next()) {
        ListItem it;
        it.Text = text(q.value(0));
        it.setSubItems(1, q.value(1).isNull() ? QString() : regionalShortDate(q.value(1).toDateTime().date()));
        // Counterpart of storedCustomerName in saveOffer: the name is stored in one form and shown
        // in another, so a name taken from this list must go back through that call.
        it.setSubItems(2, shownCustomerName(text(q.value(2))));
        it.setSubItems(3, text(q.value(3)));
        for (int k = 4; k <= 6; ++k) it.setSubItems(k, amount(q.value(k)));
        it.setSubItems(7, text(q.value(7)));
        it.setSubItems(8, QString());
        it.setSubItems(9, QString());
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
}

void loadOfferLines(qint32 idOfferta, ListModel& lines) {
    std::vector<ListItem> items;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdMovimento, CodBarreProdotto, Quantità, Sconto, TotaleImponibile, "
                                                      "TotaleIva, TotaleProdotto, Note, Matricola FROM ListaProdottiOfferta "
                                                      "WHERE IdOfferta = ? ORDER BY rowid"),
                                       {idOfferta});
    while (q.next()) {
        const QString barcode = text(q.value(1));
        // Stand for a barcode the stock table does not hold. With "Pz" as its unit, such a line
        // still counts among the pieces in offerTotals.
        QString description = QStringLiteral("***"), unit = QStringLiteral("Pz");
        QSqlQuery item = DbBar.query(QStringLiteral("SELECT Descrizione, UnitaMisura FROM Magazzino WHERE BarCode = ?"), {barcode});
        if (item.next()) {
            description = text(item.value(0));
            unit = text(item.value(1));
        }
        ListItem it;
        it.Text = QString::number(idOfferta);
        it.setSubItems(1, barcode);
        it.setSubItems(2, q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble()));
        it.setSubItems(3, description);
        it.setSubItems(4, amountText(centsFromStored(q.value(3)), true));
        // The query has no description column, so from here it runs one behind the list: sub-items
        // 5, 6 and 7 take query columns 4, 5 and 6 (net, VAT, total).
        for (int k = 5; k <= 7; ++k) it.setSubItems(k, amount(q.value(k - 1)));
        it.setSubItems(8, text(q.value(7)));
        it.setSubItems(9, unit);
        // A line without a movement number shows "0", which saveOffer takes as new: it inserts the
        // line afresh and deletes the unnumbered row.
        it.setSubItems(10, q.value(0).isNull() ? QStringLiteral("0") : text(q.value(0)));
        it.setSubItems(11, text(q.value(8)));
        items.push_back(std::move(it));
    }
    lines.setItems(std::move(items));
}

// Scans the product table in memory, which counts from 1, and keeps the products of one warehouse
// whose department name equals the caption in any case. With no match the list is emptied.
void loadOfferProducts(qint32 idMagazzino, const QString& caption, ListModel& list) {
    std::vector<ListItem> items;
    const ProductTable& products = ProdottiRam();
    const QString wanted = caption.toUpper();
    for (int i = 1; i <= products.ubound(); ++i) {
        const RecordProdottoRam& p = products[i];
        if (p.IdMagazzino != idMagazzino || p.NomeReparto.toUpper() != wanted) continue;
        ListItem it;
        it.Text = amountRegionalText(p.Prezzo1);  // plain numbers, no thousands mark: the frame reads them back
        it.setSubItems(1, p.Descrizione);
        it.setSubItems(2, regionalNumberText(p.Quantita));
        it.setSubItems(3, p.UnitaMisura);
        it.setSubItems(4, p.CodProdottoFornitore);
        it.setSubItems(5, p.BarCode);
        it.setSubItems(6, p.Fornitore);
        it.setSubItems(7, QString::number(p.CodFornitore));
        it.setSubItems(8, amountRegionalText(p.Costo));
        it.setSubItems(9, p.Genere);
        it.setSubItems(10, QString::number(p.CodReparto));
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
}

// ---- amounts ---------------------------------------------------------------------------------

LineAmounts lineAmounts(Currency unitPrice, double quantity, double rate, bool grossPrices) {
    // Each product rounded once, straight to the cent, halves away from zero.
    const auto cents = [](Currency v, double factor) {
        // 100 raw units make one cent, so dividing by 100, rounding and multiplying back leaves
        // whole cents. 2.49 times 1.5 is 24900 * 1.5 / 100 = 373.5, rounded to 374, or 3.74.
        return Currency::fromRaw(std::llround(double(v.raw()) * factor / 100.0) * 100);
    };
    // The line is rounded before VAT is applied, so both cases start from an amount in whole
    // cents. At 22 %, a gross line of 12.20 gives 10.00 net, and a net line of 10.00 gives 12.20
    // gross.
    const Currency line = cents(unitPrice, quantity);
    LineAmounts a;
    if (grossPrices) {
        a.gross = line;
        a.net = cents(line, 1.0 / (1.0 + rate / 100.0));
    } else {
        a.net = line;
        a.gross = cents(line, 1.0 + rate / 100.0);
    }
    // Taken as the difference and not computed from the rate, so net and VAT add up exactly to
    // gross.
    a.vat = a.gross - a.net;
    return a;
}

// A quantity of 0, which is also what offerQuantity makes of unreadable text, gives back the line
// amount and avoids a division by zero.
Currency unitPrice(Currency lineAmount, double quantity) { return quantity == 0 ? lineAmount : lineAmount / quantity; }

double offerQuantity(const QString& text) { return quantity(text); }

// The fallback is for text that is no number, an empty field included. A typed 0 is a number and
// stays 0, so a line without VAT remains possible.
double offerRate(const QString& text) {
    if (isRegionalNumber(text)) return readRegionalNumber(text);
    return siteItalian() ? 22 : 16;
}

Currency offerAmount(const QString& text) { return isRegionalNumber(text) ? amountFromText(text) : Currency(); }

// Changes the list as well as reading it: a quantity, discount or amount that is no number is
// overwritten with "0", so that what is shown agrees with what was added up. An empty list gives
// zero totals.
OfferTotals offerTotals(ListModel& lines) {
    OfferTotals t;
    for (int i = 1; i <= lines.count(); ++i) {
        ListItem& it = lines.item(i);
        for (int k : {2, 4, 5, 6, 7})
            if (!isRegionalNumber(it.SubItems(k))) it.setSubItems(k, QStringLiteral("0"));
        t.discount += offerAmount(it.SubItems(4));
        t.net += offerAmount(it.SubItems(5));
        t.vat += offerAmount(it.SubItems(6));
        t.total += offerAmount(it.SubItems(7));
        const QString unit = it.SubItems(9);
        const double q = quantity(it.SubItems(2));
        // Quantities are added up per unit, matched by exact spelling. A line in another unit
        // counts in the amounts but in none of the three quantities.
        if (unit == QLatin1String("Pz")) t.pieces += q;
        else if (unit == QLatin1String("Lt")) t.litres += q;
        else if (unit == QLatin1String("Kg")) t.kilos += q;
    }
    lines.changed();
    return t;
}

// ---- saving ----------------------------------------------------------------------------------

std::optional<qint32> offerCustomer(const QString& companyName) {
    // The walk-in customer is found by its keyword or by the word the station shows it in.
    if (isWalkInCustomerName(companyName))
        if (const qint32 code = walkInCustomerCode(); code != 0) return code;
    // Several customers can share a company name; the order by rowid makes the first one entered
    // win each time. A walk-in name also arrives here when its code is 0.
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT Codice FROM Clienti WHERE Ragione_Sociale = ? ORDER BY rowid"),
                                           {companyName});
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// Returns the number the quotation is stored under, which the caller must keep: it differs from
// header.idOfferta for a new quotation, and also when the given number is no longer stored.
qint32 saveOffer(const OfferHeader& header, ListModel& lines) {
    // Comes before any writing, because it also replaces unreadable figures in the list; the
    // header totals and the lines saved below then come from the same texts.
    const OfferTotals totals = offerTotals(lines);
    platform::UnitOfWork uow(DbStoricoCassa);
    qint32 id = header.idOfferta;
    const QVariantList values{header.date, storedCustomerName(header.customerName), header.customerCode, QVariant::fromValue(totals.net),
                              QVariant::fromValue(totals.vat), QVariant::fromValue(totals.total), header.subject};
    if (id > 0 && uow.scalar(QStringLiteral("SELECT 1 FROM ListaOfferte WHERE IdOfferta = ?"), {id}).isValid()) {
        QVariantList p = values;
        p << id;
        uow.exec(QStringLiteral("UPDATE ListaOfferte SET DataOfferta = ?, NomeCliente = ?, CodCliente = ?, TotaleImponibile = ?, "
                                "TotaleIva = ?, TotaleOfferta = ?, Note = ? WHERE IdOfferta = ?"),
                 p);
    } else {
        const qint64 row = uow.insert(QStringLiteral("INSERT INTO ListaOfferte (DataOfferta, NomeCliente, CodCliente, TotaleImponibile, "
                                                     "TotaleIva, TotaleOfferta, Note) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                      values);
        id = static_cast<qint32>(numberRow(uow, QStringLiteral("ListaOfferte"), QStringLiteral("IdOfferta"), row));
    }

    // Movement numbers that belong to the list as saved, both updated and new. Stored lines
    // outside this set are deleted at the end.
    QSet<qint64> kept;
    for (int i = 1; i <= lines.count(); ++i) {
        const ListItem& it = lines.item(i);
        // The order must fit the placeholders of both the UPDATE and the INSERT below; the UPDATE
        // merely adds the movement number at the end.
        const QVariantList v{id,
                             quantity(it.SubItems(2)),
                             QVariant::fromValue(offerAmount(it.SubItems(4))),
                             QVariant::fromValue(offerAmount(it.SubItems(5))),
                             QVariant::fromValue(offerAmount(it.SubItems(6))),
                             QVariant::fromValue(offerAmount(it.SubItems(7))),
                             it.SubItems(8),
                             it.SubItems(1),
                             it.SubItems(11)};
        // Empty or non-numeric text reads as 0 and leads to an insert.
        const qint64 movement = it.SubItems(10).trimmed().toLongLong();
        // The movement must belong to this very quotation. A line carrying a number from another
        // one is inserted as new, so the other quotation's line is not overwritten.
        if (movement > 0 && uow.scalar(QStringLiteral("SELECT 1 FROM ListaProdottiOfferta WHERE IdMovimento = ? AND IdOfferta = ?"),
                                       {movement, id}).isValid()) {
            QVariantList p = v;
            p << movement;
            uow.exec(QStringLiteral("UPDATE ListaProdottiOfferta SET IdOfferta = ?, Quantità = ?, Sconto = ?, TotaleImponibile = ?, "
                                    "TotaleIva = ?, TotaleProdotto = ?, Note = ?, CodBarreProdotto = ?, Matricola = ? "
                                    "WHERE IdMovimento = ?"),
                     p);
            kept.insert(movement);
        } else {
            const qint64 row = uow.insert(QStringLiteral("INSERT INTO ListaProdottiOfferta (IdOfferta, Quantità, Sconto, TotaleImponibile, "
                                                         "TotaleIva, TotaleProdotto, Note, CodBarreProdotto, Matricola) "
                                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                          v);
            // Without this entry the clean-up below would delete the line just inserted. The new
            // number is not written back to the list, so a second save of the same list inserts
            // the line again and removes this one; loading the lines again brings the number in.
            kept.insert(numberRow(uow, QStringLiteral("ListaProdottiOfferta"), QStringLiteral("IdMovimento"), row));
        }
    }
    // The stored lines of the quotation that the list no longer holds.
    std::vector<qint64> gone;
    {
        // The rows are collected first and deleted once the query has gone out of scope, so the
        // table is not changed while it is being read. They are deleted by ID, since a row with a
        // null movement number could not be matched by that number. An empty list removes all
        // lines of the quotation.
        QSqlQuery q = uow.query(QStringLiteral("SELECT ID, IdMovimento FROM ListaProdottiOfferta WHERE IdOfferta = ?"), {id});
        while (q.next())
            if (q.value(1).isNull() || !kept.contains(q.value(1).toLongLong())) gone.push_back(q.value(0).toLongLong());
    }
    for (qint64 row : gone) uow.exec(QStringLiteral("DELETE FROM ListaProdottiOfferta WHERE ID = ?"), {row});
    // Comes last, so that header, lines and deletions take effect together.
    uow.commit();
    return id;
}
