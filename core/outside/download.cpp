#include "core/outside/download.h"

#include "core/base/errorlog.h"
#include "platform/download.h"
#include "platform/paths.h"

bool DownloadFile(const QString& indirizzo, const QString& file, int timeoutSeconds) {
    try {
        platform::downloadToFile(indirizzo, platform::localPath(file), timeoutSeconds);
        return true;
    } catch (const AppError& e) {
        if (e.number != 3 && e.number != 76) TracciaErrore(e, QStringLiteral("Funz.Wsck"), QStringLiteral("DownloadFile"));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz.Wsck"), QStringLiteral("DownloadFile"));
    }
    return false;
}
