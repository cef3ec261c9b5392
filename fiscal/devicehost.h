#pragma once
// The hidden window that holds the device controls (FrmRegCassa): the Ditron ECR control
// CoEcrCom1, the Orbeo cash-register control Zelmo1 (ZelmoControl) and the Olivetti POS objects
// control PosCOlivetti, each reached late-bound by dispatch identifier. The window is never shown;
// it is loaded at start-up or on the first use of one of its controls and lives until the end.
//
// Each control is created by its ProgID through the COM stand-in; tests install factories that
// give simulated devices. A control that cannot be created is tried again at its next use.
//
// The POS objects control reports through four events (dispatch ids below) that the window
// handles: a reply frame sets RispostaRicevuta and TestoRisposta; a rejected command, a device
// error and a time-out are noted, so the frame's reply wait (RxDevice) can answer a failure.
#include "core/forms/form.h"
#include "platform/com/com.h"

#include <functional>

namespace posc {
// Events of the POS objects control.
constexpr platform::com::DISPID FrameMessage = 1, CmdRejected = 2, CmdError = 3, Timeout = 4;
// Its members used by the Olivetti driver.
constexpr platform::com::DISPID PortNumber = 101, LineSettings = 102, Enabled = 103, Claimed = 104, SendFrame = 200;
}  // namespace posc

inline const QString kEcrComProgId = QStringLiteral("COECRCOMLib.CoEcrCom");
inline const QString kZelmoProgId = QStringLiteral("ZELMO.ZelmoCtrl.1");
inline const QString kPosCProgId = QStringLiteral("PosObjectsCtl.PosC");

enum class DeviceControlName { CoEcrCom1, Zelmo1, PosCOlivetti };

// Creates a control; answers a held reference or throws AppError 429 (cannot create object).
using DeviceControlFactory = std::function<platform::com::ComPtr<platform::com::IDispatch>()>;
void setDeviceControlFactory(DeviceControlName name, DeviceControlFactory factory);  // empty: by ProgID

// What the POS objects control last reported (station state shared with the reply wait).
struct DeviceReply {
    bool RispostaRicevuta = false;
    QString TestoRisposta;
    QString problem;  // "ECR Comando rifiutato", "ECR ERRORE!" or "ECR Timeout" since the last wait began
};
DeviceReply& deviceReply();

class FrmRegCassa : public Form {
    Q_OBJECT
public:
    FrmRegCassa();
    ~FrmRegCassa() override;

    // The control, created on first use; throws AppError when it cannot be created.
    platform::com::IDispatch& control(DeviceControlName name);

    // The handlers of the POS objects control's events.
    void PosCOlivetti_FrameMessage(qint32 number, const QString& text);
    void PosCOlivetti_CmdRejected();
    void PosCOlivetti_CmdError();
    void PosCOlivetti_Timeout();

    // The lines printed on the window's surface (a trace nobody sees).
    const QStringList& surface() const { return surface_; }

protected:
    void Form_Load() override;

private:
    void print(const QString& line);
    struct Controls;
    std::unique_ptr<Controls> controls_;
    QStringList surface_;
};

// The host window, loaded (never shown) on first use.
FrmRegCassa& deviceHost();
// Loads it: the start-up's device host step.
void loadDeviceHost();

// Calls a member of a control; a failed call throws AppError with the control's result.
platform::com::Variant invokeDevice(DeviceControlName name, platform::com::DISPID id, platform::com::InvokeKind kind,
                                    std::vector<platform::com::Variant>& args);

// The reply wait of the POS objects control: clears the reply flag, text and noted problem, then
// pauses 1 ms at most 150 times until a reply frame has set the flag. Answers whether a reply
// came; a rejected command, an error or a time-out reported during the wait ends it as well and
// is answered as no reply (deviceReply().problem tells which).
bool RxDevice();
