#include "restaurant/bill/billsession.h"

#include "core/base/stationstate.h"

namespace {
BillSession& instance() {
    static BillSession s;
    return s;
}
const bool registered = registerStateReset(&resetBillSession);
}  // namespace

BillSession& billSession() { return instance(); }
void resetBillSession() { instance() = BillSession{}; }
