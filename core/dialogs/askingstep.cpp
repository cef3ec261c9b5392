#include "core/dialogs/askingstep.h"

#include "core/base/errorlog.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "platform/openunits.h"

bool askingStep(const QString& object, const QString& procedure, const std::function<void()>& step) {
    for (;;) {
        AppError error;
        try {
            step();
            return true;
        } catch (...) {
            error = currentError();
            TracciaErrore(error, object, procedure);
        }
        if (platform::openUnitsOfWork() > 0) return false;
        const QString answer = NewMsgBox(
            translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + error.description,
            2, QStringLiteral("MESSAGGIO DI ERRORE"));
        if (answer == QLatin1String("4")) continue;
        return answer == QLatin1String("5");
    }
}
