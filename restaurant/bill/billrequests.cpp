/*
 * Files a station's bill request in Messaggi and tells whether the current bill answers one,
 * judging by the document session or the order-taking mode.
 */
#include "restaurant/bill/billrequests.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/orders/orderrows.h"

void RegistraRichiestaConto(const QString& operation, const QString& room, qint32 table, qint32 order,
                            const QString& message, const QString& centre) {
    runStep(QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("RegistraRichiestaConto"), [&] {
        // The conflict clause leaves the duplicate check to the database, so a repeated request
        // adds no row and raises no error to log.
        dbZorid.exec(QStringLiteral("INSERT INTO Messaggi (CProduzione, messaggio, Comanda, Tavolo, Sala, Operazione, Comunicato) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0) ON CONFLICT DO NOTHING"),
                     {centre, message, order, table, room, operation});
    });
}

bool billAnswersRequest() {
    return documentSession().OrigineConto == QLatin1String("RichiestaConto") ||
           orderTaking().ModoConto == QLatin1String("RichiestaConto");
}
