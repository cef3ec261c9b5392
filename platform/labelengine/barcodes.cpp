#include "platform/labelengine/barcodes.h"

namespace labelengine {

namespace {

BarEncoder& encoderSlot() {
    static BarEncoder e;
    return e;
}

bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

int digitsOnly(const QString& d) {
    for (const QChar c : d)
        if (!isDigit(c)) return NumericOnly;
    return BarcodeValid;
}

int code39(const QString& d) {
    static const QString extra = QStringLiteral(" -.$/+%");
    if (d.size() > 43) return TooManyCharacters;
    for (const QChar c : d) {
        if (c.unicode() < 32) return ControlCharacters;
        if (c >= 'a' && c <= 'z') return NoLowerCase;
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z') && !extra.contains(c)) return InvalidCharacter;
    }
    return BarcodeValid;
}

bool codabarEnd(QChar c) { return QStringLiteral("ABCDabcd").contains(c); }

int codabar(const QString& d) {
    static const QString body = QStringLiteral("-$:/.+");
    if (d.size() > 60) return TooManyCharacters;
    const bool start = codabarEnd(d.front()), stop = codabarEnd(d.back());
    if (start != stop || (d.size() == 1 && start)) return BadStartOrEnd;
    for (qsizetype i = start ? 1 : 0; i < d.size() - (stop ? 1 : 0); ++i) {
        const QChar c = d[i];
        if (codabarEnd(c)) return BadStartOrEnd;
        if (!isDigit(c) && !body.contains(c)) return InvalidCharacter;
    }
    return BarcodeValid;
}

int code128(const QString& d, int first, int last, int maxLen) {
    if (d.size() > maxLen) return TooManyCharacters;
    for (const QChar c : d) {
        const int u = c.unicode();
        if (u > 127) return Unencodable;
        if (u < first) return ControlCharacters;
        if (u > last) return u >= 'a' && u <= 'z' ? NoLowerCase : InvalidCharacter;
    }
    return BarcodeValid;
}

int digitCount(const QString& d, std::initializer_list<int> counts, int code) {
    if (const int r = digitsOnly(d)) return r;
    for (const int n : counts)
        if (d.size() == n) return BarcodeValid;
    return code;
}

int eanCheck(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) sum += (digits[i].unicode() - '0') * (((digits.size() - i) % 2) ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// A full-length EAN/UPC number must carry its right check digit.
int eanFamily(const QString& d, int withoutCheck) {
    if (const int r = digitCount(d, {withoutCheck, withoutCheck + 1}, ImproperDigitCount)) return r;
    if (d.size() == withoutCheck + 1 && eanCheck(d.left(withoutCheck)) != d.back().unicode() - '0')
        return ImproperDigitCount;
    return BarcodeValid;
}

int postal(const QString& raw, std::initializer_list<int> counts) {
    QString d;
    for (const QChar c : raw) {
        if (c == '-' || c == ' ') continue;
        if (!isDigit(c)) return NumericOnly;
        d += c;
    }
    return digitCount(d, counts, ImproperPostalDigits);
}

}  // namespace

QStringList symbologyNames() {
    return {QStringLiteral("Code 39 (Code 3 of 9)"), QStringLiteral("Code 39 w/Mod 43 Checksum"),
            QStringLiteral("Code 128 Auto"),         QStringLiteral("Code 128-A"),
            QStringLiteral("Code 128-B"),            QStringLiteral("Code 128-C"),
            QStringLiteral("Interleaved 2 of 5"),    QStringLiteral("UPC A"),
            QStringLiteral("UPC E"),                 QStringLiteral("EAN 8"),
            QStringLiteral("EAN 13"),                QStringLiteral("Codabar"),
            QStringLiteral("POSTNET"),               QStringLiteral("Code 39 Library, L-R"),
            QStringLiteral("Code 39 Library, R-L"),  QStringLiteral("Codabar Library, L-R"),
            QStringLiteral("Codabar Library, R-L"),  QStringLiteral("ITF-14"),
            QStringLiteral("UCC/EAN 128"),           QStringLiteral("PLANET")};
}

int validateBarcode(const QString& d, int symbology) {
    if (symbology < 0 || symbology >= kSymbologyCount) return UnsupportedType;
    if (d.isEmpty()) return NoData;
    switch (symbology) {
    case Code39: case Code39Mod43: return code39(d);
    case Code39LibraryLR: case Code39LibraryRL: case CodabarLibraryLR: case CodabarLibraryRL: {
        // a library number: 13 digits and its check digit, or all 14 (blanks between the groups)
        QString digits = d;
        if (symbology == Code39LibraryLR || symbology == Code39LibraryRL) digits.remove(' ');
        if (const int r = digitsOnly(digits)) return r;
        return digits.size() == 13 || digits.size() == 14 ? BarcodeValid : Needs13Or14;
    }
    case Code128Auto: return code128(d, 0, 127, 80);
    case Code128A: return code128(d, 0, 95, 80);
    case Code128B: return code128(d, 32, 127, 80);
    case Code128C: case Interleaved2of5:
        if (const int r = digitsOnly(d)) return r;
        if (d.size() > 80) return TooManyCharacters;
        return d.size() % 2 ? EvenCountRequired : BarcodeValid;
    case UpcA: return eanFamily(d, 11);
    case UpcE:
        if (const int r = digitCount(d, {6, 7, 8}, ImproperDigitCount)) return r;
        return d.size() > 6 && d.front() != '0' && d.front() != '1' ? InvalidCharacter : BarcodeValid;
    case Ean8: return eanFamily(d, 7);
    case Ean13: return eanFamily(d, 12);
    case Codabar: return codabar(d);
    case Postnet: return postal(d, {5, 9, 11});
    case Planet: return postal(d, {11, 13});
    case Itf14:
        if (const int r = digitsOnly(d)) return r;
        if (d.size() > 14) return AtMost14;
        if (d.size() < 13) return Needs13Or14;
        return d.size() == 14 && eanCheck(d.left(13)) != d.back().unicode() - '0' ? ImproperDigitCount : BarcodeValid;
    case UccEan128:
        if (d.size() > 48) return TooManyCharacters;
        return code128(d, 32, 126, 48);
    }
    return UnsupportedType;
}

void setBarEncoder(BarEncoder encoder) { encoderSlot() = std::move(encoder); }

BarSymbol barSymbol(int symbology, const QString& data) {
    const BarEncoder& e = encoderSlot();
    return e && !data.isEmpty() ? e(symbology, data) : BarSymbol{};
}

QString barPattern(int symbology, const QString& data) { return barSymbol(symbology, data).bars; }

}  // namespace labelengine
