/*
 * Draws the designer's mouse cursors as vector paths at run time and keeps them by number.
 * `LoadDesignCursors` paints each entry of the table into a pixmap and stores it with its hot
 * spot; `screenCursor` then only looks numbers up. Loading must come first, and after the GUI
 * application exists, because pixmaps and cursors need it.
 */
#include "labeldesigner/main/designcursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace labeldesigner {
namespace {

constexpr int kSize = 32;

// Number, name and hot spot. The hot spot has to agree with the drawing: (7, 7) is the middle of
// the cross, (0, 0) the arrow's point and (15, 15) the middle of the four-headed arrow.
const DesignCursorArt kArt[12] = {
    {101, "AddrCur", {7, 7}},    {102, "TextCur", {7, 7}},     {103, "GraphicCur", {7, 7}},
    {104, "RectCur", {7, 7}},    {105, "HLineCur", {7, 7}},    {106, "VLineCur", {7, 7}},
    {107, "BarCodeCur", {7, 7}}, {108, "CounterCur", {7, 7}},  {109, "DateTCur", {7, 7}},
    {110, "DesignCur", {0, 0}},  {111, "MoveCur", {15, 15}},  {112, "CircularTextCur", {7, 7}},
};

// A local static, so the map is created at the first call and not during static initialisation.
std::map<int, QCursor>& loaded() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

// Draws the path twice: a white outline three pixels wide, then the black line, so that the
// cursor shows on light and dark ground alike.
void outlined(QPainter& p, const QPainterPath& path, bool fill = false) {
    // White has to go first: the black line then covers its middle and leaves a pixel of white on
    // either side.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill ? QBrush(Qt::white) : Qt::NoBrush);
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill ? QBrush(Qt::black) : Qt::NoBrush);
    p.drawPath(path);
}

// The half coordinates put a one-pixel line on the middle of a pixel. The arms cross at (7.5,
// 7.5), inside the hot-spot pixel (7, 7).
QPainterPath cross() {
    QPainterPath c;
    c.moveTo(7.5, 1);
    c.lineTo(7.5, 14);
    c.moveTo(1, 7.5);
    c.lineTo(14, 7.5);
    return c;
}

// The tool's sign in the box from (15, 15) to (30, 30).
QPainterPath sign(int id) {
    // A number without a sign yields an empty path, and the cursor is then the bare cross.
    QPainterPath s;
    switch (id) {
    case 101:  // an envelope: the address
        s.addRect(15.5, 18.5, 14, 10);
        s.moveTo(15.5, 18.5);
        s.lineTo(22.5, 24.5);
        s.lineTo(29.5, 18.5);
        break;
    case 102:  // T
        s.moveTo(16.5, 16.5);
        s.lineTo(28.5, 16.5);
        s.moveTo(22.5, 16.5);
        s.lineTo(22.5, 29.5);
        break;
    case 103:  // a framed picture with a hill
        s.addRect(15.5, 17.5, 14, 11);
        s.moveTo(15.5, 28.5);
        s.lineTo(20.5, 22.5);
        s.lineTo(24.5, 26.5);
        s.lineTo(26.5, 24.5);
        s.lineTo(29.5, 28.5);
        break;
    case 104: s.addRect(16.5, 18.5, 12, 9); break;
    case 105:
        s.moveTo(15.5, 22.5);
        s.lineTo(29.5, 22.5);
        break;
    case 106:
        s.moveTo(22.5, 15.5);
        s.lineTo(22.5, 29.5);
        break;
    case 107:  // bars of two widths
        // The lines at 20.5 and 21.5 touch and read as one bar two pixels wide; the others stand
        // alone.
        for (double x : {15.5, 17.5, 20.5, 21.5, 24.5, 27.5, 29.5}) {
            s.moveTo(x, 16.5);
            s.lineTo(x, 29.5);
        }
        break;
    case 108:  // 1 2: a counter
        s.moveTo(16.5, 18.5);
        s.lineTo(18.5, 16.5);
        s.lineTo(18.5, 29.5);
        s.moveTo(22.5, 18.5);
        s.cubicTo(23.5, 15.5, 29.5, 15.5, 28.5, 20.5);
        s.lineTo(22.5, 29.5);
        s.lineTo(29.5, 29.5);
        break;
    case 109:  // a clock
        s.addEllipse(QRectF(15.5, 15.5, 14, 14));
        s.moveTo(22.5, 17.5);
        s.lineTo(22.5, 22.5);
        s.lineTo(26.5, 22.5);
        break;
    case 112:  // text along an arc
        // Moving to the arc's start avoids a stray line from the previous point. Negative sweeps
        // run clockwise in Qt, so the arc goes from the left end over the top to the right.
        s.arcMoveTo(QRectF(15.5, 17.5, 14, 14), 180);
        s.arcTo(QRectF(15.5, 17.5, 14, 14), 180, -180);
        s.moveTo(19.5, 16.5);
        s.lineTo(25.5, 16.5);
        s.moveTo(22.5, 16.5);
        s.lineTo(22.5, 21.5);
        break;
    default: break;
    }
    return s;
}

QPainterPath arrow() {  // the design arrow of cursor 110, its point at (0, 0)
    QPainterPath a;
    a.moveTo(0.5, 0.5);
    a.lineTo(0.5, 17.5);
    a.lineTo(4.5, 13.5);
    a.lineTo(7.5, 20.5);
    a.lineTo(10.5, 19.5);
    a.lineTo(7.5, 12.5);
    a.lineTo(12.5, 12.5);
    a.closeSubpath();
    return a;
}

QPainterPath fourHeaded() {  // cursor 111, centred on (15.5, 15.5)
    QPainterPath m;
    const double c = 15.5;
    m.moveTo(c, 2);
    m.lineTo(c, 29);
    m.moveTo(2, c);
    m.lineTo(29, c);
    for (const QPointF& tip : {QPointF(c, 1), QPointF(c, 30), QPointF(1, c), QPointF(30, c)}) {
        // 14.5 is the distance from the centre to each tip. For the tip (15.5, 1), `d` is (0, -1)
        // and `n` is (1, 0), so the head's base corners are (19.5, 6) and (11.5, 6).
        const QPointF d = (tip - QPointF(c, c)) / 14.5;  // unit vector towards the tip
        const QPointF n(-d.y(), d.x());
        m.moveTo(tip);
        m.lineTo(tip - d * 5 + n * 4);
        m.lineTo(tip - d * 5 - n * 4);
        m.closeSubpath();
    }
    return m;
}

QPixmap draw(int id) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the ground must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    switch (id) {
    case 110: {
        outlined(p, arrow(), true);
        QPainterPath pencil;  // the designer's pencil beside the arrow
        pencil.moveTo(18.5, 29.5);
        pencil.lineTo(20.5, 24.5);
        pencil.lineTo(28.5, 16.5);
        pencil.lineTo(31.0, 19.0);
        pencil.lineTo(23.5, 27.5);
        pencil.closeSubpath();
        outlined(p, pencil);
        break;
    }
    case kMoveCur: outlined(p, fourHeaded(), true); break;
    default:
        outlined(p, cross());
        outlined(p, sign(id));
        break;
    }
    // Painting has to be finished before the image is converted.
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace

const DesignCursorArt (&designCursorArt())[12] { return kArt; }

void LoadDesignCursors() {
    for (const DesignCursorArt& a : kArt) {
        // A repeated call keeps the cursors already made and draws only missing ones.
        if (loaded().count(a.id)) continue;
        loaded().emplace(a.id, QCursor(draw(a.id), a.hotSpot.x(), a.hotSpot.y()));
    }
}

// An unknown number, or one asked for before loading, gives the ordinary arrow.
QCursor screenCursor(int id) {
    const auto it = loaded().find(id);
    return it != loaded().end() ? it->second : QCursor(Qt::ArrowCursor);
}

}  // namespace labeldesigner
