#include "hotel/checkout.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

const QString kGlobal = QStringLiteral("Global hotel");

}  // namespace

bool ControllaCheckOut(const QString& booking) {
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT CodPrenotazione FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND Pagato = 0 LIMIT 1"),
            {hotelCode(booking)});
        return !q.next();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("ControllaCheckOut"));
        return false;
    }
}

bool CheckOutRoom(const QString& booking) {
    closeStay(booking);
    return false;
}

namespace {

// The columns of a closed-stay table that its table in force has too, in the history's order.
QString sharedColumns(platform::UnitOfWork& uow, const QString& history) {
    QStringList names;
    QSqlQuery q = uow.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {history});
    while (q.next())
        if (const QString n = q.value(0).toString(); n != QLatin1String("DataChiusura")) names << n;
    return names.join(QStringLiteral(", "));
}

}  // namespace

bool closeStay(const QString& booking) {
    try {
        const qint64 code = hotelCode(booking);
        const QDateTime now = platform::now();
        platform::UnitOfWork uow(dbPrenotazioni);
        // The stay leaves the bookings in force (planner, rooms, daily charge, check-in and every
        // look-up read only those) and is kept, as it stood, among the closed stays, so that its
        // code is never given again: its guests leave now (a guest gone earlier keeps the day they
        // left).
        uow.exec(QStringLiteral("UPDATE Alloggiati SET CheckOut = ? WHERE IdPrenotazione = ? AND (CheckOut IS NULL OR CheckOut > ?)"),
                 {now, code, now});
        const QString stays = sharedColumns(uow, QStringLiteral("StoricoSituazioneServizi"));
        uow.exec(QStringLiteral("INSERT INTO StoricoSituazioneServizi (%1, DataChiusura) SELECT %1, ? FROM SituazioneServizi "
                                "WHERE CodPrenotazione = ? ORDER BY ID").arg(stays),
                 {now, code});
        const QString guests = sharedColumns(uow, QStringLiteral("StoricoAlloggiati"));
        uow.exec(QStringLiteral("INSERT INTO StoricoAlloggiati (%1) SELECT %1 FROM Alloggiati WHERE IdPrenotazione = ? ORDER BY ID").arg(guests),
                 {code});
        uow.exec(QStringLiteral("DELETE FROM SituazioneServizi WHERE CodPrenotazione = ?"), {code});
        uow.exec(QStringLiteral("DELETE FROM Alloggiati WHERE IdPrenotazione = ?"), {code});
        // Of its charges, postings and document rows only what the agency's invoice still needs
        // stays (a row of no kind too). The customer card keeps every movement: what was not
        // paid stays owed there.
        const QStringList agency = agencyInvoiceKinds();
        const QVariantList params{code, agency[0], agency[1]};
        uow.exec(QStringLiteral("DELETE FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND TipoDoc NOT IN (?, ?)"), params);
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimentiHotel WHERE IdPrenotazione = ? AND TipoDocumento NOT IN (?, ?)"), params);
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimenti WHERE IdPrenotazione = ? AND TipoDocumento NOT IN (?, ?)"), params);
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("CheckOutRoom"));
        return false;
    }
}

qint32 nextBookingCode(platform::UnitOfWork& uow, const QString& alias) {
    const auto next = [&](const char* table) {
        return platform::nextKey(uow, alias + QLatin1Char('.') + QLatin1String(table), QStringLiteral("CodPrenotazione"));
    };
    // A closed stay keeps its code: its charges and documents still carry it.
    return static_cast<qint32>(std::max(next("SituazioneServizi"), next("StoricoSituazioneServizi")));
}

bool changeRoomCharge(platform::UnitOfWork& uow, const QString& alias, const QString& booking, const QString& customer,
                      const QString& price, const QDateTime& checkIn, const QDateTime& checkOut, const QString& cardAlias) {
    const auto t = [&](const char* table) { return alias + QLatin1Char('.') + QLatin1String(table); };
    // Nights by the calendar, as the dates read (a fraction for their times of day): the clock
    // going forward or back overnight leaves a night a whole night.
    const double nights = static_cast<double>(checkIn.date().daysTo(checkOut.date())) +
                          (checkOut.time().msecsSinceStartOfDay() - checkIn.time().msecsSinceStartOfDay()) / 86400000.0;
    const double unit = FormattaNumero(price, false);
    const double value = unit * nights;
    const qint32 product = ProdottiRam()[nightArticleIndex()].Cod;
    const qint64 code = hotelCode(booking), client = hotelCode(customer);
    if (product == 0) return false;  // no night product: the lines of unknown articles are no nights
    QVariant charge, posting;
    qint32 cardMove = 0, card = 0;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel, IdStoricoMov, IdMovimentoSkCliente, CodScheda FROM %1 WHERE CodPrenotazione = ? "
                                               "AND CodCliente = ? AND CodArticolo = ? ORDER BY IdMovimentoHotel LIMIT 1")
                                    .arg(t("MovimentiClienteHotel")),
                                {code, client, product});
        if (!q.next()) return false;
        charge = q.value(0);
        posting = q.value(1);
        cardMove = q.value(2).toInt();
        card = q.value(3).toInt();
    }
    uow.exec(QStringLiteral("UPDATE %1 SET Qta = ?, ImportoUnitario = ?, Valore = ? WHERE IdMovimentoHotel = ?").arg(t("MovimentiClienteHotel")),
             {nights, unit, value, charge});
    // The summary keeps whole nights (its column is a whole number), rounded as the database rounds.
    uow.exec(QStringLiteral("UPDATE %1 SET Quantità = CAST(ROUND(?) AS INTEGER), ImpotoUnitario = ?, Totale = ? "
                            "WHERE IdTabRiassunto = ?").arg(t("StoricoMovimentiHotel")),
             {nights, unit, value, posting});
    uow.exec(QStringLiteral("UPDATE %1 SET Quantità = ?, Importo = ? WHERE ID = (SELECT ID FROM %1 "
                            "WHERE IdPrenotazione = ? AND IdCliente = ? AND TipoDocumento IN (?, ?) ORDER BY ID LIMIT 1)")
                 .arg(t("StoricoMovimenti")),
             {nights, value, code, client, agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
    if (!cardAlias.isEmpty() && cardMove > 0) {
        // The stay's card owes the nights at their new price.
        uow.exec(QStringLiteral("UPDATE %1.MovimentiCliente SET Qta = ?, Valore = ? WHERE IdMovimento = ?").arg(cardAlias),
                 {nights, QVariant::fromValue(centsFromStored(value)), cardMove});
        refreshCardBalance(uow, cardAlias, card);
    }
    return true;
}

void CambioDebit(const QString& booking, const QString& customer, const QString& price, const QDateTime& checkIn,
                 const QDateTime& checkOut) {
    try {
        platform::UnitOfWork uow(dbPrenotazioni);
        if (changeRoomCharge(uow, QStringLiteral("main"), booking, customer, price, checkIn, checkOut)) uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("CambioDebit"));
    }
}
