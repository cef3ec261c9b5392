/*
 * Builds and runs the settings dialogs for the objects on a label, on a shared frame with OK,
 * Cancel and Help at the right. openObjectSettings picks the dialog by the object's kind,
 * LoadObject copies the engine's attributes into a record of the dialog and shows them, and OK
 * calls OKBtnClick, which sends the record back with SetAttributesEx; Cancel leaves the engine's
 * attributes alone. Colours, fonts, picture files and messages are asked for through
 * objectDialogPickers. The dialogs keep a pointer to the caller's LabelObjectInfo, so it must
 * outlive them, and values such as ppi or the label's size must be set before the step that reads
 * them.
 */
#include "labeldesigner/objects/objectdialogs.h"
#include "labeldesigner/common/dialogparts.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/preferences.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/fontdialog.h"
#include "labeldesigner/dialogs/picturedialog.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/barcodes.h"
#include "platform/labelengine/labelengine.h"
#include "platform/labelengine/twips.h"

#include "platform/picturefiles.h"
#include "platform/videocapture.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace labeldesigner {

using namespace labelengine;

namespace {

// The least width of a button in the right-hand column, in pixels; addButton widens a button whose
// caption needs more.
constexpr int kButtonWidth = 130;

// Colours are stored as 0xBBGGRR, with red in the lowest byte: 0x0000FF gives pure red. Bits above
// the low 24 are dropped here.
QColor colourOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// The inverse of colourOf; the alpha value is lost. Red 255, green 128, blue 0 gives 0x0080FF.
int bgrOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The parent owns the check box and the layout places it. The object name is what findChild and
// style sheets can find it by, so it is kept equal to the member's name.
QCheckBox* check(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    layout->addWidget(c);
    return c;
}

// Setting the layout hands it to the box, which then owns it. Callers pass the layout while it is
// still empty and go on filling it afterwards through their own pointer.
QGroupBox* group(QWidget* parent, const char* name, const QString& caption, QLayout* layout) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setLayout(layout);
    return g;
}

// QLineEdit applies the limit to setText as well as to typing, so a stored text longer than
// maxLength is shown cut, and the cut text is what OK reads back.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// The font of the record's description and the text colour through the font picker.
void chooseFont(QString& description, int* colour) {
    // A null colour means that the object has no text colour to choose: the picker then gets 0 and
    // is told to leave the colour out.
    const auto chosen = objectDialogPickers().font(description, colour ? *colour : 0, colour != nullptr);
    // Cancel leaves both the description and the colour as they were.
    if (!chosen) return;
    description = chosen->first;
    if (colour) *colour = chosen->second;
}

bool dialogOpen = false;  // one settings dialog at a time

}  // namespace

// The pickers are made once, at the first call, and handed out by non-const reference. The dialogs
// look them up at the moment of use, so an entry replaced by a caller counts from the next click.
ObjectDialogPickers& objectDialogPickers() {
    static ObjectDialogPickers p{
        [](int initial) -> std::optional<int> {
            // The colour picker. An empty result means cancelled, and the callers then keep the
            // colour they had.
            QColorDialog d(colourOf(initial));
            const auto& custom = customColours();
            // Custom colours are static in QColorDialog and shared by its instances. They are
            // filled again from the table before each run, so changes the user made to them in an
            // earlier run do not last.
            for (int i = 0; i < static_cast<int>(custom.size()); ++i) QColorDialog::setCustomColor(i, colourOf(custom[i]));
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return bgrOf(d.selectedColor());
        },
        [](const QString& description, int colour, bool withColour) -> std::optional<std::pair<QString, int>> {
            // The font picker. The description text is turned into a QFont for the dialog and the
            // chosen font back into a description, as the records store fonts as text.
            QFont f;
            TextToFont(f, description);
            TMarloxFontDialog d;
            d.setOption(QFontDialog::ScalableFonts);  // TrueType faces only
            d.OutlineBox->hide();
            d.ShadowBox->hide();
            d.preset(f);
            if (withColour) d.showColour(colour);
            else d.hideEffects();  // the barcode's text: a face and a size only
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            // Without a colour choice the colour passed in goes back unchanged, so the pair is
            // filled either way; chooseFont ignores it when it has no colour to set.
            return std::make_pair(FontToText(d.chosen()), withColour ? d.colour() : colour);
        },
        [](const QString& folder) {
            // the picture kinds of the default logo's dialog, with a preview; the file must exist
            TPictureOpenDialog dlg(QApplication::activeModalWidget(), folder, logoFileTypes());
            // An empty name stands for cancelled; ImageBtnClick tests for it before loading.
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
            return dlg.selectedFiles().first();
        },
        [](const QString& text, int helpContext) {
            // Topic 0 means that the message has no help, so the Help button is left out and the
            // loop below ends after one turn.
            const QMessageBox::StandardButtons buttons = helpContext != 0 ? QMessageBox::Ok | QMessageBox::Help : QMessageBox::Ok;
            // Help opens the topic and leaves the message up until OK.
            while (true) {
                // The box is built anew on each turn, because exec returns on Help just as it does
                // on OK.
                QMessageBox box(QMessageBox::Information, QStringLiteral("Marlox"), text, buttons);
                if (box.exec() != QMessageBox::Help) break;
                showContextHelp(helpContext);
            }
        }};
    return p;
}

// The position in the table is the slot number in the colour dialog, so reordering the entries
// moves the colours there. The list is built once and shared.
const std::vector<int>& customColours() {
    // ColorA..ColorP as the colour dialog is given them (hex 0xBBGGRR)
    static const std::vector<int> c{0xffffff, 0xc0c0c0, 0x808080, 0x404040, 0x0,      0x0000ff, 0x00ff00, 0xff0000,
                                    0xffff80, 0xff80ff, 0x80ffff, 0x8080ff, 0x80ff80, 0xff8080, 0x00ffff, 0xffff00};
    return c;
}

QString objectKindName(int kind) {
    static const char* const names[] = {"Text",    "Address", "Graphic",   "Rectangle",    "Line",
                                        "Barcode", "Counter", "Date-Time", "Circular-Text"};
    // The kind is the index into the names, so their order must follow the Kind constants. The
    // bound is kKindCount and not the table's size: a new kind needs its name here too, or the
    // lookup would run past the end. A kind out of range gives an empty string.
    return kind >= 0 && kind < kKindCount ? QString::fromLatin1(names[kind]) : QString();
}

// ---- RadioGroup

RadioGroup::RadioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       int columns)
    : QWidget(parent) {
    // Three levels of names come from one: for "BarCodePos" the outer widget is "BarCodePosPanel",
    // the group box "BarCodePos" and the buttons "BarCodePos0", "BarCodePos1" and so on.
    setObjectName(QString::fromLatin1(name) + QStringLiteral("Panel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    // The qualified name is needed because the member group, the button group made below, hides
    // the helper function of the same name.
    box = labeldesigner::group(this, name, caption, grid);
    outer->addWidget(box);
    group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QString::fromLatin1(name) + QString::number(i));
        // The button's id is its index in the list, which lets itemIndex return the checked id as
        // it is.
        group->addButton(r, i);
        // Items fill the grid row by row: with 2 columns, item 3 lands in row 1, column 1. columns
        // must not be 0, as it is the divisor.
        grid->addWidget(r, i / columns, i % columns);
    }
}

// Gives -1 when no button is checked. The dialogs therefore hold the result to at least 0 before
// storing it, or leave the stored value alone.
int RadioGroup::itemIndex() const { return group->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index without a button, such as -1, clears the choice. Checking a button from code does
    // not emit idClicked, so a dialog that listens to that signal must bring dependent controls up
    // to date itself after loading.
    if (QAbstractButton* b = group->button(index)) b->setChecked(true);
    else if (QAbstractButton* c = group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for that one step and then restored.
        group->setExclusive(false);
        c->setChecked(false);
        group->setExclusive(true);
    }
}

// Null for an index out of range. The cast holds because the constructor puts nothing but
// QRadioButtons into the group.
QRadioButton* RadioGroup::button(int index) const { return static_cast<QRadioButton*>(group->button(index)); }

// ---- TOKRightDlg

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
    // A stand-by title; the derived dialogs set their own in the constructor or in LoadObject.
    setWindowTitle(QStringLiteral("Dialog"));
    labeldesigner::useOwnTitleBar(*this);
    auto* row = new QHBoxLayout(this);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    body = new QVBoxLayout(Bevel1);
    // The frame takes the spare width, so the button column keeps its natural width when the
    // dialog grows.
    row->addWidget(Bevel1, 1);
    // The column must exist before the first addButton call, which appends to it.
    buttons = new QVBoxLayout;
    row->addLayout(buttons);
    OKBtn = addButton("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = addButton("CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = addButton("HelpBtn", QStringLiteral("Help"));
    // The stretch comes after OK, Cancel and Help, so buttons that derived dialogs append later
    // sit at the bottom of the column, apart from these three.
    buttons->addStretch();
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // OKBtnClick reports whether the input was taken. On false the dialog stays open, so the
        // user can correct the entry it has pointed out.
        if (OKBtnClick()) accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // helpContext is read at the click and not here, since the derived constructors and LoadObject
    // set it later.
    connect(HelpBtn, &QPushButton::clicked, this, [this] { showContextHelp(helpContext); });
}

QPushButton* TOKRightDlg::addButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Takes kButtonWidth or the caption's width plus 24 pixels, whichever is larger: a caption 120
    // pixels wide gives a button of 144, one of 60 stays at 130.
    b->setFixedWidth(std::max(kButtonWidth, b->fontMetrics().horizontalAdvance(caption) + 24));
    b->setMinimumHeight(32);
    buttons->addWidget(b);
    return b;
}

void TOKRightDlg::chooseBackground(int& value) {
    // The picker is shown the low 26 bits of the value. On cancel the stored value keeps its bits
    // above those too; a chosen colour replaces it whole.
    if (const auto c = objectDialogPickers().colour(value & 0x03FFFFFF)) value = *c;
}

// The justification word carries the "shrink disabled" flag in its top bit. With the flag, 1
// becomes 0x80000001, a negative int; without it, 0x80000001 goes back to 1. Clearing drops the
// top four bits together. The work is done unsigned so that the top bit is treated as plain data.
int justificationWithShrink(int word, bool disableShrink) {
    const quint32 w = static_cast<quint32>(word);
    return static_cast<int>(disableShrink ? (w | 0x80000000u) : (w & 0x0FFFFFFFu));
}

// Packs the two effects into bits: outline is 2, shadow is 1, both give 3. LoadObject of
// TEditTextAddr tests the same bits.
int effectsOf(bool outline, bool shadow) { return (outline ? 2 : 0) + (shadow ? 1 : 0); }

// ---- TEditTextAddr

TEditTextAddr::TEditTextAddr(QWidget* parent) : TOKRightDlg(parent) {
    // One dialog serves both text and address objects. The rows of both are built here, and
    // LoadObject hides those that do not belong to the object's kind.
    setObjectName(QStringLiteral("TEditTextAddr"));
    FixedAddrCkb = check(Bevel1, body, "FixedAddrCkb", QStringLiteral("&Fixed Address"));
    BarCodePos = new RadioGroup(Bevel1, "BarCodePos", QStringLiteral("Barcode Position"),
                                {QStringLiteral("&None"), QStringLiteral("&Above Address"), QStringLiteral("&Below Address")}, 3);
    body->addWidget(BarCodePos);
    Variable = check(Bevel1, body, "Variable", QStringLiteral("&Function as Variable Text Object"));
    auto* side = new QHBoxLayout;
    RadioVJustify = new RadioGroup(Bevel1, "RadioVJustify", QStringLiteral("Vertical Alignment"),
                                   {QStringLiteral("&Top"), QStringLiteral("C&enter"), QStringLiteral("B&ottom")});
    side->addWidget(RadioVJustify);
    auto* fx = new QVBoxLayout;
    TextSpecialEffectsGrb = group(Bevel1, "TextSpecialEffectsGrb", QStringLiteral("Text Special Effects"), fx);
    OutlineCkb = check(TextSpecialEffectsGrb, fx, "OutlineCkb", QStringLiteral("Outline"));
    ShadowCkb = check(TextSpecialEffectsGrb, fx, "ShadowCkb", QStringLiteral("Shadow"));
    fx->addStretch();
    side->addWidget(TextSpecialEffectsGrb);
    body->addLayout(side);
    auto* ox = new QVBoxLayout;
    ObjectSpecialEffectsGrb = group(Bevel1, "ObjectSpecialEffectsGrb", QStringLiteral("Object Special Effects"), ox);
    VText = check(ObjectSpecialEffectsGrb, ox, "VText", QStringLiteral("Print &Vertically"));
    Mirrored = check(ObjectSpecialEffectsGrb, ox, "Mirrored", QStringLiteral("&Mirror Output"));
    ShrinkToFit = check(ObjectSpecialEffectsGrb, ox, "ShrinkToFit", QStringLiteral("&Disable Shrink-To-Fit"));
    body->addWidget(ObjectSpecialEffectsGrb);
    body->addStretch();
    // Lands below the stretch of the button column, like the extra buttons of the other dialogs.
    BackColorBtn = new QPushButton(QStringLiteral("Background Color"), this);
    BackColorBtn->setObjectName(QStringLiteral("BackColorBtn"));
    BackColorBtn->setFixedWidth(kButtonWidth);
    BackColorBtn->setMinimumHeight(32);
    buttons->addWidget(BackColorBtn);
    // format() is called at the click and not here, because the record is filled later, in
    // LoadObject.
    connect(BackColorBtn, &QPushButton::clicked, this, [this] { chooseBackground(format().backgroundColour); });
}

void TEditTextAddr::LoadObject(LabelObjectInfo& info) {
    // The pointer is used again in OKBtnClick to reach the handle, so info must still exist when
    // the user presses OK.
    SetObject(&info);
    isAddress = info.type == KindAddress;
    // The variant starts with the defaults for this kind, so there is a value of the right type
    // before the engine is asked.
    ObjectAttributes attr = defaultAttributes(info.type);
    engine().GetAttributesEx(info.handle, attr);
    if (isAddress) {
        setWindowTitle(QStringLiteral("Address Settings"));
        helpContext = 102;
        // get_if guards against a variant of another type: the record then keeps the values it
        // had.
        if (auto* a = std::get_if<AddrObjAttr>(&attr)) address = *a;
        BarCodePos->setItemIndex(address.barcodePosition);
        FixedAddrCkb->setChecked(address.fixed != 0);
        Variable->hide();
    } else {
        helpContext = 101;
        setWindowTitle(QStringLiteral("Text Settings"));
        if (auto* t = std::get_if<TextObjAttr>(&attr)) text = *t;
        Variable->setChecked(text.variable != 0);
        BarCodePos->hide();
        FixedAddrCkb->hide();
    }
    // the hidden rows leave no gap: the layout closes up and the form shrinks to it
    const TextFormatRec& f = format();
    // From here on both kinds are treated alike, since the text format is common to them.
    RadioVJustify->setItemIndex(f.verticalAlignment);
    VText->setChecked(f.vertical != 0);
    Mirrored->setChecked(f.mirror != 0);
    // The top bit of the justification word is the flag; the test is unsigned because the word is
    // a negative int when it is set.
    ShrinkToFit->setChecked((static_cast<quint32>(f.justification) & 0x80000000u) != 0);
    OutlineCkb->setChecked((f.effects & 2) != 0);
    ShadowCkb->setChecked((f.effects & 1) != 0);
    // Must come after the rows have been hidden, or the dialog would keep the height of both
    // kinds' rows.
    adjustSize();
}

bool TEditTextAddr::OKBtnClick() {
    TextFormatRec& f = format();
    // No choice counts as index 0, here Top.
    f.verticalAlignment = std::max(0, RadioVJustify->itemIndex());
    f.vertical = VText->isChecked() ? kTrue : kFalse;
    f.mirror = Mirrored->isChecked() ? kTrue : kFalse;
    // This dialog has no control for the justification itself, so the loaded value goes through
    // with just the flag renewed.
    f.justification = justificationWithShrink(f.justification, ShrinkToFit->isChecked());
    f.effects = effectsOf(OutlineCkb->isChecked(), ShadowCkb->isChecked());
    if (isAddress) {
        address.barcodePosition = std::max(0, BarCodePos->itemIndex());
        address.fixed = FixedAddrCkb->isChecked() ? kTrue : kFalse;
        // The record sent must match the object's kind, hence the two branches with their own
        // types.
        engine().SetAttributesEx(object->handle, address);
    } else {
        text.variable = Variable->isChecked() ? kTrue : kFalse;
        engine().SetAttributesEx(object->handle, text);
    }
    return true;
}

// ---- TVideoCapture and TEditGraphic

TVideoCapture::TVideoCapture(QWidget* display) : display_(display) {
    // The camera is shared by the program; this class adds the state of one dialog: the chosen
    // driver, scale, rate and whether a preview runs.
    platform::VideoCapture& camera = platform::videoCapture();
    Drivers = camera.devices();
    devices_ = camera.deviceNumbers();
    // Names and device numbers are parallel lists, with the driver's index valid in both. If their
    // lengths differ they cannot be matched, and capture counts as unavailable, just as with no
    // device.
    HaveVFW = !Drivers.isEmpty() && devices_.size() == static_cast<std::size_t>(Drivers.size());
    if (!HaveVFW) Drivers.clear();
}

// Stops the camera from drawing into the display widget once this object is gone.
TVideoCapture::~TVideoCapture() { setPreview(false); }

platform::CaptureDeviceInfo TVideoCapture::askDriver() const {
    // With no driver chosen the index is -1 and must not reach devices_. The empty description is
    // what DriverName and DriverVersion turn into "No driver selected".
    if (CurrentDriver < 0) return {};
    return platform::videoCapture().describe(devices_[static_cast<std::size_t>(CurrentDriver)]);
}

void TVideoCapture::setCurrentDriver(int value) {
    if (value == CurrentDriver || !HaveVFW) return;
    // -1 disconnects: the preview stops first, as the camera may still be drawing from that
    // driver.
    if (value == -1) {
        setPreview(false);
        CurrentDriver = -1;
        capabilities_ = 0;
        return;
    }
    if (value < 0 || value >= static_cast<int>(devices_.size())) return;  // no such driver to connect
    // The new driver is questioned before the old one is touched, so a refusal costs nothing.
    // Callers find out by comparing CurrentDriver with the value they asked for.
    const platform::CaptureDeviceInfo info = platform::videoCapture().describe(devices_[static_cast<std::size_t>(value)]);
    if (!info.answers) return;  // refused: the driver there was stays
    // The running state is noted before the stop, since setPreview(false) clears it. The stop has
    // to come before CurrentDriver changes, so that the old device is released first. If the new
    // driver then fails to start, it stays the current one without a preview.
    const bool previewing = preview_;
    setPreview(false);
    CurrentDriver = value;
    capabilities_ = kCaptureInitialised | (info.overlay ? kOverlay : 0);
    if (previewing) setPreview(true);  // the live picture goes on from the new driver, with the scale
}

void TVideoCapture::setPreview(bool on) {
    // Makes repeated calls harmless: stopping a stopped preview or starting a running one does
    // nothing.
    if (on == preview_) return;
    if (on) {
        // A failed start returns before preview_ is set. There is no error result, so callers who
        // need to know must ask Preview() afterwards.
        if (CurrentDriver < 0 ||
            !platform::videoCapture().start(display_, devices_[static_cast<std::size_t>(CurrentDriver)], previewRate_))
            return;
        // A scale set while no preview ran was just remembered by setScale; it reaches the camera
        // here.
        platform::videoCapture().setScale(Scale);
    } else {
        platform::videoCapture().stop();
    }
    preview_ = on;
}

void TVideoCapture::setScale(bool on) {
    if (on != Scale) {
        Scale = on;
        // Sent at once to a running preview; otherwise setPreview passes it on after the next
        // start.
        if (preview_) platform::videoCapture().setScale(Scale);
    }
}

void TVideoCapture::setPreviewRate(int value) {
    if (value == previewRate_) return;
    // Values from 2 to 19 become 1000 / value in whole numbers: 5 gives 200 and 15 gives 66.
    // Values below 2 or from 20 up give 100.
    previewRate_ = value < 2 || value >= 20 ? 100 : 1000 / value;
    if (preview_) platform::videoCapture().setRate(previewRate_);  // else it goes with the next start
}

bool TVideoCapture::SetDisplayWindow(QWidget* display) {
    // The widget is handed to the camera at a start, so a new one takes effect with the next
    // preview.
    display_ = display;
    return true;
}

QString TVideoCapture::DriverName() const {
    const QString name = askDriver().driver;
    return name.isEmpty() ? QStringLiteral("No driver selected") : name;
}

QString TVideoCapture::DriverVersion() const {
    const QString version = askDriver().version;
    return version.isEmpty() ? QStringLiteral("No driver selected") : version;
}

quint16 TVideoCapture::DeviceCapabilities() const { return CurrentDriver >= 0 ? capabilities_ : 0; }

void TVideoCapture::UpdateStatus() {
    // Without a driver the last known frame size is kept.
    if (CurrentDriver >= 0) status_ = askDriver().frame;
}

quint16 TVideoCapture::ImageWidth() {
    // The driver is asked again on each call, so the size follows a change of driver or format
    // without further notice.
    UpdateStatus();
    return static_cast<quint16>(status_.width());
}

quint16 TVideoCapture::ImageHeight() {
    UpdateStatus();
    return static_cast<quint16>(status_.height());
}

// The frame on show goes to the clipboard, and the picture the clipboard then holds is the one
// taken; a beep when there is one.
bool TVideoCapture::GrabFrame(QImage& image) {
    // A frame can be had from a running preview only, so callers must grab before they stop it. On
    // each failure path image is left untouched.
    if (!preview_) return false;
    const QImage frame = platform::videoCapture().currentFrame();
    if (frame.isNull()) return false;
    QClipboard* clipboard = QApplication::clipboard();
    // This replaces what the user had on the clipboard and makes the clipboard report a change;
    // clipboardChanged ignores that report unless the clipboard is the chosen source.
    clipboard->setImage(frame);
    const QImage copied = clipboard->image();
    if (copied.isNull()) return false;
    image = copied;
    QApplication::beep();
    return true;
}

TEditGraphic::TEditGraphic(QWidget* parent, const QString& defaultLogo, const QString& clipartFolder)
    : TOKRightDlg(parent), defaultLogo_(defaultLogo), clipart_(clipartFolder) {
    setObjectName(QStringLiteral("TEditGraphic"));
    setWindowTitle(QStringLiteral("Graphic Settings"));
    helpContext = 103;
    auto* top = new QHBoxLayout;
    auto* frame = new QFrame(Bevel1);
    frame->setObjectName(QStringLiteral("Bevel2"));
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(200, 160);
    // The still picture and the live video share one place; the stacked layout shows one of them
    // at a time.
    auto* fl = new QStackedLayout(frame);
    Image = new QLabel(frame);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Image->setStyleSheet(QStringLiteral("background: white"));
    PreviewWnd = new QWidget(frame);
    PreviewWnd->setObjectName(QStringLiteral("PreviewWnd"));
    fl->addWidget(Image);
    fl->addWidget(PreviewWnd);
    top->addWidget(frame);
    auto* sl = new QVBoxLayout;
    auto* sourceBox = group(Bevel1, "SourceGrb", QStringLiteral("Select Graphics Source"), sl);
    // The lambda makes one source button. It uses clicked, not toggled, so a click on the source
    // already chosen runs SourceChanged again, for example to read the default logo file afresh.
    const auto source = [&](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, sourceBox);
        r->setObjectName(QString::fromLatin1(name));
        sl->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { SourceChanged(); });
        return r;
    };
    SrcFile = source("SrcFile", QStringLiteral("&File"));
    SrcClipBrd = source("SrcClipBrd", QStringLiteral("&Clipboard"));
    SrcVideo = source("SrcVideo", QStringLiteral("&Video for Windows Device"));
    DefLogo = source("DefLogo", QStringLiteral("Use Default &Logo File"));
    ImageBtn = new QPushButton(QStringLiteral("Get Graphic Image"), sourceBox);
    ImageBtn->setObjectName(QStringLiteral("ImageBtn"));
    ImageBtn->setMinimumHeight(32);
    sl->addWidget(ImageBtn);
    top->addWidget(sourceBox);
    body->addLayout(top);
    BorderType = new RadioGroup(Bevel1, "BorderType", QStringLiteral("Border Type"),
                                {QStringLiteral("&No Border"), QStringLiteral("&Thin"), QStringLiteral("T&hick")}, 3);
    body->addWidget(BorderType);
    auto* vl = new QGridLayout;
    GroupBox1 = group(Bevel1, "GroupBox1", QStringLiteral("Video Settings"), vl);
    auto* deviceLabel = new QLabel(QStringLiteral("&Device:"), GroupBox1);
    Drivers = new QComboBox(GroupBox1);
    Drivers->setObjectName(QStringLiteral("Drivers"));
    deviceLabel->setBuddy(Drivers);
    ScaleCheck = new QCheckBox(QStringLiteral("&Magnify Live Video"), GroupBox1);
    ScaleCheck->setObjectName(QStringLiteral("ScaleCheck"));
    vl->addWidget(deviceLabel, 0, 0);
    vl->addWidget(Drivers, 0, 1);
    vl->addWidget(ScaleCheck, 1, 0, 1, 2);
    vl->setColumnStretch(1, 1);
    body->addWidget(GroupBox1);
    GroupBox1->hide();  // until the video source is chosen
    BorderColorBtn = addButton("BorderColorBtn", QStringLiteral("Border Color"));
    connect(ImageBtn, &QPushButton::clicked, this, [this] { ImageBtnClick(); });
    connect(BorderColorBtn, &QPushButton::clicked, this, [this] {
        if (const auto c = objectDialogPickers().colour(graphic.borderColour)) graphic.borderColour = *c;
    });
    // Keeps the preview in step while the clipboard is the source. With this as the context
    // object, the connection ends when the dialog is destroyed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { clipboardChanged(); });
    // activated is emitted for the user's choices, not for setCurrentIndex, so putting the list
    // back below does not call this handler again.
    connect(Drivers, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        Camera->setCurrentDriver(i);
        // a driver that refused to connect: the list shows the one still connected
        if (Camera->CurrentDriver >= 0 && Camera->CurrentDriver != i) Drivers->setCurrentIndex(Camera->CurrentDriver);
        SourceChanged();
    });
    connect(ScaleCheck, &QCheckBox::toggled, this, [this](bool on) {
        // The box is hidden while the scale is forced or there is no preview to scale; the user's
        // setting does not count then.
        if (!ScaleCheck->isHidden()) Camera->setScale(on);
    });
    // Made after PreviewWnd, which it draws into. On destruction the order is right as well: the
    // member goes before the QWidget base class deletes the child widgets, so the preview stops
    // while its window still exists.
    Camera = std::make_unique<TVideoCapture>(PreviewWnd);
    if (Camera->HaveVFW) {
        Drivers->addItems(Camera->Drivers);
        Drivers->setCurrentIndex(0);
        // The first driver is connected without starting a preview; that waits for the button.
        Camera->setCurrentDriver(0);
    } else {
        SrcVideo->setEnabled(false);
        Drivers->setEnabled(false);
        ScaleCheck->setEnabled(false);
    }
    // Brings the button into line with the opening state, in which no source is chosen.
    SourceChanged();
}

void TEditGraphic::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectAttributes attr = GraphicObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* g = std::get_if<GraphicObjAttr>(&attr)) graphic = *g;
    BorderType->setItemIndex(graphic.borderType);
    QImage current;
    // Picture bytes stored in the object go before the file name. The file is read just when there
    // are none, and an unreadable picture leaves the preview empty.
    if (!graphic.picture.isEmpty()) current = platform::readPicture(graphic.picture);
    else if (!graphic.fileName.isEmpty()) current = platform::readPictureFile(graphic.fileName);
    if (!current.isNull()) showPicture(current);
    // -1 marks that no new picture has been taken in this dialog. A file sets 0, a video frame 1
    // and the clipboard 3.
    graphic.source = -1;
}

void TEditGraphic::showPicture(const QImage& image) {
    // A label without any area cannot be scaled to, so a fixed size a little inside the 200 by 160
    // frame is used instead.
    const QSize box = Image->size().isEmpty() ? QSize(196, 156) : Image->size();
    // The picture is fitted to the box with its proportions kept, and small ones are enlarged: a
    // 400 by 400 picture in 196 by 156 becomes 156 by 156.
    Image->setPixmap(QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Image->show();
    // The cast relies on the constructor having given this frame a QStackedLayout.
    static_cast<QStackedLayout*>(Image->parentWidget()->layout())->setCurrentWidget(Image);
}

void TEditGraphic::SourceChanged() {
    // Leaving the video source stops the camera and frees the driver list, which playing had
    // locked, and brings the still picture back to the front.
    if (!SrcVideo->isChecked()) {
        Camera->setPreview(false);
        Drivers->setEnabled(Camera->HaveVFW);
        static_cast<QStackedLayout*>(Image->parentWidget()->layout())->setCurrentWidget(Image);
    }
    if (SrcFile->isChecked()) {
        ImageBtn->setText(QStringLiteral("Select File..."));
        ImageBtn->setEnabled(true);
        // Without a file loaded in this dialog there is nothing to send, so OK is off until one
        // has been read. A file read earlier is loaded again when the user returns to this source.
        if (fileName.trimmed().isEmpty()) {
            Image->clear();
            OKBtn->setEnabled(false);
        } else {
            LoadImageFile(fileName);
        }
    } else if (SrcClipBrd->isChecked()) {
        ImageBtn->setEnabled(false);
        // The clipboard needs no button press: its picture is taken as soon as the source is
        // chosen. The default logo below works the same way.
        ImageBtnClick();
    } else if (SrcVideo->isChecked()) {
        GroupBox1->show();
        ImageBtn->setText(Camera->HasPreview() ? QStringLiteral("Play Video") : QStringLiteral("Capture Image"));
        ImageBtn->setEnabled(true);
        Image->clear();  // no picture until a frame is captured
        // LoadObject's picture no longer counts once video is chosen; OK comes back when a frame
        // has been captured.
        OKBtn->setEnabled(false);
        UpdateScaling();
    } else if (DefLogo->isChecked()) {
        ImageBtn->setEnabled(false);
        ImageBtnClick();
    } else {
        // With no source chosen OK stays usable, so the border can be changed without choosing a
        // picture again.
        ImageBtn->setEnabled(false);
    }
    adjustSize();
}

// Does the work of the chosen source. It is also called by SourceChanged and clipboardChanged, not
// just by the button.
void TEditGraphic::ImageBtnClick() {
    try {
        if (DefLogo->isChecked()) {
            LoadImageFile(defaultLogo_);
        } else if (SrcFile->isChecked()) {
            const QString chosen = objectDialogPickers().pictureFile(clipart_);
            if (!chosen.isEmpty()) LoadImageFile(chosen);
        } else if (SrcClipBrd->isChecked()) {
            const QImage picture = QApplication::clipboard()->image();
            // A clipboard without a picture clears the preview and blocks OK, so the user cannot
            // confirm a picture that is no longer shown.
            if (!picture.isNull()) {
                showPicture(picture);
                // The picture is kept as PNG bytes, which lose nothing of the image; the buffer
                // must be open for writing before save is called.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
                graphic.picture = png;
                graphic.source = 3;
                OKBtn->setEnabled(true);
            } else {
                Image->clear();
                OKBtn->setEnabled(false);
            }
        } else if (SrcVideo->isChecked()) {
            // One button plays both parts: during a preview it captures the frame, otherwise it
            // starts the preview.
            if (Camera->Preview()) {
                QImage frame;
                // The frame has to be taken before the preview is stopped, as GrabFrame refuses
                // without one.
                const bool grabbed = Camera->GrabFrame(frame);
                ImageBtn->setText(QStringLiteral("Play Video"));
                Camera->setPreview(false);
                // The list was locked while the video played and is open again now that it has
                // stopped.
                Drivers->setEnabled(true);
                if (grabbed) {
                    showPicture(frame);
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    frame.save(&buffer, "PNG");
                    graphic.picture = png;
                    graphic.source = 1;
                    OKBtn->setEnabled(true);
                } else {
                    // Nothing was captured: the label replaces the stopped video window, and OK
                    // stays as it was.
                    static_cast<QStackedLayout*>(Image->parentWidget()->layout())->setCurrentWidget(Image);
                }
            } else {
                Camera->setPreview(true);
                // The start may have failed without an error. Button, list and window change only
                // when the preview really runs.
                if (Camera->Preview()) {
                    ImageBtn->setText(QStringLiteral("Capture Image"));
                    Drivers->setEnabled(false);
                    static_cast<QStackedLayout*>(Image->parentWidget()->layout())->setCurrentWidget(PreviewWnd);
                }
            }
        }
    } catch (...) {
        // a picture that cannot be taken leaves the preview as it was
    }
}

// A file that does not read as a picture changes nothing: the picture chosen before stays in the
// preview and is the one OK sends.
void TEditGraphic::LoadImageFile(const QString& name) {
    // The file is read before a single field changes, which is what keeps the earlier choice whole
    // when it fails.
    const QImage picture = platform::readPictureFile(name);
    if (picture.isNull()) return;
    graphic.source = 0;
    graphic.fileName = name;
    // Old bytes must go: LoadObject prefers bytes to the file name, so leftovers would hide the
    // new file.
    graphic.picture.clear();
    fileName = name;
    showPicture(picture);
    OKBtn->setEnabled(true);
}

// Frames larger than the preview are always stretched to it; only smaller ones leave the choice
// to "Magnify Live Video".
void TEditGraphic::UpdateScaling() {
    if (!Camera->HaveVFW) return;
    QWidget* frame = PreviewWnd->parentWidget();
    // The room inside the frame's border and layout margins, which is what the video window gets.
    // It is measured on the frame, since the video window may not have been laid out while the
    // label is in front.
    const QSize preview = frame->contentsRect().marginsRemoved(frame->layout()->contentsMargins()).size();
    // One side too large is enough: a 640 by 480 frame in the 200 by 160 box is forced, a 160 by
    // 120 frame is not.
    const bool forced = Camera->HasPreview() &&
                        (Camera->ImageWidth() > preview.width() || Camera->ImageHeight() > preview.height());
    // For frames that fit, the scale starts off and the user may then turn it on.
    Camera->setScale(forced);
    ScaleCheck->setVisible(Camera->HasPreview() && !forced);
    // Without the blocker, setChecked would emit toggled and send the scale to the camera a second
    // time as if the user had chosen it.
    const QSignalBlocker quiet(ScaleCheck);
    ScaleCheck->setChecked(Camera->Scale);
}

void TEditGraphic::clipboardChanged() {
    if (SrcClipBrd->isChecked()) ImageBtnClick();
}

bool TEditGraphic::OKBtnClick() {
    // The camera is released before the dialog closes: first the preview, then the driver.
    Camera->setPreview(false);
    Camera->setCurrentDriver(-1);
    graphic.borderType = std::max(0, BorderType->itemIndex());
    engine().SetAttributesEx(object->handle, graphic);
    return true;
}

// ---- TEditRect

namespace {
// A widget that leaves its drawing to a function, so that a dialog can paint a preview from its
// own record without a class for it.
class PaintBox : public QWidget {
public:
    PaintBox(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The whole widget is painted each time, whichever part was exposed.
        paint_(p, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};
}  // namespace

TEditRect::TEditRect(QWidget* parent) : TOKRightDlg(parent) {
    setObjectName(QStringLiteral("TEditRect"));
    setWindowTitle(QStringLiteral("Rectangle Settings"));
    helpContext = 104;
    PaintBox1 = new PaintBox(Bevel1, [this](QPainter& p, const QRect& r) { paintPreview(p, r); });
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedSize(271, 151);
    body->addWidget(PaintBox1);
    FillCheck = check(Bevel1, body, "FillCheck", QStringLiteral("&Fill Rectangle"));
    BorderType = new RadioGroup(Bevel1, "BorderType", QStringLiteral("Border Type"),
                                {QStringLiteral("&No Border"), QStringLiteral("&Thin"), QStringLiteral("T&hick")}, 3);
    body->addWidget(BorderType);
    body->addStretch();
    FillColorBtn = addButton("FillColorBtn", QStringLiteral("Fill Color"));
    BorderColorBtn = addButton("BorderColorBtn", QStringLiteral("Border Color"));
    FillColorBtn->setEnabled(false);
    // toggled also fires when LoadObject changes the box, and then just writes the loaded state
    // back as kTrue or kFalse.
    connect(FillCheck, &QCheckBox::toggled, this, [this](bool on) {
        rect.fill = on ? kTrue : kFalse;
        FillColorBtn->setEnabled(on);
        PaintBox1->update();
    });
    // idClicked comes from the user's clicks, so loading an object does not pass through here.
    connect(BorderType->group, &QButtonGroup::idClicked, this, [this](int id) {
        rect.borderType = id;
        PaintBox1->update();
    });
    connect(FillColorBtn, &QPushButton::clicked, this, [this] {
        if (const auto c = objectDialogPickers().colour(rect.fillColour)) rect.fillColour = *c;
        PaintBox1->update();
    });
    connect(BorderColorBtn, &QPushButton::clicked, this, [this] {
        if (const auto c = objectDialogPickers().colour(rect.borderColour)) rect.borderColour = *c;
        PaintBox1->update();
    });
}

void TEditRect::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectAttributes attr = RectObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* r = std::get_if<RectObjAttr>(&attr)) rect = *r;
    FillCheck->setChecked(rect.fill != 0);
    // Set here as well as in the handler, because toggled is not emitted when the box already had
    // the loaded state.
    FillColorBtn->setEnabled(rect.fill != 0);
    BorderType->setItemIndex(rect.borderType);
    PaintBox1->update();
}

void TEditRect::paintPreview(QPainter& p, const QRect& area) const {
    p.fillRect(area, Qt::white);
    // A margin of 20 pixels on each side leaves 231 by 111 of the 271 by 151 box.
    const QRect r = area.adjusted(20, 20, -20, -20);
    // Neither fill nor border: the preview stays white.
    if (!rect.fill && rect.borderType == 0) return;
    // Thin is drawn 2 pixels wide and thick 8. The 1 is for a filled rectangle without a border,
    // whose edge is drawn in the fill colour and so does not show.
    const int penWidth = rect.borderType == 1 ? 2 : rect.borderType == 2 ? 8 : 1;
    const QColor pen = rect.borderType ? colourOf(rect.borderColour) : colourOf(rect.fillColour);
    p.setBrush(rect.fill ? QBrush(colourOf(rect.fillColour)) : QBrush(Qt::NoBrush));
    // The fill goes first and without a pen, so that the border is drawn over it.
    p.setPen(Qt::NoPen);
    p.drawRect(r);
    // the border lies inside the frame
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pen, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen is centred on its path, so the path moves in by half the width: 4 pixels for the thick
    // border, 1 for the thin one.
    p.drawRect(QRectF(r).adjusted(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0, -penWidth / 2.0));
}

bool TEditRect::OKBtnClick() {
    // The record has followed the controls click by click, so there is nothing left to collect.
    engine().SetAttributesEx(object->handle, rect);
    return true;
}

// ---- TEditLine

namespace {
class LineItemDelegate : public QStyledItemDelegate {
public:
    // The dialog is the delegate's parent and deletes it; a view does not take over its delegate.
    explicit LineItemDelegate(TEditLine* dlg) : QStyledItemDelegate(dlg), dlg_(dlg) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // every item on the list's background; the chosen one shows by its focus frame
        const QRect r = option.rect;
        p->fillRect(r, option.palette.base());
        // Row 0 stands for thickness 0, a line that is not drawn, and shows a caption instead of a
        // bar.
        if (index.row() == 0) {
            QFont f(QStringLiteral("Arial"));
            // The caption fills the row's height less 4 pixels, 24 in a row of 28, and never falls
            // below 1, since a pixel size must be above 0.
            f.setPixelSize(std::max(1, r.height() - 4));
            p->setFont(f);
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(r.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Hide Line"));
        } else {
            // The bar is centred in the row: in a row of 28 pixels, a bar of 4 starts 12 below the
            // top. Colour and thickness are read from the dialog at each painting, so a repaint is
            // enough after a change.
            const int t = dlg_->barPixels(index.row());
            p->fillRect(QRect(r.left() + 1, r.top() + (r.height() - t) / 2, r.width() - 2, t), colourOf(dlg_->line.colour));
        }
        if (option.state & QStyle::State_Selected) {  // a dotted frame, as a list's focus frame is drawn
            p->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // A sixth of the visible height, so that the six thicknesses fill the list without
        // scrolling, but at least 20 pixels.
        return QSize(100, std::max(20, dlg_->ListBox1->viewport()->height() / 6));
    }

private:
    TEditLine* dlg_;
};
}  // namespace

TEditLine::TEditLine(QWidget* parent) : TOKRightDlg(parent) {
    setObjectName(QStringLiteral("TEditLine"));
    setWindowTitle(QStringLiteral("Line Settings"));
    helpContext = 106;
    Label1 = new QLabel(QStringLiteral("Select Desired Width"), Bevel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    body->addWidget(Label1);
    ListBox1 = new QListWidget(Bevel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setItemDelegate(new LineItemDelegate(this));
    // Room for six rows of 28 pixels and 4 more, 172 in all.
    ListBox1->setFixedSize(240, 6 * 28 + 4);
    ListBox1->setUniformItemSizes(true);
    body->addWidget(ListBox1);
    ColorBtn = addButton("ColorBtn", QStringLiteral("Line Color"));
    connect(ColorBtn, &QPushButton::clicked, this, [this] {
        if (const auto c = objectDialogPickers().colour(line.colour)) line.colour = *c;
        // The items themselves have not changed, so the list would not repaint by itself; the
        // delegate then picks up the new colour.
        ListBox1->viewport()->update();
    });
}

int TEditLine::barPixels(int index) const {
    if (index <= 0) return 0;
    // Twips are 1/1440 inch: 60 twips at 96 pixels per inch give 4 pixels. At least 1 is returned,
    // so that a thin line still shows. ppi must have been set before the list is painted.
    return std::max(1, mulDiv(lineThicknessTwips(index), ppi, 1440));
}

void TEditLine::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectAttributes attr = LineObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* l = std::get_if<LineObjAttr>(&attr)) line = *l;
    ListBox1->clear();
    // The numbers are not seen, as the delegate paints the rows; what counts is that the row
    // number is the thickness.
    for (int i = 0; i < 6; ++i) ListBox1->addItem(QString::number(i));
    // A stored thickness outside 0..5 selects the nearest row, 9 for instance row 5, and OK would
    // then store that row.
    ListBox1->setCurrentRow(std::clamp(line.thickness, 0, 5));
}

bool TEditLine::OKBtnClick() {
    // An empty selection is row -1 and is stored as 0, the hidden line.
    line.thickness = std::max(0, ListBox1->currentRow());
    engine().SetAttributesEx(object->handle, line);
    return true;
}

// ---- TEditBC

const QStringList& symbologyNames() {
    // The position is the stored symbology code: LoadObject and OKBtnClick use the combo box index
    // as the code directly. A name inserted in the middle would shift the meaning of the codes
    // after it.
    static const QStringList names{
        "Code 39 (Code 3 of 9)", "Code 39 w/Mod 43 Checksum", "Code 128 Auto", "Code 128-A", "Code 128-B", "Code 128-C",
        "Interleaved 2 of 5", "UPC A", "UPC E", "EAN 8", "EAN 13", "Codabar", "POSTNET", "Code 39 Library, L-R",
        "Code 39 Library, R-L", "Codabar Library, L-R", "Codabar Library, R-L", "ITF-14", "UCC/EAN 128", "PLANET"};
    return names;
}

QString barcodeMessage(int result) {
    // Indexed by the result of ValidateBarCode. 0 means valid and has no text; 6, for example, is
    // the even character count. Results outside 0..14 give an empty string.
    static const char* const m[] = {"",
                                    "Invalid character in text.",
                                    "Too many characters for selected barcode type.",
                                    "No data defined for barcode.",
                                    "Unsupported barcode type.",
                                    "This is a numeric-only barcode.",
                                    "This barcode type requires an even character count.",
                                    "Control characters can not be printed with current barcode type.",
                                    "This barcode type does not handle lower case characters.",
                                    "Barcode text has unencodable characters.",
                                    "Barcode begins or ends with an invalid character.",
                                    "Barcode has improper number of digits.",
                                    "This barcode requires 13 or 14 characters.",
                                    "This barcode requires no more than 14 characters.",
                                    "Barcode has improper number of digits."};
    return result >= 0 && result <= 14 ? QString::fromLatin1(m[result]) : QString();
}

TEditBC::TEditBC(QWidget* parent) : TOKRightDlg(parent) {
    setObjectName(QStringLiteral("TEditBC"));
    setWindowTitle(QStringLiteral("Barcode Settings"));
    helpContext = 105;
    auto* dataLayout = new QGridLayout;
    auto* dataBox = group(Bevel1, "DataGrb", QStringLiteral("Data"), dataLayout);
    Fixed = new QRadioButton(QStringLiteral("&Fixed"), dataBox);
    Fixed->setObjectName(QStringLiteral("Fixed"));
    Linked = new QRadioButton(QStringLiteral("Linked &To"), dataBox);
    Linked->setObjectName(QStringLiteral("Linked"));
    Data = edit(dataBox, "Data", 255);
    Links = new QComboBox(dataBox);
    Links->setObjectName(QStringLiteral("Links"));
    dataLayout->addWidget(Fixed, 0, 0);
    dataLayout->addWidget(Data, 0, 1);
    dataLayout->addWidget(Linked, 1, 0);
    dataLayout->addWidget(Links, 1, 1);
    dataLayout->setColumnStretch(1, 1);
    body->addWidget(dataBox);
    auto* fl = new QVBoxLayout;
    auto* formatsBox = group(Bevel1, "SymbologyGrb", QStringLiteral("S&ymbology"), fl);
    Formats = new QComboBox(formatsBox);
    Formats->setObjectName(QStringLiteral("Formats"));
    fl->addWidget(Formats);
    body->addWidget(formatsBox);
    auto* row = new QHBoxLayout;
    TextPos = new RadioGroup(Bevel1, "TextPos", QStringLiteral("Human Readable Text"),
                             {QStringLiteral("&None"), QStringLiteral("Ab&ove"), QStringLiteral("&Below")});
    Ratio = new RadioGroup(Bevel1, "Ratio", QStringLiteral("Barcode Size"),
                           {QStringLiteral("&Small"), QStringLiteral("&Medium"), QStringLiteral("L&arge")});
    row->addWidget(TextPos);
    row->addWidget(Ratio);
    body->addLayout(row);
    Justification = new RadioGroup(Bevel1, "Justification", QStringLiteral("Justification"),
                                   {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("&Right")}, 3);
    body->addWidget(Justification);
    FontBtn = addButton("FontBtn", QStringLiteral("Font"));
    connect(Fixed, &QRadioButton::clicked, this, [this] { FixedClick(); });
    connect(Linked, &QRadioButton::clicked, this, [this] { FixedClick(); });
    // The font matters just for the readable text, so position 0, None, turns the button off.
    connect(TextPos->group, &QButtonGroup::idClicked, this, [this](int id) { FontBtn->setEnabled(id != 0); });
    connect(Formats, QOverload<int>::of(&QComboBox::activated), this, [this] { FormatsSelect(); });
    // Null for the colour: a barcode's text has a face and a size to choose, but no colour.
    connect(FontBtn, &QPushButton::clicked, this, [this] { chooseFont(barcode.font, nullptr); });
}

void TEditBC::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectAttributes attr = BarcodeObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* b = std::get_if<BarcodeObjAttr>(&attr)) barcode = *b;
    TextPos->setItemIndex(barcode.textPosition);
    // Setting the position from code does not emit idClicked, so the button's state is set here
    // too.
    FontBtn->setEnabled(barcode.textPosition != 0);
    Ratio->setItemIndex(barcode.size);
    Justification->setItemIndex(barcode.justification);
    Formats->clear();
    Formats->addItems(symbologyNames());
    Formats->setCurrentIndex(barcode.symbology);
    Links->clear();
    // Only kinds that carry text can feed a barcode. The barcode's own kind is not among them, so
    // it cannot be linked to itself. The handle goes along as item data, since names are for
    // display.
    for (const LabelObjectInfo& o : engine().EnumLabelObjects())
        if (o.type == KindText || o.type == KindAddress || o.type == KindCounter || o.type == KindCurvedText)
            Links->addItem(o.name, o.handle);
    Data->setText(barcode.data);
    if (barcode.link != kNoObject) {
        // If the linked object is not in the list, findData gives -1 and nothing is selected; OK
        // then stores no link.
        Links->setCurrentIndex(Links->findData(barcode.link));
        Linked->setChecked(true);
    } else {
        // With nothing to link to, the choice is blocked and the barcode stays fixed.
        Linked->setEnabled(Links->count() > 0);
        Links->setCurrentIndex(Links->count() > 0 ? 0 : -1);
        Fixed->setChecked(true);
    }
    // Called by hand, because setChecked does not emit clicked.
    FixedClick();
}

void TEditBC::FixedClick() {
    Data->setEnabled(!Linked->isChecked());
    Links->setEnabled(Linked->isChecked());
}

void TEditBC::FormatsSelect() {
    const int code = Formats->currentIndex();
    // The two postal codes offer no choice of text position. The group is merely disabled: its
    // selection stays and is stored by OK.
    TextPos->setEnabled(code != Postnet && code != Planet);
}

bool TEditBC::OKBtnClick() {
    // Fixed data can be checked now. Linked data comes from the other object, so it is not checked
    // here.
    if (Fixed->isChecked()) {
        const int result = engine().ValidateBarCode(Data->text(), Formats->currentIndex());
        // A refusal keeps the dialog open. The help topic is the result plus 9999: result 5, the
        // numeric-only message, opens topic 10004.
        if (result != 0) {
            // each result has its own help topic
            objectDialogPickers().message(barcodeMessage(result), result + 9999);
            Data->setFocus();
            return false;
        }
    }
    barcode.textPosition = std::max(0, TextPos->itemIndex());
    barcode.symbology = std::max(0, Formats->currentIndex());
    barcode.size = std::max(0, Ratio->itemIndex());
    barcode.justification = std::max(0, Justification->itemIndex());
    barcode.data = Data->text();
    // A link is stored only when Linked is chosen and an entry is selected. The typed data is kept
    // beside it in either case.
    barcode.link = Fixed->isChecked() || Links->currentIndex() < 0 ? kNoObject : Links->currentData().toInt();
    engine().SetAttributesEx(object->handle, barcode);
    return true;
}

// ---- counter and date-time

namespace {
// A spin box that takes digits only: a sign is reached with the arrows.
class TMySpinEdit : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Printable characters other than digits are swallowed, so "-" cannot be typed. Keys without
    // printable text, such as the arrows or Backspace, go on to QSpinBox.
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) return;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Ignoring the event passes it up to the dialog, where Enter can press the default OK
            // button.
            e->ignore();
            return;
        }
        QSpinBox::keyPressEvent(e);
    }
};

QSpinBox* spin(QWidget* parent, const char* name, int low, int high) {
    auto* s = new TMySpinEdit(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The range is set before the value, as setValue is held to the range. The starting 1 lies
    // within the ranges used in this file.
    s->setRange(low, high);
    s->setValue(1);
    s->setMinimumWidth(110);
    return s;
}
}  // namespace

TextValueDialog::TextValueDialog(QWidget* parent) : TOKRightDlg(parent) {
    // Left empty, without title or layout: the derived dialog fills it with its own settings,
    // above the parts common to counter and date-time.
    own = new QGroupBox(Bevel1);
    body->addWidget(own);
    auto* affix = new QGridLayout;
    auto* affixBox = group(Bevel1, "TextToIncludeGrb", QStringLiteral("Text to Include"), affix);
    PreEdit = edit(affixBox, "PreEdit", 31);
    PostEdit = edit(affixBox, "PostEdit", 31);
    auto* before = new QLabel(QStringLiteral("&Before"), affixBox);
    before->setBuddy(PreEdit);
    auto* after = new QLabel(QStringLiteral("&After"), affixBox);
    after->setBuddy(PostEdit);
    affix->addWidget(before, 0, 0);
    affix->addWidget(PreEdit, 0, 1);
    affix->addWidget(after, 1, 0);
    affix->addWidget(PostEdit, 1, 1);
    body->addWidget(affixBox);
    auto* row = new QHBoxLayout;
    RadioJustify = new RadioGroup(Bevel1, "RadioJustify", QStringLiteral("Justification"),
                                  {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("&Right")});
    RadioVJustify = new RadioGroup(Bevel1, "RadioVJustify", QStringLiteral("Vertical Alignment"),
                                   {QStringLiteral("&Top"), QStringLiteral("C&enter"), QStringLiteral("B&ottom")});
    row->addWidget(RadioJustify);
    row->addWidget(RadioVJustify);
    body->addLayout(row);
    auto* fx = new QVBoxLayout;
    auto* fxBox = group(Bevel1, "SpecialEffectsGrb", QStringLiteral("Special Effects"), fx);
    VText = check(fxBox, fx, "VText", QStringLiteral("Print &Vertically"));
    Mirrored = check(fxBox, fx, "Mirrored", QStringLiteral("&Mirror Output"));
    ShrinkToFit = check(fxBox, fx, "ShrinkToFit", QStringLiteral("&Disable Shrink-To-Fit"));
    body->addWidget(fxBox);
    FontBtn = addButton("FontBtn", QStringLiteral("Font"));
    BackColorBtn = addButton("BackColorBtn", QStringLiteral("Background Color"));
    connect(FontBtn, &QPushButton::clicked, this, [this] {
        // format_ points at the format inside the derived dialog's record and is set at the end of
        // its constructor. The font and colour choices are written straight into that record, so
        // takeFormat need not collect them.
        if (format_) chooseFont(format_->firstLineFont, &format_->textColour);
    });
    connect(BackColorBtn, &QPushButton::clicked, this, [this] {
        if (format_) chooseBackground(format_->backgroundColour);
    });
}

void TextValueDialog::showFormat(const TextFormatRec& f, const QString& before, const QString& after) {
    PreEdit->setText(before);
    PostEdit->setText(after);
    // The flag in the top bit is taken off to get the button's index: 0x80000002 gives 2, Right,
    // and the flag goes to its own check box below.
    RadioJustify->setItemIndex(static_cast<int>(static_cast<quint32>(f.justification) & 0x7FFFFFFFu));
    RadioVJustify->setItemIndex(f.verticalAlignment);
    VText->setChecked(f.vertical != 0);
    Mirrored->setChecked(f.mirror != 0);
    ShrinkToFit->setChecked((static_cast<quint32>(f.justification) & 0x80000000u) != 0);
}

void TextValueDialog::takeFormat(TextFormatRec& f, QString& before, QString& after) const {
    before = PreEdit->text();
    after = PostEdit->text();
    // The word is built anew from the buttons, no choice counting as Left. Right with shrinking
    // disabled gives 0x80000002.
    const quint32 j = static_cast<quint32>(std::max(0, RadioJustify->itemIndex()));
    f.justification = static_cast<int>(j | (ShrinkToFit->isChecked() ? 0x80000000u : 0u));
    f.verticalAlignment = std::max(0, RadioVJustify->itemIndex());
    f.vertical = VText->isChecked() ? kTrue : kFalse;
    f.mirror = Mirrored->isChecked() ? kTrue : kFalse;
}

TEditCounter::TEditCounter(QWidget* parent) : TextValueDialog(parent) {
    setObjectName(QStringLiteral("TEditCounter"));
    setWindowTitle(QStringLiteral("Counter Settings"));
    helpContext = 107;
    own->setObjectName(QStringLiteral("CounterSettingsGrb"));
    own->setTitle(QStringLiteral("Counter Settings"));
    auto* g = new QGridLayout(own);
    StartAt = spin(own, "StartAt", 0, 9999999);
    CountBy = spin(own, "CountBy", -10000, 10000);
    FmtWidth = spin(own, "FmtWidth", 1, 15);
    LeadingZeros = new QCheckBox(QStringLiteral("Print Leading &Zeros"), own);
    LeadingZeros->setObjectName(QStringLiteral("LeadingZeros"));
    const std::pair<const char*, QSpinBox*> rows[] = {{"&Start At", StartAt}, {"Co&unt By", CountBy}, {"&Width", FmtWidth}};
    int r = 0;
    // The caption's buddy makes its & shortcut jump to the spin box. r moves on after the second
    // widget of the row, so that label and box share a row.
    for (const auto& [caption, box] : rows) {
        auto* l = new QLabel(QString::fromLatin1(caption), own);
        l->setBuddy(box);
        g->addWidget(l, r, 0);
        g->addWidget(box, r++, 1);
    }
    g->addWidget(LeadingZeros, r, 0, 1, 2);
    // The pointer stays valid when LoadObject assigns a new record, because the assignment fills
    // the same member.
    format_ = &counter.format;
}

void TEditCounter::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectAttributes attr = CounterObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* c = std::get_if<CounterObjAttr>(&attr)) counter = *c;
    // The spin boxes hold values to their ranges: a stored width of 20 would show as 15 and be
    // stored so by OK.
    StartAt->setValue(counter.start);
    FmtWidth->setValue(counter.width);
    CountBy->setValue(counter.step);
    LeadingZeros->setChecked(counter.leadingZeros != 0);
    showFormat(counter.format, counter.before, counter.after);
}

bool TEditCounter::OKBtnClick() {
    takeFormat(counter.format, counter.before, counter.after);
    counter.start = StartAt->value();
    counter.width = FmtWidth->value();
    counter.step = CountBy->value();
    counter.current = counter.start;  // confirming restarts the counter
    counter.leadingZeros = LeadingZeros->isChecked() ? kTrue : kFalse;
    engine().SetAttributesEx(object->handle, counter);
    return true;
}

// Maps the stored date code to the list position: 0 is no date, -1 the long and -2 the short
// system date at 1 and 2, and codes 1 to 14 follow from 3 on, so 5 is at 7. Unknown codes fall
// back to no date.
int dateListPosition(int code) {
    if (code == -1) return 1;
    if (code == -2) return 2;
    if (code >= 1 && code <= 14) return code + 2;
    return 0;
}

int dateFormatCode(int position) {
    if (position == 1) return -1;
    if (position == 2) return -2;
    // The inverse of dateListPosition: position 7 gives code 5. Position 0 and the -1 of an empty
    // selection both give 0, no date.
    return position >= 3 ? position - 2 : 0;
}

TEditDateTime::TEditDateTime(QWidget* parent) : TextValueDialog(parent) {
    setObjectName(QStringLiteral("TEditDateTime"));
    setWindowTitle(QStringLiteral("Date-Time Settings"));
    helpContext = 108;
    own->setObjectName(QStringLiteral("DateTimeGrb"));
    own->setTitle(QStringLiteral("Date-Time"));
    auto* g = new QGridLayout(own);
    Formats = new QComboBox(own);
    Formats->setObjectName(QStringLiteral("Formats"));
    // As wide as today's longest sample ("Wednesday, September 30, 2026").
    Formats->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* l = new QLabel(QStringLiteral("&Format"), own);
    l->setBuddy(Formats);
    IncludeTime = new QCheckBox(QStringLiteral("&Include Time"), own);
    IncludeTime->setObjectName(QStringLiteral("IncludeTime"));
    b24Hr = new QCheckBox(QStringLiteral("Use &24-Hour Time"), own);
    b24Hr->setObjectName(QStringLiteral("b24Hr"));
    b24Hr->setEnabled(false);
    g->addWidget(l, 0, 0);
    g->addWidget(Formats, 0, 1);
    g->addWidget(IncludeTime, 1, 0, 1, 2);
    g->addWidget(b24Hr, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // Keeps the 24-hour choice usable only while a time is included; its tick is kept when it is
    // disabled.
    connect(IncludeTime, &QCheckBox::toggled, b24Hr, &QWidget::setEnabled);
    format_ = &dateTime.format;
}

void TEditDateTime::LoadObject(LabelObjectInfo& info, const QDate& today) {
    SetObject(&info);
    ObjectAttributes attr = DateTimeObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* d = std::get_if<DateTimeObjAttr>(&attr)) dateTime = *d;
    // The order is the stored code: the first pattern is code 1, the last is 14. Reordering them
    // would change the date format of saved labels.
    static const char* const patterns[] = {"dddd, MMMM d, yyyy ", "dddd, d MMMM, yyyy ", "MMMM d, yyyy ",
                                           "d MMMM, yyyy ",       "M/d/yyyy ",           "d/M/yyyy ",
                                           "M/d/yy ",             "d/M/yy ",             "M.dd.yy ",
                                           "d.M.yy ",             "yyyy-MM-dd ",         "yyyy-dd-MM ",
                                           "d-MMM-yy ",           "MMM d, yyyy "};
    // A fixed locale, so that month and day names in the samples do not depend on the system's
    // language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    Formats->clear();
    Formats->addItem(QStringLiteral("Do Not Include Date"));
    for (const char* p : patterns) Formats->addItem(english.toString(today, QString::fromLatin1(p)));
    // The two system dates are put in after the patterns and push these down to position 3, which
    // is the offset dateListPosition reckons with. The current index may be set only after that.
    Formats->insertItem(1, QStringLiteral("Long system date"));
    Formats->insertItem(2, QStringLiteral("Short system date"));
    Formats->setCurrentIndex(dateListPosition(dateTime.dateFormat));
    IncludeTime->setChecked(dateTime.includeTime != 0);
    b24Hr->setChecked(dateTime.hours24 != 0);
    // Set directly as well, since toggled is not emitted when the box already had the loaded
    // state.
    b24Hr->setEnabled(IncludeTime->isChecked());
    showFormat(dateTime.format, dateTime.before, dateTime.after);
}

bool TEditDateTime::OKBtnClick() {
    dateTime.hours24 = b24Hr->isChecked() ? kTrue : kFalse;
    dateTime.includeTime = IncludeTime->isChecked() ? kTrue : kFalse;
    dateTime.dateFormat = dateFormatCode(Formats->currentIndex());
    takeFormat(dateTime.format, dateTime.before, dateTime.after);
    engine().SetAttributesEx(object->handle, dateTime);
    return true;
}

// ---- TCircularTextEditDlg

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Tells whether a curved text sits exactly where centring would put it. A full circle must match
// both ways, an arc just along its text: vertically when turned by 90 or 270, else horizontally.
// Halves round to the even number: a label of 1001 and an object of 500 give 250.5, so 250. The
// match has to be exact, so this must round as curvedTextCentred does.
bool curvedTextLooksCentred(const LabelObjectInfo& o, bool fullCircle, int labelWidth, int labelHeight) {
    const int cx = roundHalfEven((labelWidth - o.width) / 2.0), cy = roundHalfEven((labelHeight - o.height) / 2.0);
    if (fullCircle) return o.left == cx && o.top == cy;
    if (o.rotation == 90 || o.rotation == 270) return o.top == cy;
    return o.left == cx;
}

// Works on a copy and returns it, so the caller decides whether the new position is used.
LabelObjectInfo curvedTextCentred(LabelObjectInfo o, bool fullCircle, int labelWidth, int labelHeight) {
    if (fullCircle) {
        // A full circle needs a square frame, so the longer side is cut to the shorter one before
        // the position is worked out. 3000 by 2000 on a label of 4000 by 4000 becomes 2000 by 2000
        // at 1000, 1000.
        const int side = std::min(o.width, o.height);
        o.width = o.height = side;
        o.left = roundHalfEven((labelWidth - o.width) / 2.0);
        o.top = roundHalfEven((labelHeight - o.height) / 2.0);
    } else if (o.rotation == 90 || o.rotation == 270) {
        // A turned arc is centred from top to bottom; its size and its left edge stay as the user
        // placed them.
        o.top = roundHalfEven((labelHeight - o.height) / 2.0);
    } else {
        o.left = roundHalfEven((labelWidth - o.width) / 2.0);
    }
    return o;
}

TCircularTextEditDlg::TCircularTextEditDlg(QWidget* parent) : TOKRightDlg(parent) {
    setObjectName(QStringLiteral("TCircularTextEditDlg"));
    setWindowTitle(QStringLiteral("Curved Text Edit Dialog"));
    helpContext = 109;
    auto* tl = new QVBoxLayout;
    auto* textBox = group(Bevel1, "DisplayTextGrb", QStringLiteral("Display Text"), tl);
    DisplayTextEdt = edit(textBox, "DisplayTextEdt", 1024);
    tl->addWidget(DisplayTextEdt);
    VariableCkb = check(textBox, tl, "VariableCkb", QStringLiteral("&Function as Variable Text Object"));
    body->addWidget(textBox);
    auto* ml = new QGridLayout;
    auto* modeBox = group(Bevel1, "TextDisplayModeGrb", QStringLiteral("Text Display Mode"), ml);
    FullCircleRBtn = new QRadioButton(QStringLiteral("Full Circle"), modeBox);
    FullCircleRBtn->setObjectName(QStringLiteral("FullCircleRBtn"));
    TopArcRBtn = new QRadioButton(QStringLiteral("Top Arc"), modeBox);
    TopArcRBtn->setObjectName(QStringLiteral("TopArcRBtn"));
    BottomArcRBtn = new QRadioButton(QStringLiteral("Bottom Arc"), modeBox);
    BottomArcRBtn->setObjectName(QStringLiteral("BottomArcRBtn"));
    CircleCenterTextAtRGB = new RadioGroup(modeBox, "CircleCenterTextAtRGB", QStringLiteral("Center Text At"),
                                           {QStringLiteral("Top"), QStringLiteral("Bottom")}, 2);
    ml->addWidget(FullCircleRBtn, 0, 0);
    ml->addWidget(CircleCenterTextAtRGB, 1, 0, 1, 2);
    ml->addWidget(TopArcRBtn, 2, 0);
    ml->addWidget(BottomArcRBtn, 2, 1);
    body->addWidget(modeBox);
    auto* row = new QHBoxLayout;
    auto* fx = new QVBoxLayout;
    auto* fxBox = group(Bevel1, "SpecialEffectsGrb", QStringLiteral("Special Effects"), fx);
    MirroredCkb = check(fxBox, fx, "MirroredCkb", QStringLiteral("&Mirror Output"));
    auto* pl = new QVBoxLayout;
    auto* posBox = group(Bevel1, "ObjectPositionGrb", QStringLiteral("Object Position"), pl);
    CenteredOnLabelCkb = check(posBox, pl, "CenteredOnLabelCkb", QStringLiteral("Centered on Label"));
    row->addWidget(fxBox);
    row->addWidget(posBox);
    body->addLayout(row);
    FontBtn = addButton("FontBtn", QStringLiteral("Font"));
    BackColorBtn = addButton("BackColorBtn", QStringLiteral("Background Color"));
    for (QRadioButton* b : {FullCircleRBtn, TopArcRBtn, BottomArcRBtn})
        connect(b, &QRadioButton::clicked, this, [this] { modeChanged(); });
    connect(FontBtn, &QPushButton::clicked, this, [this] { chooseFont(curved.font, &curved.textColour); });
    connect(BackColorBtn, &QPushButton::clicked, this, [this] { chooseBackground(curved.backgroundColour); });
}

void TCircularTextEditDlg::modeChanged() {
    // "Center Text At" applies to the full circle; for the arcs the display mode already says
    // where the text lies.
    CircleCenterTextAtRGB->setEnabled(FullCircleRBtn->isChecked());
}

void TCircularTextEditDlg::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    // Until OK is pressed, placed equals the object's present position.
    placed = info;
    setWindowTitle(QStringLiteral("Curved Text Settings"));
    ObjectAttributes attr = CircTextObjAttr{};
    engine().GetAttributesEx(info.handle, attr);
    if (auto* c = std::get_if<CircTextObjAttr>(&attr)) curved = *c;
    DisplayTextEdt->setText(curved.text);
    // Modes 0 and 1 are the full circle with the text centred at top or bottom, so the mode
    // doubles as the button's index. 2 is the top arc, and everything else is shown as the bottom
    // arc, which OK stores as 3.
    switch (curved.displayMode) {
    case 0:
    case 1:
        FullCircleRBtn->setChecked(true);
        CircleCenterTextAtRGB->setItemIndex(curved.displayMode);
        break;
    case 2:
        TopArcRBtn->setChecked(true);
        CircleCenterTextAtRGB->setItemIndex(0);
        break;
    default:
        BottomArcRBtn->setChecked(true);
        CircleCenterTextAtRGB->setItemIndex(0);
    }
    modeChanged();
    MirroredCkb->setChecked(curved.mirror != 0);
    VariableCkb->setChecked(curved.variable != 0);
    CenteredOnLabelCkb->setChecked(curved.centredOnLabel != 0);
    DisplayTextEdt->selectAll();
}

void TCircularTextEditDlg::FormShow() {
    // Nothing to find out when the object is already marked as centred.
    if (curved.centredOnLabel || !object) return;
    // This test waits until the dialog is shown because openObjectSettings sets the label's size
    // after LoadObject.
    if (curvedTextLooksCentred(*object, FullCircleRBtn->isChecked(), labelWidth, labelHeight)) {
        CenteredOnLabelCkb->setChecked(true);
        // The record is marked too, so a second showing does not tick the box again after the user
        // has cleared it.
        curved.centredOnLabel = kTrue;
    }
}

void TCircularTextEditDlg::showEvent(QShowEvent* e) {
    TOKRightDlg::showEvent(e);
    FormShow();
    // LoadObject has selected the whole text, so with the focus here typing replaces it at once.
    DisplayTextEdt->setFocus();
}

bool TCircularTextEditDlg::OKBtnClick() {
    curved.text = DisplayTextEdt->text();
    if (FullCircleRBtn->isChecked()) {
        const int at = CircleCenterTextAtRGB->itemIndex();
        // Without a top or bottom choice the mode loaded before is kept.
        if (at >= 0) curved.displayMode = at;
    } else if (TopArcRBtn->isChecked()) {
        curved.displayMode = 2;
    } else if (BottomArcRBtn->isChecked()) {
        curved.displayMode = 3;
    }
    curved.mirror = MirroredCkb->isChecked() ? kTrue : kFalse;
    curved.variable = VariableCkb->isChecked() ? kTrue : kFalse;
    curved.centredOnLabel = CenteredOnLabelCkb->isChecked() ? kTrue : kFalse;
    engine().SetAttributesEx(object->handle, curved);
    // The dialog does not move the object itself: it leaves the wanted position in placed, and
    // openObjectSettings compares and applies it.
    placed = *object;
    if (CenteredOnLabelCkb->isChecked())
        placed = curvedTextCentred(*object, FullCircleRBtn->isChecked(), labelWidth, labelHeight);
    return true;
}

// ---- TObjectProperties

TObjectProperties::TObjectProperties(QWidget* parent) : TOKRightDlg(parent) {
    setObjectName(QStringLiteral("TObjectProperties"));
    setWindowTitle(QStringLiteral("Object Properties"));
    helpContext = 112;
    Tab = new QTabWidget(Bevel1);
    Tab->setObjectName(QStringLiteral("Tab"));
    Standard = new QWidget;
    Standard->setObjectName(QStringLiteral("Standard"));
    Advanced = new QWidget;
    Advanced->setObjectName(QStringLiteral("Advanced"));
    Tab->addTab(Standard, QStringLiteral("Standard"));
    Tab->addTab(Advanced, QStringLiteral("Advanced"));
    body->addWidget(Tab);
    auto* s = new QVBoxLayout(Standard);
    RadioRotate = new RadioGroup(Standard, "RadioRotate", QStringLiteral("Object Rotation"),
                                 {QStringLiteral("&None"), QStringLiteral("&90 Degrees"), QStringLiteral("&180 Degrees"),
                                  QStringLiteral("&270 Degrees")},
                                 2);
    s->addWidget(RadioRotate);
    auto* nameLabel = new QLabel(QStringLiteral("&Reference Name"), Standard);
    RefName = edit(Standard, "RefName", 63);
    nameLabel->setBuddy(RefName);
    s->addWidget(nameLabel);
    s->addWidget(RefName);
    s->addStretch();
    auto* a = new QVBoxLayout(Advanced);
    auto* g = new QGridLayout;
    auto* sizeBox = group(Advanced, "PositionAndSizeGrb", QStringLiteral("Position and Size"), g);
    EditLeft = edit(sizeBox, "EditLeft", 20);
    EditTop = edit(sizeBox, "EditTop", 20);
    EditWidth = edit(sizeBox, "EditWidth", 20);
    EditHeight = edit(sizeBox, "EditHeight", 20);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"&Left", EditLeft}, {"&Top", EditTop}, {"&Width", EditWidth}, {"&Height", EditHeight}};
    int r = 0;
    for (const auto& [caption, e] : rows) {
        auto* l = new QLabel(QString::fromLatin1(caption), sizeBox);
        l->setBuddy(e);
        g->addWidget(l, r, 0);
        g->addWidget(e, r++, 1);
    }
    a->addWidget(sizeBox);
    a->addStretch();
    ObjectDump = new QLabel(this);
    ObjectDump->setObjectName(QStringLiteral("ObjectDump"));
    ObjectDump->setWordWrap(true);
    ObjectDump->setFixedWidth(kButtonWidth);
    buttons->addWidget(ObjectDump);
    // The raw values are an aid for debugging and stay hidden otherwise.
    ObjectDump->setVisible(pexaGlobals().DebugMode);
}

void TObjectProperties::LoadObject(LabelObjectInfo& info) {
    SetObject(&info);
    ObjectDump->setText(QString::asprintf("%s: %s\r\n%d, %d, %d, %d\r\nRotate: %d", qPrintable(objectKindName(info.type)),
                                          qPrintable(info.name), info.left, info.top, info.width, info.height,
                                          info.rotation));
    // metric decides the unit shown here and the one assumed when OKBtnClick reads the fields
    // back, so it must be set before loading and not change while the dialog is open.
    EditLeft->setText(TwipsToText(info.left, metric));
    EditTop->setText(TwipsToText(info.top, metric));
    EditWidth->setText(TwipsToText(info.width, metric));
    EditHeight->setText(TwipsToText(info.height, metric));
    // Quarter turns map to the buttons: 270 gives index 3.
    RadioRotate->setItemIndex(info.rotation / 90);
    RefName->setText(info.name);
    // Rectangles and lines are not turned by this dialog; the button shows their rotation but
    // cannot be changed.
    if (info.type == KindRectangle || info.type == KindLine) RadioRotate->setEnabled(false);
    if (info.type == KindLine) {
        ObjectAttributes attr = LineObjAttr{};
        engine().GetAttributesEx(info.handle, attr);
        if (auto* l = std::get_if<LineObjAttr>(&attr)) line = *l;
        // A line has a length in one direction. With an orientation other than 0 it is the height,
        // otherwise the width; the other field is shown but locked, since the thickness is chosen
        // in TEditLine.
        if (line.orientation != 0) {
            EditHeight->setText(TwipsToText(line.length, metric));
            EditWidth->setEnabled(false);
        } else {
            EditWidth->setText(TwipsToText(line.length, metric));
            EditHeight->setEnabled(false);
        }
    }
    // From here the modified mark means typed by the user. OKBtnClick reads back only such fields,
    // so an untouched value is not changed by rounding to text and back.
    for (QLineEdit* e : {EditLeft, EditTop, EditWidth, EditHeight}) e->setModified(false);
    Tab->setCurrentIndex(0);
}

bool TObjectProperties::OKBtnClick() {
    LabelObjectInfo& o = *object;
    o.rotation = std::max(0, RadioRotate->itemIndex()) * 90;
    const QString name = RefName->text();
    // The check is optional and skipped when no function was given. The handle goes along so that
    // the object can be told from others of the same name.
    if (isNameFree && !isNameFree(name, o.handle)) {
        objectDialogPickers().message(
            QStringLiteral("There is already an object named '%1.' Please enter a unique name.").arg(name), 0);
        // The page is brought to the front before the focus is set, so that the user sees the
        // field in question.
        Tab->setCurrentWidget(Standard);
        RefName->setFocus();
        return false;
    }
    o.name = name;
    QLineEdit* failed = nullptr;
    const std::pair<QLineEdit*, int*> fields[] = {
        {EditLeft, &o.left}, {EditTop, &o.top}, {EditWidth, &o.width}, {EditHeight, &o.height}};
    for (const auto& [e, field] : fields) {
        if (!e->isModified()) continue;
        int v = 0;
        bool read = true;
        try {
            v = TextToTwips(e->text(), metric);
        } catch (const DimensionError&) {
            read = false;
        }
        // Text that reads as 0 is a good position but not a good size, so it is refused for width
        // and height.
        if (read && v == 0 && (field == &o.width || field == &o.height)) read = false;
        if (read) *field = v;
        else failed = e;
    }
    bool ok = failed == nullptr;
    if (ok) engine().SetInfo(o);
    if (o.type == KindLine) {
        // The length is taken from the side that LoadObject filled with it.
        line.length = line.orientation != 0 ? o.height : o.width;
        engine().SetAttributesEx(o.handle, line);
    }
    if (!ok) {
        objectDialogPickers().message(
            QStringLiteral("Error in dimension. Please enter a numeric value and an optional unit designator."), 0);
        Tab->setCurrentWidget(Advanced);
        failed->setFocus();
    }
    return ok;
}

// ---- opening

bool openObjectSettings(QWidget* parent, LabelObjectInfo& info, const ObjectSettingsContext& c) {
    // Refuses a second dialog while one is open, as well as kinds outside the known range. false
    // therefore means either not opened or not confirmed.
    if (dialogOpen || info.type < 0 || info.type >= kKindCount) return false;
    dialogOpen = true;
    // The destructor clears the flag on each way out, an exception included. Without that, one
    // failed dialog would block the later ones.
    struct Reset {
        ~Reset() { dialogOpen = false; }
    } reset;
    // The caller may supply its own way of running a dialog; otherwise it runs modally. Either way
    // only Accepted counts as confirmed.
    const auto run = [&](QDialog& d) { return (c.exec ? c.exec(d) : d.exec()) == QDialog::Accepted; };
    switch (info.type) {
    case KindText:
    case KindAddress: {
        TEditTextAddr d(parent);
        d.LoadObject(info);
        return run(d);
    }
    case KindGraphic: {
        TEditGraphic d(parent, c.defaultLogoFile, c.clipartFolder);
        d.LoadObject(info);
        return run(d);
    }
    case KindRectangle: {
        TEditRect d(parent);
        d.LoadObject(info);
        return run(d);
    }
    case KindLine: {
        TEditLine d(parent);
        // Set before the dialog is shown, as the list's bars are scaled by it.
        d.ppi = c.ppi;
        d.LoadObject(info);
        return run(d);
    }
    case KindBarcode: {
        TEditBC d(parent);
        d.LoadObject(info);
        return run(d);
    }
    case KindCounter: {
        TEditCounter d(parent);
        d.LoadObject(info);
        return run(d);
    }
    case KindDateTime: {
        TEditDateTime d(parent);
        d.LoadObject(info, QDate::currentDate());
        return run(d);
    }
    // The kinds without a case of their own end here; the range check above has already turned
    // away unknown numbers.
    default: {
        TCircularTextEditDlg d(parent);
        d.LoadObject(info);
        // The size must be there before the dialog runs: FormShow needs it for the centring test
        // and OKBtnClick for the new position.
        d.labelWidth = c.labelWidth;
        d.labelHeight = c.labelHeight;
        if (!run(d)) return false;
        // OKBtnClick has sent the attributes already. The position goes to the engine separately,
        // and just when centring has really moved or resized the object; the caller's info is
        // updated with it.
        if (d.placed.left != info.left || d.placed.top != info.top || d.placed.width != info.width ||
            d.placed.height != info.height) {
            info = d.placed;
            engine().SetInfo(info);
        }
        return true;
    }
    }
}

}  // namespace labeldesigner
