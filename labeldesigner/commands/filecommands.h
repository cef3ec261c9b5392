#pragma once
// The File menu's label-file commands of the main window (Open, Save, Save As, Revert to Saved),
// the recent-files box and Print, on the label engine's own file format. File dialogs and message
// boxes go through `mainFrmDialogs()`.
#include <QString>

class QFileDialog;

namespace labeldesigner {

class TMainFrm;

// The label file types of the open dialog, description and pattern joined with "|".
QString labelOpenFilter();
// Number of entries of a "|" joined dialog filter.
int CountFilterEntries(const QString& filter);

// The open dialog on the label file types; true when a label was opened.
bool OpenLabelWithDialog(TMainFrm& frm, bool labelFilesOnly);
void OpenLabelActionExecute(TMainFrm& frm);
void SaveLabelActionExecute(TMainFrm& frm);    // Ctrl+S; sets SaveSucceeded
void SaveLabelAsActionExecute(TMainFrm& frm);  // sets SaveSucceeded
void RevertToSavedActionExecute(TMainFrm& frm);
void FileMenuClick(TMainFrm& frm);  // Revert to Saved only for a label with a file
// An item of the recent-files box chosen: a recent file, "More..." or "Create a new label...".
void MRULabelFilesLsbSelect(TMainFrm& frm, int index);
void PrintLabelActionExecute(TMainFrm& frm);  // Ctrl+P and the toolbar's print button

// Gives the window these commands (its menu, keys, print button and recent-files box call them).
void installLabelFileCommands(TMainFrm& frm);

}  // namespace labeldesigner
