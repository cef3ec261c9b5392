#include "cashdesk/base/cashdeskstate.h"

#include <algorithm>
#include <cmath>

#include "core/base/regionalforms.h"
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

std::optional<qint32> clearingWaitOf(const QString& text) {
    const std::optional<double> v = readNumberWith(text, regionalMarks());
    if (!v) return std::nullopt;
    // a value outside the 16-bit range the setting has is held at its nearest end
    return static_cast<qint32>(std::nearbyint(std::clamp(*v, -32768.0, 32767.0)));
}
