/*
 * Builds the account's line list and works out its money. Lines enter from a barcode read or from
 * the consumption still to pay, and each gets both its display cells and its numeric figures
 * through setLineFigures. The totals and column sums read those figures only, so a cell changed
 * without them would not reach the sums. The balance is worked separately, from the total to pay
 * and the two deposits as typed.
 */
#include "cashdesk/customeraccount/accountlines.h"

#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"

#include <QSqlQuery>
#include <cmath>

using platform::Currency;
namespace col = accountline;
namespace cons = accountline::consumption;

void setAccountLineColumns(ListModel& lines) {
    struct Head {
        const char* text;
        int width, alignment;
    };
    static const Head heads[] = {{"Reparto", 2117, 0},      {"Qtà", 1587, 1},       {"Descrizione", 10583, 0},
                                 {"Prezzo Un.", 2999, 1},   {"Totale", 2999, 1},    {"Codice a Barre", 0, 0},
                                 {"CodProdotto", 0, 1},     {"Fornitore", 2540, 0}, {"Matricola", 2540, 0},
                                 {"Id SK", 0, 0},           {"IdMovimento ", 0, 0}, {"Sconto", 1764, 0},
                                 {"Data", 2540, 0}};
    lines.clearColumns();
    for (const Head& h : heads) lines.addColumn(QString::fromUtf8(h.text), h.width, h.alignment);
}

void setRemovedLineColumns(ListModel& removed) {
    setAccountLineColumns(removed);
    // A full layout is built aside as the source, since the target's columns are cleared before
    // the copy. Headers count from 1 and cells from 0, so headers 1 to 11 are cells 0 to 10,
    // department to movement; discount and date are left out.
    ListModel all;
    setAccountLineColumns(all);
    removed.clearColumns();
    for (int k = 1; k <= 11; ++k) removed.addColumn(all.column(k).Text, all.column(k).Width, all.column(k).Alignment);
}

void setConsumptionColumns(ListModel& list) {
    list.clearColumns();
    for (const char* h : {"Data", "Ora", "Qtà", "Descrizione", "Totale", "IdMov", "IdMovScheda", "Cliente"})
        list.addColumn(QString::fromUtf8(h), 1300, 0);
}

QString readBarcode(QString text) {
    // "0123456789012" has 13 characters and becomes "123456789012"; a 13-character code with
    // another first character stays whole.
    if (text.size() == 13 && text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
    text.remove(QLatin1Char('\n'));
    return text;
}

std::optional<BarcodeProduct> findBarcodeProduct(const QString& code) {
    const QString key = code.trimmed();
    BarcodeProduct p;
    // The trimmed code compared exactly; the first term finds the candidates on the index of the
    // trimmed code (which ignores case and accents, as the columns do).
    {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione, Prezzo1, CodReparto FROM Prodotti "
                                                 "WHERE trim(BarCodeField) = ? COLLATE JET AND trim(BarCodeField) = ? ORDER BY rowid LIMIT 1"),
                                  {key, key});
        if (!q.next()) return std::nullopt;
        p.cod = q.value(0).toInt();
        p.descrizione = q.value(1).toString();
        p.prezzo1 = centsFromStored(q.value(2));
        p.codReparto = static_cast<qint16>(q.value(3).toInt());
    }
    QSqlQuery q = DbBar.query(
        QStringLiteral("SELECT Fornitore FROM Magazzino WHERE trim(BarCode) = ? COLLATE JET AND trim(BarCode) = ? ORDER BY rowid LIMIT 1"), {key, key});
    // The supplier comes from the stock row, so an article without one is reported as not found,
    // even though its sale data was read.
    if (!q.next()) return std::nullopt;
    p.fornitore = q.value(0).toString().trimmed();
    return p;
}

int addBarcodeLine(ListModel& lines, const QString& code, const BarcodeProduct& p, const QDate& today) {
    const QString key = code.trimmed();
    int at = 0;
    // The loop ends at the first match. A line with a real serial number stands for one particular
    // piece, so it is passed over and the same barcode gets a line of its own.
    for (int i = 1; i <= lines.count() && at == 0; ++i) {
        const ListItem& l = lines.item(i);
        const QString serial = l.cell(col::Matricola);
        if (l.cell(col::BarCode) == key && (serial.trimmed().isEmpty() || serial == QLatin1String("S.M."))) at = i;
    }
    double quantity = 1;
    if (at == 0) {
        lines.add();
        at = lines.count();
    } else {
        // The whole line is repriced, not just the added piece: two pieces held at 2.00 and a
        // product now at 2.50 become three at 2.50, amount 7.50.
        quantity = lineQuantityOf(lines.item(at)) + 1;
    }
    ListItem& l = lines.item(at);
    l.setCell(col::Qta, regionalNumberText(quantity));
    l.setCell(col::Reparto, CercaNomeReparto(QString::number(p.codReparto)));
    l.setCell(col::Descrizione, p.descrizione);
    l.setCell(col::PrezzoUn, amountText(p.prezzo1, false));
    const Currency amount = centsHalfEven(p.prezzo1 * quantity);
    l.setCell(col::Totale, amountText(amount, false));
    // The cells above are text for display; these figures are what the totals read, so both must
    // be set from the same quantity, price and amount.
    setLineFigures(l, quantity, p.prezzo1, amount);
    l.setCell(col::BarCode, key);
    l.setCell(col::CodProdotto, QString::number(p.cod));
    l.setCell(col::Fornitore, p.fornitore);
    l.setCell(col::Matricola, QString());
    l.setCell(col::IdSK, QStringLiteral("0"));
    l.setCell(col::Sconto, QStringLiteral("0"));
    l.setCell(col::Data, regionalShortDate(today));
    lines.changed();
    return at;
}

void keepRemovedLine(ListModel& removed, const ListItem& line) {
    ListItem& r = removed.add(line.Text);
    // Column 0 is the row's text, already given to add, so the copy starts at 1. The movement in
    // column 10 must come along: it is what ties the removed line to its stored row.
    for (int k = 1; k <= col::IdMovimento; ++k) r.setCell(k, line.cell(k));
    removed.changed();
}

Currency columnSum(const ListModel& list) {
    Currency sum;
    for (const ListItem& l : list.items()) sum += lineAmountOf(l);
    return sum;
}

AccountTotals accountTotals(const ListModel& lines, const QString& discountText) {
    AccountTotals t;
    const std::vector<RecordAliquotaRam>& rates = AliquoteRam();
    // Runs parallel to rates: slot k gathers the amounts sold at rate k.
    std::vector<Currency> gross(rates.size());
    for (const ListItem& l : lines.items()) {
        const Currency amount = lineAmountOf(l);
        t.total += amount;
        // Slot 0 is also the answer for an unknown name: only a department whose name matches counts.
        const QString name = l.cell(col::Reparto);
        const int d = CercaNomeRepartoRam(name);
        const std::vector<RecordRepartoRam>& deps = RepartiRam();
        if (d < 0 || static_cast<size_t>(d) >= deps.size() || name.isEmpty() ||
            deps[static_cast<size_t>(d)].Descrizione.toUpper() != name.toUpper())
            continue;
        const qint16 rate = deps[static_cast<size_t>(d)].Iva;
        // The first described rate with the department's percentage takes the amount; the break
        // keeps a rate listed twice from counting it twice.
        for (size_t k = 0; k < rates.size(); ++k)
            if (rates[k].AliquotaIVA == rate && !rates[k].Descrizione.isEmpty()) {
                gross[k] += amount;
                break;
            }
    }
    const Currency discount = isRegionalNumber(discountText) ? amountFromText(discountText) : Currency();
    // The discount lowers only the amount to pay; the VAT below is still worked on the
    // undiscounted sums.
    t.toPay = t.total - discount;
    // The prices hold their VAT: a rate's VAT is what its lines' sum holds, to the cent, as the
    // invoice of the same lines has it.
    for (size_t k = 0; k < rates.size(); ++k) {
        const Currency vat = vatHeldIn(gross[k], rates[k].AliquotaIVA);
        if (vat > Currency()) t.vat.emplace_back(rates[k].Descrizione, vat);
    }
    return t;
}

// The rate is scaled by 100 to stay in whole numbers. For 10.00 at 22 percent the taxable part is
// 10.00 x 10000 / 12200 = 8.20, so the VAT is 1.80. Subtracting, rather than rounding the VAT on
// its own, makes the two parts add up to the price.
Currency vatHeldIn(Currency price, double rate) {
    return price - centsOfRatio(price, 10000, 10000 + std::llround(rate * 100), true);
}

namespace {
// A deposit's value; nothing when the text is no number (blanks alone included).
std::optional<Currency> depositOf(const QString& text) {
    if (text.isEmpty()) return Currency();
    if (!isRegionalNumber(text) || text.trimmed().isEmpty()) return std::nullopt;
    return amountFromText(text);
}
}  // namespace

Balance balanceDue(std::optional<Currency> totalToPay, const QString& recordedDeposit, const QString& newDeposit) {
    Balance b;
    // No total gives an empty value with no fault, so callers must test both fields.
    if (!totalToPay) return b;
    const std::optional<Currency> recorded = depositOf(recordedDeposit);
    if (!recorded) {
        b.fault = DepositFault::Recorded;
        return b;
    }
    const std::optional<Currency> fresh = depositOf(newDeposit);
    if (!fresh) {
        b.fault = DepositFault::New;
        return b;
    }
    // May go below zero: 100.00 less deposits of 60.00 and 50.00 gives -10.00.
    b.value = *totalToPay - *recorded - *fresh;
    return b;
}

void carryConsumption(const ListModel& toPay, ListModel& lines) {
    std::vector<ListItem> carried;
    for (const ListItem& c : toPay.items()) {
        const int at = cercacampoprodotti(c.cell(cons::Descrizione).trimmed(), 3);
        RecordProdottoRam p;  // no product: empty department, barcode and supplier, code 0
        if (at > 0) p = ProdottiRam()[at];
        const double quantity = lineQuantityOf(c);
        const Currency amount = lineAmountOf(c);
        ListItem l;
        l.Text = at > 0 ? CercaNomeReparto(QString::number(p.CodReparto)) : QString();
        l.setCell(col::Qta, regionalNumberText(quantity));
        l.setCell(col::Descrizione, c.cell(cons::Descrizione));
        // The amount is the figure that counts and the unit price is derived from it: 4 pieces for
        // 10.00 give 2.50. A quantity of 0 gives price 0 instead of a division by zero, and the
        // amount is kept.
        const Currency unit = quantity != 0 ? amount / quantity : Currency();
        l.setCell(col::PrezzoUn, amountRegionalText(unit));
        l.setCell(col::Totale, amountRegionalText(amount));
        setLineFigures(l, quantity, unit, amount);
        l.setCell(col::BarCode, p.BarCode);
        l.setCell(col::CodProdotto, QString::number(p.Cod));
        l.setCell(col::Fornitore, p.Fornitore);
        l.setCell(col::Matricola, QString());
        l.setCell(col::IdSK, QStringLiteral("0"));
        const QString movement = c.cell(cons::IdMovScheda).trimmed();
        // "0" marks a line as not stored, so a charge without a card movement will be booked like
        // a new line.
        l.setCell(col::IdMovimento, movement.isEmpty() ? QStringLiteral("0") : movement);
        l.setCell(col::Sconto, QStringLiteral("0"));
        l.setCell(col::Data, c.cell(cons::Data));
        carried.push_back(std::move(l));
    }
    // The list is replaced in one step once every row is built; with nothing to pay it ends up
    // empty.
    lines.setItems(std::move(carried));
}
