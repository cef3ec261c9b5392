#pragma once
// Installs the program's barcode encoders (trade/barcode, shared with the tape plug-in) as the label
// engine's bars and human-readable lines for every symbology the Barcode Settings dialog offers.
// Called once at the designer's start.
#include "platform/labelengine/barcodes.h"

namespace labeldesigner {

void installBarcodeBars();
// The bars and the readable line of one symbology's data; both empty for data it cannot carry.
labelengine::BarSymbol sharedBarSymbol(int symbology, const QString& data);
QString sharedBarPattern(int symbology, const QString& data);

}  // namespace labeldesigner
