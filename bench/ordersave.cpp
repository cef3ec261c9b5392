// Saving a new order of 10 dish rows into the open-order tables (one unit of work over the
// restaurant and order-terminal files), with 10 and with 1,000 orders already open.
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "bench/support/benchsite.h"
#include "bench/support/yearsite.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/uiinit.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/ordersave.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Stands in for the order window: the save reads and writes its fields by control name in a hash,
// and a name not set reads as an empty string.
class Sheet : public OrderWindowRole {
public:
    QString text(const QString& c) const override { return texts.value(c); }
    void setText(const QString& c, const QString& v) override { texts[c] = v; }
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return deleted; }
    // Table 12 lies outside the tables fillSite opens (101 upwards), so the saved order meets no
    // seeded one.
    QHash<QString, QString> texts{{"txtTavolo", "12"}, {"txtsala", "Sala1"}, {"txtCoperti", "4"}, {"txtOraInizio", "20:15"},
                                  {"txtData", "17/12/2026"}, {"txtTurno", "1"}, {"TxtCodCliente", "0"}, {"cbCamerieri", "Mario"}};
    ListModel rows, deleted;
};

// Fills both files in one unit of work, so the seeding costs a single commit; names with the tarvo
// prefix go to DbTarvo, the others to dbZorid.
void fillSite(int openOrders) {
    platform::UnitOfWork uow(dbZorid, {{&DbTarvo, "tarvo"}});
    for (int d = 1; d <= 40; ++d)
        uow.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES (?, ?)", {QString("%1").arg(d, 6, 10, QChar('0')), QString("Piatto %1").arg(d)});
    uow.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
    for (int o = 1; o <= openOrders; ++o) {
        const QString table = QString::number(100 + o);
        uow.exec("INSERT INTO tarvo.TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala) VALUES (?, ?, 'Sala1')", {table, o});
        uow.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (?, ?, 'Sala1')", {o, table});
        uow.exec("INSERT INTO avvisocomanda (NumOrdine, CodTavolo, Sala) VALUES (?, ?, 'Sala1')", {o, table});
        uow.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, occpren, Ordine) VALUES (?, 'Sala1', 1, 1)", {table});
        for (int l = 1; l <= 10; ++l)
            uow.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, OrdinePiatto) VALUES (?, ?, ?)",
                     {o, QString("%1").arg(1 + (o + l) % 40, 6, 10, QChar('0')), l});
    }
    uow.commit();
}

// Takes the saved order out again, so each iteration starts with the same number of open orders.
// Bookings go by table, the other rows by order number.
void removeOrder(qint32 n) {
    platform::UnitOfWork uow(dbZorid, {{&DbTarvo, "tarvo"}});
    for (const char* t : {"TabellaOrdiniCucina", "TabellaTavoloCamerieri", "avvisocomanda"})
        uow.exec(QString("DELETE FROM %1 WHERE NumOrdine = ?").arg(t), {n});
    uow.exec("DELETE FROM TabellaPrenotazioni WHERE CodTavolo = '12'");
    uow.exec("DELETE FROM tarvo.TavoliAttivi WHERE NumeroOrdine = ?", {n});
    uow.commit();
}

}  // namespace

static void SaveOrderOfTenRows(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openBenchSite(tmp, state)) return;
    parolechiavetradotte();
    fillSite(static_cast<int>(state.range(0)));
    // Starts far above the seeded order numbers (1,000 at most), so deleting by number can't reach
    // a seeded order.
    qint32 number = 50000;
    for (auto _ : state) {
        state.PauseTiming();
        Sheet w;
        for (int r = 1; r <= 10; ++r) {
            ListItem& it = w.rows.add(QString::number(r));
            it.setSubItems(1, "1");
            it.setSubItems(4, "8,50");
            // Rows 3, 6 and 9 carry the variant fillSite stored as Formaggio; the other seven have
            // none.
            it.setSubItems(5, r % 3 == 0 ? "+Formaggio" : "");
            // The same six-digit form as the seeded dish codes: row 3 is 000003.
            it.setSubItems(18, QString("%1").arg(r, 6, 10, QChar('0')));
            setLineFigures(it, 1, platform::Currency::fromText("8.50"), platform::Currency::fromText("8.50"));
        }
        state.ResumeTiming();
        if (!SalvataggioComanda0(++number, w)) state.SkipWithError("save failed");
        // The removal stays out of the measured time. The timer has to run again before the
        // iteration ends, as the next one begins by pausing it.
        state.PauseTiming();
        removeOrder(number);
        state.ResumeTiming();
    }
    closeDatabaseSet();
    resetStationState();
}
BENCHMARK(SaveOrderOfTenRows)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor under the save: one row into each of the two files in one unit of work (the commit
// of a transaction over two files syncs both journals and the master journal).
static void OneRowInEachFile(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openBenchSite(tmp, state)) return;
    // Read after the site is opened, so the system time of opening it is left out.
    const double sys0 = processSystemCpuMs();
    for (auto _ : state) {
        platform::UnitOfWork uow(dbZorid, {{&DbTarvo, "tarvo"}});
        // These rows stay in the tables, so both grow by one row per iteration.
        uow.exec("INSERT INTO avvisocomanda (NumOrdine) VALUES (1)");
        uow.exec("INSERT INTO tarvo.TavoliAttivi (NumeroOrdine) VALUES (1)");
        uow.commit();
    }
    // The average divides the total by the iterations: 50 ms over 100 commits shows as 0.5.
    state.counters["sys_ms"] = benchmark::Counter(processSystemCpuMs() - sys0, benchmark::Counter::kAvgIterations);
    closeDatabaseSet();
    resetStationState();
}
BENCHMARK(OneRowInEachFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
