/*
 * Makes passes over a print queue kept in a database that is guarded by a flag in one of its rows.
 * A pass takes the flag, settles jobs left taken, reads the waiting ones, handles the drawer file
 * and the terminals' exchange, and frees the flag. Each job is then taken under the flag, printed
 * without it and settled under it again. The result of a print stays in unsettled_ until the
 * database has it, and successes also go to a file, so a later pass or another server can tell a
 * printed job from one whose outcome is unknown.
 */
#include "orderterminal/queueserver.h"

#include "core/base/errorlog.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/processrecord.h"
#include "platform/textfile.h"
#include "printing/printfile.h"
#include "printing/printsurface.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFailedJob = 15;
constexpr int kFlagPollMs = 10;
const QString kObject = QStringLiteral("MorvikST");

// A server's token "MorvikST:<host>:<pid>:<start>" names a process that still runs; a server of
// another machine is taken to run.
bool tokenAlive(const QString& token) {
    const QStringList parts = token.split(QLatin1Char(':'));
    // A text of any other shape counts as ended. goneServer tests the prefix first, so a flag held
    // under a foreign name is left to the stale time, while settleTakenJob treats such a mark on a
    // job as that of a gone server.
    if (parts.size() != 4 || parts[0] != QLatin1String("MorvikST")) return false;
    if (parts[1] != QSysInfo::machineHostName()) return true;
    return platform::processAlive(parts[2].toLongLong(), parts[3].toLatin1());
}

// A hold of the flag by a server of this machine that has ended.
bool goneServer(const QString& holder) { return holder.startsWith(QLatin1String("MorvikST:")) && !tokenAlive(holder); }

// The statements on DatiMorvik240 all use this condition, so the flag, its holder and the error
// code are addressed in the same way.
QString firstRow() { return platform::firstRowCondition(QStringLiteral("DatiMorvik240")); }

struct Style {
    int align = 0;  // 0 left, 1 centre, 2 right
    bool bold = false, large = false;
};

// A line "." alone feeds the paper past the cutter: it prints as a blank line.
QString textOf(const printfile::PrintLine& l) {
    return l.codes.isEmpty() && l.text == QLatin1String(".") ? QString() : l.text;
}

// Codes can be combined on one line: Right wins over Centre because it is tested later, and Normal
// cancels Bold but leaves the alignment and the large size alone.
Style styleOf(const printfile::PrintLine& l) {
    Style s;
    if (l.has(printfile::Centre)) s.align = 1;
    if (l.has(printfile::Right)) s.align = 2;
    s.bold = l.has(printfile::Bold) && !l.has(printfile::Normal);
    s.large = l.has(printfile::StyleH) || l.has(printfile::StyleD);
    return s;
}

// Tickets come off an 80 mm roll: 72 mm of print between margins of 4 mm, the paper as long as
// the ticket. A line at the normal size holds 42 characters; a line wider than the print is
// drawn smaller, never cut.
constexpr double kRollWidth = 80;
constexpr double kRollMargin = 4;
constexpr double kNormalPoints = 8;
constexpr double kLargePoints = 16;
constexpr double kLongestPaper = 2000;  // mm; a longer ticket goes on several lengths of paper

// Works in two rounds, because the paper length has to be known before anything is drawn: the
// first measures each line and settles its size, the second prints from those measures. The
// content is taken by value since an empty file gets one line added.
void drawOn(PrintSurface& p, printfile::PrintFile f) {
    if (f.lines.empty()) f.lines.push_back({});  // a blank slip
    const double width = kRollWidth - 2 * kRollMargin;
    p.font.name = QStringLiteral("Courier New");
    struct Laid {
        double size, height, width;
        Style style;
    };
    std::vector<Laid> laid;
    double total = 0;
    for (const printfile::PrintLine& l : f.lines) {
        Laid d{0, 0, 0, styleOf(l)};
        d.size = d.style.large ? kLargePoints : kNormalPoints;
        p.font.bold = d.style.bold;
        p.font.size = d.size;
        d.width = p.textWidth(textOf(l));
        if (d.width > width) {
            // The size shrinks in proportion to the excess: a normal line measuring 90 mm against
            // 72 mm of print goes from 8 to 6.4 points. It is measured again because the alignment
            // below needs the width at the new size.
            d.size *= width / d.width;
            p.font.size = d.size;
            d.width = p.textWidth(textOf(l));
        }
        // The height comes from a fixed letter, not from the text, so that a blank line takes up
        // as much paper as a printed one.
        d.height = p.textHeight(QStringLiteral("X"));
        total += d.height;
        laid.push_back(d);
    }
    // A point of slack: the PDF writer keeps page sizes in whole points.
    p.paperMm = QSizeF(kRollWidth, std::min(kLongestPaper, total + 2 * kRollMargin + 1));
    double y = kRollMargin;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        const Laid& d = laid[i];
        // Three lines of 4 mm give paper of 12 + 8 + 1 = 21 mm and a limit of 17, and the last
        // line ends at 16, so a ticket below the longest paper stays on one page. The second test
        // lets a line at the top of a page print whatever its height; without it such a line would
        // start a useless new page.
        if (y + d.height > p.paperMm.height() - kRollMargin && y > kRollMargin) {
            p.newPage();
            y = kRollMargin;
        }
        p.font.bold = d.style.bold;
        p.font.size = d.size;
        const double free = std::max(0.0, width - d.width);
        const double x = kRollMargin + (d.style.align == 1 ? free / 2 : d.style.align == 2 ? free : 0);
        p.current = {x, y};
        p.printText(textOf(f.lines[i]));
        y += d.height;
    }
    p.endDoc();
}

// Begins with the printer's reset command, then sends alignment, bold and size in full before each
// line, so no style carries over from the line or the job before.
QByteArray escPos(const printfile::PrintFile& f) {
    QByteArray out("\x1b@", 2);
    for (const printfile::PrintLine& l : f.lines) {
        const Style s = styleOf(l);
        // The literal is split because "\x1ba" would be read as one hex escape: the letter a is a
        // hex digit.
        out += QByteArray("\x1b" "a", 2) + char(s.align);
        out += QByteArray("\x1b" "E", 2) + char(s.bold ? 1 : 0);
        out += QByteArray("\x1d!", 2) + char(s.large ? 0x11 : 0);
        out += platform::encode1252(textOf(l)) + '\n';
    }
    // The length is given because the last byte is zero, which a constructor working on a C string
    // would take for the end and leave out.
    out += QByteArray("\n\n\n\x1dV\x42\x00", 7);
    return out;
}

}  // namespace

std::function<void(QueueJobStage)> queueJobStageHook;

namespace {
void reachJobStage(QueueJobStage s) {
    if (queueJobStageHook) queueJobStageHook(s);
}

// The row numbers a server noted printed; none when it noted nothing.
std::vector<qint64> notedPrinted(const QString& file) {
    std::vector<qint64> ids;
    if (!QFileInfo(file).isFile()) return ids;
    for (const QString& line : platform::readLines(file)) {
        bool ok = false;
        const qint64 id = line.trimmed().toLongLong(&ok);
        // A line that is no number is skipped; without the test a blank one would be taken for row
        // 0.
        if (ok) ids.push_back(id);
    }
    return ids;
}
}  // namespace

QueueServer::Config QueueServer::readConfig(const QString& programFolder) {
    Config c;
    c.programFolder = programFolder;
    const QString ini = QDir(programFolder).filePath(QStringLiteral("MorvikST.ini"));
    c.database = platform::ini::read(ini, QStringLiteral("Coda"), QStringLiteral("Database"),
                                     QDir(programFolder).filePath(QStringLiteral("Morvik/Morvik240.mdb")));
    c.staleMs = platform::ini::read(ini, QStringLiteral("Coda"), QStringLiteral("FlagScadutoMs"), QStringLiteral("10000")).toInt();
    for (int port = 0; port <= 40; ++port) {
        const QString v = platform::ini::read(ini, QStringLiteral("Stampanti"), QStringLiteral("Porta%1").arg(port), QString());
        // A port without an entry stays out of the map, and that absence is what printerOf answers
        // false for.
        if (!v.isEmpty()) c.printers[port] = v;
    }
    for (int n = 1; n <= 99; ++n) {
        const QString code = platform::ini::read(ini, QStringLiteral("Terminali"), QStringLiteral("Terminale%1").arg(n), QString()).trimmed();
        // A gap in the numbering does not end the list: Terminale1 and Terminale3 alone give two
        // terminals.
        if (code.isEmpty()) continue;
        c.terminals.push_back({code, platform::ini::read(ini, QStringLiteral("Terminali"), QStringLiteral("Sala%1").arg(n), QString())});
    }
    c.terminalFolder = QDir(programFolder).filePath(QStringLiteral("Morvik/Terminali"));
    return c;
}

// The start time in the token sets this run apart from an earlier one that had the same process
// id, so jobs and holds left by that run are not mistaken for its own.
QueueServer::QueueServer(Config config)
    : config_(std::move(config)),
      db_(QStringLiteral("MorvikST")),
      token_(QStringLiteral("MorvikST:%1:%2:%3")
                 .arg(QSysInfo::machineHostName())
                 .arg(QCoreApplication::applicationPid())
                 .arg(QString::fromLatin1(platform::processStartTime(QCoreApplication::applicationPid())))) {}

QueueServer::~QueueServer() {
    // An exception leaving a destructor would end the program, so a failure to close is swallowed.
    try {
        if (db_.isOpen()) db_.close();
    } catch (...) {
    }
}

bool QueueServer::takeFlag() {
    // The flag is tested and cleared in one statement and the row count tells who won: of two
    // servers trying together, one changes the row and the other gets 0. A success also forgets
    // any holder being watched.
    if (db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ? WHERE ") + firstRow() +
                     QStringLiteral(" AND dbaccessibile <> 0"),
                 {token_}) == 1) {
        seenHolder_.clear();
        seenSince_ = {};
        return true;
    }
    const QString holder = db_.scalar(QStringLiteral("SELECT COALESCE(Detentore, '') FROM DatiMorvik240 WHERE ") + firstRow()).toString();
    const QDateTime now = platform::now();
    const bool gone = goneServer(holder);
    // The first sight of a holder, or a change of holder, only starts the watch. With staleMs at
    // 10000, a name first seen at 12:00:00 can be displaced by a try at 12:00:10 if no try between
    // them met another. A server known to have ended skips this wait.
    if (!gone && (holder != seenHolder_ || !seenSince_.isValid())) {
        seenHolder_ = holder;
        seenSince_ = now;
        return false;
    }
    if (!gone && seenSince_.msecsTo(now) < config_.staleMs) return false;
    // The same hold through the whole stale time, or a server that has ended: its holder is gone.
    const bool taken = db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0, Detentore = ? WHERE ") + firstRow() +
                                    QStringLiteral(" AND dbaccessibile = 0 AND COALESCE(Detentore, '') = ?"),
                                {token_, holder}) == 1;
    // The takeover names the holder read above, so it changes nothing if the flag was freed or
    // passed on meanwhile. The watch is cleared either way, and after a lost race the new holder
    // gets a full stale time of its own.
    seenHolder_.clear();
    seenSince_ = {};
    return taken;
}

bool QueueServer::takeFlagWaiting() {
    // Twice the stale time and a second more, 21 seconds at the default, leaves room to watch one
    // dead hold for its whole stale time and take it over, even if the holder changes once early
    // in the wait.
    const QDateTime until = platform::now().addMSecs(2LL * config_.staleMs + 1000);
    while (!takeFlag()) {
        if (platform::now() > until) return false;
        platform::sleepBlocking(kFlagPollMs);
    }
    return true;
}

// The condition on Detentore matters after a takeover: a slow server whose hold was displaced must
// not free the flag under its new holder.
void QueueServer::releaseFlag() {
    db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 1, Detentore = NULL WHERE ") + firstRow() +
                 QStringLiteral(" AND Detentore = ?"),
             {token_});
}

// The printer of a port: its kind ("PDF", "STAMPANTE", "ESCPOS") and where it is.
bool QueueServer::printerOf(int port, QString* kind, QString* where) const {
    const auto printer = config_.printers.find(port);
    // Port 0 is refused even when Porta0 is set, which readConfig does read.
    if (port <= 0 || printer == config_.printers.end()) return false;
    const QString target = printer->second;
    // Split at the first colon, so later ones stay in the target: "PDF:C:/Stampe" gives PDF and
    // "C:/Stampe". Without a colon the index is -1, for which left returns the whole text, and the
    // target is empty.
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    *kind = target.left(colon).toUpper();
    *where = colon >= 0 ? target.mid(colon + 1) : QString();
    return *kind == QLatin1String("PDF") || *kind == QLatin1String("STAMPANTE") || *kind == QLatin1String("ESCPOS");
}

namespace {

void writeDevice(const QString& where, const QByteArray& bytes) {
    QFile device(platform::localPath(where));
    // Append keeps what earlier jobs wrote when the target is a plain file.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Append))
        throw AppError(57, QStringLiteral("Device I/O error: ") + where);
    // QFile buffers its writes, so the flush is what brings a device failure out here, where it
    // can still become an error code.
    if (device.write(bytes) != bytes.size() || !device.flush())
        throw AppError(57, QStringLiteral("Device I/O error: ") + where);
}

// Logged as a device error: no printer must not raise the station's message box here.
int printerOff(int port) {
    // Called from catch blocks, where there is an error to log; it turns that error into the code
    // the job is settled with.
    AppError e = currentError();
    if (e.number == 20526) e.number = 57;
    TracciaErrore(e, kObject, QStringLiteral("Stampa porta ") + QString::number(port));
    return QueueServer::PrinterOff;
}

bool isDrawerJob(const QString& file) { return file.trimmed().compare(QLatin1String("CASSETTO"), Qt::CaseInsensitive) == 0; }

}  // namespace

int QueueServer::openDrawer(int port) {
    QString kind, where;
    if (!printerOf(port, &kind, &where)) return PortError;
    if (kind != QLatin1String("ESCPOS")) return 0;  // a file or system printer drives no drawer
    try {
        // The length is explicit because the third byte is zero.
        writeDevice(where, QByteArray("\x1bp\x00\x19\xfa", 5));
    } catch (...) {
        return printerOff(port);
    }
    return 0;
}

int QueueServer::print(const Job& job) {
    // Tested before the printer and the file, since such a job names no file and would otherwise
    // fail as one not found.
    if (isDrawerJob(job.file)) return openDrawer(job.port);
    QString kind, where;
    if (!printerOf(job.port, &kind, &where)) return PortError;
    printfile::PrintFile content;
    // Reading and printing have separate try blocks because they end in different codes: a failure
    // here is FileError and is about the job, a failure in the next block is PrinterOff and is
    // about the device.
    try {
        if (job.file.trimmed().isEmpty()) throw AppError(53, QStringLiteral("File not found"));
        // Only a regular file: a pipe or a device would hold the server for good.
        const QFileInfo info(platform::localPath(job.file));
        if (!info.exists()) throw AppError(53, QStringLiteral("File not found: ") + job.file);
        if (!info.isFile()) throw AppError(75, QStringLiteral("Not a file: ") + job.file);
        content = printfile::readPrintFile(job.file);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("Coda ") + job.file);
        return FileError;
    }
    try {
        if (kind == QLatin1String("PDF")) {
            const QString folder = platform::localPath(where);
            if (!QFileInfo(folder).isDir()) throw AppError(57, QStringLiteral("Device I/O error: ") + where);
            const QString base = QFileInfo(platform::localPath(job.file)).completeBaseName();
            const QString pdf = QDir(folder).filePath(base + QStringLiteral(".pdf"));
            const QString temp = pdf + QStringLiteral(".part");
            {
                // The inner block ends the surface's life before the rename below, so the finished
                // file is no longer held by its writer when it is moved.
                auto surface = openPdfSurface(temp);
                drawOn(*surface, content);
            }
            // QFile::rename does not replace an existing file, so an earlier PDF of the same name
            // has to go first.
            QFile::remove(pdf);
            if (!QFile::rename(temp, pdf)) throw AppError(75, QStringLiteral("Path/File access error: ") + pdf);
        } else if (kind == QLatin1String("STAMPANTE")) {
            auto surface = openSystemPrinter(where);
            drawOn(*surface, content);
        } else {
            writeDevice(where, escPos(content));
        }
    } catch (...) {
        return printerOff(job.port);
    }
    return 0;
}

void QueueServer::serveDrawerFile() {
    if (config_.programFolder.isEmpty()) return;
    const QString file = QDir(config_.programFolder).filePath(QStringLiteral("Cassetto.Ok"));
    const QFileInfo info(file);
    if (!info.exists()) return;
    try {
        int port = 0;
        if (info.isFile()) {
            // An empty file or a first line that is no number gives port 0, which is logged below
            // once the file has been removed, so a bad hand-over is reported a single time.
            const QStringList lines = platform::readLines(file);
            port = lines.isEmpty() ? 0 : lines.first().trimmed().toInt();
        }
        QFile::remove(file);  // handed over once, whatever the printer does
        if (port <= 0) throw AppError(13, QStringLiteral("Type mismatch: Cassetto.Ok"));
        // Writes the code directly, which is allowed because serveOnce calls this while it holds
        // the flag. Errors are caught here so that they do not cost the pass its print jobs.
        if (const int code = openDrawer(port))
            db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET Errore = ? WHERE ") + firstRow(), {code});
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("Cassetto"));
    }
}

void QueueServer::serveTerminals() {
    const auto known = [this](const QString& code) {
        return std::any_of(config_.terminals.begin(), config_.terminals.end(),
                           [&](const Config::Terminal& t) { return t.code == code; });
    };
    // The terminals in use; a new menu (Attiva cleared) is taken at once.
    for (const Config::Terminal& t : config_.terminals) {
        // Each terminal has its own try, so a failure on one is logged and the others are still
        // served.
        try {
            // The update count decides: 0 means the terminal has no row yet, and it is then
            // inserted with its room.
            if (db_.exec(QStringLiteral("UPDATE Tarvo240Attive SET Aggiornata = 1, Attiva = 1, Errore = 0 WHERE codicetarvo240 = ?"),
                         {t.code}) == 0)
                db_.exec(QStringLiteral("INSERT INTO Tarvo240Attive (codicetarvo240, sala, Aggiornata, Attiva, Errore) VALUES (?, ?, 1, 1, 0)"),
                         {t.code, t.room});
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Terminali"));
        }
    }
    // Commands, delivered in queue order.
    try {
        QSqlQuery q = db_.query(QStringLiteral("SELECT rowid, codicetarvo240, NumTavolo, CodCliente, ConfermaConto, Azzera, NomeFile "
                                               "FROM CodaComandiTR ORDER BY rowid"));
        // The commands are copied out before the loop below deletes rows from the table being
        // read.
        std::vector<std::pair<qint64, QStringList>> commands;
        while (q.next())
            commands.push_back({q.value(0).toLongLong(),
                                {q.value(1).toString().trimmed(), q.value(2).toString(), q.value(3).toString(),
                                 QString::number(q.value(4).toBool() ? 1 : 0), QString::number(q.value(5).toBool() ? 1 : 0),
                                 q.value(6).toString().trimmed()}});
        for (const auto& [id, c] : commands) {
            if (known(c[0])) {
                const QString folder = QDir(config_.terminalFolder).filePath(c[0]);
                QDir().mkpath(folder);
                // The terminal's code is dropped from the line: table 12, customer 00000, bill
                // confirmed, no reset and no file gives "12;00000;1;0;". The row is deleted only
                // after the append, so a command that could not be written stays for the next
                // pass, and as the try covers the whole loop, those behind it wait too and keep
                // their order.
                platform::appendLine(QDir(folder).filePath(QStringLiteral("Comandi.txt")), c.mid(1).join(QLatin1Char(';')));
            } else {
                TracciaErrore(AppError(ErrNo::FileNotFound, QStringLiteral("Terminale non attivo: ") + c[0]), kObject, QStringLiteral("Terminali"));
            }
            db_.exec(QStringLiteral("DELETE FROM CodaComandiTR WHERE rowid = ?"), {id});
        }
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("Terminali"));
    }
    // Requests of the terminals.
    for (const Config::Terminal& t : config_.terminals) {
        const QString file = QDir(QDir(config_.terminalFolder).filePath(t.code)).filePath(QStringLiteral("Richieste.txt"));
        if (!QFileInfo(file).isFile()) continue;
        try {
            const QStringList lines = platform::readLines(file);
            // Removed before the lines are acted on, so a request is not carried out a second time
            // on a later pass.
            QFile::remove(file);
            for (const QString& line : lines) {
                const QStringList f = line.split(QLatin1Char(';'));
                // value answers an empty text for a missing field, so a short line is no
                // out-of-range access; a DOCUMENTO line without its number sets 0.
                const QString kind = f.value(0).trimmed().toUpper();
                const QString room = f.value(1).trimmed(), table = f.value(2).trimmed();
                if (kind == QLatin1String("CONTO")) {
                    // A table that is not active yet gets a row of its own, with no order and no
                    // covers, so that its request for the bill is not lost.
                    if (db_.exec(QStringLiteral("UPDATE TavoliAttivi SET Conto = 1, Inviato = 0 WHERE Sala = ? AND TRIM(NumeroTavolo) = ?"),
                                 {room, table}) == 0)
                        db_.exec(QStringLiteral("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, NumeroCoperti, Fatt_Ric, "
                                                "CodCliente, codicetarvo240, Conto, Inviato) VALUES (?, 0, ?, 0, 0, '00000', ?, 1, 0)"),
                                 {table, room, t.code});
                } else if (kind == QLatin1String("DOCUMENTO")) {
                    db_.exec(QStringLiteral("UPDATE TavoliAttivi SET Fatt_Ric = ? WHERE Sala = ? AND TRIM(NumeroTavolo) = ?"),
                             {f.value(3).trimmed().toInt(), room, table});
                } else if (!line.trimmed().isEmpty()) {
                    TracciaErrore(AppError(13, QStringLiteral("Richiesta sconosciuta: ") + line), kObject, QStringLiteral("Terminali"));
                }
            }
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Terminali"));
        }
    }
}

void QueueServer::settleTakenJobs() {
    QSqlQuery q = db_.query(QStringLiteral("SELECT rowid, InStampa FROM CodaComandi WHERE COALESCE(InStampa, '') <> ''"));
    std::vector<std::pair<qint64, QString>> taken;
    while (q.next()) taken.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    std::vector<QString> gone;
    for (const auto& [id, holder] : taken) {
        try {
            settleTakenJob(id, holder);
            // A holder is listed after its job has been settled, because the file removed below is
            // what settleTakenJob decides by. It may be listed once for each of its jobs; removing
            // the file again does nothing.
            if (holder != token_ && !tokenAlive(holder)) gone.push_back(holder);
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Scrittura coda"));
        }
    }
    // What a gone server noted is settled now.
    for (const QString& holder : gone) QFile::remove(printedFile(holder));
    // Settling this server's own jobs took them out of unsettled_, so its file is rewritten to
    // match.
    if (std::any_of(taken.begin(), taken.end(), [this](const auto& t) { return t.second == token_; })) {
        try {
            notePrinted();
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Scrittura coda"));
        }
    }
}

void QueueServer::settleTakenJob(qint64 id, const QString& holder) {
    // serveOnce settles before it takes new jobs, so a job with this token comes from an earlier
    // pass that could not write its result.
    if (holder == token_) {
        // Taken by this server, its result not written: printed unless it failed.
        const auto result = unsettled_.find(id);
        // No recorded result counts as printed: the row is deleted rather than risk a second copy.
        if (result == unsettled_.end() || result->second == 0)
            db_.exec(QStringLiteral("DELETE FROM CodaComandi WHERE rowid = ?"), {id});
        else
            db_.exec(QStringLiteral("UPDATE CodaComandi SET errore = COALESCE(errore, 0) + 1, InStampa = NULL WHERE rowid = ?"), {id});
        unsettled_.erase(id);
    } else if (!tokenAlive(holder)) {
        const std::vector<qint64> printed = notedPrinted(printedFile(holder));
        if (std::find(printed.begin(), printed.end(), id) != printed.end()) {
            // Its server ended after printing it: it came out, and is settled as printed.
            db_.exec(QStringLiteral("DELETE FROM CodaComandi WHERE rowid = ? AND InStampa = ?"), {id, holder});
            return;
        }
        // Its server ended while printing it: whether it came out is unknown, so it is not printed
        // again on its own; the operator sees it among the failed jobs.
        db_.exec(QStringLiteral("UPDATE CodaComandi SET errore = ?, InStampa = NULL WHERE rowid = ?"), {kFailedJob + 1, id});
        // errore 16 lies just past the 15 that serveOnce selects up to, which is what keeps the
        // job out of later passes.
        db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET Errore = ? WHERE ") + firstRow(), {int(PrinterError)});
    }
}

QString QueueServer::printedFile(const QString& token) const {
    // The token contains colons, which Windows does not allow in file names, so a hash stands for
    // it. The name depends only on the token and the database folder, so another server can find
    // the file from the token left in InStampa.
    const QByteArray key = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(QFileInfo(platform::localPath(config_.database)).absolutePath())
        .filePath(QStringLiteral("MorvikST-") + QString::fromLatin1(key) + QStringLiteral(".stampati"));
}

void QueueServer::notePrinted() {
    QStringList ids;
    // Failed jobs are left out: another server takes a number in this file as proof that the job
    // was printed.
    for (const auto& [id, code] : unsettled_)
        if (code == 0) ids << QString::number(id);
    const QString file = printedFile(token_);
    if (ids.isEmpty()) {
        QFile::remove(file);
        return;
    }
    // Written whole under another name and put in place: the file is never seen half written.
    const QString temp = file + QStringLiteral(".part");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write((ids.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1()) < 0 ||
        !f.flush())
        throw AppError(75, QStringLiteral("Path/File access error: ") + temp);
    f.close();
    // On POSIX systems this rename replaces an existing file in one step, which QFile::rename
    // refuses to do.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0)
        throw AppError(75, QStringLiteral("Path/File access error: ") + file);
}

bool QueueServer::takeJob(qint64 id) {
    // The mark must still be empty at the moment it is set, so when two servers have read the same
    // job, one changes the row and the other gets false and passes over it.
    return db_.exec(QStringLiteral("UPDATE CodaComandi SET InStampa = ? WHERE rowid = ? AND COALESCE(InStampa, '') = ''"),
                    {token_, id}) == 1;
}

int QueueServer::serveOnce() {
    std::vector<Job> jobs;
    try {
        // Opened on the first pass that needs it; a failure answers -1 and the next pass tries
        // again.
        if (!db_.isOpen()) db_.open(config_.database);
        if (!takeFlag()) return -1;
        try {
            // Comes before the query so that a failed job put back in the queue here can be
            // selected in the same pass.
            settleTakenJobs();
            QSqlQuery q = db_.query(
                QStringLiteral("SELECT rowid, codicetarvo240, NomeFile, NumPorta FROM CodaComandi "
                               "WHERE COALESCE(errore, 0) <= ? AND COALESCE(InStampa, '') = '' ORDER BY rowid"),
                {kFailedJob});
            while (q.next())
                jobs.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
            serveDrawerFile();
            serveTerminals();
        } catch (...) {
            // Without this the flag would stay held by a running server, and others would have to
            // wait out the stale time.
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
        // Asked before the job is taken, so a stop leaves the remaining jobs unmarked for the next
        // server.
        if (stop_ && stop_()) break;
        // Taken before it is printed: once printed it is never printed again.
        try {
            if (!takeFlagWaiting()) return printed;
            bool taken = false;
            try {
                taken = takeJob(job.id);
            } catch (...) {
                releaseFlag();
                throw;
            }
            releaseFlag();
            if (!taken) continue;
        } catch (...) {
            TracciaErrore(currentError(), kObject, QStringLiteral("Scrittura coda"));
            return printed;
        }
        reachJobStage(QueueJobStage::Taken);
        // Runs with the flag free, since a slow printer would otherwise keep everyone off the
        // database long enough for the hold to look stale.
        const int code = print(job);
        // Kept before any step that can fail, because settleTakenJob relies on it if the result
        // cannot be written below.
        unsettled_[job.id] = code;
        if (code == 0) {
            ++printed;
            reachJobStage(QueueJobStage::Printed);
            // Noted before anything else: a server that ends from here on leaves it known printed.
            try {
                notePrinted();
            } catch (...) {
                // Only logged: the job is out already, and the database step below can still
                // settle it.
                TracciaErrore(currentError(), kObject, QStringLiteral("Scrittura coda"));
            }
            reachJobStage(QueueJobStage::Noted);
        }
        try {
            // The row keeps this server's token and unsettled_ keeps the code, which is all
            // settleTakenJobs needs.
            if (!takeFlagWaiting()) return printed;  // settled on a later pass
            try {
                if (code == 0) {
                    db_.exec(QStringLiteral("DELETE FROM CodaComandi WHERE rowid = ? AND InStampa = ?"), {job.id, token_});
                } else {
                    // The job stays eligible while errore is at most 15, so one that starts at 0
                    // and keeps failing is tried 16 times and then rests at 16.
                    db_.exec(QStringLiteral("UPDATE CodaComandi SET errore = COALESCE(errore, 0) + 1, InStampa = NULL "
                                            "WHERE rowid = ? AND InStampa = ?"),
                             {job.id, token_});
                    db_.exec(QStringLiteral("UPDATE DatiMorvik240 SET Errore = ? WHERE ") + firstRow(), {code});
                }
                // Erased only after the statements have succeeded; if one throws, the entry
                // remains for a later pass. The file is rewritten last, so a printed job stays
                // noted until its row is gone.
                unsettled_.erase(job.id);
                if (code == 0) notePrinted();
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
