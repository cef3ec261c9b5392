#include "documents/commercial/imports.h"

#include "core/base/numberformat.h"
#include "core/base/rowunit.h"
#include "documents/commercial/rowentry.h"
#include "masterdata/products.h"

#include <cmath>

using platform::Currency;

namespace commercial {

namespace {

// A rate to a whole percent, halves to the even number.
int wholeRate(double rate) { return int(std::nearbyint(rate)); }

Currency netOf(Currency gross, int rate) { return gross / (rate / 100.0 + 1); }

Currency perUnit(Currency amount, double quantity) { return quantity != 0 ? amount / quantity : Currency(); }

const RecordProdottoRam* at(int index) { return index > 0 && index <= ProdottiRam().ubound() ? &ProdottiRam()[index] : nullptr; }

// The product's cells of a row; none when the product is unknown.
void productCells(DocumentRow& r, const RecordProdottoRam* p) {
    if (!p) return;
    r.producerCode = p->CodProdottoFornitore;
    r.description = p->Descrizione;
    r.unit = p->UnitaMisura;
    r.vatRate = wholeRate(p->AliquotaIva);
    r.barcode = p->BarCode;
}

// The rows hold what they show, as a row typed in the window does: units cut to the cent, the
// amount to the cent and the net amount taken out of it at the row's rate.

// Gross unit and quantity given: the gross amount, and the net values at the row's rate.
void priceFromUnit(DocumentRow& r, Currency grossUnit) {
    const int rate = r.vatRate.value_or(0);
    r.grossUnit = cutToCents(grossUnit);
    r.grossAmount = rowGrossAmount(grossUnit, r.quantity, 0);
    r.netUnit = netUnitPrice(grossUnit, rate);
    r.netAmount = rowNetAmount(r.grossAmount, rate);
}

// Gross amount and quantity given: the units, and the net values at the row's rate.
void priceFromAmount(DocumentRow& r, Currency grossAmount) {
    const int rate = r.vatRate.value_or(0);
    const Currency grossUnit = perUnit(grossAmount, r.quantity);
    r.grossAmount = grossAmount;
    r.grossUnit = cutToCents(grossUnit);
    r.netUnit = netUnitPrice(grossUnit, rate);
    r.netAmount = r.quantity != 0 ? rowNetAmount(grossAmount, rate) : Currency();  // no units: no net values
}

// The same for an amount after the row's discount: the units are those before it, so that unit,
// quantity and discount give the amount back.
void priceFromAmountLessDiscount(DocumentRow& r, Currency grossAmount) {
    priceFromAmount(r, grossAmount);
    if (r.discount > 0 && r.discount < 100) {
        r.grossUnit = (perUnit(grossAmount, r.quantity) / (1 - r.discount / 100)).rounded(2);
        r.netUnit = netUnitPrice(r.grossUnit, r.vatRate.value_or(0));
    }
    // Where its gross unit gives the amount back, the net unit is the one typed rows carry, at four
    // decimals: the unit the total discount counts (2 x 2,8689 less 10 % is 0,70 off with its VAT;
    // 2,86 gave 0,69). The net amount is the gross one without VAT, as the row was saved with.
    if (r.vatRate && rowUnitMultiplies(r.grossUnit, r.grossAmount, r.quantity, r.discount))
        r.netUnit = netUnitFromGross(r.grossUnit, *r.vatRate);
}

std::vector<DocumentRow> orderRows(const std::vector<OrderLine>& lines, const ProductLookup& product, RowOrigin origin, bool productPrice,
                                   const QString& reversedWord) {
    std::vector<DocumentRow> rows;
    for (const OrderLine& l : lines) {
        if (!reversedWord.isEmpty() && l.state == reversedWord) continue;
        DocumentRow r;
        const RecordProdottoRam* p = product(l.barcode);
        productCells(r, p);
        r.barcode = l.barcode;
        r.unit = l.unit;
        r.quantity = l.quantity;
        r.stock = p ? p->Quantita : 0;
        r.serial = l.serial;
        r.customer = l.customer;
        r.notes = l.notes;
        r.origin = origin;
        // An order row holds its amount (quantity times its price), as the order windows store it,
        // a customer's and a supplier's alike; a customer's row without one is priced at the
        // product's list price.
        if (l.price) priceFromAmount(r, *l.price);
        else priceFromUnit(r, productPrice && p ? p->Prezzo1 : Currency());
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

ProductLookup productsByBarcode() {
    return [](const QString& key) { return key.isEmpty() ? nullptr : at(cercacampoprodotti(key, 0)); };
}

ProductLookup productsByExactBarcode() {
    return [](const QString& key) -> const RecordProdottoRam* {
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i)
            if (t[i].BarCode == key) return &t[i];
        return nullptr;
    };
}

ProductLookup productsByCode() {
    return [](const QString& key) { return at(cercacampoprodotti(key, 1)); };
}

std::vector<DocumentRow> rowsFromDeliveryNote(const std::vector<DeliveryNoteLine>& lines, const ProductLookup& product) {
    std::vector<DocumentRow> rows;
    for (const DeliveryNoteLine& l : lines) {
        DocumentRow r;
        const RecordProdottoRam* p = product(l.barcode);
        productCells(r, p);
        if (!p) r.description = l.description;
        r.barcode = l.barcode;
        r.quantity = l.quantity;
        r.stock = p ? p->Quantita : 0;
        r.customer = l.customer;
        r.notes = l.notes;
        r.serial = l.serial;
        r.storedId = l.storedId;
        r.stockExitId = l.stockExitId;
        r.origin = RowOrigin::from(RowOrigin::Source::DeliveryNote);
        if (l.total != Currency()) {
            r.discount = l.discount;
            priceFromAmountLessDiscount(r, l.total);
        } else {
            priceFromUnit(r, p ? p->Prezzo1 : Currency());
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<DocumentRow> rowsFromReceipt(const std::vector<ReceiptLine>& lines, const ProductLookup& product) {
    std::vector<DocumentRow> rows;
    for (const ReceiptLine& l : lines) {
        DocumentRow r;
        const RecordProdottoRam* p = product(l.barcode);
        productCells(r, p);
        if (!p) r.vatRate = 0;
        r.quantity = l.quantity;
        r.discount = l.discount;
        r.stock = p ? p->Quantita : 0;
        r.notes = l.notes;
        r.origin = RowOrigin::from(RowOrigin::Source::Receipt);
        priceFromAmount(r, l.total);
        rows.push_back(std::move(r));
    }
    return rows;
}

CashReceiptRows rowsFromCashReceipt(const std::vector<CashReceiptLine>& lines, const ProductLookup& product) {
    CashReceiptRows out;
    for (const CashReceiptLine& l : lines) {
        const RecordProdottoRam* p = product(QString::number(l.productCode));
        if (!p) {
            out.directKeying = true;
            continue;
        }
        DocumentRow r;
        productCells(r, p);
        r.quantity = l.quantity;
        r.stock = 0;  // a till receipt's row shows no stock of its own: "0"
        r.origin = RowOrigin::from(RowOrigin::Source::CashReceipt);
        priceFromAmount(r, l.value);
        out.rows.push_back(std::move(r));
    }
    return out;
}

std::vector<DocumentRow> rowsFromCard(const std::vector<HotelChargeLine>& charges, const ProductLookup& product, const QString& practiceNumber) {
    std::vector<DocumentRow> rows;
    for (const HotelChargeLine& c : charges) {
        DocumentRow r;
        const RecordProdottoRam* p = product(QString::number(c.productCode));
        productCells(r, p);
        bool numeric = false;
        c.serial.trimmed().toLongLong(&numeric);
        r.producerCode = numeric ? practiceNumber : QString();
        r.quantity = c.quantity;
        r.discount = c.discount.value_or(0);
        r.vatRate = wholeRate(c.vatRate ? *c.vatRate : p ? p->AliquotaIva : 0);
        r.grossUnit = cutToCents(c.unitPrice.value_or(Currency()));
        r.grossAmount = c.value.value_or(Currency());
        // The net value and its unit, each cut to the cent as the list shows them.
        r.netAmount = cutToCents(netOf(r.grossAmount, *r.vatRate));
        r.netUnit = cutToCents(perUnit(netOf(r.grossAmount, *r.vatRate), r.quantity));
        r.origin = RowOrigin::hotelCharge(c.booking, c.chargeKey);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::optional<DocumentRow> rowFromAgencyCharge(const HotelChargeLine& c, const ProductLookup& product, const QString& practiceNumber,
                                               const QString& customerLabel) {
    const RecordProdottoRam* p = product(QString::number(c.productCode));
    if (!p) return std::nullopt;
    DocumentRow r;
    productCells(r, p);
    r.producerCode = practiceNumber;
    if (!customerLabel.isEmpty()) r.description += QLatin1Char(' ') + customerLabel;
    r.quantity = c.quantity;
    r.discount = c.discount.value_or(0);
    const double rate = c.vatRate ? *c.vatRate : p->AliquotaIva;
    r.vatRate = wholeRate(rate);
    const double kept = 1 - r.discount / 100;
    const Currency unit = c.unitPrice.value_or(Currency());
    r.grossUnit = cutToCents(unit);
    r.netUnit = netUnitPrice(unit, rate);
    r.netAmount = cutToCents(unit / (rate / 100 + 1) * (r.quantity * kept));
    r.grossAmount = c.value ? *c.value : rowGrossAmount(unit, r.quantity, r.discount);
    r.notes = c.document;
    r.origin = RowOrigin::hotelCharge(c.booking, c.chargeKey);
    return r;
}

std::vector<DocumentRow> rowsFromCustomerOrder(qint32 order, const std::vector<OrderLine>& lines, const ProductLookup& product,
                                               const QString& reversedWord) {
    return orderRows(lines, product, RowOrigin::customerOrder(order), true, reversedWord);
}

std::vector<DocumentRow> rowsFromSupplierOrders(const std::vector<OrderLine>& lines, const ProductLookup& product) {
    return orderRows(lines, product, RowOrigin::supplierOrder(0), false, QString());
}

std::vector<DocumentRow> rowsFromOffer(const std::vector<OfferLine>& lines, const ProductLookup& product) {
    std::vector<DocumentRow> rows;
    for (const OfferLine& l : lines) {
        const RecordProdottoRam* p = product(l.barcode);
        if (!p) continue;
        DocumentRow r;
        productCells(r, p);
        r.quantity = l.quantity;
        r.discount = l.discount;
        r.stock = p->Quantita;
        r.serial = QStringLiteral("S.M.");
        r.origin = RowOrigin::from(RowOrigin::Source::Offer);
        priceFromAmountLessDiscount(r, l.total);
        rows.push_back(std::move(r));
    }
    return rows;
}

bool leavesStock(const DocumentRow& row) {
    return row.origin.source != RowOrigin::Source::CashReceipt && row.origin.source != RowOrigin::Source::HotelCharge;
}

}  // namespace commercial
