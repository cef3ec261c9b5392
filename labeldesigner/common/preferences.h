#pragma once
// The "Preferences" dialog `TPreferencesDlg`: the designer's user settings on five pages ("User
// Information", "General Settings", "Functional Settings", "Folder Settings", "Label Editor"),
// checked before it closes with OK; with a shell plug-in active its own page replaces "Label
// Editor". The dialog works on a plain `PreferenceValues`; its caller copies them from and back
// into the window's settings.
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace labeldesigner {

namespace shellapi {
struct IMarloxShellExtensible;
}

struct PreferenceValues {
    QString returnAddress;  // lines joined with "|"
    QString logoFile;
    bool metric = false, displayRulers = true, showShadows = true, showPrintDialog = true,
         showSidebarCaptions = true;
    QFont defaultFont;
    int copies = 1;
    bool minimizeToTray = false, quickPrint = false, noSavePrompt = false, launchMinimized = false;
    QString labelFolder, addressBookFolder, clipartFolder;
    bool autoPrint = false, noCheckLabelSize = false, zip9Only = false, optimalPrint = true;
    bool alwaysOpen = false;  // "Always Start With This Label", else "Open Last Saved File"
    QString startupLabel;
};

// The memo's lines as the setting keeps them: the non-empty lines in order, joined with "|".
QString returnAddressSetting(const QString& memoText);
// The setting's lines for the memo: split at "|", up to the first empty item.
QStringList returnAddressLines(const QString& setting);
// The logo browse's file types, "|"-joined.
QString logoFileTypes();
// "12 pt. Arial"
QString fontCaption(const QFont& font);

class TPreferencesDlg : public QDialog {
public:
    static constexpr int kHelpContext = 113;
    TPreferencesDlg(QWidget* parent, const PreferenceValues& current, shellapi::IMarloxShellExtensible* plugin = nullptr);

    QTabWidget* Pages;
    QWidget *UserInfoTS, *GeneralTS, *FunctionalTS, *FolderTS, *LabelEditorTS, *AddInTS;
    QPlainTextEdit* ReturnAddrMemo;
    QLineEdit* FileName;
    QPushButton* SelectFile;
    QRadioButton *UnitsEnglish, *UnitsMetric;
    QCheckBox *DisplayRulers, *Shadow, *ShowPrintDlg, *ShowSidebarCaption;
    QLineEdit* DefaultFontEdit;
    QPushButton* Button1;
    QSpinBox* CopiesCounter;
    QCheckBox *MinimizeToSysTray, *QuickPrint, *NoSavePrompt, *LaunchMinimized;
    QLineEdit *LabelDirEdit, *AddrBookDirEdit, *ClipartDirEdit;
    QPushButton *LabelDirBtn, *AddrBookDirBtn, *ClipartDirBtn;
    QCheckBox *AutoPrint, *NoCheckLabelSize, *Zip9Only, *OptimalPrint;
    QRadioButton *ReOpen, *AlwaysOpen;
    QLineEdit* LabelFileEdit;
    QPushButton* BrowseLabelFileBtn;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

    void SetDefaultFont(const QFont& font);
    QFont GetDefaultFont() const { return font_; }
    PreferenceValues values() const;     // the controls as settings
    bool returnAddressChanged() const;   // the memo was edited

    // What the dialog asks of its surroundings (its caller sets them; tests script them).
    std::function<void(const QString&)> message;
    std::function<int(QDialog&)> execHost;  // modal runs of the browse and font dialogs
    // The start-up label chosen in an open dialog with preview, starting in a folder.
    std::function<std::optional<QString>(const QString& folder)> browseLabelFile;
    QString LastOpenFolder;  // where the start-up label's browse starts (else the label folder)
    // The logo chosen in an open dialog with a picture preview (title, folder, current file and
    // filter given); unset: a plain open dialog.
    std::function<std::optional<QString>(const QString& title, const QString& folder, const QString& current,
                                         const QString& filter)>
        browseLogo;

    // OK: the checks in their order; true when the dialog closed with OK.
    bool OKBtnClick();
    void CancelClick();
    void AlwaysOpenClick();
    void SelectFileClick();
    void FolderBrowseClick(QLineEdit* edit, const QString& caption);
    void BrowseLabelFileBtnClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Escape is the Cancel key's: the plug-in's page is told as for Cancel.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fill(const PreferenceValues& v);
    bool fail(QWidget* page, QWidget* field, const QString& text);
    int run(QDialog& d);
    shellapi::IMarloxShellExtensible* plugin_;
    QFont font_;
    bool memoEdited_ = false;
};

}  // namespace labeldesigner
