#include "restaurant/bill/documenttotals.h"

#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "restaurant/bill/billlines.h"

#include <cmath>

namespace {

QString euro(double value) { return FormattaEuro(regionalNumberText(value), false); }

VatRate rateAt(const std::vector<VatRate>& rates, size_t i) { return i < rates.size() ? rates[i] : VatRate{}; }

}  // namespace

ReceiptTotals receiptTotals(ListModel& rows, const QString& discount, const QString& extra, bool italian,
                            const std::vector<VatRate>& rates) {
    ReceiptTotals t;
    double total = 0;
    for (int i = 1; i <= rows.count(); ++i) {
        ListItem& row = rows.item(i);
        if (!isRegionalNumber(row.SubItems(3))) row.setSubItems(3, QStringLiteral("0"));
        total += FormattaNumero(row.SubItems(3), false);
    }
    t.imponibile = euro(total);
    if (isRegionalNumber(discount)) {
        const double d = FormattaNumero(discount, false);
        if (d < total)
            total -= d;
        else
            t.scontoSvuotato = true;
    }
    if (isRegionalNumber(extra)) {
        const double e = FormattaNumero(extra, false);
        if (e < total) total += e;
    }
    t.totale = euro(total);
    t.importo = total;
    if (italian) return t;
    const VatRate r0 = rateAt(rates, 0), r1 = rateAt(rates, 1), r2 = rateAt(rates, 2);
    const double base = typedHalfEvenCents(total / (r0.aliquota / 100.0 + 1 + r1.aliquota / 100.0));
    const double tax1 = typedHalfEvenCents(r0.aliquota * base / 100);
    const size_t shown = std::min<size_t>(rates.size(), 3);
    for (size_t j = 0; j < shown; ++j) {
        if (j == 0) t.tasse.push_back({r0.descrizione + QLatin1Char(' ') + euro(r0.aliquota) + QLatin1Char('%'), euro(tax1)});
        if (j == 1)
            t.tasse.push_back({r1.descrizione + QLatin1Char(' ') + euro(r1.aliquota) + QLatin1Char('%'), euro(total - base - tax1)});
        if (j == 2)
            t.tasse.push_back({r2.descrizione + QLatin1Char(' ') + QString::number(r2.aliquota) + QLatin1Char('%'), euro(0)});
    }
    t.imponibile = euro(base);
    return t;
}

InvoiceTotals invoiceTotals(const ListModel& rows, const QString& extra, const QString& discount, const QString& discountWord,
                            bool italian, const std::vector<VatRate>& rates) {
    InvoiceTotals t;
    t.extra = isRegionalNumber(extra) ? extra : QStringLiteral("0");
    double total = 0;
    const QString word = discountWord.toUpper();
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        const double amount = FormattaNumero(row.SubItems(3), false);
        if (!word.isEmpty() && row.Text.toUpper().contains(word))
            total -= amount;
        else
            total += amount;
    }
    total += FormattaNumero(t.extra, false);
    if (isRegionalNumber(discount)) total -= FormattaNumero(discount, false);
    double taxable = 0, vat = 0;
    if (italian) {
        taxable = roundToCents(total / 1.1);
        vat = total - taxable;
    } else {
        const VatRate a = rateAt(rates, 0), b = rateAt(rates, 1);
        taxable = typedHalfEvenCents(total / (a.aliquota / 100.0 + 1 + b.aliquota / 100.0));
        vat = typedHalfEvenCents(a.aliquota * taxable / 100);
        t.secondaTassa = true;
        t.etichettaIva = a.descrizione + QLatin1Char(' ') + QString::number(a.aliquota) + QLatin1Char('%');
        t.etichettaTassa2 = b.descrizione + QLatin1Char(' ') + QString::number(b.aliquota) + QLatin1Char('%');
        t.tassa2 = roundedAmountText(total - taxable - vat);
    }
    t.imponibile = roundedAmountText(taxable);
    t.iva = roundedAmountText(vat);
    t.totale = roundedAmountText(total);
    return t;
}

QString invoiceNumberText(const QString& counter, const QDate& today) {
    return counter + QLatin1Char('/') + QString::number(today.year() % 100).rightJustified(2, QLatin1Char('0'));
}

double mealTicketAmount(const QString& paymentForm, const QString& ticket, const QString& total) {
    if (!paymentForm.toUpper().contains(QLatin1String("TICKET"))) return 0;
    return isRegionalNumber(ticket) ? FormattaNumero(ticket, false) : FormattaNumero(total, false);
}
