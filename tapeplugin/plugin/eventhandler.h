#pragma once
// CParioKoviEventHandler: the sink the host calls back when the user picks one of the plug-in's
// menu items or works one of its toolbar controls or the ruler's tab stops. Each event's number
// becomes one operation on the document pane.
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/shellapi/shellcontrols.h"
#include "platform/com/aggregatable.h"
#include "tapeplugin/plugin/pluginmodule.h"
#include "tapeplugin/plugin/shelldispatch.h"

namespace tape {

class CParioKoviPane;

// The handler's own interface: its identity, with no methods of its own.
struct IParioKoviEventHandler : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IParioKoviEventHandler;
};

// Its dispatch part, described by the plug-in's own type library: it names no member.
struct ParioKoviEventHandlerDispatch : IParioKoviEventHandler {
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
};

// Routes one event of the table: menu items 900-903, 999, 1000-1026; controls 2001-2013.
// `value` is the radio item, the check state or the combo item's data.
void RouteEvent(CParioKoviPane& pane, int eventId, int value);

class CParioKoviEventHandler final : public platform::com::AggregatableObject,
                                     public ParioKoviEventHandlerDispatch,
                                     public NotifyEventDispatch,
                                     public TBGroupCtrlEventDispatch,
                                     public TBCmbEventDispatch,
                                     public TabStopEventDispatch {
public:
    explicit CParioKoviEventHandler(platform::com::IUnknown* outer = nullptr);
    ~CParioKoviEventHandler() override;
    platform::com::HRESULT FinalConstruct() { return platform::com::S_OK; }
    COM_DELEGATING_UNKNOWN

    void setPane(CParioKoviPane* pane) { pane_ = pane; }

    // The host calls the events through the vtables; each interface's dispatch part answers
    // late-bound callers by its own ids.
    platform::com::HRESULT OnEvent(std::int32_t EventID, std::int32_t SenderID) override;
    platform::com::HRESULT OnItemEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t SubItemID) override;
    platform::com::HRESULT OnKeyDownEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key, std::int32_t ShiftState) override;
    platform::com::HRESULT OnKeyPressEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key) override;
    platform::com::HRESULT OnCmbDrawItemEvent(std::int32_t hDC, std::int32_t ItemIndex, std::int32_t ItemState, std::int32_t x,
                                              std::int32_t y, std::int32_t cx, std::int32_t cy) override;
    platform::com::HRESULT OnItemSelectEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t Index, std::int32_t Data) override;
    platform::com::HRESULT OnCmbMeasureItemEvent(std::int32_t EventID, std::int32_t Index, std::int32_t* Height) override;
    platform::com::HRESULT OnTabStopEvent(std::int32_t EventType, std::int32_t TabIndex, std::int32_t TabPosition,
                                          std::int32_t TabStyle) override;

private:
    void* findInterface(const QUuid& iid) override;
    CParioKoviPane* pane_ = nullptr;
};

}  // namespace tape
