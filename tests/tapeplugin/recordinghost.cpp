/*
 * Stores what a plug-in sets on menus, toolbars and controls in a tree of nodes, and provides the
 * shell that builds the fixed part of that tree and hands out interface pointers into it. Nodes
 * are created through RecordingShell::make, which also keeps them in a list of its own, so a node
 * outlives its removal from a menu and its reference count does not decide its lifetime. Calls
 * from the plug-in mostly read or write plain fields. In the other direction, pick, choose and
 * clickItem play the user and call the registered handler with the stored event id.
 */
#include "recordinghost.h"

#include "platform/windowhandles.h"

#include <algorithm>

namespace hostfake {

namespace {
// Converts the node to the requested interface and counts one reference for the caller. A null
// node is not an error here: the caller gets a null pointer and S_FALSE.
template <class I>
HRESULT handOut(HostNode* node, I** out) {
    if (!out) return E_POINTER;
    *out = node;
    if (node) node->AddRef();
    return node ? S_OK : S_FALSE;
}
}  // namespace

// The node's class implements all control interfaces at once, so kind decides which of them it
// admits to. A combo box, for example, answers to IMarloxTBCmb and IMarloxToolbarObject but
// refuses IMarloxToolBtn.
HRESULT HostNode::QueryInterface(const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    void* p = nullptr;
    // Goes through one fixed base whatever the kind, so repeated queries for IUnknown on a node
    // give the same pointer, which is what COM compares for identity.
    if (iid == IUnknown::iid) p = static_cast<IMarloxShellMenu*>(this);
    else if (iid == IMarloxShellMenu::iid && kind == Kind::Menu) p = static_cast<IMarloxShellMenu*>(this);
    else if (iid == IMarloxToolbar::iid && kind == Kind::Toolbar) p = static_cast<IMarloxToolbar*>(this);
    else if (iid == IMarloxToolBtn::iid && kind == Kind::Button) p = static_cast<IMarloxToolBtn*>(this);
    else if (iid == IMarloxToolbarObject::iid && kind != Kind::Menu && kind != Kind::Toolbar) p = static_cast<IMarloxToolbarObject*>(this);
    else if (iid == IMarloxTBCmb::iid && kind == Kind::Combo) p = static_cast<IMarloxTBCmb*>(this);
    else if (iid == IMarloxTBRadioBtnGroup::iid && kind == Kind::Radio) p = static_cast<IMarloxTBRadioBtnGroup*>(this);
    else if (iid == IMarloxTBCheckboxGroup::iid && kind == Kind::Checkbox) p = static_cast<IMarloxTBCheckboxGroup*>(this);
    else if (iid == IMarloxMeasurementCtrl::iid && kind == Kind::Measurement) p = static_cast<IMarloxMeasurementCtrl*>(this);
    else if (iid == IMarloxTBLabel::iid && kind == Kind::Label) p = static_cast<IMarloxTBLabel*>(this);
    *out = p;
    if (!p) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// Looks at direct children only; deeper levels need a call on each submenu in turn.
HostNode* HostNode::child(std::int32_t childId) const {
    for (const auto& c : children)
        if (c->id == childId) return c.get();
    return nullptr;
}

HostNode* HostNode::findCaption(const QString& text) {
    // Each child is tested before its own subtree, so with duplicate captions the first one in
    // menu order wins. The node the search starts from is not tested itself.
    for (const auto& c : children) {
        if (c->caption == text) return c.get();
        if (HostNode* found = c->findCaption(text)) return found;
    }
    return nullptr;
}

QStringList HostNode::captions() const {
    QStringList out;
    for (const auto& c : children) out << (c->separator ? QStringLiteral("-") : c->caption);
    return out;
}

// Appends when before is negative, otherwise inserts at that index in children, which must not
// exceed their number. The returned raw pointer stays valid because the shell holds the node too.
HostNode* HostNode::addChild(Kind k, std::int32_t* pID, bool sep, int before) {
    auto node = shell_->make(k, shell_->nextId());
    node->separator = sep;
    if (pID) *pID = node->id;
    if (before >= 0) children.insert(children.begin() + before, node);
    else children.push_back(node);
    return node.get();
}

// An unknown ID still gives S_OK, so the caller has to test the returned pointer and not the
// result code.
HRESULT HostNode::GetSubMenu(std::int32_t ID, IMarloxShellMenu** m) {
    HostNode* c = child(ID);
    *m = c;
    if (c) c->AddRef();
    return S_OK;
}

// Restarts the walk kept in walk_. Each node has a single cursor, so two walks over the same menu
// cannot be interleaved.
HRESULT HostNode::GetFirstSubMenuID(std::int32_t* pID) {
    walk_ = 0;
    return GetNextSubMenuID(pID);
}

// Returns the id at the cursor and moves on; -1 marks the end, also for an empty menu. With ids 7
// and 8 the calls give 7, 8, -1. The cursor is an index, so adding or deleting children during a
// walk shifts what comes next.
HRESULT HostNode::GetNextSubMenuID(std::int32_t* pID) {
    *pID = walk_ < children.size() ? children[walk_++]->id : -1;
    return S_OK;
}

HRESULT HostNode::AddSubMenu(std::int32_t sep, std::int32_t* pID, IMarloxShellMenu** m) {
    return handOut<IMarloxShellMenu>(addChild(Kind::Menu, pID, sep == 1), m);
}

// Only takes the node out of this menu. The shell's own list still holds it, so pointers to it
// remain usable. An unknown ID changes nothing and also gives S_OK.
HRESULT HostNode::DeleteSubMenu(std::int32_t ID) {
    std::erase_if(children, [ID](const auto& c) { return c->id == ID; });
    return S_OK;
}

HRESULT HostNode::InsertSubMenu(std::int32_t sep, std::int32_t before, std::int32_t* pID, IMarloxShellMenu** m) {
    // The argument before is the id of a sibling, not a position. With children 10, 20, 30 and
    // before 20, the iterator is at index 1 and the new item lands between 10 and 20.
    const auto it = std::find_if(children.begin(), children.end(), [before](const auto& c) { return c->id == before; });
    if (it == children.end()) {
        *m = nullptr;
        // Nothing is created when the sibling is not found, and pID keeps its old value.
        return S_FALSE;
    }
    return handOut<IMarloxShellMenu>(addChild(Kind::Menu, pID, sep == 1, int(it - children.begin())), m);
}

// Reports the event id but gives out no handler, even when one is stored.
HRESULT HostNode::GetOnSelect(std::int32_t* e, IMarloxNotifyEvent** h) {
    *e = eventId;
    *h = nullptr;
    return S_OK;
}

// Also serves SetOnClick and SetOnValidEntry, so a menu item, a button and a measurement control
// all register in the same two fields. A null h leaves the node without a handler.
HRESULT HostNode::SetOnSelect(std::int32_t e, IMarloxNotifyEvent* h) {
    eventId = e;
    handler = ComPtr<IUnknown>();
    if (h) {
        // The reference is counted here because adopt takes over an existing one.
        h->AddRef();
        handler = ComPtr<IUnknown>::adopt(h);
    }
    return S_OK;
}

HRESULT HostNode::AddButton(std::int32_t sep, std::int32_t* pID, IMarloxToolBtn** b) {
    return handOut<IMarloxToolBtn>(addChild(Kind::Button, pID, sep == 1), b);
}
HRESULT HostNode::AddComboBox(std::int32_t* pID, IMarloxTBCmb** c) { return handOut<IMarloxTBCmb>(addChild(Kind::Combo, pID), c); }
HRESULT HostNode::AddLabel(std::int32_t* pID, IMarloxTBLabel** l) { return handOut<IMarloxTBLabel>(addChild(Kind::Label, pID), l); }
HRESULT HostNode::AddRadioButtonGroup(std::int32_t* pID, IMarloxTBRadioBtnGroup** g) {
    return handOut<IMarloxTBRadioBtnGroup>(addChild(Kind::Radio, pID), g);
}
HRESULT HostNode::AddCheckboxGroup(std::int32_t* pID, IMarloxTBCheckboxGroup** g) {
    return handOut<IMarloxTBCheckboxGroup>(addChild(Kind::Checkbox, pID), g);
}
HRESULT HostNode::AddMeasurementCtrl(std::int32_t* pID, IMarloxMeasurementCtrl** c) {
    return handOut<IMarloxMeasurementCtrl>(addChild(Kind::Measurement, pID), c);
}
// As in GetSubMenu, a missing id shows as a null pointer together with S_OK.
HRESULT HostNode::GetButton(std::int32_t ID, IMarloxToolBtn** b) {
    HostNode* c = child(ID);
    *b = c;
    if (c) c->AddRef();
    return S_OK;
}

HRESULT HostNode::SetItemAt(std::int32_t index, const QString& text, std::int32_t data) {
    if (index < 0) return E_INVALIDARG;
    // Grows the list to reach the index: setting item 3 of an empty list makes four items, with 0
    // to 2 blank and their data 0. An existing item keeps its tooltip and checked state.
    if (std::size_t(index) >= items.size()) items.resize(std::size_t(index) + 1);
    items[std::size_t(index)].caption = text;
    items[std::size_t(index)].data = data;
    return S_OK;
}

HRESULT HostNode::GetItemAt(std::int32_t index, QString* text, std::int32_t* data) {
    if (index < 0 || std::size_t(index) >= items.size()) return E_INVALIDARG;
    *text = items[std::size_t(index)].caption;
    *data = items[std::size_t(index)].data;
    return S_OK;
}

// Uses the same eventId and handler as SetOnSelect and SetOnItemClick, so the latest registration
// on a node replaces the earlier one.
HRESULT HostNode::SetOnItemSelect(std::int32_t e, IMarloxTBCmbEvent* h) {
    eventId = e;
    if (h) h->AddRef();
    handler = ComPtr<IUnknown>::adopt(h);
    return S_OK;
}

// Has fields of its own, so a draw handler can stand beside the selection handler.
HRESULT HostNode::SetOnDrawItem(std::int32_t e, IMarloxTBCmbEvent* h) {
    drawEventId = e;
    if (h) h->AddRef();
    drawHandler = ComPtr<IUnknown>::adopt(h);
    return S_OK;
}

// The item id is its index, so the first item gets 0 and the next 1. The new item starts with data
// 0 and unchecked.
HRESULT HostNode::AddItem(const QString& c, const QString& t, std::int32_t* itemId) {
    items.push_back({c, t, 0, 0});
    *itemId = std::int32_t(items.size()) - 1;
    return S_OK;
}

HRESULT HostNode::SetOnItemClick(std::int32_t e, IMarloxTBGroupCtrlEvent* h) {
    eventId = e;
    if (h) h->AddRef();
    handler = ComPtr<IUnknown>::adopt(h);
    return S_OK;
}

HRESULT HostNode::GetItemChecked(std::int32_t itemId, std::int32_t* c) {
    if (itemId < 0 || std::size_t(itemId) >= items.size()) return E_INVALIDARG;
    *c = items[std::size_t(itemId)].checked;
    return S_OK;
}

// Works on the item's own checked flag, as checkbox groups need; the overload with one argument
// sets the single selection instead.
HRESULT HostNode::SetCheckedItem(std::int32_t itemId, std::int32_t c) {
    if (itemId < 0 || std::size_t(itemId) >= items.size()) return E_INVALIDARG;
    items[std::size_t(itemId)].checked = c;
    return S_OK;
}

// Does nothing if no handler is set or the handler does not offer IMarloxNotifyEvent. The node's
// id goes along, so one handler can serve many items.
void HostNode::pick() {
    if (auto h = handler.as<IMarloxNotifyEvent>()) h->OnEvent(eventId, id);
}

// The selection is stored before the call, so a handler that asks GetSelected already sees the new
// item. The index must be that of an existing item, as its data is passed on.
void HostNode::choose(int index) {
    selected = index;
    if (auto h = handler.as<IMarloxTBCmbEvent>()) h->OnItemSelectEvent(eventId, id, index, items[std::size_t(index)].data);
}

// A radio group moves its single selection, while other kinds flip the flag of the clicked item,
// from 0 to 1 or back. The state changes before the handler is called.
void HostNode::clickItem(int index) {
    if (kind == Kind::Radio) selected = index;
    else items[std::size_t(index)].checked = !items[std::size_t(index)].checked;
    if (auto h = handler.as<IMarloxTBGroupCtrlEvent>()) h->OnItemEvent(eventId, id, index);
}

// ---- the shell ------------------------------------------------------------------------------

struct RecordingShell::StatusBar final : IMarloxStatusBar {
    RecordingShell* shell;
    explicit StatusBar(RecordingShell* s) : shell(s) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid != IUnknown::iid && iid != IMarloxStatusBar::iid) return *out = nullptr, E_NOINTERFACE;
        *out = this;
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    // Reading a column that was never set adds an empty entry for it to the map.
    HRESULT GetColumnText(std::int32_t i, QString* v) override { return *v = shell->status[i], S_OK; }
    HRESULT SetColumnText(std::int32_t i, const QString& v) override { return shell->status[i] = v, S_OK; }
};

// Remembers the last rubber band. Each ruler is an object of its own, so the horizontal and
// vertical bands do not affect each other.
struct RecordingShell::Ruler final : IMarloxRuler {
    std::int32_t from = 0, to = 0;
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid != IUnknown::iid && iid != IMarloxRuler::iid) return *out = nullptr, E_NOINTERFACE;
        *out = this;
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT SetRubberBand(std::int32_t a, std::int32_t b) override { return from = a, to = b, S_OK; }
    HRESULT GetRubberBand(std::int32_t* a, std::int32_t* b) override { return *a = from, *b = to, S_OK; }
};

// Builds the objects the host has before any plug-in loads. They carry fixed ids passed straight
// to make, so nextId is not advanced here.
RecordingShell::RecordingShell()
    : statusBar_(std::make_unique<StatusBar>(this)), hRuler_(std::make_unique<Ruler>()), vRuler_(std::make_unique<Ruler>()) {
    viewport.resize(1000, 500);
    mainMenu = make(HostNode::Kind::Menu, 0);
    const std::pair<int, const char*> menus[] = {{idFileMenu, "&File"}, {idEditMenu, "&Edit"}, {idFormatMenu, "F&ormat"},
                                                 {idAddrBookMenu, "&Address Book"}, {idHelpMenu, "&Help"}};
    for (const auto& [id, caption] : menus) {
        auto m = make(HostNode::Kind::Menu, id);
        m->caption = QString::fromLatin1(caption);
        mainMenu->children.push_back(m);
    }
    // Finds the Edit menu by id, so the top-level menus must already be in place.
    for (int id : {idEditCutMenu, idEditCopyMenu, idEditPasteMenu}) mainMenu->child(idEditMenu)->children.push_back(make(HostNode::Kind::Menu, id));
    // Relies on the format ids being consecutive; the toolbar loops below do the same with their
    // button ids.
    for (int id = idFormatAlignLeftMenu; id <= idFormatCenterBlockMenu; ++id)
        mainMenu->child(idFormatMenu)->children.push_back(make(HostNode::Kind::Menu, id));
    fontToolbar = make(HostNode::Kind::Toolbar, idFontToolbar);
    for (int id = idFontTBBoldBtn; id <= idFontTBSettingsBtn; ++id) fontToolbar->children.push_back(make(HostNode::Kind::Button, id));
    designerToolbar = make(HostNode::Kind::Toolbar, idDesignerToolbar);
    for (int id = idDesignerTBTextBtn; id <= idDesignerTBCircularTextBtn; ++id) {
        auto b = make(HostNode::Kind::Button, id);
        // Puts the id into the tip, so each designer button starts with a different text.
        b->tooltip = QStringLiteral("host tip %1").arg(id);
        designerToolbar->children.push_back(b);
    }
}

// Defined here because deleting the status bar and rulers needs their complete types, which the
// header only declares.
RecordingShell::~RecordingShell() = default;

// Records every node it creates in all_, which keeps it alive as long as the shell.
std::shared_ptr<HostNode> RecordingShell::make(HostNode::Kind kind, std::int32_t id) {
    auto n = std::make_shared<HostNode>(this, kind, id);
    all_.push_back(n);
    return n;
}

HRESULT RecordingShell::QueryInterface(const QUuid& iid, void** out) {
    if (iid != IUnknown::iid && iid != IMarloxShell::iid) return *out = nullptr, E_NOINTERFACE;
    *out = this;
    return S_OK;
}

HRESULT RecordingShell::GetMainMenu(IMarloxShellMenu** v) { return handOut<IMarloxShellMenu>(mainMenu.get(), v); }
HRESULT RecordingShell::GetStatusbar(IMarloxStatusBar** v) {
    *v = statusBar_.get();
    return S_OK;
}
// The handle is filled in whatever viewportResult says, so a test can have the call report a
// failure.
HRESULT RecordingShell::GetViewportHandle(std::int32_t* v) {
    *v = platform::windowHandle(&viewport);
    return viewportResult;
}
HRESULT RecordingShell::GetHRuler(IMarloxRuler** v) {
    *v = hRuler_.get();
    return S_OK;
}
HRESULT RecordingShell::GetVRuler(IMarloxRuler** v) {
    *v = vRuler_.get();
    return S_OK;
}

// Knows the two fixed toolbars only; the id of an added toolbar gives null and S_FALSE.
HRESULT RecordingShell::GetToolbar(std::int32_t id, IMarloxToolbar** t) {
    if (id == idFontToolbar) return handOut<IMarloxToolbar>(fontToolbar.get(), t);
    if (id == idDesignerToolbar) return handOut<IMarloxToolbar>(designerToolbar.get(), t);
    *t = nullptr;
    return S_FALSE;
}

HRESULT RecordingShell::AddSecondaryToolbar(std::int32_t* pID, IMarloxToolbar** t) {
    auto bar = make(HostNode::Kind::Toolbar, nextId());
    secondaryToolbars.push_back(bar);
    *pID = bar->id;
    return handOut<IMarloxToolbar>(bar.get(), t);
}

// An option other than these three leaves the caller's value untouched and still gives S_OK.
HRESULT RecordingShell::GetPrefOptLong(std::int32_t opt, std::int32_t* v) {
    if (opt == ctShowLabelShadow) *v = shadow;
    else if (opt == ctFontStyles) *v = fontStyles;
    else if (opt == ctFontCharset) *v = fontCharset;
    return S_OK;
}

HRESULT RecordingShell::GetPrefOptBSTR(std::int32_t opt, QString* v) {
    *v = opt == ctFontName ? fontName : QString();
    return S_OK;
}

HRESULT RecordingShell::GetNextTabStopPosition(std::int32_t current, std::int32_t* style, std::int32_t* position) {
    *position = -1;
    // The list is unsorted, so all stops are scanned for the nearest one beyond current. With
    // stops at 300, 100 and 200 and current 100, 300 is taken first and then replaced by 200.
    // Without a match the position stays -1 and style is not written.
    for (const auto& [p, s] : rulerTabs)
        if (p > current && (*position < 0 || p < *position)) *position = p, *style = s;
    return S_OK;
}

HRESULT RecordingShell::SetOnTabStopEventHandler(IMarloxTabStopEvent* h) {
    // Records that the call was made, even with a null handler.
    tabStopHandlerSet = true;
    if (h) h->AddRef();
    tabStopHandler = ComPtr<IUnknown>::adopt(h);
    return S_OK;
}

// Appends without sorting; the index returned is the place in rulerTabs, not the order along the
// ruler.
HRESULT RecordingShell::AddTabStop(std::int32_t x, std::int32_t style, std::int32_t* index) {
    rulerTabs.emplace_back(x, style);
    *index = std::int32_t(rulerTabs.size()) - 1;
    return S_OK;
}

}  // namespace hostfake
