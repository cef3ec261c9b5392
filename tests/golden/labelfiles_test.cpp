// The label designer's address book on disk and its text export.
#include "goldencase.h"
#include "labeldesigner/addressbook/addressbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(GoldenFiles, AddressBookAndItsExport) {
    using namespace labeldesigner;
    QTemporaryDir dir;
    TAddressBook book;
    book.SetCompanyWords(asciiUpper(NameWords::defaultCompanyText()));
    book.SetSalutations(NameWords::defaultSalutationText());
    book.SetHonoraries(NameWords::defaultHonoraryText());
    const QString path = dir.filePath("Clienti.dal");
    ASSERT_TRUE(book.Open(path, true, true));
    ASSERT_NE(book.Add("John Smith\r\n1 Main St\r\nSpringfield"), nullptr);
    ASSERT_NE(book.Add("Li, Anna\r\n5 Elm Rd"), nullptr);
    ASSERT_NE(book.Add("ACME Inc.\r\nPO Box 7"), nullptr);
    expectGolden("address_book", bytesOf(path));
    book.ExportText(dir.filePath("Clienti.csv"), ',');
    expectGolden("address_book_export", bytesOf(dir.filePath("Clienti.csv")));
}
