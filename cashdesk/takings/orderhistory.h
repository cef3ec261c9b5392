#pragma once
// The order history (StoricoComande of the restaurant accounting database): the lines of a
// confirmed restaurant receipt (kind 1) or invoice (kind 2), with a discount row and, for a whole
// bill, an extra-charge row. Discounts are stored as negative amounts. A whole bill also takes its
// dishes out of the cash-desk stock, each sold dish whether or not its history row could be
// stored, and the document's rows and deductions are written in one transaction.
#include <QString>

class ListModel;

namespace platform {
class UnitOfWork;
}

// A document that closes the table's whole bill: rows from the bill window of the station's layout.
// In its own unit (failures logged), or inside the caller's unit, whose main file is the restaurant
// accounting database and where DbBar is attached as "bar" (a failure of the whole is thrown; a row
// that cannot be stored is logged and skipped, its dish still deducted).
void StoricoComanda(int kind, const QString& numero);
void StoricoComanda(platform::UnitOfWork& uow, int kind, const QString& numero);

// A document that is one part of a split bill: rows from the document window's own list; the
// discount row carries the number followed by "/" and the two-digit year.
void StoricoComandaRip(int kind, const QString& numero);
// The same in the caller's unit, from the rows given (the document window's list, or the dishes
// the part records when they are not its rows: a bill split in equal shares records the table's
// dishes once, with its first share).
void StoricoComandaRip(platform::UnitOfWork& uow, int kind, const QString& numero, const ListModel& rows);
