#pragma once
// An exclusive advisory lock between processes and stations, held on a small lock file.
//
// Uses open-file-description locks (fcntl F_OFD_SETLK): they exclude other processes, other
// threads and other descriptors of the same process alike, work on NFS and SMB mounts that
// support byte-range locks, and vanish when the holder dies. The lock file is left in place.
#include <QString>

namespace platform {

class FileLock {
public:
    // Locks lockFile (a local path; created when missing), waiting at most timeoutMs.
    // Throws AppError 76 when its folder is missing, 70 when it cannot be created or the wait ends.
    explicit FileLock(const QString& lockFile, int timeoutMs = 10000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace platform
