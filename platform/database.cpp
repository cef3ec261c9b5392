/*
 * Opens SQLite files through Qt's SQLite driver and shares one live connection per canonical file
 * path between the Database handles that use it. Statements take one of three ways: a QSqlQuery
 * from run, a cached prepared statement in runOnce, or a private statement stepped by Rows and
 * ReadConnection; parameters pass through bindable on all three. Before its first statement a
 * connection gets the JET collation and a LIKE of its own, which ignore case and accents. Tables
 * listed in LinkedTables appear as temporary views over attached files, so views are dropped
 * before their files are detached, and both are rebuilt after a change to the list. Failures reach
 * the caller as AppError.
 */
#include "platform/database.h"
#include "platform/numberkey.h"

#include "platform/apperror.h"
#include "platform/connection_p.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QUrl>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Declared ahead because dateTimeValue calls it before its definition further down.
QDateTime parseDateTimeText(const QString& text);  // the stored forms; invalid for anything else
}  // namespace

namespace platform {

// ---------------------------------------------------------------------------------------------
// Text comparison of the JET collation and LIKE
// ---------------------------------------------------------------------------------------------

namespace {

// The KD decomposition in foldView splits an accented letter into its base letter and marks of
// these categories; dropping them makes "é" equal to "e".
bool isMark(QChar c) {
    const auto cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

bool isAscii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Moves only the 26 ASCII capitals, by 32: 'A' (65) becomes 'a' (97). This agrees with Unicode
// case folding for ASCII, so the short paths and foldView's long path give the same text.
QChar asciiLower(char16_t u) { return QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u); }

// Brings a text to the form that is compared: decomposed, without marks, case folded, so "Café"
// becomes "cafe". The result can be longer or shorter than the input, as the single character "ﬁ"
// becomes the two letters "fi"; positions in one are not positions in the other.
QString foldView(QStringView s) {
    if (isAscii(s)) {
        QString out(s.size(), Qt::Uninitialized);
        QChar* d = out.data();
        for (QChar c : s) *d++ = asciiLower(c.unicode());
        return out;
    }
    const QString decomposed = s.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (!isMark(c)) out += c;
    return out.toCaseFolded();
}

// Returns -1, 0 or 1. Walks both texts while both sides are ASCII and folds only the tails from
// the first other character on, since the prefix was equal. For "Cafe" and "CAFÉ" three letters
// match, then "e" and "É" both fold to "e" and the result is 0.
int compareFolded(QStringView a, QStringView b) {
    // Fast path while both sides are plain ASCII.
    qsizetype i = 0;
    const qsizetype n = std::min(a.size(), b.size());
    for (; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    // Here the shorter side ran out within the ASCII walk, so the length decides: "ab" sorts
    // before "abc".
    if (i == n && a.size() == b.size()) return 0;
    if (i == n) return a.size() < b.size() ? -1 : 1;
    const QString fa = foldView(a.mid(i)), fb = foldView(b.mid(i));
    const int r = QStringView(fa).compare(QStringView(fb), Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// SQLite gives lengths in bytes, so they are halved to UTF-16 units. The registration with
// SQLITE_UTF16_ALIGNED is what allows the pointers to be read as char16_t.
int jetCollation(void*, int n1, const void* p1, int n2, const void* p2) {
    return compareFolded(QStringView(static_cast<const char16_t*>(p1), n1 / 2),
                         QStringView(static_cast<const char16_t*>(p2), n2 / 2));
}

// The same order on UTF-8 texts (the files' own encoding: SQLite then converts nothing per
// comparison). Plain ASCII compares byte by byte; anything else as UTF-16.
int jetCollation8(void*, int n1, const void* p1, int n2, const void* p2) {
    // Like texts are the same bytes most often (a GROUP BY compares each row's day with the row
    // before's): equal at once.
    if (n1 == n2 && std::memcmp(p1, p2, size_t(n1)) == 0) return 0;
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const int n = std::min(n1, n2);
    int i = 0;
    // Eight bytes at a time while they are the same plain ASCII (codes, barcodes, dates share long
    // beginnings): what the byte loop below would pass over.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    // Stops at the first block of eight that differs or holds a byte of 0x80 or more; i then
    // stands at that block's start and the byte loop finishes the work. The memcpy allows blocks
    // at unaligned addresses.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y || (x & kHighBits) != 0) break;
    }
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x == y && x < 0x80) continue;
        // Bytes from 0x80 up are parts of longer UTF-8 characters and cannot be folded singly, so
        // the decision is left to the UTF-16 comparison below.
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    // Only ASCII was passed, where a byte is a character, so the byte lengths decide just as the
    // character counts do in compareFolded.
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    // Both texts are decoded whole; compareFolded walks over the equal ASCII beginning again.
    // Going through it keeps this order the same as jetCollation's, which the shared name JET
    // requires.
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a), n1);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b), n2);
    return compareFolded(sa, sb);
}

// SQL LIKE with "%" and "_" and an optional escape character, on folded texts. Text is read
// through at(): plain ASCII text is folded one character at a time instead of copied first.
template <class Text>
bool likeMatch(QStringView pattern, const Text& text, qsizetype textSize, QChar escape, bool hasEscape) {
    // p and t walk through pattern and text; starP is the place after the latest "%" and starT the
    // text position tried for it. With "a%c" on "abcc", "b" fails and starT goes from 1 to 2; "c"
    // matches but text is left over, so starT becomes 3 and the last "c" completes the match.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < textSize) {
        if (p < pattern.size()) {
            QChar pc = pattern[p];
            qsizetype step = 1;
            bool literal = false;
            // The escape and the character after it are consumed as one literal: with escape "!",
            // "!%" matches only a percent sign. An escape at the very end of the pattern has
            // nothing to protect and is treated like an ordinary pattern character.
            if (hasEscape && pc == escape && p + 1 < pattern.size()) {
                pc = pattern[p + 1];
                step = 2;
                literal = true;
            }
            if (!literal && pc == u'%') {
                starP = ++p;
                starT = t;
                continue;
            }
            if ((!literal && pc == u'_') || pc == text(t)) {
                p += step;
                ++t;
                continue;
            }
        }
        // On a mismatch the latest "%" swallows one more character and matching resumes behind it.
        // Earlier "%" need no second try, because whatever they could still take, the latest one
        // can take as well.
        if (starP >= 0) {
            p = starP;
            t = ++starT;
            continue;
        }
        return false;
    }
    while (p < pattern.size() && pattern[p] == u'%') ++p;
    // With the text used up only "%" may remain in the pattern: "ab%" matches "ab", "ab_" does
    // not.
    return p == pattern.size();
}

// The text has to be asked for before its size, since the first call may convert the value and the
// second then counts the converted bytes. The view points into SQLite's buffer and must not
// outlive the function call. A null value gives an empty view.
QStringView textArg(sqlite3_value* v) {
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return data ? QStringView(data, bytes / 2) : QStringView();
}

// The folded form of a constant argument (the pattern, the escape), kept by SQLite across the
// rows of one statement.
QString foldedArg(sqlite3_context* ctx, sqlite3_value** argv, int i) {
    // SQLite keeps this data only for arguments that are constant in the statement and may drop it
    // at any time, so a miss is normal and just folds again.
    if (const auto* kept = static_cast<const QString*>(sqlite3_get_auxdata(ctx, i))) return *kept;
    const QString folded = foldView(textArg(argv[i]));
    // SQLite owns the new string from here and may call the deleter at once, which is why the
    // local string is returned and not the stored one.
    sqlite3_set_auxdata(ctx, i, new QString(folded), [](void* p) { delete static_cast<QString*>(p); });
    return folded;
}

// LIKE's folded pattern and escape; false when the result is already set (a Null argument, a bad
// escape).
struct LikeArgs {
    // Already folded, so likeMatch can compare it directly with folded text.
    QString pattern;
    // Meaningful only while hasEscape is true. It is folded like the pattern, so a capital letter
    // used as escape is still found there.
    QChar escape;
    bool hasEscape = false;
};
bool likeArgs(sqlite3_context* ctx, int argc, sqlite3_value** argv, LikeArgs& out) {
    // One Null argument makes the whole LIKE Null, neither true nor false, as SQL asks.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return false;
        }
    if (argc == 3) {
        const QString e = foldedArg(ctx, argv, 2);
        // The length is tested after folding, so an escape that folds to nothing, such as a lone
        // accent, or to two characters is refused as well.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return false;
        }
        out.escape = e[0];
        out.hasEscape = true;
    }
    // SQLite calls "X LIKE Y" as like(Y, X): the pattern is argument 0 and the text argument 1.
    out.pattern = foldedArg(ctx, argv, 0);
    return true;
}

// The text as UTF-16: plain ASCII is lower-cased as it is read, anything else folded first.
bool likeText16(const LikeArgs& a, QStringView raw) {
    if (isAscii(raw))
        return likeMatch(a.pattern, [raw](qsizetype i) { return asciiLower(raw[i].unicode()); }, raw.size(), a.escape,
                         a.hasEscape);
    // Folded as a whole first, because folding may change the number of characters and "_" counts
    // folded ones. The lambda refers to this local string, which outlives the match.
    const QString text = foldView(raw);
    return likeMatch(a.pattern, [&text](qsizetype i) { return text[i]; }, text.size(), a.escape, a.hasEscape);
}

void jetLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    LikeArgs a;
    if (likeArgs(ctx, argc, argv, a)) sqlite3_result_int(ctx, likeText16(a, textArg(argv[1])) ? 1 : 0);
}

// LIKE on UTF-8 texts: plain ASCII text is matched in place.
void jetLike8(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    LikeArgs a;
    if (!likeArgs(ctx, argc, argv, a)) return;
    const auto* raw = sqlite3_value_text(argv[1]);
    const int bytes = sqlite3_value_bytes(argv[1]);
    bool ascii = true;
    // A byte stands for a character only in plain ASCII. With any other byte "_" would match a
    // part of a character, so such a text is taken as UTF-16 instead.
    for (int i = 0; i < bytes && ascii; ++i) ascii = raw[i] < 0x80;
    const bool match = ascii ? likeMatch(a.pattern, [raw](qsizetype i) { return asciiLower(raw[i]); }, bytes, a.escape,
                                         a.hasEscape)
                             : likeText16(a, textArg(argv[1]));
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// Has to run on a connection before its first statement that touches a JET column: SQLite cannot
// compare or use an index on such a column without the collation. The two and three argument forms
// of like replace the built-in function, which ignores case for ASCII letters only and respects
// accents.
void registerFunctions(sqlite3* h) {
    // Each in both encodings: SQLite takes the one of the file and converts no text per row.
    sqlite3_create_collation(h, "JET", SQLITE_UTF16_ALIGNED, nullptr, jetCollation);
    sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, jetCollation8);
    // Deterministic tells SQLite that equal arguments give equal results, so it may evaluate a
    // call with constant arguments once.
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function16(h, u"like", 2, flags, nullptr, jetLike, nullptr, nullptr);
    sqlite3_create_function16(h, u"like", 3, flags, nullptr, jetLike, nullptr, nullptr);
    const int flags8 = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "like", 2, flags8, nullptr, jetLike8, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags8, nullptr, jetLike8, nullptr, nullptr);
}

}  // namespace

QString foldForCompare(const QString& text) { return foldView(text); }
// Uses the comparison behind the collation, so a test in memory agrees with "=" on a JET column.
bool equalUnderJet(QStringView a, QStringView b) { return compareFolded(a, b) == 0; }

// ---------------------------------------------------------------------------------------------
// Names and values
// ---------------------------------------------------------------------------------------------

bool isIdentifier(const QString& name, bool qualified) {
    // Such names are joined into SQL text, where they cannot be bound. Only letters, digits and
    // "_" pass, so no quote, blank or semicolon gets in. "lnk1.Items" passes only when qualified;
    // "", "a..b" and "2nd" fail.
    const QStringList parts = name.split('.');
    if (parts.size() > (qualified ? 2 : 1)) return false;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 128 || p[0].isDigit()) return false;
        for (QChar c : p)
            if (!(c.isLetterOrNumber() || c == u'_')) return false;
    }
    return true;
}

// The throwing form, for callers about to build SQL from the name: they stop before any statement
// text exists.
void checkIdentifier(const QString& name, bool qualified) {
    if (!isIdentifier(name, qualified))
        throw AppError(DbErr::StatementFailed, QStringLiteral("Invalid table or column name '%1'").arg(name));
}

namespace {

// "yyyy-MM-dd HH:mm:ss" of a day and a time, written digit by digit (QDateTime::toString goes
// through the locale's format parser on every call); null outside the years of four digits.
QString isoText(const QDate& d, const QTime& t) {
    const int year = d.year();
    if (!d.isValid() || !t.isValid() || year < 1000 || year > 9999) return QString();
    // Always 10 characters for the day, a blank and 8 for the time. Milliseconds are cut off, not
    // rounded: 12:00:00.900 is written as 12:00:00.
    QString out(19, Qt::Uninitialized);
    QChar* p = out.data();
    // Fills n places from the right, with zeros in front: 7 in two places writes '7', then '0',
    // giving "07". Afterwards p stands behind the field.
    const auto digits = [&p](int value, int n) {
        for (int i = n - 1; i >= 0; --i, value /= 10) p[i] = QChar(char16_t(u'0' + value % 10));
        p += n;
    };
    const auto mark = [&p](char16_t c) { *p++ = QChar(c); };
    digits(year, 4), mark(u'-'), digits(d.month(), 2), mark(u'-'), digits(d.day(), 2), mark(u' ');
    digits(t.hour(), 2), mark(u':'), digits(t.minute(), 2), mark(u':'), digits(t.second(), 2);
    return out;
}

const QString kIsoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

// Writes the date and time as dt itself shows them, without converting to another time zone. Years
// outside 1000 to 9999 go to Qt's formatter, and an invalid dt gives an empty text.
QString sqlDateTimeText(const QDateTime& dt) {
    if (dt.isValid())
        if (QString text = isoText(dt.date(), dt.time()); !text.isNull()) return text;
    return dt.toString(kIsoFormat);
}

// Makes texts that mean the same whole number one key: " 42 " gives the integer 42, and "007" and
// "7" both give 7. "A42", or a number too large for 64 bits, stays a trimmed text.
QVariant wholeNumberKey(const QString& text) {
    const QString t = text.trimmed();
    bool whole = false;
    const qint64 n = t.toLongLong(&whole);
    return whole ? QVariant(n) : QVariant(t);
}

QDateTime dateTimeValue(const QVariant& v) {
    // A Null, like a text in none of the stored forms, gives an invalid QDateTime, so callers test
    // isValid rather than catch an error.
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // A list reads the same few dates in row after row: each text is made a local time (which
    // asks the time zone) once.
    thread_local QHash<QString, QDateTime> parsed;
    if (const auto it = parsed.constFind(s); it != parsed.constEnd()) return *it;
    // Emptied as a whole at 4096 texts, which bounds the memory without tracking use. The hash
    // belongs to the thread, so no lock is needed.
    if (parsed.size() >= 4096) parsed.clear();
    const QDateTime dt = parseDateTimeText(s);
    // Unreadable texts are kept too, with their invalid result, so that they also are parsed once.
    parsed.insert(s, dt);
    return dt;
}

}  // namespace platform

namespace {

QDateTime parseDateTimeText(const QString& s) {
    // The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" (or with "T"), "yyyy-MM-dd HH:mm:ss.zzz",
    // read field by field: a list of a year's rows parses each cell once, without the general
    // format parser.
    const auto field = [&s](int at, int n) {
        // Gives -1 as soon as a character is not a digit. The subtraction is unsigned, so
        // characters below '0' wrap round to a huge number and the one test d > 9 catches both
        // sides.
        int value = 0;
        for (int i = at; i < at + n; ++i) {
            const unsigned d = s.at(i).unicode() - u'0';
            if (d > 9) return -1;
            value = value * 10 + static_cast<int>(d);
        }
        return value;
    };
    const qsizetype n = s.size();
    // The length is tested first, because the fixed positions read here and below exist only in
    // texts of 10, 19 or 23 characters.
    if ((n != 10 && n != 19 && n != 23) || s.at(4) != u'-' || s.at(7) != u'-') return {};
    const QDate date(field(0, 4), field(5, 2), field(8, 2));
    // The fields are tested by themselves because QDate accepts negative years: a year text that
    // is not a number would come in as the valid year -1.
    if (field(0, 4) < 0 || field(5, 2) < 0 || field(8, 2) < 0 || !date.isValid()) return {};
    // A day alone means midnight local time: "2024-03-05" becomes 2024-03-05 00:00:00.
    if (n == 10) return QDateTime(date, QTime(0, 0));
    if ((s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':' || s.at(16) != u':') return {};
    // The form with milliseconds is taken with a blank only; "T" is accepted just in the 19
    // character form.
    if (n == 23 && (s.at(10) != u' ' || s.at(19) != u'.')) return {};
    const int h = field(11, 2), m = field(14, 2), sec = field(17, 2), ms = n == 23 ? field(20, 3) : 0;
    if (h < 0 || m < 0 || sec < 0 || ms < 0) return {};
    const QTime time(h, m, sec, ms);
    if (!time.isValid()) return {};
    return QDateTime(date, time);
}

}  // namespace

namespace platform {

QString databaseFilePath(const QString& path) {
    QString p = path.trimmed();
    // A path that still names an .mdb file leads to the .sqlite file beside it: "Stock.MDB"
    // becomes "Stock.sqlite". Other endings are left as they are.
    if (p.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) p = p.left(p.size() - 4) + QStringLiteral(".sqlite");
    return localPath(p);
}

namespace detail {

// Lets a name that is also an SQL word, such as Order, be used. Quotes inside the name are not
// doubled, so it must have passed isIdentifier, which admits none.
QString quoted(const QString& identifier) { return '"' + identifier + '"'; }

// Device and inode number, so two paths that reach one file through a link give the same text.
// Empty when the file cannot be examined, so an empty result must not be taken as a match.
QByteArray fileIdentity(const QString& localFile) {
    struct stat st {};
    if (::stat(QFile::encodeName(localFile).constData(), &st) != 0) return QByteArray();
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

QString canonicalFile(const QString& localFile) {
    const QFileInfo fi(localFile);
    // canonicalFilePath is empty for a file that does not exist, as before a creation; the
    // absolute path then serves instead.
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

namespace {

// A day as the start of that day in local time. Making a local time asks the time zone (a look at
// the zone file each time), so the few days a station writes are kept with their texts; a day
// whose midnight the zone skips starts later, as before.
QString dayText(const QDate& day) {
    thread_local QHash<qint64, QString> texts;
    const qint64 key = day.toJulianDay();
    if (const auto it = texts.constFind(key); it != texts.constEnd()) return *it;
    if (texts.size() >= 256) texts.clear();
    const QString text = sqlDateTimeText(day.startOfDay());
    texts.insert(key, text);
    return text;
}

// Brings values to the forms the columns hold before either binder sees them. Since run, runOnce
// and preparedStatement all call it, a date or amount is stored alike whichever way it is written.
QVariant bindable(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    // Money is stored as a real number: the raw value 69000 is bound as 6.9.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toDouble();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return sqlDateTimeText(v.toDateTime());
    case QMetaType::QDate: return dayText(v.toDate());
    case QMetaType::QTime: {
        // The time on the day the time columns carry, which no time zone ever moved its clock on.
        const QTime t = v.toTime();
        // A time of 14:05 is written as "1899-12-30 14:05:00", without making a QDateTime.
        if (QString text = isoText(QDate(1899, 12, 30), t); !text.isNull()) return text;
        return sqlDateTimeText(QDateTime(QDate(1899, 12, 30), t));
    }
    // SQLite has no boolean type, so true and false are stored as 1 and 0.
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}

struct Registry {
    // Weak pointers, so the registry finds a connection that somebody holds but does not keep it
    // open: the last owner to let go closes it. An expired entry stays until its file is opened
    // again or closeAll clears the table.
    QHash<QString, std::weak_ptr<Connection>> byFile;
    // Only counts up, so an opening gets a connection name not used before; Database::openingId
    // hands that name out.
    int counter = 0;
    bool postRoutine = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Closes every connection before the application object goes, while QtSql still exists.
void closeAll() {
    Registry& r = registry();
    for (auto it = r.byFile.begin(); it != r.byFile.end(); ++it) {
        if (auto c = it->lock(); c && c->alive) {
            // The cached statements go first, because SQLite cannot fully close a connection while
            // one of its statements is left.
            c->statements.clear();
            {
                // The block ends this QSqlDatabase copy before removeDatabase, which expects that
                // no copy of the connection is in use.
                QSqlDatabase d = c->db();
                d.close();
            }
            QSqlDatabase::removeDatabase(c->name);
            // Handles that still hold the connection now report that they are not open, and the
            // destructor does not close it a second time.
            c->alive = false;
        }
    }
    r.byFile.clear();
    // Lets acquire register closeAll again for a later application object.
    r.postRoutine = false;
}

// With mode=rw a missing file is an error instead of a new empty database; only rwc creates one.
// The URL encoding keeps "?", "#" or "%" in a file name from being read as part of the URI.
QString sqliteUri(const QString& file, bool allowCreate) {
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
           (allowCreate ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
}

}  // namespace

// Runs when the last shared owner lets go, in the same order as closeAll: statements, then the
// connection, then its name in QtSql. With alive false there is nothing left to close.
Connection::~Connection() {
    statements.clear();
    if (!alive) return;
    {
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Compares plain texts, so the caller passes a path made by canonicalFile. The pointer leads into
// the list and is good only until an entry is added or removed.
Connection::Attached* Connection::attachment(const QString& canonical) {
    for (Attached& a : attached)
        if (a.file == canonical) return &a;
    return nullptr;
}

namespace {
// ok: code is SQLite's (primary) result code.
AppError errorOfCode(bool ok, int code, const QString& text, const QString& sql) {
    // ok is false when the driver gave no number; the error then counts as a failed statement,
    // whatever its text says. A lock gets a number of its own, so callers can tell a busy file
    // from bad SQL.
    if (ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED))
        return AppError(DbErr::Locked, QStringLiteral("Could not update; currently locked (%1).").arg(text));
    if (ok && code == SQLITE_NOTADB)
        return AppError(DbErr::NotADatabase, QStringLiteral("Unrecognized database format (%1).").arg(text));
    QString s = sql.simplified();
    if (s.size() > 200) s = s.left(200) + QStringLiteral("...");
    return AppError(DbErr::StatementFailed, text + QStringLiteral(" [") + s + QStringLiteral("]"));
}
}  // namespace

AppError statementError(const QSqlError& e, const QString& sql) {
    bool ok = false;
    // The low byte of an extended result code is the primary code: 261 (SQLITE_BUSY_RECOVERY) &
    // 0xff is 5 (SQLITE_BUSY).
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    return errorOfCode(ok, code, e.databaseText().isEmpty() ? e.text() : e.databaseText(), sql);
}

// Shared by all connections and threads. Relaxed order is enough, because the number guards no
// other data.
std::atomic<quint64> statementsRun{0};

// For statements whose rows the caller walks through. The query stays open until it is finished or
// destroyed, and until then it can hold a read lock and make a DETACH fail.
QSqlQuery run(Connection& c, const QString& sql, const QVariantList& params) {
    statementsRun.fetch_add(1, std::memory_order_relaxed);
    QSqlQuery q(c.db());
    // Forward only spares Qt from keeping the rows already read; the caller cannot step back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw statementError(q.lastError(), sql);
    for (const QVariant& v : params) q.addBindValue(bindable(v));
    if (!q.exec()) throw statementError(q.lastError(), sql);
    return q;
}

namespace {

// sqlite3_errmsg speaks of the connection's latest call, so this has to be called before the
// failed statement is reset or finalized.
AppError sqliteError(sqlite3* db, int rc, const QString& sql) {
    return errorOfCode(true, rc & 0xff, QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

// The first cell of a row as the driver's QSqlQuery::value gives it.
QVariant driverValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, column));
    // Valid but null and of type QString, as the driver gives it, whereas Rows::value gives an
    // invalid QVariant for Null.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, column)), sqlite3_column_bytes(s, column)));
    default: {
        const void* t = sqlite3_column_text16(s, column);
        return QVariant(QString(static_cast<const QChar*>(t), sqlite3_column_bytes16(s, column) / qsizetype(sizeof(QChar))));
    }
    }
}

}  // namespace

// A value bound as QtSql's SQLite driver binds it: a null text or blob as NULL, whole numbers of
// int size or 64 bits as integers, doubles as reals, texts as they are and anything else as its
// text.
int bindValue(sqlite3_stmt* stmt, int i, const QVariant& v) {
    // i counts from 1, as SQLite numbers its parameters.
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(stmt, i);
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.isNull()) return sqlite3_bind_null(stmt, i);
        // SQLITE_TRANSIENT makes SQLite copy the text at once. That is needed because callers pass
        // the temporary from bindable, which is gone before the statement is stepped.
        return sqlite3_bind_text16(stmt, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull()) return sqlite3_bind_null(stmt, i);
        return sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::UInt:
    // Unsigned numbers take the 64-bit way, as 4000000000 does not fit a signed 32-bit integer.
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(stmt, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// The handle is missing when the driver did not hand out a sqlite3 pointer in acquire. QSqlQuery
// still works on such a connection; the ways that talk to SQLite directly end here.
sqlite3* handleOf(Connection& c) {
    if (c.handle) return c.handle;
    throw AppError(DbErr::NotOpen, QStringLiteral("Object invalid or no longer set (%1 has no connection).").arg(c.file));
}

// Steps a statement once and keeps the first cell and the counters, which suits writes and single
// values. A SELECT with more rows is cut off after the first.
Outcome runOnce(Connection& c, const QString& sql, const QVariantList& params) {
    constexpr int kMaxStatements = 256;
    sqlite3* h = handleOf(c);
    statementsRun.fetch_add(1, std::memory_order_relaxed);
    // The exact SQL text is the key, so values belong in params: written into the text, they would
    // make a new cache entry for each value.
    auto it = c.statements.find(sql);
    if (it == c.statements.end()) {
        // A full cache is emptied as a whole and fills again with what is still in use.
        if (c.statements.size() >= kMaxStatements) c.statements.clear();
        sqlite3_stmt* made = nullptr;
        const int rc = sqlite3_prepare16_v3(h, sql.utf16(), int(sql.size() * sizeof(QChar)), SQLITE_PREPARE_PERSISTENT, &made, nullptr);
        if (rc != SQLITE_OK) throw sqliteError(h, rc, sql);
        if (!made) return Outcome{};  // nothing but blanks and comments
        it = c.statements.insert(sql, std::shared_ptr<sqlite3_stmt>(made, sqlite3_finalize));
    }
    // Held for the call: a statement run from inside (a collation, a function) may clear the cache.
    const std::shared_ptr<sqlite3_stmt> kept = *it;
    sqlite3_stmt* s = kept.get();
    // Exactly the values the statement takes, as the driver asks: none is left over from a call before.
    if (sqlite3_bind_parameter_count(s) != params.size())
        throw AppError(DbErr::StatementFailed, QStringLiteral("Parameter count mismatch [%1]").arg(sql.simplified().left(200)));
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindValue(s, i + 1, bindable(params[i]));
        if (rc != SQLITE_OK) {
            // The message is taken before the reset, which may change the connection's error
            // state. The reset leaves the cached statement ready for its next use.
            const AppError e = sqliteError(h, rc, sql);
            sqlite3_reset(s);
            throw e;
        }
    }
    Outcome out;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_count(s) > 0) out.first = driverValue(s, 0);
    } else if (rc != SQLITE_DONE) {
        const AppError e = sqliteError(h, rc, sql);
        sqlite3_reset(s);
        throw e;
    }
    out.rowsAffected = sqlite3_changes(h);
    // Stays unset while nothing has been inserted on the connection. Like the count above, it
    // belongs to the connection and not to this statement.
    if (const qint64 id = sqlite3_last_insert_rowid(h)) out.lastInsertId = id;
    // Reset at once, so that a statement waiting in the cache holds no read lock on the file.
    sqlite3_reset(s);
    return out;
}

void attachFile(Connection& c, const QString& file, const QString& alias) {
    // The file name is bound, but SQL takes no parameter for the alias, so that is joined into the
    // text and must be a plain name.
    run(c, QStringLiteral("ATTACH DATABASE ? AS ") + alias, {file});
    // The cached statements were prepared for the former set of files; they are prepared anew when
    // next needed.
    c.statements.clear();
}

std::shared_ptr<Connection> acquire(const QString& localFile, bool allowCreate) {
    Registry& r = registry();
    const QString key = canonicalFile(localFile);
    // Two paths to one file meet here, because the key is canonical. allowCreate has no effect
    // when a live connection is found; an expired one falls through to a new opening.
    if (auto it = r.byFile.find(key); it != r.byFile.end())
        if (auto c = it->lock(); c && c->alive) return c;

    auto c = std::make_shared<Connection>();
    c->file = key;
    c->name = QStringLiteral("ordalis-db-%1").arg(++r.counter);
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        d.setDatabaseName(sqliteUri(key, allowCreate));
        if (!d.open()) {
            const QString text = d.lastError().databaseText().isEmpty() ? d.lastError().text() : d.lastError().databaseText();
            c->alive = true;  // let the destructor remove the connection
            if (!QFileInfo(key).isFile())
                throw AppError(DbErr::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(key));
            throw AppError(DbErr::CannotOpen,
                           QStringLiteral("Cannot open the file '%1'; it is in use or you need permission (%2).").arg(key, text));
        }
        const QVariant h = d.driver()->handle();
        // The driver's handle is an untyped QVariant, so its type name is checked before the data
        // is read as a sqlite3 pointer.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            if (sqlite3* handle = *static_cast<sqlite3* const*>(h.constData())) {
                registerFunctions(handle);
                c->handle = handle;
            }
    }
    // A statement that meets another's lock is retried for up to 5 seconds before it fails as
    // locked.
    run(*c, QStringLiteral("PRAGMA busy_timeout = 5000"), {});
    try {
        // SQLite opens a file without reading it, so a file that is not a database shows itself
        // only at this first access and not in open above.
        run(*c, QStringLiteral("PRAGMA journal_mode = DELETE"), {});
    } catch (const AppError& e) {
        if (e.number == DbErr::NotADatabase) throw;
        throw AppError(DbErr::NotADatabase, QStringLiteral("Cannot open database '%1'. It may not be a database, or the file may be corrupt (%2).").arg(key, e.description));
    }
    setupLinks(*c);

    // Entered only after the setup has succeeded: if something above throws, nobody can find the
    // half-made connection, and its destructor closes it.
    r.byFile.insert(key, c);
    // Without an application object the registration waits for a later acquire; the flag keeps
    // closeAll from being registered again for every file.
    if (!r.postRoutine && QCoreApplication::instance()) {
        qAddPostRoutine(closeAll);
        r.postRoutine = true;
    }
    return c;
}

// ---- attached tables ----

namespace {

// Finds the value of DATABASE among parts separated by ";", whatever the case of the key:
// ";DATABASE=/data/stock.mdb" gives "/data/stock.mdb". Parts without a key are passed over, and an
// empty result means that there is no path.
QString connectPath(const QString& connect) {
    for (const QString& part : connect.split(';')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

bool mainHasTable(Connection& c, const QString& table) {
    // sqlite_master without a prefix is the main file's own table, so neither the temporary link
    // views nor tables of attached files are found.
    QSqlQuery q = run(c, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"), {table});
    return q.next();
}

}  // namespace

void setupLinks(Connection& c) {
    if (!mainHasTable(c, QStringLiteral("LinkedTables"))) return;
    struct Link {
        QString table, file, source;
    };
    // The list is read to its end and the query closed by the inner block first, so that no open
    // SELECT stands in the way of the ATTACH and the view changes below.
    QList<Link> links;
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT Name, Connect, SourceTable FROM main.LinkedTables ORDER BY Name"), {});
        while (q.next()) {
            const QString table = q.value(0).toString(), source = q.value(2).toString();
            const QString path = connectPath(q.value(1).toString());
            // The names go into SQL text further down. A row with an unusable name or path is
            // passed over, so that it does not cost the other links.
            if (!isIdentifier(table) || !isIdentifier(source) || path.isEmpty()) continue;
            QString local = databaseFilePath(path);
            if (!QFileInfo(local).isFile()) {
                // A path written by a station that reaches the share under another name: the
                // source is looked for beside this file.
                const QString beside = localPath(QFileInfo(c.file).absolutePath() + '/' + QFileInfo(local).fileName());
                if (!QFileInfo(beside).isFile()) continue;  // the table is missing until the source exists
                local = beside;
            }
            links.append({table, canonicalFile(local), source});
        }
    }
    for (const Link& l : links) {
        try {
            if (l.file == c.file) continue;
            QString alias;
            // A file that is already attached, for another link or for a unit, is used under its
            // present alias, so several tables of one file share one attachment.
            if (Connection::Attached* a = c.attachment(l.file)) {
                alias = a->alias;
                a->link = true;  // the views now rely on it
                // The views are now made on the unit's alias. The entry must go, or giveBackLinks
                // would later detach the very alias they read from.
                c.linksOwed.removeIf([&](const Connection::LinkOwed& o) { return o.unitAlias == alias; });
            } else {
                if (c.attached.size() >= kMaxAttached) continue;
                int n = 1;
                // Finds the lowest free number: with lnk1 and lnk3 in use the new alias is lnk2.
                auto taken = [&](const QString& name) {
                    for (const auto& a : c.attached)
                        if (a.alias == name) return true;
                    return false;
                };
                while (taken(QStringLiteral("lnk%1").arg(n))) ++n;
                alias = QStringLiteral("lnk%1").arg(n);
                attachFile(c, l.file, alias);
                c.attached.append({alias, l.file, true});
            }
            run(c, QStringLiteral("DROP VIEW IF EXISTS temp.") + quoted(l.table), {});
            // A temporary view belongs to this connection and leaves the file unchanged. It may
            // also read from attached files, which SQLite does not allow a view stored in the main
            // file.
            run(c, QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3").arg(quoted(l.table), alias, quoted(l.source)), {});
            c.linkViews.append(l.table);
        } catch (const AppError&) {
            // An attachment that cannot be made leaves its table missing: queries on it fail.
        }
    }
}

// Undoes the change a unit made to a link's file: detaches the unit's alias and attaches the file
// under the link's alias again. Attachments named in keep stay as they are, and their entries wait
// for a later call.
void giveBackLinks(Connection& c, const QList<KeptAttachment>& keep) {
    // Goes backwards, so that removing an entry does not move those still to be visited.
    for (qsizetype i = c.linksOwed.size() - 1; i >= 0; --i) {
        // A copy, because the entry is removed below while its file and alias are still needed.
        const Connection::LinkOwed owed = c.linksOwed[i];
        bool kept = false;
        for (const KeptAttachment& k : keep)
            kept = kept || (k.file == owed.file && k.alias.compare(owed.unitAlias, Qt::CaseInsensitive) == 0);
        if (kept) continue;
        try {
            run(c, QStringLiteral("DETACH DATABASE ") + owed.unitAlias, {});
        } catch (const AppError&) {
            // Still read by a query of the unit: the link's alias waits for the connection's next
            // use (the file attached under both would lock against itself).
            if (c.attachment(owed.file)) continue;
        }
        // The entry goes before the new attachment is tried, so a file that can no longer be
        // attached is not tried again on every use.
        c.linksOwed.removeAt(i);
        for (qsizetype a = 0; a < c.attached.size(); ++a)
            if (c.attached[a].alias == owed.unitAlias) {
                c.attached.removeAt(a);
                break;
            }
        try {
            // The link's own alias is used again, so that views written for that alias find their
            // file without being made anew.
            attachFile(c, owed.file, owed.linkAlias);
            c.attached.append({owed.linkAlias, owed.file, true});
        } catch (const AppError&) {
            // the attached tables of this file stay missing until it is opened again
        }
    }
}

void dropLinks(Connection& c) {
    // The views go before the attachments, since they read from the aliases that are detached
    // next.
    for (const QString& v : std::as_const(c.linkViews)) {
        try {
            run(c, QStringLiteral("DROP VIEW IF EXISTS temp.") + quoted(v), {});
        } catch (const AppError&) {
        }
    }
    c.linkViews.clear();
    for (qsizetype i = c.attached.size() - 1; i >= 0; --i) {
        // Files attached only for a unit are not touched; they belong to the unit.
        if (!c.attached[i].link) continue;
        try {
            run(c, QStringLiteral("DETACH DATABASE ") + c.attached[i].alias, {});
        } catch (const AppError&) {
            continue;  // still read by a live query: kept, and reused by setupLinks
        }
        c.attached.removeAt(i);
    }
}

}  // namespace detail

// Counts for the whole process; the difference of two readings tells how many statements ran in
// between.
quint64 statementCount() { return detail::statementsRun.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------------

namespace {

// A statement prepared on the SQLite connection and its values bound, counted as run.
sqlite3_stmt* preparedStatement(sqlite3* h, const QString& sql, const QVariantList& params) {
    // The caller owns the result and has to finalize it. It does not come from the cache, so two
    // readers of the same SQL text each have their own position in the rows.
    detail::statementsRun.fetch_add(1, std::memory_order_relaxed);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * sizeof(QChar)), &stmt, nullptr);
    if (rc != SQLITE_OK) throw detail::sqliteError(h, rc, sql);
    // The number of values is not compared with the statement's: one too many fails in bindValue,
    // and a parameter without a value stays NULL.
    for (int i = 0; i < params.size(); ++i) {
        rc = detail::bindValue(stmt, i + 1, detail::bindable(params[i]));
        if (rc != SQLITE_OK) {
            const AppError e = detail::sqliteError(h, rc, sql);
            sqlite3_finalize(stmt);
            throw e;
        }
    }
    return stmt;
}

}  // namespace

Rows::Rows(Database& db, const QString& sql, const QVariantList& params) : sql_(sql) {
    // Called for its effects: it throws when the handle is closed or held by a unit, and gives
    // back owed links before the statement is prepared.
    db.live();
    // A share in the connection, so the file stays open for these rows even if the Database is
    // closed while they are read.
    conn_ = db.conn_;
    stmt_ = preparedStatement(detail::handleOf(*conn_), sql, params);
}

namespace {
// One hook for the process, made at its first use so that it exists whenever a static initializer
// elsewhere sets it.
std::function<void(sqlite3*)>& readConnectionOpened() {
    static std::function<void(sqlite3*)> opened;
    return opened;
}
}  // namespace

void setReadConnectionOpened(std::function<void(sqlite3*)> opened) { readConnectionOpened() = std::move(opened); }

// Opens a second, read-only connection to the file that db has open. It sees only what has been
// committed, and the linked tables are missing, because their views belong to the other
// connection.
ReadConnection::ReadConnection(const Database& db) {
    const QString file = db.path();
    if (file.isEmpty()) throw AppError(DbErr::NotOpen, QStringLiteral("Object invalid or no longer set (%1 is not open).").arg(db.name()));
    const QByteArray path = QFile::encodeName(file);
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so a ReadConnection must not be used by
    // two threads at once.
    if (sqlite3_open_v2(path.constData(), &h_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it carries the message and still
        // has to be closed, which the destructor would not do after a throw from here.
        const QString text = h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QString();
        sqlite3_close(h_);
        h_ = nullptr;
        throw AppError(DbErr::CannotOpen, QStringLiteral("Cannot open the file '%1'; it is in use or you need permission (%2).").arg(file, text));
    }
    registerFunctions(h_);
    sqlite3_busy_timeout(h_, 5000);
    // A pass reads each page once: the pages a connection keeps would only add to the window's memory.
    sqlite3_exec(h_, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    if (readConnectionOpened()) readConnectionOpened()(h_);
}

ReadConnection::~ReadConnection() { sqlite3_close_v2(h_); }

void ReadConnection::eachRow(const QString& sql, const QVariantList& params, const std::function<void(const RawRow&)>& row) {
    // The pointer finalizes the statement on every way out, also when the row callback throws.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(preparedStatement(h_, sql, params), sqlite3_finalize);
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) throw detail::sqliteError(h_, rc, sql);
        // The RawRow reads from the statement itself, so it and its views of bytes are good only
        // during the callback; the next step replaces the cells.
        row(RawRow(stmt.get()));
    }
}

Rows::~Rows() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// At the end or after an error the statement is finalized at once, which ends its read on the file
// although the Rows object lives on. Further calls return false.
bool Rows::next() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    sqlite3* h = sqlite3_db_handle(stmt_);
    // The error is built before the finalize, while the connection's message still belongs to this
    // step.
    const AppError e = rc == SQLITE_DONE ? AppError(0, QString()) : detail::sqliteError(h, rc, sql_);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    if (rc != SQLITE_DONE) throw e;
    return false;
}

// Like the other column readers it needs a current row: next must have returned true, and after
// the end there is no statement left.
bool Rows::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QString Rows::text(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return QString();
    case SQLITE_TEXT: {
        // the stored UTF-8 as it is: SQLite's own conversion to UTF-16 allocates a buffer per cell
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt_, column));
    }
    default: return value(column).toString();
    }
}

// Null counts as 0. A text goes through QVariant, so "12.5" gives 12.5 and a text that is no
// number gives 0.
double Rows::number(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return double(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
    default: return value(column).toDouble();
    }
}

// The cell as the SQLite driver of QtSql makes it (doubles at its default precision).
QVariant Rows::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)), sqlite3_column_bytes(stmt_, column)));
    default: {
        const void* t = sqlite3_column_text16(stmt_, column);
        return QVariant(QString(static_cast<const QChar*>(t), sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(QChar))));
    }
    }
}


// ---------------------------------------------------------------------------------------------
// Database
// ---------------------------------------------------------------------------------------------

Database::Database(QString handleName) : name_(std::move(handleName)) {}

Database::~Database() = default;

void Database::open(const QString& path) {
    // The former file is let go first, so the handle is closed if the new path turns out to be
    // wrong.
    close();
    const QString local = databaseFilePath(path);
    const QFileInfo fi(local);
    if (!fi.isFile()) {
        // Tells a missing folder, such as a share that is not connected, from a file missing in an
        // existing folder; the two have different error numbers.
        if (!fi.absoluteDir().exists())
            throw AppError(DbErr::InvalidPath,
                           QStringLiteral("'%1' is not a valid path.  Make sure that the path name is spelled correctly "
                                          "and that you are connected to the server on which the file resides.")
                               .arg(fi.absolutePath()));
        throw AppError(DbErr::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(local));
    }
    // Creation is not allowed, so a file that vanishes after the test above is reported and not
    // replaced by an empty one.
    openLocal(local, false);
}

void Database::openLocal(const QString& localFile, bool allowCreate) {
    close();
    conn_ = detail::acquire(localFile, allowCreate);
}

void Database::close() { conn_.reset(); }

void copyDatabaseFile(const QString& source, const QString& target) {
    const QString from = databaseFilePath(source), to = databaseFilePath(target);
    if (!QFileInfo(from).isFile()) throw AppError(DbErr::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(from));
    // The copy is written beside the target and takes its name only after it has been checked, so
    // a copy that fails leaves an existing target as it was.
    const QString temporary = to + QStringLiteral(".part");
    QFile::remove(temporary);
    // A page copy on connections of its own: one read transaction on the source, whatever this
    // process or another station is doing with it meanwhile.
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(src, 10000);
        rc = sqlite3_open_v2(temporary.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    QString failure;
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            failure = QString::fromUtf8(sqlite3_errmsg(dst));
        } else {
            // -1 copies all pages in one step, which is what keeps the whole copy within one read
            // of the source.
            rc = sqlite3_backup_step(b, -1);
            if (rc != SQLITE_DONE) failure = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_backup_finish(b);
        }
    } else {
        failure = QString::fromUtf8(sqlite3_errstr(rc));
    }
    // Both are closed before the copy is checked and renamed. sqlite3_close accepts a null
    // pointer, which covers an open that was never reached.
    sqlite3_close(dst);
    sqlite3_close(src);
    if (failure.isEmpty() && !databaseFileIntact(temporary)) failure = QStringLiteral("the copy is damaged");
    if (!failure.isEmpty()) {
        QFile::remove(temporary);
        throw AppError(DbErr::CannotOpen, QStringLiteral("Cannot copy '%1': %2").arg(from, failure));
    }
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(to);
    if (!QFile::rename(temporary, to)) {
        QFile::remove(temporary);
        throw AppError(DbErr::CannotOpen, QStringLiteral("Cannot write '%1'.").arg(to));
    }
}

bool databaseFileIntact(const QString& localFile) {
    if (!QFileInfo(localFile).isFile()) return false;
    try {
        Database db(QStringLiteral("databaseFileIntact"));
        db.open(localFile);
        // quick_check returns the single row "ok" or a list of problems, so the first cell is
        // enough to decide.
        return db.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    } catch (...) {
        // A file that cannot be opened or read, or that stays locked, counts as not intact as
        // well.
        return false;
    }
}

bool Database::isOpen() const { return conn_ && conn_->alive; }

QString Database::path() const { return isOpen() ? conn_->file : QString(); }

// Changes when the file is really opened anew and is the same for handles that share a connection,
// so a caller can tell whether what it remembered still belongs to this opening.
QString Database::openingId() const { return isOpen() ? conn_->name : QString(); }

// A running total since the connection was opened, shared by its handles; two readings can be
// compared only within the same openingId.
qint64 Database::rowsWritten() const { return isOpen() && conn_->handle ? qint64(sqlite3_total_changes64(conn_->handle)) : 0; }

bool Database::hasUncommittedWrites() const {
    if (!isOpen()) return false;
    const detail::Connection& c = *conn_;
    // An open transaction counts even if it has written nothing yet, because SQLite leaves
    // autocommit mode as soon as one begins.
    return c.inUnit || c.heldByUnits > 0 || (c.handle && !sqlite3_get_autocommit(c.handle));
}

// The way in for ordinary statements. Owed links are given back here, at the first use outside a
// unit; during a unit they wait, since the unit still needs its alias.
detail::Connection& Database::live() const {
    detail::Connection& c = liveForUnit();
    if (!c.linksOwed.isEmpty() && !c.inUnit) detail::giveBackLinks(c);
    return c;
}

detail::Connection& Database::liveForUnit() const {
    if (!isOpen())
        throw AppError(DbErr::NotOpen, QStringLiteral("Object invalid or no longer set (%1 is not open).").arg(name_));
    // While another connection's unit holds this file, a statement here would run outside that
    // unit's transaction, so it is refused.
    if (conn_->heldByUnits > 0)
        throw AppError(DbErr::StatementFailed,
                       QStringLiteral("%1 is part of an open unit of work; use the unit's own statements.").arg(name_));
    return *conn_;
}

int Database::exec(const QString& sql, const QVariantList& params) { return detail::runOnce(live(), sql, params).rowsAffected; }

QSqlQuery Database::query(const QString& sql, const QVariantList& params) { return detail::run(live(), sql, params); }

// No row gives an invalid QVariant, a Null cell a valid one that is null; both become 0 or an
// empty text when converted.
QVariant Database::scalar(const QString& sql, const QVariantList& params) { return detail::runOnce(live(), sql, params).first; }

qint64 Database::insert(const QString& sql, const QVariantList& params) {
    return detail::runOnce(live(), sql, params).lastInsertId.toLongLong();
}

bool Database::hasTable(const QString& table) {
    // Linked tables exist only as temporary views, so the temporary schema is searched along with
    // the file's own.
    QSqlQuery q = detail::run(live(),
                              QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE "
                                             "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
                              {table, table});
    return q.next();
}

void Database::linkTable(const QString& table, const QString& connect, const QString& sourceTable) {
    checkIdentifier(table);
    checkIdentifier(sourceTable);
    detail::Connection& c = live();
    if (detail::connectPath(connect).isEmpty())
        throw AppError(DbErr::StatementFailed, QStringLiteral("Invalid connect text '%1'.").arg(connect));
    {
        // Only objects of the file itself are in the way. An existing link lives in the temporary
        // schema, is not found here and may be replaced.
        QSqlQuery q = detail::run(c, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE AND name <> 'LinkedTables'"), {table});
        if (q.next()) throw AppError(3010, QStringLiteral("Table '%1' already exists.").arg(table));
    }
    // The old views and attachments go before the list changes and are built again on both ways
    // out, so after a failure the former links work again.
    detail::dropLinks(c);
    try {
        detail::run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS LinkedTables (Name TEXT COLLATE JET PRIMARY KEY, "
                                      "Connect TEXT, SourceTable TEXT COLLATE JET)"), {});
        // Delete and insert together replace a link. Name compares under JET, so a link to "Items"
        // takes the place of one called "items".
        detail::run(c, QStringLiteral("DELETE FROM LinkedTables WHERE Name = ?"), {table});
        detail::run(c, QStringLiteral("INSERT INTO LinkedTables (Name, Connect, SourceTable) VALUES (?, ?, ?)"),
                    {table, connect, sourceTable});
    } catch (...) {
        detail::setupLinks(c);
        throw;
    }
    detail::setupLinks(c);
}

void Database::unlinkTable(const QString& table) {
    detail::Connection& c = live();
    if (!detail::mainHasTable(c, QStringLiteral("LinkedTables"))) return;
    detail::dropLinks(c);
    try {
        detail::run(c, QStringLiteral("DELETE FROM LinkedTables WHERE Name = ?"), {table});
    } catch (...) {
        detail::setupLinks(c);
        throw;
    }
    // Sets up the links that remain. A name not in the list deletes nothing, and the links come
    // back unchanged.
    detail::setupLinks(c);
}

// A condition for a WHERE clause that limits a statement to the row with the lowest rowid. In an
// empty table MIN gives Null, so it matches nothing.
QString firstRowCondition(const QString& table) {
    checkIdentifier(table, true);
    return QStringLiteral("rowid = (SELECT MIN(rowid) FROM %1)").arg(table);
}

bool sqliteFileLockedElsewhere(const QString& localFile) {
    const int fd = ::open(QFile::encodeName(localFile).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened for reading is reported as not locked.
    if (fd < 0) return false;
    // SQLite's locks: the pending byte at 1 GiB, then the reserved byte and the shared range.
    struct flock fl {};
    // A write lock conflicts with other processes' read and write locks alike. F_GETLK only asks
    // and takes nothing, and locks held by this process are not reported.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0x40000000;
    // One pending byte, one reserved byte and 510 shared bytes: 512 bytes from 1073741824 on.
    fl.l_len = 2 + 510;
    // When nothing conflicts, the system sets l_type to F_UNLCK; otherwise it describes the lock
    // it found.
    const bool locked = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// ---------------------------------------------------------------------------------------------
// Rows read straight from SQLite
// ---------------------------------------------------------------------------------------------

// The cell's value is read on the statement's own thread only (a station's connection is used
// from one thread), so SQLite's lock is taken once per cell instead of once per read.
RawRow::Cell RawRow::cell(int column) const { return Cell(sqlite3_column_value(s_, column)); }

bool RawRow::Cell::isNull() const { return sqlite3_value_type(v_) == SQLITE_NULL; }

// Blobs count as text, and bytes hands out their content in the same way.
bool RawRow::Cell::isText() const {
    const int t = sqlite3_value_type(v_);
    return t == SQLITE_TEXT || t == SQLITE_BLOB;
}

// SQLite converts other types: Null gives 0 and the text "12abc" gives 12.
qint64 RawRow::Cell::integer() const { return sqlite3_value_int64(v_); }

double RawRow::Cell::real() const { return sqlite3_value_double(v_); }

QByteArrayView RawRow::Cell::bytes() const {
    // Asks for the text before its size, because a number is turned into text by the first call.
    // The view is good until the statement moves on.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v_));
    return data ? QByteArrayView(data, sqlite3_value_bytes(v_)) : QByteArrayView();
}

// Keeps Null and empty apart: Null gives a null QString, an empty cell one that is empty but not
// null.
QString detail::cellText(bool null, QByteArrayView bytes) {
    if (null) return QString();
    return bytes.isEmpty() ? QString(QLatin1String("")) : QString::fromUtf8(bytes);
}

// Appends a cell so that keys of several cells can be joined without confusion: the type comes
// first, and texts carry their length, so "ab" with "c" differs from "a" with "bc". Equality is
// exact: the integer 1 and the real 1.0 differ, as do "A" and "a". Null adds its type byte alone.
void RawRow::Cell::appendKey(std::string& key) const {
    const int type = sqlite3_value_type(v_);
    key += char(type);
    switch (type) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(v_);
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(v_);
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The pointer is fetched before the size, so that the size is that of the bytes just
        // handed out.
        const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v_)) : sqlite3_value_blob(v_);
        const qint32 n = sqlite3_value_bytes(v_);
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        if (n > 0) key.append(static_cast<const char*>(data), n);
        break;
    }
    default: break;
    }
}

QString RawRow::text(int column) const {
    const Cell c = cell(column);
    return detail::cellText(c.isNull(), c.isNull() ? QByteArrayView() : c.bytes());
}

QVariant RawRow::value(int column) const {
    sqlite3_value* v = sqlite3_column_value(s_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    // Null is a null QString inside a valid QVariant, the same as driverValue gives.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return text(column);
    }
}

// Reads on the shared connection, so unlike ReadConnection::eachRow it sees uncommitted writes and
// linked tables. If row throws, the destructor of Rows finalizes the statement.
void Database::eachRow(const QString& sql, const QVariantList& params, const std::function<void(const RawRow&)>& row) {
    Rows rows(*this, sql, params);
    while (rows.next()) row(rows.raw());
}

}  // namespace platform
