/*
 * Offers the add-in as an in-process COM class and writes or removes the registry entries through
 * which Office finds it. Loading the library first looks for its satellite; a host then gets the
 * factory from DllGetClassObject, and the factory makes a CNivaroAddIn for a request. Locks go
 * into the module count that decides whether the library may be unloaded. Registration writes the
 * class keys before the type library, while removal leaves the AppID keys to the end.
 */
#include "officeaddin/module/module.h"

#include "officeaddin/addin/nivaroaddin.h"
#include "officeaddin/hosts/addinresources.h"
#include "platform/apperror.h"
#include "platform/com/registration.h"

#include <QFileInfo>
#include <new>

using namespace platform::com;
using platform::RegistryRoot;
using platform::RegistryValue;

namespace officeaddin {

// The path carries no root, since the same one is used under the current user and the local
// machine.
QString officeAddinKey(const QString& application) {
    return "Software\\Microsoft\\Office\\" + application + "\\Addins\\" + QString::fromLatin1(kNivaroAddInProgId);
}

namespace {

const QString kDescription = QStringLiteral("NivaroAddIn Class");
const QString kVersionedProgId = QString::fromLatin1(kNivaroAddInProgId) + ".1";
const QString kAppIdModule = QStringLiteral("AppID\\MarloxOfficeAddIn.DLL");

class ClassFactory : public ComObject<IClassFactory> {
public:
    // Cached for the module's life; it holds no lock on the module itself.
    ClassFactory() = default;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    // Makes the object, then asks it for the wanted interface. The reference that came with the
    // object is given up afterwards, so after a failed query none is left behind here, and after a
    // good one the caller holds its own.
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // an outer object asks for the inner unknown only, and keeps it
        if (outer && iid != IUnknown::iid) return CLASS_E_NOAGGREGATION;
        IUnknown* inner = nullptr;
        try {
            inner = (new CNivaroAddIn(outer))->innerUnknown();
        } catch (const std::bad_alloc&) {
            // An exception must not cross the COM boundary, so lack of memory becomes a result
            // code.
            return E_OUTOFMEMORY;
        }
        if (outer) {
            *out = inner;
            // There is no Release on this path: the object's first reference passes to the outer
            // object.
            return S_OK;
        }
        const HRESULT h = inner->QueryInterface(iid, out);
        inner->Release();
        return h;
    }
    HRESULT LockServer(bool lock) override {
        // A lock enters the same count that DllCanUnloadNow reads, so it needs its matching unlock
        // before the library can go.
        if (lock) moduleCount().add();
        else moduleCount().remove();
        return S_OK;
    }
};

// An address inside this library leads to the library's own file, not to that of the host program.
QString modulePath() { return modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

// The library's start: its satellite, when one lies beside it, gives the texts and bitmaps.
const struct LibraryStart {
    // Runs while the library's globals are built, before a host can call an export. The record it
    // fills is a function-local static, so it exists whatever the order in which globals are
    // built.
    LibraryStart() { startResources(modulePath()); }
} libraryStart;

// An empty name sets the key's default value.
void setKey(platform::RegistryStore& store, RegistryRoot root, const QString& key, const QString& name,
            const RegistryValue& v) {
    store.createKey(root, key);
    store.setValue(root, key, name, v);
}

// Writes the chain COM follows from a ProgID to the CLSID and on to the library file, then the
// add-in key of each Office application.
void writeClassKeys(platform::RegistryStore& store, const QString& path) {
    const RegistryRoot cr = RegistryRoot::ClassesRoot;
    const QString clsid = guidText(kNivaroAddInClsid);
    setKey(store, cr, "AppID\\" + guidText(kAppId), {}, RegistryValue::text(QStringLiteral("MarloxOfficeAddIn")));
    setKey(store, cr, kAppIdModule, QStringLiteral("AppID"), RegistryValue::text(guidText(kAppId)));

    for (const QString& progId : {kVersionedProgId, QString::fromLatin1(kNivaroAddInProgId)}) {
        setKey(store, cr, progId, {}, RegistryValue::text(kDescription));
        setKey(store, cr, progId + "\\CLSID", {}, RegistryValue::text(clsid));
    }
    // CurVer leads from the name without a version to the numbered one.
    setKey(store, cr, QString::fromLatin1(kNivaroAddInProgId) + "\\CurVer", {}, RegistryValue::text(kVersionedProgId));

    const QString key = "CLSID\\" + clsid;
    // This must come before the writes below; subkeys of an earlier registration would otherwise
    // remain among the new ones.
    store.deleteKey(cr, key);  // replaced as a whole
    setKey(store, cr, key, {}, RegistryValue::text(kDescription));
    store.setValue(cr, key, QStringLiteral("AppID"), RegistryValue::text(guidText(kAppId)));
    setKey(store, cr, key + "\\ProgID", {}, RegistryValue::text(kVersionedProgId));
    setKey(store, cr, key + "\\VersionIndependentProgID", {}, RegistryValue::text(QString::fromLatin1(kNivaroAddInProgId)));
    store.createKey(cr, key + "\\Programmable");
    setKey(store, cr, key + "\\InprocServer32", {}, RegistryValue::text(path));
    // Apartment has COM deliver the object's calls on the thread of the single-threaded apartment
    // it was created in.
    store.setValue(cr, key + "\\InprocServer32", QStringLiteral("ThreadingModel"), RegistryValue::text(QStringLiteral("Apartment")));
    setKey(store, cr, key + "\\TypeLib", {}, RegistryValue::text(guidText(kTypeLibId)));

    for (const char* app : kOfficeApplications) {
        const QString addin = officeAddinKey(QString::fromLatin1(app));
        // A per-user entry would stand beside the machine-wide one written next, so it is cleared,
        // though only for the user who registers.
        store.deleteKey(RegistryRoot::CurrentUser, addin);
        setKey(store, RegistryRoot::LocalMachine, addin, QStringLiteral("FriendlyName"),
               RegistryValue::text(QStringLiteral("Marlox Nivaro Addin")));
        store.setValue(RegistryRoot::LocalMachine, addin, QStringLiteral("Description"),
                       RegistryValue::text(QStringLiteral("Marlox Nivaro Addin")));
        // 3 is 1 for connected plus 2 for load at startup.
        store.setValue(RegistryRoot::LocalMachine, addin, QStringLiteral("LoadBehavior"), RegistryValue::dword(3));
        store.setValue(RegistryRoot::LocalMachine, addin, QStringLiteral("CommandLineSafe"), RegistryValue::dword(0));
    }
}

// Takes back what writeClassKeys wrote, except the AppID keys, which DllUnregisterServer deletes
// later.
void removeClassKeys(platform::RegistryStore& store) {
    const RegistryRoot cr = RegistryRoot::ClassesRoot;
    store.deleteKey(cr, "CLSID\\" + guidText(kNivaroAddInClsid));
    store.deleteKey(cr, kVersionedProgId);
    store.deleteKey(cr, QString::fromLatin1(kNivaroAddInProgId));
    for (const char* app : kOfficeApplications) {
        const QString addin = officeAddinKey(QString::fromLatin1(app));
        store.deleteKey(RegistryRoot::LocalMachine, addin);  // a per-user key is the user's: it stays
    }
}

}  // namespace
}  // namespace officeaddin

extern "C" {

HRESULT DllCanUnloadNow() { return officeaddin::moduleCount().idle() ? S_OK : S_FALSE; }

HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    if (!clsid || !iid || !out) return E_POINTER;
    *out = nullptr;
    if (*clsid != officeaddin::kNivaroAddInClsid) return CLASS_E_CLASSNOTAVAILABLE;
    // One factory for the life of the module, made on first request.
    static IClassFactory* factory = new officeaddin::ClassFactory;
    // The caller gets a reference of its own; the one behind the static pointer is not released
    // here, so callers letting go do not end the factory.
    return factory->QueryInterface(*iid, out);
}

HRESULT DllRegisterServer() {
    const QString path = officeaddin::modulePath();
    try {
        auto store = classRegistry();
        officeaddin::writeClassKeys(store, path);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    // The library's version key carries its help string, as the system's registration writes it.
    if (failed(registerTypeLib(officeaddin::kTypeLibId, "1.0", "Marlox Office Add-in 1.0 Type Library", QFileInfo(path).absolutePath())))
        return SELFREG_E_TYPELIB;
    return S_OK;
}

// Works in three steps, and a failure in one ends the call: class and add-in keys, type library,
// AppID keys. If the type library cannot be removed, the AppID keys therefore stay.
HRESULT DllUnregisterServer() {
    try {
        auto store = classRegistry();
        officeaddin::removeClassKeys(store);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    if (failed(unregisterTypeLib(officeaddin::kTypeLibId, "1.0"))) return SELFREG_E_TYPELIB;
    try {
        auto store = classRegistry();
        store.deleteKey(platform::RegistryRoot::ClassesRoot, "AppID\\" + platform::com::guidText(officeaddin::kAppId));
        store.deleteKey(platform::RegistryRoot::ClassesRoot, officeaddin::kAppIdModule);
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

}  // extern "C"
