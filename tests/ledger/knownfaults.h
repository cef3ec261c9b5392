#pragma once
// The one table of the business day's known faults: each entry one fault, quoting the words of
// the issue that lists it, matched to the check and case (or cases) that show it. A failing case
// listed here is reported and passes while the fault is open; on the scripted day an entry whose
// cases all pass fails with "mended: remove this entry". Faults the day found that the issue does
// not list are entered too, their words starting "new:".
#include "ledger.h"

#include <vector>

inline const std::vector<KnownFault> kKnownFaults = {
    // --- listed by the issue ---
    {"readers/cash float", "",
     "The cash float includes a card sale and leaves out a cash invoice (`TotaleFondoCassa` 115,00; the cash book shows 98,50 "
     "for the same day)."},
    {"readers/takings summary fiscal receipts", "",
     "Till: the receipt history shows 12,20 for a receipt printed and stored at 10,20 (the discount added instead of "
     "subtracted); \"Analisi Vendite\" shows 117,20 while its own list sums to 115,20."},
    {"documents/till return fiscal record as shown|documents/return printed as shown", "not English+800x600",
     "A return (\"Reso\") prints and records a positive receipt (\"TOTALE DA PAGARE 1,50\", fiscal receipt 7), stock of the "
     "returned item does not come back."},

    // --- found by the day ---
    {"documents/receipt fiscal record = its sale lines|documents/till receipt fiscal record = its sale lines|"
     "documents/till return fiscal record = its sale lines",
     "",
     "new: the fiscal daily closure starts the till's receipt numbers at 1 again, and on the same date the till's records "
     "key a receipt's lines by date and number, so the lines of the day's two receipts numbered 1 are read as one "
     "(receipt after the pre-bill 19,00 and the sale after the closure 2,50 both read 21,50 of lines)"},
    {"documents/return shown as a refund|documents/till return in the fiscal receipt record|documents/return printed|"
     "numbering/fiscal receipts recorded|numbering/fiscal receipts opened|readers/fiscal printer takings|"
     "readers/receipt history count|readers/receipt history total",
     "",
     "new: a return (\"Reso\") made while the till shows the last receipt closed (the restaurant's receipts close on the till) "
     "prints no receipt at all: \"Operazione Eseguita correttamente\" is said, the till still shows the old total (14,00), its "
     "line is stored in Movimenti under receipt number 0 at -1,20 (the article's price, not the 1,50 typed), no Scontrini row, "
     "the fiscal printer opens nothing; compare the issue's \"A return (\"Reso\") prints and records a positive receipt\""},
};
