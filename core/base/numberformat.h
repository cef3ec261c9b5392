#pragma once
// Amounts and numbers as the interface language shows them. Amounts keep exactly two decimals,
// cut from the text and never rounded; "0" stands for zero and for what is not a number.
#include "platform/currency.h"

#include <QString>
#include <QVariant>

// The takings report by receipt turns this on while it prints: thousands marks become "'" in
// the non-Italian form.
extern bool apostropheSwitch;

// The amount text of the number in text. flag matters only in the non-Italian form: true when a
// "," in the text is a decimal mark, false when it may be a thousands mark.
QString FormattaEuro(QString text, bool flag);
// The non-Italian amount text (called by FormattaEuro).
QString Formattasch(QString text, bool flag);
// The value of a number shown or typed in the language's form; a set flag keeps the language's
// thousands marks in the text before the conversion.
double FormattaNumero(QString text, bool flag);
// The amount text of a value, rounded to the cent first (3 x 2.30 shows 6,90).
QString FormattaNumeroDouble(double value);

// Money values. An amount shown or typed in the language's form (read as FormattaNumero does
// with its flag false), exact to four decimals; 0 when the text is no number.
platform::Currency amountFromText(const QString& text);
// An amount stored in a single or double column (or given as any number), rounded to the cent:
// a single-precision 2,30 (2,2999999523...) reads back as 2,30.
platform::Currency centsFromStored(const QVariant& value);
// A money value to the cent, a half to the even cent (0,125 -> 0,12; 0,135 -> 0,14).
platform::Currency centsHalfEven(platform::Currency value);
// The two decimals an amount keeps, cut and never rounded, as the amount boxes and the till show
// money (1,999 -> 1,99; 2,8689 -> 2,86).
platform::Currency cutToCents(platform::Currency value);
// The amount text of a money value as FormattaEuro writes it, from its value rounded to the cent.
QString amountDisplay(platform::Currency value);
// The money value's exact text in the regional form, without grouping ("6,9", "-0,0001").
QString amountRegionalText(platform::Currency value);
// FormattaEuro of the money value's exact regional text (its decimals beyond the cent cut, as
// FormattaEuro does with any text).
QString amountText(platform::Currency value, bool flag);
// The money value rounded to the cent, two decimals, with the station's regional grouping and
// decimal marks ("1.234,50").
QString roundedAmountText(platform::Currency value);

// The amount of a line sold by weight, the one rule of every window and reader: the price per
// kilogram times the weight as weighed (not the weight rounded for the display), rounded to the
// cent, halves away from zero (0,335 kg at 12,90 is 4,32; 0,250 kg at 12,90 is 3,23). Exact for
// whole grams.
platform::Currency weighedAmount(platform::Currency pricePerKilogram, double kilograms);
