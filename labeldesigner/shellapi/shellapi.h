/*
 * Fixes the binary contract between the label designer and its plug-ins: interface layouts,
 * identifiers, enumeration values and dispatch numbers. Calls go both ways, as the host drives a
 * plug-in through IMarloxShellExtensible and the plug-in reaches back through the IMarloxShell it
 * receives in OnStart. From there it obtains menus, toolbars and the other shell objects, and it
 * hands in event interfaces to hear about clicks and tab-stop edits. Since both sides are compiled
 * separately, changing a method's position, a signature or a number breaks plug-ins that are
 * already built.
 */
#pragma once
// The shell plug-in contract of MarloxLbl (type library "Marlox" 2.0): `IMarloxShellExtensible`,
// which every shell plug-in implements, and `IMarloxTapeShellExt` of a tape plug-in. Both are
// dual: the methods below in this vtable order (which is not the order of their dispatch ids),
// and IDispatch with the dispatch ids of the tables. Header only: a plug-in includes it without
// linking the designer. Out arguments are pointers the method writes; in/out ones are read first.
// The host's side, `IMarloxShell` and the shell objects reached from it (menus, toolbars, buttons,
// sidebar, status bar, rulers), and the two event interfaces a plug-in implements for them are
// declared below too; they derive from IUnknown (slots from 3), the event interfaces are dual.
// An interface pointer handed out through an out argument carries a reference for the caller.
#include "platform/com/com.h"

#include <cstdint>
#include <iterator>

namespace labeldesigner::shellapi {

// OnStart takes an IMarloxShell pointer before that interface is defined, and the shell objects
// refer to one another. Pointers to incomplete types are enough for these signatures.
struct IMarloxShell;
struct IMarloxShellMenu;
struct IMarloxStatusBar;
struct IMarloxSidebar;
struct IMarloxToolbar;
struct IMarloxToolBtn;
struct IMarloxRuler;
struct IMarloxNotifyEvent;
struct IMarloxTabStopEvent;
// The toolbar controls, declared with the controls.
struct IMarloxTBSpinCtrl;
// The control interfaces stay incomplete in this header. A plug-in can pass such pointers around,
// but needs the controls' own declarations before it can call a method on them.
struct IMarloxTBCmb;
struct IMarloxTBLabel;
struct IMarloxTBRadioBtnGroup;
struct IMarloxTBCheckboxGroup;
struct IMarloxMeasurementCtrl;

// The underlying type is fixed at 32 bits to match the int32 parameters. The methods take plain
// integers and not the enumeration types, so a receiver must be ready for a number that is not
// listed.
enum EnumMarloxMeasurementUnit : std::int32_t { ctEnglish = 0, ctMetric = 1 };
// One number space serves both the Long and the BSTR preference calls. The option alone does not
// say which of the two calls carries it, so caller and receiver must agree on the type for each
// number.
enum EnumMarloxPrefOpt : std::int32_t {
    ctDefaultLogoFile = 0, ctSupressSavePrompt = 1, ctPasteAndPrint = 2, ctMinimizeToSysTray = 3, ctDisplayRulers = 4,
    ctFontName = 5, ctFontSize = 6, ctFontStyles = 7, ctFontCharset = 8, ctShowLabelShadow = 9
};
// Right comes before centre, unlike the order of the alignment buttons below. An alignment can
// therefore not be computed from a button identifier: idFontTBCenterBtn minus idFontTBLeftAlignBtn
// is 90 - 89 = 1, which is ctRightAlign here and not ctCenterAlign.
enum EnumMarloxTextHorzAlignment : std::int32_t { ctLeftAlign = 0, ctRightAlign = 1, ctCenterAlign = 2, ctCenterBlock = 3 };
enum EnumMarloxTextVertAlignment : std::int32_t { ctTopAlign = 0, ctMiddleAlign = 1, ctBottomAlign = 2 };
// Each value is a single bit, so styles combine by OR and are tested by AND: bold and italic
// together are 1 | 2 = 3, and adding outline gives 515. Comparing with == would miss combined
// styles. The bits between 8 and 512 have no name here.
enum EnumMarloxFontStyle : std::int32_t {
    ctFSBold = 1, ctFSItalic = 2, ctFSUnderline = 4, ctFSStrikeout = 8, ctFSOutline = 512, ctFSShadow = 1024
};

enum EnumMarloxFolderType : std::int32_t { ctLabelFolder = 0, ctAddrBookFolder = 1, ctClipartFolder = 2 };
enum EnumMarloxTabStopEventType : std::int32_t { ctAddTabStop = 0, ctDeleteTabStop = 1, ctMoveTabStop = 2 };
// The first three values agree with EnumMarloxTextHorzAlignment, but 3 does not: it is the decimal
// tab here and ctCenterBlock there, so the two types are not interchangeable.
enum EnumMarloxTabStopStyle : std::int32_t { ctTSLeftAlign = 0, ctTSRightAlign = 1, ctTSCenterAlign = 2, ctTSDecimalAlign = 3 };

// The identifiers of the host's own menus, toolbars and buttons. Objects the host creates for a
// plug-in get identifiers from kFirstPluginId upwards.
enum EnumMarloxShellFixedIDs : std::int32_t {
    // Unnumbered names count on from the one before, so idHelpMenu is 5. A new name put in the
    // middle of a run would shift the rest of that run, and plug-ins already built would then
    // reach the wrong item. The explicit number that opens each group confines such a shift to its
    // group.
    idFileMenu = 1, idEditMenu, idFormatMenu, idAddrBookMenu, idHelpMenu,
    idFileNewMenu = 6, idFileOpenMenu, idFileSaveMenu, idFileSaveAsMenu, idFileRevertToSavedMenu, idFileAddInMgrMenu,
    idFilePrintMenu, idFileChangePrinterMenu, idFileExitMenu,
    idEditCutMenu = 15, idEditCopyMenu, idEditPasteMenu, idEditDeleteMenu, idEditSelectAllMenu, idEditTessaroMenu,
    idEditTessaroFromClipboardMenu, idEditTessaroFromFileMenu, idEditZoomMenu, idEditZoom50Menu, idEditZoom75Menu,
    idEditZoom100Menu, idEditZoom150Menu, idEditZoom200Menu, idEditZoomToFitMenu, idEditPreferencesMenu,
    idFormatBoldMenu = 31, idFormatItalicMenu, idFormatUnderlineMenu, idFormatAlignLeftMenu, idFormatCenterMenu,
    idFormatAlignRightMenu, idFormatCenterBlockMenu, idFormatFontPropertiesMenu,
    idAddrBookSaveToMenu = 39, idAddrBookCheckAddrMenu, idAddrBookInsertDefaultAddrMenu, idAddrBookIPostageMenu,
    idAddrBookIPostagePrintMenu, idAddrBookIPostageBuyMenu, idAddrBookIPostageRatesMenu, idAddrBookNewMenu,
    idAddrBookOpenMenu, idAddrBookImportMenu, idAddrBookExportMenu, idAddrBookViewMenu, idAddrBookNewEntryMenu,
    idHelpContentsMenu = 52, idHelpIndexMenu, idHelpMarloxWebsiteMenu, idHelpBuyLabelsMenu, idHelpSoftwareUpdatesMenu,
    idHelpTechSupportMenu,
    // The number is set explicitly because the group above ends at 57, so 58 stays unused. Without
    // the assignment this item would take 58.
    idHelpAboutMenu = 59,
    idEditObjResizeMenu = 60, idEditObjAlignMenu, idEditObjBringToFrontMenu, idEditObjSendToBackMenu,
    idEditObjPropertiesMenu, idEditObjSettingsMenu, idEditViewDesignerMenu,
    // These are the toolbar identifiers 67, 68 and 69, as taken by IMarloxShell::GetToolbar. They
    // share one numbering with menus and buttons, so an identifier alone tells what kind of item
    // is meant.
    idMainToolbar = 67, idFontToolbar, idDesignerToolbar,
    idSidebarAddrBookBtn = 70, idSidebarDesignerBtn, idSidebarHelpBtn, idSidebarUserGuideBtn, idSidebarMarloxWebsiteBtn,
    idSidebarBuyLabelsBtn,
    // The ten designer buttons run from 76 to 85 in the same order as the tool click methods of
    // IMarloxShellExtensible, whose dispatch ids run from 243 to 252. The offset is 167
    // throughout, for example 82 for the barcode button and 249 for OnBarcodeToolClick.
    idDesignerTBTextBtn = 76, idDesignerTBAddrBtn, idDesignerTBGraphicBtn, idDesignerTBRectBtn, idDesignerTBHLineBtn,
    idDesignerTBVLineBtn, idDesignerTBBarcodeBtn, idDesignerTBCounterBtn, idDesignerTBDateTimeBtn,
    idDesignerTBCircularTextBtn,
    idFontTBBoldBtn = 86, idFontTBItalicBtn, idFontTBUnderlineBtn, idFontTBLeftAlignBtn, idFontTBCenterBtn,
    idFontTBRightAlignBtn, idFontTBCenterBlockBtn, idFontTBSettingsBtn,
    idMainTBNewBtn = 94, idMainTBOpenBtn, idMainTBSaveBtn, idMainTBPrintBtn, idMainTBPasteBtn, idMainTBCheckAddrBtn
};
// The host's own numbers end at 99, far below this limit. The toolbar and button wrappers rely on
// the gap: their destructors take an object out of the registry only if its identifier is at least
// this value.
inline constexpr std::int32_t kFirstPluginId = 10001;

// Interface ids are compared in QueryInterface, so both sides must hold the same values. If the
// layout of an interface changes, a new id is needed, or an old plug-in would accept a pointer
// whose methods have moved.
inline const QUuid IID_IMarloxShellExtensible{"{01D0E518-DB81-4C93-BC72-340571D771B5}"};
inline const QUuid IID_IMarloxTapeShellExt{"{75AE2960-DD22-47FC-A05D-6731515DFA93}"};
// The class id the tape plug-in registers under "Shell Add-Ins".
inline const QUuid CLSID_TapeShellAddIn{"{B2113B6F-760D-49CF-A3DC-F75B108CCA34}"};
// Each id is bound to its interface below through a static member named iid. Templates such as the
// ComPtr and queryInterface helpers can then work from the type alone, and a mismatched pair is
// avoided.
inline const QUuid IID_IMarloxShell{"{5E545AB2-7106-4A3D-A398-66319C88595F}"};
inline const QUuid IID_IMarloxShellMenu{"{58726226-DCDE-41CF-AD79-7F8A89332E20}"};
inline const QUuid IID_IMarloxStatusBar{"{8B361F44-1EFC-4FF3-B64B-DBDDC1B2291B}"};
inline const QUuid IID_IMarloxSidebar{"{437B2CF0-DFF1-41B5-8056-7C120C32D857}"};
inline const QUuid IID_IMarloxToolbar{"{3CBE571E-4291-4C11-A5DB-D08D9C73F6D5}"};
// Toolbar items answer to this id beside their own one. Captions, tool tips and the visible,
// checked and enabled states are reached through it, also when the plug-in holds an
// IMarloxToolBtn.
inline const QUuid IID_IMarloxToolbarObject{"{1A7F2F9E-1FDC-48CF-B61C-E8EEEE72C54F}"};
inline const QUuid IID_IMarloxToolBtn{"{5BC61055-2CBC-4725-A1E8-0E401114FB64}"};
inline const QUuid IID_IMarloxRuler{"{47386F50-AF0B-4AA5-B11D-574D27B4EC88}"};
inline const QUuid IID_IMarloxNotifyEvent{"{6C596B29-E309-49F1-A9D4-CADFB411F44C}"};
inline const QUuid IID_IMarloxTabStopEvent{"{B0D75F3A-033F-4F47-8F00-A479EA42139D}"};
// The host's classes.
inline const QUuid CLSID_MarloxShell{"{C6591821-CA09-4EBD-BFAA-B29DB551F363}"};
// Class ids name the implementing classes and are not accepted by QueryInterface, which expects
// the interface ids above. The shell objects themselves are obtained through methods of
// IMarloxShell or of one another.
inline const QUuid CLSID_MarloxShellMenu{"{246B1812-AA66-4B8E-A2B2-35966EB70D8F}"};
inline const QUuid CLSID_MarloxSidebar{"{A68F6412-6CD4-476F-A67C-F31A9900FCB6}"};
inline const QUuid CLSID_MarloxStatusBar{"{5265B5F9-E1B3-4BBE-B0B7-02660BEA94FA}"};
inline const QUuid CLSID_MarloxToolbar{"{890A5062-F1E9-4449-A036-4493E815BD80}"};
inline const QUuid CLSID_MarloxToolBtn{"{1F629C2B-88B0-46AE-8E01-BB24F6F87B8F}"};
inline const QUuid CLSID_MarloxRuler{"{D0A06FFD-38BD-4CCC-8554-696A69AC7A5C}"};

// Implemented by the plug-in and called by the host. An early-bound caller goes by position and a
// late-bound one by the number behind each method, so a new method has to be added at the end and
// given an unused number. Where a method has a Result or Handled argument, it returns its answer
// there, separate from the HRESULT that reports whether the call itself worked.
struct IMarloxShellExtensible : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IMarloxShellExtensible;
    // OnStart comes first in the vtable but has dispatch id 202, while 201 belongs to SetSize two
    // places further down. Position and number must never be derived from each other.
    virtual platform::com::HRESULT OnStart(IMarloxShell* Shell, std::int32_t* cx, std::int32_t* cy) = 0;  // 202
    virtual platform::com::HRESULT OnStop(IMarloxShell* Shell) = 0;  // 203
    // Both sizes are passed by pointer, so the plug-in can answer with other values than it was
    // given. The caller has to read them again after the call.
    virtual platform::com::HRESULT SetSize(std::int32_t* cx, std::int32_t* cy) = 0;  // 201
    virtual platform::com::HRESULT OnNew() = 0;  // 204
    virtual platform::com::HRESULT OnOpen(const QString& FileName, QString* LabelName, std::int32_t NoPrompt, std::int32_t* Result) = 0;  // 205
    virtual platform::com::HRESULT GetDefaultDirectory(QString* Result) = 0;  // 206
    virtual platform::com::HRESULT GetDefaultFileName(QString* Result) = 0;  // 207
    virtual platform::com::HRESULT GetOpenFilter(QString* DefaultExt, QString* FilterStr) = 0;  // 208
    virtual platform::com::HRESULT GetSaveFilter(QString* DefaultExt, QString* FilterStr) = 0;  // 209
    virtual platform::com::HRESULT OnSave(const QString& FileName, std::int32_t SaveOption, std::int32_t* Result) = 0;  // 210
    virtual platform::com::HRESULT IsLabelModified(std::int32_t* Result) = 0;  // 211
    virtual platform::com::HRESULT OnFontChange(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::int32_t FontType, std::int32_t FontColor, std::uint32_t cfMask, std::int32_t Charset) = 0;  // 212
    virtual platform::com::HRESULT SetViewBackground(std::uint32_t RGBColor) = 0;  // 213
    virtual platform::com::HRESULT OnZoom(std::int32_t Zoom) = 0;  // 214
    virtual platform::com::HRESULT SetFocus() = 0;  // 215
    // The numbers 217 and 216 are swapped against the order of these two methods.
    // kShellExtensibleNames repeats the swap and has to be changed together with this list.
    virtual platform::com::HRESULT GetFocusHandle(std::int32_t* hWnd) = 0;  // 217
    virtual platform::com::HRESULT BeforePreviewDlg() = 0;  // 216
    virtual platform::com::HRESULT AfterPreviewDlg(std::int32_t IsOK) = 0;  // 218
    virtual platform::com::HRESULT OnPreviewDlgSelChange(const QString& FileName) = 0;  // 219
    // The drawing target arrives as a 32-bit number and not as a pointer, so the plug-in must turn
    // it into something it can paint on by way of the host's handle scheme.
    virtual platform::com::HRESULT OnPreviewDlgPaint(const QString& FileName, std::int32_t DCHandle, std::int32_t* Result) = 0;  // 220
    virtual platform::com::HRESULT GetFriendlyComponentName(QString* Result) = 0;  // 221
    virtual platform::com::HRESULT OnEnumPrinter(const QString& DriverName, const QString& PrinterName, std::int32_t* Selected, std::int32_t Category, std::int32_t Attributes, std::int32_t* Result) = 0;  // 222
    virtual platform::com::HRESULT OnEditMenuClick() = 0;  // 223
    virtual platform::com::HRESULT OnEditCut() = 0;  // 224
    virtual platform::com::HRESULT OnEditPaste(std::int32_t PrintCopies) = 0;  // 225
    virtual platform::com::HRESULT OnEditCopy() = 0;  // 226
    virtual platform::com::HRESULT OnEditDelete() = 0;  // 227
    virtual platform::com::HRESULT OnEditSelectAll() = 0;  // 228
    virtual platform::com::HRESULT OnPrint(std::int32_t Copies, std::int32_t* Result) = 0;  // 229
    virtual platform::com::HRESULT OnTessaro(const QString& Value, std::int32_t CurrentRec, std::int32_t TotalRec, std::int32_t* Result) = 0;  // 230
    virtual platform::com::HRESULT SetMeasurementUnit(std::int32_t Value) = 0;  // 231
    // Numbers and strings have a call each, and PrefOpt takes a value of EnumMarloxPrefOpt in
    // both. IMarloxShell has setters with the same names and signatures for the opposite
    // direction.
    virtual platform::com::HRESULT SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) = 0;  // 232
    virtual platform::com::HRESULT SetPrefOptBSTR(std::int32_t PrefOpt, const QString& Value) = 0;  // 233
    virtual platform::com::HRESULT OnSetTextHorzAlignment(std::int32_t Value) = 0;  // 234
    virtual platform::com::HRESULT OnSetTextVertAlignment(std::int32_t Value) = 0;  // 235
    // The six sidebar clicks follow the order of the button identifiers 70 to 75, with dispatch
    // ids 236 to 241. The flag comes back by pointer, so the host can make its own action depend
    // on the plug-in's answer.
    virtual platform::com::HRESULT OnSidebarAddrBookClick(std::int32_t* Handled) = 0;  // 236
    virtual platform::com::HRESULT OnSidebarDesignClick(std::int32_t* Handled) = 0;  // 237
    virtual platform::com::HRESULT OnSidebarHelpClick(std::int32_t* Handled) = 0;  // 238
    virtual platform::com::HRESULT OnSidebarUserGuideClick(std::int32_t* Handled) = 0;  // 239
    virtual platform::com::HRESULT OnSidebarMarloxWebsiteClick(std::int32_t* Handled) = 0;  // 240
    virtual platform::com::HRESULT OnSidebarBuyLabelsClick(std::int32_t* Handled) = 0;  // 241
    virtual platform::com::HRESULT OnAddrBookEntrySelect(const QString& AddrStr) = 0;  // 242
    virtual platform::com::HRESULT OnTextToolClick() = 0;  // 243
    virtual platform::com::HRESULT OnAddrToolClick() = 0;  // 244
    virtual platform::com::HRESULT OnGraphicToolClick() = 0;  // 245
    virtual platform::com::HRESULT OnRectToolClick() = 0;  // 246
    virtual platform::com::HRESULT OnHLineToolClick() = 0;  // 247
    virtual platform::com::HRESULT OnVLineToolClick() = 0;  // 248
    virtual platform::com::HRESULT OnBarcodeToolClick() = 0;  // 249
    virtual platform::com::HRESULT OnCounterToolClick() = 0;  // 250
    virtual platform::com::HRESULT OnDateTimeToolClick() = 0;  // 251
    virtual platform::com::HRESULT OnCircularTextToolClick() = 0;  // 252
    virtual platform::com::HRESULT ShowPreferencesTab(std::int32_t ParentHWnd) = 0;  // 253
    virtual platform::com::HRESULT OnEditUndo() = 0;  // 254
    virtual platform::com::HRESULT OnEditRedo() = 0;  // 255
    // The outcome is an integer flag behind a pointer. A plug-in that cannot undo should still
    // write 0, as the HRESULT does not carry the answer.
    virtual platform::com::HRESULT CanUndo(std::int32_t* Result) = 0;  // 256
    virtual platform::com::HRESULT CanRedo(std::int32_t* Result) = 0;  // 257
    virtual platform::com::HRESULT ClosePreferencesTab(std::int32_t IsCancel) = 0;  // 258
    virtual platform::com::HRESULT OnSelectPrinter(const QString& PrinterName, std::int32_t* Result) = 0;  // 259
    virtual platform::com::HRESULT EnableTessaro(std::int32_t* Result) = 0;  // 260
    virtual platform::com::HRESULT EnablePasteButton(std::int32_t* Result) = 0;  // 261
    virtual platform::com::HRESULT OnInsertDefaultAddress(const QString& AddrText) = 0;  // 262
    virtual platform::com::HRESULT GetSelectedText(QString* SelText, std::int32_t* SelLength) = 0;  // 263
    // A twip is 1/1440 of an inch, so a label of 2 by 1 inches is reported as 2880 by 1440.
    virtual platform::com::HRESULT GetLabelSize(std::int32_t* cx_in_twips, std::int32_t* cy_in_twips) = 0;  // 264
    virtual platform::com::HRESULT HasFocus(std::int32_t* Result) = 0;  // 265
    virtual platform::com::HRESULT OnF1Help() = 0;  // 266
    virtual platform::com::HRESULT StartPrintJob() = 0;  // 267
    virtual platform::com::HRESULT EndPrintJob() = 0;  // 268
    // The result is a bool here and not the int32 used for most flags. An implementation must
    // write through the declared type, since storing four bytes through this pointer would
    // overwrite what lies next to it.
    virtual platform::com::HRESULT OnOpenURL(const QString& URL, bool* Value) = 0;  // 269
};

// The dispatch ids start at 201 again and overlap those of IMarloxShellExtensible: 202 is
// SetVerticalLabel here and OnStart there. A class that implements both must keep the two Invoke
// paths apart. Neither interface derives from the other, so the host gets from one to the other
// through QueryInterface.
struct IMarloxTapeShellExt : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IMarloxTapeShellExt;
    virtual platform::com::HRESULT GetVerticalLabel(std::int32_t* Value) = 0;  // 201
    virtual platform::com::HRESULT SetVerticalLabel(std::int32_t Value) = 0;  // 202
    virtual platform::com::HRESULT GetTextAlignment(std::int32_t* Value) = 0;  // 203
    virtual platform::com::HRESULT SetTextAlignment(std::int32_t Value) = 0;  // 204
    virtual platform::com::HRESULT GetBorderMode(std::int32_t* Value) = 0;  // 205
    virtual platform::com::HRESULT SetBorderMode(std::int32_t Value) = 0;  // 206
    virtual platform::com::HRESULT AddText(const QString& TextString, const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::uint32_t cfMask, std::int32_t Charset, std::int32_t* Retval) = 0;  // 207
    virtual platform::com::HRESULT AddBarcode(const QString& Data, std::int32_t Format, std::int32_t Size, std::int32_t TextPos, std::int32_t* Retval) = 0;  // 208
    virtual platform::com::HRESULT AddPicture(const QString& FileName, std::int32_t* Retval) = 0;  // 209
    virtual platform::com::HRESULT PasteText(std::int32_t* Retval) = 0;  // 210
    virtual platform::com::HRESULT PastePicture(std::int32_t* Retval) = 0;  // 211
    // A tab stop is added by position but deleted by index, so the two arguments cannot be
    // exchanged. Late-bound callers look these methods up by name, which makes the exact spelling
    // part of the contract, here and in kTapeShellExtNames.
    virtual platform::com::HRESULT AddTapStop(std::int32_t Position, std::int32_t* Value) = 0;  // 212
    virtual platform::com::HRESULT DeleteTapStop(std::int32_t TabIndex, std::int32_t* Value) = 0;  // 213
    virtual platform::com::HRESULT IsTapeWidthSupported(std::int32_t Width, bool* Value) = 0;  // 214
    virtual platform::com::HRESULT SetTapeWidth(std::int32_t Width, bool* Value) = 0;  // 215
    virtual platform::com::HRESULT GetLabelLength(std::int32_t* Result) = 0;  // 216
    virtual platform::com::HRESULT SetLabelLength(std::int32_t Value) = 0;  // 217
};

using platform::com::HRESULT;

// For the typed out arguments of the shell objects: `menu->GetSubMenu(id, put(child))`.
template <class T>
T** put(platform::com::ComPtr<T>& p) {
    // out() yields the void** that QueryInterface expects, and this cast gives it the type the
    // shell methods ask for. The callee stores a pointer that already carries a reference, and the
    // ComPtr releases it later, so no further AddRef is needed. The result points into p and must
    // not outlive it.
    return reinterpret_cast<T**>(p.out());
}

// The events a plug-in hears: a watched menu item chosen or tool button clicked.
struct IMarloxNotifyEvent : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IMarloxNotifyEvent;
    // EventID is the number the plug-in chose in SetOnClick or SetOnSelect, and SenderID is the
    // identifier of the item. One sink can therefore serve many items and tell them apart by
    // either number.
    virtual HRESULT OnEvent(std::int32_t EventID, std::int32_t SenderID) = 0;  // 201
};
// The user's tab-stop edits on the horizontal ruler.
struct IMarloxTabStopEvent : platform::com::IDispatch {
    static inline const QUuid& iid = IID_IMarloxTabStopEvent;
    // EventType takes a value of EnumMarloxTabStopEventType and TabStyle one of
    // EnumMarloxTabStopStyle, both as plain integers. Passed by position, they are easily
    // confused, since 0 to 2 are valid in both.
    virtual HRESULT OnTabStopEvent(std::int32_t EventType, std::int32_t TabIndex, std::int32_t TabPosition,
                                   std::int32_t TabStyle) = 0;  // 201
};

struct IMarloxShellMenu : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxShellMenu;
    virtual HRESULT GetCaption(QString* Value) = 0;
    virtual HRESULT SetCaption(const QString& Value) = 0;
    virtual HRESULT GetEnabled(std::int32_t* Value) = 0;
    virtual HRESULT SetEnabled(std::int32_t Value) = 0;
    virtual HRESULT GetVisible(std::int32_t* Value) = 0;
    virtual HRESULT SetVisible(std::int32_t Value) = 0;
    virtual HRESULT IsSeparator(std::int32_t* Value) = 0;
    virtual HRESULT GetSubMenu(std::int32_t ID, IMarloxShellMenu** ppMenu) = 0;
    virtual HRESULT GetFirstSubMenuID(std::int32_t* pID) = 0;
    // The single pointer works in both directions: the caller leaves the current identifier in it
    // and reads the following one from it. A walk starts with GetFirstSubMenuID and passes the
    // same variable on, without resetting it between calls.
    virtual HRESULT GetNextSubMenuID(std::int32_t* pID) = 0;
    virtual HRESULT AddSubMenu(std::int32_t IsSeparator, std::int32_t* pID, IMarloxShellMenu** ppMenu) = 0;
    virtual HRESULT DeleteSubMenu(std::int32_t ID) = 0;
    // The new entry goes in front of the one whose identifier is given, whereas AddSubMenu takes
    // no position. Both return the new identifier and, through ppMenu, a reference the caller has
    // to release.
    virtual HRESULT InsertSubMenu(std::int32_t IsSeparator, std::int32_t BeforeThisSubMenuID, std::int32_t* pID,
                                  IMarloxShellMenu** ppMenu) = 0;
    virtual HRESULT GetOnSelect(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;
    virtual HRESULT SetOnSelect(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;
    virtual HRESULT GetChecked(std::int32_t* Value) = 0;
    virtual HRESULT SetChecked(std::int32_t Value) = 0;
};

struct IMarloxStatusBar : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxStatusBar;
    virtual HRESULT GetColumnText(std::int32_t Index, QString* Value) = 0;
    virtual HRESULT SetColumnText(std::int32_t Index, const QString& Value) = 0;
};

// Sidebar buttons have no objects of their own, so each call names its button by identifier,
// idSidebarAddrBookBtn to idSidebarBuyLabelsBtn. There are therefore no references to release and
// no click sink; clicks reach the plug-in through the OnSidebar methods.
struct IMarloxSidebar : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxSidebar;
    virtual HRESULT GetEnabled(std::int32_t ID, std::int32_t* Value) = 0;
    virtual HRESULT SetEnabled(std::int32_t ID, std::int32_t Value) = 0;
    virtual HRESULT GetChecked(std::int32_t ID, std::int32_t* Value) = 0;
    virtual HRESULT SetChecked(std::int32_t ID, std::int32_t Value) = 0;
    virtual HRESULT GetVisible(std::int32_t ID, std::int32_t* Value) = 0;
    virtual HRESULT SetVisible(std::int32_t ID, std::int32_t Value) = 0;
};

struct IMarloxRuler : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxRuler;
    virtual HRESULT SetRubberBand(std::int32_t StartPos, std::int32_t EndPos) = 0;
    virtual HRESULT GetRubberBand(std::int32_t* StartPos, std::int32_t* EndPos) = 0;
};

// Every toolbar item: buttons and controls.
struct IMarloxToolbarObject : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxToolbarObject;
    virtual HRESULT GetCaption(QString* Value) = 0;
    virtual HRESULT SetCaption(const QString& Value) = 0;
    virtual HRESULT GetToolTipString(QString* Value) = 0;
    virtual HRESULT SetToolTipString(const QString& Value) = 0;
    // There is no setter: the host assigns identifiers, and a plug-in learns them here or from the
    // pID argument of the call that created the item.
    virtual HRESULT GetID(std::int32_t* Value) = 0;
    virtual HRESULT GetVisible(std::int32_t* Value) = 0;
    virtual HRESULT SetVisible(std::int32_t Value) = 0;
    virtual HRESULT GetChecked(std::int32_t* Value) = 0;
    virtual HRESULT SetChecked(std::int32_t Value) = 0;
    virtual HRESULT GetEnabled(std::int32_t* Value) = 0;
    virtual HRESULT SetEnabled(std::int32_t Value) = 0;
};

// Does not derive from IMarloxToolbarObject, so a plug-in that wants to set a caption or tool tip
// has to query the button for that interface first.
struct IMarloxToolBtn : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxToolBtn;
    virtual HRESULT GetBitmapSize(std::int32_t* Value) = 0;
    // hInstanceValue names a module the plug-in loaded; see the host's SetBitmap.
    virtual HRESULT SetBitmap(std::int32_t hInstanceValue, std::int32_t BmpResID) = 0;
    virtual HRESULT GetOnClick(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) = 0;
    // The host keeps its own reference to the handler, so the plug-in may release its one after
    // the call. Passing null later ends the events and frees the host's reference.
    virtual HRESULT SetOnClick(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) = 0;
};

struct IMarloxToolbar : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxToolbar;
    // Success has to be read from pID or ppBtn: the host sets them to -1 and null first and
    // answers S_FALSE when nothing was added, which counts as success in COM. Both pointers may be
    // null if the caller needs neither result.
    virtual HRESULT AddButton(std::int32_t IsSeparator, std::int32_t* pID, IMarloxToolBtn** ppBtn) = 0;
    virtual HRESULT GetButtonHeight(std::int32_t* Value) = 0;
    virtual HRESULT SetButtonHeight(std::int32_t Value) = 0;
    virtual HRESULT GetButtonWidth(std::int32_t* Value) = 0;
    virtual HRESULT SetButtonWidth(std::int32_t Value) = 0;
    virtual HRESULT AddSpinControl(std::int32_t* pID, IMarloxTBSpinCtrl** ppSpinCtrl) = 0;
    virtual HRESULT GetVisible(std::int32_t* Value) = 0;
    virtual HRESULT SetVisible(std::int32_t Value) = 0;
    virtual HRESULT GetID(std::int32_t* Value) = 0;
    virtual HRESULT AddComboBox(std::int32_t* pID, IMarloxTBCmb** ppCmb) = 0;
    virtual HRESULT AddLabel(std::int32_t* pID, IMarloxTBLabel** ppLbl) = 0;
    virtual HRESULT AddRadioButtonGroup(std::int32_t* pID, IMarloxTBRadioBtnGroup** ppRBGrp) = 0;
    virtual HRESULT AddCheckboxGroup(std::int32_t* pID, IMarloxTBCheckboxGroup** ppCheckboxGrp) = 0;
    virtual HRESULT AddMeasurementCtrl(std::int32_t* pID, IMarloxMeasurementCtrl** ppCtrl) = 0;
    // Finds buttons and separators but not controls. For those the plug-in keeps the pointer that
    // the matching Add method returned.
    virtual HRESULT GetButton(std::int32_t ID, IMarloxToolBtn** ppBtn) = 0;
};

// The host object a plug-in receives in OnStart and OnStop. Window handles are the host's own
// numbers for its widgets (see GetViewportHandle).
struct IMarloxShell : platform::com::IUnknown {
    static inline const QUuid& iid = IID_IMarloxShell;
    // The numbers count up in vtable order from 101 here to 138 at the end. GetToolbar, the
    // fourteenth method, is thus 114, and inserting a method would renumber all that follow.
    virtual HRESULT GetExeName(QString* Value) = 0;  // 101
    virtual HRESULT GetAppTitle(QString* Value) = 0;
    virtual HRESULT SetAppTitle(const QString& Value) = 0;
    virtual HRESULT GetMainMenu(IMarloxShellMenu** Value) = 0;
    virtual HRESULT GetStatusbar(IMarloxStatusBar** Value) = 0;
    virtual HRESULT GetSidebar(IMarloxSidebar** Value) = 0;
    // Although named like an event, this is a call from the plug-in to the host, as are the caret,
    // focus and context help methods at the end. The host implements the whole interface.
    virtual HRESULT OnShellExtensibleResize(std::int32_t cx, std::int32_t cy) = 0;
    virtual HRESULT GetViewportHandle(std::int32_t* Value) = 0;
    // Mirrors OnFontChange of the plug-in for the opposite direction, but without the character
    // set at the end, so the two argument lists cannot simply be forwarded.
    virtual HRESULT SetFontAttributes(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle,
                                      std::int32_t FontType, std::int32_t FontRGBColor, std::uint32_t cfMask) = 0;
    virtual HRESULT EnableFontFormat() = 0;
    virtual HRESULT DisableFontFormat() = 0;
    virtual HRESULT GetHRuler(IMarloxRuler** Value) = 0;
    virtual HRESULT GetVRuler(IMarloxRuler** Value) = 0;
    // Takes one of the fixed toolbar identifiers 67 to 69, while the two methods below create a
    // toolbar and report its new identifier. In each case the pointer carries a reference for the
    // caller.
    virtual HRESULT GetToolbar(std::int32_t ToolbarID, IMarloxToolbar** ppToolbar) = 0;
    virtual HRESULT AddPrimaryToolbar(std::int32_t* pID, IMarloxToolbar** ppToolbar) = 0;
    virtual HRESULT AddSecondaryToolbar(std::int32_t* pID, IMarloxToolbar** ppToolbar) = 0;
    virtual HRESULT GetMeasurementUnit(std::int32_t* Value) = 0;
    virtual HRESULT GetPrefOptLong(std::int32_t PrefOpt, std::int32_t* Value) = 0;
    virtual HRESULT GetPrefOptBSTR(std::int32_t PrefOpt, QString* Value) = 0;
    // The result is a bare IUnknown because controls of different kinds can be asked for. The
    // plug-in queries it for the interface it expects and releases both pointers when done.
    virtual HRESULT GetShellCtrl(std::int32_t ID, platform::com::IUnknown** ppIUnknown) = 0;
    virtual HRESULT GetFolder(std::int32_t FolderType, QString* Path) = 0;
    virtual HRESULT GetNextTabStopPosition(std::int32_t CurrentPosition, std::int32_t* TabStopStyle,
                                           std::int32_t* TabStopPosition) = 0;
    virtual HRESULT GetOnTabStopEventHandler(IMarloxTabStopEvent** EventHandler) = 0;
    virtual HRESULT SetOnTabStopEventHandler(IMarloxTabStopEvent* EventHandler) = 0;
    virtual HRESULT EnableTabStop() = 0;
    virtual HRESULT DisableTabStop() = 0;
    virtual HRESULT SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) = 0;
    virtual HRESULT SetPrefOptBSTR(std::int32_t PrefOpt, const QString& Value) = 0;
    // The index that comes back is what DeleteTabStop and ModifyTabStop take; they do not accept a
    // position.
    virtual HRESULT AddTabStop(std::int32_t XPos, std::int32_t Style, std::int32_t* Index) = 0;
    virtual HRESULT DeleteTabStop(std::int32_t Index) = 0;
    virtual HRESULT ModifyTabStop(std::int32_t Index, std::int32_t XPos, std::int32_t Style) = 0;
    virtual HRESULT ClearAllTabStops() = 0;
    virtual HRESULT SetTextHorzTextAlignment(std::int32_t Value) = 0;
    virtual HRESULT OnCaretPositionChange(std::int32_t x, std::int32_t y, std::int32_t CaretHeight) = 0;
    virtual HRESULT OnAddInGetFocus() = 0;
    virtual HRESULT OnAddInLoseFocus() = 0;
    virtual HRESULT AddInRequestFocus() = 0;
    virtual HRESULT OnContextHelp(std::int32_t HelpID) = 0;  // 138
};

// The dispatch ids, in vtable order, for GetIDsOfNames (platform::com::findDispId).
inline constexpr platform::com::DispatchName kShellExtensibleNames[] = {
    {"OnStart", 202},
    {"OnStop", 203},
    {"SetSize", 201},
    {"OnNew", 204},
    {"OnOpen", 205},
    {"GetDefaultDirectory", 206},
    {"GetDefaultFileName", 207},
    {"GetOpenFilter", 208},
    {"GetSaveFilter", 209},
    {"OnSave", 210},
    {"IsLabelModified", 211},
    {"OnFontChange", 212},
    {"SetViewBackground", 213},
    {"OnZoom", 214},
    {"SetFocus", 215},
    {"GetFocusHandle", 217},
    {"BeforePreviewDlg", 216},
    {"AfterPreviewDlg", 218},
    {"OnPreviewDlgSelChange", 219},
    {"OnPreviewDlgPaint", 220},
    {"GetFriendlyComponentName", 221},
    {"OnEnumPrinter", 222},
    {"OnEditMenuClick", 223},
    {"OnEditCut", 224},
    {"OnEditPaste", 225},
    {"OnEditCopy", 226},
    {"OnEditDelete", 227},
    {"OnEditSelectAll", 228},
    {"OnPrint", 229},
    {"OnTessaro", 230},
    {"SetMeasurementUnit", 231},
    {"SetPrefOptLong", 232},
    {"SetPrefOptBSTR", 233},
    {"OnSetTextHorzAlignment", 234},
    {"OnSetTextVertAlignment", 235},
    {"OnSidebarAddrBookClick", 236},
    {"OnSidebarDesignClick", 237},
    {"OnSidebarHelpClick", 238},
    {"OnSidebarUserGuideClick", 239},
    {"OnSidebarMarloxWebsiteClick", 240},
    {"OnSidebarBuyLabelsClick", 241},
    {"OnAddrBookEntrySelect", 242},
    {"OnTextToolClick", 243},
    {"OnAddrToolClick", 244},
    {"OnGraphicToolClick", 245},
    {"OnRectToolClick", 246},
    {"OnHLineToolClick", 247},
    {"OnVLineToolClick", 248},
    {"OnBarcodeToolClick", 249},
    {"OnCounterToolClick", 250},
    {"OnDateTimeToolClick", 251},
    {"OnCircularTextToolClick", 252},
    {"ShowPreferencesTab", 253},
    {"OnEditUndo", 254},
    {"OnEditRedo", 255},
    {"CanUndo", 256},
    {"CanRedo", 257},
    {"ClosePreferencesTab", 258},
    {"OnSelectPrinter", 259},
    {"EnableTessaro", 260},
    {"EnablePasteButton", 261},
    {"OnInsertDefaultAddress", 262},
    {"GetSelectedText", 263},
    {"GetLabelSize", 264},
    {"HasFocus", 265},
    {"OnF1Help", 266},
    {"StartPrintJob", 267},
    {"EndPrintJob", 268},
    {"OnOpenURL", 269},
};
// Here the numbers do follow the vtable order, from 201 to 217. The entries must still match the
// interface by name, since findDispId is given this table and a name to look up.
inline constexpr platform::com::DispatchName kTapeShellExtNames[] = {
    {"GetVerticalLabel", 201},
    {"SetVerticalLabel", 202},
    {"GetTextAlignment", 203},
    {"SetTextAlignment", 204},
    {"GetBorderMode", 205},
    {"SetBorderMode", 206},
    {"AddText", 207},
    {"AddBarcode", 208},
    {"AddPicture", 209},
    {"PasteText", 210},
    {"PastePicture", 211},
    {"AddTapStop", 212},
    {"DeleteTapStop", 213},
    {"IsTapeWidthSupported", 214},
    {"SetTapeWidth", 215},
    {"GetLabelLength", 216},
    {"SetLabelLength", 217},
};
// The dispatch id of the ruler's tab-stop event interface.
inline constexpr platform::com::DispatchName kTabStopEventNames[] = {{"OnTabStopEvent", 201}};
// Both counts come from the tables and so follow them on their own: 69 for the shell interface and
// 17 for the tape one. They equal the number of interface methods only as long as each new method
// also gets its table entry.
inline constexpr std::size_t kShellExtensibleMethods = std::size(kShellExtensibleNames);
inline constexpr std::size_t kTapeShellExtMethods = std::size(kTapeShellExtNames);

}  // namespace labeldesigner::shellapi
