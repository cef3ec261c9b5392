/*
 * Settles or removes the hotel charges tied to account lines through the card movement a line
 * holds. Both public functions open a unit on the booking database with the cash archive attached
 * under an alias, collect the linked charges with Pagato = 0, pass their ids to the shared hotel
 * charge routines and commit last.
 */
#include "cashdesk/customeraccount/accountcharges.h"

#include "cashdesk/customeraccount/accountlines.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {
// The movement id a line holds; 0 for none.
qint32 movementOf(const ListItem& line) {
    bool ok = false;
    const qint32 id = line.cell(accountline::IdMovimento).trimmed().toInt(&ok);
    return ok ? id : 0;
}
}  // namespace

std::vector<int> settleCarriedCharges(const ListModel& lines, const QString& kind, const QString& docNumber) {
    std::vector<int> settled;
    std::vector<qint32> charges;
    platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
    for (int i = 1; i <= lines.count(); ++i) {
        const qint32 movement = movementOf(lines.item(i));
        // A line never booked has no charge behind it, so its index stays out of the result.
        if (movement <= 0) continue;
        bool found = false;
        QSqlQuery q = uow.query(
            QStringLiteral("SELECT IdMovimentoHotel FROM MovimentiClienteHotel WHERE IdMovimentoSkCliente = ? AND Pagato = 0"),
            {movement});
        while (q.next()) {
            charges.push_back(q.value(0).toInt());
            found = true;
        }
        // One index per line, however many charges its movement has; lines count from 1.
        if (found) settled.push_back(i);
    }
    // What the receipt paid reaches the stays' cards, then the charges are paid.
    payChargesOnCards(uow, QStringLiteral("main"), QStringLiteral("sc"), charges, docNumber.toInt(), true);
    settleHotelCharges(uow, QStringLiteral("main"), charges, {}, kind, docNumber);
    uow.commit();
    return settled;
}

bool deleteCardMovement(qint32 idMovimento) {
    platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("card")}});
    // The movement goes first because its row count tells whether the id exists; at 0 no charge is
    // touched.
    if (uow.exec(QStringLiteral("DELETE FROM card.MovimentiCliente WHERE IdMovimento = ?"), {idMovimento}) == 0) return false;
    std::vector<qint32> charges;
    {
        QSqlQuery q = uow.query(
            QStringLiteral("SELECT IdMovimentoHotel FROM MovimentiClienteHotel WHERE IdMovimentoSkCliente = ? AND Pagato = 0"),
            {idMovimento});
        while (q.next()) charges.push_back(q.value(0).toInt());
    }
    for (qint32 charge : charges) removeHotelCharge(uow, QStringLiteral("main"), charge);
    uow.commit();
    return true;
}
