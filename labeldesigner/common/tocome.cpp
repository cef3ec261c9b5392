/*
 * Announces a feature in three places with one call: a list that keeps growing, an info log line
 * and, when one is installed, the teller.
 */
#include "labeldesigner/common/tocome.h"

#include <QLoggingCategory>

namespace labeldesigner {

namespace {
Q_LOGGING_CATEGORY(toComeLog, "marloxlbl.tocome")
}

QString featureToComeText(const QString& feature) {
    return QStringLiteral("\u201C%1\u201D is still to come.").arg(feature);
}

std::function<void(const QString&)>& featureToComeTeller() {
    // Starts empty; until a teller is assigned, notices are only listed and logged.
    static std::function<void(const QString&)> teller;
    return teller;
}

QStringList& featuresToldToCome() {
    static QStringList told;
    return told;
}

void tellFeatureToCome(const QString& feature) {
    featuresToldToCome() << feature;
    qCInfo(toComeLog).noquote() << feature;
    if (featureToComeTeller()) featureToComeTeller()(featureToComeText(feature));
}

}  // namespace labeldesigner
