// The notification-area menu, a second copy's requests, paste-and-print and the self test.
#include <gtest/gtest.h>

#include "fakeshellplugin.h"
#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/common/automationstate.h"
#include "mainframefixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSpinBox>

using namespace labeldesigner;

namespace {

struct TrayFixture : MainFrmFixture {
    std::unique_ptr<TMainFrm> frm;
    labelengine::RecordingPrintDevice device;
    TrayFixture() {
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers = {{"Desk", "Marlox LabelWriter"}};
        labelengine::setPrintDevice(&device);
        frm = start();
        frm->settings.showPrintDialog = false;
    }
    ~TrayFixture() {
        frm.reset();
        labelengine::setPrintDevice(nullptr);
    }
    void address(const QString& name) {
        e.AddObject(labelengine::KindAddress, name, 100, 100, 2000, 800, 0, labelengine::AddrObjAttr{});
        frm->RefreshLabelView();
    }
    QAction* tray(const char* name) { return frm->SysTrayMenu->findChild<QAction*>(name) ? frm->SysTrayMenu->findChild<QAction*>(name) : frm->findChild<QAction*>(name); }
};

TEST(TrayCommands, MenuItemsInOrder) {
    TrayFixture f;
    QStringList items;
    for (QAction* a : f.frm->SysTrayMenu->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, QStringList({"&About Marlox Label...", "-", "&Paste && Print", "-", "&Restore", "&Close"}));
}

TEST(TrayCommands, PasteAndPrint) {
    struct Case {
        const char* clipboard;  // nullptr: no text at all
        int pages;
    } cases[] = {{nullptr, 0}, {"\r\n\r\n", 0}, {"Ann Lee\r\n5 Elm Rd", 1}};
    for (const Case& c : cases) {
        TrayFixture f;
        f.address("TO");
        if (c.clipboard) QApplication::clipboard()->setText(c.clipboard);
        else QApplication::clipboard()->clear();
        f.e.calls.clear();
        f.frm->PUPaste->trigger();
        int pages = 0;
        for (const auto& j : f.device.jobs) pages += int(j.pages.size());
        EXPECT_EQ(pages, c.pages) << (c.clipboard ? c.clipboard : "none");
        EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
        if (!c.pages) EXPECT_TRUE(f.e.callsTo("SetAttributesEx").isEmpty());
    }
}

TEST(TrayCommands, SecondCopyComesBackFromTheTray) {
    TrayFixture f;
    EXPECT_EQ(ComeBackFromTray(*f.frm), 0);  // not in the tray: nothing
    f.frm->trayIconShown = true;
    EXPECT_EQ(ComeBackFromTray(*f.frm), 1);
    EXPECT_FALSE(f.frm->trayIconShown);
    EXPECT_TRUE(f.frm->isVisible());
}

TEST(PasteAndPrint, RecordsFromAFileAStringAndTheClipboard) {
    TrayFixture f;
    f.address("TO");
    f.address("FROM");
    QFile file(f.dir.filePath("list.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ann Lee\r\n5 Elm Rd\r\n\r\nBo Ek\r\nMain St\r\n\r\nCy Cole\r\n");
    file.close();
    f.answer = QMessageBox::Yes;
    EXPECT_TRUE(f.frm->fileCommands.tessaro(*f.frm, 0, file.fileName()));
    EXPECT_TRUE(f.messages.contains("The file contains 3 record(s). Print?"));
    ASSERT_EQ(f.device.jobs.size(), 1u);
    EXPECT_EQ(f.device.jobs[0].pages.size(), 2u);  // two targets: two labels for three records
    // answered No: nothing
    f.messages.clear();
    f.answer = QMessageBox::No;
    EXPECT_FALSE(f.frm->fileCommands.tessaro(*f.frm, 2, "X Y\r\n"));
    EXPECT_TRUE(f.messages.contains("The clipboard contains 1 record(s). Print?"));
    EXPECT_EQ(f.device.jobs.size(), 1u);
    // no records, no file
    f.messages.clear();
    EXPECT_FALSE(f.frm->fileCommands.tessaro(*f.frm, 2, "  \r\n"));
    EXPECT_EQ(f.messages, QStringList{"No records found in file or clipboard."});
    EXPECT_FALSE(f.frm->fileCommands.tessaro(*f.frm, 0, "  "));
    EXPECT_FALSE(f.frm->PrintInProgress);
}

TEST(PasteAndPrint, DrivenByAutomationItAsksNothing) {
    TrayFixture f;
    f.address("TO");
    enterAutomationObject();
    f.messages.clear();
    EXPECT_TRUE(f.frm->fileCommands.tessaro(*f.frm, 2, "Ann Lee\r\n5 Elm Rd"));
    // a label without variable objects: false, and no box either
    f.e.DeleteLabelObject(f.e.FindObject("TO"));
    EXPECT_FALSE(f.frm->fileCommands.tessaro(*f.frm, 2, "Ann Lee"));
    leaveAutomationObject();
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    EXPECT_EQ(f.device.jobs.size(), 1u);
}

// Edit > Tessaro holds From Clipboard and From File, and is open only while the label has objects
// that take data.
TEST(PasteAndPrint, TheEditMenusTessaroSubmenu) {
    TrayFixture f;
    QMenu* tessaro = f.frm->TessaroMenu;
    EXPECT_EQ(tessaro->title(), "T&essaro");
    EXPECT_TRUE(f.frm->EditMenu->actions().contains(tessaro->menuAction()));
    EXPECT_EQ(tessaro->actions(), QList<QAction*>({f.frm->ClipboardTessaroAction, f.frm->Tessaro1}));
    EXPECT_EQ(f.frm->ClipboardTessaroAction->text(), "From &Clipboard");
    EXPECT_EQ(f.frm->Tessaro1->text(), "From &File...");
    f.frm->Edit1Click();
    EXPECT_FALSE(tessaro->menuAction()->isEnabled());
    f.address("TO");
    f.frm->Edit1Click();
    EXPECT_TRUE(tessaro->menuAction()->isEnabled());
}

// In a plug-in's view the file's records go to the plug-in, and the keyboard goes back to its
// view once the file dialog has closed, chosen or cancelled.
TEST(PasteAndPrint, FromAFileInAPlugInViewGivesThePlugInBackTheFocus) {
    TrayFixture f;
    FakeShellPlugin plugin;
    const auto lookup = activePlugInLookup();
    activePlugInLookup() = [&plugin](TMainFrm&) { return &plugin; };
    QFile file(f.dir.filePath("list.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ann Lee\r\n5 Elm Rd\r\n");
    file.close();
    f.answer = QMessageBox::Yes;
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        plugin.calls.clear();
        QStringList filters;
        bool fixedSize = false;
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            if (dlg) {
                filters = dlg->nameFilters();
                fixedSize = dlg->minimumSize() == dlg->maximumSize() && !dlg->isSizeGripEnabled();
            }
            if (!dlg || !chosen) return int(QDialog::Rejected);
            dlg->selectFile(file.fileName());
            return int(QDialog::Accepted);
        };
        f.frm->Tessaro1->trigger();
        EXPECT_EQ(filters, (QStringList{"Text Files (*.csv *.txt)", "All Files (*)"}));
        EXPECT_TRUE(fixedSize);
        EXPECT_EQ(plugin.calls.contains("OnTessaro"), chosen) << plugin.calls.join("|").toStdString();
        ASSERT_FALSE(plugin.calls.isEmpty());
        EXPECT_EQ(plugin.calls.last(), "SetFocus");
    }
    EXPECT_EQ(f.frm->LastTessaroFolder, f.dir.path());
    activePlugInLookup() = lookup;
}

TEST(SelfTest, RunsOnTheTapePluginAndSkipsMissingItems) {
    TrayFixture f;
    FakeShellPlugin plugin;
    QStringList events;
    SelfTestTarget t;
    t.classId = kTapePluginClassId;
    t.plugin = &plugin;
    t.menuItems.push_back({1000, 10003, [&events](int e, int s) { events << QString("%1/%2").arg(e).arg(s); }});
    // item 1001 is missing: skipped
    EXPECT_EQ(RunSelfTest(*f.frm, t, 2, 0), 2);
    EXPECT_EQ(plugin.calls.filter("OnNew").size(), 2);
    EXPECT_EQ(plugin.calls.filter("OnOpen").size(), 2);
    EXPECT_EQ(events, QStringList({"1000/10003", "1000/10003"}));
    // another plug-in: nothing
    t.classId = "{00000000-0000-0000-0000-000000000001}";
    plugin.calls.clear();
    EXPECT_EQ(RunSelfTest(*f.frm, t, 3, 0), 0);
    EXPECT_TRUE(plugin.calls.isEmpty());
}

}  // namespace

namespace {

// The commands go to the plug-in whose view is shown.
TEST(PlugInView, CommandsGoToThePlugIn) {
    TrayFixture f;
    FakeShellPlugin plugin;
    const auto lookup = activePlugInLookup();
    activePlugInLookup() = [&plugin](TMainFrm&) { return &plugin; };
    const auto calls = [&plugin] {
        QStringList c = plugin.calls;
        plugin.calls.clear();
        return c;
    };
    f.frm->findChild<QAction*>("Print1")->trigger();
    EXPECT_EQ(calls(), QStringList{"OnPrint"});
    EXPECT_EQ(f.messages, QStringList{"Printing Cancelled"});  // the plug-in answered 0
    // the plug-in's label is not modified: no save question, whatever the engine's label says
    f.e.SetModified(labelengine::kTrue);
    f.messages.clear();
    QMessageBox::StandardButton answer;
    EXPECT_FALSE(f.frm->QuerySaveLabel(answer));
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_EQ(calls(), QStringList{"IsLabelModified"});
    f.frm->findChild<QAction*>("Zoom150Action")->trigger();
    f.frm->DesignerModeMenu->trigger();
    EXPECT_EQ(calls(), QStringList({"OnZoom", "OnSidebarDesignClick"}));
    EXPECT_TRUE(f.frm->DesignerMode);  // the plug-in did not take the click
    f.frm->CurrentFile = f.dir.filePath("tape.KVL");
    f.frm->findChild<QAction*>("SaveLabelAction")->trigger();
    f.frm->findChild<QAction*>("RevertToSavedAction")->trigger();
    EXPECT_EQ(calls(), QStringList({"OnSave", "OnOpen"}));
    EXPECT_FALSE(f.frm->SaveSucceeded);  // the plug-in answered 0
    f.frm->Cut1->trigger();
    f.frm->Copy1->trigger();
    f.frm->Paste1->trigger();
    f.frm->SelectAll1->trigger();
    // Edit > Paste goes to the plug-in only while its window has the keyboard (it names none)
    EXPECT_EQ(calls(), QStringList({"OnEditCut", "OnEditCopy", "GetFocusHandle", "OnEditSelectAll"}));
    QApplication::clipboard()->setText("Ann Lee");
    f.frm->PUPaste->trigger();
    EXPECT_EQ(calls(), QStringList({"OnEditSelectAll", "OnEditPaste", "OnPrint"}));
    // the toolbar's Paste pastes into the plug-in's label, never into the hidden label, and
    // Auto Print does not print the hidden label
    labelengine::TextObjAttr variable;
    variable.variable = labelengine::kTrue;
    const labelengine::Handle hidden = f.e.AddObject(labelengine::KindText, "HIDDEN", 0, 0, 1000, 400, 0, variable);
    f.frm->settings.autoPrint = true;
    f.frm->UpdatePasteButton();
    ASSERT_TRUE(f.frm->PasteBtn->isEnabled());
    f.e.calls.clear();
    f.frm->PasteBtn->click();
    EXPECT_EQ(calls(), QStringList{"OnEditPaste"});
    labelengine::ObjectAttributes attr;
    f.e.GetAttributesEx(hidden, attr);
    EXPECT_EQ(labelengine::attributeText(attr), "");
    EXPECT_TRUE(f.e.callsTo("PrintLabelEx").isEmpty());
    f.frm->settings.autoPrint = false;
    f.e.DeleteLabelObject(hidden);
    f.frm->settings.defaultReturnAddress = "Marlox|1 Park Lane";
    TAddressBookPanel* panel = addressBookPanel(*f.frm);
    panel->InsertDefaultRetAddrActionExecute(nullptr);
    EXPECT_EQ(calls(), QStringList{"OnInsertDefaultAddress"});
    ASSERT_TRUE(panel->OpenAddressBook(f.dir.filePath("b.dal"), true, false));
    panel->SaveEntryText("Bo Ek\r\nMain St", -1);
    calls();
    panel->selectRow(0);
    panel->AddrLsbClick(true);
    EXPECT_EQ(calls().filter("OnAddrBook"), QStringList{"OnAddrBookEntrySelect"});
    activePlugInLookup() = lookup;
    EXPECT_TRUE(f.e.EnumLabelObjects().empty());  // the label was not touched
}

}  // namespace
