/*
 * Gathers dish lines into a numbered batch and passes it to a replaceable ticket writer, either at
 * once or as part of a database unit of work. Within a unit the order is prepare, then send, which
 * puts queue rows into the unit and holds back direct prints, then printHeld after the commit;
 * discard drops the prepared files instead. The writer and lookups live in one process-wide
 * service set that can be reset to its defaults. A separate process-wide flag, owned through
 * KitchenHandOver, marks a hand-over in progress.
 */
#include "restaurant/kitchen/kitchenbatch.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/printrouter.h"
#include "restaurant/kitchen/kitchentexts.h"

#include <QFile>
#include <QSqlQuery>

namespace {

constexpr int kDeviceUnavailable = 68;
// Owned by at most one KitchenHandOver at a time. It is a plain bool without locking, so its users
// must share one thread.
bool handOverBusy = false;

// A function-local static exists from its first use, so other files can register during static
// initialisation in any order.
KitchenTicketWriter*& defaultWriter() {
    static KitchenTicketWriter* writer = nullptr;
    return writer;
}

DishCentreLookup& defaultDishCentre() {
    static DishCentreLookup lookup;
    return lookup;
}

ServiceInstallers<KitchenServices>& installers() {
    static ServiceInstallers<KitchenServices> all;
    return all;
}

KitchenServices defaults() {
    KitchenServices s;
    s.writer = defaultWriter();
    s.isCourseCall = [](const QString& text, int flag) { return CheckMsgSegue(text, static_cast<qint16>(flag)); };
    s.variantName = toCome<QString(qint32)>(QStringLiteral("TrovaNomeVariante"));
    s.variantCodeValue = toCome<QString(const QString&)>(QStringLiteral("TrovaCodiceVariante"), QStringLiteral("0-0"));
    s.variantCode = toCome<qint32(const QString&)>(QStringLiteral("TrovaCodiceVar"));
    s.dishCentreInMemory = defaultDishCentre() ? defaultDishCentre()
                                               : toCome<std::optional<QString>(const QString&)>(QStringLiteral("cercacampoprodotti"));
    // Installers run last, so they can override any slot filled above.
    installers().apply(s);
    return s;
}

KitchenServices& services() {
    static KitchenServices s = defaults();
    return s;
}

void resetAll() {
    resetKitchenServices();
    handOverBusy = false;
}

const bool registered = registerStateReset(&resetAll) && registerPlaceholderLister([] {
    const KitchenServices& s = services();
    return slotsToCome(s.variantName, s.variantCodeValue, s.variantCode, s.dishCentreInMemory);
});

// Nothing for text that is no number, error 6 outside the 16-bit range. Under the default rounding
// mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 32767.5 rounds to 32768
// and throws.
std::optional<qint16> whole16(const QString& s) {
    const auto v = readNumberWith(s.trimmed(), regionalMarks());
    if (!v) return std::nullopt;
    const double r = std::nearbyint(*v);
    if (r < -32768 || r > 32767) throw AppError(6, QStringLiteral("Overflow: ") + s);
    return static_cast<qint16>(r);
}

// The print router's outputs while a batch is handed over inside a unit: queue rows go into the
// unit, direct prints wait for the commit.
class UnitRoute : public CommandQueue, public LocalTicketPrinter, public RouterDevices {
public:
    UnitRoute(platform::UnitOfWork& uow, const PrintRouterServices& outside, std::vector<std::function<void()>>& held)
        : uow_(uow), outside_(outside), held_(held) {}

    // Only the shared queue can take part in the unit. The failure is also remembered in failed,
    // because the exception may be caught on its way out through the writer; send checks the flag
    // afterwards.
    void addRow(Target target, const QueueRow& row) override {
        try {
            if (target != Target::Shared)
                throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: the station's queue copy"));
            uow_.exec(QStringLiteral("INSERT INTO tarvo.CodaComandi (codicetarvo240, NumTavolo, NomeFile, NumPorta, NumPonte) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {row.codicetarvo240, tableOfRow(row), row.NomeFile, row.NumPorta, row.NumPonte});
        } catch (...) {
            failed = true;
            throw;
        }
    }
    // The caller holds the order-terminal flag around the whole unit.
    void lock() override {}
    void unlock() override {}

    void print(const printfile::PrintFile& file) override {
        LocalTicketPrinter* parallel = outside_.parallel;
        // Captures the device pointer and a copy of the file, not this object, which is gone by
        // the time printHeld runs. A missing device therefore fails only when the print is carried
        // out.
        held_.push_back([parallel, file] {
            if (!parallel) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: LPT1"));
            parallel->print(file);
        });
    }
    void printTM675(const QString& printerKind, const QString& file, int type) override {
        RouterDevices* devices = outside_.devices;
        held_.push_back([devices, printerKind, file, type] {
            if (!devices) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: TM675"));
            devices->printTM675(printerKind, file, type);
        });
    }
    void printClosureOnFiscalPrinter(const QString& file) override {
        RouterDevices* devices = outside_.devices;
        held_.push_back([devices, file] {
            if (!devices) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: Misuratore"));
            devices->printClosureOnFiscalPrinter(file);
        });
    }

    bool failed = false;

private:
    platform::UnitOfWork& uow_;
    const PrintRouterServices& outside_;
    // Belongs to KitchenTicketsInUnit, so the held prints outlive this route.
    std::vector<std::function<void()>>& held_;
};

}  // namespace

KitchenServices& kitchenServices() { return services(); }
void resetKitchenServices() { services() = defaults(); }

// Sets the default as well as the live set, so the writer survives resetKitchenServices.
bool setDefaultKitchenTicketWriter(KitchenTicketWriter* writer) {
    defaultWriter() = writer;
    services().writer = writer;
    return true;
}

bool setDefaultKitchenServices(std::function<void(KitchenServices&)> install) {
    return installers().add(services(), std::move(install));
}

bool setDefaultDishCentreLookup(DishCentreLookup lookup) {
    defaultDishCentre() = std::move(lookup);
    // Only this slot is taken from the fresh defaults; the other live services stay as they are.
    // An empty lookup brings the placeholder back.
    services().dishCentreInMemory = defaults().dishCentreInMemory;
    return true;
}

// Slots count from 1; element 0 is never handed out. The vector grows on demand: slot(5) on three
// elements resizes it to six. Growth can move the elements, so do not keep a returned reference
// across another call.
RigaPerStampa& KitchenBatch::slot(int i) {
    if (i < 1) throw AppError(9, QStringLiteral("Subscript out of range"));
    if (static_cast<size_t>(i) >= VetPerStampa.size()) VetPerStampa.resize(i + 1);
    return VetPerStampa[i];
}

// Empties the lines but keeps the vector's size and leaves NumRighePerStampa alone.
void KitchenBatch::PulisciVetGlobale() {
    for (size_t i = 1; i < VetPerStampa.size(); ++i) VetPerStampa[i] = RigaPerStampa{};
}

std::vector<RigaPerStampa> KitchenBatch::lines() const {
    // The count is clamped to what exists: 5 announced lines with elements 0 to 3 give 3, and a
    // negative count gives none. Element 0 must exist, or size() - 1 would wrap around.
    const size_t n = std::min<size_t>(std::max(NumRighePerStampa, 0), VetPerStampa.size() - 1);
    return {VetPerStampa.begin() + 1, VetPerStampa.begin() + 1 + n};
}

// Waits in steps of 20 ms until the flag is free or the time is up. Giving up is logged and not
// thrown, so the object can exist without owning the flag.
KitchenHandOver::KitchenHandOver(int timeoutMs) {
    const QDateTime until = platform::now().addMSecs(timeoutMs);
    while (handOverBusy && platform::now() < until) platform::pause(20);
    if (handOverBusy) {
        TracciaErrore(AppError(kDeviceUnavailable, QStringLiteral("Kitchen hand-over busy")), QStringLiteral("Funz."),
                      QStringLiteral("KitchenHandOver"));
        return;
    }
    handOverBusy = true;
    acquired_ = true;
}

KitchenHandOver::~KitchenHandOver() {
    // Only the owner clears the flag; an object that timed out must not release someone else's
    // hand-over.
    if (acquired_) handOverBusy = false;
}

bool KitchenHandOver::busy() { return handOverBusy; }

namespace {
// Runs a step of the ticket writer; a missing writer fails it (logged, error 68).
bool withWriter(const std::function<void(KitchenTicketWriter&)>& step) {
    return runStep(QStringLiteral("Funz."), QStringLiteral("InviaStampaAutomatica"), [&] {
        KitchenTicketWriter* writer = services().writer;
        if (!writer) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: ticket writer"));
        step(*writer);
    });
}
}  // namespace

bool sendKitchenBatch(const KitchenBatch& batch) {
    if (batch.NumRighePerStampa <= 0) return true;
    bool ok = false;
    // The writer's own answer is kept in ok, since withWriter reports only whether the step ran
    // without error. If it fails, ok stays false.
    withWriter([&](KitchenTicketWriter& writer) { ok = writer.InviaStampaAutomatica(batch); });
    return ok;
}

void KitchenTicketsInUnit::prepare(const KitchenBatch& batch) {
    if (batch.NumRighePerStampa <= 0) return;
    PreparedTickets tickets;
    if (!withWriter([&](KitchenTicketWriter& writer) { tickets = writer.prepare(batch); })) {
        preparedAll_ = false;
        return;
    }
    // One failure keeps preparedAll_ false for good. Tickets not fully written are stored too, so
    // that discard can delete the files they list.
    preparedAll_ = tickets.written && preparedAll_;
    prepared_.push_back(std::move(tickets));
}

bool KitchenTicketsInUnit::send(platform::UnitOfWork& uow) {
    if (prepared_.empty()) return preparedAll_;
    PrintRouterServices& router = printRouterServices();
    // A copy, not a reference: the router's slots are overwritten just below, and both the held
    // prints and the restore need the original ones.
    const PrintRouterServices outside = router;
    UnitRoute route(uow, outside, held_);
    router.queue = &route;
    router.parallel = &route;
    router.devices = &route;
    // Puts the outputs back on every exit, exceptions included. Being declared after route, it is
    // destroyed first, so the router never points at a dead route.
    struct Restore {
        PrintRouterServices& router;
        const PrintRouterServices& outside;
        ~Restore() { router = outside; }
    } restore{router, outside};
    bool all = preparedAll_;
    for (const PreparedTickets& tickets : prepared_) {
        bool queued = false;
        withWriter([&](KitchenTicketWriter& writer) { queued = writer.handOver(tickets); });
        // A queue row that failed inside the unit has to reach the caller as an exception; a mere
        // false could let the unit be committed without the row.
        if (route.failed) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: CodaComandi"));
        // A refused ticket only lowers the result; the remaining ones are still handed over.
        all = queued && all;
    }
    return all;
}

bool KitchenTicketsInUnit::printHeld() {
    std::vector<std::function<void()>> held;
    // The list is emptied before printing, so each held print is tried once, even if it fails or
    // printHeld is called again.
    held.swap(held_);
    bool all = true;
    // runStep stands left of && so that an earlier failure does not skip the later prints.
    for (const auto& print : held) all = runStep(QStringLiteral("Funz."), QStringLiteral("InviaStampaAutomatica"), print) && all;
    return all;
}

// Meant for a unit that was not committed: queue rows refer to ticket files by name, and these
// files are deleted here.
void KitchenTicketsInUnit::discard() {
    for (const PreparedTickets& tickets : prepared_)
        for (const QString& file : tickets.files) QFile::remove(platform::localPath(file));
    prepared_.clear();
    held_.clear();
}

// Fills one slot and answers its number, or 0 when no line was made. NumRighePerStampa is not
// changed here, so the caller has to set it before the batch is sent.
qint16 ValorizzaVetPerStampa(KitchenBatch& batch, const QString& codPiatto, const QString& tavolo, const QString& sala,
                             qint32 var1, qint32 var2, qint32 var3, qint32 var4, const QString& peso, qint32 slot,
                             const QString& stato, const QString& cameriere) {
    const QString obj = QStringLiteral("Funz."), proc = QStringLiteral("ValorizzaVetPerStampa");
    std::optional<QString> centre;
    const bool read = runStep(obj, proc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CentroProduzione FROM TabellaPiatti WHERE CodPiatto = ?"),
                                    {codPiatto});
        if (q.next()) centre = q.value(0).toString();
    });
    if (!read) return 0;
    if (!centre) {
        // A dish that is gone has no centre to go to: no line rather than one for "***".
        setPendingError(0, QString());
        TracciaErrore(obj, proc + QStringLiteral(" - piatto non trovato: ") + codPiatto);
        return 0;
    }
    // A dish without a production centre is a normal case: no line and no log entry.
    if (centre->trimmed().isEmpty()) return 0;
    RigaPerStampa* s = nullptr;
    if (!runStep(obj, proc, [&] { s = &batch.slot(slot); })) return 0;
    s->Centro = *centre;
    runStep(obj, proc, [&] {
        const qint32 codes[] = {var1, var2, var3, var4};
        for (int k = 0; k < 4; ++k) {
            if (codes[k] == 0) continue;
            const QString name = services().variantName(codes[k]);
            // The first variant replaces the text and later ones are appended with "-", zero codes
            // being skipped: codes 7, 0, 9 give the names of 7 and 9 joined by "-". With var1 at 0
            // the text is appended to what the slot holds, so the slot should be cleared
            // beforehand.
            s->Varianti = k == 0 ? name : s->Varianti + QLatin1Char('-') + name;
        }
    });
    s->Tavolo = tavolo;
    s->Sala = sala;
    s->Cameriere = cameriere;
    runStep(obj, proc, [&] {
        OrderWindowRole* w = orderNeighbours().orderWindow();
        // Without an open order window, or with an unreadable entry, the covers count as 0.
        const auto covers = w ? whole16(w->text(QStringLiteral("txtCoperti"))) : std::nullopt;
        s->Coperti = covers.value_or(0);
    });
    s->Stato = stato;
    runStep(obj, proc, [&] {
        if (peso.isEmpty()) {
            s->Peso = 0;
            return;
        }
        // The weight is rounded to whole grams: with Italian marks "350,60" becomes 351.
        // Unreadable text or a value above 32767 fails this step only; Peso keeps its earlier
        // value and the line still counts.
        const auto grams = whole16(peso);
        if (!grams) throw AppError(13, QStringLiteral("Type mismatch: ") + peso);
        s->Peso = *grams;
    });
    return static_cast<qint16>(slot);
}
