/*
 * Translates the host's menu, toolbar and ruler notifications into operations on the pane. The
 * handler's callbacks pick out the events they know, work out a value where one is needed and pass
 * both to RouteEvent, which chooses the operation by number. Callbacks do nothing while no pane is
 * set. Those that route events catch every exception and still answer S_OK, so that no C++
 * exception crosses the COM boundary into the host.
 */
#include "tapeplugin/plugin/eventhandler.h"

#include "tapeplugin/pane/pane.h"

#include "platform/devicecontexts.h"

#include <QPainter>

namespace tape {

using namespace platform::com;
using namespace labeldesigner::shellapi;

// Menu ids carry the choice in the number itself, as an offset from the start of their range: 1004
// calls ChangeTapeWidth(2). Only 2001, 2005, 2006 and 2008 read value. An id matching no test
// falls through without effect.
void RouteEvent(CParioKoviPane& pane, int id, int value) {
    if (id == 900 || id == 2010) return pane.ShowSymbolPicker();
    if (id == 901 || id == 2011) return pane.ShowDateDialog();
    if (id == 902 || id == 2012) return pane.InsertGraphic();
    if (id == 903 || id == 2013) return pane.InsertBarcode();
    if (id == 999) return pane.DumpLayoutData();
    if (id == 1000 || id == 1001) return pane.ChangeOrientation(id == 1001);
    if (id >= 1002 && id <= 1006) return pane.ChangeTapeWidth(id - 1002);
    if (id == 1007 || id == 1008 || id == 2001) {
        // 1007 means mode 0 and 1008 mode 1, while 2001 brings the mode in value.
        const int mode = id == 2001 ? value : id - 1007;
        pane.ApplyLengthMode(mode);
        pane.LayOut(false);
        pane.UpdateLengthControl();
        // The button is set from the mode the view now holds, not from the one requested, so a
        // choice made in the menu shows on the toolbar as well.
        if (pane.lengthModeGroup) pane.lengthModeGroup->SetCheckedItem(pane.view().lengthMode());
        return;
    }
    if (id >= 1009 && id <= 1011) {
        pane.ApplyVerticalAlignment(id - 1009);
        pane.LayOut(true);
        return;
    }
    if (id == 1012) return pane.ShowBordersDialog();
    if (id == 1013) return pane.ShowTabsDialog();
    if (id >= 1014 && id <= 1026) {
        // The thirteen ids 1014 to 1026 give indexes 0 to 12, the exact range of kCassetteColours;
        // a longer table needs a wider range here.
        pane.ApplyCassetteColour(id - 1014);
        pane.LayOut(true);
        return;
    }
    if (id == 2004) {
        // A typed length counts only in length mode 1. It is fetched from the control itself,
        // since the event brings no length along.
        if (pane.view().lengthMode() != 1 || !pane.lengthControl) return;
        std::int32_t whole = 0;
        pane.lengthControl->GetValue(&whole);
        pane.ChangeFixedLength(whole);
        return;
    }
    if (id == 2005) return pane.ChangeTapeWidth(value);
    if (id == 2006) return pane.ChangeOrientation(value != 0);
    if (id == 2008) return pane.ChangeBorder(value);
}

CParioKoviEventHandler::CParioKoviEventHandler(IUnknown* outer) : AggregatableObject(outer) { moduleLocks().add(); }
CParioKoviEventHandler::~CParioKoviEventHandler() { moduleLocks().remove(); }

// Each cast selects the base subobject of the requested interface before the pointer becomes
// void*. With several bases their addresses differ, so returning plain this would hand out the
// wrong vtable.
void* CParioKoviEventHandler::findInterface(const QUuid& iid) {
    if (iid == IParioKoviEventHandler::iid) return static_cast<IParioKoviEventHandler*>(this);
    if (iid == IMarloxNotifyEvent::iid) return static_cast<IMarloxNotifyEvent*>(this);
    if (iid == IMarloxTBGroupCtrlEvent::iid) return static_cast<IMarloxTBGroupCtrlEvent*>(this);
    if (iid == IMarloxTBCmbEvent::iid) return static_cast<IMarloxTBCmbEvent*>(this);
    if (iid == IMarloxTabStopEvent::iid) return static_cast<IMarloxTabStopEvent*>(this);
    return nullptr;
}

// No name is ever resolved; the type library's registration only decides which failure code is
// returned. Invoke follows the same pattern.
HRESULT ParioKoviEventHandlerDispatch::GetIDsOfNames(const QString&, DISPID*) {
    return typeLibraryRegistered(LIBID_MarloxParioKoviLib, QStringLiteral("1.0")) ? DISP_E_UNKNOWNNAME : hr(0x8002801D);
}
HRESULT ParioKoviEventHandlerDispatch::Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) {
    return typeLibraryRegistered(LIBID_MarloxParioKoviLib, QStringLiteral("1.0")) ? DISP_E_MEMBERNOTFOUND : hr(0x8002801D);
}

HRESULT CParioKoviEventHandler::OnEvent(std::int32_t EventID, std::int32_t) {
    if (!pane_) return S_OK;
    try {
        RouteEvent(*pane_, EventID, 0);
    } catch (...) {
    }
    return S_OK;
}

HRESULT CParioKoviEventHandler::OnItemEvent(std::int32_t EventID, std::int32_t, std::int32_t SubItemID) {
    if (!pane_) return S_OK;
    try {
        if (EventID == 2001) RouteEvent(*pane_, 2001, SubItemID);
        if (EventID == 2006) {
            // The group is asked for the state of its item 0, and SubItemID serves only as the
            // starting value when there is no group to ask.
            std::int32_t checked = SubItemID;
            if (pane_->orientationGroup) pane_->orientationGroup->GetItemChecked(0, &checked);
            RouteEvent(*pane_, 2006, checked);
        }
        // Reached for every EventID, including those not routed, so that focus is requested for
        // the pane after any click in a group.
        pane_->AddInRequestFocus();
    } catch (...) {
    }
    return S_OK;
}

HRESULT CParioKoviEventHandler::OnKeyDownEvent(std::int32_t, std::int32_t, std::int32_t*, std::int32_t) { return S_OK; }
HRESULT CParioKoviEventHandler::OnKeyPressEvent(std::int32_t, std::int32_t, std::int32_t*) { return S_OK; }
HRESULT CParioKoviEventHandler::OnCmbMeasureItemEvent(std::int32_t, std::int32_t, std::int32_t*) { return S_OK; }

HRESULT CParioKoviEventHandler::OnCmbDrawItemEvent(std::int32_t hDC, std::int32_t ItemIndex, std::int32_t ItemState, std::int32_t x,
                                                   std::int32_t y, std::int32_t cx, std::int32_t cy) {
    QPainter* dc = platform::painterFromDeviceContext(hDC);
    if (!pane_ || !dc || !pane_->borderCombo) return S_OK;
    QString caption;
    std::int32_t data = 0;
    // The item's data, not its position in the list, tells DrawBorderItem which border to paint.
    // The item is drawn selected only when bit 0x0001 is set and 0x1000 is clear: state 0x1001
    // paints as unselected.
    if (succeeded(pane_->borderCombo->GetItemAt(ItemIndex, &caption, &data)))
        pane_->DrawBorderItem(*dc, data, QRect(x, y, cx, cy), (ItemState & 0x0001) && !(ItemState & 0x1000));
    return S_OK;
}

HRESULT CParioKoviEventHandler::OnItemSelectEvent(std::int32_t EventID, std::int32_t, std::int32_t, std::int32_t Data) {
    if (!pane_) return S_OK;
    try {
        // Data is what gets routed, so the combo's items must carry the tape code or border style
        // as their data.
        if (EventID == 2005 || EventID == 2008) RouteEvent(*pane_, EventID, Data);
        pane_->AddInRequestFocus();
    } catch (...) {
    }
    return S_OK;
}

HRESULT CParioKoviEventHandler::OnTabStopEvent(std::int32_t EventType, std::int32_t, std::int32_t, std::int32_t) {
    // Types 0, 1 and 2 are treated alike, and none of the event's details are passed on to the
    // pane.
    if (!pane_ || EventType < 0 || EventType > 2) return S_OK;
    try {
        pane_->OnRulerTabStopsChanged();
    } catch (...) {
    }
    return S_OK;
}

}  // namespace tape
