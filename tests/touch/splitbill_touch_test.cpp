// The bill's split window, the 800x600 bill and the receipt wording by touch on the demo station:
// a table's order split in two parts from its bill, each part's fiscal receipt issued, the table
// freed; the 800x600 bill's own keys; the wording dialog laid out and answered with a finger.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/sale/receiptwording.h"
#include "core/data/databaseset.h"
#include "core/base/stationstate.h"
#include "restaurant/bill/billwindow.h"
#include "core/settings/stationsettings.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/splitwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The first row of a list as the finger meets it.
QPoint firstRow(ListView* list) {
    // visualRect gives viewport coordinates, so the viewport, not the list, maps them to the
    // screen. The call names QTreeView::model() because the list's own model() returns its row
    // model instead.
    const QRect r = list->visualRect(list->QTreeView::model()->index(0, 1));
    return list->viewport()->mapToGlobal(r.center());
}

// Two dishes of two categories ordered on the table by touch and confirmed.
void orderTwoDishes(TouchScreen& screen, const QString& orderWindow, int table) {
    // The steps must be queued before the table is tapped, since that tap opens the order window.
    ModalScript script;
    script.expect(orderWindow).then([&](Form& w) {
        ASSERT_TRUE(screen.tap("txtCoperti"));
        screen.type("2");
        // Each category is tapped before its dish. One dish in each of two categories gives the
        // split a dish for each part and keeps the small bill at two rows when it is aggregated.
        for (const QString& caption : {"Primi", "Tagliatelle", "Pizze", "Margherita"}) ASSERT_TRUE(tapCaption(screen, &w, caption));
        ASSERT_TRUE(tapCaption(screen, &w, "Conferma"));
    });
    // The notice follows the confirmation, so it is queued second.
    script.expect("frmInfo");
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    // A failed ASSERT leaves only this function, so callers look at HasFatalFailure() before they
    // go on.
    ASSERT_EQ(script.pending(), 0);
}

}  // namespace

// One tap on the occupied table starts the whole chain: order window, bill, split window, message
// box and two receipt forms. Each step is queued beforehand, and the database is read once the
// chain has closed.
TEST(TouchSplitBill, TwoPartsEachWithItsReceiptFreeTheTable) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    // MIN over a room without tables is NULL, which toInt() turns into 0, so the test stops here
    // instead of looking for a key that does not exist.
    ASSERT_GT(table, 0);
    TablePlanForm& plan = tablePlanForm();
    const bool big = screen.isLayout1024();
    // The two layouts register different form names, and the script needs the exact one, including
    // its upper or lower case first letter.
    const QString orderWindow = big ? "frmPortateComanda" : "FrmPortateComanda800x600";
    const QString billWindow = big ? "FrmNewConto" : "frmNewConto800x600";

    orderTwoDishes(screen, orderWindow, table);
    if (HasFatalFailure()) return;
    ModalScript script;
    // Tapping a table that already has an order opens the order window again, this time to go on
    // to the bill.
    script.expect(orderWindow).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Conto")); });
    script.expect(billWindow).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Ripartizione")); });
    script.expect("FrmRipartisciRicFat").then([&](Form& f) {
        auto& w = static_cast<FrmRipartisciRicFat&>(f);
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList());
        screen.saveScreenshot("split-number");
        // Both dishes start in the common list, not yet given to a part.
        ASSERT_EQ(w.lstRicevutaAll().count(), 2);
        ASSERT_TRUE(screen.tap(w.CmdNumero.at(1)));  // "2"
        ASSERT_TRUE(screen.tap(w.CmdConfNumTavoli));
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList());
        // The first dish into part 1, the second into part 2.
        ASSERT_TRUE(screen.tapAt(firstRow(w.lstRicevutaAllView)));
        // The tapped row moves from the common list into the current part, which is the first one
        // at the start. The second dish thereby becomes the first row, so firstRow() is worked out
        // afresh for the next tap.
        EXPECT_EQ(w.ListConto().count(), 1);
        // The part keys count from 0, so at(1) makes part 2 the current one before its dish is
        // tapped.
        ASSERT_TRUE(screen.tap(w.cmdTastoConto.at(1)));
        ASSERT_TRUE(screen.tapAt(firstRow(w.lstRicevutaAllView)));
        EXPECT_EQ(w.lstRicevutaAll().count(), 0);
        screen.saveScreenshot("split-parts");
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList());
        // Part 2 is still current after the dishes are shared out. Going back to part 1 lets the
        // first receipt move IndiceConto from 0 to 1, which is checked below.
        ASSERT_TRUE(screen.tap(w.cmdTastoConto.at(0)));
        ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdStampaRicevuta, 1)));
        // Part 1 issued: part 2 is the current one, its receipt closes the table.
        EXPECT_EQ(w.IndiceConto, 1);
        ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdStampaRicevuta, 1)));
    });
    // The box is expected once, ahead of the receipt forms, which then come one for each part.
    script.expect("FrmNewMsgBox").then([&](Form& box) { ASSERT_TRUE(tapCaption(screen, &box, "No")); });
    for (int part = 0; part < 2; ++part)
        script.expect("frmemissionericevuta").then([&](Form& w) {
            auto* forms = w.findChild<QComboBox*>("Combo1");
            ASSERT_NE(forms, nullptr);
            // A receipt form already chosen is kept; an empty choice takes the first entry.
            if (forms->currentText().isEmpty()) forms->setCurrentIndex(0);
            ASSERT_TRUE(tapCaption(screen, &w, "Stampa"));
        });
    ASSERT_TRUE(screen.tap(plan.Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
    // The table counts as freed when no waiter row is left for it.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(table)}).toInt(), 0);
    // The count covers the whole table of receipts, so it relies on the station starting with
    // none.
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), 2);
}

// The 800x600 bill: reached from the order window's "Conto", laid out with its pre-bill options
// open and shut, the list aggregated and back, the table settled with the fiscal receipt key.
TEST(TouchSmallBill, PreBillOptionsAggregationAndFiscalReceipt) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    if (screen.isLayout1024()) GTEST_SKIP() << "the bill of the 800x600 layout";
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ASSERT_GT(table, 0);
    TablePlanForm& plan = tablePlanForm();
    orderTwoDishes(screen, "FrmPortateComanda800x600", table);
    if (HasFatalFailure()) return;
    fiscalDevice().RegCassaPresente = true;
    // Counted after the order is saved, so the table's own row is included: 1 here must become 0
    // at the end.
    const int orders = dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt();
    ModalScript script;
    script.expect("FrmPortateComanda800x600").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Conto")); });
    script.expect("frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(layoutFaults(&b, screen.screenRect()).join("\n").toStdString(), "");
        EXPECT_EQ(b.lstConto().count(), 2);  // read from the saved order
        // The second reading must replace the rows, not add to them: the count stays 2 and does
        // not grow to 4.
        ASSERT_TRUE(screen.tap(b.lblTavolo));  // the table box reads the order again
        EXPECT_EQ(b.lstConto().count(), 2);
        ASSERT_TRUE(tapCaption(screen, &b, "Preconto"));
        EXPECT_TRUE(b.frPreconto->isVisible());
        EXPECT_EQ(layoutFaults(&b, screen.screenRect()).join("\n").toStdString(), "");
        screen.saveScreenshot("smallbill-prebill-options");
        // This shuts the pre-bill options only; the bill stays open for the keys that follow.
        ASSERT_TRUE(tapCaption(screen, &b, "Annulla Operaz."));
        EXPECT_FALSE(b.frPreconto->isVisible());
        ASSERT_TRUE(tapCaption(screen, &b, "Aggrega"));
        // Aggregation leaves one row for each category, here Primi and Pizze.
        EXPECT_EQ(b.lstConto().count(), 2);  // two categories
        ASSERT_TRUE(tapCaption(screen, &b, "Lista piatti"));
        screen.saveScreenshot("smallbill");
        ASSERT_TRUE(tapCaption(screen, &b, "Scontrino"));
    });
    // The payment form is cancelled, yet the table is still expected to be settled, with one
    // waiter row fewer than before.
    script.expect("FormePagamento").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Annulla")); });
    ASSERT_TRUE(screen.tap(plan.Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), orders - 1);
    EXPECT_EQ(loadedBillForm(false), nullptr);
}

// The dialog is opened by chooseReceiptWording() itself, so its answer is queued first and the
// choice is read from the value returned.
TEST(TouchReceiptWording, LaidOutAndChosenByFinger) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // The stored choice is cleared so that it does not carry over from an earlier use.
    cashDeskState().SceltaDicitura = 0;
    ModalScript script;
    script.expect("frmPerStampaScontrino").then([&](Form& f) {
        auto& d = static_cast<frmPerStampaScontrino&>(f);
        EXPECT_EQ(layoutFaults(&d, station.screen.screenRect()), QStringList());
        station.screen.saveScreenshot("receipt-wording");
        ASSERT_TRUE(station.screen.tap(d.OptStampa[0]));
        ASSERT_TRUE(station.screen.tap(d.cmdConferma));
    });
    // The options count from 0 but the result from 1: a tap on OptStampa[0] gives 1.
    EXPECT_EQ(chooseReceiptWording(), 1);
    EXPECT_EQ(script.pending(), 0);
}
