/*
 * Holds the one station state and the resets that other areas register, and runs them together.
 */
#include "core/base/stationstate.h"

#include <vector>

namespace {
StationState& instance() {
    static StationState s;
    return s;
}

// A function-local static exists from its first use, so static initialisers in other source files
// can register whatever order they run in.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

StationState& station() { return instance(); }
void resetStation() { instance() = StationState{}; }

bool registerStateReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

// The station goes first, so registered resets already see its defaults.
void resetStationState() {
    resetStation();
    for (const auto& reset : resets()) reset();
}
