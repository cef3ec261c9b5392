#pragma once
// Database files on SQLite through QtSql.
//
// A Database is a named handle (dbZorid, cnZorid, ...) on one file. The process keeps one
// connection per file: handles on the same file share it, so a row written through one is seen
// at once through the other. Every connection compares text like the original engine did:
// the collation JET and LIKE ignore case and accents ("Quantità" = "QUANTITA").
//
// Paths are given in the system's form ("root\DataBase\dbristorante.mdb"): a ".mdb" name means
// the ".sqlite" file of the same base name in the same folder, and the path goes through
// localPath(). Opening never creates a file.
//
// Values are bound as positional "?" parameters from a QVariantList: Currency as REAL,
// QDateTime/QDate/QTime as ISO text "YYYY-MM-DD HH:MM:SS", bool as 0/1, a null QVariant as NULL.
// SQL text always comes from the code; values never go into it. Keep statements to what SQLite
// and PostgreSQL share.
//
// Errors throw AppError: 3024 file not found, 3044 folder not found, 3049 not a database,
// 3051 cannot open, 3260 locked by another station, 3146 any other failed statement (with the
// driver's text), 3420 a handle that is not open.
#include "platform/apperror.h"
#include "platform/currency.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <string>
#include <QVariant>
#include <QVariantList>
#include <QByteArrayView>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

namespace detail {
struct Connection;
// A cell's text as a row gives it: a null QString for NULL, an empty one for no bytes.
QString cellText(bool null, QByteArrayView bytes);
}

namespace DbErr {
constexpr int FileNotFound = 3024;
constexpr int InvalidPath = 3044;
constexpr int NotADatabase = 3049;
constexpr int CannotOpen = 3051;
constexpr int NoCurrentRecord = 3021;
constexpr int Locked = 3260;
constexpr int StatementFailed = 3146;
constexpr int NotOpen = 3420;
constexpr int FileExists = 58;
}  // namespace DbErr

// A row of Database::eachRow as SQLite holds it: each cell read by its column (from 0) without
// a QVariant. Valid only within the call that hands it on.
class RawRow {
public:
    // A cell: its column found once, then read as often as needed.
    class Cell {
    public:
        bool isNull() const;
        bool isText() const;  // stored as text (or a blob)
        qint64 integer() const;
        double real() const;
        QByteArrayView bytes() const;  // a text as UTF-8; empty for NULL
        // The cell's bytes as they are stored, with its kind, appended to key: two cells append
        // the same bytes when, and only when, they hold the same value of the same kind.
        void appendKey(std::string& key) const;

    private:
        friend class RawRow;
        explicit Cell(sqlite3_value* v) : v_(v) {}
        sqlite3_value* v_;
    };

    explicit RawRow(sqlite3_stmt* s) : s_(s) {}
    Cell cell(int column) const;
    bool isNull(int column) const { return cell(column).isNull(); }
    bool isText(int column) const { return cell(column).isText(); }
    qint64 integer(int column) const { return cell(column).integer(); }
    double real(int column) const { return cell(column).real(); }
    QByteArrayView bytes(int column) const { return cell(column).bytes(); }
    QString text(int column) const;    // a null QString for NULL
    QVariant value(int column) const;  // as a query's value() gives it

private:
    friend class StoredRows;
    sqlite3_stmt* s_;
};

class Database {
public:
    explicit Database(QString handleName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return name_; }

    // Opens the file (closing first whatever this handle had open).
    void open(const QString& path);
    void close();
    bool isOpen() const;
    QString path() const;  // the local file, empty when closed
    // The connection this handle reads through: the same while it keeps it, another once the file
    // was closed and opened again (whose rowsWritten and PRAGMA data_version begin anew); empty
    // when closed.
    QString openingId() const;
    // The rows this handle has written since its file was opened (0 when closed): a read made
    // apart, on a connection of its own, still holds what this handle wrote before it while the
    // figure stays the same.
    qint64 rowsWritten() const;

    // Runs a statement; returns the rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a query; the result is positioned before its first row (forward only).
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands each of its rows to row, read straight from SQLite: for a pass over
    // very many rows, where a QVariant per cell costs more than the reading. Counted as one
    // statement; a failure throws AppError as query() does.
    void eachRow(const QString& sql, const QVariantList& params, const std::function<void(const RawRow&)>& row);
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT; returns the new row's id (its AutoNumber).
    qint64 insert(const QString& sql, const QVariantList& params = {});

    // True when the file has a table or view of that name (attached tables included).
    bool hasTable(const QString& table);
    // True when this handle has writes another connection to its file does not see yet: a unit
    // of work or a transaction open on it, or a unit on another handle that attached it.
    bool hasUncommittedWrites() const;

    // Attached tables: a table of another file that this file shows under its own name, kept in
    // the file (table LinkedTables) and set up again at every open. connect is the original
    // engine's text ";DATABASE=<path of the source file>", the path in the system's form.
    // Attached tables are read-only here: rows are written through the source file's handle.
    void linkTable(const QString& table, const QString& connect, const QString& sourceTable);
    void unlinkTable(const QString& table);  // nothing when there is no such attachment

private:
    friend class UnitOfWork;
    friend class Rows;
    friend void applySchema(Database&, const QString&);
    friend void createDatabaseFile(const QString&, const QString&);
    detail::Connection& live() const;  // throws 3420 when closed; gives back the links a unit moved aside
    detail::Connection& liveForUnit() const;  // as live(), the links left as they are
    void openLocal(const QString& localFile, bool allowCreate);

    QString name_;
    std::shared_ptr<detail::Connection> conn_;
};

// The rows of a query read straight from SQLite, forward only: each cell is read when asked, in the
// form it is stored in, without the QVariant and copy per cell of a QSqlQuery row. For loads of
// many rows; every accessor gives what the same column of query() would give through value(i):
// text() is value(i).toString() (empty for NULL), number() value(i).toDouble(), value() the
// variant itself (an invalid one for NULL). Parameters are bound as query() binds them; errors
// throw the same AppErrors. Counts as one statement. Keep it within a block: it holds the file's
// read lock until it is destroyed or has read its last row.
class Rows {
public:
    Rows(Database& db, const QString& sql, const QVariantList& params = {});
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    bool next();  // the next row; false after the last
    bool isNull(int column) const;
    QString text(int column) const;
    double number(int column) const;
    QVariant value(int column) const;
    RawRow raw() const { return RawRow(stmt_); }  // the current row, cell by cell as stored

private:
    std::shared_ptr<detail::Connection> conn_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// A connection of its own to the file a handle has open, for a long read on another thread while
// the window's thread goes on with its own statements (a handle's connection serves only the
// thread that opened it). Read-only, the file's own tables (not its attached ones), text compared
// as on every connection. Made on the handle's thread, then used by one thread at a time; its
// statements are counted with the others.
class ReadConnection {
public:
    explicit ReadConnection(const Database& db);  // AppError 3420 when db is closed, 3051 when the file cannot be opened
    ~ReadConnection();
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    // As Database::eachRow.
    void eachRow(const QString& sql, const QVariantList& params, const std::function<void(const RawRow&)>& row);

private:
    sqlite3* h_ = nullptr;
};
// Called with each ReadConnection's SQLite connection once it is open, on the thread that makes
// it: where a test records the statements a routine runs and their plans. None by default.
void setReadConnectionOpened(std::function<void(sqlite3*)> opened);

// The local file for a path in the system's form (".mdb" -> ".sqlite", through localPath).
QString databaseFilePath(const QString& path);

// A whole, consistent copy of a database file (paths in the system's form), also while the file is
// open and written: the copy is taken in one read transaction, written beside the target under a
// temporary name, checked, and renamed over the target. AppError on failure (the target unchanged).
void copyDatabaseFile(const QString& source, const QString& target);
// True when the local file is a database that passes SQLite's quick check.
bool databaseFileIntact(const QString& localFile);

// True when another process holds one of SQLite's locks on the database file (a local path): it is
// reading or in the middle of a transaction.
bool sqliteFileLockedElsewhere(const QString& localFile);

// The statements run through every handle of the process since it started (each run of a
// prepared statement counts once): what a benchmark reports as the SQL a routine ran.
quint64 statementCount();

// Value conversions for reading rows back.
QDateTime dateTimeValue(const QVariant& v);  // ISO text (or a date) -> QDateTime; invalid for null
QString sqlDateTimeText(const QDateTime& dt);  // "YYYY-MM-DD HH:MM:SS"
inline Currency currencyValue(const QVariant& v) { return Currency::fromVariant(v); }

// True for a name made only of letters (accented ones too), digits and "_", not starting with a
// digit; an optional "alias." prefix when qualified is true. Names of tables and columns that the
// code puts into SQL text go through this.
bool isIdentifier(const QString& name, bool qualified = false);
void checkIdentifier(const QString& name, bool qualified = false);  // AppError 3146 when not

// The condition that picks a table's first row as the original engine returned it unsorted (the
// row stored first): "rowid = (SELECT MIN(rowid) FROM <table>)". The name is checked.
QString firstRowCondition(const QString& table);

// Text folded for the JET collation: case folded and accents stripped.
QString foldForCompare(const QString& text);
// True when the JET collation finds the two texts equal (what "=" on such columns answers). Two
// texts it finds equal have the same foldForCompare, so the fold can key a hash of candidates.
bool equalUnderJet(QStringView a, QStringView b);

}  // namespace platform
