#pragma once
// Print files: text files (Windows-1252, CR LF) whose lines may begin with layout codes of a bar
// and a capital letter, combined freely ("|C|B", "|L|N "), and whose last line is "Fine".
//
//   |C centred   |L left   |R right   |B bold   |N normal weight
//   |H |D |S |T  print styles of the order-terminal print program
//
// The one writer and the one reader of the markup: every ticket writes through PrintFileWriter,
// and station-side printouts read through readPrintFile, which drops every code and "Fine".
// Every text reads back as written: a text that holds a bar and a code letter (or starts with
// "|~"), holds a CR or LF, or is exactly "Fine" on a line without codes, is written after the mark
// "|~" with backslash, CR and LF as \\, \r and \n. Lines without such text are written as they
// stand. A code further on in an unprotected line (a raw line's "|L|H |L-----") is a code: the
// reader drops it, as the printers do.
#include <QString>
#include <QStringList>
#include <vector>

namespace printfile {

// The line that closes a print file.
inline constexpr const char* kEndMarker = "Fine";

// Layout codes, one bit each.
enum Code : unsigned {
    Centre = 1u << 0,   // |C
    Left = 1u << 1,     // |L
    Right = 1u << 2,    // |R
    Bold = 1u << 3,     // |B
    Normal = 1u << 4,   // |N
    StyleH = 1u << 5,   // |H
    StyleD = 1u << 6,   // |D
    StyleS = 1u << 7,   // |S
    StyleT = 1u << 8,   // |T
};

struct PrintLine {
    QString codes;  // the codes as written, in order ("|C|B")
    QString text;   // the rest of the line, blanks kept
    unsigned flags() const;
    bool has(Code c) const { return flags() & c; }
};

// Splits a line into its leading codes and its text (protection undone; codes further on in an
// unprotected text dropped). A bar followed by anything but one of the nine code letters is text.
PrintLine parseLine(const QString& line);
// The codes of flags in the order C L R B N H D S T.
QString codeText(unsigned flags);

struct PrintFile {
    std::vector<PrintLine> lines;  // without the closing "Fine"
    bool closed = false;           // the file ended with "Fine"
};

// Reads a print file: its lines up to the first line that is exactly "Fine". Throws AppError as
// platform::readLines does.
PrintFile readPrintFile(const QString& path);

class PrintFileWriter {
public:
    // A line with codes (flags of Code) and text.
    PrintFileWriter& line(unsigned codes, const QString& text);
    // A line with its codes already in it; its text is protected as line() does.
    PrintFileWriter& raw(const QString& line);
    // Writes the lines, closed by "Fine" unless told otherwise; replaces the file.
    void save(const QString& path, bool closeWithEnd = true) const;
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

}  // namespace printfile
