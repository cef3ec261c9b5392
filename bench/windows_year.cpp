// Every window a person opens from the menus, on the year site with its back office
// (bench/support/yearsite_back.h) at 1 and 12 months: each window loaded, shown and its events run
// (its lists filled), then closed; and the searches of one day of the windows that search by day.
// Each reports the median wall and CPU time of its iterations ("median_ms", "cpu_ms"), the wall
// time of its first ("first_ms": a window it loads hidden, such as the stock window behind the card
// printing, is loaded then and stays loaded for the others) and the SQL statements it ran per
// iteration ("sql"), and the top-level widgets alive after it ("top_levels"). A closed window is
// deleted after each opening, as the program's event loop deletes it.
//
// The windows only read, so one copy of the site serves every benchmark of a size: the benchmarks
// run size by size and the copy is made again when the size changes.
//
// OpeningRightAfterAStart/<window> starts the station on a copy of the site and opens the window at
// once, beside its next openings (the first touch of a person right after a start); the window was
// opened once before on that copy, in another process, as on a site in use.
#include "bench/support/benchstation.h"
#include "bench/support/yearsite.h"
#include "bench/support/yearsite_back.h"
#include "core/dialogs/uiinit.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "core/startup/startup.h"
#include "core/base/messages.h"
#include "documents/cashbook/frmprimanota.h"
#include "platform/clock.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/salesanalysis/analisivendite.h"
#include "reports/solddishes/solddishwindow.h"
#include "reports/stockanalysis/analisidicarico.h"
#include "restaurant/dishes/variantarchive.h"
#include "platform/heap.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <cstdio>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The windows of the menus: the main window's keys, the booking shell's keys and the windows
// those open (the stock window's movements, the customer register's cards).
const char* const kWindows[] = {
    // customers and fidelity
    "frmClienti", "frmElencoClientiFidelity", "FrmStampaTessere", "FrmSconti", "CassaCliente",
    // sales and takings
    "StoricoScontrino", "AnalisiVendite", "AnalisiIncassiZorid", "RiepilogoSpese", "RiepilogoIncassi", "frmFatture",
    // documents and the cash book
    "FrmBollaMag", "GestioneDocumenti", "frmPrimaNota",
    // warehouse and trade
    "Magazzino", "AnalisiDiCarico", "OrdiniCarico", "StampaFornitori", "GestioneOrdini", "OrdiniInvioCliente", "Prodotti",
    "FrmOfferte", "frmFornitori", "DistintaBase", "Dispensa", "FrmMatricole",
    // master data of the restaurant
    "frmGeneri", "RepartiCassa", "FrmArchivioPortate", "Varianti", "frmCollaboratori", "GestioneAgenti",
    // hotel
    "FrmPrenotazioni", "frmServizi", "FrmAddebitoGiornaliero", "frmAddebitoCamera",
};

// Nobody sits at the bench: a dialog a window opens (a notice, a question) is closed at once
// with its first answer, and named once on stderr.
class ClosingDriver : public ModalDriver {
public:
    void drive(Form& dialog) override {
        note(dialog.objectName());
        dialog.Unload();
    }
    int plainMessage(const QString& text, int buttons, const QString&) override {
        note(text.left(60));
        return buttons == vb::YesNo || buttons == vb::YesNoCancel ? vb::No : vb::OK;
    }
    void leftOpen(Form& dialog) override { dialog.Unload(); }

private:
    void note(const QString& what) {
        if (seen_.contains(what)) return;
        seen_.insert(what);
        std::fprintf(stderr, "dialog closed: %s\n", qPrintable(what));
    }
    QSet<QString> seen_;
};

void settle();

// The site of one size, kept open across the benchmarks of that size.
struct SharedSite {
    int months = 0;
    std::unique_ptr<QTemporaryDir> tmp;
};
SharedSite& shared() {
    static SharedSite s;
    return s;
}
void closeShared() {
    SharedSite& s = shared();
    if (!s.tmp) return;
    unloadAllForms();
    settle();
    closeYearSite();
    s.tmp.reset();
    s.months = 0;
}
bool openShared(benchmark::State& state) {
    const int months = int(state.range(0));
    SharedSite& s = shared();
    if (s.tmp && s.months == months) {
        unloadAllForms();  // each benchmark starts with no window loaded
        settle();
        return true;
    }
    closeShared();
    s.tmp = std::make_unique<QTemporaryDir>();
    if (!openBackOfficeSite(*s.tmp, months, state)) {
        s.tmp.reset();
        return false;
    }
    s.months = months;
    return true;
}

// Runs the events and deletes the windows closed meanwhile, as the program's event loop does
// (processEvents alone leaves each closed window alive, hidden, with its combos' lists).
void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times act once per iteration (its wall time is the iteration's), then runs after untimed.
void timeEach(benchmark::State& state, const std::function<void()>& act, const std::function<void()>& after = {}) {
    std::vector<double> wall, cpu;
    const StatementCounter sql;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = processCpuMs();
        act();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        cpu.push_back(processCpuMs() - cpu0);
        wall.push_back(ms);
        state.SetIterationTime(ms / 1000);
        if (after) after();
    }
    sql.report(state);
    state.counters["top_levels"] = double(QApplication::topLevelWidgets().size());  // left alive by the windows closed so far
    state.counters["median_ms"] = median(wall);
    if (!wall.empty()) state.counters["first_ms"] = wall.front();  // the first in the process: no window it opens is loaded yet
    state.counters["cpu_ms"] = median(cpu);
}

QDate yesterday() { return platform::now().date().addDays(-1); }

// A window by name shown modelessly with its events run; closed after each opening.
void WindowOpen(benchmark::State& state, const QString& name) {
    if (!openShared(state)) return;
    timeEach(
        state,
        [&] {
            Form* w = formByName(name);
            if (!w) return;
            w->Show();
            QApplication::processEvents();
        },
        [&] {
            if (Form* w = formregistry::find(name)) w->Unload();
            settle();
        });
}

// A day's search on the open window W: the period set to yesterday, then search run (a key's
// handler; what it returns is not read).
template <class W, class Result>
void DaySearch(benchmark::State& state, QDateEdit* W::*from, QDateEdit* W::*to, Result (W::*search)()) {
    if (!openShared(state)) return;
    W& w = form<W>();
    w.Show();
    QApplication::processEvents();
    (w.*from)->setDate(yesterday());
    (w.*to)->setDate(yesterday());
    QApplication::processEvents();
    timeEach(state, [&] {
        (w.*search)();
        QApplication::processEvents();
    });
    w.Unload();
    settle();
}

// A copy of the site of one size that the station is started on, kept across the benchmarks of
// that size, its files written to the disk (a site in use is not a copy just made, whose first
// sync waits for the whole copy).
struct StartedSite {
    int months = 0;
    std::unique_ptr<QTemporaryDir> tmp;
    QString home;
};
StartedSite& startedSite() {
    static StartedSite s;
    return s;
}

// The station started on home in a process of its own (this program with --open-once), the
// window opened and closed once, the station stopped: what a site in use has done before, such as
// its first start's base rows and the window's list settings, written without warming this
// process.
bool openedOnceApart(const QString& home, const QString& window, QString* error) {
    const int code = QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-once"), home, window});
    ::sync();
    if (code != 0 && error) *error = QStringLiteral("the window could not be opened once on the site (%1)").arg(code);
    return code == 0;
}
int openOnce(const QString& home, const QString& window) {
    QString error;
    if (!startStation(home, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QApplication::processEvents();
    if (Form* w = formByName(window)) {
        w->Show();
        QApplication::processEvents();
        w->Unload();
    }
    settle();
    stopBenchStation(home);
    return 0;
}

QString startedSiteHome(benchmark::State& state, const QString& window) {
    const int months = int(state.range(0));
    closeShared();  // one site open at a time
    StartedSite& s = startedSite();
    if (!s.tmp || s.months != months) {
        s = StartedSite{};
        QString error;
        const QString kept = backOfficeSiteFolder(months, &error);
        if (kept.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return QString();
        }
        s.tmp = std::make_unique<QTemporaryDir>();
        s.home = s.tmp->path() + "/site";
        s.months = months;
        copyFolder(kept, s.home);
    }
    QString error;
    if (!openedOnceApart(s.home, window, &error)) {
        state.SkipWithError(qPrintable(error));
        return QString();
    }
    return s.home;
}

// The first and the next openings, apart so that a profiler can collect each alone
// (--toggle-collect='*firstOpening*').
[[gnu::noinline]] double firstOpening(const std::function<double()>& open) { return open(); }
[[gnu::noinline]] double nextOpening(const std::function<double()>& open) { return open(); }

// A window by name opened as soon as the start has shown its first window (the start returned and
// its first events run, as the start-up bench times it), as a person touching at once opens it;
// then opened three times more. Reports the first opening's wall and CPU time ("first_ms",
// "first_cpu_ms"), the median of the next three ("next_ms") and their ratio ("first_x"), medians
// over the iterations (one start each). Run one window per process for a first opening in a
// process that has opened nothing else.
void OpeningRightAfterAStart(benchmark::State& state, const QString& name) {
    const QString home = startedSiteHome(state, name);
    if (home.isEmpty()) return;
    const auto open = [&] {
        // the variants as the main window's key opens them (bare, they read the order window's row)
        if (name == QLatin1String("Varianti")) FormChiamanteVarianti = QStringLiteral("frmPrincipale");
        QElapsedTimer t;
        t.start();
        if (Form* w = formByName(name)) {
            w->Show();
            QApplication::processEvents();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (Form* w = formregistry::find(name)) w->Unload();
        settle();
        return ms;
    };
    std::vector<double> firsts, firstCpus, nexts;
    const StatementCounter sql;
    for (auto _ : state) {
        QString error;
        if (!startStation(home, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QApplication::processEvents();
        const double cpu0 = processCpuMs();
        const double first = firstOpening(open);
        firstCpus.push_back(processCpuMs() - cpu0);
        firsts.push_back(first);
        std::vector<double> next;
        for (int i = 0; i < 3; ++i) next.push_back(nextOpening(open));
        nexts.push_back(median(next));
        state.SetIterationTime(first / 1000);
        stopBenchStation(home);
    }
    sql.report(state);
    state.counters["first_ms"] = median(firsts);
    state.counters["first_cpu_ms"] = median(firstCpus);
    state.counters["next_ms"] = median(nexts);
    state.counters["first_x"] = median(nexts) > 0 ? median(firsts) / median(nexts) : 0;
}

void registerAll() {
    for (int months : {1, 12}) {
        const auto add = [&](const QString& name, auto fn) {
            benchmark::RegisterBenchmark(qPrintable(name), fn)
                ->Arg(months)
                ->ArgName("months")
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        };
        for (const char* window : kWindows) {
            const QString name = QString::fromUtf8(window);
            add(QStringLiteral("WindowOpen/") + name, [name](benchmark::State& s) { WindowOpen(s, name); });
        }
        add(QStringLiteral("DaySearch/AnalisiVendite"), [](benchmark::State& s) {
            DaySearch<AnalisiVendite>(s, &AnalisiVendite::MaskDalRicerca, &AnalisiVendite::MaskAlRicerca, &AnalisiVendite::cmdTrova_Click);
        });
        add(QStringLiteral("DaySearch/AnalisiIncassiZorid"), [](benchmark::State& s) {
            DaySearch<AnalisiIncassiZorid>(s, &AnalisiIncassiZorid::MaskDal, &AnalisiIncassiZorid::MaskAl,
                                           &AnalisiIncassiZorid::cmdRicerca_Click);
        });
        add(QStringLiteral("DaySearch/AnalisiDiCarico"), [](benchmark::State& s) {
            DaySearch<AnalisiDiCarico>(s, &AnalisiDiCarico::MaskDal, &AnalisiDiCarico::MaskAl,
                                       &AnalisiDiCarico::CmdCercaMovimentiCarico_Click);
        });
        add(QStringLiteral("DaySearch/RiepilogoSpese"), [](benchmark::State& s) {
            DaySearch<RiepilogoSpese>(s, &RiepilogoSpese::MaskDalRicerca, &RiepilogoSpese::MaskAlRicerca, &RiepilogoSpese::CmdCerca_Click);
        });
        add(QStringLiteral("DaySearch/frmPrimaNota"), [](benchmark::State& s) {
            DaySearch<frmPrimaNota>(s, &frmPrimaNota::MaskDal, &frmPrimaNota::MaskAl, &frmPrimaNota::CmdCerca_Click);
        });
        for (const char* window : kWindows) {
            const QString name = QString::fromUtf8(window);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("OpeningRightAfterAStart/") + name),
                                         [name](benchmark::State& s) { OpeningRightAfterAStart(s, name); })
                ->Arg(months)
                ->ArgName("months")
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::mapLargeBlocksApart();  // as the program's heap
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installInterfaceServices();
    ClosingDriver driver;
    modalhost::setDriver(&driver);
    if (argc == 4 && qstrcmp(argv[1], "--open-once") == 0) {
        const int code = openOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        modalhost::setDriver(nullptr);
        return code;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    closeShared();
    if (!startedSite().home.isEmpty()) releaseStationLock(startedSite().home);
    modalhost::setDriver(nullptr);
    benchmark::Shutdown();
    return 0;
}
