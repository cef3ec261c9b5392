#include "childprocess.h"
#include "core/data/writeleftovers.h"
#include "platform/filelock.h"
#include "platform/inifile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "qtprinters.h"

namespace {

void put(const QString& path, const QByteArray& bytes, int ageSeconds = 0) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush();
    if (ageSeconds) f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

}  // namespace

// Holds a write transaction on the database named by the first argument until its input closes.
ORDALIS_TEST_CHILD(holdTransaction) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "held");
    db.setDatabaseName(args.value(0));
    if (!db.open() || !QSqlQuery(db).exec("BEGIN IMMEDIATE")) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    char c;
    while (std::fread(&c, 1, 1, stdin) == 1) {}
    return 0;
}

// Left-overs of writers killed mid-write go at the next start; those of live writers stay.
TEST(WriteLeftovers, OnlyStaleOnesAreCleared) {
    QTemporaryDir tmp;
    const QString home = tmp.path();
    const QString dati = home + "/Dati";
    put(home + "/SetUp.ini", "[A]\r\nk=1\r\n");
    put(home + "/SetUp.ini.aB3dE9", "[A]\r\nk=");      // killed writer
    put(home + "/Sub/Liste.INI.Zz0000", "[x]");        // any folder, any case
    put(home + "/StFisc.ini.Qw12Er", "[busy]");         // its writer still holds the lock
    put(home + "/Note.ini.txt", "not a copy");
    put(home + "/Setup.ini.ab-123", "not a copy");

    // A super-journal whose transaction's journals are gone; one that is recent; one whose journal
    // is still there (SQLite rolls that back itself); one whose database is in a live transaction.
    put(dati + "/db.sqlite", "");
    put(dati + "/busy.sqlite", "");
    put(dati + "/db.sqlite-mj0A1B2C9FF", (dati + "/db.sqlite-journal").toUtf8() + '\0' + (dati + "/x.sqlite-journal").toUtf8() + '\0', 600);
    put(dati + "/db.sqlite-mj11111193A", (dati + "/db.sqlite-journal").toUtf8() + '\0', 5);
    put(dati + "/hot.sqlite-journal", "journal");
    put(dati + "/db.sqlite-mjABCDEF900", (dati + "/hot.sqlite-journal").toUtf8() + '\0', 600);
    put(dati + "/busy.sqlite-mj123456912", (dati + "/busy.sqlite-journal").toUtf8() + '\0', 600);
    put(dati + "/db.sqlite-mjXYZ", "not a super-journal", 600);

    std::unique_ptr<QProcess> holder(startTestChild("holdTransaction", {dati + "/busy.sqlite"}));
    ASSERT_TRUE(holder->waitForReadyRead(20000));
    ASSERT_EQ(holder->readLine().trimmed(), "ready");
    // The child's journal appears only once it writes: hide it so only the lock speaks.
    QFile::remove(dati + "/busy.sqlite-journal");
    {
        const platform::FileLock busy(platform::ini::lockFileFor(home + "/StFisc.ini"));
        EXPECT_EQ(clearStaleWriteLeftovers(home), 3);
    }
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(20000));

    QStringList left;
    QDirIterator it(home, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) left << QDir(home).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, QStringList({"Dati/busy.sqlite", "Dati/busy.sqlite-mj123456912", "Dati/db.sqlite",
                                 "Dati/db.sqlite-mj11111193A", "Dati/db.sqlite-mjABCDEF900", "Dati/db.sqlite-mjXYZ",
                                 "Dati/hot.sqlite-journal", "Note.ini.txt", "SetUp.ini", "Setup.ini.ab-123",
                                 "StFisc.ini.Qw12Er"}))
        << left.join(", ").toStdString();

    // Once the writers are gone, their left-overs go too.
    EXPECT_EQ(clearStaleWriteLeftovers(home), 2);
    EXPECT_FALSE(QFile::exists(home + "/StFisc.ini.Qw12Er"));
    EXPECT_FALSE(QFile::exists(dati + "/busy.sqlite-mj123456912"));
}
