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
    {"numbering/restaurant receipts unique|numbering/restaurant receipts follow from 1", "",
     "Restaurant receipt \"2/26\" given three times (both parts of a split bill and the take-away); the 800x600 sale got no "
     "number at all; the receipt history then merges the receipts of one number (\"Totale Ricevuta 57,00\")."},
    {"numbering/till receipt after the daily closure", "",
     "After the fiscal daily closure the receipt numbering continues (9, 10); the simulator's `Chiusura` key later disappears "
     "from its file; \"Lettura Giornaliero\" gives no feedback."},
    {"documents/receipt carries VAT", "",
     "restaurant receipts show no VAT (taxable 22,00 = total, where the same dishes on an invoice carry 10 %)"},
    {"readers/cash float", "",
     "The cash float includes a card sale and leaves out a cash invoice (`TotaleFondoCassa` 115,00; the cash book shows 98,50 "
     "for the same day)."},
    {"readers/takings summary discounts", "",
     "the takings summary's discount row reads +2,00 for a day whose only total discount was 0,50"},
    {"readers/takings summary fiscal receipts", "",
     "Till: the receipt history shows 12,20 for a receipt printed and stored at 10,20 (the discount added instead of "
     "subtracted); \"Analisi Vendite\" shows 117,20 while its own list sums to 115,20."},
    {"documents/pre-bill printed", "English",
     "English only: pre-bills never print (\"Preconto non stampato. Verificare la stampante e riprovare.\")"},
    {"documents/invoice carries VAT", "English", "English only: [...] the restaurant invoice carries 0 % VAT"},
    {"documents/order taken", "English+800x600",
     "English only: [...] at 800x600 the order window's dish keys are blank and add nothing, so no order can be taken."},
    {"documents/till return fiscal record as shown|documents/return printed as shown", "",
     "A return (\"Reso\") prints and records a positive receipt (\"TOTALE DA PAGARE 1,50\", fiscal receipt 7), stock of the "
     "returned item does not come back."},
    {"readers/restaurant takings fiscal printer", "",
     "restaurant takings \"Stampante fiscale\" reads 0 against 72,50 printed"},
    {"documents/invoice payment stored as its keyword|documents/receipt payment stored as its keyword", "English",
     "With `Lingua=English` the payment form is stored as \"Cash\" (display text): the takings then file receipts under "
     "\"Altro\" and the waiter's under \"Meal ticket\", take-away shows 0; back in Italian the same day reads differently."},
    {"documents/till sale closed", "English",
     "English only: [...] the till's keypad discount \"0,50\" makes the total \u221244,40 (\"Risulta un TOTALE NEGATIVO\") and the "
     "sale is refused (the decimal mark of typed amounts must follow the site's language in every field)"},

    // --- found by the day ---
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
    {"documents/receipt printed with its payment form|readers/restaurant takings receipts under cash|"
     "readers/restaurant takings receipts under debit card",
     "",
     "new: the payment form chosen in the restaurant receipt window (\"Bancomat\", \"Debit Card\") is ignored: the receipt "
     "takes the till's payment form (restaurant/bill/restaurantreceipt.cpp reads till->paymentForm()), is stored with "
     "Modalita \"Contante\", printed CONTANTE and filed under cash in the restaurant takings (78,00 cash / 0 Bancomat for "
     "71,00 / 7,00)"},
    {"readers/restaurant takings covers, a bill split unevenly", "",
     "new: a bill split in parts that its covers do not divide into (3 covers in 2 parts) leaves the restaurant takings' "
     "\"Totale Coperti\" one off the covers served (18 for 19, 14 for 13; random days 107, 110, 126 at 800x600); compare the "
     "issue's \"Coperti serviti 2\" against 9 served"},
};
