#include "documents/commercial/documenttotals.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "documents/commercial/totalrows.h"
#include "masterdata/departments.h"

#include <algorithm>
#include <map>

using platform::Currency;

namespace commercial {

DocumentTotals computeTotals(const std::vector<DocumentRow>& rows, const std::vector<int>& rates, const QString& discountWord,
                             const QString& transportCharges, const QString& collectionCharges, bool stayCharges) {
    DocumentTotals t;
    std::vector<int> ordered = rates;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (int r : ordered) t.summary.push_back({r, {}, {}});

    // The figures are the rows' sums as the rows show them: the total their gross amounts, the
    // taxable their net amounts, the VAT the rest of the total. A rate's line is the taxable of its
    // own rows and the rate applied to it, cut to the cent as every amount shown is; the taxable
    // is the lines' sum. Rows whose net amounts hold more than cents are rounded once, per rate.
    // A row whose rate cannot be read counts in the totals only.
    std::map<int, std::pair<Currency, Currency>> byRate;  // net, gross
    Currency gross, unratedNet;
    for (const DocumentRow& row : rows) {
        const int rate = row.vatRate.value_or(0);
        const double r = rate / 100.0, d = row.discount / 100.0;
        t.discount += row.netUnit * (d * row.quantity * (1 + r));
        gross += row.grossAmount;
        if (!row.vatRate) {
            unratedNet += row.netAmount;
            continue;
        }
        byRate[rate].first += row.netAmount;
        byRate[rate].second += row.grossAmount;
        if (std::none_of(t.summary.begin(), t.summary.end(), [&](const VatSummaryLine& l) { return l.rate == rate; }))
            t.summary.push_back({rate, {}, {}});  // a rate the table does not list still has its line
    }
    std::sort(t.summary.begin(), t.summary.end(), [](const VatSummaryLine& a, const VatSummaryLine& b) { return a.rate < b.rate; });
    t.taxable = centsHalfEven(unratedNet);
    for (const auto& [rate, amounts] : byRate) {
        const Currency taxable = centsHalfEven(amounts.first);
        t.taxable += taxable;
        for (VatSummaryLine& line : t.summary)
            if (line.rate == rate) {
                line.taxable = taxable;
                line.vat = stayCharges ? centsHalfEven(amounts.second) - taxable : cutToCents(taxable * (rate / 100.0));
            }
    }
    t.total = centsHalfEven(gross);
    t.vat = t.total - t.taxable;
    for (const QString& box : {transportCharges, collectionCharges}) {
        if (!isRegionalNumber(box)) continue;
        t.charges += amountFromText(box);
        t.chargesShown = true;
    }
    for (const DocumentRow& row : rows)
        if (row.description == discountWord) t.discount -= row.grossAmount;
    return t;
}

DocumentTotals CalcolaTotali(const CommercialDocument& doc, bool stayCharges) {
    std::vector<int> rates;
    const auto& table = AliquoteRam();  // the rates, then one empty entry
    for (size_t i = 0; i + 1 < table.size(); ++i) rates.push_back(table[i].AliquotaIVA);
    return computeTotals(doc.rows, rates, discountWord(), doc.invoice.transportCharges,
                         doc.invoice.collectionCharges, stayCharges);
}

QString totalsText(Currency value) { return amountText(value, true); }

}  // namespace commercial
