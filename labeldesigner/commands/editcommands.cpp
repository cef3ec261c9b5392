#include "labeldesigner/commands/editcommands.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "platform/windowhandles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <memory>
#include <vector>

namespace labeldesigner {

namespace {

TAddressBookPanel* panelOf(TMainFrm& frm) { return addressBookPanel(frm); }

using Plugin = shellapi::IMarloxShellExtensible;

// The plug-in owns the keyboard when the focused control is the window it names, or inside it.
bool pluginOwnsTheKeyboard(Plugin* p) {
    std::int32_t handle = 0;
    p->GetFocusHandle(&handle);
    QWidget* window = handle > 0 ? platform::windowFromHandle(handle) : nullptr;
    for (QWidget* w = QApplication::focusWidget(); window && w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

// The host's own text box that holds the keyboard (a toolbar box's text), or none.
QLineEdit* focusedTextBox() {
    QWidget* w = QApplication::focusWidget();
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box;
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->findChild<QLineEdit*>();
    return nullptr;
}

// Deletes the selection, or the character after the caret (a line break whole).
template <class Edit>
void deleteForward(Edit* edit) {
    QTextCursor c = edit->textCursor();
    if (!c.hasSelection()) c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    edit->setTextCursor(c);
}

}  // namespace

EditTarget editTarget(TMainFrm& frm) {
    TAddressBookPanel* panel = panelOf(frm);
    QWidget* focus = QApplication::focusWidget();
    if (panel && !frm.PadActive) {
        if (focus == panel->AddrMemo) return EditTarget::Memo;
        if (focus == panel->AddrLsb) return EditTarget::List;
    }
    return frm.RTFEditor()->isOpen() ? EditTarget::Editor : EditTarget::Label;
}

void EditCutActionExecute(TMainFrm& frm) {
    if (editTarget(frm) == EditTarget::Memo) panelOf(frm)->AddrMemo->cut();
    else if (Plugin* p = activePlugIn(frm)) p->OnEditCut();
    else frm.EditCut();
}

void EditCopyActionExecute(TMainFrm& frm) {
    if (editTarget(frm) == EditTarget::Memo) panelOf(frm)->AddrMemo->copy();
    else if (Plugin* p = activePlugIn(frm)) p->OnEditCopy();
    else frm.EditCopy();
}

void EditPasteActionExecute(TMainFrm& frm) {
    // a plug-in's view pastes (and may print) only what is pasted into it; elsewhere the host
    // pastes into its own box, never into the hidden label
    if (Plugin* p = activePlugIn(frm); p && editTarget(frm) != EditTarget::Memo) {
        if (pluginOwnsTheKeyboard(p)) p->OnEditPaste(frm.CopiesCount());
        else if (QLineEdit* box = focusedTextBox()) box->paste();
        return;
    }
    if (editTarget(frm) == EditTarget::Memo) {
        TAddressBookPanel* panel = panelOf(frm);
        if (panel->AddrMemo->isReadOnly()) panel->BeginEntryEdit();
        panel->AddrMemo->paste();
        return;
    }
    frm.EditPaste();
}

void EditDeleteActionExecute(TMainFrm& frm) {
    if (Plugin* p = activePlugIn(frm); p && activePlugInHasFocus(frm)) {
        p->OnEditDelete();
        return;
    }
    switch (editTarget(frm)) {
    case EditTarget::Memo: {
        TAddressBookPanel* panel = panelOf(frm);
        if (panel->AddrMemo->isReadOnly()) panel->BeginEntryEdit();
        deleteForward(panel->AddrMemo);
        break;
    }
    case EditTarget::List: panelOf(frm)->DeleteSelectedEntries(); break;
    case EditTarget::Editor: deleteForward(frm.RTFEditor()->Edit); break;
    case EditTarget::Label:
        if (!activePlugIn(frm)) frm.handler().DeleteSelected();
        break;
    }
}

void EditSelectAllActionExecute(TMainFrm& frm) {
    // the memo, the text being edited, the plug-in's view, the address list, then the label
    const EditTarget target = editTarget(frm);
    if (target == EditTarget::Memo) panelOf(frm)->AddrMemo->selectAll();
    else if (frm.RTFEditor()->isOpen()) frm.RTFEditor()->Edit->selectAll();
    else if (Plugin* p = activePlugIn(frm)) p->OnEditSelectAll();
    else if (target == EditTarget::List) {
        QListWidget* list = panelOf(frm)->AddrLsb;
        list->setUpdatesEnabled(false);
        list->selectAll();
        list->setUpdatesEnabled(true);
    } else if (frm.DesignerMode) frm.handler().SelectAll();
}

void EditUndoActionExecute(TMainFrm& frm) {
    if (Plugin* p = activePlugIn(frm); p && activePlugInHasFocus(frm)) {
        p->OnEditUndo();
        return;
    }
    TAddressBookPanel* panel = panelOf(frm);
    // a memo being edited undoes its own typing; a read-only one has none, so the label's goes
    if (panel && QApplication::focusWidget() == panel->AddrMemo && !panel->AddrMemo->isReadOnly()) {
        panel->AddrMemo->undo();
        return;
    }
    if (activePlugIn(frm)) {  // the hidden label is not undone behind the plug-in's view
        if (QLineEdit* box = focusedTextBox()) box->undo();
        return;
    }
    frm.EditUndo();
}

void EditRedoActionExecute(TMainFrm& frm) {
    if (Plugin* p = activePlugIn(frm)) {
        if (activePlugInHasFocus(frm)) ShellHost::check(p->OnEditRedo(), QStringLiteral("OnEditRedo"));
        return;
    }
    frm.EditRedo();
}

void installEditCommands(TMainFrm& frm) {
    const auto rewire = [&frm](QAction* a, void (*run)(TMainFrm&)) {
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, &frm, [&frm, run] { run(frm); });
    };
    rewire(frm.Cut1, EditCutActionExecute);
    rewire(frm.Copy1, EditCopyActionExecute);
    rewire(frm.Paste1, EditPasteActionExecute);
    rewire(frm.Delete1, EditDeleteActionExecute);
    rewire(frm.SelectAll1, EditSelectAllActionExecute);
    rewire(frm.Undo1, EditUndoActionExecute);
    rewire(frm.Redo1, EditRedoActionExecute);
    rewire(frm.RightCut, EditCutActionExecute);
    rewire(frm.RightCopy, EditCopyActionExecute);
    rewire(frm.RightPaste, EditPasteActionExecute);
    QObject::disconnect(frm.PasteBtn, &QToolButton::clicked, nullptr, nullptr);
    // the toolbar's Paste: the memo, a plug-in's view (its own paste and print), else the label
    QObject::connect(frm.PasteBtn, &QToolButton::clicked, &frm, [&frm] {
        if (editTarget(frm) == EditTarget::Memo) EditPasteActionExecute(frm);
        else if (Plugin* p = activePlugIn(frm)) p->OnEditPaste(frm.CopiesCount());
        else frm.PasteBtnClick();
    });
    // the menu shows the object commands greyed where they would do nothing; once it is closed they
    // are as before, so their keys and the pad's menu stay live (each command checks its objects)
    auto before = std::make_shared<std::vector<std::pair<QAction*, bool>>>();
    QObject::connect(frm.EditMenu, &QMenu::aboutToHide, &frm, [before] {
        for (const auto& [a, enabled] : *before) a->setEnabled(enabled);
        before->clear();
    });
    // the Label Editor menu: the object commands are the label's only, not the memo's, the list's
    // or the text editor's: one object in design mode for its order, properties and settings; one
    // or more to resize or align
    auto objectsBefore = std::make_shared<std::vector<std::pair<QAction*, bool>>>();
    QObject::connect(frm.LabelEditorMenu, &QMenu::aboutToHide, &frm, [objectsBefore] {
        for (const auto& [a, enabled] : *objectsBefore) a->setEnabled(enabled);
        objectsBefore->clear();
    });
    QObject::connect(frm.LabelEditorMenu, &QMenu::aboutToShow, &frm, [&frm, objectsBefore] {
        objectsBefore->clear();
        for (QAction* a : {frm.EditBringToFrontAction, frm.EditSendToBackAction, frm.EditResizeObjAction,
                           frm.EditAlignObjAction, frm.ObjectProperties1, frm.ObjectSettings1})
            objectsBefore->emplace_back(a, a->isEnabled());
        const bool label = editTarget(frm) == EditTarget::Label && frm.DesignerMode && !activePlugIn(frm);
        const int selected = label ? frm.handler().SelectedCount() : 0;
        for (QAction* a : {frm.EditBringToFrontAction, frm.EditSendToBackAction, frm.ObjectProperties1, frm.ObjectSettings1})
            a->setEnabled(selected == 1);
        for (QAction* a : {frm.EditResizeObjAction, frm.EditAlignObjAction}) a->setEnabled(selected >= 1);
    });
    // the menu's state for the memo and the list (the window sets it for the label and the editor)
    QObject::connect(frm.EditMenu, &QMenu::aboutToShow, &frm, [&frm, before] {
        const EditTarget t = editTarget(frm);
        before->clear();
        if (Plugin* p = activePlugIn(frm); p && t != EditTarget::Memo) {
            // the plug-in sets its Edit items through the menu objects; Undo and Redo follow it
            // while it holds the keyboard. A failing answer is shown and ends the refresh.
            // once the menu is closed the items are live again: their keys reach the plug-in,
            // which checks for itself whether there is something to do
            for (QAction* a : {frm.Undo1, frm.Redo1, frm.Cut1, frm.Copy1, frm.Paste1, frm.Delete1, frm.SelectAll1,
                               frm.Tessaro1, frm.TessaroMenu->menuAction()})
                before->emplace_back(a, true);
            for (QAction* a : {frm.Cut1, frm.Copy1, frm.Paste1, frm.Delete1, frm.SelectAll1}) a->setEnabled(true);
            const auto ok = [](platform::com::HRESULT h, const char* call) {
                ShellHost::check(h, QString::fromLatin1(call));
                return platform::com::succeeded(h);
            };
            if (!ok(p->OnEditMenuClick(), "OnEditMenuClick")) return;
            std::int32_t undo = 0, redo = 0, tessaro = 0;
            if (activePlugInHasFocus(frm)) {
                if (!ok(p->CanUndo(&undo), "CanUndo") || !ok(p->CanRedo(&redo), "CanRedo")) return;
            }
            frm.Undo1->setEnabled(undo != 0);
            frm.Redo1->setEnabled(redo != 0);
            if (!ok(p->EnableTessaro(&tessaro), "EnableTessaro")) return;
            frm.enablePasteAndPrint(tessaro != 0);
        } else if (t == EditTarget::Memo) {
            TAddressBookPanel* panel = panelOf(frm);
            const bool selection = panel->AddrMemo->textCursor().hasSelection();
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            frm.Cut1->setEnabled(selection);
            frm.Copy1->setEnabled(selection);
            frm.Paste1->setEnabled(mime && mime->hasText());
            frm.Delete1->setEnabled(true);
            frm.SelectAll1->setEnabled(true);
            frm.Undo1->setEnabled(true);
            frm.Redo1->setEnabled(false);  // the label's redo is not the memo's
        } else if (t == EditTarget::List) {
            frm.Delete1->setEnabled(panelOf(frm)->selectedCount() > 0);
            frm.SelectAll1->setEnabled(true);
            frm.Cut1->setEnabled(false);
            frm.Copy1->setEnabled(false);
            frm.Paste1->setEnabled(frm.CanPasteIntoLabel());
            frm.Undo1->setEnabled(false);
            frm.Redo1->setEnabled(false);
        }
    });
}

}  // namespace labeldesigner
