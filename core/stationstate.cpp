/*
 * Holds the one station state in a function-local static, created on first use, and puts it back
 * to its defaults together with the settings, keywords, restaurant state and price lists.
 */
#include "core/stationstate.h"

#include "core/interfacesettings.h"
#include "core/keywords.h"
#include "core/pricelists.h"
#include "core/restaurantstate.h"
#include "core/stationsettings.h"

namespace {
StationState& instance() {
    static StationState s;
    return s;
}
}  // namespace

StationState& station() { return instance(); }
void resetStation() { instance() = StationState{}; }

void resetStationState() {
    resetStation();
    resetStationSettings();
    resetInterfaceSettings();
    resetKeywords();
    resetRestaurantState();
    resetPriceLists();
}
