#pragma once
// The barcode dialog: the data, the symbology, the size, where the human-readable text goes and
// its font. The opener sets the fields, runs it and on OK reads them back; OK refuses data the
// symbology cannot encode with the message of its code and keeps the dialog open.
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "tapeplugin/barcode/renderer.h"
#include "tapeplugin/dialogs/dialoghelp.h"

namespace tape {

// The preview area of the dialog; it lies outside the visible window. It never erases its
// background and, when painted, draws nothing and enables OK again.
class CMyBarcodePreviewStatic : public QWidget {
    Q_OBJECT
public:
    explicit CMyBarcodePreviewStatic(QWidget* parent = nullptr);
    void setOkButton(QPushButton* ok) { ok_ = ok; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPushButton* ok_ = nullptr;
};

// The font chooser of the human-readable text: screen fonts, 7 to 12 points, bold and italic.
// Tests replace its run.
struct BarcodeFontChoice {
    LogFont font;
    int points = 10;
};
class CBarcodeFontDlg : public QDialog {
    Q_OBJECT
public:
    using Runner = std::function<std::optional<BarcodeFontChoice>(QWidget* parent, const LogFont& start)>;
    static void setRunnerForTests(Runner runner);
    static std::optional<BarcodeFontChoice> Run(QWidget* parent, const LogFont& start);

    CBarcodeFontDlg(const LogFont& start, QWidget* parent = nullptr);
    BarcodeFontChoice choice() const;

private:
    QComboBox* face_;
    QComboBox* size_;
    QPushButton* bold_;
    QPushButton* italic_;
    LogFont start_;
};

class CBarcodeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBarcodeDlg(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs, read after OK.
    QByteArray data;           // Windows-1252
    int symbology = 0;         // 0: chosen from the data when the dialog opens
    int size = 1;              // 0 small, 1 medium, 2 large
    int textPosition = 2;      // 0 none, 1 above, 2 below
    LogFont font;              // Arial 10 points, then the registry's choice
    int helpContextBase = 10000;
    int textPositionAllowed = 1;
    void setHelpCallback(DialogHelpCallback help) { help_ = std::move(help); }
    // The Help key of the data messages; without it they have none.
    void setMessageHelpCallback(std::function<void(int helpId)> help) { messageHelp_ = std::move(help); }

    // Shows the fields (the dialog does it when first shown).
    void Start();
    // Checks the data; closes with OK only when the symbology takes it.
    void accept() override;
    void ChooseFont();
    void Help();

    QLineEdit* dataEdit() const { return edit_; }
    QComboBox* symbologyList() const { return list_; }
    QRadioButton* textPositionButton(int position) const { return textButtons_[position]; }
    QRadioButton* sizeButton(int value) const { return sizeButtons_[value]; }
    QPushButton* fontButton() const { return fontKey_; }
    QPushButton* okButton() const { return ok_; }
    CMyBarcodePreviewStatic* preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void applyTextPositionEnabling();
    QLineEdit* edit_;
    QComboBox* list_;
    QRadioButton* textButtons_[3];
    QRadioButton* sizeButtons_[3];
    QButtonGroup* textGroup_;
    QButtonGroup* sizeGroup_;
    QPushButton* fontKey_;
    QPushButton* ok_ = nullptr;
    CMyBarcodePreviewStatic* preview_;
    DialogHelpCallback help_;
    std::function<void(int)> messageHelp_;
    bool started_ = false;
};

}  // namespace tape
