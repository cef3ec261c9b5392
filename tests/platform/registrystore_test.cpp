#include "childprocess.h"
#include "platform/apperror.h"
#include "platform/registrystore.h"

#include <QFile>
#include <QTemporaryDir>
#include "errorof.h"
#include <gtest/gtest.h>

using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegistryValue;
namespace RegType = platform::RegType;

#include "qtprinters.h"

namespace {

constexpr auto HKLM = RegistryRoot::LocalMachine;
constexpr auto HKCU = RegistryRoot::CurrentUser;
constexpr auto HKCR = RegistryRoot::ClassesRoot;

class Registry : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    RegistryStore store{tmp.path() + "/Registry"};
    // A second store on the same folder: whatever it sees was read back from the files.
    RegistryStore reopened() const { return RegistryStore(store.folder()); }
};

}  // namespace

TEST_F(Registry, KeysIgnoreCaseAndKeepSpellingAndOrder) {
    store.createKey(HKLM, "Software\\Marlox\\Zorid");
    store.createKey(HKLM, "SOFTWARE\\marlox\\Alpha");
    EXPECT_TRUE(reopened().keyExists(HKLM, "software\\MARLOX\\zorid"));
    EXPECT_TRUE(reopened().keyExists(HKLM, ""));
    EXPECT_FALSE(reopened().keyExists(HKCU, "Software\\Marlox"));
    EXPECT_EQ(reopened().subkeys(HKLM, "software"), QStringList{"Marlox"});
    EXPECT_EQ(reopened().subkeys(HKLM, "Software\\Marlox"), QStringList({"Zorid", "Alpha"}));
    EXPECT_EQ(reopened().subkeys(HKLM, "Software\\Missing"), QStringList());

    QStringList many;
    for (int i = 0; i < 250; ++i) many << QString("Account%1").arg(249 - i);
    for (const QString& k : many) store.createKey(HKCU, "Software\\Mail\\Accounts\\" + k);
    EXPECT_EQ(reopened().subkeys(HKCU, "Software\\Mail\\Accounts"), many);

    EXPECT_TRUE(store.deleteKey(HKLM, "software\\marlox"));
    EXPECT_FALSE(store.deleteKey(HKLM, "Software\\Marlox"));
    EXPECT_FALSE(reopened().keyExists(HKLM, "Software\\Marlox\\Zorid"));
    EXPECT_TRUE(reopened().keyExists(HKLM, "Software"));
}

TEST_F(Registry, TypedValuesRoundTrip) {
    store.createKey(HKLM, "Software\\T");
    const QByteArray bytes("\x00\x01\xff,\"", 5);
    const QString odd = QString::fromUtf8("a \"quoted\" C:\\path\r\nline\t€ ж =@");
    struct Case {
        const char* name;
        RegistryValue value;
    } cases[] = {
        {"", RegistryValue::text("default")},
        {"Text", RegistryValue::text(odd)},
        {"Empty", RegistryValue::text("")},
        {"One", RegistryValue::text("1")},
        {"Number", RegistryValue::dword(0xFFFFFFFEu)},
        {"Bytes", RegistryValue::binary(bytes)},
        {"NoBytes", RegistryValue::binary({})},
        {"Expand", RegistryValue::text("%TEMP%\\x", RegType::ExpandSz)},
        {"Unended", RegistryValue{RegType::Sz, QByteArray("a\0", 2)}},  // text without its terminator
        {"Name \"with\" \\ =", RegistryValue::dword(7)},
    };
    for (const Case& c : cases) ASSERT_TRUE(store.setValue(HKLM, "Software\\T", c.name, c.value));
    const RegistryStore r = reopened();
    QStringList names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names << c.name;
        const auto v = r.value(HKLM, "software\\t", QString(c.name).toUpper());
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
    EXPECT_EQ(r.valueNames(HKLM, "Software\\T"), names);
    EXPECT_EQ(r.value(HKLM, "Software\\T", "Text")->toText(), odd);
    EXPECT_EQ(r.value(HKLM, "Software\\T", "Number")->toDword(), 0xFFFFFFFEu);
    EXPECT_NE(r.value(HKLM, "Software\\T", "One")->type, RegType::Dword);  // "1" stays text

    // Replacing keeps the value's place; deleting removes it.
    ASSERT_TRUE(store.setValue(HKLM, "Software\\T", "TEXT", RegistryValue::dword(1)));
    EXPECT_EQ(reopened().valueNames(HKLM, "Software\\T"), names);
    EXPECT_EQ(*reopened().value(HKLM, "Software\\T", "Text"), RegistryValue::dword(1));
    EXPECT_TRUE(store.deleteValue(HKLM, "Software\\T", "text"));
    EXPECT_FALSE(store.deleteValue(HKLM, "Software\\T", "Text"));
    EXPECT_FALSE(reopened().value(HKLM, "Software\\T", "Text").has_value());
}

TEST_F(Registry, MissingKeysAndBadInput) {
    EXPECT_FALSE(store.setValue(HKLM, "Software\\Nope", "x", RegistryValue::dword(1)));
    EXPECT_FALSE(store.keyExists(HKLM, "Software\\Nope"));
    EXPECT_FALSE(store.value(HKLM, "Software\\Nope", "x").has_value());
    EXPECT_THROW(store.deleteKey(HKLM, ""), AppError);
    try {
        store.createKey(HKLM, "Software\\Bad\nName");
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, ErrNo::InvalidProcedureCall);
    }
}

TEST_F(Registry, DamagedHiveIsReportedAndKept) {
    store.createKey(HKLM, "Software\\A");
    const QString file = store.folder() + "/HKLM.reg";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\"x\"=what\r\n");
    f.close();
    const QByteArray damaged = [&] { QFile g(file); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    try {
        store.keyExists(HKLM, "Software\\A");
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 1015);
    }
    EXPECT_THROW(store.createKey(HKLM, "Software\\B"), AppError);
    QFile g(file);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), damaged);
}

TEST_F(Registry, ClassesView) {
    store.createKey(HKLM, "Software\\Classes\\Marlox.Label\\CLSID");
    store.createKey(HKLM, "Software\\Classes\\.lbl");
    store.setValue(HKLM, "Software\\Classes\\.lbl", "", RegistryValue::text("Marlox.Label"));
    store.setValue(HKLM, "Software\\Classes\\.lbl", "Content Type", RegistryValue::text("application/x-lbl"));
    store.createKey(HKCU, "Software\\Classes\\.lbl");
    store.setValue(HKCU, "Software\\Classes\\.lbl", "", RegistryValue::text("User.Label"));
    store.createKey(HKCU, "Software\\Classes\\User.Label");

    // The user's classes win; what they lack comes from the machine's.
    EXPECT_EQ(store.value(HKCR, ".LBL", "")->toText(), "User.Label");
    EXPECT_EQ(store.value(HKCR, ".lbl", "content type")->toText(), "application/x-lbl");
    EXPECT_TRUE(store.keyExists(HKCR, "marlox.label\\clsid"));
    EXPECT_EQ(store.subkeys(HKCR, ""), QStringList({".lbl", "User.Label", "Marlox.Label"}));

    // New keys go to the machine's classes; values to the user's key when it exists there.
    store.createKey(HKCR, "CLSID\\{1234}\\InprocServer32");
    EXPECT_TRUE(store.keyExists(HKLM, "Software\\Classes\\CLSID\\{1234}\\InprocServer32"));
    EXPECT_FALSE(store.keyExists(HKCU, "Software\\Classes\\CLSID"));
    EXPECT_TRUE(store.setValue(HKCR, "CLSID\\{1234}\\InprocServer32", "", RegistryValue::text("/opt/x.so")));
    EXPECT_EQ(store.value(HKLM, "Software\\Classes\\CLSID\\{1234}\\InprocServer32", "")->toText(), "/opt/x.so");
    EXPECT_TRUE(store.setValue(HKCR, ".lbl", "Extra", RegistryValue::dword(1)));
    EXPECT_TRUE(store.value(HKCU, "Software\\Classes\\.lbl", "Extra").has_value());
    EXPECT_FALSE(store.value(HKLM, "Software\\Classes\\.lbl", "Extra").has_value());

    // Deleting through the view removes it from both hives.
    EXPECT_TRUE(store.deleteValue(HKCR, ".lbl", ""));
    EXPECT_FALSE(store.value(HKCR, ".lbl", "").has_value());
    EXPECT_TRUE(store.deleteKey(HKCR, ".lbl"));
    EXPECT_FALSE(store.keyExists(HKLM, "Software\\Classes\\.lbl"));
    EXPECT_FALSE(store.keyExists(HKCU, "Software\\Classes\\.lbl"));
}

ORDALIS_TEST_CHILD(writeRegistryValues) {
    RegistryStore store(args.value(0));
    store.createKey(HKCU, "Software\\Shared");
    for (int i = 0; i < 40; ++i)
        store.setValue(HKCU, "Software\\Shared", args.value(1) + QString::number(i), RegistryValue::dword(quint32(i)));
    return 0;
}

TEST_F(Registry, TwoWriterProcessesLoseNothing) {
    std::unique_ptr<QProcess> a(startTestChild("writeRegistryValues", {store.folder(), "a"}));
    std::unique_ptr<QProcess> b(startTestChild("writeRegistryValues", {store.folder(), "b"}));
    ASSERT_TRUE(a->waitForFinished(60000) && b->waitForFinished(60000));
    ASSERT_EQ(a->exitCode(), 0);
    ASSERT_EQ(b->exitCode(), 0);
    const QStringList names = reopened().valueNames(HKCU, "Software\\Shared");
    EXPECT_EQ(names.size(), 80);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(reopened().value(HKCU, "Software\\Shared", "a" + QString::number(i))->toDword(), quint32(i));
        EXPECT_TRUE(names.contains("b" + QString::number(i)));
    }
}

// Keys nest at most 512 levels: deeper ones are refused when made and when found in a hive file,
// however deep the file goes (reading it must not exhaust the stack).
TEST_F(Registry, DepthIsLimited) {
    auto path = [](int depth) {
        QStringList parts;
        for (int i = 0; i < depth; ++i) parts << "k";
        return parts.join('\\');
    };
    store.createKey(HKLM, path(512));
    EXPECT_TRUE(reopened().keyExists(HKLM, path(512)));
    ASSERT_TRUE(store.setValue(HKLM, path(512), "v", RegistryValue::dword(7)));
    EXPECT_EQ(reopened().value(HKLM, path(512), "v"), RegistryValue::dword(7));
    EXPECT_EQ(errorOf([&] { store.createKey(HKLM, path(513)); }), 1015);
    EXPECT_EQ(errorOf([&] { store.createKey(HKCR, path(511)); }), 1015);  // below Software\Classes
    EXPECT_FALSE(store.keyExists(HKLM, path(513)));

    for (int depth : {513, 100000}) {
        QFile f(store.folder() + "/HKCU.reg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\" + path(depth).toUtf8() + "]\r\n");
        f.close();
        EXPECT_EQ(errorOf([&] { store.keyExists(HKCU, "k"); }), 1015) << depth;
    }
}
