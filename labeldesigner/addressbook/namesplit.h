#pragma once
// The name rules of address books: the first line of an address split into a last-name part and
// a first-name part by company words, salutations and honoraries, and the rotation of a name
// pair. Case changes touch ASCII letters only; trimming removes codes 0 to 32.
#include <QString>
#include <QStringList>
#include <utility>

namespace labeldesigner {

QString asciiUpper(const QString& s);
QString asciiLower(const QString& s);
QString trimControls(const QString& s);
// The trimmed text up to its first CR or LF.
QString firstLineOf(const QString& text);
// The lines of a text: CR LF, CR alone and LF alone each end one.
QStringList textLines(const QString& text);

// A word list: blanks and controls before an item are skipped; an item in double quotes runs to
// the closing quote (a doubled quote is one); any other item ends at the delimiter or at a code of
// 32 or less; a delimiter ending the text adds an empty item.
QStringList parseWordList(const QString& text, QChar delimiter);

struct NameWords {
    QStringList company, salutations, honoraries;  // upper case
    // The settings' defaults, joined with "|".
    static QString defaultCompanyText();
    static QString defaultSalutationText();
    static QString defaultHonoraryText();
    static NameWords defaults();
};

// (last name part, first name part) of a first line.
std::pair<QString, QString> splitName(const QString& firstLine, const NameWords& words);
// One rotation: ('Smith', 'Mary Ann') -> ('Ann Smith', 'Mary') -> ('Mary Ann Smith', '') -> ...
std::pair<QString, QString> rotateName(std::pair<QString, QString> name);

}  // namespace labeldesigner
