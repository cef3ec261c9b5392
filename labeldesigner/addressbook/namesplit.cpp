/*
 * Splits the first line of an address into a last-name and a first-name part, and rotates such a
 * pair word by word. Matching runs on an ASCII upper-case copy of the line against word lists that
 * are upper case too, and the positions found there cut the line as typed. A company word ends the
 * work at once and keeps the line whole. Otherwise the salutation is cut from the front and the
 * honorary from the back, and what lies between is split at a comma or at its last blank.
 */
#include "labeldesigner/addressbook/namesplit.h"

namespace labeldesigner {

namespace {

// Only ASCII letters and digits count as part of a word, so a blank, a full stop or an accented
// letter beside a match is a word boundary.
bool alnum(QChar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Answers a null character outside the text, so the look-ahead for a doubled quote can't index
// past the end.
QChar charAt(const QString& s, qsizetype i) { return i >= 0 && i < s.size() ? s[i] : QChar(); }

bool isCompany(const QString& u, const QStringList& words) {
    for (const QString& w : words) {
        // An empty item would leave only a blank to search for, which could match in an ordinary
        // name.
        if (w.isEmpty()) continue;
        qsizetype p = u.indexOf(' ' + w);
        if (p >= 0) {
            // p is the blank before the word. With "CO", "ACME CO" gives p = 4 and end = 7, the
            // end of the text, so it matches; in "MARY COLE" u[7] is 'L', so it doesn't.
            const qsizetype end = p + 1 + w.size();
            if (end >= u.size() || !alnum(u[end])) return true;
            continue;
        }
        // With no blank before it, the word may still open the line; then a blank must follow it.
        p = u.indexOf(w + ' ');
        if (p >= 0 && (p == 0 || !alnum(u[p - 1]))) return true;
    }
    return false;
}

}  // namespace

// Replaces one character by one, so the length stays and a position in the result is valid in the
// source; splitName relies on that.
QString asciiUpper(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 32);
    return r;
}

QString asciiLower(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
    return r;
}

QString trimControls(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

QString firstLineOf(const QString& text) {
    // Trimming first skips empty lines at the top; blanks just before the line break stay in the
    // result.
    const QString t = trimControls(text);
    qsizetype n = 0;
    while (n < t.size() && t[n] != '\r' && t[n] != '\n') ++n;
    return t.left(n);
}

QStringList textLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines << line;
        line.clear();
    }
    // What follows the last break is a line too, even when empty: an empty text gives one empty
    // line.
    lines << line;
    return lines;
}

QStringList parseWordList(const QString& text, QChar delimiter) {
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].unicode() <= 32 && text[i] != delimiter) ++i;
        if (i >= n) break;
        QString item;
        if (text[i] == '"') {
            for (++i; i < n; ++i) {
                if (text[i] == '"') {
                    if (charAt(text, i + 1) == '"') {
                        item += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            while (i < n && text[i] != delimiter && text[i].unicode() > 32) item += text[i++];
        }
        // A blank ends an unquoted item just as the delimiter does: with '|', the text A B|C gives
        // A, B and C, while "A B"|C gives two items.
        out << item;
        if (i < n && text[i] == delimiter) {
            ++i;
            if (i == n) out << QString();
        }
    }
    return out;
}

QString NameWords::defaultCompanyText() {
    return QStringLiteral(
        "Inc.|Incorporated|Co.|Company|International|Corporation|Ltd.|Corp.|Corp|Co|Inc|Service|Svc|Svc.|And|Of|The|"
        "Center|Ctr|Ctr.|Auto|American|Church|Shop|Association|Assoc|Assoc.|Airlines|Video|Systems|Sales|Restaurant|"
        "Bank|All|Group|Department|Dept|Dept.|Realty|Club|Clinic|Express|Cleaners|Inn|Hotel|Travel|School|Insurance|"
        "Office|LLC");
}
QString NameWords::defaultSalutationText() { return QStringLiteral("Dr.|Mr.|Mrs.|Mr and Mrs.|The Honorable|Capt.|Pvt."); }
QString NameWords::defaultHonoraryText() { return QStringLiteral("Sr|Sr.|Jr|Jr.|Esq.|III|IV|PhD.|MD|M.D."); }

NameWords NameWords::defaults() {
    // The values must stand in the order in which the struct declares its lists.
    return {parseWordList(asciiUpper(defaultCompanyText()), '|'), parseWordList(asciiUpper(defaultSalutationText()), '|'),
            parseWordList(asciiUpper(defaultHonoraryText()), '|')};
}

// Positions follow the rules' 1-based counting: f and q are 1-based, s[x - 1] is the character
// at position x.
std::pair<QString, QString> splitName(const QString& l, const NameWords& words) {
    const QString u = asciiUpper(l);
    const qsizetype len = u.size();
    if (isCompany(u, words.company)) return {l, QString()};

    QString salutation;
    qsizetype f = 1;
    for (const QString& s : words.salutations) {
        if (s.isEmpty()) continue;
        const qsizetype p = u.indexOf(s + ' ');
        if (p < 0 || (p > 0 && alnum(u[p - 1]))) continue;
        // For "Dr. John Smith Jr.", "DR." is found at p = 0, so f starts at 4 and moves past the
        // blank to 5, the 'J' of John.
        f = p + 1 + s.size();
        while (f <= len && !alnum(l[f - 1])) ++f;
        salutation = trimControls(l.left(f - 1));
        break;
    }

    QString honorary;
    qsizetype q = len;
    for (const QString& h : words.honoraries) {
        if (h.isEmpty()) continue;
        const qsizetype p = u.indexOf(' ' + h);
        if (p < 0) continue;
        const qsizetype after = p + 1 + h.size();
        if (after < len && alnum(u[after])) continue;
        // q is the 1-based position of the blank before the honorary: 15 in the same example.
        q = p + 1;
        qsizetype k = h.size() + 1;
        while (q + k <= len && !alnum(l[q + k - 1])) ++k;
        honorary = trimControls(l.mid(q, q + k));
        break;
    }

    // Here mid(4, 11) gives "John Smith " and, trimmed, "John Smith"; the result is ("Smith Jr.",
    // "Dr. John"). Without an honorary q stays at the end of the line.
    const QString middle = trimControls(f <= q ? l.mid(f - 1, q - f + 1) : QString());
    QString last, first;
    if (const qsizetype c = middle.indexOf(QStringLiteral(", ")); c >= 0) {
        last = trimControls(middle.left(c));
        first = trimControls(middle.mid(c + 1));
    } else if (!middle.contains(' ')) {
        const qsizetype comma = middle.indexOf(',');
        if (comma >= 0) {
            last = trimControls(middle.left(comma));
            first = trimControls(middle.mid(comma + 1));
        } else {
            last = middle;
        }
    } else {
        const qsizetype b = middle.lastIndexOf(' ');
        first = trimControls(middle.left(b + 1));
        last = trimControls(middle.mid(b + 1));
    }
    QString a = last;
    if (!honorary.isEmpty()) a += ' ' + honorary;
    QString b = salutation;
    if (!first.isEmpty()) b = b.isEmpty() ? first : b + ' ' + first;
    return {a, b};
}

std::pair<QString, QString> rotateName(std::pair<QString, QString> n) {
    auto& [a, b] = n;
    // An empty second part means the whole name has gathered in the first. The swap starts the
    // round again: ("Mary Ann Smith", "") becomes ("Smith", "Mary Ann").
    if (b.isEmpty()) std::swap(a, b);
    const qsizetype blank = b.lastIndexOf(' ');
    if (blank < 0) {
        a = trimControls(b + ' ' + a);
        b.clear();
    } else {
        a = trimControls(b.mid(blank + 1) + ' ' + a);
        b = b.left(blank);
    }
    return n;
}

}  // namespace labeldesigner
