#pragma once
// A site's files as a backup and a restore are compared: every file below a folder, a database
// file's tables row by row, a file's bytes.
#include "platform/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every file below a folder, relative, with "/", sorted; SQLite's side files, locks and the
// drive folders left out.
inline QStringList siteFiles(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        if (relative.startsWith("Drives/") || relative.endsWith("-journal") || relative.endsWith("-wal") || relative.endsWith("-shm") ||
            relative.endsWith(".ldb") || relative.endsWith(".lock"))
            continue;
        out << relative;
    }
    out.sort();
    return out;
}

// Each table of a database file as text, row by row in key order.
inline QStringList tablesOf(const QString& file) {
    platform::Database db("siteFilesCompare");
    db.open(file);
    QStringList out, tables;
    QSqlQuery names = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (names.next()) tables << names.value(0).toString();
    names.finish();
    for (const QString& t : tables) {
        QSqlQuery rows = db.query("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (rows.next()) {
            QStringList cells;
            for (int k = 0; k < rows.record().count(); ++k) cells << rows.value(k).toString();
            out << t + ": " + cells.join('|');
        }
    }
    return out;
}

inline QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
