#include "documents/commercial/documenttotals.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "masterdata/departments.h"

#include <algorithm>

using platform::Currency;

namespace commercial {

DocumentTotals computeTotals(const std::vector<DocumentRow>& rows, const std::vector<int>& rates, const QString& discountWord,
                             const QString& transportCharges, const QString& collectionCharges) {
    DocumentTotals t;
    std::vector<int> ordered = rates;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (int r : ordered) t.summary.push_back({r, {}, {}});

    Currency gross;
    for (const DocumentRow& row : rows) {
        const int rate = row.vatRate.value_or(0);
        const double r = rate / 100.0, d = row.discount / 100.0;
        t.discount += row.netUnit * (d * row.quantity * (1 + r));
        t.taxable += row.netAmount;
        gross += row.grossAmount;
        if (!row.vatRate) continue;  // an unreadable rate counts in the totals only
        for (VatSummaryLine& line : t.summary) {
            if (line.rate != rate) continue;
            line.vat += row.netAmount * r;
            line.taxable += row.netUnit * ((1 - d) * row.quantity);
            break;
        }
    }
    for (const QString& box : {transportCharges, collectionCharges}) {
        if (!isRegionalNumber(box)) continue;
        t.charges += amountFromText(box);
        t.chargesShown = true;
    }
    for (const DocumentRow& row : rows)
        if (row.description == discountWord) t.discount -= row.grossAmount;
    t.total = centsHalfEven(gross);
    t.vat = t.total - t.taxable;
    return t;
}

DocumentTotals CalcolaTotali(const CommercialDocument& doc) {
    std::vector<int> rates;
    const auto& table = AliquoteRam();  // the rates, then one empty entry
    for (size_t i = 0; i + 1 < table.size(); ++i) rates.push_back(table[i].AliquotaIVA);
    return computeTotals(doc.rows, rates, parolaChiave(QStringLiteral("Sconto")), doc.invoice.transportCharges,
                         doc.invoice.collectionCharges);
}

QString totalsText(Currency value) { return amountText(value, true); }

}  // namespace commercial
