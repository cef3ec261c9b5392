#pragma once
// The lines of a bill as the stock unload takes them: read once from the bill's list where the
// bill hands them over (its close, a document's close, the hotel's receipt), so that the unload
// reads no list text.
#include <QString>
#include <optional>
#include <vector>

class ListModel;

// A line of a bill: the dish it names (as the line shows it), its dish's code (none for a hotel
// bill's line) and its quantity (none for a course call or a note).
struct BillStockLine {
    QString dish;
    QString dishCode;
    std::optional<double> quantity;
    bool service = false;  // the bill's service line: no dish of its own (set by the bill)
};
// The lines of a bill's list, one per row: kind "Hotel" (exactly) reads the dish in sub-item 2 and
// the quantity in sub-item 3, any other kind the row text, sub-item 1 and the dish code in
// sub-item 5; quantities in the station's number form.
std::vector<BillStockLine> billStockLines(const ListModel& lista, const QString& kind);
