// The user settings store: installation defaults until the first normal end, typed values, the
// zoom held to its range, recent files pruned, word lists, the paper history in the INI file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "labeldesigner/main/usersettings.h"
#include "platform/inifile.h"
#include "platform/registrystore.h"

using namespace labeldesigner;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace {
const QString kUserSettingsKey = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Settings");
const QString kDefaultSettings = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Defaults\\Settings");

struct SettingsFixture {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Registry")};
    DesignerPaths paths = DesignerPaths::inFolder(dir.filePath("Marlox Label"));
    UserSettings read() { return readUserSettings(store, paths, 800, 600, true); }
    void set(RegistryRoot root, const QString& key, const QString& name, const RegistryValue& v) {
        store.createKey(root, key);
        store.setValue(root, key, name, v);
    }
};
}  // namespace

TEST(UserSettingsTest, MachineDefaultsUntilTheFirstEndThenTheUsers) {
    SettingsFixture f;
    f.set(RegistryRoot::LocalMachine, kDefaultSettings, "Zoom", RegistryValue::dword(75));
    f.set(RegistryRoot::LocalMachine, kDefaultSettings, "Display Rulers", RegistryValue::dword(0));
    f.set(RegistryRoot::LocalMachine, kDefaultSettings, "Print Default String", RegistryValue::dword(1));
    EXPECT_FALSE(f.store.keyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro"));
    UserSettings s = f.read();
    EXPECT_TRUE(s.firstRun);
    EXPECT_TRUE(f.store.keyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro"));  // made by the read
    EXPECT_EQ(s.zoom, 75);
    EXPECT_FALSE(s.displayRulers);
    EXPECT_TRUE(s.printDefaultString);
    EXPECT_EQ(s.defaultCopyCount, 1);
    EXPECT_EQ(s.defaultFont, "Arial, 12");
    EXPECT_EQ(s.labelDirectory, f.paths.documents + "/Label Files");
    // the default folders exist, so the preferences' folder checks pass on a first start
    for (const QString& folder : {s.labelDirectory, s.clipartDirectory, s.addressBookDirectory})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(s.width, 800);

    s.zoom = 150;
    writeUserSettings(f.store, f.paths, s, {});
    EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized"), RegistryValue::dword(1));
    // "Print Default String" is read but never written
    EXPECT_FALSE(f.store.value(RegistryRoot::CurrentUser, kUserSettingsKey, "Print Default String"));
    const UserSettings again = f.read();
    EXPECT_FALSE(again.firstRun);
    EXPECT_EQ(again.zoom, 150);
    EXPECT_FALSE(again.displayRulers);
    EXPECT_FALSE(again.printDefaultString);

    // settings never read are never written
    SettingsFixture g;
    writeUserSettings(g.store, g.paths, UserSettings{}, {});
    EXPECT_FALSE(g.store.keyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro"));
}

TEST(UserSettingsTest, ValuesAreReadByTheirType) {
    SettingsFixture f;
    f.set(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized", RegistryValue::dword(1));
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Zoom", RegistryValue::text("150"));               // text: ignored
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Default Copy Count",
          RegistryValue{platform::RegType::Dword, QByteArray(8, '\1')});                             // 8 bytes: fails
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Auto Print", RegistryValue::text("1"));           // flag as text
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Show Shadows", RegistryValue::text("yes"));       // neither 0 nor 1
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Default Font", RegistryValue::dword(3));          // a number: default
    f.set(RegistryRoot::CurrentUser, kUserSettingsKey, "Metric Units", RegistryValue::text("1"));
    // only the label folder is trimmed; the other two are taken as stored
    const QString dirs = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Directories");
    f.set(RegistryRoot::CurrentUser, dirs, "Label Directory", RegistryValue::text("  /srv/labels  "));
    f.set(RegistryRoot::CurrentUser, dirs, "Clipart Directory", RegistryValue::text(" /srv/clip art "));
    f.set(RegistryRoot::CurrentUser, dirs, "Address Book Directory", RegistryValue::text("/srv/books "));
    const UserSettings s = f.read();
    EXPECT_EQ(s.labelDirectory, "/srv/labels");
    EXPECT_EQ(s.clipartDirectory, " /srv/clip art ");
    EXPECT_EQ(s.addressBookDirectory, "/srv/books ");
    EXPECT_EQ(s.zoom, 100);
    EXPECT_EQ(s.defaultCopyCount, 1);
    EXPECT_TRUE(s.autoPrint);
    EXPECT_TRUE(s.showShadows);
    EXPECT_EQ(s.defaultFont, "Arial, 12");
    EXPECT_TRUE(s.metricUnits);
}

TEST(UserSettingsTest, ZoomIsHeldToItsRangeAndOddValuesFit) {
    struct Case {
        int stored, shown, action;
    };
    for (const Case c : {Case{120, 120, 0}, Case{10, 20, 0}, Case{500, 400, 0}, Case{50, 50, 50}, Case{200, 200, 200}}) {
        EXPECT_EQ(clampedZoom(c.stored), c.shown) << c.stored;
        EXPECT_EQ(zoomActionFor(c.stored), c.action) << c.stored;
    }
}

TEST(UserSettingsTest, RecentFilesDropTheMissingThenKeepTen) {
    SettingsFixture f;
    const QString key = "SOFTWARE\\Marlox\\Nivaro\\Recent Files";
    f.set(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized", RegistryValue::dword(1));
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        files << f.dir.filePath(QStringLiteral("label%1.lbl").arg(i));
        if (i != 3) QFile(files.last()).open(QIODevice::WriteOnly);
        f.set(RegistryRoot::CurrentUser, key, QStringLiteral("File_%1").arg(i), RegistryValue::text(files.last()));
    }
    UserSettings s = f.read();
    QStringList expected = files;
    expected.removeAt(3);
    expected = expected.mid(0, 10);
    EXPECT_EQ(s.recentFiles, expected);
    writeUserSettings(f.store, f.paths, s, {});
    EXPECT_EQ(f.store.valueNames(RegistryRoot::CurrentUser, key).size(), 10);
}

TEST(UserSettingsTest, WordListsAndPaperHistoryLiveInTheIniFile) {
    SettingsFixture f;
    platform::ini::write(f.paths.iniFile, "Settings", "Prefixed Salutations", "Dr.|Prof.|");
    platform::ini::write(f.paths.iniFile, "Printer Names", "LabelWriter 450", "");
    platform::ini::write(f.paths.iniFile, "LabelWriter 450", "Paper Name 1", "30252 Address");
    UserSettings s = f.read();
    EXPECT_EQ(s.prefixedSalutations, "DR.|PROF.");
    EXPECT_EQ(s.postfixedHonoraries, "SR|SR.|JR|JR.|ESQ.|III|IV|PHD.|MD|M.D.");
    ASSERT_EQ(s.lastPrinted.size(), 1u);
    EXPECT_EQ(s.lastPrinted[0], (TLastPrintedRec{"LabelWriter 450", "30252 Address", ""}));
    s.lastPrinted.push_back({"Twin Turbo", "99010 Address", "30252 Address"});
    writeUserSettings(f.store, f.paths, s, {});
    const UserSettings again = f.read();
    ASSERT_EQ(again.lastPrinted.size(), 2u);
    EXPECT_EQ(again.lastPrinted[1].paperName2, "30252 Address");
}
