// The customer order desk by touch on the demo station: the main menu's "Analisi Ordini" opens it;
// an active order touched shows its rows and its van-sale rows; a van-sale row opens the
// confirmation, whose figures are typed; "Registra Tentata vendita" records the van sale and "Esci"
// closes the window.
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "masterdata/customers.h"
#include "fingerkeys.h"
#include "modalscript.h"
#include "printing/clsprint.h"
#include "printing/printsurface.h"
#include "touchstation.h"
#include "trade/customerorders/ordiniinviocliente.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

void tapRow(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, 1));
    screen.tapAt(list->viewport()->mapToGlobal(r.center()));
}

void tapTab(TouchScreen& screen, QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    screen.tapAt(bar->mapToGlobal(bar->tabRect(index).center()));
}

}  // namespace

TEST(TouchCustomerOrders, VanSaleRoadByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Citta, Sospeso) VALUES (9301, 'Aaa Market', 'Via Po 1', 'Torino', 0)");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente, DataOrdine) VALUES (9401, 9301, ?)", {QDateTime(QDate(2025, 3, 3), QTime())});
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, CodCliente, Stato, BarCode, Qta, NumColli, um, Prezzo, NumOrdineFornitore) "
                      "VALUES (9401, 9301, ?, 'VAN1', 12, 2, 'Pz', 24, 0)",
                      {parolaChiave("In Ordine")});
    CaricaClientiRAM();

    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdCaricaOrdCliente")));
    auto* w = qobject_cast<OrdiniInvioCliente*>(formregistry::find("OrdiniInvioCliente"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    w->raise();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("customer-order-desk");

    tapTab(screen, w->SSTab1, 0);
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);
    int row = 0;
    for (int i = 1; i <= w->ListClienti->model().count(); ++i)
        if (w->ListClienti->model().item(i).SubItems(5) == "9401") row = i;
    ASSERT_GT(row, 0);
    tapRow(screen, w->ListClienti, row - 1);
    ASSERT_EQ(w->ListOrdineAgenti->model().count(), 1);
    EXPECT_EQ(w->ListOrdine->model().count(), 1);
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("customer-order-desk-van-sale");

    tapRow(screen, w->ListOrdineAgenti, 0);
    ASSERT_TRUE(w->FrSalvaOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdine, screen.screenRect()).join("\n").toStdString(), "");
    // A touch station has no keyboard: the document on the keyboard, the figures on the keypad.
    typeByFinger(screen, w->TxtNumDoc, "DDT9", 3);
    typeByFinger(screen, w->TxtSospesoAttuale, "30.5", 8);  // the keypad's point: thirty and a half
    typeByFinger(screen, w->TxtTotQta, "12", 8);
    screen.saveScreenshot("customer-order-desk-confirmation");
    ASSERT_TRUE(screen.tap(w->CmdConfOrdine));
    EXPECT_FALSE(w->FrSalvaOrdine->isVisible());

    // "Tentata Vendita" prints the transport document for the driver.
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* printed = surface.get();
    setPrinter(std::move(surface));
    ASSERT_TRUE(screen.tap(skinKey(*w, 1)));
    EXPECT_NE(printed->findText("Aaa Market"), nullptr) << printed->texts().join("|").toStdString();
    EXPECT_NE(printed->findText("Totale Pz: 12"), nullptr);
    EXPECT_FALSE(w->CmdDocTentataVendita->isEnabled());

    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(skinKey(*w, 2)));  // Registra Tentata vendita
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaOrdini WHERE numordine = 9401").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM EstrattoConto WHERE NumFattura = 'DDT9'").toInt(), 1);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Sospeso FROM Clienti WHERE Codice = 9301").toDouble(), 30.5);

    ASSERT_TRUE(screen.tap(skinKey(*w, 5)));  // Esci
    EXPECT_EQ(formregistry::find("OrdiniInvioCliente"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}
