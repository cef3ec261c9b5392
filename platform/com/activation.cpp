#include "platform/com/activation.h"

#include "platform/com/localserver.h"
#include "platform/com/registration.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>

namespace platform::com {
namespace {

using GetClassObjectFn = HRESULT (*)(const QUuid*, const QUuid*, void**);
using NoArgFn = HRESULT (*)();

struct Modules {
    QMutex lock;
    std::map<QString, std::unique_ptr<QLibrary>> loaded;  // by canonical path
};

Modules& modules() {
    static Modules m;
    return m;
}

QLibrary* loadModule(const QString& path) {
    const QString key = QFileInfo(path).canonicalFilePath();
    if (key.isEmpty()) return nullptr;
    Modules& m = modules();
    QMutexLocker guard(&m.lock);
    if (auto it = m.loaded.find(key); it != m.loaded.end()) return it->second.get();
    auto lib = std::make_unique<QLibrary>(key);
    if (!lib->load()) return nullptr;
    return m.loaded.emplace(key, std::move(lib)).first->second.get();
}

HRESULT callModuleEntry(const QString& path, const char* entry) {
    // A module already loaded for its objects is called where it is: a second load and unload of
    // the same file would unload it under its live objects (the loads of one file share one count).
    {
        Modules& m = modules();
        QMutexLocker guard(&m.lock);
        if (auto it = m.loaded.find(QFileInfo(path).canonicalFilePath()); it != m.loaded.end()) {
            auto fn = reinterpret_cast<NoArgFn>(it->second->resolve(entry));
            guard.unlock();
            return fn ? fn() : CO_E_ERRORINDLL;
        }
    }
    QLibrary lib(path);
    if (!lib.load()) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<NoArgFn>(lib.resolve(entry));
    const HRESULT h = fn ? fn() : CO_E_ERRORINDLL;
    lib.unload();
    return h;
}

}  // namespace

HRESULT getClassObject(const QUuid& clsid, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const auto path = inprocServerPath(clsid);
    if (!path) return REGDB_E_CLASSNOTREG;
    QLibrary* lib = loadModule(*path);
    if (!lib) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<GetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!fn) return CO_E_ERRORINDLL;
    return fn(&clsid, &iid, out);
}

HRESULT createInstance(const QUuid& clsid, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!inprocServerPath(clsid) && localServerPath(clsid)) return createLocalInstance(clsid, iid, out);
    ComPtr<IClassFactory> factory;
    if (const HRESULT h = getClassObject(clsid, IClassFactory::iid, factory.out()); failed(h)) return h;
    return factory->CreateInstance(nullptr, iid, out);
}

HRESULT createInstance(const QString& progIdOrClsid, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    QUuid clsid;
    if (const HRESULT h = classIdFrom(progIdOrClsid, &clsid); failed(h)) return h;
    return createInstance(clsid, iid, out);
}

HRESULT registerServerModule(const QString& path) { return callModuleEntry(path, "DllRegisterServer"); }
HRESULT unregisterServerModule(const QString& path) { return callModuleEntry(path, "DllUnregisterServer"); }

int freeUnusedLibraries() {
    Modules& m = modules();
    QMutexLocker guard(&m.lock);
    int freed = 0;
    for (auto it = m.loaded.begin(); it != m.loaded.end();) {
        auto canUnload = reinterpret_cast<NoArgFn>(it->second->resolve("DllCanUnloadNow"));
        if (canUnload && canUnload() == S_OK) {
            it->second->unload();
            it = m.loaded.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

}  // namespace platform::com
