/*
 * Opens the help file, the maker's web pages, the user guide and the postage program, and connects
 * them to the Help menu, F1 and the toolbar. installHelpCommands has to run first: it fills the
 * one HelpSettings kept by settingsStore, which the openers read at each click, and sets the two
 * context help hooks. Several commands first ask the plug-in whose view is shown and go on only
 * when it did not take the key. Files and pages go out through desktopOpener, the postage program
 * through programStarter.
 */
#include "labeldesigner/commands/helpcommands.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/main/usersettings.h"
#include "labeldesigner/addressbook/addresscorrection.h"
#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/shell/shellobjects.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/registrystore.h"
#include "platform/windowfinder.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QToolBar>

namespace labeldesigner {

const QString kDefaultPostagePage = QStringLiteral("https://www.marlox.com/postavo");

namespace {

HelpSettings& settingsStore() {
    static HelpSettings s;
    return s;
}

void errorBox(const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); }

// A maker's page this station has no address for says so, and which setting would name it.
void openMakersPage(const QString& address, const QString& page, const char* setting) {
    // Blank counts as not set, so an address of spaces gets this explanation and not the "no web
    // page" error of OpenWebPage.
    if (address.trimmed().isEmpty()) {
        mainFrmDialogs().message(QMessageBox::Information,
                                 QStringLiteral("%1 is not offered on this station: no address is set for it (the value "
                                                "\"%2\" under HKEY_LOCAL_MACHINE\\SOFTWARE\\Marlox\\Nivaro\\URLs).")
                                     .arg(page, QString::fromLatin1(setting)),
                                 QMessageBox::Ok);
        return;
    }
    OpenWebPage(address);
}

shellapi::IMarloxShellExtensible* activePlugin(TMainFrm& frm) { return activePlugIn(frm); }

// The help file at a place: the table of contents, the index, or a context number.
void openHelp(const QString& fragment) {
    const QString file = settingsStore().helpFile;
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        errorBox(QStringLiteral("The help file \"%1\" could not be found.").arg(file));
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // fromLocalFile encodes a "#" as part of the path, so the place has to be set separately:
    // "index" on Help/index.html gives Help/index.html#index.
    if (!fragment.isEmpty()) url.setFragment(fragment);
    if (!desktopOpener()(url))
        errorBox(QStringLiteral("No web browser could be started to show the help pages. Open \"%1\" in a web browser.")
                     .arg(QDir::toNativeSeparators(file)));
}

// A sidebar key first offered to the plug-in's view; true when the plug-in took it.
template <class Ask>
bool pluginTookIt(TMainFrm& frm, Ask ask) {
    // This comes before the look-up of the plug-in, so it also runs in the label editor's own
    // view, where the function then gives false.
    frm.handler().CommitTextEditor();
    shellapi::IMarloxShellExtensible* p = activePlugin(frm);
    if (!p) return false;
    // Starts at 0, so a plug-in that does not write the flag counts as not having taken the key,
    // and the built-in action follows.
    std::int32_t handled = 0;
    ask(p, &handled);
    return handled != 0;
}

}  // namespace

std::function<bool(const QUrl&)>& desktopOpener() {
    static std::function<bool(const QUrl&)> f = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return f;
}

std::function<bool(const QString&)>& programStarter() {
    static std::function<bool(const QString&)> f = [](const QString& program) {
        // With a separate argument list, even an empty one, Qt takes the whole string as the
        // program's path, so a folder name with spaces is not split.
        return QProcess::startDetached(program, {});
    };
    return f;
}

const HelpSettings& helpSettings() { return settingsStore(); }

// The help file and the postage page have a fallback here. The other three addresses may stay
// empty, which openMakersPage later answers with a message.
HelpSettings readHelpSettings(const platform::RegistryStore& store, const QString& programFolder, const TMainFrm& frm) {
    HelpSettings s;
    s.helpFile = regvalue::readText(store, true, QStringLiteral("SOFTWARE\\Marlox\\Nivaro"), QStringLiteral("Help File"))
                     .value_or(QString());
    if (s.helpFile.isEmpty()) s.helpFile = QDir(programFolder).filePath(QStringLiteral("Help/index.html"));
    s.webSite = frm.settings.homePage;
    s.techSupport = frm.settings.techSupportPage;
    s.buyLabels = frm.settings.orderLabelsPage;
    s.postagePage = frm.settings.postavoPage.isEmpty() ? kDefaultPostagePage : frm.settings.postavoPage;
    return s;
}

void HelpContentActionExecute(TMainFrm& frm) {
    if (pluginTookIt(frm, [](auto* p, std::int32_t* h) { p->OnSidebarHelpClick(h); })) return;
    openHelp(QString());
}

// No plug-in is asked: in a plug-in's view too this is the index of the designer's help.
void HelpSearchActionExecute(TMainFrm&) { openHelp(QStringLiteral("index")); }

void ApplicationHelp(TMainFrm& frm, int context) { ApplicationHelp(context, activePlugin(frm)); }

void ApplicationHelp(int context, shellapi::IMarloxShellExtensible* plugin) {
    if (context != 113 && plugin) {
        plugin->OnF1Help();
        return;
    }
    // a topic's own page beside the help file, else its place in the help file
    const QString page = QFileInfo(settingsStore().helpFile).dir().filePath(QStringLiteral("context-%1.html").arg(context));
    // Context 205 with Help/index.html tries Help/context-205.html and otherwise opens
    // Help/index.html#context-205. Zero or a negative number opens the help file at its start.
    // When the help file itself is missing, a topic page is not used either and openHelp shows its
    // message.
    if (context > 0 && QFileInfo::exists(settingsStore().helpFile) && QFileInfo::exists(page)) {
        desktopOpener()(QUrl::fromLocalFile(page));
        return;
    }
    openHelp(context > 0 ? QStringLiteral("context-%1").arg(context) : QString());
}

bool OpenWebPage(const QString& address) {
    // QUrl gives the scheme in lower case, so HTTP in capitals passes the test below, while an
    // address typed without a scheme is refused. False stands both for a refused address and for
    // an opener that failed.
    const QUrl url(address.trimmed());
    LogMessage(0, QStringLiteral("Launching the web browser: ") + address);
    // only web pages: an address from the settings never runs a program or opens a file
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        errorBox(QStringLiteral("The address \"%1\" is no web page.").arg(address));
        return false;
    }
    return desktopOpener()(url);
}

bool HasPdfReader() {
    if (HasFileHandler(QStringLiteral("PDF"))) return true;
    LogMessage(1, QStringLiteral("No PDF reader found on the user system."));
    return false;
}

void HelpUserGuideActionExecute(TMainFrm& frm) {
    if (pluginTookIt(frm, [](auto* p, std::int32_t* h) { p->OnSidebarUserGuideClick(h); })) return;
    // The guide is looked for beside the program; the path given in the options wins, and the
    // running executable's own path serves when that is empty.
    const QString manual =
        QDir(QFileInfo(frm.options().programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                            : frm.options().programPath)
                 .absolutePath())
            .filePath(QStringLiteral("Manual.pdf"));
    if (!HasPdfReader()) {
        mainFrmDialogs().message(QMessageBox::Information,
                                 QStringLiteral("The User Guide needs a PDF reader. Please install one first."),
                                 QMessageBox::Ok);
        return;
    }
    desktopOpener()(QUrl::fromLocalFile(manual));
}

const QString kPostageWindowTitle = QStringLiteral("Postavo - Internet Postage");

void LaunchPostageProgram(TMainFrm& frm) {
    // Looked up again at each click, since the menu item was made at start-up: a program removed
    // since then leads to the web page instead of a failed start.
    const QString program = FindPostageProgram(*frm.options().registry);
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        OpenWebPage(settingsStore().postagePage);
        return;
    }
    // a running postage program is brought back rather than started again
    if (const auto window = platform::findTopLevelWindow(kPostageWindowTitle)) {
        const auto state = platform::foundWindowState(*window);
        // A normal window is raised, one in another known state is restored, and an unreadable
        // state makes the condition false. False, also from a raise or restore that failed, falls
        // through to starting the program.
        if (state == platform::FoundWindowState::Normal ? platform::bringFoundWindowToFront(*window)
                                                        : state && platform::restoreFoundWindow(*window))
            return;
    }
    if (!programStarter()(program)) errorBox(QStringLiteral("The postage program \"%1\" could not be started.").arg(program));
}

void installHelpCommands(TMainFrm& frm) {
    const QString programFolder =
        QFileInfo(frm.options().programPath.isEmpty() ? QCoreApplication::applicationFilePath() : frm.options().programPath)
            .absolutePath();
    // Filled before the actions are connected, because their handlers read this store. It is a
    // copy: later changes to the window's page settings show up only when this runs again.
    settingsStore() = readHelpSettings(*frm.options().registry, programFolder, frm);
    contextHelp() = [&frm](int context) { ApplicationHelp(frm, context); };
    // A plug-in asking for a topic gets the designer's help at that topic, never its own F1 again.
    shellContextHelp() = [](int32_t helpId) {
        ApplicationHelp(helpId, nullptr);
        return true;
    };
    // Both hooks outlive the window and the first holds a reference to it, so they are emptied
    // when it is destroyed.
    QObject::connect(&frm, &QObject::destroyed, [] {
        contextHelp() = nullptr;
        shellContextHelp() = nullptr;
    });

    QMenu* menu = frm.HelpMenu;
    QAction* userGuide = frm.HelpUserGuideAction;
    QAction* updates = frm.findChild<QAction*>(QStringLiteral("HelpSoftwareUpdatesAction"));
    QAction* about = frm.findChild<QAction*>(QStringLiteral("HelpAboutAction"));
    QAction* contents = frm.findChild<QAction*>(QStringLiteral("HelpContentAction"));
    // actions() returns a copy of the list, so removing inside the loop does not disturb it.
    // Removing does not delete an action; the contents, updates and about actions found above are
    // put back below in the new order.
    for (QAction* a : menu->actions()) menu->removeAction(a);
    const auto item = [&](QAction* a, const QString& caption, const char* name, std::function<void()> run) {
        if (!a) a = new QAction(&frm);
        a->setText(caption);
        a->setObjectName(QString::fromLatin1(name));
        // Earlier receivers of triggered are dropped first; otherwise one click on a reused action
        // would run its old handler as well as the new one.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, &frm, std::move(run));
        menu->addAction(a);
        return a;
    };
    item(contents, QStringLiteral("Help &Contents"), "HelpContentAction", [&frm] { HelpContentActionExecute(frm); });
    item(nullptr, QStringLiteral("Help &Index"), "HelpSearchAction", [&frm] { HelpSearchActionExecute(frm); });
    // the sidebar's User Guide key (no Help menu item)
    if (userGuide) {
        userGuide->setText(QStringLiteral("User Guide"));
        QObject::disconnect(userGuide, &QAction::triggered, nullptr, nullptr);
        QObject::connect(userGuide, &QAction::triggered, &frm, [&frm] { HelpUserGuideActionExecute(frm); });
    }
    menu->addSeparator();
    item(nullptr, QStringLiteral("&Marlox Web Site"), "HelpMarloxWebsiteAction", [&frm] {
        if (!pluginTookIt(frm, [](auto* p, std::int32_t* h) { p->OnSidebarMarloxWebsiteClick(h); }))
            openMakersPage(settingsStore().webSite, QStringLiteral("The Marlox web site"), "Home Page");
    });
    item(nullptr, QStringLiteral("&Buy Labels"), "HelpBuyLabelsAction", [&frm] {
        if (!pluginTookIt(frm, [](auto* p, std::int32_t* h) { p->OnSidebarBuyLabelsClick(h); }))
            openMakersPage(settingsStore().buyLabels, QStringLiteral("Buying labels online"), "Order Labels Page");
    });
    // Unlike the two entries above, this one is not offered to the plug-in first.
    item(nullptr, QStringLiteral("&Technical Support..."), "HelpTechSupportAction",
         [] { openMakersPage(settingsStore().techSupport, QStringLiteral("Technical support online"), "Global Tech Support Page"); });
    if (updates) {
        // Only the caption and the place change; whatever is already connected to the action
        // stays, as with the About item below.
        updates->setText(QStringLiteral("Software &Updates"));
        menu->addAction(updates);
    }
    menu->addSeparator();
    if (about) {
        about->setText(QStringLiteral("&About Marlox Label Software"));
        menu->addAction(about);
    }
    // F1: the help of the focused control's context
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &frm);
    // Application-wide, so F1 also works while a dialog has the focus.
    f1->setContext(Qt::ApplicationShortcut);
    QObject::connect(f1, &QShortcut::activated, &frm, [&frm] {
        int context = 0;
        // up to the focus's own window: a dialog without a topic does not take its owner's
        QWidget* focus = QApplication::focusWidget();
        // A widget without the property reads as 0 and the walk goes on to its parent: an edit
        // with none inside a group box with 205 gives 205. The window itself is still looked at
        // before the walk stops. Without a focus or a topic, context stays 0.
        for (QWidget* w = focus; w && !context; w = w == focus->window() ? nullptr : w->parentWidget())
            context = w->property("helpContext").toInt();
        ApplicationHelp(frm, context);
    });
    // the postage program's launcher, when it is installed
    if (!FindPostageProgram(*frm.options().registry).isEmpty()) {
        QAction* print = frm.findChild<QAction*>(QStringLiteral("Print1"));
        auto* launch = new QAction(QStringLiteral("&Launch Postavo"), &frm);
        launch->setObjectName(QStringLiteral("LaunchPostavoAction"));
        launch->setToolTip(QStringLiteral("Launch Postavo"));
        QObject::connect(launch, &QAction::triggered, &frm, [&frm] { LaunchPostageProgram(frm); });
        // Both go before Print1, which gives separator, launcher, Print1. Qt appends them at the
        // end of the menu when that action is not found.
        frm.FileMenu->insertSeparator(print);
        frm.FileMenu->insertAction(print, launch);
        // where the address fixer's divider is: the divider and the recent files follow it
        frm.MainTB->insertAction(frm.AddrFixerDivider, launch);
    }
}

}  // namespace labeldesigner
