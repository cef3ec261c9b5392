#pragma once
// ZelmoControl: the cash-register control of the Orbeo family, an in-process COM object reached
// late-bound through its dispatch interface (ProgID "ZELMO.ZelmoCtrl.1"). It drives the registers
// through the device server (serverlink.h) and fires its events on the host's thread.
#include "cashregistercontrol/history.h"
#include "cashregistercontrol/plufile.h"
#include "cashregistercontrol/serverlink.h"
#include "platform/com/com.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace zelmo {

using platform::com::DISPID;
using platform::com::HRESULT;
using platform::com::InvokeKind;
using platform::com::Variant;

extern const QUuid kControlClsid;
extern const QUuid kPropertyPageClsid;
extern const QUuid kTypeLibId;
extern const QUuid kDispatchIid;
extern const QUuid kEventsIid;
inline const QString kControlProgId = QStringLiteral("ZELMO.ZelmoCtrl.1");
inline const QString kPropertyPageProgId = QStringLiteral("ZELMO.ZelmoPropPage.1");
inline const QString kServerProgram = QStringLiteral("ZelmoServer");

// Event dispatch ids.
namespace EventId {
constexpr DISPID IODirect = 1, OutputComplete = 2, StatusUpdate = 3, Request = 4, Data = 5, NewReportReady = 6,
                 HistoryReady = 7;
}

// The folder of the registered control module ("" when it is not registered).
QString registeredControlFolder();
QByteArray MakeStatusText(const StatusRecord& status);
QByteArray MakeConfigText(const EcrConfigRecord (&table)[kMaxRegisters]);

// The control's debug lines, "[CLIENTx] " + text + CR LF: to the process's error output (the
// debugger output of this platform) unless a sink is set; nullptr puts the default back.
void setDebugOutput(std::function<void(const QByteArray& line)> sink);
void debugLine(const QByteArray& text);

class ZelmoControl : public platform::com::ComObject<platform::com::IDispatch, platform::com::IEventSource> {
public:
    ZelmoControl();
    using ComObject::Release;  // beside the Release method of the dispatch interface

    // IUnknown, IDispatch, IEventSource
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override;
    HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) override;
    HRESULT Advise(platform::com::IDispatch* sink) override;

    // The members of the dispatch interface.
    std::int32_t Open(const QString& path);
    std::int32_t Close();
    std::int32_t GetCapability(std::int32_t idEcr, std::int32_t idService) const;
    std::int32_t Write(std::int32_t idEcr, std::int32_t idService, const QString& command, std::int32_t* idJob);
    std::int32_t Read(std::int32_t idEcr, std::int32_t idService, QString& data);
    std::int32_t IODirect(std::int32_t idEcr, const QString& command, std::int16_t mode);
    std::int32_t ClearInput(std::int32_t) const { return Result::NotOpen; }
    std::int32_t ClearOutput(std::int32_t idEcr);
    std::int32_t Claim(std::int32_t idEcr) { return link_.ClaimEcr(idEcr); }
    std::int32_t Release(std::int32_t idEcr) { return link_.ReleaseEcr(idEcr); }
    std::int32_t CheckClaim(std::int32_t idEcr) { return link_.CheckClaim(idEcr); }
    QString ReportFolder();
    void SetReportFolder(const QString& folder);
    void SetPluRequestEventEnable(bool on);
    bool PluRequestEventEnable() const { return link_.pluRequestSetting() != 0; }
    void SetMaxPluRecords(std::int32_t n);
    std::int32_t MaxPluRecords() const { return maxPlu_; }
    std::int32_t FreeHistoryRecords() const { return history_.freeRecords(); }
    QString PluFileName() const { return pluFileName_; }
    void SetPluFileName(const QString& path) { pluFileName_ = path; }

    bool isOpen() const { return open_; }
    const QString& folder() const { return folder_; }
    ServerLink& link() { return link_; }
    const PluTable& pluTable() const { return plu_; }

    // Event enable properties.
    std::atomic<bool> outputCompleteEnable{false}, statusUpdateEnable{false}, dataEnable{false},
        customerRequestEnable{false}, mFunctionRequestEnable{false}, ioDirectEnable{false},
        newReportReadyEnable{false}, historyReadyEnable{false};

protected:
    ~ZelmoControl() override;

private:
    struct Pending {
        std::int32_t ecr = 0;
        int command = 0;
        std::int32_t first = 0, second = 0;
        QByteArray data, answer;
        quint64 seq = 0;
    };

    void freeOpenState();
    void stopEventThread();
    void eventThreadMain();
    void handleService();
    // Posts an event to the host's thread and waits at most timeoutMs for it to be handled; the
    // answer the host left (for request and data events) replaces pending.answer.
    void postEvent(Pending& pending, int timeoutMs);
    void fire(const Pending& pending);
    int reportService(std::int32_t idEcr, std::int32_t service, const QByteArray& data);
    int loadPluList(QByteArray& data);

    Timeouts t_;
    QString folder_;
    ServerLink link_;
    PluTable plu_;
    mutable std::mutex pluLock_;
    HistoryFiles history_;
    QString pluFileName_;
    std::int32_t maxPlu_ = kMaxPluRecords;
    bool open_ = false;

    platform::com::ComPtr<platform::com::IDispatch> sink_;
    std::thread thread_;
    std::atomic<int> stop_{0};
    std::unique_ptr<platform::ipc::Event> threadEnded_, eventHandled_;
    std::mutex postLock_;      // guards window_ and the waiting sequence
    QObject* window_ = nullptr;
    quint64 waitingSeq_ = 0;
    QByteArray lateAnswer_;
};

}  // namespace zelmo
