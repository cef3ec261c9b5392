// PCX pictures and metafiles written byte by byte from their records, read back as pictures.
#include "platform/picturefiles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>

namespace {

struct Writer {
    QByteArray b;
    Writer& u8(int v) { return b.append(char(v & 0xFF)), *this; }
    Writer& u16(int v) { return u8(v).u8(v >> 8); }
    Writer& u32(quint32 v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
    Writer& s32(int v) { return u32(quint32(v)); }
    Writer& bytes(const QByteArray& x) { return b.append(x), *this; }
};

// A PCX header: ZSoft, version 5, run-length coded.
QByteArray pcxHeader(int bits, int planes, int width, int height, int perLine, const QList<QRgb>& palette16 = {}) {
    Writer w;
    w.u8(0x0A).u8(5).u8(1).u8(bits).u16(0).u16(0).u16(width - 1).u16(height - 1).u16(72).u16(72);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = palette16.value(i, qRgb(0, 0, 0));
        w.u8(qRed(c)).u8(qGreen(c)).u8(qBlue(c));
    }
    w.u8(0).u8(planes).u16(perLine).u16(1);
    w.b.append(QByteArray(128 - w.b.size(), '\0'));
    return w.b;
}

QRgb at(const QImage& i, int x, int y) { return i.pixel(x, y) | 0xFF000000u; }

TEST(PictureFiles, PcxPicturesOfEveryDepth) {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // 8 bits: two lines of four pixels, a run of three then a literal; the palette at the end
    QByteArray p8 = pcxHeader(8, 1, 4, 2, 4);
    p8 += QByteArray("\xC3\x01\x02", 3);        // 1 1 1 2
    p8 += QByteArray("\xC1\xC5\x02\xC2\x01", 5);  // 0xC5 (a literal above 0xBF is a run of one) 2 1 1
    Writer pal;
    pal.u8(0x0C);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i == 1 ? red : i == 2 ? green : i == 0xC5 ? blue : qRgb(0, 0, 0);
        pal.u8(qRed(c)).u8(qGreen(c)).u8(qBlue(c));
    }
    p8 += pal.b;
    // 24 bits: one line of two pixels, red, green and blue planes one after the other (0xFF, above
    // 0xBF, coded as a run of one)
    QByteArray p24 = pcxHeader(8, 3, 2, 1, 2) + QByteArray("\xC1\xFF\x00\x00\xC1\xFF\xC2\x80", 8);
    // 1 bit: 0b10100000 - white, black, white, black
    QByteArray p1 = pcxHeader(1, 1, 4, 1, 2) + QByteArray("\xA0\x00", 2);
    // 4 planes of 1 bit: index 1 (plane 0), index 2 (plane 1), index 3 (planes 0 and 1), 0
    QByteArray p4 = pcxHeader(1, 4, 4, 1, 2, {white, red, green, blue}) +
                    QByteArray("\xA0\x00\x60\x00\x00\x00\x00\x00", 8);
    // 4 bits packed, one plane: nibbles 2 and 1
    QByteArray p4b = pcxHeader(4, 1, 2, 1, 2, {white, red, green, blue}) + QByteArray("\x21\x00", 2);

    struct Case {
        const char* name;
        QByteArray file;
        QSize size;
        std::vector<std::tuple<int, int, QRgb>> pixels;
    };
    const Case cases[] = {
        {"8 bits", p8, {4, 2}, {{0, 0, red}, {2, 0, red}, {3, 0, green}, {0, 1, blue}, {1, 1, green}, {3, 1, red}}},
        {"24 bits", p24, {2, 1}, {{0, 0, qRgb(255, 0, 0x80)}, {1, 0, qRgb(0, 255, 0x80)}}},
        {"1 bit", p1, {4, 1}, {{0, 0, white}, {1, 0, qRgb(0, 0, 0)}, {2, 0, white}, {3, 0, qRgb(0, 0, 0)}}},
        {"4 planes", p4, {4, 1}, {{0, 0, red}, {1, 0, green}, {2, 0, blue}, {3, 0, white}}},
        {"4 bits", p4b, {2, 1}, {{0, 0, green}, {1, 0, red}}},
    };
    for (const Case& c : cases) {
        const QImage image = platform::readPicture(c.file);
        ASSERT_EQ(image.size(), c.size) << c.name;
        for (const auto& [x, y, colour] : c.pixels) EXPECT_EQ(QColor(at(image, x, y)), QColor(colour)) << c.name << " " << x << "," << y;
        // cut short in its coded lines, or a header that is no PCX's: refused
        EXPECT_TRUE(platform::readPcx(c.file.left(129)).isNull()) << c.name;
        QByteArray wrong = c.file;
        wrong[2] = 0;
        EXPECT_TRUE(platform::readPicture(wrong).isNull()) << c.name;
    }
}

// --- metafiles ---

// A bitmap 2 pixels square, 24 bits, bottom line first: red and white over blue and green.
QByteArray dib2x2() {
    Writer w;
    w.u32(40).s32(2).s32(2).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    w.bytes(QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8));  // blue, green (B, G, R)
    w.bytes(QByteArray("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8));  // red, white
    return w.b;
}


// A WMF record: its size in words, its function, its 16-bit parameters.
void wmfRecord(Writer& w, int function, const QList<int>& params) {
    w.u32(quint32(3 + params.size())).u16(function);
    for (int p : params) w.u16(p);
}
void wmfColorRecord(Writer& w, int function, QRgb c, const QList<int>& before = {}, const QList<int>& after = {}) {
    w.u32(quint32(3 + before.size() + 2 + after.size())).u16(function);
    for (int p : before) w.u16(p);
    w.u8(qRed(c)).u8(qGreen(c)).u8(qBlue(c)).u8(0);
    for (int p : after) w.u16(p);
}

QByteArray wmf(bool placeable, const std::function<void(Writer&)>& records) {
    Writer w;
    if (placeable) {
        // key, handle, box 0,0-40,20, 96 units to the inch, reserved, checksum
        w.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(40).u16(20).u16(96).u32(0);
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i) sum ^= quint16(quint8(w.b[2 * i]) | (quint8(w.b[2 * i + 1]) << 8));
        w.u16(sum);
    }
    w.u16(1).u16(9).u16(0x0300).u32(0).u16(4).u32(0).u16(0);
    records(w);
    wmfRecord(w, 0x0000, {});
    return w.b;
}

TEST(PictureFiles, WindowsMetafilesDrawTheirRecords) {
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 160, 0);
    // placeable: a red brush and a null pen, a rectangle 2,2-18,18; a blue-filled ellipse at the
    // right; a green line along the bottom row; an unknown record passed over
    const QByteArray placeable = wmf(true, [&](Writer& w) {
        wmfRecord(w, 0x020B, {0, 0});
        wmfRecord(w, 0x020C, {20, 40});
        wmfColorRecord(w, 0x02FC, red, {0}, {0});     // brush 0: solid red
        wmfColorRecord(w, 0x02FA, 0, {5, 0, 0});       // pen 1: null
        wmfRecord(w, 0x012D, {0});
        wmfRecord(w, 0x012D, {1});
        wmfRecord(w, 0x041B, {18, 18, 2, 2});          // rectangle: bottom, right, top, left
        wmfRecord(w, 0x0999, {1, 2, 3});               // not known: passed over
        wmfColorRecord(w, 0x02FC, blue, {0}, {0});    // brush 2
        wmfRecord(w, 0x012D, {2});
        wmfRecord(w, 0x0418, {20, 40, 0, 22});         // ellipse
        wmfColorRecord(w, 0x02FA, green, {0, 0, 0});   // pen 3: solid, cosmetic
        wmfRecord(w, 0x012D, {3});
        wmfRecord(w, 0x0214, {19, 0});                 // move to 0,19
        wmfRecord(w, 0x0213, {19, 20});                // line to 20,19
    });
    QImage image = platform::readPicture(placeable);
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(red));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);  // outside every shape: the ground shows
    EXPECT_EQ(QColor(image.pixel(31, 10)), QColor(blue));
    EXPECT_EQ(qAlpha(image.pixel(23, 1)), 0);  // the ellipse's corner
    EXPECT_EQ(QColor(image.pixel(5, 19)), QColor(green));

    // plain, its frame given by the window: 200 units across drawn at 200 pixels, a polygon
    const QByteArray plain = wmf(false, [&](Writer& w) {
        wmfRecord(w, 0x020B, {0, 0});
        wmfRecord(w, 0x020C, {100, 200});
        wmfColorRecord(w, 0x02FC, blue, {0}, {0});
        wmfRecord(w, 0x012D, {0});
        wmfRecord(w, 0x0324, {3, 0, 0, 200, 0, 0, 100});  // a triangle over the top left half
    });
    image = platform::readPicture(plain);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(blue));
    EXPECT_EQ(qAlpha(image.pixel(190, 90)), 0);

    // a bitmap stretched over the left half, and a text beside it
    const QByteArray pictured = wmf(true, [&](Writer& w) {
        const QByteArray bitmap = dib2x2();
        w.u32(quint32(3 + 11 + bitmap.size() / 2)).u16(0x0F43);
        for (int v : {0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 0, 0}) w.u16(v);  // copy, 2x2 from 0,0 onto 20x20 at 0,0
        w.bytes(bitmap);
        wmfRecord(w, 0x0102, {1});                             // transparent text ground
        wmfRecord(w, 0x0521, {2, 'M' | ('M' << 8), 2, 22});  // "MM" at 22,2
    });
    image = platform::readPicture(pictured);
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(red));
    EXPECT_EQ(QColor(image.pixel(15, 5)), QColor(qRgb(255, 255, 255)));
    EXPECT_EQ(QColor(image.pixel(5, 15)), QColor(blue));
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(qRgb(0, 255, 0)));
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 21; x < 40; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(inked, 10);  // the text is drawn, and only beside the bitmap:
    EXPECT_EQ(qAlpha(image.pixel(21, 19)), 0);

    // cut inside a record, or a record running past the end: refused
    for (const QByteArray& bad : {placeable.left(placeable.size() - 10), placeable.left(40), plain.left(20)})
        EXPECT_TRUE(platform::readPicture(bad).isNull()) << bad.size();
}

// An EMF record: type, size in bytes, then its 32-bit values.
void emfRecord(Writer& w, quint32 type, const QList<qint32>& values) {
    w.u32(type).u32(quint32(8 + 4 * values.size()));
    for (qint32 v : values) w.s32(v);
}
qint32 colour(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

// The header: bounds 0,0-right,bottom, frame, signature, version, size, records, handles...
void emfHeader(Writer& w, int right, int bottom) {
    w.u32(1).u32(88).s32(0).s32(0).s32(right).s32(bottom).s32(0).s32(0).s32(1300).s32(800);
    w.u32(0x464D4520).u32(0x10000).u32(0).u32(0).u16(3).u16(0).u32(0).u32(0).u32(0);
    w.s32(1024).s32(768).s32(320).s32(240);
}

TEST(PictureFiles, EnhancedMetafilesDrawTheirRecords) {
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    Writer w;
    emfHeader(w, 49, 29);
    emfRecord(w, 39, {1, 0, colour(red), 0});     // brush 1: solid red
    emfRecord(w, 37, {1});
    emfRecord(w, 37, {qint32(0x80000008)});       // the stock null pen
    emfRecord(w, 43, {0, 0, 20, 30});             // rectangle
    emfRecord(w, 200, {7, 7});                     // not known: passed over
    emfRecord(w, 39, {2, 0, colour(blue), 0});
    emfRecord(w, 37, {2});
    emfRecord(w, 10, {-25, 0});                    // window origin: what follows moves 25 right
    // a polygon of 16-bit points: bounds, count 3, then the points
    w.u32(86).u32(8 + 16 + 4 + 12).s32(0).s32(0).s32(0).s32(0).u32(3);
    w.u16(0).u16(0).u16(24).u16(0).u16(0).u16(29);
    emfRecord(w, 14, {0, 0, 20});
    const QByteArray emf = w.b;
    const QImage image = platform::readPicture(emf);
    ASSERT_EQ(image.size(), QSize(50, 30));
    EXPECT_EQ(QColor(image.pixel(10, 15)), QColor(red));
    EXPECT_EQ(QColor(image.pixel(28, 3)), QColor(blue));
    EXPECT_EQ(qAlpha(image.pixel(45, 25)), 0);
    EXPECT_TRUE(platform::readPicture(emf.left(emf.size() - 12)).isNull());  // no end record
    QByteArray oversized = emf;
    oversized[88 + 4] = char(0x7F);  // the first record's size past the end
    EXPECT_TRUE(platform::readPicture(oversized).isNull());
    QByteArray countPastTheEnd = emf;  // the polygon's count of points
    const QByteArray count("\x03\x00\x00\x00\x00\x00\x00\x00\x18\x00", 10);
    ASSERT_GT(countPastTheEnd.indexOf(count), 0);
    countPastTheEnd.replace(countPastTheEnd.indexOf(count), 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    EXPECT_TRUE(platform::readPicture(countPastTheEnd).isNull());

    // a bitmap stretched by StretchDIBits: info at 80, bits at 120, 2x2 onto 20x20 at 0,0
    Writer d;
    emfHeader(d, 19, 19);
    const QByteArray bitmap = dib2x2();
    d.u32(81).u32(136).s32(0).s32(0).s32(0).s32(0).s32(0).s32(0).s32(0).s32(0).s32(2).s32(2);
    d.u32(80).u32(40).u32(120).u32(16).u32(0).u32(0x00CC0020).s32(20).s32(20);
    d.bytes(bitmap);
    emfRecord(d, 14, {0, 0, 20});
    const QImage stretched = platform::readPicture(d.b);
    ASSERT_EQ(stretched.size(), QSize(20, 20));
    EXPECT_EQ(QColor(stretched.pixel(5, 5)), QColor(red));
    EXPECT_EQ(QColor(stretched.pixel(15, 15)), QColor(qRgb(0, 255, 0)));
    EXPECT_EQ(QColor(stretched.pixel(5, 15)), QColor(blue));
}

}  // namespace
