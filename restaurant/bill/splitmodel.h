#pragma once
// A table's bill divided into parts without a widget: the rows still on the bill, up to 30 parts
// (index 0 to 29; list 30 is never used), and the moves, totals and shares the split window
// FrmRipartisciRicFat shows for its current part.
//
//   SplitModel m;
//   m.load(bill.lstConto(), true);      // the bill's rows, the service row left out
//   m.confirm(3);
//   m.moveToPart(0, 0);                  // one unit of the first bill row into part 0
//   m.totals(0).amount                   // what "Tot Euro:" shows
//
// A row's kind comes from its description: "(P)" as written marks a dish sold by weight (its
// quantity is the weight, it moves whole and counts as one course); "SERVIZIO" in any case marks
// the service row, which never enters the split.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct SplitRow {
    QString text;                  // the description
    double quantity = 0;           // units, or the weight of a weight row (not money)
    platform::Currency price;      // unit price (price per unit of weight for a weight row)
    platform::Currency amount;     // bill rows: "Totale"
    QString startQuantity;         // bill rows: the quantity when the window opened ("QtaInizio")
    QString lineId;                // the order line the row comes from ("IdentificativoPiatto")
    QString dishCode;              // the bill row's dish code, carried to the fiscal receipt
    QString priceText;             // part rows: the unit price as typed into the part's total, shown so
                                   // until the price is set otherwise (price holds it read as money)

    bool isWeight() const { return text.contains(QLatin1String("(P)")); }
    bool isService() const { return text.toUpper().contains(QLatin1String("SERVIZIO")); }
    // Quantity x unit price to the cent.
    platform::Currency lineAmount() const;
    // The quantity as the lists show it: plain for units ("2"), regional for a weight ("0,35").
    QString quantityText() const;
};

constexpr int kMaxSplitParts = 30;

class SplitModel {
public:
    std::vector<SplitRow> bill;
    std::array<std::vector<SplitRow>, kMaxSplitParts + 1> parts;
    std::array<bool, kMaxSplitParts + 1> issued{};  // a part whose document was issued (gone)
    int count = 0;             // parts confirmed in this window (0: none yet)
    bool equalParts = false;       // the parts were filled as equal shares: together they settle the whole bill
    bool sharesWithExtras = false; // those shares came from the amount to pay, discount and extra in them

    // The bill list of the table bill window (13 columns). Quantities of weight rows are read in
    // the regional form, others as plain numbers; "Totale" is the row's amount.
    void load(const ListModel& lstConto);

    // The number of parts typed: numeric, at least 1, its leading number at most 30, rounded
    // half to even. Nothing otherwise.
    static std::optional<int> partsFromText(const QString& typed);
    void confirm(int parts) { count = parts; }

    // A total in equal shares: each cut to the cent, the last taking what the cut leaves.
    static std::vector<platform::Currency> equalShares(platform::Currency total, int parts);
    // Every confirmed part one row: the description, quantity 1, its share of total (withExtras:
    // the total is the amount to pay, discount and extra in it).
    void fillEqualParts(const QString& description, platform::Currency total, bool withExtras);
    // The discount or extra still to give when a part's document is issued as one more part.
    bool extrasShared() const { return !(equalParts && sharesWithExtras); }
    // Nothing of the bill is left once every part is issued.
    bool settledByParts() const { return bill.empty() || equalParts; }

    // One unit (a weight row whole) of bill row i (0-based) into part p. False when nothing moved.
    bool moveToPart(int p, int i);
    // One unit (a weight row whole) of row i of part p back into the bill. A service row never moves.
    bool moveToBill(int p, int i);

    struct Totals {
        double courses = 0;
        platform::Currency amount;
    };
    // The totals of a part; its service rows are dropped from it first.
    Totals totals(int p);
    Totals billTotals() const;

    // No bill row and no row in parts 0 to last - 1.
    bool complete(int last) const;
    // Parts of the confirmed count not yet issued, in order.
    std::vector<int> openParts() const;
    int issuedCount() const;
    // What closing the order without documents takes: the bill rows and the rows of the parts not
    // yet issued, less the discount still to give, plus the extra still to give; with equal parts
    // only the shares not yet issued.
    platform::Currency remainingAmount(platform::Currency discount, platform::Currency extra) const;

    // The share of an amount for one part: over the confirmed parts (or `parts` given), to the
    // cent, a half to the even cent.
    static platform::Currency share(platform::Currency amount, int parts);
    // The covers of part `part` (0 first) of `parts`: covers / parts to the whole number, the
    // first parts one more each until the remainder is given, so that the parts' covers add up to
    // the table's (7 in 2: 4 and 3; 1 in 2: 1 and 0).
    static int coversShare(int covers, int parts, int part);
};

// The rows of part p for a document window's lstRicevuta: description, quantity, unit price,
// amount.
ListModel documentRows(const std::vector<SplitRow>& part);
// The rows of part p in the 13 columns of the bill list, one for one, for the fiscal receipt:
// amount to the cent in "Prezzo", the unit price in "Prezzo Menù", the line and dish code.
void partToBillList(const std::vector<SplitRow>& part, ListModel& lstConto);
