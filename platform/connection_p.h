#pragma once
// Internals of the database layer shared by its own files: the per-file connection.
#include "platform/apperror.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {

struct Connection {
    QString name;  // QtSql connection name
    QString file;  // canonical local path
    sqlite3* handle = nullptr;  // the driver's SQLite connection, for the statements run without QtSql
    bool alive = true;
    bool inUnit = false;       // a unit of work runs on this connection
    int heldByUnits = 0;       // attached to a unit of work on another connection
    struct Attached {
        QString alias;
        QString file;  // canonical local path
        bool link;     // attached for the file's attached tables
        // A file a unit of work attached is kept attached after the unit, so that the next unit
        // over the same files finds its pages and schema already read; the file it was (device
        // and inode) tells a file replaced since from the one attached.
        QByteArray identity = {};
    };
    QList<Attached> attached;
    // A link's alias that a unit of work moved aside to take the file under its own alias. The
    // unit's alias stays attached after it and the link comes back at the connection's next use
    // other than a unit taking the file again under that alias: a unit run over and over (an
    // order's number) reads the file's schema once, not twice per unit.
    struct LinkOwed {
        QString linkAlias;
        QString unitAlias;
        QString file;  // canonical local path
    };
    QList<LinkOwed> linksOwed;
    QStringList linkViews;  // TEMP views of the attached tables
    // Prepared statements of the calls that read no more than a first row, by their text: a
    // statement run again is only reset and bound anew, straight on SQLite (QtSql's binding by
    // placeholder name costs more than most of these statements' own work).
    QHash<QString, std::shared_ptr<sqlite3_stmt>> statements;

    ~Connection();
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    Attached* attachment(const QString& canonicalFile);
};

// The one connection of a file; creates the connection (and the file when allowed).
std::shared_ptr<Connection> acquire(const QString& localFile, bool allowCreate);

// Prepares, binds and runs a statement; throws AppError on failure.
QSqlQuery run(Connection& c, const QString& sql, const QVariantList& params);

// What a statement run to its end (or to its first row) gives back.
struct Outcome {
    QVariant first;  // the first column of the first row, if any
    int rowsAffected = -1;
    QVariant lastInsertId;
};
// As run, through the connection's prepared statements; the statement is reset before it returns.
// The values are bound and the first cell read as QtSql's SQLite driver binds and reads them.
Outcome runOnce(Connection& c, const QString& sql, const QVariantList& params);

AppError statementError(const QSqlError& e, const QString& sql);

// Attaches a file to the connection under an alias. The statements the connection keeps are let go:
// SQLite makes them again after a detach but not after an attach, and a kept BEGIN IMMEDIATE,
// compiled for the files attached when it was first run, would leave the new file unlocked.
void attachFile(Connection& c, const QString& file, const QString& alias);

// Gives back the link aliases units moved aside, but those of a file the caller takes again under
// the unit's alias (keep: file and alias of the unit about to start).
struct KeptAttachment {
    QString file, alias;
};
void giveBackLinks(Connection& c, const QList<KeptAttachment>& keep = {});

// Attaches the sources of the file's attached tables and creates their views.
void setupLinks(Connection& c);
void dropLinks(Connection& c);

// The device and inode of a local file (empty when it cannot be read).
QByteArray fileIdentity(const QString& localFile);

// Canonical path of an existing file, the absolute path otherwise.
QString canonicalFile(const QString& localFile);

QString quoted(const QString& identifier);  // "name"

constexpr int kMaxAttached = 10;  // SQLite's limit of attached files per connection

}  // namespace platform::detail
