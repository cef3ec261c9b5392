#include "uifixture.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "mainwindow/mainwindowstate.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <gtest/gtest.h>

// The owners' services reach the bill window and stay after a reset of the station state.
TEST(BillWindowWiring, OwnersInstallTheirServices) {
    UiFixture site({.withDatabases = true, .openDatabases = true});
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, DataInizioPeriodo, DataFinePeriodo) "
                        "VALUES (1, 12, '2024-05-10', '2024-05-15')");
    resetStationState();
    BillWindowServices& s = billWindowServices();
    EXPECT_TRUE(s.ControlloPrenotato("12", QDate(2024, 5, 11), QDate(2024, 5, 11)));
    EXPECT_FALSE(s.ControlloPrenotato("12", QDate(2024, 5, 20), QDate(2024, 5, 20)));

    EXPECT_FALSE(s.UsoCodiceCameriere());
    mainState().UsoCodiceCameriere = true;
    EXPECT_TRUE(s.UsoCodiceCameriere());
    tablePlan().CameriereRiconosciuto = "Luca";
    EXPECT_EQ(s.CameriereCorrente(), "Luca");

    cashDeskState().NumeroScontrino = 57;
    EXPECT_EQ(s.NumeroScontrino(), 57);

    // The receipt routines of the cash desk empty the bill's history vector.
    form<FrmNewConto>();
    billSession().VettoreStoricoComanda.resize(4);
    BillWindowAccess* bill = tillNeighbours().billWindow(true);
    ASSERT_NE(bill, nullptr);
    bill->clearHistoryVector();
    EXPECT_EQ(billSession().VettoreStoricoComanda.size(), 1u);
}

// The waiter the plan recognised by his code reaches the order window's rights.
TEST(BillWindowWiring, ThePlansWaiterIsTheOrderWindowsOperator) {
    UiFixture site({.withDatabases = true, .openDatabases = true});
    installRestaurantWiring();  // as at load; the fixture's reset put the defaults back
    tablePlan().CameriereRiconosciuto = "Rossi M.";
    for (const bool codes : {true, false}) {
        tablePlan().UsoCodiceCam = codes;
        orderTaking().OperatoreComanda = "stale";
        tablePlanServices().orderWindow(true);
        EXPECT_EQ(orderTaking().OperatoreComanda, codes ? "Rossi M." : "") << codes;
    }
}
