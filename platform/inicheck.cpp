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

std::optional<QStringList> sectionKeyNames(const QString& file, const QString& section) {
    QFile f(localPath(file));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<QStringList> keys;
    bool inside = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            if (keys) break;
            const qsizetype close = line.lastIndexOf(']');
            const QString name = QString::fromLatin1(line.mid(1, close < 1 ? -1 : close - 1)).trimmed();
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inside) keys.emplace();
        } else if (inside && !line.startsWith(';') && line.indexOf('=') > 0) {
            *keys << QString::fromLatin1(line.left(line.indexOf('='))).trimmed();
        }
    }
    return keys;
}

}  // namespace platform::ini
