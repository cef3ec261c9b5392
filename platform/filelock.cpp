#include "platform/filelock.h"

#include "platform/apperror.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const QString& lockFile, int timeoutMs) {
    if (!QFileInfo(QFileInfo(lockFile).absolutePath()).isDir())
        throw AppError(ErrNo::PathNotFound, "Path not found: " + lockFile);
    const QByteArray name = QFile::encodeName(lockFile);
    do {
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        throw AppError(ErrNo::PermissionDenied,
                       "Cannot create lock " + lockFile + ": " + QString::fromLocal8Bit(std::strerror(errno)));

    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const QDeadlineTimer deadline(timeoutMs);
    int delay = 1;
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return;
        const int err = errno;
        if (err != EAGAIN && err != EACCES && err != EINTR) {
            ::close(fd_);
            fd_ = -1;
            throw AppError(ErrNo::PermissionDenied,
                           "Cannot lock " + lockFile + ": " + QString::fromLocal8Bit(std::strerror(err)));
        }
        if (deadline.hasExpired()) {
            ::close(fd_);
            fd_ = -1;
            throw AppError(ErrNo::PermissionDenied, "File locked by another station: " + lockFile);
        }
        QThread::msleep(delay);
        delay = std::min(delay * 2, 50);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the description releases the lock
}

}  // namespace platform
