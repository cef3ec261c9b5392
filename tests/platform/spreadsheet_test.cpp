#include "platform/apperror.h"
#include "platform/spreadsheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kWorkbook = QStringLiteral(ORDALIS_SOURCE_DIR "/tests/core/startup/ListaTraduzioni.xls");

QByteArray workbookBytes() {
    QFile f(kWorkbook);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

int errorOf(const QString& file) {
    try {
        platform::openXlsWorkbook(file);
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

TEST(XlsWorkbook, ReadsTheFirstSheetThroughTheChild) {
    const auto book = platform::openXlsWorkbook(kWorkbook);
    EXPECT_EQ(book->cell(1, 1).text, "Italiano");
    EXPECT_EQ(book->cell(2, 2).text, "&Administrator ");  // cells as stored; the readers trim
    EXPECT_EQ(book->cell(3, 1).text, QString::fromUtf8("  Menù Funzioni"));
    EXPECT_EQ(book->cell(3, 1).kind, platform::SheetCell::Text);
    EXPECT_EQ(book->cell(0, 1).kind, platform::SheetCell::Empty);
    EXPECT_EQ(book->cell(1, book->columnCount() + 1).kind, platform::SheetCell::Empty);
    EXPECT_EQ(book->columnCount(), 2);
    EXPECT_GE(book->rowCount(), 3);
}

// Files a user might import that are not sound workbooks: each is refused with 1004, and the
// process that asked goes on.
TEST(XlsWorkbook, CraftedFilesAreRefusedAndTheCallerSurvives) {
    QTemporaryDir dir;
    const QByteArray whole = workbookBytes();
    QByteArray oversized = whole;
    const qsizetype dims = oversized.indexOf(QByteArray::fromHex("00020e00"));
    ASSERT_GT(dims, 0);
    oversized.replace(dims + 8, 4, QByteArray::fromHex("ffffff00"));  // last row + 1
    oversized.replace(dims + 14, 2, QByteArray::fromHex("ff7f"));     // last column + 1
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    QByteArray oleHeader = whole.left(512);  // a compound-file header whose sectors are missing
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"zero bytes", QByteArray()},
        {"garbage", garbage},
        {"NUL filled", QByteArray(4096, '\0')},
        {"header only", oleHeader},
        {"truncated", whole.left(whole.size() / 2)},
        {"oversized counts", oversized},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".xls");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(errorOf(file), 1004) << c.name;
    }
    EXPECT_EQ(errorOf(dir.filePath("missing.xls")), ErrNo::FileNotFound);
}

// The child's own failures stay in the child: a crash, a reader that never ends, a flood.
TEST(XlsWorkbook, ChildFailuresStayInTheChild) {
    const platform::IsolatedResult crashed = platform::runIsolated(
        [](int fd) {
            (void)::write(fd, "part", 4);
            ::raise(SIGSEGV);
            return 0;
        },
        5000, 1024);
    EXPECT_EQ(crashed.signal, SIGSEGV);
    EXPECT_EQ(crashed.output, "part");

    const platform::IsolatedResult stuck = platform::runIsolated(
        [](int) {
            for (;;) ::pause();
            return 0;
        },
        150, 1024);
    EXPECT_TRUE(stuck.timedOut);
    EXPECT_EQ(stuck.signal, SIGKILL);

    const platform::IsolatedResult flood = platform::runIsolated(
        [](int fd) {
            const QByteArray block(4096, 'x');
            for (;;)
                if (::write(fd, block.constData(), block.size()) <= 0) return 1;
        },
        5000, 10000);
    EXPECT_TRUE(flood.tooLarge);
    EXPECT_LE(flood.output.size(), 10000);

    const platform::IsolatedResult fine = platform::runIsolated([](int fd) { return ::write(fd, "ok", 2) == 2 ? 0 : 1; }, 5000, 1024);
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_EQ(fine.output, "ok");
}
