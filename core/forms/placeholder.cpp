/*
 * Tells the user that a feature is still to come, or shows the window when a real form is
 * registered under its name; message and showing both run inside runStep.
 */
#include "core/forms/placeholder.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/messages.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"

QString featureToComeText(const QString& feature) {
    return Traduci(QStringLiteral("Funzione non ancora disponibile")) + QStringLiteral(": ") + Traduci(feature);
}

void tellFeatureToCome(const QString& feature, const QString& shown) {
    featureToCome(feature);
    const QString text = featureToComeText(shown.isEmpty() ? feature : shown);
    runStep(QStringLiteral("Ordalis"), QStringLiteral("featureToCome"),
            [&] { MsgBox(text, vb::OKOnly | vb::Information, Traduci(QStringLiteral("Funzione in arrivo"))); });
}

void showWindowOrFeatureToCome(const QString& window, const QString& feature, int modal) {
    // The name is matched without regard to case. On a miss the window's name is what gets
    // recorded, and feature serves only as the caption shown.
    if (isPlaceholderName(window) || !registeredFormNames(true).contains(window, Qt::CaseInsensitive)) {
        tellFeatureToCome(window, feature);
        return;
    }
    runStep(window, QStringLiteral("Show"), [&] {
        if (Form* f = formByName(window)) f->Show(modal);
    });
}
