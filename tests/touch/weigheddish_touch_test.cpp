// A dish sold by weight ordered by touch in both layouts: weighed on the pad when its key is
// touched, settled by the bill's receipt key; the receipt, the till's books and the stock carry
// the weight (350 g of Branzino at 18,50 the kilogram: 6,48, 0,35 out of stock).
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/guests/weightpad.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchWeighedDish, WeighedOnThePadAndSettledByTheReceipt) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool big = screen.isLayout1024();
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
    const auto stock = [] {
        return DbBar.scalar(QString::fromUtf8("SELECT Quantità FROM Magazzino WHERE IdMagazzino = 100 AND Descrizione = 'Branzino'")).toDouble();
    };
    const double before = stock();
    const QString orderWindow = big ? "frmPortateComanda" : "FrmPortateComanda800x600";
    {
        ModalScript script;
        script.expect(orderWindow).then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            ASSERT_TRUE(screen.tap("txtCoperti"));
            screen.type("2");
            ASSERT_TRUE(tapCaption(screen, &w, "Secondi"));
            ASSERT_TRUE(tapCaption(screen, &w, "Branzino"));
            ASSERT_EQ(w.LstPortate().count(), 1);
            EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "0,35");
            EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "6,48");
            ASSERT_TRUE(tapCaption(screen, &w, "Conferma"));
        });
        script.expect("FrmPeso").then([&](Form& f) {
            auto& pad = static_cast<FrmPeso&>(f);
            for (int key : {2, 4, 9}) ASSERT_TRUE(screen.tap(pad.CmdNumero.at(key)));  // 3, 5, 0
            ASSERT_TRUE(screen.tap(pad.SSCommand1));
        });
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    ModalScript script;
    script.expect(orderWindow).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Conto")); });
    if (big) {
        script.expect("FrmNewConto").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Ricevuta")); });
        script.expect("frmemissionericevuta").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Stampa")); });
        script.expect("frmInfo");
    } else {
        script.expect("frmNewConto800x600").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, Traduci("Scontrino"))); });
        script.expect("FormePagamento").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, Traduci("Contante"))); });
    }
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    ASSERT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT Totale FROM Scontrini")), platform::Currency::fromText("6.48"));
    EXPECT_EQ(centsFromStored(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti")), platform::Currency::fromText("6.48"));
    EXPECT_NEAR(stock(), before - 0.35, 1e-9);
}
