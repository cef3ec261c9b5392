// Prices of an order line from the window to the stored line, back into the window, onto the bill
// and into the takings of the restaurant and of the till, exact to the cent; also a line that an
// older build stored in single precision.
#include "tablebill.h"
#include "kitchenorder.h"
#include "platform/currency.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/takings.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/ordersave.h"

#include <QDir>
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

        // Takings, restaurant side: the bill closed without a document; its Saldi.ini line reads back
        // as the bill's amount.
        std::vector<RigaVettorePortate> bill;
        Caricamento(31, false, bill);
        ASSERT_GE(bill.size(), 2u);
        QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
        station().PathBackup = "c:\\Vexano\\BckP";
        BillCloseData close;
        addBillColumns(close.lines);
        addBillColumns(close.detail);
        close.room = "Veranda";
        close.table = "7";
        close.covers = "3";
        close.waiter = "Luca";
        close.order = "31";
        close.totalShown = amountDisplay(bill[0].Importo);
        close.discount = "0";
        close.startTime = "20:15:00";
        ListItem& line = close.lines.add(bill[0].Descrizione);
        setBillRowFigures(line, "3", amountDisplay(bill[0].Importo), amountDisplay(bill[0].PrezzoUnitario));
        ASSERT_EQ(closeOrder(withBillFigures(close, bill[0].Importo), platform::now()), BillCloseOutcome::Closed);
        const QStringList saldi = platform::readLines("c:\\Vexano\\BckP\\Saldi.ini");
        ASSERT_EQ(saldi.size(), 1);
        EXPECT_EQ(amountFromText(parseTakingsLine(saldi[0]).values.amount), exact * 3);

        // Takings, till side: the receipt of the same line booked; the takings summary's receipt
        // list and the sale lines give its amount.
        SaleRecord sale;
        RigaScontrino r;
        r[receipt::Qta] = "3";
        r[receipt::Descrizione] = "Carbonara";
        r[receipt::PrezzoUn] = c.shown;
        r[receipt::CodProdotto] = "1";
        r[receipt::Importo] = c.total;
        r[receipt::CodReparto] = "1";
        r.line = figuresOfShownRow(r);
        sale.rows = {r};
        sale.number = 1;
        sale.date = platform::now().date();
        sale.time = platform::now().time();
        sale.total = exact * 3;
        sale.parts = {true, false, false, false, false};
        sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
        bookSale(sale);
        ListModel receipts;
        loadLISTA(sale.date, sale.date, receipts, nullptr);
        ASSERT_EQ(receipts.count(), 1);
        EXPECT_EQ(amountFromText(receipts.item(1).Text), exact * 3);
        EXPECT_EQ(Currency::fromVariant(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti")), exact * 3);
    }
}
