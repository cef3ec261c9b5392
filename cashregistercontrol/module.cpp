#include "cashregistercontrol/module.h"

#include "cashregistercontrol/zelmoctrl.h"
#include "platform/com/registration.h"

#include <QFileInfo>

using namespace platform::com;

namespace zelmo {

ModuleCount& moduleCount() {
    static ModuleCount count;
    return count;
}

namespace {

constexpr quint32 kMiscStatus = 0x20491;  // set client site first, invisible at run time, inside-out,
                                          // can't link inside, recompose on resize

// The property page "General": it binds no property, so the object offers IUnknown only.
class PropertyPage : public ComObject<IUnknown> {
public:
    PropertyPage() { moduleCount().add(); }
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return queryInterface<IUnknown>(this, iid, out);
    }

protected:
    ~PropertyPage() override { moduleCount().remove(); }
};

class ClassFactory : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const QUuid& clsid) : clsid_(clsid) { moduleCount().add(); }
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return queryInterface<IClassFactory>(this, iid, out);
    }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IUnknown* object = clsid_ == kControlClsid ? static_cast<IUnknown*>(static_cast<IDispatch*>(new ZelmoControl))
                                                   : static_cast<IUnknown*>(new PropertyPage);
        const HRESULT h = object->QueryInterface(iid, out);
        object->Release();
        return h;
    }
    HRESULT LockServer(bool lock) override {
        if (lock) moduleCount().add();
        else moduleCount().remove();
        return S_OK;
    }

protected:
    ~ClassFactory() override { moduleCount().remove(); }

private:
    QUuid clsid_;
};

QString modulePath() { return modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

}  // namespace
}  // namespace zelmo

extern "C" {

HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    if (!clsid || !iid || !out) return E_POINTER;
    *out = nullptr;
    if (*clsid != zelmo::kControlClsid && *clsid != zelmo::kPropertyPageClsid) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new zelmo::ClassFactory(*clsid);
    const HRESULT h = factory->QueryInterface(*iid, out);
    factory->Release();
    return h;
}

HRESULT DllCanUnloadNow() { return zelmo::moduleCount().idle() ? S_OK : S_FALSE; }

HRESULT DllRegisterServer() {
    const QString path = zelmo::modulePath();
    if (failed(registerTypeLib(zelmo::kTypeLibId, "1.0", "ZELMOLib", QFileInfo(path).absolutePath())))
        return SELFREG_E_TYPELIB;
    ClassRegistration control;
    control.clsid = zelmo::kControlClsid;
    control.progId = zelmo::kControlProgId;
    control.description = "Zelmo Control";
    control.inprocServer = path;
    control.control = true;
    control.miscStatus = zelmo::kMiscStatus;
    control.toolboxBitmap = path + ", 1";
    control.typeLib = zelmo::kTypeLibId;
    control.typeLibVersion = "1.0";
    ClassRegistration page;
    page.clsid = zelmo::kPropertyPageClsid;
    page.progId = zelmo::kPropertyPageProgId;
    page.description = "Zelmo Property Page";
    page.inprocServer = path;
    if (failed(registerClass(control)) || failed(registerClass(page))) return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT DllUnregisterServer() {
    if (failed(unregisterTypeLib(zelmo::kTypeLibId, "1.0"))) return SELFREG_E_TYPELIB;
    if (failed(unregisterClass(zelmo::kControlClsid, zelmo::kControlProgId)) ||
        failed(unregisterClass(zelmo::kPropertyPageClsid, zelmo::kPropertyPageProgId)))
        return SELFREG_E_CLASS;
    return S_OK;
}

}  // extern "C"
