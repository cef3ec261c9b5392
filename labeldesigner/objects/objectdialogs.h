#pragma once
// The settings dialogs of the label objects. Every dialog derives from `TOKRightDlg` (OK, Cancel
// and Help in a column at the right) and follows one protocol: `LoadObject` reads the object's
// record from the label engine into the dialog, the controls show it, and `OKBtnClick` writes the
// record back; a refused entry keeps the dialog open with the focus on the faulty control. Cancel
// writes nothing. `openObjectSettings` picks the dialog of an object's kind and runs it.
//
//   labelengine::LabelObjectInfo info{.handle = h};
//   labelengine::engine().GetInfo(info);
//   openObjectSettings(this, info, context);
#include "platform/labelengine/labelrecords.h"
#include "platform/videocapture.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace labeldesigner {

// The common pickers the dialogs ask; tests replace them.
struct ObjectDialogPickers {
    // A colour (0x00BBGGRR) from the colour dialog started at initial; nullopt when cancelled.
    std::function<std::optional<int>(int initial)> colour;
    // A font description and text colour from the font dialog; nullopt when cancelled.
    std::function<std::optional<std::pair<QString, int>>(const QString& description, int colour, bool withColour)> font;
    // A picture file chosen in a folder; empty when cancelled.
    std::function<QString(const QString& folder)> pictureFile;
    // Messages of the dialogs (information, OK); a help context other than 0 adds the Help
    // button, which opens that topic.
    std::function<void(const QString& text, int helpContext)> message;
};
ObjectDialogPickers& objectDialogPickers();

// The 16 custom colours of every colour dialog, in order (0x00BBGGRR).
const std::vector<int>& customColours();
// The kind names of the program ("Text", ..., "Circular-Text"); empty for an unknown kind.
QString objectKindName(int kind);

// A radio group as a box of choices with an item index (-1 none).
class RadioGroup : public QWidget {
public:
    RadioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items, int columns = 1);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const;
    QGroupBox* box;
    QButtonGroup* group;
};

class TOKRightDlg : public QDialog {
public:
    explicit TOKRightDlg(QWidget* parent);
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;
    QFrame* Bevel1;
    QVBoxLayout* body;     // the dialog's own controls, inside Bevel1
    QVBoxLayout* buttons;  // the button column
    int helpContext = 0;
    labelengine::LabelObjectInfo* object = nullptr;
    void SetObject(labelengine::LabelObjectInfo* info) { object = info; }
    // Copies the controls into the record and writes it; false keeps the dialog open.
    virtual bool OKBtnClick() = 0;
    QPushButton* addButton(const char* name, const QString& caption);

protected:
    // A background colour chosen on the value's low 26 bits; unchanged when cancelled.
    static void chooseBackground(int& value);
};

// Justification word after the "Disable Shrink-To-Fit" box: checked sets bit 31, unchecked
// clears bits 28 to 31 (a new object's bit 30 too); the low byte stays.
int justificationWithShrink(int word, bool disableShrink);
// Effects word: 2 outline, 1 shadow.
int effectsOf(bool outline, bool shadow);

class TEditTextAddr : public TOKRightDlg {
public:
    explicit TEditTextAddr(QWidget* parent = nullptr);
    QCheckBox *FixedAddrCkb, *Variable, *OutlineCkb, *ShadowCkb, *VText, *Mirrored, *ShrinkToFit;
    RadioGroup *BarCodePos, *RadioVJustify;
    QGroupBox *TextSpecialEffectsGrb, *ObjectSpecialEffectsGrb;
    QPushButton* BackColorBtn;
    labelengine::TextObjAttr text;
    labelengine::AddrObjAttr address;
    bool isAddress = false;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
    labelengine::TextFormatRec& format() { return isAddress ? address.format : text.format; }
};

// The capture of the graphic dialog on the program's camera (platform/videocapture.h): the devices
// that answer stand for the capture drivers, found when the component is made; a connected one runs
// its live picture inside the display window and a frame is grabbed from it. The devices offer no
// source, format or display dialog of their own, so capability bits 0-2 are never set.
class TVideoCapture {
public:
    // DeviceCapabilities
    enum : quint16 { kSourceDialog = 1, kFormatDialog = 2, kDisplayDialog = 4, kCaptureInitialised = 8, kOverlay = 16 };

    explicit TVideoCapture(QWidget* display);
    ~TVideoCapture();
    QStringList Drivers;
    bool HaveVFW = false;
    bool Scale = false;
    int CurrentDriver = -1;
    bool HasPreview() const { return CurrentDriver >= 0; }
    bool Preview() const { return preview_; }
    int PreviewRate() const { return previewRate_; }
    // Connects driver value (-1 disconnects); a driver that does not answer leaves the one there was.
    void setCurrentDriver(int value);
    void setPreview(bool on);
    void setScale(bool on);  // sent to the device while previewing
    // Below 2 or from 20 up the interval is 100 ms, else 1000 / value ms.
    void setPreviewRate(int value);
    bool SetDisplayWindow(QWidget* display);
    QString DriverName() const;     // "No driver selected" without a connected driver that answers
    QString DriverVersion() const;
    quint16 DeviceCapabilities() const;
    quint16 ImageWidth();  // the frame size of the connected driver
    quint16 ImageHeight();
    bool GrabFrame(QImage& image);

private:
    void UpdateStatus();
    platform::CaptureDeviceInfo askDriver() const;
    QWidget* display_;
    std::vector<int> devices_;  // the device number of each driver
    bool preview_ = false;
    int previewRate_ = 10;
    quint16 capabilities_ = 0;  // read when the driver is connected
    QSize status_{0, 0};        // the capture status: the frame size last read
};

class TEditGraphic : public TOKRightDlg {
public:
    TEditGraphic(QWidget* parent, const QString& defaultLogo, const QString& clipartFolder);
    QLabel* Image;
    QWidget* PreviewWnd;
    QRadioButton *SrcFile, *SrcClipBrd, *SrcVideo, *DefLogo;
    QPushButton *ImageBtn, *BorderColorBtn;
    RadioGroup* BorderType;
    QGroupBox* GroupBox1;
    QComboBox* Drivers;
    QCheckBox* ScaleCheck;
    std::unique_ptr<TVideoCapture> Camera;
    labelengine::GraphicObjAttr graphic;
    QString fileName;  // the file of the File source
    void LoadObject(labelengine::LabelObjectInfo& info);
    void SourceChanged();
    void ImageBtnClick();
    void LoadImageFile(const QString& name);
    void UpdateScaling();
    void clipboardChanged();
    bool OKBtnClick() override;

private:
    void showPicture(const QImage& image);
    QString defaultLogo_, clipart_;
};

class TEditRect : public TOKRightDlg {
public:
    explicit TEditRect(QWidget* parent = nullptr);
    QWidget* PaintBox1;
    QCheckBox* FillCheck;
    RadioGroup* BorderType;
    QPushButton *FillColorBtn, *BorderColorBtn;
    labelengine::RectObjAttr rect;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
    void paintPreview(QPainter& p, const QRect& area) const;
};

class TEditLine : public TOKRightDlg {
public:
    explicit TEditLine(QWidget* parent = nullptr);
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* ColorBtn;
    labelengine::LineObjAttr line;
    int ppi = 96;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
    // The bar of a thickness index in screen pixels (at least 1; 0 for the hidden line).
    int barPixels(int index) const;
};

// The symbology names, by code.
const QStringList& symbologyNames();
// The validator's message of a result (empty for 0 and unknown results).
QString barcodeMessage(int result);

class TEditBC : public TOKRightDlg {
public:
    explicit TEditBC(QWidget* parent = nullptr);
    QRadioButton *Fixed, *Linked;
    QLineEdit* Data;
    QComboBox *Links, *Formats;
    RadioGroup *TextPos, *Ratio, *Justification;
    QPushButton* FontBtn;
    labelengine::BarcodeObjAttr barcode;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
    void FixedClick();
    void FormatsSelect();
};

// Shared text controls of the counter and date-time dialogs.
class TextValueDialog : public TOKRightDlg {
public:
    explicit TextValueDialog(QWidget* parent);
    QLineEdit *PreEdit, *PostEdit;
    RadioGroup *RadioJustify, *RadioVJustify;
    QCheckBox *VText, *Mirrored, *ShrinkToFit;
    QPushButton *FontBtn, *BackColorBtn;
    QGroupBox* own;  // the kind's own group, above the shared ones

protected:
    void showFormat(const labelengine::TextFormatRec& f, const QString& before, const QString& after);
    void takeFormat(labelengine::TextFormatRec& f, QString& before, QString& after) const;
    labelengine::TextFormatRec* format_ = nullptr;
};

class TEditCounter : public TextValueDialog {
public:
    explicit TEditCounter(QWidget* parent = nullptr);
    QSpinBox *StartAt, *CountBy, *FmtWidth;
    QCheckBox* LeadingZeros;
    labelengine::CounterObjAttr counter;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
};

// The date list: position 0 no date, 1 long and 2 short system date, 3.. the patterns 1..14.
int dateListPosition(int code);
int dateFormatCode(int position);

class TEditDateTime : public TextValueDialog {
public:
    explicit TEditDateTime(QWidget* parent = nullptr);
    QComboBox* Formats;
    QCheckBox *IncludeTime, *b24Hr;
    labelengine::DateTimeObjAttr dateTime;
    void LoadObject(labelengine::LabelObjectInfo& info, const QDate& today);
    bool OKBtnClick() override;
};

// Rounding to the nearest with halves to even.
int roundHalfEven(double v);
// True when the object stands where "Centered on Label" would put it.
bool curvedTextLooksCentred(const labelengine::LabelObjectInfo& o, bool fullCircle, int labelWidth, int labelHeight);
// The object placed (and, for a full circle, squared) in the middle of the label.
labelengine::LabelObjectInfo curvedTextCentred(labelengine::LabelObjectInfo o, bool fullCircle, int labelWidth,
                                               int labelHeight);

class TCircularTextEditDlg : public TOKRightDlg {
public:
    explicit TCircularTextEditDlg(QWidget* parent = nullptr);
    QLineEdit* DisplayTextEdt;
    QCheckBox *VariableCkb, *MirroredCkb, *CenteredOnLabelCkb;
    QRadioButton *FullCircleRBtn, *TopArcRBtn, *BottomArcRBtn;
    RadioGroup* CircleCenterTextAtRGB;
    QPushButton *FontBtn, *BackColorBtn;
    labelengine::CircTextObjAttr curved;
    int labelWidth = 0, labelHeight = 0;
    labelengine::LabelObjectInfo placed;  // the object's place after OK
    void LoadObject(labelengine::LabelObjectInfo& info);
    void FormShow();
    bool OKBtnClick() override;
    void modeChanged();

protected:
    void showEvent(QShowEvent* e) override;
};

class TObjectProperties : public TOKRightDlg {
public:
    explicit TObjectProperties(QWidget* parent = nullptr);
    QTabWidget* Tab;
    QWidget *Standard, *Advanced;
    RadioGroup* RadioRotate;
    QLineEdit *RefName, *EditLeft, *EditTop, *EditWidth, *EditHeight;
    QLabel* ObjectDump;
    bool metric = false;
    std::function<bool(const QString& name, labelengine::Handle h)> isNameFree;
    labelengine::LineObjAttr line;
    void LoadObject(labelengine::LabelObjectInfo& info);
    bool OKBtnClick() override;
};

// What the settings dialogs need of the main window.
struct ObjectSettingsContext {
    int labelWidth = 0, labelHeight = 0;  // twips
    QString defaultLogoFile, clipartFolder;
    int ppi = 96;
    std::function<int(QDialog&)> exec;  // the modal show
};
// Opens the settings dialog of the object's kind; true after OK. A kind above 8 opens nothing;
// a second request while a dialog is open is ignored.
bool openObjectSettings(QWidget* parent, labelengine::LabelObjectInfo& info, const ObjectSettingsContext& context);

}  // namespace labeldesigner
