/*
 * Builds small fixed-size modal dialogs that only collect a choice, plus a combo box that passes
 * on its popup and focus events and a list delegate that rules a double line under one row. The
 * dialogs share one button row, whose OK and Cancel end them through accept and reject. The caller
 * fills in the candidates before showing and reads the answer afterwards. The paste, align and
 * size dialogs centre themselves once shown; the variable object dialog instead loads its list at
 * that moment and writes the chosen names back on OK.
 */
#include "labeldesigner/dialogs/pickers.h"

#include "labeldesigner/common/dialogparts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "labeldesigner/common/help.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace labeldesigner {

namespace {

// OK (default), Cancel and, when asked, Help in a row at the bottom right.
// `context`: the dialog's help context, read when the Help key is pressed
QHBoxLayout* buttonRow(QDialog* d, QPushButton*& ok, QPushButton*& cancel, QPushButton** help, const int* context,
                       const QString& okText,
                       const QString& cancelText) {
    // The buttons are children of `d`, which deletes them; the row itself gets its owner when the
    // caller adds it to a layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton(okText, d);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    cancel = new QPushButton(cancelText, d);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    if (help) {
        *help = new QPushButton(QStringLiteral("Help"), d);
        (*help)->setObjectName(QStringLiteral("HelpBtn"));
        // The lambda keeps the address, not the value, so a help context changed after
        // construction counts at the next click. The int must live as long as the button, as a
        // member of the dialog does. Without one the topic is 0.
        QObject::connect(*help, &QPushButton::clicked, d, [context] { showContextHelp(context ? *context : 0); });
        row->addWidget(*help);
    }
    return row;
}

// Radio buttons with the same parent exclude one another, so `parent` decides which ones form a
// single choice; `layout` only places them.
QRadioButton* radio(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    layout->addWidget(r);
    return r;
}

}  // namespace

// Call it after the base showEvent: the size of the window frame is not reliable before the window
// is shown.
void centreOnScreen(QDialog& d) {
    QScreen* screen = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Title bar and border count too, and move() also places the frame's corner. A 300 x 260 frame
    // on an available area of 1920 x 1040 at 0,0 lands at 810,390.
    QRect frame = d.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    d.move(frame.topLeft());
}

TPasteDlg::TPasteDlg(QWidget* parent) : QDialog(parent) {
    setUpFixedDialog(*this, "TPasteDlg", QStringLiteral("Select Destination for Paste"));
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Paste To"), this);
    auto* g = new QVBoxLayout(group);
    ObjList = new QListWidget(group);
    ObjList->setObjectName(QStringLiteral("ObjList"));
    g->addWidget(ObjList);
    v->addWidget(group);
    v->addLayout(buttonRow(this, OKBtn, CancelBtn, &HelpBtn, &helpContext, QStringLiteral("OK"), QStringLiteral("Cancel")));
    connect(ObjList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The hint is raised to the minimum in each direction separately: 280 x 300 becomes 300 x 300.
    setFixedSize(sizeHint().expandedTo(QSize(300, 260)));
}

void TPasteDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

void TPasteDlg::setCandidates(const QStringList& names) {
    ObjList->clear();
    ObjList->addItems(names);
    // With an empty list no row becomes current and chosen() gives -1.
    if (!names.isEmpty()) ObjList->setCurrentRow(0);
}

// The row is also the index into the names given to setCandidates. Cancel does not reset it, so
// check the dialog's result first.
int TPasteDlg::chosen() const { return ObjList->currentRow(); }

TSelectVarObjectFrm::TSelectVarObjectFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSelectVarObjectFrm"));
    setWindowTitle(QStringLiteral("Pick Variable Object"));
    auto* v = new QVBoxLayout(this);
    VarObjectGRB = new QGroupBox(this);
    VarObjectGRB->setObjectName(QStringLiteral("VarObjectGRB"));
    auto* g = new QVBoxLayout(VarObjectGRB);
    VarObjectLsb = new QListWidget(VarObjectGRB);
    VarObjectLsb->setObjectName(QStringLiteral("VarObjectLsb"));
    g->addWidget(VarObjectLsb);
    v->addWidget(VarObjectGRB);
    v->addLayout(buttonRow(this, OKBtn, CancelBtn, nullptr, nullptr, QStringLiteral("&OK"), QStringLiteral("&Cancel")));
    // buttonRow has already tied OK to accept(). That tie is cut because OKBtnClick must collect
    // the names before the dialog closes, and it calls accept() itself.
    disconnect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(VarObjectLsb, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    setFixedSize(sizeHint().expandedTo(QSize(320, 280)));  // a dialog's border: not resizable
}

// The list is filled on showing, so `captionText`, `multiSelect` and `names` must be set before
// that.
void TSelectVarObjectFrm::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

void TSelectVarObjectFrm::FormShow() {
    VarObjectGRB->setTitle(captionText);
    // a multi-select list box of the desktop: a click chooses one name, Ctrl or Shift with it add names
    VarObjectLsb->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // The form can be shown again, so the entries of the last showing go first.
    VarObjectLsb->clear();
    VarObjectLsb->addItems(names);
    if (VarObjectLsb->count() > 0) VarObjectLsb->item(0)->setSelected(true);
}

// Replaces the candidates with the selection: A, B, C with A and C selected leaves A, C. To offer
// the full list again the caller must set `names` anew. With nothing selected `names` ends up
// empty and the dialog is still accepted; after Cancel it still holds the candidates.
void TSelectVarObjectFrm::OKBtnClick() {
    names.clear();
    for (int i = 0; i < VarObjectLsb->count(); ++i)
        if (VarObjectLsb->item(i)->isSelected()) names << VarObjectLsb->item(i)->text();
    accept();
}

TAlignDlg::TAlignDlg(QWidget* parent) : QDialog(parent) {
    setUpFixedDialog(*this, "TAlignDlg", QStringLiteral("Align Objects"));
    auto* v = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    auto* h = new QGroupBox(QStringLiteral("&Horizontal"), this);
    auto* hl = new QVBoxLayout(h);
    HNoChange = radio(h, hl, "HNoChange", QStringLiteral("No Change"));
    HLeftEdges = radio(h, hl, "HLeftEdges", QStringLiteral("Left Edges"));
    HRightEdges = radio(h, hl, "HRightEdges", QStringLiteral("Right Edges"));
    HCenters = radio(h, hl, "HCenters", QStringLiteral("Centers"));
    HCenterForm = radio(h, hl, "HCenterForm", QStringLiteral("Center on Label"));
    auto* vg = new QGroupBox(QStringLiteral("&Vertical"), this);
    auto* vl = new QVBoxLayout(vg);
    VNoChange = radio(vg, vl, "VNoChange", QStringLiteral("No Change"));
    VTopEdges = radio(vg, vl, "VTopEdges", QStringLiteral("Top Edges"));
    VBottomEdges = radio(vg, vl, "VBottomEdges", QStringLiteral("Bottom Edges"));
    VCenters = radio(vg, vl, "VCenters", QStringLiteral("Centers"));
    VCenterForm = radio(vg, vl, "VCenterForm", QStringLiteral("Center on Label"));
    // Each group box is its own exclusive set, so each needs its own default.
    HNoChange->setChecked(true);
    VNoChange->setChecked(true);
    // Only No Change and Center on Label can be chosen until the caller asks for the others with
    // EnableEdgeChoices.
    for (QRadioButton* r : {HLeftEdges, HRightEdges, HCenters, VTopEdges, VBottomEdges, VCenters}) r->setEnabled(false);
    groups->addWidget(h);
    groups->addWidget(vg);
    v->addLayout(groups);
    v->addLayout(buttonRow(this, OKBtn, CancelBtn, &HelpBtn, &helpContext, QStringLiteral("OK"), QStringLiteral("Cancel")));
    setFixedSize(sizeHint());
}

void TAlignDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

// Nothing here turns the choices off again, so a dialog that is reused keeps them.
void TAlignDlg::EnableEdgeChoices() {
    for (QRadioButton* r : {HLeftEdges, HRightEdges, HCenters, VTopEdges, VBottomEdges, VCenters}) r->setEnabled(true);
}

TSizeDlg::TSizeDlg(QWidget* parent) : QDialog(parent) {
    setUpFixedDialog(*this, "TSizeDlg", QStringLiteral("Resize Objects"));
    auto* v = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // `buttons` is a reference to the member pointer, so the call itself sets `Width` or `Height`.
    auto group = [&](const char* name, const QString& caption, QButtonGroup*& buttons) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(box);
        buttons = new QButtonGroup(box);
        // The ids follow the order of the captions, and widthChoice() and heightChoice() return
        // them as they are; reordering the captions would change what callers get.
        int id = 0;
        for (const QString& c : {QStringLiteral("No Change"), QStringLiteral("Shrink to Smallest"),
                                 QStringLiteral("Grow to Largest")}) {
            auto* r = new QRadioButton(c, box);
            l->addWidget(r);
            buttons->addButton(r, id++);
        }
        // One button is checked from the start, so checkedId() does not give the -1 of a group
        // without a choice.
        buttons->button(0)->setChecked(true);
        groups->addWidget(box);
    };
    group("Width", QStringLiteral("Object Width"), Width);
    group("Height", QStringLiteral("Object Height"), Height);
    v->addLayout(groups);
    v->addLayout(buttonRow(this, OKBtn, CancelBtn, &HelpBtn, &helpContext, QStringLiteral("OK"), QStringLiteral("Cancel")));
    setFixedSize(sizeHint());
}

void TSizeDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

int TSizeDlg::widthChoice() const { return Width->checkedId(); }
int TSizeDlg::heightChoice() const { return Height->checkedId(); }

void TMyComboBox::showPopup() {
    // The base class goes first, so the callback runs with the list already opened.
    QComboBox::showPopup();
    if (OnDropDown) OnDropDown();
}

void TMyComboBox::hidePopup() {
    // Closing comes before the callback, so OnCloseUp does not run under an open list.
    QComboBox::hidePopup();
    if (OnCloseUp) OnCloseUp();
}

void TMyComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (OnEnter) OnEnter();
}

void RecentFilesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // The default of -1 matches no row, so no lines are drawn until a row is set.
    if (index.row() != separatedAfter) return;
    // The view paints its other rows with the same painter, so the pen must be put back.
    painter->save();
    painter->setPen((option.state & QStyle::State_Selected) ? Qt::white : Qt::black);
    const QRect r = option.rect;
    // bottom() is the last pixel row inside the item: for a top of 0 and a height of 20 the lines
    // run at 19 and 17.
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
    painter->restore();
}

}  // namespace labeldesigner
