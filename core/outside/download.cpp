#include "core/outside/download.h"

#include "core/base/errorlog.h"
#include "platform/download.h"
#include "platform/paths.h"

bool DownloadFile(const QString& indirizzo, const QString& file, int stallSeconds) {
    try {
        platform::copyResourceToFile(indirizzo, platform::localPath(file), stallSeconds);
        return true;
    } catch (const AppError&) {
        // An address that cannot be fetched, a transfer that fails or a file that cannot be written is an
        // unsuccessful download: false, and nothing logged.
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz.Wsck"), QStringLiteral("DownloadFile"));
    }
    return false;
}
