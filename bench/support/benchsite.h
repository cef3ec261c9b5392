#pragma once
// A master site made in a temporary folder for one benchmark, with its databases open.
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/sitecreation.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Creates the site (the demo restaurant with options.demo) in tmp, points the station's folders at
// it and opens the database set; a site that cannot be made skips the benchmark with the reason.
inline bool openBenchSite(const QTemporaryDir& tmp, benchmark::State& state, const SiteOptions& options = {}) {
    const QString home = tmp.path() + "/site";
    QString error;
    if (!createSite(home, options, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    station().programFolder = home;
    station().databaseRoot = home;
    apridb();
    return true;
}
