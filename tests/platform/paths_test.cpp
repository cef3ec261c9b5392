#include "platform/paths.h"
#include "platform/textfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Paths, BackslashesAndDrives) {
    QTemporaryDir tmp;
    platform::setStationHome(tmp.path());
    EXPECT_EQ(platform::localPath("C:\\DovePRG.ini"), tmp.path() + "/Drives/C/DovePRG.ini");
    platform::setStationHome({});
}
