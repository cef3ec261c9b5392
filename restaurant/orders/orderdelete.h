#pragma once
// Deleting an open order and freeing its table after the bill.
#include <QString>
#include <vector>

namespace platform {
class UnitOfWork;
}

// A numeric text as its whole number, "0" for anything else: how the order's rows name an order
// or a table.
QString wholeNumberOrZero(const QString& text);

// Deletes every row of the order: its lines, notice and header, its take-away numbers
// (AiutoConto.Quantita), its order-terminal row, the booking rows marked Ordine of the table in
// the order's room (the same number in another room is another table) and its bill requests, in
// one unit of work over dbristorante and Morvik240 under the order-terminal
// lock. A table code left empty is looked up in the header ("*" when there is none, which is
// logged and reported). An order that is no number becomes "0" in the caller's variable; order 0
// names no order and deletes nothing (logged). True when the rows are gone.
bool CancellaOrdineCucina(QString& order, const QString& table);

// The bill windows' end of a table: the order deleted, a table number above 0 closed on the plan
// (ChiudiTavolo), and the refresh notice sent to the other stations. A non-numeric order or table
// becomes "0", a blank room the plan's current room, in the caller's variables.
void LiberaITavoli(QString& room, QString& table, QString& order);

// The rows of open order `number` deleted inside the caller's unit of work, where Morvik240 is
// attached under the alias tarvo and dbristorante under zor (empty: dbristorante is the main file).
void deleteOpenOrderRows(platform::UnitOfWork& uow, qint64 number, const QString& codTavolo, const QString& tarvo,
                         const QString& zor = QString());

// The plan's part of freeing a table once its order is gone: a table number above 0 closed on the
// plan (ChiudiTavolo) and the refresh notice sent to the other stations.
void releaseTableOnPlan(const QString& table);
// The same of several tables, in their order.
void releaseTablesOnPlan(const std::vector<QString>& tables);
