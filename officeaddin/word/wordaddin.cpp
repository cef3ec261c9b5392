#include "officeaddin/word/wordaddin.h"

namespace officeaddin {

namespace {

// Word ends a cell's text with its end-of-cell mark (character 7).
QString cellLabel(QString text) { return text.replace(QChar(7), QChar(10)); }

}  // namespace

CWordAddIn::CWordAddIn(OutsideServers& servers, ComPtr<IWordApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Nivaro Word Add-in Button"), QStringLiteral("Marlox Nivaro Word Add-in Menu")),
      app_(std::move(app)) {}

void CWordAddIn::setUp() {}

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
        // the command ends; the servers stay until the next command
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
                const QString text = envelope->AddressText();
                if (!text.isEmpty()) {
                    addLabelText(servers_.print.get(), text);
                    found = true;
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
