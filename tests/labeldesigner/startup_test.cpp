// The main window's start-up stage: what the program can do with the printers found, the start
// label, the prompts posted after the start, and the start's signal to waiting clients.
#include <gtest/gtest.h>

#include "labeldesigner/app/programstart.h"
#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/utilities.h"
#include "mainframefixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QWidget>

#include "platform/com/localserver.h"

using namespace labeldesigner;

namespace {

const char* kNoPrinter = "This program requires a Marlox printer. Please re-install your printer driver.";

TEST(StartUp, WhatTheProgramDoesWithThePrintersFound) {
    struct Case {
        const char* label;
        bool printer, embedding, failingEnumeration;
        bool message, terminated, hidden;
    } cases[] = {
        {"a label printer", true, false, false, false, false, false},
        {"no printer", false, false, false, true, true, false},
        {"no printer, started by COM", false, true, false, false, false, true},
        // a failing enumeration leaves no printer: logged, and the start goes on without one
        {"the printer list fails", true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        MainFrmFixture f;
        if (c.printer) {
            f.supportDriver("MARLOX LABELWRITER", 1, 0);
            f.printers = {{"Desk", "Marlox LabelWriter"}};
        }
        setEmbeddingStart(c.embedding);
        ReadyEvent().reset();
        std::unique_ptr<TMainFrm> frm;
        const QString log = f.dir.filePath("log.txt");
        qputenv("LOG_ONLY_FILE", log.toLocal8Bit());
        bindLogLibrary(QStringLiteral(LOG_ONLY_LIBRARY));
        if (c.failingEnumeration) {
            MainFrmOptions o;
            o.registry = &f.store;
            o.documentsFolder = f.dir.filePath("Marlox Label");
            o.programPath = f.dir.filePath("MarloxLbl");
            o.listPrinters = []() -> std::vector<SystemPrinter> { throw std::runtime_error("spooler gone"); };
            o.terminate = [&f] { ++f.terminations; };
            frm = std::make_unique<TMainFrm>(o);
        } else {
            frm = f.start();
            if (!c.embedding) frm->show();
            QCoreApplication::processEvents();
        }
        unbindLogLibrary();
        qunsetenv("LOG_ONLY_FILE");
        QFile written(log);
        const QByteArray lines = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        EXPECT_EQ(lines.contains("\n0 Error: failed while enumerating printers on the system.\n"), c.failingEnumeration)
            << c.label;
        // without a printer the start ends there: no view is chosen and no start label read
        const bool usable = c.printer && !c.failingEnumeration;
        EXPECT_EQ(lines.contains("\n1 No Marlox Printers intalled, exit program!\n"), !usable) << c.label;
        EXPECT_EQ(lines.contains("\n1 loading last used file and switch to the proper addin\n"), usable) << c.label;
        EXPECT_TRUE(ReadyEvent().isSet()) << c.label;  // set on every path
        EXPECT_EQ(f.messages.contains(kNoPrinter), c.message) << c.label;
        EXPECT_EQ(f.terminations, c.terminated ? 1 : 0) << c.label;
        if (c.hidden) EXPECT_FALSE(frm->isVisible()) << c.label;
        setEmbeddingStart(false);
        frm->hide();
    }
}

// The printers found are logged one by one, each as the maker's or not by its driver (letter
// case and blanks aside).
TEST(StartUp, ThePrinterEnumerationIsLogged) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABEL", 1, 0);
    f.printers = {{"Desk", " marlox label "}, {"Laser", "Other"}};
    std::unique_ptr<TMainFrm> frm;
    const QByteArray lines = f.startLogged(frm);
    for (const char* line : {"1 Getting Nivaro printer name and driver name\n", "1 checking for driver name of printer Desk\n",
                             "1 Desk's driver name = MARLOX LABEL and it's supported printer\n",
                             "1 checking for driver name of printer Laser\n",
                             "1 Laser's driver name = OTHER and it's NOT supported printer\n"})
        EXPECT_TRUE(lines.contains(line)) << line;
    EXPECT_EQ(frm->LabelPrinters, QStringList{"Desk"});
}

// A copy started for automation whose client never came ends after a while; one the user has
// on screen stays; a last release ends it half a second later.
TEST(StartUp, AnAutomationCopyWithoutClientsEnds) {
    const auto runFor = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    {
        platform::com::LocalClassServer server;
        QWidget window;
        int quits = 0;
        installAutomationExitRule(server, window, [&quits] { ++quits; }, 100);
        runFor(50);
        EXPECT_EQ(quits, 0);
        runFor(150);
        EXPECT_EQ(quits, 1) << "no client ever connected: the copy must end";
    }
    {
        platform::com::LocalClassServer server;
        QWidget window;
        window.show();
        int quits = 0;
        installAutomationExitRule(server, window, [&quits] { ++quits; }, 50);
        runFor(150);
        EXPECT_EQ(quits, 0) << "the user's window keeps it";
        window.hide();
        ASSERT_TRUE(server.onIdle);
        server.onIdle();  // the last object released
        runFor(300);
        EXPECT_EQ(quits, 0);
        runFor(350);
        EXPECT_EQ(quits, 1);
    }
}

// A copy the user started: File > Exit while clients drive it only hides the window; it ends
// once they are gone, unless the window was brought back meanwhile.
TEST(StartUp, ExitAskedWhileClientsDriveAUserCopyEndsItOnceTheyAreGone) {
    const auto runFor = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    for (const bool broughtBack : {false, true}) {
        SCOPED_TRACE(broughtBack ? "brought back" : "left hidden");
        MainFrmFixture f;
        f.supportDriver("MARLOX LABELWRITER", 1, 0);
        f.printers = {{"Desk", "Marlox LabelWriter"}};
        auto frm = f.start();
        platform::com::LocalClassServer server;
        int quits = 0;
        installExitRequestRule(server, *frm, [&quits] { ++quits; });
        frm->show();
        enterAutomationObject();  // a client's object
        frm->findChild<QAction*>("Exit1")->trigger();
        EXPECT_FALSE(frm->isVisible());
        leaveAutomationObject();
        if (broughtBack) frm->show();
        ASSERT_TRUE(server.onIdle);
        server.onIdle();  // its last object released
        runFor(700);
        EXPECT_EQ(quits, broughtBack ? 0 : 1);
        frm->hide();
    }
}

TEST(StartUp, FirstRunPromptOnlyWithoutAReturnAddress) {
    for (const bool withAddress : {false, true}) {
        MainFrmFixture f;
        f.supportDriver("MARLOX LABELWRITER", 1, 0);
        f.printers = {{"Desk", "Marlox LabelWriter"}};
        f.store.deleteValue(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized");
        if (withAddress) {
            f.store.createKey(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro\\Defaults\\Settings");
            f.store.setValue(RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro\\Defaults\\Settings",
                             "Default Return Address", RegistryValue::text("Marlox|1 Park Lane"));
        }
        f.answer = QMessageBox::Cancel;
        auto frm = f.start();
        EXPECT_TRUE(frm->settings.firstRun);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.messages.filter("we suggest").isEmpty());  // not before the window shows
        frm->show();
        QCoreApplication::processEvents();
        const bool prompted = !f.messages.filter("we suggest you enter your return address").isEmpty();
        EXPECT_EQ(prompted, !withAddress) << withAddress;
    }
}

TEST(StartUp, TheQuietUpdateCheck) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    const PexaGlobals saved = pexaGlobals();
    pexaGlobals().UpdateUrl = "https://updates.example/marlox";
    pexaGlobals().SoftwareVersion = "8.1";
    std::vector<QStringList> calls;
    CheckForUpdateProc() = [&](bool interactive, bool periodic, const QString&, const QString&, const QString&) {
        calls.push_back({QString::number(interactive), QString::number(periodic)});
        return true;
    };
    auto frm = f.start();
    frm->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (QStringList{"0", "1"}));
    CheckForUpdateProc() = nullptr;
    pexaGlobals() = saved;
}

// The log is opened under the program file's name and closed with the main window.
TEST(StartUp, TheLogIsNamedAfterTheProgramFile) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    const QString log = f.dir.filePath("log.txt");
    qputenv("FULL_LOG_FILE", log.toLocal8Bit());
    bindLogLibrary(QStringLiteral(FULL_LOG_LIBRARY));
    f.start().reset();
    unbindLogLibrary();
    qunsetenv("FULL_LOG_FILE");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), "create " + f.dir.filePath("MarloxLbl.log") + " MarloxLbl");
    EXPECT_TRUE(lines.contains("1 Get user settings"));
    EXPECT_EQ(lines.last(), "release");
}

// Shown, the window gives the keyboard to the recent-files box.
TEST(StartUp, TheShownWindowFocusesTheRecentFiles) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    auto frm = f.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    EXPECT_TRUE(frm->MRULabelFilesLsb->hasFocus());
}

TEST(StartUp, TheStartLabelIsTheFirstRecentFileWhenNoneIsNamed) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    const QString recent = f.dir.filePath("recent.NVL");
    ASSERT_TRUE(f.e.WriteLabelFile(recent));
    WriteRegistryFileList(f.store, "SOFTWARE\\Marlox\\Nivaro\\Recent Files", {recent});
    auto frm = f.start();
    EXPECT_EQ(frm->CurrentFile, recent);
    EXPECT_EQ(frm->settings.recentFiles.value(0), recent);
}

// The first recent file opens as its box opens it: one that does not read is said, leaves the
// list, and the next one opens; started for automation, nothing is said.
TEST(StartUp, AnUnreadableFirstRecentFileIsSaidAndTheNextOneOpens) {
    for (const bool automation : {false, true}) {
        SCOPED_TRACE(automation ? "started by COM" : "started by the user");
        MainFrmFixture f;
        f.automation = automation;
        setEmbeddingStart(automation);
        const auto restore = qScopeGuard([] { setEmbeddingStart(false); });
        f.supportDriver("MARLOX LABELWRITER", 1, 0);
        f.printers = {{"Desk", "Marlox LabelWriter"}};
        const QString gone = f.dir.filePath("broken.NVL");
        const QString there = f.dir.filePath("there.NVL");
        QFile broken(gone);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a label");
        broken.close();
        ASSERT_TRUE(f.e.WriteLabelFile(there));
        WriteRegistryFileList(f.store, "SOFTWARE\\Marlox\\Nivaro\\Recent Files", {gone, there});
        auto frm = f.start();
        EXPECT_EQ(frm->CurrentFile, there);
        EXPECT_EQ(frm->settings.recentFiles, QStringList{there});
        EXPECT_EQ(f.messages, automation ? QStringList{} : QStringList{"Cannot find label file \"" + gone + "\""});
    }
}

// A label named on the command line opens and joins the recent files at their end.
TEST(StartUp, TheLabelOnTheCommandLineJoinsTheRecentFilesAtTheirEnd) {
    MainFrmFixture f;
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    const QString recent = f.dir.filePath("recent.NVL");
    const QString named = f.dir.filePath("named.NVL");
    ASSERT_TRUE(f.e.WriteLabelFile(recent));
    ASSERT_TRUE(f.e.WriteLabelFile(named));
    WriteRegistryFileList(f.store, "SOFTWARE\\Marlox\\Nivaro\\Recent Files", {recent});
    auto frm = f.start({named});
    EXPECT_EQ(frm->CurrentFile, named);
    EXPECT_EQ(frm->settings.recentFiles, (QStringList{recent, named}));
    EXPECT_EQ(frm->MRULabelFilesLsb->currentIndex(), 1);
}

TEST(StartUp, CommandLine) {
    const struct {
        QStringList arguments;
        bool automation;
    } cases[] = {{{"-Embedding"}, true}, {{"/embedding"}, true}, {{"/EMBEDDING", "a.NVL"}, true},
                 {{"-Other"}, false}, {{"a.NVL"}, false}};
    for (const auto& c : cases) {
        const ProgramStart s = parseCommandLine(c.arguments);
        EXPECT_EQ(s.automationStart, c.automation) << c.arguments.join(" ").toStdString();
        EXPECT_EQ(s.quietStart, c.automation) << c.arguments.join(" ").toStdString();
    }
}

}  // namespace

// The region of the label types: an Italian station (its SetUp.ini says so, or says nothing) offers
// the European ones, so New Label hides the U.S. types; a station in another language the U.S. ones;
// a value set before stays.
TEST(ProgramStart, TheRegionFollowsTheStationsLanguageOnce) {
    struct Case { const char* lingua; quint32 usMode; };
    for (const Case c : {Case{"Italiano", 0}, Case{"", 0}, Case{"English", 1}}) {
        SCOPED_TRACE(c.lingua);
        QTemporaryDir station;
        QFile ini(station.filePath("SetUp.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        if (*c.lingua) ini.write(QByteArray("[UsoProgramma]\r\nLingua=") + c.lingua + "\r\n");
        ini.close();
        platform::RegistryStore store(station.filePath("Registry"));
        installRegionMode(store, station.path());
        const auto mode = store.value(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "USMode");
        ASSERT_TRUE(mode.has_value());
        EXPECT_EQ(mode->toDword(), c.usMode);
        store.setValue(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "USMode", platform::RegistryValue::dword(2));
        installRegionMode(store, station.path());
        EXPECT_EQ(store.value(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Nivaro", "USMode")->toDword(), 2u);
    }
}
