/*
 * Builds the filter text of the open dialog and keeps its preview in step with the chosen type.
 * BuildOpenDialogTypes writes each index range into the plug-in itself, and PlugInForFilterIndex
 * reads it there, so its answers hold for the latest build only. OpenDialogPreview has at most one
 * side on at a time, a plug-in or the label files, and each change goes through endSide before the
 * new side starts.
 */
#include "labeldesigner/commands/openfilter.h"

#include "labeldesigner/commands/filecommands.h"
#include "labeldesigner/shell/shelladdinmgr.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/devicecontexts.h"

#include <QPainter>

namespace labeldesigner {

namespace {

// Appends a plug-in's types, giving it the indexes after `next`.
void append(OpenDialogTypes& t, TShellAddIn* a, int& next) {
    if (!t.filter.isEmpty()) t.filter += u'|';
    t.filter += a->openFilter;
    // With two label types ahead, next is 3; a plug-in with three types then gets indexes 3, 4 and
    // 5, its end is 6, and the following plug-in starts at 6.
    a->firstFilterIndex = next;
    a->filterIndexEnd = next + CountFilterEntries(a->openFilter);
    next = a->filterIndexEnd;
}

}  // namespace

OpenDialogTypes BuildOpenDialogTypes(const std::vector<TShellAddIn*>& plugins, TShellAddIn* active,
                                     bool labelFilesOnly, bool labelEditorAvailable) {
    OpenDialogTypes t;
    // A range from 0 to 0 holds no index, so ranges left by an earlier dialog cannot match when
    // only label files are listed.
    for (TShellAddIn* a : plugins) a->firstFilterIndex = a->filterIndexEnd = 0;
    const QString labels = labelOpenFilter();
    int next = 1;
    if (labelFilesOnly || !active) {
        t.filter = labels;
        next += CountFilterEntries(labels);
        if (!labelFilesOnly)
            for (TShellAddIn* a : plugins) append(t, a, next);
        t.defaultExtension = QStringLiteral("NVL");
        return t;
    }
    append(t, active, next);
    for (TShellAddIn* a : plugins)
        if (a != active) append(t, a, next);
    if (labelEditorAvailable) t.filter += u'|' + labels;
    t.defaultExtension = active->defaultExtension;
    t.dialogAddIn = active;
    return t;
}

TShellAddIn* PlugInForFilterIndex(const std::vector<TShellAddIn*>& plugins, int filterIndex, const TShellAddIn* current) {
    // An index of the current plug-in also gives none, so a caller passing `current` cannot tell
    // from the result alone that a label type was chosen.
    for (TShellAddIn* a : plugins)
        if (a != current && a->firstFilterIndex <= filterIndex && filterIndex < a->filterIndexEnd) return a;
    return nullptr;
}

OpenDialogPreview::OpenDialogPreview(TOpenPreviewDialog& dlg, int zoomAfter, TShellAddIn* addIn)
    : dlg_(dlg), zoomAfter_(zoomAfter) {
    if (addIn) toPlugIn(addIn);
    else toLabelFiles();
}

OpenDialogPreview::~OpenDialogPreview() { end(false); }

bool OpenDialogPreview::endSide(bool ok) {
    bool taken = true;
    if (addIn_) {
        if (addIn_->LoadAddIn()) {
            const platform::com::HRESULT h = addIn_->plugin->AfterPreviewDlg(ok ? 1 : 0);
            // the plug-in failing the chosen file: shown, and the file is not opened
            if (ok) {
                ShellHost::check(h, QStringLiteral("AfterPreviewDlg"));
                taken = platform::com::succeeded(h);
            }
        }
        dlg_.OnSelectionChange = nullptr;
        dlg_.OnPaintPreview = nullptr;
        addIn_ = nullptr;
    }
    labels_.reset();  // the label shown comes back
    return taken;
}

void OpenDialogPreview::toPlugIn(TShellAddIn* addIn) {
    if (ended_ || !addIn || addIn == addIn_) return;
    // The old side ends before the new plug-in is loaded; if loading fails, neither side is on.
    endSide(false);
    if (!addIn->LoadAddIn()) return;
    // a plug-in that fails to start its preview is shown and previews nothing
    const platform::com::HRESULT started = addIn->plugin->BeforePreviewDlg();
    ShellHost::check(started, QStringLiteral("BeforePreviewDlg"));
    if (platform::com::failed(started)) {
        dlg_.PaintBox->update();
        return;
    }
    // Set only after BeforePreviewDlg succeeded, so endSide sends AfterPreviewDlg only to a
    // plug-in that started its preview.
    addIn_ = addIn;
    dlg_.OnSelectionChange = [addIn](TOpenPreviewDialog&, const QString& file) {
        if (addIn->LoadAddIn()) addIn->plugin->OnPreviewDlgSelChange(file);
    };
    dlg_.OnPaintPreview = [addIn](QWidget* box, TOpenPreviewDialog& d, QPainter& p) {
        p.fillRect(box->rect(), d.GetPreviewColor());
        std::int32_t painted = 0;
        if (addIn->LoadAddIn()) {
            p.save();
            {
                // The inner braces end the loan of the drawing surface before restore() puts the
                // painter's state back.
                const platform::DeviceContextLoan dc(&p);
                addIn->plugin->OnPreviewDlgPaint(d.currentFile(), dc.handle(), &painted);
            }
            p.restore();
        }
        if (painted == 0) TOpenPreviewDialog::paintNoPreview(box, p);
    };
    dlg_.PaintBox->update();
}

void OpenDialogPreview::toLabelFiles() {
    if (ended_ || labels_) return;
    endSide(false);
    labels_.emplace(dlg_, zoomAfter_);
    dlg_.PaintBox->update();
}

bool OpenDialogPreview::end(bool ok) {
    if (ended_) return false;
    // Once set, both switches do nothing and the destructor's end(false) sends no second
    // AfterPreviewDlg.
    ended_ = true;
    return endSide(ok);
}

}  // namespace labeldesigner
