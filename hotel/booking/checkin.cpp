#include "hotel/booking/checkin.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace bookingentry {

CheckInRefusal checkInRefusal(const QString& roomLabel, const QDate& arrival, QString& code, const QDate& today) {
    if (roomLabel.trimmed().isEmpty()) return CheckInRefusal::NoRoom;
    if (today != arrival) return CheckInRefusal::NotArrivalDay;
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    if (!ok) code = QStringLiteral("0");
    if (!ok || n == 0) return CheckInRefusal::NotStored;
    return CheckInRefusal::None;
}

CheckInResult checkIn(qint32 booking, const QString& tag, platform::Currency deposit, bool perPerson) {
    CheckInResult result;
    platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
    qint32 service = 0;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdServizio FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
                                {booking});
        if (!q.next()) return result;
        service = q.value(0).toInt();
    }
    uow.exec(QStringLiteral("UPDATE SituazioneServizi SET FlagCheckIn = 1, Colore = ? WHERE CodPrenotazione = ?"), {tag, booking});
    result.stored = true;
    if (deposit != platform::Currency()) {
        // Stored under its keyword in every language (an English station stored "Deposit", which
        // no reader took for the deposit).
        const QString keyword = QStringLiteral("Acconto");
        HotelCharge c;
        c.room = service;
        c.description = keyword;
        // A paid line of the stay's invoice (its keyword); with per-person pricing the agency's.
        c.kind = perPerson ? agencyInvoiceKind() : QStringLiteral("Fattura");
        c.paid = true;
        c.booking = booking;
        // The booking put the deposit on the stay's card already (minus the deposit): a twin movement
        // of the line (plus the deposit) would take it off the card again, which would then owe the
        // whole stay although the deposit was paid.
        c.cardLines = false;
        HotelChargeLine line;
        // The line names the deposit's service article as it is stored (its keyword on a new site).
        const int article = serviceArticleIndex(QStringLiteral("Acconto"));
        line.description = article > 0 ? ProdottiRam()[static_cast<size_t>(article)].Descrizione : parolaChiave(keyword);
        line.quantity = 1;
        line.unit = line.amount = deposit;
        c.lines.push_back(line);
        result.depositPosted = writeHotelCharge(uow, QStringLiteral("main"), QStringLiteral("sc"), c).stayFound;
    }
    uow.commit();
    return result;
}

}  // namespace bookingentry
