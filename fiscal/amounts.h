#pragma once
// Figures handed to the fiscal devices. The drivers are given money and quantities as values and
// write them in the device's own number form: the site's marks ("1.234,50" on an Italian site),
// whatever language the station shows, so that every station of a site sends the same bytes.
// Only the dispatcher's text entry reads a text into a figure, once (readFiscalAmount).
#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <optional>

// The amount of a text in the station's number form, grouping marks skipped. A single grouping
// mark that is not followed by exactly three digits, in a text without a decimal mark, is read
// as the decimal mark ("1.5" is 1,50 in Italian). Throws AppError 13 when the text is no number.
platform::Currency readFiscalAmount(const QString& text);
// The figure a caller gave; AppError 13 when it gave a text that was no number.
platform::Currency givenAmount(const std::optional<platform::Currency>& value);
Quantity givenQuantity(const std::optional<Quantity>& value);
// The quantity as a decimal number (a piece count or a weight), for the devices that take one.
double quantityValue(const Quantity& value);

// The device's form of a quantity: the exact decimal in the site's mark, no grouping ("0,65", "2").
QString deviceQuantity(const Quantity& value);
// The same; nothing when the caller gave a text that was no number (the device's own default).
QString deviceQuantity(const std::optional<Quantity>& value);
// The device's form of a number of up to 15 significant digits (a percentage), the site's mark.
QString deviceNumber(double value);

// Two decimals (cut) after a point, no grouping: 1234,50 -> "1234.50".
QString amountWithPoint(platform::Currency value);
// After a point, no grouping, with as many decimals as the caller's text of the amount shows
// ("2,50" -> "2.50", "1,5" -> "1.5", "1.234,50" -> "1234.50"); two when the caller gave the figure
// alone, as the till does.
QString amountWithDecimalsOf(platform::Currency value, const QString& text);


// The shown form of the amount (FormattaEuro with its flag false) in the site's marks: two
// decimals, cut, grouped by thousands ("1.234,50"); "0" for zero.
QString amountAsShown(platform::Currency value);
// The same of the amount rounded to the cent first (amountDisplay's figure).
QString roundedAmountAsShown(platform::Currency value);
// The amount rounded to the cent, two decimals always, grouped, the site's marks ("0,00").
QString centsAsShown(platform::Currency value);
// The shown form with every "," and "." removed: the hundredths with the leading 0 kept
// ("0,20" -> "020", "1.234,50" -> "123450"); "0" for zero.
QString amountShownDigits(platform::Currency value);
// The shown form with the grouping dropped and a point for the decimal mark ("1234.50"); "0" for zero.
QString amountShownWithPoint(platform::Currency value);
// The shown form with every "," turned into "." and nothing else changed ("1.234,50" -> "1.234.50").
QString amountShownPointed(platform::Currency value);
// The shortest decimal text of the amount: no grouping, no trailing zeros, the site's
// decimal mark only when a fraction remains (5 -> "5", 12,50 -> "12,5").
QString amountShortest(platform::Currency value);
