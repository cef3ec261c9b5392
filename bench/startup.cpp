// Start-up of a station on a fresh demo site, to its first working window; the same with 20,000
// products and 5,000 customers loaded into memory at start-up; and with 1 MB SetUp.ini files.
// Besides the wall time (which includes the splash's paced 800 ms) each reports cpu_ms, the
// process's CPU time to the first window, and wall_ms.
//
// The in-memory product and customer tables belong to areas not built yet: the benchmark loads
// the rows through the start-up hooks that CaricaInRam calls, with one query each, into plain
// arrays, so it measures the reading of the rows, not the final tables.
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/dialogs/uiinit.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "core/base/stationstate.h"
#include "platform/unitofwork.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

struct ProductRow {
    QString barcode, descrizione;
    double prezzo = 0, quantita = 0;
};
struct CustomerRow {
    QString nome, citta;
};
std::vector<ProductRow> products;
std::vector<CustomerRow> customers;

void shutDown(const QString& home) {
    unloadAllForms();
    QApplication::processEvents();
    resetMainRoutine();
    closeDatabaseSet();
    resetStationState();
    releaseStationLock(home);
}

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

void run(benchmark::State& state, const QString& home) {
    double cpuMs = 0, wallMs = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        QString error;
        Form* w = startStation(home, &error);
        if (!w) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(w);
        cpuMs += processCpuMs() - cpu0;
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        state.PauseTiming();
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

void installLoaders() {
    startupHooks().CaricaMagazzinoRAM = [] {
        products.clear();
        QSqlQuery q = DbBar.query("SELECT p.BarCodeField, p.Descrizione, p.Prezzo1, m.Quantità FROM Prodotti p "
                                  "LEFT JOIN Magazzino m ON m.BarCode = p.BarCodeField ORDER BY p.Descrizione");
        products.push_back({});  // element 0: the current record
        while (q.next()) products.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()});
    };
    startupHooks().CaricaClientiRAM = [] {
        customers.clear();
        QSqlQuery q = DbPuntoCassa.query("SELECT Ragione_Sociale, Citta FROM Clienti ORDER BY Ragione_Sociale");
        customers.push_back({});
        while (q.next()) customers.push_back({q.value(0).toString(), q.value(1).toString()});
    };
}

}  // namespace

static void StartupToFirstWindow(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    startupHooks() = StartupHooks{};
    run(state, home);
}
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void StartupWith1MBSetUp(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    growSetUpFiles(home);
    startupHooks() = StartupHooks{};
    run(state, home);
}
BENCHMARK(StartupWith1MBSetUp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void StartupWith20kProducts5kCustomers(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    if (!makeSite(home, state)) return;
    addLargeTables(home);
    startupHooks() = StartupHooks{};
    installLoaders();
    run(state, home);
    state.counters["products"] = static_cast<double>(products.size() - 1);
    state.counters["customers"] = static_cast<double>(customers.size() - 1);
    startupHooks() = StartupHooks{};
}
BENCHMARK(StartupWith20kProducts5kCustomers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installInterfaceServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
