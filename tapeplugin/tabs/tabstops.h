#pragma once
// The label's tab stops, the lengths the tab stops dialog shows and reads, and the rules of the
// numeric edit fields (which keys pass, what a paste leaves).
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace tape {

class TStream;

struct TabStop {
    int32_t kind = 0;  // 0 left, 1 right, 2 centre, 3 decimal
    int32_t position = 259;
    int32_t id = -1;   // -1 until the host's ruler knows it
    bool operator==(const TabStop&) const = default;
};

class CTabStopList {
public:
    virtual ~CTabStopList() = default;
    virtual void write(TStream& s) const;
    // Cleared, then rebuilt in stream order; a count above the bytes left is refused.
    virtual void read(TStream& s);

    void ClearStops() { stops_.clear(); }
    void CopyFrom(const CTabStopList& other);
    // Each stop at the index of the number of stops with a smaller position (equal positions
    // keep their order).
    void CopySortedFrom(const CTabStopList& other);
    int IndexOfPosition(int position) const;
    bool RemovePosition(int position);
    // Before the first stop with a greater position, answering that index; -1 when appended.
    int InsertSorted(const TabStop& stop);
    void append(const TabStop& stop) { stops_.push_back(stop); }

    int count() const { return int(stops_.size()); }
    const TabStop& at(int i) const { return stops_[size_t(i)]; }
    bool operator==(const CTabStopList& o) const { return stops_ == o.stops_; }

private:
    std::vector<TabStop> stops_;
};

// "%.0f mm" of twips x 0.0176 (metric), else "%.2f inch".
QString lengthText(int twips, bool metric);
// The leading number times the unit's factor ("inch", "in", the inch sign 1440; "mm"; "cm"),
// without a unit that of the mode; truncated to twips. A text without a number is 0. The period
// and the given decimal symbol (the one the numeric fields type) both mark the decimals.
int lengthFromText(const QString& text, bool metric, char decimal = '.');
// The opener takes a dialog's interval only from 0 up to, not including, 14400.
inline bool acceptableTabInterval(int twips) { return twips >= 0 && twips < 14400; }

// The numeric edit field: its text, the caret and selection, and whether a key passes.
struct NumericField {
    QByteArray text;
    int selStart = 0, selEnd = 0;  // caret = selStart when nothing is selected
    bool negativesAllowed = true;
    int maxDecimals = 6;
    char decimal = '.', negative = '-';
};
enum class NumericKey { Copy, Cut, Paste, Digit, Decimal, Minus, Space, Navigation, Other };
enum class KeyVerdict { Allowed, RefusedBeep, RefusedSilent };
KeyVerdict numericKeyVerdict(const NumericField& f, NumericKey key);
// The pasted text reduced to a number and put in place of the selection; false (a beep, no
// change) when nothing is left or the sign is in the wrong place.
bool numericPaste(NumericField& f, const QByteArray& clipboard);

}  // namespace tape
