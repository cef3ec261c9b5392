#pragma once
// The rows of a query as "a|b|c" texts, for comparing table contents in tests.
#include "platform/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

inline QStringList queryRows(platform::Database& db, const QString& sql) {
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}
