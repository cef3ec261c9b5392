/*
 * Hands out the class factories of the plug-in's two COM classes and writes or removes their
 * registry entries. One table, kObjectMap, drives the lookup in DllGetClassObject as well as
 * registration and removal, so a new row takes part in all three. A client gets a factory from
 * DllGetClassObject and creates objects through it, while locks taken on the factory count in
 * moduleLocks, which DllCanUnloadNow asks. Registry failures arrive as AppError and are turned
 * into result codes before they reach the caller.
 */
#include "tapeplugin/module/module.h"

#include "platform/apperror.h"
#include "platform/com/registration.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/plugin/eventhandler.h"
#include "tapeplugin/plugin/parioobj.h"
#include "tapeplugin/plugin/pluginmodule.h"

#include <QFileInfo>

#include <mutex>

using namespace platform::com;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace tape {
namespace {

// Creates objects of T, which must have a constructor taking the outer unknown, an innerUnknown()
// and a FinalConstruct(). The object's own reference count is reached through innerUnknown(),
// since under aggregation its other interfaces belong to the outer object.
template <class T>
class ClassFactory final : public ComObject<IClassFactory> {
public:
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // an outer object asks for the inner unknown only
        if (outer && iid != IUnknown::iid) return CLASS_E_NOAGGREGATION;
        T* object = nullptr;
        try {
            object = new T(outer);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        IUnknown* inner = object->innerUnknown();
        // Setup that can fail runs after construction, where it can answer with a result code. On
        // failure the creation reference is given up here and the output stays null.
        if (const HRESULT h = object->FinalConstruct(); failed(h)) {
            inner->Release();
            return h;
        }
        // The creation reference passes to the outer object, so there is no Release on this path.
        if (outer) {
            *out = inner;
            return S_OK;
        }
        // A successful query adds the caller's own reference before the creation reference is
        // dropped. If the interface is refused, that Release gives up the only reference this
        // method held.
        const HRESULT h = inner->QueryInterface(iid, out);
        inner->Release();
        return h;
    }
    HRESULT LockServer(bool lock) override {
        // Each lock needs its matching unlock: as long as the count is not idle, DllCanUnloadNow
        // answers S_FALSE.
        if (lock) moduleLocks().add();
        else moduleLocks().remove();
        return S_OK;
    }
};

// One registrable class. The clsid is held by reference, so it must name an object that lives as
// long as the table; makeFactory is a plain function pointer, so the lambdas in the table can't
// capture anything.
struct ClassEntry {
    const QUuid& clsid;
    const char* progId;
    const char* description;
    bool programmable;
    IClassFactory* (*makeFactory)();
};

const ClassEntry kObjectMap[] = {
    {CLSID_ParioKoviObj, kParioKoviObjProgId, "ParioKoviObj Class", false,
     [] { return static_cast<IClassFactory*>(new ClassFactory<CParioKoviObj>); }},
    {CLSID_ParioKoviEventHandler, kParioKoviEventHandlerProgId, "ParioKoviEventHandler Class", true,
     [] { return static_cast<IClassFactory*>(new ClassFactory<CParioKoviEventHandler>); }},
};

const QString kAppIdModuleKey = QStringLiteral("AppID\\MarloxParioKovi.DLL");

// The address of a function inside this library finds the library's own file, not that of the host
// program that loaded it.
QString modulePath() { return modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

// The key is created first so that the value has a place to go; an empty name sets the key's
// default value.
void setText(platform::RegistryStore& store, RegistryRoot root, const QString& key, const QString& name, const QString& text) {
    store.createKey(root, key);
    store.setValue(root, key, name, RegistryValue::text(text));
}

// Writes the ProgID pair and the CLSID tree, which point at each other. For a progId "X", both
// "X.1" and "X" lead to the class id, and "X" also names "X.1" as its current version.
void writeClass(platform::RegistryStore& store, const ClassEntry& c, const QString& path) {
    const RegistryRoot cr = RegistryRoot::ClassesRoot;
    const QString progId = QString::fromLatin1(c.progId), versioned = progId + ".1";
    const QString description = QString::fromLatin1(c.description), clsid = guidText(c.clsid);
    setText(store, cr, versioned, {}, description);
    setText(store, cr, versioned + "\\CLSID", {}, clsid);
    setText(store, cr, progId, {}, description);
    setText(store, cr, progId + "\\CLSID", {}, clsid);
    setText(store, cr, progId + "\\CurVer", {}, versioned);

    const QString key = "CLSID\\" + clsid;
    // Must come before the writes below. Otherwise sub-keys of an earlier registration, such as
    // Programmable for a class that no longer has it, would survive.
    store.deleteKey(cr, key);  // replaced as a whole
    setText(store, cr, key, {}, description);
    store.setValue(cr, key, QStringLiteral("AppID"), RegistryValue::text(guidText(APPID_MarloxParioKovi)));
    setText(store, cr, key + "\\ProgID", {}, versioned);
    setText(store, cr, key + "\\VersionIndependentProgID", {}, progId);
    if (c.programmable) store.createKey(cr, key + "\\Programmable");
    setText(store, cr, key + "\\InprocServer32", {}, path);
    store.setValue(cr, key + "\\InprocServer32", QStringLiteral("ThreadingModel"), RegistryValue::text(QStringLiteral("Apartment")));
    setText(store, cr, key + "\\TypeLib", {}, guidText(LIBID_MarloxParioKoviLib));
}

void removeClass(platform::RegistryStore& store, const ClassEntry& c) {
    const RegistryRoot cr = RegistryRoot::ClassesRoot;
    const QString progId = QString::fromLatin1(c.progId);
    store.deleteKey(cr, "CLSID\\" + guidText(c.clsid));
    store.deleteKey(cr, progId + ".1");
    store.deleteKey(cr, progId);
}

// The key MarloxLbl scans at its start; its texts from the resource chain (a missing one empty).
void writeShellAddIn() {
    // The values are written one after the other, so a failure can leave the first ones in place;
    // registration goes on to report success.
    try {
        auto store = classRegistry();
        const RegistryRoot lm = RegistryRoot::LocalMachine;
        store.createKey(lm, kTapeShellAddInKey);
        store.setValue(lm, kTapeShellAddInKey, QStringLiteral("Bitmap Index"), RegistryValue::dword(0));
        store.setValue(lm, kTapeShellAddInKey, QStringLiteral("GUID"), RegistryValue::text(guidText(CLSID_ParioKoviObj)));
        const std::pair<const char*, int> texts[] = {
            {"Open File Filter", 202}, {"Save File Filter", 203}, {"Default Extension", 204}, {"AddIn Name", 201}};
        for (const auto& [name, id] : texts)
            store.setValue(lm, kTapeShellAddInKey, QString::fromLatin1(name), RegistryValue::text(LoadResString(id)));
    } catch (const AppError&) {
        // not reported: the classes are registered
    }
}

}  // namespace
}  // namespace tape

extern "C" {

HRESULT DllCanUnloadNow() { return tape::moduleLocks().idle() ? S_OK : S_FALSE; }

HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    if (!clsid || !iid || !out) return E_POINTER;
    *out = nullptr;
    // Guards the factory slots, which start as null. The lock is taken after the class id has
    // matched, so an unknown id never waits for it, and two threads asking at once can't both fill
    // a slot.
    static std::mutex guard;
    static IClassFactory* factories[std::size(tape::kObjectMap)] = {};
    for (std::size_t i = 0; i < std::size(tape::kObjectMap); ++i) {
        if (*clsid != tape::kObjectMap[i].clsid) continue;
        std::lock_guard lock(guard);
        // made once, then kept for the module's life
        if (!factories[i]) factories[i] = tape::kObjectMap[i].makeFactory();
        // The array keeps the creation reference and the caller gets its own through the query, so
        // a caller's Release doesn't end the cached factory.
        return factories[i]->QueryInterface(*iid, out);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Goes from the application id and classes to the type library and then the shell add-in key. A
// failure in the first two steps ends the run with its own code, and keys written up to then stay.
HRESULT DllRegisterServer() {
    const QString path = tape::modulePath();
    try {
        auto store = classRegistry();
        const RegistryRoot cr = RegistryRoot::ClassesRoot;
        tape::setText(store, cr, "AppID\\" + guidText(tape::APPID_MarloxParioKovi), {}, QStringLiteral("MarloxParioKovi"));
        tape::setText(store, cr, tape::kAppIdModuleKey, QStringLiteral("AppID"), guidText(tape::APPID_MarloxParioKovi));
        for (const auto& c : tape::kObjectMap) tape::writeClass(store, c, path);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    if (failed(registerTypeLib(tape::LIBID_MarloxParioKoviLib, "1.0", "MarloxParioKovi 1.0 Type Library",
                               QFileInfo(path).absolutePath())))
        return SELFREG_E_TYPELIB;
    tape::writeShellAddIn();
    return S_OK;
}

// Each step runs once the one before has succeeded: classes, type library, application id.
// Removing the shell add-in key comes last, and its failure doesn't change the result.
HRESULT DllUnregisterServer() {
    try {
        auto store = classRegistry();
        for (const auto& c : tape::kObjectMap) tape::removeClass(store, c);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    if (failed(unregisterTypeLib(tape::LIBID_MarloxParioKoviLib, "1.0"))) return SELFREG_E_TYPELIB;
    try {
        auto store = classRegistry();
        store.deleteKey(RegistryRoot::ClassesRoot, "AppID\\" + guidText(tape::APPID_MarloxParioKovi));
        store.deleteKey(RegistryRoot::ClassesRoot, tape::kAppIdModuleKey);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    try {
        auto store = classRegistry();
        store.deleteKey(RegistryRoot::LocalMachine, tape::kTapeShellAddInKey);  // the Shell Add-Ins key stays
    } catch (const AppError&) {
    }
    return S_OK;
}

}  // extern "C"
