/*
 * Copies rows of the station's accounting database whose key is absent from an outside copy into
 * that copy. The outside file is opened as the main database and the station's is attached to it
 * as "src", so a single SQL statement can compare and copy. Each table is one unit of work: first
 * a single insert of all absent rows, and only if that fails a pass row by row, in which the
 * caller's function decides about each refusal. An abort ends the pass but still commits what went
 * in before it.
 */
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

// Makes a name usable as an SQL identifier; a quote inside is doubled, so a"b becomes "a""b".
QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Column names in the order of the table's definition, at most n. A table that does not exist
// yields an empty list, which the caller tests.
QStringList firstColumns(platform::UnitOfWork& uow, const QString& schema, const QString& table, int n) {
    QStringList columns;
    QSqlQuery q = uow.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema});
    while (q.next() && columns.size() < n) columns << q.value(0).toString();
    return columns;
}

int mergeTable(platform::Database& target, const QString& table, const QString& key, int n, const RowRefused& refused,
               bool& ended) {
    platform::UnitOfWork uow(target, {{&dbContabilita, QStringLiteral("src")}});
    const QStringList source = firstColumns(uow, QStringLiteral("src"), table, n);
    // The high limit stands for "the whole table": the column count is restricted on the source
    // side alone.
    const QStringList present = firstColumns(uow, QStringLiteral("main"), table, 1000);
    if (source.isEmpty() || present.isEmpty()) throw AppError(3078, QStringLiteral("Table not found: ") + table);
    QStringList columns;
    for (const QString& c : source)
        if (present.contains(c, Qt::CaseInsensitive)) columns << quoted(c);
    // This one list serves both the insert and the select, so the values stay paired with their
    // columns even if the two tables define them in a different order.
    const QString list = columns.join(QLatin1Char(','));
    const QString missing = QStringLiteral("FROM src.%1 s WHERE NOT EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = s.%2)").arg(quoted(table), quoted(key));
    // Mostly every missing row goes in at once.
    uow.exec(QStringLiteral("SAVEPOINT merge_all"));
    try {
        const int copied = uow.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 ").arg(quoted(table), list) + missing);
        uow.exec(QStringLiteral("RELEASE merge_all"));
        uow.commit();
        return copied;
    } catch (const AppError&) {
        uow.exec(QStringLiteral("ROLLBACK TO merge_all"));
        // ROLLBACK TO undoes the insert but leaves the savepoint open; the release removes it, and
        // the same unit of work carries on.
        uow.exec(QStringLiteral("RELEASE merge_all"));
    }
    // One of them is refused: row by row, so that only that row is told and left out.
    QVariantList keys;
    {
        // The keys are gathered and the query closed before the first insert, because the inserts
        // change the table this query reads.
        QSqlQuery q = uow.query(QStringLiteral("SELECT s.%1 ").arg(quoted(key)) + missing + QStringLiteral(" ORDER BY s.rowid"));
        while (q.next()) keys << q.value(0);
    }
    // A key occurring twice in the source is listed twice in keys: the first turn inserts one row,
    // the second finds the key present and adds 0.
    const QString one = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM src.%1 s WHERE s.%3 = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM %1 t WHERE t.%3 = s.%3) LIMIT 1")
                            .arg(quoted(table), list, quoted(key));
    int copied = 0;
    for (const QVariant& k : keys) {
        for (;;) {
            try {
                copied += uow.exec(one, {k});
                break;
            } catch (const AppError& e) {
                const RowAnswer answer = refused ? refused(e) : RowAnswer::Abort;
                if (answer == RowAnswer::Retry) continue;
                if (answer == RowAnswer::Abort) ended = true;
                break;
            }
        }
        if (ended) break;
    }
    // Reached after an abort as well, so the rows inserted before it are kept.
    uow.commit();
    return copied;
}

}  // namespace

QString externalArchivePath() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Config"), QStringLiteral("ArchivioEsterno"),
                    QStringLiteral("c:\\vexano\\DBContabilita.mdb"));
}

int mergeTableIntoExternalArchive(const QString& externalPath, MergeTable table, const RowRefused& refused, bool* ended) {
    platform::Database target(QStringLiteral("dbArchivioEsterno"));
    target.open(externalPath);
    bool stop = false;
    const int copied = table == MergeTable::Ricevute
                           ? mergeTable(target, QStringLiteral("Ricevute"), QStringLiteral("CodRicevuta"), 18, refused, stop)
                           : mergeTable(target, QStringLiteral("Fatture"), QStringLiteral("NumFattura"), 20, refused, stop);
    target.close();
    if (ended) *ended = stop;
    return copied;
}

// The function that throws leaves the row pass before its commit, and an error in the receipts
// keeps the invoices from being started.
int mergeIntoExternalArchive(const QString& externalPath, MergeTables tables) {
    // No one to ask: a refused row ends the merge there, as an error.
    const RowRefused refuse = [](const AppError& e) -> RowAnswer { throw e; };
    int copied = 0;
    if (tables.ricevute) copied += mergeTableIntoExternalArchive(externalPath, MergeTable::Ricevute, refuse);
    if (tables.fatture) copied += mergeTableIntoExternalArchive(externalPath, MergeTable::Fatture, refuse);
    return copied;
}
