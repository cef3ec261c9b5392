/*
 * Keeps a bill and its parts as plain rows and does the moves and the cent arithmetic on them.
 * load fills the bill and empties the parts; moveToPart and moveToBill then carry quantity between
 * the two sides, or fillEqualParts gives each confirmed part a single row. Bill rows carry a
 * stored amount that has to be refreshed when their quantity changes, while a part's amounts are
 * worked out from price and quantity when needed. Marking a part as issued is left to the caller;
 * openParts, issuedCount and remainingAmount read those marks.
 */
#include "restaurant/bill/splitmodel.h"

#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "core/base/regionalforms.h"
#include "restaurant/bill/billlines.h"

#include <algorithm>
#include <cmath>

using platform::Currency;

Currency SplitRow::lineAmount() const { return (price * quantity).rounded(2); }

QString SplitRow::quantityText() const { return isWeight() ? regionalNumberText(quantity) : QString::number(quantity, 'g', 15); }

// count, equalParts and sharesWithExtras are not reset here, so a caller that starts over assigns
// a fresh model first, as CaricaListaDaVettore does. Figures a row lacks are taken as zero.
void SplitModel::load(const ListModel& lstConto) {
    bill.clear();
    for (const ListItem& r : lstConto.items()) {
        SplitRow row;
        row.text = r.Text;
        if (row.isService()) continue;
        const SaleLine line = saleLineOf(r);
        row.quantity = line.quantity ? line.quantity->toDouble() : 0;
        row.price = line.unitPrice.value_or(Currency());
        row.amount = line.amount.value_or(Currency());
        row.startQuantity = r.SubItems(billcol::Qta);
        row.lineId = r.SubItems(billcol::IdPiatto);
        row.dishCode = r.SubItems(billcol::CodPiatto);
        bill.push_back(row);
    }
    for (auto& p : parts) p.clear();
    issued.fill(false);
}

std::optional<int> SplitModel::partsFromText(const QString& typed) {
    if (!isRegionalNumber(typed) || readRegionalNumber(typed) < 1) return std::nullopt;
    const double leading = leadingNumber(typed);
    // The limit is checked before rounding and before the cast to int: 30.4 is refused rather than
    // rounded to 30, and a huge figure never reaches the cast. A leading 2.5 gives 2, and 3.5
    // gives 4.
    if (leading > kMaxSplitParts) return std::nullopt;
    const int n = static_cast<int>(std::nearbyint(leading));
    if (n < 1) return std::nullopt;
    return n;
}

std::vector<Currency> SplitModel::equalShares(Currency total, int n) {
    std::vector<Currency> shares;
    if (n < 1) return shares;
    const std::int64_t cent = Currency::Scale / 100;
    // Integer division cuts the share to whole cents: 10.00 in 3 gives 3.33, 3.33 and, for the
    // last, 10.00 - 6.66 = 3.34. The shares add up to the total exactly.
    const Currency each = Currency::fromRaw((total / n).raw() / cent * cent);
    shares.assign(static_cast<size_t>(n), each);
    shares.back() = total - each * (n - 1);
    return shares;
}

// Whatever the confirmed parts held is replaced, and the bill rows stay where they are. The new
// rows carry no line id or dish code, so equalParts is what tells the other methods that the
// shares already stand for the bill.
void SplitModel::fillEqualParts(const QString& description, Currency total, bool withExtras) {
    const std::vector<Currency> shares = equalShares(total, count);
    for (int p = 0; p < count; ++p) {
        SplitRow row;
        row.text = description;
        row.quantity = 1;
        row.price = shares[static_cast<size_t>(p)];
        parts[static_cast<size_t>(p)] = {row};
    }
    equalParts = true;
    sharesWithExtras = withExtras;
}

// A unit row of 3 moved once leaves 2 on the bill with its amount recomputed and adds 1 to the
// part; the third move erases the bill row. Units of the same order line gather in one row of the
// part.
bool SplitModel::moveToPart(int p, int i) {
    if (i < 0 || i >= static_cast<int>(bill.size()) || p < 0 || p > kMaxSplitParts) return false;
    std::vector<SplitRow>& part = parts[static_cast<size_t>(p)];
    SplitRow& b = bill[static_cast<size_t>(i)];
    if (b.isWeight()) {
        // A weight row moves whole, always as a row of its own.
        if (b.quantity == 0) return false;
        SplitRow moved = b;
        moved.amount = moved.lineAmount();
        part.push_back(moved);
        bill.erase(bill.begin() + i);
        return true;
    }
    auto same = std::find_if(part.begin(), part.end(), [&](const SplitRow& r) { return !r.isWeight() && r.lineId == b.lineId; });
    if (same != part.end()) {
        same->quantity += 1;
        // The merged row takes the bill's unit price for its whole quantity, so a price typed into
        // the part before is dropped.
        same->price = b.price;
        same->priceText.clear();
    } else {
        SplitRow moved = b;
        moved.priceText.clear();
        moved.quantity = 1;
        part.push_back(moved);
    }
    b.quantity -= 1;
    if (b.quantity <= 0) bill.erase(bill.begin() + i);
    else b.amount = b.lineAmount();
    return true;
}

// p is not checked and must be a valid index of parts. A weight joins the bill's weight row of the
// same order line, if there is one. A unit comes back as a bill row of its own, so a dish can
// stand on several bill rows until moveToPart gathers them again by line id.
bool SplitModel::moveToBill(int p, int i) {
    std::vector<SplitRow>& part = parts[static_cast<size_t>(p)];
    if (i < 0 || i >= static_cast<int>(part.size())) return false;
    SplitRow& r = part[static_cast<size_t>(i)];
    if (r.isService()) return false;
    if (r.isWeight()) {
        auto same = std::find_if(bill.begin(), bill.end(), [&](const SplitRow& b) { return b.isWeight() && b.lineId == r.lineId; });
        if (same != bill.end()) {
            same->quantity += r.quantity;
            same->price = r.price;
            same->amount = same->lineAmount();
        } else {
            SplitRow back = r;
            back.priceText.clear();
            back.amount = back.lineAmount();
            bill.push_back(back);
        }
        part.erase(part.begin() + i);
        return true;
    }
    SplitRow back = r;
    back.priceText.clear();
    back.quantity = 1;
    back.amount = back.lineAmount();
    bill.push_back(back);
    r.quantity -= 1;
    if (r.quantity <= 0) part.erase(part.begin() + i);
    return true;
}

SplitModel::Totals SplitModel::totals(int p) {
    std::vector<SplitRow>& part = parts[static_cast<size_t>(p)];
    part.erase(std::remove_if(part.begin(), part.end(), [](const SplitRow& r) { return r.isService(); }), part.end());
    Totals t;
    for (const SplitRow& r : part) {
        t.courses += r.isWeight() ? 1 : r.quantity;
        t.amount += r.lineAmount();
    }
    return t;
}

SplitModel::Totals SplitModel::billTotals() const {
    Totals t;
    for (const SplitRow& r : bill) {
        t.courses += r.isWeight() ? 1 : r.quantity;
        // The stored amount counts here, not price times quantity, so an untouched row keeps the
        // figure the bill gave it.
        t.amount += r.amount.rounded(2);
    }
    return t;
}

bool SplitModel::complete(int last) const {
    if (!bill.empty()) return false;
    for (int p = 0; p < last && p <= kMaxSplitParts; ++p)
        if (!parts[static_cast<size_t>(p)].empty()) return false;
    return true;
}

std::vector<int> SplitModel::openParts() const {
    std::vector<int> open;
    for (int p = 0; p < count; ++p)
        if (!issued[static_cast<size_t>(p)]) open.push_back(p);
    return open;
}

int SplitModel::issuedCount() const {
    int n = 0;
    for (int p = 0; p < count; ++p) n += issued[static_cast<size_t>(p)] ? 1 : 0;
    return n;
}

Currency SplitModel::remainingAmount(Currency discount, Currency extra) const {
    Currency sum;
    // Equal shares stand for the bill's rows.
    if (!equalParts)
        for (const SplitRow& r : bill) sum += r.amount.rounded(2);
    for (int p : openParts())
        for (const SplitRow& r : parts[static_cast<size_t>(p)])
            if (!r.isService()) sum += r.lineAmount();
    if (!extrasShared() || count < 1) return sum;
    const int given = issuedCount();
    // What the issued parts took is subtracted first. With a discount of 10.00 over 3 parts and
    // one issued, 10.00 - 3.33 = 6.67 is still to give, so rows worth 60.00 leave 53.33 to take.
    return sum - (discount - share(discount, count) * given) + (extra - share(extra, count) * given);
}

Currency SplitModel::share(Currency amount, int parts) {
    if (parts < 1) return amount;
    // 0.25 over 2 is 0.125 and gives 0.12; 0.15 over 2 is 0.075 and gives 0.08. The rounded shares
    // need not add up to the amount, so the window works out the last part's share by subtraction.
    return centsHalfEven(amount / parts);
}

int SplitModel::coversShare(int covers, int parts, int part) {
    if (parts < 1) return covers;
    part = std::clamp(part, 0, parts - 1);
    return covers / parts + (part < covers % parts ? 1 : 0);
}

ListModel documentRows(const std::vector<SplitRow>& part) {
    ListModel list;
    for (int c = 0; c < 4; ++c) list.addColumn(QString());
    for (const SplitRow& r : part) {
        ListItem& row = list.add(r.text);
        row.setSubItems(1, r.quantityText());
        row.setSubItems(2, amountDisplay(r.price));
        row.setSubItems(3, amountDisplay(r.lineAmount()));
        row.setSubItems(billcol::CodPiatto, r.dishCode);  // not shown: the stock unload's key
        setLineFigures(row, r.quantity, r.price.rounded(2), r.lineAmount().rounded(2));
    }
    return list;
}

void partToBillList(const std::vector<SplitRow>& part, ListModel& lstConto) {
    lstConto.clear();
    // Columns are added only to a list that has none, so the same list can be filled again for
    // each part.
    if (lstConto.columnCount() == 0) addBillColumns(lstConto);
    for (const SplitRow& r : part) {
        ListItem& row = lstConto.add(r.text);
        row.setSubItems(billcol::Qta, r.quantityText());
        row.setSubItems(billcol::Prezzo, amountRegionalText(r.lineAmount()));
        row.setSubItems(billcol::PrezzoMenu, amountRegionalText(r.price));
        setLineFigures(row, r.quantity, r.price, r.lineAmount());
        row.setSubItems(billcol::IdPiatto, r.lineId);
        row.setSubItems(billcol::CodPiatto, r.dishCode);
        for (int c = billcol::Peso; c <= billcol::Genere; ++c) row.setSubItems(c, QString());
    }
}
