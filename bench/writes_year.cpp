// Writes and day searches on a busy site's history (bench/support/yearsite_back.h), at 1 and 12
// months: the order confirmation of a table, the save of a commercial document, the save of a
// booking, the receipt history's search of a day and the document archive's opening. Each reports
// "sql", the statements it ran per iteration; the writes also "cpu_ms", the process's CPU time.
#include "bench/support/windowopening.h"
#include "bench/support/yearsite.h"
#include "bench/support/yearsite_back.h"
#include "cashdesk/history/storicoscontrino.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "documents/archive/gestionedocumenti.h"
#include "hotel/booking/bookingstore.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/orderconfirmation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

void months(benchmark::internal::Benchmark* b) { b->ArgName("months")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond); }

using Site = BackOfficeBenchSite;

// Times f per iteration (wall by the framework, CPU as cpu_ms) with its statements as sql. The
// first write after the site's opening also reads the attached files' schemas and first pages
// into the connection: it is reported apart (cpu_first_ms), with the median of the others
// (cpu_median_ms, wall_median_ms), the steady cost of a write; sys_median_ms is the kernel's share
// of its CPU (the files' writes and syncs at the commit).
template <class F>
void timeWrites(benchmark::State& state, F f) {
    double cpu = 0;
    std::vector<double> cpus, walls, systems;
    const StatementCounter sql;
    int i = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuMs(), sys0 = processSystemCpuMs();
        QElapsedTimer wall;
        wall.start();
        if (!f(++i)) {
            state.SkipWithError("the write was refused");
            return;
        }
        walls.push_back(double(wall.nsecsElapsed()) / 1e6);
        cpus.push_back(processCpuMs() - cpu0);
        systems.push_back(processSystemCpuMs() - sys0);
        cpu += cpus.back();
    }
    sql.report(state);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    const auto medianAfterFirst = [](std::vector<double> v) {
        if (v.size() < 2) return v.empty() ? 0.0 : v[0];
        v.erase(v.begin());
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    if (!cpus.empty()) state.counters["cpu_first_ms"] = cpus[0];
    state.counters["cpu_median_ms"] = medianAfterFirst(cpus);
    state.counters["wall_median_ms"] = medianAfterFirst(walls);
    state.counters["sys_median_ms"] = medianAfterFirst(systems);
}

// The order window as the confirmation sees it: a new order of ten of the site's dishes.
class OrderSheet : public OrderConfirmWindow {
public:
    QString text(const QString& c) const override { return texts.value(c); }
    void setText(const QString& c, const QString& v) override { texts[c] = v; }
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return removed; }
    QString windowName() const override { return QStringLiteral("frmPortateComanda"); }
    void setVariantsEnabled(bool) override {}
    void setBusyVisible(bool) override {}
    void showKeyboard() override {}
    void focusCovers() override {}
    QHash<QString, QString> texts;
    ListModel rows, removed;
};

// The kitchen printers of the bench: every ticket handed over (no print files, no ports), so the
// confirmation is timed on its own writes.
class TicketsHandedOver : public KitchenTicketWriter {
public:
    bool InviaStampaAutomatica(const KitchenBatch&) override { return true; }
};

}  // namespace

// A new order of ten dishes confirmed for a free table (EffettuaScritturaDB by the bill key, which
// shows no notice): the order's save with its kitchen tickets' queue rows, the printers a stand-in.
static void OrderConfirmation(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    struct Dish {
        QString code, name;
    };
    std::vector<Dish> dishes;
    {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodPiatto, NomeAbb FROM TabellaPiatti ORDER BY CodPiatto LIMIT 10"));
        while (q.next()) dishes.push_back({q.value(0).toString(), q.value(1).toString()});
    }
    const QString room = dbZorid.scalar(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY CodSala LIMIT 1")).toString();
    const QString waiter = dbZorid.scalar(QStringLiteral("SELECT Cognome FROM Collaboratori ORDER BY CodColl LIMIT 1")).toString();
    if (dishes.empty()) {
        state.SkipWithError("the site has no dishes");
        return;
    }
    OrderSheet sheet;
    TicketsHandedOver printers;
    kitchenServices().writer = &printers;
    const QDateTime now = platform::now();
    sheet.texts = {{"txtsala", room},
                   {"txtCoperti", "4"},
                   {"TxtCodCliente", "0"},
                   {"cbCamerieri", waiter},
                   {"txtOraInizio", now.time().toString("hh:mm")},
                   {"txtData", now.date().toString("dd/MM/yyyy")},
                   {"txtTurno", ""}};
    timeWrites(state, [&](int i) {
        state.PauseTiming();
        sheet.texts["txtTavolo"] = QString::number(200 + i);
        sheet.rows.clear();
        for (size_t d = 0; d < dishes.size(); ++d) {
            ListItem& it = sheet.rows.add(QString::number(d + 1));
            it.setSubItems(1, "1");
            it.setSubItems(2, dishes[d].name);
            it.setSubItems(4, "8,50");
            it.setSubItems(16, "New");
            it.setSubItems(18, dishes[d].code);
        }
        state.ResumeTiming();
        const OrderConfirmResult r = EffettuaScritturaDB(QStringLiteral("CONTO"), sheet, 0);
        return r.saved && r.printed;
    });
    resetKitchenServices();
    resetOrderConfirmServices();
}
BENCHMARK(OrderConfirmation)->Apply(months)->Iterations(10);

// A new invoice of four rows saved as the documents window saves it, numbered after the year's.
static void DocumentSave(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const YearDocumentMaker maker;
    const int last = DbStoricoCassa.scalar(QStringLiteral("SELECT ProgressivoFatture FROM Progressivi")).toInt();
    const QDateTime now = platform::now();
    const QString year = QString::number(now.date().year() % 100).rightJustified(2, u'0');
    timeWrites(state, [&](int i) {
        maker.save(10 + i, QStringLiteral("%1/%2").arg(last + i).arg(year), now.addSecs(i * 60));  // the sample's invoices are 11-20
        return true;
    });
}
BENCHMARK(DocumentSave)->Apply(months)->Iterations(10);

// A new booking of two nights stored by the booking store, each in a room and days free until then.
static void BookingSave(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const QDate today = platform::now().date();
    timeWrites(state, [&](int i) {
        bookingentry::BookingDraft d = yearSiteBooking(1 + i % BackOfficeSize::kRooms, 9000 + i, today.addDays(60 + 3 * (i / BackOfficeSize::kRooms)), today);
        return bookingentry::storeBooking(d) == bookingentry::StoreOutcome::Stored;
    });
}
BENCHMARK(BookingSave)->Apply(months)->Iterations(10);

// The receipt history's search of yesterday's till receipts (300 of them) on the open window.
static void ReceiptHistoryOfADay(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    StoricoScontrino& w = form<StoricoScontrino>();
    w.Show();
    QApplication::processEvents();
    w.setDay(platform::now().date().addDays(-1));
    const StatementCounter sql;
    for (auto _ : state) {
        w.CmdCerca_Click();
        QApplication::processEvents();
    }
    sql.report(state);
    state.counters["rows"] = w.LstScontrini->model().count();
}
BENCHMARK(ReceiptHistoryOfADay)->Apply(months)->Iterations(5);

// The document archive shown (its lists and the customer and supplier choices filled), then closed.
static void DocumentArchiveOpen(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    timeWindowOpenings<GestioneDocumenti>(state);
}
BENCHMARK(DocumentArchiveOpen)->Apply(months)->Iterations(3);

// The two in-memory loads of the start-up on the year site (its 20,000 products and 50,000
// customers at 12 months): the customers (arg 0) and the products with their stock rows (arg 1).
static void StartupInMemoryLoad(benchmark::State& state) {
    QTemporaryDir tmp;
    if (!openYearSite(tmp, int(state.range(0)), state)) return;
    const StatementCounter sql;
    for (auto _ : state) {
        if (state.range(1) == 0) CaricaClientiRAM();
        else CaricaMagazzinoRAM();
    }
    sql.report(state);
    state.counters["rows"] = state.range(1) == 0 ? double(ClientiRam().size()) : double(ProdottiRam().ubound());
    closeYearSite();
}
BENCHMARK(StartupInMemoryLoad)->ArgsProduct({{1, 12}, {0, 1}})->ArgNames({"months", "products"})->Unit(benchmark::kMillisecond)->Iterations(5);
