#pragma once
// The file types of the open dialog with shell plug-ins: the label file types and each plug-in's
// open filter in one "|"-joined filter, every plug-in taking the half-open range of filter
// indexes (from 1) its types occupy (`TShellAddIn::firstFilterIndex`, `filterIndexEnd`), and the
// plug-in a chosen filter index belongs to.
#include <QString>
#include <vector>

namespace labeldesigner {

class TShellAddIn;

struct OpenDialogTypes {
    QString filter;
    QString defaultExtension;
    TShellAddIn* dialogAddIn = nullptr;  // the plug-in whose types come first, none for label files
};
// labelFilesOnly or no plug-in view (active none): the label types, then (unless labelFilesOnly)
// each plug-in's filter; else the active plug-in's first, the others', then the label types when
// the label editor is available.
OpenDialogTypes BuildOpenDialogTypes(const std::vector<TShellAddIn*>& plugins, TShellAddIn* active,
                                     bool labelFilesOnly, bool labelEditorAvailable);
// The first plug-in whose range holds the index, other than `current`; none for a label type.
TShellAddIn* PlugInForFilterIndex(const std::vector<TShellAddIn*>& plugins, int filterIndex,
                                  const TShellAddIn* current = nullptr);

}  // namespace labeldesigner
