/*
 * Covers a bitmap's way into a PDF, from file bytes to image object. readBitmap writes test bytes
 * to a temporary file, has Leggibmp decode them, and answers the error boxes from a list of keys.
 * The image tests then give pixels to LoadImgFromArray and check the objects written, and the last
 * test joins both halves through LoadImgFromBMPFile. NumeroErrore is global and outlives each
 * reader, so tests that cause errors set it to 0 first.
 */
#include "modalscript.h"
#include "pdftestsupport.h"
#include "sitefixture.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "platform/apperror.h"
#include "printing/bmpreader.h"

#include <gtest/gtest.h>

using A = PdfCreatorAccess;

namespace {

// Takes int because values above 127, such as 255, would be a narrowing error in a list of signed
// char.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b += char(v);
    return b;
}

// A colour table of n entries (blue, green, red, reserved) from red, green, blue triples.
QByteArray colorTable(std::initializer_list<std::array<int, 3>> rgb, int entries) {
    QByteArray t;
    for (const auto& c : rgb) t += bytes({c[2], c[1], c[0], 0});
    // Entries without a triple are zero, that is black: no triples and 16 entries give 64 zero
    // bytes.
    t.append(QByteArray(4 * entries - t.size(), '\0'));
    return t;
}

// What one call to Leggibmp returned: its result in ok, the rest through its output arguments.
struct Read {
    bool ok = false;
    QByteArray pixels, palette;
    qint32 width = 0, height = 0;
    quint8 depth = 0;
};

// Reads bitmap bytes through the writer's reader. Each error box it shows is the program's own,
// answered in turn by the keys given (CmdOk "Ignora", CmdRiprova "Riprova", cmdAnnulla "Termina");
// the boxes' texts go to boxes.
Read readBitmap(const QByteArray& content, qint32 colorSpace, QStringList* boxes = nullptr, const QStringList& keys = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.bmp");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    // Closed before the read, so that the buffered bytes are on disk when Leggibmp opens the path.
    f.close();
    ModalScript script;
    // Queued before the read, because a box blocks the call until it is answered. One key serves
    // one box, in order.
    for (const QString& key : keys) script.expect("FrmNewMsgBox").click(key);
    Read r;
    clsPDFCreator p;
    r.ok = A::Leggibmp(p, path, r.pixels, r.palette, r.width, r.height, r.depth, colorSpace);
    // Every box is checked here, so each test that causes an error also checks the caption and the
    // three keys.
    for (const ShownDialog& box : script.shown()) {
        EXPECT_EQ(box.caption, "MESSAGGIO DI ERRORE");
        EXPECT_EQ(box.texts["CmdOk"] + "|" + box.texts["CmdRiprova"] + "|" + box.texts["cmdAnnulla"], "Ignora|Riprova|Termina");
        if (boxes) *boxes << box.texts["LblTitolo"];
    }
    return r;
}

}  // namespace

TEST(BitmapReader, TwentyFourBits) {
    // 2 x 2: top row red, green; bottom row blue, white.
    const QByteArray file = makeBitmap(2, 2, 24, {bytes({0, 0, 255, 0, 255, 0}), bytes({255, 0, 0, 255, 255, 255})});
    const Read rgb = readBitmap(file, 0);
    ASSERT_TRUE(rgb.ok);
    EXPECT_EQ(rgb.width, 2);
    EXPECT_EQ(rgb.height, 2);
    EXPECT_EQ(rgb.depth, 24);
    // The file stores blue first; the result has red first. The two rows are packed into 12 bytes,
    // but the buffer keeps the size of the stored rows, 2 * 8 = 16, so four zeros follow.
    EXPECT_EQ(rgb.pixels, bytes({0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0}));  // bottom row first
    EXPECT_TRUE(rgb.palette.isEmpty());

    const Read gray = readBitmap(file, 1);
    ASSERT_TRUE(gray.ok);
    // One byte per pixel and no zeros at the end, unlike the RGB result. The order is blue, white,
    // then red, green.
    EXPECT_EQ(gray.pixels, bytes({28, 255, 84, 150}));  // white weighs 263, kept at 255

    // A top-down file gives the same rows, bottom first.
    const QByteArray topDown = makeBitmap(2, 2, 24, {bytes({0, 0, 255, 0, 255, 0}), bytes({255, 0, 0, 255, 255, 255})},
                                          {}, true);
    EXPECT_EQ(readBitmap(topDown, 0).pixels, rgb.pixels);
}

// Stored rows are padded to a multiple of 4 bytes: three pixels of 24 bits take 9 bytes and are
// stored in 12, five of 8 bits take 5 and are stored in 8. The padding must not end up between the
// rows of the result.
TEST(BitmapReader, OddWidthsSkipPadding) {
    struct Case {
        int width, bits;
        QByteArray row;       // one row of data as stored
        qint64 rowLength;
        QByteArray pixels;    // RGB for 24 bits, packed indices otherwise
    } cases[] = {
        {3, 24, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), 12, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7})},
        {4, 24, QByteArray(12, '\x10'), 12, QByteArray(12, '\x10')},
        {7, 4, bytes({0x12, 0x34, 0x56, 0x70}), 4, bytes({0x12, 0x34, 0x56, 0x70})},
        {8, 1, bytes({0xA5}), 4, bytes({0xA5})},
        {5, 8, bytes({1, 2, 3, 4, 5}), 8, bytes({1, 2, 3, 4, 5})},
    };
    for (const Case& c : cases) {
        // An indexed bitmap has one colour per possible index, 16 for 4 bits; 24 bits needs no
        // table.
        const int entries = c.bits <= 8 ? 1 << c.bits : 0;
        const QByteArray file = makeBitmap(c.width, 2, quint16(c.bits), {c.row, c.row}, colorTable({}, entries));
        const bmp::Info info = bmp::readInfo(file);
        EXPECT_EQ(info.rowLength, c.rowLength) << c.width << "x" << c.bits;
        const Read r = readBitmap(file, 0);
        ASSERT_TRUE(r.ok);
        QByteArray expected = c.pixels + c.pixels;
        // Only 24-bit results keep the full buffer: 18 bytes of pixels and 6 zeros for width 3,
        // but no zeros for width 4, whose rows have no padding.
        if (c.bits == 24) expected.append(QByteArray(2 * c.rowLength - expected.size(), '\0'));
        EXPECT_EQ(r.pixels, expected) << c.width << "x" << c.bits;
    }
}

TEST(BitmapReader, Palettes) {
    // 1 bit: entry 0 blue, entry 1 white.
    const QByteArray one = makeBitmap(8, 1, 1, {bytes({0x0F})}, colorTable({{0, 0, 255}, {255, 255, 255}}, 2));
    const Read rgb = readBitmap(one, 0);
    ASSERT_TRUE(rgb.ok);
    EXPECT_EQ(rgb.palette, bytes({0, 0, 255, 255, 255, 255}));
    // In gray the palette shrinks to one byte per entry, weighted like the pixels: blue 28, white
    // 255.
    EXPECT_EQ(readBitmap(one, 1).palette, bytes({28, 255}));

    // 8 bits with a short colour table (colours used = 2) and a longer information header.
    QByteArray eight = makeBitmap(2, 1, 8, {bytes({1, 0})}, colorTable({{10, 20, 30}, {40, 50, 60}}, 2), false, 124);
    // The file header is 14 bytes long and this field starts at byte 32 of the information header.
    // It is little-endian, so setting its low byte is enough for 2.
    eight[14 + 32] = 2;  // colours used
    const Read r = readBitmap(eight, 0);
    ASSERT_TRUE(r.ok);
    // The palette is filled up to 256 entries with zeros, so that each possible 8-bit index has a
    // colour.
    EXPECT_EQ(r.palette.size(), 256 * 3);
    EXPECT_EQ(r.palette.left(6), bytes({10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(r.palette.mid(6), QByteArray(254 * 3, '\0'));
    EXPECT_EQ(r.pixels, bytes({1, 0}));
}

// A wrong signature, an empty file and a missing file all give false with no box, whereas a bitmap
// of an unsupported kind is reported.
TEST(BitmapReader, NotABitmapIsFalseWithoutMessage) {
    QStringList boxes;
    EXPECT_FALSE(readBitmap("GIF89a....", 0, &boxes).ok);
    EXPECT_FALSE(readBitmap("", 0, &boxes).ok);
    EXPECT_TRUE(boxes.isEmpty());
    QTemporaryDir dir;
    clsPDFCreator p;
    QByteArray px, pal;
    qint32 w, h;
    quint8 d;
    EXPECT_FALSE(A::Leggibmp(p, dir.filePath("missing.bmp"), px, pal, w, h, d, 0));
}

TEST(BitmapReader, RefusedFilesAreReportedAndAbortGivesFalse) {
    SiteFixture site;
    const QByteArray row = bytes({0, 0, 0, 0});
    // The truncated file is cut to 70 bytes where its headers alone take 54 and its rows 48. The
    // core header row swaps in an information header that gives its size as 12. The huge one sets
    // width and height, at bytes 18 to 25, to 2147483647 each; the size needed is far beyond 32
    // bits and must still be found larger than the file.
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    } cases[] = {
        {"compressed", makeBitmap(4, 1, 8, {row}, colorTable({}, 256), false, 40, 1), "Compressed bitmaps"},
        {"16 bits", makeBitmap(2, 1, 16, {row}), "16 bits per pixel"},
        {"32 bits", makeBitmap(1, 1, 32, {row}), "32 bits per pixel"},
        {"width 0", makeBitmap(0, 1, 24, {QByteArray()}), "Invalid bitmap size"},
        {"core header", makeBitmap(1, 1, 24, {bytes({1, 2, 3})}).left(14) + bytes({12, 0, 0, 0}) + QByteArray(40, 0),
         "header of 12 bytes"},
        {"truncated", makeBitmap(4, 4, 24, {QByteArray(12, 1), QByteArray(12, 1), QByteArray(12, 1), QByteArray(12, 1)})
                          .left(70),
         "truncated"},
        {"huge", makeBitmap(1, 1, 24, {bytes({1, 2, 3})}).replace(18, 8, bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})),
         "truncated"},
    };
    for (const Case& c : cases) {
        // Each case starts from 0, apart from any errors counted before it.
        NumeroErrore = 0;
        QStringList boxes;
        const Read r = readBitmap(c.file, 0, &boxes, {"cmdAnnulla"});
        EXPECT_FALSE(r.ok) << c.what;
        ASSERT_EQ(boxes.size(), 1) << c.what;
        EXPECT_TRUE(boxes[0].contains(c.message)) << boxes[0].toStdString();
        // The box gives the specific reason first and ends with the same general advice for every
        // failure.
        EXPECT_TRUE(boxes[0].endsWith(
            "Problemi nella Lettura del file di logo. Ricorda che deve essere .bmp 24 bit!"));
    }
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("*-clsPDFCreator-Leggibmp-]"));
    // "Riprova" reads the failing step again, which fails and asks once more.
    QStringList boxes;
    EXPECT_FALSE(readBitmap(cases[1].file, 0, &boxes, {"CmdRiprova", "cmdAnnulla"}).ok);
    EXPECT_EQ(boxes.size(), 2);
}

TEST(BitmapReader, IgnoreSilencesLaterErrors) {
    SiteFixture site;
    NumeroErrore = 0;
    QStringList boxes;
    const QByteArray bad = makeBitmap(2, 1, 16, {bytes({0, 0, 0, 0})});
    EXPECT_FALSE(readBitmap(bad, 0, &boxes, {"CmdOk"}).ok);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(NumeroErrore, 1);
    // No key is queued this time, as no box may appear. readBitmap makes a new clsPDFCreator per
    // call, so the silence is kept outside the object.
    EXPECT_FALSE(readBitmap(bad, 0, &boxes).ok);
    EXPECT_EQ(boxes.size(), 1);  // no second box
    // Put back to 0 so that the ignored error doesn't carry over into later tests.
    NumeroErrore = 0;
}

// The image is object 5, its length 6 and, up to 8 bits, its palette 7. The number in /Indexed is
// the highest index, not the count: 15 for 4 bits, with a palette of 16 * 3 = 48 bytes. Pixels are
// written as given; the 8-bit row passes two bytes for a 2 x 2 image and gets two bytes out.
TEST(PdfImages, ImageObjects) {
    struct Case {
        quint8 depth;
        int colorSpace;
        bool ascii85;
        QByteArray pixels, palette;
        const char* colorEntry;
    } cases[] = {
        {24, 0, false, QByteArray(16, '\x7F'), {}, "/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 6 0 R"},
        {24, 1, true, QByteArray(4, '\0'), {}, "/BitsPerComponent 8\r/ColorSpace /DeviceGray\r/Length 6 0 R"},
        {8, 1, false, bytes({0, 1}), QByteArray(256, '\x20'),
         "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceGray 255 7 0 R]\r/Length 6 0 R"},
        {4, 0, true, bytes({0x12}), QByteArray(48, '\x01'),
         "/BitsPerComponent 4\r/ColorSpace [/Indexed /DeviceRGB 15 7 0 R]\r/Length 6 0 R"},
        {1, 0, false, bytes({0x80}), bytes({0, 0, 0, 255, 255, 255}),
         "/BitsPerComponent 1\r/ColorSpace [/Indexed /DeviceRGB 1 7 0 R]\r/Length 6 0 R"},
    };
    for (const Case& c : cases) {
        PdfFile f([&](clsPDFCreator& p) { p.setEncodeASCII85(c.ascii85); });
        f.pdf.LoadImgFromArray("Img2", c.pixels, c.palette, 2, 2, c.depth, c.colorSpace);
        const QByteArray file = f.finish();
        SCOPED_TRACE(int(c.depth));
        EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).join("\n").toStdString();
        const QByteArray image = objectBody(file, 5);
        const QByteArray head = QByteArray("<<\r/Type /XObject\r/Subtype /Image\r/Name /Img2\r/Width 2\r/Height 2") +
                                (c.ascii85 ? "\r/Filter /ASCII85Decode" : "") + "\r\n" + c.colorEntry + "\r\n";
        EXPECT_TRUE(image.startsWith(head)) << image.constData();
        // The length must count the bytes in the file, so it is taken after encoding.
        const QByteArray data = c.ascii85 ? PdfCreatorAccess::ASCII85Encode(c.pixels) : c.pixels;
        EXPECT_TRUE(image.contains(">>\rstream\r\n" + data + "\rendstream\r\n"));
        EXPECT_EQ(objectBody(file, 6).trimmed().toLongLong(), data.size());  // "~>" counted
        // The palette carries its length directly in its own dictionary, while the image refers to
        // a separate object for it.
        if (c.depth <= 8) {
            const QByteArray colors = c.ascii85 ? PdfCreatorAccess::ASCII85Encode(c.palette) : c.palette;
            EXPECT_EQ(objectBody(file, 7), QByteArray("<<") + (c.ascii85 ? "/Filter /ASCII85Decode\r" : "") +
                                               "/Length " + QByteArray::number(colors.size()) + " >>\rstream\r\n" +
                                               colors + "\rendstream\r\n");
        }
        const QByteArray resources = objectBody(file, 4);
        EXPECT_TRUE(resources.contains("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r/Img2 5 0 R \r\r>>"))
            << resources.constData();
    }
}

TEST(PdfImages, RefusedDepthsAndPlaces) {
    PdfFile f;
    // Only 1, 4, 8 and 24 bits are accepted in these tests; other depths throw and add no object.
    for (quint8 depth : {0, 2, 16, 32}) EXPECT_THROW(f.pdf.LoadImgFromArray("I", "x", {}, 1, 1, depth, 0), AppError);
    f.pdf.BeginPage();
    // The depth is valid here, so the refusal comes from the open page.
    EXPECT_THROW(f.pdf.LoadImgFromArray("I", "xyz", {}, 1, 1, 24, 0), AppError);
    f.pdf.EndPage();
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty());
    EXPECT_FALSE(file.contains("/Subtype /Image"));
}

// The height is negative, so the image hangs down from y: its top is at 793.701 and its bottom at
// 793.701 - 56.693 = 737.008. PDF puts the first row of data at the top of the unit square, and
// the flip brings it to the bottom, which suits pixels read bottom row first.
TEST(PdfImages, DrawImgPlacement) {
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.DrawImg("Img2", 1, 28, 5, 2); }, {},
                          [](clsPDFCreator& p) { p.setScaleMode(3); }),
              QStringList("q\r141.732  0 0 -56.693 28.346 793.701 cm\r/Img2 Do\rQ"));
}

TEST(PdfImages, LoadFromBitmapFile) {
    QTemporaryDir dir;
    const QString bmpPath = dir.filePath("Logo.bmp");
    QFile b(bmpPath);
    b.open(QIODevice::WriteOnly);
    b.write(makeBitmap(2, 2, 24, {bytes({0, 0, 255, 0, 255, 0}), bytes({255, 0, 0, 255, 255, 255})}));
    b.close();
    PdfFile f;
    EXPECT_TRUE(f.pdf.LoadImgFromBMPFile("Img2", bmpPath, 0));
    // A missing file gives false and leaves no trace in the document, and the image loaded before
    // it stays.
    EXPECT_FALSE(f.pdf.LoadImgFromBMPFile("Img3", dir.filePath("none.bmp"), 0));
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty());
    // Two rows of 8 bytes, including the zeros after the 12 bytes of pixels.
    EXPECT_EQ(objectBody(file, 6).trimmed(), "16");
    EXPECT_FALSE(file.contains("/Img3"));
}
