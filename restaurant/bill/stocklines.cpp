#include "restaurant/bill/stocklines.h"

#include "core/base/listmodel.h"
#include "core/base/errorlog.h"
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
        // Each row holds its line, made where its figures were read; a row without one unloads
        // nothing, and is a fault of the list that made it.
        if (line.Value.canConvert<SaleLine>()) {
            if (const std::optional<Quantity> q = saleLineOf(line).quantity) l.quantity = q->toDouble();
        } else {
            TracciaErrore(AppError(5, QStringLiteral("Bill row without its line: ") + l.dish), lista.Name, QStringLiteral("billStockLines"));
        }
        if (!hotel) l.dishCode = line.SubItems(kBillDishCode);
        lines.push_back(std::move(l));
    }
    return lines;
}
