#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Paths, BackslashesAndDrives) {
    QTemporaryDir tmp;
    platform::setStationHome(tmp.path());
    EXPECT_EQ(platform::localPath("C:\\DovePRG.ini"), tmp.path() + "/Drives/C/DovePRG.ini");
    platform::setStationHome({});
}

// The Windows form of a local path goes back to the same local path on every station.
TEST(Paths, WindowsFormOfALocalPath) {
    QTemporaryDir tmp, elsewhere;
    const QString shareFolder = elsewhere.path() + "/dati";
    QDir().mkpath(shareFolder + "/Scambio");
    QDir().mkpath(tmp.path() + "/Drives/D/Programmi");
    platform::writeText(tmp.path() + "/Platform.ini", "[Shares]\nserver\\cassa=" + shareFolder + "\n");
    platform::setStationHome(tmp.path());
    struct Case { QString local, windows; };
    const Case cases[] = {
        {tmp.path() + "/Drives/D/Programmi/drv.exe", "D:\\Programmi\\drv.exe"},
        {tmp.path() + "/Drives/D", "D:\\"},
        {shareFolder + "/Scambio", "\\\\server\\cassa\\Scambio"},
        {"/nowhere/known", "/nowhere/known"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::windowsPath(c.local), c.windows) << c.local.toStdString();
        if (c.windows.contains('\\')) EXPECT_EQ(platform::localPath(c.windows), QDir::cleanPath(c.local));
    }
    platform::setStationHome({});
}

// A path spelt in another case than on disk finds the file, also after the folder is renamed to a
// third spelling, and the folder once the file is gone.
TEST(Paths, OtherCaseFollowsTheDisk) {
    QTemporaryDir tmp;
    platform::setStationHome(tmp.path());
    QDir().mkpath(tmp.path() + "/Drives/C/Site/DataBase");
    platform::writeText(tmp.path() + "/Drives/C/Site/DataBase/Errori.ini", "x");
    const QString typed = "C:\\Site\\Database\\errori.ini";
    EXPECT_EQ(platform::localPath(typed), tmp.path() + "/Drives/C/Site/DataBase/Errori.ini");
    EXPECT_EQ(platform::localPath(typed), tmp.path() + "/Drives/C/Site/DataBase/Errori.ini");
    ASSERT_TRUE(QDir().rename(tmp.path() + "/Drives/C/Site/DataBase", tmp.path() + "/Drives/C/Site/DATABASE"));
    EXPECT_EQ(platform::localPath(typed), tmp.path() + "/Drives/C/Site/DATABASE/Errori.ini");
    ASSERT_TRUE(QFile::remove(tmp.path() + "/Drives/C/Site/DATABASE/Errori.ini"));
    EXPECT_EQ(platform::localPath(typed), tmp.path() + "/Drives/C/Site/DATABASE/errori.ini") << "a file not there yet keeps its spelling";
    platform::setStationHome({});
}
