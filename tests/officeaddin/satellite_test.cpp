// The add-in's satellite library: found beside the add-in at the library's start, it gives the
// texts and the button face; without it the add-in's own are used.
#include "hostfakes.h"
#include "officeaddin/base/addinstrings.h"
#include "officeaddin/hosts/addinresources.h"
#include "officeaddin/hosts/commandbars.h"
#include "officeaddin/outlook/outlookaddin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace officeaddin;

namespace {

TEST(AddInSatellite, BesideTheAddInItGivesTheTextsAndTheButtonFace) {
    EXPECT_EQ(satelliteLibraryPath("/opt/m/MarloxOfficeAddIn.so"), "/opt/m/MarloxOfficeAddInLang.so");
    EXPECT_EQ(satelliteLibraryPath("/opt/m.d/addin"), "/opt/mLang.d/addin");  // the last "." of the path
    EXPECT_EQ(satelliteLibraryPath("/opt/m/addin"), "/opt/m/addin");
    // the build's add-in has none beside it: its own texts and face
    EXPECT_EQ(satelliteLibrary(), QString());
    EXPECT_EQ(addinString(kQuickPrint), "Quick Print");
    EXPECT_EQ(addinString(kProjectName), "MarloxOfficeAddIn");
    EXPECT_FALSE(buttonFacePicture().isNull());

    // the add-in in a folder of its own with a satellite beside it, loaded by a process of its own
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(OFFICE_ADDIN_MODULE, folder.filePath("MarloxOfficeAddIn.so")));
    ASSERT_TRUE(QFile::copy(ADDIN_SATELLITE_MODULE, folder.filePath("MarloxOfficeAddInLang.so")));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", folder.path());
    env.insert("ADDIN_SATELLITE_FOLDER", folder.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AddInSatellite.LoadedBesideTheAddIn"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    EXPECT_FALSE(out.contains("SKIPPED")) << out.toStdString();
}

// The other side, run by the test above in a process whose add-in lies beside its satellite.
TEST(AddInSatellite, LoadedBesideTheAddIn) {
    const QString folder = qEnvironmentVariable("ADDIN_SATELLITE_FOLDER");
    if (folder.isEmpty()) GTEST_SKIP() << "run by BesideTheAddInItGivesTheTextsAndTheButtonFace";
    EXPECT_EQ(satelliteLibrary(), QDir(folder).filePath("MarloxOfficeAddInLang.so"));
    EXPECT_EQ(addinString(kQuickPrint), "Stampa rapida");
    EXPECT_EQ(addinString(kQuickPrintTip), "Unisci e stampa etichette Marlox");
    // a text the satellite lacks is missing, as it would be from a resource library
    EXPECT_EQ(addinString(kMore), "");
    // the contact layouts take their names and captions from it, the fields stay
    const std::vector<ContactLayout> layouts = contactLayouts();
    ASSERT_EQ(layouts.size(), 12u);
    EXPECT_EQ(layouts[0].name, "Indirizzo postale del contatto");
    EXPECT_EQ(layouts[0].layout, "<FULL_NAME>|<COMPANY_NAME>|<MAILING_ADDRESS>");
    EXPECT_TRUE(layouts[10].layout.startsWith("<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>|Posta: <BUSINESS_EMAIL>|"))
        << layouts[10].layout.toStdString();
    EXPECT_EQ(addinString(kMsgCannotReadContact), "Impossibile leggere tutti i dati dei contatti scelti.");
    fakes::FakeControl button(nullptr, msoControlButton);
    SetButtonFace(&button);
    EXPECT_TRUE(button.picture);
    EXPECT_TRUE(button.mask);
    EXPECT_EQ(buttonFacePicture().pixelColor(8, 8), QColor(255, 0, 0));
}

}  // namespace
