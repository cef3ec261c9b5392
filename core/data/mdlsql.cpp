/*
 * Execute copies the column names and rows out of the query before it returns, so a Recordset is
 * walked without the query, and a read by name ends in the read by position.
 */
#include "core/data/mdlsql.h"

#include <QSqlRecord>

namespace mdlSql {

QVariant Recordset::field(int index) const {
    if (eof()) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    if (index < 0 || index >= rows_[pos_].size())
        throw AppError(3265, QStringLiteral("Item not found in this collection."));
    return rows_[pos_][index];
}

QVariant Recordset::field(const QString& name) const {
    // When two columns share a name, as in a join, the first one wins and the other can be read by
    // position only.
    for (qsizetype i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return field(int(i));
    throw AppError(3265, QStringLiteral("Item not found in this collection (%1).").arg(name));
}

Recordset Execute(const QString& sql, platform::Database& connection, int mode, const QVariantList& params) {
    (void)mode;
    Recordset rs;
    try {
        QSqlQuery q = connection.query(sql, params);
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) rs.names_ << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i) row << q.value(i);
            rs.rows_ << row;
        }
        // Reached only when nothing above threw, so a caught AppError leaves open_ false.
        rs.open_ = true;
    } catch (const AppError& e) {
        rs.error_ = e.description;
    }
    return rs;
}

}  // namespace mdlSql
