#include "restaurant/orders/tablelock.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/stationsettings.h"
#include "platform/inifile.h"
#include "platform/processrecord.h"
#include "restaurant/base/orderneighbours.h"

#include <QSqlQuery>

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
                                         1, QStringLiteral("Tavolo già aperto"));
        return leadingNumber(answer) != 1;
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(QStringLiteral("Modulo Funzioni"), QStringLiteral("AccessoAperturaTavolo"), e.description,
                      QString::number(e.number));
        return true;
    }
}

qint32 TrovaComanda(const QString&, const QString& table, const QString& customer) {
    try {
        QString sql = QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ?");
        QVariantList args{table};
        if (customer != QLatin1String("0") && !customer.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND CodCliente = ?");
            bool ok = false;
            const qint64 n = customer.trimmed().toLongLong(&ok);
            args << (ok && n >= 0 ? QString::number(n).rightJustified(5, '0') : customer);
        }
        QSqlQuery q = dbZorid.query(sql + QStringLiteral(" ORDER BY rowid"), args);
        if (q.next()) {
            bool ok = false;
            const qint32 n = q.value(0).toString().trimmed().toInt(&ok);
            if (ok) return n;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funzioni"), QStringLiteral("TrovaComanda"));
    }
    return 0;
}

bool CheckVariazioni() {
    try {
        OrderWindowRole* w = orderNeighbours().orderWindow();
        if (!w) throw AppError(91, QStringLiteral("Object variable not set"));
        const ListModel& rows = w->LstPortate();
        for (int i = 1; i <= rows.count(); ++i)
            if (rows.item(i).SubItems(16) != QLatin1String("Nor")) return true;
        return w->LstPortateEliminate().count() > 0;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("CheckVariazioni"));
        return true;
    }
}
