/*
 * Brings print files to the station's outputs: the program's printer, the fiscal printer and the
 * order-terminal queue. One static object, registered at load, serves the router and forwards each
 * call to the free function for that output. Errors caught here end in the log or in a message,
 * and no result goes back to the caller. On the program's printer each action is an lptStep, which
 * decides whether the job goes on; on the fiscal printer a receipt is opened, filled line by line
 * and closed under one guard.
 */
#include "restaurant/kitchen/printfileoutputs.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "fiscal/fiscaldriver.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"

#include <cmath>

namespace {

const QString kObject = QStringLiteral("Modulo_FUNZIONI");
// Positions are in millimetres: 1440 twips make an inch, so 3500 twips are about 61.7 mm and 5350
// about 94.4 mm.
constexpr double kMmPerTwip = 25.4 / 1440.0;
constexpr double kAmountEnd = 3500 * kMmPerTwip;
constexpr double kCentreWidth = 5350 * kMmPerTwip;
const QString kSeparator = QStringLiteral("_____");

// Just these two errors end a printout; lptStep logs any other and carries on.
bool printerFailing(int number) { return number == 482 || number == ErrNo::NoDefaultPrinter; }

void printerInError(const QString& text) {
    // Called from error paths, so a message that cannot be shown is swallowed rather than thrown
    // out of them.
    try {
        NewMsgBox(text + QLatin1Char('1'), 16, station().programTitle);
    } catch (...) {
    }
}

// One step of StampaSuLpt1: other errors are logged and the routine goes on; a failing printer
// ends it (false) after the message, its job dropped.
bool lptStep(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        const AppError e = currentError();
        if (!printerFailing(e.number)) {
            TracciaErrore(e, kObject, QStringLiteral("StampaSuLpt1"));
            return true;
        }
        printerInError(QStringLiteral("STAMPANTE IN ERRORE - Verificare che sia accesa."));
        // Dropping the job may fail too on a printer in error; that must not escape, as the caller
        // only looks at the false.
        try {
            Printer().killDoc();
        } catch (...) {
        }
        return false;
    }
}

bool numeric(const QString& s) { return readNumberWith(s.trimmed(), regionalMarks()).has_value(); }

// The font of the root settings, one step each: a size that is no number leaves the size and
// takes the other settings all the same. False when the printer failed.
bool setParallelFont(PrintSurface& p) {
    const QString ini = settings::filePath(settings::File::RootStFisc);
    const QString s = QStringLiteral("ST");
    const auto read = [&](const char* key, const char* fallback) {
        return LeggiIni(ini, s, QString::fromLatin1(key), QString::fromLatin1(fallback));
    };
    return lptStep([&] {
               p.printQuality = -3;
               p.font.name = read("FontNameParallelPrn", "Verdana");
           }) &&
           lptStep([&] {
               const QString size = read("FontSizeParallelPrn", "10");
               const auto points = readNumberWith(size.trimmed(), regionalMarks());
               // Checked before rounding, so that only a size within the 16-bit range reaches the
               // font; lptStep catches the throw and the old size stays. Halves go to the even
               // number under the default rounding mode: 10.5 gives 10, 11.5 gives 12.
               if (!points || std::abs(*points) > 32767) throw AppError(13, QStringLiteral("Type mismatch: ") + size);
               p.font.size = std::nearbyint(*points);
           }) &&
           lptStep([&] { p.font.bold = read("FontBoldParallelPrn", "Falso") == QLatin1String("Vero"); }) &&
           lptStep([&] { p.font.italic = read("FontCorsivoParallelPrn", "Falso") != QLatin1String("Falso"); });
}

// A body row "name amount": the name at the left margin and the amount ending at 3500 twips on
// the same line; anything else at the left margin.
void printBodyLine(PrintSurface& p, const QString& text) {
    // The first blank divides the row: "Coperto 12,50" becomes name and amount, while in "Acqua
    // frizzante 3,00" the part after it is no number, so the row prints whole.
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString amount = blank >= 0 ? text.mid(blank + 1) : QString();
    if (!numeric(amount)) {
        p.current.setX(0);
        p.printText(text.trimmed());
        return;
    }
    QString name = text.left(blank).trimmed();
    if (name.size() > 20) name = name.left(20).trimmed();
    // The height is noted before the name prints and restored for the amount, which keeps both on
    // one line wherever printing the name leaves the position.
    const double y = p.current.y();
    p.current.setX(0);
    p.printText(name);
    p.current = QPointF(kAmountEnd - p.textWidth(amount), y);
    p.printText(amount);
}

void printOtherLine(PrintSurface& p, const printfile::PrintLine& line) {
    if (line.has(printfile::Centre)) {
        p.current.setX((kCentreWidth - p.textWidth(line.text)) / 2);
        p.printText(line.text.trimmed());
        return;
    }
    p.current.setX(0);
    p.printText(line.text.trimmed());
}

// The outputs of this station as the print router reaches them.
class StationOutputs : public LocalTicketPrinter, public RouterDevices {
public:
    void print(const printfile::PrintFile& file) override { printOnParallelPrinter(file); }
    void printTM675(const QString& printerKind, const QString& file, int type) override {
        StampaTM675(printerKind, file, static_cast<qint16>(type));
    }
    void printClosureOnFiscalPrinter(const QString& file) override { StampaChiusuraSuMisuratore(file); }
};

StationOutputs& outputs() {
    static StationOutputs o;
    return o;
}

// One object fills both roles; being a function static, it exists before it is registered.
const bool registered = setDefaultRouterOutputs(&outputs(), &outputs());

}  // namespace

void printOnParallelPrinter(const printfile::PrintFile& content) {
    PrintSurface& p = Printer();
    if (!setParallelFont(p)) return;
    int separators = 0;
    for (const printfile::PrintLine& line : content.lines) {
        // Five underscores at the start are enough, so a longer rule counts as well. The count
        // goes up after printing: with rules at rows 3, 6 and 9, rows 4, 5, 7 and 8 are body rows.
        const bool separator = line.text.startsWith(kSeparator);
        const bool body = !separator && (separators == 1 || separators == 2);
        if (!lptStep([&] { body ? printBodyLine(p, line.text) : printOtherLine(p, line); })) return;
        if (separator) ++separators;
    }
    // The closing line feeds one empty line, as it always did on this printer.
    if (content.closed && !lptStep([&] {
            p.current.setX(0);
            p.printText(QString());
        }))
        return;
    // Reached only while the printer has not failed; after a failure lptStep has already tried to
    // drop the job.
    lptStep([&] { p.endDoc(); });
}

void StampaSuLpt1(const QString& file) {
    printfile::PrintFile content;
    try {
        // Read before the printer is touched: an unreadable file is logged and starts no job.
        content = printfile::readPrintFile(file);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("StampaSuLpt1"));
        return;
    }
    printOnParallelPrinter(content);
}

void StampaChiusuraSuMisuratore(const QString& file) {
    const QString procedure = QStringLiteral("StampaChiusuraSuMisuratore");
    const QString inError = QStringLiteral("STAMPANTE IN ERRORE - Verificare che sia accesa. Err.");
    FiscalDriver* driver = fiscalDriver(FiscalFamily::EpsonT90);
    if (!driver) {
        TracciaErrore(AppError(68, QStringLiteral("Device unavailable: fiscal printer")), kObject, procedure);
        return;
    }
    // One guard over the whole receipt: no other fiscal operation between its lines.
    FiscalDeviceGuard guard;
    if (!guard.acquired()) {
        fiscalBusy(procedure);
        return;
    }
    if (driver->perform({FiscalOp::ApriScontrinoNF, {}}) == FiscalResult::Failed) {
        printerInError(inError);
        return;
    }
    QStringList lines;
    try {
        const printfile::PrintFile content = printfile::readPrintFile(file);
        for (const printfile::PrintLine& line : content.lines) lines << line.text.trimmed();
        if (content.closed) lines << QString();
    } catch (...) {
        // The receipt is already open at this point, so there is no return: when the file cannot
        // be read, lines stays empty and the closing step below still runs.
        TracciaErrore(currentError(), kObject, procedure);
    }
    for (const QString& line : lines) {
        if (driver->perform({FiscalOp::StampaRigaNF, {line, QStringLiteral("-")}}) != FiscalResult::Failed) continue;
        printerInError(inError);
        // The receipt is not left open on the printer.
        driver->perform({FiscalOp::ChiudiScontrinoNF, {}});
        return;
    }
    if (driver->perform({FiscalOp::ChiudiScontrinoNF, {}}) == FiscalResult::Failed) printerInError(inError);
}

void StampaTM675(const QString& device, const QString& file, qint16 kind) {
    Q_UNUSED(device);
    try {
        QString document, code;
        switch (kind) {
        case 1:
            document = QStringLiteral("PRECONTO");
            code = QStringLiteral("Ric_FatB");
            break;
        case 2:
            document = parolaChiave(QStringLiteral("Ricevuta"));
            code = QStringLiteral("Ric_FatA");
            break;
        case 3:
            document = parolaChiave(QStringLiteral("Fattura"));
            code = QStringLiteral("Ric_FatA");
            break;
        // An unknown kind is ignored without a log entry.
        default: return;
        }
        // A missing notice and a notice that throws because it could not queue both end in the log
        // below; the caller learns nothing of either.
        OrderTerminalNotice* notice = printRouterServices().notice;
        if (!notice) throw AppError(68, QStringLiteral("Device unavailable: AvvisoStampaMorvik"));
        notice->queueNotice(document, file, code, 0);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("StampaTM675"));
    }
}
