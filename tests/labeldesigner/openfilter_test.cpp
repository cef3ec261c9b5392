// The open dialog's file types with two shell plug-ins.
#include <gtest/gtest.h>

#include "labeldesigner/commands/openfilter.h"
#include "labeldesigner/shell/shelladdinmgr.h"

using namespace labeldesigner;

namespace {

TEST(OpenDialogTypes, FilterRangesWithTwoPlugIns) {
    TShellAddIn tape, badge;
    tape.openFilter = "Tape Labels (*.KVL)|*.KVL";
    tape.defaultExtension = "KVL";
    badge.openFilter = "Badges (*.BDG)|*.BDG|Old Badges (*.OBD)|*.OBD";
    badge.defaultExtension = "BDG";
    const std::vector<TShellAddIn*> both{&tape, &badge};
    struct Case {
        const char* label;
        TShellAddIn* active;
        bool labelFilesOnly, editor;
        int tapeFirst, tapeEnd, badgeFirst, badgeEnd;
        const char* extension;
        int entries;
    } cases[] = {
        // the label types 1..3, then the plug-ins in list order
        {"label editor", nullptr, false, true, 4, 5, 5, 7, "NVL", 6},
        {"label files only", nullptr, true, true, 0, 0, 0, 0, "NVL", 3},
        // the active plug-in first, the other after it, the label types last
        {"badge view", &badge, false, true, 3, 4, 1, 3, "BDG", 6},
        {"tape view, no label printer", &tape, false, false, 1, 2, 2, 4, "KVL", 3},
    };
    for (const Case& c : cases) {
        const OpenDialogTypes t = BuildOpenDialogTypes(both, c.active, c.labelFilesOnly, c.editor);
        EXPECT_EQ(tape.firstFilterIndex, c.tapeFirst) << c.label;
        EXPECT_EQ(tape.filterIndexEnd, c.tapeEnd) << c.label;
        EXPECT_EQ(badge.firstFilterIndex, c.badgeFirst) << c.label;
        EXPECT_EQ(badge.filterIndexEnd, c.badgeEnd) << c.label;
        EXPECT_EQ(t.defaultExtension, c.extension) << c.label;
        EXPECT_EQ(t.dialogAddIn, c.labelFilesOnly ? nullptr : c.active) << c.label;
        EXPECT_EQ(t.filter.count('|') / 2 + 1, c.entries) << c.label;
    }
    // choosing the second plug-in's type switches to it; a label type to none
    BuildOpenDialogTypes(both, nullptr, false, true);
    EXPECT_EQ(PlugInForFilterIndex(both, 4), &tape);
    EXPECT_EQ(PlugInForFilterIndex(both, 6), &badge);
    EXPECT_EQ(PlugInForFilterIndex(both, 6, &badge), nullptr);
    EXPECT_EQ(PlugInForFilterIndex(both, 2), nullptr);
}

}  // namespace

#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/shell/shellhost.h"
#include "mainframefixture.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QFile>
#include <QLibrary>

namespace {

// File ▸ Open with two registered plug-ins: their types follow the label types, and a file of
// the second one's type opens in that plug-in's view.
TEST(OpenDialogTypes, APlugInsFileOpensInItsView) {
    MainFrmFixture f;
    f.withShellHost = true;
    platform::setStationHome(f.dir.path());
    f.supportDriver("LABEL DRIVER", 1, 0);
    f.printers = {{"Label One", "LABEL DRIVER"}};
    QLibrary fake(QStringLiteral(FAKE_SHELL_PLUGIN));
    ASSERT_TRUE(fake.load());
    reinterpret_cast<void (*)()>(fake.resolve("FakeShellReset"))();
    const auto configure = reinterpret_cast<void (*)(const char*, const char*, const char*)>(fake.resolve("FakeShellConfigure"));
    const struct {
        const char* guid;
        const char* name;
        const char* filter;
    } plugins[] = {{"{6A1F0E11-1111-4C11-9111-00000000AAA1}", "A", "Tape Labels (*.KVL)|*.KVL"},
                   {"{6A1F0E11-2222-4C22-9222-00000000BBB2}", "B", "Badges (*.BDG)|*.BDG"}};
    for (const auto& p : plugins) {
        configure(p.guid, p.name, "");
        const QString key = labeldesigner::kShellAddInsKey + u'\\' + p.name;
        f.store.createKey(RegistryRoot::LocalMachine, key);
        f.store.setValue(RegistryRoot::LocalMachine, key, "GUID", RegistryValue::text(p.guid));
        f.store.setValue(RegistryRoot::LocalMachine, key, "Bitmap Index", RegistryValue::dword(0));
        f.store.setValue(RegistryRoot::LocalMachine, key, "AddIn Name", RegistryValue::text(p.name));
        f.store.setValue(RegistryRoot::LocalMachine, key, "Open File Filter", RegistryValue::text(p.filter));
        platform::com::ClassRegistration r;
        r.clsid = QUuid(p.guid);
        r.inprocServer = QStringLiteral(FAKE_SHELL_PLUGIN);
        ASSERT_EQ(platform::com::registerClass(r), platform::com::S_OK);
    }
    const QString badge = f.dir.filePath("visitor.BDG");
    QFile(badge).open(QIODevice::WriteOnly);
    QStringList filters;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        filters = dlg->nameFilters();
        dlg->selectFile(badge);
        return int(QDialog::Accepted);
    };
    {
        auto frm = f.start();
        labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
        ASSERT_TRUE(host);
        ASSERT_EQ(host->manager().count(), 2);
        frm->findChild<QAction*>("OpenLabelAction")->trigger();
        EXPECT_EQ(filters.size(), 5);  // three label types, then A's and B's
        EXPECT_TRUE(filters.value(4).startsWith("Badges")) << filters.join("|").toStdString();
        ASSERT_TRUE(host->activeAddIn());
        EXPECT_EQ(host->activeAddIn()->name, "B");
        QStringList* calls = reinterpret_cast<QStringList* (*)()>(fake.resolve("FakeShellCalls"))();
        EXPECT_TRUE(calls->contains("B:OnOpen visitor.BDG 0")) << calls->join("\n").toStdString();
    }
    platform::setStationHome({});
}

}  // namespace
