/*
 * Turns a discount or charge on the whole invoice into an ordinary document row, priced from its
 * special product, and reads the amounts typed for such charges.
 */
#include "documents/commercial/totalrows.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "masterdata/products.h"

#include <cmath>

using platform::Currency;

namespace commercial {

QString discountWord() { return QStringLiteral("Sconto"); }
QString chargesWord() { return QStringLiteral("Spese"); }

std::optional<int> writeSpecialRow(std::vector<DocumentRow>& rows, const QString& word, Currency gross, const QString& customer,
                                   const QString& notes) {
    const int index = cercacampoprodotti(word, 3);
    // No product, no change: the rows and IndiceProdottoCorrente are left as they were.
    if (index <= 0) return std::nullopt;
    IndiceProdottoCorrente = index;
    const RecordProdottoRam& product = ProdottiRam()[index];
    // Holds the position counted from 1, so that 0 can mean no row found; it is also the value
    // returned.
    int found = 0;
    for (size_t i = 0; i < rows.size() && found == 0; ++i)
        if (rows[i].description == word || rows[i].description == product.Descrizione) found = int(i) + 1;

    // Starting from a copy of the old row keeps the fields not set below, such as its stored keys.
    DocumentRow row = found > 0 ? rows[size_t(found - 1)] : DocumentRow();
    const int rate = int(std::lround(product.AliquotaIva));
    // A gross of 10.00 at 22 gives 8.196..., cut to 8.19.
    const Currency net = cutToCents(gross / (1 + rate / 100.0));  // cut, as every row's net price
    row.producerCode = product.CodProdottoFornitore;
    row.description = product.Descrizione;
    row.unit = product.UnitaMisura;
    row.quantity = 1;
    row.netUnit = net;
    row.grossUnit = gross;
    row.discount = 0;
    row.netAmount = net;
    row.vatRate = rate;
    row.grossAmount = gross;
    row.customer = customer;
    row.stock = product.Quantita;
    row.notes = notes;
    row.barcode = product.BarCode;
    if (row.serial.isEmpty()) row.serial = QStringLiteral("S.M.");
    if (found > 0)
        rows[size_t(found - 1)] = row;
    else
        rows.push_back(row);
    return found;
}

std::optional<Currency> chargeAmount(const QString& text) {
    // Empty text and text that is no number both give nothing, unlike a typed 0.
    if (text.trimmed().isEmpty() || !isRegionalNumber(text)) return std::nullopt;
    return amountFromText(text);
}

}  // namespace commercial
