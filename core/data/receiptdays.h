#pragma once
// The till receipt's day and fiscal day on the invoices saved before they were kept beside the
// receipt's number (ListaFatture.DataScontrino, ChiusuraScontrino). The till numbers its receipts
// again after every daily closure, so the number alone names a receipt of many days, and the
// number and day one of each fiscal day of that day; both are found again from the till's sale
// lines, in the cash-desk accounting file, and the products' codes, in the stock file.
//
//   ReceiptDaysFilled r = fillInvoicedReceiptDays(pc, tillFile, stockFile);  // inside the upgrade
//
// An invoice with no day takes one when exactly one day, on or before the invoice's own day, has
// a receipt of that number whose product lines (product, quantity, value to the cent) are the
// invoice's rows, as the invoice editor made them from the receipt; and that receipt's fiscal day
// when it is the only one that fits. An invoice with a day and no fiscal day takes the fiscal day
// of the day's only receipt of the number, or of the only one of them its rows fit. An invoice that
// nothing or more than one receipt fits keeps what it had, and is counted.
#include <QString>

namespace platform {
class Database;
}

struct ReceiptDaysFilled {
    int filled = 0;     // invoices given their receipt's day or fiscal day
    int unmatched = 0;  // invoices of a receipt number that no single day fits
};

// pc: the cash-desk file (ListaFatture, MovimentiFattura), written in the caller's transaction;
// tillFile and stockFile: the local paths of the cash-desk accounting and the stock files, only
// read. A missing file or table fills nothing.
ReceiptDaysFilled fillInvoicedReceiptDays(platform::Database& pc, const QString& tillFile, const QString& stockFile);
