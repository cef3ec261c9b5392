/*
 * Drives clsPDFCreator from its number, text and unit helpers up to whole documents, and compares
 * the bytes written with exact expected text. PdfFile holds the creator in pdf, takes an optional
 * lambda that sets properties, and gives the file's bytes from finish. objectBody then picks out
 * one object by number, while structureProblems lists faults in the file as a whole. Object
 * numbers are fixed by the order of calls, so an added object shifts the numbers expected here.
 * The error tests use ModalScript, which must hold its answers before the call that opens a box.
 */
#include "pdftestsupport.h"
#include "sitefixture.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include "modalscript.h"
#include <gtest/gtest.h>

using A = PdfCreatorAccess;

// Halves go to the even digit (2.5 gives 2, 3.5 gives 4), and trailing zeros are dropped, so 842
// with three decimals stays 842. A value that rounds to zero loses its minus sign: -0.0001 gives
// 0. The last row, 1e20, keeps its three zeros.
TEST(PdfNumbers, FormatPdfNumber) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {842, 3, "842"},           {907.0866, 3, "907.087"}, {2.5, 0, "2"},       {3.5, 0, "4"},
        {-0.25, 1, "-0.2"},        {0.502, 3, "0.502"},      {128 / 255.0, 3, "0.502"},
        {-0.0001, 3, "0"},         {0.0004, 3, "0"},         {0.05, 3, "0.05"},   {-56.6929, 3, "-56.693"},
        {28.346457, 3, "28.346"},  {1000000.5, 3, "1000000.5"}, {-3, 3, "-3"},
        {0.001, 3, "0.001"},       {-0.0123, 4, "-0.0123"},  {1e-25, 30, "0.0000000000000000000000001"},
        {12.3456789, 6, "12.345679"}, {1e20, 3, "100000000000000000000.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(A::FormatPdfNumber(c.value, qint16(c.decimals)), c.text) << c.value << " " << c.decimals;

    // The default locale belongs to the whole process, so it is put back below. With the Italian
    // one, a locale-aware conversion would write 907,087, which PDF can't read as a number.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));  // decimal comma
    EXPECT_EQ(A::FormatPdfNumber(907.0866, 3), "907.087");
    QLocale::setDefault(saved);
}

// Backslashes and both parentheses each gain a backslash, so the two characters of the third row
// become four.
TEST(PdfStrings, EscapePdfString) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"Net (EUR)", u"Net \\(EUR\\)"},
        {u"a\\b", u"a\\\\b"},
        {u"\\(", u"\\\\\\("},
        {u"(senza titolo)", u"\\(senza titolo\\)"},
        {u"riga\runo è", u"riga\runo è"},  // line breaks and accents pass unchanged
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(A::EscapePdfString(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

// Four bytes become five characters, and a last group of n bytes becomes n + 1: "Ma" gives 9jn. A
// group of four zero bytes is shortened to z only where it ends the data; earlier ones are spelt
// !!!!!. Zero bytes in a literal need the explicit length, since QByteArray would otherwise stop
// at the first.
TEST(PdfAscii85, Encode) {
    struct Case {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(8, '\0'), "!!!!!z~>"},
        {QByteArray(1, '\0'), "!!~>"},
        {QByteArray(), "~>"},
        {"Man ", "9jqo^~>"},
        {"Ma", "9jn~>"},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), "s8W-!~>"},
        {QByteArray("\0\0\0\0x", 5), "!!!!!GQ~>"},
    };
    for (const Case& c : cases) EXPECT_EQ(A::ASCII85Encode(c.in), c.out) << c.in.toHex().constData();
}

TEST(PdfUnits, ConvertToAndFromPoints) {
    struct Case {
        int mode;
        float value, points;
    } cases[] = {{0, 10, 10}, {1, 1, 72}, {2, 25.4f, 72}, {3, 2.54f, 72}, {3, 32, 907.08661f}, {7, 5, 0}};
    for (const Case& c : cases) {
        clsPDFCreator p;
        p.setScaleMode(c.mode);
        EXPECT_FLOAT_EQ(A::ConvertToPoints(p, c.value), c.points) << c.mode;
        // An unknown mode gives 0 both ways, so there is no round trip to check. The reverse call
        // then takes 72, not 0, to show that the zero comes from the mode.
        if (c.points != 0) EXPECT_NEAR(A::ConvertFromPoints(p, c.points), c.value, 1e-5) << c.mode;
        else EXPECT_EQ(A::ConvertFromPoints(p, 72), 0.0f);
    }
}

namespace {

// The catalog names object 3 as /Pages, whatever the document holds.
QByteArray pageTree(const QByteArray& file) { return objectBody(file, 3); }

}  // namespace

TEST(PdfFrame, DefaultsAndEmptyDocument) {
    // The creation date follows this clock: 5 March 2026, 9:07:03 becomes 20260305090703 in object
    // 1.
    platform::ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
    platform::ScopedClock scoped(clock);
    PdfFile f;
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).join("\n").toStdString();
    const QByteArray tree = pageTree(file);
    EXPECT_TRUE(tree.contains("/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r/Kids [ ]")) << tree.constData();
    EXPECT_TRUE(tree.contains("/Count 0\r"));
    EXPECT_EQ(objectBody(file, 4), "<<\r/ProcSet [/PDF /Text ]\r>>\r\n");
    EXPECT_EQ(objectBody(file, 1), "<<\r/Title (\\(senza titolo\\))\r/Author (Vexano)\r/Creator  (Vexano PDFCreator)\r\r"
                                   "/CreationDate (D:20260305090703+01'00')\r>>\r\n");
    EXPECT_EQ(objectBody(file, 2), "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r"
                                   "/Lang (it) \r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true "
                                   "/HideWindowUI false >>\r>>\r\n");
    EXPECT_TRUE(file.endsWith("%%EOF\r\r\n"));
    // The size is one more than the highest object number, because the free entry 0 counts too.
    EXPECT_TRUE(file.contains("trailer\r<<\r/Size 5\r/Info 1 0 R\r/Root 2 0 R\r>>\r\n"));
}

TEST(PdfFrame, PaperMarginOrientation) {
    PdfFile f([](clsPDFCreator& p) {
        p.setTitle("a\\b (c) é");
        p.setScaleMode(3);
        p.setPaperSize(0);
        p.setPaperHeight(32);
        p.setMargin(1);
        p.setOrientation(1);
    });
    const QByteArray file = f.finish();
    const QByteArray tree = pageTree(file);
    // With paper size 0 the height is the one set, 32 cm or 907.087 points. The 1 cm margin moves
    // each side of the crop box in by 28.346: 595.2 - 28.346 = 566.854. Orientation adds /Rotate
    // and leaves width and height unswapped.
    EXPECT_TRUE(tree.contains("/MediaBox [0 0 595.2 907.087]\r/CropBox [28.346 28.346 566.854 878.74]\r/Rotate 90\r"))
        << tree.constData();
    // The accented letter is written as one Latin-1 byte, E9, not as UTF-8.
    EXPECT_TRUE(objectBody(file, 1).contains(QByteArray("/Title (a\\\\b \\(c\\) \xE9)\r")));
}

TEST(PdfFrame, PaperSizes) {
    struct Case {
        int code;
        const char* box;
    } cases[] = {{1, "0 0 842 1190.5"}, {2, "0 0 612 792"}, {3, "0 0 612 864"}, {9, "0 0 100 200"}};
    // Every case sets 100 x 200, so codes 1 to 3 show that a named size overrides it, and code 9
    // that an unlisted one falls back to it.
    for (const Case& c : cases) {
        PdfFile f([&](clsPDFCreator& p) {
            p.setPaperWidth(100);
            p.setPaperHeight(200);
            p.setPaperSize(c.code);
        });
        EXPECT_TRUE(pageTree(f.finish()).contains(QByteArray("/MediaBox [") + c.box + "]")) << c.code;
    }
}

TEST(PdfFrame, PagesObjectNumbersAndLengths) {
    PdfFile f;
    EXPECT_EQ(f.pdf.BeginPage(), 1);
    float x = 10;
    f.pdf.DrawText(x, 20, "Perché", "Fnt1", 12, 0, 0);
    f.pdf.EndPage();
    EXPECT_EQ(f.pdf.BeginPage(), 2);
    f.pdf.EndPage();
    EXPECT_EQ(f.pdf.Pages(), 2);
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).join("\n").toStdString();
    // The frame takes objects 1 to 4, then each page takes three: the page, its contents and the
    // contents' length. Page one has 5, 6 and 7, page two 8, 9 and 10, hence 11 xref entries with
    // entry 0.
    EXPECT_EQ(objectBody(file, 5), "<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>\r\n");
    EXPECT_TRUE(objectBody(file, 6).startsWith("<< /Length 7 0 R >>\rstream\r\nBT\r\n"));
    EXPECT_EQ(objectBody(file, 10).trimmed(), "0");  // the empty second page
    EXPECT_TRUE(pageTree(file).contains("/Kids [5 0 R 8 0 R  ]"));
    EXPECT_TRUE(file.contains("xref\r\n0 11\r\n0000000000 65535 f\r\n"));
}

// A list of a year's lines runs to tens of thousands of pages, three objects each: the document
// is written whole past 32,767 objects (it was refused there and the print wrote no file).
TEST(PdfFrame, DocumentOfElevenThousandPages) {
    PdfFile f;
    // Makes 4 + 3 * 11000 = 33004 objects, just past the 16-bit signed limit of 32767.
    constexpr int kPages = 11000;
    for (int i = 1; i <= kPages; ++i) {
        // An assert, so that a page number gone wrong stops the test at once and not after
        // thousands of failures.
        ASSERT_EQ(f.pdf.BeginPage(), i);
        f.pdf.EndPage();
    }
    EXPECT_EQ(f.pdf.Pages(), kPages);
    const QByteArray file = f.finish();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).mid(0, 5).join("\n").toStdString();
    const int last = 4 + 3 * kPages;  // the frame's four objects, then each page's three
    EXPECT_EQ(objectBody(file, last - 2), QByteArray("<<\r/Type /Page\r/Parent 3 0 R\r/Contents ") +
                                              QByteArray::number(last - 1) + " 0 R\r>>\r\n");
    EXPECT_TRUE(file.contains("/Count " + QByteArray::number(kPages) + "\r"));
    EXPECT_TRUE(file.contains("xref\r\n0 " + QByteArray::number(last + 1) + "\r\n"));
}

// A chosen file is new each time, owner-only, in this user's own folder (mode 0700, not a link),
// so no other user can plant or read it.
TEST(PdfFrame, ChosenFileIsPrivate) {
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        clsPDFCreator p;
        QString name;
        // An empty name asks the class to choose one, and it hands the choice back through the
        // argument.
        p.InitPDFFile(name);
        p.ClosePDFFile();
        names << name;
        const QFileInfo info(name);
        EXPECT_EQ(info.absolutePath(), platform::privateTempFolder());
        EXPECT_TRUE(info.fileName().startsWith("~") && info.fileName().endsWith(".pdf")) << name.toStdString();
        EXPECT_GT(info.size(), 0);
        EXPECT_EQ((info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)).toInt(), 0);
    }
    // The first file still exists when the second name is chosen, so the two can't share one.
    EXPECT_NE(names[0], names[1]);
    const QFileInfo folder(platform::privateTempFolder());
    EXPECT_FALSE(folder.isSymLink());
    EXPECT_EQ((folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::WriteGroup))
                  .toInt(),
              0);
    // These files lie in the user's real temporary folder, which no QTemporaryDir clears.
    for (const QString& n : names) QFile::remove(n);
}

TEST(PdfFrame, SecondDocumentOnOneObjectStartsAfresh) {
    QTemporaryDir dir;
    clsPDFCreator p;
    QString first = dir.filePath("a.pdf"), second = dir.filePath("b.pdf");
    p.InitPDFFile(first);
    p.LoadFont("Fnt1", "Arial", 0);
    p.BeginPage();
    // At this point the first document has a loaded font and an open page. Neither may pass to the
    // second: its count is 1 and it has no /Font entry.
    p.InitPDFFile(second);  // the first file is left unfinished
    p.BeginPage();
    p.EndPage();
    p.ClosePDFFile();
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_TRUE(structureProblems(file).isEmpty());
    EXPECT_TRUE(file.contains("/Count 1\r"));
    EXPECT_FALSE(file.contains("/Font"));
}

// The program's own box asks, its keys Ignora, Riprova and Termina: Termina ends the document;
// Ignora goes on with the next step, which fails in turn and asks again.
TEST(PdfFrame, CannotCreateFileAsksAndAbortStopsTheDocument) {
    SiteFixture site;
    // One key per box expected: Termina at once shows one box, while Ignora followed by Termina
    // shows two.
    const QStringList cases[] = {{"cmdAnnulla"}, {"CmdOk", "cmdAnnulla"}};
    for (const QStringList& keys : cases) {
        ModalScript script;
        for (const QString& key : keys) script.expect("FrmNewMsgBox").click(key);
        // A global count, set to 0 for each case. It ends at 1 in both, even where two boxes were
        // shown.
        NumeroErrore = 0;
        clsPDFCreator p;
        QString name = site.path("NoSuchFolder/x.pdf");
        p.InitPDFFile(name);
        ASSERT_EQ(script.shown().size(), keys.size());
        for (const ShownDialog& box : script.shown()) {
            EXPECT_EQ(box.texts["LblTitolo"], QString::fromUtf8("Il file risulta già Aperto! Chiudere e riprovare!"));
            EXPECT_EQ(box.texts["CmdOk"] + "|" + box.texts["CmdRiprova"] + "|" + box.texts["cmdAnnulla"], "Ignora|Riprova|Termina");
        }
        EXPECT_EQ(NumeroErrore, 1);
        const QString log = QString::fromLatin1(site.readFile("DataBase/Errori.ini"));
        EXPECT_TRUE(log.contains("*-Modulo_FUNZIONI-pdf-]")) << log.toStdString();
    }
}

TEST(PdfFrame, RetryRunsTheFailedStepAgain) {
    SiteFixture site;
    // The folder doesn't exist yet, so the first attempt to create the file fails. The scripted
    // step makes it while the box is open, and the retry then succeeds with no second box.
    const QString folder = site.path("Later");
    ModalScript script;
    script.expect("FrmNewMsgBox").then([&](Form&) { QDir().mkpath(folder); }).click("CmdRiprova");  // the user frees the file, then retries
    clsPDFCreator p;
    QString name = folder + "/x.pdf";
    p.InitPDFFile(name);
    EXPECT_EQ(script.shown().size(), 1);
    p.ClosePDFFile();
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(structureProblems(f.readAll()).isEmpty());
}

// Value 2 places the object on even pages and 4 on odd ones. Value 8 takes page 1 away unless 1 is
// set as well, so 14 gives pages 2 to 7 and 15 gives all seven. Alone, 1 and 8 place nothing.
TEST(PdfStoredObjects, AutomaticPlacementByOptions) {
    struct Case {
        int options;
        const char* pages;  // pages 1..7 that show the object
    } cases[] = {
        {7, "1234567"}, {15, "1234567"}, {12, "357"}, {4, "1357"}, {2, "246"},
        {1, ""},        {0, ""},         {8, ""},    {6, "1234567"}, {14, "234567"},
    };
    for (const Case& c : cases) {
        PdfFile f;
        f.pdf.StartObject("Obj", c.options);
        f.pdf.EndObject();
        for (int i = 0; i < 7; ++i) {
            f.pdf.BeginPage();
            f.pdf.EndPage();
        }
        const QList<QStringList> streams = streamRecords(f.finish());
        // The object is defined before the first page, so its own stream comes at index 0 and each
        // page's index equals its number.
        ASSERT_EQ(streams.size(), 8);
        QString shown;
        for (int page = 1; page <= 7; ++page)
            if (streams[page] == QStringList("/Obj Do")) shown += QString::number(page);
            else EXPECT_TRUE(streams[page].isEmpty());
        EXPECT_EQ(shown, c.pages) << c.options;
    }
}

TEST(PdfStoredObjects, DefinedAfterTheLastPage) {
    PdfFile f([](clsPDFCreator& p) {
        p.setScaleMode(3);
        p.setPaperHeight(32);
    });
    f.pdf.LoadFont("Fnt1", "Times New Roman", 0);
    for (int i = 0; i < 2; ++i) {
        f.pdf.BeginPage();
        // Drawn by name before the object exists. This works because the name is looked up in the
        // resources, which list objects defined after the last page too.
        f.pdf.DrawObject("Footers");
        f.pdf.EndPage();
    }
    f.pdf.StartObject("Footers", 0);
    float x = 18;
    f.pdf.DrawText(x, 1, "di 2", "Fnt1", 8, 0, 0);
    f.pdf.EndObject();
    f.pdf.StartObject("Second", 0);
    f.pdf.EndObject();
    const QByteArray file = f.finish();
    EXPECT_TRUE(structureProblems(file).isEmpty()) << structureProblems(file).join("\n").toStdString();
    // The frame and two pages take ten numbers and the font two, so the first form is 13, its
    // length 14 and the second form 15. The second is listed though it is empty and never drawn.
    EXPECT_EQ(A::ObjectResources(f.pdf), "/Footers 13 0 R \r/Second 15 0 R \r");
    const QByteArray form = objectBody(file, 13);
    EXPECT_TRUE(form.startsWith("<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /Footers\r"
                                "/BBox [0 0 595.2 907.087]\r/Matrix [1 0 0 1 0 0]\r/Length 14 0 R >>\rstream\r\n"))
        << form.constData();
    EXPECT_TRUE(objectBody(file, 4).contains("/XObject <<\r\r/Footers 13 0 R \r/Second 15 0 R \r>>\r"));
}

TEST(PdfStoredObjects, RefusedInsideAPage) {
    PdfFile f;
    f.pdf.BeginPage();
    // The refusal must leave the open page usable: it is closed normally afterwards and the file
    // is still well formed.
    EXPECT_THROW(f.pdf.StartObject("X", 7), AppError);
    f.pdf.EndPage();
    EXPECT_TRUE(structureProblems(f.finish()).isEmpty());
}
