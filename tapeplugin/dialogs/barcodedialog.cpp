/*
 * Runs the barcode entry dialog and the small font chooser it opens. The public fields are the
 * dialog's state: Start copies them into the controls when the dialog is first shown, and the
 * signal handlers write user changes straight back, so the fields are current before OK is
 * pressed. The dialog closes with OK only when barcodeOkMessage has no message for the data. The
 * font chooser runs modally and returns a choice or nothing.
 */
#include "tapeplugin/dialogs/barcodedialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/textfile.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/dialogs/dialogcommon.h"
#include "tapeplugin/objects/barcodedialogmodel.h"

namespace tape {

namespace {

constexpr int kHelpTopic = 2004;

CBarcodeFontDlg::Runner& fontRunner() {
    static CBarcodeFontDlg::Runner r;
    return r;
}

// The font's size in whole points, within the chooser's 7 to 12.
int pointsOf(const LogFont& f) {
    // A negative height is pixels at 96 per inch: -16 gives 16 * 72 / 96 = 12 points, and -32
    // gives 24, which the clamp brings down to 12. A positive height is taken as points already,
    // and 0 gives 10. The clamp also keeps the row the constructor computes from the result within
    // the size list.
    const int points = f.height < 0 ? MulDiv(-f.height, 72, 96) : f.height > 0 ? f.height : 10;
    return std::clamp(points, 7, 12);
}

QPushButton* toggleKey(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCheckable(true);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it in place of OK.
    b->setAutoDefault(false);
    b->setMinimumSize(kTouchKeyWidth, kTouchRow);
    return b;
}

}  // namespace

// ---- preview -------------------------------------------------------------------------------

CMyBarcodePreviewStatic::CMyBarcodePreviewStatic(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CMyBarcodePreviewStatic::paintEvent(QPaintEvent*) {
    if (ok_) ok_->setEnabled(true);
}

// ---- font chooser --------------------------------------------------------------------------

void CBarcodeFontDlg::setRunnerForTests(Runner runner) { fontRunner() = std::move(runner); }

std::optional<BarcodeFontChoice> CBarcodeFontDlg::Run(QWidget* parent, const LogFont& start) {
    // A runner that is set replaces the modal dialog completely; no window is created.
    if (fontRunner()) return fontRunner()(parent, start);
    CBarcodeFontDlg d(start, parent);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.choice();
}

CBarcodeFontDlg::CBarcodeFontDlg(const LogFont& start, QWidget* parent)
    : QDialog(parent), face_(new QComboBox(this)), size_(new QComboBox(this)),
      bold_(toggleKey(QStringLiteral("Bold"), this)), italic_(toggleKey(QStringLiteral("Italic"), this)),
      start_(start) {
    setWindowTitle(QStringLiteral("Font"));
    face_->setObjectName(QStringLiteral("face"));
    size_->setObjectName(QStringLiteral("size"));
    bold_->setObjectName(QStringLiteral("bold"));
    italic_->setObjectName(QStringLiteral("italic"));
    makeTouchSized(face_);
    makeTouchSized(size_);
    face_->setMinimumWidth(300);
    face_->setMaxVisibleItems(10);
    const QString current = platform::decode1252(start.faceName);
    QStringList faces;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) faces << family;
    // A font that is not installed is still offered, at the top, so that OK without touching the
    // list keeps its name. An empty name is not added and ends up on the first row below.
    if (!current.isEmpty() && !faces.contains(current, Qt::CaseInsensitive)) faces.prepend(current);
    face_->addItems(faces);
    // MatchFixedString ignores case, as the contains check above does; a case-sensitive search
    // could miss a name which that check took as present.
    const int at = face_->findText(current, Qt::MatchFixedString);
    face_->setCurrentIndex(at >= 0 ? at : 0);
    for (int p = 7; p <= 12; ++p) size_->addItem(QString::number(p), p);
    size_->setCurrentIndex(pointsOf(start) - 7);
    // Any weight but 400 shows as bold, and choice() writes only 700 or 400: a start weight of 600
    // comes back as 700.
    bold_->setChecked(start.weight != 400);
    italic_->setChecked(start.italic != 0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    grid->addWidget(face_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 1, 0);
    grid->addWidget(size_, 1, 1, 1, 2);
    grid->addWidget(bold_, 2, 1);
    grid->addWidget(italic_, 2, 2);
    grid->setRowStretch(3, 1);
    QDialogButtonBox* keys = makeDialogKeys(this, {});
    grid->addWidget(keys, 4, 0, 1, 3);
}

BarcodeFontChoice CBarcodeFontDlg::choice() const {
    BarcodeFontChoice c;
    // Starts from the caller's font so that members without a control here keep their values.
    c.font = start_;
    // 31 bytes is the 32-character face name of a Windows LOGFONT less its closing null.
    c.font.faceName = platform::encode1252(face_->currentText()).left(31);
    c.points = size_->currentData().toInt();
    // The inverse of pointsOf: 9 points become 9 * 96 / 72 = 12 pixels, stored as -12.
    c.font.height = -MulDiv(c.points, 96, 72);
    c.font.weight = bold_->isChecked() ? 700 : 400;
    c.font.italic = italic_->isChecked() ? 1 : 0;
    return c;
}

// ---- the dialog ----------------------------------------------------------------------------

CBarcodeDlg::CBarcodeDlg(QWidget* parent)
    : QDialog(parent), font(barcodeDialogFont()), edit_(new QLineEdit(this)), list_(new QComboBox(this)),
      textGroup_(new QButtonGroup(this)), sizeGroup_(new QButtonGroup(this)),
      fontKey_(new QPushButton(QStringLiteral("Font..."), this)), preview_(new CMyBarcodePreviewStatic(this)) {
    setWindowTitle(QStringLiteral("Barcode"));
    edit_->setObjectName(QStringLiteral("1006"));
    list_->setObjectName(QStringLiteral("1007"));
    fontKey_->setObjectName(QStringLiteral("3"));
    preview_->setObjectName(QStringLiteral("1008"));
    makeTouchSized(edit_);
    makeTouchSized(list_);
    edit_->setMinimumWidth(420);
    list_->setMaxVisibleItems(10);
    fontKey_->setMinimumSize(kTouchKeyWidth, kTouchRow);
    fontKey_->setAutoDefault(false);

    const char* texts[3] = {"None", "Above", "Below"};
    const char* sizes[3] = {"Small", "Medium", "Large"};
    auto* textBox = new QGroupBox(QStringLiteral("Human-readable text"), this);
    auto* sizeBox = new QGroupBox(QStringLiteral("Size"), this);
    auto* textRow = new QHBoxLayout(textBox);
    auto* sizeRow = new QHBoxLayout(sizeBox);
    for (int i = 0; i < 3; ++i) {
        textButtons_[i] = new QRadioButton(QString::fromLatin1(texts[i]), textBox);
        textButtons_[i]->setObjectName(QString::number(1000 + i));
        sizeButtons_[i] = new QRadioButton(QString::fromLatin1(sizes[i]), sizeBox);
        sizeButtons_[i]->setObjectName(QString::number(1003 + i));
        makeTouchSized(textButtons_[i]);
        makeTouchSized(sizeButtons_[i]);
        // The group ids 0 to 2 are the very values of textPosition and size, so the click handlers
        // store an id as it is.
        textGroup_->addButton(textButtons_[i], i);
        sizeGroup_->addButton(sizeButtons_[i], i);
        textRow->addWidget(textButtons_[i]);
        sizeRow->addWidget(sizeButtons_[i]);
    }
    textRow->addWidget(fontKey_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Barcode data:"), this));
    layout->addWidget(edit_);
    layout->addWidget(new QLabel(QStringLiteral("Barcode type:"), this));
    layout->addWidget(list_);
    layout->addWidget(textBox);
    layout->addWidget(sizeBox);
    layout->addStretch();
    QDialogButtonBox* keys = makeDialogKeys(this, [this] { Help(); });
    installHelpKey(this, [this] { Help(); });
    // ok_ is set before the handlers that use it are connected. Both buttons are used without a
    // null check, so the box from makeDialogKeys has to hold OK and Help.
    ok_ = keys->button(QDialogButtonBox::Ok);
    keys->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("9"));
    layout->addWidget(keys);
    // the preview part lies below the visible window
    preview_->setOkButton(ok_);
    preview_->hide();

    // textChanged fires for setText as well as for typing, so the text loaded by Start also passes
    // through here and data becomes its re-encoded form.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        data = platform::encode1252(text);
        ok_->setEnabled(true);
    });
    // activated fires only for a choice by the user, unlike currentIndexChanged, so filling the
    // list in Start leaves symbology alone.
    connect(list_, &QComboBox::activated, this, [this](int i) {
        if (i < 0) return;
        symbology = list_->itemData(i).toInt();
        applyTextPositionEnabling();
        ok_->setEnabled(true);
    });
    connect(textGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        textPosition = id;
        ok_->setEnabled(true);
    });
    connect(sizeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        size = id;
        ok_->setEnabled(true);
    });
    connect(fontKey_, &QPushButton::clicked, this, &CBarcodeDlg::ChooseFont);
    setMinimumSize(560, 420);
}

void CBarcodeDlg::applyTextPositionEnabling() {
    if (!textPositionAllowed) textPosition = 0;
    for (QRadioButton* b : textButtons_) b->setEnabled(textPositionAllowed != 0);
    for (QRadioButton* b : sizeButtons_) b->setEnabled(true);
}

void CBarcodeDlg::Start() {
    started_ = true;
    if (!data.isEmpty()) edit_->setText(platform::decode1252(data));
    if (symbology == 0) symbology = preselectSymbology(data);
    list_->clear();
    for (const auto& [number, name] : barcodeSymbologyList()) list_->addItem(name, number);
    // The symbology number is used as the row, which fits only while barcodeSymbologyList returns
    // its entries in number order from 0 without gaps. A number outside the list leaves nothing
    // selected, and symbology keeps its value.
    list_->setCurrentIndex(symbology >= 0 && symbology < list_->count() ? symbology : -1);
    // Has to come before the buttons are checked: when no text position is allowed it sets
    // textPosition to 0, and "None" is then the one checked.
    applyTextPositionEnabling();
    // a value outside 0-2 leaves its group without a choice
    if (textPosition >= 0 && textPosition <= 2) textButtons_[textPosition]->setChecked(true);
    if (size >= 0 && size <= 2) sizeButtons_[size]->setChecked(true);
    ok_->setEnabled(true);
    edit_->setFocus();
}

void CBarcodeDlg::showEvent(QShowEvent* e) {
    // Showing the dialog again, or after the opener has called Start itself, does not reload the
    // controls.
    if (!started_) Start();
    QDialog::showEvent(e);
}

void CBarcodeDlg::accept() {
    const auto message = barcodeOkMessage(symbology, data);
    if (!message) {
        QDialog::accept();
        return;
    }
    // Moves the help number from base 10000 to the opener's: with helpContextBase 20000, 10005
    // becomes 20005; with the default it is unchanged.
    MessageBoxWithHelp(this, message->text, message->helpContext - 10000 + helpContextBase, messageHelp_);
}

void CBarcodeDlg::ChooseFont() {
    const auto chosen = CBarcodeFontDlg::Run(this, font);
    if (!chosen) return;
    font = chosen->font;
    // The choice is handed over here and not on OK, so cancelling the barcode dialog afterwards
    // does not take it back.
    storeBarcodeDialogFont(font, chosen->points);
    ok_->setEnabled(true);
}

void CBarcodeDlg::Help() {
    if (help_) help_(this, kHelpTopic);
}

}  // namespace tape
