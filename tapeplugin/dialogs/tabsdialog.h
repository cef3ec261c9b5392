#pragma once
// The tab stops dialog: the label's stops in a list with their alignment images, a position and
// the default tab interval in numeric fields with spin keys, lengths in inches or millimetres.
// The opener gives a sorted copy of the text's stops and takes the list back on OK.
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "tapeplugin/dialogs/dialoghelp.h"
#include "tapeplugin/tabs/tabstops.h"

namespace tape {

// An edit field that takes only a signed decimal number, typed or pasted.
class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);
    bool negativesAllowed = true;
    int maxDecimals = 6;
    // The clipboard's text reduced to a number in place of the selection; a beep when nothing is left.
    void Paste();

signals:
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // the window system's selection pasted with the middle button follows the same rules
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    NumericField field() const;
    void pasteFrom(int clipboardMode);
};

// Two keys that step a value from `minimum` to `maximum`; the edit beside it is its buddy.
class CSpinKeys : public QWidget {
    Q_OBJECT
public:
    explicit CSpinKeys(QWidget* parent = nullptr);
    void setRange(int minimum, int maximum);
    void setValue(int value);  // kept within the range, no signal
    int value() const { return value_; }
    QPushButton* upKey() const { return up_; }
    QPushButton* downKey() const { return down_; }

signals:
    void moved(int value);

private:
    void step(int by);
    QPushButton* up_;
    QPushButton* down_;
    int minimum_ = 1, maximum_ = 100, value_ = 1;
};

// The stops, one item per entry: the alignment image at the item's top-left corner and the
// position centred.
class CTabsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CTabsListBox(QWidget* parent = nullptr);
    void setImages(const std::array<QPixmap, 4>* images) { images_ = images; }
    const std::array<QPixmap, 4>* images() const { return images_; }

private:
    const std::array<QPixmap, 4>* images_ = nullptr;
};

class CTabsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTabsDlg(QWidget* parent = nullptr);

    // Set by the opener; the list and the interval are read back after OK.
    int units = 1;           // 1 metric, otherwise inches
    int tabInterval = 259;   // twips
    int intervalStep = 144;
    int currentKind = 0;
    CTabStopList stops;
    int position = 0;        // twips
    int positionStep = 144;
    void setHelpCallback(DialogHelpCallback help) { help_ = std::move(help); }

    // Shows the fields (the dialog does it when first shown).
    void Start();
    // Set, Clear and Clear All.
    void SetStop();
    void ClearStop();
    void ClearAll();
    void Help();
    // Reads the interval still in its field, then closes with OK.
    void accept() override;

    // The four alignment images in kind order (16 x 16).
    static std::array<QPixmap, 4> AlignmentImages();

    CTabsListBox* list() const { return list_; }
    CNumericEdit* positionEdit() const { return positionEdit_; }
    CNumericEdit* intervalEdit() const { return intervalEdit_; }
    CSpinKeys* positionSpin() const { return positionSpin_; }
    CSpinKeys* intervalSpin() const { return intervalSpin_; }
    QRadioButton* alignmentButton(int kind) const { return alignButtons_[size_t(kind)]; }
    QPushButton* setKey() const { return set_; }
    QPushButton* clearKey() const { return clear_; }
    QPushButton* clearAllKey() const { return clearAll_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool metric() const { return units == 1; }
    void readPosition();
    void readInterval();
    void showSelected();
    void showKind(int kind);
    QListWidgetItem* makeItem(const TabStop& stop) const;
    std::array<QPixmap, 4> images_;
    CTabsListBox* list_;
    CNumericEdit* positionEdit_;
    CSpinKeys* positionSpin_;
    CNumericEdit* intervalEdit_;
    CSpinKeys* intervalSpin_;
    std::array<QRadioButton*, 4> alignButtons_;
    QButtonGroup* alignGroup_;
    QPushButton* set_;
    QPushButton* clear_;
    QPushButton* clearAll_;
    QPushButton* ok_ = nullptr;
    DialogHelpCallback help_;
    bool started_ = false;
    bool intervalTyped_ = false;
};

}  // namespace tape
