/*
 * Passes a "tables changed" signal between stations through one shared text file. Writing it empty
 * drops the stations' lines, which makes the notice pending for them again; reading it only looks
 * for this station's line and leaves adding it to the caller.
 */
#include "restaurant/base/refreshnotice.h"

#include "core/dialogs/flashnotice.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

// A line written by the station itself: the whole name, alone or followed by "=".
bool isStationLine(const QString& line, const QString& name) {
    // The character after the name decides: for "CASSA1", "CASSA1=Vero" matches but "CASSA10=Vero"
    // does not. The size test comes first, so the index never passes the end.
    if (!line.startsWith(name)) return false;
    return line.size() == name.size() || line[name.size()] == QLatin1Char('=');
}

}  // namespace

QString refreshNoticePath() { return station().databaseRoot + QStringLiteral("\\InterScambio\\Refresh.txt"); }

void NotificaRefresh() {
    try {
        platform::writeText(refreshNoticePath(), QString());
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("NotificaRefresh"));
    }
}

QString LeggiNotificaRefresh() {
    try {
        // An unreachable root (its folder missing) is a network failure, not "no notice".
        if (!platform::folderExists(station().databaseRoot))
            throw AppError(ErrNo::InvalidPath, "Path not found: " + station().databaseRoot);
        const QString path = refreshNoticePath();
        if (!platform::fileExists(path)) return QStringLiteral("No");
        const QString name = station().name;
        // An empty file has no matching line and so falls through to "Refresh".
        for (const QString& line : platform::readLines(path))
            if (isStationLine(line, name)) return QStringLiteral("No");
        return QStringLiteral("Refresh");
    } catch (...) {
        // Guarded separately, so that a failure to show the notice still lets the caller get its
        // answer.
        try {
            showFlashNotice(QStringLiteral("Network error..."));
        } catch (...) {
        }
        return QStringLiteral("Network error");
    }
}
