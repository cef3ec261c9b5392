/*
 * Keeps the station's single RestaurantState; a reset assigns default values into the same object,
 * so references from restaurantState() stay valid.
 */
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"

namespace {
RestaurantState& instance() {
    static RestaurantState s;
    return s;
}
}  // namespace

RestaurantState& restaurantState() { return instance(); }
void resetRestaurantState() { instance() = RestaurantState{}; }

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetRestaurantState);
}  // namespace
