#pragma once
// Replays of the purchase and requisition lines of the data import window's hidden lists
// (LstDoc: purchase lines, LstRequisition: transfers between the central warehouse and another),
// day by day over a fixed window of days, loads before requisitions on each day.
//
// Row layout of both lists: text the product description; sub-items 1 price, 2 quantity,
// 3 supplier (LstDoc) or warehouse (LstRequisition) name, 4 document number, 5 date (the
// station's short date), 6 document kind (LstRequisition).
//
// A line whose product, supplier or warehouse is not found is told and skipped: it books nothing.
#include "core/base/listmodel.h"

#include <QDate>
#include <QString>

struct ReplayWindow {
    QDate first;
    int days = 40;
};

// "Genera Requisizioni": books each purchase line as a goods load (header, supplier price list,
// stock and average cost, purchase history, load movement) and each requisition line as a
// transfer (stock move with costs, header, transfer movement), one unit of work per line. A
// requisition short of stock is written to Drovese.txt instead. automatic: the central warehouse
// is the source of every requisition (CkLetturaAutomatica). Asks first; false when declined.
bool generaRequisizioni(const ListModel& lstDoc, const ListModel& lstRequisition, bool automatic,
                        ReplayWindow window = {QDate(2017, 1, 2), 40});

// "Calibra": recomputes the average costs from the stored inventory (its quantities kept for the
// whole run) and the lines, writing each new cost to Magazzino and Prodotti and each requisition's
// price to its transfer movement. Shows "Operazione 1!", the days and the end.
void calibraCostoMedio(const ListModel& lstDoc, const ListModel& lstRequisition, bool automatic, int inventory = 6,
                       ReplayWindow window = {QDate(2016, 12, 31), 40});
