#include "restaurant/bill/documenttotals.h"

#include "core/base/listmodel.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "restaurant/bill/billlines.h"

namespace {

using platform::Currency;

// Shown amounts keep two decimals, cut from the value's text.
QString euro(Currency value) { return amountText(value, false); }
QString rateText(qint16 rate) { return FormattaEuro(regionalNumberText(rate), false); }

VatRate rateAt(const std::vector<VatRate>& rates, size_t i) { return i < rates.size() ? rates[i] : VatRate{}; }

// The taxable base of a total that carries two rates (whole percentages), to the even cent.
Currency baseOverTwoRates(Currency total, qint16 a, qint16 b) { return centsOfRatio(total, 100, 100 + a + b, true); }
// A rate's tax on a base, to the even cent.
Currency taxAt(Currency base, qint16 rate) { return centsOfRatio(base, rate, 100, true); }

}  // namespace

ReceiptTotals receiptTotals(ListModel& rows, const QString& discount, const QString& extra, bool italian,
                            const std::vector<VatRate>& rates) {
    ReceiptTotals t;
    Currency total;
    for (int i = 1; i <= rows.count(); ++i) {
        ListItem& row = rows.item(i);
        if (!isRegionalNumber(row.SubItems(3))) row.setSubItems(3, QStringLiteral("0"));
        total += amountFromText(row.SubItems(3));
    }
    t.imponibile = euro(total);
    if (isRegionalNumber(discount)) {
        const Currency d = amountFromText(discount);
        if (d < total)
            total -= d;
        else
            t.scontoSvuotato = true;
    }
    if (isRegionalNumber(extra)) {
        const Currency e = amountFromText(extra);
        if (e < total) total += e;
    }
    t.totale = euro(total);
    t.importo = total;
    if (italian) return t;
    const VatRate r0 = rateAt(rates, 0), r1 = rateAt(rates, 1), r2 = rateAt(rates, 2);
    const Currency base = baseOverTwoRates(total, r0.aliquota, r1.aliquota);
    const Currency tax1 = taxAt(base, r0.aliquota);
    const size_t shown = std::min<size_t>(rates.size(), 3);
    for (size_t j = 0; j < shown; ++j) {
        if (j == 0) t.tasse.push_back({r0.descrizione + QLatin1Char(' ') + rateText(r0.aliquota) + QLatin1Char('%'), euro(tax1)});
        if (j == 1)
            t.tasse.push_back({r1.descrizione + QLatin1Char(' ') + rateText(r1.aliquota) + QLatin1Char('%'), euro(total - base - tax1)});
        if (j == 2)
            t.tasse.push_back({r2.descrizione + QLatin1Char(' ') + QString::number(r2.aliquota) + QLatin1Char('%'), euro(Currency())});
    }
    t.imponibile = euro(base);
    return t;
}

InvoiceTotals invoiceTotals(const ListModel& rows, const QString& extra, const QString& discount, const QString& discountWord,
                            bool italian, const std::vector<VatRate>& rates) {
    InvoiceTotals t;
    t.extra = isRegionalNumber(extra) ? extra : QStringLiteral("0");
    Currency total;
    const QString word = discountWord.toUpper();
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        const Currency amount = amountFromText(row.SubItems(3));
        if (!word.isEmpty() && row.Text.toUpper().contains(word))
            total -= amount;
        else
            total += amount;
    }
    total += amountFromText(t.extra);
    if (isRegionalNumber(discount)) total -= amountFromText(discount);
    Currency taxable, vat;
    if (italian) {
        taxable = centsOfRatio(total, 10, 11, false);  // a fixed 10 %, a half away from zero
        vat = total - taxable;
    } else {
        const VatRate a = rateAt(rates, 0), b = rateAt(rates, 1);
        taxable = baseOverTwoRates(total, a.aliquota, b.aliquota);
        vat = taxAt(taxable, a.aliquota);
        t.secondaTassa = true;
        t.etichettaIva = a.descrizione + QLatin1Char(' ') + QString::number(a.aliquota) + QLatin1Char('%');
        t.etichettaTassa2 = b.descrizione + QLatin1Char(' ') + QString::number(b.aliquota) + QLatin1Char('%');
        t.tassa2 = roundedAmountText(total - taxable - vat);
    }
    t.importoImponibile = taxable.rounded(2);
    t.importoIva = vat.rounded(2);
    t.importo = total.rounded(2);
    t.imponibile = roundedAmountText(taxable);
    t.iva = roundedAmountText(vat);
    t.totale = roundedAmountText(total);
    return t;
}

QString invoiceNumberText(const QString& counter, const QDate& today) {
    return counter + QLatin1Char('/') + QString::number(today.year() % 100).rightJustified(2, QLatin1Char('0'));
}

platform::Currency mealTicketAmount(const QString& paymentForm, const QString& ticket, platform::Currency total) {
    if (!paymentForm.toUpper().contains(QLatin1String("TICKET"))) return {};
    return isRegionalNumber(ticket) ? amountFromText(ticket) : total;
}
