/*
 * Writes, removes and looks up class and type library entries under HKCR in the station's registry
 * store. The functions doing so obtain the store inside a try block, so an AppError becomes a
 * result code or an absent path. Ids go into key paths in the one form guidText gives, so the
 * lookups find what registerClass wrote.
 */
#include "platform/com/registration.h"

#include "platform/apperror.h"

#include <dlfcn.h>

namespace platform::com {
namespace {

constexpr auto HKCR = RegistryRoot::ClassesRoot;

// An empty name stands for the key's default value. The key is created first, so that the value
// has a place to go.
void setText(RegistryStore& store, const QString& path, const QString& name, const QString& value) {
    store.createKey(HKCR, path);
    store.setValue(HKCR, path, name, RegistryValue::text(value));
}

}  // namespace

RegistryStore classRegistry() { return stationRegistry(); }

HRESULT registerClass(const ClassRegistration& reg) {
    try {
        RegistryStore store = classRegistry();
        const QString clsid = guidText(reg.clsid);
        const QString key = "CLSID\\" + clsid;
        setText(store, key, {}, reg.description);
        // An empty path writes no key, so one call may write either server kind, both or neither.
        if (!reg.inprocServer.isEmpty()) {
            setText(store, key + "\\InprocServer32", {}, reg.inprocServer);
            setText(store, key + "\\InprocServer32", "ThreadingModel", reg.threadingModel);
        }
        if (!reg.localServer.isEmpty()) setText(store, key + "\\LocalServer32", {}, reg.localServer);
        if (!reg.progId.isEmpty()) {
            // The link is stored both ways: ProgID\CLSID leads back to the class for classIdFrom
            // and for the check in unregisterClass.
            setText(store, key + "\\ProgID", {}, reg.progId);
            setText(store, reg.progId, {}, reg.description);
            setText(store, reg.progId + "\\CLSID", {}, clsid);
        }
        if (reg.control) {
            store.createKey(HKCR, key + "\\Control");
            // The status bits go, in decimal, under subkey 1 (DVASPECT_CONTENT); the "0" here
            // answers for aspects without a subkey.
            setText(store, key + "\\MiscStatus", {}, "0");
            setText(store, key + "\\MiscStatus\\1", {}, QString::number(reg.miscStatus));
            if (!reg.toolboxBitmap.isEmpty()) setText(store, key + "\\ToolboxBitmap32", {}, reg.toolboxBitmap);
            if (!reg.typeLib.isNull()) {
                setText(store, key + "\\TypeLib", {}, guidText(reg.typeLib));
                setText(store, key + "\\Version", {}, reg.typeLibVersion);
            }
        }
        return S_OK;
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
}

HRESULT unregisterClass(const QUuid& clsid, const QString& progId) {
    try {
        RegistryStore store = classRegistry();
        store.deleteKey(HKCR, "CLSID\\" + guidText(clsid));
        if (!progId.isEmpty()) {
            // When another class has since taken over the ProgID, its CLSID value differs and the
            // key stays.
            const auto named = store.value(HKCR, progId + "\\CLSID", {});
            if (named && named->toText().compare(guidText(clsid), Qt::CaseInsensitive) == 0) store.deleteKey(HKCR, progId);
        }
        return S_OK;
    } catch (const AppError&) {
        return SELFREG_E_CLASS;
    }
}

HRESULT registerTypeLib(const QUuid& libid, const QString& version, const QString& name, const QString& helpDir) {
    try {
        RegistryStore store = classRegistry();
        const QString key = "TypeLib\\" + guidText(libid) + "\\" + version;
        setText(store, key, {}, name);
        setText(store, key + "\\FLAGS", {}, "0");
        setText(store, key + "\\HELPDIR", {}, helpDir);
        return S_OK;
    } catch (const AppError&) {
        return SELFREG_E_TYPELIB;
    }
}

HRESULT unregisterTypeLib(const QUuid& libid, const QString& version) {
    try {
        RegistryStore store = classRegistry();
        const QString lib = "TypeLib\\" + guidText(libid);
        store.deleteKey(HKCR, lib + "\\" + version);
        // The library key goes with its last version: with 1.0 and 2.0 registered, removing 1.0
        // keeps it and removing 2.0 then deletes it.
        if (store.keyExists(HKCR, lib) && store.subkeys(HKCR, lib).isEmpty()) store.deleteKey(HKCR, lib);
        return S_OK;
    } catch (const AppError&) {
        return SELFREG_E_TYPELIB;
    }
}

HRESULT classIdFrom(const QString& progIdOrClsid, QUuid* clsid) {
    if (!clsid) return E_POINTER;
    if (progIdOrClsid.startsWith('{')) {
        const QUuid id(progIdOrClsid);
        // QUuid is null for text it cannot parse, so the all-zero id is refused too. *clsid is
        // written only when S_OK follows.
        if (id.isNull()) return CO_E_CLASSSTRING;
        *clsid = id;
        return S_OK;
    }
    if (progIdOrClsid.isEmpty()) return CO_E_CLASSSTRING;
    try {
        const auto v = classRegistry().value(HKCR, progIdOrClsid + "\\CLSID", {});
        if (!v) return CO_E_CLASSSTRING;
        const QUuid id(v->toText());
        if (id.isNull()) return CO_E_CLASSSTRING;
        *clsid = id;
        return S_OK;
    } catch (const AppError&) {
        return CO_E_CLASSSTRING;
    }
}

namespace {
// A missing key, an empty path and a store that throws AppError all give nullopt; the caller
// cannot tell them apart.
std::optional<QString> serverPath(const QUuid& clsid, const char* kind) {
    try {
        const auto v = classRegistry().value(HKCR, "CLSID\\" + guidText(clsid) + "\\" + kind, {});
        if (!v || v->toText().isEmpty()) return std::nullopt;
        return v->toText();
    } catch (const AppError&) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<QString> inprocServerPath(const QUuid& clsid) { return serverPath(clsid, "InprocServer32"); }
std::optional<QString> localServerPath(const QUuid& clsid) { return serverPath(clsid, "LocalServer32"); }

QString modulePathOf(const void* address) {
    // dladdr returns 0 when no loaded module covers the address, which gives an empty path. The
    // name is copied out of the loader's memory.
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

}  // namespace platform::com
