#pragma once
// Conversions and look-ups of the till's item entry.
#include "platform/currency.h"

#include <QString>
#include <optional>

// A number typed on the keypad, in the site's form (typedNumber: the keypad's decimal key types the
// site's decimal mark); nothing for an empty or malformed entry.
std::optional<double> keypadNumber(const QString& text);
// A typed amount as money, to four decimals; nothing when the text is no number.
std::optional<platform::Currency> keypadAmount(const QString& text);
// The figure of an entry typed on the keypad: its amount, or a quantity times a price ("n X price")
// once both are numbers; none while either is missing.
std::optional<platform::Currency> typedEntryFigure(const QString& entry);
// A typed quantity as the station writes numbers; the entry unchanged when it is no number.
QString keypadQuantityText(const QString& entry);
// Each word with its first letter in capitals, the rest in lower case.
QString properCase(const QString& text);
// A product key's description: a product of warehouse n > 0 drops every "n-" from it.
QString productKeyText(const QString& descrizione, qint32 idMagazzino);
// Marks the departments with a product on sale in the warehouse; returns how many.
int CheckRepartiToDisplay(const QString& magazzino);
// The discount amount being typed after one more key of the keypad (index 0-8 the digits 1-9,
// 9 "0", 10 "00", 11 the comma): at most four characters from the digits 1-9, one comma.
QString discountTyping(const QString& amount, int keypadIndex);
// The keypad key of a character typed on the keyboard (-1: none): digits, "," or "." the comma.
int keypadIndexOf(QChar c);
// The caption of the weight frame's quantity field for a unit of measure (case ignored).
QString weightFieldCaption(const QString& unit);
