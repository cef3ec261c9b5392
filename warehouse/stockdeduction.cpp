#include "warehouse/stockdeduction.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "platform/unitofwork.h"

namespace {

// One statement: the read, the subtraction and the write cannot be split by another station.
// The first matching row is the one stored first (SQLite's rowid).
QString deductionSql(const QString& magazzino) {
    platform::checkIdentifier(magazzino, true);
    return QStringLiteral("UPDATE %1 SET Quantità = Quantità - ? WHERE rowid = "
                          "(SELECT MIN(rowid) FROM %1 WHERE CodMateriale = ?)")
        .arg(magazzino);
}

}  // namespace

void deductStock(platform::UnitOfWork& uow, const QString& magazzino, const QString& codMateriale,
                 const QVariant& quantita) {
    uow.exec(deductionSql(magazzino), {quantita, codMateriale});
}

void DetraiMagZorid(const QString& codMateriale, double quantita) {
    try {
        DbBar.exec(deductionSql(QStringLiteral("Magazzino")), {quantita, codMateriale});
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("DetraiMagZorid"));
    }
}
