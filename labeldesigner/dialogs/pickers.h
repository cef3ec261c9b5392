#pragma once
// Small modal forms that only collect a choice for their caller: the paste destination
// `TPasteDlg`, the variable objects `TSelectVarObjectFrm`, the alignment `TAlignDlg` and the
// resizing `TSizeDlg`; and `TMyComboBox`, a combo box that reports its close-up.
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace labeldesigner {

// Moves a shown dialog into the middle of its screen.
void centreOnScreen(QDialog& d);

class TPasteDlg : public QDialog {
public:
    explicit TPasteDlg(QWidget* parent = nullptr);
    QListWidget* ObjList;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;
    int helpContext = 123;  // the Help key's topic (124 where it chooses the text to add)
    // One entry per candidate (its reference name), the first preselected.
    void setCandidates(const QStringList& names);
    int chosen() const;  // the selected entry, -1 none

protected:
    void showEvent(QShowEvent* e) override;  // in the middle of the screen
};

class TSelectVarObjectFrm : public QDialog {
public:
    explicit TSelectVarObjectFrm(QWidget* parent = nullptr);
    QGroupBox* VarObjectGRB;
    QListWidget* VarObjectLsb;
    QPushButton *OKBtn, *CancelBtn;
    QString captionText;
    bool multiSelect = false;
    QStringList names;  // the candidates on entry, the chosen names (in list order) after OK
    void FormShow();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

class TAlignDlg : public QDialog {
public:
    explicit TAlignDlg(QWidget* parent = nullptr);
    QRadioButton *HNoChange, *HLeftEdges, *HRightEdges, *HCenters, *HCenterForm;
    QRadioButton *VNoChange, *VTopEdges, *VBottomEdges, *VCenters, *VCenterForm;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;
    int helpContext = 111;
    void EnableEdgeChoices();

protected:
    void showEvent(QShowEvent* e) override;  // in the middle of the screen
};

class TSizeDlg : public QDialog {
public:
    explicit TSizeDlg(QWidget* parent = nullptr);
    QButtonGroup *Width, *Height;  // 0 no change, 1 shrink to the smallest, 2 grow to the largest
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;
    int helpContext = 110;
    int widthChoice() const;
    int heightChoice() const;

protected:
    void showEvent(QShowEvent* e) override;  // in the middle of the screen
};

class TMyComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;  // the list is down
    std::function<void()> OnCloseUp;
    std::function<void()> OnEnter;  // the box takes the focus
    void showPopup() override;
    void hidePopup() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// The recent-files box's list: two lines under the item `separatedAfter` part the recent files
// from the fixed items below them (white on the selected item, black otherwise).
class RecentFilesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int separatedAfter = -1;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace labeldesigner
