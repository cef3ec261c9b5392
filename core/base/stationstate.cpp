#include "core/base/stationstate.h"

#include "core/settings/interfacesettings.h"
#include "core/base/keywords.h"
#include "masterdata/pricelists.h"
#include "restaurant/restaurantstate.h"
#include "core/settings/stationsettings.h"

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
