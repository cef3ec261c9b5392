// The plug-in module, its registration and classes, and the plug-in object driven by a recording
// host: start and stop, menus and toolbar controls, printers and the pane's settings.
#include "recordinghost.h"
#include "eventcount.h"
#include "loopbackservers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/paths.h"
#include "platform/windowhandles.h"
#include "tapeplugin/common/helpers.h"
#include "trade/barcode/symbologies.h"
#include "tapeplugin/dialogs/barcodedialog.h"
#include "tapeplugin/dialogs/bordersdialog.h"
#include "tapeplugin/dialogs/tabsdialog.h"
#include "tapeplugin/objects/barcodedialogmodel.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/dialogs/preferencesdialog.h"
#include "tapeplugin/text/editormessages.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/module/module.h"
#include "tapeplugin/pane/pane.h"
#include "tapeplugin/plugin/eventhandler.h"
#include "tapeplugin/plugin/parioobj.h"
#include "tapeplugin/printer/printermanager.h"

#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tape;
using namespace hostfake;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace {

// Tape printers by name: the tapes each offers (codes), measured at 360 dpi; prints counted.
struct TapeDriver : TapePrinterDriver {
    // Keyed by the printer name as the host offers it. The codes index the name table in papers(),
    // so they have to stay within 0 to 4. A name with no entry here makes open() answer 1801 and
    // infoDevice() answer null.
    std::map<QString, std::vector<int>> tapes;
    // QImage keeps its resolution in whole dots per metre: 360 / 0.0254 is about 14173. The image
    // serves purely as a metrics device, so its 10 by 10 pixels are of no importance.
    QImage info = [] {
        QImage i(10, 10, QImage::Format_RGB32);
        i.setDotsPerMeterX(14173);  // 360 dpi
        i.setDotsPerMeterY(14173);
        return i;
    }();
    QImage page = QImage(400, 200, QImage::Format_RGB32);
    // Raised in Context::endPage(), so it counts pages and not documents. Tests compare it before
    // and after an OnPrint or a paste to learn whether anything went to the printer.
    int prints = 0;

    // The port is filled in for an unknown printer too; the return value alone tells success (0)
    // from failure (1801).
    int open(const QString& printer, QString& port) override {
        port = QStringLiteral("usb0");
        return tapes.count(printer) ? 0 : 1801;
    }
    std::vector<DriverPaper> papers(const QString& printer, const QString&) override {
        // Indexed by tape code. The paper number made below is 100 + code, so code 0 is paper 100
        // with the name "06 mm (1/4\")" and code 4 is paper 104.
        static const char* names[] = {"06 mm (1/4\")", "09 mm (3/8\")", "12 mm (1/2\")", "19 mm (3/4\")", "24 mm (1\")"};
        std::vector<DriverPaper> out;
        for (int code : tapes[printer]) out.push_back({QString::fromLatin1(names[code]), 100 + code});
        return out;
    }
    // The key is the paper number from papers() and not the tape code: to narrow tape 0, a test
    // sets widths[100].
    std::map<int, int> widths;  // dots across the tape by paper number, 170 for the others
    // Answers for whatever printer and paper it is asked about and never with an empty result. The
    // default of 170 dots at 360 dpi is 170 / 360 * 25.4, about 12 mm. The 40s and 360s repeat the
    // offsets and the resolution that Context reports for the same printer.
    std::optional<PaperMetrics> measure(const QString&, int paper) override {
        return PaperMetrics{40, 40, widths.count(paper) ? widths[paper] : 170, 360, 360};
    }
    std::optional<DevMode> deviceMode(const QString&) override { return DevMode{}; }
    std::vector<PrinterForm> forms(const QString&) override { return {}; }
    bool printsDirect(const QString&) override { return false; }
    // The pointer leads into this driver object, so it is good for as long as the fixture that
    // holds the driver. An unknown printer gets null.
    QPaintDevice* infoDevice(const QString& printer) override { return tapes.count(printer) ? &info : nullptr; }
    // One print job. It paints into the driver's shared page image, and Qt lets one painter at a
    // time be active on a device, so a second job's startPage() would answer false while a page of
    // the first is still open. The reference to the driver means that a context must not outlive
    // it.
    struct Context : TapePrintContext {
        TapeDriver& d;
        QPainter p;
        explicit Context(TapeDriver& driver) : d(driver) {}
        bool reset(const DevMode&) override { return true; }
        int startDoc(const QString&) override { return 1; }
        bool startPage() override { return p.begin(&d.page); }
        QPainter* painter() override { return &p; }
        // The page is counted before the painter is closed, so it counts whatever p.end() answers.
        // Closing the painter frees the shared image for the next startPage().
        bool endPage() override {
            ++d.prints;
            return p.end();
        }
        bool endDoc() override { return true; }
        int dpiX() const override { return 360; }
        int dpiY() const override { return 360; }
        int physicalOffsetX() const override { return 40; }
        int physicalOffsetY() const override { return 40; }
    };
    // Printer name and device mode are ignored, and the error argument keeps the value the caller
    // gave it, because creating a context cannot fail here.
    std::unique_ptr<TapePrintContext> createContext(const QString&, const DevMode*, int&) override {
        return std::make_unique<Context>(*this);
    }
};

// The common ground of the tests: a temporary station home, a registered module, a fake printer
// driver and a hook that catches message boxes. The test suites further down are aliases of this
// one class. Plug-ins are locals of the test bodies, so they are released before TearDown() takes
// the driver and the hook away and before the members are destroyed.
struct PluginFixture : testing::Test {
    QTemporaryDir tmp;
    TapeDriver driver;
    TapePrinterDriver* savedDriver = nullptr;
    // Message boxes in the order they were raised. Tests check the count as well as the text, so
    // that a question asked once too often is noticed.
    std::vector<MessageBoxCall> boxes;
    // Read by the hook at the moment a box is raised, so a test can change it between two calls,
    // for instance from IDNO to IDYES for a second print.
    int answer = IDYES;
    RecordingShell shell;  // outlives the plug-ins of a test

    void SetUp() override {
        platform::setStationHome(tmp.path());
        setPluginRegistry(std::nullopt);
        // pluginPrinterDriver() hands out a reference to a process-wide pointer. The old value is
        // kept because the pointer is about to lead to a member of this fixture, which is gone
        // after the test.
        savedDriver = pluginPrinterDriver();
        pluginPrinterDriver() = &driver;
        // "Tape" offers the five codes, the widest choice the driver knows. Tests that need a
        // poorer printer add a second entry under another name.
        driver.tapes["Tape"] = {0, 1, 2, 3, 4};
        // The lambda holds this, so the hook has to be cleared in TearDown(); otherwise a box
        // raised after the test would write into a destroyed fixture.
        setMessageBoxHook([this](QWidget*, const MessageBoxCall& c) {
            boxes.push_back(c);
            return answer;
        });
        // Creating objects by class id depends on this. If it fails, googletest skips the test
        // body but still runs TearDown(), which finds savedDriver already filled in.
        ASSERT_EQ(platform::com::registerServerModule(TAPE_PLUGIN_MODULE), platform::com::S_OK);
    }
    void TearDown() override {
        setMessageBoxHook({});
        pluginPrinterDriver() = savedDriver;
        // One test points this at a library that does not exist. The name outlasts a test, so
        // without the reset the tests after it could not create the plug-in.
        languageLibraryName() = QStringLiteral("KoviLANG.so");
        platform::setStationHome({});
    }

    // Goes through the registered class id, as a host would, and not through a constructor. On
    // failure the expectation is reported and an empty pointer is returned.
    ComPtr<labeldesigner::shellapi::IMarloxShellExtensible> create() {
        ComPtr<labeldesigner::shellapi::IMarloxShellExtensible> p;
        EXPECT_EQ(createInstance(CLSID_ParioKoviObj, labeldesigner::shellapi::IMarloxShellExtensible::iid, p.out()), S_OK);
        return p;
    }
    // An unchecked downcast from the interface to the implementing class. It holds for pointers
    // that came from create(), which asks for CLSID_ParioKoviObj, and gives tests the pane and the
    // handlers behind the interface.
    static CParioKoviObj* object(const ComPtr<labeldesigner::shellapi::IMarloxShellExtensible>& p) {
        return static_cast<CParioKoviObj*>(p.get());
    }
    // Offers the printers to the plug-in as the host's enumeration does.
    static void enumerate(labeldesigner::shellapi::IMarloxShellExtensible* p, const QString& printer, const QString& driverName,
                          int attributes = 0) {
        // Mind the order: this helper takes the printer first, OnEnumPrinter the driver name
        // first. The 2 is the value with which a printer is taken; with 1 it is refused, as the
        // stored-default-printer test shows. The two answers are dropped, so a test that cares
        // about them calls OnEnumPrinter itself.
        std::int32_t selected = 0, result = 0;
        p->OnEnumPrinter(driverName, printer, &selected, 2, attributes, &result);
    }
    // A failed ASSERT leaves this helper and not the calling test, which then goes on with a
    // plug-in that has not started. The size goes by address because OnStart writes the pane's
    // size back into it.
    static void start(labeldesigner::shellapi::IMarloxShellExtensible* p, RecordingShell& shell) {
        std::int32_t cx = 800, cy = 300;
        ASSERT_EQ(p->OnStart(&shell, &cx, &cy), S_OK);
    }
    // A plug-in that took the tape printer "Tape" and started in the fixture's shell.
    ComPtr<labeldesigner::shellapi::IMarloxShellExtensible> started(int attributes = 0) {
        // The order counts. OnStart fails with E_FAIL when no tape printer has been accepted, so
        // the printer is offered first. The viewport is shown before the start because a Qt child
        // counts as visible only when its parents are.
        auto p = create();
        enumerate(p.get(), "Tape", "Solvex PC", attributes);
        shell.viewport.show();
        start(p.get(), shell);
        return p;
    }
};

using ModuleRegistration = PluginFixture;

// Registration has to be repeatable and not counted: two registrations leave one key, and the
// single unregistration at the end takes it away.
TEST_F(ModuleRegistration, RegisteringTwiceLeavesOneShellAddInKeyAndUnregisteringRemovesOnlyIt) {
    auto store = classRegistry();
    // Stands for the add-in of another product. It has to survive when this module unregisters.
    store.createKey(RegistryRoot::LocalMachine, kShellAddInsKey + "\\Other");
    ASSERT_EQ(platform::com::registerServerModule(TAPE_PLUGIN_MODULE), S_OK);  // the fixture registered once

    EXPECT_EQ(store.subkeys(RegistryRoot::LocalMachine, kShellAddInsKey), (QStringList{"ParioKoviObj", "Other"}));
    // The list is compared in order, so a value added to the registration has to be added here in
    // the same place.
    EXPECT_EQ(store.valueNames(RegistryRoot::LocalMachine, kTapeShellAddInKey),
              (QStringList{"Bitmap Index", "GUID", "Open File Filter", "Save File Filter", "Default Extension", "AddIn Name"}));
    auto value = [&](const char* name) { return store.value(RegistryRoot::LocalMachine, kTapeShellAddInKey, name); };
    EXPECT_EQ(value("Bitmap Index"), RegistryValue::dword(0));
    // Checked twice on purpose: the literal pins the text that lands in the registry, the next
    // line ties it to the constant the shell API declares. Changing the constant alone would pass
    // the second check and fail this one.
    EXPECT_EQ(value("GUID")->toText(), "{B2113B6F-760D-49CF-A3DC-F75B108CCA34}");
    EXPECT_EQ(value("GUID")->toText(), guidText(labeldesigner::shellapi::CLSID_TapeShellAddIn));
    EXPECT_EQ(value("Open File Filter")->toText(), "Marlox Kovi Tape Label (*.KVL)|*.KVL");
    EXPECT_EQ(value("Save File Filter")->toText(), "Marlox Kovi Tape Label (*.KVL)|*.KVL");
    EXPECT_EQ(value("Default Extension")->toText(), "KVL");
    EXPECT_EQ(value("AddIn Name")->toText(), "Tape Editor");

    // the class MarloxLbl creates from that GUID is served by this module
    EXPECT_EQ(*inprocServerPath(CLSID_ParioKoviObj), QFileInfo(TAPE_PLUGIN_MODULE).absoluteFilePath());
    // The two classes register differently: the event handler has a Programmable key, the plug-in
    // object has none.
    const QString handlerKey = "CLSID\\" + guidText(CLSID_ParioKoviEventHandler);
    EXPECT_TRUE(store.keyExists(RegistryRoot::ClassesRoot, handlerKey + "\\Programmable"));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "CLSID\\" + guidText(CLSID_ParioKoviObj) + "\\Programmable"));
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "MarloxParioKovi.ParioKoviObj\\CurVer", {})->toText(),
              "MarloxParioKovi.ParioKoviObj.1");
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, handlerKey + "\\InprocServer32", "ThreadingModel")->toText(), "Apartment");

    // One call undoes both registrations. What has to be gone is the add-in key, the class keys,
    // the program ids and the AppID entry, with the neighbour "Other" still in place.
    ASSERT_EQ(platform::com::unregisterServerModule(TAPE_PLUGIN_MODULE), S_OK);
    EXPECT_EQ(store.subkeys(RegistryRoot::LocalMachine, kShellAddInsKey), QStringList{"Other"});
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "CLSID\\" + guidText(CLSID_ParioKoviObj)));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "MarloxParioKovi.ParioKoviEventHandler"));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "AppID\\MarloxParioKovi.DLL"));
}

TEST_F(ModuleRegistration, ServesItsTwoClassesAggregatedOrAloneAndKeepsTheModuleWhileTheyLive) {
    ComPtr<IClassFactory> factory;
    // An interface id in the place of a class id: the module answers CLASS_E_CLASSNOTAVAILABLE
    // rather than handing out a factory.
    EXPECT_EQ(DllGetClassObject(&IID_IParioKoviObj, &IClassFactory::iid, factory.out()), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(DllGetClassObject(&CLSID_ParioKoviObj, &IClassFactory::iid, factory.out()), S_OK);
    ComPtr<IClassFactory> again;
    DllGetClassObject(&CLSID_ParioKoviObj, &IClassFactory::iid, again.out());
    EXPECT_EQ(factory.get(), again.get());  // made once

    // an outer object gets the inner unknown; the interfaces count on the outer object
    struct Outer final : IUnknown {
        // Starts at 1 for the test's own hold on this stack object. Release() just counts down and
        // deletes nothing, so the count can be read at leisure.
        int refs = 1;
        HRESULT QueryInterface(const QUuid&, void** out) override { return *out = nullptr, E_NOINTERFACE; }
        std::uint32_t AddRef() override { return ++refs; }
        std::uint32_t Release() override { return --refs; }
    } outer;
    void* inner = nullptr;
    // COM's rule for aggregation: while an outer object is given, the one interface that may be
    // asked for is IUnknown, since the outer object needs the inner unknown to control the
    // lifetime.
    EXPECT_EQ(factory->CreateInstance(&outer, labeldesigner::shellapi::IMarloxShellExtensible::iid, &inner), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(&outer, IUnknown::iid, &inner), S_OK);
    auto* unknown = static_cast<IUnknown*>(inner);
    labeldesigner::shellapi::IMarloxTapeShellExt* tapeExt = nullptr;
    // The interface comes from the inner unknown but counts on the outer object: refs goes from 1
    // to 2 here and back to 1 with tapeExt->Release(). The inner unknown keeps a count of its own,
    // which unknown->Release() brings to an end.
    ASSERT_EQ(unknown->QueryInterface(labeldesigner::shellapi::IMarloxTapeShellExt::iid, reinterpret_cast<void**>(&tapeExt)), S_OK);
    EXPECT_EQ(outer.refs, 2);
    tapeExt->Release();
    EXPECT_EQ(outer.refs, 1);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    unknown->Release();
    // Both factory pointers are still held at this point, so S_OK also shows that a held class
    // factory does not keep the module loaded; the objects do.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    // alone: its interfaces, no IDispatch entry of its own
    auto plugin = create();
    ComPtr<IParioKoviObj> own = plugin.as<IParioKoviObj>();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->InitComponent(1, 2, 3, 4, 5), S_OK);
    EXPECT_EQ(own->ReleaseComponent(), S_OK);
    EXPECT_TRUE(plugin.as<labeldesigner::shellapi::IMarloxTapeShellExt>());
    // The shell interface derives from IDispatch, yet asking the object for IDispatch itself is
    // refused. Late-bound callers therefore have to go through a particular interface, as the
    // late-bound tests near the end do.
    EXPECT_FALSE(plugin.as<IDispatch>());
    ComPtr<IParioKoviEventHandler> handler;
    // Created by its program id this time, which takes the registered name as well as the class
    // id.
    EXPECT_EQ(createInstance(QStringLiteral("MarloxParioKovi.ParioKoviEventHandler"), IParioKoviEventHandler::iid, handler.out()), S_OK);
    EXPECT_TRUE(handler.as<labeldesigner::shellapi::IMarloxTabStopEvent>());
}

TEST_F(ModuleRegistration, WithoutTheLanguageLibraryTheObjectIsNotCreated) {
    // Set after the fixture has registered the module, so registration does not depend on the
    // name; creating an object does.
    languageLibraryName() = QStringLiteral("KoviLANG-missing.so");
    ComPtr<labeldesigner::shellapi::IMarloxShellExtensible> p;
    EXPECT_EQ(createInstance(CLSID_ParioKoviObj, labeldesigner::shellapi::IMarloxShellExtensible::iid, p.out()), E_FAIL);
    EXPECT_FALSE(p);
    // Exactly one box. A second one would mean that the failure is reported at more than one
    // level.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "Kovi Plug-in Error: Could not load \"KoviLANG-missing.so\"");
    // The failed creation must give back whatever hold it took on the module, or the module could
    // not be unloaded afterwards.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ModuleRegistration, TheLanguageLibrarySuppliesTheTextsWhileAnObjectLives) {
    {
        auto p = create();
        // Creating the object loads the library; no start and no shell are needed for its texts.
        EXPECT_TRUE(languageLibraryLoaded());
        EXPECT_TRUE(bool(currentResourceStrings()));
        // The text from the library has to equal the one built into the module, so captions read
        // the same whichever of the two supplies them.
        EXPECT_EQ(LoadResString(171), builtInResString(171));
        QString name;
        p->GetFriendlyComponentName(&name);
        EXPECT_EQ(name, "Marlox Tape Editor");
        auto second = create();  // a second object shares the library
        p.reset();                // and keeps it when the first goes
        EXPECT_TRUE(bool(currentResourceStrings()));
        second->GetFriendlyComponentName(&name);
        EXPECT_EQ(name, "Marlox Tape Editor");
    }
    // Both objects are gone with the block, and the last of them took the library with it. The
    // string source has to be empty as well, since it would otherwise lead into an unloaded
    // library.
    EXPECT_FALSE(languageLibraryLoaded());
    EXPECT_FALSE(bool(currentResourceStrings()));
}

TEST_F(ModuleRegistration, TheConnectionPointTakesSinksAndFiresNothing) {
    auto p = create();
    auto container = p.as<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    // The container knows one outgoing interface, the events id used below. The object's own
    // interface id gets CONNECT_E_NOCONNECTION.
    EXPECT_EQ(container->FindConnectionPoint(IID_IParioKoviObj, reinterpret_cast<IConnectionPoint**>(point.out())), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(DIID__IParioKoviObjEvents, reinterpret_cast<IConnectionPoint**>(point.out())), S_OK);
    // A counting listener: refs shows whether the connection point gives back what it took, calls
    // whether anything was fired.
    struct Sink final : IDispatch {
        int refs = 1, calls = 0;
        HRESULT QueryInterface(const QUuid& iid, void** out) override {
            // Answers to IUnknown and the events id and refuses the rest. The comma expression
            // clears the out pointer first and then yields the error code, as COM expects of a
            // failed query.
            if (iid != IUnknown::iid && iid != DIID__IParioKoviObjEvents) return *out = nullptr, E_NOINTERFACE;
            *out = this;
            ++refs;
            return S_OK;
        }
        std::uint32_t AddRef() override { return ++refs; }
        std::uint32_t Release() override { return --refs; }
        // Both dispatch methods count, so an event would be noticed even if the sender did no more
        // than look up a name.
        HRESULT GetIDsOfNames(const QString&, DISPID*) override { return ++calls, E_NOTIMPL; }
        HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return ++calls, E_NOTIMPL; }
    } sink;
    std::uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    // A cookie that was never given out is refused and leaves the real connection standing; the
    // real cookie still works at the end.
    EXPECT_EQ(point->Unadvise(cookie + 7), CONNECT_E_NOCONNECTION);
    // A whole round of enumerate, start, new label and stop runs with the sink attached, to give
    // events every chance within that round before calls is compared with 0.
    enumerate(p.get(), "Tape", "Solvex PC");
    start(p.get(), shell);
    p->OnNew();
    p->OnStop(&shell);
    EXPECT_EQ(sink.calls, 0);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // Back at the test's own reference: what Advise took, Unadvise returned.
    EXPECT_EQ(sink.refs, 1);
}

using PluginLifeCycle = PluginFixture;

// The window, the handlers and the settings belong to the object and are made once, while menus
// and toolbars belong to the host and are built at each start.
TEST_F(PluginLifeCycle, ASecondStartBuildsMenusAgainButNotASecondWindowNorReloadsSettings) {
    auto p = started();
    CParioKoviPane* pane = object(p)->pane();
    ASSERT_TRUE(pane->hasWindow());
    EXPECT_EQ(pane->parentWidget(), &shell.viewport);
    EXPECT_TRUE(shell.tabStopHandlerSet);
    // Kept to compare addresses after the second start: the same handler has to be there, because
    // the host may still hold it from the first.
    CParioKoviEventHandler* handler = object(p)->handler(1);
    ASSERT_NE(handler, nullptr);
    // Gives the first session a text, so that the empty label after the second start shows a real
    // change.
    pane->view().InsertTextAt("ABC", nullptr, -1, -1, 1);
    ASSERT_GT(pane->view().textLength(), 0);
    p->OnStop(&shell);
    EXPECT_FALSE(pane->isVisible());

    // a setting changed outside between the starts is not read again
    WritePrinterSettings("Tape", PrinterSettings{.border = 5}, false, false);
    start(p.get(), shell);
    // The pane is a child widget of the viewport, so a second window would turn up in this search.
    EXPECT_EQ(shell.viewport.findChildren<CParioKoviPane*>().size(), 1);
    EXPECT_EQ(object(p)->handler(1), handler);
    EXPECT_NE(pane->view().border(), 5);
    EXPECT_EQ(pane->view().textLength(), 0);  // a new, empty label
    // the menus and the secondary toolbar again: removing the old ones is the host's business
    EXPECT_EQ(shell.mainMenu->captions().count(LoadResString(127)), 2);
    // The recording shell keeps what it was given, which is why two toolbars and two menu captions
    // are expected after two starts.
    EXPECT_EQ(shell.secondaryToolbars.size(), 2u);
}

TEST_F(PluginLifeCycle, AFailingViewportOrNoTapePrinterFailsTheStart) {
    auto p = create();
    // The host's own failure code has to come back from OnStart unchanged, and no window may be
    // left behind by the failed try.
    shell.viewportResult = E_INVALIDARG;
    std::int32_t cx = 10, cy = 10;
    EXPECT_EQ(p->OnStart(&shell, &cx, &cy), E_INVALIDARG);
    EXPECT_FALSE(object(p)->pane()->hasWindow());
    // The same object is started again after the failure. This time the viewport is there, so the
    // error that follows comes from the missing printer.
    shell.viewportResult = S_OK;
    // without an accepted tape printer the view has no reference device
    EXPECT_EQ(p->OnStart(&shell, &cx, &cy), E_FAIL);
}

TEST_F(PluginLifeCycle, StopPutsTheHostsTooltipsBackAndAStartTheirsAgain) {
    {
        // A separate object in its own block, gone before the real one starts. Its stop writes its
        // empty saved tips to the toolbar, which is why the host's tips are set only after the
        // block.
        auto never = create();
        never->OnStop(&shell);  // never started: the saved tips are empty
        EXPECT_EQ(shell.designerToolbar->child(78)->tooltip, "");
    }
    shell.designerToolbar->child(78)->tooltip = "host graphic";
    shell.designerToolbar->child(84)->tooltip = "host date";
    auto p = started();
    EXPECT_EQ(shell.designerToolbar->child(78)->tooltip, LoadResString(181));
    EXPECT_EQ(shell.designerToolbar->child(84)->tooltip, LoadResString(183));
    // A start also swaps buttons on the designer toolbar: 76 is hidden and 82 is shown.
    EXPECT_EQ(shell.designerToolbar->child(76)->visible, 0);
    EXPECT_EQ(shell.designerToolbar->child(82)->visible, 1);
    // The symbol button is added by the plug-in behind the host's own buttons, so it is the last
    // child.
    const HostNode& symbol = *shell.designerToolbar->children.back();
    EXPECT_EQ(symbol.eventId, 2010);
    EXPECT_EQ(symbol.bitmap, 218);
    p->OnStop(&shell);
    EXPECT_EQ(shell.designerToolbar->child(78)->tooltip, "host graphic");
    EXPECT_EQ(shell.designerToolbar->child(84)->tooltip, "host date");
    // The pane lets go of its toolbar controls at a stop. Code that runs between a stop and the
    // next start must not count on them.
    EXPECT_FALSE(object(p)->pane()->tapeCombo);
    start(p.get(), shell);
    // The second start has to set the tips afresh, after the stop has put the host's own back.
    EXPECT_EQ(shell.designerToolbar->child(82)->tooltip, LoadResString(182));
    p->OnStop(&shell);
}

TEST_F(PluginLifeCycle, TheLabelMenuEndsWithDumpDataOnlyWhenDebugIsOn) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // Written before the object is created, so that the new object and its start find the
        // value for this round.
        WriteRegDword(RegistryRoot::CurrentUser, kPluginKey, "Debug", debug ? 1 : 0);
        // Hides the fixture's shell: each round needs an empty menu bar, since menus of an earlier
        // start would still be in it. Declared before the plug-in, so it is destroyed after it.
        RecordingShell shell;
        auto p = create();
        enumerate(p.get(), "Tape", "Solvex PC");
        start(p.get(), shell);
        const QStringList top = shell.mainMenu->captions();
        // The places are compared, not just the presence: the label menu (132) comes straight
        // after menu 127 and straight before the host's Help menu.
        ASSERT_EQ(top.indexOf(LoadResString(127)) + 1, top.indexOf(LoadResString(132)));
        EXPECT_EQ(top.indexOf(LoadResString(132)) + 1, top.indexOf("&Help"));
        HostNode* label = shell.menu(LoadResString(132));
        QStringList items = label->captions();
        // A "-" is a separator. With Debug on, a separator and "Dump Data" follow the last regular
        // entry; without it the list ends at 151 with no separator left hanging.
        QStringList expected{LoadResString(133), LoadResString(136), LoadResString(142), LoadResString(145), "-",
                             LoadResString(149), LoadResString(150), "-", LoadResString(151)};
        if (debug) expected << "-" << "Dump Data";
        EXPECT_EQ(items, expected);
        if (debug) EXPECT_EQ(label->children.back()->eventId, 999);
        HostNode* cassette = shell.menu(LoadResString(151));
        EXPECT_EQ(cassette->captions().size(), 13 + 3);
        EXPECT_EQ(cassette->children.back()->eventId, 1026);
        p->OnStop(&shell);
    }
}

TEST_F(PluginLifeCycle, TapeWidthsOfferedFollowThePrinterInMenuAndComboBox) {
    // Offers the codes 0 to 2, so neither tape 3 nor tape 4. The lists still show four entries,
    // because what shortens them is the lack of tape 4.
    driver.tapes["Small"] = {0, 1, 2};
    for (const auto& [printer, entries] : {std::pair<QString, int>{"Tape", 5}, {"Small", 3}}) {
        SCOPED_TRACE(printer.toStdString());
        RecordingShell shell;
        auto p = create();
        enumerate(p.get(), printer, "Solvex PC");
        start(p.get(), shell);
        CParioKoviPane& pane = *object(p)->pane();
        // a four-entry list for a printer without tape 4; its combo shows the tapes 0-3
        EXPECT_EQ(shell.menu(LoadResString(136))->children.size(), std::size_t(entries == 5 ? 5 : 4));
        ASSERT_TRUE(pane.tapeCombo);
        EXPECT_EQ(static_cast<HostNode*>(pane.tapeCombo.get())->items.size(), std::size_t(entries == 5 ? 5 : 4));
        // ApplyTapeWidth(4) on a printer offering 0-2 takes 2
        pane.ApplyTapeWidth(4);
        // Asking for 4 takes the widest tape the printer has: 4 on "Tape", 2 on "Small". The list
        // may offer tape 3 on "Small", so the limit has to be kept when a width is applied.
        EXPECT_EQ(pane.view().tapeCode(), entries == 5 ? 4 : 2);
        // The captions follow the tape code: 110 belongs to tape 4 and 108 to tape 2, as 106
        // belongs to tape 0 in a later test. The mark has to sit on the width really taken and not
        // on the one asked for.
        EXPECT_EQ(shell.menu(LoadResString(entries == 5 ? 110 : 108))->checked, 1);
        p->OnStop(&shell);
    }
}

TEST_F(PluginLifeCycle, ControlEventsChangeTheLabelAndTheControlsFollow) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    // The controls come from the recording shell, whose nodes are HostNode objects. The casts let
    // the test act as the user through choose(), clickItem() and pick().
    auto* border = static_cast<HostNode*>(pane.borderCombo.get());
    auto* modes = static_cast<HostNode*>(pane.lengthModeGroup.get());
    auto* length = static_cast<HostNode*>(pane.lengthControl.get());
    ASSERT_TRUE(border && modes && length);
    EXPECT_EQ(border->style, ctOwnerDrawFixed);
    // The owner-drawn box is given an event id for drawing, 3000, by which the host asks the
    // plug-in to paint an item.
    EXPECT_EQ(border->drawEventId, 3000);

    // Goes the user's way, from the host's control through the event handler to the view, instead
    // of calling the pane directly.
    border->choose(2);
    EXPECT_EQ(pane.view().border(), 2);
    const int requests = shell.focusRequests;
    // automatic length: a value typed into the length control does nothing
    length->value = 100;
    // pick() fires the control's event after its value was set. In automatic length the event must
    // not switch the label to a fixed length.
    length->pick();
    EXPECT_EQ(pane.view().lengthMode(), 0);
    modes->clickItem(1);
    EXPECT_EQ(pane.view().lengthMode(), 1);
    EXPECT_GT(shell.focusRequests, requests);
    EXPECT_EQ(shell.menu(LoadResString(144))->checked, 1);
    // Left alignment has a meaning when the label has a fixed length, so its button is enabled by
    // the mode change and disabled again when the mode goes back to automatic.
    EXPECT_EQ(shell.fontToolbar->child(idFontTBLeftAlignBtn)->enabled, 1);
    // fixed: a length below the tape's minimum is raised to it and shown corrected
    length->value = 100;
    length->pick();
    // Two lengths are in play: the view keeps the fixed length, while the control shows the pane's
    // whole length. Hence the two different comparisons for one typed value.
    EXPECT_EQ(pane.view().fixedLength(), pane.view().minimumLength());
    EXPECT_EQ(length->value, pane.WholeLength());
    modes->clickItem(0);
    EXPECT_EQ(shell.fontToolbar->child(idFontTBLeftAlignBtn)->enabled, 0);
    EXPECT_EQ(shell.mainMenu->child(idFormatMenu)->child(idFormatCenterBlockMenu)->enabled, 0);

    // the cassette colour 12: a white tape with red ink; 13 only removes the mark
    shell.menu(LoadResString(164))->pick();
    EXPECT_EQ(pane.view().tapeColour(), 0xE8EEEEu);
    // Red sits in the low byte: 0x6860E1 is red 0xE1 (225), green 0x60 (96) and blue 0x68 (104).
    // Read the other way round it would be a blue.
    EXPECT_EQ(pane.view().inkColour(), 0x6860E1u);
    EXPECT_EQ(shell.menu(LoadResString(164))->checked, 1);
    pane.ApplyCassetteColour(13);
    EXPECT_EQ(shell.menu(LoadResString(164))->checked, 0);
    // 13 took the mark off the menu but is not stored, so the colour in force stays 12.
    EXPECT_EQ(pane.cassetteColour(), 12);

    // the border sample drawn into the host's owner-drawn combo box
    QImage item(60, 12, QImage::Format_RGB32);
    {
        // The host draws through a device context handle, so the painter is lent out as one. The
        // loan is declared after the painter and therefore ends before it, and both end with the
        // block, so that the image can be read and painted on again.
        QPainter painter(&item);
        platform::DeviceContextLoan dc(&painter);
        static_cast<HostNode*>(pane.borderCombo.get())->drawHandler.as<IMarloxTBCmbEvent>()->OnCmbDrawItemEvent(dc.handle(), 4, 0, 0, 0, 60, 12);
    }
    // The item is 12 pixels high: row 6 lies in the middle, where the sample of border 4 has its
    // line, and row 1 is background.
    EXPECT_EQ(item.pixelColor(30, 6), QColor(Qt::black));
    EXPECT_EQ(item.pixelColor(30, 1), QColor(Qt::white));
    // the selected item in the system's highlight colours, whatever they are
    const QPalette before = QApplication::palette();
    // The palette belongs to the application, so the old one is kept and put back as soon as the
    // item is drawn, before the colours are compared.
    QPalette system = before;
    // Two unusual colours, so that a match shows that they were taken from the palette and not
    // written into the drawing code.
    system.setColor(QPalette::Highlight, QColor(0x80, 0x20, 0x40));
    system.setColor(QPalette::HighlightedText, QColor(0x10, 0xF0, 0x30));
    QApplication::setPalette(system);
    {
        QPainter painter(&item);
        platform::DeviceContextLoan dc(&painter);
        // The same call with state 0x0001, the selected item. The sample line then takes the
        // highlighted text colour and the background the highlight colour.
        static_cast<HostNode*>(pane.borderCombo.get())->drawHandler.as<IMarloxTBCmbEvent>()->OnCmbDrawItemEvent(dc.handle(), 4, 0x0001, 0, 0, 60, 12);
    }
    QApplication::setPalette(before);
    EXPECT_EQ(item.pixelColor(30, 6), QColor(0x10, 0xF0, 0x30));
    EXPECT_EQ(item.pixelColor(30, 1), QColor(0x80, 0x20, 0x40));
    p->OnStop(&shell);
}

// A tape width, border or orientation the label cannot take, chosen from a menu or a control,
// leaves the value before it in force and in the control that shows it.
TEST_F(PluginLifeCycle, AChoiceTheLabelCannotTakeLeavesTheOldValueInForceAndInItsControl) {
    // Paper 100 is tape code 0, and it gets 100 dots in place of 170. Set before the start, so the
    // plug-in finds this width from the beginning.
    driver.widths[100] = 100;  // the narrowest tape: a sliver between its edge bands
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    auto* tapes = static_cast<HostNode*>(pane.tapeCombo.get());
    auto* border = static_cast<HostNode*>(pane.borderCombo.get());
    auto* vertical = static_cast<HostNode*>(pane.orientationGroup.get());
    auto* modes = static_cast<HostNode*>(pane.lengthModeGroup.get());
    ASSERT_TRUE(tapes && border && vertical && modes);
    // Start from the widest tape, so that there is a tape to fall back to which holds more than
    // the narrow one.
    tapes->choose(4);
    ASSERT_EQ(pane.view().tapeCode(), 4);
    modes->clickItem(1);  // the shortest fixed length
    auto* length = static_cast<HostNode*>(pane.lengthControl.get());
    // 0 is below the minimum, so the label takes the shortest length it may have. A short label
    // fills up quickly in the loop below.
    length->value = 0;
    length->pick();
    // lines until the widest tape holds no more at the smallest type size
    for (int i = 0; i < 60; ++i) {
        // An insertion the label cannot hold leaves the text as it was, and that is the sign to
        // stop. The bound of 60 keeps the loop finite should the view go on accepting lines.
        const QByteArray before = pane.view().wholeText();
        pane.view().InsertTextAt("Shelf four, aisle 12\r", nullptr, -1, -1, 1);
        if (pane.view().wholeText() == before) break;
    }
    ASSERT_EQ(pane.view().tapeCode(), 4);

    // The host's control has already moved to item 0 when the event arrives. The plug-in has to
    // refuse the tape and also put the control back to 4.
    tapes->choose(0);
    EXPECT_EQ(pane.view().tapeCode(), 4);
    EXPECT_EQ(tapes->selected, 4);
    // The same refusal by the other way in. A menu entry is marked and not selected, so here the
    // mark has to stay on 110 and off 106.
    shell.menu(LoadResString(106))->pick();  // the narrowest tape from the menu
    EXPECT_EQ(pane.view().tapeCode(), 4);
    EXPECT_EQ(shell.menu(LoadResString(110))->checked, 1);
    EXPECT_EQ(shell.menu(LoadResString(106))->checked, 0);

    // Item 0 of the group is the vertical button. As the filled label cannot turn, the button must
    // come up again and the menu mark stay on 134.
    vertical->clickItem(0);
    EXPECT_FALSE(pane.view().isVertical());
    EXPECT_EQ(vertical->items.at(0).checked, 0);
    EXPECT_EQ(shell.menu(LoadResString(134))->checked, 1);

    // Whether border 5 still fits is left open. What counts is that the control shows the border
    // the view really has, taken or not.
    border->choose(5);
    EXPECT_EQ(border->selected, pane.view().border());
    p->OnStop(&shell);
}

// The length control shows the whole tape piece along the tape, horizontal or vertical: the
// content with the leader and the trailer, the length the size in the status bar shows too.
TEST_F(PluginLifeCycle, TheLengthControlShowsTheWholePieceAlongTheTapeInBothOrientations) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    auto* modes = static_cast<HostNode*>(pane.lengthModeGroup.get());
    auto* length = static_cast<HostNode*>(pane.lengthControl.get());
    ASSERT_TRUE(modes && length);
    // Fixed length, because in automatic length a value typed into the control is ignored.
    modes->clickItem(1);
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        pane.ChangeOrientation(vertical);
        ASSERT_EQ(pane.view().isVertical(), vertical);
        pane.UpdateLengthControl();
        const QSize page = pane.view().pageSize();
        // The side along the tape is the page's height when the label is vertical and its width
        // when it is horizontal. Showing the width in both cases would give the size across the
        // tape for a vertical label.
        EXPECT_EQ(length->value, vertical ? page.height() : page.width());
        // a whole length typed in comes back as that length
        length->value = (vertical ? page.height() : page.width()) + 1440;
        length->pick();
        EXPECT_EQ(vertical ? pane.view().pageSize().height() : pane.view().pageSize().width(), length->value);
    }
    p->OnStop(&shell);
}

using PaneSettings = PluginFixture;

TEST_F(PaneSettings, SettingsOfAPrinterAreReadUnderTheNameTheyAreWrittenUnder) {
    driver.tapes["\\\\server\\Tape"] = {0, 1, 2, 3, 4};
    {
        // The first session has its own shell and ends with the block, so the plug-in is gone
        // before a second one reads the settings.
        RecordingShell shell;
        auto p = create();
        enumerate(p.get(), "\\\\server\\Tape", "Solvex PC");  // a Windows name unlike the driver's
        start(p.get(), shell);
        CParioKoviPane& pane = *object(p)->pane();
        // Five values unlike the ones a fresh label is likely to have, each compared again in the
        // second session. Together they show that reading and writing agree on the key name.
        pane.ChangeBorder(3);
        pane.ApplyLengthMode(1);
        pane.view().SetFixedLength(5000);
        pane.ApplyCassetteColour(5);
        pane.ApplyTapeWidth(1);
        p->OnStop(&shell);
    }
    auto store = classRegistry();
    // one key, named after the Windows name with its backslashes as commas
    EXPECT_EQ(store.subkeys(RegistryRoot::CurrentUser, kPluginKey), QStringList{",,server,Tape"});
    // The default printer's name is stored in the same form, so \\server\Tape becomes
    // ,,server,Tape here as well.
    EXPECT_EQ(store.value(RegistryRoot::CurrentUser, kPluginKey, "Default Printer")->toText(), ",,server,Tape");

    auto p = create();
    enumerate(p.get(), "\\\\server\\Tape", "Solvex PC");
    start(p.get(), shell);
    CParioKoviPane& pane = *object(p)->pane();
    EXPECT_EQ(pane.view().border(), 3);
    EXPECT_EQ(pane.view().lengthMode(), 1);
    EXPECT_EQ(pane.view().fixedLength(), 5000);
    EXPECT_EQ(pane.cassetteColour(), 5);
    EXPECT_EQ(pane.view().tapeCode(), 1);
}

TEST_F(PaneSettings, TheStoredDefaultPrinterIsSelectedWhateverItsCaseAndOnlyWhenTaken) {
    // Three spellings are in play: the stored name is SERVER and tape, the host offers Server and
    // Tape. Comparing them exactly would lose the user's default printer.
    driver.tapes["\\\\Server\\Tape"] = {2};
    driver.tapes["Other"] = {2};
    WriteDefaultPrinter("\\\\SERVER\\tape");
    EXPECT_EQ(classRegistry().value(RegistryRoot::CurrentUser, kPluginKey, "Default Printer")->toText(), ",,SERVER,tape");
    auto p = create();
    // Both start at -1, a value the method does not answer here, so the zeros below prove that it
    // wrote them.
    std::int32_t selected = -1, result = -1;
    // refused (not a tape printer for the host): nothing, even with the stored name
    p->OnEnumPrinter("Solvex PC", "\\\\Server\\Tape", &selected, 1, 0, &result);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(result, 0);
    // Taken (result 1) but not selected (0): being accepted and being the default printer are two
    // separate answers.
    p->OnEnumPrinter("Solvex PC", "Other", &selected, 2, 0, &result);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(result, 1);
    p->OnEnumPrinter("Solvex PC", "\\\\Server\\Tape", &selected, 2, 0, &result);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(result, 1);
    // The name kept is the one the host offered, in the host's spelling and not in the stored one.
    EXPECT_EQ(object(p)->pane()->printers().GetPrinterName(), "\\\\Server\\Tape");
}

TEST_F(PaneSettings, AskingOnATapeChangeNoAnswersPrintedWithoutPrinting) {
    auto p = started(16);  // asks on a tape change
    CParioKoviPane& pane = *object(p)->pane();
    pane.view().InsertTextAt("Shelf 4", nullptr, -1, -1, 1);
    // The label is on tape 2 while tape 3 is noted as printed last, and this difference is what
    // brings up the question.
    pane.ApplyTapeWidth(2);
    pane.view().SetLastPrintedTape(3);
    answer = IDNO;
    std::int32_t result = -1;
    ASSERT_EQ(p->OnPrint(1, &result), S_OK);
    // 1 although nothing was printed: the user's No counts as a print dealt with, so the host sees
    // no failure. The driver's count is what tells the two apart.
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadResString(211));
    EXPECT_EQ(driver.prints, 0);
    answer = IDYES;
    p->OnPrint(1, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(driver.prints, 1);
    // Noted once a print went out on tape 2. That is why the third call asks nothing, and the two
    // boxes are the No and the Yes from before.
    EXPECT_EQ(pane.view().lastPrintedTape(), 2);
    // the same tape again: no question
    p->OnPrint(1, &result);
    EXPECT_EQ(boxes.size(), 2u);
}

using TapeShellExt = PluginFixture;

TEST_F(TapeShellExt, TheTapeMethodsKeepTheirValuesAndControlsInStep) {
    auto p = started();
    auto tape = p.as<labeldesigner::shellapi::IMarloxTapeShellExt>();
    CParioKoviPane& pane = *object(p)->pane();
    std::int32_t v = -1;
    // SetTextAlignment swaps 0 and 1; 5 stores nothing
    for (const auto& [in, out] : {std::pair{0, 1}, {1, 0}, {2, 2}, {5, 2}}) {
        // Traced in order: 0 is stored as 1, 1 as 0, 2 as itself, and 5 is dropped, so the 2 from
        // the step before is read back.
        tape->SetTextAlignment(in);
        tape->GetTextAlignment(&v);
        EXPECT_EQ(v, out) << in;
    }
    tape->SetLabelLength(6000);
    tape->GetLabelLength(&v);
    EXPECT_EQ(v, 6000);
    // A positive length switches the label to fixed by itself, and the mode buttons have to follow
    // although no one clicked them.
    EXPECT_EQ(static_cast<HostNode*>(pane.lengthModeGroup.get())->selected, 1);
    tape->SetLabelLength(-5);  // fixed, the stored length unchanged
    tape->GetLabelLength(&v);
    EXPECT_EQ(v, 6000);
    tape->SetLabelLength(0);  // automatic, the fixed length kept
    tape->GetLabelLength(&v);
    // 0 stands for automatic when read as well as when set. The 6000 is still kept underneath, as
    // the view shows.
    EXPECT_EQ(v, 0);
    EXPECT_EQ(pane.view().fixedLength(), 6000);

    bool supported = false;
    tape->IsTapeWidthSupported(4, &supported);
    EXPECT_TRUE(supported);
    tape->SetTapeWidth(1, &supported);
    EXPECT_TRUE(supported);
    EXPECT_EQ(static_cast<HostNode*>(pane.tapeCombo.get())->selected, 1);
    // A width the printer does not offer answers false and leaves tape 1. This differs from the
    // pane's ApplyTapeWidth, which falls back to a narrower tape.
    tape->SetTapeWidth(7, &supported);
    EXPECT_FALSE(supported);
    EXPECT_EQ(pane.view().tapeCode(), 1);

    tape->SetBorderMode(4);
    tape->GetBorderMode(&v);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(static_cast<HostNode*>(pane.borderCombo.get())->selected, 4);
    tape->SetVerticalLabel(1);
    tape->GetVerticalLabel(&v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(static_cast<HostNode*>(pane.orientationGroup.get())->items[0].checked, 1);

    // AddText with mask 0: the current face and size, plain style, default character set
    std::int32_t ret = 0;
    tape->AddText("Box 12", "Courier", 30, 1, 0, 0, &ret);
    // A yes and not a count: six characters went in and the answer is 1. With mask 0 the face
    // "Courier" and the size 30 are ignored.
    EXPECT_EQ(ret, 1);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Box 12"));
    // There is no tab stop to delete, which is answered with 0 in the out argument.
    tape->DeleteTapStop(0, &ret);
    EXPECT_EQ(ret, 0);

    // the host's out arguments that a method leaves alone
    QString ext = "keep", filter = "keep";
    p->GetOpenFilter(&ext, &filter);
    EXPECT_EQ(ext + filter, "keepkeep");
    std::int32_t painted = 42;
    p->OnPreviewDlgPaint("x.kvl", 0, &painted);
    EXPECT_EQ(painted, 42);
    p->OnStop(&shell);
}

// Over the end of a fixed-length label the pointer takes the language library's sizing cursor:
// 209 for a horizontal label, 208 for a vertical one.
TEST_F(PluginLifeCycle, TheEndOfAFixedLabelShowsTheLanguageLibrarysSizingCursor) {
    auto p = started();
    CParioKoviLabel& v = object(p)->pane()->view();
    for (const auto& [vertical, id] : {std::pair{false, 209}, {true, 208}}) {
        SCOPED_TRACE(id);
        // Orientation, mode and length are set first, then the layout is brought up to date, and
        // the view is fitted into its own rectangle last, when the size of the label is known.
        v.SetOrientation(vertical ? 1 : 0);
        v.SetLengthMode(1);
        v.SetFixedLength(2000);
        v.UpdateLayout(true);
        v.FitViewWindow(v.geometry());
        // The image is a place to draw into, and its pixels are not looked at. The label is drawn
        // before its end zone is asked for.
        QImage shown(v.size(), QImage::Format_RGB32);
        QPainter painter(&shown);
        v.DrawTape(painter);
        painter.end();
        const QPoint end = v.endZone().center();
        // The event is made by hand and sent straight to the view, so the real pointer stays where
        // it is and the answer is there when sendEvent() returns.
        QMouseEvent over(QEvent::MouseMove, end, v.mapToGlobal(end), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &over);
        ASSERT_EQ(v.resizeState(), 1);
        const QImage library(QStringLiteral(":/KoviLANG/cursors/%1.png").arg(id));
        ASSERT_FALSE(library.isNull());
        // Both pictures are brought to the same format first, because QImage's comparison would
        // otherwise depend on how the pixmap happens to store its pixels.
        EXPECT_EQ(v.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  library.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(v.cursor().hotSpot(), QPoint(16, 16));
        // The corner at (2, 2) lies off the end zone, so the state goes back to 0 and the arrow
        // returns. This matters for the second round, which uses the same view.
        QMouseEvent away(QEvent::MouseMove, QPoint(2, 2), v.mapToGlobal(QPoint(2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&v, &away);
        EXPECT_EQ(v.resizeState(), 0);
        EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor);
    }
    p->OnStop(&shell);
}

// AddText takes from its arguments only what the mask names: the face (when one is given), the
// size in points kept as twips, the style bits, the character set (else the default set, 1).
TEST_F(TapeShellExt, AddTextTakesWhatTheMaskNames) {
    auto p = started();
    auto tape = p.as<labeldesigner::shellapi::IMarloxTapeShellExt>();
    CParioKoviPane& pane = *object(p)->pane();
    constexpr std::uint32_t face = 0x20000000u, size = 0x80000000u, charset = 0x08000000u, bold = 0x1u;
    // The format the view starts with. Whatever the mask leaves out has to come back equal to
    // this.
    const _CharFormat before = pane.view().editor()->typingFormat();
    struct Case {
        std::uint32_t mask;
        const char* fontName;
        QByteArray wantFace;
        float wantSize;
        std::uint32_t wantStyle;
        int wantCharSet;
    };
    // The same font, size 14, style 1 and character set 238 are offered in the rows, and the mask
    // decides what is taken. A size that is taken becomes 14 * 20 = 280 twips; a character set
    // that is not named becomes 1 and not the current one.
    const Case cases[] = {
        {face | size | bold | charset, "Courier New", "Courier New", 14 * 20, 1, 238},
        {face, "", before.name(), before.SizeReq, 0, 1},  // an empty face keeps the current one
        {size, "Courier New", before.name(), 14 * 20, 0, 1},
        {bold, "Courier New", before.name(), before.SizeReq, 1, 1},
    };
    for (const Case& c : cases) {
        // AddText leaves its format behind as the typing format. Without this reset the second
        // case would find Courier New and 280 twips from the first one.
        pane.view().editor()->setTypingFormat(before);
        std::int32_t ret = 0;
        ASSERT_EQ(tape->AddText("x", c.fontName, 14, 1, c.mask, 238, &ret), S_OK);
        EXPECT_EQ(ret, 1);
        const _CharFormat f = pane.view().editor()->typingFormat();
        EXPECT_EQ(f.name(), c.wantFace) << c.mask;
        EXPECT_EQ(f.SizeReq, c.wantSize) << c.mask;
        EXPECT_EQ(f.Style, c.wantStyle) << c.mask;
        EXPECT_EQ(int(f.CharSet), c.wantCharSet) << c.mask;
    }
    p->OnStop(&shell);
}

}  // namespace

namespace {

TEST_F(PluginLifeCycle, KeysTypedIntoTheStartedViewReachTheLabel) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    ASSERT_TRUE(pane.view().editor());
    // The keys go to the editor inside the view, the widget that takes the input, so this covers
    // the way from a key press to the label's text.
    QTest::keyClicks(pane.view().editor(), "Shelf 4");
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Shelf 4"));
    std::int32_t modified = 0;
    p->IsLabelModified(&modified);
    EXPECT_EQ(modified, 1);
    p->OnStop(&shell);
}

TEST_F(PluginLifeCycle, ANewLabelTakesTheHostsFaceInTheSystemCodePage) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    // 30 letters and an u-umlaut: 31 bytes in the code page, whole
    shell.fontName = QString(30, u'F') + QStringLiteral("\u00fcx");
    p->OnNew();
    EXPECT_EQ(pane.view().defaultFormat().name(), QByteArray(30, 'F') + '\xfc');
    // The host is shown the shortened name, converted back from the code page, so that its font
    // box and the label agree.
    EXPECT_EQ(shell.fontFaceShown, QString(30, u'F') + QStringLiteral("\u00fc"));
    p->OnStop(&shell);
}

TEST_F(PluginLifeCycle, UndoAndRedoOfTheHostLayTheLabelOutAndKeepTheCaret) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    ASSERT_TRUE(pane.view().editor());
    QTest::keyClicks(pane.view().editor(), "abc def");
    // Reads the first line's length anew at each call, since undo and redo lay the label out
    // again.
    const auto lineLength = [&pane] { return pane.view().editor()->layoutObject().lines().front().Lenght; };
    const float typedLength = lineLength();
    ASSERT_EQ(p->OnEditUndo(), S_OK);
    EXPECT_LT(lineLength(), typedLength);
    // One undo takes back "def" and leaves "abc " with its space, so the typing is undone in
    // pieces and not as a whole.
    EXPECT_EQ(pane.view().wholeText(), QByteArray("abc "));
    std::int32_t can = 0;
    p->CanRedo(&can);
    EXPECT_EQ(can, 1);
    ASSERT_EQ(p->OnEditRedo(), S_OK);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("abc def"));
    // laid out at once, the caret shown where the text ends
    EXPECT_FALSE(pane.view().layoutNeeded());
    // The line is as long as it was when typed. The layout has thus been redone along with the
    // text, without waiting for a paint.
    EXPECT_FLOAT_EQ(lineLength(), typedLength);
    EXPECT_EQ(pane.view().editor()->layoutObject().CaretLine(), 0);
    EXPECT_EQ(pane.view().document().text.caret(), 7);
    EXPECT_TRUE(pane.view().IsCaretShown());
    p->CanRedo(&can);
    EXPECT_EQ(can, 0);
    p->CanUndo(&can);
    EXPECT_EQ(can, 1);
    // the caret stands at the end of the restored text
    QTest::keyClicks(pane.view().editor(), "X");
    // Had the caret been left where the undo put it, the X would have landed inside the text. The
    // typed X also gives the next undo a step of its own to take back.
    EXPECT_EQ(pane.view().wholeText(), QByteArray("abc defX"));
    // and undo after redo goes back one step again
    ASSERT_EQ(p->OnEditUndo(), S_OK);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("abc def"));
    p->OnStop(&shell);
}

// The host's paste, selection and alignment calls as the shell makes them.
TEST_F(PluginLifeCycle, PasteSelectionAndAlignmentAnswerTheHostsCalls) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    // Filled with values that no answer would have, so that the empty text and the 0 prove that
    // both were written.
    QString selected = "x";
    std::int32_t length = -1;
    p->GetSelectedText(&selected, &length);
    EXPECT_EQ(selected, "");
    EXPECT_EQ(length, 0);

    // a paste prints only with "Print On Paste" set
    QGuiApplication::clipboard()->setText(QStringLiteral("Box\u00e9"));
    ASSERT_EQ(p->OnEditPaste(1), S_OK);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Box\xe9"));
    EXPECT_EQ(driver.prints, 0);
    // Set directly in the pane's preferences. The paste before it, with the same argument 1,
    // printed nothing, so it is the preference that decides.
    pane.preferences().printOnPaste = true;
    ASSERT_EQ(p->OnEditPaste(1), S_OK);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Box\xe9" "Box\xe9"));
    EXPECT_EQ(driver.prints, 1);

    // the selection in the code page, its length in bytes
    ASSERT_EQ(p->OnEditSelectAll(), S_OK);
    p->GetSelectedText(&selected, &length);
    EXPECT_EQ(selected, "Box\u00e9Box\u00e9");
    // Each "Box" with its accented letter is 4 bytes in the code page, 8 for the two. In UTF-8 it
    // would be 10.
    EXPECT_EQ(length, 8);

    // 0-3 reach the view and the host; any other value changes neither but lays the label out
    shell.textAlignment = -1;
    ASSERT_EQ(p->OnSetTextHorzAlignment(2), S_OK);
    EXPECT_EQ(pane.view().horizontalAlignment(), 2);
    EXPECT_EQ(shell.textAlignment, 2);
    shell.textAlignment = -1;
    // Makes a layout due on purpose, so that layoutNeeded() turning false below shows that the
    // call with 7 did lay the label out.
    pane.view().MarkForLayout();
    ASSERT_EQ(p->OnSetTextHorzAlignment(7), S_OK);
    EXPECT_EQ(pane.view().horizontalAlignment(), 2);
    EXPECT_EQ(shell.textAlignment, -1);
    EXPECT_FALSE(pane.view().layoutNeeded());

    // the label's shadow: a change redraws the pane at once, the value already set does not
    EventCount paints(QEvent::Paint);
    // The first paints of a new window have to be over before the filter is installed, or they
    // would be counted as well.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.window()));
    pane.installEventFilter(&paints);
    const bool shadow = pane.shadow();
    ASSERT_EQ(p->SetPrefOptLong(9, shadow ? 0 : 1), S_OK);
    EXPECT_EQ(pane.shadow(), !shadow);
    // Nothing runs the event loop between the call and this line, so the paint happened inside
    // SetPrefOptLong. A mere request to update would still give 0 here.
    EXPECT_EQ(paints.count, 1);
    ASSERT_EQ(p->SetPrefOptLong(9, shadow ? 0 : 1), S_OK);
    ASSERT_EQ(p->SetPrefOptLong(8, shadow ? 1 : 0), S_OK);  // another option: ignored
    EXPECT_EQ(pane.shadow(), !shadow);
    EXPECT_EQ(paints.count, 1);
    pane.removeEventFilter(&paints);
    p->OnStop(&shell);
}

// A label fetched over the web through the host's OnOpenURL: loaded under its URL; an empty
// resource loads nothing and answers true; a missing one answers false and nothing escapes.
TEST_F(PluginLifeCycle, OpenUrlLoadsTheFetchedLabelUnderItsUrl) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    // The plug-in makes its own sample file: the label is typed, saved to disk, and the saved
    // bytes become the body the local server sends.
    QTest::keyClicks(pane.view().editor(), "Web");
    const QString path = tmp.filePath("web.kvl");
    std::int32_t saved = 0;
    ASSERT_EQ(p->OnSave(path, 0, &saved), S_OK);
    ASSERT_EQ(saved, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FakeHttpServer server({{"/web.kvl", {200, file.readAll()}}, {"/empty.kvl", {200, QByteArray()}}, {"/gone.kvl", {404, "no"}}});
    // Empties the label, so the "Web" found after the fetch can have come from the server alone.
    ASSERT_EQ(p->OnNew(), S_OK);
    ASSERT_EQ(pane.view().wholeText(), QByteArray());

    bool value = false;
    const QString url = QString::fromLatin1(server.url("/web.kvl"));
    ASSERT_EQ(p->OnOpenURL(url, &value), S_OK);
    EXPECT_TRUE(value);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Web"));
    QString name;
    p->GetDefaultFileName(&name);
    // The label keeps the URL as its name, not the name of some temporary file.
    EXPECT_EQ(name, url);
    std::int32_t modified = -1;
    p->IsLabelModified(&modified);
    EXPECT_EQ(modified, 0);

    // Set to the opposite of the expected answer before the call, here and again below, so that an
    // answer that was not written would show.
    value = false;
    ASSERT_EQ(p->OnOpenURL(QString::fromLatin1(server.url("/empty.kvl")), &value), S_OK);
    EXPECT_TRUE(value);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Web"));
    value = true;
    ASSERT_EQ(p->OnOpenURL(QString::fromLatin1(server.url("/gone.kvl")), &value), S_OK);
    EXPECT_FALSE(value);
    // A failed fetch leaves the label that was there before it; neither the text nor the plug-in
    // suffers from the 404.
    EXPECT_EQ(pane.view().wholeText(), QByteArray("Web"));
    p->OnStop(&shell);
}

}  // namespace

namespace {

using PaneDialogs = PluginFixture;

TEST_F(PaneDialogs, TheDialogsOfTheMenusChangeTheLabelAndGiveTheFocusBack) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    // The runner is process-wide, and the one installed below refers to locals of this test, so
    // the old one is put back at the end.
    DialogRunner saved = paneDialogRunner();
    QStringList shown;
    // Takes the place of running a dialog modally: it gets the dialog ready made, works its
    // controls and returns the result code the pane then acts on.
    paneDialogRunner() = [&](QDialog& d) {
        shown << d.metaObject()->className();
        if (auto* borders = qobject_cast<CBordersDlg*>(&d)) {
            d.show();
            borders->list()->setCurrentIndex(4);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Accepted);  // the picture dialog with nothing chosen
    };
    const int focus = shell.focusRequests;
    shell.menu(LoadResString(149))->pick();  // Borders...
    EXPECT_EQ(pane.view().border(), 4);
    EXPECT_EQ(static_cast<HostNode*>(pane.borderCombo.get())->selected, 4);
    shell.menu(LoadResString(130))->pick();  // Picture...: nothing chosen
    ASSERT_FALSE(boxes.empty());
    // Accepting the picture dialog without a file leads to a message and not to an insertion.
    EXPECT_EQ(boxes.back().text, LoadResString(197));
    shell.menu(LoadResString(150))->pick();  // Tabs...: taken unchanged
    EXPECT_EQ(shown, (QStringList{"tape::CBordersDlg", "tape::CInsertGraphicDlg", "tape::CTabsDlg"}));
    EXPECT_EQ(pane.view().tabStops().count(), 0);
    // At least one request for each of the three dialogs, the picture dialog included, although it
    // ended in a message.
    EXPECT_GE(shell.focusRequests, focus + 3);

    // the symbol picker: modeless, once; a character chosen replaces the selection in its face
    shell.menu(LoadResString(128))->pick();
    QWidget* picker = pane.symbolPicker();
    ASSERT_TRUE(picker);
    shell.designerToolbar->children.back()->pick();  // the symbol button shows the same one
    EXPECT_EQ(pane.symbolPicker(), picker);
    SymbolChoice choice;
    choice.code = 0xB0;
    std::strcpy(choice.face, "Symbol");
    // The choice travels as a pointer inside a message argument, as in a window message, so choice
    // has to live until the call returns.
    pane.OnSymbolPickerMessage(editorMessages().SymbolPickerSelchar, 0xB0, reinterpret_cast<intptr_t>(&choice));
    EXPECT_EQ(pane.view().wholeText(), QByteArray("\xB0"));
    // The picker reports its own end. The pane has to forget it then, or the next menu pick would
    // work with a window that is gone.
    pane.OnSymbolPickerMessage(editorMessages().SymbolPickerDestroy, 0, 0);
    EXPECT_FALSE(pane.symbolPicker());
    // the picker's own keys: Insert hands the chosen character to the pane, Close takes it down
    shell.menu(LoadResString(128))->pick();
    auto* own = qobject_cast<CSymbolPickerDlg*>(pane.symbolPicker());
    ASSERT_TRUE(own);
    // Selects in the grid and presses the real button, so the message that was written by hand
    // above is now sent by the picker itself.
    own->grid()->map()->Select(0xB1);
    QTest::mouseClick(own->insertButton(), Qt::LeftButton);
    // The second character goes behind the first, since nothing is selected.
    EXPECT_EQ(pane.view().wholeText(), QByteArray("\xB0\xB1"));
    // The Close key has no accessor and is found by its object name "2".
    QTest::mouseClick(own->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    EXPECT_FALSE(pane.symbolPicker());

    // the preferences page in the host's dialog: taken unless cancelled
    QWidget hostPage;
    ASSERT_EQ(p->ShowPreferencesTab(platform::windowHandle(&hostPage)), S_OK);
    auto* page = hostPage.findChild<CPreferencesDlg*>();
    ASSERT_TRUE(page);
    page->printOnPaste = 1;
    // The argument says whether the page was cancelled: 1 throws the change away, 0 takes it.
    p->ClosePreferencesTab(1);
    EXPECT_FALSE(pane.preferences().printOnPaste);
    p->ShowPreferencesTab(platform::windowHandle(&hostPage));
    // Looked up again because each ShowPreferencesTab is followed by a Close that takes its page
    // down; the pointer from the first round is not reused.
    hostPage.findChild<CPreferencesDlg*>()->printOnPaste = 1;
    p->ClosePreferencesTab(0);
    EXPECT_TRUE(pane.preferences().printOnPaste);
    EXPECT_FALSE(hostPage.findChild<CPreferencesDlg*>());
    paneDialogRunner() = saved;
    p->OnStop(&shell);
}

}  // namespace

namespace {

TEST_F(PluginLifeCycle, AHostThatTakesThePaneDownWithItsViewportLeavesAPlugInThatFailsCleanly) {
    auto p = create();
    enumerate(p.get(), "Tape", "Solvex PC");
    {
        // The host is in an inner block while the plug-in is outside it, the reverse of the usual
        // order: here the shell and its viewport die first.
        RecordingShell host;
        host.viewport.show();
        std::int32_t cx = 600, cy = 200;
        ASSERT_EQ(p->OnStart(&host, &cx, &cy), S_OK);
        p->OnStop(&host);
    }  // the viewport goes, and the pane inside it
    // Qt deletes the pane together with its parent viewport. The object has to notice this, as a
    // stale pointer would make the calls below run into a deleted widget.
    EXPECT_EQ(object(p)->pane(), nullptr);
    EXPECT_TRUE(failed(p->OnNew()));
    std::int32_t result = -1;
    EXPECT_TRUE(failed(p->OnPrint(1, &result)));
    // The object must not delete the pane a second time. That the module can be unloaded
    // afterwards shows that the object really came to its end.
    p.reset();  // the last release finds no pane to destroy
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace

namespace {

// The pane's dialogs answered by a script: each step gets the shown dialog and answers it.
struct ScriptedDialogs {
    // Initialised before the constructor's body runs, so it holds the runner that was in place
    // before this one.
    DialogRunner saved = paneDialogRunner();
    // May be replaced between two dialogs. With no step set, a dialog is answered as cancelled.
    std::function<int(QDialog&)> step;
    ScriptedDialogs() {
        // The dialog is really shown, because pressOk() tells an accepted dialog from a refused
        // one by whether it is still visible. The lambda holds this, so the destructor has to put
        // the old runner back.
        paneDialogRunner() = [this](QDialog& d) {
            d.show();
            return step ? step(d) : int(QDialog::Rejected);
        };
    }
    ~ScriptedDialogs() { paneDialogRunner() = saved; }
};

// Presses OK as a finger does; the dialog's answer (Rejected while it stays open).
int pressOk(QDialog& d, QPushButton* ok) {
    // An OK that is refused leaves the dialog open, and the script then ends it as cancelled. The
    // result is read only from a dialog that has closed itself.
    ok->click();
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

TEST_F(PaneDialogs, BarcodeDialogInsertsEditsAndRefusesBadData) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    ScriptedDialogs script;
    pane.InsertText("1234");  // selected: the dialog starts with it

    // Insert ▸ Barcode...: Code 128 C preselected from the selected digits; OK puts it in their place
    script.step = [&](QDialog& d) {
        auto* dlg = qobject_cast<CBarcodeDlg*>(&d);
        EXPECT_TRUE(dlg);
        if (!dlg) return int(QDialog::Rejected);
        EXPECT_EQ(dlg->dataEdit()->text(), "1234");
        EXPECT_EQ(dlg->symbologyList()->currentIndex(), BcCode128C);
        dlg->textPositionButton(TextAbove)->click();
        return pressOk(d, dlg->okButton());
    };
    shell.menu(LoadResString(131))->pick();
    // A barcode is one character of the text, however long its data. It has taken the place of the
    // four selected digits, so the length drops from 4 to 1 and it stands at index 0.
    ASSERT_EQ(pane.view().textLength(), 1);
    CCharRecBarcode* bar = pane.view().barcodeAt(0);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->data, "1234");
    EXPECT_EQ(bar->symbology, BcCode128C);
    EXPECT_EQ(bar->textPosition, TextAbove);
    EXPECT_EQ(bar->size, SizeMedium);
    // A new barcode takes the whole extent across the tape as its height; its width follows from
    // the data.
    EXPECT_EQ(bar->height, pane.view().ExtentAcrossTape());
    EXPECT_GT(bar->width, 0);

    // the selected barcode starts the dialog and is replaced; Cancel leaves it as it was
    pane.view().SelectAll();
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CBarcodeDlg*>(&d);
        EXPECT_EQ(dlg->dataEdit()->text(), "1234");
        EXPECT_TRUE(dlg->textPositionButton(TextAbove)->isChecked());
        // Size and data are changed and then the dialog is cancelled. The checks after it show
        // that the dialog works on a copy and not on the record in the text.
        dlg->sizeButton(SizeLarge)->click();
        dlg->dataEdit()->setText("ABC");
        return int(QDialog::Rejected);
    };
    pane.InsertBarcode();
    ASSERT_EQ(pane.view().textLength(), 1);
    EXPECT_EQ(pane.view().barcodeAt(0)->data, "1234");
    EXPECT_EQ(pane.view().barcodeAt(0)->size, SizeMedium);

    pane.view().SelectAll();
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CBarcodeDlg*>(&d);
        dlg->sizeButton(SizeLarge)->click();
        dlg->dataEdit()->setText("ABC-9");
        dlg->symbologyList()->setCurrentIndex(BcCode39);
        // In Qt, setCurrentIndex() does not emit activated(), which is kept for a choice made by
        // the user. The signal is sent by hand so that the dialog reacts as it would to a click.
        emit dlg->symbologyList()->activated(BcCode39);
        return pressOk(d, dlg->okButton());
    };
    pane.InsertBarcode();
    ASSERT_EQ(pane.view().textLength(), 1);
    EXPECT_EQ(pane.view().barcodeAt(0)->data, "ABC-9");
    EXPECT_EQ(pane.view().barcodeAt(0)->symbology, BcCode39);
    EXPECT_EQ(pane.view().barcodeAt(0)->size, SizeLarge);

    // data the symbology refuses: its message, with a Help key, and the dialog stays open
    pane.view().SelectAll();
    boxes.clear();
    bool stayedOpen = false;
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CBarcodeDlg*>(&d);
        dlg->dataEdit()->setText("12AB");
        dlg->symbologyList()->setCurrentIndex(BcEan13);
        emit dlg->symbologyList()->activated(BcEan13);
        dlg->okButton()->click();
        // Noted inside the script, while the dialog still exists; after InsertBarcode() there
        // would be nothing left to ask.
        stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
        EXPECT_EQ(dlg->dataEdit()->text(), "12AB");  // nothing typed is lost
        return int(QDialog::Rejected);
    };
    pane.InsertBarcode();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.size(), 1u);
    // Asks the same function the dialog's message is expected to come from, so the check is about
    // the message reaching the box with its help id and not about its wording.
    const auto message = barcodeOkMessage(BcEan13, "12AB");
    ASSERT_TRUE(message);
    EXPECT_EQ(boxes[0].text, message->text);
    EXPECT_EQ(boxes[0].caption, LoadResString(176));
    EXPECT_EQ(boxes[0].helpId, message->helpContext);
    EXPECT_TRUE(boxes[0].helpButton);
    EXPECT_EQ(pane.view().barcodeAt(0)->data, "ABC-9");
    p->OnStop(&shell);
}

TEST_F(PaneDialogs, ABarcodeLongerThanTheFixedLabelAsksToGoAutomatic) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    ScriptedDialogs script;
    pane.ApplyLengthMode(1);
    // The shortest fixed length leaves too little room for eight characters as a barcode, which
    // brings up the question below.
    pane.view().SetFixedLength(pane.view().minimumLength());
    pane.LayOut(true);
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CBarcodeDlg*>(&d);
        dlg->dataEdit()->setText("12345678");
        return pressOk(d, dlg->okButton());
    };
    answer = IDNO;  // the barcode is dropped
    pane.InsertBarcode();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadResString(210));
    // No means neither half is done: the barcode is not inserted and the label stays at its fixed
    // length.
    EXPECT_EQ(pane.view().textLength(), 0);
    EXPECT_EQ(pane.view().lengthMode(), 1);

    answer = IDYES;  // automatic length, and in it goes
    pane.InsertBarcode();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(pane.view().lengthMode(), 0);
    // The menu has to follow the mode that the answer changed, although no one touched the menu.
    EXPECT_EQ(pane.menuState(keys::lengthMenu), keys::automatic);
    ASSERT_EQ(pane.view().textLength(), 1);
    EXPECT_TRUE(pane.view().barcodeAt(0));
    p->OnStop(&shell);
}

TEST_F(PaneDialogs, TabStopsAreSetMovedClearedAndReadBackByTheView) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    pane.setMeasurementUnit(0);  // inches
    ScriptedDialogs script;
    // The order of the dialog: alignment and position first, then the Set key, which makes a stop
    // out of the two.
    const auto setAt = [](CTabsDlg& d, const char* text, int kind) {
        d.alignmentButton(kind)->click();
        d.positionEdit()->setText(QString::fromLatin1(text));
        d.setKey()->click();
    };
    script.step = [&](QDialog& d) {
        auto* dlg = qobject_cast<CTabsDlg*>(&d);
        EXPECT_TRUE(dlg);
        if (!dlg) return int(QDialog::Rejected);
        EXPECT_EQ(dlg->list()->count(), 0);
        EXPECT_TRUE(dlg->alignmentButton(0)->isChecked());
        EXPECT_EQ(dlg->intervalEdit()->text(), "0.18 inch");
        // Entered out of order and with one position twice. The list keeps stops by position, so
        // the four entries end up as three: 0.5, 1 and 2 inches.
        setAt(*dlg, "1", 1);
        setAt(*dlg, "0.5in", 2);
        setAt(*dlg, "2", 0);
        setAt(*dlg, "1", 3);  // the stop at one inch becomes a decimal one
        EXPECT_EQ(dlg->list()->count(), 3);
        // The stop set last is the current one. One inch lies behind the half inch, hence row 1.
        EXPECT_EQ(dlg->list()->currentRow(), 1);
        dlg->intervalEdit()->clear();
        // Typed as keys after clearing the field, so the dialog sees it as the user's input.
        QTest::keyClicks(dlg->intervalEdit(), "0.25");
        return pressOk(d, dlg->okButton());
    };
    shell.menu(LoadResString(150))->pick();
    // A reference into the view and not a copy: the later checks through it see what the following
    // dialogs changed.
    const CTabStopList& stops = pane.view().tabStops();
    ASSERT_EQ(stops.count(), 3);
    // The fields are alignment, position in twips and id. Half an inch is 0.5 * 1440 = 720, and
    // stops made in the dialog have the id -1.
    EXPECT_EQ(stops.at(0), (TabStop{2, 720, -1}));
    EXPECT_EQ(stops.at(1), (TabStop{3, 1440, -1}));
    EXPECT_EQ(stops.at(2), (TabStop{0, 2880, -1}));
    // 0.25 inch * 1440 = 360 twips.
    EXPECT_EQ(pane.view().tabInterval(), 360);
    // The host's ruler holds the pairs the other way round, position first and alignment second.
    EXPECT_EQ(shell.rulerTabs, (std::vector<std::pair<int, int>>{{720, 2}, {1440, 3}, {2880, 0}}));

    // moved: cleared at 2 inches, set at 3; the interval of 10 inches is not taken
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CTabsDlg*>(&d);
        EXPECT_EQ(dlg->list()->count(), 3);
        EXPECT_EQ(dlg->positionEdit()->text(), "0.50 inch");  // the first stop shown
        EXPECT_TRUE(dlg->alignmentButton(2)->isChecked());
        dlg->list()->setCurrentRow(2);
        EXPECT_EQ(dlg->positionEdit()->text(), "2.00 inch");
        dlg->clearKey()->click();
        // The cleared stop was the last one, so the selection moves up to row 1 and the alignment
        // buttons show that stop.
        EXPECT_EQ(dlg->list()->currentRow(), 1);  // the new last one
        EXPECT_TRUE(dlg->alignmentButton(3)->isChecked());
        setAt(*dlg, "3", 1);
        dlg->intervalEdit()->clear();
        QTest::keyClicks(dlg->intervalEdit(), "10");
        return pressOk(d, dlg->okButton());
    };
    pane.ShowTabsDialog();
    ASSERT_EQ(stops.count(), 3);
    EXPECT_EQ(stops.at(2), (TabStop{1, 4320, -1}));
    // The interval of 10 inches is dropped without holding up the dialog: the moved stop (3 * 1440
    // = 4320) is taken and the interval stays 360.
    EXPECT_EQ(pane.view().tabInterval(), 360);

    // Cancel changes nothing; Clear All and OK empty the ruler too
    const CTabStopList before = [&] {
        // A real copy is needed, since comparing the reference stops with itself would hold
        // whatever the cancelled dialog did.
        CTabStopList l;
        l.CopyFrom(stops);
        return l;
    }();
    script.step = [&](QDialog& d) {
        static_cast<CTabsDlg*>(&d)->clearAllKey()->click();
        return int(QDialog::Rejected);
    };
    pane.ShowTabsDialog();
    EXPECT_EQ(stops, before);
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CTabsDlg*>(&d);
        dlg->clearAllKey()->click();
        EXPECT_EQ(dlg->list()->count(), 0);
        return pressOk(d, dlg->okButton());
    };
    pane.ShowTabsDialog();
    EXPECT_EQ(stops.count(), 0);
    // The host's ruler has to be emptied as well, or it would go on showing stops the label no
    // longer has.
    EXPECT_TRUE(shell.rulerTabs.empty());
    p->OnStop(&shell);
}

// Tab stops the user sets on the host's ruler are read one after the other into the label; the
// ruler keeps them as the user set them (its own indexes stay good) and the focus stays where it is.
// The pane's own pull sends them back, in the label's order.
TEST_F(PaneDialogs, TabStopsSetOnTheRulerAreReadIntoTheLabel) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    ASSERT_TRUE(shell.tabStopHandler);
    auto sink = shell.tabStopHandler.as<labeldesigner::shellapi::IMarloxTabStopEvent>();
    ASSERT_TRUE(sink);
    const std::vector<std::pair<int, int>> asSet{{1440, 0}, {720, 1}};  // the later stop set first
    // The ruler is filled before the event is sent, because the pane reads the stops from the
    // ruler. The event names one stop and both arrive in the label.
    shell.rulerTabs = asSet;
    const int focus = shell.focusRequests;
    EXPECT_EQ(sink->OnTabStopEvent(0, 7, 720, 1), S_OK);
    const CTabStopList& stops = pane.view().tabStops();
    ASSERT_EQ(stops.count(), 2);
    // The label sorts by position and numbers the ids in that order: 720 gets id 0 although it is
    // second on the ruler.
    EXPECT_EQ(stops.at(0).position, 720);
    EXPECT_EQ(stops.at(0).kind, 1);
    EXPECT_EQ(stops.at(0).id, 0);
    EXPECT_EQ(stops.at(1).position, 1440);
    EXPECT_EQ(stops.at(1).id, 1);
    // The ruler must not be rewritten in sorted order here, as the host is still working with the
    // order the user made.
    EXPECT_EQ(shell.rulerTabs, asSet);
    EXPECT_EQ(shell.focusRequests, focus);
    pane.PullTabStops();
    EXPECT_EQ(shell.rulerTabs, (std::vector<std::pair<int, int>>{{720, 1}, {1440, 0}}));
    p->OnStop(&shell);
}

// A ruler stop dragged so far that the text no longer fits the fixed-length label: the label keeps
// its old stops, the ruler gets them back and the host is asked for the focus.
TEST_F(PaneDialogs, ARulerStopThatPushesTheTextOffAFixedLabelGoesBack) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    auto sink = shell.tabStopHandler.as<labeldesigner::shellapi::IMarloxTabStopEvent>();
    ASSERT_TRUE(sink);
    pane.ApplyLengthMode(1);
    // 2880 twips are two inches, enough for "A", a tab to the stop at 720 (half an inch) and "B".
    pane.view().SetFixedLength(2880);
    pane.LayOut(true);
    pane.InsertText("A\tB");
    shell.rulerTabs = {{720, 1}};
    // The first event brings in a stop that fits. It is the state the label has to fall back to
    // when the next one is refused.
    EXPECT_EQ(sink->OnTabStopEvent(0, 0, 720, 1), S_OK);
    ASSERT_EQ(pane.view().tabStops().count(), 1);
    const int focus = shell.focusRequests;
    // 12960 twips are 9 inches, more than four times the label's length, so "B" would fall off its
    // end.
    shell.rulerTabs = {{12960, 1}};  // dragged far beyond the label's end
    EXPECT_EQ(sink->OnTabStopEvent(2, 0, 12960, 1), S_OK);
    ASSERT_EQ(pane.view().tabStops().count(), 1);
    EXPECT_EQ(pane.view().tabStops().at(0).position, 720);
    EXPECT_EQ(shell.rulerTabs, (std::vector<std::pair<int, int>>{{720, 1}}));
    // Exactly one request, in contrast to a stop that is accepted, which leaves the focus where it
    // is.
    EXPECT_EQ(shell.focusRequests, focus + 1);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("A\tB"));
    p->OnStop(&shell);
}

TEST_F(PaneDialogs, TabStopsThatPushTheTextOffAFixedLabelAreRolledBack) {
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    pane.setMeasurementUnit(0);
    ScriptedDialogs script;
    pane.ApplyLengthMode(1);
    pane.view().SetFixedLength(2880);
    pane.LayOut(true);
    pane.InsertText("A\tB");
    ASSERT_EQ(pane.view().textLength(), 3);
    // Taken before the dialog because both its changes, the stop and the interval, have to be
    // rolled back together.
    const int interval = pane.view().tabInterval();
    script.step = [&](QDialog& d) {
        auto* dlg = static_cast<CTabsDlg*>(&d);
        // Inches, as the unit was set to 0 above: 9 * 1440 = 12960 twips on a label of 2880.
        dlg->positionEdit()->setText("9");  // far beyond the label's end
        dlg->setKey()->click();
        dlg->intervalEdit()->clear();
        QTest::keyClicks(dlg->intervalEdit(), "8");
        return pressOk(d, dlg->okButton());
    };
    pane.ShowTabsDialog();
    EXPECT_EQ(pane.view().tabStops().count(), 0);
    EXPECT_EQ(pane.view().tabInterval(), interval);
    EXPECT_EQ(pane.view().wholeText(), QByteArray("A\tB"));
    // No stop was there before the dialog, so after the rollback the ruler has to be empty too.
    EXPECT_TRUE(shell.rulerTabs.empty());
    p->OnStop(&shell);
}

}  // namespace

// Late-bound calls by dispatch id reach both shell interfaces, each by its own ids, where MarloxLbl's
// type library is registered; without it they fail and the vtable calls still work.
TEST_F(TapeShellExt, LateBoundCallsNeedMarloxLblsTypeLibraryAndKeepEachInterfacesIds) {
    auto p = started();
    auto tape = p.as<labeldesigner::shellapi::IMarloxTapeShellExt>();
    // the shell interface's own dispatch part: the object has no IDispatch entry of its own
    auto shellExt = p.as<labeldesigner::shellapi::IMarloxShellExtensible>();
    ASSERT_TRUE(shellExt);
    // The interface pointer itself is used as IDispatch, and with it go the ids of the shell
    // interface. The tape pointer used below has its own set.
    platform::com::IDispatch* dispatch = shellExt.get();
    const QUuid libid{"{09DAFAE0-8EB0-11D2-8E5D-00A02415E90F}"};
    // Makes sure the library is absent at first, whatever was registered before, so that the
    // failing half of the test is a true one.
    platform::com::unregisterTypeLib(libid, "2.0");
    platform::com::DISPID id = 0;
    // Without the library there is nothing to look names up in, so even a plain name lookup fails,
    // while the direct call below works.
    EXPECT_EQ(dispatch->GetIDsOfNames("GetDefaultFileName", &id), platform::com::hr(0x8002801D));
    std::int32_t v = -1;
    EXPECT_EQ(tape->GetVerticalLabel(&v), S_OK);  // through the vtable: no library needed

    ASSERT_EQ(platform::com::registerTypeLib(libid, "2.0", "Marlox", tmp.path()), S_OK);
    ASSERT_EQ(dispatch->GetIDsOfNames("GetDefaultFileName", &id), S_OK);
    EXPECT_EQ(id, 207);
    std::vector<platform::com::Variant> none;
    platform::com::Variant name;
    ASSERT_EQ(dispatch->Invoke(id, platform::com::InvokeKind::Method, none, &name), S_OK);
    QString byVtable;
    p->GetDefaultFileName(&byVtable);
    // The result of the late-bound call has to be the out argument of the direct one.
    EXPECT_EQ(name, platform::com::Variant(byVtable));

    // 202 is OnStart on the shell interface and SetVerticalLabel on the tape one
    ASSERT_EQ(tape->GetIDsOfNames("SetVerticalLabel", &id), S_OK);
    EXPECT_EQ(id, 202);
    std::vector<platform::com::Variant> on{platform::com::Variant(std::int32_t(1))};
    EXPECT_EQ(tape->Invoke(202, platform::com::InvokeKind::Method, on, nullptr), S_OK);
    platform::com::Variant vertical;
    std::vector<platform::com::Variant> args;
    ASSERT_EQ(tape->Invoke(201, platform::com::InvokeKind::Method, args, &vertical), S_OK);
    EXPECT_EQ(vertical, platform::com::Variant(std::int32_t(1)));
    // OnStart with no arguments: the missing shell object is noticed first and gives a type
    // mismatch. Given the shell but not the size, the same method answers DISP_E_BADPARAMCOUNT, as
    // the next test shows.
    EXPECT_EQ(dispatch->Invoke(202, platform::com::InvokeKind::Method, args, nullptr), platform::com::DISP_E_TYPEMISMATCH);
    // in/out arguments come back in their places
    std::vector<platform::com::Variant> size{platform::com::Variant(std::int32_t(0)), platform::com::Variant(std::int32_t(0))};
    // 264 answers as GetLabelSize. The two zeros are in/out arguments and come back filled with
    // the size.
    ASSERT_EQ(dispatch->Invoke(264, platform::com::InvokeKind::Method, size, nullptr), S_OK);
    std::int32_t cx = 0, cy = 0;
    p->GetLabelSize(&cx, &cy);
    EXPECT_EQ(size[0], platform::com::Variant(cx));
    EXPECT_GT(cx, 0);
    // An id the interface does not have is told apart from wrong arguments by its own error code.
    EXPECT_EQ(dispatch->Invoke(299, platform::com::InvokeKind::Method, args, nullptr), platform::com::DISP_E_MEMBERNOTFOUND);
    // the methods that do nothing leave the caller's out arguments and result as they came
    for (const platform::com::DISPID filter : {208, 209}) {
        std::vector<platform::com::Variant> ext{platform::com::Variant("keep")};
        platform::com::Variant text("keep too");
        ASSERT_EQ(dispatch->Invoke(filter, platform::com::InvokeKind::Method, ext, &text), S_OK);
        EXPECT_EQ(ext[0], platform::com::Variant("keep")) << filter;
        EXPECT_EQ(text, platform::com::Variant("keep too")) << filter;
    }
    std::vector<platform::com::Variant> paint{platform::com::Variant("x.kvl"), platform::com::Variant(std::int32_t(0))};
    platform::com::Variant painted(std::int32_t(42));
    ASSERT_EQ(dispatch->Invoke(220, platform::com::InvokeKind::Method, paint, &painted), S_OK);
    EXPECT_EQ(painted, platform::com::Variant(std::int32_t(42)));
    // OnOpen loads the file and answers in its result; the caller's label name comes back as it went
    const QString file = tmp.path() + "/late.kvl";
    std::vector<platform::com::Variant> save{platform::com::Variant(file), platform::com::Variant(std::int32_t(0))};
    platform::com::Variant saved;
    // 210 saves the label to the path, which makes the file that the late-bound open then loads.
    ASSERT_EQ(dispatch->Invoke(210, platform::com::InvokeKind::Method, save, &saved), S_OK);
    ASSERT_EQ(saved, platform::com::Variant(std::int32_t(1)));
    std::vector<platform::com::Variant> open{platform::com::Variant(file), platform::com::Variant("the caller's name"),
                                             platform::com::Variant(std::int32_t(1))};
    platform::com::Variant opened;
    ASSERT_EQ(dispatch->Invoke(205, platform::com::InvokeKind::Method, open, &opened), S_OK);
    EXPECT_EQ(opened, platform::com::Variant(std::int32_t(1)));
    EXPECT_EQ(open[1], platform::com::Variant("the caller's name"));
    // the tape interface's VARIANT_BOOLs read -1 for true
    std::vector<platform::com::Variant> width{platform::com::Variant(std::int32_t(2))};
    // Both are called with width 2, which this printer offers, so both have to say yes.
    for (const platform::com::DISPID call : {214, 215}) {
        platform::com::Variant yes;
        ASSERT_EQ(tape->Invoke(call, platform::com::InvokeKind::Method, width, &yes), S_OK);
        EXPECT_EQ(yes.toInt(), -1) << call;
    }
    // The registration outlasts the object, so the test takes back what it registered.
    platform::com::unregisterTypeLib(libid, "2.0");
}

// OnStop (203) and OnStart (202) late bound: the host's shell object goes as an object argument,
// the size comes back in its places; an argument that is no shell object is a type mismatch.
TEST_F(TapeShellExt, OnStartAndOnStopAnswerLateBoundCallsWithTheHostsShellObject) {
    using platform::com::Variant;
    auto p = started();
    CParioKoviPane* pane = object(p)->pane();
    ASSERT_TRUE(pane->isVisible());
    auto shellExt = p.as<labeldesigner::shellapi::IMarloxShellExtensible>();
    platform::com::IDispatch* dispatch = shellExt.get();
    const QUuid libid{"{09DAFAE0-8EB0-11D2-8E5D-00A02415E90F}"};
    ASSERT_EQ(platform::com::registerTypeLib(libid, "2.0", "Marlox", tmp.path()), S_OK);
    // A number in the place of the shell object. The call has to be refused before anything is
    // stopped, which is why the pane is still visible afterwards.
    std::vector<Variant> notAShell{Variant(std::int32_t(5))};
    EXPECT_EQ(dispatch->Invoke(203, platform::com::InvokeKind::Method, notAShell, nullptr), platform::com::DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(pane->isVisible());

    // The shell goes in wrapped as an object argument, the same shell that the direct start was
    // given.
    std::vector<Variant> stop{Variant::object(&shell)};
    ASSERT_EQ(dispatch->Invoke(203, platform::com::InvokeKind::Method, stop, nullptr), S_OK);
    EXPECT_FALSE(pane->isVisible());
    std::vector<Variant> start{Variant::object(&shell), Variant(std::int32_t(800)), Variant(std::int32_t(300))};
    ASSERT_EQ(dispatch->Invoke(202, platform::com::InvokeKind::Method, start, nullptr), S_OK);
    EXPECT_TRUE(pane->isVisible());
    // What comes back is the pane's real size, whatever was asked for with 800 and 300.
    EXPECT_EQ(start[1], Variant(std::int32_t(pane->width())));
    EXPECT_EQ(start[2], Variant(std::int32_t(pane->height())));
    std::vector<Variant> tooFew{Variant::object(&shell)};
    EXPECT_EQ(dispatch->Invoke(202, platform::com::InvokeKind::Method, tooFew, nullptr), platform::com::DISP_E_BADPARAMCOUNT);
    platform::com::unregisterTypeLib(libid, "2.0");
    p->OnStop(&shell);
}

// The event handler's interfaces answer late-bound calls too, each by its own ids, where MarloxLbl's
// type library is registered; the handler's own interface has no methods.
TEST_F(TapeShellExt, TheEventHandlersInterfacesAnswerLateBoundCallsByTheirOwnIds) {
    using namespace labeldesigner::shellapi;
    using platform::com::Variant;
    auto p = started();
    CParioKoviPane& pane = *object(p)->pane();
    CParioKoviEventHandler* h = object(p)->handler(3);
    // One handler seen through five interfaces. Each pointer leads to its own dispatch part, so
    // the same id can mean another method: 201 is OnKeyDownEvent on the combo interface and
    // OnEvent on the notify one.
    IMarloxTBCmbEvent* cmb = h;
    IMarloxNotifyEvent* notify = h;
    IMarloxTBGroupCtrlEvent* group = h;
    IMarloxTabStopEvent* tabs = h;
    IParioKoviEventHandler* own = h;
    const QUuid libid{"{09DAFAE0-8EB0-11D2-8E5D-00A02415E90F}"};
    // Wraps plain numbers as arguments in the order of the method's parameters.
    const auto longs = [](std::initializer_list<std::int32_t> v) {
        std::vector<Variant> out;
        for (std::int32_t x : v) out.emplace_back(x);
        return out;
    };
    platform::com::unregisterTypeLib(libid, "2.0");
    platform::com::DISPID id = 0;
    EXPECT_EQ(cmb->GetIDsOfNames("OnItemSelectEvent", &id), platform::com::hr(0x8002801D));
    auto select = longs({2008, 0, 3, 3});
    // The call fails as a whole without the library. The border is checked as well, so that a call
    // which reported an error but still acted would be found.
    EXPECT_EQ(cmb->Invoke(204, platform::com::InvokeKind::Method, select, nullptr), platform::com::hr(0x8002801D));
    EXPECT_NE(pane.view().border(), 3);

    ASSERT_EQ(platform::com::registerTypeLib(libid, "2.0", "Marlox", tmp.path()), S_OK);
    const struct {
        platform::com::IDispatch* dispatch;
        const char* name;
        platform::com::DISPID id;
    } names[] = {{cmb, "OnKeyPressEvent", 202},   {cmb, "OnCmbDrawItemEvent", 203}, {cmb, "OnKeyDownEvent", 201},
                 {cmb, "OnItemSelectEvent", 204}, {cmb, "OnCmbMeasureItemEvent", 205}, {notify, "OnEvent", 201},
                 {group, "OnItemEvent", 201},     {tabs, "OnTabStopEvent", 201}};
    for (const auto& n : names) {
        id = 0;
        EXPECT_EQ(n.dispatch->GetIDsOfNames(n.name, &id), S_OK) << n.name;
        EXPECT_EQ(id, n.id) << n.name;
    }
    // A name that belongs to the group interface is unknown on this one, so the lookups do not run
    // into each other.
    EXPECT_EQ(notify->GetIDsOfNames("OnItemEvent", &id), platform::com::DISP_E_UNKNOWNNAME);
    EXPECT_NE(own->GetIDsOfNames("OnEvent", &id), S_OK);  // the handler's own interface has no members

    // 201 is a different method on each interface
    select = longs({2008, 0, 3, 3});
    ASSERT_EQ(cmb->Invoke(204, platform::com::InvokeKind::Method, select, nullptr), S_OK);
    // The same arguments as in the failed call above now set border 3, so the registered library
    // made the difference.
    EXPECT_EQ(pane.view().border(), 3);
    // 1001 is the event of the vertical menu entry, sent through the notify interface.
    auto vertical = longs({1001, 0});
    ASSERT_EQ(notify->Invoke(201, platform::com::InvokeKind::Method, vertical, nullptr), S_OK);
    EXPECT_TRUE(pane.view().isVertical());
    // Item 1 of the length mode group is fixed length, as in the tests that click it.
    auto fixed = longs({2001, 0, 1});
    ASSERT_EQ(group->Invoke(201, platform::com::InvokeKind::Method, fixed, nullptr), S_OK);
    EXPECT_EQ(pane.view().lengthMode(), 1);
    // in/out arguments come back unchanged in their places
    auto key = longs({4, 0, 65, 2});
    ASSERT_EQ(cmb->Invoke(201, platform::com::InvokeKind::Method, key, nullptr), S_OK);
    EXPECT_EQ(key[2], Variant(std::int32_t(65)));
    auto height = longs({8, 1, 17});
    ASSERT_EQ(cmb->Invoke(205, platform::com::InvokeKind::Method, height, nullptr), S_OK);
    EXPECT_EQ(height[2], Variant(std::int32_t(17)));
    // One argument where four are needed: the count is checked before the method runs.
    auto tooFew = longs({2008});
    EXPECT_EQ(cmb->Invoke(204, platform::com::InvokeKind::Method, tooFew, nullptr), platform::com::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(tabs->Invoke(202, platform::com::InvokeKind::Method, tooFew, nullptr), platform::com::DISP_E_MEMBERNOTFOUND);
    platform::com::unregisterTypeLib(libid, "2.0");
    p->OnStop(&shell);
}
