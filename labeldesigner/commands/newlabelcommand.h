#pragma once
// File ▸ New Label... (and "Create a new label..." of the recent-files box): the New Label dialog
// on the current label's type; after OK and the save question, a new label of the chosen type
// in the designer with an empty text object open for typing. In a shell plug-in's view, after the
// save question, the plug-in's own new label (`OnNew`).
namespace labeldesigner {

class TMainFrm;

// True when a new label was made.
bool NewLabelWithDialog(TMainFrm& frm);
void NewLabelCommand(TMainFrm& frm);
// Gives the window the command "New Label".
void installNewLabelCommand(TMainFrm& frm);

}  // namespace labeldesigner
