#pragma once
// The layout of a room's tables: where a dragged table may land, storing the buttons' places and
// sizes as the current or the default layout, the default layout taken back, and one size for
// every table laid out in rows.
#include <QString>
#include <optional>
#include <vector>

// A drop at (left, top), the grab offset already taken off, lands inside the plan's bounds.
bool dropInBounds(float left, float top);

// Stores the places and sizes of the room's table buttons (the room of the plan window's Label1):
// modo 0 the current layout, 1 the default layout. The 800x600 window stores Top plus 800. A row
// whose table has no button ends the storing (logged "Funzioni", "ConfermaPosDim").
void ConfermaPosDim(qint16 modo);
// The stored default layout of the room shown becomes its current layout.
void AggiornaDispoDefault();

// One size for n tables of length x height laid out in rows centred in the plan area.
struct UniformLayout {
    double gap = 0;     // horizontal gap
    int rows = 0;       // rows counted (a full last row counts one more)
    double vgap = 0;    // vertical gap
    double firstTop = 0;
    struct Place {
        double left, top;
    };
    std::vector<Place> places;  // in table order
};
// nullopt when the tables' total area does not fit the plan area (or n is not positive).
std::optional<UniformLayout> uniformLayout(int n, double length, double height);

// Gives every table of the room the size, and with inRows the places of uniformLayout, as current
// and default layout, in one unit. Answers the number of tables (0: none, nothing written);
// nullopt when the tables do not fit (nothing written).
std::optional<int> applyUniformSize(const QString& room, double length, double height, bool inRows);

// DistribuisciTavoliOK's places of tables of the given sizes (width, height), from the top left
// of the plan; fewer places than tables when a row would start below the plan.
struct TableSize {
    int width, height;
};
std::vector<std::pair<int, int>> distributedPlaces(const std::vector<TableSize>& sizes);
