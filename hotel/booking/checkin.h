#pragma once
// Check-in of a stored booking: the refusals of the check-in key and the check-in itself.
#include "platform/currency.h"

#include <QDate>
#include <QString>

namespace bookingentry {

enum class CheckInRefusal { None, NoRoom, NotArrivalDay, NotStored };

// Why the check-in frame may not open: no room label, today is not the arrival day, or the booking
// is not stored yet (its code text not a number or 0; the text is then set to "0").
CheckInRefusal checkInRefusal(const QString& roomLabel, const QDate& arrival, QString& code, const QDate& today);

struct CheckInResult {
    bool stored = false;       // the booking row was found and marked
    bool depositPosted = false;
};

// In one unit over the hotel and card files: FlagCheckIn and the tariff tag in Colore of the
// booking row, and a deposit other than 0 posted paid as one "Acconto" line of the document kind
// (the agency invoice keyword with per-person pricing, else "Fattura"), with no twin movement on
// the stay's card (the booking put the deposit there). Without the booking row
// nothing is written. Failures throw. The stay's nights are the daily charge's, by the tag.
CheckInResult checkIn(qint32 booking, const QString& tag, platform::Currency deposit, bool perPerson);

}  // namespace bookingentry
