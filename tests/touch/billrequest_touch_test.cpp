// A bill request taken on the master: the order of a table with a weighed dish, asked for from a
// terminal, is opened from the plan's "Richieste Conto" list. The bill shows the order's lines as
// the order window charges them (350 g of Branzino at 18,50 the kilogram: 6,48), its drawer key
// leaves the bill as it was, and its keys never drawn on the large bill cannot be touched.
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "mainwindow/billrequestwindow.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/guests/weightpad.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The row is counted from 0 here, as Qt's own model counts, so row 0 is the item(1) of the list's
// ListModel. The call names QTreeView because ListView's own model() returns that ListModel, which
// is not the one that gives an index for visualRect.
QPoint rowCentre(ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, 0));
    return list->viewport()->mapToGlobal(r.center());
}

}  // namespace

// The order is taken by hand first, so that the bill has real lines to show, and only then is a
// request row written to Messaggi as a terminal would leave it. The same order is opened twice,
// first by its number and then through its table alone. The second opening works only because the
// first leaves the bill with "Esci".
TEST(TouchBillRequest, ARequestOpensTheBillOfItsOrder) {
    TouchStation touch;
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    TouchScreen& screen = touch.screen;
    const bool big = screen.isLayout1024();
    // Marking the dish as sold by weight must come before the order: it is what brings up the
    // weight pad that the script below waits for.
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
    const QString room = restaurantState().StanzaCorrente;
    // The lowest table number of the room now shown is taken, so that the plan has a key for it.
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    const QString orderWindow = big ? "frmPortateComanda" : "FrmPortateComanda800x600";
    {
        ModalScript script;
        // The windows nest: touching "Branzino" opens the weight pad while this body is still
        // running, and "Conferma" is touched after the pad has closed. The expectations stand in
        // the order the windows appear.
        script.expect(orderWindow).then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            ASSERT_TRUE(screen.tap("txtCoperti"));
            screen.type("2");
            ASSERT_TRUE(tapCaption(screen, &w, "Secondi"));
            ASSERT_TRUE(tapCaption(screen, &w, "Branzino"));
            ASSERT_TRUE(tapCaption(screen, &w, "Conferma"));
        });
        script.expect("FrmPeso").then([&](Form& f) {
            auto& pad = static_cast<FrmPeso&>(f);
            // The key at index n carries the digit n + 1, and index 9 carries the 0, so 2, 4 and 9
            // type 350, the weight in grams.
            for (int key : {2, 4, 9}) ASSERT_TRUE(screen.tap(pad.CmdNumero.at(key)));  // 3, 5, 0
            ASSERT_TRUE(screen.tap(pad.SSCommand1));
        });
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0) << seen(script);
    }
    // The order just confirmed has the highest number. A table without orders would give a null,
    // which toInt turns into 0, so the check below catches an order that was not stored.
    const qint32 order = dbZorid.scalar("SELECT MAX(NumOrdine) FROM TabellaTavoloCamerieri").toInt();
    ASSERT_GT(order, 0);
    // The request as a terminal leaves it, and one without an order number for the same table.
    dbZorid.exec("INSERT INTO Messaggi (Comanda, Tavolo, Sala, Operazione, messaggio, CProduzione, Comunicato) "
                 "VALUES (?, ?, ?, 'Preconto', 'W1', '2', 0)",
                 {order, table, room});
    fiscalDevice().CassettoDaSlip = "Vero";
    fiscalDevice().CassettoFile = "Vero";
    const QString drawerFile = platform::localPath(station().programFolder + "\\Cassetto.Ok");
    // A file left from an earlier opening of the drawer would satisfy the check on the bill, so it
    // is removed first; its presence then shows that the "Cassetto" key wrote it.
    QFile::remove(drawerFile);

    ModalScript script;
    script.expect("frmRichiesteConto").then([&](Form& f) {
        auto& w = static_cast<frmRichiesteConto&>(f);
        ASSERT_EQ(w.LswRichiesteConto->model().count(), 1);
        const ListItem& row = w.LswRichiesteConto->model().item(1);
        // Text is the first column and SubItems counts the following ones from 1: room, table,
        // operation, message and production code. The table, SubItems(2), is checked in the second
        // half, where it has a name of its own.
        EXPECT_EQ(row.Text, QString::number(order));
        EXPECT_EQ(QStringList({row.SubItems(1), row.SubItems(3), row.SubItems(4), row.SubItems(5)}),
                  QStringList({room, "Preconto", "W1", "2"}));
        ASSERT_NE(screen.tapAt(rowCentre(w.LswRichiesteConto, 0)), nullptr);
    });
    script.expect(big ? "FrmNewConto" : "frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(b.txtComanda->text(), QString::number(order));
        ASSERT_EQ(b.lstConto().count(), 1);
        EXPECT_TRUE(b.lstConto().item(1).Text.contains("branzino", Qt::CaseInsensitive)) << b.lstConto().item(1).Text.toStdString();
        EXPECT_EQ(b.lstConto().item(1).SubItems(1), "0,35");
        // 350 g are 0,35 of a kilogram, and 0,35 x 18,50 = 6,475, which rounds up to 6,48.
        EXPECT_EQ(b.lstConto().item(1).SubItems(2), "6,48");
        // The total is kept before the drawer key is touched, to compare with it afterwards.
        const QString total = b.txtTotaleVideo->text();
        EXPECT_EQ(documentSession().OrigineConto, "RichiestaConto");
        if (big) {
            // These keys are checked on the large layout only. A hidden button is not enough where
            // keys are drawn as a skin, so the drawn keys 2, 5 and 6 must be missing as well.
            for (QPushButton* hidden : {b.cmdLeggiCard, b.CmdUnioneConti, b.cmdScontrino, b.CmdFattNoteCredito})
                EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
            for (int k : {2, 5, 6}) EXPECT_EQ(skinKey(b, k), nullptr) << k;
        }
        ASSERT_TRUE(tapCaption(screen, &b, "Cassetto"));
        EXPECT_TRUE(QFile::exists(drawerFile));
        EXPECT_EQ(b.lstConto().count(), 1);
        EXPECT_EQ(b.txtTotaleVideo->text(), total);
        EXPECT_TRUE(b.isVisible());
        ASSERT_TRUE(tapCaption(screen, &b, "Esci"));
    });
    ASSERT_TRUE(tapCaption(screen, &tablePlanForm(), "Richieste Conto"));
    ASSERT_EQ(script.pending(), 0) << seen(script);
    // The request was written with Comunicato at 0; opening it from the list must have marked it
    // as dealt with.
    EXPECT_NE(dbZorid.scalar("SELECT Comunicato FROM Messaggi WHERE Comanda = ?", {order}).toInt(), 0);

    // A request without an order number opens the open order of its table, whatever the table is
    // called on the plan.
    dbZorid.exec("DELETE FROM Messaggi");
    // The request carries the table's number while the plan now shows "Finestra", so a search for
    // the order by the shown name would find nothing. The list must show the name and the bill
    // must still open the same order.
    dbZorid.exec("UPDATE TabellaTavoli SET Label = 'Finestra' WHERE NumTavolo = ? AND Sala = ?", {table, room});
    dbZorid.exec("INSERT INTO Messaggi (Comanda, Tavolo, Sala, Operazione, messaggio, CProduzione, Comunicato) "
                 "VALUES (NULL, ?, ?, 'Preconto', 'W1', '2', 0)",
                 {table, room});
    ModalScript again;
    again.expect("frmRichiesteConto").then([&](Form& f) {
        auto& w = static_cast<frmRichiesteConto&>(f);
        ASSERT_EQ(w.LswRichiesteConto->model().count(), 1);
        // A request without an order shows an empty first column, not a 0.
        EXPECT_EQ(w.LswRichiesteConto->model().item(1).Text, "");
        EXPECT_EQ(w.LswRichiesteConto->model().item(1).SubItems(2), "Finestra");
        ASSERT_NE(screen.tapAt(rowCentre(w.LswRichiesteConto, 0)), nullptr);
    });
    again.expect(big ? "FrmNewConto" : "frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(b.txtComanda->text(), QString::number(order));
        EXPECT_EQ(b.lstConto().count(), 1);
        ASSERT_TRUE(tapCaption(screen, &b, "Esci"));
    });
    ASSERT_TRUE(tapCaption(screen, &tablePlanForm(), "Richieste Conto"));
    ASSERT_EQ(again.pending(), 0) << seen(again);
}
