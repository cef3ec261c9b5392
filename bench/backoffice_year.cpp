// The back office on a busy site's history (bench/support/yearsite_back.h), at 1 and 12 months:
// the booking planner opening, its month grid and a surname search, the room bill of a stay, the commercial
// documents window opening, a saved invoice reopened, a customer's card, the sales analysis of the
// year and the restaurant takings of a month. Each reports "sql", the statements it ran per
// iteration.
#include "bench/support/windowopening.h"
#include "bench/support/yearsite.h"
#include "bench/support/yearsite_back.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/frmbollamag.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/planner/frmprenotazioni.h"
#include "masterdata/customers/customerwindow.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewpdf.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/salesanalysis/analisivendite.h"
#include "reports/takings/riepilogoincassi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void months(benchmark::internal::Benchmark* b) { b->ArgName("months")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond); }

QDate today() { return platform::now().date(); }

double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

using Site = BackOfficeBenchSite;

// A window shown on the site (its load fills its lists), then closed; the opening timed.
template <class W>
void openAndClose(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    timeWindowOpenings<W>(state);
}

}  // namespace

// The planner shown (its load fills the current view), then closed.
static void BookingPlannerOpen(benchmark::State& state) { openAndClose<FrmPrenotazioni>(state); }
BENCHMARK(BookingPlannerOpen)->Apply(months)->Iterations(3);

// The month grid of the planner for the current month, on the open window.
static void BookingPlannerMonthGrid(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    FrmPrenotazioni& w = form<FrmPrenotazioni>();
    w.Show();
    QApplication::processEvents();
    const QDate first(today().year(), today().month(), 1);
    const StatementCounter sql;
    for (auto _ : state) {
        w.VediPlanning(first);
        QApplication::processEvents();
    }
    sql.report(state);
}
BENCHMARK(BookingPlannerMonthGrid)->Apply(months)->Iterations(5);

// A surname search on the open planner: the surname of the last booking's first occupant, the
// month's bookings kept whose occupants carry it ("rows").
static void BookingPlannerSurnameSearch(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const QString occupant = dbPrenotazioni
                                 .scalar(QStringLiteral("SELECT a.Descrizione FROM Alloggiati a JOIN SituazioneServizi s ON a.IdPrenotazione = "
                                                        "s.CodPrenotazione ORDER BY s.ID DESC, a.ID LIMIT 1"))
                                 .toString();
    const QString surname = occupant.section(QLatin1Char(' '), 0, 0);
    if (surname.isEmpty()) {
        state.SkipWithError("no occupant");
        return;
    }
    FrmPrenotazioni& w = form<FrmPrenotazioni>();
    w.Show();
    QApplication::processEvents();
    w.CmbCognome->setEditText(surname);
    const StatementCounter sql;
    for (auto _ : state) {
        w.CmdCerca_Click();
        QApplication::processEvents();
    }
    sql.report(state);
    state.counters["rows"] = w.ListServizi->model().count();
}
BENCHMARK(BookingPlannerSurnameSearch)->Apply(months)->Iterations(5);

// The room bill's lists of the last booking's stay (its unpaid charges).
static void RoomBillOfAStay(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const QVariant booking = dbPrenotazioni.scalar(QStringLiteral("SELECT CodPrenotazione, IdCliente FROM SituazioneServizi ORDER BY CodPrenotazione DESC LIMIT 1"));
    const qint32 customer = dbPrenotazioni.scalar(QStringLiteral("SELECT IdCliente FROM SituazioneServizi WHERE CodPrenotazione = ?"), {booking}).toInt();
    frmNewContoHotel& w = form<frmNewContoHotel>();
    w.Load();
    const StatementCounter sql;
    for (auto _ : state) w.CaricaListeConto(booking.toString(), customer, QStringLiteral("Pag"));
    sql.report(state);
}
BENCHMARK(RoomBillOfAStay)->Apply(months)->Iterations(5);

// The commercial documents window shown with the site's documents, then closed.
static void CommercialDocumentsWithDocuments(benchmark::State& state) { openAndClose<FrmBollaMag>(state); }
BENCHMARK(CommercialDocumentsWithDocuments)->Apply(months)->Iterations(3);

// The newest saved invoice reopened on the open documents window.
static void SavedInvoiceReopened(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const QString number = DbPuntoCassa.scalar(QStringLiteral("SELECT Num_Fattura FROM ListaFatture ORDER BY rowid DESC LIMIT 1")).toString();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Show();
    QApplication::processEvents();
    const StatementCounter sql;
    for (auto _ : state) w.VisualizzaFattura(number);
    sql.report(state);
}
BENCHMARK(SavedInvoiceReopened)->Apply(months)->Iterations(5);

// A customer with till sales picked in the customer register: its card and its movements.
static void CustomersCard(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    const qint32 code = DbStoricoCassa.scalar(QStringLiteral("SELECT CodCliente FROM SchedaCliente WHERE CodCliente > 0 ORDER BY rowid LIMIT 1")).toInt();
    frmClienti& w = form<frmClienti>();
    w.Show();
    w.CkVediTutti->click();
    QApplication::processEvents();
    const QString name = DbPuntoCassa.scalar(QStringLiteral("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?"), {code}).toString();
    ListModel& m = w.LstClienti->model();
    int row = 0;
    for (int i = 1; i <= m.count() && row == 0; ++i)
        if (m.item(i).SubItems(1) == name) row = i;
    if (row == 0) {
        state.SkipWithError("no listed customer with sales");
        return;
    }
    const StatementCounter sql;
    for (auto _ : state) {
        m.select(row);
        w.lstClienti_Click();
        QApplication::processEvents();
    }
    sql.report(state);
    state.counters["customer"] = code;
}
BENCHMARK(CustomersCard)->Apply(months)->Iterations(5);

// The sales analysis over the whole history (30 or 360 days).
static void SalesAnalysisOfTheHistory(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    AnalisiVendite& w = form<AnalisiVendite>();
    w.Show();
    w.MaskDalRicerca->setDate(today().addDays(-(30 * state.range(0) - 1)));
    w.MaskAlRicerca->setDate(today());
    const StatementCounter sql;
    for (auto _ : state) {
        w.cmdTrova_Click();
        QApplication::processEvents();
    }
    sql.report(state);
    state.counters["rows"] = w.LstRicevute->model().count() + w.LstFatture->model().count();
}
BENCHMARK(SalesAnalysisOfTheHistory)->Apply(months)->Iterations(3);

// The restaurant takings of the last 30 days.
static void RestaurantTakingsOfAMonth(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    RiepilogoSpese& w = form<RiepilogoSpese>();
    w.Show();
    w.MaskDalRicerca->setDate(today().addDays(-29));
    w.MaskAlRicerca->setDate(today());
    const StatementCounter sql;
    for (auto _ : state) {
        w.CmdCerca_Click();
        QApplication::processEvents();
    }
    sql.report(state);
}
BENCHMARK(RestaurantTakingsOfAMonth)->Apply(months)->Iterations(3);

// The takings summary's unload list ("Prodotti") printed after a search of the last 30 or 360
// days: the list print's totals, the preview's rows and its PDF as the preview's first activation
// writes it. "rows" the lines printed, "pdf_mb" the file's size, "cpu_ms" the print's CPU time,
// "peak_mb" the process's peak memory after it and "peak_growth_mb" how far the print raised it;
// a print that writes no PDF fails the benchmark.
static void UnloadListPrint(benchmark::State& state) {
    Site site(state);
    if (!site.open) return;
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Show();
    QApplication::processEvents();
    w.MaskDal->setDate(today().addDays(-(state.range(1) - 1)));
    w.MaskAl->setDate(today());
    w.CmdCerca_Click();
    QApplication::processEvents();
    qint64 pdfBytes = 0;
    // ORDALIS_BENCH_PDF names a file to keep the PDF in (to compare two builds' bytes).
    const QString keep = qEnvironmentVariable("ORDALIS_BENCH_PDF");
    setPreviewPresenter([&](PreviewModel& m) {
        if (!CreaFilePdf(m)) return;
        const QString pdf = platform::localPath(m.pdfPath());
        pdfBytes = QFileInfo(pdf).size();
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
    }, true);  // as the window's first activation: the PDF written before the totals are read
    const double peakBefore = peakMemoryMb();
    const StatementCounter sql;
    double cpu = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuMs();
        w.CmdStampaLista_Click(0);
        cpu = processCpuMs() - cpu0;
    }
    sql.report(state);
    setPreviewPresenter(nullptr);
    if (pdfBytes == 0) state.SkipWithError("the print wrote no PDF");
    state.counters["rows"] = w.ListaScarico->model().count();
    state.counters["pdf_mb"] = double(pdfBytes) / (1024 * 1024);
    state.counters["cpu_ms"] = cpu;
    state.counters["peak_mb"] = peakMemoryMb();
    state.counters["peak_growth_mb"] = peakMemoryMb() - peakBefore;
}
BENCHMARK(UnloadListPrint)
    ->Args({1, 30})
    ->Args({12, 30})
    ->Args({12, 360})
    ->ArgNames({"months", "days"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
