#pragma once
// A feature of the program that is still to come: touching it says so, naming what is missing,
// and returns. It never blocks the station.
//
//   connect(cmdTakeAway, &QPushButton::clicked, this, [] { tellFeatureToCome("Asporto"); });
// The feature is also recorded (featureToCome, core/base/featuretocome.h), so it can be listed.
#include <QString>

// The text a user reads for a missing feature (Italian, translated when shown).
QString featureToComeText(const QString& feature);
// Records the feature (by its name in the list of features still to come) and tells the user, naming
// it as shown (its caption) when given.
void tellFeatureToCome(const QString& feature, const QString& shown = QString());

// Shows the window registered under name (vbModal or vbModeless); while only a placeholder
// stands under that name, or none, says that the feature is still to come.
void showWindowOrFeatureToCome(const QString& window, const QString& feature, int modal);
