/*
 * Keeps the tab stops in a vector and stores them as a count followed by three integers each,
 * converts lengths between twips and dialog text, and decides what a numeric field accepts. The
 * list does not sort itself: append and read keep the given order, and InsertSorted relies on the
 * stops being in ascending position already. For the numeric field, numericKeyVerdict only judges
 * a key, while numericPaste changes the text and caret itself.
 */
#include "tapeplugin/tabs/tabstops.h"

#include <cmath>

#include "tapeplugin/stream/streams.h"

namespace tape {

void CTabStopList::write(TStream& s) const {
    s.WriteInt32(count());
    for (const TabStop& t : stops_) {
        s.WriteInt32(t.kind);
        s.WriteInt32(t.position);
        s.WriteInt32(t.id);
    }
}

void CTabStopList::read(TStream& s) {
    ClearStops();
    const int32_t n = s.ReadInt32();
    const int64_t left = s.Remaining();
    // Each stop takes 12 bytes, so two stops need 24 after the count. The product is formed in 64
    // bits so that a huge count cannot wrap round and pass. The old stops are already gone when
    // this throws.
    if (n < 0 || (left >= 0 && int64_t(n) * 12 > left)) throw EStreamError{-1};
    for (int32_t i = 0; i < n; ++i) {
        TabStop t;
        t.kind = s.ReadInt32();
        t.position = s.ReadInt32();
        t.id = s.ReadInt32();
        stops_.push_back(t);
    }
}

void CTabStopList::CopyFrom(const CTabStopList& other) { stops_ = other.stops_; }

void CTabStopList::CopySortedFrom(const CTabStopList& other) {
    // Sorting a copy leaves the other list untouched. The stable sort keeps stops at equal
    // positions in their old order.
    std::vector<TabStop> sorted = other.stops_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    stops_ = sorted;
}

int CTabStopList::IndexOfPosition(int position) const {
    for (int i = 0; i < count(); ++i)
        if (stops_[size_t(i)].position == position) return i;
    return -1;
}

bool CTabStopList::RemovePosition(int position) {
    const int i = IndexOfPosition(position);
    if (i < 0) return false;
    // Removes one stop per call, the first at that position; further stops at the same position
    // stay.
    stops_.erase(stops_.begin() + i);
    return true;
}

int CTabStopList::InsertSorted(const TabStop& stop) {
    for (int i = 0; i < count(); ++i)
        if (stops_[size_t(i)].position > stop.position) {
            stops_.insert(stops_.begin() + i, stop);
            return i;
        }
    stops_.push_back(stop);
    return -1;
}

QString lengthText(int twips, bool metric) {
    return metric ? QString::asprintf("%.0f mm", twips * 0.0176) : QString::asprintf("%.2f inch", twips / 1440.0);
}

int lengthFromText(const QString& text, bool metric, char decimal) {
    const QByteArray t = text.toLatin1();
    qsizetype i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    QByteArray leading;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) leading += t[i++];
    // the leading number ends at its first character that is neither a digit nor its one decimal mark
    bool decimals = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(uchar(t[i]))) leading += t[i];
        else if (!decimals && (t[i] == '.' || t[i] == decimal)) {
            leading += '.';
            decimals = true;
        } else break;
    }
    bool ok = false;
    const double number = leading.toDouble(&ok);
    const double value = ok ? number : 0;
    const QString lower = text.toLower();
    double factor;
    // The unit is searched in the whole text, not just behind the number, and the inch forms are
    // tested first, so they win over "mm" and "cm".
    if (lower.contains(QLatin1String("inch")) || lower.contains(QLatin1String("in")) || lower.contains('"')) factor = 1440;
    else if (lower.contains(QLatin1String("mm"))) factor = 56.69291338582677;
    else if (lower.contains(QLatin1String("cm"))) factor = 566.9291338582676;
    else factor = metric ? 56.69291338582677 : 1440;
    return int(value * factor);
}

KeyVerdict numericKeyVerdict(const NumericField& f, NumericKey key) {
    const bool selection = f.selEnd != f.selStart;
    const int caret = f.selStart;
    const qsizetype sep = f.text.indexOf(f.decimal);
    const bool startsNegative = !f.text.isEmpty() && f.text[0] == f.negative;
    switch (key) {
    case NumericKey::Copy: case NumericKey::Cut: case NumericKey::Paste: case NumericKey::Navigation:
        return KeyVerdict::Allowed;
    case NumericKey::Space: return KeyVerdict::RefusedBeep;
    case NumericKey::Other: return KeyVerdict::RefusedSilent;
    case NumericKey::Digit:
        if (f.text.isEmpty()) return KeyVerdict::Allowed;
        // Only digits typed behind the separator count against the limit. With "1.25" and two
        // decimals allowed, a digit at caret 4 is refused, but at caret 1 it extends the whole
        // part.
        if (sep >= 0 && sep < caret && !selection && f.text.size() - sep - 1 >= f.maxDecimals) return KeyVerdict::RefusedBeep;
        if (!selection && caret == 0 && startsNegative) return KeyVerdict::RefusedBeep;
        return KeyVerdict::Allowed;
    case NumericKey::Decimal:
        if (f.maxDecimals <= 0) return KeyVerdict::RefusedBeep;
        if (f.text.isEmpty()) return KeyVerdict::Allowed;
        // A second separator is refused, except with the caret directly in front of the existing
        // one, where the key passes.
        if (sep >= 0 && !selection && caret != sep) return KeyVerdict::RefusedBeep;
        if (!selection && caret == 0 && startsNegative) return KeyVerdict::RefusedBeep;
        return KeyVerdict::Allowed;
    case NumericKey::Minus:
        if (!f.negativesAllowed) return KeyVerdict::RefusedBeep;
        if (f.text.isEmpty()) return KeyVerdict::Allowed;
        if (caret != 0) return KeyVerdict::RefusedBeep;
        if (!selection && (f.text[0] == f.decimal || startsNegative)) return KeyVerdict::RefusedBeep;
        return KeyVerdict::Allowed;
    }
    return KeyVerdict::RefusedSilent;
}

bool numericPaste(NumericField& f, const QByteArray& clip) {
    qsizetype i = 0;
    while (i < clip.size() && (clip[i] == ' ' || clip[i] == '\t')) ++i;
    QByteArray number;
    if (i < clip.size() && clip[i] == f.negative) {
        if (!f.negativesAllowed) return false;
        number += f.negative;
        ++i;
    }
    bool separator = false;
    for (; i < clip.size(); ++i) {
        const char c = clip[i];
        if (std::isdigit(uchar(c))) number += c;
        else if (c == f.decimal && !separator && f.maxDecimals > 0) {
            number += c;
            separator = true;
        } else break;
    }
    // A sign without digits behind it is no number.
    if (number.isEmpty() || number == QByteArray(1, f.negative)) return false;
    const bool selection = f.selEnd != f.selStart;
    const int from = std::min(f.selStart, f.selEnd), to = std::max(f.selStart, f.selEnd);
    // The sign may only become the first character of the field.
    if (number[0] == f.negative && from != 0) return false;
    if (!f.text.isEmpty() && f.text[0] == f.negative && !selection) return false;
    const QByteArray outside = f.text.left(from) + f.text.mid(to);
    // The separator outside the selection stays, so the pasted number loses its decimals: "2.7"
    // put at caret 1 of "1.50" inserts "2" and gives "12.50".
    if (f.maxDecimals > 0 && outside.contains(f.decimal) && separator) number = number.left(number.indexOf(f.decimal));
    QByteArray text = f.text.left(from) + number + f.text.mid(to);
    const qsizetype sep = text.indexOf(f.decimal);
    // Surplus decimals are cut, not rounded: "3.14159" pasted into an empty field with two
    // decimals allowed leaves "3.14". The caret is limited to the new length because the cut may
    // have removed part of the pasted number.
    if (sep >= 0 && text.size() - sep - 1 > f.maxDecimals) text = text.left(sep + 1 + f.maxDecimals);
    f.text = text;
    f.selStart = f.selEnd = int(std::min<qsizetype>(from + number.size(), text.size()));
    return true;
}

}  // namespace tape
