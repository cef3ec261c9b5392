/*
 * Checks the drawing operators that clsPDFCreator writes to a page. pageRecords runs the given
 * calls on a page and returns its content as a list of records, which must match in text and
 * order. Its last argument can set the unit first; without it, the numbers in these tests are
 * points. Calls that are refused must throw and leave no record behind.
 */
#include "pdftestsupport.h"

#include "platform/apperror.h"

#include <gtest/gtest.h>

namespace {

// Passed as the last argument of pageRecords; a length of 1 then comes out as 28.346.
void centimetres(clsPDFCreator& p) { p.setScaleMode(3); }
// A length of 1 comes out as 2.835.
void millimetres(clsPDFCreator& p) { p.setScaleMode(2); }

}  // namespace

// Values from -255 to 0 are grays, negated and divided by 255: -128 gives 0.502. Positive values
// hold red in the low byte, then green, then blue, so 0x00FF8000 gives 0 0.502 1. In -16777216 the
// low 24 bits are all zero, and it is written as RGB black.
TEST(PdfGraphics, Colours) {
    struct Case {
        qint32 value;
        const char* fill;
        const char* stroke;
    } cases[] = {
        {0, "0 g", "0 G"},
        {-255, "1 g", "1 G"},
        {-128, "0.502 g", "0.502 G"},
        {255, "1 0 0 rg", "1 0 0 RG"},
        {128, "0.502 0 0 rg", "0.502 0 0 RG"},
        {0x00FF8000, "0 0.502 1 rg", "0 0.502 1 RG"},
        {16777215, "1 1 1 rg", "1 1 1 RG"},
        {0x7F0000FF, "1 0 0 rg", "1 0 0 RG"},  // bits above the 24th are ignored
        {-16777216, "0 0 0 rg", "0 0 0 RG"},
    };
    for (const Case& c : cases) {
        const QStringList r = pageRecords([&](clsPDFCreator& p) {
            p.SetColorFill(c.value);
            p.SetColorStroke(c.value);
        });
        EXPECT_EQ(r, QStringList({c.fill, c.stroke})) << c.value;
    }
    // Below -255 the colour has negative components: refused before anything is written.
    const QStringList r = pageRecords([](clsPDFCreator& p) {
        // Caught inside the callback, so the page is still completed and its content can be
        // inspected.
        EXPECT_THROW(p.SetColorFill(-256), AppError);
        EXPECT_THROW(p.SetColorStroke(-1000), AppError);
    });
    EXPECT_TRUE(r.isEmpty());
}

// Caps and joins outside 0 to 2 and a miter limit below 1 are skipped without an exception, so
// eight calls leave five records. Widths and dashes follow the unit, but the miter limit is a
// ratio and stays 10 in centimetres.
TEST(PdfGraphics, LineState) {
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) {
                  p.SetDash(0, 0);
                  p.SetDash(3, 0);
                  p.SetLineCap(1);
                  p.SetLineCap(3);
                  p.SetLineJoin(2);
                  p.SetLineJoin(-1);
                  p.SetMiterLimit(0.5);
                  p.SetMiterLimit(10);
              }),
              QStringList({"[ ] 0 d", "[3 0] 0 d", "1 J", "2 j", "10 M"}));
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) {
                  p.SetLineWidth(1);
                  p.SetDash(1, 2);
              }, {}, millimetres),
              QStringList({"2.835 w", "[2.835 5.669] 0 d"}));
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.SetMiterLimit(10); }, {}, centimetres), QStringList("10 M"));
}

// The options add up: 1 strokes, 2 closes, 4 fills. Filling closes the path by itself, so 6 writes
// only f, while 7 needs b to close the stroke too. Value 8 changes nothing here.
TEST(PdfGraphics, PaintingOperators) {
    struct Case {
        int options;
        QStringList paint;
    } cases[] = {
        {0, {}}, {1, {"S"}}, {2, {"h"}}, {3, {"h", "S"}}, {4, {"f"}}, {5, {"B"}}, {6, {"f"}}, {7, {"b"}}, {15, {"b"}},
    };
    for (const Case& c : cases) {
        const QStringList r = pageRecords([&](clsPDFCreator& p) {
            p.MoveTo(1, 2);
            p.LineTo(3, 4, c.options);
        });
        EXPECT_EQ(r, QStringList({"1 2 m", "3 4 l"}) + c.paint) << c.options;
    }
}

TEST(PdfGraphics, Rectangles) {
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.Rectangle(1, 2, 3, 4, 1, 0); }, {}, centimetres),
              QStringList({"n", "28.346 56.693 85.039 113.386 re", "S"}));
    // A radius above half the smaller side is cut to it: a square becomes a circle.
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.Rectangle(0, 0, 100, 100, 5, 80); }),
              QStringList({"n", "50 0 m", "50 0 l", "77.5 0 100 22.5 100 50 c", "100 50 l",
                           "100 77.5 77.5 100 50 100 c", "50 100 l", "22.5 100 0 77.5 0 50 c", "0 50 l",
                           "0 22.5 22.5 0 50 0 c", "B"}));
    // Curves place their control points at 0.55 of the radius: 190 + 5.5 = 195.5 and 10 - 5.5 =
    // 4.5. The 11 records are n, the move, four pairs of line and curve, and S.
    const QStringList rounded = pageRecords([](clsPDFCreator& p) { p.Rectangle(0, 0, 200, 100, 1, 10); });
    EXPECT_EQ(rounded.value(1), "10 0 m");
    EXPECT_EQ(rounded.value(2), "190 0 l");
    EXPECT_EQ(rounded.value(3), "195.5 0 200 4.5 200 10 c");
    EXPECT_EQ(rounded.size(), 11);
}

// Four curves run anticlockwise from the lowest point, with control points 0.55 * 10 = 5.5 from
// each end.
TEST(PdfGraphics, Circle) {
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.DrawCircle(100, 100, 10, 4); }),
              QStringList({"100 90 m", "105.5 90 110 94.5 110 100 c", "110 105.5 105.5 110 100 110 c",
                           "94.5 110 90 105.5 90 100 c", "90 94.5 94.5 90 100 90 c", "f"}));
}

// The arc is a chain of straight lines, one point per step: 0 to 90 by 30 passes 108.66 105, which
// is 10 times the cosine and sine of 30 degrees from the centre. A pie also joins both ends to the
// centre. A negative step runs downwards; a step pointing away from the end angle gives no arc
// points. The ratio shrinks the second axis before the rotation is applied.
TEST(PdfGraphics, Arcs) {
    struct Case {
        float start, end;
        bool pie;
        qint16 step;
        int options;
        QStringList records;
    } cases[] = {
        {0, 90, false, 30, 1,
         {"n", "100 100 m", "110 100 m", "110 100 l", "108.66 105 l", "105 108.66 l", "100 110 l", "S"}},
        {0, 90, true, 45, 1, {"n", "100 100 m", "110 100 l", "107.071 107.071 l", "100 110 l", "100 100 l", "S"}},
        {0, 90, false, 90, 5, {"n", "100 100 m", "110 100 l", "100 110 l", "100 100 l", "B"}},  // fill: a pie
        {90, 0, false, -90, 1, {"n", "100 100 m", "100 110 m", "100 110 l", "110 100 l", "S"}},
        {90, 0, true, 30, 1, {"n", "100 100 m", "100 100 l", "S"}},  // start beyond the end
    };
    for (const Case& c : cases) {
        const QStringList r = pageRecords(
            [&](clsPDFCreator& p) { p.Arc(100, 100, 10, c.start, c.end, 1, c.pie, 0, c.step, c.options); });
        EXPECT_EQ(r, c.records) << c.start << " " << c.end << " " << c.step;
    }
    // Ratio and rotation: an ellipse 10 x 5 turned by 90 degrees.
    EXPECT_EQ(pageRecords([](clsPDFCreator& p) { p.Arc(0, 0, 10, 0, 90, 0.5f, true, 90, 90, 0); }),
              QStringList({"n", "0 0 m", "0 10 l", "-5 0 l", "0 0 l"}));
}

// A step of 0 would never reach the end angle, so it is refused before even the opening n is
// written.
TEST(PdfGraphics, ArcWithStepZeroIsRefused) {
    const QStringList r = pageRecords([](clsPDFCreator& p) {
        EXPECT_THROW(p.Arc(0, 0, 10, 0, 90, 1, false, 0, 0, 1), AppError);
    });
    EXPECT_TRUE(r.isEmpty());
}
