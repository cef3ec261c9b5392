/*
 * Loads Qt's texts for the station's current language and logs a missing Italian translation once.
 * A flag remembers that the message was written, and a station reset clears it along with the
 * loaded texts.
 */
#include "core/startup/qttranslation.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "platform/qttexts.h"

namespace {

bool& missingFileLogged() {
    static bool logged = false;
    return logged;
}

// Registered during static initialisation, so the reset is in place without a call from the
// start-up code.
const bool resetRegistered = registerStateReset([] {
    platform::dropQtTexts();
    missingFileLogged() = false;
});

}  // namespace

void useQtTextsOfStation() {
    try {
        const bool italian = station().italian();
        const auto source = platform::useQtTexts(italian ? QLocale::Italian : QLocale::English);
        // Only the fallback to the short list is worth logging, and only the first time.
        if (source != platform::QtTextsSource::ShortList || missingFileLogged()) return;
        missingFileLogged() = true;
        TracciaErrore(AppError(ErrNo::FileNotFound,
                               QStringLiteral("File not found: qtbase_it.qm in %1 (Qt's Italian texts, package qt6-translations-l10n)")
                                   .arg(platform::qtTranslationFolders().join(QStringLiteral(", ")))),
                      QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("useQtTextsOfStation"));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("useQtTextsOfStation"));
    }
}
