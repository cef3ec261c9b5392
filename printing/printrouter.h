#pragma once
// The print router: sends a restaurant print file to this PC's parallel printer, the TM675
// route, the fiscal printer (takings report only) or the order-terminal print queue CodaComandi.
//
//   QString file = PathStampe + "\\Comanda.txt";
//   INVIA_FILE_IN_STAMPA("PRODUZIONE", file, "", "Cucina");
//
// Its outputs are interfaces (printRouterServices()); the other areas and the tests plug theirs
// in. The router never changes the print file.
#include "printing/printfile.h"

#include <QString>
#include <QVariant>
#include <vector>
#include <optional>

// A production centre as the router sees it (CercaCentroStampa).
struct RouterCentre {
    QString name;         // AreeProduzione.CentroP
    QString printerName;  // ListaStampanti.Status: the system printer of the centre
    int port = 0;         // number of its VirtualCom port
    QString stationName;  // computer of its SalaOperativa path; empty: no station
    bool direct = false;  // Ponte = 0
};

class RouterCentreLookup {
public:
    virtual ~RouterCentreLookup() = default;
    // First centre of that name (ignoring case); with onStation, the first that belongs to a station.
    virtual std::optional<RouterCentre> byName(const QString& name, bool onStation) = 0;
    // The centre whose system printer has that name (ignoring case).
    virtual std::optional<RouterCentre> byPrinter(const QString& printerName) = 0;
};

// One row of CodaComandi.
struct QueueRow {
    QString codicetarvo240;
    std::optional<int> NumTavolo = 99;  // none: the row's field stays Null (a document has no table)
    QString NomeFile;
    int NumPorta = 0;
    int NumPonte = 0;
    QString jobKey;  // set under a PrintHandOver: the job's key in HandedOverJobs
};

// The row's NumTavolo as it is bound: Null when the job has no table.
inline QVariant tableOfRow(const QueueRow& row) { return row.NumTavolo ? QVariant(*row.NumTavolo) : QVariant(); }

// The order-terminal print queue: the shared database under the root, or the station's copy.
class CommandQueue {
public:
    enum class Target { Shared, StationCopy };
    virtual ~CommandQueue() = default;
    virtual void addRow(Target target, const QueueRow& row) = 0;
    // Rows that stand for one document (the sheets of a long pre-bill): every one stored or none.
    // The order-terminal queue writes them in one unit; this default, one after the other.
    virtual void addRows(Target target, const std::vector<QueueRow>& rows) {
        for (const QueueRow& row : rows) addRow(target, row);
    }
    // The order-terminal database lock of the shared database (BloccaDb / SbloccaDb).
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

// This PC's parallel ticket printer (StampaSuLpt1): gets the file's lines with their codes
// parsed apart, so no code and no "Fine" reaches the paper.
class LocalTicketPrinter {
public:
    virtual ~LocalTicketPrinter() = default;
    virtual void print(const printfile::PrintFile& file) = 0;
};

// The other station-side routes: StampaTM675 and StampaChiusuraSuMisuratore.
class RouterDevices {
public:
    virtual ~RouterDevices() = default;
    virtual void printTM675(const QString& printerKind, const QString& file, int type) = 0;
    virtual void printClosureOnFiscalPrinter(const QString& file) = 0;
};

// The main window's print notice AvvisoStampaMorvik: queues the file for the order-terminal
// program's printers with the job code.
class OrderTerminalNotice {
public:
    virtual ~OrderTerminalNotice() = default;
    virtual void queueNotice(const QString& kind, const QString& file, const QString& jobCode, int altPort) = 0;
};

struct PrintRouterServices {
    RouterCentreLookup* centres = nullptr;
    CommandQueue* queue = nullptr;
    LocalTicketPrinter* parallel = nullptr;
    RouterDevices* devices = nullptr;
    OrderTerminalNotice* notice = nullptr;
};

// The services in use. A missing one makes its step fail (logged as error 68, device unavailable).
// By default the queue is CodaComandi of DbTarvo / DbTarvoLocale under BloccaDb / SbloccaDb; the
// printer routes, the notice and the centre lookup are plugged in by their areas.
PrintRouterServices& printRouterServices();
void resetPrintRouterServices();  // back to the defaults
// The area that keeps the production centres plugs its lookup in as a default (at library load);
// returns true so that it can initialise a static.
bool setDefaultRouterCentres(RouterCentreLookup* lookup);
// The same for the station's printer routes (the parallel printer and the other devices).
bool setDefaultRouterOutputs(LocalTicketPrinter* parallel, RouterDevices* devices);
// The order-terminal notice of the area that owns it (the long pre-bill on two sheets).
bool setDefaultRouterNotice(OrderTerminalNotice* notice);

// Station inputs of the router.
QString routerPrinterKind();                    // fiscalDevice().NameHD
QString routerKeyword(const QString& italian);  // parolaChiave

// The path one folder higher: "C:\A\B\doc.txt" -> "C:\A\doc.txt"; unchanged with fewer than two
// separators.
QString pathOneFolderUp(const QString& path);

// True when the file was routed (queued, printed or handed on); failures are logged.
bool INVIA_FILE_IN_STAMPA(const QString& kind, QString& file, const QString& note, const QString& centre);

// A hand-over that a stopped station repeats (the sheets of a recorded document): while one
// stands, each queue row written takes the key and its place in the hand-over ("key#1", "key#2"),
// and the row is written with its key in HandedOverJobs of the same queue database, in one unit;
// a row whose key is there already is not written again. Hand-overs do not nest.
class PrintHandOver {
public:
    explicit PrintHandOver(const QString& key);
    ~PrintHandOver();
    PrintHandOver(const PrintHandOver&) = delete;
    PrintHandOver& operator=(const PrintHandOver&) = delete;
};
// Removes the keys of a hand-over once its caller's own record of it is gone (logged failures).
void forgetPrintHandOver(const QString& key);

// The one writer of CodaComandi rows: the shared queue under the order-terminal flag (given back
// on every path, also after a failed insert), the station's copy without it. False when the row
// was not added; failures are logged under object and procedure.
// QueueLocking::None adds a shared row without the flag (the print preview's rows).
enum class QueueLocking { Flag, None };
bool queuePrintJob(CommandQueue::Target target, const QueueRow& row, const QString& object, const QString& procedure,
                   QueueLocking locking = QueueLocking::Flag);
// The rows of one document as one act (CommandQueue::addRows), under the flag like queuePrintJob.
bool queuePrintJobs(CommandQueue::Target target, const std::vector<QueueRow>& rows, const QString& object,
                    const QString& procedure, QueueLocking locking = QueueLocking::Flag);
