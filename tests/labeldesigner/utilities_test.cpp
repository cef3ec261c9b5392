// The designer's small routines: lengths, fonts, list and CSV fields, names, registry values.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "labeldesigner/common/utilities.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/registrystore.h"

using namespace labeldesigner;

// A length is a number with an optional unit, converted at 1440 twips to the inch. The expected
// metric values fit 56.69 twips to the millimetre.
TEST(DesignerUtilitiesTest, TextToTwips) {
    // The metric flag decides the unit where the text names none the parser knows: "1" with metric
    // on is one millimetre, 56.69 rounded to 57, and "1 x" with it off is one inch, 1440. A unit
    // that is written wins over the flag, as "  1 in" shows, and "c" alone is enough for
    // centimetres: 30 x 56.69 = 1700.7, so 1701.
    struct Case { const char* text; bool metric; int want; };
    const Case cases[] = {
        {"2.5 cm", false, 1417}, {"1", true, 57},   {"0.5\"", false, 720}, {"", false, 0},   {"  1 in", true, 1440},
        {"10mm", false, 567},    {"1 x", false, 1440}, {"3 c", true, 1701}, {"0.005\"", false, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToTwips(c.text, c.metric), c.want) << c.text;
    EXPECT_EQ(TextToTwips("2,5 cm", false, QLocale(QLocale::Italian)), 1417);
    // Empty text counts as 0 above, but a unit without a number, or a number that cannot be read,
    // throws instead of passing for zero.
    EXPECT_THROW(TextToTwips("cm", false), DimensionError);
    EXPECT_THROW(TextToTwips("1.2.3", false), DimensionError);
    EXPECT_EQ(TwipsToText(1440, false), "1.00\"");
    // 5669 / 56.69 is exactly 100.00; a factor of 1440 / 25.4 would print 99.99 here.
    EXPECT_EQ(TwipsToText(5669, true), "100.00 mm");
    // no thousands separator, whatever the locale groups: the text reads back as written
    const QLocale us(QLocale::English, QLocale::UnitedStates), it(QLocale::Italian, QLocale::Italy);
    EXPECT_EQ(TwipsToText(56690, true, us), "1000.00 mm");
    EXPECT_EQ(TwipsToText(1440000, false, it), "1000,00\"");
    // The locale that writes the decimal comma must also read it: "1000,00 mm" gives 1000 x 56.69
    // = 56690 again.
    EXPECT_EQ(TextToTwips(TwipsToText(56690, true, it), true, it), 56690);
}

TEST(DesignerUtilitiesTest, CsvField) {
    const QString text = QStringLiteral("a,'b,c',d");
    struct Case { int n; std::optional<QString> want; };
    // Fields count from 1, and 0 is taken as the first. The comma inside the quotes does not
    // split, so "'b,c'" is one field and keeps its quotes. Past the last field the answer is
    // nullopt, which a caller can tell from an empty field.
    const Case cases[] = {{0, "a"}, {1, "a"}, {2, "'b,c'"}, {3, "d"}, {4, std::nullopt}, {5, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.n, text), c.want) << c.n;
    EXPECT_EQ(CsvField(2, QStringLiteral("a,'b")), std::nullopt);  // quote left open
    EXPECT_EQ(CsvField(2, QStringLiteral("a,  x  ")), QStringLiteral("x"));
    EXPECT_EQ(CsvFieldInt(2, QStringLiteral("a, 42")), 42);
    EXPECT_EQ(CsvFieldInt(1, QStringLiteral("a, 42")), std::nullopt);
}

TEST(DesignerUtilitiesTest, TextToFontAndBack) {
    // The function returns the character set number from "CS:", since it fills the QFont with the
    // rest.
    struct Case { const char* text; const char* family; int points; bool bold, italic, underline, strike; int cs; };
    // A name without a size is dropped altogether: "Courier" gives Arial 12. With a size that
    // cannot be read, the family stays and only the size falls back to 12. An unreadable "CS:"
    // gives 0.
    const Case cases[] = {
        {"Courier New, 10", "Courier New", 10, false, false, false, false, 0},
        {"Courier", "Arial", 12, false, false, false, false, 0},
        {"Arial, 12, Bold, CS:0", "Arial", 12, true, false, false, false, 0},
        {"Times, x, italic, underline, strikeout, CS:238", "Times", 12, false, true, true, true, 238},
        {"Times, 9, CS:abc", "Times", 9, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // A new font for each case, so that no style set by the case before can hide one left
        // unset.
        QFont f;
        const int cs = TextToFont(f, c.text);
        EXPECT_EQ(f.family(), c.family) << c.text;
        EXPECT_EQ(f.pointSize(), c.points) << c.text;
        EXPECT_EQ(f.bold(), c.bold) << c.text;
        EXPECT_EQ(f.italic(), c.italic) << c.text;
        EXPECT_EQ(f.underline(), c.underline) << c.text;
        EXPECT_EQ(f.strikeOut(), c.strike) << c.text;
        EXPECT_EQ(cs, c.cs) << c.text;
    }
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    EXPECT_EQ(FontToText(f), "Arial, 12, Bold, CS:0");
}

TEST(DesignerUtilitiesTest, ListsNamesAndPaths) {
    EXPECT_EQ(GetListItem("A|B|C", 1), "B");
    EXPECT_EQ(GetListItem("A|B|C", 3), "");
    // The search ignores case and accepts a part of an item, and the first hit wins: "smith" stops
    // at "Goldsmith", index 1, before it reaches "Smith".
    EXPECT_EQ(ListItemIndex("smith", "Jones|Goldsmith|Smith"), 1);
    EXPECT_EQ(ListItemIndex("x", "a|b"), -1);
    EXPECT_EQ(SplitParenthesized("Address (30252) ", true), (std::pair<QString, QString>{"Address", "30252"}));
    // Without parentheses both halves come back empty; the text is not returned as the first half.
    EXPECT_EQ(SplitParenthesized("Address", true), (std::pair<QString, QString>{}));
    QString t = "Name:";
    StripTrailingColon(t);
    EXPECT_EQ(t, "Name");
    EXPECT_EQ(FileNamePart("\\\\server\\Label Printer"), "Label Printer");
    EXPECT_FALSE(HasNoWildcards("a*.nvl"));
    EXPECT_FALSE(FileExistsNoWildcards("/tmp/?"));

    labelengine::StandInLabelEngine e;
    e.NewLabel("Address (30252)");
    EXPECT_EQ(UniqueObjectName(e, "TEXT"), "TEXT");
    e.AddObject(0, "TEXT", 0, 0, 10, 10, 0, labelengine::TextObjAttr{});
    e.AddObject(0, "TEXT_1", 0, 0, 10, 10, 0, labelengine::TextObjAttr{});
    // The bare name is given while it is free, then the first free number: TEXT and TEXT_1 are
    // taken, so TEXT_2.
    EXPECT_EQ(UniqueObjectName(e, "TEXT"), "TEXT_2");
}

TEST(DesignerUtilitiesTest, HasFileHandlerAsksTheDesktopWithoutWritingAFile) {
    QTemporaryDir data;
    QFile cache(data.filePath("mimeinfo.cache"));
    cache.open(QIODevice::WriteOnly);
    cache.write("[MIME Cache]\ntext/html=browser.desktop;\napplication/pdf=\n");
    cache.close();
    // The first path does not exist: a missing list has to be passed over and the next one read.
    const QStringList files = {data.filePath("missing.list"), cache.fileName()};
    // A temporary folder of the test's own: other programs write to the shared one meanwhile.
    QTemporaryDir ownTemp;
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restore below depends on that difference.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", ownTemp.path().toLocal8Bit());
    // Listed only after TMPDIR is changed, because QDir::temp() follows it; both listings must
    // look at the same folder.
    const QStringList tempBefore = QDir::temp().entryList(QDir::Files);
    // The extension is matched through its MIME type, whatever its case: "HTM" and "html" both
    // lead to text/html. These checks are EXPECT, so a failure still reaches the lines that put
    // TMPDIR back.
    EXPECT_TRUE(HasFileHandler("HTM", files));
    EXPECT_TRUE(HasFileHandler("html", files));
    EXPECT_FALSE(HasFileHandler("PDF", files));  // listed without a program
    EXPECT_FALSE(HasFileHandler("PNG", files));
    EXPECT_FALSE(HasFileHandler("nosuchextension", files));
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), tempBefore);
    if (oldTemp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTemp);
}

TEST(DesignerUtilitiesTest, RegistryGlobalsAndLists) {
    using platform::RegistryRoot;
    using platform::RegistryValue;
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    const QString key = "SOFTWARE\\Marlox\\Nivaro";
    // Nothing is stored yet: the version falls back to the one passed in, and EuroMode is off.
    PexaGlobals g = readPexaGlobals(store, "2.0.1");
    EXPECT_FALSE(g.EuroMode);
    EXPECT_EQ(g.SoftwareVersion, "2.0.1");
    store.createKey(RegistryRoot::LocalMachine, key);
    struct Case { quint32 mode; bool euro, region2; };
    // A stored 0 turns EuroMode on, while a missing value left it off above, so the reader must
    // not treat the two alike. 2 sets RegionMode2, and 1 or an unknown number such as 7 sets
    // neither.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}, Case{7, false, false}}) {
        store.setValue(RegistryRoot::LocalMachine, key, "USMode", RegistryValue::dword(c.mode));
        g = readPexaGlobals(store, "");
        EXPECT_EQ(g.EuroMode, c.euro) << c.mode;
        EXPECT_EQ(g.RegionMode2, c.region2) << c.mode;
    }
    store.setValue(RegistryRoot::LocalMachine, key, "Update URL", RegistryValue::text("https://updates.example/marlox"));
    store.setValue(RegistryRoot::LocalMachine, key, "SoftwareVersion", RegistryValue::text("3.1"));
    store.createKey(RegistryRoot::CurrentUser, key + "\\Settings");
    store.setValue(RegistryRoot::CurrentUser, key + "\\Settings", "Debug Mode", RegistryValue::text("1"));
    // The version is passed again to show that the stored "3.1" wins over it.
    g = readPexaGlobals(store, "2.0.1");
    EXPECT_EQ(g.UpdateUrl, "https://updates.example/marlox");
    EXPECT_EQ(g.SoftwareVersion, "3.1");
    EXPECT_TRUE(g.DebugMode);

    const QString files = key + "\\Recent Files";
    WriteRegistryFileList(store, files, {"a.NVL", "b.NVL"});
    // Writing a list replaces the old one: if the shorter list only overwrote the first entry,
    // "b.NVL" would still be read back.
    WriteRegistryFileList(store, files, {"c.NVL"});
    QStringList back;
    EXPECT_EQ(ReadRegistryStrings(store, files, back), 1);
    EXPECT_EQ(back, QStringList{"c.NVL"});
    EXPECT_EQ(ReadRegistryStrings(store, key + "\\Missing", back), 0);
}
