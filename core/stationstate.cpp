#include "core/stationstate.h"

namespace {
StationState& instance() {
    static StationState s;
    return s;
}
}  // namespace

StationState& station() { return instance(); }
void resetStation() { instance() = StationState{}; }
