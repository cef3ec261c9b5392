#include "service/backup/archivemerge.h"

#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"'); }

QStringList firstColumns(platform::UnitOfWork& uow, const QString& schema, const QString& table, int n) {
    QStringList columns;
    QSqlQuery q = uow.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema});
    while (q.next() && columns.size() < n) columns << q.value(0).toString();
    return columns;
}

int mergeTable(platform::Database& target, const QString& table, const QString& key, int n) {
    platform::UnitOfWork uow(target, {{&dbContabilita, QStringLiteral("src")}});
    const QStringList source = firstColumns(uow, QStringLiteral("src"), table, n);
    const QStringList present = firstColumns(uow, QStringLiteral("main"), table, 1000);
    if (source.isEmpty() || present.isEmpty()) throw AppError(3078, QStringLiteral("Table not found: ") + table);
    QStringList columns;
    for (const QString& c : source)
        if (present.contains(c, Qt::CaseInsensitive)) columns << quoted(c);
    const QString list = columns.join(QLatin1Char(','));
    const int copied = uow.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM src.%1 s WHERE NOT EXISTS "
                                               "(SELECT 1 FROM %1 t WHERE t.%3 = s.%3)")
                                    .arg(quoted(table), list, quoted(key)));
    uow.commit();
    return copied;
}

}  // namespace

QString externalArchivePath() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Config"), QStringLiteral("ArchivioEsterno"),
                    QStringLiteral("c:\\vexano\\DBContabilita.mdb"));
}

int mergeTableIntoExternalArchive(const QString& externalPath, MergeTable table) {
    platform::Database target(QStringLiteral("dbArchivioEsterno"));
    target.open(externalPath);
    const int copied = table == MergeTable::Ricevute ? mergeTable(target, QStringLiteral("Ricevute"), QStringLiteral("CodRicevuta"), 18)
                                                     : mergeTable(target, QStringLiteral("Fatture"), QStringLiteral("NumFattura"), 20);
    target.close();
    return copied;
}

int mergeIntoExternalArchive(const QString& externalPath, MergeTables tables) {
    int copied = 0;
    if (tables.ricevute) copied += mergeTableIntoExternalArchive(externalPath, MergeTable::Ricevute);
    if (tables.fatture) copied += mergeTableIntoExternalArchive(externalPath, MergeTable::Fatture);
    return copied;
}
