#include "labeldesigner/main/barcodebars.h"

#include "trade/barcode/symbologies.h"

namespace labeldesigner {

namespace {

// The tape encoders' number of each label symbology; 0 where the label has its own (ITF-14 and
// the postal codes).
int tapeSymbology(int symbology) {
    using namespace labelengine;
    switch (symbology) {
    case Code39: return tape::BcCode39;
    case Code39Mod43: return tape::BcCode39Mod43;
    case Code128Auto: return tape::BcCode128Auto;
    case Code128A: return tape::BcCode128A;
    case Code128B: return tape::BcCode128B;
    case Code128C: return tape::BcCode128C;
    case Interleaved2of5: return tape::BcInterleaved2of5;
    case UpcA: return tape::BcUpcA;
    case UpcE: return tape::BcUpcE;
    case Ean8: return tape::BcEan8;
    case Ean13: return tape::BcEan13;
    case Codabar: return tape::BcCodabar;
    // the library numbers' check digit: doubled from the left, or from the right (the Luhn rule
    // read from the number's end, which for 13 digits doubles the odd places)
    case Code39LibraryLR: return tape::BcCode39Mod10Even;
    case Code39LibraryRL: return tape::BcCode39Mod10Odd;
    case CodabarLibraryLR: return tape::BcCodabarMod10Even;
    case CodabarLibraryRL: return tape::BcCodabarMod10Odd;
    case UccEan128: return tape::BcUccEan128;
    default: return 0;
    }
}

}  // namespace

labelengine::BarSymbol sharedBarSymbol(int symbology, const QString& data) {
    using namespace labelengine;
    if (data.isEmpty() || validateBarcode(data, symbology) != BarcodeValid) return {};
    QByteArray bytes = data.toLatin1();
    switch (symbology) {
    case Itf14: {
        const QString bars = tape::itf14Modules(bytes);
        if (bars.isEmpty()) return {};
        if (bytes.size() == 13) bytes += char('0' + tape::EanUpcCheckDigit(bytes));
        return {bars, QString::fromLatin1(bytes)};
    }
    case Postnet: case Planet: return {tape::postalBars(bytes, symbology == Planet), QString()};
    // the encoders take the number without its check digit, which the validator has checked
    case UpcA: if (bytes.size() == 12) bytes.chop(1); break;
    case Ean8: if (bytes.size() == 8) bytes.chop(1); break;
    case Ean13: if (bytes.size() == 13) bytes.chop(1); break;
    case UpcE: if (bytes.size() == 8) bytes.chop(1); break;
    default: break;
    }
    const int tapeCode = tapeSymbology(symbology);
    BarSymbol out{tape::barcodeModules(tapeCode, bytes), QString()};
    if (out.bars.isEmpty()) return {};
    tape::BarcodeRequest request;
    request.symbology = tapeCode;
    request.data = bytes;
    const auto text = tape::FormatBarcodeText(request);
    // the readable line of a symbol the tape would find too long is its data
    out.text = text ? QString::fromLatin1(*text) : data;
    if (symbology == UpcE && data.size() == 8 && out.text != data) return {};  // a wrong check digit
    return out;
}

QString sharedBarPattern(int symbology, const QString& data) { return sharedBarSymbol(symbology, data).bars; }

void installBarcodeBars() { labelengine::setBarEncoder(sharedBarSymbol); }

}  // namespace labeldesigner
