// The table plan with a room of 100 tables (20 with open orders, 10 booked): loading the plan
// window (one button per table, the room drawn), drawing the room again, and the refresh tick
// of the polling timer.
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/uiinit.h"
#include "core/forms/formregistry.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "restaurant/tableplan/tablevector.h"
#include "platform/unitofwork.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The three benchmarks share one fixture: startSite builds a site in a temporary folder, fills
// this room and makes it the current one, each loop then times one operation on the plan, and stop
// takes the station down. The name is the key that ties tables, orders and bookings to the room.
const QString kRoom = QStringLiteral("Sala Grande");

bool startSite(QTemporaryDir& tmp, benchmark::State& state) {
    const QString home = tmp.path() + "/site";
    QString error;
    // The station starts only if the site was created; error holds the message of whichever step
    // failed and becomes the skip reason.
    if (!createSite(home, SiteOptions{}, &error) || !startStation(home, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    {
        platform::UnitOfWork uow(dbZorid);
        uow.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (99, ?)", {kRoom});
        for (int n = 1; n <= 100; ++n) {
            // Ten tables a row: n = 10 gives left 12000, top 600, and n = 11 starts the next row
            // at 300, 1600. The steps exceed the 1200 by 900 size by 100, so no tables overlap.
            const int left = 300 + (n - 1) % 10 * 1300, top = 600 + (n - 1) / 10 * 1000;
            uow.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, CodTavolo, label, Left, Top, Lunghezza, altezza) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1200, 900)",
                     {n + 1000, kRoom, QString::number(n + 1000), QStringLiteral("T%1\r\nCop 4").arg(n), left, top});
            if (n % 5 == 0)
                uow.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (?, ?, ?, 4)",
                         {n, QString::number(n + 1000), kRoom});
            // Tables 3, 13 up to 93 are booked; none is a multiple of 5, so no table has both an
            // order and a booking.
            if (n % 10 == 3)
                uow.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Nominativo, PrecontoStampato) VALUES (?, ?, 'Rossi', 0)",
                         {QString::number(n + 1000), kRoom});
        }
        uow.commit();
    }
    // Runs after the commit above, so the new tables are already stored.
    CaricaVettoreTavoli();
    // Start-up loaded the plan before the room existed.
    if (Form* f = formregistry::find("frmnewstanza")) f->Unload();
    QApplication::processEvents();
    restaurantState().StanzaCorrente = kRoom;
    station().TipoPostazione = "Amministratore";
    return true;
}

// Windows go before the databases close, and the lock is released last; tmp must still exist,
// since its path names the site.
void stop(QTemporaryDir& tmp) {
    unloadAllForms();
    QApplication::processEvents();
    resetMainRoutine();
    closeDatabaseSet();
    resetStationState();
    releaseStationLock(tmp.path() + "/site");
}

}  // namespace

static void LoadPlanWindowWithRoomOf100(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!startSite(tmp, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        // Unloading is untimed, and makes the call below build the window afresh in each
        // iteration.
        if (Form* f = formregistry::find("frmnewstanza")) f->Unload();
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&tablePlanForm());
    }
    stop(tmp);
}
BENCHMARK(LoadPlanWindowWithRoomOf100)->Unit(benchmark::kMillisecond);

static void DrawRoomOf100(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!startSite(tmp, state)) return;
    // Loads the window before the loop, so only the redraw is timed.
    tablePlanForm();
    QString room = kRoom;
    for (auto _ : state) CaricaTavoli(room, 0);
    // Table 1001 is n = 1; 1 means its button would show with the form, even if the form itself is
    // hidden.
    state.counters["visible"] = tablePlanForm().Command1.at(1001)->isVisibleTo(&tablePlanForm());
    stop(tmp);
}
BENCHMARK(DrawRoomOf100)->Unit(benchmark::kMillisecond);

static void RefreshTickRoomOf100(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!startSite(tmp, state)) return;
    TablePlanForm& plan = tablePlanForm();
    // Called directly, so no timer interval enters the measurement.
    for (auto _ : state) plan.CmdSetRefresh_Click();
    stop(tmp);
}
BENCHMARK(RefreshTickRoomOf100)->Unit(benchmark::kMillisecond);
