// Rows read straight from SQLite (Database::eachRow) against what a query gives for the same rows.
#include "platform/database.h"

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
