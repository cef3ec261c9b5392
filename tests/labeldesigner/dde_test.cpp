// The DDE topic "System": its items and the macro commands, run as the window's event loop runs
// them after the request.
#include <gtest/gtest.h>

#include "labeldesigner/dde/ddesystem.h"
#include "labeldesigner/shell/carriedaddress.h"
#include "designerprocess.h"
#include "mainframefixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QSpinBox>

using namespace labeldesigner;

namespace {

// A main window with a recording print device in place of a real printer, and a small label that
// is both open in the engine and saved as a file. Macros go in through the topic; the tests then
// read the window, the engine and the recorded jobs to see what they did.
struct DdeFixture : MainFrmFixture {
    std::unique_ptr<TMainFrm> frm;
    labelengine::RecordingPrintDevice device;
    QString label;  // a label file with the address object TO and the graphic LOGO
    // Without a printer the window starts with an empty printer list. A second printer shares the
    // first one's driver, so the two differ in name only.
    DdeFixture(bool printer = true, const QString& secondPrinter = {}) {
        if (printer) {
            supportDriver("MARLOX LABELWRITER", 1, 0);
            printers = {{"Desk", "Marlox LabelWriter"}};
            if (!secondPrinter.isEmpty()) printers.push_back({secondPrinter, "Marlox LabelWriter"});
        }
        // Printers and device are in place before the window is created, so that its start already
        // finds them.
        labelengine::setPrintDevice(&device);
        frm = start();
        // With the print dialog on, a PRINT macro would wait for a user.
        frm->settings.showPrintDialog = false;
        e.AddObject(labelengine::KindAddress, "TO", 100, 100, 2000, 800, 0, labelengine::AddrObjAttr{});
        e.AddObject(labelengine::KindGraphic, "LOGO", 100, 1000, 700, 700, 0,
                    labelengine::defaultAttributes(labelengine::KindGraphic));
        label = dir.filePath("a.NVL");
        e.WriteLabelFile(label);
        // Adding the objects changed the label; clearing the mark lets the tests see whether a
        // macro sets it.
        e.SetModified(labelengine::kFalse);
    }
    ~DdeFixture() {
        // The window goes first, while the device still exists. Left to the members' own order,
        // the device, declared after the window, would be destroyed before it.
        frm.reset();
        labelengine::setPrintDevice(nullptr);
    }
    TDdeSystemTopic& topic() { return ddeSystemTopic(*frm); }
    // Sends one macro and waits for it to finish. A request is only accepted here and the status
    // turns Busy at once; the commands run later from the event loop, which is turned at most five
    // times so that a stuck macro fails the test instead of hanging it.
    void run(const QString& macro) {
        ASSERT_TRUE(topic().ExecuteMacroRequest({macro}));
        EXPECT_EQ(topic().Request("Status"), "Busy");
        for (int i = 0; i < 5 && topic().Request("Status") == "Busy"; ++i) QCoreApplication::processEvents();
    }
    // Reads the object's text from the engine rather than from the window, so it shows what the
    // macro really stored.
    QString text(const QString& name) {
        labelengine::ObjectAttributes attr;
        e.GetAttributesEx(e.FindObject(name), attr);
        return labelengine::attributeText(attr);
    }
    int jobs() const { return int(device.jobs.size()); }
};

TEST(DdeSystem, CommandLookup) {
    // The result is the command's index in the list. Case does not matter, and a beginning is
    // enough: "E" finds EXIT at 0. The empty word is a beginning of everything, yet must give -1.
    const std::pair<const char*, int> cases[] = {
        {"EXIT", 0}, {"print", 8}, {"PASTE", 10}, {"SELECT", 14}, {"E", 0}, {"POSTNET", 16}, {"FOO", -1}, {"", -1}};
    for (const auto& [word, n] : cases) EXPECT_EQ(FindListWord(word, kDdeCommands), n) << word;
}

TEST(DdeSystem, Macros) {
    // One macro with the state expected after it. Some errors end the macro: COPIES(0) leaves
    // PRINT undone, so there are 0 jobs. Others are only reported: a label file that cannot be
    // loaded sets LastError, but the PRINT after it still gives 1 job. An unknown command with
    // parentheses is passed over without error, while a bare one is reported.
    struct Case {
        const char* macro;  // %1: the label file, %2: its folder
        const char* lastError;
        int copies, jobs;
        // An empty string is a real expectation, that TO stayed empty. In the text a macro sets,
        // "|" stands for a line break and comes back as CR LF.
        const char* to;  // the text of TO afterwards, nullptr: not looked at
    } cases[] = {
        {"OPEN(%1),COPIES(3),PRINT", "No error", 3, 1, nullptr},
        {"COPIES(0),PRINT", "Invalid value", 1, 0, nullptr},
        {"SETOBJECTTEXT(TO, Ann Lee|5 Elm Rd)", "No error", 1, 0, "Ann Lee\r\n5 Elm Rd"},
        {"SETOBJECTTEXT('TO,X', text)", "Object not found: 'TO,X'", 1, 0, ""},
        {"SETOBJECTTEXT(TO)", "Command error", 1, 0, ""},
        {"OPEN(%2/missing.NVL),PRINT", "Label file %2/missing.NVL could not be loaded.", 1, 1, nullptr},
        {"FROBNICATE", "Unknown command: FROBNICATE", 1, 0, nullptr},
        {"frobnicate(1),COPIES(2)", "No error", 2, 0, nullptr},
        {"OPEN(%1", "Command error", 1, 0, nullptr},
        {"SETIMAGEFILE(TO, /tmp/x.png)", "Command not valid for object: TO", 1, 0, nullptr},
        {"PASTETEXT(TO)", "Paste failed", 1, 0, ""},
        {"SELECTPRINTER( ),COPIES(2)", "Command error", 1, 0, nullptr},
        {"SELECTPRINTER(nobody:),COPIES(2)", "No error", 2, 0, nullptr},
    };
    {
        DdeFixture fresh;  // before any macro: what the window's creation set
        EXPECT_EQ(fresh.topic().Request("Status"), "Ready");
        EXPECT_EQ(fresh.topic().Request("LastError"), "No error");
    }
    for (const Case& c : cases) {
        // A new window for each case, so copies, jobs and LastError start from their defaults and
        // nothing carries over from the macro before.
        DdeFixture f;
        // The clipboard outlives the fixture; it is emptied so that PASTETEXT has nothing to paste
        // and must fail.
        QApplication::clipboard()->clear();
        const QString macro = QString::fromLatin1(c.macro).arg(f.label, f.dir.path());
        f.run(macro);
        EXPECT_EQ(f.topic().Request("Status"), "Ready") << c.macro;
        EXPECT_EQ(f.topic().Request("LastError"), QString::fromLatin1(c.lastError).arg(f.label, f.dir.path()))
            << c.macro;
        EXPECT_EQ(f.frm->Copies->value(), c.copies) << c.macro;
        EXPECT_EQ(f.jobs(), c.jobs) << c.macro;
        if (c.to) EXPECT_EQ(f.text("TO"), c.to) << c.macro;
        EXPECT_FALSE(f.e.IsModified()) << c.macro;  // macros leave the label as modified as it was
    }
}

TEST(DdeSystem, ImagesAndPostnet) {
    DdeFixture f;
    // The test creates no such picture, so "No error" shows that the command just stores the name.
    // POSTNET names no object, yet its number ends up in the address object.
    f.run("SETIMAGEFILE(LOGO, /pictures/logo.png),POSTNET(2)");
    EXPECT_EQ(f.topic().Request("LastError"), "No error");
    labelengine::ObjectAttributes attr;
    f.e.GetAttributesEx(f.e.FindObject("LOGO"), attr);
    // std::get throws when the attributes are of another kind, so this also checks that LOGO is
    // still a graphic.
    EXPECT_EQ(std::get<labelengine::GraphicObjAttr>(attr).fileName, "/pictures/logo.png");
    f.e.GetAttributesEx(f.e.FindObject("TO"), attr);
    EXPECT_EQ(std::get<labelengine::AddrObjAttr>(attr).barcodePosition, 2);
}

TEST(DdeSystem, SelectTemplateOpensUntitledAndTakesPlainNamesOnly) {
    DdeFixture f;
    f.frm->settings.labelDirectory = f.dir.path();
    QDir().mkpath(f.dir.filePath("inner"));
    // This file really exists, so the refusal of "inner/secret" below is due to the folder in the
    // name and not to a missing file.
    f.e.WriteLabelFile(f.dir.filePath("inner/secret.NVL"));
    const QString shown = f.dir.filePath("shown.NVL");
    f.e.WriteLabelFile(shown);
    // A named file is opened first; otherwise the empty CurrentFile and the "Untitled" caption
    // expected later could simply be left from the start.
    ASSERT_TRUE(f.frm->OpenLabelFile(shown));
    // Opening the file was recorded as well. The record is emptied so that its first read is the
    // one the macro causes.
    f.e.calls.clear();
    f.run("SELECTTEMPLATE(a)");
    EXPECT_EQ(f.topic().Request("LastError"), "No error");
    // The macro gives the bare name "a"; the label folder and the NVL ending are added to it.
    // value(0) yields an empty string if nothing was read, so the check fails without an invalid
    // access.
    EXPECT_EQ(f.e.callsTo("ReadLabelFile").value(0), "ReadLabelFile(" + f.label + ")");
    EXPECT_TRUE(f.frm->CurrentFile.isEmpty());  // Save now asks for a name, the shown file stays as it was
    EXPECT_TRUE(f.frm->windowTitle().endsWith("Untitled"));
    for (const char* name : {"inner/secret", "../a", "/etc/passwd"}) {
        f.e.calls.clear();
        f.run(QStringLiteral("SELECTTEMPLATE(%1),COPIES(4)").arg(name));
        EXPECT_EQ(f.topic().Request("LastError"), QStringLiteral("Template file %1 could not be loaded.").arg(name));
        // The name is turned down before the engine is asked to read anything, not after a failed
        // read.
        EXPECT_TRUE(f.e.callsTo("ReadLabelFile").isEmpty()) << name;
        EXPECT_EQ(f.frm->Copies->value(), 4);  // the macro goes on
    }
}

// A label a macro loads is loaded as any other: its empty address takes the address the user
// carries from label to label.
TEST(DdeSystem, ALabelAMacroLoadsTakesTheCarriedAddress) {
    for (const char* macro : {"OPEN(%1)", "SELECTTEMPLATE(a)"}) {
        DdeFixture f;
        f.frm->settings.labelDirectory = f.dir.path();
        // The carried address is set before the macro runs, because it is at loading that the
        // label's empty TO takes it.
        TGABObj(*f.frm).plain() = QStringLiteral("Ann Lee\r\n5 Elm Rd");
        f.run(QString::fromLatin1(macro).replace("%1", f.label));
        EXPECT_EQ(f.topic().Request("LastError"), "No error") << macro;
        EXPECT_EQ(f.text("TO"), "Ann Lee\r\n5 Elm Rd") << macro;
        // Filling in the carried address does not count as a change by the user, so the label
        // stays unmodified.
        EXPECT_FALSE(f.e.IsModified()) << macro;
    }
}

// The printer is found by its name in any letter case, with or without blanks around it and a
// colon after it, the label printers' names taken the same way.
TEST(DdeSystem, SelectPrinterPicksTheLabelPrinterByName) {
    for (const char* macro : {"SELECTPRINTER( shelf: )", "SELECTPRINTER(SHELF)"}) {
        // The colon belongs to this printer's own name, so the macro's spelling and the listed
        // name must both be reduced before they can match.
        DdeFixture f(true, "Shelf:");
        // Makes sure the other printer is current at first, so the macro has something to change.
        ASSERT_EQ(f.frm->currentPrinter(), "Desk");
        f.run(QString::fromLatin1(macro));
        EXPECT_EQ(f.topic().Request("LastError"), "No error") << macro;
        // The window keeps the name as listed, colon and capital included, not as the macro
        // spelled it.
        EXPECT_EQ(f.frm->currentPrinter(), "Shelf:") << macro;
        QStringList checked;
        for (QAction* a : f.frm->MChangePrinter->actions())
            if (a->isChecked()) checked << a->text();
        // Exactly one menu entry may be ticked: the mark must also leave "Desk".
        EXPECT_EQ(checked, QStringList{"Shelf:"}) << macro;
    }
}

TEST(DdeSystem, RequestsWhileBusyEmptyAndWithoutPrinter) {
    DdeFixture f;
    ASSERT_TRUE(f.topic().ExecuteMacroRequest({"COPIES(5)"}));
    // There is no queue: a request made before the event loop has run the first one is refused,
    // and the copies end at 5, not 7.
    EXPECT_FALSE(f.topic().ExecuteMacroRequest({"COPIES(7)"}));  // still busy: lost
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frm->Copies->value(), 5);
    // An empty request is accepted but has nothing to run, so the status is Ready without the
    // event loop being turned.
    EXPECT_TRUE(f.topic().ExecuteMacroRequest({}));
    EXPECT_EQ(f.topic().Request("Status"), "Ready");
    // the conversation fills the field lists and keeps the label-size question away
    f.topic().ConversationOpened();
    EXPECT_EQ(f.topic().Request("Fields"), "TO|LOGO");
    EXPECT_EQ(f.topic().Request("VariableFields"), "TO");
    EXPECT_TRUE(f.frm->DdeConversationOpen);
    f.topic().ConversationClosed();
    EXPECT_FALSE(f.frm->DdeConversationOpen);
    // With no label printer the macro is accepted and the status returns to Ready, but its
    // commands are not carried out: the copies stay at 1.
    DdeFixture none(false);
    none.run("COPIES(9)");
    EXPECT_EQ(none.topic().Request("Status"), "Ready");
    EXPECT_EQ(none.frm->Copies->value(), 1);
    EXPECT_TRUE(none.topic().ExecuteMacroRequest({"COPIES(9)"}));  // later macros are accepted
}

}  // namespace

#include "platform/com/localserver.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QElapsedTimer>
#include <future>

namespace {

// A client of another thread drives the topic over the program's local class server.
TEST(DdeSystem, AClientConnectsRequestsAndExecutes) {
    DesignerEnvironment isolated;  // its own runtime folder: a MarloxLbl running here serves the same class
    DdeFixture f;
    // Points the station's home to the test's temporary folder before the class is registered; it
    // is set back at the end.
    platform::setStationHome(f.dir.path());
    platform::com::ClassRegistration r;
    r.clsid = CLSID_MarloxDdeSystem;
    r.progId = "Marlox.DdeSystem";
    // The path names no program that could be started, so a client that connects has reached the
    // server object below.
    r.localServer = "/nonexistent/MarloxLbl";
    ASSERT_EQ(platform::com::registerClass(r), platform::com::S_OK);
    platform::com::LocalClassServer server;
    ASSERT_TRUE(serveDdeSystem(server, *f.frm));
    using platform::com::Variant;
    // The client needs its own thread: its calls wait for answers that this thread gives while
    // turning its event loop, so making them here would block both sides.
    auto client = std::async(std::launch::async, [] {
        QStringList seen;
        platform::com::ComPtr<platform::com::IDispatch> c;
        if (platform::com::failed(
                platform::com::createLocalInstance(CLSID_MarloxDdeSystem, platform::com::IDispatch::iid, c.out())))
            return QStringList{"no conversation"};
        // A failed call leaves the result empty, which the lines below read as "closed", "refused"
        // or "ignored" rather than stopping the client.
        const auto call = [&c](const char* name, std::vector<Variant> args) {
            Variant result;
            platform::com::invokeByName(c.get(), QString::fromLatin1(name), platform::com::InvokeKind::Method, args, &result);
            return result;
        };
        // Before Connect even the status is answered with nothing, hence the expected "closed".
        seen << (call("Request", {Variant(QString("Status"))}).toString().isEmpty() ? "closed" : "open");
        seen << (call("Connect", {Variant(QString("marlox")), Variant(QString("System"))}).toBool() ? "connected" : "refused");
        seen << call("Request", {Variant(QString("Fields"))}).toString();
        seen << (call("Execute", {Variant(QString("COPIES(4),SETOBJECTTEXT(TO, Ann|Lee)"))}).toBool() ? "accepted" : "ignored");
        // Execute returns before the commands have run, so the client asks for the status until it
        // is Ready, at most 100 times. LastError read earlier could still be that of the time
        // before the macro.
        for (int i = 0; i < 100 && call("Request", {Variant(QString("Status"))}).toString() != "Ready"; ++i) {
        }
        seen << call("Request", {Variant(QString("LastError"))}).toString();
        return seen;
    });
    QElapsedTimer t;
    t.start();
    // Turns the event loop between short waits, which serves the client's calls and runs the
    // macro. After ten seconds it gives up, and the check below reports that.
    while (client.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_EQ(client.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    EXPECT_EQ(client.get(), QStringList({"closed", "connected", "TO|LOGO", "accepted", "No error"}));
    EXPECT_EQ(f.frm->Copies->value(), 4);
    EXPECT_EQ(f.text("TO"), "Ann\r\nLee");
    // the conversation closed with the client's object
    for (int i = 0; i < 50 && f.frm->DdeConversationOpen; ++i) QCoreApplication::processEvents();
    // The client's pointer is released when its function returns, without an explicit disconnect;
    // the news arrives through the event loop, hence the turns before this check.
    EXPECT_FALSE(f.frm->DdeConversationOpen);
    platform::setStationHome({});
}

}  // namespace
