#pragma once
// The documents issued against a booking (StoricoMovimenti): its room charges and its deposit.
#include "platform/currency.h"

#include <QDate>
#include <QString>

namespace platform {
class UnitOfWork;
}

// Adds a row (amount x quantity); a description holding the deposit keyword "Acconto" (or the
// station's word for it), in any case, rewrites the booking's one deposit row instead, with the
// amount's sign reversed. The reference
// is cut to 50 characters.
void RegistraMovimentiPrenotazione(qint32 booking, qint32 customer, const QString& description, platform::Currency amount,
                                   double quantity, const QString& kind, const QString& reference,
                                   const QString& roomType, const QString& link, qint16 persons);

// The same row written inside the caller's unit, the booking database attached as alias ("main"
// when it is the unit's first file). Failures throw. The row is dated today, or on the day given:
// a daily charge's row is its night's, like the night's charge (a night posted late included).
void writeBookingMovement(platform::UnitOfWork& uow, const QString& alias, qint32 booking, qint32 customer,
                          const QString& description, platform::Currency amount, double quantity, const QString& kind,
                          const QString& reference, const QString& roomType, const QString& link, qint16 persons,
                          const QDate& day = QDate());

// Deletes the booking's deposit row (a deposit taken off the booking), inside the caller's unit.
void removeBookingDeposit(platform::UnitOfWork& uow, const QString& alias, qint32 booking);
