/*
 * Two questions asked around a table: the number of its open order, read from the database, and
 * whether the order window holds changes. Neither lets a failure out: it is logged and replaced by
 * a fixed answer, 0 for the order and true for the changes.
 */
#include "restaurant/orders/tablelock.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "restaurant/base/orderneighbours.h"

#include <QSqlQuery>

qint32 TrovaComanda(const QString&, const QString& table, const QString& customer) {
    try {
        QString sql = QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?");
        QVariantList args{table};
        if (customer != QLatin1String("0") && !customer.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND CodCliente = ?");
            bool ok = false;
            const qint64 n = customer.trimmed().toLongLong(&ok);
            // Numeric customer codes are compared as five digits, "12" as "00012"; a longer number
            // keeps its length, and a negative or non-numeric code is compared as given.
            args << (ok && n >= 0 ? QString::number(n).rightJustified(5, '0') : customer);
        }
        // The row with the lowest rowid decides; when its number cannot be read the result is 0
        // and later rows are not tried.
        QSqlQuery q = dbZorid.query(sql + QStringLiteral(" ORDER BY rowid"), args);
        if (q.next()) {
            bool ok = false;
            const qint32 n = q.value(0).toString().trimmed().toInt(&ok);
            if (ok) return n;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funzioni"), QStringLiteral("TrovaComanda"));
    }
    return 0;
}

bool CheckVariazioni() {
    try {
        OrderWindowRole* w = orderNeighbours().orderWindow();
        if (!w) throw AppError(91, QStringLiteral("Object variable not set"));
        const ListModel& rows = w->LstPortate();
        for (int i = 1; i <= rows.count(); ++i)
            if (rows.item(i).SubItems(16) != QLatin1String("Nor")) return true;
        return w->LstPortateEliminate().count() > 0;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("CheckVariazioni"));
        return true;
    }
}
