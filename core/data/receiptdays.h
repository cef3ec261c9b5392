#pragma once
// The till receipt's day on the invoices saved before it was kept beside the receipt's number
// (ListaFatture.DataScontrino). The till numbers its receipts again after every daily closure, so
// the number alone names a receipt of many days; the day is found again from the till's sale
// lines, in the cash-desk accounting file, and the products' codes, in the stock file.
//
//   ReceiptDaysFilled r = fillInvoicedReceiptDays(pc, tillFile, stockFile);  // inside the upgrade
//
// An invoice takes a day when exactly one day, on or before the invoice's own day,
// has a receipt of that number whose product lines (product, quantity, value to the cent) are the
// invoice's rows, as the invoice editor made them from the receipt. An invoice that no day or more
// than one day fits keeps none, and is counted.
#include <QString>

namespace platform {
class Database;
}

struct ReceiptDaysFilled {
    int filled = 0;     // invoices given their receipt's day
    int unmatched = 0;  // invoices of a receipt number that no single day fits
};

// pc: the cash-desk file (ListaFatture, MovimentiFattura), written in the caller's transaction;
// tillFile and stockFile: the local paths of the cash-desk accounting and the stock files, only
// read. A missing file or table fills nothing.
ReceiptDaysFilled fillInvoicedReceiptDays(platform::Database& pc, const QString& tillFile, const QString& stockFile);
