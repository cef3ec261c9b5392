#pragma once
// A main window started on a temporary registry store and documents folder, with the label
// engine of the test, scripted message boxes and the printers the test lists.
#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/commands/editcommands.h"
#include "labeldesigner/commands/filecommands.h"
#include "labeldesigner/commands/helpcommands.h"
#include "labeldesigner/commands/fontcommands.h"
#include "labeldesigner/commands/pastetargets.h"
#include "labeldesigner/commands/sidebar.h"
#include "labeldesigner/commands/traycommands.h"
#include "labeldesigner/commands/viewcommands.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "platform/labelengine/recordinglabelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/registrystore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using labeldesigner::MainFrmDialogs;
using labeldesigner::MainFrmOptions;
using labeldesigner::SystemPrinter;
using labeldesigner::TMainFrm;
using labeldesigner::featuresToldToCome;
using labeldesigner::mainFrmDialogs;
using platform::RegistryRoot;
using platform::RegistryValue;

const QString kSettings = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Settings");

struct MainFrmFixture {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Registry")};
    labelengine::RecordingLabelEngine e;
    std::vector<SystemPrinter> printers;
    QStringList messages;
    std::vector<QMessageBox::Icon> icons;  // each message's icon, in step with messages
    QStringList opened;  // what the desktop was asked to open
    int terminations = 0;  // the window asked the program to end
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    bool withShellHost = false;  // the window loads the registered shell plug-ins, as the program's does
    bool automation = false;     // the window is started for automation
    MainFrmDialogs saved = mainFrmDialogs();
    MainFrmFixture() {
        labeldesigner::systemTrayAvailable() = [] { return true; };  // the offscreen screen has none
        labelengine::setScreenPpi(96);
        labelengine::setEngine(&e);
        mainFrmDialogs().message = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons) {
            messages << text;
            icons.push_back(icon);
            return answer;
        };
        mainFrmDialogs().exec = [](QDialog&) { return int(QDialog::Rejected); };  // tests answer their own
        featuresToldToCome().clear();
        labeldesigner::desktopOpener() = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        store.createKey(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro");
        store.setValue(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized", RegistryValue::dword(1));
    }
    ~MainFrmFixture() {
        mainFrmDialogs() = saved;
        labeldesigner::systemTrayAvailable() = nullptr;
        labeldesigner::desktopOpener() = [](const QUrl&) { return false; };
        labelengine::setEngine(nullptr);
        labelengine::setScreenPpi(0);
    }
    void setting(const QString& name, const RegistryValue& v) {
        store.createKey(RegistryRoot::CurrentUser, kSettings);
        store.setValue(RegistryRoot::CurrentUser, kSettings, name, v);
    }
    void supportDriver(const QString& driver, quint32 category, quint32 attributes) {
        const QString key = "SOFTWARE\\Marlox\\Printers\\" + driver;
        store.createKey(RegistryRoot::LocalMachine, key);
        store.setValue(RegistryRoot::LocalMachine, key, "Category", RegistryValue::dword(category));
        store.setValue(RegistryRoot::LocalMachine, key, "Attributes", RegistryValue::dword(attributes));
    }
    // Starts the window with the outside log library writing to a file of the fixture's folder;
    // answers the lines written meanwhile.
    QByteArray startLogged(std::unique_ptr<TMainFrm>& frm) {
        const QString log = dir.filePath("log.txt");
        qputenv("LOG_ONLY_FILE", log.toLocal8Bit());
        labeldesigner::bindLogLibrary(QStringLiteral(LOG_ONLY_LIBRARY));
        frm = start();
        labeldesigner::unbindLogLibrary();
        qunsetenv("LOG_ONLY_FILE");
        QFile written(log);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    }
    // A label printer of the maker: the label editor is there to work in.
    void labelPrinter() {
        supportDriver("MARLOX LABELWRITER", 1, 0);
        printers.push_back({"Desk", "Marlox LabelWriter"});
    }
    std::unique_ptr<TMainFrm> start(const QStringList& parameters = {}) {
        MainFrmOptions o;
        o.registry = &store;
        o.documentsFolder = dir.filePath("Marlox Label");
        o.programPath = dir.filePath("MarloxLbl");
        o.parameters = parameters;
        o.automationStart = automation;
        o.userLanguage = 1033;
        o.listPrinters = [this] { return printers; };
        o.terminate = [this] { ++terminations; };
        if (withShellHost) o.createShellAddInMgr = labeldesigner::installShellHost;
        o.shellPlugInCount = [](TMainFrm& w) {
            labeldesigner::ShellHost* host = labeldesigner::shellHostOf(w);
            return host ? host->manager().count() : 0;
        };
        auto frm = std::make_unique<TMainFrm>(o);
        labeldesigner::installLabelFileCommands(*frm);
        labeldesigner::installViewCommands(*frm);
        labeldesigner::installPasteAndPrintCommands(*frm);
        labeldesigner::installAddressBookCommands(*frm);
        labeldesigner::installTrayCommands(*frm);
        labeldesigner::installFontCommands(*frm);
        labeldesigner::installEditCommands(*frm);
        labeldesigner::installHelpCommands(*frm);
        labeldesigner::installSidebar(*frm);
        return frm;
    }
};


// Shows the window and waits until it is the active one (where its keys and boxes go).
inline bool shownAndActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

}  // namespace
