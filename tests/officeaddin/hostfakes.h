/*
 * Models the Excel, Word and Outlook objects the add-in talks to, in memory and without Office.
 * One Application answers as any of the three hosts, depending on its flags, and leads to command
 * bars, selections, documents and windows that a test fills in through public fields. What the
 * add-in does is read back from the same fields or from logs kept in call order. Events run the
 * other way: a test calls click, switchTo or fire, which reaches the sinks advised on a FakePoint.
 * Indices follow Office and start at 1, while the containers behind them start at 0.
 */
#pragma once
// Recording fakes of the Office applications' object models.
#include "fakes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace fakes {

// A connection point keeping its sinks by cookie; `fire` calls each sink still advised, so a
// sink may leave during the event.
class FakePoint : public ConnectionPoint {
public:
    // Not owned: a sink has to call Unadvise before it is destroyed, or the next fire would call a
    // dead object.
    std::map<std::uint32_t, EventSink*> sinks;
    // Starts at 1, so 0 is not handed out first and can mean "not advised". Numbers aren't taken
    // back after Unadvise, so an old cookie doesn't hit a newer sink.
    std::uint32_t next = 1;
    HRESULT Advise(EventSink* sink, std::uint32_t* cookie) override {
        *cookie = next++;
        sinks[*cookie] = sink;
        return S_OK;
    }
    // A second Unadvise with the same cookie fails, because the first one erased the entry.
    HRESULT Unadvise(std::uint32_t cookie) override { return sinks.erase(cookie) ? S_OK : E_FAIL; }
    void fire(DISPID id, std::vector<EventArgument> args = {}) {
        // Walks a copy because Unadvise erases from the map during the loop. The look-up before
        // each call skips sinks that have left: if sink 1 removes sink 2, then 2 isn't called. A
        // sink advised during the event waits for the next one.
        const auto copy = sinks;
        for (const auto& [cookie, sink] : copy)
            if (sinks.count(cookie)) sink->Invoke(id, args);
    }
};

// An event source with one connection point.
class FakeSource : public EventSource {
public:
    explicit FakeSource(QUuid iid) : iid(iid) {}
    QUuid iid;
    FakePoint point;
    // Null for any other interface, as from a source that doesn't offer those events.
    ConnectionPoint* FindConnectionPoint(const QUuid& i) override { return i == iid ? &point : nullptr; }
};

class FakeControls;
// A command-bar control with what the add-in set on it.
class FakeControl : public CommandBarControl {
public:
    FakeControl(FakeControls* owner, int type, int id = 0);
    FakeControls* owner;
    int type, id;
    QString caption, description, tag, tooltip;
    bool visible = true, enabled = true, beginGroup = false, deleted = false, temporary = false;
    int style = 0;
    bool picture = false, mask = false;
    // Filled by SetVisible alone, so the initial visible state isn't in it, and setting the same
    // value twice gives two entries.
    std::vector<QString> visibility;  // "0"/"1" per Visible change, in order
    FakePoint clicks;
    std::unique_ptr<FakeControls> popup;

    ConnectionPoint* FindConnectionPoint(const QUuid& iid) override {
        // Only buttons have click events; a popup gives null even for the right interface.
        return iid == DIID_CommandBarButtonEvents && type == msoControlButton ? &clicks : nullptr;
    }
    void SetCaption(const QString& t) override { caption = t; }
    void SetDescriptionText(const QString& t) override { description = t; }
    void SetTag(const QString& t) override { tag = t; }
    void SetTooltipText(const QString& t) override { tooltip = t; }
    // Keeps the last state and also the history, which shows a control that was hidden and shown
    // again within one command.
    void SetVisible(bool on) override {
        visible = on;
        visibility.push_back(on ? "1" : "0");
    }
    void SetEnabled(bool on) override { enabled = on; }
    void SetBeginGroup(bool on) override { beginGroup = on; }
    void Delete(bool temporary) override;
    int Index() override;
    bool IsButton() override { return type == msoControlButton; }
    void SetStyle(int s) override { style = s; }
    void SetPicture(const QImage& p) override { picture = !p.isNull(); }
    void SetMask(const QImage& m) override { mask = !m.isNull(); }
    CommandBarControls* PopupControls() override;
    // Plays a user's click. The sinks get a pointer to cancel, which is a local, so it is valid
    // only during the call; what they write there is dropped.
    void click() {
        bool cancel = false;
        clicks.fire(kClickEvent, {EventArgument(static_cast<CommandBarControl*>(this)), EventArgument(&cancel)});
    }
};

class FakeControls : public CommandBarControls {
public:
    // The visible order, as plain pointers into storage.
    std::vector<FakeControl*> items;  // in order; deleted ones leave the list
    // Owns the controls and drops none, so a test can still read `deleted` and the other fields of
    // a control after the add-in has removed it.
    std::vector<std::unique_ptr<FakeControl>> storage;
    CommandBarControl* Add(int type, std::optional<int> before, bool temporary) override {
        storage.push_back(std::make_unique<FakeControl>(this, type));
        FakeControl* c = storage.back().get();
        c->temporary = temporary;
        // Turns the 1-based position into an offset and keeps it in range. With three items, 2
        // gives offset 1, 0 gives 0 and 9 gives 3, the end; without a position the control is
        // appended.
        const std::size_t at = before ? std::min<std::size_t>(std::max(*before, 1) - 1, items.size()) : items.size();
        items.insert(items.begin() + at, c);
        return c;
    }
    // Puts in a control that counts as there already. Unlike those from Add it can have an id,
    // which look-ups by id need.
    FakeControl* place(int type, int id, const QString& tag = {}) {
        auto* c = static_cast<FakeControl*>(Add(type, std::nullopt, false));
        c->id = id;
        c->tag = tag;
        return c;
    }
    // An unset id or a null tag matches anything, so with neither given the first control is
    // returned. The search goes depth first: the contents of a popup come before the popup's next
    // neighbour.
    FakeControl* find(std::optional<int> id, const QString& tag, bool recursive) {
        for (FakeControl* c : items) {
            if ((!id || c->id == *id) && (tag.isNull() || c->tag == tag)) return c;
            if (recursive && c->popup)
                if (FakeControl* inner = c->popup->find(id, tag, true)) return inner;
        }
        return nullptr;
    }
    QStringList tags() const {
        QStringList out;
        for (FakeControl* c : items) out << c->tag;
        return out;
    }
};

// Defined outside the class, since FakeControls must be complete before one can be created. Only
// popups get a child list; for other types PopupControls returns null.
inline FakeControl::FakeControl(FakeControls* o, int t, int i) : owner(o), type(t), id(i) {
    if (t == msoControlPopup) popup = std::make_unique<FakeControls>();
}
inline void FakeControl::Delete(bool) {
    deleted = true;
    // Takes the control out of the order only; storage keeps the object, and this pointer stays
    // valid. Deleting it again erases nothing.
    std::erase(owner->items, this);
}
inline int FakeControl::Index() {
    auto it = std::find(owner->items.begin(), owner->items.end(), this);
    // 1-based. A control that has been deleted isn't found and gets the position after the last
    // one: with two items left, 3.
    return int(it - owner->items.begin()) + 1;
}
inline CommandBarControls* FakeControl::PopupControls() { return popup.get(); }

class FakeBar : public CommandBar {
public:
    explicit FakeBar(QString n) : name(std::move(n)) {}
    QString name;
    FakeControls controls;
    QString Name() override { return name; }
    CommandBarControls* Controls() override { return &controls; }
    // Searches only this bar, and its popups when recursive is set.
    CommandBarControl* FindControl(std::optional<int> id, const QString& tag, bool recursive) override {
        return controls.find(id, tag, recursive);
    }
};

class FakeBars : public CommandBars {
public:
    // Held through unique_ptr so that pointers returned by add stay valid when the vector grows.
    std::vector<std::unique_ptr<FakeBar>> bars;
    // Null until a test or office() sets it; ActiveMenuBar then returns null, as for a host
    // without a menu bar.
    FakeBar* menuBar = nullptr;
    FakeBar* add(const QString& name) {
        bars.push_back(std::make_unique<FakeBar>(name));
        return bars.back().get();
    }
    // A bar set as Office starts it: "Standard", and a menu bar with the Tools popup (30007)
    // holding the control 31171 between two others.
    static std::unique_ptr<FakeBars> office(bool withTools = true, bool with31171 = true) {
        // "Standard" must be added first, because standard() returns the front bar.
        auto b = std::make_unique<FakeBars>();
        b->add("Standard");
        b->menuBar = b->add("Menu Bar");
        if (withTools) {
            FakeControl* tools = b->menuBar->controls.place(msoControlPopup, 30007);
            // The neighbours 1 and 3 make positions meaningful: 31171 has index 2 in the popup, so
            // a control added before or after it can be told from one put at either end.
            tools->popup->place(msoControlButton, 1);
            if (with31171) tools->popup->place(msoControlButton, 31171);
            tools->popup->place(msoControlButton, 3);
        }
        return b;
    }
    // Needs at least one bar.
    FakeBar* standard() { return bars.front().get(); }
    FakeControls* tools() {
        // Not recursive: the Tools popup must lie directly on the menu bar. Without a menu bar or
        // popup the result is null.
        FakeControl* t = menuBar ? menuBar->controls.find(30007, {}, false) : nullptr;
        return t ? t->popup.get() : nullptr;
    }
    int Count() override { return int(bars.size()); }
    // Index 0 or one past Count throws through at(), so a wrong loop bound in the caller shows at
    // once.
    CommandBar* Item(int i) override { return bars.at(i - 1).get(); }
    CommandBar* ActiveMenuBar() override { return menuBar; }
    CommandBarControl* FindControl(std::optional<int> id, const QString& tag) override {
        // Bars are searched in the order they were added, with their popups, so a control on
        // "Standard" is found before an equal one in the menu bar.
        for (auto& bar : bars)
            if (FakeControl* c = bar->controls.find(id, tag, true)) return c;
        return nullptr;
    }
};

// An application object that answers the interfaces it is given.
class Application : public ComObject<IDispatch, IExcelApplication, IWordApplication, IOutlookApplication> {
public:
    // Decide which application interfaces QueryInterface admits to. Several may be set at once,
    // which a test of the detection order needs.
    bool excel = false, word = false, outlook = false;
    QString version;

    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        // IDispatch is answered whatever the flags, so an application that is none of the three
        // hosts can still be passed to the add-in.
        if (iid == IUnknown::iid || iid == IDispatch::iid) *out = static_cast<IDispatch*>(this);
        else if (iid == IExcelApplication::iid && excel) *out = static_cast<IExcelApplication*>(this);
        else if (iid == IWordApplication::iid && word) *out = static_cast<IWordApplication*>(this);
        else if (iid == IOutlookApplication::iid && outlook) *out = static_cast<IOutlookApplication*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // Offers no late-bound members; the add-in has to reach the application through the typed
    // interfaces.
    HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
    QString Version() override { return version; }
    std::unique_ptr<FakeBars> bars = FakeBars::office();
    CommandBars* GetCommandBars() override { return bars.get(); }

    // Excel
    ExcelRange* range = nullptr;
    ExcelRange* SelectionRange() override { return range; }

    // Word
    int documents = 1;
    WordDocument* document = nullptr;
    // The active document writes here as well, so the order of screen updating, insertion and undo
    // can be compared in one list.
    QStringList log;  // ScreenUpdating and document calls, in order
    int DocumentsCount() override { return documents; }
    WordDocument* ActiveDocument() override { return document; }
    void SetScreenUpdating(bool on) override { log << QString("ScreenUpdating=%1").arg(on); }

    // Outlook
    OutlookContact* inspectorContact = nullptr;
    OutlookContact* ActiveInspectorContact() override { return inspectorContact; }
    FakeSource inspectors{DIID_InspectorsEvents}, explorers{DIID_ExplorersEvents};
    OutlookExplorer* activeExplorer = nullptr;
    bool offersExplorers = true;
    EventSource* Inspectors() override { return &inspectors; }
    // With offersExplorers off there is no source to advise on, and the caller has to cope with
    // null.
    EventSource* Explorers() override { return offersExplorers ? &explorers : nullptr; }
    OutlookExplorer* ActiveExplorer() override { return activeExplorer; }
};

inline ComPtr<Application> makeApplication() { return ComPtr<Application>::adopt(new Application); }

// Word tables as rows of cell texts.
class FakeTable : public WordTable {
public:
    std::vector<QStringList> rows;
    int RowCount() override { return int(rows.size()); }
    // Asked row by row, because Word rows may differ in length, as they do with merged cells.
    int RowCellCount(int r) override { return int(rows.at(r - 1).size()); }
    QString CellText(int r, int c) override { return rows.at(r - 1).at(c - 1); }
};
class FakeTables : public WordTables {
public:
    std::vector<FakeTable*> items;
    int Count() override { return int(items.size()); }
    WordTable* Item(int i) override { return items.at(i - 1); }
};
class FakeCells : public WordCells {
public:
    QStringList texts;
    int Count() override { return int(texts.size()); }
    QString ItemText(int i) override { return texts.at(i - 1); }
};
class FakeSelection : public WordSelection {
public:
    int type = InsertionPoint;
    bool inTable = false;
    FakeTables tables;
    FakeCells cells;
    QString text;
    int Type() override { return type; }
    // Answers one question only; any other kind of information is false. inTable is independent of
    // tables and cells, so a test has to set them to match.
    bool Information(int t) override { return t == WithInTable && inTable; }
    WordTables* Tables() override { return &tables; }
    WordCells* Cells() override { return &cells; }
    QString Text() override { return text; }
};
class FakeDocument;
class FakeEnvelope : public WordEnvelope {
public:
    FakeDocument* doc = nullptr;
    QString address;
    bool insertFails = false, addressFails = false;
    // Defined after FakeDocument, whose members it uses.
    void Insert(bool extractAddress, bool omitReturnAddress) override;
    QString AddressText() override {
        if (addressFails) officeaddin::raise(E_FAIL);
        return address;
    }
};
class FakeDocument : public WordDocument {
public:
    // The envelope points back to its document, so a copied document would have an envelope that
    // still changes the original.
    explicit FakeDocument(Application& app) : app_(app) { envelope.doc = this; }
    bool saved = true;
    bool hasEnvelope = true;
    FakeTables tables;
    FakeSelection selection;
    FakeEnvelope envelope;
    bool Saved() override { return saved; }
    void SetSaved(bool s) override {
        saved = s;
        // Only calls made through the interface are logged; the envelope changes the field
        // directly, so its effect isn't mistaken for a call by the add-in.
        app_.log << QString("Saved=%1").arg(s);
    }
    WordTables* Tables() override { return &tables; }
    WordEnvelope* Envelope() override { return hasEnvelope ? &envelope : nullptr; }
    WordSelection* Selection() override { return &selection; }
    void Undo() override { app_.log << "Undo"; }
    Application& app_;
};
inline void FakeEnvelope::Insert(bool extractAddress, bool omitReturnAddress) {
    // Logged before the failure, so a refused insertion can still be seen in the list.
    doc->app_.log << QString("Insert(%1,%2)").arg(extractAddress).arg(omitReturnAddress);
    if (insertFails) officeaddin::raise(E_FAIL);
    doc->saved = false;  // the envelope changes the document
}

// An Outlook contact; reading the property `failAt` fails (Outlook refusing access).
class Contact : public OutlookContact {
public:
    QMap<QString, QString> properties;
    QString failAt;
    QString Property(const QString& name) override {
        if (name == failAt) officeaddin::raise(E_FAIL);
        // An unset property reads as a null string and isn't added to the map.
        return properties.value(name);
    }
};
class Items : public OutlookItems {
public:
    std::vector<Contact*> items;  // null: an item that is no contact
    int Count() override { return int(items.size()); }
    // A null entry counts in Count, so the caller has to test each item before using it.
    OutlookContact* ContactItem(int i) override { return items.at(i - 1); }
};

// Outlook windows with their own command bars.
class FakeInspector : public OutlookInspector {
public:
    // Not owned: the bar set must outlive the inspector. Two windows pointing to one set see each
    // other's controls.
    FakeBars* bars = nullptr;  // shared by the windows of one bar set
    Contact* contact = nullptr;
    FakeSource events{DIID_InspectorEvents};
    ConnectionPoint* FindConnectionPoint(const QUuid& iid) override { return events.FindConnectionPoint(iid); }
    CommandBars* GetCommandBars() override { return bars; }
    OutlookContact* CurrentContact() override { return contact; }
};
class FakeExplorer : public OutlookExplorer {
public:
    // Built without the Tools popup, so tools() returns null for an explorer's bars.
    std::unique_ptr<FakeBars> bars = FakeBars::office(false);
    int folderType = 0;  // 0 mail, 2 contacts
    Items selection;
    FakeSource events{DIID_ExplorerEvents};
    ConnectionPoint* FindConnectionPoint(const QUuid& iid) override { return events.FindConnectionPoint(iid); }
    CommandBars* GetCommandBars() override { return bars.get(); }
    int CurrentFolderItemType() override { return folderType; }
    OutlookItems* Selection() override { return &selection; }
    void switchTo(int type) {
        // The type changes before the event, because a sink that handles the switch asks for the
        // current folder type and must get the new one.
        folderType = type;
        events.point.fire(kFolderSwitchEvent);
    }
};

// Excel areas as rows of cell texts, all of one width.
class FakeArea : public ExcelArea {
public:
    std::vector<QStringList> rows;
    int RowCount() override { return int(rows.size()); }
    // The first row sets the width for the whole area, and an area without rows has width 0. A
    // shorter later row would be read past its end.
    int ColumnCount() override { return rows.empty() ? 0 : int(rows.front().size()); }
    bool CellText(int r, int c, QString* text) override {
        *text = rows.at(r - 1).at(c - 1);
        // Reading a cell always succeeds here; an empty cell gives empty text and not a failure.
        return true;
    }
};
class FakeRange : public ExcelRange {
public:
    std::vector<FakeArea> areas;
    int AreaCount() override { return int(areas.size()); }
    // Points into the vector, so assigning new areas invalidates what was returned before.
    ExcelArea* Area(int i) override { return &areas.at(i - 1); }
};

}  // namespace fakes
