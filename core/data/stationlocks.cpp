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
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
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
constexpr int kReopenPauseMs = 400;
constexpr int kMaxFailedOpens = 2;
// A hold unchanged through a whole wait and older than this is one a stopped station left (the
// start-up clears such a hold too); holds last only around a few writes.
constexpr qint64 kStaleHoldSeconds = 5 * 60;
// The longest a confirm or a bill holds the semaphore: a whole wait of the others. A holder is
// written the moment the semaphore is taken, so a file left empty (or unreadable) that long, and
// through a whole wait, is the trace of a station stopped between its rename and its write.
constexpr qint64 kLongestHoldSeconds = qint64(kSemaphoreWaits) * kSemaphorePauseMs / 1000;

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

// A holder is written into Semaforo.NOk and the file stamped now: a rename keeps the old time,
// and the start-up of other stations judges a hold stale by it.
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

// A hold left by a holder that is gone: one of this machine whose process ended, or one that
// stayed the same through the whole wait and is older than a start-up would keep.
bool staleHold(const QString& holder, const QString& seenAtStart) {
    if (!holder.isEmpty() && platform::recordedProcessGone(processPart(holder))) return true;
    if (holder != seenAtStart) return false;
    const QDateTime stamped = QFileInfo(nokFile()).lastModified();
    const qint64 oldest = holder.isEmpty() ? kLongestHoldSeconds : kStaleHoldSeconds;
    return stamped.isValid() && stamped.secsTo(platform::now()) > oldest;
}

// Takes over a stale hold: the file is claimed under a name of this hold alone (of two waiters
// only one renames it), checked to be still that hold, written with this hold and put back.
bool takeOverHold(const QString& stale, const QString& record) {
    const QString claimed = nokFile() + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
    if (platform::renameNoReplace(nokFile(), claimed) != platform::RenameResult::Done) return false;
    if (readHolder(claimed) != stale) {
        platform::renameNoReplace(claimed, nokFile());
        return false;
    }
    writeHolder(claimed, record);
    if (platform::renameNoReplace(claimed, nokFile()) != platform::RenameResult::Done) {
        QFile::remove(claimed);
        return false;
    }
    TracciaErrore(AppError(0, QString()), station().name + "-Semaforo ripreso",
                  QStringLiteral("Postazione non attiva: ") + stale.section(QLatin1Char(' '), 3, 3));
    return true;
}

}  // namespace

namespace {

// A taker writes its holder the moment it has renamed the file, a release renames the emptied file
// at once: a Semaforo.NOk that stays empty this many waits was left by a station stopped between
// the two.
constexpr int kEmptyHolderWaits = 200;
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

// Removes a Semaforo.NOk left by a holder that is gone, found beside Semaforo.Ok: claimed under a
// name of this process alone and removed when it is still that hold.
bool dropLeftHold(const QString& stale) {
    const QString claimed = nokFile() + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
    if (platform::renameNoReplace(nokFile(), claimed) != platform::RenameResult::Done) return false;
    if (readHolder(claimed) != stale) {
        platform::renameNoReplace(claimed, nokFile());
        return false;
    }
    QFile::remove(claimed);
    TracciaErrore(AppError(0, QString()), station().name + "-Semaforo ripreso",
                  QStringLiteral("Semaforo.Ok e Semaforo.NOk insieme; postazione non attiva: ") + stale.section(QLatin1Char(' '), 3, 3));
    return true;
}

}  // namespace

void setSemaphoreWaitNotice(SemaphoreWaitNotice notice) { waitNotice() = std::move(notice); }

bool BloccaSemaforo(int& limite) {
    WaitTold told;
    try {
        if (!exists(okFile()) && !exists(nokFile())) createEmpty(okFile());
        limite = kSemaphoreWaits;
        int waits = 0;
        int emptySince = -1;  // the wait at which Semaforo.NOk was first seen empty
        const QString record = newHoldRecord();
        const QString seenAtStart = readHolder(nokFile());
        const auto takenOver = [&](const QString& holder) {
            if (!takeOverHold(holder, record)) return false;
            semaphoreHold() = record;
            return true;
        };
        for (;;) {
            while (!exists(okFile()) && waits < limite) {
                // A holder that is gone holds nobody up; nor does a file left naming nobody.
                if (waits % 100 == 0) {
                    const QString holder = readHolder(nokFile());
                    if (platform::recordedProcessGone(processPart(holder)) && takenOver(holder)) return true;
                    if (!holder.isEmpty() || !exists(nokFile())) {
                        emptySince = -1;
                    } else if (emptySince < 0) {
                        emptySince = waits;
                    } else if (waits - emptySince >= kEmptyHolderWaits && takenOver(holder)) {
                        return true;
                    }
                    told.waiting(waits, holder);
                }
                platform::pause(kSemaphorePauseMs);
                ++waits;
            }
            if (waits >= limite) break;
            const platform::RenameResult taken = platform::renameNoReplace(okFile(), nokFile());
            if (taken == platform::RenameResult::Done) {
                reachSemaphoreStage(SemaphoreStage::TakenBeforeHolder);
                writeHolder(nokFile(), record);
                semaphoreHold() = record;
                return true;
            }
            if (taken == platform::RenameResult::TargetExists) {
                // Both files: a hold left by a station that is gone (or naming none) is dropped and
                // the take tried again; a live hold is waited for, its release mends the pair.
                const QString holder = readHolder(nokFile());
                const bool left = holder.isEmpty() || platform::recordedProcessGone(processPart(holder)) ||
                                  staleHold(holder, seenAtStart);
                if (left && dropLeftHold(holder)) continue;
                if (waits % 100 == 0) told.waiting(waits, holder);
                platform::pause(kSemaphorePauseMs);
                if (++waits >= limite) break;
                continue;
            }
            // Another station took it first: wait for it within the same budget.
        }
        if (!exists(okFile())) {
            const QString holder = readHolder(nokFile());
            if (staleHold(holder, seenAtStart) && takenOver(holder)) return true;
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
            // Another hold (taken over from this process, or another station's) stays; a release
            // mends a semaphore left with both files.
            const QString holder = readHolder(nokFile());
            if ((!mine.isEmpty() && holder == mine) || exists(okFile())) {
                // Freed without a holder: the next taker's file never names a holder of before.
                createEmpty(nokFile());
                reachSemaphoreStage(SemaphoreStage::ReleasedBeforeRename);
                platform::renameReplacing(nokFile(), okFile());
            }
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

QString newHoldToken() {
    static quint64 serial = 0;
    return QStringLiteral("%1:%2:%3").arg(station().name).arg(QCoreApplication::applicationPid()).arg(++serial);
}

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
    int waits = 0, failedOpens = 0, freePolls = 0;
    bool ticketDrawn = false;
    qint64 ticket = 0;
    QString holder;  // the hold the wait is on; a new hold starts the wait again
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
            QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT dbaccessibile, Detentore, Turno FROM DatiMorvik240 WHERE ") + kFirstRow);
            if (!q.next()) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
            const QVariant flag = q.value(0);
            const QString heldBy = q.value(1).toString();
            const qint64 turn = q.value(2).toLongLong();
            q.finish();
            if (flag.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            if (flag.toInt() != 0) {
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
            }
        } catch (...) {
            TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrLettura- TimeOut"));
        }
        if (waits >= kFlagWaits) {
            // Taken anyway, but only a hold that stayed the same through the whole wait.
            try {
                const QString stale = holder.isNull() ? QStringLiteral("") : holder;
                if (DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND COALESCE(Detentore, '') = ?")), {token, stale}) == 1) {
                    TracciaErrore(AppError(0, QString()), QStringLiteral("Attenzione!"), QStringLiteral("db Blocco TRASMISSIONE x 5-6 Sec"));
                    ownHold() = token;
                    return;
                }
                QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT Detentore FROM DatiMorvik240 WHERE ") + kFirstRow);
                if (!q.next()) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
                if (q.value(0).toString() == stale) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
            } catch (...) {
                TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrWrite- TimeOut"));
                return;
            }
            waits = 0;  // another station took it meanwhile: its hold is not stale
            continue;
        }
        platform::pause(kFlagPauseMs);
        ++waits;
    }
    // The database cannot be reached: the write is tried once and logged.
    try {
        if (DbTarvo.exec(flagSql(kTake), {token}) == 0)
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

namespace {

// A holder creates its lock file and locks it in one breath: an unlocked file naming nobody that
// is this old was left by a program that stopped before writing it.
constexpr qint64 kNamelessLockAgeMs = 1000;

enum class Nameless { No, Removed, TooYoung };

// Removes a lock file that names no holder when no live program holds it.
Nameless removeNamelessLock(const QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app)) return Nameless::No;  // named: the lock judges it
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return Nameless::No;  // gone meanwhile, or not ours to remove
    Nameless result = Nameless::No;
    struct stat opened {}, current {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &current) == 0 &&
        opened.st_ino == current.st_ino && opened.st_dev == current.st_dev && !lock.getLockInfo(&pid, &host, &app)) {
        const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < kNamelessLockAgeMs) result = Nameless::TooYoung;
        else if (::unlink(name.constData()) == 0) result = Nameless::Removed;
    }
    ::close(fd);
    return result;
}

}  // namespace

ProgramLock takeProgramLock(QLockFile& lock, int waitMs) {
    lock.setStaleLockTime(0);  // stale only when its process is gone
    const QString path = lock.fileName();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock.tryLock(0)) return ProgramLock::Taken;
        if (lock.error() != QLockFile::LockFailedError) return ProgramLock::CannotWrite;
        const Nameless nameless = removeNamelessLock(lock, path);
        if (nameless == Nameless::Removed) {
            TracciaErrore(AppError(0, QString()), QFileInfo(path).fileName(), QStringLiteral("Blocco senza titolare ripreso"));
            continue;
        }
        if (nameless != Nameless::TooYoung && waited.elapsed() >= waitMs) return ProgramLock::HeldByAnother;
        QThread::msleep(50);  // another process's file: real time, whatever the station's clock
    }
}
