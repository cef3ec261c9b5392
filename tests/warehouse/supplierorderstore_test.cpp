// The supplier-order store: unit costs and totals, department pages, the tobacco proposal, the
// suggested-order value, and orders written, rewritten, numbered and deleted as whole units.
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "restaurantsite.h"
#include "warehouse/supplierorders/orderwipe.h"
#include "warehouse/stock/stocklist.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Currency;
using namespace supplierorders;

namespace {

// Checks the arithmetic of supplier orders and the way they are stored. The tests of amounts,
// pages and proposals feed literal cases to plain functions. The store tests build an OrderSite,
// which fixes the clock and sets the order counter to 41, then save, reopen, delete or wipe orders
// and read the tables back with SQL. saveOrder is the centre of these: it picks the number of a
// new order, writes header and rows, and puts each stored row's id into the caller's rows, so that
// saving them again updates instead of inserting. Amounts are given as text with a decimal point.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

TEST(SupplierOrderAmounts, UnitCostsCutToTheCent) {
    // net tells which side was typed. A net 10 at 22 % gives gross 12.2; a gross 10 gives net 10 /
    // 1.22 = 8.196, cut to 8.19 where rounding would give 8.20. A rate of zero or below leaves
    // both sides equal.
    struct Case {
        const char* typed;
        double rate;
        bool net;
        const char *wantNet, *wantGross;
    } cases[] = {{"10", 22, true, "10", "12.2"}, {"10", 22, false, "8.19", "10"}, {"10", 10, false, "9.09", "10"},
                 {"10", 0, true, "10", "10"},    {"10", -5, false, "10", "10"}};
    for (const Case& c : cases) {
        const UnitCosts u = unitCosts(money(c.typed), c.rate, c.net);
        EXPECT_EQ(u.net, money(c.wantNet)) << c.typed << " at " << c.rate;
        EXPECT_EQ(u.gross, money(c.wantGross)) << c.typed << " at " << c.rate;
    }
    // A rate that is blank or no number reads as 0, so such a row carries no VAT.
    EXPECT_EQ(vatRateValue("22"), 22);
    EXPECT_EQ(vatRateValue("abc"), 0);
    EXPECT_EQ(vatRateValue(""), 0);
}

TEST(SupplierOrderAmounts, RowOfThreeAtTenAndTwentyTwo) {
    OrderRow r;
    r.quantity = 3;
    r.netUnitCost = 10;
    r.vatRate = "22";
    // recomputeRow fills both totals in place from quantity, net unit cost and rate: 3 x 10 = 30,
    // and 30 x 1.22 = 36.6.
    recomputeRow(r);
    EXPECT_EQ(r.netTotal, money("30"));
    EXPECT_EQ(r.grossTotal, money("36.6"));
    EXPECT_EQ(lineAmount(3, money("0.333")), money("0.99"));  // cut, not rounded
}

// The VAT of a row is taken on its net total, not from a unit cost already cut to the cent: 12 at
// 5,40 (64,80) at 4 % are 67,39, not 12 x 5,61 = 67,32.
TEST(SupplierOrderAmounts, VatOnTheRowsNetTotalNotOnACutUnitCost) {
    struct Case {
        double quantity;
        const char *unit, *rate, *net, *gross;
    } cases[] = {{12, "5.40", "4", "64.80", "67.39"}, {3, "10", "22", "30", "36.60"}, {7, "1.15", "10", "8.05", "8.86"}, {2, "4.99", "0", "9.98", "9.98"}};
    // The third case shows that the gross total is rounded, unlike the unit costs, which are cut:
    // 7 x 1.15 = 8.05, with 10 % added 8.855, expected as 8.86.
    for (const Case& c : cases) {
        OrderRow r;
        r.quantity = c.quantity;
        r.netUnitCost = money(c.unit);
        r.vatRate = c.rate;
        recomputeRow(r);
        EXPECT_EQ(r.netTotal, money(c.net)) << c.unit;
        EXPECT_EQ(r.grossTotal, money(c.gross)) << c.unit;
    }
}

// Units are recognised through the keywords, so these are set up, untranslated, before a total is
// taken.
struct TotalsSite : RestaurantSite {
    TotalsSite() { parolechiavetradotte(); }
};

TEST(SupplierOrderAmounts, TotalsByUnitKind) {
    TotalsSite site;
    const auto row = [](const char* unit, double q, const char* net = "0", const char* gross = "0") {
        OrderRow r;
        r.unit = unit;
        r.quantity = q;
        r.netTotal = money(net);
        r.grossTotal = money(gross);
        return r;
    };
    // Grams are added to the kilograms: 250 / 1000 = 0.25.
    OrderTotals t = orderTotals({row("GR", 250)});
    EXPECT_DOUBLE_EQ(t.kilograms, 0.25);
    // The case of the unit does not matter: 1.5 kg and 500 Gr make 2 kg. The totals are plain sums
    // and keep the third decimal, 10 + 1.005 = 11.005.
    t = orderTotals({row("kg", 1.5, "10", "12.2"), row("Gr", 500, "1.005", "2")});
    EXPECT_EQ(kilogramsCaption(t.kilograms), "Totale Kg: 2");
    EXPECT_EQ(t.net, money("11.005"));
    EXPECT_EQ(t.gross, money("14.2"));
    // What is not recognised as a weight or a volume counts as pieces. The blank unit does, and so
    // does " KG", whose leading space is not trimmed: 2 + 1 + 1 = 4. The caption writes litres
    // with a decimal comma.
    t = orderTotals({row("Pz", 2), row("", 1), row(" KG", 1), row("LT", 0.75)});
    EXPECT_EQ(t.pieces, 4);
    EXPECT_EQ(piecesCaption(t.pieces), "Totale Pezzi: 4");
    EXPECT_EQ(litresCaption(t.litres), "Totale Lt: 0,75");
    // An order without rows totals zero, and a caption for zero or a negative quantity is empty
    // text.
    t = orderTotals({});
    EXPECT_EQ(t.net, Currency());
    EXPECT_TRUE(piecesCaption(t.pieces).isEmpty() && kilogramsCaption(t.kilograms).isEmpty() && litresCaption(-1).isEmpty());

    // An English station reads a unit's keyword and its own word alike, here and in the stock list.
    station().Lingua = "English";
    // The word pairs go in before the keywords are rebuilt with Traduci, since the rebuild looks
    // the words up.
    for (const auto& [italian, english] : {std::pair{"Pz", "Pcs"}, {"GR", "G"}, {"LT", "L"}}) addTranslation(italian, english);
    parolechiavetradotte(Traduci);
    // Both spellings land in one total: 500 GR + 500 g + 1 KG = 2 kg, 1 LT + 2 L = 3 litres. A
    // spelling that was missed would turn up in the pieces, hence the check for 0.
    t = orderTotals({row("GR", 500), row("g", 500), row("LT", 1), row("L", 2), row("KG", 1)});
    EXPECT_DOUBLE_EQ(t.kilograms, 2);
    EXPECT_DOUBLE_EQ(t.litres, 3);
    EXPECT_DOUBLE_EQ(t.pieces, 0);
    // CF is no known unit and falls back to pieces.
    const std::pair<const char*, StockUnit> units[] = {{"PZ", StockUnit::Pieces}, {"PCS", StockUnit::Pieces}, {"GR", StockUnit::Grams},
                                                        {"G", StockUnit::Grams}, {"lt", StockUnit::Litres}, {"L", StockUnit::Litres},
                                                        {"KG", StockUnit::Kilograms}, {"CF", StockUnit::Pieces}};
    for (const auto& [unit, kind] : units) EXPECT_EQ(stockUnit(unit), kind) << unit;
    // Translations and keywords are shared by the whole process. Both are put back, the list
    // first, so that later tests find the untranslated words.
    ListaTraduzioni().clear();
    parolechiavetradotte();
}

TEST(SupplierOrderPages, DepartmentsSixToAPage) {
    QStringList thirteen;
    for (int i = 0; i < 13; ++i) thirteen << QString("D%1").arg(i);
    int page = 1;
    std::vector<int> pages{page};
    // Thirteen departments fill pages of 6, 6 and 1. The third step finds one key on page 3, fewer
    // than six, and stays there.
    for (int i = 0; i < 3; ++i) {
        const DepartmentPage p = departmentPage(thirteen, page);
        page = nextDepartmentPage(page, static_cast<int>(p.shown.size()), p.count);
        pages.push_back(page);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 3}));
    // shown holds positions in the full list, counted from 0, while count is the size of the full
    // list and not of the page.
    EXPECT_EQ(departmentPage(thirteen, 3).shown, std::vector<int>{12});
    EXPECT_EQ(departmentPage(thirteen, 3).count, 13);
    QStringList twelve = thirteen.mid(0, 12);
    // A full last page must not lead to an empty one: 2 x 6 already covers all twelve.
    EXPECT_EQ(nextDepartmentPage(2, 6, 12), 2);
    EXPECT_EQ(previousDepartmentPage(1), 1);
    EXPECT_EQ(previousDepartmentPage(3), 2);
    // The entry "Reparto X" is hidden but still uses up its place. Page 1 covers positions 0 to 5
    // and shows five of them, and page 2 starts at 6, not at 7.
    const QStringList withReparto{"A", "Reparto X", "B", "C", "D", "E", "F"};
    EXPECT_EQ(departmentPage(withReparto, 1).shown, (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(departmentPage(withReparto, 2).shown, std::vector<int>{6});
    EXPECT_EQ(nextDepartmentPage(1, 5, 7), 1);  // a hidden key blocks paging on
}

TEST(SupplierOrderProposals, TobaccoAndSuggestedOrder) {
    // Each ten begun adds 0.2 kg: 11 sold count as two tens, 25 as three. Rounding up also holds
    // below zero, so -9 gives 0 and only a full -10 gives -0.2. The comparison allows a tiny
    // difference because multiples of 0.2 are not exact in a double.
    const std::pair<double, double> sold[] = {{1, 0.2}, {10, 0.2}, {11, 0.4}, {25, 0.6}, {0, 0}, {-9, 0}, {-10, -0.2}};
    for (const auto& [q, kg] : sold) EXPECT_NEAR(tobaccoProposal(q), kg, 1e-9) << q;
    SuggestedRow a, b, c;
    a.cost = money("1.5");
    a.suggested = 3;
    b.cost = money("4");
    b.suggested = 2;
    c.cost = money("9");  // no suggested quantity
    // 3 x 1.5 + 2 x 4 = 12.5. The third row adds nothing, whatever its cost.
    EXPECT_EQ(suggestedOrderValue({a, b, c}), money("12.5"));
    EXPECT_EQ(suggestedOrderValue({}), Currency());
}

// The keywords must be ready before row() is called, since it takes the state from them.
// DatiProgramma is emptied first so that it holds exactly one row, the one counter() reads; with
// 41 in it the first order gets 42.
struct OrderSite : RestaurantSite {
    OrderSite() {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, 41)");
    }
    // The default condition 1 is true for every row, so a call without a condition counts the
    // whole table.
    static int count(const QString& table, const QString& where = "1") {
        return DbPuntoCassa.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    static qint64 counter() { return DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toLongLong(); }
    // netTotal and savedRowId keep their defaults, so the row counts as not yet stored. gross need
    // not match quantity and cost, which lets a test recognise a stored price by its value.
    static OrderRow row(const char* barcode, const char* gross, int supplier = 3) {
        OrderRow r;
        r.barcode = barcode;
        r.quantity = 2;
        r.netUnitCost = money("10");
        r.grossTotal = money(gross);
        r.vatRate = "22";
        r.unit = "Pz";
        r.state = parolaChiave("In Ordine");
        r.orderSupplierCode = supplier;
        r.usualSupplierCode = "3";
        return r;
    }
    // Number 0 asks saveOrder for a new order; any other number means the order to rewrite.
    static OrderHeader header(qint32 number = 0) {
        OrderHeader h;
        h.number = number;
        h.name = "Rossi_42";
        h.sendDate = QDate(2024, 3, 5);
        h.deliveryDate = QDate(2024, 3, 7);
        h.customerCode = 9;
        return h;
    }
};

TEST(SupplierOrderStore, NewOrderTakesTheNumberInItsUnit) {
    OrderSite site;
    // The proposal is the stored counter plus one. It reserves nothing: the number is settled in
    // saveOrder.
    EXPECT_EQ(proposedOrderNumber(), 42);
    EXPECT_EQ(proposedOrderName("Rossi", 1, QDate(2024, 3, 5)), "Rossi_1_Del:_5_3_2024");
    std::vector<OrderRow> rows{OrderSite::row("A", "1234.56"), OrderSite::row("B", "2.44", 4)};
    OrderHeader h = OrderSite::header();
    h.supplierCode = 7;  // the order's supplier over each row's own
    const SaveOutcome r = saveOrder(h, rows);
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.number, 42);
    EXPECT_EQ(OrderSite::counter(), 42);
    EXPECT_EQ(OrderSite::count("ListaOrdini", "NumOrdine = 42 AND NumModifiche = 1 AND CodCliente = 9 AND "
                                              "DataOrdine = '2024-03-05 00:00:00' AND DataConsegna = '2024-03-07 00:00:00'"),
              1);
    // The columns hold other things than their names suggest: TipologiaImballo takes the VAT rate
    // and Costo the net unit cost. NumOrdineFornitore 0 marks a row that is in no purchase order
    // yet. Both rows carry supplier 7, though they were built with 3 and 4.
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "NumOrdine = 42 AND NumOrdineFornitore = 0 AND CodFornitore = 7 AND "
                                                "TipologiaImballo = '22' AND Costo = 10"),
              2);
    // Prezzo is the row's gross total. An amount above a thousand with cents would show a
    // separator that got into the stored number.
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Prezzo FROM OrdiniInviati WHERE BarCode = 'A'").toDouble(), 1234.56);
    // saveOrder writes the ids back into the caller's vector, rising in the order of the rows.
    EXPECT_GT(rows[0].savedRowId, 0);
    EXPECT_GT(rows[1].savedRowId, rows[0].savedRowId);

    // Two stations with the one proposal 43: the other's order is stored first, this one gets 44.
    EXPECT_EQ(proposedOrderNumber(), 43);
    // A second connection to the same file plays the other station. It adds order 43 but leaves
    // the counter at 42, so saveOrder cannot rely on the counter alone: it has to notice that 43
    // is taken in ListaOrdini.
    platform::Database other("OtherStation");
    other.open(QFileInfo(DbPuntoCassa.path()).absoluteFilePath());
    other.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato) VALUES (43, 'Altra', ?)", {parolaChiave("In Ordine")});
    std::vector<OrderRow> second{OrderSite::row("C", "5")};
    EXPECT_EQ(saveOrder(OrderSite::header(), second).number, 44);
    EXPECT_EQ(OrderSite::counter(), 44);
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "NumOrdine = 43"), 0);
    other.close();
}

TEST(SupplierOrderStore, ReopenedOrderRewrittenInPlace) {
    OrderSite site;
    std::vector<OrderRow> rows{OrderSite::row("A", "1"), OrderSite::row("B", "2")};
    const qint32 n = saveOrder(OrderSite::header(), rows).number;
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET NumOrdineFornitore = 70 WHERE BarCode = 'A'");  // already sent
    // Four days later, so that the date of the last change can be told from the order date.
    site.clock().set(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));

    std::vector<OrderRow> reopened = orderRows(n);
    ASSERT_EQ(reopened.size(), 2u);
    // The gross total comes back as stored, 1, and is not worked out again as 24.4. The net total
    // was never set by row() and still reads 2 x 10 = 20.
    EXPECT_EQ(reopened[0].grossTotal, money("1"));
    EXPECT_EQ(reopened[0].netTotal, money("20"));
    reopened[1].quantity = 5;
    reopened.push_back(OrderSite::row("C", "3"));
    // The same vector is saved twice. The first pass inserts C and notes its id; without that id
    // the second pass would insert C again and leave four rows.
    for (int pass = 0; pass < 2; ++pass) {
        const SaveOutcome r = saveOrder(OrderSite::header(n), reopened);
        EXPECT_FALSE(r.created);
        EXPECT_EQ(r.number, n);
    }
    EXPECT_EQ(OrderSite::counter(), 42);
    EXPECT_EQ(OrderSite::count("ListaOrdini"), 1);
    // The order date stays 5 March while the last change moves to the 9th, stored at midnight
    // although the clock reads 9:00.
    EXPECT_EQ(OrderSite::count("ListaOrdini", "NumModifiche = 2 AND DataOrdine = '2024-03-05 00:00:00' AND "
                                              "DataUltimaModifica = '2024-03-09 00:00:00'"),
              1);
    EXPECT_EQ(OrderSite::count("OrdiniInviati"), 3);
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "BarCode = 'B' AND Qta = 5"), 1);
    // A row already in a purchase order keeps its number; the others are not sent yet.
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "BarCode = 'A' AND NumOrdineFornitore = 70"), 1);
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "NumOrdineFornitore = 0"), 2);
}

TEST(SupplierOrderStore, FailedRowWritesNothingAndKeepsTheRows) {
    OrderSite site;
    // The trigger strikes at the third row, when other rows are already inserted. ABORT undoes
    // only the failing statement, so the tables end up empty only if saveOrder rolls back the
    // whole transaction.
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON OrdiniInviati WHEN NEW.BarCode = 'C' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    std::vector<OrderRow> rows{OrderSite::row("A", "1"), OrderSite::row("B", "2"), OrderSite::row("C", "3")};
    EXPECT_THROW(saveOrder(OrderSite::header(), rows), AppError);
    EXPECT_EQ(OrderSite::count("ListaOrdini") + OrderSite::count("OrdiniInviati"), 0);
    EXPECT_EQ(OrderSite::counter(), 41);
    ASSERT_EQ(rows.size(), 3u);
    // Ids of rows that were rolled back must not stay in the vector: a second attempt would try to
    // update rows that do not exist.
    for (const OrderRow& r : rows) EXPECT_EQ(r.savedRowId, 0);
    EXPECT_EQ(proposedOrderNumber(), 42);
}

TEST(SupplierOrderStore, ListDeleteAndWipe) {
    OrderSite site;
    std::vector<OrderRow> rows{OrderSite::row("A", "1")};
    saveOrder(OrderSite::header(), rows);
    saveOrder(OrderSite::header(), rows = {OrderSite::row("B", "1")});
    // Neither the order in state Evaso nor the one without a state may appear in the list, which
    // runs from the highest number down.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato) VALUES (50, ?), (51, NULL)", {parolaChiave("Evaso")});
    std::vector<qint32> listed;
    for (const SavedOrder& o : savedOrders()) listed.push_back(o.number);
    EXPECT_EQ(listed, (std::vector<qint32>{43, 42}));
    ASSERT_TRUE(savedOrder(42).has_value());
    EXPECT_EQ(savedOrder(42)->deliveryDate.date(), QDate(2024, 3, 7));

    // A delete that fails half-way deletes nothing.
    DbPuntoCassa.exec("CREATE TRIGGER keep BEFORE DELETE ON OrdiniInviati BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The trigger blocks the order's rows, so the header in ListaOrdini must survive as well,
    // whichever of the two is deleted first.
    EXPECT_THROW(deleteOrder(42), AppError);
    EXPECT_EQ(OrderSite::count("ListaOrdini", "NumOrdine = 42"), 1);
    DbPuntoCassa.exec("DROP TRIGGER keep");
    deleteOrder(42);
    EXPECT_EQ(OrderSite::count("ListaOrdini", "NumOrdine = 42") + OrderSite::count("OrdiniInviati", "NumOrdine = 42"), 0);
    EXPECT_EQ(OrderSite::count("OrdiniInviati", "NumOrdine = 43"), 1);

    // The wipe: off unless the site turns it on; a copy first, then the five tables empty.
    EXPECT_FALSE(archiveWipeAllowed());
    site.setIni("SetUp.ini", "GestioneOrdini", "CancellaArchivi", "Vero");
    EXPECT_TRUE(archiveWipeAllowed());
    // A movement to look for in the copy afterwards.
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità) VALUES ('A', 1)");
    const QString copy = wipeOrderArchives();
    EXPECT_TRUE(QFileInfo::exists(copy));
    for (const char* t : {"ListaOrdini", "OrdiniInviati", "OrdiniProduzione", "MovimentiCarico", "MovimentiScarico"})
        EXPECT_EQ(OrderSite::count(t), 0) << t;
    // The movement is gone from the live table but present in the copy, which proves that the copy
    // was made before the tables were emptied.
    platform::Database saved("Copy");
    saved.open(copy);
    EXPECT_EQ(saved.scalar("SELECT COUNT(*) FROM MovimentiScarico").toInt(), 1);
    saved.close();
}

TEST(SupplierOrderStore, SoldQuantityOverTheDays) {
    OrderSite site;
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità, DataCarico) VALUES ('T', 4, '2024-02-04 00:00:00'), "
                      "('T', 7, '2024-03-05 18:00:00'), ('T', 100, '2024-02-03 00:00:00'), ('U', 1, '2024-03-01 00:00:00')");
    // Both end days count, the last one up to its evening: 30 days before 5 March is 4 February,
    // so 4 + 7 = 11 and the 100 of 3 February stay out. A barcode without movements has no entry
    // at all, rather than a zero.
    const QDate today(2024, 3, 5);
    const QHash<QString, double> sold = soldQuantities(today.addDays(-30), today);
    EXPECT_EQ(sold.value("T"), 11);
    EXPECT_EQ(sold.value("U"), 1);
    EXPECT_FALSE(sold.contains("V"));
}

}  // namespace
