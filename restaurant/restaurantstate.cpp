/*
 * Keeps one RestaurantState for the program; resetting assigns over it, so references already
 * taken remain valid.
 */
#include "restaurant/restaurantstate.h"

namespace {
RestaurantState& instance() {
    static RestaurantState s;
    return s;
}
}  // namespace

RestaurantState& restaurantState() { return instance(); }
void resetRestaurantState() { instance() = RestaurantState{}; }
