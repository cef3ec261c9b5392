#include "restaurant/base/tableopenlock.h"
#include "core/base/messages.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/stationsettings.h"
#include "platform/inifile.h"
#include "platform/processrecord.h"

namespace {

const QString kSection = QStringLiteral("CodTavolo");
// Who holds an "Open" entry: the program (machine, process) that took it.
const QString kHolderSection = QStringLiteral("CodTavoloPostazione");

QString listeIni() { return station().databaseRoot + QStringLiteral("\\Liste.ini"); }

bool isOpen(const QString& value) { return value.toUpper() == QLatin1String("OPEN"); }

void reachTableLockStage(TableLockStage s) {
    if (tableLockStageHook) tableLockStageHook(s);
}

}  // namespace

std::function<void(TableLockStage)> tableLockStageHook;

bool takeTableLock(const QString& table) {
    const QString me = platform::thisProcessRecord();
    // Another station may change the entry between the read and the set: read again and retry.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString current = platform::ini::read(listeIni(), kSection, table, QString());
        const QString holder = platform::ini::read(listeIni(), kHolderSection, table, QString());
        if (isOpen(current)) {
            // Left open by a station whose program is gone (killed during a close), or with no
            // holder at all (a station stopped between the two writes of a take or a release):
            // taken over, of two stations only by the one whose set finds that holder still there.
            return (holder.isEmpty() || platform::recordedProcessGone(holder)) &&
                   platform::ini::compareAndSet(listeIni(), kHolderSection, table, holder, me);
        }
        if (platform::ini::compareAndSet(listeIni(), kSection, table, current, QStringLiteral("Open"))) {
            reachTableLockStage(TableLockStage::OpenBeforeHolder);
            // A station that found the entry open with no holder yet has taken it over meanwhile.
            return platform::ini::compareAndSet(listeIni(), kHolderSection, table, holder, me);
        }
    }
    return false;
}

bool AccessoAperturaTavolo(const QString& table, bool open) {
    try {
        if (!stationSettings().CheckPostazioneRete) return true;
        if (!open) {
            // The holder first: an entry never reads free with a holder of before.
            platform::ini::write(listeIni(), kHolderSection, table, QString());
            reachTableLockStage(TableLockStage::HolderClearedBeforeClose);
            platform::ini::write(listeIni(), kSection, table, QStringLiteral("Close"));
            return true;
        }
        if (takeTableLock(table)) return true;
        const QString answer = NewMsgBox(QStringLiteral("Attenzione!!! Altra postazione ha aperto lo stesso tavolo. Aspettare e/o verificare"),
                                         vb::OKCancel, QStringLiteral("Tavolo già aperto"));
        return leadingNumber(answer) != vb::OK;
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(QStringLiteral("Modulo Funzioni"), QStringLiteral("AccessoAperturaTavolo"), e.description,
                      QString::number(e.number));
        return true;
    }
}
