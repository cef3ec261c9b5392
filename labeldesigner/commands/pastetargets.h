#pragma once
// Addresses into the label's variable objects: the paste targets (`CollectPasteTargets`,
// `PasteIntoNextTarget`), and paste-and-print of the clipboard, a text file or a string through
// the paste-and-print object, printed one record per target by the print progress dialog.
#include "labeldesigner/common/outsidelibraries.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace labeldesigner {

class TMainFrm;
class TPexaPrintDlg;

// Fills frm.PasteTargets: the variable address objects, else the variable text, barcode and
// curved-text objects (several: the user picks them, unless automation drives the program).
// True when there are targets.
bool CollectPasteTargets(TMainFrm& frm);
// An address chosen in the address book: into the object edited in place, else into the next
// target (the first one when selectedEntries is 1). True when an object received it.
bool PasteIntoNextTarget(TMainFrm& frm, const QString& text, int selectedEntries);

// The print progress dialog over the window's label: texts into its objects by name, printed on
// the current printer; shown when `show`, else run without showing.
void setUpPrintDialog(TMainFrm& frm, TPexaPrintDlg& dlg, bool show);

// The paste-and-print object: the registered component when there is one, else our own (a
// record is a block of lines ended by a blank line; in a ".csv" file each line is a record whose
// comma-separated fields are its lines). Tests may install their own.
std::function<ITessaro*()>& tessaroFactory();
ITessaro* createBuiltInTessaro();

enum class TessaroSource { File = 0, Clipboard = 1, String = 2 };
bool TessaroPrintFromClipboard(TMainFrm& frm);
bool TessaroPrintFromFile(TMainFrm& frm, const QString& path);
bool TessaroPrintFromString(TMainFrm& frm, const QString& text);
bool TessaroPrintRecords(TMainFrm& frm, ITessaro& server, TessaroSource source);
void ClipboardTessaroActionExecute(TMainFrm& frm);
void FileTessaroActionExecute(TMainFrm& frm);

// Gives the window's Paste and Print commands (Edit menu, tray) and the automation's
// Tessaro methods these routines.
void installPasteAndPrintCommands(TMainFrm& frm);

}  // namespace labeldesigner
