// The hosts' set-up: settings, button faces, the Word controls, the Outlook window sinks and
// buttons, the Excel button, Quick Print menu and UI mode, and the tear-down at disconnection.
#include "hostfakes.h"
#include "officeaddin/base/addinsettings.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fakes;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace {

// Common ground for the host fixtures. Each test gets a fresh temporary directory as station home,
// and message boxes land in messages instead of opening a window. Host fixtures that override
// SetUp call this one first, then describe their application, and only after that does a test call
// connect().
struct Station : testing::Test {
    QTemporaryDir tmp;
    QStringList messages;
    void SetUp() override {
        platform::setStationHome(tmp.path());
        messageBoxHandler() = [this](const QString& text, const QString&, MessageIcon) { messages << text; };
    }
    // The message handler and the Excel fixture's server factory capture the fixture by pointer,
    // so both must be put back before it is destroyed. The home is cleared here as well, while tmp
    // still exists, because members go only after TearDown.
    void TearDown() override {
        resetMessageBoxHandler();
        resetOutsideServerFactory();
        platform::setStationHome({});
    }
    // Creates the key before setting the value, so a test may call this for an application that
    // has no settings yet. Tests use it to plant values of the wrong type, which the typed writers
    // would not store.
    static void put(RegistryRoot root, const QString& app, const QString& name, const RegistryValue& v) {
        auto store = platform::com::classRegistry();
        store.createKey(root, addinSettingsKey(app));
        store.setValue(root, addinSettingsKey(app), name, v);
    }
    // Reads the raw stored value rather than calling readExcelUiMode(), because that function
    // writes a default when it finds nothing usable and would hide what was there. The result is
    // empty if the value is missing.
    static std::optional<RegistryValue> uiModeStored() {
        return platform::com::classRegistry().value(RegistryRoot::CurrentUser, addinSettingsKey("Excel"), "UIMode");
    }
    // Runs the two start calls in the order a host makes them. The new object already carries one
    // reference, and adopt() takes it over without adding another. The application's version, bars
    // and windows must be set beforehand, because the set-up works from them.
    static ComPtr<CNivaroAddIn> connect(Application* app) {
        auto addin = ComPtr<CNivaroAddIn>::adopt(new CNivaroAddIn);
        addin->OnConnection(app, 0, nullptr, {});
        addin->OnStartupComplete({});
        return addin;
    }
};

using AddInSettings = Station;

TEST_F(AddInSettings, HelpTopicAndUiModeAreTakenOnlyInTheirTypes) {
    EXPECT_EQ(readHelpSettings("Word").file, "");
    EXPECT_EQ(readHelpSettings("Word").index, -1);

    // Word has both values in the right types. Outlook has an expandable path, which is returned
    // with its percent signs untouched, and an index kept as text, which is not parsed and gives
    // -1. Excel has a number for the file, which gives an empty string, and an index of
    // 0xFFFFFFFF, which also ends as -1.
    put(RegistryRoot::LocalMachine, "Word", "Help File", RegistryValue::text("C:\\Help\\nivaro.chm"));
    put(RegistryRoot::LocalMachine, "Word", "Help Index", RegistryValue::dword(7));
    put(RegistryRoot::LocalMachine, "Outlook", "Help File", RegistryValue::text("%HELP%\\o.chm", platform::RegType::ExpandSz));
    put(RegistryRoot::LocalMachine, "Outlook", "Help Index", RegistryValue::text("7"));
    put(RegistryRoot::LocalMachine, "Excel", "Help File", RegistryValue::dword(1));
    put(RegistryRoot::LocalMachine, "Excel", "Help Index", RegistryValue::dword(0xFFFFFFFFu));
    struct Case {
        const char* app;
        QString file;
        int index;
    } cases[] = {{"Word", "C:\\Help\\nivaro.chm", 7}, {"Outlook", "%HELP%\\o.chm", -1}, {"Excel", "", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(readHelpSettings(c.app).file, c.file) << c.app;
        EXPECT_EQ(readHelpSettings(c.app).index, c.index) << c.app;
    }

    EXPECT_EQ(readExcelUiMode(), 1);  // missing: written as a number
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(1));
    // Text "0" does not count as mode 0. The read returns the default 1 and also replaces the
    // stored text with the number 1, so a read can change the settings. Only a number written as
    // such, as in the last step, gives mode 0.
    put(RegistryRoot::CurrentUser, "Excel", "UIMode", RegistryValue::text("0"));
    EXPECT_EQ(readExcelUiMode(), 1);
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(1));
    ASSERT_TRUE(writeExcelUiMode(0));
    EXPECT_EQ(readExcelUiMode(), 0);
}

// The clipboard belongs to the user, so a face must reach the button through its picture and mask
// properties and not by pasting. The text put there first would be gone if any step copied an
// image. The mask has a depth of 1 because each of its pixels is either drawn or transparent.
TEST(ButtonFace, IsSetAsPictureAndMaskAndLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText("the user's text");
    FakeControls controls;
    auto* button = static_cast<FakeControl*>(controls.Add(msoControlButton, std::nullopt, true));
    SetButtonFace(button);
    EXPECT_TRUE(button->picture);
    EXPECT_TRUE(button->mask);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's text");
    EXPECT_EQ(buttonFacePicture().size(), QSize(16, 16));
    EXPECT_EQ(buttonFaceMask().depth(), 1);
}

// Word

struct WordSetUp : Station {
    Servers servers;
    ComPtr<Application> app = makeApplication();
    // Takes the application in its constructor, so it has to be declared after app: members are
    // initialised in the order of their declaration.
    FakeDocument doc{*app.get()};
    void SetUp() override {
        Station::SetUp();
        app->word = true;
        app->document = &doc;
        app->documents = 0;
    }
};

// Controls that the add-in did not make have empty tags, so the tag list also shows the position.
// With control 31171 present the menu item comes third and one control follows it; without that
// control the item is the last of three. The Word version does not move it, but decides whether
// the toolbar button exists.
TEST_F(WordSetUp, ToolbarButtonOnlyUpToWord11AndTheMenuItemAfterTheEnvelopeCommand) {
    struct Case {
        const char* version;
        bool with31171;
        bool toolbarButton;
        QStringList tools;  // tags in the Tools popup after set-up
    } cases[] = {
        {"11.0", true, true, {"", "", "Marlox Nivaro Word Add-in Menu", ""}},
        {"12.0", true, false, {"", "", "Marlox Nivaro Word Add-in Menu", ""}},
        {"11.0", false, true, {"", "", "Marlox Nivaro Word Add-in Menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " 31171:" << c.with31171);
        app->version = c.version;
        app->bars = FakeBars::office(true, c.with31171);
        FakeBar* standard = app->bars->standard();
        // Two leftovers are planted before the set-up: one with the old tag and one with the tag
        // still in use. After set-up version 11 must show exactly one button, so the existing one
        // is not doubled, and version 12 must show none.
        standard->controls.place(msoControlButton, 0, "Marlox Nivaro");  // left by an old version
        standard->controls.place(msoControlButton, 0, "Marlox Nivaro Word Add-in Button");
        auto addin = connect(app.get());
        ASSERT_TRUE(addin->wordHost());
        EXPECT_EQ(app->bars->tools()->tags(), c.tools);
        FakeControl* item = app->bars->tools()->find(std::nullopt, "Marlox Nivaro Word Add-in Menu", false);
        EXPECT_EQ(item->caption, "Print Marlox Labels");
        EXPECT_EQ(item->style, msoButtonIconAndCaption);
        EXPECT_TRUE(item->picture && item->temporary);
        // the old version's control goes; the button is kept (11) or removed (12)
        EXPECT_EQ(standard->controls.tags(), c.toolbarButton ? QStringList{"Marlox Nivaro Word Add-in Button"} : QStringList{});
        // One sink for each control matters, because every sink attached to a control answers its
        // click, and a second one would print twice.
        EXPECT_EQ(item->clicks.sinks.size(), 1u);
        if (c.toolbarButton) EXPECT_EQ(standard->controls.items[0]->clicks.sinks.size(), 1u);

        // both controls run the print command; a second set-up adds nothing
        servers.rec.calls.clear();
        item->click();
        EXPECT_EQ(servers.rec.calls, QStringList{"ShowPrintDialog(0,true)"});
        // Set-up may run again on the same bars. It has to find its controls by tag instead of
        // adding new ones, so the tag list stays as it was after the first run.
        addin->wordHost()->setUp();
        EXPECT_EQ(app->bars->tools()->tags(), c.tools);
        // Disconnection must detach the click sink even though the menu item itself is still
        // there, otherwise a later click would call into an add-in that has gone.
        EXPECT_EQ(addin->OnDisconnection(0, {}), S_OK);
        EXPECT_TRUE(item->clicks.sinks.empty());
    }
}

// The machine's help settings of Word reach the print server with the command, both or neither.
TEST_F(WordSetUp, TheStoredHelpTopicGoesWithThePrintCommandOnlyWhenWhole) {
    struct Case {
        const char* name;
        std::optional<RegistryValue> file, index;
        QStringList calls;
    } cases[] = {
        {"no help values", std::nullopt, std::nullopt, {"ShowPrintDialog(0,true)"}},
        {"file and index", RegistryValue::text("C:\\Help\\w.chm"), RegistryValue::dword(4),
         {"SetHelpTopic(C:\\Help\\w.chm,4)", "ShowPrintDialog(0,true)"}},
        {"index kept as text", RegistryValue::text("C:\\Help\\w.chm"), RegistryValue::text("4"), {"ShowPrintDialog(0,true)"}},
    };
    // The help topic must come before the dialog call, and the list comparison checks that order.
    // In the third case the index "4" is text and reads as -1, so the topic is not whole and the
    // valid file name is not sent on its own either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = platform::com::classRegistry();
        // Each case starts without the key, so values stored by the case before cannot complete a
        // topic that should be missing or partial.
        store.deleteKey(RegistryRoot::LocalMachine, addinSettingsKey("Word"));
        if (c.file) put(RegistryRoot::LocalMachine, "Word", "Help File", *c.file);
        if (c.index) put(RegistryRoot::LocalMachine, "Word", "Help Index", *c.index);
        app->bars = FakeBars::office(true, true);
        auto addin = connect(app.get());
        // Drops whatever the connection itself called on the server, so that the list holds the
        // calls of the click alone.
        servers.rec.calls.clear();
        app->bars->tools()->find(std::nullopt, "Marlox Nivaro Word Add-in Menu", false)->click();
        EXPECT_EQ(servers.rec.calls, c.calls);
        addin->OnDisconnection(0, {});
    }
}

TEST_F(WordSetUp, Word11MakesItsToolbarButtonHiddenUntilItIsDressed) {
    app->version = "11.0";
    auto addin = connect(app.get());
    FakeControl* button = app->bars->standard()->controls.find(std::nullopt, "Marlox Nivaro Word Add-in Button", false);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->caption, "Marlox Nivaro");
    EXPECT_EQ(button->tooltip, "Print Marlox Labels");
    EXPECT_EQ(button->style, msoButtonIcon);
    // The fake keeps every value written to the visible property. "0" and then "1" means the
    // button was hidden first and shown once it had its caption, tooltip and style, so the user
    // never sees a bare button.
    EXPECT_EQ(button->visibility, (std::vector<QString>{"0", "1"}));
    servers.rec.calls.clear();
    button->click();
    EXPECT_EQ(servers.rec.calls, QStringList{"ShowPrintDialog(0,true)"});
}

// Outlook

struct OutlookSetUp : Station {
    Servers servers;
    ComPtr<Application> app = makeApplication();
    // Held by the fixture and not by the test, so it outlives the windows a test declares as
    // locals. Tests with such windows therefore reset it as their last step.
    ComPtr<CNivaroAddIn> addin;
    void SetUp() override {
        Station::SetUp();
        app->outlook = true;
        app->version = "11.0";
        // The counters are shared by the whole process and supply the number at the end of each
        // button's tag. Without this reset the expected 0 and 1 would depend on which tests ran
        // earlier.
        outlookButtonCounters() = {};
    }
    COutlookAddIn& outlook() { return *addin->outlookHost(); }
    // Plays the host's new-window event. The cast to the interface comes before the wrapping, so
    // that the sink receives the interface pointer and not the address of the fake object.
    void open(FakeInspector& i) { app->inspectors.point.fire(kNewWindowEvent, {EventArgument(static_cast<OutlookInspector*>(&i))}); }
    void open(FakeExplorer& e) { app->explorers.point.fire(kNewWindowEvent, {EventArgument(static_cast<OutlookExplorer*>(&e))}); }
};

TEST_F(OutlookSetUp, OnlyContactWindowsGetAButtonAndASecondWindowReusesIt) {
    addin = connect(app.get());
    auto bars = FakeBars::office(false);
    FakeInspector mail, first, second;
    Contact anna;
    anna.properties["FullName"] = "Anna";
    // All three windows share one set of bars. That is why the second contact window can find the
    // first one's button and attach to it, while the mail window, which has no contact, must leave
    // the bars empty.
    mail.bars = first.bars = second.bars = bars.get();
    first.contact = second.contact = &anna;

    open(mail);
    EXPECT_EQ(outlook().inspectorSinks.activeCount(), 0u);
    EXPECT_TRUE(bars->standard()->controls.items.empty());

    open(first);
    open(second);
    EXPECT_EQ(outlook().inspectorSinks.activeCount(), 2u);
    ASSERT_EQ(bars->standard()->controls.tags(), QStringList{"Marlox Nivaro Outlook Print Single Contact Button0"});
    FakeControl* button = bars->standard()->controls.items[0];
    EXPECT_EQ(button->tooltip, "Print Marlox Label for the current contact");
    // One button with two sinks, one for each open contact window. Closing one window must take
    // away only its own sink and leave the button working for the other.
    EXPECT_EQ(button->clicks.sinks.size(), 2u);

    app->inspectorContact = &anna;
    button->click();
    EXPECT_TRUE(servers.rec.calls.contains("ShowPrintDialog(0,true)"));

    // The closing window's sink lets go of the window and of the button at once, but the object
    // moves to the pending list instead of being destroyed, because the Close event is being
    // delivered through it at that moment.
    first.events.point.fire(kCloseEvent);
    EXPECT_EQ(outlook().inspectorSinks.activeCount(), 1u);
    EXPECT_EQ(outlook().inspectorSinks.pendingCount(), 1u);
    EXPECT_TRUE(first.events.point.sinks.empty());
    EXPECT_EQ(button->clicks.sinks.size(), 1u);
    // The add-in is still attached to the second window, a local that is destroyed before the
    // fixture's members. Letting the add-in go first keeps it from detaching from a window that no
    // longer exists.
    addin.reset();  // before the windows go
}

TEST_F(OutlookSetUp, AMainWindowGetsItsButtonOnItsFirstSwitchToContacts) {
    FakeExplorer startup, later;
    startup.folderType = 2;  // already on contacts at start: no button yet
    app->activeExplorer = &startup;
    addin = connect(app.get());
    EXPECT_TRUE(startup.bars->standard()->controls.items.empty());

    // Activation and two switches to contacts must yield a single button, and the switch to
    // another folder must neither remove nor hide it. The visibility list proves the latter: it
    // holds one "0" and one "1", with no further writes.
    startup.events.point.fire(kActivateEvent);
    startup.switchTo(2);
    startup.switchTo(2);
    startup.switchTo(0);
    ASSERT_EQ(startup.bars->standard()->controls.tags(),
              QStringList{"Marlox Nivaro Outlook Print All or Selected Contact Button0"});
    FakeControl* button = startup.bars->standard()->controls.items[0];
    EXPECT_EQ(button->visibility, (std::vector<QString>{"0", "1"}));

    // A window opened later follows the same rule, with no button until its first switch to
    // contacts. Its tag ends in 1 because the counter runs on across windows, which keeps the tags
    // of different main windows apart.
    open(later);
    later.switchTo(0);
    EXPECT_TRUE(later.bars->standard()->controls.items.empty());
    later.switchTo(2);
    EXPECT_EQ(later.bars->standard()->controls.tags(), QStringList{"Marlox Nivaro Outlook Print All or Selected Contact Button1"});

    // the inbox now shows mail: the button stays and tells there is no contact
    startup.selection.items = {nullptr, nullptr};
    button->click();
    EXPECT_EQ(messages, QStringList{"No available addresses for the selected contacts."});
    addin.reset();
}

// The application offers no collection to announce new main windows, so the one already open has
// to be taken from the active explorer. The missing collection must not stop the rest of the
// set-up.
TEST_F(OutlookSetUp, WithoutAnExplorersCollectionTheOpenMainWindowIsStillWatched) {
    FakeExplorer startup;
    app->activeExplorer = &startup;
    app->offersExplorers = false;
    addin = connect(app.get());
    EXPECT_EQ(app->inspectors.point.sinks.size(), 1u);  // the inspectors are watched all the same
    ASSERT_EQ(outlook().explorerSinks.activeCount(), 1u);
    startup.switchTo(2);
    EXPECT_EQ(startup.bars->standard()->controls.tags(),
              QStringList{"Marlox Nivaro Outlook Print All or Selected Contact Button0"});
    addin.reset();
}

TEST_F(OutlookSetUp, ClosedWindowsWaitUntilAnEleventhCloseAndDisconnectionLetsEverythingGo) {
    addin = connect(app.get());
    // The windows are held by pointer so that their addresses stay the same while the vector
    // grows; the sinks are attached to these very objects.
    std::vector<std::unique_ptr<FakeExplorer>> windows;
    for (int i = 0; i < 12; ++i) {
        windows.push_back(std::make_unique<FakeExplorer>());
        open(*windows.back());
    }
    for (int i = 0; i < 10; ++i) windows[i]->events.point.fire(kCloseEvent);
    EXPECT_EQ(outlook().explorerSinks.pendingCount(), 10u);
    // Ten closed sinks are waiting when the eleventh window closes. That close first clears the
    // ten and then adds its own sink, which leaves one pending, and of the twelve windows only the
    // last is still active.
    windows[10]->events.point.fire(kCloseEvent);
    EXPECT_EQ(outlook().explorerSinks.pendingCount(), 1u);
    EXPECT_EQ(outlook().explorerSinks.activeCount(), 1u);
    windows[0]->events.point.fire(kCloseEvent);  // not active any more: nothing changes
    EXPECT_EQ(outlook().explorerSinks.pendingCount(), 1u);

    // Disconnection has to release both lists, the active sink of the last window as well as the
    // pending one, and also the two collections' own sinks, so that no host object still points to
    // the add-in.
    EXPECT_EQ(addin->OnDisconnection(0, {}), S_OK);
    EXPECT_TRUE(app->inspectors.point.sinks.empty());
    EXPECT_TRUE(app->explorers.point.sinks.empty());
    EXPECT_TRUE(windows[11]->events.point.sinks.empty());
    EXPECT_EQ(outlook().explorerSinks.activeCount() + outlook().explorerSinks.pendingCount(), 0u);
    addin.reset();
}

// Excel

// MarloxLbl's automation object with its recent label files.
class Marlox : public ComObject<IDispatch> {
public:
    QString printers = "Marlox Label";
    // The full paths, joined by "|". The count and the names come from the separate names list, so
    // a test can make the two disagree.
    QString paths;
    QStringList names;
    QStringList calls;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // Names cannot be resolved here, so callers must use the fixed numbers. The two numbers that
    // act, 302 and 603, are logged; the others only return data. The index for 304 starts at 0 and
    // must be smaller than the count, since at() does not accept anything beyond the end.
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* r) override {
        switch (id) {
        case 11: *r = Variant(printers); return S_OK;
        case 301: *r = Variant(paths); return S_OK;
        case 303: *r = Variant(std::int32_t(names.size())); return S_OK;
        case 304: *r = Variant(names.at(args.at(0).toInt())); return S_OK;
        case 302: calls << "Open2(" + args.at(0).toString() + ")"; *r = Variant(true); return S_OK;
        case 603: calls << "TessaroFromString"; *r = Variant(true); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
};

// The print server as the Excel button uses it: labels, options (UI mode) and its events.
class ExcelPrintServer : public ComObject<IDispatch, IAddInPrintLabels, IAddInPrintOptions, IEventSource> {
public:
    explicit ExcelPrintServer(QStringList& calls) : calls(calls) {}
    // A reference to the fixture's list, so that list must outlive the server. The fixture
    // declares it before the server for this reason.
    QStringList& calls;
    bool offersOptions = true;
    std::int32_t dialogMode = 1;  // the UI mode the user leaves in the dialog
    std::int32_t fireOnDialog = -1;  // the UI mode the server's event reports while its dialog is open
    ComPtr<IDispatch> sink;
    // Each interface is a separate base with its own address, hence the cast for every answer. A
    // request for IUnknown always gets the IDispatch pointer, since COM compares objects by that
    // pointer. With offersOptions off the server looks like one that has no UI mode.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid == IUnknown::iid || iid == IDispatch::iid) *out = static_cast<IDispatch*>(this);
        else if (iid == IAddInPrintLabels::iid) *out = static_cast<IAddInPrintLabels*>(this);
        else if (iid == IAddInPrintOptions::iid && offersOptions) *out = static_cast<IAddInPrintOptions*>(this);
        else if (iid == IEventSource::iid) *out = static_cast<IEventSource*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        if (id == 1) calls << "AddLabelText(" + args.at(0).toString() + ")";
        // The log line records whether a sink was attached at the moment the dialog opened. The
        // event is then fired from inside this call, as it would be while the dialog is still up,
        // so the add-in must cope with a mode change in the middle of its own print command. A
        // negative fireOnDialog means no event.
        if (id == 3) {
            calls << QString("ShowPrintDialog(events %1)").arg(sink ? "on" : "off");
            if (sink && fireOnDialog >= 0) {
                std::vector<Variant> event{Variant(fireOnDialog)};
                sink->Invoke(1, InvokeKind::Method, event, nullptr);
            }
        }
        return S_OK;
    }
    HRESULT AddContact(IContactInfoRecord*) override { return E_FAIL; }
    HRESULT inputModeResult = S_OK, uiModeWriteResult = S_OK;  // what the two calls answer
    HRESULT SetInputMode(std::int32_t m) override {
        calls << QString("SetInputMode(%1)").arg(m);
        return inputModeResult;
    }
    HRESULT IsLayoutSetRegistered(const QString&, std::int16_t*) override { return E_NOTIMPL; }
    HRESULT AddLayout(const QString&, const QString&, const QString&) override { return E_NOTIMPL; }
    HRESULT get_UIMode(std::int32_t* m) override {
        *m = dialogMode;
        return S_OK;
    }
    HRESULT put_UIMode(std::int32_t m) override {
        calls << QString("put_UIMode(%1)").arg(m);
        return uiModeWriteResult;
    }
    // Takes its own reference before adopting the pointer, so the assignment can release the
    // previous sink without harm even if it is the same one. A null argument ends the connection,
    // and tests see that as an empty sink.
    HRESULT Advise(IDispatch* s) override {
        if (s) s->AddRef();
        sink = ComPtr<IDispatch>::adopt(s);
        return S_OK;
    }
};

// The paste-and-print server: one record per line of the text.
class Tessaro : public ComObject<IDispatch> {
public:
    QStringList records;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* r) override {
        switch (id) {
        case 301:
            // Blank lines are dropped, so the returned count is the number of records that number
            // 4 can hand out, from index 0. For example, "Anna", a line break and "Bruno" give 2.
            records = args.at(0).toString().split('\n', Qt::SkipEmptyParts);
            *r = Variant(std::int32_t(records.size()));
            return S_OK;
        case 3: *r = Variant(std::int32_t(records.size())); return S_OK;
        case 4: *r = Variant(records.at(args.at(0).toInt())); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
};

struct ExcelSetUp : Station {
    ComPtr<Application> app = makeApplication();
    ComPtr<Marlox> marlox = ComPtr<Marlox>::adopt(new Marlox);
    QStringList printCalls;
    ComPtr<ExcelPrintServer> print = ComPtr<ExcelPrintServer>::adopt(new ExcelPrintServer(printCalls));
    ComPtr<Tessaro> tessaro = ComPtr<Tessaro>::adopt(new Tessaro);
    ContactServer* contact = nullptr;
    Recorder rec;
    FakeRange range;
    ComPtr<CNivaroAddIn> addin;
    void SetUp() override {
        Station::SetUp();
        app->excel = true;
        app->version = "11.0";
        app->range = &range;
        // Stands in for creating servers by their registered name. Three of them are the fixture's
        // own objects, so tests can set them up and read them afterwards, while the contact server
        // is made anew on each request. An unknown name answers like a class that is not
        // registered.
        outsideServerFactory() = [this](const QString& progId, ComPtr<IDispatch>* out) -> HRESULT {
            if (progId == kMarloxAutomationProgId) *out = marlox.as<IDispatch>();
            else if (progId == kPrintServerProgId) *out = print.as<IDispatch>();
            else if (progId == kPasteAndPrintProgId) *out = tessaro.as<IDispatch>();
            else if (progId == kContactServerProgId) *out = ComPtr<IDispatch>::adopt(new ContactServer(rec));
            else return REGDB_E_CLASSNOTREG;
            return S_OK;
        };
    }
    CExcelAddIn& excel() { return *addin->excelHost(); }
    FakeControl* popup() { return static_cast<FakeControl*>(excel().quickPrintMenu()); }
    // Puts each menu item on one line as caption, description and, where a separator precedes it,
    // "group". The menu must exist, so tests check popup() before they call this.
    QStringList items() {
        QStringList out;
        for (FakeControl* c : popup()->popup->items)
            out << c->caption + " | " + c->description + (c->beginGroup ? " | group" : "");
        return out;
    }
};

TEST_F(ExcelSetUp, TheUiModeShowsAndHidesTheQuickPrintMenuAndIsKept) {
    marlox->names = {"a.nvl", "b.nvl", "c.nvl", "d.nvl", "e.nvl"};
    marlox->paths = "/l/a.nvl|/l/b.nvl|/l/c.nvl";
    addin = connect(app.get());
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(1));
    auto* button = static_cast<FakeControl*>(excel().button());
    ASSERT_TRUE(button);
    EXPECT_EQ(app->bars->standard()->controls.tags(), QStringList{"Marlox Tessaro AddIn Button"});
    EXPECT_EQ(button->tooltip, "Tessaro and Print Marlox Labels");
    EXPECT_FALSE(popup());

    // Mode 1 needs no menu, so none exists until now; mode 0 builds it and is stored in the same
    // step.
    excel().OnUIModeChanged(0);
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(0));
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->visible);
    EXPECT_EQ(popup()->caption, "Quick Print");
    // five names but three paths: one item per path, each opening the file it names
    EXPECT_EQ(items(), (QStringList{"a.nvl | /l/a.nvl", "b.nvl | /l/b.nvl", "c.nvl | /l/c.nvl",
                                    "More... | More label templates... | group",
                                    "Hide \"Quick Print\" menu | Print labels without previewing data | group"}));

    FakeArea a;
    a.rows = {{"Anna"}};
    range.areas = {a};
    // Index 2 is the third item, c.nvl, and its path must be the one opened. The selected cell is
    // needed because the item prints at once after opening the file.
    popup()->popup->items[2]->click();  // a recent file: opened and printed
    EXPECT_EQ(marlox->calls, (QStringList{"Open2(/l/c.nvl)", "TessaroFromString"}));
    range.areas = {};
    popup()->popup->items.back()->click();  // hide
    EXPECT_FALSE(popup()->visible);
    EXPECT_TRUE(button->visible);
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(1));

    // The menu was only hidden and not deleted, so showing it again must not append its items a
    // second time: three files plus the two fixed items are still five.
    excel().OnUIModeChanged(0);  // shown again with the items it had
    EXPECT_TRUE(popup()->visible);
    EXPECT_EQ(popup()->popup->items.size(), 5u);
}

TEST_F(ExcelSetUp, OtherModesLeaveTheControlsAndNoRecentFilesLeaveTwoItems) {
    // Mode 2 is stored before the connection because the set-up reads it there. It is neither 0
    // nor 1, and the button still appears while no menu is made.
    put(RegistryRoot::CurrentUser, "Excel", "UIMode", RegistryValue::dword(2));
    addin = connect(app.get());
    EXPECT_EQ(static_cast<FakeControl*>(excel().button())->visibility, (std::vector<QString>{"0", "1"}));
    EXPECT_FALSE(popup());
    excel().OnUIModeChanged(0);
    EXPECT_EQ(items(), (QStringList{"More... | More label templates... | group",
                                    "Hide \"Quick Print\" menu | Print labels without previewing data | group"}));
}

// The menu holds as many recent files as MarloxLbl counts, however long its path list, and never
// an item whose name and file differ: a count beyond the paths adds no item that would open
// another file than it names.
TEST_F(ExcelSetUp, TheQuickPrintMenuHoldsNoMoreRecentFilesThanMarloxLblCounts) {
    struct Case {
        QStringList names;
        QString paths;
    } cases[] = {
        {{"a.nvl", "b.nvl"}, "/l/a.nvl|/l/b.nvl|/l/c.nvl"},
        {{"a.nvl", "b.nvl", "c.nvl", "d.nvl"}, "/l/a.nvl|/l/b.nvl"},
    };
    // Both cases come to the same two files, because the smaller number decides. Two names with
    // three paths stop at the count, and four names with two paths stop at the paths.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        marlox->names = c.names;
        marlox->paths = c.paths;
        put(RegistryRoot::CurrentUser, "Excel", "UIMode", RegistryValue::dword(0));
        addin = connect(app.get());
        ASSERT_TRUE(popup());
        EXPECT_EQ(items(), (QStringList{"a.nvl | /l/a.nvl", "b.nvl | /l/b.nvl", "More... | More label templates... | group",
                                        "Hide \"Quick Print\" menu | Print labels without previewing data | group"}));
        addin->OnDisconnection(0, {});
    }
}

// Version 11 sends the current mode 1 to the server before the dialog and takes back the 0 the
// user left there, so the menu appears. Version 12 does neither: the same dialog answer 0 is
// ignored, the mode stays 1 and no menu is made.
TEST_F(ExcelSetUp, TheButtonPrintsEachRecordAndTakesBackTheDialogsUiMode) {
    struct Case {
        const char* version;
        std::int32_t dialogMode;
        QStringList calls;
        int modeAfter;
    } cases[] = {
        {"11.0", 0,
         {"SetInputMode(1)", "put_UIMode(1)", "AddLabelText(Anna\tRoma)", "AddLabelText(Bruno\tMilano)",
          "ShowPrintDialog(events on)"},
         0},
        {"12.0", 0,
         {"SetInputMode(1)", "AddLabelText(Anna\tRoma)", "AddLabelText(Bruno\tMilano)", "ShowPrintDialog(events on)"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        app->version = c.version;
        app->bars = FakeBars::office();
        // The first case leaves mode 0 stored, so each pass has to start from 1 again before it
        // connects.
        writeExcelUiMode(1);
        addin = connect(app.get());
        print->dialogMode = c.dialogMode;
        printCalls.clear();
        FakeArea a;
        a.rows = {{"Anna", "Roma"}, {"Bruno", "Milano"}};
        range.areas = {a};
        static_cast<FakeControl*>(excel().button())->click();
        EXPECT_EQ(printCalls, c.calls);
        EXPECT_EQ(excel().uiMode(), c.modeAfter);
        EXPECT_EQ(uiModeStored(), RegistryValue::dword(c.modeAfter));
        EXPECT_FALSE(print->sink);  // the events' connection lasts one command
        EXPECT_EQ(bool(popup()), c.modeAfter == 0);
        addin->OnDisconnection(0, {});
    }
    // blank cells: the message, no dialog
    app->bars = FakeBars::office();
    addin = connect(app.get());
    printCalls.clear();
    FakeArea blank;
    blank.rows = {{"", ""}};
    range.areas = {blank};
    static_cast<FakeControl*>(excel().button())->click();
    // The list holds this one message only, which also shows that the two successful prints before
    // it reported nothing.
    EXPECT_EQ(messages, QStringList{"Please select a range of cells to print."});
    EXPECT_FALSE(printCalls.contains("ShowPrintDialog(events on)"));
}

// A print server that refuses the input mode or the UI mode ends the button's command: no dialog,
// and the events' connection ends with it.
TEST_F(ExcelSetUp, ARefusedModeEndsTheButtonsCommand) {
    // Version 11 is needed here, because the UI mode is written to the server only in that version
    // and the second case depends on the write being refused.
    app->version = "11.0";
    FakeArea a;
    a.rows = {{"Anna", "Roma"}};
    const struct {
        HRESULT input, ui;
        QStringList calls;
    } cases[] = {{E_FAIL, S_OK, {"SetInputMode(1)"}}, {S_OK, E_FAIL, {"SetInputMode(1)", "put_UIMode(1)"}}};
    for (const auto& c : cases) {
        app->bars = FakeBars::office();
        writeExcelUiMode(1);
        addin = connect(app.get());
        // Both answers are set in each pass, so the refusal of the first case does not carry over
        // and stop the second one too early.
        print->inputModeResult = c.input;
        print->uiModeWriteResult = c.ui;
        printCalls.clear();
        range.areas = {a};
        static_cast<FakeControl*>(excel().button())->click();
        EXPECT_EQ(printCalls, c.calls);
        EXPECT_FALSE(print->sink);
        // The command ends silently: the user gets neither a dialog nor a message when the server
        // refuses a mode.
        EXPECT_TRUE(messages.isEmpty());
        addin->OnDisconnection(0, {});
    }
}

TEST_F(ExcelSetUp, ThePrintServersEventChangesTheModeWhileItsDialogIsOpen) {
    // In version 12 the mode is not read back after the dialog, and dialogMode stays 1 here, so
    // the change to 0 can only have come through the event.
    app->version = "12.0";
    addin = connect(app.get());
    ASSERT_EQ(excel().uiMode(), 1);
    FakeArea a;
    a.rows = {{"x"}};
    range.areas = {a};
    print->fireOnDialog = 0;  // the user asks for the Quick Print menu in the dialog
    static_cast<FakeControl*>(excel().button())->click();
    EXPECT_EQ(excel().uiMode(), 0);
    EXPECT_EQ(uiModeStored(), RegistryValue::dword(0));
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->visible);
    EXPECT_FALSE(print->sink);
}

}  // namespace
