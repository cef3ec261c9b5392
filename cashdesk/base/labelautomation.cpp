#include "cashdesk/base/labelautomation.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString kFeature = QStringLiteral("MarloxLbl");

LabelAutomationFactory defaults() { return toCome<std::unique_ptr<LabelAutomation>()>(kFeature); }

LabelAutomationFactory& factory() {
    static LabelAutomationFactory f = defaults();
    return f;
}

const bool registered = registerStateReset(&resetLabelAutomationFactory);
const bool listed = registerPlaceholderLister([] { return slotsToCome(factory()); });

}  // namespace

LabelAutomationFactory& labelAutomationFactory() { return factory(); }
void resetLabelAutomationFactory() { factory() = defaults(); }

int labelCopies(const QString& quantita) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(quantita);
    const double n = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
    if (n <= 1) return 1;
    if (n > 32767) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<int>(std::nearbyint(n));  // the default rounding mode: halves to even
}
