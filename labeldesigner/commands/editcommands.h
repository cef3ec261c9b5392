#pragma once
// The Edit menu's clipboard, delete, select-all, undo and redo commands over their four targets:
// the address memo or the address list of the address-book panel (when the pad was not used
// since), the in-place text editor, or the label's selected objects.
namespace labeldesigner {

class TMainFrm;

enum class EditTarget { Memo, List, Editor, Label };
EditTarget editTarget(TMainFrm& frm);

void EditCutActionExecute(TMainFrm& frm);
void EditCopyActionExecute(TMainFrm& frm);
void EditPasteActionExecute(TMainFrm& frm);
void EditDeleteActionExecute(TMainFrm& frm);
void EditSelectAllActionExecute(TMainFrm& frm);
void EditUndoActionExecute(TMainFrm& frm);
void EditRedoActionExecute(TMainFrm& frm);

// Gives the window's Edit menu, right-click menu and Paste button these commands.
void installEditCommands(TMainFrm& frm);

}  // namespace labeldesigner
