/*
 * Extends Qt's own file dialog with a preview panel that follows the file pointed at. Each change
 * of file or of the preview key goes through showFile, which counts the pages, and then showPage,
 * which reads one page, scales it and sets the page keys. Both work on the stored path, page and
 * page count, and a count of 0 stands for nothing to show.
 */
#include "labeldesigner/dialogs/picturedialog.h"

#include "labeldesigner/common/utilities.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace labeldesigner {

namespace {

QToolButton* key(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    // Short captions still get a usable key: a text 10 pixels wide gives 36, one of 50 gives 74.
    b->setMinimumSize(std::max(36, b->fontMetrics().horizontalAdvance(text) + 24), 32);
    return b;
}

}  // namespace

TPictureOpenDialog::TPictureOpenDialog(QWidget* parent, const QString& folder, const QString& filter)
    : QFileDialog(parent, QString(), folder) {
    setObjectName(QStringLiteral("OpenDialog"));
    // The panel is inserted into the dialog's own layout, which a native dialog would not show.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix(QStringLiteral("BMP"));
    setNameFilters(dialogNameFilters(filter));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PreviewPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 0);
    auto* keys = new QHBoxLayout;
    PreviewKey = key(panel, "PreviewKey", QStringLiteral("Preview"), QStringLiteral("Enable/Disable preview of selected file"));
    PreviewKey->setCheckable(true);
    PreviewKey->setChecked(true);
    FirstPageKey = key(panel, "FirstPageKey", QStringLiteral("|<"), QStringLiteral("First Tif Page"));
    PriorPageKey = key(panel, "PriorPageKey", QStringLiteral("<"), QStringLiteral("Prior Tif Page"));
    NextPageKey = key(panel, "NextPageKey", QStringLiteral(">"), QStringLiteral("Next Tif Page"));
    LastPageKey = key(panel, "LastPageKey", QStringLiteral(">|"), QStringLiteral("Last Tif Page"));
    keys->addWidget(PreviewKey);
    keys->addStretch(1);
    for (QToolButton* b : {FirstPageKey, PriorPageKey, NextPageKey, LastPageKey}) keys->addWidget(b);
    column->addLayout(keys);
    Preview = new QLabel(panel);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setMinimumSize(300, 150);
    Preview->setFrameShape(QFrame::StyledPanel);
    Preview->setStyleSheet(QStringLiteral("background: white"));
    column->addWidget(Preview, 1);
    // under the standard controls, across the dialog
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(panel, grid->rowCount(), 0, 1, -1);
    // Connected only after the panel's widgets exist, since showFile and showPage use them all.
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { showFile(path); });
    // Toggling reloads the stored path, so switching the preview on again starts at the first
    // page.
    connect(PreviewKey, &QToolButton::toggled, this, [this] { showFile(file_); });
    connect(FirstPageKey, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(PriorPageKey, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(NextPageKey, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(LastPageKey, &QToolButton::clicked, this, [this] { showPage(pages_ - 1); });
    // Starts with an empty preview and all page keys disabled.
    showFile({});
    resize(1000, 700);  // the file types' long names read whole
}

void TPictureOpenDialog::showFile(const QString& path) {
    // Kept even while the preview is off, so that the key can bring this file up later.
    file_ = path;
    pages_ = 0;
    if (PreviewKey->isChecked() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // imageCount() can be 0 for a format that does not report pages, so a readable file counts
        // as at least one.
        pages_ = reader.canRead() ? std::max(1, reader.imageCount()) : 0;
    }
    showPage(0);
}

void TPictureOpenDialog::showPage(int page) {
    // Page numbers start at 0. The clamp lets the keys pass page_ - 1 or page_ + 1 unchecked, and
    // with no pages the result is 0.
    page_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    QImage picture;
    if (pages_ > 0) {
        QImageReader reader(file_);
        // The first page is read without a jump, which formats without page support would refuse.
        // If a jump fails, the picture stays null and the preview is cleared.
        if (page_ == 0 || reader.jumpToImage(page_)) picture = reader.read();
    }
    if (picture.isNull()) Preview->clear();
    else Preview->setPixmap(QPixmap::fromImage(picture.scaled(Preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // the page keys leaf through a file of several pages only
    const bool several = pages_ > 1;
    // On page 0 of 3 only the next and last keys work, on page 1 all four, on page 2 only the
    // first and prior keys.
    FirstPageKey->setEnabled(several && page_ > 0);
    PriorPageKey->setEnabled(several && page_ > 0);
    NextPageKey->setEnabled(several && page_ < pages_ - 1);
    LastPageKey->setEnabled(several && page_ < pages_ - 1);
}

}  // namespace labeldesigner
