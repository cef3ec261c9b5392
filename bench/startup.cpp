// Start-up of a station on a fresh demo site, to its first working window; and the same with
// 20,000 products and 5,000 customers loaded into memory at start-up.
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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

void run(benchmark::State& state, const QString& home) {
    for (auto _ : state) {
        QString error;
        Form* w = startStation(home, &error);
        if (!w) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        shutDown(home);
        state.ResumeTiming();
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
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond);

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
BENCHMARK(StartupWith20kProducts5kCustomers)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installInterfaceServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
