#pragma once
// What an order window loaded of a stored dish line: its rowid and its quantity then. A
// confirmation applies the row's own change (the quantity now minus the quantity loaded) to what
// is stored at that moment, so that changes other stations made meanwhile are kept; the kitchen
// ticket of the change says the same. Held in the row's Key, which nothing else of the order
// lists uses.
#include <QtGlobal>
#include <optional>

struct ListItem;

struct LoadedLine {
    qint64 rowid = 0;
    double quantity = 0;
};
// Nothing for a row the window did not load from a stored line.
std::optional<LoadedLine> loadedLine(const ListItem& row);
void setLoadedLine(ListItem& row, const LoadedLine& line);
