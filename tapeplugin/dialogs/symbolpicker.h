#pragma once
// The symbol picker: a modeless, resizable dialog showing every character of a symbol font in a
// scrollable grid; the chosen character with its face and character set goes to the owner as
// WM_SYMBOLPICKER_SELCHAR, and closing sends WM_SYMBOLPICKER_DESTROY.
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "tapeplugin/dialogs/dialoghelp.h"

namespace tape {

// What WM_SYMBOLPICKER_SELCHAR carries.
struct SymbolChoice {
    int32_t code = 0;
    uint8_t charSet = 1;
    char face[64] = {};
};

// The owner of the picker: receives the picker's registered messages (lParam a SymbolChoice*
// valid during the call for SELCHAR).
class SymbolPickerOwner {
public:
    virtual ~SymbolPickerOwner() = default;
    virtual void OnSymbolPickerMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The grid's geometry and font measures, apart from any window.
struct SymbolGridMetrics {
    int first = 32, end = 256;  // codes first .. end-1
    int cell = 24;              // width = height, pixels
    int columns = 1, rows = 0;
    // The font's first and last character and its measures (pixels) give first, end and cell.
    static SymbolGridMetrics FromFont(int firstChar, int lastChar, int height, int maxWidth, int avgWidth);
    void Arrange(int clientWidth);  // columns and rows for a container width
    QRect Cell(int code) const;
    QRect InnerBox(int code) const;
    int CodeAt(QPoint p) const;  // -1 outside the characters
};

class CSymbolMap : public QWidget {
    Q_OBJECT
public:
    explicit CSymbolMap(QWidget* parent = nullptr);
    void setFace(const QString& face);
    QString face() const { return face_; }
    SymbolGridMetrics& metrics() { return m_; }
    int selected() const { return selected_; }
    void Select(int code);
    void Measure();  // the 18-point font on this window
    static QChar glyphOf(int code);
    QFont font() const;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void drawCell(QPainter& p, int code, bool selected) const;
    QString face_ = QStringLiteral("Symbol");
    SymbolGridMetrics m_;
    int selected_ = -1;
    QImage image_;
    bool rebuild_ = true;
    int imageColumns_ = -1;
};

// The scrolling container of the grid (vertical scroll bar only).
class CSymbolMapCtrl : public QScrollArea {
    Q_OBJECT
public:
    explicit CSymbolMapCtrl(QWidget* parent = nullptr);
    void CreateSymbolMapCtrl(const QRect& rect);
    void SetFontFace(const QString& face);
    void Rearrange();
    CSymbolMap* map() const { return map_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CSymbolMap* map_;
    bool created_ = false;
};

class CSymbolPickerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSymbolPickerDlg(SymbolPickerOwner* owner, QWidget* parent = nullptr);
    void setHelpCallback(DialogHelpCallback help) { help_ = std::move(help); }
    // The symbol fonts of the system (face, character set); tests may set them.
    static QStringList SymbolFonts();
    static void setSymbolFontsForTests(std::optional<QStringList> fonts);

    void Start();
    void Insert();
    void ChangeFont(int index);
    // Close key, close box and Escape: the owner is told (it destroys the picker).
    void reject() override;
    QString face() const { return face_; }
    int charSet() const { return charSet_; }
    CSymbolMapCtrl* grid() const { return ctrl_; }
    QComboBox* fontList() const { return fonts_; }
    QPushButton* insertButton() const { return insert_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void closePicker();
    SymbolPickerOwner* owner_;
    QString face_ = QStringLiteral("Symbol");
    int charSet_ = 1;
    CSymbolMapCtrl* ctrl_;
    QComboBox* fonts_;
    QPushButton* insert_;
    QPushButton* close_;
    QPushButton* help_button_;
    DialogHelpCallback help_;
    bool started_ = false;
};

}  // namespace tape
