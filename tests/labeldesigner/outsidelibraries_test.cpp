// The outside components: a partial log library, the update check's argument list, a missing
// paste-and-print object.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "labeldesigner/common/outsidelibraries.h"
#include "platform/apperror.h"

using namespace labeldesigner;

TEST(OutsideLibrariesTest, APartialLogLibraryStillTakesMessages) {
    QTemporaryDir dir;
    const QString log = dir.filePath("log.txt");
    qputenv("LOG_ONLY_FILE", log.toLocal8Bit());
    bindLogLibrary(QStringLiteral(LOG_ONLY_LIBRARY));
    EXPECT_FALSE(LogCreate("MarloxLbl.log", "MarloxLbl"));
    EXPECT_TRUE(LogMessage(1, "Get user settings"));
    EXPECT_FALSE(LogRelease());
    unbindLogLibrary();
    EXPECT_FALSE(LogMessage(0, "gone"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1 Get user settings\n"));
    qunsetenv("LOG_ONLY_FILE");
    // the library's own answer comes back: without a file to write to it says it took nothing
    bindLogLibrary(QStringLiteral(LOG_ONLY_LIBRARY));
    EXPECT_FALSE(LogMessage(1, "nowhere to go"));
    unbindLogLibrary();

    bindLogLibrary(dir.filePath("no-such-library"));
    EXPECT_FALSE(LogMessage(1, "x"));
}

TEST(OutsideLibrariesTest, UpdateCheckPassesItsTextAsOneArgument) {
    const UpdateCommand c = updateCheckCommand("/usr/bin/rundll32", true, false, "/opt/Marlox Label/MarloxLbl.exe", "8.1",
                                               "https://u.example/x; rm -rf ~");
    EXPECT_EQ(c.program, "/usr/bin/rundll32");
    EXPECT_EQ(c.arguments, (QStringList{"/opt/Marlox Label/REDEROZOVAZURU.DLL,CheckForUpdate",
                                        "1,MarloxLbl.exe,8.1,https://u.example/x; rm -rf ~, 0"}));
    EXPECT_EQ(updateCheckCommand("r", false, true, "/p/MarloxLbl.exe", "8.1", "U").arguments.last(), "0,MarloxLbl.exe,8.1,U, 1");

    QTemporaryDir dir;
    probeUpdateLibrary(dir.path());  // no library: no check
    EXPECT_FALSE(CheckForUpdateProc());
}

TEST(OutsideLibrariesTest, MissingPasteAndPrintObjectRaises) {
    EXPECT_THROW(CoTessaro::Create(), AppError);
}
