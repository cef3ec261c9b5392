#pragma once
// Features of the label designer still to come: a command of a later stage says so when it is
// used and returns at once. The notice goes to the installed teller (the main window shows it in
// its status bar); every notice is also kept in `featuresToldToCome()` for tests.
#include <QString>
#include <QStringList>
#include <functional>

namespace labeldesigner {

// "“Object Settings” is still to come."
QString featureToComeText(const QString& feature);
void tellFeatureToCome(const QString& feature);
std::function<void(const QString& text)>& featureToComeTeller();
QStringList& featuresToldToCome();

}  // namespace labeldesigner
