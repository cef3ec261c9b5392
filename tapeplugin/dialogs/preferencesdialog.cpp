/*
 * Shows six public values in the page's widgets and writes the user's changes straight back to
 * them. The values are set first, then Start copies them to the widgets; from then on each handler
 * updates its value at once, with no apply step. The handlers are connected in the constructor, so
 * the checks Start sets run through them too.
 */
#include "tapeplugin/dialogs/preferencesdialog.h"

#include <QGridLayout>

#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

CPreferencesDlg::CPreferencesDlg(QWidget* parent)
    : QWidget(parent), openLast_(new QCheckBox(QStringLiteral("Open the last saved label at start"), this)),
      printOnPaste_(new QCheckBox(QStringLiteral("Print at once after Paste and Print"), this)),
      cut0_(new QRadioButton(QStringLiteral("Leave the tape uncut"), this)),
      cut1_(new QRadioButton(QStringLiteral("Cut the tape after each label"), this)), cutGroup_(new QButtonGroup(this)),
      alignment_(new QComboBox(this)), alignmentLabel_(new QLabel(QStringLiteral("Tape margins:"), this)),
      optionsLabel_(new QLabel(QStringLiteral("Printer options"), this)) {
    LoadThemeFunctions();  // the tab-page texture where a theme library exists
    openLast_->setObjectName(QStringLiteral("217"));
    printOnPaste_->setObjectName(QStringLiteral("219"));
    cut0_->setObjectName(QStringLiteral("222"));
    cut1_->setObjectName(QStringLiteral("223"));
    alignment_->setObjectName(QStringLiteral("218"));
    alignmentLabel_->setObjectName(QStringLiteral("227"));
    optionsLabel_->setObjectName(QStringLiteral("221"));
    cutGroup_->addButton(cut0_, 0);
    cutGroup_->addButton(cut1_, 1);
    for (QWidget* w : {static_cast<QWidget*>(openLast_), static_cast<QWidget*>(printOnPaste_),
                       static_cast<QWidget*>(cut0_), static_cast<QWidget*>(cut1_), static_cast<QWidget*>(alignment_)})
        makeTouchSized(w);
    alignment_->setMinimumWidth(300);
    auto* grid = new QGridLayout(this);
    grid->addWidget(openLast_, 0, 0, 1, 2);
    grid->addWidget(printOnPaste_, 1, 0, 1, 2);
    grid->addWidget(optionsLabel_, 2, 0, 1, 2);
    grid->addWidget(cut0_, 3, 0, 1, 2);
    grid->addWidget(cut1_, 4, 0, 1, 2);
    grid->addWidget(alignmentLabel_, 5, 0);
    grid->addWidget(alignment_, 5, 1);
    grid->setRowStretch(6, 1);
    connect(openLast_, &QCheckBox::toggled, this, [this](bool on) { openLastSaved = on; });
    connect(printOnPaste_, &QCheckBox::toggled, this, [this](bool on) { printOnPaste = on; });
    connect(cutGroup_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Switching reports one button going off and another going on; only the latter stores its
        // id, so the order of the two signals doesn't matter.
        if (on) autoCutOption = id;
    });
    // activated comes only from the user's choice, so filling the list in Start leaves
    // deviceAlignment alone. The value is the item's data, not its row: row 0 stands for 1 and row
    // 1 for 0.
    connect(alignment_, &QComboBox::activated, this, [this](int i) { deviceAlignment = alignment_->itemData(i).toInt(); });
}

CPreferencesDlg::~CPreferencesDlg() = default;

void CPreferencesDlg::Start() {
    move(0, 0);
    alignment_->clear();
    alignment_->addItem(LoadResString(165), 1);
    alignment_->addItem(LoadResString(166), 0);
    alignment_->addItem(LoadResString(167), 2);
    // Turns the value into its row in the order added above: 0 selects row 1, 2 selects row 2, and
    // 1 or anything else row 0.
    alignment_->setCurrentIndex(deviceAlignment == 2 ? 2 : deviceAlignment == 0 ? 1 : 0);
    const int option = autoCutOption;
    // If this turns the box on, its handler stores 1, so a value of 2 ends up as 1.
    openLast_->setChecked(openLastSaved);
    printOnPaste_->setChecked(printOnPaste);
    cut0_->setVisible(autoCutAvailable);
    cut1_->setVisible(autoCutAvailable);
    if (autoCutAvailable) {
        // An exclusive group won't let its checked button be unchecked, so the rule is lifted
        // while both are set. An option other than 0 or 1 leaves both off.
        cutGroup_->setExclusive(false);
        cut0_->setChecked(option == 0);
        cut1_->setChecked(option == 1);
        cutGroup_->setExclusive(true);
    }
    // Puts back the value read before the buttons were touched, whatever their handler stored
    // meanwhile.
    autoCutOption = option;
    alignment_->setVisible(deviceAlignmentAvailable);
    alignmentLabel_->setVisible(deviceAlignmentAvailable);
    optionsLabel_->setVisible(autoCutAvailable || deviceAlignmentAvailable);
}

}  // namespace tape
