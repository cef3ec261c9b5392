/*
 * Ties one aggregatable COM identity to the object's own control interface, a connection point
 * container and two dispatch bases. A late-bound call enters through Invoke of one dispatch base,
 * is unpacked by its number and lands in an override declared here; a caller that holds the typed
 * interface pointer reaches the same override directly. What the calls share is small: a guarded
 * pane pointer, four handler pointers, three strings, the connection point and two flags. The pane
 * can vanish before the object does, so code that works on it has to test it first.
 */
#pragma once
// CParioKoviObj: the COM object through which MarloxLbl drives the tape label editor. The host
// creates it from the class id under its Shell Add-Ins key, starts it with OnStart when the user
// switches to the tape view and stops it with OnStop; between the two it forwards its commands,
// which the object turns into operations of its document pane. It also builds the plug-in's
// menus and toolbar controls in the host and owns the four event handlers they call back.
// Its connection point (_IParioKoviObjEvents) takes sinks but fires nothing.
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/com/aggregatable.h"
#include "tapeplugin/plugin/connectionpoint.h"
#include "tapeplugin/plugin/pluginmodule.h"
#include "tapeplugin/plugin/shelldispatch.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace tape {

// Forward declarations are enough for the members below, which only point to these classes.
// Turning the guarded pointer into a CParioKoviPane* needs the full type, so pane() has its body
// outside this header.
class CParioKoviPane;
class CParioKoviEventHandler;

// The order and signatures of these methods form the table that compiled callers index into. A new
// method therefore goes after ReleaseComponent; placed between the two, it would shift the slot
// those callers use.
struct IParioKoviObj : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IParioKoviObj;
    virtual platform::com::HRESULT InitComponent(std::int32_t hParent, std::int32_t xPos, std::int32_t yPos, std::int32_t cx,
                                                 std::int32_t cy) = 0;
    virtual platform::com::HRESULT ReleaseComponent() = 0;
};

// The two dispatch bases each bring their own Invoke and GetIDsOfNames, and their numbers overlap:
// 201 is SetSize through the first and GetVerticalLabel through the second. The interface pointer
// a caller holds decides which table applies, so code in this class must convert to one base
// before it calls Invoke.
class CParioKoviObj final : public platform::com::AggregatableObject,
                            public IParioKoviObj,
                            public IConnectionPointContainer,
                            public ShellExtensibleDispatch,
                            public TapeShellExtDispatch {
public:
    // A non-null outer makes this object part of an aggregate, whose outer unknown then answers
    // for identity and lifetime; with null it stands alone. A constructor has no HRESULT to
    // return, so the step that can fail sits in FinalConstruct.
    explicit CParioKoviObj(platform::com::IUnknown* outer = nullptr);
    ~CParioKoviObj() override;
    // Loads the language library; E_FAIL (after its message) when it is missing.
    platform::com::HRESULT FinalConstruct();
    COM_DELEGATING_UNKNOWN

    CParioKoviPane* pane() const;  // null once the host took the pane down
    // n counts from 1 to 4 and is not checked: handler(1) reads handlers_[0] and handler(4) reads
    // handlers_[3]. The result is null while the slot is unfilled.
    CParioKoviEventHandler* handler(int n) const { return handlers_[n - 1]; }
    const ConnectionPoint& connectionPoint() const { return events_; }

    // IParioKoviObj
    platform::com::HRESULT InitComponent(std::int32_t hParent, std::int32_t xPos, std::int32_t yPos, std::int32_t cx,
                                         std::int32_t cy) override;
    platform::com::HRESULT ReleaseComponent() override;
    // IConnectionPointContainer
    platform::com::HRESULT EnumConnectionPoints(std::vector<IConnectionPoint*>* points) override;
    platform::com::HRESULT FindConnectionPoint(const QUuid& iid, IConnectionPoint** point) override;

    // IMarloxShellExtensible
    platform::com::HRESULT OnStart(labeldesigner::shellapi::IMarloxShell* Shell, std::int32_t* cx, std::int32_t* cy) override;
    // In a late-bound call Shell is lent: the dispatcher drops its own reference as soon as the
    // method returns. To keep the pointer longer, as between OnStart and OnStop, the object must
    // hold a reference of its own.
    platform::com::HRESULT OnStop(labeldesigner::shellapi::IMarloxShell* Shell) override;
    // Both values go in and come back. The dispatcher fills them from the caller's arguments and
    // writes them back whatever the HRESULT, so a value left alone returns the size that was asked
    // for.
    platform::com::HRESULT SetSize(std::int32_t* cx, std::int32_t* cy) override;
    platform::com::HRESULT OnNew() override;
    // LabelName arrives holding the caller's text and goes back only if it differs, so clearing it
    // here would blank the caller's argument. Result starts at 0 in a late-bound call and is
    // returned as it stands, even on failure.
    platform::com::HRESULT OnOpen(const QString& FileName, QString* LabelName, std::int32_t NoPrompt, std::int32_t* Result) override;
    platform::com::HRESULT GetDefaultDirectory(QString* Result) override;
    platform::com::HRESULT GetDefaultFileName(QString* Result) override;
    platform::com::HRESULT GetOpenFilter(QString* DefaultExt, QString* FilterStr) override;
    platform::com::HRESULT GetSaveFilter(QString* DefaultExt, QString* FilterStr) override;
    platform::com::HRESULT OnSave(const QString& FileName, std::int32_t SaveOption, std::int32_t* Result) override;
    platform::com::HRESULT IsLabelModified(std::int32_t* Result) override;
    platform::com::HRESULT OnFontChange(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::int32_t FontType, std::int32_t FontColor, std::uint32_t cfMask, std::int32_t Charset) override;
    platform::com::HRESULT SetViewBackground(std::uint32_t RGBColor) override;
    platform::com::HRESULT OnZoom(std::int32_t Zoom) override;
    platform::com::HRESULT SetFocus() override;
    platform::com::HRESULT GetFocusHandle(std::int32_t* hWnd) override;
    platform::com::HRESULT BeforePreviewDlg() override;
    platform::com::HRESULT AfterPreviewDlg(std::int32_t IsOK) override;
    platform::com::HRESULT OnPreviewDlgSelChange(const QString& FileName) override;
    // Result carries the caller's own value in, unlike the results that start at 0. Leaving it
    // untouched keeps that value in place.
    platform::com::HRESULT OnPreviewDlgPaint(const QString& FileName, std::int32_t DCHandle, std::int32_t* Result) override;
    platform::com::HRESULT GetFriendlyComponentName(QString* Result) override;
    platform::com::HRESULT OnEnumPrinter(const QString& DriverName, const QString& PrinterName, std::int32_t* Selected, std::int32_t Category, std::int32_t Attributes, std::int32_t* Result) override;
    platform::com::HRESULT OnEditMenuClick() override;
    platform::com::HRESULT OnEditCut() override;
    platform::com::HRESULT OnEditPaste(std::int32_t PrintCopies) override;
    platform::com::HRESULT OnEditCopy() override;
    platform::com::HRESULT OnEditDelete() override;
    platform::com::HRESULT OnEditSelectAll() override;
    platform::com::HRESULT OnPrint(std::int32_t Copies, std::int32_t* Result) override;
    platform::com::HRESULT OnTessaro(const QString& Value, std::int32_t CurrentRec, std::int32_t TotalRec, std::int32_t* Result) override;
    platform::com::HRESULT SetMeasurementUnit(std::int32_t Value) override;
    platform::com::HRESULT SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) override;
    platform::com::HRESULT SetPrefOptBSTR(std::int32_t PrefOpt, const QString& Value) override;
    platform::com::HRESULT OnSetTextHorzAlignment(std::int32_t Value) override;
    platform::com::HRESULT OnSetTextVertAlignment(std::int32_t Value) override;
    // The six sidebar methods share this form. Late-bound calls start Handled at 0, so a method
    // that writes nothing reports 0.
    platform::com::HRESULT OnSidebarAddrBookClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnSidebarDesignClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnSidebarHelpClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnSidebarUserGuideClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnSidebarMarloxWebsiteClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnSidebarBuyLabelsClick(std::int32_t* Handled) override;
    platform::com::HRESULT OnAddrBookEntrySelect(const QString& AddrStr) override;
    platform::com::HRESULT OnTextToolClick() override;
    platform::com::HRESULT OnAddrToolClick() override;
    platform::com::HRESULT OnGraphicToolClick() override;
    platform::com::HRESULT OnRectToolClick() override;
    platform::com::HRESULT OnHLineToolClick() override;
    platform::com::HRESULT OnVLineToolClick() override;
    platform::com::HRESULT OnBarcodeToolClick() override;
    platform::com::HRESULT OnCounterToolClick() override;
    platform::com::HRESULT OnDateTimeToolClick() override;
    platform::com::HRESULT OnCircularTextToolClick() override;
    platform::com::HRESULT ShowPreferencesTab(std::int32_t ParentHWnd) override;
    platform::com::HRESULT OnEditUndo() override;
    platform::com::HRESULT OnEditRedo() override;
    platform::com::HRESULT CanUndo(std::int32_t* Result) override;
    platform::com::HRESULT CanRedo(std::int32_t* Result) override;
    platform::com::HRESULT ClosePreferencesTab(std::int32_t IsCancel) override;
    platform::com::HRESULT OnSelectPrinter(const QString& PrinterName, std::int32_t* Result) override;
    platform::com::HRESULT EnableTessaro(std::int32_t* Result) override;
    platform::com::HRESULT EnablePasteButton(std::int32_t* Result) override;
    platform::com::HRESULT OnInsertDefaultAddress(const QString& AddrText) override;
    platform::com::HRESULT GetSelectedText(QString* SelText, std::int32_t* SelLength) override;
    // Output only: a late-bound call starts both at 0 and ignores what the caller passed. A twip
    // is 1/1440 inch, so a label 2 inches long and half an inch high is 2880 by 720.
    platform::com::HRESULT GetLabelSize(std::int32_t* cx_in_twips, std::int32_t* cy_in_twips) override;
    platform::com::HRESULT HasFocus(std::int32_t* Result) override;
    platform::com::HRESULT OnF1Help() override;
    platform::com::HRESULT StartPrintJob() override;
    platform::com::HRESULT EndPrintJob() override;
    platform::com::HRESULT OnOpenURL(const QString& URL, bool* Value) override;
    // IMarloxTapeShellExt
    platform::com::HRESULT GetVerticalLabel(std::int32_t* Value) override;
    // Getters and setters here are ordinary methods with numbers of their own, 201 and 202 for
    // this pair, not one property with two kinds of access.
    platform::com::HRESULT SetVerticalLabel(std::int32_t Value) override;
    platform::com::HRESULT GetTextAlignment(std::int32_t* Value) override;
    platform::com::HRESULT SetTextAlignment(std::int32_t Value) override;
    platform::com::HRESULT GetBorderMode(std::int32_t* Value) override;
    platform::com::HRESULT SetBorderMode(std::int32_t Value) override;
    platform::com::HRESULT AddText(const QString& TextString, const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::uint32_t cfMask, std::int32_t Charset, std::int32_t* Retval) override;
    platform::com::HRESULT AddBarcode(const QString& Data, std::int32_t Format, std::int32_t Size, std::int32_t TextPos, std::int32_t* Retval) override;
    platform::com::HRESULT AddPicture(const QString& FileName, std::int32_t* Retval) override;
    platform::com::HRESULT PasteText(std::int32_t* Retval) override;
    platform::com::HRESULT PastePicture(std::int32_t* Retval) override;
    platform::com::HRESULT AddTapStop(std::int32_t Position, std::int32_t* Value) override;
    platform::com::HRESULT DeleteTapStop(std::int32_t TabIndex, std::int32_t* Value) override;
    platform::com::HRESULT IsTapeWidthSupported(std::int32_t Width, bool* Value) override;
    platform::com::HRESULT SetTapeWidth(std::int32_t Width, bool* Value) override;
    platform::com::HRESULT GetLabelLength(std::int32_t* Result) override;
    platform::com::HRESULT SetLabelLength(std::int32_t Value) override;

    void BuildPluginMenus(labeldesigner::shellapi::IMarloxShell* shell);
    void BuildPluginToolbars(labeldesigner::shellapi::IMarloxShell* shell);

private:
    // Each interface is a different subobject with its own address. A void pointer carries no type
    // to correct that later, so the cast to the exact interface has to come before the conversion
    // to void*.
    void* findInterface(const QUuid& iid) override;
    void FinalRelease() override;
    void CreateEventHandlers();
    template <class I>
    I* sink(int n) const;

    // Owned by the object; the host's viewport may take it down with it while the object lives on.
    QPointer<CParioKoviPane> pane_;
    // Slot i belongs to handler number i + 1. These are plain pointers, so the array neither
    // counts nor frees what it points to; teardown has to do that explicitly.
    CParioKoviEventHandler* handlers_[4] = {};
    QString savedTips_[3];
    ConnectionPoint events_;
    // Belongs to this object alone, while the library's load count is shared by the module. Each
    // successful load allows exactly one free, so an object whose own load failed must not give
    // back a load that another one holds.
    bool languageLoaded_ = false;
    // A print job runs: each address-book entry takes the whole text.
    bool printJob_ = false;
};

}  // namespace tape
