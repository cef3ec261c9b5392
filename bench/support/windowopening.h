#pragma once
// The opening of a window timed on a site already open: each iteration loads and shows W and
// lets its events run; the unload between iterations is not timed. Reports the statements as "sql".
#include "bench/support/yearsite.h"
#include "core/forms/formregistry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

template <class W>
void timeWindowOpenings(benchmark::State& state) {
    const StatementCounter sql;
    for (auto _ : state) {
        W& w = form<W>();
        w.Show();
        QApplication::processEvents();
        state.PauseTiming();
        w.Unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    sql.report(state);
}
