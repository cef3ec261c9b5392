// Start-up of a station on a fresh demo site, to its first window.
#include "core/sitecreation.h"
#include "core/startup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void StartupToFirstWindow(benchmark::State& state) {
    QTemporaryDir tmp;
    QString error;
    SiteOptions options;
    options.demo = true;
    if (!createSite(tmp.path() + "/site", options, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        auto w = startStation(tmp.path() + "/site", &error);
        if (!w) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
