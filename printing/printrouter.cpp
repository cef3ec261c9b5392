/*
 * Sends one print file along the first route that fits. INVIA_FILE_IN_STAMPA looks at the
 * configured printer kind first and at the kind of document after that, so a parallel or TM675
 * printer takes the job before a queue row is considered. Queue rows pass through queuePrintJobs,
 * which adds the keys of a standing hand-over and holds the database lock around a shared insert.
 * The outputs are pointers in one shared services object, filled from defaults that other areas
 * install and that a reset brings back. Failures inside a step end as a false result, so callers
 * test the return value.
 */
#include "printing/printrouter.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "core/base/keywords.h"
#include "core/data/stationlocks.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/likepattern.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

namespace {

constexpr int kDeviceUnavailable = 68;
const QString kObject = QStringLiteral("Global");
const QString kProcedure = QStringLiteral("INVIA_FILE_IN_STAMPA");

// CodaComandi of the shared order-terminal database or of the station's copy, locked through
// DatiMorvik240.dbaccessibile.
class OrderTerminalQueue : public CommandQueue {
public:
    void addRow(Target target, const QueueRow& row) override {
        // A keyed row takes the path through addRows, because its key and its queue row have to be
        // written in one unit.
        if (!row.jobKey.isEmpty()) return addRows(target, {row});
        platform::Database& db = target == Target::Shared ? DbTarvo : DbTarvoLocale;
        db.exec(QStringLiteral("INSERT INTO CodaComandi (codicetarvo240, NumTavolo, NomeFile, NumPorta, NumPonte) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {row.codicetarvo240, tableOfRow(row), row.NomeFile, row.NumPorta, row.NumPonte});
    }
    void addRows(Target target, const std::vector<QueueRow>& rows) override {
        // Leaving before commit, by an exception from a later row, drops the earlier rows too, so
        // a document is never queued in part.
        platform::UnitOfWork uow(target == Target::Shared ? DbTarvo : DbTarvoLocale);
        for (const QueueRow& row : rows) {
            if (!row.jobKey.isEmpty()) {
                // A job of a repeated hand-over is queued once, whatever the tries.
                if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM HandedOverJobs WHERE Chiave = ?"), {row.jobKey}).toInt() > 0)
                    continue;
                // The key shares the unit with its queue row. A key stored alone would make the
                // next try skip a job that was never queued.
                uow.exec(QStringLiteral("INSERT INTO HandedOverJobs (Chiave) VALUES (?)"), {row.jobKey});
            }
            uow.exec(QStringLiteral("INSERT INTO CodaComandi (codicetarvo240, NumTavolo, NomeFile, NumPorta, NumPonte) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {row.codicetarvo240, tableOfRow(row), row.NomeFile, row.NumPorta, row.NumPonte});
        }
        uow.commit();
    }
    void lock() override { BloccaDb(); }
    void unlock() override { SbloccaDb(); }
};

OrderTerminalQueue& orderTerminalQueue() {
    static OrderTerminalQueue q;
    return q;
}

// The services the areas installed as defaults at library load.
PrintRouterServices& installedDefaults() {
    // A static inside the function is built on first use, so other areas can install their
    // defaults during library load, whatever the order in which their statics are initialised.
    static PrintRouterServices s;
    return s;
}

// Copies what is installed at this moment and adds the queue, which has no setter among the
// defaults.
PrintRouterServices defaults() {
    PrintRouterServices s = installedDefaults();
    s.queue = &orderTerminalQueue();
    return s;
}

PrintRouterServices& services() {
    // The defaults are copied once, on the first call. A default installed later has to be written
    // here as well, which is why the setDefault functions set both objects.
    static PrintRouterServices s = defaults();
    return s;
}

template <typename T>
T& need(T* service, const char* what) {
    // Meant to be called inside a step, where the exception becomes a logged failure of that step.
    if (!service) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: ") + what);
    return *service;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool step(const std::function<void()>& f) { return runStep(kObject, kProcedure, f); }

// The double-copy switches StampaDoppiaRicevuta and StampaDoppiaFattura, read in one pass.
std::pair<bool, bool> doubleCopySwitches() {
    // If the settings cannot be read, both values stay "Falso" and one copy is printed.
    QStringList v{QStringLiteral("Falso"), QStringLiteral("Falso")};
    step([&] {
        v = platform::ini::readKeys(settings::filePath(settings::File::StationStFisc), QStringLiteral("Personalizzazioni"),
                                    {QStringLiteral("StampaDoppiaRicevuta"), QStringLiteral("StampaDoppiaFattura")},
                                    QStringLiteral("Falso"));
    });
    // "Vero" and "VERO" switch a double copy on; other values, such as "1", leave it off.
    auto on = [](const QString& value) { return value.toUpper() == QLatin1String("VERO"); };
    return {on(v.value(0)), on(v.value(1))};
}

// Port of the centre found by a lookup; 0 when none was found.
int portOf(const std::optional<RouterCentre>& c) { return c ? c->port : 0; }

// Leaves the table number at its default 99 and NumPonte at 0.
bool addRow(CommandQueue::Target target, const QString& job, const QString& file, int port,
            QueueLocking locking = QueueLocking::Flag) {
    QueueRow row;
    row.codicetarvo240 = job;
    row.NomeFile = file;
    row.NumPorta = port;
    return queuePrintJob(target, row, kObject, kProcedure, locking);
}

// Master: the shared queue under the lock with the master's job code; elsewhere the station's
// copy with "STAMPA".
bool addStationRow(const QString& masterJob, const QString& file, int port) {
    if (station().isMaster) return addRow(CommandQueue::Target::Shared, masterJob, file, port);
    return addRow(CommandQueue::Target::StationCopy, QStringLiteral("STAMPA"), file, port);
}

// A failed lookup gives the same empty result as a centre that does not exist. Callers that go on
// through portOf then queue with port 0.
std::optional<RouterCentre> centreByName(const QString& name, bool onStation) {
    std::optional<RouterCentre> c;
    step([&] { c = need(services().centres, "AreeProduzione").byName(name, onStation); });
    return c;
}

}  // namespace

PrintRouterServices& printRouterServices() { return services(); }
// Assigns into the existing object, so references from printRouterServices() stay valid and see
// the defaults again.
void resetPrintRouterServices() { services() = defaults(); }

namespace {
// Tests install doubles that live on their stack.
const bool registered = registerStateReset(&resetPrintRouterServices);
}  // namespace

namespace {
// The hand-over that stands, and the rows it has queued so far.
struct HandOverState {
    // Empty while no hand-over stands; rows then get no job key.
    QString key;
    // Counts the rows given a key, also those whose insert fails or is skipped, so a repeat in the
    // same order reaches the same numbers.
    int rows = 0;
};
HandOverState& handOver() {
    static HandOverState s;
    return s;
}
}  // namespace

// Starts the count at 0 again, so a repeat under the same key finds the keys "key#1", "key#2" of
// the first try.
PrintHandOver::PrintHandOver(const QString& key) { handOver() = {key, 0}; }
PrintHandOver::~PrintHandOver() { handOver() = {}; }

void forgetPrintHandOver(const QString& key) {
    // The rows may have gone to either queue database, so both are cleared. Each has its own step,
    // and a failure in one does not keep the other from being tried.
    for (platform::Database* db : {&DbTarvo, &DbTarvoLocale}) {
        if (!db->isOpen()) continue;
        runStep(kObject, QStringLiteral("forgetPrintHandOver"), [&] {
            // The "#" before the wildcard ends the key: "A1" matches "A1#1" and "A1#12" but not
            // "A10#1".
            db->exec(QStringLiteral("DELETE FROM HandedOverJobs WHERE Chiave LIKE ? ESCAPE '\\'"),
                     {platform::likeLiteral(key) + QStringLiteral("#%")});
        });
    }
}

bool queuePrintJobs(CommandQueue::Target target, const std::vector<QueueRow>& given, const QString& object,
                    const QString& procedure, QueueLocking locking) {
    auto run = [&](const std::function<void()>& f) { return runStep(object, procedure, f); };
    CommandQueue* queue = services().queue;
    // A copy, since the job keys are written into the rows.
    std::vector<QueueRow> rows = given;
    // The count runs on across calls within one hand-over: with key "D7", a call with two rows
    // gives D7#1 and D7#2, and the next single row gets D7#3.
    if (!handOver().key.isEmpty())
        for (QueueRow& row : rows) row.jobKey = handOver().key + QLatin1Char('#') + QString::number(++handOver().rows);
    const auto add = [&] {
        if (rows.size() == 1) need(queue, "CodaComandi").addRow(target, rows.front());
        else need(queue, "CodaComandi").addRows(target, rows);
    };
    if (target != CommandQueue::Target::Shared || locking == QueueLocking::None) return run(add);
    // The shared queue under the order-terminal flag, given back on every path.
    if (!run([&] { need(queue, "CodaComandi").lock(); })) return false;
    // A failed insert comes back as false instead of leaving the function, so the unlock below
    // still runs. The result is that of the insert, whatever the unlock returns.
    const bool added = run(add);
    run([&] { queue->unlock(); });
    return added;
}

bool queuePrintJob(CommandQueue::Target target, const QueueRow& row, const QString& object, const QString& procedure,
                   QueueLocking locking) {
    return queuePrintJobs(target, {row}, object, procedure, locking);
}

bool setDefaultRouterCentres(RouterCentreLookup* lookup) {
    // The first write survives a reset, the second takes effect at once.
    installedDefaults().centres = lookup;
    services().centres = lookup;
    return true;
}

bool setDefaultRouterOutputs(LocalTicketPrinter* parallel, RouterDevices* devices) {
    installedDefaults().parallel = parallel;
    installedDefaults().devices = devices;
    services().parallel = parallel;
    services().devices = devices;
    return true;
}

bool setDefaultRouterNotice(OrderTerminalNotice* notice) {
    installedDefaults().notice = notice;
    services().notice = notice;
    return true;
}

QString routerPrinterKind() { return fiscalDevice().NameHD; }

QString routerKeyword(const QString& italian) { return parolaChiave(italian); }

QString pathOneFolderUp(const QString& path) {
    auto isSep = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    int last = path.size() - 1;
    while (last >= 0 && !isSep(path[last])) --last;
    if (last < 0) return path;
    int before = last - 1;
    while (before >= 0 && !isSep(path[before])) --before;
    if (before < 0) return path;
    // For "D:\Print\a.txt", last is 8 and before is 2, so "D:\" and "a.txt" are joined and the
    // folder between them drops out.
    return path.left(before + 1) + path.mid(last + 1);
}

// The order of the tests decides the route. The caller's file path changes in one case, a preview
// found one folder higher.
bool INVIA_FILE_IN_STAMPA(const QString& kind, QString& file, const QString& note, const QString& centre) {
    Q_UNUSED(note);
    try {
        const auto [doubleReceipt, doubleInvoice] = doubleCopySwitches();
        QString printerKind;
        step([&] { printerKind = routerPrinterKind(); });
        const QString receiptWord = routerKeyword(QStringLiteral("Ricevuta"));
        const QString preBillWord = routerKeyword(QStringLiteral("Preconto"));
        const bool receipt = same(kind, receiptWord);
        // Used by the parallel and notice routes; the queued receipt tests its own switch below.
        const bool secondCopy =
            (doubleReceipt && receipt) || (same(kind, routerKeyword(QStringLiteral("Fattura"))) && doubleInvoice);

        if (same(printerKind, QStringLiteral("PARA"))) {
            auto print = [&] {
                return step([&] {
                    const printfile::PrintFile content = printfile::readPrintFile(file);
                    need(services().parallel, "LPT1").print(content);
                });
            };
            bool ok = print();
            // print() stands before ok so that the second copy is tried even when the first
            // failed.
            if (secondCopy) ok = print() && ok;
            return ok;
        }
        // A prefix test, so longer names of this printer kind take the route too; the full name is
        // passed on.
        if (printerKind.startsWith(QStringLiteral("TM675"), Qt::CaseInsensitive)) {
            return step([&] { need(services().devices, "TM675").printTM675(printerKind, file, 1); });
        }
        // Here the document kind must match in case as well. Other documents on a fiscal printer
        // go on to the routes below.
        if (same(printerKind, QStringLiteral("FISCALE")) && kind == QLatin1String("CORRISPETTIVI")) {
            return step([&] { need(services().devices, "Misuratore").printClosureOnFiscalPrinter(file); });
        }
        if (same(kind, QStringLiteral("PRODUZIONE"))) {
            // Returns false without a log entry, as no step has failed.
            if (isNotInUseCentre(centre)) return false;
            // An unknown centre does not stop the job: its row is queued with port 0.
            const int port = portOf(centreByName(centre, false));
            return addRow(CommandQueue::Target::Shared, QStringLiteral("PRINTER"), file, port);
        }
        if (same(kind, preBillWord)) {
            // On a station other than the master, the lookup is limited to centres that belong to
            // a station.
            const auto c = centreByName(preBillWord, !station().isMaster);
            // Unlike production and receipts, a pre-bill needs a centre that was found and is
            // direct; otherwise no row is written.
            if (!c || !c->direct) return false;
            return addStationRow(QStringLiteral("PRE"), file, c->port);
        }
        if (receipt) {
            const int port = portOf(centreByName(receiptWord, !station().isMaster));
            bool ok = addStationRow(QStringLiteral("Ric_fatA"), file, port);
            if (doubleReceipt) {
                platform::pause(300);
                // The second row is added even if the first failed, and the result is true when
                // both succeeded.
                ok = addStationRow(QStringLiteral("Ric_fatA"), file, port) && ok;
            }
            return ok;
        }
        if (kind == QLatin1String("Anteprima")) {
            std::optional<RouterCentre> c;
            // For a preview, the centre argument holds the name of a system printer.
            step([&] { c = need(services().centres, "ListaStampanti").byPrinter(centre); });
            if (!platform::fileExists(file)) {
                const QString higher = pathOneFolderUp(file);
                if (higher == file || !platform::fileExists(higher)) {
                    TracciaErrore(AppError(ErrNo::FileNotFound, "File not found: " + file), kObject, kProcedure);
                    return false;
                }
                // Hands the path that exists back to the caller through the reference.
                file = higher;
            }
            return addRow(CommandQueue::Target::Shared, QStringLiteral("DRIVER"), file, portOf(c), QueueLocking::None);
        }
        // Kinds that matched no route above end here, invoices among them.
        auto notice = [&] {
            return step([&] { need(services().notice, "AvvisoStampaMorvik").queueNotice(kind, file, "Ric_FatB", 0); });
        };
        bool ok = notice();
        if (secondCopy) {
            platform::pause(300);
            ok = notice() && ok;
        }
        return ok;
    } catch (...) {
        // Catches what is thrown outside the steps, for example while keywords are looked up, so
        // no exception reaches the caller.
        TracciaErrore(currentError(), kObject, kProcedure);
        return false;
    }
}
