#pragma once
// "Storico": the cash-desk sale lines (Movimenti of Dati\DbContabilita) dated before the cut-off
// removed, those of the supplier 898's products booked first as stock unloads.
#include <QDate>

struct OldSalesClearing {
    int deleted = 0, booked = 0;
};

// The sale lines whose text date (day/month/year) is before cutoff: each line of a
// product of supplier 898 (found by its code in the in-memory products) becomes one unload of
// quantity 1 at the line's value, then the lines go; all in one unit (AppError to the caller,
// nothing changed). Lines of cutoff's day, later ones and lines whose date is not such a date stay.
OldSalesClearing clearOldSales(const QDate& cutoff = QDate(2009, 12, 31));
// Clears at once, with no question and no message when done; a failure (logged, nothing changed)
// is told. False when it failed.
bool storicoVendite();
