#include "printing/printfile.h"

#include "platform/textfile.h"

namespace printfile {
namespace {

constexpr char kLetters[] = "CLRBNHDST";

int letterIndex(QChar c) {
    for (int i = 0; kLetters[i]; ++i)
        if (c == QLatin1Char(kLetters[i])) return i;
    return -1;
}

// Text that would not read back as written (it starts like a code or like the protection mark,
// holds a line break, or is the closing line itself) follows the mark "|~", with backslash, CR
// and LF written as \\, \r and \n.
const QString kProtected = QStringLiteral("|~");

// A code standing further on in a text ("|L|H |L-----"): the printers take it as a code, never as text.
bool holdsCode(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('|') && letterIndex(text[i + 1]) >= 0) return true;
    return false;
}

QString withoutCodes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && text[i] == QLatin1Char('|') && letterIndex(text[i + 1]) >= 0) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// codesInText: a text given as text keeps a bar and a code letter anywhere in it (a raw line's
// codes further on are codes).
bool needsProtection(const QString& codes, const QString& text, bool codesInText) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return true;
    if (text.size() >= 2 && text[0] == QLatin1Char('|') && (text[1] == QLatin1Char('~') || letterIndex(text[1]) >= 0))
        return true;
    if (codesInText && holdsCode(text)) return true;
    return codes.isEmpty() && text == QLatin1String(kEndMarker);
}

QString protect(const QString& codes, const QString& text, bool codesInText) {
    if (!needsProtection(codes, text, codesInText)) return text;
    QString out = kProtected;
    for (QChar c : text) {
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else out += c;
    }
    return out;
}

QString unprotect(const QString& text) {
    if (!text.startsWith(kProtected)) return text;
    QString out;
    for (qsizetype i = kProtected.size(); i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == QLatin1Char('\\') && (next == QLatin1Char('\\') || next == QLatin1Char('r') || next == QLatin1Char('n'))) {
            out += next == QLatin1Char('r') ? QChar('\r') : next == QLatin1Char('n') ? QChar('\n') : next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

unsigned PrintLine::flags() const {
    unsigned f = 0;
    for (int i = 1; i < codes.size(); i += 2) {
        const int k = letterIndex(codes[i]);
        if (k >= 0) f |= 1u << k;
    }
    return f;
}

PrintLine parseLine(const QString& line) {
    int i = 0;
    while (i + 1 < line.size() && line[i] == QLatin1Char('|') && letterIndex(line[i + 1]) >= 0) i += 2;
    const QString rest = line.mid(i);
    return PrintLine{line.left(i), rest.startsWith(kProtected) ? unprotect(rest) : withoutCodes(rest)};
}

QString codeText(unsigned flags) {
    QString out;
    for (int i = 0; kLetters[i]; ++i)
        if (flags & (1u << i)) { out += QLatin1Char('|'); out += QLatin1Char(kLetters[i]); }
    return out;
}

PrintFile readPrintFile(const QString& path) {
    PrintFile file;
    for (const QString& l : platform::readLines(path)) {
        if (l == QLatin1String(kEndMarker)) {
            file.closed = true;
            break;
        }
        file.lines.push_back(parseLine(l));
    }
    return file;
}

PrintFileWriter& PrintFileWriter::line(unsigned codes, const QString& text) {
    const QString c = codeText(codes);
    lines_ << c + protect(c, text, true);
    return *this;
}

PrintFileWriter& PrintFileWriter::raw(const QString& line) {
    int i = 0;
    while (i + 1 < line.size() && line[i] == QLatin1Char('|') && letterIndex(line[i + 1]) >= 0) i += 2;
    const QString codes = line.left(i);
    lines_ << codes + protect(codes, line.mid(i), false);
    return *this;
}

void PrintFileWriter::save(const QString& path, bool closeWithEnd) const {
    QStringList out = lines_;
    if (closeWithEnd) out << QString::fromLatin1(kEndMarker);
    platform::writeLines(path, out);
}

}  // namespace printfile
