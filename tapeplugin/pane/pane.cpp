/*
 * Joins the label view to the host shell around it: host menus, toolbar controls, rulers and
 * status bar on one side, the view, the printer manager and the stored settings on the other. The
 * Apply methods set a value in the view and bring the host's marks into line. The Change methods
 * go further: they try the value, call LayOut, and put things right when the text no longer fits.
 * The view holds the label's state, so controls are refreshed by reading it back after a change.
 * The shell and the toolbar controls may be absent, and the code tests for them before use.
 */
#include "tapeplugin/pane/pane.h"

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/common/strings.h"
#include "platform/textfile.h"
#include "tapeplugin/dialogs/barcodedialog.h"
#include "tapeplugin/dialogs/bordersdialog.h"
#include "tapeplugin/dialogs/datedialog.h"
#include "tapeplugin/dialogs/insertgraphicdialog.h"
#include "tapeplugin/dialogs/tabsdialog.h"
#include "tapeplugin/dialogs/preferencesdialog.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/text/editormessages.h"
#include "tapeplugin/editor/richeditlayout.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/label/labelfile.h"
#include "tapeplugin/printer/foldertapedriver.h"
#include "tapeplugin/printer/qtprinterdriver.h"

#include <QApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace tape {

using namespace labeldesigner::shellapi;
using platform::com::ComPtr;

// Hands out a reference to the pointer, so assigning through it changes the driver for panes
// created later without one of their own. The pointer owns nothing: whoever puts a replacement
// there must keep it alive while panes use it.
TapePrinterDriver*& pluginPrinterDriver() {
    // the folder the designer prints into stands in for the tape printers too
    static const QString folder = qEnvironmentVariable("MARLOXLBL_PRINT_FOLDER");
    // Chosen once, on the first call, so changing the environment variable afterwards has no
    // effect. Both branches are spelled as pointers to the base class because the conditional
    // operator needs one common type.
    static std::unique_ptr<TapePrinterDriver> own =
        folder.isEmpty() ? std::unique_ptr<TapePrinterDriver>(std::make_unique<StationTapeDriver>(std::make_unique<QtTapePrinterDriver>()))
                         : std::unique_ptr<TapePrinterDriver>(std::make_unique<FolderTapeDriver>(folder));
    static TapePrinterDriver* driver = own.get();
    return driver;
}

namespace {

// The pane created last, or null. Wrapping the static in a function lets the constructor and
// destructor assign through the reference.
CParioKoviPane*& currentPane() {
    static CParioKoviPane* pane = nullptr;
    return pane;
}

// The menu submenus whose marked item the pane keeps.
constexpr int kAlignmentButtons[] = {idFontTBLeftAlignBtn, idFontTBCenterBtn, idFontTBRightAlignBtn, idFontTBCenterBlockBtn};
// Like the buttons above, these host items are enabled only while the label has a fixed length;
// see ApplyLengthMode.
constexpr int kAlignmentMenus[] = {idFormatAlignLeftMenu, idFormatCenterMenu, idFormatAlignRightMenu, idFormatCenterBlockMenu};

// Inches only for English in the United States. British English is metric, and so is Spanish in
// the United States, because either difference is enough.
bool metricSystem() { return QLocale::system().language() != QLocale::English || QLocale::system().territory() != QLocale::UnitedStates; }

// The names lie in two runs of five resource strings: tape code 2 is string 108 in metric units
// and 103 in inches.
QString tapeName(int code, int unit) { return LoadResString((unit == 1 ? 106 : 101) + code); }

}  // namespace

// A null driver means the shared one from pluginPrinterDriver. The newest pane becomes the current
// one, even when an older pane still exists.
CParioKoviPane::CParioKoviPane(TapePrinterDriver* driver)
    : view_(driver ? driver : pluginPrinterDriver(), this) {
    currentPane() = this;
    // rgb() carries alpha in the top byte, which the mask clears before the channels are swapped.
    // A palette value of 0xF0E0D0 ends up as 0x00D0E0F0.
    background_ = quint32(qApp ? QApplication::palette().color(QPalette::Window).rgb() : 0xF0F0F0) & 0xFFFFFF;
    // 0x00BBGGRR from the palette's 0xRRGGBB
    background_ = ((background_ & 0xFF) << 16) | (background_ & 0xFF00) | ((background_ >> 16) & 0xFF);
    unit_ = metricSystem() ? 1 : 0;
    setObjectName(QStringLiteral("CParioKoviPane"));
    // Qt no longer clears the widget before painting, so paintEvent must fill the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    view_.setParent(this);
    view_.hide();
}

// The picker and the preferences page are parented to other widgets, so they would not go with the
// pane. The picker also holds a help callback that captures this pane. The current pointer is
// cleared only if a newer pane has not taken it over.
CParioKoviPane::~CParioKoviPane() {
    CloseSymbolPicker();
    delete preferencesPage_.data();
    if (currentPane() == this) currentPane() = nullptr;
}

CParioKoviPane* CParioKoviPane::current() { return currentPane(); }

// Drops the references to the host's toolbar controls. The pane goes on working afterwards,
// because code that uses a control checks it for null first.
void CParioKoviPane::ReleaseControls() {
    lengthModeGroup.reset();
    lengthControl.reset();
    tapeCombo.reset();
    orientationGroup.reset();
    borderCombo.reset();
}

// ---- window -------------------------------------------------------------------------------

bool CParioKoviPane::CreatePane(QWidget* parent, const QRect& rect) {
    // Parent and geometry are taken on the first call only. A later call, for example after the
    // editor could not be created, goes straight on to the editor and needs no parent.
    if (!created_) {
        if (!parent) return false;
        setParent(parent);
        setGeometry(rect);
        created_ = true;
    }
    if (!view_.CreateEditor(this, rect)) return false;
    view_.show();
    return true;
}

// The answer may be larger than what was asked for, since LayOut grows the pane to hold the view
// and its shadow.
QSize CParioKoviPane::SetPaneSize(int cx, int cy) {
    requested_ = QSize(cx, cy);
    LayOut(false);
    return size();
}

// Fits the view into the requested size, grows the pane if the view needs more, then lays out the
// text. The result says whether the text fits, and the Change methods use it to decide whether a
// trial value stays. With force the view is marked first, so the layout is redone even if nothing
// seems to have changed.
bool CParioKoviPane::LayOut(bool force) {
    QSize want = requested_;
    // A zero width or height in the request means no usable size has been given yet, so the pane's
    // present size serves.
    if (want.width() == 0 || want.height() == 0) want = size();
    view_.FitViewWindow(QRect(QPoint(0, 0), want));
    // The extra height is room for the shadow strip that paintEvent draws. At 100 percent zoom a
    // view 200 pixels high needs a pane of 206; at 50 percent the strip is 3 pixels.
    const QSize settled(std::max(want.width(), view_.width()), std::max(want.height(), view_.height() + 6 * view_.zoom() / 100));
    // The host hears of a size only when it differs, so repeated layouts that settle at the same
    // size send it no notice.
    if (size() != settled) {
        resize(settled);
        if (shell_) shell_->OnShellExtensibleResize(settled.width(), settled.height());
    }
    if (force) view_.MarkForLayout();
    const bool fits = view_.UpdateLayout(force);
    update();
    return fits;
}

void CParioKoviPane::ShowPane(bool show) {
    if (shell_) {
        // The variable starts with the present setting, so a host that leaves it untouched changes
        // nothing.
        std::int32_t v = shadow_ ? 1 : 0;
        shell_->GetPrefOptLong(ctShowLabelShadow, &v);
        shadow_ = v != 0;
    }
    setVisible(show);
    if (show && shell_) shell_->AddInRequestFocus();
}

// The colour is 0x00BBGGRR, as in the constructor, and paintEvent converts it for Qt.
void CParioKoviPane::SetBackgroundColour(quint32 colour) {
    if (colour == background_) return;
    background_ = colour;
    LayOut(false);
}

// Qt reports a widget as visible only when its ancestors are visible too, so a hidden pane also
// answers null here.
QWidget* CParioKoviPane::GetViewWindow() { return view_.isVisible() ? static_cast<QWidget*>(&view_) : nullptr; }

void CParioKoviPane::SetShadow(bool on) {
    if (on == shadow_) return;
    shadow_ = on;
    repaint();
}

void CParioKoviPane::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(rgbFromColorRef(background_)));
    if (shadow_) {
        // This must stay the same formula as in LayOut, which reserves the height for the strip.
        const int s = 6 * view_.zoom() / 100;
        const QRect v = view_.geometry();
        // QRect::bottom() is the last row inside the view, so adding one starts the strip directly
        // below it. The left end is moved in by the strip's thickness, which makes it look like a
        // shadow falling to the right.
        p.fillRect(QRect(v.left() + s, v.bottom() + 1, v.width() - s, s), Qt::black);
    }
}

// ---- settings ------------------------------------------------------------------------------

void CParioKoviPane::LoadPreferences() { ReadPreferences(prefs_); }
void CParioKoviPane::SavePreferences() { WritePreferences(prefs_); }

// An option the current printer lacks is stored as 0, whatever was asked for. The document's
// options get the same filtered values, so the pane and the document agree.
void CParioKoviPane::setPrintingOptions(int autoCut, int deviceAlignment) {
    autoCut_ = printers().IsAutoCutCapable() ? autoCut : 0;
    deviceAlignment_ = printers().IsAlignmentCapable() ? deviceAlignment : 0;
    view_.document().options.autoCut = autoCut_ != 0;
    view_.document().options.deviceAlignment = deviceAlignment_;
}

// The flags choose which stored settings are taken over. Some parts are set whatever the flags
// say: tape width, auto cut and device alignment fall back to a default when their flag is
// missing.
void CParioKoviPane::LoadSettings(int flags) {
    CPrinterManager& pm = printers();
    // one key: the settings are read under the name they are written under
    const PrinterSettings s = ReadPrinterSettings(pm.GetPrinterName(), pm.IsAutoCutCapable(), pm.IsAlignmentCapable());
    if (flags & settings::lengthMode) ApplyLengthMode(s.lengthMode.value_or(0));
    if ((flags & settings::fixedLength) && s.fixedLength) view_.SetFixedLength(*s.fixedLength);
    if (flags & settings::orientation) {
        if (s.orientation) {
            ApplyOrientation(*s.orientation != 0, false);
        } else {
            // Nothing stored means horizontal. The mark, the remembered key and the view are set
            // together, because menuState and markItem rely on the remembered key matching the
            // checked item.
            markItem(markedOrientation_, keys::horizontal);
            markedOrientation_ = keys::horizontal;
            view_.SetOrientation(0);
            enableAlignmentItems();
        }
    }
    // The condition is the whole expression before the question mark: the stored width counts only
    // if it is both asked for and present, otherwise the view's default is used. ApplyTapeWidth
    // may still lower the code for this printer.
    ApplyTapeWidth((flags & settings::tapeWidth) && s.tapeWidth ? *s.tapeWidth : view_.DefaultTapeCode());
    if (flags & settings::verticalAlign) {
        if (s.verticalAlign) {
            ApplyVerticalAlignment(*s.verticalAlign);
        } else {
            markItem(markedAlign_, keys::alignFirst);
            markedAlign_ = keys::alignFirst;
            view_.SetVerticalAlignment(0);
        }
    }
    if ((flags & settings::horizontalAlign) && s.horizontalAlign) {
        view_.SetHorizontalAlignment(*s.horizontalAlign);
        if (shell_) shell_->SetTextHorzTextAlignment(*s.horizontalAlign);
    }
    if ((flags & settings::border) && s.border) view_.SetBorder(*s.border);
    if (flags & settings::cassette) ApplyCassetteColour(s.cassetteColour.value_or(0));
    // Without its flag an option is switched off, not left as it was, so values from a previous
    // printer do not carry over.
    const int autoCut = (flags & settings::autoCut) ? s.autoCut.value_or(0) : 0;
    const int alignment = (flags & settings::deviceAlignment) ? s.deviceAlignment.value_or(0) : 0;
    setPrintingOptions(autoCut, alignment);
    if ((flags & settings::lastPrintedTape) && s.lastPrintedTape) view_.SetLastPrintedTape(*s.lastPrintedTape);
}

// The default printer is recorded even when the name is empty, but the settings themselves are
// stored per printer and need a name as their key.
void CParioKoviPane::SaveSettings() {
    CPrinterManager& pm = printers();
    const QString name = pm.GetPrinterName();
    WriteDefaultPrinter(name);
    if (name.isEmpty()) return;
    PrinterSettings s;
    s.lengthMode = view_.lengthMode();
    s.orientation = view_.isVertical() ? 1 : 0;
    s.tapeWidth = view_.tapeCode();
    s.fixedLength = view_.fixedLength();
    s.verticalAlign = view_.verticalAlignment();
    s.horizontalAlign = view_.horizontalAlignment();
    s.border = view_.border();
    s.cassetteColour = cassette_;
    s.lastPrintedTape = view_.lastPrintedTape();
    s.autoCut = autoCut_;
    s.deviceAlignment = deviceAlignment_;
    WritePrinterSettings(name, s, pm.IsAutoCutCapable(), pm.IsAlignmentCapable());
}

// The settings are saved before the switch, because SaveSettings files them under the printer that
// is current at that moment. The combo is refilled after loading, since the list of tapes depends
// on the new printer, and its selection then comes from the view.
void CParioKoviPane::SelectPrinter(const QString& printerName) {
    SaveSettings();
    printers().SetCurrentPrinter(printerName);
    LoadSettings(settings::printerChange);
    FillTapeCombo();
    selectCombo(tapeCombo.get(), view_.tapeCode());
    // If the text does not fit the tape loaded for this printer, code 4 is requested, which
    // ApplyTapeWidth lowers to the highest code the printer supports. The second layout's answer
    // is not examined.
    if (!LayOut(true)) {
        ApplyTapeWidth(4);
        LayOut(true);
    }
}

// ---- host menus and controls ---------------------------------------------------------------

namespace {
// The menu a local key's item hangs in: -1 the host's main menu.
int parentKey(int key) {
    if (key == keys::insertMenu || key == keys::labelMenu) return -1;
    if (key == keys::vertical || key == keys::horizontal) return keys::orientationMenu;
    if (key >= keys::tapeFirst && key < keys::tapeFirst + 5) return keys::tapeMenu;
    if (key == keys::fixed || key == keys::automatic) return keys::lengthMenu;
    if (key >= keys::alignFirst && key < keys::alignFirst + 3) return keys::alignMenu;
    if (key >= keys::cassetteFirst && key < keys::cassetteFirst + 13) return keys::cassetteMenu;
    // The submenus themselves also end up here, so an item such as a tape width is reached through
    // the main menu, the label menu and the tape menu in turn.
    return keys::labelMenu;
}
}  // namespace

// Finds a host menu item by walking down from the main menu, calling itself for the parent. The
// recursion ends at the insert and label menus, whose parent is the main menu. The answer is null
// without a shell, for a key that is not in the map or when a parent is not found, so callers test
// it.
ComPtr<IMarloxShellMenu> CParioKoviPane::menuItem(int key) {
    ComPtr<IMarloxShellMenu> item;
    const auto it = controlMap_.find(key);
    if (!shell_ || it == controlMap_.end() || key == keys::insertItems) return item;
    ComPtr<IMarloxShellMenu> parent;
    if (const int p = parentKey(key); p < 0) shell_->GetMainMenu(reinterpret_cast<IMarloxShellMenu**>(parent.out()));
    else parent = menuItem(p);
    if (parent) parent->GetSubMenu(it->second, reinterpret_cast<IMarloxShellMenu**>(item.out()));
    return item;
}

// The old item is cleared before the new one is checked. In that order the item stays checked when
// both keys are the same; the other way round it would lose its mark.
void CParioKoviPane::markItem(int oldKey, int newKey) {
    if (auto old = menuItem(oldKey)) old->SetChecked(0);
    if (auto item = menuItem(newKey)) item->SetChecked(1);
}

void CParioKoviPane::enableItem(int key, bool enabled) {
    if (auto item = menuItem(key)) item->SetEnabled(enabled ? 1 : 0);
}

// Answers the key of the marked item, not its position in the menu. Submenus without a tracked
// mark, the cassette menu among them, give -1.
int CParioKoviPane::menuState(int submenu) const {
    switch (submenu) {
    case keys::orientationMenu: return markedOrientation_;
    case keys::tapeMenu: return markedTape_;
    case keys::lengthMenu: return markedLength_;
    case keys::alignMenu: return markedAlign_;
    default: return -1;
    }
}

void CParioKoviPane::selectCombo(IMarloxTBCmb* combo, int index) {
    if (combo) combo->SetSelected(index);
}

// The three items are off in one case only: a vertical label with automatic length. They depend on
// both mode and orientation, so a change of either must call this.
void CParioKoviPane::enableAlignmentItems() {
    const bool on = view_.lengthMode() == 1 || !view_.isVertical();
    for (int k = 0; k < 3; ++k) enableItem(keys::alignFirst + k, on);
}

// ---- the label -----------------------------------------------------------------------------

void CParioKoviPane::ApplyTapeWidth(int code) {
    if (code < 0 || code > 4) return;
    // Steps down from the requested code to the first supported one: if 4 is not supported but 3
    // is, 3 is used. When no code from there down is supported, the view and the menu mark stay as
    // they are.
    int take = code;
    while (take >= 0 && !printers().IsTapeSupported(take)) --take;
    if (take < 0) return;
    markItem(markedTape_, keys::tapeFirst + take);
    markedTape_ = keys::tapeFirst + take;
    view_.SetTapeCode(take);
    UpdateTapeStatus();
    UpdateSizeStatus();
}

// Tries the tape and returns to the old one when the text does not fit. The combo is set from the
// view in both cases, since the tape in use may differ from the entry the user picked, either by
// this return or by stepping down to a supported code.
void CParioKoviPane::ChangeTapeWidth(int code) {
    const int old = view_.tapeCode();
    ApplyTapeWidth(code);
    if (LayOut(false)) {
        selectCombo(tapeCombo.get(), view_.tapeCode());
        return;
    }
    ApplyTapeWidth(old);
    LayOut(false);
    selectCombo(tapeCombo.get(), view_.tapeCode());
}

// Only turning a horizontal label vertical can raise the question, and only when the caller wants
// it. Agreeing clears the undo list; any answer but yes leaves the label untouched.
void CParioKoviPane::ApplyOrientation(bool vertical, bool ask) {
    if (view_.isVertical() && vertical) return;
    if (!view_.isVertical() && vertical && ask) {
        if (AskYesNo(this, LoadResString(205)) != IDYES) return;
        view_.ClearUndo();
    }
    const int key = vertical ? keys::vertical : keys::horizontal;
    markItem(markedOrientation_, key);
    markedOrientation_ = key;
    view_.SetOrientation(vertical ? 1 : 0);
    enableAlignmentItems();
}

// A trial like ChangeTapeWidth, with no question asked. The button group is set from the view
// afterwards, so a turn that was taken back shows the old orientation again.
void CParioKoviPane::ChangeOrientation(bool vertical) {
    const bool old = view_.isVertical();
    ApplyOrientation(vertical, false);
    if (!LayOut(false)) {
        ApplyOrientation(old, false);
        LayOut(false);
    }
    if (orientationGroup) orientationGroup->SetCheckedItem(0, view_.isVertical() ? 1 : 0);
    UpdateSizeStatus();
}

// Mode 1 is fixed length, and any other value is marked as automatic. Besides the view, this
// switches the length control and the host's own alignment buttons and menu items, which are
// usable only at a fixed length.
void CParioKoviPane::ApplyLengthMode(int mode) {
    view_.SetLengthMode(mode);
    const int key = mode == 1 ? keys::fixed : keys::automatic;
    markItem(markedLength_, key);
    markedLength_ = key;
    const bool fixed = mode == 1;
    if (lengthControl) {
        // Enabling belongs to a separate interface of the same control, so it is asked for first
        // and skipped if the control does not offer it.
        if (auto o = lengthControl.as<IMarloxToolbarObject>()) o->SetEnabled(fixed ? 1 : 0);
    }
    if (shell_) {
        ComPtr<IMarloxToolbar> font;
        shell_->GetToolbar(idFontToolbar, reinterpret_cast<IMarloxToolbar**>(font.out()));
        for (int id : kAlignmentButtons) {
            ComPtr<IMarloxToolBtn> b;
            if (font) font->GetButton(id, reinterpret_cast<IMarloxToolBtn**>(b.out()));
            if (auto o = b.as<IMarloxToolbarObject>()) o->SetEnabled(fixed ? 1 : 0);
        }
        ComPtr<IMarloxShellMenu> main;
        shell_->GetMainMenu(reinterpret_cast<IMarloxShellMenu**>(main.out()));
        ComPtr<IMarloxShellMenu> format;
        if (main) main->GetSubMenu(idFormatMenu, reinterpret_cast<IMarloxShellMenu**>(format.out()));
        for (int id : kAlignmentMenus) {
            ComPtr<IMarloxShellMenu> item;
            if (format) format->GetSubMenu(id, reinterpret_cast<IMarloxShellMenu**>(item.out()));
            if (item) item->SetEnabled(fixed ? 1 : 0);
        }
    }
    // Done last because it reads the length mode that was set at the top.
    enableAlignmentItems();
}

void CParioKoviPane::ApplyVerticalAlignment(int alignment) {
    // The old mark goes first, and a new one is set only for 0, 1 and 2, the positions that have
    // menu items.
    if (auto old = menuItem(markedAlign_)) old->SetChecked(0);
    view_.SetVerticalAlignment(alignment);
    if (alignment >= 0 && alignment <= 2) {
        markedAlign_ = keys::alignFirst + alignment;
        if (auto item = menuItem(markedAlign_)) item->SetChecked(1);
    }
}

// Another trial: a border style that leaves too little room for the text is replaced by the
// previous one, and the combo shows whichever the view kept.
void CParioKoviPane::ChangeBorder(int style) {
    const int old = view_.border();
    view_.SetBorder(style);
    if (!LayOut(false)) {
        view_.SetBorder(old);
        LayOut(false);
    }
    selectCombo(borderCombo.get(), view_.border());
}

void CParioKoviPane::ApplyCassetteColour(int index) {
    if (auto old = menuItem(keys::cassetteFirst + cassette_)) old->SetChecked(0);
    if (index < 0 || index > 12) return;
    // The index is kept twice: here for SaveSettings and for finding the item to unmark next time,
    // and in the document's options. Tape and ink colour come from the same table row, so they
    // always change as a pair.
    cassette_ = index;
    view_.document().options.cassetteColorIndex = index;
    view_.SetTapeColour(kCassetteColours[index].tape);
    view_.SetInkColour(kCassetteColours[index].ink);
    if (auto item = menuItem(keys::cassetteFirst + index)) item->SetChecked(1);
}

void CParioKoviPane::SetZoom(int percent) {
    view_.SetZoom(percent);
    // Before CreatePane has run there is nothing to lay out, so only the view learns the zoom.
    if (!created_) return;
    LayOut(false);
    UpdateSizeStatus();
    UpdateTapeStatus();
    UpdateZoomStatus();
}

// The content plus the printer's margins at both ends along the running direction: top and bottom
// for a vertical label, left and right for a horizontal one. The cast is needed because printers()
// is not a const method.
int CParioKoviPane::WholeLength() const {
    const CPrinterManager::Margins m = const_cast<CParioKoviPane*>(this)->printers().GetMargins(false);
    return view_.GetContentLength() + (view_.isVertical() ? m.top + m.bottom : m.left + m.right);
}

void CParioKoviPane::UpdateLengthControl() {
    if (lengthControl) {
        lengthControl->SetMeasurementUnit(unit_);
        const CPrinterManager::Margins m = printers().GetMargins(false);
        // At automatic length the minimum still applies, so a short text shows the minimum and not
        // its own length.
        const int length = view_.lengthMode() == 1 ? view_.fixedLength() : std::max(view_.automaticLength(), view_.minimumLength());
        // The control shows the length including margins: a label of 2000 with margins of 100 on
        // both sides reads 2200. ChangeFixedLength subtracts the same margins again.
        lengthControl->SetValue(length + (view_.isVertical() ? m.top + m.bottom : m.left + m.right));
    }
    UpdateSizeStatus();
}

// Takes the length as the control shows it, margins included. With margins of 100 and 100, a value
// of 3000 asks for a label of 2800. It does nothing unless the label has a fixed length.
void CParioKoviPane::ChangeFixedLength(int whole) {
    if (view_.lengthMode() != 1) return;
    const CPrinterManager::Margins m = printers().GetMargins(false);
    const int bands = view_.isVertical() ? m.top + m.bottom : m.left + m.right;
    int length = std::max(0, whole - bands);
    // The upper bound is raised to the minimum when the maximum is smaller, because std::clamp
    // requires that its lower bound not exceed its upper one.
    length = std::clamp(length, view_.minimumLength(), std::max(view_.minimumLength(), view_.maximumLength()));
    if (length != view_.fixedLength()) {
        view_.SetFixedLength(length);
        if (!LayOut(false)) {
            // the text does not fit: the shortest length it fits in
            view_.SetLengthMode(0);
            // Read while the mode is automatic; the fixed mode comes back before this length is
            // set. The text is then laid out once more at that length.
            const int shortest = std::max(view_.automaticLength(), view_.minimumLength());
            view_.SetLengthMode(1);
            view_.SetFixedLength(shortest);
            LayOut(false);
        }
    }
    // The control is written only if the result differs from what was entered. With margins of 200
    // in all and a minimum of 600, an entry of 500 gives a label of 600 and the control is
    // corrected to 800.
    if (lengthControl && view_.fixedLength() + bands != whole) lengthControl->SetValue(view_.fixedLength() + bands);
    UpdateSizeStatus();
    AddInRequestFocus();
}

// Brings menus and controls into line with the view; label files call it through the host built in
// fileHost. ApplyTapeWidth may take a lower code than the label had, so the tape combo is selected
// afterwards from the view.
void CParioKoviPane::SyncToolbar() {
    const bool vertical = view_.isVertical();
    markItem(markedOrientation_, vertical ? keys::vertical : keys::horizontal);
    markedOrientation_ = vertical ? keys::vertical : keys::horizontal;
    enableAlignmentItems();
    ApplyTapeWidth(view_.tapeCode());
    ApplyLengthMode(view_.lengthMode());
    ApplyVerticalAlignment(view_.verticalAlignment());
    UpdateLengthControl();
    if (orientationGroup) orientationGroup->SetCheckedItem(0, vertical ? 1 : 0);
    if (lengthModeGroup) lengthModeGroup->SetCheckedItem(view_.lengthMode());
    selectCombo(tapeCombo.get(), view_.tapeCode());
    selectCombo(borderCombo.get(), view_.border());
}

void CParioKoviPane::FillTapeCombo() {
    // Codes 0 to 3 are listed for every printer; only code 4 depends on the current one.
    const bool four = printers().IsTapeSupported(4);
    if (tapeCombo) {
        // Clearing the list loses the selection, so it is read first. It starts at -1, and if it
        // is still negative afterwards nothing is selected again.
        std::int32_t selected = -1;
        tapeCombo->GetSelected(&selected);
        tapeCombo->ClearItems();
        for (int code = 0; code <= (four ? 4 : 3); ++code) tapeCombo->SetItemAt(code, tapeName(code, unit_), code);
        // The entry for code 4 is gone with this printer, so the selection moves to the last one
        // left.
        if (selected == 4 && !four) selected = 3;
        if (selected >= 0) tapeCombo->SetSelected(selected);
    }
    // The menu captions are rewritten as well, so that they show the same unit as the combo.
    for (int code = 0; code <= (four ? 4 : 3); ++code)
        if (auto item = menuItem(keys::tapeFirst + code)) item->SetCaption(tapeName(code, unit_));
}

void CParioKoviPane::DrawBorderItem(QPainter& painter, int kind, const QRect& rect, bool selected) {
    DrawBorderSample(painter, kind, rect, selected);
}

// Column 0 holds the label size, 1 the tape and 3 the zoom. Without a shell or a status bar the
// text is dropped.
void CParioKoviPane::setStatus(int column, const QString& text) {
    if (!shell_) return;
    ComPtr<IMarloxStatusBar> bar;
    shell_->GetStatusbar(reinterpret_cast<IMarloxStatusBar**>(bar.out()));
    if (bar) bar->SetColumnText(column, text);
}

QString CParioKoviPane::SizeStatusText() const {
    const QSize page = view_.pageSize();
    // Page sizes are in twips, 1440 to the inch. A width of 2880 is 2 inches and shows as 2.00, or
    // in metric units as 51, rounded from 50.8 millimetres.
    const double w = page.width() / 1440.0, h = page.height() / 1440.0;
    auto value = [this](double inches) {
        return unit_ == 1 ? QString::asprintf("%.0f %s", inches * 25.4, qPrintable(LoadResString(184)))
                          : QString::asprintf("%.2f%s", inches, qPrintable(LoadResString(186)));
    };
    return formatResString(187, value(w), value(h));
}

QString CParioKoviPane::TapeStatusText() const { return formatResString(188, tapeName(view_.tapeCode(), unit_)); }

void CParioKoviPane::UpdateSizeStatus() { setStatus(0, SizeStatusText()); }
void CParioKoviPane::UpdateTapeStatus() { setStatus(1, TapeStatusText()); }
// The resource text contains a printf pattern, which is replaced as plain text, without
// formatting. A zoom of 150 puts 150% in its place.
void CParioKoviPane::UpdateZoomStatus() { setStatus(3, LoadResString(189).replace(QLatin1String("%d%%"), QString::number(view_.zoom()) + u'%')); }

// Starts an empty label with the font of the host's preferences. Without a host the view's default
// format is taken, but only if no font name has been set before.
void CParioKoviPane::NewLabel() {
    if (shell_) {
        QString face;
        shell_->GetPrefOptBSTR(ctFontName, &face);
        std::int32_t style = 0, charset = 1;
        shell_->GetPrefOptLong(ctFontStyles, &style);
        shell_->GetPrefOptLong(ctFontCharset, &charset);
        // An empty name from the host keeps the previous font. The name is cut to 31 bytes, the
        // longest that fits a Windows LOGFONT beside its terminating zero.
        if (!face.isEmpty()) textFormat_.setName(platform::encode1252(face).left(31));  // the plug-in's ANSI
        textFormat_.Style = uint32_t(style);
        textFormat_.CharSet = uint8_t(charset);
    } else if (textFormat_.name().isEmpty()) {
        textFormat_ = view_.defaultFormat();
    }
    // The host's preference gives no size here: it follows from the extent across the tape. It is
    // in twentieths of a point, which is why the host is given a twentieth of it below, so 240
    // becomes 12 points.
    textFormat_.SizeReq = float(DefaultFontHeight(view_.ExtentAcrossTape()));
    view_.SetDefaultFormat(textFormat_);
    if (shell_) {
        shell_->SetFontAttributes(platform::decode1252(textFormat_.name()), int(textFormat_.SizeReq / 20), int(textFormat_.Style), 0, 0,
                                  0x20000000u | 0x80000000u | 0x08000000u | 0xFu);
        shell_->SetTextHorzTextAlignment(view_.horizontalAlignment());
    }
    view_.ResetLabel();
    // The ruler gets its stops after the reset, because PushTabStops reads them from the view.
    PushTabStops();
    view_.MarkForLayout();
    LayOut(false);
}

// Afterwards the whole label is selected, not just the text that was put in.
void CParioKoviPane::InsertText(const QByteArray& text) {
    view_.ReplaceSelection(text);
    view_.SelectAll();
}

void CParioKoviPane::NewLabelWithText(const QByteArray& text) {
    NewLabel();
    // NewLabel has to run first: it empties the label and also settles the character set used
    // here.
    view_.InsertTextAt(text, nullptr, -1, -1, textFormat_.CharSet);
}

// Asks before printing when the printer wants that, an earlier tape is known (-1 means none) and
// it differs from the present one. Declining counts as success, so the caller does not take the
// user's choice for a print failure.
bool CParioKoviPane::PrintLabel(int copies) {
    const int last = view_.lastPrintedTape();
    if (printers().AsksOnTapeChange() && last != -1 && last != view_.tapeCode()) {
        if (AskYesNo(this, LoadResString(211)) != IDYES) return true;
    }
    return printers().Print(copies) == 0;
}

bool CParioKoviPane::PasteAndPrint(int copies) {
    view_.PasteClipboard(CParioKoviLabel::PasteAll);
    // The pasted content is laid out before it can be printed. Without the print-on-paste
    // preference the paste alone is reported as success.
    LayOut(false);
    return prefs_.printOnPaste ? PrintLabel(copies) : true;
}

// ---- dialogs -------------------------------------------------------------------------------

DialogRunner& paneDialogRunner() {
    // Returned by reference so that the function can be exchanged, for instance for one that
    // answers without opening a window. The dialogs below all run through it, except the symbol
    // picker and the preferences page, which are not modal.
    static DialogRunner run = [](QDialog& d) { return d.exec(); };
    return run;
}

DialogHelpCallback CParioKoviPane::helpCallback() {
    // The callback holds a bare pointer to the pane, so a dialog that keeps it must not outlive
    // the pane.
    return [this](QWidget*, int topic) { OnContextHelp(topic); };
}

void CParioKoviPane::ShowBordersDialog() {
    CBordersDlg dlg(this);
    dlg.setBorderStyle(view_.border());
    dlg.setSampleOwner(&DrawBorderSample);
    if (paneDialogRunner()(dlg) == QDialog::Accepted) ChangeBorder(dlg.borderStyle());
    AddInRequestFocus();
}

void CParioKoviPane::ShowDateDialog() {
    CDateDialog dlg(this);
    // Accepting without a chosen date changes nothing; replacing with an empty text would delete
    // the selection.
    if (paneDialogRunner()(dlg) == QDialog::Accepted && !dlg.chosenText().isEmpty()) {
        view_.ReplaceSelection(platform::encode1252(dlg.chosenText()));
        LayOut(false);
    }
    AddInRequestFocus();
}

void CParioKoviPane::ShowSymbolPicker() {
    // One picker is kept and shown again on later calls. It is centred over the top-level window
    // only when it is created, so it stays where the user has moved it.
    if (!symbolPicker_) {
        auto* picker = new CSymbolPickerDlg(this, window());
        picker->setHelpCallback(helpCallback());
        // Closing must not delete the picker; that is left to the destroy message and to
        // CloseSymbolPicker.
        picker->setAttribute(Qt::WA_DeleteOnClose, false);
        symbolPicker_ = picker;
        if (QWidget* top = window()) picker->move(top->geometry().center() - picker->rect().center());
    }
    symbolPicker_->show();
    symbolPicker_->raise();
}

void CParioKoviPane::OnSymbolPickerMessage(unsigned message, uintptr_t, intptr_t lParam) {
    if (message == editorMessages().SymbolPickerSelchar && lParam) {
        const auto* choice = reinterpret_cast<const SymbolChoice*>(lParam);
        // The name is read up to the array's size at most, because it may fill the array without a
        // terminating zero. The bytes are copied, so nothing points into the message afterwards.
        const QByteArray face(choice->face, int(strnlen(choice->face, sizeof choice->face)));
        // The chosen symbol replaces the selection, and goes in with the picker's font and
        // character set, not those of the surrounding text.
        view_.DeleteSelection();
        view_.InsertTextAt(QByteArray(1, char(choice->code)), &face, -1, -1, choice->charSet);
    } else if (message == editorMessages().SymbolPickerDestroy) {
        // closed from inside its own event: it goes once the event is over
        if (symbolPicker_) symbolPicker_->hide();
        QPointer<QWidget> picker = symbolPicker_;
        // The member is cleared at once, so a new picker can be opened while the old one is still
        // waiting to be deleted.
        symbolPicker_ = nullptr;
        if (picker) picker->deleteLater();
        AddInRequestFocus();
    }
}

void CParioKoviPane::CloseSymbolPicker() {
    delete symbolPicker_.data();
    symbolPicker_ = nullptr;
}

void CParioKoviPane::ShowTabsDialog() {
    CTabsDlg dlg(this);
    dlg.units = unit_;
    dlg.tabInterval = view_.tabInterval();
    dlg.stops.CopySortedFrom(view_.tabStops());
    dlg.setHelpCallback(helpCallback());
    if (paneDialogRunner()(dlg) == QDialog::Accepted) {
        // The old stops must be saved before the new ones are set, as RestoreTabStops below brings
        // them back.
        view_.SaveTabStops();
        const int oldInterval = view_.tabInterval();
        view_.SetTabStops(dlg.stops);
        // An interval that is not acceptable is ignored, while the stops from the dialog are still
        // taken.
        if (acceptableTabInterval(dlg.tabInterval)) view_.SetTabInterval(dlg.tabInterval);
        // An empty label cannot fail to fit, so it accepts the stops without a layout.
        if (view_.textLength() > 0 && !LayOut(true)) {
            // the text no longer fits: the stops and the interval go back together
            view_.RestoreTabStops();
            view_.SetTabInterval(oldInterval);
            LayOut(true);
        }
        // Sent after a return to the old stops as well, so the ruler shows what the label really
        // has.
        PushTabStops();
    }
    AddInRequestFocus();
}

void CParioKoviPane::ShowPreferences(QWidget* parent) {
    // The page lives inside the host's parent widget, and only one exists at a time; a second
    // request is ignored until ClosePreferences has cleared the pointer.
    if (preferencesPage_ || !parent) return;
    auto* page = new CPreferencesDlg(parent);
    page->openLastSaved = prefs_.openLastSaved ? 1 : 0;
    page->printOnPaste = prefs_.printOnPaste ? 1 : 0;
    page->autoCutAvailable = printers().IsAutoCutCapable() ? 1 : 0;
    page->deviceAlignmentAvailable = printers().IsAlignmentCapable() ? 1 : 0;
    page->autoCutOption = autoCut_;
    page->deviceAlignment = deviceAlignment_;
    page->move(0, 0);
    page->Start();
    page->show();
    preferencesPage_ = page;
}

// Takes the values over unless cancelled, and removes the page either way. The preferences change
// in memory only; SavePreferences writes them.
void CParioKoviPane::ClosePreferences(bool cancelled) {
    auto* page = qobject_cast<CPreferencesDlg*>(preferencesPage_.data());
    if (page && !cancelled) {
        prefs_.openLastSaved = page->openLastSaved != 0;
        prefs_.printOnPaste = page->printOnPaste != 0;
        const int oldAlignment = deviceAlignment_;
        setPrintingOptions(page->autoCutOption, page->deviceAlignment);
        // Compared after setPrintingOptions has filtered the value. A choice the printer cannot
        // carry out becomes 0 and causes no new layout if it was 0 already.
        if (deviceAlignment_ != oldAlignment) {
            view_.MarkForLayout();
            LayOut(true);
        }
    }
    delete preferencesPage_.data();
    preferencesPage_ = nullptr;
}

void CParioKoviPane::InsertGraphic() {
    CInsertGraphicDlg dlg(this);
    if (shell_) {
        QString logo, clipart;
        shell_->GetPrefOptBSTR(ctDefaultLogoFile, &logo);
        shell_->GetFolder(ctClipartFolder, &clipart);
        dlg.setLogoPath(logo);
        dlg.setDefaultFolder(clipart);
    }
    dlg.setHelpCallback(helpCallback());
    if (paneDialogRunner()(dlg) == QDialog::Accepted) {
        // Three outcomes: a usable picture is inserted, a path without a usable picture gives a
        // message naming the file, and neither of the two gives a general message.
        if (CPicture* picture = dlg.picture(); picture && !picture->bitmap().isNull()) {
            if (!view_.InsertPicture(picture->bitmap())) ShowErrorBox(this, LoadResString(200));
        } else if (!dlg.filePath().isEmpty()) {
            ShowErrorBox(this, formatResString(198, dlg.filePath()));
        } else {
            ShowErrorBox(this, LoadResString(197));
        }
    }
    AddInRequestFocus();
}

void CParioKoviPane::InsertBarcode() {
    CBarcodeDlg dlg(this);
    const CCharRecBarcode* selected = view_.selectedBarcode();
    // A selected barcode is offered for editing with all its values; otherwise the selected text
    // becomes the proposed data.
    if (selected) {
        dlg.data = selected->data;
        dlg.symbology = selected->symbology;
        dlg.size = selected->size;
        dlg.textPosition = selected->textPosition;
        dlg.font = selected->font;
    } else {
        dlg.data = view_.selectedText();
    }
    dlg.setHelpCallback(helpCallback());
    dlg.setMessageHelpCallback([this](int helpId) { OnContextHelp(helpId); });
    if (paneDialogRunner()(dlg) == QDialog::Accepted) {
        std::unique_ptr<CCharRecBarcode> record =
            view_.MakeBarcodeRecord(dlg.data, dlg.symbology, dlg.size, dlg.textPosition, &dlg.font);
        bool insert = true;
        // At a fixed length a barcode longer than the free space needs consent, because it goes in
        // only after the label is switched to automatic length. At automatic length the question
        // does not arise.
        if (record && view_.lengthMode() == 1 && view_.BarcodeLength(*record) > view_.FreeLengthForBarcode()) {
            insert = AskYesNo(this, LoadResString(210)) == IDYES;
            if (insert) ApplyLengthMode(0);
        }
        // When the user declined, the insertion is skipped and no error is shown.
        if (insert && !view_.InsertRecord(std::move(record))) ShowErrorBox(this, LoadResString(207));
    }
    AddInRequestFocus();
}

void CParioKoviPane::PushTabStops() {
    if (!shell_) return;
    // The ruler is emptied first, so its list afterwards is the label's list and old stops cannot
    // remain among the new. The index the host answers is not kept.
    shell_->ClearAllTabStops();
    const CTabStopList& stops = view_.tabStops();
    for (int i = 0; i < stops.count(); ++i) {
        std::int32_t index = -1;
        shell_->AddTabStop(stops.at(i).position, stops.at(i).kind, &index);
    }
}

// The host ruler's stops one after the other from position 0, numbered from 0 (a host that
// answers a position not past the previous one ends the list: nothing further would come).
CTabStopList CParioKoviPane::RulerTabStops() const {
    // The callers check for a shell first, since it is used here without a test.
    CTabStopList stops;
    std::int32_t position = 0, style = 0, next = 0;
    for (int id = 0;; ++id) {
        next = -1;
        shell_->GetNextTabStopPosition(position, &style, &next);
        // Stops at 720 and 1440 are found by asking from 0, then from 720; asking from 1440 leaves
        // -1, which ends the loop. Only the first stop may equal the starting position, so a stop
        // at 0 is accepted once.
        if (next < 0 || next <= position && id > 0) break;
        stops.append(TabStop{style, next, id});
        position = next;
    }
    return stops;
}

// The label takes these stops; when its text no longer fits them it goes back to the old ones,
// laid out again, and the answer is false.
bool CParioKoviPane::TakeTabStops(const CTabStopList& stops) {
    view_.SaveTabStops();
    view_.SetTabStops(stops);
    if (view_.textLength() == 0 || LayOut(true)) return true;
    view_.RestoreTabStops();
    LayOut(true);
    return false;
}

void CParioKoviPane::PullTabStops() {
    if (!shell_) return;
    // The answer does not matter here: the label's own list goes back to the ruler in both cases,
    // whether it is the new one or the restored one.
    TakeTabStops(RulerTabStops());
    PushTabStops();
}

// The user changed the ruler's stops: the label takes them. The ruler keeps its own stops (and
// the indexes it answered for them) unless the text no longer fits: then it gets the label's back.
void CParioKoviPane::OnRulerTabStopsChanged() {
    if (!shell_ || TakeTabStops(RulerTabStops())) return;
    PushTabStops();
    AddInRequestFocus();
}

void CParioKoviPane::DumpLayoutData() {
    view_.document().text.DumpFonts();
    view_.document().text.DumpChars();
    // the laid-out lines
    const CPlugInLog& log = GetDumpLog();
    // Stands in when there is no editor yet, so the log then shows a total of 0 lines instead of
    // failing.
    const std::vector<_LineRec> none;
    const std::vector<_LineRec>& lines = view_.editor() ? view_.editor()->layoutObject().lines() : none;
    log.WriteLog("Lines total=%d", int(lines.size()));
    log.WriteLog("Index; Ascent; Descent; Baseline; Left Bear; Right Bear; Lenght; Pos X; Pos Y");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const _LineRec& l = lines[i];
        log.WriteLog("%d; %f; %f; %f; %f; %f; %f; %f; %f", int(i), double(l.Ascent), double(l.Descent), double(l.Baseline),
                     double(l.LeftBear), double(l.RightBear), double(l.Lenght), double(l.PosX), double(l.PosY));
    }
}

// ---- files ---------------------------------------------------------------------------------

LabelFileHost CParioKoviPane::fileHost() {
    // Gives the label file functions what they need from the pane. The callbacks capture this
    // pane, so the result must not outlive it. The stops passed to the first one are ignored,
    // because PushTabStops reads the view's own list.
    LabelFileHost host;
    host.owner = this;
    host.tabStopsToRuler = [this](const CTabStopList&) { PushTabStops(); };
    host.relayoutAndRedraw = [this] { LayOut(true); };
    host.syncToolbars = [this] { SyncToolbar(); };
    return host;
}

// The namespace must be written out here: inside the class the plain name would find the member
// function instead of the free one.
bool CParioKoviPane::SaveLabelFile(const QString& path) { return tape::SaveLabelFile(view_.document(), path, fileHost()); }
bool CParioKoviPane::LoadLabelFile(const QString& path) { return tape::LoadLabelFile(view_.document(), path, fileHost()); }
bool CParioKoviPane::OpenLabelFromUrl(const QString& url) { return tape::OpenLabelFromUrl(view_.document(), url, fileHost()); }

// ---- CParioKoviLabelOwner ------------------------------------------------------------------

void CParioKoviPane::AddInRequestFocus() {
    if (shell_) shell_->AddInRequestFocus();
}
void CParioKoviPane::OnAddInGetFocus() {
    // The flag stops the notices caused by the handover below, in which the focus may leave the
    // editor and return. OnAddInLoseFocus tests it too, so the host is not told of a loss that
    // lasts only for that moment.
    if (!shell_ || focusing_) return;
    // the notice comes after the event: when the user has moved on to another control since,
    // it is stale and the focus stays where the user put it
    QWidget* editor = view_.editor();
    if (editor && !editor->hasFocus()) return;
    // the host gives its drawing area the focus; the editor, which holds it, takes it back
    focusing_ = true;
    shell_->OnAddInGetFocus();
    if (editor && !editor->hasFocus()) editor->setFocus();
    focusing_ = false;
}
void CParioKoviPane::OnAddInLoseFocus() {
    if (shell_ && !focusing_) shell_->OnAddInLoseFocus();
}
void CParioKoviPane::OnContextHelp(int topic) {
    if (shell_) shell_->OnContextHelp(topic);
}
// The argument is not used; InsertBarcode finds the selected barcode itself.
void CParioKoviPane::ShowBarcodeDialogFor(int) { InsertBarcode(); }
void CParioKoviPane::SetFontAttributes(const QByteArray& face, int sizePoints, uint32_t style, uint32_t mask) {
    if (shell_) shell_->SetFontAttributes(platform::decode1252(face), sizePoints, int(style), 0, 0, mask);
}
void CParioKoviPane::OnCaretPositionChange(QPoint p, int caretHeight) {
    if (shell_) shell_->OnCaretPositionChange(p.x(), p.y(), caretHeight);
}
// On false, with no shell or no such ruler, the caller's two values are left untouched.
bool CParioKoviPane::GetRulerBand(bool horizontal, int& from, int& to) {
    if (!shell_) return false;
    ComPtr<IMarloxRuler> ruler;
    if (horizontal) shell_->GetHRuler(reinterpret_cast<IMarloxRuler**>(ruler.out()));
    else shell_->GetVRuler(reinterpret_cast<IMarloxRuler**>(ruler.out()));
    if (!ruler) return false;
    std::int32_t a = 0, b = 0;
    ruler->GetRubberBand(&a, &b);
    from = a;
    to = b;
    return true;
}
void CParioKoviPane::SetRulerBand(bool horizontal, int from, int to) {
    if (!shell_) return;
    ComPtr<IMarloxRuler> ruler;
    if (horizontal) shell_->GetHRuler(reinterpret_cast<IMarloxRuler**>(ruler.out()));
    else shell_->GetVRuler(reinterpret_cast<IMarloxRuler**>(ruler.out()));
    if (ruler) ruler->SetRubberBand(from, to);
}

}  // namespace tape
