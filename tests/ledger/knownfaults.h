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
     "new: the cash float takes the restaurant receipt paid by \"Bancomat\" as cash (114,40 against 107,40 of cash "
     "documents): the receipt is booked with the till's payment form, the restaurant payment-form fault below; the cash "
     "invoice and the till's return are counted once (compare the issue's \"The cash float includes a card sale and leaves "
     "out a cash invoice\")"},

    // --- the day's own gap ---
    {"documents/order taken", "English+800x600",
     "not a fault of the program: at 800x600 in English the order window's category keys show their English names, and the "
     "day's restaurant steps still look for the Italian ones, so this run skips the restaurant"},

    // --- found by the day ---
    {"documents/receipt printed with its payment form|readers/restaurant takings receipts under cash|"
     "readers/restaurant takings receipts under debit card",
     "not English+800x600",
     "new: the payment form chosen in the restaurant receipt window (\"Bancomat\", \"Debit Card\") is ignored: the receipt "
     "takes the till's payment form (restaurant/bill/restaurantreceipt.cpp reads till->paymentForm()), is stored with "
     "Modalita \"Contante\", printed CONTANTE and filed under cash in the restaurant takings (78,00 cash / 0 Bancomat for "
     "71,00 / 7,00)"},
    {"readers/restaurant takings covers", "English+800x600",
     "new: in English at 800x600 the restaurant takings' \"Totale Coperti\" reads 6 for the day's 9 covers served"},
    {"documents/reprint of a restaurant receipt shows its total", "",
     "new: the receipt history's \"Ristampa\" of a restaurant receipt prints its lines with 0 at its foot instead of the "
     "receipt's total (receipt 1 listed at 19,00)"},
    {"readers/restaurant takings covers, a bill split unevenly", "",
     "new: a bill split in parts that its covers do not divide into (3 covers in 2 parts) leaves the restaurant takings' "
     "\"Totale Coperti\" one off the covers served (18 for 19, 14 for 13; random days 107, 110, 126 at 800x600); compare the "
     "issue's \"Coperti serviti 2\" against 9 served"},
};
