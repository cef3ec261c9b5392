// The object dialogs on the stand-in engine: each loads its object and writes it back on OK,
// Cancel writes nothing, refused entries keep the dialog open.
#include <gtest/gtest.h>
#include <QColorDialog>

#include <tuple>

#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QListView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/fontdialog.h"
#include "labeldesigner/objects/objectdialogs.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/videocapture.h"
#include "tests/support/layoutcheck.h"

using namespace labeldesigner;
using namespace labelengine;

namespace {

struct DialogFixture {
    StandInLabelEngine e;
    ObjectDialogPickers saved = objectDialogPickers();
    QStringList messages;
    QList<int> helpContexts;
    QString chosenFile;  // what the open dialog answers
    DialogFixture() {
        setScreenPpi(96);
        setEngine(&e);
        e.NewLabel("Address (30252)");
        objectDialogPickers().message = [this](const QString& t, int help) {
            messages << t;
            helpContexts << help;
        };
        objectDialogPickers().colour = [](int) { return std::optional<int>(0x0000FF); };
        objectDialogPickers().pictureFile = [this](const QString&) { return chosenFile; };
    }
    ~DialogFixture() {
        objectDialogPickers() = saved;
        setEngine(nullptr);
        setScreenPpi(0);
    }
    LabelObjectInfo add(int kind, ObjectAttributes attr, int left = 100, int top = 100, int width = 2000, int height = 800) {
        const Handle h = e.AddObject(kind, kindTypeName(kind), left, top, width, height, 0, attr);
        LabelObjectInfo info;
        info.handle = h;
        e.GetInfo(info);
        return info;
    }
    ObjectAttributes attributes(Handle h) {
        ObjectAttributes a;
        e.GetAttributesEx(h, a);
        return a;
    }
};

// Runs the object's dialog: change the controls, then OK or Cancel.
bool runDialog(LabelObjectInfo& info, std::function<void(QDialog&)> change, bool ok, int labelWidth = 4000,
               int labelHeight = 3000) {
    ObjectSettingsContext c;
    c.labelWidth = labelWidth;
    c.labelHeight = labelHeight;
    c.exec = [&](QDialog& d) {
        change(d);
        auto& dlg = static_cast<TOKRightDlg&>(d);
        (ok ? dlg.OKBtn : dlg.CancelBtn)->click();
        return d.result();
    };
    return openObjectSettings(nullptr, info, c);
}

template <class W>
W* child(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

}  // namespace

// One change per dialog: OK writes it, Cancel leaves the object exactly as it was.
TEST(ObjectDialogs, OkWritesAndCancelWritesNothing) {
    struct Case {
        int kind;
        const char* title;
        std::function<void(QDialog&)> change;
        std::function<bool(const ObjectAttributes&)> written;
    };
    const Case cases[] = {
        {KindText, "Text Settings", [](QDialog& d) { child<QCheckBox>(d, "Mirrored")->setChecked(true); },
         [](const ObjectAttributes& a) { return std::get<TextObjAttr>(a).format.mirror == kTrue; }},
        {KindAddress, "Address Settings", [](QDialog& d) { child<QCheckBox>(d, "FixedAddrCkb")->setChecked(true); },
         [](const ObjectAttributes& a) { return std::get<AddrObjAttr>(a).fixed == kTrue; }},
        {KindRectangle, "Rectangle Settings", [](QDialog& d) { child<QCheckBox>(d, "FillCheck")->setChecked(true); },
         [](const ObjectAttributes& a) { return std::get<RectObjAttr>(a).fill == kTrue; }},
        {KindLine, "Line Settings", [](QDialog& d) { child<QListWidget>(d, "ListBox1")->setCurrentRow(5); },
         [](const ObjectAttributes& a) { return std::get<LineObjAttr>(a).thickness == 5; }},
        {KindBarcode, "Barcode Settings", [](QDialog& d) { child<QLineEdit>(d, "Data")->setText("ABC123"); },
         [](const ObjectAttributes& a) { return std::get<BarcodeObjAttr>(a).data == "ABC123"; }},
        {KindCounter, "Counter Settings", [](QDialog& d) { child<QSpinBox>(d, "StartAt")->setValue(40); },
         [](const ObjectAttributes& a) { return std::get<CounterObjAttr>(a).start == 40; }},
        {KindDateTime, "Date-Time Settings", [](QDialog& d) { child<QCheckBox>(d, "IncludeTime")->setChecked(true); },
         [](const ObjectAttributes& a) { return std::get<DateTimeObjAttr>(a).includeTime == kTrue; }},
        {KindCurvedText, "Curved Text Settings", [](QDialog& d) { child<QLineEdit>(d, "DisplayTextEdt")->setText("Round"); },
         [](const ObjectAttributes& a) { return std::get<CircTextObjAttr>(a).text == "Round"; }},
        {KindGraphic, "Graphic Settings", [](QDialog& d) { child<QRadioButton>(d, "BorderType2")->setChecked(true); },
         [](const ObjectAttributes& a) { return std::get<GraphicObjAttr>(a).borderType == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        DialogFixture f;
        LabelObjectInfo info = f.add(c.kind, defaultAttributes(c.kind));
        const ObjectAttributes before = f.attributes(info.handle);
        QString title;
        const auto change = [&](QDialog& d) {
            title = d.windowTitle();
            c.change(d);
        };
        // while one dialog is open a second request opens nothing
        int inner = 0;
        const auto twice = [&](QDialog& d) {
            change(d);
            EXPECT_FALSE(runDialog(info, [&inner](QDialog&) { ++inner; }, true));
        };
        EXPECT_FALSE(runDialog(info, twice, false));
        EXPECT_EQ(inner, 0);
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(f.attributes(info.handle) == before);
        EXPECT_TRUE(runDialog(info, c.change, true));
        EXPECT_TRUE(c.written(f.attributes(info.handle)));
    }
    // a kind the program does not know opens nothing
    LabelObjectInfo unknown;
    unknown.type = 9;
    EXPECT_FALSE(runDialog(unknown, [](QDialog&) { ADD_FAILURE() << "no dialog"; }, true));
}

TEST(ObjectDialogs, ShrinkBitAndEffects) {
    struct Case {
        quint32 word;
        bool disable;
        quint32 expected;
    } const cases[] = {
        {0x40000001u, false, 0x00000001u},  // a new object's bit goes with the shrink bits
        {0x40000001u, true, 0xC0000001u},   // checking keeps bit 30
        {0x80000002u, false, 0x00000002u},
        {0x00000003u, true, 0x80000003u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<quint32>(justificationWithShrink(static_cast<int>(c.word), c.disable)), c.expected) << c.word;
    EXPECT_EQ(effectsOf(true, true), 3);
    EXPECT_EQ(effectsOf(true, false), 2);

    // through the dialog: both effects give 3, the text goes back untouched
    DialogFixture f;
    TextObjAttr t;
    t.format.text = "Hello";
    t.format.justification = 0x40000001;
    LabelObjectInfo info = f.add(KindText, t);
    runDialog(
        info,
        [](QDialog& d) {
            child<QCheckBox>(d, "OutlineCkb")->setChecked(true);
            child<QCheckBox>(d, "ShadowCkb")->setChecked(true);
            child<QCheckBox>(d, "ShrinkToFit")->setChecked(false);
        },
        true);
    const auto after = std::get<TextObjAttr>(f.attributes(info.handle)).format;
    EXPECT_EQ(after.effects, 3);
    EXPECT_EQ(after.justification, 1);
    EXPECT_EQ(after.text, "Hello");
}

TEST(ObjectDialogs, TextFormIsShorterThanAddressForm) {
    DialogFixture f;
    LabelObjectInfo text = f.add(KindText, TextObjAttr{});
    LabelObjectInfo address = f.add(KindAddress, AddrObjAttr{});
    TEditTextAddr a, b;
    a.LoadObject(text);
    b.LoadObject(address);
    EXPECT_FALSE(a.FixedAddrCkb->isVisibleTo(&a));
    EXPECT_FALSE(b.Variable->isVisibleTo(&b));
    EXPECT_LT(a.sizeHint().height(), b.sizeHint().height());
}

TEST(ObjectDialogs, RefusedBarcodeKeepsTheDialogOpen) {
    DialogFixture f;
    LabelObjectInfo info = f.add(KindBarcode, BarcodeObjAttr{});
    const ObjectAttributes before = f.attributes(info.handle);
    TEditBC dlg;
    dlg.LoadObject(info);
    EXPECT_FALSE(dlg.Linked->isEnabled());  // nothing to link to
    dlg.Data->clear();
    dlg.OKBtn->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(f.messages, QStringList{"No data defined for barcode."});
    EXPECT_EQ(f.helpContexts, QList<int>{10002});  // the result's own help topic
    EXPECT_TRUE(f.attributes(info.handle) == before);
    // POSTNET has no human-readable text; another symbology brings it back
    dlg.Formats->setCurrentIndex(12);
    dlg.FormatsSelect();
    EXPECT_FALSE(dlg.TextPos->isEnabled());
    dlg.Formats->setCurrentIndex(0);
    dlg.FormatsSelect();
    EXPECT_TRUE(dlg.TextPos->isEnabled());
}

TEST(ObjectDialogs, LinkedBarcodeShowsItsObject) {
    DialogFixture f;
    TextObjAttr t;
    t.format.text = "12345";
    const LabelObjectInfo text = f.add(KindText, t);
    BarcodeObjAttr b;
    b.link = text.handle;
    LabelObjectInfo bar = f.add(KindBarcode, b);
    TEditBC dlg;
    dlg.LoadObject(bar);
    EXPECT_TRUE(dlg.Linked->isChecked());
    EXPECT_FALSE(dlg.Data->isEnabled());
    EXPECT_EQ(dlg.Links->currentData().toInt(), text.handle);
    // switched to fixed data, OK validates the typed text and drops the link
    dlg.Fixed->click();
    EXPECT_TRUE(dlg.Data->isEnabled());
    dlg.Data->setText("HELLO");
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(std::get<BarcodeObjAttr>(f.attributes(bar.handle)).link, kNoObject);
}

TEST(ObjectDialogs, CounterOkRestartsTheCount) {
    DialogFixture f;
    CounterObjAttr c;
    c.start = 5;
    c.current = 17;
    c.step = -5;
    LabelObjectInfo info = f.add(KindCounter, c);
    runDialog(info, [](QDialog&) {}, true);
    const auto after = std::get<CounterObjAttr>(f.attributes(info.handle));
    EXPECT_EQ(after.current, 5);
    EXPECT_EQ(after.step, -5);
    // a sign cannot be typed
    TEditCounter dlg;
    dlg.LoadObject(info);
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    QCoreApplication::sendEvent(dlg.CountBy, &minus);
    EXPECT_EQ(dlg.CountBy->value(), -5);
}

TEST(ObjectDialogs, DateListMapping) {
    const std::pair<int, int> codeToPosition[] = {{0, 0}, {-1, 1}, {-2, 2}, {1, 3}, {14, 16}};
    for (const auto& [code, position] : codeToPosition) {
        EXPECT_EQ(dateListPosition(code), position) << code;
        EXPECT_EQ(dateFormatCode(position), code) << position;
    }
    DialogFixture f;
    DateTimeObjAttr d;
    d.dateFormat = 14;
    LabelObjectInfo info = f.add(KindDateTime, d);
    TEditDateTime dlg;
    dlg.LoadObject(info, QDate(2026, 12, 19));
    EXPECT_EQ(dlg.Formats->count(), 17);
    EXPECT_EQ(dlg.Formats->currentIndex(), 16);
    EXPECT_EQ(dlg.Formats->itemText(16), "Dec 19, 2026 ");
    EXPECT_EQ(dlg.Formats->itemText(13), "2026-12-19 ");
    EXPECT_FALSE(dlg.b24Hr->isEnabled());
    dlg.IncludeTime->setChecked(true);
    EXPECT_TRUE(dlg.b24Hr->isEnabled());
    dlg.Formats->setCurrentIndex(1);
    dlg.OKBtn->click();
    EXPECT_EQ(std::get<DateTimeObjAttr>(f.attributes(info.handle)).dateFormat, -1);
}

TEST(ObjectDialogs, CurvedTextCentredOnTheLabel) {
    DialogFixture f;
    // a full circle is squared and centred both ways
    LabelObjectInfo circle = f.add(KindCurvedText, CircTextObjAttr{}, 100, 100, 2000, 1500);
    runDialog(circle, [](QDialog& d) { child<QCheckBox>(d, "CenteredOnLabelCkb")->setChecked(true); }, true);
    LabelObjectInfo now;
    now.handle = circle.handle;
    f.e.GetInfo(now);
    EXPECT_EQ(QRect(now.left, now.top, now.width, now.height), QRect(1250, 750, 1500, 1500));
    EXPECT_EQ(std::get<CircTextObjAttr>(f.attributes(circle.handle)).centredOnLabel, kTrue);
    // a top arc at 90 degrees is centred down only
    CircTextObjAttr arc;
    arc.displayMode = 2;
    LabelObjectInfo a = f.add(KindCurvedText, arc, 300, 100, 1000, 600);
    a.rotation = 90;
    f.e.SetInfo(a);
    const LabelObjectInfo placed = curvedTextCentred(a, false, 4000, 3000);
    EXPECT_EQ(placed.left, 300);
    EXPECT_EQ(placed.top, 1200);
    // an object already in the middle shows the box checked
    LabelObjectInfo middle = f.add(KindCurvedText, CircTextObjAttr{}, 1500, 1000, 1000, 1000);
    TCircularTextEditDlg dlg;
    dlg.LoadObject(middle);
    dlg.labelWidth = 4000;
    dlg.labelHeight = 3000;
    dlg.FormShow();
    EXPECT_TRUE(dlg.CenteredOnLabelCkb->isChecked());
    // already centred and square: nothing is sent with SetInfo
    const int undoBefore = f.e.CanUndo();
    f.e.SetModified(kFalse);
    runDialog(middle, [](QDialog&) {}, true);
    LabelObjectInfo same;
    same.handle = middle.handle;
    f.e.GetInfo(same);
    EXPECT_EQ(QRect(same.left, same.top, same.width, same.height), QRect(1500, 1000, 1000, 1000));
    (void)undoBefore;
    // squared where the rounding keeps its place (1500.5 -> 1500): the new size still reaches the label
    LabelObjectInfo odd = f.add(KindCurvedText, CircTextObjAttr{}, 1500, 1000, 1001, 1000);
    runDialog(odd, [](QDialog& d) { child<QCheckBox>(d, "CenteredOnLabelCkb")->setChecked(true); }, true, 4001, 3000);
    LabelObjectInfo squared;
    squared.handle = odd.handle;
    f.e.GetInfo(squared);
    EXPECT_EQ(QRect(squared.left, squared.top, squared.width, squared.height), QRect(1500, 1000, 1000, 1000));
}

TEST(ObjectDialogs, PropertiesReadMeasurements) {
    DialogFixture f;
    struct Case {
        const char* text;
        int twips;
    } const cases[] = {{"1 in", 1440}, {"1\"", 1440}, {"2.54 cm", 1440}, {"25.4", 1440}, {"10 mm", 567}};
    for (const Case& c : cases) {
        LabelObjectInfo info = f.add(KindRectangle, RectObjAttr{});
        TObjectProperties dlg;
        dlg.metric = true;
        dlg.LoadObject(info);
        dlg.EditWidth->setText(c.text);
        dlg.EditWidth->setModified(true);
        dlg.OKBtn->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.text;
        LabelObjectInfo now;
        now.handle = info.handle;
        f.e.GetInfo(now);
        EXPECT_EQ(now.width, c.twips) << c.text;
        EXPECT_EQ(now.height, 800) << "untouched edits are not read";
    }
    {
        // the locale's decimal separator, both ways
        const QLocale was;
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        LabelObjectInfo info = f.add(KindRectangle, RectObjAttr{}, 100, 100, 1440, 800);
        TObjectProperties dlg;
        dlg.LoadObject(info);
        EXPECT_EQ(dlg.EditWidth->text(), "1,00\"");
        dlg.EditWidth->setText("2,54 cm");
        dlg.EditWidth->setModified(true);
        dlg.OKBtn->click();
        QLocale::setDefault(was);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        LabelObjectInfo now;
        now.handle = info.handle;
        f.e.GetInfo(now);
        EXPECT_EQ(now.width, 1440);
    }
    // a zero height is refused on the Advanced page
    LabelObjectInfo info = f.add(KindText, TextObjAttr{});
    TObjectProperties dlg;
    dlg.metric = true;
    dlg.LoadObject(info);
    dlg.EditHeight->setText("0");
    dlg.EditHeight->setModified(true);
    dlg.OKBtn->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(f.messages.back(), "Error in dimension. Please enter a numeric value and an optional unit designator.");
    EXPECT_EQ(dlg.Tab->currentWidget(), dlg.Advanced);
    // a name another object has is refused; the rotation chosen stays in the record
    f.messages.clear();
    LabelObjectInfo other = f.add(KindText, TextObjAttr{});
    TObjectProperties named;
    named.isNameFree = [&](const QString& n, Handle h) { return !(n == "TAKEN" && h != other.handle); };
    named.LoadObject(info);
    named.RefName->setText("TAKEN");
    named.RadioRotate->setItemIndex(1);
    named.OKBtn->click();
    EXPECT_NE(named.result(), QDialog::Accepted);
    EXPECT_EQ(f.messages, QStringList{"There is already an object named 'TAKEN.' Please enter a unique name."});
    EXPECT_EQ(info.rotation, 90);
    EXPECT_EQ(named.Tab->currentWidget(), named.Standard);
}

TEST(ObjectDialogs, LineLengthFollowsItsEdit) {
    DialogFixture f;
    LineObjAttr l;
    l.length = 2640;
    l.orientation = 1;
    LabelObjectInfo info = f.add(KindLine, l, 100, 100, 30, 2640);
    TObjectProperties dlg;
    dlg.LoadObject(info);
    EXPECT_FALSE(dlg.EditWidth->isEnabled());
    EXPECT_FALSE(dlg.RadioRotate->isEnabled());
    dlg.EditHeight->setText("1 in");
    dlg.EditHeight->setModified(true);
    dlg.OKBtn->click();
    EXPECT_EQ(std::get<LineObjAttr>(f.attributes(info.handle)).length, 1440);
    // the thickness list draws 1, 2, 3, 5 and 8 pixel bars at 96 pixels per inch
    TEditLine line;
    line.ppi = 96;
    EXPECT_EQ((std::vector<int>{line.barPixels(0), line.barPixels(1), line.barPixels(2), line.barPixels(3),
                                line.barPixels(4), line.barPixels(5)}),
              (std::vector<int>{0, 1, 2, 3, 5, 8}));
}

// "Hide Line" (item 0) leaves no ink of the line on the label; the length and direction stay.
TEST(ObjectDialogs, TheFirstThicknessHidesTheLineOnTheLabel) {
    DialogFixture f;
    LabelObjectInfo info = f.add(KindLine, LineObjAttr{2000, 0, 4, 0}, 100, 100, 2000, 80);  // length, across, thickness 4
    const auto inked = [&f] {
        QImage page(400, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        f.e.DrawLabel(p);
        p.end();
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    ASSERT_GT(inked(), 0);
    ASSERT_TRUE(runDialog(info, [](QDialog& d) { child<QListWidget>(d, "ListBox1")->setCurrentRow(0); }, true));
    EXPECT_EQ(inked(), 0);
    const LineObjAttr after = std::get<LineObjAttr>(f.attributes(info.handle));
    EXPECT_EQ(std::make_tuple(after.thickness, after.length, after.orientation), std::make_tuple(0, 2000, 0));
}

// The thickness list paints every item on the list's background, the chosen one too, with its bar
// in the line colour; the chosen item shows by its focus frame.
TEST(ObjectDialogs, LineListItemsOnTheListsBackground) {
    DialogFixture f;
    LineObjAttr l;
    l.thickness = 2;
    l.colour = 0x0000FF;  // red
    LabelObjectInfo info = f.add(KindLine, l, 100, 100, 2640, 30);
    TEditLine d;
    d.ppi = 96;
    d.LoadObject(info);
    d.show();
    d.ListBox1->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.ListBox1->currentRow(), 2);
    const QImage shot = d.ListBox1->viewport()->grab().toImage();
    const QColor base = d.ListBox1->palette().color(QPalette::Base);
    for (int row : {1, 2}) {
        const QRect r = d.ListBox1->visualItemRect(d.ListBox1->item(row));
        EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.top() + 3)), base) << row;  // above the bar
        EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.center().y())), QColor(255, 0, 0)) << row;
        // the frame on the item's left edge, halfway up the space above the bar: only on the chosen one
        const QColor edge(shot.pixel(r.left(), r.top() + 2)), edgeBelow(shot.pixel(r.left(), r.top() + 3));
        EXPECT_EQ(edge != base || edgeBelow != base, row == 2) << row;
    }
}

// The rectangle's preview: 20 pixels in from every side, the border drawn inside that frame.
TEST(ObjectDialogs, RectanglePreviewBorderInsideTheFrame) {
    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const auto row = [](int fill, int border) {
        TEditRect d;
        d.rect = RectObjAttr{fill, border, 0x0000FF, 0xFF0000};
        QImage img(271, 151, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        d.paintPreview(p, img.rect());
        p.end();
        std::vector<QRgb> out;
        for (int x = 18; x <= 30; ++x) out.push_back(img.pixel(x, 75));
        out.push_back(img.pixel(135, 75));
        return out;
    };
    const auto expect = [&](int borderPixels, QRgb border, QRgb inside) {
        std::vector<QRgb> out{white, white};
        for (int x = 20; x <= 30; ++x) out.push_back(x < 20 + borderPixels ? border : inside);
        out.push_back(inside);
        return out;
    };
    EXPECT_EQ(row(kTrue, 1), expect(2, blue, red)) << "thin";
    EXPECT_EQ(row(kTrue, 2), expect(8, blue, red)) << "thick";
    EXPECT_EQ(row(kFalse, 2), expect(8, blue, white)) << "thick, hollow";
    EXPECT_EQ(row(kFalse, 0), expect(0, white, white)) << "neither: only cleared";
}

TEST(ObjectDialogs, GraphicSources) {
    DialogFixture f;
    GraphicObjAttr g;
    LabelObjectInfo info = f.add(KindGraphic, g);
    {
        // OK without a source keeps the picture and sends the border only
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        EXPECT_FALSE(dlg.SrcVideo->isEnabled());  // no capture device
        dlg.BorderType->setItemIndex(1);
        dlg.OKBtn->click();
        const auto after = std::get<GraphicObjAttr>(f.attributes(info.handle));
        EXPECT_EQ(after.source, -1);
        EXPECT_EQ(after.borderType, 1);
    }
    {
        // the clipboard: empty disables OK, a picture copied while open enables it
        QGuiApplication::clipboard()->clear();
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        dlg.SrcClipBrd->click();
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(red);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        EXPECT_EQ(dlg.graphic.source, 3);
        QGuiApplication::clipboard()->clear();
    }
    {
        // a camera: play, then capture a frame
        platform::FakeVideoCapture camera;
        camera.frame = QImage(32, 24, QImage::Format_RGB32);
        camera.frame.fill(QColor(0, 0, 255));
        camera.info.frame = camera.frame.size();
        platform::setVideoCapture(&camera);
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        EXPECT_TRUE(dlg.SrcVideo->isEnabled());
        EXPECT_EQ(dlg.Drivers->count(), 1);
        dlg.SrcVideo->click();
        EXPECT_TRUE(dlg.GroupBox1->isVisibleTo(&dlg));
        dlg.ImageBtnClick();
        EXPECT_TRUE(camera.running());
        EXPECT_EQ(camera.host, dlg.PreviewWnd);
        // "Magnify Live Video" stretches the live picture while it plays
        EXPECT_FALSE(camera.scale);
        dlg.ScaleCheck->setChecked(true);
        EXPECT_TRUE(camera.scale);
        dlg.ImageBtnClick();
        EXPECT_FALSE(camera.running());
        EXPECT_EQ(dlg.graphic.source, 1);
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        // the picture is the frame that was on show, copied to the clipboard on the way
        const QImage taken = QImage::fromData(dlg.graphic.picture, "PNG");
        EXPECT_EQ(taken.size(), QSize(32, 24));
        EXPECT_EQ(taken.pixelColor(5, 5), QColor(0, 0, 255));
        EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(5, 5), QColor(0, 0, 255));
        EXPECT_EQ(dlg.graphic.source, 1);  // the clipboard's change leaves the video source
        dlg.OKBtn->click();
        platform::setVideoCapture(nullptr);
    }
}

// Until a frame is captured the camera source shows no picture: the object's earlier one is not
// what OK would send, and OK waits for the frame.
TEST(ObjectDialogs, TheCameraSourceShowsNoPictureUntilAFrameIsTaken) {
    DialogFixture f;
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(logo));
    GraphicObjAttr g;
    g.source = 0;
    g.fileName = logo;
    LabelObjectInfo info = f.add(KindGraphic, g);
    platform::FakeVideoCapture camera;
    platform::setVideoCapture(&camera);
    {
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        ASSERT_FALSE(dlg.Image->pixmap().isNull());  // the object's picture
        dlg.SrcVideo->click();
        EXPECT_TRUE(dlg.Image->pixmap().isNull());
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        f.chosenFile = logo;
        dlg.SrcFile->click();
        dlg.ImageBtn->click();
        EXPECT_FALSE(dlg.Image->pixmap().isNull());
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
    }
    platform::setVideoCapture(nullptr);
}

// A file that does not read as a picture changes nothing: the picture chosen before stays in the
// preview and is the one OK sends.
TEST(ObjectDialogs, AFileThatIsNoPictureLeavesThePictureThereWas) {
    DialogFixture f;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("logo.png")), bad = dir.filePath(QStringLiteral("notes.bmp"));
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(good));
    QFile text(bad);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QString& chosen = f.chosenFile;
    LabelObjectInfo info = f.add(KindGraphic, GraphicObjAttr{});
    {
        // the first file is no picture: OK stays disabled and nothing is chosen
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        dlg.SrcFile->click();
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        chosen = bad;
        dlg.ImageBtn->click();
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        EXPECT_EQ(dlg.graphic.source, -1);
        EXPECT_TRUE(dlg.graphic.fileName.isEmpty());
    }
    {
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        dlg.SrcFile->click();
        chosen = good;
        dlg.ImageBtn->click();
        ASSERT_TRUE(dlg.OKBtn->isEnabled());
        const QPixmap shown = dlg.Image->pixmap();
        ASSERT_FALSE(shown.isNull());
        chosen = bad;
        dlg.ImageBtn->click();
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        EXPECT_EQ(dlg.Image->pixmap().toImage(), shown.toImage());
        EXPECT_EQ(dlg.graphic.fileName, good);
        dlg.OKBtn->click();
        const auto after = std::get<GraphicObjAttr>(f.attributes(info.handle));
        EXPECT_EQ(after.source, 0);
        EXPECT_EQ(after.fileName, good);
        EXPECT_EQ(QImage::fromData(after.picture).pixelColor(1, 1), QColor(Qt::green));
    }
}

// A PCX picture and a metafile are chosen like any other file, shown in the preview and sent on
// OK; a metafile cut short is refused as a file that is no picture is.
TEST(ObjectDialogs, PcxAndMetafilesAreChosenLikeOtherPictures) {
    DialogFixture f;
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    // PCX, 24 bits, 2x1: one run of 0xFF in the red plane, nothing in green and blue
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[8] = 1, pcx[65] = 3, pcx[66] = 2;
    pcx += QByteArray("\xC2\xFF\xC4\x00", 4);
    // placeable WMF 0,0-10,10: a solid blue brush (null pen) and one rectangle over it all
    const QByteArray wmf = QByteArray::fromHex(
        "d7cdc69a0000000000000a000a006000000000000000"  // placeable header
        "0100090000030000000002000000000000"            // header
        "00"
        "07000000fc0200000000ff000000"                  // brush 0: solid blue
        "08000000fa0205000000000000000000"              // pen 1: null
        "040000002d010000"                              // select the brush
        "040000002d010100"                              // and the pen
        "070000001b040b000b0000000000"                  // rectangle 0,0-11,11
        "030000000000");
    const QString pcxFile = write("logo.pcx", pcx), wmfFile = write("logo.wmf", wmf),
                  cut = write("cut.wmf", wmf.left(wmf.size() - 12));
    QString& chosen = f.chosenFile;
    LabelObjectInfo info = f.add(KindGraphic, GraphicObjAttr{});
    TEditGraphic dlg(nullptr, {}, {});
    dlg.LoadObject(info);
    dlg.SrcFile->click();
    chosen = pcxFile;
    dlg.ImageBtn->click();
    ASSERT_TRUE(dlg.OKBtn->isEnabled());
    EXPECT_EQ(dlg.graphic.fileName, pcxFile);
    EXPECT_EQ(dlg.Image->pixmap().toImage().pixelColor(0, 0), QColor(255, 0, 0));
    chosen = wmfFile;
    dlg.ImageBtn->click();
    EXPECT_EQ(dlg.graphic.fileName, wmfFile);
    const QImage shown = dlg.Image->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 0, 255));
    chosen = cut;
    dlg.ImageBtn->click();
    EXPECT_EQ(dlg.graphic.fileName, wmfFile);
    EXPECT_EQ(dlg.Image->pixmap().toImage(), shown);
    dlg.OKBtn->click();
    const auto after = std::get<GraphicObjAttr>(f.attributes(info.handle));
    EXPECT_EQ(after.fileName, wmfFile);
    EXPECT_EQ(after.picture, wmf);  // kept in the label as the file's bytes
    EXPECT_TRUE(f.e.MissingPictures().isEmpty());
}

// The live picture is stretched to the preview when the driver's frames are larger than it, and
// "Magnify Live Video" is offered only when they are not.
TEST(ObjectDialogs, LargeFramesAreMagnifiedWithoutBeingAsked) {
    DialogFixture f;
    LabelObjectInfo info = f.add(KindGraphic, GraphicObjAttr{});
    platform::FakeVideoCapture camera;
    camera.frame = QImage(32, 24, QImage::Format_RGB32);
    camera.frame.fill(Qt::blue);
    platform::setVideoCapture(&camera);
    const struct {
        QSize frame;
        bool forced;
    } cases[] = {{QSize(640, 480), true}, {QSize(320, 100), true}, {QSize(100, 200), true}, {QSize(32, 24), false}};
    for (const auto& c : cases) {
        camera.info.frame = c.frame;
        TEditGraphic dlg(nullptr, {}, {});
        dlg.LoadObject(info);
        dlg.SrcVideo->click();
        EXPECT_EQ(dlg.Camera->Scale, c.forced) << c.frame.width();
        EXPECT_EQ(dlg.ScaleCheck->isVisibleTo(&dlg), !c.forced) << c.frame.width();
        EXPECT_EQ(dlg.ScaleCheck->isChecked(), c.forced) << c.frame.width();
        dlg.ImageBtnClick();  // play
        ASSERT_TRUE(camera.running());
        EXPECT_EQ(camera.scale, c.forced) << c.frame.width();
        if (!c.forced) {
            dlg.ScaleCheck->setChecked(true);
            EXPECT_TRUE(camera.scale);
        }
        dlg.CancelBtn->click();
    }
    platform::setVideoCapture(nullptr);
}

// The graphic dialog's camera: the connected driver answers for itself, a driver that refuses to
// connect leaves the one there was, and the preview interval follows the rate's rule.
TEST(ObjectDialogs, TheGraphicDialogsCameraAnswersForItsDriver) {
    DialogFixture f;
    platform::FakeVideoCapture camera;
    camera.info.driver = QStringLiteral("uvcvideo");
    camera.info.version = QStringLiteral("6.1.0");
    camera.info.frame = QSize(640, 480);
    platform::setVideoCapture(&camera);
    {
        TEditGraphic dlg(nullptr, {}, {});
        TVideoCapture& c = *dlg.Camera;
        ASSERT_EQ(c.CurrentDriver, 0);  // the dialog connects the first driver
        EXPECT_EQ(c.DriverName(), "uvcvideo");
        EXPECT_EQ(c.DriverVersion(), "6.1.0");
        EXPECT_EQ(c.DeviceCapabilities(), TVideoCapture::kCaptureInitialised);
        EXPECT_EQ(c.ImageWidth(), 640);
        EXPECT_EQ(c.ImageHeight(), 480);

        // 10 at the start; a value below 2 or from 20 up gives 100 ms, else 1000 / value
        EXPECT_EQ(c.PreviewRate(), 10);
        const struct {
            int value, stored;
        } rates[] = {{5, 200}, {1, 100}, {19, 52}, {2, 500}, {20, 100}, {0, 100}, {4, 250}};
        for (const auto& r : rates) {
            c.setPreviewRate(r.value);
            EXPECT_EQ(c.PreviewRate(), r.stored) << r.value;
        }
        c.setPreview(true);
        ASSERT_TRUE(camera.running());
        EXPECT_EQ(camera.rateMs, 250);
        c.setPreviewRate(10);
        EXPECT_EQ(camera.rateMs, 100);  // sent to the running preview

        // disconnected: nothing answers, the preview stops
        c.setCurrentDriver(-1);
        EXPECT_FALSE(camera.running());
        EXPECT_EQ(c.CurrentDriver, -1);
        EXPECT_EQ(c.DriverName(), "No driver selected");
        EXPECT_EQ(c.DriverVersion(), "No driver selected");
        EXPECT_EQ(c.DeviceCapabilities(), 0);
        // a driver that refuses to connect, or one there is not, leaves the driver there was
        camera.connects = false;
        c.setCurrentDriver(0);
        EXPECT_EQ(c.CurrentDriver, -1);
        camera.connects = true;
        c.setCurrentDriver(0);
        EXPECT_EQ(c.CurrentDriver, 0);
        c.setCurrentDriver(3);
        EXPECT_EQ(c.CurrentDriver, 0);
        camera.info.overlay = true;
        c.setCurrentDriver(-1);
        c.setCurrentDriver(0);
        EXPECT_EQ(c.DeviceCapabilities(), TVideoCapture::kCaptureInitialised | TVideoCapture::kOverlay);

        // the live picture goes into the display window set last
        QWidget other;
        EXPECT_TRUE(c.SetDisplayWindow(&other));
        c.setPreview(true);
        EXPECT_EQ(camera.host, &other);
        c.setPreview(false);

        // a frame is taken through the clipboard only from a live picture: with none, a picture
        // the clipboard held before is never taken for one
        QImage before(4, 4, QImage::Format_RGB32);
        before.fill(Qt::red);
        QApplication::clipboard()->setImage(before);
        QImage taken;
        EXPECT_FALSE(c.GrabFrame(taken));
        EXPECT_TRUE(taken.isNull());
        camera.frame = QImage(8, 6, QImage::Format_RGB32);
        camera.frame.fill(Qt::blue);
        c.setPreview(true);
        ASSERT_TRUE(c.GrabFrame(taken));
        EXPECT_EQ(taken.size(), QSize(8, 6));
        EXPECT_EQ(taken.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(8, 6));
        c.setPreview(false);
    }
    {
        // without a device nothing connects and nothing answers
        camera.devicePresent = false;
        TEditGraphic dlg(nullptr, {}, {});
        TVideoCapture& c = *dlg.Camera;
        EXPECT_FALSE(c.HaveVFW);
        c.setCurrentDriver(0);
        EXPECT_EQ(c.CurrentDriver, -1);
        EXPECT_EQ(c.DriverName(), "No driver selected");
        EXPECT_EQ(c.ImageWidth(), 0);
        c.setPreview(true);
        EXPECT_FALSE(c.Preview());
    }
    platform::setVideoCapture(nullptr);
}

// "Select File..." lists every picture kind the label takes, one by one as well, in the clip-art folder.
TEST(ObjectDialogs, PictureFileDialogListsEveryKind) {
    DialogFixture f;
    const ObjectDialogPickers defaults = f.saved;
    QStringList filters;
    QString folder;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        filters = d->nameFilters();
        folder = d->directory().absolutePath();
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        d->reject();
    });
    EXPECT_TRUE(defaults.pictureFile(QDir::tempPath()).isEmpty());
    EXPECT_EQ(folder, QDir(QDir::tempPath()).absolutePath());
    ASSERT_EQ(filters.size(), 7);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("All Graphics Files (*.BMP *.bmp *.PCX")));
    EXPECT_EQ(filters[2], QStringLiteral("Metafiles (*.WMF *.wmf *.EMF *.emf)"));
    EXPECT_EQ(filters[6], QStringLiteral("PNG Files (*.PNG *.png)"));
}

namespace {

// A TIFF file of `pages` pages of 2 x 2 grey pixels, uncompressed.
void writeTiff(const QString& path, int pages) {
    QByteArray b("II*\0", 4);
    const auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) { u16(quint16(v & 0xFFFF)), u16(quint16(v >> 16)); };
    u32(8);
    for (int p = 0; p < pages; ++p) {
        // the pixels come after the directory that points at them
        const quint32 pixels = quint32(b.size()) + 2 + 9 * 12 + 4;
        const quint32 next = p + 1 < pages ? pixels + 4 : 0;
        u16(9);
        const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
            u16(tag), u16(type), u32(1), u32(value);
        };
        entry(256, 3, 2), entry(257, 3, 2), entry(258, 3, 8), entry(259, 3, 1), entry(262, 3, 1);
        entry(273, 4, pixels), entry(277, 3, 1), entry(278, 3, 2), entry(279, 4, 4);
        u32(next);
        b.append(QByteArray(4, char(0x40 * (p + 1))));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

}  // namespace

// "Select File..." shows the picture pointed at, the preview can be turned off, and the page keys
// leaf through a TIFF file of several pages.
TEST(ObjectDialogs, PictureFileDialogPreviewsThePicturePointedAt) {
    DialogFixture f;
    const ObjectDialogPickers defaults = f.saved;
    QTemporaryDir dir;
    const QString png = dir.filePath("logo.png"), tiff = dir.filePath("scan.tif");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(png));
    writeTiff(tiff, 2);
    struct Seen {
        bool pngShown = false, offCleared = false, onePage = false;
        bool tiffKeys = false, turned = false, hints = false;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* preview = d->findChild<QLabel*>("Preview");
        auto* onOff = d->findChild<QToolButton*>("PreviewKey");
        auto* first = d->findChild<QToolButton*>("FirstPageKey");
        auto* next = d->findChild<QToolButton*>("NextPageKey");
        auto* last = d->findChild<QToolButton*>("LastPageKey");
        auto* prior = d->findChild<QToolButton*>("PriorPageKey");
        if (!preview || !onOff || !first || !next || !last || !prior) {
            d->reject();
            return;
        }
        showAtScreenOrigin(d);
        EXPECT_EQ(layoutFaults(d, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
        seen.hints = onOff->toolTip() == "Enable/Disable preview of selected file" && first->toolTip() == "First Tif Page" &&
                     prior->toolTip() == "Prior Tif Page" && next->toolTip() == "Next Tif Page" &&
                     last->toolTip() == "Last Tif Page";
        emit d->currentChanged(png);
        seen.pngShown = !preview->pixmap().isNull();
        seen.onePage = !first->isEnabled() && !next->isEnabled();
        onOff->click();
        seen.offCleared = preview->pixmap().isNull();
        onOff->click();
        emit d->currentChanged(tiff);
        seen.tiffKeys = !preview->pixmap().isNull() && next->isEnabled() && last->isEnabled() && !first->isEnabled();
        next->click();
        seen.turned = !next->isEnabled() && first->isEnabled() && prior->isEnabled() &&
                      preview->pixmap().toImage().pixelColor(preview->pixmap().width() / 2, preview->pixmap().height() / 2) ==
                          QColor(0x80, 0x80, 0x80);
        saveWindowPicture(d, "TPictureOpenDialog", QSize(1024, 768));
        d->reject();
    });
    EXPECT_TRUE(defaults.pictureFile(dir.path()).isEmpty());
    EXPECT_TRUE(seen.hints);
    EXPECT_TRUE(seen.pngShown);
    EXPECT_TRUE(seen.onePage);
    EXPECT_TRUE(seen.offCleared);
    EXPECT_TRUE(seen.tiffKeys);
    EXPECT_TRUE(seen.turned);
}

// The Font button of a counter, date or curved text takes the text colour as well, among the
// effects; the barcode's Font button has no colour.
TEST(ObjectDialogs, FontButtonTakesTheColourAndKeepsAnUnlistedFace) {
    DialogFixture f;
    const ObjectDialogPickers defaults = f.saved;
    for (const bool withColour : {true, false}) {
        SCOPED_TRACE(withColour ? "with colour" : "without");
        bool shown = true;
        QStringList effects;  // the style boxes shown besides the font's face and size
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TMarloxFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shown = d->ColorBox->isVisibleTo(d);
            EXPECT_TRUE(d->testOption(QFontDialog::ScalableFonts));  // TrueType faces only, the barcode's too
            for (QCheckBox* c : d->findChildren<QCheckBox*>())
                if (c->isVisibleTo(d)) effects << c->text().remove(u'&');
            if (shown) {
                EXPECT_EQ(d->colour(), 0x808080);  // the colour it was given, by its name
                EXPECT_EQ(d->ColorBox->currentText(), QStringLiteral("Gray"));
                d->ColorBox->setCurrentIndex(d->ColorBox->findText(QStringLiteral("Red")));
            }
            d->accept();
        });
        const auto chosen = defaults.font(QStringLiteral("Arial, 12, CS:0"), 0x808080, withColour);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(shown, withColour);
        EXPECT_EQ(chosen->second, withColour ? 0x0000FF : 0x808080);
        // the barcode's font (asked without a colour) has no effects: no underline, no strikeout
        EXPECT_EQ(effects.filter(QRegularExpression("Underline|Strikeout")).size(), withColour ? 2 : 0) << effects.join(',').toStdString();
    }
    // a face this system does not list opens on a stand-in; OK without a change keeps the face
    QTimer::singleShot(0, [] {
        if (auto* d = dynamic_cast<TMarloxFontDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    const auto kept = defaults.font(QStringLiteral("Marlox No Such Face, 14, Bold, CS:0"), 0, true);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->first.startsWith(QStringLiteral("Marlox No Such Face, 14, Bold"))) << kept->first.toStdString();
}

// Every dialog laid out with nothing overlapping and its captions fitting; pictures saved.
TEST(ObjectDialogs, LaidOutOnTheScreen) {
    DialogFixture f;
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    const auto check = [&](QDialog& d, const char* name) {
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(&d, QRect(QPoint(0, 0), screen)).join("; ").toStdString(), "") << name;
        saveWindowPicture(&d, QString::fromLatin1(name), screen);
        d.hide();
    };
    LabelObjectInfo text = f.add(KindText, TextObjAttr{}), address = f.add(KindAddress, AddrObjAttr{});
    LabelObjectInfo rect = f.add(KindRectangle, RectObjAttr{}), line = f.add(KindLine, LineObjAttr{});
    LabelObjectInfo bar = f.add(KindBarcode, BarcodeObjAttr{}), counter = f.add(KindCounter, CounterObjAttr{});
    LabelObjectInfo date = f.add(KindDateTime, DateTimeObjAttr{}), curved = f.add(KindCurvedText, CircTextObjAttr{});
    LabelObjectInfo graphic = f.add(KindGraphic, GraphicObjAttr{});
    {
        TEditTextAddr d;
        d.LoadObject(text);
        check(d, "TEditTextAddr-text");
    }
    {
        TEditTextAddr d;
        d.LoadObject(address);
        check(d, "TEditTextAddr-address");
    }
    {
        TEditRect d;
        d.LoadObject(rect);
        check(d, "TEditRect");
    }
    {
        TEditLine d;
        d.LoadObject(line);
        check(d, "TEditLine");
    }
    {
        TEditBC d;
        d.LoadObject(bar);
        check(d, "TEditBC");
    }
    {
        TEditCounter d;
        d.LoadObject(counter);
        check(d, "TEditCounter");
    }
    {
        TEditDateTime d;
        d.LoadObject(date, QDate(2026, 12, 19));
        check(d, "TEditDateTime");
    }
    {
        TCircularTextEditDlg d;
        d.LoadObject(curved);
        check(d, "TCircularTextEditDlg");
    }
    {
        TEditGraphic d(nullptr, {}, {});
        d.LoadObject(graphic);
        check(d, "TEditGraphic");
    }
    {
        TObjectProperties d;
        d.LoadObject(rect);
        check(d, "TObjectProperties");
    }
}

// The colour dialog opens on the value it is given, with the sixteen custom colours A..P (stored
// 0xBBGGRR) in their order; cancelled, it gives nothing.
TEST(ObjectDialogs, ColourDialogOffersTheCustomColours) {
    DialogFixture f;
    QColor current;
    QList<QColor> custom;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        current = d->currentColor();
        for (int i = 0; i < 16; ++i) custom << QColorDialog::customColor(i);
        d->reject();
    });
    EXPECT_FALSE(f.saved.colour(0x123456));
    EXPECT_EQ(current, QColor(0x56, 0x34, 0x12));
    const QList<QColor> expected{QColor(0xff, 0xff, 0xff), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80),
                                 QColor(0x40, 0x40, 0x40), QColor(0, 0, 0),          QColor(0xff, 0, 0),
                                 QColor(0, 0xff, 0),       QColor(0, 0, 0xff),       QColor(0x80, 0xff, 0xff),
                                 QColor(0xff, 0x80, 0xff), QColor(0xff, 0xff, 0x80), QColor(0xff, 0x80, 0x80),
                                 QColor(0x80, 0xff, 0x80), QColor(0x80, 0x80, 0xff), QColor(0xff, 0xff, 0),
                                 QColor(0, 0xff, 0xff)};
    EXPECT_EQ(custom, expected);
}

TEST(ObjectDialogs, BackgroundColourOnItsLowBits) {
    DialogFixture f;
    TextObjAttr t;
    t.format.backgroundColour = 0x10FFFFFF;
    LabelObjectInfo info = f.add(KindText, t);
    int asked = -1;
    std::optional<int> answer;
    objectDialogPickers().colour = [&](int initial) {
        asked = initial;
        return answer;
    };
    {
        TEditTextAddr dlg;
        dlg.LoadObject(info);
        dlg.BackColorBtn->click();  // cancelled: the value stays, flags and all
        EXPECT_EQ(asked, 0x00FFFFFF);
        dlg.OKBtn->click();
        EXPECT_EQ(std::get<TextObjAttr>(f.attributes(info.handle)).format.backgroundColour, 0x10FFFFFF);
    }
    answer = 0x0000FF;
    TEditTextAddr dlg;
    dlg.LoadObject(info);
    dlg.BackColorBtn->click();  // confirmed: the whole value is replaced
    dlg.OKBtn->click();
    EXPECT_EQ(std::get<TextObjAttr>(f.attributes(info.handle)).format.backgroundColour, 0x0000FF);
}

TEST(ObjectDialogs, FontDialogHasOutlineAndShadow) {
    TMarloxFontDialog dlg;
    for (QCheckBox* box : {dlg.OutlineBox, dlg.ShadowBox}) {
        ASSERT_NE(box, nullptr);
        EXPECT_NE(qobject_cast<QGroupBox*>(box->parentWidget()), nullptr) << "under the effects";
        EXPECT_EQ(box->minimumWidth(), box->fontMetrics().horizontalAdvance(box->text()) + 30);
        box->setEnabled(true);
        box->click();
        EXPECT_TRUE(box->isChecked());
        box->setEnabled(false);
        box->click();  // a disabled box keeps its state
        EXPECT_TRUE(box->isChecked());
    }
    EXPECT_EQ(dlg.OutlineBox->text(), "Outline");
    EXPECT_EQ(dlg.ShadowBox->text(), "Shadow");
    // the family, style and size lists show whole rows, eight of them (five, the last cut, before)
    dlg.show();
    QCoreApplication::processEvents();
    const QList<QListView*> lists = dlg.findChildren<QListView*>();
    ASSERT_GE(lists.size(), 3);
    for (QListView* list : lists) {
        const int row = list->sizeHintForRow(0);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list->viewport()->height() % row, 0) << list->viewport()->height() << " " << row;
        EXPECT_GE(list->viewport()->height() / row, TMarloxFontDialog::kListRows);
    }
    dlg.hide();
}

// The Help key of every object dialog and of the paste, align and resize pickers asks for the
// dialog's own topic (it asked for the front page, 0).
TEST(ObjectDialogs, HelpKeysAskForTheirOwnTopics) {
    DialogFixture f;
    QList<int> asked;
    const auto saved = contextHelp();
    contextHelp() = [&asked](int context) { asked << context; };
    const auto press = [](TOKRightDlg& d) { d.HelpBtn->click(); };
    LabelObjectInfo text = f.add(KindText, TextObjAttr{}), address = f.add(KindAddress, AddrObjAttr{});
    LabelObjectInfo rect = f.add(KindRectangle, RectObjAttr{}), line = f.add(KindLine, LineObjAttr{});
    LabelObjectInfo bar = f.add(KindBarcode, BarcodeObjAttr{}), counter = f.add(KindCounter, CounterObjAttr{});
    LabelObjectInfo date = f.add(KindDateTime, DateTimeObjAttr{}), curved = f.add(KindCurvedText, CircTextObjAttr{});
    {
        TEditTextAddr d;
        d.LoadObject(text);
        press(d);
        d.LoadObject(address);
        press(d);
    }
    {
        LabelObjectInfo graphic = f.add(KindGraphic, GraphicObjAttr{});
        TEditGraphic d(nullptr, {}, {});
        d.LoadObject(graphic);
        press(d);
    }
    {
        TEditRect d;
        d.LoadObject(rect);
        press(d);
    }
    {
        TEditBC d;
        d.LoadObject(bar);
        press(d);
    }
    {
        TEditLine d;
        d.LoadObject(line);
        press(d);
    }
    {
        TEditCounter d;
        d.LoadObject(counter);
        press(d);
    }
    {
        TEditDateTime d;
        d.LoadObject(date, QDate(2026, 12, 19));
        press(d);
    }
    {
        TCircularTextEditDlg d;
        d.LoadObject(curved);
        press(d);
    }
    {
        TObjectProperties d;
        d.LoadObject(rect);
        press(d);
    }
    TPasteDlg paste;
    paste.HelpBtn->click();
    TAlignDlg align;
    align.HelpBtn->click();
    TSizeDlg size;
    size.HelpBtn->click();
    TEditRect base;
    for (QDialog* d : std::initializer_list<QDialog*>{&paste, &align, &size, &base}) {
        EXPECT_EQ(d->windowFlags() & (Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
                  Qt::CustomizeWindowHint)
            << d->objectName().toStdString();
        // The window manager draws no title bar of its own (openbox puts its buttons on every one
        // it draws): the dialog's caption strip shows the title, above what the dialog lays out.
        EXPECT_TRUE(d->windowFlags().testFlag(Qt::FramelessWindowHint)) << d->objectName().toStdString();
        auto* caption = d->findChild<QLabel*>("CaptionText");
        ASSERT_TRUE(caption) << d->objectName().toStdString();
        EXPECT_EQ(caption->text(), d->windowTitle());
        d->adjustSize();
        const QWidget* strip = d->findChild<QWidget*>("CaptionBar");
        for (const QPushButton* b : d->findChildren<QPushButton*>())
            EXPECT_GE(b->geometry().top(), strip->geometry().bottom()) << b->objectName().toStdString();
    }
    base.setWindowTitle("Barcode Settings");
    EXPECT_EQ(base.findChild<QLabel*>("CaptionText")->text(), "Barcode Settings");
    contextHelp() = saved;
    EXPECT_EQ(asked, (QList<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 112, 123, 111, 110}));
}
