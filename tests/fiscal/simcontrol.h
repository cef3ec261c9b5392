#pragma once
// A simulated device control for the host window: records every call, answers a chosen result
// per member, and fires events to the sink the window advised.
#include "fiscal/devicehost.h"
#include "platform/com/com.h"

#include <QList>
#include <functional>

class SimControl : public platform::com::ComObject<platform::com::IDispatch, platform::com::IEventSource> {
public:
    using DISPID = platform::com::DISPID;
    using HRESULT = platform::com::HRESULT;
    using Variant = platform::com::Variant;
    struct Call {
        DISPID id;
        platform::com::InvokeKind kind;
        std::vector<Variant> args;
    };

    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        using namespace platform::com;
        if (iid == IUnknown::iid || iid == IDispatch::iid) *out = static_cast<IDispatch*>(this);
        else if (iid == IEventSource::iid) *out = static_cast<IEventSource*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return platform::com::DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, platform::com::InvokeKind kind, std::vector<Variant>& args, Variant* result) override {
        calls.append({id, kind, args});
        if (onCall) onCall(calls.last());
        if (failing.contains(id)) return platform::com::E_FAIL;
        if (result) *result = Variant(results.value(id, 0));
        return platform::com::S_OK;
    }
    HRESULT Advise(platform::com::IDispatch* s) override {
        sink = s;
        return platform::com::S_OK;
    }
    void fire(DISPID id, std::vector<Variant> args = {}) {
        if (sink) sink->Invoke(id, platform::com::InvokeKind::Method, args, nullptr);
    }
    // The calls of one member, and the first text argument of each.
    QStringList texts(DISPID id) const {
        QStringList out;
        for (const Call& c : calls)
            if (c.id == id) out << (c.args.empty() ? QString() : c.args[0].toString());
        return out;
    }
    QList<DISPID> ids() const {
        QList<DISPID> out;
        for (const Call& c : calls) out << c.id;
        return out;
    }

    QList<Call> calls;
    QMap<DISPID, qint32> results;
    QSet<DISPID> failing;
    std::function<void(const Call&)> onCall;
    platform::com::IDispatch* sink = nullptr;
};

// Installs a simulated control as a control of the host window for the life of a test.
struct InstalledControl {
    DeviceControlName name;
    platform::com::ComPtr<SimControl> sim;
    explicit InstalledControl(DeviceControlName n) : name(n), sim(platform::com::ComPtr<SimControl>::adopt(new SimControl)) {
        SimControl* raw = sim.get();
        setDeviceControlFactory(n, [raw] {
            raw->AddRef();
            return platform::com::ComPtr<platform::com::IDispatch>::adopt(raw);
        });
    }
    ~InstalledControl() { setDeviceControlFactory(name, {}); }
    SimControl* operator->() const { return sim.get(); }
};
