/*
 * Declares the COM contract between a shell plug-in and the host's toolbar controls, with no
 * executable logic of its own. A plug-in holds a control through one of the six control
 * interfaces, sets it up with integers, doubles and QStrings, then registers a sink together with
 * an EventID. Events come back through that sink: combo boxes and item groups have their own event
 * interfaces, while simpler notifications use IMarloxNotifyEvent. Both sides are compiled against
 * the same vtable layouts, so the order of the virtual methods, their signatures and the
 * identifiers are all binary contract. The name tables at the end serve callers that look up an
 * event method by name.
 */
#pragma once
// The toolbar controls a shell plug-in asks the host's toolbars for (IMarloxToolbar's
// AddSpinControl, AddComboBox, AddLabel, AddRadioButtonGroup, AddCheckboxGroup,
// AddMeasurementCtrl): their interfaces, the event interfaces a plug-in implements for them, and
// their enumerations (type library "Marlox" 2.0). Every control also answers
// `IMarloxToolbarObject` (shellapi.h). The control interfaces derive from IUnknown (first method
// in slot 3, methods below in vtable order, dispatch ids in the comments); the two event
// interfaces are dual and the host calls them through the vtable. Header only.
//
// Every member returns S_OK, also when it ignores an argument; an index out of range gives an
// empty or zero result. An out interface pointer carries a reference for the caller; a sink
// handed to a SetOnXxx member is referenced by the control until it is replaced or the control
// goes. A failure a sink returns is shown to the user by the host's error report.
#include "labeldesigner/shellapi/shellapi.h"

#include <cstdint>
#include <iterator>

namespace labeldesigner::shellapi {

// The underlying type is fixed to 32 bits, matching the std::int32_t that GetCaptionPos and
// SetCaptionPos exchange. An enumerator converts to that parameter implicitly, but a value read
// back needs a cast. The compiler therefore does not stop an unrelated integer from being passed.
enum EnumMarloxCaptionPos : std::int32_t { ctTopCaption = 0, ctLeftCaption = 1, ctBottomCaption = 2, ctRightCaption = 3 };
// These are consecutive choices, not bits, so they must not be combined with OR: ctSimple |
// ctDropDownList is 3, which is ctOwnerDrawFixed.
enum EnumMarloxTBCmbStyle : std::int32_t {
    ctDropDown = 0, ctSimple = 1, ctDropDownList = 2, ctOwnerDrawFixed = 3, ctOwnerDrawVariable = 4
};
// Bit flags, to be tested with & and not compared for equality: a selected item that also has the
// focus is 1 + 16 = 17. The first six values agree with the Win32 ODS_ constants, but the last
// three do not. Win32 has ODS_HOTLIGHT at 64, ODS_INACTIVE at 128 and ODS_COMBOBOXEDIT at 4096, so
// a native state mask needs translating bit by bit; copied as it is, a hot-lit item would read as
// ctODS_COMBOBOXEDIT.
enum EnumMarloxItemDrawState : std::int32_t {
    ctODS_SELECTED = 1, ctODS_GRAYED = 2, ctODS_DISABLED = 4, ctODS_CHECKED = 8, ctODS_FOCUS = 16,
    ctODS_DEFAULT = 32, ctODS_COMBOBOXEDIT = 64, ctODS_HOTLIGHT = 128, ctODS_INACTIVE = 256
};
// Bit flags that start at 2; bit 1 has no name here. Ctrl and Shift held together give 4 + 2 = 6,
// so test a single key with &.
enum EnumMarloxShiftState : std::int32_t { ctShiftKey = 2, ctCtrlKey = 4, ctAltKey = 8 };
// The choice does not alter the calling types: IMarloxTBSpinCtrl passes its value, limits and step
// as double for both kinds. A double holds every 32-bit integer exactly, so an integer spin loses
// nothing on the way.
enum EnumMarloxSpinType : std::int32_t { ctIntegerSpin = 0, ctDoubleSpin = 1 };

// Interface identifiers, which plug-ins already built carry inside them; a changed digit makes
// their interface queries fail. QUuid parses the text at run time, and a malformed string gives a
// null id instead of a compile error. The variables are inline, so all translation units share one
// object for each id.
inline const QUuid IID_IMarloxTBLabel{"{FC9792DB-21B8-4021-965B-5299C4B943A2}"};
inline const QUuid IID_IMarloxMeasurementCtrl{"{0554F428-1A4F-4C38-B5BB-222C64D5C279}"};
inline const QUuid IID_IMarloxTBCmb{"{B6F71C16-4927-404D-BC5E-6A6F146A530C}"};
inline const QUuid IID_IMarloxTBSpinCtrl{"{41D47E64-5388-4DCE-8C41-F8112EB1520F}"};
inline const QUuid IID_IMarloxTBRadioBtnGroup{"{1216DF81-A9B6-4C42-9CAB-F7B20FAB576E}"};
inline const QUuid IID_IMarloxTBCheckboxGroup{"{0BE7E366-D4A6-4521-AE82-38CAF35AB0A1}"};
inline const QUuid IID_IMarloxTBCmbEvent{"{CDF12C32-E2FB-4509-AB83-152E10C72AAF}"};
inline const QUuid IID_IMarloxTBGroupCtrlEvent{"{A02AC14A-B260-453D-A41D-114ED9F678A5}"};

// Class identifiers name the control objects, as distinct from the interfaces those objects
// answer. There is one for each control interface and none for the two event interfaces, because
// the plug-in supplies those objects itself.
inline const QUuid CLSID_MarloxTBLabel{"{F9E9D00E-63E1-45D2-96A5-E671D188F33A}"};
inline const QUuid CLSID_MarloxMeasurementCtrl{"{722740A1-1D7D-49EF-8E80-89BFF88F4F79}"};
inline const QUuid CLSID_MarloxTBCmb{"{09B185EA-3FA8-402F-88E9-CAEBDDA22EDB}"};
inline const QUuid CLSID_MarloxTBSpinCtrl{"{D6FC6B23-0196-4183-876F-E603FE87DA05}"};
inline const QUuid CLSID_MarloxTBRadioBtnGroup{"{2D7FF4A4-D646-4C70-9403-80A5D189B794}"};
inline const QUuid CLSID_MarloxTBCheckboxGroup{"{2796DC2A-82F2-42F4-A93B-E68B9950765A}"};

// The combo box's events. hDC of OnCmbDrawItemEvent is a drawing-surface handle
// (platform/devicecontexts.h: painterFromDeviceContext), valid during the call.
struct IMarloxTBCmbEvent : platform::com::IDispatch {
    // A reference to the shared constant, not a second copy, so templates can read the id from the
    // type alone as T::iid. Binding the reference needs no run-time initialisation, though the
    // QUuid behind it may still be filled in during start-up.
    static inline const QUuid& iid = IID_IMarloxTBCmbEvent;
    // Every method here is pure virtual, so a sink that cares for one event still has to implement
    // all five. Key is passed by address, which lets the sink change the caller's value as well as
    // read it.
    virtual HRESULT OnKeyPressEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key) = 0;  // 202
    // Neither EventID nor SenderID is passed, so a sink shared by several combo boxes cannot tell
    // from the arguments which one is being drawn; use a separate sink object for each where that
    // matters. hDC is 32 bits wide and cannot carry a 64-bit pointer.
    virtual HRESULT OnCmbDrawItemEvent(std::int32_t hDC, std::int32_t ItemIndex, std::int32_t ItemState, std::int32_t x,
                                       std::int32_t y, std::int32_t cx, std::int32_t cy) = 0;  // 203
    // Declared third although its dispatch id is the lowest. The declaration order decides the
    // vtable slot, so sorting these methods by id would send host calls to the wrong method.
    virtual HRESULT OnKeyDownEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t* Key,
                                   std::int32_t ShiftState) = 0;  // 201
    virtual HRESULT OnItemSelectEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t Index,
                                      std::int32_t Data) = 0;  // 204
    // The sink answers through Height. There is no SenderID, so EventID is the only argument that
    // can tell combo boxes apart.
    virtual HRESULT OnCmbMeasureItemEvent(std::int32_t EventID, std::int32_t Index, std::int32_t* Height) = 0;  // 205
};

// The item clicks of a check-box or radio-button group; SubItemID is the item's number.
struct IMarloxTBGroupCtrlEvent : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IMarloxTBGroupCtrlEvent;
    // The new state of the item is not passed. A sink that needs it has to ask the group, through
    // GetItemChecked for check boxes or GetCheckedItem for radio buttons.
    virtual HRESULT OnItemEvent(std::int32_t EventID, std::int32_t SenderID, std::int32_t SubItemID) = 0;  // 201
};

struct IMarloxTBLabel : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxTBLabel;
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;  // 101
};

// A length in twips shown in inches or centimetres.
struct IMarloxMeasurementCtrl : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxMeasurementCtrl;
    // A twip is 1/1440 inch, so 2.5 inches is 3600. One centimetre is about 566.93 twips and has
    // to be rounded to 567, so metric lengths do not all survive a round trip exactly.
    virtual HRESULT GetValue(std::int32_t* Value) = 0;                    // 101
    virtual HRESULT SetValue(std::int32_t Value) = 0;                     // 102
    virtual HRESULT GetWidth(std::int32_t* Value) = 0;                    // 103
    virtual HRESULT SetWidth(std::int32_t Value) = 0;                     // 104
    virtual HRESULT GetHeight(std::int32_t* Value) = 0;                   // 105
    virtual HRESULT SetHeight(std::int32_t Value) = 0;                    // 106
    virtual HRESULT GetCaptionPos(std::int32_t* Value) = 0;               // 107
    virtual HRESULT SetCaptionPos(std::int32_t Value) = 0;                // 108
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;          // 109
    // The handler and its EventID form a pair. To replace a handler for a while, read both first:
    // the reference obtained here keeps the old sink alive after the control lets go of it, and it
    // must be released once the pair has been put back.
    virtual HRESULT GetOnValidEntry(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;  // 110
    virtual HRESULT SetOnValidEntry(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;    // 111
    virtual HRESULT GetMeasurementUnit(std::int32_t* Value) = 0;          // 112
    virtual HRESULT SetMeasurementUnit(std::int32_t Value) = 0;           // 113
    // From here the setter comes before the getter, the reverse of the pairs above. Swapping them
    // for neatness would change the slots.
    virtual HRESULT SetMinValue(std::int32_t Value) = 0;                  // 114
    virtual HRESULT GetMinValue(std::int32_t* Value) = 0;                 // 115
    virtual HRESULT SetMaxValue(std::int32_t Value) = 0;                  // 116
    virtual HRESULT GetMaxValue(std::int32_t* Value) = 0;                 // 117
};

struct IMarloxTBCmb : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxTBCmb;
    virtual HRESULT GetCaptionPos(std::int32_t* Value) = 0;       // 101
    virtual HRESULT SetCaptionPos(std::int32_t Value) = 0;        // 102
    virtual HRESULT GetWidth(std::int32_t* Value) = 0;            // 103
    virtual HRESULT SetWidth(std::int32_t Value) = 0;             // 104
    virtual HRESULT GetHeight(std::int32_t* Value) = 0;           // 105
    virtual HRESULT SetHeight(std::int32_t Value) = 0;            // 106
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;  // 107
    // Text crosses the interface as a QString, a C++ class and not a BSTR, so plug-in and host
    // need binary-compatible Qt and compiler settings.
    virtual HRESULT GetText(QString* Value) = 0;                  // 108
    virtual HRESULT SetText(const QString& Value) = 0;            // 109
    virtual HRESULT SetDropDownCount(std::int32_t Value) = 0;     // 110
    virtual HRESULT GetSelected(std::int32_t* Index) = 0;         // 111
    virtual HRESULT SetSelected(std::int32_t Index) = 0;          // 112
    // The interface offers no item count. Reading past the end with GetItemAt still returns S_OK,
    // with empty text and zero data, which looks the same as a stored blank item; a plug-in should
    // keep its own count.
    virtual HRESULT SetItemAt(std::int32_t Index, const QString& ItemStr, std::int32_t Data) = 0;  // 113
    virtual HRESULT GetItemAt(std::int32_t Index, QString* ItemStr, std::int32_t* Data) = 0;       // 114
    virtual HRESULT ClearItems() = 0;                                                              // 115
    virtual HRESULT SetOnItemSelect(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) = 0;    // 116
    virtual HRESULT GetOnItemSelect(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) = 0;  // 117
    virtual HRESULT SetAutoDropDown(std::int32_t Value) = 0;   // 118
    virtual HRESULT GetAutoDropDown(std::int32_t* Value) = 0;  // 119
    virtual HRESULT SetAutoComplete(std::int32_t Value) = 0;   // 120
    virtual HRESULT GetAutoComplete(std::int32_t* Value) = 0;  // 121
    virtual HRESULT SetOnDrawItem(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) = 0;       // 122
    virtual HRESULT GetOnDrawItem(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) = 0;     // 123
    virtual HRESULT SetOnKeyPress(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) = 0;       // 124
    virtual HRESULT GetOnKeyPress(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) = 0;     // 125
    virtual HRESULT SetOnCloseUp(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;       // 126
    virtual HRESULT GetOnCloseUp(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;     // 127
    virtual HRESULT SetOnDropDown(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;      // 128
    virtual HRESULT GetOnDropDown(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;    // 129
    virtual HRESULT SetOnEnter(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;         // 130
    virtual HRESULT GetOnEnter(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;       // 131
    virtual HRESULT SetOnKeyDown(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) = 0;        // 132
    virtual HRESULT GetOnKeyDown(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) = 0;      // 133
    // An ignored value still returns S_OK, so the result of SetStyle proves nothing; call GetStyle
    // afterwards to learn which style is in force.
    virtual HRESULT GetStyle(std::int32_t* Value) = 0;                                              // 134
    virtual HRESULT SetStyle(std::int32_t Value) = 0;                                               // 135
    virtual HRESULT GetOnMeasureItem(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) = 0;  // 136
    virtual HRESULT SetOnMeasureItem(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) = 0;    // 137
};

struct IMarloxTBSpinCtrl : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxTBSpinCtrl;
    // Slots and dispatch ids run in different orders here: GetMinValue is in slot 3 with id 107,
    // while GetValue has id 101 but sits in slot 9.
    virtual HRESULT GetMinValue(double* Value) = 0;              // 107
    virtual HRESULT SetMinValue(double Value) = 0;               // 108
    virtual HRESULT GetMaxValue(double* Value) = 0;              // 109
    virtual HRESULT SetMaxValue(double Value) = 0;               // 110
    virtual HRESULT GetStepValue(double* Value) = 0;             // 111
    virtual HRESULT SetStepValue(double Value) = 0;              // 112
    virtual HRESULT GetValue(double* Value) = 0;                 // 101
    virtual HRESULT SetValue(double Value) = 0;                  // 102
    virtual HRESULT GetSpinType(std::int32_t* Value) = 0;        // 103
    virtual HRESULT SetSpinType(std::int32_t Value) = 0;         // 104
    virtual HRESULT GetCaptionPos(std::int32_t* Value) = 0;      // 105
    virtual HRESULT SetCaptionPos(std::int32_t Value) = 0;       // 106
    virtual HRESULT GetWidth(std::int32_t* Value) = 0;           // 113
    virtual HRESULT SetWidth(std::int32_t Value) = 0;            // 114
    virtual HRESULT GetHeight(std::int32_t* Value) = 0;          // 115
    virtual HRESULT SetHeight(std::int32_t Value) = 0;           // 116
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;  // 117
    // Up, down and the Enter key are registered separately, so one sink object can be given to all
    // three under different EventIDs.
    virtual HRESULT GetOnSpinUp(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;            // 118
    virtual HRESULT SetOnSpinUp(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;              // 119
    virtual HRESULT GetOnSpinDn(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;            // 120
    virtual HRESULT SetOnSpinDn(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;              // 121
    virtual HRESULT GetOnEnterKeyPressed(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;   // 122
    virtual HRESULT SetOnEnterKeyPressed(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;     // 123
};

struct IMarloxTBCheckboxGroup : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxTBCheckboxGroup;
    virtual HRESULT SetColumns(std::int32_t Value) = 0;                                                       // 101
    // The id written to pItemID is what the item methods below expect, so keep it when adding the
    // item.
    virtual HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) = 0;       // 102
    // A zero can mean either unchecked or an ItemID out of range, since both return S_OK.
    virtual HRESULT GetItemChecked(std::int32_t ItemID, std::int32_t* Checked) = 0;                           // 103
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;                                              // 104
    virtual HRESULT GetItemCaption(std::int32_t ItemID, QString* Value) = 0;                                  // 105
    virtual HRESULT SetItemCaption(std::int32_t ItemID, const QString& Value) = 0;                            // 106
    // Takes the same parameters as SetItemChecked but has its own slot, 9 against 13. Removing
    // either would shift every method below it.
    virtual HRESULT SetCheckedItem(std::int32_t ItemID, std::int32_t Checked) = 0;                            // 107
    virtual HRESULT GetOnItemClick(std::int32_t* EventID, IMarloxTBGroupCtrlEvent** EventHandler) = 0;        // 108
    virtual HRESULT SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* EventHandler) = 0;          // 109
    virtual HRESULT GetItemEnabled(std::int32_t ItemID, std::int32_t* Enabled) = 0;                           // 110
    virtual HRESULT SetItemChecked(std::int32_t ItemID, std::int32_t Checked) = 0;                            // 111
    virtual HRESULT SetItemEnabled(std::int32_t ItemID, std::int32_t Enabled) = 0;                            // 112
    virtual HRESULT GetCaptionPos(std::int32_t* Value) = 0;                                                   // 113
    virtual HRESULT SetCaptionPos(std::int32_t Value) = 0;                                                    // 114
};

struct IMarloxTBRadioBtnGroup : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxTBRadioBtnGroup;
    virtual HRESULT SetColumns(std::int32_t Value) = 0;                                                  // 102
    virtual HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) = 0;  // 103
    // The layout parts from the check-box group at this slot, 5, where that interface has
    // GetItemChecked with different parameters. The two group interfaces are not interchangeable
    // despite their shared method names.
    virtual HRESULT GetCheckedItem(std::int32_t* ItemID) = 0;                                            // 104
    virtual HRESULT GetOnItemClick(std::int32_t* EventID, IMarloxTBGroupCtrlEvent** EventHandler) = 0;   // 105
    virtual HRESULT SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* EventHandler) = 0;     // 106
    virtual HRESULT SetCaptionFontStyle(std::int32_t Value) = 0;                                         // 107
    virtual HRESULT GetItemCaption(std::int32_t ItemID, QString* Value) = 0;                             // 108
    virtual HRESULT SetItemCaption(std::int32_t ItemID, const QString& Value) = 0;                       // 109
    // Takes no checked flag, unlike its namesake in the check-box group: the call names the one
    // item to be checked.
    virtual HRESULT SetCheckedItem(std::int32_t ItemID) = 0;                                             // 110
    // Holds the lowest dispatch id, 101, yet sits in slot 12, near the end.
    virtual HRESULT GetCaptionPos(std::int32_t* Value) = 0;                                              // 101
    virtual HRESULT SetCaptionPos(std::int32_t Value) = 0;                                               // 111
};

// The dispatch ids of the two event interfaces, in vtable order (platform::com::findDispId).
inline constexpr platform::com::DispatchName kTBCmbEventNames[] = {
    {"OnKeyPressEvent", 202}, {"OnCmbDrawItemEvent", 203}, {"OnKeyDownEvent", 201},
    {"OnItemSelectEvent", 204}, {"OnCmbMeasureItemEvent", 205},
};
// Id 201 occurs in all three tables with a different meaning: OnKeyDownEvent, OnItemEvent and
// OnEvent. A lookup must therefore use the table of the interface in hand. Nothing checks names
// and ids against the declarations above, so change both together.
inline constexpr platform::com::DispatchName kTBGroupCtrlEventNames[] = {{"OnItemEvent", 201}};
inline constexpr platform::com::DispatchName kNotifyEventNames[] = {{"OnEvent", 201}};

}  // namespace labeldesigner::shellapi
