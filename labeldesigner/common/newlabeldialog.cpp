/*
 * Lets the user pick a label type from a list filtered by orientation and region. The constructor
 * asks the engine for the names once and sorts them into the orientation lists and the U.S. set;
 * from then on OrientationRGrbClick rebuilds the visible list from those, afterFill settles the
 * selection and LabelTypeClick shows the dimensions. SelectedName carries the wanted type across
 * refills, and filling_ marks selection changes made by the code so that they don't overwrite it.
 */
#include "labeldesigner/common/newlabeldialog.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/dialogparts.h"
#include "labeldesigner/common/utilities.h"
#include "platform/labelengine/labelengine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace labeldesigner {

using labelengine::engine;

// The name is tested first, so "(330" overrules whatever the description says. Only the
// description is trimmed, and the comparisons are case-sensitive: " Banner " counts, "banner" does
// not.
bool isUsLabelType(const QString& name, const QString& paperDescription) {
    if (name.contains(QStringLiteral("(330"))) return false;
    const QString d = paperDescription.trimmed();
    return d.startsWith(QStringLiteral("30")) || d == u"Banner" || d == u"Continuous, Wide" || d == u"Continuous, Narrow";
}

namespace {
// A marker for the set: the table keeps pointers, the set only needs presence.
int present = 1;
}  // namespace

// Either mode makes the region filter drop U.S. types, but only euroMode also removes the filter's
// check box, in showEvent. tell can be called before the constructor returns.
TNewLabelDlg::TNewLabelDlg(QWidget* parent, bool metric, bool euroMode, bool regionMode2,
                           std::function<void(const QString&)> tell)
    : QDialog(parent), metric_(metric), euroMode_(euroMode), nonUs_(euroMode || regionMode2) {
    setUpFixedDialog(*this, "TNewLabelDlg", QStringLiteral("New Label"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* body = new QVBoxLayout;
    row->addLayout(body, 1);
    AvailableLbl = new QLabel(QStringLiteral("Available Labels"), this);
    AvailableLbl->setObjectName(QStringLiteral("AvailableLbl"));
    body->addWidget(AvailableLbl);
    HideLabelsCkb = new QCheckBox(nonUs_ ? QStringLiteral("Hide U.S. Labels") : QStringLiteral("Hide European Labels"), this);
    HideLabelsCkb->setObjectName(QStringLiteral("HideLabelsCkb"));
    HideLabelsCkb->setChecked(true);
    HideLabelsCkb->setMinimumHeight(32);
    body->addWidget(HideLabelsCkb);
    LabelType = new QListWidget(this);
    LabelType->setObjectName(QStringLiteral("LabelType"));
    // Names are listed in sorted order, so row 0, which afterFill falls back to, is the first by
    // name and not the first the engine returned.
    LabelType->setSortingEnabled(true);
    LabelType->setMinimumSize(380, 300);
    // Rows and a scroll bar for a finger. The scroll bar's handle is drawn darker than its groove:
    // the plain style draws a handle as light as the list, so that with nine of ten rows shown
    // its short groove at the bottom looked like the handle.
    LabelType->setStyleSheet(QStringLiteral(
        "QListWidget::item { min-height: 32px; }"
        "QScrollBar:vertical { background: #dcdcdc; width: 24px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #808080; min-height: 44px; margin: 2px; border-radius: 4px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    body->addWidget(LabelType, 1);
    PaperDimLbl = new QLabel(this);
    PaperDimLbl->setObjectName(QStringLiteral("PaperDimLbl"));
    body->addWidget(PaperDimLbl);
    OrientationRGrb = new QGroupBox(QStringLiteral("Show"), this);
    OrientationRGrb->setObjectName(QStringLiteral("OrientationRGrb"));
    auto* radios = new QHBoxLayout(OrientationRGrb);
    auto* group = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("Landscape"), QStringLiteral("Portrait"), QStringLiteral("All")};
    for (int i = 0; i < 3; ++i) {
        OrientationButtons[i] = new QRadioButton(captions[i], OrientationRGrb);
        OrientationButtons[i]->setMinimumHeight(32);
        // The button's index doubles as its Orientation value; orientation() and setOrientation()
        // rely on the same order.
        group->addButton(OrientationButtons[i], i);
        radios->addWidget(OrientationButtons[i]);
    }
    OrientationButtons[Landscape]->setChecked(true);
    body->addWidget(OrientationRGrb);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    OKBtn = addTouchButton(this, buttons, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = addTouchButton(this, buttons, "CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = addTouchButton(this, buttons, "HelpBtn", QStringLiteral("Help"));
    buttons->addStretch();
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { showContextHelp(119); });
    // idClicked comes from the user's clicks and not from setChecked, so code that changes the
    // orientation has to refill the list itself.
    connect(group, &QButtonGroup::idClicked, this, [this](int) { OrientationRGrbClick(); });
    // HideNonRegional remembers the user's choice, and showEvent restores the box from it. The
    // clicked signal keeps it untouched when code sets the box.
    connect(HideLabelsCkb, &QCheckBox::clicked, this, [this](bool on) {
        HideNonRegional = on;
        OrientationRGrbClick();
    });
    connect(LabelType, &QListWidget::currentItemChanged, this, [this] {
        // Clearing and refilling the list also changes the current item; without this test a
        // refill would replace the user's SelectedName.
        if (filling_) return;
        if (LabelType->currentItem()) SelectedName = LabelType->currentItem()->text();
        LabelTypeClick();
    });
    connect(LabelType, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    readLabelTypes(tell);
}

void TNewLabelDlg::readLabelTypes(const std::function<void(const QString&)>& tell) {
    QStringList names;
    // A failure is reported, but whatever names were delivered are still read.
    if (engine().GetLabelNames(names) != 1 && tell) tell(QStringLiteral("Unable to retrieve label names."));
    for (const QString& slot : names) {
        const QString name = slot.trimmed();
        // The first blank slot ends the list: "A", "B", "", "C" yields only A and B.
        if (name.isEmpty()) break;
        QString paper;
        int width = 0, height = 0;
        const int cls = engine().GetLabelInfoByName(name, paper, width, height);
        // A result other than 1 or 0 puts the name in neither orientation list, so it never shows
        // up, not even under "All".
        if (cls == 1) LandscapeNames << name;
        else if (cls == 0) PortraitNames << name;
        // A repeated name is added to the set once.
        if (isUsLabelType(name, paper) && !UsLabels.FindStr(name)) UsLabels.AddStr(name, &present);
    }
}

int TNewLabelDlg::orientation() const {
    for (int i = 0; i < 3; ++i)
        if (OrientationButtons[i]->isChecked()) return i;
    return Landscape;
}

// Out-of-range values are clamped: -1 selects Landscape and 7 selects All.
void TNewLabelDlg::setOrientation(int index) {
    OrientationButtons[std::clamp(index, 0, 2)]->setChecked(true);
    OrientationRGrbClick();
}

// Rebuilds the list from the stored names without asking the engine again, then reselects
// SelectedName if it is still listed.
void TNewLabelDlg::OrientationRGrbClick() {
    filling_ = true;
    LabelType->setUpdatesEnabled(false);
    LabelType->clear();
    QStringList candidates;
    const int o = orientation();
    if (o == Landscape || o == All) candidates << LandscapeNames;
    if (o == Portrait || o == All) candidates << PortraitNames;
    const bool filter = HideLabelsCkb->isChecked();
    int widest = 0;
    const QFontMetrics fm(LabelType->font());
    for (const QString& name : candidates) {
        const bool us = UsLabels.FindStr(name) != nullptr;
        const bool special = name.contains(QStringLiteral("14681"));
        // With the filter on, a name holding "14681" is an exception both ways: non-U.S. modes
        // list it even if it is in the U.S. set, and the U.S. mode drops it even then. Any other
        // name is listed by its membership in the set alone. With the filter off all candidates
        // pass.
        const bool listed = !filter || (nonUs_ ? (special || !us) : (!special && us));
        if (!listed) continue;
        LabelType->addItem(name);
        widest = std::max(widest, fm.horizontalAdvance(name));
    }
    // A name that the filter or orientation has removed leaves nothing selected here. SelectedName
    // keeps it, so going back to the earlier view selects it again.
    const QList<QListWidgetItem*> found = LabelType->findItems(SelectedName, Qt::MatchExactly);
    LabelType->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    // A widest name of 300 pixels gives 334, so the floor of 380 holds; one of 400 gives 434.
    LabelType->setMinimumWidth(std::max(380, widest + 10 + 24));
    LabelType->setUpdatesEnabled(true);
    filling_ = false;
    afterFill();
}

// Run after each refill: an empty list disables OK, and a list without a selection gets its first
// row. That fallback is made under filling_, so it does not count as the user's choice.
void TNewLabelDlg::afterFill() {
    OKBtn->setEnabled(LabelType->count() > 0);
    if (OKBtn->isEnabled() && !LabelType->currentItem()) {
        filling_ = true;
        LabelType->setCurrentRow(0);
        filling_ = false;
    }
    LabelTypeClick();
    // Taking the focus is left out until showEvent has finished its own fill.
    if (Shown) LabelType->setFocus();
}

void TNewLabelDlg::LabelTypeClick() {
    QListWidgetItem* item = LabelType->currentItem();
    if (!item) {
        PaperDimLbl->hide();
        return;
    }
    QString paper;
    int width = 0, height = 0;
    engine().GetLabelInfoByName(item->text(), paper, width, height);
    PaperDimLbl->setText(QStringLiteral("%1 %2 x %3")
                             .arg(QStringLiteral("Dimensions:"), TwipsToText(width, metric_), TwipsToText(height, metric_)));
    PaperDimLbl->show();
}

QString TNewLabelDlg::chosenType() const { return LabelType->currentItem() ? LabelType->currentItem()->text() : QString(); }

// Switches to the orientation that holds the name, Landscape first if both do, and to All for an
// unknown name. SelectedName has to be set before the refill, which looks it up.
void TNewLabelDlg::SelectLabelType(const QString& name) {
    const QString n = name.trimmed();
    const bool landscape = LandscapeNames.contains(n), portrait = PortraitNames.contains(n);
    SelectedName = n;
    {
        const QSignalBlocker block(LabelType);
        OrientationButtons[landscape ? Landscape : portrait ? Portrait : All]->setChecked(true);
        OrientationRGrbClick();  // the list of that orientation, with the name selected when listed
    }
    if (!landscape && !portrait) {
        filling_ = true;
        LabelType->setCurrentItem(nullptr);
        filling_ = false;
    }
    afterFill();
}

void TNewLabelDlg::showEvent(QShowEvent* e) {
    {
        const QSignalBlocker block(HideLabelsCkb);
        HideLabelsCkb->setChecked(HideNonRegional);
        // In this mode the filter is off and out of sight, so both regions are listed;
        // HideNonRegional stays as it was.
        if (euroMode_) {
            HideLabelsCkb->setChecked(false);
            HideLabelsCkb->hide();
        }
    }
    OrientationRGrbClick();
    Shown = true;
    QDialog::showEvent(e);
}

void TNewLabelDlg::hideEvent(QHideEvent* e) {
    Shown = false;
    QDialog::hideEvent(e);
}

}  // namespace labeldesigner
