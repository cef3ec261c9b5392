#include "core/data/stationlocks.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/atomicrename.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include "platform/unitofwork.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <utility>

namespace {

constexpr int kSemaphoreWaits = 1400;
constexpr int kSemaphorePauseMs = 10;
constexpr int kFlagWaits = 400;
constexpr int kFlagPauseMs = 1;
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

bool BloccaSemaforo(int& limite) {
    try {
        if (!exists(okFile()) && !exists(nokFile())) createEmpty(okFile());
        limite = kSemaphoreWaits;
        int waits = 0;
        for (;;) {
            while (!exists(okFile()) && waits < limite) {
                platform::pause(kSemaphorePauseMs);
                ++waits;
            }
            if (waits >= limite) break;
            const platform::RenameResult taken = platform::renameNoReplace(okFile(), nokFile());
            if (taken == platform::RenameResult::Done) {
                // A rename keeps the old time; the start-up of other stations judges a hold stale by it.
                QFile(nokFile()).setFileTime(platform::now(), QFileDevice::FileModificationTime);
                return true;
            }
            // Both files present: a broken semaphore, which only a release mends.
            if (taken == platform::RenameResult::TargetExists)
                throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found"));
            // Another station took it first: wait for it within the same budget.
        }
        TracciaErrore(AppError(0, QString()), station().name + "-Semaforo occupato!", QStringLiteral("dbRETE Blocco x circa 3 sec."));
        // Marks the semaphore taken for the caller's release; not when it just came free, which
        // would leave both files and refuse every later take.
        if (!exists(okFile())) createEmpty(nokFile());
        return false;
    } catch (...) {
        TracciaErrore(currentError(), station().name, QStringLiteral(" **** File .Ok NON TROVATO *****"));
        return false;
    }
}

void SbloccaSemaforo() {
    platform::sleepBlocking(50);
    try {
        if (exists(nokFile())) {
            // Replaces a stray "Semaforo.Ok" too: the semaphore ends up free with one file.
            platform::renameReplacing(nokFile(), okFile());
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
qint64 drawTicket() {
    platform::UnitOfWork uow(DbTarvo);
    if (uow.exec(flagSql(QStringLiteral("Biglietto = COALESCE(Biglietto, 0) + 1"))) == 0)
        throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    const qint64 ticket = uow.scalar(QStringLiteral("SELECT Biglietto FROM DatiMorvik240 WHERE ") + kFirstRow).toLongLong() - 1;
    uow.commit();
    return ticket;
}

const QString kTake = QStringLiteral("dbaccessibile = 0, Detentore = ?, Turno = COALESCE(Turno, 0) + 1");

}  // namespace

void BloccaDb() {
    const QString token = newHoldToken();
    int waits = 0, failedOpens = 0, freePolls = 0;
    bool ticketDrawn = false;
    qint64 ticket = 0;
    QString holder;  // the hold the wait is on; a new hold starts the wait again
    for (;;) {
        try {
            if (!ticketDrawn) {
                ticket = drawTicket();
                ticketDrawn = true;
            }
            // Test and set in one statement, in the order of the tickets: of two stations that
            // find the flag free only one changes it.
            if (DbTarvo.exec(flagSql(kTake, QStringLiteral(" AND dbaccessibile <> 0 AND COALESCE(Turno, 0) >= ?")),
                             {token, ticket}) == 1) {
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
