#include "core/stockdeduction.h"

#include "core/databaseset.h"
#include "core/errorlog.h"

void DetraiMagZorid(const QString& codMateriale, double quantita) {
    try {
        // One statement: the read, the subtraction and the write cannot be split by another station.
        // The first matching row is the one stored first (SQLite's rowid).
        DbBar.exec(QStringLiteral("UPDATE Magazzino SET Quantità = Quantità - ? WHERE rowid = "
                                  "(SELECT MIN(rowid) FROM Magazzino WHERE CodMateriale = ?)"),
                   {quantita, codMateriale});
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("DetraiMagZorid"));
    }
}
