// The main window's order-terminal routines and the polling counter, installed where the table
// plan, the order, bill and document windows reach them.
#include "core/settings/zoridini.h"
#include "mainwindow/ordertables.h"
#include "core/forms/mainservices.h"
#include "mainwindow/stationpolling.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/tableplan/tableplanroles.h"

namespace {

// The constants exist for their initialisers, which run during static initialisation and hand over
// the routines, so no start-up code has to call them.
const bool plan = setDefaultTablePlanServices([](TablePlanServices& s) {
    s.NotificaTavoloOccupato = &NotificaTavoloOccupato;
    s.ChiudiTavoloPalmari = &ChiudiTavoloPalmari;
});
const bool order = setDefaultOrderWindowServices([](OrderWindowServices& s) {
    s.AnnullaOrdiniTavolo = [](const QString& table, qint16 answer) { AnnullaOrdiniTavolo(table, answer); };
    // mainWindow() is asked when the service is used, not here: during static initialisation there
    // is no window yet.
    s.resetPollingTicks = [] { mainWindow().resetPollingTicks(); };
});
const bool bill = setDefaultBillWindowServices([](BillWindowServices& s) { s.refreshPendingRequests = &refreshPendingRequests; });
const bool documents = [] {
    addDocumentServicesInstaller([](DocumentServices& s) {
        // Reads the setting at the time of the call, so the answer follows the settings then in
        // force.
        s.usesOrderTerminals = [] { return restaurantSettings().palmari; };
        s.closeOnTerminals = &ChiudiTavoloPalmari;
    });
    return true;
}();

}  // namespace
