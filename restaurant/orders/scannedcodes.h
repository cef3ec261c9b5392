#pragma once
// The filter of scanned codes: game tickets, scale labels and the generic weight label become the
// barcode of the product they stand for; any other code loses the scanner's control and filler
// characters (CR, LF, backspace, "§", "+").
//
// A game ticket begins with the four-character barcode of a game product; a scale label's first
// seven characters are those of a scale product's barcode and characters 8 to 12 the amount in
// hundredths; the generic weight label has "11111" at characters 2 to 6 and stands for
// BarCodePeso. A list entry whose barcode does not begin with a number above 0 never matches.
#include "platform/currency.h"

#include <QString>

// Set by every call: the code was a scale or weight label, and the amount it carries.
extern bool ProdottoPesato;
extern platform::Currency ImportoPesato;

// The product barcode to search for. When the code is neither a game ticket nor a label, the
// caller's variable receives the cleaned code too.
QString FiltroBarCode(QString& code);
