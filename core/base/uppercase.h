#pragma once
// A text compared with a key already in upper case, as text.toUpper() == key, without making the
// upper-case copy of plain ASCII text (a look-up over a year's names made one per name).
#include <QString>

inline bool upperCaseIs(const QString& text, const QString& upperKey) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return text.toUpper() == upperKey;
    // ASCII keeps its length and changes a-z only
    if (text.size() != upperKey.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z') c = char16_t(c - (u'a' - u'A'));
        if (c != upperKey[i].unicode()) return false;
    }
    return true;
}
