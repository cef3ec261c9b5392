#pragma once
// The restaurant's takings of one service day (05:00 to 05:00, businessday.h) or of a period of
// calendar days (StampaTotGiorno): per payment form the invoices and the paid receipts with their
// covers, the number ranges, the grand totals, the split by meal shift and the cash float of the
// first day, as a print file in Stampe named after today's date, summarised in the station's
// StFisc.ini [Corrispettivi] and sent to the station's printer, the TM675 route or the pre-bill
// printer's queue.
//
//   StampaTotGiorno(day, day, 1);              // the service day
//   StampaTotGiorno(first, last, 0);           // a period (more than one day apart)
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <functional>

// The cash float of a day, installed by the area that keeps it; default 0.
struct DailyTotalsServices {
    std::function<platform::Currency(const QDate& day)> cashFloat;
};
DailyTotalsServices& dailyTotalsServices();
// The cash-float area installs its routine as the default at library load (returns true).
bool setDefaultDailyCashFloat(std::function<platform::Currency(const QDate& day)> cashFloat);

// Returns the print file written (empty when it could not be written).
QString StampaTotGiorno(const QDate& DataDa, const QDate& DataA, qint16 iPerCosa);
// A takings print file out to the station's printer, the TM675 route or the pre-bill printer's queue.
void sendTakingsPrint(const QString& file);
