// The main window: start-up with its settings, the printer menu, the command line, the zoom and
// designer mode, the pad's mouse reaching the handler, the Edit menu, clipboard text, recent files,
// the save question on closing, the layout of the window on a 1024x768 screen.
#include <gtest/gtest.h>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <QToolBar>
#include <QToolButton>

#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/objects/objectdialogs.h"
#include "mainframefixture.h"
#include "labeldesigner/app/programstart.h"
#include "layoutcheck.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/registrystore.h"
#include "touchscreen.h"

using namespace labeldesigner;
using namespace labelengine;
using platform::RegistryRoot;
using platform::RegistryValue;


// The address fixer's divider stands between its button and the recent files, shown with the
// fixer and hidden with it.
TEST(MainFrmTest, TheAddressFixerDividerFollowsTheSetting) {
    for (const bool fixer : {true, false}) {
        SCOPED_TRACE(fixer ? "fixer on" : "fixer off");
        MainFrmFixture f;
        f.setting("Enable Address Fixer", RegistryValue::dword(fixer ? 1 : 0));
        auto frm = f.start();
        QAction* divider = frm->findChild<QAction*>("AddrFixerDivider");
        ASSERT_TRUE(divider);
        EXPECT_TRUE(divider->isSeparator());
        EXPECT_EQ(divider->isVisible(), fixer);
        const QList<QAction*> items = frm->MainTB->actions();
        const qsizetype at = items.indexOf(divider);
        ASSERT_GT(at, 0);
        EXPECT_EQ(frm->MainTB->widgetForAction(items[at - 1]), frm->CheckAddrBtn);
        EXPECT_EQ(frm->MainTB->widgetForAction(items.value(at + 1)), frm->MRUListBoxPanel);
    }
}

// Check Address, the button and the Address Book menu's command, is there for a label with an
// address object only.
TEST(MainFrmTest, CheckAddressFollowsTheLabelsAddressObjects) {
    MainFrmFixture f;
    f.labelPrinter();
    f.setting("Enable Address Fixer", RegistryValue::dword(1));
    auto frm = f.start();
    f.e.NewLabel("Address (30252)");
    f.e.AddObject(labelengine::KindText, "TEXT", 100, 100, 2000, 800, 0, labelengine::TextObjAttr{});
    frm->RefreshLabelView();
    EXPECT_FALSE(frm->CheckAddrBtn->isEnabled());
    EXPECT_FALSE(frm->CheckAddress1->isEnabled());
    f.e.AddObject(labelengine::KindAddress, "ADDRESS", 100, 1000, 2000, 800, 0,
                  labelengine::defaultAttributes(labelengine::KindAddress));
    frm->RefreshLabelView();
    EXPECT_TRUE(frm->CheckAddrBtn->isEnabled());
    EXPECT_TRUE(frm->CheckAddress1->isEnabled());
}

// The POSTNET preference reaches every address object on the label, and the label does not count as
// changed by it.
TEST(MainFrmTest, TheZip9PreferenceReachesTheAddressesWithoutMarkingTheLabel) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    f.e.NewLabel("Address (30252)");
    const auto a = f.e.AddObject(labelengine::KindAddress, "ADDRESS", 100, 1000, 2000, 800, 0,
                                 labelengine::defaultAttributes(labelengine::KindAddress));
    for (const bool on : {true, false}) {
        f.e.SetModified(labelengine::kFalse);
        frm->settings.allowFiveDigitBarcodes = on;
        frm->ApplyZip9OnlyToAddresses();
        labelengine::ObjectAttributes attr;
        ASSERT_TRUE(f.e.GetAttributesEx(a, attr));
        EXPECT_EQ(std::get<labelengine::AddrObjAttr>(attr).fiveDigitBarcodes, on ? labelengine::kTrue : labelengine::kFalse);
        EXPECT_EQ(f.e.IsModified(), 0);
    }
}

// A click on the tab-stop symbol beside the ruler picks the style of the tab stops set next.
TEST(MainFrmTest, TheTabStopSymbolPicksTheRulersNewTabStyle) {
    MainFrmFixture f;
    auto frm = f.start();
    for (const TTabStopStyle next : {TTabStopStyle::tsRight, TTabStopStyle::tsCenter, TTabStopStyle::tsDecimal,
                                     TTabStopStyle::tsLeft}) {
        QTest::mouseClick(frm->TabStopSymbol1, Qt::LeftButton);
        EXPECT_EQ(frm->TabStopSymbol1->TabStopStyle(), next);
        EXPECT_EQ(frm->HRuler->NewTabStyle, next);
    }
}

TEST(MainFrmTest, StartsWithItsSettingsAndWritesThemBack) {
    MainFrmFixture f;
    f.labelPrinter();
    f.setting("Zoom", RegistryValue::dword(120));
    f.setting("Enable Address Fixer", RegistryValue::dword(0));
    f.setting("Default Copy Count", RegistryValue::dword(3));
    const QString logo = f.dir.filePath("logo.png");
    QImage(200, 100, QImage::Format_RGB32).save(logo);
    f.setting("Default Logo File", RegistryValue::text(logo));
    {
        auto frm = f.start();
        EXPECT_EQ(frm->settings.defaultLogoFile, logo);
        EXPECT_EQ(frm->logoSizeTwips, QSize(720, 360));
        frm->SetDefaultLogoFile(f.dir.filePath("none.png"));
        EXPECT_EQ(frm->settings.defaultLogoFile, "");
        EXPECT_TRUE(frm->ZoomToFitAction->isChecked());
        EXPECT_FALSE(frm->CheckAddrBtn->isVisibleTo(frm.get()));
        EXPECT_FALSE(frm->CheckAddress1->isVisible());
        EXPECT_EQ(frm->Copies->value(), 3);
        EXPECT_EQ(frm->windowTitle(), "Marlox Label Software - Untitled");
        EXPECT_EQ(frm->DdeServiceNames, (QStringList{"Marlox", "MarloxLbl"}));
        EXPECT_EQ(frm->DdeStatus, "Ready");
        EXPECT_FALSE(frm->DesignerTB->isVisibleTo(frm.get()));
        EXPECT_FALSE(frm->BoldToolBtn->isEnabled());
        EXPECT_FALSE(frm->PCPostageMM->isVisible());
        EXPECT_FALSE(frm->SelfTestMM->isVisible());
        EXPECT_EQ(frm->StatusPanels[1]->text(), " Address (30252)");
        EXPECT_EQ(frm->StatusPanels[0]->text(), " Label Size = 3.50\" x 1.13\" (W x H)");
        frm->SetZoomPercent(75);
    }
    EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, kSettings, "Zoom"), RegistryValue::dword(75));
    f.setting("Zoom", RegistryValue::dword(50));
    auto again = f.start();
    EXPECT_EQ(again->Zoom, 50);
    EXPECT_TRUE(again->zoomActions[0].second->isChecked());
}

TEST(MainFrmTest, SoftwareUpdatesNeedTheirAddressAndVersion) {
    MainFrmFixture f;
    auto frm = f.start();
    f.messages.clear();  // no printer: the start said so
    const PexaGlobals saved = pexaGlobals();
    std::vector<QStringList> calls;
    CheckForUpdateProc() = [&](bool interactive, bool periodic, const QString& path, const QString& version,
                               const QString& url) {
        calls.push_back({QString::number(interactive), QString::number(periodic), path, version, url});
        return true;
    };
    pexaGlobals().UpdateUrl.clear();
    pexaGlobals().SoftwareVersion = "8.1";
    f.icons.clear();
    frm->HelpSoftwareUpdatesActionExecute();
    EXPECT_EQ(f.messages, QStringList{"Missing software update URL."});
    EXPECT_EQ(f.icons, std::vector<QMessageBox::Icon>{QMessageBox::Critical});  // an error box
    EXPECT_TRUE(calls.empty());
    pexaGlobals().UpdateUrl = "https://updates.example/marlox";
    frm->HelpSoftwareUpdatesActionExecute();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (QStringList{"1", "0", f.dir.filePath("MarloxLbl"), "8.1", "https://updates.example/marlox"}));
    CheckForUpdateProc() = nullptr;
    pexaGlobals() = saved;
}

TEST(MainFrmTest, CommandLineOpensAnExistingLabelFile) {
    MainFrmFixture f;
    const QString file = f.dir.filePath("shipping.lbl");
    ASSERT_NE(f.e.NewLabel("Shipping (30256)"), 0);
    ASSERT_NE(f.e.WriteLabelFile(file), 0);
    f.e.NewLabel("Address (30252)");
    struct Case {
        QStringList parameters;
        QString opened;
    };
    // (a file opened once is the next start's label: the file case comes last)
    for (const Case& c : {Case{{"/p", f.dir.filePath("missing.lbl")}, ""}, Case{{"/p", "/q"}, ""}, Case{{"/p", file}, file}}) {
        auto frm = f.start(c.parameters);
        EXPECT_EQ(frm->CurrentFile, c.opened) << c.parameters.join(' ').toStdString();
        EXPECT_EQ(frm->OpenFromCommandLine, !c.opened.isEmpty());
    }
    EXPECT_TRUE(parseCommandLine({"-Embedding"}).automationStart);
    EXPECT_TRUE(parseCommandLine({"/EMBEDDING"}).automationStart);
    EXPECT_EQ(parseCommandLine({"--home", "/h", "x.lbl"}).parameters, QStringList{"x.lbl"});
}

TEST(MainFrmTest, PrinterMenuSelectsTheMarkedOrTheFirstPrinter) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.supportDriver("MARLOX TWIN", 1, 1);
    f.printers = {{"Office", "HP LaserJet"}, {"Desk", "Marlox LabelWriter"}, {"Twin", "marlox twin "}};
    auto frm = f.start();
    EXPECT_EQ(frm->LabelPrinters, (QStringList{"Desk", "Twin"}));
    EXPECT_EQ(frm->currentPrinter(), "Desk");  // none marked: the first
    EXPECT_TRUE(frm->MChangePrinter->actions()[0]->isChecked());
    EXPECT_EQ(frm->StatusPanels[2]->text(), " Desk");
    EXPECT_FALSE(frm->RollSelectCmb->isEnabled());
    frm->PrinterMenuItemClick(frm->MChangePrinter->actions()[1]);
    EXPECT_EQ(frm->currentPrinter(), "Twin");
    EXPECT_TRUE(frm->RollSelectCmb->isEnabled());
    EXPECT_FALSE(frm->MChangePrinter->actions()[0]->isChecked());
    frm->BuildPrinterMenu({{"Desk", false}, {"Twin", true}});
    EXPECT_EQ(frm->currentPrinter(), "Twin");
}

TEST(MainFrmTest, PadPressesReachTheHandlerInLabelTwips) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetZoomPercent(150);
    EXPECT_EQ(frm->handler().handleSize(), 3);
    frm->SetDesignerMode(true);
    EXPECT_TRUE(frm->DesignerTB->isVisibleTo(frm.get()));
    // the first press on an empty label makes a text object in place
    frm->PadMouseDown(Qt::LeftButton, {}, QPoint(144, 72));
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    EXPECT_EQ(f.e.EnumLabelObjects()[0].type, KindText);
    ASSERT_TRUE(frm->RTFEditor()->isOpen());
    frm->RTFEditor()->Edit->insertPlainText("Hello");
    // the editor's pop-up: an enabled address item carries the object, a disabled one none
    frm->settings.defaultReturnAddress = "Ann Lee";
    QTest::mousePress(frm->RTFEditor()->Edit->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(frm->AddtoAddressBook1->isEnabled());
    EXPECT_EQ(frm->AddtoAddressBook1->data().toInt(), 0);
    EXPECT_TRUE(frm->InsertDefaultReturnAddress1->isEnabled());
    EXPECT_EQ(frm->InsertDefaultReturnAddress1->data().toInt(), int(f.e.EnumLabelObjects()[0].handle));
    frm->settings.defaultReturnAddress.clear();
    QTest::mousePress(frm->RTFEditor()->Edit->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(frm->InsertDefaultReturnAddress1->data().toInt(), 0);
    frm->PadMouseUp(Qt::LeftButton, QPoint(144, 72));
    // a design tool makes its object at once; Enter opens its settings and leaves the handler idle
    QStringList shown;
    mainFrmDialogs().exec = [&shown](QDialog& d) {
        shown << d.windowTitle();
        return int(QDialog::Rejected);
    };
    frm->DesignButtonlClick(frm->RectTool);
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 2u);
    frm->CMDialogKey(Qt::Key_Return, {});
    EXPECT_EQ(shown, QStringList{"Rectangle Settings"});
    EXPECT_EQ(frm->handler().mode(), TObjHandler::Idle);
    // Tab moves the selection
    const Handle before = frm->handler().currentObject();
    frm->CMDialogKey(Qt::Key_Tab, {});
    EXPECT_NE(frm->handler().currentObject(), before);
    // the hint names the object under the mouse
    const LabelObjectInfo rect = f.e.EnumLabelObjects()[1];
    const QPoint at(labelTwipsToPad(rect.left + 100, 96, 150), labelTwipsToPad(rect.top + 100, 96, 150));
    EXPECT_EQ(frm->padHint(at), "Double click here to modify: RECTANGLE");
    // the Edit menu follows the selection and the engine's undo
    frm->Edit1Click();
    EXPECT_TRUE(frm->Delete1->isEnabled());
    EXPECT_TRUE(frm->Undo1->isEnabled());
    EXPECT_FALSE(frm->Redo1->isEnabled());
    frm->Delete1->trigger();
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 1u);
    frm->Undo1->trigger();
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 2u);
    // simple mode: a double-click on an empty spot opens nothing
    frm->SetDesignerMode(false);
    featuresToldToCome().clear();
    frm->PadMouseDown(Qt::LeftButton, {}, QPoint(2, 2));
    frm->PadDblClick(frm->Pad);
    EXPECT_TRUE(featuresToldToCome().isEmpty());
    // right-click on a curved text: the address items but not "Fixed Address"
    CircTextObjAttr c;
    f.e.AddObject(KindCurvedText, "CURVED-TEXT", 3000, 200, 1000, 1000, 0, c);
    frm->PadMouseDown(Qt::RightButton, {}, QPoint(labelTwipsToPad(3500, 96, 150), labelTwipsToPad(700, 96, 150)));
    EXPECT_TRUE(frm->AddtoAddressBook1->isVisible());
    EXPECT_FALSE(frm->FixedAddress1->isVisible());
    EXPECT_TRUE(frm->RightObjectSettings->isVisible());
    EXPECT_FALSE(frm->RightCut->isVisible());
}

TEST(MainFrmTest, ClipboardTextIsCutTo1024AndLeftAsItWas) {
    EXPECT_EQ(pasteableText(QString(1100, 'a'))->size(), 1024);
    EXPECT_EQ(*pasteableText("\r\n\r\nJohn Smith\r\n2 Elm St\r\n"), "John Smith\r\n2 Elm St");
    EXPECT_FALSE(pasteableText("\r\n\n\r"));
    EXPECT_FALSE(pasteableText(""));

    MainFrmFixture f;
    auto frm = f.start();
    QApplication::clipboard()->setText(QString(1100, 'b'));
    QString text;
    ASSERT_TRUE(frm->GetClipboardText(text));
    EXPECT_EQ(text.size(), 1024);
    EXPECT_EQ(QApplication::clipboard()->text().size(), 1100);
    QApplication::clipboard()->clear();
    EXPECT_FALSE(frm->GetClipboardText(text));
    EXPECT_EQ(f.messages.last(), "There is no text in the clipboard. Copy some text to the clipboard and try again.");
    // pasted into the label's one data-taking object
    TextObjAttr t;
    t.variable = kTrue;
    const Handle h = f.e.AddObject(KindText, "TEXT", 200, 200, 2000, 500, 0, t);
    QApplication::clipboard()->setText("\nMary Ann\n");
    frm->PasteBtnClick();
    EXPECT_EQ(f.e.GetAttributesTextLength(h), 8);
}

// Minimising with the tray setting hides the window behind a tray icon; a single click on the
// icon does nothing, a double-click brings the window back, or, with quick print, pastes the
// clipboard into the label and prints it while the window stays in the tray.
TEST(MainFrmTest, TheTrayIconRestoresOrPastesAndPrintsOnADoubleClick) {
    for (const bool quickPrint : {false, true}) {
        SCOPED_TRACE(quickPrint ? "quick print" : "restore");
        MainFrmFixture f;
        f.setting("Minimize to System Tray", RegistryValue::dword(1));
        f.setting("Quick Print from System Tray", RegistryValue::dword(quickPrint ? 1 : 0));
        auto frm = f.start();
        int printed = 0;
        frm->fileCommands.print = [&printed](TMainFrm&) { ++printed; };
        TextObjAttr t;
        t.variable = kTrue;
        const Handle h = f.e.AddObject(KindText, "TEXT", 200, 200, 2000, 500, 0, t);
        QApplication::clipboard()->setText("Mary Ann");
        frm->show();
        frm->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_FALSE(frm->isVisible());
        ASSERT_TRUE(frm->trayIconShown);
        ASSERT_NE(frm->trayIcon, nullptr);
        EXPECT_EQ(frm->trayIcon->toolTip(), "Marlox");
        EXPECT_FALSE(frm->trayIcon->icon().isNull());  // without a picture the tray shows nothing to click

        emit frm->trayIcon->activated(QSystemTrayIcon::Trigger);  // one click
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(printed, 0);

        emit frm->trayIcon->activated(QSystemTrayIcon::DoubleClick);
        EXPECT_EQ(frm->isVisible(), !quickPrint);
        EXPECT_EQ(frm->trayIconShown, quickPrint);
        EXPECT_EQ(printed, quickPrint ? 1 : 0);
        EXPECT_EQ(f.e.GetAttributesTextLength(h), quickPrint ? 8 : 0);
        QApplication::clipboard()->clear();
    }
}

// A desktop without a tray has nowhere to put the icon: minimising leaves the window minimised on
// the task bar instead of hiding it out of reach.
TEST(MainFrmTest, WithoutATrayMinimisingKeepsTheWindowReachable) {
    MainFrmFixture f;
    f.setting("Minimize to System Tray", RegistryValue::dword(1));
    auto frm = f.start();
    systemTrayAvailable() = [] { return false; };
    frm->show();
    frm->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->trayIconShown);
    frm->WMMinimizeToTray();  // asked for directly (a start in the tray, a macro)
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->isMinimized());
    EXPECT_FALSE(frm->trayIconShown);
}

// Pasted text is plain text: a text object that held rich text takes it line for line, as it reads.
TEST(MainFrmTest, PastedLinesReplaceARichTextAsPlainText) {
    MainFrmFixture f;
    auto frm = f.start();
    TextObjAttr t;
    t.variable = kTrue;
    t.format.text = QStringLiteral("<b>Old</b> name");
    t.format.richText = kTrue;
    const Handle h = f.e.AddObject(KindText, "TEXT", 200, 200, 2000, 800, 0, t);
    QApplication::clipboard()->setText("Mario Rossi\r\nVia Roma 1");
    frm->PasteBtnClick();
    ObjectAttributes after;
    ASSERT_TRUE(f.e.GetAttributesEx(h, after));
    EXPECT_EQ(std::get<TextObjAttr>(after).format.richText, kFalse);
    EXPECT_EQ(frm->GetObjectText("TEXT"), "Mario Rossi\r\nVia Roma 1");
}

TEST(MainFrmTest, RecentFilesKeepTenNewestFirst) {
    QStringList recent;
    for (int i = 0; i < 10; ++i) addRecentFile(recent, QStringLiteral("/l/f%1.lbl").arg(i), true);
    EXPECT_EQ(recent.first(), "/l/f9.lbl");
    EXPECT_EQ(addRecentFile(recent, "/l/new.lbl", true), 0);  // the eleventh drops the oldest
    EXPECT_EQ(recent.size(), 10);
    EXPECT_FALSE(recent.contains("/l/f0.lbl"));
    EXPECT_EQ(addRecentFile(recent, "/l/f5.lbl", true), 0);  // moved up, nothing dropped
    EXPECT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.count("/l/f5.lbl"), 1);
    EXPECT_EQ(addRecentFile(recent, "/l/f1.lbl", false), recent.indexOf("/l/f1.lbl"));
    EXPECT_EQ(recentFileCaption("/l/ship.lbl.lbl"), "ship");

    MainFrmFixture f;
    auto frm = f.start();
    frm->AddRecentFile("/l/one.lbl", true);
    EXPECT_EQ(frm->MRULabelFilesLsb->itemText(0), "one");
    EXPECT_EQ(frm->MRULabelFilesLsb->itemText(1), "More...");
    EXPECT_EQ(frm->MRULabelFilesLsb->itemText(2), "Create a new label...");
    // the lines under the last recent file part it from the fixed items (a name wider than the
    // box shows whole below the list: LabelFileCommands.AWideRecentFileShowsWholeBelowTheList)
    const QString longName = "/l/" + QString(60, u'w') + ".lbl";
    frm->AddRecentFile(longName, true);
    auto* delegate = dynamic_cast<RecentFilesDelegate*>(frm->MRULabelFilesLsb->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->separatedAfter, 1);
}

TEST(MainFrmTest, ClosingAsksToSaveAModifiedLabel) {
    MainFrmFixture f;
    auto frm = f.start();
    f.e.AddObject(KindRectangle, "R", 200, 200, 500, 500, 0, defaultAttributes(KindRectangle));
    ASSERT_NE(f.e.IsModified(), 0);
    struct Case {
        QMessageBox::StandardButton answer;
        bool stays;
    };
    for (const Case c : {Case{QMessageBox::Cancel, true}, Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false}}) {
        f.answer = c.answer;
        f.messages.clear();
        QMessageBox::StandardButton answer;
        EXPECT_EQ(frm->QuerySaveLabel(answer), c.stays);
        EXPECT_EQ(f.messages, QStringList{"The current label has been modified. Do you want to save it first?"});
    }
    frm->settings.suppressSavePrompt = true;
    f.messages.clear();
    QMessageBox::StandardButton answer;
    EXPECT_FALSE(frm->QuerySaveLabel(answer));
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(MainFrmTest, AlignAndResizeTheSelection) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetDesignerMode(true);
    f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    f.e.AddObject(KindRectangle, "B", 1500, 600, 900, 400, 0, defaultAttributes(KindRectangle));
    frm->handler().SelectAll();
    QStringList shown;
    mainFrmDialogs().exec = [&shown](QDialog& d) {
        // a dialog border without border icons
        const Qt::WindowFlags flags = d.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << d.objectName().toStdString();
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)) << d.objectName().toStdString();
        shown << d.objectName();
        if (auto* a = dynamic_cast<TAlignDlg*>(&d)) {
            EXPECT_TRUE(a->HLeftEdges->isEnabled());
            a->HLeftEdges->setChecked(true);
        }
        if (auto* s = dynamic_cast<TSizeDlg*>(&d)) s->Width->button(2)->setChecked(true);
        return int(QDialog::Accepted);
    };
    frm->EditAlign();
    frm->EditResize();
    EXPECT_EQ(shown, QStringList({"TAlignDlg", "TSizeDlg"}));
    for (const auto& o : f.e.EnumLabelObjects()) {
        EXPECT_EQ(o.left, 300) << o.name.toStdString();
        EXPECT_EQ(o.width, 900) << o.name.toStdString();
    }
}

// Undo and Redo step the label's objects back and forth: what stays on the label stays selected,
// an object the step took away leaves the selection, and the copies typed are kept.
TEST(MainFrmTest, UndoAndRedoKeepTheSelectionAndTheCopies) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetDesignerMode(true);
    const Handle a = f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    frm->handler().ClearSelection();
    frm->handler().TabSelect(Qt::Key_Tab, false);
    ASSERT_EQ(frm->handler().currentObject(), a);
    frm->Copies->setValue(5);
    mainFrmDialogs().exec = [](QDialog& d) {
        if (auto* s = dynamic_cast<TAlignDlg*>(&d)) s->HCenterForm->setChecked(true);
        return int(QDialog::Accepted);
    };
    frm->EditAlignObjAction->trigger();
    LabelObjectInfo moved;
    moved.handle = a;
    f.e.GetInfo(moved);
    ASSERT_NE(moved.left, 300);
    frm->Undo1->trigger();
    LabelObjectInfo back;
    back.handle = a;
    f.e.GetInfo(back);
    EXPECT_EQ(back.left, 300);
    EXPECT_EQ(frm->handler().SelectedCount(), 1);
    EXPECT_EQ(frm->handler().currentObject(), a);
    EXPECT_EQ(frm->Copies->value(), 5);
    frm->Redo1->trigger();
    f.e.GetInfo(back);
    EXPECT_EQ(back.left, moved.left);
    EXPECT_EQ(frm->handler().SelectedCount(), 1);
    EXPECT_EQ(frm->Copies->value(), 5);

    // an object added and then undone is no longer selected nor current
    const Handle b = f.e.AddObject(KindRectangle, "B", 1500, 600, 900, 400, 0, defaultAttributes(KindRectangle));
    frm->handler().SelectAll();
    frm->handler().TabSelect(Qt::Key_Tab, false);
    ASSERT_EQ(frm->handler().currentObject(), b);
    frm->Undo1->trigger();
    EXPECT_EQ(frm->handler().SelectedCount(), 0);
    EXPECT_EQ(frm->handler().currentObject(), kNoObject);
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 1u);
}

// Label objects on the clipboard that the engine cannot paste are reported, and nothing stays
// selected.
TEST(MainFrmTest, AFailedPasteOfObjectsIsReported) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetDesignerMode(true);
    f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    frm->handler().SelectAll();
    auto* mime = new QMimeData;
    mime->setData(frm->ObjectClipboardFormat, QByteArray("not a label"));
    QApplication::clipboard()->setMimeData(mime);
    frm->Paste1->trigger();
    EXPECT_EQ(f.messages, QStringList{"Paste Error: Out of System Resources."});
    EXPECT_EQ(frm->handler().SelectedCount(), 0);
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 1u);

    // a good copy pastes without a word
    f.messages.clear();
    frm->handler().SelectAll();
    frm->Copy1->trigger();
    frm->Paste1->trigger();
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 2u);
    QApplication::clipboard()->clear();
}

// A press on a selected object hides its handles until the release; a press among several
// selected objects shows their bounds as the drag's outline at once.
TEST(MainFrmTest, APressShowsTheDragFrameBeforeAnyMove) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetZoomPercent(100);
    frm->SetDesignerMode(true);
    f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    f.e.AddObject(KindRectangle, "B", 1500, 600, 900, 400, 0, defaultAttributes(KindRectangle));
    const auto count = [&frm](QRgb colour) {
        const QImage image = frm->Pad->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const QPoint onA(labelTwipsToPad(550, 96, 100), labelTwipsToPad(350, 96, 100));
    frm->PadMouseDown(Qt::LeftButton, {}, onA);
    frm->PadMouseUp(Qt::LeftButton, onA);
    ASSERT_EQ(frm->handler().SelectedCount(), 1);
    const int withHandles = count(qRgb(0, 0, 0));
    const int handleArea = 4 * 4 * frm->handler().handleSize() * frm->handler().handleSize();
    frm->PadMouseDown(Qt::LeftButton, {}, onA);
    EXPECT_LE(count(qRgb(0, 0, 0)), withHandles - handleArea / 2) << "pressed: the frame without handles";
    frm->PadMouseUp(Qt::LeftButton, onA);
    EXPECT_EQ(count(qRgb(0, 0, 0)), withHandles) << "released: the handles again";
    frm->handler().SelectAll();
    const int outline = count(QColor(Qt::darkGray).rgb());
    frm->PadMouseDown(Qt::LeftButton, {}, onA);
    EXPECT_GT(count(QColor(Qt::darkGray).rgb()), outline) << "several: their bounds drawn at the press";
    frm->PadMouseUp(Qt::LeftButton, onA);
}

// The designer's message boxes belong to the window in front, so the window manager keeps them
// above it (an unowned box could open behind the main window).
TEST(MainFrmTest, MessageBoxesBelongToTheWindowInFront) {
    MainFrmFixture f;
    auto frm = f.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            box->done(QMessageBox::No);
        }
    });
    EXPECT_EQ(f.saved.message(QMessageBox::Question, "Save?", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    EXPECT_EQ(owner, frm.get());
}

// Redo answers Ctrl+Y (the key the menu shows) and Ctrl+R.
TEST(MainFrmTest, RedoKeys) {
    MainFrmFixture f;
    auto frm = f.start();
    frm->SetDesignerMode(true);
    ASSERT_TRUE(shownAndActive(frm.get()));
    EXPECT_EQ(frm->Redo1->shortcut(), QKeySequence("Ctrl+Y"));
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::Key_R}) {
        f.e.AddObject(KindRectangle, "R", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
        frm->handler().SelectAll();
        frm->Delete1->trigger();
        ASSERT_TRUE(f.e.EnumLabelObjects().empty());
        frm->Undo1->trigger();
        ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
        QTest::keyClick(frm.get(), redo.key(), redo.keyboardModifiers());
        EXPECT_TRUE(f.e.EnumLabelObjects().empty()) << QKeySequence(redo).toString().toStdString();
    }
}

// The edit, object and address commands carry their own captions and keys.
TEST(MainFrmTest, EditAndObjectCommandCaptions) {
    MainFrmFixture f;
    auto frm = f.start();
    const std::tuple<QAction*, const char*, const char*> commands[] = {
        {frm->Undo1, "Undo", "Ctrl+Z"},
        {frm->Redo1, "Redo", "Ctrl+Y"},
        {frm->Cut1, "Cu&t", "Ctrl+X"},
        {frm->Copy1, "&Copy", "Ctrl+C"},
        {frm->Paste1, "&Paste", "Ctrl+V"},
        {frm->Delete1, "&Delete", "Del"},
        {frm->SelectAll1, "Select &All", "Ctrl+A"},
        {frm->EditResizeObjAction, "&Resize Objects...", "Ctrl+Shift+R"},
        {frm->EditAlignObjAction, "A&lign Objects...", "Ctrl+Shift+A"},
        {frm->EditBringToFrontAction, "Bring To &Front", "Ctrl+Shift+F"},
        {frm->EditSendToBackAction, "Send To &Back", "Ctrl+Shift+B"},
        {frm->ObjectProperties1, "Object Properties...", ""},
        {frm->ObjectSettings1, "Object Settings...", ""},
        {frm->CheckAddress1, "&Check Address...", ""},
        {frm->AddtoAddressBook1, "&Save to Address Book", ""},
        {frm->InsertDefaultReturnAddress1, "Insert &Default Return Address", ""},
        {frm->FixedAddress1, "&Fixed Address", ""},
    };
    for (const auto& [action, caption, key] : commands) {
        EXPECT_EQ(action->text().toStdString(), caption);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(key))) << caption;
    }
}

// The object commands stand in a Label Editor menu of their own, after View; Edit keeps the
// clipboard, undo and paste-and-print commands, the zooms and the preferences.
TEST(MainFrmTest, TheLabelEditorMenuHoldsTheObjectCommands) {
    MainFrmFixture f;
    auto frm = f.start();
    QStringList top;
    for (QAction* a : frm->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top.join(" | ").toStdString(), "&File | &Edit | &View | &Label Editor | F&ormat | &Address Book | &Help");
    const auto items = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out.join(" | ").toStdString();
    };
    EXPECT_EQ(items(frm->LabelEditorMenu), "&Resize Objects... | A&lign Objects... | Bring To &Front | Send To &Back | - | "
                                           "Object Properties... | Object Settings...");
    EXPECT_EQ(items(frm->EditMenu),
              "Undo | Redo | - | Cu&t | &Copy | &Paste | &Delete | Select &All | T&essaro | &Zoom | - | Preference&s...");
    // the File menu, with the keys its items show
    QStringList file;
    for (QAction* a : frm->FileMenu->actions())
        file << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
    EXPECT_EQ(file.join(" | ").toStdString(),
              "&New Label... Ctrl+N | &Open... Ctrl+O | &Save Ctrl+S | Save &As... | &Revert to Saved | - | "
              "Add-In &Manager... | &Change Printer | &Print... Ctrl+P | - | E&xit");
    // the pad's right-click menu saves the label's address to the book
    EXPECT_TRUE(items(frm->RightClickMenu).find("&Save to Address Book") != std::string::npos) << items(frm->RightClickMenu);
}

// The Label Editor menu greys the object commands that would do nothing; closed, it leaves their
// keys live.
TEST(MainFrmTest, ObjectCommandsFollowTheSelection) {
    MainFrmFixture f;
    auto frm = f.start();
    f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    f.e.AddObject(KindRectangle, "B", 1500, 600, 900, 400, 0, defaultAttributes(KindRectangle));
    struct Case {
        bool design;
        int selected;
        bool oneObject, someObjects;  // order/properties/settings; resize/align
    } cases[] = {{true, 0, false, false}, {true, 1, true, true}, {true, 2, false, true}, {false, 1, false, false}};
    for (const Case& c : cases) {
        frm->SetDesignerMode(c.design);
        frm->handler().ClearSelection();
        if (c.selected == 1) frm->handler().TabSelect(Qt::Key_Tab, false);
        if (c.selected == 2) frm->handler().SelectAll();
        emit frm->LabelEditorMenu->aboutToShow();
        for (QAction* one : {frm->EditBringToFrontAction, frm->EditSendToBackAction, frm->ObjectProperties1,
                             frm->ObjectSettings1})
            EXPECT_EQ(one->isEnabled(), c.oneObject) << one->objectName().toStdString() << " " << c.selected;
        for (QAction* some : {frm->EditResizeObjAction, frm->EditAlignObjAction})
            EXPECT_EQ(some->isEnabled(), c.someObjects) << some->objectName().toStdString() << " " << c.selected;
        emit frm->LabelEditorMenu->aboutToHide();
        EXPECT_TRUE(frm->EditBringToFrontAction->isEnabled());
    }
}

// Object Properties from the Label Editor menu: the sizes are typed in the unit of the "Metric
// Units" setting, and a name another object of the label has is refused.
TEST(MainFrmTest, ObjectPropertiesThroughTheWindow) {
    MainFrmFixture f;
    f.labelPrinter();
    f.setting("Metric Units", RegistryValue::dword(1));
    auto frm = f.start();
    const Handle a = f.e.AddObject(KindRectangle, "A", 300, 200, 500, 300, 0, defaultAttributes(KindRectangle));
    f.e.AddObject(KindRectangle, "B", 1500, 600, 900, 400, 0, defaultAttributes(KindRectangle));
    QStringList said;
    const auto pickers = labeldesigner::objectDialogPickers();
    labeldesigner::objectDialogPickers().message = [&said](const QString& text, int) { said << text; };
    frm->SetDesignerMode(true);
    frm->handler().ClearSelection();
    frm->handler().TabSelect(Qt::Key_Tab, false);
    ASSERT_EQ(frm->handler().currentObject(), a);
    QString shownWidth;
    QString name = "b";  // another object's name, in other letters
    int accepted = 0;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto& dlg = dynamic_cast<labeldesigner::TObjectProperties&>(d);
        shownWidth = dlg.EditWidth->text();
        dlg.RefName->setText(name);
        dlg.EditWidth->setText("25.4");  // millimetres, the setting's unit
        dlg.EditWidth->setModified(true);
        dlg.OKBtn->click();
        if (dlg.result() != QDialog::Accepted) {
            name = "Box";
            dlg.RefName->setText(name);
            dlg.OKBtn->click();
        }
        accepted += dlg.result() == QDialog::Accepted;
        return dlg.result();
    };
    frm->ObjectProperties1->trigger();
    labeldesigner::objectDialogPickers() = pickers;
    EXPECT_EQ(shownWidth, "8.82 mm");
    EXPECT_EQ(said, QStringList{"There is already an object named 'b.' Please enter a unique name."});
    EXPECT_EQ(accepted, 1);
    LabelObjectInfo info;
    info.handle = a;
    f.e.GetInfo(info);
    EXPECT_EQ(info.name, "Box");
    EXPECT_EQ(info.width, 1440);
}

// Lines are sized and placed by their length along their own direction; centres are the box's
// start plus half the room beside the object, in whole twips.
TEST(MainFrmTest, ResizeAndAlignTakeALineByItsLength) {
    MainFrmFixture f;
    f.labelPrinter();
    auto frm = f.start();
    frm->SetDesignerMode(true);
    LineObjAttr across, down;
    across.length = 1000;
    down.length = 800;
    down.orientation = 1;
    const Handle a = f.e.AddObject(KindRectangle, "A", 600, 600, 1500, 900, 0, defaultAttributes(KindRectangle));
    const Handle h = f.e.AddObject(KindLine, "H", 700, 1900, 1000, 30, 0, across);
    const Handle v = f.e.AddObject(KindLine, "V", 2500, 600, 31, 800, 0, down);
    frm->handler().SelectAll();
    const auto lengthOf = [&f](Handle line) {
        ObjectAttributes attr;
        f.e.GetAttributesEx(line, attr);
        return std::get<LineObjAttr>(attr).length;
    };
    const auto infoOf = [&f](Handle o) {
        LabelObjectInfo info;
        info.handle = o;
        f.e.GetInfo(info);
        return info;
    };
    // Grow to Largest for both: each line grows along its own direction only
    mainFrmDialogs().exec = [](QDialog& d) {
        if (auto* s = dynamic_cast<TSizeDlg*>(&d)) {
            s->Width->button(2)->setChecked(true);
            s->Height->button(2)->setChecked(true);
        }
        return int(QDialog::Accepted);
    };
    frm->EditResize();
    EXPECT_EQ(infoOf(a).width, 1500);
    EXPECT_EQ(infoOf(a).height, 900);
    EXPECT_EQ(lengthOf(h), 1500);
    EXPECT_EQ(lengthOf(v), 900);
    EXPECT_EQ(infoOf(h).height, 30);
    EXPECT_EQ(infoOf(v).width, 31);

    // centres: a line is placed by its length; the box as it stands now
    const int left = std::min({infoOf(a).left, infoOf(h).left, infoOf(v).left});
    const int right = std::max({infoOf(a).left + 1500, infoOf(h).left + 1500, infoOf(v).left + 31});
    const int top = std::min({infoOf(a).top, infoOf(h).top, infoOf(v).top});
    const int bottom = std::max({infoOf(a).top + 900, infoOf(h).top + 30, infoOf(v).top + 900});
    mainFrmDialogs().exec = [](QDialog& d) {
        if (auto* al = dynamic_cast<TAlignDlg*>(&d)) {
            al->HCenters->setChecked(true);
            al->VCenters->setChecked(true);
        }
        return int(QDialog::Accepted);
    };
    frm->EditAlign();
    EXPECT_EQ(infoOf(h).left, (right - left - 1500) / 2 + left);
    EXPECT_EQ(infoOf(a).left, (right - left - 1500) / 2 + left);
    EXPECT_EQ(infoOf(v).top, (bottom - top - 900) / 2 + top);
    EXPECT_EQ(infoOf(a).top, (bottom - top - 900) / 2 + top);
}

TEST(MainFrmTest, LaidOutOnA1024x768Screen) {
    MainFrmFixture f;
    f.labelPrinter();
    const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
    f.store.createKey(RegistryRoot::CurrentUser, window);
    f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(1024));
    f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(740));
    auto frm = f.start();
    frm->resize(1024, 740);  // the test screen is smaller, and the start fits the window to it
    frm->SetDesignerMode(true);
    showAtScreenOrigin(frm.get());
    EXPECT_EQ(frm->width(), 1024);
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(layoutFaults(frm.get(), screen).join("; ").toStdString(), "");
    // by mouse: the rectangle tool, then the new rectangle dragged 1 inch right
    QTest::mouseClick(frm->RectTool, Qt::LeftButton);
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    const LabelObjectInfo made = f.e.EnumLabelObjects()[0];
    const QPoint grip(labelTwipsToPad(made.left + made.width / 2, 96, frm->Zoom),
                      labelTwipsToPad(made.top + made.height / 2, 96, frm->Zoom));
    QTest::mousePress(frm->Pad, Qt::LeftButton, {}, grip);
    QTest::mouseMove(frm->Pad, grip + QPoint(48, 0));
    QTest::mouseMove(frm->Pad, grip + QPoint(96 * frm->Zoom / 100, 0));
    QTest::mouseRelease(frm->Pad, Qt::LeftButton, {}, grip + QPoint(96 * frm->Zoom / 100, 0));
    EXPECT_EQ(f.e.EnumLabelObjects()[0].left, std::min(made.left + 1440, frm->handler().printableArea.right - made.width));
    QTest::mouseClick(frm->TextTool, Qt::LeftButton);
    EXPECT_EQ(frm->handler().SelectedCount(), 1);
    EXPECT_FALSE(saveWindowPicture(frm.get(), "MarloxLbl", screen.size()).isEmpty());
}

// The window and its status bar open within the screen's free area with room for the frame,
// whether it takes its design size (a first start) or a size stored on a larger screen; a size
// that fits stays.
TEST(MainFrmTest, OpensWithinTheScreenWithItsStatusBar) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LE(screen.width(), 800) << "the small screen the window must fit";
    const struct {
        QSize stored;  // empty: nothing stored
        QSize expected;
    } cases[] = {{QSize(), QSize()}, {QSize(1024, 740), QSize()}, {QSize(600, 400), QSize(600, 400)}};
    for (const auto& c : cases) {
        MainFrmFixture f;
        f.labelPrinter();
        if (!c.stored.isEmpty()) {
            const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
            f.store.createKey(RegistryRoot::CurrentUser, window);
            f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(quint32(c.stored.width())));
            f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(quint32(c.stored.height())));
        }
        auto frm = f.start();
        const std::string what = c.stored.isEmpty() ? "design size" : std::to_string(c.stored.width());
        if (!c.expected.isEmpty()) EXPECT_EQ(frm->size(), c.expected) << what;
        EXPECT_LE(frm->width() + 40, screen.width()) << what;
        EXPECT_LE(frm->height() + 40, screen.height()) << what;
        EXPECT_TRUE(screen.contains(frm->geometry())) << what;
        frm->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(QRect(frm->statusBar()->mapToGlobal(QPoint(0, 0)), frm->statusBar()->size()))) << what;
        EXPECT_TRUE(screen.contains(frm->frameGeometry())) << what;
    }
}

// The main toolbar on the small screen: the recent-files box stands whole in its panel and every
// key is on the bar, with no overflow arrow to reach them; on a window of the design width the
// box keeps its full width.
TEST(MainFrmTest, MainToolbarWholeOnTheSmallScreen) {
    for (const int stored : {0, 860}) {
        SCOPED_TRACE(stored);
        MainFrmFixture f;
        f.labelPrinter();
        if (stored) {
            const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
            f.store.createKey(RegistryRoot::CurrentUser, window);
            f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(quint32(stored)));
            f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(500u));
        }
        auto frm = f.start();
        frm->show();
        if (stored) frm->resize(stored, 500);  // as on the larger screen
        QCoreApplication::processEvents();
        QWidget* box = frm->MRULabelFilesLsb;
        const QRect inPanel(box->mapTo(frm->MRUListBoxPanel, QPoint(0, 0)), box->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), frm->MRUListBoxPanel->size()).contains(inPanel)) << frm->width();
        const QRect onBar(frm->MRUListBoxPanel->mapTo(frm->MainTB, QPoint(0, 0)), frm->MRUListBoxPanel->size());
        EXPECT_TRUE(frm->MainTB->rect().contains(onBar)) << frm->width();
        for (QToolButton* b : frm->MainTB->findChildren<QToolButton*>())
            if (b->objectName() == "qt_toolbar_ext_button") EXPECT_FALSE(b->isVisible()) << frm->width();
        if (stored) EXPECT_GE(box->width(), 200);
        else EXPECT_GE(box->width(), 120);
    }
}

// "Left" and "Top" both below 1 centre the window on the screen; one of them above 0 places it there.
TEST(MainFrmTest, StoredPlaceOrCentredOnTheScreen) {
    const struct {
        quint32 left, top;
        bool centred;
    } cases[] = {{0, 0, true}, {quint32(-20), 0, true}, {0, 5, false}, {30, 0, false}, {40, 50, false}};
    for (const auto& c : cases) {
        MainFrmFixture f;
        const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
        f.store.createKey(RegistryRoot::CurrentUser, window);
        for (const auto& [name, v] : {std::pair{"Left", c.left}, std::pair{"Top", c.top}, std::pair{"Width", 600u},
                                      std::pair{"Height", 400u}})
            f.store.setValue(RegistryRoot::CurrentUser, window, name, RegistryValue::dword(v));
        auto frm = f.start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint expected = c.centred ? QPoint(std::max(0, screen.x() + (screen.width() - 600) / 2),
                                                   std::max(0, screen.y() + (screen.height() - 400) / 2))
                                          : QPoint(int(c.left), int(c.top));
        EXPECT_EQ(frm->pos(), expected) << int(c.left) << "," << int(c.top);
        EXPECT_EQ(frm->size(), QSize(600, 400));
    }
}

// The stored window state comes back: normal, minimised or maximised.
TEST(MainFrmTest, StoredWindowStateComesBack) {
    const struct {
        quint32 stored;
        Qt::WindowStates state;
    } cases[] = {{0, Qt::WindowNoState}, {1, Qt::WindowMinimized}, {2, Qt::WindowMaximized}};
    for (const auto& c : cases) {
        MainFrmFixture f;
        const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
        f.store.createKey(RegistryRoot::CurrentUser, window);
        f.store.setValue(RegistryRoot::CurrentUser, window, "State", RegistryValue::dword(c.stored));
        auto frm = f.start();
        EXPECT_EQ(frm->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.state) << c.stored;
    }
}

// The stored place is the frame's, which move() takes: under a title bar of 20 pixels the window
// no longer opens 20 pixels lower at each start.
TEST(MainFrmTest, StoredPlaceIsTheFramesSoTheWindowStaysPut) {
    QPoint frame(100, 80);
    for (int start = 0; start < 3; ++start) {
        const QPoint client = frame + QPoint(4, 20);  // what a window manager puts around the window
        const QRect stored = storedWindowPlace(QRect(client, QSize(640, 480)), client, frame);
        EXPECT_EQ(stored, QRect(100, 80, 640, 480)) << start;
        frame = stored.topLeft();  // the next start moves the frame there
    }
    // maximised: the normal place is stored, less the decoration
    EXPECT_EQ(storedWindowPlace(QRect(300, 220, 640, 480), QPoint(4, 20), QPoint(0, 0)), QRect(296, 200, 640, 480));
}

// A text made in place fills the label; a press on the grey round the label ends its editing and
// keeps its text (only a press in the label's thin margin did), and so does a fixed zoom chosen
// meanwhile (the text stayed in the editor and was lost).
TEST(MainFrmTest, APressBesideTheLabelOrAZoomEndsTheInPlaceEditing) {
    for (const bool byZoom : {false, true}) {
        MainFrmFixture f;
        f.labelPrinter();
        auto frm = f.start();
        frm->resize(1000, 700);
        frm->show();
        frm->SetDesignerMode(true);
        QCoreApplication::processEvents();
        frm->PadMouseDown(Qt::LeftButton, {}, QPoint(40, 20));
        ASSERT_TRUE(frm->RTFEditor()->isOpen());
        frm->RTFEditor()->Edit->insertPlainText("Hello");
        frm->PadMouseUp(Qt::LeftButton, QPoint(40, 20));
        if (byZoom) {
            frm->findChild<QAction*>("Zoom150Action")->trigger();
            EXPECT_EQ(frm->Zoom, 150);
        } else {
            QWidget* grey = frm->PadScrollBox->viewport();
            const QPoint beside(grey->width() - 10, grey->height() - 10);
            ASSERT_EQ(grey->childAt(beside), nullptr);
            QTest::mouseClick(grey, Qt::LeftButton, {}, beside);
        }
        EXPECT_FALSE(frm->RTFEditor()->isOpen()) << byZoom;
        ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u) << byZoom;
        labelengine::ObjectAttributes attr;
        f.e.GetAttributesEx(f.e.EnumLabelObjects()[0].handle, attr);
        EXPECT_TRUE(labelengine::attributeText(attr).contains("Hello")) << byZoom;
        frm->hide();
    }
}

#include "labeldesigner/main/designcursors.h"

namespace {

// The window's start loads the twelve design cursors; over an object the pad shows "MoveCur"
// (111), beside it the arrow.
TEST(MainFrmTest, OverAnObjectThePadShowsTheMoveCursor) {
    MainFrmFixture f;
    auto frm = f.start();
    for (const DesignCursorArt& a : designCursorArt()) {
        SCOPED_TRACE(a.name);
        const QCursor c = screenCursor(a.id);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(c.hotSpot(), a.hotSpot);
    }
    EXPECT_EQ(QString(designCursorArt()[10].name), "MoveCur");
    EXPECT_EQ(designCursorArt()[10].id, 111);
    frm->SetDesignerMode(true);
    showAtScreenOrigin(frm.get());
    QTest::mouseClick(frm->RectTool, Qt::LeftButton);
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    const LabelObjectInfo made = f.e.EnumLabelObjects()[0];
    const QPoint centre(labelTwipsToPad(made.left + made.width / 2, 96, frm->Zoom),
                        labelTwipsToPad(made.top + made.height / 2, 96, frm->Zoom));
    QTest::mouseMove(frm->Pad, centre);
    QCoreApplication::processEvents();
    ASSERT_EQ(frm->Pad->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(frm->Pad->cursor().hotSpot(), QPoint(15, 15));
    EXPECT_EQ(frm->Pad->cursor().pixmap().toImage(), screenCursor(kMoveCur).pixmap().toImage());
    QTest::mouseMove(frm->Pad, QPoint(2, frm->Pad->height() - 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(frm->Pad->cursor().shape(), Qt::ArrowCursor);
}

// An object a design tool makes may take address-book entries: the targets are collected anew.
TEST(MainFrmTest, ADesignToolMarksTheAddressTargetsStale) {
    MainFrmFixture f;
    auto frm = f.start();
    frm->SetDesignerMode(true);
    showAtScreenOrigin(frm.get());
    for (QToolButton* tool : {frm->AddrTool, frm->CounterTool}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        frm->AddressTargetsStale = false;
        QTest::mouseClick(tool, Qt::LeftButton);
        EXPECT_TRUE(frm->AddressTargetsStale);
        frm->handler().CommitTextEditor();
    }
    EXPECT_EQ(f.e.EnumLabelObjects().size(), 2u);
}

}  // namespace

namespace {

// A network printer's driver is the one the system's entries of its connection name: found by
// the printer's name or the part after its last backslash, in any letter case, among the
// rendering servers' printers, then among the ",," connections; else the driver listed.
TEST(MainFrmTest, ANetworkPrintersDriverComesFromItsConnectionEntries) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.supportDriver("MARLOX TWIN", 1, 1);
    const QString servers = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side "
                            "Rendering Print Provider\\Servers";
    const auto entry = [&f](const QString& key, const QString& nameValue, const QString& name,
                            const QString& driverValue, const QString& driver) {
        f.store.createKey(RegistryRoot::LocalMachine, key);
        f.store.setValue(RegistryRoot::LocalMachine, key, nameValue, RegistryValue::text(name));
        f.store.setValue(RegistryRoot::LocalMachine, key, driverValue, RegistryValue::text(driver));
    };
    entry(servers + "\\hall\\Printers\\{A1}\\DsSpooler", "printerName", "Front Desk", "driverName", "HP LaserJet");
    entry(servers + "\\store\\Printers\\{B2}\\DsSpooler", "printerName", "\\\\store\\shelf labels", "driverName",
          "Marlox LabelWriter");
    entry(servers + "\\store\\Printers\\{B3}\\DsSpooler", "printerName", "BACK", "driverName", "Marlox Twin");
    entry("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\,,yard,Gate", "Name", "\\\\yard\\Gate",
          "Printer Driver", "marlox twin");
    f.printers = {
        {"\\\\store\\Shelf Labels", "", kNetworkPrinter},         // by its whole name
        {"\\\\store\\back", "Generic", kNetworkPrinter},          // by the part after the backslash
        {"\\\\yard\\gate", "", kNetworkPrinter},                  // a connection of Print\Printers
        {"\\\\hall\\Front Desk", "Marlox LabelWriter", kNetworkPrinter},  // its entries name another driver
        {"Local", "Marlox LabelWriter"},                          // a local printer: its own driver
        {"\\\\nowhere\\Roll", "Marlox Twin", kNetworkPrinter},    // no entries: the driver listed
    };
    auto frm = f.start();
    EXPECT_EQ(frm->LabelPrinters,
              (QStringList{"\\\\store\\Shelf Labels", "\\\\store\\back", "\\\\yard\\gate", "Local", "\\\\nowhere\\Roll"}));
    EXPECT_EQ(NetworkPrinterDriverName(f.store, "\\\\hall\\front desk"), "HP LaserJet");
    EXPECT_EQ(NetworkPrinterDriverName(f.store, "Gate"), "");  // ",," connections match their stored name only
    EXPECT_EQ(NetworkPrinterDriverName(f.store, "\\\\yard\\Gate"), "marlox twin");
}

}  // namespace

// The curved-text dialog that centres its object on the label moves it: the rulers' shaded band
// follows the object to its new place at once.
TEST(MainFrmTest, TheRulersBandFollowsAnObjectItsSettingsMoved) {
    MainFrmFixture f;
    auto frm = f.start();
    frm->SetDesignerMode(true);
    CircTextObjAttr c;
    const Handle h = f.e.AddObject(KindCurvedText, "CURVED-TEXT", 100, 100, 1000, 1000, 0, c);
    frm->handler().ClearSelection();
    frm->handler().TabSelect(Qt::Key_Tab, false);
    ASSERT_EQ(frm->handler().currentObject(), h);
    frm->handler().refreshSelection();
    EXPECT_EQ(std::pair(frm->HRuler->RBStart(), frm->HRuler->RBStop()), std::pair(100, 1100));
    mainFrmDialogs().exec = [](QDialog& d) {
        d.findChild<QCheckBox*>("CenteredOnLabelCkb")->setChecked(true);
        static_cast<TOKRightDlg&>(d).OKBtn->click();
        return d.result();
    };
    frm->ObjectSettings1->trigger();
    LabelObjectInfo moved;
    moved.handle = h;
    ASSERT_TRUE(f.e.GetInfo(moved));
    ASSERT_NE(moved.left, 100) << "the dialog centres the object";
    EXPECT_EQ(std::pair(frm->HRuler->RBStart(), frm->HRuler->RBStop()), std::pair(moved.left, moved.left + moved.width));
    EXPECT_EQ(std::pair(frm->VRuler->RBStart(), frm->VRuler->RBStop()), std::pair(moved.top, moved.top + moved.height));
}
