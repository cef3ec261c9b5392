// Prices of an order line from the window to the stored line, back into the window and onto the
// bill, exact to the cent; also a line that an older build stored in single precision.
#include "kitchenorder.h"
#include "platform/currency.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/ordersave.h"

#include <gtest/gtest.h>

using platform::Currency;

TEST(OrderAmounts, PricesComeBackExactFromSaveToReopenToBill) {
    struct Case {
        const char* shown;    // the window's unit price
        const char* decimal;  // the same amount in invariant form
        const char* total;    // three portions
    } cases[] = {{"2,30", "2.3", "6,90"},
                 {"4,10", "4.1", "12,30"},
                 {"0,70", "0.7", "2,10"},
                 {"12,90", "12.9", "38,70"},
                 {"1.234,50", "1234.5", "3.703,50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        KitchenSite site;
        site.window.texts["txtOraInizio"] = "20:15";
        site.window.texts["txtData"] = "17/12/2026";
        site.window.add({{col::Qta, "3"}, {col::Descrizione, "Carbonara"}, {col::PrezzoUnitario, c.shown}, {col::CodPiatto, "1"},
                         {col::Stato, kRowNew}});
        ASSERT_TRUE(SalvataggioComanda0(31, site.window));
        const Currency exact = Currency::fromText(c.decimal);
        EXPECT_EQ(Currency::fromVariant(dbZorid.scalar("SELECT PriceDinamico FROM TabellaOrdiniCucina")), exact);

        // Stored as it stands, and as an older build stored it (single precision): the same texts.
        for (const bool single : {false, true}) {
            SCOPED_TRACE(single);
            if (single) dbZorid.exec("UPDATE TabellaOrdiniCucina SET PriceDinamico = ?", {double(float(exact.toDouble()))});
            OrderWindowDouble reopened;
            VisualizzaComandaMod(31, reopened, "frmPortateComanda");
            ASSERT_EQ(reopened.rows.count(), 1);
            EXPECT_EQ(reopened.rows.item(1).SubItems(col::PrezzoUnitario), c.shown);
            EXPECT_EQ(reopened.rows.item(1).SubItems(col::Totale), c.total);
            EXPECT_EQ(orderTotals(reopened.rows).amount, exact * 3);

            dbZorid.exec("UPDATE TabellaOrdiniCucina SET numpiattiserviti = 3");
            std::vector<RigaVettorePortate> bill;
            Caricamento(31, false, bill);
            ASSERT_GE(bill.size(), 2u);
            EXPECT_EQ(bill[0].PrezzoUnitario, exact);
            EXPECT_EQ(bill[0].Importo, exact * 3);
        }
    }
}
