// The PDF writer's images: image objects from pixel arrays or bitmap files, and their placement.
#include "printing/pdfcreator.h"

#include "platform/apperror.h"

namespace {

constexpr char CR = '\r';

}  // namespace

void clsPDFCreator::LoadImgFromArray(const QString& name, const QByteArray& pixels, const QByteArray& palette,
                                     qint32 width, qint32 height, quint8 depth, qint32 colorSpace) {
    refuseInsideStream("image");
    // Refused before the object is started, so a bad depth leaves no half-written object behind.
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        throw AppError(ErrNo::InvalidProcedureCall,
                       QStringLiteral("Image depth %1 not supported (1, 4, 8 or 24 bits)").arg(depth));
    qint32 n = 0;
    WriteObjectStart(n);
    QString head = QStringLiteral("<<") + CR + "/Type /XObject" + CR + "/Subtype /Image" + CR + "/Name /" + name +
                   CR + "/Width " + QString::number(width) + CR + "/Height " + QString::number(height);
    if (EncodeASCII85) head += CR + QStringLiteral("/Filter /ASCII85Decode");
    // The dictionary is still open here: the lines that depend on the depth follow, and its ">>"
    // is written together with the stream.
    WriteLine(head);
    const QString space = colorSpace == 0 ? QStringLiteral("DeviceRGB") : QStringLiteral("DeviceGray");
    // A 24-bit image carries its colours in the pixels. The other depths hold indexes into a
    // palette, with (1 << depth) - 1 as the highest: 15 for 4 bits. The references point ahead, to
    // n + 1 for the length and n + 2 for the palette, so those two objects must be the next ones
    // started, in that order.
    if (depth == 24)
        WriteLine(QStringLiteral("/BitsPerComponent 8") + CR + "/ColorSpace /" + space + CR + "/Length " +
                  QString::number(n + 1) + " 0 R");
    else
        WriteLine(QStringLiteral("/BitsPerComponent ") + QString::number(depth) + CR + "/ColorSpace [/Indexed /" +
                  space + " " + QString::number((1 << depth) - 1) + " " + QString::number(n + 2) + " 0 R]" + CR +
                  "/Length " + QString::number(n + 1) + " 0 R");
    // "stream" ends its line with CR LF (a bare CR would be read as the first byte of the data),
    // and the stream's length counts every byte written, the closing "~>" of ASCII85 too, so a
    // viewer finds "endstream" where the length says.
    const QByteArray data = EncodeASCII85 ? ASCII85Encode(pixels) : pixels;
    writeBytes(QByteArray(">>\rstream\r\n") + data + "\rendstream\r\n");
    WriteObjectEnd();
    ImageResources += QStringLiteral("/") + name + " " + QString::number(n) + " 0 R " + CR;

    qint32 length = 0;
    WriteObjectStart(length);
    // The size of the data as written, after any ASCII85 encoding, not the size of the pixels.
    WriteLine(QString::number(data.size()));
    WriteObjectEnd();

    // Same condition as the Indexed colour space above, which is the only place that refers to
    // this object. The palette's length is already known, so it goes straight into the dictionary.
    if (depth <= 8) {
        qint32 p = 0;
        WriteObjectStart(p);
        const QByteArray colors = EncodeASCII85 ? ASCII85Encode(palette) : palette;
        QByteArray record = "<<";
        if (EncodeASCII85) record += "/Filter /ASCII85Decode\r";
        record += "/Length " + QByteArray::number(colors.size()) + " >>\rstream\r\n" + colors + "\rendstream\r\n";
        writeBytes(record);
        WriteObjectEnd();
    }
}

void clsPDFCreator::DrawImg(const QString& name, float x, float y, float width, float height) {
    // "cm" stretches the image's unit square to width by height and moves it to x, y. The negative
    // height makes it run from y towards smaller values in the current coordinates. "q" and "Q"
    // keep the matrix from affecting what is drawn afterwards.
    WriteLine(QStringLiteral("q") + CR + point(width) + "  0 0 " + FormatPdfNumber(-ConvertToPoints(height)) + " " +
              point(x) + " " + point(y) + " cm" + CR + "/" + name + " Do" + CR + "Q");
}

bool clsPDFCreator::LoadImgFromBMPFile(const QString& name, const QString& path, qint32 colorSpace) {
    QByteArray pixels, palette;
    qint32 width = 0, height = 0;
    quint8 depth = 0;
    // When the bitmap cannot be read, the result is false and no image object is started.
    if (!Leggibmp(path, pixels, palette, width, height, depth, colorSpace)) return false;
    LoadImgFromArray(name, pixels, palette, width, height, depth, colorSpace);
    return true;
}
