/*
 * Finds the device file for a port number, reading the station's ini file anew on each call before
 * falling back to the numbered default.
 */
#include "platform/serialports.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace platform {

QString serialDevicePath(int port) {
    const QString home = stationHome();
    if (!home.isEmpty()) {
        const QString file = QDir(home).filePath("Platform.ini");
        if (QFileInfo::exists(file)) {
            QSettings s(file, QSettings::IniFormat);
            s.beginGroup("Ports");
            // Matched key by key to ignore case; a matching but empty entry returns an empty path.
            for (const QString& k : s.childKeys())
                if (k.compare(QStringLiteral("COM%1").arg(port), Qt::CaseInsensitive) == 0)
                    return s.value(k).toString().trimmed();
        }
    }
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

}  // namespace platform
