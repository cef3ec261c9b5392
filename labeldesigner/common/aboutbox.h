#pragma once
// The program's version information and the About box `TAboutBox`: a picture with the version
// written into it, centred over the main window; any key or a click closes it, a click with Shift
// shows the scrolling credits instead.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QTimer;

namespace labeldesigner {

class TVersionInfo {
public:
    // The program's own version data (application name, organisation and version).
    TVersionInfo();
    QString CompanyName, FileDescription, FileVersion, LegalCopyright, OriginalFileName, ProductVersion, ProductName,
        InternalName;
};

class TAboutBox : public QDialog {
public:
    // mainWindow: the window it is centred over (may be nullptr).
    TAboutBox(QWidget* mainWindow, bool euroMode, const QString& fileVersion);
    QLabel* Image1;   // the picture
    QLabel* Image2;   // the credits
    QTimer* scroller;
    static QStringList creditLines();
    QString versionText() const { return versionText_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString versionText_;
};

}  // namespace labeldesigner
