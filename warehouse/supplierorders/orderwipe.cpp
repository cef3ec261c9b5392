/*
 * Copies the cash-desk database file into a Bak folder beside it, then empties its order and
 * movement tables in one unit of work. archiveWipeAllowed reads the site's setting;
 * wipeOrderArchives does not consult it, so the caller asks first.
 */
#include "warehouse/supplierorders/orderwipe.h"

#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QDir>
#include <QFileInfo>

namespace supplierorders {

bool archiveWipeAllowed() {
    const QString v = LeggiIni(station().programFolder + QStringLiteral("\\SetUp.ini"), QStringLiteral("GestioneOrdini"),
                               QStringLiteral("CancellaArchivi"), QStringLiteral("Falso"));
    // Case and surrounding blanks do not matter; any text other than "Vero" counts as off.
    return v.trimmed().compare(QLatin1String("Vero"), Qt::CaseInsensitive) == 0;
}

QString wipeOrderArchives() {
    const QFileInfo file(DbPuntoCassa.path());
    const QString folder = file.absolutePath() + QStringLiteral("/Bak");
    QDir().mkpath(folder);
    const QString copy = folder + QLatin1Char('/') + file.completeBaseName() +
                         platform::now().toString(QStringLiteral("_yyyyMMdd_HHmmss.")) + file.suffix();
    // The copy comes before the first DELETE, so a throw here leaves the tables as they were.
    platform::copyDatabaseFile(file.absoluteFilePath(), copy);
    platform::UnitOfWork uow(DbPuntoCassa);
    for (const char* table : {"ListaOrdini", "OrdiniInviati", "OrdiniProduzione", "MovimentiCarico", "MovimentiScarico"})
        uow.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    uow.commit();
    return copy;
}

}  // namespace supplierorders
