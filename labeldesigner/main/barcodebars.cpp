#include "labeldesigner/main/barcodebars.h"

#include "platform/labelengine/barcodes.h"
#include "trade/barcode/barcodeencoder.h"

namespace labeldesigner {

QString sharedBarPattern(int symbology, const QString& data) {
    using namespace labelengine;
    QString type, code = data;
    switch (symbology) {
    case Code39: case Code39LibraryLR: type = QStringLiteral("39"); break;
    case Code128B: type = QStringLiteral("128B"); break;
    case Interleaved2of5: type = QStringLiteral("2/5INT"); break;
    case UpcA: type = QStringLiteral("UPC/A"); code = data.left(11); break;
    case Ean8: case Ean13: {
        // the encoder takes the number with its check digit
        const int full = symbology == Ean8 ? 8 : 13;
        type = symbology == Ean8 ? QStringLiteral("EAN8") : QStringLiteral("EAN13");
        if (code.size() == full - 1) code += QString::number(barcode::eanCheckDigit(code));
        break;
    }
    default: return {};
    }
    const QString bars = barcode::codifica_barre(type, code);
    // results and errors are marked "/.../": keep the bars before any mark
    const qsizetype mark = bars.indexOf('/');
    return mark < 0 ? bars : bars.left(mark);
}

void installBarcodeBars() { labelengine::setBarEncoder(sharedBarPattern); }

}  // namespace labeldesigner
