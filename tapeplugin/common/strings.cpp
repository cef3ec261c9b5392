#include "tapeplugin/common/strings.h"

#include <QHash>

namespace tape {

namespace {

const QHash<int, QString>& table() {
    static const QHash<int, QString> t = {
        {176, QStringLiteral("Marlox Tape")},
        {177, QStringLiteral("Marlox Tape - Error")},
        {190, QStringLiteral("%s is not a tape label file.")},
        {191, QStringLiteral("%s was made by a newer version of the program and cannot be opened.")},
        {192, QStringLiteral("%s could not be read.")},
        {194, QStringLiteral("%s could not be written.")},
        {195, QStringLiteral("The printer %s cannot be opened.")},
        {196, QStringLiteral("No tape printer is selected.")},
        {202, QStringLiteral("Marlox Kovi Tape Label (*.KVL)")},
        {203, QStringLiteral("*.KVL")},
        {204, QStringLiteral("KVL")},
        {208, QStringLiteral("The file cannot be created: %s")},
        {209, QStringLiteral("The text does not fit on the tape.")},
        {213, QStringLiteral("Tape label")},
        // barcode data messages, codes 1 to 13
        {57347, QStringLiteral("The data holds a character this barcode type cannot show.")},
        {57348, QStringLiteral("The data is too long for this barcode type.")},
        {57349, QStringLiteral("No barcode data is given.")},
        {57350, QStringLiteral("This barcode type is not supported.")},
        {57351, QStringLiteral("This barcode type takes digits only.")},
        {57352, QStringLiteral("This barcode type needs an even number of digits.")},
        {57353, QStringLiteral("Control characters cannot be encoded in this barcode type.")},
        {57354, QStringLiteral("This barcode type does not take lower-case letters.")},
        {57355, QStringLiteral("The data holds a character that cannot be encoded.")},
        {57356, QStringLiteral("The start or stop character is wrong.")},
        {57357, QStringLiteral("The number of digits is wrong for this barcode type.")},
        {57358, QStringLiteral("This barcode type needs 13 or 14 characters.")},
        {57359, QStringLiteral("This barcode type takes at most 14 characters.")},
        // symbology names, 0 to 17
        {57381, QStringLiteral("(choose a barcode type)")},
        {57382, QStringLiteral("Code 39")},
        {57383, QStringLiteral("Code 39 with Mod 43 check")},
        {57384, QStringLiteral("Code 128 Auto")},
        {57385, QStringLiteral("Code 128-A")},
        {57386, QStringLiteral("Code 128-B")},
        {57387, QStringLiteral("Code 128-C")},
        {57388, QStringLiteral("Interleaved 2 of 5")},
        {57389, QStringLiteral("UPC-A")},
        {57390, QStringLiteral("UPC-E")},
        {57391, QStringLiteral("EAN-8")},
        {57392, QStringLiteral("EAN-13")},
        {57393, QStringLiteral("Codabar")},
        {57395, QStringLiteral("Code 39 Library, L-R")},
        {57396, QStringLiteral("Code 39 Library, R-L")},
        {57397, QStringLiteral("Codabar Library, L-R")},
        {57398, QStringLiteral("Codabar Library, R-L")},
        {57399, QStringLiteral("UCC/EAN-128")},
        // the border styles, the device alignments and the picture dialog
        {113, QStringLiteral("None")},
        {114, QStringLiteral("Thin line")},
        {115, QStringLiteral("Dashed line")},
        {116, QStringLiteral("Dotted line")},
        {117, QStringLiteral("Thick line")},
        {118, QStringLiteral("Thicker line")},
        {165, QStringLiteral("Short margin at the start")},
        {166, QStringLiteral("Standard margins")},
        {167, QStringLiteral("Short margin at the end")},
        {198, QStringLiteral("The picture cannot be opened: %s")},
    };
    return t;
}

}  // namespace

QString LoadResString(int id) { return table().value(id); }

QString formatResString(int id, const QString& argument) {
    QString text = LoadResString(id);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0) text.replace(at, 2, argument);
    return text;
}

}  // namespace tape
