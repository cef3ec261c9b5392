#pragma once
// What the barcode dialog decides without its window: the symbology it preselects from the data,
// its list of symbologies, the font of the human-readable text kept in the registry, and the
// message its OK shows for data the symbology refuses.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "tapeplugin/barcode/renderer.h"

namespace tape {

// Only digits in an even count: Code 128 C; any lower-case letter: Code 128 automatic; else Code 39.
int preselectSymbology(const QByteArray& data);
// The 18 entries (number, name) in number order, entry 0 "choose".
std::vector<std::pair<int, QString>> barcodeSymbologyList();
// Arial at -13 (10 points at 96 dpi), weight 400, overridden by "Barcode HRT Font", "Barcode HRT
// Font Style" (bit 0 bold, bit 1 italic) and "Barcode HRT Font Size" (7 to 12 points).
LogFont barcodeDialogFont();
// The font chosen in the dialog, in whole points.
void storeBarcodeDialogFont(const LogFont& font, int points);

struct BarcodeDataMessage {
    QString text;
    int helpContext = 0;
};
// Nothing when the data is valid for the symbology; else the message of its code (help context
// 10000 + code - 1).
std::optional<BarcodeDataMessage> barcodeOkMessage(int symbology, const QByteArray& data);

}  // namespace tape
