#pragma once
// A key whose feature is still to come: a touch tells so in a flash notice and goes on.
class QAbstractButton;
class QString;

void announceComingFeature(QAbstractButton* key);
// The same under a feature name of the caller's (one name for a key both layouts of a window share).
void announceComingFeature(QAbstractButton* key, const QString& feature);
// Records the feature and, when a key was touched, flashes the notice naming its caption.
void flashFeatureToCome(const QString& feature, const QAbstractButton* key);
// The notice's text for a key caption.
QString comingFeatureText(const QString& caption);
