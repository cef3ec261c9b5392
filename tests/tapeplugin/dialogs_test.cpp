// The tape plug-in's dialogs: borders, date and time, the preferences page, the insert picture
// dialog, the symbol picker, the barcode and the tab stops dialogs, each laid out for a finger on the 1024x768 screen.
#include <QApplication>
#include <QRawFont>
#include <QClipboard>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include "layoutcheck.h"
#include "platform/textfile.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/strings.h"
#include "trade/barcode/symbologies.h"
#include "tapeplugin/dialogs/barcodedialog.h"
#include "tapeplugin/objects/barcodedialogmodel.h"
#include "tapeplugin/dialogs/bordersdialog.h"
#include "tapeplugin/dialogs/datedialog.h"
#include "tapeplugin/dialogs/insertgraphicdialog.h"
#include "tapeplugin/dialogs/preferencesdialog.h"
#include "tapeplugin/dialogs/symbolpicker.h"
#include "tapeplugin/dialogs/tabsdialog.h"
#include "tapeplugin/plugin/pluginmodule.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/text/editormessages.h"
#include "touchscreen.h"

using namespace tape;

namespace {

// The dialogs open on MarloxLbl's 1024x768 touch screen.
QStringList faultsOf(QWidget* w, const QString& name) {
    // Gives back the faults as strings, so a caller compares with an empty QStringList and a
    // failing test prints the faults themselves. The widget is shown before it is pictured and
    // measured, and it stays shown afterwards: the barcode test below relies on that when it
    // expects its dialog still visible.
    TouchScreen screen;
    const QSize touch(1024, 768);
    showAtScreenOrigin(w);
    saveWindowPicture(w, name, touch);
    return layoutFaults(w, QRect(QPoint(0, 0), touch));
}

// Points the plug-in's registry at a temporary folder for the length of one test. The destructor's
// body runs before the member is destroyed, so the store is taken away before its folder is
// deleted. Declare it ahead of the dialogs, so that they are gone before it is.
struct RegistryFixture {
    QTemporaryDir dir;
    RegistryFixture() { setPluginRegistry(platform::RegistryStore(dir.path())); }
    ~RegistryFixture() { setPluginRegistry(std::nullopt); }
};

}  // namespace

TEST(TapeDialogs, BordersListsTheSixStylesAndKeepsTheChoice) {
    CBordersDlg d;
    std::vector<int> drawn;
    // The callback stands in for the owner that paints each row: it notes the style asked for and
    // then draws the real sample, so the saved picture shows the borders too.
    d.setSampleOwner([&](QPainter& p, int style, const QRect& r, bool selected) {
        drawn.push_back(style);
        DrawBorderSample(p, style, r, selected);
    });
    d.setBorderStyle(3);
    EXPECT_EQ(faultsOf(&d, "CBordersDlg"), QStringList());
    ASSERT_EQ(d.list()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        // An item's data is its style number and its text comes from string resource 113 plus that
        // number: style 0 reads string 113, style 5 reads string 118.
        EXPECT_EQ(d.list()->itemData(i).toInt(), i);
        EXPECT_EQ(d.list()->itemText(i), LoadResString(113 + i));
    }
    EXPECT_EQ(d.list()->currentIndex(), 3);
    EXPECT_FALSE(drawn.empty());  // the owner draws the samples
    d.list()->setCurrentIndex(5);
    EXPECT_EQ(d.borderStyle(), 5);

    // Style 9 has no row among the six, so once the dialog is shown the list stands on row 0 and
    // the style reads back as 0, not as 9.
    CBordersDlg outside;
    outside.setBorderStyle(9);
    outside.show();
    EXPECT_EQ(outside.list()->currentIndex(), 0);
    EXPECT_EQ(outside.borderStyle(), 0);
}

TEST(TapeDialogs, BorderSamplesDrawTheirLines) {
    struct Case {
        int style, darkRows;
    };
    // Style 1 is one dark row, style 4 two and style 5 four. The rows are counted down column 40,
    // the middle of the 80 pixel wide image.
    const Case cases[] = {{1, 1}, {4, 2}, {5, 4}};
    for (const Case& c : cases) {
        // A new QImage of this kind has undefined pixels, so the counts below hold only if
        // DrawBorderSample paints the light ground as well as the lines.
        QImage img(80, 20, QImage::Format_RGB32);
        QPainter p(&img);
        DrawBorderSample(p, c.style, img.rect(), false);
        // Ended here rather than by the destructor at the foot of the loop, so that the drawing is
        // complete before the pixels are read.
        p.end();
        int rows = 0;
        for (int y = 0; y < 20; ++y)
            if (qGray(img.pixel(40, y)) < 128) ++rows;
        EXPECT_EQ(rows, c.darkRows) << c.style;
        EXPECT_GT(qGray(img.pixel(2, 10)), 128) << "4 pixels in from the edge";
    }
}

TEST(TapeDialogs, DateTimeSuffixesAndTheList) {
    struct Case {
        int hour, minute;
        bool h24;
        const char* suffix;
    };
    // Hour 0 and hour 12 both read as 12, am and pm in turn, and 17:45 becomes 5:45 pm. Minutes
    // are padded to two digits but hours are not, not even in the 24 hour form: 7:05, not 07:05.
    const Case cases[] = {{0, 5, false, ", 12:05 am"}, {12, 30, false, ", 12:30 pm"}, {17, 45, false, ", 5:45 pm"},
                          {7, 5, true, ", 7:05"},       {1, 0, false, ", 1:00 am"}};
    for (const Case& c : cases) EXPECT_EQ(TimeSuffix(c.hour, c.minute, c.h24), QString::fromLatin1(c.suffix));

    // The first list holds the same format twice on purpose. Without the time the texts are
    // 4/3/2026, 2026-03-04 and the long date, three in all; with the time, the format of the third
    // list adds a fourth.
    const DateFormats formats{{"d/M/yyyy", "d/M/yyyy", "yyyy-MM-dd"}, {"d MMMM yyyy"}, {"HH:mm"}};
    const QDateTime moment(QDate(2026, 3, 4), QTime(17, 45));
    EXPECT_EQ(DateTexts(moment, formats, false, false).size(), 3);  // the same text once
    const QStringList withTime = DateTexts(moment, formats, true, false);
    ASSERT_EQ(withTime.size(), 4);
    EXPECT_TRUE(withTime[0].endsWith(", 5:45 pm"));
    // The time format is used as it stands and gets no suffix, so it stays 17:45 although the 12
    // hour form was asked for.
    EXPECT_EQ(withTime[3], QStringLiteral("17:45"));  // a time format alone

    setDateFormatsForTests(formats);
    CDateDialog d;
    // A fixed clock, set before the dialog is first shown, makes its texts predictable.
    d.setClock([&] { return moment; });
    EXPECT_EQ(faultsOf(&d, "CDateDialog"), QStringList());
    EXPECT_EQ(d.chosenText(), QStringLiteral("4/3/2026"));
    EXPECT_FALSE(d.hour24Box()->isEnabled());
    // Row 1 is the yyyy-MM-dd text, since the repeated format takes no row. Ticking the time box
    // changes the texts, and the chosen row must survive that.
    d.list()->setCurrentIndex(1);
    d.timeBox()->setChecked(true);
    EXPECT_TRUE(d.hour24Box()->isEnabled());
    EXPECT_EQ(d.chosenText(), QStringLiteral("2026-03-04, 5:45 pm"));  // the selection kept
    d.hour24Box()->setChecked(true);
    EXPECT_EQ(d.chosenText(), QStringLiteral("2026-03-04, 17:45"));
    // An empty DateFormats is still an override, one that offers nothing. Only the std::nullopt at
    // the end takes the override away, and without it later tests would get this test's formats.
    setDateFormatsForTests(DateFormats{});
    EXPECT_EQ(d.BuildList(0), 0);
    EXPECT_EQ(d.list()->count(), 0);  // a locale without formats: an empty list
    setDateFormatsForTests(std::nullopt);
}

TEST(TapeDialogs, PreferencesPageShowsWhatThePrinterOffers) {
    QWidget host;
    host.resize(700, 500);
    struct Case {
        int autoCut, alignment, alignmentValue, listIndex;
    };
    // The printer's alignment value is not the row number: value 2 is row 2, 0 is row 1 and 1 is
    // row 0. A value outside these, such as 7, falls back to row 0.
    const Case cases[] = {{1, 1, 2, 2}, {1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 7, 0}};
    for (const Case& c : cases) {
        CPreferencesDlg page(&host);
        // The fields are filled in first, because Start is what carries them into the controls.
        page.autoCutAvailable = c.autoCut;
        page.deviceAlignmentAvailable = c.alignment;
        page.deviceAlignment = c.alignmentValue;
        page.autoCutOption = 1;
        page.openLastSaved = 1;
        page.Start();
        EXPECT_EQ(page.alignmentList()->currentIndex(), c.listIndex) << c.alignmentValue;
        EXPECT_TRUE(page.autoCutRadio(1)->isChecked());
        EXPECT_TRUE(page.openLastSavedBox()->isChecked());
    }
    CPreferencesDlg page(&host);
    page.autoCutAvailable = 1;
    page.deviceAlignmentAvailable = 1;
    page.Start();
    EXPECT_EQ(faultsOf(&host, "CPreferencesDlg"), QStringList());
    page.printOnPasteBox()->setChecked(true);
    page.autoCutRadio(1)->setChecked(true);
    page.alignmentList()->setCurrentIndex(2);
    // Changing the index from code does not make a QComboBox emit activated, which Qt keeps for a
    // choice by the user. The test emits it by hand so that the page takes the choice over into
    // its field.
    emit page.alignmentList()->activated(2);
    EXPECT_EQ(page.printOnPaste, 1);
    EXPECT_EQ(page.autoCutOption, 1);
    EXPECT_EQ(page.deviceAlignment, 2);

    // Here neither the auto cut nor the alignment field is set before Start, and the controls for
    // both must stay hidden, as must the label named 221. isVisibleTo asks whether a control would
    // show if the host did, so the answer does not hang on the host's own state.
    CPreferencesDlg bare(&host);
    bare.Start();
    EXPECT_FALSE(bare.autoCutRadio(0)->isVisibleTo(&host));
    EXPECT_FALSE(bare.alignmentList()->isVisibleTo(&host));
    EXPECT_FALSE(bare.findChild<QLabel*>("221")->isVisibleTo(&host));
}

TEST(TapeDialogs, PicturePreviewPlacement) {
    // A picture too large is scaled to fit with its proportions kept: 400x100 in 200x150 is halved
    // to 200x50 and centred at (150 - 50) / 2 = 50 from the top.
    EXPECT_EQ(CGraphicPreviewStatic::PlacePicture({400, 100}, {200, 150}), QRect(0, 50, 200, 50));
    // A smaller picture is centred but never enlarged: (200 - 50) / 2 = 75 from the left, (150 -
    // 50) / 2 = 50 from the top.
    EXPECT_EQ(CGraphicPreviewStatic::PlacePicture({50, 50}, {200, 150}), QRect(75, 50, 50, 50));
    // A picture without a size gives a null rectangle instead of a division by zero.
    EXPECT_EQ(CGraphicPreviewStatic::PlacePicture({0, 0}, {200, 150}), QRect());
}

TEST(TapeDialogs, InsertPictureSourcesClipboardAndBrowse) {
    RegistryFixture registry;
    QTemporaryDir files;
    const QString logo = files.filePath("logo.png");
    // The logo is 30x20 and the clipboard picture further down 12x12, so the size alone tells
    // which source the dialog is showing.
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(logo));

    {
        CInsertGraphicDlg d;
        d.setLogoPath(logo);
        d.setDefaultFolder(files.path());
        EXPECT_EQ(faultsOf(&d, "CInsertGraphicDlg"), QStringList());
        EXPECT_EQ(d.source(), CInsertGraphicDlg::SourceLogo);  // nothing stored: the default logo
        ASSERT_NE(d.picture(), nullptr);
        EXPECT_TRUE(d.okButton()->isEnabled());
        EXPECT_FALSE(d.findChild<QPushButton*>("208")->isEnabled());

        // the clipboard's bitmap follows the clipboard while that source is chosen
        QGuiApplication::clipboard()->clear();
        // With the clipboard just cleared this source has no picture, and without a picture OK is
        // off.
        d.sourceButton(CInsertGraphicDlg::SourceClipboard)->click();
        EXPECT_EQ(d.picture(), nullptr);
        EXPECT_FALSE(d.okButton()->isEnabled());
        QImage blue(12, 12, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(blue);
        // Lets a pending clipboard notice reach the dialog before its picture is looked at.
        QCoreApplication::processEvents();
        ASSERT_NE(d.picture(), nullptr);
        EXPECT_EQ(d.picture()->GetBitmapSize(), QSize(12, 12));
        d.sourceButton(CInsertGraphicDlg::SourceLogo)->click();
        QGuiApplication::clipboard()->setImage(red);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.picture()->GetBitmapSize(), QSize(30, 20));  // the logo stays

        // browsing elsewhere and cancelling: the next browse starts there, the registry keeps the old
        std::vector<QString> starts;
        QString filter;
        // Takes the place of the file dialog and notes where each browse starts. The call is
        // recorded first, so a size of 1 means the first browse: that one is cancelled in
        // /elsewhere, and the later ones are accepted in the files folder.
        CSelectGraphicOpenFileDlg::setRunnerForTests([&](QWidget*, const QString& start, const QString& ext, const QString& f) {
            starts.push_back(start + "|" + ext);
            filter = f;
            GraphicFileChoice c;
            c.lastFolder = starts.size() == 1 ? QStringLiteral("/elsewhere") : files.path();
            c.accepted = starts.size() > 1;
            c.path = logo;
            return c;
        });
        // Choosing the file source does not open the file dialog by itself: the two Browse calls
        // below account for both recorded starts.
        d.sourceButton(CInsertGraphicDlg::SourceFile)->click();
        d.Browse();
        QString stored;
        // After the cancelled browse the folder value does not exist in the registry at all; it
        // appears with the accepted one.
        EXPECT_FALSE(ReadRegString(platform::RegistryRoot::CurrentUser, kPluginKey, "MRU Graphic Source Folder", stored));
        d.Browse();
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts[0], files.path() + "|bmp");
        EXPECT_EQ(starts[1], QStringLiteral("/elsewhere|bmp"));
        EXPECT_TRUE(ReadRegString(platform::RegistryRoot::CurrentUser, kPluginKey, "MRU Graphic Source Folder", stored));
        EXPECT_EQ(stored, files.path());
        EXPECT_EQ(d.filePath(), logo);
        // The first start offered bmp as the extension. Once logo.png has been accepted, png is
        // the remembered type.
        EXPECT_EQ(d.lastFileType(), QStringLiteral("png"));
        EXPECT_TRUE(filter.startsWith(QStringLiteral("All Graphics Files|*.jpg;*.bmp;*.png;"))) << filter.toStdString();
        EXPECT_TRUE(filter.contains(QStringLiteral("|PNG Images (*.png)|*.png|")));
        // Accepted while the file source is chosen. The dialog in the next block shares this
        // registry and must open on that source.
        d.accept();
        // The runner holds references to locals of this block, so it has to be removed before they
        // go out of scope.
        CSelectGraphicOpenFileDlg::setRunnerForTests({});
    }
    {
        CInsertGraphicDlg d;
        std::vector<MessageBoxCall> boxes;
        setMessageBoxHook([&](QWidget*, const MessageBoxCall& c) {
            boxes.push_back(c);
            return IDOK;
        });
        d.setLogoPath(files.filePath("missing.png"));
        // The logo path leads nowhere, yet starting on the file source raises no message, because
        // the logo is not needed. Only the switch to the logo source below tries to open it and
        // shows one error box.
        d.Start();
        EXPECT_EQ(d.source(), CInsertGraphicDlg::SourceFile);  // the stored source
        EXPECT_TRUE(boxes.empty());
        d.ApplySource(CInsertGraphicDlg::SourceLogo);
        setMessageBoxHook({});
        ASSERT_EQ(boxes.size(), 1u);  // the logo cannot be opened
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_FALSE(d.okButton()->isEnabled());
    }
}

namespace {
// Keeps every message the picker sends. The choice arrives as an address in lParam and is copied
// at once, so the record does not depend on how long the sender keeps it. A zero lParam leaves a
// default choice in the record.
struct PickerOwner : SymbolPickerOwner {
    std::vector<std::pair<unsigned, SymbolChoice>> got;
    void OnSymbolPickerMessage(unsigned message, uintptr_t, intptr_t lParam) override {
        SymbolChoice c;
        if (lParam) c = *reinterpret_cast<const SymbolChoice*>(lParam);
        got.emplace_back(message, c);
    }
};
}  // namespace

TEST(TapeDialogs, SymbolGridGeometry) {
    // The cell is the font's height plus 2, here 22 + 2 = 24, because the maximum width of 20 is
    // smaller than the height. The end is one past the last character, 255 + 1.
    SymbolGridMetrics m = SymbolGridMetrics::FromFont(31, 255, 22, 20, 10);
    EXPECT_EQ(m.first, 32);  // never below the space
    EXPECT_EQ(m.end, 256);
    EXPECT_EQ(m.cell, 24);
    // 250 / 24 gives 10 whole columns. The 256 - 32 = 224 characters then fill 22 rows and put 4
    // into a 23rd.
    m.Arrange(250);
    EXPECT_EQ(m.columns, 10);
    EXPECT_EQ(m.rows, 23);
    EXPECT_EQ(m.CodeAt(QPoint(5, 5)), 32);
    // Column 3 of row 1 is the character at index 10 + 3 = 13.
    EXPECT_EQ(m.CodeAt(QPoint(24 * 3 + 5, 24 + 5)), 32 + 13);
    // Column 5 of row 22 would be index 225, code 257, which is past the end. The next point lies
    // in column 11, to the right of the 10 columns.
    EXPECT_EQ(m.CodeAt(QPoint(24 * 5, 24 * 22 + 3)), -1);  // the empty cells after the last character
    EXPECT_EQ(m.CodeAt(QPoint(24 * 11, 3)), -1);
    EXPECT_EQ(m.Cell(33), QRect(QPoint(25, 1), QPoint(48, 24)));  // the lines at 48 and 24 stay out
    // a wider maximum width within one height, or an average at least the height, sets the cell
    EXPECT_EQ(SymbolGridMetrics::FromFont(32, 255, 20, 30, 10).cell, 32);
    // Height 20 with a maximum of 30 gives 30 + 2 = 32 above. A maximum of 45 is more than one
    // height wider and is passed over; the average of 21 counts instead and gives 21 + 2 = 23.
    EXPECT_EQ(SymbolGridMetrics::FromFont(32, 255, 20, 45, 21).cell, 23);
}

// The grid scrolls up and down only: six pixels a line, one cell a page, the bar's page the
// container's height, and never past the grid's last row.
TEST(TapeDialogs, SymbolGridScrollsByLinesOfSixPixelsAndPagesOfACell) {
    CSymbolPickerDlg::setSymbolFontsForTests(QStringList{"Symbol"});
    // Declared before the dialog, which is handed its address, and so destroyed after it.
    PickerOwner owner;
    CSymbolPickerDlg d(&owner);
    d.resize(420, 360);
    showAtScreenOrigin(&d);
    QScrollBar* bar = d.grid()->verticalScrollBar();
    const int cell = d.grid()->map()->metrics().cell;
    // The steps below go more than a cell down. With less room to scroll the bar would stop them
    // early and the expected positions would be wrong.
    ASSERT_GT(bar->maximum(), 3 * cell) << "the grid is taller than its container";
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), d.grid()->map()->height() - d.grid()->viewport()->height());
    // The page step matches the visible height, but a page action moves one cell only. Qt's own
    // page action would move by the whole page step, so the two have to be kept apart.
    EXPECT_EQ(bar->pageStep(), d.grid()->viewport()->height());
    // The positions build on one another, starting from 0. With a cell of 24 they are 6, 30, 24, 0
    // and 0 again; the bar must be back at 0 for the Page Down key that follows.
    struct Step {
        QAbstractSlider::SliderAction action;
        int position;
    } steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 6},
        {QAbstractSlider::SliderPageStepAdd, 6 + cell},
        {QAbstractSlider::SliderSingleStepSub, cell},
        {QAbstractSlider::SliderPageStepSub, 0},
        {QAbstractSlider::SliderPageStepSub, 0},  // not above the first row
    };
    for (const Step& s : steps) {
        bar->triggerAction(s.action);
        EXPECT_EQ(bar->value(), s.position) << s.action;
    }
    QTest::keyClick(d.grid(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), cell);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // A page further down from the bottom must leave the bar where it is.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), bar->maximum());
    // the page follows the container when the dialog grows
    d.resize(460, 420);
    // Lets the layout settle after the resize, so that the bar has taken the container's new
    // height.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->pageStep(), d.grid()->viewport()->height());
    bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), cell);
}

TEST(TapeDialogs, SymbolPickerSendsTheChosenCharacter) {
    CSymbolPickerDlg::setSymbolFontsForTests(QStringList{"Dingbats", "Symbol"});
    PickerOwner owner;
    CSymbolPickerDlg d(&owner);
    EXPECT_EQ(faultsOf(&d, "CSymbolPickerDlg"), QStringList());
    // The picker opens on Symbol although Dingbats comes first in the list.
    EXPECT_EQ(d.face(), QStringLiteral("Symbol"));
    EXPECT_EQ(d.charSet(), 2);
    d.Insert();
    EXPECT_TRUE(owner.got.empty());  // nothing selected
    d.grid()->map()->Select(96);
    d.Insert();
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].first, editorMessages().SymbolPickerSelchar);
    EXPECT_EQ(owner.got[0].second.code, 32);  // 96 in "Symbol" is a space
    EXPECT_STREQ(owner.got[0].second.face, "Symbol");
    // the grid's black lines run between the cells, whole (the cells' white covered them)
    const QImage shown = d.grid()->map()->grab().toImage();
    const int c = d.grid()->map()->metrics().cell;
    int black = 0;
    // Column c is the line between the first two cells. Rows 2 to c - 2 are c - 3 pixels, 21 for a
    // cell of 24, and every one of them must be dark.
    for (int y = 2; y < c - 1; ++y) black += qGray(shown.pixel(c, y)) < 64;
    EXPECT_EQ(black, c - 3);
    // the grid runs from the face's first character (never below the space) to its last
    const QRawFont raw = QRawFont::fromFont(d.grid()->map()->font());
    const auto has = [&raw](int code) { return raw.supportsCharacter(CSymbolMap::glyphOf(code)); };
    const SymbolGridMetrics& m = d.grid()->map()->metrics();
    EXPECT_GE(m.first, 32);
    // Together with the loop below this pins the end exactly: the character before it exists in
    // the face, and none from it up to 255 does.
    EXPECT_TRUE(has(m.end - 1));
    for (int code = m.end; code < 256; ++code) EXPECT_FALSE(has(code)) << code;
    // no line above the first row nor left of the first column
    EXPECT_NE(qGray(shown.pixel(c / 2, 0)), 0);
    EXPECT_NE(qGray(shown.pixel(0, c / 2)), 0);
    d.ChangeFont(0);
    // Selects 65 and then double clicks 66, so the message shows that the character under the
    // mouse is sent and not the one selected before.
    d.grid()->map()->Select(65);
    const QRect cell = d.grid()->map()->metrics().Cell(66);
    QTest::mouseDClick(d.grid()->map(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(owner.got.size(), 2u);
    EXPECT_EQ(owner.got[1].second.code, 66);
    EXPECT_STREQ(owner.got[1].second.face, "Dingbats");
    // a double click beside the characters selects nothing and inserts nothing, not even the
    // character still selected
    const SymbolGridMetrics& after = d.grid()->map()->metrics();
    // The x position, columns times cell, is just past the last column.
    QTest::mouseDClick(d.grid()->map(), Qt::LeftButton, Qt::NoModifier, QPoint(after.columns * after.cell, 2));
    EXPECT_EQ(owner.got.size(), 2u);
    EXPECT_EQ(d.grid()->map()->selected(), 66);
    // Closing the picker tells the owner too, with a message of its own, so the owner can let go
    // of the picker.
    d.reject();
    ASSERT_EQ(owner.got.size(), 3u);
    EXPECT_EQ(owner.got[2].first, editorMessages().SymbolPickerDestroy);
    // the face goes in the plug-in's code page
    CSymbolPickerDlg::setSymbolFontsForTests(QStringList{QStringLiteral("Zapf \u20ac")});
    CSymbolPickerDlg euro(&owner);
    euro.Start();
    euro.grid()->map()->Select(66);
    euro.Insert();
    ASSERT_EQ(owner.got.size(), 4u);
    // In code page 1252 the euro sign is the single byte 0x80. A face name sent as UTF-8 would
    // hold three bytes here.
    EXPECT_STREQ(owner.got[3].second.face, "Zapf \x80");
    CSymbolPickerDlg::setSymbolFontsForTests(std::nullopt);
}

TEST(TapeDialogs, BarcodeDialogPreselectsAndKeepsItsChoices) {
    RegistryFixture registry;
    struct Case {
        const char* data;
        int symbology;
    };
    // An even run of digits gets Code 128 C, which packs digits in pairs. An odd run gets Code 39,
    // small letters get the automatic Code 128, and empty data falls back to Code 39.
    const Case cases[] = {{"1234", BcCode128C}, {"12345", BcCode39}, {"abc", BcCode128Auto}, {"", BcCode39}};
    for (const Case& c : cases) {
        CBarcodeDlg d;
        d.data = c.data;
        d.Start();
        EXPECT_EQ(d.symbology, c.symbology) << c.data;
        EXPECT_EQ(d.symbologyList()->currentIndex(), c.symbology) << c.data;
    }

    CBarcodeDlg d;
    QStringList topics;
    d.setHelpCallback([&](QWidget* w, int topic) {
        EXPECT_EQ(w, &d);
        topics << QString::number(topic);
    });
    d.data = "12";
    // A symbology set before the dialog opens is kept: the data 12 would otherwise count as an
    // even run of digits and preselect Code 128 C.
    d.symbology = BcEan8;
    d.size = 0;
    d.textPosition = 1;
    EXPECT_EQ(faultsOf(&d, "CBarcodeDlg"), QStringList());
    EXPECT_FALSE(d.preview()->isVisible());  // the preview part lies outside the window
    ASSERT_EQ(d.symbologyList()->count(), 18);
    // The row number and the symbology number are the same, so the list must stay in this order;
    // the tests use one for the other.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(d.symbologyList()->itemData(i).toInt(), i);
    EXPECT_EQ(d.symbologyList()->currentIndex(), BcEan8);
    EXPECT_TRUE(d.sizeButton(0)->isChecked());
    EXPECT_TRUE(d.textPositionButton(1)->isChecked());
    EXPECT_EQ(d.font.height, -13);
    d.textPositionButton(2)->click();
    d.sizeButton(2)->click();
    EXPECT_EQ(d.textPosition, 2);
    EXPECT_EQ(d.size, 2);
    QTest::keyClick(&d, Qt::Key_F1);
    d.findChild<QPushButton*>("9")->click();
    EXPECT_EQ(topics, (QStringList{"2004", "2004"}));

    // the font chooser's choice becomes the dialog's and the registry's
    CBarcodeFontDlg::setRunnerForTests([](QWidget*, const LogFont& start) {
        // The chooser is handed the dialog's present font to start from, and its answer replaces
        // that font as a whole.
        EXPECT_EQ(start.faceName, "Arial");
        LogFont f = start;
        f.faceName = "DejaVu Sans";
        // Twelve points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The minus sign marks a
        // character height, as in a Windows LOGFONT.
        f.height = -16;
        f.weight = 700;
        return std::optional<BarcodeFontChoice>(BarcodeFontChoice{f, 12});
    });
    d.fontButton()->click();
    CBarcodeFontDlg::setRunnerForTests({});
    EXPECT_EQ(d.font.faceName, "DejaVu Sans");
    // The new font is already stored at this point, without the barcode dialog having been
    // accepted.
    EXPECT_EQ(barcodeDialogFont(), d.font);

    // refused data: the box's Help key asks for the message's topic and the box stays until OK
    std::vector<int> boxHelp;
    int shownBoxes = 0;
    setMessageBoxHook([&](QWidget* owner, const MessageBoxCall& c) {
        EXPECT_EQ(owner, &d);
        EXPECT_TRUE(c.helpButton);
        // The first box is answered with Help and the second with OK, so the box must come up
        // twice for one press of the OK key.
        return ++shownBoxes == 1 ? IDHELP : IDOK;
    });
    d.setMessageHelpCallback([&](int helpId) { boxHelp.push_back(helpId); });
    d.dataEdit()->setText("12AB");
    // As on the preferences page, the index is set and activated is emitted by hand to act as the
    // user's choice. EAN-13 takes digits only, so 12AB is refused.
    d.symbologyList()->setCurrentIndex(BcEan13);
    emit d.symbologyList()->activated(BcEan13);
    d.okButton()->click();
    setMessageBoxHook({});
    EXPECT_EQ(shownBoxes, 2);
    EXPECT_EQ(boxHelp, std::vector<int>{barcodeOkMessage(BcEan13, "12AB")->helpContext});
    // Refused data leaves the dialog open, so the user can correct it.
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);

    // without a text position allowed, none and its keys disabled
    CBarcodeDlg noText;
    // Both fields are set before Start. Forbidding the text position forces it to 0 and disables
    // its other keys, while the size keys stay usable; the size of 7 checks none of them.
    noText.textPositionAllowed = 0;
    noText.size = 7;
    noText.Start();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(noText.sizeButton(i)->isChecked()) << "a size outside 0-2";
    EXPECT_EQ(noText.textPosition, 0);
    EXPECT_TRUE(noText.textPositionButton(0)->isChecked());
    EXPECT_FALSE(noText.textPositionButton(2)->isEnabled());
    EXPECT_TRUE(noText.sizeButton(2)->isEnabled());
}

TEST(TapeDialogs, BarcodeFontChooserOffersSevenToTwelvePoints) {
    LogFont start;
    // Nine points are 9 * 96 / 72 = 12 pixels, so the height is -12, and the chooser has to turn
    // that back into the entry 9.
    start.height = -MulDiv(9, 96, 72);
    start.italic = 1;
    CBarcodeFontDlg d(start);
    EXPECT_EQ(faultsOf(&d, "CBarcodeFontDlg"), QStringList());
    auto* sizes = d.findChild<QComboBox*>("size");
    ASSERT_TRUE(sizes);
    ASSERT_EQ(sizes->count(), 6);
    EXPECT_EQ(sizes->itemText(0), "7");
    EXPECT_EQ(sizes->currentText(), "9");
    EXPECT_EQ(d.findChild<QComboBox*>("face")->currentText(), "Arial");  // kept though not installed
    d.findChild<QPushButton*>("bold")->click();
    // The six rows are 7 to 12 points, so row 5 is 12 points and the height becomes -16. Bold
    // comes from the key just clicked, while italic is carried over from the starting font.
    sizes->setCurrentIndex(5);
    const BarcodeFontChoice c = d.choice();
    EXPECT_EQ(c.points, 12);
    EXPECT_EQ(c.font.height, -16);
    EXPECT_EQ(c.font.weight, 700);
    EXPECT_EQ(c.font.italic, 1);
}

// A face whose name has a letter beyond ASCII, chosen in the font chooser, is kept under its own
// name and the next barcode dialog opens on it.
TEST(TapeDialogs, TheBarcodeFontKeepsAFaceNameWithAccentsThroughTheRegistry) {
    RegistryFixture registry;
    const QString face = QStringLiteral("Fête Sans");
    CBarcodeDlg d;
    // The font's face name is held as code page 1252 bytes, while the registry value read below is
    // ordinary text, so the name is converted at each crossing.
    d.font.faceName = platform::encode1252(face);  // not installed: the chooser offers it first
    d.Start();
    // The click on the font key does not return until the chooser closes. The timer is therefore
    // set beforehand and fires inside the chooser's own event loop, where it accepts the dialog.
    QTimer::singleShot(0, [] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) chooser->accept();
    });
    d.fontButton()->click();
    EXPECT_EQ(platform::decode1252(d.font.faceName), face);
    QString stored;
    ASSERT_TRUE(ReadRegString(platform::RegistryRoot::CurrentUser, kPluginKey, "Barcode HRT Font", stored));
    EXPECT_EQ(stored, face);
    CBarcodeDlg next;
    // The stored font is there without a Start call, so it is read when the dialog is constructed.
    EXPECT_EQ(platform::decode1252(next.font.faceName), face);
}

TEST(TapeDialogs, TabStopsDialogListsSetsAndClears) {
    CTabsDlg d;
    // Units of 1 show millimetres, while positions are kept in twips, 1440 to the inch: 1134 twips
    // are 20 mm, 2834 are 50 mm and the interval of 566 is 10 mm, each rounded.
    d.units = 1;
    d.tabInterval = 566;
    d.stops.append({1, 1134, 4});
    d.stops.append({0, 2834, 5});
    QStringList topics;
    d.setHelpCallback([&](QWidget*, int topic) { topics << QString::number(topic); });
    EXPECT_EQ(faultsOf(&d, "CTabsDlg"), QStringList());
    ASSERT_EQ(d.list()->count(), 2);
    EXPECT_EQ(d.list()->item(0)->text(), "20 mm");
    EXPECT_EQ(d.list()->currentRow(), 0);
    EXPECT_EQ(d.positionEdit()->text(), "20 mm");
    EXPECT_TRUE(d.alignmentButton(1)->isChecked());
    EXPECT_EQ(d.intervalEdit()->text(), "10 mm");
    // One spin step is 144 twips, a tenth of an inch. 1134 / 144 is cut to 7 whole steps.
    EXPECT_EQ(d.positionSpin()->value(), 1134 / 144);
    EXPECT_TRUE(d.okButton()->isDefault());

    // the spin keys step by a tenth of an inch
    d.positionSpin()->upKey()->click();
    // The up key goes from step 7 to step 8, which is 1152 twips; it does not add 144 to the 1134
    // it started from.
    EXPECT_EQ(d.position, 8 * 144);
    EXPECT_EQ(d.positionEdit()->text(), lengthText(8 * 144, true));

    // a stop at a position that has one replaces it
    d.positionEdit()->setText("50");
    d.alignmentButton(3)->click();
    d.setKey()->click();
    ASSERT_EQ(d.list()->count(), 2);
    EXPECT_EQ(d.stops.at(1), (TabStop{3, 2834, -1}));
    EXPECT_EQ(d.list()->currentRow(), 1);

    // clearing the last item selects the new last one; clearing the only one leaves none
    d.clearKey()->click();
    ASSERT_EQ(d.list()->count(), 1);
    EXPECT_EQ(d.list()->currentRow(), 0);
    EXPECT_EQ(d.positionEdit()->text(), "20 mm");
    d.clearKey()->click();
    EXPECT_EQ(d.list()->count(), 0);
    EXPECT_EQ(d.list()->currentRow(), -1);
    EXPECT_EQ(d.stops.count(), 0);
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(topics, QStringList{"2006"});

    // while the position is typed Set is the default key; leaving the field reads it, and OK is
    // the default again
    d.show();
    d.activateWindow();
    // Focus changes only reach the fields of an active window, and the switch of the default key
    // hangs on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.positionEdit()->setFocus();
    EXPECT_TRUE(d.setKey()->isDefault());
    EXPECT_FALSE(d.okButton()->isDefault());
    // Setting the text changes nothing else yet. The position and the spin value follow when the
    // focus moves to the interval field.
    d.positionEdit()->setText("30 mm");
    d.intervalEdit()->setFocus();
    EXPECT_EQ(d.position, lengthFromText("30 mm", true));
    EXPECT_EQ(d.positionSpin()->value(), d.position / 144);
    EXPECT_TRUE(d.okButton()->isDefault());
    EXPECT_FALSE(d.setKey()->isDefault());
    // A unit typed with the number wins over the dialog's millimetres: 1 inch is 1440 twips.
    d.intervalEdit()->setText("1 inch");
    d.positionEdit()->setFocus();
    EXPECT_EQ(d.tabInterval, 1440);
    d.hide();

    const std::array<QPixmap, 4> images = CTabsDlg::AlignmentImages();
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(images[size_t(kind)].size(), QSize(16, 16));
        // Compares each image with the ones before it, so each pair is checked once and no two
        // alignments may look alike.
        for (int other = 0; other < kind; ++other)
            EXPECT_NE(images[size_t(kind)].toImage(), images[size_t(other)].toImage()) << kind << other;
    }
}

// The alignment images are the language library's bitmaps 214 to 217, their white ground see-through.
TEST(TapeDialogs, TabStopImagesComeFromTheLanguageLibrary) {
    // The library has to be loaded before the images are asked for, since the bitmaps they are
    // compared with are its resources.
    ASSERT_EQ(LoadLanguageDll(nullptr), platform::com::S_OK);
    const std::array<QPixmap, 4> images = CTabsDlg::AlignmentImages();
    for (int kind = 0; kind < 4; ++kind) {
        QImage bitmap(QStringLiteral(":/KoviLANG/bitmaps/%1.png").arg(214 + kind));
        ASSERT_FALSE(bitmap.isNull()) << kind;
        // Both sides are brought to the same format, so that pixel values can be compared
        // directly.
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
        const QImage shown = images[size_t(kind)].toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), bitmap.size());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Exactly white pixels must become fully transparent; the others must stay opaque
                // with their colour unchanged.
                const bool ground = bitmap.pixel(x, y) == qRgb(255, 255, 255);
                EXPECT_EQ(qAlpha(shown.pixel(x, y)), ground ? 0 : 255) << kind << " " << x << "," << y;
                if (!ground) EXPECT_EQ(shown.pixel(x, y), bitmap.pixel(x, y)) << kind << " " << x << "," << y;
            }
    }
    FreeLanguageDll();
}

TEST(TapeDialogs, NumericFieldsTakeOnlyANumber) {
    int beeps = 0;
    setEditorBeepHook([&] { ++beeps; });
    QWidget holder;
    CNumericEdit e(&holder);
    e.negativesAllowed = false;
    e.maxDecimals = 2;
    holder.show();
    e.setFocus();
    // The letters a and b are dropped one by one and the rest goes in, which leaves 1.25.
    QTest::keyClicks(&e, "1a.2b5");
    EXPECT_EQ(e.text(), "1.25");
    EXPECT_EQ(beeps, 0);  // letters go without a sound
    QTest::keyClick(&e, Qt::Key_7);  // two decimals already
    QTest::keyClick(&e, Qt::Key_Space);
    QTest::keyClick(&e, Qt::Key_Home);
    QTest::keyClick(&e, Qt::Key_Minus);  // no negatives
    EXPECT_EQ(e.text(), "1.25");
    // One beep each for the third decimal, the space and the minus sign. Home comes before the
    // minus because a sign could only stand at the front.
    EXPECT_EQ(beeps, 3);
    QTest::keyClick(&e, Qt::Key_End);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "1.2");

    QApplication::clipboard()->setText("  -12.345");
    e.clear();
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    // With negatives off the whole paste is refused with one beep; it is not trimmed to 12.34.
    EXPECT_EQ(e.text(), "");
    EXPECT_EQ(beeps, 4);
    e.negativesAllowed = true;
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    // The leading blanks are skipped and the third decimal is cut off, not rounded. The caret ends
    // behind the six characters.
    EXPECT_EQ(e.text(), "-12.34");
    EXPECT_EQ(e.cursorPosition(), 6);

    // The other paste key goes through the same rules: the number only, at the caret.
    QApplication::clipboard()->setText("7.5 mm");
    e.clear();
    QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.text(), "7.5");
    QApplication::clipboard()->setText("abc");
    // Text without a number leaves the field as it was and beeps once.
    QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.text(), "7.5");
    EXPECT_EQ(beeps, 5);

    // where the window system has a selection, the middle button pastes it by the same rules
    if (QApplication::clipboard()->supportsSelection()) {
        // The text must begin with the number, apart from blanks: x4.5 mm is refused although a
        // number follows the letter, while 25 mm further down gives 25.
        QApplication::clipboard()->setText("x4.5 mm", QClipboard::Selection);
        QTest::mouseClick(&e, Qt::MiddleButton);
        EXPECT_EQ(e.text(), "7.5");
        EXPECT_EQ(beeps, 6);
        QApplication::clipboard()->setText("25 mm", QClipboard::Selection);
        e.clear();
        QTest::mouseClick(&e, Qt::MiddleButton);
        EXPECT_EQ(e.text(), "25");
    }
    // The hook counts into a local variable, so it is removed before the test ends.
    setEditorBeepHook({});
}

// Each dialog's Help key and F1 ask for the dialog's own topic, also where the host has F1 as a
// program-wide shortcut (the designer's own help would otherwise take the key).
TEST(TapeDialogs, HelpKeyAndF1AskForTheDialogsTopic) {
    RegistryFixture registry;
    CSymbolPickerDlg::setSymbolFontsForTests(QStringList{"Symbol"});
    PickerOwner owner;
    QWidget host;
    int hostHelp = 0;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &host);
    // An application-wide shortcut also fires while another window of the program is active. A
    // modal dialog shuts the host's shortcut out, so the symbol picker, which is not modal, is
    // where the two really compete for F1.
    f1->setContext(Qt::ApplicationShortcut);
    QObject::connect(f1, &QShortcut::activated, [&hostHelp] { ++hostHelp; });
    host.show();

    CBarcodeDlg barcode;
    CInsertGraphicDlg graphic;
    CSymbolPickerDlg symbols(&owner);
    CTabsDlg tabs;
    const struct {
        QDialog* dialog;
        // Each dialog class has its own setHelpCallback, which a QDialog pointer cannot reach, so
        // every row carries a small function that calls the right one.
        std::function<void(DialogHelpCallback)> setHelp;
        int topic;
        bool modal;
    } cases[] = {
        {&barcode, [&](DialogHelpCallback h) { barcode.setHelpCallback(std::move(h)); }, 2004, true},
        {&graphic, [&](DialogHelpCallback h) { graphic.setHelpCallback(std::move(h)); }, 2005, true},
        {&symbols, [&](DialogHelpCallback h) { symbols.setHelpCallback(std::move(h)); }, 2002, false},
        {&tabs, [&](DialogHelpCallback h) { tabs.setHelpCallback(std::move(h)); }, 2006, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        std::vector<std::pair<QWidget*, int>> asked;
        c.setHelp([&asked](QWidget* w, int topic) { asked.emplace_back(w, topic); });
        // Set before show, because changing the modality of a window already visible has no effect
        // until it is hidden and shown again.
        c.dialog->setWindowModality(c.modal ? Qt::ApplicationModal : Qt::NonModal);
        c.dialog->show();
        QApplication::setActiveWindow(c.dialog);
        // The key goes to the widget that has the focus, as it would from a keyboard, so the test
        // also covers F1 pressed inside a field. The dialog itself takes it if nothing has the
        // focus.
        QWidget* focus = c.dialog->focusWidget() ? c.dialog->focusWidget() : c.dialog;
        QTest::keyClick(focus, Qt::Key_F1);
        // The Help key's object name is 9 in some dialogs and help in others, so both are tried.
        auto* help = c.dialog->findChild<QPushButton*>("9");
        if (!help) help = c.dialog->findChild<QPushButton*>("help");
        ASSERT_TRUE(help);
        help->click();
        // Two equal entries, one from F1 and one from the Help key, each with the dialog itself as
        // the asking window.
        EXPECT_EQ(asked, (std::vector<std::pair<QWidget*, int>>{{c.dialog, c.topic}, {c.dialog, c.topic}}));
        c.dialog->hide();
    }
    EXPECT_EQ(hostHelp, 0) << "the host's F1 took the dialog's key";
}
