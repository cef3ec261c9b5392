#pragma once
// The hotel charges behind an account's lines. A line carried from the consumption still to pay,
// like a line recalled from a stored card, holds its job-card movement (MovimentiCliente
// IdMovimento) in column 10; the charge row (MovimentiClienteHotel) is linked to it by
// IdMovimentoSkCliente.
#include "core/base/listmodel.h"

#include <QString>
#include <vector>

// Marks paid, by the document, the unpaid charges linked to the lines' movements, in one unit.
// Returns the indexes of the lines whose charges were settled: closing the card adds no new
// charge for them and takes nothing from stock again. Throws AppError when the unit fails.
std::vector<int> settleCarriedCharges(const ListModel& lines, const QString& kind, const QString& docNumber);

// Deletes a stored card movement and its unpaid hotel charge, whose summary row loses the amount
// (and goes when nothing is left), in one unit. False when no movement has the id. Throws AppError
// when the unit fails.
bool deleteCardMovement(qint32 idMovimento);
