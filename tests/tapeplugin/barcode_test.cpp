#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "qtprinters.h"
#include "tapeplugin/barcode/renderer.h"
#include "trade/barcode/symbologies.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/objects/barcodedialogmodel.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/stream/streams.h"

using namespace tape;

namespace {

BarcodeRequest request(int symbology, const QByteArray& data, int size = SizeMedium, int resolution = 300) {
    BarcodeRequest r;
    r.symbology = symbology;
    r.data = data;
    r.size = size;
    r.resolution = resolution;
    r.barHeight = 100;
    return r;
}

// The right edge of the last bar EncodeBarcode hands over.
int emittedExtent(BarcodeRequest r) {
    int right = 0;
    r.drawBar = [&](int x, int, int w, int, void*) { right = std::max(right, x + w); };
    EXPECT_EQ(EncodeBarcode(r, 0, 0), 0) << r.symbology;
    return right;
}

}  // namespace

TEST(TapeBarcodes, EachSymbologyEncodesItsData) {
    struct Case {
        int symbology;
        QByteArray data;
        QString modules;   // the start of the element string
        QByteArray text;   // the human-readable text
    };
    const Case cases[] = {
        {BcCode39, "A1", "1C1A3A3A1A", "A1"},                                     // the start character "*"
        {BcCode39Mod43, "CODE 39", "", "CODE 39"},
        {BcCode128Auto, "AB12345", "2A1B1D", "AB12345"},                           // start B (104)
        {BcCode128A, "A\x01", "2A1D1B", "A\x01"},                                  // start A (103)
        {BcCode128B, "ab", "2A1B1D", "ab"},
        {BcCode128C, "1234", "2A1B3B", "1234"},                                   // start C (105)
        {BcInterleaved2of5, "12", "1A1A3A1C1A1A3C3A1A", "12"},                  // bars of 1, spaces of 2
        {BcUpcA, "12345", "1A1AAA11A1", "000000123457"},
        {BcUpcE, "123456", "1A1", "01234565"},
        {BcEan8, "123", "1A1AAA11A1", "00001236"},
        {BcEan13, "590123412345", "1A1", "5901234123457"},
        {BcCodabar, "1234", "1A3C1C1A", "1234"},                                  // start A added
        {BcCode39Mod10Even, "1234567890123", "", "1 2345 6789 0123 5"},
        {BcCode39Mod10Odd, "1234567890123", "", "1 2345 6789 0123 7"},
        {BcCodabarMod10Even, "1234567890123", "", "1 2345 6789 0123 5"},
        {BcCodabarMod10Odd, "12345678901234", "", "1 2345 6789 0123 4"},
        {BcUccEan128, "12345678", "2A1B3B4A1A3A", "12345678"},                   // start C, FNC1
    };
    for (const Case& c : cases) {
        const QString modules = barcodeModules(c.symbology, c.data);
        EXPECT_FALSE(modules.isEmpty()) << c.symbology;
        EXPECT_TRUE(modules.startsWith(c.modules)) << c.symbology << " " << modules.toStdString();
        EXPECT_EQ(FormatBarcodeText(request(c.symbology, c.data)).value_or("-"), c.text) << c.symbology;
    }
    // the code sets of the automatic choice: B, then C for 1234, then B for the final 5
    EXPECT_EQ(Code128CodeSets(BcCode128Auto, "AB12345"), (std::vector<int>{104, 33, 34, 99, 12, 34, 100, 21}));
    EXPECT_EQ(Code128CodeSets(BcUccEan128, "12")[1], 102);
    // the mod 43 check character of CODE 39 is R (sum 113)
    EXPECT_EQ(barcodeModules(BcCode39Mod43, "CODE 39"), barcodeModules(BcCode39, "CODE 39R"));
}

TEST(TapeBarcodes, MeasureEqualsTheEmittedExtentForAllSeventeen) {
    const QByteArray data[kTapeSymbologyCount + 1] = {
        "", "CODE 39", "CODE 39", "ab\x01" "123456x", "A\x01Z", "Hello", "123456", "1234567890", "12345", "123456",
        "123", "590123412345", "A1234B", "1234 567890123", "12345678901234", "1234567890123", "1234567890123",
        "(01)12345",
    };
    for (int s = 1; s <= kTapeSymbologyCount; ++s)
        for (const int size : {SizeSmall, SizeMedium, SizeLarge}) {
            const BarcodeRequest r = request(s, data[s], size);
            ASSERT_EQ(CheckBarcodeData(s, data[s]), 0) << s;
            // the width rule counts n(L + 1) gaps, two more than the bars of a Codabar text that
            // brings its own start and stop; and a check digit as a three-wide character
            const auto [n, w] = BarcodeModuleWidths(r);
            const int beyond = s == BcCodabar ? 2 * n : s == BcCodabarMod10Even || s == BcCodabarMod10Odd ? w - 2 * n : 0;
            EXPECT_EQ(MeasureBarcode(r), emittedExtent(r) + beyond) << "symbology " << s << " size " << size;
        }
    // (5n + 2w)(L - C) + n(L + 1) + (4n + 3w)V for Codabar
    {
        const auto [n, w] = BarcodeModuleWidths(request(BcCodabar, "", SizeSmall));
        EXPECT_EQ(MeasureBarcode(request(BcCodabar, "A1234B", SizeSmall)), (5 * n + 2 * w) * 4 + n * 7 + (4 * n + 3 * w) * 2);
        EXPECT_EQ(MeasureBarcode(request(BcCodabar, "1:2", SizeSmall)), (5 * n + 2 * w) * 2 + n * 4 + (4 * n + 3 * w) * 3);
        EXPECT_EQ(MeasureBarcode(request(BcCodabarMod10Odd, "1234567890123", SizeSmall)),
                  (5 * n + 2 * w) * 13 + n * 14 + (4 * n + 3 * w) * 3);
    }
    // the closed forms where they hold: 95n, 67n, n(11L + 35), 3(w + 2n)(L + 2) + n(L + 1)
    const auto [n, w] = BarcodeModuleWidths(request(BcCode39, "", SizeSmall));
    EXPECT_EQ(n, 3);  // 0.011 in at 300 dpi
    EXPECT_EQ(w, 7);
    EXPECT_EQ(MeasureBarcode(request(BcCode39, "ABC", SizeSmall)), 3 * (w + 2 * n) * 5 + n * 4);
    const int m = BarcodeModuleWidths(request(BcUpcA, "")).first;
    EXPECT_EQ(MeasureBarcode(request(BcUpcA, "1")), 95 * m);
    EXPECT_EQ(MeasureBarcode(request(BcEan8, "1")), 67 * m);
    EXPECT_EQ(MeasureBarcode(request(BcUpcE, "1")), 51 * m);
    const int k = BarcodeModuleWidths(request(BcCode128B, "")).first;
    EXPECT_EQ(MeasureBarcode(request(BcCode128B, "abcd")), k * (11 * 4 + 35));
    EXPECT_EQ(MeasureBarcode(request(0, "1")), 0);
    EXPECT_EQ(BarcodeModuleWidths(request(BcCode39, "", 3)), std::make_pair(0, 0));
}

TEST(TapeBarcodes, DataTheSymbologyRefusesIsMeasuredAsValidDataOfItsLength) {
    // a barcode added by automation with data its symbology cannot encode keeps the room of one
    // that can (it draws nothing), instead of shrinking to no width at all
    struct Case {
        int symbology;
        QByteArray refused, valid;
    } const cases[] = {
        {BcCode39, "abc", "ABC"},          {BcCode39Mod43, "a*c", "ABC"},
        {BcCode39Mod10Even, "123456789012", ""},
        {BcCode128Auto, "AB\xE9", "ABC"},  {BcUccEan128, "AB\xE9", "ABC"},
        {BcCode128A, "abc", "ABC"},        {BcCode128C, "12345", "123456"},
        {BcInterleaved2of5, "12a4", "1234"}, {BcUpcA, "12a", "123"},
        {BcUpcE, "2123456", "123456"},     {BcEan8, "x", "1"},
        {BcEan13, "x", "1"},               {BcCodabar, "12E4", "1234"},
    };
    for (const Case& c : cases)
        for (const int size : {SizeSmall, SizeLarge}) {
            ASSERT_NE(CheckBarcodeData(c.symbology, c.refused), 0) << c.symbology;
            EXPECT_TRUE(barcodeModules(c.symbology, c.refused).isEmpty()) << c.symbology;
            EXPECT_GT(MeasureBarcode(request(c.symbology, c.refused, size)), 0) << c.symbology;
            // the Code 39 mod 10 text of 12 characters measures as plain Code 39 (no check digit)
            const int as = c.symbology == BcCode39Mod10Even ? BcCode39 : c.symbology;
            const QByteArray& same = c.symbology == BcCode39Mod10Even ? c.refused : c.valid;
            EXPECT_EQ(MeasureBarcode(request(c.symbology, c.refused, size)), MeasureBarcode(request(as, same, size)))
                << c.symbology;
        }
    // an empty text: the start and stop characters alone
    const auto [n, w] = BarcodeModuleWidths(request(BcCode39, "", SizeSmall));
    EXPECT_EQ(MeasureBarcode(request(BcCode39, "", SizeSmall)), 3 * (w + 2 * n) * 2 + n);
    EXPECT_EQ(MeasureBarcode(request(0, "abc")), 0);
}

TEST(TapeBarcodes, DataChecksReturnTheFirstFault) {
    struct Case {
        int symbology;
        QByteArray data;
        int code;
    };
    const Case cases[] = {
        {0, "1", 4}, {18, "", 4}, {BcCode39, "", 3}, {BcCode39, "A*B", 1}, {BcCode39, "ab", 8},
        {BcCode39, "\xe9", 9}, {BcCode128A, "a", 8}, {BcCode128B, "\x01", 7}, {BcCode128C, "12345", 6},
        {BcCode128C, "12a4", 5}, {BcUpcE, "2123456", 1}, {BcUpcE, "123456", 0}, {BcUpcA, "123456789012", 2},
        {BcCodabar, "12E", 1}, {BcCodabarMod10Even, "A234567890123", 5}, {BcCode39Mod10Even, "123", 12},
        {BcCode39Mod10Even, "1234567890123", 0}, {BcCode39, QByteArray(21, 'A'), 2}, {BcCode128Auto, "a\x01b", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckBarcodeData(c.symbology, c.data), c.code) << c.symbology << " " << c.data.constData();
    // nothing is drawn for invalid data
    BarcodeRequest r = request(BcCode128C, "123");
    int bars = 0;
    r.drawBar = [&](int, int, int, int, void*) { ++bars; };
    EXPECT_EQ(EncodeBarcode(r, 0, 0), 6);
    EXPECT_EQ(bars, 0);
    EXPECT_FALSE(FormatBarcodeText(r).has_value());
}

TEST(TapeBarcodes, EanDigitBarsMakeRoomForTheText) {
    BarcodeRequest r = request(BcEan8, "1234567");
    r.textPosition = TextBelow;
    r.textHeight = 20;
    int full = 0, shortened = 0;
    r.drawBar = [&](int, int y, int, int h, void*) {
        EXPECT_EQ(y, 0);
        (h == 100 ? full : shortened)++;
        if (h != 100) EXPECT_EQ(h, 80);
    };
    EncodeBarcode(r, 0, 0);
    EXPECT_EQ(full, 6);  // two bars in each of the three guards
    EXPECT_GT(shortened, 0);
}

TEST(TapeBarcodes, TextFitsOrDropsToTheFourPointFloor) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);  // 96 dpi
    device.setDotsPerMeterY(3780);
    CBarcodeRenderer r;
    r.SetSymbology(BcCode39);
    r.SetData("ABCDEF");
    r.SetTextPosition(TextBelow);
    EXPECT_FALSE(r.FitText(&device, 5, 400));  // too wide even at 4 points
    EXPECT_EQ(r.fontPoints(), 4);
    EXPECT_TRUE(r.FitText(&device, 2000, 400));
    EXPECT_EQ(r.fontPoints(), 10);
    EXPECT_FALSE(r.FitText(&device, 2000, 4));  // never below 4 points to fit the height
    EXPECT_EQ(r.fontPoints(), 4);

    // a text that does not fit leaves the bars the whole height
    QImage page(400, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    r.SetTextPosition(TextBelow);
    ASSERT_TRUE(r.Draw(p, 0, 0, 6, true));
    p.end();
    EXPECT_EQ(page.pixelColor(0, 5), QColor(Qt::black));
}

TEST(TapeBarcodes, RecordMeasuresItsAdvanceAndRoundTrips) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811);  // 300 dpi
    device.setDotsPerMeterY(11811);
    for (const auto& [symbology, margins] : {std::pair{BcUpcA, 606}, std::pair{BcEan13, 406}, std::pair{BcCode39, 406}}) {
        CCharRecBarcode b;
        b.SetParameters(symbology == BcCode39 ? "AB" : "12345", symbology, SizeMedium, TextBelow);
        b.Ascent = 500;
        b.Descent = 100;
        b.InternalLeading = 40;
        ASSERT_TRUE(b.measure(&device));
        EXPECT_EQ(b.height, 560);
        EXPECT_EQ(int(b.WidthAdv), b.width + margins) << symbology;
        EXPECT_EQ(b.width, b.WidthInTwips(&device));
    }

    CCharRecBarcode b;
    b.SetParameters("HELLO", BcCode39Mod43, SizeLarge, TextAbove);
    b.font.faceName = "Courier New";
    b.font.height = -20;
    b.font.weight = 700;
    b.font.italic = 1;
    b.height = 777;
    b.PosX = 12.5f;
    for (const int mode : {0, 1}) {
        TMemoryStream s;
        b.write(s, mode, 2);
        s.SetPosition(0);
        CCharRecBarcode back;
        back.read(s, mode, 2);
        EXPECT_EQ(back.data, "HELLO");
        EXPECT_EQ(back.symbology, BcCode39Mod43);
        EXPECT_EQ(back.size, SizeLarge);
        EXPECT_EQ(back.textPosition, TextAbove);
        EXPECT_EQ(back.font, b.font);
        EXPECT_EQ(back.height, 777);
        EXPECT_EQ(back.PosX, mode == 0 ? 12.5f : 0.0f);  // the layout words only in snapshots
        EXPECT_EQ(s.GetPosition(), s.GetSize());
    }
    // files of version 1.1 have no font height, weight or italic
    TMemoryStream s;
    b.write(s, 1, 2);
    const QByteArray v11 = s.bytes().left(s.Size() - 10);
    TMemoryBufferStream in(v11.constData(), int32_t(v11.size()));
    CCharRecBarcode old;
    old.read(in, 1, 1);
    EXPECT_EQ(old.font.weight, 400);
    EXPECT_EQ(old.font.height, 0);
}

TEST(TapeBarcodes, DialogChoicesFontAndMessages) {
    EXPECT_EQ(preselectSymbology("1234"), BcCode128C);
    EXPECT_EQ(preselectSymbology("12345"), BcCode39);
    EXPECT_EQ(preselectSymbology("abc"), BcCode128Auto);
    EXPECT_EQ(preselectSymbology(""), BcCode39);
    const auto list = barcodeSymbologyList();
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list[17].second, "UCC/EAN-128");
    EXPECT_FALSE(list[13].second.isEmpty());

    const auto none = barcodeOkMessage(0, "1");  // list entry 0: the message of code 4
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->helpContext, 10003);
    EXPECT_EQ(none->text, LoadResString(57350));
    EXPECT_FALSE(barcodeOkMessage(BcCode39, "A").has_value());

    QTemporaryDir dir;
    setPluginRegistry(platform::RegistryStore(dir.path()));
    EXPECT_EQ(barcodeDialogFont().height, -13);
    for (const quint32 ignored : {13u, 6u}) {
        WriteRegDword(platform::RegistryRoot::CurrentUser, kPluginKey, "Barcode HRT Font Size", ignored);
        EXPECT_EQ(barcodeDialogFont().height, -13) << ignored;
    }
    LogFont chosen;
    chosen.faceName = "Tahoma";
    chosen.weight = 700;
    chosen.italic = 1;
    storeBarcodeDialogFont(chosen, 12);
    const LogFont back = barcodeDialogFont();
    EXPECT_EQ(back.faceName, "Tahoma");
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.height, -16);
    setPluginRegistry(std::nullopt);
}

// A vertical label's barcode is the horizontal one turned a quarter: its human-readable text
// stands in its own strip beside the bars, never across them.
TEST(TapeBarcodes, VerticalTextStaysInItsStripBesideTheBars) {
    constexpr int ox = 20, oy = 20, H = 120;
    const auto draw = [](int position, bool vertical) {
        QImage page(200, 400, QImage::Format_RGB32);
        page.setDotsPerMeterX(3780);  // 96 dpi
        page.setDotsPerMeterY(3780);
        page.fill(Qt::white);
        CBarcodeRenderer r;
        r.SetSymbology(BcCode39);
        r.SetData("AB");
        r.SetTextPosition(position);
        r.vertical = vertical;
        QPainter p(&page);
        EXPECT_TRUE(r.Draw(p, ox, oy, H, true));
        return page;
    };
    const auto ink = [](const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    for (const int position : {TextAbove, TextBelow}) {
        SCOPED_TRACE(position);
        // the horizontal drawing gives the text height: where the first bar begins or ends
        const QImage flat = draw(position, false);
        int barTop = oy, barBottom = oy + H - 1;
        while (barTop < oy + H && !ink(flat, ox, barTop)) ++barTop;
        while (barBottom > oy && !ink(flat, ox, barBottom)) --barBottom;
        const int T = position == TextAbove ? barTop - oy : oy + H - 1 - barBottom;
        ASSERT_GT(T, 4);

        const QImage turned = draw(position, true);
        // bars across x from..to, the text strip beside them (the strip of "above" on the right)
        const int barsFrom = position == TextAbove ? ox : ox + T, barsTo = barsFrom + H - T;
        const int stripFrom = position == TextAbove ? ox + H - T : ox, stripTo = stripFrom + T;
        int stripInk = 0, stray = 0, brokenRows = 0;
        for (int y = 0; y < turned.height(); ++y) {
            const bool row = ink(turned, barsFrom, y);
            bool uniform = true;
            for (int x = 0; x < turned.width(); ++x) {
                const bool on = ink(turned, x, y);
                if (x >= barsFrom && x < barsTo) uniform = uniform && on == row;
                else if (x >= stripFrom && x < stripTo) stripInk += on;
                else stray += on;
            }
            brokenRows += !uniform;
        }
        EXPECT_GT(stripInk, 20);
        EXPECT_EQ(brokenRows, 0);  // no text across the bars
        EXPECT_EQ(stray, 0);
    }
}
