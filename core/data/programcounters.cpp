/*
 * Both functions find the DatiProgramma row with the lowest rowid, read one value and write the
 * new one back through the caller's unit of work, without committing it themselves.
 */
#include "core/data/programcounters.h"

#include "platform/apperror.h"

#include <QVariant>

qint64 takeProgramCounter(platform::UnitOfWork& uow, const QString& column, qint64 atLeast) {
    static const QStringList kCounters{QStringLiteral("ProgressivoOrdini"), QStringLiteral("ProgOrdiniProduzione"),
                                       QStringLiteral("ProgFornitori")};
    // The column name is pasted into the SQL text, since a name cannot be bound like a value; this
    // list limits what gets there.
    if (!kCounters.contains(column)) throw AppError(5, QStringLiteral("Unknown program counter ") + column);
    QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM DatiProgramma"));
    // MIN over an empty table yields NULL, which is how the missing row shows.
    if (row.isNull()) row = uow.insert(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)"));
    const qint64 stored = uow.scalar(QStringLiteral("SELECT %1 FROM DatiProgramma WHERE rowid = ?").arg(column), {row}).toLongLong();
    // Stored 7 with atLeast 12 gives 13, and so does stored 12 with atLeast 7.
    const qint64 next = std::max(stored, atLeast) + 1;
    // 2147483647 itself is still handed out; beyond it the throw precedes the UPDATE.
    if (next > 2147483647) throw AppError(6, QStringLiteral("Overflow"));
    uow.exec(QStringLiteral("UPDATE DatiProgramma SET %1 = ? WHERE rowid = ?").arg(column), {next, row});
    return next;
}

void moveCashFloatTotal(platform::UnitOfWork& uow, platform::Currency amount, const QString& fileAlias) {
    // Read and written inside the caller's unit, which holds the file's write lock from its start,
    // so a sale booked meanwhile stays counted; the sum is made in money, not in the file's doubles.
    const QString table = fileAlias.isEmpty() ? QStringLiteral("DatiProgramma") : fileAlias + QStringLiteral(".DatiProgramma");
    const QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM ") + table);
    // Unlike takeProgramCounter, this adds no row.
    if (row.isNull()) throw AppError(3021, QStringLiteral("DatiProgramma"));
    const platform::Currency total =
        platform::Currency::fromVariant(uow.scalar(QStringLiteral("SELECT TotaleFondoCassa FROM %1 WHERE rowid = ?").arg(table), {row}));
    // A negative amount lowers the total: 100.00 moved by -30.00 becomes 70.00.
    uow.exec(QStringLiteral("UPDATE %1 SET TotaleFondoCassa = ? WHERE rowid = ?").arg(table), {QVariant::fromValue(total + amount), row});
}
