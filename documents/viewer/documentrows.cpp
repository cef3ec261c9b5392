/*
 * Turns a document's kind and number into text rows of 15 cells, and works out the totals of a
 * list laid out the same way. `readDocumentRows` takes the flags from the kind, picks one of three
 * sources and hands over to its loader: till receipts, warehouse movements or customer card
 * movements. The loaders write caption and rows into the caller's result and set `complete` only
 * once they have read to the end. `documentTotals` runs separately on a list and reads back the
 * text of cells 1 (description), 3 (VAT rate) and 9 (amount), so these positions and the discount
 * word must agree on both sides.
 */
#include "documents/viewer/documentrows.h"

#include "cashdesk/sale/tillrecords.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "restaurant/base/restaurantstate.h"

#include <QSqlQuery>
#include <cmath>

using platform::Currency;

namespace {

// Both prefixes are seven characters long, and `readDocumentRows` cuts them off with `mid(7)`; a
// prefix of another length needs that number changed too.
const QString kLoad = QStringLiteral("Carico=");
const QString kCard = QStringLiteral("Scheda=");

QString plain(double v) { return regionalNumberText(v); }
QString plain(const Currency& v) { return amountRegionalText(v); }

// The product found (found false and a blank record when none).
struct Product {
    bool found = false;
    RecordProdottoRam p;
};
// The callers pass mode 1 with an article code and mode 0 with a barcode. An empty key is not
// searched, and an index of 0 or less counts as not found, so entry 0 of the product table is
// never returned.
Product productOf(const QString& key, int mode) {
    QString k = key;
    const int i = k.isEmpty() ? 0 : cercacampoprodotti(k, mode);
    if (i <= 0) return {};
    return {true, ProdottiRam()[i]};
}

// Rounds to cents first, then swaps the point for the station's decimal mark. No thousands
// separator is added: with a decimal comma 1234.5 gives 1234,50.
QString twoDecimals(double v) {
    QString t = QString::number(roundToCents(v), 'f', 2);
    return t.replace(QLatin1Char('.'), regionalMarks().decimal);
}

// The price behind the amounts of documents and cards. Their cell 7 shows `Prezzo1` directly, so
// another price chosen here must be chosen there as well, or unit price and amount no longer
// match.
Currency priceOf(const RecordProdottoRam& p) { return p.Prezzo1; }

// The loaders fill cells by index, up to 14, so the row must have its full length beforehand.
// Cells a loader has no value for stay empty, such as 13 in all three and 8 in a receipt.
QStringList emptyRow() {
    QStringList r;
    for (int i = 0; i < 15; ++i) r << QString();
    return r;
}

// Cell 5 is the quantity held in the product record, not the one moved by the line, which goes in
// cell 2. For a product not found these cells come from the blank record.
void fillProduct(QStringList& r, const RecordProdottoRam& p) {
    r[4] = p.UnitaMisura;
    r[5] = plain(p.Quantita);
    r[6] = plain(p.Costo);
}

// The number comes either plain or packed as date, time and number: "D*T*-37" gives date D, time T
// and receipt 37, and the packed date replaces the one in the input.
void receiptLoad(const ViewerInput& in, ViewerRows& out) {
    QString number = in.number, date = in.date, time;
    if (number.contains(QStringLiteral("*-"))) {
        const QStringList parts = in.number.split(QLatin1Char('*'));
        date = parts.value(0);
        time = parts.value(1);
        number = in.number.mid(in.number.indexOf(QStringLiteral("*-")) + 2);
    } else {
        // A plain number carries no time, so it is taken from the first receipt of that number and
        // date with no `NumRicevuta`. If none is found the time stays empty, in the caption and in
        // the condition for the lines.
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT Ora FROM Scontrini WHERE NroScontrino = ? AND Data = ? AND COALESCE(NumRicevuta, '') = '' ORDER BY rowid LIMIT 1"), {number.toLongLong(), date});
        if (q.next()) time = q.value(0).toString();
    }
    out.captionSet = true;
    out.caption = Traduci(QStringLiteral("Scontrino N°:")) + QLatin1Char(' ') + number + QStringLiteral("   ") + Traduci(QStringLiteral("Data:")) +
                  QLatin1Char(' ') + date + QStringLiteral("  ") + time;
    const qint32 reso = restaurantState().CodArticoloReso;
    // A daily closure starts the numbers again: the receipt printed at its time is of one fiscal day.
    const TillLinesCondition own = tillReceiptLinesCondition(date, number.toInt(), time);
    QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT CodArticolo, Qta, Valore, CodReparto FROM Movimenti WHERE ") + own.sql +
                                               QStringLiteral(" ORDER BY rowid"),
                                           own.values);
    while (q.next()) {
        QStringList r = emptyRow();
        // The receipt's discount (and a split payment's shares) the till stores as a line of
        // article 0; an older site's as a line of no article.
        const qint32 code = q.value(0).toInt();
        const bool noCode = q.value(0).isNull() || q.value(0).toString().trimmed().isEmpty() || code == 0;
        const double qty = q.value(1).toDouble();
        const Currency value = centsFromStored(q.value(2));
        const Product lookup = noCode ? Product{} : productOf(QString::number(code), 1);
        const RecordProdottoRam& p = lookup.p;
        const bool found = lookup.found;
        if (found) {
            r[1] = p.Descrizione;
            r[3] = plain(p.AliquotaIva);
        } else {
            // Reached only when no product was found, so a return article that exists in the
            // product table shows its own description. The discount word must be the one
            // `documentTotals` compares with, or the discount would be taxed as a sale. Lines with
            // a code take their VAT rate from the department instead of the product.
            r[1] = noCode ? parolaChiave(QStringLiteral("Sconto")) : (code == reso && reso != 0 ? QStringLiteral("Reso") : QStringLiteral("Tastiera Cassa"));
            r[3] = noCode ? QStringLiteral("0") : QString::number(RepartiRam()[size_t(CercaCodRepartoRam(qint16(q.value(3).toInt())))].Iva);
        }
        r[0] = QString::number(p.Cod);
        r[2] = plain(qty);
        fillProduct(r, p);
        // A line of quantity 0 has no unit price: "0", and the lines after it still load. The unit
        // is the line's value over its quantity at two decimals (3 for 4,00 shows 1,33).
        r[7] = qty == 0 ? QStringLiteral("0") : twoDecimals(value.toDouble() / qty);
        // A receipt keeps the value stored at the till, while documents and cards work their
        // amounts from the product's price.
        r[9] = amountText(value, false);
        r[10] = QStringLiteral("0");
        out.rows.push_back(r);
    }
    out.complete = true;
}

bool isOneOf(const QString& k, const QStringList& words) { return words.contains(k); }

// Gives one placeholder per value, so three values make "?, ?, ?". It has to be built from the
// same list that is then bound.
QString marks(const QVariantList& values) {
    QStringList m;
    for (qsizetype i = 0; i < values.size(); ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Sets the caption first, then picks the table by kind and load flag. An order or a load without
// document has rows only with the load flag set, and kind "x" has none; these cases return early
// with the caption work done and `complete` still false.
void documentLoad(const ViewerInput& in, ViewerRows& out) {
    const QString& k = out.kind;
    const QString ddt = parolaChiave(QStringLiteral("DDT")), bolla = Traduci(QStringLiteral("Bolla")),
                  fattura = parolaChiave(QStringLiteral("Fattura")), ordine = stationKindWord(QStringLiteral("Ordine")),
                  senza = parolaChiave(QStringLiteral("Carico senza Documento"));
    const QString& n = in.number;
    if (k == ddt || k == bolla) out.caption = Traduci(QStringLiteral("DDT N°:")) + QLatin1Char(' ') + n;
    else if (k == fattura) out.caption = Traduci(QStringLiteral("Fattura N°:")) + QLatin1Char(' ') + n;
    else if (k == ordine) out.caption = Traduci(QStringLiteral("Ordine N°:")) + QLatin1Char(' ') + n;
    else if (out.cardFlag) out.caption = Traduci(QStringLiteral("Scheda Cliente N°:")) + QLatin1Char(' ') + n;
    else if (k == senza)
        out.caption = Traduci(QStringLiteral("Carico senza Documento del")) + QLatin1Char(' ') + in.date + QLatin1Char(' ') +
                      Traduci(QStringLiteral("di")) + QLatin1Char(' ') + CercaCodFornitore(in.supplierCode.toInt());
    // Only a plain "x" leaves the caption unset; with the card flag it gets the customer card
    // caption.
    out.captionSet = !(k == QLatin1String("x") && !out.cardFlag);

    QSqlQuery q;
    // The row loop reads these columns by position, so a change of their order must be followed
    // there.
    const QString fields = QStringLiteral("SELECT CodBarre, Quantità, Causale, NumLotto, CodCliente, Note, ID FROM ");
    // The writers store the kind keyword in every language, older rows the station's word: the
    // rows are found under both.
    const auto kinds = [&](const QString& keyword) {
        QVariantList v = keywordVariants(keyword);
        if (!v.contains(k)) v << k;
        return v;
    };
    // "Bolla" falls under the DDT keyword, and `kinds` adds the station's own word when the
    // variants lack it.
    const QString keyword = k == fattura  ? QStringLiteral("Fattura")
                            : k == senza  ? QStringLiteral("Carico senza Documento")
                            : k == ordine ? QStringLiteral("Ordine")
                                          : QStringLiteral("DDT");
    if (!out.loadFlag && isOneOf(k, {ddt, bolla, fattura})) {
        // The kind words are bound before the number, in the order of the placeholders in the
        // statement.
        const QVariantList v = kinds(keyword);
        q = DbPuntoCassa.query(fields + QStringLiteral("MovimentiScarico WHERE TipoDocumento IN (%1) AND NumDocumento = ? ORDER BY ID").arg(marks(v)),
                               v + QVariantList{n});
    } else if (out.loadFlag && isOneOf(k, {ddt, bolla, fattura, ordine})) {
        const QVariantList v = kinds(keyword);
        // Suppliers number their documents each on their own: with the supplier given, the rows
        // are that supplier's (another's invoice of the same number is another document).
        bool numeric = false;
        // An empty, non-numeric or zero supplier code drops the supplier condition, and the number
        // alone selects the rows.
        const qint64 supplier = in.supplierCode.trimmed().toLongLong(&numeric);
        if (numeric && supplier != 0)
            q = DbPuntoCassa.query(fields + QStringLiteral("MovimentiCarico WHERE TipoDocumento IN (%1) AND NumDocumento = ? AND CodFornitore = ? "
                                                           "ORDER BY ID")
                                                .arg(marks(v)),
                                   v + QVariantList{n, supplier});
        else
            q = DbPuntoCassa.query(fields + QStringLiteral("MovimentiCarico WHERE TipoDocumento IN (%1) AND NumDocumento = ? ORDER BY ID").arg(marks(v)),
                                   v + QVariantList{n});
    } else if (out.loadFlag && k == senza) {
        // A load without document is found by its day and supplier, not by a number. The day is a
        // half-open range, from its date up to but excluding the next, so rows stored with a time
        // of day are included. Here the supplier must be numeric, or no rows are read, but 0 is
        // accepted as a code.
        bool numeric = false;
        const qint64 supplier = in.supplierCode.trimmed().toLongLong(&numeric);
        const QDate day = readRegionalDate(in.date);
        if (!numeric) return;
        const QVariantList v = kinds(keyword);
        q = DbPuntoCassa.query(fields + QStringLiteral("MovimentiCarico WHERE TipoDocumento IN (%1) AND DataCarico >= ? AND DataCarico < ? "
                                                       "AND CodFornitore = ? ORDER BY ID")
                                            .arg(marks(v)),
                               v + QVariantList{day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate), supplier});
    } else return;  // no row source: no rows, no totals
    while (q.next()) {
        QStringList r = emptyRow();
        const QString barcode = q.value(0).toString();
        const double qty = q.value(1).toDouble();
        const Product lookup = productOf(barcode, 0);
        const RecordProdottoRam& p = lookup.p;
        const bool found = lookup.found;
        // Without a product the price stays zero, and so does the amount in cell 9, whatever the
        // quantity.
        const Currency price = found ? priceOf(p) : Currency();
        // The order of the tests matters: a product with a blank description falls through to the
        // later ones, and a direct till entry is recognised by its reason before an empty barcode
        // is taken for a discount.
        if (found && !p.Descrizione.trimmed().isEmpty()) r[1] = p.Descrizione;
        else if (q.value(2).toString() == QLatin1String("Battuta Diretta")) r[1] = Traduci(QStringLiteral("Tastiera Cassa"));
        else if (barcode.isEmpty()) r[1] = parolaChiave(QStringLiteral("Sconto"));
        else r[1] = Traduci(QStringLiteral("*** Prod. Eliminato"));
        r[0] = barcode;
        r[2] = plain(qty);
        r[3] = plain(p.AliquotaIva);
        fillProduct(r, p);
        r[7] = plain(p.Prezzo1);
        r[8] = q.value(3).toString();
        r[9] = amountText(price * qty, false);
        r[10] = QStringLiteral("0");
        r[11] = q.value(4).isNull() ? QString() : CercaCodCliente(q.value(4).toInt());
        r[12] = q.value(5).toString();
        r[14] = q.value(6).toString();
        out.rows.push_back(r);
    }
    out.complete = true;
}

// Lines are looked up by article code, and a null code skips the search. A product not found shows
// "***" with a zero amount. Cell 14 carries the movement's `IdMovimento`, where a document row
// carries the row's own ID.
void cardLoad(const ViewerInput& in, ViewerRows& out) {
    out.captionSet = true;
    out.caption = Traduci(QStringLiteral("Scheda Cliente N°:")) + QLatin1Char(' ') + in.number;
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT CodArticolo, Qta, Matricola, CodCliente, IdMovimento FROM MovimentiCliente WHERE CodScheda = ? ORDER BY ID"),
        {in.number.toLongLong()});
    while (q.next()) {
        QStringList r = emptyRow();
        const double qty = q.value(1).toDouble();
        const Product lookup = q.value(0).isNull() ? Product{} : productOf(q.value(0).toString(), 1);
        const RecordProdottoRam& p = lookup.p;
        const bool found = lookup.found;
        r[0] = QString::number(p.Cod);
        r[1] = found ? p.Descrizione : QStringLiteral("***");
        r[2] = plain(qty);
        r[3] = plain(p.AliquotaIva);
        fillProduct(r, p);
        r[7] = plain(p.Prezzo1);
        r[8] = q.value(2).toString();
        r[9] = amountText((found ? priceOf(p) : Currency()) * qty, false);
        r[10] = QStringLiteral("0");
        r[11] = q.value(3).isNull() ? QString() : CercaCodCliente(q.value(3).toInt());
        r[14] = q.value(4).toString();
        out.rows.push_back(r);
    }
    out.complete = true;
}

}  // namespace

ViewerRows documentRows(const ViewerInput& in) {
    ViewerRows out;
    readDocumentRows(in, out);
    return out;
}

// Starts from a blank result, so nothing of an earlier document remains when the caller reuses the
// object. The prefix is removed before the kind is translated: "Carico=DDT" becomes kind "DDT"
// with the load flag set.
void readDocumentRows(const ViewerInput& in, ViewerRows& out) {
    out = ViewerRows();
    out.kind = in.kind;
    if (in.kind.contains(kLoad)) {
        out.kind = in.kind.mid(7);
        out.loadFlag = true;
    } else if (in.kind.contains(kCard)) {
        out.kind = in.kind.mid(7);
        out.cardFlag = true;
    } else if (in.kind == QLatin1String("-")) out.cardFlag = true;
    // A kind given as its stored keyword reads as the station's word, as the callers show it.
    out.kind = shownKind(out.kind);
    const QString& k = out.kind;
    // The comparison is with the station's translated words, which is why the kind went through
    // `shownKind` first. A kind that matches none leaves the source as it was set by the reset.
    if (k == Traduci(QStringLiteral("Scontrino"))) out.source = RowSource::Receipt;
    else if (isOneOf(k, {parolaChiave(QStringLiteral("DDT")), Traduci(QStringLiteral("Bolla")), parolaChiave(QStringLiteral("Fattura")),
                         parolaChiave(QStringLiteral("Carico senza Documento")), QStringLiteral("x"), stationKindWord(QStringLiteral("Ordine"))}))
        out.source = RowSource::Document;
    else if (k == Traduci(QStringLiteral("Scheda Cliente"))) out.source = RowSource::Card;
    switch (out.source) {
    case RowSource::Receipt: receiptLoad(in, out); break;
    case RowSource::Document: documentLoad(in, out); break;
    case RowSource::Card: cardLoad(in, out); break;
    case RowSource::None:
        // With no source there is nothing to read, so the list is hidden and the result still
        // counts as complete.
        out.hideList = true;
        out.complete = true;
        break;
    }
}

// Works in two passes, because the discount can be spread only once the sum of the other rows is
// known. Rows of 10,00 and 30,00 at 22% with a discount of -4,00 take shares of 1,00 and 3,00.
// Their nets 9,00 and 27,00 split into 7,38 + 1,62 and 22,13 + 4,87, so taxable 29,51 and VAT 6,49
// make the total of 36,00.
ViewerTotals documentTotals(ListModel& list, const std::vector<int>& rates) {
    ViewerTotals t;
    t.slotTaxable.assign(rates.size(), Currency());
    t.slotVat.assign(rates.size(), Currency());
    const QString discountWord = parolaChiave(QStringLiteral("Sconto")).toUpper();
    Currency discount, others;
    for (int i = 1; i <= list.count(); ++i) {
        ListItem& row = list.item(i);
        // Unreadable amounts and rates are replaced by "0" in the list itself, and the second pass
        // relies on this when it reads the cells again.
        if (!isRegionalNumber(row.cell(9))) row.setCell(9, QStringLiteral("0"));
        if (!isRegionalNumber(row.cell(3))) row.setCell(3, QStringLiteral("0"));
        const Currency a = amountFromText(row.cell(9));
        // Discount rows hold negative amounts, so subtracting them gives a positive discount to
        // share out.
        if (row.cell(1).toUpper() == discountWord) discount -= a;
        else others += a;
    }
    for (int i = 1; i <= list.count(); ++i) {
        ListItem& row = list.item(i);
        const Currency a = amountFromText(row.cell(9));
        if (row.cell(1).toUpper() == discountWord) {
            // The discount lowers the total here only. Its effect on taxable and VAT comes through
            // the shares of the other rows, so adding it there too would count it twice.
            t.total += a;
            continue;
        }
        const double r = readRegionalNumber(row.cell(3));
        // When the other rows sum to zero, as with 10,00 and -10,00, there is no base to divide by
        // and the share is zero.
        const Currency share = others == Currency() ? Currency() : centsOfRatio(a, discount.raw(), others.raw(), true);
        // f = R2(r / 100) + 1, in hundredths: 100 plus the rate rounded half to even.
        const qint64 rate = qint64(std::nearbyint(r));
        const qint64 factor = 100 + qint64(std::nearbyint(halfEvenCents(r / 100.0) * 100.0));
        const Currency net = a - share;
        const Currency taxable = centsOfRatio(net, 100, factor, true);
        // VAT is what remains of the net after the taxable part instead of being worked from the
        // rate, so the two add up to the net.
        const Currency vat = centsHalfEven(net - taxable);
        t.taxable += taxable;
        t.vat += vat;
        // Adds the amount before its share of the discount, since the discount rows themselves
        // reduce the total.
        t.total += a;
        // The first slot with the rate takes the amounts, so a rate listed twice is not counted
        // twice. A rate with no slot still counts in the overall totals.
        for (size_t s = 0; s < rates.size(); ++s)
            if (rates[s] == rate) {
                t.slotVat[s] += vat;
                t.slotTaxable[s] += taxable;
                break;
            }
        row.setCell(9, amountText(a, false));
    }
    list.changed();
    return t;
}
