// The supplier register and the purchase-order sending by touch on the demo station: the main
// menu's keys open them; a supplier row loads the card, "Richiami" opens its panel; in the order
// sending a supplier touched opens the delivery-date frame and "Conferma" fills the order; each is
// laid out for the screen and "Esci" closes it.
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "masterdata/suppliers.h"
#include "masterdata/suppliers/supplierwindow.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "touchstation.h"
#include "trade/ordersending/stampafornitori.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The row counts from 0, as Qt counts it, while the list's own model counts its items from 1: item
// 3 is row 2 here. The qualified QTreeView::model() reaches the Qt model, because ListView's
// model() gives the ListModel. Nothing scrolls, so the row must already be in view.
void tapRow(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, 1));
    screen.tapAt(list->viewport()->mapToGlobal(r.center()));
}

// The three inserts hang together by their numbers: the line joins order 9201 to supplier 9101.
// CaricaFornitoriRAM comes last, once the new supplier is in the table.
void addSupplierWithWaitingRows() {
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione, Indirizzo, Citta) VALUES (9101, 'Aaa Forniture', 'Via Po 1', 'Torino')");
    const QDate today = platform::now().date();
    // An empty QTime with a valid date gives midnight, so an order sent on the 10th is due on the
    // 12th at 00:00.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, DataConsegna, DataInvio, CodCliente) VALUES (9201, ?, ?, 0)",
                      {QDateTime(today.addDays(2), QTime()), QDateTime(today, QTime())});
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, BarCode, Qta, NumColli, um, NumOrdineFornitore) "
                      "VALUES (9201, 9101, ?, 'X1', 6, 2, 'Pz', 0)",
                      {parolaChiave("In Ordine")});
    CaricaFornitoriRAM();
}

// The window the main menu's key opens, raised and checked for its layout; nullptr when it did not open.
template <class W>
W* openedFromMenu(TouchStation& station, const char* key, const char* window) {
    // The rows go in before the key is touched, so that the window finds them when it opens.
    addSupplierWithWaitingRows();
    Form* main = formregistry::find("frmPrincipale");
    if (!main) return nullptr;
    // Cleared before the tap, so the list checked at the end of each test also covers the opening
    // of the window.
    clearFeaturesTouched();
    if (!station.screen.tap(menuKey(*main, key))) return nullptr;
    // A form of another class under the same name gives nullptr too.
    auto* w = qobject_cast<W*>(formregistry::find(window));
    if (!w || !w->isVisible()) return nullptr;
    w->raise();
    // The layout is checked with EXPECT, since ASSERT cannot be used in a function that returns a
    // value: a fault fails the test and is printed, but the window is still returned.
    EXPECT_EQ(layoutFaults(w, station.screen.screenRect()).join("\n").toStdString(), "");
    return w;
}

}  // namespace

TEST(TouchSuppliers, RegisterFromTheMenuByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto* w = openedFromMenu<frmFornitori>(station, "CmdFornitori", "frmFornitori");
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->LstForn->model().count(), 0);
    tapRow(screen, w->LstForn, 0);
    EXPECT_TRUE(w->InModifica);
    // The first row shown, row 0, is held against element 1 of VettoreFornitori().
    EXPECT_EQ(w->TxtDescrizione->currentText(), VettoreFornitori()[1].Descrizione);

    ASSERT_TRUE(screen.tap(skinKey(*w, 7)));  // Richiami
    ASSERT_TRUE(w->FrTabelle->isVisible());
    EXPECT_EQ(w->ListaTabelle->model().count(), 5);
    EXPECT_EQ(layoutFaults(w->FrTabelle, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-register-lookups");
    ASSERT_TRUE(screen.tap(w->CmdChiudiTabelle));
    EXPECT_FALSE(w->FrTabelle->isVisible());
    ASSERT_TRUE(screen.tap(skinKey(*w, 5)));  // Esci
    // Looked up by name again, as w may no longer point to a living window after "Esci".
    EXPECT_EQ(formregistry::find("frmFornitori"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

TEST(TouchSuppliers, OrderSendingFromTheMenuByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto* w = openedFromMenu<StampaFornitori>(station, "CmdStampaOrdini", "StampaFornitori");
    ASSERT_NE(w, nullptr);
    const ListModel& suppliers = w->ListFornitori->model();
    // 0 means not found, which works because the items count from 1.
    int row = 0;
    for (int i = 1; i <= suppliers.count(); ++i)
        if (suppliers.item(i).Text == "9101") row = i;
    ASSERT_GT(row, 0);
    // Back from the item's number to the Qt row.
    tapRow(screen, w->ListFornitori, row - 1);
    ASSERT_TRUE(w->FrDataConsegnaFornitore->isVisible());
    EXPECT_EQ(w->ListClientiDataConsegna->model().count(), 1);
    EXPECT_EQ(layoutFaults(w->FrDataConsegnaFornitore, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("order-sending-delivery-date");
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    EXPECT_FALSE(w->FrDataConsegnaFornitore->isVisible());
    // One line, as a single OrdiniInviati row was inserted for the supplier.
    EXPECT_EQ(w->ListOrdine->model().count(), 1);
    screen.saveScreenshot("order-sending-order");
    ASSERT_TRUE(screen.tap(skinKey(*w, 3)));  // Pulisci
    EXPECT_EQ(w->ListOrdine->model().count(), 0);
    ASSERT_TRUE(screen.tap(skinKey(*w, 5)));  // Esci
    EXPECT_EQ(formregistry::find("StampaFornitori"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
