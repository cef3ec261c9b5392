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

class QKeyEvent;
class QLineEdit;

// Nothing when the text is no number.
std::optional<double> typedNumber(const QString& text);
// Exact (never through a binary fraction); nothing when the text is no number or beyond the money range.
std::optional<platform::Currency> typedAmount(const QString& text);
// The site's decimal mark.
QChar typedDecimalMark();
// A "." typed into an amount box goes in as the site's decimal mark ("," in Italian); true when
// the key was taken so, for an event filter to swallow it.
bool typeDecimalMark(QLineEdit* box, const QKeyEvent* key);
// A typed number with its decimal mark in the site's form: a single mark of the grouping form
// that cannot group thousands (followed by other than three digits, or standing after nothing or
// a lone 0) is the decimal mark ("1.5" typed on an Italian station reads "1,5", "120,00" and
// "0,125" on an English one "120.00" and "0.125"; the on-screen keypad offers both marks).
// "1.000" and "1,000" stay a thousand; any other text is returned as typed.
// Typed amounts in the shown form (amountFromText) and the goods receipt's quantities read
// through it.
QString typedInStationForm(const QString& typed);
