#include "platform/inicheck.h"

#include "platform/paths.h"

#include <QFile>

namespace platform::ini {

QString unreadableReason(const QString& file) {
    QFile f(localPath(file));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be opened: ") + f.errorString();
    const QByteArray bytes = f.readAll();
    if (bytes.trimmed().isEmpty()) return QStringLiteral("empty");
    if (bytes.contains('\0')) return QStringLiteral("holds NUL bytes");
    bool inSection = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) inSection = line.indexOf(']') > 1;
        else if (inSection && !line.startsWith(';') && line.indexOf('=') > 0) return QString();
    }
    return QStringLiteral("no section with a key");
}

}  // namespace platform::ini
