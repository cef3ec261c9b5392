#include "hotel/checkout.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSet>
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
        // Code 0 is no stay: it is the code of every charge made without a booking.
        if (code <= 0) return false;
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
    struct Night {
        QVariant charge, posting;
        double quantity = 0;
        qint32 cardMove = 0, card = 0;
    };
    std::vector<Night> charged;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel, IdStoricoMov, IdMovimentoSkCliente, CodScheda, Qta FROM %1 "
                                               "WHERE CodPrenotazione = ? AND CodCliente = ? AND CodArticolo = ? ORDER BY IdMovimentoHotel")
                                    .arg(t("MovimentiClienteHotel")),
                                {code, client, product});
        while (q.next()) charged.push_back({q.value(0), q.value(1), q.value(4).toDouble(), q.value(2).toInt(), q.value(3).toInt()});
    }
    if (charged.empty()) return false;
    // Nights charged one by one (the daily charge) or in parts (the agency invoice split at the
    // month's end): each charge takes the new price for the nights it holds. Written over with the
    // whole stay, the first charge held nights the others held too, or that the next daily runs
    // charged again.
    const bool daily =
        uow.query(QStringLiteral("SELECT 1 FROM %1 WHERE CodPrenotazione = ? AND (Colore = ? OR Colore LIKE ?) LIMIT 1")
                      .arg(t("SituazioneServizi")),
                  {code, QStringLiteral("TotaleGiornaliero"), QStringLiteral("%TotaleGiornalieroAuto:%")})
            .next();
    if (charged.size() > 1 || daily) {
        // Charged in parts for the whole stay: the nights the earlier parts do not hold are the
        // last part's. Charged daily, the nights to come are the daily charge's.
        if (!daily) {
            double others = 0;
            for (size_t i = 0; i + 1 < charged.size(); ++i) others += charged[i].quantity;
            charged.back().quantity = std::max(0.0, nights - others);
        }
        QSet<qint32> postings;
        QSet<qint32> cards;
        for (const Night& n : charged) {
            const double v = unit * n.quantity;
            uow.exec(QStringLiteral("UPDATE %1 SET Qta = ?, ImportoUnitario = ?, Valore = ? WHERE IdMovimentoHotel = ?")
                         .arg(t("MovimentiClienteHotel")),
                     {n.quantity, unit, v, n.charge});
            postings.insert(n.posting.toInt());
            if (!cardAlias.isEmpty() && n.cardMove > 0) {
                uow.exec(QStringLiteral("UPDATE %1.MovimentiCliente SET Qta = ?, Valore = ? WHERE IdMovimento = ?").arg(cardAlias),
                         {n.quantity, QVariant::fromValue(centsFromStored(v)), n.cardMove});
                cards.insert(n.card);
            }
        }
        // Each summary reads what its charges now hold: their whole nights and their total.
        for (qint32 posting : postings) {
            QSqlQuery q = uow.query(QStringLiteral("SELECT COALESCE(SUM(Valore), 0), CAST(ROUND(COALESCE(SUM(Qta), 0)) AS INTEGER) FROM %1 "
                                                   "WHERE IdStoricoMov = ?")
                                        .arg(t("MovimentiClienteHotel")),
                                    {posting});
            q.next();
            const platform::Currency total = centsFromStored(q.value(0));
            const qint64 quantity = q.value(1).toLongLong();
            uow.exec(QStringLiteral("UPDATE %1 SET Quantità = ?, Totale = ?%2 WHERE IdTabRiassunto = ?")
                         .arg(t("StoricoMovimentiHotel"), quantity != 0 ? QStringLiteral(", ImpotoUnitario = ?") : QString()),
                     quantity != 0 ? QVariantList{quantity, QVariant::fromValue(total), QVariant::fromValue(centsOfRatio(total, 1, quantity, true)),
                                                  posting}
                                   : QVariantList{quantity, QVariant::fromValue(total), posting});
        }
        // The agency's document row is the last part's: its nights, and its amount at the price.
        const double lastNights = charged.back().quantity;
        uow.exec(QStringLiteral("UPDATE %1 SET Quantità = %2, Importo = %2 * ? WHERE ID = (SELECT ID FROM %1 "
                                "WHERE IdPrenotazione = ? AND IdCliente = ? AND TipoDocumento IN (?, ?) ORDER BY ID LIMIT 1)")
                     .arg(t("StoricoMovimenti"), daily ? QStringLiteral("Quantità") : QStringLiteral("?")),
                 daily ? QVariantList{unit, code, client, agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]}
                       : QVariantList{lastNights, lastNights, unit, code, client, agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
        for (qint32 card : cards) refreshCardBalance(uow, cardAlias, card);
        return true;
    }
    const QVariant charge = charged.front().charge, posting = charged.front().posting;
    const qint32 cardMove = charged.front().cardMove, card = charged.front().card;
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
