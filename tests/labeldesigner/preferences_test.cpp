// The preferences dialog (its checks in their order, the controls it ties together, a shell
// plug-in's page) and Edit ▸ Preferences... applying what it returns to the window.
#include <gtest/gtest.h>

#include "fakeshellplugin.h"
#include "labeldesigner/commands/preferencescommand.h"
#include "labeldesigner/common/preferences.h"
#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "layoutcheck.h"
#include "mainframefixture.h"
#include "platform/windowhandles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace labeldesigner;

namespace {

// Settings that pass the dialog's checks as they stand, so a test changes only the value it is
// about. Change `values` before calling dialog(), which hands them to the constructor. The message
// hook captures `this`, so the fixture has to outlive each dialog it makes.
struct PrefFixture {
    // Stays the first member: `folder` and `file` are initialised from it, and members are
    // initialised in declaration order.
    QTemporaryDir dir;
    QString folder = dir.filePath("labels");
    QString file = dir.filePath("logo.png");
    PreferenceValues values;
    QStringList told;
    PrefFixture() {
        QDir().mkpath(folder);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        // One byte, not a picture. The case that uses it as the logo expects the start-up label's
        // message, so the logo check must let this file through.
        f.write("x");
        values.labelFolder = values.addressBookFolder = values.clipartFolder = folder;
    }
    // Shows the dialog without running it, so tests call its handlers and read its widgets
    // directly. With a plug-in passed, that object must live longer than the returned dialog.
    std::unique_ptr<TPreferencesDlg> dialog(shellapi::IMarloxShellExtensible* plugin = nullptr) {
        auto d = std::make_unique<TPreferencesDlg>(nullptr, values, plugin);
        d->message = [this](const QString& t) { told << t; };
        d->show();
        return d;
    }
};

QString pageOf(const TPreferencesDlg& d) { return d.Pages->currentWidget()->objectName(); }

}  // namespace

TEST(Preferences, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::function<void(PrefFixture&)> set;
        // An empty message means OK is expected to close the dialog, and `page` is then not
        // compared. The one exception is the missing-folder case, whose text is filled in inside
        // the loop.
        QString message, page;
    };
    const std::vector<Case> cases = {
        {"all good, an empty logo passes", [](PrefFixture&) {}, "", ""},
        {"a logo name with a wildcard", [](PrefFixture& f) { f.values.logoFile = "C:\\*.bmp"; },
         "The logo file was not found, or is not a valid clipart format. Please select another file.", "UserInfoTS"},
        {"an existing logo and a missing start-up label",
         [](PrefFixture& f) {
             // The logo exists, so the checks get past it and the label file is the one reported.
             f.values.logoFile = f.file;
             f.values.alwaysOpen = true;
             f.values.startupLabel = f.dir.filePath("gone.NVL");
         },
         "The label file was not found. Please select another file.", "LabelEditorTS"},
        {"a label folder that is a file passes", [](PrefFixture& f) { f.values.labelFolder = f.file; }, "", ""},
        {"the first failing folder is named",
         [](PrefFixture& f) {
             // Two folders are bad here, one missing and one blank. Only the missing one may be
             // reported, which shows that the checks stop at the first failure.
             f.values.labelFolder = f.dir.filePath("missing");
             f.values.clipartFolder.clear();
         },
         "", "FolderTS"},
        {"a blank folder", [](PrefFixture& f) { f.values.addressBookFolder.clear(); },
         "Directory settings may not be blank. Please enter a directory path.", "FolderTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps one case's settings and messages out of the next.
        PrefFixture f;
        c.set(f);
        auto d = f.dialog();
        const bool closed = d->OKBtnClick();
        QString expected = c.message;
        // The path is known only once this case's temporary folder exists, so the text is built
        // here. The case is found by its name: if the name in the table changes without this one,
        // `expected` stays empty and the test wrongly expects the dialog to close.
        if (QString(c.name) == "the first failing folder is named")
            expected = QString("The directory '%1' does not exist. Please select another directory.").arg(f.dir.filePath("missing"));
        EXPECT_EQ(closed, expected.isEmpty());
        EXPECT_EQ(f.told, expected.isEmpty() ? QStringList() : QStringList{expected});
        if (!closed) EXPECT_EQ(pageOf(*d), c.page);
        // Rejected is 0, which is also the result a QDialog holds before it is finished, so a
        // refused OK leaves that value in place.
        EXPECT_EQ(d->result(), closed ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(Preferences, ControlsFollowTheSettingsAndEachOther) {
    PrefFixture f;
    // Address lines are stored with '|' between them. This splits into A, B, an empty item and C;
    // the memo stops at the empty one, so C is not shown.
    f.values.returnAddress = "A|B||C";
    // Both tray options start on, because click() toggles: the first click below has to switch the
    // tray option off while Quick Print is still checked.
    f.values.minimizeToTray = true;
    f.values.quickPrint = true;
    f.values.metric = true;
    auto d = f.dialog();
    EXPECT_EQ(d->ReturnAddrMemo->toPlainText(), "A\nB");  // up to the first empty item
    EXPECT_TRUE(d->UnitsMetric->isChecked());
    EXPECT_EQ(pageOf(*d), "UserInfoTS");
    d->MinimizeToSysTray->click();  // off: Quick Print disabled, its check kept
    EXPECT_FALSE(d->QuickPrint->isEnabled());
    EXPECT_TRUE(d->QuickPrint->isChecked());
    EXPECT_FALSE(d->LabelFileEdit->isEnabled());
    d->Pages->setCurrentWidget(d->LabelEditorTS);
    d->AlwaysOpen->click();
    EXPECT_TRUE(d->LabelFileEdit->isEnabled());
    EXPECT_TRUE(d->BrowseLabelFileBtn->isEnabled());
    // focusWidget() gives the child that setFocus was last called on, so this holds even when the
    // test window is not the active one.
    EXPECT_EQ(d->focusWidget(), d->LabelFileEdit);
    // The memo shows A and B while the stored address also has C. That difference alone must not
    // count as an edit by the user.
    EXPECT_FALSE(d->returnAddressChanged());
    d->ReturnAddrMemo->setPlainText("  One\n\nTwo \n");
    EXPECT_TRUE(d->returnAddressChanged());
    EXPECT_EQ(d->values().returnAddress, "One|Two");  // trimmed, empty lines dropped
    QFont font("Arial");
    font.setPointSize(14);
    font.setBold(true);
    d->SetDefaultFont(font);
    // The text carries only size and family; bold shows in the font of the field itself.
    EXPECT_EQ(d->DefaultFontEdit->text(), "14 pt. Arial");
    EXPECT_TRUE(d->DefaultFontEdit->font().bold());
    d->setFixedSize(d->size());
    // Each page is made current before it is measured, so that its own controls are the visible
    // ones. AddInTS is left out because this dialog has no plug-in.
    for (QWidget* page : {d->UserInfoTS, d->GeneralTS, d->FunctionalTS, d->FolderTS, d->LabelEditorTS}) {
        d->Pages->setCurrentWidget(page);
        showAtScreenOrigin(d.get());
        EXPECT_EQ(layoutFaults(d.get(), QRect(0, 0, 1024, 768)).join("\n").toStdString(), "") << page->objectName().toStdString();
    }
    saveWindowPicture(d.get(), "TPreferencesDlg", QSize(1024, 768));
}

TEST(Preferences, APluginsPageReplacesTheLabelEditorPage) {
    // Each override ends in called() with its own name; the tests read those names back from
    // `calls`, so an override that skipped it would go unrecorded.
    struct Plugin : FakeShellPlugin {
        std::int32_t parent = 0;
        HRESULT GetFriendlyComponentName(QString* r) override {
            *r = "Tape Labels";
            return called("GetFriendlyComponentName");
        }
        HRESULT ShowPreferencesTab(std::int32_t ParentHWnd) override {
            parent = ParentHWnd;
            return called("ShowPreferencesTab");
        }
    };
    PrefFixture f;
    Plugin p;
    // A blank folder makes the first OK fail; the field is filled in further down and the same
    // dialog then accepts.
    f.values.addressBookFolder.clear();
    auto d = f.dialog(&p);
    // The page object still exists as a member of the dialog; -1 says only that it is not among
    // the tabs.
    EXPECT_EQ(d->Pages->indexOf(d->LabelEditorTS), -1);
    EXPECT_EQ(d->Pages->tabText(d->Pages->indexOf(d->AddInTS)), "Tape Labels");
    d->Pages->setCurrentWidget(d->AddInTS);
    EXPECT_EQ(p.calls, (QStringList{"GetFriendlyComponentName", "ShowPreferencesTab"}));
    EXPECT_EQ(platform::windowFromHandle(p.parent), d->AddInTS);  // the page's handle, as the plug-in finds it
    p.calls.clear();
    EXPECT_FALSE(d->OKBtnClick());  // a failing check tells the plug-in nothing
    EXPECT_TRUE(p.calls.isEmpty());
    d->AddrBookDirEdit->setText(f.folder);
    EXPECT_TRUE(d->OKBtnClick());
    EXPECT_EQ(p.calls, QStringList{"ClosePreferencesTab"});
    p.calls.clear();
    auto again = f.dialog(&p);
    again->CancelClick();
    // Opening the second dialog also calls the plug-in, so the filter keeps just the closing call.
    // It must come exactly once, although the plug-in's tab was not selected here.
    EXPECT_EQ(p.calls.filter("ClosePreferencesTab"), QStringList{"ClosePreferencesTab"});
}

// Escape is the Cancel key: the plug-in's page is told it was cancelled. Only Escape in the return
// address closes the dialog without telling it.
TEST(Preferences, EscapeCancelsAndTellsThePluginsPageExceptInTheMemo) {
    struct Plugin : FakeShellPlugin {
        QList<int> closed;
        HRESULT ClosePreferencesTab(std::int32_t Cancelled) override {
            closed << Cancelled;
            return called("ClosePreferencesTab");
        }
    };
    PrefFixture f;
    Plugin p;
    {
        auto d = f.dialog(&p);
        // A page other than the plug-in's is in front, so the plug-in must hear of the cancel even
        // when its own tab is not showing.
        d->Pages->setCurrentWidget(d->GeneralTS);
        d->Shadow->setFocus();
        // The key goes to a check box, which has no use for Escape, so Qt passes the event up to
        // the dialog.
        QTest::keyClick(d->Shadow, Qt::Key_Escape);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(p.closed, QList<int>{1});
    }
    // The first dialog is already destroyed at this point, so nothing it reported can be mistaken
    // for a call from the second.
    p.closed.clear();
    auto d = f.dialog(&p);
    QTest::keyClick(d->ReturnAddrMemo, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(p.closed.isEmpty());
}

TEST(Preferences, TheCommandAppliesWhatTheDialogReturns) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    auto frm = f.start();
    installPreferencesCommand(*frm);
    const QString folder = f.dir.filePath("Marlox Label");
    // The hook below runs the real OKBtnClick, folder checks included, so all three directories
    // need a value that passes.
    frm->settings.labelDirectory = frm->settings.addressBookDirectory = frm->settings.clipartDirectory = folder;
    frm->settings.defaultReturnAddress = "Old";
    const UserSettings before = frm->settings;
    QAction* command = frm->EditMenu->findChild<QAction*>("EditPreferencesAction");
    ASSERT_TRUE(command);

    // Cancel: nothing changes, the label view is refreshed all the same
    f.e.calls.clear();
    // The hook takes the place of the modal loop: it receives the dialog the command built, and
    // its return value is the answer the command sees.
    mainFrmDialogs().exec = [](QDialog& d) {
        EXPECT_TRUE(dynamic_cast<TPreferencesDlg*>(&d));
        return int(QDialog::Rejected);
    };
    command->trigger();
    EXPECT_EQ(frm->settings.defaultReturnAddress, "Old");
    EXPECT_EQ(frm->settings.metricUnits, before.metricUnits);
    EXPECT_FALSE(f.e.callsTo("GetLabelInfo").isEmpty());
    EXPECT_FALSE(frm->PadFrozen());

    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TPreferencesDlg*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        EXPECT_TRUE(frm->PadFrozen());  // the pad shows its picture while the dialog runs
        dlg->UnitsMetric->setChecked(true);
        dlg->ReturnAddrMemo->setPlainText("Marlox Ltd\n\n1 Long Road");
        dlg->CopiesCounter->setValue(3);
        dlg->MinimizeToSysTray->setChecked(true);
        dlg->QuickPrint->setChecked(true);
        dlg->DisplayRulers->setChecked(false);
        dlg->ShowSidebarCaption->setChecked(false);
        QFont courier(QStringLiteral("Courier New"));
        courier.setPointSize(14);
        dlg->SetDefaultFont(courier);
        // Accepted is returned only when the dialog's own checks pass, so a bad setting would show
        // up below as changes that were not applied.
        return dlg->OKBtnClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // Reads the buttons anew at each call, direct children of the panel only. The lists compared
    // with it have six entries, so adding a button to the panel means changing both expectations.
    const auto sidebarStyles = [&frm] {
        QList<Qt::ToolButtonStyle> styles;
        for (QToolButton* b : frm->SidebarPanel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            styles << b->toolButtonStyle();
        return styles;
    };
    // The starting style is checked first; otherwise icon-only buttons after the command would not
    // prove that anything changed.
    ASSERT_EQ(sidebarStyles(), QList<Qt::ToolButtonStyle>(6, Qt::ToolButtonTextUnderIcon));
    TRTFEditFrm* inPlace = frm->RTFEditor();  // made before the change, as after a first edit
    command->trigger();
    EXPECT_EQ(frm->settings.defaultFont, "Courier New, 14, CS:0");
    EXPECT_EQ(inPlace->DefaultFont(), frm->settings.defaultFont);  // the in-place editor's too
    EXPECT_FALSE(frm->settings.showSidebarCaptions);
    EXPECT_EQ(sidebarStyles(), QList<Qt::ToolButtonStyle>(6, Qt::ToolButtonIconOnly));  // the sidebar follows at once
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(" / ").toStdString();
    EXPECT_EQ(frm->settings.defaultReturnAddress, "Marlox Ltd|1 Long Road");  // the empty line dropped
    EXPECT_TRUE(frm->settings.metricUnits);
    EXPECT_TRUE(frm->HRuler->Metric());
    EXPECT_TRUE(frm->VRuler->Metric());
    EXPECT_TRUE(frm->statusBar()->findChildren<QLabel*>().size() > 0);
    bool mm = false;
    // One label with the size in millimetres is enough, whichever it is, so the test does not
    // depend on the order of the status bar's labels.
    for (QLabel* l : frm->statusBar()->findChildren<QLabel*>()) mm |= l->text().contains(" mm x ");
    EXPECT_TRUE(mm);
    EXPECT_EQ(frm->settings.defaultCopyCount, 3);
    EXPECT_EQ(frm->Copies->value(), 3);
    EXPECT_FALSE(frm->settings.displayRulers);
    EXPECT_EQ(frm->SysTrayMenu->defaultAction(), frm->PUPaste);  // Quick Print: "Paste & Print" first
    EXPECT_FALSE(frm->PadFrozen());
    EXPECT_TRUE(featuresToldToCome().isEmpty());
}

TEST(Preferences, TheLogoIsChosenWithAPicturePreview) {
    MainFrmFixture f;
    auto frm = f.start();
    installPreferencesCommand(*frm);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString logo = f.dir.filePath("logo.png");
    ASSERT_TRUE(picture.save(logo));
    QString chosen;
    // One hook serves two nested dialogs. The command opens the preferences, the click on
    // SelectFile opens the file dialog, and that enters this same hook again. The inner call has
    // returned by the time click() does, so FileName can be read on the next line.
    mainFrmDialogs().exec = [&](QDialog& d) {
        if (auto* dlg = dynamic_cast<TPreferencesDlg*>(&d)) {
            dlg->SelectFile->click();
            chosen = dlg->FileName->text();
            return int(QDialog::Rejected);
        }
        auto* open = dynamic_cast<TOpenPreviewDialog*>(&d);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the null case is left
        // by the separate return below.
        EXPECT_TRUE(open);
        if (!open) return int(QDialog::Rejected);
        EXPECT_EQ(open->windowTitle(), "Select Default Logo File");
        open->screenHeight = 768;
        emit open->currentChanged(logo);
        const QImage box = open->PaintBox->grab().toImage();
        EXPECT_EQ(box.pixelColor(box.width() / 2, box.height() / 2), QColor(Qt::red));  // the picture, centred
        open->selectFile(logo);
        return int(QDialog::Accepted);
    };
    frm->EditMenu->findChild<QAction*>("EditPreferencesAction")->trigger();
    EXPECT_EQ(QFileInfo(chosen).fileName(), "logo.png");
}

// The POSTNET choice reaches the address objects drawn after the change as well as those on the
// label already.
TEST(Preferences, TheZip9ChoiceReachesAddressesAddedAfterIt) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    installPreferencesCommand(*frm);
    f.e.NewLabel("Address (30252)");
    // Adds an address and returns its five-digit setting as the engine holds it. The new object is
    // taken to be the address with the highest handle, so this relies on handles growing;
    // addresses from the label or the earlier round have lower ones.
    const auto fiveDigitsOfNewAddress = [&] {
        // Set before AddNewObject, so that the object added is an address.
        frm->handler().PendingTool = labelengine::KindAddress;
        frm->handler().AddNewObject(false);
        labelengine::Handle newest = 0;
        for (const labelengine::LabelObjectInfo& o : f.e.EnumVariableObjects())
            if (o.type == labelengine::KindAddress) newest = std::max(newest, o.handle);
        labelengine::ObjectAttributes attr;
        EXPECT_TRUE(f.e.GetAttributesEx(newest, attr));
        // std::get throws if the attributes are not those of an address.
        return std::get<labelengine::AddrObjAttr>(attr).fiveDigitBarcodes;
    };
    // On, then off: the second round shows that the choice can be taken back, with the first
    // round's address still on the label.
    for (const bool on : {true, false}) {
        mainFrmDialogs().exec = [on](QDialog& d) {
            auto* dlg = dynamic_cast<TPreferencesDlg*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->Zip9Only->setChecked(on);
            return dlg->OKBtnClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        frm->EditMenu->findChild<QAction*>("EditPreferencesAction")->trigger();
        // The box and the setting carry the same value, not opposite ones: checking Zip9Only is
        // expected to store true in allowFiveDigitBarcodes.
        EXPECT_EQ(frm->settings.allowFiveDigitBarcodes, on);
        EXPECT_EQ(fiveDigitsOfNewAddress(), on ? labelengine::kTrue : labelengine::kFalse) << on;
    }
}
