#pragma once
// Amounts handed to the fiscal devices. The dispatcher passes amounts as the station shows them
// ("1.234,50" in Italian, "1,234.50" in English); each family reads the text into money once and
// writes the value in the device's own number form, never by editing the shown text.
#include "core/base/numberformat.h"
#include "platform/currency.h"

#include <QString>

// The amount of a text in the station's number form, grouping marks skipped. A single grouping
// mark that is not followed by exactly three digits, in a text without a decimal mark, is read
// as the decimal mark ("1.5" is 1,50 in Italian). Throws AppError 13 when the text is no number.
platform::Currency readFiscalAmount(const QString& text);
// The same, 0 for a text that is no number.
platform::Currency fiscalAmountOrZero(const QString& text);

// Two decimals (cut) after a point, no grouping: 1234,50 -> "1234.50".
QString amountWithPoint(platform::Currency value);


// The station's shown form of the amount (FormattaEuro with its flag false): two decimals, cut,
// with the language's grouping and decimal marks ("1.234,50"); "0" for zero.
QString amountAsShown(platform::Currency value);
// The shown form with every "," and "." removed: the hundredths with the leading 0 kept
// ("0,20" -> "020", "1.234,50" -> "123450"); "0" for zero.
QString amountShownDigits(platform::Currency value);
// The shown form with the grouping dropped and a point for the decimal mark ("1234.50"); "0" for zero.
QString amountShownWithPoint(platform::Currency value);
// The shown form with every "," turned into "." and nothing else changed ("1.234,50" -> "1.234.50").
QString amountShownPointed(platform::Currency value);
// The shortest decimal text of the amount: no grouping, no trailing zeros, the station's
// decimal mark only when a fraction remains (5 -> "5", 12,50 -> "12,5").
QString amountShortest(platform::Currency value);
