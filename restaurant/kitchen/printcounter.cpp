/*
 * Takes print numbers from a counter in the accounting database and turns a number into its file
 * path.
 */
#include "restaurant/kitchen/printcounter.h"

#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/unitofwork.h"

qint32 nextPrintNumber(qint32 last) {
    // Without the station's print folder a ticket's name would be the root of the disk.
    if (station().PathStampe.trimmed().isEmpty())
        throw AppError(76, QStringLiteral("Cartella delle stampe (PathStampe) non impostata: nessun ticket scritto"));
    platform::UnitOfWork uow(dbContabilita);
    qint64 n = platform::advanceCounter(uow, QStringLiteral("Progressivi"), QStringLiteral("Stampe"));
    // With last at 15000, 15001 becomes 1. The restart is stored in the same unit of work, so the
    // next call continues with 2.
    if (n > last || n < 1) {
        n = 1;
        uow.exec(QStringLiteral("UPDATE Progressivi SET Stampe = ?"), {n});
    }
    uow.commit();
    return static_cast<qint32>(n);
}

QString printFilePath(qint32 number) {
    return station().PathStampe + QStringLiteral("\\Stampa") + QString::number(number) + QStringLiteral(".txt");
}
