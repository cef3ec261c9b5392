#include "officeaddin/word/wordaddin.h"

#include "officeaddin/base/addinsettings.h"
#include "officeaddin/base/addinstrings.h"

namespace officeaddin {

namespace {

// Word ends a cell's text with its end-of-cell mark (character 7).
QString cellLabel(QString text) { return text.replace(QChar(7), QChar(10)); }

}  // namespace

CWordAddIn::CWordAddIn(OutsideServers& servers, ComPtr<IWordApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Nivaro Word Add-in Button"), QStringLiteral("Marlox Nivaro Word Add-in Menu")),
      app_(std::move(app)) {}

void CWordEvent1::onEvent(int connection, DISPID id, std::vector<EventArgument>&) {
    if ((connection == ToolbarButton || connection == MenuItem) && id == kClickEvent) owner_.OnWordButtonClick();
}

void CWordAddIn::setUp() {
    CommandBars* bars = app_->GetCommandBars();
    if (!sink_) AddWordControls(bars);
    const HelpSettings help = readHelpSettings(QStringLiteral("Word"));
    setHelpTopic(help.file, help.index);
}

void CWordAddIn::disconnect() {
    if (!sink_) return;
    sink_->disconnect(CWordEvent1::ToolbarButton);
    sink_->disconnect(CWordEvent1::MenuItem);
    sink_.reset();
}

CWordEvent1& CWordAddIn::ensureSink() {
    if (!sink_) sink_ = std::make_unique<CWordEvent1>(*this);
    return *sink_;
}

void CWordAddIn::AddWordControls(CommandBars* bars) {
    if (!bars) raise(platform::com::E_POINTER);
    const QString oldTag = QStringLiteral("Marlox Nivaro");
    if (majorVersion() > 11) {
        RemoveTaggedControls(bars, oldTag, true);
        RemoveTaggedControls(bars, firstTag(), true);
    } else {
        RemoveTaggedControls(bars, oldTag, false);
        CommandBarControl* button = nullptr;
        if (CommandBar* standard = FindCommandBar(bars, QStringLiteral("Standard"))) {
            if (CommandBarControl* old = standard->FindControl(std::nullopt, oldTag, false)) old->Delete(false);
            button = standard->FindControl(std::nullopt, firstTag(), false);
            if (!button) {
                button = standard->Controls()->Add(msoControlButton, std::nullopt, true);
                button->SetVisible(false);
                if (!button->IsButton()) raise(platform::com::E_NOINTERFACE);
                button->SetCaption(QStringLiteral("Marlox Nivaro"));
                button->SetTooltipText(addinString(kPrintLabels));
                button->SetTag(firstTag());
                SetButtonFace(button);
                button->SetStyle(msoButtonIcon);
                button->SetVisible(true);
            }
        }
        if (button) {
            CWordEvent1& sink = ensureSink();
            sink.toolbarButton = button;
            if (!sink.connected(CWordEvent1::ToolbarButton))
                sink.connect(CWordEvent1::ToolbarButton, button, DIID_CommandBarButtonEvents);
        }
    }

    CommandBarControl* item = bars->FindControl(std::nullopt, secondTag());
    if (!item) {
        CommandBar* menuBar = bars->ActiveMenuBar();
        CommandBarControl* tools = menuBar ? menuBar->FindControl(30007, {}, false) : nullptr;
        CommandBarControls* popup = tools ? tools->PopupControls() : nullptr;
        CommandBarControl* after = menuBar ? menuBar->FindControl(31171, {}, true) : nullptr;
        if (popup) {
            item = popup->Add(msoControlButton, after ? std::optional<int>(after->Index() + 1) : std::nullopt, true);
            item->SetCaption(addinString(kPrintLabels));
            item->SetTag(secondTag());
            SetButtonFace(item);
            item->SetStyle(msoButtonIconAndCaption);
            item->SetVisible(true);
        }
    }
    if (item) {
        CWordEvent1& sink = ensureSink();
        sink.menuItem = item;
        if (!sink.connected(CWordEvent1::MenuItem)) sink.connect(CWordEvent1::MenuItem, item, DIID_CommandBarButtonEvents);
    }
}

void CWordAddIn::OnWordButtonClick() {
    try {
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        if (app_->DocumentsCount() != 0) {
            WordDocument* doc = app_->ActiveDocument();
            WordSelection* sel = doc ? doc->Selection() : nullptr;
            if (sel) {
                switch (sel->Type()) {
                case WordSelection::InsertionPoint:
                    if (sel->Information(WordSelection::WithInTable)) SendTablesText(doc ? doc->Tables() : sel->Tables());
                    else CaptureDocumentAddress();
                    break;
                case WordSelection::Normal:
                    if (sel->Tables()->Count() > 0) CaptureDocumentAddress();
                    else SendAddressText(sel->Text());
                    break;
                default:
                    if (sel->Information(WordSelection::WithInTable)) SendCellsText(sel->Cells());
                    break;
                }
            }
        }
        showPrintDialog(servers_.print.get());
        servers_.release();
    } catch (const ComError&) {
        // the command ends, and so do its servers: the next command starts with none of these labels
        servers_.release();
    }
}

bool CWordAddIn::CaptureDocumentAddress() {
    WordDocument* doc = app_->ActiveDocument();
    if (!doc) raise(platform::com::E_POINTER);
    const bool saved = doc->Saved();
    app_->SetScreenUpdating(false);
    bool found = false;
    bool inserted = false;
    try {
        if (WordEnvelope* envelope = doc->Envelope()) {
            try {
                envelope->Insert(true, false);
                inserted = true;
            } catch (const ComError&) {
            }
            if (inserted) {
                try {
                    const QString text = envelope->AddressText();
                    if (!text.isEmpty()) {
                        addLabelText(servers_.print.get(), text);
                        found = true;
                    }
                } catch (...) {
                    // the envelope never stays in the user's document, whatever failed after it
                    doc->Undo();
                    throw;
                }
            }
        }
        if (inserted) doc->Undo();
    } catch (...) {
        app_->SetScreenUpdating(true);
        doc->SetSaved(saved);
        throw;
    }
    app_->SetScreenUpdating(true);
    doc->SetSaved(saved);
    return found;
}

bool CWordAddIn::SendAddressText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    addLabelText(servers_.print.get(), trimmed);
    return true;
}

bool CWordAddIn::SendTablesText(WordTables* tables) {
    bool any = false;
    for (int i = 1; i <= tables->Count(); ++i) any = SendTableCells(tables->Item(i)) || any;
    return any;
}

bool CWordAddIn::SendTableCells(WordTable* table) {
    bool any = false;
    for (int r = 1; r <= table->RowCount(); ++r)
        for (int c = 1; c <= table->RowCellCount(r); ++c) any = SendAddressText(cellLabel(table->CellText(r, c))) || any;
    return any;
}

bool CWordAddIn::SendCellsText(WordCells* cells) {
    bool any = false;
    for (int i = 1; i <= cells->Count(); ++i) any = SendAddressText(cellLabel(cells->ItemText(i))) || any;
    return any;
}

}  // namespace officeaddin
