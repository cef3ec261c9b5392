// Booking a closed till sale of 20 lines on the demo site: sale lines, receipt, cash float, stock
// movements and stock, job card and the room charge, as one unit over the till's files and the
// hotel database. The fiscal print is not part of it (the device's own wait would dominate).
#include "bench/support/benchsite.h"
#include "bench/support/benchstation.h"
#include "bench/support/yearsite.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/uiinit.h"
#include "masterdata/products.h"
#include "platform/clock.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool openSite(const QTemporaryDir& tmp, benchmark::State& state) {
    if (!openBenchSite(tmp, state, SiteOptions{true})) return false;
    ApriDbPuntoCassa();
    CaricaMagazzinoRAM();
    return true;
}

}  // namespace

static void BookASaleOfTwentyLines(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openSite(tmp, state)) return;
    parolechiavetradotte();
    SaleRecord sale;
    sale.rows = productSaleRows(kScannedProducts, 20);
    if (sale.rows.size() < 20) {
        state.SkipWithError("the demo site has fewer than 20 products with a barcode");
        return;
    }
    sale.operatorCode = "999";
    sale.date = platform::now().date();
    sale.time = platform::now().time();
    for (const RigaScontrino& r : sale.rows) sale.total += amountFromText(r[receipt::PrezzoUn]);
    sale.totalToPay = sale.total;
    sale.lines = saleLines(sale.rows, sale.parolaSconto);
    state.counters["lines"] = static_cast<double>(sale.rows.size());
    state.counters["hotel"] = PrenotazioniPresenti ? 1 : 0;
    qint32 number = 0;
    const StatementCounter sql;
    const double sys0 = processSystemCpuMs();
    for (auto _ : state) {
        sale.number = ++number;
        bookSale(sale);
    }
    // the kernel's share of the CPU: the unit's writes and syncs over the files
    state.counters["sys_ms"] = benchmark::Counter(processSystemCpuMs() - sys0, benchmark::Counter::kAvgIterations);
    sql.report(state);
    closeDatabaseSet();
    resetStationState();
}
BENCHMARK(BookASaleOfTwentyLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
