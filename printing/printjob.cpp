#include "printing/printjob.h"

#include <QString>
#include <cmath>

namespace {
// To the cent, halves to the even cent; the 15-digit text drops the binary noise first.
double centsHalfEven(double value) {
    return std::nearbyint(QString::number(value * 100, 'g', 15).toDouble()) / 100.0;
}
}  // namespace

VatLine vatLineFromGross(double gross, double rate) {
    VatLine line;
    line.rate = rate;
    line.taxable = centsHalfEven(gross / (1.0 + rate / 100.0));
    line.vat = centsHalfEven(gross - line.taxable);
    return line;
}

PrintJob PrintJob::fromPrintArray() {
    PrintJob job;
    const std::vector<RigaStampa>& global = VetStampa();
    for (size_t e = 0; e < job.array.size() && e < global.size(); ++e) job.array[e] = global[e];
    return job;
}

double PrintJob::taxableTotal() const {
    double sum = 0;
    for (const VatLine& l : vatLines) sum += l.taxable;
    return centsHalfEven(sum);
}

double PrintJob::vatTotal() const {
    double sum = 0;
    for (const VatLine& l : vatLines) sum += l.vat;
    return centsHalfEven(sum);
}

double PrintJob::grandTotal() const { return centsHalfEven(taxableTotal() + vatTotal()); }
