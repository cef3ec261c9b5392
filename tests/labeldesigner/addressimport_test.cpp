// Importing delimited text into an address book: line ends, quoted fields, templates, browsing
// back and forth, the run with its Stop and its limit.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/addressimport.h"

using namespace labeldesigner;

TEST(AddressImportTest, ThreeLineEndStylesGiveTheSameRecords) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // The doubled line end puts an empty record between Anna and Bo, for both the reader and
        // the browser to cope with.
        QByteArray bytes = QByteArray("Anna Li,5 Elm Rd,Springfield") + end + end + "Bo,1 Main St" + end + "Cy" + end;
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        QStringList lines;
        // The end is told by the bytes consumed and not by the text: a blank line has no text but
        // still consumes its line end.
        for (ImportLine l = ReadImportLine(buf); l.consumed > 0; l = ReadImportLine(buf)) {
            EXPECT_TRUE(l.ok);
            if (!l.text.isEmpty()) lines << l.text;
        }
        EXPECT_EQ(lines, (QStringList{"Anna Li,5 Elm Rd,Springfield", "Bo,1 Main St", "Cy"})) << end;

        // The loop has read the buffer to its end, so the browser needs it rewound.
        buf.seek(0);
        ImportBrowser browser(buf);
        EXPECT_EQ(browser.showNext(',').value(0), "Anna Li");
        EXPECT_FALSE(browser.canPrevious());
        EXPECT_EQ(browser.showNext(',').value(0), "Bo");
        EXPECT_TRUE(browser.canPrevious());
        // Going back has to step over the blank line as well, and must take CR LF as one line end.
        EXPECT_EQ(browser.showPrevious(',').value(0), "Anna Li") << end;
        EXPECT_EQ(browser.showNext(',').value(0), "Bo");
        EXPECT_EQ(browser.showNext(',').value(0), "Cy");
        EXPECT_EQ(browser.showPrevious(',').value(0), "Bo") << end;
    }
}

TEST(AddressImportTest, FieldsAndTemplates) {
    struct Case { const char* line; QStringList want; };
    // Blanks before a field are dropped but those after an unquoted one stay, so "  a ," gives "a
    // ". A doubled quote inside quotes stands for one, and a closing comma adds an empty last
    // field.
    const Case cases[] = {
        {"a,\"b, with comma\",c", {"a", "b, with comma", "c"}},
        {"  a , \"say \"\"hi\"\"\",", {"a ", "say \"hi\"", ""}},
        {"one", {"one"}},
        {"x,,z", {"x", "", "z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitImportFields(c.line, ','), c.want) << c.line;
    EXPECT_EQ(SplitImportFields("a;\"b;c\";d", ';'), (QStringList{"a", "b;c", "d"}));

    const QStringList anna = SplitImportFields("Anna Li,5 Elm Rd,Springfield", ',');
    const ImportTemplate t = ImportTemplate::automatic(anna);
    // There is one piece more than there are fields: the first goes before them, the others each
    // follow a field. The closing blank does not show in the entry, whose end is trimmed.
    EXPECT_EQ(t.pieces, (QStringList{"", "\r\n", "\r\n", " "}));
    EXPECT_EQ(t.entryText(anna), "Anna Li\r\n5 Elm Rd\r\nSpringfield");
    EXPECT_EQ(t.entryText({"Bo", " ", "Town"}), "Bo\r\nTown");  // the blank field and its piece dropped
    // The index counts from 0 but the shown number from 1.
    EXPECT_EQ(listedField({"a", " "}, 1), "<Blank Field 2>");
    // The record has no such field, so the "!" after it is dropped too; the leading piece stays
    // and loses its trailing blank.
    const ImportTemplate fifth{{4}, {"Name: ", "!"}};
    EXPECT_EQ(fifth.entryText({"a", "b"}), "Name:");
}

TEST(AddressImportTest, RunStopsAfterFiftyAndAtTheLimit) {
    QTemporaryDir dir;
    QFile csv(dir.filePath("in.csv"));
    csv.open(QIODevice::WriteOnly);
    for (int i = 0; i < 80; ++i) csv.write(QStringLiteral("Person %1,%1 Main St\r\n").arg(i).toLatin1());
    csv.close();
    TAddressBook book;
    ASSERT_TRUE(book.Open(dir.filePath("book.dal"), true, false));
    const ImportTemplate tpl = ImportTemplate::automatic({"Person 0", "0 Main St"});
    QStringList errors;
    const auto error = [&](const QString& m) { errors << m; };
    qint64 lastBytes = 0;
    const int count = runAddressImport(csv.fileName(), tpl, book, ',',
                                       [&](int n, qint64 bytes) { lastBytes = bytes; return n < 50; }, error);
    EXPECT_EQ(count, 50);
    EXPECT_EQ(book.Count, 50);
    EXPECT_GT(lastBytes, 0);
    EXPECT_TRUE(errors.isEmpty());

    // Only the count is raised, to 9995, without real entries; the sixth record then meets the
    // limit and is reported.
    book.Count = TAddressBook::kMaxEntries - 5;  // five places left
    EXPECT_EQ(runAddressImport(csv.fileName(), tpl, book, ',', [](int, qint64) { return true; }, error), 5);
    EXPECT_EQ(errors, QStringList{"Error: List limit of 10000 entries has been reached."});
    errors.clear();
    // An unreadable file gives 0 and one message through the same callback.
    EXPECT_EQ(runAddressImport(dir.filePath("missing.csv"), tpl, book, ',', [](int, qint64) { return true; }, error), 0);
    EXPECT_EQ(errors, QStringList{"Failed to read file '" + dir.filePath("missing.csv") + "'"});
}
