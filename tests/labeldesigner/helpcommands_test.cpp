// The Help menu: the help file, context help, web pages, the user guide, the update check.
#include <gtest/gtest.h>

#include "fakeshellplugin.h"
#include "labeldesigner/common/help.h"
#include "labeldesigner/common/newlabeldialog.h"
#include "labeldesigner/common/preferences.h"
#include "labeldesigner/shell/addins/addindialog.h"
#include "labeldesigner/shell/addins/addinmanager.h"
#include "platform/registrystore.h"
#include "platform/windowfinder.h"
#include "labeldesigner/commands/helpcommands.h"
#include "labeldesigner/shell/shellobjects.h"
#include "mainframefixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QFile>
#include <QToolButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTest>

#include "layoutcheck.h"
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QWidget>
#include <QWindow>

using namespace labeldesigner;

namespace {

struct HelpFixture : MainFrmFixture {
    std::unique_ptr<TMainFrm> frm;
    QString helpFile;
    HelpFixture() {
        helpFile = dir.filePath("help.html");
        QFile f(helpFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        f.close();
        store.createKey(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro");
        store.setValue(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "Help File", RegistryValue::text(helpFile));
        const QString urls = "SOFTWARE\\Marlox\\Nivaro\\URLs";
        store.createKey(RegistryRoot::LocalMachine, urls);
        store.setValue(RegistryRoot::LocalMachine, urls, "Home Page", RegistryValue::text("https://www.marlox.example/"));
        store.setValue(RegistryRoot::LocalMachine, urls, "Order Labels Page", RegistryValue::text("file:///bin/sh"));
        frm = start();
    }
    void run(const char* action) { frm->findChild<QAction*>(action)->trigger(); }
};

TEST(HelpCommands, ContextHelpGoesToThePluginExceptContext113) {
    HelpFixture f;
    FakeShellPlugin plugin;
    const QString file = QUrl::fromLocalFile(f.helpFile).toString();
    const struct {
        int context;
        bool withPlugin;
        const char* opened;  // fragment; nullptr: the plug-in's help
    } cases[] = {{124, true, nullptr}, {113, true, "#context-113"}, {124, false, "#context-124"}, {0, false, ""}};
    for (const auto& c : cases) {
        f.opened.clear();
        plugin.calls.clear();
        ApplicationHelp(c.context, c.withPlugin ? &plugin : nullptr);
        if (c.opened) {
            EXPECT_EQ(f.opened, QStringList{file + c.opened}) << c.context;
            EXPECT_TRUE(plugin.calls.isEmpty());
        } else {
            EXPECT_TRUE(f.opened.isEmpty()) << c.context;
            EXPECT_EQ(plugin.calls, QStringList{"OnF1Help"});
        }
    }
    // a dialog's Help key reaches the same
    f.opened.clear();
    showContextHelp(0);
    EXPECT_EQ(f.opened, QStringList{file});
    // a plug-in asking the host for a topic (its own F1) gets the help file there
    f.opened.clear();
    ASSERT_TRUE(shellContextHelp());
    shellContextHelp()(2007);
    EXPECT_EQ(f.opened, QStringList{file + "#context-2007"});
}

// F1 in the main window asks for its topic 118.
TEST(HelpCommands, TheMainWindowHasItsTopic) {
    HelpFixture f;
    const QString file = QUrl::fromLocalFile(f.helpFile).toString();
    ASSERT_TRUE(shownAndActive(f.frm.get()));
    f.frm->Pad->setFocus();
    QTest::keyClick(f.frm.get(), Qt::Key_F1);
    EXPECT_EQ(f.opened.join(' ').toStdString(), (file + "#context-118").toStdString());
}

// The Save As dialog's Help key and F1 in it ask for its topic 120.
TEST(HelpCommands, TheSaveDialogHasItsTopic) {
    HelpFixture f;
    const QString file = QUrl::fromLocalFile(f.helpFile).toString();
    ASSERT_TRUE(shownAndActive(f.frm.get()));
    QStringList inDialog;
    mainFrmDialogs().exec = [&](QDialog& d) {
        d.show();
        d.windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }));
        f.opened.clear();
        bool keyFound = false;
        for (QDialogButtonBox* box : d.findChildren<QDialogButtonBox*>())
            if (QPushButton* help = box->button(QDialogButtonBox::Help)) {
                keyFound = true;
                help->click();
            }
        EXPECT_TRUE(keyFound) << "a Help key";
        inDialog << f.opened;
        f.opened.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_F1);
        inDialog << f.opened;
        d.hide();
        return int(QDialog::Rejected);
    };
    f.run("SaveLabelAsAction");
    EXPECT_EQ(inDialog.join(' ').toStdString(), (file + "#context-120 " + file + "#context-120").toStdString());
}

// The Help keys of the preferences, new-label and add-in dialogs ask for their own contexts.
TEST(HelpCommands, DialogHelpKeysAskForTheirContexts) {
    QList<int> asked;
    contextHelp() = [&asked](int context) { asked << context; };
    TPreferencesDlg preferences(nullptr, PreferenceValues{});
    preferences.HelpBtn->click();
    TNewLabelDlg newLabel(nullptr, false, false, false);
    newLabel.HelpBtn->click();
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    TAddInMgr manager(0, store);
    TAddInDlg addIns(manager);
    addIns.HelpBtn->click();
    contextHelp() = nullptr;
    EXPECT_EQ(asked, (QList<int>{113, 119, 114}));
}

// With the postage program installed, its launcher stands on the main toolbar where the address
// fixer's divider is, before the recent files, and in the File menu before Print.
TEST(HelpCommands, ThePostavoLauncherStandsWhereTheDividerIs) {
    MainFrmFixture f;
    const QString appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Postavo.exe";
    f.store.createKey(RegistryRoot::LocalMachine, appPaths);
    f.store.setValue(RegistryRoot::LocalMachine, appPaths, QString(), RegistryValue::text(f.dir.filePath("Postavo.exe")));
    auto frm = f.start();
    QAction* launch = frm->findChild<QAction*>("LaunchPostavoAction");
    ASSERT_TRUE(launch);
    const QList<QAction*> tools = frm->MainTB->actions();
    const qsizetype at = tools.indexOf(launch);
    ASSERT_GT(at, 0);
    EXPECT_EQ(frm->MainTB->widgetForAction(tools[at - 1]), frm->CheckAddrBtn);
    EXPECT_EQ(tools.value(at + 1), frm->AddrFixerDivider);
    const QList<QAction*> file = frm->FileMenu->actions();
    const qsizetype item = file.indexOf(launch);
    ASSERT_GT(item, 0);
    EXPECT_TRUE(file[item - 1]->isSeparator());
    EXPECT_EQ(file.value(item + 1)->objectName(), "Print1");
}

// "Launch Postavo" brings the open postage program back instead of starting another copy.
TEST(HelpCommands, LaunchPostavoFindsTheOpenWindowBeforeStartingTheProgram) {
    HelpFixture f;
    const QString program = f.dir.filePath("Postavo.exe");
    QFile exe(program);
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    const QString appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Postavo.exe";
    f.store.createKey(RegistryRoot::LocalMachine, appPaths);
    f.store.setValue(RegistryRoot::LocalMachine, appPaths, QString(), RegistryValue::text(program));
    QTemporaryDir sockets;
    platform::setAnnouncedWindowsFolder(sockets.path());
    QStringList started;
    programStarter() = [&started](const QString& p) {
        started << p;
        return true;
    };
    const auto restore = qScopeGuard([] {
        programStarter() = [](const QString& p) { return QProcess::startDetached(p, {}); };
        platform::setAnnouncedWindowsFolder({});
    });

    f.messages.clear();
    LaunchPostageProgram(*f.frm);  // no window: the program starts
    EXPECT_EQ(started, QStringList{program});
    {
        QWidget postavo;
        postavo.setWindowTitle(kPostageWindowTitle);
        platform::AnnouncedWindow announced(&postavo);
        postavo.showMinimized();
        LaunchPostageProgram(*f.frm);  // minimised: restored, not started again
        EXPECT_FALSE(postavo.isMinimized());
        EXPECT_TRUE(postavo.isVisible());
        LaunchPostageProgram(*f.frm);  // on screen: brought to the front
        EXPECT_TRUE(postavo.isVisible());
        EXPECT_EQ(started, QStringList{program});
    }
    LaunchPostageProgram(*f.frm);  // closed again: started again
    EXPECT_EQ(started, QStringList({program, program}));
    EXPECT_EQ(f.messages, QStringList());
    // the program gone from its place, then its registration too: the page offering it opens
    f.opened.clear();
    QFile::remove(program);
    LaunchPostageProgram(*f.frm);
    f.store.deleteKey(RegistryRoot::LocalMachine, appPaths);
    LaunchPostageProgram(*f.frm);
    EXPECT_EQ(started, QStringList({program, program}));
    EXPECT_EQ(f.opened, QStringList({kDefaultPostagePage, kDefaultPostagePage}));
}

TEST(HelpCommands, MenuOpensTheHelpFileAndWebPagesOnly) {
    HelpFixture f;
    f.run("HelpContentAction");
    f.run("HelpSearchAction");
    f.run("HelpMarloxWebsiteAction");
    const QString file = QUrl::fromLocalFile(f.helpFile).toString();
    EXPECT_EQ(f.opened, QStringList({file, file + "#index", "https://www.marlox.example/"}));
    // an address that is no web page is refused
    f.opened.clear();
    f.run("HelpBuyLabelsAction");
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_TRUE(f.messages.contains("The address \"file:///bin/sh\" is no web page."));
    // a page without an address says plainly that it is not offered (it said 'The address "" is no web page.')
    f.messages.clear();
    f.run("HelpTechSupportAction");
    EXPECT_TRUE(f.opened.isEmpty());
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith("Technical support online is not offered on this station")) << f.messages[0].toStdString();
    // no browser to start: the help pages' file is named
    const auto opener = desktopOpener();
    desktopOpener() = [](const QUrl&) { return false; };
    f.messages.clear();
    f.run("HelpContentAction");
    desktopOpener() = opener;
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("No web browser could be started to show the help pages. Open \"%1\" in a web browser.")
                                          .arg(QDir::toNativeSeparators(f.helpFile))});
    // without an update address the update command only says so
    f.messages.clear();
    f.run("HelpSoftwareUpdatesAction");
    EXPECT_EQ(f.messages, QStringList{"Missing software update URL."});
    QStringList items;
    for (QAction* a : f.frm->HelpMenu->actions())
        if (!a->isSeparator()) items << a->text();
    // the user guide is the sidebar's key, not a Help menu item
    EXPECT_EQ(items, QStringList({"Help &Contents", "Help &Index", "&Marlox Web Site", "&Buy Labels",
                                  "&Technical Support...", "Software &Updates", "&About Marlox Label Software"}));
}

}  // namespace

namespace {

TEST(Sidebar, KeysInOrderWithTheirCommandsState) {
    MainFrmFixture f;
    auto frm = f.start();
    const auto captions = [&frm] {
        QStringList c;
        for (QToolButton* b : frm->SidebarPanel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            c << b->text() + (b->isChecked() ? "*" : "");
        return c;
    };
    frm->SetDesignerMode(true);
    EXPECT_EQ(captions(), QStringList({"Address Book", "Designer*", "Help", "User Guide", "Marlox Web Site", "Buy Labels"}));
    // captions off and on: built anew, same order and pressed states
    SetSidebarCaptions(*frm, false);
    for (QToolButton* b : frm->SidebarPanel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    SetSidebarCaptions(*frm, true);
    EXPECT_EQ(captions(), QStringList({"Address Book", "Designer*", "Help", "User Guide", "Marlox Web Site", "Buy Labels"}));
    // the Designer key runs its command
    frm->SidebarPanel->findChild<QToolButton*>("Sidebar_DesignModeAction")->click();
    EXPECT_FALSE(frm->DesignerMode);
    EXPECT_FALSE(captions().contains("Designer*"));
    // the Address Book key runs the menu's "View Address Book", not the entry it replaced
    QAction* view = nullptr;
    int viewed = 0;
    for (QAction* a : frm->AddressMenu->actions())
        if (a->objectName() == "AddrBookOpenAction") view = a;
    ASSERT_TRUE(view);
    QObject::connect(view, &QAction::triggered, [&viewed] { ++viewed; });
    frm->SidebarPanel->findChild<QToolButton*>("Sidebar_AddrBookOpenAction")->click();
    EXPECT_EQ(viewed, 1);
    // the left area is never narrower than its keys
    EXPECT_GE(frm->LeftAreaPanel->minimumWidth(), sidebarMinimumWidth(*frm) - 6);
}

TEST(Sidebar, ArrowsScrollALowSidebar) {
    MainFrmFixture f;
    auto frm = f.start();
    frm->resize(1024, 300);
    showAtScreenOrigin(frm.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm->UpBtn->isVisible());
    ASSERT_TRUE(frm->DnBtn->isVisible());
    // the arrows are 16 x 16 at the scroll box's right edge, the up one at its top, the down one
    // at its bottom
    for (QToolButton* arrow : {frm->UpBtn, frm->DnBtn}) {
        EXPECT_EQ(arrow->parentWidget(), frm->SidebarScrollBox);
        EXPECT_EQ(arrow->size(), QSize(16, 16));
        EXPECT_EQ(arrow->geometry().right(), frm->SidebarScrollBox->width() - 1);
    }
    EXPECT_EQ(frm->UpBtn->y(), 1);
    EXPECT_EQ(frm->DnBtn->geometry().bottom(), frm->SidebarScrollBox->height() - 1);
    // pressing an arrow scrolls at once, before it is let go; letting go scrolls no further
    QScrollBar* bar = frm->SidebarScrollBox->verticalScrollBar();
    const int top = bar->value();
    QTest::mousePress(frm->DnBtn, Qt::LeftButton);
    const int pressed = bar->value();
    EXPECT_GT(pressed, top);
    QTest::mouseRelease(frm->DnBtn, Qt::LeftButton);
    if (frm->DnBtn->isVisible()) EXPECT_EQ(bar->value(), pressed);
    // down until the last key shows: the down arrow goes, the up arrow came
    for (int i = 0; i < 10 && frm->DnBtn->isVisible(); ++i) frm->DnBtn->click();
    EXPECT_FALSE(frm->DnBtn->isVisible());
    EXPECT_TRUE(frm->UpBtn->isVisible());
    EXPECT_EQ(frm->DnBtn->autoRepeatDelay(), QApplication::doubleClickInterval());
    EXPECT_EQ(frm->DnBtn->autoRepeatInterval(), 100);
    // made tall again: everything fits, no arrows
    frm->resize(1024, 740);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm->UpBtn->isVisible());
    EXPECT_FALSE(frm->DnBtn->isVisible());
}

TEST(Sidebar, HintsShowAtOnceOnceTheMouseWasOverAToolbar) {
    MainFrmFixture f;
    auto frm = f.start();
    const auto pause = [](QWidget* w) { return w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w); };
    ASSERT_GT(pause(frm->PadScrollBox), 0);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(frm->FontTB, &enter);
    // for every control of the program, not only the toolbars
    EXPECT_EQ(pause(frm->PadScrollBox), 0);
    EXPECT_EQ(pause(frm->SidebarPanel), 0);
    QApplication::sendEvent(frm->SidebarPanel, &enter);
    EXPECT_EQ(pause(frm->MainTB), 0);
}

}  // namespace

namespace {

TEST(ReentryGuards, AboutAndPaperPrintsRunOnceAtATime) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    auto frm = f.start();
    QAction* about = frm->findChild<QAction*>("HelpAboutAction");
    int boxes = 0;
    mainFrmDialogs().exec = [&](QDialog&) {
        ++boxes;
        about->trigger();  // chosen again while the box is open
        return int(QDialog::Accepted);
    };
    about->trigger();
    EXPECT_EQ(boxes, 1);
    // paste-and-print while a print runs does nothing
    f.e.AddObject(labelengine::KindAddress, "TO", 100, 100, 2000, 800, 0, labelengine::AddrObjAttr{});
    frm->RefreshLabelView();
    frm->PrintInProgress = true;
    f.answer = QMessageBox::Yes;
    f.e.calls.clear();
    EXPECT_FALSE(frm->fileCommands.tessaro(*frm, 2, "Ann Lee"));
    EXPECT_TRUE(f.e.callsTo("PrintLabelEx").isEmpty());
    EXPECT_TRUE(frm->PrintInProgress);
}

}  // namespace

// The help shipped beside the program has a page for every context the program and its tape
// plug-in ask for, and its contents lead to each.
TEST(HelpCommands, TheShippedHelpHasAPageForEveryContext) {
    MainFrmFixture f;
    const QString index = QStringLiteral(ORDALIS_BINARY_DIR "/Help/index.html");
    ASSERT_TRUE(QFile::exists(index));
    f.store.createKey(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro");
    f.store.setValue(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "Help File", RegistryValue::text(index));
    auto frm = f.start();
    QFile contents(index);
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString links = QString::fromUtf8(contents.readAll());
    const int contexts[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 118, 119, 120,
                            122, 123, 124, 301, 2002, 2004, 2005, 2006, 2007, 10000, 10012};
    for (const int c : contexts) {
        f.opened.clear();
        ApplicationHelp(c, nullptr);
        const QString page = QStringLiteral(ORDALIS_BINARY_DIR "/Help/context-%1.html").arg(c);
        EXPECT_EQ(f.opened, QStringList{QUrl::fromLocalFile(page).toString()}) << c;
        EXPECT_TRUE(links.contains(QStringLiteral("context-%1.html").arg(c))) << c;
    }
    f.opened.clear();
    ApplicationHelp(0, nullptr);
    EXPECT_EQ(f.opened, QStringList{QUrl::fromLocalFile(index).toString()});
}
