#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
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
