#include "restaurant/kitchen/printqueue.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "restaurant/kitchen/printercheck.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"

#include <QSqlQuery>
#include <limits>

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
constexpr int kDefaultMaxRows = 50;
constexpr int kSecondSheetWaitMs = 5000;
const QString kRowMarker = QStringLiteral("______");

// A sheet of a document cut in two, in the document's folder: "C:\Stampe\Preconto.txt" ->
// "C:\Stampe\<sheet>.txt" (the order-terminal program reads the two sheets by these names).
QString sheetPath(const QString& file, const QString& sheet) {
    const qsizetype slash = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
    return file.left(slash + 1) + sheet + QStringLiteral(".txt");
}

}  // namespace

std::optional<int> portBase(const QString& portText) {
    const QString head = portText.left(4).toUpper();
    if (head == QLatin1String("VIR:")) return 10;
    if (head == QLatin1String("RAD:")) return 20;
    if (head == QLatin1String("COM:")) return 0;
    return std::nullopt;
}

std::optional<qint16> queuePort(const QString& portText) {
    const std::optional<int> base = portBase(portText);
    if (!base) return std::nullopt;
    const int offset = *base;
    bool ok = false;
    const int n = portText.mid(4).trimmed().toInt(&ok);
    if (!ok || n < 0 || n + offset > 32767) return std::nullopt;
    return static_cast<qint16>(n + offset);
}

namespace {

const QString kRegistra = QStringLiteral("RegistraInCodaComandi");

// The queue row of a document: the port of the pre-bill printer or of the receipt and invoice
// printer (1 when it has none usable), altPort > 0 in its place.
QueueRow documentRow(const QString& tipoDoc, const QString& file, const QString& job, qint16 altPort) {
    const QString proc = kRegistra;
    const QString kind = tipoDoc.toUpper();
    const bool preBill = kind == parolaChiave(QStringLiteral("Preconto")).toUpper() || kind == QLatin1String("PRECONTO");
    QueueRow row;
    row.codicetarvo240 = job;
    row.NomeFile = file;
    row.NumTavolo.reset();
    row.NumPorta = 1;
    runStep(kObject, proc, [&] {
        qint16 which = preBill ? 1 : 0;
        const QString portText = ControlloPrinterFat(which);
        auto port = queuePort(portText);
        // A port of another kind is numbered as a serial one, by the number after its prefix.
        if (!port && portText.size() > 4 && portText.toUpper() != QLatin1String(kNoPrinter)) {
            if (portBase(portText)) throw AppError(13, QStringLiteral("Type mismatch: ") + portText);
            bool ok = false;
            const int n = portText.mid(4).trimmed().toInt(&ok);
            if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
                throw AppError(13, QStringLiteral("Type mismatch: ") + portText);
            port = static_cast<qint16>(n);
        }
        if (!port) return;
        row.NumPorta = *port;
        if (portText.left(4).toUpper() != QLatin1String("RAD:")) return;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Ponte FROM AreeProduzione WHERE VirtualCom = ?"), {portText});
        if (q.next() && !q.value(0).isNull()) row.NumPonte = q.value(0).toInt();
    });
    if (altPort > 0) row.NumPorta = altPort;
    return row;
}

CommandQueue::Target stationTarget() {
    return station().isMaster ? CommandQueue::Target::Shared : CommandQueue::Target::StationCopy;
}

}  // namespace

bool RegistraInCodaComandi(const QString& tipoDoc, const QString& file, const QString& job, qint16 altPort) {
    return queuePrintJob(stationTarget(), documentRow(tipoDoc, file, job, altPort), kObject, kRegistra);
}

bool AvvisoStampaMorvik(const QString& tipoDoc, const QString& file, const QString& job, qint16 altPort) {
    const QString proc = QStringLiteral("AvvisoStampaMorvik");
    try {
        const QString ini = settings::filePath(settings::File::StationStFisc);
        int maxRows = LeggiIni(ini, QStringLiteral("ST"), QStringLiteral("MaxRighePRECONTO"), QStringLiteral("0")).trimmed().toInt();
        if (maxRows <= 0) {
            maxRows = kDefaultMaxRows;
            ScriviIni(ini, QStringLiteral("ST"), QStringLiteral("MaxRighePRECONTO"), QString::number(kDefaultMaxRows));
        }
        const QStringList lines = platform::readLines(file);
        QStringList first, second;
        int count = 0;
        bool counting = false, cut = false;
        for (const QString& line : lines) {
            const bool marker = line.contains(kRowMarker);
            if (counting && !line.trimmed().isEmpty() && !marker) ++count;
            if (count > maxRows && !cut) {
                cut = true;
                first << Traduci(QStringLiteral("Segue")) << QStringLiteral("Fine");
            }
            if (marker) counting = !counting;
            (cut ? second : first) << line;
        }
        // The first sheet is written on every call, the whole document when it is not cut; then the
        // document itself is queued.
        const QString firstSheet = sheetPath(file, QStringLiteral("PrimaParte"));
        platform::writeLines(firstSheet, first);
        if (!cut) return RegistraInCodaComandi(tipoDoc, file, job, altPort);
        const QString secondSheet = sheetPath(file, QStringLiteral("SecondaParte"));
        platform::writeLines(secondSheet, second);
        if (!RegistraInCodaComandi(tipoDoc, firstSheet, job, altPort)) return false;
        // The second sheet is queued only once the operator has put it in and closed the message,
        // so that the printer never takes it on the first sheet's paper.
        platform::pause(kSecondSheetWaitMs);
        NewMsgBox(QStringLiteral("Inserire secondo foglio per preconto"), 0);
        return RegistraInCodaComandi(tipoDoc, secondSheet, job, 0);
    } catch (...) {
        TracciaErrore(currentError(), kObject, proc);
        return false;
    }
}

namespace {
// The router's order-terminal notice: a failure to queue reaches the router as an error.
class QueueNotice : public OrderTerminalNotice {
public:
    void queueNotice(const QString& kind, const QString& file, const QString& jobCode, int altPort) override {
        if (!AvvisoStampaMorvik(kind, file, jobCode, static_cast<qint16>(altPort)))
            throw AppError(68, QStringLiteral("Device unavailable: AvvisoStampaMorvik"));
    }
};

QueueNotice queueNotice;
[[maybe_unused]] const bool noticeRegistered = setDefaultRouterNotice(&queueNotice);
}  // namespace
