#include "printing/previewoutputs.h"

#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/wordprocessor.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

// Columns as many characters wide as their twips allow (one per 132, halves to even); hidden
// and narrow columns are not typed at all, not even their tab; long texts stay whole.
TEST(CreaFileWord, TypedColumns) {
    SiteFixture site;
    ListModel list;
    list.addColumn("A", 1320);
    list.addColumn("Nascosta", 0);
    list.addColumn("B", 1518);  // 11.5 characters: 12
    list.addColumn("C", 1386);  // 10.5 characters: 10
    list.addColumn("Stretta", 100);  // under one character
    ListItem& row = list.add("abc");
    row.setSubItems(1, "invisibile");
    row.setSubItems(2, "x");
    row.setSubItems(3, "testo molto lungo");
    row.setSubItems(4, "y");
    const WordDocument doc = wordDocumentOf(list, 5);
    EXPECT_EQ(doc.typedText(), "abc" + QString(7, ' ') + "\t" + "x" + QString(11, ' ') + "\t" + "testo molto lungo\t\r\n");
    EXPECT_EQ(wordDocumentOf(list, 1).typedText(), "abc       \t\r\n");
}

TEST(CreaFileWord, FontOfTheMenus) {
    SiteFixture site;
    ListModel list;
    EXPECT_EQ(wordDocumentOf(list, 1).fontName, "Verdana");
    EXPECT_EQ(wordDocumentOf(list, 1).fontSize, 10);
    site.setIni("SetUp.ini", "FontMenù", "FontNome", "Arial");
    site.setIni("SetUp.ini", "FontMenù", "Bold", "vero");
    site.setIni("SetUp.ini", "FontMenù", "Corsivo", "Vero");
    const WordDocument doc = wordDocumentOf(list, 1);
    EXPECT_EQ(doc.fontName, "Arial");
    EXPECT_FALSE(doc.bold);
    EXPECT_TRUE(doc.italic);
}

// Without a word processor installed the document is rich text, and it reads back.
TEST(CreaFileWord, WrittenOnTheBaseDocumentAndReadBack) {
    SiteFixture site;
    site.writeFile("Dati/ModelloDoc.Doc", "{\\rtf1 base}");
    const QString path = station().databaseRoot + "\\Files\\Prova.rtf";
    site.writeFile("Files/.keep", "");
    platform::TypedDocument doc;
    doc.text = "Perù {1}\tabc\r\nriga 2\r\n";
    writeWordOnBase(path, "CreaFileWord", doc);
    EXPECT_EQ(platform::wordProcessor().readText(platform::localPath(path)), "Perù {1}\tabc\rriga 2\rbase");  // the base follows
    EXPECT_FALSE(site.errorLog().contains("CreaFileWord"));
}

// The base document's letterhead and page stay: the text is typed at its start, in the font of the
// menus, and the base itself is not changed. A lone carriage return (the paragraphs of a letter
// model) is a paragraph of its own, as a carriage return and line feed is.
TEST(CreaFileWord, TypedAtTheStartOfTheBaseDocument) {
    SiteFixture site;
    const QByteArray base = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
                            "\\paperw11906\\paperh16838\\margl1134 \\pard\\f0\\fs28 Ditta Rossi\\par\r\n}";
    site.writeFile("Dati/ModelloDoc.Doc", base);
    site.writeFile("Files/.keep", "");
    const QString path = station().databaseRoot + "\\Files\\Lettera.rtf";
    platform::TypedDocument doc;
    doc.fontName = "Arial";
    doc.text = "Spett.\rBar Sport\r\nPisa\r\n";
    writeWordOnBase(path, "CreaFileWord", doc);
    EXPECT_EQ(platform::wordProcessor().readText(platform::localPath(path)), "Spett.\rBar Sport\rPisa\rDitta Rossi\r");
    EXPECT_EQ(site.readFile("Dati/ModelloDoc.Doc"), base);
    QFile out(platform::localPath(path));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    EXPECT_TRUE(written.contains("\\paperw11906\\paperh16838\\margl1134"));
    EXPECT_TRUE(written.contains("{\\f1\\fnil Arial;}"));
    EXPECT_TRUE(written.indexOf("Spett.") < written.indexOf("Ditta Rossi"));
    EXPECT_FALSE(site.errorLog().contains("CreaFileWord"));

    doc.baseFormatting = true;  // a letter: typed as the base document starts, no font of its own
    writeWordOnBase(path, "ApriFileWord", doc);
    QFile letter(platform::localPath(path));
    ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
    const QByteArray typed = letter.readAll();
    EXPECT_FALSE(typed.contains("Arial"));
    EXPECT_FALSE(typed.contains("\\f1"));
    EXPECT_EQ(platform::wordProcessor().readText(platform::localPath(path)), "Spett.\rBar Sport\rPisa\rDitta Rossi\r");
}
