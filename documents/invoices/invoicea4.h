#pragma once
// The invoice from receipts on an A4 printer (StampaFatturaA4): letterhead, customer block, title,
// frame with column headings, notes and footer on every page, 13 rows a page, the totals once on
// the last page. Drawn through ClsPrint on the program-wide printer.
#include "documents/invoices/invoicedata.h"

#include <QString>
#include <vector>

namespace invoices {

struct A4Invoice {
    std::vector<Row> rows;
    Totals totals;
    QString intesta, indirizzo, cap, citta, partitaIva, codiceFiscale, numero, data, note;
};

// One whole document. A row whose "Q.ta" is no number or 0 (its unit price cannot be had) throws
// AppError 11 before anything is drawn; a failure while drawing discards the document (KillDoc)
// and is thrown on.
void StampaFatturaA4(const A4Invoice& invoice);

// The customer's tax line: "P.I.: " and the VAT number, then "C.F.: " and the tax code.
QString taxLine(const QString& partitaIva, const QString& codiceFiscale);

}  // namespace invoices
