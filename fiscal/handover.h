#pragma once
// Command files and their hand-over to the device programs of the file families.
//
// Command files are Windows-1252 text with CR LF, written in the working folder ZonaScontrini.
// A receipt is collected in one file between its open and its close and handed over once, by the
// close; a line or close with no receipt open is refused. Each family's hand-over answers
// whether the device program got the file; a file the device did not take is withdrawn, so
// it never prints later as a surprise second receipt.
#include "fiscal/fiscaldriver.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// Replaces a command file by the lines (each ended by CR LF), or appends one line.
void writeCommandFile(const QString& path, const QStringList& lines);
void appendCommand(const QString& path, const QString& line);

// The receipt in progress of one driver.
class ReceiptSession {
public:
    // Starts the receipt in a fresh file holding the lines.
    void open(const QString& path, const QStringList& firstLines = {});
    bool isOpen() const { return open_; }
    QString path() const { return path_; }
    // Appends a line; throws AppError 5 when no receipt is open.
    void append(const QString& line);
    // Ends the receipt and answers its file for the hand-over; throws AppError 5 when no receipt
    // is open (a second close must not hand the same file over again).
    QString close();
    // Drops the receipt in progress (a closure replaced its file).
    void discard() { open_ = false; }

private:
    bool open_ = false;
    QString path_;
};

// Starting outside programs (the device's interface program). Tests install a fake.
enum class WindowStyle { Normal, MinimizedFocus, MaximizedFocus };
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program with its arguments, without a shell; answers whether it started.
    virtual bool start(const QString& program, const QStringList& arguments, WindowStyle style) = 0;
};
ProcessLauncher& processLauncher();
void setProcessLauncher(ProcessLauncher* launcher);  // nullptr: the real one

// Starts a command of the settings (a program and its arguments, split as a shell would but
// never run through one) with the extra arguments after it. Throws AppError 53 when the command
// is empty or its program cannot be found, 5 when it does not start.
void startCommand(const QString& command, const QStringList& extra, WindowStyle style);

// How the program ends when the user chooses Abort at a hand-over prompt: by default the event
// loops are left and the program closes in order. Tests install a hook.
void setFiscalQuitHook(std::function<void()> hook);
void fiscalQuit();

// Withdraws a command file from the device folder; answers whether it was still there (false:
// the device program has taken it).
bool withdrawCommand(const QString& path);

// Scheme A: copy into the device folder and wait until the device program takes it.
struct TakenHandOver {
    QString source;          // the working file
    QString destination;     // its place in the device folder
    QString object;          // log labels
    QString procedure;
    bool plainPrompt = false;      // the plain message box instead of the themed one
    bool waitForSource = false;    // wait for the working file instead of a free place
    // The procedure label ends with the step a failure stopped at: 1 looking for the working file,
    // 2 waiting for it, 3 copying, 4 looking for the copy, 5 counting a check, 6 the answer.
    bool tracedSteps = false;
};
FiscalResult handOverTaken(const TakenHandOver& h);

// Scheme B (Micrelec): copy into destination when the place is free. A place still taken
// after a bounded wait is a failure.
FiscalResult handOverWhenFree(const QString& source, const QString& destination, const QString& object,
                              const QString& procedure);

// Scheme C (ItalRetail): the interface program started on the file.
FiscalResult handOverToProgram(const QString& source, const QString& object, const QString& procedure);

// The port message of the file families.
void showPortMessage();

// The message of a failed daily closure, after logging under "PROBLEMI PROTOCOLLO<unit>".
FiscalResult closureFailure(const QString& unit, bool plainBox);

// The message of a failed daily closure, without logging.
void showClosureMessage(bool plainBox, const QString& title = QStringLiteral("Zi Ruduv Orare"));

// The steps of one operation that logs a failing step and goes on with the next: the result is
// Failed when any step failed.
class FiscalSteps {
public:
    FiscalSteps(QString object, QString procedure) : object_(std::move(object)), procedure_(std::move(procedure)) {}
    bool step(const std::function<void()>& f);
    void add(FiscalResult r) { result_ = combine(result_, r); }
    FiscalResult result() const { return result_; }

private:
    QString object_, procedure_;
    FiscalResult result_ = FiscalResult::Ok;
};

// The steps of one operation that stops at its first failing step: that failure is logged and
// the result is Failed.
FiscalResult runOrStop(const QString& object, const QString& procedure, const std::function<void()>& steps);

// A number as a 16-bit integer, halves to the even neighbour; AppError 6 beyond the range.
qint16 toInt16(double value);
// A department that is not a number above 0 becomes "1".
QString departmentOrOne(const QString& reparto);

// The amount tendered as the till's LblTotCli shows it: noted by RESTO_FISCALE (a till showing
// none notes nothing) and taken again at the close when the till still shows one.
class TenderedNote {
public:
    void clear() {
        noted_ = false;
        amount_ = {};
    }
    FiscalResult note();
    bool noted() const { return noted_; }
    QString hundredthsAtClose();

private:
    bool noted_ = false;
    platform::Currency amount_;
};

// A family's hand-over of one finished file.
using HandOver = std::function<FiscalResult(const QString& file)>;

// The shapes every file family shares:
// a command file written whole and handed over at once (drawer, display);
FiscalResult sendCommandFile(const QString& object, const QString& procedure, const QString& file,
                             const QStringList& lines, const HandOver& handOver);
// the same inside an operation that stops at its first failure: throws AppError with the text
// given when the device did not take the file;
void deliverCommandFile(const QString& file, const QStringList& lines, const HandOver& handOver,
                        const QString& failure);
// the receipt closed by its last line and handed over once;
FiscalResult closeReceipt(const QString& object, ReceiptSession& receipt, const QString& lastLine,
                          const HandOver& handOver);
// a line appended to the open receipt;
FiscalResult appendToReceipt(const QString& object, const QString& procedure, ReceiptSession& receipt,
                             const QStringList& lines);
// the daily closure: the file replaces the receipt in progress and is handed over; a failure is
// logged as "PROBLEMI PROTOCOLLO<unit>" and the user is told to check the printer (after a failed
// hand-over too, unless that hand-over has told the user itself).
FiscalResult sendClosure(const QString& unit, ReceiptSession& receipt, const QString& file, const QStringList& lines,
                         const HandOver& handOver, bool handOverTellsItsFailure = false);
// the display through the family's own message (the idle text of ClearAutomatico).
constexpr const char* kIdleRow1 = "Euro               0";
constexpr const char* kIdleRow2 = "STATO REGISTRAZIONE ";
