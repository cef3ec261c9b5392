#include "masterdata/ramtables.h"

#include "core/base/regionalforms.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <algorithm>
#include <numeric>

namespace ram {

QString trimSpaces(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

QString upperKey(const QString& text, bool trim) {
    qsizetype b = 0, e = text.size();
    if (trim) {
        while (b < e && text[b] == u' ') ++b;
        while (e > b && text[e - 1] == u' ') --e;
    }
    QString key(e - b, Qt::Uninitialized);
    QChar* out = key.data();
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return text.mid(b, e - b).toUpper();
        *out++ = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
    }
    return key;
}

qint32 toInt32(double value) {
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint32>(r);
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
platform::Currency money(const QVariant& v) {
    try {
        return platform::Currency::fromVariant(v);
    } catch (const AppError&) {
        return {};
    }
}
qint32 int32(const QVariant& v) { return v.isNull() ? 0 : toInt32(v.toDouble()); }
platform::Currency money(const platform::Rows& r, int column) {
    const platform::RawRow::Cell cell = r.raw().cell(column);
    if (cell.isNull()) return {};
    if (cell.isText()) return money(r.value(column));
    // a stored number straight to the amount, as the QVariant of the same cell would give it
    try {
        return platform::Currency::fromDouble(r.number(column));
    } catch (const AppError&) {
        return {};
    }
}
qint32 int32(const platform::Rows& r, int column) { return r.isNull(column) ? 0 : toInt32(r.number(column)); }
bool flag(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }

QString textOfUtf8(QByteArrayView bytes) {
    const char* b = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, b + i, 8);
        if (word & 0x8080808080808080ULL) return QString::fromUtf8(bytes);
    }
    for (; i < n; ++i)
        if (uchar(b[i]) >= 0x80) return QString::fromUtf8(bytes);
    return QString::fromLatin1(b, n);  // the same characters as the UTF-8 of plain ASCII
}

QString text(const platform::Rows& r, int column) {
    const platform::RawRow::Cell cell = r.raw().cell(column);
    if (cell.isNull()) return QString();
    if (!cell.isText()) return r.value(column).toString();  // a number, written out as the query would
    return textOfUtf8(cell.bytes());
}

bool isBlank(const platform::Rows& r, int column) {
    const platform::RawRow::Cell cell = r.raw().cell(column);
    if (cell.isNull()) return true;
    if (!cell.isText()) return trimSpaces(r.text(column)).isEmpty();
    const QByteArrayView b = cell.bytes();
    return std::all_of(b.begin(), b.end(), [](char c) { return c == ' '; });
}

QString SharedTexts::text(const platform::Rows& r, int column) { return text(r.raw(), column); }

QString SharedTexts::text(const platform::RawRow& r, int column) {
    const platform::RawRow::Cell cell = r.cell(column);
    if (cell.isNull()) return QString();
    if (!cell.isText()) return r.value(column).toString();  // a number, written out as the query would
    const QByteArrayView b = cell.bytes();
    if (plain_ || b.isEmpty() || b.size() > 64) return textOfUtf8(b);
    Recent& slot = recent_[qHash(b) % recent_.size()];
    if (!slot.text.isNull() && slot.utf8 == b) {
        ++hits_;
        return slot.text;
    }
    if (++misses_ >= 256 && hits_ < misses_) plain_ = true;
    slot.utf8 = b.toByteArray();
    slot.text = textOfUtf8(b);
    return slot.text;
}

// Built once: a local date-time costs a time-zone look-up, and each in-memory row holds several.
QDateTime zeroDate() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}
QDateTime defaultDate2001() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0)); }

bool regionalValue(const QString& text, double* value) {
    // Plain digits, the common case of codes, read the same in every regional form.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 n = 0;
        bool digits = true;
        for (QChar c : text) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            *value = static_cast<double>(n);
            return true;
        }
    }
    const std::optional<double> v = readNumberWith(text, regionalMarks());
    if (!v || !std::isfinite(*v)) return false;
    *value = *v;
    return true;
}

void checkIndex(qsizetype index, qsizetype size) {
    if (index < 0 || index >= size) throw AppError(9, QStringLiteral("Subscript out of range"));
}

// Pass i of the exchange sort carries the key at i rightwards: each later element whose key is
// strictly below the carried one swaps with position i, so position i ends with the suffix's
// smallest key and each element of that chain of lower keys moves one link along it. The chain is
// found by asking a tree of range minima for the first later position below the carried key, so
// a pass costs a look-up per exchange instead of a comparison per later element (a nearly sorted
// table of 50,000 customers took over a billion comparisons).
std::vector<int> exchangeSortOrder(const std::vector<int>& rank, int* lastMoved) {
    const int n = static_cast<int>(rank.size());
    std::vector<int> at(n);
    std::iota(at.begin(), at.end(), 0);
    if (lastMoved) *lastMoved = -1;
    if (n < 2) return at;
    int leaves = 1;
    while (leaves < n) leaves *= 2;
    constexpr int kNone = std::numeric_limits<int>::max();
    std::vector<int> low(size_t(2 * leaves), kNone);  // the smallest rank under each node
    for (int p = 0; p < n; ++p) low[size_t(leaves + p)] = rank[size_t(p)];
    for (int k = leaves - 1; k >= 1; --k) low[size_t(k)] = std::min(low[size_t(2 * k)], low[size_t(2 * k + 1)]);
    const auto set = [&](int p, int value) {
        int k = leaves + p;
        low[size_t(k)] = value;
        for (k /= 2; k >= 1; k /= 2) low[size_t(k)] = std::min(low[size_t(2 * k)], low[size_t(2 * k + 1)]);
    };
    // The first position from `from` on whose rank is below `limit`, -1 when none.
    const auto firstBelow = [&](int from, int limit) {
        int k = leaves + from;
        if (low[size_t(k)] < limit) return from;
        // up while the subtrees to the right hold nothing below the limit
        for (;;) {
            if (k == 1) return -1;
            if (k % 2 == 0 && low[size_t(k + 1)] < limit) {
                k = k + 1;
                break;
            }
            k /= 2;
        }
        while (k < leaves) k = low[size_t(2 * k)] < limit ? 2 * k : 2 * k + 1;
        return k - leaves;
    };
    for (int i = 0; i + 1 < n; ++i) {
        int carried = rank[size_t(at[size_t(i)])];
        for (int j = firstBelow(i + 1, carried); j >= 0; j = j + 1 < n ? firstBelow(j + 1, carried) : -1) {
            std::swap(at[size_t(i)], at[size_t(j)]);
            set(j, carried);
            carried = rank[size_t(at[size_t(i)])];
            if (lastMoved) *lastMoved = at[size_t(i)];
        }
        set(i, kNone);  // later passes look past it
    }
    return at;
}

std::vector<int> exchangeSortOrderOfKeys(const std::vector<QString>& keys, int* lastMoved) {
    const size_t n = keys.size();
    if (n > 1 && std::is_sorted(keys.begin(), keys.end() - 1)) {
        // Before pass i the positions after i up to the last still hold the sorted keys, none
        // below the one at i: only the last position can hold a lower key.
        std::vector<int> at(n);
        std::iota(at.begin(), at.end(), 0);
        if (lastMoved) *lastMoved = -1;
        for (size_t i = 0; i + 1 < n; ++i)
            if (keys[size_t(at[n - 1])] < keys[size_t(at[i])]) {
                std::swap(at[i], at[n - 1]);
                if (lastMoved) *lastMoved = at[i];
            }
        return at;
    }
    return exchangeSortOrder(ranksOf(keys, [](const QString& a, const QString& b) { return a < b; }), lastMoved);
}

std::vector<int> ranksOf(const std::vector<QString>& keys, const std::function<bool(const QString&, const QString&)>& less) {
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(keys[a], keys[b]); });
    std::vector<int> rank(keys.size());
    int r = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && less(keys[byKey[k - 1]], keys[byKey[k]])) ++r;
        rank[byKey[k]] = r;
    }
    return rank;
}

}  // namespace ram
