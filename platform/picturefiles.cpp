/*
 * Turns picture bytes into a QImage, or draws a metafile straight onto a painter. readPicture
 * tries a WMF or EMF frame first, then PCX, and leaves other formats to Qt. File reads go through
 * Bytes, which throws Short past the end; the public functions catch it and answer with an empty
 * result or false. The two metafile loops walk their records and keep the drawing state in a
 * Player, whose map and apply must run after a change of mapping or of pen and brush for the
 * painter to follow it.
 */
#include "platform/picturefiles.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

namespace picturefile {

// Little-endian reads; a read past the end throws Short.
struct Short {};

// Holds a reference, so the byte array must outlive this object. Offsets are signed and wide, so
// one computed from file values is tested here rather than wrapping round.
struct Bytes {
    const QByteArray& data;
    qsizetype size() const { return data.size(); }
    quint8 u8(qsizetype at) const {
        if (at < 0 || at >= data.size()) throw Short{};
        return static_cast<quint8>(data[at]);
    }
    quint16 u16(qsizetype at) const { return quint16(u8(at) | (u8(at + 1) << 8)); }
    qint16 s16(qsizetype at) const { return static_cast<qint16>(u16(at)); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }
    qint32 s32(qsizetype at) const { return static_cast<qint32>(u32(at)); }
    QByteArray mid(qsizetype at, qsizetype n) const {
        if (at < 0 || n < 0 || at + n > data.size()) throw Short{};
        return data.mid(at, n);
    }
};

// --- PCX ---------------------------------------------------------------------------------------

QImage pcx(const QByteArray& data) {
    const Bytes b{data};
    // 128 bytes is the fixed header, so the header reads below cannot throw; byte 2 set to 1 says
    // the lines are run-length coded.
    if (data.size() < 128 || b.u8(0) != 0x0A || b.u8(2) != 1) return {};
    const int bits = b.u8(3);
    // The header gives the first and last column, both included: 0 and 639 make a width of 640.
    const int width = b.u16(8) - b.u16(4) + 1;
    const int height = b.u16(10) - b.u16(6) + 1;
    const int planes = b.u8(65);
    const int perLine = b.u16(66);
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || perLine <= 0) return {};
    // Colours come through a palette either from one plane of 1 to 8 bits a pixel, or from up to
    // four planes that each hold one bit of the index.
    const bool indexed = (planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) || (bits == 1 && planes <= 4);
    const bool rgb = bits == 8 && (planes == 3 || planes == 4);
    if (!indexed && !rgb) return {};
    // Each plane's line must hold the whole width, or the pixel loops would read into the next
    // line: 10 pixels of 1 bit need 2 bytes, since 16 covers 10 and 8 does not.
    if (qint64(perLine) * 8 < qint64(width) * (planes == 1 ? bits : bits == 1 ? 1 : 8)) return {};
    // a run codes at most 63 bytes: lines that could not fit in the file are refused before they
    // are made room for, and so is a picture too large to hold
    if (qint64(perLine) * planes * height > (qint64(data.size()) - 128) * 63 || qint64(width) * height > (qint64(1) << 26)) return {};

    // The run-length coded lines, each plane's bytes one after the other.
    const qsizetype lineBytes = qsizetype(perLine) * planes;
    // Left unfilled because the loop below either writes the last byte or leaves through Short.
    QByteArray lines(lineBytes * height, Qt::Uninitialized);
    qsizetype at = 128, out = 0;
    const qsizetype total = lines.size();
    while (out < total) {
        const quint8 c = b.u8(at++);
        // Two high bits mark a run: C5 07 writes the byte 07 five times. Any other byte stands for
        // itself, so a single value of C0 or more has to be coded as a run of one.
        if ((c & 0xC0) == 0xC0) {
            const int n = c & 0x3F;
            const char v = static_cast<char>(b.u8(at++));
            // A run may cross from one plane or line into the next, but is cut at the end of the
            // picture.
            for (int k = 0; k < n && out < total; ++k) lines[out++] = v;
        } else {
            lines[out++] = static_cast<char>(c);
        }
    }

    QImage image(width, height, QImage::Format_RGB32);
    const auto lineAt = [&](int y, int plane) { return reinterpret_cast<const quint8*>(lines.constData()) + y * lineBytes + plane * perLine; };
    if (rgb) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The planes hold red, green and blue in that order; a fourth one is decoded to keep
            // the lines in step but not shown.
            for (int x = 0; x < width; ++x) row[x] = qRgb(lineAt(y, 0)[x], lineAt(y, 1)[x], lineAt(y, 2)[x]);
        }
        return image;
    }
    std::vector<QRgb> palette(256, qRgb(0, 0, 0));
    if (bits == 8) {
        // 256 colours after the byte 12 at the end of the file; grey levels when it has none
        if (data.size() >= 128 + 769 && b.u8(data.size() - 769) == 0x0C) {
            const qsizetype p = data.size() - 768;
            for (int i = 0; i < 256; ++i) palette[size_t(i)] = qRgb(b.u8(p + 3 * i), b.u8(p + 3 * i + 1), b.u8(p + 3 * i + 2));
        } else {
            for (int i = 0; i < 256; ++i) palette[size_t(i)] = qRgb(i, i, i);
        }
    } else if (bits == 1 && planes == 1) {
        // Two-colour pictures are black and white whatever palette the header holds.
        palette[0] = qRgb(0, 0, 0);
        palette[1] = qRgb(255, 255, 255);
    } else {
        // The other depths use the 16 colours of the header, three bytes each from offset 16;
        // indexes run to 15 at most, for 4 bits or four planes.
        for (int i = 0; i < 16; ++i) palette[size_t(i)] = qRgb(b.u8(16 + 3 * i), b.u8(17 + 3 * i), b.u8(18 + 3 * i));
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int index = 0;
            if (planes == 1) {
                const int bit = x * bits;
                // The leftmost pixel sits in the high bits: with 2 bits a pixel, x = 5 starts at
                // bit 10, so byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
                index = (lineAt(y, 0)[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            } else {
                // Plane p gives bit p of the index; x = 9 reads bit 6 of byte 1 in each plane.
                for (int p = 0; p < planes; ++p) index |= ((lineAt(y, p)[x / 8] >> (7 - x % 8)) & 1) << p;
            }
            row[x] = palette[size_t(index)];
        }
    }
    return image;
}

// --- Metafiles ---------------------------------------------------------------------------------

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"

// Red is in the lowest byte, the reverse of QRgb: 0x000000FF is pure red. The highest byte is
// ignored.
QColor colorRef(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Style numbers in these specs are those of Windows GDI, and the defaults are what a metafile
// draws with before it selects an object.
struct PenSpec {
    int style = 0;
    int width = 0;
    QColor color = Qt::black;
};
struct BrushSpec {
    int style = 0;
    QColor color = Qt::white;
    int hatch = 0;
};
// height is in logical units, where GDI gives a negative one for the character height; escapement
// is in tenths of a degree.
struct FontSpec {
    int height = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false, underline = false, strikeout = false;
    QString face;
};
using Object = std::variant<std::monostate, PenSpec, BrushSpec, FontSpec>;

// The device context a metafile draws through: its objects, its mapping and its text settings.
struct Player {
    explicit Player(QPainter& p) : painter(p) {}
    QPainter& painter;
    QTransform toTarget;  // device (EMF) or window-ext space (WMF) onto the target
    bool wmf = true;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    bool scaled = false;  // an EMF whose window and viewport extents are both set
    PenSpec pen;
    BrushSpec brush;
    FontSpec font;
    QColor textColor = Qt::black, backColor = Qt::white;
    bool opaqueBack = true;
    int textAlign = 0;
    QPointF current;
    std::map<quint32, Object> objects;

    // Rebuilds the whole transform from the fields, so origin and extent records may come in
    // either order. The extents must not be zero, which both players ensure by storing 1 instead.
    void map() {
        QTransform t;
        if (wmf) {
            // logical units onto the whole target through the window
            t.translate(-windowOrg.x(), -windowOrg.y());
            // The window becomes a unit square that toTarget then stretches: with origin 100 and
            // extent 400, x = 300 gives 0.5, the middle of the target.
            t *= QTransform::fromScale(1.0 / windowExt.width(), 1.0 / windowExt.height());
        } else {
            t.translate(-windowOrg.x(), -windowOrg.y());
            // A window extent of 1000 over a viewport extent of 200 makes five logical units one
            // device unit.
            if (scaled) t *= QTransform::fromScale(viewportExt.width() / windowExt.width(), viewportExt.height() / windowExt.height());
            t *= QTransform::fromTranslate(viewportOrg.x(), viewportOrg.y());
        }
        painter.setTransform(t * toTarget);
    }
    // Carries pen and brush over to the painter. Text settings are left out, since text() reads
    // them when it draws.
    void apply() {
        QPen p;
        if (pen.style == 5) {
            p = Qt::NoPen;
        } else {
            static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
            // The low four bits hold the line style and higher ones are dropped; a style outside
            // the table is drawn solid.
            p = QPen(pen.color, pen.width, (pen.style & 0xF) < 5 ? styles[pen.style & 0xF] : Qt::SolidLine);
            // Widths 0 and 1 mean a line one pixel wide at any scale; without the cosmetic flag
            // the mapping would thicken it or thin it away.
            if (pen.width <= 1) p.setCosmetic(true), p.setWidth(1);
        }
        painter.setPen(p);
        if (brush.style == 1) {
            painter.setBrush(Qt::NoBrush);
        } else if (brush.style == 2) {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // The hatch number comes from the file, so it is clamped to the six entries.
            painter.setBrush(QBrush(brush.color, hatches[std::clamp(brush.hatch, 0, 5)]));
        } else {
            painter.setBrush(brush.color);
        }
    }
    // The spec is copied, so deleting the object from the table later leaves the current pen,
    // brush or font as it is. An empty entry, such as a WMF palette, changes none of them.
    void select(const Object& o) {
        if (const auto* p = std::get_if<PenSpec>(&o)) pen = *p;
        else if (const auto* b = std::get_if<BrushSpec>(&o)) brush = *b;
        else if (const auto* f = std::get_if<FontSpec>(&o)) font = *f;
        apply();
    }
    void selectStock(quint32 index) {
        // The high bit marks a stock object and is masked off to get its number.
        switch (index & 0x7FFFFFFF) {
        case 0: brush = {0, Qt::white, 0}; break;
        case 1: brush = {0, QColor(192, 192, 192), 0}; break;
        case 2: brush = {0, QColor(128, 128, 128), 0}; break;
        case 3: brush = {0, QColor(64, 64, 64), 0}; break;
        case 4: brush = {0, Qt::black, 0}; break;
        // Just the style changes; the next brush selected replaces it together with the colour.
        case 5: brush.style = 1; break;
        case 6: pen = {0, 0, Qt::white}; break;
        case 7: pen = {0, 0, Qt::black}; break;
        case 8: pen.style = 5; break;
        default: font = FontSpec{}; break;
        }
        apply();
    }
    // A WMF object takes the lowest free place of the table.
    void addObject(const Object& o) {
        // WMF select and delete records name objects by place, so the gaps must be filled as GDI
        // does: with 0, 1 and 2 in use and 1 deleted, the next object becomes 1.
        quint32 i = 0;
        while (objects.count(i)) ++i;
        objects[i] = o;
    }

    // Corners may come in either order; normalizing keeps width and height from being negative.
    static QRectF box(double left, double top, double right, double bottom) { return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(); }
    static double angleOf(const QRectF& r, double x, double y) {
        // Qt measures arc angles as if the ellipse were stretched to a circle, counter-clockwise
        // with y upwards. For a box 200 by 100, a point 100 right of and 50 above the centre gives
        // atan2(10000, 10000), 45 degrees.
        return std::atan2(-(y - r.center().y()) * r.width(), (x - r.center().x()) * r.height()) * 180.0 / M_PI;
    }
    void arc(int kind, const QRectF& r, double xs, double ys, double xe, double ye) {
        const double start = angleOf(r, xs, ys);
        double span = angleOf(r, xe, ye) - start;
        while (span <= 0) span += 360;
        // Qt takes angles in sixteenths of a degree.
        const int a = qRound(start * 16), s = qRound(span * 16);
        if (kind == 0) painter.drawArc(r, a, s);
        else if (kind == 1) painter.drawPie(r, a, s);
        else painter.drawChord(r, a, s);
    }
    void text(const QPointF& at, const QString& s) {
        QFont f(font.face.isEmpty() ? QStringLiteral("Sans Serif") : font.face);
        // The size is in logical units, as the painter's transform scales the glyphs too; a height
        // of 0 falls back to 12, and the sign is dropped.
        f.setPixelSize(std::max(1, std::abs(font.height ? font.height : 12)));
        f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        f.setStrikeOut(font.strikeout);
        // The font, the text colour and the rotation must not reach later shapes, which rely on
        // the pen set by apply().
        painter.save();
        painter.setFont(f);
        painter.translate(at);
        // GDI counts the angle counter-clockwise and Qt clockwise, so 900 becomes a turn of -90
        // degrees.
        if (font.escapement) painter.rotate(-font.escapement / 10.0);
        const QFontMetricsF m(f);
        const double w = m.horizontalAdvance(s);
        // drawText places the baseline, while the default alignment gives the top of the text,
        // hence the ascent.
        double x = 0, y = m.ascent();
        // Centre is 6 and right is 2, so centre has to be tested first because it contains the bit
        // of right; baseline 24 and bottom 8 are handled alike below.
        if ((textAlign & 6) == 6) x = -w / 2;
        else if (textAlign & 2) x = -w;
        if ((textAlign & 24) == 24) y = 0;
        else if (textAlign & 8) y = -m.descent();
        if (opaqueBack) painter.fillRect(QRectF(x, y - m.ascent(), w, m.height()), backColor);
        painter.setPen(textColor);
        painter.drawText(QPointF(x, y), s);
        painter.restore();
    }
    // A device-independent bitmap (its info header, colours and bits) as a picture.
    static QImage dib(const QByteArray& info, const QByteArray& bits) {
        const Bytes h{info};
        const quint32 headerSize = h.u32(0);
        const int bitCount = h.u16(14);
        const quint32 compression = h.u32(16);
        quint32 colours = headerSize >= 40 ? h.u32(32) : 0;
        // A count of 0 stands for a full table: 8 bits a pixel give 256 colours.
        if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
        // Offset of the pixels in the built file: 14 for the file header, then the info header and
        // 4 bytes a colour. A 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078.
        qsizetype offset = 14 + qsizetype(headerSize) + qsizetype(colours) * 4;
        // Compression 3 puts three 4-byte colour masks between a 40-byte header and the pixels.
        if (headerSize == 40 && compression == 3) offset += 12;
        // the bitmap file these make: its header, then the info and the bits as they stand
        QByteArray body;
        if (bits.isEmpty()) {
            body = info;  // a WMF's bits follow its colours
        } else {
            body = info.left(offset - 14);
            // A short colour table is filled with zeros so that the pixels start exactly at the
            // offset written in the header.
            if (body.size() < offset - 14) body.append(QByteArray(offset - 14 - body.size(), '\0'));
            body += bits;
        }
        QByteArray file("BM");
        // File size, reserved zero and pixel offset, each written low byte first as BMP wants.
        for (quint32 v : {quint32(14 + body.size()), 0u, quint32(offset)})
            for (int k = 0; k < 4; ++k) file.append(char((v >> (8 * k)) & 0xFF));
        return QImage::fromData(file + body, "BMP");
    }
    void stretch(const QImage& picture, const QRectF& dest, const QRectF& source) {
        if (picture.isNull()) return;
        // A negative width or height in the record means a mirrored picture, so the flip is done
        // on the image and the rectangle is made positive.
        painter.drawImage(dest.normalized(), picture.mirrored(dest.width() < 0, dest.height() < 0), source);
    }
};

// n points starting at `at`, each `width` bytes: a count that runs past the end is refused
// before anything is made of it.
void within(const Bytes& b, qsizetype at, qint64 n, int width) {
    // n is 64 bits wide, so even the largest 32-bit count times the width does not overflow. A
    // count that turned negative when narrowed to int is refused too.
    if (n < 0 || at < 0 || at + n * width > b.size()) throw Short{};
}

QPolygonF points16(const Bytes& b, qsizetype at, int n, bool yFirst = false) {
    within(b, at, n, 4);
    QPolygonF p;
    p.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = b.s16(at + 4 * i + (yFirst ? 2 : 0)), y = b.s16(at + 4 * i + (yFirst ? 0 : 2));
        p << QPointF(x, y);
    }
    return p;
}
QPolygonF points32(const Bytes& b, qsizetype at, int n) {
    within(b, at, n, 8);
    QPolygonF p;
    p.reserve(n);
    for (int i = 0; i < n; ++i) p << QPointF(b.s32(at + 8 * i), b.s32(at + 8 * i + 4));
    return p;
}

// Polygons of 16-bit points one after the other, filled alternately; their counts come first,
// each countBytes wide.
void drawPolyPolygon(QPainter& painter, const Bytes& b, int polys, qsizetype counts, int countBytes) {
    within(b, counts, polys, countBytes);
    qsizetype at = counts + qsizetype(polys) * countBytes;
    QPainterPath path;
    // The polygons share one path under the odd-even rule, so one lying inside another cuts a hole
    // in it.
    path.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < polys; ++i) {
        const qint64 n = countBytes == 2 ? b.u16(counts + 2 * i) : b.u32(counts + 4 * i);
        // Checked before n is narrowed to int for points16.
        within(b, at, n, 4);
        QPolygonF poly = points16(b, at, int(n));
        // addPolygon does not close the outline, so the first point is repeated at the end.
        poly << poly.value(0);
        path.addPolygon(poly);
        at += 4 * n;
    }
    painter.drawPath(path);
}

// Where a WMF's records start and its frame in logical units: the placeable header's box, else
// the first window origin and extent the records set.
struct WmfFrame {
    qsizetype records = 0;
    QRectF box;
    // Logical units per inch, used by metafileSize for a file with a placeable header.
    int inch = 96;
};
std::optional<WmfFrame> wmfFrame(const Bytes& b) {
    WmfFrame f;
    qsizetype at = 0;
    if (b.size() >= 22 && b.u32(0) == kPlaceableKey) {
        f.box = Player::box(b.s16(6), b.s16(8), b.s16(10), b.s16(12));
        // An inch value of 0 would be divided by later; 1440 units an inch takes its place.
        f.inch = b.u16(14) ? b.u16(14) : 1440;
        at = 22;
    }
    if (b.size() < at + 18) return std::nullopt;
    const int type = b.u16(at);
    // The header states its own size in 16-bit words: 9 words are the 18 bytes stepped over here.
    if ((type != 1 && type != 2) || b.u16(at + 2) != 9) return std::nullopt;
    f.records = at + 18;
    if (f.box.isEmpty()) {
        QPointF org;
        QSizeF ext;
        for (qsizetype r = f.records; r + 6 <= b.size();) {
            const quint32 words = b.u32(r);
            const int fn = b.u16(r + 4);
            // A record is at least three words, a 4-byte size and a 2-byte function; a smaller
            // size could leave the scan standing still.
            if (fn == 0 || words < 3) break;
            // Parameters are stored last argument first, so y comes before x.
            if (fn == 0x020B) org = QPointF(b.s16(r + 8), b.s16(r + 6));
            if (fn == 0x020C) {
                ext = QSizeF(b.s16(r + 8), b.s16(r + 6));
                break;
            }
            r += qsizetype(words) * 2;
        }
        if (ext.width() == 0 || ext.height() == 0) return std::nullopt;
        f.box = QRectF(org, ext).normalized();
    }
    if (f.box.width() <= 0 || f.box.height() <= 0) return std::nullopt;
    return f;
}

bool playWmf(QPainter& painter, const QRectF& target, const Bytes& b) {
    const std::optional<WmfFrame> frame = wmfFrame(b);
    if (!frame) return false;
    Player pl{painter};
    pl.wmf = true;
    // Runs from the unit square made by map() to the target, then through the transform the
    // painter already had.
    pl.toTarget = QTransform::fromScale(target.width(), target.height()) * QTransform::fromTranslate(target.x(), target.y()) * painter.transform();  // within the painter's own mapping
    pl.windowOrg = frame->box.topLeft();
    pl.windowExt = frame->box.size();
    pl.map();
    pl.apply();
    for (qsizetype r = frame->records;;) {
        const quint32 words = b.u32(r);
        const int fn = b.u16(r + 4);
        if (fn == 0) return true;
        // A damaged record ends the play with false, but what was drawn before it stays on the
        // painter.
        if (words < 3 || r + qsizetype(words) * 2 > b.size()) return false;
        const qsizetype p = r + 6;  // the parameters
        // Parameter i as a signed 16-bit number; the arguments of a GDI call are stored in
        // reverse, which is why the indexes below count down.
        const auto w = [&](int i) { return double(b.s16(p + 2 * i)); };
        switch (fn) {
        case 0x020B: pl.windowOrg = QPointF(w(1), w(0)), pl.map(); break;
        case 0x020C: pl.windowExt = QSizeF(w(1) ? w(1) : 1, w(0) ? w(0) : 1), pl.map(); break;
        case 0x02FA: pl.addObject(PenSpec{b.u16(p), b.s16(p + 2), colorRef(b.u32(p + 6))}); break;
        case 0x02FC: pl.addObject(BrushSpec{b.u16(p), colorRef(b.u32(p + 2)), b.u16(p + 6)}); break;
        case 0x02FB: {
            FontSpec f;
            f.height = b.s16(p);
            f.escapement = b.s16(p + 4);
            f.weight = b.s16(p + 8);
            f.italic = b.u8(p + 10), f.underline = b.u8(p + 11), f.strikeout = b.u8(p + 12);
            // The name takes what is left of the record, 32 bytes at most, and ends at the first
            // NUL if there is one.
            const QByteArray face = b.data.mid(p + 18, std::min<qsizetype>(32, r + qsizetype(words) * 2 - (p + 18)));
            f.face = QString::fromLatin1(face.left(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
            pl.addObject(f);
            break;
        }
        case 0x00F7: pl.addObject(std::monostate{}); break;  // a palette: a place of the table
        case 0x012D:
            // An index with no object is passed over, leaving the current settings.
            if (auto it = pl.objects.find(b.u16(p)); it != pl.objects.end()) pl.select(it->second);
            break;
        case 0x01F0: pl.objects.erase(b.u16(p)); break;
        case 0x0209: pl.textColor = colorRef(b.u32(p)); break;
        case 0x0201: pl.backColor = colorRef(b.u32(p)); break;
        case 0x0102: pl.opaqueBack = b.u16(p) == 2; break;
        case 0x012E: pl.textAlign = b.u16(p); break;
        case 0x0214: pl.current = QPointF(w(1), w(0)); break;
        case 0x0213: {
            const QPointF to(w(1), w(0));
            painter.drawLine(pl.current, to);
            pl.current = to;
            break;
        }
        case 0x0325: painter.drawPolyline(points16(b, p + 2, b.u16(p))); break;
        case 0x0324: painter.drawPolygon(points16(b, p + 2, b.u16(p)), Qt::OddEvenFill); break;
        case 0x0538: drawPolyPolygon(painter, b, b.u16(p), p + 2, 2); break;
        case 0x041B: painter.drawRect(Player::box(w(3), w(2), w(1), w(0))); break;
        case 0x0418: painter.drawEllipse(Player::box(w(3), w(2), w(1), w(0))); break;
        // The record holds the full width and height of the corner ellipse, while Qt takes radii.
        case 0x061C: painter.drawRoundedRect(Player::box(w(5), w(4), w(3), w(2)), w(1) / 2, w(0) / 2); break;
        case 0x0817:
        case 0x081A:
        case 0x0830:
            pl.arc(fn == 0x0817 ? 0 : fn == 0x081A ? 1 : 2, Player::box(w(7), w(6), w(5), w(4)), w(3), w(2), w(1), w(0));
            break;
        case 0x0521: {
            const int n = b.u16(p);
            // The string is padded to an even length: 5 characters take 6 bytes, and then y and x
            // follow.
            const qsizetype after = p + 2 + ((n + 1) & ~1);
            pl.text(QPointF(b.s16(after + 2), b.s16(after)), QString::fromLatin1(b.mid(p + 2, n)));
            break;
        }
        case 0x0A32: {
            const int n = b.u16(p + 4);
            const int options = b.u16(p + 6);
            // Either option bit, 2 for an opaque or 4 for a clipping rectangle, means that 8 bytes
            // of rectangle stand before the string.
            const qsizetype s = p + 8 + ((options & 6) ? 8 : 0);
            pl.text(QPointF(w(1), w(0)), QString::fromLatin1(b.mid(s, n)));
            break;
        }
        case 0x0F43: {  // stretched DIB
            const qsizetype dibAt = p + 22;
            const QByteArray rest = b.mid(dibAt, r + qsizetype(words) * 2 - dibAt);
            const QImage picture = Player::dib(rest, {});
            pl.stretch(picture, QRectF(w(10), w(9), w(8), w(7)), QRectF(w(6), w(5), w(4), w(3)));
            break;
        }
        case 0x0B41: {  // a DIB stretched through a raster operation
            // 6 bytes of record head and 20 of parameters make 26; a record no longer than that
            // carries no bitmap.
            if (words * 2 <= 26) break;
            const qsizetype dibAt = p + 20;
            const QImage picture = Player::dib(b.mid(dibAt, r + qsizetype(words) * 2 - dibAt), {});
            pl.stretch(picture, QRectF(w(9), w(8), w(7), w(6)), QRectF(w(5), w(4), w(3), w(2)));
            break;
        }
        default: break;
        }
        r += qsizetype(words) * 2;
    }
}

bool isEmf(const Bytes& b) { return b.size() >= 88 && b.u32(0) == 1 && b.u32(40) == kEmfSignature; }

// Right and bottom are included in the bounds, hence the 1: 0 to 99 is 100 wide.
QRectF emfBounds(const Bytes& b) { return QRectF(QPointF(b.s32(8), b.s32(12)), QPointF(b.s32(16) + 1, b.s32(20) + 1)); }

bool playEmf(QPainter& painter, const QRectF& target, const Bytes& b) {
    const QRectF bounds = emfBounds(b);
    if (bounds.width() <= 0 || bounds.height() <= 0) return false;
    Player pl{painter};
    pl.wmf = false;
    // Moves the corner of the bounds to zero, scales them to the target's size and shifts them to
    // its place, before the painter's earlier transform.
    pl.toTarget = QTransform::fromTranslate(-bounds.x(), -bounds.y()) *
                  QTransform::fromScale(target.width() / bounds.width(), target.height() / bounds.height()) *
                  QTransform::fromTranslate(target.x(), target.y()) * painter.transform();
    pl.map();
    pl.apply();
    bool windowExtSet = false, viewportExtSet = false;
    // The header is itself a record with its size at offset 4, so playing starts at the one after
    // it.
    for (qsizetype r = b.u32(4);;) {
        const quint32 type = b.u32(r);
        const quint32 size = b.u32(r + 4);
        // The size counts its own 8-byte head, so anything accepted here moves the loop forward
        // and stays inside the data.
        if (size < 8 || size % 4 || r + qsizetype(size) > b.size()) return false;
        const qsizetype p = r + 8;
        const auto l = [&](int i) { return double(b.s32(p + 4 * i)); };
        switch (type) {
        case 14: return true;
        case 9: pl.windowExt = QSizeF(l(0) ? l(0) : 1, l(1) ? l(1) : 1), windowExtSet = true; break;
        case 10: pl.windowOrg = QPointF(l(0), l(1)); break;
        case 11: pl.viewportExt = QSizeF(l(0) ? l(0) : 1, l(1) ? l(1) : 1), viewportExtSet = true; break;
        case 12: pl.viewportOrg = QPointF(l(0), l(1)); break;
        // An EMF record names the table place itself, so an object there is replaced. The width is
        // a point whose y, at p + 12, is not used.
        case 38: pl.objects[b.u32(p)] = PenSpec{int(b.u32(p + 4)), b.s32(p + 8), colorRef(b.u32(p + 16))}; break;
        case 39: pl.objects[b.u32(p)] = BrushSpec{int(b.u32(p + 4)), colorRef(b.u32(p + 8)), int(b.u32(p + 12))}; break;
        case 82: {
            FontSpec f;
            f.height = b.s32(p + 4);
            f.escapement = b.s32(p + 12);
            f.weight = b.s32(p + 20);
            f.italic = b.u8(p + 24), f.underline = b.u8(p + 25), f.strikeout = b.u8(p + 26);
            QString face;
            // The name is UTF-16, up to 32 units, and may end with the record instead of a zero.
            for (int i = 0; i < 32 && p + 32 + 2 * i + 2 <= r + qsizetype(size); ++i) {
                const quint16 c = b.u16(p + 32 + 2 * i);
                if (!c) break;
                face += QChar(c);
            }
            f.face = face;
            pl.objects[b.u32(p)] = f;
            break;
        }
        case 37:
            // Stock objects are not in the table; the high bit of the index tells them apart.
            if (b.u32(p) & 0x80000000u) pl.selectStock(b.u32(p));
            else if (auto it = pl.objects.find(b.u32(p)); it != pl.objects.end()) pl.select(it->second);
            break;
        case 40: pl.objects.erase(b.u32(p)); break;
        case 24: pl.textColor = colorRef(b.u32(p)); break;
        case 25: pl.backColor = colorRef(b.u32(p)); break;
        case 18: pl.opaqueBack = b.u32(p) == 2; break;
        case 22: pl.textAlign = int(b.u32(p)); break;
        case 27: pl.current = QPointF(l(0), l(1)); break;
        case 54: {
            const QPointF to(l(0), l(1));
            painter.drawLine(pl.current, to);
            pl.current = to;
            break;
        }
        // Poly records open with 16 bytes of bounds, which are skipped; the point count is at 16
        // and the points follow at 20.
        case 3: painter.drawPolygon(points32(b, p + 20, int(b.u32(p + 16))), Qt::OddEvenFill); break;
        case 4: painter.drawPolyline(points32(b, p + 20, int(b.u32(p + 16)))); break;
        case 86: painter.drawPolygon(points16(b, p + 20, int(b.u32(p + 16))), Qt::OddEvenFill); break;
        case 87: painter.drawPolyline(points16(b, p + 20, int(b.u32(p + 16)))); break;
        // The number of polygons is at 16 and the total of points at 20, which is not needed; the
        // counts of each polygon start at 24.
        case 91: drawPolyPolygon(painter, b, int(b.u32(p + 16)), p + 24, 4); break;
        case 43: painter.drawRect(Player::box(l(0), l(1), l(2), l(3))); break;
        case 42: painter.drawEllipse(Player::box(l(0), l(1), l(2), l(3))); break;
        case 44: painter.drawRoundedRect(Player::box(l(0), l(1), l(2), l(3)), l(4) / 2, l(5) / 2); break;
        case 45:
        case 46:
        // Type 46 is the chord and 47 the pie, so they map to kinds 2 and 1.
        case 47: pl.arc(type == 45 ? 0 : type == 47 ? 1 : 2, Player::box(l(0), l(1), l(2), l(3)), l(4), l(5), l(6), l(7)); break;
        case 84: {
            const qsizetype t = p + 28;  // the text record after the bounds, mode and scales
            const int n = int(b.u32(t + 8));
            // The offset counts from the start of the record, not from the text part.
            const qsizetype off = r + qsizetype(b.u32(t + 12));
            QString s;
            for (int i = 0; i < n; ++i) s += QChar(b.u16(off + 2 * i));
            pl.text(QPointF(b.s32(t), b.s32(t + 4)), s);
            break;
        }
        case 81: {
            // Header and pixels are stored as separate blocks, each with an offset from the
            // record's start and a length, so dib() gets them as two arrays.
            const QByteArray info = b.mid(r + b.u32(p + 40), b.u32(p + 44));
            const QByteArray bits = b.mid(r + b.u32(p + 48), b.u32(p + 52));
            pl.stretch(Player::dib(info, bits), QRectF(l(4), l(5), l(16), l(17)), QRectF(l(6), l(7), l(8), l(9)));
            break;
        }
        default: break;
        }
        if (type >= 9 && type <= 12) {
            // An extent counts only once its partner is known too; until then logical units are
            // taken as device units.
            pl.scaled = windowExtSet && viewportExtSet;
            pl.map();
        }
        r += qsizetype(size);
    }
}

}  // namespace picturefile

QImage readPcx(const QByteArray& bytes) {
    try {
        return picturefile::pcx(bytes);
    } catch (const picturefile::Short&) {
        return {};
    }
}

bool isMetafile(const QByteArray& bytes) { return !metafileSize(bytes).isEmpty(); }

QSize metafileSize(const QByteArray& bytes) {
    using namespace picturefile;
    const Bytes b{bytes};
    try {
        if (isEmf(b)) {
            const QRectF r = emfBounds(b);
            // Bounds are in device units and are taken as pixels without scaling.
            return r.width() > 0 && r.height() > 0 ? QSize(int(r.width()), int(r.height())) : QSize();
        }
        const std::optional<WmfFrame> f = wmfFrame(b);
        if (!f) return {};
        // A placeable frame is turned into pixels at 96 an inch: 2880 units at 1440 an inch give
        // 192. Reading the key cannot throw, as wmfFrame has already asked for at least 18 bytes.
        const double k = b.u32(0) == kPlaceableKey ? 96.0 / f->inch : 1.0;
        // At least one pixel each way, because an empty size would make isMetafile deny the file.
        return QSize(std::max(1, qRound(f->box.width() * k)), std::max(1, qRound(f->box.height() * k)));
    } catch (const Short&) {
        return {};
    }
}

bool playMetafile(QPainter& painter, const QRectF& target, const QByteArray& bytes) {
    using namespace picturefile;
    const Bytes b{bytes};
    painter.save();
    bool played = false;
    try {
        played = isEmf(b) ? playEmf(painter, target, b) : playWmf(painter, target, b);
    } catch (const Short&) {
        played = false;
    }
    // Reached after a Short too, so the caller gets back the transform, pen and brush it had.
    painter.restore();
    return played;
}

QImage readPicture(const QByteArray& bytes) {
    QSize size = metafileSize(bytes);
    if (!size.isEmpty()) {
        // a very large frame drawn within 4096 pixels, its proportions kept
        if (size.width() > 4096 || size.height() > 4096) size.scale(4096, 4096, Qt::KeepAspectRatio);
        // 8192 by 2048, for instance, has become 4096 by 1024 at this point.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and areas the metafile leaves alone should stay
        // see-through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const bool played = playMetafile(painter, QRectF(QPointF(0, 0), QSizeF(size)), bytes);
        painter.end();
        // A half-played metafile is thrown away and gives a null image, with no try at other
        // formats.
        return played ? image : QImage();
    }
    if (bytes.size() >= 128 && bytes.at(0) == 0x0A) {
        const QImage pcx = readPcx(bytes);
        // A first byte of 0x0A alone does not prove a PCX, so a refusal goes on to Qt's readers.
        if (!pcx.isNull()) return pcx;
    }
    return QImage::fromData(bytes);
}

QImage readPictureFile(const QString& path) {
    QFile f(path);
    // The path is opened as given, without localPath; a file that cannot be opened gives a null
    // image, the same as one that cannot be read as a picture.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return readPicture(f.readAll());
}

}  // namespace platform
