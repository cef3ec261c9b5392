/*
 * Opens a private database under a random connection name, so several can exist side by side, and
 * drops it on destruction.
 */
#pragma once
// An in-memory SQLite connection for tests of routines that take a database handle.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

class MemoryDb {
public:
    MemoryDb() : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(":memory:");
        db.open();
    }
    ~MemoryDb() {
        QSqlDatabase::database(name_, false).close();
        // Handles returned by db() and queries on them must be gone by now, since Qt warns when a
        // connection is removed while in use.
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }

private:
    QString name_;
};
