// A counter object served in-process ("Ordalis.TestCounter"): property Value, method Add(n).
#include "platform/com/registration.h"

using namespace platform::com;

namespace {

const QUuid kCounterClsid{"{17730CEF-B3DA-46A3-A6C6-5F2B1D020D5C}"};
const QUuid kOtherIid{"{D72B1C8F-32E2-42D8-A054-D1F408D0DB7F}"};
ModuleCount moduleCount;

class Counter : public ComObject<IDispatch> {
public:
    // Counted here and uncounted in the destructor; DllCanUnloadNow asks the same moduleCount
    // whether the module is idle.
    Counter() { moduleCount.add(); }
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        return queryInterface<IDispatch>(this, iid, out);
    }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        static const DispatchName names[] = {{"Value", 1}, {"Add", 2}};
        return findDispId(names, 2, name, id);
    }
    HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) override {
        // A property read converts no argument, so ok stays true and the read returns S_OK.
        bool ok = true;
        if (id == 1 && kind == InvokeKind::PropertyPut && args.size() == 1) value_ = args[0].toInt(&ok);
        else if (id == 1 && kind == InvokeKind::PropertyGet && result) *result = value_;
        else if (id == 2 && kind == InvokeKind::Method && args.size() == 1) {
            // With value_ at 5, Add(3) stores 8 and hands 8 back; a caller that passes no result
            // still gets the addition.
            value_ += args[0].toInt(&ok);
            if (result) *result = value_;
        } else return DISP_E_MEMBERNOTFOUND;
        return ok ? S_OK : DISP_E_TYPEMISMATCH;
    }

protected:
    // Protected, so a holder cannot delete a Counter directly and has to give up its reference
    // instead.
    ~Counter() override { moduleCount.remove(); }

private:
    std::int32_t value_ = 0;
};


}  // namespace

extern "C" {
HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    // The comma expression clears out before the error is returned, so a caller asking for another
    // class gets null and no stale pointer.
    if (*clsid != kCounterClsid) return *out = nullptr, CLASS_E_CLASSNOTAVAILABLE;
    auto* f = new ModuleClassFactory<Counter>(moduleCount);
    const HRESULT h = f->QueryInterface(*iid, out);
    // Gives up the reference held here; after a successful QueryInterface the caller's own
    // reference keeps the factory alive.
    f->Release();
    return h;
}
HRESULT DllCanUnloadNow() { return moduleCount.idle() ? S_OK : S_FALSE; }
HRESULT DllRegisterServer() {
    ClassRegistration reg;
    reg.clsid = kCounterClsid;
    reg.progId = "Ordalis.TestCounter";
    reg.description = "Test counter";
    reg.inprocServer = modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    return registerClass(reg);
}
HRESULT DllUnregisterServer() { return unregisterClass(kCounterClsid, "Ordalis.TestCounter"); }
}
