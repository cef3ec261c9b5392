#include "core/data/programcounters.h"

#include "platform/apperror.h"

#include <QVariant>

qint64 takeProgramCounter(platform::UnitOfWork& uow, const QString& column, qint64 atLeast) {
    static const QStringList kCounters{QStringLiteral("ProgressivoOrdini"), QStringLiteral("ProgOrdiniProduzione"),
                                       QStringLiteral("ProgFornitori")};
    if (!kCounters.contains(column)) throw AppError(5, QStringLiteral("Unknown program counter ") + column);
    QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM DatiProgramma"));
    if (row.isNull()) row = uow.insert(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)"));
    const qint64 stored = uow.scalar(QStringLiteral("SELECT %1 FROM DatiProgramma WHERE rowid = ?").arg(column), {row}).toLongLong();
    const qint64 next = std::max(stored, atLeast) + 1;
    if (next > 2147483647) throw AppError(6, QStringLiteral("Overflow"));
    uow.exec(QStringLiteral("UPDATE DatiProgramma SET %1 = ? WHERE rowid = ?").arg(column), {next, row});
    return next;
}

void moveCashFloatTotal(platform::UnitOfWork& uow, platform::Currency amount) {
    // The total moves by the amount in the file itself, so that a sale booked meanwhile stays counted.
    if (uow.exec(QStringLiteral("UPDATE DatiProgramma SET TotaleFondoCassa = COALESCE(TotaleFondoCassa, 0) + ? "
                                "WHERE rowid = (SELECT MIN(rowid) FROM DatiProgramma)"),
                 {QVariant::fromValue(amount)}) == 0)
        throw AppError(3021, QStringLiteral("DatiProgramma"));
}
