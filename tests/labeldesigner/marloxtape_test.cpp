// MarloxTape on a window whose tape plug-in records what reaches it: the view switch and its
// failure values, the refusals made before the plug-in is called, the font description of
// AddText, files, print jobs and tab stops.
#include <gtest/gtest.h>

#include "labeldesigner/automation/automationobjects.h"
#include "labeldesigner/automation/marloxtape.h"
#include "labeldesigner/common/automationstate.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QTemporaryDir>

using namespace labeldesigner;
using namespace labeldesigner::shellapi;
using namespace platform::com;

namespace {

// A tape plug-in that writes every call into its log.
class FakeTapePlugin final : public IMarloxShellExtensible, public IMarloxTapeShellExt {
public:
    // Holds one entry for each call, in order of arrival. Most entries are the bare method name;
    // OnOpen, OnSave, OnPrint and OnOpenURL add their arguments, so Print with 2 copies leaves
    // "OnPrint 2". Tests compare the whole list, so an extra, missing or swapped call fails them.
    QStringList calls;
    // Read only by QueryInterface. When false, the plug-in offers just the shell interface, while
    // the pointer handed out by the window's TapePlugin keeps working.
    bool tapeInterface = true;
    // result is the shared answer of the calls that report success through an out parameter. They
    // return S_OK even when it is 0, so a test can tell a plug-in that says no from a call that
    // failed. The other three are what the setters store and the getters give back.
    std::int32_t result = 1, vertical = 0, border = 0, length = 0;
    // Kept apart from result, so the two tape width calls can answer no while the others still
    // succeed.
    bool widthValue = true;
    // The arguments of the latest AddText, because the log keeps only the name of that call. Each
    // new AddText overwrites them.
    struct Text {
        QString text, face;
        std::int32_t size = 0, style = 0, charset = 0;
        std::uint32_t mask = 0;
    } lastText;

    // The two base interfaces are separate subobjects with different addresses, and a void pointer
    // carries no type, so each branch casts to the exact interface asked for. IUnknown is answered
    // with the shell interface every time, which keeps the object's identity stable. An unknown id
    // sets the pointer to null before the error is returned.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid == IUnknown::iid || iid == IMarloxShellExtensible::iid) *out = static_cast<IMarloxShellExtensible*>(this);
        else if (iid == IMarloxTapeShellExt::iid && tapeInterface) *out = static_cast<IMarloxTapeShellExt*>(this);
        else return *out = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // The plug-in is a plain member of FakeTapeWindow, so that window decides its lifetime. The
    // counts are constants and Release deletes nothing; a real count reaching zero would have to
    // free memory that was not allocated on its own.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    // Names are not resolved and Invoke is refused, so a caller has to use the typed interface
    // methods for its call to be logged.
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
    // Returns a value only so that it can stand on the left of a comma operator, as in "return
    // log(...), S_OK". The left side runs first and its 0 is dropped, so the caller gets the S_OK
    // on the right.
    int log(const char* name) {
        calls << QString::fromLatin1(name);
        return 0;
    }

    HRESULT OnNew() override { return log("OnNew"), S_OK; }
    // The second parameter, a string the plug-in could fill, is left as the caller passed it.
    // Assignment binds tighter than the comma, so the return line stores the answer first and then
    // returns S_OK.
    HRESULT OnOpen(const QString& FileName, QString*, std::int32_t NoPrompt, std::int32_t* Result) override {
        calls << QStringLiteral("OnOpen %1 %2").arg(FileName).arg(NoPrompt);
        return *Result = result, S_OK;
    }
    HRESULT OnSave(const QString& FileName, std::int32_t SaveOption, std::int32_t* Result) override {
        calls << QStringLiteral("OnSave %1 %2").arg(FileName).arg(SaveOption);
        return *Result = result, S_OK;
    }
    HRESULT OnPrint(std::int32_t Copies, std::int32_t* Result) override {
        calls << QStringLiteral("OnPrint %1").arg(Copies);
        return *Result = result, S_OK;
    }
    HRESULT StartPrintJob() override { return log("StartPrintJob"), S_OK; }
    HRESULT EndPrintJob() override { return log("EndPrintJob"), S_OK; }
    // The integer answer becomes a bool here: 0 gives false and any other value true.
    HRESULT OnOpenURL(const QString& URL, bool* Value) override {
        calls << "OnOpenURL " + URL;
        return *Value = result != 0, S_OK;
    }
    HRESULT GetVerticalLabel(std::int32_t* Value) override { return log("GetVerticalLabel"), *Value = vertical, S_OK; }
    HRESULT SetVerticalLabel(std::int32_t Value) override { return log("SetVerticalLabel"), vertical = Value, S_OK; }
    HRESULT GetBorderMode(std::int32_t* Value) override { return log("GetBorderMode"), *Value = border, S_OK; }
    HRESULT SetBorderMode(std::int32_t Value) override { return log("SetBorderMode"), border = Value, S_OK; }
    HRESULT AddText(const QString& TextString, const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle,
                    std::uint32_t cfMask, std::int32_t Charset, std::int32_t* Retval) override {
        log("AddText");
        // The initialiser follows the member order of Text, not the parameter order: Charset comes
        // before cfMask here, although AddText receives them the other way round. Moving a member
        // of Text means moving its value on this line too.
        lastText = {TextString, FontName, FontSize, FontStyle, Charset, cfMask};
        return *Retval = result, S_OK;
    }
    // The arguments are left unnamed because the tests only ask whether a barcode call got
    // through, not what it carried.
    HRESULT AddBarcode(const QString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t* Retval) override {
        return log("AddBarcode"), *Retval = result, S_OK;
    }
    HRESULT AddPicture(const QString&, std::int32_t* Retval) override { return log("AddPicture"), *Retval = result, S_OK; }
    HRESULT PasteText(std::int32_t* Retval) override { return log("PasteText"), *Retval = result, S_OK; }
    HRESULT PastePicture(std::int32_t* Retval) override { return log("PastePicture"), *Retval = result, S_OK; }
    HRESULT IsTapeWidthSupported(std::int32_t, bool* Value) override { return log("IsTapeWidthSupported"), *Value = widthValue, S_OK; }
    HRESULT SetTapeWidth(std::int32_t, bool* Value) override { return log("SetTapeWidth"), *Value = widthValue, S_OK; }
    HRESULT GetLabelLength(std::int32_t* Result) override { return log("GetLabelLength"), *Result = length, S_OK; }
    HRESULT SetLabelLength(std::int32_t Value) override { return log("SetLabelLength"), length = Value, S_OK; }

    // From here to the end of the class the methods only log their name and return S_OK. Their out
    // parameters stay unwritten, so a caller that reads one sees whatever it had put there itself.
    // A test that needs an answer from one of them must first give it a value to return.
    HRESULT OnStart(IMarloxShell* Shell, std::int32_t* cx, std::int32_t* cy) override { return log("OnStart"), S_OK; }
    HRESULT OnStop(IMarloxShell* Shell) override { return log("OnStop"), S_OK; }
    HRESULT SetSize(std::int32_t* cx, std::int32_t* cy) override { return log("SetSize"), S_OK; }
    HRESULT GetDefaultDirectory(QString* Result) override { return log("GetDefaultDirectory"), S_OK; }
    HRESULT GetDefaultFileName(QString* Result) override { return log("GetDefaultFileName"), S_OK; }
    HRESULT GetOpenFilter(QString* DefaultExt, QString* FilterStr) override { return log("GetOpenFilter"), S_OK; }
    HRESULT GetSaveFilter(QString* DefaultExt, QString* FilterStr) override { return log("GetSaveFilter"), S_OK; }
    HRESULT IsLabelModified(std::int32_t* Result) override { return log("IsLabelModified"), S_OK; }
    HRESULT OnFontChange(const QString& FontName, std::int32_t FontSize, std::int32_t FontStyle, std::int32_t FontType, std::int32_t FontColor, std::uint32_t cfMask, std::int32_t Charset) override { return log("OnFontChange"), S_OK; }
    HRESULT SetViewBackground(std::uint32_t RGBColor) override { return log("SetViewBackground"), S_OK; }
    HRESULT OnZoom(std::int32_t Zoom) override { return log("OnZoom"), S_OK; }
    HRESULT SetFocus() override { return log("SetFocus"), S_OK; }
    HRESULT GetFocusHandle(std::int32_t* hWnd) override { return log("GetFocusHandle"), S_OK; }
    HRESULT BeforePreviewDlg() override { return log("BeforePreviewDlg"), S_OK; }
    HRESULT AfterPreviewDlg(std::int32_t IsOK) override { return log("AfterPreviewDlg"), S_OK; }
    HRESULT OnPreviewDlgSelChange(const QString& FileName) override { return log("OnPreviewDlgSelChange"), S_OK; }
    HRESULT OnPreviewDlgPaint(const QString& FileName, std::int32_t DCHandle, std::int32_t* Result) override { return log("OnPreviewDlgPaint"), S_OK; }
    HRESULT GetFriendlyComponentName(QString* Result) override { return log("GetFriendlyComponentName"), S_OK; }
    HRESULT OnEnumPrinter(const QString& DriverName, const QString& PrinterName, std::int32_t* Selected, std::int32_t Category, std::int32_t Attributes, std::int32_t* Result) override { return log("OnEnumPrinter"), S_OK; }
    HRESULT OnEditMenuClick() override { return log("OnEditMenuClick"), S_OK; }
    HRESULT OnEditCut() override { return log("OnEditCut"), S_OK; }
    HRESULT OnEditPaste(std::int32_t PrintCopies) override { return log("OnEditPaste"), S_OK; }
    HRESULT OnEditCopy() override { return log("OnEditCopy"), S_OK; }
    HRESULT OnEditDelete() override { return log("OnEditDelete"), S_OK; }
    HRESULT OnEditSelectAll() override { return log("OnEditSelectAll"), S_OK; }
    HRESULT OnTessaro(const QString& Value, std::int32_t CurrentRec, std::int32_t TotalRec, std::int32_t* Result) override { return log("OnTessaro"), S_OK; }
    HRESULT SetMeasurementUnit(std::int32_t Value) override { return log("SetMeasurementUnit"), S_OK; }
    HRESULT SetPrefOptLong(std::int32_t PrefOpt, std::int32_t Value) override { return log("SetPrefOptLong"), S_OK; }
    HRESULT SetPrefOptBSTR(std::int32_t PrefOpt, const QString& Value) override { return log("SetPrefOptBSTR"), S_OK; }
    HRESULT OnSetTextHorzAlignment(std::int32_t Value) override { return log("OnSetTextHorzAlignment"), S_OK; }
    HRESULT OnSetTextVertAlignment(std::int32_t Value) override { return log("OnSetTextVertAlignment"), S_OK; }
    HRESULT OnSidebarAddrBookClick(std::int32_t* Handled) override { return log("OnSidebarAddrBookClick"), S_OK; }
    HRESULT OnSidebarDesignClick(std::int32_t* Handled) override { return log("OnSidebarDesignClick"), S_OK; }
    HRESULT OnSidebarHelpClick(std::int32_t* Handled) override { return log("OnSidebarHelpClick"), S_OK; }
    HRESULT OnSidebarUserGuideClick(std::int32_t* Handled) override { return log("OnSidebarUserGuideClick"), S_OK; }
    HRESULT OnSidebarMarloxWebsiteClick(std::int32_t* Handled) override { return log("OnSidebarMarloxWebsiteClick"), S_OK; }
    HRESULT OnSidebarBuyLabelsClick(std::int32_t* Handled) override { return log("OnSidebarBuyLabelsClick"), S_OK; }
    HRESULT OnAddrBookEntrySelect(const QString& AddrStr) override { return log("OnAddrBookEntrySelect"), S_OK; }
    HRESULT OnTextToolClick() override { return log("OnTextToolClick"), S_OK; }
    HRESULT OnAddrToolClick() override { return log("OnAddrToolClick"), S_OK; }
    HRESULT OnGraphicToolClick() override { return log("OnGraphicToolClick"), S_OK; }
    HRESULT OnRectToolClick() override { return log("OnRectToolClick"), S_OK; }
    HRESULT OnHLineToolClick() override { return log("OnHLineToolClick"), S_OK; }
    HRESULT OnVLineToolClick() override { return log("OnVLineToolClick"), S_OK; }
    HRESULT OnBarcodeToolClick() override { return log("OnBarcodeToolClick"), S_OK; }
    HRESULT OnCounterToolClick() override { return log("OnCounterToolClick"), S_OK; }
    HRESULT OnDateTimeToolClick() override { return log("OnDateTimeToolClick"), S_OK; }
    HRESULT OnCircularTextToolClick() override { return log("OnCircularTextToolClick"), S_OK; }
    HRESULT ShowPreferencesTab(std::int32_t ParentHWnd) override { return log("ShowPreferencesTab"), S_OK; }
    HRESULT OnEditUndo() override { return log("OnEditUndo"), S_OK; }
    HRESULT OnEditRedo() override { return log("OnEditRedo"), S_OK; }
    HRESULT CanUndo(std::int32_t* Result) override { return log("CanUndo"), S_OK; }
    HRESULT CanRedo(std::int32_t* Result) override { return log("CanRedo"), S_OK; }
    HRESULT ClosePreferencesTab(std::int32_t IsCancel) override { return log("ClosePreferencesTab"), S_OK; }
    HRESULT OnSelectPrinter(const QString& PrinterName, std::int32_t* Result) override { return log("OnSelectPrinter"), S_OK; }
    HRESULT EnableTessaro(std::int32_t* Result) override { return log("EnableTessaro"), S_OK; }
    HRESULT EnablePasteButton(std::int32_t* Result) override { return log("EnablePasteButton"), S_OK; }
    HRESULT OnInsertDefaultAddress(const QString& AddrText) override { return log("OnInsertDefaultAddress"), S_OK; }
    HRESULT GetSelectedText(QString* SelText, std::int32_t* SelLength) override { return log("GetSelectedText"), S_OK; }
    HRESULT GetLabelSize(std::int32_t* cx_in_twips, std::int32_t* cy_in_twips) override { return log("GetLabelSize"), S_OK; }
    HRESULT HasFocus(std::int32_t* Result) override { return log("HasFocus"), S_OK; }
    HRESULT OnF1Help() override { return log("OnF1Help"), S_OK; }
    HRESULT GetTextAlignment(std::int32_t* Value) override { return log("GetTextAlignment"), S_OK; }
    HRESULT SetTextAlignment(std::int32_t Value) override { return log("SetTextAlignment"), S_OK; }
    // Logged like the rest, but adding a tab stop through the automation object is expected to go
    // to the window's ruler: the range test lists the plug-in's calls exactly, and this name is
    // not among them.
    HRESULT AddTapStop(std::int32_t Position, std::int32_t* Value) override { return log("AddTapStop"), S_OK; }
    HRESULT DeleteTapStop(std::int32_t TabIndex, std::int32_t* Value) override { return log("DeleteTapStop"), S_OK; }
};

// The main window's side: the switch, the file name, the ruler's tab stops.
struct FakeTapeWindow final : TapeViewWindow {
    FakeTapePlugin plugin;
    // hasPlugin drives both SwitchToTapeView and TapePlugin, so a failed switch and a null plug-in
    // pointer go together, as they do in the test without a plug-in.
    bool hasPlugin = true, tray = false;
    QString file;
    int captions = 0, focus = 0, alignment = 2;
    std::vector<std::pair<int, int>> ruler;  // position, style
    // Notices and commands that reach the window, kept apart from the plug-in's log so that each
    // side can be checked alone.
    QStringList told;

    bool SwitchToTapeView() override { return hasPlugin; }
    IMarloxShellExtensible* TapePlugin() override { return hasPlugin ? &plugin : nullptr; }
    QString CurrentLabelFile() const override { return file; }
    void SetCurrentLabelFile(const QString& path) override { file = path; }
    void UpdateCaption() override { ++captions; }
    int PressedAlignment() const override { return alignment; }
    void ClickAlignment(int a) override { alignment = a; }
    bool InTray() const override { return tray; }
    void SetSysTrayState(bool t) override { tray = t; }
    void HideForAutomation() override { told << "hide"; }
    void ShowTapeView() override { told << "show"; }
    void QuitProgram() override { told << "quit"; }
    QStringList TapePrinters() const override { return {"Tape A", "Tape B"}; }
    // Accepts one of the two names that TapePrinters lists, so both a successful and a refused
    // selection can be produced.
    bool SelectLabelPrinter(const QString& name) override { return name == "Tape B"; }
    // Returns the zero-based index of the new stop: the first one makes the size 1 and so gets
    // index 0. Stops stay in the order they were added and are not sorted by position.
    int RulerAddTabStop(int position, int style) override {
        ruler.emplace_back(position, style);
        return int(ruler.size()) - 1;
    }
    // For an index outside the ruler it returns false and leaves position and style untouched, so
    // the caller may use them only after true.
    bool RulerTabStop(int index, int& position, int& style) const override {
        if (index < 0 || index >= int(ruler.size())) return false;
        position = ruler[std::size_t(index)].first;
        style = ruler[std::size_t(index)].second;
        return true;
    }
    // The index must be one that RulerTabStop accepts, because erasing outside the vector is
    // undefined behaviour. With an empty ruler even index 0 is out of range.
    bool RulerDeleteTabStop(int index) override {
        ruler.erase(ruler.begin() + index);
        return true;
    }
    void TabStopAdded(int index, int position, int style) override { told << QStringLiteral("added %1 %2 %3").arg(index).arg(position).arg(style); }
    // The notice carries the position and style of a stop that is gone, so they have to be read
    // from the ruler before it is erased.
    void TabStopDeleted(int index, int position, int style) override { told << QStringLiteral("deleted %1 %2 %3").arg(index).arg(position).arg(style); }
    void FocusTapeView() override { ++focus; }
    bool PasteAndPrintClipboard() override { return true; }
    bool PasteAndPrintFile(const QString&) override { return true; }
};

// The test framework builds a new fixture for each test, so the logs, the ruler and the switches
// start from their defaults every time.
struct MarloxTapeTest : testing::Test {
    FakeTapeWindow w;
    ComPtr<IDispatch> tape = ComPtr<IDispatch>::adopt(new TMarloxTape);
    // Members are built before SetUp runs, so the tape object is created before this window is
    // registered. The pointer is global, and TearDown clears it while the window still exists;
    // otherwise it would point at a destroyed object. The tape object is then released with no
    // window registered.
    void SetUp() override { tapeViewWindow() = &w; }
    void TearDown() override { tapeViewWindow() = nullptr; }

    // Goes through the member's name, as an automation client would. Without h the call must
    // return S_OK, so a refused value shows up as a false or -1 result and not as an error. With h
    // the caller takes the HRESULT and checks it, which is how an expected failure is tested.
    Variant call(const char* name, std::vector<Variant> args = {}, InvokeKind kind = InvokeKind::Method, HRESULT* h = nullptr) {
        Variant r;
        const HRESULT hr = invokeByName(tape.get(), QString::fromLatin1(name), kind, args, &r);
        if (h) *h = hr;
        else EXPECT_EQ(hr, S_OK) << name;
        return r;
    }
    void put(const char* name, Variant v) { call(name, {v}, InvokeKind::PropertyPut); }
    Variant get(const char* name) { return call(name, {}, InvokeKind::PropertyGet); }
};

TEST_F(MarloxTapeTest, OutOfRangeValuesAreRefusedWithoutCallingThePlugIn) {
    // Each of these calls breaks one argument and keeps the others valid, so each limit is tested
    // by itself: 19 is one above 18, 3 one above 2, and 2 one above 1.
    EXPECT_FALSE(call("AddBarcode", {"123", 19, 0, 0}).toBool());
    EXPECT_FALSE(call("AddBarcode", {"123", 1, 3, 0}).toBool());
    EXPECT_FALSE(call("AddBarcode", {"123", 1, 0, 2}).toBool());
    // In 32 bits -1 becomes 4294967295, so the upper limit alone is enough to refuse it.
    EXPECT_FALSE(call("AddBarcode", {"123", -1, 0, 0}).toBool());  // taken as unsigned
    // A property put has no result to report a refusal with, and put() still expects S_OK. That
    // the value was ignored shows only in the plug-in's empty log.
    put("BorderMode", 6);
    put("LabelOrientation", 2);
    // The refusal is -1 because 0 is a valid index, the one given to the first stop.
    EXPECT_EQ(call("AddTabStop", {1440, 4}).toInt(), -1);
    EXPECT_TRUE(w.plugin.calls.isEmpty()) << w.plugin.calls.join(", ").toStdString();
    EXPECT_TRUE(w.ruler.empty());

    // in range they reach it
    EXPECT_TRUE(call("AddBarcode", {"123", 18, 2, 1}).toBool());
    // These are the highest accepted values, one below those refused above: 5 for the border, 1
    // for the orientation and 3 for the tab stop style.
    put("BorderMode", 5);
    put("LabelOrientation", 1);
    EXPECT_EQ(call("AddTabStop", {1440, 3}).toInt(), 0);
    EXPECT_EQ(w.plugin.calls, (QStringList{"AddBarcode", "SetBorderMode", "SetVerticalLabel"}));
    // The list has a single entry, so the tab stop refused earlier sent no notice to the window
    // either.
    EXPECT_EQ(w.told, QStringList{"added 0 1440 3"});
    EXPECT_TRUE(call("DeleteTabStop", {0}).toBool());
    // The ruler is empty by now, so the same index must be refused before anything is erased.
    EXPECT_FALSE(call("DeleteTabStop", {0}).toBool());
    EXPECT_EQ(w.told.last(), "deleted 0 1440 3");
}

TEST_F(MarloxTapeTest, AddTextReadsTheFontDescriptionWithArial12ForAnEmptyOne) {
    EXPECT_TRUE(call("AddText", {"Shelf", "", false, false}).toBool());
    EXPECT_EQ(w.plugin.lastText.face, "Arial");
    EXPECT_EQ(w.plugin.lastText.size, 12);
    EXPECT_EQ(w.plugin.lastText.style, 0);
    // The mask is compared as a whole, so one bit more or less fails the test.
    EXPECT_EQ(w.plugin.lastText.mask, 0xA000060Fu);
    EXPECT_EQ(w.plugin.lastText.text, "Shelf");
    // The parser is static and is called directly here, with no plug-in involved. The face keeps
    // its inner blank, so the parts are divided at the commas and not at spaces.
    const TMarloxTape::TextFormat f = TMarloxTape::textFormatOf("Courier New, 20, Bold, Italic", true, true);
    EXPECT_EQ(f.face, "Courier New");
    EXPECT_EQ(f.size, 20);
    // Two words in the description and two true flags give four bits, 1539 in all. The call above,
    // with neither, gave 0.
    EXPECT_EQ(f.style, 1 | 2 | 512 | 1024);
    // The plug-in now answers 0 but still returns S_OK, so AddText must hand on the answer and not
    // just the success of the call.
    w.plugin.result = 0;
    EXPECT_FALSE(call("AddText", {"x", "", false, false}).toBool());
}

TEST_F(MarloxTapeTest, WithoutATapePlugInTheMembersAnswerTheirFailureValues) {
    w.hasPlugin = false;
    EXPECT_EQ(get("FileName").toString(), "");
    EXPECT_EQ(get("LabelOrientation").toInt(), 0);
    EXPECT_EQ(get("LabelLength").toInt(), 0);
    EXPECT_EQ(get("BorderMode").toInt(), 0);
    EXPECT_EQ(call("GetPrinters").toString(), "");
    // call() also checks for S_OK, so a missing plug-in has to give a plain false here and not an
    // error.
    for (const char* name : {"Save", "New", "PasteText", "PastePicture", "TessaroFromClipboard"}) EXPECT_FALSE(call(name).toBool()) << name;
    EXPECT_FALSE(call("Open", {"a.kvl"}).toBool());
    EXPECT_FALSE(call("Print", {1}).toBool());
    EXPECT_FALSE(call("IsTapeWidthSupported", {2}).toBool());
    EXPECT_EQ(call("AddTabStop", {100, 0}).toInt(), -1);
    // the window still acts on what needs no switch
    put("TextAlignment", 3);
    EXPECT_EQ(get("TextAlignment").toInt(), 3);
    // 9 is ignored without an error, and the alignment set just before, 3, stays pressed.
    put("TextAlignment", 9);
    EXPECT_EQ(w.alignment, 3);
    put("SysTray", true);
    EXPECT_TRUE(get("SysTray").toBool());
    call("Hide");
    call("Show");
    call("Quit");
    // The exact list also shows that the AddTabStop refused above left no "added" notice.
    EXPECT_EQ(w.told, (QStringList{"hide", "show", "quit"}));

    // a plug-in without the tape interface: the calls that need it fail with an error
    w.hasPlugin = true;
    w.plugin.tapeInterface = false;
    HRESULT h = S_OK;
    // The HRESULT is taken here because failure is expected; without h the helper would report it
    // as a test failure. AddPicture belongs to the tape interface, which QueryInterface now
    // denies.
    call("AddPicture", {"logo.png"}, InvokeKind::Method, &h);
    EXPECT_TRUE(failed(h));
    EXPECT_TRUE(call("Print", {1}).toBool());  // the shell interface still serves
}

TEST_F(MarloxTapeTest, FilesNewAndPrintJobsReachThePlugInInOrder) {
    EXPECT_TRUE(call("New").toBool());
    EXPECT_EQ(w.focus, 1);
    EXPECT_FALSE(call("Save").toBool());  // right after New: no file
    // SaveAs must record the path in the window once the plug-in has accepted it. The Save two
    // lines below relies on that, since the same call was refused while there was no file name.
    EXPECT_TRUE(call("SaveAs", {"/labels/a.kvl"}).toBool());
    EXPECT_EQ(get("FileName").toString(), "/labels/a.kvl");
    EXPECT_TRUE(call("Save").toBool());
    EXPECT_TRUE(call("Open", {"/labels/b.kvl"}).toBool());
    EXPECT_EQ(w.file, "/labels/b.kvl");
    // The plug-in refuses the next file, so the window must keep the name of the label that is
    // still open, b.kvl.
    w.plugin.result = 0;
    EXPECT_FALSE(call("Open", {"/labels/c.kvl"}).toBool());
    EXPECT_EQ(w.file, "/labels/b.kvl");
    w.plugin.result = 1;
    // Drops the entries left by New, SaveAs, Save and Open, so the comparison below covers the
    // print job alone. Both prints must fall between the start and the end of the job, in the
    // order they were asked for.
    w.plugin.calls.clear();
    call("StartPrintJob");
    EXPECT_TRUE(call("Print", {2}).toBool());
    EXPECT_TRUE(call("Print", {1}).toBool());
    call("EndPrintJob");
    EXPECT_EQ(w.plugin.calls, (QStringList{"StartPrintJob", "OnPrint 2", "OnPrint 1", "EndPrintJob"}));
    // The names come back as one string joined by a bar, in the window's order.
    EXPECT_EQ(call("GetPrinters").toString(), "Tape A|Tape B");
    EXPECT_TRUE(call("SelectPrinter", {"Tape B"}).toBool());
    // the plug-in's own value passes unchanged
    w.plugin.widthValue = false;
    // result is 1 again at this point, so the false can only come from widthValue.
    EXPECT_FALSE(call("SetTapeWidth", {4}).toBool());
}

TEST(MarloxTapeClass, ALiveObjectKeepsTheSilentMode) {
    // The mode is remembered because it may already be on when this test starts; the last check
    // asks for that earlier state back and not simply for off.
    const bool before = SilentMode();
    {
        // The inner block ends the object's life before the final check. No window is registered
        // in this test, so creating and releasing the object must work without one.
        ComPtr<IDispatch> t = ComPtr<IDispatch>::adopt(new TMarloxTape);
        EXPECT_TRUE(SilentMode());
    }
    EXPECT_EQ(SilentMode(), before);
}

}  // namespace
