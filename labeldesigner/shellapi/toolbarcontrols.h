#pragma once
// The toolbar controls a shell plug-in adds to the host's toolbars (label, radio and check box
// groups, measurement control, combo box) and the event sinks they call. Header only, like
// shellapi.h; every control also answers IMarloxToolbarObject. Device contexts cross as painters.
#include "labeldesigner/shellapi/shellapi.h"

class QPainter;

namespace labeldesigner::shellapi {

enum EnumMarloxCaptionPos : std::int32_t { ctLeftCaption = 0, ctRightCaption = 1 };
enum EnumMarloxTBCmbStyle : std::int32_t { ctDropDown = 1, ctDropDownList = 2, ctOwnerDrawFixed = 3 };

struct IMarloxTBGroupCtrlEvent : platform::com::IDispatch {
    static inline const QUuid iid{"{A02AC14A-B260-453D-A41D-114ED9F678A5}"};
    virtual HRESULT OnItemEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t SubItemID) = 0;  // 201
};
struct IMarloxTBCmbEvent : platform::com::IDispatch {
    static inline const QUuid iid{"{CDF12C32-E2FB-4509-AB83-152E10C72AAF}"};
    virtual HRESULT OnKeyDownEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key, std::int32_t ShiftState) = 0;  // 201
    virtual HRESULT OnKeyPressEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key) = 0;  // 202
    virtual HRESULT OnCmbDrawItemEvent(QPainter* hDC, std::int32_t ItemIndex, std::int32_t ItemState, std::int32_t x,
                                       std::int32_t y, std::int32_t cx, std::int32_t cy) = 0;  // 203
    virtual HRESULT OnItemSelectEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t Index, std::int32_t Data) = 0;  // 204
    virtual HRESULT OnCmbMeasureItemEvent(std::int32_t EventID, std::int32_t Index, std::int32_t* Height) = 0;  // 205
};

struct IMarloxTBLabel : platform::com::IUnknown {
    static inline const QUuid iid{"{9D0E3C51-6F0B-4E3A-9C1E-2A4E5C1B7F20}"};
    virtual HRESULT SetCaption(const QString& Caption) = 0;
};
struct IMarloxTBRadioBtnGroup : platform::com::IUnknown {
    static inline const QUuid iid{"{1216DF81-A9B6-4C42-9CAB-F7B20FAB576E}"};
    virtual HRESULT SetColumns(std::int32_t Columns) = 0;
    virtual HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* ItemID) = 0;
    virtual HRESULT SetCheckedItem(std::int32_t ItemID) = 0;
    virtual HRESULT GetCheckedItem(std::int32_t* ItemID) = 0;
    virtual HRESULT SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* Handler) = 0;
};
struct IMarloxTBCheckboxGroup : platform::com::IUnknown {
    static inline const QUuid iid{"{0BE7E366-D4A6-4521-AE82-38CAF35AB0A1}"};
    virtual HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* ItemID) = 0;
    virtual HRESULT GetItemChecked(std::int32_t ItemID, std::int32_t* Checked) = 0;
    virtual HRESULT SetCheckedItem(std::int32_t ItemID, std::int32_t Checked) = 0;
    virtual HRESULT SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* Handler) = 0;
    virtual HRESULT SetCaptionPos(std::int32_t Pos) = 0;
};
struct IMarloxMeasurementCtrl : platform::com::IUnknown {
    static inline const QUuid iid{"{0554F428-1A4F-4C38-B5BB-222C64D5C279}"};
    virtual HRESULT GetValue(std::int32_t* Value) = 0;  // twips
    virtual HRESULT SetValue(std::int32_t Value) = 0;
    virtual HRESULT SetWidth(std::int32_t Width) = 0;
    virtual HRESULT SetHeight(std::int32_t Height) = 0;
    virtual HRESULT SetCaptionPos(std::int32_t Pos) = 0;
    virtual HRESULT SetMeasurementUnit(std::int32_t Unit) = 0;
    virtual HRESULT SetOnValidEntry(std::int32_t EventID, IMarloxNotifyEvent* Handler) = 0;
};
struct IMarloxTBCmb : platform::com::IUnknown {
    static inline const QUuid iid{"{B6F71C16-4927-404D-BC5E-6A6F146A530C}"};
    virtual HRESULT SetCaptionPos(std::int32_t Pos) = 0;
    virtual HRESULT SetWidth(std::int32_t Width) = 0;
    virtual HRESULT SetDropDownCount(std::int32_t Count) = 0;
    virtual HRESULT SetStyle(std::int32_t Style) = 0;
    virtual HRESULT SetItemAt(std::int32_t Index, const QString& Text, std::int32_t Data) = 0;
    virtual HRESULT GetItemAt(std::int32_t Index, QString* Text, std::int32_t* Data) = 0;
    virtual HRESULT SetSelected(std::int32_t Index) = 0;
    virtual HRESULT GetSelected(std::int32_t* Index) = 0;
    virtual HRESULT ClearItems() = 0;
    virtual HRESULT SetOnItemSelect(std::int32_t EventID, IMarloxTBCmbEvent* Handler) = 0;
    virtual HRESULT SetOnDrawItem(std::int32_t EventID, IMarloxTBCmbEvent* Handler) = 0;
};

}  // namespace labeldesigner::shellapi
