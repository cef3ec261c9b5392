#include "core/data/stationlocks.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/atomicrename.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processrecord.h"

#include "platform/unitofwork.h"

#include <QCoreApplication>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <utility>

std::function<void(SemaphoreStage)> semaphoreStageHook;

namespace {

void reachSemaphoreStage(SemaphoreStage s) {
    if (semaphoreStageHook) semaphoreStageHook(s);
}

constexpr int kSemaphoreWaits = 1400;
constexpr int kSemaphorePauseMs = 10;
constexpr int kFlagWaits = 400;
constexpr int kFlagPauseMs = 1;
// The longest a take waits for a hold it cannot take over (the whole wait of the semaphore): then
// it goes on without the flag, the hold staying its holder's.
constexpr int kFlagLongestWaits = kSemaphoreWaits * kSemaphorePauseMs / kFlagPauseMs;
constexpr int kReopenPauseMs = 400;
constexpr int kMaxFailedOpens = 2;

QString semaphoreFile(const char* name) {
    return platform::localPath(station().databaseFolder() + "\\" + QLatin1String(name));
}
QString okFile() { return semaphoreFile("Semaforo.Ok"); }
QString nokFile() { return semaphoreFile("Semaforo.NOk"); }

bool exists(const QString& f) { return QFileInfo(f).isFile(); }

void createEmpty(const QString& f) {
    QFile file(f);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(75, QStringLiteral("Path/File access error: ") + f);
}

const QString kFlagObject = QStringLiteral("ZAA errore in apertura.");
const QString kFirstRow = platform::firstRowCondition(QStringLiteral("DatiMorvik240"));

}  // namespace

namespace {

// The record of this process's current hold of the semaphore; empty when it holds none.
QString& semaphoreHold() {
    static QString record;
    return record;
}

// The holder is written into a file stamped now: the stamp tells when the hold was taken.
void writeHolder(const QString& f, const QString& record) {
    QFile file(f);
    // The time is set once the record is written out, or the write would stamp it again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(record.toUtf8()) < 0 || !file.flush() ||
        !file.setFileTime(platform::now(), QFileDevice::FileModificationTime))
        throw AppError(75, QStringLiteral("Path/File access error: ") + f);
}

QString readHolder(const QString& f) {
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString newHoldRecord() {
    static quint64 serial = 0;
    return platform::thisProcessRecord() + QStringLiteral(" %1 %2").arg(station().name).arg(++serial);
}

// The record's process part (host, pid, start time) without the station and serial.
QString processPart(const QString& record) { return record.section(QLatin1Char(' '), 0, 2); }

bool holderGone(const QString& holder) { return !holder.isEmpty() && platform::recordedProcessGone(processPart(holder)); }

// This process's own name for a hold on its way in or out: of the stations of the site (each
// machine its own host name) no other one uses it.
QString privateHoldFile() {
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    return nokFile() + QStringLiteral(".%1-%2").arg(host).arg(QCoreApplication::applicationPid());
}

// Puts this hold in place: Semaforo.NOk appears with its holder already written, and only where
// no hold is (of two stations that saw it free only one gets it).
bool placeHold(const QString& record) {
    const QString mine = privateHoldFile();
    writeHolder(mine, record);
    if (platform::renameNoReplace(mine, nokFile()) == platform::RenameResult::Done) return true;
    QFile::remove(mine);
    return false;
}

// Replaces the hold of a holder that is gone with this one. Its file is locked meanwhile, so of
// several stations that found it gone only one replaces it, and only while it is still that hold.
bool takeOverHold(const QString& gone, const QString& record) {
    const QByteArray nok = QFile::encodeName(nokFile());
    const int fd = ::open(nok.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool replaced = false;
    struct stat opened {}, current {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::stat(nok.constData(), &current) == 0 &&
        opened.st_ino == current.st_ino && opened.st_dev == current.st_dev && readHolder(nokFile()) == gone) {
        const QString mine = privateHoldFile();
        writeHolder(mine, record);
        try {
            platform::renameReplacing(mine, nokFile());
            replaced = true;
        } catch (...) {
            QFile::remove(mine);
        }
    }
    ::close(fd);
    if (replaced)
        TracciaErrore(AppError(0, QString()), station().name + "-Semaforo ripreso",
                      QStringLiteral("Postazione non attiva: ") + gone.section(QLatin1Char(' '), 3, 3));
    return replaced;
}

// Gives back this process's hold: the free file first (for the stations that wait for it), then
// the hold claimed under this process's own name and dropped once it is checked to be this hold.
// A hold that is not this one (the start-up of a station freed the semaphore and another took it)
// is put back.
void giveBackHold(const QString& mine) {
    if (!exists(okFile())) createEmpty(okFile());
    reachSemaphoreStage(SemaphoreStage::ReleasedBeforeRename);
    const QString claimed = privateHoldFile();
    if (platform::renameNoReplace(nokFile(), claimed) != platform::RenameResult::Done) return;
    if (readHolder(claimed) == mine) {
        QFile::remove(claimed);
        return;
    }
    if (platform::renameNoReplace(claimed, nokFile()) != platform::RenameResult::Done) QFile::remove(claimed);
}

// The waiter is told of a wait that lasts longer than this many waits.
constexpr int kNoticeAfterWaits = 100;

SemaphoreWaitNotice& waitNotice() {
    static SemaphoreWaitNotice n;
    return n;
}

// Tells the waiter what the station waits for while a take waits, and that it ended.
class WaitTold {
public:
    ~WaitTold() {
        if (told_ && waitNotice()) waitNotice()(false, QString());
    }
    void waiting(int waits, const QString& holder) {
        if (waits < kNoticeAfterWaits || !waitNotice()) return;
        const QString who = holder.section(QLatin1Char(' '), 3, 3);
        if (told_ && who == who_) return;
        told_ = true;
        who_ = who;
        waitNotice()(true, who);
    }

private:
    bool told_ = false;
    QString who_;
};

}  // namespace

void setSemaphoreWaitNotice(SemaphoreWaitNotice notice) { waitNotice() = std::move(notice); }

bool BloccaSemaforo(int& limite) {
    WaitTold told;
    try {
        if (!exists(okFile()) && !exists(nokFile())) createEmpty(okFile());
        limite = kSemaphoreWaits;
        const QString record = newHoldRecord();
        const auto taken = [&] {
            semaphoreHold() = record;
            reachSemaphoreStage(SemaphoreStage::TakenBeforeHolder);
            QFile::remove(okFile());
            return true;
        };
        // Free while no hold is in place (Semaforo.Ok beside it is a take or a release under way).
        for (int waits = 0; waits < limite; ++waits) {
            if (!exists(nokFile())) {
                if (placeHold(record)) return taken();
            } else if (waits % 100 == 0) {
                // A holder that is gone holds nobody up; a live one, or one of another machine, is
                // waited for.
                const QString holder = readHolder(nokFile());
                if (holderGone(holder) && takeOverHold(holder, record)) return taken();
                told.waiting(waits, holder);
            }
            platform::pause(kSemaphorePauseMs);
        }
        TracciaErrore(AppError(0, QString()), station().name + "-Semaforo occupato!", QStringLiteral("dbRETE Blocco x circa 3 sec."));
        return false;
    } catch (...) {
        TracciaErrore(currentError(), station().name, QStringLiteral(" **** File .Ok NON TROVATO *****"));
        return false;
    }
}

void SbloccaSemaforo() {
    platform::sleepBlocking(50);
    const QString mine = std::exchange(semaphoreHold(), QString());
    try {
        if (exists(nokFile())) {
            // Another hold (another station's, or one that replaced this process's) stays.
            if (!mine.isEmpty() && readHolder(nokFile()) == mine) giveBackHold(mine);
            return;
        }
        if (exists(okFile())) return;
        createEmpty(okFile());
    } catch (...) {
        TracciaErrore(currentError(), station().computerName, QStringLiteral(" **** File .NOk non trovato in SBLOCCADB ****"));
        try {
            if (!exists(okFile())) createEmpty(okFile());
        } catch (...) {
        }
    }
}

void releaseSemaphoreHold() {
    if (!semaphoreHold().isEmpty()) SbloccaSemaforo();
}

namespace {

constexpr int kDeadTurnPolls = 20;  // polls of a free flag nobody takes before a turn is passed over

// The token of this process's current hold of the flag; empty when it holds none.
QString& ownHold() {
    static QString token;
    return token;
}

// A hold of the flag names its holder as one of the semaphore does (machine, process, station).
QString newHoldToken() { return newHoldRecord(); }

QString flagSql(const QString& set, const QString& condition = QString()) {
    return QStringLiteral("UPDATE DatiMorvik240 SET ") + set + QStringLiteral(" WHERE ") + kFirstRow + condition;
}

// The waiter's ticket: the next number of the line.
qint64 drawTicket(platform::UnitOfWork& uow) {
    if (uow.exec(flagSql(QStringLiteral("Biglietto = COALESCE(Biglietto, 0) + 1"))) == 0)
        throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    return uow.scalar(QStringLiteral("SELECT Biglietto FROM DatiMorvik240 WHERE ") + kFirstRow).toLongLong() - 1;
}

const QString kTake = QStringLiteral("dbaccessibile = 0, Detentore = ?, Turno = COALESCE(Turno, 0) + 1");
const QString kTakeInTurn = QStringLiteral(" AND dbaccessibile <> 0 AND COALESCE(Turno, 0) >= ?");

// Draws the ticket and, in the same commit, takes the flag when it is free and the ticket's turn
// has come (the common case: one commit instead of two). The ticket stands either way.
bool drawTicketAndTake(const QString& token, qint64* ticket) {
    platform::UnitOfWork uow(DbTarvo);
    *ticket = drawTicket(uow);
    const bool taken = uow.exec(flagSql(kTake, kTakeInTurn), {token, *ticket}) == 1;
    uow.commit();
    return taken;
}

}  // namespace

void BloccaDb() {
    const QString token = newHoldToken();
    WaitTold told;
    int waits = 0, failedOpens = 0, freePolls = 0, waited = 0;
    int sameHoldWaits = 0;  // waits on one hold, unchanged and never freed
    bool ticketDrawn = false, waitLogged = false, unreadable = false;
    qint64 ticket = 0;
    QString holder;  // the hold the wait is on; a new hold starts the wait again
    std::optional<std::pair<QString, qint64>> sameHold;  // that hold's holder and turn
    for (;;) {
        try {
            // Test and set in one statement, in the order of the tickets: of two stations that
            // find the flag free only one changes it.
            bool taken = false;
            if (!ticketDrawn) {
                taken = drawTicketAndTake(token, &ticket);
                ticketDrawn = true;
            } else {
                taken = DbTarvo.exec(flagSql(kTake, kTakeInTurn), {token, ticket}) == 1;
            }
            if (taken) {
                ownHold() = token;
                return;
            }
        } catch (...) {
            TracciaErrore(currentError(), kFlagObject, QStringLiteral("Err. apertura dbTarvo"));
            ++failedOpens;
            platform::pause(kReopenPauseMs);
            if (failedOpens <= kMaxFailedOpens) continue;
            break;
        }
        try {
            // Not taken: held, another ticket's turn, or a flag that cannot be read (null, no row).
            unreadable = true;
            QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT dbaccessibile, Detentore, Turno FROM DatiMorvik240 WHERE ") + kFirstRow);
            if (!q.next()) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
            const QVariant flag = q.value(0);
            const QString heldBy = q.value(1).toString();
            const qint64 turn = q.value(2).toLongLong();
            q.finish();
            if (flag.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            unreadable = false;
            if (flag.toInt() != 0) {
                sameHold.reset();
                sameHoldWaits = 0;
                // Free, but the turn of a waiter that is gone: pass over it.
                if (++freePolls >= kDeadTurnPolls) {
                    DbTarvo.exec(flagSql(QStringLiteral("Turno = ?"), QStringLiteral(" AND COALESCE(Turno, 0) = ? AND dbaccessibile <> 0")),
                                 {turn + 1, turn});
                    freePolls = 0;
                }
            } else {
                freePolls = 0;
                if (heldBy != holder) {
                    holder = heldBy;
                    waits = 0;
                }
                if (sameHold != std::pair{heldBy, turn}) {
                    sameHold = std::pair{heldBy, turn};
                    sameHoldWaits = 0;
                }
                // The hold of a program of this machine that is gone holds nobody up: taken over,
                // of several waiters by the one whose statement still finds that hold.
                if (holderGone(heldBy) &&
                    DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND dbaccessibile = 0 AND Detentore = ?")), {token, heldBy}) == 1) {
                    TracciaErrore(AppError(0, QString()), station().name + "-Blocco ripreso",
                                  QStringLiteral("Postazione non attiva: ") + heldBy.section(QLatin1Char(' '), 3, 3));
                    ownHold() = token;
                    return;
                }
            }
        } catch (...) {
            TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrLettura- TimeOut"));
        }
        if (waits >= kFlagWaits) {
            if (unreadable) {
                // A flag that cannot be read (null, no row) is nobody's hold: set to taken after the
                // wait.
                try {
                    if (DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND dbaccessibile IS NULL")), {token}) != 1)
                        throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
                    TracciaErrore(AppError(0, QString()), QStringLiteral("Attenzione!"), QStringLiteral("db Blocco TRASMISSIONE x 5-6 Sec"));
                    ownHold() = token;
                } catch (...) {
                    TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrWrite- TimeOut"));
                }
                return;
            }
            // A holder of another machine, or one that names nobody, is waited for: the wait goes
            // on, logged once and told on screen.
            if (!std::exchange(waitLogged, true))
                TracciaErrore(AppError(0, QString()), QStringLiteral("Attenzione!"), QStringLiteral("db Blocco TRASMISSIONE x 5-6 Sec"));
            told.waiting(kNoticeAfterWaits, holder);
            // One hold, never freed nor passed on through the whole longest wait, is nobody's any
            // more (its holder stopped on another machine, or the terminal program left it): taken
            // anyway, as a take always ends with the flag. Of several waiters the one whose
            // statement still finds that very hold takes it.
            if (sameHold && sameHoldWaits >= kFlagLongestWaits) {
                try {
                    if (DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND dbaccessibile = 0 AND COALESCE(Detentore, '') = ? "
                                                                   "AND COALESCE(Turno, 0) = ?")),
                                     {token, sameHold->first, sameHold->second}) == 1) {
                        ownHold() = token;
                        return;
                    }
                } catch (...) {
                    TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrWrite- TimeOut"));
                    return;
                }
            }
            if (waited >= kFlagLongestWaits) {
                TracciaErrore(AppError(0, QString()), kFlagObject, QStringLiteral("BloccaDb ErrTest- TimeOut"));
                return;
            }
        }
        platform::pause(kFlagPauseMs);
        ++waits;
        ++waited;
        if (sameHold) ++sameHoldWaits;
    }
    // The database cannot be reached: the write is tried once and logged (a hold found there
    // meanwhile stays).
    try {
        if (DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND COALESCE(dbaccessibile, 1) <> 0")), {token}) == 0)
            throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
        ownHold() = token;
    } catch (...) {
        TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrWrite- TimeOut"));
    }
}

void SbloccaDb() {
    try {
        // Only this process's own hold: a hold that was broken by a forced take is the taker's now.
        const QString token = std::exchange(ownHold(), QString());
        if (DbTarvo.exec(flagSql(QStringLiteral("dbaccessibile = 1, Detentore = NULL"),
                                 QStringLiteral(" AND dbaccessibile = 0 AND Detentore = ?")),
                         {token}) == 0 &&
            !DbTarvo.scalar(QStringLiteral("SELECT COUNT(*) FROM DatiMorvik240")).toInt())
            throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Sblock"), QStringLiteral("SbloccaDb"));
    }
}

std::function<void(ProgramLockStage)> programLockStageHook;

ProgramLockFile::ProgramLockFile(const QString& fileName) : fileName_(fileName) {}

ProgramLockFile::~ProgramLockFile() { unlock(); }

void ProgramLockFile::unlock() {
    if (fd_ < 0) return;
    // Still locked by this process, so nobody else can have replaced it: the name is removed only
    // while it is this file.
    const QByteArray name = QFile::encodeName(fileName_);
    struct stat mine {}, current {};
    if (::fstat(fd_, &mine) == 0 && ::stat(name.constData(), &current) == 0 && mine.st_ino == current.st_ino &&
        mine.st_dev == current.st_dev)
        ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

namespace {

void reachProgramLockStage(ProgramLockStage s) {
    if (programLockStageHook) programLockStageHook(s);
}

// The contents the lock names its holder with (as the lock files of Qt programs do): process id,
// program name, machine name.
QByteArray lockContents() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QCoreApplication::applicationName().toUtf8() +
           '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Removes a lock file that no live program holds (its holder keeps it locked as long as it runs;
// a file shows under the lock's name only once it is locked). False when it is held, or gone or
// changed meanwhile.
bool removeLeftLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {}, current {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &current) == 0 &&
        opened.st_ino == current.st_ino && opened.st_dev == current.st_dev)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

ProgramLock ProgramLockFile::tryLock() {
    if (fd_ >= 0) return ProgramLock::Taken;
    // Written and locked under a name of this process first, then put under the lock's name only
    // where no other file is: the lock never shows unlocked or naming nobody.
    const QString mine = fileName_ + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    const QByteArray own = QFile::encodeName(mine), name = QFile::encodeName(fileName_);
    const int fd = ::open(own.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = errno == EACCES || errno == EPERM || errno == EROFS ? QLockFile::PermissionError : QLockFile::UnknownError;
        return ProgramLock::CannotWrite;
    }
    const QByteArray contents = lockContents();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, contents.constData(), contents.size()) != contents.size()) {
        error_ = QLockFile::UnknownError;
        ::close(fd);
        ::unlink(own.constData());
        return ProgramLock::CannotWrite;
    }
    reachProgramLockStage(ProgramLockStage::BeforeLinked);
    const int linked = ::link(own.constData(), name.constData());
    const int linkError = errno;
    ::unlink(own.constData());
    if (linked == 0) {
        fd_ = fd;
        error_ = QLockFile::NoError;
        return ProgramLock::Taken;
    }
    ::close(fd);
    if (linkError == EEXIST) {
        error_ = QLockFile::LockFailedError;
        return ProgramLock::HeldByAnother;
    }
    error_ = linkError == EACCES || linkError == EPERM || linkError == EROFS ? QLockFile::PermissionError : QLockFile::UnknownError;
    return ProgramLock::CannotWrite;
}

ProgramLock takeProgramLock(ProgramLockFile& lock, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const ProgramLock taken = lock.tryLock();
        if (taken != ProgramLock::HeldByAnother) return taken;
        if (removeLeftLock(lock.fileName())) {
            TracciaErrore(AppError(0, QString()), QFileInfo(lock.fileName()).fileName(), QStringLiteral("Blocco senza titolare ripreso"));
            continue;
        }
        if (waited.elapsed() >= waitMs) return ProgramLock::HeldByAnother;
        QThread::msleep(50);  // another process's file: real time, whatever the station's clock
    }
}
