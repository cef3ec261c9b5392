// The restaurant takings' fiscal receipts of a month (`CalcolaTotaliScontriniZorid`) on the year
// site of one month (bench/support/yearsite.h): each of the till's 9,000 receipts recorded by the
// restaurant as the bill's print records it (writeReceiptRecord, a second and a half after the
// sale), and the whole month summed by payment form, meal band and waiter. Reports "sql", the
// statements run per iteration, "receipts" and "cpu_ms".
#include "bench/support/yearsite.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"
#include "reports/restauranttakings/takingsextras.h"
#include "restaurant/bill/restaurantreceipt.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Records every till receipt of the site in the restaurant's books; returns the days they span.
std::pair<QDate, QDate> recordTillReceipts() {
    QDate first, last;
    platform::UnitOfWork uow(dbContabilita);
    QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT Data, Ora, NroScontrino, Totale FROM Scontrini ORDER BY rowid"));
    while (q.next()) {
        const QDate day = tillDateOf(q.value(0).toString());
        const QTime at = QTime::fromString(q.value(1).toString(), QStringLiteral("HH:mm:ss"));
        if (!day.isValid() || !at.isValid()) continue;
        RestaurantReceiptRecord r;
        r.when = QDateTime(day, at).addMSecs(1500);
        r.number = q.value(2).toInt();
        r.totale = r.unrounded = platform::Currency::fromText(q.value(3).toString());
        r.coperti = QStringLiteral("2");
        writeReceiptRecord(uow, r);
        if (!first.isValid() || day < first) first = day;
        if (!last.isValid() || day > last) last = day;
    }
    uow.commit();
    return {first, last};
}

}  // namespace

static void MonthOfFiscalReceipts(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openYearSite(tmp, 1, state)) return;
    const auto [first, last] = recordTillReceipts();
    TicketTotals t;
    const StatementCounter sql;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        DocumentTakings figures;
        t = CalcolaTotaliScontriniZorid(first, last, figures);
    }
    sql.report(state);
    state.counters["cpu_ms"] = benchmark::Counter(processCpuMs() - cpu0, benchmark::Counter::kAvgIterations);
    state.counters["covers"] = double(t.covers);
    closeYearSite();
}
BENCHMARK(MonthOfFiscalReceipts)->Unit(benchmark::kMillisecond)->Iterations(5);
