#pragma once
// The master's restaurant preparation at start-up: settings file, counters, special dishes, and
// the removal of what lives for one day (temporary variants and dishes no open order uses, old
// print files, past table reservations).
#include <functional>

// Steps of other areas that the preparation runs, installed by them: the members' definitive
// codes (RicodificaClienti) and the reset of the table plan's split array (AzzeraVettoreSplit).
struct RestaurantCleanupSteps {
    std::function<void()> RicodificaClienti;
    std::function<void()> AzzeraVettoreSplit;
};
void setRestaurantCleanupSteps(RestaurantCleanupSteps steps);

void ControlliRistorante();
