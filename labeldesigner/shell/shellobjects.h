#pragma once
// The COM objects the host hands to a shell plug-in: the shell object `TMarloxShell`
// (`IMarloxShell`), the menu objects `TMarloxShellMenu` over the main menu, the toolbar objects
// `TMarloxToolbar` and their buttons `TMarloxToolBtn`, and `TMarloxSidebar`,
// `TMarloxStatusBar`, `TMarloxRuler`. Every member answers S_OK unless its comment says other;
// an index out of range gives an empty or zero result. Items made for a plug-in carry the tag -1
// and go when it stops (`RemovePluginItems`).
#include "labeldesigner/shell/shellids.h"
#include "labeldesigner/shellapi/shellapi.h"

#include "labeldesigner/common/container.h"
#include "labeldesigner/dialogs/rulers.h"

#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace labeldesigner {

class ShellHost;
class TMarloxShellToolbarPanel;

using platform::com::HRESULT;
using std::int32_t;

class TMarloxShellMenu : public platform::com::ComObject<shellapi::IMarloxShellMenu> {
public:
    explicit TMarloxShellMenu(ShellHost& host);
    // The host tree over the main menu; nullptr when the root cannot be made.
    static TMarloxShellMenu* build(ShellHost& host);

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT GetCaption(QString* Value) override;
    HRESULT SetCaption(const QString& Value) override;
    HRESULT GetEnabled(int32_t* Value) override;
    HRESULT SetEnabled(int32_t Value) override;
    HRESULT GetVisible(int32_t* Value) override;
    HRESULT SetVisible(int32_t Value) override;
    HRESULT IsSeparator(int32_t* Value) override;
    HRESULT GetSubMenu(int32_t ID, shellapi::IMarloxShellMenu** ppMenu) override;
    HRESULT GetFirstSubMenuID(int32_t* pID) override;
    HRESULT GetNextSubMenuID(int32_t* pID) override;
    HRESULT AddSubMenu(int32_t IsSeparator, int32_t* pID, shellapi::IMarloxShellMenu** ppMenu) override;
    HRESULT DeleteSubMenu(int32_t ID) override;
    HRESULT InsertSubMenu(int32_t IsSeparator, int32_t BeforeThisSubMenuID, int32_t* pID,
                          shellapi::IMarloxShellMenu** ppMenu) override;
    HRESULT GetOnSelect(int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnSelect(int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetChecked(int32_t* Value) override;
    HRESULT SetChecked(int32_t Value) override;

    int32_t id = -1;
    QPointer<QAction> item;   // the menu item; none for the root and for entries the window lacks
    QMenuBar* bar = nullptr;  // the root stands for the main menu's items
    // Children whose menu item has a negative tag are taken out and released, recursively.
    void removePluginEntries();
    void selected();  // the item was chosen

private:
    ~TMarloxShellMenu() override;
    bool hasItem() const { return item || bar; }
    bool addChild(int32_t childId, TMarloxShellMenu* child, QAction* before, bool separator);
    HRESULT newEntry(QAction* before, bool separator, int32_t* pID, IMarloxShellMenu** ppMenu);
    void enterHost(int32_t childId, TMarloxShellMenu* child);
    TMarloxShellMenu* child(int32_t childId);

    ShellHost& host_;
    THashTable children_;  // identifier -> TMarloxShellMenu*, one reference each
    int32_t eventId_ = -1;
    platform::com::ComPtr<shellapi::IMarloxNotifyEvent> sink_;
};

// A button object; one made by another program through its class (shellclasses.h) stands for no
// button: every member answers S_OK and does nothing. Its dispatch face carries IMarloxToolBtn's
// members and those of IMarloxToolbarObject whose dispatch ids differ from them.
class TMarloxToolBtn : public platform::com::ComObject<shellapi::IMarloxToolBtn, shellapi::IMarloxToolbarObject,
                                                       platform::com::IDispatch> {
public:
    TMarloxToolBtn() = default;
    TMarloxToolBtn(QToolBar* toolbar, QAction* action, QToolButton* button, int32_t id);

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    // IDispatch
    HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* dispId) override;
    HRESULT Invoke(platform::com::DISPID dispId, platform::com::InvokeKind kind,
                   std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
    // IMarloxToolBtn
    HRESULT GetBitmapSize(int32_t* Value) override;
    HRESULT SetBitmap(int32_t hInstanceValue, int32_t BmpResID) override;
    HRESULT GetOnClick(int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnClick(int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    // IMarloxToolbarObject
    HRESULT GetCaption(QString* Value) override;
    HRESULT SetCaption(const QString& Value) override;
    HRESULT GetToolTipString(QString* Value) override;
    HRESULT SetToolTipString(const QString& Value) override;
    HRESULT GetID(int32_t* Value) override;
    HRESULT GetVisible(int32_t* Value) override;
    HRESULT SetVisible(int32_t Value) override;
    HRESULT GetChecked(int32_t* Value) override;
    HRESULT SetChecked(int32_t Value) override;
    HRESULT GetEnabled(int32_t* Value) override;
    HRESULT SetEnabled(int32_t Value) override;

    int32_t id = -1;
    QPointer<QToolBar> toolbar;
    QPointer<QAction> action;  // the toolbar's entry (visibility), a separator for separators
    QPointer<QToolButton> button;
    bool pluginButton() const;
    void clicked();

private:
    ~TMarloxToolBtn() override;
    int32_t eventId_ = -1;
    platform::com::ComPtr<shellapi::IMarloxNotifyEvent> sink_;
};

// The toolbar controls a plug-in adds, made by the controls' code (toolbarControlFactory).
enum class ToolbarControlKind { SpinControl, ComboBox, Label, RadioButtonGroup, CheckboxGroup, MeasurementCtrl };
struct ToolbarControlMade {
    platform::com::IUnknown* object = nullptr;  // one reference, for the toolbar's items
    void* face = nullptr;   // the interface of the kind (IMarloxTBSpinCtrl*, ...), with its own reference
    QWidget* control = nullptr;  // the window control, tag -1, inside the panel
};
// Makes a control of the kind with that identifier inside the panel (which it sizes; a control
// counts itself on the panel while it lives). Every shell host installs defaultToolbarControls();
// unset (a test's doing), adding a control is refused.
using ToolbarControlFactory =
    std::function<ToolbarControlMade(ToolbarControlKind, TMarloxShellToolbarPanel& panel, int32_t id)>;
ToolbarControlFactory& toolbarControlFactory();
// The factory of the toolbar controls of shell/controls (what every host installs).
ToolbarControlFactory defaultToolbarControls();

class TMarloxToolbar : public platform::com::ComObject<shellapi::IMarloxToolbar> {
public:
    // Over a host toolbar: one button object per tool button and separator, in order.
    TMarloxToolbar(ShellHost& host, QToolBar* toolbar, int32_t id);
    // A new toolbar for the plug-in (tag -1), placed by the caller.
    static TMarloxToolbar* createNew(ShellHost& host, QWidget* parent);

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT AddButton(int32_t IsSeparator, int32_t* pID, shellapi::IMarloxToolBtn** ppBtn) override;
    HRESULT GetButtonHeight(int32_t* Value) override;
    HRESULT SetButtonHeight(int32_t Value) override;
    HRESULT GetButtonWidth(int32_t* Value) override;
    HRESULT SetButtonWidth(int32_t Value) override;
    HRESULT AddSpinControl(int32_t* pID, shellapi::IMarloxTBSpinCtrl** ppSpinCtrl) override;
    HRESULT GetVisible(int32_t* Value) override;
    HRESULT SetVisible(int32_t Value) override;
    HRESULT GetID(int32_t* Value) override;
    HRESULT AddComboBox(int32_t* pID, shellapi::IMarloxTBCmb** ppCmb) override;
    HRESULT AddLabel(int32_t* pID, shellapi::IMarloxTBLabel** ppLbl) override;
    HRESULT AddRadioButtonGroup(int32_t* pID, shellapi::IMarloxTBRadioBtnGroup** ppRBGrp) override;
    HRESULT AddCheckboxGroup(int32_t* pID, shellapi::IMarloxTBCheckboxGroup** ppCheckboxGrp) override;
    HRESULT AddMeasurementCtrl(int32_t* pID, shellapi::IMarloxMeasurementCtrl** ppCtrl) override;
    HRESULT GetButton(int32_t ID, shellapi::IMarloxToolBtn** ppBtn) override;

    int32_t id = -1;
    QPointer<QToolBar> toolbar;
    int buttonHeight = 24, buttonWidth = 23;
    void RemovePluginItems();
    void sizeButtons();
    int itemCount() const { return static_cast<int>(items_.size()); }
    TMarloxShellToolbarPanel* currentPanel() const { return panel_; }
    int nextLeft() const { return nextLeft_; }

private:
    ~TMarloxToolbar() override;
    struct Item {
        platform::com::IUnknown* object = nullptr;  // one reference
        TMarloxToolBtn* button = nullptr;
        QPointer<QWidget> control;
    };
    HRESULT addControl(ToolbarControlKind kind, int32_t* pID, void** face);
    ShellHost& host_;
    std::vector<Item> items_;
    TMarloxShellToolbarPanel* panel_ = nullptr;
    // where the next panel goes: after the items already on the toolbar
    int nextLeft_ = 0;
};

class TMarloxSidebar : public platform::com::ComObject<shellapi::IMarloxSidebar> {
public:
    explicit TMarloxSidebar(ShellHost& host) : host_(host) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT GetEnabled(int32_t ID, int32_t* Value) override;
    HRESULT SetEnabled(int32_t ID, int32_t Value) override;
    HRESULT GetChecked(int32_t ID, int32_t* Value) override;
    HRESULT SetChecked(int32_t ID, int32_t Value) override;
    HRESULT GetVisible(int32_t ID, int32_t* Value) override;
    HRESULT SetVisible(int32_t ID, int32_t Value) override;

private:
    QAction* command(int32_t id) const;
    ShellHost& host_;
};

class TMarloxStatusBar : public platform::com::ComObject<shellapi::IMarloxStatusBar> {
public:
    explicit TMarloxStatusBar(ShellHost& host) : host_(host) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT GetColumnText(int32_t Index, QString* Value) override;
    HRESULT SetColumnText(int32_t Index, const QString& Value) override;

private:
    ShellHost& host_;
};

// A ruler object; one made by another program through its class (shellclasses.h) is bound to no
// ruler and does nothing. Its dispatch face carries IMarloxRuler's members.
class TMarloxRuler : public platform::com::ComObject<shellapi::IMarloxRuler, platform::com::IDispatch> {
public:
    explicit TMarloxRuler(TRulerBase* ruler = nullptr) : ruler_(ruler) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT SetRubberBand(int32_t StartPos, int32_t EndPos) override;
    HRESULT GetRubberBand(int32_t* StartPos, int32_t* EndPos) override;
    HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* dispId) override;
    HRESULT Invoke(platform::com::DISPID dispId, platform::com::InvokeKind kind,
                   std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;

private:
    QPointer<TRulerBase> ruler_;
};

// The caret scroll of OnCaretPositionChange along one axis: the new scroll position for a caret
// at `caret` (with `extent` its height vertically, 0 horizontally) in a box `size` wide whose
// scroll position is `position`.
int caretScrollPosition(int position, int size, int caret, int extent, bool vertical);

class TMarloxShell : public platform::com::ComObject<shellapi::IMarloxShell> {
public:
    explicit TMarloxShell(ShellHost& host);

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT GetExeName(QString* Value) override;
    HRESULT GetAppTitle(QString* Value) override;
    HRESULT SetAppTitle(const QString& Value) override;
    HRESULT GetMainMenu(shellapi::IMarloxShellMenu** Value) override;
    HRESULT GetStatusbar(shellapi::IMarloxStatusBar** Value) override;
    HRESULT GetSidebar(shellapi::IMarloxSidebar** Value) override;
    HRESULT OnShellExtensibleResize(int32_t cx, int32_t cy) override;
    HRESULT GetViewportHandle(int32_t* Value) override;
    HRESULT SetFontAttributes(const QString& FontName, int32_t FontSize, int32_t FontStyle, int32_t FontType,
                              int32_t FontRGBColor, std::uint32_t cfMask) override;
    HRESULT EnableFontFormat() override;
    HRESULT DisableFontFormat() override;
    HRESULT GetHRuler(shellapi::IMarloxRuler** Value) override;
    HRESULT GetVRuler(shellapi::IMarloxRuler** Value) override;
    HRESULT GetToolbar(int32_t ToolbarID, shellapi::IMarloxToolbar** ppToolbar) override;
    HRESULT AddPrimaryToolbar(int32_t* pID, shellapi::IMarloxToolbar** ppToolbar) override;
    HRESULT AddSecondaryToolbar(int32_t* pID, shellapi::IMarloxToolbar** ppToolbar) override;
    HRESULT GetMeasurementUnit(int32_t* Value) override;
    HRESULT GetPrefOptLong(int32_t PrefOpt, int32_t* Value) override;
    HRESULT GetPrefOptBSTR(int32_t PrefOpt, QString* Value) override;
    HRESULT GetShellCtrl(int32_t ID, platform::com::IUnknown** ppIUnknown) override;
    HRESULT GetFolder(int32_t FolderType, QString* Path) override;
    HRESULT GetNextTabStopPosition(int32_t CurrentPosition, int32_t* TabStopStyle, int32_t* TabStopPosition) override;
    HRESULT GetOnTabStopEventHandler(shellapi::IMarloxTabStopEvent** EventHandler) override;
    HRESULT SetOnTabStopEventHandler(shellapi::IMarloxTabStopEvent* EventHandler) override;
    HRESULT EnableTabStop() override;
    HRESULT DisableTabStop() override;
    HRESULT SetPrefOptLong(int32_t PrefOpt, int32_t Value) override;
    HRESULT SetPrefOptBSTR(int32_t PrefOpt, const QString& Value) override;
    HRESULT AddTabStop(int32_t XPos, int32_t Style, int32_t* Index) override;
    HRESULT DeleteTabStop(int32_t Index) override;
    HRESULT ModifyTabStop(int32_t Index, int32_t XPos, int32_t Style) override;
    HRESULT ClearAllTabStops() override;
    HRESULT SetTextHorzTextAlignment(int32_t Value) override;
    HRESULT OnCaretPositionChange(int32_t x, int32_t y, int32_t CaretHeight) override;
    HRESULT OnAddInGetFocus() override;
    HRESULT OnAddInLoseFocus() override;
    HRESULT AddInRequestFocus() override;
    HRESULT OnContextHelp(int32_t HelpID) override;

    // Menu entries, toolbar items and added toolbars of the plug-in go.
    void RemovePluginItems();
    TMarloxShellMenu* mainMenu() const { return menu_; }

private:
    ~TMarloxShell() override;
    HRESULT addToolbar(bool primary, int32_t* pID, shellapi::IMarloxToolbar** ppToolbar);
    void tabStopEvent(int32_t type, int id, int position, int style);
    ShellHost& host_;
    TMarloxShellMenu* menu_ = nullptr;
    TMarloxToolbar* toolbars_[3] = {nullptr, nullptr, nullptr};
    struct Added {
        TMarloxToolbar* toolbar;
        bool primary;
    };
    std::vector<Added> added_;
    std::vector<platform::com::IUnknown*> handedOut_;  // status bars, sidebars, rulers: kept to the end
    platform::com::ComPtr<shellapi::IMarloxTabStopEvent> tabSink_;
};

// The main-menu sweep after a plug-in stopped: every item with a negative tag goes, depth first,
// from the last item to the first.
void removePluginMenuItems(QMenuBar* bar);

// Where the plug-in's context help goes (the designer's help is a later stage).
std::function<bool(int32_t helpId)>& shellContextHelp();

}  // namespace labeldesigner
