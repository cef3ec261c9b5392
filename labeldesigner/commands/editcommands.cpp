#include "labeldesigner/commands/editcommands.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/commands/addressbookpanel.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

bool pluginHasFocus(Plugin* p) {
    std::int32_t focus = 0;
    p->HasFocus(&focus);
    return focus != 0;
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
    if (Plugin* p = activePlugIn(frm); p && editTarget(frm) != EditTarget::Memo) {
        p->OnEditPaste(frm.Copies->value());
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
    if (Plugin* p = activePlugIn(frm); p && pluginHasFocus(p)) {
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
    switch (editTarget(frm)) {
    case EditTarget::Memo: panelOf(frm)->AddrMemo->selectAll(); break;
    case EditTarget::List: {
        QListWidget* list = panelOf(frm)->AddrLsb;
        list->setUpdatesEnabled(false);
        list->selectAll();
        list->setUpdatesEnabled(true);
        break;
    }
    case EditTarget::Editor: frm.RTFEditor()->Edit->selectAll(); break;
    case EditTarget::Label:
        if (Plugin* p = activePlugIn(frm)) p->OnEditSelectAll();
        else if (frm.DesignerMode) frm.handler().SelectAll();
        break;
    }
}

void EditUndoActionExecute(TMainFrm& frm) {
    if (Plugin* p = activePlugIn(frm); p && pluginHasFocus(p)) {
        p->OnEditUndo();
        return;
    }
    TAddressBookPanel* panel = panelOf(frm);
    if (panel && QApplication::focusWidget() == panel->AddrMemo && !panel->AddrMemo->isReadOnly()) {
        panel->AddrMemo->undo();
        return;
    }
    frm.EditUndo();
}

void EditRedoActionExecute(TMainFrm& frm) {
    if (Plugin* p = activePlugIn(frm)) {
        if (pluginHasFocus(p)) p->OnEditRedo();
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
        else if (Plugin* p = activePlugIn(frm)) p->OnEditPaste(frm.Copies->value());
        else frm.PasteBtnClick();
    });
    // the menu shows the object commands greyed where they would do nothing; once it is closed they
    // are as before, so their keys and the pad's menu stay live (each command checks its objects)
    auto before = std::make_shared<std::vector<std::pair<QAction*, bool>>>();
    QObject::connect(frm.EditMenu, &QMenu::aboutToHide, &frm, [before] {
        for (const auto& [a, enabled] : *before) a->setEnabled(enabled);
        before->clear();
    });
    // the menu's state for the memo and the list (the window sets it for the label and the editor)
    QObject::connect(frm.EditMenu, &QMenu::aboutToShow, &frm, [&frm, before] {
        const EditTarget t = editTarget(frm);
        // the object commands are the label's only: one object in design mode for its order,
        // properties and settings; one or more to resize or align
        before->clear();
        for (QAction* a : {frm.EditBringToFrontAction, frm.EditSendToBackAction, frm.EditResizeObjAction,
                           frm.EditAlignObjAction, frm.ObjectProperties1, frm.ObjectSettings1})
            before->emplace_back(a, a->isEnabled());
        const bool label = t == EditTarget::Label && frm.DesignerMode && !activePlugIn(frm);
        const int selected = label ? frm.handler().SelectedCount() : 0;
        for (QAction* a : {frm.EditBringToFrontAction, frm.EditSendToBackAction, frm.ObjectProperties1, frm.ObjectSettings1})
            a->setEnabled(selected == 1);
        for (QAction* a : {frm.EditResizeObjAction, frm.EditAlignObjAction}) a->setEnabled(selected >= 1);
        if (t == EditTarget::Memo) {
            TAddressBookPanel* panel = panelOf(frm);
            const bool selection = panel->AddrMemo->textCursor().hasSelection();
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            frm.Cut1->setEnabled(selection);
            frm.Copy1->setEnabled(selection);
            frm.Paste1->setEnabled(mime && mime->hasText());
            frm.Delete1->setEnabled(true);
            frm.SelectAll1->setEnabled(true);
            frm.Undo1->setEnabled(!panel->AddrMemo->isReadOnly() && panel->AddrMemo->document()->isUndoAvailable());
        } else if (t == EditTarget::List) {
            frm.Delete1->setEnabled(panelOf(frm)->selectedCount() > 0);
            frm.SelectAll1->setEnabled(true);
            frm.Cut1->setEnabled(false);
            frm.Copy1->setEnabled(false);
            frm.Paste1->setEnabled(false);
        }
    });
}

}  // namespace labeldesigner
