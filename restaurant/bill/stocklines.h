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
// The lines of a bill's list, one per row, the quantity of the line each row holds (a row holding
// none is logged and unloads nothing): kind "Hotel" (exactly) reads the dish in sub-item 2, any
// other kind the row text and the dish code in sub-item 5.
std::vector<BillStockLine> billStockLines(const ListModel& lista, const QString& kind);
