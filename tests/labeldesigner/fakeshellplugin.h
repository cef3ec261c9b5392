/*
 * Stands in for a shell plug-in by writing down the name of each shell event or query it receives
 * and doing no work of its own. The event and query methods all pass through one helper that
 * appends the name and reports success, so a test can compare the shared list with the sequence it
 * expects. Arguments are not recorded, and output parameters stay as the caller set them. The COM
 * plumbing stands apart: it adds nothing to the list, refuses interface queries and late-bound
 * calls, and keeps no reference count, so the object's lifetime rests with the test.
 */
#pragma once
// A shell plug-in for tests: every method of the contract answers S_OK and is named in `calls`;
// a test derives and overrides the methods it wants to answer.
#include "labeldesigner/shellapi/shellapi.h"

#include <QStringList>

namespace {

// The unnamed namespace gives each source that includes this header its own separate type.
// Overriding a method also replaces its recording, so an override that should still appear in the
// list has to call called() with its name.
struct FakeShellPlugin : labeldesigner::shellapi::IMarloxShellExtensible {
    using HRESULT = platform::com::HRESULT;
    using IMarloxShell = labeldesigner::shellapi::IMarloxShell;
    // Names stand in the order of the calls and repeats are kept: OnEditCut followed by two OnZoom
    // calls gives OnEditCut, OnZoom, OnZoom. Nothing here empties the list, so a test that checks
    // one step clears it first.
    QStringList calls;
    // The name is a literal typed by hand in each method. The compiler does not compare the two,
    // so renaming a method means changing its literal as well.
    HRESULT called(const char* name) {
        calls << QString::fromLatin1(name);
        return platform::com::S_OK;
    }
    // Refuses every interface id, even that of the interface it implements. The output pointer is
    // cleared first, as COM asks of a failed query, so the caller is not left with a stale
    // pointer; a null out is tolerated.
    HRESULT QueryInterface(const QUuid&, void** out) override {
        if (out) *out = nullptr;
        return platform::com::E_NOINTERFACE;
    }
    // AddRef and Release return a constant 1 and Release deletes nothing. The fake can therefore
    // live on the stack or in a smart pointer, but must outlive whoever still holds a pointer to
    // it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    // Name lookup fails without writing an id, so callers have to use the typed methods below.
    HRESULT GetIDsOfNames(const QString&, platform::com::DISPID*) override { return platform::com::E_NOTIMPL; }
    HRESULT Invoke(platform::com::DISPID, platform::com::InvokeKind, std::vector<platform::com::Variant>&,
                   platform::com::Variant*) override {
        return platform::com::E_NOTIMPL;
    }
    // The Shell pointer is not kept; a fake that calls back into its host must override this and
    // store it. The size behind cx and cy stays as passed in.
    HRESULT OnStart(IMarloxShell* Shell, std::int32_t* cx, std::int32_t* cy) override { return called("OnStart"); }
    HRESULT OnStop(IMarloxShell* Shell) override { return called("OnStop"); }
    HRESULT SetSize(std::int32_t* cx, std::int32_t* cy) override { return called("SetSize"); }
    HRESULT OnNew() override { return called("OnNew"); }
    // The list shows that a file was opened but not which one; checking FileName or NoPrompt takes
    // an override.
    HRESULT OnOpen(const QString& FileName, QString* LabelName, std::int32_t NoPrompt, std::int32_t* Result) override { return called("OnOpen"); }
    HRESULT GetDefaultDirectory(QString* Result) override { return called("GetDefaultDirectory"); }
    HRESULT GetDefaultFileName(QString* Result) override { return called("GetDefaultFileName"); }
    HRESULT GetOpenFilter(QString* DefaultExt, QString* FilterStr) override { return called("GetOpenFilter"); }
    HRESULT GetSaveFilter(QString* DefaultExt, QString* FilterStr) override { return called("GetSaveFilter"); }
    HRESULT OnSave(const QString& FileName, std::int32_t SaveOption, std::int32_t* Result) override { return called("OnSave"); }
    // Success is reported without an answer being written, so the caller's starting value becomes
    // the answer: a Result preset to 0 still reads 0 afterwards. The other methods with a Result
    // behave the same way.
    HRESULT IsLabelModified(std::int32_t* Result) override { return called("IsLabelModified"); }
    HRESULT OnFontChange(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::int32_t FontType, std::int32_t FontColor, std::uint32_t cfMask, std::int32_t Charset) override { return called("OnFontChange"); }
    HRESULT SetViewBackground(std::uint32_t RGBColor) override { return called("SetViewBackground"); }
    HRESULT OnZoom(std::int32_t Zoom) override { return called("OnZoom"); }
    HRESULT SetFocus() override { return called("SetFocus"); }
    HRESULT GetFocusHandle(std::int32_t* hWnd) override { return called("GetFocusHandle"); }
    HRESULT BeforePreviewDlg() override { return called("BeforePreviewDlg"); }
    HRESULT AfterPreviewDlg(std::int32_t IsOK) override { return called("AfterPreviewDlg"); }
    HRESULT OnPreviewDlgSelChange(const QString& FileName) override { return called("OnPreviewDlgSelChange"); }
    HRESULT OnPreviewDlgPaint(const QString& FileName, std::int32_t DCHandle, std::int32_t* Result) override { return called("OnPreviewDlgPaint"); }
    HRESULT GetFriendlyComponentName(QString* Result) override { return called("GetFriendlyComponentName"); }
    // Calls for two different printers leave two identical entries, since neither name is
    // recorded.
    HRESULT OnEnumPrinter(const QString& DriverName, const QString& PrinterName, std::int32_t* Selected, std::int32_t Category, std::int32_t Attributes, std::int32_t* Result) override { return called("OnEnumPrinter"); }
    HRESULT OnEditMenuClick() override { return called("OnEditMenuClick"); }
    HRESULT OnEditCut() override { return called("OnEditCut"); }
    HRESULT OnEditPaste(std::int32_t PrintCopies) override { return called("OnEditPaste"); }
    HRESULT OnEditCopy() override { return called("OnEditCopy"); }
    HRESULT OnEditDelete() override { return called("OnEditDelete"); }
    HRESULT OnEditSelectAll() override { return called("OnEditSelectAll"); }
    HRESULT OnPrint(std::int32_t Copies, std::int32_t* Result) override { return called("OnPrint"); }
    HRESULT OnTessaro(const QString& Value, std::int32_t CurrentRec, std::int32_t TotalRec, std::int32_t* Result) override { return called("OnTessaro"); }
    HRESULT SetMeasurementUnit(std::int32_t Value) override { return called("SetMeasurementUnit"); }
    HRESULT SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) override { return called("SetPrefOptLong"); }
    HRESULT SetPrefOptBSTR(std::int32_t PrefOpt, const QString& Value) override { return called("SetPrefOptBSTR"); }
    HRESULT OnSetTextHorzAlignment(std::int32_t Value) override { return called("OnSetTextHorzAlignment"); }
    HRESULT OnSetTextVertAlignment(std::int32_t Value) override { return called("OnSetTextVertAlignment"); }
    // Handled is not written here or in the other sidebar methods, so a test of a click the
    // plug-in takes over must override the method and set it.
    HRESULT OnSidebarAddrBookClick(std::int32_t* Handled) override { return called("OnSidebarAddrBookClick"); }
    HRESULT OnSidebarDesignClick(std::int32_t* Handled) override { return called("OnSidebarDesignClick"); }
    HRESULT OnSidebarHelpClick(std::int32_t* Handled) override { return called("OnSidebarHelpClick"); }
    HRESULT OnSidebarUserGuideClick(std::int32_t* Handled) override { return called("OnSidebarUserGuideClick"); }
    HRESULT OnSidebarMarloxWebsiteClick(std::int32_t* Handled) override { return called("OnSidebarMarloxWebsiteClick"); }
    HRESULT OnSidebarBuyLabelsClick(std::int32_t* Handled) override { return called("OnSidebarBuyLabelsClick"); }
    HRESULT OnAddrBookEntrySelect(const QString& AddrStr) override { return called("OnAddrBookEntrySelect"); }
    HRESULT OnTextToolClick() override { return called("OnTextToolClick"); }
    HRESULT OnAddrToolClick() override { return called("OnAddrToolClick"); }
    HRESULT OnGraphicToolClick() override { return called("OnGraphicToolClick"); }
    HRESULT OnRectToolClick() override { return called("OnRectToolClick"); }
    HRESULT OnHLineToolClick() override { return called("OnHLineToolClick"); }
    HRESULT OnVLineToolClick() override { return called("OnVLineToolClick"); }
    HRESULT OnBarcodeToolClick() override { return called("OnBarcodeToolClick"); }
    HRESULT OnCounterToolClick() override { return called("OnCounterToolClick"); }
    HRESULT OnDateTimeToolClick() override { return called("OnDateTimeToolClick"); }
    HRESULT OnCircularTextToolClick() override { return called("OnCircularTextToolClick"); }
    HRESULT ShowPreferencesTab(std::int32_t ParentHWnd) override { return called("ShowPreferencesTab"); }
    HRESULT OnEditUndo() override { return called("OnEditUndo"); }
    HRESULT OnEditRedo() override { return called("OnEditRedo"); }
    HRESULT CanUndo(std::int32_t* Result) override { return called("CanUndo"); }
    HRESULT CanRedo(std::int32_t* Result) override { return called("CanRedo"); }
    HRESULT ClosePreferencesTab(std::int32_t IsCancel) override { return called("ClosePreferencesTab"); }
    HRESULT OnSelectPrinter(const QString& PrinterName, std::int32_t* Result) override { return called("OnSelectPrinter"); }
    HRESULT EnableTessaro(std::int32_t* Result) override { return called("EnableTessaro"); }
    HRESULT EnablePasteButton(std::int32_t* Result) override { return called("EnablePasteButton"); }
    HRESULT OnInsertDefaultAddress(const QString& AddrText) override { return called("OnInsertDefaultAddress"); }
    HRESULT GetSelectedText(QString* SelText, std::int32_t* SelLength) override { return called("GetSelectedText"); }
    // An override answers in twips, 1440 to the inch: a label of 2 by 1 inches is 2880 and 1440.
    HRESULT GetLabelSize(std::int32_t* cx_in_twips, std::int32_t* cy_in_twips) override { return called("GetLabelSize"); }
    HRESULT HasFocus(std::int32_t* Result) override { return called("HasFocus"); }
    HRESULT OnF1Help() override { return called("OnF1Help"); }
    HRESULT StartPrintJob() override { return called("StartPrintJob"); }
    HRESULT EndPrintJob() override { return called("EndPrintJob"); }
    // The answer here is a bool, unlike the 32-bit flags elsewhere, and an override has to match
    // that type exactly.
    HRESULT OnOpenURL(const QString& URL, bool* Value) override { return called("OnOpenURL"); }
};

}  // namespace
