// The bill and order windows learn from the main window whether waiters identify with a code.
#include "mainwindow/mainwindowstate.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/orders/orderwindowservices.h"

namespace {

const bool installed =
    setDefaultBillWindowServices([](BillWindowServices& s) { s.UsoCodiceCameriere = [] { return mainState().UsoCodiceCameriere; }; });
const bool orderInstalled =
    setDefaultOrderWindowServices([](OrderWindowServices& s) { s.UsoCodiceCameriere = [] { return mainState().UsoCodiceCameriere; }; });

}  // namespace
