#pragma once
// The open dialog of pictures (the graphic object's file source): the standard controls with a
// preview of the picture pointed at under them, a key that turns the preview on and off, and the
// four keys that leaf through the pages of a TIFF file. The file must exist.
//
//   TPictureOpenDialog dlg(parent, folder, filter);
//   if (dlg.exec() == QDialog::Accepted) use(dlg.selectedFiles().first());
#include <QFileDialog>

class QLabel;
class QToolButton;

namespace labeldesigner {

class TPictureOpenDialog : public QFileDialog {
public:
    TPictureOpenDialog(QWidget* parent, const QString& folder, const QString& filter);
    QLabel* Preview;
    QToolButton* PreviewKey;  // "Enable/Disable preview of selected file"
    QToolButton *FirstPageKey, *PriorPageKey, *NextPageKey, *LastPageKey;
    int page() const { return page_; }
    int pageCount() const { return pages_; }

private:
    void showFile(const QString& path);
    void showPage(int page);
    QString file_;
    int page_ = 0, pages_ = 0;
};

}  // namespace labeldesigner
