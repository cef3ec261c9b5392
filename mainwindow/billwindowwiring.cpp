// The bill window learns from the main window whether waiters identify with a code.
#include "mainwindow/mainwindowstate.h"
#include "restaurant/bill/billwindow.h"

namespace {

const bool installed =
    setDefaultBillWindowServices([](BillWindowServices& s) { s.UsoCodiceCameriere = [] { return mainState().UsoCodiceCameriere; }; });

}  // namespace
