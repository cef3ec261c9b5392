#pragma once
// The file types of the open dialog with shell plug-ins: the label file types and each plug-in's
// open filter in one "|"-joined filter, every plug-in taking the half-open range of filter
// indexes (from 1) its types occupy (`TShellAddIn::firstFilterIndex`, `filterIndexEnd`), and the
// plug-in a chosen filter index belongs to. `OpenDialogPreview` hands the dialog's preview to the
// plug-in of the chosen type, or to the label files.
#include <QString>
#include <optional>
#include <vector>

#include "labeldesigner/dialogs/labelfiledialogs.h"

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

// The preview side of an open dialog. With a plug-in the plug-in hears BeforePreviewDlg, each file
// pointed at (OnPreviewDlgSelChange) and paints the box through a lent drawing surface
// (OnPreviewDlgPaint); "No preview available." when it paints nothing. Without one the engine's
// label is set aside and each label file is drawn (LabelFilePreview).
class OpenDialogPreview {
public:
    OpenDialogPreview(TOpenPreviewDialog& dlg, int zoomAfter, TShellAddIn* addIn);
    ~OpenDialogPreview();
    OpenDialogPreview(const OpenDialogPreview&) = delete;
    OpenDialogPreview& operator=(const OpenDialogPreview&) = delete;
    TShellAddIn* addIn() const { return addIn_; }
    // A plug-in's type chosen: the side shown so far ends (AfterPreviewDlg(0) or the label
    // comes back) and the plug-in takes over.
    void toPlugIn(TShellAddIn* addIn);
    void toLabelFiles();  // a label type chosen
    // The dialog closed, with a file chosen or not: the plug-in hears AfterPreviewDlg, or the
    // label shown comes back. False when the plug-in failed the chosen file (shown): it is not
    // opened.
    bool end(bool ok);

private:
    bool endSide(bool ok);
    TOpenPreviewDialog& dlg_;
    int zoomAfter_;
    TShellAddIn* addIn_ = nullptr;
    std::optional<LabelFilePreview> labels_;
    bool ended_ = false;
};

}  // namespace labeldesigner
