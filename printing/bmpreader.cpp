// The bitmap reader of the PDF writer (Leggibmp) and the decoding behind it.
#include "printing/bmpreader.h"
#include "printing/pdfcreator.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/dialogs/msgbox.h"
#include "core/base/translationpieces.h"
#include "platform/apperror.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <functional>

namespace bmp {
namespace {

constexpr int kBadFormat = 321;  // invalid file format

// Assembles a little-endian value, so the bytes 28 00 00 00 (hex) give 40. The range is the
// caller's duty: at + 4 must not pass the end of the array.
quint32 u32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}
// A plain char may be signed; without the cast a stored FF could read as -1 instead of 255.
unsigned char byteAt(const QByteArray& b, qint64 at) { return static_cast<unsigned char>(b[at]); }

AppError badFormat(const QString& what) { return AppError(kBadFormat, what + QStringLiteral(". ")); }

}  // namespace

bool hasSignature(const QByteArray& file) { return file.startsWith("BM"); }

quint8 grayLevel(int red, int green, int blue) {
    // The weights add up to 1.03, hence the cap: white gives 262.65, rounds to 263 and is stored
    // as 255. Pure red gives 84.15 and becomes 84.
    const double v = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);
    return quint8(v > 255.0 ? 255.0 : v);
}

Info readInfo(const QByteArray& file) {
    const qint64 size = file.size();
    if (size < 14 + 4) throw badFormat(QStringLiteral("Bitmap file truncated"));
    Info info;
    info.dataOffset = u32(file, 10);
    const quint32 headerSize = u32(file, 14);
    // With 40 bytes of header and the size check below, the file holds at least 54 bytes, so the
    // fixed fields, which end at offset 50, can be read.
    if (headerSize < 40) throw badFormat(QStringLiteral("Bitmap header of %1 bytes not supported").arg(headerSize));
    if (size < 14 + qint64(headerSize)) throw badFormat(QStringLiteral("Bitmap file truncated"));
    const qint32 width = qint32(u32(file, 18));
    const qint32 height = qint32(u32(file, 22));
    const quint16 bitCount = u16(file, 28);
    const quint32 compression = u32(file, 30);
    const quint32 colorsUsed = u32(file, 46);
    if (compression != 0) throw badFormat(QStringLiteral("Compressed bitmaps are not supported"));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        throw badFormat(QStringLiteral("Bitmaps of %1 bits per pixel are not supported (1, 4, 8 or 24)").arg(bitCount));
    // The lowest qint32 has no positive counterpart, so it must be refused before the height is
    // negated below.
    if (width <= 0 || height == 0 || height == qint32(0x80000000))
        throw badFormat(QStringLiteral("Invalid bitmap size %1 x %2").arg(width).arg(height));
    info.width = width;
    info.topDown = height < 0;
    info.height = height < 0 ? -height : height;
    info.depth = quint8(bitCount);
    // Stored rows are padded to a multiple of 4 bytes. A 24-bit row of 5 pixels has 120 bits: (120
    // + 31) / 32 * 4 = 16 bytes, of which rowData counts 15.
    info.rowLength = (qint64(width) * bitCount + 31) / 32 * 4;
    info.rowData = bitCount == 24 ? qint64(width) * 3 : (qint64(width) * bitCount + 7) / 8;
    // Dividing the space left avoids a product that could overflow. The offset tests come first,
    // so that space is not negative, and a positive width makes rowLength at least 4, so the
    // divisor is not zero.
    if (info.dataOffset < 14 + qint64(headerSize) || info.dataOffset > size ||
        info.height > (size - info.dataOffset) / info.rowLength)
        throw badFormat(QStringLiteral("Bitmap file truncated"));
    if (bitCount <= 8) {
        const qint32 full = 1 << bitCount;
        info.paletteOffset = 14 + qint64(headerSize);
        // A count of 0, or one not below 2^depth, means a full table: at 8 bits, 16 colours used
        // gives 16 entries and 0 gives 256. The table must end before the pixels start, which also
        // keeps readPalette inside the file.
        info.paletteEntries = colorsUsed > 0 && colorsUsed < quint32(full) ? qint32(colorsUsed) : full;
        if (info.paletteOffset + 4 * qint64(info.paletteEntries) > info.dataOffset)
            throw badFormat(QStringLiteral("Bitmap colour table truncated"));
    }
    return info;
}

QByteArray readPalette(const QByteArray& file, const Info& info, qint32 colorSpace) {
    const qint32 entries = 1 << info.depth;
    // Sized for each index the depth allows, so indices past the stored table come out black. With
    // 4 bits and 10 stored entries the RGB palette has 48 bytes, the last 18 of them zero.
    QByteArray out(colorSpace == 0 ? entries * 3 : entries, '\0');
    for (qint32 i = 0; i < info.paletteEntries; ++i) {
        const qint64 at = info.paletteOffset + 4 * qint64(i);
        const int blue = byteAt(file, at), green = byteAt(file, at + 1), red = byteAt(file, at + 2);
        if (colorSpace == 0) {
            out[3 * i] = char(red);
            out[3 * i + 1] = char(green);
            out[3 * i + 2] = char(blue);
        } else {
            out[i] = char(grayLevel(red, green, blue));
        }
    }
    return out;
}

QByteArray readPixels(const QByteArray& file, const Info& info, qint32 colorSpace) {
    const qint64 rows = info.height;
    auto rowStart = [&](qint64 outRow) {  // output rows run bottom-up
        const qint64 fileRow = info.topDown ? rows - 1 - outRow : outRow;
        return info.dataOffset + fileRow * info.rowLength;
    };
    QByteArray out;
    if (info.depth == 24 && colorSpace == 0) {
        // Pixels are written without gaps between rows, so the spare room gathers at the end: 2
        // rows of 5 pixels make 32 bytes, 30 of colour and then 2 zeros.
        out = QByteArray(qsizetype(rows * info.rowLength), '\0');
        char* dst = out.data();
        for (qint64 r = 0; r < rows; ++r) {
            const char* src = file.constData() + rowStart(r);
            for (qint32 x = 0; x < info.width; ++x, src += 3) {
                *dst++ = src[2];
                *dst++ = src[1];
                *dst++ = src[0];
            }
        }
    } else if (info.depth == 24) {
        out = QByteArray(qsizetype(rows * info.width), '\0');
        char* dst = out.data();
        for (qint64 r = 0; r < rows; ++r) {
            const auto* src = reinterpret_cast<const unsigned char*>(file.constData() + rowStart(r));
            for (qint32 x = 0; x < info.width; ++x, src += 3) *dst++ = char(grayLevel(src[2], src[1], src[0]));
        }
    } else {
        out.reserve(qsizetype(rows * info.rowData));
        for (qint64 r = 0; r < rows; ++r) out.append(file.constData() + rowStart(r), qsizetype(info.rowData));
    }
    return out;
}

}  // namespace bmp

// Runs the reading as a list of steps so that an error can be answered where it happens: retry
// repeats the same step, ignore goes on to the next. An ignored error still makes the result
// false, even if the later steps succeed.
bool clsPDFCreator::Leggibmp(const QString& path, QByteArray& pixels, QByteArray& palette, qint32& width,
                             qint32& height, quint8& depth, qint32 colorSpace) {
    QByteArray content;
    bmp::Info info;
    bool failed = false;
    bool notBitmap = false;
    const std::vector<std::function<void()>> steps = {
        [&] {
            const QString local = platform::localPath(path);
            QFile f(local);
            // A missing file in an existing folder ends in false without a message; a missing
            // folder goes on to the failing open below and is reported as a path error.
            if (!f.exists() && QFileInfo(local).absoluteDir().exists()) {
                notBitmap = true;  // a missing file reads as an empty one
                return;
            }
            if (!f.open(QIODevice::ReadOnly))
                throw AppError(f.exists() ? ErrNo::PermissionDenied : ErrNo::PathNotFound,
                               "Cannot open " + path + ": " + f.errorString() + ". ");
            content = f.readAll();
            if (!bmp::hasSignature(content)) notBitmap = true;
        },
        [&] { info = bmp::readInfo(content); },
        [&] {
            // After an ignored header error info still holds its defaults, being assigned only
            // when readInfo returns. The size becomes 0 x 0, and the next two steps then loop over
            // no entries and no rows.
            width = info.width;
            height = info.height;
            depth = info.depth;
        },
        [&] { palette = info.depth <= 8 ? bmp::readPalette(content, info, colorSpace) : QByteArray(); },
        [&] { pixels = bmp::readPixels(content, info, colorSpace); },
    };

    for (size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            if (notBitmap) return false;
            ++i;
        } catch (...) {
            failed = true;
            if (NumeroErrore == 1) {  // the user chose to ignore the reader's errors
                ++i;
                continue;
            }
            const AppError e = currentError();
            TracciaErrore(e, QStringLiteral("clsPDFCreator"), QStringLiteral("Leggibmp"));
            // The program's own box, its three keys Ignora, Riprova and Termina.
            const int answer = NewMsgBox(e.description + translatePiece(QStringLiteral(
                                                             "Problemi nella Lettura del file di logo. Ricorda che deve essere .bmp 24 bit! ")),
                                         2, QStringLiteral("MESSAGGIO DI ERRORE"))
                                   .toInt();
            // Leaving i unchanged repeats this step; failed is cleared because the earlier attempt
            // no longer counts.
            if (answer == vb::Retry) {
                failed = false;
                continue;
            }
            if (answer == vb::Ignore) {
                NumeroErrore = 1;
                ++i;
                continue;
            }
            return false;
        }
    }
    return !failed;
}
