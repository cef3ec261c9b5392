#pragma once
// Variant codes and prices of dish lines.
//
// A stored variant code is a two-digit kind followed by the variant's CodVariante (kind 30 and
// variant 12 give 3012): 30 extra ("+"), 31 without ("-"), 32 plain, 33..39 two to eight portions
// ("2 " .. "8 "); 0 is no variant and 797, 798, 799 the three course calls. Codes are 32-bit, so
// any variant code of up to seven digits fits; a code that would not fit is refused ("0-0").
//
// The code-value text of TrovaCodiceVariante is "<code>-<value>": the value is the variant's
// price addition for the portions it stands for, in the station's number form ("1,5"), "0" for a
// "without" variant or a course call, empty when the variant has no Valore. Split it with
// splitVariantCodeValue: the first hyphen separates, so a negative value ("3212--1,5") keeps its sign.
#include "platform/currency.h"

#include <QString>
#include <array>

using VariantCodes = std::array<qint32, 4>;

struct VariantCodeValue {
    qint32 code = 0;
    QString value;  // as written, possibly empty
};

// Splits a code-value text at its first hyphen; a code that is not a number gives 0.
VariantCodeValue splitVariantCodeValue(const QString& text);

// The code-value text of a variant text (byCode false) or of a stored code in decimal (byCode
// true, code field then "0"); "0-0" for no variant and on every failure.
QString TrovaCodiceVariante(const QString& text, bool byCode);
// The variant text of a stored code ("+Formaggio", "3 Pancetta", a course-call text); "" for none.
QString TrovaNomeVariante(qint32 code);
// CodVariante of the variant named exactly; 0 when none.
qint32 TrovaCodiceVar(const QString& name);
// True when the variant named exactly adds to the price (Valore > 0).
bool CheckPrezzoVariante(const QString& name);
// Sum of the price additions of four stored codes.
platform::Currency AggiunteDaVariante(const VariantCodes& codes);
// Menu price of the dish (NomeItaliano) plus its variants, to the cent; 0 for a dish without price.
platform::Currency CostoRealePiatto(const QString& nomeItaliano, const VariantCodes& codes);
// NomeItaliano of a dish code; "" when none. Database failures reach the caller.
QString TrovaNomePiatto(const QString& codPiatto);
// TipoPiatto of a dish by code (byCode true) or short name; "" when none.
QString RicavaGenere(const QString& text, bool byCode);
