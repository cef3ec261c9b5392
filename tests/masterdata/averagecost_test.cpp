/*
 * Pins the weighted average purchase price and the value of the stock at a given date. The first
 * test hands plain numbers to averageCost; the other two go through a RestaurantSite and its
 * databases. There the rows must be inserted before CaricaMagazzinoRAM runs, because the later
 * lookups work on the items held in memory. The stock value starts from an inventory and adds or
 * subtracts the movements after it.
 */
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "masterdata/averagecost.h"

#include <gtest/gtest.h>

TEST(AverageCost, Cases) {
    struct Case {
        // q and p are the stock's quantity and average, price and qty the new purchase. Stock
        // below zero counts by its size: -5 at 2 plus 10 at 3.5 gives (10 + 35) / 15 = 3. The
        // result drops its sign, so 20 - 30 = -10 is expected as 10. In the last row the
        // denominator 0.004 counts as zero and 20 - 19.992 = 0.008 comes back undivided.
        double q, p, price, qty, expected;
    } cases[] = {
        {0, 0, 2.5, 10, 2.5},     {10, 2, 4, 10, 3},     {-5, 2, 3.5, 10, 3},
        {10, 2, 2, -4, 2},        {10, 2, 2, -10, 0},     // denominator 0: the numerator
        {10, 2, 3, -10, 10},      {10, 2, 2, -9.996, 0.008},
    };
    for (const Case& c : cases)
        EXPECT_EQ(averageCost(c.q, platform::Currency::fromDouble(c.p), platform::Currency::fromDouble(c.price), c.qty),
                  platform::Currency::fromDouble(c.expected))
            << c.q << " " << c.qty;
    // Money, not a binary fraction: 1 at 1,00 then 2 at 0,10 average exactly 0,40; a third is
    // rounded to four decimals.
    EXPECT_EQ(averageCost(1, platform::Currency(1), platform::Currency::fromText("0.1"), 2), platform::Currency::fromText("0.4"));
    EXPECT_EQ(averageCost(0, platform::Currency(), platform::Currency(1), 3) , platform::Currency(1));
    EXPECT_EQ(averageCost(2, platform::Currency(1), platform::Currency(2), 1), platform::Currency::fromText("1.3333"));
}

TEST(AverageCost, NotInMemoryGivesThePrice) {
    RestaurantSite site;
    CaricaMagazzinoRAM();
    EXPECT_EQ(CalcolaPrezzoMedio("X", platform::Currency::fromText("1.75"), 3), platform::Currency::fromText("1.75"));
    // With nothing in memory to average against, the sign of the price is still dropped.
    EXPECT_EQ(CalcolaPrezzoMedio("X", platform::Currency::fromText("-1.75"), 3), platform::Currency::fromText("1.75"));
}

TEST(AverageCost, StockValueAtADate) {
    RestaurantSite site;
    for (const char* b : {"A", "B"}) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, CodReparto) VALUES (?, ?, 1)", {b, b});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino) VALUES (?, ?, 0)", {b, b});
    }
    CaricaMagazzinoRAM();
    const int a = cercacampoprodotti(QString("A"), 0);
    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario) VALUES (1, '2026-01-01 00:00:00'), (2, '2026-02-01 00:00:00')");
    // The row without a quantity and the unknown product Z add nothing. Inventory 2 would bring
    // 10000, so a wrong choice of inventory shows at once.
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità, Costo) VALUES "
                        "(1, 'A', 10, 2), (1, 'B', 5, 1), (1, 'A', NULL, 9), (1, 'Z', 1, 1), (2, 'A', 100, 100)");
    const QString req = parolaChiave("Requisizione");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato) VALUES "
                      "('A', '2026-01-01 00:00:00', 'DDT', 2, 3, 0, ''),"          // on the inventory's day: counted
                      "('A', '2026-01-10 00:00:00', ?, 1, 4, 0, ''),"               // leaves warehouse 0
                      "('03A', '2026-01-11 00:00:00', ?, 1, 5, 3, ?),"              // A's copy of warehouse 3 back to the central A
                      "('03A', '2026-01-12 00:00:00', ?, 1, 6, 3, '-->Bar'),"       // between other warehouses
                      "('A', '2026-01-13 00:00:00', ?, 1, 7, 0, ''),"               // credit note
                      "('A', '2026-01-14 00:00:00', 'DDT', NULL, 8, 0, ''),"        // no quantity: left out
                      "('A', '2026-02-01 00:00:00', 'DDT', 1, 1, 0, ''),"            // on the date: counted
                      "('A', '2026-02-02 00:00:00', 'DDT', 1, 1000, 0, '')",         // after the date
                      {req, req, "-->" + parolaChiave("Magazzino centrale"), req, parolaChiave("Nota di credito")});
    // On the second inventory's day the first one counts: 20 + 5 + 6 + 1 - 4 + 5 - 7 = 26.
    EXPECT_DOUBLE_EQ(CalcolaFinalStock(QDate(2026, 2, 1), {}).toDouble(), 26);
    // The filter receives the product's index in memory and keeps it on true. Refusing A also
    // drops the movement of its copy 03A, otherwise the 5 of B would become 10.
    EXPECT_DOUBLE_EQ(CalcolaFinalStock(QDate(2026, 2, 1), [&](int i) { return i != a; }).toDouble(), 5);  // only B passes
    EXPECT_TRUE(site.siteErrorLog().contains("CalcolaFinalStock"));

    ModalScript script;
    script.expect("frmInfo");
    // The inventory must lie before the date: the one of this same day does not count, so the user
    // is told and the value is 0.
    EXPECT_DOUBLE_EQ(CalcolaFinalStock(QDate(2026, 1, 1), {}).toDouble(), 0);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Inventario non trovato");
}
