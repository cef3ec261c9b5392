#include "documents/commercial/rowentry.h"

#include "core/base/moneyratio.h"

#include "core/base/errorlog.h"
#include "platform/apperror.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "masterdata/products.h"

#include <cmath>
#include <limits>
#include <memory>

using platform::Currency;

namespace commercial {

namespace {

double numberOf(const QString& text) { return isNumberText(text) ? readRegionalNumber(text) : 0.0; }

// The rate a VAT text gives, or the product's own when the text is no number.
double rowVatRate(const QString& text, const RecordProdottoRam& product) {
    return isNumberText(text) ? readRegionalNumber(text) : product.AliquotaIva;
}

// The discount as a whole percent, halves to the even number; nothing when out of range. One
// beyond a whole number of the check is logged as the overflow it is before it is refused.
bool discountAccepted(const QString& text) {
    const double d = std::nearbyint(numberOf(text));
    if (std::abs(d) > std::numeric_limits<qint16>::max())
        TracciaErrore(AppError(6, QStringLiteral("Overflow")), QStringLiteral("FrmBollaMag"), QStringLiteral("CmdConferma_Click"));
    return d >= 0 && d <= 100;
}

}  // namespace

bool isNumberText(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text.trimmed()); }

QString grossFromNet(const QString& net, double vat) { return amountText(amountFromText(net) * (vat / 100 + 1), true); }

// The net unit at four decimals: the gross times 100 over 100 plus the rate, worked exactly.
Currency netUnitFromGross(const Currency& grossUnit, double vat) {
    return unitsOfRatio(grossUnit, 10000, 10000 + std::llround(vat * 100));
}

QString netFromGross(const QString& gross, double vat) { return unitPriceText(netUnitFromGross(amountFromText(gross), vat)); }

Currency rowGrossAmount(const Currency& grossUnit, double quantity, double discount) {
    return centsHalfEven(grossUnit * (quantity * (1 - discount / 100)));
}

RowAmounts typedRowAmounts(const Currency& netUnit, const Currency& grossUnit, double quantity, double discount, double vat,
                           bool netLeads) {
    if (netLeads) {
        const Currency net = rowGrossAmount(netUnit, quantity, discount);
        return {net, centsHalfEven(net * (vat / 100 + 1))};
    }
    const Currency gross = rowGrossAmount(grossUnit, quantity, discount);
    return {rowNetAmount(gross, vat), gross};
}

Currency netUnitPrice(const Currency& grossUnit, double vat) { return cutToCents(grossUnit / (vat / 100 + 1)); }

Currency rowNetAmount(const Currency& grossAmount, double vat) { return centsHalfEven(grossAmount / (vat / 100 + 1)); }

QString quantityKeys(const QString& typed) {
    QString out;
    for (QChar c : typed)
        if (c.isDigit() || c == QLatin1Char(',')) out += c;
    return out;
}

RowConfirm confirmRow(RowFrame& f, const QString& picked, bool stockListed, std::vector<DocumentRow>& rows) {
    if (!isNumberText(f.quantity)) return RowConfirm::NotNumeric;
    if (!isNumberText(f.gross)) f.gross = QStringLiteral("0");
    if (!isNumberText(f.discount)) f.discount = QStringLiteral("0");
    if (f.serial.trimmed().isEmpty()) f.serial = QStringLiteral("S.M.");
    if (!isNumberText(f.rowNumber)) f.rowNumber = QStringLiteral("0");
    if (!discountAccepted(f.discount) || amountFromText(f.gross) < Currency(0)) return RowConfirm::TypingError;

    const int changed = int(numberOf(f.rowNumber));
    const bool rewrite = changed > 0;
    const int productIndex = cercacampoprodotti(rewrite ? f.barcode : picked, 0);
    const RecordProdottoRam& product = ProdottiRam()[productIndex];
    const double v = rowVatRate(f.vat, product);

    if (f.net != f.netOld || f.gross != f.grossOld) {
        if (f.netTyped)
            f.gross = grossFromNet(f.net, v);
        else
            f.net = netFromGross(f.gross, v);
    }

    if (!stockListed || productIndex == 0) return RowConfirm::NoProduct;
    if (rewrite && changed > int(rows.size())) return RowConfirm::NoProduct;

    const double s = numberOf(f.discount);
    const double q = numberOf(f.quantity);
    const Currency net = amountFromText(f.net);
    const Currency gross = amountFromText(f.gross);

    DocumentRow row = rewrite ? rows[size_t(changed - 1)] : DocumentRow();
    row.producerCode = product.CodProdottoFornitore;
    row.description = product.Descrizione;
    row.unit = product.UnitaMisura;
    row.quantity = q;
    row.netUnit = net;
    row.grossUnit = gross;
    row.discount = s;
    row.quantityTyped = f.quantity;
    row.discountTyped = f.discount;
    // The net price leads where it was typed over what the frame was filled with; a price
    // taken from the stock list as it is, or a gross price typed, is worked from the gross.
    const RowAmounts amounts = typedRowAmounts(net, gross, q, s, v, f.netTyped && f.net != f.netOld);
    row.grossAmount = amounts.gross;
    row.netAmount = amounts.net;
    row.vatRate = int(std::nearbyint(v));  // a half goes to the even rate, as the row list reads it back
    row.customer = f.customer;
    row.stock = product.Quantita;
    row.notes = f.notes;
    row.origin = RowOrigin();  // a confirmed row belongs to no order any more
    row.barcode = product.BarCode;
    row.serial = f.serial;
    if (rewrite)
        rows[size_t(changed - 1)] = row;
    else
        rows.push_back(row);
    return RowConfirm::Written;
}

}  // namespace commercial

namespace commercial {

StockList stockListItems(qint32 warehouse, bool secondPrice, const QString& search) {
    StockList list;
    const ProductTable& t = ProdottiRam();
    for (int i = 1; i < t.ubound(); ++i) {
        const RecordProdottoRam& p = t[i];
        if (p.IdMagazzino != warehouse || p.CodReparto <= 0) continue;
        list.products.push_back({p.BarCode, p.Descrizione, p.CodCliFor, p.Fornitore, p.UnitaMisura, p.Quantita,
                                 secondPrice ? p.Prezzo2 : p.Prezzo1, p.Costo, p.CodReparto});
        if (!search.isEmpty() && list.match == 0 && p.Descrizione.left(search.size()).compare(search, Qt::CaseInsensitive) == 0)
            list.match = int(list.products.size());
    }
    return list;
}

ListItem StockList::item(size_t i) const {
    const StockListProduct& p = products[i];
    ListItem item;
    item.Text = p.barcode;
    const QString cells[] = {p.description,
                             regionalNumberText(p.quantity),
                             p.supplierCode,
                             p.supplier,
                             amountText(p.price, false),
                             p.unit,
                             QString::number(p.department),
                             amountRegionalText(p.cost)};
    for (int c = 1; c <= 8; ++c) item.setSubItems(c, cells[c - 1]);
    return item;
}

void setStockListRows(ListModel& list, StockList stock) {
    const int count = int(stock.products.size());
    auto shared = std::make_shared<const StockList>(std::move(stock));
    list.setRowsOnDemand(count, [shared](int first, int n) {
        std::vector<ListItem> rows;
        rows.reserve(size_t(n));
        for (int k = 0; k < n; ++k) rows.push_back(shared->item(size_t(first - 1 + k)));
        return rows;
    });
}

}  // namespace commercial
