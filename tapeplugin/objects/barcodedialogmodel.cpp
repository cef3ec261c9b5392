/*
 * Supplies the barcode dialog's choices and messages and keeps its text font between uses. The
 * font is read from and stored under the same three registry values of the current user, so the
 * style bits and the point size must mean the same in both functions.
 */
#include "tapeplugin/objects/barcodedialogmodel.h"

#include "platform/textfile.h"
#include "trade/barcode/symbologies.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/strings.h"

namespace tape {

// "1234" gives Code 128 C, which packs two digits into one symbol character; "123" is odd and
// gives Code 39, as does empty data. "12a" returns at the letter.
int preselectSymbology(const QByteArray& data) {
    bool digits = !data.isEmpty();
    for (const char c : data) {
        if (c >= 'a' && c <= 'z') return BcCode128Auto;
        if (c < '0' || c > '9') digits = false;
    }
    return digits && data.size() % 2 == 0 ? BcCode128C : BcCode39;
}

std::vector<std::pair<int, QString>> barcodeSymbologyList() {
    std::vector<std::pair<int, QString>> list;
    // The text numbers skip 57394: entry 12 takes 57393 and entry 13 takes 57395.
    for (int n = 0; n <= kTapeSymbologyCount; ++n) list.emplace_back(n, LoadResString(n <= 12 ? 57381 + n : 57382 + n));
    return list;
}

LogFont barcodeDialogFont() {
    LogFont f;
    f.height = -MulDiv(10, 96, 72);
    const auto root = platform::RegistryRoot::CurrentUser;
    QString face;
    if (ReadRegString(root, kPluginKey, QStringLiteral("Barcode HRT Font"), face) && !face.isEmpty())
        f.faceName = platform::encode1252(face).left(31);  // a face name is held in the system code page
    quint32 style = 0;
    if (ReadRegDword(root, kPluginKey, QStringLiteral("Barcode HRT Font Style"), style)) {
        if (style & 1) f.weight = 700;
        if (style & 2) f.italic = 1;
    }
    quint32 size = 0;
    // A size outside 7 to 12 leaves the default height; 12 points give -16.
    if (ReadRegDword(root, kPluginKey, QStringLiteral("Barcode HRT Font Size"), size) && size >= 7 && size <= 12)
        f.height = -MulDiv(int(size), 96, 72);
    return f;
}

void storeBarcodeDialogFont(const LogFont& font, int points) {
    const auto root = platform::RegistryRoot::CurrentUser;
    WriteRegString(root, kPluginKey, QStringLiteral("Barcode HRT Font"), platform::decode1252(font.faceName));
    WriteRegDword(root, kPluginKey, QStringLiteral("Barcode HRT Font Size"), quint32(points));
    // Any weight other than 400 is stored as bold and comes back as 700.
    WriteRegDword(root, kPluginKey, QStringLiteral("Barcode HRT Font Style"),
                  quint32((font.italic ? 2 : 0) + (font.weight != 400 ? 1 : 0)));
}

std::optional<BarcodeDataMessage> barcodeOkMessage(int symbology, const QByteArray& data) {
    // Code 3 gives text 57349 and help context 10002.
    const int code = CheckBarcodeData(symbology, data);
    if (code == 0) return std::nullopt;
    return BarcodeDataMessage{LoadResString(57346 + code), 10000 + code - 1};
}

}  // namespace tape
