/*
 * Writes command files, collects the lines of a receipt in one of them and passes finished files
 * to the device's program. That happens by a copy that is watched until it disappears, by a copy
 * into a free place, or by starting the interface program on the file. The low-level helpers
 * throw, and the operations around them catch everything and turn it into a logged FiscalResult. A
 * receipt has to be opened before lines are added, and its close yields the file for the
 * hand-over.
 */
#include "fiscal/handover.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/startup/terminallaunch.h"
#include "fiscal/amounts.h"
#include "fiscal/fiscalsettings.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

namespace {

bool exists(const QString& path) { return QFileInfo::exists(platform::localPath(path)); }

// Copies source over destination.
void copyReplacing(const QString& source, const QString& destination) {
    const QString from = platform::localPath(source), to = platform::localPath(destination);
    if (!QFileInfo::exists(from)) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + source);
    // QFile::copy does not overwrite, so an existing destination has to go first. The source is
    // checked before that, so a missing source does not cost the file already in place.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + destination);
    if (!QFile::copy(from, to)) throw AppError(ErrNo::PathNotFound, QStringLiteral("Path not found: ") + destination);
}

class RealLauncher : public ProcessLauncher {
public:
    bool start(const QString& program, const QStringList& arguments, WindowStyle) override {
        // Returns without waiting for the program to end, so true says that it started and nothing
        // about its work.
        return QProcess::startDetached(program, arguments);
    }
};

struct State {
    RealLauncher real;
    ProcessLauncher* launcher = nullptr;
    std::function<void()> quit;
};
State& state() {
    static State s;
    return s;
}

const QString kPromptText =
    QStringLiteral("Stampante o suo driver non rispondono! Riavviare sistema, se il problema persiste.");
const QString kAbortText = QStringLiteral(
    "Il Programma verrà terminato. Controllare la stampante e/o suoi messaggi. Riavviare il programma dal "
    "Desktop oppure riavviare il computer.");

}  // namespace

namespace {
// A CR or LF inside a field would split the command in two.
QString oneLine(QString line) { return line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); }
}  // namespace

void writeCommandFile(const QString& path, const QStringList& lines) {
    QStringList clean;
    // Each entry stays exactly one line of the file: "A\r\nB" is written as "A  B", with one blank
    // for each replaced character.
    for (const QString& l : lines) clean << oneLine(l);
    platform::writeLines(path, clean);
}
void appendCommand(const QString& path, const QString& line) { platform::appendLine(path, oneLine(line)); }

void ReceiptSession::open(const QString& path, const QStringList& firstLines) {
    // The session counts as closed until the new file is written. If that write throws, later
    // lines are refused and do not land in a file left from before.
    open_ = false;
    path_ = path;
    writeCommandFile(path, firstLines);
    open_ = true;
}

void ReceiptSession::append(const QString& line) {
    if (!open_) throw AppError(fiscalerr::NoReceiptOpen, QStringLiteral("Nessuno scontrino aperto"));
    appendCommand(path_, line);
}

QString ReceiptSession::close() {
    if (!open_) throw AppError(fiscalerr::NoReceiptOpen, QStringLiteral("Nessuno scontrino aperto"));
    open_ = false;
    return path_;
}

ProcessLauncher& processLauncher() { return state().launcher ? *state().launcher : state().real; }
// The launcher is not owned and must stay alive while it is installed.
void setProcessLauncher(ProcessLauncher* launcher) { state().launcher = launcher; }

void startCommand(const QString& command, const QStringList& extra, WindowStyle style) {
    const LaunchCommand c = resolveCommand(command);
    if (c.program.isEmpty() || !c.found)
        throw AppError(ErrNo::FileNotFound, QStringLiteral("Programma non trovato: ") + command);
    // The extra arguments stay separate list entries, so a file path containing blanks reaches the
    // program as one argument.
    if (!processLauncher().start(c.program, c.arguments + extra, style))
        throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Avvio non riuscito: ") + command);
}

void setFiscalQuitHook(std::function<void()> hook) { state().quit = std::move(hook); }
// May return to its caller: QCoreApplication::exit only tells the event loop to leave, so the code
// after the call still runs.
void fiscalQuit() {
    if (state().quit)
        state().quit();
    else
        QCoreApplication::exit(1);
}

bool withdrawCommand(const QString& path) {
    const QString local = platform::localPath(path);
    if (!QFileInfo::exists(local)) return false;
    // A failed removal is an error only while the file is still there, since the device program
    // may take it between the check and the removal.
    if (!QFile::remove(local) && QFileInfo::exists(local))
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + path);
    return true;
}

FiscalResult handOverTaken(const TakenHandOver& h) {
    // Set ahead of each action, so the label built on a failure names the place. With tracedSteps,
    // a copy that throws adds "3" to the procedure.
    int step = 0;
    try {
        // A free place (or, for the working-file variant, the working file) before the copy.
        for (int i = 0; i < 7; ++i) {
            step = 1;
            // Looked at up to seven times with a pause of 600 after each miss. Running out of
            // tries is no failure here: the copy is attempted anyway, replacing a file still in
            // place or throwing when the source is missing.
            const bool ready = h.waitForSource ? exists(h.source) : !exists(h.destination);
            if (ready) break;
            step = 2;
            Pausa(600);
        }
        step = 3;
        copyReplacing(h.source, h.destination);
        for (int failed = 0; failed < 5; ++failed) {
            Pausa(600);
            step = 4;
            // The copy disappearing from the device folder is the sign that the command was taken.
            // Five looks, each after a pause, come before the user is asked.
            if (!exists(h.destination)) return FiscalResult::Ok;
            step = 5;
        }
        for (;;) {
            step = 6;
            const int answer = h.plainPrompt ? MsgBox(kPromptText, vb::AbortRetryIgnore, QString())
                                             : NewMsgBox(kPromptText, 2).toInt();
            // Retry does not copy again. It gives the device one more pause to take the copy
            // already in place and then asks again, as often as the user wants.
            if (answer == vb::Retry) {
                Pausa(600);
                step = 4;
                if (!exists(h.destination)) return FiscalResult::Ok;
                continue;
            }
            // Ignore, Abort or anything else: the command does not stay behind to print later.
            if (!withdrawCommand(h.destination)) return FiscalResult::Ok;  // taken meanwhile
            if (answer == vb::Abort) {
                if (!h.plainPrompt) NewMsgBox(kAbortText, 0);
                // When this returns, an Abort continues like Ignore: the failure is logged and the
                // answer is Failed.
                fiscalQuit();
            }
            NumeroErrore = 1;
            TracciaErrore(AppError(fiscalerr::DeviceError, QStringLiteral("Comando non preso dal dispositivo")),
                          h.object, h.procedure + (h.tracedSteps ? QString::number(step) : QString()));
            // Set again so that it is 1 on return, whatever the trace did to it.
            NumeroErrore = 1;
            return FiscalResult::Failed;
        }
    } catch (...) {
        return fiscalFailure(h.object, h.procedure + (h.tracedSteps ? QString::number(step) : QString()));
    }
}

// Ok means that the copy was made, not that the device took it. A command left lying there is
// noticed at the next hand-over, which finds the place occupied.
FiscalResult handOverWhenFree(const QString& source, const QString& destination, const QString& object,
                              const QString& procedure) {
    try {
        for (int i = 0; i < 10 && exists(destination); ++i) Pausa(300);
        // The loop ends both when the place is free and after ten pauses of 300, so the place is
        // checked once more to tell the two apart.
        if (exists(destination))
            throw AppError(fiscalerr::DeviceBusy, QStringLiteral("Il dispositivo non ha preso il comando precedente"));
        copyReplacing(source, destination);
        Pausa(300);
        return FiscalResult::Ok;
    } catch (...) {
        return fiscalFailure(object, procedure + QString::number(PassoErrore));
    }
}

// Ok means that the program started, not that it printed. The file stays where it is, and its
// local path follows the arguments already in Interfaccia.
FiscalResult handOverToProgram(const QString& source, const QString& object, const QString& procedure) {
    try {
        startCommand(fiscalSettings().Interfaccia, {platform::localPath(source)}, WindowStyle::MinimizedFocus);
        return FiscalResult::Ok;
    } catch (...) {
        return fiscalFailure(object, procedure + QString::number(PassoErrore));
    }
}

void showPortMessage() {
    NewMsgBox(translatePiece(QStringLiteral("Porta di collegamento non corretta. COM=")) + fiscalSettings().PortaCOM, 1,
              QStringLiteral("Stampa scontrino"));
}

FiscalResult closureFailure(const QString& unit, bool plainBox) {
    const FiscalResult r = fiscalFailure(QStringLiteral("PROBLEMI PROTOCOLLO") + unit, QStringLiteral("LETTURA FISCALE"));
    showClosureMessage(plainBox);
    return r;
}

void showClosureMessage(bool plainBox, const QString& title) {
    const QString text = QStringLiteral("PROBLEMA - Assicurarsi che la stampante fiscale stia eseguendo il comando\r\n"
                                        "altrimenti agire direttamente con la stampante");
    if (plainBox)
        MsgBox(text, vb::OKOnly + vb::Critical, title);
    else
        NewMsgBox(text, 16, title);
}

// A success leaves the result alone, so an earlier failure survives later steps. The returned flag
// lets a caller skip what depends on this step, such as handing over a file that was not written.
bool FiscalSteps::step(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        result_ = fiscalFailure(object_, procedure_);
        return false;
    }
}

FiscalResult runOrStop(const QString& object, const QString& procedure, const std::function<void()>& steps) {
    try {
        steps();
        return FiscalResult::Ok;
    } catch (...) {
        return fiscalFailure(object, procedure);
    }
}

FiscalResult TenderedNote::note() {
    const std::optional<platform::Currency> tendered = cashDeskFiscalView().tendered();
    // An earlier note stays as it was when the till shows no amount.
    if (!tendered) return FiscalResult::NotApplicable;
    noted_ = true;
    amount_ = *tendered;
    return FiscalResult::Ok;
}

QString TenderedNote::hundredthsAtClose() {
    // The amount shown now wins over the noted one; with none shown, the noted or cleared amount
    // is used.
    if (const std::optional<platform::Currency> tendered = cashDeskFiscalView().tendered()) amount_ = *tendered;
    return amountShownDigits(amount_);
}

qint16 toInt16(double value) {
    const double r = std::rint(value);
    // Checked after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and throws.
    // The negated form also catches NaN, for which every comparison is false.
    if (!(r >= -32768 && r <= 32767)) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(r);
}

QString departmentOrOne(const QString& reparto) {
    // The number is read only once the text is known to be one. The text itself is returned, so
    // "3" stays "3", while "0" and "abc" become "1".
    return isRegionalNumber(reparto) && readRegionalNumber(reparto) > 0 ? reparto : QStringLiteral("1");
}

FiscalResult sendCommandFile(const QString& object, const QString& procedure, const QString& file,
                             const QStringList& lines, const HandOver& handOver) {
    FiscalSteps s(object, procedure);
    if (s.step([&] { writeCommandFile(file, lines); })) s.add(handOver(file));
    return s.result();
}

void deliverCommandFile(const QString& file, const QStringList& lines, const HandOver& handOver,
                        const QString& failure) {
    writeCommandFile(file, lines);
    // Only Failed throws, so NotApplicable passes as delivered. An error in writing the file keeps
    // its own text and not the one in failure.
    if (handOver(file) == FiscalResult::Failed) throw AppError(fiscalerr::DeviceError, failure);
}

FiscalResult closeReceipt(const QString& object, ReceiptSession& receipt, const QString& lastLine,
                          const HandOver& handOver) {
    FiscalSteps s(object, QStringLiteral("ChiudiScontrino"));
    QString file;
    // If the last line cannot be written, close is not reached: the receipt stays open and nothing
    // is handed over. After a good close, a failed hand-over does not reopen it.
    if (s.step([&] {
            receipt.append(lastLine);
            file = receipt.close();
        }))
        s.add(handOver(file));
    return s.result();
}

FiscalResult appendToReceipt(const QString& object, const QString& procedure, ReceiptSession& receipt,
                             const QStringList& lines) {
    FiscalSteps s(object, procedure);
    // All lines share one step, so the first failure skips the rest, while lines already appended
    // stay in the file.
    s.step([&] {
        for (const QString& l : lines) receipt.append(l);
    });
    return s.result();
}

FiscalResult sendClosure(const QString& unit, ReceiptSession& receipt, const QString& file, const QStringList& lines,
                         const HandOver& handOver, bool handOverTellsItsFailure) {
    try {
        // Comes before the write because the closure may use the receipt's own file; a later sale
        // line is then refused and not added to the closure.
        receipt.discard();
        writeCommandFile(file, lines);
        const FiscalResult r = handOver(file);
        // A hand-over reports failure by its result, not by an exception, so the catch block below
        // does not see it and the user is told here.
        if (r == FiscalResult::Failed && !handOverTellsItsFailure) showClosureMessage(false);
        return r;
    } catch (...) {
        return closureFailure(unit, false);
    }
}
