// Rows read straight from SQLite (Database::eachRow) against what a query gives for the same rows.
#include "platform/database.h"
#include "platform/rowsalongside.h"
#include "platform/unitofwork.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <thread>
#include "errorof.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::Database;

namespace {

struct Shop {
    QTemporaryDir dir;
    Database db{QStringLiteral("rows")};
    Shop() {
        const QString path = dir.path() + QStringLiteral("/shop.mdb");
        platform::createDatabaseFile(path, QStringLiteral("CREATE TABLE Righe (ID COUNTER, Descrizione TEXT(50), Prezzo CURRENCY, "
                                                          "Qta DOUBLE, Giorno DATETIME, Reparto LONG);"));
        db.open(path);
        const QDateTime day(QDate(2026, 3, 1), QTime(10, 30));
        const QVariantList rows[] = {
            {QStringLiteral("Quantità"), QVariant::fromValue(Currency::fromText("2.50")), 1.5, day, 3},
            {QString(""), QVariant::fromValue(Currency::fromText("0.10")), QVariant(), day.addDays(1), QVariant()},
            {QVariant(), QVariant(), 2.0, day.addDays(2), 7},
        };
        for (const QVariantList& r : rows)
            db.exec(QStringLiteral("INSERT INTO Righe (Descrizione, Prezzo, Qta, Giorno, Reparto) VALUES (?, ?, ?, ?, ?)"), r);
    }
};

}  // namespace

TEST(DatabaseRows, CellsAsTheQueryGivesThemWithTheValuesBoundAlike) {
    Shop s;
    // Bound values of each kind the layer converts: a date, an amount, a number; the text
    // compared by the files' own collation (case and accents ignored).
    const QString sql = QStringLiteral("SELECT ID, Descrizione, Prezzo, Qta, Giorno, Reparto FROM Righe WHERE Giorno >= ? AND "
                                       "(Prezzo >= ? OR Prezzo IS NULL) AND ID > ? ORDER BY Giorno DESC");
    const QVariantList params = {QDate(2026, 3, 1), QVariant::fromValue(Currency::fromText("0.10")), 0};
    std::vector<QVariantList> expected;
    QSqlQuery q = s.db.query(sql, params);
    while (q.next()) {
        QVariantList r;
        for (int c = 0; c < 6; ++c) r << q.value(c);
        expected.push_back(r);
    }
    ASSERT_EQ(expected.size(), 3u);
    std::vector<QVariantList> raw;
    s.db.eachRow(sql, params, [&](const platform::RawRow& row) {
        QVariantList r;
        for (int c = 0; c < 6; ++c) {
            r << row.value(c);
            EXPECT_EQ(row.isNull(c), r.back().isNull()) << c;
        }
        EXPECT_EQ(row.text(1), r[1].isNull() ? QString() : r[1].toString());
        raw.push_back(r);
    });
    ASSERT_EQ(raw.size(), expected.size());
    for (size_t i = 0; i < raw.size(); ++i)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(raw[i][c].isNull(), expected[i][c].isNull()) << i << "," << c;
            if (!expected[i][c].isNull()) EXPECT_EQ(raw[i][c].toString(), expected[i][c].toString()) << i << "," << c;
        }
    // A text's bytes are its UTF-8; an empty text is no NULL.
    int n = 0;
    s.db.eachRow(QStringLiteral("SELECT Descrizione FROM Righe WHERE Descrizione = ? ORDER BY ID"), {QStringLiteral("QUANTITA")},
                 [&](const platform::RawRow& row) {
                     ++n;
                     EXPECT_TRUE(row.isText(0));
                     EXPECT_EQ(row.bytes(0), QByteArrayView("Quantit\xc3\xa0"));
                 });
    EXPECT_EQ(n, 1);
    s.db.eachRow(QStringLiteral("SELECT Descrizione FROM Righe WHERE ID = 2"), {}, [&](const platform::RawRow& row) {
        EXPECT_FALSE(row.isNull(0));
        EXPECT_TRUE(row.text(0).isEmpty());
        EXPECT_FALSE(row.text(0).isNull());
    });
}

TEST(DatabaseRows, AFailedStatementThrowsAndACallbackFailureStopsThePass) {
    Shop s;
    EXPECT_EQ(errorOf([&] { s.db.eachRow(QStringLiteral("SELECT Manca FROM Righe"), {}, [](const platform::RawRow&) {}); }), 3146);
    int seen = 0;
    EXPECT_EQ(errorOf([&] {
                  s.db.eachRow(QStringLiteral("SELECT ID FROM Righe ORDER BY ID"), {}, [&](const platform::RawRow&) {
                      ++seen;
                      throw AppError(94, QStringLiteral("stop"));
                  });
              }),
              94);
    EXPECT_EQ(seen, 1);
    // The statement was let go: the file takes writes again.
    EXPECT_EQ(s.db.exec(QStringLiteral("DELETE FROM Righe")), 3);
    Database closed(QStringLiteral("closed"));
    EXPECT_EQ(errorOf([&] { closed.eachRow(QStringLiteral("SELECT 1"), {}, [](const platform::RawRow&) {}); }), 3420);
}

TEST(DatabaseRows, AConnectionOfItsOwnReadsOnAnotherThreadWhatTheHandleReads) {
    Shop s;
    const QString sql = QStringLiteral("SELECT ID, Descrizione, Prezzo, Qta FROM Righe WHERE Descrizione = ? OR Reparto = ? ORDER BY ID");
    const QVariantList params = {QStringLiteral("QUANTITA"), 7};
    const auto rowsOf = [&](const std::function<void(const std::function<void(const platform::RawRow&)>&)>& each) {
        QStringList rows;
        each([&](const platform::RawRow& r) { rows << r.text(0) + '|' + r.text(1) + '|' + r.value(2).toString() + '|' + r.value(3).toString(); });
        return rows;
    };
    const QStringList expected = rowsOf([&](const auto& row) { s.db.eachRow(sql, params, row); });
    ASSERT_EQ(expected.size(), 2);  // "Quantità" by the files' collation, and the row of department 7
    platform::ReadConnection apart(s.db);
    const quint64 before = platform::statementCount();
    QStringList read;
    std::thread([&] { read = rowsOf([&](const auto& row) { apart.eachRow(sql, params, row); }); }).join();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(platform::statementCount() - before, 1u);
    // Rows written through the handle since are read too; it writes nothing itself.
    s.db.exec(QStringLiteral("INSERT INTO Righe (Descrizione, Reparto) VALUES ('quantita', 7)"));
    EXPECT_EQ(rowsOf([&](const auto& row) { apart.eachRow(sql, params, row); }).size(), 3);
    EXPECT_EQ(errorOf([&] { apart.eachRow(QStringLiteral("DELETE FROM Righe"), {}, [](const platform::RawRow&) {}); }), 3146);
    EXPECT_EQ(errorOf([&] { apart.eachRow(QStringLiteral("SELECT Manca FROM Righe"), {}, [](const platform::RawRow&) {}); }), 3146);
    Database closed(QStringLiteral("closed"));
    EXPECT_EQ(errorOf([&] { platform::ReadConnection none(closed); }), 3420);
}

namespace {

// Every cell of a row as a pass reads it, kind by kind.
template <class Row>
QString cellsOf(const Row& r, int columns) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
        const QVariant v = r.value(c);  // first: reading a blob's bytes as text makes SQLite's cell a text
        const auto cell = r.cell(c);
        const QByteArrayView b = cell.bytes();
        cells << QStringLiteral("%1%2 %3 %4 [%5%6] %7:%8")
                     .arg(cell.isNull() ? 'n' : '-')
                     .arg(cell.isText() ? 't' : '-')
                     .arg(cell.integer())
                     .arg(cell.real(), 0, 'g', 17)
                     .arg(b.data() ? QString() : QStringLiteral("no data "))
                     .arg(QString::fromUtf8(b.toByteArray().toHex()))
                     .arg(QString::fromLatin1(v.metaType().name()))
                     .arg(v.isNull() ? QStringLiteral("null") : v.toString());
    }
    return cells.join(u" | ");
}

}  // namespace

TEST(DatabaseRows, RowsReadAlongsideAreHandedOnInOrderWithTheirCellsAsStored) {
    Shop s;
    // More rows than a block, of every kind of cell: whole and real numbers, texts (empty ones
    // too), a blob, NULL, and a number in a text column.
    s.db.exec(QStringLiteral("CREATE TABLE Celle (ID INTEGER PRIMARY KEY, T TEXT, R REAL, I INTEGER, B BLOB, L)"));
    platform::UnitOfWork unit(s.db);
    for (int i = 1; i <= 5000; ++i)
        s.db.exec(QStringLiteral("INSERT INTO Celle (T, R, I, B, L) VALUES (?, ?, ?, ?, ?)"),
                  {i % 7 == 0 ? QVariant() : QVariant(i % 5 == 0 ? QString("") : QStringLiteral("riga %1").arg(i)), i % 3 == 0 ? QVariant() : QVariant(i / 8.0),
                   i % 4 == 0 ? QVariant() : QVariant(qint64(i) * 1000003), i % 11 == 0 ? QVariant(QByteArray("\0\1", 2)) : QVariant(),
                   i % 2 == 0 ? QVariant(i) : QVariant(i + 0.25)});
    unit.commit();
    const QString sql = QStringLiteral("SELECT ID, T, R, I, B, L FROM Celle WHERE ID > ? ORDER BY ID DESC");
    QStringList expected, read;
    s.db.eachRow(sql, {10}, [&](const platform::RawRow& r) { expected << cellsOf(r, 6); });
    ASSERT_EQ(expected.size(), 4990);
    const quint64 before = platform::statementCount();
    // Every column's numbers kept with their text, as SQLite writes it.
    platform::eachRowAlongside(s.db, sql, {10}, 6, 0x3f, [&](const platform::StoredRow& r) { read << cellsOf(r, 6); });
    EXPECT_EQ(platform::statementCount() - before, 1u);
    ASSERT_EQ(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "row " << i;

    // A reading of some columns, the others literal NULLs in their places and not read: the same
    // cells as the statement's own, in every block.
    const QString some = QStringLiteral("SELECT ID, NULL, R, NULL, B, NULL FROM Celle WHERE ID > ? ORDER BY ID DESC");
    expected.clear();
    read.clear();
    s.db.eachRow(some, {10}, [&](const platform::RawRow& r) { expected << cellsOf(r, 6); });
    platform::eachRowAlongside(s.db, some, {10}, 6, 0x3f, [&](const platform::StoredRow& r) { read << cellsOf(r, 6); }, 0x2a);
    ASSERT_EQ(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "row " << i;
}

TEST(DatabaseRows, RowsReadAlongsideSeeAnOpenUnitsWritesAndStopWithAFailure) {
    Shop s;
    const QString sql = QStringLiteral("SELECT ID, Descrizione FROM Righe ORDER BY ID");
    const auto count = [&] {
        int n = 0;
        platform::eachRowAlongside(s.db, sql, {}, 2, 0, [&](const platform::StoredRow&) { ++n; });
        return n;
    };
    {
        platform::UnitOfWork unit(s.db);
        s.db.exec(QStringLiteral("INSERT INTO Righe (Descrizione) VALUES ('nuova')"));
        EXPECT_EQ(count(), 4);  // the unit's row, not yet in the file, is read
    }
    EXPECT_EQ(count(), 3);  // rolled back
    EXPECT_EQ(errorOf([&] { platform::eachRowAlongside(s.db, QStringLiteral("SELECT Manca FROM Righe"), {}, 1, 0, [](const platform::StoredRow&) {}); }), 3146);
    // A handler's failure stops the reading (of more rows than the blocks in flight hold) and
    // reaches the caller.
    s.db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                             "INSERT INTO Righe (Descrizione) SELECT 'r' || i FROM n"));
    int seen = 0;
    EXPECT_EQ(errorOf([&] {
                  platform::eachRowAlongside(s.db, sql, {}, 2, 0, [&](const platform::StoredRow&) {
                      if (++seen == 10) throw AppError(94, QStringLiteral("stop"));
                  });
              }),
              94);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(s.db.exec(QStringLiteral("DELETE FROM Righe")), 20003);  // nothing holds the file
}
