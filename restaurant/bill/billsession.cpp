/*
 * Holds the single bill state the windows share and maintains its list of orders: entry 0 is the
 * bill's own, and an empty spare entry at the end waits for the next order.
 */
#include "restaurant/bill/billsession.h"

#include "core/base/stationstate.h"

#include <algorithm>

namespace {
BillSession& instance() {
    static BillSession s;
    return s;
}
const bool registered = registerStateReset(&resetBillSession);
}  // namespace

BillSession& billSession() { return instance(); }
void resetBillSession() { instance() = BillSession{}; }

std::vector<OrdineConto> gatheredOrders(const BillSession& s) {
    std::vector<OrdineConto> out;
    if (s.ComandeConto.empty()) return out;
    const qint32 own = s.ComandeConto[0].numero;
    for (std::size_t i = 1; i < s.ComandeConto.size(); ++i) {
        const OrdineConto& o = s.ComandeConto[i];
        if (o.numero == 0 || o.numero == own) continue;
        // Entries 12, 15, 0, 12, 15 yield 15 alone.
        if (std::any_of(out.begin(), out.end(), [&](const OrdineConto& e) { return e.numero == o.numero; })) continue;
        out.push_back(o);
    }
    return out;
}

void appendBillOrder(BillSession& s, const OrdineConto& order) {
    if (s.ComandeConto.empty()) s.ComandeConto.emplace_back();
    // This overwrites the last entry, so a list holding just the bill's own order needs its spare
    // added first, as Form_Load does, or that order is lost.
    s.ComandeConto.back() = order;
    s.ComandeConto.emplace_back();
}

void dropGatheredOrders(BillSession& s) {
    if (s.ComandeConto.size() > 1) s.ComandeConto.resize(1);
    s.ComandeConto.emplace_back();
}
