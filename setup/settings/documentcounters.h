#pragma once
// The document counters the set-up window sets by hand: invoices, delivery notes, credit and
// debit notes (Progressivi of Dati\DbStoricoCassa), hotel receipts (Progressivi of
// DataBase\dbPrenotazioni), and the cash desk's receipt counter (contatori.scontrini), shown only.
#include <QString>

struct DocumentCounters {
    QString invoices, deliveryNotes, creditNotes, debitNotes, hotelReceipts;  // as the boxes show them
};

// The counters as stored; a missing row, file or null counter leaves its text empty.
DocumentCounters loadDocumentCounters();
// The cash desk's receipt counter as text, "0" when it cannot be read.
QString receiptCounterText();

// Which box fails the check, empty when all pass: the four document counters must be numbers
// not below zero, the hotel receipt counter any number. The debit-note counter, which the window
// does not show, is not checked.
QString failingCounter(const DocumentCounters& c);

// Stores the checked counters (rounded half to even to whole numbers) in one unit over both
// files; the debit-note counter is kept. False when nothing could be stored (logged).
bool storeDocumentCounters(const DocumentCounters& c);

// The year suffix beside the counters: "/" and the two-digit year of today.
QString counterYearSuffix();
