#pragma once
// Text files as the system's peers expect them: Windows-1252, CR LF line ends. Readers accept LF.
// Paths go through localPath(). Failures throw AppError (53 not found, 75/70 access, 76 path).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

QString decode1252(const QByteArray& bytes);
// The five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) decode to U+0081 etc. and back.
QByteArray encode1252(const QString& text);  // characters outside the code page become '?'
// A character's byte in the code page as encode1252 writes it (0-255), or outside when it has none.
int byte1252Or(QChar ch, int outside);
bool fits1252(const QString& text);          // every character has a byte in the code page
// Text for an HTML page: & < > " ' as entities, a character outside the code page as &#N;, so
// the page written through writeText loses nothing.
QString htmlEscaped(const QString& text);

QString readText(const QString& path);                // whole file, decoded
QStringList readLines(const QString& path);           // lines without CR/LF
void writeText(const QString& path, const QString& text);      // atomic replace
void writeLines(const QString& path, const QStringList& lines); // each line ended by CR LF
void appendLine(const QString& path, const QString& line);      // open-append-close, creates the file

}  // namespace platform
