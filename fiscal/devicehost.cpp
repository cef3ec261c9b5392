/*
 * Keeps one hidden window that owns the three device controls and turns device calls into
 * late-bound invocations on them. A call enters through invokeDevice, which loads the window if
 * needed, lets control() create or reuse the object in its slot and converts a failed result into
 * an AppError. The POS objects control also reports by events: a sink passes them to the window's
 * handlers, which fill the shared DeviceReply that RxDevice polls. Factories and the reply live
 * outside the window in one static state, so they can be used before the window exists.
 */
#include "fiscal/devicehost.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "fiscal/fiscaldriver.h"
#include "platform/com/activation.h"

#include <array>

using namespace platform::com;

namespace {

constexpr int kCannotCreateObject = 429;

// Factories are indexed by the enum's numeric value, as are the window's object slots. A fourth
// control needs both arrays enlarged and a new case in progIdOf and controlLabel.
struct HostState {
    std::array<DeviceControlFactory, 3> factories;
    DeviceReply reply;
};
// Built at the first call, so code that runs during static initialisation can use it whatever the
// order of the units.
HostState& hostState() {
    static HostState s;
    return s;
}

void resetHostState() {
    hostState().factories = {};
    hostState().reply = {};
    // The name must stay equal to the object name set in the FrmRegCassa constructor.
    if (Form* f = formregistry::find(QStringLiteral("FrmRegCassa"))) f->Unload();
}
const bool resetRegistered = registerStateReset(&resetHostState);

QString progIdOf(DeviceControlName name) {
    switch (name) {
    case DeviceControlName::CoEcrCom1: return kEcrComProgId;
    case DeviceControlName::Zelmo1: return kZelmoProgId;
    case DeviceControlName::PosCOlivetti: return kPosCProgId;
    }
    return {};
}

QString controlLabel(DeviceControlName name) {
    switch (name) {
    case DeviceControlName::CoEcrCom1: return QStringLiteral("CoEcrCom1");
    case DeviceControlName::Zelmo1: return QStringLiteral("Zelmo1");
    case DeviceControlName::PosCOlivetti: return QStringLiteral("PosCOlivetti");
    }
    return {};
}

ComPtr<IDispatch> createByProgId(DeviceControlName name) {
    ComPtr<IDispatch> d;
    // A success code with an empty pointer counts as a failure too, so the caller never gets a
    // null control from here. The result is shown as eight hex digits: 0x80040154 appears as
    // 80040154.
    const HRESULT h = createInstance(progIdOf(name), IDispatch::iid, d.out());
    if (failed(h) || !d)
        throw AppError(kCannotCreateObject, QStringLiteral("ActiveX component can't create object: %1 (%2)")
                                                .arg(progIdOf(name))
                                                .arg(static_cast<quint32>(h), 8, 16, QLatin1Char('0')));
    return d;
}

// The window's sink for the POS objects control's events.
class PosCEvents : public ComObject<IDispatch> {
public:
    explicit PosCEvents(FrmRegCassa* host) : host_(host) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        // After detach() an event is accepted and dropped, because the control may still hold the
        // sink when the window is gone.
        if (!host_) return S_OK;
        switch (id) {
        case posc::FrameMessage:
            // Arguments the control leaves out become 0 and an empty text instead of an
            // out-of-range read.
            host_->PosCOlivetti_FrameMessage(args.size() > 0 ? args[0].toInt() : 0,
                                             args.size() > 1 ? args[1].toString() : QString());
            break;
        case posc::CmdRejected: host_->PosCOlivetti_CmdRejected(); break;
        case posc::CmdError: host_->PosCOlivetti_CmdError(); break;
        case posc::Timeout: host_->PosCOlivetti_Timeout(); break;
        default: return DISP_E_MEMBERNOTFOUND;
        }
        return S_OK;
    }
    void detach() { host_ = nullptr; }

private:
    FrmRegCassa* host_;
};

}  // namespace

// The objects follow the order of DeviceControlName; the sink stays null unless the POS objects
// control offers IEventSource.
struct FrmRegCassa::Controls {
    std::array<ComPtr<IDispatch>, 3> objects;
    ComPtr<PosCEvents> sink;
};

void setDeviceControlFactory(DeviceControlName name, DeviceControlFactory factory) {
    // Takes effect only while the slot is empty: control() does not look at the factory again once
    // it holds an object.
    hostState().factories[static_cast<int>(name)] = std::move(factory);
}

DeviceReply& deviceReply() { return hostState().reply; }

FrmRegCassa::FrmRegCassa() : controls_(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("FrmRegCassa"));
    setCaption(QStringLiteral("Form Registratori cassa"));
}

FrmRegCassa::~FrmRegCassa() {
    if (controls_->sink) {
        // The sink is reference counted and may outlive the window, so its back pointer is cleared
        // before the subscription is withdrawn; an event arriving in between finds no window to
        // call. Slot 2 is PosCOlivetti.
        controls_->sink->detach();
        if (auto source = controls_->objects[2] ? controls_->objects[2].as<IEventSource>() : ComPtr<IEventSource>())
            source->Advise(nullptr);
    }
}

void FrmRegCassa::Form_Load() {
    // Each control is tried here; one that cannot be created is tried again, and its failure
    // logged by the driver, when it is used.
    for (DeviceControlName n : {DeviceControlName::CoEcrCom1, DeviceControlName::Zelmo1, DeviceControlName::PosCOlivetti}) {
        // Caught per control, so one missing device neither stops the others from being created
        // nor keeps the window from loading.
        try {
            control(n);
        } catch (...) {
        }
    }
}

IDispatch& FrmRegCassa::control(DeviceControlName name) {
    const int i = static_cast<int>(name);
    ComPtr<IDispatch>& slot = controls_->objects[i];
    if (!slot) {
        const DeviceControlFactory& f = hostState().factories[i];
        // When creation throws, the slot stays empty, which is what makes the next call try again.
        slot = f ? f() : createByProgId(name);
        if (!slot) throw AppError(kCannotCreateObject, QStringLiteral("Controllo non disponibile: ") + controlLabel(name));
        if (name == DeviceControlName::PosCOlivetti) {
            // A control without IEventSource is still usable for calls, but none of the window's
            // event handlers run for it.
            if (auto source = slot.as<IEventSource>()) {
                controls_->sink = ComPtr<PosCEvents>::adopt(new PosCEvents(this));
                source->Advise(controls_->sink.get());
            }
        }
    }
    return *slot.get();
}

void FrmRegCassa::print(const QString& line) { surface_ << line; }

void FrmRegCassa::PosCOlivetti_FrameMessage(qint32, const QString& text) {
    guard(QStringLiteral("PosCOlivetti_FrameMessage"), [&] {
        deviceReply().RispostaRicevuta = true;
        deviceReply().TestoRisposta = text;
    });
}

void FrmRegCassa::PosCOlivetti_CmdRejected() {
    guard(QStringLiteral("PosCOlivetti_CmdRejected"), [&] {
        print(QStringLiteral("ECR Comando rifiutato"));
        // A non-empty problem ends the wait in RxDevice at its next look instead of after all the
        // rounds.
        deviceReply().problem = QStringLiteral("ECR Comando rifiutato");
    });
}

void FrmRegCassa::PosCOlivetti_CmdError() {
    guard(QStringLiteral("PosCOlivetti_CmdError"), [&] {
        print(QStringLiteral("ECR ERRORE!"));
        deviceReply().problem = QStringLiteral("ECR ERRORE!");
    });
}

void FrmRegCassa::PosCOlivetti_Timeout() {
    guard(QStringLiteral("PosCOlivetti_Timeout"), [&] {
        print(QStringLiteral("ECR Timeout"));
        deviceReply().problem = QStringLiteral("ECR Timeout");
    });
}

FrmRegCassa& deviceHost() {
    FrmRegCassa& f = form<FrmRegCassa>();
    // Loading runs Form_Load, so the first call tries all three controls, whichever one the caller
    // wants.
    if (!f.isLoaded()) f.Load();
    return f;
}

void loadDeviceHost() { deviceHost(); }

Variant invokeDevice(DeviceControlName name, DISPID id, InvokeKind kind, std::vector<Variant>& args) {
    // May itself throw when the control cannot be created, before any member is called.
    IDispatch& d = deviceHost().control(name);
    Variant result;
    const HRESULT h = d.Invoke(id, kind, args, &result);
    if (failed(h))
        throw AppError(fiscalerr::DeviceError, QStringLiteral("%1: membro %2 non riuscito (%3)")
                                               .arg(controlLabel(name))
                                               .arg(id)
                                               .arg(static_cast<quint32>(h), 8, 16, QLatin1Char('0')));
    return result;
}

bool RxDevice() {
    DeviceReply& r = deviceReply();
    try {
        // Clearing first keeps an answer to an earlier command from being taken for this one;
        // anything noted before the call is lost.
        r.TestoRisposta.clear();
        r.RispostaRicevuta = false;
        r.problem.clear();
        for (int i = 0; i < 150; ++i) {
            Pausa(1);
            // The reply is looked at before the problem, so if both are noted during one pause the
            // reply wins.
            if (r.RispostaRicevuta) return true;
            if (!r.problem.isEmpty()) return false;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("princ cassa"), QStringLiteral("errordevice"));
    }
    return r.RispostaRicevuta;
}
