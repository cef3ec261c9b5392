#pragma once
// The label file dialogs: `TOpenPreviewDialog`, the open dialog with a preview box under the
// standard controls in which its owner paints the label file pointed at (screens at least 600
// pixels high only), and `TInfoSaveDialog`, the save dialog with the program's label type, the
// label files folder and the current file's name. `LabelFilePreview` is the owner's side for
// label files: it borrows the engine's label while the dialog runs and draws each file read.
//
//   TOpenPreviewDialog dlg(parent);
//   LabelFilePreview preview(dlg, frm.Zoom);
//   dlg.setDirectory(folder);
//   if (dlg.Execute()) open(dlg.selectedFiles().first());
#include <QFileDialog>
#include <QFrame>
#include <functional>

#include "labeldesigner/common/utilities.h"

namespace labeldesigner {

// "Nivaro Labels (*.NVL)|*.NVL|Nivaro Templates (*.NVT)|*.NVT|Nivaro Add-in Templates (*.NVA)|*.NVA"
QString labelFileTypes();
constexpr const char* kLabelExtension = "NVL";
// How a dialog is run modally (the designer's dialog host; tests script it): QDialog::Accepted or
// Rejected. Empty: exec().
using DialogHost = std::function<int(QDialog&)>;

class TOpenPreviewDialog : public QFileDialog {
public:
    explicit TOpenPreviewDialog(QWidget* parent = nullptr);
    QFrame* PicturePanel;
    QFrame* PaintPanel;
    QWidget* PaintBox;
    // Raised whenever the preview box paints, and when the file pointed at changes.
    std::function<void(QWidget* box, TOpenPreviewDialog& dlg, QPainter& painter)> OnPaintPreview;
    std::function<void(TOpenPreviewDialog& dlg, const QString& file)> OnSelectionChange;
    int screenHeight = 0;  // 0: the screen's
    QString currentFile() const { return current_; }
    QColor GetPreviewColor() const;
    bool previewShown() const;
    // "No preview available." across the preview box.
    static void paintNoPreview(QWidget* box, QPainter& painter);
    // Runs the dialog; the preview only on a screen at least 600 pixels high.
    bool Execute(const DialogHost& host = {});

private:
    QString current_;
};

class TInfoSaveDialog : public QFileDialog {
public:
    TInfoSaveDialog(QWidget* parent, const QString& labelFolder, const QString& currentFile);
    static constexpr int kHelpContext = 120;
    bool Execute(const DialogHost& host = {});
    // A name in a folder that is not there is refused with a message; the dialog stays open.
    void accept() override;
};

// How the file dialogs tell the user something (the designer's message boxes once its file
// commands are installed; before that a warning box over the dialog).
std::function<void(QWidget* dialog, const QString& text)>& labelFileDialogMessage();

// The label side of the preview: the engine's label is set aside when made and restored by
// end() (or when it goes), the engine's zoom set back to `zoomAfter` and its label background to
// the pad's `labelBackground`; each file pointed at is read into the engine and drawn on the
// dialog's preview colour, else "No preview available.".
class LabelFilePreview {
public:
    LabelFilePreview(TOpenPreviewDialog& dlg, int zoomAfter, QColor labelBackground = Qt::white);
    ~LabelFilePreview();
    LabelFilePreview(const LabelFilePreview&) = delete;
    LabelFilePreview& operator=(const LabelFilePreview&) = delete;
    bool PreviewLoaded = false;
    void end();
    // The preview's zoom: at most 100, and so that the label fits the box.
    static int fittingZoom(QSize box, QSize labelPixelsAt100);

private:
    TOpenPreviewDialog& dlg_;
    int zoomAfter_;
    QColor background_;
    bool ended_ = false;
};

}  // namespace labeldesigner
