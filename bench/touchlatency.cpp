// From a touch to the next accepted touch, on a station worked by the touch harness
// (tests/support/touchscreen.h) on a 1024x768 screen: the order's "Conferma", the pre-bill, the
// receipt, the invoice, a booking's "Conferma" and a room's save (the rooms register's "Salva") and the customer account's "Salva" of a room, each to the table plan, the
// planner or the room register taking touches again. A booking's "Conferma" is its save alone: the
// planner shows the booking at the main window's timer's next refresh, which is not timed here. The argument "months" chooses the station's
// site: 0 the demo site, 12 a copy of the year site with its back office (bench/support/yearsite_back.h)
// of that many months.
//
// Each iteration's time is the program's own work from the act's touches to the window that takes
// the next one (the dialogs on the way answered at once). The station runs on the harness's manual
// clock, so the waits it makes (its pauses, a notice's showing time, a lock wait) cost no wall
// time: they are reported apart as "waits_ms" and listed once on stderr, longest first, with the
// number of dialogs shown ("dialogs") and the process's CPU time within the act ("act_cpu_ms"; the
// rest of the act's wall time is mostly the disk's syncs at each commit).
#include "bench/support/yearsite.h"
#include "bench/support/yearsite_back.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/base/keywords.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/booking/checkin.h"
#include "hotel/charges.h"
#include "hotel/dailycharge.h"
#include "hotel/openbooking.h"
#include "hotel/rooms.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms/frmservizi.h"
#include "hotel/booking/frmgestionedati.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

// The intervals of one act: from a touch until the screen takes the next one.
class ActClock {
public:
    explicit ActClock(platform::ManualClock& clock) : clock_(clock) {
        clock_.onWait = [this](int ms) {
            if (running_) waits_.push_back(ms);
        };
    }
    ~ActClock() { clock_.onWait = {}; }
    void touch() {  // a touch the act waits on begins
        running_ = true;
        timer_.start();
        cpuStart_ = processCpuMs();
    }
    void accepted() {  // the screen takes the next touch
        if (!running_) return;
        ns_ += timer_.nsecsElapsed();
        cpuMs_ += processCpuMs() - cpuStart_;
        running_ = false;
    }
    double seconds() const { return double(ns_) / 1e9; }
    double cpuMs() const { return cpuMs_; }  // the process's CPU time within the act's intervals
    const std::vector<int>& waits() const { return waits_; }
    void reset() {
        ns_ = 0;
        cpuMs_ = 0;
        waits_.clear();
    }

private:
    platform::ManualClock& clock_;
    QElapsedTimer timer_;
    qint64 ns_ = 0;
    double cpuStart_ = 0, cpuMs_ = 0;
    bool running_ = false;
    std::vector<int> waits_;
};

struct Latency {
    explicit Latency(benchmark::State& state, const char* act) : state(state), act(act) {}
    ~Latency() {
        state.counters["waits_ms"] = benchmark::Counter(double(waited), benchmark::Counter::kAvgIterations);
        state.counters["dialogs"] = benchmark::Counter(double(dialogs), benchmark::Counter::kAvgIterations);
        state.counters["act_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
        std::sort(lastWaits.begin(), lastWaits.end(), std::greater<>());
        std::fprintf(stderr, "%s: waits of one act (ms):", act);
        for (int w : lastWaits) std::fprintf(stderr, " %d", w);
        std::fprintf(stderr, "\n");
    }
    void iteration(const ActClock& c, const ModalScript& script) {
        state.SetIterationTime(c.seconds());
        cpuMs += c.cpuMs();
        lastWaits = c.waits();
        for (int w : lastWaits) waited += w;
        dialogs += script.shown().size();
        if (script.pending() != 0) state.SkipWithError("a dialog the act shows did not come");
    }
    benchmark::State& state;
    const char* act;
    std::vector<int> lastWaits;
    long long waited = 0;
    long long dialogs = 0;
    double cpuMs = 0;
};

// The tables of the room shown, in number order.
QList<int> roomTables() {
    QList<int> out;
    QSqlQuery q = dbZorid.query("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY NumTavolo",
                                {restaurantState().StanzaCorrente});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

// The site of the benchmark's months: none (a new demo site) for 0, else a copy of the kept year site.
std::function<bool(const QString&, QString*)> siteOf(const benchmark::State& state) {
    const int months = int(state.range(0));
    if (months == 0) return {};
    return [months](const QString& home, QString* error) {
        const QString kept = backOfficeSiteFolder(months, error);
        if (kept.isEmpty()) return false;
        copyFolder(kept, home);
        return true;
    };
}

// The station of the benchmark's site on the 1024x768 touch screen.
struct BenchStation : TouchStation {
    explicit BenchStation(const benchmark::State& state) : TouchStation("ZORID", {}, QStringLiteral("Italiano"), siteOf(state)) {}
};

bool started(TouchStation& s, benchmark::State& state) {
    if (!s.first) {
        state.SkipWithError(qPrintable("the station did not start: " + s.error));
        return false;
    }
    return true;
}

// The first number from which count numbers are free in the column (a whole number as text), and
// not below floor.
int firstFree(const QString& column, const QString& table, int floor, int count) {
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    QSet<int> taken;
    while (q.next()) taken.insert(q.value(0).toInt());
    for (int n = floor;; ++n) {
        bool free = true;
        for (int k = 0; k < count && free; ++k) free = !taken.contains(n + k);
        if (free) return n;
    }
}

// The waiter's order on a free table: covers and two dishes, then "Conferma" (timed when a clock
// is given).
void takeOrder(TouchStation& s, int table, ActClock* act) {
    TouchScreen& screen = s.screen;
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& w) {
        screen.tap("txtCoperti");
        screen.type("2");
        tapCaption(screen, &w, "Primi");
        tapCaption(screen, &w, "Tagliatelle");
        tapCaption(screen, &w, "Pizze");
        tapCaption(screen, &w, "Margherita");
        if (act) act->touch();
        tapCaption(screen, &w, "Conferma");
    });
    script.expect("frmInfo");  // "INSERIMENTO EFFETTUATO CON SUCCESSO"
    screen.tap(tablePlanForm().Command1.find(table));
    if (act) act->accepted();
}

// The table opened again and its bill asked for; in the bill the act's key, timed to its first dialog.
void openBill(TouchStation& s, ModalScript& script, const QString& key, ActClock& act) {
    script.expect("frmPortateComanda").then([&s](Form& w) { tapCaption(s.screen, &w, "Conto"); });
    script.expect("FrmNewConto").then([&s, key, &act](Form& w) {
        act.touch();
        tapCaption(s.screen, &w, key);
    });
}

}  // namespace

static void OrderConfirm(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const QList<int> tables = roomTables();
    int next = 0;
    Latency latency(state, "order Conferma");
    for (auto _ : state) {
        if (next >= tables.size()) {
            state.SkipWithError("no free table left");
            break;
        }
        ActClock act(s.clock);
        ModalScript probe;  // counts nothing: takeOrder scripts its own dialogs
        takeOrder(s, tables[next++], &act);
        latency.iteration(act, probe);
    }
}
BENCHMARK(OrderConfirm)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

static void PreBill(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const int table = roomTables().value(0);
    takeOrder(s, table, nullptr);
    Latency latency(state, "Preconto");
    for (auto _ : state) {
        ActClock act(s.clock);
        ModalScript script;
        openBill(s, script, "Preconto", act);
        script.expect("FrmNewMsgBox").then([&](Form& box) {  // "Vuoi procedere con la stampa del preconto?"
            act.accepted();
            act.touch();
            tapCaption(s.screen, &box, "Si");
        });
        s.screen.tap(tablePlanForm().Command1.find(table));
        act.accepted();
        latency.iteration(act, script);
    }
}
BENCHMARK(PreBill)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A table ordered, then closed from its bill with a document key: the document window's "Stampa"
// and whatever dialogs follow it (then), to the plan taking touches again.
void closeTables(benchmark::State& state, const char* act, const QString& key, const QString& documentWindow,
                 const std::function<void(TouchStation&, ModalScript&, ActClock&)>& then) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const QList<int> tables = roomTables();
    int next = 0;
    Latency latency(state, act);
    for (auto _ : state) {
        const int table = tables.value(next++);
        takeOrder(s, table, nullptr);
        ActClock clock(s.clock);
        ModalScript script;
        openBill(s, script, key, clock);
        script.expect(documentWindow).then([&](Form& w) {
            clock.accepted();
            clock.touch();
            tapCaption(s.screen, &w, "Stampa");
        });
        then(s, script, clock);
        s.screen.tap(tablePlanForm().Command1.find(table));
        clock.accepted();
        latency.iteration(clock, script);
    }
}

static void Receipt(benchmark::State& state) {
    closeTables(state, "receipt", "Ricevuta", "frmemissionericevuta", [](TouchStation&, ModalScript& script, ActClock&) {
        script.expect("frmInfo");  // "Concluso stampa ricevuta"
    });
}
BENCHMARK(Receipt)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

static void Invoice(benchmark::State& state) {
    closeTables(state, "invoice", "Fattura", "frmemissionefattura", [](TouchStation& s, ModalScript& script, ActClock& clock) {
        // "Dati del Cliente incompleti o mancanti! Stampare comunque?"
        script.expect("FrmNewMsgBox").then([&s, &clock](Form& box) {
            clock.accepted();
            clock.touch();
            tapCaption(s.screen, &box, "Si");
        });
        // The invoice handed to the invoice-from-receipts window: it takes touches.
        script.expect("frmFatture").then([&clock](Form& w) {
            clock.accepted();
            w.Unload();
        });
    });
}
BENCHMARK(Invoice)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

static void BookingConfirm(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    // Eight new rooms past the site's own (from room 7, label "207", on the demo site).
    const int firstRoom = std::max(firstFree("NumAppartamento", "Servizi", 7, 8), firstFree("IdStanza", "Stanze", 7, 8));
    for (int room = firstRoom; room < firstRoom + 8; ++room) {
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale, PrezzoUnitario) VALUES (?, ?, 1, 80)",
                            {QString::number(room), QString::number(200 + room)});
        dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (?)", {room});
    }
    CaricaStanzeRAM();
    formByName("FrmPrenotazioni")->Show();
    auto* planner = qobject_cast<FrmPrenotazioni*>(formregistry::find("FrmPrenotazioni"));
    if (!planner) {
        state.SkipWithError("no planner");
        return;
    }
    planner->raise();
    int room = firstRoom;
    Latency latency(state, "booking Conferma");
    for (auto _ : state) {
        const QString label = QString::number(200 + room++);
        ActClock act(s.clock);
        ModalScript script;
        script.expect("frmGestioneDati").then([&](Form& f) {
            auto& w = dynamic_cast<frmGestioneDati&>(f);
            s.screen.tap(w.cbCognome_);
            s.screen.type("Rossi-Mario");
            s.screen.tap(w.txtNumPers_);
            s.screen.tap(w.CbRoomLabel_);
            w.CbRoomLabel_->setCurrentIndex(static_cast<int>(w.CbRoomLabel.list.indexOf(label)));
            emit w.CbRoomLabel_->activated(w.CbRoomLabel_->currentIndex());
            act.touch();
            s.screen.tap(skinKey(w, 3));  // Conferma
        });
        script.expect("frmInfo");  // Inserimento effettuato con successo
        script.expect("frmInfo");  // Operazione Eseguita...
        s.screen.tap("tbNuovo");
        act.accepted();
        latency.iteration(act, script);
    }
}
BENCHMARK(BookingConfirm)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

static void RoomSave(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    QWidget* booking = tablePlanForm().CmdBooking->isVisible() ? tablePlanForm().CmdBooking : skinKey(tablePlanForm(), 17);
    s.screen.tap(booking);
    if (Form* planner = formregistry::find("FrmPrenotazioni")) planner->Hide();
    s.screen.tap("tbServizi");
    auto* rooms = qobject_cast<frmServizi*>(formregistry::find("frmServizi"));
    if (!rooms || !rooms->isVisible()) {
        state.SkipWithError("the room register did not open");
        return;
    }
    int label = firstFree("NomeServizio", "Servizi", 101, 5);
    Latency latency(state, "room save");
    for (auto _ : state) {
        ActClock act(s.clock);
        ModalScript script;
        script.expect("frmInfo");  // new entry
        script.expect("frmInfo");  // saved
        s.screen.tap(skinKey(*rooms, 1));  // Nuovo
        s.screen.tap(rooms->CmbLabelRoom);
        s.screen.type(QString::number(label++));
        act.touch();
        s.screen.tap(skinKey(*rooms, 6));  // Salva
        act.accepted();
        latency.iteration(act, script);
    }
}
BENCHMARK(RoomSave)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The demo's stay of today (Bianchi) checked in, its nights posted; its booking code, 0 (the run
// skipped) when none.
qint32 demoStayInHouse(benchmark::State& state) {
    const qint32 code = dbPrenotazioni
                            .scalar("SELECT s.CodPrenotazione FROM SituazioneServizi s JOIN Alloggiati a ON a.IdPrenotazione = s.CodPrenotazione "
                                    "WHERE a.Descrizione LIKE 'Bianchi%' LIMIT 1")
                            .toInt();
    if (code == 0) {
        state.SkipWithError("no stay of today on the site");
        return 0;
    }
    // Checked in for the whole period, its nights posted by the daily charge of that mode.
    bookingentry::checkIn(code, dailycharge::colourTag(dailycharge::Mode::WholePeriod, false, QString()), platform::Currency(), false);
    ListModel due, guests, work;
    dailycharge::CaricaListaAddebiti({dailycharge::Mode::WholePeriod, false, QString::number(code)}, platform::now().date(), due, guests);
    dailycharge::CreaAddebito(dailycharge::Mode::WholePeriod, due, work, dailycharge::Run::ByHand);
    return code;
}

// A bar item charged to the stay, as the till's sale charged to a room writes it.
void chargeToStay(qint32 code) {
    ListModel list;
    ListItem& l = list.add("Caffè");
    l.setSubItems(1, "1");
    l.setSubItems(2, "1,20");
    l.setSubItems(3, "1,20");
    setLineFigures(l, 1.0, platform::Currency::fromText("1.20"), platform::Currency::fromText("1.20"));
    qint32 booking = code;
    RegistroMovimentiHotel(list, 0, parolaChiave("Consumi"), parolaChiave("Consumi"), "", "", false, booking, 0);
}

// The room bill opened from the booking entry's "Conto"; `act` runs on it (the timed touch and
// what follows), `after` adds the dialogs it brings; the entry is left by its "Esci".
void onTheRoomBill(TouchStation& s, qint32 code, const std::function<void(frmNewContoHotel&)>& act,
                   const std::function<void(ModalScript&)>& after) {
    ApriPrenotazione(code);
    Form* entry = formregistry::find("frmGestioneDati");
    if (!entry) return;
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([&](Form& f) { act(static_cast<frmNewContoHotel&>(f)); });
        after(script);
        s.screen.tap(skinKey(*entry, 6));  // Conto
    }
    if (entry->isVisible()) s.screen.tap(skinKey(*entry, 4));  // Esci
}

// A key of the room bill timed after a room charge: `act` touches it on the bill opened from the
// booking entry, `after` adds the dialogs the bill's closing brings.
void roomBillAct(benchmark::State& state, const char* name, const std::function<void(TouchStation&, frmNewContoHotel&, ActClock&)>& act,
                 const std::function<void(ModalScript&)>& after) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const qint32 code = demoStayInHouse(state);
    if (code == 0) return;
    Latency latency(state, name);
    for (auto _ : state) {
        chargeToStay(code);
        ActClock clock(s.clock);
        ModalScript shown;
        onTheRoomBill(s, code, [&](frmNewContoHotel& w) { act(s, w, clock); }, after);
        latency.iteration(clock, shown);
    }
}

// The booking entry's "Conto" of a stay in house with its nights and a room charge, to the room
// bill shown and taking touches.
static void RoomBillOpen(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const qint32 code = demoStayInHouse(state);
    if (code == 0) return;
    Latency latency(state, "room bill opening");
    for (auto _ : state) {
        chargeToStay(code);
        ApriPrenotazione(code);
        Form* entry = formregistry::find("frmGestioneDati");
        if (!entry) {
            state.SkipWithError("the booking entry did not open");
            return;
        }
        ActClock act(s.clock);
        ModalScript script;
        script.expect("frmNewContoHotel").then([&](Form& w) {
            act.accepted();
            s.screen.tap(skinKey(w, 3));  // Esci
        });
        act.touch();
        s.screen.tap(skinKey(*entry, 6));  // Conto
        if (entry->isVisible()) s.screen.tap(skinKey(*entry, 4));  // Esci
        latency.iteration(act, script);
    }
}
BENCHMARK(RoomBillOpen)->Arg(0)->Arg(12)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Leaving the room bill ("Esci") after a room charge, back to the booking entry.
static void RoomBillLeave(benchmark::State& state) {
    roomBillAct(state, "room bill Esci", [](TouchStation& s, frmNewContoHotel& w, ActClock& act) {
        act.touch();
        s.screen.tap(skinKey(w, 3));  // Esci
        act.accepted();
    }, [](ModalScript&) {});
}
BENCHMARK(RoomBillLeave)->Arg(0)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The room bill's "Ricevuta" of a room charge, through its question, its print and its notice, to
// the booking entry taking touches again.
static void RoomReceipt(benchmark::State& state) {
    roomBillAct(state, "room receipt", [](TouchStation& s, frmNewContoHotel& w, ActClock& act) {
        act.touch();
        s.screen.tap(skinKey(w, 8));  // Ricevuta
        act.accepted();
    }, [](ModalScript& script) {
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        script.expect("FrmAnteprimaStampa").optional().then([](Form& f) { f.Hide(); });
        script.expect("frmInfo").optional();  // Stampa terminata
    });
}
BENCHMARK(RoomReceipt)->Arg(0)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The room bill's "Stampa Preconto" of a room charge (the list print and its preview, or the
// ticket centre's slip and its notice), to the bill taking touches again; the bill is then left.
static void RoomPreBill(benchmark::State& state) {
    roomBillAct(state, "room pre-bill", [](TouchStation& s, frmNewContoHotel& w, ActClock& act) {
        ModalScript script;
        script.expect("FrmAnteprimaStampa").optional().then([](Form& f) { f.Hide(); });
        script.expect("frmInfo").optional();  // Stampa terminata
        act.touch();
        s.screen.tap(skinKey(w, 9));  // Stampa Preconto
        act.accepted();
        if (w.isVisible()) s.screen.tap(skinKey(w, 3));  // Esci
    }, [](ModalScript&) {});
}
BENCHMARK(RoomPreBill)->Arg(0)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The booking shell's "Consumi" (the customer account of a room): a bar item put on the stay of
// today and "Salva" touched, to the window taking touches again (the bill of the lines it opens
// left by its "Esci" outside the timed act).
static void ConsumiSave(benchmark::State& state) {
    BenchStation s(state);
    if (!started(s, state)) return;
    const qint32 code = demoStayInHouse(state);
    if (code == 0) return;
    const QString room = CercaNumeroStanza(dbPrenotazioni.scalar("SELECT IdStato FROM SituazioneServizi WHERE CodPrenotazione = ?", {code}).toInt());
    QWidget* booking = tablePlanForm().CmdBooking->isVisible() ? tablePlanForm().CmdBooking : skinKey(tablePlanForm(), 17);
    s.screen.tap(booking);
    if (Form* planner = formregistry::find("FrmPrenotazioni")) planner->Hide();
    Latency latency(state, "Consumi Salva");
    for (auto _ : state) {
        s.screen.tap("tbScheda");
        auto* till = qobject_cast<CassaCliente*>(formregistry::find("CassaCliente"));
        if (!till || !till->isVisible()) {
            state.SkipWithError("the customer account did not open");
            return;
        }
        till->CbRoomLabel->setCurrentText(room);
        till->CbRoomLabel_Click();
        s.screen.tap(till->cmdGenere[0]);
        if (till->ListProdotti->model().count() == 0) {
            state.SkipWithError("no product on the first key");
            return;
        }
        till->ListProdotti->model().select(1);
        till->ListProdotti_Click();
        s.screen.tap(till->CmdConfermaCambio);
        ActClock act(s.clock);
        ModalScript script;
        script.expect("frmInfo").optional();
        script.expect("frmNewContoHotel").optional().then([&](Form&) { act.accepted(); });
        QWidget* save = skinKey(*till, 2);  // Salva
        act.touch();
        s.screen.tap(save ? save : till->CmdRegistraScheda);
        act.accepted();
        if (Form* bill = formregistry::find("frmNewContoHotel"); bill && bill->isVisible()) bill->Unload();
        if (till->isVisible()) till->Hide();
        latency.iteration(act, script);
    }
}
BENCHMARK(ConsumiSave)->Arg(0)->ArgName("months")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The touch screen of the run (1024x768 unless ORDALIS_TEST_SCREEN says otherwise) is set before
// the application starts, by the bench main.
[[maybe_unused]] static const bool screenSet = [] {
    if (qEnvironmentVariableIsEmpty("ORDALIS_TEST_SCREEN")) qputenv("ORDALIS_TEST_SCREEN", "1024x768");
    configureTestScreen();
    return true;
}();
