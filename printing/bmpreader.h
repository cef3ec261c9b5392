#pragma once
// Windows bitmap files read for the PDF writer: uncompressed, 1, 4, 8 or 24 bits per pixel,
// bottom-up or top-down, any information header of 40 bytes or more. Failures throw AppError.
#include <QByteArray>

namespace bmp {

struct Info {
    qint32 width = 0;
    qint32 height = 0;      // always positive
    bool topDown = false;   // rows stored from the top (negative height in the file)
    quint8 depth = 0;
    qint64 dataOffset = 0;  // first byte of the pixel rows
    qint64 paletteOffset = 0;
    qint32 paletteEntries = 0;  // entries stored in the file's colour table
    qint64 rowLength = 0;   // bytes per row in the file, padding included
    qint64 rowData = 0;     // bytes per row without padding
};

bool hasSignature(const QByteArray& file);  // begins with "BM"
Info readInfo(const QByteArray& file);      // refuses compressed, other depths, truncated files

// The palette as 2^depth entries of red, green, blue (colour space 0) or gray bytes.
QByteArray readPalette(const QByteArray& file, const Info& info, qint32 colorSpace);

// The pixel rows bottom-up without padding. 24 bits, colour space 0: red, green, blue per pixel,
// followed by zero bytes up to height x row length; 24 bits, gray: one byte per pixel; palette
// depths: the packed indices as stored.
QByteArray readPixels(const QByteArray& file, const Info& info, qint32 colorSpace);

// 0.33 red + 0.59 green + 0.11 blue, rounded (ties to even), at most 255.
quint8 grayLevel(int red, int green, int blue);

}  // namespace bmp
