#pragma once
// The discount on the total and the charges of an invoice as rows of two special products: the
// the service articles stored under the keywords "Sconto" and "Spese", found by the keyword in
// every language. A row made again rewrites the one made before; the charges and the discount have no
// amount of their own in the document.
//
//   if (!writeSpecialRow(doc.rows, discountWord(), -discount, customer, notes)) ... // no product
#include "documents/commercial/commercialdocument.h"
#include "platform/currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace commercial {

QString discountWord();  // the keyword "Sconto"
QString chargesWord();   // the keyword "Spese"

// Makes the row of the product described by word (trimmed, any case) with quantity 1, no row
// discount, the product's VAT rate and the gross amount gross (net = gross / (1 + rate / 100)); the
// first row bearing the word or the product's description is rewritten (its stored keys and
// origin kept), otherwise the row is appended. Returns the 1-based row rewritten, 0 when
// appended; nothing, and no row touched, when no product bears the word.
std::optional<int> writeSpecialRow(std::vector<DocumentRow>& rows, const QString& word, platform::Currency gross,
                                   const QString& customer, const QString& notes);

// The amount a box of the additional data holds: its number, nothing when it holds none.
std::optional<platform::Currency> chargeAmount(const QString& text);

}  // namespace commercial
