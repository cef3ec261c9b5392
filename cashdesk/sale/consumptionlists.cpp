/*
 * Fills the till's two consumption lists from MovimentiClienteHotel, one with unpaid charges and
 * one with paid ones. loadConsumption turns customer, room and booking into a WHERE fragment with
 * its parameters, and fill runs that fragment once per list with the matching Pagato condition.
 * Each row gets its display texts and a SaleLine with the same figures as numbers. Placeholders
 * are positional, so a change to a fragment needs the same change in its parameter list.
 */
#include "cashdesk/sale/consumptionlists.h"

#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/chargekinds.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/database.h"

#include <QSqlQuery>

namespace {

// Appends to the list without clearing it. where is pasted into the SQL text, so values belong in
// params. IdMovimentoHotel as last sort key gives charges of the same date and time a fixed order.
void fill(ListModel& list, const QString& where, const QVariantList& params) {
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Data, Ora, Qta, CodArticolo, Valore, IdMovimentoHotel, IdMovimentoSkCliente, "
                                                      "CodCliente FROM MovimentiClienteHotel WHERE ") +
                                           where + QStringLiteral(" ORDER BY Data, Ora, IdMovimentoHotel"),
                                       params);
    while (q.next()) {
        const QDateTime day = platform::dateTimeValue(q.value(0)), time = platform::dateTimeValue(q.value(1));
        QString article = q.value(3).toString();
        ListItem& row = list.add(day.isValid() ? regionalShortDate(day.date()) : q.value(0).toString());
        row.setSubItems(1, time.isValid() ? time.time().toString(QStringLiteral("HH:mm:ss")) : q.value(1).toString());
        row.setSubItems(2, q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble()));
        row.setSubItems(3, CercaNomeArticolo(article));
        row.setSubItems(4, q.value(4).isNull() ? QStringLiteral("0") : FormattaEuro(regionalNumberText(q.value(4).toDouble()), true));
        row.setSubItems(5, q.value(5).toString());
        row.setSubItems(6, q.value(6).toString());
        row.setSubItems(7, CercaCodCliente(q.value(7).toInt()));
        // The charge's figures as the row shows them (its quantity, its amount cut to the cent),
        // for the till that takes the charge on its receipt.
        SaleLine charge;
        // Fifteen significant digits drop the binary tail of a computed value: 0.7999999999999999
        // becomes 0.8 before it is converted.
        if (!q.value(2).isNull()) charge.quantity = Quantity::fromDouble(QString::number(q.value(2).toDouble(), 'g', 15).toDouble());
        charge.amount = q.value(4).isNull() ? platform::Currency()
                                             : cutToCents(platform::Currency::fromDouble(QString::number(q.value(4).toDouble(), 'g', 15).toDouble()));
        setSaleLineOf(row, charge);
    }
}

}  // namespace

void loadConsumption(ListModel& toPay, ListModel& paid, qint32 customer, qint32 room, qint32 booking) {
    toPay.clear();
    paid.clear();
    // A room is read by its booking: a room without one has nothing to show (booking 0 holds
    // the charges of sales made without a stay).
    if ((customer == 0 && room == 0) || (room != 0 && booking == 0)) return;
    const QVariantList agency{agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]};
    // COALESCE keeps charges without a TipoDoc: NULL NOT IN (...) is not true in SQL and would
    // drop them.
    const QString notAgency = QStringLiteral(" AND COALESCE(TipoDoc, '') NOT IN (?, ?)");
    QString key;
    QVariantList params;
    if (room == 0) {
        key = QStringLiteral("CodCliente = ?");
        params = {customer};
    } else if (customer == 0) {
        key = QStringLiteral("CodPrenotazione = ?");
        params = {booking};
    } else {
        key = QStringLiteral("CodPrenotazione = ? AND CodCliente = ?");
        params = {booking, customer};
    }
    // The kinds follow the key's values because their placeholders come later in the text: booking
    // 12 with customer 7 binds 12, 7, then the two kinds.
    fill(toPay, key + notAgency + QStringLiteral(" AND Pagato = 0"), params + agency);
    // A customer alone sees its paid agency invoices too.
    if (room == 0) fill(paid, key + QStringLiteral(" AND Pagato <> 0"), params);
    else fill(paid, key + notAgency + QStringLiteral(" AND Pagato <> 0"), params + agency);
}
