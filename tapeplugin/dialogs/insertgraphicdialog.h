#pragma once
// The insert picture dialog: a picture file, the bitmap on the clipboard or the host's default
// logo, previewed; the last source, folder and file type are kept in the registry. The opener
// takes the loaded picture after OK, before the dialog ends.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "tapeplugin/dialogs/dialoghelp.h"
#include "tapeplugin/objects/picture.h"

namespace tape {

// The preview: white, the picture centred, shrunk to fit, never enlarged.
class CGraphicPreviewStatic : public QWidget {
    Q_OBJECT
public:
    explicit CGraphicPreviewStatic(QWidget* parent = nullptr) : QWidget(parent) {}
    void setPicture(const CPicture* picture) {
        picture_ = picture;
        update();
    }
    // Where a picture of the natural size lands in a client area of `client`.
    static QRect PlacePicture(QSize picture, QSize client);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const CPicture* picture_ = nullptr;
};

// The file dialog the browse button opens: default extension, filter and start folder; every
// folder change is reported. Tests replace the run.
struct GraphicFileChoice {
    bool accepted = false;
    QString path;
    QString lastFolder;  // the folder shown last, also on cancel
};
class CSelectGraphicOpenFileDlg {
public:
    using Runner = std::function<GraphicFileChoice(QWidget* parent, const QString& startFolder,
                                                   const QString& defaultExtension, const QString& filter)>;
    static void setRunnerForTests(Runner runner);
    static GraphicFileChoice Run(QWidget* parent, const QString& startFolder, const QString& defaultExtension,
                                 const QString& filter);
    static QString DefaultFilter();
};

class CInsertGraphicDlg : public QDialog {
    Q_OBJECT
public:
    enum Source : int { SourceFile = 0, SourceClipboard = 1, SourceLogo = 2 };
    explicit CInsertGraphicDlg(QWidget* parent = nullptr);
    ~CInsertGraphicDlg() override;

    void setLogoPath(const QString& path) { logoPath_ = path; }
    void setDefaultFolder(const QString& folder) { defaultFolder_ = folder; }
    void setHelpCallback(DialogHelpCallback help) { help_ = std::move(help); }

    // Reads the registry and applies the source (the dialog does it when first shown).
    void Start();
    void ApplySource(int source);
    void Browse();
    // The clipboard changed (the dialog watches it while open).
    void OnClipboardChanged();
    // Stores the source, then closes with OK.
    void accept() override;

    int source() const { return source_; }
    QString filePath() const { return filePath_; }
    QString lastFolder() const { return lastFolder_; }
    QString lastFileType() const { return lastFileType_; }
    // The loaded picture, or null; the opener uses it before the dialog is destroyed.
    CPicture* picture() const { return picture_.get(); }
    CGraphicPreviewStatic* preview() const { return preview_; }
    QPushButton* okButton() const { return ok_; }
    QRadioButton* sourceButton(int source) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadPath(const QString& path);
    void refreshOk();
    QString lastFolder_, lastFileType_;
    int source_ = SourceLogo;
    QString filePath_, logoPath_, defaultFolder_;
    std::unique_ptr<CPicture> picture_;
    bool notOwned_ = false;
    DialogHelpCallback help_;
    QRadioButton* fileRadio_;
    QRadioButton* clipRadio_;
    QRadioButton* logoRadio_;
    QPushButton* browse_;
    CGraphicPreviewStatic* preview_;
    QPushButton* ok_;
    bool started_ = false;
    QMetaObject::Connection clipboardWatch_;
};

}  // namespace tape
