#include "printing/previewoutputs.h"

#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/wordprocessor.h"
#include "sitefixture.h"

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
    EXPECT_EQ(platform::wordProcessor().readText(platform::localPath(path)), "Perù {1}\tabc\rriga 2\r");
    EXPECT_FALSE(site.errorLog().contains("CreaFileWord"));
}
