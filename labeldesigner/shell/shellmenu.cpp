/*
 * Wraps the window's main menu in a tree of reference-counted objects that a plug-in can walk,
 * change and extend. build() makes the tree from a fixed list, pairing each identifier with a menu
 * action where the window has one. Entries a plug-in adds get fresh identifiers, a negative tag
 * and a trigger handler that finds the object by identifier and passes the choice to its event
 * sink. Clean-up has two halves: removePluginEntries() drops the objects, removePluginMenuItems()
 * the menu items themselves.
 */
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shell/shellobjects.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace labeldesigner {

using namespace shellapi;
using platform::com::S_FALSE;
using platform::com::S_OK;

namespace {

// The host's menu tree: identifier, parent, the window's object (an action or a menu).
struct HostEntry {
    int32_t id, parent;
    const char* name;
};
// A parent's row must come before the rows of its children, as 42 comes before 43, 44 and 45:
// build() skips a row whose parent it has not made yet.
constexpr HostEntry kHostMenu[] = {
    {1, 0, "FileMenu"}, {2, 0, "Edit1"}, {3, 0, "FormatMenu"}, {4, 0, "AddressMenu"}, {5, 0, "HelpMenu"},
    {6, 1, "NewLabelAction"}, {7, 1, "OpenLabelAction"}, {8, 1, "SaveLabelAction"}, {9, 1, "SaveLabelAsAction"},
    {10, 1, "RevertToSavedAction"}, {11, 1, "Manager1"}, {12, 1, "Print1"}, {13, 1, "MChangePrinter"},
    {14, 1, "Exit1"},
    {15, 2, "Cut1"}, {16, 2, "Copy1"}, {17, 2, "Paste1"}, {18, 2, "Delete1"}, {19, 2, "SelectAll1"},
    {20, 2, "TessaroMenu"}, {23, 2, "ZoomMenu"}, {66, 2, "DesignerModeMenu"}, {60, 2, "EditResizeObjAction"},
    {61, 2, "EditAlignObjAction"}, {62, 2, "EditBringToFrontAction"}, {63, 2, "EditSendToBackAction"},
    {64, 2, "ObjectProperties1"}, {65, 2, "ObjectSettings1"}, {30, 2, "EditPreferencesAction"},
    {21, 20, "ClipboardTessaroAction"}, {22, 20, "Tessaro1"},
    {24, 23, "Zoom50Action"}, {25, 23, "Zoom75Action"}, {26, 23, "Zoom100Action"}, {27, 23, "Zoom150Action"},
    {28, 23, "Zoom200Action"}, {29, 23, "ZoomToFitAction"},
    {31, 3, "Bold1"}, {32, 3, "Italic1"}, {33, 3, "Underline1"}, {34, 3, "AlignLeft1"}, {35, 3, "AlignCenter1"},
    {36, 3, "AlignRight1"}, {37, 3, "CenterBlock1"}, {38, 3, "Font1"},
    // the Address Book menu as the address book panel builds it ("AddrBookOpenAction" shows the book)
    {39, 4, "AddrBookAddAddrFromLabelAction"}, {40, 4, "CheckAddress1"}, {41, 4, "InsertDefaultRetAddrAction"},
    {42, 4, "PCPostageMM"}, {46, 4, "AddrBookNewAction"}, {47, 4, "AddrBookSelectAction"},
    {48, 4, "AddrBookImportAction"}, {49, 4, "AddrBookExportAction"}, {50, 4, "AddrBookOpenAction"},
    {51, 4, "NewAndDuplicateEntry"},
    {43, 42, "PrintIPAction"}, {44, 42, "BuyIPAction"}, {45, 42, "IPRatesAction"},
    {52, 5, "HelpContentAction"}, {53, 5, "HelpSearchAction"}, {54, 5, "HelpMarloxWebsiteAction"},
    {55, 5, "HelpBuyLabelsAction"}, {56, 5, "HelpSoftwareUpdatesAction"}, {57, 5, "HelpTechSupportAction"},
    {59, 5, "HelpAboutAction"},
};

// The menu item of a host entry: the item of that name in its parent's menu (an action, or a
// submenu's own item); else a menu's own item, or an action of the main menu.
QAction* hostItem(TMainFrm& frm, const char* name, QAction* parent) {
    const QString n = QString::fromLatin1(name);
    if (QMenu* in = parent ? parent->menu() : nullptr)
        for (QAction* a : in->actions())
            if (a->objectName() == n || (a->menu() && a->menu()->objectName() == n)) return a;
    // The root has no menu item, so top-level names such as "FileMenu" come straight here.
    if (auto* m = frm.findChild<QMenu*>(n)) return m->menuAction();
    // An action of that name which no widget carries is passed over, since it is on no menu.
    for (QAction* a : frm.findChildren<QAction*>(n))
        if (!a->associatedObjects().isEmpty()) return a;
    return nullptr;
}

// Deleting a menu item that has a submenu takes the submenu with it.
void deleteItem(QAction* a) {
    if (!a) return;
    // deleteLater() waits for the event loop, so the item is taken off its widgets now and
    // disappears at once.
    for (QObject* o : a->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
    // An action does not own its menu. One without a parent would be left behind, while one with a
    // parent is deleted by that parent.
    if (QMenu* m = a->menu(); m && m->parent() == nullptr) m->deleteLater();
    a->deleteLater();
}

}  // namespace

TMarloxShellMenu::TMarloxShellMenu(ShellHost& host) : host_(host) {}

TMarloxShellMenu::~TMarloxShellMenu() {
    // Only plug-in identifiers are ever entered in the shared table; the root (0) and the host
    // entries are not in it.
    if (id >= kFirstPluginId) removeShellObject(id);
    // Gives back the one reference held on each child. A child that a plug-in still holds lives on
    // after this.
    for (void* v = children_.First(); v; v = children_.Next()) static_cast<TMarloxShellMenu*>(v)->Release();
    children_.ClearKeepValues();
}

TMarloxShellMenu* TMarloxShellMenu::build(ShellHost& host) {
    TMarloxShellMenu* root = nullptr;
    try {
        root = new TMarloxShellMenu(host);
        root->id = 0;
        root->bar = host.frm().menuBar();
    } catch (...) {
        return nullptr;
    }
    std::unordered_map<int32_t, TMarloxShellMenu*> made{{0, root}};
    for (const HostEntry& e : kHostMenu) {
        const auto parent = made.find(e.parent);
        if (parent == made.end()) continue;  // a subtree left out
        // An entry that fails here is left out alone and the loop goes on. As it never reaches
        // `made`, the rows below it are skipped too.
        try {
            auto* m = new TMarloxShellMenu(host);
            m->id = e.id;
            // When the window lacks the item this stays null, but the entry is still entered, so
            // its identifier can be looked up.
            m->item = hostItem(host.frm(), e.name, parent->second->item);
            parent->second->enterHost(e.id, m);
            made[e.id] = m;
        } catch (...) {
        }
    }
    return root;
}

// The table takes over the reference the child was created with, so there is no AddRef here.
void TMarloxShellMenu::enterHost(int32_t childId, TMarloxShellMenu* child) { children_.AddInt(childId, child); }

TMarloxShellMenu* TMarloxShellMenu::child(int32_t childId) {
    return static_cast<TMarloxShellMenu*>(children_.FindInt(childId));
}

HRESULT TMarloxShellMenu::QueryInterface(const QUuid& iid, void** out) {
    return platform::com::queryInterface<IMarloxShellMenu>(this, iid, out);
}

HRESULT TMarloxShellMenu::GetCaption(QString* Value) {
    // A separator's caption reads "-", as the menus of the contract keep it.
    if (Value) *Value = !item ? QString() : item->isSeparator() ? QStringLiteral("-") : item->text();
    return S_OK;
}
HRESULT TMarloxShellMenu::SetCaption(const QString& Value) {
    // A caption for a separator is dropped, still with S_OK, because text would turn the line into
    // a section heading in some styles.
    if (item && !item->isSeparator()) item->setText(Value);
    return S_OK;
}
// The state members answer S_OK even without a menu item: reading gives 0 and setting does
// nothing.
HRESULT TMarloxShellMenu::GetEnabled(int32_t* Value) {
    if (Value) *Value = item && item->isEnabled() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxShellMenu::SetEnabled(int32_t Value) {
    if (item) item->setEnabled(Value != 0);
    return S_OK;
}
HRESULT TMarloxShellMenu::GetVisible(int32_t* Value) {
    if (Value) *Value = item && item->isVisible() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxShellMenu::SetVisible(int32_t Value) {
    if (item) item->setVisible(Value != 0);
    return S_OK;
}
HRESULT TMarloxShellMenu::IsSeparator(int32_t* Value) {
    if (Value) *Value = item && item->isSeparator() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxShellMenu::GetChecked(int32_t* Value) {
    if (Value) *Value = item && item->isChecked() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxShellMenu::SetChecked(int32_t Value) {
    if (item) {
        // An action that is not checkable reads as unchecked whatever it is set to. Clearing needs
        // no such step, and the item stays checkable afterwards.
        if (Value != 0) item->setCheckable(true);
        item->setChecked(Value != 0);
    }
    return S_OK;
}

HRESULT TMarloxShellMenu::GetSubMenu(int32_t ID, IMarloxShellMenu** ppMenu) {
    if (!ppMenu) return platform::com::E_POINTER;
    *ppMenu = child(ID);
    // The caller receives a reference of its own. An unknown identifier gives null, also with
    // S_OK.
    if (*ppMenu) (*ppMenu)->AddRef();
    return S_OK;
}

HRESULT TMarloxShellMenu::GetFirstSubMenuID(int32_t* pID) {
    // The position of the walk lives in the children table, not with the caller, so a menu
    // supports one walk at a time. Starting again here resets it, and -1 marks the end.
    auto* c = static_cast<TMarloxShellMenu*>(children_.First());
    if (pID) *pID = c ? c->id : -1;
    return S_OK;
}

HRESULT TMarloxShellMenu::GetNextSubMenuID(int32_t* pID) {
    auto* c = static_cast<TMarloxShellMenu*>(children_.Next());
    if (pID) *pID = c ? c->id : -1;
    return S_OK;
}

bool TMarloxShellMenu::addChild(int32_t childId, TMarloxShellMenu* c, QAction* before, bool separator) {
    // Host identifiers cannot be taken, and an entry with neither a menu item nor the bar has
    // nothing to insert into. The caller keeps ownership of `c` when this answers false.
    if (childId < kFirstPluginId || !hasItem()) return false;
    if (child(childId)) DeleteSubMenu(childId);
    QWidget* into = bar;
    if (!into) {
        if (!item->menu()) item->setMenu(new QMenu(item->text()));  // a plain item becomes a submenu
        into = item->menu();
    }
    auto* a = new QAction(into);  // a separator has no text: styles draw a texted one as a section
    if (separator) a->setSeparator(true);
    setShellTag(a, kPluginTag);
    if (bar) a->setMenu(new QMenu());  // an entry of the main menu's bar is a menu
    // The handler keeps the identifier, not the object: the object may be gone while its action
    // still waits for deletion, and the lookup then finds nothing.
    const int32_t sender = childId;
    QObject::connect(a, &QAction::triggered, a, [sender] {
        if (platform::com::IUnknown* o = findShellObject(sender)) {
            // This pointer holds a reference during the call, so the object survives even if the
            // plug-in deletes the entry from its own handler.
            platform::com::ComPtr<IMarloxShellMenu> m;
            if (platform::com::succeeded(o->QueryInterface(IMarloxShellMenu::iid, m.out())))
                static_cast<TMarloxShellMenu*>(m.get())->selected();
        }
    });
    c->id = childId;
    c->item = a;
    children_.AddInt(childId, c);
    into->insertAction(before, a);
    return true;
}

void TMarloxShellMenu::selected() {
    if (!sink_ || id < kFirstPluginId) return;  // host entries keep their own commands
    // The plug-in gets back the event number it registered together with the entry's identifier,
    // so one handler can serve many entries.
    ShellHost::check(sink_->OnEvent(eventId_, id), QStringLiteral("OnEvent"));
}

HRESULT TMarloxShellMenu::AddSubMenu(int32_t IsSeparator, int32_t* pID, IMarloxShellMenu** ppMenu) {
    // Both results are set before anything can fail, so a caller that ignores S_FALSE still reads
    // -1 and null.
    if (pID) *pID = -1;
    if (ppMenu) *ppMenu = nullptr;
    try {
        return newEntry(nullptr, IsSeparator != 0, pID, ppMenu);
    } catch (...) {
        return S_FALSE;
    }
}

// A new entry with the next identifier, added in front of `before` (at the end when none). An
// entry that cannot hold one (no menu item of its own) still gives the plug-in the new object,
// with no menu item.
HRESULT TMarloxShellMenu::newEntry(QAction* before, bool separator, int32_t* pID, IMarloxShellMenu** ppMenu) {
    auto* m = new TMarloxShellMenu(host_);
    const int32_t newId = nextShellId();
    const bool added = addChild(newId, m, before, separator);
    // addChild() sets the identifier only on success. A refused object needs it as well, because
    // its destructor uses it to leave the shared table.
    if (!added) m->id = newId;
    enterShellObject(newId, m);
    if (pID) *pID = newId;
    // The object starts with one reference. If it was added, the children table owns that one and
    // the caller gets a second. If it was refused, the caller gets the first, or it is released
    // when nobody asked for the object.
    if (ppMenu) {
        if (added) m->AddRef();  // the children table keeps the first reference
        *ppMenu = m;
    } else if (!added) {
        m->Release();
    }
    return S_OK;
}

HRESULT TMarloxShellMenu::InsertSubMenu(int32_t IsSeparator, int32_t BeforeThisSubMenuID, int32_t* pID,
                                        IMarloxShellMenu** ppMenu) {
    if (pID) *pID = -1;
    if (ppMenu) *ppMenu = nullptr;
    try {
        // Only a direct child of this menu can mark the place; an identifier from deeper down is
        // not found.
        TMarloxShellMenu* before = child(BeforeThisSubMenuID);
        if (!before) return S_FALSE;
        // When that sibling has no menu item, the null passed here puts the new entry at the end.
        return newEntry(before->item, IsSeparator != 0, pID, ppMenu);
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT TMarloxShellMenu::DeleteSubMenu(int32_t ID) {
    try {
        if (ID < kFirstPluginId) return S_FALSE;
        auto* c = static_cast<TMarloxShellMenu*>(children_.RemoveInt(ID));
        if (!c) return S_FALSE;
        deleteItem(c->item);
        // The action is only due for deletion, so the guarded pointer would still see it. Clearing
        // it makes an object the plug-in still holds act as one without an item.
        c->item = nullptr;
        c->Release();
        return S_OK;
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT TMarloxShellMenu::GetOnSelect(int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    if (EventID) *EventID = eventId_;
    if (EventHandler) {
        *EventHandler = sink_.get();
        if (*EventHandler) (*EventHandler)->AddRef();
    }
    return S_OK;
}

HRESULT TMarloxShellMenu::SetOnSelect(int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    eventId_ = EventID;
    // The new reference is taken before the old sink is let go, so setting the same handler again
    // cannot destroy it. A null handler clears the sink.
    if (EventHandler) EventHandler->AddRef();
    sink_ = platform::com::ComPtr<IMarloxNotifyEvent>::adopt(EventHandler);
    return S_OK;
}

// Entries are recognised by the tag on their live menu item, so this must run before those items
// are deleted.
void TMarloxShellMenu::removePluginEntries() {
    // Identifiers are collected first, because removing from the table during the First/Next walk
    // would disturb it. Entries below a collected one are not visited; they are released along
    // with it.
    std::vector<int32_t> gone;
    for (void* v = children_.First(); v; v = children_.Next()) {
        auto* c = static_cast<TMarloxShellMenu*>(v);
        if (c->item && shellTag(c->item) < 0) gone.push_back(c->id);
        else c->removePluginEntries();
    }
    for (int32_t i : gone)
        if (auto* c = static_cast<TMarloxShellMenu*>(children_.RemoveInt(i))) c->Release();
}

void removePluginMenuItems(QMenuBar* bar) {
    std::function<void(QWidget*)> sweep = [&](QWidget* w) {
        // This is a copy of the list, so removing actions from the widget does not upset the loop.
        const QList<QAction*> items = w->actions();
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            QAction* a = items[i];
            // Submenus are entered whatever the tag of their item, since a plug-in may have added
            // entries inside a host menu.
            if (a->menu()) sweep(a->menu());
            if (shellTag(a) < 0) {
                w->removeAction(a);
                if (a->menu()) a->menu()->deleteLater();
                a->deleteLater();
            }
        }
    };
    if (bar) sweep(bar);
}

}  // namespace labeldesigner
