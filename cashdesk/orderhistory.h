#pragma once
// The order history (StoricoComande of the restaurant accounting database): the lines of a
// confirmed restaurant receipt (kind 1) or invoice (kind 2), with a discount row and, for a whole
// bill, an extra-charge row. Discounts are stored as negative amounts. A whole bill also takes its
// dishes out of the cash-desk stock; a dish is deducted only together with its history row, and
// the document's rows and deductions are written in one transaction.
#include <QString>

// A document that closes the table's whole bill: rows from the bill window of the station's layout.
void StoricoComanda(int kind, const QString& numero);

// A document that is one part of a split bill: rows from the document window's own list; the
// discount row carries the number followed by "/" and the two-digit year.
void StoricoComandaRip(int kind, const QString& numero);
