#include "restaurant/kitchen/printcounter.h"

#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

qint32 nextPrintNumber() {
    platform::UnitOfWork uow(dbContabilita);
    qint64 n = platform::advanceCounter(uow, QStringLiteral("Progressivi"), QStringLiteral("Stampe"));
    if (n > kLastPrintNumber || n < 1) {
        n = 1;
        uow.exec(QStringLiteral("UPDATE Progressivi SET Stampe = ?"), {n});
    }
    uow.commit();
    return static_cast<qint32>(n);
}

QString printFilePath(qint32 number) {
    return station().PathStampe + QStringLiteral("\\Stampa") + QString::number(number) + QStringLiteral(".txt");
}
