/*
 * Lets a plug-in work on the main window through small interface objects that forward to the Qt
 * widgets and settings reached by `host_.frm()`. TMarloxShell is the way in: it hands out the
 * menu, sidebar, status bar, ruler and toolbar objects and keeps a reference of its own to each.
 * Calls run from the plug-in through these objects to the form; tab stop changes run the other
 * way, from the ruler's callbacks to the sink the plug-in has set. An id or option that is not
 * known often still returns S_OK, so success alone does not prove that something was done.
 */
#include "labeldesigner/common/customcontrols.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shell/shellobjects.h"
#include "platform/windowhandles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPalette>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace labeldesigner {

using namespace shellapi;
using platform::com::E_POINTER;
using platform::com::S_FALSE;
using platform::com::S_OK;

namespace {

// Gives the caller a reference of its own, on top of the one the shell keeps. Without a place to
// put the object it returns before AddRef, since a reference nobody receives could not be
// released.
template <class T>
void handOut(T* object, T** out) {
    if (!out) return;
    *out = object;
    if (object) object->AddRef();
}

// W * 3 / 4 rounded to the nearest, halves away from zero, without overflow
int threeQuarters(int w) { return static_cast<int>(std::llround(static_cast<long long>(w) * 3 / 4.0)); }

}  // namespace

// Returned by reference, so a handler is installed by assigning to the result. The static is
// shared by the whole process and starts empty, in which case OnContextHelp calls
// tellFeatureToCome instead.
std::function<bool(int32_t)>& shellContextHelp() {
    static std::function<bool(int32_t)> help;
    return help;
}

// --- sidebar, status bar, rulers

namespace {
// Indexed by the id minus idSidebarAddrBookBtn, so the order here must follow the sidebar ids, and
// an id added before idSidebarBuyLabelsBtn needs its entry at the same place.
constexpr const char* kSidebarCommands[] = {"AddrBookOpenAction",  "DesignModeAction",       "HelpContentAction",
                                            "HelpUserGuideAction", "HelpMarloxWebsiteAction", "HelpBuyLabelsAction"};
}

// Finds the action by its object name on each call, so no pointer is held that could go stale.
// Only the design mode command has a fallback. Null means an id out of range or no such action,
// and the getters and setters below then do nothing.
QAction* TMarloxSidebar::command(int32_t id) const {
    if (id < idSidebarAddrBookBtn || id > idSidebarBuyLabelsBtn) return nullptr;
    const QString name = QString::fromLatin1(kSidebarCommands[id - idSidebarAddrBookBtn]);
    if (QAction* a = host_.frm().findChild<QAction*>(name)) return a;
    if (id == idSidebarDesignerBtn) return host_.frm().DesignerModeMenu;
    return nullptr;
}

HRESULT TMarloxSidebar::QueryInterface(const QUuid& iid, void** out) {
    return platform::com::queryInterface<IMarloxSidebar>(this, iid, out);
}
// For an unknown ID the answer is still S_OK and Value stays untouched, so a caller should set it
// beforehand. GetChecked and GetVisible behave alike.
HRESULT TMarloxSidebar::GetEnabled(int32_t ID, int32_t* Value) {
    if (QAction* a = command(ID); a && Value) *Value = a->isEnabled() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxSidebar::SetEnabled(int32_t ID, int32_t Value) {
    if (QAction* a = command(ID)) a->setEnabled(Value != 0);
    return S_OK;
}
HRESULT TMarloxSidebar::GetChecked(int32_t ID, int32_t* Value) {
    if (QAction* a = command(ID); a && Value) *Value = a->isChecked() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxSidebar::SetChecked(int32_t ID, int32_t Value) {
    if (QAction* a = command(ID)) {  // the check mark only: the command does not run
        // Blocking holds back both toggled and changed, which is why changed is emitted by hand
        // afterwards. The former blocking state is put back, not just cleared, so that a block set
        // by somebody else survives.
        const bool blocked = a->blockSignals(true);
        a->setCheckable(true);
        a->setChecked(Value != 0);
        a->blockSignals(blocked);
        emit a->changed();  // the sidebar's key shows the mark too
    }
    return S_OK;
}
HRESULT TMarloxSidebar::GetVisible(int32_t ID, int32_t* Value) {
    if (QAction* a = command(ID); a && Value) *Value = a->isVisible() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxSidebar::SetVisible(int32_t ID, int32_t Value) {
    if (QAction* a = command(ID)) a->setVisible(Value != 0);
    return S_OK;
}

HRESULT TMarloxStatusBar::QueryInterface(const QUuid& iid, void** out) {
    return platform::com::queryInterface<IMarloxStatusBar>(this, iid, out);
}
HRESULT TMarloxStatusBar::GetColumnText(int32_t Index, QString* Value) {
    if (!Value) return E_POINTER;
    *Value = Index >= 0 && Index < 4 ? host_.frm().StatusPanels[Index]->text() : QString();
    return S_OK;
}
// Sizes the panel for the text it is about to get: one and a half times the width of the text plus
// a space. An advance of 41 pixels gives 61.5 and so a width of 62. An empty text still leaves
// room for the space, and an index outside 0 to 3 is ignored.
HRESULT TMarloxStatusBar::SetColumnText(int32_t Index, const QString& Value) {
    if (Index < 0 || Index >= 4) return S_OK;
    QLabel* p = host_.frm().StatusPanels[Index];
    p->setFixedWidth(static_cast<int>(std::nearbyint(1.5 * p->fontMetrics().horizontalAdvance(Value + u' '))));
    p->setText(Value);
    return S_OK;
}

HRESULT TMarloxRuler::QueryInterface(const QUuid& iid, void** out) {
    // IDispatch is answered here because the helper below is given IMarloxRuler alone. The cast
    // selects the pointer to that base, and AddRef covers the reference the caller receives.
    if (iid == platform::com::IDispatch::iid) {
        if (!out) return E_POINTER;
        *out = static_cast<platform::com::IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return platform::com::queryInterface<IMarloxRuler>(this, iid, out);
}

namespace {
const platform::com::DispatchName kRulerNames[] = {{"SetRubberBand", 101}, {"GetRubberBand", 102}};
}

HRESULT TMarloxRuler::GetIDsOfNames(const QString& name, platform::com::DISPID* dispId) {
    return platform::com::findDispId(kRulerNames, std::size(kRulerNames), name, dispId);
}

// GetRubberBand's two out arguments come back in the argument list.
HRESULT TMarloxRuler::Invoke(platform::com::DISPID dispId, platform::com::InvokeKind,
                             std::vector<platform::com::Variant>& args, platform::com::Variant* result) {
    using platform::com::Variant;
    if (result) *result = Variant();
    // The numbers 101 and 102 must stay in step with kRulerNames. Arguments left out count as 0,
    // so a call with the single argument 30 sets the band from 30 to 0.
    if (dispId == 101) {
        return SetRubberBand(args.size() > 0 ? args[0].toInt() : 0, args.size() > 1 ? args[1].toInt() : 0);
    }
    if (dispId == 102) {
        int32_t start = 0, end = 0;
        const HRESULT h = GetRubberBand(&start, &end);
        if (args.size() > 0) args[0] = Variant(start);
        if (args.size() > 1) args[1] = Variant(end);
        return h;
    }
    return platform::com::DISP_E_MEMBERNOTFOUND;
}
HRESULT TMarloxRuler::SetRubberBand(int32_t StartPos, int32_t EndPos) {
    if (ruler_) ruler_->SetRubberBand(StartPos, EndPos);
    return S_OK;
}
// An object that stands for no ruler has a null ruler_: it reports 0 for both ends, and
// SetRubberBand leaves everything as it is.
HRESULT TMarloxRuler::GetRubberBand(int32_t* StartPos, int32_t* EndPos) {
    if (StartPos) *StartPos = ruler_ ? ruler_->RBStart() : 0;
    if (EndPos) *EndPos = ruler_ ? ruler_->RBStop() : 0;
    return S_OK;
}

// --- the shell object

int caretScrollPosition(int position, int size, int caret, int extent, bool vertical) {
    // The caret lies before the view. Near the start the view goes back to 0; otherwise a quarter
    // of the view is left ahead of the caret. With size 400 and position 1000, caret 150 gives 0
    // and caret 900 gives 800.
    if (caret < position) return caret < size ? 0 : std::max(0, caret - size / 4);
    // The sum is widened to 64 bits so that a large position cannot overflow. With position 0,
    // size 400 and caret 500, 400 < 500 holds and the result is 500 - 300 = 200, which puts the
    // caret three quarters across the view. A caret already in view moves nothing.
    if (!vertical) return static_cast<long long>(position) + size < caret ? caret - threeQuarters(size) : position;
    // Vertically the whole height of the caret has to fit. With position 0, size 400 and extent
    // 20, a caret at 380 stays where it is, while one at 390 scrolls to 90.
    if (static_cast<long long>(position) + size - extent >= caret) return position;
    return caret - threeQuarters(size);
}

TMarloxShell::TMarloxShell(ShellHost& host) : host_(host) {
    // These callbacks capture `this` and replace whatever the ruler had before, so they must be
    // taken off again before the shell goes, as the destructor does.
    THRuler* r = host.frm().HRuler;
    r->OnTabStopAdd = [this](int id, int pos, TTabStopStyle s) { tabStopEvent(ctAddTabStop, id, pos, int(s)); };
    r->OnTabStopDelete = [this](int id, int pos, TTabStopStyle s) { tabStopEvent(ctDeleteTabStop, id, pos, int(s)); };
    r->OnTabStopMove = [this](int id, int pos, TTabStopStyle s) { tabStopEvent(ctMoveTabStop, id, pos, int(s)); };
}

// Detaches the ruler first, then drops the shell's own reference to each object; references a
// plug-in has taken are counted apart. Toolbars that RemovePluginItems has released are no longer
// in added_ and so are not released twice.
TMarloxShell::~TMarloxShell() {
    THRuler* r = host_.frm().HRuler;
    r->OnTabStopAdd = nullptr;
    r->OnTabStopDelete = nullptr;
    r->OnTabStopMove = nullptr;
    if (menu_) menu_->Release();
    for (TMarloxToolbar* t : toolbars_)
        if (t) t->Release();
    for (Added& a : added_) a.toolbar->Release();
    for (platform::com::IUnknown* o : handedOut_) o->Release();
}

HRESULT TMarloxShell::QueryInterface(const QUuid& iid, void** out) {
    return platform::com::queryInterface<IMarloxShell>(this, iid, out);
}

// Without a sink the event is dropped, and so is a style outside 0 to 3, the range that tabStyle()
// maps in the other direction.
void TMarloxShell::tabStopEvent(int32_t type, int id, int position, int style) {
    if (!tabSink_ || style < 0 || style > 3) return;
    tabSink_->OnTabStopEvent(type, id, position, style);  // HRESULT ignored
}

HRESULT TMarloxShell::GetExeName(QString* Value) {
    if (Value) *Value = host_.frm().options().programPath;
    return S_OK;
}
// The application title is the name the task bar shows for the main window.
HRESULT TMarloxShell::GetAppTitle(QString* Value) {
    if (Value) *Value = host_.frm().windowIconText();
    return S_OK;
}
HRESULT TMarloxShell::SetAppTitle(const QString& Value) {
    host_.frm().setWindowIconText(Value);
    return S_OK;
}

// Built at the first request and then kept, so later calls hand out the same menu object.
// RemovePluginItems takes out its plug-in entries but leaves the object in place.
HRESULT TMarloxShell::GetMainMenu(IMarloxShellMenu** Value) {
    if (!menu_) menu_ = TMarloxShellMenu::build(host_);
    handOut<IMarloxShellMenu>(menu_, Value);
    return S_OK;
}

// Unlike the menu, a new object is made on each call and stays in handedOut_ until the shell is
// destroyed. GetSidebar and the two ruler getters follow the same pattern.
HRESULT TMarloxShell::GetStatusbar(IMarloxStatusBar** Value) {
    auto* o = new TMarloxStatusBar(host_);
    handedOut_.push_back(o);
    handOut<IMarloxStatusBar>(o, Value);
    return S_OK;
}
HRESULT TMarloxShell::GetSidebar(IMarloxSidebar** Value) {
    auto* o = new TMarloxSidebar(host_);
    handedOut_.push_back(o);
    handOut<IMarloxSidebar>(o, Value);
    return S_OK;
}
HRESULT TMarloxShell::GetHRuler(IMarloxRuler** Value) {
    auto* o = new TMarloxRuler(host_.frm().HRuler);
    // The cast settles through which base the object is stored, and the destructor releases it
    // through that same base.
    handedOut_.push_back(static_cast<IMarloxRuler*>(o));
    handOut<IMarloxRuler>(o, Value);
    return S_OK;
}
HRESULT TMarloxShell::GetVRuler(IMarloxRuler** Value) {
    auto* o = new TMarloxRuler(host_.frm().VRuler);
    handedOut_.push_back(static_cast<IMarloxRuler*>(o));
    handOut<IMarloxRuler>(o, Value);
    return S_OK;
}

// This is the widget whose handle GetViewportHandle gives out. Negative sizes are raised to 0, so
// -5 by 300 becomes 0 by 300.
HRESULT TMarloxShell::OnShellExtensibleResize(int32_t cx, int32_t cy) {
    host_.pane()->resize(std::max(0, cx), std::max(0, cy));
    return S_OK;
}
HRESULT TMarloxShell::GetViewportHandle(int32_t* Value) {
    if (Value) *Value = platform::windowHandle(host_.pane());
    return S_OK;
}

HRESULT TMarloxShell::SetFontAttributes(const QString& FontName, int32_t FontSize, int32_t FontStyle,
                                        int32_t FontType, int32_t FontRGBColor, std::uint32_t cfMask) {
    TMainFrm& f = host_.frm();
    ShellFontState& s = host_.font;
    // Each mask bit tells whether its attribute holds good in this call. Without the bit the box
    // is emptied, while the name in host_.font keeps its last value; size and colour are kept in
    // the same way.
    if (cfMask & 0x20000000u) {
        s.name = FontName;
        // findText gives -1 for a font that is not in the list, and the edit text still shows its
        // name. The text has to be set last, because changing the index of an editable box
        // rewrites it.
        f.FontNameCmb->setCurrentIndex(f.FontNameCmb->findText(FontName));
        f.FontNameCmb->setEditText(FontName);
    } else {
        f.FontNameCmb->setCurrentIndex(-1);
    }
    if (cfMask & 0x80000000u) {
        s.size = FontSize;
        f.FontSizeCmb->setEditText(QString::number(FontSize));
    } else {
        f.FontSizeCmb->setCurrentIndex(-1);
        f.FontSizeCmb->setEditText(QString());
    }
    // Style and type are stored whatever the mask says, unlike name, size and colour.
    s.style = FontStyle;
    s.type = FontType;
    if (cfMask & 0x40000000u) s.colour = static_cast<std::uint32_t>(FontRGBColor);
    // Each button gets two facts: whether the mask covers its attribute and whether the style has
    // it. With cfMask 0x5 and FontStyle 0x1, bold is covered and on, underline covered and off,
    // and italic not covered.
    SetButtonState(f.BoldToolBtn, cfMask & 0x1u, FontStyle & 0x1);
    SetButtonState(f.ItalicToolBtn, cfMask & 0x2u, FontStyle & 0x2);
    SetButtonState(f.UnderlineToolBtn, cfMask & 0x4u, FontStyle & 0x4);
    return S_OK;
}

HRESULT TMarloxShell::EnableFontFormat() {
    host_.frm().EnableFormatControls();
    return S_OK;
}
HRESULT TMarloxShell::DisableFontFormat() {
    host_.frm().DisableFormatControls();
    return S_OK;
}

// The three built-in toolbars get their wrapper at the first request and keep it in toolbars_. An
// ID out of range returns S_FALSE with a null toolbar, which is not a failure code, so callers
// have to look at the pointer.
HRESULT TMarloxShell::GetToolbar(int32_t ToolbarID, IMarloxToolbar** ppToolbar) {
    if (ppToolbar) *ppToolbar = nullptr;
    if (ToolbarID < idMainToolbar || ToolbarID > idDesignerToolbar) return S_FALSE;
    TMainFrm& f = host_.frm();
    // A reference to the slot itself, so that the assignment below fills the cache. The
    // subtraction relies on the toolbar ids being consecutive.
    TMarloxToolbar*& t = toolbars_[ToolbarID - idMainToolbar];
    if (!t) {
        QToolBar* tb = nullptr;
        std::vector<std::pair<QToolButton*, int32_t>> ids;
        if (ToolbarID == idMainToolbar) {
            tb = f.MainTB;
            ids = {{f.NewBtn, idMainTBNewBtn},     {f.OpenBtn, idMainTBOpenBtn},   {f.SaveBtn, idMainTBSaveBtn},
                   {f.PrintBtn, idMainTBPrintBtn}, {f.PasteBtn, idMainTBPasteBtn}, {f.CheckAddrBtn, idMainTBCheckAddrBtn}};
        } else if (ToolbarID == idFontToolbar) {
            tb = f.FontTB;
            ids = {{f.BoldToolBtn, idFontTBBoldBtn},           {f.ItalicToolBtn, idFontTBItalicBtn},
                   {f.UnderlineToolBtn, idFontTBUnderlineBtn}, {f.LeftAlignToolBtn, idFontTBLeftAlignBtn},
                   {f.CenterAlignToolBtn, idFontTBCenterBtn},  {f.RightAlignToolBtn, idFontTBRightAlignBtn},
                   {f.CenterBlockToolBtn, idFontTBCenterBlockBtn}, {f.FontSettingsToolBtn, idFontTBSettingsBtn}};
        } else {
            tb = f.DesignerTB;
            ids = {{f.TextTool, idDesignerTBTextBtn},     {f.AddrTool, idDesignerTBAddrBtn},
                   {f.GraphicTool, idDesignerTBGraphicBtn}, {f.RectTool, idDesignerTBRectBtn},
                   {f.HLineTool, idDesignerTBHLineBtn},   {f.VLineTool, idDesignerTBVLineBtn},
                   {f.BarCodeTool, idDesignerTBBarcodeBtn}, {f.CounterTool, idDesignerTBCounterBtn},
                   {f.DateTimeTool, idDesignerTBDateTimeBtn}, {f.CircularTextTool, idDesignerTBCircularTextBtn}};
        }
        for (auto& [b, n] : ids) setShellTag(b, n);
        t = new TMarloxToolbar(host_, tb, ToolbarID);
    }
    handOut<IMarloxToolbar>(t, ppToolbar);
    return S_OK;
}

// Both outputs start as "nothing" (-1 and null) and are filled once the toolbar is in place.
// added_ remembers which kind it was, because RemovePluginItems has to undo the two layouts
// differently.
HRESULT TMarloxShell::addToolbar(bool primary, int32_t* pID, IMarloxToolbar** ppToolbar) {
    if (pID) *pID = -1;
    if (ppToolbar) *ppToolbar = nullptr;
    TMainFrm& f = host_.frm();
    TMarloxToolbar* t = TMarloxToolbar::createNew(host_, &f);
    QToolBar* tb = t->toolbar;
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (primary) {  // under the main toolbar
        // The new toolbar goes in before the font toolbar, and the break then pushes the font
        // toolbar to the next row. Without the break the two would share a row.
        f.insertToolBar(f.FontTB, tb);
        f.insertToolBarBreak(f.FontTB);
    } else {  // under the designer toolbar
        f.addToolBarBreak();
        f.addToolBar(tb);
    }
    tb->show();
    t->id = nextShellId();
    enterShellObject(t->id, t);
    added_.push_back({t, primary});
    if (pID) *pID = t->id;
    handOut<IMarloxToolbar>(t, ppToolbar);
    return S_OK;
}

HRESULT TMarloxShell::AddPrimaryToolbar(int32_t* pID, IMarloxToolbar** pp) { return addToolbar(true, pID, pp); }
HRESULT TMarloxShell::AddSecondaryToolbar(int32_t* pID, IMarloxToolbar** pp) { return addToolbar(false, pID, pp); }

// Clears what the plug-in added to the menu and the built-in toolbars, then removes its own
// toolbars altogether. Emptying added_ at the end keeps the destructor from releasing them again.
void TMarloxShell::RemovePluginItems() {
    if (menu_) menu_->removePluginEntries();
    for (TMarloxToolbar* t : toolbars_)
        if (t) t->RemovePluginItems();
    TMainFrm& f = host_.frm();
    for (Added& a : added_) {
        a.toolbar->RemovePluginItems();
        if (QToolBar* tb = a.toolbar->toolbar) {
            // The break is found through the toolbar that follows it: the font toolbar for a
            // primary one, the added toolbar itself for a secondary one. It must go before
            // removeToolBar, since a toolbar no longer in the layout cannot lead to its break.
            if (a.primary) f.removeToolBarBreak(f.FontTB);
            else f.removeToolBarBreak(tb);
            f.removeToolBar(tb);
        }
        a.toolbar->Release();
    }
    added_.clear();
}

HRESULT TMarloxShell::GetMeasurementUnit(int32_t* Value) {
    if (Value) *Value = host_.frm().settings.metricUnits ? ctMetric : ctEnglish;
    return S_OK;
}

namespace {
struct DefaultFont {
    QFont font;
    int charset = 0;
};
// The settings hold the default font as one text. Reading an attribute parses that text, and
// changing one means parsing, altering and writing back the whole, which keeps the other
// attributes and the character set.
DefaultFont defaultFont(const UserSettings& s) {
    DefaultFont d;
    d.charset = TextToFont(d.font, s.defaultFont);
    return d;
}
void setDefaultFont(UserSettings& s, const DefaultFont& d) { s.defaultFont = FontToText(d.font, d.charset); }
}  // namespace

HRESULT TMarloxShell::GetPrefOptLong(int32_t PrefOpt, int32_t* Value) {
    if (!Value) return E_POINTER;
    const UserSettings& s = host_.frm().settings;
    const DefaultFont d = defaultFont(s);
    switch (PrefOpt) {
    case ctSupressSavePrompt: *Value = s.suppressSavePrompt ? 1 : 0; break;
    case ctPasteAndPrint: *Value = s.autoPrint ? 1 : 0; break;
    case ctMinimizeToSysTray: *Value = s.startAsTray ? 1 : 0; break;
    case ctDisplayRulers: *Value = s.displayRulers ? 1 : 0; break;
    case ctShowLabelShadow: *Value = s.showShadows ? 1 : 0; break;
    case ctFontSize: *Value = d.font.pointSize(); break;
    // The styles are packed as bits, so bold and underline together give 1 + 4 = 5. SetPrefOptLong
    // unpacks the same four bits.
    case ctFontStyles:
        *Value = (d.font.bold() ? 1 : 0) | (d.font.italic() ? 2 : 0) | (d.font.underline() ? 4 : 0) |
                 (d.font.strikeOut() ? 8 : 0);
        break;
    case ctFontCharset: *Value = d.charset; break;
    default: break;  // left as it was
    }
    return S_OK;
}

HRESULT TMarloxShell::GetPrefOptBSTR(int32_t PrefOpt, QString* Value) {
    if (!Value) return E_POINTER;
    const UserSettings& s = host_.frm().settings;
    *Value = PrefOpt == ctDefaultLogoFile ? s.defaultLogoFile
             : PrefOpt == ctFontName      ? defaultFont(s).font.family()
                                          : QString();
    return S_OK;
}

// Rulers and shadows go through the form's own setters, while the other options are written to the
// settings here. An unknown option changes nothing and still returns S_OK.
HRESULT TMarloxShell::SetPrefOptLong(int32_t PrefOpt, int32_t Value) {
    TMainFrm& f = host_.frm();
    UserSettings& s = f.settings;
    DefaultFont d = defaultFont(s);
    switch (PrefOpt) {
    case ctSupressSavePrompt: s.suppressSavePrompt = Value != 0; break;
    case ctPasteAndPrint: s.autoPrint = Value != 0; break;
    case ctMinimizeToSysTray: s.startAsTray = Value != 0; break;
    case ctDisplayRulers: f.SetShowRulers(Value != 0); break;
    case ctFontSize:
        // QFont accepts only point sizes above zero, so 0 or a negative value becomes 1.
        d.font.setPointSize(std::max(1, Value));
        setDefaultFont(s, d);
        break;
    case ctFontStyles:
        d.font.setBold(Value & 1);
        d.font.setItalic(Value & 2);
        d.font.setUnderline(Value & 4);
        d.font.setStrikeOut(Value & 8);
        setDefaultFont(s, d);
        break;
    case ctFontCharset:
        d.charset = Value;
        setDefaultFont(s, d);
        break;
    case ctShowLabelShadow: f.SetShowShadows(Value != 0); break;
    default: break;
    }
    return S_OK;
}

HRESULT TMarloxShell::SetPrefOptBSTR(int32_t PrefOpt, const QString& Value) {
    TMainFrm& f = host_.frm();
    if (PrefOpt == ctDefaultLogoFile) {
        f.SetDefaultLogoFile(Value);
        f.settings.defaultLogoFile = Value;
    } else if (PrefOpt == ctFontName) {
        DefaultFont d = defaultFont(f.settings);
        d.font.setFamily(Value);
        setDefaultFont(f.settings, d);
    }
    return S_OK;
}

// An ID that is not found gives a null pointer together with S_OK. The AddRef is for the caller,
// who has to release what it gets.
HRESULT TMarloxShell::GetShellCtrl(int32_t ID, platform::com::IUnknown** ppIUnknown) {
    if (!ppIUnknown) return E_POINTER;
    *ppIUnknown = findShellObject(ID);
    if (*ppIUnknown) (*ppIUnknown)->AddRef();
    return S_OK;
}

HRESULT TMarloxShell::GetFolder(int32_t FolderType, QString* Path) {
    if (!Path) return E_POINTER;
    const UserSettings& s = host_.frm().settings;
    *Path = FolderType == ctLabelFolder      ? s.labelDirectory
            : FolderType == ctAddrBookFolder ? s.addressBookDirectory
            : FolderType == ctClipartFolder  ? s.clipartDirectory
                                             : QString();
    return S_OK;
}

HRESULT TMarloxShell::GetNextTabStopPosition(int32_t CurrentPosition, int32_t* TabStopStyle, int32_t* TabStopPosition) {
    const auto [position, style] = host_.frm().HRuler->NextTabStop(CurrentPosition);
    if (TabStopPosition) *TabStopPosition = position;
    if (TabStopStyle) *TabStopStyle = static_cast<int32_t>(style);
    return S_OK;
}

HRESULT TMarloxShell::GetOnTabStopEventHandler(IMarloxTabStopEvent** EventHandler) {
    handOut<IMarloxTabStopEvent>(tabSink_.get(), EventHandler);
    return S_OK;
}
HRESULT TMarloxShell::SetOnTabStopEventHandler(IMarloxTabStopEvent* EventHandler) {
    // adopt takes over a reference without adding one, so it has to be added first. Doing so
    // before the assignment also keeps the handler alive when the same one is set again and the
    // old reference is dropped. A null handler ends the events.
    if (EventHandler) EventHandler->AddRef();
    tabSink_ = platform::com::ComPtr<IMarloxTabStopEvent>::adopt(EventHandler);
    return S_OK;
}

HRESULT TMarloxShell::EnableTabStop() {
    host_.frm().HRuler->EnableTabStop = true;
    host_.frm().TabStopSymbol1->setVisible(true);
    return S_OK;
}
HRESULT TMarloxShell::DisableTabStop() {
    host_.frm().HRuler->EnableTabStop = false;
    host_.frm().TabStopSymbol1->setVisible(false);
    return S_OK;
}

namespace {
// Any number other than 1, 2 or 3 counts as a left tab, so AddTabStop does not reject a style.
TTabStopStyle tabStyle(int32_t s) {
    return s == 1 ? TTabStopStyle::tsRight : s == 2 ? TTabStopStyle::tsCenter : s == 3 ? TTabStopStyle::tsDecimal
                                                                                     : TTabStopStyle::tsLeft;
}
}  // namespace

HRESULT TMarloxShell::AddTabStop(int32_t XPos, int32_t Style, int32_t* Index) {
    const int id = host_.frm().HRuler->AddTabStop(XPos, tabStyle(Style));
    if (Index) *Index = id;
    return S_OK;
}
HRESULT TMarloxShell::DeleteTabStop(int32_t Index) {
    host_.frm().HRuler->DeleteTabStop(Index);
    return S_OK;
}
HRESULT TMarloxShell::ModifyTabStop(int32_t Index, int32_t XPos, int32_t Style) {
    THRuler* r = host_.frm().HRuler;
    // Changing a tab stop means deleting it and adding another. The check keeps an unknown index
    // from adding a stop that was not there before.
    if (r->FindTabStop(Index)) {
        r->DeleteTabStop(Index);
        r->AddTabStop(XPos, tabStyle(Style));
    }
    return S_OK;
}
HRESULT TMarloxShell::ClearAllTabStops() {
    host_.frm().HRuler->ClearTabStops();
    return S_OK;
}

HRESULT TMarloxShell::SetTextHorzTextAlignment(int32_t Value) {
    TMainFrm& f = host_.frm();
    // The position in this array is the alignment value: 0 left, 1 right, 2 centre, 3 centred
    // block. A value outside that range leaves the buttons as they are.
    QToolButton* buttons[4] = {f.LeftAlignToolBtn, f.RightAlignToolBtn, f.CenterAlignToolBtn, f.CenterBlockToolBtn};
    if (Value < 0 || Value > 3) return S_OK;
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setCheckable(true);
        buttons[i]->setChecked(i == Value);
    }
    return S_OK;
}

HRESULT TMarloxShell::OnCaretPositionChange(int32_t x, int32_t y, int32_t CaretHeight) {
    QScrollArea* box = host_.frm().PadScrollBox;
    QScrollBar* h = box->horizontalScrollBar();
    QScrollBar* v = box->verticalScrollBar();
    const QSize view = box->viewport()->size();
    // Values past the end need no check here, because a scroll bar limits setValue to its own
    // range. The height of the caret matters only for the vertical bar.
    h->setValue(caretScrollPosition(h->value(), view.width(), x, 0, false));
    v->setValue(caretScrollPosition(v->value(), view.height(), y, CaretHeight, true));
    return S_OK;
}

HRESULT TMarloxShell::OnAddInGetFocus() {
    if (TShellAddIn* a = host_.activeAddIn()) a->hasFocus = true;
    // The plug-in's view lies inside the scroll box: when the focus is on it, the scroll box holds
    // it already. Taking it away from the view would have the view lose it, take it back and tell
    // us again, for ever.
    QScrollArea* box = host_.frm().PadScrollBox;
    const QWidget* focus = QApplication::focusWidget();
    // The box is compared separately because isAncestorOf does not count a widget as its own
    // ancestor.
    if (!focus || (focus != box && !box->isAncestorOf(focus))) box->setFocus();
    return S_OK;
}
HRESULT TMarloxShell::OnAddInLoseFocus() {
    if (TShellAddIn* a = host_.activeAddIn()) a->hasFocus = false;
    return S_OK;
}
HRESULT TMarloxShell::AddInRequestFocus() {
    // The scroll box is focused first, so that the plug-in's SetFocus comes last and can move the
    // focus on into its own view.
    if (host_.frm().isVisible()) host_.frm().PadScrollBox->setFocus();
    if (TShellAddIn* a = host_.activeAddIn(); a && a->plugin)
        ShellHost::check(a->plugin->SetFocus(), QStringLiteral("SetFocus"));
    return S_OK;
}

HRESULT TMarloxShell::OnContextHelp(int32_t HelpID) {
    if (shellContextHelp()) shellContextHelp()(HelpID);
    else tellFeatureToCome(QStringLiteral("Help"));
    return S_OK;
}

}  // namespace labeldesigner
