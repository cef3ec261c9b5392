#include "restaurant/bill/stocklines.h"

#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"

namespace {
// The sub-item of a restaurant bill's line that holds its dish's code (the bill's and the receipt
// window's lists alike).
constexpr int kBillDishCode = 5;
}  // namespace

std::vector<BillStockLine> billStockLines(const ListModel& lista, const QString& kind) {
    const bool hotel = kind == QLatin1String("Hotel");
    std::vector<BillStockLine> lines;
    lines.reserve(size_t(lista.count()));
    for (const ListItem& line : lista.items()) {
        BillStockLine l;
        l.dish = hotel ? line.SubItems(2) : line.Text;
        // A restaurant bill's row holds its figures; a list that keeps its lines as text (the room
        // bill's) is read as it shows them.
        if (line.Value.canConvert<SaleLine>()) {
            if (const std::optional<Quantity> q = saleLineOf(line).quantity) l.quantity = q->toDouble();
        } else if (const QString quantity = hotel ? line.SubItems(3) : line.SubItems(1); isRegionalNumber(quantity)) {
            l.quantity = readRegionalNumber(quantity);
        }
        if (!hotel) l.dishCode = line.SubItems(kBillDishCode);
        lines.push_back(std::move(l));
    }
    return lines;
}

