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
    {"readers/cash float", "not English+800x600",
     "The cash float includes a card sale and leaves out a cash invoice (`TotaleFondoCassa` 115,00; the cash book shows 98,50 "
     "for the same day)."},
    {"readers/takings summary fiscal receipts", "not English+800x600",
     "Till: the receipt history shows 12,20 for a receipt printed and stored at 10,20 (the discount added instead of "
     "subtracted); \"Analisi Vendite\" shows 117,20 while its own list sums to 115,20."},
    {"documents/till return fiscal record as shown|documents/return printed as shown", "not English+800x600",
     "A return (\"Reso\") prints and records a positive receipt (\"TOTALE DA PAGARE 1,50\", fiscal receipt 7), stock of the "
     "returned item does not come back."},

    // --- the day's own gap ---
    {"documents/order taken", "English+800x600",
     "not a fault of the program: at 800x600 in English the order window's category keys show their English names, and the "
     "day's restaurant steps still look for the Italian ones, so this run skips the restaurant"},

    // --- found by the day ---
    {"documents/receipt fiscal record = its sale lines|documents/till receipt fiscal record = its sale lines|"
     "documents/till return fiscal record = its sale lines",
     "",
     "new: the fiscal daily closure starts the till's receipt numbers at 1 again, and on the same date the till's records "
     "key a receipt's lines by date and number, so the lines of the day's two receipts numbered 1 are read as one "
     "(receipt after the pre-bill 19,00 and the sale after the closure 2,50 both read 21,50 of lines)"},
    {"documents/receipt printed with its payment form|readers/restaurant takings receipts under cash|"
     "readers/restaurant takings receipts under debit card",
     "not English+800x600",
     "new: the payment form chosen in the restaurant receipt window (\"Bancomat\", \"Debit Card\") is ignored: the receipt "
     "takes the till's payment form (restaurant/bill/restaurantreceipt.cpp reads till->paymentForm()), is stored with "
     "Modalita \"Contante\", printed CONTANTE and filed under cash in the restaurant takings (78,00 cash / 0 Bancomat for "
     "71,00 / 7,00)"},
    {"readers/restaurant takings covers", "English+800x600",
     "new: in English at 800x600 the restaurant takings' \"Totale Coperti\" reads 6 for the day's 9 covers served"},
    {"documents/return shown as a refund|documents/till return in the fiscal receipt record|documents/return printed|"
     "numbering/fiscal receipts recorded|numbering/fiscal receipts opened|readers/fiscal printer takings|"
     "readers/receipt history count|readers/receipt history total",
     "",
     "new: a return (\"Reso\") made while the till shows the last receipt closed (the restaurant's receipts close on the till) "
     "prints no receipt at all: \"Operazione Eseguita correttamente\" is said, the till still shows the old total (14,00), its "
     "line is stored in Movimenti under receipt number 0 at -1,20 (the article's price, not the 1,50 typed), no Scontrini row, "
     "the fiscal printer opens nothing; compare the issue's \"A return (\"Reso\") prints and records a positive receipt\""},
    {"documents/reprint of a restaurant receipt shows its total", "",
     "new: the receipt history's \"Ristampa\" of a restaurant receipt prints its lines with 0 at its foot instead of the "
     "receipt's total (receipt 1 listed at 19,00)"},
    {"readers/restaurant takings covers, a bill split unevenly", "",
     "new: a bill split in parts that its covers do not divide into (3 covers in 2 parts) leaves the restaurant takings' "
     "\"Totale Coperti\" one off the covers served (18 for 19, 14 for 13; random days 107, 110, 126 at 800x600); compare the "
     "issue's \"Coperti serviti 2\" against 9 served"},
};
