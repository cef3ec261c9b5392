/*
 * Builds the key "H<charge row>/<card movement>" that ties a receipt line to its charge, and reads
 * the charge row back from it.
 */
#include "cashdesk/base/chargelines.h"

QString chargeLineKey(const QString& idMovimentoHotel, const QString& idMovimentoSkCliente) {
    return QStringLiteral("H") + idMovimentoHotel.trimmed() + QLatin1Char('/') + idMovimentoSkCliente.trimmed();
}

bool isChargeRow(const ListItem& row) { return row.Key.startsWith(QLatin1Char('H')); }

std::vector<qint32> receiptChargeKeys(const ListModel& scontrino) {
    std::vector<qint32> keys;
    for (const ListItem& row : scontrino.items()) {
        if (!isChargeRow(row)) continue;
        bool ok = false;
        // "H12/7" gives 12; a first part that is not a positive number is skipped.
        const qint32 id = row.Key.mid(1).section('/', 0, 0).toInt(&ok);
        if (ok && id > 0) keys.push_back(id);
    }
    return keys;
}
