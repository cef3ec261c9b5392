#pragma once
// The barcode module ESB0BARC: the program's own encoders and the small number and text routines
// of the label sheets. A pure unit: nothing here reads a setting, a file or a device, so the
// label designer can use it as it stands.
//
//   const QString barre = codifica_barre("EAN13", "5901234123457");   // "101" ... "101" as 1/A
//   if (!estrai_parametro("/ERRORE=", barre, "/").isEmpty()) refuse();
//
// A bar string has one character per element from the left edge of the symbol: "1".."4" a bar
// of that many modules, "A".."D" a space of 1..4 modules; no quiet zones. Error results are the
// marker alone: "/ERRORE=N/" not digits, "/ERRORE=L/" wrong length, "/ERRORE=D/" odd digit count
// (interleaved 2 of 5), "/ERRORE=P:nnn/" a character without a pattern (nnn its byte in the
// Windows-1252 code page); "" for an unknown symbology. The check digits of EAN-8, EAN-13 and
// Code 32 are printed as typed.
// UPC-A strings end with "/CD=d/", the computed check digit.
#include <QChar>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace barcode {

// The nine symbology codes, as the label sheet form lists them.
QStringList symbologies();

QString codifica_barre(const QString& tipo, const QString& codice);

// The modules of a bar string: "1"/"A" 1 ... "4"/"D" 4, "5"/"E" 4.5; it ends at the first other
// character.
double moduleCount(const QString& barre);

// The quiet zones a symbology needs on its left and right, in modules.
std::pair<int, int> quietZones(const QString& tipo);

// The bars of a bar string drawn from x0 with modules of the given width (device units): each
// bar is [left, right), its edges the element boundaries rounded to whole units once, so bars and
// spaces keep their total width and never grow by a unit; dark modules side by side make one bar.
std::vector<std::pair<int, int>> barSpans(const QString& barre, double x0, double modulo);

// The check digit of the EAN/UPC family (weights 3 and 1 from the right) over the digits given
// (without their check digit).
int eanCheckDigit(const QString& digits);

// The pieces the tape plug-in's encoders share: one Code 128 symbol (0..106, 106 the stop) as a
// bar string; the seven modules of an EAN/UPC digit in set 'A' (odd), 'B' (even) or 'C' (right
// hand) as "0"/"1"; interleaved 2 of 5 of an even count of digits with its start and stop (wide
// elements three modules).
QString code128Symbol(int value);
QString eanDigitModules(int digit, char set);
QString interleaved2of5Bars(const QString& digits);

// --- Number and text routines -------------------------------------------------------------

// Reads a number typed by the user with decimal mark sep: blanks, letters and other marks are
// dropped; a second mark or minus gives 0. opzioni bit 2: the first "." counts as the decimal mark.
// A minus inside the digits reads as 0.
double valore_numero(const QString& testo, int opzioni, QChar sep);
// The same reading as a cleaned text with "." as the decimal point ("0" when nothing is left).
QString valore_numero_testo(const QString& testo, int opzioni, QChar sep);
// 1 when testo is a plain number: a leading minus only with segno, at most max_interi digits
// before and max_decimali after the mark. Without opzioni bit 1 a "." or "," that is not sep is
// accepted as the mark and replaced by sep in testo.
int controlla_numero(QString& testo, int segno, int max_interi, int max_decimali, int opzioni, QChar sep);
// Rounded half away from zero to a multiple of 10^esponente, then to the nearest multiple of passo.
double arrotonda(double valore, int esponente, double passo);
// Tabs to blanks (unless opzioni bit 1), trimmed of blanks, cut before a NUL.
QString pulisci_testo(const QString& testo, int opzioni = 0);
// cerca replaced by con: every occurrence with opzioni bit 1, else the first; case ignored unless
// opzioni bit 2.
QString sostituisci(const QString& testo, const QString& cerca, const QString& con, int opzioni);
// The value after etichetta (found ignoring case) up to terminatore; "" when etichetta is absent.
QString estrai_parametro(const QString& etichetta, const QString& testo, const QString& terminatore);
// The largest element; the first of equal ones. 0 for an empty array.
double massimo(const std::vector<double>& valori);

}  // namespace barcode
