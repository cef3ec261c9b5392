/*
 * Declares one node class that stands in for every kind of menu item and control, and the shell
 * object that creates and owns the nodes. A test constructs the shell, lets the plug-in work
 * through its interfaces, then reads the public fields or finds an item with menu and acts on it.
 * Simple getters and setters are written inline on one line with the comma operator: the
 * assignment runs first and the result code after it is what the method returns. Calls whose
 * effect is not recorded just return a fixed answer.
 */
#pragma once
// A recording host for the tape plug-in: the IMarloxShell of MarloxLbl with its main menu (Edit,
// Format and Help with their fixed items), the font and designer toolbars with their fixed
// buttons, secondary toolbars, status bar, rulers and tab stops. Every menu item, toolbar,
// button and control is one HostNode that keeps what the plug-in set, so tests read the menus
// and controls the plug-in built. Ids of new objects count from 10001 as the host gives them.
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/shellapi/shellcontrols.h"
#include "platform/devicecontexts.h"

#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace hostfake {

using namespace platform::com;
using namespace labeldesigner::shellapi;

class RecordingShell;

// Inherits all the control interfaces so that one set of fields can back them; QueryInterface
// limits what is visible to those fitting kind. Methods with the same signature in several
// interfaces, such as SetCaption, share one override.
class HostNode final : public IMarloxShellMenu,
                       public IMarloxToolbar,
                       public IMarloxToolBtn,
                       public IMarloxToolbarObject,
                       public IMarloxTBCmb,
                       public IMarloxTBRadioBtnGroup,
                       public IMarloxTBCheckboxGroup,
                       public IMarloxMeasurementCtrl,
                       public IMarloxTBLabel {
public:
    // Chosen at creation. Besides the interfaces offered, it decides whether clickItem selects an
    // item or toggles it.
    enum class Kind { Menu, Toolbar, Button, Label, Radio, Checkbox, Measurement, Combo };
    // Does not register the node anywhere; RecordingShell::make does that, so nodes should come
    // from there.
    HostNode(RecordingShell* shell, Kind kind, std::int32_t id) : shell_(shell), kind(kind), id(id) {}

    Kind kind;
    // Host objects have fixed ids, added ones get theirs from the shell's nextId. Handlers receive
    // it to tell which node the event came from.
    std::int32_t id;
    QString caption, tooltip;
    bool separator = false;
    // Kept as integers because the interfaces pass flags that way. This checked belongs to the
    // node itself; group items have their own.
    std::int32_t enabled = 1, visible = 1, checked = 0;
    // In display order: submenu items for a menu, buttons and controls for a toolbar. The shell
    // holds a second shared pointer to each node.
    std::vector<std::shared_ptr<HostNode>> children;
    // controls
    struct Item {
        QString caption, tooltip;
        std::int32_t data = 0, checked = 0;
    };
    std::vector<Item> items;
    // An index into items for combo boxes and radio groups, with -1 for no selection. The -1 in
    // unit, captionPos and columns likewise lasts until the plug-in sets them.
    std::int32_t selected = -1, value = 0, unit = -1, style = 0, width = 0, height = 0, captionPos = -1, columns = -1;
    // A node has one main event id, whichever registration method set it, and a separate one for
    // drawing.
    std::int32_t bitmap = 0, eventId = 0, drawEventId = 0;
    // Held as IUnknown because the handler's interface differs by control; pick, choose and
    // clickItem ask for the one they need.
    ComPtr<IUnknown> handler, drawHandler;

    HostNode* child(std::int32_t childId) const;
    // The item of a menu with that caption (depth first), or null.
    HostNode* findCaption(const QString& text);
    // Captions of the direct children in order, with "-" for a separator, so a whole menu can be
    // compared in one step.
    QStringList captions() const;

    // IUnknown
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    // The count is kept but nothing is deleted when it falls to 0.
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override { return --refs_; }  // owned by the shell

    // shared by several interfaces
    HRESULT GetCaption(QString* v) override { return *v = caption, S_OK; }
    HRESULT SetCaption(const QString& v) override { return caption = v, S_OK; }
    HRESULT GetEnabled(std::int32_t* v) override { return *v = enabled, S_OK; }
    HRESULT SetEnabled(std::int32_t v) override { return enabled = v, S_OK; }
    HRESULT GetVisible(std::int32_t* v) override { return *v = visible, S_OK; }
    HRESULT SetVisible(std::int32_t v) override { return visible = v, S_OK; }
    HRESULT GetChecked(std::int32_t* v) override { return *v = checked, S_OK; }
    HRESULT SetChecked(std::int32_t v) override { return checked = v, S_OK; }
    HRESULT GetID(std::int32_t* v) override { return *v = id, S_OK; }
    HRESULT SetWidth(std::int32_t v) override { return width = v, S_OK; }
    HRESULT SetCaptionPos(std::int32_t v) override { return captionPos = v, S_OK; }
    // IMarloxShellMenu
    HRESULT IsSeparator(std::int32_t* v) override { return *v = separator, S_OK; }
    HRESULT GetSubMenu(std::int32_t ID, IMarloxShellMenu** m) override;
    HRESULT GetFirstSubMenuID(std::int32_t* pID) override;
    HRESULT GetNextSubMenuID(std::int32_t* pID) override;
    HRESULT AddSubMenu(std::int32_t IsSeparator, std::int32_t* pID, IMarloxShellMenu** m) override;
    HRESULT DeleteSubMenu(std::int32_t ID) override;
    HRESULT InsertSubMenu(std::int32_t IsSeparator, std::int32_t Before, std::int32_t* pID, IMarloxShellMenu** m) override;
    HRESULT GetOnSelect(std::int32_t* e, IMarloxNotifyEvent** h) override;
    HRESULT SetOnSelect(std::int32_t e, IMarloxNotifyEvent* h) override;
    // IMarloxToolbar
    HRESULT AddButton(std::int32_t IsSeparator, std::int32_t* pID, IMarloxToolBtn** b) override;
    // A fixed size whatever SetButtonHeight was given; the width behaves the same way.
    HRESULT GetButtonHeight(std::int32_t* v) override { return *v = 24, S_OK; }
    HRESULT SetButtonHeight(std::int32_t) override { return S_OK; }
    HRESULT GetButtonWidth(std::int32_t* v) override { return *v = 24, S_OK; }
    HRESULT SetButtonWidth(std::int32_t) override { return S_OK; }
    // Spin controls are the one control type refused, with a null pointer and E_NOTIMPL.
    HRESULT AddSpinControl(std::int32_t*, IMarloxTBSpinCtrl** c) override { return *c = nullptr, E_NOTIMPL; }
    HRESULT AddComboBox(std::int32_t* pID, IMarloxTBCmb** c) override;
    HRESULT AddLabel(std::int32_t* pID, IMarloxTBLabel** l) override;
    HRESULT AddRadioButtonGroup(std::int32_t* pID, IMarloxTBRadioBtnGroup** g) override;
    HRESULT AddCheckboxGroup(std::int32_t* pID, IMarloxTBCheckboxGroup** g) override;
    HRESULT AddMeasurementCtrl(std::int32_t* pID, IMarloxMeasurementCtrl** c) override;
    HRESULT GetButton(std::int32_t ID, IMarloxToolBtn** b) override;
    // IMarloxToolBtn
    HRESULT GetBitmapSize(std::int32_t* v) override { return *v = 16, S_OK; }
    // Keeps the second argument only; the first is dropped.
    HRESULT SetBitmap(std::int32_t, std::int32_t id) override { return bitmap = id, S_OK; }
    HRESULT GetOnClick(std::int32_t* e, IMarloxNotifyEvent** h) override { return GetOnSelect(e, h); }
    // Shares its storage with SetOnSelect, so pick works for a button just as for a menu item.
    HRESULT SetOnClick(std::int32_t e, IMarloxNotifyEvent* h) override { return SetOnSelect(e, h); }
    // IMarloxToolbarObject
    HRESULT GetToolTipString(QString* v) override { return *v = tooltip, S_OK; }
    HRESULT SetToolTipString(const QString& v) override { return tooltip = v, S_OK; }
    // IMarloxTBCmb
    HRESULT SetDropDownCount(std::int32_t) override { return S_OK; }
    HRESULT SetStyle(std::int32_t v) override { return style = v, S_OK; }
    HRESULT SetItemAt(std::int32_t index, const QString& text, std::int32_t data) override;
    HRESULT GetItemAt(std::int32_t index, QString* text, std::int32_t* data) override;
    // Stores the index as given, without a range check, and calls no handler; only choose raises
    // the selection event.
    HRESULT SetSelected(std::int32_t index) override { return selected = index, S_OK; }
    HRESULT GetSelected(std::int32_t* index) override { return *index = selected, S_OK; }
    // The selection is reset with the list, since an old index would point to nothing.
    HRESULT ClearItems() override { return items.clear(), selected = -1, S_OK; }
    HRESULT SetOnItemSelect(std::int32_t e, IMarloxTBCmbEvent* h) override;
    HRESULT SetOnDrawItem(std::int32_t e, IMarloxTBCmbEvent* h) override;
    // groups
    HRESULT SetColumns(std::int32_t v) override { return columns = v, S_OK; }
    HRESULT AddItem(const QString& c, const QString& t, std::int32_t* itemId) override;
    // For groups with a single choice: the item id goes into selected, the same field combo boxes
    // use. Calls with a second argument reach the overload for checkboxes.
    HRESULT SetCheckedItem(std::int32_t itemId) override { return selected = itemId, S_OK; }
    HRESULT GetCheckedItem(std::int32_t* itemId) override { return *itemId = selected, S_OK; }
    HRESULT SetOnItemClick(std::int32_t e, IMarloxTBGroupCtrlEvent* h) override;
    HRESULT GetItemChecked(std::int32_t itemId, std::int32_t* c) override;
    HRESULT SetCheckedItem(std::int32_t itemId, std::int32_t c) override;
    // IMarloxMeasurementCtrl
    HRESULT GetValue(std::int32_t* v) override { return *v = value, S_OK; }
    // Setting the value raises no event. To imitate an entry by the user, a test sets value and
    // then calls pick.
    HRESULT SetValue(std::int32_t v) override { return value = v, S_OK; }
    HRESULT SetHeight(std::int32_t v) override { return height = v, S_OK; }
    HRESULT SetMeasurementUnit(std::int32_t v) override { return unit = v, S_OK; }
    HRESULT SetOnValidEntry(std::int32_t e, IMarloxNotifyEvent* h) override { return SetOnSelect(e, h); }

    // the rest of the controls' members: not used by the plug-in
    HRESULT GetCaptionPos(std::int32_t* v) override { return *v = captionPos, S_OK; }
    HRESULT GetWidth(std::int32_t* v) override { return *v = width, S_OK; }
    HRESULT GetHeight(std::int32_t* v) override { return *v = height, S_OK; }
    HRESULT SetCaptionFontStyle(std::int32_t) override { return S_OK; }
    // Always empty, since SetText keeps nothing.
    HRESULT GetText(QString* v) override { return *v = QString(), S_OK; }
    HRESULT SetText(const QString&) override { return S_OK; }
    // The event id is the stored one, but the handler is always reported as null, as in the other
    // handler getters.
    HRESULT GetOnItemSelect(std::int32_t* e, IMarloxTBCmbEvent** h) override { return *e = eventId, *h = nullptr, S_OK; }
    HRESULT SetAutoDropDown(std::int32_t) override { return S_OK; }
    HRESULT GetAutoDropDown(std::int32_t* v) override { return *v = 0, S_OK; }
    HRESULT SetAutoComplete(std::int32_t) override { return S_OK; }
    HRESULT GetAutoComplete(std::int32_t* v) override { return *v = 0, S_OK; }
    HRESULT GetOnDrawItem(std::int32_t* e, IMarloxTBCmbEvent** h) override { return *e = drawEventId, *h = nullptr, S_OK; }
    HRESULT SetOnKeyPress(std::int32_t, IMarloxTBCmbEvent*) override { return S_OK; }
    HRESULT GetOnKeyPress(std::int32_t* e, IMarloxTBCmbEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT SetOnCloseUp(std::int32_t, IMarloxNotifyEvent*) override { return S_OK; }
    HRESULT GetOnCloseUp(std::int32_t* e, IMarloxNotifyEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT SetOnDropDown(std::int32_t, IMarloxNotifyEvent*) override { return S_OK; }
    HRESULT GetOnDropDown(std::int32_t* e, IMarloxNotifyEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT SetOnEnter(std::int32_t, IMarloxNotifyEvent*) override { return S_OK; }
    HRESULT GetOnEnter(std::int32_t* e, IMarloxNotifyEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT SetOnKeyDown(std::int32_t, IMarloxTBCmbEvent*) override { return S_OK; }
    HRESULT GetOnKeyDown(std::int32_t* e, IMarloxTBCmbEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT GetStyle(std::int32_t* v) override { return *v = style, S_OK; }
    HRESULT GetOnMeasureItem(std::int32_t* e, IMarloxTBCmbEvent** h) override { return *e = 0, *h = nullptr, S_OK; }
    HRESULT SetOnMeasureItem(std::int32_t, IMarloxTBCmbEvent*) override { return S_OK; }
    HRESULT GetOnItemClick(std::int32_t* e, IMarloxTBGroupCtrlEvent** h) override { return *e = eventId, *h = nullptr, S_OK; }
    // An index outside the list gives an empty string and S_OK, unlike GetItemAt, which answers
    // E_INVALIDARG.
    HRESULT GetItemCaption(std::int32_t i, QString* v) override { return *v = i >= 0 && std::size_t(i) < items.size() ? items[std::size_t(i)].caption : QString(), S_OK; }
    // An index outside the list is ignored and still gives S_OK.
    HRESULT SetItemCaption(std::int32_t i, const QString& v) override { return i >= 0 && std::size_t(i) < items.size() ? (items[std::size_t(i)].caption = v, S_OK) : S_OK; }
    HRESULT GetItemEnabled(std::int32_t, std::int32_t* v) override { return *v = 1, S_OK; }
    // Forwards to the checkbox overload, so a bad index gives E_INVALIDARG here.
    HRESULT SetItemChecked(std::int32_t i, std::int32_t c) override { return SetCheckedItem(i, c); }
    HRESULT SetItemEnabled(std::int32_t, std::int32_t) override { return S_OK; }
    HRESULT GetOnValidEntry(std::int32_t* e, IMarloxNotifyEvent** h) override { return *e = eventId, *h = nullptr, S_OK; }
    HRESULT GetMeasurementUnit(std::int32_t* v) override { return *v = unit, S_OK; }
    // Limits are accepted but not kept, so SetValue is not clamped and the getters return 0.
    HRESULT SetMinValue(std::int32_t) override { return S_OK; }
    HRESULT GetMinValue(std::int32_t* v) override { return *v = 0, S_OK; }
    HRESULT SetMaxValue(std::int32_t) override { return S_OK; }
    HRESULT GetMaxValue(std::int32_t* v) override { return *v = 0, S_OK; }

    // The user acts on the node: the handler hears its event.
    void pick();
    void choose(int index);  // combo box: select an item
    void clickItem(int index);  // group: click an item

private:
    // Common path of all the Add and Insert methods. It writes the new id to pID if that is not
    // null; before is an index, not an id.
    HostNode* addChild(Kind kind, std::int32_t* pID, bool separator = false, int before = -1);
    // Source of ids and of new nodes; not owned, as the shell outlives its nodes in normal use.
    RecordingShell* shell_;
    // Starts at 1, so a caller that balances its AddRef and Release calls leaves it at 1.
    std::uint32_t refs_ = 1;
    // Index of the next child GetNextSubMenuID reports; GetFirstSubMenuID sets it back to 0.
    std::size_t walk_ = 0;
};

// Owns everything it hands out, so it must outlive the plug-in under test. Public fields are
// either answers a test prepares, such as fontName and shadow, or records of calls, such as
// textAlignment.
class RecordingShell final : public IMarloxShell {
public:
    RecordingShell();
    ~RecordingShell();

    std::int32_t nextId() { return ++lastId_; }
    std::shared_ptr<HostNode> make(HostNode::Kind kind, std::int32_t id);

    // A real widget, so its handle can be passed to the plug-in. Qt requires a QApplication to
    // exist before the shell is constructed.
    QWidget viewport;
    std::shared_ptr<HostNode> mainMenu, fontToolbar, designerToolbar;
    // Every added toolbar in order of creation, including those requested through
    // AddPrimaryToolbar.
    std::vector<std::shared_ptr<HostNode>> secondaryToolbars;
    // Status bar texts by column number; a column appears once it has been written or read.
    std::map<int, QString> status;
    // Kept in the order added, not sorted by position.
    std::vector<std::pair<int, int>> rulerTabs;  // position, style
    QString fontName;
    QString fontFaceShown;  // the face of the last SetFontAttributes
    // Answers for GetPrefOptLong, to be set before the plug-in asks.
    std::int32_t shadow = 0, fontStyles = 0, fontCharset = 0;
    // Counts of calls, not states: DisableTabStop, for instance, does not lower tabStopsEnabled.
    int focusRequests = 0, tabStopsEnabled = 0, resizes = 0;
    // Stays -1 until the plug-in reports an alignment.
    std::int32_t textAlignment = -1;
    // Result code GetViewportHandle returns; set it to a failure code to test that path.
    HRESULT viewportResult = S_OK;
    ComPtr<IUnknown> tabStopHandler;
    bool tabStopHandlerSet = false;

    // Searches all levels of the main menu. The caption must match exactly, ampersand included:
    // "&Edit" finds the menu, "Edit" does not. Null if there is none.
    HostNode* menu(const QString& caption) { return mainMenu->findCaption(caption); }

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    // Constant, because the shell's lifetime belongs to the test and not to COM.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HRESULT GetExeName(QString* v) override { return *v = QStringLiteral("MarloxLbl"), S_OK; }
    HRESULT GetAppTitle(QString* v) override { return *v = QString(), S_OK; }
    HRESULT SetAppTitle(const QString&) override { return S_OK; }
    HRESULT GetMainMenu(IMarloxShellMenu** v) override;
    HRESULT GetStatusbar(IMarloxStatusBar** v) override;
    // There is no sidebar, reported as null with S_FALSE, which still counts as success for the
    // SUCCEEDED macro.
    HRESULT GetSidebar(IMarloxSidebar** v) override { return *v = nullptr, S_FALSE; }
    HRESULT OnShellExtensibleResize(std::int32_t, std::int32_t) override { return ++resizes, S_OK; }
    HRESULT GetViewportHandle(std::int32_t* v) override;
    // Of all the attributes only the face is kept.
    HRESULT SetFontAttributes(const QString& face, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t) override {
        fontFaceShown = face;
        return S_OK;
    }
    HRESULT EnableFontFormat() override { return S_OK; }
    HRESULT DisableFontFormat() override { return S_OK; }
    HRESULT GetHRuler(IMarloxRuler** v) override;
    HRESULT GetVRuler(IMarloxRuler** v) override;
    HRESULT GetToolbar(std::int32_t ToolbarID, IMarloxToolbar** t) override;
    // Makes no difference between primary and secondary; both end up in secondaryToolbars.
    HRESULT AddPrimaryToolbar(std::int32_t* pID, IMarloxToolbar** t) override { return AddSecondaryToolbar(pID, t); }
    HRESULT AddSecondaryToolbar(std::int32_t* pID, IMarloxToolbar** t) override;
    HRESULT GetMeasurementUnit(std::int32_t* v) override { return *v = 1, S_OK; }
    HRESULT GetPrefOptLong(std::int32_t PrefOpt, std::int32_t* v) override;
    HRESULT GetPrefOptBSTR(std::int32_t PrefOpt, QString* v) override;
    HRESULT GetShellCtrl(std::int32_t, IUnknown** c) override { return *c = nullptr, S_OK; }
    HRESULT GetFolder(std::int32_t, QString* p) override { return *p = QString(), S_OK; }
    HRESULT GetNextTabStopPosition(std::int32_t current, std::int32_t* style, std::int32_t* position) override;
    HRESULT GetOnTabStopEventHandler(IMarloxTabStopEvent** h) override { return *h = nullptr, S_OK; }
    HRESULT SetOnTabStopEventHandler(IMarloxTabStopEvent* h) override;
    HRESULT EnableTabStop() override { return ++tabStopsEnabled, S_OK; }
    HRESULT DisableTabStop() override { return S_OK; }
    HRESULT SetPrefOptLong(std::int32_t, std::int32_t) override { return S_OK; }
    HRESULT SetPrefOptBSTR(std::int32_t, const QString&) override { return S_OK; }
    HRESULT AddTabStop(std::int32_t x, std::int32_t style, std::int32_t* index) override;
    // Leaves rulerTabs as it is, as does ModifyTabStop, so indexes from AddTabStop stay valid
    // until ClearAllTabStops.
    HRESULT DeleteTabStop(std::int32_t) override { return S_OK; }
    HRESULT ModifyTabStop(std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
    HRESULT ClearAllTabStops() override { return rulerTabs.clear(), S_OK; }
    HRESULT SetTextHorzTextAlignment(std::int32_t v) override { return textAlignment = v, S_OK; }
    HRESULT OnCaretPositionChange(std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
    HRESULT OnAddInGetFocus() override { return S_OK; }
    HRESULT OnAddInLoseFocus() override { return S_OK; }
    HRESULT AddInRequestFocus() override { return ++focusRequests, S_OK; }
    HRESULT OnContextHelp(std::int32_t) override { return S_OK; }

private:
    // One below the first id given out, because nextId increments before returning.
    std::int32_t lastId_ = 10000;
    // Holds every node made, also those deleted from their menu, so raw pointers held by the
    // plug-in or a test last until the shell goes.
    std::vector<std::shared_ptr<HostNode>> all_;
    // Only declared here; the unique pointers below therefore need the destructor defined where
    // these types are complete.
    struct StatusBar;
    struct Ruler;
    std::unique_ptr<StatusBar> statusBar_;
    std::unique_ptr<Ruler> hRuler_, vRuler_;
};

}  // namespace hostfake
