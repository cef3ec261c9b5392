// One document with text in every font, shapes, a stored object and images, checked by walking
// its structure and by the outside PDF tools.
#include "pdftestsupport.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The list form lets zero bytes through, which a C string would take as its end; char(v) keeps the
// low eight bits, so 255 is stored as 0xFF.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b += char(v);
    return b;
}

// Draws the same content on two pages and returns the finished file. Fonts come first because
// LoadFont refuses to run inside a page or a stored object.
QByteArray writeDocument(PdfFile& f, const QString& bmpPath) {
    clsPDFCreator& p = f.pdf;
    p.LoadFont("Fnt1", "Times New Roman", 0);
    p.LoadFont("Fnt2", "Arial", 2);
    p.LoadFont("Fnt3", "Courier New", 0);
    p.LoadFontStandard("Fnt4", "Courier New", 3);
    p.LoadFont("Fnt5", "Symbol", 0);
    EXPECT_TRUE(p.LoadImgFromBMPFile("Img2", bmpPath, 0));
    p.setEncodeASCII85(true);
    // 8 by 2 pixels at one bit each take one byte a row, here 0x0F and 0xF0; the second array is
    // the palette, black then white. ASCII85 is on for this image alone, so the file mixes both
    // encodings.
    p.LoadImgFromArray("Img3", bytes({0x0F, 0xF0}), bytes({0, 0, 0, 255, 255, 255}), 8, 2, 1, 0);
    p.setEncodeASCII85(false);
    p.StartObject("Intestazione", 7);
    p.Rectangle(1, 29, 19, 2, 1, 0.5f);
    p.EndObject();
    for (int page = 1; page <= 2; ++page) {
        p.BeginPage();
        float x = 2;
        p.DrawText(x, 27, QString::fromUtf8("Città perché già Però"), "Fnt1", 12, 0, 0);
        x = 19;
        p.DrawText(x, 26, "Totale (EUR) 12,50", "Fnt2", 10, 1, 0);
        x = 10.5f;
        p.DrawText(x, 25, "Riga centrata", "Fnt3", 10, 2, 0);
        // x is set again before each text, even to the same value, so that no position depends on
        // what an earlier call left in it.
        x = 2;
        p.DrawText(x, 24, "Grassetto corsivo", "Fnt4", 10, 0, 0);
        x = 2;
        // Symbol shows these codes as Greek letters, which is why "abc" is not among the strings
        // looked for afterwards.
        p.DrawText(x, 23, "abc", "Fnt5", 10, 0, 0);
        x = 2;
        p.DrawText(x, 20, "Pagina " + QString::number(page), "Fnt1", 8, 0, 90);
        p.SetColorStroke(255);
        p.SetColorFill(-200);
        p.SetLineWidth(0.05f);
        p.SetDash(0.2f, 0.1f);
        p.Rectangle(2, 15, 8, 4, 7, 1);
        p.SetDash(0, 0);
        p.DrawCircle(14, 17, 2, 5);
        p.Arc(5, 10, 2, 0, 270, 0.5f, false, 30, 10, 1);
        p.Arc(12, 10, 2, 0, 90, 1, true, 0, 15, 4);
        p.MoveTo(2, 6);
        p.Curve(5, 8, 8, 4, 11, 6, 1);
        p.DrawImg("Img2", 2, 5, 3, 3);
        p.DrawImg("Img3", 6, 5, 3, 1);
        // Refers to an object that is stored only after the last page, so the name has to be
        // resolved late. This is how a page count can stand on pages already written.
        p.DrawObject("Totale");
        p.EndPage();
    }
    p.StartObject("Totale", 0);
    float x = 15;
    p.DrawText(x, 1, "di 2", "Fnt1", 8, 0, 0);
    p.EndObject();
    return f.finish();
}

}  // namespace

TEST(PdfDocument, ValidForOutsideReaders) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath("logo.bmp");
    QFile b(bmp);
    b.open(QIODevice::WriteOnly);
    // Pixels are in blue, green, red order, so the first row is red, green, blue. Three of them
    // make nine bytes, which the BMP format pads to twelve, so the loader has to step over the
    // padding.
    b.write(makeBitmap(3, 2, 24, {bytes({0, 0, 255, 0, 255, 0, 255, 0, 0}), bytes({255, 255, 255, 0, 0, 0, 9, 9, 9})}));
    // Closing flushes the bitmap to disk before writeDocument loads it by path.
    b.close();

    PdfFile f([](clsPDFCreator& p) {
        // Parentheses delimit PDF strings and need escaping, and the accents need an encoding;
        // both must come back intact from pdfinfo.
        p.setTitle(QString::fromUtf8("Prova (àèé)"));
        p.setScaleMode(3);
        p.setPaperSize(0);
        p.setPaperHeight(32);
        p.setMargin(0);
        p.setOrientation(0);
    });
    const QByteArray file = writeDocument(f, bmp);

    const QStringList problems = structureProblems(file);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    QByteArray out;
    // A missing tool fails the test here rather than letting the check be skipped unnoticed.
    ASSERT_FALSE(QStandardPaths::findExecutable("qpdf").isEmpty()) << "qpdf is not installed";
    EXPECT_EQ(runTool("qpdf", {"--check", f.path}, &out), 0) << out.constData();
    EXPECT_FALSE(out.contains("WARNING")) << out.constData();

    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext is not installed";
    EXPECT_EQ(runTool("pdftotext", {"-enc", "UTF-8", f.path, "-"}, &out), 0) << out.constData();
    const QString text = QString::fromUtf8(out);
    for (const char* expected : {"Città perché già Però", "Totale (EUR) 12,50", "Riga centrata", "Grassetto corsivo",
                                 "di 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Drawn once on each page, so two hits show that both pages carry their text.
    EXPECT_EQ(text.count(QString::fromUtf8("Città perché già Però")), 2);

    EXPECT_EQ(runTool("pdfinfo", {f.path}, &out), 0) << out.constData();
    EXPECT_TRUE(QString::fromUtf8(out).contains(QString::fromUtf8("Prova (àèé)"))) << out.constData();
    EXPECT_TRUE(QString::fromUtf8(out).contains(QRegularExpression("Pages: +2\\n"))) << out.constData();
}

// The document information reads right in outside readers: PDFDocEncoding where every character
// has a code there (the en dash, curly quotes and euro differ from Windows-1252), else UTF-16BE.
TEST(PdfDocument, InformationStringsInTheirEncoding) {
    struct Case {
        QString title;
        // The exact bytes expected after /Title. In the first case the en dash becomes 0x85, the
        // curly quotes 0x8D and 0x8E and the euro 0xA0; its literal is split before "Blu" because
        // B would be read as another hex digit. One Greek letter or emoji moves the whole string
        // to UTF-16BE behind the FEFF mark, and the pizza sign, beyond 16 bits, takes the pair
        // D83C DF55.
        QByteArray stored;
    } cases[] = {
        {QString::fromUtf8("Conto – Sala “Blu” 12 € (àè)"), "(Conto \x85 Sala \x8d" "Blu\x8e 12 \xa0 \\(\xe0\xe8\\))"},
        {QString::fromUtf8("Ελλάδα — Menù"), "<FEFF039503BB03BB03AC03B403B1002020140020004D0065006E00F9>"},
        {QString::fromUtf8("Piatto 🍕"), "<FEFF00500069006100740074006F0020D83CDF55>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        PdfFile f([&](clsPDFCreator& p) { p.setTitle(c.title); });
        f.pdf.BeginPage();
        f.pdf.EndPage();
        const QByteArray file = f.finish();
        // Object 1 is the information dictionary. The closing \r pins the end of the string, so
        // extra bytes after it would fail.
        EXPECT_TRUE(objectBody(file, 1).contains("/Title " + c.stored + "\r")) << objectBody(file, 1).constData();
        QByteArray out;
        EXPECT_EQ(runTool("pdfinfo", {"-enc", "UTF-8", f.path}, &out), 0) << out.constData();
        // The title is escaped because its parentheses would otherwise form a regex group and
        // match nothing literal.
        EXPECT_TRUE(QString::fromUtf8(out).contains(QRegularExpression("Title: +" + QRegularExpression::escape(c.title) + "\n")))
            << out.constData();
    }
}
