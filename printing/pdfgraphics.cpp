// The PDF writer's graphics: colours, line state and paths.
#include "printing/pdfcreator.h"

#include "platform/apperror.h"

#include <cmath>

namespace {

constexpr int kOverflow = 6;

// Colour components of a 0x00BBGGRR value; a value below -255 gives negative bytes.
void splitColor(qint32 color, double& r, double& g, double& b) {
    // Each division drops the lower bytes. 0x00FF8000 gives red 0, green 128 and blue 255. The C++
    // remainder keeps the sign, so -256 gives green -1 and is refused below.
    const qint32 red = color % 256, green = (color / 256) % 256, blue = (color / 65536) % 256;
    if (red < 0 || green < 0 || blue < 0) throw AppError(kOverflow, QStringLiteral("Overflow: invalid colour value"));
    r = red / 255.0;
    g = green / 255.0;
    b = blue / 255.0;
}

}  // namespace

void clsPDFCreator::SetColorStroke(qint32 color) { setColor(color, " G", " RG"); }

void clsPDFCreator::SetColorFill(qint32 color) { setColor(color, " g", " rg"); }

// Gray for -255..0, otherwise a 0x00BBGGRR colour; grayOp and rgbOp are the operators to write.
void clsPDFCreator::setColor(qint32 color, const char* grayOp, const char* rgbOp) {
    // Gray runs opposite to the sign: 0 writes 0 (black), -255 writes 1 (white), and -51 writes
    // 0.2. Plain black therefore goes out as gray, not as an RGB triple.
    if (color >= -255 && color <= 0) {
        WriteLine(FormatPdfNumber(-color / 255.0) + QLatin1String(grayOp));
        return;
    }
    double r, g, b;
    splitColor(color, r, g, b);
    WriteLine(FormatPdfNumber(r) + " " + FormatPdfNumber(g) + " " + FormatPdfNumber(b) + QLatin1String(rgbOp));
}

void clsPDFCreator::SetDash(float dash, float gap) {
    // Only when both lengths are 0 is the empty pattern written, which sets a solid line again.
    if (dash != 0.0f || gap != 0.0f)
        WriteLine(QStringLiteral("[") + point(dash) + " " + point(gap) + "] 0 d");
    else
        WriteLine(QStringLiteral("[ ] 0 d"));
}

void clsPDFCreator::SetLineWidth(float width) { WriteLine(point(width) + QStringLiteral(" w")); }

void clsPDFCreator::SetLineCap(qint16 cap) {
    // PDF defines caps 0 to 2. Another value writes nothing, so the cap set before stays in force;
    // SetLineJoin treats its argument the same way.
    if (cap >= 0 && cap <= 2) WriteLine(FormatPdfNumber(cap) + QStringLiteral(" J"));
}

void clsPDFCreator::SetLineJoin(qint16 join) {
    if (join >= 0 && join <= 2) WriteLine(FormatPdfNumber(join) + QStringLiteral(" j"));
}

void clsPDFCreator::SetMiterLimit(float limit) {
    // A miter limit below 1 is not valid in PDF, so it is ignored and the earlier limit stays.
    if (limit >= 1.0f) WriteLine(FormatPdfNumber(limit) + QStringLiteral(" M"));
}

void clsPDFCreator::MoveTo(float x, float y) { writePoints({x, y}, "m"); }

// With options 0 PaintPath writes nothing and the path stays open for further segments, which is
// how the shapes below chain their sides.
void clsPDFCreator::LineTo(float x, float y, qint32 options) {
    writePoints({x, y}, "l");
    PaintPath(options);
}

void clsPDFCreator::Curve(float x1, float y1, float x2, float y2, float x3, float y3, qint32 options) {
    writePoints({x1, y1, x2, y2, x3, y3}, "c");
    PaintPath(options);
}

// Options are bits: 1 strokes, 2 closes, 4 fills. The tests go from the fullest combination down,
// because 7 would also pass the tests for 5 and 4. 6 writes just "f", since filling closes open
// subpaths by itself. 3 writes "h" and then "S", as the path must be closed before it is stroked.
// 0 leaves the path unpainted.
void clsPDFCreator::PaintPath(qint32 options) {
    if ((options & 7) == 7) {
        WriteLine(QByteArrayLiteral("b"));
    } else if ((options & 5) == 5) {
        WriteLine(QByteArrayLiteral("B"));
    } else if (options & 4) {
        WriteLine(QByteArrayLiteral("f"));
    } else {
        if (options & 2) WriteLine(QByteArrayLiteral("h"));
        if (options & 1) WriteLine(QByteArrayLiteral("S"));
    }
}

void clsPDFCreator::Rectangle(float x, float y, float width, float height, qint32 options, float radius) {
    // "n" ends a path still under construction without painting it, so PaintPath below acts on
    // this rectangle alone.
    WriteLine(QByteArrayLiteral("n"));
    float r = radius;
    if (r <= 0.0f) {
        writePoints({x, y, width, height}, "re");
    } else {
        // The radius is cut to half the shorter side so that opposite corners cannot overlap. A
        // 100 by 40 rectangle with radius 30 gets 20, and its left and right sides shrink to zero
        // length.
        if (width / 2.0f < r) r = width / 2.0f;
        if (height / 2.0f < r) r = height / 2.0f;
        // A Bézier curve comes close to a quarter circle when its control points lie about 0.55 of
        // the radius from its ends, along the tangents. DrawCircle uses the same factor.
        const float k = float(0.55 * r);
        MoveTo(x + r, y);
        LineTo(x + width - r, y, 0);
        Curve(x + width - r + k, y, x + width, y + r - k, x + width, y + r, 0);
        LineTo(x + width, y + height - r, 0);
        Curve(x + width, y + height - r + k, x + width - r + k, y + height, x + width - r, y + height, 0);
        LineTo(x + r, y + height, 0);
        Curve(x + r - k, y + height, x, y + height - r + k, x, y + height - r, 0);
        LineTo(x, y + r, 0);
        Curve(x, y + r - k, x + r - k, y, x + r, y, 0);
    }
    PaintPath(options);
}

void clsPDFCreator::DrawCircle(float x, float y, float radius, qint32 options) {
    const float k = float(0.55 * radius);
    // Starts at (x, y - radius) and goes round in four quarter curves, each beginning where the
    // one before ended. Their options are 0, so the circle is painted once, as a whole.
    MoveTo(x, y - radius);
    Curve(x + k, y - radius, x + radius, y - k, x + radius, y, 0);
    Curve(x + radius, y + k, x + k, y + radius, x, y + radius, 0);
    Curve(x - k, y + radius, x - radius, y + k, x - radius, y, 0);
    Curve(x - radius, y - k, x - k, y - radius, x, y - radius, 0);
    PaintPath(options);
}

void clsPDFCreator::Arc(float x, float y, float radius, float startAngle, float endAngle, float ratio, bool pie,
                        float rotation, qint16 step, qint32 options) {
    // A step of 0 would never move the angle forward. The sign of the step gives the direction,
    // and a start angle already past the end in that direction yields no points.
    if (step == 0) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Arc step must not be 0"));
    WriteLine(QStringLiteral("n"));
    MoveTo(x, y);
    // A filled arc is always drawn as a pie, with its outline running through the centre.
    if (options & 4) pie = true;
    const float c = float(double(3.141592f) / 180.0);
    // Together with dx and dy below this turns each point by rotation degrees about the centre: at
    // 90 the point (radius, 0) becomes (0, radius). The ratio scales the second axis before the
    // turn, so the ellipse is tilted as a whole.
    const float sr = float(std::sin(-double(c) * rotation));
    const float cr = float(std::cos(-double(c) * rotation));
    const float increment = float(step);
    // The arc is a chain of straight lines, one point per step. The end angle is reached only if
    // the steps land on it: 0 to 90 by 20 ends at 80.
    for (float a = startAngle; step > 0 ? a <= endAngle : a >= endAngle; a += increment) {
        const float t = c * a;
        const float u = float(radius * std::cos(double(t)));
        const float v = float(ratio * radius * std::sin(double(t)));
        const float dx = cr * u + sr * v;
        const float dy = -u * sr + cr * v;
        // Without a pie the first point replaces the centre as the start of the path. With one,
        // the path keeps the centre and the first LineTo draws the spoke.
        if (!pie && a == startAngle) MoveTo(x + dx, y + dy);
        LineTo(x + dx, y + dy, 0);
        if (a + increment == a) break;  // a counter too large to advance
    }
    if (pie) LineTo(x, y, 0);
    PaintPath(options);
}
