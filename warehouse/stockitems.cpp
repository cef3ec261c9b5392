/*
 * Computes the next numeric material code by reading every code already in the table.
 */
#include "warehouse/stockitems.h"

#include "core/data/databaseset.h"
#include "core/base/regionalforms.h"

#include <algorithm>
#include <cmath>

QString nextMaterialCode(platform::UnitOfWork& uow, const QString& table) {
    platform::checkIdentifier(table, true);
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale FROM %1").arg(table));
    // Starting at 0 makes an empty table give "1"; a largest value of 12.7 gives "13".
    double largest = 0;
    while (q.next()) largest = std::max(largest, leadingNumber(q.value(0).toString()));
    return QString::number(static_cast<qint64>(std::floor(largest)) + 1);
}

QString calcolacodmateriale() {
    platform::UnitOfWork uow(DbBar);
    const QString code = nextMaterialCode(uow);
    // The unit only read, so no code is reserved: calling again before a row is added gives the
    // same one.
    uow.rollback();
    return code;
}
