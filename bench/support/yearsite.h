#pragma once
// A demo site filled with months of a busy shop-restaurant, for the benchmarks that measure how
// windows and writes behave with history. Per month: 9,000 till receipts of 10 lines (90,000
// sale lines with their stock movements and job cards); for a year (scaled down for fewer
// months): 20,000 products, 50,000 customers.
//
// A sample of each kind of row is written by the program's own writer (the till's bookSale for the
// sales); the rest of the history is copied from the sample in bulk by SQL, so every copied row has
// the form, sign and keywords the writer gave it; only dates (moved back day by day) and numbers
// (receipt numbers per day, job cards and card movements) change.
//
// A site is made once per size and kept in the build folder (bench-sites/year-<months>); each
// benchmark works on a copy of it.
#include <QString>
#include <functional>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct YearSiteSize {
    int months = 1;
    int receiptsPerDay = 300;
    int linesPerReceipt = 10;
    int products() const;   // 20,000 a year, 1,666 a month
    int customers() const;  // 50,000 a year, 4,166 a month
    int days() const { return months * 30; }
};

// The kept site of that size (made when missing); empty with error set when it cannot be made.
QString yearSiteFolder(int months, QString* error);

// A kept site in folder kept (kept/site), made by fill into a folder of its own beside it and
// marked complete by the stamp file, so that a fill cut short is made again; empty with error set
// when fill fails.
QString keptSite(const QString& kept, const QString& stamp, const std::function<void(const QString& site)>& fill,
                 QString* error);
// Copies a folder with its subfolders and hidden files.
void copyFolder(const QString& from, const QString& to);

// Points the station at the site, brings its files to this build's schema as a station's start
// does (throws when that fails) and opens its databases.
void openSiteDatabases(const QString& home);

// A copy of the kept site in tmp/site, the station pointed at it and its databases open, the
// in-memory products and customers loaded; skips the benchmark with the reason when it fails.
bool openYearSite(const QTemporaryDir& tmp, int months, benchmark::State& state);
// The in-memory tables a start loads, in its order: departments, products, customers.
void loadStartTables();
// The copy alone (for a benchmark that starts the station itself); the site's folder.
QString copyYearSite(const QTemporaryDir& tmp, int months, benchmark::State& state);

// Closes what openYearSite opened.
void closeYearSite();

// The process's CPU time so far, in milliseconds.
double processCpuMs();
// The part of it spent in the kernel (the file writes and syncs of the commits), in milliseconds.
double processSystemCpuMs();

// Reports the SQL statements run since the mark, per iteration, as the counter "sql".
class StatementCounter {
public:
    StatementCounter();
    void report(benchmark::State& state) const;

private:
    unsigned long long start_;
};
