// The label designer's address book on disk and its text export, and the tape plug-in's label file.
#include "goldencase.h"
#include "labeldesigner/addressbook/addressbook.h"
#include "platform/registrystore.h"
#include "platform/textfile.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/label/labelfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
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

// A tape label "AB", a tab, "C" with two tab stops, saved under a path of the test's folder. The
// file begins with the path it was written under; the case holds it written under
// "C:\Etichette\Nastro.KVL", so that string is put in the written bytes' place before comparing.
TEST(GoldenFiles, TapeLabelFile) {
    using namespace tape;
    QTemporaryDir dir;
    setPluginRegistry(platform::RegistryStore(dir.filePath("Registry")));
    reservedLabelBytes() = QByteArray(60, '\0');
    TapeLabelDocument label;
    label.tape = 3;
    label.orient = 0;
    label.lengthMode = 1;
    label.minLength = 0;
    label.fixedLength = 4320;
    label.tapeColor = 0x00FFFFFF;
    label.horzAlignment = 2;
    label.vertAlignment = 1;
    label.tabInterval = 720;
    label.border = 1;
    label.defaultFormat = _CharFormat::make("Arial", 480.5F, 1);
    label.tabStops.append({0, 1440, 1});
    label.tabStops.append({2, 2880, 2});
    const _CharFormat format = _CharFormat::make("Arial", 480.5F, 1);
    label.text.defaultFormat = format;
    label.text.Clear();
    label.text.typingFormat = format;
    for (const char c : QByteArray("AB\tC")) label.text.InsertChar(label.text.count() - 1, format, uchar(c));
    label.text.setCaret(label.text.count() - 1);
    const QString path = dir.filePath("Nastro.KVL");
    ASSERT_TRUE(SaveLabelFile(label, path));
    setPluginRegistry(std::nullopt);

    const auto pathString = [](const QByteArray& p) {
        QByteArray s(4, '\0');
        const qint32 n = qint32(p.size() + 1);
        std::memcpy(s.data(), &n, 4);
        return s + p + '\0';
    };
    QByteArray written = bytesOf(path);
    const QByteArray asWritten = pathString(platform::encode1252(path));
    ASSERT_EQ(written.mid(16, asWritten.size()), asWritten);
    written.replace(16, asWritten.size(), pathString("C:\\Etichette\\Nastro.KVL"));
    expectGolden("tape_label", written);
}
