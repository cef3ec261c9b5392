#include "platform/atomicrename.h"

#include "platform/apperror.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

RenameResult fromErrno(int err, const QString& from, const QString& to) {
    switch (err) {
    case EEXIST:
    case ENOTEMPTY: return RenameResult::TargetExists;
    case ENOENT:
        if (!QFileInfo(from).dir().exists() || !QFileInfo(to).dir().exists())
            throw AppError(ErrNo::PathNotFound, QStringLiteral("Path not found: ") + (QFileInfo(from).dir().exists() ? to : from));
        return RenameResult::SourceMissing;
    case EACCES:
    case EPERM:
    case EROFS: throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + from);
    default:
        throw AppError(ErrNo::PathNotFound, QStringLiteral("Cannot rename %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(err))));
    }
}

}  // namespace

RenameResult renameNoReplace(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return RenameResult::Done;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return fromErrno(err, from, to);
    // File systems without the flag: a hard link is created only when the name is free.
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        return RenameResult::Done;
    }
    const int lerr = errno;
    if (lerr != EPERM && lerr != ENOTSUP && lerr != EOPNOTSUPP) return fromErrno(lerr, from, to);
    // No hard links either (some network shares): the best such a share allows.
    if (QFileInfo::exists(to)) return RenameResult::TargetExists;
    if (::rename(f.constData(), t.constData()) == 0) return RenameResult::Done;
    return fromErrno(errno, from, to);
}

void renameReplacing(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::rename(f.constData(), t.constData()) == 0) return;
    const int err = errno;
    if (err == ENOENT && QFileInfo(from).dir().exists())
        throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + from);
    fromErrno(err, from, to);
    throw AppError(ErrNo::PathNotFound, QStringLiteral("Cannot rename %1 to %2").arg(from, to));
}

}  // namespace platform
