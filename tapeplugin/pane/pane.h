#pragma once
// CParioKoviPane: the plug-in's document window inside the host's viewport. It embeds the label
// view and does the document work around it: the settings (pane settings), the operations that
// change the label's page and keep the host's menus, toolbar controls, rulers and status bar in
// line, new label, printing, the dialogs and the label file. The plug-in object turns nearly
// every host call into one pane operation.
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/shellapi/shellcontrols.h"
#include "tapeplugin/dialogs/dialoghelp.h"
#include "tapeplugin/dialogs/symbolpicker.h"
#include "tapeplugin/label/labelfile.h"
#include "tapeplugin/pane/panesettings.h"
#include "tapeplugin/view/labelview.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <map>

namespace tape {

class TapePrinterDriver;

// The printer driver the plug-in's labels print through: the system's, the folder printer of
// MARLOXLBL_PRINT_FOLDER, or the one tests set.
TapePrinterDriver*& pluginPrinterDriver();
// Runs the pane's modal dialogs (exec); tests answer them.
using DialogRunner = std::function<int(QDialog&)>;
DialogRunner& paneDialogRunner();

// A cassette: the tape's and the ink's colour (0x00BBGGRR).
struct CassetteColour {
    quint32 tape, ink;
};
inline constexpr CassetteColour kCassetteColours[13] = {
    {0xE8EEEE, 0x4A4948}, {0xCDAC7D, 0x4A4948}, {0x6860E1, 0x4A4948}, {0xEEEEEE, 0x4A4948}, {0x50D5FC, 0x4A4948},
    {0xB1DFF8, 0x4A4948}, {0xAEC200, 0x4A4948}, {0x6BE985, 0x4A4948}, {0xA650FF, 0x4A4948}, {0xC0C7CE, 0xFFFFFF},
    {0x4A4948, 0xE8EEEE}, {0xE8EEEE, 0x884B07}, {0xE8EEEE, 0x6860E1},
};

// The local keys of the plug-in's menus and controls (the control map's keys).
namespace keys {
constexpr int insertItems = 0, labelMenu = 1, insertMenu = 2, orientationMenu = 3, vertical = 4, horizontal = 5,
              tapeMenu = 6, tapeFirst = 7, lengthMenu = 12, fixed = 13, automatic = 14, alignMenu = 15,
              alignFirst = 16, borders = 19, tabs = 20, cassetteMenu = 21, cassetteFirst = 22, secondaryToolbar = 35,
              lengthControl = 40;
}

// LoadSettings flags: which per-printer values are read.
namespace settings {
constexpr int lengthMode = 0x1, fixedLength = 0x2, orientation = 0x4, tapeWidth = 0x8, verticalAlign = 0x10,
              horizontalAlign = 0x20, border = 0x40, cassette = 0x80, autoCut = 0x100, deviceAlignment = 0x200,
              lastPrintedTape = 0x400, all = 0xFFFF, printerChange = 0x788;
}

class CParioKoviPane : public QWidget, public CParioKoviLabelOwner, public SymbolPickerOwner {
    Q_OBJECT
public:
    explicit CParioKoviPane(TapePrinterDriver* driver = nullptr);
    ~CParioKoviPane() override;
    // The pane that exists (the dialogs' callbacks find it here); null when none.
    static CParioKoviPane* current();

    CParioKoviLabel& view() { return view_; }
    CPrinterManager& printers() { return view_.printers(); }

    // --- the host --------------------------------------------------------------------------
    void setShell(labeldesigner::shellapi::IMarloxShell* shell) { shell_ = shell; }
    labeldesigner::shellapi::IMarloxShell* shell() const { return shell_; }
    // Local key → the id the host gave that menu or control.
    std::map<int, int>& controlMap() { return controlMap_; }
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxTBRadioBtnGroup> lengthModeGroup;
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxMeasurementCtrl> lengthControl;
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxTBCmb> tapeCombo;
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxTBCheckboxGroup> orientationGroup;
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxTBCmb> borderCombo;
    void ReleaseControls();

    // --- window ----------------------------------------------------------------------------
    bool hasWindow() const { return created_; }
    bool CreatePane(QWidget* parent, const QRect& rect);
    QSize SetPaneSize(int cx, int cy);
    // Sizes, lays out and redraws; false when the text does not fit.
    bool LayOut(bool force);
    void Relayout(bool force) override { LayOut(force); }
    void ShowPane(bool show);
    void SetBackgroundColour(quint32 colour);
    QWidget* GetViewWindow();
    void SetShadow(bool on);
    bool shadow() const { return shadow_; }

    // --- settings --------------------------------------------------------------------------
    GlobalPreferences& preferences() { return prefs_; }
    void LoadPreferences();
    void SavePreferences();
    void LoadSettings(int flags);
    void SaveSettings();
    std::optional<QString> GetLastSavedFileName() const { return ReadLastSavedFileName(); }
    int measurementUnit() const { return unit_; }
    void setMeasurementUnit(int unit) { unit_ = unit == 1 ? 1 : 0; }
    int cassetteColour() const { return cassette_; }
    int autoCut() const { return autoCut_; }
    int deviceAlignment() const { return deviceAlignment_; }
    void setPrintingOptions(int autoCut, int deviceAlignment);
    void SelectPrinter(const QString& printerName);

    // --- the label -------------------------------------------------------------------------
    void NewLabel();
    void InsertText(const QByteArray& text);
    void NewLabelWithText(const QByteArray& text);
    void ApplyTapeWidth(int code);
    void ChangeTapeWidth(int code);
    void ApplyOrientation(bool vertical, bool ask);
    void ChangeOrientation(bool vertical);
    void ApplyLengthMode(int mode);
    void ApplyVerticalAlignment(int alignment);
    void ChangeBorder(int style);
    void ApplyCassetteColour(int index);
    void SetZoom(int percent);
    void ChangeFixedLength(int twips);  // the length control's valid entry: the whole label's length
    void UpdateLengthControl() override;
    void SyncToolbar();
    void FillTapeCombo();
    void DrawBorderItem(QPainter& painter, int kind, const QRect& rect, bool selected);
    void UpdateSizeStatus();
    void UpdateTapeStatus();
    void UpdateZoomStatus();
    // The status texts as they are set (column 0 size, 1 tape, 3 zoom).
    QString SizeStatusText() const;
    QString TapeStatusText() const;
    bool PrintLabel(int copies);
    bool PasteAndPrint(int copies);
    // The whole label, margins included, in twips (the content length plus the bands).
    int WholeLength() const;

    // --- dialogs ---------------------------------------------------------------------------
    void ShowBordersDialog();
    void ShowDateDialog();
    void ShowSymbolPicker();
    void CloseSymbolPicker();
    void ShowTabsDialog();
    void ShowPreferences(QWidget* parent);
    void ClosePreferences(bool cancelled);
    void InsertGraphic();
    void InsertBarcode();
    void PushTabStops();
    void PullTabStops();
    void OnRulerTabStopsChanged();
    void DumpLayoutData();

    // --- files -----------------------------------------------------------------------------
    bool SaveLabelFile(const QString& path);
    bool LoadLabelFile(const QString& path);
    bool OpenLabelFromUrl(const QString& url);

    // --- host menus and controls -----------------------------------------------------------
    // The host's menu item of a local key, found again through the menus by the ids the host
    // gave; null when it is not there.
    platform::com::ComPtr<labeldesigner::shellapi::IMarloxShellMenu> menuItem(int key);
    void markItem(int oldKey, int newKey);
    void enableItem(int key, bool enabled);
    int menuState(int submenu) const;

    // CParioKoviLabelOwner
    void AddInRequestFocus() override;
    void OnAddInGetFocus() override;
    void OnAddInLoseFocus() override;
    void OnContextHelp(int topic) override;
    void ShowBarcodeDialogFor(int index) override;
    void SetFontAttributes(const QByteArray& face, int sizePoints, uint32_t style, uint32_t mask) override;
    void OnCaretPositionChange(QPoint viewPixels, int caretHeight) override;
    bool GetRulerBand(bool horizontal, int& from, int& to) override;
    void SetRulerBand(bool horizontal, int from, int to) override;
    bool DebugOption() const override { return prefs_.debug; }
    // SymbolPickerOwner: a character chosen replaces the selection; closing destroys the picker.
    void OnSymbolPickerMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    QWidget* symbolPicker() const { return symbolPicker_; }
    QWidget* preferencesPage() const { return preferencesPage_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    LabelFileHost fileHost();
    DialogHelpCallback helpCallback();
    void setStatus(int column, const QString& text);
    void enableAlignmentItems();
    void selectCombo(labeldesigner::shellapi::IMarloxTBCmb* combo, int index);
    CTabStopList RulerTabStops() const;
    bool TakeTabStops(const CTabStopList& stops);

    CParioKoviLabel view_;
    labeldesigner::shellapi::IMarloxShell* shell_ = nullptr;
    std::map<int, int> controlMap_;
    QSize requested_;
    quint32 background_;
    int cassette_ = 0;
    _CharFormat textFormat_;
    int unit_ = 1;
    GlobalPreferences prefs_;
    int autoCut_ = 0, deviceAlignment_ = 0;
    QPointer<QWidget> symbolPicker_;
    QPointer<QWidget> preferencesPage_;
    // the marked item of the orientation, tape width, length mode and alignment submenus
    int markedOrientation_ = keys::horizontal, markedTape_ = keys::tapeFirst + 3, markedLength_ = keys::automatic,
        markedAlign_ = keys::alignFirst;
    bool shadow_ = false;
    bool created_ = false;
    bool focusing_ = false;
};

}  // namespace tape
