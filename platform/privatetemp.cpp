/*
 * Finds or makes the folder and caches it under a mutex, so all threads get the same one; a cached
 * folder that has since vanished is looked for anew.
 */
#include "platform/privatetemp.h"

#include "platform/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString privateTempFolder() {
    static QMutex mutex;
    static QString folder;
    QMutexLocker lock(&mutex);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QByteArray base = QFile::encodeName(QDir::tempPath());
    const QByteArray own = base + "/ordalis-" + QByteArray::number(static_cast<qulonglong>(getuid()));
    ::mkdir(own.constData(), 0700);
    struct stat st {};
    // The result of mkdir is not needed, as this check decides: lstat does not follow a symbolic
    // link, and mode 0755 fails since 0755 & 077 leaves 055.
    if (::lstat(own.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0) {
        folder = QFile::decodeName(own);
        return folder;
    }
    QByteArray fresh = own + "-XXXXXX";
    if (!::mkdtemp(fresh.data())) throw AppError(ErrNo::PathNotFound, "Cannot make a private temporary folder in " + QDir::tempPath());
    folder = QFile::decodeName(fresh);
    return folder;
}

}  // namespace platform
