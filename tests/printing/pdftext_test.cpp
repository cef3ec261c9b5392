/*
 * Checks text drawing by the exact records it leaves in the content stream, and text measuring by
 * the widths Length returns. Where a width matters, fonts is passed as the declare step, giving
 * one font that can be measured and one that cannot.
 */
#include "pdftestsupport.h"

#include <gtest/gtest.h>

namespace {

void fonts(clsPDFCreator& p) {
    p.LoadFont("Fnt1", "Times New Roman", 0);
    p.LoadFontStandard("Fnt4", "Courier New", 3);
}

}  // namespace

// Rotation 0 places the text with Td; other angles write a Tm matrix, 90 giving cosine 0 and sine
// 1. No font is declared here, and the records still name Fnt1.
TEST(PdfText, DrawTextRecords) {
    struct Case {
        float rotation;
        const char* text;
        const char* position;
        const char* shown;
    } cases[] = {
        {0, "Net (EUR)", "10 20 Td", "(Net \\(EUR\\)) Tj"},
        {90, "a\\b", "0 1 -1 0 10 20 Tm", "(a\\\\b) Tj"},
        {360, "", "1 0 0 1 10 20 Tm", "() Tj"},  // the test is for 0, not for whole turns
    };
    for (const Case& c : cases) {
        const QStringList r = pageRecords([&](clsPDFCreator& p) {
            float x = 10;
            p.DrawText(x, 20, c.text, "Fnt1", 12, 0, c.rotation);
        });
        EXPECT_EQ(r, QStringList({"BT", "/Fnt1 12 Tf", c.position, c.shown, "ET"})) << c.rotation;
    }
}

TEST(PdfText, AccentedTextIsOneByteEach) {
    PdfFile f;
    f.pdf.BeginPage();
    float x = 0;
    f.pdf.DrawText(x, 0, QString::fromUtf8("è€"), "Fnt1", 10, 0, 0);
    f.pdf.EndPage();
    const QByteArray file = f.finish();
    // Both characters take more than one byte in UTF-8, so these bytes show the single-byte
    // encoding; structureProblems then confirms that the stream length matches the bytes written.
    EXPECT_TRUE(file.contains("(\xE8\x80) Tj\r\n"));
    EXPECT_TRUE(structureProblems(file).isEmpty());
}

// Alignment 1 moves x back by the whole width (100 - 11.94 = 88.06), 2 by half of it (100 - 5.97 =
// 94.03), and 5 leaves it.
TEST(PdfText, AlignmentShiftsAndWritesBackX) {
    // "ab " in Times at size 10 is 11.94 points wide.
    struct Case {
        int alignment;
        float x;
        const char* position;
    } cases[] = {{1, 100 - 11.94f, "88.06 20 Td"}, {2, 100 - 5.97f, "94.03 20 Td"}, {5, 100, "100 20 Td"}};
    for (const Case& c : cases) {
        float x = 100;
        const QStringList r = pageRecords(
            [&](clsPDFCreator& p) { p.DrawText(x, 20, "ab ", "Fnt1", 10, c.alignment, 0); }, fonts);
        EXPECT_FLOAT_EQ(x, c.x) << c.alignment;
        EXPECT_EQ(r.value(2), c.position);
    }
    float x = 100;  // a standard font cannot be measured
    pageRecords([&](clsPDFCreator& p) { p.DrawText(x, 20, "ab ", "Fnt4", 10, 1, 0); }, fonts);
    EXPECT_EQ(x, 100);
}

TEST(PdfText, LengthFollowsTextState) {
    PdfFile f({}, fonts);
    f.pdf.BeginPage();
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "Fnt1", 10), 11.94f);
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "FNT1", 10), 11.94f);
    EXPECT_EQ(f.pdf.Length("", "Fnt1", 10), 0);
    EXPECT_EQ(f.pdf.Length("ab", "Fnt4", 10), 0);
    EXPECT_EQ(f.pdf.Length("ab", "Nope", 10), 0);
    EXPECT_FLOAT_EQ(f.pdf.Length("\n", "Fnt1", 1000), 333);  // below FirstChar: MissingWidth
    EXPECT_FLOAT_EQ(f.pdf.Length(QString::fromUtf8("€"), "Fnt1", 1000), 500);
    // The settings add up: the one space adds 2, the three characters add 1 each (13.94 to 16.94),
    // and scaling to 50 % halves the sum to 8.47.
    f.pdf.SetWordSpacing(2);
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "Fnt1", 10), 13.94f);
    f.pdf.SetCharSpacing(1);
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "Fnt1", 10), 16.94f);
    f.pdf.SetTextHorizontalScaling(50);
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "Fnt1", 10), 8.47f);
    f.pdf.EndPage();
    f.pdf.BeginPage();  // a new page resets the kept state
    EXPECT_FLOAT_EQ(f.pdf.Length("ab ", "Fnt1", 10), 11.94f);
    f.pdf.EndPage();
    f.finish();

    PdfFile cm([](clsPDFCreator& p) { p.setScaleMode(3); },
               [](clsPDFCreator& p) { p.LoadFont("F", "Courier New", 0); });
    // Three characters of 6 points are 18 points, or 0.635 cm.
    EXPECT_NEAR(cm.pdf.Length("abc", "F", 10), 18 / 72.0 * 2.54, 1e-5);  // in the current unit
}

TEST(PdfText, TextStateRecords) {
    const QStringList r = pageRecords([](clsPDFCreator& p) {
        p.SetWordSpacing(2);
        p.SetCharSpacing(0.5);
        p.SetTextHorizontalScaling(50);
        p.SetTextRenderingMode(2);
        p.SetTextRenderingMode(3);   // out of range: nothing
        p.SetTextRenderingMode(-1);
    });
    // The whole list is compared, so a record left by a refused mode would fail the test.
    EXPECT_EQ(r, QStringList({"2 Tw", "0.5 Tc", "50 Tz", "2 Tr"}));
}
