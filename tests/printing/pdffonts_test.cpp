/*
 * Checks the built-in font metrics and the PDF objects written from them. The metrics tests read
 * the tables directly through PdfCreatorAccess; the font tests load fonts into a PdfFile and
 * compare the creator's resource text and font index, or the finished file's objects by number.
 * That numbering matters throughout: a TrueType font takes two consecutive objects, the font and
 * its descriptor, while a standard font takes one and stays out of the index. The closing tests
 * check that a refused load leaves this state as it was and the file well formed.
 */
#include "pdftestsupport.h"

#include "platform/apperror.h"

#include <gtest/gtest.h>
#include <set>

using A = PdfCreatorAccess;

namespace {

// The values are passed as the family argument of A::Metrics and also index the tables of the
// first test, so their order must match both.
enum Family { Courier = 0, Times = 1, Symbol = 2, Arial = 3 };

// Counting starts at FirstChar, so the zeros stored below it do not add a value. The set is
// sorted, which lets callers read the smallest and largest width from its ends.
std::set<int> distinctWidths(const FontMetrics& m) {
    std::set<int> s;
    for (int c = m.FirstChar; c <= m.LastChar; ++c) s.insert(m.Widths[size_t(c)]);
    return s;
}

}  // namespace

TEST(PdfFontMetrics, RecordsOfEveryFamilyAndStyle) {
    const char* names[] = {"CourierNew", "TimesNewRoman", "Symbol", "Arial"};
    // The style is the index: 1 is bold, 2 is italic, and 3 is both.
    const char* suffix[] = {"", ",Bold", ",Italic", ",BoldItalic"};
    // Rows go by family and columns by style. Arial is the one family here whose missing width
    // changes with the style.
    const int missing[4][4] = {{600, 600, 600, 600}, {333, 333, 333, 333}, {332, 332, 332, 332}, {272, 311, 259, 311}};
    for (int family = 0; family < 4; ++family)
        for (int style = 0; style < 4; ++style) {
            const FontMetrics m = A::Metrics(family, style);
            SCOPED_TRACE(m.FontName.toStdString());
            EXPECT_EQ(m.FontName, QString(names[family]) + suffix[style]);
            EXPECT_EQ(m.FirstChar, family == Symbol ? 30 : 32);
            EXPECT_EQ(m.LastChar, 255);
            EXPECT_EQ(m.MissingWidth, missing[family][style]);
            EXPECT_TRUE(m.Descriptor.startsWith("/Flags "));
            // The blank after the number keeps a longer number with the same leading digits from
            // matching.
            EXPECT_TRUE(m.Descriptor.contains(QString("/MissingWidth %1 ").arg(m.MissingWidth)));
            EXPECT_FALSE(m.Descriptor.endsWith(' '));
            // Widths is indexed by the character code itself, not by its distance from FirstChar,
            // so the codes below the first one must hold 0.
            for (int c = 1; c < m.FirstChar; ++c) EXPECT_EQ(m.Widths[size_t(c)], 0) << c;
            for (int c = m.FirstChar; c <= 255; ++c) {
                // 167 and 1042 are the extremes of the Symbol table; the other families stay
                // within them.
                EXPECT_GE(m.Widths[size_t(c)], 167) << c;
                EXPECT_LE(m.Widths[size_t(c)], 1042) << c;
            }
        }
}

TEST(PdfFontMetrics, Descriptors) {
    EXPECT_EQ(A::Metrics(Courier, 0).Descriptor,
              "/Flags 34 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 109 /StemH 109 /ItalicAngle 0 "
              "/CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 /MaxWidth 600 /AvgWidth 600");
    const FontMetrics tb = A::Metrics(Times, 1);
    // Bold Times has 16418, which is the regular style's 34 plus 16384.
    EXPECT_TRUE(tb.Descriptor.startsWith("/Flags 16418 /FontBBox [-250 -216 1201 1000] "));
    EXPECT_TRUE(tb.Descriptor.endsWith("/MaxWidth 1001 /AvgWidth 401"));
    EXPECT_TRUE(A::Metrics(Arial, 0).Descriptor.startsWith("/Flags 32 /FontBBox [-250 -221 1190 1000] "));
    EXPECT_TRUE(A::Metrics(Arial, 3).Descriptor.contains("/StemV 153 /StemH 153 /ItalicAngle -11 "));
    // Symbol's average width is 601 in style 0 and 600 in style 2, although its sampled widths are
    // the same in the four styles. The descriptor therefore has to be chosen by style and cannot
    // be worked out from the widths.
    EXPECT_TRUE(A::Metrics(Symbol, 0).Descriptor.endsWith("/AvgWidth 601"));
    EXPECT_TRUE(A::Metrics(Symbol, 2).Descriptor.endsWith("/AvgWidth 600"));
}

TEST(PdfFontMetrics, WidthsOfTellingCodes) {
    struct Case {
        int family, code;
        // One width per style, in thousandths of the font size. The Times apostrophe, code 39, is
        // 180 in regular, 278 in bold, 214 in italic and 278 in bold italic.
        int widths[4];
    } cases[] = {
        {Times, 32, {250, 250, 250, 250}},      {Times, 39, {180, 278, 214, 278}},
        {Times, 64, {921, 930, 920, 832}},      {Times, 65, {722, 722, 611, 667}},
        {Times, 87, {944, 1000, 833, 889}},     {Times, 109, {778, 833, 722, 778}},
        {Times, 128, {500, 500, 500, 500}},     {Times, 129, {778, 778, 778, 778}},
        {Times, 132, {444, 500, 556, 500}},     {Times, 153, {980, 1000, 980, 1000}},
        {Times, 159, {722, 722, 556, 611}},     {Times, 160, {250, 250, 250, 250}},
        {Times, 175, {500, 500, 500, 500}},     {Times, 177, {549, 549, 549, 549}},
        {Times, 181, {576, 576, 576, 576}},     {Times, 247, {549, 549, 549, 549}},
        {Times, 255, {500, 500, 444, 444}},     {Times, 127, {778, 778, 778, 778}},
        {Arial, 32, {278, 278, 278, 278}},      {Arial, 39, {191, 238, 191, 238}},
        {Arial, 64, {1015, 975, 1015, 975}},    {Arial, 105, {222, 278, 222, 278}},
        {Arial, 130, {222, 278, 222, 278}},     {Arial, 157, {750, 750, 750, 750}},
        {Arial, 175, {552, 552, 552, 552}},     {Arial, 156, {944, 944, 944, 944}},
        {Arial, 255, {500, 556, 500, 556}},     {Symbol, 30, {600, 600, 600, 600}},
        {Symbol, 39, {439, 439, 439, 439}},     {Symbol, 64, {549, 549, 549, 549}},
        {Symbol, 87, {768, 768, 768, 768}},     {Symbol, 128, {600, 600, 600, 600}},
        {Symbol, 175, {603, 603, 603, 603}},    {Symbol, 181, {713, 713, 713, 713}},
        {Symbol, 240, {600, 600, 600, 600}},    {Symbol, 247, {384, 384, 384, 384}},
        {Courier, 64, {600, 600, 600, 600}},    {Courier, 255, {600, 600, 600, 600}},
    };
    for (const Case& c : cases)
        for (int style = 0; style < 4; ++style)
            EXPECT_EQ(A::Metrics(c.family, style).Widths[size_t(c.code)], c.widths[style])
                << "family " << c.family << " code " << c.code << " style " << style;
}

TEST(PdfFontMetrics, DistinctValuesAndSharedLists) {
    struct Case {
        int family, style;
        // The number of different widths in a whole table, which with its two extremes can reveal
        // a wrong entry at a code that is not sampled above. Courier has fixed pitch, hence 1, 600
        // and 600.
        size_t distinct;
        int smallest, largest;
    } cases[] = {
        {Times, 0, 34, 180, 1000}, {Times, 1, 30, 220, 1000}, {Times, 2, 33, 214, 1000}, {Times, 3, 29, 220, 1000},
        {Arial, 0, 32, 191, 1015}, {Arial, 1, 28, 238, 1000}, {Symbol, 0, 52, 167, 1042}, {Courier, 2, 1, 600, 600},
    };
    for (const Case& c : cases) {
        const std::set<int> s = distinctWidths(A::Metrics(c.family, c.style));
        EXPECT_EQ(s.size(), c.distinct) << c.family << "/" << c.style;
        EXPECT_EQ(*s.begin(), c.smallest);
        EXPECT_EQ(*s.rbegin(), c.largest);
    }
    // Arial's widths depend on weight and not on slant, so regular pairs with italic and bold with
    // bold italic.
    EXPECT_EQ(A::Metrics(Arial, 0).Widths, A::Metrics(Arial, 2).Widths);
    EXPECT_EQ(A::Metrics(Arial, 1).Widths, A::Metrics(Arial, 3).Widths);
    EXPECT_EQ(A::Metrics(Symbol, 0).Widths, A::Metrics(Symbol, 3).Widths);
}

TEST(PdfFontMetrics, StyleOutOfRange) {
    // One value past each end of 0 to 3, so a check of the upper bound alone would not pass.
    for (int style : {4, -1}) {
        try {
            A::Metrics(Times, style);
            // ADD_FAILURE lets the loop go on to the other style, where FAIL would leave the test.
            ADD_FAILURE() << style;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 9);
        }
    }
}

TEST(PdfFonts, ResourcesOfTheCallersFonts) {
    PdfFile f({}, [](clsPDFCreator& p) {
        p.LoadFont("Fnt1", "Times New Roman", 0);
        p.LoadFont("Fnt2", "Arial", 2);
        p.LoadFont("Fnt3", "Courier New", 0);
        p.LoadFontStandard("Fnt4", "Courier New", 3);
    });
    // The first font is object 5. Three TrueType fonts take two objects each, 5 to 10, so the
    // standard font lands on 11 and the page on 12.
    EXPECT_EQ(A::FontResources(f.pdf), "/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt3 9 0 R \r/Fnt4 11 0 R \r");
    // Fnt4 is absent because a standard font gets no index entry; the others are numbered from
    // 0001 in the order of loading.
    EXPECT_EQ(A::FontIndex(f.pdf), "<Fnt1>0001;<Fnt2>0002;<Fnt3>0003;");
    EXPECT_EQ(f.pdf.BeginPage(), 1);
    f.pdf.EndPage();
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty());
    EXPECT_TRUE(objectBody(file, 12).contains("/Type /Page"));  // the first page follows the fonts
    const QByteArray fnt1 = objectBody(file, 5);
    EXPECT_TRUE(fnt1.startsWith("<< /Type /Font \r/Subtype /TrueType\r/Name /Fnt1\r/BaseFont /TimesNewRoman\r"
                                "/FirstChar 32\r/LastChar 255\r/FontDescriptor 6 0 R\r/Encoding /WinAnsiEncoding\r"
                                "/Widths [\r\n250 333 408 500 500 833 778 180 333 333 500 564 250 333 250 278 \r\n"));
    // Codes 32 to 255 are 224 widths, and 16 to a record make 14 records. One more line end
    // follows the opening bracket and one the closing of the object.
    EXPECT_EQ(fnt1.count("\r\n"), 1 + 14 + 1);
    EXPECT_TRUE(fnt1.endsWith("] >>\r\n"));
    EXPECT_TRUE(objectBody(file, 6).startsWith("<<\r/Type /FontDescriptor\r/FontName /TimesNewRoman\r/Flags 34 "));
    EXPECT_TRUE(objectBody(file, 7).contains("/BaseFont /Arial,Italic\r"));
    // The standard font keeps the family as given, without its blanks, and the style's suffix.
    EXPECT_EQ(objectBody(file, 11),
              "<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont /CourierNew,BoldItalic /Encoding /WinAnsiEncoding >>\r\n");
    // Object 4 holds the resources, and it must repeat the same names and object numbers as the
    // text compared above.
    EXPECT_TRUE(objectBody(file, 4).contains("/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt3 9 0 R \r/Fnt4 11 0 R \r>>\r"));
}

TEST(PdfFonts, FamilySelection) {
    struct Case {
        const char* base;
        int style;
        // The family is matched ignoring case, and an unknown one such as Verdana falls back to
        // Arial. The standard font beside it keeps the caller's spelling and loses only its
        // blanks.
        const char* trueType;
        const char* standard;
        // Symbol starts at code 30, so its 226 widths need a 15th record where the others fill 14
        // exactly.
        int widthRecords;
    } cases[] = {
        {"times new roman", 0, "TimesNewRoman", "timesnewroman", 14},
        {"TIMES NEW ROMAN", 1, "TimesNewRoman,Bold", "TIMESNEWROMAN,Bold", 14},
        {"CourierNew", 2, "CourierNew,Italic", "CourierNew,Italic", 14},
        {"Symbol", 0, "Symbol", "Symbol", 15},
        {"Verdana", 1, "Arial,Bold", "Verdana,Bold", 14},
        {"Arial", 3, "Arial,BoldItalic", "Arial,BoldItalic", 14},
    };
    for (const Case& c : cases) {
        PdfFile f({}, [&](clsPDFCreator& p) {
            p.LoadFont("T", c.base, c.style);
            p.LoadFontStandard("S", c.base, c.style);
        });
        const QByteArray file = f.finish();
        // T takes objects 5 and 6, the font and its descriptor, which leaves 7 for S.
        const QByteArray font = objectBody(file, 5);
        // The \r ends the name, so a font written with an extra style suffix would not match.
        EXPECT_TRUE(font.contains(QByteArray("/BaseFont /") + c.trueType + "\r")) << c.base;
        EXPECT_EQ(font.count("\r\n"), 1 + c.widthRecords + 1) << c.base;
        EXPECT_TRUE(objectBody(file, 6).contains(QByteArray("/FontName /") + c.trueType + "\r"));
        EXPECT_TRUE(objectBody(file, 7).contains(QByteArray("/BaseFont /") + c.standard + " ")) << c.base;
    }
}

TEST(PdfFonts, SymbolLastWidthRecordHoldsTwo) {
    PdfFile f({}, [](clsPDFCreator& p) { p.LoadFont("S", "Symbol", 0); });
    const QList<QByteArray> records = objectBody(f.finish(), 5).split('\n');
    // Piece 0 is the dictionary up to the opening bracket, so piece 15 is the 15th record. The 14
    // before it cover 14 * 16 = 224 codes, from 30 to 253.
    EXPECT_EQ(records.value(15), "494 600 \r");  // codes 254 and 255
}

TEST(PdfFonts, BadStyleWritesNothing) {
    // The style must be checked before anything is recorded, as neither the resources nor the
    // index may mention F afterwards.
    PdfFile f({}, [](clsPDFCreator& p) { EXPECT_THROW(p.LoadFont("F", "Arial", 4), AppError); });
    EXPECT_TRUE(A::FontResources(f.pdf).isEmpty());
    EXPECT_TRUE(A::FontIndex(f.pdf).isEmpty());
    f.pdf.LoadFont("G", "Arial", 0);
    // The next good font still gets 0001: the failed load used up no number.
    EXPECT_EQ(A::FontIndex(f.pdf), "<G>0001;");
    EXPECT_TRUE(structureProblems(f.finish()).isEmpty());
}

TEST(PdfFonts, RefusedInsideAPageOrStoredObject) {
    PdfFile f;
    f.pdf.BeginPage();
    EXPECT_THROW(f.pdf.LoadFont("F", "Arial", 0), AppError);
    EXPECT_THROW(f.pdf.LoadFontStandard("F", "Arial", 0), AppError);
    f.pdf.EndPage();
    // A stored object that is still open blocks loading just as an open page does.
    f.pdf.StartObject("O", 0);
    EXPECT_THROW(f.pdf.LoadFont("F", "Arial", 0), AppError);
    f.pdf.EndObject();
    f.pdf.LoadFont("F", "Arial", 0);  // allowed again between pages
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).join("\n").toStdString();
    // The refused attempts took no numbers, so the first accepted font is 0001.
    EXPECT_EQ(A::FontIndex(f.pdf), "<F>0001;");
}

// The index keeps four digits: a 10000th TrueType font would be filed as 0000 and measured with
// another font's widths, so it is refused and changes nothing.
TEST(PdfFonts, TheTenThousandthTrueTypeFontIsRefused) {
    PdfFile f;
    // Pretends that 9998 fonts are loaded, so the next one takes 9999, the last number that fits
    // in four digits.
    A::AssumeTrueTypeFonts(f.pdf, 9998);
    f.pdf.LoadFont("F", "Arial", 0);
    EXPECT_EQ(A::FontIndex(f.pdf), "<F>9999;");
    // Copied before the refused load, so that the comparison after it shows a name or number left
    // behind.
    const QString resources = A::FontResources(f.pdf), index = A::FontIndex(f.pdf);
    EXPECT_THROW(f.pdf.LoadFont("X", "Arial", 0), AppError);
    EXPECT_EQ(A::FontResources(f.pdf), resources);
    EXPECT_EQ(A::FontIndex(f.pdf), index);
    f.pdf.LoadFontStandard("S", "Courier New", 0);  // standard fonts take no index
    EXPECT_TRUE(structureProblems(f.finish()).isEmpty());
}
