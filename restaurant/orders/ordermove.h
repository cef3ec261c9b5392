#pragma once
// Moving an open order to another table, or joining it to the open order of the target table.
//
//   const PlanTable from{"Sala 1", "12", "12"}, to{"Terrazza", "3", "40"};
//   if (moveOpenOrder(from, to, order)) ...            // headers, bookings, notices, terminals
//   if (joinOpenOrders(from, to, order, targetOrder)) ... // lines copied, source order gone
#include "restaurant/tableplan/tableplanroles.h"

#include <QString>
#include <QStringList>
#include <vector>

// Moves every open order of the source table in its room to the target table: the order headers,
// the bookings tied to an order, the order-change notices and the order-terminal row, in one unit
// under the order-terminal flag. Then the plan-moved mark and the move notices of the order.
// False when nothing moved (logged).
bool moveOpenOrder(const PlanTable& from, const PlanTable& to, qint32 order);

// Copies the lines of the source order into the target order and deletes the source order, in one
// unit under the order-terminal flag: a failure leaves both orders as they were. The move notices
// (read from the source lines before the copy) and the plan-moved mark follow the commit. The
// same order on both sides is refused. False when nothing changed (logged).
bool joinOpenOrders(const PlanTable& from, const PlanTable& to, qint32 fromOrder, qint32 toOrder);

// A production centre at one port and bridge that prepares dishes of an order.
struct MoveNoticeGroup {
    QString centre, port;
    int bridge = 0;
};
// The centres of the order's lines whose VirtualCom is neither Null nor one blank, once each.
std::vector<MoveNoticeGroup> moveNoticeGroups(qint32 order);
// The nine lines of a move notice.
QStringList moveNoticeLines(const QString& centre, const QString& fromRoom, const QString& fromLabel,
                            const QString& toRoom, const QString& toLabel);
// The queue port of a centre's VirtualCom: the number after the first four characters, plus 10
// for "VIR:" and 20 for "RAD:" (ignoring case); 0 when no number follows.
qint16 moveNoticePort(const QString& virtualCom);
// Writes and queues one notice per group (a print file each, named by the print counter), 60 ms
// apart. The first failure is logged and ends the notices.
void ComunicaSpostamentoMORVIK(const std::vector<MoveNoticeGroup>& groups, const QString& fromLabel,
                               const QString& fromRoom, const QString& toLabel, const QString& toRoom);
