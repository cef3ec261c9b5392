#pragma once
// The tape plug-in's seventeen barcode symbologies (numbers 1-17, stored in tape label files), whose
// encoders the label designer's barcodes share: data
// check, element widths, measuring, bar-by-bar encoding and the human-readable text. Plain
// functions on a request; the bars are handed to a callback.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tape {

enum TapeSymbology : int {
    BcCode39 = 1, BcCode39Mod43, BcCode128Auto, BcCode128A, BcCode128B, BcCode128C, BcInterleaved2of5, BcUpcA,
    BcUpcE, BcEan8, BcEan13, BcCodabar, BcCode39Mod10Even, BcCode39Mod10Odd, BcCodabarMod10Even, BcCodabarMod10Odd,
    BcUccEan128,
};
constexpr int kTapeSymbologyCount = 17;
enum BarcodeSize : int { SizeSmall = 0, SizeMedium = 1, SizeLarge = 2 };
enum TextPosition : int { TextNone = 0, TextAbove = 1, TextBelow = 2 };

struct BarcodeRequest {
    int symbology = 0;
    QByteArray data;  // single-byte characters
    int size = SizeMedium;
    int textPosition = TextNone;
    int barHeight = 0;   // device pixels
    int textHeight = 0;  // device pixels, 0 without text
    int resolution = 96; // pixels per inch across the bars
    void* callerData = nullptr;
    std::function<void(int x, int y, int width, int height, void* callerData)> drawBar;
};

// 0 valid; 1 invalid character, 2 too many, 3 no data, 4 unsupported type, 5 digits only, 6 even
// count, 7 control characters, 8 no lower case, 9 unencodable, 12 13 or 14 characters.
int CheckBarcodeData(int symbology, const QByteArray& data);
// Narrow and wide element widths in device pixels (0, 0 for a size outside 0-2).
std::pair<int, int> BarcodeModuleWidths(const BarcodeRequest& r);
// The bars' width in device pixels, as EncodeBarcode draws them.
int MeasureBarcode(const BarcodeRequest& r);
// Validates, then hands every bar to the callback from x, y (the top of the bar area).
int EncodeBarcode(const BarcodeRequest& r, int x, int y);
// The human-readable text; nothing for invalid data.
std::optional<QByteArray> FormatBarcodeText(const BarcodeRequest& r);

// The elements of a symbol from its left edge (the tape's length limits left aside, so the label
// designer draws with the same encoders): "1".."4" a bar, "A".."D" a space of that many
// modules; for the symbologies with wide elements (Code 39, Interleaved 2 of 5, Codabar) "1"/"A"
// narrow and "3"/"C" wide. Empty for data the symbology refuses.
QString barcodeModules(int symbology, const QByteArray& data);
// The Code 128 symbol values of the automatic code sets (3, 17): start (and FNC1) and data,
// without check and stop.
std::vector<int> Code128CodeSets(int symbology, const QByteArray& data);
int EanUpcCheckDigit(const QByteArray& digits);
// ITF-14: interleaved 2 of 5 of 13 digits and their check digit (14 digits: the check digit must
// be right); empty otherwise.
QString itf14Modules(const QByteArray& digits);
// POSTNET (5, 9 or 11 digits) and PLANET (11 or 13) with their check digit between frame bars:
// "t" a full bar, "s" a half bar, "A" the space after it; "-" and blanks are left out. Empty for
// another count or a character that is not a digit.
QString postalBars(const QByteArray& data, bool planet);
// Whether a symbology has wide elements (the wide-to-narrow ratio matters).
bool hasWideElements(int symbology);

}  // namespace tape
