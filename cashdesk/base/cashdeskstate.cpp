#include "cashdesk/base/cashdeskstate.h"

#include "core/base/stationstate.h"

namespace {
CashDeskState& instance() {
    static CashDeskState s;
    return s;
}
const bool registered = registerStateReset(&resetCashDeskState);
}  // namespace

CashDeskState& cashDeskState() { return instance(); }

void resetCashDeskState() { instance() = CashDeskState{}; }
