// The add-in object, its module and registration, and the detection of its host.
#include "hostfakes.h"
#include "officeaddin/module/module.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fakes;
using platform::RegistryRoot;

namespace {

// Gives each test a station home of its own in a temporary directory. TearDown clears the setting
// while tmp still exists, because the member is destroyed only with the fixture; a later test
// therefore doesn't inherit the path of a removed directory.
struct StationFixture : testing::Test {
    QTemporaryDir tmp;
    void SetUp() override { platform::setStationHome(tmp.path()); }
    void TearDown() override { platform::setStationHome({}); }
};

using AddInRegistration = StationFixture;

// Runs one life cycle in order: per-user keys, registration, creation, unregistration. Each stage
// checks the state the stage before it left, so the blocks can't be reordered or split without
// repeating the set-up.
TEST_F(AddInRegistration, RegistersTheClassAndTheOfficeKeysAndUnregistersThem) {
    auto store = classRegistry();
    // The per-user keys are planted before registration so that their absence afterwards proves
    // they were removed. Without them the keyExists check in the loop below would also pass for a
    // registration that never touches CurrentUser.
    for (const char* app : kOfficeApplications) {
        store.createKey(RegistryRoot::CurrentUser, officeAddinKey(app));
        store.setValue(RegistryRoot::CurrentUser, officeAddinKey(app), "LoadBehavior", platform::RegistryValue::dword(2));
    }
    // An ASSERT, because the look-ups that follow dereference the returned values without testing
    // them; they must not run when registration failed.
    ASSERT_EQ(registerServerModule(OFFICE_ADDIN_MODULE), S_OK);

    const QString clsidKey = "CLSID\\" + guidText(kNivaroAddInClsid);
    // The registered path has to be absolute whatever form OFFICE_ADDIN_MODULE has, since a host
    // loads the module from a working directory of its own.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, clsidKey + "\\InprocServer32", {})->toText(),
              QFileInfo(OFFICE_ADDIN_MODULE).absoluteFilePath());
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, clsidKey + "\\InprocServer32", "ThreadingModel")->toText(), "Apartment");
    // The class names the versioned ProgID, and the name without a version leads to the same one
    // through CurVer, so both names end at one class.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, clsidKey + "\\ProgID", {})->toText(), "MarloxOfficeAddIn.NivaroAddIn.1");
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "MarloxOfficeAddIn.NivaroAddIn\\CurVer", {})->toText(),
              "MarloxOfficeAddIn.NivaroAddIn.1");
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "AppID\\MarloxOfficeAddIn.DLL", "AppID")->toText(), guidText(kAppId));
    const QString typeLib = "TypeLib\\" + guidText(kTypeLibId) + "\\1.0";
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, typeLib, {})->toText(), "Marlox Office Add-in 1.0 Type Library");
    // HELPDIR is the directory of the module (absolutePath), whereas InprocServer32 above holds
    // the path of the file itself (absoluteFilePath).
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, typeLib + "\\HELPDIR", {})->toText(), QFileInfo(OFFICE_ADDIN_MODULE).absolutePath());
    for (const char* app : kOfficeApplications) {
        SCOPED_TRACE(app);
        // The add-in is registered for the machine, and the planted per-user key with its
        // LoadBehavior of 2 is gone, so only the machine's value of 3 is left for this
        // application.
        EXPECT_FALSE(store.keyExists(RegistryRoot::CurrentUser, officeAddinKey(app)));
        const QString key = officeAddinKey(app);
        // Comparing with a whole RegistryValue checks the type as well as the number: a text "3"
        // would not do. The result isn't dereferenced here either, unlike the text look-ups below.
        EXPECT_EQ(store.value(RegistryRoot::LocalMachine, key, "LoadBehavior"), platform::RegistryValue::dword(3));
        EXPECT_EQ(store.value(RegistryRoot::LocalMachine, key, "CommandLineSafe"), platform::RegistryValue::dword(0));
        EXPECT_EQ(store.value(RegistryRoot::LocalMachine, key, "FriendlyName")->toText(), "Marlox Nivaro Addin");
        EXPECT_EQ(store.value(RegistryRoot::LocalMachine, key, "Description")->toText(), "Marlox Nivaro Addin");
    }

    // a host creates it by its ProgID through the registered module
    ComPtr<_IDTExtensibility2> addin;
    // Goes through the registry entries checked above, from the ProgID to the class and on to the
    // module, instead of calling the class factory directly.
    ASSERT_EQ(createInstance(QString(kNivaroAddInProgId), _IDTExtensibility2::iid, addin.out()), S_OK);
    // The live object keeps the module loaded. S_FALSE has to turn into S_OK once reset() drops
    // the last reference; a count left over would keep the module in the host for good.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    addin.reset();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    // a per-user key made since (the user turned the add-in off in one application) is the user's
    store.createKey(RegistryRoot::CurrentUser, officeAddinKey("Word"));
    // Only Word gets the key, which lets the last loop tell an untouched key from one that
    // unregistration removed or created.
    store.setValue(RegistryRoot::CurrentUser, officeAddinKey("Word"), "LoadBehavior", platform::RegistryValue::dword(2));
    ASSERT_EQ(unregisterServerModule(OFFICE_ADDIN_MODULE), S_OK);
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, clsidKey));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "MarloxOfficeAddIn.NivaroAddIn"));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "MarloxOfficeAddIn.NivaroAddIn.1"));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "TypeLib\\" + guidText(kTypeLibId)));
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "AppID\\" + guidText(kAppId)));
    // AppID and CLSID are shared with other registrations, so unregistration may take out its own
    // subkeys but not these parents. The Addins keys in the loop below follow the same rule.
    EXPECT_TRUE(store.keyExists(RegistryRoot::ClassesRoot, "AppID"));
    EXPECT_TRUE(store.keyExists(RegistryRoot::ClassesRoot, "CLSID"));
    for (const char* app : kOfficeApplications) {
        EXPECT_FALSE(store.keyExists(RegistryRoot::LocalMachine, officeAddinKey(app)));
        // Compares two booleans: for "Word" the key must exist, for the other applications it must
        // not.
        EXPECT_EQ(store.keyExists(RegistryRoot::CurrentUser, officeAddinKey(app)), QString(app) == "Word");
        EXPECT_TRUE(store.keyExists(RegistryRoot::LocalMachine, QString("Software\\Microsoft\\Office\\%1\\Addins").arg(app)));
    }
}

TEST(AddInModule, ServesOnlyItsClassAndItsInterfaces) {
    ComPtr<IClassFactory> factory;
    // An interface id serves as a well-formed id that names no class, so the refusal comes from
    // the class look-up and not from the requested interface.
    EXPECT_EQ(DllGetClassObject(&platform::com::IDispatch::iid, &IClassFactory::iid, factory.out()), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(DllGetClassObject(&kNivaroAddInClsid, &IClassFactory::iid, factory.out()), S_OK);
    ComPtr<IClassFactory> again;
    ASSERT_EQ(DllGetClassObject(&kNivaroAddInClsid, &IClassFactory::iid, again.out()), S_OK);
    EXPECT_EQ(factory.get(), again.get());  // cached

    ComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, object.out()), S_OK);
    // Starts from IUnknown for each interface, as a host does. The pointer is declared inside the
    // loop, so the reference gained by one query is released before the next.
    for (const QUuid& iid : {INivaroAddIn::iid, IDispatch::iid, _IDTExtensibility2::iid, ISupportErrorInfo::iid}) {
        ComPtr<IUnknown> i;
        EXPECT_EQ(object->QueryInterface(iid, i.out()), S_OK) << iid.toString().toStdString();
    }
    auto info = object.as<ISupportErrorInfo>();
    // Rich errors are promised for INivaroAddIn alone. S_FALSE is a success code in COM, so the
    // two answers have to be compared exactly; a SUCCEEDED test would take both as yes.
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(INivaroAddIn::iid), S_OK);
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(_IDTExtensibility2::iid), S_FALSE);
}

// Aggregation needs two kinds of unknown: the inner one, which answers and counts for the add-in
// itself, and the interfaces, which pass both jobs to the outer object. The test tells them apart
// by the outer count and by the outer object's refusals.
TEST(AddInModule, AnOuterObjectGetsTheInnerUnknownAndCountsTheInterfaces) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(DllGetClassObject(&kNivaroAddInClsid, &IClassFactory::iid, factory.out()), S_OK);
    // Lives on the stack, so Release only counts and deletes nothing. The count starts at 1 for
    // the test's own reference.
    struct Outer final : IUnknown {
        int refs = 1;
        // Refuses every interface and clears the result through the comma expression. An
        // E_NOINTERFACE for something the add-in does implement can then only have come from here.
        HRESULT QueryInterface(const QUuid&, void** out) override { return *out = nullptr, E_NOINTERFACE; }
        std::uint32_t AddRef() override { return ++refs; }
        std::uint32_t Release() override { return --refs; }
    } outer;
    void* inner = nullptr;
    // With an outer object, only IUnknown may be requested at creation. Any other interface would
    // give the caller no hold on the inner unknown, so the call fails and leaves the result null.
    EXPECT_EQ(factory->CreateInstance(&outer, INivaroAddIn::iid, &inner), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(inner, nullptr);
    ASSERT_EQ(factory->CreateInstance(&outer, IUnknown::iid, &inner), S_OK);
    auto* unknown = static_cast<IUnknown*>(inner);
    _IDTExtensibility2* extensibility = nullptr;
    // The inner unknown finds the interface itself, without asking the outer object, which would
    // have refused it.
    ASSERT_EQ(unknown->QueryInterface(_IDTExtensibility2::iid, reinterpret_cast<void**>(&extensibility)), S_OK);
    EXPECT_EQ(outer.refs, 2);  // the interface counts on the outer object
    // the interface's own QueryInterface is the outer object's
    void* viaOuter = &outer;
    // The add-in does implement INivaroAddIn, so this refusal shows that the query went to the
    // outer object.
    EXPECT_EQ(extensibility->QueryInterface(INivaroAddIn::iid, &viaOuter), E_NOINTERFACE);
    // The interface goes first: releasing the inner unknown destroys the add-in, and a call
    // through extensibility after that would reach a dead object.
    extensibility->Release();
    EXPECT_EQ(outer.refs, 1);
    // The outer count is back at 1, yet the add-in still lives through its inner unknown and holds
    // the module until that is released as well.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    unknown->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// Takes an add-in through the two calls that set up its host, in the order a host makes them.
// adopt takes over the reference that new starts with, so the returned pointer is the sole owner.
// The checks are EXPECTs because gtest's ASSERT macros can't be used in a function that returns a
// value.
ComPtr<CNivaroAddIn> connect(Application* app) {
    auto addin = ComPtr<CNivaroAddIn>::adopt(new CNivaroAddIn);
    EXPECT_EQ(addin->OnConnection(app, 0, nullptr, {}), S_OK);
    EXPECT_EQ(addin->OnStartupComplete({}), S_OK);
    return addin;
}

// An application object normally answers one of the three interfaces; the rows that answer several
// fix the order of the questions. For example {false, true, true} must become Word although
// Outlook would answer too.
TEST(AddInConnection, DetectsExcelBeforeWordBeforeOutlook) {
    struct Case {
        bool excel, word, outlook;
        char host;  // 'X', 'W', 'O' or '-'
    } cases[] = {
        {true, true, true, 'X'}, {false, true, true, 'W'}, {false, false, true, 'O'},
        {true, false, false, 'X'}, {false, false, false, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.excel << c.word << c.outlook);
        auto app = makeApplication();
        app->excel = c.excel;
        app->word = c.word;
        app->outlook = c.outlook;
        app->version = "11.0";
        auto addin = connect(app.get());
        // The chain stops at the first host it finds, so it alone would not notice a second one
        // being set up.
        const char host = addin->excelHost() ? 'X' : addin->wordHost() ? 'W' : addin->outlookHost() ? 'O' : '-';
        EXPECT_EQ(host, c.host);
        // Counts the hosts: !! makes each pointer a bool and int() makes it 0 or 1. The limit is 1
        // and not exactly 1, because the last row has no host.
        EXPECT_LE(int(!!addin->excelHost()) + int(!!addin->wordHost()) + int(!!addin->outlookHost()), 1);
        EXPECT_EQ(addin->OnDisconnection(0, {}), S_OK);
    }
}

TEST(AddInConnection, ReadsTheMajorVersionAndStartsWithTheHostsTags) {
    // The number before the first dot counts: "9.0.0.2717" gives 9. Text without a dot works too
    // ("12" gives 12), an empty version gives 0, and a leading dot is passed over, so ".14.0"
    // gives 14 and not 0.
    const std::pair<const char*, int> versions[] = {{"11.0", 11}, {"12", 12}, {"", 0}, {".14.0", 14}, {"9.0.0.2717", 9}};
    for (auto [text, major] : versions) {
        SCOPED_TRACE(text);
        auto app = makeApplication();
        app->word = true;
        app->version = text;
        auto addin = connect(app.get());
        ASSERT_TRUE(addin->wordHost());
        EXPECT_EQ(addin->wordHost()->majorVersion(), major);
    }
    auto app = makeApplication();
    app->outlook = true;
    auto addin = connect(app.get());
    // The state before any command has run: the host already has a first tag, and the help index
    // is -1.
    EXPECT_EQ(addin->outlookHost()->firstTag(), "Marlox Nivaro Outlook Print Single Contact Button");
    EXPECT_EQ(addin->outlookHost()->helpIndex(), -1);
}

// OnConnection only takes the application object; the host is built in OnStartupComplete.
TEST(AddInConnection, WithoutStartupCompleteNothingIsSetUp) {
    auto app = makeApplication();
    app->word = true;
    auto addin = ComPtr<CNivaroAddIn>::adopt(new CNivaroAddIn);
    EXPECT_EQ(addin->OnConnection(app.get(), 3, nullptr, {}), S_OK);
    // Disconnecting has to succeed even though there is no host to take down.
    EXPECT_EQ(addin->OnDisconnection(0, {}), S_OK);
    EXPECT_FALSE(addin->wordHost());
    // The set-up works after a disconnection, so the add-in must still know the application object
    // it was given in OnConnection.
    EXPECT_EQ(addin->OnStartupComplete({}), S_OK);  // a later start-up call still sets up
    EXPECT_TRUE(addin->wordHost());
}

}  // namespace

namespace {

// A host that calls the connection methods late-bound, through the add-in's IDispatch.
TEST(AddInConnection, ALateBoundHostReachesTheConnectionMethodsThroughIDispatch) {
    auto app = makeApplication();
    app->word = true;
    auto addin = ComPtr<CNivaroAddIn>::adopt(new CNivaroAddIn);
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(addin->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(dispatch.out())), S_OK);
    // The ids are those a late-bound caller then passes to Invoke. The entry in lower case shows
    // that names are matched without regard to case.
    const std::pair<const char*, platform::com::DISPID> names[] = {
        {"OnConnection", 1}, {"OnDisconnection", 2}, {"onaddinsupdate", 3}, {"OnStartupComplete", 4}, {"OnBeginShutdown", 5}};
    for (const auto& [name, id] : names) {
        platform::com::DISPID found = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(name, &found), S_OK) << name;
        EXPECT_EQ(found, id) << name;
    }
    platform::com::DISPID none = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames("Print", &none), platform::com::DISP_E_UNKNOWNNAME);
    // IDispatch is the connection interface's own; the add-in's interface has no members of its own
    ComPtr<_IDTExtensibility2> extensibility;
    ASSERT_EQ(addin->QueryInterface(_IDTExtensibility2::iid, reinterpret_cast<void**>(extensibility.out())), S_OK);
    // Both pointers are reduced to void* to compare addresses: asking for IDispatch must give the
    // connection interface, since a late-bound host looks for the connection methods there.
    EXPECT_EQ(static_cast<void*>(dispatch.get()), static_cast<void*>(extensibility.get()));
    ComPtr<INivaroAddIn> own;
    ASSERT_EQ(addin->QueryInterface(INivaroAddIn::iid, reinterpret_cast<void**>(own.out())), S_OK);
    EXPECT_EQ(own->GetIDsOfNames("OnConnection", &none), platform::com::DISP_E_UNKNOWNNAME);
    std::vector<Variant> noArgs;
    // Id 4 is valid on the connection interface but unknown here, so the two IDispatch
    // implementations of the one object must stay apart.
    EXPECT_EQ(own->Invoke(4, platform::com::InvokeKind::Method, noArgs, nullptr), platform::com::DISP_E_MEMBERNOTFOUND);
    ComPtr<ISupportErrorInfo> back;
    // Though it has no members of its own, the interface still has to lead to the object's other
    // interfaces.
    EXPECT_EQ(own->QueryInterface(ISupportErrorInfo::iid, reinterpret_cast<void**>(back.out())), S_OK);

    // Takes the arguments by value because Invoke wants a vector it may change, which a braced
    // list can't bind to. They stand in declared order, with the application object first.
    const auto call = [&](platform::com::DISPID id, std::vector<Variant> args) {
        Variant result;
        return dispatch->Invoke(id, platform::com::InvokeKind::Method, args, &result);
    };
    // the application object comes with the late-bound connection too
    EXPECT_EQ(call(1, {Variant("Word"), Variant(std::int32_t(0)), Variant(), Variant()}), platform::com::DISP_E_TYPEMISMATCH);
    // The right object but one argument in place of four gives a count error; the call above had
    // four arguments and failed on the type of the first.
    EXPECT_EQ(call(1, {Variant::object(static_cast<platform::com::IDispatch*>(app.get()))}), platform::com::DISP_E_BADPARAMCOUNT);
    // Succeeds after two refused calls, so a refused connection leaves nothing behind that blocks
    // the next. The cast chooses the IDispatch base among the several interfaces of Application.
    ASSERT_EQ(call(1, {Variant::object(static_cast<platform::com::IDispatch*>(app.get())), Variant(std::int32_t(0)), Variant::object(nullptr), Variant()}), S_OK);
    EXPECT_EQ(call(3, {Variant()}), S_OK);
    // Neither the connection nor the add-ins update may build the host.
    EXPECT_FALSE(addin->wordHost());
    EXPECT_EQ(call(4, {Variant()}), S_OK);  // set up through the late-bound start-up call
    ASSERT_TRUE(addin->wordHost());
    EXPECT_EQ(call(5, {Variant()}), S_OK);
    EXPECT_EQ(call(2, {Variant(std::int32_t(0)), Variant()}), S_OK);
    // The same empty argument list gives different errors: a known id complains about the count,
    // an unknown one such as 9 about the member.
    EXPECT_EQ(call(4, {}), platform::com::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call(9, {}), platform::com::DISP_E_MEMBERNOTFOUND);
}

}  // namespace
