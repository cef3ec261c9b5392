#pragma once
// An order row's line as the order window's own writers keep it beside its cells, made from the
// figures its cells show (quantity 1, total 3, unit price 4, the grams 12 of a weighed row): for
// rows a test lays out by hand.
#include "core/base/listmodel.h"
#include "core/base/saleline.h"

inline ListItem& withShownLine(ListItem& row) {
    setSaleLineOf(row, figuresOfShownLine(row.SubItems(1), row.SubItems(4), row.SubItems(3), QString(), QString()));
    if (const std::optional<Quantity> grams = figuresOfShownLine(row.SubItems(12), {}, {}, {}, {}).quantity) setLineGrams(row, grams->toDouble());
    return row;
}
