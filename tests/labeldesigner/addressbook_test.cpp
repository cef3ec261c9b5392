// Address books on disk: the record and its check value, loading with free and damaged records,
// the rewrite, the name rules, find, rotation, enumeration and export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "labeldesigner/addressbook/addressbook.h"
#include "platform/apperror.h"

using namespace labeldesigner;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& b) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}

QByteArray live(const QString& last, const QString& first, const QString& text) { return addressRecord({last, first, text}); }
const QByteArray kFree(kAddressRecordSize, ' ');

struct Book {
    QTemporaryDir dir;
    TAddressBook book;
    QStringList errors;
    explicit Book(const QString& name = QStringLiteral("Friends.dal")) {
        TAddressBook::errorBox() = [this](const QString& m) { errors << m; };
        book.SetCompanyWords(asciiUpper(NameWords::defaultCompanyText()));
        book.SetSalutations(NameWords::defaultSalutationText());
        book.SetHonoraries(NameWords::defaultHonoraryText());
        path = dir.filePath(name);
    }
    ~Book() { TAddressBook::errorBox() = nullptr; }
    QString path;
    QStringList texts() {  // in alphabetical order
        QStringList out;
        for (TAddressBookEntry* e = book.First(); e; e = book.Next()) out << book.ReadText(e);
        out.sort();
        return out;
    }
    QStringList names() {
        QStringList out;
        QString n;
        for (TAddressBookEntry* e = book.First(&n); e; e = book.Next(&n)) out << n;
        return out;
    }
};

}  // namespace

TEST(AddressRecordTest, CheckValues) {
    struct Case { const char* last; const char* first; QString text; int want; };
    const Case cases[] = {
        {"Smith", "John", QStringLiteral("John Smith"), 1034},
        {"Li", "Anna", QStringLiteral("Anna Li\r\n5 Elm Rd"), 1209},
        {"", "", QStringLiteral("x"), 120},
    };
    for (const Case& c : cases) {
        const QByteArray rec = live(c.last, c.first, c.text);
        EXPECT_EQ(rec.size(), 410);
        EXPECT_EQ(addressCheckValue(rec), c.want) << c.last;
        EXPECT_TRUE(isLiveAddressRecord(rec));
        const AddressFields f = addressFields(rec);
        EXPECT_EQ(f.text, c.text);
    }
    QByteArray broken = live("Smith", "John", "John Smith");
    broken[300] = 'x';  // behind the text's NUL: not covered
    EXPECT_TRUE(isLiveAddressRecord(broken));
    broken[108 + 7] = 'X';  // the text from index 5 on is covered
    EXPECT_FALSE(isLiveAddressRecord(broken));
    EXPECT_TRUE(isFreeAddressRecord(kFree));
    const AddressFields cut = addressFields(live(QString(60, 'L'), "", QString(320, 't')));
    EXPECT_EQ(cut.lastName.size(), 50);
    EXPECT_EQ(cut.text.size(), 300);
}

TEST(AddressBookFileTest, DamageAndFreeRecordsAreRepairedOnLoad) {
    struct Case { const char* what; QByteArray bytes; int count; qint64 sizeAfter; };
    QByteArray middleBroken = live("A", "", "A") + live("B", "", "B") + live("C", "", "C");
    middleBroken[410 + 6] = '#';  // the last name: covered by the check value
    const Case cases[] = {
        {"middle record damaged", middleBroken, 2, 820},
        {"7 bytes of garbage in front", QByteArray(7, 'g') + live("A", "", "A") + live("B", "", "B"), 2, 820},
        {"3 free, 2 live", kFree + live("A", "", "A") + kFree + kFree + live("B", "", "B"), 2, 820},
        {"2 free, 2 live: kept", kFree + live("A", "", "A") + kFree + live("B", "", "B"), 2, 1640},
        {"short tail kept", live("A", "", "A") + QByteArray("tail"), 1, 414},
    };
    for (const Case& c : cases) {
        Book b;
        writeBytes(b.path, c.bytes);
        ASSERT_TRUE(b.book.Open(b.path, false, false)) << c.what;
        EXPECT_EQ(b.book.Count, c.count) << c.what;
        EXPECT_EQ(QFileInfo(b.path).size(), c.sizeAfter) << c.what;
        EXPECT_FALSE(QFile::exists(b.dir.filePath("Friends.~da"))) << c.what;
    }
}

TEST(AddressBookFileTest, FreeRecordsAreReusedLastFirstAndDeletedOnesAfterReload) {
    Book b;
    writeBytes(b.path, kFree + live("A", "", "A") + kFree + live("B", "", "B"));
    ASSERT_TRUE(b.book.Open(b.path, false, false));
    TAddressBookEntry* c = b.book.Add(QStringLiteral("Carl"));
    TAddressBookEntry* d = b.book.Add(QStringLiteral("Dora"));
    EXPECT_EQ(c->Offset, 820);  // the later free record first
    EXPECT_EQ(d->Offset, 0);
    EXPECT_EQ(b.book.Add(QStringLiteral("Eve"))->Offset, 1640);
    b.book.Delete(c);
    EXPECT_EQ(b.book.Add(QStringLiteral("Fay"))->Offset, 2050);  // the freed record waits for a load
    ASSERT_TRUE(b.book.Open(b.path, false, false));
    EXPECT_EQ(b.book.Add(QStringLiteral("Gus"))->Offset, 820);
    EXPECT_EQ(b.book.Count, 6);
}

// A short tail stays while nothing is damaged: a new record follows it, and the next load finds
// the record one tail's length off its place, takes it and rewrites the file without the tail.
// A rewrite whose temporary file cannot be made leaves the damaged file as it is, its entries
// still readable.
TEST(AddressBookFileTest, ATailStaysUntilALoadFindsDamageAndAnUnmadeTemporaryKeepsTheFile) {
    {
        Book b;
        writeBytes(b.path, live("A", "", "Ann") + QByteArray("tail"));
        ASSERT_TRUE(b.book.Open(b.path, false, false));
        EXPECT_EQ(b.book.Add(QStringLiteral("Bob"))->Offset, 414);
        EXPECT_EQ(QFileInfo(b.path).size(), 824);
        ASSERT_TRUE(b.book.Open(b.path, false, false));
        EXPECT_EQ(b.book.Count, 2);
        EXPECT_EQ(QFileInfo(b.path).size(), 820);
        EXPECT_TRUE(fileBytes(b.path).startsWith(live("A", "", "Ann")));
        EXPECT_EQ(b.texts(), (QStringList{"Ann", "Bob"}));
    }
    Book b;
    QByteArray damaged = live("A", "", "Ann") + live("B", "", "Bea") + live("C", "", "Cy");
    damaged[410 + 6] = '#';
    writeBytes(b.path, damaged);
    ASSERT_TRUE(QDir(b.dir.path()).mkdir(QStringLiteral("Friends.~da")));  // the temporary's name is taken
    ASSERT_TRUE(b.book.Open(b.path, false, false));
    EXPECT_EQ(b.book.Count, 2);
    EXPECT_EQ(fileBytes(b.path), damaged);
    EXPECT_EQ(b.texts(), (QStringList{"Ann", "Cy"}));
}

TEST(AddressBookTest, OpenModesAndFailures) {
    Book b;
    EXPECT_FALSE(b.book.Open(b.path, false, false));
    EXPECT_EQ(b.errors, QStringList{"Failed to open address book: " + b.path});
    // no book open: every reading fails, the export too, without leaving an empty file
    EXPECT_EQ(b.book.Add(QStringLiteral("x")), nullptr);
    EXPECT_EQ(b.book.DisplayNameOf(QStringLiteral("John Smith")), "");
    const QString exported = b.dir.filePath("none.csv");
    EXPECT_THROW(b.book.ExportText(exported), AppError);
    EXPECT_FALSE(QFileInfo::exists(exported));
    ASSERT_TRUE(b.book.Open(b.path, true, false));
    EXPECT_TRUE(b.book.SplitNames);
    b.book.Add(QStringLiteral("John Smith"));
    ASSERT_TRUE(b.book.Open(b.path, true, false));
    EXPECT_EQ(b.book.Count, 1);
    ASSERT_TRUE(b.book.Open(b.path, true, true));
    EXPECT_EQ(b.book.Count, 0);
    Book list(QStringLiteral("Parts.DDL"));
    ASSERT_TRUE(list.book.Open(list.path, true, false));
    EXPECT_FALSE(list.book.SplitNames);
    EXPECT_EQ(list.book.DisplayName(list.book.Add(QStringLiteral("John Smith\r\nbolt"))), "John Smith");
}

TEST(AddressBookTest, NameSplitExamples) {
    Book b;
    b.book.SplitNames = true;
    struct Case { const char* line; const char* last; const char* first; };
    const Case cases[] = {
        {"John Smith", "Smith", "John"},
        {"Smith, John", "Smith", "John"},
        {"Smith,John", "Smith", "John"},
        {"Dr. John Smith Jr.", "Smith Jr.", "Dr. John"},
        {"Mr and Mrs. John Smith", "Mr and Mrs. John Smith", ""},  // AND is a company word
        {"ACME Inc.", "ACME Inc.", ""},
        {"The Smith Group", "The Smith Group", ""},
        {"The Honorable Jane Doe", "The Honorable Jane Doe", ""},
        {"Theodore Smith", "Smith", "Theodore"},
        {"Cher", "Cher", ""},
    };
    for (const Case& c : cases) {
        const auto [a, f] = b.book.splitFirstLine(c.line);
        EXPECT_EQ(a, c.last) << c.line;
        EXPECT_EQ(f, c.first) << c.line;
    }
    // without AND among the company words the salutation list's single words do their part
    b.book.SetCompanyWords("INC.|THE");
    EXPECT_EQ(b.book.splitFirstLine("Mr and Mrs. John Smith"), (std::pair<QString, QString>{"Smith", "Mr and Mrs. John"}));
    ASSERT_TRUE(b.book.Open(b.path, true, false));  // the display name a text would get in this book
    EXPECT_EQ(b.book.DisplayNameOf(QStringLiteral("  John Smith\r\n1 Main St")), "Smith, John");
    EXPECT_EQ(b.book.DisplayNameOf(QStringLiteral("Cher")), "Cher");
    b.book.SplitNames = false;
    EXPECT_EQ(b.book.splitFirstLine("John Smith"), (std::pair<QString, QString>{"John Smith", ""}));
    EXPECT_EQ(parseWordList(QStringLiteral("Dr.|Mr and Mrs.|\"A \"\"B\"\"\"|"), '|'),
              (QStringList{"Dr.", "Mr", "and", "Mrs.", "A \"B\"", ""}));
}

TEST(AddressBookTest, SharedKeysRotationAndFind) {
    Book b;
    ASSERT_TRUE(b.book.Open(b.path, true, false));
    TAddressBookEntry* one = b.book.Add(QStringLiteral("John Smith\r\n1 Main St"));
    TAddressBookEntry* two = b.book.Add(QStringLiteral("John Smith\r\n2 Elm St"));
    EXPECT_EQ(one->Key, "smith john");
    EXPECT_TRUE(one->SharesKey);
    EXPECT_EQ(b.book.SharedKeyList(two).size(), 2u);
    EXPECT_EQ(b.names(), (QStringList{"Smith, John", "Smith, John"}));
    EXPECT_EQ(b.book.Find(QStringLiteral("John Smith\r\n2 Elm St")), two);
    EXPECT_EQ(b.book.Find(QStringLiteral("John Smith\r\n3 Oak St")), nullptr);
    b.book.Delete(one);
    EXPECT_FALSE(two->SharesKey);
    EXPECT_TRUE(b.book.SharedKeyList(two).empty());

    TAddressBookEntry* mary = b.book.Add(QStringLiteral("Mary Ann Smith"));
    EXPECT_EQ(b.book.RotateName(mary), "Ann Smith, Mary");
    EXPECT_EQ(b.book.RotateName(mary), "Mary Ann Smith");
    EXPECT_EQ(b.book.Find(QStringLiteral("Mary Ann Smith")), mary);
    EXPECT_EQ(b.book.RotateName(mary), "Smith, Mary Ann");
    EXPECT_EQ(b.book.Find(QStringLiteral("Jane  Doe")), nullptr);  // double blank: every split tried, then ends
    EXPECT_EQ(b.book.SecondLine(two), "2 Elm St");
    // the first line is the first one of the trimmed text: leading line ends do not count
    EXPECT_EQ(b.book.SecondLine(b.book.Add(QStringLiteral("\r\n \r\nJohn Smith\r\n\r\n 3 Oak St \r\n"))), "3 Oak St");
    EXPECT_EQ(b.book.SecondLine(b.book.Add(QStringLiteral("\r\nJohn Smith\r\n"))), "");

    // an address longer than its record's fields is found as stored, so it is added only once
    const QString longName = QStringLiteral("Bartholomew ") + QString(60, u'Q') + QStringLiteral("\r\n") + QString(320, u'x');
    TAddressBookEntry* kept = b.book.Add(longName);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(b.book.Find(longName), kept);
}

TEST(AddressBookTest, ExportAndTheLimit) {
    Book b;
    ASSERT_TRUE(b.book.Open(b.path, true, false));
    b.book.Add(QStringLiteral("John Smith\r\n1 Main St\r\nSpringfield"));
    b.book.Add(QStringLiteral("Cher\r\n\r\nLA"));
    const QString out = b.dir.filePath("out.csv");
    b.book.ExportText(out);
    EXPECT_EQ(fileBytes(out), QByteArray("\"Smith, John\",\"1 Main St\",\"Springfield\"\r\n\"Cher\",\"\",\"LA\"\r\n"));
    // lines ended by LF or CR alone are lines as well: one row, one field a line
    Book lf;
    ASSERT_TRUE(lf.book.Open(lf.path, true, false));
    lf.book.Add(QStringLiteral("John Smith\n1 Main St\rSpringfield"));
    lf.book.ExportText(out);
    EXPECT_EQ(fileBytes(out), QByteArray("\"Smith, John\",\"1 Main St\",\"Springfield\"\r\n"));
    EXPECT_THROW(b.book.ExportText(b.dir.filePath("no/such/dir/x.csv")), AppError);

    b.book.Count = TAddressBook::kMaxEntries;  // as if 10000 were live
    EXPECT_EQ(b.book.Add(QStringLiteral("One More")), nullptr);
}
