/*
 * Checks the plugin's helpers, pictures, tab stops and numeric input rules against fixed expected
 * values, without building a label view. Pure functions are run through tables of input and
 * expected result, so a new case is usually a new row. The registry store and the log file's
 * environment variable are process-wide, so the tests that set them also put them back. The stream
 * tests write a record, rewind with SetPosition(0) and read it into a fresh object, because
 * writing and reading share one position. The picture tests judge drawing by reading back pixels
 * of an in-memory page.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdarg>
#include <functional>

#include "qtprinters.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/tabs/tabstops.h"
#include "tapeplugin/text/editormessages.h"

using namespace tape;

TEST(TapeHelpers, ConversionsAndFontHeight) {
    struct Case {
        int got, expected;
    };
    // Conversions round to the nearest unit: 7 twips at 96 dpi are 0.47 of a pixel and give 0, 8
    // are 0.53 and give 1. Negative halves differ by function: MulDiv takes -1.5 to -2, away from
    // zero, while RoundHalfUp takes -2.5 up to -2. A zero divisor makes MulDiv answer -1. The
    // alignment codes differ by axis: with 60 units to spare, horizontal 1 is the far edge (60)
    // and 3 the centre (30), while vertical 1 is the centre and 2 the far edge. Content wider than
    // its space gets offset 0, not a negative one.
    const Case cases[] = {
        {TwipsToDevice(1440, 300), 300}, {TwipsToDevice(7, 96), 0},    {TwipsToDevice(8, 96), 1},
        {DeviceToTwips(96, 96), 1440},   {ZoomScale(101, 50), 51},     {ZoomUnscale(50, 200), 25},
        {DefaultFontHeight(0), 640},     {DefaultFontHeight(1439), 1400}, {DefaultFontHeight(1440), 1440},
        {DefaultFontHeight(5000), 1440}, {MulDiv(-3, 1, 2), -2},        {MulDiv(1, 1, 0), -1},
        {RoundHalfUp(2.5), 3},           {RoundHalfUp(2.49), 2},        {RoundHalfUp(-2.5), -2},
        {TwipsToPixelsRounded(720, 96), 48}, {TwipsToZoomedPixels(720, 96, 50), 24},
        {HorizontalAlignOffset(2, 100, 120), 0}, {HorizontalAlignOffset(1, 100, 40), 60},
        {HorizontalAlignOffset(3, 100, 40), 30}, {HorizontalAlignOffset(0, 100, 40), 0},
        {VerticalAlignOffset(0, 100, 40), 0}, {VerticalAlignOffset(1, 100, 40), 30}, {VerticalAlignOffset(2, 100, 40), 60},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(PixelsToTwipsF(48, 96), 720.0);
    // The corner form of QRect includes both points, so this one is 1440 by 720 twips, which is 96
    // by 48 pixels. Corners of 1440 and 720 would make it one twip larger each way.
    EXPECT_EQ(RectTwipsToDevice(QRect(QPoint(0, 0), QPoint(1439, 719)), 96, 96), QRect(0, 0, 96, 48));
}

TEST(TapeHelpers, VersionCodesTextsAndRegistry) {
    struct Case {
        OsVersion v;
        int code;
    };
    // The build number counts as well as major and minor: 4.10 gives 6 for build 2222 but 4 for
    // build 1998. A combination without a code of its own gives 199, on Win9x (4.0.900) and on NT
    // (6.1.7600) alike.
    const Case cases[] = {
        {{OsPlatform::Win9x, 4, 10, 2222}, 6}, {{OsPlatform::Win9x, 4, 10, 1998}, 4}, {{OsPlatform::Win9x, 4, 0, 950}, 1},
        {{OsPlatform::Win9x, 4, 0, 900}, 199}, {{OsPlatform::Win9x, 4, 90, 3000}, 7}, {{OsPlatform::NT, 5, 1, 2600}, 104},
        {{OsPlatform::NT, 6, 1, 7600}, 199},   {{OsPlatform::NT, 3, 51, 0}, 101},     {{OsPlatform::CE, 4, 0, 0}, 201},
    };
    for (const Case& c : cases) EXPECT_EQ(osVersionCode(c.v), c.code) << c.v.major << "." << c.v.minor << " " << c.v.build;
    EXPECT_TRUE(isWindows2000OrLater(GetOSVersionCode()));

    QByteArray out;
    // The result is the length that remains: five bytes less two line feeds leave 3. The carriage
    // return stays.
    EXPECT_EQ(RemoveLineFeeds(out, "a\r\nb\n"), 3);
    EXPECT_EQ(out, "a\rb");
    EXPECT_EQ(FindSubstring("tape label", "label"), 5);
    EXPECT_EQ(FindSubstring("tape", ""), 0);
    EXPECT_EQ(FindSubstring("tape", "x"), -1);
    // The text is filled beforehand so that an unknown code can be seen to leave the caller's
    // string alone.
    QString text = "unchanged";
    GetSystemErrorText(99999, text);  // no message for it
    EXPECT_EQ(text, "unchanged");
    GetSystemErrorText(2, text);
    EXPECT_NE(text, "unchanged");

    QTemporaryDir dir;
    // Sends the registry helpers to a store in the temporary directory, so the values written
    // below stay out of the user's own settings.
    setPluginRegistry(platform::RegistryStore(dir.path()));
    const auto root = platform::RegistryRoot::CurrentUser;
    ASSERT_TRUE(WriteRegDword(root, kPluginKey, "Number", 42));
    ASSERT_TRUE(WriteRegString(root, kPluginKey, "Long", "more than four bytes"));
    quint32 value = 7;
    EXPECT_TRUE(ReadRegDword(root, kPluginKey, "Number", value));
    EXPECT_EQ(value, 42u);
    // Set back to 7 because the successful read left 42 here; a failed read must not touch the
    // output.
    value = 7;
    EXPECT_FALSE(ReadRegDword(root, kPluginKey, "Long", value));  // longer than 4 bytes
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(ReadRegDword(root, kPluginKey, "Missing", value));
    QString s;
    EXPECT_TRUE(ReadRegString(root, kPluginKey, "Long", s));
    EXPECT_EQ(s, "more than four bytes");
    // The directory is deleted when the test ends, so the helpers must stop using the store inside
    // it first.
    setPluginRegistry(std::nullopt);
}

TEST(TapeHelpers, ClipboardRefusesEmptyTextAndKeepsRtf) {
    CClipboardHelper clip;
    EXPECT_FALSE(clip.SetClipboardText(""));
    EXPECT_FALSE(clip.SetClipboardRtf(""));
    ASSERT_TRUE(clip.SetClipboardRtf("{\\rtf1 a}"));
    QByteArray rtf;
    ASSERT_TRUE(clip.GetClipboardRtf(rtf));
    EXPECT_EQ(rtf, "{\\rtf1 a}");
    // The last byte, 0xE9, is outside ASCII and is not valid UTF-8 on its own. It must come back
    // as the same single byte.
    ASSERT_TRUE(clip.SetClipboardText("caf\xe9"));
    QByteArray text;
    ASSERT_TRUE(clip.GetClipboardText(text));
    EXPECT_EQ(text, "caf\xe9");
}

namespace {
// formatLine takes a va_list, so this wrapper turns ordinary arguments into one. The compiler does
// not check them against the format here; the caller must pass matching types, such as constData()
// for %s.
QByteArray line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const QByteArray out = CPlugInLog::formatLine(format, args);
    va_end(args);
    return out;
}
}  // namespace

TEST(TapeHelpers, LogLinesAreCutAndLogsStaySilentWithoutTheLibrary) {
    // A line holds at most 509 bytes; the rest of the 600 is dropped.
    EXPECT_EQ(line("%s", QByteArray(600, 'x').constData()).size(), 509);
    EXPECT_EQ(line("Tape ID=%d", 3), "Tape ID=3");
    CPlugInLog missing(QStringLiteral("no-such-log-library"));
    EXPECT_FALSE(missing.isLoaded());
    // Without its library a log must accept a write and do nothing.
    missing.WriteLog("nothing %d", 1);
    EXPECT_FALSE(LoadThemeFunctions().bound);
}

#ifdef FULL_LOG_LIBRARY
// A log with its library: CreateLog with two zeros as it opens, LogMsgAsString with 0 and the line,
// ReleaseLog as it closes.
TEST(TapeHelpers, ALogWritesThroughTheThreeCallsOfItsLibrary) {
    QTemporaryDir dir;
    const QString file = dir.filePath("log.txt");
    // Has to be set before the log is constructed, since the first expected line is already
    // written on opening.
    qputenv("FULL_LOG_FILE", file.toLocal8Bit());
    {
        // The inner block destroys the log before the file is read; the release line is written
        // only then.
        CPlugInLog log(QStringLiteral(FULL_LOG_LIBRARY));
        ASSERT_TRUE(log.isLoaded());
        log.WriteLog("Tape ID=%d %s", 3, QByteArray(600, 'y').constData());
    }
    qunsetenv("FULL_LOG_FILE");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // At least three, not exactly three: a newline after the last line makes split() add an empty
    // item.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "create (null) (null)");
    // "Tape ID=3 " takes 10 of the 509 bytes, which leaves 499 for the y's. The "0 " in front is
    // not part of the cut line and does not count towards the limit.
    EXPECT_EQ(lines[1], "0 Tape ID=3 " + QByteArray(509 - 10, 'y'));
    EXPECT_EQ(lines[2], "release");
}
#endif

TEST(TapeHelpers, EditorMessagesAreOnePerNameForTheProcess) {
    const EditorMessages& m = editorMessages();
    EXPECT_EQ(RegisterWindowMessage("WM_MYRICHEDIT_CONTENT_CHANGED"), m.ContentChanged);
    EXPECT_NE(m.ContentChanged, m.ContentChanging);
    EXPECT_EQ(m.ContentChanging - m.CalcSizeRequest, 9u);  // registered in the editor's order
    // nextChangeSequence hands out a new number; currentChangeSequence reports the latest one
    // without advancing it.
    const int a = nextChangeSequence();
    EXPECT_EQ(currentChangeSequence(), a);
    const _EditSettings& s = defaultEditSettings();
    EXPECT_EQ(s.zoom, 100);
    EXPECT_EQ(s.horzAlignment, 0);
    EXPECT_EQ(s.vertAlignment, 2);
    // One sum checks both flags: it is 2 when each of them is 1.
    EXPECT_EQ(s.fixedWidth + s.fixedHeight, 2);
    EXPECT_EQ(s.backColor, 0x00FFFFFFu);
    EXPECT_EQ(localeNumberSymbols().negative, '-');
}

TEST(TapePictures, TransformsMeasureAndTwoColourCopies) {
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(200, 200, 200));
    // Pure red becomes 76, which is 255 * 0.299. Qt's qGray weighs colours differently and would
    // give 87, so it cannot stand in for this transform.
    const QImage grey = TransformBitmap(src, TransformGrey, false, 0, 0x00FFFFFF);
    EXPECT_EQ(grey.pixel(0, 0), qRgb(76, 76, 76));
    // These colours keep red in the lowest byte, the reverse of QRgb: 0x000000FF is red and
    // 0x0000FFFF is yellow.
    const QImage two = TransformBitmap(src, TransformTwoColours, false, 0x000000FF, 0x0000FFFF);
    EXPECT_EQ(two.pixel(0, 0), qRgb(255, 0, 0));    // foreground red
    EXPECT_EQ(two.pixel(1, 0), qRgb(255, 255, 0));  // light grey: background yellow
    // Brightness alone does not choose the colour: this pale yellow is lighter than the grey
    // above, yet it becomes foreground while the grey became background.
    QImage pale(1, 1, QImage::Format_RGB32);
    pale.setPixel(0, 0, qRgb(255, 255, 200));
    EXPECT_EQ(TransformBitmap(pale, TransformTwoColours, false, 0, 0x00FFFFFF).pixel(0, 0), qRgb(0, 0, 0));
    // Turning swaps width and height. The left pixel ends on top when turned clockwise and at the
    // bottom, at (0, 1), when turned the other way.
    const QImage turned = TransformBitmap(src, TurnClockwise, false, 0, 0);
    EXPECT_EQ(turned.size(), QSize(1, 2));
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(TransformBitmap(src, TurnCounterClockwise, false, 0, 0).pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(TransformBitmap(src, 1, false, 0, 0).isNull());

    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);  // 96 dpi
    CCharRecPicture rec;
    EXPECT_FALSE(rec.measure(&device));
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::red);
    rec.picture.CreateFromBitmap(photo);
    // The line height is ascent plus descent less internal leading: 600 + 160 - 40 = 720. The
    // picture is scaled to that height and keeps its 2:1 shape, so it advances 1440.
    rec.Ascent = 600;
    rec.Descent = 160;
    rec.InternalLeading = 40;
    ASSERT_TRUE(rec.measure(&device));
    EXPECT_FLOAT_EQ(rec.WidthAdv, 1440);  // a line 720 twips high

    // The page is not filled, because only the return value and the build counter are checked, not
    // the pixels.
    QImage page(300, 100, QImage::Format_RGB32);
    QPainter p(&page);
    EXPECT_TRUE(rec.draw(p, 0, 0, 0, 0x00FFFFFF, nullptr, 0));  // black on white: the picture itself
    EXPECT_EQ(rec.twoColourBuilds(), 0);
    rec.draw(p, 0, 0, 0x000000FF, 0x0000FFFF, nullptr, 0);
    rec.draw(p, 0, 0, 0x000000FF, 0x0000FFFF, nullptr, 0);
    EXPECT_EQ(rec.twoColourBuilds(), 1);  // made once for the pair
}

// The render forms place the picture at its natural size (scaled, truncated) or stretched into a
// rectangle; an empty picture draws nothing and answers false.
TEST(TapePictures, RenderFormsPlaceTheNaturalOrGivenSize) {
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::black);
    photo.setDotsPerMeterX(3780);
    photo.setDotsPerMeterY(3780);  // 96 dpi
    CPicture pic;
    ASSERT_TRUE(pic.CreateFromBitmap(photo));
    // the black area each form leaves on a white 96-dpi page
    const auto drawn = [&](const std::function<bool(QPainter&)>& render) {
        QImage page(200, 100, QImage::Format_RGB32);
        page.setDotsPerMeterX(3780);
        page.setDotsPerMeterY(3780);
        // A new QImage has undefined contents; without the fill, stray dark pixels could widen the
        // measured box.
        page.fill(Qt::white);
        QPainter p(&page);
        EXPECT_TRUE(render(p));
        p.end();
        // Starts as a null rectangle, and uniting that with a pixel gives just the pixel, so the
        // box grows from the first dark one. If nothing was drawn it stays null and matches no
        // expected rectangle.
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 64) box |= QRect(x, y, 1, 1);
        return box;
    };
    // The scaled form multiplies both sides: 40 * 1.55 = 62 and 20 * 1.55 = 31. The rectangle and
    // sized forms ignore the 2:1 shape and fill exactly what they are given.
    struct Case {
        const char* form;
        std::function<bool(QPainter&)> render;
        QRect expected;
    } cases[] = {
        {"at", [&](QPainter& p) { return pic.RenderAt(p, 5, 7); }, QRect(5, 7, 40, 20)},
        {"at origin", [&](QPainter& p) { return pic.RenderAtOrigin(p); }, QRect(0, 0, 40, 20)},
        {"scaled at", [&](QPainter& p) { return pic.RenderScaledAt(p, 10, 10, 1.55); }, QRect(10, 10, 62, 31)},
        {"scaled", [&](QPainter& p) { return pic.RenderScaled(p, 0.5); }, QRect(0, 0, 20, 10)},
        {"in rect", [&](QPainter& p) { return pic.RenderInRect(p, QRect(3, 4, 50, 60)); }, QRect(3, 4, 50, 60)},
        {"sized", [&](QPainter& p) { return pic.RenderSized(p, 1, 2, 30, 5); }, QRect(1, 2, 30, 5)},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn(c.render), c.expected) << c.form;

    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(7559);
    device.setDotsPerMeterY(7559);  // 192 dpi: the natural size doubles
    const QImage bitmap = pic.CreateBitmap(&device);
    EXPECT_EQ(bitmap.size(), QSize(80, 40));
    // The last pixel of the far corner shows that the enlarged picture reaches the edges.
    EXPECT_EQ(qGray(bitmap.pixel(79, 39)), 0);

    CPicture empty;
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter p(&page);
    EXPECT_FALSE(empty.RenderAt(p, 0, 0));
    EXPECT_FALSE(empty.RenderInRect(p, QRect(0, 0, 5, 5)));
    EXPECT_TRUE(empty.CreateBitmap(&page).isNull());
}

TEST(TapePictures, RecordsStoreTheirBitmapAndSurviveBadBytes) {
    CCharRecPicture empty;
    for (const int mode : {0, 1}) {
        TMemoryStream s;
        empty.write(s, mode, 2);
        // In either mode an empty picture is stored as a 32-bit count of zero with nothing after
        // it.
        EXPECT_EQ(s.bytes(), QByteArray(4, '\0'));
    }
    CCharRecPicture rec;
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    rec.picture.CreateFromBitmap(img);
    TMemoryStream s;
    rec.write(s, 1, 2);
    EXPECT_EQ(s.bytes().mid(4, 2), "BM");  // a bitmap file image
    // A marker behind the record: reading 99 back afterwards shows that read() consumed exactly
    // the bytes write() produced.
    s.WriteInt32(99);
    s.SetPosition(0);
    CCharRecPicture back;
    back.read(s, 1, 2);
    EXPECT_EQ(back.picture.GetBitmapSize(), QSize(3, 2));
    EXPECT_EQ(s.ReadInt32(), 99);

    TMemoryStream junk;
    junk.WriteInt32(3);
    junk.WriteBuffer("abc", 3);
    junk.WriteInt32(5);
    junk.SetPosition(0);
    CCharRecPicture none;
    none.read(junk, 1, 2);  // the count is consumed, the record has no picture
    EXPECT_FALSE(none.picture.IsValid());
    EXPECT_EQ(junk.ReadInt32(), 5);

    int cause = -1;
    EXPECT_FALSE(rec.picture.LoadFromFile("/no/such/picture.bmp", cause));
    EXPECT_NE(cause, 0);
}

TEST(TapeTabs, ListsLengthsAndStreams) {
    CTabStopList list;
    // InsertSorted answers the index it inserted at, or -1 when the stop went to the end. So 500
    // into an empty list gives -1, 200 goes in front at 0, and 900 gives -1 again.
    EXPECT_EQ(list.InsertSorted({0, 500, -1}), -1);
    EXPECT_EQ(list.InsertSorted({1, 200, -1}), 0);
    EXPECT_EQ(list.InsertSorted({2, 900, -1}), -1);
    EXPECT_EQ(list.IndexOfPosition(900), 2);
    EXPECT_TRUE(list.RemovePosition(500));
    EXPECT_FALSE(list.RemovePosition(500));
    CTabStopList unsorted;
    // append() keeps the order of the calls; CopySortedFrom is what orders the stops by position.
    unsorted.append({0, 700, 1});
    unsorted.append({0, 100, 2});
    CTabStopList sorted;
    sorted.CopySortedFrom(unsorted);
    EXPECT_EQ(sorted.at(0).position, 100);
    TMemoryStream s;
    sorted.write(s);
    s.SetPosition(0);
    CTabStopList back;
    back.read(s);
    EXPECT_EQ(back, sorted);
    TMemoryStream bad;
    // The count promises a million stops but no data follows, so the read has to end in an
    // exception.
    bad.WriteInt32(1000000);
    bad.SetPosition(0);
    EXPECT_THROW(back.read(bad), EStreamError);

    struct Case {
        const char* text;
        bool metric;
        int twips;
    };
    // A written unit wins over the metric flag; a bare number is millimetres when metric and
    // inches otherwise. Fractions of a twip are dropped: 1 cm is 566.9 and gives 566. Text without
    // a number gives 0.
    const Case cases[] = {{"1 cm", false, 566}, {"2", false, 2880}, {"0.5in", false, 720}, {"10", true, 566},
                          {"1 inch", true, 1440}, {"3 mm", false, 170}, {"2\"", true, 2880}, {"abc", false, 0}};
    for (const Case& c : cases) EXPECT_EQ(lengthFromText(c.text, c.metric), c.twips) << c.text;
    // the numeric fields type the locale's decimal symbol: a comma there marks the decimals as the
    // period does; the number ends at a second mark
    struct LocaleCase {
        const char* text;
        char decimal;
        int twips;
    };
    // With a period as the locale's mark, "2,5 cm" stops at the comma but still finds its unit: 2
    // cm, 1133 twips. "1.2.3 in" is read as 1.2 inches, 1728 twips, and "0,75" as 0.75 mm, 42
    // twips.
    for (const LocaleCase& c : {LocaleCase{"2,5 cm", ',', 1417}, LocaleCase{"2.5 cm", ',', 1417},
                                LocaleCase{"2,5 cm", '.', 1133}, LocaleCase{"1.2.3 in", '.', 1728},
                                LocaleCase{"0,75", ',', 42}})
        EXPECT_EQ(lengthFromText(c.text, true, c.decimal), c.twips) << c.text << " " << c.decimal;
    // Display rounds where parsing cuts: 566 twips are 9.98 mm and show as 10. The text is
    // therefore no exact copy of the value: 259 twips are 4.57 mm, show as "5 mm", and would be
    // read back as 283.
    EXPECT_EQ(lengthText(566, true), "10 mm");
    EXPECT_EQ(lengthText(259, false), "0.18 inch");
    EXPECT_EQ(lengthText(259, true), "5 mm");
    EXPECT_TRUE(acceptableTabInterval(0));
    EXPECT_FALSE(acceptableTabInterval(14400));
}

TEST(TapeTabs, NumericFieldKeysAndPaste) {
    // Start and end of the selection are equal, so these fields have a caret and nothing selected.
    const auto field = [](const QByteArray& text, int caret, bool negatives = false, int decimals = 2) {
        NumericField f;
        f.text = text;
        f.selStart = f.selEnd = caret;
        f.negativesAllowed = negatives;
        f.maxDecimals = decimals;
        return f;
    };
    struct Case {
        NumericField f;
        NumericKey key;
        KeyVerdict verdict;
    };
    // The verdict depends on where the caret stands. A digit is refused after "1.25" but allowed
    // before its separator, where it adds no decimal, and nothing may go in front of an existing
    // minus. Keys of kind Other are refused without the beep that the other refusals give.
    const Case cases[] = {
        {field("", 0), NumericKey::Digit, KeyVerdict::Allowed},
        {field("1.25", 4), NumericKey::Digit, KeyVerdict::RefusedBeep},  // two decimals already
        {field("1.25", 1), NumericKey::Digit, KeyVerdict::Allowed},
        {field("1.2", 1), NumericKey::Decimal, KeyVerdict::Allowed},     // right in front of it
        {field("1.2", 3), NumericKey::Decimal, KeyVerdict::RefusedBeep},
        {field("1", 0), NumericKey::Minus, KeyVerdict::RefusedBeep},     // no negatives
        {field("1", 0, true), NumericKey::Minus, KeyVerdict::Allowed},
        {field("-1", 0, true), NumericKey::Minus, KeyVerdict::RefusedBeep},
        {field("-1", 0, true), NumericKey::Digit, KeyVerdict::RefusedBeep},
        {field("1", 1), NumericKey::Space, KeyVerdict::RefusedBeep},
        {field("1", 1), NumericKey::Other, KeyVerdict::RefusedSilent},
        {field("1", 1), NumericKey::Paste, KeyVerdict::Allowed},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(numericKeyVerdict(cases[i].f, cases[i].key), cases[i].verdict) << i;

    NumericField f = field("", 0);
    EXPECT_FALSE(numericPaste(f, "  -12.345"));  // no negatives: nothing, a beep
    EXPECT_EQ(f.text, "");
    f = field("", 0, true);
    // Leading blanks are skipped, and surplus decimals are cut, not rounded: -12.345 becomes
    // -12.34.
    ASSERT_TRUE(numericPaste(f, "  -12.345"));
    EXPECT_EQ(f.text, "-12.34");
    f = field("1.5", 3);
    ASSERT_TRUE(numericPaste(f, "2.75x"));  // the text has a separator: the number is cut before its own
    EXPECT_EQ(f.text, "1.52");
    // The caret moves behind the one pasted digit, from 3 to 4.
    EXPECT_EQ(f.selStart, 4);
}
