#include "reports/takings/takingsshared.h"
#include "core/forms/listviewrows.h"

#include "cashdesk/takings/orderhistorylist.h"
#include "cashdesk/takings/takings.h"
#include "core/forms/progresssteps.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "reports/takings/takingstotals.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/settings/zoridini.h"
#include "core/data/databaseset.h"
#include "core/forms/comboentries.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "core/base/businessday.h"
#include "masterdata/departments.h"
#include "platform/unitofwork.h"
#include "platform/database.h"
#include "platform/rowsalongside.h"
#include "printing/previewloader.h"
#include "restaurant/orders/scannedcodes.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <vector>
#include <memory>
#include <QComboBox>
#include <QScopeGuard>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSqlQuery>

using platform::Currency;

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString numberText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }
QString amountText(const QVariant& v) { return v.isNull() ? QString() : amountDisplay(centsFromStored(v)); }

QDateTime dateTime(const QVariant& v) { return v.isNull() ? QDateTime() : platform::dateTimeValue(v); }

QString dateText(const QVariant& v, const QString& form = QString()) {
    const QDateTime d = dateTime(v);
    if (!d.isValid()) return QString();
    return form.isEmpty() ? regionalShortDate(d.date()) : d.date().toString(form);
}

// "dd/MM/yy", without a format parse per row for the usual years.
QString shortYearDate(const QDate& d) {
    if (d.year() >= 1000 && d.year() <= 9999) return regionalShortDate(d).remove(6, 2);
    return d.toString(QStringLiteral("dd/MM/yy"));
}

// A time kept as text or as a Date/Time value: "hh:mm:ss"; empty when it holds none.
QString timeText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.metaType().id() == QMetaType::QString) {  // already "hh:mm:ss", as the till writes it: kept as it is
        const QString t = v.toString();
        const auto two = [&t](int at, int below) {
            const char16_t a = t[at].unicode(), b = t[at + 1].unicode();
            return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' && (a - u'0') * 10 + (b - u'0') < below;
        };
        if (t.size() == 8 && t[2] == u':' && t[5] == u':' && two(0, 24) && two(3, 60) && two(6, 60)) return t;
    }
    try {
        const QTime t = readTimeOfDay(v.toString());
        if (t.isValid()) return t.toString(QStringLiteral("hh:mm:ss"));
    } catch (...) {
    }
    return QString();
}

// A set text filter the field does not meet.
bool rejects(const QString& filter, const RecordProdottoRam* p, QString RecordProdottoRam::*field) {
    if (filter.trimmed().isEmpty()) return false;
    return !(p && (p->*field).contains(filter, Qt::CaseInsensitive));
}

}  // namespace

double quantityReadBack(double v) {
    if (v != 0 && v == std::trunc(v) && std::fabs(v) < 1e15) return v;  // a whole number's text is exact
    static thread_local QHash<quint64, double> readBack;
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    auto it = readBack.constFind(bits);
    if (it == readBack.constEnd()) {
        if (readBack.size() > 100000) readBack.clear();
        it = readBack.insert(bits, cellNumber(regionalNumberText(v)));
    }
    return *it;
}
bool amountTextsReadBack() {
    for (const Currency a : {Currency::fromText(QStringLiteral("1234567.89")), Currency::fromText(QStringLiteral("-0.05"))})
        if (cellAmount(amountRegionalText(a)) != a) return false;
    return true;
}

void TextSum::start(const QString& text, bool amount, std::optional<double> quantity) {
    text_ = text;
    if (amount) a_ = cellAmount(text);
    else millionths_ = quantityMillionths(quantity.value_or(cellNumber(text)));
    changed_ = false;
}

void TextSum::addQuantity(double q, std::int64_t lines) {
    changed_ = true;
    millionths_ += quantityMillionths(q) * lines;
}

void TextSum::addMillionths(std::int64_t millionths) {
    changed_ = true;
    millionths_ += millionths;
}

void TextSum::addAmount(Currency a, bool exact) {
    changed_ = true;
    if (exact) {
        a_ += a;
        return;
    }
    text_ = amountRegionalText(a_ + a);
    a_ = cellAmount(text_);
}

QString TextSum::quantityText() const { return changed_ ? regionalNumberText(double(millionths_) / 1e6) : text_; }
QString TextSum::amountText(bool exact) const { return changed_ && exact ? amountRegionalText(a_) : text_; }

// Every line of no product (a discount, an amount keyed on the till, a product since deleted)
// goes to department 0, with the products of no department.
qint16 departmentKey(const ShownSaleLine& line) { return line.product ? line.product->CodReparto : 0; }

QString departmentLabel(const ShownSaleLine& line) {
    // Code 0 is named by the discount word whichever of its lines comes first.
    if (departmentKey(line) == 0) return parolaChiave(QStringLiteral("Sconto")).toUpper();
    return line.product->NomeReparto;
}

namespace {

const QString kSaleLineColumns = QStringLiteral(
    "ID, DataCarico, OraCarico, CodBarre, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, Causale, NumOrdineCliente, "
    "CodCliente, CodFornitore, DataScadenza, NumLotto, Note, IdOrdine, Stato, TipoDocumento, NumDocumento, DataDocumento");

// The same positions, with only what the pass reads when the rows are made on demand.
const QString kSaleLinePassColumns = QStringLiteral(
    "NULL, DataCarico, OraCarico, CodBarre, Quantità, um, NULL, PrezzoAcquisto, PrezzoVendita, Causale, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL, Stato, TipoDocumento, NumDocumento, NULL");

template <class Row>
const RecordProdottoRam* productOf(const Row& r) {
    const int pi = r[3].isNull() ? 0 : cercacampoprodotti(text(r[3]), 0);
    return pi > 0 ? &ProdottiRam()[pi] : nullptr;
}

// A quantity's cell text, made once for each value in each language (the rows made on demand and
// the prints of a year's lines hold few values).
QString quantityText(double v) {
    static thread_local QHash<QPair<bool, quint64>, QString> texts;
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const QPair<bool, quint64> key{regionalMarks().decimal == QLatin1Char(','), bits};
    auto it = texts.constFind(key);
    if (it == texts.constEnd()) {
        if (texts.size() > 100000) texts.clear();
        it = texts.insert(key, regionalNumberText(v));
    }
    return *it;
}

// A cell of a sale line's row that the totals read (r: the columns of kSaleLineColumns; day and
// time its day and "hh:mm"); null for a cell of no such column.
QString saleLineTotalsCell(int c, const QVariantList& r, const QDate& day, const QString& time) {
    switch (c) {
    case 1: return day.isValid() ? shortYearDate(day) : QString("");
    case 2: return time;
    case 7: return r[4].isNull() ? QString("") : quantityText(r[4].toDouble());
    case 8: return text(r[5]);
    case 11:
        if (r[7].isNull() || r[4].isNull()) return QString("");
        return amountDisplay(centsHalfEven(Currency::fromVariant(r[7]) * r[4].toDouble()));
    case 12: return r[8].isNull() ? QString("") : amountDisplay(centsHalfEven(Currency::fromVariant(r[8])));
    case 23: return text(r[17]);
    case 25: return text(r[3]);
    case 26: return text(r[18]);
    case 27: return text(r[19]);
    default: return QString();
    }
}
constexpr int kSaleLineTotalsCells[] = {1, 2, 7, 8, 11, 12, 23, 25, 26, 27};

// The cells of a sale line's row the totals read.
ListItem saleLineTotalsCells(const QVariantList& r, const QDate& day, const QString& time) {
    ListItem it;
    for (int c : kSaleLineTotalsCells) it.setSubItems(c, saleLineTotalsCell(c, r, day, time));
    return it;
}

// The same cells as the totals read them back, as numbers (see TakingsSaleLine): no text made.
template <class Row>
TakingsSaleLine saleLineTotals(const Row& r, const QDate& day, const QString& time) {
    TakingsSaleLine l;
    if (!r[4].isNull()) l.quantity = quantityReadBack(r[4].toDouble());
    if (!r[8].isNull()) l.sale = centsHalfEven(Currency::fromVariant(r[8]));
    if (!r[7].isNull() && !r[4].isNull()) l.purchase = centsHalfEven(Currency::fromVariant(r[7]) * r[4].toDouble());
    l.unit = text(r[5]);
    l.payment = text(r[17]);
    l.barcode = text(r[3]);
    l.kind = text(r[18]);
    l.documentNumber = text(r[19]);
    l.day = day;
    l.time = time;
    return l;
}

// The description a sale line's row shows: its product's, else what the line was (r: the
// barcode and the causal at the positions of kSaleLineColumns).
QString saleLineDescription(const QVariant& barcode, const QVariant& causal, const RecordProdottoRam* p, const QString& discount) {
    const QString description = p ? p->Descrizione : QString();
    if (!description.trimmed().isEmpty()) return description;
    if (text(causal) == QLatin1String("Battuta Diretta")) return Traduci(QStringLiteral("Tastiera Cassa"));
    if (!barcode.isNull() && text(barcode).isEmpty()) return discount;
    return QStringLiteral("*** Prod. Eliminato");
}

// A number cell of the list as the totals read it: "0" for what is no number.
QString numberCell(const QString& cell) { return isRegionalNumber(cell) ? cell : QStringLiteral("0"); }

// A cell of a sale line's row that the totals do not read (r: the columns of kSaleLineColumns; p
// its product, read by the description alone).
QString saleLineOtherCell(int c, const QVariantList& r, const RecordProdottoRam* p, const QString& discount) {
    switch (c) {
    case 0: return text(r[0]);
    case 3: return saleLineDescription(r[3], r[9], p, discount);
    case 4: return shownKind(text(r[9]));  // the causal and the kind in the station's words
    case 26: return shownKind(text(r[18]));
    case 5: return text(r[10]);
    case 10: return numberText(r[6]);  // the stock in the station's form, as the quantity
    case 16: {
        bool numeric = false;
        const qint64 customer = r[11].toLongLong(&numeric);
        return numeric && !r[11].isNull() ? CercaCodCliente(qint32(customer)) : QStringLiteral("0");
    }
    case 17: {
        bool numeric = false;
        r[12].toLongLong(&numeric);
        return numeric && !r[12].isNull() ? text(r[12]) : QStringLiteral("0");
    }
    case 19: return dateText(r[13]);
    case 20: return text(r[14]);
    case 21: return text(r[15]);
    case 22: return text(r[16]);
    case 28: return dateText(r[20]);  // the document's date; empty when it holds none
    default: return QString();
    }
}
constexpr int kSaleLineOtherCells[] = {3, 4, 26, 5, 10, 16, 17, 19, 20, 21, 22, 28};

// The product's size, colour and material a row shows in cells 13 to 15 (none without a product).
constexpr int kProductDetailCells[] = {13, 14, 15};
bool isProductDetailCell(int c) { return c >= 13 && c <= 15; }
QString productDetailCell(int c, const RecordProdottoRam* p) {
    if (!p) return QString("");
    switch (c) {
    case 13: return p->Taglia;
    case 14: return p->Colore;
    case 15: return p->TipoMateriale;
    default: return QString("");
    }
}

// The list row of a sale line: its totals' cells and the rest.
ListItem saleLineRow(const QVariantList& r, const RecordProdottoRam* p, const QDate& day, const QString& time,
                     const QString& discount, bool productDetails) {
    ListItem it = saleLineTotalsCells(r, day, time);
    it.Text = saleLineOtherCell(0, r, p, discount);
    for (int c : kSaleLineOtherCells) it.setSubItems(c, saleLineOtherCell(c, r, p, discount));
    if (productDetails)
        for (int c : kProductDetailCells) it.setSubItems(c, productDetailCell(c, p));
    for (int k = 1; k <= 28; ++k)
        if (it.SubItems(k).isNull()) it.setSubItems(k, QString(""));
    return it;
}

// The columns of kSaleLineColumns each cell of the row reads (bit k: column k).
quint32 saleLineColumnsOfCell(int c) {
    constexpr quint32 day = 1u << 1, time = 1u << 2, barcode = 1u << 3, quantity = 1u << 4, causal = 1u << 9;
    switch (c) {
    case 0: return 1u << 0;
    case 1: return day;
    case 2: return time;
    case 3: return barcode | causal;
    case 4: return causal;
    case 5: return 1u << 10;
    case 7: return quantity;
    case 8: return 1u << 5;
    case 10: return 1u << 6;
    case 11: return quantity | 1u << 7;
    case 12: return 1u << 8;
    case 16: return 1u << 11;
    case 17: return 1u << 12;
    case 19: return 1u << 13;
    case 20: return 1u << 14;
    case 21: return 1u << 15;
    case 22: return 1u << 16;
    case 23: return 1u << 17;
    case 25: return barcode;
    case 26: return 1u << 18;
    case 27: return 1u << 19;
    case 28: return 1u << 20;
    default: return 0;
    }
}

// The filters the database cannot apply: the products' texts and the business days.
bool filtersInMemory(const SaleLineFilters& f) {
    return !f.product.trimmed().isEmpty() || !f.genre.trimmed().isEmpty() || !f.department.trimmed().isEmpty() || f.businessDays;
}

// The cells the sums read: barcode, quantity, unit, purchase and sale price, state, kind.
const QString kSaleLineGroupKey = QStringLiteral("CodBarre, Quantità, um, PrezzoAcquisto, PrezzoVendita, Stato, TipoDocumento");
constexpr int kSaleLineGroupKeyColumns = 7;
constexpr bool kSaleLineGroupKeyTexts[kSaleLineGroupKeyColumns] = {true, false, true, false, false, true, true};  // text columns
// The cells of a pass's rows (the row's key, then kSaleLineGroupKey) whose bytes it reads whatever
// they hold: the text columns.
constexpr std::uint64_t kPassTextCells = [] {
    std::uint64_t cells = 0;
    for (int c = 0; c < kSaleLineGroupKeyColumns; ++c)
        if (kSaleLineGroupKeyTexts[c]) cells |= std::uint64_t(1) << (c + 1);
    return cells;
}();

// Those values as one key, a number by its bits (no formatting per line): lines of the same
// stored cells make the same key. Written into a buffer that keeps its room from line to line;
// a cell's type is asked once for a text, twice for a number.
class CellKey {
public:
    void clear() { size_ = 0; }
    template <class Cell>
    void add(const Cell& cell) {
        if (cell.isText()) {
            const QByteArrayView b = cell.bytes();
            const auto n = quint32(b.size());
            char* p = room(1 + sizeof n + size_t(n));
            *p = '\2';
            std::memcpy(p + 1, &n, sizeof n);
            if (n) std::memcpy(p + 1 + sizeof n, b.data(), n);
        } else if (cell.isNull()) {
            *room(1) = '\1';
        } else {
            const double d = cell.real();
            char* p = room(1 + sizeof d);
            *p = '\3';
            std::memcpy(p + 1, &d, sizeof d);
        }
    }
    // A cell of a text column (its numbers are stored as text): the same key as add() gives it,
    // read in one call.
    template <class Cell>
    void addText(const Cell& cell) {
        const QByteArrayView b = cell.bytes();
        if (!b.data()) {  // NULL
            *room(1) = '\1';
            return;
        }
        const auto n = quint32(b.size());
        char* p = room(1 + sizeof n + size_t(n));
        *p = '\2';
        std::memcpy(p + 1, &n, sizeof n);
        if (n) std::memcpy(p + 1 + sizeof n, b.data(), n);
    }
    // The cells of kSaleLineGroupKey from column first of a row on: the texts by their bytes, the
    // numbers as stored.
    template <class Row>
    void addGroupKey(const Row& row, int first, int from = 1) {
        for (int c = from; c <= kSaleLineGroupKeyColumns; ++c) {
            const auto cell = row.cell(first + c - 1);
            if (kSaleLineGroupKeyTexts[c - 1]) addText(cell);
            else add(cell);
        }
    }
    // The key as it stands, valid until the next change.
    QByteArrayView bytes() const { return QByteArrayView(bytes_.data(), qsizetype(size_)); }

private:
    char* room(size_t n) {
        if (size_ + n > bytes_.size()) [[unlikely]]
            grow(n);
        char* p = bytes_.data() + size_;
        size_ += n;
        return p;
    }
    [[gnu::noinline]] void grow(size_t n) { bytes_.resize(std::max(bytes_.size() * 2, size_ + n)); }
    std::vector<char> bytes_ = std::vector<char>(256);
    size_t size_ = 0;
};

// Keys of stored bytes and their numbers, for a pass that looks a key up at every line: the keys
// kept in one buffer, found by a hash of their words in an open table (a line's look-up costs a
// few dozen instructions where a hash of byte arrays costs hundreds).
class BytesIndex {
public:
    // The hash a key is found by.
    static quint64 hash(QByteArrayView key) {
        const char* p = key.data();
        size_t n = size_t(key.size());
        quint64 h = 0x9E3779B97F4A7C15ull ^ n;
        const auto mix = [&h](quint64 w) {
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        };
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        if (n) {
            quint64 w = 0;
            std::memcpy(&w, p, n);
            mix(w);
        }
        return h ^ (h >> 29);
    }
    // The number given to key, or -1.
    int find(QByteArrayView key) const {
        if (slots_.empty()) return -1;
        const quint64 h = hash(key);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.value < 0) return -1;
            if (s.hash == h && equal(s, key)) return s.value;
        }
    }
    // Gives key the number value (a key not there yet).
    void insert(QByteArrayView key, int value) {
        if ((count_ + 1) * 2 > slots_.size()) rehash();
        const quint64 h = hash(key);
        size_t i = h & mask_;
        while (slots_[i].value >= 0) i = (i + 1) & mask_;
        slots_[i] = {h, store_.size(), size_t(key.size()), value};
        store_.append(key.data(), size_t(key.size()));
        ++count_;
    }

private:
    struct Slot {
        quint64 hash = 0;
        size_t at = 0, size = 0;  // the key's bytes in store_
        int value = -1;           // -1: free
    };
    bool equal(const Slot& s, QByteArrayView key) const {
        return s.size == size_t(key.size()) && (s.size == 0 || std::memcmp(store_.data() + s.at, key.data(), s.size) == 0);
    }
    void rehash() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.value < 0) continue;
            size_t i = s.hash & mask_;
            while (slots_[i].value >= 0) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0, count_ = 0;
    std::string store_;
};

// A day cell compared with the one before it, as stored (a text's bytes, a number's value).
class SameDay {
public:
    template <class Cell>
    bool same(const Cell& cell) {
        if (cell.isText()) {
            const QByteArrayView b = cell.bytes();
            if (kind_ == 2 && QByteArrayView(text_) == b) return true;
            kind_ = 2;
            text_ = b.toByteArray();
            return false;
        }
        const bool null = cell.isNull();
        const double d = null ? 0 : cell.real();
        const int kind = null ? 1 : 3;
        if (kind_ == kind && (null || std::memcmp(&d, &real_, sizeof d) == 0)) return true;
        kind_ = kind;
        real_ = d;
        return false;
    }

private:
    int kind_ = 0;  // none yet, NULL, text, number
    QByteArray text_;
    double real_ = 0;
};

// A line's barcode as the lists take it: its product (none for no barcode or one no product has),
// and whether it is a receipt's discount (the movement of an empty barcode).
const RecordProdottoRam* productOfBarcode(const QVariant& barcode) {
    const int pi = barcode.isNull() ? 0 : cercacampoprodotti(text(barcode), 0);
    return pi > 0 ? &ProdottiRam()[pi] : nullptr;
}
bool isDiscountBarcode(const QVariant& barcode) { return !barcode.isNull() && text(barcode).isEmpty(); }
// A line's stored quantity and sale price as the department list takes them.
std::optional<double> shownQuantityOf(const QVariant& quantity) {
    return quantity.isNull() ? std::nullopt : std::optional(quantity.toDouble());
}
std::optional<Currency> shownSaleOf(const QVariant& price) {
    return price.isNull() ? std::nullopt : std::optional(centsHalfEven(Currency::fromVariant(price)));
}

// The cells a period's lines repeat, each distinct one read once, for a pass over the lines of
// kSaleLineGroupKey (from column 1 of its rows): the barcodes with their products, the stored
// quantity and prices, and the unit, state and kind together; a line is then handed on by its
// places in these tables (a year holds a million lines and hardly two alike, few of each cell).
class PassTables {
public:
    struct Barcode {
        QVariant value;
        QString text;
        const RecordProdottoRam* product;
        bool discount;    // the movement of an empty barcode
        int firstPlace;   // its first line's, from 1
        bool kept;        // by the filters on the products' texts
    };
    struct Value {  // a stored quantity, purchase and sale price
        QVariant storedQuantity, price;
        std::optional<double> shownQuantity;
        std::optional<Currency> shownSale;
        double quantity = 0;  // as its text reads back
        Currency purchase, sale;
    };
    struct Words {
        size_t unit, state, kind;  // places in texts
    };
    struct Text {
        QVariant value;
        QString text;
        bool numbered;  // an invoice's or a receipt's kind: its lines read with their number
    };
    std::vector<Barcode> barcodes;
    std::vector<Value> values;
    std::vector<Words> words;
    std::vector<Text> texts;

    // The place of the row's barcode; a new one found as a product, first at place, and kept as
    // keep tells (all when none).
    template <class Row>
    int barcode(const Row& k, int place, const std::function<bool(const RecordProdottoRam*)>& keep = {}) {
        const auto c = k.cell(1);
        // Most barcodes are a few digits: found by their number and length, their bytes not compared.
        const std::optional<quint64> digits = c.isText() ? digitsKey(c.bytes()) : std::nullopt;
        int b = -1;
        if (digits) {
            b = byDigits_.find(*digits);
        } else {
            cell_.clear();
            cell_.addText(c);
            b = barcodeOf_.find(cell_.bytes());
        }
        if (b >= 0) return b;
        b = int(barcodes.size());
        if (digits) byDigits_.insert(*digits, b);
        else barcodeOf_.insert(cell_.bytes(), b);
        const QVariant value = k.value(1);
        const RecordProdottoRam* p = productOfBarcode(value);
        barcodes.push_back({value, text(value), p, isDiscountBarcode(value), place, !keep || keep(p)});
        const Barcode& made = barcodes.back();
        hot_.push_back({p, made.discount, made.kept, false});
        return b;
    }
    template <class Row>
    int value(const Row& k) {
        cell_.clear();
        for (int c : {2, 4, 5}) cell_.add(k.cell(c));
        int v = valueOf_.find(cell_.bytes());
        if (v >= 0) return v;
        v = int(values.size());
        valueOf_.insert(cell_.bytes(), v);
        Value& n = values.emplace_back();
        const QVariant quantity = k.value(2), purchase = k.value(4), sale = k.value(5);
        n.quantity = quantity.isNull() ? 0 : quantityReadBack(quantity.toDouble());
        n.shownQuantity = shownQuantityOf(quantity);
        n.shownSale = shownSaleOf(sale);
        if (n.shownSale) n.sale = *n.shownSale;
        if (!purchase.isNull() && !quantity.isNull()) n.purchase = centsHalfEven(Currency::fromVariant(purchase) * quantity.toDouble());
        n.storedQuantity = quantity;
        n.price = sale;
        return v;
    }
    template <class Row>
    int wordsOf(const Row& k) {
        cell_.clear();
        for (int c : {3, 6, 7}) cell_.addText(k.cell(c));
        int w = wordsOf_.find(cell_.bytes());
        if (w >= 0) return w;
        w = int(words.size());
        wordsOf_.insert(cell_.bytes(), w);
        words.push_back({textAt(k, 3), textAt(k, 6), textAt(k, 7)});
        return w;
    }
    // The line those places stand for, as the totals read it, set in l where it changed; the
    // barcode's text given at its first line only (its place stands for it).
    void totals(TakingsSaleLine& l, int b, int v, int w) {
        const Value& value = values[size_t(v)];
        const Words& t = words[size_t(w)];
        l.quantity = value.quantity;
        l.purchase = value.purchase;
        l.sale = value.sale;
        if (t.unit != unit_) l.unit = texts[unit_ = t.unit].text;
        if (t.state != state_) l.payment = texts[state_ = t.state].text;
        if (t.kind != kind_) l.kind = texts[kind_ = t.kind].text;
        l.barcodeRef = b;
        Hot& hot = hot_[size_t(b)];
        if (!hot.handedOn) {
            l.barcode = barcodes[size_t(b)].text;
            hot.handedOn = true;
        } else if (!l.barcode.isEmpty()) {
            l.barcode.clear();
        }
    }
    // A line of no product, of an invoice or of a receipt: the totals read it with its day, time and number.
    bool detail(int b, int w) const { return !hot_[size_t(b)].product || texts[words[size_t(w)].kind].numbered; }
    // The product of the barcode at b, and whether the filters keep it: read on every line.
    const RecordProdottoRam* product(int b) const { return hot_[size_t(b)].product; }
    bool kept(int b) const { return hot_[size_t(b)].kept; }
    ShownSaleLine shown(int b, int v) const {
        ShownSaleLine line;
        line.product = hot_[size_t(b)].product;
        line.discount = hot_[size_t(b)].discount;
        line.quantity = values[size_t(v)].shownQuantity;
        line.sale = values[size_t(v)].shownSale;
        return line;
    }
    // The line those places stand for as the totals read it whole: its barcode's text at every
    // line, no reader's number (its day, time and number left to the caller).
    TakingsSaleLine line(int b, int v, int w) const {
        const Value& value = values[size_t(v)];
        const Words& t = words[size_t(w)];
        TakingsSaleLine l;
        l.quantity = value.quantity;
        l.purchase = value.purchase;
        l.sale = value.sale;
        l.unit = texts[t.unit].text;
        l.payment = texts[t.state].text;
        l.kind = texts[t.kind].text;
        l.barcode = barcodes[size_t(b)].text;
        return l;
    }
    // The barcodes and values as the list's lines name them.
    void list(ListedSaleLines& listed) const {
        listed.barcodes.reserve(barcodes.size());
        for (const Barcode& b : barcodes) listed.barcodes.push_back(b.value);
        listed.values.reserve(values.size());
        for (const Value& v : values) listed.values.push_back({v.storedQuantity, v.price});
    }

private:
    // An open table of numbers.
    class NumberIndex {
    public:
        int find(quint64 key) const {
            if (slots_.empty()) return -1;
            for (size_t i = spread(key) & mask_;; i = (i + 1) & mask_) {
                if (slots_[i].value < 0) return -1;
                if (slots_[i].key == key) return slots_[i].value;
            }
        }
        void insert(quint64 key, int value) {
            if ((count_ + 1) * 2 > slots_.size()) {
                std::vector<Slot> old = std::move(slots_);
                slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
                mask_ = slots_.size() - 1;
                for (const Slot& s : old)
                    if (s.value >= 0) place(s);
            }
            place({key, value});
            ++count_;
        }

    private:
        struct Slot {
            quint64 key = 0;
            int value = -1;  // -1: free
        };
        static size_t spread(quint64 key) {
            key *= 0x9E3779B97F4A7C15ull;
            return size_t(key ^ (key >> 31));
        }
        void place(const Slot& s) {
            size_t i = spread(s.key) & mask_;
            while (slots_[i].value >= 0) i = (i + 1) & mask_;
            slots_[i] = s;
        }
        std::vector<Slot> slots_;
        size_t mask_ = 0, count_ = 0;
    };
    // A text of 1 to 17 digits as its number and length (leading zeros kept apart), or none.
    static std::optional<quint64> digitsKey(QByteArrayView b) {
        if (b.isEmpty() || b.size() > 17) return std::nullopt;
        quint64 n = 0;
        for (const char ch : b) {
            if (ch < '0' || ch > '9') return std::nullopt;
            n = n * 10 + quint64(ch - '0');
        }
        return n * 32 + quint64(b.size());
    }
    template <class Row>
    size_t textAt(const Row& k, int c) {
        CellKey key;
        key.addText(k.cell(c));
        int t = textOf_.find(key.bytes());
        if (t < 0) {
            t = int(texts.size());
            textOf_.insert(key.bytes(), t);
            const QVariant v = k.value(c);
            texts.push_back({v, text(v), numberedWords_.contains(text(v).toUpper())});
        }
        return size_t(t);
    }
    // What every line reads of its barcode, apart and small (a year's tens of thousands of barcodes
    // read in the lines' order: each entry of barcodes was a cache miss).
    struct Hot {
        const RecordProdottoRam* product;
        bool discount, kept;
        bool handedOn;  // its text given to onDemand
    };
    std::vector<Hot> hot_;
    const QStringList numberedWords_ = numberedKindTexts();
    CellKey cell_;
    BytesIndex barcodeOf_, valueOf_, wordsOf_, textOf_;
    NumberIndex byDigits_;
    size_t unit_ = SIZE_MAX, state_ = SIZE_MAX, kind_ = SIZE_MAX;  // the texts last set in a line
};

// The lines of no product and of invoices and receipts, which the totals read with their day, time
// and document number, summed into sets of like lines: like lines are those of the same stored
// cells (the pass's places of their barcode, values and words, and their day, time and number as
// stored). Each set keeps those places and its newest row; each day, time and number met is made
// into what the totals read once (a year's invoice lines hardly collapse, and a set of values each
// cost more than its lines' sums).
class DetailSets {
public:
    struct Set {
        int barcode, value, words, day, time, number;
        std::int64_t lines;
        qint64 newest;
    };
    std::vector<Set> sets;

    // The line of row key at those places, its day, time and number the row's cells at columns
    // day, day + 1 and day + 2.
    template <class Row>
    void add(const Row& row, int day, int b, int v, int w, qint64 key) {
        const Set s{b, v, w, cellPlace(row, day, Made::Day), cellPlace(row, day + 1, Made::Time), cellPlace(row, day + 2, Made::Number), 1,
                    key};
        const quint64 h = hashOf(s);
        if ((sets.size() + 1) * 2 > slots_.size()) {
            slots_.assign(std::max<size_t>(1024, slots_.size() * 2), -1);
            for (size_t i = 0; i < sets.size(); ++i) place(hashOf(sets[i]), int(i));
        }
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask; slots_[i] >= 0; i = (i + 1) & mask) {
            Set& at = sets[size_t(slots_[i])];
            if (at.barcode == s.barcode && at.value == s.value && at.words == s.words && at.day == s.day && at.time == s.time &&
                at.number == s.number) {
                ++at.lines;
                at.newest = std::max(at.newest, key);
                return;
            }
        }
        place(h, int(sets.size()));
        sets.push_back(s);
    }
    // The set's cells as the totals read them: its day, "hh:mm" and number.
    QDate day(const Set& s) const { return days_[size_t(s.day)]; }
    const QString& time(const Set& s) const { return times_[size_t(s.time)]; }
    const QString& number(const Set& s) const { return numbers_[size_t(s.number)]; }

private:
    // A day, time or number cell's place among those met, made into what the totals read once.
    enum class Made { Day, Time, Number };
    template <class Row>
    int cellPlace(const Row& row, int column, Made made) {
        BytesIndex& of = made == Made::Day ? dayOf_ : made == Made::Time ? timeOf_ : numberOf_;
        key_.clear();
        key_.add(row.cell(column));
        int at = of.find(key_.bytes());
        if (at >= 0) return at;
        const QVariant v = row.value(column);
        if (made == Made::Day) {
            at = int(days_.size());
            days_.push_back(v.isNull() ? QDate() : dateTime(v).date());
        } else if (made == Made::Time) {
            at = int(times_.size());
            times_.push_back(timeText(v).left(5));
        } else {
            at = int(numbers_.size());
            numbers_.push_back(text(v));
        }
        of.insert(key_.bytes(), at);
        return at;
    }
    static quint64 hashOf(const Set& s) {
        quint64 h = 0x9E3779B97F4A7C15ull;
        for (int x : {s.barcode, s.value, s.words, s.day, s.time, s.number}) {
            h = (h ^ quint64(quint32(x))) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    }
    void place(quint64 h, int set) {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] >= 0) i = (i + 1) & mask;
        slots_[i] = set;
    }
    std::vector<int> slots_;  // places in sets, -1 free
    CellKey key_;
    BytesIndex dayOf_, timeOf_, numberOf_;
    std::vector<QDate> days_;
    std::vector<QString> times_, numbers_;
};

// The period's unload lines in the list's order with the cells of its rows: a print reads the
// listed ones in this one statement.
// A reading of some cells selects only the columns they read, the others NULL in their places:
// the print's sums (the quantity and the sale) come from the index on the day and time alone.
OrderedRecords listedInOrder(const BoundConditions& where, std::function<void(const platform::RawRow&, ListItem&)> raw,
                             std::function<std::shared_ptr<OrderedRecords::StoredCells>()> storedCells) {
    const QString rest = QStringLiteral(" FROM MovimentiScarico WHERE ") + where.sql() + QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID");
    const auto sqlOfCells = [rest](const std::vector<int>& cells) {
        quint32 read = 0;
        for (int c : cells) read |= saleLineColumnsOfCell(c);
        const QStringList columns = kSaleLineColumns.split(QStringLiteral(", "));
        OrderedRecords::CellsStatement statement{QStringLiteral("SELECT rowid")};
        for (int k = 0; k < columns.size(); ++k) {
            const bool reads = read & (1u << k);
            statement.sql += QStringLiteral(", ") + (reads ? columns[k] : QStringLiteral("NULL"));
            if (!reads) statement.nullColumns |= std::uint64_t(1) << (k + 1);  // after the rowid
        }
        statement.sql += rest;
        return statement;
    };
    return {QStringLiteral("SELECT rowid, ") + kSaleLineColumns + rest, where.values(), std::move(raw), std::move(storedCells), sqlOfCells,
            1 + int(kSaleLineColumns.count(QLatin1Char(','))) + 1};
}

// The cells of the unload lines a reading of some cells asks for, each made from the columns it
// reads, as the whole row has it (a customer's name or a product's description looked up only
// when asked), and kept by the stored values it was made of: a year's lines repeat their days,
// times, products, amounts and customers, each made once (a thousand kept a cell, the last one
// met first).
class SaleLineStoredCells final : public OrderedRecords::StoredCells {
public:
    SaleLineStoredCells(QString discount, bool productDetails) : discount_(std::move(discount)), productDetails_(productDetails) {}
    void key(const platform::StoredRow& b, int c, std::string& key) override {
        key.clear();
        if (c < 0 || c > 28) return;
        const quint32 columns = productDetails_ && isProductDetailCell(c) ? saleLineColumnsOfCell(25) : saleLineColumnsOfCell(c);
        for (quint32 left = columns; left != 0; left &= left - 1) b.cell(std::countr_zero(left) + 1).appendKey(key);
    }
    QString text(const platform::StoredRow& b, int c, const std::string& key) override {
        if (c < 0 || c > 28) return QString();
        Kept& at = kept_[size_t(c)];
        if (at.last.key == key && !at.last.cell.isNull()) return at.last.cell;
        if (at.byHash.empty()) at.byHash.resize(kSlots);
        Made* slot = &at.byHash[std::hash<std::string>{}(key) & (kSlots - 1)];
        QString cell;
        if (!slot->cell.isNull() && slot->key == key) {
            cell = slot->cell;
        } else {
            QVariantList r(21);  // the stored values the cell reads
            const bool detail = productDetails_ && isProductDetailCell(c);
            const quint32 columns = detail ? saleLineColumnsOfCell(25) : saleLineColumnsOfCell(c);
            for (quint32 left = columns; left != 0; left &= left - 1) {
                const int k = std::countr_zero(left);
                r[k] = b.value(k + 1);
            }
            const bool other = c == 0 || std::find(std::begin(kSaleLineOtherCells), std::end(kSaleLineOtherCells), c) != std::end(kSaleLineOtherCells);
            if (detail) {
                cell = productDetailCell(c, productOf(r));
            } else if (other) {
                cell = saleLineOtherCell(c, r, c == 3 ? productOf(r) : nullptr, discount_);
            } else {
                const QDate day = c == 1 ? dateTime(r[1]).date() : QDate();
                cell = saleLineTotalsCell(c, r, day, c == 2 ? timeText(r[2]).left(5) : QString());
            }
            if (cell.isNull()) cell = QString("");
            // The totals' number cells that are none read "0", as the whole row has them.
            if (c == 7 || c == 11 || c == 12) cell = numberCell(cell);
            slot->key.assign(key);  // into the room the slot holds
            slot->cell = cell;
        }
        at.last.key.assign(key);
        at.last.cell = cell;
        return cell;
    }

private:
    struct Made {
        std::string key;  // the stored values the cell was made of
        QString cell;
    };
    struct Kept {
        Made last;
        std::vector<Made> byHash;  // by the key's hash
    };
    static constexpr size_t kSlots = 1024;
    const QString discount_;
    const bool productDetails_;
    std::array<Kept, 29> kept_;
};

// A barcode as a key: no value apart from the empty text.
QString barcodeKey(const QVariant& v) { return v.isNull() ? QStringLiteral("\x01") : v.toString(); }

// Keys n from from of keys as one bound value for "IN (SELECT value FROM json_each(?))": a
// statement of hundreds of marks took longer to prepare than its rows to read (a month's search
// asks for tens of thousands).
constexpr size_t kKeyBlock = 20000;
template <class Key>
QVariantList keyList(const std::vector<Key>& keys, size_t from, size_t n) {
    QByteArray list = "[";
    for (size_t i = from; i < from + n; ++i) {
        if (i > from) list += ',';
        list += QByteArray::number(qint64(keys[i]));
    }
    list += ']';
    return {QString::fromLatin1(list)};
}
const QString kKeysIn = QStringLiteral(" IN (SELECT value FROM json_each(?))");

// One walk of the pass: the lines of where in the list's order, each handed on as it is read (see
// loadSaleLines), then the detail lines' day, time and number read by key into their sets.
struct PassWalk {
    std::vector<qint64> keys;
    PassTables tables;
    DetailSets detail;
    std::vector<int> barcodeOfLine, valueOfLine;  // when listed
};
// A line shown with its places in the walk's tables; a summed line (of a product and of no
// invoice or receipt) as the totals read it.
using PassShown = std::function<void(const ShownSaleLine& line, int barcode, int value)>;
using PassSummed = std::function<void(const TakingsSaleLine& line)>;

void walkPass(PassWalk& walk, const BoundConditions& where, QProgressBar* progress, bool listed, const PassShown& shown,
              const PassSummed& summed) {
    struct DetailLine {
        qint64 key;
        int barcode, value, words;
    };
    std::vector<DetailLine> detailLines;
    std::vector<qint64>& keys = walk.keys;
    PassTables& tables = walk.tables;
    {
        // Held at the period's count of lines: grown by doubling, a year's million keys and
        // places were held twice over while they grew and half as much again after.
        const auto lines = size_t(std::max<qint64>(
            0, DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM MovimentiScarico WHERE ") + where.sql(), where.values()).toLongLong()));
        keys.reserve(keys.size() + lines);
        if (listed) {
            walk.barcodeOfLine.reserve(lines);
            walk.valueOfLine.reserve(lines);
        }
    }
    {
        ProgressSteps steps(progress);
        SameDay day;  // the day of the line before, its days counted
        int days = 0;
        TakingsSaleLine l;
        platform::eachRowAlongside(DbPuntoCassa, QStringLiteral("SELECT rowid, ") + kSaleLineGroupKey + QStringLiteral(", DataCarico FROM MovimentiScarico WHERE ") +
                                 where.sql() + QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID"),
                             where.values(), kSaleLineGroupKeyColumns + 2, kPassTextCells, [&](const platform::StoredRow& k) {
                                 const qint64 key = k.integer(0);
                                 // The bar moves by days; a day holds thousands of lines, so the day
                                 // is looked at on every 64th line only.
                                 if ((keys.size() & 63) == 0 && !day.same(k.cell(kSaleLineGroupKeyColumns + 1))) steps.set(++days);
                                 keys.push_back(key);
                                 const int b = tables.barcode(k, int(keys.size()));
                                 if (const RecordProdottoRam* p = tables.product(b))
                                     __builtin_prefetch(&p->CodReparto);  // read by shown
                                 const int v = tables.value(k), w = tables.wordsOf(k);
                                 if (listed) {
                                     walk.barcodeOfLine.push_back(b);
                                     walk.valueOfLine.push_back(v);
                                 }
                                 if (shown) {
                                     ShownSaleLine line = tables.shown(b, v);
                                     line.row = int(keys.size());
                                     shown(line, b, v);
                                 }
                                 if (tables.detail(b, w)) {
                                     detailLines.push_back({key, b, v, w});
                                     return;
                                 }
                                 tables.totals(l, b, v, w);
                                 summed(l);
                             });
        if (progress) steps.set(progress->maximum());
    }
    // Their day, time and number, a block of keys at a time; a line gone since is left out.
    std::sort(detailLines.begin(), detailLines.end(), [](const DetailLine& a, const DetailLine& b) { return a.key < b.key; });
    std::vector<qint64> detailKeys;
    detailKeys.reserve(detailLines.size());
    for (const DetailLine& d : detailLines) detailKeys.push_back(d.key);
    for (size_t from = 0; from < detailKeys.size(); from += kKeyBlock) {
        const size_t n = std::min(kKeyBlock, detailKeys.size() - from);
        DbPuntoCassa.eachRow(QStringLiteral("SELECT rowid, DataCarico, OraCarico, NumDocumento FROM MovimentiScarico WHERE rowid") + kKeysIn,
                             keyList(detailKeys, from, n), [&](const platform::RawRow& q) {
                                 const qint64 key = q.integer(0);
                                 const auto at = std::lower_bound(detailKeys.begin(), detailKeys.end(), key);
                                 if (at == detailKeys.end() || *at != key) return;
                                 const DetailLine& d = detailLines[size_t(at - detailKeys.begin())];
                                 walk.detail.add(q, 1, d.barcode, d.value, d.words, key);
                             });
    }
}

// The window's callbacks as a walk hands its lines on, each failure logged under the window's name.
PassShown handedShown(const std::function<void(const ShownSaleLine&)>& shown, const QString& windowName, const QString& proc) {
    if (!shown) return {};
    return [&shown, &windowName, &proc](const ShownSaleLine& line, int, int) { runStep(windowName, proc, [&] { shown(line); }); };
}
PassSummed handedSummed(const SaleLineCells& onDemand, const QString& windowName, const QString& proc) {
    return [&onDemand, &windowName, &proc](const TakingsSaleLine& line) { runStep(windowName, proc, [&] { onDemand(line, 1); }); };
}

// A set of the detail lines as the totals get it, with what orders it: the first place of its
// barcode in the list, then its newest line first.
struct HandedSet {
    TakingsSaleLine line;
    std::int64_t lines = 0;
    qint64 newest = 0;
    int place = 0;
};

// The line a walk's set stands for, as the totals read it.
TakingsSaleLine setLine(const PassWalk& walk, const DetailSets::Set& set) {
    TakingsSaleLine line = walk.tables.line(set.barcode, set.value, set.words);
    line.day = walk.detail.day(set);
    line.time = walk.detail.time(set);
    line.documentNumber = walk.detail.number(set);
    return line;
}

// The first place of each barcode of the walk's lines, by the barcode's text.
QHash<QString, int> firstPlaces(const PassWalk& walk) {
    QHash<QString, int> firstPlace;
    for (const PassTables::Barcode& b : walk.tables.barcodes) {
        const QString barcode = barcodeKey(b.value);
        if (!firstPlace.contains(barcode)) firstPlace.insert(barcode, b.firstPlace);
    }
    return firstPlace;
}

std::vector<HandedSet> walkSets(const PassWalk& walk) {
    std::vector<HandedSet> out;
    if (walk.detail.sets.empty()) return out;
    const QHash<QString, int> firstPlace = firstPlaces(walk);
    std::vector<int> placeOf(walk.tables.barcodes.size(), -1);  // of the sets' barcodes
    out.reserve(walk.detail.sets.size());
    for (const DetailSets::Set& set : walk.detail.sets) {
        int& place = placeOf[size_t(set.barcode)];
        if (place < 0) place = firstPlace.value(barcodeKey(walk.tables.barcodes[size_t(set.barcode)].value));
        out.push_back({setLine(walk, set), set.lines, set.newest, place});
    }
    return out;
}

// The sets handed on in the order of their barcode's first place, the newest row first.
void handSets(std::vector<HandedSet> sets, const SaleLineCells& onDemand, const QString& windowName, const QString& proc) {
    std::sort(sets.begin(), sets.end(),
              [](const HandedSet& a, const HandedSet& b) { return a.place != b.place ? a.place < b.place : a.newest > b.newest; });
    for (const HandedSet& set : sets) runStep(windowName, proc, [&] { onDemand(set.line, set.lines); });
}

// ---- The kept days (IncassiGiorno and its tables) ----

QString keptDayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The mark of what a kept day's figures depend on beside its lines: each product's barcode,
// department and VAT rate, the departments' order (a department's position), the kinds read with
// their number, and how this station writes a quantity (its text read back).
QString keptDaysStamp() {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&h](const QString& s) {
        h.addData(s.toUtf8());
        h.addData(QByteArrayView("\0", 1));
    };
    for (const QString& k : numberedKindTexts()) add(k);
    add(QStringLiteral("department 0: every line of no product"));  // days kept before keep their lines apart
    add(regionalNumberText(1234567.125));
    add(regionalNumberText(0.123456789012345));
    QByteArray numbers;
    for (const RecordProdottoRam& p : ProdottiRam().rows()) {
        add(p.BarCode);
        numbers.append(reinterpret_cast<const char*>(&p.CodReparto), sizeof p.CodReparto);
        numbers.append(reinterpret_cast<const char*>(&p.AliquotaIva), sizeof p.AliquotaIva);
    }
    h.addData(numbers);
    numbers.clear();
    for (const RecordRepartoRam& d : RepartiRam()) numbers.append(reinterpret_cast<const char*>(&d.Cod), sizeof d.Cod);
    h.addData(numbers);
    return QString::fromLatin1(h.result().toHex());
}

// A day's figures as kept: what its walk hands on, gathered.
struct KeptDay {
    qint64 lines = 0;
    struct Department {
        qint64 rank = 0;  // its first line's place in the day, from 1
        QVariant barcode, quantity, price;  // its first line's, as stored
        std::int64_t quantityLines = 0, millionths = 0, saleLines = 0;  // the others'
        Currency sale;
        bool operator==(const Department&) const = default;
    };
    std::vector<Department> departments;
    std::vector<TakingsLines::Sum> sums;
    std::array<std::int64_t, 3> units{};
    std::int64_t summedLines = 0;
    struct Set {
        QVariant barcode;
        TakingsSaleLine line;
        std::int64_t lines = 0;
        qint64 newest = 0;
    };
    std::vector<Set> sets;
};

bool sameSum(const TakingsLines::Sum& a, const TakingsLines::Sum& b) {
    return a.kind == b.kind && a.payment == b.payment && a.position == b.position && a.amount == b.amount && a.net == b.net &&
           a.vat == b.vat && a.purchase == b.purchase;
}
bool sameSet(const KeptDay::Set& a, const KeptDay::Set& b) {
    const TakingsSaleLine &x = a.line, &y = b.line;
    return a.barcode == b.barcode && a.lines == b.lines && a.newest == b.newest && x.quantity == y.quantity && x.purchase == y.purchase &&
           x.sale == y.sale && x.unit == y.unit && x.payment == y.payment && x.barcode == y.barcode && x.kind == y.kind &&
           x.documentNumber == y.documentNumber && x.day == y.day && x.time == y.time;
}
bool sameKeptDay(const KeptDay& a, const KeptDay& b) {
    return a.lines == b.lines && a.departments == b.departments && a.units == b.units && a.summedLines == b.summedLines &&
           std::equal(a.sums.begin(), a.sums.end(), b.sums.begin(), b.sums.end(), sameSum) &&
           std::equal(a.sets.begin(), a.sets.end(), b.sets.begin(), b.sets.end(), sameSet);
}

BoundConditions daysWhere(const QDate& first, const QDate& last) {
    BoundConditions where;
    where.addDays(QStringLiteral("DataCarico"), DayRange{first, last});
    return where;
}

// A day walked by the pass, its figures gathered as kept. Anything failing throws: nothing of a
// day half walked is kept.
KeptDay walkKeptDay(const QDate& day, const TakingsLookups& lookups) {
    KeptDay kept;
    PassWalk walk;
    TakingsLines summed;
    QHash<qint16, int> departmentOf;  // by code: its place in kept.departments
    walkPass(walk, daysWhere(day, day), nullptr, false,
             [&](const ShownSaleLine& line, int b, int v) {
                 const qint16 code = departmentKey(line);
                 const auto at = departmentOf.constFind(code);
                 if (at == departmentOf.constEnd()) {
                     departmentOf.insert(code, int(kept.departments.size()));
                     KeptDay::Department& d = kept.departments.emplace_back();
                     d.rank = line.row;
                     d.barcode = walk.tables.barcodes[size_t(b)].value;
                     d.quantity = walk.tables.values[size_t(v)].storedQuantity;
                     d.price = walk.tables.values[size_t(v)].price;
                     return;
                 }
                 KeptDay::Department& d = kept.departments[size_t(*at)];
                 if (line.quantity) {
                     ++d.quantityLines;
                     d.millionths += quantityMillionths(*line.quantity);
                 }
                 if (line.sale) {
                     ++d.saleLines;
                     d.sale += *line.sale;
                 }
             },
             [&](const TakingsSaleLine& line) { summed.add(line, lookups, 1); });
    kept.lines = qint64(walk.keys.size());
    kept.sums = summed.sums();
    kept.units = summed.summedUnits();
    kept.summedLines = summed.rows();
    kept.sets.reserve(walk.detail.sets.size());
    for (const DetailSets::Set& set : walk.detail.sets)
        kept.sets.push_back({walk.tables.barcodes[size_t(set.barcode)].value, setLine(walk, set), set.lines, set.newest});
    return kept;
}

// Walks the day and keeps its figures under stamp, in one transaction that holds the file's writes
// from before the walk: a line written meanwhile cannot go unseen.
qint64 keepDay(const QDate& day, const QString& stamp, const TakingsLookups& lookups) {
    platform::UnitOfWork unit(DbPuntoCassa);
    const KeptDay kept = walkKeptDay(day, lookups);
    const QString d = keptDayText(day);
    unit.exec(QStringLiteral("DELETE FROM IncassiGiornoReparti WHERE Giorno = ?"), {d});
    unit.exec(QStringLiteral("DELETE FROM IncassiGiornoSomme WHERE Giorno = ?"), {d});
    unit.exec(QStringLiteral("DELETE FROM IncassiGiornoDettagli WHERE Giorno = ?"), {d});
    unit.exec(QStringLiteral("DELETE FROM IncassiGiorno WHERE Giorno = ?"), {d});
    for (const KeptDay::Department& r : kept.departments)
        unit.exec(QStringLiteral("INSERT INTO IncassiGiornoReparti (Giorno, Ordine, CodBarre, Quantità, PrezzoVendita, RigheQuantità, "
                                 "Milionesimi, RigheVendita, Vendita) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {d, r.rank, r.barcode, r.quantity, r.price, qint64(r.quantityLines), qint64(r.millionths), qint64(r.saleLines),
                   qint64(r.sale.raw())});
    for (const TakingsLines::Sum& r : kept.sums)
        unit.exec(QStringLiteral("INSERT INTO IncassiGiornoSomme (Giorno, TipoDocumento, Stato, Posizione, Importo, Imponibile, Iva, Acquisto) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {d, r.kind, r.payment, r.position, qint64(r.amount.raw()), qint64(r.net.raw()), qint64(r.vat.raw()), qint64(r.purchase.raw())});
    for (const KeptDay::Set& r : kept.sets) {
        const TakingsSaleLine& l = r.line;
        unit.exec(QStringLiteral("INSERT INTO IncassiGiornoDettagli (Giorno, CodBarre, Quantità, Acquisto, Vendita, um, Stato, TipoDocumento, "
                                 "NumDocumento, DataCarico, OraCarico, Righe, Ultima) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {d, r.barcode, l.quantity, qint64(l.purchase.raw()), qint64(l.sale.raw()), l.unit, l.payment, l.kind, l.documentNumber,
                   l.day.isValid() ? QVariant(qint64(l.day.toJulianDay())) : QVariant(), l.time, qint64(r.lines), r.newest});
    }
    unit.exec(QStringLiteral("INSERT INTO IncassiGiorno (Giorno, Impronta, Righe, Sommate, Pezzi, Chili, Litri) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {d, stamp, kept.lines, qint64(kept.summedLines), qint64(kept.units[0]), qint64(kept.units[1]), qint64(kept.units[2])});
    unit.commit();
    return kept.lines;
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The texts of a reading, each distinct one made once and shared (a year's kept sets repeat their
// units, states, kinds, times, barcodes and numbers); NULL reads as the null text.
class ReadTexts {
public:
    const QString& of(const platform::RawRow& q, int column) {
        if (q.isNull(column)) return null_;
        const QByteArrayView b = q.bytes(column);
        int at = index_.find(b);
        if (at < 0) {
            at = int(texts_.size());
            index_.insert(b, at);
            texts_.push_back(QString::fromUtf8(b));
        }
        return texts_[size_t(at)];
    }

private:
    const QString null_;
    BytesIndex index_;
    std::deque<QString> texts_;
};

// The kept days from first to last, by day, read as kept under stamp (every kept day when stamp is
// empty); a day not kept is not among them. Their heads alone (lines and units) unless whole.
std::map<QDate, KeptDay> readKeptDays(const QDate& first, const QDate& last, const QString& stamp, bool whole = true) {
    std::map<QDate, KeptDay> days;
    QHash<QString, KeptDay*> byText;
    const QVariantList range{keptDayText(first), keptDayText(last)};
    const QString inRange = QStringLiteral(" WHERE Giorno >= ? AND Giorno <= ?");
    DbPuntoCassa.eachRow(QStringLiteral("SELECT Giorno, Impronta, Righe, Sommate, Pezzi, Chili, Litri FROM IncassiGiorno") + inRange, range,
                         [&](const platform::RawRow& q) {
                             if (!stamp.isEmpty() && textOf(q.value(1)) != stamp) return;
                             const QString d = textOf(q.value(0));
                             const QDate day = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
                             if (!day.isValid()) return;
                             KeptDay& k = days[day];
                             k.lines = q.integer(2);
                             k.summedLines = q.integer(3);
                             for (int u = 0; u < 3; ++u) k.units[size_t(u)] = q.integer(4 + u);
                             byText.insert(d, &k);
                         });
    if (days.empty() || !whole) return days;
    // The rows of each table by day (their index's order), the day looked up when it changes.
    ReadTexts texts;
    auto dayOf = [&byText, last = QByteArray(), kept = static_cast<KeptDay*>(nullptr)](const platform::RawRow& q) mutable {
        const QByteArrayView d = q.bytes(0);
        if (d != QByteArrayView(last) || last.isNull()) {
            last = d.toByteArray();
            kept = byText.value(QString::fromUtf8(d));
        }
        return kept;
    };
    DbPuntoCassa.eachRow(QStringLiteral("SELECT Giorno, Ordine, CodBarre, Quantità, PrezzoVendita, RigheQuantità, Milionesimi, RigheVendita, Vendita "
                                        "FROM IncassiGiornoReparti") + inRange + QStringLiteral(" ORDER BY Giorno, Ordine"),
                         range, [&](const platform::RawRow& q) {
                             KeptDay* k = dayOf(q);
                             if (!k) return;
                             k->departments.push_back({q.integer(1), q.value(2), q.value(3), q.value(4), q.integer(5), q.integer(6), q.integer(7),
                                                       Currency::fromRaw(q.integer(8))});
                         });
    DbPuntoCassa.eachRow(QStringLiteral("SELECT Giorno, TipoDocumento, Stato, Posizione, Importo, Imponibile, Iva, Acquisto FROM IncassiGiornoSomme") +
                             inRange + QStringLiteral(" ORDER BY Giorno, rowid"),
                         range, [&](const platform::RawRow& q) {
                             KeptDay* k = dayOf(q);
                             if (!k) return;
                             k->sums.push_back({texts.of(q, 1), texts.of(q, 2), int(q.integer(3)), Currency::fromRaw(q.integer(4)),
                                                Currency::fromRaw(q.integer(5)), Currency::fromRaw(q.integer(6)), Currency::fromRaw(q.integer(7))});
                         });
    DbPuntoCassa.eachRow(QStringLiteral("SELECT Giorno, CodBarre, Quantità, Acquisto, Vendita, um, Stato, TipoDocumento, NumDocumento, DataCarico, "
                                        "OraCarico, Righe, Ultima FROM IncassiGiornoDettagli") + inRange + QStringLiteral(" ORDER BY Giorno, rowid"),
                         range, [&](const platform::RawRow& q) {
                             KeptDay* k = dayOf(q);
                             if (!k) return;
                             KeptDay::Set& set = k->sets.emplace_back();
                             TakingsSaleLine& l = set.line;
                             if (q.isText(1)) {
                                 l.barcode = texts.of(q, 1);
                                 set.barcode = l.barcode;
                             } else {
                                 set.barcode = q.value(1);
                                 l.barcode = textOf(set.barcode);
                             }
                             l.quantity = q.real(2);
                             l.purchase = Currency::fromRaw(q.integer(3));
                             l.sale = Currency::fromRaw(q.integer(4));
                             l.unit = texts.of(q, 5);
                             l.payment = texts.of(q, 6);
                             l.kind = texts.of(q, 7);
                             l.documentNumber = texts.of(q, 8);
                             if (!q.isNull(9)) l.day = QDate::fromJulianDay(q.integer(9));
                             l.time = texts.of(q, 10);
                             set.lines = q.integer(11);
                             set.newest = q.integer(12);
                         });
    return days;
}

// The reads of the kept days in one snapshot of the file (a day voided and kept again meanwhile
// by another station is read whole, before or after).
template <class F>
auto inOneSnapshot(F&& f) {
    DbPuntoCassa.exec(QStringLiteral("BEGIN"));
    try {
        auto r = f();
        DbPuntoCassa.exec(QStringLiteral("COMMIT"));
        return r;
    } catch (...) {
        try {
            DbPuntoCassa.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

// The first place in the list's order (from 1) among the lines of the days from first to last of
// each of those barcodes (by barcodeKey) that has one: a seek for each by the lines' index by
// barcode in the list's order, then the lines found put in that order.
QHash<QString, int> firstPlacesOfBarcodes(const std::vector<QVariant>& barcodes, const QDate& first, const QDate& last) {
    const QVariantList bounds = DayRange{first, last}.isoBounds();
    const QVariant from = bounds.value(0), until = bounds.value(1);
    QHash<qint64, QString> barcodeOfLine;
    QJsonArray texts;
    bool withNull = false;
    for (const QVariant& b : barcodes) {
        if (b.isNull()) withNull = true;
        else texts.append(textOf(b));
    }
    const QString order = QStringLiteral(" ORDER BY CodBarre, DataCarico DESC, OraCarico DESC, ID LIMIT 1");
    if (!texts.isEmpty())
        DbPuntoCassa.eachRow(QStringLiteral("SELECT b.value, (SELECT rowid FROM MovimentiScarico WHERE CodBarre = b.value AND "
                                            "CodBarre = b.value COLLATE BINARY AND DataCarico >= ? AND DataCarico < ?") + order +
                                 QStringLiteral(") FROM json_each(?) AS b"),
                             {from, until, QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact))}, [&](const platform::RawRow& q) {
                                 if (!q.isNull(1)) barcodeOfLine.insert(q.integer(1), textOf(q.value(0)));
                             });
    if (withNull) {
        const QVariant line = DbPuntoCassa.scalar(
            QStringLiteral("SELECT rowid FROM MovimentiScarico WHERE CodBarre IS NULL AND DataCarico >= ? AND DataCarico < ?") + order, {from, until});
        if (!line.isNull()) barcodeOfLine.insert(line.toLongLong(), barcodeKey(QVariant()));
    }
    QHash<QString, int> places;
    if (barcodeOfLine.isEmpty()) return places;
    std::vector<qint64> lines(barcodeOfLine.keyBegin(), barcodeOfLine.keyEnd());
    int place = 0;
    DbPuntoCassa.eachRow(QStringLiteral("SELECT rowid FROM MovimentiScarico WHERE rowid") + kKeysIn +
                             QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID"),
                         keyList(lines, 0, lines.size()), [&](const platform::RawRow& q) {
                             const QString b = barcodeOfLine.value(q.integer(0));
                             if (!places.contains(b)) places.insert(b, ++place);
                         });
    return places;
}

// The current business day: the days before it are kept.
QDate currentBusinessDay() {
    const QDateTime now = platform::now();
    return businessDayOf(now.date(), now.time());
}

// The pass from from to to over the kept days (see KeptTakingsDays): false, with nothing handed
// on, where the days cannot be kept or read (the caller walks the period as ever). keys gets the
// list's keys.
bool keptPass(std::vector<qint64>& keys, const QDate& from, const QDate& to, QProgressBar* progress,
              const std::function<void(const ShownSaleLine&)>& shown, const SaleLineCells& onDemand, const KeptTakingsDays& kept,
              const QString& windowName, const QString& proc) {
    if (!kept.lookups || !kept.lines || !amountTextsReadBack()) return false;
    const QDate last = std::min(to, currentBusinessDay().addDays(-1));
    if (!from.isValid() || !last.isValid() || from > last) return false;
    std::map<QDate, KeptDay> days;
    QString stamp;
    qint64 keptLines = 0;
    try {
        stamp = keptDaysStamp();
        const std::map<QDate, KeptDay> heads = readKeptDays(from, last, stamp, false);
        for (QDate d = from; d <= last; d = d.addDays(1)) {
            const auto head = heads.find(d);
            keptLines += head != heads.end() ? head->second.lines : keepDay(d, stamp, *kept.lookups);
        }
    } catch (...) {
        return false;
    }
    // The kept days' keys in the list's order, read on a thread of their own meanwhile.
    std::vector<qint64> keptKeys;
    keptKeys.reserve(size_t(keptLines + keptLines / 64 + 4096));  // with room for the walked days' in front
    std::exception_ptr keysFailed;
    std::thread keysRead;
    const auto joinKeys = qScopeGuard([&] {
        if (keysRead.joinable()) keysRead.join();
    });
    try {
        auto reader = std::make_shared<platform::ReadConnection>(DbPuntoCassa);  // made on this thread, as it must be
        keysRead = std::thread([reader, &keptKeys, &keysFailed, from, last] {
            try {
                const BoundConditions where = daysWhere(from, last);
                reader->eachRow(QStringLiteral("SELECT rowid FROM MovimentiScarico WHERE ") + where.sql() +
                                    QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID"),
                                where.values(), [&](const platform::RawRow& k) { keptKeys.push_back(k.integer(0)); });
            } catch (...) {
                keysFailed = std::current_exception();
            }
        });
        days = inOneSnapshot([&] { return readKeptDays(from, last, stamp); });
    } catch (...) {
        return false;
    }
    if (qint64(days.size()) != from.daysTo(last) + 1) return false;  // one voided meanwhile

    // The days after the kept ones, walked: they come first in the list.
    PassWalk walk;
    if (last < to) walkPass(walk, daysWhere(last.addDays(1), to), progress, false, handedShown(shown, windowName, proc),
                            handedSummed(onDemand, windowName, proc));
    // Then the kept days, newest first: each department's first line there and the others' sums.
    if (shown)
        for (auto day = days.rbegin(); day != days.rend(); ++day)
            for (const KeptDay::Department& d : day->second.departments) {
                ShownSaleLine first;
                first.product = productOfBarcode(d.barcode);
                first.discount = isDiscountBarcode(d.barcode);
                first.quantity = shownQuantityOf(d.quantity);
                first.sale = shownSaleOf(d.price);
                runStep(windowName, proc, [&] { shown(first); });
                if (d.quantityLines == 0 && d.saleLines == 0) continue;
                ShownSaleLine others;
                others.product = first.product;
                others.discount = first.discount;
                others.summed = ShownSaleLine::Summed{d.quantityLines, d.millionths, d.saleLines, d.sale};
                runStep(windowName, proc, [&] { shown(others); });
            }
    {
        std::vector<TakingsLines::Sum> sums;
        std::array<std::int64_t, 3> units{};
        std::int64_t lines = 0;
        for (const auto& [day, k] : days) {
            sums.insert(sums.end(), k.sums.begin(), k.sums.end());
            for (size_t u = 0; u < units.size(); ++u) units[u] += k.units[u];
            lines += k.summedLines;
        }
        runStep(windowName, proc, [&] { kept.lines->addSums(sums, units, lines); });
    }
    // The detail sets of both, in the order of their barcodes' first places in the whole list.
    std::vector<HandedSet> sets = walkSets(walk);
    {
        const QHash<QString, int> walked = firstPlaces(walk);
        std::vector<QVariant> others;
        QSet<QString> asked;
        for (const auto& [day, k] : days)
            for (const KeptDay::Set& set : k.sets) {
                const QString key = barcodeKey(set.barcode);
                if (!walked.contains(key) && !asked.contains(key)) {
                    asked.insert(key);
                    others.push_back(set.barcode);
                }
            }
        QHash<QString, int> keptPlaces;
        runStep(windowName, proc, [&] { keptPlaces = firstPlacesOfBarcodes(others, from, last); });
        const int after = int(walk.keys.size());
        for (auto day = days.rbegin(); day != days.rend(); ++day)
            for (KeptDay::Set& set : day->second.sets) {
                const QString key = barcodeKey(set.barcode);
                const auto w = walked.constFind(key);
                const int place = w != walked.cend() ? *w : after + keptPlaces.value(key, std::numeric_limits<int>::max() - after);
                sets.push_back({std::move(set.line), set.lines, set.newest, place});
            }
    }
    std::map<QDate, KeptDay>().swap(days);
    handSets(std::move(sets), onDemand, windowName, proc);
    // The list's keys: the walked days', then the kept days' in the list's order.
    keysRead.join();
    if (keysFailed) std::rethrow_exception(keysFailed);
    keptKeys.insert(keptKeys.begin(), walk.keys.begin(), walk.keys.end());
    keys = std::move(keptKeys);
    if (progress) progress->setValue(progress->maximum());
    return true;
}

}  // namespace

void loadSaleLines(Form& window, ListModel& rows, const QDate& from, const QDate& to, const SaleLineFilters& filters,
                   QProgressBar* progress, const std::function<void(const ShownSaleLine&)>& shown,
                   const SaleLineCells& onDemand, ListedSaleLines* listed, bool eachLine, bool documents, const KeptTakingsDays& kept) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    if (listed) listed->clear();
    const QString windowName = window.name();  // for each line's errors, made once
    window.loadList(proc, rows, [&] {
        BoundConditions where;
        where.addDays(QStringLiteral("DataCarico"), DayRange{from, to});
        for (const BoundConditions::Condition& c : filters.conditions.conditions()) {
            if (c.op == QLatin1String("IN")) where.addIn(c.column, c.values);
            else if (c.op == QLatin1String("PREFIX")) where.addPrefix(c.column, c.values.value(1).toString());
            else where.addEqual(c.column, c.values.value(0));
        }
        // The rows are read as they come (a year holds a million): the bar's length is counted
        // first, or, for the pass in the list's order, is the period's days.
        const bool pass = onDemand && !eachLine && !filtersInMemory(filters);
        if (progress) {
            const int total = onDemand && !filters.businessDays ? DayRange{from, to}.days()
                                   : DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM MovimentiScarico WHERE ") + where.sql(), where.values()).toInt();
            progress->setMinimum(0);
            if (total > 0) progress->setMaximum(total);
        }
        const QString discount = parolaChiave(QStringLiteral("Sconto"));
        const bool details = filters.productDetails;
        const auto rowOf = [discount, details](const auto& b, ListItem& out) {
            QVariantList r;
            r.reserve(21);
            for (int k = 1; k <= 21; ++k) r << b.value(k);
            out = saleLineRow(r, productOf(r), dateTime(r[1]).date(), timeText(r[2]).left(5), discount, details);
            // The totals' number cells that are none read "0", as the totals rewrite them.
            for (int c : {7, 11, 12}) out.setSubItems(c, numberCell(out.cell(c)));
        };
        const auto makeRow = [rowOf](const QSqlQuery& b, ListItem& out) { rowOf(b, out); };
        // A print reads every row in one statement: from the cells as SQLite holds them.
        const auto rawRow = [rowOf](const platform::RawRow& b, ListItem& out) { rowOf(b, out); };
        // A print reads the cells it prints, its sums a few number cells: each made alone.
        const auto storedCells = [discount, details]() -> std::shared_ptr<OrderedRecords::StoredCells> {
            return std::make_shared<SaleLineStoredCells>(discount, details);
        };
        if (pass) {
            // One pass in the list's order (read from the index on the day and time, on a thread of
            // its own while this one handles the lines read before): the keys, and
            // each line handed on as it is read (holding the sets of like lines cost more than the
            // sums, a year's hardly collapsing); a database GROUP BY would sort the period's lines
            // again. The lines of no product and of invoices and receipts, which the totals read
            // with their day, time and number, are kept as their places in the pass's tables; their
            // day, time and number read again by key after it (the index does not hold the
            // number) and the lines summed into sets of like lines.
            // Where the past days are kept, their figures are read instead (see KeptTakingsDays).
            PassWalk walk;
            if (!keptPass(walk.keys, from, to, progress, shown, onDemand, kept, windowName, proc)) {
                walkPass(walk, where, progress, listed != nullptr, handedShown(shown, windowName, proc), handedSummed(onDemand, windowName, proc));
                if (listed) {
                    listed->barcodeOfLine = std::move(walk.barcodeOfLine);
                    listed->valueOfLine = std::move(walk.valueOfLine);
                    walk.tables.list(*listed);
                }
                handSets(walkSets(walk), onDemand, windowName, proc);
            }
            auto shared = std::make_shared<const std::vector<qint64>>(std::move(walk.keys));
            if (listed) listed->listedKeys = shared;
            setRecordRowsOnDemand(rows, DbPuntoCassa, QStringLiteral("MovimentiScarico"), kSaleLineColumns, std::move(shared), makeRow,
                                  window.name(), proc, listedInOrder(where, rawRow, storedCells));
            return;
        }
        if (onDemand && !filters.businessDays) {
            // One pass in the list's order over the index that holds the cells the sums read (read
            // on a thread of its own while this one handles the lines read before): each
            // barcode's product and filters found once, each kept line held as its places in the
            // tables of the cells it repeats, its day and time made once per distinct value. The
            // causal and document number, which that index does not hold, are read for the kept
            // lines that need them; then each line is handed on.
            struct Line {
                qint64 key;
                int barcode, value, words, day, time;
                int document = -1, causal = -1;
            };
            PassTables tables;
            const auto keep = [&](const RecordProdottoRam* p) {
                return !rejects(filters.product, p, &RecordProdottoRam::Descrizione) && !rejects(filters.genre, p, &RecordProdottoRam::Genere) &&
                       !rejects(filters.department, p, &RecordProdottoRam::NomeReparto);
            };
            BytesIndex timeOf;
            std::vector<QDate> days;
            std::vector<QString> times, texts;  // texts: the documents' numbers and the causals
            std::vector<Line> lines;
            {
                ProgressSteps steps(progress);
                CellKey cells;
                SameDay day, sameTime;
                int lastTime = -1, read = 0;
                platform::eachRowAlongside(DbPuntoCassa, QStringLiteral("SELECT rowid, ") + kSaleLineGroupKey + QStringLiteral(", DataCarico, OraCarico FROM MovimentiScarico WHERE ") +
                                         where.sql() + QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID"),
                                     where.values(), kSaleLineGroupKeyColumns + 3, kPassTextCells, [&](const platform::StoredRow& k) {
                                         ++read;
                                         if (!day.same(k.cell(kSaleLineGroupKeyColumns + 1))) {
                                             const QVariant d = k.value(kSaleLineGroupKeyColumns + 1);
                                             days.push_back(d.isNull() ? QDate() : dateTime(d).date());
                                             steps.set(int(days.size()));
                                         }
                                         const int b = tables.barcode(k, read, keep);
                                         if (!tables.kept(b)) return;
                                         const int v = tables.value(k), w = tables.wordsOf(k);
                                         // A receipt's lines share their time: the line before's is tried first.
                                         const auto timeCell = k.cell(kSaleLineGroupKeyColumns + 2);
                                         if (lastTime < 0 || !sameTime.same(timeCell)) {
                                             cells.clear();
                                             cells.add(timeCell);
                                             lastTime = timeOf.find(cells.bytes());
                                             if (lastTime < 0) {
                                                 lastTime = int(times.size());
                                                 timeOf.insert(cells.bytes(), lastTime);
                                                 times.push_back(timeText(k.value(kSaleLineGroupKeyColumns + 2)).left(5));
                                             }
                                         }
                                         lines.push_back({k.integer(0), b, v, w, int(days.size()) - 1, lastTime});
                                     });
                if (progress) steps.set(progress->maximum());
            }
            // The causal and number of the lines that need them, a block of keys at a time.
            {
                QHash<QString, int> textOf;
                const auto textIndex = [&](const QVariant& v) {
                    const QString t = text(v);
                    auto it = textOf.constFind(t);
                    if (it == textOf.constEnd()) {
                        it = textOf.insert(t, int(texts.size()));
                        texts.push_back(t);
                    }
                    return *it;
                };
                std::vector<size_t> ask;
                for (size_t i = 0; i < lines.size(); ++i)
                    if (documents || tables.detail(lines[i].barcode, lines[i].words)) ask.push_back(i);
                // The keys of a block as one list (a statement of hundreds of marks cost more to
                // prepare than its rows to read: a year's search asks for hundreds of thousands).
                for (size_t from = 0; from < ask.size(); from += kKeyBlock) {
                    const size_t n = std::min(kKeyBlock, ask.size() - from);
                    QByteArray keys = "[";
                    QHash<qint64, size_t> lineOf;
                    lineOf.reserve(qsizetype(n));
                    for (size_t i = from; i < from + n; ++i) {
                        if (i > from) keys += ',';
                        keys += QByteArray::number(lines[ask[i]].key);
                        lineOf.insert(lines[ask[i]].key, ask[i]);
                    }
                    keys += ']';
                    DbPuntoCassa.eachRow(QStringLiteral("SELECT rowid, NumDocumento, Causale FROM MovimentiScarico "
                                                        "WHERE rowid IN (SELECT value FROM json_each(?))"),
                                         {QString::fromLatin1(keys)}, [&](const platform::RawRow& q) {
                                             Line& l = lines[lineOf.value(q.integer(0))];
                                             l.document = textIndex(q.value(1));
                                             l.causal = textIndex(q.value(2));
                                         });
                }
            }
            // Each line handed on in the list's order: the sums' cells (a line of no product or of
            // an invoice with its day, time and number), then the line shown.
            TakingsSaleLine l;
            for (size_t i = 0; i < lines.size(); ++i) {
                const Line& line = lines[i];
                runStep(windowName, proc, [&] {
                    tables.totals(l, line.barcode, line.value, line.words);
                    const bool detail = tables.detail(line.barcode, line.words);
                    l.day = detail ? days[size_t(line.day)] : QDate();
                    l.time = detail ? times[size_t(line.time)] : QString();
                    l.documentNumber = detail && line.document >= 0 ? texts[size_t(line.document)] : QString();
                    onDemand(l, 1);
                });
                if (shown)
                    runStep(windowName, proc, [&] {
                        ShownSaleLine s = tables.shown(line.barcode, line.value);
                        s.row = int(i) + 1;
                        s.kind = tables.texts[tables.words[size_t(line.words)].kind].text;
                        if (line.causal >= 0) s.causal = texts[size_t(line.causal)];
                        if (line.document >= 0) s.documentNumber = texts[size_t(line.document)];
                        s.day = days[size_t(line.day)];
                        s.time = times[size_t(line.time)];
                        shown(s);
                    });
            }
            std::vector<qint64> keys;
            keys.reserve(lines.size());
            for (const Line& line : lines) keys.push_back(line.key);
            auto shared = std::make_shared<const std::vector<qint64>>(std::move(keys));
            if (listed) {
                listed->listedKeys = shared;
                listed->barcodeOfLine.reserve(lines.size());
                listed->valueOfLine.reserve(lines.size());
                for (const Line& line : lines) {
                    listed->barcodeOfLine.push_back(line.barcode);
                    listed->valueOfLine.push_back(line.value);
                }
                tables.list(*listed);
            }
            std::vector<Line>().swap(lines);
            setRecordRowsOnDemand(rows, DbPuntoCassa, QStringLiteral("MovimentiScarico"), kSaleLineColumns, std::move(shared), makeRow,
                                  window.name(), proc, listedInOrder(where, rawRow, storedCells));
            return;
        }
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ") + (onDemand ? kSaleLinePassColumns : kSaleLineColumns) + QStringLiteral(", rowid FROM MovimentiScarico WHERE ") +
                                             where.sql() + QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC, ID"),
                                         where.values());
        int position = 0;
        ProgressSteps steps(progress);
        std::vector<ListItem> items;
        std::vector<qint64> keys;
        QVariantList r;
        r.reserve(22);
        while (q.next()) {
            r.clear();
            for (int k = 0; k < 22; ++k) r << q.value(k);
            ++position;
            runStep(windowName, proc, [&] {
                const QString barcode = text(r[3]);
                const RecordProdottoRam* p = productOf(r);
                if (rejects(filters.product, p, &RecordProdottoRam::Descrizione) ||
                    rejects(filters.genre, p, &RecordProdottoRam::Genere) ||
                    rejects(filters.department, p, &RecordProdottoRam::NomeReparto))
                    return;
                const QDate day = dateTime(r[1]).date();
                const QString time = timeText(r[2]).left(5);
                if (filters.businessDays) {
                    QTime t;
                    try {
                        t = readTimeOfDay(text(r[2]));
                    } catch (...) {
                    }
                    if (!day.isValid() || !t.isValid() || !VerificaOrarioTurno(from, to, day, QTime(t.hour(), t.minute())))
                        return;
                }
                steps.set(position);
                if (onDemand) {
                    onDemand(saleLineTotals(r, day, time), 1);
                    keys.push_back(r[21].toLongLong());
                } else {
                    items.push_back(saleLineRow(r, p, day, time, discount, filters.productDetails));
                }
                if (!shown) return;
                ShownSaleLine line;
                line.row = int(onDemand ? keys.size() : items.size());
                line.product = p;
                line.discount = !r[3].isNull() && barcode.isEmpty();
                if (!r[4].isNull()) line.quantity = r[4].toDouble();
                line.sale = r[8].isNull() ? std::nullopt : std::optional(centsHalfEven(Currency::fromVariant(r[8])));
                line.causal = text(r[9]);
                line.kind = text(r[18]);
                line.documentNumber = text(r[19]);
                line.day = day;
                line.time = time;
                shown(line);
            });
        }
        if (!onDemand) {
            rows.setItems(std::move(items));
            return;
        }
        // Each block read again by its keys when shown, as the pass made it.
        auto shared = std::make_shared<const std::vector<qint64>>(std::move(keys));
        if (listed) listed->listedKeys = shared;
        setRecordRowsOnDemand(rows, DbPuntoCassa, QStringLiteral("MovimentiScarico"), kSaleLineColumns, std::move(shared), makeRow,
                              window.name(), proc, listedInOrder(where, rawRow, storedCells));
    });
}

QList<QDate> keptDaysDiffering(const QDate& from, const QDate& last, const TakingsLookups& lookups) {
    QList<QDate> differing;
    for (const auto& [day, kept] : readKeptDays(from, last, QString()))
        if (!sameKeptDay(kept, walkKeptDay(day, lookups))) differing << day;
    return differing;
}

void eachSaleLineSummary(const std::vector<qint64>& keys, const SaleLineSummary& row) {
    const QString discount = parolaChiave(QStringLiteral("Sconto"));
    QHash<QPair<int, quint64>, QString> quantityTexts;  // by the stored type and bits: few quantities
    const auto quantityText = [&](const QVariant& v) {
        if (v.isNull()) return QString("");
        const double d = v.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        const QPair<int, quint64> key{v.metaType().id(), bits};
        auto it = quantityTexts.constFind(key);
        if (it == quantityTexts.constEnd()) it = quantityTexts.insert(key, numberCell(numberText(v)));
        return *it;
    };
    using Cells = SaleLineSummaryCells;
    for (size_t from = 0; from < keys.size(); from += kKeyBlock) {
        const size_t n = std::min(kKeyBlock, keys.size() - from);
        QHash<qint64, Cells> read;
        DbPuntoCassa.eachRow(QStringLiteral("SELECT rowid, CodBarre, Quantità, PrezzoVendita, Causale, DataCarico, OraCarico FROM MovimentiScarico WHERE rowid") +
                                 kKeysIn,
                             keyList(keys, from, n), [&](const platform::RawRow& q) {
                                 const QVariant barcode = q.value(1), quantity = q.value(2), price = q.value(3);
                                 const int pi = barcode.isNull() ? 0 : cercacampoprodotti(text(barcode), 0);
                                 const RecordProdottoRam* p = pi > 0 ? &ProdottiRam()[pi] : nullptr;
                                 const QString sale = price.isNull() ? QString("") : amountDisplay(centsHalfEven(Currency::fromVariant(price)));
                                 const QVariant day = q.value(5);
                                 const QDate d = day.isNull() ? QDate() : dateTime(day).date();
                                 read.insert(q.integer(0), {d.isValid() ? shortYearDate(d) : QString(""), timeText(q.value(6)).left(5),
                                                            saleLineDescription(barcode, q.value(4), p, discount),
                                                            quantity.isNull() ? numberCell(QString("")) : quantityText(quantity), numberCell(sale),
                                                            text(barcode)});
                             });
        for (size_t i = from; i < from + n; ++i) {
            const auto c = read.constFind(keys[i]);
            row(c == read.constEnd() ? Cells{} : *c);
        }
    }
}

QList<QStringList> bestSellerRows(const ListedSaleLines& listed) {
    RowCompactor merged;
    const std::vector<qint64>& keys = listed.keys();
    if (listed.barcodeOfLine.size() != keys.size() || listed.valueOfLine.size() != keys.size()) {
        eachSaleLineSummary(keys, [&](const SaleLineSummaryCells& c) {
            QStringList r(7);
            r[1] = c.description;
            r[2] = c.quantity;
            r[5] = c.sale;
            merged.add(std::move(r));
        });
        return std::move(merged).ordered();
    }
    // The merge worked out as it runs row by row: each description's first row takes the later
    // ones, its quantity and amount written as text and read back at each step (the same rounding
    // to the digits the text keeps), in the list's order.
    struct Merged {
        QString description, quantity, sale;  // the first row's cells
        double q = 0, lastQ = 0;              // as read back, and the last sum written
        Currency a, lastA;
        bool many = false;
    };
    std::vector<Merged> merges;
    QHash<QString, int> byDescription;  // upper case
    const QString discount = parolaChiave(QStringLiteral("Sconto"));
    const QString kMergedMark = QStringLiteral("**");
    struct BarcodeCells {
        int merge[2] = {-1, -1};  // the description's merge, by the line's causal being a typed key's; -1 none
        QString description[2];
        bool byCausal = false;    // no product's description: the description is the causal's
    };
    struct ValueCells {
        QString quantity, sale;
        double q = 0;
        Currency a;
    };
    const auto mergeOf = [&](const QString& description) {
        if (description == kMergedMark) return -1;
        const QString upper = description.toUpper();
        auto it = byDescription.constFind(upper);
        if (it == byDescription.constEnd()) {
            it = byDescription.insert(upper, int(merges.size()));
            merges.emplace_back();
        }
        return *it;
    };
    const QVariant typedKey(QStringLiteral("Battuta Diretta"));
    std::vector<BarcodeCells> barcodes(listed.barcodes.size());
    for (size_t b = 0; b < listed.barcodes.size(); ++b) {
        const QVariant& barcode = listed.barcodes[b];
        BarcodeCells& c = barcodes[b];
        const int pi = barcode.isNull() ? 0 : cercacampoprodotti(text(barcode), 0);
        const RecordProdottoRam* p = pi > 0 ? &ProdottiRam()[pi] : nullptr;
        c.description[0] = saleLineDescription(barcode, QVariant(), p, discount);
        c.description[1] = saleLineDescription(barcode, typedKey, p, discount);
        c.byCausal = c.description[0] != c.description[1];
        c.merge[0] = mergeOf(c.description[0]);
        c.merge[1] = c.byCausal ? mergeOf(c.description[1]) : c.merge[0];
    }
    std::vector<ValueCells> values(listed.values.size());
    for (size_t v = 0; v < listed.values.size(); ++v) {
        const ListedSaleLines::Value& value = listed.values[v];
        ValueCells& c = values[v];
        c.quantity = numberCell(numberText(value.quantity));
        c.sale = numberCell(value.price.isNull() ? QString("") : amountDisplay(centsHalfEven(Currency::fromVariant(value.price))));
        c.q = readRegionalNumber(c.quantity);
        c.a = readRegionalAmount(c.sale);
    }
    // The lines whose description is their causal's: those of a typed key.
    QSet<qint64> typed;
    {
        std::vector<qint64> ask;
        for (size_t i = 0; i < keys.size(); ++i)
            if (barcodes[size_t(listed.barcodeOfLine[i])].byCausal) ask.push_back(keys[i]);
        for (size_t from = 0; from < ask.size(); from += kKeyBlock) {
            const size_t n = std::min(kKeyBlock, ask.size() - from);
            DbPuntoCassa.eachRow(QStringLiteral("SELECT rowid, Causale FROM MovimentiScarico WHERE rowid") + kKeysIn,
                                 keyList(ask, from, n), [&](const platform::RawRow& q) {
                                     if (text(q.value(1)) == typedKey.toString()) typed.insert(q.integer(0));
                                 });
        }
    }
    QHash<qint64, Currency> amountBack;
    const auto amountReadBack = [&](Currency v) {
        auto it = amountBack.constFind(v.raw());
        if (it == amountBack.constEnd()) it = amountBack.insert(v.raw(), readRegionalAmount(mergedAmountText(v)));
        return *it;
    };
    std::vector<int> order;  // the merges by their first row
    for (size_t i = 0; i < keys.size(); ++i) {
        const BarcodeCells& b = barcodes[size_t(listed.barcodeOfLine[i])];
        const ValueCells& c = values[size_t(listed.valueOfLine[i])];
        const int k = b.byCausal && typed.contains(keys[i]) ? 1 : 0;
        if (b.merge[k] < 0) continue;
        Merged& m = merges[size_t(b.merge[k])];
        if (m.description.isNull()) {
            order.push_back(b.merge[k]);
            m.description = b.description[k];
            m.quantity = c.quantity;
            m.sale = c.sale;
            m.q = c.q;
            m.a = c.a;
            continue;
        }
        m.many = true;
        m.lastQ = m.q + c.q;
        m.q = quantityReadBack(m.lastQ);
        m.lastA = m.a + c.a;
        m.a = amountReadBack(m.lastA);
    }
    for (int k : order) {
        const Merged& m = merges[size_t(k)];
        QStringList r(7);
        r[1] = m.description;
        r[2] = m.many ? regionalNumberText(m.lastQ) : m.quantity;
        r[5] = m.many ? mergedAmountText(m.lastA) : m.sale;
        merged.add(std::move(r));
    }
    return std::move(merged).ordered();
}

const QString& PaymentFormTexts::of(const QString& stored) {
    auto it = shown_.constFind(stored);
    if (it == shown_.constEnd()) it = shown_.insert(stored, paymentFormText(stored));
    return *it;
}

platform::Currency invoiceListAmount(const QVariant& stored, const QVariant& kind) {
    return invoiceListTotal(stored, kind);
}

namespace {
const QString kInvoicedNotesCausal = QStringLiteral("Fatt. da DDT");
// The causal list's entry for the invoiced delivery notes, in the station's words or as stored.
bool isInvoicedNotesCausal(const QString& causal) {
    const QString t = causal.trimmed();
    return !t.isEmpty() && (t == kInvoicedNotesCausal || t == Traduci(kInvoicedNotesCausal));
}
}  // namespace

BoundConditions saleLineConditions(QLineEdit* barcode, const QString& product, const QString& causal, const QString& supplier,
                                   const QString& customer, bool unknownProductMatchesNothing) {
    BoundConditions c;
    if (barcode && !barcode->text().trimmed().isEmpty()) {
        QString code = barcode->text();
        barcode->setText(FiltroBarCode(code));
        c.addEqual(QStringLiteral("CodBarre"), barcode->text());
    }
    if (!product.trimmed().isEmpty()) {
        const int i = CercaNomeProdotto(product, 0);
        if (i > 0) c.addEqual(QStringLiteral("CodBarre"), ProdottiRam()[i].BarCode);
        else if (unknownProductMatchesNothing) c.addIn(QStringLiteral("CodBarre"), {});
    }
    // A causal naming a kind ("Fattura", "Scontrino") finds the keyword and an older row's word; a
    // fixed causal shown in the station's words ("Storno") finds the word the rows store.
    if (isInvoicedNotesCausal(causal)) {
        // The exits of an invoiced delivery note carry the note's number after the words.
        c.addPrefix(QStringLiteral("Causale"), kInvoicedNotesCausal);
    } else if (!causal.trimmed().isEmpty()) {
        QVariantList causals = causalSearchValues(causal);
        // The invoices' causal finds the credit notes' returns too: they net against the invoices.
        if (isKind(causal, QStringLiteral("Fattura"))) causals += kindSearchValues(QStringLiteral("Nota di credito"));
        c.addIn(QStringLiteral("Causale"), causals);
    }
    if (!supplier.trimmed().isEmpty()) c.addEqual(QStringLiteral("CodFornitore"), CercaNomeFornitore(supplier));
    if (!customer.trimmed().isEmpty()) c.addEqual(QStringLiteral("CodCliente"), CercaNomeCliente(customer));
    return c;
}

bool fillGenreCombo(Form& window, QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    bool read = false;
    window.guard(QStringLiteral("CaricaCboGeneri"), [&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 OR eliminato IS NULL "
                                                 "ORDER BY TRIM(Descrizione)"));
        read = true;
        while (q.next()) {
            if (q.value(0).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            combo->addItem(q.value(0).toString());
        }
    });
    return read;
}

void fillSupplierCombo(Form& window, QComboBox* combo) {
    combo->clear();
    combo->addItem(QString());
    window.guard(QStringLiteral("CaricaFornitori"), [&] {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"));
        while (q.next())
            if (!q.value(0).isNull()) combo->addItem(q.value(0).toString());
    });
}

void fillCustomerCombo(Form& window, QComboBox* combo) {
    const QString notes = parolaChiave(QStringLiteral("Appunti"));
    const QString notesUpper = notes.toUpper();
    QStringList entries{QString(), notes};
    window.guard(QStringLiteral("CaricaClienti"), [&] {
        const QStringList names = customerNamesAsShown();  // the walk-in's in the station's word
        entries.reserve(names.size() + 2);
        for (const QString& n : names)
            if (n.toUpper() != notesUpper) entries << n;
    });
    setComboEntries(combo, entries);  // a site's 50,000 names in one go
}

void fillProductCombo(Form& window, QComboBox* combo, bool withoutDepartment) {
    QStringList items{QStringLiteral(" ")};
    window.guard(QStringLiteral("CaricaProdotti"), [&] {
        const ProductTable& t = ProdottiRam();
        items.reserve(t.ubound() + 1);
        for (int i = 1; i < t.ubound(); ++i)  // the last element is the spare
            if (withoutDepartment || t[i].CodReparto > 0) items << t[i].Descrizione;
    });
    setComboEntries(combo, items);
}

void fillCausalCombo(Form& window, QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    combo->addItem(parolaChiave(QStringLiteral("Fattura")));
    for (const QString& w : fixedCausals()) combo->addItem(Traduci(w));
    window.guard(QStringLiteral("CaricaCboGeneri"), [&] {
        for (const char* table : {"TabCausaliCarico", "TabCausaliBolle"}) {
            QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Descrizione FROM %1 ORDER BY Descrizione").arg(QLatin1String(table)));
            while (q.next()) combo->addItem(text(q.value(0)));
        }
    });
}

bool fillDepartmentCombo(Form& window, QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    bool read = false;
    window.guard(QStringLiteral("CaricaCmbReparti"), [&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti"));
        read = true;
        while (q.next())
            if (!q.value(0).isNull() && !q.value(0).toString().contains(QStringLiteral("Reparto"), Qt::CaseSensitive))
                combo->addItem(q.value(0).toString());
    });
    return read;
}

void loadOpenDeliveryNotes(Form& window, ListModel& list, const DayRange& days, bool plainAmounts) {
    const auto amount = [plainAmounts](const QVariant& v) { return plainAmounts ? numberText(v) : amountText(v); };
    window.loadList(QStringLiteral("CaricaBolle"), list, [&] {
        BoundConditions where;
        where.addEqual(QStringLiteral("NumFattura"), QStringLiteral("-1"));
        where.addDays(QStringLiteral("Data_Reg"), days);
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT Num_Bolla, Data_Reg, Ragione_Sociale, TotaleBolla, Note_Bolla, NumFattura, TotaleImponibile, "
                           "TotaleIva, OraBolla FROM ListaBolle WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data_Reg DESC"),
            where.values());
        while (q.next()) {
            ListItem& it = list.add(text(q.value(0)));
            it.setSubItems(1, dateText(q.value(1), QStringLiteral("dd/MM/yy")));
            it.setSubItems(2, text(q.value(2)));
            it.setSubItems(3, amount(q.value(3)));
            it.setSubItems(4, text(q.value(4)));
            it.setSubItems(5, text(q.value(5)));
            it.setSubItems(6, amount(q.value(6)));
            it.setSubItems(7, amount(q.value(7)));
            it.setSubItems(8, timeText(q.value(8)));
        }
    });
    list.changed();
}

void fitAmountColumn(ListView& list, int amounts) {
    ListModel& m = list.model();
    if (m.columnCount() != 2 || (amounts != 1 && amounts != 2)) return;
    const QFontMetrics metrics(list.font());
    const int cell = amounts - 1;  // the cell of the column (0 the row's text)
    int widest = metrics.horizontalAdvance(m.column(amounts).Text);
    for (int i = 1; i <= m.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(m.item(i).cell(cell)));
    int room = twipsGeometry(&list).width - 400;
    int width = std::clamp(pixelsToTwips(widest + 10), room / 2, std::max(room / 2, room - 300));
    // The names read whole too ("Debit Card" in the narrow 800x600 list): where that leaves them
    // short, the room is the list's inside, less a scroll bar only when the rows need one.
    constexpr int kPadding = 8;
    int widestName = metrics.horizontalAdvance(m.column(3 - amounts).Text);
    for (int i = 1; i <= m.count(); ++i) widestName = std::max(widestName, metrics.horizontalAdvance(m.item(i).cell(2 - amounts)));
    const int nameNeed = pixelsToTwips(widestName + kPadding);
    if (room - width < nameNeed) {
        const bool scrolls = (m.count() + 1) * (metrics.height() + 4) > list.height();
        const int bar = scrolls ? list.verticalScrollBar()->sizeHint().width() : 0;
        const int inside = pixelsToTwips(list.width() - 2 * list.frameWidth() - bar);
        if (pixelsToTwips(widest + kPadding) + nameNeed <= inside) {
            room = inside;
            width = inside - nameNeed;
        }
    }
    m.column(amounts).Width = width;
    m.column(3 - amounts).Width = room - width;
}

void printTakingsList(const ListModel& list, const QString& dateCaption, const QString& title, int columns, int total1, int total2,
                      int total3) {
    QString subtitle = Traduci(dateCaption) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
    QString heading = title;
    qint32 customer = 0;
    StampaLista(list, subtitle, heading, qint16(columns), qint16(total1), qint16(total2), qint16(total3), QString(), customer);
}
