/*
 * Deletes one invoice or receipt with its history rows in a single unit of work, and shows the
 * notice only after the commit.
 */
#include "restaurant/bill/restaurantbills.h"

#include "core/data/databaseset.h"
#include "core/base/messages.h"
#include "platform/unitofwork.h"

void EliminaRicevutaFattura(const QString& number, qint16 invoice) {
    platform::UnitOfWork uow(dbContabilita);
    if (invoice != 0) {
        uow.exec(QStringLiteral("DELETE FROM Fatture WHERE NumFattura = ?"), {number});
    } else {
        uow.exec(QStringLiteral("DELETE FROM Ricevute WHERE CodRicevuta = ?"), {number});
        uow.exec(QStringLiteral("DELETE FROM RicevuteStFiscale WHERE CodRicevuta = ?"), {number});
    }
    // The flag tells the two kinds apart: deleting invoice 12 leaves the history of receipt 12
    // alone.
    uow.exec(QStringLiteral("DELETE FROM StoricoComande WHERE cod_fattura_ricevuta = ? AND flag_fattura = ?"),
             {number, invoice != 0});
    uow.commit();
    ThemedNotice(QStringLiteral("Operazione terminata."), 0);
}
