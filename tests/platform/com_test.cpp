#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::com;
using platform::RegistryRoot;

namespace {

const QString kProgId = "Ordalis.TestCounter";
const QString kClsid = "{17730CEF-B3DA-46A3-A6C6-5F2B1D020D5C}";

class Com : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    void SetUp() override { platform::setStationHome(tmp.path()); }
    void TearDown() override {
        freeUnusedLibraries();
        platform::setStationHome({});
    }
    platform::RegistryStore store() { return classRegistry(); }
};

}  // namespace

TEST_F(Com, RegisterAndUnregisterAServerModule) {
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    auto s = store();
    EXPECT_EQ(s.value(RegistryRoot::ClassesRoot, kProgId + "\\CLSID", {})->toText(), kClsid);
    const auto path = inprocServerPath(QUuid(kClsid));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->endsWith("comtestserver.so"));
    EXPECT_EQ(s.value(RegistryRoot::ClassesRoot, "CLSID\\" + kClsid + "\\InprocServer32", "ThreadingModel")->toText(),
              "Apartment");
    // Registration lands in the machine's classes (the view writes new keys there).
    EXPECT_TRUE(s.keyExists(RegistryRoot::LocalMachine, "Software\\Classes\\" + kProgId));

    ASSERT_EQ(unregisterServerModule(COM_TEST_SERVER), S_OK);
    EXPECT_FALSE(store().keyExists(RegistryRoot::ClassesRoot, kProgId));
    EXPECT_FALSE(store().keyExists(RegistryRoot::ClassesRoot, "CLSID\\" + kClsid));
    ComPtr<IDispatch> d;
    EXPECT_EQ(createInstance(kProgId, IDispatch::iid, d.out()), CO_E_CLASSSTRING);
    EXPECT_EQ(createInstance(QUuid(kClsid), IDispatch::iid, d.out()), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(registerServerModule(tmp.filePath("missing.so")), CO_E_DLLNOTFOUND);
}

TEST_F(Com, CreatesByProgIdAndClassIdAndInvokesLateBound) {
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    for (const QString& name : {kProgId, kClsid, kClsid.toLower()}) {
        SCOPED_TRACE(name.toStdString());
        ComPtr<IDispatch> counter;
        ASSERT_EQ(createInstance(name, IDispatch::iid, counter.out()), S_OK);
        std::vector<Variant> args{Variant(std::int32_t(5))};
        Variant result;
        ASSERT_EQ(invokeByName(counter.get(), "add", InvokeKind::Method, args, &result), S_OK);
        args = {Variant("37")};
        ASSERT_EQ(invokeByName(counter.get(), "Add", InvokeKind::Method, args, &result), S_OK);
        std::vector<Variant> none;
        ASSERT_EQ(invokeByName(counter.get(), "Value", InvokeKind::PropertyGet, none, &result), S_OK);
        EXPECT_EQ(result.toInt(), 42);
        args = {Variant("x")};
        EXPECT_EQ(invokeByName(counter.get(), "Add", InvokeKind::Method, args, &result), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(invokeByName(counter.get(), "Nothing", InvokeKind::Method, args, &result), DISP_E_UNKNOWNNAME);
    }
}

TEST_F(Com, RefusesWhatTheServerDoesNotOffer) {
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    // A class registered to the module that the module does not serve.
    ClassRegistration stray;
    stray.clsid = QUuid::createUuid();
    stray.progId = "Ordalis.Stray";
    stray.inprocServer = COM_TEST_SERVER;
    ASSERT_EQ(registerClass(stray), S_OK);
    ComPtr<IUnknown> u;
    EXPECT_EQ(createInstance("Ordalis.Stray", IUnknown::iid, u.out()), CLASS_E_CLASSNOTAVAILABLE);

    ComPtr<IUnknown> counter;
    ASSERT_EQ(createInstance(kProgId, IUnknown::iid, counter.out()), S_OK);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(counter->QueryInterface(IClassFactory::iid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    ComPtr<IClassFactory> f;
    EXPECT_EQ(createInstance(kProgId, IClassFactory::iid, f.out()), E_NOINTERFACE);
    EXPECT_EQ(createInstance("{not-a-guid}", IUnknown::iid, u.out()), CO_E_CLASSSTRING);
}

TEST_F(Com, ModuleUnloadsOnlyAfterTheLastRelease) {
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    QLibrary probe(COM_TEST_SERVER);
    ASSERT_TRUE(probe.load());
    auto canUnload = reinterpret_cast<HRESULT (*)()>(probe.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);

    ComPtr<IDispatch> a, b;
    ASSERT_EQ(createInstance(kProgId, IDispatch::iid, a.out()), S_OK);
    b = a;  // a second reference to the same object
    a.reset();
    EXPECT_EQ(canUnload(), S_FALSE);
    EXPECT_EQ(freeUnusedLibraries(), 0);
    b.reset();
    EXPECT_EQ(canUnload(), S_OK);
    EXPECT_EQ(freeUnusedLibraries(), 1);
    probe.unload();
}

TEST(Variant, ConvertsAsAutomationDoes) {
    struct Case {
        Variant v;
        std::int32_t asInt;
        bool intOk;
        QString asText;
    };
    const Case cases[] = {
        {Variant(), 0, true, ""},
        {Variant(true), -1, true, "True"},
        {Variant(std::int32_t(-7)), -7, true, "-7"},
        {Variant(2.5), 2, true, "2.5"},
        {Variant(3.5), 4, true, "3.5"},
        {Variant(" 12 "), 12, true, " 12 "},
        {Variant("12abc"), 0, false, "12abc"},
        {Variant(1e12), 0, false, "1000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asText.toStdString());
        bool ok = false;
        EXPECT_EQ(c.v.toInt(&ok), c.asInt);
        EXPECT_EQ(ok, c.intOk);
        EXPECT_EQ(c.v.toString(), c.asText);
    }
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("False").toBool());
    EXPECT_TRUE(Variant(std::int32_t(2)).toBool());
    const Variant texts(QStringList{"A", "B", "C"});  // an array of texts
    EXPECT_EQ(texts.type(), Variant::Type::Strings);
    EXPECT_EQ(texts.toStrings(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(texts.toString(), "");
    EXPECT_TRUE(Variant("A").toStrings().isEmpty());
    // an object lent for a call is neither a number nor a text, and nothing else is an object
    int place = 0;
    auto* lent = reinterpret_cast<IUnknown*>(&place);  // never called
    const Variant object = Variant::object(lent);
    EXPECT_EQ(object.type(), Variant::Type::Object);
    EXPECT_EQ(object.toObject(), lent);
    bool ok = true;
    EXPECT_EQ(object.toInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(object.toString(), "");
    EXPECT_EQ(Variant(std::int32_t(1)).toObject(), nullptr);
}

// Registering a module again while its objects live (a program registers its plug-ins at each
// start) leaves it loaded: its objects and new ones keep working.
TEST_F(Com, RegisteringALoadedModuleKeepsItLoaded) {
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    ComPtr<IDispatch> counter;
    ASSERT_EQ(createInstance(kProgId, IDispatch::iid, counter.out()), S_OK);
    ASSERT_EQ(registerServerModule(COM_TEST_SERVER), S_OK);
    ComPtr<IDispatch> another;
    EXPECT_EQ(createInstance(kProgId, IDispatch::iid, another.out()), S_OK);
    std::vector<Variant> args{Variant(std::int32_t(2))};
    Variant result;
    EXPECT_EQ(invokeByName(counter.get(), "Add", InvokeKind::Method, args, &result), S_OK);
}
