/*
 * Splits gross amounts into taxable and VAT, sums those lines, and starts a job from a copy of the
 * shared print array, so later changes to either do not reach the other.
 */
#include "printing/printjob.h"

#include "core/base/moneyratio.h"

#include <cmath>

using platform::Currency;

VatLine vatLineFromGross(Currency gross, double rate) {
    // The rate in hundredths of a percent, so that 10 % and 4,5 % divide exactly.
    const std::int64_t hundredths = std::llround(rate * 100);
    VatLine line;
    line.rate = rate;
    // For 110 at 10 % this is 110 * 10000 / 11000 = 100, leaving 10 of VAT.
    line.taxable = centsOfRatio(gross, 10000, 10000 + hundredths, true);
    line.vat = centsOfRatio(gross - line.taxable, 1, 1, true);
    return line;
}

PrintJob PrintJob::fromPrintArray() {
    PrintJob job;
    const std::vector<RigaStampa>& global = VetStampa();
    // Stops at the shorter array, so elements the shared one lacks stay empty.
    for (size_t e = 0; e < job.array.size() && e < global.size(); ++e) job.array[e] = global[e];
    return job;
}

Currency PrintJob::taxableTotal() const {
    Currency sum;
    for (const VatLine& l : vatLines) sum += l.taxable;
    return sum;
}

Currency PrintJob::vatTotal() const {
    Currency sum;
    for (const VatLine& l : vatLines) sum += l.vat;
    return sum;
}

Currency PrintJob::grandTotal() const { return taxableTotal() + vatTotal(); }

std::function<std::array<double, 3>()>& footerSlotRates() {
    static std::function<std::array<double, 3>()> rates;
    return rates;
}
