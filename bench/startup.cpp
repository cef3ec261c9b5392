// Start-up of a station on a fresh demo site, to its first working window; the same on a site with
// 20,000 products with their stock rows and 5,000 customers, as a start runs it (the products read
// into the in-memory table, the customers left to be read when first needed); with 1 MB
// SetUp.ini files; the barcode and product-code look-ups among those 20,000 products; and a new
// customer saved from the customer card on the year site (its 50,000 customers at 12 months).
// Besides the wall time (which includes the splash's paced 800 ms) each start reports cpu_ms, the
// process's CPU time to the first window, and wall_ms.
#include "bench/support/benchstation.h"
#include "bench/support/yearsite.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/dialogs/uiinit.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "core/base/stationstate.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

void shutDown(const QString& home) { stopBenchStation(home); }

bool makeSite(const QString& home, benchmark::State& state) {
    QString error;
    SiteOptions options;
    options.demo = true;
    if (!createSite(home, options, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    return true;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The timed start, apart so that a profiler can collect it alone (--toggle-collect=timedStart*).
[[gnu::noinline]] Form* timedStart(const QString& home, QString* error) { return startStation(home, error); }

// afterEachStart (when given) looks at the station as each timed start left it, untimed.
void run(benchmark::State& state, const QString& home, const std::function<void()>& afterEachStart = {}) {
    // A first start adds the base rows of a new site; the timed starts find them.
    QString firstError;
    if (!startStation(home, &firstError)) {
        state.SkipWithError(qPrintable(firstError));
        return;
    }
    QApplication::processEvents();
    shutDown(home);
    double cpuMs = 0, wallMs = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        QString error;
        Form* w = timedStart(home, &error);
        if (!w) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(w);
        cpuMs += processCpuMs() - cpu0;
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        state.PauseTiming();
        if (afterEachStart) afterEachStart();
        shutDown(home);
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}

// Puts about 1 MB of other sections in front of every SetUp.ini of the site.
void growSetUpFiles(const QString& home) {
    QByteArray filler;
    for (int s = 0; filler.size() < 1000000; ++s) {
        filler += "[Reparto" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            filler += "Voce" + QByteArray::number(k) + "=Descrizione della voce " + QByteArray::number(s * 20 + k) + "\r\n";
    }
    QDirIterator it(home, {"SetUp.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        const QByteArray old = f.readAll();
        f.close();
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(filler + old);
    }
}

void addLargeTables(const QString& home) {
    DbBar.open(home + "\\Dati\\DbBar.mdb");
    DbPuntoCassa.open(home + "\\Dati\\DbPuntoCassa.mdb");
    {
        platform::UnitOfWork uow(DbBar);
        for (int i = 1; i <= 20000; ++i) {
            const QString code = QStringLiteral("29%1").arg(i, 11, 10, QLatin1Char('0'));
            uow.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                     {1000 + i, code, QStringLiteral("Articolo %1").arg(i), 1 + i % 6, 1.0 + i % 50, 2.0 + i % 70, 2.0 + i % 70});
            uow.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità, Costo) VALUES (?, 0, ?, ?, ?, ?)",
                     {code, QString::number(1000 + i), QStringLiteral("Articolo %1").arg(i), i % 30, 1.0 + i % 50});
        }
        uow.commit();
    }
    {
        platform::UnitOfWork uow(DbPuntoCassa);
        for (int i = 1; i <= 5000; ++i)
            uow.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap) VALUES (?, ?, ?, ?)",
                     {QStringLiteral("Cliente %1").arg(i), QStringLiteral("Via Roma %1").arg(i), "Bologna", "40100"});
        uow.commit();
    }
    closeDatabaseSet();
}

}  // namespace

static void StartupToFirstWindow(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    resetStartupHooks();
    run(state, home);
}
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void StartupWith1MBSetUp(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    growSetUpFiles(home);
    resetStartupHooks();
    run(state, home);
}
BENCHMARK(StartupWith1MBSetUp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void StartupWith20kProducts5kCustomers(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    addLargeTables(home);
    DbPuntoCassa.open(home + "\\Dati\\DbPuntoCassa.mdb");
    const int customers = DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt();
    closeDatabaseSet();
    // The start's own steps: the customers' load is the start's (it defers it), so a start that
    // read them would show here.
    resetStartupHooks();
    int products = 0;
    bool customersRead = false;
    startupHooks().CaricaMagazzinoRAM = [&] {
        CaricaMagazzinoRAM();
        products = ProdottiRam().ubound() - 1;
    };
    run(state, home, [&] { customersRead = customersRead || customersLoaded(); });
    state.counters["products"] = products;
    state.counters["customers"] = customers;  // in the site's file
    state.counters["customers_read"] = customersRead;  // by a start, before its first window
    resetStartupHooks();
}
BENCHMARK(StartupWith20kProducts5kCustomers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The load of the product and customer tables alone, on the site of the benchmark above.
static void LoadProducts20kCustomers5k(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    addLargeTables(home);
    DbBar.open(home + "\\Dati\\DbBar.mdb");
    DbPuntoCassa.open(home + "\\Dati\\DbPuntoCassa.mdb");
    DbStoricoCassa.open(home + "\\Dati\\DbStoricoCassa.mdb");
    dbZorid.open(home + "\\DataBase\\dbristorante.mdb");
    for (auto _ : state) {
        CaricaClientiRAM();
        CaricaMagazzinoRAM();
    }
    state.counters["products"] = ProdottiRam().ubound() - 1;
    closeDatabaseSet();
    resetStationState();
}
BENCHMARK(LoadProducts20kCustomers5k)->Unit(benchmark::kMillisecond);

// A table of 20,000 products built in memory (the look-ups read nothing else).
void fillProducts() {
    ProductTable& t = ProdottiRam();
    t.clear();
    for (int i = 1; i <= 20000; ++i) {
        RecordProdottoRam r;
        r.BarCode = QStringLiteral("29%1").arg(i, 11, 10, QLatin1Char('0'));
        r.Descrizione = QStringLiteral("Articolo %1").arg(i);
        r.Cod = 1000 + i;
        r.CodMateriale = QString::number(1000 + i);
        t.append(r);
    }
}

static void BarcodeLookup20k(benchmark::State& state) {
    fillProducts();
    QString key = QStringLiteral("2900000017321");
    int found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(found = cercacampoprodotti(key, 0));
    if (found == 0) state.SkipWithError("not found");
}
BENCHMARK(BarcodeLookup20k)->Unit(benchmark::kNanosecond);

static void ProductCodeLookup20k(benchmark::State& state) {
    fillProducts();
    int found = 0;
    for (auto _ : state) {
        QString key = QStringLiteral("P18733");
        benchmark::DoNotOptimize(found = cercacampoprodotti(key, 1));
    }
    if (found == 0) state.SkipWithError("not found");
}
BENCHMARK(ProductCodeLookup20k)->Unit(benchmark::kNanosecond);

// A new customer saved from the customer card (its rows and its place in the sorted in-memory
// table), on the year site of 1 and 12 months; each iteration's name falls in the middle of the table.
static void CustomerCardNewCustomer(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openYearSite(tmp, int(state.range(0)), state)) return;
    const int middle = int(ClientiRam().size() / 2);
    int k = 0;
    const StatementCounter sql;
    for (auto _ : state) {
        CustomerCard c;
        c.ragioneSociale = ClientiRam()[size_t(middle)].Ragione_Sociale + QStringLiteral(" bis %1").arg(++k);
        const CustomerSaveResult r = saveCustomerCard(c);
        if (!r.refusal.isEmpty() || !r.isNew) {
            state.SkipWithError("not saved as new");
            break;
        }
    }
    sql.report(state);
    closeYearSite();
}
BENCHMARK(CustomerCardNewCustomer)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(5);
