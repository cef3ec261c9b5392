/*
 * Holds the interface ids that tell the hosts apart and the reading of their version texts.
 */
#include "officeaddin/hosts/hostmodel.h"

#include <QRegularExpression>

namespace officeaddin {

const QUuid IExcelApplication::iid{"{000208D5-0000-0000-C000-000000000046}"};
const QUuid IWordApplication::iid{"{00020970-0000-0000-C000-000000000046}"};
const QUuid IOutlookApplication::iid{"{00063001-0000-0000-C000-000000000046}"};

double versionNumber(const QString& version) {
    // Reading stops at a second dot: "10.12.3" gives 10.12, ".5" gives 0.5 and "x11" gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(version);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

}  // namespace officeaddin
