// Windows and writes on a busy site's history (bench/support/yearsite.h), at 1 and 12 months:
// the takings summary of a day, a month and the year and its best sellers' tab; a till sale of 20
// lines; the start-up to the first window; the commercial documents window, the stock window, the
// customer window and the takings summary opening.
// Each reports "sql", the statements it ran per iteration.
#include "bench/support/benchstation.h"
#include "bench/support/windowopening.h"
#include "bench/support/yearsite.h"
#include "bench/support/yearsite_back.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/startup/mainroutine.h"
#include "core/startup/startup.h"
#include "documents/commercial/frmbollamag.h"
#include "masterdata/customers/customerwindow.h"
#include "platform/clock.h"
#include "masterdata/products.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "warehouse/stock/magazzino.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <type_traits>
#include <algorithm>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void months(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond); }

// A line of /proc/self/status in MB ("VmRSS:", "VmHWM:"), 0 when not there.
double statusMb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts the process's peak memory (VmHWM) again from what it holds now.
void resetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace

// The takings summary on the year site with its back office (commercial documents, restaurant
// receipts and invoices), its period the last days of the benchmark's second
// argument; timed runs the part measured, its statements counted. "peak_mb" is the process's peak
// memory after it, the site's preparation included (run one case per process to read it for that
// case alone); "search_peak_mb" the peak of the first timed run from its start, "search_growth_mb"
// how far above the memory held then it went. A search benchmark runs six times on its one copy of
// the site: the first is the warm-up, "median_ms" and "cpu_median_ms" the median of the five after,
// "sql_after_warmup" the statements of each of those five.
template <class Window = RiepilogoIncassi>
static void onTakingsSummary(benchmark::State& state, const std::type_identity_t<std::function<void(Window&)>>& before,
                             const std::type_identity_t<std::function<void(Window&)>>& timed,
                             const std::type_identity_t<std::function<int(Window&)>>& rows) {
    QTemporaryDir tmp;
    if (!openBackOfficeSite(tmp, int(state.range(0)), state)) return;
    Window& w = form<Window>();
    w.Show();
    const QDate today = platform::now().date();
    w.MaskDal->setDate(today.addDays(-(state.range(1) - 1)));
    w.MaskAl->setDate(today);
    before(w);
    const StatementCounter sql;
    const double rssBefore = statusMb("VmRSS:");
    const double openPeak = statusMb("VmHWM:");
    resetPeakMemory();
    // Each run timed on its own: the first is the warm-up, the median of the others is reported
    // (median_ms, cpu_median_ms) beside the framework's mean.
    std::vector<double> walls, cpus;
    double firstPeak = 0;
    unsigned long long afterWarmUp = 0;  // the statements counted when the warm-up ended
    for (auto _ : state) {
        const double cpu0 = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        timed(w);
        walls.push_back(double(wall.nsecsElapsed()) / 1e6);
        cpus.push_back(processCpuMs() - cpu0);
        if (walls.size() == 1) {
            firstPeak = statusMb("VmHWM:");  // the first run's, as a single search's
            afterWarmUp = platform::statementCount();
        }
    }
    // The statements of each search after the warm-up (which may keep what the next ones read).
    if (walls.size() > 1) state.counters["sql_after_warmup"] = double(platform::statementCount() - afterWarmUp) / double(walls.size() - 1);
    const auto medianAfterFirst = [](std::vector<double> v) {
        if (v.size() > 1) v.erase(v.begin());
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["median_ms"] = medianAfterFirst(walls);
    state.counters["cpu_median_ms"] = medianAfterFirst(cpus);
    state.counters["runs"] = double(walls.size());
    sql.report(state);
    state.counters["rows"] = rows(w);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024;
    state.counters["open_peak_mb"] = openPeak;
    state.counters["searches_peak_mb"] = statusMb("VmHWM:");
    state.counters["search_peak_mb"] = firstPeak;
    state.counters["search_growth_mb"] = firstPeak - rssBefore;
    w.Unload();
    unloadAllForms();
    closeYearSite();
}

// The search of the takings summary over the last day, 30 days or 360 days.
static void TakingsSummary(benchmark::State& state) {
    onTakingsSummary(
        state, [](RiepilogoIncassi&) {}, [](RiepilogoIncassi& w) { w.CmdCerca_Click(); },
        [](RiepilogoIncassi& w) { return w.ListaScarico->model().count(); });
}
BENCHMARK(TakingsSummary)
    ->ArgsProduct({{1, 12}, {1, 30, 360}})
    ->ArgNames({"months", "days"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// The search of the 800x600 takings window over 30 or 360 days.
static void TakingsSummary800(benchmark::State& state) {
    onTakingsSummary<RiepilogoIncassi800x600>(
        state, [](RiepilogoIncassi800x600&) {}, [](RiepilogoIncassi800x600& w) { w.CmdCerca_Click(); },
        [](RiepilogoIncassi800x600& w) { return w.ListaScarico->model().count(); });
}
BENCHMARK(TakingsSummary800)
    ->ArgsProduct({{1, 12}, {30, 360}})
    ->ArgNames({"months", "days"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// The best sellers' tab after a search of 30 or 360 days: the period's unload rows merged by
// description.
static void TakingsBestSellers(benchmark::State& state) {
    onTakingsSummary(
        state, [](RiepilogoIncassi& w) { w.CmdCerca_Click(); },
        [](RiepilogoIncassi& w) {
            w.SSTab1->setCurrentIndex(0);
            w.SSTab1->setCurrentIndex(3);
        },
        [](RiepilogoIncassi& w) { return w.ListMaxVendite->model().count(); });
}
BENCHMARK(TakingsBestSellers)
    ->ArgsProduct({{12}, {30, 360}})
    ->ArgNames({"months", "days"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The search of the 800x600 takings window over 30 or 360 days with a department chosen: its
// receipts and invoices listed from the lines shown.
static void TakingsSummary800Filtered(benchmark::State& state) {
    onTakingsSummary<RiepilogoIncassi800x600>(
        state,
        [&state](RiepilogoIncassi800x600& w) {
            // chosen from the list as a person does: the department of the product last sold
            QApplication::processEvents();
            QComboBox* c = w.CmbReparti;
            const QString sold =
                DbPuntoCassa.scalar("SELECT CodBarre FROM MovimentiScarico WHERE COALESCE(CodBarre, '') <> '' ORDER BY rowid DESC LIMIT 1")
                    .toString();
            int at = -1;
            for (int i = 1; at < 0 && i < ProdottiRam().ubound(); ++i)
                if (ProdottiRam()[i].BarCode == sold) at = c->findText(ProdottiRam()[i].NomeReparto);
            if (at < 0) return state.SkipWithError("the department of the product sold is not in the list");
            c->setCurrentIndex(at);
            emit c->activated(at);
            emit c->textActivated(c->itemText(at));
            if (c->currentText().trimmed().isEmpty()) state.SkipWithError("the department was not chosen");
        },
        [](RiepilogoIncassi800x600& w) { w.CmdCerca_Click(); },
        [](RiepilogoIncassi800x600& w) { return w.LstScontrini->model().count(); });
}
BENCHMARK(TakingsSummary800Filtered)
    ->ArgsProduct({{12}, {30, 360}})
    ->ArgNames({"months", "days"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

namespace {

// A closed till sale of 20 lines, now, not yet numbered.
SaleRecord twentyLineSale() {
    SaleRecord sale;
    sale.rows = productSaleRows(kScannedProducts, 20);
    sale.operatorCode = "999";
    sale.date = platform::now().date();
    sale.time = platform::now().time();
    for (const RigaScontrino& r : sale.rows) sale.total += amountFromText(r[receipt::Importo]);
    sale.totalToPay = sale.total;
    sale.lines = saleLines(sale.rows, sale.parolaSconto);
    return sale;
}

}  // namespace

// bookSale of a closed till sale of 20 lines, with the year's history in its tables.
static void TillSaleClose20Lines(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openYearSite(tmp, int(state.range(0)), state)) return;
    SaleRecord sale = twentyLineSale();
    qint32 number = 5000;
    const StatementCounter sql;
    for (auto _ : state) {
        sale.number = ++number;
        bookSale(sale);
    }
    sql.report(state);
    closeYearSite();
}
BENCHMARK(TillSaleClose20Lines)->Apply(months)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {
// The timed start, apart so that a profiler can collect it alone (--toggle-collect=timedStart*).
[[gnu::noinline]] Form* timedStart(const QString& home, QString* error) { return startStation(home, error); }
}  // namespace

// The start of a station to its first window: the process's CPU time (cpu_ms) and the wall time.
static void StartupToFirstWindow(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = copyYearSite(tmp, int(state.range(0)), state);
    if (home.isEmpty()) return;
    const auto stop = [&] { stopBenchStation(home); };
    QString error;
    if (!startStation(home, &error)) {  // the first start adds the base rows of a new site
        state.SkipWithError(qPrintable(error));
        return;
    }
    QApplication::processEvents();
    stop();
    double cpu = 0;
    const StatementCounter sql;
    for (auto _ : state) {
        const double cpu0 = processCpuMs();
        if (!timedStart(home, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QApplication::processEvents();
        cpu += processCpuMs() - cpu0;
        state.PauseTiming();
        stop();
        state.ResumeTiming();
    }
    sql.report(state);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartupToFirstWindow)->Apply(months)->Iterations(3);

namespace {

// The first and the next touch, apart so that a profiler can collect each alone
// (--toggle-collect='*firstTouch*').
[[gnu::noinline]] void firstTouch(const std::function<void()>& act) { act(); }
[[gnu::noinline]] void nextTouch(const std::function<void()>& act) { act(); }

// The station started on a copy of the site and left to wait for its first touch (the few seconds
// before a cashier's first sale), its events running; then first and next are timed, each once
// per start, first's CPU time as cpu_ms and next's wall time as next_ms.
void afterAStart(benchmark::State& state, const std::function<void()>& first, const std::function<void()>& next, int waitMs = 2500) {
    QTemporaryDir tmp;
    const QString home = copyYearSite(tmp, int(state.range(0)), state);
    if (home.isEmpty()) return;
    QString error;
    if (!startStation(home, &error)) {  // the first start adds the base rows of a new site
        state.SkipWithError(qPrintable(error));
        return;
    }
    stopBenchStation(home);
    ::sync();  // the copy written to the disk, as a site in use is: else the first commit's sync waits for it
    double cpu = 0, nextMs = 0;
    const StatementCounter sql;
    for (auto _ : state) {
        state.PauseTiming();
        if (!startStation(home, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QElapsedTimer waiting;
        waiting.start();
        // at least the start's first turn of events, as the start-up bench times it: a touch is
        // itself an event, handled no sooner
        do QApplication::processEvents(QEventLoop::AllEvents, 50);
        while (waiting.elapsed() < waitMs);
        state.ResumeTiming();
        const double cpu0 = processCpuMs();
        firstTouch(first);
        cpu += processCpuMs() - cpu0;
        state.PauseTiming();
        QElapsedTimer t;
        t.start();
        nextTouch(next);
        nextMs += double(t.nsecsElapsed()) / 1e6;
        stopBenchStation(home);
        state.ResumeTiming();
    }
    sql.report(state);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["next_ms"] = benchmark::Counter(nextMs, benchmark::Counter::kAvgIterations);
}

// A closed till sale of 20 lines numbered from 7000 on.
void saleOfTwentyLines() {
    static qint32 number = 7000;
    SaleRecord sale = twentyLineSale();
    sale.number = ++number;
    bookSale(sale);
}

template <class W>
void openedOnce() {
    W& w = form<W>();
    w.Show();
    QApplication::processEvents();
    w.Unload();
    QApplication::processEvents();
}

}  // namespace

// The first sale of the day after a start, and the next one (next_ms).
static void FirstSaleAfterAStart(benchmark::State& state) { afterAStart(state, saleOfTwentyLines, saleOfTwentyLines); }
BENCHMARK(FirstSaleAfterAStart)->Apply(months)->Iterations(3);

// The same, the sale made as soon as the first window shows (no wait for a first touch).
static void FirstSaleRightAfterAStart(benchmark::State& state) { afterAStart(state, saleOfTwentyLines, saleOfTwentyLines, 0); }
BENCHMARK(FirstSaleRightAfterAStart)->Apply(months)->Iterations(3);

// The first window opened after a start (the customer register, which lists every customer), and
// its next opening (next_ms).
static void FirstWindowAfterAStart(benchmark::State& state) { afterAStart(state, openedOnce<frmClienti>, openedOnce<frmClienti>); }
BENCHMARK(FirstWindowAfterAStart)->Apply(months)->Iterations(3);

static void FirstWindowRightAfterAStart(benchmark::State& state) {
    afterAStart(state, openedOnce<frmClienti>, openedOnce<frmClienti>, 0);
}
BENCHMARK(FirstWindowRightAfterAStart)->Apply(months)->Iterations(3);

// The stock window's first opening after a start (its look-up lists, the first screen of its
// list and the totals of every item), and its next opening (next_ms).
static void StockWindowAfterAStart(benchmark::State& state) { afterAStart(state, openedOnce<Magazzino>, openedOnce<Magazzino>); }
BENCHMARK(StockWindowAfterAStart)->Apply(months)->Iterations(3);

// Opening a window on the site: loaded, shown, its lists filled, then closed again.
template <class W>
void openWindow(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openYearSite(tmp, int(state.range(0)), state)) return;
    timeWindowOpenings<W>(state);
    unloadAllForms();
    closeYearSite();
}

static void CommercialDocumentsOpen(benchmark::State& state) { openWindow<FrmBollaMag>(state); }
BENCHMARK(CommercialDocumentsOpen)->Apply(months)->Iterations(3);

static void StockWindowOpen(benchmark::State& state) { openWindow<Magazzino>(state); }
BENCHMARK(StockWindowOpen)->Apply(months)->Iterations(3);

static void CustomerWindowOpen(benchmark::State& state) { openWindow<frmClienti>(state); }
BENCHMARK(CustomerWindowOpen)->Apply(months)->Iterations(3);

// The takings summary's opening: its filter combos filled and its first search, of today.
static void TakingsSummaryOpen(benchmark::State& state) { openWindow<RiepilogoIncassi>(state); }
BENCHMARK(TakingsSummaryOpen)->Apply(months)->Iterations(5);
