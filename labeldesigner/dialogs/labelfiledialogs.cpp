/*
 * Builds the dialogs for opening and saving label files and draws a preview of the file selected
 * in the open dialog. The open dialog knows nothing of labels: it calls two callbacks, one on a
 * new selection and one on painting, which the preview object fills in. That object loads each
 * selected file into the same engine that holds the user's open label, so it stores that label
 * first and must put it back through end() before the label is used again. Both dialogs rely on
 * Qt's own widgets, which they enlarge for touch.
 */
#include "labeldesigner/dialogs/labelfiledialogs.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/utilities.h"
#include "platform/labelengine/labelengine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace labeldesigner {

using labelengine::engine;

// Pairs of description and pattern joined by "|", with none after the last pair; this is the form
// dialogNameFilters takes.
QString labelFileTypes() {
    return QStringLiteral("Nivaro Labels") + QStringLiteral(" (*.NVL)|*.NVL|") + QStringLiteral("Nivaro Templates") +
           QStringLiteral(" (*.NVT)|*.NVT|") + QStringLiteral("Nivaro Add-in Templates") + QStringLiteral(" (*.NVA)|*.NVA");
}

namespace {

// A given host runs the dialog in place of exec(), and its result counts as the dialog's.
int run(QDialog& d, const DialogHost& host) { return host ? host(d) : d.exec(); }

// The file types of the label program by their names (the system's guess from the contents
// called a label "HTML document").
class LabelFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        // Only the part after the last dot counts, in either letter case: a.b.nvl is a label.
        // Other files keep Qt's description.
        const QString ext = info.suffix().toUpper();
        if (ext == u"NVL") return QStringLiteral("Nivaro Label");
        if (ext == u"NVT") return QStringLiteral("Nivaro Label Template");
        if (ext == u"NVA") return QStringLiteral("Nivaro Add-in Template");
        if (ext == u"KVL") return QStringLiteral("Tape Label");
        return QFileIconProvider::type(info);
    }
};

// The standard controls made big enough for a finger.
void fitForTouch(QFileDialog& dlg) {
    // The dialog does not take ownership of the provider, so it is static and outlives each dialog
    // that uses it.
    static LabelFileTypes types;
    dlg.setIconProvider(&types);
    for (QPushButton* b : dlg.findChildren<QPushButton*>()) b->setMinimumSize(90, 36);
    for (QComboBox* c : dlg.findChildren<QComboBox*>()) c->setMinimumHeight(36);
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) e->setMinimumHeight(36);
    for (QAbstractItemView* v : dlg.findChildren<QAbstractItemView*>()) {
        v->setIconSize(QSize(24, 24));
        v->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: 32px; }"));
    }
    // the detail list: the name takes the room the size, type and date leave whole
    for (QHeaderView* h : dlg.findChildren<QHeaderView*>()) {
        // Vertical headers and those with a single column have nothing to share out.
        if (h->orientation() != Qt::Horizontal || h->count() < 2) continue;
        // Otherwise the last column would take up spare room that is meant for the name.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 1; i < h->count(); ++i) h->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
}

// The surface of the preview. It leaves the drawing to the dialog's callback and shows just its
// background when none is set.
class PreviewBox : public QWidget {
public:
    PreviewBox(TOpenPreviewDialog& dlg, QWidget* parent) : QWidget(parent), dlg_(dlg) {
        setObjectName(QStringLiteral("PaintBox"));
        setAutoFillBackground(true);
        setMinimumSize(300, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (dlg_.OnPaintPreview) dlg_.OnPaintPreview(this, dlg_, p);
    }

private:
    TOpenPreviewDialog& dlg_;
};

}  // namespace

TOpenPreviewDialog::TOpenPreviewDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("TOpenPreviewDialog"));
    // The panel is placed in the grid layout of Qt's own dialog, which a native dialog does not
    // have.
    setOption(QFileDialog::DontUseNativeDialog);
    // Keeps the user from renaming, deleting or creating files from within the open dialog.
    setOption(QFileDialog::ReadOnly);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setWindowTitle(QStringLiteral("Open File"));
    setSizeGripEnabled(true);
    PicturePanel = new QFrame(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    auto* outer = new QVBoxLayout(PicturePanel);
    outer->setContentsMargins(6, 6, 6, 6);
    PaintPanel = new QFrame(PicturePanel);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    PaintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PaintPanel->setLineWidth(2);
    auto* inner = new QVBoxLayout(PaintPanel);
    inner->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(PaintPanel);
    PaintBox = new PreviewBox(*this, PaintPanel);
    inner->addWidget(PaintBox);
    // under the standard controls, across the dialog
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(PicturePanel, grid->rowCount(), 0, 1, -1);
    // The path is stored even when the preview is hidden. The selection callback runs before
    // update(), so the next paint already finds the new file loaded.
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        current_ = path;
        if (!previewShown()) return;
        if (OnSelectionChange) OnSelectionChange(*this, path);
        PaintBox->update();
    });
    fitForTouch(*this);
}

void TOpenPreviewDialog::paintNoPreview(QWidget* box, QPainter& p) {
    p.setPen(box->palette().color(QPalette::WindowText));
    p.drawText(box->rect(), Qt::AlignCenter, QStringLiteral("No preview available."));
}

QColor TOpenPreviewDialog::GetPreviewColor() const { return PaintBox->palette().color(QPalette::Window); }

bool TOpenPreviewDialog::previewShown() const {
    // A positive screenHeight replaces the real screen's height. With no screen the height is 0
    // and the preview stays off; 768 shows it, 480 does not.
    const int height = screenHeight > 0             ? screenHeight
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height()
                                                          : 0;
    return height >= 600;
}

bool TOpenPreviewDialog::Execute(const DialogHost& host) {
    // Decided at each run, since screenHeight can be set after construction.
    PicturePanel->setVisible(previewShown());
    resize(760, previewShown() ? 620 : 480);
    activateWindow();
    return run(*this, host) == QDialog::Accepted;
}

TInfoSaveDialog::TInfoSaveDialog(QWidget* parent, const QString& labelFolder, const QString& currentFile)
    : QFileDialog(parent) {
    setObjectName(QStringLiteral("TInfoSaveDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    // not read-only: a new folder for the label can be made here
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);  // the folder must exist; the overwrite question is the dialog's
    setNameFilters(dialogNameFilters(QStringLiteral("Nivaro Labels") + QStringLiteral(" (*.NVL)|*.NVL")));
    setDefaultSuffix(QString::fromLatin1(kLabelExtension));
    setDirectory(labelFolder);
    setWindowTitle(QStringLiteral("Save File"));
    // Only the bare name is passed; a full path would move the dialog from labelFolder to the
    // file's own folder.
    selectFile(currentFile.isEmpty() ? QString() : QFileInfo(currentFile).fileName());
    // the Help key, and F1 anywhere in the dialog, show the dialog's topic
    setProperty("helpContext", kHelpContext);
    // The button box is found by the name Qt gives it; if it is not there, the dialog simply has
    // no Help button.
    if (auto* keys = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        connect(keys->addButton(QDialogButtonBox::Help), &QPushButton::clicked, this, [] { showContextHelp(kHelpContext); });
    fitForTouch(*this);
}

// Returns the stored function by reference, so assigning to the result replaces the message for
// all later calls.
std::function<void(QWidget*, const QString&)>& labelFileDialogMessage() {
    static std::function<void(QWidget*, const QString&)> f = [](QWidget* dialog, const QString& text) {
        QMessageBox::warning(dialog, dialog ? dialog->windowTitle() : QString(), text);
    };
    return f;
}

// Tests the folder before the base class sees the name. For /labels/new/a.NVL without a folder
// /labels/new, the message appears and the dialog stays open, because the base accept() is not
// reached.
void TInfoSaveDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen.first());
        // A choice that is itself a folder passes, as the base class handles it by opening that
        // folder.
        if (!file.isDir() && !QFileInfo(file.absolutePath()).isDir()) {
            labelFileDialogMessage()(this, QStringLiteral("%1\nThe folder does not exist. Check the folder name and try again.")
                                               .arg(QDir::toNativeSeparators(file.absolutePath())));
            return;
        }
    }
    QFileDialog::accept();
}

bool TInfoSaveDialog::Execute(const DialogHost& host) {
    resize(760, 480);
    return run(*this, host) == QDialog::Accepted;
}

// Gives the largest whole percentage, from 1 to 100, at which the label fits. A box of 300 by 160
// and a label of 600 by 200 give 50 and 80, so 50. A side of zero or less sets no limit, and small
// labels are not enlarged.
int LabelFilePreview::fittingZoom(QSize box, QSize label) {
    int z = 100;
    if (label.width() > 0) z = std::min(z, box.width() * 100 / label.width());
    if (label.height() > 0) z = std::min(z, box.height() * 100 / label.height());
    // Whole-number division gives 0 for a very large label, such as 300 * 100 / 40000.
    return std::max(1, z);
}

LabelFilePreview::LabelFilePreview(TOpenPreviewDialog& dlg, int zoomAfter, QColor labelBackground)
    : dlg_(dlg), zoomAfter_(zoomAfter), background_(labelBackground) {
    // Must come before the first ReadLabelFile, which replaces the label in the engine.
    engine().SaveLastLabel();
    // the previewed label is drawn on the box's colour; the pad's comes back at the end
    engine().SetLabelBackground(dlg.GetPreviewColor());
    // Both callbacks capture this object, so they may stay on the dialog only until end() removes
    // them.
    dlg.OnSelectionChange = [this](TOpenPreviewDialog&, const QString& file) {
        const QFileInfo fi(file);
        // Cleared first, so that a folder or unreadable file does not leave the previous label on
        // show.
        PreviewLoaded = false;
        if (!fi.isFile() || !fi.isReadable()) return;
        try {
            // An exception from the engine counts as a refusal, so a damaged file cannot end the
            // dialog.
            PreviewLoaded = engine().ReadLabelFile(file) != 0;
        } catch (...) {
            PreviewLoaded = false;
        }
        // the engine refused a file that is there
        if (!PreviewLoaded) LogMessage(0, QStringLiteral("Error: Failed to open label file: ") + file);
    };
    dlg.OnPaintPreview = [this](QWidget* box, TOpenPreviewDialog& d, QPainter& p) {
        p.fillRect(box->rect(), d.GetPreviewColor());
        if (PreviewLoaded && !d.currentFile().trimmed().isEmpty()) {
            // fittingZoom expects the size at 100 percent, so the zoom left by the last paint is
            // undone before the size is read.
            engine().SetZoom(100);
            labelengine::LabelInfo info;
            engine().GetLabelInfo(info);
            engine().SetZoom(fittingZoom(box->size(), QSize(info.pixelWidth, info.pixelHeight)));
            engine().DrawLabel(p);
            return;
        }
        TOpenPreviewDialog::paintNoPreview(box, p);
    };
}

LabelFilePreview::~LabelFilePreview() { end(); }

// Can be called early to get the user's label back, and again by the destructor, where the flag
// makes it do nothing. The dialog must still exist at the first call.
void LabelFilePreview::end() {
    if (ended_) return;
    ended_ = true;
    // The callbacks go first, so that no later selection loads a file over the restored label.
    dlg_.OnSelectionChange = nullptr;
    dlg_.OnPaintPreview = nullptr;
    engine().LoadLastLabel();
    engine().SetLabelBackground(background_);
    engine().SetZoom(zoomAfter_);
}

}  // namespace labeldesigner
