/*
 * Puts a button and, in the shown mode, a Quick Print popup on Excel's Standard bar and prints the
 * selected cells when one is clicked. setUp reads the settings and builds the controls; sinks lead
 * the clicks back to the host object. The button starts the print servers, turns the selection
 * into labels and shows the dialog, while a menu item opens its label file through the Marlox
 * automation object. Both commands take their text from CollectSelectionText and drop their
 * servers at the end, also after a failing call. The print server's events and the hide item can
 * change the shared uiMode_.
 */
#include "officeaddin/excel/exceladdin.h"

#include "officeaddin/base/addinsettings.h"
#include "officeaddin/base/addinstrings.h"

#include <QFileInfo>
#include <algorithm>

namespace officeaddin {

using namespace platform::com;

const QUuid IAddInPrintOptions::iid{"{FD509B98-1590-43EA-A335-0B0867DCA89F}"};

namespace {

// A failing call of a component ends the command that made it.
void checked(HRESULT h) {
    if (failed(h)) raise(h, takeErrorInfo());
}

// Takes args by value because Invoke wants a vector it may change. A null object raises E_POINTER,
// so a missing component ends the command just as a failing call does.
Variant call(IDispatch* object, DISPID id, std::vector<Variant> args = {}) {
    if (!object) raise(E_POINTER);
    Variant result;
    checked(object->Invoke(id, InvokeKind::Method, args, &result));
    return result;
}

// MarloxLbl's automation members.
constexpr DISPID kGetMarloxPrinters = 11, kGetMRULabelFiles = 301, kOpen2 = 302, kGetMRULabelFileCount = 303,
                 kGetMRULabelFileName = 304, kTessaroFromString = 603;
// The paste-and-print server's members.
constexpr DISPID kLoadRecordsFromText = 301, kGetRecordCount = 3, kGetRecordText = 4;

void info(int id) { showMessage(addinString(id), MessageIcon::Information); }

// A budget of exactly 0 is still printable: the selection used up its rows without exceeding them.
bool printable(const SelectionText& s) { return !s.text.isEmpty() && s.text != QLatin1String("\n") && s.budget >= 0; }

// The budget is looked at first, because a selection that is too long may also have no text
// collected yet.
void tellWhyNotPrintable(const SelectionText& s) { info(s.budget < 0 ? kMsgTooManyRows : kMsgSelectRange); }

}  // namespace

// Receives the print server's events (IAddInPrintEvents) for the Excel host object.
class CExcelAddIn::PrintEvents : public ComObject<IDispatch> {
public:
    explicit PrintEvents(CExcelAddIn& owner) : owner_(&owner) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        // The event interface is answered with the same IDispatch pointer, as its events arrive
        // through Invoke. A source may therefore ask for either id.
        if (iid != IUnknown::iid && iid != IDispatch::iid && iid != DIID_IAddInPrintEvents) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        if (args.size() > DispEventSink::kMaxEventArguments) return E_FAIL;
        // Only event 1 with a single argument, the new mode, is handled. Other events, and events
        // after detach, are answered with S_OK and have no effect.
        if (id != 1 || args.size() != 1 || !owner_) return S_OK;
        try {
            owner_->OnUIModeChanged(args[0].toInt());
        } catch (const ComError&) {
        }
        return S_OK;
    }
    // The sink is reference counted and the server may hold it longer than the host object lives;
    // clearing the pointer keeps a late event from reaching a destroyed owner.
    void detach() { owner_ = nullptr; }

private:
    CExcelAddIn* owner_;
};

void CExcelEvent1::onEvent(int connection, DISPID id, std::vector<EventArgument>&) {
    if (connection == 1 && id == kClickEvent) owner_.OnQuickPrintItemClick(file);
}

void CExcelEvent2::onEvent(int connection, DISPID id, std::vector<EventArgument>&) {
    if (connection == 1 && id == kClickEvent) owner_.OnExcelButtonClick();
}

CExcelAddIn::CExcelAddIn(OutsideServers& servers, ComPtr<IExcelApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Tessaro AddIn Button"), QStringLiteral("Marlox Tessaro AddIn Menu")),
      app_(std::move(app)) {}

// The sinks call back into this object, so they are cut off before its members go. Resetting
// buttonSink_ disconnects it through the DispEventSink destructor.
CExcelAddIn::~CExcelAddIn() {
    disconnectPrintEvents();
    releaseItemSinks();
    buttonSink_.reset();
}

void CExcelAddIn::setUp() {
    // The mode has to be read before UpdateExcelCommandBars, which decides from it whether the
    // popup is built.
    uiMode_ = readExcelUiMode();
    const HelpSettings help = readHelpSettings(QStringLiteral("Excel"));
    setHelpTopic(help.file, help.index);
    UpdateExcelCommandBars();
}

void CExcelAddIn::disconnect() {
    for (auto& sink : itemSinks_) sink->disconnect(1);
    itemSinks_.clear();
    if (buttonSink_) buttonSink_->disconnect(1);
    buttonSink_.reset();
}

void CExcelAddIn::releaseItemSinks() {
    for (auto& sink : itemSinks_) sink->disconnect(1);
    itemSinks_.clear();
}

// The member is set first because UpdateExcelCommandBars reads it. A failed write to the registry
// is ignored, so the new mode still applies to this session.
void CExcelAddIn::setUiMode(int mode) {
    uiMode_ = mode;
    writeExcelUiMode(mode);
    UpdateExcelCommandBars();
}

// Can be called repeatedly: the button is added only while it has no sink, the menu only while it
// has no item sinks. Without a Standard bar no sink is made, so the next call tries again. A mode
// other than the two known ones changes no visibility.
void CExcelAddIn::UpdateExcelCommandBars() {
    CommandBars* bars = app_->GetCommandBars();
    if (!buttonSink_) AddExcelButton(bars);
    if (uiMode_ == kUiModeHidden) {
        // The popup is hidden and not deleted, and its item sinks stay connected. Showing it again
        // later therefore reuses the items, with the recent files read when it was built.
        if (popup_) popup_->SetVisible(false);
        if (button()) button()->SetVisible(true);
    } else if (uiMode_ == kUiModeShown) {
        if (itemSinks_.empty()) AddQuickPrintMenu(bars);
        if (popup_) popup_->SetVisible(true);
        if (button()) button()->SetVisible(true);
    }
}

void CExcelAddIn::AddExcelButton(CommandBars* bars) {
    CommandBar* standard = FindCommandBar(bars, QStringLiteral("Standard"));
    if (!standard) return;
    // Removes a button with the same tag that is already on the bar, so that a new one does not
    // stand beside it.
    RemoveTaggedControls(standard, firstTag());
    CommandBarControl* b = standard->Controls()->Add(msoControlButton, std::nullopt, true);
    b->SetVisible(false);
    if (!b->IsButton()) raise(E_NOINTERFACE);
    b->SetVisible(true);
    b->SetCaption(QStringLiteral("Marlox Nivaro"));
    b->SetTooltipText(addinString(kQuickPrintTip));
    b->SetTag(firstTag());
    SetButtonFace(b);
    auto sink = std::make_unique<CExcelEvent2>(*this, b);
    sink->connect(1, b, DIID_CommandBarButtonEvents);
    buttonSink_ = std::move(sink);
}

// Returns true at once when the object is already held. Its users reset marlox_ when they finish,
// so the automation object lives for one command or one filling of the menu.
bool CExcelAddIn::holdMarlox() {
    if (marlox_) return true;
    ComPtr<IDispatch> object;
    if (failed(outsideServerFactory()(QString::fromLatin1(kMarloxAutomationProgId), &object)) || !object) return false;
    marlox_ = std::move(object);
    return true;
}

void CExcelAddIn::AddQuickPrintMenu(CommandBars* bars) {
    if (!holdMarlox()) return;
    try {
        if (CommandBar* standard = FindCommandBar(bars, QStringLiteral("Standard"))) {
            RemoveTaggedControls(standard, secondTag());
            CommandBarControl* popup = standard->Controls()->Add(msoControlPopup, std::nullopt, true);
            popup->SetVisible(false);
            popup->SetVisible(true);
            popup->SetCaption(addinString(kQuickPrint));
            popup->SetTooltipText(addinString(kQuickPrintTip));
            popup->SetTag(secondTag());
            // Must be set before FillQuickPrintMenu, which takes the popup's controls from this
            // member and raises E_POINTER without them.
            popup_ = popup;
            FillQuickPrintMenu();
        }
    } catch (...) {
        // Released on any exception, which then goes on to the caller; otherwise a failed filling
        // would keep the automation object alive.
        marlox_.reset();
        throw;
    }
    marlox_.reset();
}

// Needs marlox_ held and popup_ set. Each item gets its own sink that carries the file, so the
// click handler learns what to open without asking the menu.
void CExcelAddIn::FillQuickPrintMenu() {
    releaseItemSinks();
    CommandBarControls* controls = popup_ ? popup_->PopupControls() : nullptr;
    if (!controls) raise(E_POINTER);
    const QString pathList = call(marlox_.get(), kGetMRULabelFiles).toString();
    const int count = call(marlox_.get(), kGetMRULabelFileCount).toInt();
    auto addItem = [&](const QString& caption, const QString& description, bool beginsGroup, const QString& file) {
        CommandBarControl* item = controls->Add(msoControlButton, std::nullopt, true);
        item->SetCaption(caption);
        item->SetEnabled(true);
        item->SetVisible(true);
        item->SetDescriptionText(description);
        if (beginsGroup) item->SetBeginGroup(true);
        auto sink = std::make_unique<CExcelEvent1>(*this, item, file);
        sink->connect(1, item, DIID_CommandBarButtonEvents);
        itemSinks_.push_back(std::move(sink));
    };
    // One item per recent file MarloxLbl counts and has a path for, so an item always opens the
    // file it names; the file's name when MarloxLbl gives no display name.
    const QStringList paths = pathList.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // The smaller number wins: with a count of 5 and the list "a|b|c", three items are added, and
    // i stays a valid index into paths.
    const int files = std::min(count, int(paths.size()));
    for (int i = 0; i < files; ++i) {
        QString caption = call(marlox_.get(), kGetMRULabelFileName, {Variant(std::int32_t(i))}).toString();
        if (caption.isEmpty()) caption = QFileInfo(paths[i]).fileName();
        addItem(caption, paths[i], false, paths[i]);
    }
    addItem(addinString(kMore), addinString(kMoreTip), true, QString());
    // The click handler recognises this item by kHideItemFile alone, so that text must differ from
    // any real label path.
    addItem(addinString(kHideQuickPrint), addinString(kHideQuickPrintTip), true, kHideItemFile);
}

// Builds one line per row, cells parted by tabs, and leaves out rows without text. A row with "A"
// and "B" gives "A\tB\n"; in an area of one column the inner loop does not run and "A" gives
// "A\n". Without a selected range the text stays empty.
SelectionText CExcelAddIn::CollectSelectionText() {
    SelectionText out;
    ExcelRange* range = app_->SelectionRange();
    if (!range) return out;
    for (int a = 1; a <= range->AreaCount(); ++a) {
        ExcelArea* area = range->Area(a);
        // All areas share one budget, and blank rows count too. With 10 rows left, an area of 12
        // brings it to -2 and the collecting stops. Text of earlier areas may remain in the
        // result, so callers must check the budget and not just the text.
        out.budget -= area->RowCount();
        if (out.budget < 0) break;
        for (int r = 1; r <= area->RowCount(); ++r) {
            QString line;
            bool empty = true;
            for (int c = 1; c <= area->ColumnCount() - 1; ++c) {
                QString cell;
                if (area->CellText(r, c, &cell)) {
                    line += cell + QLatin1Char('\t');
                    if (!cell.isEmpty()) empty = false;
                }
            }
            QString last;
            if (area->CellText(r, area->ColumnCount(), &last)) line += last + QLatin1Char('\n');
            if (!last.isEmpty() || !empty) out.text += line;
        }
    }
    return out;
}

// The automation object is fetched for this click and dropped at the end. When Open2 answers false
// the command ends without printing or a message.
void CExcelAddIn::OnQuickPrintItemClick(const QString& fileText) {
    try {
        if (!holdMarlox()) return;
        if (call(marlox_.get(), kGetMarloxPrinters).toString().isEmpty()) {
            info(kMsgNoPrinter);
        } else if (fileText == kHideItemFile) {
            // fileText refers to the string inside the sink whose event is running. Hiding leaves
            // itemSinks_ alone, so the sink survives its own call; refilling the menu here would
            // destroy it.
            setUiMode(kUiModeHidden);
        } else if (call(marlox_.get(), kOpen2, {Variant(fileText)}).toBool()) {
            const SelectionText s = CollectSelectionText();
            if (printable(s)) call(marlox_.get(), kTessaroFromString, {Variant(s.text)});
            else tellWhyNotPrintable(s);
        }
    } catch (const ComError&) {
    }
    marlox_.reset();
}

void CExcelAddIn::connectPrintEvents() {
    printEventSource_ = servers_.print.as<IEventSource>();
    if (!printEventSource_) return;
    auto* sink = new PrintEvents(*this);
    printEvents_ = ComPtr<IDispatch>::adopt(sink);
    // When the server refuses the sink, everything is undone, so disconnectPrintEvents later finds
    // nothing to end and the command goes on without mode events.
    if (failed(printEventSource_->Advise(printEvents_.get()))) {
        sink->detach();
        printEvents_.reset();
        printEventSource_.reset();
    }
}

void CExcelAddIn::disconnectPrintEvents() {
    // The server is told to drop the sink before the sink loses its owner. The cast below holds
    // because printEvents_ is filled only by connectPrintEvents, with a PrintEvents object.
    // Calling this without a connection does nothing.
    if (printEventSource_) printEventSource_->Advise(nullptr);
    if (printEvents_) static_cast<PrintEvents*>(printEvents_.get())->detach();
    printEvents_.reset();
    printEventSource_.reset();
}

// Runs the whole print command: start the servers, pass help topic and modes, load the selection
// as records, add one label per record, show the dialog, then release. The print events are
// connected early so that a mode change in the dialog can reach OnUIModeChanged.
void CExcelAddIn::OnExcelButtonClick() {
    try {
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        connectPrintEvents();
        // a mode the server refuses ends the command, as any failing call does
        if (auto labels = servers_.print.as<IAddInPrintLabels>()) checked(labels->SetInputMode(1));
        ComPtr<IAddInPrintOptions> options;
        // The UI mode goes to the server only up to major version 11. For 12 options stays null,
        // which also skips the reading back below. A version that could not be read is 0 and
        // counts as old.
        if (majorVersion() <= 11) {
            options = servers_.print.as<IAddInPrintOptions>();
            if (options) checked(options->put_UIMode(uiMode_));
        }
        if (!pasteAndPrint_) {
            ComPtr<IDispatch> server;
            if (succeeded(outsideServerFactory()(QString::fromLatin1(kPasteAndPrintProgId), &server)) && server)
                pasteAndPrint_ = std::move(server);
        }
        // Without the paste-and-print server no label is added and no dialog appears; the command
        // goes straight to the release.
        if (pasteAndPrint_) {
            const SelectionText s = CollectSelectionText();
            if (printable(s)) {
                call(pasteAndPrint_.get(), kLoadRecordsFromText, {Variant(s.text)});
                // The server decides how the text splits into records, so the number of labels
                // comes from it and not from the rows selected.
                const int n = call(pasteAndPrint_.get(), kGetRecordCount).toInt();
                for (int i = 0; i < n; ++i)
                    addLabelText(servers_.print.get(),
                                 call(pasteAndPrint_.get(), kGetRecordText, {Variant(std::int32_t(i))}).toString());
                showPrintDialog(servers_.print.get());
            } else {
                tellWhyNotPrintable(s);
            }
            // Picks up a mode changed on the server's side. If an event has already brought the
            // change, both values are equal and it is not stored a second time.
            if (options) {
                std::int32_t mode = uiMode_;
                if (succeeded(options->get_UIMode(&mode)) && mode != uiMode_) setUiMode(mode);
            }
        }
        pasteAndPrint_.reset();
        disconnectPrintEvents();
        servers_.release();
    } catch (const ComError&) {
        // the command ends, and so do its servers: the next command starts with none of these labels
        pasteAndPrint_.reset();
        // The events are ended before the servers are released, as in the normal course above, so
        // that the sink is detached while the server is still there to be told.
        disconnectPrintEvents();
        servers_.release();
    }
}

// Called from the print server's event; the mode is stored for the user and the command bars
// follow at once, even while the print command is still running.
void CExcelAddIn::OnUIModeChanged(int mode) { setUiMode(mode); }

}  // namespace officeaddin
