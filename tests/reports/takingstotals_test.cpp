// The takings totals worked out from list rows, on small lists and look-up doubles: one table of
// edge cases for the panel, the unknown line's department, the payment forms and the average.
#include "core/base/keywords.h"
#include "platform/apperror.h"
#include "core/data/boundconditions.h"
#include "reports/takings/takingstotals.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

using platform::Currency;

namespace {

// One row of the goods list, all as text because the totals are worked out from list cells. The
// brace lists in the cases fill it in this order, and a row that leaves out the number gets "x-1".
// The part after the dash is the receipt asked of the till's lines, and the doubles know only "7",
// so "x-1" finds no department there.
struct Unload {
    QString quantity, unit, sale, payment, barcode, kind, number = "x-1";
};

// Columns 0 to 28 leave room for the highest cell written, 27. The date cell holds the same day as
// kDay, so the rows fall on the first day of each range used below.
ListModel unloads(const std::vector<Unload>& rows) {
    ListModel l;
    for (int k = 0; k <= 28; ++k) l.addColumn(QString());
    for (const Unload& u : rows) {
        ListItem& it = l.add("1");
        it.setSubItems(1, "12/03/24");
        it.setSubItems(7, u.quantity);
        it.setSubItems(8, u.unit);
        it.setSubItems(12, u.sale);
        it.setSubItems(23, u.payment);
        it.setSubItems(25, u.barcode);
        it.setSubItems(26, u.kind);
        it.setSubItems(27, u.number);
    }
    return l;
}

// Each pair is a total and the receipt the invoice was made for. The receipt goes to column 10,
// where both an empty text and "0" mean that there is none.
ListModel documents(int totalColumn, const std::vector<std::pair<QString, QString>>& rows) {
    ListModel l;
    for (int k = 0; k <= 10; ++k) l.addColumn(QString());
    for (const auto& [total, receipt] : rows) {
        ListItem& it = l.add("F1");
        it.setSubItems(totalColumn, total);
        it.setSubItems(10, receipt);
    }
    return l;
}

// Products by barcode: "P10" department 10 at 10 %, "P25" department 25 at 22 %, "PX" a
// department missing from the table at 4 %. Departments: position = code for 10 and 25, 0 else;
// position 0 has 22 %, 10 has 10 %, 25 has 22 %. The till's lines name department 10 for the
// receipt "7". Payment forms: "Contante" 1, "Bancomat" 2, "Buoni" 13 (a row of the table).
TakingsLookups doubles() {
    // The lambdas capture nothing, so the returned look-ups stay valid after this function ends.
    TakingsLookups l;
    l.product = [](const QString& b) -> std::optional<TakingsLookups::Product> {
        if (b == "P10") return TakingsLookups::Product{10, 10};
        if (b == "P25") return TakingsLookups::Product{25, 22};
        if (b == "PX") return TakingsLookups::Product{99, 4};
        return std::nullopt;
    };
    // Only the receipt text decides; the day and the last argument are ignored.
    l.saleLineDepartment = [](const QString& receipt, const QDate&, const QString&) -> std::optional<qint16> {
        if (receipt == "7") return qint16(10);
        return std::nullopt;
    };
    // Position 0 is also the answer for a code the table lacks, so PX's department 99 lands there.
    l.departmentPosition = [](qint16 code) { return code == 10 || code == 25 ? int(code) : 0; };
    l.departmentRate = [](int p) { return p == 10 ? 10 : 22; };
    // A name not listed falls back to 1, the same number as cash.
    l.paymentNumber = [](const QString& n) -> qint16 {
        if (n == "Contante") return 1;
        if (n == "Bancomat") return 2;
        if (n == "Buoni") return 13;
        return 1;
    };
    // The way back from number to name. "?" makes a number that no double hands out visible in a
    // row's name.
    l.paymentName = [](qint16 s) {
        return s == 1 ? QString("Contante") : s == 2 ? QString("Bancomat") : s == 13 ? QString("Buoni") : QString("?");
    };
    return l;
}

struct TotalsSite : SiteFixture {
    TotalsSite() { parolechiavetradotte(); }
};

// unloads() writes this day as text of its own, so the two have to change together.
const QDate kDay(2024, 3, 12);

}  // namespace

TEST(TakingsTotals, PanelEdgeCases) {
    TotalsSite site;
    // One row of the table: the lists to build, the length of the range in days and the checks.
    // The check gets the invoice and goods lists besides the totals because the computation may
    // rewrite their cells.
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> invoices;
        std::vector<QString> receipts;
        std::vector<Unload> lines;
        int days;
        std::function<void(const TakingsTotals&, ListModel& inv, ListModel& unl)> check;
    };
    const Case cases[] = {
        {"no unload line: documents still count", {{"100", ""}}, {"20"}, {}, 2, [](const TakingsTotals& t, ListModel&, ListModel&) {
             // 100 from the invoice and 20 from the receipt make 120, or 60 for each of the two
             // days. With no line there are no units to divide by, and the average price stays
             // zero.
             EXPECT_EQ(t.period, Currency(120));
             EXPECT_EQ(t.perDay, Currency(60));
             EXPECT_EQ(t.averagePrice, Currency());
             EXPECT_TRUE(t.vatRows.isEmpty());
             EXPECT_TRUE(t.paymentRows.isEmpty());
         }},
        {"invoice for a receipt is taken out of the period", {{"50", "0"}, {"30", ""}, {"20", "12"}}, {}, {}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The three invoices add up to 100. Only the one naming receipt 12 is taken out,
             // which leaves 80.
             EXPECT_EQ(t.invoicesForReceipts, Currency(20));
             EXPECT_EQ(t.period, Currency(80));
         }},
        {"a total that is no number becomes 0", {{"", ""}, {"abc", ""}}, {}, {}, 1,
         [](const TakingsTotals& t, ListModel& inv, ListModel&) {
             // The computation writes the "0" back into the list's own total cell. Items count
             // from 1, so these are the first and second invoice.
             EXPECT_EQ(inv.item(1).SubItems(4), "0");
             EXPECT_EQ(inv.item(2).SubItems(4), "0");
             EXPECT_EQ(t.invoiceTotal, Currency());
         }},
        {"units: gr in any case, KG with a blank is pieces", {}, {},
         {{"500", "gr", "1", "Contante", "P10", "Scontrino"}, {"2", "KG ", "1", "Contante", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // 500 grams become 0.5 kilograms. The unit "KG " with its trailing blank does not
             // match kilograms, so its quantity of 2 goes to the pieces.
             EXPECT_DOUBLE_EQ(t.kilograms, 0.5);
             EXPECT_DOUBLE_EQ(t.pieces, 2);
         }},
        {"a receipt's discount (no barcode) is the day's discount and still counts everywhere", {}, {},
         {{"1", "PZ", "-5", "Contante", "", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // A negative amount without a barcode is what marks a discount. It is not taken out
             // of the other sums: the till total, the sales and form 1 all carry the same -5.
             EXPECT_EQ(t.discounts, Currency(-5));
             EXPECT_EQ(t.tillTotal, Currency(-5));
             EXPECT_EQ(t.sales, Currency(-5));
             EXPECT_EQ(t.payments[1], Currency(-5));
         }},
        {"a returned article is a sale taken back, no discount", {}, {}, {{"1", "PZ", "-5", "Contante", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The same -5 as in the case before, but the barcode P10 keeps it out of the
             // discounts.
             EXPECT_EQ(t.discounts, Currency());
             EXPECT_EQ(t.tillTotal, Currency(-5));
         }},
        {"department missing: position 0 with the product's rate; 25 gets no VAT row", {}, {},
         {{"1", "PZ", "10,40", "Contante", "PX", "Scontrino"}, {"1", "PZ", "12,20", "Contante", "P25", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // PX is netted at its own 4 %: 10.40 / 1.04 = 10. P25 gives 12.20 / 1.22 = 10.
             EXPECT_EQ(t.departmentNet[0], Currency(10));
             EXPECT_EQ(t.departmentNet[25], Currency(10));
             ASSERT_EQ(t.vatRows.size(), 1);
             EXPECT_EQ(t.vatRows[0].position, 0);
             // The row shows the rate of position 0, not the 4 % used for the net.
             EXPECT_EQ(t.vatRows[0].rate, 22);
         }},
        {"seven days: the average over seven", {}, {"70"}, {}, 7, [](const TakingsTotals& t, ListModel&, ListModel&) {
             EXPECT_EQ(t.days, 7);
             EXPECT_EQ(t.perDay, Currency(10));
         }},
        {"averages of no whole cent are cut, as every amount shown", {{"180", ""}}, {}, {{"3", "PZ", "20", "Contante", "P10", "Scontrino"}}, 3,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The period is the invoice's 180 plus the till line's 20. Rounding would give 66.67
             // and 6.67, so these figures tell cutting from rounding.
             EXPECT_EQ(t.perDay, Currency::fromText("66.66"));  // 200 / 3
             EXPECT_EQ(t.averagePrice, Currency::fromText("6.66"));  // 20 / 3 pieces
         }},
        {"what no form took goes to cash", {{"100", ""}}, {}, {{"1", "PZ", "30", "Contante", "P10", "Scontrino"},
                                                              {"1", "PZ", "20", "Bancomat", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The period is 150 and the forms took 30 + 20 = 50, so the remaining 100 is added to
             // the cash row.
             ASSERT_EQ(t.paymentRows.size(), 2);
             EXPECT_EQ(t.paymentRows[0].name, "Contante");
             EXPECT_EQ(t.paymentRows[0].amount, Currency(130));  // 30 + the invoices' 100
             EXPECT_EQ(t.paymentRows[1].amount, Currency(20));
         }},
        {"no cash sale: the remainder is shown nowhere", {{"100", ""}}, {}, {{"1", "PZ", "20", "Bancomat", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The remainder of 100 is added only to a cash row that exists, so here the rows add
             // up to less than the period.
             ASSERT_EQ(t.paymentRows.size(), 1);
             EXPECT_EQ(t.paymentRows[0].amount, Currency(20));
         }},
        {"a form of the table is listed under its own name", {}, {}, {{"1", "PZ", "8", "Buoni", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The name goes through paymentNumber to 13 and comes back through paymentName.
             ASSERT_EQ(t.paymentRows.size(), 1);
             EXPECT_EQ(t.paymentRows[0].name, "Buoni");
             EXPECT_EQ(t.paymentRows[0].amount, Currency(8));
         }},
        {"a note not invoiced is valued but has taken nothing under any form", {}, {},
         {{"1", "PZ", "24", "Contante", "P10", "DDT"}, {"1", "PZ", "4", "Contante", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The note's 24 stays out of both the period and the cash row, which hold only the
             // receipt's 4.
             EXPECT_EQ(t.ddtTotal, Currency(24));
             EXPECT_EQ(t.period, Currency(4));
             ASSERT_EQ(t.paymentRows.size(), 1);
             EXPECT_EQ(t.paymentRows[0].amount, Currency(4));
         }},
        {"a form that handed back more than it took is listed below zero", {{"56,50", ""}, {"-8,50", ""}}, {},
         {{"1", "PZ", "56,50", "Bancomat", "P10", "Fattura"}, {"1", "PZ", "-8,50", "Contante", "P10", "Fattura"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // The period comes from the two listed invoices, 56.50 - 8.50 = 48, while the payment
             // rows come from the goods lines. Cash is listed first although its line comes
             // second.
             EXPECT_EQ(t.period, Currency::fromText("48"));
             ASSERT_EQ(t.paymentRows.size(), 2);
             EXPECT_EQ(t.paymentRows[0].name, "Contante");
             EXPECT_EQ(t.paymentRows[0].amount, Currency::fromText("-8.5"));
             EXPECT_EQ(t.paymentRows[1].amount, Currency::fromText("56.5"));
         }},
        {"pieces and kilograms are units of the average price", {}, {},
         {{"2", "PZ", "10", "Contante", "P10", "Scontrino"}, {"0,5", "KG", "5", "Contante", "P10", "Scontrino"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) { EXPECT_EQ(t.averagePrice, Currency(6)); }},
        {"net to the cent, halves to even", {}, {}, {{"1", "PZ", "0,11", "Contante", "P10", "Fattura"}}, 1,
         [](const TakingsTotals& t, ListModel&, ListModel&) {
             // 0.11 / 1.10 = 0.1 exactly; 0.165 / 1.10 = 0.15 exactly. The invoice net itself is
             // the listed invoices' taxable (none listed here), not the lines'.
             EXPECT_EQ(t.departmentNet[10], Currency::fromText("0.1"));
             EXPECT_EQ(t.invoiceNet, Currency());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Column 4 is the invoice total, the cell that the case of totals that are no number reads
        // back.
        ListModel inv = documents(4, c.invoices);
        ListModel rec;
        for (int k = 0; k <= 5; ++k) rec.addColumn(QString());
        // A receipt's total sits in column 3, not in 4 as for invoices.
        for (const QString& r : c.receipts) rec.add("R").setSubItems(3, r);
        ListModel unl = unloads(c.lines);
        // The range includes its last day, hence days - 1: a case of one day starts and ends on
        // kDay. This has to run before the check, which reads cells the computation may have
        // changed.
        const TakingsTotals t = computeTakingsTotals(inv, rec, 0, unl, DayRange{kDay, kDay.addDays(c.days - 1)}, doubles());
        c.check(t, inv, unl);
    }
}

// A line whose product is unknown and whose receipt the till does not know goes to position 0 at
// its rate, whether a known line came before it or not.
TEST(TakingsTotals, UnknownLineFallbackIndependentOfOrder) {
    TotalsSite site;
    const Unload known{"1", "PZ", "11", "Contante", "", "Scontrino", "x-7"};     // department 10 through the till
    const Unload unknown{"1", "PZ", "12,20", "Contante", "", "Scontrino", "x-9"};  // nowhere
    // With the known line first, a department carried over from it would put the unknown line
    // under 10. The reverse order shows that the result is the same with nothing before it.
    for (const auto& order : {std::vector<Unload>{known, unknown}, std::vector<Unload>{unknown, known}}) {
        ListModel inv, rec;
        ListModel unl = unloads(order);
        const TakingsTotals t = computeTakingsTotals(inv, rec, 0, unl, DayRange{kDay, kDay}, doubles());
        // The known line gives 11 / 1.10 = 10. The unknown one gives 12.20 / 1.22 = 10 at the rate
        // of position 0, with 2.20 of VAT.
        EXPECT_EQ(t.departmentNet[10], Currency(10));
        EXPECT_EQ(t.departmentNet[0], Currency(10));
        EXPECT_EQ(t.departmentVat[0], Currency::fromText("2.2"));
    }
}

// The second computation counts documents by their lines and adds no remainder to cash.
TEST(TakingsTotals, ByLineCountsDocumentsFromTheirLines) {
    TotalsSite site;
    ListModel unl = unloads({{"1", "PZ", "12,20", "Bancomat", "P25", "DDT"}, {"1", "PZ", "30", "Contante", "P10", "Fattura"}});
    const TakingsTotals t = computeTakingsTotalsByLine(unl, DayRange{kDay, kDay}, doubles());
    EXPECT_EQ(t.ddtTotal, Currency::fromText("12.2"));
    EXPECT_EQ(t.ddtNet, Currency(10));
    EXPECT_EQ(t.ddtVat, Currency::fromText("2.2"));
    EXPECT_EQ(t.invoiceTotal, Currency(30));
    // Here the note's 12.20 counts in the period beside the invoice's 30, unlike in the first
    // computation, where a note not invoiced stays out.
    EXPECT_EQ(t.period, Currency::fromText("42.2"));
    // The note's form gets a row too, and cash stays at the 30 of its own line.
    ASSERT_EQ(t.paymentRows.size(), 2);
    EXPECT_EQ(t.paymentRows[0].amount, Currency(30));
}

TEST(BoundConditions, BuildsMarksAndBindsValues) {
    BoundConditions w;
    // With no condition added the text is still valid after a WHERE and lets every row through.
    EXPECT_EQ(w.sql(), "1 = 1");
    // The upper bound is the day after the last one, compared with <, so a value on the 12th that
    // carries a time still falls inside.
    w.addDays("DataCarico", DayRange{QDate(2024, 3, 10), QDate(2024, 3, 12)});
    w.addEqual("Causale", "l'olio");
    // An empty list matches no row and binds no value, which is why three values answer the three
    // marks below.
    w.addIn("CodBarre", {});
    EXPECT_EQ(w.sql(), "DataCarico >= ? AND DataCarico < ? AND Causale = ? AND 1 = 0");
    EXPECT_EQ(w.values(), QVariantList({"2024-03-10", "2024-03-13", "l'olio"}));
    // A column name goes into the SQL text itself and cannot be bound like a value, so a name of
    // this kind is refused with an exception.
    EXPECT_THROW(w.addEqual("Causale; DROP TABLE x", 1), AppError);
    // 2024 is a leap year, so the range crosses 29 February and has three days.
    const DayRange r{QDate(2024, 2, 28), QDate(2024, 3, 1)};
    EXPECT_EQ(r.days(), 3);
    EXPECT_EQ(r.dayValues([](const QDate& d) { return d.toString("dd/MM/yyyy"); }),
              QVariantList({"28/02/2024", "29/02/2024", "01/03/2024"}));
    // A range that ends before it starts has no days. Its bounds are turned round, the late date
    // first, so no day can lie between them.
    EXPECT_EQ((DayRange{QDate(2024, 3, 2), QDate(2024, 3, 1)}).days(), 0);
    EXPECT_EQ((DayRange{QDate(2024, 3, 2), QDate(2024, 3, 1)}).isoBounds(), QVariantList({"9999-12-31", "0000-01-01"}));
}
