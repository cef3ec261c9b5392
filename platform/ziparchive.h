#pragma once
// Zip archives written through libarchive: each entry is a name inside the archive and its bytes.
// The archive reaches its place under a temporary name, readable by the owner only (0600), and
// replaces an earlier file of that name only once complete. Failures throw AppError 75.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct ZipEntry {
    QString name;  // path inside the archive, "/" separated
    QByteArray data;
};

void writeZipArchive(const QString& path, const QList<ZipEntry>& entries);
// The names of the entries of a zip archive, in order (tests and checks).
QStringList zipEntryNames(const QString& path);
// The bytes of one entry; empty when the archive has none of that name.
QByteArray zipEntryData(const QString& path, const QString& name);

}  // namespace platform
