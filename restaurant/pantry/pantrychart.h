#pragma once
// The figures of the pantry consumption chart (GraphDispensa): what became of the pantry's goods
// in money, and how the losses split among the seven loss causals. Read afresh at each call.
#include "platform/currency.h"

#include <QString>
#include <array>

struct PantryCausalShare {
    QString causal;   // as stored in DocumentiDiDispensa.Causale
    QString name;     // as shown
    platform::Currency sum;
    int percent = 0;  // of the seven sums' total, halves to even
};

struct PantryChartFigures {
    platform::Currency residual, entries, sales, dispersions, returns;
    platform::Currency opening;       // sales + dispersions + residual + returns - entries
    platform::Currency availability;  // opening + entries: the 100 %
    int soldPercent = 0, dispersedPercent = 0, returnedPercent = 0, residualPercent = 0;  // 0 when availability is 0
    std::array<PantryCausalShare, 7> causals;  // largest sum first; equal sums keep their order
};

// The figures from Dispensa and DocumentiDiDispensa of dbristorante. A null cost counts 0. A
// failed read is logged ("GraphDispensa", "CaricaDati"): the general sums keep what was read
// before it, the loss causals their names and what was read of them.
PantryChartFigures pantryChartFigures();

// 100 x part / whole rounded to the nearest integer, halves to the even one.
int halfEvenPercent(platform::Currency part, platform::Currency whole);
// Sorts by sum, largest first, keeping the order of equal sums.
void sortCausalShares(std::array<PantryCausalShare, 7>& shares);
