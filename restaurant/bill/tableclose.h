#pragma once
// What closing a table's bill with a receipt or an invoice writes besides the document: the order
// history of the bill or of one split part, the stock of the dishes it settles (the whole bill's
// or the part's, once), the payment row and the deletion of the open order. All of it goes in one unit of work whose
// main file is DataBase\dbcontabilita, with DbBar attached as "bar", dbristorante as "zor" and
// Morvik240 as "tarvo" (openTableCloseUnit); a recorded document is written in the same unit
// (DocumentDraft::alsoRecord), so the close is kept whole or not at all.
//
// A fiscal receipt cannot be taken back once printed, so its close is guarded by a mark on the
// open order (TabellaTavoloCamerieri.ScontrinoInCorso), set in a unit of its own before the print
// and gone with the order when the close commits. A station stopped in between leaves the mark:
// the next close of that order asks whether the receipt came out of the printer, and prints a
// second one only when it did not.
//
//   TableClose c;  c.kind = 1;  c.closeTable = true;  c.order = 40;  ...
//   platform::UnitOfWork uow = openTableCloseUnit();
//   writeTableClose(uow, c);
//   uow.commit();
#include "core/base/listmodel.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

struct TableClose {
    int kind = 1;                 // 1 receipt, 2 invoice
    QString historyNumber;        // the document number the history rows carry
    bool splitPart = false;       // one part of a split bill: that part's history and stock
    bool closeTable = false;      // the whole bill: stock, history, payment row, order deleted
    ListModel rows;               // the document's rows, or a split part's dishes (the history and the stock unload read them)
    QString documentWord;         // the stock unload's document kind, its keyword ("Fattura", "Ricevuta")
    // The payment row (VociFatture): NumeroFatture the keyword ("Fattura", "Ricevuta", "Scontrino"), CodMerce the form's first 7 characters.
    QString paymentWord;
    QString paymentForm;
    platform::Currency paymentAmount;
    qint64 order = 0;             // the open order deleted with the close (0: none)
    QString table;                // the table as the bill shows it
    // The orders of other tables gathered on the bill, deleted with it: their lines are among the rows.
    std::vector<std::pair<qint64, QString>> gathered;
};
// The orders gathered on the open bill when the document settles that bill's own order (none otherwise).
std::vector<std::pair<qint64, QString>> gatheredWithOrder(qint64 order);

// The close's unit (see above). DbBar is attached only when it is open.
platform::UnitOfWork openTableCloseUnit();
// Writes the close in the unit; AppError when a write fails (the caller's unit then rolls back).
void writeTableClose(platform::UnitOfWork& uow, const TableClose& close);

// The pending fiscal receipt of an open order.
bool receiptPending(qint64 order);
// Sets the mark in a unit of its own; false when it could not be stored (logged).
bool markReceiptPending(qint64 order);
// Removes a mark whose receipt was not printed (the operator said so).
void clearReceiptPending(qint64 order);
// Before the order is settled any other way than by its fiscal receipt (closed without a
// document, with an invoice or a receipt document): a pending mark asks whether the receipt came
// out. True when the close may go on (no mark, or it did not come out: the mark is cleared);
// false when it came out, so the table is to be closed with its fiscal receipt, which records it
// without printing it again.
bool pendingReceiptSettled(qint64 order);
// The question both ask.
QString pendingReceiptQuestion();

// Steps of a table's close that a test can stop a station at: of a fiscal receipt (Marked to
// Committed), of a close without a document (Writing, Committed, then TakingsWritten).
// DocumentRecorded: a receipt or invoice document recorded, its sheets not yet handed over.
enum class TableCloseStage { Marked, Printed, Writing, Committed, TakingsWritten, DocumentRecorded, SheetHandedOver };
extern std::function<void(TableCloseStage)> tableCloseStageHook;
inline void reachTableCloseStage(TableCloseStage s) {
    if (tableCloseStageHook) tableCloseStageHook(s);
}
