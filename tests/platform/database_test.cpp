#include "childprocess.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/unitofwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include "errorof.h"
#include "queryrows.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using platform::Currency;
using platform::Database;
using platform::UnitOfWork;

namespace {


const char* const kShop = R"(
-- a small shop
CREATE TABLE Articoli (
    ID COUNTER,
    Descrizione TEXT(50),
    Prezzo CURRENCY,
    Attivo YESNO,
    Creato DATETIME,
    Note MEMO
);
CREATE TABLE Progressivi (comande LONG, fatture LONG);
INSERT INTO Progressivi (comande, fatture) VALUES (0, 0);
CREATE VIEW ArticoliAttivi AS SELECT ID, Descrizione FROM Articoli WHERE Attivo <> 0;
)";

// A temporary folder with database files made from schema texts.
struct Files {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QString create(const QString& name, const QString& sql) {
        platform::createDatabaseFile(path(name + ".mdb"), sql);
        return path(name + ".sqlite");
    }
};

// The restaurant file and the accounting file that shows its dishes as attached tables.
struct LinkedDishes {
    Files f;
    Database rist{"dbZorid"}, cont{"dbContabilita"};
    QString connect;
    explicit LinkedDishes(const QString& ristSchema) {
        rist.open(f.create("DBRistorante", ristSchema));
        cont.open(f.create("dbcontabilita", kShop));
        connect = ";DATABASE=" + QDir::toNativeSeparators(f.path("DBRistorante.mdb"));
        cont.linkTable("TabellaPiatti", connect, "TabellaPiatti");
    }
};

}  // namespace

TEST(Currency, ArithmeticAndRounding) {
    EXPECT_EQ(Currency::fromDouble(2.30) * 3, Currency::fromText("6.90"));
    EXPECT_EQ((Currency::fromDouble(2.30) * 3).toText(), "6.9");
    EXPECT_EQ(Currency::fromDouble(0.1) + Currency::fromDouble(0.2), Currency::fromText("0.3"));

    struct Case {
        double in;
        const char* text;
    } cases[] = {
        {1.00005, "1.0001"}, {-1.00005, "-1.0001"}, {1.00004, "1"}, {2.675, "2.675"},
        {0.00005, "0.0001"}, {-0.00004, "0"},       {1234567.891249, "1234567.8912"},
    };
    for (const Case& c : cases) EXPECT_EQ(Currency::fromDouble(c.in).toText(), c.text) << c.in;

    EXPECT_EQ(Currency::fromText("10") / 3, Currency::fromText("3.3333"));
    EXPECT_EQ(Currency::fromText("20") / 3, Currency::fromText("6.6667"));
    EXPECT_EQ(Currency::fromText("-20") / 3, Currency::fromText("-6.6667"));
    EXPECT_EQ(Currency::fromText("2.30") * 1.15, Currency::fromText("2.645"));
    EXPECT_EQ(Currency::fromText("0.0001") * 0.5, Currency::fromText("0.0001"));  // half away from zero
    EXPECT_EQ(Currency::fromText("10") / 0.3, Currency::fromText("33.3333"));
    EXPECT_EQ(Currency::fromText("2.645").rounded(2), Currency::fromText("2.65"));
    EXPECT_EQ(Currency::fromText("-2.645").toText(2), "-2.65");
    EXPECT_EQ(Currency::fromText(" 12.3 ").toText(4), "12.3000");
    EXPECT_LT(Currency::fromText("-0.01"), Currency());
    EXPECT_EQ(Currency::fromVariant(QVariant()), Currency());
    EXPECT_EQ(Currency::fromVariant(QVariant(7)), Currency(7));
    EXPECT_EQ(Currency::fromVariant(QVariant(6.8999999999999995)), Currency::fromText("6.9"));

    EXPECT_EQ(errorOf([] { Currency::fromText("12,5"); }), 13);
    EXPECT_EQ(errorOf([] { Currency::fromText("abc"); }), 13);
    EXPECT_EQ(errorOf([] { Currency::fromText("1") / 0; }), 11);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(1e16); }), 6);
    EXPECT_EQ(errorOf([] { Currency::fromText("900000000000000") * 100; }), 6);
}

TEST(Database, CollationAndLikeIgnoreCaseAndAccents) {
    Files f;
    Database db("db");
    db.open(f.create("t", "CREATE TABLE T (Nome TEXT(50), Codice TEXT(10) COLLATE BINARY);"));
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Quantità", "QUANTITA", true}, {"perché", "PERCHE", true}, {"Città", "citta", true},
        {"ÀÈÌÒÙ", "aeiou", true},       {"abc", "abd", false},       {"abc", "abc ", false},
        {"Ça", "ca", true},             {"", "", true},             {"naïve", "NAIVE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.scalar("SELECT CASE WHEN ? = ? COLLATE JET THEN 1 ELSE 0 END", {QString::fromUtf8(c.a), QString::fromUtf8(c.b)}).toInt(),
                  c.equal ? 1 : 0)
            << c.a << " vs " << c.b;
        EXPECT_EQ(platform::foldForCompare(QString::fromUtf8(c.a)) == platform::foldForCompare(QString::fromUtf8(c.b)), c.equal);
    }

    // Text columns get the collation from the schema; an explicit one is kept.
    for (const char* n : {"Quantità", "zucchero", "Àncora", "banana", "QUANTITA", "bananè", "BANAN"})
        db.exec("INSERT INTO T (Nome, Codice) VALUES (?, ?)", {QString::fromUtf8(n), QString::fromUtf8(n)});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE Nome = ?", {"quantita"}).toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE Codice = ?", {"quantita"}).toInt(), 0);
    QStringList order;
    QSqlQuery q = db.query("SELECT Nome FROM T ORDER BY Nome, Codice");
    while (q.next()) order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{"Àncora", "BANAN", "banana", "bananè", "QUANTITA", "Quantità", "zucchero"}));
    // The pattern folded once serves every row, plain and accented.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE Nome LIKE ?", {QString::fromUtf8("%QUANTITÀ%")}).toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE Nome LIKE ?", {"banan_"}).toInt(), 2);

    struct Like {
        const char* text;
        const char* pattern;
        bool match;
    } likes[] = {
        {"Quantità", "quant%", true}, {"Quantità", "%TITA", true},  {"Quantità", "Quantit_", true},
        {"Quantità", "quant", false}, {"50%", "50!%", true},         {"500", "50!%", false},
        {"a_b", "a!_b", true},        {"axb", "a!_b", false},        {"", "%", true},
    };
    for (const Like& l : likes)
        EXPECT_EQ(db.scalar("SELECT CASE WHEN ? LIKE ? ESCAPE '!' THEN 1 ELSE 0 END",
                            {QString::fromUtf8(l.text), QString::fromUtf8(l.pattern)}).toInt(),
                  l.match ? 1 : 0)
            << l.text << " LIKE " << l.pattern;
    EXPECT_TRUE(db.scalar("SELECT NULL LIKE 'a'").isNull());
}

// Long texts sharing their first bytes order as the short ones: case and accents count nowhere,
// plain ASCII compares by its lower case, whatever byte the first difference falls on.
TEST(Database, CollationOrdersLongTextsByTheirFirstDifference) {
    Files f;
    Database db("db");
    db.open(f.create("t", "CREATE TABLE T (Nome TEXT(50));"));
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"2000000000015", "2000000000022", -1}, {"2000000000022", "2000000000015", 1}, {"ABCDEFGHIJ", "abcdefghij", 0},
        {"abcdefghIJK", "abcdefghijl", -1},     {"abcdefghij", "abcdefgh", 1},         {"abcdefgh", "abcdefghij", -1},
        {"abcdefgh[", "abcdefghZ", -1},         {"abcdefghè", "ABCDEFGHE", 0},        {"abcdefghèz", "abcdefghea", 1},
        {"Caffè espresso", "caffe ESPRESSO", 0}, {"0123456789abcdefX", "0123456789ABCDEFy", -1},
        {"0123456789abcdef", "0123456789abcdef", 0},
    };
    for (const Case& c : cases) {
        const QVariantList ab{QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.a), QString::fromUtf8(c.b)};
        EXPECT_EQ(db.scalar("SELECT CASE WHEN ? = ? COLLATE JET THEN 0 WHEN ? < ? COLLATE JET THEN -1 ELSE 1 END", ab).toInt(), c.sign)
            << c.a << " vs " << c.b;
        db.exec("DELETE FROM T");
        db.exec("INSERT INTO T (Nome) VALUES (?), (?)", {QString::fromUtf8(c.a), QString::fromUtf8(c.b)});
        // the stored texts (the file's UTF-8), compared by the column's collation
        EXPECT_EQ(db.scalar("SELECT CASE WHEN x.Nome = y.Nome THEN 0 WHEN x.Nome < y.Nome THEN -1 ELSE 1 END FROM T x, T y "
                            "WHERE x.rowid = 1 AND y.rowid = 2").toInt(),
                  c.sign)
            << c.a << " vs " << c.b;
    }
}

TEST(Database, ValuesRoundTrip) {
    Files f;
    Database db("db");
    db.open(f.create("shop", kShop));
    const QDateTime when(QDate(2026, 3, 9), QTime(7, 5, 3));
    const qint64 id = db.insert("INSERT INTO Articoli (Descrizione, Prezzo, Attivo, Creato) VALUES (?, ?, ?, ?)",
                                {"Caffè", QVariant::fromValue(Currency::fromText("2.30")), true, when});
    EXPECT_EQ(id, 1);
    EXPECT_EQ(db.insert("INSERT INTO Articoli (Descrizione) VALUES (?)", {"Acqua"}), 2);

    QSqlQuery q = db.query("SELECT Prezzo, Attivo, Creato, typeof(Creato) FROM Articoli WHERE ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(platform::currencyValue(q.value(0)), Currency::fromText("2.3"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), "2026-03-09 07:05:03");
    EXPECT_EQ(platform::dateTimeValue(q.value(2)), when);
    EXPECT_EQ(q.value(3).toString(), "text");

    // Yes/No columns default to 0; sums of currency come back exact through Currency.
    EXPECT_EQ(db.scalar("SELECT Attivo FROM Articoli WHERE ID = 2").toInt(), 0);
    for (int i = 0; i < 3; ++i)
        db.exec("UPDATE Articoli SET Prezzo = COALESCE(Prezzo, 0) + ? WHERE ID = 2", {QVariant::fromValue(Currency::fromText("0.10"))});
    EXPECT_EQ(platform::currencyValue(db.scalar("SELECT SUM(Prezzo) FROM Articoli")), Currency::fromText("2.6"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Articoli WHERE Creato >= ?", {QDate(2026, 3, 9)}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ArticoliAttivi").toInt(), 1);
    EXPECT_TRUE(db.scalar("SELECT ID FROM Articoli WHERE ID = 99").isNull());
    EXPECT_EQ(db.exec("UPDATE Articoli SET Note = ? WHERE ID > 0", {QVariant()}), 2);

    // A failed statement names the driver's reason; values never become SQL.
    try {
        db.exec("INSERT INTO Nessuna (x) VALUES (?)", {1});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3146);
        EXPECT_TRUE(e.description.contains("no such table")) << e.description.toStdString();
    }
    db.exec("INSERT INTO Articoli (Descrizione) VALUES (?)", {"x'); DROP TABLE Articoli; --"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 3);
}

TEST(Database, RowsReadEveryCellAsTheQueryDoes) {
    Files f;
    Database db("db");
    db.open(f.create("shop", kShop));
    // Cells in every form a column may hold: text (accents, blanks, digits), whole and decimal
    // numbers (also in text columns), NULL, an empty text, a blob; each bound as the layer binds.
    const QVariantList values[] = {
        {"Caffè già", QVariant::fromValue(Currency::fromText("2.30")), true, QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3))},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {"", 0.1 + 0.2, false, QDate(2024, 2, 29)},
        {" 12 ", 1e20, 7, "09/03/2026"},
        {qlonglong(9007199254740993LL), -2.5, QVariant(), QByteArray("\x01z", 2)},
        {"x'); DROP TABLE Articoli; --", QVariant::fromValue(Currency::fromText("-0.0001")), 2, "abc"},
    };
    for (const QVariantList& v : values) db.exec("INSERT INTO Articoli (Descrizione, Prezzo, Attivo, Note) VALUES (?, ?, ?, ?)", v);
    db.exec("UPDATE Articoli SET Creato = ? WHERE ID = 1", {QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3))});

    const QString sql = "SELECT ID, Descrizione, Prezzo, Attivo, Creato, Note, ID * 1.5 FROM Articoli WHERE ID > ? ORDER BY ID";
    QSqlQuery q = db.query(sql, {0});
    platform::Rows r(db, sql, {0});
    int rows = 0;
    while (q.next()) {
        ASSERT_TRUE(r.next());
        ++rows;
        for (int c = 0; c < 7; ++c) {
            const QVariant v = q.value(c);
            const std::string where = "row " + std::to_string(rows) + " column " + std::to_string(c);
            EXPECT_EQ(r.isNull(c), v.isNull()) << where;
            EXPECT_EQ(r.text(c), v.isNull() ? QString() : v.toString()) << where;
            EXPECT_EQ(r.number(c), v.isNull() ? 0.0 : v.toDouble()) << where;
            if (!v.isNull()) {
                EXPECT_EQ(r.value(c), v) << where;
                EXPECT_EQ(r.value(c).metaType(), v.metaType()) << where;
            }
        }
    }
    EXPECT_EQ(rows, 6);
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.next());  // past the end stays there

    // Values bound as query() binds them find the same rows.
    const QVariantList keys[] = {{QVariant::fromValue(Currency::fromText("2.3"))}, {true}, {QDate(2024, 2, 29)}, {"Caffè già"}};
    const char* conditions[] = {"Prezzo = ?", "Attivo = ?", "Note = ?", "Descrizione = ?"};
    for (int i = 0; i < 4; ++i) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE ") + conditions[i];
        platform::Rows n(db, count, keys[i]);
        ASSERT_TRUE(n.next());
        EXPECT_EQ(n.number(0), db.scalar(count, keys[i]).toDouble()) << conditions[i];
        EXPECT_GE(n.number(0), 1) << conditions[i];
    }

    // The same errors as the query's, and one statement counted per reading.
    EXPECT_EQ(errorOf([&] { platform::Rows bad(db, "SELECT x FROM Nessuna"); }), 3146);
    const quint64 before = platform::statementCount();
    { platform::Rows once(db, "SELECT ID FROM Articoli"); while (once.next()) {} }
    EXPECT_EQ(platform::statementCount() - before, 1u);
    Database other("other");
    other.open(f.create("other", kShop));
    {
        UnitOfWork uow(other, {{&db, "shop"}});
        EXPECT_EQ(errorOf([&] { platform::Rows held(db, "SELECT ID FROM Articoli"); }), 3146);  // use the unit's statements
    }
    Database closed("closed");
    EXPECT_EQ(errorOf([&] { platform::Rows none(closed, "SELECT 1"); }), 3420);
}

TEST(Database, DateCellsReadInEveryStoredForm) {
    // What the general parser of the four stored forms made of each text, and what is no date.
    const QString texts[] = {"2026-03-09 07:05:03", "2026-03-09T07:05:03", "2026-03-09 07:05:03.250", "2026-03-09",
                             " 2026-12-31 23:59:59 ", "2024-02-29", "2023-02-29", "2026-13-01", "2026-03-09 24:00:00",
                             "2026-03-09T07:05:03.250", "2026/03/09", "09/03/2026", "2026-03-9", "2026-03-09 7:05:03",
                             "abcd-ef-gh", "", "2026-03-09 07:05:61"};
    for (const QString& t : texts) {
        QDateTime expected;
        for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"}) {
            expected = QDateTime::fromString(t.trimmed(), QLatin1String(form));
            if (expected.isValid()) break;
        }
        const QDateTime got = platform::dateTimeValue(t);
        EXPECT_EQ(got.isValid(), expected.isValid()) << t.toStdString();
        if (expected.isValid()) {
            EXPECT_EQ(got, expected) << t.toStdString();
            EXPECT_EQ(got.timeSpec(), expected.timeSpec()) << t.toStdString();
        }
    }
    EXPECT_EQ(platform::dateTimeValue(QDate(2026, 3, 9)), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    EXPECT_FALSE(platform::dateTimeValue(QVariant()).isValid());
}

TEST(Database, StatementsAreCounted) {
    Files f;
    Database db("db");
    db.open(f.create("shop", kShop));
    const quint64 before = platform::statementCount();
    db.exec("INSERT INTO Articoli (Descrizione) VALUES (?)", {"a"});
    db.exec("INSERT INTO Articoli (Descrizione) VALUES (?)", {"b"});  // the kept statement again
    db.scalar("SELECT COUNT(*) FROM Articoli");
    QSqlQuery q = db.query("SELECT Descrizione FROM Articoli");
    while (q.next()) {
    }
    EXPECT_EQ(platform::statementCount() - before, 4u);
}

TEST(Database, OpeningAndHandles) {
    Files f;
    f.create("dbristorante", kShop);

    Database a("dbZorid"), b("cnZorid");
    EXPECT_EQ(errorOf([&] { a.exec("SELECT 1"); }), 3420);
    EXPECT_EQ(errorOf([&] { a.open(f.path("Manca.mdb")); }), 3024);
    EXPECT_FALSE(QFile::exists(f.path("Manca.sqlite")));
    EXPECT_EQ(errorOf([&] { a.open(f.path("NoFolder/dbristorante.mdb")); }), 3044);
    QFile junk(f.path("junk.sqlite"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { a.open(f.path("junk.mdb")); }), 3049);
    EXPECT_FALSE(a.isOpen());

    // The system's spellings of one file reach one connection.
    a.open(f.path("DBRistorante.mdb"));
    b.open(f.path("dbristorante.sqlite"));
    EXPECT_EQ(a.path(), b.path());
    a.exec("INSERT INTO Articoli (Descrizione) VALUES ('Pane')");
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 1);
    a.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(errorOf([&] { a.scalar("SELECT 1"); }), 3420);
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 1);

    // The journal mode lets the file live on a shared folder.
    EXPECT_EQ(b.scalar("PRAGMA journal_mode").toString().toLower(), "delete");
    EXPECT_EQ(errorOf([&] { platform::createDatabaseFile(f.path("dbristorante.mdb"), kShop); }), 58);
}

TEST(Database, SchemaAppliedAgainAddsWhatIsMissingAndKeepsRows) {
    Files f;
    Database db("db");
    db.open(f.create("shop", kShop));
    db.exec("INSERT INTO Articoli (Descrizione) VALUES ('Pane')");
    db.exec("UPDATE Progressivi SET comande = 41");

    const QString v2 = QString(kShop).replace("Note MEMO", "Note MEMO,\n    Quantità DOUBLE,\n    Scorta YESNO") +
                       "CREATE TABLE Reparti (Codice LONG, Nome TEXT(30));"
                       "INSERT INTO Reparti (Codice, Nome) VALUES (1, 'Bar');"
                       "CREATE UNIQUE INDEX RepartiCodice ON Reparti (Codice);";
    for (int i = 0; i < 2; ++i) {
        platform::applySchema(db, v2);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 1);
        EXPECT_EQ(db.scalar("SELECT Scorta FROM Articoli").toInt(), 0);
        EXPECT_TRUE(db.scalar("SELECT Quantità FROM Articoli").isNull());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Progressivi").toInt(), 1);  // shipped rows only once
        EXPECT_EQ(db.scalar("SELECT comande FROM Progressivi").toInt(), 41);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Reparti").toInt(), 1);
    }
    EXPECT_EQ(errorOf([&] { db.exec("INSERT INTO Reparti (Codice, Nome) VALUES (1, 'Doppio')"); }), 3146);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Reparti WHERE Nome = 'BAR'").toInt(), 1);

    // A schema error leaves the file as it was.
    EXPECT_NE(errorOf([&] { platform::applySchema(db, "CREATE TABLE Nuova (A LONG); CREATE TABLE Rotta (B WEIRDTYPE);"); }), 0);
    EXPECT_FALSE(db.hasTable("Nuova"));
    EXPECT_NE(errorOf([&] { platform::applySchema(db, "CREATE TABLE Nuova (A LONG); CREATE VIEW V AS SELECT * FROM Assente;"); }), 0);
    EXPECT_FALSE(db.hasTable("Nuova"));
    EXPECT_NE(errorOf([&] { platform::applySchema(db, "DROP TABLE Articoli;"); }), 0);
    EXPECT_TRUE(db.hasTable("Articoli"));
    // Two declarations of one table would leave which one holds to chance.
    EXPECT_NE(errorOf([&] { platform::applySchema(db, "CREATE TABLE Nuova (A LONG); CREATE TABLE NUOVA (B LONG);"); }), 0);
    EXPECT_FALSE(db.hasTable("Nuova"));
}

TEST(Database, StatementSplitting) {
    const QStringList s = platform::splitStatements(
        "-- head; comment\nCREATE TABLE A (x TEXT DEFAULT 'a;b'); /* c; d */ INSERT INTO A (x) VALUES ('it''s; ok');\n;");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "CREATE TABLE A (x TEXT DEFAULT 'a;b')");
    EXPECT_EQ(s[1], "INSERT INTO A (x) VALUES ('it''s; ok')");
}

TEST(UnitOfWork, CommitsOrRollsBackAcrossFiles) {
    Files f;
    Database rist("dbZorid"), cont("dbContabilita"), contAdo("cnContabilita");
    rist.open(f.create("dbristorante", "CREATE TABLE Ordini (ID COUNTER, Tavolo TEXT(10));"));
    cont.open(f.create("dbcontabilita", kShop));
    contAdo.open(f.path("dbcontabilita.mdb"));

    // What follows a unit outside the files runs only after its commit, once.
    QStringList after;
    {
        UnitOfWork uow(rist, {{&cont, "cont"}});
        const qint64 n = platform::advanceCounter(uow, "cont.Progressivi", "comande");
        EXPECT_EQ(n, 1);
        uow.insert("INSERT INTO Ordini (Tavolo) VALUES (?)", {QString::number(n)});
        uow.afterCommit([&] { after << "first"; });
        uow.afterCommit([&] { after << "second"; });
        EXPECT_TRUE(after.isEmpty());
        // The attached file's own handles wait for the unit.
        EXPECT_EQ(errorOf([&] { contAdo.scalar("SELECT comande FROM Progressivi"); }), 3146);
        uow.commit();
        EXPECT_FALSE(uow.active());
        EXPECT_EQ(after, QStringList({"first", "second"}));
        EXPECT_EQ(errorOf([&] { uow.afterCommit([&] { after << "late"; }); }), 3146);
    }
    EXPECT_EQ(after.size(), 2);
    EXPECT_EQ(cont.scalar("SELECT comande FROM Progressivi").toInt(), 1);
    EXPECT_EQ(rist.scalar("SELECT COUNT(*) FROM Ordini").toInt(), 1);

    {
        UnitOfWork uow(rist, {{&cont, "cont"}});
        platform::advanceCounter(uow, "cont.Progressivi", "comande");
        uow.exec("INSERT INTO Ordini (Tavolo) VALUES ('2')");
        uow.afterCommit([&] { after << "dropped"; });
        // destroyed without commit
    }
    EXPECT_EQ(after.size(), 2);
    EXPECT_EQ(cont.scalar("SELECT comande FROM Progressivi").toInt(), 1);
    EXPECT_EQ(rist.scalar("SELECT COUNT(*) FROM Ordini").toInt(), 1);

    {
        UnitOfWork uow(rist, {{&cont, "cont"}});
        uow.exec("DELETE FROM Ordini");
        uow.afterCommit([&] { after << "rolled back"; });
        uow.rollback();
        EXPECT_EQ(after.size(), 2);
        EXPECT_EQ(errorOf([&] { uow.exec("DELETE FROM Ordini"); }), 3146);
    }
    EXPECT_EQ(rist.scalar("SELECT COUNT(*) FROM Ordini").toInt(), 1);
    EXPECT_EQ(contAdo.scalar("SELECT comande FROM Progressivi").toInt(), 1);  // free again

    {
        UnitOfWork uow(cont);
        EXPECT_EQ(platform::nextKey(uow, "Articoli", "ID"), 1);
        uow.exec("INSERT INTO Articoli (ID, Descrizione) VALUES (41, 'x')");
        EXPECT_EQ(platform::nextKey(uow, "Articoli", "ID"), 42);
        EXPECT_EQ(errorOf([&] { platform::nextKey(uow, "Articoli; DROP TABLE Articoli", "ID"); }), 3146);
        EXPECT_EQ(errorOf([&] { platform::advanceCounter(uow, "Articoli", "ID", 1, "ID", 99); }), 3021);
        EXPECT_EQ(errorOf([&] { UnitOfWork nested(cont); }), 3146);
        uow.commit();
    }

    // At most ten attached files.
    std::vector<std::unique_ptr<Database>> many;
    for (int i = 0; i < 11; ++i) {
        many.push_back(std::make_unique<Database>(QString("d%1").arg(i)));
        many.back()->open(f.create(QString("m%1").arg(i), "CREATE TABLE X (A LONG);"));
    }
    EXPECT_EQ(errorOf([&] {
                  UnitOfWork uow(rist, {{many[0].get(), "a0"}, {many[1].get(), "a1"}, {many[2].get(), "a2"}, {many[3].get(), "a3"},
                                        {many[4].get(), "a4"}, {many[5].get(), "a5"}, {many[6].get(), "a6"}, {many[7].get(), "a7"},
                                        {many[8].get(), "a8"}, {many[9].get(), "a9"}, {many[10].get(), "a10"}});
              }),
              3146);
    EXPECT_EQ(many[0]->scalar("SELECT COUNT(*) FROM X").toInt(), 0);  // released after the failure
    UnitOfWork ten(rist, {{many[0].get(), "a0"}, {many[1].get(), "a1"}, {many[2].get(), "a2"}, {many[3].get(), "a3"},
                          {many[4].get(), "a4"}, {many[5].get(), "a5"}, {many[6].get(), "a6"}, {many[7].get(), "a7"},
                          {many[8].get(), "a8"}, {many[9].get(), "a9"}});
    ten.exec("INSERT INTO a9.X (A) VALUES (1)");
    ten.commit();
    EXPECT_EQ(many[9]->scalar("SELECT COUNT(*) FROM X").toInt(), 1);
}

// Three shop files open under their handles.
struct ThreeShops {
    Files f;
    Database main{"main"}, side{"side"}, other{"other"};
    ThreeShops() {
        main.open(f.create("main", kShop));
        side.open(f.create("side", kShop));
        other.open(f.create("other", kShop));
    }
};

// A file a unit attached stays attached for the next unit: that unit still sees what the file's
// own handle wrote meanwhile, writes into the file now at the path (not one replaced since), and
// takes another file under the alias when asked.
TEST(UnitOfWork, FilesKeptAttachedBetweenUnitsFollowTheirFile) {
    Files f;
    Database main("main"), side("side"), other("other");
    main.open(f.create("main", kShop));
    const QString sidePath = f.create("side", kShop);
    side.open(sidePath);
    other.open(f.create("other", kShop));
    const auto addThroughUnit = [&](Database& attached, const char* what) {
        UnitOfWork uow(main, {{&attached, "s"}});
        uow.exec("INSERT INTO s.Articoli (Descrizione) VALUES (?)", {what});
        uow.commit();
    };
    addThroughUnit(side, "first");
    side.exec("INSERT INTO Articoli (Descrizione) VALUES ('own')");  // through the file's own handle meanwhile
    {
        UnitOfWork uow(main, {{&side, "s"}});
        EXPECT_EQ(uow.scalar("SELECT COUNT(*) FROM s.Articoli").toInt(), 2);
        uow.rollback();
    }
    EXPECT_EQ(side.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 2);  // its own handle free after the unit

    // The file replaced by another at its path (as a restore does): the next unit writes the new one.
    side.close();
    const QString fresh = f.create("fresh", kShop);
    ASSERT_TRUE(QFile::remove(sidePath));
    ASSERT_TRUE(QFile::rename(fresh, sidePath));
    side.open(sidePath);
    addThroughUnit(side, "after");
    EXPECT_EQ(side.scalar("SELECT group_concat(Descrizione) FROM Articoli").toString(), "after");

    // Another file under the same alias, then the first again.
    addThroughUnit(other, "other");
    addThroughUnit(side, "again");
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 1);
    EXPECT_EQ(side.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 2);
    EXPECT_EQ(main.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 0);
}

// Files attached ahead of a unit (a station's idle moment) are the ones the unit takes: it opens
// with its transaction alone, and writes into them; nothing is attached while a unit runs, nor a
// file attached already under another alias.
TEST(UnitOfWork, FilesAttachedAheadServeTheNextUnit) {
    ThreeShops shops;
    Database &main = shops.main, &side = shops.side, &other = shops.other;
    const auto attachedAliases = [&](UnitOfWork* uow = nullptr) {
        QStringList names;
        QSqlQuery q = uow ? uow->query("PRAGMA database_list") : main.query("PRAGMA database_list");
        while (q.next()) names << q.value(1).toString();
        return names;
    };
    UnitOfWork::attachAhead(main, {{&side, "s"}});
    EXPECT_TRUE(attachedAliases().contains("s"));
    {
        const quint64 before = platform::statementCount();
        UnitOfWork uow(main, {{&side, "s"}});
        EXPECT_EQ(platform::statementCount() - before, 1u) << "the transaction alone, no file attached";
        uow.exec("INSERT INTO s.Articoli (Descrizione) VALUES ('ahead')");
        UnitOfWork::attachAhead(main, {{&other, "o"}});
        EXPECT_FALSE(attachedAliases(&uow).contains("o")) << "not while a unit runs";
        uow.commit();
    }
    EXPECT_EQ(side.scalar("SELECT group_concat(Descrizione) FROM Articoli").toString(), "ahead");
    UnitOfWork::attachAhead(main, {{&side, "x"}});
    EXPECT_FALSE(attachedAliases().contains("x")) << "attached already as s";
}

// A unit holds the write lock of every file it takes from its start, also of a file attached
// only after the connection's last unit: otherwise its first write into the file, made after a
// read of it, finds another station writing and fails at once instead of waiting its turn.
TEST(UnitOfWork, EveryFileOfTheUnitIsLockedFromItsStart) {
    ThreeShops shops;
    Database &main = shops.main, &side = shops.side, &other = shops.other;
    // Another station's connection, which gives up at once when a file is locked.
    const QString probeName = "probe-unit-locks";
    const auto othersCanWrite = [&](const QString& file) {
        bool free = false;
        {
            QSqlDatabase probe = QSqlDatabase::addDatabase("QSQLITE", probeName);
            probe.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            probe.setDatabaseName(file);
            if (probe.open()) {
                QSqlQuery q(probe);
                free = q.exec("BEGIN IMMEDIATE");
                if (free) q.exec("ROLLBACK");
            }
            probe.close();
        }
        QSqlDatabase::removeDatabase(probeName);
        return free;
    };
    const auto unitLocks = [&](std::initializer_list<UnitOfWork::Attach> files) {
        UnitOfWork uow(main, files);
        QStringList free;
        for (const UnitOfWork::Attach& a : files)
            if (othersCanWrite(a.db->path())) free << a.alias;
        uow.rollback();
        return free;
    };
    { UnitOfWork alone(main); alone.commit(); }  // the connection's units so far over its own file only
    EXPECT_EQ(unitLocks({{&side, "s"}}), QStringList());
    EXPECT_EQ(unitLocks({{&side, "s"}, {&other, "o"}}), QStringList());  // one more file, the first kept attached
    EXPECT_EQ(unitLocks({{&other, "o"}}), QStringList());
    EXPECT_TRUE(othersCanWrite(side.path()));  // free again after the unit
}

TEST(Database, AttachedTablesFollowTheSourceFile) {
    LinkedDishes s("CREATE TABLE TabellaPiatti (CodPiatto TEXT(10), NomeAbb TEXT(50));");
    Database &rist = s.rist, &cont = s.cont;
    const QString& connect = s.connect;
    rist.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('000001', 'Carbonara')");
    EXPECT_EQ(cont.scalar("SELECT NomeAbb FROM TabellaPiatti WHERE CodPiatto = ?", {"000001"}).toString(), "Carbonara");
    EXPECT_EQ(errorOf([&] { cont.linkTable("Articoli", connect, "TabellaPiatti"); }), 3010);

    // Kept in the file: a fresh open finds it again, and sees the source's new rows.
    cont.close();
    rist.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('000002', 'Amatriciana')");
    cont.open(s.f.path("dbcontabilita.mdb"));
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 2);

    // A unit of work on the borrowing file can still take the source file under its own alias.
    {
        UnitOfWork uow(cont, {{&rist, "rist"}});
        uow.exec("DELETE FROM rist.TabellaPiatti WHERE CodPiatto = '000002'");
        uow.commit();
    }
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 1);

    // Units one after the other keep it under their alias (its schema read once); the attached
    // tables come back at the file's next use between them, also after a unit under another alias.
    const auto unitStatements = [&](const QString& alias, const QString& name) {
        const quint64 before = platform::statementCount();
        UnitOfWork uow(cont, {{&rist, alias}});
        uow.exec("UPDATE " + alias + ".TabellaPiatti SET NomeAbb = ?", {name});
        uow.commit();
        return platform::statementCount() - before;
    };
    EXPECT_EQ(unitStatements("rist", "a"), 5u);  // the link moved aside (detach, attach), begin, update, commit
    EXPECT_EQ(cont.scalar("SELECT NomeAbb FROM TabellaPiatti").toString(), "a");
    EXPECT_EQ(unitStatements("rist", "b"), 5u);
    EXPECT_EQ(unitStatements("rist", "c"), 3u);  // the file as the unit before left it
    EXPECT_EQ(unitStatements("zor", "d"), 7u);   // the link back, then aside for the other alias
    EXPECT_EQ(cont.scalar("SELECT NomeAbb FROM TabellaPiatti").toString(), "d");
    EXPECT_TRUE(cont.hasTable("TabellaPiatti"));

    cont.unlinkTable("TabellaPiatti");
    EXPECT_FALSE(cont.hasTable("TabellaPiatti"));
}

TEST(UnitOfWork, AQueryKeptPastTheCommitDoesNotSpoilLaterUnits) {
    Files f;
    Database rist("dbZorid"), cont("dbContabilita");
    rist.open(f.create("dbristorante", "CREATE TABLE Ordini (ID COUNTER, Tavolo TEXT(10));"));
    cont.open(f.create("dbcontabilita", kShop));
    cont.exec("INSERT INTO Progressivi (comande, fatture) VALUES (5, 5)");
    {
        std::optional<QSqlQuery> reading;
        UnitOfWork uow(rist, {{&cont, "cont"}});
        reading = uow.query("SELECT comande FROM cont.Progressivi");
        ASSERT_TRUE(reading->next());
        uow.exec("INSERT INTO Ordini (Tavolo) VALUES ('1')");
        uow.commit();
    }
    for (int i = 0; i < 2; ++i) {
        UnitOfWork uow(rist, {{&cont, "cont"}});
        platform::advanceCounter(uow, "cont.Progressivi", "comande", 1, "fatture", 0);
        uow.commit();
    }
    EXPECT_EQ(cont.scalar("SELECT comande FROM Progressivi WHERE fatture = 0").toInt(), 2);
    EXPECT_EQ(rist.scalar("SELECT COUNT(*) FROM Ordini").toInt(), 1);
}

// The attached tables' alias a unit moved aside comes back only once the unit's alias is let go:
// a query of the unit still reading past its commit keeps the file under that one alias, never
// under both (one file attached twice to a connection locks against itself at the next unit).
TEST(UnitOfWork, AFileStaysAttachedOnceWhileAQueryOfTheUnitStillReadsIt) {
    LinkedDishes s("CREATE TABLE TabellaPiatti (CodPiatto TEXT(10));");
    Database &rist = s.rist, &cont = s.cont;
    rist.exec("INSERT INTO TabellaPiatti (CodPiatto) VALUES ('1'), ('2')");
    const auto timesAttached = [&] {
        int n = 0;
        for (const QString& row : queryRows(cont, "PRAGMA database_list"))
            if (row.contains("DBRistorante.sqlite")) ++n;
        return n;
    };
    {
        std::optional<QSqlQuery> reading;
        {
            UnitOfWork uow(cont, {{&rist, "rist"}});
            reading = uow.query("SELECT CodPiatto FROM rist.TabellaPiatti");
            ASSERT_TRUE(reading->next());
            uow.commit();
        }
        EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 0);  // the connection's next use
        EXPECT_EQ(timesAttached(), 1);
    }
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 2);  // the attached tables back
    EXPECT_EQ(timesAttached(), 1);
    {
        UnitOfWork uow(cont, {{&rist, "rist"}});
        uow.exec("INSERT INTO rist.TabellaPiatti (CodPiatto) VALUES ('3')");
        uow.commit();
    }
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 3);
}

TEST(Database, AttachedTablesSurviveRelinkingWhileOneIsRead) {
    LinkedDishes s("CREATE TABLE TabellaPiatti (CodPiatto TEXT(10)); CREATE TABLE TipoPiatto (Tipo TEXT(10));");
    Database &rist = s.rist, &cont = s.cont;
    const QString& connect = s.connect;
    rist.exec("INSERT INTO TabellaPiatti (CodPiatto) VALUES ('1'), ('2')");
    {
        QSqlQuery q = cont.query("SELECT CodPiatto FROM TabellaPiatti");
        ASSERT_TRUE(q.next());
        cont.linkTable("TipoPiatto", connect, "TipoPiatto");
    }
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 2);
    EXPECT_TRUE(cont.hasTable("TipoPiatto"));
}

TEST(Database, StatementsRunAgainTakeTheirNewValuesOnly) {
    Files f;
    Database rist("dbZorid"), cont("dbContabilita");
    rist.open(f.create("DBRistorante", "CREATE TABLE TabellaPiatti (CodPiatto TEXT(10), NomeAbb TEXT(50));"));
    cont.open(f.create("dbcontabilita", kShop));
    const QString insert = "INSERT INTO Articoli (Descrizione, Prezzo) VALUES (?, ?)";
    const QString price = "SELECT Prezzo FROM Articoli WHERE Descrizione = ?";
    EXPECT_EQ(cont.insert(insert, {"Acqua", QVariant::fromValue(Currency::fromText("1.5"))}), 1);
    EXPECT_EQ(cont.insert(insert, {"Vino", QVariant()}), 2);  // a null stays null, not the last price
    EXPECT_TRUE(cont.scalar(price, {"Vino"}).isNull());
    EXPECT_EQ(cont.scalar(price, {"Acqua"}).toDouble(), 1.5);
    EXPECT_FALSE(cont.scalar(price, {"Birra"}).isValid());
    // Fewer values than the statement takes: refused, never filled from an earlier call.
    EXPECT_EQ(errorOf([&] { cont.exec(insert, {"Birra"}); }), 3146);
    EXPECT_EQ(cont.exec("UPDATE Articoli SET Attivo = ? WHERE ID <= ?", {true, 2}), 2);

    // A statement of an attached file runs again after the file was let go and attached anew.
    const QString dishes = "SELECT COUNT(*) FROM rist.TabellaPiatti";
    for (int i = 0; i < 2; ++i) {
        UnitOfWork uow(cont, {{&rist, "rist"}});
        uow.exec("INSERT INTO rist.TabellaPiatti (CodPiatto) VALUES (?)", {QString::number(i)});
        EXPECT_EQ(uow.scalar(dishes).toInt(), i + 1);
        uow.commit();
    }
    // Closing a file with statements kept leaves nothing behind: it opens again at once.
    cont.close();
    cont.open(f.path("dbcontabilita.mdb"));
    EXPECT_EQ(cont.scalar("SELECT COUNT(*) FROM Articoli").toInt(), 2);
}

// The statements kept between calls (exec, scalar, insert) run on SQLite itself; query() goes
// through QtSql. Both must store and read back the same: every kind of value bound, every stored
// form read as the first cell.
TEST(Database, KeptStatementsBindAndReadAsTheQueryDoes) {
    Files f;
    Database db("db");
    db.open(f.create("shop", kShop));
    const QVariantList values{QVariant(), QString(), QString(""), QString("Caffè già"), QString(" 12 "), QVariant(QMetaType(QMetaType::QString)),
                              QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::QDate)), 0, -7, 2147483647,
                              qlonglong(9007199254740993LL), quint32(4000000000u), qulonglong(18446744073709551615ULL), 0.1 + 0.2,
                              1e20, float(1.25f), true, false, QVariant::fromValue(qint16(-5)), QVariant::fromValue(quint16(7)),
                              QVariant::fromValue(qint8(3)), QChar(u'x'), QByteArray(), QByteArray(""), QByteArray("\x01z", 2),
                              QVariant::fromValue(Currency::fromText("2.30")), QVariant::fromValue(Currency::fromText("-0.0001")),
                              QDate(2026, 3, 9), QDate(), QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3, 250)), QDateTime(),
                              QDateTime(QDate(2026, 3, 29), QTime(2, 30)), QTime(23, 59, 58), QTime(), QStringList{"a", "b"}};
    const QString shown = "SELECT typeof(?) || ':' || quote(?)";
    for (const QVariant& v : values) {
        QSqlQuery q = db.query(shown, {v, v});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(db.scalar(shown, {v, v}).toString(), q.value(0).toString()) << v.typeName() << " " << v.toString().toStdString();
    }
    // Days, times and date-times in the one stored form, as QDateTime writes it.
    const QString form = "yyyy-MM-dd HH:mm:ss";
    for (const QDateTime& dt : {QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3, 999)), QDateTime(QDate(2026, 3, 29), QTime(2, 30)),
                                QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), QDateTime(QDate(999, 1, 2), QTime(3, 4)),
                                QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)})
        EXPECT_EQ(db.scalar("SELECT ?", {dt}).toString(), dt.toString(form)) << dt.toString(form).toStdString();
    for (const QDate& d : {QDate(2026, 3, 9), QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(1, 1, 1)})
        EXPECT_EQ(db.scalar("SELECT ?", {d}).toString(), d.startOfDay().toString(form)) << d.toString().toStdString();
    for (const QTime& t : {QTime(0, 0), QTime(7, 5, 3, 500), QTime(23, 59, 59)})
        EXPECT_EQ(db.scalar("SELECT ?", {t}).toString(), QDateTime(QDate(1899, 12, 30), t).toString(form)) << t.toString().toStdString();

    // The first cell of every stored form, and no row at all.
    const QString cells[] = {"NULL", "''", "'Caffè'", "42", "-9007199254740993", "0.30000000000000004", "1e300", "x'017a'", "x''", "'2026-03-09 07:05:03'"};
    for (const QString& c : cells) {
        const QString sql = "SELECT " + c + " WHERE ? = 1";
        QSqlQuery q = db.query(sql, {1});
        ASSERT_TRUE(q.next());
        const QVariant kept = db.scalar(sql, {1}), read = q.value(0);
        EXPECT_EQ(kept.metaType(), read.metaType()) << c.toStdString();
        EXPECT_EQ(kept.isNull(), read.isNull()) << c.toStdString();
        EXPECT_EQ(kept, read) << c.toStdString();
        EXPECT_FALSE(db.scalar(sql, {0}).isValid()) << c.toStdString();
    }
    // Rows changed and the new row's key; a key of 0 reads as none, as the driver gives it.
    EXPECT_EQ(db.exec("INSERT INTO Articoli (Descrizione) VALUES (?), (?)", {"a", "b"}), 2);
    EXPECT_EQ(db.exec("UPDATE Articoli SET Attivo = 1"), 2);
    EXPECT_EQ(db.insert("INSERT INTO Articoli (Descrizione) VALUES (?)", {"c"}), 3);
    // A failure reads as the driver's: a constraint, a busy file and a statement that cannot be made.
    db.exec("CREATE TABLE Unici (K INTEGER PRIMARY KEY)");
    db.exec("INSERT INTO Unici (K) VALUES (1)");
    EXPECT_EQ(errorOf([&] { db.exec("INSERT INTO Unici (K) VALUES (?)", {1}); }), 3146);
    EXPECT_EQ(errorOf([&] { db.exec("INSERT INTO Unici (K) VALUES (?)", {1, 2}); }), 3146);
    EXPECT_EQ(errorOf([&] { db.scalar("SELEC 1"); }), 3146);
    EXPECT_EQ(db.insert("INSERT INTO Unici (K) VALUES (?)", {2}), 2);  // the statement still serves after its failure
}

ORDALIS_TEST_CHILD(takeKeys) {
    Database db("child");
    try {
        db.open(args.value(0));
        const int n = args.value(1).toInt();
        for (int i = 0; i < n; ++i) {
            UnitOfWork uow(db);
            const qint64 key = platform::nextKey(uow, "Chiavi", "ID");
            uow.exec("INSERT INTO Chiavi (ID, Chi) VALUES (?, ?)", {key, args.value(2)});
            const qint64 c = platform::advanceCounter(uow, "Progressivi", "comande");
            uow.exec("INSERT INTO Presi (Valore) VALUES (?)", {c});
            uow.commit();
        }
    } catch (const AppError& e) {
        fprintf(stderr, "child: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

TEST(UnitOfWork, KeysAndCountersAreNotHandedOutTwiceBetweenProcesses) {
    Files f;
    const QString file = f.create("shared", "CREATE TABLE Chiavi (ID LONG PRIMARY KEY, Chi TEXT(10));"
                                            "CREATE TABLE Progressivi (comande LONG);"
                                            "INSERT INTO Progressivi (comande) VALUES (0);"
                                            "CREATE TABLE Presi (Valore LONG UNIQUE);");
    constexpr int kChildren = 3, kEach = 30;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < kChildren; ++i)
        procs.emplace_back(startTestChild("takeKeys", {file, QString::number(kEach), QString("P%1").arg(i)}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    Database db("check");
    db.open(file);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Chiavi").toInt(), kChildren * kEach);
    EXPECT_EQ(db.scalar("SELECT MAX(ID) FROM Chiavi").toInt(), kChildren * kEach);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT Valore) FROM Presi").toInt(), kChildren * kEach);
    EXPECT_EQ(db.scalar("SELECT comande FROM Progressivi").toInt(), kChildren * kEach);
}

namespace {

// A customers table as an earlier build made it: no AutoNumber, a column the program no longer
// declares, an index and a view on it.
const char* const kOldCustomers = R"(
CREATE TABLE Clienti (Ragione_Sociale TEXT(100), Citta TEXT(50), Vecchia TEXT(10));
CREATE INDEX Clienti_Citta ON Clienti (Citta);
CREATE VIEW ClientiRoma AS SELECT * FROM Clienti WHERE Citta = 'Roma';
)";
const char* const kCustomers = R"(
CREATE TABLE Clienti (Codice COUNTER, Ragione_Sociale TEXT(100), Citta TEXT(50), Cap TEXT(10));
CREATE INDEX Clienti_Ragione_Sociale ON Clienti (Ragione_Sociale);
CREATE VIEW ClientiRoma AS SELECT Codice, Ragione_Sociale FROM Clienti WHERE Citta = 'Roma';
)";

QStringList rows(Database& db, const QString& sql) { return queryRows(db, sql); }

const QList<platform::Migration> kToVersion1{{1, [](Database& db, const QString& sql) { platform::applySchemaInMigration(db, sql); }}};

}  // namespace

// A file of an earlier build whose new column cannot be added in place (an AutoNumber) gets its
// table built again with every row, in order, and the column it had beyond the declaration; a copy
// of the file as it was is taken first, and the file carries the new version.
TEST(Migration, TableRebuiltForAnAutoNumberKeepsItsRows) {
    Files f;
    Database db("db");
    db.open(f.create("clienti", kOldCustomers));
    db.exec("INSERT INTO Clienti (Ragione_Sociale, Citta, Vecchia) VALUES ('Rossi', 'Roma', 'a'), ('Bianchi', 'Milano', 'b'), "
            "('Verdi', 'roma', NULL)");
    ASSERT_EQ(platform::schemaVersion(db), 0);

    const platform::MigrationResult r = platform::migrateDatabase(db, kCustomers, kToVersion1, f.path("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.from, 0);
    EXPECT_EQ(r.to, 1);
    EXPECT_EQ(platform::schemaVersion(db), 1);
    EXPECT_EQ(rows(db, "SELECT Codice, Ragione_Sociale, Citta, Vecchia, Cap FROM Clienti ORDER BY Codice"),
              (QStringList{"1|Rossi|Roma|a|", "2|Bianchi|Milano|b|", "3|Verdi|roma||"}));
    EXPECT_EQ(db.insert("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Neri')"), 4);
    EXPECT_EQ(rows(db, "SELECT Codice FROM ClientiRoma ORDER BY Codice"), (QStringList{"1", "3"}));  // JET collation kept
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'Clienti_%'").toInt(), 1);

    Database copy("copy");
    copy.open(r.backup);
    EXPECT_TRUE(QFileInfo(r.backup).fileName().startsWith("clienti-v0-")) << r.backup.toStdString();
    EXPECT_EQ(platform::schemaVersion(copy), 0);
    EXPECT_EQ(rows(copy, "SELECT Ragione_Sociale, Vecchia FROM Clienti ORDER BY rowid"), (QStringList{"Rossi|a", "Bianchi|b", "Verdi|"}));
    copy.close();

    // Nothing left to do: no copy, nothing changed.
    const platform::MigrationResult again = platform::migrateDatabase(db, kCustomers, kToVersion1, f.path("Bak"));
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(again.backup.isEmpty());
    EXPECT_EQ(QDir(f.path("Bak")).entryList(QDir::Files).size(), 1);
}

// A file found complete carries the mark of the declarations it was checked against: while they
// and the version are unchanged the next start reads nothing more; changed declarations are
// checked and applied again.
TEST(Migration, AFileMarkedCompleteIsNotCheckedAgainUntilItsDeclarationsChange) {
    Files f;
    Database db("db");
    db.open(f.create("clienti", kCustomers));
    platform::setSchemaVersion(db, 1);
    EXPECT_FALSE(platform::migrateDatabase(db, kCustomers, kToVersion1, f.path("Bak")).changed);  // checked, marked
    // What the mark stands for is not looked at again: a dropped index is not made again.
    db.exec("DROP INDEX Clienti_Ragione_Sociale");
    EXPECT_FALSE(platform::migrateDatabase(db, kCustomers, kToVersion1, f.path("Bak")).changed);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Clienti_Ragione_Sociale'").toInt(), 0);
    // Declarations of another build: the whole check again, with what is missing added.
    const QString more = QString(kCustomers) + "CREATE TABLE Nuova (A LONG);";
    EXPECT_TRUE(platform::migrateDatabase(db, more, kToVersion1, f.path("Bak")).changed);
    EXPECT_TRUE(db.hasTable("Nuova"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Clienti_Ragione_Sociale'").toInt(), 1);
    EXPECT_FALSE(platform::migrateDatabase(db, more, kToVersion1, f.path("Bak")).changed);
    // Back to the first declarations (an earlier build again): checked, nothing missing, marked.
    EXPECT_FALSE(platform::migrateDatabase(db, kCustomers, kToVersion1, f.path("Bak")).changed);
    EXPECT_TRUE(db.hasTable("Nuova"));
}

namespace {

// Lines by day and a table of days the lines void, kept by a trigger whose body holds statements
// of its own (a CASE ... END among them). kLinesNumbered numbers the lines, which cannot be added
// in place: the table is built again.
const char* const kLines = R"(
CREATE TABLE Righe (Giorno DATETIME, Valore DOUBLE);
CREATE TABLE Giorni (Giorno TEXT(10) COLLATE BINARY, Nota TEXT(20));
CREATE TRIGGER IF NOT EXISTS Righe_Giorni AFTER UPDATE ON Righe BEGIN
    DELETE FROM Giorni WHERE Giorno = substr(OLD.Giorno, 1, 10);
    UPDATE Giorni SET Nota = CASE WHEN Nota IS NULL THEN 'mosso; ' ELSE Nota || ';' END WHERE Giorno = substr(NEW.Giorno, 1, 10);
END;
CREATE INDEX Giorni_Giorno ON Giorni (Giorno);
)";
const QString kLinesNumbered = QString(kLines).replace("CREATE TABLE Righe (", "CREATE TABLE Righe (ID COUNTER, ");

}  // namespace

// The triggers a schema declares are made on a new file, and made again when their table is built
// again (dropping the old copy drops its triggers); a trigger declared otherwise replaces the old.
TEST(Migration, TriggersAreMadeOnANewFileAndAgainAfterTheirTableIsRebuilt) {
    const QStringList statements = platform::splitStatements(kLines);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[2].endsWith("WHERE Giorno = substr(NEW.Giorno, 1, 10);\nEND")) << statements[2].toStdString();

    const auto moveLine = [](Database& db) {
        db.exec("DELETE FROM Giorni");
        db.exec("INSERT INTO Giorni (Giorno) VALUES ('2026-03-01'), ('2026-03-02'), ('2026-03-03')");
        db.exec("UPDATE Righe SET Giorno = '2026-03-02 00:00:00' WHERE Giorno = '2026-03-01 00:00:00'");
        return rows(db, "SELECT Giorno, Nota FROM Giorni ORDER BY Giorno");
    };
    const QStringList moved{"2026-03-02|mosso; ", "2026-03-03|"};
    Files f;
    Database db("db");
    db.open(f.create("righe", kLines));
    db.exec("INSERT INTO Righe (Giorno, Valore) VALUES ('2026-03-01 00:00:00', 1.5), ('2026-03-03 00:00:00', 2)");
    EXPECT_EQ(moveLine(db), moved);

    const platform::MigrationResult r = platform::migrateDatabase(db, kLinesNumbered, kToVersion1, f.path("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(rows(db, "SELECT ID, Giorno, Valore FROM Righe ORDER BY ID"),
              (QStringList{"1|2026-03-02 00:00:00|1.5", "2|2026-03-03 00:00:00|2"}));
    db.exec("UPDATE Righe SET Giorno = '2026-03-01 00:00:00' WHERE ID = 1");
    EXPECT_EQ(moveLine(db), moved);
    EXPECT_FALSE(platform::migrateDatabase(db, kLinesNumbered, kToVersion1, f.path("Bak")).changed);

    // A later build's trigger of the same name takes the place of this one.
    const QString other = QString(kLinesNumbered).replace("'mosso; '", "'altro'");
    EXPECT_TRUE(platform::migrateDatabase(db, other, kToVersion1, f.path("Bak")).changed);
    db.exec("UPDATE Righe SET Giorno = '2026-03-01 00:00:00' WHERE ID = 1");
    EXPECT_EQ(moveLine(db), (QStringList{"2026-03-02|altro", "2026-03-03|"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 1);
}

// Migrations run in version order, each in its own transaction: a failing one leaves the file at
// the version before it, with none of its writes, and a later start goes on from there. A file
// newer than the program is refused untouched.
TEST(Migration, OrderedStepsOneUnitEachAndNewerFilesRefused) {
    Files f;
    Database db("db");
    db.open(f.create("clienti", kCustomers));
    db.exec("INSERT INTO Clienti (Ragione_Sociale, Citta) VALUES ('Rossi', 'Roma')");
    QStringList ran;
    bool failTwo = true;
    const QList<platform::Migration> steps{
        {3, [&](Database& d, const QString&) { ran << "3"; d.exec("UPDATE Clienti SET Cap = Cap || '3'"); }},
        {1, [&](Database& d, const QString&) { ran << "1"; d.exec("UPDATE Clienti SET Cap = '1'"); }},
        {2, [&](Database& d, const QString&) {
             ran << "2";
             d.exec("UPDATE Clienti SET Cap = Cap || '2'");
             if (failTwo) throw AppError(3146, "step 2 failed");
         }},
    };
    EXPECT_EQ(errorOf([&] { platform::migrateDatabase(db, kCustomers, steps, f.path("Bak")); }), 3146);
    EXPECT_EQ(ran, (QStringList{"1", "2"}));
    EXPECT_EQ(platform::schemaVersion(db), 1);
    EXPECT_EQ(db.scalar("SELECT Cap FROM Clienti").toString(), "1");

    failTwo = false;
    ran.clear();
    const platform::MigrationResult r = platform::migrateDatabase(db, kCustomers, steps, f.path("Bak"));
    EXPECT_EQ(ran, (QStringList{"2", "3"}));
    EXPECT_EQ(r.from, 1);
    EXPECT_EQ(platform::schemaVersion(db), 3);
    EXPECT_EQ(db.scalar("SELECT Cap FROM Clienti").toString(), "123");

    platform::setSchemaVersion(db, 4);
    const QStringList before = rows(db, "SELECT * FROM Clienti");
    ran.clear();
    EXPECT_EQ(errorOf([&] { platform::migrateDatabase(db, QString(kCustomers) + "CREATE TABLE Nuova (A LONG);", steps, f.path("Bak2")); }),
              platform::kNewerSchema);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(db.hasTable("Nuova"));
    EXPECT_EQ(rows(db, "SELECT * FROM Clienti"), before);
    EXPECT_FALSE(QDir(f.path("Bak2")).exists());
    EXPECT_EQ(platform::schemaVersion(db), 4);
}
