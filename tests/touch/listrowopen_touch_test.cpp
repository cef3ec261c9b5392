// Lists whose rows open on a double click, opened by a finger on the demo station's touch screen:
// the first tap selects the row, a second tap on it opens it (the discount editor's card types,
// the card-holder picker, the customer account's lines, the warehouse's tree of functions, the
// customer card's active offers).
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/discounts/fidelitypicker.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "mainwindow/frmprincipale.h"
#include "masterdata/customers/customerwindow.h"
#include "modalscript.h"
#include "service/menus/functionsmenu.h"
#include "customeraccountroad.h"
#include "touchstation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Brings every tab page holding the control to the front.
void showTabsOf(QWidget* w) {
    // Climbs from the control to its window. QTabWidget keeps its pages in an inner
    // QStackedWidget, so a page is recognised by a stack as parent and a tab widget as
    // grandparent. The climb goes on after a match, which also covers tabs within tabs.
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(p);
    // Lets the page change and its layout take effect before a caller asks for row positions.
    QCoreApplication::processEvents();
}

// Taps the middle of a top-level row. The assertion inside returns from this helper alone: the
// failure is recorded, but the calling test goes on.
void tapRow(TouchScreen& screen, ListView* list, int row) {
    // The qualified call is needed because ListView has a model() of its own that returns the
    // ListModel, while visualRect wants an index of the Qt model.
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, 0));
    ASSERT_EQ(screen.untouchable(list), "");
    // visualRect is relative to the viewport, so the viewport does the mapping; mapping from the
    // list itself would leave out the header and the border.
    screen.tapAt(list->viewport()->mapToGlobal(r.center()));
}

}  // namespace

TEST(TouchListRowOpen, TheDiscountEditorsCardTypeOpensOnASecondTap) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    FrmSconti& w = form<FrmSconti>();
    w.Show();
    ListModel& cards = w.LstScontiCarta->model();
    // Emptied first, so that the card type added below is certain to be row 0, whatever the demo
    // data holds.
    cards.clear();
    ListItem& gold = cards.add("7");
    gold.setSubItems(1, "Oro");
    cards.changed();
    showTabsOf(w.LstScontiCarta);
    // Hidden beforehand, so that seeing it after the second tap proves that the tap opened it.
    w.FrDettagliCarta->hide();
    tapRow(station.screen, w.LstScontiCarta, 0);
    EXPECT_FALSE(w.FrDettagliCarta->isVisible()) << "one tap only selects";
    tapRow(station.screen, w.LstScontiCarta, 0);
    EXPECT_TRUE(w.FrDettagliCarta->isVisible());
    // The description must be the text put in column 1 of the tapped row, which shows that the
    // panel was filled from that row.
    EXPECT_EQ(w.TxtDescrizioneCarta->text(), "Oro");
    w.Hide();
}

TEST(TouchListRowOpen, TheCardHolderPickerTakesTheTappedHolder) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    frmElencoClientiFidelity& picker = form<frmElencoClientiFidelity>();
    picker.Show();
    // Brought to the front because the tap goes to a point on the screen, where another window
    // could otherwise receive it.
    picker.raise();
    ListModel& holders = picker.lsClienti->model();
    holders.clear();
    holders.add("A10001").setSubItems(1, "Rossi Mario");
    holders.changed();
    tapRow(station.screen, picker.lsClienti, 0);
    // The outcome is looked up by the form's name rather than through the picker reference, as the
    // second tap is expected to unload the form.
    EXPECT_TRUE(isFormLoaded("frmElencoClientiFidelity")) << "one tap only selects";
    tapRow(station.screen, picker.lsClienti, 0);
    EXPECT_FALSE(isFormLoaded("frmElencoClientiFidelity")) << "the second tap picks the holder and closes";
}

TEST(TouchListRowOpen, TheCustomerAccountsLineOpensOnASecondTap) {
    TouchStation station("BOOKING");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString barcode = accountBarcode();
    ASSERT_FALSE(barcode.isEmpty());
    CassaCliente* w = openCustomerAccount(station.screen);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // The typed characters go to whatever has the focus, so the window is activated and the
    // barcode field focused first. Return then enters the code.
    w->TxtCodiceBarre->setFocus();
    station.screen.type(barcode);
    station.screen.press(Qt::Key_Return);
    // Exactly one line must have arrived before row 0 is tapped; with an empty list there would be
    // no row to hit.
    ASSERT_EQ(w->Lines->model().count(), 1);
    showTabsOf(w->Lines);
    tapRow(station.screen, w->Lines, 0);
    EXPECT_FALSE(w->CmdEliminaVoce->isVisible()) << "one tap only selects";
    tapRow(station.screen, w->Lines, 0);
    EXPECT_TRUE(w->CmdEliminaVoce->isVisible()) << "the line's change panel is open";
    EXPECT_TRUE(w->FrCliente[0]->isVisible());
}

TEST(TouchListRowOpen, TheFunctionsTreeOpensTheTappedFunction) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // The tree is looked for among the visible top-level windows instead of being opened here,
    // since the test relies on the one the station shows at start.
    FrmMenuFunzioni* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FrmMenuFunzioni*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr) << "the tree of functions shown at start";
    menu->raise();
    // The recursive flag is needed to find entries below the top level. Exactly one match is
    // required, so there is no doubt which entry is tapped.
    const QList<QTreeWidgetItem*> found = menu->TreeView1->findItems("Magazzino", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QRect r = menu->TreeView1->visualItemRect(found[0]);
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_EQ(station.screen.untouchable(menu->TreeView1), "");
        station.screen.tapAt(menu->TreeView1->viewport()->mapToGlobal(r.center()));
        Form* stock = formregistry::find("Magazzino");
        // One comparison covers both taps: after the first the window must be missing or hidden,
        // after the second it must be visible. It is looked up again each time because it may not
        // exist before the second tap.
        EXPECT_EQ(stock && stock->isVisible(), tap == 2) << "after tap " << tap;
    }
}

TEST(TouchListRowOpen, TheCustomerCardsActiveOfferOpensOnASecondTap) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    frmClienti& w = form<frmClienti>();
    w.Show();
    ListModel& offers = w.ListOfferteAttive->model();
    offers.clear();
    offers.add("3").setSubItems(1, "Happy hour");
    offers.changed();
    showTabsOf(w.ListOfferteAttive);
    w.raise();
    ModalScript script;
    // The question box is the sign that the row was opened. The script holds one expected dialog,
    // so the pending count stays at 1 after the first tap and drops to 0 once the box has appeared
    // and been cancelled.
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Vuoi eliminare la voce?": no
    tapRow(station.screen, w.ListOfferteAttive, 0);
    EXPECT_EQ(script.pending(), 1) << "one tap only selects";
    tapRow(station.screen, w.ListOfferteAttive, 0);
    EXPECT_EQ(script.pending(), 0) << "the second tap asks whether to take the offer away";
    w.Unload();
}
