/*
 * Reads and writes text files in Windows-1252 and converts between those bytes and QString. Each
 * file function first maps its path through localPath and reports failures as AppError. readLines
 * builds on readText and writeLines on writeText, while appendLine adds to the file in place.
 * Encoding, the fit test and HTML escaping all rest on byte1252, so they agree on which characters
 * the code page holds.
 */
#include "platform/textfile.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Tells a missing folder from a missing file by looking at the disk after the failed open; a path
// that does exist is reported as denied.
AppError openError(const QFileDevice& f, const QString& path) {
    switch (f.error()) {
    case QFileDevice::OpenError:
        if (!QFileInfo::exists(path)) {
            if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
                return AppError(ErrNo::PathNotFound, "Path not found: " + path);
            return AppError(ErrNo::FileNotFound, "File not found: " + path);
        }
        return AppError(ErrNo::PermissionDenied, "Permission denied: " + path);
    case QFileDevice::PermissionsError:
        return AppError(ErrNo::PermissionDenied, "Permission denied: " + path);
    default:
        return AppError(ErrNo::PathNotFound, f.errorString() + ": " + path);
    }
}

}  // namespace

QString decode1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 becomes U+20AC through the table. Byte 0x81 has a 0 there and falls to the
        // else branch as U+0081, as do the bytes outside this range, whose code points equal their
        // values.
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80]) out += QChar(kHigh[b - 0x80]);
        else out += QChar(b);
    }
    return out;
}

namespace {

// The byte of a character in Windows-1252; -1 when the code page cannot hold it. The five bytes the
// code page leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D, so that every
// byte survives a decode and encode.
int byte1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // U+0080 gives -1 because byte 0x80 already stands for U+20AC; U+0081 keeps its own value.
    if (u < 0xA0) return kHigh[u - 0x80] ? -1 : u;
    // Only characters above U+00FF get here, so the table's 0 entries cannot match. U+20AC is
    // found at index 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

}  // namespace

// Lets the caller choose the result for a character that does not fit; it is returned as given and
// need not be a byte value.
int byte1252Or(QChar ch, int outside) {
    const int b = byte1252(ch.unicode());
    return b < 0 ? outside : b;
}

QByteArray encode1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int b = byte1252(ch.unicode());
        // Works per UTF-16 unit, so a character stored as a surrogate pair becomes two question
        // marks. Call fits1252 first where such a loss matters.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool fits1252(const QString& text) {
    for (QChar ch : text)
        if (byte1252(ch.unicode()) < 0) return false;
    return true;
}

// Characters outside the code page become numeric references, so a later encode1252 does not turn
// them into question marks.
QString htmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        switch (ch.unicode()) {
        case '&': out += QStringLiteral("&amp;"); continue;
        case '<': out += QStringLiteral("&lt;"); continue;
        case '>': out += QStringLiteral("&gt;"); continue;
        case '"': out += QStringLiteral("&quot;"); continue;
        case '\'': out += QStringLiteral("&#39;"); continue;
        default: break;
        }
        if (byte1252(ch.unicode()) >= 0) {
            out += ch;
            continue;
        }
        char32_t code = ch.unicode();
        // Joins both halves into one reference and steps over the second: D83D DE00 becomes
        // &#128512;.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, text.at(++i));
        out += QStringLiteral("&#%1;").arg(static_cast<quint32>(code));
    }
    return out;
}

QString readText(const QString& path) {
    const QString p = localPath(path);
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) throw openError(f, p);
    return decode1252(f.readAll());
}

QStringList readLines(const QString& path) {
    QString text = readText(path);
    // The pair must go first; replacing single returns before it would turn one CRLF into two line
    // ends.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // Drops just the piece after a final line end: "a\n" gives one line, "a\n\n" gives "a" and an
    // empty line. An empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void writeText(const QString& path, const QString& text) {
    const QString p = localPath(path);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the old content. An earlier write error also makes commit fail.
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly)) throw openError(f, p);
    f.write(encode1252(text));
    if (!f.commit()) throw AppError(ErrNo::PermissionDenied, "Cannot write " + p);
}

void writeLines(const QString& path, const QStringList& lines) {
    QString text;
    // The last line is ended too, so appendLine can follow directly; an empty list writes an empty
    // file.
    for (const QString& l : lines) text += l + "\r\n";
    writeText(path, text);
}

void appendLine(const QString& path, const QString& line) {
    const QString p = localPath(path);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) throw openError(f, p);
    // Text and line end go out in one write call, which lets a single length comparison cover
    // both.
    const QByteArray bytes = encode1252(line) + "\r\n";
    // A full disk or a lost share shows at the flush or the sync, not at the buffered write.
    const bool written = f.write(bytes) == bytes.size() && f.flush() &&
                         (::fsync(f.handle()) == 0 || errno == EINVAL || errno == EROFS);  // a device without sync
    f.close();
    if (!written || f.error() != QFileDevice::NoError) throw AppError(61, "Cannot write " + p);  // 61: disk full
}

}  // namespace platform
