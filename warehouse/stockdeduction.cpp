/*
 * Lowers the stock row of a sold dish, either in one statement on DbBar or as steps inside a
 * caller's unit of work. In the unit the row is found first, then lowered, then read back to write
 * its outgoing movement; the steps share one rowid and depend on that order. DetraiMagZorid logs
 * its failures and writes no movement.
 */
#include "warehouse/stockdeduction.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// One statement: the read, the subtraction and the write cannot be split by another station.
// The first matching row is the one stored first (SQLite's rowid).
QString deductionSql(const QString& magazzino) {
    // A table name cannot be a bound parameter, so it is checked before it is pasted into the SQL.
    platform::checkIdentifier(magazzino, true);
    return QStringLiteral("UPDATE %1 SET Quantità = Quantità - ? WHERE rowid = "
                          "(SELECT MIN(rowid) FROM %1 WHERE CodMateriale = ?)")
        .arg(magazzino);
}

}  // namespace

void deductStock(platform::UnitOfWork& uow, const QString& magazzino, const QString& codMateriale,
                 const QVariant& quantita) {
    platform::checkIdentifier(magazzino, true);
    const QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE CodMateriale = ?").arg(magazzino), {codMateriale});
    // MIN over no matching rows yields a null, so null here means that no stock row has this code.
    if (row.isNull()) return;
    uow.exec(QStringLiteral("UPDATE %1 SET Quantità = Quantità - ? WHERE rowid = ?").arg(magazzino), {quantita, row});
    // The prefix keeps its dot: "bar.Magazzino" gives "bar.", a plain "Magazzino" gives an empty
    // prefix.
    const qsizetype dot = magazzino.lastIndexOf(QLatin1Char('.'));
    recordDishExit(uow, dot < 0 ? QString() : magazzino.left(dot + 1), row, quantita.toDouble());
}

void recordDishExit(platform::UnitOfWork& uow, const QString& bar, const QVariant& stockRow, double quantity) {
    QVariant material, left, barcode, cost;
    {
        // Runs after the update, so Quantità is already the stock left; the block ends the query
        // before the insert.
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale, Quantità, BarCode, Costo FROM %1Magazzino WHERE rowid = ?").arg(bar), {stockRow});
        if (!q.next()) return;
        material = q.value(0);
        left = q.value(1);
        barcode = q.value(2);
        cost = q.value(3);
    }
    uow.exec(QStringLiteral("INSERT INTO %1MagazzinoMovimenti (IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita, GiacFinali, TipoMov, "
                            "BarCode, Costo) VALUES (5, ?, ?, 0, ?, ?, 'U', ?, ?)")
                 .arg(bar),
             {material, QDateTime(platform::now().date(), QTime(0, 0)), quantity, left, barcode, cost});
}

void DetraiMagZorid(const QString& codMateriale, double quantita) {
    try {
        DbBar.exec(deductionSql(QStringLiteral("Magazzino")), {quantita, codMateriale});
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("DetraiMagZorid"));
    }
}
