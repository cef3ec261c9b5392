#pragma once
// Receipt lines of room and customer charges carry their charge in the line's key, so that a
// charge stands once on a receipt and the closing of the sale marks it paid.
#include "core/base/listmodel.h"

#include <QString>
#include <vector>

// The key of a charge's line: its charge row (IdMovimentoHotel) and card movement (IdMovimentoSkCliente).
QString chargeLineKey(const QString& idMovimentoHotel, const QString& idMovimentoSkCliente);
// The charge rows (IdMovimentoHotel) of the receipt's charge lines, in line order.
std::vector<qint32> receiptChargeKeys(const ListModel& scontrino);
// Whether a receipt row is such a charge.
bool isChargeRow(const ListItem& row);
