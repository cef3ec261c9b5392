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
    return PrintLine{line.left(i), line.mid(i)};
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
    lines_ << codeText(codes) + text;
    return *this;
}

PrintFileWriter& PrintFileWriter::raw(const QString& line) {
    lines_ << line;
    return *this;
}

void PrintFileWriter::save(const QString& path, bool closeWithEnd) const {
    QStringList out = lines_;
    if (closeWithEnd) out << QString::fromLatin1(kEndMarker);
    platform::writeLines(path, out);
}

}  // namespace printfile
