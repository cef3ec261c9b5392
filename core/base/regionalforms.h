#pragma once
// The station's regional forms, chosen by the interface language (station().Lingua), never by
// the host locale:
//
//   Italian ("Italiano"): decimal mark ",", grouping mark ".", short date dd/MM/yyyy
//   any other (English):  decimal mark ".", grouping mark ",", short date dd/MM/yyyy (British)
//
// Both languages share the day/month/year short date, so date texts written by one station of a
// site read the same on every other.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

struct NumberMarks {
    QChar decimal;
    QChar grouping;
};
NumberMarks regionalMarks();
NumberMarks regionalMarks(bool italian);

// The locale of the station's language, for the names a window shows (months, days of a calendar):
// Italian on an Italian station, British English otherwise. Numbers and stored texts keep the
// forms above.
class QLocale;
QLocale regionalLocale();

// The number test: optional sign, digits with grouping marks, an optional decimal mark and
// decimals, an optional exponent (E or D); blanks around it allowed.
bool isRegionalNumber(const QString& text);

// The number reading: grouping marks skipped. Throws AppError 13 (not a number) or 6 (overflow).
double readRegionalNumber(const QString& text);

// The same reading with the given marks: nothing when the text is no number, an infinite value
// when it overflows.
std::optional<double> readNumberWith(const QString& text, const NumberMarks& marks);

// A number kept as text in a table every station of a site reads: "." for the decimals, no grouping
// ("350", "1500.5"), whatever the writing station's language.
QString storedNumberText(double value);

// A number in the station's form (as typed or shown) in the stored form; a text that is no number
// comes back trimmed.
QString storedFromRegional(const QString& text);

// Such a stored number read back, and the station forms older rows hold ("350,00", "1.500,00",
// "1,500.00"): where both marks stand the last one is the decimal mark; a lone "," is a grouping
// mark only between groups of three digits ("1,500"), the decimal mark otherwise. Nothing when the
// text is no number.
std::optional<double> readStoredNumber(const QString& text);

// A "&H" (hex) or "&O" (octal) literal: up to four hex digits (or a value up to &O177777) are a
// 16-bit value, otherwise a 32-bit one; nothing when the text is no such literal.
std::optional<double> radixNumber(const QString& text);

// The number-to-text conversion: at most 15 significant digits (7 for single precision), the
// regional decimal mark, no grouping; exponent form ("1E-05", "1,5E+15") outside 1E-05..1E+15.
QString regionalNumberText(double value);
QString regionalSingleText(float value);

// A number as a window shows a figure with a fixed number of decimals: rounded there (halves to
// the even digit), the regional marks, the digits grouped by three ("1.234", "1,50", "-0,500").
QString regionalFixedText(double value, int decimals);

// The leading number of a text: read with "." as decimal point (or as a "&H"/"&O" literal), blanks,
// tabs and line ends skipped wherever they stand, ending at the first character that cannot
// continue a number; 0 when the text does not begin with one or the value overflows.
double leadingNumber(const QString& text);

// The value read back from its 15 significant digits, as the station's number-to-text conversion
// writes it (the C library's text, without the string a QString would make: the lists round every
// amount through here).
double fifteenDigits(double value);
// A money value rounded half away from zero to the cent, as its 15-digit decimal text reads.
double roundToCents(double value);
// To the cent, a half to the even cent, on the value as it stands in binary (0.125 -> 0.12).
double halfEvenCents(double value);
// To the cent through the 15-digit text like roundToCents, a half to the even cent: the half
// counts as it was typed (2.675 -> 2.68, 0.125 -> 0.12).
double typedHalfEvenCents(double value);

// The short date: day and month with two digits, the year without leading zeros.
QString regionalShortDate(const QDate& date);

// Reads a date text: d/M/y with "/", "-" or "." (an optional time after a blank is ignored), or
// ISO yyyy-MM-dd. One- and two-digit years go through the century window (00-29 -> 2000s,
// 30-99 -> 1900s). Throws AppError 13 when the text is no date.
QDate readRegionalDate(const QString& text);

// Reads a time of day: H:mm[:ss] or H.mm[.ss], an optional AM/PM, an optional date before it.
// Throws AppError 13 when the text is no time.
QTime readTimeOfDay(const QString& text);
