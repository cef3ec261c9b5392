#pragma once
// The sold dishes of a period (AnalisiIncassiZorid): the dish lines of the order history, kept to
// one category when one is chosen (merged into one row per dish), and their totals. The window
// sorts them, largest amount first, once they are in its list.
#include "cashdesk/takings/orderhistorylist.h"
#include "printing/bandedreport.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>

struct SoldDishTotals {
    double quantity = 0;
    platform::Currency amount;  // to the cent, halves to even
    QString quantityText() const;  // "Totale Quantità: ..."
    QString amountText() const;    // "Totale Incasso: ..."
};

// The rows of the period (columns: order, description, quantity, document, date, amount, mode).
// With a category (trimmed, not empty) a row whose description is the short name (nomeabb) of no
// dish of that category is dropped, and the rest merged into one row per description (case
// ignored), in the order of the history.
HistoryRows soldDishRows(const QDate& from, const QDate& to, bool takeAwayOnly, const QString& category);

// The totals of the rows; a quantity or amount that is not a number becomes "0".
SoldDishTotals soldDishTotals(HistoryRows& rows);

// "Piatti più Venduti per genere": the rows of rptPortatePiuVendute (dbcontabilita), read afresh on
// every show; the period, category and number of dishes of the header come from its first row
// ("- Piatti più Venduti -" when it has none).
ReportDefinition rptPiattiPiuVenduti();
