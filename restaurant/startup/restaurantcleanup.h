#pragma once
// The master's restaurant preparation at start-up: settings file, counters, special dishes, and
// the removal of what lives for one day (temporary variants and dishes no open order uses, old
// print files, past table reservations).
#include <functional>

// The reset of the table plan's split array (AzzeraVettoreSplit), installed by the table plan.
void setSplitArrayReset(std::function<void()> azzeraVettoreSplit);

void ControlliRistorante();
// The master's start, after the fiscal settings: takings lines and document sheets that a stopped
// station left waiting are written and handed over (part of the start step the till registers).
void resumeInterruptedRestaurantWork();
