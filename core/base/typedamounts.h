#pragma once
// Numbers and amounts the operator types, in a box or on the till's keypad: read in the site's
// form, its decimal mark "," in Italian and "." in any other language, grouping marks allowed
// before it. Every typed field reads through these, and the keypad's decimal key types
// typedDecimalMark(), so that a typed "0,50" (or "0.50" in English) is half a unit wherever it is
// read later.
#include "platform/currency.h"

#include <QChar>
#include <QString>
#include <optional>

// Nothing when the text is no number.
std::optional<double> typedNumber(const QString& text);
// Exact (never through a binary fraction); nothing when the text is no number or beyond the money range.
std::optional<platform::Currency> typedAmount(const QString& text);
// The site's decimal mark.
QChar typedDecimalMark();
