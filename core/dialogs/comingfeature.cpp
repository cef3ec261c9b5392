#include "core/dialogs/comingfeature.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/forms/placeholder.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"

#include <QAbstractButton>

QString comingFeatureText(const QString& caption) {
    QString key = caption.simplified();
    key.remove('&');
    return featureToComeText(key);
}

void flashFeatureToCome(const QString& feature, const QAbstractButton* key) {
    featureToCome(feature);
    if (!key) return;
    runStep(key->window()->objectName(), key->objectName() + QStringLiteral("_Click"),
            [key] { showFlashNotice(comingFeatureText(key->text())); });
}

void announceComingFeature(QAbstractButton* key) {
    QObject::connect(key, &QAbstractButton::clicked, key, [key] {
        flashFeatureToCome(key->window()->objectName() + QLatin1Char('.') + key->objectName(), key);
    });
}

void announceComingFeature(QAbstractButton* key, const QString& feature) {
    QObject::connect(key, &QAbstractButton::clicked, key, [key, feature] { flashFeatureToCome(feature, key); });
}
