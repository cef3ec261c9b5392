/*
 * Fills the card labels for one customer in two stages: identity from the in-memory customer
 * table, then purchases and points from the ScontoClienti row. All eight labels are blanked first,
 * so whatever stops the filling leaves the remaining ones empty and not with the previous
 * customer's figures.
 */
#include "cashdesk/discounts/fidelitypanel.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "platform/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A value as text by the station's regional forms; empty for Null.
QString plain(const QVariant& v) {
    if (v.isNull()) return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? regionalNumberText(d) : v.toString();
}

}  // namespace

void FrameCardCliente(CustomerCardPanel& w, qint32 codice) {
    try {
        w.showCardPanel();
        for (int i = 0; i <= 7; ++i) w.setCardLine(i, QString());
        // The lookup has to run before the read below, which takes the customer from entry 0 of
        // the in-memory table.
        CercaCodClienteRam(codice);
        const RecordClienteRam& c = ClientiRam().at(0);
        w.setCardLine(0, c.Ragione_Sociale);
        w.setCardLine(1, c.Cognome + QLatin1Char(' ') + c.Nome);
        w.setCardLine(2, c.Telefono + QLatin1Char(' ') + c.IndirizzoMail);
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT DataUltimoAcquisto, TipoCarta, ImportoSpeso, PuntiAccumulati, "
                                                        "ScontoAccumulato FROM ScontoClienti WHERE CodiceCliente = ?"),
                                         {codice});
        // A customer without a card row is no error: the three identity lines stay and the card
        // lines remain blank.
        if (!q.next()) return;
        const QDateTime ultimo = platform::dateTimeValue(q.value(0));
        w.setCardLine(3, Traduci(QStringLiteral("Ultimo acquisto:")) + QLatin1Char(' ') +
                             (ultimo.isValid() ? regionalShortDate(ultimo.date()) : QString()));
        if (q.value(2).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
        w.setCardLine(4, QStringLiteral("Card: ") + q.value(1).toString() + QStringLiteral("  Tot: ") +
                             amountText(centsFromStored(q.value(2)), false));
        w.setCardLine(5, Traduci(QStringLiteral("Punti:")) + QLatin1Char(' ') + plain(q.value(3)) + QStringLiteral("  ") +
                             Traduci(QStringLiteral("Sconto:")) + QLatin1Char(' ') + plain(q.value(4)));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("funzioni"), QStringLiteral("FrameCardCliente"));
    }
}
