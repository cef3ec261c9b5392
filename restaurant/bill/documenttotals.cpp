#include "restaurant/bill/documenttotals.h"

#include "core/base/listmodel.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "restaurant/bill/billlines.h"

namespace {

using platform::Currency;

// Shown amounts keep two decimals, cut from the value's text.
QString euro(Currency value) { return amountText(value, false); }

}  // namespace

RestaurantVat restaurantVat(Currency total) {
    RestaurantVat v;
    v.aliquota = documentServices().restaurantVatRate();
    v.imponibile = centsOfRatio(total, 100, 100 + v.aliquota, false);
    v.iva = total - v.imponibile;
    if (v.iva.rounded(2) == Currency()) v.iva = Currency();  // less than half a cent: no VAT, not -0,00
    v.etichetta = Traduci(QStringLiteral("IVA")) + QLatin1Char(' ') + QString::number(v.aliquota) + QLatin1Char('%');
    return v;
}

ReceiptTotals receiptTotals(ListModel& rows, std::optional<Currency> discount, std::optional<Currency> extra) {
    ReceiptTotals t;
    Currency total;
    for (int i = 1; i <= rows.count(); ++i) {
        ListItem& row = rows.item(i);
        const std::optional<Currency> amount = saleLineOf(row).amount;
        if (!amount) row.setSubItems(3, QStringLiteral("0"));
        total += amount.value_or(Currency());
    }
    t.imponibile = euro(total);  // "Totale": the rows' total, before discount and extra
    if (discount) {
        if (*discount < total)
            total -= *discount;
        else
            t.scontoSvuotato = true;
    }
    if (extra && *extra < total) total += *extra;
    t.totale = euro(total);
    t.importo = total;
    // Outside the Italian interface the box shows the taxable base and the lines its VAT.
    if (station().italian()) return t;
    const RestaurantVat vat = restaurantVat(total);
    t.imponibile = euro(vat.imponibile);
    t.tasse.push_back({vat.etichetta, euro(vat.iva)});
    return t;
}

InvoiceTotals invoiceTotals(const ListModel& rows, std::optional<Currency> extra, std::optional<Currency> discount,
                            const QString& discountWord) {
    InvoiceTotals t;
    Currency total;
    const QString word = discountWord.toUpper();
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        const Currency amount = lineAmountOf(row);
        if (!word.isEmpty() && row.Text.toUpper().contains(word))
            total -= amount;
        else
            total += amount;
    }
    total += extra.value_or(Currency());
    total -= discount.value_or(Currency());
    const RestaurantVat vat = restaurantVat(total);
    t.etichettaIva = vat.etichetta;
    t.importoImponibile = vat.imponibile.rounded(2);
    t.importoIva = vat.iva.rounded(2);
    t.importo = total.rounded(2);
    t.imponibile = roundedAmountText(vat.imponibile);
    t.iva = roundedAmountText(vat.iva);
    t.totale = roundedAmountText(total);
    return t;
}

QString invoiceNumberText(const QString& counter, const QDate& today) {
    return counter + QLatin1Char('/') + QString::number(today.year() % 100).rightJustified(2, QLatin1Char('0'));
}

std::optional<platform::Currency> mealTickets(const QString& paymentForm, const QString& ticket, platform::Currency total) {
    if (!paymentForm.toUpper().contains(QLatin1String("TICKET"))) return std::nullopt;
    if (!isRegionalNumber(ticket)) return total;
    return mealTicketsPaying(amountFromText(ticket), total);
}

platform::Currency mealTicketAmount(const QString& paymentForm, const QString& ticket, platform::Currency total) {
    return mealTickets(paymentForm, ticket, total).value_or(platform::Currency());
}
