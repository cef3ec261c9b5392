#pragma once
// The engine's barcode symbologies: their names, the validator and the bar patterns it draws.
// Bar patterns come from an encoder the program installs (the barcode encoders live above the
// platform); a symbology it has no pattern for is drawn as a framed box with its text.
#include <QString>
#include <QStringList>
#include <functional>

namespace labelengine {

constexpr int kSymbologyCount = 20;
enum Symbology : int {
    Code39 = 0, Code39Mod43, Code128Auto, Code128A, Code128B, Code128C, Interleaved2of5, UpcA, UpcE, Ean8,
    Ean13, Codabar, Postnet, Code39LibraryLR, Code39LibraryRL, CodabarLibraryLR, CodabarLibraryRL, Itf14,
    UccEan128, Planet,
};

// The 20 names in code order ("Code 39 (Code 3 of 9)" ... "PLANET").
QStringList symbologyNames();

// Validator result codes.
enum BarcodeCheck : int {
    BarcodeValid = 0,
    InvalidCharacter = 1,
    TooManyCharacters = 2,
    NoData = 3,
    UnsupportedType = 4,
    NumericOnly = 5,
    EvenCountRequired = 6,
    ControlCharacters = 7,
    NoLowerCase = 8,
    Unencodable = 9,
    BadStartOrEnd = 10,
    ImproperDigitCount = 11,
    Needs13Or14 = 12,
    AtMost14 = 13,
    ImproperPostalDigits = 14,
};
int validateBarcode(const QString& data, int symbology);

// The bars of a symbology's data: one character per element from the left, "1".."4" a bar of that
// many modules, "A".."D" a space; for the postal codes "t" a full and "s" a half bar of one module.
// The text is the human-readable line, check digits included. Both are empty when the encoder has
// no pattern for the data (no data, or data the symbology cannot carry).
struct BarSymbol {
    QString bars;
    QString text;
};
using BarEncoder = std::function<BarSymbol(int symbology, const QString& data)>;
void setBarEncoder(BarEncoder encoder);
BarSymbol barSymbol(int symbology, const QString& data);
QString barPattern(int symbology, const QString& data);

}  // namespace labelengine
