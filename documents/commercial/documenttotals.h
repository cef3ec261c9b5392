#pragma once
// The figures of a commercial document (CalcolaTotali), the same for every kind: the plain sums
// of its rows as they stand, a charges line and a VAT summary with one line per rate of the VAT
// table.
#include "documents/commercial/commercialdocument.h"
#include "platform/currency.h"

#include <QString>
#include <vector>

namespace commercial {

struct VatSummaryLine {
    int rate = 0;
    platform::Currency vat;      // the rate applied to the taxable, cut to the cent (a stay's charges: gross less taxable)
    platform::Currency taxable;  // the rows' net amounts at the rate
};

struct DocumentTotals {
    platform::Currency total;     // the rows' gross amounts, rounded to the cent (a half to even)
    platform::Currency taxable;   // the rows' net amounts
    platform::Currency vat;       // total less taxable, so the two always give the total
    platform::Currency discount;  // row discounts with their VAT, plus the discount on the total
    bool chargesShown = false;    // a charges box holds a number (0 included)
    platform::Currency charges;
    std::vector<VatSummaryLine> summary;  // one per rate of the table, lowest rate first
};

// rates: the VAT table's rates; discountWord: the keyword "Sconto" (compared exactly); the charge
// texts as typed in the additional data (counted in no total: the charges row carries them).
// stayCharges: the document bills a stay's charges (made at the room bill for its booking), whose
// amounts include VAT: a rate's VAT line is then what its rows' amounts leave over their taxable,
// so that the lines add up to the document's total on the page as in its stored header.
DocumentTotals computeTotals(const std::vector<DocumentRow>& rows, const std::vector<int>& rates, const QString& discountWord,
                             const QString& transportCharges, const QString& collectionCharges, bool stayCharges = false);

// The same with the site's VAT table, keyword and the invoice header's charges.
DocumentTotals CalcolaTotali(const CommercialDocument& doc, bool stayCharges = false);

// The amount text a totals label shows: two decimals cut, "0" for zero.
QString totalsText(platform::Currency value);

}  // namespace commercial
