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

namespace {

// The take; when the table is held, *seen is its holder.
bool takeTableLock(const QString& table, QString* seen) {
    const QString me = platform::thisProcessRecord();
    // One step under the file's lock: the entry and its holder are read and set together, so of
    // two stations pressing the same table only one finds it free.
    return platform::ini::update(listeIni(), [&](const platform::ini::IniGet& get, const platform::ini::IniSet& set) {
        // Held, whoever holds it (also a program that stopped with the table open): the user is
        // warned and decides.
        if (isOpen(get(kSection, table))) {
            if (seen) *seen = get(kHolderSection, table);
            return false;
        }
        set(kSection, table, QStringLiteral("Open"));
        set(kHolderSection, table, me);
        return true;
    });
}

// Frees the table in one step, when this program holds it: a hold of another station (one that
// opened the table all the same after the warning) stays. An entry that is not open is written
// "Close".
void releaseTableLock(const QString& table) {
    const QString me = platform::thisProcessRecord();
    reachTableLockStage(TableLockStage::HolderClearedBeforeClose);
    platform::ini::update(listeIni(), [&](const platform::ini::IniGet& get, const platform::ini::IniSet& set) {
        const QString holder = get(kHolderSection, table);
        if (isOpen(get(kSection, table)) && holder != me) return false;
        if (!holder.isEmpty()) set(kHolderSection, table, QString());
        set(kSection, table, QStringLiteral("Close"));
        return true;
    });
}

// The user opens the table all the same after the warning: this program holds it from then on,
// so that its close frees the table and a later close of the station it was taken from does not.
// Only the hold the warning was about is taken: one that changed hands meanwhile stays.
void holdAfterTheWarning(const QString& table, const QString& seen) {
    const QString me = platform::thisProcessRecord();
    platform::ini::update(listeIni(), [&](const platform::ini::IniGet& get, const platform::ini::IniSet& set) {
        if (isOpen(get(kSection, table))) {
            if (get(kHolderSection, table) != seen) return false;
        } else {
            set(kSection, table, QStringLiteral("Open"));
        }
        set(kHolderSection, table, me);
        return true;
    });
}

}  // namespace

bool takeTableLock(const QString& table) { return takeTableLock(table, nullptr); }

bool AccessoAperturaTavolo(const QString& table, bool open) {
    try {
        if (!stationSettings().CheckPostazioneRete) return true;
        if (!open) {
            releaseTableLock(table);
            return true;
        }
        QString seen;
        if (takeTableLock(table, &seen)) return true;
        const QString answer = NewMsgBox(QStringLiteral("Attenzione!!! Altra postazione ha aperto lo stesso tavolo. Aspettare e/o verificare"),
                                         vb::OKCancel, QStringLiteral("Tavolo già aperto"));
        if (leadingNumber(answer) == vb::OK) return false;
        holdAfterTheWarning(table, seen);
        return true;
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(QStringLiteral("Modulo Funzioni"), QStringLiteral("AccessoAperturaTavolo"), e.description,
                      QString::number(e.number));
        return true;
    }
}
