#include "printing/printfile.h"
#include "platform/textfile.h"
#include "platform/apperror.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

using namespace printfile;

TEST(PrintFile, ParsesLeadingCodes) {
    struct Case {
        QString line, codes, text;
        unsigned flags;
    } cases[] = {
        {"|C|BTOTALE", "|C|B", "TOTALE", Centre | Bold},
        {"|L|N 2 x Pizza", "|L|N", " 2 x Pizza", Left | Normal},
        {"|S|L Tavolo 4", "|S|L", " Tavolo 4", StyleS | Left},
        {"|H|D|T|R x", "|H|D|T|R", " x", StyleH | StyleD | StyleT | Right},
        {"plain | text |C", "", "plain | text ", 0},     // a code further on is a code, not printed
        {"|L|H |L-----", "|L|H", " -----", Left | StyleH},
        {"|X not a code", "", "|X not a code", 0},
        {"|c lower case is text", "", "|c lower case is text", 0},
        {"|C|", "|C", "|", Centre},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const PrintLine p = parseLine(c.line);
        EXPECT_EQ(p.codes, c.codes);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.flags(), c.flags);
    }
}

TEST(PrintFile, WriterAndReaderRoundTrip) {
    SiteFixture site;
    const QString path = site.path("Stampe/Comanda.txt");
    PrintFileWriter w;
    w.line(Centre | Bold, "Tavolo 12 à la carte")
        .line(Left | Normal, " 2 Spaghetti")
        .line(StyleS | StyleT, "Segue")
        .raw("|R|B 12,50")
        .line(0, "Fine pasto");  // a text line that merely begins with the marker's word
    w.save(path);

    const QByteArray bytes = site.readFile("Stampe/Comanda.txt");
    EXPECT_TRUE(bytes.startsWith("|C|BTavolo 12 \xE0 la carte\r\n"));
    EXPECT_TRUE(bytes.endsWith("Fine pasto\r\nFine\r\n"));

    const PrintFile f = readPrintFile(path);
    ASSERT_TRUE(f.closed);
    ASSERT_EQ(f.lines.size(), 5u);
    EXPECT_EQ(f.lines[0].text, "Tavolo 12 à la carte");
    EXPECT_EQ(f.lines[0].flags(), unsigned(Centre | Bold));
    EXPECT_EQ(f.lines[1].text, " 2 Spaghetti");
    EXPECT_EQ(f.lines[2].flags(), unsigned(StyleS | StyleT));
    EXPECT_EQ(f.lines[2].text, "Segue");
    EXPECT_EQ(f.lines[3].flags(), unsigned(Right | Bold));
    EXPECT_EQ(f.lines[4].text, "Fine pasto");
    // The writer's lines read back to what was written.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.lines[i].codes + f.lines[i].text, w.lines()[i]);
}

TEST(PrintFile, ReadingStopsAtTheMarkerAndAcceptsOpenFiles) {
    SiteFixture site;
    site.writeFile("Stampe/a.txt", "|Cuno\nFine\n|Cdopo\n");
    PrintFile f = readPrintFile(site.path("Stampe/a.txt"));
    EXPECT_TRUE(f.closed);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].text, "uno");

    PrintFileWriter().line(Left, "senza fine").save(site.path("Stampe/b.txt"), false);
    f = readPrintFile(site.path("Stampe/b.txt"));
    EXPECT_FALSE(f.closed);
    ASSERT_EQ(f.lines.size(), 1u);

    EXPECT_THROW(readPrintFile(site.path("Stampe/missing.txt")), AppError);
}

// Texts that look like markup, end the file or span lines read back as written; a dish named
// "Fine" no longer ends the kitchen ticket.
TEST(PrintFile, EveryTextReadsBackAsWritten) {
    SiteFixture site;
    const QString path = site.path("Stampe/Comanda.txt");
    const struct {
        unsigned codes;
        QString text;
    } cases[] = {
        {0, "Fine"}, {Left, "Fine"}, {0, "Fine "}, {0, "|CPizza"}, {Bold, "|B|N doppio"}, {0, "|~segno"},
        {0, "riga\r\ndue"}, {Centre, "a\rb\nc"}, {0, "c:\\stampe\\n"}, {0, "\\r resta"}, {0, "||C"},
        {0, "|x"}, {0, "|"}, {Right, ""}, {0, "Tavolo 4"}, {Left, "Pizza |Bufala"}, {0, "a |L b"},
    };
    PrintFileWriter w;
    for (const auto& c : cases) w.line(c.codes, c.text);
    w.raw("Fine").raw("|CFine").raw("|B|Cfine");
    w.save(path);
    const PrintFile f = readPrintFile(path);
    EXPECT_TRUE(f.closed);
    ASSERT_EQ(f.lines.size(), std::size(cases) + 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text.toStdString());
        EXPECT_EQ(f.lines[i].flags(), cases[i].codes);
        EXPECT_EQ(f.lines[i].text, cases[i].text);
    }
    EXPECT_EQ(f.lines[std::size(cases)].text, "Fine");
    EXPECT_EQ(f.lines[std::size(cases) + 1].codes + f.lines[std::size(cases) + 1].text, "|CFine");
    EXPECT_EQ(f.lines[std::size(cases) + 2].codes + f.lines[std::size(cases) + 2].text, "|B|Cfine");

    // Lines without such text are written as they always were.
    PrintFileWriter plain;
    plain.line(Centre | Bold, "TOTALE").line(Left, "Fine pasto").line(0, "a | b").line(0, "|x").line(Left, "Fine");
    plain.save(path);
    EXPECT_EQ(site.readFile("Stampe/Comanda.txt"), "|C|BTOTALE\r\n|LFine pasto\r\na | b\r\n|x\r\n|LFine\r\nFine\r\n");
}
