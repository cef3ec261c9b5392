#pragma once
// Installs the program's barcode encoders (trade/barcode) as the label engine's bar patterns for
// the symbologies they share: Code 39 (and its library forms read left to right), Code 128-B,
// Interleaved 2 of 5, UPC A, EAN 8 and EAN 13. Called once at the designer's start.
#include <QString>

namespace labeldesigner {

void installBarcodeBars();
// The bar pattern of one symbology's data, empty where no shared encoder exists.
QString sharedBarPattern(int symbology, const QString& data);

}  // namespace labeldesigner
