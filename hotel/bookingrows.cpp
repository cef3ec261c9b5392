#include "hotel/bookingrows.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

void RegistraMovimentiPrenotazione(qint32 booking, qint32 customer, const QString& description, double amount,
                                   double quantity, const QString& kind, const QString& reference,
                                   const QString& roomType, const QString& link, qint16 persons) {
    try {
        const QString deposit = parolaChiave(QStringLiteral("Acconto"));
        const bool isDeposit = !deposit.isEmpty() && description.contains(deposit, Qt::CaseInsensitive);
        if (isDeposit) amount = -amount;
        const QDateTime now = platform::now();
        const QVariantList values{customer, booking, roomType, now.date(), now.time().toString(QStringLiteral("HH:mm:ss")),
                                  description, quantity, amount * quantity, kind, reference.left(50), link, persons};
        platform::UnitOfWork uow(dbPrenotazioni);
        QVariant row;
        if (isDeposit)
            row = uow.scalar(QStringLiteral("SELECT ID FROM StoricoMovimenti WHERE IdPrenotazione = ? AND UPPER(Descrizione) = UPPER(?) "
                                            "ORDER BY ID LIMIT 1"),
                             {booking, deposit});
        if (row.isValid()) {
            QVariantList params = values;
            params << row;
            uow.exec(QStringLiteral("UPDATE StoricoMovimenti SET IdCliente = ?, IdPrenotazione = ?, DescrizioServizio = ?, "
                                    "DataMovimento = ?, OraMovimento = ?, Descrizione = ?, Quantità = ?, Importo = ?, "
                                    "TipoDocumento = ?, NumDocumento = ?, LinkDocument = ?, NumPersone = ? WHERE ID = ?"),
                     params);
        } else {
            uow.exec(QStringLiteral("INSERT INTO StoricoMovimenti (IdCliente, IdPrenotazione, DescrizioServizio, DataMovimento, "
                                    "OraMovimento, Descrizione, Quantità, Importo, TipoDocumento, NumDocumento, LinkDocument, "
                                    "NumPersone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz.Hotel"), QStringLiteral("RegistraMovimentiPrenotazione"));
    }
}
