// Dish entry on the order window worked by touch on the demo site, on the screen the station is laid
// out for: a category's dishes tapped and summed, the sum/add switch, the half portion asked and
// applied, the covers typed on the keypad, the totals under the list.
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(TouchOrderEntry, DishesSumAddHalfPortionCoversAndTotals) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ModalScript script;
    script.expect(screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(w.NumTastiPortate, screen.isLayout1024() ? 36 : 30);
        ASSERT_TRUE(tapCaption(screen, &w, "Primi"));
        QString why;
        QWidget* dish = shownWithCaption(screen, &w, "Tagliatelle", &why);
        ASSERT_NE(dish, nullptr) << why.toStdString();
        ASSERT_TRUE(screen.tap(dish));
        ASSERT_TRUE(screen.tap(dish));
        ASSERT_EQ(w.LstPortate().count(), 1);
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "2");
        // "Aggiungi": the same dish on a row of its own; "Somma" again afterwards.
        ASSERT_TRUE(screen.tap("CmdAggiungi"));
        EXPECT_EQ(w.CmdAggiungi->text(), "Aggiungi");
        ASSERT_TRUE(screen.tap(dish));
        EXPECT_EQ(w.LstPortate().count(), 2);
        ASSERT_TRUE(screen.tap("CmdAggiungi"));
        EXPECT_EQ(w.CmdAggiungi->text(), "Somma");
        // The half portion of the row just added: 70 % of 12,00.
        ASSERT_TRUE(screen.tap("CmdMezzaPorzione"));
        EXPECT_EQ(w.LstPortate().item(2).SubItems(col::PrezzoUnitario), "8,40");
        EXPECT_EQ(w.LstPortate().item(2).Tag, "Manual");
        // The covers typed on the keypad.
        ASSERT_TRUE(screen.tap("txtCoperti"));
        w.txtCoperti->clear();
        ASSERT_TRUE(screen.tap("ssNumeri(4)"));
        EXPECT_EQ(w.txtCoperti->text(), "4");
        EXPECT_TRUE(w.LblTotConto->isVisible());
        EXPECT_TRUE(w.LblTotConto->text().contains("32,40")) << w.LblTotConto->text().toStdString();
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
        screen.saveScreenshot("order-entry");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    // "Impostare il prezzo della MezzaPorzione per la portata selezionata?"
    script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapCaption(screen, &box, "Si")); });
    script.expect("frmInfo");  // "Nessuna Modifica effettuata"
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
}
