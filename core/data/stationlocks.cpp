#include "core/data/stationlocks.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/atomicrename.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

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

void BloccaDb() {
    int waits = 0, failedOpens = 0;
    bool timedOut = true;
    for (;;) {
        try {
            // Test and set in one statement: of two stations that find the flag free only one
            // changes it.
            if (DbTarvo.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0 WHERE ") + kFirstRow +
                             QStringLiteral(" AND dbaccessibile <> 0")) == 1)
                return;
        } catch (...) {
            TracciaErrore(currentError(), kFlagObject, QStringLiteral("Err. apertura dbTarvo"));
            ++failedOpens;
            platform::pause(kReopenPauseMs);
            if (failedOpens <= kMaxFailedOpens) continue;
            timedOut = false;
            break;
        }
        try {
            // Not taken: held by another, or a flag that cannot be read (null, no row).
            const QVariant v = DbTarvo.scalar(QStringLiteral("SELECT dbaccessibile FROM DatiMorvik240 WHERE ") + kFirstRow);
            if (!v.isValid()) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
            if (v.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
        } catch (...) {
            TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrLettura- TimeOut"));
        }
        if (waits >= kFlagWaits) break;
        platform::pause(kFlagPauseMs);
        ++waits;
    }
    if (timedOut) TracciaErrore(AppError(0, QString()), QStringLiteral("Attenzione!"), QStringLiteral("db Blocco TRASMISSIONE x 5-6 Sec"));
    try {
        if (DbTarvo.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 0 WHERE ") + kFirstRow) == 0)
            throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    } catch (...) {
        TracciaErrore(currentError(), kFlagObject, QStringLiteral("BloccaDb ErrWrite- TimeOut"));
    }
}

void SbloccaDb() {
    try {
        if (DbTarvo.exec(QStringLiteral("UPDATE DatiMorvik240 SET dbaccessibile = 1 WHERE ") + kFirstRow +
                         QStringLiteral(" AND dbaccessibile = 0")) == 0 &&
            !DbTarvo.scalar(QStringLiteral("SELECT COUNT(*) FROM DatiMorvik240")).toInt())
            throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Sblock"), QStringLiteral("SbloccaDb"));
    }
}
