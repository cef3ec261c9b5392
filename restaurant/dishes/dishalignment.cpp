/*
 * Copies two tables from the main database into the attached file known as tarvo, emptying and
 * refilling each inside its own unit of work. The column list is worked out at run time, so the
 * two files may differ in columns or in their order.
 */
#include "restaurant/dishes/dishalignment.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

QStringList columnsOf(platform::UnitOfWork& uow, const QString& schema, const QString& table) {
    QStringList names;
    QSqlQuery q = uow.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
    while (q.next()) names << q.value(0).toString();
    return names;
}

void copyTable(platform::UnitOfWork& uow, const QString& table) {
    QStringList common;
    const QStringList target = columnsOf(uow, QStringLiteral("tarvo"), table);
    for (const QString& c : columnsOf(uow, QStringLiteral("main"), table))
        if (target.contains(c, Qt::CaseInsensitive)) {
            // Names cannot be bound as values and go into the SQL text, hence the check.
            platform::checkIdentifier(c);
            common << c;
        }
    // Thrown before the DELETE.
    if (common.isEmpty()) throw AppError(3078, QStringLiteral("No columns in common: ") + table);
    const QString list = common.join(QStringLiteral(", "));
    uow.exec(QStringLiteral("DELETE FROM tarvo.%1").arg(table));
    // SQLite needs the WHERE: without it, it would read ON as a join condition of the SELECT.
    uow.exec(QStringLiteral("INSERT INTO tarvo.%1 (%2) SELECT %2 FROM main.%1 WHERE 1 = 1 ON CONFLICT DO NOTHING").arg(table, list));
}

}  // namespace

bool AllineaPortateMorvik() {
    bool all = true;
    for (const QString table : {QStringLiteral("TabellaPiatti"), QStringLiteral("TabellaVarianti")})
        all = runStep(QStringLiteral("ModuloFUNZIONI"), QStringLiteral("AllineaPortateMorvik"), [&] {
                  platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
                  copyTable(uow, table);
                  uow.commit();
              }) && all;
    return all;
}
