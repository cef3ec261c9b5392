#include "testtemp.h"

#include "childprocess.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// More than the test programs of a run side by side write at once (a site is a few megabytes):
// a /dev/shm smaller than this is left alone.
constexpr qint64 kRoomNeeded = qint64(1) << 30;

// A test's folder untouched for this long belongs to a test that was killed: no test runs for a day.
constexpr qint64 kLeftOverSeconds = 24 * 3600;

bool inMemory(const QByteArray& path, qint64* freeBytes) {
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) != 0 || fs.f_type != TMPFS_MAGIC) return false;
    if (freeBytes) *freeBytes = qint64(fs.f_bavail) * qint64(fs.f_bsize);
    return true;
}

// The folders every test program shares (Qt's runtime folder, the program's private one) stay:
// one a running program uses can be a day old.
void removeLeftOvers(const QString& folder) {
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kLeftOverSeconds);
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (f.fileName().startsWith("runtime-") || f.fileName().startsWith("ordalis-") || f.lastModified() >= before) continue;
        if (f.isDir() && !f.isSymLink()) QDir(f.absoluteFilePath()).removeRecursively();
        else QFile::remove(f.absoluteFilePath());
    }
}

}  // namespace

QString memoryTemporaryFolderUnder(const QString& memoryRoot, qint64 room) {
    qint64 freeBytes = 0;
    if (!inMemory(QFile::encodeName(memoryRoot), &freeBytes) || freeBytes < room) return {};
    // A folder of this user's that nobody else can list or write into (/dev/shm is shared by every
    // user), but pass through as they can /tmp: a test runs a child as another user on a folder
    // it made for it.
    const QString folder = memoryRoot + "/ot-" + QString::number(::getuid());
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0711);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 022) != 0 ||
        ::chmod(name.constData(), 0711) != 0)
        return {};
    removeLeftOvers(folder);
    return folder;
}

QString useMemoryTemporaryFolder() {
    // A child shares its parent's folders: the two meet there (their private folders, the
    // window finder's and the automation servers' folders lie under the temporary folder).
    if (startedAsTestChild() || !qEnvironmentVariableIsEmpty("TMPDIR") || inMemory("/tmp", nullptr)) return {};
    const QString folder = memoryTemporaryFolderUnder(QStringLiteral("/dev/shm"), kRoomNeeded);
    if (!folder.isEmpty()) qputenv("TMPDIR", QFile::encodeName(folder));
    return folder;
}
