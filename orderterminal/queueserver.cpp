#include "orderterminal/queueserver.h"

#include "core/base/errorlog.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "printing/printfile.h"
#include "printing/printsurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

constexpr int kFailedJob = 15;
constexpr int kFlagPollMs = 10;
const QString kObject = QStringLiteral("MorvikST");

QString firstRow() { return platform::firstRowCondition(QStringLiteral("DatiMorvik240")); }

struct Style {
    int align = 0;  // 0 left, 1 centre, 2 right
    bool bold = false, large = false;
};

Style styleOf(const printfile::PrintLine& l) {
    Style s;
    if (l.has(printfile::Centre)) s.align = 1;
    if (l.has(printfile::Right)) s.align = 2;
    s.bold = l.has(printfile::Bold) && !l.has(printfile::Normal);
    s.large = l.has(printfile::StyleH) || l.has(printfile::StyleD);
    return s;
}

void drawOn(PrintSurface& p, const printfile::PrintFile& f) {
    const double width = 72;  // an 80 mm roll's printable width
    double y = 0;
    for (const printfile::PrintLine& l : f.lines) {
        const Style s = styleOf(l);
        p.font.name = QStringLiteral("Courier New");
        p.font.size = s.large ? 14 : 10;
        p.font.bold = s.bold;
        const double w = p.textWidth(l.text);
        const double x = s.align == 1 ? std::max(0.0, (width - w) / 2) : s.align == 2 ? std::max(0.0, width - w) : 0;
        p.current = {x, y};
        p.printText(l.text);
        y += p.textHeight(QStringLiteral("X"));
        if (y > p.printableSize().height() - 10) {
            p.newPage();
            y = 0;
        }
    }
    p.endDoc();
}

QByteArray escPos(const printfile::PrintFile& f) {
    QByteArray out("\x1b@", 2);
    for (const printfile::PrintLine& l : f.lines) {
        const Style s = styleOf(l);
        out += QByteArray("\x1b" "a", 2) + char(s.align);
        out += QByteArray("\x1b" "E", 2) + char(s.bold ? 1 : 0);
        out += QByteArray("\x1d!", 2) + char(s.large ? 0x11 : 0);
        out += platform::encode1252(l.text) + '\n';
    }
    out += QByteArray("\n\n\n\x1dV\x42\x00", 7);
    return out;
}

}  // namespace

QueueServer::Config QueueServer::readConfig(const QString& programFolder) {
    Config c;
    const QString ini = QDir(programFolder).filePath(QStringLiteral("MorvikST.ini"));
    c.database = platform::ini::read(ini, QStringLiteral("Coda"), QStringLiteral("Database"),
                                     QDir(programFolder).filePath(QStringLiteral("Morvik/Morvik240.mdb")));
    c.staleMs = platform::ini::read(ini, QStringLiteral("Coda"), QStringLiteral("FlagScadutoMs"), QStringLiteral("10000")).toInt();
    for (int port = 0; port <= 40; ++port) {
        const QString v = platform::ini::read(ini, QStringLiteral("Stampanti"), QStringLiteral("Porta%1").arg(port), QString());
        if (!v.isEmpty()) c.printers[port] = v;
    }
    return c;
}

QueueServer::QueueServer(Config config)
    : config_(std::move(config)),
      db_(QStringLiteral("MorvikST")),
      token_(QStringLiteral("MorvikST:%1").arg(QCoreApplication::applicationPid())) {}

QueueServer::~QueueServer() {
    try {
        if (db_.isOpen()) db_.close();
    } catch (...) {
    }
}

bool QueueServer::takeFlag() {
    if (db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ? WHERE ") + firstRow() +
                     QStringLiteral(" AND dbaccessibile <> 0"),
                 {token_}) == 1) {
        seenHolder_.clear();
        seenSince_ = {};
        return true;
    }
    const QString holder = db_.scalar(QStringLiteral("SELECT COALESCE(Detentore, '') FROM DatiMorvik240 WHERE ") + firstRow()).toString();
    const QDateTime now = platform::now();
    if (holder != seenHolder_ || !seenSince_.isValid()) {
        seenHolder_ = holder;
        seenSince_ = now;
        return false;
    }
    if (seenSince_.msecsTo(now) < config_.staleMs) return false;
    // The same hold through the whole stale time: its holder is gone.
    const bool taken = db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ? WHERE ") + firstRow() +
                                    QStringLiteral(" AND dbaccessibile = 0 AND COALESCE(Detentore, '') = ?"),
                                {token_, holder}) == 1;
    seenHolder_.clear();
    seenSince_ = {};
    return taken;
}

bool QueueServer::takeFlagWaiting() {
    const QDateTime until = platform::now().addMSecs(2LL * config_.staleMs + 1000);
    while (!takeFlag()) {
        if (platform::now() > until) return false;
        platform::sleepBlocking(kFlagPollMs);
    }
    return true;
}

void QueueServer::releaseFlag() {
    db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 1, Detentore = NULL WHERE ") + firstRow() +
                 QStringLiteral(" AND Detentore = ?"),
             {token_});
}

int QueueServer::print(const Job& job) {
    const auto printer = config_.printers.find(job.port);
    if (job.port <= 0 || printer == config_.printers.end()) return PortError;
    printfile::PrintFile content;
    try {
        if (job.file.trimmed().isEmpty()) throw AppError(53, QStringLiteral("File not found"));
        content = printfile::readPrintFile(job.file);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("Coda ") + job.file);
        return FileError;
    }
    const QString target = printer->second;
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    const QString kind = target.left(colon).toUpper();
    const QString where = colon >= 0 ? target.mid(colon + 1) : QString();
    try {
        if (kind == QLatin1String("PDF")) {
            const QString folder = platform::localPath(where);
            if (!QFileInfo(folder).isDir()) throw AppError(57, QStringLiteral("Device I/O error: ") + where);
            const QString base = QFileInfo(platform::localPath(job.file)).completeBaseName();
            const QString pdf = QDir(folder).filePath(base + QStringLiteral(".pdf"));
            const QString temp = pdf + QStringLiteral(".part");
            {
                auto surface = openPdfSurface(temp);
                drawOn(*surface, content);
            }
            QFile::remove(pdf);
            if (!QFile::rename(temp, pdf)) throw AppError(75, QStringLiteral("Path/File access error: ") + pdf);
        } else if (kind == QLatin1String("STAMPANTE")) {
            auto surface = openSystemPrinter(where);
            drawOn(*surface, content);
        } else if (kind == QLatin1String("ESCPOS")) {
            QFile device(platform::localPath(where));
            if (!device.open(QIODevice::WriteOnly | QIODevice::Append))
                throw AppError(57, QStringLiteral("Device I/O error: ") + where);
            const QByteArray bytes = escPos(content);
            if (device.write(bytes) != bytes.size() || !device.flush())
                throw AppError(57, QStringLiteral("Device I/O error: ") + where);
        } else {
            return PortError;
        }
    } catch (...) {
        // Logged as a device error: no printer must not raise the station's message box here.
        AppError e = currentError();
        if (e.number == 20526) e.number = 57;
        TracciaErrore(e, kObject, QStringLiteral("Stampa porta ") + QString::number(job.port));
        return PrinterOff;
    }
    return 0;
}

int QueueServer::serveOnce() {
    std::vector<Job> jobs;
    try {
        if (!db_.isOpen()) db_.open(config_.database);
        if (!takeFlag()) return -1;
        try {
            QSqlQuery q = db_.query(
                QStringLiteral("SELECT rowid, codicetarvo240, NomeFile, NumPorta FROM CodaComandi "
                               "WHERE COALESCE(errore, 0) <= ? ORDER BY rowid"),
                {kFailedJob});
            while (q.next())
                jobs.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
        } catch (...) {
            releaseFlag();
            throw;
        }
        releaseFlag();
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("Lettura coda"));
        return -1;
    }
    int printed = 0;
    for (const Job& job : jobs) {
        const int code = print(job);
        try {
            if (!takeFlagWaiting()) return printed;  // written on a later pass
            try {
                if (code == 0) {
                    db_.exec(QStringLiteral("DELETE FROM CodaComandi WHERE rowid = ?"), {job.id});
                    ++printed;
                } else {
                    db_.exec(QStringLiteral("UPDATE CodaComandi SET errore = COALESCE(errore, 0) + 1 WHERE rowid = ?"), {job.id});
                    db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET Errore = ? WHERE ") + firstRow(), {code});
                }
            } catch (...) {
                releaseFlag();
                throw;
            }
            releaseFlag();
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Scrittura coda"));
        }
    }
    return printed;
}
