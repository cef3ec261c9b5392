#pragma once
// The end of a stay and the change of its posted room charge.
#include "platform/currency.h"

#include <QDateTime>
#include <QString>

namespace platform {
class UnitOfWork;
}

// True when the booking has no unpaid charge row (of any kind); false on an error.
bool ControllaCheckOut(const QString& booking);
// Closes the stay of the booking, in one unit: its booking rows and guests (who check out now)
// move to the closed stays (StoricoSituazioneServizi, StoricoAlloggiati), so no reader of the
// bookings in force finds it again; of its charges, postings and document rows only those of the
// agency invoice (and rows of no kind) stay. The customer card's movements are not touched.
// Always false.
bool CheckOutRoom(const QString& booking);
// The same; true when it was committed (nothing changes otherwise).
bool closeStay(const QString& booking);
// The code of a new booking inside the caller's unit (the booking database attached as alias):
// one past every code in force or closed, so a closed stay's charges never pass to another.
qint32 nextBookingCode(platform::UnitOfWork& uow, const QString& alias);

// Rewrites the booking's first room-night charge row of the customer with the new nights and
// price, its summary row and the customer's agency-invoice document row, in one unit.
void CambioDebit(const QString& booking, const QString& customer, const QString& price, const QDateTime& checkIn,
                 const QDateTime& checkOut);
// The same rewrite inside the caller's unit, the booking database attached as alias ("main" when
// it is the unit's first file); false when there was no charge row to rewrite. With cardAlias
// (DbStoricoCassa attached under it) the charge's twin on the stay's card follows and the card's
// balance is rebuilt. Failures throw.
bool changeRoomCharge(platform::UnitOfWork& uow, const QString& alias, const QString& booking, const QString& customer,
                      const QString& price, const QDateTime& checkIn, const QDateTime& checkOut,
                      const QString& cardAlias = QString());
