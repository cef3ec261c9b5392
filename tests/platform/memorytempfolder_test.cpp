#include "testtemp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder in memory to stand for /dev/shm: under this program's own temporary folder when that
// is in memory (as the tests run where the machine has one).
bool inMemory(const QString& folder) { return !memoryTemporaryFolderUnder(folder, 0).isEmpty(); }

bool makeFile(const QString& path, const QDateTime& modified) {
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly) &&
           f.setFileTime(modified, QFileDevice::FileModificationTime);
}

bool makeFolder(const QString& path, const QDateTime& modified) {
    const timespec times[2] = {{modified.toSecsSinceEpoch(), 0}, {modified.toSecsSinceEpoch(), 0}};
    return QDir().mkpath(path) && ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

}  // namespace

// Where no memory folder with room can be had, the usual temporary folder stays: a folder on a
// disk (or none), and a memory folder with less room than the run needs (a container's small /dev/shm).
TEST(MemoryTemporaryFolder, NoneOnADiskOrWhereTheRoomIsShort) {
    EXPECT_EQ(memoryTemporaryFolderUnder(QStringLiteral("/proc"), 0), QString());
    EXPECT_EQ(memoryTemporaryFolderUnder(QStringLiteral("/no/such/folder"), 0), QString());
    QTemporaryDir shm;
    if (!inMemory(shm.path())) GTEST_SKIP() << "the temporary folder is not in memory here";
    EXPECT_EQ(memoryTemporaryFolderUnder(shm.path(), qint64(1) << 60), QString());
}

// The folder is the user's own, which nobody else can list or write into; what a killed test left there
// a day ago goes, a running test's folder and the folders every program shares stay.
TEST(MemoryTemporaryFolder, TheUsersOwnFolderAndYesterdaysLeftOversGo) {
    QTemporaryDir shm;
    if (!inMemory(shm.path())) GTEST_SKIP() << "the temporary folder is not in memory here";
    const QString folder = shm.path() + "/ot-" + QString::number(::getuid());
    const QDateTime yesterday = QDateTime::currentDateTime().addSecs(-25 * 3600);
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    ASSERT_TRUE(makeFile(folder + "/test_core-AbCdEf/station/SetUp.ini", yesterday));
    ASSERT_TRUE(makeFolder(folder + "/test_core-AbCdEf", yesterday));
    ASSERT_TRUE(makeFile(folder + "/test_touch-GhIjKl.png", yesterday));
    ASSERT_TRUE(makeFolder(folder + "/test_ledger-MnOpQr", anHourAgo));
    ASSERT_TRUE(makeFolder(folder + "/runtime-root", yesterday));
    ASSERT_TRUE(makeFolder(folder + "/ordalis-0", yesterday));

    EXPECT_EQ(memoryTemporaryFolderUnder(shm.path(), 1), folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"ordalis-0", "runtime-root", "test_ledger-MnOpQr"}));
    // Others may pass through (a test runs a child as another user in a folder it made for it), not list.
    const auto othersMay = [&] {
        return QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    EXPECT_EQ(othersMay(), QFileDevice::ExeGroup | QFileDevice::ExeOther);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther);
    EXPECT_EQ(memoryTemporaryFolderUnder(shm.path(), 1), folder);
    EXPECT_EQ(othersMay(), QFileDevice::ExeGroup | QFileDevice::ExeOther);

    // A folder another user could write into is not used.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    EXPECT_EQ(memoryTemporaryFolderUnder(shm.path(), 1), QString());
}
