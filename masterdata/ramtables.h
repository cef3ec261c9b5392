#pragma once
// Helpers shared by the in-memory tables (customers, suppliers, products, departments, production
// centres): their element access, text and number rules, and the exchange sort they share.
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <QVariant>
#include <functional>
#include <vector>

namespace ram {

// Removes leading and trailing blanks (U+0020) only.
QString trimSpaces(const QString& text);
// The look-up key of a text: upper-cased (and with trim, its outer spaces cut, as trimSpaces).
// A plain ASCII text is upper-cased as it is copied; anything else goes through QString::toUpper.
QString upperKey(const QString& text, bool trim);

// A number rounded to the nearest integer, halves to the even neighbour; AppError 6 (overflow)
// outside the 32-bit range.
qint32 toInt32(double value);

// Column values with Null read as empty, 0 or false.
QString text(const QVariant& v);
double number(const QVariant& v);
// An amount column: Null and what is no number read as 0, a number to four decimals.
platform::Currency money(const QVariant& v);
qint32 int32(const QVariant& v);
bool flag(const QVariant& v);
// The same rules on a cell of rows read straight from the file.
// As Rows::text; a plain ASCII text is copied without the UTF-8 decoder (a load's hundred thousand
// texts spent more in the decoder than in reading them).
QString text(const platform::Rows& r, int column);
// The text of stored UTF-8 bytes, as QString::fromUtf8 gives it.
QString textOfUtf8(QByteArrayView bytes);
inline double number(const platform::Rows& r, int column) { return r.number(column); }
platform::Currency money(const platform::Rows& r, int column);
qint32 int32(const platform::Rows& r, int column);
inline bool flag(const platform::Rows& r, int column) { return !r.isNull(column) && r.number(column) != 0; }

// True when the cell is Null or its text is empty or only blanks (U+0020).
bool isBlank(const platform::Rows& r, int column);

// The texts of one column of a load, each read as Rows::text reads it. A text that repeats down the
// column (a town, a postal code, a unit of measure) is made once and shared by the records that
// hold it; a column whose texts keep differing is read plainly after its first few hundred rows.
class SharedTexts {
public:
    QString text(const platform::Rows& r, int column);
    QString text(const platform::RawRow& r, int column);

private:
    struct Recent {
        QByteArray utf8;
        QString text;
    };
    std::array<Recent, 64> recent_;  // by a hash of the stored bytes
    int misses_ = 0, hits_ = 0;
    bool plain_ = false;
};

// The platform's zero date (30 December 1899, 00:00) and 1 January 2001 ("01/01/01").
QDateTime zeroDate();
QDateTime defaultDate2001();

// A text read as a number in the station's number format; nothing when it is no number.
bool regionalValue(const QString& text, double* value);

// AppError 9 (subscript out of range) unless 0 <= index < size.
void checkIndex(qsizetype index, qsizetype size);

// The order the system's exchange sort leaves n elements in: for each i, every later j whose key
// sorts strictly before the key now at i is exchanged with it. rank gives each element's key as a
// rank (equal keys, equal ranks). Returns, for each position, the element that ends there;
// *lastMoved (when given) is the element the last exchange moved to the lower position, -1 when
// nothing moved.
std::vector<int> exchangeSortOrder(const std::vector<int>& rank, int* lastMoved = nullptr);

// exchangeSortOrder of texts compared by code unit (operator<). A table sorted but for its last
// element (one appended since the last sort) is worked out from the keys alone: each pass then
// exchanges at most with the last position.
std::vector<int> exchangeSortOrderOfKeys(const std::vector<QString>& keys, int* lastMoved = nullptr);

// Ranks of keys for exchangeSortOrder, by the given strict order.
std::vector<int> ranksOf(const std::vector<QString>& keys, const std::function<bool(const QString&, const QString&)>& less);

}  // namespace ram
