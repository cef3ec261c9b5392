/*
 * Loads a picture from a file, the clipboard or the logo path, previews it and leaves it for the
 * opener to take. Start and the radio buttons go through ApplySource, which replaces picture_,
 * lends it to the preview and refreshes OK. Browse and clipboard changes replace the same picture_
 * and end with the same two steps. Start reads source, folder and file type from the registry; an
 * accepted Browse writes folder and type, while the source is written in accept().
 */
#include "tapeplugin/dialogs/insertgraphicdialog.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

namespace {

const QString kSourceValue = QStringLiteral("MRU Graphic Source");
const QString kFolderValue = QStringLiteral("MRU Graphic Source Folder");
const QString kTypeValue = QStringLiteral("MRU Graphic Source File Type");
constexpr auto kUser = platform::RegistryRoot::CurrentUser;

// Empty until a test sets it; an empty runner makes Run show the real file dialog.
CSelectGraphicOpenFileDlg::Runner& fileRunner() {
    static CSelectGraphicOpenFileDlg::Runner r;
    return r;
}

// "Name|*.a;*.b|..." as the file dialog's filters; a name that shows its patterns already
// ("JPEG (*.jpg)") shows them once.
QStringList filterList(const QString& filter) {
    // Skipping empty parts drops the closing "||". Names and patterns must not be empty
    // themselves, or the pairs below would shift.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    // Takes name and pattern in pairs; a last name without a pattern is dropped. "All Graphics
    // Files|*.jpg;*.bmp" gives "All Graphics Files (*.jpg *.bmp)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i].section(QStringLiteral(" ("), 0, 0) + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return out;
}

}  // namespace

// An empty picture gives an empty rectangle, which also keeps zero out of the divisions. A 600x300
// picture in a 300x200 area has s = min(0.5, 0.67) = 0.5 and lands as 300x150 at (0, 25); a 100x50
// one keeps its size at (100, 75).
QRect CGraphicPreviewStatic::PlacePicture(QSize picture, QSize client) {
    if (picture.isEmpty()) return {};
    int w = picture.width(), h = picture.height();
    const double s = std::min(double(client.width()) / w, double(client.height()) / h);
    if (s < 1) {
        w = int(w * s);
        h = int(h * s);
    }
    const int left = std::max(0, client.width() / 2 - w / 2), top = std::max(0, client.height() / 2 - h / 2);
    return QRect(left, top, w, h);
}

void CGraphicPreviewStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!picture_ || !picture_->IsValid()) return;
    const QRect r = PlacePicture(picture_->GetSizeInPixels(this), size());
    // Shrinking can round a side down to nothing: 1000x1 in a 300x200 area becomes 300x0, and
    // nothing is drawn.
    if (!r.isEmpty()) picture_->Render(p, r.x(), r.y(), r.width(), r.height());
}

void CSelectGraphicOpenFileDlg::setRunnerForTests(Runner runner) { fileRunner() = std::move(runner); }

QString CSelectGraphicOpenFileDlg::DefaultFilter() {
    return QStringLiteral(
        "All Graphics Files|*.jpg;*.bmp;*.gif;*.tiff;*.ico;*.wmf;*.emf|JPEG (*.jpg)|*.jpg|Windows Bitmap "
        "(*.bmp)|*.bmp|GIF Images (*.gif)|*.gif|TIF Images (*.tiff)|*.tiff|Windows Icons (*.ico)|*.ico|Windows "
        "Metafile (*.wmf)|*.wmf|Enchanced Metafile (*.emf)|*.emf||");
}

GraphicFileChoice CSelectGraphicOpenFileDlg::Run(QWidget* parent, const QString& startFolder,
                                                 const QString& defaultExtension, const QString& filter) {
    if (fileRunner()) return fileRunner()(parent, startFolder, defaultExtension, filter);
    QFileDialog d(parent, QString(), startFolder);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::ReadOnly, false);
    d.setDefaultSuffix(defaultExtension);
    d.setNameFilters(filterList(filter));
    GraphicFileChoice choice;
    // Cancelling without entering another folder gives the start folder back.
    choice.lastFolder = startFolder;
    QObject::connect(&d, &QFileDialog::directoryEntered, &d, [&choice](const QString& f) { choice.lastFolder = f; });
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
        choice.accepted = true;
        choice.path = d.selectedFiles().front();
        // The file's own folder replaces the one last entered, since a typed path may lie
        // elsewhere.
        choice.lastFolder = QFileInfo(choice.path).absolutePath();
    }
    return choice;
}

CInsertGraphicDlg::CInsertGraphicDlg(QWidget* parent)
    : QDialog(parent), fileRadio_(new QRadioButton(QStringLiteral("Picture file"), this)),
      clipRadio_(new QRadioButton(QStringLiteral("Picture on the clipboard"), this)),
      logoRadio_(new QRadioButton(QStringLiteral("Default logo"), this)),
      browse_(new QPushButton(QStringLiteral("Browse..."), this)), preview_(new CGraphicPreviewStatic(this)) {
    setWindowTitle(QStringLiteral("Insert Picture"));
    fileRadio_->setObjectName(QStringLiteral("204"));
    clipRadio_->setObjectName(QStringLiteral("205"));
    logoRadio_->setObjectName(QStringLiteral("206"));
    preview_->setObjectName(QStringLiteral("207"));
    browse_->setObjectName(QStringLiteral("208"));
    for (QWidget* w : {static_cast<QWidget*>(fileRadio_), static_cast<QWidget*>(clipRadio_),
                       static_cast<QWidget*>(logoRadio_), static_cast<QWidget*>(browse_)})
        makeTouchSized(w);
    browse_->setMinimumWidth(kTouchKeyWidth);
    preview_->setMinimumSize(300, 200);
    auto* grid = new QGridLayout(this);
    grid->addWidget(fileRadio_, 0, 0);
    grid->addWidget(browse_, 0, 1);
    grid->addWidget(clipRadio_, 1, 0, 1, 2);
    grid->addWidget(logoRadio_, 2, 0, 1, 2);
    grid->addWidget(preview_, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    // help_ is looked up when the key is pressed, so the callback may be set after construction.
    // The lambda itself makes a non-empty function, so makeDialogKeys adds the Help button that is
    // renamed below.
    const auto help = [this] {
        if (help_) help_(this, 2005);
    };
    QDialogButtonBox* keys = makeDialogKeys(this, help);
    installHelpKey(this, help);
    ok_ = keys->button(QDialogButtonBox::Ok);
    keys->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("9"));
    grid->addWidget(keys, 4, 0, 1, 2);
    // clicked comes from the user and not from setChecked, so ApplySource can check a button
    // without being called again.
    connect(fileRadio_, &QRadioButton::clicked, this, [this] { ApplySource(SourceFile); });
    connect(clipRadio_, &QRadioButton::clicked, this, [this] { ApplySource(SourceClipboard); });
    connect(logoRadio_, &QRadioButton::clicked, this, [this] { ApplySource(SourceLogo); });
    connect(browse_, &QPushButton::clicked, this, &CInsertGraphicDlg::Browse);
    setMinimumSize(520, 420);
}

// Stops the clipboard signal while picture_ still exists; the base class would drop the connection
// only after the members are gone. If Start never ran, the connection is empty and this does
// nothing.
CInsertGraphicDlg::~CInsertGraphicDlg() { disconnect(clipboardWatch_); }

QRadioButton* CInsertGraphicDlg::sourceButton(int source) const {
    return source == SourceFile ? fileRadio_ : source == SourceClipboard ? clipRadio_ : logoRadio_;
}

void CInsertGraphicDlg::Start() {
    // Set here so that a Start called before the dialog is shown isn't repeated by showEvent.
    started_ = true;
    ReadRegString(kUser, kPluginKey, kFolderValue, lastFolder_);
    ReadRegString(kUser, kPluginKey, kTypeValue, lastFileType_);
    quint32 source = quint32(source_);
    // A stored source above 2 is ignored and source_ keeps its value, the logo unless it was
    // changed before.
    if (ReadRegDword(kUser, kPluginKey, kSourceValue, source) && source <= 2) source_ = int(source);
    if (lastFolder_.isEmpty()) lastFolder_ = defaultFolder_;
    ApplySource(source_);
    if (QClipboard* c = QGuiApplication::clipboard())
        clipboardWatch_ = connect(c, &QClipboard::dataChanged, this, &CInsertGraphicDlg::OnClipboardChanged);
}

void CInsertGraphicDlg::showEvent(QShowEvent* e) {
    if (!started_) Start();
    QDialog::showEvent(e);
}

void CInsertGraphicDlg::ApplySource(int source) {
    source_ = source;
    sourceButton(source)->setChecked(true);
    browse_->setEnabled(source == SourceFile);
    if (source == SourceFile) {
        loadPath(filePath_);
    } else if (source == SourceClipboard) {
        // An empty path just clears the old picture, so a clipboard without a bitmap leaves none
        // and OK goes off.
        loadPath(QString());
        CClipboardHelper clip;
        if (clip.IsClipboardBitmapAvailable()) {
            picture_ = std::make_unique<CPicture>();
            if (!picture_->CreateFromBitmap(clip.GetClipboardBitmap())) picture_.reset();
            notOwned_ = true;
        }
    } else {
        loadPath(logoPath_);
    }
    // loadPath took the picture away from the preview, so it has to be handed over again, null
    // included.
    preview_->setPicture(picture_.get());
    refreshOk();
}

void CInsertGraphicDlg::loadPath(const QString& path) {
    // The preview holds a bare pointer and must let go before the picture is destroyed, or a
    // repaint would use freed memory.
    preview_->setPicture(nullptr);
    picture_.reset();
    notOwned_ = false;
    if (path.isEmpty()) return;
    auto picture = std::make_unique<CPicture>();
    int cause = 0;
    if (picture->LoadFromFile(path, cause)) {
        picture_ = std::move(picture);
        return;
    }
    QString why;
    GetSystemErrorText(cause, why);
    QString shown;
    // The box shows the system's text for the cause, or the path when there is none. picture_
    // stays null, so the caller's refreshOk turns OK off.
    ShowErrorBoxById(this, shown, 198, why.isEmpty() ? path : why);
}

void CInsertGraphicDlg::Browse() {
    QString filter = LoadResString(212);
    if (filter.isEmpty()) filter = CSelectGraphicOpenFileDlg::DefaultFilter();
    const GraphicFileChoice choice = CSelectGraphicOpenFileDlg::Run(
        this, lastFolder_, lastFileType_.isEmpty() ? QStringLiteral("bmp") : lastFileType_, filter);
    // The folder is remembered for the next Browse even on cancel, but goes to the registry only
    // with an accepted file.
    lastFolder_ = choice.lastFolder;
    if (choice.accepted) {
        // The part after the last dot, so "logo.final.jpg" makes "jpg" the default extension next
        // time.
        lastFileType_ = QFileInfo(choice.path).suffix();
        WriteRegString(kUser, kPluginKey, kFolderValue, lastFolder_);
        WriteRegString(kUser, kPluginKey, kTypeValue, lastFileType_);
        if (source_ == SourceFile) {
            filePath_ = choice.path;
            loadPath(filePath_);
        }
    }
    preview_->setPicture(picture_.get());
    refreshOk();
}

void CInsertGraphicDlg::OnClipboardChanged() {
    CClipboardHelper clip;
    // When the new clipboard content holds no bitmap, the picture already shown stays, unlike in
    // ApplySource, which clears it.
    if (source_ != SourceClipboard || !clip.IsClipboardBitmapAvailable()) return;
    picture_ = std::make_unique<CPicture>();
    if (!picture_->CreateFromBitmap(clip.GetClipboardBitmap())) picture_.reset();
    notOwned_ = true;
    preview_->setPicture(picture_.get());
    refreshOk();
}

void CInsertGraphicDlg::refreshOk() { ok_->setEnabled(picture_ && picture_->IsValid()); }

void CInsertGraphicDlg::accept() {
    // Cancel doesn't come through here, so it leaves the stored source as it was.
    WriteRegDword(kUser, kPluginKey, kSourceValue, quint32(source_));
    QDialog::accept();
}

}  // namespace tape
